#include "sfc/plano/SimulacaoDiaria.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

double Arredonda2(double v) { return std::round(v * 100.0) / 100.0; }

// One window of the calendar as the walk uses it.
struct Vaga {
    int dia = 0;
    JanelaDia janela;
    double restante = 0;
    bool usada = false;
};

// The clock moved by the hours of a placement: whole hours, then the minutes of the rounded
// hours' fraction (rounded to the whole minute).
int Avanca(int minutos, double horas, double arredondadas)
{
    const double inteiras = std::floor(horas);
    return minutos + static_cast<int>(inteiras) * 60 + static_cast<int>(std::lround(60.0 * (arredondadas - inteiras)));
}

} // namespace

QString HoraMinutos(int minutos)
{
    const int m = ((minutos % 1440) + 1440) % 1440;
    return u"%1:%2"_s.arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

QVector<LinhaSimulacao> SimulaCapacidadeDiaria(const EntradaSimulacao& e)
{
    QVector<LinhaSimulacao> linhas;
    // The calendar: every window of every capacity day; a day without windows gets one that
    // never takes load.
    QVector<Vaga> vagas;
    QVector<int> primeiraDoDia;
    for (int d = 0; d < e.dias.size(); ++d) {
        primeiraDoDia.append(static_cast<int>(vagas.size()));
        if (e.dias[d].janelas.isEmpty()) {
            vagas.append({d, JanelaDia{}, 0, false});
            continue;
        }
        for (const JanelaDia& j : e.dias[d].janelas) {
            double l = (j.fim() - j.inicio()) / 60.0;
            if (e.utilizacao != 0)
                l *= e.utilizacao;
            vagas.append({d, j, Arredonda2(l), false});
        }
    }
    const double f = e.fator == 0 ? 1 : e.fator;
    int atual = -1;
    int relogio = 0; // minutes from the start of the current window's day
    bool primeira = true;
    int sequencia = 0;
    QString anterior;
    // The first window with capacity from a given one on (the calendar is walked once: the walk
    // is bounded by the last capacity day).
    const auto proximaComSaldo = [&](int de) {
        for (int i = de; i < vagas.size(); ++i)
            if (vagas[i].restante > 0)
                return i;
        return -1;
    };
    for (const OrdemSimulacao& o : e.ordens) {
        if (vagas.isEmpty())
            break;
        const auto troca = e.setups.constFind({o.item, anterior});
        const bool temTroca = troca != e.setups.cend();
        const double preparoGravado = temTroca ? troca->preparacao : o.preparo;
        const QString qualificacao = temTroca ? troca->qualificacao : o.qualificacao;
        anterior = o.item;
        if (!o.temOperacoes || o.operacoes <= 0)
            continue;
        const double loteMedio = o.lotes / o.operacoes;
        // A zero mean batch cannot give hours: the order is not placed.
        if (loteMedio == 0)
            continue;
        const double horasPreparo = preparoGravado * f;
        const double execucao = o.execucao * f;
        const double h = horasPreparo + execucao * (o.quantidade / loteMedio);
        const double hr = Arredonda2(h);
        int dia = -1;
        for (int d = 0; d < e.dias.size(); ++d)
            if (e.dias[d].data == o.dataInicio) {
                dia = d;
                break;
            }
        if (dia < 0)
            continue;
        const int primeiraVaga = primeiraDoDia[dia];
        if (primeira && vagas[primeiraVaga].restante > 0) {
            atual = primeiraVaga;
            relogio = vagas[atual].janela.inicio();
            primeira = false;
        }
        const int w = proximaComSaldo(primeiraVaga);
        if (w < 0) {
            ++sequencia;
            continue;
        }
        if (primeira) {
            atual = w;
            relogio = vagas[w].janela.inicio();
            primeira = false;
        }
        if (w != atual) {
            atual = w;
            if (!vagas[w].usada)
                relogio = vagas[w].janela.inicio();
        }
        LinhaSimulacao base;
        base.op = o.op;
        base.item = o.item;
        base.revisao = o.revisao;
        base.descricao = o.descricao;
        base.quantidade = o.quantidade;
        base.dataInicio = o.dataInicio;
        base.horaInicio = o.horaInicio.left(2) + QLatin1Char(':') + o.horaInicio.mid(2, 2);
        base.dataOrdem = e.dias[vagas[w].dia].data;
        base.horaOrdem = HoraMinutos(relogio);
        base.horasPreparo = horasPreparo;
        base.qualificacao = qualificacao;
        base.loteMedio = loteMedio;
        base.tempoExecucao = execucao;
        base.preparoGravado = preparoGravado;
        Vaga& v = vagas[w];
        if (hr <= v.restante) {
            LinhaSimulacao l = base;
            l.sequencia = ++sequencia;
            l.horas = h;
            l.data = base.dataOrdem;
            l.hora = base.horaOrdem;
            linhas.append(l);
            relogio = Avanca(relogio, h, hr);
            v.restante = relogio > v.janela.fim() ? 0 : Arredonda2(v.restante - hr);
            v.usada = true;
            continue;
        }
        // Split: what fits in W, then the rest over the next windows with capacity.
        LinhaSimulacao l = base;
        l.sequencia = ++sequencia;
        l.horas = v.restante;
        l.data = base.dataOrdem;
        l.hora = base.horaOrdem;
        linhas.append(l);
        double resto = Arredonda2(hr - v.restante);
        v.restante = 0;
        v.usada = true;
        while (resto > 0) {
            const int x = proximaComSaldo(primeiraDoDia[vagas[atual].dia]);
            if (x < 0) {
                ++sequencia;
                break;
            }
            Vaga& y = vagas[x];
            LinhaSimulacao c;
            c.continuacao = true;
            c.dataOrdem = base.dataOrdem;
            c.horaOrdem = base.horaOrdem;
            c.horasPreparo = horasPreparo;
            c.qualificacao = qualificacao;
            c.loteMedio = loteMedio;
            c.tempoExecucao = execucao;
            c.preparoGravado = preparoGravado;
            c.sequencia = ++sequencia;
            c.data = e.dias[y.dia].data;
            c.hora = HoraMinutos(y.janela.inicio());
            if (resto <= y.restante) {
                c.horas = resto;
                linhas.append(c);
                atual = x;
                relogio = Avanca(y.janela.inicio(), resto, resto);
                y.restante = relogio > y.janela.fim() ? 0 : Arredonda2(y.restante - resto);
                y.usada = true;
                resto = 0;
            } else {
                c.horas = y.restante;
                linhas.append(c);
                resto = Arredonda2(resto - y.restante);
                y.restante = 0;
                y.usada = true;
            }
        }
    }
    if (linhas.isEmpty())
        linhas.append(LinhaSimulacao{});
    return linhas;
}

JanelaEncontrada CarregaJanelasTurno(const QVector<JanelaDia>& janelas, const QString& hora, const QString& modo)
{
    JanelaEncontrada r;
    r.hora = hora;
    if (janelas.isEmpty())
        return r;
    const auto comeco = [](const JanelaDia& j) { return HoraMinutos(j.inicio()); };
    if (modo != QLatin1String("1")) {
        for (const JanelaDia& j : janelas)
            if (j.sinal == QLatin1Char('+'))
                return {true, comeco(j)};
        return r;
    }
    const int t = hora.left(2).toInt() * 60 + hora.mid(3, 2).toInt();
    for (int i = 0; i < janelas.size(); ++i) {
        const JanelaDia& j = janelas[i];
        if (!(j.inicio() <= t && t <= j.fim()))
            continue;
        if (j.sinal == QLatin1Char('+'))
            return {true, hora};
        if (i + 1 >= janelas.size())
            return r;
        if (janelas[i + 1].sinal == QLatin1Char('+'))
            return {true, comeco(janelas[i + 1])};
        ++i; // a pause after a pause: the walk goes on after it
    }
    return r;
}

} // namespace qor::sfc
