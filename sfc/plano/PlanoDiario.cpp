#include "sfc/plano/PlanoDiario.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "platform/ErroContexto.h"
#include "sfc/plano/LeituraPartes.h"
#include "sfc/plano/LeituraSimulacao.h"
#include "sfc/plano/PlanoExplodido.h"
#include "sfc/plano/PlanoOperacao.h"
#include "sfc/programacao/Periodo.h"

#include <QDate>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* t) { return QString::fromUtf8(t); }
double Arredonda2(double v) { return std::round(v * 100) / 100; }
double Inteiro(double v) { return std::round(v); }
// Quantities compared as the fixed-point currency of four decimals.
bool Iguais(double a, double b) { return std::llround(a * 10000) == std::llround(b * 10000); }

QDate Data(const QString& aaaammdd) { return QDate::fromString(aaaammdd.left(8), u"yyyyMMdd"_s); }

// One piece of an order on the day of its window.
struct Peca {
    QString data, hora; // "YYYYMMDD", "HH:MM"
    double horas = 0, exatas = 0;
    int indice = 0; // its simulation row
};

// The layout of one subcentre, row by row.
class Diario {
public:
    explicit Diario(const EntradaDiario& e) : e_(e) {}

    QVector<LinhaDiario> monta()
    {
        const QVector<LinhaSimulacao>& s = e_.linhas;
        if (s.isEmpty() || s[0].data.trimmed().isEmpty())
            return {};
        QStringList sub(kColunasDiario, QString());
        sub[0] = e_.subcentro;
        sub[4] = e_.descricaoSubcentro;
        r_.append({LinhaDiario::Subcentro, sub});
        for (int i = 0; i < s.size();) {
            int fim = i + 1;
            while (fim < s.size() && s[fim].continuacao)
                ++fim;
            ordem(i, fim);
            i = fim;
        }
        return r_;
    }

private:
    void objetivo()
    {
        QStringList o(kColunasDiario, QString());
        o[4] = L("OBJETIVO");
        o[5] = NumeroTela(objetivo_, 0);
        r_.append({LinhaDiario::Objetivo, o});
        r_.append({LinhaDiario::Separador, QStringList(kColunasDiario, QString())});
        objetivo_ = 0;
        linhasNoObjetivo_ = 0;
    }

    // The pieces of the order in rows [i, fim) shown in the period (from its start when the
    // order began before it); without a setup, the first piece holds none.
    QVector<Peca> pecas(int i, int fim, bool semSetup, bool antes) const
    {
        const QVector<LinhaSimulacao>& s = e_.linhas;
        QVector<Peca> r;
        for (int k = i; k < fim; ++k) {
            Peca x{s[k].data, s[k].hora, Arredonda2(s[k].horas), s[k].horas, k};
            if (k == i && semSetup) {
                x.horas -= s[i].horasPreparo;
                x.exatas -= s[i].horasPreparo;
            }
            if (!antes || x.data >= e_.dataInicial)
                r.append(x);
        }
        return r;
    }

    // The qualification row of the order's setup on its first day.
    void linhaQualificacao(const LinhaSimulacao& p, const QString& dia, const QString& hora, double setup)
    {
        QStringList q(kColunasDiario, QString());
        q[0] = DiaSemanaTela(dia);
        q[1] = hora;
        q[4] = e_.descricaoQualificacao ? e_.descricaoQualificacao(p.qualificacao) : QString();
        q[6] = NumeroTela(setup, 2);
        q[7] = DataBarras(p.dataInicio);
        q[8] = p.horaInicio;
        q[9] = DataBarras(dia);
        r_.append({LinhaDiario::Qualificacao, q});
    }

