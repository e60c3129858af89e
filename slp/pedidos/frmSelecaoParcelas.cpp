#include "slp/pedidos/frmSelecaoParcelas.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"
#include "slp/pedidos/frmBuscaCFT.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }
const QString kDataFormato = N("Data inválida, formato incorreto");
const QString kAberta = N("chkTipoRec0"), kLiberada = N("chkTipoRec1");

QVector<FiltroConsulta> Datas(const char* ini, const char* fim, const char* rotulo, const char* qual, const char* finalMenor)
{
    auto dica = [qual](const char* ponta) { return N("Informe a data %1 %2. F2 - Consulta Calendário.").arg(N(qual), N(ponta)); };
    return FaixaDeDatas(N(ini), N(fim), N(rotulo), dica("inicial"), dica("final"), {kDataFormato, N(finalMenor)});
}

// A pair of text boxes whose order is checked with the filters: the initial value (with the
// key's prefix, `antes`) may not sort after the final one.
QVector<FiltroConsulta> Par(FiltroConsulta ini, FiltroConsulta fim, const char* mensagem, bool focoNoFinal,
                            const QString& antesIni = {}, const QString& antesFim = {})
{
    const QString a = ini.nome, b = fim.nome;
    fim.conferida([=, m = N(mensagem)](FormConsulta& f) -> Conferencia {
        auto valor = [&f](const QString& antes, const QString& nome) {
            return (antes.isEmpty() ? QString() : f.caixa(antes)->text()) + f.caixa(nome)->text();
        };
        if (!f.emValidacao() || valor(antesIni, a) <= valor(antesFim, b))
            return {};
        return Recusa{m, f.caixa(focoNoFinal ? b : a)};
    });
    return {ini, fim};
}

FiltroConsulta Caixa(const char* nome, const char* rotulo, int largura, const char* dica, const char* inicial,
                     FonteConsulta f2)
{
    return FiltroConsulta::texto(N(nome), N(rotulo), largura, N(dica)).valorInicial(N(inicial)).f2(std::move(f2));
}

FonteConsulta Parceiros()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) { AbreBuscaCFT(f.ctx(), &f, e); });
}

// The text boxes normalised and written back before they are checked.
void Normaliza(FormConsulta& f)
{
    auto normaliza = [&f](std::initializer_list<const char*> nomes, const std::function<QString(const QString&)>& n) {
        for (const char* nome : nomes)
            f.caixa(N(nome))->setText(n(f.caixa(N(nome))->text()));
    };
    normaliza({"txtTipoEmpresaInicial", "txtTipoEmpresaFinal"}, slp::NormalizaTipo);
    normaliza({"txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal"}, [](const QString& t) { return slp::NormalizaZeros(t, 5); });
    normaliza({"txtPedidoInicial", "txtPedidoFinal"}, [](const QString& t) { return slp::NormalizaZeros(t, 10); });
    normaliza({"txtProdutoInicial", "txtProdutoFinal"}, slp::NormalizaProduto);
}

// A text column shown without the trailing blanks of its fixed-width field.
ColunaConsulta Texto(const char* titulo, const char* campo, int alinhamento = AlinEsquerda)
{
    return ColunaConsulta::texto(N(titulo), N(campo), alinhamento).texto([c = N(campo)](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(c));
    });
}

} // namespace

