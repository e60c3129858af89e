/*
 * Shows, for one week, what each subcentre was to produce and did produce per day, as three rows
 * and a blank one per subcentre. The check of the week field loads dias_, and the subcentre list,
 * the date headings and filtro() all rest on it, so the week has to be checked before a query
 * runs. linhas() keeps the week and range it used for the report's filter line. imprime() reads
 * the grids back instead of the result, finding its way by the row labels and the blank rows, so
 * the row layout is a contract between the two.
 */
#include "sfc/acompanhamento/frmMovSFCRps.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Impressora.h"
#include "sfc/acompanhamento/TextosRelatorio.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kSemana = u"txtPeriodoIni"_s;
const QString kSubIni = u"txtSubCentroIni"_s, kSubFim = u"txtSubCentroFin"_s;
const QString kRotulo = u"Rotulo"_s, kSubcentro = u"Subcentro"_s, kTotal = u"Total"_s;
// These labels are more than screen text: imprime() uses them as keys for the week's figures and
// to recognise the first row of the totals. kTotal likewise serves as column name, heading and
// printed word.
const QString kProduzir = u"A Produzir"_s, kProduzida = u"Produzida"_s,
              kEfetuado = u"% Efetuado"_s;

// From a day's index, 0 to 6, to its field name, "D1" to "D7"; records, columns and report all go
// through it.
QString Dia(int d) { return u"D%1"_s.arg(d + 1); }

// The three rows of a subcentre (or of the grand total, without a subcentre).
QVector<LinhaCalculada> LinhasDias(const QString& subcentro, const ResumoDias& r)
{
    // Quantities are stored as numbers in the record and left to the columns to format.
    const auto valores = [](const QString& rotulo, const QString& sub, const DiasValor& v, double total) {
        LinhaCalculada l;
        l.registro.define(kRotulo, rotulo);
        l.registro.define(kSubcentro, sub);
        for (int d = 0; d < 7; ++d)
            l.registro.define(Dia(d), v[size_t(d)]);
        l.registro.define(kTotal, total);
        return l;
    };
    LinhaCalculada efetuado;
    // The percentage row carries ready texts as cells instead, since PercentualEfetuado returns
    // what is to be shown. Its record still needs the label, which imprime() looks up.
    efetuado.registro.define(kRotulo, kEfetuado);
    efetuado.registro.define(kSubcentro, QString());
    for (int d = 0; d < 7; ++d)
        efetuado.celulas.insert(Dia(d), PercentualEfetuado(r.produzir[size_t(d)], r.produzida[size_t(d)]));
    // Taken from the week's two totals, not as a mean of the daily percentages.
    efetuado.celulas.insert(kTotal, PercentualEfetuado(r.totalProduzir(), r.totalProduzida()));
    // The subcentre stands on the first row only; the two below leave it empty.
    return {valores(kProduzir, subcentro, r.produzir, r.totalProduzir()), valores(kProduzida, QString(), r.produzida, r.totalProduzida()),
            efetuado};
}

// A row of the report: its label at 1, the subcentre (or "Total Geral") at 12, the seven days
// right-aligned in 14 characters from 31 on, every 15 columns; a wider number is never cut.
QString LinhaDias(const QString& rotulo, const QString& subcentro, const QStringList& dias)
{
    QString l = LinhaEm({{1, rotulo}, {12, subcentro}});
    // Day 0 takes columns 31-44, day 1 46-59 and day 6 121-134.
    for (int d = 0; d < dias.size(); ++d)
        ColocaNumero(l, 31 + 15 * d, 14, dias[d]);
    return l;
}

// The closing lines of a subcentre or of the grand total: "Total" and the week's three figures.
QStringList LinhasFecho(const QString& produzir, const QString& produzida, const QString& efetuado)
{
    const auto linha = [](const QString& total, const QString& rotulo, const QString& valor) {
        QString l = LinhaEm({{91, total}, {106, rotulo}});
        // The same place as the seventh day in LinhaDias (31 + 15 * 6 = 121), so the closing
        // figures line up under the last day.
        ColocaNumero(l, 121, 14, valor);
        return l;
    };
    return {linha(kTotal, kProduzir, produzir), linha(QString(), kProduzida, produzida), linha(QString(), kEfetuado, efetuado)};
}

} // namespace

