// The stock side of an item: the six totals of its locations (each location counted once, the
// available figures equal to the library's balances), its parameters and their texts, its log
// newest first and its substitutes.

#include "estoque/PlantaEstoque.h"

#include "common/planejamento/ModEspMPS.h"
#include "mps/estoque/EstoqueItem.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace E = qor::ModEstoqueItem;

TEST(EstoqueItem, TotaisContamCadaLocalUmaVez)
{
    // One location of each kind, alone: disp. consumption, blocked, inactive, disp. MRP,
    // blocked MRP, shipping.
    const struct {
        const char* caso;
        E::LocalEstoque local;
        E::TotaisEstoque t;
    } casos[] = {
        {"geral", {S("S"), S("N"), S("N"), S("A"), 10}, {10, 0, 0, 10, 0, 0}},
        {"expedição", {S("E"), S("N"), S("N"), S("A"), 10}, {10, 0, 0, 10, 0, 10}},
        {"bloqueada consumo", {S("S"), S("S"), S("N"), S("A"), 10}, {0, 10, 0, 10, 0, 0}},
        {"bloqueada MRP", {S("P"), S("N"), S("S"), S("A"), 10}, {10, 0, 0, 0, 10, 0}},
        {"bloqueada nos dois", {S("S"), S("S"), S("S"), S("A"), 10}, {0, 10, 0, 0, 10, 0}},
        {"inativa", {S("S"), S("N"), S("N"), S("I"), 10}, {0, 0, 10, 0, 0, 0}},
        {"inativa e bloqueada", {S("S"), S("S"), S("S"), S("I"), 10}, {0, 10, 10, 0, 10, 0}},
        {"saldo negativo", {S("S"), S("N"), S("N"), S("A"), -4}, {-4, 0, 0, -4, 0, 0}},
    };
    for (const auto& k : casos) {
        const E::TotaisEstoque t = E::Totaliza({k.local});
        EXPECT_EQ((std::vector<double>{t.disponivelConsumo, t.bloqueadoConsumo, t.inativo, t.disponivelMrp,
                                       t.bloqueadoMrp, t.expedicao}),
                  (std::vector<double>{k.t.disponivelConsumo, k.t.bloqueadoConsumo, k.t.inativo, k.t.disponivelMrp,
                                       k.t.bloqueadoMrp, k.t.expedicao}))
            << k.caso;
    }
}

TEST(EstoqueItem, DisponiveisIguaisAosSaldosDaBiblioteca)
{
    PlantaEstoque p;
    p.Local("ALM01", "S", "A", "N", "N", "Almoxarifado");
    p.Local("EXPED", "E", "A", "N", "N", "Expedição");
    p.Local("QUAR", "S", "A", "S", "N", "Quarentena");
    p.Local("INSP", "P", "A", "N", "S", "Inspeção");
    p.Local("VELHO", "S", "I", "S", "S", "Desativado");
    p.Estoque("P", "ALM01", 100);
    p.Estoque("P", "EXPED", 20);
    p.Estoque("P", "QUAR", 7);
    p.Estoque("P", "INSP", 3);
    p.Estoque("P", "VELHO", 50);
    p.Estoque("P", "SEMCAD", 999); // a location not registered: not listed
    p.Estoque("Q", "ALM01", 1);
    QVector<E::LocalEstoque> locais;
    QStringList nomes;
    for (auto rs = p.b.bd().consulta(E::SqlEstoqueLocalizacao(p.c, S("P"))); !rs.eof(); rs.proximo()) {
        nomes << rs.texto(S("LOCALIZACAO")).trimmed();
        locais.append({rs.texto(S("GENERICO")), rs.texto(S("BLOQCONSUMO")), rs.texto(S("BLOQMRP")), rs.texto(S("STATUS")),
                       rs.campo(S("QTDESTOQUE")).toDouble()});
    }
    EXPECT_EQ(nomes, (QStringList{S("ALM01"), S("EXPED"), S("INSP"), S("QUAR"), S("VELHO")}));
    const E::TotaisEstoque t = E::Totaliza(locais);
    EXPECT_DOUBLE_EQ(t.disponivelConsumo, ModEspMPS::CalculaSaldoEstoque(p.c, S("P"), S("DC")));
    EXPECT_DOUBLE_EQ(t.disponivelMrp, ModEspMPS::CalculaSaldoEstoque(p.c, S("P"), S("DM")));
    EXPECT_DOUBLE_EQ(t.disponivelConsumo, 123);
    EXPECT_DOUBLE_EQ(t.disponivelMrp, 127);
    EXPECT_DOUBLE_EQ(t.bloqueadoConsumo, 57);
    EXPECT_DOUBLE_EQ(t.bloqueadoMrp, 53);
    EXPECT_DOUBLE_EQ(t.inativo, 50);
    EXPECT_DOUBLE_EQ(t.expedicao, 20);
    EXPECT_EQ(E::TextoUso(S("S")) + E::TextoUso(S("E")) + E::TextoUso(S("P")) + E::TextoUso(S("N")),
              S("GeralExpediçãoProduçãoIndefinido"));
}

