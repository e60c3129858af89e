#include "sfc/plano/PlanoTurnos.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "sfc/plano/LeituraSimulacao.h"
#include "sfc/programacao/JanelasTurno.h"
#include "sfc/programacao/Periodo.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

double Arredonda2(double v) { return std::round(v * 100) / 100; }
QString L(const char* t) { return QString::fromUtf8(t); }

// A shift's number as the grid shows it; "0,00" (no setup on a further shift, no hours on a row
// without walk) is made once: a month's plan has hundreds of thousands of shift rows.
QString NumeroTurno(double v)
{
    static const QString zero = NumeroTela(0, 2);
    return v == 0 ? zero : NumeroTela(v, 2);
}

} // namespace

QVector<TurnoOrdem> PercorreTurnos(const OrdemTurnos& o, const CapacidadeTurnos& c, double fator, bool* semDias)
{
    if (semDias)
        *semDias = false;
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
        if (n == 0) // a day without windows is passed over
            continue;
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
    if (semDias)
        *semDias = resta > 0 && dia == c.dias.end();
    if (r.isEmpty())
        r.append(TurnoOrdem());
    return r;
}

namespace {

// The days from `de` to `ate` (empty: the last) of windows read, after those of `r`, in date
// order (a day without windows is not among them).
void DiasDasJanelas(const QHash<QString, QList<JanelaTurno>>& janelas, const QString& de, const QString& ate,
                    CapacidadeTurnos& r)
{
    QStringList datas = janelas.keys();
    std::sort(datas.begin(), datas.end());
    for (const QString& d : datas) {
        if (d < de || (!ate.isEmpty() && d > ate))
            continue;
        if (r.dias.size() >= kMaxDiasSimulacao)
            break;
        DiaSimulacao dia{d, Janelas(janelas.value(d))};
        // By start, then end: the order of the walk.
        std::stable_sort(dia.janelas.begin(), dia.janelas.end(), [](const JanelaDia& a, const JanelaDia& b) {
            return a.inicio() != b.inicio() ? a.inicio() < b.inicio() : a.fim() < b.fim();
        });
        r.dias.append(dia);
    }
    r.lidoAte = r.dias.size() >= kMaxDiasSimulacao ? QString() : ate;
}

// The capacity days of one subcentre or (`recursos`, a list of literals) of several: the
// windows of every capacity day in one statement, with the version of the shift table of each
// day; days without windows take no part in a walk, so the days come with their windows.
DiasJanelas DiasCapacidade(const QString& recursos, const QString& de, const QString& ate)
{
    DiasJanelas dias{L("CPRACCMO"), L("ACCMO_DATA"),
                     L("ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO ") + recursos + L(" AND ACCMO_DATA >= ") + SqlTexto(de) +
                         (ate.isEmpty() ? QString() : L(" AND ACCMO_DATA <= ") + SqlTexto(ate)),
                     de, ate.isEmpty() ? L("99991231") : ate};
    dias.versaoDoDia = true;
    return dias;
}

// The capacity days from `de` to `ate` (empty: the last) with their windows, after those of `r`.
void LeDiasTurnos(Contexto& c, const QString& subcentro, const QString& de, const QString& ate, CapacidadeTurnos& r)
{
    DiasDasJanelas(LeJanelasDias(c, subcentro, DiasCapacidade(L("= ") + SqlTexto(NormalizaSubcentro(subcentro)), de, ate), 0),
                   de, ate, r);
}

QString DiaSeguinte(const QString& aaaammdd)
{
    return QDate::fromString(aaaammdd, u"yyyyMMdd"_s).addDays(1).toString(u"yyyyMMdd"_s);
}

} // namespace

CapacidadeTurnos CarregaCapacidadeTurnos(Contexto& c, const QString& subcentro, const QString& dataInicial,
                                         const QString& dataFinal)
{
    CapacidadeTurnos r;
    r.percentual = PercentualUtilizacao(c, subcentro).value_or(0.0);
    LeDiasTurnos(c, subcentro, dataInicial, dataFinal, r);
    return r;
}

namespace {

QString ChaveSubcentro(const QString& subcentro) { return SemBrancosFim(NormalizaSubcentro(subcentro)); }

// The days of the subcentres `grupo` (each from the first of its `periodos` to its last; empty:
// to its own last day) with their windows in one statement, after the days each already holds
// in `r`. The statement reads the span of all of them; each keeps only its own days.
void LeDiasTurnosDe(Contexto& c, const QStringList& grupo, const QHash<QString, QPair<QString, QString>>& periodos,
                    QHash<QString, CapacidadeTurnos>& r)
{
    QStringList lista;
    QString de, ate;
    bool semFim = false;
    for (const QString& s : grupo) {
        lista << SqlTexto(NormalizaSubcentro(s));
        const QPair<QString, QString>& p = periodos[s];
        if (de.isEmpty() || p.first < de)
            de = p.first;
        semFim = semFim || p.second.isEmpty();
        ate = std::max(ate, p.second);
    }
    const auto janelas = LeJanelasDiasDe(c, grupo, L("ACCMO_RECURSO"),
                                         DiasCapacidade(L("IN (") + lista.join(L(", ")) + L(")"), de, semFim ? QString() : ate), 0);
    for (const QString& s : grupo)
        DiasDasJanelas(janelas.value(ChaveSubcentro(s)), periodos[s].first, periodos[s].second, r[s]);
}

} // namespace

