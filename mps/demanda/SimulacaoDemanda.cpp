/*
 * Turns the demand of the unit's products into gross requirements per item and month, stores them
 * in DemanMSVSim beside supplies and stock, and reads them back for the list. GeraSimulacao drives
 * the writing: demand read, structures exploded, supplies and balances read, rows built in memory,
 * then the unit's old rows replaced in one transaction. LeituraSimulacao streams the stored rows
 * in parts and ConsultaSimulacao drains it into one list, so both show what the last generation
 * stored. The link between the halves is the table, whose columns are matched by position in
 * several places here.
 */
#include "mps/demanda/SimulacaoDemanda.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/demanda/AnaliseDemanda.h"
#include "mps/producao/LeituraEstrutura.h"
#include "platform/Db.h"
#include "platform/ErroContexto.h"

#include <QSet>

#include <climits>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::demanda {

using GeracaoOP::ChaveItem;
using GeracaoOP::Estruturas;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Rounds to thousandths, halves away from zero (1.2346 gives 1.235), the precision the rows are
// written with.
double Tres(double v) { return std::round(v * 1000.0) / 1000.0; }

// Rows per INSERT of the generation.
constexpr int kLinhasPorComando = 50;

// The order of these columns is the order in which GeraSimulacao binds its values; a column added
// or moved here must change there, in kValores and in GravaPorColunas too.
const QString kInsere = L("INSERT INTO DemanMSVSim (CodigoEmp, CodigoUnidade, Produto, Periodo, QTD_BRUTA, QTD_DISP, "
                          "QTD_ALOCADA, QTD_RCCOMPRAS, QTD_OCCOMPRAS, QTD_RECEBIMENTO, QTD_PRODUCAO) VALUES ");
// One marker per column of kInsere, eleven for each row; a full statement of 50 rows therefore
// carries 550 parameters.
const QString kValores = L("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The rows on PostgreSQL: one array of each column per statement (SqlInsercoesPorColunas); the
// quantities with their three decimals.
void GravaPorColunas(Contexto& c, const QVector<LinhaSimulacao>& linhas, ResultadoSimulacao& r)
{
    // The values that `linha` gives below follow this order one for one.
    static const QList<ColunaInsercao> colunas{
        {L("CodigoEmp"), 2},      {L("CodigoUnidade"), 8},  {L("Produto"), kLargProduto},   {L("Periodo"), 6},
        {L("QTD_BRUTA"), 0},      {L("QTD_DISP"), 0},       {L("QTD_ALOCADA"), 0},         {L("QTD_RCCOMPRAS"), 0},
        {L("QTD_OCCOMPRAS"), 0},  {L("QTD_RECEBIMENTO"), 0}, {L("QTD_PRODUCAO"), 0}};
    const auto linha = [&](qsizetype i) {
        const LinhaSimulacao& l = linhas[i];
        QStringList v{c.gEmpresa, c.gUnidade, l.item, l.periodo};
        // Quantities go as text with a point and three decimals, whatever the locale: 12.5 is sent
        // as "12.500".
        for (double q : {l.bruta, l.disponivel, l.alocada, l.rc, l.oc, l.recebimento, l.producao})
            v << QString::number(q, 'f', 3);
        return v;
    };
    // The rows may take several statements; each adds its affected rows to r.linhas and one to
    // r.comandos.
    for (const ListaDeValores& lista : SqlInsercoesPorColunas(L("DemanMSVSim"), colunas, linhas.size(), linha)) {
        r.linhas += c.bd().comando(lista.sql).executa(QVector<QVariant>(lista.valores.cbegin(), lista.valores.cend()));
        ++r.comandos;
    }
}

} // namespace

