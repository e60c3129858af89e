/*
 * Gathers from the database what the loading calculation needs and returns it as one
 * EntradaProgramacao. CarregaEntrada drives the reads in a fixed order: factors and carried
 * balance, dates, shift windows, operations, and then the details of each operation. A period
 * without dates or without operations ends the reading early with a partly filled result. The
 * details come either from statements over the whole period, matched in memory by text keys, or
 * from statements per operation; both ways fill the same fields. Text is trimmed or padded as it
 * is read, because the keys match only when both sides have the same form.
 */
#include "sfc/programacao/Leitura.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "sfc/programacao/JanelasTurno.h"
#include "sfc/programacao/Saldo.h"

#include <QSet>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QString Empresa(const Contexto& c) { return SqlTexto(c.gEmpresa, 2); }
QString Unidade(const Contexto& c) { return SqlTexto(c.gUnidade, 8); }
QString Sub(const ParametrosProgramacao& p) { return SqlTexto(NormalizaSubcentro(p.subcentro)); }

// The operations of the unit on the subcentre (CPRAOPFO) within the period.
QString OperacoesDoPeriodo(const Contexto& c, const ParametrosProgramacao& p, const QString& alias)
{
    // The alias ties these columns to the subquery's own CPRAOPFO, since outer statements read the
    // same table. The dates are compared as text, which gives calendar order because they are
    // written year first.
    const QString a = alias + L(".");
    return L(" ") + a + L("AOPFO_EMPRESA = ") + Empresa(c) + L(" AND ") + a + L("AOPFO_UNIDADE = ") + Unidade(c) +
           L(" AND ") + a + L("AOPFO_SUBCENTRO = ") + Sub(p) + L(" AND ") + a + L("AOPFO_DATA_INI >= ") +
           SqlTexto(p.dias.inicio()) + L(" AND ") + a + L("AOPFO_DATA_INI <= ") + SqlTexto(p.dias.fim());
}

// The orders with an operation on the subcentre in the period, as a SELECT of one column and as
// a parenthesised subquery.
QString SelecaoOrdensDoPeriodo(const Contexto& c, const ParametrosProgramacao& p)
{
    // This selects more orders than SqlOperacoesProgramar does, as it looks neither at closing
    // dates nor at open quantities. The extra orders only add map entries that no operation looks
    // up.
    return L("SELECT P.AOPFO_NUM_OP FROM CPRAOPFO P WHERE") + OperacoesDoPeriodo(c, p, L("P"));
}
QString OrdensDoPeriodo(const Contexto& c, const ParametrosProgramacao& p)
{
    return L(" (") + SelecaoOrdensDoPeriodo(c, p) + L(")");
}

// The separator keeps different pairs apart: without it "1" with "23" and "12" with "3" would give
// the same key. Trimming lets a blank-padded column match a field that was trimmed on reading.
QString Chave(const QString& a, const QString& b) { return a.trimmed() + QLatin1Char('\x1f') + b.trimmed(); }

} // namespace

bool MesmoPedido(const ParametrosProgramacao& a, const ParametrosProgramacao& b)
{
    // The days are compared as well as the period's name, so a period whose days have changed
    // counts as a different request.
    return a.tipo == b.tipo && a.periodo == b.periodo && a.subcentro == b.subcentro && a.antecipa == b.antecipa &&
           a.ordena == b.ordena && a.emProducao == b.emProducao && a.dias.dias == b.dias.dias;
}

