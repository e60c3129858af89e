#include "slp/pedidos/frmSelecaoParcelas.h"

#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "slp/pedidos/frmBuscaCFT.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace {

const QString kDataFormato = QStringLiteral("Data inválida, formato incorreto");
const QString kMsgNadaAExcluir = QStringLiteral("Não há Pedidos para excluir da seleção.");
const QString kMsgNadaASelecionar = QStringLiteral("Não há Pedidos de Vendas para selecionar.");
const QString kMsgUmaOpcao = QStringLiteral("Pelo menos uma opção deverá ser escolhida");
const QString kCaptionMenu = QStringLiteral("4.2.1-. Atualiza MSV pelos Pedidos de Venda");

QString N(const char* t) { return QString::fromUtf8(t); }

FiltroConsulta Data(const char* nome, const char* rotulo, const char* dica)
{
    return FiltroConsulta::data(N(nome), N(rotulo), N(dica)).f2(Fonte::calendario());
}

// A pair of date boxes: the initial one checked alone, the final one against it.
void ValidaDatas(FiltroConsulta& ini, FiltroConsulta& fim, const QString& mensagemMenor)
{
    const QString nIni = ini.nome, nFim = fim.nome;
    ini.valida([nIni](FormConsulta& f) { return ValidaDataFiltro(f.caixa(nIni), kDataFormato); });
    fim.valida([nIni, nFim, mensagemMenor](FormConsulta& f) {
        return ValidaDataFinalFiltro(f.caixa(nIni), f.caixa(nFim), kDataFormato, mensagemMenor);
    });
}

// A text column shown without the trailing blanks of its fixed-width field.
ColunaConsulta Texto(const char* titulo, const char* campo, int alinhamento = AlinEsquerda)
{
    const QString c = N(campo);
    return ColunaConsulta::texto(N(titulo), c, alinhamento).texto([c](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(c));
    });
}

FiltroConsulta Parceiro(const char* nome, const char* rotulo, int largura, const char* dica, const char* inicial)
{
    return FiltroConsulta::texto(N(nome), N(rotulo), largura, N(dica))
        .valorInicial(N(inicial))
        .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) { AbreBuscaCFT(f.ctx(), &f, e); }));
}

} // namespace

