// Production-order maintenance of QorSfc driven as a planner would: the order list with its
// generated orders, sort and pop-up, release and un-release, and the change of start dates by
// range with the orders that hang under each moved order.

#include "PlantaOrdens.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "programs/qorsfc/MenuQorSfc.h"
#include "support/ProgramaTeste.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "sfc/manutencao/AlteracaoDatas.h"
#include "sfc/manutencao/ConsultasOrdens.h"
#include "sfc/manutencao/Efetivacao.h"
#include "sfc/manutencao/frmGridSel1.h"
#include "sfc/manutencao/frmMovSFCAnO.h"
#include "sfc/manutencao/frmMovSFCEop.h"
#include "sfc/manutencao/frmMovSFCOPd.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace qor;
using namespace qor::teste;
namespace M = qor::ManutencaoOP;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Data(FormConsulta& f, const char* caixa, const char* ddmmaaaa)
{
    DefineDigitosData(f.caixa(S(caixa)), S(ddmmaaaa));
}

} // namespace

// ---- The order list ---------------------------------------------------------------------------

TEST(ListaOrdensSfc, PadraoComRecebimentosEExplodeComGeradasESeparador)
{
    BancoTeste b;
    PlantaOrdens p(b);
    p.lista();
    MensagensGravadas m;
    frmMovSFCOPd f(b.ctx());
    f.cmdConsultar_Click();
    // Every open order, released or not, by start date, start time and number; receipts summed
    // (4 + 6), a zero sum and none shown as 0; closed and ended orders left out.
    EXPECT_GOLDEN("lista_ordens", TextoGrade(*f.grdconsulta(), true));
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    EXPECT_TRUE(f.acao(S("cmdAntecipa"))->isEnabled());
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.acao(S("cmdAlteraQtd"))->isEnabled());

    // Ticking "Explode OP" with a result on screen queries again: the run's ended and released
    // orders follow their first order (the released one outside a January filter too), then a
    // separator; an order without generated orders has none.
    Data(f, "txtEntregaFinal", "31012026");
    f.marca(S("chkExplode"))->click();
    EXPECT_GOLDEN("lista_ordens_explodida", TextoGrade(*f.grdconsulta(), true));
    // Title clicks do not sort in this mode.
    const QStringList antes = ColunaAparada(f, "OP");
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("COD_ITEM")));
    EXPECT_EQ(ColunaAparada(f, "OP"), antes);
    EXPECT_TRUE(m.caixas().isEmpty()) << m.textos().join(S("\n")).toStdString();
}

TEST(ListaOrdensSfc, FiltrosDeDataStatusEFaixas)
{
    BancoTeste b;
    PlantaOrdens p(b);
    p.lista();
    struct Caso {
        const char* inicioIni;
        const char* inicioFim;
        const char* necIni;
        bool abertas, emProcesso;
        const char* ops;
    } casos[] = {
        {"", "", "", true, true, "102 101 103 107 105"},
        {"120126", "", "", true, true, "103 107 105"},    // six digits, lower bound only
        {"", "05012026", "", true, true, "102 101"},      // upper bound only
        {"", "", "25012026", true, true, "107 105"},      // need dates
        {"", "", "", true, false, "101 103 107"},         // "Abertas" alone
        {"", "", "", false, true, "102 105"},             // "Em Processo" alone
    };
    for (const Caso& k : casos) {
        MensagensGravadas m;
        frmMovSFCOPd f(b.ctx());
        Data(f, "txtEntregaInicial", k.inicioIni);
        Data(f, "txtEntregaFinal", k.inicioFim);
        Data(f, "txtNecessidadeInicial", k.necIni);
        f.marca(S("chkTipoRec0"))->setChecked(k.abertas);
        f.marca(S("chkTipoRec1"))->setChecked(k.emProcesso);
        f.cmdConsultar_Click();
        QStringList ops;
        for (const QString& op : ColunaAparada(f, "OP"))
            ops << op.right(3);
        EXPECT_EQ(ops.join(QLatin1Char(' ')), S(k.ops)) << k.inicioIni << k.inicioFim << k.necIni;
        EXPECT_TRUE(m.caixas().isEmpty());
        if (QByteArray(k.inicioIni) == "120126") {
            EXPECT_EQ(DigitosData(f.caixa(S("txtEntregaInicial"))), S("12012026"));
        }
    }

    // Filter errors: each its message, nothing queried.
    MensagensGravadas m;
    frmMovSFCOPd f(b.ctx());
    f.marca(S("chkTipoRec0"))->setChecked(false);
    f.marca(S("chkTipoRec1"))->setChecked(false);
    f.cmdConsultar_Click();
    f.marca(S("chkTipoRec0"))->setChecked(true);
    f.caixa(S("txtAplicaçãoInicial"))->setText(S("ZZZ"));
    f.caixa(S("txtAplicaçãoFinal"))->setText(S("AAA"));
    f.executaAcao(S("cmdAntecipa"));
    f.caixa(S("txtAplicaçãoFinal"))->setText(S("ZZZZZZZZZZZZZZZ"));
    f.caixa(S("txtCódigoItemInicial"))->setText(S("X"));
    f.caixa(S("txtCódigoItemFinal"))->setText(S("A"));
    f.cmdConsultar_Click();
    f.caixa(S("txtCódigoItemFinal"))->setText(S("ZZZ"));
    Data(f, "txtEntregaInicial", "10012026");
    Data(f, "txtEntregaFinal", "09012026");
    f.cmdConsultar_Click();
    EXPECT_EQ(m.textos(), (QStringList{S("Pelo menos uma opção deverá ser escolhida"),
                                       S("O código da Aplicação inicial deverá ser menor ou igual ao final. Verifique e corrija"),
                                       S("O código do Item inicial deverá ser menor ou igual ao final. Verifique e corrija"),
                                       S("Data final deve ser maior ou igual a data inicial")}));
    EXPECT_FALSE(f.consultou());
    EXPECT_EQ(f.detalhe(), nullptr);
    // The codes were padded to their width for the statement and the range form.
    EXPECT_EQ(f.caixa(S("txtCódigoItemInicial"))->text(), S("X               "));
}

