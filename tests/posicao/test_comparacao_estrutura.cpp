// The structure comparison with the MRP events of a delivery: the tree form of the explosion
// (order, rounding by level, the product and cycles not expanded again), the checks of the
// screens, the comparison of bought (and made) components and the explosion left as the result.

#include "msv/PlantaMSV.h"

#include "common/quadro/Grade.h"
#include "mps/posicao/ComparacaoEstrutura.h"
#include "mps/posicao/frmConMPSSuT.h"
#include "mps/posicao/frmConMPSSum.h"
#include "mps/producao/LeituraEstrutura.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include <QLineEdit>
#include <QTest>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
using namespace qor::posicao;

namespace {

QStringList Texto(const QVector<LinhaExplosao>& linhas)
{
    QStringList r;
    for (const LinhaExplosao& l : linhas)
        r << QString(l.nivel * 2, QLatin1Char(' ')) + l.item.trimmed() + S("/") + l.revisao.trimmed() + S(" ") +
                 l.procedencia.trimmed() + S(" x") + QString::number(l.porUnidade) + S(" = ") +
                 QString::number(l.calculada, 'f', 4);
    return r;
}

GeracaoOP::ComponenteEstrutura Comp(const char* item, double qtd, const char* proc, const char* seq)
{
    GeracaoOP::ComponenteEstrutura c;
    c.item = S(item);
    c.revisao = S("01");
    c.quantidade = qtd;
    c.procedencia = S(proc);
    c.sequencia = S(seq);
    return c;
}

} // namespace

// Depth first in the order of the sequence; a row of the product's code (another revision too)
// and a row already on its path are listed, not expanded; levels 0 and 1 keep four decimals,
// deeper rows three, each from its parent's rounded value; each revision read once.
TEST(ArvoreEstrutura, OrdemArredondamentoECiclos)
{
    GeracaoOP::Estruturas e;
    e.insert({S("PROD"), S("01")}, {Comp("PAR", 3, "C", "20"), Comp("SUB", 0.33337, "F", "10")});
    e.insert({S("SUB"), S("01")}, {Comp("CIC", 3, "F", "10"), Comp("POR", 2, "C", "20")});
    e.insert({S("CIC"), S("01")}, {Comp("SUB", 1, "F", "10"), Comp("PAR", 0.5, "C", "20")});
    GeracaoOP::ComponenteEstrutura produto = Comp("PROD", 1, "F", "30");
    produto.revisao = S("02");
    e[{S("CIC"), S("01")}] << produto;
    ArvoreEstrutura a({S("PROD"), S("01")}, S("F"), 1);
    int leituras = 0;
    while (!a.terminou()) {
        GeracaoOP::Estruturas lidas;
        for (const GeracaoOP::ChaveItem& k : a.pendentes())
            lidas.insert(k, e.value(k));
        a.recebe(lidas);
        ++leituras;
    }
    EXPECT_EQ(Texto(a.linhas()), (QStringList{S("PROD/01 F x1 = 1.0000"),
                                              S("  SUB/01 F x0.33337 = 0.3334"),
                                              S("    CIC/01 F x3 = 1.0000"),    // 0.3334 x 3 = 1.0002, shown 1,000
                                              S("      SUB/01 F x1 = 1.0000"),  // on its path: not again
                                              S("      PAR/01 C x0.5 = 0.5000"),
                                              S("      PROD/02 F x1 = 1.0000"), // the product: not again
                                              S("    POR/01 C x2 = 0.6670"),
                                              S("  PAR/01 C x3 = 3.0000")}));
    EXPECT_EQ(leituras, 3);
    EXPECT_EQ(a.lidas(), 5); // PROD, SUB, CIC, and PAR and POR without a structure
    // Compared: the bought components summed by code and revision (PAR twice); with the made
    // ones, SUB's two rows and CIC; never a pass-through item.
    const QHash<QString, QString> tipos{{S("C"), S("C")}, {S("F"), S("F")}, {S("X"), S("X")}};
    QStringList compradas, todas;
    for (const LinhaComparacao& l : SomaComparadas(a.linhas(), tipos, false))
        compradas << l.item + S(" ") + QString::number(l.estrutura, 'f', 4);
    for (const LinhaComparacao& l : SomaComparadas(a.linhas(), tipos, true))
        todas << l.item + S(" ") + QString::number(l.estrutura, 'f', 4);
    EXPECT_EQ(compradas, (QStringList{S("PAR 3.5000"), S("POR 0.6670")}));
    EXPECT_EQ(todas, (QStringList{S("PROD 1.0000"), S("SUB 1.3334"), S("CIC 1.0000"), S("PAR 3.5000"), S("PROD 1.0000"),
                                  S("POR 0.6670")}));
    EXPECT_FALSE(Comparada(S(" "), tipos, true));
    EXPECT_FALSE(Comparada(S("X"), tipos, true));
}

