// Benchmark of the production-order maintenance on a large plant: the order list with the
// default filters, the same with "Explode OP" (the generated orders of every listed order in one
// statement; the reference reads them order by order as a screen would row by row), the release
// list over every subcentre for a month; the allocations and the operation sheet of the order
// with most allocation lines; the printed list of all open orders; then the writes: a range
// change of one week's orders (the reference reads what the change reads, each in one statement
// over all the orders, and writes the rows it changed; the writes alone are printed as a lower
// bound) and the move of an operation's subcentre with the routing demand of the order serving
// most open deliveries. Works on a copy of a SQLite database; on PostgreSQL (--postgresql) in the
// database itself, leaving it as it found it (the tables it writes are copied aside first and put
// back at the end, under the server lock of the writing benchmarks).
//   bench_manutencao BANCO.db [--empresa 01 --unidade UN01]
//   bench_manutencao --postgresql "DRIVER={PostgreSQL Unicode};..."
//   bench_manutencao ... --so-troca    (only the subcentre move)
//   bench_manutencao ... --so-faixa    (only the range change)
//   bench_manutencao ... --so-lista    (only the order list, best of three each, nothing written)
// Prints time, reference time, ratio and statements for each.

#include "Medida.h"

#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Impressora.h"
#include "sfc/manutencao/AlteracaoDatas.h"
#include "sfc/manutencao/ConsultasOrdens.h"
#include "sfc/manutencao/DetalhesOrdem.h"
#include "sfc/manutencao/SubcentroOP.h"
#include "sfc/manutencao/frmMovSFCOPd.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;
namespace M = qor::ManutencaoOP;

namespace {

int Linhas(Contexto& c, const QString& sql)
{
    int n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        ++n;
    return n;
}

M::FiltroLista Padrao()
{
    M::FiltroLista f;
    f.aplicacaoIni = Pad(QString(), M::kLargAplicacao);
    f.aplicacaoFim = QString(M::kLargAplicacao, QLatin1Char('Z'));
    f.itemIni = Pad(QString(), M::kLargItem);
    f.itemFim = QString(M::kLargItem, QLatin1Char('Z'));
    return f;
}

// The list as two selections joined by UNION ALL (orders without and with receipts).
QString ReferenciaLista(const Contexto& c)
{
    const QString base = u" FROM CPRAOPSF, ENGAITCD WHERE AOPSF_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                         u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                         u" AND AOPSF_COD_ITEM = AITCD_COD_ITEM AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"_s;
    const QString col = u"SELECT AOPSF_APLICACAO, AOPSF_NUM_OP, AOPSF_COD_ITEM, AITCD_DESCRICAO, AOPSF_DATA_INI,"
                                       " AOPSF_HORA_INI, AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, "_s;
    return col + u"0, AOPSF_DATA_EFET, AOPSF_DATA_TER"_s + base +
           u" AND NOT EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA AND AOPTR_UNIDADE = AOPSF_UNIDADE"
                          " AND AOPTR_NUM_OP = AOPSF_NUM_OP AND AOPTR_QTD_ESTOQUE <> 0) UNION ALL "_s +
           col + u"SUM(AOPTR_QTD_ESTOQUE), AOPSF_DATA_EFET, AOPSF_DATA_TER"_s +
           base.left(base.indexOf(u" WHERE "_s)) + u", CPRAOPTR"_s +
           base.mid(base.indexOf(u" WHERE "_s)) +
           u" AND AOPTR_EMPRESA = AOPSF_EMPRESA AND AOPTR_UNIDADE = AOPSF_UNIDADE AND AOPTR_NUM_OP = AOPSF_NUM_OP"
                          " AND AOPTR_QTD_ESTOQUE <> 0 GROUP BY AOPSF_APLICACAO, AOPSF_NUM_OP, AOPSF_COD_ITEM, AITCD_DESCRICAO,"
                          " AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, AOPSF_DATA_EFET, AOPSF_DATA_TER"
                          " ORDER BY 5, 6, 2"_s;
}

// Lays the text of a recorded report ("=== PÁGINA n ===" before each page) line by line on a
// report into the PDF file the print dialog's responder names: the drawing of the same pages.
void DesenhaTexto(Contexto& c, const QString& texto)
{
    Relatorio r(c);
    if (!r.inicia(plat::Paisagem))
        return;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        if (linha.startsWith(u"=== PÁGINA "_s)) {
            r.novaPagina();
            continue;
        }
        if (!linha.isEmpty())
            r.escreve(0, linha);
        r.proximaLinha();
    }
    FimImpressao(r);
}

