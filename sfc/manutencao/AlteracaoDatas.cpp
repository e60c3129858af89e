/*
 * Moves the start date of open production orders and shifts their dependent orders by the same
 * number of days. `MoveOP` moves one order in its own transaction. `AlteraDatasFaixa` reads the
 * orders of a range, moves them in large units and, when a unit fails, repeats that unit order by
 * order, so one locked order does not hold back the rest. Every update repeats the test that the
 * order is still open, because its state may have changed since the range was read.
 * `ChecaNovaData` tells whether a date is acceptable and changes nothing.
 */
#include "sfc/manutencao/AlteracaoDatas.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::ManutencaoOP {

namespace {

const QString kMsgImprodutiva = u"Data improdutiva. Corrija e tente novamente."_s;

// Read from its digits: QDate::fromString with a format costs some microseconds a date, and a
// range change reads two for every order.
QDate Data(const QString& aaaammdd)
{
    // Anything but eight ASCII digits gives an invalid date. So do "00000000" and days that don't
    // exist, such as "20240230", since `QDate` rejects them.
    const QString d = aaaammdd.trimmed();
    if (d.size() != 8)
        return QDate();
    for (const QChar ch : d)
        if (!ch.isDigit() || ch.unicode() > 0x7f)
            return QDate();
    return QDate(d.left(4).toInt(), d.mid(4, 2).toInt(), d.right(2).toInt());
}

} // namespace