namespace {

// PROD/01 (made, "F"): SUB x2 (made), PAR x3 (bought), KIT x1 (pass-through, with PAR x1);
// SUB/01: POR x1.5 and PAR x4 (bought). SOFAB/01 (made) holds only SUB and KIT.
// Deliveries of PROD/01 in ESTOQUE on 05/03/2026 with priorities 9 (10) and 5 (4); events of
// both: PAR 110 planned and 20 firm, POR 30 firm, SUB 25, KIT 5, PROD 9.
struct PlantaComparacao : PlantaMSV {
    PlantaComparacao()
    {
        banco.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("F")}, {S("APROC_TIPO"), S("F")}});
        banco.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("C")}, {S("APROC_TIPO"), S("C")}});
        Item(S("PROD"), S("Produto montado"), S("01"), S("F"));
        Item(S("SOFAB"), S("Só fabricados"), S("01"), S("F"));
        Item(S("SUB"), S("Subconjunto"), S("01"), S("F"));
        Item(S("PAR"), S("Parafuso"), S("01"), S("C"));
        Item(S("POR"), S("Porca"), S("01"), S("C"));
        Item(S("KIT"), S("Kit de montagem"), S("01"), S("X"));
        for (const char* i : {"PROD", "SOFAB", "PAR"})
            banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")}, {S("APEST_COD_ITEM"), S(i)}});
        for (const auto& [i, r] : {std::pair{"PROD", "01"}, std::pair{"PROD", "02"}, std::pair{"SOFAB", "01"}})
            banco.insere(S("ENGAIREV"), {{S("AIREV_COD_ITEM"), S(i)}, {S("AIREV_REV_ITEM"), S(r)},
                                         {S("AIREV_DATA_REVISAO"), S("20260101")}});
        Link("PROD", "SUB", 2, 10);
        Link("PROD", "PAR", 3, 20);
        Link("PROD", "KIT", 1, 30);
        Link("SUB", "POR", 1.5, 10);
        Link("SUB", "PAR", 4, 20);
        Link("KIT", "PAR", 1, 10);
        Link("SOFAB", "SUB", 1, 10);
        Link("SOFAB", "KIT", 1, 20);
        // A bought item with a structure: refused as a product.
        Link("PAR", "POR", 1, 10);
        Entrega(S("ESTOQUE"), S("PROD"), S("01"), S("20260305"), S("9"), 10);
        Entrega(S("ESTOQUE"), S("PROD"), S("01"), S("20260305"), S("5"), 4);
        Entrega(S("ESTOQUE"), S("SOFAB"), S("01"), S("20260305"), S("9"), 3);
        Evento("PAR", 110, "P", "9");
        Evento("PAR", 20, "F", "5");
        Evento("POR", 30, "F", "9");
        Evento("SUB", 25, "P", "9");
        Evento("KIT", 5, "P", "9");
        Evento("PROD", 9, "F", "9");
        Evento("PAR", 1000, "F", "9", "20260306"); // another date
    }
    void Link(const char* pai, const char* comp, double qtd, int seq)
    {
        banco.insere(S("ENGAESTE"), {{S("AESTE_COD_PRODUTO"), S(pai)}, {S("AESTE_REV_PRODUTO"), S("01")},
                                     {S("AESTE_COD_COMP"), S(comp)}, {S("AESTE_REV_COMP"), S("01")},
                                     {S("AESTE_QNT_UTIL"), qtd}, {S("AESTE_SEQUENCIA"), QString::number(seq)}});
    }
    void Evento(const char* item, double bruta, const char* tipo, const char* prioridade, const char* data = "20260305")
    {
        banco.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")},
                                     {S("AEVEN_NUM_EVENTO"), QString::number(++eventos_)}, {S("AEVEN_TIPO_EVENTO"), S(tipo)},
                                     {S("AEVEN_APLICACAO"), S("ESTOQUE")}, {S("AEVEN_PRODUTO"), S("PROD")},
                                     {S("AEVEN_REV_PRODUTO"), S("01")}, {S("AEVEN_DAT_ENT_P"), S(data)},
                                     {S("AEVEN_PRIORIDADE"), S(prioridade)}, {S("AEVEN_COD_ITEM"), S(item)},
                                     {S("AEVEN_REVISAO_ITEM"), S("01")}, {S("AEVEN_QTD_BRUTA"), bruta}});
    }
    int eventos_ = 0;
};