// The subcentre move of the operation with most routing demand of the order serving most open
// deliveries, to another subcentre of the routing; the reference moves the same rows back with
// one set-based update of the operation and one of the demand rows.
void MedeTroca(Contexto& c, QTextStream& out)
{
    auto rs = c.bd().consulta(
        u"SELECT AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO, AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_SUBCENTRO,"
                       " (SELECT MIN(AFOSC_SUBCENTRO) FROM ENGAFOSC WHERE AFOSC_COD_ITEM = AOPSF_COD_ITEM AND AFOSC_REV_ITEM = AOPSF_REVISAO"
                       " AND AFOSC_OPERACAO = AOPFO_OPERACAO AND AFOSC_SUBCENTRO <> AOPFO_SUBCENTRO) AS NOVO, COUNT(*)"
                       " FROM CPRAOPSF, CPRAOPFO, PLNAEVOR, VNDAMSET, DEMANDAMSV WHERE AOPSF_DATA_ENC = '00000000'"
                       " AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_EFET = '00000000' AND AOPSF_QTD_FABRICAR > AOPSF_QTD_FABRICAD"
                       " AND AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP"
                       " AND AEVOR_EMPRESA = AOPSF_EMPRESA AND AEVOR_UNIDADE = AOPSF_UNIDADE AND AEVOR_TIPO_ORDEM = 'OP'"
                       " AND AEVOR_ORDEM_N = AOPSF_NUM_OP AND AMSET_EMPRESA = AEVOR_EMPRESA AND AMSET_UNIDADE = AEVOR_UNIDADE"
                       " AND AMSET_PRIM_EVENTO = AEVOR_NUM_EVENTO AND AMSET_PRODUTO = AOPSF_COD_ITEM AND AMSET_REV = AOPSF_REVISAO"
                       " AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND CODIGOEMP = AMSET_EMPRESA AND CODIGOUNIDADE = AMSET_UNIDADE"
                       " AND APLICACAO = AMSET_APLICACAO AND PRODUTO = AMSET_PRODUTO AND REVISAO = AMSET_REV"
                       " AND PERIODO = AMSET_ENTRE_CONT AND OPERACAO = AOPFO_OPERACAO AND SUBCENTRO = AOPFO_SUBCENTRO"
                       " GROUP BY AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO, AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_SUBCENTRO"
                       " ORDER BY 8 DESC, 1"_s);
    for (; !rs.eof() && rs.texto(6).trimmed().isEmpty(); rs.proximo()) {
    }
    if (rs.eof()) {
        Linha(out, u"Troca de subcentro da OP"_s, Tempo{}, Tempo{}, u"nenhuma OP com alternativa"_s);
        return;
    }
    M::MudancaSubcentro m{rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(5), rs.texto(3), rs.texto(4), rs.texto(6), {}};
    const qlonglong vinculadas = rs.campo(7).toLongLong();
    m.roteiro = *M::LeRoteiroSubcentro(c, m.produto, m.revisao, m.operacao, m.novo);
    int movidas = 0;
    const auto troca1 = [&] { movidas = M::AlteraSubcentroOP(c, m); };
    // The reference moves the same rows back in one transaction: the operation by its key, and
    // the demand rows in one update that reaches them by their key through the applications and
    // dates of the order's open deliveries, each with the routing values of its subcentre.
    const M::RoteiroSubcentro volta = M::LeRoteiroSubcentro(c, m.produto, m.revisao, m.operacao, m.subcentro)
                                          .value_or(m.roteiro);
    const QString valores = u", %1 = "_s + SqlDecimal(volta.preparacao, 2) + u", %2 = "_s +
                            SqlDecimal(volta.execucao, 2) + u", %3 = "_s + SqlDecimal(volta.lote, 3) +
                            u", %4 = "_s +
                            SqlTexto(QString::number(volta.operadores).rightJustified(3, QLatin1Char('0')).right(3));
    const QString entregas =
        u" FROM PLNAEVOR, VNDAMSET WHERE AEVOR_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
        u" AND AEVOR_UNIDADE = "_s + SqlTexto(c.gUnidade) + u" AND AEVOR_TIPO_ORDEM = 'OP' AND AEVOR_ORDEM_N = "_s +
        SqlTexto(m.op) + u" AND AMSET_EMPRESA = AEVOR_EMPRESA AND AMSET_UNIDADE = AEVOR_UNIDADE"
                                        " AND AMSET_PRIM_EVENTO = AEVOR_NUM_EVENTO AND AMSET_PRODUTO = "_s +
        SqlTexto(m.produto) + u" AND AMSET_REV = "_s + SqlTexto(m.revisao) +
        u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"_s;
    const auto refTroca1 = [&] {
        plat::Transacao t(c.bd());
        c.bd().executa(u"UPDATE CPRAOPFO SET AOPFO_SUBCENTRO = "_s + SqlTexto(m.subcentro) +
                       valores.arg(u"AOPFO_PREPARACAO"_s, u"AOPFO_EXECUCAO"_s,
                                   u"AOPFO_LOT_PRODUCAO"_s, u"AOPFO_NRO_OPERADOR"_s) +
                       u" WHERE AOPFO_EMPRESA = "_s + SqlTexto(c.gEmpresa) + u" AND AOPFO_UNIDADE = "_s +
                       SqlTexto(c.gUnidade) + u" AND AOPFO_NUM_OP = "_s + SqlTexto(m.op) +
                       u" AND AOPFO_SUBCENTRO = "_s + SqlTexto(m.novo) + u" AND AOPFO_OPERACAO = "_s +
                       SqlTexto(m.operacao) + u" AND AOPFO_PRIO_SCT = "_s + SqlTexto(m.prioridade));
        c.bd().executa(u"UPDATE DEMANDAMSV SET SUBCENTRO = "_s + SqlTexto(m.subcentro) +
                       valores.arg(u"PREPARACAO"_s, u"EXECUCAO"_s, u"LOTE_PROD"_s,
                                   u"NRO_OPERADOR"_s) +
                       u" WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa) + u" AND CODIGOUNIDADE = "_s +
                       SqlTexto(c.gUnidade) + u" AND (APLICACAO, PERIODO) IN (SELECT AMSET_APLICACAO, AMSET_ENTRE_CONT"_s +
                       entregas + u") AND PRODUTO = "_s + SqlTexto(m.produto) + u" AND REVISAO = "_s +
                       SqlTexto(m.revisao) + u" AND OPERACAO = "_s + SqlTexto(m.operacao) +
                       u" AND SUBCENTRO = "_s + SqlTexto(m.novo));
        t.confirma();
    };
    // A move of a few rows takes milliseconds: the first of each finds the pages cold and
    // prepares its statements, so both go back and forth untimed once, then the best of three.
    troca1();
    refTroca1();
    Tempo troca, refTroca;
    for (int i = 0; i < 3; ++i) {
        const Tempo t = Mede(c, troca1), r = Mede(c, refTroca1);
        if (i == 0 || t.s < troca.s)
            troca = t;
        if (i == 0 || r.s < refTroca.s)
            refTroca = r;
    }
    Linha(out, u"Troca de subcentro da OP com mais entregas"_s, troca, refTroca,
          u"%1 linhas de demanda movidas (%2 entregas), OP %3"_s.arg(movidas).arg(vinculadas).arg(m.op.trimmed()));
}