frmSelecaoParcelas::frmSelecaoParcelas(Contexto& c, const QString& nome, const QString& titulo,
                                       slp::TabelaSelecao tabela, QWidget* pai)
    : FormConsulta(c, nome, titulo, pai), tabela_(std::move(tabela))
{
    resize(1000, 720);
    // Empty dates mean no limit (the screenshots leave them empty).
    setProperty("qorDatasOpcionais", true);
    DefinicaoConsulta d;
    FiltroConsulta cadIni = Data("txtCadastroInicial", "Cadastro", "Informe a data de Cadastro inicial. F2 - Consulta Calendário.");
    FiltroConsulta cadFim = Data("txtCadastroFinal", "", "Informe a data de Cadastro final. F2 - Consulta Calendário.");
    FiltroConsulta entIni = Data("txtEntregaInicial", "Entrega", "Informe a data de entrega inicial. F2 - Consulta Calendário.");
    FiltroConsulta entFim = Data("txtEntregaFinal", "", "Informe a data de entrega final. F2 - Consulta Calendário.");
    FiltroConsulta preIni = Data("txtInicial", "Prevista", "Informe a data prevista inicial. F2 - Consulta Calendário.");
    FiltroConsulta preFim = Data("txtFinal", "", "Informe a data prevista final. F2 - Consulta Calendário.");
    ValidaDatas(cadIni, cadFim, N("Data de Cadastro Final deve ser maior ou igual a data de Cadastro inicial"));
    ValidaDatas(entIni, entFim, N("Data de entrega Final deve ser maior ou igual a data de entrega inicial"));
    ValidaDatas(preIni, preFim, N("Data Final deve ser maior ou igual a data inicial"));
    const slp::TabelaSelecao t = tabela_;
    d.filtros = {
        cadIni, cadFim, entIni, entFim, preIni, preFim,
        Parceiro("txtTipoEmpresaInicial", "Tipo", 1, "Informe o tipo de Empresa Inicial", "C"),
        Parceiro("txtTipoEmpresaFinal", "", 1, "Informe o tipo de Empresa Final", "T"),
        Parceiro("txtCódigoEmpresaInicial", "Empresa", 5, "Informe o código inicial da Empresa. F2 - Consulta Empresas", "00000"),
        Parceiro("txtCódigoEmpresaFinal", "", 5, "Informe o código final da Empresa. F2 - Consulta Empresas", "99999"),
        FiltroConsulta::texto(N("txtPedidoInicial"), N("Pedido de Venda"), 10,
                              N("Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas"))
            .f2(Fonte::lista(N("Selecione um Nº de Pedido de Vendas"), [t](Contexto& c) { return slp::SqlPedidosDeParcelas(c, t); })),
        FiltroConsulta::texto(N("txtPedidoFinal"), {}, 10,
                              N("Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas"))
            .valorInicial(N("9999999999"))
            .f2(Fonte::lista(N("Selecione um Nº de Pedido de Vendas"), [t](Contexto& c) { return slp::SqlPedidosDeParcelas(c, t); })),
        FiltroConsulta::texto(N("txtProdutoInicial"), N("Produto"), 16, N("Informe o Código do Produto inicial. F2 - Consulta Produtos."))
            .f2(Fonte::lista(N("Selecione um Produto"), [t](Contexto& c) { return slp::SqlProdutosDeParcelas(c, t); })),
        FiltroConsulta::texto(N("txtProdutoFinal"), {}, 16, N("Informe o Código do Produto final. F2 - Consulta Produtos."))
            .valorInicial(N("ZZZZZZZZZZZZZZZZ"))
            .f2(Fonte::lista(N("Selecione um Produto"), [t](Contexto& c) { return slp::SqlProdutosDeParcelas(c, t); }))
            .valida([](FormConsulta& f) {
                // Enter on the last box queries, when a query may run.
                if (f.emValidacao())
                    return true;
                auto& tela = static_cast<frmSelecaoParcelas&>(f);
                if (tela.cmdConsultar()->isEnabled()) {
                    tela.cmdConsultar()->setFocus();
                    tela.cmdConsultar_Click();
                    tela.caixa(N("txtInicial"))->setFocus();
                } else {
                    tela.primeiroFiltro()->setFocus();
                }
                return false;
            }),
    };
    d.validaFiltros = [](FormConsulta& f) { return static_cast<frmSelecaoParcelas&>(f).validaParametros(); };
    d.colunas = {
        Texto("Pedido", "PEDIDO"),
        Texto("Ln", "LINHA"),
        ColunaConsulta::data(N("Entrega"), N("DATA_CONTR")).ordenadaPor(N("DataContrOrdem"), true),
        ColunaConsulta::data(N("Prevista"), N("DATA_PREV")).ordenadaPor(N("DataPrevOrdem"), true),
        Texto("Prioridade", "PRIORIDADE", AlinCentro),
        Texto("Aplicação", "APLICACAO"),
        Texto("Tipo", "TIPO_CLIENTE", AlinCentro),
        Texto("Empresa", "CLIENTE"),
        Texto("Cliente", "NOME_CLIENTE"),
        Texto("Produto", "PRODUTO"),
        Texto("Rv", "RVPRODUTO"),
        Texto("Descrição", "DESCRICAO"),
        Texto("U/M", "UM"),
        ColunaConsulta::numero(N("Saldo"), N("SALDO"), 3).ordenadaPor(N("SaldoOrdem"), true),
        Texto("Moeda", "MOEDA"),
        ColunaConsulta::numero(N("Valor"), N("VALORPREV"), 2).ordenadaPor(N("ValorOrdem"), true),
        Texto("Status", "STATUS", AlinDireita),
        Texto("AFM", "AFM", AlinDireita),
        ColunaConsulta::chave(N("DATA_CONTR")).comNome(N("DataContrOrdem")),
        ColunaConsulta::chave(N("DATA_PREV")).comNome(N("DataPrevOrdem")),
        ColunaConsulta::chave(N("SALDO"), FormatoColuna::NumeroSimples, 3).comNome(N("SaldoOrdem")),
        ColunaConsulta::chave(N("VALORPREV"), FormatoColuna::NumeroSimples, 2).comNome(N("ValorOrdem")),
        ColunaConsulta::chave(N("PARCELA")),
    };
    d.ordenaPeloCabecalho = false;
    d.imprimeEExporta = false;
    d.dicaGrade = N("Consultando Pedidos de Vendas conforme parâmetros solicitados. Selecione a coluna para ordenação, "
                    "duplo click para selecionar um Pedido. F2-Copia seleção");
    d.colunasFixas = 3;
    d.colunaInicial = 1;
    // The printed selection: the lower grid's rows, two lines each.
    d.relatorio.captionMenu = kCaptionMenu;
    d.relatorio.tituloDe = [this](const FormConsulta&) { return tituloRelatorio(); };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) { return filtroRelatorio(); };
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
    d.relatorio.linhas = [this](const FormConsulta&, int linha) { return linhasRelatorio(linha); };
    declara(std::move(d));

    // Status of the instalment, beside the product row.
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(N("Status da Entrega"), this));
    chkAberta_ = new QCheckBox(N("Aberta"), this);
    chkAberta_->setObjectName(N("chkTipoRec0"));
    chkLiberada_ = new QCheckBox(N("Liberada"), this);
    chkLiberada_->setObjectName(N("chkTipoRec1"));
    for (QCheckBox* b : {chkAberta_, chkLiberada_}) {
        b->setChecked(true);
        status->addWidget(b);
        // Enter on a box: as a click, without changing it (the query's check reads the boxes).
        campo(b, N("Informe o(s) status das entregas a consultar"), [this] {
            if (emValidacao())
                return true;
            statusClicado();
            return false;
        });
        connect(b, &QCheckBox::clicked, this, [this] { statusClicado(); });
    }
    status->addStretch(1);
    filtros()->addLayout(status, filtros()->rowCount(), 0, 1, filtros()->columnCount());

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
    setWindowTitle(titulo + QStringLiteral(" - ") + c.gMatricula.trimmed() + QStringLiteral(" (") + c.gNomeEmpresa +
                   QStringLiteral(") - ") + DataServidor(c).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));

    for (QPushButton* b : {cmdImprimeSelecao_, cmdSelecionaTodos_, cmdCancelaSelecao_})
        b->setEnabled(false);
    // The selection lives while the screen is open.
    grava([this] { slp::LimpaSelecao(ctx(), tabela_); });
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