QLineEdit* Caixa(FormConsulta& f, const char* nome) { return f.caixa(S(nome)); }

void Digita(FormConsulta& f, const char* item, const char* rev, const char* apl, const char* data, const char* qtd)
{
    Caixa(f, "txtCódigoItem")->setText(S(item));
    Caixa(f, "txtRevisão")->setText(S(rev));
    Caixa(f, "txtAplicação")->setText(S(apl));
    Caixa(f, "txtDataCont")->setText(S(data));
    Caixa(f, "txtQuantidade")->setText(S(qtd));
}

} // namespace

TEST(TelaComparacaoEstrutura, ChecaOsFiltros)
{
    PlantaComparacao p;
    frmConMPSSum f(p.c);
    const char* const semItem = "Código de item não cadastrado, inativo ou não possui estrutura, verifique e corrija";
    const char* const invalida = "Quantidade inválida. Verifique e corrija";
    struct Caso {
        const char *item, *rev, *apl, *data, *qtd, *mensagem;
    };
    const Caso casos[] = {
        {"", "01", "ESTOQUE", "05/03/2026", "1", "Código de item inválido, não pode estar em branco."},
        {"NADA", "01", "ESTOQUE", "05/03/2026", "1", semItem},
        {"PAR", "01", "ESTOQUE", "05/03/2026", "1", semItem}, // bought
        {"SUB", "01", "ESTOQUE", "05/03/2026", "1", semItem}, // no stock parameters
        {"PROD", "09", "ESTOQUE", "05/03/2026", "1", "Revisão para o Código de Item não cadastrada, verifique e corrija"},
        {"PROD", "02", "ESTOQUE", "05/03/2026", "1", "Estrutura não cadastrada para revisão informada, verifique e corrija"},
        {"PROD", "01", "", "05/03/2026", "1", "Aplicação inválida. Não pode estar em branco"},
        {"PROD", "01", "CLIENTE-X", "05/03/2026", "1",
         "Aplicação não possui registros no MSV para o item/revisão informado. Verifique e corrija"},
        {"PROD", "01", "ESTOQUE", "31/02/2026", "1", "Data inválida. Corrija e tente novamente."},
        {"PROD", "01", "ESTOQUE", "06/03/2026", "1",
         "Data não possui registros no MSV para o item/revisão/aplicação informado. Verifique e corrija"},
        {"PROD", "01", "ESTOQUE", "05/03/2026", "0", invalida},
        {"PROD", "01", "ESTOQUE", "05/03/2026", "abc", invalida},
        {"PROD", "01", "ESTOQUE", "05/03/2026", "100000000", "Quantidade excede a permitida. Verifique e corrija"},
    };
    for (const Caso& k : casos) {
        Digita(f, k.item, k.rev, k.apl, k.data, k.qtd);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)}) << k.item << " " << k.rev << " " << k.data << " " << k.qtd;
    }
    // The largest quantity passes; "&Consultar" keeps the typed revision and quantity.
    Digita(f, "PROD", "01", "ESTOQUE", "05/03/2026", "99999999,999");
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(Caixa(f, "txtQuantidade")->text(), S("99.999.999,999"));
    // Enter on the date fills in the quantity of the higher priority number.
    Caixa(f, "txtDataCont")->setFocus();
    QTest::keyClick(Caixa(f, "txtDataCont"), Qt::Key_Return);
    EXPECT_EQ(Caixa(f, "txtQuantidade")->text(), S("10,000"));
}