TEST(ListaOrdensSfc, OrdenacaoPorUmaChaveCompartilhada)
{
    BancoTeste b;
    PlantaOrdens p(b);
    p.lista();
    frmMovSFCOPd f(b.ctx());
    Data(f, "txtEntregaFinal", "31012026");
    f.cmdConsultar_Click();
    Grade& g = *f.grdconsulta();
    Q_EMIT g.cliqueCabecalho(f.colunaDe(S("COD_ITEM"))); // "Produto": text, descending first
    EXPECT_EQ(ColunaAparada(f, "COD_ITEM"), (QStringList{S("PROD-C"), S("PROD-B"), S("PROD-A"), S("PROD-A")}));
    // "Qtd. Prevista": the toggle is shared, so by the quantity's value, descending
    Q_EMIT g.cliqueCabecalho(f.colunaDe(S("PRODUZIR")));
    EXPECT_EQ(ColunaAparada(f, "OP").first().right(3), S("107"));
    EXPECT_EQ(ColunaAparada(f, "OP").last().right(3), S("103"));
    // "Data Início" by the row's date and time: descending again
    Q_EMIT g.cliqueCabecalho(f.colunaDe(S("DataIni")));
    EXPECT_EQ(ColunaAparada(f, "OP"), (QStringList{S("0000000107"), S("0000000103"), S("0000000101"), S("0000000102")}));
    // The pop-up still opens the order of the row it sits on after the sort.
    f.grdconsulta_DblClick(1);
    ASSERT_NE(f.popup(), nullptr);
    EXPECT_EQ(f.popup()->op(), S("0000000107"));
    f.popup()->cmdFim_Click();
    ProcessaEventos(5);
    // A new query keeps the toggle (the next click on "Produto" sorts ascending).
    f.cmdConsultar_Click();
    Q_EMIT g.cliqueCabecalho(f.colunaDe(S("COD_ITEM")));
    EXPECT_EQ(ColunaAparada(f, "COD_ITEM").first(), S("PROD-A"));
}