QWidget* frmSelecaoParcelas::primeiroFiltro() const { return caixa(N("txtCadastroInicial")); }

QString frmSelecaoParcelas::celulaDe(const Grade& g, int linha, const QString& nome) const
{
    const int c = colunaDe(nome);
    return c < 0 ? QString() : g.texto(linha, c);
}

bool frmSelecaoParcelas::validaParametros()
{
    auto texto = [this](const char* n) { return caixa(N(n)); };
    // Normalised and written back.
    for (const char* n : {"txtTipoEmpresaInicial", "txtTipoEmpresaFinal"})
        texto(n)->setText(slp::NormalizaTipo(texto(n)->text()));
    for (const char* n : {"txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal"})
        texto(n)->setText(slp::NormalizaZeros(texto(n)->text(), 5));
    for (const char* n : {"txtPedidoInicial", "txtPedidoFinal"})
        texto(n)->setText(slp::NormalizaZeros(texto(n)->text(), 10));
    for (const char* n : {"txtProdutoInicial", "txtProdutoFinal"})
        texto(n)->setText(slp::NormalizaProduto(texto(n)->text()));
    if (!validaCampos())
        return false;
    auto falha = [](QWidget* w, const QString& m) {
        Aviso(m);
        w->setFocus();
        return false;
    };
    if (texto("txtTipoEmpresaInicial")->text() > texto("txtTipoEmpresaFinal")->text())
        return falha(texto("txtTipoEmpresaInicial"), N("Tipo de Empresa inicial deve ser menor ou igual a final."));
    if (texto("txtTipoEmpresaInicial")->text() + texto("txtCódigoEmpresaInicial")->text() >
        texto("txtTipoEmpresaFinal")->text() + texto("txtCódigoEmpresaFinal")->text())
        return falha(texto("txtCódigoEmpresaInicial"), N("Código de Empresa inicial deve ser menor ou igual a final."));
    if (texto("txtPedidoInicial")->text() > texto("txtPedidoFinal")->text())
        return falha(texto("txtPedidoInicial"), N("Pedido inicial deve ser menor ou igual a final."));
    if (texto("txtProdutoInicial")->text() > texto("txtProdutoFinal")->text())
        return falha(texto("txtProdutoFinal"),
                     N("O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija"));
    if (!chkAberta_->isChecked() && !chkLiberada_->isChecked())
        return falha(chkAberta_, kMsgUmaOpcao);
    return true;
}

