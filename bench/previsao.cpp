// Benchmark of the sales forecast on a large plant. The production situation of every forecast
// product over one and six months and a month of sales quotas listed and imported; the import
// of a 20,000-line file (the plant's item codes in order, with an unknown code, an empty line
// and a line without the delimiter every 2,000 lines), then the plant's products (codes "PA-")
// firmed into MSV deliveries, one month with the one-delivery form and the next with the
// monthly distribution over three days; last, a month's quantity adjustment and its copy onto
// one day. Each against the same work as set-based SQL on a second copy of the plant: the
// balances' grouped statements read as they are; the file's lines loaded into a work table and
// inserted by one statement per month; the selection kept in a work table, the headers, the
// deliveries and the mark written by one statement each and the routing demand by the batch
// writer; the quotas, the adjustment and the copy by one statement each. The forecast still to
// be firmed is deleted first on both copies (the plant's own forecast covers the same months).
// On PostgreSQL (--postgresql) both work in the database itself: each write of the reference
// runs first and is rolled back (its commit is not timed), so the project starts from the same
// rows; the company's rows of the tables the project writes are copied aside first and those
// that differ put back at the end.
// Each line but the firming runs its reference and its project once untimed (cold pages, first
// plans), then --vezes rounds of both, each round from the same rows (a write's rows removed
// again before it): the best run of each is the figure, the range of the runs is printed beside.
//   bench_previsao BANCO.db [--linhas 20000] [--vezes 3]
//   bench_previsao --postgresql "DRIVER={PostgreSQL Unicode};..." [--linhas 20000] [--sem-firmar]
//   bench_previsao ... --so-situacao    (only the production situation, which writes nothing)
#include "Medida.h"

#include "common/base/Datas.h"
#include "common/base/Numeros.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;
using namespace qor::previsao;