// Each month's demand is exploded apart, so that an item's requirements stay in the month of the
// products that ask for them, and the results are summed per item and month. The map's order, item
// and then month, is what MontaSimulacao relies on to carry a balance forward.
QMap<ItemMes, double> BrutasPorMes(const QVector<DemandaDoMes>& msv, const LeituraEstruturas& le, int* leituras)
{
    QMap<QString, QVector<ProdutoInicial>> porMes;
    for (const DemandaDoMes& d : msv)
        porMes[d.periodo].append({d.produto, d.revisao, d.procedencia, d.demanda});
    // Every revision's structure read once for all the months.
    Estruturas lidas;
    // Counts the calls that really read, not the requests: the caller adds it to its number of
    // commands.
    int n = 0;
    // Stands between the explosion and `le`, and asks `le` only for the keys not yet held. If the
    // first month needs A and B and the second B and C, the second reads C alone.
    const LeituraEstruturas guardada = [&](const QVector<ChaveItem>& pedidas) {
        QVector<ChaveItem> novas;
        for (const ChaveItem& k : pedidas)
            if (!lidas.contains(k))
                novas.append(k);
        if (!novas.isEmpty()) {
            // A key for which nothing came back is stored too, with an empty structure, so that
            // later months don't ask for it again.
            const Estruturas e = le(novas);
            for (const ChaveItem& k : novas)
                lidas.insert(k, e.value(k));
            ++n;
        }
        // The answer holds just the keys asked for, not everything gathered so far.
        Estruturas r;
        for (const ChaveItem& k : pedidas)
            r.insert(k, lidas.value(k));
        return r;
    };
    QMap<ItemMes, double> r;
    // Trailing blanks are cut from the code so that an item reached through several products falls
    // under one key, the same form the supplies and stock are looked up by.
    for (auto m = porMes.cbegin(); m != porMes.cend(); ++m)
        for (const ItemExplodido& i : ExplodeDemanda(m.value(), guardada))
            r[{SemBrancosFim(i.item), m.key()}] += i.demanda;
    // Rounded only after the sum: two requirements of 0.0004 make 0.0008 and so 0.001, where
    // rounding each first would give 0. A negative total becomes 0.
    for (double& q : r)
        q = std::max(0.0, Tres(q));
    if (leituras)
        *leituras = n;
    return r;
}

// Gives one row per gross requirement and no others: supplies of an item or month without one are
// left out, and a missing supply, receipt or stock counts as 0. The receipt is the item's whole
// amount, repeated in each of its months.
QVector<LinhaSimulacao> MontaSimulacao(const QMap<ItemMes, double>& brutas, const QHash<ItemMes, SuprimentoMes>& suprimentos,
                                       const QHash<QString, double>& recebimento, const QHash<QString, double>& estoque)
{
    QVector<LinhaSimulacao> r;
    QString item;
    double anteriores = 0; // the requirements of the item's earlier months
    for (auto b = brutas.cbegin(); b != brutas.cend(); ++b) {
        // A change of code starts a new item, which works only because the map keeps an item's
        // months together and ascending.
        if (b.key().first != item) {
            item = b.key().first;
            anteriores = 0;
        }
        const SuprimentoMes s = suprimentos.value(b.key());
        LinhaSimulacao l;
        l.item = item;
        l.periodo = b.key().second;
        l.bruta = b.value();
        // Stock less the gross requirements of the item's earlier months; supplies don't enter.
        // With a stock of 100 and requirements of 30, 50 and 40, the three months show 100, 70 and
        // 20, and a fourth would show -20: it isn't held at zero.
        l.disponivel = Tres(estoque.value(item) - anteriores);
        l.alocada = Tres(s.reserva);
        l.rc = Tres(s.rc);
        l.oc = Tres(s.oc);
        l.recebimento = Tres(recebimento.value(item));
        l.producao = Tres(s.producao);
        // Added after the row's own figure is set, so that a month's requirement lowers only the
        // months after it.
        anteriores += l.bruta;
        r.append(l);
    }
    return r;
}

// Demand per product, revision and month for the current company and unit. The join to ENGAITDT
// supplies the procedence, and leaves out a product with no row there for this unit.
QVector<DemandaDoMes> LeDemandaMSV(Contexto& c)
{
    // The month is the first six characters of the delivery date. The same expression must stand
    // in the SELECT and in the GROUP BY.
    const QString mes = FuncaoSubstr(c) + L("(VIEWMPSMSVREV.ENTREGA, 1, 6)");
    const QString sql = L("SELECT VIEWMPSMSVREV.PRODUTO AS COD_ITEM, VIEWMPSMSVREV.REVISAO AS REVISAO,"
                          " ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, ") +
                        mes + L(" AS PERIODO, SUM(VIEWMPSMSVREV.QTD_ENCOMENDADA) AS DEMANDAREV FROM VIEWMPSMSVREV, ENGAITDT"
                                " WHERE ENGAITDT.AITDT_EMPRESA = VIEWMPSMSVREV.EMPRESA AND ENGAITDT.AITDT_UNIDADE ="
                                " VIEWMPSMSVREV.UNIDADE AND ENGAITDT.AITDT_COD_ITEM = VIEWMPSMSVREV.PRODUTO"
                                " AND VIEWMPSMSVREV.EMPRESA = ") +
                        SqlTexto(c.gEmpresa) + L(" AND VIEWMPSMSVREV.UNIDADE = ") + SqlTexto(c.gUnidade) +
                        L(" GROUP BY VIEWMPSMSVREV.PRODUTO, VIEWMPSMSVREV.REVISAO, ENGAITDT.AITDT_PROCEDENCIA, ") + mes +
                        L(" ORDER BY 1, 2, 4");
    QVector<DemandaDoMes> r;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        r.append({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), ConverteNumero(c, rs.campo(4))});
    return r;
}

