// The order list of an item: free orders against orders in process, choosing an order (typed,
// grid), the start-date change with the orders of its run, and the deletion of one order or of
// its whole run with every dependent row, the log row and the locks.

#include "producao/PlantaOP.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Menu.h"
#include "common/formas/frmGridSel.h"
#include "mps/producao/OrdensItem.h"
#include "mps/producao/frmMovMPSOpExp.h"
#include "mps/producao/frmMovMPSOpsf.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace O = qor::OrdensItem;

namespace {

QString Op(int n) { return QString::number(n).rightJustified(10, QLatin1Char('0')); }

void Ordem(PlantaOP& p, int n, const QString& inicio, const char* item = "P", const char* encerrada = "00000000")
{
    p.b.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), Op(n)},
                               {S("AOPSF_COD_ITEM"), S(item)}, {S("AOPSF_REVISAO"), S("01")}, {S("AOPSF_APLICACAO"), S("ESTOQUE")},
                               {S("AOPSF_DATA_INI"), inicio}, {S("AOPSF_HORA_INI"), S("0730000000")},
                               {S("AOPSF_DATA_NEC"), inicio}, {S("AOPSF_QTD_FABRICAR"), 10.0 * n},
                               {S("AOPSF_DATA_ENC"), S(encerrada)}, {S("AOPSF_DATA_TER"), S("00000000")},
                               {S("AOPSF_DATA_EFET"), S("00000000")}, {S("AOPSF_NRO_IMPRESSAO"), S("00")}});
}

void NoRun(PlantaOP& p, int primeira, int op, const char* item)
{
    p.b.insere(S("GERAOPMPS"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("PRODUTO"), S("P")},
                                {S("CODIGOITEM"), S(item)}, {S("REVISAO"), S("01")}, {S("OPORIGEM"), Op(primeira)},
                                {S("OP"), Op(op)}, {S("STATUS"), S("1")}, {S("DATAATUAL"), S("20261201")},
                                {S("CODIGOMATRICULA"), S("TESTE")}});
}

// A row in every table that depends on the order (the work row apart).
const char* const kDependentes[][2] = {
    {"CPRAOPFO", "AOPFO"}, {"CPRAOPMA", "AOPMA"}, {"CPRAOPMO", "AOPMO"}, {"CPRAOPDT", "AOPDT"}, {"CPRAOPOP", "AOPOP"},
    {"CPRAOPRQ", "AOPRQ"}, {"ADMAALOC", "AALOC"}, {"CPRAOPDP", "AOPDP"}, {"CPRAOPOB", "AOPOB"}, {"CPRAOPST", "AOPST"},
    {"CPRAOPDS", "AOPDS"}};

void Dependentes(PlantaOP& p, int n)
{
    for (const auto& [tabela, px] : kDependentes)
        p.b.insere(S(tabela), {{S(px) + S("_EMPRESA"), S("01")}, {S(px) + S("_UNIDADE"), S("UN01")}, {S(px) + S("_NUM_OP"), Op(n)}});
    p.b.insere(S("CPRAOPAN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("NUMERO_OP"), Op(n)}});
    p.b.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("OP"), Op(n)}, {S("OPERACAO"), S("0010")}});
    p.b.insere(S("CGQAMDLC"), {{S("AMDLC_EMPRESA"), S("01")}, {S("AMDLC_UNIDADE"), S("UN01")}, {S("AMDLC_COD_ITEM"), S("P")},
                               {S("AMDLC_NS_MP"), Op(n)}, {S("AMDLC_NUM_OP"), Op(n)}});
    p.b.insere(S("ADMACARD"), {{S("ACARD_EMPRESA"), S("01")}, {S("ACARD_UNIDADE"), S("UN01")}, {S("ACARD_CARTAO"), Op(n)},
                               {S("ACARD_NUM_OP"), Op(n)}});
    p.b.insere(S("GATACHSO"), {{S("CODIGO"), Op(n)}, {S("NUMERO_OP"), Op(n)}});
    p.b.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")}, {S("AEVEN_NUM_EVENTO"), Op(n)},
                               {S("AEVEN_TIPO_EVENTO"), S("F")}});
    p.b.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), Op(n)},
                               {S("AEVOR_TIPO_ORDEM"), S("OP")}, {S("AEVOR_ORDEM_N"), Op(n)}});
}