TEST(ListaOrdensSfc, PopupSoEmLinhaDeOrdemEscVoltaSemNovaConsulta)
{
    BancoTeste b;
    PlantaOrdens p(b);
    p.lista();
    frmMovSFCOPd f(b.ctx());
    Data(f, "txtEntregaFinal", "31012026");
    f.marca(S("chkExplode"))->setChecked(true);
    f.cmdConsultar_Click();
    // Title, generated-order and separator rows open nothing.
    const int derivada = static_cast<int>(ColunaAparada(f, "OP").indexOf(S("0000000104"))) + 1;
    ASSERT_GT(derivada, 0);
    for (int linha : {0, derivada, derivada + 2}) {
        f.grdconsulta_DblClick(linha);
        EXPECT_EQ(f.popup(), nullptr) << linha;
        EXPECT_TRUE(f.isEnabled());
    }
    f.grdconsulta_DblClick(1);
    ASSERT_NE(f.popup(), nullptr);
    EXPECT_EQ(f.popup()->op(), S("0000000102"));
    EXPECT_FALSE(f.isEnabled());
    EXPECT_TRUE(f.popup()->cmdConsultaAlo()->isEnabled());
    EXPECT_TRUE(f.popup()->cmdConsultaFo()->isEnabled());
    // Esc goes back as "&Voltar": the list enabled and not read again.
    b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260115' WHERE AOPSF_NUM_OP = '0000000101'"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.popup(), &esc);
    ProcessaEventos(5);
    EXPECT_EQ(f.popup(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.celula(2, S("DataIni")), S("05/01/2026"));

    // "Sem movimento" opens nothing either.
    f.caixa(S("txtCódigoItemInicial"))->setText(S("NADA"));
    f.caixa(S("txtCódigoItemFinal"))->setText(S("NADA"));
    f.cmdConsultar_Click();
    ASSERT_EQ(f.celula(1, S("APLICACAO")), S("Sem movimento"));
    f.grdconsulta_DblClick(1);
    EXPECT_EQ(f.popup(), nullptr);
}

TEST(ListaOrdensSfc, PeloMenuOPopupDesabilitaAEntradaEAVoltaAHabilita)
{
    BancoTeste b;
    PlantaOrdens p(b);
    p.lista();
    MensagensGravadas m;
    PreparaUsuario(b, InfoQorSfc(), {});
    JanelaPrincipal j(b.ctx(), DefinicaoQorSfc());
    j.resize(1200, 760);
    j.show();
    ProcessaEventos(5);
    j.ativa();
    j.clica(S("mnuMovSFCOPd"));
    auto* f = qobject_cast<frmMovSFCOPd*>(j.form(S("frmMovSFCOPd")));
    ASSERT_NE(f, nullptr);
    f->cmdConsultar_Click();
    f->grdconsulta_DblClick(1);
    QAction* entrada = j.entrada(S("mnuMovSFCOPd"));
    ASSERT_NE(f->popup(), nullptr);
    EXPECT_FALSE(entrada->isEnabled());
    EXPECT_FALSE(f->isEnabled());
    f->popup()->cmdFim_Click();
    ProcessaEventos(5);
    EXPECT_TRUE(entrada->isEnabled());
    EXPECT_TRUE(f->isEnabled());

    // 3.2.5: its range form disables only the form, and the return queries again.
    j.clica(S("mnuMovSFCEop"));
    auto* e = qobject_cast<frmMovSFCEop*>(j.form(S("frmMovSFCEop")));
    ASSERT_NE(e, nullptr);
    DefineDigitosData(e->caixa(S("txtEntregaInicial")), S("01012026"));
    DefineDigitosData(e->caixa(S("txtEntregaFinal")), S("31012026"));
    e->cmdAntecipa_Click();
    ASSERT_NE(e->detalhe(), nullptr);
    EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(j.entrada(S("mnuMovSFCEop"))->isEnabled());
    e->detalhe()->fecha();
    ProcessaEventos(5);
    EXPECT_TRUE(e->isEnabled());
    EXPECT_TRUE(e->consultou());
    EXPECT_TRUE(m.caixas().isEmpty()) << m.textos().join(S("\n")).toStdString();
}

// ---- Release and un-release -------------------------------------------------------------------

namespace {

// Orders of January 2026 with operations on SB1/SB2: 201 and 202 open, 203 released, 204
// without operations, 205 with a cost allocation.
void PlantaEfetivacao(BancoTeste& b, PlantaOrdens& p)
{
    p.sfc().item(S("PROD-A"), S("Produto A"));
    p.ordem({"0000000201", "PROD-A", "20260105"});
    p.ordem({"0000000202", "PROD-A", "20260106"});
    p.ordem({"0000000203", "PROD-A", "20260107", "20260130", "ESTOQUE", "20260102"});
    p.ordem({"0000000204", "PROD-A", "20260107"});
    p.ordem({"0000000205", "PROD-A", "20260107"});
    p.sfc().operacao(S("0000000201"), S("0010"), S("SB1"), S("20260105"));
    p.sfc().operacao(S("0000000201"), S("0020"), S("SB9"), S("20260105"));
    p.sfc().operacao(S("0000000202"), S("0010"), S("SB2"), S("20260106"));
    p.sfc().operacao(S("0000000203"), S("0010"), S("SB1"), S("20260107"));
    p.sfc().operacao(S("0000000205"), S("0010"), S("SB1"), S("20260107"));
    p.alocacaoCusto("0000000205");
    (void)b;
}

void Filtros(frmMovSFCEop& f, const char* sbIni = "SB1", const char* sbFim = "SB2")
{
    DefineDigitosData(f.caixa(S("txtEntregaInicial")), S("01012026"));
    DefineDigitosData(f.caixa(S("txtEntregaFinal")), S("31012026"));
    f.caixa(S("txtSubCentroIni"))->setText(S(sbIni));
    f.caixa(S("txtSubCentroFin"))->setText(S(sbFim));
}

} // namespace

TEST(EfetivacaoSfc, UmaETodasComPerguntasEListaRelida)
{
    BancoTeste b;
    PlantaOrdens p(b);
    PlantaEfetivacao(b, p);
    MensagensGravadas m;
    frmMovSFCEop f(b.ctx());
    Filtros(f);
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("lista_efetivacao", TextoGrade(*f.grdconsulta(), true));
    EXPECT_TRUE(f.cmdEncerrar->isEnabled() && f.cmdAbrir->isEnabled() && f.cmdAntecipa->isEnabled());

    // One order: its question, then stamped with one reading of the server's clock.
    m.responde(plat::RespSim);
    f.grdconsulta_DblClick(1);
    ASSERT_EQ(m.caixas().size(), 1);
    EXPECT_EQ(m.caixas().at(0).texto, S("Deseja Efetivar esta Ordem de Produção ? \n\r "));
    EXPECT_EQ(m.caixas().at(0).padrao, plat::RespNao);
    const QString hoje = QDate::currentDate().toString(S("yyyyMMdd"));
    EXPECT_EQ(p.campo("0000000201", "AOPSF_DATA_EFET"), hoje);
    EXPECT_EQ(p.campo("0000000201", "AOPSF_HORA_EFET").size(), 10);
    EXPECT_EQ(f.celula(1, S("Efetivacao")).trimmed(), DataBarras(hoje));

    // All: only the rows without a stamp; the released ones keep theirs.
    m.responde(plat::RespSim);
    f.cmdEncerrar_Click();
    EXPECT_EQ(m.caixas().last().texto, S("Deseja efetivar todas as Ordens de Produção ? \n\r "));
    EXPECT_EQ(p.campo("0000000202", "AOPSF_DATA_EFET"), hoje);
    EXPECT_EQ(p.campo("0000000203", "AOPSF_DATA_EFET"), S("20260102"));
    EXPECT_EQ(p.campo("0000000203", "AOPSF_HORA_EFET"), S("0815000000"));
    EXPECT_EQ(p.campo("0000000204", "AOPSF_DATA_EFET"), S("00000000")); // not listed: no operations

    // Un-release all: an order that gained a cost allocation since the query keeps its stamp,
    // silently.
    p.alocacaoCusto("0000000202");
    m.responde(plat::RespSim);
    f.cmdAbrir_Click();
    EXPECT_EQ(p.campo("0000000201", "AOPSF_DATA_EFET"), S("00000000"));
    EXPECT_EQ(p.campo("0000000201", "AOPSF_HORA_EFET"), S("0000000000"));
    EXPECT_EQ(p.campo("0000000202", "AOPSF_DATA_EFET"), hoje);
    EXPECT_EQ(p.campo("0000000203", "AOPSF_DATA_EFET"), S("00000000"));
    EXPECT_EQ(m.caixas().size(), 3);

    // "No" changes nothing.
    m.responde(plat::RespNao);
    f.grdconsulta_DblClick(1);
    EXPECT_EQ(p.campo("0000000201", "AOPSF_DATA_EFET"), S("00000000"));
}

TEST(EfetivacaoSfc, ListaVaziaLinhaEmBrancoENadaATratar)
{
    BancoTeste b;
    PlantaOrdens p(b);
    PlantaEfetivacao(b, p);
    MensagensGravadas m;
    frmMovSFCEop f(b.ctx());
    Filtros(f, "SB5", "SB6");
    f.cmdConsultar_Click();
    ASSERT_EQ(f.grdconsulta()->linhas(), 2);
    EXPECT_EQ(TextoGrade(*f.grdconsulta()).split(QLatin1Char('\n')).value(2).remove(QLatin1Char('|')).trimmed(), QString());
    EXPECT_FALSE(f.cmdEncerrar->isEnabled() || f.cmdAbrir->isEnabled() || f.cmdAntecipa->isEnabled());
    f.grdconsulta_DblClick(1);
    EXPECT_TRUE(m.caixas().isEmpty());
    m.responde(plat::RespSim);
    f.cmdEncerrar_Click();
    EXPECT_EQ(m.textos().last(), S("Não há Ordens de Produção a tratar."));

    // Checks: the dates are required, the subcentres in order.
    f.cmdLimpar_Click();
    f.cmdConsultar_Click();
    Filtros(f, "SB2", "SB1");
    f.cmdConsultar_Click();
    EXPECT_EQ(m.textos().mid(2), (QStringList{S("Data inválida, formato incorreto."),
                                             S("Subcentro inicial deverá ser maior que o final")}));
    // After "&Limpar" the final subcentre is empty: only blank subcentres match.
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.caixa(S("txtSubCentroFin"))->text().isEmpty());
    Filtros(f, "", "");
    f.cmdConsultar_Click();
    EXPECT_FALSE(f.opsCarregadas());
}

