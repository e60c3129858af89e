// Benchmark of the analytic demand on a large plant: 1.3.7 over every product with open MSV
// deliveries and over the materials family with the most of them (limit date twenty weeks
// ahead), 1.3.9 for the product with the deepest structure, the generation of the demand
// simulation over the whole MSV (1.3.8) and the simulation's list with every range open.
// The references are the same work written as one set-based statement each: the structure
// walked by a recursive query (every path, the demand times the quantities, a component already
// on its path listed and not expanded, inactive components cut with what is below them), summed
// per item with its balances read in the same statement; the generation as one INSERT ... SELECT
// of that walk per month with the stock rolled by a running sum; the list (every month, and the
// first month alone, read as its screen reads it) as the plain join read raw. Everything up to
// the list of 1.3.8 runs in one transaction that is rolled back, so a PostgreSQL plant is left as
// it was (made before the simulation table, it gets that table and the views the analyses read
// for the run only, and the list and the screen are read inside that transaction too); a SQLite
// plant is worked on in a copy brought to the program's schema.
//   bench_analitica BANCO.db [--telas | --simulacao | --lista]
//   bench_analitica --postgresql "DRIVER={PostgreSQL Unicode};..." [--telas | --simulacao | --lista]

#include "GradeMinima.h"
#include "Medida.h"

#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "mps/demanda/DemandaAnalitica.h"
#include "mps/demanda/SimulacaoDemanda.h"
#include "mps/demanda/frmMovMPSAda.h"
#include "mps/demanda/frmMovMPSAds.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;
using namespace qor::demanda;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Puts the company, unit and limit date (and its month) in place of #EMP, #UNI, #LIM and #MES.
QString Troca(Contexto& c, QString sql, const QString& limite = QString())
{
    return sql.replace(L("#EMP"), SqlTexto(c.gEmpresa))
        .replace(L("#UNI"), SqlTexto(c.gUnidade))
        .replace(L("#LIM"), SqlTexto(limite))
        .replace(L("#MES"), SqlTexto(limite.left(6)));
}

// The structure walk from the starting rows P (ITEM, REV, PER, QTD) as the recursive part X
// (ITEM, REV, PER, PROC, QTD, CAMINHO, VOLTA) of a WITH RECURSIVE: every path, a component
// already on its own path listed (VOLTA 1) and not walked again; components without item data
// for the unit or of an inactive document status left out with their subtree.
QString Caminhos(Contexto& c, const QString& inicio)
{
    const QString posicao = Tipo(c) == TipoBanco::Postgresql ? L("STRPOS") : L("INSTR");
    const QString chave = L("'|' || E.AESTE_COD_COMP || '/' || E.AESTE_REV_COMP || '|'");
    return L("WITH RECURSIVE P (ITEM, REV, PER, QTD) AS (") + inicio +
           L("), X (ITEM, REV, PER, PROC, QTD, CAMINHO, VOLTA) AS ("
             "SELECT CAST(P.ITEM AS CHAR(16)), CAST(P.REV AS CHAR(2)), CAST(P.PER AS VARCHAR(6)),"
             " CAST(D.AITDT_PROCEDENCIA AS CHAR(4)), CAST(P.QTD AS DOUBLE PRECISION),"
             " CAST('|' || P.ITEM || '/' || P.REV || '|' AS VARCHAR(2000)), 0"
             " FROM P JOIN ENGAITDT D ON D.AITDT_EMPRESA = #EMP AND D.AITDT_UNIDADE = #UNI AND D.AITDT_COD_ITEM = P.ITEM"
             " UNION ALL SELECT CAST(E.AESTE_COD_COMP AS CHAR(16)), CAST(E.AESTE_REV_COMP AS CHAR(2)), X.PER,"
             " CAST(D.AITDT_PROCEDENCIA AS CHAR(4)), CAST(X.QTD * E.AESTE_QNT_UTIL AS DOUBLE PRECISION),"
             " CAST(X.CAMINHO || E.AESTE_COD_COMP || '/' || E.AESTE_REV_COMP || '|' AS VARCHAR(2000)),"
             " CASE WHEN ") +
           posicao + L("(X.CAMINHO, ") + chave +
           L(") > 0 THEN 1 ELSE 0 END"
             " FROM X JOIN ENGAESTE E ON E.AESTE_COD_PRODUTO = X.ITEM AND E.AESTE_REV_PRODUTO = X.REV"
             " JOIN ENGAITCD I ON I.AITCD_COD_ITEM = E.AESTE_COD_COMP"
             " JOIN ENGAITDT D ON D.AITDT_EMPRESA = #EMP AND D.AITDT_UNIDADE = #UNI AND D.AITDT_COD_ITEM = E.AESTE_COD_COMP"
             " WHERE X.VOLTA = 0 AND NOT EXISTS (SELECT 1 FROM GRLASTDC S WHERE S.ASTDC_CODIGO = I.AITCD_STS_DOCUM"
             " AND S.ASTDC_INATIVO = 'S'))");
}

