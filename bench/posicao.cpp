// Benchmark of the stock and follow-up queries (menus 1.5.4.1, 1.5.4.2 and 1.5.5.2) on a large
// plant: the critical stock without bounds, the item position over every family and company
// with and without "Saldo Critico", and the fulfilment of the month with deliveries that shipped
// the most, each as the screen reads it against the same work as plain set-based SQL. A plant
// of an older schema gets the two views of the stock position for the run only (temporary
// views), so the shared plant is not changed.
//   bench_posicao BANCO.db | --postgresql "DSN=..."

#include "Medida.h"

#include "mps/posicao/ConsultasPosicao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;

namespace {

// Decodes the literal as UTF-8, which the accented titles and labels need.
QString L(const char* s) { return QString::fromUtf8(s); }

// The views of the stock position as temporary views of this connection, when the plant's
// schema predates them.
void VisoesTemporarias(Contexto& c)
{
    // From schema version 11 on the plant's own views are used and nothing is created.
    if (esquema::versaoBanco(c.bd()) >= 11)
        return;
    const esquema::Motor motor = esquema::motorDaConexao(c.gStringConexao);
    // Anchored at the start of the command and closed by " AS", so it picks the CREATE VIEW
    // commands of exactly these two names and not a command that merely mentions them.
    static const QRegularExpression visao(u"^\\s*CREATE VIEW (VIEWMPSESTOQUE|VIEWMPSEXPDREAL) AS"_s);
    // The definitions come from the schema's own DDL for the engine in use, so they needn't be
    // kept in step by hand here. Each command is copied because replace changes it in place. A
    // temporary view is visible only to the connection that created it, so the measured queries
    // must run through the same Contexto.
    for (QString sql : esquema::comandosDdl(motor))
        if (visao.match(sql).hasMatch())
            c.bd().executa(sql.replace(u"CREATE VIEW"_s, u"CREATE TEMP VIEW"_s));
}

// The item position as one grouped statement per item and company.
QString ReferenciaPosicao(const posicao::FiltroPosicao& f)
{
    // Builds a sum over the chosen document types, with other rows adding 0. The argument goes
    // into the IN list as it is, so it must carry its own quotes and commas.
    const auto soma = [](const char* docs) -> QString {
        return L("SUM(CASE WHEN V.DOCUMENTO IN (") + L(docs) + L(") THEN V.QUANTIDADE ELSE 0 END)");
    };
    // Stock plus NRM, less PED and 'OE ', less NFR and NFL: 100 + 20 - 90 - 40 gives -10, which
    // the critical filter keeps. The blank in 'OE ' is part of the compared text and must stay.
    const QString saldo = soma("'EST'") + L(" + ") + soma("'NRM'") + L(" - ") + soma("'PED', 'OE '") + L(" - ") +
                          soma("'NFR', 'NFL'");
    // Only the company range and saldoCritico are taken from the filter; the family and item
    // bounds aren't applied, so this matches the screen's work just when those are wide open, as
    // main sets them. HAVING repeats the whole balance expression because PostgreSQL accepts no
    // column alias there.
    return L("SELECT V.COD_ITEM, V.EMPRESA, MAX(ENGAITCD.AITCD_DESCRICAO), ") + saldo + L(", ") + soma("'ESM'") +
           L(", SUM(CASE WHEN V.DOCUMENTO = 'CON' THEN ABS(V.QUANTIDADE) ELSE 0 END)"
             " FROM VIEWMPSESTOQUE V, ENGAITCD, VNDADFIT WHERE ENGAITCD.AITCD_COD_ITEM = V.COD_ITEM"
             " AND VNDADFIT.ADFIT_COD_ITEM = V.COD_ITEM AND V.EMPRESA >= ") +
           SqlTexto(f.empresaInicial) + L(" AND V.EMPRESA <= ") + SqlTexto(f.empresaFinal) +
           L(" GROUP BY V.COD_ITEM, V.EMPRESA") + (f.saldoCritico ? L(" HAVING ") + saldo + L(" < 0") : QString()) +
           L(" ORDER BY 1, 2");
}

// The critical stock as plain grouped statements, one per source, not joined: the deliveries
// with routing demand per product, the stock per item, the entries of the orders of first
// events per item, the reorder points and descriptions, the open orders per item.
QStringList ReferenciaCritico(const Contexto& c)
{
    const QString eu = L("'") + c.gEmpresa + L("'"), un = SqlTexto(c.gUnidade);
    // Refers to the alias M, so a statement that appends it must name VNDAMSET that way. EXISTS
    // rather than a join keeps a delivery from counting once per demand row: 50 pieces with three
    // demand rows add 50, not 150.
    const QString demanda = L(" AND EXISTS (SELECT 1 FROM DEMANDAMSV D WHERE D.CODIGOEMP = M.AMSET_EMPRESA"
                              " AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO"
                              " AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT)");
    // Each statement is complete in itself and is run separately by main, which adds up the rows
    // read. The last one sums what is left to make on orders with both dates at '00000000': 100 to
    // make and 30 made add 70.
    return {L("SELECT M.AMSET_PRODUTO, SUM(M.AMSET_QTD_ENC), SUM(M.AMSET_QTD_ENTREGUE) FROM VNDAMSET M WHERE M.AMSET_EMPRESA = ") +
                eu + L(" AND M.AMSET_UNIDADE = ") + un + demanda + L(" GROUP BY M.AMSET_PRODUTO"),
            L("SELECT AESTQ_COD_ITEM, SUM(AESTQ_QTD_ESTOQUE) FROM ADMAESTQ WHERE AESTQ_EMPRESA = ") + eu +
                L(" AND AESTQ_UNIDADE = ") + un + L(" GROUP BY AESTQ_COD_ITEM"),
            L("SELECT R.AOPTR_COD_ITEM, SUM(R.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR R, PLNAEVOR V, VNDAMSET M"
              " WHERE R.AOPTR_EMPRESA = ") + eu + L(" AND R.AOPTR_UNIDADE = ") + un +
                L(" AND R.AOPTR_QTD_ESTOQUE <> 0 AND V.AEVOR_EMPRESA = R.AOPTR_EMPRESA AND V.AEVOR_UNIDADE = R.AOPTR_UNIDADE"
                  " AND V.AEVOR_TIPO_ORDEM = 'OP' AND V.AEVOR_ORDEM_N = R.AOPTR_NUM_OP AND M.AMSET_EMPRESA = R.AOPTR_EMPRESA"
                  " AND M.AMSET_UNIDADE = R.AOPTR_UNIDADE AND M.AMSET_PRODUTO = R.AOPTR_COD_ITEM"
                  " AND M.AMSET_PRIM_EVENTO = V.AEVOR_NUM_EVENTO") + demanda + L(" GROUP BY R.AOPTR_COD_ITEM"),
            L("SELECT APEST_COD_ITEM, APEST_PONTO_RESSUP, AITCD_DESCRICAO FROM ADMAPEST, ENGAITCD WHERE APEST_EMPRESA = ") + eu +
                L(" AND APEST_UNIDADE = ") + un + L(" AND AITCD_COD_ITEM = APEST_COD_ITEM"),
            L("SELECT AOPSF_COD_ITEM, SUM(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") + eu +
                L(" AND AOPSF_UNIDADE = ") + un +
                L(" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_QTD_FABRICAR > AOPSF_QTD_FABRICAD"
                  " GROUP BY AOPSF_COD_ITEM")};
}

// The fulfilment as plain joins: the month's deliveries, invoice lines and forecast grouped per
// product.
QString ReferenciaAtendimento(const Contexto& c, const QString& mes)
{
    const QString eu = L("'") + c.gEmpresa + L("'"), un = SqlTexto(c.gUnidade);
    // Invoice lines and forecast are grouped per product before the join, so each delivery meets
    // at most one row of each. MAX then only carries that value through the outer grouping; SUM
    // would repeat it per delivery, turning 120 shipped over three deliveries into 360. The left
    // joins keep products without shipment or forecast, with null there. Month bounds are text, so
    // '20250201' to '20250231' covers February without knowing its last day.
    return L("SELECT F.ADFIT_FAM_VENDA, M.AMSET_PRODUTO, MAX(I.AITCD_DESCRICAO), SUM(M.AMSET_QTD_ENC), MAX(X.Q), MAX(V.Q)"
             " FROM VNDAMSET M JOIN ENGAITCD I ON I.AITCD_COD_ITEM = M.AMSET_PRODUTO"
             " JOIN VNDADFIT F ON F.ADFIT_COD_ITEM = M.AMSET_PRODUTO"
             " LEFT JOIN (SELECT ANFLN_PRODUTO AS P, SUM(0 - ANFLN_QTD_ENTR) AS Q FROM VNDANFLN, VNDANFCD"
             " WHERE ANFLN_EMPRESA = ") + eu + L(" AND ANFLN_UNIDADE = ") + un +
           L(" AND ANFCD_EMPRESA = ANFLN_EMPRESA AND ANFCD_UNIDADE = ANFLN_UNIDADE AND ANFCD_TIPO_NOTA = ANFLN_TIPO_NOTA"
             " AND ANFCD_NUM_NOTA = ANFLN_NUM_NOTA AND ANFLN_TIPO_NOTA = 'S' AND ANFLN_TIPO_LINHA = 'P'"
             " AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I') AND ANFCD_DATA_EMISSAO >= '") + mes +
           L("01' AND ANFCD_DATA_EMISSAO <= '") + mes + L("31' GROUP BY ANFLN_PRODUTO) X ON X.P = M.AMSET_PRODUTO"
             " LEFT JOIN (SELECT COD_ITEM AS P, MIN(VEND_PREV) AS Q FROM VIEWMPSVENDPREV WHERE EMPRESA = ") + eu +
           L(" AND UNIDADE = ") + un + L(" AND ANOMES = '") + mes + L("' GROUP BY COD_ITEM) V ON V.P = M.AMSET_PRODUTO"
             " WHERE M.AMSET_EMPRESA = ") + eu + L(" AND M.AMSET_UNIDADE = ") + un + L(" AND M.AMSET_ENTRE_CONT >= '") + mes +
           L("01' AND M.AMSET_ENTRE_CONT <= '") + mes + L("31' GROUP BY F.ADFIT_FAM_VENDA, M.AMSET_PRODUTO ORDER BY 1, 2");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(L("Mede os produtos com estoque crítico, a posição de itens por família e o atendimento "
                                  "sobre vendas previstas."));
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.addOption({u"sql"_s, u"Mostra os comandos medidos em vez de medi-los."_s});
    p.process(app);
    return RodaNaCopia(p, u"posicao.db"_s, {}, [&](Contexto& c, QTextStream& out, QTextStream&) {
        // Must come first: the position statements read VIEWMPSESTOQUE, which an older plant may
        // lack.
        VisoesTemporarias(c);
        // Shared by the measured lambdas below. Each run overwrites them, so every report line
        // must be printed before the next measurement starts.
        long long linhas = 0, ref = 0;

        // With --sql the statements are printed instead of timed, but the database is still opened
        // and the query that picks the month still runs, since its result is part of the last two
        // statements.
        const bool mostra = p.isSet(u"sql"_s);
        // Sixteen blanks to sixteen Z as item bounds leave the range open for codes made of
        // blanks, digits and capital letters.
        posicao::FiltroCritico critico{{}, QString(16, QLatin1Char(' ')), QString(16, QLatin1Char('Z')), {}};
        if (mostra) {
            out << posicao::SqlEstoqueCritico(c, critico) << ";\n\n" << ReferenciaCritico(c).join(L(";\n")) << ";\n\n";
        } else {
            const Tempo t1 = MelhorDeTres(c, [&] { linhas = LeTudo(c, posicao::SqlEstoqueCritico(c, critico)); });
            const Tempo r1 = MelhorDeTres(c, [&] {
                // Reset inside the body because it adds up over several statements: with 1000 rows
                // in all, a body called three times would otherwise report 3000.
                ref = 0;
                for (const QString& sql : ReferenciaCritico(c))
                    ref += LeTudo(c, sql);
            });
            // The two counts measure different things, products against the summed rows of five
            // statements, so they aren't expected to agree.
            Linha(out, L("1.5.4.1 estoque crítico sem limites"), t1, r1,
                  u"%1 produtos, referência %2 linhas"_s.arg(linhas).arg(ref));
        }

        // The same wide-open filter is measured twice, first over all balances and then over the
        // negative ones alone.
        for (const bool saldoCritico : {false, true}) {
            posicao::FiltroPosicao f;
            f.familiaInicial = QString(10, QLatin1Char(' '));
            f.familiaFinal = QString(10, QLatin1Char('Z'));
            f.itemInicial = QString(16, QLatin1Char(' '));
            f.itemFinal = QString(16, QLatin1Char('Z'));
            f.empresaInicial = L("00");
            f.empresaFinal = L("99");
            f.saldoCritico = saldoCritico;
            if (mostra) {
                // The statement of the screen is shown on the first pass only, while the reference
                // is shown on both because its HAVING clause depends on saldoCritico.
                if (!saldoCritico)
                    out << posicao::SqlDocumentosPosicao(f) << ";\n\n";
                out << ReferenciaPosicao(f) << ";\n\n";
                continue;
            }
            // Times the reading function itself rather than a bare statement, so the work it does
            // to build its lines is included; the reference side only reads rows.
            const Tempo t = MelhorDeTres(c, [&] { linhas = posicao::LePosicao(c, f).size(); });
            const Tempo r = MelhorDeTres(c, [&] { ref = LeTudo(c, ReferenciaPosicao(f)); });
            Linha(out, saldoCritico ? L("1.5.4.2 posição de itens, saldo crítico") : L("1.5.4.2 posição de itens, todas"),
                  t, r, u"%1 linhas, referência %2 pares"_s.arg(linhas).arg(ref));
        }

        // Of the months with deliveries, the one with the most shipped invoice lines.
        const QString eu = SqlTexto(c.gEmpresa), un = SqlTexto(c.gUnidade);
        // The month is the first six characters of the date, as 202503 from 20250317. Ordering by
        // count and then by month settles a tie on the earliest month, so repeated runs on one
        // plant measure the same one. Blanks are trimmed because the value is joined to day
        // numbers to form the date bounds.
        const QString mes =
            PrimeiroValor(c, L("SELECT SUBSTR(ANFCD_DATA_EMISSAO, 1, 6) FROM VNDANFCD, VNDANFLN WHERE ANFCD_EMPRESA = ") + eu +
                                 L(" AND ANFCD_UNIDADE = ") + un +
                                 L(" AND ANFLN_EMPRESA = ANFCD_EMPRESA AND ANFLN_UNIDADE = ANFCD_UNIDADE"
                                   " AND ANFLN_TIPO_NOTA = ANFCD_TIPO_NOTA AND ANFLN_NUM_NOTA = ANFCD_NUM_NOTA"
                                   " AND ANFLN_TIPO_NOTA = 'S' AND ANFLN_TIPO_LINHA = 'P'"
                                   " AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I')"
                                   " AND SUBSTR(ANFCD_DATA_EMISSAO, 1, 6) IN (SELECT SUBSTR(AMSET_ENTRE_CONT, 1, 6) FROM VNDAMSET"
                                   " WHERE AMSET_EMPRESA = ") + eu + L(" AND AMSET_UNIDADE = ") + un +
                                 L(") GROUP BY SUBSTR(ANFCD_DATA_EMISSAO, 1, 6) ORDER BY COUNT(*) DESC, 1"))
                .trimmed();
        // Ends the callback here, so no timing follows the printed statements.
        if (mostra) {
            out << posicao::SqlAtendimento(c, mes) << ";\n\n" << ReferenciaAtendimento(c, mes) << ";\n";
            return 0;
        }
        // Both sides get the same month, and the screen's statement is read row by row with LeTudo
        // just like the reference, so the two times compare statement against statement.
        const Tempo t3 = MelhorDeTres(c, [&] { linhas = LeTudo(c, posicao::SqlAtendimento(c, mes)); });
        const Tempo r3 = MelhorDeTres(c, [&] { ref = LeTudo(c, ReferenciaAtendimento(c, mes)); });
        Linha(out, L("1.5.5.2 atendimento do mês ") + mes, t3, r3,
              u"%1 produtos, referência %2"_s.arg(linhas).arg(ref));
        return 0;
    });
}