// A refused filter keeps the focus on the box at fault for a query; for the actions over every
// listed order it goes back to the initial date.
TEST(EfetivacaoSfc, FiltroRecusadoNasAcoesDeTodasVoltaADataInicial)
{
    BancoTeste b;
    PlantaOrdens p(b);
    PlantaEfetivacao(b, p);
    frmMovSFCEop f(b.ctx());
    Filtros(f);
    f.cmdConsultar_Click();
    Filtros(f, "SB2", "SB1");
    const struct {
        const char* botao;
        const char* foco;
    } casos[] = {{"cmdEncerrar", "txtEntregaInicial"}, {"cmdAbrir", "txtEntregaInicial"}, {"cmdConsultar", "txtSubCentroIni"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.botao);
        f.caixa(S("txtEntregaFinal"))->setFocus();
        MensagensGravadas m;
        m.responde(plat::RespSim);
        if (QString::fromUtf8(k.botao) == S("cmdConsultar"))
            f.cmdConsultar_Click();
        else
            f.executaAcao(S(k.botao));
        EXPECT_EQ(m.textos(), QStringList{S("Subcentro inicial deverá ser maior que o final")});
        ASSERT_NE(f.focusWidget(), nullptr);
        EXPECT_EQ(f.focusWidget()->objectName(), S(k.foco));
    }
    EXPECT_EQ(p.campo("0000000201", "AOPSF_DATA_EFET"), S("00000000"));
    EXPECT_EQ(p.campo("0000000203", "AOPSF_DATA_EFET"), S("20260102"));
}

TEST(EfetivacaoSfc, CadaEscritaRepeteSuaCondicao)
{
    BancoTeste b;
    PlantaOrdens p(b);
    PlantaEfetivacao(b, p);
    // Ended by someone else after the list was read: not stamped.
    b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_TER = '20260110' WHERE AOPSF_NUM_OP = '0000000201'"));
    EXPECT_FALSE(M::EfetivaOP(b.ctx(), S("0000000201")));
    EXPECT_EQ(p.campo("0000000201", "AOPSF_DATA_EFET"), S("00000000"));
    // Released already: the stamp stays as it was.
    EXPECT_FALSE(M::EfetivaOP(b.ctx(), S("0000000203")));
    EXPECT_EQ(p.campo("0000000203", "AOPSF_HORA_EFET"), S("0815000000"));
    // A stock transaction or a cost allocation keeps the release.
    p.recebimento("0000000203", 1);
    EXPECT_FALSE(M::DesefetivaOP(b.ctx(), S("0000000203")));
    EXPECT_TRUE(M::EfetivaOP(b.ctx(), S("0000000205")));
    EXPECT_FALSE(M::DesefetivaOP(b.ctx(), S("0000000205")));
    EXPECT_TRUE(M::EfetivaOP(b.ctx(), S("0000000202")));
    EXPECT_TRUE(M::DesefetivaOP(b.ctx(), S("0000000202")));
    EXPECT_TRUE(b.ctx().falhas.vazia());
}

// ---- Start dates by range ---------------------------------------------------------------------