QHash<QString, CapacidadeTurnos> CarregaCapacidadesTurnos(Contexto& c, const QHash<QString, QPair<QString, QString>>& periodos)
{
    QHash<QString, CapacidadeTurnos> r;
    QStringList subcentros;
    for (auto i = periodos.cbegin(); i != periodos.cend(); ++i) {
        if (i.value().second.isEmpty())
            r.insert(i.key(), CarregaCapacidadeTurnos(c, i.key(), i.value().first));
        else
            subcentros << i.key();
    }
    std::sort(subcentros.begin(), subcentros.end());
    for (qsizetype k = 0; k < subcentros.size(); k += kSubcentrosPorCapacidade) {
        const QStringList grupo = subcentros.mid(k, kSubcentrosPorCapacidade);
        const QHash<QString, double> percentuais = PercentuaisUtilizacao(c, grupo);
        for (const QString& s : grupo)
            r[s].percentual = percentuais.value(ChaveSubcentro(s), 0.0);
        LeDiasTurnosDe(c, grupo, periodos, r);
    }
    return r;
}

bool LeRestoCapacidadeTurnos(Contexto& c, const QString& subcentro, CapacidadeTurnos& capacidade)
{
    if (capacidade.lidoAte.isEmpty())
        return false;
    LeDiasTurnos(c, subcentro, DiaSeguinte(capacidade.lidoAte), QString(), capacidade);
    return true;
}

void LeRestoCapacidadesTurnos(Contexto& c, const QStringList& subcentros, QHash<QString, CapacidadeTurnos>& capacidades)
{
    QStringList faltam;
    QHash<QString, QPair<QString, QString>> restos;
    for (const QString& s : subcentros) {
        const auto i = capacidades.constFind(s);
        if (i == capacidades.cend() || i->lidoAte.isEmpty() || restos.contains(s))
            continue;
        faltam << s;
        restos.insert(s, {DiaSeguinte(i->lidoAte), QString()});
    }
    std::sort(faltam.begin(), faltam.end());
    for (qsizetype k = 0; k < faltam.size(); k += kSubcentrosPorCapacidade)
        LeDiasTurnosDe(c, faltam.mid(k, kSubcentrosPorCapacidade), restos, capacidades);
}

namespace {

// What the walk of a plan record takes.
OrdemTurnos OrdemDe(const RegistroPlano& r)
{
    OrdemTurnos o;
    o.quantidade = r.quantidade;
    o.dataInicio = r.dataIni.trimmed();
    o.horaInicio = r.hora.trimmed();
    o.preparo = r.preparo;
    o.execucao = r.execucao;
    o.lotes = r.lotes;
    o.operacoes = r.operacoes;
    return o;
}

QStringList CelulasTotalTurnos(const QString& rotulo, const TotalTurnos& t)
{
    QStringList l(kColunasTurnos, QString());
    l[0] = rotulo;
    l[1] = NumeroTela(t.ordens, 0);
    l[5] = NumeroTela(t.quantidade, 2);
    l[10] = NumeroTela(t.horas, 2);
    l[11] = NumeroTela(t.preparo, 2);
    return l;
}

} // namespace

MontaTurnos::MontaTurnos(double fator, RelacionadasExplosao relacionadas, Saida saida)
    : fator_(fator == 0 ? 1 : fator), relacionadas_(std::move(relacionadas)), saida_(std::move(saida))
{
}

void MontaTurnos::acrescentaRelacionadas(const RelacionadasExplosao& r)
{
    for (auto i = r.cbegin(); i != r.cend(); ++i)
        relacionadas_.insert(i.key(), i.value());
}

void MontaTurnos::registro(const RegistroPlano& r, const CapacidadeTurnos& capacidade, const std::function<bool()>& maisDias)
{
    const OrdemTurnos o = OrdemDe(r);
    bool semDias = false;
    QVector<TurnoOrdem> turnos = PercorreTurnos(o, capacidade, fator_, &semDias);
    while (semDias && maisDias && maisDias())
        turnos = PercorreTurnos(o, capacidade, fator_, &semDias);
    registro(r, turnos);
}