// All reads and calculations come before the transaction, so a read that throws leaves the stored
// simulation as it was, and the table is locked only while rows are replaced. Without any demand
// the old rows are still deleted and the unit is left with none.
ResultadoSimulacao GeraSimulacao(Contexto& c)
{
    ResultadoSimulacao r;
    int leituras = 0;
    const QMap<ItemMes, double> brutas =
        BrutasPorMes(LeDemandaMSV(c), LeQuantidades(c), &leituras);
    // The one is the demand read; the rest are the structure reads.
    r.comandos = 1 + leituras;
    // Comparing with the last code is enough to list each item once, as the map is ordered by
    // item.
    QStringList itens;
    for (auto b = brutas.cbegin(); b != brutas.cend(); ++b)
        if (itens.isEmpty() || itens.last() != b.key().first)
            itens << b.key().first;
    QHash<ItemMes, SuprimentoMes> suprimentos;
    QHash<QString, double> recebimento, estoque;
    // The supplies and balances of every item in two reads; one that fails names the first item.
    const auto leSuprimentos = [&] {
        CondicoesSql w;
        w.compara(L("EMPRESA"), L("="), c.gEmpresa).compara(L("UNIDADE"), L("="), c.gUnidade);
        // Thousands of items: on PostgreSQL one array (planning a list of literals that long
        // costs a third of a second), on SQLite the list of literals.
        QVector<QVariant> valores;
        // `valores` stays empty on SQLite, and that is what chooses below between the query with
        // parameters and the plain one.
        if (Tipo(c) == TipoBanco::Postgresql) {
            const ListaDeValores l = SqlListaDeColunas(c, {itens}, {kLargProduto});
            w.e(L("COD_ITEM IN (SELECT column1 FROM (") + l.sql + L(") AS I)"));
            valores = QVector<QVariant>(l.valores.cbegin(), l.valores.cend());
        } else {
            w.em(L("COD_ITEM"), itens);
        }
        const QString sql = L("SELECT COD_ITEM, PERIODO, SUM(RC), SUM(OC), SUM(PROD_PREV), SUM(RESERVA_OP), SUM(NRM)"
                              " FROM VIEWMPSDEMDSIM") +
                            w.where() + L(" GROUP BY COD_ITEM, PERIODO");
        for (auto rs = valores.isEmpty() ? c.bd().consulta(sql) : c.bd().consulta(sql, valores); !rs.eof(); rs.proximo()) {
            // Cut like the codes in BrutasPorMes; with its padding the key would not be found by
            // MontaSimulacao.
            const QString item = SemBrancosFim(rs.texto(0));
            suprimentos.insert({item, rs.texto(1)}, {ConverteNumero(c, rs.campo(2)), ConverteNumero(c, rs.campo(3)),
                                                     ConverteNumero(c, rs.campo(4)), ConverteNumero(c, rs.campo(5))});
            // Summed over the item's periods, as the receipt is kept per item and not per month.
            recebimento[item] += ConverteNumero(c, rs.campo(6));
        }
        CondicoesSql wi;
        wi.em(L("AITCD_COD_ITEM"), itens);
        for (auto rs = c.bd().consulta(ModEspMPS::SqlSaldosEstoque(c, L("DM"), L("SELECT AITCD_COD_ITEM FROM ENGAITCD") + wi.where()));
             !rs.eof(); rs.proximo())
            estoque.insert(SemBrancosFim(rs.texto(u"ITEM"_s)), ConverteNumero(c, rs.campo(u"SALDO"_s)));
        r.comandos += 2;
    };
    // Skipped without items: there would be no first code to name and no list to compare with.
    if (!itens.isEmpty())
        plat::ComContexto(u"Erro obtendo informações do código de item: "_s + itens.first(), leSuprimentos);
    const QVector<LinhaSimulacao> linhas = MontaSimulacao(brutas, suprimentos, recebimento, estoque);

    plat::Transacao t(c.bd());
    // A second generation waits here until this one ends (on SQLite the first write does it).
    if (Tipo(c) == TipoBanco::Postgresql) {
        // Taken before the delete, so that two generations can't both delete and then both insert.
        // This mode still lets plain reads of the table through.
        c.bd().executa(L("LOCK TABLE DemanMSVSim IN EXCLUSIVE MODE"));
        ++r.comandos;
    }
    // Only the rows of this company and unit go; other units keep their simulations.
    c.bd().executa(SqlDelete(c, L("DemanMSVSim")) + L(" WHERE CodigoEmp = ") + SqlTexto(c.gEmpresa, 2) +
                   L(" AND CodigoUnidade = ") + SqlTexto(c.gUnidade, 8));
    ++r.comandos;
    // The rows written together carry the first item they write, for the error box.
    const auto gravando = [](const LinhaSimulacao& l) -> QString {
        return u"Erro atualizando simulação do código de item: "_s + l.item;
    };
    // PostgreSQL writes by columns and ends here; the blocks of rows below are for SQLite.
    if (Tipo(c) == TipoBanco::Postgresql) {
        if (!linhas.isEmpty())
            plat::ComContexto(gravando(linhas.first()), [&] { GravaPorColunas(c, linhas, r); });
        t.confirma();
        return r;
    }
    // Blocks of up to 50 rows: 120 rows go as 50, 50 and 20, so only the last block may need a
    // different statement text.
    for (qsizetype inicio = 0; inicio < linhas.size(); inicio += kLinhasPorComando) {
        const qsizetype n = std::min<qsizetype>(kLinhasPorComando, linhas.size() - inicio);
        QString sql = kInsere + kValores;
        for (qsizetype i = 1; i < n; ++i)
            sql += L(", ") + kValores;
        plat::Comando& ins = c.bd().comando(sql);
        // Runs on across the rows of the block: the second row's values start at marker 11.
        int p = 0;
        for (qsizetype i = inicio; i < inicio + n; ++i) {
            const LinhaSimulacao& l = linhas[i];
            ins.liga(p++, ValorTexto(c.gEmpresa, 2));
            ins.liga(p++, ValorTexto(c.gUnidade, 8));
            ins.liga(p++, ValorTexto(l.item, kLargProduto));
            ins.liga(p++, ValorTexto(l.periodo, 6));
            // The order of kInsere, with the allocated quantity before the purchases; the list's
            // SELECT has it after the receipt.
            for (double v : {l.bruta, l.disponivel, l.alocada, l.rc, l.oc, l.recebimento, l.producao})
                ins.liga(p++, v);
        }
        r.linhas += plat::ComContexto(gravando(linhas[inicio]), [&] { return ins.executa(); });
        ++r.comandos;
    }
    t.confirma();
    return r;
}

