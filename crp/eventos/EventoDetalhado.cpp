/*
 * Reads an MRP event with its item data, the delivery it serves and its neighbouring events.
 * SqlEventos holds the one select list used both for a single event and for the children of a
 * parent, and EventoDaLinha turns its rows into EventoLido by column name. LeEventoDetalhado reads
 * the event and the delivery with separate statements, then follows the event's superior and
 * inferior numbers through LeEvento. NumeroEvento brings those numbers to the form that LeEvento
 * compares with kSemEvento.
 */
#include "crp/eventos/EventoDetalhado.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::crp {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Cuts trailing blanks only, so leading blanks of a code are kept.
QString Aparado(const plat::Registros& rs, const char* campo)
{
    QString t = rs.texto(L(campo));
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// A day number's calendar date as the statement reads it (text, or a number); empty for null.
QString DataLida(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // Going through an integer prints plain digits without decimals or exponent: 20240315.0
    // becomes "20240315".
    if (v.typeId() == QMetaType::Double)
        return QString::number(static_cast<long long>(v.toDouble()));
    return v.toString().trimmed();
}

// An event number as stored (text) or as an integer: ten digits.
QString NumeroEvento(const QVariant& v)
{
    // Null and blank both become kSemEvento, which LeEvento answers without a query.
    const QString t = v.isNull() ? QString() : v.toString().trimmed();
    if (t.isEmpty())
        return kSemEvento;
    bool ok = false;
    const qlonglong n = t.toDouble(&ok);
    // 123 and "123" both become "0000000123", the padded form in which the number can be searched
    // again. A number longer than ten digits is not cut, and text that is not a number comes back
    // trimmed but otherwise unchanged.
    return ok ? QString::number(n).rightJustified(10, QLatin1Char('0')) : t;
}

} // namespace