namespace {

QTextStream out(stdout);

QString L(const char* s) { return QString::fromLatin1(s); }
QString Hoje(const Contexto& c) { return DataServidor(c).toString(u"yyyyMMdd"_s); }

// Whether the reference works in the project's own database (PostgreSQL): its writes are then
// rolled back, so that the project, run after it, starts from the same rows.
bool referenciaDesfeita = false;

// The timed rounds of each line after its untimed one.
int vezes = 3;

// The runs of one side of a line: the best (the figure) and the slowest.
struct Serie {
    Tempo melhor;
    double pior = 0;
    void soma(const Tempo& t)
    {
        if (pior == 0 || t.s < melhor.s)
            melhor = t;
        pior = std::max(pior, t.s);
    }
};

// A line's project and reference measured alike: a round is prepara() (the rows put back as they
// were before the line), the reference, then the project; the first round is not timed, then
// vezes rounds each keep their best run.
template <typename P, typename R, typename Prep>
std::pair<Serie, Serie> Compara(Contexto& c, Contexto& r, P&& projeto, R&& referencia, Prep&& prepara)
{
    Serie sp, sr;
    for (int k = 0; k <= vezes; ++k) {
        prepara();
        const Tempo tr = Mede(r, referencia);
        const Tempo tp = Mede(c, projeto);
        if (k > 0) {
            sr.soma(tr);
            sp.soma(tp);
        }
    }
    return {sp, sr};
}
template <typename P, typename R>
std::pair<Serie, Serie> Compara(Contexto& c, Contexto& r, P&& projeto, R&& referencia)
{
    return Compara(c, r, std::forward<P>(projeto), std::forward<R>(referencia), [] {});
}

// The range of a line's runs, for the printed detail.
QString Faixa(const Serie& projeto, const Serie& referencia)
{
    return u"melhor de %1; projeto %2–%3 s, referência %4–%5 s"_s
        .arg(vezes)
        .arg(projeto.melhor.s, 0, 'f', 3)
        .arg(projeto.pior, 0, 'f', 3)
        .arg(referencia.melhor.s, 0, 'f', 3)
        .arg(referencia.pior, 0, 'f', 3);
}

// The forecast still to be firmed deleted from both plants (on PostgreSQL they are one).
void ExcluiAFirmar(Contexto& c, Contexto& r)
{
    ExcluiPrevisaoAFirmar(c);
    if (!referenciaDesfeita)
        ExcluiPrevisaoAFirmar(r);
}

// A statement run on both plants (on PostgreSQL, once).
void NasDuas(Contexto& c, Contexto& r, const QString& sql)
{
    c.bd().executa(sql);
    if (!referenciaDesfeita)
        r.bd().executa(sql);
}

// The end of a reference's transaction: committed on its own copy, rolled back in the project's
// database (the destructor of t).
void Fecha(plat::Transacao& t)
{
    if (!referenciaDesfeita)
        t.confirma();
}

// The file's lines: item codes with six quantities; every 2,000th line one of the refused kinds.
QStringList LinhasDoTeste(Contexto& c, int quantas)
{
    QStringList itens;
    for (auto rs = c.bd().consulta(L("SELECT AITCD_COD_ITEM FROM ENGAITCD ORDER BY 1")); !rs.eof(); rs.proximo())
        itens << rs.texto(0).trimmed();
    QStringList r;
    for (int n = 0; n < quantas && !itens.isEmpty(); ++n) {
        switch (n % 2000) {
        case 500: r << L("NAO-EXISTE;10;10;10;10;10;10"); break;
        case 1000: r << QString(); break;
        case 1500: r << itens.at(n % itens.size()) + L(" 10 10 10 10 10 10"); break;
        default: {
            QStringList campos{itens.at(n % itens.size())};
            for (int mes = 0; mes < kMeses; ++mes)
                campos << QString::number(10 * (1 + (n + mes) % 9));
            r << campos.join(QLatin1Char(';'));
        }
        }
    }
    return r;
}

// The reference import: the lines into a work table (as many rows a statement as a list of bound
// values holds: on PostgreSQL all of them, as arrays), then one insert per month of the lines
// whose item exists and whose month is not there yet.
int ImportaReferencia(Contexto& r, const QStringList& linhas, const QStringList& periodos)
{
    plat::Transacao t(r.bd());
    // N: the line's place in the file. A code on several lines (the file repeats the plant's codes
    // when it has more lines than the plant has items) writes a month from its first line with a
    // quantity there, as the import does: a later line finds the month already imported.
    r.bd().executa(L("CREATE TEMP TABLE ARQ (N INTEGER, PRODUTO CHAR(16), Q1 NUMERIC, Q2 NUMERIC, Q3 NUMERIC, "
                     "Q4 NUMERIC, Q5 NUMERIC, Q6 NUMERIC)"));
    QList<QStringList> valores;
    int n = 0;
    const auto envia = [&] {
        if (valores.isEmpty())
            return;
        const ListaDeValores lista = SqlListaDeValores(r, valores, {10, 16, 16, 16, 16, 16, 16, 16});
        QString colunas = L("CAST(column1 AS INTEGER), column2");
        for (int k = 3; k <= 8; ++k)
            colunas += u", CAST(column%1 AS NUMERIC)"_s.arg(k);
        plat::Comando& cmd = r.bd().comando(L("INSERT INTO ARQ SELECT ") + colunas + L(" FROM (") + lista.sql + L(") L"));
        int p = 0;
        for (const QVariant& v : lista.valores)
            cmd.liga(p++, v);
        cmd.executa();
        valores.clear();
    };
    for (const QString& texto : linhas) {
        const LinhaArquivo l = LeLinhaArquivo(r, texto, L(";"));
        if (l.tipo != LinhaArquivo::Tipo::Produto)
            continue;
        QStringList v{QString::number(++n), l.produto};
        for (double q : l.quantidades)
            v << QString::number(q, 'f', 2);
        valores << v;
        if (valores.size() == LinhasPorLista(r))
            envia();
    }
    envia();
    r.bd().executa(L("CREATE INDEX ARQ_PRODUTO ON ARQ (PRODUTO, N)"));
    int inseridas = 0;
    for (int k = 0; k < kMeses; ++k) {
        const QString q = L("ARQ.Q") + QString::number(k + 1);
        inseridas += r.bd().executa(
            L("INSERT INTO DEMANDAMPS (CODIGOEMP, PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, SALDOESTOQUE, SALDOCOMPRAS, "
              "SALDOPRODUCAO, SALDOVENDAS, DATAATUAL, CODIGOMATRICULA, FIRME) SELECT ") +
            SqlTexto(r.gEmpresa) + L(", ARQ.PRODUTO, ") + SqlTexto(periodos.at(k)) + L(", ") + q + L(", ") + q +
            L(", 0, 0, 0, 0, ") + SqlTexto(Hoje(r)) + L(", ") + SqlTexto(r.gMatricula, 15) +
            L(", 'N' FROM ARQ WHERE ") + q + L(" > 0 AND ARQ.N = (SELECT MIN(A.N) FROM ARQ A WHERE A.PRODUTO = ARQ.PRODUTO AND A.") +
            q.mid(4) + L(" > 0) AND EXISTS (SELECT 1 FROM ENGAITCD WHERE AITCD_COD_ITEM = ARQ.PRODUTO) "
            "AND NOT EXISTS (SELECT 1 FROM DEMANDAMPS D WHERE D.CODIGOEMP = ") + SqlTexto(r.gEmpresa) +
            L(" AND D.PRODUTO = ARQ.PRODUTO AND D.PERIODO = ") + SqlTexto(periodos.at(k)) + L(")"));
    }
    r.bd().executa(L("DROP TABLE ARQ"));
    Fecha(t);
    return inseridas;
}

// The reference firming: the selection (one delivery per row, or the share on each day) in a
// work table, then the missing headers, the missing deliveries, their routing demand and the mark.
int FirmaReferencia(Contexto& r, const ParametrosFirme& p)
{
    const ModMSV::Cabecalho cab = ModMSV::CabecalhoProprio(r);
    const ModMSV::PadroesEntrega pad = ModMSV::PadroesProprios(r);
    const QString aplicacao = SqlTexto(Pad(p.aplicacao, ModMSV::kLargAplicacao));
    plat::Transacao t(r.bd());
    QString selecao = SqlSelecaoFirme(r, p);
    selecao = selecao.left(selecao.lastIndexOf(L(" ORDER BY")));
    if (p.dias.isEmpty()) {
        r.bd().executa(L("CREATE TEMP TABLE SEL AS SELECT S.PRODUTO, S.REVISAO, S.PERIODO, S.PERIODO AS DATA, "
                         "S.QTDAJUSTADA AS QTD FROM (") + selecao + L(") S"));
    } else {
        QStringList dias;
        for (int d : p.dias)
            dias << L("SELECT ") + SqlTexto(QString::number(d).rightJustified(2, QLatin1Char('0'))) + L(" AS DIA");
        r.bd().executa(L("CREATE TEMP TABLE SEL AS SELECT S.PRODUTO, S.REVISAO, S.PERIODO, SUBSTR(S.PERIODO, 1, 6) || "
                         "D.DIA AS DATA, CAST(S.QTDAJUSTADA * 100 / ") + QString::number(p.dias.size()) +
                       L(" AS INTEGER) / 100.0 AS QTD FROM (") + selecao + L(") S, (") + dias.join(L(" UNION ALL ")) +
                       L(") D"));
    }
    r.bd().executa(L("CREATE INDEX SEL_CHAVE ON SEL (PRODUTO, PERIODO)"));
    r.bd().executa(L("INSERT INTO VNDAMSVN (AMSVN_EMPRESA, AMSVN_UNIDADE, AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV, "
                     "AMSVN_TIPO_EMP, AMSVN_CLIENTE, AMSVN_RESPONSAVEL, AMSVN_AFM, AMSVN_DATA_CAD, AMSVN_COD_PROJETO, "
                     "AMSVN_FLAGS) SELECT DISTINCT ") +
                   SqlTexto(r.gEmpresa) + L(", ") + SqlTexto(r.gUnidade) + L(", ") + aplicacao +
                   L(", SEL.PRODUTO, SEL.REVISAO, ") + SqlTexto(cab.tipoEmpresa) + L(", ") + SqlTexto(cab.cliente) +
                   L(", ' ', ' ', ") + SqlTexto(Hoje(r)) + L(", ' ', ' ' FROM SEL WHERE NOT EXISTS (SELECT 1 FROM VNDAMSVN "
                   "H WHERE H.AMSVN_EMPRESA = ") + SqlTexto(r.gEmpresa) + L(" AND H.AMSVN_UNIDADE = ") +
                   SqlTexto(r.gUnidade) + L(" AND H.AMSVN_APLICACAO = ") + aplicacao +
                   L(" AND H.AMSVN_PRODUTO = SEL.PRODUTO AND H.AMSVN_REV = SEL.REVISAO)"));
    const int entregas = r.bd().executa(
        L("INSERT INTO VNDAMSET (AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, "
          "AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_QTD_ORIGINAL, AMSET_QTD_ENC, AMSET_QTD_ENTREGUE, AMSET_ENTREG_PREV, "
          "AMSET_INICIO_PROJ, AMSET_MOEDA, AMSET_VALOR_ENC, AMSET_FLAGS, AMSET_PRIM_EVENTO, AMSET_OVER_LAPYNG, "
          "AMSET_AJUSTA_DATA, AMSET_ANTECIPA_INI, AMSET_REPLANEJA_DT, AMSET_USA_PREV_CON, AMSET_FLAGS_CM) SELECT ") +
        SqlTexto(r.gEmpresa) + L(", ") + SqlTexto(r.gUnidade) + L(", ") + aplicacao +
        L(", SEL.PRODUTO, SEL.REVISAO, SEL.DATA, '0', SEL.QTD, SEL.QTD, 0, SEL.DATA, SEL.DATA, ") +
        SqlTexto(Pad(pad.moeda, 5)) + L(", 0, ' ', ") + SqlTexto(ModMSV::kSemEvento) + L(", ") +
        SqlTexto(pad.overLapyng) + L(", ") + SqlTexto(pad.ajustaData) + L(", ") + SqlTexto(pad.antecipaIni) + L(", ") +
        SqlTexto(pad.replanejaDt) + L(", ") + SqlTexto(pad.usaPrevCon) +
        L(", ' ' FROM SEL WHERE NOT EXISTS (SELECT 1 FROM VNDAMSET E WHERE E.AMSET_EMPRESA = ") + SqlTexto(r.gEmpresa) +
        L(" AND E.AMSET_UNIDADE = ") + SqlTexto(r.gUnidade) + L(" AND E.AMSET_APLICACAO = ") + aplicacao +
        L(" AND E.AMSET_PRODUTO = SEL.PRODUTO AND E.AMSET_REV = SEL.REVISAO AND E.AMSET_ENTRE_CONT = SEL.DATA "
          "AND E.AMSET_PRIORIDADE = '0')"));
    std::vector<ModEspMPS::EntregaDemanda> demanda;
    for (auto rs = r.bd().consulta(L("SELECT PRODUTO, REVISAO, DATA FROM SEL")); !rs.eof(); rs.proximo())
        demanda.push_back({rs.texto(2), Pad(p.aplicacao, ModMSV::kLargAplicacao), rs.texto(0), rs.texto(1)});
    ModEspMPS::AtualizaDemandaMSVLote(r, demanda);
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), r.gEmpresa)
        .e(L("FIRME = 'N'"))
        .compara(L("PERIODO"), L(">="), p.dataInicial)
        .compara(L("PERIODO"), L("<="), p.dataFinal)
        .e(L("EXISTS (SELECT 1 FROM SEL WHERE SEL.PRODUTO = DEMANDAMPS.PRODUTO AND SEL.PERIODO = DEMANDAMPS.PERIODO)"));
    r.bd().executa(L("UPDATE DEMANDAMPS SET FIRME = 'S'") + w.where());
    r.bd().executa(L("DROP TABLE SEL"));
    Fecha(t);
    return entregas;
}