namespace {

QString D(const QDate& d) { return d.toString(S("yyyyMMdd")); }
QString Tela(const QDate& d) { return d.toString(S("ddMMyyyy")); }

// The production day at or after a date (Monday to Friday).
QDate Util(QDate d)
{
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

// A calendar around today; orders starting on production days ten and twelve days ahead:
//   301 PROD-A (cycle 3 days) with its run's 302 (COMP-X) and its event child 303 (COMP-Y, with
//   an operation); 304 PROD-B released; 305 PROD-B open, no stock parameters.
struct PlantaFaixa {
    explicit PlantaFaixa(BancoTeste& b) : p(b)
    {
        hoje = QDate::currentDate();
        p.sfc().calendario(hoje.addDays(-40), hoje.addDays(120));
        inicio = Util(hoje.addDays(10));
        outro = Util(inicio.addDays(2));
        for (const char* i : {"PROD-A", "PROD-B", "COMP-X", "COMP-Y"})
            p.sfc().item(S(i), S(i));
        const QByteArray a = D(inicio).toLatin1(), o = D(outro).toLatin1();
        p.ordem({"0000000301", "PROD-A", a.constData()});
        p.ordem({"0000000302", "COMP-X", a.constData()});
        p.ordem({"0000000303", "COMP-Y", o.constData()});
        p.ordem({"0000000304", "PROD-B", a.constData(), "20260130", "ESTOQUE", "20260102"});
        p.ordem({"0000000305", "PROD-B", o.constData()});
        p.ciclo("PROD-A", 3);
        p.geracao("0000000301", "PROD-A", "PROD-A", "0000000301");
        p.geracao("0000000301", "PROD-A", "COMP-X", "0000000302");
        p.evento("E1", "0", "PROD-A", "0000000301");
        p.evento("E2", "E1", "COMP-Y", "0000000303");
        p.sfc().operacao(S("0000000303"), S("0010"), S("SB1"), D(outro), S("0600000000"), 0, 1, 10);
        p.sfc().limite(S("0000000303"), S("0010"), S("00000000"), S("0000000000"));
    }
    PlantaOrdens p;
    QDate hoje, inicio, outro;
};

// The range form of the order list over a filter, with its fields filled.
OrigemAlteracao DaLista()
{
    OrigemAlteracao o;
    o.lista.aplicacaoIni = Pad(QString(), 15);
    o.lista.aplicacaoFim = QString(15, QLatin1Char('Z'));
    o.lista.itemIni = Pad(QString(), 16);
    o.lista.itemFim = QString(16, QLatin1Char('Z'));
    return o;
}

// A range of the order list over every order and item, of start dates from ini to fim.
M::FaixaAlteracao FaixaDaLista(const QDate& ini, const QDate& fim, const QDate& nova)
{
    M::FaixaAlteracao f;
    f.opIni = S("0000000000");
    f.opFim = S("9999999999");
    f.lista = M::FiltroLista{Pad({}, 15), QString(15, QLatin1Char('Z')), Pad({}, 16), QString(16, QLatin1Char('Z'))};
    f.dataIni = D(ini);
    f.dataFim = D(fim);
    f.novaData = D(nova);
    return f;
}

} // namespace

// The range date change from the order list selects, for every set of the list's filters, the
// orders the list shows that it may move (open, not released, with quantity left, in its own
// order-number and start-date ranges), and no other: the two statements share the list's ranges.
TEST(AlteracaoDatasSfc, AlteracaoDaListaSelecionaAsOrdensQueAListaMostra)
{
    BancoTeste b;
    PlantaOrdens p(b);
    p.lista();
    // Made whole: listed, but nothing left to move.
    p.ordem({"0000000108", "PROD-C", "20260115", "20260120", "ESTOQUE", "00000000", "00000000", "00000000", 5, 5});
    struct Caso {
        const char* nome;
        const char *itemIni, *itemFim, *aplIni, *aplFim;
        const char *inicioIni, *inicioFim, *necIni, *necFim;
        const char *opIni, *opFim, *dataIni, *dataFim; // the change's own ranges
        const char* ops;                               // the orders both select
    };
    const Caso casos[] = {
        {"everything", "", "ZZZZ", "", "ZZZZ", "", "", "", "", "0000000000", "9999999999", "00000000", "99999999", "101 103 107"},
        {"one item", "PROD-A", "PROD-A", "", "ZZZZ", "", "", "", "", "0000000000", "9999999999", "00000000", "99999999", "101 103"},
        {"items from", "PROD-B", "ZZZZ", "", "ZZZZ", "", "", "", "", "0000000000", "9999999999", "00000000", "99999999", "107"},
        {"one application", "", "ZZZZ", "CLIENTE1", "CLIENTE1", "", "", "", "", "0000000000", "9999999999", "00000000", "99999999", "103"},
        {"start from", "", "ZZZZ", "", "ZZZZ", "20260112", "", "", "", "0000000000", "9999999999", "00000000", "99999999", "103 107"},
        {"start until", "", "ZZZZ", "", "ZZZZ", "", "20260105", "", "", "0000000000", "9999999999", "00000000", "99999999", "101"},
        {"need from", "", "ZZZZ", "", "ZZZZ", "", "", "20260125", "", "0000000000", "9999999999", "00000000", "99999999", "107"},
        {"need until", "", "ZZZZ", "", "ZZZZ", "", "", "", "20260116", "0000000000", "9999999999", "00000000", "99999999", "101 103"},
        {"item and application", "PROD-B", "PROD-C", "ESTOQUE", "ESTOQUE", "", "", "", "", "0000000000", "9999999999", "00000000", "99999999", "107"},
        {"order numbers", "", "ZZZZ", "", "ZZZZ", "", "", "", "", "0000000102", "0000000103", "00000000", "99999999", "103"},
        {"the change's dates", "", "ZZZZ", "", "ZZZZ", "", "", "", "", "0000000000", "9999999999", "20260110", "20260131", "103 107"},
        {"the list's and the change's dates", "", "ZZZZ", "", "ZZZZ", "20260101", "20260112", "", "", "0000000000", "9999999999", "20260110", "20260131", "103"},
        {"nothing", "ZZZZ", "ZZZZ", "", "ZZZZ", "", "", "", "", "0000000000", "9999999999", "00000000", "99999999", ""},
    };
    QSet<QString> comSaldo;
    for (auto rs = b.bd().consulta(S("SELECT AOPSF_NUM_OP FROM CPRAOPSF WHERE AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"));
         !rs.eof(); rs.proximo())
        comSaldo.insert(rs.texto(0).trimmed());
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        M::FaixaAlteracao f;
        f.lista = M::FiltroLista{Pad(S(k.aplIni), M::kLargAplicacao), Pad(S(k.aplFim), M::kLargAplicacao),
                                 Pad(S(k.itemIni), M::kLargItem),     Pad(S(k.itemFim), M::kLargItem),
                                 S(k.inicioIni),                      S(k.inicioFim),
                                 S(k.necIni),                         S(k.necFim)};
        f.opIni = S(k.opIni);
        f.opFim = S(k.opFim);
        f.dataIni = S(k.dataIni);
        f.dataFim = S(k.dataFim);
        // What the list shows, narrowed to what the change may move.
        QStringList listadas;
        for (auto rs = b.bd().consulta(M::SqlListaOrdens(b.ctx(), f.lista)); !rs.eof(); rs.proximo()) {
            const QString op = rs.texto(S("OP")).trimmed(), inicio = rs.texto(S("DataIni")).trimmed();
            if (rs.texto(S("Processo")).trimmed() == S("00000000") && comSaldo.contains(op) && op >= f.opIni &&
                op <= f.opFim && inicio >= f.dataIni && inicio <= f.dataFim)
                listadas << op.right(3);
        }
        QStringList aAlterar;
        for (auto rs = b.bd().consulta(M::SqlOrdensAAlterar(b.ctx(), f)); !rs.eof(); rs.proximo())
            aAlterar << rs.texto(S("OP")).trimmed().right(3);
        listadas.sort();
        EXPECT_EQ(aAlterar.join(QLatin1Char(' ')), S(k.ops));
        EXPECT_EQ(aAlterar, listadas);
    }
}