// What is left of an order: its rows in every table, its freed card and tool, its planned event.
QStringList Restos(PlantaOP& p, int n)
{
    QStringList r;
    const QString o = SqlTexto(Op(n));
    for (const auto& [tabela, px] : kDependentes)
        if (p.b.conta(S(tabela), S(px) + S("_NUM_OP = ") + o))
            r << S(tabela);
    const std::pair<const char*, QString> outras[] = {
        {"CPRAOPSF", S("AOPSF_NUM_OP = ") + o},  {"CPRAOPAN", S("NUMERO_OP = ") + o},  {"INFOOPFO", S("OP = ") + o},
        {"GERAOPMPS", S("OP = ") + o},           {"CGQAMDLC", S("AMDLC_NUM_OP = ") + o}, {"ADMACARD", S("ACARD_NUM_OP = ") + o},
        {"GATACHSO", S("NUMERO_OP = ") + o},     {"PLNAEVOR", S("AEVOR_ORDEM_N = ") + o},
        {"PLNAEVEN", S("AEVEN_TIPO_EVENTO = 'F' AND AEVEN_NUM_EVENTO = ") + o}};
    for (const auto& [tabela, cond] : outras)
        if (p.b.conta(S(tabela), cond))
            r << S(tabela);
    return r;
}

} // namespace

TEST(FormOrdensItem, LivresEEmProcessoEEscolhaDaOrdem)
{
    PlantaOP p;
    MensagensGravadas msgs;
    Ordem(p, 1, S("20270310"));
    Ordem(p, 2, S("20270305"));
    Ordem(p, 3, S("20270312"));
    Ordem(p, 4, S("20270301"));
    Ordem(p, 5, S("20270301"), "P", "20261201"); // closed
    Ordem(p, 6, S("20270301"), "M");              // another item
    p.b.insere(S("CSTACALO"), {{S("ACALO_EMPRESA"), S("01")}, {S("ACALO_UNIDADE"), S("UN01")}, {S("ACALO_NUM_OP"), Op(2)}});
    p.b.insere(S("CPRAAPON"), {{S("AAPON_NUM_OP"), Op(3)}});
    p.b.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")}, {S("AOPTR_UNIDADE"), S("UN01")}, {S("AOPTR_NUM_OP"), Op(4)}});
    frmMovMPSOpsf f(p.c);
    f.defineItem(S("P"), S("Item P"), S("frmMovMPSAdv"));
    f.LoadGridOP();
    EXPECT_GOLDEN("ordens_do_item", TextoGrade(*f.grdconsulta(), true));
    EXPECT_FALSE(f.cmdAlterar->isEnabled() || f.cmdExcluir->isEnabled());
    EXPECT_TRUE(f.cmdGeraOP->isEnabled());

    // An order in process: refused from the grid and when typed.
    f.escolheLinha(1);
    f.txtOP->setText(S("3"));
    EXPECT_FALSE(f.validaOP());
    EXPECT_EQ(msgs.textos(), (QStringList{kMsgOPEmProcesso, kMsgOPIndisponivel}));
    EXPECT_EQ(f.txtOP->text(), Op(3));
    // A free one typed short: ten digits, its need date proposed; from the grid: its start date.
    f.txtOP->setText(S("1"));
    EXPECT_TRUE(f.validaOP());
    EXPECT_EQ(f.txtOP->text(), Op(1));
    EXPECT_EQ(DigitosData(f.txtDataInicio), S("10032027"));
    EXPECT_TRUE(f.cmdAlterar->isEnabled() && f.cmdExcluir->isEnabled());
    f.txtOP->clear();
    f.escolheLinha(3);
    EXPECT_EQ(f.txtOP->text(), Op(1));
    EXPECT_EQ(DigitosData(f.txtDataInicio), S("10032027"));
    EXPECT_EQ(msgs.caixas().size(), 2);

    // The header: text columns descending first, then the switch turns the dates descending.
    f.grdconsulta_Click(f.colunaDe(S("OP")));
    EXPECT_EQ(ColunaAparada(f, "OP"), (QStringList{Op(4), Op(3), Op(2), Op(1)}));
    f.grdconsulta_Click(f.colunaDe(S("DATA_INI")));
    EXPECT_EQ(ColunaAparada(f, "OP"), (QStringList{Op(3), Op(1), Op(2), Op(4)}));

    // A list without orders: its one row refuses the choice and turns the buttons off.
    frmMovMPSOpsf vazia(p.c);
    vazia.defineItem(S("C"), S("Item C"));
    vazia.LoadGridOP();
    ASSERT_EQ(vazia.grdconsulta()->linhas(), 2);
    vazia.escolheLinha(1);
    EXPECT_EQ(msgs.textos().last(), kMsgOPEmProcesso);
    EXPECT_FALSE(vazia.cmdAlterar->isEnabled());
}

