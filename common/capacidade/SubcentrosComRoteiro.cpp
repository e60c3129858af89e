/*
 * Looks up subcentres that routing operations in ENGAFOSC use, and the items routed on one of
 * them. DescricaoSubcentro runs its query at once, while the two Sql functions only return the
 * text of a pick list. The same EXISTS test decides in both subcentre look-ups, so a code the list
 * offers is also found by the description.
 */
#include "common/capacidade/SubcentrosComRoteiro.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sequencia {

std::optional<QString> DescricaoSubcentro(Contexto& c, const QString& subcentro)
{
    // EXISTS yields one row per subcentre however many operations use it.
    auto rs = c.bd().consulta(u"SELECT SUBCENTRO, DESC_SUBCENTRO, ABREV_SUBCENTRO FROM GRLASBCT WHERE EMPRESA = "_s +
                              SqlTexto(c.gEmpresa) + u" AND SUBCENTRO = "_s +
                              SqlTexto(subcentro, kLargSubcentro) +
                              u" AND EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_SUBCENTRO = SUBCENTRO)"_s);
    if (rs.eof())
        return std::nullopt;
    return SemBrancosFim(rs.texto(1));
}

QString SqlSubcentrosComFO(Contexto& c)
{
    return u"SELECT SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE EMPRESA = "_s +
           SqlTexto(c.gEmpresa) +
           u" AND EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_SUBCENTRO = SUBCENTRO) ORDER BY SUBCENTRO "_s;
}

QString SqlProdutosComFO(Contexto& c, const QString& subcentro)
{
    // Matching AFOSC_REV_ITEM to AITDT_RV_LIB ignores operations of the item's other revisions.
    return u"SELECT AITCD_COD_ITEM as Codigo, AITCD_DESCRICAO as Nome FROM ENGAITCD WHERE EXISTS (SELECT 1 FROM "
                          "ENGAITDT, ENGAFOSC WHERE AITDT_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND AITDT_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND AITDT_COD_ITEM = AITCD_COD_ITEM AND AFOSC_COD_ITEM = AITDT_COD_ITEM AND AFOSC_REV_ITEM = "
                          "AITDT_RV_LIB AND AFOSC_SUBCENTRO = "_s +
           SqlTexto(subcentro, kLargSubcentro) + u") ORDER BY AITCD_COD_ITEM "_s;
}

} // namespace qor::sequencia
