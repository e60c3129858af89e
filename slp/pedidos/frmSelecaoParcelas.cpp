#include "slp/pedidos/frmSelecaoParcelas.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "slp/pedidos/frmBuscaCFT.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// The boxes are declared, normalised and read back by name, so these constants are the only link
// between Filtros, Normaliza and Filtro. The accented names must be spelt the same wherever else a
// box is looked up.
const QString kCadastroFinal = u"txtCadastroFinal"_s;
const QString kCadastroInicial = u"txtCadastroInicial"_s;
const QString kCodigoEmpresaFinal = u"txtCódigoEmpresaFinal"_s;
const QString kCodigoEmpresaInicial = u"txtCódigoEmpresaInicial"_s;
const QString kCaixaEntregaFinal = u"txtEntregaFinal"_s;
const QString kCaixaEntregaInicial = u"txtEntregaInicial"_s;
const QString kFinal = u"txtFinal"_s;
const QString kInicial = u"txtInicial"_s;
const QString kPedidoFinal = u"txtPedidoFinal"_s;
const QString kPedidoInicial = u"txtPedidoInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;
const QString kTipoEmpresaFinal = u"txtTipoEmpresaFinal"_s;
const QString kTipoEmpresaInicial = u"txtTipoEmpresaInicial"_s;

} // namespace

namespace slp_filtros {
// Narrow literals with accents are decoded as UTF-8 here.
QString N(const char* t) { return QString::fromUtf8(t); }
} // namespace slp_filtros

namespace {

using namespace slp_filtros;

const QString kDataFormato = N("Data inválida, formato incorreto");
const QString kAberta = N("chkTipoRec0"), kLiberada = N("chkTipoRec1"), kSuspensa = N("chkTipoRec2");

// One from/to pair of date boxes. rotulo is the label and qual goes into the hint: "de entrega"
// with "inicial" gives "Informe a data de entrega inicial. F2 - Consulta Calendário." finalMenor
// is the message for an end date before the start date.
QVector<FiltroConsulta> Datas(const QString& ini, const QString& fim, const char* rotulo, const char* qual, const char* finalMenor)
{
    auto dica = [qual](const char* ponta) { return N("Informe a data %1 %2. F2 - Consulta Calendário.").arg(N(qual), N(ponta)); };
    return FaixaDeDatas(ini, fim, N(rotulo), dica("inicial"), dica("final"), {kDataFormato, N(finalMenor)});
}

// The text boxes normalised and written back before they are checked.
void Normaliza(FormConsulta& f)
{
    using slp_filtros::Normaliza;
    // The using-declaration above is needed: this function has the same name as the helper in
    // slp_filtros and would hide it, and these three-argument calls would not compile.
    Normaliza(f, {kTipoEmpresaInicial, kTipoEmpresaFinal}, slp::NormalizaTipo);
    // 5 here and 10 for the orders are the box widths given in Filtros. Par compares the ranges as
    // text, so both ends of a pair must go through the same normalisation.
    Normaliza(f, {kCodigoEmpresaInicial, kCodigoEmpresaFinal}, [](const QString& t) { return slp::NormalizaZeros(t, 5); });
    Normaliza(f, {kPedidoInicial, kPedidoFinal}, [](const QString& t) { return slp::NormalizaZeros(t, 10); });
    Normaliza(f, {kCaixaProdutoInicial, kCaixaProdutoFinal}, slp::NormalizaProduto);
}

// A text column shown without the trailing blanks of its fixed-width field.
ColunaConsulta Texto(const char* titulo, const char* campo, int alinhamento = AlinEsquerda)
{
    // The field name is copied into the lambda because the grid calls it long after this function
    // has returned.
    return ColunaConsulta::texto(N(titulo), N(campo), alinhamento).texto([c = N(campo)](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(c));
    });
}

// The filter as the statements take it.
slp::FiltroParcelas Filtro(const ValoresFiltro& v)
{
    // For boxes that both screens declare; those that only one of them has go through the
    // "SeHouver" readers below.
    auto t = [&v](const QString& n) { return v[n]; };
    // Only the MSV screen has the registration dates, only the status screen the suspended box.
    auto seHouver = [&v](const QString& n) { return v.textoSeHouver(n); };
    // Filled by position, so the order here must follow the fields of slp::FiltroParcelas. Two
    // neighbouring texts swapped would still compile and would filter by the wrong range.
    return {seHouver(kCadastroInicial),  seHouver(kCadastroFinal),  t(kCaixaEntregaInicial),     t(kCaixaEntregaFinal),
            t(kInicial),                 t(kFinal),                 t(kTipoEmpresaInicial), t(kTipoEmpresaFinal),
            t(kCodigoEmpresaInicial),    t(kCodigoEmpresaFinal),    t(kPedidoInicial),      t(kPedidoFinal),
            t(kCaixaProdutoInicial),          t(kCaixaProdutoFinal),          v.marcado(kAberta),         v.marcado(kLiberada),
            v.marcadoSeHouver(kSuspensa)};
}

