/*
 * Builds the SQL for a year's produced and shipped quantities, reads the result and folds it into
 * rows of twelve months and a total. LePosicaoAnual runs the statement of SqlPosicaoAnual and
 * hands the values to MontaPosicaoAnual, which compares each value with the row still open and so
 * depends on the statement's ORDER BY. The same ResumoAnual must reach both, since it decides the
 * grouping in SQL and the row breaks in memory. The remaining functions supply the pick lists, the
 * divisor of the average and the check of a typed year.
 */
#include "mps/posicao/PosicaoAnual.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

namespace qor::posicao {

namespace {

QString L(const char* t) { return QString::fromUtf8(t); }

QString Visao(TipoFamilia tipo) { return tipo == TipoFamilia::Vendas ? L("VIEWMPSPROEXPV") : L("VIEWMPSPROEXPM"); }

QString Quantidade(const FiltroAnual& f)
{
    // The balance can be negative: 100 produced and 130 shipped in a month give -30.
    if (f.expedido && f.produzido)
        return L("SUM(QTD_PROD - QTD_EXPD)");
    return f.expedido ? L("SUM(QTD_EXPD)") : L("SUM(QTD_PROD)");
}

// The year, the three ranges (both ends always) and, with one quantity only, that quantity not
// zero.
QString Where(const FiltroAnual& f)
{
    CondicoesSql w;
    w.compara(L("ANOMES"), L(">="), f.ano + L("01"))
        .compara(L("ANOMES"), L("<="), f.ano + L("12"))
        .compara(L("FAMILIA"), L(">="), f.familiaInicial)
        .compara(L("FAMILIA"), L("<="), f.familiaFinal)
        .compara(L("EMPRESA"), L(">="), f.empresaInicial)
        .compara(L("EMPRESA"), L("<="), f.empresaFinal)
        .compara(L("COD_ITEM"), L(">="), f.produtoInicial)
        .compara(L("COD_ITEM"), L("<="), f.produtoFinal);
    // The test applies to the view's rows before they are summed. With both quantities there is no
    // such test, so a month whose balance is zero still comes back.
    if (f.expedido != f.produzido)
        w.e(f.expedido ? L("QTD_EXPD <> 0") : L("QTD_PROD <> 0"));
    return w.where();
}

} // namespace

QString SqlAnosProducaoExpedicao(TipoFamilia tipo)
{
    return L("SELECT DISTINCT SUBSTR(ANOMES, 1, 4) AS CODIGO, ' ' AS NOME FROM ") + Visao(tipo) + L(" ORDER BY 1 DESC");
}

QString SqlFamiliasDoTipo(TipoFamilia tipo)
{
    return tipo == TipoFamilia::Vendas
               ? L("SELECT DISTINCT FAMILIA AS CODIGO, DESCFAMILIA AS NOME FROM VIEWDETALHEFVENDAS ORDER BY 1")
               : L("SELECT DISTINCT FAMILIA AS CODIGO, DESCFAMILIA AS NOME FROM VIEWDETALHEFMAT ORDER BY 1");
}

QString SqlPosicaoAnual(const FiltroAnual& f)
{
    // Each summary leaves at least one of the two on, so grupo is not empty and the joined lists
    // stay valid SQL.
    const bool familia = f.resumo != ResumoAnual::Produto;
    const bool produto = f.resumo != ResumoAnual::Familia;
    QStringList grupo;
    if (familia)
        grupo << L("FAMILIA");
    if (produto)
        grupo << L("COD_ITEM");
    const QString descricoes = f.tipo == TipoFamilia::Vendas ? L("VIEWDETALHEFVENDAS") : L("VIEWDETALHEFMAT");
    // A code left out is selected as NULL twice, which keeps the six columns in the positions
    // LePosicaoAnual reads by index. EMPRESA is filtered but not grouped, so the quantities are
    // summed over the companies of the range.
    QString sql = L("SELECT ") + (familia ? L("X.FAMILIA, F.DESCABREVFAM") : L("NULL, NULL")) + L(", ") +
                  (produto ? L("X.COD_ITEM, I.DESCITEM") : L("NULL, NULL")) + L(", X.ANOMES, X.QUANTIDADE FROM (SELECT ") +
                  grupo.join(L(", ")) + L(", ANOMES, ") + Quantidade(f) + L(" AS QUANTIDADE FROM ") + Visao(f.tipo) + Where(f) +
                  L(" GROUP BY ") + grupo.join(L(", ")) + L(", ANOMES) X");
    // The outer joins keep a quantity whose code has no description.
    if (familia)
        sql += L(" LEFT JOIN ") + descricoes + L(" F ON F.FAMILIA = X.FAMILIA");
    if (produto)
        sql += L(" LEFT JOIN VIEWDETALHEITEM I ON I.COD_ITEM = X.COD_ITEM");
    QStringList ordem;
    for (const QString& g : grupo)
        ordem << L("X.") + g;
    return sql + L(" ORDER BY ") + ordem.join(L(", ")) + L(", X.ANOMES");
}

PosicaoAnual MontaPosicaoAnual(const QVector<ValorMensal>& valores, ResumoAnual resumo)
{
    PosicaoAnual r;
    const bool porFamilia = resumo != ResumoAnual::Produto;
    const bool porProduto = resumo != ResumoAnual::Familia;
    LinhaAnual linha, familia;
    familia.subtotal = true;
    bool aberta = false;
    const auto fechaLinha = [&] {
        if (aberta)
            r.linhas << linha;
        aberta = false;
    };
    // Adds the subtotal only after a product row; at the first value the list is still empty and
    // nothing is added.
    const auto fechaFamilia = [&] {
        if (resumo == ResumoAnual::FamiliaProduto && !r.linhas.isEmpty() && !r.linhas.last().subtotal)
            r.linhas << familia;
    };
    // At FamiliaProduto the values F1/A, F1/B, F2/A give the rows A, B, subtotal F1, A, subtotal
    // F2.
    for (const ValorMensal& v : valores) {
        // With no row open the codes are not compared, because a blank first code would equal the
        // empty one in linha.
        const bool outraFamilia = porFamilia && (!aberta || v.familia != linha.familia);
        const bool outroProduto = porProduto && (!aberta || v.item != linha.item);
        if (outraFamilia || outroProduto || !aberta) {
            // The order matters: the last product has to be in the list before its family's
            // subtotal, and the subtotal has to go out before familia is reset.
            fechaLinha();
            if (outraFamilia) {
                fechaFamilia();
                familia = LinhaAnual();
                familia.subtotal = true;
                familia.familia = v.familia;
                familia.descricaoFamilia = v.descricaoFamilia;
            }
            linha = LinhaAnual();
            linha.familia = v.familia;
            linha.descricaoFamilia = v.descricaoFamilia;
            linha.item = v.item;
            linha.descricaoItem = v.descricaoItem;
            aberta = true;
        }
        // Another month would index outside the arrays. Its quantity enters no total, although its
        // row has already been opened.
        if (v.mes < 1 || v.mes > 12)
            continue;
        const int m = v.mes - 1;
        linha.meses[m] += v.quantidade;
        linha.total += v.quantidade;
        familia.meses[m] += v.quantidade;
        familia.total += v.quantidade;
        r.meses[m] += v.quantidade;
        r.total += v.quantidade;
    }
    fechaLinha();
    fechaFamilia();
    return r;
}

PosicaoAnual LePosicaoAnual(Contexto& c, const FiltroAnual& f)
{
    QVector<ValorMensal> valores;
    // The month is the fifth and sixth characters of ANOMES: "202407" gives 7.
    for (auto rs = c.bd().consulta(SqlPosicaoAnual(f)); !rs.eof(); rs.proximo())
        valores << ValorMensal{SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1)), SemBrancosFim(rs.texto(2)),
                               SemBrancosFim(rs.texto(3)), rs.texto(4).mid(4, 2).toInt(), ConverteNumero(c, rs.campo(5))};
    PosicaoAnual r = MontaPosicaoAnual(valores, f.resumo);
    r.comandos = 1;
    return r;
}

// With the server in April 2024, a total of 1200 averages 300 for "2024" (divided by 4) and 100
// for "2023" (divided by 12). The running month counts as a whole one, and an invalid server date
// gives 12.
int MesesMedia(const QDate& servidor, const QString& ano)
{
    return servidor.isValid() && QString::number(servidor.year()) == ano.trimmed() ? servidor.month() : 12;
}

QString AnoDigitado(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const QChar ch : t)
        if (!ch.isDigit())
            return {};
    // With two digits on each side the text comparison orders like numbers: "89" becomes "2089"
    // and "90" becomes "1990".
    if (t.size() == 2)
        return (t < L("90") ? L("20") : L("19")) + t;
    // "0000" is refused here; empty text matches neither length and falls through to the empty
    // result.
    if (t.size() == 4 && QDate(t.toInt(), 1, 1).isValid() && t.toInt() > 0)
        return t;
    return {};
}

} // namespace qor::posicao