TEST(FormOrdensItem, AlteraDataInicioMoveNecessidadeOperacoesEDerivadas)
{
    PlantaOP p;
    MensagensGravadas msgs;
    const QString inicio = DataSql(p.DiaUtil(10));
    const QString derivada = DataSql(p.DiaUtil(5));
    const QString nova = QDate::fromString(inicio, S("yyyyMMdd")).addDays(7).toString(S("yyyyMMdd"));
    Ordem(p, 1, inicio);
    Ordem(p, 2, derivada, "M");
    NoRun(p, 1, 1, "P");
    NoRun(p, 1, 2, "M");
    p.b.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")}, {S("AOPFO_UNIDADE"), S("UN01")}, {S("AOPFO_NUM_OP"), Op(1)},
                               {S("AOPFO_OPERACAO"), S("0010")}, {S("AOPFO_PRIO_SCT"), S("00")}, {S("AOPFO_DATA_INI"), inicio},
                               {S("AOPFO_HORA_INI"), S("0730000000")}, {S("AOPFO_LOT_PRODUCAO"), 1.0}, {S("AOPFO_EXECUCAO"), 0.5}});
    p.b.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("OP"), Op(1)}, {S("OPERACAO"), S("0010")},
                               {S("PRIORIDADE"), S("00")}, {S("DATALIMITE"), S("00000000")}, {S("HORALIMITE"), S("0000000000")}});
    frmMovMPSOpsf f(p.c);
    f.defineItem(S("P"), S("Item P"));
    f.LoadGridOP();
    f.txtOP->setText(S("1"));
    ASSERT_TRUE(f.validaOP());
    // Today and a Saturday are refused; nothing changes.
    const std::pair<QString, QString> recusas[] = {{p.hoje.toString(S("ddMMyyyy")), kMsgDataForaPeriodo},
                                                   {p.Sabado(), kMsgDataImprodutiva}};
    for (const auto& [data, msg] : recusas) {
        DefineDigitosData(f.txtDataInicio, data);
        f.cmdAlterar_Click();
        EXPECT_EQ(msgs.textos().last(), msg);
    }
    EXPECT_EQ(p.b.valor(S("SELECT AOPSF_DATA_INI FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000001'")).toString(), inicio);

    DefineDigitosData(f.txtDataInicio, DataTela(nova));
    f.cmdAlterar_Click();
    EXPECT_EQ(msgs.caixas().size(), 2) << msgs.textos().join(S("\n")).toStdString();
    const QString necessidade = ModEspMPS::DataFimPorPrazo(p.c, S("P"), S("UN01"), Pad(S("P"), 16), nova);
    EXPECT_EQ(p.b.valor(S("SELECT AOPSF_DATA_INI || AOPSF_DATA_NEC FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000001'")).toString(),
              nova + necessidade);
    EXPECT_EQ(p.b.valor(S("SELECT AOPFO_DATA_INI FROM CPRAOPFO WHERE AOPFO_NUM_OP = '0000000001'")).toString(), nova);
    // The run's other order moved by the same seven days.
    EXPECT_EQ(p.b.valor(S("SELECT AOPSF_DATA_INI FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000002'")).toString(),
              QDate::fromString(derivada, S("yyyyMMdd")).addDays(7).toString(S("yyyyMMdd")));
    EXPECT_FALSE(f.cmdAlterar->isEnabled());
    EXPECT_TRUE(f.cmdLimpar()->isEnabled() && f.cmdFim()->isEnabled());
}