frmSelecaoParcelas::frmSelecaoParcelas(Contexto& c, const QString& nome, const QString& titulo,
                                       slp::TabelaSelecao tabela, QWidget* pai)
    : FormConsulta(c, nome, titulo, pai), tabela_(std::move(tabela))
{
    resize(1000, 720);
    // Empty dates mean no limit (the screenshots leave them empty).
    setProperty("qorDatasOpcionais", true);
    const slp::TabelaSelecao t = tabela_;
    const auto pedidos = Fonte::lista(N("Selecione um Nº de Pedido de Vendas"), [t](Contexto& c) { return slp::SqlPedidosDeParcelas(c, t); });
    const auto produtos = Fonte::lista(N("Selecione um Produto"), [t](Contexto& c) { return slp::SqlProdutosDeParcelas(c, t); });
    DefinicaoConsulta d;
    d.filtros = Datas("txtCadastroInicial", "txtCadastroFinal", "Cadastro", "de Cadastro",
                      "Data de Cadastro Final deve ser maior ou igual a data de Cadastro inicial");
    d.filtros += Datas("txtEntregaInicial", "txtEntregaFinal", "Entrega", "de entrega",
                       "Data de entrega Final deve ser maior ou igual a data de entrega inicial");
    d.filtros += Datas("txtInicial", "txtFinal", "Prevista", "prevista", "Data Final deve ser maior ou igual a data inicial");
    d.filtros += Par(Caixa("txtTipoEmpresaInicial", "Tipo", 1, "Informe o tipo de Empresa Inicial", "C", Parceiros()),
                     Caixa("txtTipoEmpresaFinal", "", 1, "Informe o tipo de Empresa Final", "T", Parceiros()),
                     "Tipo de Empresa inicial deve ser menor ou igual a final.", false);
    d.filtros += Par(Caixa("txtCódigoEmpresaInicial", "Empresa", 5, "Informe o código inicial da Empresa. F2 - Consulta Empresas",
                           "00000", Parceiros()),
                     Caixa("txtCódigoEmpresaFinal", "", 5, "Informe o código final da Empresa. F2 - Consulta Empresas", "99999",
                           Parceiros()),
                     "Código de Empresa inicial deve ser menor ou igual a final.", false, N("txtTipoEmpresaInicial"),
                     N("txtTipoEmpresaFinal"));
    d.filtros += Par(Caixa("txtPedidoInicial", "Pedido de Venda", 10,
                           "Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas", "", pedidos),
                     Caixa("txtPedidoFinal", "", 10, "Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas",
                           "9999999999", pedidos),
                     "Pedido inicial deve ser menor ou igual a final.", false);
    d.filtros += Par(Caixa("txtProdutoInicial", "Produto", 16, "Informe o Código do Produto inicial. F2 - Consulta Produtos.",
                           "", produtos),
                     Caixa("txtProdutoFinal", "", 16, "Informe o Código do Produto final. F2 - Consulta Produtos.",
                           "ZZZZZZZZZZZZZZZZ", produtos),
                     "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija", true);
    // Enter on the last box queries, when a query may run, and goes back to the planned dates.
    FiltroConsulta& ultimo = d.filtros.last();
    ultimo.confere = [ordem = ultimo.confere](FormConsulta& f) -> Conferencia {
        if (f.emValidacao())
            return ordem(f);
        if (f.cmdConsultar()->isEnabled())
            f.cmdConsultar_Click();
        return {};
    };
    ultimo.focoAposEnter(N("txtInicial"));
    d.grupos = {GrupoConsulta::marcas(N("fraStatus"), N("Status da Entrega"), {{kAberta, N("Aberta"), true}, {kLiberada, N("Liberada"), true}},
                                      N("Informe o(s) status das entregas a consultar"))
                    .aoMenosUma(N("Pelo menos uma opção deverá ser escolhida"))
                    .ocupando(3)};
    d.validaFiltros = [](FormConsulta& f) {
        Normaliza(f);
        return f.validaDeclarados();
    };
    d.colunas = {
        Texto("Pedido", "PEDIDO"),
        Texto("Ln", "LINHA"),
        ColunaConsulta::data(N("Entrega"), N("DATA_CONTR")).ordenadaPeloValor({}, true),
        ColunaConsulta::data(N("Prevista"), N("DATA_PREV")).ordenadaPeloValor({}, true),
        Texto("Prioridade", "PRIORIDADE", AlinCentro),
        Texto("Aplicação", "APLICACAO"),
        Texto("Tipo", "TIPO_CLIENTE", AlinCentro),
        Texto("Empresa", "CLIENTE"),
        Texto("Cliente", "NOME_CLIENTE"),
        Texto("Produto", "PRODUTO"),
        Texto("Rv", "RVPRODUTO"),
        Texto("Descrição", "DESCRICAO"),
        Texto("U/M", "UM"),
        ColunaConsulta::numero(N("Saldo"), N("SALDO"), 3).ordenadaPeloValor({}, true),
        Texto("Moeda", "MOEDA"),
        ColunaConsulta::numero(N("Valor"), N("VALORPREV"), 2).ordenadaPeloValor({}, true),
        Texto("Status", "STATUS", AlinDireita),
        Texto("AFM", "AFM", AlinDireita),
    };
    d.campos = {N("PEDIDO"), N("LINHA"), N("PARCELA")};
    d.ordenaPeloCabecalho = false;
    d.imprimeEExporta = false;
    d.semMovimento = false;
    d.dicaGrade = N("Consultando Pedidos de Vendas conforme parâmetros solicitados. Selecione a coluna para ordenação, "
                    "duplo click para selecionar um Pedido. F2-Copia seleção");
    d.colunasFixas = 3;
    d.colunaInicial = 1;
    // The printed selection: the lower grid's rows, two lines each.
    d.relatorio.captionMenu = N("4.2.1-. Atualiza MSV pelos Pedidos de Venda");
    d.relatorio.tituloDe = [this](const FormConsulta&) { return tituloRelatorio(); };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) { return slp::FiltroRelatorioSelecao(filtro()); };
    d.relatorio.titulosDe = [](const FormConsulta&) {
        QString t2;
        Coloca(t2, 45, N("AFM"));
        Coloca(t2, 90, N("DESCRIÇÃO"));
        return QStringList{N("PEDIDO     LN PAR ENTREGA    PREVISTA   P S APLICAÇÃO       CLIENTE                      "
                             "PRODUTO          RV U/M               SALDO MOEDA            VALOR"),
                           t2};
    };
    d.relatorio.daSegundaGrade = true;
    d.relatorio.reserva = 3; // a page holds the header and whole instalments
    d.relatorio.linhas = [this](const FormConsulta&, int linha) {
        const Grade& g = *grdConsultaT();
        return slp::LinhasRelatorioParcela([&](const char* campo) {
            return colunaDe(N(campo)) < 0 ? g.registro(linha).texto(N(campo)) : celulaDe(g, linha, N(campo));
        });
    };
    declara(std::move(d));

    // The lower grid: the user's selection.
    Grade* t2 = criaGradeTotais(QString());
    t2->setObjectName(N("grdconsultaT"));
    t2->setToolTip(N("Selecione a coluna para ordenação, duplo click para excluir da seleção. F2-Copia seleção"));
    connect(grdconsulta(), &Grade::cliqueCabecalho, this, [this](int col) { ordena(0, col); });
    connect(t2, &Grade::cliqueCabecalho, this, [this](int col) { ordena(1, col); });
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { grdconsulta_DuploClique(l); });
    connect(t2, &Grade::duploClique, this, [this](int l, int) { grdconsultaT_DuploClique(l); });

    cmdImprimeSelecao_ = adicionaBotao(N("cmdImprimeSeleção"), N("&Imprime Seleção"), N("Iniciar a impressão"), false);
    cmdSelecionaTodos_ = adicionaBotao(N("cmdSelecionaTodos"), N("Seleciona &Todos"), N("Selecionar todos os Pedidos de Vendas"), false);
    cmdCancelaSelecao_ = adicionaBotao(N("cmdCancelaSeleção"), N("C&ancela Seleção"), QString(), false);
    // "&Imprime Seleção" before "&Consultar".
    botoes()->removeWidget(cmdImprimeSelecao_);
    botoes()->insertWidget(0, cmdImprimeSelecao_);
    connect(cmdImprimeSelecao_, &QPushButton::clicked, this, &frmSelecaoParcelas::cmdImprimeSelecao_Click);
    connect(cmdSelecionaTodos_, &QPushButton::clicked, this, &frmSelecaoParcelas::cmdSelecionaTodos_Click);
    connect(cmdCancelaSelecao_, &QPushButton::clicked, this, &frmSelecaoParcelas::cmdCancelaSelecao_Click);

    // Caption with the whole company name.
    setWindowTitle(titulo + N(" - ") + c.gMatricula.trimmed() + N(" (") + c.gNomeEmpresa + N(") - ") +
                   DataServidor(c).toString(N("dd/MM/yyyy HH:mm:ss")));

    for (QPushButton* b : {cmdImprimeSelecao_, cmdSelecionaTodos_, cmdCancelaSelecao_})
        b->setEnabled(false);
    // The selection lives while the screen is open.
    grava([this](Contexto& c) { slp::LimpaSelecao(c, tabela_); });
    Contexto* pc = &c;
    const slp::TabelaSelecao tab = tabela_;
    connect(this, &FormBase::fechou, this, [pc, tab] {
        try {
            slp::LimpaSelecao(*pc, tab);
        } catch (const plat::Erro& e) {
            if (e.numero() != plat::ErroRegistroBloqueado)
                MostraErro(*pc, e);
        }
    });
}