// The rows a range change writes, by table: its key (after the company and unit) and the columns
// it changes.
struct Reescrita {
    const char* tabela;
    QStringList chave, valores;
};

const std::vector<Reescrita>& Reescritas()
{
    static const std::vector<Reescrita> r{
        {"CPRAOPSF", {u"AOPSF_EMPRESA"_s, u"AOPSF_UNIDADE"_s, u"AOPSF_NUM_OP"_s},
         {u"AOPSF_DATA_INI"_s, u"AOPSF_HORA_INI"_s, u"AOPSF_DATA_NEC"_s}},
        {"CPRAOPFO",
         {u"AOPFO_EMPRESA"_s, u"AOPFO_UNIDADE"_s, u"AOPFO_NUM_OP"_s,
          u"AOPFO_OPERACAO"_s, u"AOPFO_PRIO_SCT"_s},
         {u"AOPFO_DATA_INI"_s, u"AOPFO_HORA_INI"_s}},
        {"INFOOPFO",
         {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"OP"_s, u"OPERACAO"_s,
          u"PRIORIDADE"_s},
         {u"DATALIMITE"_s, u"HORALIMITE"_s}},
    };
    return r;
}

QString Antes(const Reescrita& e) { return u"BENCH_ANTES_"_s + QLatin1String(e.tabela); }

// Rows of the copy taken before the change that the table no longer holds with those values.
QString SqlMudadas(const Reescrita& e)
{
    return u"SELECT * FROM "_s + Antes(e) + u" EXCEPT SELECT "_s +
           (e.chave + e.valores).join(u", "_s) + u" FROM "_s + QLatin1String(e.tabela);
}

// Reads every row of a statement with each of its fields, as the work takes them from the rows.
long long LeCampos(Contexto& c, const QString& sql, const std::function<void(const plat::Registros&)>& cada = {})
{
    long long n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo(), ++n) {
        for (int i = 0; i < rs.totalCampos(); ++i)
            rs.campo(i);
        if (cada)
            cada(rs);
    }
    return n;
}

// Rows of text values as read, as one list of literals joined as L (column1, column2, ...): on
// SQLite its columns compare as the tables' text columns do (trailing blanks ignored), on
// PostgreSQL each value is a CHAR of its column's width, so the tables' indexes take them.
QString ListaLiteral(const Contexto& c, const QList<QStringList>& linhas, const QList<int>& larguras)
{
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    QStringList valores, colunas;
    valores.reserve(linhas.size());
    for (const QStringList& l : linhas) {
        QStringList v;
        for (int i = 0; i < larguras.size(); ++i)
            v << (pg ? u"CAST(%1 AS CHAR(%2))"_s.arg(SqlTexto(l.value(i))).arg(larguras.at(i)) : SqlTexto(l.value(i)));
        valores << QLatin1Char('(') + v.join(u", "_s) + QLatin1Char(')');
    }
    for (int i = 0; i < larguras.size(); ++i)
        colunas << (pg ? u"column%1"_s : u"column%1 COLLATE RTRIM AS column%1"_s).arg(i + 1);
    const QString lista = u"VALUES "_s + valores.join(u", "_s);
    if (pg)
        return u"("_s + lista + u") L ("_s + colunas.join(u", "_s) + QLatin1Char(')');
    return u"(SELECT "_s + colunas.join(u", "_s) + u" FROM ("_s + lista + u")) L"_s;
}