// 1.3.7 / 1.3.9 as one statement: the walk summed per item (never a pass-through item) with
// its item data, purchases, planned production, reservations and forecast sales up to the
// limit and its stock available for consumption.
QString ReferenciaAnalitica(Contexto& c, const QString& inicio, const QString& limite)
{
    const auto soma = [](const char* visao) -> QString {
        return L("(SELECT SUM(V.QTD) FROM ") + L(visao) +
               L(" V WHERE V.COD_ITEM = T.ITEM AND V.EMPRESA = #EMP AND V.UNIDADE = #UNI AND V.DATA <= #LIM)");
    };
    return Troca(c,
                 Caminhos(c, inicio) +
                     L(" SELECT T.ITEM, T.PROC, T.DEMANDA, I.AITCD_DESCRICAO, I.AITCD_UNID_MEDIDA, I.AITCD_COMMC_CODE, ") +
                     soma("VIEWMPSMOVRC") + L(", ") + soma("VIEWMPSMOVOC") + L(", ") + soma("VIEWMPSMOVOP") + L(", ") +
                     soma("VIEWMPSMOVALOC") +
                     L(", (SELECT SUM(F.VEND_PREV) FROM VIEWMPSVENDPREV F WHERE F.COD_ITEM = T.ITEM AND F.EMPRESA = #EMP"
                       " AND F.UNIDADE = #UNI AND F.ANOMES <= #MES),"
                       " (SELECT SUM(Q.AESTQ_QTD_ESTOQUE) FROM ADMAESTQ Q, GRLALOCA A WHERE Q.AESTQ_COD_ITEM = T.ITEM"
                       " AND Q.AESTQ_EMPRESA = #EMP AND Q.AESTQ_UNIDADE = #UNI AND A.ALOCA_EMPRESA = Q.AESTQ_EMPRESA"
                       " AND A.ALOCA_UNIDADE = Q.AESTQ_UNIDADE AND A.ALOCA_LOCALIZACAO = Q.AESTQ_LOCALIZACAO"
                       " AND A.ALOCA_STATUS = 'A' AND A.ALOCA_BLOQUEADO = 'N')"
                       " FROM (SELECT ITEM, MIN(PROC) AS PROC, SUM(QTD) AS DEMANDA FROM X GROUP BY ITEM) T"
                       " JOIN ENGAITCD I ON I.AITCD_COD_ITEM = T.ITEM"
                       " WHERE NOT EXISTS (SELECT 1 FROM GRLAPROC G WHERE G.APROC_CODIGO = T.PROC AND G.APROC_TIPO = 'X')"
                       " ORDER BY 1"),
                 limite);
}

// The starting products of 1.3.7: the open MSV quantity of each product revision up to the
// limit, of a materials family range.
QString ProdutosDoMSV(const QString& familiaIni, const QString& familiaFim)
{
    return L("SELECT V.PRODUTO, V.REVISAO, '', SUM(V.QTD_ENCOMENDADA) FROM VIEWMPSMSVREV V JOIN ENGAITCD C"
             " ON C.AITCD_COD_ITEM = V.PRODUTO WHERE V.EMPRESA = #EMP AND V.UNIDADE = #UNI AND V.ENTREGA <= #LIM"
             " AND C.AITCD_COMMC_CODE >= ") +
           SqlTexto(familiaIni) + L(" AND C.AITCD_COMMC_CODE <= ") + SqlTexto(familiaFim) +
           L(" GROUP BY V.PRODUTO, V.REVISAO");
}