// A write of the selection (no check first); both grids read again as the boxes stand.
AcaoConsulta Escrita(const QString& nome, const char* legenda, const char* dica, std::function<void(Contexto&, const Registro&)> f)
{
    return AcaoConsulta::escrita(nome, N(legenda), N(dica),
                                 [f](Contexto& c, QVector<Registro>& r) {
                                     // Only the first record is handed on. With no record,
                                     // value(0) yields an empty one, so an f that reads its
                                     // argument needs a row, while one that ignores it, such as
                                     // "Cancela Seleção", does not. The empty text returned means
                                     // there is nothing to report.
                                     f(c, r.value(0));
                                     return QString();
                                 })
        .checando([](FormConsulta&) { return true; })
        .recarregaSemChecar();
}

// The selection emptied (on opening, "&Limpar" and closing); false when the program ends.
bool Esvazia(FormBase& f, const slp::TabelaSelecao& t)
{
    // Only Gravacao::Encerra counts as false; after any other outcome the caller carries on.
    return GravaEntrada(f, {}, [&t](Contexto& c) {
               slp::LimpaSelecao(c, t);
               return QString();
           }) != Gravacao::Encerra;
}

// The filters: the registration dates (on the MSV screen), the delivery and planned dates, the
// ranges of partner type and code, order and product.
QVector<FiltroConsulta> Filtros(const slp::TabelaSelecao& t)
{
    // The F2 lists run when the user asks for them, after this function has returned, hence the
    // copy of t in each lambda.
    const auto pedidos = Fonte::lista(N("Selecione um Nº de Pedido de Vendas"), [t](Contexto& c) { return slp::SqlPedidosDeParcelas(c, t); });
    const auto produtos = Fonte::lista(N("Selecione um Produto"), [t](Contexto& c) { return slp::SqlProdutosDeParcelas(c, t); });
    // The MSV screen filters the orders' registration dates; the status screen (suspended
    // instalments offered) has no such pair and a third status box.
    const bool msv = t.excluiSuspensas;
    QVector<FiltroConsulta> f;
    if (msv)
        f = Datas(kCadastroInicial, kCadastroFinal, "Cadastro", "de Cadastro",
                  "Data de Cadastro Final deve ser maior ou igual a data de Cadastro inicial");
    f += Datas(kCaixaEntregaInicial, kCaixaEntregaFinal, "Entrega", "de entrega",
               "Data de entrega Final deve ser maior ou igual a data de entrega inicial");
    f += Datas(kInicial, kFinal, "Prevista", "prevista", "Data Final deve ser maior ou igual a data inicial");
    // The default range runs from "C" to "T" and is compared as text, like the other pairs built
    // by Par.
    f += Par(Caixa(kTipoEmpresaInicial, "Tipo", 1, "Informe o tipo de Empresa Inicial", "C", Parceiros()),
             Caixa(kTipoEmpresaFinal, "", 1, "Informe o tipo de Empresa Final", "T", Parceiros()),
             "Tipo de Empresa inicial deve ser menor ou igual a final.", false);
    // The two type boxes are passed as prefixes, so a code is compared together with its type and
    // not alone; Par shows the effect.
    f += Par(Caixa(kCodigoEmpresaInicial, "Empresa", 5, "Informe o código inicial da Empresa. F2 - Consulta Empresas",
                   "00000", Parceiros()),
             Caixa(kCodigoEmpresaFinal, "", 5, "Informe o código final da Empresa. F2 - Consulta Empresas", "99999",
                   Parceiros()),
             "Código de Empresa inicial deve ser menor ou igual a final.", false, kTipoEmpresaInicial,
             kTipoEmpresaFinal);
    // The empty start sorts before any number and the ten nines are the highest value the box can
    // hold, so the defaults leave no order out.
    f += Par(Caixa(kPedidoInicial, "Pedido de Venda", 10,
                   "Informe o Nº Pedido de Vendas Inicial. F2 - Consulta Pedido de Vendas", "", pedidos),
             Caixa(kPedidoFinal, "", 10, "Informe o Nº do Pedido de Vendas Final. F2 - Consulta Pedido de Vendas",
                   "9999999999", pedidos),
             "Pedido inicial deve ser menor ou igual a final.", false);
    f += Par(Caixa(kCaixaProdutoInicial, "Produto", 16, "Informe o Código do Produto inicial. F2 - Consulta Produtos.",
                   "", produtos),
             Caixa(kCaixaProdutoFinal, "", 16, "Informe o Código do Produto final. F2 - Consulta Produtos.",
                   "ZZZZZZZZZZZZZZZZ", produtos),
             "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija", true);
    // Enter on the last box queries, when a query may run, and goes back to the planned dates.
    FiltroConsulta& ultimo = f.last();
    // The check already on the box is copied before it is replaced and still runs during
    // validation. That branch returns at once, so a validation never clicks Consultar from in
    // here. The box is simply the last one in f: a pair appended after the product would take over
    // this behaviour, and appending after the reference was taken could leave it dangling.
    ultimo.confere = [ordem = ultimo.confere](FormConsulta& tela) -> Conferencia {
        if (tela.emValidacao())
            return ordem(tela);
        if (tela.cmdConsultar()->isEnabled())
            tela.cmdConsultar_Click();
        return {};
    };
    ultimo.focoAposEnter(kInicial);
    return f;
}

