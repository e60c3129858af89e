// Benchmark of the MPS analysis (menu 1.2) on a large plant: the busiest subcentre over 100 days
// from the first planned date of an open delivery, the four combinations of its options, then
// the write-back of the suggested dates. The reference of a query is its three reads sent as
// plain SQL (what any implementation must read); the levelling itself is in memory. Works on a
// copy of a SQLite database; on PostgreSQL (--postgresql) in the database itself, the deliveries
// copied aside first and put back at the end (bench/Medida.h GuardaTabelas).
//   bench_analise BANCO.db [--empresa 01 --unidade UN01]
//   bench_analise --postgresql "DRIVER={PostgreSQL Unicode};..." [...]

#include "Medida.h"

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/analise/AnaliseMPS.h"
#include "mps/msv/ModMSV.h"
#include "mps/ocupacao/SqlOcupacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

using namespace qor;
using namespace qor::analise;

using bench::LeTudo;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    bench::OpcoesPlanta(p, QStringLiteral("Mede a análise MPS e a gravação das datas sugeridas."));
    bench::OpcaoPostgresql(p);
    p.process(app);
    return bench::RodaNaCopia(p, QStringLiteral("analise.db"), {QStringLiteral("VNDAMSET")}, [](Contexto& c, QTextStream& out, QTextStream& err) {
        // The period: 100 days from the first planned date of an open delivery.
        const auto [ini, fim] = bench::CemDiasDeEntregas(c);
        // The busiest subcentre: the most open deliveries of sequenced products in the period.
        FiltrosAnalise f{ini, fim, QString(), false, false, QString()};
        const QString contagem =
            QStringLiteral("SELECT ASQPR_SUBCENTRO, COUNT(*) AS N FROM CPRASQPR, VNDAMSET WHERE AMSET_PRODUTO = ASQPR_COD_ITEM"
                           " AND AMSET_EMPRESA = ") +
            SqlTexto(c.gEmpresa) + QStringLiteral(" AND AMSET_ENTREG_PREV >= ") + SqlTexto(ini) +
            QStringLiteral(" AND AMSET_ENTREG_PREV <= ") + SqlTexto(fim) +
            QStringLiteral(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' GROUP BY ASQPR_SUBCENTRO ORDER BY 2 DESC, 1");
        auto rs = c.bd().consulta(contagem);
        if (rs.eof()) {
            err << "Nenhum subcentro com entregas no período.\n";
            return 1;
        }
        f.subcentro = rs.texto(0);
        const QString n = rs.texto(1);
        out << "subcentro " << f.subcentro.trimmed() << ", " << n << " entregas abertas, " << ini << " a " << fim << "\n";
        ResultadoAnalise ultimo;
        for (int estoque = 0; estoque < 2; ++estoque)
            for (int antecipa = 0; antecipa < 2; ++antecipa) {
                f.antecipa = antecipa;
                f.semEstoque = estoque;
                const bench::Tempo t = bench::Mede(c, [&] { ultimo = Analisa(c, f); });
                const bench::Tempo r = bench::Mede(c, [&] {
                    LeTudo(c, ocupacao::SqlCapacidadeSubcentro(c, f.subcentro, {f.dataIni, f.dataFim, {}, {}}));
                    LeTudo(c, SqlEntregasAnalise(c, f, 1.0));
                    if (estoque)
                        LeTudo(c, SqlEstoqueAnalise(c, f));
                });
                bench::Linha(out, QStringLiteral("análise MPS, antecipa %1, sem estoque %2").arg(antecipa).arg(estoque), t,
                             r,
                             QStringLiteral("%1 entregas, %2 linhas").arg(ultimo.entregas.size()).arg(ultimo.linhas.size()));
            }
        // The write-back of the last combination's first suggested dates.
        QVector<ModMSV::NovaDataPrevista> datas;
        for (const LinhaAnalise& l : ultimo.linhas) {
            const EntregaAnalise& e = ultimo.entregas[l.entrega];
            if (l.numero == 1 && l.sugestao != e.dataPrevista)
                datas.append({{e.aplicacao, e.item, e.revisao, e.contratual, e.prioridade}, l.sugestao});
        }
        int gravadas = 0;
        const bench::Tempo t = bench::Mede(c, [&] { gravadas = ModMSV::GravaDatasPrevistas(c, datas); });
        bench::Linha(out, QStringLiteral("gravação das datas sugeridas"), t, {},
                     QStringLiteral("%1 entregas com data nova, %2 gravadas").arg(datas.size()).arg(gravadas));
        return 0;
    });
}
