// Hostile texts typed into the item search and into the key of an MSV delivery deletion: no
// row outside the key (or outside the company) is read or removed, and no box is shown.

#include "PlantaMSV.h"

#include "common/formas/frmBuscaItem.h"
#include "common/quadro/Grade.h"
#include "mps/msv/ModMSV.h"
#include "support/TextosHostis.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace M = qor::ModMSV;

namespace {

const QString kAcentos = S("AÇÃO-ÉÑü");

// Item codes listed by the search grid (its empty row left out).
QStringList Codigos(const Grade& g)
{
    QStringList r;
    for (int l = 1; l < g.linhas(); ++l)
        if (!g.texto(l, 0).trimmed().isEmpty())
            r << g.texto(l, 0).trimmed();
    return r;
}

} // namespace

TEST(TextoHostil, BuscaDeItemSoListaOQueOTextoDiz)
{
    PlantaMSV p;
    p.Item(kAcentos, kAcentos + S(" peça"), S("01"), S("P"));
    // An item of another company.
    p.banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("OUTRA-EMPRESA")}, {S("AITCD_DESCRICAO"), S("Alheio")}});
    p.banco.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("02")}, {S("AITDT_UNIDADE"), S("UN01")},
                                   {S("AITDT_COD_ITEM"), S("OUTRA-EMPRESA")}});
    MensagensGravadas msgs;
    frmBuscaItem busca(p.c, nullptr);
    for (const TextoHostil& h : TextosHostis()) {
        SCOPED_TRACE(h.nome);
        const QStringList esperado = h.texto == kAcentos ? QStringList{kAcentos} : QStringList{};
        // The exact code, then the description as a pattern.
        busca.txtDescricao->clear();
        busca.txtCodigoItem->setText(h.texto);
        busca.cmdConsultar_Click();
        EXPECT_EQ(Codigos(*busca.grdconsulta()), esperado);
        busca.txtCodigoItem->clear();
        busca.txtDescricao->setText(h.texto + S("%"));
        busca.cmdConsultar_Click();
        EXPECT_EQ(Codigos(*busca.grdconsulta()), esperado);
    }
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}

TEST(TextoHostil, ExclusaoDeEntregaSoRemoveAChaveDada)
{
    PlantaMSV p;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("1"), 20);
    p.Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260309"), S("1"), 5);
    // The same delivery in another company.
    p.banco.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("02")}, {S("AMSVN_UNIDADE"), S("UN01")},
                                   {S("AMSVN_APLICACAO"), S("ESTOQUE")}, {S("AMSVN_PRODUTO"), S("PROD-A")},
                                   {S("AMSVN_REV"), S("01")}});
    p.banco.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("02")}, {S("AMSET_UNIDADE"), S("UN01")},
                                   {S("AMSET_APLICACAO"), S("ESTOQUE")}, {S("AMSET_PRODUTO"), S("PROD-A")},
                                   {S("AMSET_REV"), S("01")}, {S("AMSET_ENTRE_CONT"), S("20260305")},
                                   {S("AMSET_PRIORIDADE"), S("9")}, {S("AMSET_PRIM_EVENTO"), M::kSemEvento}});
    MensagensGravadas msgs;
    const M::ChaveEntrega valida{S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9")};
    for (const TextoHostil& h : TextosHostis()) {
        SCOPED_TRACE(h.nome);
        // The hostile text in each part of the key in turn.
        for (QString M::ChaveEntrega::*parte : {&M::ChaveEntrega::aplicacao, &M::ChaveEntrega::produto,
                                                &M::ChaveEntrega::revisao, &M::ChaveEntrega::entregaContratual,
                                                &M::ChaveEntrega::prioridade}) {
            M::ChaveEntrega k = valida;
            k.*parte = h.texto;
            EXPECT_EQ(M::ExcluiEntrega(p.c, k), M::Resultado::NaoEncontrada);
            EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 4);
            EXPECT_EQ(p.banco.conta(S("VNDAMSVN")), 3);
        }
    }
    // The key itself removes its one delivery, in its company only.
    EXPECT_EQ(M::ExcluiEntrega(p.c, valida), M::Resultado::Gravado);
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 3);
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_EMPRESA = '02'")), 1);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}
