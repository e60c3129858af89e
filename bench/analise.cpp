// Benchmark of the MPS analysis (menu 1.2) on a large plant: the busiest subcentre over 100 days
// from the first planned date of an open delivery, the four combinations of its options, then
// the write-back of the suggested dates. The reference of a query is its three reads sent as
// plain SQL (what any implementation must read); the levelling itself is in memory; that of the
// write-back is one plain UPDATE of the same dates, rolled back and checked to leave the same rows
// and summary as the write-back. Works on a
// copy of a SQLite database; on PostgreSQL (--postgresql) in the database itself, the company and
// unit's deliveries copied aside first and those that differ put back at the end (bench/Medida.h
// GuardaTabelas).
//   bench_analise BANCO.db [--empresa 01 --unidade UN01]
//   bench_analise --postgresql "DRIVER={PostgreSQL Unicode};..." [...]

#include "Medida.h"

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/analise/AnaliseMPS.h"
#include "mps/msv/ModMSV.h"
#include "common/capacidade/SqlOcupacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::analise;

using bench::LeTudo;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    bench::OpcoesPlanta(p, u"Mede a análise MPS e a gravação das datas sugeridas."_s);
    bench::OpcaoPostgresql(p);
    p.process(app);
    const bench::PartesGuardadas entregas = [](const Contexto& c) {
        return QVector<bench::ParteTabela>{bench::DaEmpresaUnidade(c, "VNDAMSET", "AMSET")};
    };
    return bench::RodaNaCopia(p, u"analise.db"_s, {}, entregas, [](Contexto& c, QTextStream& out, QTextStream& err) {
        // The period: 100 days from the first planned date of an open delivery.
        const auto [ini, fim] = bench::CemDiasDeEntregas(c);
        // The busiest subcentre: the most open deliveries of sequenced products in the period.
        FiltrosAnalise f{ini, fim, QString(), false, false, QString()};
        const QString contagem =
            u"SELECT ASQPR_SUBCENTRO, COUNT(*) AS N FROM CPRASQPR, VNDAMSET WHERE AMSET_PRODUTO = ASQPR_COD_ITEM"
                           " AND AMSET_EMPRESA = "_s +
            SqlTexto(c.gEmpresa) + u" AND AMSET_ENTREG_PREV >= "_s + SqlTexto(ini) +
            u" AND AMSET_ENTREG_PREV <= "_s + SqlTexto(fim) +
            u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' GROUP BY ASQPR_SUBCENTRO ORDER BY 2 DESC, 1"_s;
        auto rs = c.bd().consulta(contagem);
        if (rs.eof()) {
            err << "Nenhum subcentro com entregas no período.\n";
            return 1;
        }
        f.subcentro = rs.texto(0);
        const QString n = rs.texto(1);
        out << "subcentro " << f.subcentro.trimmed() << ", " << n << " entregas abertas, " << ini << " a " << fim << "\n";
        ResultadoAnalise ultimo;
        // Once untimed, so that the first line's analysis does not pay alone for what the first
        // read of these tables costs (their pages, the statements' plans) while its reference
        // runs warm after it.
        Analisa(c, f);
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
                bench::Linha(out, u"análise MPS, antecipa %1, sem estoque %2"_s.arg(antecipa).arg(estoque), t,
                             r,
                             u"%1 entregas, %2 linhas"_s.arg(ultimo.entregas.size()).arg(ultimo.linhas.size()));
            }
        // The write-back of the last combination's first suggested dates.
        QVector<ModMSV::NovaDataPrevista> datas;
        for (const LinhaAnalise& l : ultimo.linhas) {
            const EntregaAnalise& e = ultimo.entregas[l.entrega];
            if (l.numero == 1 && l.sugestao != e.dataPrevista)
                datas.append({{e.aplicacao, e.item, e.revisao, e.contratual, e.prioridade}, l.sugestao});
        }
        // The reference: the same dates as one plain UPDATE ... FROM a VALUES list of literals with
        // the same conditions, the summary kept by the database's own triggers; its rows (and the
        // summary of their days) read and then rolled back, so its commit is not timed (a lower bound).
        const bool pg = Tipo(c) == TipoBanco::Postgresql;
        const auto literal = [&](const QString& v, int largura) {
            const QString t = SqlTexto(v, largura);
            return pg ? u"CAST(%1 AS CHAR(%2))"_s.arg(t).arg(largura) : t;
        };
        QStringList linhas;
        QString primeiro = ini, derradeiro = fim;
        for (const ModMSV::NovaDataPrevista& d : datas) {
            const ModMSV::ChaveEntrega k = d.chave.normalizada();
            linhas << u"("_s + literal(k.aplicacao, 15) + u", "_s + literal(k.produto, 16) +
                          u", "_s + literal(k.revisao, 2) + u", "_s +
                          literal(k.entregaContratual, 8) + u", "_s + literal(k.prioridade, 1) +
                          u", "_s + literal(d.entregaPrevista, 8) + u")"_s;
            primeiro = std::min(primeiro, d.entregaPrevista);
            derradeiro = std::max(derradeiro, d.entregaPrevista);
        }
        // The deliveries planned in the period and on the new dates, and the summary of those days.
        const auto escritas = [&] {
            QStringList r;
            const QString faixa = u" BETWEEN "_s + SqlTexto(primeiro) + u" AND "_s + SqlTexto(derradeiro);
            for (const QString& sql :
                 QStringList{u"SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE,"
                                 " AMSET_ENTREG_PREV, AMSET_FLAGS, AMSET_FLAGS_CM FROM VNDAMSET WHERE AMSET_EMPRESA = "_s +
                      SqlTexto(c.gEmpresa) + u" AND AMSET_ENTREG_PREV"_s + faixa +
                      u" ORDER BY 1, 2, 3, 4, 5"_s,
                  u"SELECT DATA, SUBCENTRO, NRO_OPERADOR, HORAS_EXECUCAO, HORAS_PREPARACAO, VALIDAS, LINHAS"
                                 " FROM DEMANDAMSVDIA WHERE EMPRESA = "_s +
                      SqlTexto(c.gEmpresa) + u" AND DATA"_s + faixa + u" ORDER BY 1, 2, 3"_s})
                for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
                    QStringList l;
                    for (int i = 0; i < rs.totalCampos(); ++i)
                        l << (rs.campo(i).typeId() == QMetaType::QString ? rs.texto(i).trimmed()
                                                                         : QString::number(rs.campo(i).toDouble(), 'f', 4));
                    r << l.join(QLatin1Char('|'));
                }
            return r;
        };
        int naReferencia = 0;
        c.bd().iniciaTransacao();
        const bench::Tempo r = bench::Mede(c, [&] {
            if (!linhas.isEmpty())
                naReferencia = c.bd().executa(
                    u"UPDATE VNDAMSET SET AMSET_ENTREG_PREV = N.column6,"
                                   " AMSET_FLAGS = CASE WHEN AMSET_FLAGS = 'R' THEN 'A' ELSE AMSET_FLAGS END,"
                                   " AMSET_FLAGS_CM = CASE WHEN AMSET_FLAGS_CM = 'R' THEN 'A' ELSE AMSET_FLAGS_CM END"
                                   " FROM (VALUES "_s +
                    linhas.join(u", "_s) + u") AS N WHERE AMSET_EMPRESA = "_s +
                    SqlTexto(c.gEmpresa) + u" AND AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                    u" AND AMSET_APLICACAO = N.column1 AND AMSET_PRODUTO = N.column2 AND AMSET_REV = N.column3"
                                   " AND AMSET_ENTRE_CONT = N.column4 AND AMSET_PRIORIDADE = N.column5"
                                   " AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND AMSET_ENTREG_PREV <> N.column6"_s);
        });
        const QStringList daReferencia = escritas();
        c.bd().desfaz();
        int gravadas = 0;
        const bench::Tempo t = bench::Mede(c, [&] { gravadas = ModMSV::GravaDatasPrevistas(c, datas); });
        const bool iguais = gravadas == naReferencia && escritas() == daReferencia;
        bench::Linha(out, u"gravação das datas sugeridas"_s, t, r,
                     u"%1 entregas com data nova, %2 gravadas, %3"_s
                         .arg(datas.size())
                         .arg(gravadas)
                         .arg(iguais ? u"as mesmas linhas da referência"_s
                                     : u"LINHAS DIFERENTES DA REFERÊNCIA"_s));
        if (!iguais) {
            err << "A gravação e a referência deixaram linhas diferentes.\n";
            return 1;
        }
        return 0;
    });
}