TEST(EstoqueItem, ParametrosETextos)
{
    PlantaEstoque p;
    EXPECT_FALSE(E::LeParametros(p.c, S("P")));
    p.b.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")}, {S("AITDT_COD_ITEM"), S("P")},
                               {S("AITDT_PROCEDENCIA"), S("F")}});
    EXPECT_FALSE(E::LeParametros(p.c, S("P"))); // no parameter row for the unit
    p.b.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")}, {S("APEST_COD_ITEM"), S("P")},
                               {S("APEST_PLANEJADOR"), S("PAULO")}, {S("APEST_CICLO_FAB"), 4.75},
                               {S("APEST_PRZ_ENTREGA"), 12.5}, {S("APEST_LT_ECONOMICO"), 1250.0},
                               {S("APEST_ESTQ_MINIMO"), 10.0}, {S("APEST_PER_PEDIDOS"), S("7")},
                               {S("APEST_IND_RES_ESTQ"), S("5")}, {S("APEST_ANTECIPACAO"), S("3")},
                               {S("APEST_TEMPO_LT_ECO"), S("S")}, {S("APEST_TIPO_APLC"), S(" ")}});
    const auto par = E::LeParametros(p.c, S("P"));
    ASSERT_TRUE(par);
    EXPECT_EQ(par->cicloFabricacao, 4);
    EXPECT_EQ(par->prazoEntrega, 12);
    EXPECT_EQ(par->antecipacao, 3);
    EXPECT_DOUBLE_EQ(par->loteEconomico, 1250);
    EXPECT_DOUBLE_EQ(par->residualEstoque, 5);
    EXPECT_EQ(par->periodicidade, S("Quinzenal"));
    EXPECT_EQ(par->leadTime, S("Lead-Time proporcional ao Lote Econômico"));
    EXPECT_EQ(par->tipoAplicacao, S("Gera Ordens para Estoque"));
    EXPECT_EQ(par->procedencia + S("/") + par->unidadeMedida + S("/") + par->planejador, S("F/PC/PAULO"));

    const struct {
        const char* valor;
        const char* nome;
    } periodos[] = {{"0", ""}, {"10", ""}, {"X", ""}, {" ", ""}, {"1", "Anual"}, {"7", "Quinzenal"}, {"9", "Diário"}};
    for (const auto& k : periodos)
        EXPECT_EQ(E::NomePeriodicidade(S(k.valor)), S(k.nome)) << k.valor;
    EXPECT_EQ(E::TextoTipoAplicacao(S("E")), S("Gera Ordens para Aplicação"));
    EXPECT_EQ(E::TextoLeadTime(S("N")), S("Lead-Time não é proporcional ao Lote Econômico"));
}

TEST(EstoqueItem, LogDoItemMaisNovoPrimeiro)
{
    PlantaEstoque p;
    const auto log = [&](const char* item, const char* data, const char* hora, const char* op) {
        p.b.insere(S("LOGALOGI"), {{S("ALOGI_EMPRESA"), S("01")}, {S("ALOGI_UNIDADE"), S("UN01")}, {S("ALOGI_COD_ITEM"), S(item)},
                                   {S("ALOGI_DATA"), S(data)}, {S("ALOGI_HORA"), S(hora)}, {S("ALOGI_Operacao"), S(op)},
                                   {S("ALOGI_Matricula"), S("ANA")}});
    };
    log("P", "20260110", "081500", "Inclusão");
    log("P", "20260110", "163000", "Alteração");
    log("P", "20260110", "163000", "Alteração"); // the same line twice shows once
    log("P", "20251231", "235959", "Revisão");
    log("Q", "20270101", "000000", "Outro item");
    QStringList linhas;
    for (auto rs = p.b.bd().consulta(E::SqlLogItem(p.c, S("P"))); !rs.eof(); rs.proximo())
        linhas << rs.texto(0) + S(" ") + rs.texto(1) + S(" ") + rs.texto(2).trimmed();
    EXPECT_EQ(linhas, (QStringList{S("20260110 163000 Alteração"), S("20260110 081500 Inclusão"),
                                   S("20251231 235959 Revisão")}));
}

TEST(EstoqueItem, SubstitutosCadastrados)
{
    PlantaEstoque p;
    p.Item("S2", "Substituto dois", "KG");
    p.Item("S1", "Substituto um", "PC");
    const auto sub = [&](const char* s, double f) {
        p.b.insere(S("ENGASUBS"), {{S("ASUBS_COD_ITEM"), S("P")}, {S("ASUBS_COD_ITEM_SUB"), S(s)}, {S("ASUBS_FATOR"), f}});
    };
    sub("S2", 1234.5);
    sub("S1", 0.1234567);
    sub("S9", 2); // missing from the items: left out
    QStringList linhas;
    for (auto rs = p.b.bd().consulta(E::SqlSubstitutos(S("P"))); !rs.eof(); rs.proximo())
        linhas << rs.texto(S("SUBSTITUTO")).trimmed() + S(" ") + rs.texto(S("UM")).trimmed() + S(" ") +
                      QString::number(rs.campo(S("FATOR")).toDouble(), 'f', 7);
    EXPECT_EQ(linhas, (QStringList{S("S1 PC 0.1234567"), S("S2 KG 1234.5000000")}));
}