// The generation as one statement: the walk per month from the open MSV of each product
// revision, the requirement per item and month (below zero counts 0), the month's supply,
// the quantity in receiving over all months, and the MRP stock less the earlier months'
// requirements.
QString ReferenciaGeracao(Contexto& c)
{
    const QString mes = FuncaoSubstr(c) + L("(V.ENTREGA, 1, 6)");
    const QString inicio = L("SELECT V.PRODUTO, V.REVISAO, ") + mes + L(", SUM(V.QTD_ENCOMENDADA) FROM VIEWMPSMSVREV V") +
                           L(" WHERE V.EMPRESA = #EMP AND V.UNIDADE = #UNI GROUP BY V.PRODUTO, V.REVISAO, ") + mes;
    return Troca(
        c, Caminhos(c, inicio) +
               L(", B (ITEM, PER, BRUTA) AS (SELECT ITEM, PER, CASE WHEN SUM(QTD) < 0 THEN 0"
                 " ELSE ROUND(CAST(SUM(QTD) AS NUMERIC), 3) END FROM X GROUP BY ITEM, PER),"
                 " S (ITEM, PER, RC, OC, PP, RES, NRM) AS (SELECT COD_ITEM, PERIODO, SUM(RC), SUM(OC), SUM(PROD_PREV),"
                 " SUM(RESERVA_OP), SUM(NRM) FROM VIEWMPSDEMDSIM WHERE EMPRESA = #EMP AND UNIDADE = #UNI"
                 " AND COD_ITEM IN (SELECT ITEM FROM B) GROUP BY COD_ITEM, PERIODO),"
                 " E (ITEM, Q) AS (SELECT Q.AESTQ_COD_ITEM, SUM(Q.AESTQ_QTD_ESTOQUE) FROM ADMAESTQ Q, GRLALOCA A"
                 " WHERE Q.AESTQ_EMPRESA = #EMP AND Q.AESTQ_UNIDADE = #UNI AND A.ALOCA_EMPRESA = Q.AESTQ_EMPRESA"
                 " AND A.ALOCA_UNIDADE = Q.AESTQ_UNIDADE AND A.ALOCA_LOCALIZACAO = Q.AESTQ_LOCALIZACAO"
                 " AND A.ALOCA_STATUS = 'A' AND A.ALOCA_BLOQUEIO_MRP = 'N' AND Q.AESTQ_COD_ITEM IN (SELECT ITEM FROM B)"
                 " GROUP BY Q.AESTQ_COD_ITEM)"
                 " INSERT INTO DemanMSVSim (CodigoEmp, CodigoUnidade, Produto, Periodo, QTD_BRUTA, QTD_DISP, QTD_ALOCADA,"
                 " QTD_RCCOMPRAS, QTD_OCCOMPRAS, QTD_RECEBIMENTO, QTD_PRODUCAO)"
                 " SELECT #EMP, #UNI, B.ITEM, B.PER, B.BRUTA, COALESCE(E.Q, 0) - COALESCE(SUM(B.BRUTA) OVER (PARTITION BY"
                 " B.ITEM ORDER BY B.PER ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0), COALESCE(S.RES, 0),"
                 " COALESCE(S.RC, 0), COALESCE(S.OC, 0), COALESCE(N.Q, 0), COALESCE(S.PP, 0)"
                 " FROM B LEFT JOIN S ON S.ITEM = B.ITEM AND S.PER = B.PER"
                 " LEFT JOIN (SELECT ITEM, SUM(NRM) AS Q FROM S GROUP BY ITEM) N ON N.ITEM = B.ITEM"
                 " LEFT JOIN E ON E.ITEM = B.ITEM"));
}

