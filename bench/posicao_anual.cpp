// Benchmark of the yearly production and shipping position (menu 1.5.5.1) and of the structure
// comparison with the MRP events (menus 1.5.5.3 and 1.5.5.4) on a large plant: the position at
// "Família/Produto", "Mensal", every company and family of this year, as the screen reads it
// (the grouped rows with their descriptions) against the same grouping written
// on the tables; the comparison of the delivery whose events reach deepest, bought components
// only and with the made ones, against a recursive explosion summed per component with the
// delivery's events grouped. A plant of an older schema gets the two views for the run only
// (temporary views), so the shared plant is not changed.
//   bench_posicao_anual BANCO.db | --postgresql "DSN=..."

#include "Medida.h"

#include "mps/posicao/ComparacaoEstrutura.h"
#include "mps/posicao/PosicaoAnual.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

void VisoesTemporarias(Contexto& c)
{
    if (esquema::versaoBanco(c.bd()) >= 14)
        return;
    const esquema::Motor motor = esquema::motorDaConexao(c.gStringConexao);
    static const QRegularExpression visao(u"^\\s*CREATE VIEW (VIEWMPSPROEXPV|VIEWMPSPROEXPM) AS"_s);
    for (QString sql : esquema::comandosDdl(motor))
        if (visao.match(sql).hasMatch())
            c.bd().executa(sql.replace(u"CREATE VIEW"_s, u"CREATE TEMP VIEW"_s));
}

// The balance per sales family, product and month on the tables: production and shipments each
// grouped, then joined with the descriptions.
QString ReferenciaAnual(const QString& ano)
{
    const QString de = L("'") + ano + L("01'"), ate = L("'") + ano + L("12'");
    return L("SELECT X.F, MAX(G.AFAVE_DESCRICAO), X.I, MAX(T.AITCD_DESCRICAO), X.M, SUM(X.Q) FROM ("
             "SELECT ADFIT_FAM_VENDA AS F, AOPTR_COD_ITEM AS I, SUBSTR(AOPTR_DATA, 1, 6) AS M, SUM(AOPTR_QTD_ESTOQUE) AS Q"
             " FROM CPRAOPTR, VNDADFIT WHERE ADFIT_COD_ITEM = AOPTR_COD_ITEM AND SUBSTR(AOPTR_DATA, 1, 6) >= ") + de +
           L(" AND SUBSTR(AOPTR_DATA, 1, 6) <= ") + ate +
           L(" GROUP BY ADFIT_FAM_VENDA, AOPTR_COD_ITEM, SUBSTR(AOPTR_DATA, 1, 6) UNION ALL "
             "SELECT ADFIT_FAM_VENDA, ANFLN_PRODUTO, SUBSTR(ANFCD_DATA_EMISSAO, 1, 6), 0 - SUM(ANFLN_QTD_ENTR)"
             " FROM VNDANFLN, VNDANFCD, VNDADFIT WHERE ANFCD_EMPRESA = ANFLN_EMPRESA AND ANFCD_UNIDADE = ANFLN_UNIDADE"
             " AND ANFCD_TIPO_NOTA = ANFLN_TIPO_NOTA AND ANFCD_NUM_NOTA = ANFLN_NUM_NOTA AND ANFLN_TIPO_NOTA = 'S'"
             " AND ANFLN_TIPO_LINHA = 'P' AND (ANFCD_FLAG_NOTA = ' ' OR ANFCD_FLAG_NOTA = 'I')"
             " AND ADFIT_COD_ITEM = ANFLN_PRODUTO AND SUBSTR(ANFCD_DATA_EMISSAO, 1, 6) >= ") + de +
           L(" AND SUBSTR(ANFCD_DATA_EMISSAO, 1, 6) <= ") + ate +
           L(" GROUP BY ADFIT_FAM_VENDA, ANFLN_PRODUTO, SUBSTR(ANFCD_DATA_EMISSAO, 1, 6)) X"
             " LEFT JOIN GRLAFAVE G ON G.AFAVE_CODIGO = X.F LEFT JOIN ENGAITCD T ON T.AITCD_COD_ITEM = X.I"
             " GROUP BY X.F, X.I, X.M ORDER BY 1, 3, 5");
}

