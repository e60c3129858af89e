#include "mps/producao/ConsultasGeracao.h"

#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"

#include <cmath>

namespace qor::GeracaoOP {

namespace {

QString DaEmpresa(const Contexto& c, const QString& empresa, const QString& unidade)
{
    return empresa + QStringLiteral(" = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" AND ") + unidade +
           QStringLiteral(" = ") + SqlTexto(c.gUnidade);
}

} // namespace

std::optional<ItemGeracao> LeItemGeracao(Contexto& c, const QString& item)
{
    const QString i = SqlTexto(item, 16);
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT AITCD_UNID_MEDIDA, AITDT_PROCEDENCIA, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO,"
                       " APEST_PED_MULTIPLO, APEST_CICLO_FAB, AITDT_RV_LIB"
                       " FROM CSTADCIT, ADMAPEST, ENGAITDT, ENGAITCD WHERE AITCD_COD_ITEM = ") + i +
        QStringLiteral(" AND ") + DaEmpresa(c, QStringLiteral("ADCIT_EMPRESA"), QStringLiteral("ADCIT_UNIDADE")) +
        QStringLiteral(" AND ADCIT_COD_ITEM = AITCD_COD_ITEM"
                       " AND NOT EXISTS (SELECT 1 FROM GRLASTDC WHERE ASTDC_CODIGO = AITCD_STS_DOCUM AND ASTDC_INATIVO = 'S')"
                       " AND ") + DaEmpresa(c, QStringLiteral("AITDT_EMPRESA"), QStringLiteral("AITDT_UNIDADE")) +
        QStringLiteral(" AND AITDT_COD_ITEM = AITCD_COD_ITEM"
                       " AND EXISTS (SELECT 1 FROM ENGAESTE WHERE AESTE_COD_PRODUTO = AITCD_COD_ITEM AND AESTE_REV_PRODUTO = AITDT_RV_LIB)"
                       " AND EXISTS (SELECT 1 FROM ENGAIREV WHERE AIREV_COD_ITEM = AITCD_COD_ITEM AND AIREV_REV_ITEM = AITDT_RV_LIB"
                       " AND AIREV_DATA_EFE <> '00000000')"
                       " AND EXISTS (SELECT 1 FROM PROCGERAOP WHERE ") +
        DaEmpresa(c, QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE")) +
        QStringLiteral(" AND PROCEDENCIA = AITDT_PROCEDENCIA) AND ") +
        DaEmpresa(c, QStringLiteral("APEST_EMPRESA"), QStringLiteral("APEST_UNIDADE")) +
        QStringLiteral(" AND APEST_COD_ITEM = AITCD_COD_ITEM ORDER BY 1"));
    if (rs.eof())
        return std::nullopt;
    ItemGeracao r;
    r.unidadeMedida = rs.texto(0).trimmed();
    r.procedencia = rs.texto(1).trimmed();
    r.loteEconomico = ConverteNumero(c, rs.campo(2));
    r.loteMaximo = ConverteNumero(c, rs.campo(3));
    r.multiplo = ConverteNumero(c, rs.campo(4));
    r.ciclo = static_cast<int>(std::lround(ConverteNumero(c, rs.campo(5))));
    r.revisao = rs.texto(6);
    return r;
}

QString PlanejadorDoItem(Contexto& c, const QString& item)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT APEST_PLANEJADOR FROM ADMAPEST WHERE ") +
                              DaEmpresa(c, QStringLiteral("APEST_EMPRESA"), QStringLiteral("APEST_UNIDADE")) +
                              QStringLiteral(" AND APEST_COD_ITEM = ") + SqlTexto(item, 16));
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

std::optional<QString> NomePlanejador(Contexto& c, const QString& planejador)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT NOMEABREV FROM VIEWDETMATR WHERE TIPO = 'PLNJ' AND CODIGO = ") +
                              SqlTexto(planejador.trimmed()));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

bool PlanejadorTemItens(Contexto& c, const QString& planejador)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT 1 FROM ADMAPEST WHERE ") +
                              DaEmpresa(c, QStringLiteral("APEST_EMPRESA"), QStringLiteral("APEST_UNIDADE")) +
                              QStringLiteral(" AND APEST_PLANEJADOR = ") + SqlTexto(planejador, kLargPlanejador));
    return !rs.eof();
}

QString SqlPlanejadores()
{
    return QStringLiteral("SELECT VIEWDETMATR.CODIGO as Codigo, VIEWDETMATR.NOMEABREV AS Nome FROM VIEWDETMATR"
                          " WHERE TIPO = 'PLNJ' ORDER BY 1 ");
}

std::optional<QString> AplicacaoPermiteOP(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT WHERE AAPLC_CODIGO = ") +
                              SqlTexto(aplicacao, 15) +
                              QStringLiteral(" AND AAPLC_ENCERRADA = 'N' AND AAPDT_APLICACAO = AAPLC_CODIGO AND ") +
                              DaEmpresa(c, QStringLiteral("AAPDT_EMPRESA"), QStringLiteral("AAPDT_UNIDADE")) +
                              QStringLiteral(" AND AAPDT_PERMITE_OP = 'S'"));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

QString SqlOPsGeradas(const Contexto& c, const QString& primeiraOP)
{
    return QStringLiteral("SELECT AOPSF_NUM_OP AS OP, AOPSF_COD_ITEM AS COD_ITEM, AOPSF_DATA_INI AS DATA_INI,"
                          " AOPSF_HORA_INI AS HORA_INI, AOPSF_DATA_NEC AS DATA_NEC, AOPSF_QTD_FABRICAR AS QTD_FABRICAR,"
                          " AOPSF_REVISAO AS REVISAO, AOPSF_APLICACAO AS APLICACAO FROM CPRAOPSF, GERAOPMPS WHERE ") +
           DaEmpresa(c, QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("AOPSF_UNIDADE")) +
           QStringLiteral(" AND CODIGOEMP = AOPSF_EMPRESA AND CODIGOUNIDADE = AOPSF_UNIDADE AND OP = AOPSF_NUM_OP AND OPORIGEM = ") +
           SqlTexto(primeiraOP, 10) + QStringLiteral(" AND CODIGOMATRICULA = ") + SqlTexto(c.gMatricula) +
           QStringLiteral(" AND DATAATUAL <> '00000000' ORDER BY AOPSF_NUM_OP");
}

} // namespace qor::GeracaoOP
