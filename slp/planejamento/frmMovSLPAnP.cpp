/*
 * Declares the order-planning query screen and turns its boxes into a filter and its results into
 * grid rows. The constructor collects filters, options, columns, the row source and the
 * double-click action in one DefinicaoConsulta and hands it to declara. On a query, Filtro reads
 * the boxes by object name, slp::LeituraPlanejamento reads the instalments and Linha makes a row
 * of each. A row carries display texts and a record of raw values; SelecaoDaLinha reads that
 * record back to build what the pop-up receives. Box names and column names are therefore the
 * links that hold the parts together.
 */
#include "slp/planejamento/frmMovSLPAnP.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"

#include <QColor>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Object names of the filter boxes. The constructor declares the boxes with them and Filtro
// fetches the typed values with them, so both sides must go on using the same constants.
const QString kAplicacaoFinal = u"txtAplicaçãoFinal"_s;
const QString kAplicacaoInicial = u"txtAplicaçãoInicial"_s;
const QString kCaixaEntregaFinal = u"txtEntregaFinal"_s;
const QString kCaixaEntregaInicial = u"txtEntregaInicial"_s;
const QString kCaixaFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kFinal = u"txtFinal"_s;
const QString kInicial = u"txtInicial"_s;
const QString kPrioridadeFinal = u"txtPrioridadeFinal"_s;
const QString kPrioridadeInicial = u"txtPrioridadeInicial"_s;
const QString kProcedenciaFinal = u"txtProcedenciaFinal"_s;
const QString kProcedenciaInicial = u"txtProcedenciaInicial"_s;
const QString kStatusFinal = u"txtStatusFinal"_s;
const QString kStatusInicial = u"txtStatusInicial"_s;

// Decodes the literal as UTF-8, which the accented titles, tips and messages rely on.
QString N(const char* t) { return QString::fromUtf8(t); }

// Object names of the two family options. Only kMateriais is ever tested, so whatever is not
// marked as materials is treated as sales.
const QString kVendas = N("OptTipoFamilia0"), kMateriais = N("OptTipoFamilia1");
const QString kFamiliaInicial = N("txtFamiliaInicial");
const QColor kVermelho(255, 0, 0);
const QString kDataFormato = N("Data inválida, formato incorreto");

// Two date boxes forming one range. The format message is common to both date ranges of the
// screen; the message for a final date before the initial one comes from the caller.
QVector<FiltroConsulta> Datas(const QString& ini, const QString& fim, const char* rotulo, const char* qual, const char* finalMenor)
{
    // Both texts go into one arg call, which fills %1 and %2 in a single pass: "de entrega" and
    // "inicial" give "Informe a data de entrega inicial. F2 - Consulta Calendário."
    auto dica = [qual](const char* ponta) { return N("Informe a data %1 %2. F2 - Consulta Calendário.").arg(N(qual), N(ponta)); };
    return FaixaDeDatas(ini, fim, N(rotulo), dica("inicial"), dica("final"), {kDataFormato, N(finalMenor)});
}

// A range of codes of `largura` with its pick list; the message's focus on the initial box.
QVector<FiltroConsulta> Codigos(const QString& ini, const QString& fim, const char* rotulo, int largura, const char* dicaIni,
                                const char* dicaFim, const char* mensagem, FonteConsulta lista)
{
    // The false is the flag that the family range in the constructor passes as true, which is why
    // that range is built there and not through this helper.
    return FaixaDeCodigos({ini, fim, N(rotulo), largura, N(dicaIni), N(dicaFim), N(mensagem), false, lista, {}});
}

// Keeps the function and not its SQL: the statement is built from the Contexto given at each call,
// so nothing is fixed while the screen is being constructed.
FonteConsulta Lista(const char* titulo, QString (*sql)(const Contexto&))
{
    return Fonte::lista(N(titulo), [sql](Contexto& c) { return sql(c); });
}

// The family pick list follows the option.
FonteConsulta Familias()
{
    // The option is read when the list is opened, not when the screen is declared, so a change
    // between sales and materials needs no new declaration. One flag picks both title and
    // statement, which keeps them from disagreeing.
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        const bool materiais = f.marcado(kMateriais);
        AbreListaSelecao(f.ctx(), e, materiais ? N("Selecione uma Família de Materiais") : N("Selecione uma Família de Vendas"),
                         materiais ? slp::SqlFamiliasMateriaisPV(f.ctx()) : slp::SqlFamiliasVendaPV(f.ctx()));
    });
}