QString SqlOperacoesProgramar(const Contexto& c, const ParametrosProgramacao& p)
{
    // The column order is a contract: LeOperacoes reads the columns by position from 0, and the
    // ORDER BY below names them by position from 1. The joins are inner ones, so an operation
    // without its CPRASQPR or INFOOPFO row does not appear.
    QString s = L(" SELECT AOPSF_NUM_OP AS OP, AITCD_COMMC_CODE, AITCD_COD_ITEM AS CodigoItem, AOPSF_REVISAO,"
                  " AITCD_DESCRICAO, AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD AS Quantidade, AOPFO_OPERACAO,"
                  " ASQPR_SEQUENCIA AS Sequencia, AOPFO_DATA_INI AS Data, ") +
                FuncaoSubstr(c) +
                L("(AOPFO_HORA_INI, 1, 4) AS Hora, INFOOPFO.DATALIMITE, INFOOPFO.HORALIMITE"
                  " FROM CPRASQPR, ENGAITCD, CPRAOPSF, CPRAOPFO, INFOOPFO WHERE ASQPR_SUBCENTRO = ") +
                Sub(p) + L(" AND AOPFO_EMPRESA = ") + Empresa(c) + L(" AND AOPFO_UNIDADE = ") + Unidade(c) +
                L(" AND AOPFO_SUBCENTRO = ") + Sub(p) + L(" AND AOPFO_DATA_INI >= ") + SqlTexto(p.dias.inicio()) +
                L(" AND AOPFO_DATA_INI <= ") + SqlTexto(p.dias.fim()) +
                L(" AND AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE AND AOPSF_NUM_OP = AOPFO_NUM_OP"
                  " AND AOPSF_COD_ITEM = ASQPR_COD_ITEM AND AITCD_COD_ITEM = AOPSF_COD_ITEM"
                  " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'");
    // Unless orders in production are asked for, only those whose AOPSF_DATA_EFET is still zeros
    // are kept.
    if (!p.emProducao)
        s += L(" AND AOPSF_DATA_EFET = '00000000'");
    s += L(" AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"
           " AND INFOOPFO.CODIGOEMP = AOPFO_EMPRESA AND INFOOPFO.CODIGOUNIDADE = AOPFO_UNIDADE"
           " AND INFOOPFO.OP = AOPFO_NUM_OP AND INFOOPFO.OPERACAO = AOPFO_OPERACAO AND INFOOPFO.PRIORIDADE = AOPFO_PRIO_SCT");
    // Column 9 is the start date, 8 the production sequence, 10 the start hour and 3 the item; 11
    // and 12 are the limit date and hour, which lead when antecipating. This order decides the
    // result, because the calculation gives capacity to the operations in the order they arrive.
    if (!p.antecipa)
        s += p.ordena ? L(" ORDER BY 9, 8, 10") : L(" ORDER BY 9, 10, 3");
    else
        s += p.ordena ? L(" ORDER BY 11, 12, 9, 8, 10") : L(" ORDER BY 11, 12, 9, 10, 3");
    return s;
}