    // The order's row of a day, then a row for each of its daughter orders.
    void linhaOrdem(const LinhaSimulacao& p, const QString& data, const QString& hora, double quantidade, double horas)
    {
        QStringList l(kColunasDiario, QString());
        l[0] = DiaSemanaTela(data);
        l[1] = hora;
        l[2] = p.op;
        l[3] = p.item;
        l[4] = p.descricao;
        l[5] = NumeroTela(quantidade, Iguais(qtdOP_, 1) ? 2 : 0);
        l[6] = NumeroTela(horas, 2);
        l[7] = DataBarras(p.dataInicio);
        l[8] = p.horaInicio;
        l[9] = DataBarras(data);
        r_.append({LinhaDiario::Ordem, l});
        for (const FilhaDiario& f : e_.filhas.value(p.op)) {
            QStringList c(kColunasDiario, QString());
            c[2] = f.op;
            c[3] = f.item;
            c[4] = f.descricao;
            c[5] = NumeroTela(f.quantidade, 2);
            c[9] = DataBarras(data);
            r_.append({LinhaDiario::Filha, c});
        }
    }

    // The order in rows [i, fim), day by day: its pieces grouped by day, each day its
    // qualification row (first day), its order row with its daughters, or its hours carried
    // to the next day, and the day's objective when the day closes.
    void ordem(int i, int fim)
    {
        const QVector<LinhaSimulacao>& s = e_.linhas;
        const LinhaSimulacao& p = s[i];
        const double lote = p.loteMedio, execucao = p.tempoExecucao;
        qtdOP_ = p.quantidade;
        mostrada_ = 0;
        double setup = Arredonda2(p.horasPreparo), setupExato = p.horasPreparo;
        const double gravado = Arredonda2(p.preparoGravado);
        const bool semSetup = setup == 0 && gravado < 1;
        const bool antes = p.dataInicio < e_.dataInicial;
        const QVector<Peca> pecas = this->pecas(i, fim, semSetup, antes);
        if (semSetup)
            setup = setupExato = 0;
        // Its setup was made before the period when a piece lies before it: no qualification
        // row, no setup taken off, its computed quantities as they are.
        anterior_ = antes && s[i].data < e_.dataInicial;
        bool escreveu = false;
        bool primeiroDia = true;
        double h = 0, x = 0; // hours carried into the next day
        for (int a = 0; a < pecas.size();) {
            int b = a + 1;
            while (b < pecas.size() && pecas[b].data == pecas[a].data)
                ++b;
            double H = h, E = x;
            for (int k = a; k < b; ++k) {
                H += pecas[k].horas;
                E += pecas[k].exatas;
            }
            const bool fimOrdem = b == pecas.size();
            const QString dia = pecas[a].data;
            QString data = dia, hora = pecas[a].hora;
            const bool pendente = primeiroDia && setup > 0 && !anterior_;
            bool qualificacao = pendente;
            if (qualificacao && !antes && b - a > 1 && !fimOrdem)
                qualificacao = E - setupExato > 0;
            bool linha = E - setupExato > 0 && (H > 0 || (fimOrdem && !antes));
            if (primeiroDia && antes && !anterior_ && b - a == 1 && !fimOrdem) {
                const double total = lote > 0 ? Arredonda2(setup + execucao * (qtdOP_ / lote)) : setup;
                // Nor a day whose hours do not cover the setup: no row of a negative quantity,
                // its hours carried into the next day less the setup.
                linha = total - setup > 0 && H > 0 && E - setupExato > 0;
            }
            if (qualificacao) {
                linhaQualificacao(p, dia, hora, setup);
                relogio(gravado, data, hora);
                // The row moved to a later day: the day left closes first when it holds rows.
                if (data != dia && linhasNoObjetivo_ > 0)
                    objetivo();
            }
            if (linha) {
                double q;
                double horas = H;
                if (lote <= 0 || execucao <= 0)
                    q = qtdOP_ - mostrada_; // without run time or lot: what is left of the order
                else if (pendente)
                    q = lote * (E - setupExato) / execucao;
                else
                    q = lote * E / execucao;
                if (pendente)
                    horas = H - setup;
                const double saldo = saldoOP(q, pecas[b - 1].indice);
                linhaOrdem(p, data, hora, saldo != 0 ? saldo : q, horas);
                objetivo_ += Inteiro(saldo != 0 ? saldo : q);
                // An order of 1 counts what it shows, its fractions.
                mostrada_ += Iguais(qtdOP_, 1) ? Arredonda2(q) : Inteiro(q);
                ++linhasNoObjetivo_;
                escreveu = true;
                h = x = 0;
            } else if (!fimOrdem) {
                // A day without a row carries its hours (less the setup on the first day).
                h = H - (primeiroDia ? setup : 0);
                x = E - (primeiroDia ? setupExato : 0);
            }
            if (primeiroDia) {
                setup = setupExato = 0;
                primeiroDia = false;
            }
            if (!fimOrdem) {
                objetivo();
            } else {
                const int proxima = pecas[b - 1].indice + 1;
                const bool outroDia = proxima >= e_.linhas.size() || e_.linhas[proxima].data != dia;
                if (outroDia && (!antes || escreveu))
                    objetivo();
            }
            a = b;
        }
    }

