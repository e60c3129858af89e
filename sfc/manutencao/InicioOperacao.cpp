/*
 * Checks and writes new starts for one operation, for one order, or for a date range of a
 * subcentre's orders. The Checa functions only read and answer with an empty string or a message;
 * the Altera functions do not repeat those checks, so a caller runs them first. Single-order
 * writes go through NumaTransacao, where Confere turns a bad library result into an exception that
 * undoes the order. The range change tries units of several orders first and falls back on one
 * transaction per order. Dates and hours travel as fixed-width digit strings, so comparing them as
 * text orders them in time.
 */
#include "sfc/manutencao/InicioOperacao.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "sfc/manutencao/AlteracaoDatas.h"

#include <QDate>
#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::InicioOP {

namespace {

namespace E = ModEspMPS;

// Midnight in the ten-character hour format, the same width as "HHMM" followed by six zeros.
const QString kZero = u"0000000000"_s;

// Gives an invalid QDate for blank text or "00000000", so callers test isValid() before counting
// days.
QDate Data(const QString& aaaammdd) { return QDate::fromString(aaaammdd.trimmed(), u"yyyyMMdd"_s); }

// Opens the WHERE clause itself, so whatever a caller appends must begin with AND or ORDER BY. The
// prefix selects the table's columns: AOPFO gives AOPFO_EMPRESA, AOPFO_UNIDADE and AOPFO_NUM_OP.
QString ChaveOrdem(const Contexto& c, const QString& prefixo, const QString& op)
{
    return u" WHERE "_s + prefixo + u"_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
           u" AND "_s + prefixo + u"_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND "_s + prefixo + u"_NUM_OP = "_s + SqlTexto(op);
}

// INFOOPFO names its key columns without a table prefix, so ChaveOrdem cannot build this clause.
QString ChaveLimites(const Contexto& c, const QString& op)
{
    return u" WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa) + u" AND CODIGOUNIDADE = "_s +
           SqlTexto(c.gUnidade) + u" AND OP = "_s + SqlTexto(op);
}

// The earliest limit (date + hour) of the rows the condition selects; empty when there is none.
QString PrimeiroLimite(Contexto& c, const QString& op, const QString& condicao)
{
    // Sorting by both columns makes the first row the earliest limit, so only that row is read.
    auto rs = c.bd().consulta(u"SELECT DATALIMITE, HORALIMITE FROM INFOOPFO"_s + ChaveLimites(c, op) + condicao +
                              u" ORDER BY DATALIMITE, HORALIMITE"_s);
    if (rs.eof())
        return QString();
    // The widths 8 and 10 give the same 18-character layout as ChaveInicio, which lets the two be
    // compared as text.
    return Pad(rs.texto(0).trimmed(), 8) + Pad(rs.texto(1).trimmed(), 10);
}

// Raised inside an order's transaction to roll it back.
struct Interrompe {
    Desfecho desfecho;
};

// Call it only inside a NumaTransacao step, the one place that catches Interrompe. Results other
// than Falha and Recusada pass through silently.
void Confere(E::Reprogramacao r)
{
    if (r == E::Reprogramacao::Falha)
        throw Interrompe{Desfecho::Falha};
    if (r == E::Reprogramacao::Recusada)
        throw Interrompe{Desfecho::Recusada};
}

// One order's unit of work: `passo` writes and answers whether there was anything to write.
template <class Passo>
Desfecho NumaTransacao(Contexto& c, Passo&& passo)
{
    try {
        // Declared inside the try block, so an exception destroys the transaction, unconfirmed,
        // before a handler below runs.
        plat::Transacao t(c.bd());
        // Leaving here skips confirma(), so a step that answers false keeps nothing, even if it
        // had already written something.
        if (!passo())
            return Desfecho::NadaEscrito;
        t.confirma();
        return Desfecho::Alterada;
    } catch (const Interrompe& i) {
        return i.desfecho;
    } catch (const plat::Erro& e) {
        // A locked row and a delete refused by related rows are expected outcomes: each records
        // its notice and becomes Recusada. Other database errors are rethrown to the caller.
        if (e.numero() == plat::ErroRegistroBloqueado) {
            c.falhas.registraAviso(kMsgRegistroBloqueado);
            return Desfecho::Recusada;
        }
        if (ErroExclusaoRecusada(e)) {
            c.falhas.registraAviso(kMsgNaoPodeExcluir);
            return Desfecho::Recusada;
        }
        throw;
    }
}

} // namespace

