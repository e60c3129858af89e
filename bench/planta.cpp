// Benchmark of the plant generator and of a few representative reads on the large plant:
// the virtual-stock balance of one item, the virtual stock of one item date by date, the
// open MSV deliveries of a period and the routing-demand hours of a period per subcentre.
//   bench_planta [--escala 100] [--banco bench.db | --postgresql "DRIVER={PostgreSQL Unicode};..."]
// Without --banco the database is written to a temporary folder and removed at the end; with
// --postgresql the plant replaces what the connection's schema holds.
// Prints rows per second.

#include "schema/Esquema.h"
#include "schema/gerador/Gerador.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace qor;

namespace {

void Relata(QTextStream& out, const QString& nome, long long linhas, qint64 ms, const QString& extra = QString())
{
    const double s = std::max<qint64>(ms, 1) / 1000.0;
    out << nome << ": " << linhas << " linhas em " << QString::number(s, 'f', 3) << " s = "
        << QString::number(linhas / s, 'f', 0) << " linhas/s" << extra << "\n";
    out.flush();
}

// Runs a query and reads every row; returns the rows read.
long long Le(plat::BancoDados& bd, const QString& sql)
{
    long long n = 0;
    auto rs = bd.consulta(sql);
    for (; !rs.eof(); rs.proximo()) {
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
    p.setApplicationDescription(QStringLiteral("Mede a geração da planta de benchmark e leituras típicas."));
    p.addHelpOption();
    p.addOption({QStringLiteral("escala"), QStringLiteral("Escala da planta (1 = demonstração)."), QStringLiteral("n"),
                 QStringLiteral("100")});
    p.addOption({QStringLiteral("banco"), QStringLiteral("Arquivo do banco a gerar (substituído)."), QStringLiteral("arquivo")});
    p.addOption({QStringLiteral("postgresql"), QStringLiteral("String de conexão ODBC de um banco PostgreSQL (substituído)."),
                 QStringLiteral("string")});
    p.process(app);
    QTextStream out(stdout);

    QTemporaryDir temporaria;
    const QString arquivo = p.isSet(QStringLiteral("banco")) ? p.value(QStringLiteral("banco"))
                                                              : QDir(temporaria.path()).filePath(QStringLiteral("bench.db"));
    const int escala = std::max(1, p.value(QStringLiteral("escala")).toInt());
    const QString pg = p.value(QStringLiteral("postgresql"));
    if (pg.isEmpty())
        for (const char* sufixo : {"", "-wal", "-shm"})
            QFile::remove(arquivo + QString::fromLatin1(sufixo));
    const QString conexao = pg.isEmpty() ? esquema::stringConexaoSqlite(arquivo) : pg;

    try {
        const QDate hoje = QDate::currentDate();
        {
            QElapsedTimer t;
            t.start();
            auto bd = plat::BancoDados::abre(conexao, {.criaArquivo = true});
            const esquema::Motor motor = esquema::motorDaConexao(conexao);
            plat::Transacao tr(*bd);
            if (motor == esquema::Motor::PostgreSQL) {
                // The connection's schema comes back empty.
                const QString nome = bd->consulta(QStringLiteral("SELECT current_schema()")).texto(0);
                bd->executa(QStringLiteral("DROP SCHEMA IF EXISTS ") + nome + QStringLiteral(" CASCADE"));
                bd->executa(QStringLiteral("CREATE SCHEMA ") + nome);
            }
            esquema::criaEsquema(*bd, motor);
            const gerador::ResumoPlanta r = gerador::PreenchePlanta(*bd, escala, hoje);
            tr.confirma();
            if (motor == esquema::Motor::PostgreSQL)
                for (const auto& [tabela, linhas] : r.tabelas)
                    bd->executa(QStringLiteral("ANALYZE ") + tabela);
            const qint64 ms = t.elapsed();
            out << "Planta de escala " << escala << " em "
                << (pg.isEmpty() ? QDir::toNativeSeparators(arquivo) : QStringLiteral("PostgreSQL")) << "\n";
            for (const char* tabela : {"ENGAITCD", "GRLASBCT", "CPRACALE", "VNDAMSET", "DEMANDAMSV", "PLNAEVEN", "CPRAOPSF",
                                       "CPRAOPFO", "CPRACCMO"})
                out << "  " << tabela << ": " << r.linhas(QString::fromLatin1(tabela)) << "\n";
            Relata(out, QStringLiteral("Geração"), r.total(), ms);
        }

        auto bd = plat::BancoDados::abre(conexao);
        const QString limite = hoje.addDays(90).toString(QStringLiteral("yyyyMMdd"));
        const QString inicio = hoje.toString(QStringLiteral("yyyyMMdd"));
        const QString fim = hoje.addDays(27).toString(QStringLiteral("yyyyMMdd"));

        // Virtual-stock balance of one item up to a date, for a series of items.
        {
            QStringList itens;
            auto rs = bd->consulta(QStringLiteral("SELECT AITCD_COD_ITEM FROM ENGAITCD ORDER BY AITCD_COD_ITEM"));
            for (int i = 0; !rs.eof(); rs.proximo(), ++i)
                if (i % 97 == 0)
                    itens << rs.texto(0);
            QElapsedTimer t;
            t.start();
            long long linhas = 0;
            for (const QString& item : itens)
                linhas += Le(*bd, QStringLiteral("SELECT SUM(DISPONIVEL+RECEBIMENTO+COMPRAS+VENDAS+RESERVA_OP+PROD_PREV) "
                                                 "FROM VIEWMPSESTQVIRT WHERE COD_ITEM = '") +
                                      item + QStringLiteral("' AND DATA <= '") + limite + QStringLiteral("'"));
            const qint64 ms = t.elapsed();
            Relata(out, QStringLiteral("Saldo virtual de um item (VIEWMPSESTQVIRT)"), linhas, ms,
                   QStringLiteral("; ") + QString::number(double(ms) / std::max<qsizetype>(itens.size(), 1), 'f', 2) +
                       QStringLiteral(" ms por item"));
        }
        // Virtual stock of one item date by date, as the item's detail screen reads it.
        {
            QElapsedTimer t;
            t.start();
            long long linhas = 0;
            const QStringList itens{QStringLiteral("CP-00001"), QStringLiteral("SM-00001"), QStringLiteral("PA-00001")};
            for (const QString& item : itens)
                linhas += Le(*bd, QStringLiteral("SELECT DATA, CONV_NULL(SALDO_ANTERIOR) AS SALDO_ANTERIOR, DISPONIVEL, "
                                                 "RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS, CONV_NULL(SALDO_ANTERIOR) + "
                                                 "DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS AS SALDO_FINAL "
                                                 "FROM VIEWMPSESTQVITS WHERE COD_ITEM = '") +
                                      item + QStringLiteral("' ORDER BY DATA"));
            const qint64 ms = t.elapsed();
            Relata(out, QStringLiteral("Estoque virtual por data de um item (VIEWMPSESTQVITS)"), linhas, ms,
                   QStringLiteral("; ") + QString::number(double(ms) / itens.size(), 'f', 1) + QStringLiteral(" ms por item"));
        }
        // Open MSV deliveries of the next four weeks.
        {
            QElapsedTimer t;
            t.start();
            const long long linhas =
                Le(*bd, QStringLiteral("SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, "
                                       "AMSET_QTD_ENC - AMSET_QTD_ENTREGUE AS ABERTO, AMSET_ENTREG_PREV, AITCD_DESCRICAO "
                                       "FROM VNDAMSET, ENGAITCD WHERE AMSET_EMPRESA = '01' AND AMSET_UNIDADE = 'UN01' "
                                       "AND AMSET_ENTRE_CONT BETWEEN '") +
                            inicio + QStringLiteral("' AND '") + fim +
                            QStringLiteral("' AND AMSET_FLAGS NOT IN ('F', 'E') AND AITCD_COD_ITEM = AMSET_PRODUTO "
                                           "ORDER BY AMSET_ENTRE_CONT, AMSET_PRODUTO"));
            Relata(out, QStringLiteral("Entregas abertas do MSV em quatro semanas"), linhas, t.elapsed());
        }
        // Routing-demand hours of those deliveries per subcentre and week.
        {
            QElapsedTimer t;
            t.start();
            const long long linhas =
                Le(*bd, QStringLiteral("SELECT D.SUBCENTRO, ACALE_PERIODO, SUM(((M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE) / "
                                       "D.LOTE_PROD) * D.EXECUCAO / 60.0 + D.PREPARACAO / 60.0) AS HORAS "
                                       "FROM VNDAMSET M, DEMANDAMSV D, CPRACALE WHERE M.AMSET_EMPRESA = '01' "
                                       "AND M.AMSET_UNIDADE = 'UN01' AND M.AMSET_FLAGS NOT IN ('F', 'E') "
                                       "AND M.AMSET_ENTRE_CONT BETWEEN '") +
                            inicio + QStringLiteral("' AND '") + fim +
                            QStringLiteral("' AND D.CODIGOEMP = M.AMSET_EMPRESA AND D.CODIGOUNIDADE = M.AMSET_UNIDADE "
                                           "AND D.APLICACAO = M.AMSET_APLICACAO AND D.PRODUTO = M.AMSET_PRODUTO "
                                           "AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT "
                                           "AND D.LOTE_PROD <> 0 AND ACALE_DATA = M.AMSET_ENTRE_CONT "
                                           "GROUP BY D.SUBCENTRO, ACALE_PERIODO"));
            Relata(out, QStringLiteral("Horas de demanda por subcentro e semana"), linhas, t.elapsed());
        }
    } catch (const plat::Erro& e) {
        QTextStream(stderr) << "Falha: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