// The days a range change shifts the dependants by: none when either side is no date.
TEST(AlteracaoDatasSfc, DiasEntreDuasDatas)
{
    const struct {
        const char *de, *ate;
        int dias;
    } casos[] = {
        {"20260101", "20260108", 7},  {"20260108", "20260101", -7}, {"20260228", "20260301", 1},
        {"20240228", "20240301", 2},  {"20251231", "20260101", 1},  {"20260101  ", "20260102", 1},
        {"00000000", "20260101", 0},  {"", "20260101", 0},          {"20260101", "20260231", 0},
        {"2026010a", "20260102", 0},  {"2026011", "20260102", 0},   {"202601011", "20260102", 0},
    };
    for (const auto& k : casos)
        EXPECT_EQ(M::DiasEntre(S(k.de), S(k.ate)), k.dias) << k.de << " " << k.ate;
}

TEST(AlteracaoDatasSfc, ChecagensDosCamposEMensagens)
{
    BancoTeste b;
    PlantaFaixa pf(b);
    OrigemAlteracao o = DaLista();
    o.inicioIni = D(pf.hoje);
    const QDate sabado = pf.hoje.addDays(6 - pf.hoje.dayOfWeek() + (pf.hoje.dayOfWeek() == 7 ? 7 : 0));
    struct Caso {
        QString ini, fim, nova, mensagem;
    } casos[] = {
        {{}, Tela(pf.inicio), Tela(pf.inicio), S("A data de início das OPs inicial deverá ser informada. Verifique e corrija.")},
        {S("31022026"), Tela(pf.inicio), Tela(pf.inicio), S("Data inválida. Verifique e corrija.")},
        {Tela(pf.hoje.addDays(-1)), Tela(pf.inicio), Tela(pf.inicio), S("Data fora do período. Verifique e corrija.")},
        {Tela(pf.hoje), {}, Tela(pf.inicio), S("A data de início das OPs final deverá ser informada. Verifique e corrija.")},
        {Tela(pf.hoje), S("99999999"), Tela(pf.inicio), S("Data final inválida. Verifique e corrija.")},
        {Tela(pf.inicio), Tela(pf.hoje), Tela(pf.inicio), S("Data final deverá ser maior ou igual a inicial. Verifique e corrija.")},
        {Tela(pf.hoje), Tela(pf.inicio), {}, S("A data de previsão deverá ser informada. Corrija e tente novamente.")},
        {Tela(pf.hoje), Tela(pf.inicio), S("00002026"), S("Data inválida. Corrija e tente novamente.")},
        {Tela(pf.hoje), Tela(pf.inicio), Tela(pf.hoje.addDays(-1)), S("Data deverá ser maior ou igual a hoje. Corrija e tente novamente.")},
        {Tela(pf.hoje), Tela(pf.inicio), Tela(sabado), S("Data improdutiva. Corrija e tente novamente.")},
    };
    for (const Caso& k : casos) {
        MensagensGravadas m;
        frmMovSFCAnO f(b.ctx(), o);
        DefineDigitosData(f.txtInicial, k.ini);
        DefineDigitosData(f.txtFinal, k.fim);
        DefineDigitosData(f.txtNovaData, k.nova);
        f.cmdCalcular_Click();
        EXPECT_EQ(m.textos(), QStringList{k.mensagem}) << k.ini.toStdString() << " " << k.fim.toStdString() << " "
                                                       << k.nova.toStdString();
    }
    // The order numbers: an empty first number is "0000000000"; out of order refused.
    MensagensGravadas m;
    frmMovSFCAnO f(b.ctx(), o);
    f.txtOPInicial->setText(S("9"));
    f.txtOPFinal->setText(S("8"));
    EXPECT_FALSE(f.ValidaParametros());
    EXPECT_EQ(m.textos(), QStringList{S("Número de OP final deve ser maior ou igual ao inicial")});
    f.txtOPInicial->clear();
    DefineDigitosData(f.txtInicial, Tela(pf.hoje));
    DefineDigitosData(f.txtFinal, Tela(pf.hoje));
    DefineDigitosData(f.txtNovaData, Tela(Util(pf.hoje)));
    EXPECT_TRUE(f.ValidaParametros()); // today (or the next production day) is accepted
    EXPECT_EQ(f.txtOPInicial->text(), S("0000000000"));
    EXPECT_EQ(f.txtOPFinal->text(), S("0000000008"));
}