void MontaTurnos::registro(const RegistroPlano& r, const QVector<TurnoOrdem>& turnos)
{
    if (!algum_) {
        atual_ = r.subcentro;
        algum_ = true;
    } else if (r.subcentro != atual_) {
        fechaSubcentro(true);
        atual_ = r.subcentro;
    }
    const GrupoStatus g = StatusDe(r.efetivacao, r.termino);
    TotalTurnos t;
    t.ordens = 1;
    t.quantidade = r.quantidade;
    bool primeira = true;
    for (const TurnoOrdem& x : turnos) {
        QStringList l(kColunasTurnos, QString());
        if (primeira)
            l = QStringList{r.subcentro, r.op, CodigoStatus(g), r.item, r.descricao, NumeroTela(r.quantidade, 2),
                            DataBarras(r.dataIni), HoraTela(r.hora), DataBarras(r.dataNec), QString(), QString(), QString()};
        l[9] = NumeroTurno(x.quantidade);
        l[10] = NumeroTurno(x.horas);
        l[11] = NumeroTurno(x.preparo);
        saida_({primeira ? LinhaPlano::Ordem : LinhaPlano::Turno, l});
        t.horas += x.horas;
        t.preparo += x.preparo;
        primeira = false;
    }
    for (TotalTurnos* a : {&sub_[g], &sub_[Todas]}) {
        a->ordens += t.ordens;
        a->quantidade += t.quantidade;
        a->horas += t.horas;
        a->preparo += t.preparo;
    }
    for (const RegistroPlano& x : relacionadas_.value(r.op))
        saida_({LinhaPlano::Relacionada,
                {QString(), x.op, CodigoStatus(x.efetivacao, x.termino), x.item, x.descricao, NumeroTela(x.quantidade, 2),
                 DataBarras(x.dataIni), HoraTela(x.hora), DataBarras(x.dataNec), QString(), QString(), QString()}});
    saida_({LinhaPlano::Separador, QStringList(kColunasTurnos, QString())});
}

void MontaTurnos::fechaSubcentro(bool separador)
{
    static const QString rotulos[4] = {L("Tot. OPs Abertas"), L("Tot. OPs em Proc."), L("Tot. OPs Encerradas"),
                                       L("Total no Subcentro")};
    for (GrupoStatus g : {Abertas, EmProcesso, Encerradas, Todas}) {
        if (sub_[g].ordens != 0)
            saida_({LinhaPlano::Total, CelulasTotalTurnos(rotulos[g], sub_[g])});
        geral_[g].ordens += sub_[g].ordens;
        geral_[g].quantidade += sub_[g].quantidade;
        geral_[g].horas += sub_[g].horas;
        geral_[g].preparo += sub_[g].preparo;
        sub_[g] = TotalTurnos();
    }
    if (separador)
        saida_({LinhaPlano::Separador, QStringList(kColunasTurnos, QString())});
}

void MontaTurnos::fim()
{
    if (algum_)
        fechaSubcentro(false);
}

QVector<QStringList> MontaTurnos::linhasTotais(const StatusOP& s) const
{
    QVector<QStringList> r;
    if (s.abertas)
        r << CelulasTotalTurnos(L("Tot.Geral OPs Abertas"), geral_[Abertas]);
    if (s.emProcesso)
        r << CelulasTotalTurnos(L("Tot.Geral OPs em Proc."), geral_[EmProcesso]);
    if (s.encerradas)
        r << CelulasTotalTurnos(L("Tot.Geral OPs Encerradas"), geral_[Encerradas]);
    r << CelulasTotalTurnos(L("Total Geral"), geral_[Todas]);
    return r;
}