// The first production day at or after each given day of the month of periodo.
QVector<int> DiasDeProducao(Contexto& c, const QString& periodo, std::initializer_list<int> dias)
{
    QVector<int> r;
    QStringList escolhidos;
    for (int d : dias) {
        const QDate mes = QDate::fromString(periodo, L("yyyyMMdd"));
        for (int n = d; n <= mes.daysInMonth(); ++n)
            if (ConfereDia(c, QString::number(n), periodo.left(6) + L("01"), escolhidos).isEmpty()) {
                r << n;
                escolhidos << QString::number(n);
                break;
            }
    }
    return r;
}

ParametrosFirme DoMes(const QString& periodo)
{
    const QDate d = QDate::fromString(periodo, L("yyyyMMdd"));
    ParametrosFirme p;
    p.dataInicial = periodo.left(6) + L("01");
    p.dataFinal = periodo.left(6) + QString::number(d.daysInMonth());
    p.produtoInicial = Pad(L("PA-"), kLargProduto);
    p.produtoFinal = Pad(L("PA-ZZZZZ"), kLargProduto);
    p.aplicacao = L("ESTOQUE");
    return p;
}

QString PorLinha(const Tempo& t, int linhas);

// The production situation (1.4.4) of every forecast product over a period: the screen's call
// against the same reads done directly. Two shapes of the reference, the faster one counting:
// the products handed to each balance statement once through a temporary table (as the screen
// does) or as the forecast's subquery in each.
void MedeSituacao(Contexto& c, Contexto& r, const QString& nome, const QString& ini, const QString& fim)
{
    FiltroSituacao f;
    f.dataInicial = ini;
    f.dataFinal = fim;
    f.produtoFinal = L("ZZZZZZZZZZZZZZZZ");
    f.firme = f.aFirmar = true;
    QVector<SituacaoProduto> s;
    const QString onde = L(" WHERE CODIGOEMP = ") + SqlTexto(r.gEmpresa) + L(" AND PERIODO >= ") + SqlTexto(ini) +
                         L(" AND PERIODO <= ") + SqlTexto(fim);
    const auto le = [&](const QString& itens) {
        LeTudo(r, L("SELECT D.PRODUTO, SUM(D.QTDPREVISTA), MAX(I.AITCD_DESCRICAO) FROM DEMANDAMPS D LEFT JOIN ENGAITCD I "
                    "ON I.AITCD_COD_ITEM = D.PRODUTO WHERE D.CODIGOEMP = ") + SqlTexto(r.gEmpresa) + L(" AND D.PERIODO >= ") +
                      SqlTexto(ini) + L(" AND D.PERIODO <= ") + SqlTexto(fim) + L(" GROUP BY D.PRODUTO ORDER BY D.PRODUTO"));
        LeTudo(r, ModEspMPS::SqlSaldosEstoque(r, L("DC"), itens));
        using ModEspMPS::SaldoPeriodo;
        for (SaldoPeriodo k : {SaldoPeriodo::Vendas, SaldoPeriodo::Vendida, SaldoPeriodo::Produzida, SaldoPeriodo::Producao,
                               SaldoPeriodo::Necessidade, SaldoPeriodo::Recebida, SaldoPeriodo::Compras})
            LeTudo(r, ModEspMPS::SqlSaldosPeriodo(r, k, itens, ini, fim));
    };
    const auto [p, temporaria] = Compara(c, r, [&] { s = SituacaoDosProdutos(c, f); }, [&] {
        r.bd().executaTemporaria(L("CREATE TEMP TABLE REF_PRODUTOS (PRODUTO CHAR(16) PRIMARY KEY)"));
        r.bd().executaTemporaria(L("INSERT INTO REF_PRODUTOS SELECT DISTINCT PRODUTO FROM DEMANDAMPS") + onde);
        le(L("SELECT PRODUTO FROM REF_PRODUTOS"));
        r.bd().executaTemporaria(L("DROP TABLE REF_PRODUTOS"));
    });
    Serie subconsulta;
    for (int k = 0; k <= vezes; ++k) {
        const Tempo t = Mede(r, [&] { le(L("SELECT DISTINCT PRODUTO FROM DEMANDAMPS") + onde); });
        if (k > 0)
            subconsulta.soma(t);
    }
    const Serie& ref = subconsulta.melhor.s < temporaria.melhor.s ? subconsulta : temporaria;
    Linha(out, nome, p.melhor, ref.melhor,
          u"%1 produtos, %2; referência por tabela temporária %3 s, por subconsulta %4 s"_s
              .arg(s.size())
              .arg(Faixa(p, ref))
              .arg(temporaria.melhor.s, 0, 'f', 3)
              .arg(subconsulta.melhor.s, 0, 'f', 3));
}