    // The last day's quantity: what is left of the order when a next order follows and the
    // computed quantity does not close it.
    double saldoOP(double q, int ultima) const
    {
        if (anterior_)
            return 0;
        const int proxima = ultima + 1;
        if (proxima < e_.linhas.size() && !e_.linhas[proxima].item.trimmed().isEmpty() && !Iguais(q + mostrada_, qtdOP_))
            return qtdOP_ - mostrada_;
        return 0;
    }

    // The setup clock: the stored setup's minutes added to the hour, then the first working
    // window from there, day after day up to the period's end (after it: the day after the end).
    void relogio(double minutosSetup, QString& data, QString& hora) const
    {
        int hh = hora.left(2).toInt();
        int mm = hora.mid(3, 2).toInt() + static_cast<int>(std::nearbyint(minutosSetup));
        while (mm >= 60) {
            mm -= 60;
            ++hh;
        }
        hora = u"%1:%2"_s.arg(hh, 2, 10, QLatin1Char('0')).arg(mm, 2, 10, QLatin1Char('0'));
        if (!e_.janela)
            return;
        QDate d = Data(data);
        const QDate fim = Data(e_.dataFinal);
        JanelaEncontrada j = e_.janela(data, hora, u"1"_s);
        while (!j.encontrada && d <= fim) {
            d = d.addDays(1);
            j = e_.janela(d.toString(u"yyyyMMdd"_s), hora, u"2"_s);
        }
        if (j.encontrada) {
            data = d.toString(u"yyyyMMdd"_s);
            hora = j.hora;
        } else {
            data = fim.addDays(1).toString(u"yyyyMMdd"_s);
        }
    }

    const EntradaDiario& e_;
    QVector<LinhaDiario> r_;
    double objetivo_ = 0;
    int linhasNoObjetivo_ = 0;
    double qtdOP_ = 0, mostrada_ = 0;
    bool anterior_ = true;
};

} // namespace