namespace {

// The end of the records of the subcentre of `*i`.
const RegistroPlano* FimDoSubcentro(const RegistroPlano* i, const RegistroPlano* fim)
{
    const RegistroPlano* j = i;
    while (j != fim && j->subcentro == i->subcentro)
        ++j;
    return j;
}

// Each subcentre's capacity for the walks of a plan's records, and every record's walk (by its
// place in the plan).
struct PasseiosDoPlano {
    QHash<QString, CapacidadeTurnos> capacidades;
    QVector<QVector<TurnoOrdem>> turnos;
};

// The capacity of every subcentre of the records (consecutive by subcentre), each read once,
// from its orders' earliest start to `diasAlem` days past the later of the period's end and its
// latest start, and every record's walk (with the factor `fator`) before any row is made: the
// subcentres one of whose walks runs past the days read have the rest of their days read all
// together, and those walks are made again over them (a walk that ended within the days read
// keeps its rows).
PasseiosDoPlano PasseiosDe(Contexto& c, const FiltroPlano& f, const QVector<RegistroPlano>& plano, int diasAlem, double fator)
{
    QHash<QString, QPair<QString, QString>> periodos;
    const RegistroPlano* fim = plano.constData() + plano.size();
    for (const RegistroPlano* i = plano.constData(); i != fim;) {
        const RegistroPlano* j = FimDoSubcentro(i, fim);
        QString primeiro, ultimo;
        for (const RegistroPlano* r = i; r != j; ++r) {
            const QString d = r->dataIni.trimmed();
            if (primeiro.isEmpty() || d < primeiro)
                primeiro = d;
            ultimo = std::max(ultimo, d);
        }
        const QDate ate = QDate::fromString(std::max(ultimo, f.dataFinal.trimmed()), u"yyyyMMdd"_s);
        periodos.insert(i->subcentro, {primeiro, ate.isValid() ? ate.addDays(diasAlem).toString(u"yyyyMMdd"_s) : QString()});
        i = j;
    }
    PasseiosDoPlano r;
    r.capacidades = CarregaCapacidadesTurnos(c, periodos);
    r.turnos.resize(plano.size());
    QStringList faltam;
    QVector<qsizetype> deNovo;
    for (qsizetype k = 0; k < plano.size(); ++k) {
        const RegistroPlano& x = plano[k];
        const CapacidadeTurnos& capacidade = r.capacidades[x.subcentro];
        bool semDias = false;
        r.turnos[k] = PercorreTurnos(OrdemDe(x), capacidade, fator, &semDias);
        if (semDias && !capacidade.lidoAte.isEmpty()) {
            deNovo << k;
            if (faltam.isEmpty() || faltam.last() != x.subcentro)
                faltam << x.subcentro;
        }
    }
    if (deNovo.isEmpty())
        return r;
    LeRestoCapacidadesTurnos(c, faltam, r.capacidades);
    for (const qsizetype k : deNovo)
        r.turnos[k] = PercorreTurnos(OrdemDe(plano[k]), r.capacidades[plano[k].subcentro], fator);
    return r;
}

// The records of one subcentre (consecutive, from `ini` to `fim` of `plano`) into `m` with
// their walks.
void TurnosDoSubcentro(MontaTurnos& m, const QVector<RegistroPlano>& plano, const RegistroPlano* ini,
                       const RegistroPlano* fim, const PasseiosDoPlano& passeios)
{
    for (const RegistroPlano* r = ini; r != fim; ++r)
        m.registro(*r, passeios.turnos[r - plano.constData()]);
}

} // namespace

void ConsultaPlanoTurnos(Contexto& c, const FiltroPlano& f, MontaTurnos& m, int diasAlem)
{
    const QVector<RegistroPlano> plano = LePlanoExplodido(c, f);
    const PasseiosDoPlano passeios = PasseiosDe(c, f, plano, diasAlem, m.fator());
    const RegistroPlano* fim = plano.constData() + plano.size();
    for (const RegistroPlano* i = plano.constData(); i != fim;) {
        const RegistroPlano* j = FimDoSubcentro(i, fim);
        TurnosDoSubcentro(m, plano, i, j, passeios);
        i = j;
    }
    m.fim();
}

struct LeituraPlanoTurnos::Estado {
    explicit Estado(Contexto& c, const FiltroPlano& f) : partes(c, f, SentidoExplosao::Explodido) {}
    PartesComRelacionadas partes;
    QVector<RegistroPlano> plano; // the part read
    PasseiosDoPlano passeios;     // its subcentres' capacities and its records' walks
    qsizetype posicao = 0;        // its next subcentre's first record
    bool terminou = false;
};

LeituraPlanoTurnos::LeituraPlanoTurnos(Contexto& c, const FiltroPlano& f, MontaTurnos::Saida saida, int diasAlem)
    : c_(c), f_(f), m_(ModEspMPS::FatorPlanejamento(c), {}, std::move(saida)), diasAlem_(diasAlem),
      e_(std::make_unique<Estado>(c, f))
{
}

LeituraPlanoTurnos::~LeituraPlanoTurnos() = default;

bool LeituraPlanoTurnos::le(const std::function<bool()>& basta)
{
    Estado& e = *e_;
    while (!e.terminou) {
        if (e.posicao >= e.plano.size()) {
            RelacionadasExplosao novas;
            if (!e.partes.proxima(e.plano, novas)) {
                m_.fim();
                e.terminou = true;
                break;
            }
            e.posicao = 0;
            e.passeios = PasseiosDe(c_, f_, e.plano, diasAlem_, m_.fator());
            m_.acrescentaRelacionadas(novas);
            continue;
        }
        const RegistroPlano* i = e.plano.constData() + e.posicao;
        const RegistroPlano* j = FimDoSubcentro(i, e.plano.constData() + e.plano.size());
        TurnosDoSubcentro(m_, e.plano, i, j, e.passeios);
        e.posicao = j - e.plano.constData();
        if (basta())
            return false;
    }
    return true;
}

} // namespace qor::sfc