// The first and last day of the month of periodo ("yyyyMMdd").
std::pair<QString, QString> Mes(const QString& periodo)
{
    const QDate d = QDate::fromString(periodo, L("yyyyMMdd"));
    return {periodo.left(6) + L("01"), periodo.left(6) + QString::number(d.daysInMonth())};
}

// The quotas of a month (1.4.2): listed with their production days, then imported on the first;
// the reference reads the same rows, and for the import the quotas that meet a row with its
// stored forecast (the import's notices) and writes the others with one statement.
void MedeCotas(Contexto& c, Contexto& r, const QString& periodo)
{
    const auto [ini, fim] = Mes(periodo);
    const FaixaCotas f{ini, fim, QString(), L("ZZZZZZZZZZZZZZZZ")};
    ListaCotas l;
    const QString dia = L("(SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA >= Q.DATAINI AND ACALE_SEQ_PROD <> '000')");
    const QString cotas = L(" FROM VIEWCOTAITEM Q WHERE Q.EMPRESA = ") + SqlTexto(r.gEmpresa) + L(" AND Q.DATAINI >= ") +
                          SqlTexto(ini) + L(" AND Q.DATAFIN <= ") + SqlTexto(fim);
    const auto [lp, lr] = Compara(c, r, [&] { l = ListaCotasVenda(c, f); }, [&] {
        LeTudo(r, L("SELECT Q.COD_ITEM, Q.DESCITEM, Q.DATAINI, Q.DATAFIN, Q.COTA, ") + dia +
                      L(", (SELECT MAX(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA <= Q.DATAFIN AND ACALE_DATA >= Q.DATAINI "
                        "AND ACALE_SEQ_PROD <> '000')") + cotas + L(" ORDER BY Q.COD_ITEM, Q.DATAINI"));
    });
    Linha(out, u"Cotas de Vendas do mês (lista)"_s, lp.melhor, lr.melhor,
          u"%1 cotas, %2"_s.arg(l.cotas.size()).arg(Faixa(lp, lr)));
    int referencia = 0;
    QStringList avisos;
    const auto [ip, ir] = Compara(c, r, [&] { avisos = ImportaCotas(c, f, l.cotas, false); }, [&] {
        plat::Transacao t(r.bd());
        // The quotas that meet a row, with its stored forecast (the import's notices), then the others.
        LeTudo(r, L("SELECT Q.COD_ITEM, D.PERIODO, D.QTDPREVISTA") +
                      QString(cotas).replace(L(" FROM VIEWCOTAITEM Q "), L(" FROM VIEWCOTAITEM Q, DEMANDAMPS D ")) +
                      L(" AND Q.COTA > 0 AND D.CODIGOEMP = Q.EMPRESA AND D.PRODUTO = Q.COD_ITEM AND D.PERIODO = ") + dia);
        referencia = r.bd().executa(
            L("INSERT INTO DEMANDAMPS (CODIGOEMP, PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, SALDOESTOQUE, SALDOCOMPRAS, "
              "SALDOPRODUCAO, SALDOVENDAS, DATAATUAL, CODIGOMATRICULA, FIRME) SELECT Q.EMPRESA, Q.COD_ITEM, ") + dia +
            L(", Q.COTA, Q.COTA, 0, 0, 0, 0, ") + SqlTexto(Hoje(r)) + L(", ") + SqlTexto(r.gMatricula, 15) + L(", 'N'") +
            cotas + L(" AND Q.COTA > 0 AND NOT EXISTS (SELECT 1 FROM DEMANDAMPS D WHERE D.CODIGOEMP = Q.EMPRESA "
                      "AND D.PRODUTO = Q.COD_ITEM AND D.PERIODO = ") + dia + L(")"));
        Fecha(t);
    }, [&] { ExcluiAFirmar(c, r); });
    Linha(out, u"Importação das Cotas do mês"_s, ip.melhor, ir.melhor,
          u"%1 gravadas (referência %2), %3 já importadas, %4"_s
              .arg(l.cotas.size() - avisos.size())
              .arg(referencia)
              .arg(avisos.size())
              .arg(Faixa(ip, ir)));
}