frmMovSFCRps::frmMovSFCRps(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCRps"_s, u"Resumo por Período e Subcentro"_s, pai)
{
    DefinicaoConsulta d;
    // The week's check loads its days; the subcentres' list offers those of the last week loaded.
    d.filtros = {semana(kSemana, u"Semana"_s, u"Informe o número da semana e o ano. F2 - Consulta Semanas."_s,
                        [this](FormAcompanhamento& f, const QString& s) {
                            // Replaced even when the check fails: a week that isn't found leaves
                            // the list empty and is refused, so the days of an earlier week never
                            // stay behind a rejected entry.
                            dias_ = DiasDaSemana(f.ctx(), s);
                            return !dias_.isEmpty();
                        })
                     .f2(Fonte::lista(u"Selecione uma semana"_s, [](Contexto& x) { return SqlSemanasComOrdens(x); }))};
    const FonteConsulta subcentros = Fonte::lista(u"Selecione um Subcentro"_s, [this](Contexto& x) {
        // Runs when the list is opened, with the days loaded by then. The emptiness tests are
        // needed because first() and last() may not be called on an empty list.
        return SqlSubcentrosDaSemana(x, dias_.isEmpty() ? QString() : dias_.first(), dias_.isEmpty() ? QString() : dias_.last());
    });
    d.filtros += FaixaDeCodigos(
        {kSubIni, kSubFim, u"Subcentro"_s, kLargSubcentro,
         u"Informe o código do Subcentro inicial, F2 - Consulte Subcentros com OPs programadas para o período informado"_s,
         u"Informe o código do Subcentro final, F2 - Consulte Subcentros com OPs programadas para o período informado"_s,
         kMsgSubcentroFaixa, false, subcentros, {}});
    d.linhas = [this](FormConsulta&) { return linhas(); };
    using K = ColunaConsulta;
    // The rows' labels under "Qtd." (the totals grid's under a blank heading).
    const auto titulosDias = [this](QVector<K>& colunas, const QString& rotulo, const QString& primeiro) {
        // Builds the columns of both grids in one order. imprime() relies on this when it uses the
        // main grid's column numbers to read the totals grid.
        colunas << K::texto(rotulo, kRotulo) << K::texto(primeiro, kSubcentro);
        for (int i = 0; i < 7; ++i)
            colunas << K::numero(u"Dia %1"_s.arg(i + 1), Dia(i)).tituloPelosFiltros([this, i](const ValoresFiltro&) {
                // The date replaces "Dia n" once a week is loaded; the size test covers the time
                // before that. The lambda holds i by value because it outlives the loop.
                return i < dias_.size() ? DataBarras(dias_[i]) : QString();
            });
        colunas << K::numero(kTotal, kTotal);
    };
    titulosDias(d.colunas, u"Qtd."_s, kSubcentro);
    titulosDias(d.totais.colunas, QString(), u"Total Geral"_s);
    d.totais.linhas = [this](FormConsulta&) { return LinhasDias(QString(), resultado_.total); };
    d.totais.dica = u"F2-Copia seleção"_s;
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 2;
    d.colunaElastica = kSubcentro;
    d.dicaGrade = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.minimoExportacao = 2;
    d.relatorio.captionMenu = u"3.3.4.1-. Resumo por Período e Subcentro"_s;
    d.relatorio.titulo = u"RESUMO DA PRODUÇÃO POR PERÍODO E SUBCENTRO"_s;
    // The week as a number "##/####" (week 5 prints "5/2026"), the subcentres as typed, padded.
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        // The conversion to a number drops the leading zero of the week.
        const QString semana = QString::number(semanaConsultada_.left(2).toInt()) + QLatin1Char('/') + semanaConsultada_.mid(2);
        return LinhaEm({{1, u"SEMANA   : "_s + semana},
                        {34, u"SUBCENTRO DE: "_s + subcentroInicial_ + u" ATÉ "_s + subcentroFinal_}});
    };
    d.relatorio.titulosDe = [](const FormConsulta& f) {
        QString t = LinhaEm({{12, u"SUBCENTRO"_s}});
        // Row 0 of the grid is its heading row, so the report prints the dates shown there. A
        // heading of ten characters from column 35 ends at 44, exactly where the first day's
        // figure ends.
        for (int i = 0; i < 7; ++i)
            Coloca(t, 35 + 15 * i, f.grdconsulta()->texto(0, f.colunaDe(Dia(i))));
        return QStringList{t};
    };
    d.relatorio.contadorCabecalho = 9;
    declaraAcompanhamento(std::move(d));
    grdConsultaT()->setObjectName(u"grdconsultaT"_s);
}