// What the range change cannot do without reading before it writes, each as one set-based
// statement over all the orders, the rows fetched with their fields: the range's orders; the
// open orders below their events for their items in the event network, and those generated in
// their runs for the components of their items, each with its start and its item's cycle; then
// the operations of those dependants (the orders whose operations are laid again) with their
// limit rows and hours, and their orders' item, start, cycle and need date, in the order they
// are laid. Returns the number of dependant orders.
int LeComoAFaixa(Contexto& c, const M::FaixaAlteracao& fa)
{
    const QString e = SqlTexto(c.gEmpresa), u = SqlTexto(c.gUnidade);
    const QString aberta = u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                          " AND AOPSF_DATA_EFET = '00000000'"_s;
    const QString comCiclo = u" CROSS JOIN CPRAOPSF LEFT JOIN ADMAPEST ON APEST_EMPRESA = AOPSF_EMPRESA"
                                            " AND APEST_UNIDADE = AOPSF_UNIDADE AND APEST_COD_ITEM = AOPSF_COD_ITEM"_s;
    QList<QStringList> faixa;
    LeCampos(c, M::SqlOrdensAAlterar(c, fa), [&](const plat::Registros& rs) {
        faixa.push_back({rs.texto(u"OP"_s), rs.texto(u"CodigoItem"_s)});
    });
    if (faixa.isEmpty())
        return 0;
    const QString ordens = ListaLiteral(c, faixa, {10, 16});
    const QString dependente = u"SELECT DISTINCT L.column1, AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI,"
                                              " APEST_CICLO_FAB FROM "_s + ordens;
    QSet<QString> dependentes;
    const auto guarda = [&](const plat::Registros& rs) { dependentes.insert(rs.texto(1)); };
    LeCampos(c,
             dependente + u" CROSS JOIN PLNAEVOR EV CROSS JOIN PLNAEVEN PAI CROSS JOIN PLNAEVEN F"
                                         " CROSS JOIN PLNAEVOR O"_s +
                 comCiclo + u" WHERE EV.AEVOR_EMPRESA = "_s + e + u" AND EV.AEVOR_UNIDADE = "_s + u +
                 u" AND EV.AEVOR_TIPO_ORDEM = 'OP' AND EV.AEVOR_ORDEM_N = L.column1"
                                " AND PAI.AEVEN_EMPRESA = EV.AEVOR_EMPRESA AND PAI.AEVEN_UNIDADE = EV.AEVOR_UNIDADE"
                                " AND PAI.AEVEN_NUM_EVENTO = EV.AEVOR_NUM_EVENTO AND PAI.AEVEN_COD_ITEM = L.column2"
                                " AND F.AEVEN_EMPRESA = EV.AEVOR_EMPRESA AND F.AEVEN_UNIDADE = EV.AEVOR_UNIDADE"
                                " AND F.AEVEN_P_SUPERIOR = EV.AEVOR_NUM_EVENTO AND O.AEVOR_EMPRESA = EV.AEVOR_EMPRESA"
                                " AND O.AEVOR_UNIDADE = EV.AEVOR_UNIDADE AND O.AEVOR_TIPO_ORDEM = 'OP'"
                                " AND O.AEVOR_NUM_EVENTO = F.AEVEN_NUM_EVENTO AND AOPSF_EMPRESA = EV.AEVOR_EMPRESA"
                                " AND AOPSF_UNIDADE = EV.AEVOR_UNIDADE AND AOPSF_NUM_OP = O.AEVOR_ORDEM_N"_s +
                 aberta,
             guarda);
    LeCampos(c,
             dependente + u" CROSS JOIN GERAOPMPS G"_s + comCiclo + u" WHERE G.CODIGOEMP = "_s + e +
                 u" AND G.CODIGOUNIDADE = "_s + u +
                 u" AND G.OPORIGEM = L.column1 AND G.PRODUTO = L.column2 AND G.CODIGOITEM <> L.column2"
                                " AND AOPSF_EMPRESA = G.CODIGOEMP AND AOPSF_UNIDADE = G.CODIGOUNIDADE AND AOPSF_NUM_OP = G.OP"_s +
                 aberta,
             guarda);
    if (dependentes.isEmpty())
        return 0;
    QList<QStringList> lancadas;
    for (const QString& op : dependentes)
        lancadas.push_back({op});
    std::sort(lancadas.begin(), lancadas.end());
    LeCampos(c, u"SELECT AOPFO_OPERACAO, AOPFO_PRIO_SCT, DATALIMITE, HORALIMITE, AOPSF_COD_ITEM, AOPSF_DATA_INI, "_s +
                    ModEspMPS::SqlHorasOperacao(c, ModEspMPS::FatorPlanejamento(c), u"AOPSF_QTD_FABRICAR"_s,
                                                u"AOPSF_QTD_FABRICAD"_s, u"AOPFO_LOT_PRODUCAO"_s,
                                                u"AOPFO_EXECUCAO"_s, u"AOPFO_PREPARACAO"_s) +
                    u", APEST_CICLO_FAB, AOPSF_NUM_OP, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPSF_DATA_NEC FROM "_s +
                    ListaLiteral(c, lancadas, {10}) + comCiclo +
                    u" CROSS JOIN CPRAOPFO CROSS JOIN INFOOPFO WHERE AOPSF_EMPRESA = "_s + e +
                    u" AND AOPSF_UNIDADE = "_s + u + u" AND AOPSF_NUM_OP = L.column1"_s + aberta +
                    u" AND AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE"
                                   " AND AOPFO_NUM_OP = AOPSF_NUM_OP AND AOPFO_LOT_PRODUCAO <> 0 AND CODIGOEMP = AOPFO_EMPRESA"
                                   " AND CODIGOUNIDADE = AOPFO_UNIDADE AND OP = AOPFO_NUM_OP AND OPERACAO = AOPFO_OPERACAO"
                                   " AND PRIORIDADE = AOPFO_PRIO_SCT"
                                   " ORDER BY AOPSF_NUM_OP, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_OPERACAO, AOPFO_PRIO_SCT"_s);
    return int(dependentes.size());
}