slp::FiltroParcelas frmSelecaoParcelas::filtro() const
{
    const ValoresFiltro v = valores();
    slp::FiltroParcelas f;
    f.cadastroInicial = v[N("txtCadastroInicial")];
    f.cadastroFinal = v[N("txtCadastroFinal")];
    f.entregaInicial = v[N("txtEntregaInicial")];
    f.entregaFinal = v[N("txtEntregaFinal")];
    f.previstaInicial = v[N("txtInicial")];
    f.previstaFinal = v[N("txtFinal")];
    f.tipoInicial = v[N("txtTipoEmpresaInicial")];
    f.tipoFinal = v[N("txtTipoEmpresaFinal")];
    f.codigoInicial = v[N("txtCódigoEmpresaInicial")];
    f.codigoFinal = v[N("txtCódigoEmpresaFinal")];
    f.pedidoInicial = v[N("txtPedidoInicial")];
    f.pedidoFinal = v[N("txtPedidoFinal")];
    f.produtoInicial = v[N("txtProdutoInicial")];
    f.produtoFinal = v[N("txtProdutoFinal")];
    f.aberta = chkAberta_->isChecked();
    f.liberada = chkLiberada_->isChecked();
    return f;
}

void frmSelecaoParcelas::desabilitaBotoes()
{
    cmdConsultar()->setEnabled(false);
    for (QPushButton* b : {cmdSelecionaTodos_, cmdImprimeSelecao_, cmdCancelaSelecao_})
        b->setEnabled(false);
    habilitaAcoes(false);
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
    cmdConsultar()->setEnabled(true);
}

void frmSelecaoParcelas::carrega(int grade)
{
    Grade& g = grade == 0 ? *grdconsulta() : *grdConsultaT();
    Contexto& c = ctx();
    listou_[grade] = false;
    bool mostra = true;
    try {
        const QString sql = grade == 0 ? slp::SqlCandidatas(c, tabela_, ultimoFiltro_) : slp::SqlSelecionadas(c, tabela_);
        listou_[grade] = carregaDeclarada(g, sql, false);
    } catch (const plat::Erro& e) {
        // The capacity error keeps the rows loaded so far, as after a load with rows.
        if (e.numero() == plat::ErroCapacidade)
            listou_[grade] = g.linhas() > 1;
        mostra = trataErro(e);
    }
    if (!mostra)
        return;
    if (grade == 0) {
        cmdSelecionaTodos_->setEnabled(listou_[0]);
    } else {
        cmdImprimeSelecao_->setEnabled(listou_[1]);
        cmdCancelaSelecao_->setEnabled(listou_[1]);
        habilitaAcoes(listou_[1]);
    }
    terminaGrade(g, grade);
}