QString SqlOrdensAAlterar(const Contexto& c, const FaixaAlteracao& f)
{
    CondicoesSql w;
    w.compara(u"AOPSF_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AOPSF_UNIDADE"_s, u"="_s, c.gUnidade);
    // A list is narrowed by its first and last order number here and by its own ranges further
    // down; without a list the orders are chosen by the subcentres of their operations instead.
    if (f.daLista)
        w.compara(u"AOPSF_NUM_OP"_s, u">="_s, f.opIni)
            .compara(u"AOPSF_NUM_OP"_s, u"<="_s, f.opFim);
    // Dates are stored as "YYYYMMDD", so comparing them as text gives the order of the calendar.
    w.compara(u"AOPSF_DATA_INI"_s, u">="_s, f.dataIni)
        .compara(u"AOPSF_DATA_INI"_s, u"<="_s, f.dataFim)
        .e(u"AOPSF_COD_ITEM = AITCD_COD_ITEM AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                          " AND AOPSF_DATA_EFET = '00000000'"_s);
    if (f.daLista) {
        FaixasDaLista(w, f.lista);
    } else {
        w.e(SqlOrdensComOperacaoNaFaixa(c, f.subcentroIni, f.subcentroFim));
    }
    // An order with nothing left to make is not moved, even if it has not been ended: 120 to make
    // and 120 made leaves it out.
    w.e(u"AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"_s);
    return u"SELECT AOPSF_NUM_OP AS OP, AITCD_COMMC_CODE AS CommodityCode, AITCD_COD_ITEM AS CodigoItem,"
                          " AOPSF_REVISAO AS Revisao, AITCD_DESCRICAO AS Descricao,"
                          " AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD AS Quantidade, AOPSF_DATA_INI AS Data"
                          " FROM ENGAITCD, CPRAOPSF"_s +
           w.where() + u" ORDER BY AOPSF_NUM_OP"_s;
}

// Calendar days, negative when the new date is earlier: "20240228" to "20240301" is 2. A date that
// can't be read gives 0, so the dependants get no shift from it.
int DiasEntre(const QString& de, const QString& ate)
{
    const QDate a = Data(de), b = Data(ate);
    if (!a.isValid() || !b.isValid())
        return 0;
    return static_cast<int>(a.daysTo(b));
}

namespace {

// Writes the new start and the date of need, and the hour only when one is given. Returns false
// when no row was changed, which happens if the order is no longer open.
bool GravaInicioOrdem(Contexto& c, const QString& op, const QString& novaData, const QString& novaHora,
                      const QString& necessidade)
{
    // The values have to follow the order of the placeholders in the statement: start, hour if
    // present, need, then company, unit and order.
    QVector<QVariant> valores{ValorTexto(novaData)};
    if (!novaHora.isEmpty())
        valores << ValorTexto(novaHora);
    valores << ValorTexto(necessidade) << ValorTexto(c.gEmpresa) << ValorTexto(c.gUnidade) << ValorTexto(op);
    return c.bd()
               .comando(u"UPDATE CPRAOPSF SET AOPSF_DATA_INI = ?"_s +
                        (novaHora.isEmpty() ? QString() : u", AOPSF_HORA_INI = ?"_s) +
                        u", AOPSF_DATA_NEC = ? WHERE AOPSF_EMPRESA = "_s + SqlParametro(c, 2) +
                        u" AND AOPSF_UNIDADE = "_s + SqlParametro(c, 8) + u" AND AOPSF_NUM_OP = "_s +
                        SqlParametro(c, 10) +
                        u" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                                       " AND AOPSF_DATA_EFET = '00000000'"_s)
               .executa(valores) > 0;
}

} // namespace

// The date of need is worked out from the item and the new start, looked up for this one order.
bool MoveInicioOrdem(Contexto& c, const QString& op, const QString& item, const QString& novaData, const QString& novaHora)
{
    return GravaInicioOrdem(c, op, novaData, novaHora,
                            ModEspMPS::DataFimPorPrazo(c, u"P"_s, c.gUnidade, Pad(item, kLargItem), novaData));
}

// Gets the date of need from the run's calendar and a cycle already known, so the item itself is
// not needed; meant for moving many orders in a row.
bool MoveInicioOrdem(Contexto& c, const ModEspMPS::Corrida& corrida, long long ciclo, const QString& op,
                     const QString& novaData, const QString& novaHora)
{
    return GravaInicioOrdem(c, op, novaData, novaHora, corrida.calendario.fimPorCiclo(ciclo, novaData));
}

namespace {

ModEspMPS::Reprogramacao DeslocaDependentes(Contexto& c, const ModEspMPS::Corrida* corrida, const QString& op,
                                            const QString& item, int dias, const QString& novaData,
                                            const QString& novaHora)
{
    namespace E = ModEspMPS;
    const QString itemPad = Pad(item, kLargItem);
    const QString cascata = u"S"_s;
    // A null run selects the library call that takes none. Both receive the item padded to its
    // full width and the same shift in days.
    return corrida ? E::ReprogramaOPsDependentes(c, *corrida, op, itemPad, dias, cascata)
                   : E::ReprogramaOPsDependentes(c, op, itemPad, dias, cascata);
}

} // namespace

ModEspMPS::Reprogramacao DeslocaDependentes(Contexto& c, const QString& op, const QString& item, int dias,
                                            const QString& novaData, const QString& novaHora)
{
    return DeslocaDependentes(c, nullptr, op, item, dias, novaData, novaHora);
}

ModEspMPS::Reprogramacao DeslocaDependentes(Contexto& c, const ModEspMPS::Corrida& corrida, const QString& op,
                                            const QString& item, int dias, const QString& novaData,
                                            const QString& novaHora)
{
    return DeslocaDependentes(c, &corrida, op, item, dias, novaData, novaHora);
}

namespace {

// The order moved with its dependants inside the caller's transaction (the library throws
// instead of answering); false when it is no longer open. On the run's calendar when given.
bool MoveNaTransacao(Contexto& c, const ModEspMPS::Corrida* corrida, long long ciclo, const QString& op,
                     const QString& item, const QString& dataAtual, const QString& novaData)
{
    // The order itself goes first: if it can't be moved, its dependants are left alone.
    if (!(corrida ? MoveInicioOrdem(c, *corrida, ciclo, op, novaData) : MoveInicioOrdem(c, op, item, novaData)))
        return false; // released or ended by someone else since the range was read
    // Measured from the date the order had when it was read: from "20240610" to "20240617" the
    // dependants are given 7 days.
    const int dias = DiasEntre(dataAtual, novaData);
    (void)DeslocaDependentes(c, corrida, op, item, dias, novaData, u"0000000000"_s);
    return true;
}

// The order in a transaction of its own: a lock or a refused write records its message and
// leaves it as it was (false); other failures are thrown.
bool MoveSozinha(Contexto& c, const ModEspMPS::Corrida* corrida, long long ciclo, const QString& op,
                 const QString& item, const QString& dataAtual, const QString& novaData)
{
    try {
        // Leaving this block without `confirma`, by the early return or by an exception, undoes
        // the order's move together with that of its dependants.
        plat::Transacao t(c.bd());
        if (!MoveNaTransacao(c, corrida, ciclo, op, item, dataAtual, novaData))
            return false;
        t.confirma();
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado) {
            c.falhas.registraAviso(kMsgRegistroBloqueado);
            return false;
        }
        if (ErroExclusaoRecusada(e)) {
            c.falhas.registraAviso(kMsgNaoPodeExcluir);
            return false;
        }
        // Anything other than a lock or a refused write goes on to the caller, who must not take
        // it for an order merely skipped.
        throw;
    }
}

} // namespace

bool MoveOP(Contexto& c, const QString& op, const QString& item, const QString& dataAtual, const QString& novaData)
{
    // Without a run the cycle is not used, so 0 is just a filler.
    return MoveSozinha(c, nullptr, 0, op, item, dataAtual, novaData);
}

// Orders moved in one transaction. A range of 2500 makes three units at 1000 each, and a single
// one on SQLite.
int OrdensPorUnidadeDaFaixa(const Contexto& c) { return Tipo(c) == TipoBanco::Sqlite ? 10000 : 1000; }

ResultadoAlteracao AlteraDatasFaixa(Contexto& c, const FaixaAlteracao& f)
{
    namespace E = ModEspMPS;
    struct Ordem {
        QString op, item, data;
    };
    // The whole range is read before the first update, because the updates change the very start
    // date the range is selected by.
    std::vector<Ordem> ordens;
    QStringList itens;
    for (auto rs = c.bd().consulta(SqlOrdensAAlterar(c, f)); !rs.eof(); rs.proximo()) {
        ordens.push_back({rs.texto(u"OP"_s), rs.texto(u"CodigoItem"_s),
                          rs.texto(u"Data"_s).trimmed()});
        itens << ordens.back().item;
    }
    ResultadoAlteracao r;
    // Found and moved are counted apart; they differ when orders were locked, refused or closed in
    // the meantime.
    r.encontradas = static_cast<int>(ordens.size());
    if (ordens.empty())
        return r;
    // What every order's move looks up, read once for the run.
    const E::CalendarioProducao calendario(c);
    const E::Corrida corrida{calendario, E::FatorPlanejamento(c)};
    const QHash<QString, long long> ciclos = E::CiclosFabricacao(c, c.gUnidade, itens);
    // Looked up with the item padded, as in the calls for a single order.
    const auto ciclo = [&](const Ordem& o) { return E::CicloDe(ciclos, Pad(o.item, kLargItem)); };
    const size_t porUnidade = static_cast<size_t>(OrdensPorUnidadeDaFaixa(c));
    // Every unit sends the same statements with other orders: on PostgreSQL each is planned once
    // for the run instead of again for every unit's values.
    const PlanosFixos planos(c);
    for (size_t ini = 0; ini < ordens.size(); ini += porUnidade) {
        const size_t fim = std::min(ordens.size(), ini + porUnidade);
        try {
            plat::Transacao t(c.bd());
            std::vector<E::OrdemMovida> unidade;
            // All orders go to the same new date, but each has its own shift, since their present
            // dates differ.
            for (size_t i = ini; i < fim; ++i)
                unidade.push_back({ordens[i].op, ordens[i].item, ciclo(ordens[i]), f.novaData, QString(), true,
                                   DiasEntre(ordens[i].data, f.novaData)});
            const int movidas = E::MoveComDependentes(c, corrida, unidade);
            t.confirma();
            // Added only after the transaction is confirmed, so a unit that was undone contributes
            // nothing before its orders are tried singly.
            r.movidas += movidas;
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its orders again one transaction each, each with its own outcome.
        }
        // If one order of a unit of 1000 is locked, the other 999 can still be moved here and the
        // locked one leaves its message. A failure of another kind leaves the function, with the
        // moves confirmed so far kept.
        for (size_t i = ini; i < fim; ++i)
            if (MoveSozinha(c, &corrida, ciclo(ordens[i]), ordens[i].op, ordens[i].item, ordens[i].data, f.novaData))
                ++r.movidas;
    }
    return r;
}

QString ChecaNovaData(Contexto& c, const QString& novaData, const QString& hoje)
{
    // Compared as text, so both dates have to be "YYYYMMDD". Today itself is accepted.
    if (novaData < hoje)
        return kMsgDataAnteriorHoje;
    auto rs = c.bd().consulta(u"SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = "_s + SqlTexto(novaData) +
                              u" AND ACALE_SEQ_PROD <> '000'"_s);
    // A day counts as productive only if the calendar has a row for it with a sequence other than
    // '000'; a date missing from the calendar is refused too. An empty answer means the date may
    // be used.
    return rs.eof() ? kMsgImprodutiva : QString();
}

} // namespace qor::ManutencaoOP