// The order and operation tests form one chain that stops at its first message, while the product
// is tested in any case, so avisos holds at most two entries. A blank order with a blank product
// gives both. The description may be filled even when the order was refused.
CargaOperacao CarregaOperacao(Contexto& c, const QString& op, const QString& operacao, const QString& subcentro,
                              const QString& produto, bool efetivadaAqui)
{
    CargaOperacao r;
    if (op.trimmed().isEmpty()) {
        r.avisos << u"Ordem de Produção inválida. Não pode estar em branco"_s;
    } else if (c.bd()
                   .consulta(u"SELECT AOPSF_NUM_OP FROM CPRAOPSF"_s + ChaveOrdem(c, u"AOPSF"_s, op) +
                             u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                            " AND AOPSF_DATA_EFET = '00000000'"_s)
                   .eof()) {
        // The query finds no row for a missing order and for one already ended, closed or
        // effectivated alike, so the caller's flag picks the wording.
        r.avisos << (efetivadaAqui ? kMsgOPEfetivada : kMsgOPNaoCadastrada);
    } else if (c.bd()
                   .consulta(u"SELECT AOPFO_OPERACAO FROM CPRAOPFO"_s + ChaveOrdem(c, u"AOPFO"_s, op) +
                             u" AND AOPFO_OPERACAO = "_s + SqlTexto(operacao, 4) +
                             u" AND AOPFO_SUBCENTRO = "_s + SqlTexto(subcentro, 15))
                   .eof()) {
        r.avisos << u"Operação não cadastrada. Verifique e corrija"_s;
    }
    if (produto.trimmed().isEmpty()) {
        r.avisos << u"Produto inválido. Não pode estar em branco"_s;
        return r;
    }
    auto rs = c.bd().consulta(u"SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = "_s +
                              SqlTexto(produto, 16));
    if (rs.eof())
        r.avisos << u"Produto não cadastrado. Verifique e corrija"_s;
    else
        r.descricao = rs.texto(0).trimmed();
    return r;
}

// Both dates must be "YYYYMMDD" for the text comparison to hold. With hoje 20240510, the date
// 20240510 is refused under AmanhaEmDiante but goes on to the calendar test under HojeEmDiante.
QString ChecaNovaData(Contexto& c, const QString& data, const QString& hoje, Prazo prazo)
{
    if (prazo == Prazo::AmanhaEmDiante && data <= hoje)
        return kMsgForaPeriodo;
    if (prazo == Prazo::HojeEmDiante && data < hoje)
        return kMsgDataPassado;
    // A date without a calendar row is refused just like one whose sequence is '000'.
    auto rs = c.bd().consulta(u"SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = "_s + SqlTexto(data) +
                              u" AND ACALE_SEQ_PROD <> '000'"_s);
    return rs.eof() ? kMsgImprodutiva : QString();
}

// Colons and spaces are dropped wherever they stand, and another non-digit refuses the text.
// "8:30" becomes "830" and then "0830"; "7" becomes "0007", seven minutes past midnight; "24:00"
// is refused because its hour exceeds 23.
QString HoraDigitada(const QString& texto)
{
    QString h;
    for (const QChar ch : texto)
        if (ch.isDigit())
            h += ch;
        else if (ch != QLatin1Char(':') && ch != QLatin1Char(' '))
            return QString();
    if (h.isEmpty() || h.size() > 4)
        return QString();
    h = h.rightJustified(4, QLatin1Char('0'));
    if (h.left(2).toInt() > 23 || h.mid(2).toInt() > 59)
        return QString();
    return h;
}

// Both parts must already have their full width: an hour of "830" would shift the digits and spoil
// the text comparison with the limits.
QString ChaveInicio(const QString& data, const QString& hhmm) { return data + hhmm + u"000000"_s; }

QString ChecaLimiteOperacao(Contexto& c, const QString& op, const QString& operacao, const QString& inicio)
{
    const QString limite = PrimeiroLimite(c, op, u" AND OPERACAO = "_s + SqlTexto(operacao, 4));
    if (limite.isEmpty())
        return kMsgSemLimite;
    // A limit equal to the new start passes. A limit of 202405100830000000 refuses a start of
    // 202405100800000000.
    return limite > inicio ? kMsgLimiteMaior : QString();
}

