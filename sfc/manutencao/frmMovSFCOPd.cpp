/*
 * Builds a consultation window over open production orders, prints it, and opens the forms that
 * change them. Filtro turns the boxes and status ticks into one FiltroLista, used both by the
 * list's query and by the range date change. The "Explode OP" tick stays out of that filter: it
 * adds the generated orders under each listed one, and changes the hint, the sorting and the
 * report's title. The printed lines are laid out at fixed columns, so the report's heading, the
 * row function and the names of the grid's columns have to stay in step.
 */
#include "sfc/manutencao/frmMovSFCOPd.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"

#include <QLineEdit>
#include <QPushButton>
#include "sfc/manutencao/ConsultasOrdens.h"
#include "sfc/manutencao/frmMovSFCAnO.h"
#include "sfc/manutencao/frmMovSFCOPq.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ManutencaoOP;

namespace {

const QString kTipoRec0 = u"chkTipoRec0"_s;
const QString kTipoRec1 = u"chkTipoRec1"_s;
// Each name ties a box declared in the constructor to the value that Filtro and the report read
// back, so the constants keep the accented spelling equal in all these places.
const QString kAplicacaoFinal = u"txtAplicaçãoFinal"_s;
const QString kAplicacaoInicial = u"txtAplicaçãoInicial"_s;
const QString kCodigoItemFinal = u"txtCódigoItemFinal"_s;
const QString kCodigoItemInicial = u"txtCódigoItemInicial"_s;
const QString kEntregaFinal = u"txtEntregaFinal"_s;
const QString kEntregaInicial = u"txtEntregaInicial"_s;
const QString kNecessidadeFinal = u"txtNecessidadeFinal"_s;
const QString kNecessidadeInicial = u"txtNecessidadeInicial"_s;

// Read straight from the form or its values by name, never through Filtro, because it does not
// change which orders the main query selects.
const QString kExplode = u"chkExplode"_s;
const MensagensData kDatas{kMsgDataInvalidaFormato, u"Data final deve ser maior ou igual a data inicial"_s};

// The list is read through the context given when the lambda runs, so nothing is queried while the
// form is being built.
FonteConsulta Aplicacoes()
{
    return Fonte::lista(u"Selecione uma Aplicação"_s, [](Contexto& c) { return SqlAplicacoesComOP(c); });
}

// Items have no SQL list here: the lambda opens the item search itself. The box parameter is left
// unnamed because the lambda does not use it.
FonteConsulta Itens()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit*) {
        f.ctx().gTituloConsulta = u"Selecione um Código de Item"_s;
        AbreBuscaItem(f.ctx(), &f, true, {{ParOP, 0}});
    });
}

// The list's filters (and the range date change's) from the filter values.
FiltroLista Filtro(const ValoresFiltro& v)
{
    FiltroLista f;
    // Codes are padded to their full widths, dates are not: an empty start date has to stay empty,
    // as that is how OrigemAlteracao marks an open end.
    f.aplicacaoIni = Pad(v[kAplicacaoInicial], kLargAplicacao);
    f.aplicacaoFim = Pad(v[kAplicacaoFinal], kLargAplicacao);
    f.itemIni = Pad(v[kCodigoItemInicial], kLargItem);
    f.itemFim = Pad(v[kCodigoItemFinal], kLargItem);
    f.inicioIni = v[kEntregaInicial];
    f.inicioFim = v[kEntregaFinal];
    f.necessidadeIni = v[kNecessidadeInicial];
    f.necessidadeFim = v[kNecessidadeFinal];
    f.abertas = v.marcado(kTipoRec0);
    f.emProcesso = v.marcado(kTipoRec1);
    return f;
}

// Takes a plain literal to keep the sort keys below short; it is decoded as UTF-8, so accented
// field names would work too.
QString Aparado(const LinhaConsulta& l, const char* campo) { return l.texto(QString::fromUtf8(campo)).trimmed(); }

// A date range of the report's header: both ends, one of them, or none.
QString FaixaImpressa(const QString& nome, const QString& ini, const QString& fim)
{
    // The test for both ends has to come first, or the single-end tests below would catch a full
    // range and drop its other end. With ini "20240105" and fim empty, the text is the name, " A
    // PARTIR DE: " and that date.
    if (!ini.isEmpty() && !fim.isEmpty())
        return nome + u" DE: "_s + DataBarras(ini) + u" ATÉ "_s + DataBarras(fim);
    if (!ini.isEmpty())
        return nome + u" A PARTIR DE: "_s + DataBarras(ini);
    if (!fim.isEmpty())
        return nome + u" ATÉ: "_s + DataBarras(fim);
    return nome + u" : TODAS "_s;
}