// Turns the box texts into the filter of the reading. Codes are normalised to the widths declared
// for their boxes in the constructor (family 10, application 15, the others 1); a width changed
// there has to change here too. Dates pass on as the boxes hold them.
slp::FiltroPlanejamento Filtro(const ValoresFiltro& v)
{
    auto t = [&v](const QString& n) { return v[n]; };
    slp::FiltroPlanejamento f;
    f.cadastroInicial = t(kInicial);
    f.cadastroFinal = t(kFinal);
    // Tells the reading which kind of family the two bounds below refer to; the bounds themselves
    // are normalised alike for both kinds.
    f.familiaMateriais = v.marcado(kMateriais);
    f.familiaInicial = slp::NormalizaCodigo(t(kFamiliaInicial), 10);
    f.familiaFinal = slp::NormalizaCodigo(t(kCaixaFamiliaFinal), 10);
    f.aplicacaoInicial = slp::NormalizaCodigo(t(kAplicacaoInicial), 15);
    f.aplicacaoFinal = slp::NormalizaCodigo(t(kAplicacaoFinal), 15);
    f.procedenciaInicial = slp::NormalizaCodigo(t(kProcedenciaInicial), 1);
    f.procedenciaFinal = slp::NormalizaCodigo(t(kProcedenciaFinal), 1);
    f.entregaInicial = t(kCaixaEntregaInicial);
    f.entregaFinal = t(kCaixaEntregaFinal);
    f.prioridadeInicial = slp::NormalizaCodigo(t(kPrioridadeInicial), 1);
    f.prioridadeFinal = slp::NormalizaCodigo(t(kPrioridadeFinal), 1);
    f.statusInicial = slp::NormalizaCodigo(t(kStatusInicial), 1);
    f.statusFinal = slp::NormalizaCodigo(t(kStatusFinal), 1);
    return f;
}

// A grid row of an instalment: its texts without trailing blanks, its values in the record
// (dates "YYYYMMDD", numbers as numbers, the item as stored) for the sort and the pop-up.
LinhaCalculada Linha(const slp::ParcelaPlanejada& p)
{
    // Built once and shared by the rows, since this function runs for each instalment. The names
    // must equal the field names in d.colunas, because cells, values and colours are found by
    // them.
    static const QString pedido = N("PEDIDO"), linha = N("LINHA"), contr = N("DATA_CONTR"), prev = N("DATA_PREV"),
                         multa = N("MULTA"), prior = N("PRIORIDADE"), item = N("COD_ITEM"), descr = N("DESCRICAO"),
                         saldo = N("SALDO"), disp = N("DISPONIVEL"), virt = N("VIRTUAL"), proc = N("PROCEDENCIA"),
                         ciclo = N("CICLO_FAB"), aplic = N("APLICACAO"), status = N("STATUS"), cliente = N("CLIENTE"),
                         nome = N("NOMECLIENTE");
    LinhaCalculada r;
    // A reference into the row being built, so what is defined through it is returned with r.
    Registro& g = r.registro;
    g.define(pedido, p.pedido);
    g.define(linha, p.linha);
    // A date made only of blanks becomes empty here, and SelecaoDaLinha then takes it as no date
    // because it does not have eight characters.
    g.define(contr, p.dataContratual.trimmed());
    g.define(prev, p.dataPrevista.trimmed());
    // Kept with its blanks, unlike the cell of the same column, since the pop-up gets its item
    // from the record.
    g.define(item, p.item);
    g.define(descr, SemBrancosFim(p.descricao));
    g.define(saldo, p.saldo);
    g.define(disp, p.estoque.disponivel);
    g.define(virt, p.estoque.virtual_);
    g.define(ciclo, double(p.cicloFab));
    // Writes the display text of a column. The two dates, the balance, both stocks and the lead
    // time get no text here: they exist only as values in the record, and their columns are
    // declared as dates or numbers.
    auto cel = [&r](const QString& coluna, const QString& texto) { r.celulas.insert(coluna, SemBrancosFim(texto)); };
    cel(pedido, p.pedido);
    cel(linha, p.linha);
    // The fine exists only as this text with two decimals; the record holds no number for it.
    cel(multa, NumeroTela(p.multa, 2));
    cel(prior, p.prioridade);
    cel(item, p.item);
    cel(descr, p.descricao);
    cel(proc, p.procedencia);
    cel(aplic, p.aplicacao);
    cel(status, p.status);
    // A type "1" with code "123" shows as "1-123". Blanks are cut only from the end of the joined
    // text, so those inside the type would stay before the hyphen.
    cel(cliente, p.tipoCliente + QLatin1Char('-') + p.cliente);
    cel(nome, p.nomeCliente);
    // The colour is entered under the virtual stock's column alone, so the rest of the row keeps
    // its normal colour.
    if (p.estoque.virtualEmVermelho())
        r.coresTexto.insert(virt, kVermelho);
    return r;
}

