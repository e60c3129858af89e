/*
 * Builds the SQL that reads an open production order, its operations and the routing rows of its
 * item, and moves one operation to another subcentre. Three condition fragments (open order,
 * operations of the order, routing joined to its subcentre) are appended to the statements, so a
 * lookup and the grid or pick list beside it agree on what qualifies. The Le functions run their
 * query and give nothing when no row comes back; the Sql functions return text for the caller to
 * run. The change tests again, inside its own UPDATE, what was read earlier, and then moves the
 * matching demand rows in the same transaction.
 */
#include "sfc/manutencao/SubcentroOP.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/planejamento/MoveDemanda.h"
#include "platform/Db.h"
#include "sfc/manutencao/ConsultasOrdens.h"

#include <cmath>

namespace qor::ManutencaoOP {

namespace {

// Turns each byte into one character, so it suits the plain ASCII of the SQL here; an accented
// literal in UTF-8 would come out garbled.
QString L(const char* t) { return QString::fromLatin1(t); }

// The order of the company and unit, open with quantity left.
QString OrdemAberta(const Contexto& c, const QString& op)
{
    // Starts with a blank and without AND, so it fits straight after "WHERE" or "AND". The columns
    // carry no table alias: CPRAOPSF has to be in the FROM. A date of eight zeros means the event
    // has not happened. With 100 to make, 99.5 made still passes (0.5 left) and 100 made does not.
    return L(" AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND AOPSF_NUM_OP = ") + SqlTexto(op, kLargOP) +
           L(" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_EFET = '00000000'"
             " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0");
}

// The operations of the order.
QString DaOrdem(const Contexto& c, const QString& op)
{
    // Fixes company, unit and order by value instead of joining to CPRAOPSF. Where it is used
    // together with OrdemAberta, both must get the same order number, as nothing else ties the two
    // tables.
    return L(" AOPFO_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AOPFO_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND AOPFO_NUM_OP = ") + SqlTexto(op, kLargOP);
}

// The routing rows of the item, revision and operation.
QString DoRoteiro(const Contexto& c, const QString& produto, const QString& revisao, const QString& operacao)
{
    // Holds the join as well as the filter: the statement must list ENGAFOSC and GRLASBCT. The
    // company limits the subcentre table, so a routing row whose subcentre the company does not
    // have drops out.
    return L(" AFOSC_COD_ITEM = ") + SqlTexto(produto, kLargItem) + L(" AND AFOSC_REV_ITEM = ") + SqlTexto(revisao, 2) +
           L(" AND AFOSC_OPERACAO = ") + SqlTexto(operacao, kLargOperacao) + L(" AND GRLASBCT.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND AFOSC_SUBCENTRO = GRLASBCT.SUBCENTRO");
}

int Operadores(const QString& texto)
{
    // Cuts toward zero without rounding: a parsed 2.7 gives 2 operators.
    const std::optional<double> v = NumeroDigitado(texto.trimmed());
    return v ? static_cast<int>(std::trunc(*v)) : 0;
}

} // namespace

std::optional<QString> CodigoNumerico(const QString& digitado, int largura)
{
    const QString t = digitado.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar ch : t)
        if (!ch.isDigit())
            return std::nullopt;
    // The result has exactly the given width: for width 4, "12" becomes "0012" and "123456"
    // becomes "3456", its last digits. Codes of equal width can be compared with the stored ones
    // as text.
    return t.right(largura).rightJustified(largura, QLatin1Char('0'));
}

std::optional<OrdemComFO> LeOrdemComFO(Contexto& c, const QString& op)
{
    // The EXISTS keeps the result to the order's own row however many operations it has. An
    // unknown order, one no longer open and one without operations all come back as none, so the
    // caller cannot tell them apart.
    auto rs = c.bd().consulta(L("SELECT AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO, AOPSF_DATA_INI FROM CPRAOPSF WHERE") +
                              OrdemAberta(c, op) + L(" AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE") + DaOrdem(c, op) + L(")"));
    if (rs.eof())
        return std::nullopt;
    return OrdemComFO{rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)};
}

std::optional<OperacaoFO> LeOperacaoFO(Contexto& c, const QString& op, const QString& subcentro, const QString& operacao)
{
    QString sql = L("SELECT AOPFO_OPERACAO, AOPFO_PRIO_SCT, DESC_SUBCENTRO FROM CPRAOPFO, GRLASBCT WHERE") + DaOrdem(c, op) +
                  L(" AND GRLASBCT.EMPRESA = AOPFO_EMPRESA AND GRLASBCT.SUBCENTRO = AOPFO_SUBCENTRO AND AOPFO_SUBCENTRO = ") +
                  SqlTexto(subcentro, kLargSubcentro);
    // Without an operation the ORDER BY decides: if the subcentre does 0010 and 0020, the row of
    // 0010 is returned.
    if (!operacao.isEmpty())
        sql += L(" AND AOPFO_OPERACAO = ") + SqlTexto(operacao, kLargOperacao);
    auto rs = c.bd().consulta(sql + L(" ORDER BY AOPFO_OPERACAO, AOPFO_PRIO_SCT"));
    if (rs.eof())
        return std::nullopt;
    return OperacaoFO{rs.texto(0), rs.texto(1), rs.texto(2).trimmed()};
}