TEST(AlteracaoDatasSfc, MoveAsOrdensEAsQueDependemDelasPelosMesmosDias)
{
    BancoTeste b;
    PlantaFaixa pf(b);
    PlantaOrdens& p = pf.p;
    // Five days later (a production day), then back.
    const QDate nova = Util(pf.inicio.addDays(5));
    const int dias = static_cast<int>(pf.inicio.daysTo(nova));
    M::FaixaAlteracao f;
    f.opIni = S("0000000000");
    f.opFim = S("9999999999");
    f.lista = M::FiltroLista{Pad({}, 15), QString(15, QLatin1Char('Z')), Pad({}, 16), QString(16, QLatin1Char('Z'))};
    f.dataIni = D(pf.inicio);
    f.dataFim = D(pf.inicio);
    f.novaData = D(nova);
    const M::ResultadoAlteracao r = M::AlteraDatasFaixa(b.ctx(), f);
    EXPECT_EQ(r.encontradas, 2); // 301 and 302; 304 is released
    EXPECT_EQ(r.movidas, 2);     // 302 shifted with 301 first, then set to the same date
    EXPECT_EQ(p.campo("0000000301", "AOPSF_DATA_INI"), D(nova));
    EXPECT_EQ(p.campo("0000000304", "AOPSF_DATA_INI"), D(pf.inicio)); // released: never moved
    // The need date from the cycle (3 days: two production days on) and, without stock
    // parameters, the new start itself.
    QDate nec = nova.addDays(1);
    while (nec.dayOfWeek() > 5)
        nec = nec.addDays(1);
    nec = nec.addDays(1);
    while (nec.dayOfWeek() > 5)
        nec = nec.addDays(1);
    EXPECT_EQ(p.campo("0000000301", "AOPSF_DATA_NEC"), D(nec));
    EXPECT_EQ(p.campo("0000000302", "AOPSF_DATA_NEC"), D(nova));
    // 303 hangs under 301's event: shifted by the same days (back off a weekend), its operation too.
    QDate esperado = pf.outro.addDays(dias);
    while (esperado.dayOfWeek() > 5)
        esperado = esperado.addDays(-1);
    EXPECT_EQ(p.campo("0000000303", "AOPSF_DATA_INI"), D(esperado));
    EXPECT_EQ(b.valor(S("SELECT AOPFO_DATA_INI FROM CPRAOPFO WHERE AOPFO_NUM_OP = '0000000303'")).toString(), D(esperado));

    // Back to the first date: a negative number of days for the dependants.
    f.dataIni = f.dataFim = D(nova);
    f.novaData = D(pf.inicio);
    EXPECT_EQ(M::AlteraDatasFaixa(b.ctx(), f).movidas, 2);
    QDate volta = esperado.addDays(-dias);
    while (volta.dayOfWeek() > 5)
        volta = volta.addDays(-1);
    EXPECT_EQ(p.campo("0000000303", "AOPSF_DATA_INI"), D(volta));
    EXPECT_EQ(p.campo("0000000301", "AOPSF_DATA_INI"), D(pf.inicio));
    EXPECT_TRUE(b.ctx().falhas.vazia());
}

TEST(AlteracaoDatasSfc, FalhaNumDependenteDesfazAOrdemInteira)
{
    BancoTeste b;
    PlantaFaixa pf(b);
    PlantaOrdens& p = pf.p;
    const QDate nova = Util(pf.inicio.addDays(7));
    // The write of 303's operation (303 hangs under 301) fails: 301 stays with all its dependants.
    b.recusa(S("RECUSA303"), S("CPRAOPFO"), S("UPDATE"));
    M::FaixaAlteracao f;
    f.dataIni = D(pf.inicio);
    f.dataFim = D(pf.outro);
    f.novaData = D(nova);
    f.opIni = S("0000000000");
    f.opFim = S("9999999999");
    f.lista = M::FiltroLista{Pad({}, 15), QString(15, QLatin1Char('Z')), Pad({}, 16), QString(16, QLatin1Char('Z'))};
    EXPECT_THROW(M::AlteraDatasFaixa(b.ctx(), f), plat::Erro);
    // 301 failed through its dependant 303: nothing of it written, 302 (its run) unmoved too.
    for (const char* op : {"0000000301", "0000000302"})
        EXPECT_EQ(p.campo(op, "AOPSF_DATA_INI"), D(pf.inicio)) << op;
    EXPECT_EQ(p.campo("0000000303", "AOPSF_DATA_INI"), D(pf.outro));
    b.retiraRecusa(S("RECUSA303"), S("CPRAOPFO"));
    EXPECT_EQ(M::AlteraDatasFaixa(b.ctx(), f).movidas, 4);
}

