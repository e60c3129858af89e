// The child forms of the MPS analysis: the range change of planned dates (frmMovMPSAnt) and
// the MSV deliveries of an item (frmMovMPSMset), with the record operations behind them.

#include "PlantaAnalise.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "mps/analise/frmMovMPSAnt.h"
#include "mps/analise/frmMovMPSMps.h"
#include "mps/analise/frmMovMPSMset.h"
#include "mps/msv/ModMSV.h"
#include "support/Golden.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace M = qor::ModMSV;

namespace {

void Processa()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QString Dia(const QDate& d) { return d.toString(S("yyyyMMdd")); }
QString Digitos(const QDate& d) { return d.toString(S("ddMMyyyy")); }

// The analysis of SBCT-CORTE from 02/03 to 13/03/2026, queried.
struct Analise {
    frmMovMPSMps f;
    explicit Analise(Contexto& c) : f(c)
    {
        DefineDigitosData(f.txtEntregaInicial, S("02032026"));
        DefineDigitosData(f.txtEntregaFinal, S("13032026"));
        f.txtSubCentro->setText(S("SBCT-CORTE"));
        f.cmdConsultar_Click();
    }
};

} // namespace

TEST(AnaliseFilhos, FaixaDeDatasChecagens)
{
    PlantaAnalise p;
    // Production days around today (weekends off), for the new date.
    const QDate hoje = QDate::currentDate();
    for (int i = -3; i < 12; ++i) {
        const QDate d = hoje.addDays(i);
        if (d.year() == 2026 && d.month() == 3 && d.day() <= 15)
            continue;
        p.banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), Dia(d)}, {S("ACALE_DATA_SEQ"), 5000 + i},
                                       {S("ACALE_SEQ_PROD"), d.dayOfWeek() < 6 ? S("001") : S("000")}});
    }
    QDate sabado = hoje;
    while (sabado.dayOfWeek() != 6)
        sabado = sabado.addDays(1);
    struct Caso {
        QString inicial, final, nova;
        const char* mensagem;
        const char* campo;
    };
    const QVector<Caso> casos = {
        {S("01032026"), S("05032026"), Digitos(hoje), "Data fora do período informado. Verifique e corrija.", "txtInicial"},
        {S("02032026"), S("14032026"), Digitos(hoje), "Data fora do período informado. Verifique e corrija.", "txtFinal"},
        {S("14032026"), S("14032026"), Digitos(hoje), "Data fora do período informado. Verifique e corrija.", "txtFinal"},
        {S("05032026"), S("04032026"), Digitos(hoje),
         "Data final deverá ser maior ou igual a inicial. Verifique e corrija.", "txtFinal"},
        {S("31022026"), S("04032026"), Digitos(hoje), "Data Inválida. Verifique e corrija.", "txtInicial"},
        {S("02032026"), S("04032026"), Digitos(hoje.addDays(-1)),
         "Data deverá ser maior ou igual a hoje. Corrija e tente novamente.", "txtNovaData"},
        {S("02032026"), S("04032026"), Digitos(sabado), "Data improdutiva. Corrija e tente novamente.", "txtNovaData"},
        {S("09032026"), S("13032026"), Digitos(hoje.dayOfWeek() < 6 ? hoje : sabado.addDays(2)),
         "Não existem entregas a alterar. Verifique e corrija", "txtInicial"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        MensagensGravadas msgs;
        frmMovMPSAnt f(p.c, {S("20260302"), S("20260313"), Pad(S("SBCT-CORTE"), 15)});
        f.show();
        DefineDigitosData(f.txtInicial, k.inicial);
        DefineDigitosData(f.txtFinal, k.final);
        DefineDigitosData(f.txtNovaData, k.nova);
        f.cmdCalcular_Click();
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)});
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), S(k.campo));
    }
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_ENTREG_PREV > '20260401'")), 0);
}