namespace {

// The subcentre's time factors and the balance carried into the period.
void LeFatores(Contexto& c, const ParametrosProgramacao& p, EntradaProgramacao& e)
{
    e.fatorTempo = ModEspMPS::FatorPlanejamento(c);
    {
        auto rs = c.bd().consulta(L(" SELECT ACCTR_FATOR_APROV FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + Empresa(c) +
                                  L(" AND ACCTR_UNIDADE = ") + Unidade(c) + L(" AND ACCTR_SUB_CENTRO = ") + Sub(p));
        // A subcentre without a row gives 0, which montaMatriz takes as no factor and so leaves
        // the windows at their full length.
        e.aproveitamento = rs.eof() ? 0.0 : ConverteNumero(c, rs.campo(0));
    }
    // The balance is looked up with the first productive day of the period being programmed.
    e.saldoAnterior = LeSaldoAnterior(c, p.tipo, p.subcentro,
                                      PrimeiroDiaProdutivo(c, p.tipo, ModoDia::Atual, p.periodo));
}

// The period's days: the subcentre's capacity dates and the calendar dates without one.
QStringList LeDatas(Contexto& c, const ParametrosProgramacao& p)
{
    QStringList datas;
    // NOT EXISTS drops a calendar date that already has a capacity row, so UNION ALL does not
    // bring it in a second time. With capacity dates for days 1 to 5 of a seven-day period, days 6
    // and 7 come from the calendar. The ascending order matters: LeDias takes the first and last
    // entries as the range, and the calculation moves forward through the list.
    auto rs = c.bd().consulta(
        L(" SELECT ACCMO_DATA AS DATA FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") + Sub(p) +
        L(" AND ACCMO_DATA >= ") + SqlTexto(p.dias.inicio()) + L(" AND ACCMO_DATA <= ") + SqlTexto(p.dias.fim()) +
        L(" UNION ALL SELECT ACALE_DATA AS DATA FROM CPRACALE WHERE ACALE_DATA >= ") + SqlTexto(p.dias.inicio()) +
        L(" AND ACALE_DATA <= ") + SqlTexto(p.dias.fim()) +
        L(" AND NOT EXISTS (SELECT 1 FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") + Sub(p) +
        L(" AND ACCMO_DATA = ACALE_DATA) ORDER BY 1"));
    for (; !rs.eof(); rs.proximo())
        datas << rs.texto(0).trimmed();
    return datas;
}

// Each day with its shift windows: one read for the period, or one per day.
void LeDias(Contexto& c, const ParametrosProgramacao& p, ModoLeitura modo, const QStringList& datas,
            EntradaProgramacao& e)
{
    // The year follows the two digits of the week or month: "052024" gives 2024.
    const int ano = p.periodo.mid(2, 4).toInt();
    QHash<QString, QList<JanelaTurno>> janelas;
    // first() and last() need a list that is not empty, which CarregaEntrada checks before
    // calling.
    if (modo == ModoLeitura::Conjunto)
        janelas = LeJanelasTurno(c, p.subcentro, datas.first(), datas.last(), ano);
    for (const QString& d : datas) {
        if (modo == ModoLeitura::PorLinha)
            janelas.insert(d, LeJanelasTurno(c, p.subcentro, d, d, ano).value(d));
        // A date without windows is still added, with an empty list, so that the day exists in the
        // matrix and an operation starting on it can be found there.
        e.dias.append({QDate::fromString(d, u"yyyyMMdd"_s), janelas.value(d)});
    }
}

// The operations to programme, in the programme's order.
QList<OperacaoProgramar> LeOperacoes(Contexto& c, const ParametrosProgramacao& p)
{
    QList<OperacaoProgramar> operacoes;
    for (auto rs = c.bd().consulta(SqlOperacoesProgramar(c, p)); !rs.eof(); rs.proximo()) {
        OperacaoProgramar o;
        o.op = rs.texto(0).trimmed();
        o.familia = rs.texto(1).trimmed();
        o.item = rs.texto(2).trimmed();
        o.revisao = rs.texto(3).trimmed();
        // The description keeps its trailing blanks here; TextosLinha removes them for display.
        o.descricao = rs.texto(4);
        o.quantidade = ConverteNumero(c, rs.campo(5));
        o.operacao = rs.texto(6).trimmed();
        o.sequencia = rs.texto(7).trimmed();
        o.data = rs.texto(8).trimmed();
        o.hora = rs.texto(9).trimmed();
        o.dataLimite = rs.texto(10).trimmed();
        // The width of 10 must equal the one used for the hour in the wait keys, or no wait would
        // be found. It also makes limit date plus hour 18 characters long.
        o.horaLimite = Pad(rs.texto(11).trimmed(), 10);
        operacoes.append(o);
    }
    return operacoes;
}

QString BaseOperacoes(const Contexto& c)
{
    return L(" AOPFO_EMPRESA = ") + Empresa(c) + L(" AND AOPFO_UNIDADE = ") + Unidade(c);
}

// Routing sums, waits on other subcentres, stock movements and setups between products,
// each read once for the whole period.
void CompletaEmConjunto(Contexto& c, const ParametrosProgramacao& p, EntradaProgramacao& e)
{
    const QString base = BaseOperacoes(c);
    // Each value holds setup, lot and execution sums, in that order.
    QHash<QString, std::array<double, 3>> somas;
    // The period limits the orders, not the rows added up: a row of the same order and operation
    // dated outside the period still counts, as it does in CompletaPorLinha.
    for (auto rs = c.bd().consulta(
             L(" SELECT AOPFO_NUM_OP, AOPFO_OPERACAO, SUM(AOPFO_PREPARACAO), SUM(AOPFO_LOT_PRODUCAO),"
               " SUM(AOPFO_EXECUCAO) FROM CPRAOPFO WHERE") + base + L(" AND AOPFO_SUBCENTRO = ") + Sub(p) +
             L(" AND AOPFO_NUM_OP IN") + OrdensDoPeriodo(c, p) + L(" GROUP BY AOPFO_NUM_OP, AOPFO_OPERACAO"));
         !rs.eof(); rs.proximo())
        somas.insert(Chave(rs.texto(0), rs.texto(1)),
                     {ConverteNumero(c, rs.campo(2)), ConverteNumero(c, rs.campo(3)), ConverteNumero(c, rs.campo(4))});
    // The key is the order, a bar, the date and the padded hour. An operation waits when the same
    // order has an operation on another subcentre starting exactly at its limit date and hour.
    QSet<QString> esperas;
    for (auto rs = c.bd().consulta(L(" SELECT DISTINCT AOPFO_NUM_OP, AOPFO_DATA_INI, AOPFO_HORA_INI FROM CPRAOPFO WHERE") +
                                   base + L(" AND AOPFO_SUBCENTRO <> ") + Sub(p) + L(" AND ") +
                                   SqlEmSubconsulta(c, L("AOPFO_NUM_OP"), SelecaoOrdensDoPeriodo(c, p)));
         !rs.eof(); rs.proximo())
        esperas.insert(rs.texto(0).trimmed() + QLatin1Char('|') + rs.texto(1).trimmed() + Pad(rs.texto(2).trimmed(), 10));
    QSet<QString> movimento;
    for (auto rs = c.bd().consulta(L(" SELECT DISTINCT AOPTR_NUM_OP FROM CPRAOPTR WHERE AOPTR_EMPRESA = ") + Empresa(c) +
                                   L(" AND AOPTR_UNIDADE = ") + Unidade(c) + L(" AND AOPTR_NUM_OP IN") +
                                   OrdensDoPeriodo(c, p));
         !rs.eof(); rs.proximo())
        movimento.insert(rs.texto(0).trimmed());
    // The subcentre's setups are read whole, without regard to the period. The key is product
    // first and previous product second, the order in which coloca looks it up.
    for (auto rs = c.bd().consulta(L(" SELECT Produto, ProdutoAnt, Preparacao, Qualificacao FROM SeqEntreProduto"
                                     " WHERE CodigoEmp = ") + Empresa(c) + L(" AND Subcentro = ") + Sub(p));
         !rs.eof(); rs.proximo())
        e.preparacoes.insert({rs.texto(0).trimmed(), rs.texto(1).trimmed()},
                             {ConverteNumero(c, rs.campo(2)), Pad(rs.texto(3), 2)});
    for (OperacaoProgramar& o : e.operacoes) {
        const auto s = somas.constFind(Chave(o.op, o.operacao));
        // Without sums temRoteiro stays false, and coloca then places no hours for the operation.
        if (s != somas.constEnd()) {
            o.temRoteiro = true;
            o.somaPreparacao = (*s)[0];
            o.somaLote = (*s)[1];
            o.somaExecucao = (*s)[2];
        }
        o.aguarda = esperas.contains(o.op + QLatin1Char('|') + o.dataLimite + o.horaLimite);
        o.movimentoEstoque = movimento.contains(o.op);
    }
}

// The same reads, one of each kind per operation row, as the rows come.
void CompletaPorLinha(Contexto& c, const ParametrosProgramacao& p, EntradaProgramacao& e)
{
    const QString base = BaseOperacoes(c);
    QString anterior;
    // The rows must be walked in programme order, because each setup is read for the pair made of
    // this item and the one before it.
    for (OperacaoProgramar& o : e.operacoes) {
        {
            auto rs = c.bd().consulta(L(" SELECT Preparacao, Qualificacao FROM SeqEntreProduto WHERE CodigoEmp = ") +
                                      Empresa(c) + L(" AND Subcentro = ") + Sub(p) + L(" AND Produto = ") +
                                      SqlTexto(o.item, 16) + L(" AND ProdutoAnt = ") + SqlTexto(anterior, 16));
            if (!rs.eof())
                e.preparacoes.insert({o.item, anterior}, {ConverteNumero(c, rs.campo(0)), Pad(rs.texto(1), 2)});
        }
        // Set after the setup read and for each operation, with or without routing. The
        // calculation advances its previous product in the same way, so the pairs read here are
        // the ones it looks up.
        anterior = o.item;
        {
            // GROUP BY makes a search without matches return no row. A bare SUM would return one
            // row of nulls, and temRoteiro would be set for a routing that does not exist.
            auto rs = c.bd().consulta(L(" SELECT SUM(AOPFO_PREPARACAO), SUM(AOPFO_LOT_PRODUCAO), SUM(AOPFO_EXECUCAO)"
                                        " FROM CPRAOPFO WHERE") + base + L(" AND AOPFO_SUBCENTRO = ") + Sub(p) +
                                      L(" AND AOPFO_OPERACAO = ") + SqlTexto(o.operacao, 4) + L(" AND AOPFO_NUM_OP = ") +
                                      SqlTexto(o.op, 10) + L(" GROUP BY AOPFO_SUBCENTRO"));
            if (!rs.eof()) {
                o.temRoteiro = true;
                o.somaPreparacao = ConverteNumero(c, rs.campo(0));
                o.somaLote = ConverteNumero(c, rs.campo(1));
                o.somaExecucao = ConverteNumero(c, rs.campo(2));
            }
        }
        // Only the existence of a row counts here, so the result is tested for its end and no
        // column is read.
        o.aguarda = !c.bd().consulta(L(" SELECT AOPFO_NUM_OP FROM CPRAOPFO WHERE") + base + L(" AND AOPFO_NUM_OP = ") +
                                     SqlTexto(o.op, 10) + L(" AND AOPFO_SUBCENTRO <> ") + Sub(p) +
                                     L(" AND AOPFO_DATA_INI = ") + SqlTexto(o.dataLimite) + L(" AND AOPFO_HORA_INI = ") +
                                     SqlTexto(o.horaLimite, 10))
                            .eof();
        o.movimentoEstoque = !c.bd().consulta(L(" SELECT AOPTR_NUM_OP FROM CPRAOPTR WHERE AOPTR_EMPRESA = ") + Empresa(c) +
                                              L(" AND AOPTR_UNIDADE = ") + Unidade(c) + L(" AND AOPTR_NUM_OP = ") +
                                              SqlTexto(o.op, 10))
                                   .eof();
    }
}

} // namespace

// Reads what the programme works on: the factors and carried balance, the period's days with
// their shift windows, the operations to programme, and each operation's routing, waits,
// stock movements and setups (by set or per row, as asked).
EntradaProgramacao CarregaEntrada(Contexto& c, const ParametrosProgramacao& p, ModoLeitura modo)
{
    EntradaProgramacao e;
    e.antecipa = p.antecipa;
    LeFatores(c, p, e);
    const QStringList datas = LeDatas(c, p);
    // Stopping here keeps LeDias from taking the first date of an empty list; Programa then
    // reports semDias.
    if (datas.isEmpty())
        return e;
    LeDias(c, p, modo, datas, e);
    // The operations must be loaded before either completion, since both walk this list and fill
    // in its entries.
    e.operacoes = LeOperacoes(c, p);
    if (e.operacoes.isEmpty())
        return e;
    if (modo == ModoLeitura::Conjunto)
        CompletaEmConjunto(c, p, e);
    else
        CompletaPorLinha(c, p, e);
    return e;
}

} // namespace qor::sfc
