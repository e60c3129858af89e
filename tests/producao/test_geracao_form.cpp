// The generation form: the item's admission, each field check with its messages and warnings,
// a run listed in the grid with "&Gera OP" off until the application box gets the focus again,
// and a product another user is generating.

#include "producao/PlantaOP.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "mps/producao/GeracaoOP.h"
#include "mps/producao/frmMovMPSOpExp.h"
#include "support/GradeTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

// The entry of a run: application ESTOQUE, the need date 30 working days ahead, the quantity.
void PreencheGeracao(frmMovMPSOpExp& f, PlantaOP& p, const char* quantidade)
{
    f.txtAplicacao->setText(S("ESTOQUE"));
    DefineDigitosData(f.txtDataInicio, p.DiaUtil(30));
    f.txtQuantidade->setText(S(quantidade));
}

} // namespace

TEST(FormGeracaoOP, ItemRecusadoMostraOQueVerificar)
{
    PlantaOP p;
    MensagensGravadas msgs;
    frmMovMPSOpExp f(p.c);
    f.recebeProduto(S("R"), S("Item R"));
    f.txtAplicacao_GotFocus();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, kMsgItemSemOP);
    EXPECT_EQ(msgs.caixas()[0].icone, plat::Icone::Exclamacao);
    EXPECT_TRUE(f.itemComErro());
    EXPECT_FALSE(f.cmdGeraOP->isEnabled());
    EXPECT_TRUE(f.lblLoteEconomico->text().isEmpty());
    // Enter in the application box does nothing more.
    f.txtAplicacao->setText(S("ESTOQUE"));
    EXPECT_FALSE(f.validaAplicacao());
    EXPECT_EQ(msgs.caixas().size(), 1);
}

TEST(FormGeracaoOP, ChecagensDosCamposEAvisosDeLote)
{
    PlantaOP p;
    MensagensGravadas msgs;
    frmMovMPSOpExp f(p.c);
    f.recebeProduto(S("P"), S("Item P"));
    f.txtAplicacao_GotFocus();
    ASSERT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_TRUE(f.cmdGeraOP->isEnabled());
    EXPECT_EQ(f.txtQuantidade->text(), S("100,000")); // the economic lot proposed
    EXPECT_EQ(f.lblLoteMaximo->text(), S("0,000"));
    EXPECT_EQ(f.lblPedidoMultiplo->text(), S("50,000"));
    EXPECT_EQ(f.lblLeadTime->text(), S("2"));
    EXPECT_EQ(f.lblUnidMedida->text(), S("PC"));
    EXPECT_EQ(f.txtPlanejador->text(), S("PAULO"));

    const QString pergunta = kMsgPerguntaPlanejador;
    const QString outro = S("Planejador informado não é o associado ao item. (PAULO).");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::function<bool()> checa;
        bool passa;
        QStringList mensagens;
        QVector<plat::Resposta> respostas = {};
    };
    auto app = [&](const char* t) { return [&f, t] { f.txtAplicacao->setText(S(t)); }; };
    auto data = [&](const QString& t) { return [&f, t] { DefineDigitosData(f.txtDataInicio, t); }; };
    auto qtd = [&](const char* t) { return [&f, t] { f.txtQuantidade->setText(S(t)); }; };
    auto plan = [&](bool marcado, const char* t) {
        return [&f, marcado, t] {
            f.chkSoPlanejador->setChecked(marcado);
            f.txtPlanejador->setText(S(t));
        };
    };
    auto A = [&] { return f.validaAplicacao(); };
    auto D = [&] { return f.validaData(); };
    auto Q = [&] { return f.validaQuantidade(); };
    auto P = [&] { return f.validaPlanejador(); };
    const QString passado = p.DiaUtil(-20);
    const QString curto = p.DiaUtil(20).left(4) + p.DiaUtil(20).right(2);
    const Caso casos[] = {
        {"aplicação em branco", app("  "), A, false, {kMsgAplicacaoBranco}},
        {"aplicação sem permissão", app("VENDAS"), A, false, {kMsgAplicacaoInvalida}},
        {"aplicação desconhecida", app("NADA"), A, false, {kMsgAplicacaoInvalida}},
        {"aplicação aceita", app("ESTOQUE"), A, true, {}},
        {"data em branco", data(QString()), D, false, {kMsgDataBranco}},
        {"data inválida", data(S("31022027")), D, false, {kMsgDataInvalida}},
        {"sábado", data(p.Sabado()), D, false, {kMsgDataImprodutiva}},
        {"início no passado avisa", data(passado), D, true, {kMsgDataPassado}},
        {"ano de dois dígitos", data(curto), D, true, {}},
        {"quantidade não numérica", qtd("abc"), Q, false, {kMsgQuantidadeInvalida}},
        {"quantidade zero", qtd("0"), Q, false, {kMsgQuantidadeInvalida}},
        {"quantidade excessiva", qtd("999999999"), Q, false, {kMsgQuantidadeInvalida}},
        {"lote máximo 0 sempre avisa", qtd("100"), Q, true, {kMsgMaiorLoteMaximo}},
        {"três avisos", qtd("60,5"), Q, true, {kMsgMenorLoteEconomico, kMsgMaiorLoteMaximo, kMsgNaoMultiplo}},
        {"sem planejador esvazia", plan(false, "PAULO"), P, true, {}},
        {"planejador em branco", plan(true, ""), P, false, {kMsgPlanejadorBranco}},
        {"planejador desconhecido", plan(true, "XX"), P, false, {kMsgPlanejadorInvalido}},
        {"planejador sem itens", plan(true, "SEMITENS"), P, false, {outro, kMsgPlanejadorSemItens}},
        {"pergunta recusada", plan(true, "PAULO"), P, false, {pergunta, kMsgOperacaoCanceladaPlanejador}, {plat::RespNao}},
        {"outro planejador avisa", plan(true, "OUTRO"), P, true,
         {outro, pergunta}, {plat::RespOk, plat::RespSim}},
    };
    for (const Caso& k : casos) {
        const int antes = static_cast<int>(msgs.caixas().size());
        k.prepara();
        for (plat::Resposta r : k.respostas)
            msgs.responde(r);
        EXPECT_EQ(k.checa(), k.passa) << k.nome;
        QStringList vistas;
        for (int i = antes; i < msgs.caixas().size(); ++i)
            vistas << msgs.caixas()[i].texto;
        EXPECT_EQ(vistas, k.mensagens) << k.nome;
    }
    EXPECT_EQ(DigitosData(f.txtDataInicio), p.DiaUtil(20)); // the century added
    EXPECT_EQ(f.lblNomePlanejador->text(), S("Outro"));
}

