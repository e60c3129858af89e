// The MSV analysis queries (menu 1.5.3): the products without production sequence and the
// non-critical deliveries, their rows, the period and the reports' text.

#include "ocupacao/Planta.h"

#include "common/quadro/Grade.h"
#include "mps/consultas/AnaliseMSV.h"
#include "mps/consultas/frmConMPSEic.h"
#include "mps/consultas/frmConMPSEis.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Item(BancoTeste& db, const QString& codigo, const QString& descricao)
{
    db.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), codigo}, {S("AITCD_DESCRICAO"), descricao}});
}

void Roteiro(BancoTeste& db, const QString& item)
{
    db.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), item}, {S("AFOSC_REV_ITEM"), S("01")}, {S("AFOSC_OPERACAO"), S("0010")}});
}

// A production order of the item in a company and unit, with one operation or none.
void Ordem(BancoTeste& db, const QString& empresa, const QString& unidade, const QString& op, const QString& item,
           bool comOperacao)
{
    db.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), empresa}, {S("AOPSF_UNIDADE"), unidade}, {S("AOPSF_NUM_OP"), op},
                              {S("AOPSF_COD_ITEM"), item}});
    if (comOperacao)
        db.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), empresa}, {S("AOPFO_UNIDADE"), unidade}, {S("AOPFO_NUM_OP"), op}});
}

// Open deliveries (planned dates in March and April 2026) of products that can or cannot be
// made, with or without a production sequence; one of another company and unit.
void PlantaSemSequencia(BancoTeste& db)
{
    Planta p(db);
    Item(db, S("P1"), S("Roteiro sem sequência"));
    Item(db, S("P2"), S("Roteiro com sequência"));
    Item(db, S("P3"), S("Ordem com operação"));
    Item(db, S("P4"), S("Nem roteiro nem ordem"));
    Item(db, S("P5"), S("Ordem sem operação; com operação em outra unidade"));
    Item(db, S("P6"), S("Produto com duas aplicações"));
    Item(db, S("P7"), S("Entrega de outra empresa"));
    Item(db, S("P8"), S("Entregas finalizada e encerrada"));
    for (const char* r : {"P1", "P2", "P6", "P7", "P8"})
        Roteiro(db, S(r));
    db.insere(S("CPRASQPR"), {{S("ASQPR_SUBCENTRO"), S("SB01")}, {S("ASQPR_COD_ITEM"), S("P2")}, {S("ASQPR_SEQUENCIA"), 1}});
    Ordem(db, S("01"), S("UN01"), S("OP3"), S("P3"), true);
    Ordem(db, S("01"), S("UN01"), S("OP5"), S("P5"), false);
    Ordem(db, S("01"), S("UN02"), S("OP5B"), S("P5"), true);
    p.entrega(S("A1"), S("P1"), S("20260301"), S("20260310"), 10, 0);
    p.entrega(S("A1"), S("P1"), S("20260302"), S("20260311"), 10, 10); // several of one pair: one row
    p.entrega(S("A1"), S("P2"), S("20260301"), S("20260310"), 10, 0);
    p.entrega(S("A1"), S("P3"), S("20260301"), S("20260401"), 10, 0);
    p.entrega(S("A1"), S("P4"), S("20260301"), S("20260310"), 10, 0);
    p.entrega(S("A1"), S("P5"), S("20260301"), S("20260310"), 10, 0);
    p.entrega(S("A2"), S("P6"), S("20260301"), S("20260320"), 10, 0);
    p.entrega(S("A1"), S("P6"), S("20260301"), S("20260305"), 10, 0);
    p.entrega(S("A1"), S("P8"), S("20260301"), S("20260310"), 10, 0, S("F"));
    p.entrega(S("A1"), S("P8"), S("20260302"), S("20260310"), 10, 0, S("E"));
    db.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("02")}, {S("AMSVN_UNIDADE"), S("UN02")}, {S("AMSVN_APLICACAO"), S("A9")},
                              {S("AMSVN_PRODUTO"), S("P7")}, {S("AMSVN_REV"), S("01")}});
    db.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("02")}, {S("AMSET_UNIDADE"), S("UN02")}, {S("AMSET_APLICACAO"), S("A9")},
                              {S("AMSET_PRODUTO"), S("P7")}, {S("AMSET_ENTRE_CONT"), S("20260301")},
                              {S("AMSET_REV"), S("01")}, {S("AMSET_ENTREG_PREV"), S("20260315")}, {S("AMSET_QTD_ENC"), 5}, {S("AMSET_FLAGS"), S(" ")}});
}

