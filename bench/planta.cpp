// Benchmark of the plant generator and of a few representative reads on the large plant:
// the virtual-stock balance of one item, the virtual stock of one item date by date, the
// open MSV deliveries of a period and the routing-demand hours of a period per subcentre.
//   bench_planta [--escala 100] [--banco bench.db | --postgresql "DRIVER={PostgreSQL Unicode};..."]
// Without --banco the database is written to a temporary folder and removed at the end; with
// --postgresql the plant replaces what the connection's schema holds.
// Prints rows per second.

#include "schema/Esquema.h"
#include "tools/gerador/Gerador.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

using namespace qor;

namespace {

// The rate is rows over seconds: 5000 rows in 250 ms print as 0.250 s and 20000 linhas/s. The
// extra text lands before the line break, so a caller can append its own per-item figure to the
// same line.
void Relata(QTextStream& out, const QString& nome, long long linhas, qint64 ms, const QString& extra = QString())
{
    // Times under one millisecond arrive as 0 and count as 1 ms, which keeps the division below
    // finite.
    const double s = std::max<qint64>(ms, 1) / 1000.0;
    out << nome << ": " << linhas << " linhas em " << QString::number(s, 'f', 3) << " s = "
        << QString::number(linhas / s, 'f', 0) << " linhas/s" << extra << "\n";
    // Flushed per result, so each measurement shows while the next, possibly long, one is still
    // running.
    out.flush();
}

// Runs a query and reads every row; returns the rows read.
long long Le(plat::BancoDados& bd, const QString& sql)
{
    long long n = 0;
    auto rs = bd.consulta(sql);
    // The result set already stands on its first row after consulta, so eof is tested before any
    // advance and an empty result returns 0.
    for (; !rs.eof(); rs.proximo()) {
        // Each column is fetched and discarded, so the measured time covers reading the values and
        // not just stepping through the rows.
        for (int i = 0; i < rs.totalCampos(); ++i)
            (void)rs.campo(i);
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a geração da planta de benchmark e leituras típicas."_s);
    p.addHelpOption();
    p.addOption({u"escala"_s, u"Escala da planta (1 = demonstração)."_s, u"n"_s,
                 u"100"_s});
    p.addOption({u"banco"_s, u"Arquivo do banco a gerar (substituído)."_s, u"arquivo"_s});
    p.addOption({u"postgresql"_s, u"String de conexão ODBC de um banco PostgreSQL (substituído)."_s,
                 u"string"_s});
    p.process(app);
    QTextStream out(stdout);

    // Declared outside the try block so that it outlives the connections opened inside it; the
    // folder is removed when main returns, after they are gone.
    QTemporaryDir temporaria;
    const QString arquivo = p.isSet(u"banco"_s) ? p.value(u"banco"_s)
                                                              : QDir(temporaria.path()).filePath(u"bench.db"_s);
    // toInt yields 0 for text that is no number, so "abc", "0" and "-5" all run at scale 1, not at
    // the default of 100.
    const int escala = std::max(1, p.value(u"escala"_s).toInt());
    const QString pg = p.value(u"postgresql"_s);
    // An empty string here selects SQLite; with --postgresql given, the file named by --banco is
    // neither removed nor used. The -wal and -shm files belong to the SQLite database beside them
    // and must go with it, or a new file would meet the journal of the old one.
    if (pg.isEmpty())
        for (const char* sufixo : {"", "-wal", "-shm"})
            QFile::remove(arquivo + QString::fromLatin1(sufixo));
    const QString conexao = pg.isEmpty() ? esquema::stringConexaoSqlite(arquivo) : pg;

    try {
        const QDate hoje = QDate::currentDate();
        {
            // Started before the connection opens, so the generation rate includes connecting,
            // creating the schema, committing and, on PostgreSQL, the ANALYZE pass.
            QElapsedTimer t;
            t.start();
            auto bd = plat::BancoDados::abre(conexao, {.criaArquivo = true});
            const esquema::Motor motor = esquema::motorDaConexao(conexao);
            // Schema and rows share one transaction, confirmed only after PreenchePlanta has
            // returned.
            plat::Transacao tr(*bd);
            if (motor == esquema::Motor::PostgreSQL) {
                // The connection's schema comes back empty.
                const QString nome = bd->consulta(u"SELECT current_schema()"_s).texto(0);
                // CASCADE also takes the objects that depend on the schema's tables. The drop and
                // the new schema must come before criaEsquema, which would otherwise meet the
                // tables of an earlier run.
                bd->executa(u"DROP SCHEMA IF EXISTS "_s + nome + u" CASCADE"_s);
                bd->executa(u"CREATE SCHEMA "_s + nome);
            }
            esquema::criaEsquema(*bd, motor);
            const gerador::ResumoPlanta r = gerador::PreenchePlanta(*bd, escala, hoje);
            tr.confirma();
            // Run after the commit and before the reads, so the PostgreSQL planner has statistics
            // of the loaded rows when it chooses the plans measured below.
            if (motor == esquema::Motor::PostgreSQL)
                for (const auto& [tabela, linhas] : r.tabelas)
                    bd->executa(u"ANALYZE "_s + tabela);
            const qint64 ms = t.elapsed();
            out << "Planta de escala " << escala << " em "
                << (pg.isEmpty() ? QDir::toNativeSeparators(arquivo) : u"PostgreSQL"_s) << "\n";
            // The counts come from the generator's own summary, with no query on the tables. The
            // rate further down uses r.total(), not the sum of this selection.
            for (const char* tabela : {"ENGAITCD", "GRLASBCT", "CPRACALE", "VNDAMSET", "DEMANDAMSV", "PLNAEVEN", "CPRAOPSF",
                                       "CPRAOPFO", "CPRACCMO"})
                out << "  " << tabela << ": " << r.linhas(QString::fromLatin1(tabela)) << "\n";
            Relata(out, u"Geração"_s, r.total(), ms);
        }

        // The reads use a new connection, opened after the block that held the loading one has
        // ended.
        auto bd = plat::BancoDados::abre(conexao);
        // Dates are compared as yyyyMMdd text, whose order is the calendar order. From 20250110,
        // 90 days ahead gives 20250410.
        const QString limite = hoje.addDays(90).toString(u"yyyyMMdd"_s);
        const QString inicio = hoje.toString(u"yyyyMMdd"_s);
        // BETWEEN includes both ends, so 27 days ahead makes a period of 28 days, four whole
        // weeks.
        const QString fim = hoje.addDays(27).toString(u"yyyyMMdd"_s);

        // Virtual-stock balance of one item up to a date, for a series of items.
        {
            // Takes items 0, 97, 194 and so on in code order, which spreads the sample over the
            // whole item table: 1000 items give 11. The list is built before the timer starts.
            QStringList itens;
            auto rs = bd->consulta(u"SELECT AITCD_COD_ITEM FROM ENGAITCD ORDER BY AITCD_COD_ITEM"_s);
            for (int i = 0; !rs.eof(); rs.proximo(), ++i)
                if (i % 97 == 0)
                    itens << rs.texto(0);
            QElapsedTimer t;
            t.start();
            long long linhas = 0;
            // SUM without GROUP BY returns one row even for an item with no movement, so linhas
            // ends up equal to the number of sampled items and the printed rate is items per
            // second.
            for (const QString& item : itens)
                linhas += Le(*bd, u"SELECT SUM(DISPONIVEL+RECEBIMENTO+COMPRAS+VENDAS+RESERVA_OP+PROD_PREV) "
                                                 "FROM VIEWMPSESTQVIRT WHERE COD_ITEM = '"_s +
                                      item + u"' AND DATA <= '"_s + limite + u"'"_s);
            const qint64 ms = t.elapsed();
            // The divisor is at least 1, so an empty sample doesn't divide by zero. 220 ms over 11
            // items print as 20.00 ms.
            Relata(out, u"Saldo virtual de um item (VIEWMPSESTQVIRT)"_s, linhas, ms,
                   u"; "_s + QString::number(double(ms) / std::max<qsizetype>(itens.size(), 1), 'f', 2) +
                       u" ms por item"_s);
        }
        // Virtual stock of one item date by date, as the item's detail screen reads it.
        {
            QElapsedTimer t;
            t.start();
            long long linhas = 0;
            const QStringList itens{u"CP-00001"_s, u"SM-00001"_s, u"PA-00001"_s};
            // Here the row count is the number of dates the view returns for the three items, so
            // it varies with the plant, unlike the balance above. SALDO_FINAL is the previous
            // balance plus the six movement columns of the same row.
            for (const QString& item : itens)
                linhas += Le(*bd, u"SELECT DATA, CONV_NULL(SALDO_ANTERIOR) AS SALDO_ANTERIOR, DISPONIVEL, "
                                                 "RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS, CONV_NULL(SALDO_ANTERIOR) + "
                                                 "DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS AS SALDO_FINAL "
                                                 "FROM VIEWMPSESTQVITS WHERE COD_ITEM = '"_s +
                                      item + u"' ORDER BY DATA"_s);
            const qint64 ms = t.elapsed();
            Relata(out, u"Estoque virtual por data de um item (VIEWMPSESTQVITS)"_s, linhas, ms,
                   u"; "_s + QString::number(double(ms) / itens.size(), 'f', 1) + u" ms por item"_s);
        }
        // Open MSV deliveries of the next four weeks.
        {
            QElapsedTimer t;
            t.start();
            // The join with ENGAITCD supplies the description and also drops deliveries whose
            // product has no row there. ABERTO is ordered less delivered quantity.
            const long long linhas =
                Le(*bd, u"SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, "
                                       "AMSET_QTD_ENC - AMSET_QTD_ENTREGUE AS ABERTO, AMSET_ENTREG_PREV, AITCD_DESCRICAO "
                                       "FROM VNDAMSET, ENGAITCD WHERE AMSET_EMPRESA = '01' AND AMSET_UNIDADE = 'UN01' "
                                       "AND AMSET_ENTRE_CONT BETWEEN '"_s +
                            inicio + u"' AND '"_s + fim +
                            u"' AND AMSET_FLAGS NOT IN ('F', 'E') AND AITCD_COD_ITEM = AMSET_PRODUTO "
                                           "ORDER BY AMSET_ENTRE_CONT, AMSET_PRODUTO"_s);
            Relata(out, u"Entregas abertas do MSV em quatro semanas"_s, linhas, t.elapsed());
        }
        // Routing-demand hours of those deliveries per subcentre and week.
        {
            QElapsedTimer t;
            t.start();
            // Hours are lots times execution plus one preparation, both divided by 60: 200 open in
            // lots of 100, with EXECUCAO 30 and PREPARACAO 15, give 1 + 0.25 = 1.25. The LOTE_PROD
            // filter keeps zero out of the division, and the calendar join turns the delivery date
            // into its period.
            const long long linhas =
                Le(*bd, u"SELECT D.SUBCENTRO, ACALE_PERIODO, SUM(((M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE) / "
                                       "D.LOTE_PROD) * D.EXECUCAO / 60.0 + D.PREPARACAO / 60.0) AS HORAS "
                                       "FROM VNDAMSET M, DEMANDAMSV D, CPRACALE WHERE M.AMSET_EMPRESA = '01' "
                                       "AND M.AMSET_UNIDADE = 'UN01' AND M.AMSET_FLAGS NOT IN ('F', 'E') "
                                       "AND M.AMSET_ENTRE_CONT BETWEEN '"_s +
                            inicio + u"' AND '"_s + fim +
                            u"' AND D.CODIGOEMP = M.AMSET_EMPRESA AND D.CODIGOUNIDADE = M.AMSET_UNIDADE "
                                           "AND D.APLICACAO = M.AMSET_APLICACAO AND D.PRODUTO = M.AMSET_PRODUTO "
                                           "AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT "
                                           "AND D.LOTE_PROD <> 0 AND ACALE_DATA = M.AMSET_ENTRE_CONT "
                                           "GROUP BY D.SUBCENTRO, ACALE_PERIODO"_s);
            // The rows counted are the groups of subcentre and period, not the deliveries summed
            // into them.
            Relata(out, u"Horas de demanda por subcentro e semana"_s, linhas, t.elapsed());
        }
    } catch (const plat::Erro& e) {
        // Database errors of any stage end here: the message goes to stderr, apart from the
        // results, and the exit code is 1.
        QTextStream(stderr) << "Falha: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
