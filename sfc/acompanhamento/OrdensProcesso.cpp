/*
 * Lists the started, unfinished orders that have shop-floor reports and folds them into groups by
 * application with their sums. SqlOrdensProcesso sorts by application first, and OrdensEmProcesso
 * depends on that, because it compares each row only with the last group it opened. Quantities and
 * queue days add up from order to application and, after the last row, to the general sum. The
 * current moment comes in as a parameter, so all orders are counted to the same instant. The pick
 * list writes the in-process conditions out again, so a change to them belongs in both statements.
 */
#include "sfc/acompanhamento/OrdensProcesso.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "sfc/acompanhamento/OrdensEspera.h"
#include "sfc/plano/FiltroPlano.h"

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

} // namespace

QString SqlOrdensProcesso(const Contexto& c, const FiltroProcesso& f)
{
    const QString substr = FuncaoSubstr(c);
    // The same flag picks the ORDER BY at the end, so the rows are filtered and sorted by the same
    // date.
    const QString data = f.porInicio ? L("CPRAOPSF.AOPSF_DATA_INI") : L("CPRAOPSF.AOPSF_DATA_NEC");
    // In process means an effectivation date and neither an end nor a closing date, kDataNula
    // standing for no date. The EXISTS takes reports of any status, so an order with only open
    // ones stays in the list.
    CondicoesSql w;
    w.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .compara(L("CPRAOPSF.AOPSF_NUM_OP"), L(">="), f.opInicial)
        .compara(L("CPRAOPSF.AOPSF_NUM_OP"), L("<="), f.opFinal)
        .compara(L("CPRAOPSF.AOPSF_DATA_EFET"), L("<>"), kDataNula)
        .compara(L("CPRAOPSF.AOPSF_DATA_TER"), L("="), kDataNula)
        .compara(L("CPRAOPSF.AOPSF_DATA_ENC"), L("="), kDataNula)
        .faixa(data, f.dataInicial, f.dataFinal)
        .e(L("EXISTS (SELECT * FROM VIEWSFCAPON WHERE VIEWSFCAPON.EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
             " AND VIEWSFCAPON.UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND VIEWSFCAPON.OP = CPRAOPSF.AOPSF_NUM_OP)"));
    // The latest report that is not open of the order (latest date, then hour), read through the
    // reports of the order alone.
    const auto ultimo = [&](const QString& campo) -> QString {
        // This subquery is repeated for each of the four report fields, so its sort must lead all
        // four to the same report. The subcentre settles a tie between reports of the same minute;
        // without it the status could come from one and the subcentre from another.
        return L("(SELECT ") + campo +
               L(" FROM VIEWSFCAPON U WHERE U.EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND U.UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
                 " AND U.OP = CPRAOPSF.AOPSF_NUM_OP AND U.STATUS <> 'A' ORDER BY U.DATAAPON DESC, ") +
               substr + L("(U.HORAAPON, 1, 4) DESC, U.SUBCENTRO DESC LIMIT 1)");
    };
    // The application is joined with LEFT JOIN, so an order whose application is not registered
    // still appears; the INNER JOIN drops an order whose item is missing from ENGAITCD.
    return L("SELECT CPRAOPSF.AOPSF_APLICACAO AS APLICACAO, GRLAAPLC.AAPLC_DESCRICAO AS DESC_APLICACAO,"
             " CPRAOPSF.AOPSF_NUM_OP AS OP, ENGAITCD.AITCD_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO,"
             " CPRAOPSF.AOPSF_QTD_FABRICAR AS QUANTIDADE, CPRAOPSF.AOPSF_DATA_INI AS DATA_INI, CPRAOPSF.AOPSF_DATA_NEC AS DATA_NEC, ") +
           substr + L("(CPRAOPSF.AOPSF_HORA_INI, 1, 4) AS HORA, CPRAOPSF.AOPSF_DATA_EFET AS EFETIVACAO, ") + ultimo(L("U.SUBCENTRO")) +
           L(" AS SUBCENTRO, ") + ultimo(L("U.STATUS")) + L(" AS STATUS, ") + ultimo(L("U.DATAAPON")) + L(" AS DATAAPON, ") +
           ultimo(substr + L("(U.HORAAPON, 1, 4)")) +
           L(" AS HORAAPON FROM CPRAOPSF INNER JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM"
             " LEFT JOIN GRLAAPLC ON GRLAAPLC.AAPLC_CODIGO = CPRAOPSF.AOPSF_APLICACAO") +
           w.where() +
           (f.porInicio ? L(" ORDER BY CPRAOPSF.AOPSF_APLICACAO, CPRAOPSF.AOPSF_DATA_INI, CPRAOPSF.AOPSF_HORA_INI, CPRAOPSF.AOPSF_NUM_OP")
                        : L(" ORDER BY CPRAOPSF.AOPSF_APLICACAO, CPRAOPSF.AOPSF_DATA_NEC, CPRAOPSF.AOPSF_NUM_OP"));
}

