#include "mps/producao/AlocacoesItem.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "mps/producao/OrdensItem.h"
#include "platform/Db.h"

#include <QSet>

namespace qor::AlocacoesItem {

QString SqlAlocacoes(const Contexto& c, const QString& item)
{
    return QStringLiteral(
               "SELECT AOPSF_NUM_OP AS NUM_OP, AALOC_LISTA AS LISTA, AALOC_LINHA AS LINHA, AOPSF_APLICACAO AS APLICACAO,"
               " AOPSF_DATA_INI AS DATA_INI, AOPSF_DATA_EMISSAO AS DATA_EMISSAO, AOPSF_DATA_NEC AS DATA_NEC,"
               " AOPSF_COD_ITEM AS ITEMOP, AITCD_DESCRICAO AS ITEMDESCRICAO, SUM(AALOC_QTD_REQ) AS QTD_REQ,"
               " SUM(AALOC_QTD_ATENDIDA) AS QTD_ATEN, SUM(AALOC_QTD_REQ - AALOC_QTD_ATENDIDA) AS SALDO"
               " FROM ADMAALOC, CPRAOPSF, ENGAITCD WHERE AALOC_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" AND AALOC_UNIDADE = ") + SqlTexto(c.gUnidade) +
           QStringLiteral(" AND AALOC_COD_ITEM = ") + SqlTexto(item, 16) +
           QStringLiteral(" AND AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE AND AOPSF_NUM_OP = AALOC_NUM_OP"
                          " AND AITCD_COD_ITEM = AOPSF_COD_ITEM"
                          " GROUP BY AOPSF_NUM_OP, AALOC_LISTA, AALOC_LINHA, AOPSF_APLICACAO, AOPSF_DATA_INI,"
                          " AOPSF_DATA_EMISSAO, AOPSF_DATA_NEC, AOPSF_COD_ITEM, AITCD_DESCRICAO"
                          " HAVING SUM(AALOC_QTD_REQ - AALOC_QTD_ATENDIDA) > 0"
                          " ORDER BY AOPSF_DATA_INI, AOPSF_NUM_OP, AALOC_LISTA, AALOC_LINHA");
}

QString NumeroOP(const QString& digitado)
{
    QString t = digitado;
    TiraApostrofo(t);
    return QString(QStringLiteral("0000000000") + t.trimmed()).right(10);
}

OrdemConsumidora QualificaOrdem(Contexto& c, const QString& op, const std::optional<FaixaInicio>& faixa)
{
    OrdemConsumidora o;
    if (op.trimmed().isEmpty()) {
        o.recusa = kMsgOPBranco;
        return o;
    }
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT AOPSF_COD_ITEM, AITCD_DESCRICAO, AOPSF_DATA_NEC, AOPSF_DATA_INI,"
                       " CASE WHEN AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' THEN 0 ELSE 1 END,"
                       " CASE WHEN AOPSF_NRO_IMPRESSAO = '00' THEN 0 ELSE 1 END,"
                       " CASE WHEN EXISTS (SELECT 1 FROM CPRAAPON WHERE AAPON_NUM_OP = AOPSF_NUM_OP) THEN 1 ELSE 0 END,"
                       " CASE WHEN ") +
        OrdensItem::SqlEmProcesso() +
        QStringLiteral(" THEN 1 ELSE 0 END FROM CPRAOPSF, ENGAITCD WHERE AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa) +
        QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" AND AOPSF_NUM_OP = ") +
        SqlTexto(op, 10) + QStringLiteral(" AND AITCD_COD_ITEM = AOPSF_COD_ITEM"));
    if (rs.eof()) {
        o.recusa = kMsgOPNaoCadastrada;
        return o;
    }
    const auto marcado = [&rs](int campo) { return rs.campo(campo).toInt() != 0; };
    if (marcado(4))
        o.recusa = kMsgOPEncerrada;
    else if (marcado(5))
        o.recusa = kMsgOPImpressa;
    else if (marcado(6))
        o.recusa = kMsgOPComApontamento;
    else if (marcado(7))
        o.recusa = kMsgOPEmProcesso;
    if (!o.recusa.isEmpty())
        return o;
    const QString inicio = rs.texto(3).trimmed();
    if (faixa && (inicio < faixa->inicial || inicio > faixa->final))
        return o;
    o.apta = true;
    o.item = rs.texto(0);
    o.descricao = rs.texto(1).trimmed();
    o.necessidade = rs.texto(2).trimmed();
    return o;
}

int AlteraFaixa(Contexto& c, const QStringList& ops, const FaixaInicio& faixa, const QString& novaData)
{
    int movidas = 0;
    QSet<QString> vistas;
    for (const QString& lida : ops) {
        const QString op = lida.trimmed();
        if (op.isEmpty() || vistas.contains(op))
            continue;
        vistas.insert(op);
        const OrdemConsumidora o = QualificaOrdem(c, op, faixa);
        if (o.apta && OrdensItem::AlteraDataInicioOP(c, op, o.item, novaData))
            ++movidas;
    }
    return movidas;
}

} // namespace qor::AlocacoesItem