QString ChecaLimitesProgramacao(Contexto& c, const QString& op, const QString& operacao, const QString& inicio)
{
    // Only the existence of the operation's own limit matters here; its value is not compared with
    // the new start.
    if (PrimeiroLimite(c, op, u" AND OPERACAO = "_s + SqlTexto(operacao, 4)).isEmpty())
        return kMsgSemLimite;
    // Takes in the order's other operations on both sides of this one, not just the preceding
    // ones. An order with a single operation has none, and so passes.
    const QString outras = PrimeiroLimite(c, op, u" AND OPERACAO <> "_s + SqlTexto(operacao, 4));
    return !outras.isEmpty() && outras > inicio ? kMsgLimiteMaior : QString();
}

// Reads the order's stored start first, because that decides whether the order and its dependants
// move too or only the operations are rescheduled.
Desfecho AlteraInicioOperacao(Contexto& c, const QString& op, const QString& operacao, const QString& produto,
                              const QString& data, const QString& hhmm)
{
    return NumaTransacao(c, [&] {
        QString dataOrdem, horaOrdem;
        {
            // The braces around this read end the result set's life before the writes begin.
            auto rs = c.bd().consulta(u"SELECT AOPSF_DATA_INI, AOPSF_HORA_INI FROM CPRAOPSF"_s +
                                      ChaveOrdem(c, u"AOPSF"_s, op));
            if (rs.eof())
                return false;
            dataOrdem = rs.texto(0).trimmed();
            horaOrdem = Pad(rs.texto(1).trimmed(), 10);
        }
        // Without a valid start there is nothing to compare with or to count days from, so the
        // order is left alone and the outcome is NadaEscrito.
        if (!Data(dataOrdem).isValid())
            return false;
        const QString hora = hhmm + u"000000"_s;
        // Date and hour are compared as one text. An order starting 20240510 at 0800000000 moves
        // when the operation goes to 20240508 at 1000000000; an equal start leaves the order's own
        // row untouched.
        if (dataOrdem + horaOrdem > data + hora) {
            if (!ManutencaoOP::MoveInicioOrdem(c, op, produto, data, hora))
                return false;
            Confere(E::ReprogramaOperacoes(c, op, operacao, data, hora, QString(), QString()));
            // The distance uses the start read before MoveInicioOrdem ran; reading it again at
            // this point would lose the old date.
            Confere(ManutencaoOP::DeslocaDependentes(c, op, produto, ManutencaoOP::DiasEntre(dataOrdem, data), data, kZero));
        } else {
            Confere(E::ReprogramaOperacoes(c, op, operacao, data, hora, QString(), QString()));
        }
        return true;
    });
}

Desfecho AlteraInicioFO(Contexto& c, const QString& op, const QString& operacao, const QString& prioridade,
                        const QString& data, const QString& hhmm, bool reprograma)
{
    return NumaTransacao(c, [&] {
        const QString hora = hhmm + u"000000"_s;
        // The priority is part of the key because an operation can have several rows in the order.
        // Zero rows updated means there is no such row, and the rescheduling is skipped.
        if (c.bd().executa(u"UPDATE CPRAOPFO SET AOPFO_DATA_INI = "_s + SqlTexto(data) +
                           u", AOPFO_HORA_INI = "_s + SqlTexto(hora) + ChaveOrdem(c, u"AOPFO"_s, op) +
                           u" AND AOPFO_OPERACAO = "_s + SqlTexto(operacao, 4) +
                           u" AND AOPFO_PRIO_SCT = "_s + SqlTexto(prioridade, 2)) == 0)
            return false;
        if (reprograma)
            Confere(E::ReprogramaOperacoes(c, op, operacao, data, hora, QString(), QString()));
        return true;
    });
}

// The step answers true without looking at the number of rows deleted, so an order that had no
// limits also gives true. False means the delete was refused; other database errors are thrown.
bool ExcluiProgramacao(Contexto& c, const QString& op)
{
    return NumaTransacao(c, [&] {
               c.bd().executa(u"DELETE FROM INFOOPFO"_s + ChaveLimites(c, op));
               return true;
           }) == Desfecho::Alterada;
}

bool TemProgramacao(Contexto& c, const QString& op)
{
    return !c.bd().consulta(u"SELECT OP FROM INFOOPFO"_s + ChaveLimites(c, op)).eof();
}

