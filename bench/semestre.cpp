// Benchmark of the semester occupation (menu 1.5.1.2) and of the available capacity of a
// subcentre (menu 1.5.2.2) on a large plant: the semester query as the screen runs it (demand,
// capacity of all the subcentres and headcount of all shifts and months, set-based) against
// the same work as plain set-based SQL, and against one statement per subcentre, shift and
// month; the available capacity of the busiest subcentre over the semester with the demand of
// its days in one grouped statement against one per day; the calendar distribution of the first
// month (menu 1.5.1.1) and the drill-downs of the busiest subcentre's first month (its shift
// matrix, its items and its largest item's deliveries). Works on a copy of the SQLite file.
//   bench_semestre BANCO.db [--inicio MMYYYY] [--empresa 01 --unidade UN01]

#include "Medida.h"

#include "common/base/Dialeto.h"
#include "mps/consultas/CalendarioProducao.h"
#include "mps/consultas/CapacidadeSubcentro.h"
#include "mps/consultas/OcupacaoSemestre.h"
#include "mps/ocupacao/DemandaSubcentro.h"
#include "mps/ocupacao/MatrizTurnos.h"
#include "mps/ocupacao/SqlOcupacao.h"

#include <cmath>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

using namespace qor;

namespace {

QTextStream out(stdout);

using bench::LeTudo;

// The semester's numbers as three plain statements: demand per subcentre and month, capacity
// per subcentre and month, headcount per month and shift (the machine-days of a month).
QStringList SqlReferencia(const Contexto& c, const ocupacao::Filtros& f)
{
    const QString mes = FuncaoSubstr(c) + QStringLiteral("(%1, 1, 6)");
    const QString demanda =
        QStringLiteral("SELECT DEMANDAMSV.SUBCENTRO, ") + mes.arg(QStringLiteral("AMSET_ENTREG_PREV")) +
        QStringLiteral(", SUM(") + ocupacao::SqlHorasDemanda(c, 1.0) +
        QStringLiteral(") FROM DEMANDAMSV, VNDAMSET WHERE ") + ocupacao::SqlCondicaoDemandaAberta(c, f) +
        QStringLiteral(" AND DEMANDAMSV.SUBCENTRO IN (") + ocupacao::SqlSubcentrosFaixa(c, f) +
        QStringLiteral(") GROUP BY 1, 2");
    const QString capacidade =
        QStringLiteral("SELECT ACCMO_RECURSO, ") + mes.arg(QStringLiteral("ACCMO_DATA")) +
        QStringLiteral(", SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP) FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_DATA >= ") +
        SqlTexto(f.dataIni) + QStringLiteral(" AND ACCMO_DATA <= ") + SqlTexto(f.dataFim) +
        QStringLiteral(" AND ACCMO_RECURSO IN (SELECT DEMANDAMSV.SUBCENTRO FROM DEMANDAMSV, VNDAMSET WHERE ") +
        ocupacao::SqlCondicaoDemandaAberta(c, f) + QStringLiteral(") GROUP BY 1, 2");
    return {demanda, capacidade, ocupacao::SqlMODDias(c, f)};
}

// The first month of open demand.
QDate InicioPadrao(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT MIN(AMSET_ENTREG_PREV) FROM VNDAMSET WHERE AMSET_EMPRESA = ") +
                              SqlTexto(c.gEmpresa) + QStringLiteral(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
                              QStringLiteral(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"));
    const QDate d = QDate::fromString(rs.eof() ? QString() : rs.texto(0).trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede a ocupação no semestre e a capacidade disponível no subcentro."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    bench::OpcaoPostgresql(p);
    p.addOption({QStringLiteral("inicio"), QStringLiteral("Mês inicial MMYYYY (padrão: o da primeira entrega aberta)."),
                 QStringLiteral("mes")});
    p.addOption({QStringLiteral("empresa"), QStringLiteral("Empresa."), QStringLiteral("codigo")});
    p.addOption({QStringLiteral("unidade"), QStringLiteral("Unidade."), QStringLiteral("codigo")});
    p.process(app);
    const QString planta = bench::PlantaInformada(p, out);
    if (planta.isEmpty())
        return 2;
    QTemporaryDir pasta;
    const QString banco = bench::CopiaDeTrabalho(planta, pasta.path(), QStringLiteral("semestre.db"), out);
    if (banco.isEmpty())
        return 2;
    Contexto c;
    bench::Abre(c, banco, p.value(QStringLiteral("empresa")), p.value(QStringLiteral("unidade")), false);
    QDate inicio = InicioPadrao(c);
    if (p.isSet(QStringLiteral("inicio"))) {
        QString mmaaaa;
        if (!semestre::ConfereMes(p.value(QStringLiteral("inicio")), &mmaaaa).isEmpty()) {
            out << "Mês inválido.\n";
            return 2;
        }
        inicio = semestre::InicioDoMes(mmaaaa);
    }
    const QString centroFim = semestre::kCentroFinal;
    out << "Semestre a partir de " << semestre::TituloMes(inicio) << ", todos os centros de trabalho\n";

    // The semester as the screen reads it, the reference, and one statement per subcentre,
    // shift and month.
    semestre::ResultadoSemestre r;
    const bench::Tempo conjunto = bench::Mede(c, [&] { r = semestre::ConsultaSemestre(c, inicio, QString(), centroFim); });
    bench::Tempo mediana;
    QString seguidas;
    {
        // The first query above reads the pages into memory; a user asks again: three more runs.
        QVector<bench::Tempo> vezes;
        QStringList segundos;
        // Each run's CPU time as well: on a machine shared with other work the elapsed time also
        // counts the waits for a processor.
        for (int i = 0; i < 3; ++i) {
            const std::clock_t cpu = std::clock();
            vezes << bench::Mede(c, [&] { semestre::ConsultaSemestre(c, inicio, QString(), centroFim); });
            segundos << QString::number(vezes.last().s, 'f', 3) + QStringLiteral(" (CPU ") +
                            QString::number(double(std::clock() - cpu) / CLOCKS_PER_SEC, 'f', 3) + QLatin1Char(')');
        }
        std::sort(vezes.begin(), vezes.end(), [](const bench::Tempo& a, const bench::Tempo& b) { return a.s < b.s; });
        mediana = vezes.at(1);
        seguidas = segundos.join(QStringLiteral(" / ")) + QStringLiteral(" s");
        out << "  três consultas seguidas: " << seguidas << "\n";
        out.flush();
    }
    const ocupacao::Filtros f = semestre::FiltrosSemestre(inicio, QString(), centroFim);
    {
        // Its two parts: the demand and capacity per subcentre and month, the headcount.
        ocupacao::ResultadoOcupacao o;
        const bench::Tempo t1 = bench::Mede(c, [&] {
            o = ocupacao::ConsultaOcupacaoPorMes(c, f, r.meses, ocupacao::FatorOcupacao(c));
        });
        out << "  demanda e capacidade: " << QString::number(t1.s, 'f', 3) << " s, " << t1.comandos << " comandos\n";
        const bench::Tempo t2 = bench::Mede(c, [&] { ocupacao::CarregaMOD(c, f, o); });
        out << "  MOD por turno e mês: " << QString::number(t2.s, 'f', 3) << " s, " << t2.comandos << " comandos\n";
        out.flush();
    }
    long long linhasRef = 0;
    const bench::Tempo referencia = bench::Mede(c, [&] {
        for (const QString& sql : SqlReferencia(c, f))
            linhasRef += LeTudo(c, sql);
    });
    bench::Linha(out, QStringLiteral("semestre (conjunto)"), conjunto, referencia,
                 QStringLiteral("%1 subcentros, %2 turnos").arg(r.ocupacao.linhas.size()).arg(r.mod.turnos.size()));
    bench::Linha(out, QStringLiteral("semestre (conjunto, mediana de 3 seguidas)"), mediana, referencia, seguidas);
    semestre::ResultadoSemestre porComando;
    const bench::Tempo comando = bench::Mede(c, [&] {
        porComando = semestre::ConsultaSemestre(c, inicio, QString(), centroFim, ocupacao::Leitura::PorComando);
    });
    const bool iguais = semestre::GradeSemestre(porComando) == semestre::GradeSemestre(r) &&
                        semestre::GradeMODSemestre(porComando) == semestre::GradeMODSemestre(r);
    bench::Linha(out, QStringLiteral("semestre (um comando por subcentro, turno e mês)"), comando, referencia,
                 iguais ? QStringLiteral("mesmas grades") : QStringLiteral("GRADES DIFERENTES"));

    // The available capacity of the subcentre with the most demand over the semester.
    QString maior;
    double horas = -1;
    for (const ocupacao::LinhaOcupacao& l : r.ocupacao.linhas)
        if (l.demanda > horas) {
            horas = l.demanda;
            maior = l.subcentro;
        }
    if (!maior.isEmpty()) {
        const capacidade::FiltroCapacidade fc{f.dataIni, f.dataFim, Pad(maior, 15)};
        const double fator = ocupacao::FatorOcupacao(c);
        QVector<capacidade::DiaCapacidade> dias;
        QHash<QString, double> agrupada, porDia;
        // The screen asks only for the days with a capacity row; the grouped read may also hold a
        // day with demand and no capacity, which nobody shows.
        const auto mesmaDemanda = [](const QVector<capacidade::DiaCapacidade>& ds, const QHash<QString, double>& a,
                                     const QHash<QString, double>& b) {
            for (const capacidade::DiaCapacidade& d : ds)
                if (std::abs(a.value(d.data) - b.value(d.data)) > 1e-6)
                    return false;
            return true;
        };
        const bench::Tempo t1 = bench::Mede(c, [&] {
            dias = capacidade::LeCapacidadeDias(c, fc);
            agrupada = capacidade::LeDemandaDias(c, fc.subcentro, dias, fator);
        });
        const bench::Tempo t2 = bench::Mede(c, [&] {
            dias = capacidade::LeCapacidadeDias(c, fc);
            porDia = capacidade::LeDemandaDias(c, fc.subcentro, dias, fator, capacidade::LeituraDemanda::PorDia);
        });
        // The plant's picks go in a line's detail: the line is the same operation at every scale.
        bench::Linha(out, QStringLiteral("capacidade disponível do subcentro de mais demanda (demanda agrupada)"), t1,
                     t2, QStringLiteral("%1, %2 dias; referência: um comando por dia, %3 comandos, %4")
                             .arg(maior.trimmed())
                             .arg(dias.size())
                             .arg(t2.comandos)
                             .arg(mesmaDemanda(dias, agrupada, porDia) ? QStringLiteral("mesma demanda")
                                                                        : QStringLiteral("DEMANDA DIFERENTE")));
    }

    // ---- The month with the most shift rows (the plant's shifts run around its generation date).
    const QDate mesTurnos = [&] {
        const QString mes = FuncaoSubstr(c) + QStringLiteral("(ACTCT_DATA_INI, 1, 6)");
        const QString m = bench::PrimeiroValor(c, QStringLiteral("SELECT ") + mes + QStringLiteral(" FROM CPRACTCT GROUP BY ") + mes +
                                                      QStringLiteral(" ORDER BY COUNT(*) DESC, 1"));
        const QDate d = QDate::fromString(m.trimmed() + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? d : inicio;
    }();

    // ---- The calendar distribution of that month: the project's four set reads against
    // the same numbers as plain grouped statements (shifts per subcentre and day, headcounts,
    // demand from the routing-demand rows, capacity per subcentre).
    {
        const ocupacao::Filtros mes{ocupacao::DataSql(mesTurnos), ocupacao::DataSql(mesTurnos.addMonths(1).addDays(-1)),
                                    QString(), centroFim};
        calendario::ResultadoCalendario cal;
        const bench::Tempo t = bench::MelhorDeTres(c, [&] { cal = calendario::ConsultaCalendario(c, mesTurnos); });
        const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
            LeTudo(c, calendario::SqlTurnosDoMes(c, mesTurnos));
            LeTudo(c, QStringLiteral("SELECT SUBCENTRO, ABREV_SUBCENTRO FROM GRLASBCT"));
            LeTudo(c, QStringLiteral("SELECT DEMANDAMSV.SUBCENTRO, SUM(") + ocupacao::SqlHorasDemanda(c, 1.0) +
                          QStringLiteral(") FROM DEMANDAMSV, VNDAMSET WHERE ") + ocupacao::SqlCondicaoDemandaAberta(c, mes) +
                          QStringLiteral(" GROUP BY DEMANDAMSV.SUBCENTRO"));
            LeTudo(c, QStringLiteral("SELECT ACCMO_RECURSO, SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP) FROM CPRACCMO"
                                     " WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_DATA >= ") +
                          SqlTexto(mes.dataIni) + QStringLiteral(" AND ACCMO_DATA <= ") + SqlTexto(mes.dataFim) +
                          QStringLiteral(" GROUP BY ACCMO_RECURSO"));
        });
        bench::Linha(out, QStringLiteral("distribuição do calendário (") + semestre::TituloMes(mesTurnos) + QLatin1Char(')'), t,
                     ref, QStringLiteral("%1 subcentros").arg(cal.subcentros.size()));
    }

    // ---- The drill-downs of that month's busiest subcentre (most demand hours): its shift matrix
    // (read-only), its items and its largest item's deliveries, against the plain reads of the
    // same rows.
    const ocupacao::Filtros doMes{ocupacao::DataSql(mesTurnos), ocupacao::DataSql(mesTurnos.addMonths(1).addDays(-1)),
                                  QString(), centroFim};
    maior.clear();
    horas = -1;
    for (auto rs = c.bd().consulta(ocupacao::SqlDemandaResumidaPorMes(c, doMes, 1.0)); !rs.eof(); rs.proximo())
        if (rs.campo(QStringLiteral("Demanda")).toDouble() > horas) {
            horas = rs.campo(QStringLiteral("Demanda")).toDouble();
            maior = rs.texto(QStringLiteral("SubCentro"));
        }
    if (!maior.isEmpty()) {
        const semestre::MesDoSubcentro m = semestre::MesDaLinha(maior, doMes.dataIni, QString(), QString(), centroFim);
        turnos::MatrizTurnos matriz;
        const bench::Tempo t = bench::MelhorDeTres(c, [&] {
            matriz = turnos::LeMatrizTurnos(c, {m.subcentro, m.dataIni, m.dataFim, turnos::VersaoJanelas::Periodo,
                                                turnos::OrdemMaquinas::Crescente});
        });
        const QString maquinas = QStringLiteral("SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_SUB_CENTRO = ") +
                                 SqlTexto(m.subcentro, 15);
        const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
            LeTudo(c, QStringLiteral("SELECT * FROM CPRACTCT WHERE ACTCT_MAQUINA IN (") + maquinas +
                          QStringLiteral(") AND ACTCT_DATA_INI >= ") + SqlTexto(m.dataIni) +
                          QStringLiteral(" AND ACTCT_DATA_INI <= ") + SqlTexto(m.dataFim));
            LeTudo(c, QStringLiteral("SELECT * FROM CPRACALE WHERE ACALE_DATA >= ") + SqlTexto(m.dataIni) +
                          QStringLiteral(" AND ACALE_DATA <= ") + SqlTexto(m.dataFim));
        });
        bench::Linha(out, QStringLiteral("turnos do mês do subcentro de mais demanda"), t, ref,
                     QStringLiteral("%1, %2 dias, %3 máquinas").arg(maior.trimmed()).arg(matriz.dias.size()).arg(matriz.maquinas));

        // The reference of a list: the same rows and figures in two plain grouped reads from the
        // subcentre's demand rows, the rows (description and open quantity, each delivery once)
        // and their hours with the free capacity of the planned dates (the days of occupation).
        const double fator = ocupacao::FatorOcupacao(c);
        const QString horas = ocupacao::SqlHorasDemanda(c, fator);
        const QString subcentro = QStringLiteral(" AND DEMANDAMSV.SUBCENTRO = ") + SqlTexto(m.subcentro, 15);
        const auto referencia = [&](const QString& colunas, const QString& mais) {
            LeTudo(c, QStringLiteral("SELECT ") + colunas +
                          QStringLiteral(", AITCD_DESCRICAO, SUM(QTDE) FROM (SELECT DISTINCT AMSET_EMPRESA, AMSET_UNIDADE, "
                                         "AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_PRODUTO, AMSET_REV, "
                                         "AMSET_ENTREG_PREV, AMSET_QTD_ENC - AMSET_QTD_ENTREGUE AS QTDE FROM DEMANDAMSV CROSS "
                                         "JOIN VNDAMSET WHERE ") +
                          ocupacao::SqlCondicaoDemandaAberta(c, m.filtros(), true) + subcentro + mais +
                          QStringLiteral(") E CROSS JOIN ENGAITCD WHERE AITCD_COD_ITEM = AMSET_PRODUTO GROUP BY ") + colunas +
                          QStringLiteral(", AITCD_DESCRICAO"));
            LeTudo(c, QStringLiteral("SELECT ") + colunas + QStringLiteral(", SUM(") + horas +
                          QStringLiteral("), SUM(CASE WHEN ACCMO_DATA IS NOT NULL THEN ") + horas +
                          QStringLiteral(" END), SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP), COUNT(ACCMO_DATA) FROM DEMANDAMSV "
                                         "CROSS JOIN VNDAMSET LEFT JOIN CPRACCMO ON ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = "
                                         "DEMANDAMSV.SUBCENTRO AND ACCMO_DATA = AMSET_ENTREG_PREV AND ACCMO_TEMPO_CAPAC - "
                                         "ACCMO_TEMPO_OP <> 0 WHERE ") +
                          ocupacao::SqlCondicaoDemandaAberta(c, m.filtros(), true) + subcentro + mais +
                          QStringLiteral(" GROUP BY ") + colunas);
        };
        QVector<ocupacao::DemandaItem> itens;
        const bench::Tempo ti = bench::MelhorDeTres(c, [&] {
            itens = ocupacao::ItensDoSubcentro(c, m.filtros(), m.subcentro, fator);
        });
        const bench::Tempo refi = bench::MelhorDeTres(c, [&] { referencia(QStringLiteral("AMSET_PRODUTO, AMSET_REV"), {}); });
        bench::Linha(out, QStringLiteral("itens do mês do subcentro de mais demanda"), ti, refi,
                     QStringLiteral("%1, %2 itens").arg(maior.trimmed()).arg(itens.size()));
        if (!itens.isEmpty()) {
            const ocupacao::DemandaItem grande = *std::max_element(
                itens.begin(), itens.end(),
                [](const ocupacao::DemandaItem& a, const ocupacao::DemandaItem& b) { return a.horas < b.horas; });
            QVector<ocupacao::DemandaEntrega> entregas;
            const bench::Tempo te = bench::MelhorDeTres(c, [&] {
                entregas = ocupacao::EntregasDoItem(c, m.filtros(), m.subcentro, grande.produto, grande.revisao, fator);
            });
            const bench::Tempo refe = bench::MelhorDeTres(c, [&] {
                referencia(QStringLiteral("AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, "
                                          "AMSET_ENTREG_PREV, AMSET_PRODUTO, AMSET_REV"),
                           QStringLiteral(" AND AMSET_PRODUTO = ") + SqlTexto(grande.produto, 16) +
                               QStringLiteral(" AND AMSET_REV = ") + SqlTexto(grande.revisao, 2));
            });
            bench::Linha(out, QStringLiteral("entregas do maior item"), te, refe,
                         QStringLiteral("%1, %2 entregas").arg(grande.produto.trimmed()).arg(entregas.size()));
        }
    }
    return iguais ? 0 : 1;
}