FiltroResumoSemana frmMovSFCRps::filtro() const
{
    // Passes the days loaded by the week's check, not the text typed, so it is right only after
    // that check has run.
    return {dias_, Pad(caixa(kSubIni)->text(), kLargSubcentro), Pad(caixa(kSubFim)->text(), kLargSubcentro)};
}

QVector<LinhaCalculada> frmMovSFCRps::linhas()
{
    // The filters passed their checks: the week's days are those of the week typed.
    const FiltroResumoSemana f = filtro();
    // Kept without the slash, so that the first two characters are the week and the rest the year:
    // "05/2026" becomes "052026", which the report's filter line splits into 5 and "2026".
    semanaConsultada_ = QString(caixa(kSemana)->text()).remove(QLatin1Char('/')).trimmed();
    subcentroInicial_ = f.subcentroInicial;
    subcentroFinal_ = f.subcentroFinal;
    // Emptied before the query, so that if ResumoSemana throws, no totals of an earlier week
    // remain.
    resultado_ = ResultadoResumoSemana();
    resultado_ = ResumoSemana(ctx(), f);
    QVector<LinhaCalculada> r;
    // The blank row closes each subcentre, the last one too; imprime() prints the closing lines
    // when it meets it.
    for (const SubcentroResumo& s : resultado_.subcentros)
        r << LinhasDias(s.subcentro, s.dias) << LinhaCalculada();
    return r;
}

// Prints from the two grids in their row order, remembering the "Total" cell of each row by its
// label until the closing lines need it.
void frmMovSFCRps::imprime()
{
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& r) { imprimeCabecalho(r); }, [this](Relatorio& r) {
        // A row keeps two lines free under it; a block of closing lines, five.
        const auto escreve = [&r](const QStringList& linhas, int reserva) {
            // Room is asked for once, before the whole block, not line by line.
            r.iniciaLinha(reserva);
            for (const QString& l : linhas) {
                r.escreve(1, l);
                r.proximaLinha();
            }
        };
        const auto dias = [this](const Grade& g, int linha) {
            QStringList t;
            // Column numbers come from the form's main columns and hold for either grid passed in.
            for (int i = 0; i < 7; ++i)
                t << g.texto(linha, colunaDe(Dia(i)));
            return t;
        };
        // Each subcentre's rows, then after its empty row the week's figures it remembered.
        QHash<QString, QString> semana;
        const Grade& g = *grdconsulta();
        for (int linha = 1; linha < g.linhas(); ++linha) {
            const Registro reg = registro(linha);
            const QString rotulo = reg.texto(kRotulo);
            // No label means the blank row after a subcentre: its three rows have been read, so
            // their weekly figures are at hand.
            if (rotulo.isEmpty()) {
                escreve(LinhasFecho(semana.value(kProduzir), semana.value(kProduzida), semana.value(kEfetuado)) << QString(), 6);
                continue;
            }
            // Each subcentre brings the same three labels, so insert() overwrites the previous
            // one's figures and the table needs no clearing.
            semana.insert(rotulo, celula(linha, kTotal));
            escreve({LinhaDias(rotulo, reg.texto(kSubcentro), dias(g, linha))}, 3);
        }
        const Grade& t = *grdConsultaT();
        for (int linha = 1; linha < t.linhas(); ++linha) {
            const QString rotulo = t.registro(linha).texto(kRotulo);
            if (rotulo.isEmpty())
                continue;
            semana.insert(rotulo, t.texto(linha, colunaDe(kTotal)));
            // The totals' records have no subcentre, so the caption is supplied here, on the first
            // of the three rows.
            escreve({LinhaDias(rotulo, rotulo == kProduzir ? u"Total Geral"_s : QString(), dias(t, linha))}, 3);
        }
        // By now the table holds the grand total's figures, put there by the loop above.
        escreve(LinhasFecho(semana.value(kProduzir), semana.value(kProduzida), semana.value(kEfetuado)), 6);
    });
}

} // namespace qor::sfc
