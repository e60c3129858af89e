/*
 * Spreads the hours of operations over the free time of shift windows and turns the resulting rows
 * into display text. Programa builds a Carga and runs it once: the capacity matrix is made first,
 * the carried hours are taken out of it, and the operations are then placed one by one. Each
 * placement uses up capacity and moves a shared clock, position and previous product, so the
 * result depends on the order of the operations. Hours that find no slot become unmet rows and are
 * added to a balance. TextosLinha and Texto only format finished rows.
 */
#include "sfc/programacao/Motor.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

constexpr int kDia = 24 * 60;

// Capacity and clock times are kept apart: an eight-hour window at 85 percent spans 480 minutes
// but offers 680 hundredths. Free hours therefore cannot be worked out from inicio and fim.
struct Slot {
    int inicio = 0; // minutes
    int fim = 0;    // minutes; past 24:00 for a window that ends on the next day
    qint64 capacidade = 0; // hundredths
    char estado = 'N';     // 'N' untouched window, ' ' day without windows, 'A' touched
};

struct Dia {
    QDate data;
    QList<Slot> slots;
};

// Minutes of a number of hundredths of an hour: whole hours, and 60 × the fraction
// rounded to whole minutes.
int Minutos(qint64 centesimos)
{
    // For example, 133 hundredths are one hour plus 33 × 0.6 = 19.8, rounded to 20, so 80 minutes.
    const qint64 horas = centesimos / 100;
    const qint64 fracao = centesimos % 100;
    return int(horas * 60 + std::llround(fracao * 0.6));
}

