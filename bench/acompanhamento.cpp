// Benchmark of production by material family on a large plant: every family with all order
// statuses, by family and by family and item; the statement read and the rows merged as the
// screen does.
//   bench_acompanhamento BANCO.db [--perfil]
// Prints the time and the number of SQL statements sent for each.

#include "bench/Medida.h"
#include "common/base/Contexto.h"
#include "platform/Mensagens.h"
#include "sfc/acompanhamento/ProducaoFamilia.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace qor;
using namespace qor::sfc;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede o acompanhamento da produção por família de materiais."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    p.addOption({QStringLiteral("perfil"), QStringLiteral("Mostra o plano do SQLite de cada comando.")});
    p.process(app);
    QTextStream out(stdout), err(stderr);
    if (p.positionalArguments().size() != 1) {
        err << "Informe o arquivo do banco.\n";
        return 2;
    }
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });
    QTemporaryDir dir;
    const QString copia = bench::Copia(p.positionalArguments().first(), dir.path(), QStringLiteral("acompanhamento.db"));
    if (copia.isEmpty()) {
        err << "Não foi possível copiar o banco\n";
        return 1;
    }
    try {
        Contexto c;
        bench::Abre(c, copia, QString(), QString(), false);
        for (bool detalhado : {false, true}) {
            FiltroProducaoFamilia f;
            f.familiaFinal = QStringLiteral("ZZZZZZZZZZ");
            f.itemFinal = QStringLiteral("ZZZZZZZZZZZZZZZZ");
            f.detalhado = detalhado;
            if (p.isSet(QStringLiteral("perfil"))) {
                const QString sql = SqlProducaoFamilia(c, f);
                out << sql << "\n";
                for (auto plano = c.bd().consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql); !plano.eof(); plano.proximo())
                    out << "  plano: " << plano.texto(3) << "\n";
                continue;
            }
            ResultadoProducao r;
            const bench::Tempo t = bench::Mede(c, [&] { r = ProducaoFamilia(c, f); });
            const bench::Tempo ref = bench::Mede(c, [&] {
                for (auto x = c.bd().consulta(SqlProducaoFamilia(c, f)); !x.eof(); x.proximo())
                    ;
            });
            bench::Linha(out, detalhado ? QStringLiteral("produção por família e item") : QStringLiteral("produção por família"), t,
                         ref, QStringLiteral("%1 linhas").arg(r.linhas.size()));
        }
    } catch (const std::exception& e) {
        err << "erro: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