// An order of the run that is also under the moved order's event in the network moves once by
// the days: 2 (M) starts on the Monday after 1's Wednesday; two days back puts it on the
// Saturday, back to the Friday (shifted twice: the Wednesday), two days on on the Wednesday
// (twice: the Friday), with its operation from there.
TEST(FormOrdensItem, OrdemDoRunTambemNaRedeMudaUmaVez)
{
    for (const int dias : {-2, 2}) {
        PlantaOP p;
        QDate quarta = QDate::fromString(p.DiaUtil(10), S("ddMMyyyy"));
        while (quarta.dayOfWeek() != 3)
            quarta = quarta.addDays(1);
        const QDate segunda = quarta.addDays(5);
        Ordem(p, 1, quarta.toString(S("yyyyMMdd")));
        Ordem(p, 2, segunda.toString(S("yyyyMMdd")), "M");
        NoRun(p, 1, 1, "P");
        NoRun(p, 1, 2, "M");
        for (const auto& [evento, superior, item, op] : {std::tuple{"E1", "0", "P", 1}, std::tuple{"E2", "E1", "M", 2}}) {
            p.b.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")}, {S("AEVEN_NUM_EVENTO"), S(evento)},
                                       {S("AEVEN_P_SUPERIOR"), S(superior)}, {S("AEVEN_COD_ITEM"), S(item)}});
            p.b.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), S(evento)},
                                       {S("AEVOR_TIPO_ORDEM"), S("OP")}, {S("AEVOR_ORDEM_N"), Op(op)}});
        }
        p.b.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")}, {S("AOPFO_UNIDADE"), S("UN01")}, {S("AOPFO_NUM_OP"), Op(2)},
                                   {S("AOPFO_OPERACAO"), S("0010")}, {S("AOPFO_PRIO_SCT"), S("00")},
                                   {S("AOPFO_DATA_INI"), segunda.toString(S("yyyyMMdd"))}, {S("AOPFO_HORA_INI"), S("0730000000")},
                                   {S("AOPFO_LOT_PRODUCAO"), 1.0}, {S("AOPFO_EXECUCAO"), 0.5}});
        p.b.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("OP"), Op(2)}, {S("OPERACAO"), S("0010")},
                                   {S("PRIORIDADE"), S("00")}, {S("DATALIMITE"), S("00000000")}, {S("HORALIMITE"), S("0000000000")}});
        ASSERT_TRUE(O::AlteraDataInicioOP(p.c, Op(1), S("P"), quarta.addDays(dias).toString(S("yyyyMMdd")))) << dias;
        const QString esperada = (dias < 0 ? quarta.addDays(2) : segunda.addDays(2)).toString(S("yyyyMMdd"));
        EXPECT_EQ(p.b.valor(S("SELECT AOPSF_DATA_INI FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000002'")).toString(), esperada)
            << dias;
        EXPECT_EQ(p.b.valor(S("SELECT AOPFO_DATA_INI || AOPFO_HORA_INI FROM CPRAOPFO WHERE AOPFO_NUM_OP = '0000000002'")).toString(),
                  esperada + S("0730000000"))
            << dias;
    }
}