LeituraSimulacao::LeituraSimulacao(Contexto& c, const FiltrosSimulacao& f) : c_(c)
{
    CondicoesSql w;
    // The ranges are inclusive and compared as text, so the filters must come in the form the
    // columns are stored in.
    w.compara(L("DemanMSVSim.CodigoEmp"), L("="), c.gEmpresa)
        .compara(L("DemanMSVSim.CodigoUnidade"), L("="), c.gUnidade)
        .compara(L("DemanMSVSim.Produto"), L(">="), f.produtoIni)
        .compara(L("DemanMSVSim.Produto"), L("<="), f.produtoFim)
        .compara(L("DemanMSVSim.Periodo"), L(">="), f.mesIni)
        .compara(L("DemanMSVSim.Periodo"), L("<="), f.mesFim)
        .e(L("ENGAITDT.AITDT_EMPRESA = DemanMSVSim.CodigoEmp AND ENGAITDT.AITDT_UNIDADE = DemanMSVSim.CodigoUnidade"
             " AND ENGAITDT.AITDT_COD_ITEM = DemanMSVSim.Produto AND ENGAITCD.AITCD_COD_ITEM = DemanMSVSim.Produto"))
        .compara(L("ENGAITCD.AITCD_COMMC_CODE"), L(">="), f.familiaIni)
        .compara(L("ENGAITCD.AITCD_COMMC_CODE"), L("<="), f.familiaFim);
    // ORDER BY 6, 1, 2 is family, item and month, and `proximas` reads the fields by place: a
    // column put in the middle shifts both.
    const QString sql = L("SELECT DemanMSVSim.Produto AS COD_ITEM, DemanMSVSim.Periodo AS PERIODO, ENGAITDT.AITDT_PROCEDENCIA AS"
                          " PROCEDENCIA, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDMEDIDA, ENGAITCD.AITCD_DESCRICAO AS ITEMDESC,"
                          " ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, QTD_BRUTA, QTD_DISP, QTD_RCCOMPRAS, QTD_OCCOMPRAS,"
                          " QTD_RECEBIMENTO, QTD_ALOCADA, QTD_PRODUCAO FROM DemanMSVSim, ENGAITDT, ENGAITCD") +
                        w.where() + L(" ORDER BY 6, 1, 2");
    // The sign boxes can't go into the statement's conditions as they stand, since the final
    // balance is worked out from each row read; they are kept for `proximas`.
    sinal_.negativo = f.negativo;
    sinal_.positivo = f.positivo;
    // Read as the rows come, outside a transaction on the reading connection: the rows are walked
    // in family order (on PostgreSQL by family and item, through ENGAITCD_COMMC) and only each
    // family's rows (PostgreSQL: each item's months) are sorted, so the first part does not wait
    // for the last row. That walk looks up every item of the families by key, whatever the
    // months: on PostgreSQL the cursor is planned for three tenths of its rows (not the server's
    // tenth), so that a single month, whose rows are fewer than the items, is joined by hashes
    // and sorted as the whole read does it (walked, the scale-100 plant's month took twice as
    // long), and a longer period is walked (its first rows at once, the whole list about the
    // whole read's time).
    rs_ = std::make_unique<plat::Registros>(c.bd().consultaEmFluxo(sql, {{L("cursor_tuple_fraction"), L("0.3")}}));
}

