#include "sfc/plano/SimulacaoDiaria.h"

#include <cmath>
#include <optional>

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

// The calendar: every window of every capacity day, its length shortened by the utilisation; a
// day without windows gets one that never takes load.
struct Calendario {
    QVector<Vaga> vagas;
    QVector<int> primeiraDoDia; // the first window of each day

    // The first window with capacity from a given one on, -1 when none (the calendar is walked
    // once: the walk is bounded by the last capacity day).
    int proximaComSaldo(int de) const
    {
        for (int i = de; i < vagas.size(); ++i)
            if (vagas[i].restante > 0)
                return i;
        return -1;
    }
};

Calendario MontaCalendario(const EntradaSimulacao& e)
{
    Calendario c;
    for (int d = 0; d < e.dias.size(); ++d) {
        c.primeiraDoDia.append(static_cast<int>(c.vagas.size()));
        if (e.dias[d].janelas.isEmpty()) {
            c.vagas.append({d, JanelaDia{}, 0, false});
            continue;
        }
        for (const JanelaDia& j : e.dias[d].janelas) {
            double l = (j.fim() - j.inicio()) / 60.0;
            if (e.utilizacao != 0)
                l *= e.utilizacao;
            c.vagas.append({d, j, Arredonda2(l), false});
        }
    }
    return c;
}

// What an order loads: its setup (the product change's when SeqEntreProduto has the pair), its
// mean batch and its hours.
struct CargaOrdem {
    double preparoGravado = 0, horasPreparo = 0, execucao = 0, loteMedio = 0;
    double horas = 0, arredondadas = 0;
    QString qualificacao;
};

// None when the order gives no hours: no operation sums, or a zero mean batch.
std::optional<CargaOrdem> CargaDaOrdem(const EntradaSimulacao& e, const OrdemSimulacao& o, const QString& anterior,
                                       double f)
{
    if (!o.temOperacoes || o.operacoes <= 0)
        return std::nullopt;
    CargaOrdem k;
    const auto troca = e.setups.constFind({o.item, anterior});
    const bool temTroca = troca != e.setups.cend();
    k.preparoGravado = temTroca ? troca->preparacao : o.preparo;
    k.qualificacao = temTroca ? troca->qualificacao : o.qualificacao;
    k.loteMedio = o.lotes / o.operacoes;
    if (k.loteMedio == 0)
        return std::nullopt;
    k.horasPreparo = k.preparoGravado * f;
    k.execucao = o.execucao * f;
    k.horas = k.horasPreparo + k.execucao * (o.quantidade / k.loteMedio);
    k.arredondadas = Arredonda2(k.horas);
    return k;
}

// The capacity day of a date, -1 when none.
int DiaDaData(const EntradaSimulacao& e, const QString& data)
{
    for (int d = 0; d < e.dias.size(); ++d)
        if (e.dias[d].data == data)
            return d;
    return -1;
}

// The walk of the orders over the calendar: the current window, its clock and the rows so far.
class Simulacao {
public:
    explicit Simulacao(const EntradaSimulacao& e) : e_(e), cal_(MontaCalendario(e)), f_(e.fator == 0 ? 1 : e.fator) {}

    // For each order in turn: its load, its start day, the window it starts in, then its
    // placement, whole in that window or split over the next windows with capacity.
    QVector<LinhaSimulacao> executa()
    {
        QString anterior;
        for (const OrdemSimulacao& o : e_.ordens) {
            if (cal_.vagas.isEmpty())
                break;
            const std::optional<CargaOrdem> k = CargaDaOrdem(e_, o, anterior, f_);
            anterior = o.item;
            if (!k)
                continue;
            const int dia = DiaDaData(e_, o.dataInicio);
            if (dia < 0)
                continue;
            const int w = janelaDeInicio(dia);
            if (w < 0)
                continue;
            const LinhaSimulacao base = linhaDaOrdem(o, *k, w);
            if (k->arredondadas <= cal_.vagas[w].restante)
                colocaInteira(base, *k, cal_.vagas[w]);
            else
                divide(base, *k, cal_.vagas[w]);
        }
        if (linhas_.isEmpty())
            linhas_.append(LinhaSimulacao{});
        return linhas_;
    }

private:
    // The first window with capacity from the day's first on, made the current one (its clock at
    // its start unless an order used it already); -1 when none is left (a sequence number spent).
    int janelaDeInicio(int dia)
    {
        const int primeiraVaga = cal_.primeiraDoDia[dia];
        if (primeira_ && cal_.vagas[primeiraVaga].restante > 0) {
            atual_ = primeiraVaga;
            relogio_ = cal_.vagas[atual_].janela.inicio();
            primeira_ = false;
        }
        const int w = cal_.proximaComSaldo(primeiraVaga);
        if (w < 0) {
            ++sequencia_;
            return -1;
        }
        if (primeira_) {
            atual_ = w;
            relogio_ = cal_.vagas[w].janela.inicio();
            primeira_ = false;
        }
        if (w != atual_) {
            atual_ = w;
            if (!cal_.vagas[w].usada)
                relogio_ = cal_.vagas[w].janela.inicio();
        }
        return w;
    }