// An open delivery of the company and unit (revision "01", priority "1") with its primary event.
void Entrega(BancoTeste& db, const QString& prod, const QString& contratual, const QString& prevista, double enc,
             double entregue, const QString& evento)
{
    if (db.conta(S("VNDAMSVN"), S("AMSVN_PRODUTO = '%1'").arg(prod)) == 0)
        db.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_UNIDADE"), S("UN01")}, {S("AMSVN_APLICACAO"), S("A1")},
                                  {S("AMSVN_PRODUTO"), prod}, {S("AMSVN_REV"), S("01")}});
    db.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")}, {S("AMSET_UNIDADE"), S("UN01")}, {S("AMSET_APLICACAO"), S("A1")},
                              {S("AMSET_PRODUTO"), prod}, {S("AMSET_REV"), S("01")}, {S("AMSET_ENTRE_CONT"), contratual},
                              {S("AMSET_PRIORIDADE"), S("1")}, {S("AMSET_ENTREG_PREV"), prevista},
                              {S("AMSET_QTD_ENC"), enc}, {S("AMSET_QTD_ENTREGUE"), entregue},
                              {S("AMSET_FLAGS"), S(" ")}, {S("AMSET_PRIM_EVENTO"), evento}});
}

// An MRP event of the delivery of A1/prod with that contractual date.
void Evento(BancoTeste& db, const QString& numero, const QString& prod, const QString& contratual, double necessidade,
            const QString& procedencia)
{
    db.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")}, {S("AEVEN_NUM_EVENTO"), numero},
                              {S("AEVEN_APLICACAO"), S("A1")}, {S("AEVEN_PRODUTO"), prod}, {S("AEVEN_REV_PRODUTO"), S("01")},
                              {S("AEVEN_DAT_ENT_P"), contratual}, {S("AEVEN_PRIORIDADE"), S("1")},
                              {S("AEVEN_QTD_NEC"), necessidade}, {S("AEVEN_PROCEDENCIA"), procedencia}});
}

// Deliveries of families F1 (Q1 to Q5) and F9 (Q6): Q1 with events without need (and a
// quantity wider than its report field), Q2 needing a bought quantity, Q3 a made one, Q4 one
// of a procedence missing from GRLAPROC, Q5 without events, a delivered one of Q1.
void PlantaNaoCriticas(BancoTeste& db)
{
    db.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("F")}, {S("APROC_TIPO"), S("F")}});
    db.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("C")}, {S("APROC_TIPO"), S("C")}});
    db.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("F1")}, {S("AFAVE_DESCRICAO"), S("Família um")}});
    db.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("F9")}, {S("AFAVE_DESCRICAO"), S("Família nove")}});
    for (const char* q : {"Q1", "Q2", "Q3", "Q4", "Q5", "Q6"}) {
        Item(db, S(q), S("Item ") + S(q));
        db.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), S(q)}, {S("ADFIT_FAM_VENDA"), S(q) == S("Q6") ? S("F9") : S("F1")}});
    }
    Entrega(db, S("Q1"), S("20260301"), S("20260310"), 1234567890123.0, 0, S("1"));
    Evento(db, S("1"), S("Q1"), S("20260301"), 0, S("F"));
    Evento(db, S("11"), S("Q1"), S("20260301"), 0, S("C"));
    Entrega(db, S("Q2"), S("20260302"), S("20260305"), 10, 4, S("2"));
    Evento(db, S("2"), S("Q2"), S("20260302"), 5, S("C"));
    Entrega(db, S("Q3"), S("20260303"), S("20260303"), 10, 0, S("3"));
    Evento(db, S("3"), S("Q3"), S("20260303"), 5, S("F"));
    Entrega(db, S("Q4"), S("20260304"), S("20260308"), 10, 0, S("4"));
    Evento(db, S("4"), S("Q4"), S("20260304"), 5, S("X"));
    Entrega(db, S("Q5"), S("20260305"), S("20260306"), 10, 0, S("5"));
    Evento(db, S("5"), S("Q5"), S("20260399"), 0, S("F")); // another delivery's date
    Entrega(db, S("Q1"), S("20260306"), S("20260306"), 10, 10, S("6"));
    Evento(db, S("6"), S("Q1"), S("20260306"), 0, S("F"));
    Entrega(db, S("Q6"), S("20260307"), S("20260301"), 10, 0, S("10"));
    Evento(db, S("10"), S("Q6"), S("20260307"), 0, S("F"));
}

QStringList Pares(const Grade& g)
{
    QStringList r;
    for (int l = 1; l < g.linhas(); ++l)
        r << g.texto(l, 0) + S("/") + g.texto(l, 1);
    return r;
}

} // namespace