// The range change, and as its reference the same work the fastest way: what it reads
// (LeComoAFaixa) from the plant as the change found it, then every row the change altered
// written once, with the values the change gave it, by one set-based update a table in one
// transaction. The least the change writes alone (the same updates without the reads) is
// printed as a lower bound. The rows it altered are found untimed, from copies of the columns
// taken before it; the bound writes them back as they were, so the reference reads the plant
// the change read and its writes leave what the change left, and the copy is then put back
// untimed. The change runs once untimed before it is timed, and what it wrote is put back: the
// timed run then finds the connection as the reference finds it after the change, the plant's
// pages it reads and writes already mapped and in the connection's cache. Without it the change
// alone paid for the first touch of them (on SQLite some 20,000 page faults and the cache's
// allocations, 0.5-0.9 s of the scale-100 week under load, none of it paid by the reference).
void MedeFaixa(Contexto& c, QTextStream& out, const M::FaixaAlteracao& fa, bool paginas)
{
    for (const Reescrita& e : Reescritas())
        c.bd().executa(u"CREATE TEMP TABLE "_s + Antes(e) + u" AS SELECT "_s +
                       (e.chave + e.valores).join(u", "_s) + u" FROM "_s + QLatin1String(e.tabela));
    // On SQLite the copy's log is folded into it before each side, untimed, so that neither pays
    // for copying back the pages written before it when its commit crosses the checkpoint size.
    const auto esvaziaLog = [&] {
        if (Tipo(c) == TipoBanco::Sqlite)
            LeTudo(c, u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    };
    // Per table, the rows the change altered with their values before it (BENCH_MUDADAS_) and
    // after it (BENCH_DEPOIS_).
    const auto depois = [](const Reescrita& e) -> QString { return u"BENCH_DEPOIS_"_s + QLatin1String(e.tabela); };
    const auto mudadas = [](const Reescrita& e) -> QString { return u"BENCH_MUDADAS_"_s + QLatin1String(e.tabela); };
    // Every altered row of each table given the values of the rows of a copy, in one transaction.
    const auto escreve = [&](const std::function<QString(const Reescrita&)>& de) {
        plat::Transacao t(c.bd());
        for (const Reescrita& e : Reescritas()) {
            const QString tabela = QLatin1String(e.tabela);
            QStringList sets, iguais;
            for (const QString& v : e.valores)
                sets << v + u" = M."_s + v;
            for (const QString& k : e.chave)
                iguais << tabela + QLatin1Char('.') + k + u" = M."_s + k;
            c.bd().executa(u"UPDATE "_s + tabela + u" SET "_s + sets.join(u", "_s) +
                           u" FROM "_s + de(e) + u" M WHERE "_s + iguais.join(u" AND "_s));
        }
        t.confirma();
    };
    // The untimed run, and the rows it altered put back as they were.
    M::AlteraDatasFaixa(c, fa);
    for (const Reescrita& e : Reescritas())
        c.bd().executa(u"CREATE TEMP TABLE "_s + mudadas(e) + u" AS "_s + SqlMudadas(e));
    escreve(mudadas);
    for (const Reescrita& e : Reescritas())
        c.bd().executa(u"DROP TABLE "_s + mudadas(e));
    // Rows the tables no longer hold as the copies taken before the change hold them.
    const auto alteradas = [&] {
        long long n = 0;
        for (const Reescrita& e : Reescritas())
            n += Linhas(c, SqlMudadas(e));
        return n;
    };
    long long restam = alteradas();
    esvaziaLog();
    M::ResultadoAlteracao r;
    // The server's page counts around each timed part, when asked (untimed; PaginasLidasPeloServidor).
    const auto conta = [&] { return paginas ? PaginasLidasPeloServidor(c) : PaginasDoServidor{}; };
    const PaginasDoServidor antesAlt = conta();
    const Tempo alt = Mede(c, [&] { r = M::AlteraDatasFaixa(c, fa); });
    const PaginasDoServidor depoisAlt = conta();
    long long linhas = 0;
    for (const Reescrita& e : Reescritas()) {
        c.bd().executa(u"CREATE TEMP TABLE "_s + mudadas(e) + u" AS "_s + SqlMudadas(e));
        QStringList iguais;
        for (const QString& k : e.chave)
            iguais << u"T."_s + k + u" = M."_s + k;
        c.bd().executa(u"CREATE TEMP TABLE "_s + depois(e) + u" AS SELECT T."_s +
                       (e.chave + e.valores).join(u", T."_s) + u" FROM "_s +
                       QLatin1String(e.tabela) + u" T, "_s + mudadas(e) + u" M WHERE "_s +
                       iguais.join(u" AND "_s));
        linhas += PrimeiroValor(c, u"SELECT COUNT(*) FROM "_s + mudadas(e)).toLongLong();
    }
    // Rows of a copy the tables do not hold with those values.
    const auto faltam = [&](const std::function<QString(const Reescrita&)>& de) {
        long long n = 0;
        for (const Reescrita& e : Reescritas())
            n += Linhas(c, u"SELECT * FROM "_s + de(e) + u" EXCEPT SELECT "_s +
                               (e.chave + e.valores).join(u", "_s) + u" FROM "_s +
                               QLatin1String(e.tabela));
        return n;
    };
    esvaziaLog();
    const PaginasDoServidor antesEscrita = conta();
    const Tempo soEscrita = Mede(c, [&] { escreve(mudadas); });
    const PaginasDoServidor depoisEscrita = conta();
    restam += faltam(mudadas);
    esvaziaLog();
    int dependentes = 0;
    const PaginasDoServidor antesRef = conta();
    const Tempo ref = Mede(c, [&] {
        dependentes = LeComoAFaixa(c, fa);
        escreve(depois);
    });
    const PaginasDoServidor depoisRef = conta();
    restam += faltam(depois);
    escreve(mudadas);
    for (const Reescrita& e : Reescritas())
        for (const QString& t : QStringList{Antes(e), mudadas(e), depois(e)})
            c.bd().executa(u"DROP TABLE "_s + t);
    Linha(out, u"Alteração de datas por faixa (uma semana)"_s, alt, ref,
          u"limite inferior (só escrita) %1 s, razão %2; %3 ordens movidas de %4, %5 dependentes lidas,"
                         " %6 linhas alteradas%7"_s
              .arg(soEscrita.s, 0, 'f', 3)
              .arg(soEscrita.s > 0 ? alt.s / soEscrita.s : 0.0, 0, 'f', 2)
              .arg(r.movidas)
              .arg(r.encontradas)
              .arg(dependentes)
              .arg(linhas)
              .arg(restam ? u", %1 NÃO REESCRITAS"_s.arg(restam) : QString()));
    if (paginas && antesAlt.fora >= 0)
        out << "  páginas lidas: projeto " << PaginasEntre(antesAlt, depoisAlt) << "; referência "
            << PaginasEntre(antesRef, depoisRef) << "; limite inferior (só escrita) " << PaginasEntre(antesEscrita, depoisEscrita)
            << "\n";
}

// The month ("YYYYMM") of the median start of the orders not ended.
QString MesMediano(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT AOPSF_DATA_INI FROM CPRAOPSF WHERE AOPSF_DATA_TER = '00000000'"
                                             " ORDER BY AOPSF_DATA_INI"_s);
    QStringList datas;
    for (; !rs.eof(); rs.proximo())
        datas << rs.texto(0);
    return datas.isEmpty() ? QDate::currentDate().toString(u"yyyyMM"_s) : datas.at(datas.size() / 2).left(6);
}