QString frmSelecaoParcelas::celulaDe(const Grade& g, int linha, const QString& nome) const
{
    const int c = colunaDe(nome);
    return c < 0 ? QString() : g.texto(linha, c);
}

slp::FiltroParcelas frmSelecaoParcelas::filtro() const
{
    const ValoresFiltro v = valores();
    auto t = [&v](const char* n) { return v[N(n)]; };
    return {t("txtCadastroInicial"),    t("txtCadastroFinal"),    t("txtEntregaInicial"), t("txtEntregaFinal"),
            t("txtInicial"),            t("txtFinal"),            t("txtTipoEmpresaInicial"), t("txtTipoEmpresaFinal"),
            t("txtCódigoEmpresaInicial"), t("txtCódigoEmpresaFinal"), t("txtPedidoInicial"), t("txtPedidoFinal"),
            t("txtProdutoInicial"),     t("txtProdutoFinal"),     v.marcado(kAberta),     v.marcado(kLiberada)};
}

void frmSelecaoParcelas::desabilitaBotoes()
{
    cmdConsultar()->setEnabled(false);
    for (QPushButton* b : {cmdSelecionaTodos_, cmdImprimeSelecao_, cmdCancelaSelecao_})
        b->setEnabled(false);
    habilitaAcoes(false);
}