std::optional<RoteiroSubcentro> LeRoteiroSubcentro(Contexto& c, const QString& produto, const QString& revisao,
                                                   const QString& operacao, const QString& subcentro)
{
    // Several routing revisions may hold the same operation and subcentre. The sort makes the
    // choice repeatable, since only the first row is read.
    auto rs = c.bd().consulta(L("SELECT DESC_SUBCENTRO, AFOSC_PREPARACAO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR"
                                " FROM ENGAFOSC, GRLASBCT WHERE") +
                              DoRoteiro(c, produto, revisao, operacao) + L(" AND AFOSC_SUBCENTRO = ") +
                              SqlTexto(subcentro, kLargSubcentro) + L(" ORDER BY AFOSC_REV_FO, AFOSC_PRIO_SCT"));
    if (rs.eof())
        return std::nullopt;
    // Filled by position: the order of the SELECT columns, of these values and of the struct's
    // fields must change together.
    return RoteiroSubcentro{rs.texto(0).trimmed(), ConverteNumero(c, rs.campo(1)), ConverteNumero(c, rs.campo(2)),
                            ConverteNumero(c, rs.campo(3)), Operadores(rs.texto(4))};
}

QString SqlOperacoesDaOrdem(const Contexto& c, const QString& op)
{
    // CPRAOPSF supplies no column; it is there so that the grid comes back empty once the order is
    // not open any more. No join to CPRAOPFO is written because both fragments fix the same
    // company, unit and order.
    return L("SELECT AOPFO_SUBCENTRO AS Subcentro, DESC_SUBCENTRO AS Descricao, AOPFO_OPERACAO AS Operacao,"
             " AOPFO_PRIO_SCT AS Prioridade, AOPFO_PREPARACAO AS TempoPreparo, AOPFO_EXECUCAO AS TempoExecucao,"
             " AOPFO_LOT_PRODUCAO AS LoteProducao, AOPFO_NRO_OPERADOR AS MOD FROM CPRAOPFO, CPRAOPSF, GRLASBCT WHERE") +
           DaOrdem(c, op) + L(" AND GRLASBCT.EMPRESA = AOPFO_EMPRESA AND GRLASBCT.SUBCENTRO = AOPFO_SUBCENTRO AND") +
           OrdemAberta(c, op) + L(" ORDER BY AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_SUBCENTRO");
}

QString SqlRoteiroDaOperacao(const Contexto& c, const QString& produto, const QString& revisao, const QString& operacao)
{
    return L("SELECT AFOSC_SUBCENTRO AS Subcentro, DESC_SUBCENTRO AS Descricao, AFOSC_OPERACAO AS Operacao,"
             " AFOSC_PRIO_SCT AS Prioridade, AFOSC_PREPARACAO AS TempoPreparo, AFOSC_EXECUCAO AS TempoExecucao,"
             " AFOSC_LT_PRODUCAO AS LoteProducao, AFOSC_NRO_OPERADOR AS MOD FROM ENGAFOSC, GRLASBCT WHERE") +
           DoRoteiro(c, produto, revisao, operacao) + L(" ORDER BY AFOSC_OPERACAO, AFOSC_PRIO_SCT, AFOSC_SUBCENTRO");
}

QString SqlOrdensComFO(const Contexto& c)
{
    // Repeats the conditions of OrdemAberta without the order number, which that fragment always
    // includes. A change to what counts as open has to be made in both places. The EXISTS here is
    // tied to the outer row by columns, as there is no single order to name.
    return L("SELECT AOPSF_NUM_OP AS CODIGO, AOPSF_COD_ITEM AS NOME FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_EFET = '00000000'"
             " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0 AND EXISTS (SELECT 1 FROM CPRAOPFO"
             " WHERE AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP)"
             " ORDER BY 1");
}

QString SqlSubcentrosDaOrdem(const Contexto& c, const QString& op)
{
    // Starts from the subcentre table and tests use with EXISTS, so a subcentre that serves
    // several operations is listed once.
    return L("SELECT DISTINCT GRLASBCT.SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE GRLASBCT.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND EXISTS (SELECT 1 FROM CPRAOPFO, CPRAOPSF WHERE") + DaOrdem(c, op) +
           L(" AND AOPFO_SUBCENTRO = GRLASBCT.SUBCENTRO AND") + OrdemAberta(c, op) + L(") ORDER BY 1");
}