long long DiasFila(const QString& data, const QString& hhmm, const QDateTime& agora)
{
    // Only the dates count, not the hours: a report of 23:50 seen at 00:10 the next day gives 1. A
    // report dated after `agora` gives a negative number.
    const std::optional<QDateTime> m = MomentoApontamento(data, hhmm);
    return m ? m->date().daysTo(agora.date()) : 0;
}

ResultadoProcesso OrdensEmProcesso(Contexto& c, const FiltroProcesso& f, const QDateTime& agora)
{
    ResultadoProcesso r;
    for (auto rs = c.bd().consulta(SqlOrdensProcesso(c, f)); !rs.eof(); rs.proximo()) {
        const QString aplicacao = SemBrancosFim(rs.texto(L("APLICACAO")));
        // A new code opens a group. This holds only while the statement sorts by application;
        // otherwise one application would appear in several groups.
        if (r.aplicacoes.isEmpty() || r.aplicacoes.last().codigo != aplicacao)
            r.aplicacoes.append({aplicacao, SemBrancosFim(rs.texto(L("DESC_APLICACAO"))), {}, {}, {}});
        // The reference is taken anew for each row, after the append, because an append can move
        // the groups in memory.
        AplicacaoProcesso& a = r.aplicacoes.last();
        OrdemProcesso o;
        o.op = SemBrancosFim(rs.texto(L("OP")));
        o.item = SemBrancosFim(rs.texto(L("COD_ITEM")));
        o.descricao = SemBrancosFim(rs.texto(L("DESCRICAO")));
        o.dataInicio = rs.texto(L("DATA_INI")).trimmed();
        o.horaInicio = rs.texto(L("HORA")).trimmed();
        o.efetivacao = rs.texto(L("EFETIVACAO")).trimmed();
        o.necessidade = rs.texto(L("DATA_NEC")).trimmed();
        o.quantidade = ConverteNumero(c, rs.campo(L("QUANTIDADE")));
        o.status = rs.texto(L("STATUS")).trimmed();
        // With open reports only, the subqueries find nothing: the report fields stay empty and
        // diasFila stays 0, adding nothing to the queue days.
        if (!o.status.isEmpty()) {
            o.subcentro = SemBrancosFim(rs.texto(L("SUBCENTRO")));
            o.dataApon = rs.texto(L("DATAAPON")).trimmed();
            // The converted hour is what DiasFila receives, so this step has to come before it.
            o.horaApon = HoraApontamento(rs.texto(L("HORAAPON")), o.status == QLatin1String("E"));
            o.diasFila = DiasFila(o.dataApon, o.horaApon, agora);
        }
        // soma reads diasFila, so the order must be complete here. An order with status "E" enters
        // both sums: of three orders with two closed, total counts 3 and encerrados 2.
        a.total.soma(o);
        if (o.status == QLatin1String("E"))
            a.encerrados.soma(o);
        a.ordens << o;
    }
    // Only the totals go up; they already contain the closed orders, which would otherwise count
    // twice.
    for (const AplicacaoProcesso& a : r.aplicacoes)
        r.geral.soma(a.total);
    return r;
}

QString SqlOrdensProcessoComApontamento(const Contexto& c)
{
    // Stricter than the EXISTS of SqlOrdensProcesso: an order whose reports are all open is listed
    // there but not offered here.
    return L("SELECT CPRAOPSF.AOPSF_NUM_OP AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME FROM CPRAOPSF, ENGAITCD"
             " WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND CPRAOPSF.AOPSF_DATA_ENC = '00000000'"
             " AND CPRAOPSF.AOPSF_DATA_TER = '00000000' AND CPRAOPSF.AOPSF_DATA_EFET <> '00000000'"
             " AND EXISTS (SELECT 1 FROM VIEWSFCAPON WHERE VIEWSFCAPON.EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
             " AND VIEWSFCAPON.UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND VIEWSFCAPON.OP = CPRAOPSF.AOPSF_NUM_OP"
             " AND VIEWSFCAPON.STATUS <> 'A') ORDER BY 1");
}

} // namespace qor::sfc