// The structure exploded by a recursive statement (components with item data of the company and
// unit, the product not expanded again, at most 30 levels) summed per component with its
// description and procedence type, and the delivery's events grouped per component.
QStringList ReferenciaComparacao(const Contexto& c, const posicao::EntregaComparada& e, double quantidade)
{
    const QString eu = SqlTexto(c.gEmpresa), un = SqlTexto(c.gUnidade), prod = SqlTexto(e.produto, 16);
    const QString dados = L(" JOIN ENGAITDT D ON D.AITDT_COD_ITEM = S.AESTE_COD_COMP AND D.AITDT_EMPRESA = ") + eu +
                          L(" AND D.AITDT_UNIDADE = ") + un;
    return {L("WITH RECURSIVE E (ITEM, REV, PROC, QTD, NIVEL) AS (SELECT S.AESTE_COD_COMP, S.AESTE_REV_COMP, D.AITDT_PROCEDENCIA, ") +
                SqlDecimal(quantidade, 3) + L(" * S.AESTE_QNT_UTIL, 1 FROM ENGAESTE S") + dados +
                L(" WHERE S.AESTE_COD_PRODUTO = ") + prod + L(" AND S.AESTE_REV_PRODUTO = ") + SqlTexto(e.revisao, 2) +
                L(" UNION ALL SELECT S.AESTE_COD_COMP, S.AESTE_REV_COMP, D.AITDT_PROCEDENCIA, E.QTD * S.AESTE_QNT_UTIL,"
                  " E.NIVEL + 1 FROM E JOIN ENGAESTE S ON S.AESTE_COD_PRODUTO = E.ITEM AND S.AESTE_REV_PRODUTO = E.REV") +
                dados + L(" WHERE E.ITEM <> ") + prod +
                L(" AND E.NIVEL < 30) SELECT E.ITEM, E.REV, SUM(E.QTD), MAX(I.AITCD_DESCRICAO), MAX(P.APROC_TIPO) FROM E"
                  " JOIN ENGAITCD I ON I.AITCD_COD_ITEM = E.ITEM LEFT JOIN GRLAPROC P ON P.APROC_CODIGO = E.PROC"
                  " GROUP BY E.ITEM, E.REV"),
            L("SELECT AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM, SUM(AEVEN_QTD_BRUTA),"
              " SUM(CASE WHEN AEVEN_TIPO_EVENTO = 'F' THEN AEVEN_QTD_BRUTA ELSE 0 END) FROM PLNAEVEN WHERE AEVEN_EMPRESA = ") +
                eu + L(" AND AEVEN_UNIDADE = ") + un + L(" AND AEVEN_APLICACAO = ") + SqlTexto(e.aplicacao, 15) +
                L(" AND AEVEN_PRODUTO = ") + prod + L(" AND AEVEN_REV_PRODUTO = ") + SqlTexto(e.revisao, 2) +
                L(" AND AEVEN_DAT_ENT_P = ") + SqlTexto(e.data) + L(" GROUP BY AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM")};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(L("Mede a posição anual de produção/expedição e a comparação da estrutura com os eventos."));
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.process(app);
    return RodaNaCopia(p, u"posicao_anual.db"_s, {}, [&](Contexto& c, QTextStream& out, QTextStream&) {
        VisoesTemporarias(c);
        long long linhas = 0, ref = 0;
        posicao::FiltroAnual f;
        f.ano = QString::number(QDate::currentDate().year());
        f.empresaInicial = L("00");
        f.empresaFinal = L("99");
        f.familiaInicial = QString(10, QLatin1Char(' '));
        f.familiaFinal = QString(10, QLatin1Char('Z'));
        f.produtoInicial = QString(16, QLatin1Char(' '));
        f.produtoFinal = QString(16, QLatin1Char('Z'));
        const Tempo t1 = MelhorDeTres(c, [&] { linhas = posicao::LePosicaoAnual(c, f).linhas.size(); });
        const Tempo r1 = MelhorDeTres(c, [&] { ref = LeTudo(c, ReferenciaAnual(f.ano)); });
        Linha(out, L("1.5.5.1 família/produto mensal de ") + f.ano, t1, r1,
              u"%1 linhas, referência %2 valores"_s.arg(linhas).arg(ref));

        auto rs = c.bd().consulta(L("SELECT AEVEN_APLICACAO, AEVEN_PRODUTO, AEVEN_REV_PRODUTO, AEVEN_DAT_ENT_P FROM PLNAEVEN"
                                    " WHERE AEVEN_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AEVEN_UNIDADE = ") +
                                  SqlTexto(c.gUnidade) +
                                  L(" GROUP BY AEVEN_APLICACAO, AEVEN_PRODUTO, AEVEN_REV_PRODUTO, AEVEN_DAT_ENT_P"
                                    " ORDER BY MAX(AEVEN_NIVEL) DESC, 4 DESC, 2, 1, 3"));
        if (rs.eof())
            return 0;
        const posicao::EntregaComparada e{rs.texto(1), rs.texto(2), rs.texto(0), rs.texto(3).trimmed()};
        const QString proc = PrimeiroValor(c, L("SELECT AITDT_PROCEDENCIA FROM ENGAITDT WHERE AITDT_EMPRESA = ") +
                                                  SqlTexto(c.gEmpresa) + L(" AND AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                                  L(" AND AITDT_COD_ITEM = ") + SqlTexto(e.produto));
        const double qtd = posicao::QuantidadeEntrega(c, e).value_or(1);
        const Tempo r2 = MelhorDeTres(c, [&] {
            ref = 0;
            for (const QString& sql : ReferenciaComparacao(c, e, qtd))
                ref += LeTudo(c, sql);
        });
        for (const bool fabricados : {false, true}) {
            posicao::ResultadoComparacao r;
            const Tempo t = MelhorDeTres(c, [&] { r = posicao::ComparaEstrutura(c, e, proc, qtd, fabricados); });
            // The delivery in the detail: the line is the same operation at every scale.
            Linha(out, (fabricados ? L("1.5.5.4") : L("1.5.5.3")) + L(" a entrega de eventos mais profundos"), t, r2,
                  u"%1/%2, %3 linhas na explosão, %4 comparadas, referência %5 linhas"_s
                      .arg(e.produto.trimmed(), e.revisao.trimmed())
                      .arg(r.explosao.size())
                      .arg(r.comparacao.size())
                      .arg(ref));
        }
        return 0;
    });
}