QString SqlSubcentrosDoRoteiro(const Contexto& c, const QString& produto, const QString& revisao, const QString& operacao)
{
    // The join gives one row per routing row, so DISTINCT is what stops a subcentre found under
    // two revisions or priorities from appearing twice.
    return L("SELECT DISTINCT GRLASBCT.SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM ENGAFOSC, GRLASBCT WHERE") +
           DoRoteiro(c, produto, revisao, operacao) + L(" ORDER BY 1");
}

int AlteraSubcentroOP(Contexto& c, const MudancaSubcentro& m)
{
    plat::Transacao t(c.bd());
    // The column takes text of three digits: 2 operators are written as "002", 12 as "012". The
    // same text goes to the demand rows below.
    const QString operadores = QString::number(m.roteiro.operadores).rightJustified(3, QLatin1Char('0')).right(3);
    // The WHERE names the old subcentre, operation and priority and repeats the open-order test,
    // so the check and the write are one statement. If someone else moved the operation or closed
    // the order after it was read, no row matches.
    const int mudou = c.bd().executa(
        L("UPDATE CPRAOPFO SET AOPFO_SUBCENTRO = ") + SqlTexto(m.novo, kLargSubcentro) + L(", AOPFO_PREPARACAO = ") +
        SqlDecimal(m.roteiro.preparacao, 2) + L(", AOPFO_EXECUCAO = ") + SqlDecimal(m.roteiro.execucao, 2) +
        L(", AOPFO_LOT_PRODUCAO = ") + SqlDecimal(m.roteiro.lote, 3) + L(", AOPFO_NRO_OPERADOR = ") + SqlTexto(operadores) +
        L(" WHERE") + DaOrdem(c, m.op) + L(" AND AOPFO_SUBCENTRO = ") + SqlTexto(m.subcentro, kLargSubcentro) +
        L(" AND AOPFO_OPERACAO = ") + SqlTexto(m.operacao, kLargOperacao) + L(" AND AOPFO_PRIO_SCT = ") +
        SqlTexto(m.prioridade, 2) + L(" AND EXISTS (SELECT 1 FROM CPRAOPSF WHERE") + OrdemAberta(c, m.op) + L(")"));
    // Leaves before confirma() and before the demand is touched.
    if (mudou == 0)
        return -1;
    // The demand of the operation on the old subcentre of the open deliveries the order serves;
    // a row of a date that two deliveries (two priorities) share is found once.
    QVector<ModEspMPS::LinhaDemanda> linhas;
    {
        // Goes from the order to its demand: the event linked to the order, the delivery whose
        // first event it is, then the demand row with that delivery's application, product,
        // revision and date. The search uses the old subcentre, where the demand rows still stand
        // although the operation has already moved. The inner block releases the result set before
        // the rows are written.
        auto rs = c.bd().consulta(
            L("SELECT DISTINCT D.CODIGOEMP, D.CODIGOUNIDADE, D.APLICACAO, D.PRODUTO, D.REVISAO, D.PERIODO"
              " FROM DEMANDAMSV D, VNDAMSET, PLNAEVOR WHERE D.SUBCENTRO = ") +
            SqlTexto(m.subcentro, kLargSubcentro) + L(" AND D.OPERACAO = ") + SqlTexto(m.operacao, kLargOperacao) +
            L(" AND AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
            L(" AND AMSET_PRODUTO = ") + SqlTexto(m.produto, kLargItem) + L(" AND AMSET_REV = ") + SqlTexto(m.revisao, 2) +
            L(" AND AEVOR_EMPRESA = AMSET_EMPRESA AND AEVOR_UNIDADE = AMSET_UNIDADE AND AEVOR_NUM_EVENTO = AMSET_PRIM_EVENTO"
              " AND AEVOR_TIPO_ORDEM = 'OP' AND AEVOR_ORDEM_N = ") +
            SqlTexto(m.op, kLargOP) +
            L(" AND D.CODIGOEMP = AMSET_EMPRESA AND D.CODIGOUNIDADE = AMSET_UNIDADE AND D.APLICACAO = AMSET_APLICACAO"
              " AND D.PRODUTO = AMSET_PRODUTO AND D.REVISAO = AMSET_REV AND D.PERIODO = AMSET_ENTRE_CONT"
              " AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"));
        for (; !rs.eof(); rs.proximo())
            linhas.append({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4), rs.texto(5)});
    }
    // Takes the old operation and subcentre to find the rows and the same new values the order
    // received, so that order and demand stay equal.
    const int n = ModEspMPS::MoveLinhasDemanda(
        c, linhas, m.operacao, m.subcentro,
        {m.novo, m.roteiro.preparacao, m.roteiro.execucao, m.roteiro.lote, operadores});
    // Reached with both writes done. A result of 0 from here on still means that the operation
    // itself was moved, unlike the -1 above.
    t.confirma();
    return n;
}

} // namespace qor::ManutencaoOP