ColunaConsulta Texto(const char* titulo, const char* campo, int alinhamento = AlinEsquerda)
{
    return ColunaConsulta::texto(N(titulo), N(campo), alinhamento);
}

} // namespace

// Builds the pop-up's item from the record that Linha filled, not from the displayed cells, so the
// code comes as stored and the date in its unformatted form.
std::optional<ItemSelecao> frmMovSLPAnP::SelecaoDaLinha(const Registro& r)
{
    // A row without an order number, such as the blank line of an empty result, yields no
    // selection, and the double-click then opens nothing.
    if (r.vazio() || r.aparado(N("PEDIDO")).isEmpty())
        return std::nullopt;
    ItemSelecao s;
    // The pop-up works with the item at its fixed width of 16, so a shorter code is filled up with
    // blanks.
    s.item = Pad(r.texto(N("COD_ITEM")), 16);
    s.descricao = r.texto(N("DESCRICAO"));
    const QString d = r.texto(N("DATA_CONTR"));
    // Reorders YYYYMMDD into DDMMYYYY: the two characters from position 6 are the day, the two
    // from position 4 the month and the first four the year. Any other length gives an empty date.
    s.data = d.size() == 8 ? d.mid(6, 2) + d.mid(4, 2) + d.left(4) : QString();
    return s;
}