TEST(AnaliseFilhos, FaixaDeDatasMantemStatusECompletaDemanda)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    const QString nova = S("20260310");
    // The delivery of 05/03 has routing demand only on 0010; the routing also gives 0020.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("APLICACAO = 'CLIENTE-X' AND PRODUTO = 'PROD-A'")), 1);
    EXPECT_EQ(M::AlteraDatasFaixa(p.c, Pad(S("SBCT-CORTE"), 15), S("20260305"), S("20260307"), nova), 2);
    EXPECT_EQ(p.Texto(S("SELECT AMSET_ENTREG_PREV || AMSET_FLAGS FROM VNDAMSET WHERE AMSET_PRODUTO = 'PROD-B'"
                        " AND AMSET_APLICACAO = 'CLIENTE-X'")),
              S("20260310R"));
    EXPECT_EQ(p.Texto(S("SELECT AMSET_ENTREG_PREV || AMSET_FLAGS FROM VNDAMSET WHERE AMSET_PRODUTO = 'PROD-A'"
                        " AND AMSET_APLICACAO = 'CLIENTE-X'")),
              S("20260310 "));
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("APLICACAO = 'CLIENTE-X' AND PRODUTO = 'PROD-A'")), 2);
    // The closed delivery of 04/03 and the one outside the range keep their dates.
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_ENTREG_PREV = '20260310'")), 2);
    // Nothing in the range: nothing written.
    EXPECT_EQ(M::AlteraDatasFaixa(p.c, Pad(S("SBCT-CORTE"), 15), S("20260311"), S("20260313"), nova), 0);

    // Through the analysis: the form opens on its period, closing it runs the query again.
    Analise a(p.c);
    a.f.cmdAntecipa_Click();
    auto* ant = qobject_cast<frmMovMPSAnt*>(a.f.detalhe());
    ASSERT_NE(ant, nullptr);
    EXPECT_FALSE(a.f.isEnabled());
    EXPECT_EQ(DigitosData(ant->txtEntregaInicial), S("02032026"));
    EXPECT_EQ(ant->txtSubCentro->text().trimmed(), S("SBCT-CORTE"));
    EXPECT_FALSE(ant->txtSubCentro->isEnabled());
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20260302' WHERE AMSET_APLICACAO = 'CLIENTE-X'"));
    ant->fecha();
    Processa();
    EXPECT_TRUE(a.f.isEnabled());
    // The requery shows the moved deliveries planned on 02/03.
    int em0203 = 0;
    for (int l = 1; l < a.f.grdconsulta()->linhas(); ++l)
        em0203 += a.f.celula(l, S("Data")) == S("02/03/2026");
    EXPECT_EQ(em0203, 5); // PROD-B, CLIENTE-X PROD-A and the three days of ESTOQUE PROD-A
}

TEST(AnaliseFilhos, EntregasDoItemChecagensEInclusao)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    // 06/03: the smallest priority is closed; 09/03: only a larger priority is closed.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("1"), 2, S("F"));
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("5"), 2);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260309"), S("1"), 2);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260309"), S("7"), 2, S("E"));
    Analise a(p.c);
    ASSERT_EQ(a.f.celula(1, S("CodigoItem")).trimmed(), S("PROD-A"));
    a.f.grdconsulta_DblClick(1);
    auto* m = qobject_cast<frmMovMPSMset*>(a.f.detalhe());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->lblDescricaoProduto->text(), S("Produto A"));
    EXPECT_GOLDEN("mset_grade", TextoGrade(*m->grdconsulta, true));

    DefineDigitosData(m->txtDataCont, S("06032026"));
    EXPECT_FALSE(m->validaCampos());
    EXPECT_TRUE(msgs.contem(S("Já existe lançamento finalizado e/ou excluído. Corrija e tente novamente.")));

    // A priority held by a closed delivery cannot be taken by an include.
    DefineDigitosData(m->txtDataCont, S("09032026"));
    m->txtPrioridade->setText(S("7"));
    m->txtNovaPrioridade->setText(S("7"));
    DefineDigitosData(m->txtDataEnt, S("09032026"));
    m->txtQuantidade->setText(S("3"));
    m->cmdIncluir_Click();
    EXPECT_TRUE(msgs.contem(S("Prioridade já cadastrada para data contratual informada. Corrija e tente novamente.")));
    EXPECT_EQ(p.Texto(S("SELECT AMSET_FLAGS FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '20260309' AND AMSET_PRIORIDADE = '7'")),
              S("E"));
    // A free priority is included with the loaded delivery's options.
    m->txtPrioridade->setText(S("4"));
    m->txtNovaPrioridade->setText(S("4"));
    m->cmdIncluir_Click();
    EXPECT_EQ(msgs.caixas().size(), 2) << msgs.textos().join(S("\n")).toStdString(); // no new box
    EXPECT_EQ(p.Texto(S("SELECT AMSET_QTD_ENC || '/' || AMSET_FLAGS || '/' || AMSET_ENTREG_PREV FROM VNDAMSET"
                        " WHERE AMSET_ENTRE_CONT = '20260309' AND AMSET_PRIORIDADE = '4'"))
                  .replace(S(".00"), QString()),
              S("3/ /20260309"));
    m->fecha();
    Processa();
    EXPECT_TRUE(a.f.isEnabled());
}