namespace {

// Must follow an existing WHERE condition in a query that reads CPRAOPSF. It does not test
// AOPSF_DATA_EFET, so effectivated orders pass, unlike in SqlOrdensDaFaixa. An order with 100 to
// make and 100 made leaves 0 and drops out.
const QString kOrdemFO = u" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                                        " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"_s;

} // namespace

// EXISTS, rather than a join, keeps one row per order however many operations it has. Item and
// revision are returned as stored; the dates are trimmed.
std::optional<OrdemFO> LeOrdemFO(Contexto& c, const QString& op)
{
    auto rs = c.bd().consulta(
        u"SELECT AOPSF_COD_ITEM, AOPSF_REVISAO, AOPSF_DATA_INI, AOPSF_DATA_EFET FROM CPRAOPSF"_s +
        ChaveOrdem(c, u"AOPSF"_s, op) + kOrdemFO +
        u" AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA"
                       " AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP)"_s);
    if (rs.eof())
        return std::nullopt;
    return OrdemFO{rs.texto(0), rs.texto(1), rs.texto(2).trimmed(), rs.texto(3).trimmed()};
}

std::optional<std::pair<QString, QString>> InicioOrdem(Contexto& c, const QString& op)
{
    auto rs = c.bd().consulta(u"SELECT AOPSF_DATA_INI, AOPSF_HORA_INI FROM CPRAOPSF"_s +
                              ChaveOrdem(c, u"AOPSF"_s, op));
    if (rs.eof())
        return std::nullopt;
    // The hour is padded to ten characters, so the two parts joined can be compared with a
    // ChaveInicio key.
    return std::pair{rs.texto(0).trimmed(), Pad(rs.texto(1).trimmed(), 10)};
}

std::optional<OperacaoFO> LeOperacaoFO(Contexto& c, const QString& op, const QString& operacao)
{
    // Sorting by priority settles which row counts as the first when the operation has several.
    auto rs = c.bd().consulta(u"SELECT AOPFO_PRIO_SCT, AOPFO_DATA_INI, AOPFO_HORA_INI FROM CPRAOPFO"_s +
                              ChaveOrdem(c, u"AOPFO"_s, op) + u" AND AOPFO_OPERACAO = "_s +
                              SqlTexto(operacao, 4) + u" ORDER BY AOPFO_PRIO_SCT"_s);
    if (rs.eof())
        return std::nullopt;
    return OperacaoFO{rs.texto(0), rs.texto(1).trimmed(), rs.texto(2).trimmed()};
}

// The left join keeps operations whose subcentre has no GRLASBCT row, with a null description. It
// binds tighter than the comma, so its ON clause may name only CPRAOPFO and GRLASBCT columns.
QString SqlOperacoesFO(Contexto& c, const QString& op)
{
    return u"SELECT AOPFO_OPERACAO AS Operacao, AOPFO_PRIO_SCT AS Prioridade, AOPFO_SUBCENTRO AS Subcentro,"
                          " DESC_SUBCENTRO AS Descricao, AOPFO_DATA_INI AS DataIni, AOPFO_HORA_INI AS Hora,"
                          " AOPFO_PREPARACAO AS TempoPreparo, AOPFO_EXECUCAO AS TempoExecucao,"
                          " AOPFO_LOT_PRODUCAO AS LoteProducao, AOPFO_NRO_OPERADOR AS MOD"
                          " FROM CPRAOPSF, CPRAOPFO LEFT JOIN GRLASBCT ON GRLASBCT.EMPRESA = AOPFO_EMPRESA"
                          " AND GRLASBCT.SUBCENTRO = AOPFO_SUBCENTRO"_s +
           ChaveOrdem(c, u"AOPSF"_s, op) + kOrdemFO +
           u" AND AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP"
                          " ORDER BY AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_SUBCENTRO"_s;
}

// This is an inner join, so an allocation whose item is not in ENGAITCD does not appear in the
// grid.
QString SqlAlocacoesOperacao(const Contexto& c, const QString& op, const QString& operacao)
{
    return u"SELECT AALOC_COD_ITEM AS CodigoItem, AALOC_REVISAO AS RevItem, AITCD_DESCRICAO AS Descricao,"
                          " AALOC_SEQ_MONTAGEM AS Sequencia FROM ADMAALOC, ENGAITCD"_s +
           ChaveOrdem(c, u"AALOC"_s, op) + u" AND AALOC_OPERACAO = "_s + SqlTexto(operacao, 4) +
           u" AND AITCD_COD_ITEM = AALOC_COD_ITEM ORDER BY AALOC_SEQ_MONTAGEM, AALOC_COD_ITEM, AALOC_REVISAO"_s;
}