TEST(FormOrdensItem, ExcluiUmaOrdemOuORunInteiro)
{
    for (const bool todas : {true, false}) {
        PlantaOP p;
        MensagensGravadas msgs;
        for (int n = 1; n <= 3; ++n) {
            Ordem(p, n, S("20270310"), n == 1 ? "P" : "M");
            Dependentes(p, n);
            NoRun(p, 1, n, n == 1 ? "P" : "M");
        }
        frmMovMPSOpsf f(p.c);
        f.defineItem(S("P"), S("Item P"));
        f.LoadGridOP();
        f.txtOP->setText(S("1"));
        ASSERT_TRUE(f.validaOP());
        msgs.responde(todas ? plat::RespSim : plat::RespNao);
        f.cmdExcluir_Click();
        ASSERT_EQ(msgs.textos(), QStringList{kMsgOPsDependentes});
        EXPECT_EQ(msgs.caixas()[0].botoes, plat::Botoes::SimNaoCancelar);
        EXPECT_EQ(msgs.caixas()[0].padrao, plat::RespNao);
        EXPECT_TRUE(Restos(p, 1).isEmpty()) << Restos(p, 1).join(S(" ")).toStdString();
        for (int n = 2; n <= 3; ++n) {
            if (todas)
                EXPECT_TRUE(Restos(p, n).isEmpty()) << Restos(p, n).join(S(" ")).toStdString();
            else
                EXPECT_EQ(Restos(p, n).size(), 20) << Restos(p, n).join(S(" ")).toStdString();
        }
        EXPECT_EQ(p.b.conta(S("LOGEXCOPMPS"), S("CODIGOMATRICULA = 'TESTE' AND DATAATUAL <> '00000000'")), todas ? 3 : 1);
        EXPECT_EQ(p.b.conta(S("GRLALOCK")), 0);
        EXPECT_EQ(f.txtOP->text(), Op(1));
        EXPECT_FALSE(f.cmdExcluir->isEnabled());
        EXPECT_EQ(f.grdconsulta()->linhas(), 2); // none of P's orders is left
    }
}

// The list loads when the window is first activated; the focus of the order box or of
// "&Limpar" reads it again and turns "&Alterar" and "&Excluir" off; "Cancelar" at the run's
// question deletes nothing.
TEST(FormOrdensItem, FocoRecarregaAListaECancelarNaoExclui)
{
    PlantaOP p;
    MensagensGravadas msgs;
    for (int n = 1; n <= 2; ++n) {
        Ordem(p, n, S("20270310"));
        NoRun(p, 1, n, "P");
    }
    frmMovMPSOpsf f(p.c);
    f.defineItem(S("P"), S("Item P"));
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.grdconsulta()->linhas(), 3);

    f.txtOP->setText(S("1"));
    ASSERT_TRUE(f.validaOP());
    msgs.responde(plat::RespCancelar);
    f.cmdExcluir_Click();
    ASSERT_EQ(msgs.textos(), QStringList{kMsgOPsDependentes});
    EXPECT_EQ(msgs.caixas()[0].botoes, plat::Botoes::SimNaoCancelar);
    EXPECT_EQ(p.b.conta(S("CPRAOPSF")), 2);
    EXPECT_FALSE(f.cmdExcluir->isEnabled());

    int ordens = 2;
    for (QWidget* w : {static_cast<QWidget*>(f.txtOP), static_cast<QWidget*>(f.cmdLimpar())}) {
        f.txtDataInicio->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f.validaOP(true));
        EXPECT_TRUE(f.cmdAlterar->isEnabled() && f.cmdExcluir->isEnabled());
        Ordem(p, ++ordens, S("20270312"));
        w->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.grdconsulta()->linhas(), ordens + 1) << w->objectName().toStdString();
        EXPECT_FALSE(f.cmdAlterar->isEnabled() || f.cmdExcluir->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
}