QString DiaSemanaTela(const QString& aaaammdd)
{
    static const char* dias[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
    const QDate d = Data(aaaammdd);
    if (!d.isValid())
        return QString();
    return QString::fromUtf8(dias[d.dayOfWeek() - 1]) + QLatin1Char(' ') + d.toString(u"dd/MM"_s);
}

const QStringList& ColunasDiario()
{
    static const QStringList c = {L("SubCentro"),  L("Hora"),  L("OP"),      L("CodigoItem"), L("Descricao"),
                                  L("Quantidade"), L("Tempo"), L("DataIni"), L("HoraIni"),    L("Dia")};
    return c;
}

QVector<LinhaDiario> MontaDiario(const EntradaDiario& e)
{
    return Diario(e).monta();
}

namespace {

// The plan's orders by subcentre, to the period's end only (the start limits what the layout
// shows), with a production sequence of their product on the subcentre: the statement's tables
// and conditions.
QString DoPlanoDiario(const Contexto& c, FiltroPlano f)
{
    f.dataInicial.clear();
    CondicoesSql w = CondicoesPlanoExplodido(c, f);
    w.e(L("EXISTS (SELECT 1 FROM CPRASQPR WHERE CPRASQPR.ASQPR_SUBCENTRO = CPRAOPFO.AOPFO_SUBCENTRO "
          "AND CPRASQPR.ASQPR_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM)"));
    return L(" FROM CPRAOPSF, CPRAOPFO, ENGAITCD") + w.where();
}

// Those orders: the subcentre and the first start of each order there, in the window's order.
QString SqlPlanoDiario(const Contexto& c, const FiltroPlano& f)
{
    const QString inicio = L("MIN(CPRAOPFO.AOPFO_DATA_INI") + OperadorConcat(c) + L("CPRAOPFO.AOPFO_HORA_INI)");
    return L("SELECT CPRAOPFO.AOPFO_SUBCENTRO AS SubCentro, CPRAOPSF.AOPSF_NUM_OP AS OP, ") + FuncaoSubstr(c) + L("(") +
           inicio + L(", 1, 8) AS DataIni, CPRAOPSF.AOPSF_DATA_NEC AS DataNec, ") + FuncaoSubstr(c) + L("(") + inicio +
           L(", 9, 4) AS Hora") + DoPlanoDiario(c, f) +
           L(" GROUP BY CPRAOPFO.AOPFO_SUBCENTRO, CPRAOPSF.AOPSF_NUM_OP, CPRAOPSF.AOPSF_DATA_NEC") +
           (f.porInicio() ? L(" ORDER BY 1, 3, 5, 2") : L(" ORDER BY 1, 4, 5, 2"));
}

// The orders a read of child orders names at most.
constexpr qsizetype kOrdensPorLeitura = 500;

// The child orders of the given orders in one statement: the orders of the events whose
// parent is an event of the order for its product and that match a line of that product's
// structure; each once per parent, in the window's order.
FilhasDiario LeFilhas(Contexto& c, const QStringList& ordens, bool porInicio)
{
    FilhasDiario r;
    if (ordens.isEmpty())
        return r;
    // Three short joins nested (the orders' events, their child events' orders, those orders'
    // data), each made distinct on its way out: one join of all eight tables took PostgreSQL
    // longer to plan than to run. SQLite keeps the order of a CROSS JOIN: led by the placed
    // orders, not by every event of the unit.
    CondicoesSql eventos;
    eventos.compara(L("PO.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("PO.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .em(L("PO.AOPSF_NUM_OP"), ordens)
        .e(L("PV.AEVOR_EMPRESA = PO.AOPSF_EMPRESA AND PV.AEVOR_UNIDADE = PO.AOPSF_UNIDADE "
             "AND PV.AEVOR_TIPO_ORDEM = 'OP' AND PV.AEVOR_ORDEM_N = PO.AOPSF_NUM_OP"))
        .e(L("PE.AEVEN_EMPRESA = PV.AEVOR_EMPRESA AND PE.AEVEN_UNIDADE = PV.AEVOR_UNIDADE "
             "AND PE.AEVEN_NUM_EVENTO = PV.AEVOR_NUM_EVENTO AND PE.AEVEN_COD_ITEM = PO.AOPSF_COD_ITEM"));
    CondicoesSql filhas;
    filhas.compara(L("FE.AEVEN_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("FE.AEVEN_UNIDADE"), L("="), c.gUnidade)
        .e(L("FE.AEVEN_P_SUPERIOR = E.Evento"))
        .e(L("FE.AEVEN_COD_ITEM = ENGAESTE.AESTE_COD_COMP AND FE.AEVEN_REVISAO_ITEM = ENGAESTE.AESTE_REV_COMP "
             "AND FE.AEVEN_COD_ITEM_PAI = ENGAESTE.AESTE_COD_PRODUTO AND FE.AEVEN_REV_ITEM_PAI = ENGAESTE.AESTE_REV_PRODUTO "
             "AND FE.AEVEN_SEQ_MONTAGEM = ENGAESTE.AESTE_SEQUENCIA"))
        .e(L("FV.AEVOR_EMPRESA = FE.AEVEN_EMPRESA AND FV.AEVOR_UNIDADE = FE.AEVEN_UNIDADE "
             "AND FV.AEVOR_NUM_EVENTO = FE.AEVEN_NUM_EVENTO AND FV.AEVOR_TIPO_ORDEM = 'OP'"));
    CondicoesSql w;
    w.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAOPSF.AOPSF_NUM_OP = R.Filha AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"))
        .e(L("EXISTS (SELECT 1 FROM CPRAOPFO WHERE CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA "
             "AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP)"));
    const QString sql =
        L("SELECT DISTINCT R.Pai AS Pai, CPRAOPSF.AOPSF_NUM_OP AS OP, ENGAITCD.AITCD_COD_ITEM AS CodigoItem, "
          "ENGAITCD.AITCD_DESCRICAO AS Descricao, CPRAOPSF.AOPSF_QTD_FABRICAR AS Quantidade, CPRAOPSF.AOPSF_DATA_INI AS DataIni, "
          "CPRAOPSF.AOPSF_DATA_NEC AS DataNec, CPRAOPSF.AOPSF_HORA_INI AS Hora FROM "
          "(SELECT DISTINCT E.Pai AS Pai, FV.AEVOR_ORDEM_N AS Filha FROM "
          "(SELECT DISTINCT PO.AOPSF_NUM_OP AS Pai, PE.AEVEN_NUM_EVENTO AS Evento "
          "FROM CPRAOPSF PO CROSS JOIN PLNAEVOR PV CROSS JOIN PLNAEVEN PE") +
        eventos.where() + L(") E CROSS JOIN PLNAEVEN FE CROSS JOIN ENGAESTE CROSS JOIN PLNAEVOR FV") + filhas.where() +
        L(") R CROSS JOIN CPRAOPSF CROSS JOIN ENGAITCD") + w.where() +
        (porInicio ? L(" ORDER BY 1, 6, 8, 2") : L(" ORDER BY 1, 7, 8, 2"));
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        r[SemBrancosFim(rs.texto(0))].append({SemBrancosFim(rs.texto(1)), SemBrancosFim(rs.texto(2)),
                                              SemBrancosFim(rs.texto(3)), ConverteNumero(c, rs.campo(4))});
    return r;
}

} // namespace

FilhasDiario FilhasDasOrdens(Contexto& c, const QStringList& ordens, bool porInicio)
{
    FilhasDiario filhas;
    for (qsizetype i = 0; i < ordens.size(); i += kOrdensPorLeitura) {
        const FilhasDiario lidas = LeFilhas(c, ordens.mid(i, kOrdensPorLeitura), porInicio);
        for (auto j = lidas.cbegin(); j != lidas.cend(); ++j)
            filhas.insert(j.key(), j.value());
    }
    return filhas;
}

struct LeituraPlanoDiario::Estado {
    // A subcentre simulated, waiting for its layout.
    struct Simulado {
        QString subcentro, inicio;
        QVector<LinhaSimulacao> linhas;
    };
    QVector<FiltroPlano> partes;
    qsizetype parte = 0;
    double fator = 0;
    QHash<QString, QString> subcentros;     // descriptions of the range's subcentres
    QHash<QString, QString> qualificacoes; // descriptions read so far
    QVector<Simulado> simulados;            // of the part read
    FilhasDiario filhas;                    // of its placed orders
    qsizetype proximo = 0;                  // its next subcentre to lay out
    bool lido = false, terminou = false;
};

LeituraPlanoDiario::LeituraPlanoDiario(Contexto& c, const FiltroPlano& f, Saida saida, QVector<FiltroPlano> partes)
    : c_(c), f_(f), saida_(std::move(saida)), e_(std::make_unique<Estado>())
{
    e_->partes = std::move(partes);
}

LeituraPlanoDiario::~LeituraPlanoDiario() = default;

bool LeituraPlanoDiario::lido() const { return e_->lido; }

void LeituraPlanoDiario::leParte(const FiltroPlano& p)
{
    Estado& e = *e_;
    e.simulados.clear();
    e.filhas.clear();
    e.proximo = 0;
    // Each subcentre with the first start of its first order in the plan's order.
    QVector<QPair<QString, QString>> subcentros;
    for (auto rs = c_.bd().consulta(SqlPlanoDiario(c_, p)); !rs.eof(); rs.proximo()) {
        const QString sub = SemBrancosFim(rs.texto(u"SubCentro"_s));
        if (subcentros.isEmpty() || subcentros.last().first != sub)
            subcentros.append({sub, rs.texto(u"DataIni"_s).trimmed()});
    }
    if (subcentros.isEmpty())
        return;
    if (!e.lido) {
        // Read once, with the first part that has rows.
        e.lido = true;
        e.fator = ModEspMPS::FatorPlanejamento(c_);
        e.subcentros = DescricoesSubcentros(c_, f_.subcentroInicial, f_.subcentroFinal);
    }
    // The part's subcentres simulated first, so that the child orders of all their placed
    // orders come in one read (in slices of a bounded list).
    QVector<ParametrosSimulacao> parametros;
    for (const auto& [sub, inicio] : subcentros)
        parametros.append({sub, inicio, p.dataFinal, p.status});
    const QVector<EntradaSimulacao> entradas = CarregaSimulacoes(c_, parametros, e.fator);
    QStringList ordens;
    for (qsizetype i = 0; i < subcentros.size(); ++i) {
        const auto& [sub, inicio] = subcentros[i];
        QVector<LinhaSimulacao> linhas = SimulaCapacidadeDiaria(entradas[i]);
        if (linhas.isEmpty() || linhas[0].data.trimmed().isEmpty())
            continue;
        for (const LinhaSimulacao& l : linhas)
            if (!l.continuacao)
                ordens << l.op;
        e.simulados.append({sub, inicio, std::move(linhas)});
    }
    ordens.removeDuplicates();
    e.filhas = FilhasDasOrdens(c_, ordens, f_.porInicio());
}

void LeituraPlanoDiario::montaSubcentro(qsizetype i)
{
    Estado& estado = *e_;
    Estado::Simulado& s = estado.simulados[i];
    const QString& sub = s.subcentro;
    const QString& inicio = s.inicio;
    const int ano = f_.dataFinal.left(4).toInt();
    EntradaDiario e;
    e.subcentro = sub;
    e.dataInicial = f_.dataInicial;
    e.dataFinal = f_.dataFinal;
    e.linhas = std::move(s.linhas);
    e.filhas = estado.filhas;
    e.descricaoSubcentro = estado.subcentros.value(sub);
    // The setup clock looks at days of the period and at the day after it: their windows come
    // in one statement the first time it runs; a day outside them (an order begun before an
    // open start) is read on its own, once.
    const QString de = f_.dataInicial.isEmpty() ? inicio : std::max(f_.dataInicial, inicio);
    const QString ate = Data(f_.dataFinal).addDays(1).toString(u"yyyyMMdd"_s);
    std::optional<QHash<QString, QVector<JanelaDia>>> doPeriodo;
    QHash<QString, QVector<JanelaDia>> outras;
    e.janela = [&](const QString& data, const QString& hora, const QString& modo) {
        if (data >= de && data <= ate) {
            if (!doPeriodo)
                doPeriodo = JanelasDoPeriodo(c_, sub, de, ate, ano);
            return CarregaJanelasTurno(doPeriodo->value(data), hora, modo);
        }
        auto i = outras.find(data);
        if (i == outras.end())
            i = outras.insert(data, JanelasDoDia(c_, sub, data, ano));
        return CarregaJanelasTurno(*i, hora, modo);
    };
    e.descricaoQualificacao = [&](const QString& q) {
        auto i = estado.qualificacoes.find(q);
        if (i == estado.qualificacoes.end())
            i = estado.qualificacoes.insert(q, SemBrancosFim(ModEspMPS::DescricaoQualificacao(c_, q)));
        return *i;
    };
    for (const LinhaDiario& l : MontaDiario(e))
        saida_(l);
}

bool LeituraPlanoDiario::le(const std::function<bool()>& basta)
{
    Estado& e = *e_;
    while (!e.terminou) {
        if (e.proximo >= e.simulados.size()) {
            if (e.parte >= e.partes.size()) {
                e.terminou = true;
                break;
            }
            leParte(e.partes[e.parte++]);
            continue;
        }
        montaSubcentro(e.proximo++);
        if (basta())
            return false;
    }
    return true;
}

QVector<FiltroPlano> PartesPlanoDiario(Contexto& c, const FiltroPlano& f)
{
    const QString primeiro = PrimeiroSubcentro(c, DoPlanoDiario(c, f), L("CPRAOPFO.AOPFO_SUBCENTRO"));
    if (primeiro.isNull())
        return {};
    return PartesPorSubcentro(c, f, 1, 8, primeiro);
}

bool ConsultaPlanoDiario(Contexto& c, const FiltroPlano& f, const std::function<void(const LinhaDiario&)>& saida)
{
    LeituraPlanoDiario l(c, f, saida, {f});
    l.le([] { return false; });
    return l.lido();
}

QHash<QString, QString> ObservacoesOP(Contexto& c, const QStringList& ordens)
{
    QHash<QString, QString> r;
    QStringList lista;
    for (const QString& o : ordens)
        lista << SqlTexto(o);
    lista.removeDuplicates();
    if (lista.isEmpty())
        return r;
    CondicoesSql w;
    w.compara(L("AOPOB_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AOPOB_UNIDADE"), L("="), c.gUnidade)
        .e(L("AOPOB_LINHA = '01'"))
        .e(L("AOPOB_NUM_OP IN (") + lista.join(L(", ")) + L(")"));
    // The orders' observations in one read: a failure names the first order.
    plat::ComContexto(u"Erro obtendo observação da OP: "_s + ordens.first(), [&] {
        for (auto rs = c.bd().consulta(L("SELECT AOPOB_NUM_OP, AOPOB_DESCRICAO FROM CPRAOPOB") + w.where()); !rs.eof();
             rs.proximo())
            r.insert(SemBrancosFim(rs.texto(0)), rs.texto(1));
    });
    return r;
}

int SemanaDomingo(const QDate& dia)
{
    const int domingoAntes = QDate(dia.year(), 1, 1).dayOfWeek() % 7; // days of week 1 before 1 January
    return (dia.dayOfYear() - 1 + domingoAntes) / 7 + 1;
}

int SemanasCalendario::semana(const QDate& dia) const
{
    const auto it = semanaDoDia_.constFind(dia.toString(u"yyyyMMdd"_s));
    return it != semanaDoDia_.constEnd() ? *it : SemanaDomingo(dia);
}

QPair<QString, QString> SemanasCalendario::faixa(int semana, const QString& anoMes) const
{
    return faixas_.value(anoMes + QString::number(semana).rightJustified(2, QLatin1Char('0')));
}

void SemanasCalendario::adiciona(const QString& aaaammdd, int semana)
{
    semanaDoDia_.insert(aaaammdd, semana);
    QPair<QString, QString>& f = faixas_[aaaammdd.left(6) + QString::number(semana).rightJustified(2, QLatin1Char('0'))];
    if (f.first.isEmpty() || aaaammdd < f.first)
        f.first = aaaammdd;
    if (f.second.isEmpty() || aaaammdd > f.second)
        f.second = aaaammdd;
}

SemanasCalendario LeSemanasCalendario(Contexto& c, const QString& de, const QString& ate)
{
    SemanasCalendario r;
    if (de.size() < 6 || ate.size() < 6)
        return r;
    CondicoesSql w;
    w.compara(L("ACALE_DATA"), L(">="), de.left(6) + L("01")).compara(L("ACALE_DATA"), L("<="), ate.left(6) + L("31"));
    for (auto rs = c.bd().consulta(L("SELECT ACALE_DATA, ACALE_PERIODO FROM CPRACALE") + w.where()); !rs.eof(); rs.proximo()) {
        bool ok = false;
        const int semana = rs.texto(1).trimmed().mid(1, 2).toInt(&ok);
        if (ok)
            r.adiciona(rs.texto(0).trimmed(), semana);
    }
    return r;
}

} // namespace qor::sfc