// Uses the same conditions as LeOrdemFO, so the list offers the orders that function accepts. NOME
// carries the item code.
QString SqlListaOrdensFO(const Contexto& c)
{
    return u"SELECT AOPSF_NUM_OP AS CODIGO, AOPSF_COD_ITEM AS NOME FROM CPRAOPSF WHERE AOPSF_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) + kOrdemFO +
           u" AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA"
                          " AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP) ORDER BY 1"_s;
}

// DISTINCT folds rows that differ only in priority into one; an operation on two subcentres still
// gives two lines.
QString SqlListaOperacoesFO(const Contexto& c, const QString& op)
{
    return u"SELECT DISTINCT AOPFO_OPERACAO AS CODIGO, AOPFO_SUBCENTRO AS NOME FROM CPRAOPFO, CPRAOPSF"_s +
           ChaveOrdem(c, u"AOPSF"_s, op) + kOrdemFO +
           u" AND AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP"
                          " ORDER BY 1"_s;
}

// The order by number matters beyond display: AlteraFaixaSubcentro cuts its units in this
// sequence, so it also settles which orders have already moved when a run stops.
QString SqlOrdensDaFaixa(const Contexto& c, const FaixaSubcentro& f)
{
    const QString sub = SqlTexto(f.subcentro, 15);
    return u"SELECT AOPSF_NUM_OP AS OP, AOPSF_COD_ITEM AS CodigoItem, AOPSF_DATA_INI AS DataIni,"
                          " AOPSF_HORA_INI AS HoraIni FROM CPRAOPSF WHERE AOPSF_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND AOPSF_DATA_INI >= "_s + SqlTexto(f.dataIni) + u" AND AOPSF_DATA_INI <= "_s +
           SqlTexto(f.dataFim) +
           u" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_EFET = '00000000'"
                          " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"
                          " AND EXISTS (SELECT 1 FROM ENGAITCD WHERE AITCD_COD_ITEM = AOPSF_COD_ITEM)"
                          " AND EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = "_s +
           sub +
           u" AND ASQPR_COD_ITEM = AOPSF_COD_ITEM)"
                          " AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA"
                          " AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP AND AOPFO_SUBCENTRO = "_s +
           sub + u") ORDER BY AOPSF_NUM_OP"_s;
}

namespace {

// An order of the range as SqlOrdensDaFaixa reads it.
struct OrdemFaixa {
    QString op, item, data, hora;

    // An order whose start is no date is laid from midnight and has no distance to pass on.
    bool temData() const { return Data(data).isValid(); }
    QString horaOperacoes() const { return temData() ? hora : kZero; }
    // Zero stands both for a start that is no date and for a start already on the new date; in
    // either case the dependants stay where they are.
    int dias(const FaixaSubcentro& f) const { return temData() ? ManutencaoOP::DiasEntre(data, f.novaData) : 0; }
};

// The order moved in a transaction of its own, on the run's calendar and factor when given.
Desfecho MoveOrdem(Contexto& c, const E::Corrida* corrida, long long ciclo, const FaixaSubcentro& f, const OrdemFaixa& o)
{
    return NumaTransacao(c, [&] {
        // Without a corrida the overloads that do their own lookups are used, and ciclo is
        // ignored.
        if (!(corrida ? ManutencaoOP::MoveInicioOrdem(c, *corrida, ciclo, o.op, f.novaData)
                      : ManutencaoOP::MoveInicioOrdem(c, o.op, o.item, f.novaData)))
            return false;
        const QString hora = o.horaOperacoes();
        // No operation is named, because the whole order is laid again from its new start.
        Confere(corrida ? E::ReprogramaOperacoes(c, *corrida, o.op, QString(), f.novaData, hora, QString(), QString())
                        : E::ReprogramaOperacoes(c, o.op, QString(), f.novaData, hora, QString(), QString()));
        if (const int dias = o.dias(f); dias != 0)
            Confere(corrida ? ManutencaoOP::DeslocaDependentes(c, *corrida, o.op, o.item, dias, f.novaData, kZero)
                            : ManutencaoOP::DeslocaDependentes(c, o.op, o.item, dias, f.novaData, kZero));
        return true;
    });
}

} // namespace