TEST(FormOrdensItem, ExclusaoRecusadaNaoApagaNada)
{
    PlantaOP p;
    MensagensGravadas msgs;
    Ordem(p, 1, S("20270310"));
    Dependentes(p, 1);
    Ordem(p, 2, S("20270311"));
    p.b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '20261201', AOPSF_NRO_IMPRESSAO = '01' WHERE AOPSF_NUM_OP = '0000000002'"));
    auto trava = [&](const char* tabela, const QString& chave) {
        p.b.insere(S("GRLALOCK"), {{S("ALOCK_ARQUIVO"), S(tabela)}, {S("ALOCK_CHAVE_ARQ"), chave},
                                   {S("ALOCK_MATRICULA"), S("OUTRO")}, {S("ALOCK_PROGRAMA"), S("QORPMPSOP")}});
    };
    frmMovMPSOpsf f(p.c);
    f.defineItem(S("P"), S("Item P"));
    f.LoadGridOP();
    const QStringList restos = Restos(p, 1);
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int op;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"efetivada e impressa", [] {}, 2, {O::kMsgEfetivada, O::kMsgImpressa}},
        {"ordem em uso", [&] { trava("CPRAOPSF", Op(1)); }, 1, {ModBloqueio::kMsgOPEmUso}},
        {"lote do item em uso", [&] {
             p.b.bd().executa(S("DELETE FROM GRLALOCK"));
             trava("CGQVSELO", Pad(S("P"), 16));
         }, 1, {ModBloqueio::kMsgLoteEmUso}},
    };
    for (const Caso& k : casos) {
        const int antes = static_cast<int>(msgs.caixas().size());
        k.prepara();
        f.txtOP->setText(QString::number(k.op));
        ASSERT_TRUE(f.validaOP(true)) << k.nome;
        f.cmdExcluir_Click();
        EXPECT_EQ(msgs.textos().mid(antes), k.mensagens) << k.nome;
        EXPECT_EQ(Restos(p, 1), restos) << k.nome;
        EXPECT_EQ(p.b.conta(S("CPRAOPSF")), 2) << k.nome;
        EXPECT_EQ(p.b.conta(S("GRLALOCK"), S("ALOCK_MATRICULA = 'TESTE'")), 0) << k.nome;
    }
    EXPECT_EQ(p.b.conta(S("LOGEXCOPMPS")), 0);
}

TEST(FormOrdensItem, GeraOPAbreAGeracaoEVoltaRecarregando)
{
    PlantaOP p;
    MensagensGravadas msgs;
    frmMovMPSOpsf f(p.c);
    f.defineItem(S("P'"), S("Item P"));
    EXPECT_EQ(f.txtProduto->text(), Pad(S("P"), 16));
    f.cmdGeraOP_Click();
    frmMovMPSOpExp* g = f.geracao();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(g->txtProduto->text(), Pad(S("P"), 16));
    EXPECT_EQ(g->lblDescricaoProduto->text(), S("Item P"));
    Ordem(p, 1, S("20270310"));
    g->fecha();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.celula(1, S("OP")).trimmed(), Op(1));

    // Without a generation form "&Gera OP" stays off.
    frmMovMPSOpsf semGeracao(p.c, S("frmMovMPSOpsf"), QString());
    EXPECT_FALSE(semGeracao.cmdGeraOP->isEnabled());
}

