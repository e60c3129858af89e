// Benchmark of the demand analysis of the master plan (menu 1.3.6) on a large plant: every sales
// family with a limit date twenty weeks ahead, for each stock option. The reference is the same
// two reads sent as plain SQL and read whole (the grouped demand and the stock of the families'
// items: what any implementation must read). A third line reads the stock item by item with
// CalculaSaldoEstoque, the per-item road the single stock read replaces. Works on a copy of a
// SQLite database; on PostgreSQL (--postgresql) in the database itself (it only reads).
//   bench_demanda BANCO.db [--empresa 01 --unidade UN01]
//   bench_demanda --postgresql "DRIVER={PostgreSQL Unicode};..." [...]

#include "Medida.h"

#include "common/base/Datas.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/demanda/AnaliseDemanda.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

using namespace qor;
using namespace qor::demanda;

namespace {

QTextStream out(stdout);

using bench::LeTudo;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    bench::OpcoesPlanta(p, QStringLiteral("Mede a análise de demanda do plano mestre de vendas."));
    p.addOption({QStringLiteral("postgresql"), QStringLiteral("String de conexão ODBC da planta num banco PostgreSQL."),
                 QStringLiteral("string")});
    p.process(app);
    QTextStream err(stderr);
    const QString pg = p.value(QStringLiteral("postgresql"));
    if (pg.isEmpty() && !bench::TemBanco(p.positionalArguments(), err))
        return 2;
    QTemporaryDir dir;
    try {
        Contexto c;
        if (!pg.isEmpty())
            bench::Abre(c, pg, p.value(QStringLiteral("empresa")), p.value(QStringLiteral("unidade")), false);
        else if (!bench::AbreCopiaDaPlanta(p, dir.path(), QStringLiteral("demanda.db"), c, err))
            return 1;
        FiltrosDemanda f;
        f.familiaIni = Pad(QString(), kLargFamilia);
        f.familiaFim = kFamiliaFinal;
        f.dataLimite = DataServidor(c).date().addDays(140).toString(QStringLiteral("yyyyMMdd"));
        // The first line is the connection's first read: it fills the page cache (64 MB) from the
        // file, which its reference, measured after it, finds filled.
        for (const QString& tipo : {QStringLiteral("DC"), QStringLiteral("DM")}) {
            f.tipoEstoque = tipo;
            ResultadoDemanda r;
            const bench::Tempo t = bench::Mede(c, [&] { r = AnalisaDemanda(c, f); });
            long long itens = 0;
            const bench::Tempo ref = bench::Mede(c, [&] {
                itens = LeTudo(c, SqlAnaliseDemanda(c, f));
                LeTudo(c, ModEspMPS::SqlSaldosEstoque(c, f.tipoEstoque, SqlItensFamilias(c, f)));
            });
            int mostrados = 0, negativos = 0, zerados = 0;
            for (const FamiliaDemanda& fam : r.familias)
                for (const ItemDemanda& it : fam.itens) {
                    ++mostrados;
                    negativos += it.q.saldo < 0;
                    zerados += it.q.saldo == 0;
                }
            bench::Linha(out, QStringLiteral("Analise de Demanda do PMV, todas as famílias, 20 semanas, estoque ") + tipo, t,
                         ref,
                         QStringLiteral("%1 famílias, %2 itens (referência %3), %4 negativos, %5 zerados")
                             .arg(r.familias.size())
                             .arg(mostrados)
                             .arg(itens)
                             .arg(negativos)
                             .arg(zerados));
        }
        // The per-item stock, for the items of the last result.
        QStringList itens;
        for (auto rs = c.bd().consulta(SqlAnaliseDemanda(c, f)); !rs.eof(); rs.proximo())
            itens << rs.texto(QStringLiteral("COD_ITEM"));
        const bench::Tempo um = bench::Mede(c, [&] {
            for (const QString& item : itens)
                ModEspMPS::CalculaSaldoEstoque(c, item, f.tipoEstoque);
        });
        const bench::Tempo todos = bench::Mede(
            c, [&] { LeTudo(c, ModEspMPS::SqlSaldosEstoque(c, f.tipoEstoque, SqlItensFamilias(c, f))); });
        bench::Linha(out, QStringLiteral("Estoque item a item (CalculaSaldoEstoque) contra a leitura única"), um, todos,
                     QStringLiteral("%1 itens").arg(itens.size()));
    } catch (const plat::Erro& e) {
        err << "Erro " << e.numero() << ": " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
