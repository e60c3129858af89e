/*
 * Runs the lookups behind order generation and composes two statements for its lists. The context
 * supplies the database together with the company, unit and user that the conditions are built
 * from. LeItemGeracao fills the ItemGeracao whose lot sizes AvisosDeLote later compares with a
 * quantity, without another read. SqlPlanejadores and SqlOPsGeradas only return text, which the
 * caller has to run. No state is kept between calls, so the functions need no order among
 * themselves.
 */
#include "mps/producao/ConsultasGeracao.h"

#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::GeracaoOP {

// The three checks are independent, so one quantity can collect several warnings. With an economic
// lot of 100, a maximum of 500 and a multiple of 30, a quantity of 80 is both too small and no
// multiple (remainder 20). A quantity equal to a limit gives no warning.
QStringList AvisosDeLote(double quantidade, const ItemGeracao& item)
{
    QStringList r;
    if (quantidade < item.loteEconomico)
        r << kMsgMenorLoteEconomico;
    if (quantidade > item.loteMaximo)
        r << kMsgMaiorLoteMaximo;
    // The zero test comes first so that no remainder is taken by a zero multiple.
    if (item.multiplo != 0 && RestoDecimal(quantidade, item.multiplo) != 0)
        r << kMsgNaoMultiplo;
    return r;
}

namespace {

// Gives "empresa = value AND unidade = value" with no AND at either end, so each caller must join
// it to its neighbours itself.
QString DaEmpresa(const Contexto& c, const QString& empresa, const QString& unidade)
{
    return empresa + u" = "_s + SqlTexto(c.gEmpresa) + u" AND "_s + unidade +
           u" = "_s + SqlTexto(c.gUnidade);
}

} // namespace

// One statement does both the check and the read: every condition must hold for a row to come
// back, so an empty result means that at least one failed, without telling which. A new
// requirement added here therefore also blocks items silently.
std::optional<ItemGeracao> LeItemGeracao(Contexto& c, const QString& item)
{
    const QString i = SqlTexto(item, 16);
    auto rs = c.bd().consulta(
        u"SELECT AITCD_UNID_MEDIDA, AITDT_PROCEDENCIA, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO,"
                       " APEST_PED_MULTIPLO, APEST_CICLO_FAB, AITDT_RV_LIB"
                       " FROM CSTADCIT, ADMAPEST, ENGAITDT, ENGAITCD WHERE AITCD_COD_ITEM = "_s + i +
        u" AND "_s + DaEmpresa(c, u"ADCIT_EMPRESA"_s, u"ADCIT_UNIDADE"_s) +
        u" AND ADCIT_COD_ITEM = AITCD_COD_ITEM"
                       " AND NOT EXISTS (SELECT 1 FROM GRLASTDC WHERE ASTDC_CODIGO = AITCD_STS_DOCUM AND ASTDC_INATIVO = 'S')"
                       " AND "_s + DaEmpresa(c, u"AITDT_EMPRESA"_s, u"AITDT_UNIDADE"_s) +
        u" AND AITDT_COD_ITEM = AITCD_COD_ITEM"
                       " AND EXISTS (SELECT 1 FROM ENGAESTE WHERE AESTE_COD_PRODUTO = AITCD_COD_ITEM AND AESTE_REV_PRODUTO = AITDT_RV_LIB)"
                       " AND EXISTS (SELECT 1 FROM ENGAIREV WHERE AIREV_COD_ITEM = AITCD_COD_ITEM AND AIREV_REV_ITEM = AITDT_RV_LIB"
                       " AND AIREV_DATA_EFE <> '00000000')"
                       " AND EXISTS (SELECT 1 FROM PROCGERAOP WHERE "_s +
        DaEmpresa(c, u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s) +
        u" AND PROCEDENCIA = AITDT_PROCEDENCIA) AND "_s +
        DaEmpresa(c, u"APEST_EMPRESA"_s, u"APEST_UNIDADE"_s) +
        u" AND APEST_COD_ITEM = AITCD_COD_ITEM ORDER BY 1"_s);
    // The fields may be read only after this test, and only the first row is used.
    if (rs.eof())
        return std::nullopt;
    ItemGeracao r;
    r.unidadeMedida = rs.texto(0).trimmed();
    r.procedencia = rs.texto(1).trimmed();
    r.loteEconomico = ConverteNumero(c, rs.campo(2));
    r.loteMaximo = ConverteNumero(c, rs.campo(3));
    r.multiplo = ConverteNumero(c, rs.campo(4));
    // Rounded to the nearest whole day, not cut: 2.6 becomes 3.
    r.ciclo = static_cast<int>(std::lround(ConverteNumero(c, rs.campo(5))));
    r.revisao = rs.texto(6);
    return r;
}