// The list for looking only (QorCrp): every way of choosing an order leaves the three write
// buttons off, their clicks write nothing, and a valid date hands the focus to "&Voltar".
TEST(FormOrdensItem, SomenteConsultaNuncaHabilitaAsGravacoes)
{
    PlantaOP p;
    MensagensGravadas msgs;
    const QString util = p.DiaUtil(20);
    const QString inicio = util.mid(4) + util.mid(2, 2) + util.left(2);
    Ordem(p, 123, inicio);
    Ordem(p, 2, S("20270305"));
    p.b.insere(S("CSTACALO"), {{S("ACALO_EMPRESA"), S("01")}, {S("ACALO_UNIDADE"), S("UN01")}, {S("ACALO_NUM_OP"), Op(2)}});
    frmMovMPSOpsf f(p.c, S("frmMovMPSOpsf"), QString(), true);
    f.defineItem(S("P"), S("Item P"), S("frmConCPREve"));
    f.show();
    QApplication::setActiveWindow(&f);
    f.LoadGridOP();
    const auto desligados = [&f] {
        return !f.cmdAlterar->isEnabled() && !f.cmdExcluir->isEnabled() && !f.cmdGeraOP->isEnabled();
    };
    struct Passo {
        const char* nome;
        std::function<void()> faz;
    };
    const Passo passos[] = {
        {"lista", [&] { f.LoadGridOP(); }},
        {"numero digitado", [&] { f.txtOP->setText(S("123")); f.validaOP(); }},
        {"linha livre", [&] { f.escolheLinha(f.grdconsulta()->linhas() - 1); }},
        {"linha em processo", [&] { f.escolheLinha(1); }},
        {"alterar", [&] { f.cmdAlterar_Click(); }},
        {"excluir", [&] { f.cmdExcluir_Click(); }},
        {"gera", [&] { f.cmdGeraOP_Click(); }},
        {"limpar", [&] { f.cmdLimpar_Click(); }},
    };
    for (const Passo& passo : passos) {
        passo.faz();
        EXPECT_TRUE(desligados()) << passo.nome;
    }
    EXPECT_EQ(p.b.conta(S("CPRAOPSF")), 2);
    EXPECT_EQ(p.b.valor(S("SELECT AOPSF_DATA_INI FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000123'")).toString().trimmed(), inicio);

    // "123" becomes ten digits; its need date is proposed; a valid working date leads to "&Voltar".
    f.txtOP->setText(S("123"));
    f.txtOP->setFocus();
    QTest::keyClick(f.txtOP, Qt::Key_Return);
    EXPECT_EQ(f.txtOP->text(), S("0000000123"));
    EXPECT_EQ(DigitosData(f.txtDataInicio), util);
    f.txtDataInicio->setFocus();
    QTest::keyClick(f.txtDataInicio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdFim());
    EXPECT_TRUE(desligados());
    // An order in process typed: the five-line warning, nothing enabled.
    f.txtOP->setText(S("2"));
    EXPECT_FALSE(f.validaOP());
    EXPECT_EQ(msgs.textos().last(), kMsgOPIndisponivel);
    EXPECT_TRUE(desligados());
}

TEST(FormOrdensItem, OPopUpDaAnaliseAbreAListaDoItem)
{
    PlantaOP p;
    MensagensGravadas msgs;
    Ordem(p, 1, S("20270310"));
    CatalogoForms catalogo;
    catalogo.registra(S("frmMovMPSOpsf"), [](Contexto& c) { return new frmMovMPSOpsf(c); });
    FormBase analise(p.c, S("frmMovMPSAdv"), S("Análise"));
    auto* pop = new frmGridSel(p.c, *MembroSelecaoDe(S("frmGridSel5")), &analise,
                               ItemSelecao{Pad(S("P"), 16), S("Item P"), S("10032027")}, &catalogo);
    QPushButton* op = pop->botao(S("cmdAlteraOP"));
    ASSERT_TRUE(op->isEnabled());
    op->click();
    auto* lista = qobject_cast<frmMovMPSOpsf*>(pop->detalhe());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->txtProduto->text(), Pad(S("P"), 16));
    EXPECT_EQ(lista->lblDescricaoProduto->text(), S("Item P"));
    EXPECT_EQ(lista->chaveTela(), S("frmMovMPSAdv"));
    EXPECT_FALSE(analise.isEnabled());
    lista->LoadGridOP();
    EXPECT_EQ(lista->celula(1, S("OP")).trimmed(), Op(1));
    lista->fecha();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(analise.isEnabled());
}
