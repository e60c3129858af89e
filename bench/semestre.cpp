// Benchmark of the semester occupation (menu 1.5.1.2) and of the available capacity of a
// subcentre (menu 1.5.2.2) on a large plant: the semester query as the screen runs it (demand,
// capacity of all the subcentres and headcount of all shifts and months, set-based) against
// the screen's own statements read raw, and one statement per subcentre, shift and month against
// the same; the available capacity of the busiest subcentre over the semester with the demand of
// its days in one grouped statement against its statements read raw (the time of one statement
// per day in the detail); the calendar distribution of the first
// month (menu 1.5.1.1) and the drill-downs of the busiest subcentre's first month (its shift
// matrix, its items and its largest item's deliveries). Works on a copy of the SQLite file.
//   bench_semestre BANCO.db [--inicio MMYYYY] [--empresa 01 --unidade UN01]

#include "Medida.h"

#include "common/base/Dialeto.h"
#include "mps/consultas/CalendarioProducao.h"
#include "mps/consultas/CapacidadeSubcentro.h"
#include "mps/consultas/OcupacaoSemestre.h"
#include "common/capacidade/DemandaSubcentro.h"
#include "common/capacidade/MatrizTurnos.h"
#include "common/capacidade/SqlOcupacao.h"

#include <cmath>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

using namespace Qt::Literals::StringLiterals;

using namespace qor;