TEST(FormGeracaoOP, GeraOPExplodidaListaAsOrdensEDesligaOBotao)
{
    PlantaOP p;
    MensagensGravadas msgs;
    frmMovMPSOpExp f(p.c);
    f.recebeProduto(S("P"), S("Item P"));
    f.txtAplicacao_GotFocus();
    PreencheGeracao(f, p, "150");
    f.chkOPExplodida->setChecked(true);
    f.cmdGeraOP_Click();
    EXPECT_EQ(msgs.textos(), QStringList{kMsgMaiorLoteMaximo});
    const Grade& g = *f.grdconsulta();
    EXPECT_EQ(ColunaAparada(g, 0), (QStringList{S("0000000001"), S("0000000002")}));
    EXPECT_EQ(ColunaAparada(g, 1), (QStringList{S("P"), S("M")}));
    EXPECT_EQ(ColunaAparada(g, 5), (QStringList{S("150,000"), S("300,000")}));
    EXPECT_EQ(ColunaAparada(g, 4).first(), QDate::fromString(p.DiaUtil(30), S("ddMMyyyy")).toString(S("dd/MM/yyyy")));
    // A heading click sorts by the rows' own quantities, the whole row with them; again, the other way.
    const QStringList porQuantidade[] = {{S("150,000"), S("300,000")}, {S("300,000"), S("150,000")}};
    for (const QStringList& esperado : porQuantidade) {
        Q_EMIT f.grdconsulta()->cliqueCabecalho(5);
        EXPECT_EQ(ColunaAparada(g, 5), esperado);
        EXPECT_EQ(ColunaAparada(g, 1), esperado.first() == S("150,000") ? (QStringList{S("P"), S("M")})
                                                                        : (QStringList{S("M"), S("P")}));
    }
    EXPECT_EQ(p.b.conta(S("GERAOPMPS"), S("OPORIGEM = '0000000001' AND DATAATUAL <> '00000000'")), 2);
    EXPECT_FALSE(f.cmdGeraOP->isEnabled());
    EXPECT_TRUE(f.cmdLimpar()->isEnabled());
    EXPECT_TRUE(f.cmdFim()->isEnabled());
    // Clicked again meanwhile: nothing (the button is off); the application box turns it on.
    f.txtAplicacao_GotFocus();
    EXPECT_TRUE(f.cmdGeraOP->isEnabled());
    EXPECT_FALSE(f.grdconsulta()->isVisible());
}

TEST(FormGeracaoOP, JanelaSemFaixasVaziasAntesDaGeracaoEComAsOrdensDepois)
{
    PlantaOP p;
    MensagensGravadas msgs;
    frmMovMPSOpExp f(p.c);
    f.recebeProduto(S("P"), S("Item P"));
    f.show();
    QApplication::processEvents();
    f.txtAplicacao_GotFocus();
    QApplication::processEvents();
    // Before a run: the item on top, the buttons right under the last field.
    EXPECT_LT(f.txtProduto->y(), 2 * f.txtProduto->height());
    EXPECT_LT(f.cmdGeraOP->y() - f.txtPlanejador->geometry().bottom(), 2 * f.txtPlanejador->height());
    PreencheGeracao(f, p, "100");
    f.chkOPExplodida->setChecked(true);
    f.cmdGeraOP_Click();
    QApplication::processEvents();
    // After it: the grid between the fields and the buttons, tall enough for its orders.
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas(), 3);
    EXPECT_TRUE(g.isVisible());
    EXPECT_GE(g.height(), 4 * f.txtPlanejador->height());
    EXPECT_LE(g.geometry().bottom(), f.cmdGeraOP->y());
    // The next entry closes the grid and the room it took.
    const int comGrade = f.height();
    f.txtAplicacao_GotFocus();
    QApplication::processEvents();
    EXPECT_LT(f.height(), comGrade);
}

TEST(FormGeracaoOP, ProdutoEmUsoPorOutroUsuarioRecusa)
{
    PlantaOP p;
    MensagensGravadas msgs;
    p.b.insere(S("GERAOPMPS"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("PRODUTO"), S("P")},
                                {S("CODIGOITEM"), S("P")}, {S("DATAATUAL"), S("00000000")}, {S("CODIGOMATRICULA"), S("OUTRO")}});
    frmMovMPSOpExp f(p.c);
    f.recebeProduto(S("P"), S("Item P"));
    f.txtAplicacao_GotFocus();
    PreencheGeracao(f, p, "100");
    f.cmdGeraOP_Click();
    EXPECT_EQ(msgs.textos(), (QStringList{kMsgMaiorLoteMaximo, GeracaoOP::kMsgProdutoEmUso}));
    EXPECT_EQ(p.b.conta(S("CPRAOPSF")), 0);
    EXPECT_TRUE(f.cmdGeraOP->isEnabled());
}