TEST(ProdutosSemSequencia, ListaOsQuePodemSerFeitosSemSequenciaNoPeriodo)
{
    BancoTeste db;
    PlantaSemSequencia(db);
    frmConMPSEis f(db.ctx());
    struct Caso {
        const char* ini;
        const char* fim;
        QStringList pares;
    };
    const Caso casos[] = {
        {"", "", {"A1/P1", "A1/P3", "A1/P6", "A2/P6", "A9/P7"}},
        {"", "15032026", {"A1/P1", "A1/P6", "A9/P7"}},            // bounds inclusive
        {"150326", "", {"A1/P3", "A2/P6", "A9/P7"}},               // the short year expanded
        {"11032026", "19032026", {"A1/P1", "A9/P7"}}, // open, however much was delivered
    };
    for (const Caso& k : casos) {
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        f.caixa(S("txtEntregaFinal"))->setText(S(k.fim));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_TRUE(msgs.caixas().isEmpty()) << k.ini << " " << k.fim;
        EXPECT_EQ(Pares(*f.grdconsulta()), k.pares) << k.ini << " " << k.fim;
        EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    }
    f.caixa(S("txtEntregaInicial"))->clear();
    f.caixa(S("txtEntregaFinal"))->setText(S("15032026"));
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("sem_sequencia_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("sem_sequencia_relatorio",
                  RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }, plat::Retrato));

    // A header click sorts the column descending first, then ascending.
    f.grdconsulta_Click(f.colunaDe(S("Aplicacao")));
    EXPECT_EQ(Pares(*f.grdconsulta()), (QStringList{S("A9/P7"), S("A1/P1"), S("A1/P6")}));
    f.grdconsulta_Click(f.colunaDe(S("CodigoItem")));
    EXPECT_EQ(Pares(*f.grdconsulta()), (QStringList{S("A1/P1"), S("A1/P6"), S("A9/P7")}));
}

TEST(ProdutosSemSequencia, NadaEncontradoEDatasInvertidas)
{
    BancoTeste db;
    PlantaSemSequencia(db);
    frmConMPSEis f(db.ctx());
    f.caixa(S("txtEntregaInicial"))->setText(S("01012027"));
    f.cmdConsultar_Click();
    EXPECT_EQ(Pares(*f.grdconsulta()), QStringList{S("Sem informação/")});
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());

    f.caixa(S("txtEntregaFinal"))->setText(S("31122026"));
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, S("Data Final deve ser maior ou igual a data inicial"));
}

TEST(EntregasNaoCriticas, SemNecessidadeDoTipoDePlanoNoPeriodoEFamilias)
{
    BancoTeste db;
    PlantaNaoCriticas(db);
    frmConMPSEic f(db.ctx());
    struct Caso {
        bool compras, prevista;
        const char *ini, *fim, *familiaFim;
        QStringList produtos; // in the grid's order
    };
    const Caso casos[] = {
        {false, false, "", "", "ZZZZZZZZZZ", {"Q1", "Q2", "Q4", "Q6"}},
        {true, false, "", "", "ZZZZZZZZZZ", {"Q1", "Q3", "Q6"}},
        {false, false, "", "", "F5", {"Q1", "Q2", "Q4"}},
        {false, true, "", "", "ZZZZZZZZZZ", {"Q6", "Q2", "Q4", "Q1"}},
        {false, true, "05032026", "08032026", "ZZZZZZZZZZ", {"Q2", "Q4"}},
        {false, false, "02032026", "04032026", "ZZZZZZZZZZ", {"Q2", "Q4"}},
    };
    for (const Caso& k : casos) {
        f.marca(k.compras ? S("optTipoPlano1") : S("optTipoPlano0"))->click();
        f.marca(k.prevista ? S("optData1") : S("optData0"))->click();
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        f.caixa(S("txtEntregaFinal"))->setText(S(k.fim));
        f.caixa(S("txtFamiliaFinal"))->setText(S(k.familiaFim));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
        EXPECT_EQ(ColunaAparada(f, "CodigoItem"), k.produtos) << k.compras << k.prevista << k.ini << k.familiaFim;
        EXPECT_EQ(f.findChild<QLabel*>(S("lblDataInicial"))->text(), k.prevista ? S("Prevista") : S("Contratual"));
    }

    // "Compras" while a result is shown runs it again at once.
    f.marca(S("optData0"))->click();
    f.caixa(S("txtEntregaInicial"))->clear();
    f.caixa(S("txtEntregaFinal"))->clear();
    f.cmdConsultar_Click();
    f.marca(S("optTipoPlano1"))->click();
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), (QStringList{S("Q1"), S("Q3"), S("Q6")}));
    f.marca(S("optTipoPlano0"))->click();
    EXPECT_GOLDEN("nao_criticas_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("nao_criticas_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // The first click on "Saldo" sorts ascending; the switch is shared, so "Produto" then
    // sorts ascending too (its own first click would go descending).
    f.grdconsulta_Click(f.colunaDe(S("Saldo")));
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), (QStringList{S("Q2"), S("Q4"), S("Q6"), S("Q1")}));
    f.grdconsulta_Click(f.colunaDe(S("CodigoItem")));
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), (QStringList{S("Q1"), S("Q2"), S("Q4"), S("Q6")}));

    // The family pick list offers the families with deliveries in the period of the date chosen.
    using namespace analisemsv;
    const auto familias = [&](DataEntrega d, const char* ini, const char* fim) {
        QStringList r;
        for (auto rs = db.bd().consulta(SqlFamiliasComEntregas(db.ctx(), d, {S(ini), S(fim)})); !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed();
        return r;
    };
    EXPECT_EQ(familias(DataEntrega::Contratual, "20260307", ""), QStringList{S("F9")});
    EXPECT_EQ(familias(DataEntrega::Prevista, "20260307", ""), QStringList{S("F1")});
}