// A month's adjustment (1.4.3) by the economic lot and the order multiple, further lots by a
// number of days (no delivery split): against the two updates of the same rule, the second
// joining each delivery to its stock parameters once and writing only the quantities that change
// (as the project writes them).
void MedeAjuste(Contexto& c, Contexto& r, const QString& periodo)
{
    const auto [ini, fim] = Mes(periodo);
    const FaixaAjuste f{ini, fim, QString(), L("ZZZZZZZZZZZZZZZZ")};
    OpcoesAjuste o;
    o.loteEconomico = o.pedidosMultiplos = true;
    o.porIntervalo = true;
    o.diasIntervalo = 7;
    const QString onde = L(" WHERE CODIGOEMP = ") + SqlTexto(r.gEmpresa) + L(" AND PERIODO >= ") + SqlTexto(ini) +
                         L(" AND PERIODO <= ") + SqlTexto(fim) + L(" AND FIRME = 'N'");
    // The rule over D (the delivery) and A (its parameters, LE and PM as whole numbers): up to
    // the economic lot, then up to the next multiple (the whole part of the quotient: FLOOR on
    // PostgreSQL, whose CAST rounds; SQLite's CAST cuts).
    const QString q1 = u"(CASE WHEN D.QTDPREVISTA < A.LE THEN A.LE ELSE D.QTDPREVISTA END)"_s;
    const QString inteiro = Tipo(r) == TipoBanco::Postgresql ? u"FLOOR(%1 / A.PM)"_s.arg(q1)
                                                             : u"CAST(%1 / A.PM AS INTEGER)"_s.arg(q1);
    const QString resto = u"("_s + q1 + u" - A.PM * "_s + inteiro + u")"_s;
    const QString nova = u"CASE WHEN A.PM <= 0 THEN "_s + q1 + u" WHEN "_s + q1 + u" <= A.PM THEN A.PM WHEN "_s + resto +
                         u" = 0 THEN "_s + q1 + u" ELSE "_s + q1 + u" + A.PM - "_s + resto + u" END"_s;
    const QString novas =
        u"SELECT D.PRODUTO AS P, D.PERIODO AS DT, "_s + nova +
        u" AS Q, D.QTDAJUSTADA AS QA FROM DEMANDAMPS D, ENGAITCD I, (SELECT APEST_COD_ITEM, ROUND(APEST_LT_ECONOMICO) AS LE,"
        u" ROUND(APEST_PED_MULTIPLO) AS PM FROM ADMAPEST WHERE APEST_EMPRESA = "_s +
        SqlTexto(r.gEmpresa) + u" AND APEST_UNIDADE = "_s + SqlTexto(r.gUnidade) +
        u") A WHERE D.CODIGOEMP = "_s + SqlTexto(r.gEmpresa) + u" AND D.PERIODO >= "_s + SqlTexto(ini) +
        u" AND D.PERIODO <= "_s + SqlTexto(fim) +
        u" AND D.FIRME = 'N' AND I.AITCD_COD_ITEM = D.PRODUTO AND A.APEST_COD_ITEM = D.PRODUTO"_s;
    int referencia = 0;
    ResultadoAjuste ra;
    // Each round from the month's quantities as imported (the adjusted one equal to the forecast).
    const auto [ap, ar] = Compara(c, r, [&] { ra = AjustaQuantidades(c, f, o); }, [&] {
        plat::Transacao t(r.bd());
        r.bd().executa(L("UPDATE DEMANDAMPS SET QTDPREVISTA = QTDAJUSTADA") + onde + L(" AND QTDPREVISTA <> QTDAJUSTADA"));
        referencia = r.bd().executa(u"UPDATE DEMANDAMPS SET QTDAJUSTADA = N.Q FROM ("_s + novas +
                                    u") N WHERE DEMANDAMPS.CODIGOEMP = "_s + SqlTexto(r.gEmpresa) +
                                    u" AND DEMANDAMPS.PRODUTO = N.P AND DEMANDAMPS.PERIODO = N.DT AND N.Q <> N.QA"_s);
        Fecha(t);
    }, [&] { NasDuas(c, r, L("UPDATE DEMANDAMPS SET QTDAJUSTADA = QTDPREVISTA") + onde + L(" AND QTDAJUSTADA <> QTDPREVISTA")); });
    Linha(out, u"Ajuste de Quantidades do mês"_s, ap.melhor, ar.melhor,
          u"%1 entregas, %2 com nova quantidade na referência, %3"_s.arg(ra.entregas).arg(referencia).arg(Faixa(ap, ar)));
}

// The forecast rows of a product range as the adjustment leaves them, by product and period.
QMap<QString, QStringList> Previsoes(Contexto& c, const FaixaAjuste& f)
{
    QMap<QString, QStringList> r;
    for (auto rs = c.bd().consulta(u"SELECT PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, DATAATUAL, CODIGOMATRICULA, FIRME"
                                   " FROM DEMANDAMPS WHERE CODIGOEMP = "_s +
                                   SqlTexto(c.gEmpresa) + u" AND PRODUTO >= "_s + SqlTexto(f.produtoInicial, 16) +
                                   u" AND PRODUTO <= "_s + SqlTexto(f.produtoFinal, 16));
         !rs.eof(); rs.proximo()) {
        QStringList v;
        for (int i = 0; i < 7; ++i)
            v << (i == 2 || i == 3 ? QString::number(rs.campo(i).toDouble(), 'f', 2) : rs.texto(i).trimmed());
        r.insert(v.at(0) + u"|"_s + v.at(1), v);
    }
    return r;
}

