#include "sfc/plano/PlanoTurnos.h"

#include <algorithm>
#include <cmath>

namespace qor::sfc {

namespace {

double Arredonda2(double v) { return std::round(v * 100) / 100; }

} // namespace

QVector<TurnoOrdem> PercorreTurnos(const OrdemTurnos& o, const CapacidadeTurnos& c, double fator)
{
    if (fator == 0)
        fator = 1;
    const double escala = c.percentual > 0 ? c.percentual / 100 : 1;
    const double setup = fator * o.preparo, execucao = fator * o.execucao;
    const double lote = o.operacoes > 0 ? o.lotes / o.operacoes : 0;
    // The kit's lot-0 rule: no run part. Without it the order is made once its setup is done.
    const bool semExecucao = execucao <= 0 || lote <= 0;
    const int inicio = o.horaInicio.left(2).toInt() * 60 + o.horaInicio.mid(2, 2).toInt();

    QVector<TurnoOrdem> r;
    double restaPreparo = setup, resta = o.quantidade, horas = 0;
    // The shift's row: what it makes of the quantity left, and the hours it takes.
    const auto escreve = [&] {
        TurnoOrdem t;
        t.preparo = r.isEmpty() ? setup : 0;
        if (semExecucao) {
            if (restaPreparo <= 0) {
                t.quantidade = resta;
                resta = 0;
            }
        } else {
            const double p = lote * horas / execucao;
            if (resta > p) {
                t.quantidade = p < 1 ? Arredonda2(p) : std::floor(p);
                t.horas = horas;
                resta -= t.quantidade;
            } else {
                t.quantidade = resta;
                t.horas = execucao * resta / lote;
                resta = 0;
            }
        }
        r.append(t);
        horas = 0;
    };

    auto dia = std::lower_bound(c.dias.begin(), c.dias.end(), o.dataInicio,
                                [](const DiaSimulacao& d, const QString& data) { return d.data < data; });
    bool achou = false, primeira = true;
    for (; dia != c.dias.end() && resta > 0; ++dia) {
        const QVector<JanelaDia>& js = dia->janelas;
        const int n = static_cast<int>(js.size());
        int i = 0;
        int turno = js[0].turno;
        while (resta > 0 && i < n) {
            if (!achou) {
                // The start window: the first that ends at or after the order's start.
                while (i < n && js[i].fim() < inicio)
                    ++i;
                if (i == n) {
                    // None today: the order's first row, then the next day.
                    if (r.isEmpty())
                        escreve();
                    break;
                }
                achou = true;
                turno = js[i].turno;
            }
            const JanelaDia& j = js[i];
            if (primeira) {
                primeira = false;
                if (j.inicio() > inicio) // the start lies before the window: no walk
                    return {TurnoOrdem()};
                const double disponivel = (j.fim() - inicio) / 60.0 * escala;
                if (disponivel >= restaPreparo) {
                    horas = Arredonda2(disponivel - restaPreparo);
                    restaPreparo = 0;
                } else {
                    horas = 0;
                    restaPreparo = std::max(0.0, restaPreparo - disponivel);
                }
            } else {
                const double capacidade = (j.fim() - j.inicio()) / 60.0 * escala;
                const double x = Arredonda2(capacidade + horas - restaPreparo);
                if (x > 0) {
                    horas = x;
                    restaPreparo = 0;
                } else {
                    restaPreparo = std::max(0.0, restaPreparo - capacidade - horas);
                    horas = 0;
                }
            }
            ++i;
            // A row when the shift ends: the day's last window or the next shift's.
            if (i == n) {
                escreve();
            } else if (js[i].turno != turno) {
                escreve();
                turno = js[i].turno;
            }
        }
    }
    if (r.isEmpty())
        r.append(TurnoOrdem());
    return r;
}

} // namespace qor::sfc
