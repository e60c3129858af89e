// The walk of an order over its subcentre's shifts in the plan by shift: setup first, then a row
// per shift with the quantity made and the hours used, and the ends of the walk.

#include "sfc/plano/PlanoTurnos.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::sfc;

namespace {

enum Planta { Dia, Noite, PrimeiroSemJanelas };

// Two days, each with shift 1 in two windows (06:00-10:00, 10:15-14:00) and shift 2 of 7 h 30
// (14:00-21:30); the night plant adds shift 3 from 22:00 to 06:00 of the next day; the last
// plant has a day before them whose windows no machine works.
CapacidadeTurnos Capacidade(double percentual, Planta planta)
{
    const bool noturno = planta == Noite;
    CapacidadeTurnos c;
    c.percentual = percentual;
    for (const char* d : {"20260105", "20260106"}) {
        DiaSimulacao dia{QString::fromLatin1(d), {{6, 0, 10, 0, QLatin1Char('+'), 1}, {10, 15, 14, 0, QLatin1Char('+'), 1},
                                                  {14, 0, 21, 30, QLatin1Char('+'), 2}}};
        if (noturno)
            dia.janelas.append({22, 0, 6, 0, QLatin1Char('+'), 3});
        c.dias.append(dia);
    }
    if (planta == PrimeiroSemJanelas)
        c.dias.prepend({u"20260104"_s, {}});
    return c;
}

} // namespace

TEST(PlanoTurnos, PasseioDaOrdemPelosTurnos)
{
    struct Caso {
        const char* nome;
        double quantidade;
        const char *data, *hora;
        double preparo, execucao, lote;
        double percentual;
        Planta planta;
        const char* esperado; // rows "quantity/hours/setup"
    };
    for (const Caso& c : {
             Caso{"one shift of two windows", 3, "20260105", "0600", 0, 1, 1, 0, Dia, "3.00/3.00/0.00"},
             Caso{"split, 7 h 30 kept whole", 20, "20260105", "0600", 1, 1, 1, 0, Dia, "6.00/6.75/1.00 7.00/7.50/0.00 7.00/7.00/0.00"},
             Caso{"setup over windows", 2, "20260105", "0600", 9, 1, 1, 0, Dia, "0.00/0.00/9.00 2.00/2.00/0.00"},
             Caso{"start in a gap", 10, "20260105", "1005", 1, 1, 1, 0, Dia, "0.00/0.00/0.00"},
             Caso{"start after the day's windows", 10, "20260105", "2300", 1, 1, 1, 0, Dia, "0.00/0.00/1.00"},
             Caso{"start at a window's end", 10, "20260105", "1000", 1, 1, 1, 0, Dia, "2.00/2.75/1.00 7.00/7.50/0.00 1.00/1.00/0.00"},
             Caso{"an order of 1 by fractions", 1, "20260105", "0600", 0, 10, 1, 0, Dia, "0.78/7.75/0.00 0.22/2.20/0.00"},
             Caso{"fractions below 1 end the order", 2, "20260105", "0600", 0, 10, 1, 0, Dia,
                  "0.78/7.75/0.00 0.75/7.50/0.00 0.47/4.70/0.00"},
             Caso{"no run time: made with the setup", 5, "20260105", "0600", 1, 0, 1, 0, Dia, "5.00/0.00/1.00"},
             Caso{"lot 0: made with the setup", 5, "20260105", "0600", 1, 1, 0, 0, Dia, "5.00/0.00/1.00"},
             Caso{"85 %", 10, "20260105", "0600", 0, 1, 1, 85, Dia, "6.00/6.59/0.00 4.00/4.00/0.00"},
             Caso{"0 % unscaled", 3, "20260105", "0600", 0, 1, 1, 0, Dia, "3.00/3.00/0.00"},
             Caso{"negative % unscaled", 3, "20260105", "0600", 0, 1, 1, -50, Dia, "3.00/3.00/0.00"},
             Caso{"night window ends the next day", 10, "20260105", "2300", 1, 1, 1, 0, Noite, "6.00/6.00/1.00 4.00/4.00/0.00"},
             Caso{"no capacity day", 10, "20260110", "0600", 1, 1, 1, 0, Dia, "0.00/0.00/0.00"},
             Caso{"a day without windows passed over", 3, "20260104", "0600", 0, 1, 1, 0, PrimeiroSemJanelas, "3.00/3.00/0.00"},
         }) {
        OrdemTurnos o;
        o.quantidade = c.quantidade;
        o.dataInicio = QString::fromLatin1(c.data);
        o.horaInicio = QString::fromLatin1(c.hora);
        o.preparo = c.preparo;
        o.execucao = c.execucao;
        o.lotes = c.lote;
        o.operacoes = 1;
        QStringList linhas;
        for (const TurnoOrdem& t : PercorreTurnos(o, Capacidade(c.percentual, c.planta), 1))
            linhas << u"%1/%2/%3"_s.arg(t.quantidade, 0, 'f', 2).arg(t.horas, 0, 'f', 2).arg(t.preparo, 0, 'f', 2);
        EXPECT_EQ(linhas.join(QLatin1Char(' ')).toStdString(), c.esperado) << c.nome;
    }
}