// The instalments' status boxes (a third, "Suspensa", on the status screen).
QVector<GrupoConsulta> Grupos(bool msv)
{
    // All boxes start ticked. The MSV screen never declares kSuspensa, which is why Filtro reads
    // it with marcadoSeHouver.
    QVector<OpcaoConsulta> status = {{kAberta, N("Aberta"), true}, {kLiberada, N("Liberada"), true}};
    if (!msv)
        status.append({kSuspensa, N("Suspensa"), true});
    return {GrupoConsulta::marcas(N("fraStatus"), N("Status da Entrega"), status, N("Informe o(s) status das entregas a consultar"))
                .aoMenosUma(N("Pelo menos uma opção deverá ser escolhida"))
                .ocupando(3)};
}

// The lower grid: the user's selection. A double-click moves an instalment in or out.
void DeclaraSelecao(DefinicaoConsulta& d, const slp::TabelaSelecao& t)
{
    d.segunda.nome = N("grdconsultaT");
    d.segunda.dica = N("Selecione a coluna para ordenação, duplo click para excluir da seleção. F2-Copia seleção");
    // The filter values are ignored on purpose: the lower grid shows the whole selection,
    // including instalments that the present filters would not find.
    d.segunda.sql = [t](Contexto& c, const ValoresFiltro&) { return slp::SqlSelecionadas(c, t); };
    // An instalment is identified by order, line and instalment number together; both
    // double-clicks take these three from the clicked row.
    const auto chave = [](const Registro& r, const char* k) { return r.texto(N(k)); };
    d.duploClique = Escrita("", "", "", [t, chave](Contexto& c, const Registro& r) {
        slp::SelecionaParcela(c, t, chave(r, "PEDIDO"), chave(r, "LINHA"), chave(r, "PARCELA"));
    });
    // With the lower grid empty the action is refused with this message, so the key is not read
    // from an empty record.
    d.segunda.duploClique = Escrita("", "", "", [t, chave](Contexto& c, const Registro& r) {
                                slp::DesselecionaParcela(c, t, chave(r, "PEDIDO"), chave(r, "LINHA"), chave(r, "PARCELA"));
                            }).recusandoSemLinhas(N("Não há Pedidos para excluir da seleção."));
}

} // namespace

namespace slp_filtros {

// Joins two boxes into a range and hangs the order check on the final one. focoNoFinal picks the
// box that gets the focus on refusal; antesIni and antesFim name optional boxes whose text is put
// in front of each end before comparing.
QVector<FiltroConsulta> Par(FiltroConsulta ini, FiltroConsulta fim, const char* mensagem, bool focoNoFinal,
                            const QString& antesIni, const QString& antesFim)
{
    const QString a = ini.nome, b = fim.nome;
    // Everything is captured by value since the check outlives this call; the texts themselves are
    // read from the form each time it runs.
    fim.conferida([=, m = N(mensagem)](FormConsulta& f) -> Conferencia {
        // A QString, not a builder expression over the temporaries of this call.
        auto valor = [&f](const QString& antes, const QString& nome) -> QString {
            // With types C and T and codes 50000 and 00010 the ends are "C50000" and "T00010",
            // which is in order. With type C on both sides "C50000" comes after "C00010" and the
            // range is refused.
            return (antes.isEmpty() ? QString() : f.caixa(antes)->text()) + f.caixa(nome)->text();
        };
        // Outside validation the check passes, so a half-typed range does not hold the user in the
        // box. The comparison is textual and needs equal widths: "00009" <= "00010" holds, "9" <=
        // "10" does not.
        if (!f.emValidacao() || valor(antesIni, a) <= valor(antesFim, b))
            return {};
        return Recusa{m, f.caixa(focoNoFinal ? b : a)};
    });
    return {ini, fim};
}

FiltroConsulta Caixa(const QString& nome, const char* rotulo, int largura, const char* dica, const char* inicial,
                     FonteConsulta f2)
{
    return FiltroConsulta::texto(nome, N(rotulo), largura, N(dica)).valorInicial(N(inicial)).f2(std::move(f2));
}

// The F2 search for partners is a form of its own, not a list; it receives the box that asked for
// it.
FonteConsulta Parceiros()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) { AbreBuscaCFT(f.ctx(), &f, e); });
}