namespace {

QTextStream out(stdout);

using bench::LeTudo;

// The semester's statements as the screen sends them on this kind (ConsultaOcupacaoPorMes and
// CarregaMOD): the demand per subcentre and month from the writers' summary, the capacity and the
// headcount of the subcentres of its answer (given: those the project listed), and on our kinds the
// subcentres of the work-centre range first. Read raw, they are what the screen cannot go below.
QStringList SqlDaTela(const Contexto& c, const ocupacao::Filtros& f, double fator, const QStringList& subcentros)
{
    if (!TipoDaPlataforma(c))
        return {ocupacao::SqlDemandaPorMes(c, f, fator), ocupacao::SqlCapacidadeSubcentros(c, f), ocupacao::SqlMODDias(c, f)};
    QStringList r{ocupacao::SqlSubcentrosFaixa(c, f), ocupacao::SqlDemandaResumidaPorMes(c, f, fator)};
    if (!subcentros.isEmpty())
        r << ocupacao::SqlCapacidadeSubcentros(c, f, &subcentros) << ocupacao::SqlMODDias(c, f, &subcentros);
    return r;
}

// The first month of open demand.
QDate InicioPadrao(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT MIN(AMSET_ENTREG_PREV) FROM VNDAMSET WHERE AMSET_EMPRESA = "_s +
                              SqlTexto(c.gEmpresa) + u" AND AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                              u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"_s);
    const QDate d = QDate::fromString(rs.eof() ? QString() : rs.texto(0).trimmed(), u"yyyyMMdd"_s);
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a ocupação no semestre e a capacidade disponível no subcentro."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    bench::OpcaoPostgresql(p);
    p.addOption({u"inicio"_s, u"Mês inicial MMYYYY (padrão: o da primeira entrega aberta)."_s,
                 u"mes"_s});
    p.addOption({u"empresa"_s, u"Empresa."_s, u"codigo"_s});
    p.addOption({u"unidade"_s, u"Unidade."_s, u"codigo"_s});
    p.process(app);
    const QString planta = bench::PlantaInformada(p, out);
    if (planta.isEmpty())
        return 2;
    QTemporaryDir pasta;
    const QString banco = bench::CopiaDeTrabalho(planta, pasta.path(), u"semestre.db"_s, out);
    if (banco.isEmpty())
        return 2;
    Contexto c;
    bench::Abre(c, banco, p.value(u"empresa"_s), p.value(u"unidade"_s), false);
    QDate inicio = InicioPadrao(c);
    if (p.isSet(u"inicio"_s)) {
        QString mmaaaa;
        if (!semestre::ConfereMes(p.value(u"inicio"_s), &mmaaaa).isEmpty()) {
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
            segundos << QString::number(vezes.last().s, 'f', 3) + u" (CPU "_s +
                            QString::number(double(std::clock() - cpu) / CLOCKS_PER_SEC, 'f', 3) + QLatin1Char(')');
        }
        std::sort(vezes.begin(), vezes.end(), [](const bench::Tempo& a, const bench::Tempo& b) { return a.s < b.s; });
        mediana = vezes.at(1);
        seguidas = segundos.join(u" / "_s) + u" s"_s;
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
    QStringList subcentros;
    for (const ocupacao::LinhaOcupacao& l : r.ocupacao.linhas)
        subcentros << l.subcentro;
    const QStringList daTela = SqlDaTela(c, f, ocupacao::FatorOcupacao(c), subcentros);
    const bench::Tempo referencia = bench::Mede(c, [&] {
        for (const QString& sql : daTela)
            LeTudo(c, sql);
    });
    bench::Linha(out, u"semestre (conjunto)"_s, conjunto, referencia,
                 u"%1 subcentros, %2 turnos"_s.arg(r.ocupacao.linhas.size()).arg(r.mod.turnos.size()));
    bench::Linha(out, u"semestre (conjunto, mediana de 3 seguidas)"_s, mediana, referencia, seguidas);
    semestre::ResultadoSemestre porComando;
    const bench::Tempo comando = bench::Mede(c, [&] {
        porComando = semestre::ConsultaSemestre(c, inicio, QString(), centroFim, ocupacao::Leitura::PorComando);
    });
    const bool iguais = semestre::GradeSemestre(porComando) == semestre::GradeSemestre(r) &&
                        semestre::GradeMODSemestre(porComando) == semestre::GradeMODSemestre(r);
    bench::Linha(out, u"semestre (um comando por subcentro, turno e mês)"_s, comando, referencia,
                 iguais ? u"mesmas grades"_s : u"GRADES DIFERENTES"_s);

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
        // Reference: the screen's two statements read raw. The per-day road (one statement a day,
        // some hundred times slower) is no reference: its time goes in the detail.
        const bench::Tempo ref = bench::Mede(c, [&] {
            LeTudo(c, capacidade::SqlCapacidadeDias(c, fc));
            if (!dias.isEmpty())
                LeTudo(c, ocupacao::SqlDemandaResumidaDoSubcentro(
                              c, {dias.first().data, dias.last().data, QString(), QString()}, fator, fc.subcentro));
        });
        // The plant's picks go in a line's detail: the line is the same operation at every scale.
        bench::Linha(out, u"capacidade disponível do subcentro de mais demanda (demanda agrupada)"_s, t1,
                     ref, u"%1, %2 dias; um comando por dia: %3 s, %4 comandos, %5"_s
                             .arg(maior.trimmed())
                             .arg(dias.size())
                             .arg(QString::number(t2.s, 'f', 3))
                             .arg(t2.comandos)
                             .arg(mesmaDemanda(dias, agrupada, porDia) ? u"mesma demanda"_s
                                                                        : u"DEMANDA DIFERENTE"_s));
    }

    // ---- The month with the most shift rows (the plant's shifts run around its generation date).
    const QDate mesTurnos = [&] {
        const QString mes = FuncaoSubstr(c) + u"(ACTCT_DATA_INI, 1, 6)"_s;
        const QString m = bench::PrimeiroValor(c, u"SELECT "_s + mes + u" FROM CPRACTCT GROUP BY "_s + mes +
                                                      u" ORDER BY COUNT(*) DESC, 1"_s);
        const QDate d = QDate::fromString(m.trimmed() + u"01"_s, u"yyyyMMdd"_s);
        return d.isValid() ? d : inicio;
    }();

