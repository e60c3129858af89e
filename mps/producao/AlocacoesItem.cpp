#include "mps/producao/AlocacoesItem.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/CalendarioProducao.h"
#include "mps/producao/OrdensItem.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::AlocacoesItem {

QString SqlAlocacoes(const Contexto& c, const QString& item)
{
    return u"SELECT AOPSF_NUM_OP AS NUM_OP, AALOC_LISTA AS LISTA, AALOC_LINHA AS LINHA, AOPSF_APLICACAO AS APLICACAO,"
               " AOPSF_DATA_INI AS DATA_INI, AOPSF_DATA_EMISSAO AS DATA_EMISSAO, AOPSF_DATA_NEC AS DATA_NEC,"
               " AOPSF_COD_ITEM AS ITEMOP, AITCD_DESCRICAO AS ITEMDESCRICAO, SUM(AALOC_QTD_REQ) AS QTD_REQ,"
               " SUM(AALOC_QTD_ATENDIDA) AS QTD_ATEN, SUM(AALOC_QTD_REQ - AALOC_QTD_ATENDIDA) AS SALDO"
               " FROM ADMAALOC, CPRAOPSF, ENGAITCD WHERE AALOC_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND AALOC_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND AALOC_COD_ITEM = "_s + SqlTexto(item, 16) +
           u" AND AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE AND AOPSF_NUM_OP = AALOC_NUM_OP"
                          " AND AITCD_COD_ITEM = AOPSF_COD_ITEM"
                          " GROUP BY AOPSF_NUM_OP, AALOC_LISTA, AALOC_LINHA, AOPSF_APLICACAO, AOPSF_DATA_INI,"
                          " AOPSF_DATA_EMISSAO, AOPSF_DATA_NEC, AOPSF_COD_ITEM, AITCD_DESCRICAO"
                          " HAVING SUM(AALOC_QTD_REQ - AALOC_QTD_ATENDIDA) > 0"
                          " ORDER BY AOPSF_DATA_INI, AOPSF_NUM_OP, AALOC_LISTA, AALOC_LINHA"_s;
}

QString NumeroOP(const QString& digitado)
{
    QString t = digitado;
    TiraApostrofo(t);
    return QString(u"0000000000"_s + t.trimmed()).right(10);
}