QString Hhmm(int minutos)
{
    // The double remainder also brings negative values into the day: -30 becomes 1410, shown as
    // 23:30, and 1500 becomes 60, shown as 01:00.
    minutos = ((minutos % kDia) + kDia) % kDia;
    return u"%1:%2"_s.arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// Expects four digits without a colon: "0730" gives 450. Text that is not a number counts as 0.
int MinutosHora(const QString& hhmm) { return hhmm.left(2).toInt() * 60 + hhmm.mid(2, 2).toInt(); }

// Serves for a single run, since executa moves the rows out and leaves the clock and capacities
// used. It keeps a reference to the input, which must outlive it.
class Carga {
public:
    explicit Carga(const EntradaProgramacao& e) : e_(e) {}

    ResultadoProgramacao executa()
    {
        ResultadoProgramacao r;
        // Beyond this point there is at least one day, which coloca relies on when it takes the
        // first day of the matrix.
        if (e_.dias.isEmpty()) {
            r.semDias = true;
            return r;
        }
        montaMatriz();
        tiraSaldoAnterior();
        for (const OperacaoProgramar& op : e_.operacoes)
            coloca(op);
        r.linhas = std::move(linhas_);
        r.temNaoAtendida = temNaoAtendida_;
        r.saldoNaoAtendido = double(naoAtendido_) / 100.0;
        return r;
    }

private:
    void montaMatriz()
    {
        // u: percent / 100 when positive, otherwise the value as read (0: no factor).
        const double u = e_.aproveitamento > 0 ? e_.aproveitamento / 100.0 : e_.aproveitamento;
        for (const DiaCapacidade& d : e_.dias) {
            Dia dia;
            dia.data = d.data;
            QList<JanelaTurno> janelas = d.janelas;
            // Windows starting at 07:00, 06:00 and 06:30 come out as 06:30, 06:00, 07:00.
            std::stable_sort(janelas.begin(), janelas.end(), [](const JanelaTurno& a, const JanelaTurno& b) {
                return a.horaIni != b.horaIni ? a.horaIni < b.horaIni : a.minIni > b.minIni;
            });
            for (const JanelaTurno& j : janelas) {
                Slot s;
                s.inicio = j.horaIni * 60 + j.minIni;
                s.fim = j.horaFim * 60 + j.minFim;
                // A window from 22:00 to 06:00 runs from 1320 to 360 + 1440 = 1800, which is 480
                // minutes. Equal start and end give a window of no length, not a full day.
                if (s.fim < s.inicio)
                    s.fim += kDia; // a night window ends on the next day
                double horas = double(s.fim - s.inicio) / 60.0;
                if (u != 0)
                    horas *= u;
                s.capacidade = Centesimos(horas);
                dia.slots.append(s);
            }
            // The blank slot has capacity 0, so nothing is placed in it, but it lets coloca read
            // slot 0 of a day without checking.
            if (dia.slots.isEmpty()) {
                Slot s;
                s.estado = ' ';
                dia.slots.append(s);
            }
            dias_.append(dia);
        }
    }

    void tiraSaldoAnterior()
    {
        qint64 saldo = Centesimos(e_.saldoAnterior);
        if (saldo <= 0)
            return;
        for (Dia& d : dias_)
            for (Slot& s : d.slots) {
                s.estado = 'A';
                // With 1000 carried and two slots of 680, the first is emptied and 320 remain. The
                // second keeps 360, and its start moves on by 192 minutes, past the time already
                // taken.
                if (s.capacidade < saldo) {
                    saldo -= s.capacidade;
                    s.capacidade = 0;
                    continue;
                }
                s.capacidade -= saldo;
                s.inicio += Minutos(saldo);
                return;
            }
    }

    // The first slot with capacity from (i, j) on, the following days from their slot 1.
    // Moving on to a following day remembers that day (when it has a slot at the number
    // reached), which tells a waiting operation of another day from one of the same day.
    bool procura(int& i, int& j)
    {
        while (i < dias_.size()) {
            const Dia& d = dias_.at(i);
            for (; j < d.slots.size(); ++j)
                if (d.slots.at(j).capacidade > 0)
                    return true;
            // Usually the number of slots in the day being left. Going from a day of three slots
            // to one of two stores a null date, and a later waiting operation with a valid date
            // then counts as being on another day.
            const int alcancado = j;
            ++i;
            j = 0;
            if (i < dias_.size())
                diaLembrado_ = dias_.at(i).slots.size() >= alcancado ? dias_.at(i).data : QDate();
        }
        return false;
    }

    // The wait of an operation for another subcentre, spent in the slot.
    void espera(Slot& s, int inicioOp, bool diaMudou)
    {
        // The wait is measured from the slot's start for the first placement or another day, and
        // otherwise from where the previous work ended.
        const int referencia = primeira_ || diaMudou ? s.inicio : relogio_;
        if (referencia > inicioOp)
            return;
        // From 06:00 to a start at 08:30 is 150 minutes, or 250 hundredths. A slot of 680 keeps
        // 430, and the clock moves to 08:30.
        const qint64 w = Centesimos(double(inicioOp - referencia) / 60.0);
        s.estado = 'A';
        if (w > s.capacidade) {
            s.capacidade = 0;
            return;
        }
        s.capacidade -= w;
        relogio_ = inicioOp;
    }

    void posiciona(int i, int j)
    {
        // In the slot where the last placement ended, the clock runs on, so the next operation
        // starts where the previous one stopped.
        if (i == posDia_ && j == posSlot_)
            return;
        posDia_ = i;
        posSlot_ = j;
        if (dias_.at(i).slots.at(j).estado == 'N')
            relogio_ = dias_.at(i).slots.at(j).inicio;
    }

    void primeiraColocacao(int i, int j)
    {
        const Slot& s = dias_.at(i).slots.at(j);
        // When espera has just spent a wait that fitted in this slot, the clock already stands at
        // the end of the wait and must not go back to the slot's start.
        if (s.estado != 'A')
            relogio_ = s.inicio;
        // Recording the position makes the posiciona call that follows leave the clock alone.
        posDia_ = i;
        posSlot_ = j;
        primeira_ = false;
    }

    // Relies on coloca having set the setup, qualification and total hours, and having cleared
    // temLinha_ for a new operation. The returned reference holds only until the next row is
    // appended.
    LinhaProgramacao& novaLinha(const OperacaoProgramar& op, qint64 horas, const QDate& data, int minuto)
    {
        LinhaProgramacao l;
        l.primeira = !temLinha_;
        l.aguarda = op.aguarda;
        l.op = op.op;
        l.familia = op.familia;
        l.item = op.item;
        l.revisao = op.revisao;
        l.descricao = op.descricao;
        l.quantidade = op.quantidade;
        l.operacao = op.operacao;
        l.horas = horas;
        // A clock of 1500 minutes on the 5th becomes 01:00 on the 6th.
        l.dataSugestao = data.addDays(minuto >= 0 ? minuto / kDia : -1);
        l.minutoSugestao = ((minuto % kDia) + kDia) % kDia;
        l.dataInicio = op.data;
        l.horaInicio = op.hora;
        // Kept from the first row, so that continuation rows carry the operation's starting time
        // and not their own.
        if (!temLinha_)
            horaPrimeira_ = Hhmm(minuto);
        l.horaPrimeira = horaPrimeira_;
        l.sequencia = linhas_.size() + 1;
        l.preparacaoLida = s0_;
        l.qualificacao = q_;
        // Both forms have 18 characters when the fields are full: 8 + 4 + 6 for a waiting
        // operation, 8 + 10 otherwise.
        l.inicioMinimo = op.aguarda ? QString(op.data + op.hora.left(4) + u"000000"_s)
                                    : QString(op.dataLimite + op.horaLimite);
        l.horasOperacao = double(h_) / 100.0;
        temLinha_ = true;
        linhas_.append(l);
        return linhas_.last();
    }

    void naoAtendida(const OperacaoProgramar& op, qint64 horas)
    {
        // No slot was found, so the row shows the operation's present start instead of a suggested
        // one.
        LinhaProgramacao& l = novaLinha(op, horas, QDate::fromString(op.data, u"yyyyMMdd"_s),
                                        MinutosHora(op.hora));
        l.naoAtendida = true;
        temNaoAtendida_ = true;
        naoAtendido_ += horas;
    }

    void coloca(const OperacaoProgramar& op)
    {
        const double f = e_.fatorTempo == 0 ? 1.0 : e_.fatorTempo;
        // Setup: the product change first, else the routing; none for an order with stock movements.
        double s = 0;
        s0_ = 0;
        q_ = u"  "_s;
        const auto prep = e_.preparacoes.constFind(qMakePair(op.item, produtoAnterior_));
        const bool trocaProduto = prep != e_.preparacoes.constEnd();
        if (trocaProduto) {
            s = f * prep->preparacao;
            s0_ = prep->preparacao;
            q_ = prep->qualificacao;
        }
        // A lot sum of 0 leaves the hours undefined: the operation is skipped, as an
        // operation without routing.
        const bool roteiro = op.temRoteiro && op.somaLote != 0;
        // A product pair that was found takes precedence even when its setup is 0; the routing's
        // setup stands in only when there is no pair.
        if (roteiro && !trocaProduto) {
            s = f * op.somaPreparacao;
            s0_ = op.somaPreparacao;
        }
        if (op.movimentoEstoque) {
            s = 0;
            s0_ = 0;
            q_ = u"  "_s;
        }
        // Set before the return below, so an operation that is skipped still counts as the
        // previous product for the next one.
        produtoAnterior_ = op.item;
        if (!roteiro)
            return;
        const double r = f * op.somaExecucao;

        const QDate dataOp = QDate::fromString(op.data, u"yyyyMMdd"_s);
        bool diaMudou = false;
        QDate inicio;
        if (op.aguarda) {
            inicio = dataOp;
            // Compared before this operation searches for a slot, so the remembered day is the one
            // earlier operations reached.
            diaMudou = inicio != diaLembrado_;
        } else {
            inicio = e_.antecipa ? dias_.first().data : dataOp;
        }
        // With setup 0.5, execution 2, quantity 30 and lot 10, this is 0.5 + 2 × 3 = 6.5 hours, or
        // 650.
        h_ = Centesimos(s + r * (op.quantidade / op.somaLote));
        temLinha_ = false;
        const int inicioOp = MinutosHora(op.hora);

        int i = 0;
        while (i < dias_.size() && dias_.at(i).data != inicio)
            ++i;
        if (i == dias_.size()) { // a start day the matrix lacks
            naoAtendida(op, h_);
            return;
        }
        int j = 0;
        {
            Slot& s1 = dias_[i].slots[0];
            if (s1.capacidade > 0) {
                if (op.aguarda)
                    espera(s1, inicioOp, diaMudou);
                if (primeira_ && s1.capacidade > 0)
                    primeiraColocacao(i, 0);
            }
            // Tested afresh and not as an else, because the wait above may have used up the slot's
            // last capacity.
            if (s1.capacidade <= 0) {
                if (!procura(i, j)) {
                    naoAtendida(op, h_);
                    return;
                }
                if (op.aguarda)
                    espera(dias_[i].slots[j], inicioOp, diaMudou);
                if (primeira_)
                    primeiraColocacao(i, j);
            }
        }

        Slot& slot = dias_[i].slots[j];
        posiciona(i, j);
        if (h_ <= slot.capacidade) {
            novaLinha(op, h_, dias_.at(i).data, relogio_);
            relogio_ += Minutos(h_);
            // Once the clock has passed the window's end the slot is closed, even if hours are
            // left in it: a later operation there would start outside the shift.
            slot.capacidade = relogio_ > slot.fim ? 0 : slot.capacidade - h_;
            slot.estado = 'A';
            return;
        }
        novaLinha(op, slot.capacidade, dias_.at(i).data, relogio_);
        // An operation of 1000 in a slot with 680 free gives a first row of 680 and leaves 320 for
        // the following slots.
        qint64 resto = h_ - slot.capacidade;
        slot.capacidade = 0;
        slot.estado = 'A';
        while (resto > 0) {
            // The search starts again at the day's first slot; those just used have capacity 0 and
            // are passed over.
            j = 0;
            if (!procura(i, j)) {
                // Rows already placed stay; only the remainder is reported as unmet.
                naoAtendida(op, resto);
                return;
            }
            Slot& prox = dias_[i].slots[j];
            if (resto <= prox.capacidade) {
                novaLinha(op, resto, dias_.at(i).data, prox.inicio);
                posDia_ = i;
                posSlot_ = j;
                // Clock and position are left at the end of the remainder, so the next operation
                // in this slot continues from there.
                relogio_ = prox.inicio + Minutos(resto);
                prox.capacidade = relogio_ > prox.fim ? 0 : prox.capacidade - resto;
                prox.estado = 'A';
                resto = 0;
            } else {
                novaLinha(op, prox.capacidade, dias_.at(i).data, prox.inicio);
                resto -= prox.capacidade;
                prox.capacidade = 0;
                prox.estado = 'A';
            }
        }
    }

    const EntradaProgramacao& e_;
    QList<Dia> dias_;
    QList<LinhaProgramacao> linhas_;
    // Minutes from the start of the current slot's day; the value passes 1440 in a night window.
    int relogio_ = 0;
    // -1 matches no slot, so the first comparison in posiciona cannot succeed by chance.
    int posDia_ = -1, posSlot_ = -1;
    bool primeira_ = true;
    QString produtoAnterior_;
    QDate diaLembrado_;
    bool temNaoAtendida_ = false;
    qint64 naoAtendido_ = 0;
    // Per operation.
    double s0_ = 0;
    QString q_;
    qint64 h_ = 0;
    bool temLinha_ = false;
    QString horaPrimeira_;
};

} // namespace