// The maximum lot (1.4.3) over another month: the deliveries of its first 200 products raised to
// two and a half of their maximum lot, so that each is split into three lots over the month's
// production days. Against the same rows written the fastest honest way, from what the project
// wrote: the deliveries' new quantities by one update and their lots by one insert, in one
// transaction that is committed (on PostgreSQL after the project's rows were taken out again).
void MedeLotesMaximos(Contexto& c, Contexto& r, const QString& periodo)
{
    const auto [ini, fim] = Mes(periodo);
    const QString onde = L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa) + L(" AND PERIODO >= ") + SqlTexto(ini) +
                         L(" AND PERIODO <= ") + SqlTexto(fim) + L(" AND FIRME = 'N'");
    const QString maximo = L("(SELECT MAX(APEST_LOTE_MAXIMO) FROM ADMAPEST WHERE APEST_EMPRESA = DEMANDAMPS.CODIGOEMP "
                             "AND APEST_UNIDADE = ") + SqlTexto(c.gUnidade) + L(" AND APEST_COD_ITEM = DEMANDAMPS.PRODUTO)");
    QStringList produtos;
    for (auto rs = c.bd().consulta(L("SELECT DISTINCT PRODUTO FROM DEMANDAMPS") + onde + L(" AND ") + maximo +
                                   L(" > 0 ORDER BY 1"));
         !rs.eof() && produtos.size() < 200; rs.proximo())
        produtos << rs.texto(0).trimmed();
    if (produtos.isEmpty())
        return;
    const FaixaAjuste f{ini, fim, produtos.first(), produtos.last()};
    NasDuas(c, r, L("UPDATE DEMANDAMPS SET QTDPREVISTA = 2.5 * ") + maximo + L(", QTDAJUSTADA = 2.5 * ") + maximo + onde +
                      L(" AND PRODUTO >= ") + SqlTexto(f.produtoInicial, 16) + L(" AND PRODUTO <= ") +
                      SqlTexto(f.produtoFinal, 16) + L(" AND ") + maximo + L(" > 0"));
    const QMap<QString, QStringList> antes = Previsoes(c, f);
    OpcoesAjuste m;
    m.loteMaximo = true;
    ResultadoAjuste ra;
    const Tempo mp = Mede(c, [&] { ra = AjustaQuantidades(c, f, m); });
    // What the project wrote: the quantities it changed and the rows it added.
    const QMap<QString, QStringList> depois = Previsoes(c, f);
    QStringList alteradas, novas;
    QStringList chavesNovas;
    for (auto it = depois.constBegin(); it != depois.constEnd(); ++it) {
        const QStringList& v = it.value();
        const auto era = antes.constFind(it.key());
        if (era == antes.constEnd()) {
            novas << u"("_s + SqlTexto(c.gEmpresa) + u", "_s + SqlTexto(v.at(0), 16) + u", "_s + SqlTexto(v.at(1)) +
                         u", "_s + v.at(2) + u", "_s + v.at(3) + u", 0, 0, 0, 0, "_s + SqlTexto(v.at(4)) + u", "_s +
                         SqlTexto(v.at(5), 15) + u", "_s + SqlTexto(v.at(6)) + u")"_s;
            chavesNovas << u"("_s + SqlTexto(v.at(0), 16) + u", "_s + SqlTexto(v.at(1)) + u")"_s;
        } else if (era->at(3) != v.at(3)) {
            alteradas << u"("_s + SqlTexto(v.at(0), 16) + u", "_s + SqlTexto(v.at(1)) + u", "_s + v.at(3) + u")"_s;
        }
    }
    const auto altera = [&](Contexto& x, const QStringList& linhas) {
        x.bd().executa(u"UPDATE DEMANDAMPS SET QTDAJUSTADA = V.column3 FROM (VALUES "_s + linhas.join(u", "_s) +
                       u") AS V WHERE DEMANDAMPS.CODIGOEMP = "_s + SqlTexto(x.gEmpresa) +
                       u" AND DEMANDAMPS.PRODUTO = CAST(V.column1 AS CHAR(16)) AND DEMANDAMPS.PERIODO = "
                       "CAST(V.column2 AS CHAR(8))"_s);
    };
    if (referenciaDesfeita && !novas.isEmpty()) {
        // The project's rows taken out again (not timed): its lots deleted, its quantities back.
        plat::Transacao t(r.bd());
        QStringList voltam;
        for (auto it = antes.constBegin(); it != antes.constEnd(); ++it)
            if (depois.value(it.key()).value(3) != it.value().at(3))
                voltam << u"("_s + SqlTexto(it.value().at(0), 16) + u", "_s + SqlTexto(it.value().at(1)) + u", "_s +
                              it.value().at(3) + u")"_s;
        r.bd().executa(u"DELETE FROM DEMANDAMPS USING (VALUES "_s + chavesNovas.join(u", "_s) +
                       u") AS V WHERE CODIGOEMP = "_s + SqlTexto(r.gEmpresa) +
                       u" AND PRODUTO = CAST(V.column1 AS CHAR(16)) AND PERIODO = CAST(V.column2 AS CHAR(8))"_s);
        if (!voltam.isEmpty())
            altera(r, voltam);
        t.confirma();
    }
    Tempo mr;
    if (!novas.isEmpty())
        mr = Mede(r, [&] {
            plat::Transacao t(r.bd());
            if (!alteradas.isEmpty())
                altera(r, alteradas);
            r.bd().executa(u"INSERT INTO DEMANDAMPS (CODIGOEMP, PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, SALDOESTOQUE,"
                           " SALDOCOMPRAS, SALDOPRODUCAO, SALDOVENDAS, DATAATUAL, CODIGOMATRICULA, FIRME) VALUES "_s +
                           novas.join(u", "_s));
            t.confirma();
        });
    Linha(out, u"Ajuste de Quantidades do mês (lotes máximos)"_s, mp, mr,
          u"%1 entregas, %2 divididas, %3 lotes gravados, %4 comandos por entrega; referência %5 alteradas, %6 incluídas"_s
              .arg(ra.entregas)
              .arg(ra.divididas)
              .arg(ra.lotesInseridos)
              .arg(PorLinha(mp, ra.entregas))
              .arg(alteradas.size())
              .arg(novas.size()));
}

