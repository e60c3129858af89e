// Benchmark of the demand analysis of the master plan (menu 1.3.6) on a large plant: every sales
// family with a limit date twenty weeks ahead, for each stock option. The reference is the same
// two reads sent as plain SQL and read whole (the grouped demand and the stock of the families'
// items: what any implementation must read). A third line reads the stock item by item with
// CalculaSaldoEstoque, the per-item road the single stock read replaces.
// Then the virtual stock (1.3.4.1) over the largest material family and over all items, limit
// twenty weeks ahead; its critical items (1.3.4.2) negative over the horizon and within the week
// four weeks ahead; the stock coverage (1.3.5) of the current month without and with the forecast
// sales. Their references are the same rows written as plain set-based SQL: the movements
// grouped per item and date with running sums for the balances, one grouped join per value of
// the coverage; these lines take the best of three runs of each (the first finds the pages
// cold). Works on a copy of a
// SQLite database; on PostgreSQL (--postgresql) in the database itself (it only reads).
//   bench_demanda BANCO.db [--empresa 01 --unidade UN01]
//   bench_demanda --postgresql "DRIVER={PostgreSQL Unicode};..." [...]

#include "Medida.h"

#include "common/base/Datas.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/planejamento/VendasAtraso.h"
#include "mps/demanda/AnaliseDemanda.h"
#include "mps/demanda/Cobertura.h"
#include "mps/demanda/EstoqueVirtual.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::demanda;