// An item without a row and an item with a blank planner both return an empty text, so the caller
// can't tell them apart.
QString PlanejadorDoItem(Contexto& c, const QString& item)
{
    auto rs = c.bd().consulta(u"SELECT APEST_PLANEJADOR FROM ADMAPEST WHERE "_s +
                              DaEmpresa(c, u"APEST_EMPRESA"_s, u"APEST_UNIDADE"_s) +
                              u" AND APEST_COD_ITEM = "_s + SqlTexto(item, 16));
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

// An empty optional means that the code is unknown; a planner whose short name is blank still
// returns a value, an empty text.
std::optional<QString> NomePlanejador(Contexto& c, const QString& planejador)
{
    auto rs = c.bd().consulta(u"SELECT NOMEABREV FROM VIEWDETMATR WHERE TIPO = 'PLNJ' AND CODIGO = "_s +
                              SqlTexto(planejador.trimmed()));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

bool PlanejadorTemItens(Contexto& c, const QString& planejador)
{
    auto rs = c.bd().consulta(u"SELECT 1 FROM ADMAPEST WHERE "_s +
                              DaEmpresa(c, u"APEST_EMPRESA"_s, u"APEST_UNIDADE"_s) +
                              u" AND APEST_PLANEJADOR = "_s + SqlTexto(planejador, kLargPlanejador));
    return !rs.eof();
}

// Uses the same view and the same TIPO condition as NomePlanejador, so the list and the check of a
// typed code agree on who is a planner.
QString SqlPlanejadores()
{
    return u"SELECT VIEWDETMATR.CODIGO as Codigo, VIEWDETMATR.NOMEABREV AS Nome FROM VIEWDETMATR"
                          " WHERE TIPO = 'PLNJ' ORDER BY 1 "_s;
}

// Two rows must agree: the application itself must be open, and its row for this company and unit
// must permit orders. An application without such a row is refused.
std::optional<QString> AplicacaoPermiteOP(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(u"SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT WHERE AAPLC_CODIGO = "_s +
                              SqlTexto(aplicacao, 15) +
                              u" AND AAPLC_ENCERRADA = 'N' AND AAPDT_APLICACAO = AAPLC_CODIGO AND "_s +
                              DaEmpresa(c, u"AAPDT_EMPRESA"_s, u"AAPDT_UNIDADE"_s) +
                              u" AND AAPDT_PERMITE_OP = 'S'"_s);
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

// GERAOPMPS ties each order to the first order of its run, so filtering on OPORIGEM brings the
// whole run and not just that order. The aliases are the field names that ColunasOrdens looks up;
// renaming one here empties its column there.
QString SqlOPsGeradas(const Contexto& c, const QString& primeiraOP)
{
    return u"SELECT AOPSF_NUM_OP AS OP, AOPSF_COD_ITEM AS COD_ITEM, AOPSF_DATA_INI AS DATA_INI,"
                          " AOPSF_HORA_INI AS HORA_INI, AOPSF_DATA_NEC AS DATA_NEC, AOPSF_QTD_FABRICAR AS QTD_FABRICAR,"
                          " AOPSF_REVISAO AS REVISAO, AOPSF_APLICACAO AS APLICACAO FROM CPRAOPSF, GERAOPMPS WHERE "_s +
           DaEmpresa(c, u"AOPSF_EMPRESA"_s, u"AOPSF_UNIDADE"_s) +
           u" AND CODIGOEMP = AOPSF_EMPRESA AND CODIGOUNIDADE = AOPSF_UNIDADE AND OP = AOPSF_NUM_OP AND OPORIGEM = "_s +
           SqlTexto(primeiraOP, 10) + u" AND CODIGOMATRICULA = "_s + SqlTexto(c.gMatricula) +
           u" AND DATAATUAL <> '00000000' ORDER BY AOPSF_NUM_OP"_s;
}

} // namespace qor::GeracaoOP