// Each name must be a box declared on the form, as the result of caixa is used without a test.
void Normaliza(FormConsulta& f, std::initializer_list<QString> nomes, const std::function<QString(const QString&)>& n)
{
    for (const QString& nome : nomes)
        f.caixa(nome)->setText(n(f.caixa(nome)->text()));
}

} // namespace slp_filtros

frmSelecaoParcelas::frmSelecaoParcelas(Contexto& c, const QString& nome, const QString& titulo,
                                       slp::TabelaSelecao tabela, QVector<AcaoConsulta> acoes, QWidget* pai)
    : FormConsulta(c, nome, titulo, pai), tabela_(std::move(tabela))
{
    resize(1000, 720);
    // Empty dates mean no limit (the screenshots leave them empty).
    setProperty("qorDatasOpcionais", true);
    // The filters and status boxes, the candidates' grid, the selection's grid and the actions,
    // the report; then the caption and the selection emptied while the screen is open.
    DefinicaoConsulta d;
    // Filtros and the steps below read tabela_, not the constructor's parameter, which has already
    // been moved from.
    d.filtros = Filtros(tabela_);
    d.grupos = Grupos(tabela_.excluiSuspensas);
    declaraCandidatas(d);
    DeclaraSelecao(d, tabela_);
    declaraAcoes(d, std::move(acoes));
    declaraRelatorio(d);
    declara(std::move(d));
    preparaSelecao(titulo);
}

// The upper grid: the instalments the filters find.
void frmSelecaoParcelas::declaraCandidatas(DefinicaoConsulta& d)
{
    // Normalising comes first so that the declared checks, the range order among them, see the
    // texts as the statement will get them.
    d.validaFiltros = [](FormConsulta& f) {
        Normaliza(f);
        return f.validaDeclarados();
    };
    d.sql = [this](Contexto& c, const ValoresFiltro& v) {
        ultimoFiltro_ = Filtro(v);
        return slp::SqlCandidatas(c, tabela_, ultimoFiltro_);
    };
    // Dates and numbers are ordered by value; as text, 10 would come before 9. The report prints
    // from these same columns, so a change of format here shows on paper too.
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
    // The key the double-clicks need. PARCELA has no column of its own, so it must stay listed
    // here.
    d.campos = {N("PEDIDO"), N("LINHA"), N("PARCELA")};
    d.ordemMantida = true;
    d.imprimeEExporta = false;
    d.semMovimento = false;
    d.dicaGrade = N("Consultando Pedidos de Vendas conforme parâmetros solicitados. Selecione a coluna para ordenação, "
                    "duplo click para selecionar um Pedido. F2-Copia seleção");
    d.colunasFixas = 3;
    d.colunaInicial = 1;
}

void frmSelecaoParcelas::declaraAcoes(DefinicaoConsulta& d, QVector<AcaoConsulta> acoes)
{
    const slp::TabelaSelecao t = tabela_;
    // The derived screen's actions come first, followed by the three common to both screens.
    d.acoes = std::move(acoes);
    d.acoes << AcaoConsulta::relatorio(kImprimeSelecao, N("&Imprime Seleção"), N("Iniciar a impressão"))
                   .habilitada(AcaoConsulta::Quando::SegundaComLinhas)
                   .antesDeConsultar()
            // The candidates of the last load, its filter as it was: one statement.
            << AcaoConsulta::escrita(kSelecionaTodos, N("Seleciona &Todos"), N("Selecionar todos os Pedidos de Vendas"),
                                     [this](Contexto& c, QVector<Registro>&) {
                                         // The records passed in are not used: the stored filter
                                         // tells the statement what to select. The scope over the
                                         // listed rows serves the refusal when the upper grid is
                                         // empty.
                                         slp::SelecionaCandidatas(c, tabela_, ultimoFiltro_);
                                         return QString();
                                     })
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .recusandoSemLinhas(N("Não há Pedidos de Vendas para selecionar."))
                   .recarregaSemChecar()
            << Escrita(kCancelaSelecao, "C&ancela Seleção", "", [t](Contexto& c, const Registro&) { slp::LimpaSelecao(c, t); })
                   .habilitada(AcaoConsulta::Quando::SegundaComLinhas);
}