void frmSelecaoParcelas::terminaGrade(Grade& g, int grade)
{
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
    // The visible columns as wide in both grids: the wider of the two, taken from the grids
    // that list rows.
    Grade& a = *grdconsulta();
    Grade& b = *grdConsultaT();
    if (!listou_[0] && !listou_[1])
        return;
    for (int col = 0; col < 18 && col < a.colunas() && col < b.colunas(); ++col) {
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

bool frmSelecaoParcelas::grava(const std::function<void()>& f)
{
    try {
        f();
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado) {
            Aviso(kMsgRegistroBloqueado);
            return true;
        }
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        MostraErro(ctx(), e, QString());
        encerraPrograma();
        return false;
    }
    return true;
}

void frmSelecaoParcelas::grdconsulta_DuploClique(int linha)
{
    moveParcela(*grdconsulta(), linha, slp::SelecionaParcela, QString());
}

void frmSelecaoParcelas::grdconsultaT_DuploClique(int linha)
{
    moveParcela(*grdConsultaT(), linha, slp::DesselecionaParcela, kMsgNadaAExcluir);
}

void frmSelecaoParcelas::moveParcela(Grade& g, int linha, EscritaParcela escreve, const QString& semParcela)
{
    if (linha <= 0 || linha >= g.linhas())
        return;
    const QString pedido = celulaDe(g, linha, N("PEDIDO")), ln = celulaDe(g, linha, N("LINHA")),
                  parcela = celulaDe(g, linha, N("PARCELA"));
    if (pedido.trimmed().isEmpty() || ln.trimmed().isEmpty() || parcela.trimmed().isEmpty()) {
        if (!semParcela.isEmpty()) {
            Aviso(semParcela);
            primeiroFiltro()->setFocus();
        }
        return;
    }
    TravaLimparFim trava(this);
    g.setEnabled(false);
    desabilitaBotoes();
    if (!grava([&] { escreve(ctx(), tabela_, pedido, ln, parcela); }))
        return;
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
        Aviso(kMsgNadaASelecionar);
        cmdConsultar()->setEnabled(true);
        primeiroFiltro()->setFocus();
        return;
    }
    {
        Ampulheta a;
        if (!grava([this] { slp::SelecionaCandidatas(ctx(), tabela_, ultimoFiltro_); }))
            return;
    }
    carregaGrades();
}

void frmSelecaoParcelas::cmdCancelaSelecao_Click()
{
    TravaLimparFim trava(this);
    desabilitaBotoes();
    if (!grava([this] { slp::LimpaSelecao(ctx(), tabela_); }))
        return;
    carregaGrades();
}

void frmSelecaoParcelas::limpaFiltros()
{
    desabilitaBotoes();
    if (!grava([this] { slp::LimpaSelecao(ctx(), tabela_); }))
        return;
    FormConsulta::limpaFiltros();
    chkAberta_->setChecked(true);
    chkLiberada_->setChecked(true);
    ordem_[0] = Ordem();
    ordem_[1] = Ordem();
    temFiltro_ = false;
    listou_[0] = listou_[1] = false;
    cmdConsultar()->setEnabled(true);
}

void frmSelecaoParcelas::statusClicado()
{
    if (!chkAberta_->isChecked() && !chkLiberada_->isChecked()) {
        Aviso(kMsgUmaOpcao);
        chkAberta_->setFocus();
        return;
    }
    if (!emValidacao() && (cmdSelecionaTodos_->isEnabled() || cmdCancelaSelecao_->isEnabled()))
        cmdConsultar_Click();
}

QString frmSelecaoParcelas::tituloRelatorio() const
{
    const bool a = chkAberta_->isChecked(), l = chkLiberada_->isChecked();
    return N("ENTREGAS SELECIONADAS EM PEDIDOS DE VENDA PARA GERAR MSV - STATUS DAS ENTREGAS: ") +
           (a && l ? N(" ABERTA E LIBERADA") : a ? N(" ABERTA") : N(" LIBERADA"));
}