qint64 Centesimos(double horas)
{
    // The small nudge corrects products that fall just under a half: 1.005 × 100 is held as
    // 100.49999999999999 and would round to 100, but with the nudge it gives 101. Negative values
    // are nudged the other way, to round alike.
    return std::llround(horas * 100.0 + (horas >= 0 ? 1e-7 : -1e-7));
}

ResultadoProgramacao Programa(const EntradaProgramacao& e) { return Carga(e).executa(); }

QStringList TextosLinha(const LinhaProgramacao& l)
{
    // Continuation rows leave the order, item, description, quantity and present start blank, so
    // these show once per operation.
    const bool p = l.primeira;
    QStringList t;
    // The positions are fixed: Texto picks columns 0 and 6 to 9 by index, so a column inserted
    // among them would shift its output.
    t << (p ? l.op : QString()) << l.familia << (p ? l.item : QString()) << l.revisao
      << (p ? QString(l.descricao).remove(QRegularExpression(u"\\s+$"_s)) : QString())
      << (p ? NumeroTela(l.quantidade, 2) : QString()) << l.operacao << NumeroTela(double(l.horas) / 100.0, 2)
      << DataBarras(l.dataSugestao) << Hhmm(l.minutoSugestao)
      << (p ? DataBarras(QDate::fromString(l.dataInicio, u"yyyyMMdd"_s)) : QString())
      << (p ? l.horaInicio.left(2) + QLatin1Char(':') + l.horaInicio.mid(2, 2) : QString())
      << l.dataSugestao.toString(u"yyyyMMdd"_s) << l.horaPrimeira << QString::number(l.sequencia)
      << NumeroTela(l.preparacaoLida, 2)
      << (l.qualificacao.isEmpty() ? u"  "_s : l.qualificacao) << l.inicioMinimo;
    return t;
}

QStringList Texto(const ResultadoProgramacao& r)
{
    QStringList s;
    if (r.linhas.isEmpty())
        return {u"Sem movimento"_s};
    for (const LinhaProgramacao& l : r.linhas) {
        const QStringList t = TextosLinha(l);
        // Ten blanks take the place of the order number on continuation rows.
        QString linha = (t[0].isEmpty() ? u"          "_s : t[0]) + u" "_s + t[6] +
                        u" "_s + t[7].rightJustified(6) + u" "_s + t[8] + u" "_s + t[9];
        if (l.aguarda)
            linha += u" verde"_s;
        if (l.naoAtendida)
            linha += u" vermelho"_s;
        s << linha;
    }
    return s;
}

} // namespace qor::sfc