    // ---- The calendar distribution of that month: the project's four set reads against the
    // same four statements read raw (shifts per subcentre and day, headcounts, demand from the
    // writers' summary, capacity of the subcentres listed).
    {
        calendario::ResultadoCalendario cal;
        const bench::Tempo t = bench::MelhorDeTres(c, [&] { cal = calendario::ConsultaCalendario(c, mesTurnos); });
        QStringList codigos;
        for (const calendario::SubcentroCalendario& s : cal.subcentros)
            codigos << s.subcentro;
        const ocupacao::Filtros mes{ocupacao::DataSql(mesTurnos), ocupacao::DataSql(mesTurnos.addMonths(1).addDays(-1)),
                                    QString(), u"ZZZZZZZZZZZZZZZ"_s};
        const double fator = ocupacao::FatorOcupacao(c);
        const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
            LeTudo(c, calendario::SqlTurnosDoMes(c, mesTurnos));
            LeTudo(c, calendario::SqlHeadcounts(c));
            LeTudo(c, ocupacao::SqlDemandaResumidaPorMes(c, mes, fator));
            LeTudo(c, calendario::SqlCapacidadeDoMes(c, mesTurnos, codigos));
        });
        bench::Linha(out, u"distribuição do calendário ("_s + semestre::TituloMes(mesTurnos) + QLatin1Char(')'), t,
                     ref, u"%1 subcentros"_s.arg(cal.subcentros.size()));
    }

    // ---- The drill-downs of that month's busiest subcentre (most demand hours): its shift matrix
    // (read-only), its items and its largest item's deliveries, against the plain reads of the
    // same rows.
    const ocupacao::Filtros doMes{ocupacao::DataSql(mesTurnos), ocupacao::DataSql(mesTurnos.addMonths(1).addDays(-1)),
                                  QString(), centroFim};
    maior.clear();
    horas = -1;
    for (auto rs = c.bd().consulta(ocupacao::SqlDemandaResumidaPorMes(c, doMes, 1.0)); !rs.eof(); rs.proximo())
        if (rs.campo(u"Demanda"_s).toDouble() > horas) {
            horas = rs.campo(u"Demanda"_s).toDouble();
            maior = rs.texto(u"SubCentro"_s);
        }
    if (!maior.isEmpty()) {
        const semestre::MesDoSubcentro m = semestre::MesDaLinha(maior, doMes.dataIni, QString(), QString(), centroFim);
        turnos::MatrizTurnos matriz;
        const bench::Tempo t = bench::MelhorDeTres(c, [&] {
            matriz = turnos::LeMatrizTurnos(c, {m.subcentro, m.dataIni, m.dataFim, turnos::VersaoJanelas::Periodo,
                                                turnos::OrdemMaquinas::Crescente});
        });
        const QString maquinas = u"SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_SUB_CENTRO = "_s +
                                 SqlTexto(m.subcentro, 15);
        const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
            LeTudo(c, u"SELECT * FROM CPRACTCT WHERE ACTCT_MAQUINA IN ("_s + maquinas +
                          u") AND ACTCT_DATA_INI >= "_s + SqlTexto(m.dataIni) +
                          u" AND ACTCT_DATA_INI <= "_s + SqlTexto(m.dataFim));
            LeTudo(c, u"SELECT * FROM CPRACALE WHERE ACALE_DATA >= "_s + SqlTexto(m.dataIni) +
                          u" AND ACALE_DATA <= "_s + SqlTexto(m.dataFim));
        });
        bench::Linha(out, u"turnos do mês do subcentro de mais demanda"_s, t, ref,
                     u"%1, %2 dias, %3 máquinas"_s.arg(maior.trimmed()).arg(matriz.dias.size()).arg(matriz.maquinas));

        // The reference of a list: the same rows and figures in two plain grouped reads from the
        // subcentre's demand rows, the rows (description and open quantity, each delivery once)
        // and their hours with the free capacity of the planned dates (the days of occupation).
        const double fator = ocupacao::FatorOcupacao(c);
        const QString horas = ocupacao::SqlHorasDemanda(c, fator);
        const QString subcentro = u" AND DEMANDAMSV.SUBCENTRO = "_s + SqlTexto(m.subcentro, 15);
        const auto referencia = [&](const QString& colunas, const QString& mais) {
            LeTudo(c, u"SELECT "_s + colunas +
                          u", AITCD_DESCRICAO, SUM(QTDE) FROM (SELECT DISTINCT AMSET_EMPRESA, AMSET_UNIDADE, "
                                         "AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_PRODUTO, AMSET_REV, "
                                         "AMSET_ENTREG_PREV, AMSET_QTD_ENC - AMSET_QTD_ENTREGUE AS QTDE FROM DEMANDAMSV CROSS "
                                         "JOIN VNDAMSET WHERE "_s +
                          ocupacao::SqlCondicaoDemandaAberta(c, m.filtros(), true) + subcentro + mais +
                          u") E CROSS JOIN ENGAITCD WHERE AITCD_COD_ITEM = AMSET_PRODUTO GROUP BY "_s + colunas +
                          u", AITCD_DESCRICAO"_s);
            LeTudo(c, u"SELECT "_s + colunas + u", SUM("_s + horas +
                          u"), SUM(CASE WHEN ACCMO_DATA IS NOT NULL THEN "_s + horas +
                          u" END), SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP), COUNT(ACCMO_DATA) FROM DEMANDAMSV "
                                         "CROSS JOIN VNDAMSET LEFT JOIN CPRACCMO ON ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = "
                                         "DEMANDAMSV.SUBCENTRO AND ACCMO_DATA = AMSET_ENTREG_PREV AND ACCMO_TEMPO_CAPAC - "
                                         "ACCMO_TEMPO_OP <> 0 WHERE "_s +
                          ocupacao::SqlCondicaoDemandaAberta(c, m.filtros(), true) + subcentro + mais +
                          u" GROUP BY "_s + colunas);
        };
        QVector<ocupacao::DemandaItem> itens;
        const bench::Tempo ti = bench::MelhorDeTres(c, [&] {
            itens = ocupacao::ItensDoSubcentro(c, m.filtros(), m.subcentro, fator);
        });
        const bench::Tempo refi = bench::MelhorDeTres(c, [&] { referencia(u"AMSET_PRODUTO, AMSET_REV"_s, {}); });
        bench::Linha(out, u"itens do mês do subcentro de mais demanda"_s, ti, refi,
                     u"%1, %2 itens"_s.arg(maior.trimmed()).arg(itens.size()));
        if (!itens.isEmpty()) {
            const ocupacao::DemandaItem grande = *std::max_element(
                itens.begin(), itens.end(),
                [](const ocupacao::DemandaItem& a, const ocupacao::DemandaItem& b) { return a.horas < b.horas; });
            QVector<ocupacao::DemandaEntrega> entregas;
            const bench::Tempo te = bench::MelhorDeTres(c, [&] {
                entregas = ocupacao::EntregasDoItem(c, m.filtros(), m.subcentro, grande.produto, grande.revisao, fator);
            });
            const bench::Tempo refe = bench::MelhorDeTres(c, [&] {
                referencia(u"AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, "
                                          "AMSET_ENTREG_PREV, AMSET_PRODUTO, AMSET_REV"_s,
                           u" AND AMSET_PRODUTO = "_s + SqlTexto(grande.produto, 16) +
                               u" AND AMSET_REV = "_s + SqlTexto(grande.revisao, 2));
            });
            bench::Linha(out, u"entregas do maior item"_s, te, refe,
                         u"%1, %2 entregas"_s.arg(grande.produto.trimmed()).arg(entregas.size()));
        }
    }
    return iguais ? 0 : 1;
}