namespace {

// The columns an order's qualification reads, from CPRAOPSF joined with ENGAITCD: item,
// description, need date, start, 1 or 0 for closed or terminated and for printed, then 1 or 0
// for a shop-floor report, a cost allocation and a stock transaction (in process: any of the
// three, as OrdensItem::SqlEmProcesso). Each of the last three is looked up by its index for every
// order read: written as EXISTS joined by OR, PostgreSQL hashed the whole cost allocation table
// for the sixty orders of the scale-100 plant's busiest component (some 20 ms under load; the
// index probes 2 ms). An order closed, terminated or printed is refused for that before the
// three are asked (LeSituacao): for it they are 0 without a look-up (most of that component's
// orders were printed).
QString SqlQualificacao()
{
    const auto marca = [](const char* tabela, const char* condicao) -> QString {
        return u"CASE WHEN AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                              " AND AOPSF_NRO_IMPRESSAO = '00' THEN (SELECT COUNT(*) FROM (SELECT 1 FROM "_s +
               QLatin1String(tabela) + u" WHERE "_s + QLatin1String(condicao) +
               u" LIMIT 1) M) ELSE 0 END"_s;
    };
    return u"AOPSF_COD_ITEM, AITCD_DESCRICAO, AOPSF_DATA_NEC, AOPSF_DATA_INI,"
                          " CASE WHEN AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' THEN 0 ELSE 1 END,"
                          " CASE WHEN AOPSF_NRO_IMPRESSAO = '00' THEN 0 ELSE 1 END, "_s +
           marca("CPRAAPON", "AAPON_NUM_OP = AOPSF_NUM_OP") + u", "_s +
           marca("CSTACALO", "ACALO_EMPRESA = AOPSF_EMPRESA AND ACALO_UNIDADE = AOPSF_UNIDADE AND ACALO_NUM_OP = AOPSF_NUM_OP") +
           u", "_s +
           marca("CPRAOPTR", "AOPTR_EMPRESA = AOPSF_EMPRESA AND AOPTR_UNIDADE = AOPSF_UNIDADE AND AOPTR_NUM_OP = AOPSF_NUM_OP");
}

// An order as those columns read it (the first of them at `de`): what qualifying it needs.
struct Situacao {
    QString item, descricao, necessidade;
    QString inicio;  // trimmed
    QString recusa;  // the single-order form's first refusal; empty: none
};

Situacao LeSituacao(const plat::Registros& rs, int de)
{
    Situacao s{rs.texto(de), rs.texto(de + 1), rs.texto(de + 2), rs.texto(de + 3).trimmed(), QString()};
    const auto marcado = [&](int campo) { return rs.campo(de + campo).toInt() != 0; };
    if (marcado(4))
        s.recusa = kMsgOPEncerrada;
    else if (marcado(5))
        s.recusa = kMsgOPImpressa;
    else if (marcado(6))
        s.recusa = kMsgOPComApontamento;
    else if (marcado(7) || marcado(8))
        s.recusa = kMsgOPEmProcesso;
    return s;
}

OrdemConsumidora Qualifica(const Situacao& s, const std::optional<FaixaInicio>& faixa)
{
    OrdemConsumidora o;
    o.recusa = s.recusa;
    if (!o.recusa.isEmpty())
        return o;
    if (faixa && (s.inicio < faixa->inicial || s.inicio > faixa->final))
        return o;
    o.apta = true;
    o.item = s.item;
    o.descricao = s.descricao.trimmed();
    o.necessidade = s.necessidade.trimmed();
    return o;
}

// An order number as the database compares it: cleaned and cut as a bound value of its column,
// without trailing blanks (the key MoveComDependentes gives its starts by).
QString Chave(const QString& op)
{
    QString t = ValorTexto(op, 10);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// A listed order as the range walk reads it before moving any: its qualification, its number as
// stored, its start hour, whether it was released and its item's manufacturing cycle.
struct OrdemDaFaixa {
    Situacao situacao;
    QString op, hora;
    bool efetivada = false;
    long long ciclo = 0;
};

// The listed orders registered with their item in the master, by Chave: one statement for all
// of them (on SQLite one per LinhasPorLista orders).
QHash<QString, OrdemDaFaixa> LeOrdens(Contexto& c, const QStringList& ops)
{
    QHash<QString, OrdemDaFaixa> r;
    const qsizetype porLista = LinhasPorLista(c);
    for (qsizetype ini = 0; ini < ops.size(); ini += porLista) {
        QList<QStringList> linhas;
        for (const QString& op : ops.mid(ini, porLista))
            linhas.push_back({op});
        const ListaDeValores lista = SqlListaDeValores(c, linhas, {10});
        QVector<QVariant> valores{ValorTexto(c.gEmpresa), ValorTexto(c.gUnidade)};
        valores << QVector<QVariant>(lista.valores.begin(), lista.valores.end());
        for (auto rs = c.bd().consulta(
                 u"SELECT AOPSF_NUM_OP, AOPSF_HORA_INI, AOPSF_DATA_EFET,"
                                " (SELECT APEST_CICLO_FAB FROM ADMAPEST WHERE APEST_EMPRESA = AOPSF_EMPRESA"
                                " AND APEST_UNIDADE = AOPSF_UNIDADE AND APEST_COD_ITEM = AOPSF_COD_ITEM), "_s +
                     SqlQualificacao() + u" FROM CPRAOPSF, ENGAITCD WHERE AOPSF_EMPRESA = "_s +
                     SqlParametro(c, 2) + u" AND AOPSF_UNIDADE = "_s + SqlParametro(c, 8) +
                     u" AND AOPSF_NUM_OP IN (SELECT column1 FROM ("_s + lista.sql +
                     u") L) AND AITCD_COD_ITEM = AOPSF_COD_ITEM"_s,
                 valores);
             !rs.eof(); rs.proximo()) {
            const QString efetivada = rs.texto(2).trimmed();
            r.insert(Chave(rs.texto(0)), {LeSituacao(rs, 4), rs.texto(0), rs.texto(1),
                                          !efetivada.isEmpty() && efetivada != QLatin1String("00000000"),
                                          ModEspMPS::CicloDoValor(c, rs.campo(3))});
        }
    }
    return r;
}

QDate Dia(const QString& aaaammdd) { return QDate::fromString(aaaammdd.trimmed(), u"yyyyMMdd"_s); }

} // namespace

OrdemConsumidora QualificaOrdem(Contexto& c, const QString& op, const std::optional<FaixaInicio>& faixa)
{
    if (op.trimmed().isEmpty()) {
        OrdemConsumidora o;
        o.recusa = kMsgOPBranco;
        return o;
    }
    auto rs = c.bd().consulta(u"SELECT "_s + SqlQualificacao() +
                              u" FROM CPRAOPSF, ENGAITCD WHERE AOPSF_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                              u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                              u" AND AOPSF_NUM_OP = "_s + SqlTexto(op, 10) +
                              u" AND AITCD_COD_ITEM = AOPSF_COD_ITEM"_s);
    if (rs.eof()) {
        OrdemConsumidora o;
        o.recusa = kMsgOPNaoCadastrada;
        return o;
    }
    return Qualifica(LeSituacao(rs, 0), faixa);
}

namespace {

namespace E = ModEspMPS;

// The orders listed, each once, in their order.
QStringList SemRepetidas(const QStringList& ops)
{
    QStringList lista;
    QSet<QString> vistas;
    for (const QString& lida : ops) {
        const QString op = lida.trimmed();
        if (op.isEmpty() || vistas.contains(op))
            continue;
        vistas.insert(op);
        lista << op;
    }
    return lista;
}

// The walk of AlteraFaixa over its listed orders, with what it knows of them as it goes.
class AlteracaoDaFaixa {
public:
    AlteracaoDaFaixa(Contexto& c, QStringList lista, const FaixaInicio& faixa, const QString& novaData, qsizetype porUnidade)
        : c_(c), lista_(std::move(lista)), faixa_(faixa), novaData_(novaData), nova_(Dia(novaData)),
          porUnidade_(porUnidade), lidas_(LeOrdens(c, lista_))
    {
    }

    // The orders that move with their dependants go porUnidade to a transaction, moved in one
    // call with their dependants read together (a commit per order cost a round trip and a write
    // of the server's log each on PostgreSQL; a call per order, three round trips). Each order's
    // outcome is the one its own transaction would give: the orders of the unit follow one
    // another as the single transactions would, one shifted by an order before it judged again
    // from its new start when its turn comes. A unit ends before an order that takes the
    // single-order change. An order of the unit's stretch left out for its start that an order
    // before it shifted into the range, or a failure, undoes the unit: its orders go again one
    // transaction each, each with its own outcome (recorded once), judged as the walk had left them.
    int percorre()
    {
        for (qsizetype i = 0; i < lista_.size();) {
            const Juizo primeiro = julga(Chave(lista_[i]));
            if (primeiro.caso != Caso::Move) {
                sozinha(i++);
                continue;
            }
            const Unidade u = unidadeDesde(i, primeiro);
            if (moveUnidade(u)) {
                i = u.ultima + 1;
                continue;
            }
            for (; i <= u.ultima; ++i)
                sozinha(i);
        }
        return movidas_;
    }

private:
    // What the walk does with a listed order (by its key), judged from what it knows of it now or,
    // given one, from another start: nothing (not registered, its item not in the master, or it
    // does not qualify), the single-order change (a released order, one without a start hour or
    // without two dates to count the days between: moved with its dates only), or a move with its
    // dependants (movida).
    enum class Caso { Nada, Sozinha, Move };
    struct Juizo {
        Caso caso = Caso::Nada;
        QString item;
        E::OrdemMovida movida;
    };
    // The orders of a unit, from the listed order that starts it to the last it moves.
    struct Unidade {
        std::vector<E::OrdemMovida> ordens;
        QList<qsizetype> foraDaFaixa; // the stretch's orders left out only for their start
        qsizetype ultima = 0;
    };

    // What every move looks up, read once the first order moves.
    const E::Corrida& daCorrida()
    {
        if (!corrida_) {
            calendario_.emplace(c_);
            corrida_.emplace(E::Corrida{*calendario_, E::FatorPlanejamento(c_)});
        }
        return *corrida_;
    }

    // The starts a move wrote (its orders and their dependants): where the orders still to come are.
    void anota(const QHash<QString, QString>& inicios)
    {
        for (auto k = inicios.cbegin(); k != inicios.cend(); ++k)
            if (const auto d = lidas_.find(k.key()); d != lidas_.end())
                d->situacao.inicio = k.value().trimmed();
    }

    Juizo julga(const QString& chave, const QString* inicio = nullptr) const
    {
        Juizo j;
        const auto lida = lidas_.constFind(chave);
        if (lida == lidas_.cend())
            return j;
        const OrdemDaFaixa& o = *lida;
        Situacao s = o.situacao;
        if (inicio)
            s.inicio = inicio->trimmed();
        const OrdemConsumidora q = Qualifica(s, faixa_);
        if (!q.apta)
            return j;
        j.item = q.item;
        const QDate atual = Dia(s.inicio);
        if (o.efetivada || o.hora.isEmpty() || !atual.isValid() || !nova_.isValid()) {
            j.caso = Caso::Sozinha;
            return j;
        }
        j.caso = Caso::Move;
        j.movida = {o.op, q.item, o.ciclo, novaData_, o.hora, true, static_cast<int>(atual.daysTo(nova_))};
        return j;
    }

    // The order with its operations laid from its start hour and the orders below it shifted by
    // the same days, inside the caller's transaction; an order still to come that it shifted is
    // then judged from its new start. False when it was closed or released since it was read.
    bool move(const E::OrdemMovida& movida)
    {
        QHash<QString, QString> inicios;
        if (E::MoveComDependentes(c_, daCorrida(), {movida}, &inicios) == 0)
            return false;
        anota(inicios);
        return true;
    }

    // The listed order i on its own: the single-order change, or its move in a transaction of its
    // own, whose lock or failure is recorded and leaves it as it was.
    void sozinha(qsizetype i)
    {
        const Juizo j = julga(Chave(lista_[i]));
        switch (j.caso) {
        case Caso::Nada:
            return;
        case Caso::Sozinha:
            // The starts it gave its dependants are not known here: the orders still to come are
            // read again.
            if (OrdensItem::AlteraDataInicioOP(c_, lista_[i], j.item, novaData_))
                ++movidas_;
            lidas_ = LeOrdens(c_, lista_.mid(i + 1));
            return;
        case Caso::Move:
            break;
        }
        try {
            plat::Transacao t(c_.bd());
            const bool moveu = move(j.movida);
            t.confirma();
            if (moveu)
                ++movidas_;
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroRegistroBloqueado)
                c_.falhas.registraAviso(kMsgRegistroBloqueado);
            else
                c_.falhas.registraErro(e);
        }
    }

    // The unit that starts at listed order i (judged `primeiro`): up to porUnidade orders that
    // move, ended before one that takes the single-order change.
    Unidade unidadeDesde(qsizetype i, const Juizo& primeiro) const
    {
        Unidade u;
        u.ultima = i;
        for (qsizetype k = i; k < lista_.size() && qsizetype(u.ordens.size()) < porUnidade_; ++k) {
            const Juizo j = k == i ? primeiro : julga(Chave(lista_[k]));
            if (j.caso == Caso::Sozinha)
                break;
            if (j.caso == Caso::Move) {
                u.ordens.push_back(j.movida);
                u.ultima = k;
            } else if (k > i) {
                u.foraDaFaixa << k;
            }
        }
        return u;
    }

    // The unit moved in one transaction, committed unless one of its orders is to be judged on
    // its own after all or the move failed (then undone: false).
    bool moveUnidade(const Unidade& u)
    {
        // Judged again when an order before it shifted it: where it is now.
        bool desvia = false;
        const auto reve = [&](E::OrdemMovida& o, const QString& inicio) {
            const Juizo j = julga(Chave(o.op), &inicio);
            if (j.caso == Caso::Sozinha)
                desvia = true;
            if (j.caso != Caso::Move)
                return false;
            o.dias = j.movida.dias;
            return true;
        };
        try {
            plat::Transacao t(c_.bd());
            QHash<QString, QString> inicios;
            const int n = E::MoveComDependentes(c_, daCorrida(), u.ordens, &inicios, reve);
            for (const qsizetype k : u.foraDaFaixa) {
                if (k > u.ultima)
                    break;
                const QString chave = Chave(lista_[k]);
                if (const auto dada = inicios.constFind(chave); dada != inicios.cend() && julga(chave, &*dada).caso != Caso::Nada)
                    desvia = true;
            }
            if (!desvia) {
                t.confirma();
                anota(inicios);
                movidas_ += n;
                return true;
            }
        } catch (const plat::Erro&) {
        }
        return false;
    }

    Contexto& c_;
    const QStringList lista_;
    const FaixaInicio& faixa_;
    const QString novaData_;
    const QDate nova_;
    const qsizetype porUnidade_;
    QHash<QString, OrdemDaFaixa> lidas_;
    std::optional<E::CalendarioProducao> calendario_;
    std::optional<E::Corrida> corrida_;
    int movidas_ = 0;
};

} // namespace

int AlteraFaixa(Contexto& c, const QStringList& ops, const FaixaInicio& faixa, const QString& novaData, int ordensPorUnidade)
{
    // The listed orders each once; what the walk knows of them read at once; then the walk, the
    // orders that move with their dependants a unit to a transaction, the others each on its own.
    QStringList lista = SemRepetidas(ops);
    if (lista.isEmpty())
        return 0;
    const qsizetype porUnidade = ordensPorUnidade > 0 ? ordensPorUnidade : kOrdensPorUnidadeDaFaixa;
    return AlteracaoDaFaixa(c, std::move(lista), faixa, novaData, porUnidade).percorre();
}

} // namespace qor::AlocacoesItem