void frmSelecaoParcelas::habilitaBotoes()
{
    cmdConsultar()->setEnabled(true);
    cmdSelecionaTodos_->setEnabled(listou_[0]);
    for (QPushButton* b : {cmdImprimeSelecao_, cmdCancelaSelecao_})
        b->setEnabled(listou_[1]);
    habilitaAcoes(listou_[1]);
}

void frmSelecaoParcelas::executaConsulta()
{
    desabilitaBotoes();
    carregaGrades();
}

void frmSelecaoParcelas::carregaGrades()
{
    Ampulheta a;
    // The filter boxes as they stand; "Seleciona &Todos" selects what this load listed.
    ultimoFiltro_ = filtro();
    temFiltro_ = true;
    carrega(0);
    carrega(1);
    alinhaLarguras();
    // A status box queries again while either grid lists rows.
    marcaListou(listou_[0] || listou_[1]);
    cmdConsultar()->setEnabled(true);
}

void frmSelecaoParcelas::carrega(int grade)
{
    Grade& g = grade == 0 ? *grdconsulta() : *grdConsultaT();
    Contexto& c = ctx();
    listou_[grade] = false;
    try {
        const QString sql = grade == 0 ? slp::SqlCandidatas(c, tabela_, ultimoFiltro_) : slp::SqlSelecionadas(c, tabela_);
        listou_[grade] = carregaDeclarada(g, sql, false);
    } catch (const plat::Erro& e) {
        // The capacity error keeps the rows loaded so far, as after a load with rows.
        if (e.numero() == plat::ErroCapacidade)
            listou_[grade] = g.linhas() > 1;
        if (!trataErro(e))
            return;
    }
    if (grade == 0)
        cmdSelecionaTodos_->setEnabled(listou_[0]);
    else
        habilitaBotoes();
    g.setLinhasFixas(1);
    g.setColunasFixas(3);
    if (g.linhas() > 1)
        g.setCelulaAtual(1, 1);
    const OrdemGrade& o = ordem_[grade].aplicada;
    if (o.coluna >= 0)
        g.ordena(o.coluna, o.descendente, o.porValor);
    g.setEnabled(true);
    g.show();
}

void frmSelecaoParcelas::alinhaLarguras()
{
    // The columns as wide in both grids: the wider of the two, taken from the grids that list
    // rows.
    Grade& a = *grdconsulta();
    Grade& b = *grdConsultaT();
    if (!listou_[0] && !listou_[1])
        return;
    for (int col = 0; col < a.colunas() && col < b.colunas(); ++col) {
        const int w = listou_[0] && listou_[1] ? std::max(a.largura(col), b.largura(col))
                                               : (listou_[0] ? a.largura(col) : b.largura(col));
        a.setLargura(col, w);
        b.setLargura(col, w);
    }
}

