#include "mps/producao/LeituraEstrutura.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"

#include <QMap>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace qor::GeracaoOP {

namespace {
// Up to how many items a structure read sends its values bound.
constexpr qsizetype kItensLigados = 500;
} // namespace

Estruturas LeEstruturas(Contexto& c, const QVector<ChaveItem>& itens, ColunasEstrutura colunas)
{
    Estruturas r;
    if (itens.isEmpty())
        return r;
    // One IN list of items per revision: a condition per item revision grows too deep for the
    // engine when a whole plan's structures are read at once. The structure rows lead (SQLite
    // keeps the order of a CROSS JOIN): led by the unit's items, a long list is probed per item.
    QMap<QString, QStringList> porRevisao;
    QSet<ChaveItem> vistas;
    for (const ChaveItem& k : itens)
        if (!vistas.contains(k)) {
            vistas.insert(k);
            porRevisao[ValorTexto(k.revisao)] << ValorTexto(k.item);
        }
    // The values bound, so that a read of the same number of revisions and items (one product's
    // level after another's) is compiled once. A long list (a whole plan's structures, read once)
    // goes as text: the PostgreSQL driver loses its place in the server's answer when a statement
    // has some thousands of parameters, and SQLite takes at most 32,766.
    const bool liga = vistas.size() <= kItensLigados;
    QStringList pais;
    QVector<QVariant> valores;
    for (auto i = porRevisao.cbegin(); i != porRevisao.cend(); ++i) {
        QStringList produtos;
        if (liga)
            valores << i.key();
        for (const QString& item : i.value()) {
            if (liga) {
                produtos << SqlParametro(c, 16);
                valores << item;
            } else {
                produtos << SqlTexto(item);
            }
        }
        pais << u"(E.AESTE_REV_PRODUTO = "_s + (liga ? SqlParametro(c, 2) : SqlTexto(i.key())) +
                    u" AND E.AESTE_COD_PRODUTO IN ("_s + produtos.join(u", "_s) + u"))"_s;
    }
    if (liga)
        valores << ValorTexto(c.gEmpresa) << ValorTexto(c.gUnidade);
    const bool todas = colunas == ColunasEstrutura::Todas;
    const QString sql =
        (todas ? u"SELECT E.AESTE_COD_PRODUTO, E.AESTE_REV_PRODUTO, E.AESTE_COD_COMP, E.AESTE_REV_COMP, E.AESTE_QNT_UTIL,"
                                " E.AESTE_SEQUENCIA, E.AESTE_OPERACAO, E.AESTE_COD_PROJETO, E.AESTE_NRO_PECAS, E.AESTE_COMPRIMENTO,"
                                " E.AESTE_LARGURA, D.AITDT_PROCEDENCIA, P.APROC_TIPO, P.APROC_GERA_ALO,"
                                " CASE WHEN EXISTS (SELECT 1 FROM ENGAESTE F WHERE F.AESTE_COD_PRODUTO = E.AESTE_COD_COMP"
                                " AND F.AESTE_REV_PRODUTO = E.AESTE_REV_COMP) THEN 1 ELSE 0 END AS TEM"
                                " FROM ENGAESTE E CROSS JOIN ENGAITCD I CROSS JOIN ENGAITDT D"
                                " LEFT JOIN GRLAPROC P ON P.APROC_CODIGO = D.AITDT_PROCEDENCIA WHERE ("_s
               : u"SELECT E.AESTE_COD_PRODUTO, E.AESTE_REV_PRODUTO, E.AESTE_COD_COMP, E.AESTE_REV_COMP, E.AESTE_QNT_UTIL,"
                                " D.AITDT_PROCEDENCIA FROM ENGAESTE E CROSS JOIN ENGAITCD I CROSS JOIN ENGAITDT D WHERE ("_s) +
        pais.join(u" OR "_s) +
        u") AND I.AITCD_COD_ITEM = E.AESTE_COD_COMP AND D.AITDT_COD_ITEM = E.AESTE_COD_COMP AND D.AITDT_EMPRESA = "_s +
        (liga ? SqlParametro(c, 2) : SqlTexto(c.gEmpresa)) + u" AND D.AITDT_UNIDADE = "_s +
        (liga ? SqlParametro(c, 8) : SqlTexto(c.gUnidade)) +
        u" AND NOT EXISTS (SELECT 1 FROM GRLASTDC S WHERE S.ASTDC_CODIGO = I.AITCD_STS_DOCUM"
                       " AND S.ASTDC_INATIVO = 'S') ORDER BY E.AESTE_COD_PRODUTO, E.AESTE_REV_PRODUTO, E.AESTE_COD_COMP,"
                       " E.AESTE_REV_COMP"_s;
    for (const ChaveItem& k : itens)
        r.insert(k, {});
    for (auto rs = c.bd().consulta(sql, valores); !rs.eof(); rs.proximo()) {
        ComponenteEstrutura e;
        e.item = rs.texto(2);
        e.revisao = rs.texto(3);
        e.quantidade = ConverteNumero(c, rs.campo(4));
        if (todas) {
            e.sequencia = rs.texto(5);
            e.operacao = rs.texto(6);
            e.projeto = rs.texto(7);
            e.pecas = ConverteNumero(c, rs.campo(8));
            e.comprimento = ConverteNumero(c, rs.campo(9));
            e.largura = ConverteNumero(c, rs.campo(10));
            e.procedencia = rs.texto(11);
            e.passagem = rs.texto(12).trimmed() == QLatin1String("X");
            e.geraAlocacao = rs.texto(13).trimmed() != QLatin1String("N");
            e.temEstrutura = rs.campo(14).toInt() == 1;
        } else {
            e.procedencia = rs.texto(5);
        }
        // Under the key as the caller gave it (the stored text may carry its width's blanks,
        // which the key's comparison leaves out).
        const auto k = r.find(ChaveItem{rs.texto(0), rs.texto(1)});
        if (k != r.end())
            k->append(e);
    }
    return r;
}

} // namespace qor::GeracaoOP