void frmSelecaoParcelas::declaraRelatorio(DefinicaoConsulta& d)
{
    // The printed selection: the lower grid's rows, two lines each.
    d.relatorio.captionMenu = N("4.2.1-. Atualiza MSV pelos Pedidos de Venda");
    // The virtual texts are asked for through lambdas when the report is made. Called directly
    // here, during the base constructor, they would give this class's versions and not the derived
    // screen's.
    d.relatorio.captionMenuDe = [this](const FormConsulta&) { return captionRelatorio(); };
    d.relatorio.tituloDe = [this](const FormConsulta&) { return tituloRelatorio(); };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) { return filtroRelatorio(); };
    // Two heading lines for the two printed lines of each instalment; their positions must keep in
    // step with LinhasRelatorioParcela.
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
    // linha is a row of the lower grid, as daSegundaGrade is set. A field that has a column is
    // printed as the cell shows it, such as SALDO with its three decimals; one without, such as
    // PARCELA, comes from the row's record.
    d.relatorio.linhas = [this](const FormConsulta&, int linha) {
        const Grade& g = *grdConsultaT();
        return slp::LinhasRelatorioParcela([&](const char* campo) {
            return colunaDe(N(campo)) < 0 ? g.registro(linha).texto(N(campo)) : celulaDe(g, linha, N(campo));
        });
    };
}

void frmSelecaoParcelas::preparaSelecao(const QString& titulo)
{
    Contexto& c = ctx();
    const slp::TabelaSelecao t = tabela_;
    // Caption with the whole company name.
    setWindowTitle(titulo + N(" - ") + c.gMatricula.trimmed() + N(" (") + c.gNomeEmpresa + N(") - ") +
                   DataServidor(c).toString(N("dd/MM/yyyy HH:mm:ss")));
    // The selection lives while the screen is open.
    Esvazia(*this, tabela_);
    // The slot works with copies of the table description and of the context's address, so it
    // reads no member of the form while that is closing. The context itself must outlive the
    // screen.
    Contexto* pc = &c;
    connect(this, &FormBase::fechou, this, [pc, t] {
        try {
            slp::LimpaSelecao(*pc, t);
        } catch (const plat::Erro& e) {
            // Exceptions must not escape from a slot, so errors end here. A locked record is
            // passed over in silence, since the next opening empties the selection again; other
            // errors are shown.
            if (e.numero() != plat::ErroRegistroBloqueado)
                MostraErro(*pc, e);
        }
    });
}

// nome must be a declared column: colunaDe is negative for others, which the report tests before
// calling.
QString frmSelecaoParcelas::celulaDe(const Grade& g, int linha, const QString& nome) const
{
    return g.texto(linha, colunaDe(nome));
}

// The boxes as they stand now, which may differ from ultimoFiltro_, the filter of the last load.
slp::FiltroParcelas frmSelecaoParcelas::filtro() const { return Filtro(valores()); }

QString frmSelecaoParcelas::captionRelatorio() const { return N("4.2.1-. Atualiza MSV pelos Pedidos de Venda"); }

QString frmSelecaoParcelas::tituloRelatorio() const
{
    // Both ticked gives "ABERTA E LIBERADA" and Aberta alone "ABERTA". The last case stands for
    // Liberada alone and leans on the group's rule that at least one box is ticked.
    const bool a = marcado(kAberta), l = marcado(kLiberada);
    return N("ENTREGAS SELECIONADAS EM PEDIDOS DE VENDA PARA GERAR MSV - STATUS DAS ENTREGAS: ") +
           (a && l ? N(" ABERTA E LIBERADA") : a ? N(" ABERTA") : N(" LIBERADA"));
}

QStringList frmSelecaoParcelas::filtroRelatorio() const { return slp::FiltroRelatorioSelecao(filtro()); }

void frmSelecaoParcelas::limpaFiltros()
{
    // The selection goes first; when that write ends the program, the boxes are left untouched.
    if (Esvazia(*this, tabela_))
        FormConsulta::limpaFiltros();
}

} // namespace qor