TEST(AlteracaoDatasSfc, BloqueioNumaOrdemDeixaAsOutrasMovidas)
{
    // On SQLite a write holds the whole file; row locks need PostgreSQL.
    QOR_SO_POSTGRESQL();
    // A row of 303 (in the range, and below 301's event) held by another user: its order row,
    // its operation (laid again as 301's dependant) or its limit row, which the laying leaves
    // as it was. 301 reaches 303: rolled back whole. 303 moved alone writes only its order row.
    const struct {
        const char* presa;
        bool moveu303;
    } casos[] = {
        {"UPDATE CPRAOPSF SET AOPSF_LOTE = AOPSF_LOTE WHERE AOPSF_NUM_OP = '0000000303'", false},
        {"UPDATE CPRAOPFO SET AOPFO_HORA_INI = AOPFO_HORA_INI WHERE AOPFO_NUM_OP = '0000000303'", true},
        {"UPDATE INFOOPFO SET HORALIMITE = HORALIMITE WHERE OP = '0000000303'", true},
    };
    for (const auto& k : casos) {
        BancoTeste b;
        PlantaFaixa pf(b);
        PlantaOrdens& p = pf.p;
        b.ctx().gBancoDados = plat::BancoDados::abre(b.stringConexao(300));
        auto outro = plat::BancoDados::abre(b.stringConexao(300));
        outro->iniciaTransacao();
        outro->executa(S(k.presa));
        const M::FaixaAlteracao f = FaixaDaLista(pf.inicio, pf.outro, Util(pf.inicio.addDays(7)));
        const QString limite303 = S("SELECT DATALIMITE FROM INFOOPFO WHERE OP = '0000000303'");
        const QString limiteAntes = b.valor(limite303).toString();
        const M::ResultadoAlteracao r = M::AlteraDatasFaixa(b.ctx(), f);
        outro->desfaz();
        EXPECT_EQ(r.encontradas, 4) << k.presa;
        EXPECT_EQ(r.movidas, k.moveu303 ? 3 : 2) << k.presa;
        EXPECT_EQ(p.campo("0000000301", "AOPSF_DATA_INI"), D(pf.inicio)) << k.presa;
        EXPECT_EQ(p.campo("0000000302", "AOPSF_DATA_INI"), f.novaData) << k.presa;
        EXPECT_EQ(p.campo("0000000303", "AOPSF_DATA_INI"), k.moveu303 ? f.novaData : D(pf.outro)) << k.presa;
        EXPECT_EQ(p.campo("0000000305", "AOPSF_DATA_INI"), f.novaData) << k.presa;
        EXPECT_EQ(b.valor(S("SELECT AOPFO_DATA_INI FROM CPRAOPFO WHERE AOPFO_NUM_OP = '0000000303'")).toString(),
                  D(pf.outro))
            << k.presa;
        EXPECT_EQ(b.valor(limite303).toString(), limiteAntes) << k.presa;
        EXPECT_FALSE(b.ctx().falhas.vazia()) << k.presa;
    }
}

// The range written in units leaves the rows a transaction per order leaves (MoveOP in the
// range's order): 302 and 303 are in the range and also dependants of 301, moved before them.
TEST(AlteracaoDatasSfc, UnidadesGravamAsMesmasLinhasQueUmaTransacaoPorOrdem)
{
    // The orders moved and the dates of the orders, operations and limits after the change.
    const auto altera = [](bool porOrdem, int diasAteNova) {
        BancoTeste b;
        PlantaFaixa pf(b);
        const M::FaixaAlteracao f = FaixaDaLista(pf.inicio, pf.outro, Util(pf.inicio.addDays(diasAteNova)));
        int movidas = 0;
        if (porOrdem) {
            std::vector<QStringList> ordens;
            for (auto rs = b.bd().consulta(M::SqlOrdensAAlterar(b.ctx(), f)); !rs.eof(); rs.proximo())
                ordens.push_back({rs.texto(S("OP")), rs.texto(S("CodigoItem")), rs.texto(S("Data")).trimmed()});
            for (const QStringList& o : ordens)
                movidas += M::MoveOP(b.ctx(), o[0], o[1], o[2], f.novaData) ? 1 : 0;
        } else {
            movidas = M::AlteraDatasFaixa(b.ctx(), f).movidas;
        }
        EXPECT_TRUE(b.ctx().falhas.vazia());
        return std::pair{movidas, pf.p.linhasDasDatas()};
    };
    for (const int dias : {7, -8}) { // a week later; back past today (the dependants back too)
        const auto porOrdem = altera(true, dias), emUnidades = altera(false, dias);
        EXPECT_EQ(porOrdem.first, 4) << dias;
        EXPECT_EQ(emUnidades.first, porOrdem.first) << dias;
        EXPECT_EQ(emUnidades.second, porOrdem.second) << dias;
    }
}

TEST(AlteracaoDatasSfc, FormDaListaAlteraEAVoltaConsultaDeNovo)
{
    BancoTeste b;
    PlantaFaixa pf(b);
    MensagensGravadas m;
    frmMovSFCOPd lista(b.ctx());
    lista.cmdConsultar_Click();
    lista.acao(S("cmdAntecipa"))->click();
    auto* f = qobject_cast<frmMovSFCAnO*>(lista.detalhe());
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(lista.isEnabled());
    const QDate nova = Util(pf.inicio.addDays(3));
    DefineDigitosData(f->txtInicial, Tela(pf.hoje));
    DefineDigitosData(f->txtFinal, Tela(pf.inicio));
    DefineDigitosData(f->txtNovaData, Tela(nova));
    f->cmdCalcular_Click();
    EXPECT_TRUE(m.caixas().isEmpty()) << m.textos().join(S("\n")).toStdString();
    // Nothing left in the range: its message.
    f->cmdCalcular_Click();
    EXPECT_EQ(m.textos(), QStringList{kMsgNadaAAlterarLista});
    f->cmdFim_Click();
    ProcessaEventos(5);
    EXPECT_TRUE(lista.isEnabled());
    EXPECT_TRUE(ColunaAparada(lista, "DataIni").contains(nova.toString(S("dd/MM/yyyy"))));
    const int linha = static_cast<int>(ColunaAparada(lista, "OP").indexOf(S("0000000301"))) + 1;
    ASSERT_GT(linha, 0);
    EXPECT_EQ(lista.celula(linha, S("DataIni")), nova.toString(S("dd/MM/yyyy")));
}