// A month's copy (1.4.8): every product's forecast of the month summed onto one new day, as
// the screen reads and writes it, against one grouped insert (in the order of the product, as
// the table's keys take them: on PostgreSQL the fastest way; SQLite's grouping gives that order
// without a second sort).
void MedeCopia(Contexto& c, Contexto& r, const QString& periodo, const QString& novo)
{
    const auto [ini, fim] = Mes(periodo);
    const FiltroCopia f{QString(), L("ZZZZZZZZZZZZZZZZ"), ini, fim, true, true, false};
    // "&Consultar" lists the products (not timed against the reference, which lists nothing);
    // "Co&piar" is the line.
    QVector<LinhaCopiaPrevisao> lista;
    const Tempo consulta = Mede(c, [&] {
        for (auto rs = c.bd().consulta(SqlOrigemCopiaPrevisao(c, f)); !rs.eof(); rs.proximo())
            lista.append({rs.texto(0), ConverteNumero(c, rs.campo(2)), {}});
    });
    // The rows to be firmed on the new day (none before the copy) deleted before each round, and
    // each plant file's log folded into it, so that neither commit pays for earlier writes.
    const QString doDia = L("DELETE FROM DEMANDAMPS WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa) + L(" AND PERIODO = ") +
                          SqlTexto(novo) + L(" AND FIRME = 'N'");
    const auto prepara = [&] {
        NasDuas(c, r, doDia);
        if (!referenciaDesfeita)
            for (Contexto* x : {&c, &r})
                LeTudo(*x, L("PRAGMA wal_checkpoint(TRUNCATE)"));
    };
    int referencia = 0, gravadas = 0;
    const auto [cp, cr] = Compara(c, r, [&] {
        QVector<LinhaCopiaPrevisao> linhas = lista;
        gravadas = CopiaPrevisao(c, f, linhas, novo);
    }, [&] {
        plat::Transacao t(r.bd());
        referencia = r.bd().executa(
            L("INSERT INTO DEMANDAMPS (CODIGOEMP, PRODUTO, PERIODO, QTDPREVISTA, QTDAJUSTADA, SALDOESTOQUE, SALDOCOMPRAS, "
              "SALDOPRODUCAO, SALDOVENDAS, DATAATUAL, CODIGOMATRICULA, FIRME) SELECT CODIGOEMP, PRODUTO, ") + SqlTexto(novo) +
            L(", SUM(QTDPREVISTA), SUM(QTDPREVISTA), 0, 0, 0, 0, ") + SqlTexto(Hoje(r)) + L(", ") +
            SqlTexto(r.gMatricula, 15) + L(", 'N' FROM DEMANDAMPS S WHERE CODIGOEMP = ") + SqlTexto(r.gEmpresa) +
            L(" AND PERIODO >= ") + SqlTexto(ini) + L(" AND PERIODO <= ") + SqlTexto(fim) +
            L(" AND EXISTS (SELECT 1 FROM ENGAITCD WHERE AITCD_COD_ITEM = S.PRODUTO) AND NOT EXISTS (SELECT 1 FROM "
              "DEMANDAMPS D WHERE D.CODIGOEMP = S.CODIGOEMP AND D.PRODUTO = S.PRODUTO AND D.PERIODO = ") + SqlTexto(novo) +
            L(") GROUP BY CODIGOEMP, PRODUTO ORDER BY CODIGOEMP, PRODUTO"));
        Fecha(t);
    }, prepara);
    Linha(out, u"Copia de Previsão de Vendas do mês"_s, cp.melhor, cr.melhor,
          u"%1 produtos listados em %2 s, %3 gravados (referência %4), %5"_s
              .arg(lista.size())
              .arg(consulta.s, 0, 'f', 3)
              .arg(gravadas)
              .arg(referencia)
              .arg(Faixa(cp, cr)));
}

QString PorLinha(const Tempo& t, int linhas)
{
    return QString::number(linhas > 0 ? double(t.comandos) / linhas : 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a importação e a firmação da previsão de vendas."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    p.addOption({u"linhas"_s, u"Linhas do arquivo importado."_s, u"n"_s,
                 u"20000"_s});
    p.addOption({u"vezes"_s, u"Rodadas medidas de cada linha, após uma não medida."_s,
                 u"n"_s, u"3"_s});
    OpcaoPostgresql(p);
    const QCommandLineOption semFirmarOpt(u"sem-firmar"_s,
                                          u"Não mede a firmação (grava entregas do MSV, que no PostgreSQL "
                                                         "são repostas ao fim)."_s);
    p.addOption(semFirmarOpt);
    const QCommandLineOption soSituacaoOpt(u"so-situacao"_s,
                                           u"Mede só a situação dos produtos (1.4.4), que nada grava."_s);
    p.addOption(soSituacaoOpt);
    p.process(app);
    const bool firma = !p.isSet(semFirmarOpt);
    vezes = std::max(1, p.value(u"vezes"_s).toInt());
    QTextStream err(stderr);
    const QString original = PlantaInformada(p, err);
    if (original.isEmpty())
        return 2;
    plat::defineRespondedor([](const plat::PedidoMensagem& m) { return m.padrao; });
    QTemporaryDir dir;
    try {
        Contexto c, r;
        if (!AbreDuasCopias(original, dir.path(), c, r, err))
            return 1;
        // In a PostgreSQL database both work on the same rows: the reference's writes are rolled
        // back and the project's put back at the end.
        referenciaDesfeita = EhConexao(original);
        // The copies of a plant file made before the program's last upgrade steps get them, as a
        // program opening the file would; a shared server database is left at its version.
        if (!referenciaDesfeita) {
            for (Contexto* x : {&c, &r})
                esquema::atualizaEsquema(x->bd(), esquema::Motor::SQLite);
        } else if (esquema::versaoBanco(c.bd()) < esquema::versaoEsquema()) {
            out << "Banco na versão " << esquema::versaoBanco(c.bd()) << ", programa na versão "
                << esquema::versaoEsquema() << ": medido sem os passos seguintes.\n";
        }
        const QDate hoje = DataServidor(c).date();
        const QStringList periodos = PeriodosImportacao(c, hoje);
        if (periodos.size() != kMeses) {
            err << kMsgErroCalendario << "\n";
            return 1;
        }
        // 1.4.4 over the plant's forecast: one month and six.
        MedeSituacao(c, r, u"Situação dos Produtos na Previsão (um mês)"_s, Mes(periodos.at(0)).first,
                     Mes(periodos.at(0)).second);
        MedeSituacao(c, r, u"Situação dos Produtos na Previsão (seis meses)"_s, Mes(periodos.at(0)).first,
                     Mes(periodos.at(kMeses - 1)).second);
        if (p.isSet(soSituacaoOpt))
            return 0;
        // The tables the project writes are guarded by the company's (and unit's) rows, of which
        // only those that differ at the end are put back: the firming's headers, deliveries and
        // routing demand, the forecast's imported months. Deleted and inserted again whole, the
        // deliveries and the routing demand (some 800,000 rows) and every index of theirs were
        // left with a second copy in dead rows after each run, for everyone's later runs.
        std::unique_ptr<GuardaTabelas> guarda;
        if (referenciaDesfeita) {
            QVector<ParteTabela> partes;
            if (firma)
                partes = {DaEmpresaUnidade(c, "VNDAMSVN", "AMSVN"), DaEmpresaUnidade(c, "VNDAMSET", "AMSET"),
                          DaEmpresaUnidade(c, "DEMANDAMSV")};
            partes.append({L("DEMANDAMPS"), L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa)});
            guarda = std::make_unique<GuardaTabelas>(c, QStringList(), out, partes);
        }
        ExcluiAFirmar(c, r);
        // 1.4.2 on the first month, its rows deleted again before the file import.
        MedeCotas(c, r, periodos.at(0));
        ExcluiAFirmar(c, r);

        // 1.4.1: the import.
        const QStringList linhas = LinhasDoTeste(c, p.value(u"linhas"_s).toInt());
        int referencia = 0;
        ResultadoImportacao ri;
        int ocorrencias = 0;
        const auto [ip, ir] = Compara(c, r, [&] {
            ocorrencias = 0;
            ri = ImportaLinhas(c, u"PREVISAO.TXT"_s, linhas, u";"_s, periodos,
                               [&](const QString&) { ++ocorrencias; });
        }, [&] { referencia = ImportaReferencia(r, linhas, periodos); }, [&] { ExcluiAFirmar(c, r); });
        Linha(out, u"Importação de Previsão de Vendas"_s, ip.melhor, ir.melhor,
              u"%1 linhas, %2 meses gravados (referência %3), %4 ocorrências, %5 comandos por linha, %6"_s
                  .arg(ri.linhas)
                  .arg(ri.inseridas)
                  .arg(referencia)
                  .arg(ocorrencias)
                  .arg(PorLinha(ip.melhor, ri.linhas))
                  .arg(Faixa(ip, ir)));

        // 1.4.5 on the first month, 1.4.6 on the second (three days, the firmed ones overwritten).
        const ParametrosFirme unica = DoMes(periodos.at(0));
        ParametrosFirme mensal = DoMes(periodos.at(1));
        mensal.dias = DiasDeProducao(c, periodos.at(1), {5, 15, 25});
        mensal.atualizaFirmes = true;
        for (const auto& [nome, pf] : {std::pair{u"Firmar Previsão de Vendas"_s, unica},
                                      std::pair{u"Firmar Previsão - Distribuição Mensal"_s, mensal}}) {
            if (!firma)
                break;
            int entregas = 0;
            // Each plant file's log folded into it first, so that neither commit pays for the
            // import's writes (the project commits once a unit, the reference once).
            if (!referenciaDesfeita)
                for (Contexto* x : {&c, &r})
                    LeTudo(*x, L("PRAGMA wal_checkpoint(TRUNCATE)"));
            const Tempo fr = Mede(r, [&] { entregas = FirmaReferencia(r, pf); });
            ResultadoFirme rf;
            const Tempo fp = Mede(c, [&] { rf = FirmaPrevisao(c, pf); });
            if (!c.falhas.vazia() || !r.falhas.vazia()) {
                err << "Falhas registradas na firmação.\n";
                return 1;
            }
            Linha(out, nome, fp, fr,
                  u"%1 previsões, %2 entregas criadas (referência %3), %4 atualizadas, %5 comandos por "
                                 "previsão"_s
                      .arg(rf.linhas)
                      .arg(rf.entregasCriadas)
                      .arg(entregas)
                      .arg(rf.entregasAtualizadas)
                      .arg(PorLinha(fp, rf.linhas)));
        }
        // 1.4.3 and 1.4.8 on the third month (the imported forecast, not firmed above), the copy
        // onto a production day of the fourth; the maximum lot on the fifth.
        MedeAjuste(c, r, periodos.at(2));
        MedeLotesMaximos(c, r, periodos.at(4));
        MedeCopia(c, r, periodos.at(2), ModEspMPS::ProximoDiaUtil(c, L("P"), periodos.at(3).left(6) + L("15")));
    } catch (const plat::Erro& e) {
        err << "Erro " << e.numero() << ": " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