// A header click sorts dates and quantities by the delivery's own values (not by the shown
// "dd/mm/yyyy" or "9,50" texts), and a double-click loads the row it lands on after the sort.
TEST(AnaliseFilhos, EntregasDoItemOrdenadasPeloValor)
{
    PlantaAnalise p;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260225"), S("3"), 9.5);
    MensagensGravadas msgs;
    frmMovMPSMset m(p.c, {S("ESTOQUE"), S("PROD-A"), S("01"), S("20260201"), S("20260331")});
    Grade& g = *m.grdconsulta;
    ASSERT_EQ(g.linhas(), 3);
    struct Passo {
        int coluna;
        const char* primeira; // Contratual of the first data row after the click
    };
    const Passo passos[] = {{1, "25/02/2026"}, {1, "02/03/2026"}, {2, "25/02/2026"}, {2, "02/03/2026"}, {0, "25/02/2026"}};
    for (const Passo& k : passos) {
        SCOPED_TRACE(k.coluna);
        m.grdconsulta_Click(k.coluna);
        EXPECT_EQ(g.texto(1, 1).trimmed(), S(k.primeira));
    }
    m.grdconsulta_DblClick(2);
    EXPECT_EQ(DigitosData(m.txtDataCont), S("02032026"));
    EXPECT_EQ(DigitosData(m.txtDataEnt), S("02032026"));
    EXPECT_EQ(m.txtPrioridade->text(), S("9"));
    EXPECT_EQ(m.txtNovaPrioridade->text(), S("9"));
    EXPECT_EQ(m.txtQuantidade->text(), S("10,00"));
    EXPECT_TRUE(m.cmdAlterar->isEnabled());
    EXPECT_TRUE(msgs.textos().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

// The keys handed over are all checked, each refusal with its own box: an empty key also
// refuses the pair, and a refusal does not stop the checks after it.
TEST(AnaliseFilhos, EntregasDoItemChecaTodasAsChavesRecebidas)
{
    const char* const aplicacaoBranco = "Aplicação inválida. Não pode estar em branco";
    const char* const produtoBranco = "Produto inválido. Não pode estar em branco";
    const char* const parBranco = "Parâmetros inválidos. Não pode estar em branco";
    const char* const semAbertas = "Não exitem entregas abertas para os parâmetros informados. Verifique e corrija";
    struct Caso {
        const char* aplicacao;
        const char* produto;
        QStringList mensagens;
        const char* descricaoProduto;
    };
    const Caso casos[] = {
        {"", "PROD-A", {S(aplicacaoBranco), S(parBranco)}, "Produto A"},
        {"ESTOQUE", "", {S(produtoBranco), S(parBranco)}, ""},
        {"", "", {S(aplicacaoBranco), S(produtoBranco), S(parBranco)}, ""},
        {"NAO-HA", "PROD-A", {S("Aplicação não cadastrada. Verifique e corrija"), S(semAbertas)}, "Produto A"},
        {"ESTOQUE", "NAO-HA", {S("Produto não cadastrado. Verifique e corrija"), S(semAbertas)}, ""},
        {"ESTOQUE", "PROD-A", {}, "Produto A"},
    };
    PlantaAnalise p;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("5"), 2);
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.aplicacao) + "|" + k.produto);
        MensagensGravadas msgs;
        frmMovMPSMset m(p.c, {S(k.aplicacao), S(k.produto), S("01"), S("20260302"), S("20260313")});
        EXPECT_EQ(msgs.textos(), k.mensagens);
        EXPECT_EQ(m.lblDescricaoProduto->text(), S(k.descricaoProduto));
    }
}

