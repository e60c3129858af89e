// The copy of a forecast to another period.
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/PrevisaoVendas_Interno.h"

#include "common/base/Texto1252.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QRegularExpression>

#include <utility>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::previsao {

namespace {

CondicoesSql CondicoesCopia(Contexto& c, const FiltroCopia& f)
{
    CondicoesSql w = CondicoesFaixa(c, L("DEMANDAMPS."), f.produtoInicial, f.produtoFinal, f.dataInicial,
                                    f.dataFinal, f.firme, f.aFirmar);
    w.e(L("DEMANDAMPS.PRODUTO = AITCD_COD_ITEM"));
    return w;
}

QString SomaCopia(const FiltroCopia& f)
{
    return f.ajustada ? L("SUM(DEMANDAMPS.QTDAJUSTADA)") : L("SUM(DEMANDAMPS.QTDPREVISTA)");
}

// The quantity a listed sum is written with: two decimals, a negative sum as zero.
double QuantidadeCopiada(double soma)
{
    return std::max(0.0, std::round(soma * 100) / 100);
}

// A product (without trailing blanks) and the quantity of its row on the new day; -1 for a row
// whose two quantities differ, which no copy writes and so never matches one.
using LinhaDoDia = std::pair<QString, double>;

LinhaDoDia LeLinhaDoDia(const plat::Registros& rs)
{
    const double prevista = rs.campo(1).toDouble();
    return {SemBrancosFim(rs.texto(0)), prevista == rs.campo(2).toDouble() ? prevista : -1};
}

// The company's rows on a day.
QVector<LinhaDoDia> PrevisoesDoDia(Contexto& c, const QString& periodo)
{
    QVector<LinhaDoDia> r;
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PERIODO"), L("="), periodo);
    for (auto rs = c.bd().consulta(L("SELECT PRODUTO, QTDPREVISTA, QTDAJUSTADA FROM DEMANDAMPS") + w.where()); !rs.eof();
         rs.proximo())
        r.append(LeLinhaDoDia(rs));
    return r;
}

// Whether the rows a copy wrote are the expected ones: the same products, each with its
// quantity to the cent. Both lists are sorted by product here (they mostly come so already).
bool MesmasLinhas(QVector<LinhaDoDia>& gravadas, QVector<LinhaDoDia>& esperadas)
{
    if (gravadas.size() != esperadas.size())
        return false;
    for (QVector<LinhaDoDia>* l : {&gravadas, &esperadas})
        if (!std::is_sorted(l->begin(), l->end()))
            std::sort(l->begin(), l->end());
    for (qsizetype i = 0; i < gravadas.size(); ++i)
        if (gravadas[i].first != esperadas[i].first || std::abs(gravadas[i].second - esperadas[i].second) >= 0.005)
            return false;
    return true;
}

} // namespace

QString SqlOrigemCopiaPrevisao(Contexto& c, const FiltroCopia& f)
{
    const QString soma = SomaCopia(f);
    return L("SELECT DEMANDAMPS.PRODUTO AS PRODUTO, AITCD_DESCRICAO AS DESCPROD, ") + soma +
           L(" AS QUANTIDADE FROM DEMANDAMPS, ENGAITCD") + CondicoesCopia(c, f).where() +
           L(" GROUP BY DEMANDAMPS.PRODUTO, AITCD_DESCRICAO HAVING ") + soma + L(" IS NOT NULL ORDER BY 1");
}