// The list of 1.3.8 with every range open but the months, as the plain join.
QString ReferenciaLista(Contexto& c, const QString& mesIni, const QString& mesFim)
{
    return Troca(c, L("SELECT S.Produto, S.Periodo, D.AITDT_PROCEDENCIA, I.AITCD_UNID_MEDIDA, I.AITCD_DESCRICAO,"
                      " I.AITCD_COMMC_CODE, S.QTD_BRUTA, S.QTD_DISP, S.QTD_RCCOMPRAS, S.QTD_OCCOMPRAS, S.QTD_RECEBIMENTO,"
                      " S.QTD_ALOCADA, S.QTD_PRODUCAO FROM DemanMSVSim S"
                      " JOIN ENGAITDT D ON D.AITDT_EMPRESA = S.CodigoEmp AND D.AITDT_UNIDADE = S.CodigoUnidade"
                      " AND D.AITDT_COD_ITEM = S.Produto JOIN ENGAITCD I ON I.AITCD_COD_ITEM = S.Produto"
                      " WHERE S.CodigoEmp = #EMP AND S.CodigoUnidade = #UNI AND S.Periodo >= ") +
                        SqlTexto(mesIni) + L(" AND S.Periodo <= ") + SqlTexto(mesFim) + L(" ORDER BY 6, 1, 2"));
}

FiltrosAnalitica Abertos(const QString& familiaIni, const QString& familiaFim, const QString& limite)
{
    FiltrosAnalitica f;
    f.familiaIni = Pad(familiaIni, kLargFamiliaMateriais);
    f.familiaFim = Pad(familiaFim, kLargFamiliaMateriais);
    f.produtoIni = Pad(QString(), kLargProduto);
    f.produtoFim = QString(kLargProduto, QLatin1Char('Z'));
    f.aplicacaoIni = Pad(QString(), kLargAplicacao);
    f.aplicacaoFim = QString(kLargAplicacao, QLatin1Char('Z'));
    f.saldo.dataLimite = limite;
    return f;
}

// The product whose structure goes deepest (most rows below it on a tie) that 1.3.9 accepts,
// with the revision that reaches that depth.
std::pair<ProdutoAnalisado, QString> ProdutoMaisProfundo(Contexto& c)
{
    const QString sql =
        L("WITH RECURSIVE X (TOPO, REV, ITEM, IREV, NIVEL) AS (SELECT DISTINCT AESTE_COD_PRODUTO, AESTE_REV_PRODUTO,"
          " AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, 0 FROM ENGAESTE UNION ALL SELECT X.TOPO, X.REV, E.AESTE_COD_COMP,"
          " E.AESTE_REV_COMP, X.NIVEL + 1 FROM X JOIN ENGAESTE E ON E.AESTE_COD_PRODUTO = X.ITEM"
          " AND E.AESTE_REV_PRODUTO = X.IREV WHERE X.NIVEL < 20)"
          " SELECT TOPO, REV FROM X GROUP BY TOPO, REV ORDER BY MAX(NIVEL) DESC, COUNT(*) DESC, 1, 2");
    int vistos = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof() && vistos < 50; rs.proximo(), ++vistos)
        if (const auto p = LeProdutoAnalisado(c, rs.texto(0)))
            return {*p, rs.texto(1)};
    return {};
}

// The rows of a screenful, and of each later step of a list read in parts.
constexpr int kPrimeiraTela = 36;
constexpr int kLinhasPorPasso = 128;

// The first n rows of a statement read raw, each field touched; returns how many. emFluxo: as
// the rows come from the server (BancoDados::consultaEmFluxo), as a list read in parts reads them.
int LePrimeiras(Contexto& c, const QString& sql, int n, bool emFluxo)
{
    int lidas = 0;
    for (auto rs = emFluxo ? c.bd().consultaEmFluxo(sql) : c.bd().consulta(sql); !rs.eof() && lidas < n; rs.proximo(), ++lidas)
        for (int i = 0; i < rs.totalCampos(); ++i)
            (void)rs.campo(i);
    return lidas;
}