// Bought components below a made sub-assembly, one in two branches summed, events of both
// priorities of the date; 1.5.5.4 compares the made ones too (the product against its own
// events), never the pass-through kit; the grouped event read agrees with the per-row one.
TEST(TelaComparacaoEstrutura, CompraEFabricadosContraEventos)
{
    PlantaComparacao p;
    frmConMPSSum f(p.c);
    Digita(f, "PROD", "01", "ESTOQUE", "05/03/2026", "10");
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("comparacao_msv_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("comparacao_msv_relatorio", RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); }));
    const EntregaComparada e{S("PROD"), S("01"), S("ESTOQUE"), S("20260305")};
    const auto somas = LeSomasEventos(p.c, e);
    for (const LinhaComparacao& l : f.resultado().comparacao) {
        const SomaEventos uma = LeSomaEventos(p.c, e, l.item, l.revisao);
        EXPECT_EQ(uma.todos, l.eventos.todos) << l.item.toStdString();
        EXPECT_EQ(uma.firmes, l.eventos.firmes) << l.item.toStdString();
    }
    EXPECT_EQ(somas.size(), 5); // every component of the delivery's events, in one read
    // The structure once per level, then the types, descriptions and event sums in one read.
    const long long antes = p.c.bd().comandosEnviados();
    const ResultadoComparacao r = ComparaEstrutura(p.c, e, S("F"), 10, false);
    int niveis = 0;
    for (const LinhaExplosao& l : r.explosao)
        niveis = std::max(niveis, l.nivel);
    EXPECT_LE(p.c.bd().comandosEnviados() - antes, niveis + 2);

    frmConMPSSuT t(p.c);
    Digita(t, "PROD", "01", "ESTOQUE", "05/03/2026", "10");
    t.cmdConsultar_Click();
    EXPECT_GOLDEN("comparacao_mrp_grade", TextoGrade(*t.grdconsulta()));
    EXPECT_GOLDEN("comparacao_mrp_relatorio", RelatorioImpresso(p.banco.pasta(), [&] { t.cmdImprimir_Click(); }));
}

// Without a bought component the explosion stays, by levels, and prints; with no events at
// all the compared quantities stand against zeros.
TEST(TelaComparacaoEstrutura, SemCompradosFicaAExplosao)
{
    PlantaComparacao p;
    frmConMPSSum f(p.c);
    Digita(f, "SOFAB", "01", "ESTOQUE", "05/03/2026", "3");
    p.banco.bd().executa(S("DELETE FROM ENGAESTE WHERE AESTE_COD_PRODUTO = 'SUB'"));
    p.banco.bd().executa(S("DELETE FROM ENGAESTE WHERE AESTE_COD_PRODUTO = 'KIT'"));
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("comparacao_explosao_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("comparacao_explosao_relatorio", RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); }));

    // SOFAB's own events are none: SUB (made) against zeros in 1.5.5.4.
    frmConMPSSuT t(p.c);
    Digita(t, "SOFAB", "01", "ESTOQUE", "05/03/2026", "3");
    t.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(t, "Item"), (QStringList{S("SOFAB"), S("SUB")}));
    EXPECT_EQ(ColunaAparada(t, "Eventos"), (QStringList{S("0,000"), S("0,000")}));
    EXPECT_EQ(ColunaAparada(t, "Diferenca"), (QStringList{S("3,000"), S("3,000")}));
}