int CopiaPrevisao(Contexto& c, const FiltroCopia& f, QVector<LinhaCopiaPrevisao>& linhas, const QString& periodo)
{
    const QString hoje = Hoje(c);
    const auto anota = [&](LinhaCopiaPrevisao& l) {
        l.nota = L("Produto/Período já foi importado: ") + l.produto.trimmed() + L(" data:") + DataTela(periodo);
    };
    // The rows written come back from the insert itself where the connection can return them;
    // otherwise they are the day's rows of products that had none before it, read first.
    const bool retornando = c.bd().retornaLinhasGravadas();
    QSet<QString> doDia;
    if (!retornando)
        for (const LinhaDoDia& l : PrevisoesDoDia(c, periodo))
            doDia.insert(l.first);
    // The products of the list to write and their quantities: each once (and, without the rows
    // returned, those without a row on the day).
    QSet<QString> listados;
    QVector<LinhaDoDia> listadas;
    QVector<NovaPrevisao> novas;
    QVector<qsizetype> posicoes;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString produto = SemBrancosFim(linhas[i].produto);
        if (doDia.contains(produto) || listados.contains(produto)) {
            anota(linhas[i]);
            continue;
        }
        listados.insert(produto);
        listadas.append({produto, QuantidadeCopiada(linhas[i].quantidade)});
        novas.append({linhas[i].produto, periodo, QuantidadeCopiada(linhas[i].quantidade)});
        posicoes.append(i);
    }
    if (novas.isEmpty())
        return 0;
    // The whole copy in one statement, the sums taken as the rows stand; kept only when it wrote
    // exactly the listed products with their listed quantities, but for those with a row on the
    // day (the transaction holds off other writers there). Written in the order of the product,
    // as the table's keys take them: PostgreSQL sums by hashing and is told; SQLite's grouping
    // gives that order already (an ORDER BY would sort the rows again).
    try {
        plat::Transacao t(c.bd());
        const QString soma = SomaCopia(f);
        const QString q = L("CASE WHEN S.SOMA < 0 THEN 0 ELSE ROUND(S.SOMA, 2) END");
        const QString insercao =
            ColunasPrevisao() + L("SELECT ") + SqlTexto(c.gEmpresa) + L(", S.PRODUTO, ") + SqlTexto(periodo) + L(", ") +
            q + L(", ") + q + L(", 0, 0, 0, 0, ") + SqlTexto(hoje) + L(", ") + SqlTexto(c.gMatricula, 15) +
            L(", 'N' FROM (SELECT DEMANDAMPS.PRODUTO AS PRODUTO, ") + soma + L(" AS SOMA FROM DEMANDAMPS, ENGAITCD") +
            CondicoesCopia(c, f).where() + L(" GROUP BY DEMANDAMPS.PRODUTO HAVING ") + soma +
            L(" IS NOT NULL) S WHERE NOT EXISTS (SELECT 1 FROM DEMANDAMPS D WHERE D.CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
            L(" AND D.PRODUTO = S.PRODUTO AND D.PERIODO = ") + SqlTexto(periodo) + L(")") +
            (Tipo(c) == TipoBanco::Postgresql ? L(" ORDER BY S.PRODUTO") : QString());
        QVector<LinhaDoDia> gravadas;
        if (retornando) {
            // Both quantities are the same expression: the forecast one stands for the row.
            gravadas.reserve(listadas.size());
            for (auto rs = c.bd().executaRetornando(insercao + L(" RETURNING PRODUTO, QTDPREVISTA")); !rs.eof(); rs.proximo())
                gravadas.append({SemBrancosFim(rs.texto(0)), rs.campo(1).toDouble()});
            // Listed products the insert left out: those with a row on the day already.
            if (gravadas.size() < listadas.size()) {
                QSet<QString> escritos;
                for (const LinhaDoDia& g : gravadas)
                    escritos.insert(g.first);
                for (const LinhaDoDia& l : PrevisoesDoDia(c, periodo))
                    if (!escritos.contains(l.first))
                        doDia.insert(l.first);
            }
        } else {
            c.bd().executa(insercao);
            for (LinhaDoDia& l : PrevisoesDoDia(c, periodo))
                if (!doDia.contains(l.first))
                    gravadas.append(std::move(l));
        }
        QVector<LinhaDoDia> esperadas;
        esperadas.reserve(listadas.size());
        for (const LinhaDoDia& l : listadas)
            if (!doDia.contains(l.first))
                esperadas.append(l);
        if (MesmasLinhas(gravadas, esperadas)) {
            t.confirma();
            if (esperadas.size() < listadas.size())
                for (qsizetype k = 0; k < novas.size(); ++k)
                    if (doDia.contains(listadas[k].first))
                        anota(linhas[posicoes[k]]);
            return int(gravadas.size());
        }
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroChaveDuplicada)
            throw;
    }
    // The list as shown, each product through the many-row insert (a product with a row on the
    // day comes back with its quantity, and is noted).
    const QVector<std::optional<double>> feitas = InserePrevisoes(c, novas, hoje);
    int gravadas = 0;
    for (qsizetype k = 0; k < novas.size(); ++k) {
        if (!feitas[k])
            ++gravadas;
        else
            anota(linhas[posicoes[k]]);
    }
    return gravadas;
}

} // namespace qor::previsao
