// Benchmark of the production follow-up queries on a large plant: production by material family
// (by family, by family and item), by application at each level and the yearly performance of
// the orders; each statement read and its rows merged as the screen does, against the plain
// read of the same statement.
//   bench_acompanhamento BANCO.db [--perfil]
//   bench_acompanhamento --postgresql "DRIVER=...;Database=..."
// Prints the time, the number of SQL statements sent and the ratio for each.

#include "bench/Medida.h"
#include "common/base/Contexto.h"
#include "sfc/acompanhamento/ProducaoAplicacao.h"
#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/acompanhamento/PerformanceAnual.h"

#include <QDate>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace qor;
using namespace qor::sfc;
using namespace qor::bench;

namespace {

// The query measured against the plain read of its statement.
template <typename F>
void Mede(Contexto& c, QTextStream& out, const QString& nome, const QString& sql, F&& le, bool perfil)
{
    if (perfil) {
        out << sql << "\n";
        if (c.gTipoBanco == QLatin1String("SQLITE"))
            for (auto plano = c.bd().consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql); !plano.eof(); plano.proximo())
                out << "  plano: " << plano.texto(3) << "\n";
        return;
    }
    long long linhas = 0;
    const Tempo t = MelhorDeTres(c, [&] { linhas = le(); });
    const Tempo ref = MelhorDeTres(c, [&] { LeTudo(c, sql); });
    Linha(out, nome, t, ref, QStringLiteral("%1 linhas").arg(linhas));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede o acompanhamento da produção por família de materiais e por aplicação."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    OpcaoPostgresql(p);
    p.addOption({QStringLiteral("perfil"), QStringLiteral("Mostra os comandos (e o plano do SQLite) em vez de medi-los.")});
    p.process(app);
    const bool perfil = p.isSet(QStringLiteral("perfil"));
    return RodaNaCopia(p, QStringLiteral("acompanhamento.db"), {}, [&](Contexto& c, QTextStream& out, QTextStream&) {
        for (bool detalhado : {false, true}) {
            FiltroProducaoFamilia f;
            f.familiaFinal = QStringLiteral("ZZZZZZZZZZ");
            f.itemFinal = QStringLiteral("ZZZZZZZZZZZZZZZZ");
            f.detalhado = detalhado;
            Mede(c, out, detalhado ? QStringLiteral("3.3.4.2 produção por família e item") : QStringLiteral("3.3.4.2 produção por família"),
                 SqlProducaoFamilia(c, f), [&] { return ProducaoFamilia(c, f).linhas.size(); }, perfil);
        }
        for (int nivel : {PorAplicacao, PorItem, PorOrdem}) {
            FiltroProducaoAplicacao f;
            f.aplicacaoFinal = QStringLiteral("ZZZZZZZZZZZZZZZ");
            f.itemFinal = QStringLiteral("ZZZZZZZZZZZZZZZZ");
            f.nivel = nivel;
            const QString nomes[3] = {QStringLiteral("aplicação"), QStringLiteral("aplicação/item"), QStringLiteral("aplicação/OP/item")};
            Mede(c, out, QStringLiteral("3.3.4.3 produção por ") + nomes[nivel], SqlProducaoAplicacao(c, f),
                 [&] { return ProducaoAplicacao(c, f).linhas.size(); }, perfil);
        }
        // The view of the yearly performance exists from schema version 20 on.
        const QString ano = QString::number(QDate::currentDate().year());
        Mede(c, out, QStringLiteral("3.3.4.4 performance anual ") + ano, SqlPerformanceAnual(c, ano),
             [&] { return PerformanceAnual(c, ano).size(); }, perfil);
        return 0;
    });
}
