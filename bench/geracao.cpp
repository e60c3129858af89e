// Benchmark of the production-order generation on a large plant: exploded runs (quality lots
// on) and single-order runs for the first products of the plant, one run per product as the
// generation form makes them. The reference writes the same orders' rows (headers, work rows,
// requirements, allocations, operations and their limits, materials, preceding operations,
// texts, observations, lots), read from the project's copy, as multi-row INSERT statements into
// a second copy of the plant: what the rows cost when written set-based, with no reads.
//   bench_geracao BANCO.db [--produtos 100]
#include "Medida.h"

#include "common/base/Datas.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModQual.h"
#include "mps/producao/GeracaoOP.h"
#include "platform/Mensagens.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

using namespace qor;
using namespace qor::bench;

namespace {

QTextStream out(stdout);

QString Um(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    return rs.eof() ? QString() : rs.texto(0);
}

// The tables a generated order writes, with the column of its order number.
const char* const kTabelas[][2] = {{"CPRAOPSF", "AOPSF_NUM_OP"}, {"GERAOPMPS", "OP"},         {"CPRAOPRQ", "AOPRQ_NUM_OP"},
                                   {"ADMAALOC", "AALOC_NUM_OP"}, {"CPRAOPFO", "AOPFO_NUM_OP"}, {"INFOOPFO", "OP"},
                                   {"CPRAOPMA", "AOPMA_NUM_OP"}, {"CPRAOPOP", "AOPOP_NUM_OP"}, {"CPRAOPDT", "AOPDT_NUM_OP"},
                                   {"CPRAOPMO", "AOPMO_NUM_OP"}, {"CGQAMDLC", "AMDLC_NUM_OP"}};

// The rows of the orders numbered after `depois` read from the project's plant, as multi-row
// INSERT statements for the reference (200 rows each).
QStringList LinhasDasOrdens(Contexto& c, const QString& depois, const QString& ate)
{
    QStringList comandos;
    for (const auto& [tabela, coluna] : kTabelas) {
        QStringList valores;
        auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabela) + QStringLiteral(" WHERE ") +
                                  QString::fromLatin1(coluna) + QStringLiteral(" > ") + SqlTexto(depois) + QStringLiteral(" AND ") +
                                  QString::fromLatin1(coluna) + QStringLiteral(" <= ") + SqlTexto(ate));
        auto fecha = [&] {
            if (!valores.isEmpty())
                comandos << QStringLiteral("INSERT INTO ") + QString::fromLatin1(tabela) + QStringLiteral(" VALUES ") +
                                valores.join(QStringLiteral(", "));
            valores.clear();
        };
        for (; !rs.eof(); rs.proximo()) {
            QStringList campos;
            for (int i = 0; i < rs.totalCampos(); ++i) {
                const QVariant v = rs.campo(i);
                if (v.isNull())
                    campos << QStringLiteral("NULL");
                else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
                    campos << SqlTexto(v.toString());
                else
                    campos << v.toString();
            }
            valores << QStringLiteral("(") + campos.join(QStringLiteral(", ")) + QStringLiteral(")");
            if (valores.size() == 200)
                fecha();
        }
        fecha();
    }
    return comandos;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede a geração de ordens de produção."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    QCommandLineOption produtosOpt(QStringLiteral("produtos"), QStringLiteral("Quantos produtos (100)."), QStringLiteral("n"),
                                   QStringLiteral("100"));
    p.addOption(produtosOpt);
    p.process(app);
    QTextStream err(stderr);
    if (!TemBanco(p.positionalArguments(), err))
        return 2;
    plat::defineRespondedor([](const plat::PedidoMensagem& m) { return m.padrao; });
    QTemporaryDir dir;
    const QString original = p.positionalArguments().first();
    try {
        Contexto c, r;
        if (!AbreDuasCopias(original, dir.path(), c, r, err))
            return 1;
        const int n = p.value(produtosOpt).toInt();
        struct Produto {
            QString codigo, revisao;
        };
        QVector<Produto> produtos;
        for (auto rs = c.bd().consulta(QStringLiteral("SELECT AITDT_COD_ITEM, AITDT_RV_LIB FROM ENGAITDT, VNDADFIT"
                                                      " WHERE ADFIT_COD_ITEM = AITDT_COD_ITEM AND AITDT_EMPRESA = ") +
                                       SqlTexto(c.gEmpresa) + QStringLiteral(" AND AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                       QStringLiteral(" ORDER BY 1"));
             !rs.eof() && produtos.size() < n; rs.proximo())
            produtos.append({rs.texto(0), rs.texto(1)});
        const QString aplicacao = Um(c, QStringLiteral("SELECT MIN(AAPDT_APLICACAO) FROM GRLAAPDT WHERE AAPDT_PERMITE_OP = 'S'"));
        const QString lote = ModQual::LeParametrosLote(c, c.gUnidade);
        QDate nec = DataServidor(c).date().addDays(40);
        while (nec.dayOfWeek() > 5)
            nec = nec.addDays(1);

        for (const bool explodida : {true, false}) {
            const QString antes = Um(c, QStringLiteral("SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF"));
            int ordens = 0, falhas = 0;
            double pior = 0;
            const Tempo tp = Mede(c, [&] {
                for (const Produto& pr : produtos) {
                    GeracaoOP::PedidoGeracao g;
                    g.produto = pr.codigo;
                    g.revisao = pr.revisao;
                    g.aplicacao = aplicacao;
                    g.quantidade = 10;
                    g.necessidade = nec.toString(QStringLiteral("yyyyMMdd"));
                    g.explodida = explodida;
                    g.lotes = lote == ModQual::kLoteQualidade;
                    g.programa = ModBloqueio::kProgramaGeracaoOP;
                    const Tempo um = Mede(c, [&] {
                        const GeracaoOP::ResultadoGeracao res = GeracaoOP::GeraOPs(c, g);
                        ordens += static_cast<int>(res.ordens.size());
                        falhas += res.completa ? 0 : 1;
                    });
                    pior = std::max(pior, um.s);
                    if (!c.falhas.vazia() && falhas == 1)
                        err << "  " << c.falhas.lista().first().texto << " " << c.falhas.lista().first().erro.what() << "\n";
                    c.falhas.retira();
                }
            });
            const QString depois = Um(c, QStringLiteral("SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF"));
            const QStringList comandos = LinhasDasOrdens(c, antes, depois);
            const Tempo tr = Mede(r, [&] {
                plat::Transacao t(r.bd());
                for (const QString& sql : comandos)
                    r.bd().executa(sql);
                t.confirma();
            });
            Linha(out,
                  explodida ? QStringLiteral("Gera OP explodida, %1 produtos, lotes %2").arg(produtos.size()).arg(lote == ModQual::kLoteQualidade ? QStringLiteral("sim") : QStringLiteral("não"))
                            : QStringLiteral("Gera OP do produto, %1 produtos").arg(produtos.size()),
                  tp, tr,
                  QStringLiteral("%1 ordens, %2 comandos por ordem, pior produto %3 s%4")
                      .arg(ordens)
                      .arg(ordens ? QString::number(double(tp.comandos) / ordens, 'f', 1) : QStringLiteral("-"))
                      .arg(QString::number(pior, 'f', 3))
                      .arg(falhas ? QStringLiteral(", %1 interrompidas").arg(falhas) : QString()));
        }
    } catch (const plat::Erro& e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