void frmSelecaoParcelas::ordena(int grade, int coluna)
{
    // One switch per grid; the sort is kept for the next load.
    Ordem& o = ordem_[grade];
    const OrdemGrade feita =
        OrdenaDeclarada(grade == 0 ? *grdconsulta() : *grdConsultaT(), definicao()->colunas, coluna, o.alterna);
    if (feita.coluna >= 0)
        o.aplicada = feita;
}

bool frmSelecaoParcelas::grava(const std::function<void(Contexto&)>& f)
{
    return GravaEntrada(*this, {}, [&f](Contexto& c) {
               f(c);
               return QString();
           }) != Gravacao::Encerra;
}

void frmSelecaoParcelas::grdconsulta_DuploClique(int linha)
{
    moveParcela(*grdconsulta(), linha, slp::SelecionaParcela, QString());
}

void frmSelecaoParcelas::grdconsultaT_DuploClique(int linha)
{
    moveParcela(*grdConsultaT(), linha, slp::DesselecionaParcela, N("Não há Pedidos para excluir da seleção."));
}

void frmSelecaoParcelas::moveParcela(Grade& g, int linha, EscritaParcela escreve, const QString& semParcela)
{
    if (linha <= 0 || linha >= g.linhas())
        return;
    const Registro r = g.registro(linha);
    auto chave = [&r](const char* k) { return r.texto(N(k)); };
    if (chave("PEDIDO").trimmed().isEmpty() || chave("LINHA").trimmed().isEmpty() || chave("PARCELA").trimmed().isEmpty()) {
        if (!semParcela.isEmpty())
            ValidacaoDe(*this, [&]() -> Conferencia { return Recusa{semParcela, caixa(N("txtCadastroInicial"))}; })();
        return;
    }
    g.setEnabled(false);
    desabilitaBotoes();
    if (grava([&](Contexto& c) { escreve(c, tabela_, chave("PEDIDO"), chave("LINHA"), chave("PARCELA")); }))
        carregaGrades();
}

void frmSelecaoParcelas::cmdSelecionaTodos_Click()
{
    TravaLimparFim trava(this);
    if (!validaParametros())
        return;
    desabilitaBotoes();
    // The candidates of the last load, its filter as it was: one statement.
    if (!temFiltro_ || !listou_[0]) {
        cmdConsultar()->setEnabled(true);
        ValidacaoDe(*this, [this]() -> Conferencia {
            return Recusa{N("Não há Pedidos de Vendas para selecionar."), caixa(N("txtCadastroInicial"))};
        })();
        return;
    }
    if (grava([this](Contexto& c) { slp::SelecionaCandidatas(c, tabela_, ultimoFiltro_); }))
        carregaGrades();
}

void frmSelecaoParcelas::cmdCancelaSelecao_Click()
{
    desabilitaBotoes();
    if (grava([this](Contexto& c) { slp::LimpaSelecao(c, tabela_); }))
        carregaGrades();
}

void frmSelecaoParcelas::limpaFiltros()
{
    desabilitaBotoes();
    if (!grava([this](Contexto& c) { slp::LimpaSelecao(c, tabela_); }))
        return;
    FormConsulta::limpaFiltros();
    ordem_[0] = Ordem();
    ordem_[1] = Ordem();
    temFiltro_ = false;
    listou_[0] = listou_[1] = false;
    cmdConsultar()->setEnabled(true);
}

QString frmSelecaoParcelas::tituloRelatorio() const
{
    const bool a = marcado(kAberta), l = marcado(kLiberada);
    return N("ENTREGAS SELECIONADAS EM PEDIDOS DE VENDA PARA GERAR MSV - STATUS DAS ENTREGAS: ") +
           (a && l ? N(" ABERTA E LIBERADA") : a ? N(" ABERTA") : N(" LIBERADA"));
}

void frmSelecaoParcelas::cmdImprimeSelecao_Click()
{
    TravaLimparFim trava(this);
    if (!validaParametros())
        return;
    try {
        const bool impresso = imprimeRelatorio(plat::Paisagem, [this](Relatorio& x) { imprimeCabecalho(x); },
                                               [this](Relatorio& r) {
                                                   desabilitaBotoes();
                                                   imprimeLinhas(r);
                                               });
        if (!impresso)
            return;
    } catch (const plat::Erro& e) {
        if (!trataErro(e))
            return;
    }
    habilitaBotoes();
    cmdSelecionaTodos_->setEnabled(true);
}

} // namespace qor