namespace {

// The events of a condition on PLNAEVEN with their item's description, unit and procedence
// (events whose item lacks either row are left out) and their calendar dates.
QString SqlEventos(const Contexto& c, const QString& condicao)
{
    // The calendar and procedence values are scalar subqueries, so an event without a match keeps
    // its row and gets a null there; as plain joins they would drop the event. Each subquery must
    // find at most one row or the statement fails. The condition is set between ANDs without
    // parentheses, so one containing OR would have to bring its own.
    return L("SELECT PLNAEVEN.AEVEN_PROCEDENCIA AS Procedencia, PLNAEVEN.AEVEN_NUM_EVENTO AS Evento,"
             " PLNAEVEN.AEVEN_TIPO_EVENTO AS Processo, PLNAEVEN.AEVEN_COD_ITEM AS CodigoItem,"
             " PLNAEVEN.AEVEN_REVISAO_ITEM AS RevItem, ENGAITCD.AITCD_DESCRICAO AS Descricao,"
             " ENGAITDT.AITDT_PROCEDENCIA AS ProcItem, ENGAITCD.AITCD_UNID_MEDIDA AS UM,"
             " PLNAEVEN.AEVEN_QTD_BRUTA AS Quantidade, PLNAEVEN.AEVEN_QTD_ALOCAR AS QtdAlocar,"
             " PLNAEVEN.AEVEN_QTD_NEC AS QtdNecessidade, PLNAEVEN.AEVEN_QTD_ESTRUT AS QtdEstrutura,"
             " (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_INICIO) AS Inicio,"
             " (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_TERMINO) AS Necessidade,"
             " (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_LIMITE) AS Limite,"
             " (SELECT APROC_DESCRICAO FROM GRLAPROC WHERE APROC_CODIGO = PLNAEVEN.AEVEN_PROCEDENCIA) AS DescProcedencia,"
             " (SELECT APROC_TIPO FROM GRLAPROC WHERE APROC_CODIGO = PLNAEVEN.AEVEN_PROCEDENCIA) AS TipoProcedencia,"
             " PLNAEVEN.AEVEN_P_SUPERIOR AS EventoSup, PLNAEVEN.AEVEN_P_INFERIOR AS EventoInf"
             " FROM PLNAEVEN, ENGAITCD, ENGAITDT"
             " WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade) + L(" AND ") + condicao +
           L(" AND PLNAEVEN.AEVEN_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
             " AND ENGAITDT.AITDT_EMPRESA = PLNAEVEN.AEVEN_EMPRESA AND ENGAITDT.AITDT_UNIDADE = PLNAEVEN.AEVEN_UNIDADE"
             " AND ENGAITDT.AITDT_COD_ITEM = PLNAEVEN.AEVEN_COD_ITEM");
}

// Converts the row the cursor stands on without testing for the end, so callers check eof() first.
// The column names must match the aliases in SqlEventos; note that the alias Necessidade carries
// the end day and fills termino. Only the two neighbour numbers are normalised by NumeroEvento;
// the event's own number is just trimmed at the end.
EventoLido EventoDaLinha(Contexto& c, const plat::Registros& rs)
{
    EventoLido e;
    e.evento = Aparado(rs, "Evento");
    e.tipo = Aparado(rs, "Processo");
    e.procedencia = Aparado(rs, "Procedencia");
    e.descProcedencia = Aparado(rs, "DescProcedencia");
    e.tipoProcedencia = Aparado(rs, "TipoProcedencia");
    e.item = Aparado(rs, "CodigoItem");
    e.revisao = Aparado(rs, "RevItem");
    e.descricao = Aparado(rs, "Descricao");
    e.procedenciaItem = Aparado(rs, "ProcItem");
    e.um = Aparado(rs, "UM");
    e.inicio = DataLida(rs.campo(L("Inicio")));
    e.termino = DataLida(rs.campo(L("Necessidade")));
    e.limite = DataLida(rs.campo(L("Limite")));
    e.bruta = ConverteNumero(c, rs.campo(L("Quantidade")));
    e.alocar = ConverteNumero(c, rs.campo(L("QtdAlocar")));
    e.necessidade = ConverteNumero(c, rs.campo(L("QtdNecessidade")));
    e.estrutura = ConverteNumero(c, rs.campo(L("QtdEstrutura")));
    e.superior = NumeroEvento(rs.campo(L("EventoSup")));
    e.inferior = NumeroEvento(rs.campo(L("EventoInf")));
    return e;
}

} // namespace

QString SqlEventoDetalhado(const Contexto& c, const QString& evento)
{
    return SqlEventos(c, L("PLNAEVEN.AEVEN_NUM_EVENTO = ") + SqlTexto(evento));
}

QString SqlFilhosDoEvento(const Contexto& c, const QString& pai)
{
    // The order can be appended here because SqlEventos ends inside its WHERE clause.
    return SqlEventos(c, L("PLNAEVEN.AEVEN_P_SUPERIOR = ") + SqlTexto(pai)) + L(" ORDER BY PLNAEVEN.AEVEN_NUM_EVENTO");
}

QVector<EventoLido> LeFilhosDoEvento(Contexto& c, const QString& pai)
{
    QVector<EventoLido> filhos;
    for (auto rs = c.bd().consulta(SqlFilhosDoEvento(c, pai)); !rs.eof(); rs.proximo())
        filhos.append(EventoDaLinha(c, rs));
    return filhos;
}

// The delivery reached from the event row by its key (application, product, revision,
// contractual date, priority): one indexed read, not a scan of the deliveries.
QString SqlEntregaDoEvento(const Contexto& c, const QString& evento)
{
    // The item tables are joined on the delivery's product, so description, unit and procedence
    // are those of the product and not of the event's own item. QtdSaldo is the quantity ordered
    // less the quantity delivered: 100 ordered and 30 delivered leave 70. As these are inner
    // joins, a product lacking either item row gives no delivery.
    return L("SELECT VNDAMSET.AMSET_APLICACAO AS Aplicacao, VNDAMSET.AMSET_PRODUTO AS Produto,"
             " VNDAMSET.AMSET_ENTRE_CONT AS Entrega, VNDAMSET.AMSET_REV AS RevItem,"
             " ENGAITCD.AITCD_DESCRICAO AS Descricao, ENGAITDT.AITDT_PROCEDENCIA AS ProcItem,"
             " ENGAITCD.AITCD_UNID_MEDIDA AS UM, VNDAMSET.AMSET_QTD_ENC AS Quantidade,"
             " (VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) AS QtdSaldo,"
             " VNDAMSET.AMSET_INICIO_PROJ AS Inicio, VNDAMSET.AMSET_ENTREG_PREV AS Prevista,"
             " VNDAMSET.AMSET_FLAGS AS Status"
             " FROM PLNAEVEN, VNDAMSET, ENGAITCD, ENGAITDT"
             " WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND PLNAEVEN.AEVEN_NUM_EVENTO = ") + SqlTexto(evento) +
           L(" AND VNDAMSET.AMSET_EMPRESA = PLNAEVEN.AEVEN_EMPRESA AND VNDAMSET.AMSET_UNIDADE = PLNAEVEN.AEVEN_UNIDADE"
             " AND VNDAMSET.AMSET_APLICACAO = PLNAEVEN.AEVEN_APLICACAO AND VNDAMSET.AMSET_PRODUTO = PLNAEVEN.AEVEN_PRODUTO"
             " AND VNDAMSET.AMSET_REV = PLNAEVEN.AEVEN_REV_PRODUTO AND VNDAMSET.AMSET_ENTRE_CONT = PLNAEVEN.AEVEN_DAT_ENT_P"
             " AND VNDAMSET.AMSET_PRIORIDADE = PLNAEVEN.AEVEN_PRIORIDADE"
             " AND ENGAITCD.AITCD_COD_ITEM = VNDAMSET.AMSET_PRODUTO"
             " AND ENGAITDT.AITDT_EMPRESA = VNDAMSET.AMSET_EMPRESA AND ENGAITDT.AITDT_UNIDADE = VNDAMSET.AMSET_UNIDADE"
             " AND ENGAITDT.AITDT_COD_ITEM = VNDAMSET.AMSET_PRODUTO");
}

std::optional<EventoLido> LeEvento(Contexto& c, const QString& evento)
{
    // Stops the lookup for an event without a parent or child before it reaches the database. The
    // comparison with kSemEvento is exact, so the number must already have the form NumeroEvento
    // gives it.
    if (evento.trimmed().isEmpty() || evento == kSemEvento)
        return std::nullopt;
    auto rs = c.bd().consulta(SqlEventoDetalhado(c, evento));
    if (rs.eof())
        return std::nullopt;
    return EventoDaLinha(c, rs);
}

EventoDetalhado LeEventoDetalhado(Contexto& c, const QString& evento)
{
    EventoDetalhado d;
    d.evento = LeEvento(c, evento);
    // Does not depend on d.evento: the delivery statement starts from the event row but does not
    // ask for the item rows of the event's own item, so a delivery can be found even when LeEvento
    // returned nothing.
    if (!evento.trimmed().isEmpty()) {
        auto rs = c.bd().consulta(SqlEntregaDoEvento(c, evento));
        if (!rs.eof()) {
            EntregaDoEvento m;
            m.aplicacao = Aparado(rs, "Aplicacao");
            m.produto = Aparado(rs, "Produto");
            m.revisao = Aparado(rs, "RevItem");
            m.descricao = Aparado(rs, "Descricao");
            m.procedenciaItem = Aparado(rs, "ProcItem");
            m.um = Aparado(rs, "UM");
            // The delivery's dates are taken as stored text; unlike the event's start, end and
            // limit days, they need no calendar lookup.
            m.entrega = Aparado(rs, "Entrega");
            m.inicio = Aparado(rs, "Inicio");
            m.prevista = Aparado(rs, "Prevista");
            m.encomendada = ConverteNumero(c, rs.campo(L("Quantidade")));
            m.saldo = ConverteNumero(c, rs.campo(L("QtdSaldo")));
            // Kept untrimmed because StatusEntrega goes by the first position: trimming " A" to
            // "A" would turn "Novo" into "Alterado".
            m.flags = rs.texto(L("Status"));
            d.entrega = m;
        }
    }
    // The neighbour numbers exist only when the event was read. Each neighbour is read by itself,
    // one step up and one down, without following its own links further.
    if (d.evento) {
        d.pai = LeEvento(c, d.evento->superior);
        d.filho = LeEvento(c, d.evento->inferior);
    }
    return d;
}

QString StatusEntrega(const QString& flags)
{
    // Only the first character decides, and empty flags count as a blank: "" and " A" give "Novo",
    // "RX" gives "Rodado". A letter not tested below gives an empty text.
    const QString f = flags.isEmpty() ? u" "_s : flags.left(1);
    if (f == QLatin1String(" "))
        return u"Novo"_s;
    if (f == QLatin1String("A"))
        return u"Alterado"_s;
    if (f == QLatin1String("R"))
        return u"Rodado"_s;
    if (f == QLatin1String("F"))
        return u"Finalizado"_s;
    return QString();
}

} // namespace qor::crp