namespace {
// A range of dates in the report's filter lines.
QString Faixa(const QString& nome, const QString& ini, const QString& fim)
{
    const QString i = DataBarras(DataSql(ini)), f = DataBarras(DataSql(fim));
    if (!i.isEmpty() && !f.isEmpty())
        return nome + N(" DE: ") + i + N(" ATÉ ") + f;
    if (!i.isEmpty())
        return nome + N(" A PARTIR DE: ") + i;
    if (!f.isEmpty())
        return nome + N(" ATÉ: ") + f;
    return nome + N(": TODAS ");
}

} // namespace

QStringList frmSelecaoParcelas::filtroRelatorio() const
{
    auto d = [this](const char* n) { return DigitosData(caixa(N(n))); };
    auto t = [this](const char* n) { return caixa(N(n))->text(); };
    QString l1, l2;
    Coloca(l1, 1, Faixa(N("CADASTRO"), d("txtCadastroInicial"), d("txtCadastroFinal")));
    Coloca(l1, 50, Faixa(N("ENTREGA"), d("txtEntregaInicial"), d("txtEntregaFinal")));
    Coloca(l1, 102, Faixa(N("PREVISTA"), d("txtInicial"), d("txtFinal")));
    Coloca(l2, 1, N("CLIENTE DE: ") + t("txtTipoEmpresaInicial") + N(" ") + t("txtCódigoEmpresaInicial") + N(" ATÉ ") +
                      t("txtTipoEmpresaFinal") + N(" ") + t("txtCódigoEmpresaFinal"));
    Coloca(l2, 50, N("PEDIDO DE VENDAS DE: ") + t("txtPedidoInicial") + N(" ATÉ ") + t("txtPedidoFinal"));
    Coloca(l2, 102, N("PRODUTO DE: ") + t("txtProdutoInicial") + N(" ATÉ ") + t("txtProdutoFinal"));
    return {l1, l2};
}

QStringList frmSelecaoParcelas::linhasRelatorio(int linha) const
{
    const Grade& g = *grdConsultaT();
    auto cel = [&](const char* n) { return celulaDe(g, linha, N(n)); };
    if (cel("PEDIDO").trimmed().isEmpty())
        return {};
    QString l1, l2;
    Coloca(l1, 1, cel("PEDIDO"));
    Coloca(l1, 12, cel("LINHA"));
    Coloca(l1, 15, cel("PARCELA"));
    Coloca(l1, 19, cel("DATA_CONTR"));
    Coloca(l1, 30, cel("DATA_PREV"));
    Coloca(l1, 41, cel("PRIORIDADE"));
    Coloca(l1, 43, cel("STATUS"));
    Coloca(l1, 45, cel("APLICACAO"));
    Coloca(l1, 61, cel("TIPO_CLIENTE"));
    Coloca(l1, 63, cel("CLIENTE"));
    Coloca(l1, 69, cel("NOME_CLIENTE").left(20));
    Coloca(l1, 90, cel("PRODUTO"));
    Coloca(l1, 107, cel("RVPRODUTO"));
    Coloca(l1, 110, cel("UM"));
    Coloca(l1, 116, cel("SALDO").rightJustified(17, QLatin1Char(' ')));
    Coloca(l1, 134, cel("MOEDA"));
    Coloca(l1, 140, cel("VALORPREV").rightJustified(16, QLatin1Char(' ')));
    Coloca(l2, 45, cel("AFM"));
    Coloca(l2, 90, cel("DESCRICAO"));
    return {l1, l2};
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
    cmdConsultar()->setEnabled(true);
    cmdSelecionaTodos_->setEnabled(true);
    cmdImprimeSelecao_->setEnabled(listou_[1]);
    cmdCancelaSelecao_->setEnabled(listou_[1]);
    habilitaAcoes(listou_[1]);
    cmdFim()->setFocus();
}

} // namespace qor