// A query window on the plant, its boxes filled (object name, text): best of three clicks on
// "&Consultar" to its last row, beside `sql` read raw and that read plus the minimal grid fill of
// the window's cells (bench/GradeMinima.h); then its first screenful beside the raw read of as
// many of the statement's first rows (read as they come when the window reads so: emFluxo).
template <typename Form>
void Tela(Contexto& c, QTextStream& out, const QString& nome, const QList<std::pair<QString, QString>>& caixas,
          const QString& sql, bool emFluxo = false)
{
    Form f(c);
    f.resize(1280, 800);
    f.show();
    QApplication::processEvents();
    for (const auto& [caixa, texto] : caixas)
        if (auto* e = f.template findChild<QLineEdit*>(caixa))
            e->setText(texto);
    ComGrade(
        c, out, nome, 3, f, [&] { return QString::number(LeTudo(c, sql)); },
        [&](int n) { return QString::number(LePrimeiras(c, sql, n, emFluxo)); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a demanda analítica (1.3.7, 1.3.9) e a simulação da demanda (1.3.8)."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.addOption({u"telas"_s, u"Só as telas de 1.3.7 e 1.3.8 (esta com a tabela da simulação como a planta a tem)."_s});
    p.addOption({u"simulacao"_s, u"Só a tela de 1.3.8."_s});
    p.addOption({u"lista"_s, u"Só a lista de 1.3.8, sem a tela (com a tabela da simulação como a planta a tem)."_s});
    p.process(app);
    const bool soLista = p.isSet(u"lista"_s);
    const bool soSimulacao = soLista || p.isSet(u"simulacao"_s);
    const bool soTelas = soSimulacao || p.isSet(u"telas"_s);
    return RodaNaCopia(p, u"analitica.db"_s, {}, [&](Contexto& c, QTextStream& out, QTextStream&) {
        // Never confirmed on PostgreSQL: the plant is left as it was.
        std::optional<plat::Transacao> tudo(std::in_place, c.bd());
        const esquema::Motor motor = esquema::motorDaConexao(c.gStringConexao);
        QStringList faltam;
        if (motor == esquema::Motor::SQLite) {
            // The copy gets the upgrade steps the plant was made without, as a program would.
            esquema::atualizaEsquema(c.bd(), motor);
        } else {
            // A shared server database stays at its version: the simulation's table and views
            // the analyses read are made for this run only (no index, which would hold other
            // writers).
            for (const char* objeto : {"DemanMSVSim", "VIEWMPSDEMDSIM", "VIEWMPSVENDPREVLIN"})
                if (esquema::colunasTabela(c.bd(), L(objeto)).isEmpty())
                    faltam << L(objeto);
            for (const QString& s : esquema::comandosDdl(motor))
                if (!s.startsWith(L("CREATE INDEX"), Qt::CaseInsensitive) &&
                    std::any_of(faltam.cbegin(), faltam.cend(), [&](const QString& o) { return s.contains(o, Qt::CaseInsensitive); }))
                    c.bd().executa(s);
            if (!faltam.isEmpty())
                out << "Banco na versão " << esquema::versaoBanco(c.bd()) << ": " << faltam.join(L(", "))
                    << " criados só nesta execução.\n";
        }
        const QString limite = DataServidor(c).date().addDays(140).toString(u"yyyyMMdd"_s);

        // 1.3.7: every product, then the materials family with the most products in the MSV.
        const QString familia = PrimeiroValor(
            c, Troca(c,
                     L("SELECT C.AITCD_COMMC_CODE FROM VIEWMPSMSVREV V JOIN ENGAITCD C ON C.AITCD_COD_ITEM = V.PRODUTO"
                       " WHERE V.EMPRESA = #EMP AND V.UNIDADE = #UNI AND V.ENTREGA <= #LIM GROUP BY C.AITCD_COMMC_CODE"
                       " ORDER BY COUNT(DISTINCT V.PRODUTO) DESC, 1"),
                     limite));
        for (const bool todas : soTelas ? QList<bool>{} : QList<bool>{true, false}) {
            const FiltrosAnalitica f = todas ? Abertos(QString(), QString(kLargFamiliaMateriais, QLatin1Char('Z')), limite)
                                             : Abertos(familia, familia, limite);
            ResultadoAnalitica r;
            int produtos = 0;
            const Tempo t = MelhorDeTres(c, [&] {
                const QVector<ProdutoInicial> inicio = LeProdutosIniciais(c, f);
                produtos = int(inicio.size());
                r = AnalisaDemandaAnalitica(c, inicio, f);
            });
            long long linhas = 0;
            const Tempo ref = MelhorDeTres(c, [&] {
                linhas = LeTudo(c, ReferenciaAnalitica(c, Troca(c, ProdutosDoMSV(f.familiaIni, f.familiaFim), limite), limite));
            });
            Linha(out,
                  u"Demanda analítica do PMV (1.3.7), "_s +
                      (todas ? u"todos os produtos"_s : u"família "_s + familia.trimmed()) +
                      u", 20 semanas"_s,
                  t, ref, u"%1 produtos, %2 itens (referência %3)"_s.arg(produtos).arg(r.linhas.size()).arg(linhas));
        }

        if (!soSimulacao) {
            const QString data = QDate::fromString(limite, L("yyyyMMdd")).toString(L("dd/MM/yyyy"));
            const FiltrosAnalitica f = Abertos(QString(), QString(kLargFamiliaMateriais, QLatin1Char('Z')), limite);
            Tela<frmMovMPSAda>(c, out, u"Tela da demanda analítica do PMV (1.3.7), 20 semanas"_s,
                               {{kDataLimiteAnalitica, data}},
                               ReferenciaAnalitica(c, Troca(c, ProdutosDoMSV(f.familiaIni, f.familiaFim), limite), limite));
        }

        // 1.3.9: the deepest product, quantity 1, as the query runs it (its checks first).
        const std::pair<ProdutoAnalisado, QString> maisProfundo =
            soTelas ? std::pair<ProdutoAnalisado, QString>{} : ProdutoMaisProfundo(c);
        const ProdutoAnalisado produto = maisProfundo.first;
        const QString revisao = maisProfundo.second;
        if (!produto.item.isEmpty()) {
            FiltrosAnalitica f = Abertos(QString(), QString(), limite);
            ResultadoAnalitica r;
            const Tempo t = MelhorDeTres(c, [&] {
                const auto lido = LeProdutoAnalisado(c, produto.item);
                QString rev;
                if (lido && ConfereRevisaoProduto(c, lido->item, revisao, &rev) == RevisaoProduto::ComEstrutura)
                    r = AnalisaDemandaAnalitica(c, {{lido->item, rev, lido->procedencia, 1}}, f);
            });
            long long linhas = 0;
            const QString inicio = L("SELECT CAST(") + SqlTexto(produto.item, kLargProduto) + L(" AS CHAR(16)), CAST(") +
                                   SqlTexto(revisao, 2) + L(" AS CHAR(2)), '', 1");
            const Tempo ref = MelhorDeTres(c, [&] { linhas = LeTudo(c, ReferenciaAnalitica(c, inicio, limite)); });
            Linha(out, u"Demanda analítica do produto (1.3.9), o de estrutura mais profunda"_s, t, ref,
                  u"%1 rev. %2, %3 itens (referência %4)"_s
                      .arg(produto.item.trimmed(), revisao.trimmed())
                      .arg(r.linhas.size())
                      .arg(linhas));
        }

        // 1.3.8: the generation over the whole MSV (the reference rewrites the same rows first,
        // then the project replaces them).
        if (!soTelas) {
            const QString apaga = Troca(c, SqlDelete(c, L("DemanMSVSim")) + L(" WHERE CodigoEmp = #EMP AND CodigoUnidade = #UNI"));
            const Tempo refGera = MelhorDe(c, 2, [&] {
                plat::Transacao t(c.bd());
                c.bd().executa(apaga);
                c.bd().executa(ReferenciaGeracao(c));
            });
            const QString escritasRef =
                PrimeiroValor(c, Troca(c, L("SELECT COUNT(*) FROM DemanMSVSim WHERE CodigoEmp = #EMP AND CodigoUnidade = #UNI")));
            ResultadoSimulacao g;
            const Tempo gera = MelhorDe(c, 2, [&] { g = GeraSimulacao(c); });
            Linha(out, u"Geração da simulação da demanda (1.3.8), todo o MSV"_s, gera, refGera,
                  u"%1 linhas (referência %2)"_s.arg(g.linhas).arg(escritasRef));
        }
        // The screen of 1.3.8 reads as the program does, outside a transaction (its list read in
        // parts then gets its rows as they come): the copy keeps what the generation
        // wrote; on PostgreSQL the run's writes are undone and the plant's own rows are read,
        // unless its tables were made for this run only.
        if (motor == esquema::Motor::SQLite)
            tudo->confirma();
        if (motor == esquema::Motor::SQLite || faltam.isEmpty())
            tudo.reset();
        // The list of 1.3.8 with every range open, every month then the first month alone, as the
        // screen reads it (a screenful, then parts of a step's size, to the last row, each part's
        // rows made the list's lines), beside the plain join read raw with every field taken, the
        // faster of the two reads: whole, or as the rows come (as the screen's list reads).
        if (!soTelas || soLista) {
            FiltrosSimulacao s;
            s.familiaIni = Pad(QString(), kLargFamiliaMateriais);
            s.familiaFim = QString(kLargFamiliaMateriais, QLatin1Char('Z'));
            s.produtoIni = Pad(QString(), kLargProduto);
            s.produtoFim = QString(kLargProduto, QLatin1Char('Z'));
            s.mesIni = L("000000");
            s.mesFim = L("999999");
            const QString primeiro =
                PrimeiroValor(c, Troca(c, L("SELECT MIN(Periodo) FROM DemanMSVSim WHERE CodigoEmp = #EMP AND CodigoUnidade = #UNI")));
            for (const bool todos : {true, false}) {
                if (!todos)
                    s.mesIni = s.mesFim = primeiro;
                int lidas = 0;
                const Tempo lista = MelhorDeTres(c, [&] {
                    LeituraSimulacao l(c, s);
                    QVector<LinhaListaSimulacao> parte;
                    for (int maximo = kPrimeiraTela; l.proximas(maximo, parte); maximo = kLinhasPorPasso)
                        parte.clear();
                    lidas = l.lidas();
                });
                const QString sql = ReferenciaLista(c, s.mesIni, s.mesFim);
                long long linhasRef = 0;
                Tempo refLista = MelhorDeTres(c, [&] { linhasRef = LePrimeiras(c, sql, INT_MAX, false); });
                const Tempo comoVem = MelhorDeTres(c, [&] { linhasRef = LePrimeiras(c, sql, INT_MAX, true); });
                const bool emFluxo = comoVem.s < refLista.s;
                if (emFluxo)
                    refLista = comoVem;
                Linha(out,
                      u"Consulta da simulação da demanda (1.3.8), "_s +
                          (todos ? u"todos os meses"_s : u"mês "_s + primeiro),
                      lista, refLista,
                      u"%1 linhas (referência %2, lidas %3)"_s
                          .arg(lidas)
                          .arg(linhasRef)
                          .arg(emFluxo ? u"como vêm"_s : u"inteiras"_s));
            }
        }
        if (!soLista) {
            const QDate hoje = DataServidor(c).date();
            const QString de = hoje.toString(L("yyyyMM")), ate = hoje.addMonths(5).toString(L("yyyyMM"));
            Tela<frmMovMPSAds>(c, out, u"Tela da simulação da demanda (1.3.8), este mês e os cinco seguintes"_s,
                               {{L("txtEntregaInicial"), hoje.toString(L("MM/yyyy"))},
                                {L("txtEntregaFinal"), hoje.addMonths(5).toString(L("MM/yyyy"))}},
                               ReferenciaLista(c, de, ate), true);
        }
        return 0;
    });
}