// The report's title: the mode and the statuses ticked as they stand when it prints.
QString TituloRelatorio(const FormConsulta& f)
{
    const bool abertas = f.marcado(kTipoRec0);
    const bool emProcesso = f.marcado(kTipoRec1);
    QString t = f.marcado(kExplode) ? u"ORDENS DE PRODUÇÃO EXPLODIDAS - "_s : u"ORDENS DE PRODUÇÃO - "_s;
    // With neither status ticked nothing would follow the dash; the status group in the
    // constructor demands at least one.
    if (abertas && emProcesso)
        t += u"STATUS DE OP: ABERTAS E EM PROCESSO"_s;
    else if (abertas)
        t += u"STATUS DE OP: ABERTAS"_s;
    else if (emProcesso)
        t += u"STATUS DE OP: EM PROCESSO"_s;
    // The blanks are part of the title itself and push it towards the middle of the report's 155
    // columns.
    return QString(46, QLatin1Char(' ')) + t;
}

// The filter lines: the code ranges as their boxes stand, then the two date ranges.
QStringList FiltrosRelatorio(const FormConsulta& f)
{
    const ValoresFiltro v = f.valores();
    // The codes are taken from the values and not from Filtro, so they print without its padding.
    QString codigos = u"APLICAÇÃO DE: "_s + v[kAplicacaoInicial] + u" ATÉ "_s + v[kAplicacaoFinal];
    Coloca(codigos, 58, u"CÓDIGO DO ITEM DE: "_s + v[kCodigoItemInicial] + u" ATÉ "_s + v[kCodigoItemFinal]);
    QString datas = FaixaImpressa(u"DATA DE INÍCIO"_s, v[kEntregaInicial],
                                  v[kEntregaFinal]);
    // Both lines start their second range at column 58, so the two stand under each other.
    Coloca(datas, 58, FaixaImpressa(u"DATA DE NECESSIDADE"_s, v[kNecessidadeInicial],
                                    v[kNecessidadeFinal]));
    return {codigos, datas};
}


// The row of an order generated with a listed one ("Explode OP"): the order's columns without
// its application, the quantities with two decimals.
QVector<ColunaConsulta> Geradas(QVector<ColunaConsulta> k)
{
    // Works on its own copy, so the listed orders keep all their columns. It drops the column by
    // position: the application has to stay first in d.colunas, and the list must not be empty.
    k.removeFirst();
    // Set on every column whatever its kind; the listed orders' own quantities keep three
    // decimals.
    for (ColunaConsulta& c : k)
        c.decimais = 2;
    return k;
}

} // namespace

QString LinhaRelatorioOrdemExplodida(const FormConsulta& f, int l)
{
    // Reads the text the grid shows, by column name, so a renamed grid column has to be renamed
    // here as well.
    const auto cel = [&f, l](const char* nome) { return f.celula(l, QString::fromUtf8(nome)); };
    QString linha;
    Coloca(linha, 1, cel("APLICACAO"));
    Coloca(linha, 17, cel("OP"));
    // "ST" is the name given with comNome; the column's own field is Processo.
    Coloca(linha, 28, cel("ST"));
    // The dash is added whether or not there is text around it, which is why a row with both cells
    // empty still prints one.
    const QString produto = SemBrancosFim(cel("COD_ITEM")) + QLatin1Char('-') + SemBrancosFim(cel("DESCITEM"));
    // The last argument makes leftJustified cut as well as pad: a code of 10 and a description of
    // 60 give 71 characters, and the last 8 are lost. The field fills columns 31 to 93, leaving 94
    // blank before the date.
    Coloca(linha, 31, produto.leftJustified(63, QLatin1Char(' '), true));
    Coloca(linha, 95, cel("DataIni"));
    Coloca(linha, 106, cel("HoraIni"));
    Coloca(linha, 112, cel("Necessidade"));
    // Fills columns 123 to 138, and the next quantity 140 to 155, the end of the line.
    // rightJustified only pads, so a text over 16 characters keeps its full length.
    Coloca(linha, 123, cel("PRODUZIR").rightJustified(16));
    Coloca(linha, 140, cel("PRODUZIDA").rightJustified(16));
    return linha;
}