Desfecho MoveOrdemDaFaixa(Contexto& c, const FaixaSubcentro& f, const QString& op, const QString& item, const QString& data,
                          const QString& hora)
{
    // Trims and pads as the range read does, so both routes hand MoveOrdem the same form of data.
    return MoveOrdem(c, nullptr, 0, f, {op, item, data.trimmed(), Pad(hora.trimmed(), 10)});
}

ResultadoFaixa AlteraFaixaSubcentro(Contexto& c, const FaixaSubcentro& f, int ordensPorUnidade)
{
    // The whole list is read before the first write. The moves change AOPSF_DATA_INI, which the
    // query filters on, so the set of orders and the starts that shifts are measured from are
    // fixed here.
    std::vector<OrdemFaixa> ordens;
    for (auto rs = c.bd().consulta(SqlOrdensDaFaixa(c, f)); !rs.eof(); rs.proximo())
        ordens.push_back({rs.texto(0), rs.texto(1), rs.texto(2).trimmed(), Pad(rs.texto(3).trimmed(), 10)});
    ResultadoFaixa r;
    r.encontradas = static_cast<int>(ordens.size());
    // What every order's moves look up, read once for the run (in the first unit's
    // transaction): the production calendar, the planning-unit factor, the items' cycles.
    struct Leituras {
        E::CalendarioProducao calendario;
        double fator;
        QHash<QString, long long> ciclos;
    };
    // Stays empty until le() succeeds. The values live in memory, so they outlast the rollback of
    // the unit that read them.
    std::optional<Leituras> lido;
    const auto le = [&] {
        if (lido)
            return;
        QStringList itens;
        for (const OrdemFaixa& o : ordens)
            itens << o.item;
        lido.emplace(Leituras{E::CalendarioProducao(c), E::FatorPlanejamento(c), E::CiclosFabricacao(c, c.gUnidade, itens)});
    };
    // Needs le() to have run, since it dereferences lido. The item is padded to the width used for
    // the lookup in the cycles.
    const auto ciclo = [&](const OrdemFaixa& o) { return E::CicloDe(lido->ciclos, Pad(o.item, ManutencaoOP::kLargItem)); };
    // The orders OrdensPorUnidadeDaFaixa to a transaction, their dependants shifted and their
    // operations laid together. A failure undoes its unit, whose orders then run again one
    // transaction each, so each keeps the outcome of a transaction of its own.
    const size_t porUnidade =
        static_cast<size_t>(ordensPorUnidade > 0 ? ordensPorUnidade : ManutencaoOP::OrdensPorUnidadeDaFaixa(c));
    // The step must be above zero or the loop would not advance. With 25 orders and units of 10,
    // the ranges are 0 to 9, 10 to 19 and 20 to 24.
    for (size_t ini = 0; ini < ordens.size(); ini += porUnidade) {
        const size_t fim = std::min(ordens.size(), ini + porUnidade);
        try {
            plat::Transacao t(c.bd());
            le();
            std::vector<E::OrdemMovida> unidade;
            for (size_t i = ini; i < fim; ++i) {
                const OrdemFaixa& o = ordens[i];
                const int dias = o.dias(f);
                // The flag and the distance follow the same rule as MoveOrdem: no shift of
                // dependants when the distance is zero.
                unidade.push_back({o.op, o.item, ciclo(o), f.novaData, o.horaOperacoes(), dias != 0, dias});
            }
            const int movidas = E::MoveComDependentes(c, E::Corrida{lido->calendario, lido->fator}, unidade);
            t.confirma();
            // Added only after the commit, so a unit that is undone counts nothing and its orders
            // are counted one by one below.
            r.movidas += movidas;
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its orders again one by one.
        }
        // Does nothing if the values were already read; it reads them now when the unit failed
        // before that. An error here is outside the try and ends the run.
        le();
        const E::Corrida corrida{lido->calendario, lido->fator};
        for (size_t i = ini; i < fim; ++i) {
            // Recusada and NadaEscrito neither count nor stop the run. Falha stops it at once, and
            // the orders committed before it stay moved.
            const Desfecho d = MoveOrdem(c, &corrida, ciclo(ordens[i]), f, ordens[i]);
            if (d == Desfecho::Alterada)
                ++r.movidas;
            if (d == Desfecho::Falha) {
                r.falha = true;
                return r;
            }
        }
    }
    return r;
}

} // namespace qor::InicioOP