LeituraSimulacao::~LeituraSimulacao() = default;

// Reads up to `maximo` rows and appends those that pass the sign boxes, without clearing `linhas`.
// The limit counts rows read, not rows added, so a call may add nothing and still return true;
// only false means the end.
bool LeituraSimulacao::proximas(int maximo, QVector<LinhaListaSimulacao>& linhas)
{
    plat::Registros& rs = *rs_;
    for (int n = 0; n < maximo && !rs.eof(); ++n, rs.proximo()) {
        ++lidas_;
        LinhaListaSimulacao x;
        x.l.item = SemBrancosFim(rs.texto(0));
        x.l.periodo = rs.texto(1).trimmed();
        x.procedencia = rs.texto(2).trimmed();
        x.unidade = rs.texto(3).trimmed();
        x.descricao = rs.texto(4).trimmed();
        x.familia = rs.texto(5).trimmed();
        // In the order of the SELECT from its seventh column on, which differs from the order of
        // the insert.
        double* const v[] = {&x.l.bruta, &x.l.disponivel, &x.l.rc, &x.l.oc, &x.l.recebimento, &x.l.alocada, &x.l.producao};
        for (int i = 0; i < 7; ++i)
            *v[i] = ConverteNumero(c_, rs.campo(6 + i));
        // Rounded before its sign is tested, so a remainder such as 0.0004 counts as zero.
        if (Mostra(sinal_, Tres(x.l.saldoFinal())))
            linhas.append(x);
    }
    return !rs.eof();
}

// The whole list at once, for callers that don't show it in parts. `lidas`, when given, receives
// the rows read, including those the sign boxes left out.
QVector<LinhaListaSimulacao> ConsultaSimulacao(Contexto& c, const FiltrosSimulacao& f, int* lidas)
{
    LeituraSimulacao l(c, f);
    QVector<LinhaListaSimulacao> r;
    while (l.proximas(INT_MAX, r)) {
    }
    if (lidas)
        *lidas = l.lidas();
    return r;
}

// Only families with an item in the unit's stored simulation, so the list is empty until one has
// been generated.
QString SqlFamiliasSimulacao(Contexto& c)
{
    return L("SELECT DISTINCT ACOMC_COD_COMC AS CODIGO, ACOMC_DESCR_COMC AS NOME FROM DemanMSVSim, ENGAITCD, GRLACOMC"
             " WHERE CodigoEmp = ") +
           SqlTexto(c.gEmpresa) + L(" AND CodigoUnidade = ") + SqlTexto(c.gUnidade) +
           L(" AND DemanMSVSim.Produto = AITCD_COD_ITEM AND AITCD_COMMC_CODE = ACOMC_COD_COMC ORDER BY 1");
}

// Months as "YYYY/MM", "202403" becoming "2024/03". The fixed width lets the descending text order
// put the latest first. NOME is a blank, as a month has no name to show.
QString SqlMesesSimulacao(Contexto& c)
{
    const QString sub = FuncaoSubstr(c), mais = OperadorConcat(c);
    return L("SELECT DISTINCT ") + sub + L("(Periodo, 1, 4)") + mais + L("'/'") + mais + sub +
           L("(Periodo, 5, 2) AS CODIGO, ' ' AS NOME FROM DemanMSVSim WHERE CodigoEmp = ") + SqlTexto(c.gEmpresa) +
           L(" AND CodigoUnidade = ") + SqlTexto(c.gUnidade) + L(" ORDER BY 1 DESC");
}

} // namespace qor::demanda