// A range change: the open, unreleased orders of the month's second week (from the 8th) moved a
// week later, with the order list's default filters.
M::FaixaAlteracao FaixaDaSemana(const QString& mes)
{
    const QDate ini = QDate::fromString(mes + u"08"_s, u"yyyyMMdd"_s);
    M::FaixaAlteracao fa;
    fa.opIni = u"0000000000"_s;
    fa.opFim = u"9999999999"_s;
    fa.lista = Padrao();
    fa.dataIni = ini.toString(u"yyyyMMdd"_s);
    fa.dataFim = ini.addDays(6).toString(u"yyyyMMdd"_s);
    const QDate nova = std::max(QDate::currentDate(), ini.addDays(7));
    fa.novaData = nova.toString(u"yyyyMMdd"_s);
    return fa;
}

} // namespace

int main(int argc, char** argv)
{
    // The printed list needs the screen; without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    OpcoesPlanta(p, u"Mede a manutenção de ordens de produção."_s);
    OpcaoPostgresql(p);
    p.addOption({u"so-troca"_s, u"Mede só a troca de subcentro."_s});
    p.addOption({u"so-faixa"_s, u"Mede só a alteração de datas por faixa."_s});
    p.addOption({u"paginas"_s,
                 u"No PostgreSQL, conta as páginas que o servidor leu de fora do seu cache e nele, em cada parte "
                                "medida da alteração por faixa (espera um segundo antes de cada contagem, fora das medidas)."_s});
    p.addOption({u"so-lista"_s, u"Mede só a lista de OPs (melhor de três), sem escrever."_s});
    p.process(app);
    const bool soLista = p.isSet(u"so-lista"_s);
    // The list alone writes nothing: no table to copy aside.
    // The company and unit's orders and routing demand: only their rows that differ are put back.
    const PartesGuardadas guardadas = [soLista](const Contexto& c) {
        QVector<ParteTabela> r;
        if (!soLista)
            r = OrdensDaEmpresaUnidade(c) << DaEmpresaUnidade(c, "DEMANDAMSV");
        return r;
    };
    return RodaNaCopia(p, u"manutencao.db"_s, {}, guardadas, [&](Contexto& c, QTextStream& out, QTextStream&) {
        out << "banco " << c.gTipoBanco << "\n";
        if (soLista) {
            const M::FiltroLista f = Padrao();
            int ordens = 0;
            const Tempo lista = MelhorDeTres(c, [&] { ordens = Linhas(c, M::SqlListaOrdens(c, f)); });
            const Tempo refLista = MelhorDeTres(c, [&] { Linhas(c, ReferenciaLista(c)); });
            Linha(out, u"Lista de OPs (filtros padrão), melhor de três"_s, lista, refLista,
                  u"%1 ordens"_s.arg(ordens));
            return 0;
        }
        if (p.isSet(u"so-troca"_s)) {
            MedeTroca(c, out);
            return 0;
        }
        if (p.isSet(u"so-faixa"_s)) {
            MedeFaixa(c, out, FaixaDaSemana(MesMediano(c)), p.isSet(u"paginas"_s));
            return 0;
        }
        // The order list with the default filters.
        const M::FiltroLista f = Padrao();
        int ordens = 0;
        const Tempo lista = Mede(c, [&] { ordens = Linhas(c, M::SqlListaOrdens(c, f)); });
        const Tempo refLista = Mede(c, [&] { Linhas(c, ReferenciaLista(c)); });
        Linha(out, u"Lista de OPs (filtros padrão)"_s, lista, refLista, u"%1 ordens"_s.arg(ordens));

        // "Explode OP": the generated orders of every listed order at once; the reference per order.
        QStringList ops;
        for (auto rs = c.bd().consulta(M::SqlListaOrdens(c, f)); !rs.eof(); rs.proximo())
            ops << rs.texto(u"OP"_s);
        int geradas = 0;
        const Tempo explode = Mede(c, [&] {
            // As the list asks for them: a block of listed orders at a time (at most 8,192).
            for (qsizetype i = 0; i < ops.size(); i += 8192)
                geradas += Linhas(c, M::SqlDerivadas(c, ops.mid(i, 8192)));
        });
        const Tempo refExplode = Mede(c, [&] {
            for (const QString& op : ops)
                Linhas(c, u"SELECT AOPSF_NUM_OP, AOPSF_COD_ITEM, AITCD_DESCRICAO FROM GERAOPMPS, CPRAOPSF, ENGAITCD"
                                         " WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa) + u" AND CODIGOUNIDADE = "_s +
                          SqlTexto(c.gUnidade) + u" AND OPORIGEM = "_s + SqlTexto(op) +
                          u" AND OP <> OPORIGEM AND AOPSF_EMPRESA = CODIGOEMP AND AOPSF_UNIDADE = CODIGOUNIDADE"
                                         " AND AOPSF_NUM_OP = OP AND AOPSF_COD_ITEM = AITCD_COD_ITEM ORDER BY 1"_s);
        });
        Linha(out, u"Lista de OPs, ordens geradas (Explode OP)"_s, explode, refExplode,
              u"%1 ordens geradas"_s.arg(geradas));

        // The release list over every subcentre for the month of the orders' median start.
        const QString mes = MesMediano(c);
        M::FiltroEfetivacao fe;
        fe.inicioIni = mes + u"01"_s;
        fe.inicioFim = mes + u"31"_s;
        fe.subcentroIni = Pad(QString(), M::kLargSubcentro);
        fe.subcentroFim = QString(M::kLargSubcentro, QLatin1Char('Z'));
        int liberar = 0;
        const Tempo efet = Mede(c, [&] { liberar = Linhas(c, M::SqlListaEfetivacao(c, fe)); });
        Linha(out, u"Lista de efetivação (um mês, todos os subcentros)"_s, efet, Tempo{},
              u"%1 ordens, %2"_s.arg(liberar).arg(mes));

        // The allocations and the operation sheet of the order with most allocation lines, each in
        // one statement (best of ten: reads of a few rows); the reference reads the same in three
        // grouped statements (allocations, the items' stock in active locations, in blocked ones)
        // and two (operations, qualifications).
        const QString opAlocada = PrimeiroValor(c, u"SELECT AALOC_NUM_OP FROM ADMAALOC GROUP BY AALOC_NUM_OP"
                                                                  " ORDER BY COUNT(*) DESC, AALOC_NUM_OP"_s);
        int itens = 0;
        const Tempo aloc = MelhorDe(c, 10, [&] { itens = Linhas(c, M::SqlAlocacoesOP(c, opAlocada)); });
        const QString daOrdem = u" FROM ADMAALOC WHERE AALOC_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                                u" AND AALOC_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                                u" AND AALOC_NUM_OP = "_s + SqlTexto(opAlocada);
        const Tempo refAloc = MelhorDe(c, 10, [&] {
            Linhas(c, u"SELECT AALOC_COD_ITEM, SUM(AALOC_QTD_REQ), SUM(AALOC_QTD_ATENDIDA)"_s + daOrdem +
                          u" GROUP BY AALOC_COD_ITEM"_s);
            for (const char* bloqueio : {"", " AND (ALOCA_BLOQUEADO = 'S' OR ALOCA_BLOQUEIO_MRP = 'S')"})
                Linhas(c, u"SELECT AESTQ_COD_ITEM, SUM(AESTQ_QTD_ESTOQUE) FROM ADMAESTQ, GRLALOCA WHERE AESTQ_EMPRESA = "_s +
                              SqlTexto(c.gEmpresa) + u" AND AESTQ_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                              u" AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE"
                                             " AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO AND ALOCA_STATUS = 'A'"_s +
                              QString::fromLatin1(bloqueio) + u" AND AESTQ_COD_ITEM IN (SELECT AALOC_COD_ITEM"_s +
                              daOrdem + u") GROUP BY AESTQ_COD_ITEM"_s);
        });
        Linha(out, u"Alocações da OP com mais linhas"_s, aloc, refAloc,
              u"%1 itens, OP %2"_s.arg(itens).arg(opAlocada.trimmed()));
        int operacoes = 0;
        const Tempo fo = MelhorDe(c, 10, [&] { operacoes = Linhas(c, M::SqlOperacoesOP(c, opAlocada)); });
        const Tempo refFo = MelhorDe(c, 10, [&] {
            Linhas(c, u"SELECT * FROM CPRAOPFO WHERE AOPFO_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                          u" AND AOPFO_UNIDADE = "_s + SqlTexto(c.gUnidade) + u" AND AOPFO_NUM_OP = "_s +
                          SqlTexto(opAlocada) + u" ORDER BY AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_OPERACAO"_s);
            Linhas(c, u"SELECT QUAL, DESCQUAL FROM VIEWQUAL WHERE EMPRESA = "_s + SqlTexto(c.gEmpresa));
        });
        Linha(out, u"Folha de operação da mesma OP"_s, fo, refFo, u"%1 operações"_s.arg(operacoes));

        // The printed list of all open orders: the screen with the default filters queried, then
        // "&Imprimir" into a PDF file; the reference lays the same pages' text, recorded from the
        // screen's report, line by line on the report frame into another file (the drawing alone).
        QTemporaryDir pdfs;
        QString arquivo = u"lista.pdf"_s;
        const auto anteriorImpressao = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
            e.orientacao = plat::Paisagem;
            e.arquivoPdf = QDir(pdfs.path()).filePath(arquivo);
            return true;
        });
        QString impresso;
        const auto anteriorGravador = Relatorio::defineGravador([&](const QString& texto) { impresso = texto; });
        {
            frmMovSFCOPd tela(c);
            tela.show();
            QApplication::processEvents();
            tela.cmdConsultar_Click();
            const int linhasGrade = tela.grdconsulta()->linhas() - 1;
            const Tempo impressao = Mede(c, [&] { tela.cmdImprimir_Click(); });
            arquivo = u"referencia.pdf"_s;
            const QString texto = impresso;
            const Tempo refImpressao = Mede(c, [&] { DesenhaTexto(c, texto); });
            Linha(out, u"Lista de OPs impressa (todas as abertas)"_s, impressao, refImpressao,
                  u"%1 linhas da grade, %2 páginas"_s
                      .arg(linhasGrade)
                      .arg(texto.count(u"=== PÁGINA "_s)));
        }
        Relatorio::defineGravador(anteriorGravador);
        plat::defineRespondedorImpressao(anteriorImpressao);

        MedeFaixa(c, out, FaixaDaSemana(mes), p.isSet(u"paginas"_s));

        MedeTroca(c, out);
        return 0;
    });
}
