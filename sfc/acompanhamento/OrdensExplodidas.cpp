#include "sfc/acompanhamento/OrdensExplodidas.h"

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "sfc/plano/PlanoOrdem.h"

namespace qor::sfc {

namespace {

// The delivered quantity of the order in scope: its transfers to stock other than zero.
const QString kProduzida = QStringLiteral(
    "COALESCE((SELECT SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR WHERE CPRAOPTR.AOPTR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
    " AND CPRAOPTR.AOPTR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPTR.AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"
    " AND CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0), 0)");

const QString kCampos = QStringLiteral(
    "CPRAOPSF.AOPSF_APLICACAO AS APLICACAO, CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM,"
    " ENGAITCD.AITCD_DESCRICAO AS DESCITEM, CPRAOPSF.AOPSF_DATA_INI AS DataIni, CPRAOPSF.AOPSF_HORA_INI AS HoraIni,"
    " CPRAOPSF.AOPSF_DATA_NEC AS Necessidade, CPRAOPSF.AOPSF_QTD_FABRICAR AS PRODUZIR, ");
const QString kFimCampos = QStringLiteral(" AS PRODUZIDA, CPRAOPSF.AOPSF_DATA_EFET AS Processo, CPRAOPSF.AOPSF_DATA_TER AS Encerrada");

// The listed orders' conditions on the order table `t` and item table `i`.
CondicoesSql Condicoes(const Contexto& c, const FiltroExplodidas& f, const QString& t, const QString& i)
{
    CondicoesSql w;
    w.compara(t + QStringLiteral(".AOPSF_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(t + QStringLiteral(".AOPSF_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(t + QStringLiteral(".AOPSF_COD_ITEM"), QStringLiteral(">="), Pad(f.itemInicial, kLargItem))
        .compara(t + QStringLiteral(".AOPSF_COD_ITEM"), QStringLiteral("<="), Pad(f.itemFinal, kLargItem))
        .compara(t + QStringLiteral(".AOPSF_APLICACAO"), QStringLiteral(">="), Pad(f.aplicacaoInicial, kLargAplicacao))
        .compara(t + QStringLiteral(".AOPSF_APLICACAO"), QStringLiteral("<="), Pad(f.aplicacaoFinal, kLargAplicacao))
        .e(t + QStringLiteral(".AOPSF_COD_ITEM = ") + i + QStringLiteral(".AITCD_COD_ITEM"))
        .faixa(t + QStringLiteral(".AOPSF_DATA_INI"), f.inicioInicial, f.inicioFinal)
        .faixa(t + QStringLiteral(".AOPSF_DATA_NEC"), f.necessidadeInicial, f.necessidadeFinal);
    const QString status = CondicaoStatus(f.status, t + QStringLiteral(".AOPSF_DATA_EFET"), t + QStringLiteral(".AOPSF_DATA_TER"));
    if (!status.isEmpty())
        w.e(status);
    return w;
}

} // namespace

QString SqlOrdensExplodidas(const Contexto& c, const FiltroExplodidas& f)
{
    return QStringLiteral("SELECT ") + kCampos + kProduzida + kFimCampos + QStringLiteral(" FROM CPRAOPSF, ENGAITCD") +
           Condicoes(c, f, QStringLiteral("CPRAOPSF"), QStringLiteral("ENGAITCD")).where() +
           QStringLiteral(" ORDER BY CPRAOPSF.AOPSF_DATA_INI, CPRAOPSF.AOPSF_HORA_INI, CPRAOPSF.AOPSF_NUM_OP");
}

QString SqlOrdensDaGeracao(const Contexto& c, const FiltroExplodidas& f)
{
    CondicoesSql w;
    w.compara(QStringLiteral("G.CODIGOEMP"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("G.CODIGOUNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("G.OP <> G.OPORIGEM AND CPRAOPSF.AOPSF_EMPRESA = G.CODIGOEMP AND CPRAOPSF.AOPSF_UNIDADE = G.CODIGOUNIDADE"
                          " AND CPRAOPSF.AOPSF_NUM_OP = G.OP AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"))
        .e(QStringLiteral("G.OPORIGEM IN (SELECT O.AOPSF_NUM_OP FROM CPRAOPSF O, ENGAITCD I") +
           Condicoes(c, f, QStringLiteral("O"), QStringLiteral("I")).where() + QStringLiteral(")"));
    return QStringLiteral("SELECT G.OPORIGEM AS OPORIGEM, ") + kCampos + kProduzida + kFimCampos +
           QStringLiteral(" FROM GERAOPMPS G, CPRAOPSF, ENGAITCD") + w.where() +
           QStringLiteral(" ORDER BY G.OPORIGEM, CPRAOPSF.AOPSF_DATA_INI, CPRAOPSF.AOPSF_HORA_INI, CPRAOPSF.AOPSF_NUM_OP");
}

} // namespace qor::sfc