frmMovSFCOPd::frmMovSFCOPd(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovSFCOPd"_s, u"Altera Ordens de Produção"_s, pai)
{
    resize(1000, 640);
    DefinicaoConsulta d;
    d.filtros = FaixaDeCodigos({kAplicacaoInicial, kAplicacaoFinal,
                                u"Aplicação"_s, kLargAplicacao,
                                u"Informe a Aplicação inicial. F2 - Consulta Aplicações."_s,
                                u"Informe a Aplicação final. F2 - Consulta Aplicações."_s,
                                u"O código da Aplicação inicial deverá ser menor ou igual ao final. "
                                               "Verifique e corrija"_s,
                                true, Aplicacoes(), {}});
    d.filtros += FaixaDeCodigos({kCodigoItemInicial, kCodigoItemFinal,
                                 u"Código de Itens"_s, kLargItem,
                                 u"Informe o Código de Item inicial. F2 - Consulta Itens."_s,
                                 u"Informe o Código de Item final. F2 - Consulta Itens."_s,
                                 u"O código do Item inicial deverá ser menor ou igual ao final. "
                                                "Verifique e corrija"_s,
                                 true, Itens(), {}});
    d.filtros += FaixaDeDatas(kEntregaInicial, kEntregaFinal,
                              u"Início da OP"_s,
                              u"Informe a data de início da OP. F2 - Consulta Calendário."_s,
                              u"Informe a data de início da OP. F2 - Consulta Calendário."_s, kDatas);
    d.filtros += FaixaDeDatas(kNecessidadeInicial, kNecessidadeFinal,
                              u"Necessidade da OP"_s,
                              u"Informe a data de necessidade da OP inicial. F2 - Consulta Calendário."_s,
                              u"Informe a data de necessidade da OP final. F2 - Consulta Calendário."_s, kDatas);
    // Both statuses start ticked, so the first query covers both, and aoMenosUma keeps Filtro from
    // producing a filter with neither.
    d.grupos = {GrupoConsulta::marcas(u"fraStatus"_s, u"Status da OP"_s,
                                      {{kTipoRec0, u"Abertas"_s, true},
                                       {kTipoRec1, u"Em Processo"_s, true}},
                                      u"Informe o(s) status da Op a consultar"_s)
                    .aoMenosUma(u"Pelo menos uma opção deverá ser escolhida"_s)
                    .ocupando(3),
                GrupoConsulta::marca(kExplode, u"Explode OP"_s,
                                     u"Selecione para consultar as OPs dependentes"_s)};
    // The Explode tick has no part in this query; the generated orders come from SqlDerivadas
    // through d.subLinhas.
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlListaOrdens(c, Filtro(v)); };
    // The order counts: Geradas removes the first column, and takes its copy when d.subLinhas is
    // set, so later changes to these columns would not reach the generated rows. For a start on
    // "20240115" at "0830" the date column sorts by "202401150830" and the time column by
    // "083020240115"; cutting the time to four characters keeps seconds, if stored, out of the
    // key.
    d.colunas = {
        ColunaConsulta::texto(u"Aplicação"_s, u"APLICACAO"_s).emNegrito(),
        ColunaConsulta::texto(u"OP"_s, u"OP"_s).emNegrito(),
        ColunaConsulta::texto(u"ST"_s, u"Processo"_s, AlinCentro).comNome(u"ST"_s).texto(
            [](const LinhaConsulta& l) { return StatusOP(l.texto(u"Processo"_s), l.texto(u"Encerrada"_s)); }),
        ColunaConsulta::texto(u"Produto"_s, u"COD_ITEM"_s),
        // Start date and time sort together, either first.
        ColunaConsulta::data(u"Data Início"_s, u"DataIni"_s)
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return Aparado(l, "DataIni") + l.texto(u"HoraIni"_s).left(4); }, true),
        ColunaConsulta::texto(u"Hora Início"_s, u"HoraIni"_s, AlinCentro)
            .texto([](const LinhaConsulta& l) { return HoraTela(l.texto(u"HoraIni"_s)); })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return l.texto(u"HoraIni"_s).left(4) + Aparado(l, "DataIni"); }, true),
        ColunaConsulta::data(u"Necessidade"_s, u"Necessidade"_s).ordenadaPeloValor(),
        ColunaConsulta::numero(u"Qtd. Prevista"_s, u"PRODUZIR"_s, 3).ordenadaPeloValor(),
        ColunaConsulta::numero(u"Qtd. Realizada"_s, u"PRODUZIDA"_s, 3).ordenadaPeloValor(),
        ColunaConsulta::texto(u"Descrição"_s, u"DESCITEM"_s),
    };
    d.campos = {u"OP"_s, u"COD_ITEM"_s, u"DESCITEM"_s};
    // "Explode OP": each listed order followed by the orders of its generation run and a blank row.
    d.subLinhas = {[](Contexto& c, const ValoresFiltro&, const QStringList& ops) { return SqlDerivadas(c, ops); },
                   u"OPORIGEM"_s, u"OP"_s, Geradas(d.colunas), [](const FormConsulta& f) { return f.marcado(kExplode); }};
    // Every open order of the plant by default: the first screenful shows while the rest is read.
    d.leituraParcial = true;
    // Header clicks sort only outside the Explode mode, whose grid says so in its hint.
    d.ordenaQuando = [](const FormConsulta& f) { return !f.marcado(kExplode); };
    // Tests the same tick as ordenaQuando; the two have to change together, or the hint would
    // offer a sort that header clicks refuse.
    d.dicaGradeDe = [](const FormConsulta& f) {
        return f.marcado(kExplode) ? u"Consultando conforme parâmetros solicitados. Selecione a OP para "
                                                    "opções de consulta. F2-Copia seleção"_s
                                   : u"Selecione a OP para opções de consulta. Selecione a coluna para "
                                                    "ordenação. F2-Copia seleção"_s;
    };
    d.colunaElastica = u"DESCITEM"_s;
    d.minimoExportacao = 2;
    // The dates first after "&Limpar": the codes keep their full range most of the time.
    d.focoAoLimpar = kEntregaInicial;
    d.relatorio.captionMenu = u"3.2.7-. Altera Ordem de Produção"_s;
    d.relatorio.tituloDe = TituloRelatorio;
    d.relatorio.linhasFiltro = FiltrosRelatorio;
    // Spaced to match LinhaRelatorioOrdemExplodida: OP falls on column 17, ST on 28, PRODUTO/ITEM
    // on 31 and NECESSIDADE on 112, while the two quantity titles end on 138 and 155 like the
    // right-aligned figures under them. Moving a field there means respacing this text.
    d.relatorio.titulos = u"APLICAÇÃO       OP         ST PRODUTO/ITEM"_s + QString(56, QLatin1Char(' ')) +
                          u"INÍCIO       NECESSIDADE QTD. A PRODUZIR   QTD. PRODUZIDA"_s;
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.reserva = 3;
    d.relatorio.linha = LinhaRelatorioOrdemExplodida;
    // An order row opens its pop-up; the list stays as it was when the pop-up closes.
    d.detalhe.abreRegistro = [this](FormConsulta& f, const Registro& r) {
        // The number is trimmed and then padded again, so the pop-up gets it at the full width of
        // an order code. The callback lets the pop-up have its detail window opened by this form.
        return new frmGridSel1(f.ctx(), Pad(r.aparado(u"OP"_s), kLargOP), [this](FormBase* detalhe) {
            // The list waits for the detail window and is not read again.
            detalheOP_ = detalhe;
            // detalheOP_ is set before the window opens, so detalheOP() can already answer by
            // then. Being a QPointer, it turns null by itself when the window is destroyed.
            abreDetalhe(detalhe, false);
        });
    };
    d.detalhe.janelaPropria = true;
    d.detalhe.consultaAoVoltar = false;
    d.acoes = {
        // The order row the grid has current (a generated order or a separator has no record).
        AcaoConsulta::formulario(u"cmdAlteraQtd"_s, u"&Alterar Qtd. da OP"_s,
                                 u"Alterar quantidade da OP destacada no grid."_s,
                                 [](FormConsulta& f, const QVector<Registro>& r) {
                                     // Indexing r[0] relies on recusandoSemLinhas below, which
                                     // turns the click away when no order row is current. The
                                     // quantity goes as a number, not as the grid's formatted
                                     // text.
                                     return new frmMovSFCOPq(f.ctx(), {r[0].texto(u"OP"_s), r[0].texto(u"COD_ITEM"_s),
                                                                       r[0].texto(u"DESCITEM"_s),
                                                                       r[0].numero(u"PRODUZIR"_s)});
                                 })
            .recusandoSemLinhas(u"Selecione uma OP no grid para alteração"_s),
        AcaoConsulta::formulario(u"cmdAntecipa"_s, u"&Alterar Datas por Faixa"_s,
                                 u"Atualizar datas de início da OPs por faixa."_s,
                                 [](FormConsulta& f, const QVector<Registro>&) {
                                     // Takes the filters as they stand at the click, statuses
                                     // included. daListaDeOrdens keeps the whole filter and also
                                     // copies its start dates into the origin's own range.
                                     return new frmMovSFCAnO(f.ctx(), OrigemAlteracao::daListaDeOrdens(Filtro(f.valores())));
                                 }),
    };
    // d is moved from here, so every setting has to be made above this line.
    declara(std::move(d));
}

} // namespace qor