frmMovSLPAnP::frmMovSLPAnP(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovSLPAnP"_s, N("Planejamento de Pedido"), pai)
{
    resize(1000, 720);
    DefinicaoConsulta d;
    // The filters are appended in the order written here, starting with the registration dates,
    // and the step after the last append depends on that order.
    d.filtros = Datas(kInicial, kFinal, "Cadastro", "de cadastro do pedido de vendas",
                      "Data Final deve ser maior ou igual a data inicial");
    // Built directly because it differs from the other code ranges in its flag and in a pick list
    // that follows the option. Its starting label says sales, in line with the option marked at
    // the start.
    auto familias = FaixaDeCodigos({kFamiliaInicial, kCaixaFamiliaFinal, N("Família de Vendas"), 10,
                                    N("Informe o Código da Família de Materiais inicial. F2 - Consulta Famílias de Materiais."),
                                    N("Informe o Código da Família de Materiais final. F2 - Consulta Famílias de Materiais."),
                                    N("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"),
                                    true, Familias(), {}});
    // The label names the kind of family; the codes typed stay when it changes.
    familias[0].objetoRotulo(N("lblFamilia"))
        .segueOpcoes({{kVendas, N("Família de Vendas"), 0, {}}, {kMateriais, N("Família de Materiais"), 0, {}}}, true);
    d.filtros += familias;
    const FonteConsulta aplicacoes = Lista("Selecione uma Aplicação em Pedidos de Venda", &slp::SqlAplicacoesPV);
    d.filtros += Codigos(kAplicacaoInicial, kAplicacaoFinal, "Aplicação", 15,
                         "Código da Aplicação inicial. F2 - Consulta Aplicações em PV.",
                         "Código da Aplicação final. F2 - Consulta Aplicações em PV.",
                         "Aplicação final deve ser maior ou igual ao inicial", aplicacoes);
    d.filtros += Codigos(kProcedenciaInicial, kProcedenciaFinal, "Procedência", 1,
                         "Informe o código de Procedência dos Itens Inicial, F2- Consulta códigos de Procedência.",
                         "Informe o código de Procedência do Itens Final, F2- Consulta códigos de Procedência.",
                         "O Código da Procedência do Item inicial deverá ser menor que a final. Verifique e corrija",
                         Lista("Selecione uma Procedência", &slp::SqlProcedencias));
    d.filtros += Datas(kCaixaEntregaInicial, kCaixaEntregaFinal, "Entrega", "de entrega",
                       "Data de entrega Final deve ser maior ou igual a data de entrega inicial");
    d.filtros += Codigos(kPrioridadeInicial, kPrioridadeFinal, "Prioridade", 1,
                         "Informe o código de Prioridade da Entrega Inicial, F2- Consulta códigos de Prioridades em PV.",
                         "Informe o código de Prioridade da Entrega Final, F2- Consulta códigos de Prioridades em PV.",
                         "O Código de Prioridade da Entrega inicial deverá ser menor que a final. Verifique e corrija",
                         Lista("Selecione um Prioridade", &slp::SqlPrioridadesPV));
    d.filtros += Codigos(kStatusInicial, kStatusFinal, "Status", 1,
                         "Informe o código do Status da Entrega Inicial, F2- Consulta códigos de status em PV.",
                         "Informe o código do Status da Entrega Final, F2- Consulta códigos de status em PV.",
                         "O Código de Status da Entrega inicial deverá ser menor que a final. Verifique e corrija",
                         Lista("Selecione um Status de Entrega em PV", &slp::SqlStatusPV));
    // Applies to whichever filter was appended last, now the final status box: Enter there moves
    // on to the query button. A filter added after this statement would leave the jump in the
    // middle of the sequence.
    d.filtros.last().focoAposEnter(N("cmdConsultar"));
    // Sales starts marked, matching the label declared for the family range. Clicking an option
    // puts the focus on the initial family box, whose codes may need retyping for the other kind.
    d.grupos = {GrupoConsulta::opcoesDe(N("fraFamilia"), N("Família"),
                                        {{kVendas, N("de Vendas"), true}, {kMateriais, N("de Materiais"), false}},
                                        N("Selecione uma opção para consulta."))
                    .ocupando(2)
                    .focoAposClique(kFamiliaInicial)};
    // The first screenful shows while the rest is read (the figures of each batch's new items).
    d.linhasEmPassos = [](FormConsulta& f) {
        // A new reader is made for each query from the values the boxes hold at that moment, with
        // the grid's row limit. The shared pointer keeps it alive while the batches are still
        // being read, after this lambda has returned.
        return PartesDoLeitor(
            std::make_shared<slp::LeituraPlanejamento>(f.ctx(), Filtro(f.valores()), f.grdconsulta()->limiteLinhas()), Linha);
    };
    // Each field name must be one that Linha writes. Dates and numbers are sorted by the record's
    // value: as text 100,000 would come before 20,000, while as numbers 20 comes first.
    d.colunas = {
        Texto("Pedido", "PEDIDO"),
        Texto("Ln", "LINHA"),
        ColunaConsulta::data(N("Data Entrega"), N("DATA_CONTR")).ordenadaPeloValor(),
        ColunaConsulta::data(N("Data Prevista"), N("DATA_PREV")).ordenadaPeloValor(),
        Texto("Multa", "MULTA", AlinCentro),
        Texto("Prior.", "PRIORIDADE", AlinCentro),
        Texto("Produto", "COD_ITEM"),
        Texto("Descrição", "DESCRICAO"),
        ColunaConsulta::numero(N("Saldo"), N("SALDO"), 3).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Disponível"), N("DISPONIVEL"), 3).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Estq. Virtual"), N("VIRTUAL"), 3).ordenadaPeloValor(),
        Texto("Proc.", "PROCEDENCIA"),
        ColunaConsulta::numero(N("Lead Time"), N("CICLO_FAB"), 0).ordenadaPeloValor(),
        Texto("Aplicação", "APLICACAO").tituloAlinhado(AlinDireita),
        Texto("Status", "STATUS", AlinCentro),
        Texto("Tipo-Código", "CLIENTE"),
        Texto("Cliente", "NOMECLIENTE"),
    };
    d.colunasFixas = 3;
    d.colunaInicial = 1;
    d.colunaElastica = N("NOMECLIENTE");
    d.minimoExportacao = 3;
    d.dicaGrade = N("Consultando conforme parâmetros solicitados. Selecione o item para opções de consulta/atualização. "
                    "F2-Copia seleção");
    // Runs for the chosen row and opens the pop-up only when the row yields a selection. An empty
    // Conferencia goes back in both cases.
    d.detalhe.executa = [this](FormConsulta&, const Registro& r, const QString&) -> Conferencia {
        if (const std::optional<ItemSelecao> s = SelecaoDaLinha(r))
            abreSelecao(*this, N("frmGridSel1"), *s);
        return {};
    };
    // The definition is moved away here, so anything added to d has to be set above this line.
    declara(std::move(d));
    // The grid goes to the export; nothing prints.
    cmdImprimir()->hide();
}

// Goes through the same conversion as the query, so a caller gets the bounds the reading would
// use, normalised alike.
slp::FiltroPlanejamento frmMovSLPAnP::filtro() const { return Filtro(valores()); }

} // namespace qor
