// The demo plant's function catalogue and grants: the catalogue is what the five programs'
// about boxes register from their menu tables, and the grants reach every path of the tables
// program (a code outside the catalogue, an inactive user holding grants).

#include "common/formas/frmSobre.h"
#include "programs/qorcrp/MenuQorCrp.h"
#include "programs/qorgera/CatalogoMenus.h"
#include "programs/qormps/MenuQorMps.h"
#include "programs/qorsfc/MenuQorSfc.h"
#include "programs/qorslp/MenuQorSlP.h"
#include "programs/qortab/MenuQorTab.h"
#include "tools/gerador/Gerador.h"
#include "support/Fixture.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

QStringList Linhas(BancoTeste& t, const QString& sql)
{
    return LinhasLidas(t.bd().consulta(sql), u"|"_s);
}

} // namespace

TEST(PlantaDemo, CatalogoComoOSobreDosProgramasEPermissoesDeCadaCaminho)
{
    BancoTeste sobre;
    const QList<QPair<ProgramaInfo, TabelaMenu>> programas = {
        {InfoQorMps(), MenuQorMps()}, {InfoQorCrp(), MenuQorCrp()}, {InfoQorSfc(), MenuQorSfc()}, {InfoQorSlP(), MenuQorSlP()},
        {InfoQorTab(), MenuQorTab()}};
    for (const auto& [info, menu] : programas)
        ASSERT_TRUE(RegistraFuncoesMenu(sobre.ctx(), menu, info.nomeProduto));

    BancoTeste demo;
    gerador::PreenchePlanta(demo.bd(), 1, QDate(2026, 12, 14));
    gerador::GravaCatalogo(demo.bd(), CatalogoDosMenus());
    const QString catalogo = u"SELECT FUNCAO, DESCRICAO, NOME, MODULO FROM QORPMENUSEL ORDER BY FUNCAO"_s;
    const QStringList esperado = Linhas(sobre, catalogo);
    EXPECT_GT(esperado.size(), 90);
    EXPECT_EQ(Linhas(demo, catalogo), esperado);
    EXPECT_TRUE(esperado.contains(QString::fromUtf8("912|9.1.2-. Permissões|mnuTabPer|QorP - Tabelas")));

    // The restricted user keeps his grants in 01; outside the catalogue are the launcher's buttons
    // and one code no program has.
    const QString foraDoCatalogo = u"SELECT A.FUNCAO FROM AUTORIZAMATRS A WHERE A.MATRICULA = 'RESTRITO' AND A.CODIGOEMP = '01' AND NOT EXISTS "
        "(SELECT 1 FROM QORPMENUSEL Q WHERE Q.FUNCAO = A.FUNCAO) ORDER BY A.FUNCAO"_s;
    EXPECT_EQ(Linhas(demo, foraDoCatalogo), QStringList({u"1"_s, u"3"_s, u"77"_s}));
    EXPECT_EQ(demo.conta(u"AUTORIZAMATRS"_s, u"MATRICULA = 'RESTRITO' AND CODIGOEMP = '01'"_s), 15);
    // His grants in the second company include a submenu, whose caption carries "&".
    EXPECT_TRUE(Linhas(demo, u"SELECT Q.DESCRICAO FROM AUTORIZAMATRS A, QORPMENUSEL Q WHERE A.CODIGOEMP = '02' "
                                            "AND A.MATRICULA = 'RESTRITO' AND Q.FUNCAO = A.FUNCAO"_s)
                    .contains(u"1.3-. &Movimento"_s));
    // An inactive user holds grants.
    EXPECT_EQ(Linhas(demo, u"SELECT A.FUNCAO FROM AUTORIZAMATRS A, GRLAMATR M WHERE M.AMATR_MATRICULA = "
                                          "A.MATRICULA AND M.AMATR_STS_ATIVA = 'N' ORDER BY A.FUNCAO"_s),
              QStringList({u"1"_s, u"11"_s}));
}