namespace {

QTextStream out(stdout);

using bench::LeTudo;

// The items of the analyses' ranges with all boxes open but the family (FAMILIA, COD_ITEM), as
// plain SQL: the company's items with stock parameters in a procedence.
QString ItensDasFaixas(Contexto& c, const QString& familiaIni, const QString& familiaFim)
{
    return u"SELECT ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, ENGAITCD.AITCD_COD_ITEM AS COD_ITEM"
                          " FROM ENGAITCD, GRLACOMC, ENGAITDT, ADMAPEST, GRLAPROC"
                          " WHERE ENGAITCD.AITCD_COMMC_CODE >= "_s +
           SqlTexto(familiaIni) + u" AND ENGAITCD.AITCD_COMMC_CODE <= "_s + SqlTexto(familiaFim) +
           u" AND GRLACOMC.ACOMC_COD_COMC = ENGAITCD.AITCD_COMMC_CODE AND ENGAITDT.AITDT_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND ENGAITDT.AITDT_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
                          " AND ADMAPEST.APEST_EMPRESA = ENGAITDT.AITDT_EMPRESA AND ADMAPEST.APEST_UNIDADE = ENGAITDT.AITDT_UNIDADE"
                          " AND ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM"
                          " AND GRLAPROC.APROC_CODIGO = ENGAITDT.AITDT_PROCEDENCIA"_s;
}

// The movements of the virtual stock summed per item and date up to `ate` (all dates when
// empty), with the balance carried in and out as running sums over the item's dates.
QString MovimentosComSaldo(const QString& ate)
{
    return u"SELECT COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS,"
               " SUM(MOV) OVER (PARTITION BY COD_ITEM ORDER BY DATA ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)"
               " AS SALDO_ANTERIOR,"
               " SUM(MOV) OVER (PARTITION BY COD_ITEM ORDER BY DATA ROWS UNBOUNDED PRECEDING) AS SALDO_FINAL"
               " FROM (SELECT COD_ITEM, DATA, SUM(DISPONIVEL) AS DISPONIVEL, SUM(RECEBIMENTO) AS RECEBIMENTO,"
               " SUM(COMPRAS) AS COMPRAS, SUM(PROD_PREV) AS PROD_PREV, SUM(RESERVA_OP) AS RESERVA_OP, SUM(VENDAS) AS VENDAS,"
               " SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS) AS MOV"
               " FROM VIEWMPSESTQVIRT"_s +
           (ate.isEmpty() ? QString() : u" WHERE DATA <= "_s + SqlTexto(ate)) +
           u" GROUP BY COD_ITEM, DATA) G"_s;
}

// 1.3.4.1 as set-based SQL: the dated rows of the items of the families with their balances.
QString ReferenciaEstoqueVirtual(Contexto& c, const QString& familiaIni, const QString& familiaFim, const QString& limite)
{
    return u"SELECT ENGAITCD.AITCD_COMMC_CODE, M.* FROM ("_s + MovimentosComSaldo(limite) +
           u") M INNER JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = M.COD_ITEM WHERE M.COD_ITEM IN (SELECT COD_ITEM FROM ("_s +
           ItensDasFaixas(c, familiaIni, familiaFim) + u") I) ORDER BY 1, 2, 3"_s;
}

// 1.3.4.2 as set-based SQL: each item's movements summed (up to the week's last day) and kept
// as the option says: (0) negative over the whole horizon; (2) a negative sum of the week's
// balances and a sum after the week not below zero.
QString ReferenciaItensCriticos(Contexto& c, const QString& primeiro, const QString& ultimo)
{
    const QString itens = ItensDasFaixas(c, QString(), kFamiliaFinal);
    const QString soma = u"SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS)"_s;
    QString r = u"SELECT I.FAMILIA, V.COD_ITEM, SUM(V.DISPONIVEL), SUM(V.RECEBIMENTO), SUM(V.COMPRAS),"
                               " SUM(V.PROD_PREV), SUM(V.RESERVA_OP), SUM(V.VENDAS), "_s +
                soma + u" FROM VIEWMPSESTQVIRT V INNER JOIN ("_s + itens +
                u") I ON I.COD_ITEM = V.COD_ITEM WHERE V.COD_ITEM IN (SELECT COD_ITEM FROM ("_s + itens +
                u") J)"_s;
    if (ultimo.isEmpty())
        return r + u" GROUP BY I.FAMILIA, V.COD_ITEM HAVING "_s + soma + u" < 0 ORDER BY 1, 2"_s;
    return r + u" AND V.DATA <= "_s + SqlTexto(ultimo) +
           u" AND V.COD_ITEM IN (SELECT COD_ITEM FROM ("_s + MovimentosComSaldo(ultimo) +
           u") S WHERE S.DATA >= "_s + SqlTexto(primeiro) +
           u" GROUP BY COD_ITEM HAVING SUM(COALESCE(SALDO_ANTERIOR, 0) + DISPONIVEL + RECEBIMENTO + COMPRAS"
                          " + PROD_PREV + RESERVA_OP + VENDAS) < 0)"
                          " AND V.COD_ITEM IN (SELECT COD_ITEM FROM VIEWMPSESTQVIRT WHERE DATA > "_s +
           SqlTexto(ultimo) + u" GROUP BY COD_ITEM HAVING "_s + soma +
           u" >= 0) GROUP BY I.FAMILIA, V.COD_ITEM ORDER BY 1, 2"_s;
}

// The ranges of the virtual stock with every box open but the families.
FaixasItens TodasAsFaixas(const QString& familiaIni, const QString& familiaFim)
{
    FaixasItens f;
    f.familiaIni = familiaIni;
    f.familiaFim = familiaFim;
    f.itemIni = Pad(QString(), kLargItem);
    f.itemFim = QString(kLargItem, QLatin1Char('Z'));
    f.planejadorIni = Pad(QString(), kLargPlanejador);
    f.planejadorFim = QString(kLargPlanejador, QLatin1Char('Z'));
    f.procedenciaIni = Pad(QString(), kLargProcedencia);
    f.procedenciaFim = QString(kLargProcedencia, QLatin1Char('Z'));
    return f;
}

int Itens(const ResultadoEstoque& r)
{
    int n = 0;
    for (const FamiliaEstoque& f : r.familias)
        n += f.itens.size();
    return n;
}

// 1.3.5 as set-based SQL from the month's rows: the open MSV demand of the month per product
// with its sales family, stock, shipments, (forecast sales,) production days, planned production,
// first start and orders in process, by coverage; then the overdue sales of those products.
QString ReferenciaCobertura(Contexto& c, const FiltrosCobertura& f)
{
    // The company, unit and month's first and last day stand as EMP, UNI, INI and FIM.
    QString sql = u"SELECT D.PRODUTO, VNDADFIT.ADFIT_FAM_VENDA, ENGAITCD.AITCD_DESCRICAO, D.QTD, COALESCE(X.Q, 0), K.DIAS,"
        " COALESCE(E.Q, 0), COALESCE(OP.Q, 0), I1.INICIO, I2.N,"
        " CASE WHEN K.DIAS > 0 AND DEMANDA > 0 AND E.Q > 0 THEN E.Q * 1.0 * K.DIAS / DEMANDA ELSE 0 END AS COB"
        " FROM (SELECT COD_ITEM AS PRODUTO, SUM(QTD) AS QTD FROM VIEWMPSMOVPMV"
        " WHERE EMPRESA = EMP AND UNIDADE = UNI AND DATA >= INI AND DATA <= FIM GROUP BY COD_ITEM) D"
        " INNER JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = D.PRODUTO"
        " INNER JOIN VNDADFIT ON VNDADFIT.ADFIT_COD_ITEM = D.PRODUTO"
        " CROSS JOIN (SELECT COUNT(*) AS DIAS FROM CPRACALE"
        " WHERE ACALE_DATA >= INI AND ACALE_DATA <= FIM AND ACALE_SEQ_PROD <> '000') K"
        " LEFT JOIN (SELECT AESTQ_COD_ITEM AS ITEM, SUM(AESTQ_QTD_ESTOQUE) AS Q FROM ADMAESTQ, GRLALOCA"
        " WHERE AESTQ_EMPRESA = EMP AND AESTQ_UNIDADE = UNI AND ALOCA_EMPRESA = AESTQ_EMPRESA"
        " AND ALOCA_UNIDADE = AESTQ_UNIDADE AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO AND ALOCA_STATUS = 'A'"
        " AND ALOCA_BLOQUEADO = 'N' GROUP BY AESTQ_COD_ITEM) E ON E.ITEM = D.PRODUTO"
        " LEFT JOIN (SELECT ANFLN_PRODUTO AS ITEM, SUM(ANFLN_QTD_ENTR) AS Q FROM VNDANFLN, VNDANFCD"
        " WHERE ANFLN_EMPRESA = EMP AND ANFLN_UNIDADE = UNI AND ANFLN_TIPO_NOTA = 'S' AND ANFLN_TIPO_LINHA = 'P'"
        " AND ANFCD_EMPRESA = ANFLN_EMPRESA AND ANFCD_UNIDADE = ANFLN_UNIDADE AND ANFCD_TIPO_NOTA = ANFLN_TIPO_NOTA"
        " AND ANFCD_NUM_NOTA = ANFLN_NUM_NOTA AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I')"
        " AND ANFCD_DATA_EMISSAO >= INI AND ANFCD_DATA_EMISSAO <= FIM GROUP BY ANFLN_PRODUTO) X ON X.ITEM = D.PRODUTO"
        " LEFT JOIN (SELECT COD_ITEM AS ITEM, SUM(QTD) AS Q FROM VIEWMPSMOVOP"
        " WHERE EMPRESA = EMP AND UNIDADE = UNI AND DATA >= INI AND DATA <= FIM GROUP BY COD_ITEM) OP ON OP.ITEM = D.PRODUTO"
        " LEFT JOIN (SELECT AOPSF_COD_ITEM AS ITEM, MIN(AOPSF_DATA_INI) AS INICIO FROM CPRAOPSF"
        " WHERE AOPSF_EMPRESA = EMP AND AOPSF_UNIDADE = UNI AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
        " AND AOPSF_DATA_INI >= INI AND AOPSF_DATA_INI <= FIM GROUP BY AOPSF_COD_ITEM) I1 ON I1.ITEM = D.PRODUTO"
        " LEFT JOIN (SELECT AOPSF_COD_ITEM AS ITEM, COUNT(*) AS N FROM CPRAOPSF"
        " WHERE AOPSF_EMPRESA = EMP AND AOPSF_UNIDADE = UNI AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
        " AND AOPSF_DATA_EFET <> '00000000' GROUP BY AOPSF_COD_ITEM) I2 ON I2.ITEM = D.PRODUTO"_s;
    if (f.vendasPrevistas)
        sql += u" LEFT JOIN (SELECT COD_ITEM AS ITEM, SUM(VEND_PREV) AS Q FROM VIEWMPSVENDPREV"
                              " WHERE EMPRESA = EMP AND UNIDADE = UNI AND ANOMES = "_s +
               SqlTexto(f.anoMes) + u" GROUP BY COD_ITEM) P ON P.ITEM = D.PRODUTO"_s;
    sql += u" ORDER BY 11, 1"_s;
    return sql.replace(u"DEMANDA"_s, f.vendasPrevistas ? u"(D.QTD + COALESCE(P.Q, 0))"_s : u"D.QTD"_s)
        .replace(u" EMP "_s, QLatin1Char(' ') + SqlTexto(c.gEmpresa) + QLatin1Char(' '))
        .replace(u" UNI "_s, QLatin1Char(' ') + SqlTexto(c.gUnidade) + QLatin1Char(' '))
        .replace(u" INI "_s, QLatin1Char(' ') + SqlTexto(f.anoMes + u"01"_s) + QLatin1Char(' '))
        .replace(u" FIM "_s, QLatin1Char(' ') + SqlTexto(f.anoMes + u"31"_s) + QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    bench::OpcoesPlanta(p, u"Mede a análise de demanda do plano mestre de vendas."_s);
    p.addOption({u"postgresql"_s, u"String de conexão ODBC da planta num banco PostgreSQL."_s,
                 u"string"_s});
    p.process(app);
    QTextStream err(stderr);
    const QString pg = p.value(u"postgresql"_s);
    if (pg.isEmpty() && !bench::TemBanco(p.positionalArguments(), err))
        return 2;
    QTemporaryDir dir;
    try {
        Contexto c;
        if (!pg.isEmpty())
            bench::Abre(c, pg, p.value(u"empresa"_s), p.value(u"unidade"_s), false);
        else if (!bench::AbreCopiaDaPlanta(p, dir.path(), u"demanda.db"_s, c, err))
            return 1;
        else // the copy gets the upgrade steps the plant was made without, as a program would
            esquema::atualizaEsquema(c.bd(), esquema::Motor::SQLite);
        FiltrosDemanda f;
        f.familiaIni = Pad(QString(), kLargFamilia);
        f.familiaFim = kFamiliaFinal;
        f.dataLimite = DataServidor(c).date().addDays(140).toString(u"yyyyMMdd"_s);
        // The first line is the connection's first read: it fills the page cache (64 MB) from the
        // file (on PostgreSQL the session's catalogue and the server's buffers), which its
        // reference, measured after it, would find filled. Both are run once untimed first.
        f.tipoEstoque = u"DC"_s;
        (void)AnalisaDemanda(c, f);
        LeTudo(c, SqlAnaliseDemanda(c, f));
        LeTudo(c, ModEspMPS::SqlSaldosEstoque(c, f.tipoEstoque, SqlItensFamilias(c, f)));
        for (const QString& tipo : {u"DC"_s, u"DM"_s}) {
            f.tipoEstoque = tipo;
            ResultadoDemanda r;
            const bench::Tempo t = bench::Mede(c, [&] { r = AnalisaDemanda(c, f); });
            long long itens = 0;
            const bench::Tempo ref = bench::Mede(c, [&] {
                itens = LeTudo(c, SqlAnaliseDemanda(c, f));
                LeTudo(c, ModEspMPS::SqlSaldosEstoque(c, f.tipoEstoque, SqlItensFamilias(c, f)));
            });
            int mostrados = 0, negativos = 0, zerados = 0;
            for (const FamiliaDemanda& fam : r.familias)
                for (const ItemDemanda& it : fam.itens) {
                    ++mostrados;
                    negativos += it.q.saldo < 0;
                    zerados += it.q.saldo == 0;
                }
            bench::Linha(out, u"Analise de Demanda do PMV, todas as famílias, 20 semanas, estoque "_s + tipo, t,
                         ref,
                         u"%1 famílias, %2 itens (referência %3), %4 negativos, %5 zerados"_s
                             .arg(r.familias.size())
                             .arg(mostrados)
                             .arg(itens)
                             .arg(negativos)
                             .arg(zerados));
        }
        // The per-item stock, for the items of the last result.
        QStringList itens;
        for (auto rs = c.bd().consulta(SqlAnaliseDemanda(c, f)); !rs.eof(); rs.proximo())
            itens << rs.texto(u"COD_ITEM"_s);
        const bench::Tempo um = bench::Mede(c, [&] {
            for (const QString& item : itens)
                ModEspMPS::CalculaSaldoEstoque(c, item, f.tipoEstoque);
        });
        const bench::Tempo todos = bench::Mede(
            c, [&] { LeTudo(c, ModEspMPS::SqlSaldosEstoque(c, f.tipoEstoque, SqlItensFamilias(c, f))); });
        bench::Linha(out, u"Estoque item a item (CalculaSaldoEstoque) contra a leitura única"_s, um, todos,
                     u"%1 itens"_s.arg(itens.size()));
        // 1.3.4.1 over the material family with the most items and over all items, limit twenty
        // weeks ahead, every balance kept.
        const QString familia =
            bench::PrimeiroValor(c, u"SELECT AITCD_COMMC_CODE FROM ENGAITCD GROUP BY AITCD_COMMC_CODE"
                                                   " ORDER BY COUNT(*) DESC, AITCD_COMMC_CODE"_s);
        for (const bool todas : {false, true}) {
            FiltrosEstoqueVirtual v;
            v.faixas = todas ? TodasAsFaixas(Pad(QString(), kLargFamilia), kFamiliaFinal) : TodasAsFaixas(familia, familia);
            v.dataLimite = f.dataLimite;
            ResultadoEstoque r;
            const bench::Tempo t = bench::MelhorDeTres(c, [&] { r = AnalisaEstoqueVirtual(c, v); });
            long long linhas = 0;
            const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
                linhas = LeTudo(c, ReferenciaEstoqueVirtual(c, v.faixas.familiaIni, v.faixas.familiaFim, v.dataLimite));
            });
            long long datas = 0;
            for (const FamiliaEstoque& fam : r.familias)
                for (const ItemEstoque& it : fam.itens)
                    datas += it.datas.size();
            bench::Linha(out,
                         u"Estoque Virtual (1.3.4.1), "_s +
                             (todas ? u"todos os itens"_s : u"família "_s + familia.trimmed()) +
                             u", 20 semanas"_s,
                         t, ref,
                         u"%1 famílias, %2 itens, %3 linhas datadas (referência %4)"_s
                             .arg(r.familias.size())
                             .arg(Itens(r))
                             .arg(datas)
                             .arg(linhas));
        }
        // 1.3.4.2, all items: negative over the horizon (0) and within the week four weeks ahead (2).
        const QString semana = bench::PrimeiroValor(
            c, u"SELECT "_s + FuncaoSubstr(c) + u"(ACALE_PERIODO, 2, 2) "_s + OperadorConcat(c) +
                   u" ACALE_ANO2 FROM CPRACALE WHERE ACALE_DATA = "_s +
                   SqlTexto(DataServidor(c).date().addDays(28).toString(u"yyyyMMdd"_s)));
        const QStringList dias = DiasDaSemana(c, semana);
        for (const SelecaoNegativos opcao : {SelecaoNegativos::Sempre, SelecaoNegativos::NaSemana}) {
            FiltrosItensCriticos k;
            k.faixas = TodasAsFaixas(Pad(QString(), kLargFamilia), kFamiliaFinal);
            k.selecao = opcao;
            const bool naSemana = opcao == SelecaoNegativos::NaSemana;
            if (naSemana) {
                k.primeiroDia = dias.value(0);
                k.ultimoDia = dias.value(dias.size() - 1);
            }
            ResultadoEstoque r;
            const bench::Tempo t = bench::MelhorDeTres(c, [&] { r = AnalisaItensCriticos(c, k); });
            long long linhas = 0;
            const bench::Tempo ref =
                bench::MelhorDeTres(c, [&] { linhas = LeTudo(c, ReferenciaItensCriticos(c, k.primeiroDia, k.ultimoDia)); });
            bench::Linha(out,
                         u"Itens Críticos (1.3.4.2), todos os itens, "_s +
                             (naSemana ? u"negativos na semana "_s + semana : u"negativos"_s),
                         t, ref,
                         u"%1 famílias, %2 itens (referência %3)"_s.arg(r.familias.size()).arg(Itens(r)).arg(linhas));
        }
        // 1.3.5, the current month, with and without the forecast sales.
        for (const bool previstas : {false, true}) {
            FiltrosCobertura k;
            k.anoMes = DataServidor(c).date().toString(u"yyyyMM"_s);
            k.vendasPrevistas = previstas;
            k.hoje = DataServidor(c).date().toString(u"yyyyMMdd"_s);
            ResultadoCobertura r;
            const bench::Tempo t = bench::MelhorDeTres(c, [&] { r = AnalisaCobertura(c, k); });
            long long linhas = 0;
            const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
                linhas = LeTudo(c, ReferenciaCobertura(c, k));
                LeTudo(c, ModEspMPS::SqlVendasAtrasoItens(c, u"S"_s, SqlItensDoMes(c, k.anoMes), k.hoje));
            });
            bench::Linha(out,
                         u"Cobertura de Estoque (1.3.5), mês corrente, "_s +
                             (previstas ? u"com"_s : u"sem"_s) + u" vendas previstas"_s,
                         t, ref, u"%1 itens (referência %2)"_s.arg(r.itens.size()).arg(linhas));
        }
    } catch (const plat::Erro& e) {
        err << "Erro " << e.numero() << ": " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