TEST(AnaliseFilhos, AlteracaoComPrioridadeEventosEStatus)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    // A delivery with events (ESTOQUE PROD-A 05/03 priority 9) in status "R".
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 8, S("R"), S("R"), S("0000000001"));
    p.Evento(S("0000000001"), S("0000000000"), 0, 0, 1);
    p.Evento(S("0000000002"), S("0000000001"), 1, 1, 2);
    const M::ChaveEntrega k{S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9")};
    const auto estado = [&](const char* prio) {
        return p.Texto(S("SELECT AMSET_FLAGS || AMSET_FLAGS_CM || AMSET_ENTREG_PREV FROM VNDAMSET WHERE "
                         "AMSET_APLICACAO = 'ESTOQUE' AND AMSET_ENTRE_CONT = '20260305' AND AMSET_PRIORIDADE = '") +
                       S(prio) + S("'"));
    };
    // A lock half-way (the events cannot be written): nothing changes.
    p.banco.recusa(S("RECUSA"), S("PLNAEVEN"), S("UPDATE"));
    EXPECT_ANY_THROW(M::AlteraEntregaPrioridade(p.c, k, S("3"), 8, S("20260305"), false, false));
    EXPECT_EQ(estado("9"), S("RR20260305"));
    EXPECT_EQ(p.banco.conta(S("PLNAEVEN"), S("AEVEN_PRIORIDADE = '9'")), 2);
    p.banco.retiraRecusa(S("RECUSA"), S("PLNAEVEN"));
    // Only the priority: the events move with it, the status stays "R".
    EXPECT_EQ(M::AlteraEntregaPrioridade(p.c, k, S("3"), 8, S("20260305"), false, false), M::Resultado::Gravado);
    EXPECT_EQ(estado("3"), S("RR20260305"));
    EXPECT_EQ(p.banco.conta(S("PLNAEVEN"), S("AEVEN_PRIORIDADE = '3'")), 2);
    // The planned date: "R" becomes "A" on both columns.
    M::ChaveEntrega k3 = k;
    k3.prioridade = S("3");
    EXPECT_EQ(M::AlteraEntregaPrioridade(p.c, k3, S("3"), 8, S("20260306"), true, false), M::Resultado::Gravado);
    EXPECT_EQ(estado("3"), S("AA20260306"));
    // A new priority held by a closed delivery of the date: refused, nothing written.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("2"), 1, S("E"));
    EXPECT_EQ(M::AlteraEntregaPrioridade(p.c, k3, S("2"), 9, S("20260306"), false, true), M::Resultado::Existente);
    EXPECT_EQ(estado("3"), S("AA20260306"));
}

TEST(AnaliseFilhos, EncerrarPorEventosEEntregue)
{
    struct Caso {
        const char* evento;
        double entregue;
        const char* esperado;
    };
    const Caso casos[] = {{"0000000001", 2, "F"}, {"0000000001", 0, "E"}, {"0000000000", 2, "E"}, {"          ", 0, "E"}};
    for (const Caso& k : casos) {
        PlantaAnalise p;
        p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("1"), 8, S(" "), S(" "), S(k.evento), k.entregue);
        const M::ChaveEntrega chave{S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("1")};
        EXPECT_EQ(M::EncerraEntrega(p.c, chave), M::Resultado::Gravado);
        EXPECT_EQ(p.Texto(S("SELECT AMSET_FLAGS FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '20260306'")), S(k.esperado))
            << k.evento << " " << k.entregue;
        EXPECT_EQ(M::EncerraEntrega(p.c, chave), M::Resultado::Encerrada);
    }
}