    // The order's row as it starts in window w at the clock.
    LinhaSimulacao linhaDaOrdem(const OrdemSimulacao& o, const CargaOrdem& k, int w) const
    {
        LinhaSimulacao base;
        base.op = o.op;
        base.item = o.item;
        base.revisao = o.revisao;
        base.descricao = o.descricao;
        base.quantidade = o.quantidade;
        base.dataInicio = o.dataInicio;
        base.horaInicio = o.horaInicio.left(2) + QLatin1Char(':') + o.horaInicio.mid(2, 2);
        base.dataOrdem = e_.dias[cal_.vagas[w].dia].data;
        base.horaOrdem = HoraMinutos(relogio_);
        base.horasPreparo = k.horasPreparo;
        base.qualificacao = k.qualificacao;
        base.loteMedio = k.loteMedio;
        base.tempoExecucao = k.execucao;
        base.preparoGravado = k.preparoGravado;
        return base;
    }

    // The whole order in window v, the clock moved past it.
    void colocaInteira(const LinhaSimulacao& base, const CargaOrdem& k, Vaga& v)
    {
        LinhaSimulacao l = base;
        l.sequencia = ++sequencia_;
        l.horas = k.horas;
        l.data = base.dataOrdem;
        l.hora = base.horaOrdem;
        linhas_.append(l);
        relogio_ = Avanca(relogio_, k.horas, k.arredondadas);
        v.restante = relogio_ > v.janela.fim() ? 0 : Arredonda2(v.restante - k.arredondadas);
        v.usada = true;
    }

    // What fits in window v, then the rest over the next windows with capacity, one
    // continuation row each.
    void divide(const LinhaSimulacao& base, const CargaOrdem& k, Vaga& v)
    {
        LinhaSimulacao l = base;
        l.sequencia = ++sequencia_;
        l.horas = v.restante;
        l.data = base.dataOrdem;
        l.hora = base.horaOrdem;
        linhas_.append(l);
        double resto = Arredonda2(k.arredondadas - v.restante);
        v.restante = 0;
        v.usada = true;
        while (resto > 0) {
            const int x = cal_.proximaComSaldo(cal_.primeiraDoDia[cal_.vagas[atual_].dia]);
            if (x < 0) {
                ++sequencia_;
                break;
            }
            Vaga& y = cal_.vagas[x];
            LinhaSimulacao c;
            c.continuacao = true;
            c.dataOrdem = base.dataOrdem;
            c.horaOrdem = base.horaOrdem;
            c.horasPreparo = base.horasPreparo;
            c.qualificacao = base.qualificacao;
            c.loteMedio = base.loteMedio;
            c.tempoExecucao = base.tempoExecucao;
            c.preparoGravado = base.preparoGravado;
            c.sequencia = ++sequencia_;
            c.data = e_.dias[y.dia].data;
            c.hora = HoraMinutos(y.janela.inicio());
            if (resto <= y.restante) {
                c.horas = resto;
                linhas_.append(c);
                atual_ = x;
                relogio_ = Avanca(y.janela.inicio(), resto, resto);
                y.restante = relogio_ > y.janela.fim() ? 0 : Arredonda2(y.restante - resto);
                y.usada = true;
                resto = 0;
            } else {
                c.horas = y.restante;
                linhas_.append(c);
                resto = Arredonda2(resto - y.restante);
                y.restante = 0;
                y.usada = true;
            }
        }
    }

    const EntradaSimulacao& e_;
    Calendario cal_;
    const double f_;
    int atual_ = -1;
    int relogio_ = 0; // minutes from the start of the current window's day
    bool primeira_ = true;
    int sequencia_ = 0;
    QVector<LinhaSimulacao> linhas_;
};

} // namespace

QString HoraMinutos(int minutos)
{
    const int m = ((minutos % 1440) + 1440) % 1440;
    return u"%1:%2"_s.arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

QVector<LinhaSimulacao> SimulaCapacidadeDiaria(const EntradaSimulacao& e)
{
    return Simulacao(e).executa();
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
