// Finalising MSV deliveries (menu 1.3.2.3): which open deliveries the acceptance percentage
// lists, and what finalising writes (the delivery's status and its events) and leaves alone.

#include "PlantaMSV.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasEncerramento.h"
#include "mps/msv/frmMovMPSCdf.h"
#include "platform/Db.h"
#include "schema/Esquema.h"
#include "support/OutroPrograma.h"
#include "support/Golden.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;
using namespace qor::ModMSV;

namespace {

// Deliveries of PROD-A in ESTOQUE, one per contractual day of March 2026, with their partner.
struct PlantaFinalizacao : PlantaMSV {
    PlantaFinalizacao()
    {
        banco.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("C")}, {S("AEMPR_CODIGO"), S("00077")},
                                     {S("AEMPR_RAZAO_SOCIAL"), S("Cliente Setenta e Sete")}});
    }
    void Dia(int dia, double enc, double entregue, const QString& status = S(" "), const QString& prio = S("9"))
    {
        Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("202603") + QString::number(dia).rightJustified(2, QLatin1Char('0')),
                prio, enc, status, S(" "), S("0000000000"), entregue);
    }
    QStringList Listadas(double pct, DataFinalizacao data = DataFinalizacao::Contratual, const QString& ini = {},
                         const QString& fim = {})
    {
        FiltroFinalizacao f;
        f.data = data;
        f.inicial = ini;
        f.final = fim;
        f.percentual = pct;
        QStringList r;
        auto rs = c.bd().consulta(SqlEntregasAFinalizar(c, f) );
        for (; !rs.eof(); rs.proximo())
            r << rs.texto(u"Aplicacao"_s).trimmed() + QLatin1Char('/') +
                     rs.texto(u"Contratual"_s).right(2);
        r.sort();
        return r;
    }
    QString Status(const QString& contratual, const QString& prio = S("9"))
    {
        return Texto(S("SELECT AMSET_FLAGS FROM VNDAMSET WHERE AMSET_ENTRE_CONT = '") + contratual +
                     S("' AND AMSET_PRIORIDADE = '") + prio + S("'"));
    }
    QString Eventos(const QString& prio)
    {
        auto rs = c.bd().consulta(S("SELECT AEVEN_QTD_BRUTA, AEVEN_QTD_ALOCAR, AEVEN_QTD_NEC, AEVEN_DAT_ENT_P FROM PLNAEVEN "
                                    "WHERE AEVEN_PRIORIDADE = '") + prio + S("' ORDER BY AEVEN_NUM_EVENTO"));
        QStringList r;
        for (; !rs.eof(); rs.proximo())
            r << QString::number(rs.campo(0).toDouble()) + S(" ") + QString::number(rs.campo(1).toDouble()) + S(" ") +
                     QString::number(rs.campo(2).toDouble()) + S(" ") + rs.texto(3);
        return r.join(S("; "));
    }
};

} // namespace

TEST(FinalizacaoMSV, PercentualDeAceite)
{
    PlantaFinalizacao p;
    p.Dia(2, 100, 90);        // 10 % open
    p.Dia(3, 100, 80);        // 20 %
    p.Dia(4, 100, 79);        // 21 %
    p.Dia(5, 0, 0);           // ordered 0: nothing open
    p.Dia(6, 100, 100);       // delivered in full
    p.Dia(9, 100, 95, S("F")); // finalised
    p.Dia(10, 100, 100, S("E")); // closed
    p.Dia(11, 50, 0);         // nothing delivered: 100 %
    p.Dia(12, 3, 2);          // 33,33 %: no whole-number division
    // A header without its business partner, and a product missing from the items.
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260302"), S("9"), 10, S(" "), S(" "), S("0000000000"), 10);
    p.banco.bd().executa(S("UPDATE VNDAMSVN SET AMSVN_CLIENTE = '99999' WHERE AMSVN_APLICACAO = 'CLIENTE-X'"));
    p.Entrega(S("ESTOQUE"), S("SEM-ITEM"), S("01"), S("20260302"), S("9"), 10, S(" "), S(" "), S("0000000000"), 10);

    const struct {
        double pct;
        QStringList esperadas;
    } casos[] = {
        {0, {S("ESTOQUE/05"), S("ESTOQUE/06")}},
        {10, {S("ESTOQUE/02"), S("ESTOQUE/05"), S("ESTOQUE/06")}},
        {20, {S("ESTOQUE/02"), S("ESTOQUE/03"), S("ESTOQUE/05"), S("ESTOQUE/06")}},
        {33, {S("ESTOQUE/02"), S("ESTOQUE/03"), S("ESTOQUE/04"), S("ESTOQUE/05"), S("ESTOQUE/06")}},
        {100, {S("ESTOQUE/02"), S("ESTOQUE/03"), S("ESTOQUE/04"), S("ESTOQUE/05"), S("ESTOQUE/06"), S("ESTOQUE/11"),
               S("ESTOQUE/12")}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(p.Listadas(k.pct), k.esperadas) << k.pct;
    // Dates: each end only when given; planned dates when chosen.
    EXPECT_EQ(p.Listadas(20, DataFinalizacao::Contratual, S("20260303"), {}),
              (QStringList{S("ESTOQUE/03"), S("ESTOQUE/05"), S("ESTOQUE/06")}));
    EXPECT_EQ(p.Listadas(20, DataFinalizacao::Contratual, {}, S("20260303")),
              (QStringList{S("ESTOQUE/02"), S("ESTOQUE/03")}));
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20260320' WHERE AMSET_ENTRE_CONT = '20260302'"));
    EXPECT_EQ(p.Listadas(20, DataFinalizacao::Prevista, S("20260319"), S("20260321")), QStringList{S("ESTOQUE/02")});
}

TEST(FinalizacaoMSV, FinalizaStatusEEventosSoDaEntrega)
{
    PlantaFinalizacao p;
    p.Dia(5, 100, 90);
    p.Dia(5, 100, 90, S("R"), S("1")); // the other priority of the same day
    p.Evento(S("0000000001"), S("0000000000"), 0, 0, 1);
    p.Evento(S("0000000002"), S("0000000001"), 1, 1, 2);
    p.Evento(S("0000000003"), S("0000000000"), 0, 0, 1, S("20260305"), S("1"));
    p.banco.insere(S("DEMANDAMSV"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("APLICACAO"), S("ESTOQUE")},
                                     {S("PRODUTO"), S("PROD-A")}, {S("REVISAO"), S("01")}, {S("PERIODO"), S("20260305")},
                                     {S("OPERACAO"), S("0010")}, {S("SUBCENTRO"), S("SBCT-CORTE")}});
    const QString outra = p.Eventos(S("1"));

    FinalizaEntrega(p.c, {S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9")});
    EXPECT_EQ(p.Status(S("20260305")), S("F"));
    EXPECT_EQ(p.Eventos(S("9")), S("0 0 7 20260305; 0 0 7 20260305"));
    EXPECT_EQ(p.Status(S("20260305"), S("1")), S("R"));
    EXPECT_EQ(p.Eventos(S("1")), outra);
    EXPECT_EQ(p.Numero(S("SELECT AMSET_QTD_ENC + AMSET_QTD_ENTREGUE FROM VNDAMSET WHERE AMSET_PRIORIDADE = '9'")), 190);
    EXPECT_EQ(p.Texto(S("SELECT AMSET_ENTREG_PREV FROM VNDAMSET WHERE AMSET_PRIORIDADE = '9'")), S("20260305"));
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV")), 1);
}

TEST(FinalizacaoMSV, EventoBloqueadoDeixaOStatus)
{
    PlantaFinalizacao p;
    p.Dia(5, 100, 90);
    p.Evento(S("0000000001"), S("0000000000"), 0, 0, 1);
    p.c.gBancoDados = plat::BancoDados::abre(p.banco.stringConexao(150));
    auto outro = plat::BancoDados::abre(p.banco.stringConexao(150));
    outro->iniciaTransacao();
    outro->executa(S("UPDATE PLNAEVEN SET AEVEN_QTD_NEC = AEVEN_QTD_NEC"));
    MensagensGravadas msgs;
    frmMovMPSCdf f(p.c);
    f.caixa(S("txtPercAceite"))->setText(S("20"));
    msgs.responde(plat::RespSim);
    f.cmdConsultar_Click();
    ASSERT_EQ(f.grdconsulta()->linhas(), 2);
    msgs.responde(plat::RespSim);
    f.grdconsulta_DblClick(1);
    outro->desfaz();
    EXPECT_TRUE(msgs.contem(kMsgRegistroBloqueado)) << msgs.textos().join(S(" | ")).toStdString();
    EXPECT_EQ(p.Status(S("20260305")), S(" "));
    EXPECT_EQ(p.Eventos(S("9")), S("1 1 7 20260305"));
}

TEST(FinalizacaoMSV, TelaListaFinalizaLinhaETodasAsMostradas)
{
    PlantaFinalizacao p;
    p.Dia(2, 100, 85);
    p.Dia(3, 100, 90, S("R"));
    p.Dia(4, 0, 0);
    p.Dia(6, 100, 10); // 90 % open: not listed at 20
    MensagensGravadas msgs;
    frmMovMPSCdf f(p.c);
    EXPECT_FALSE(f.acao(S("cmdEncerrar"))->isEnabled());
    f.caixa(S("txtPercAceite"))->setText(S("20"));
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("finalizacao_grade", TextoGrade(*f.grdconsulta(), true));
    EXPECT_TRUE(f.acao(S("cmdEncerrar"))->isEnabled());
    // The box shows the number as every other number of the screens; the query reads it back.
    EXPECT_EQ(f.caixa(S("txtPercAceite"))->text(), S("20,00"));

    // Planned dates: the label follows, the query runs again at once (with "20,00").
    f.marca(S("optData1"))->click();
    EXPECT_EQ(f.findChild<QLabel*>(S("lblDataInicial"))->text(), S("Prevista"));
    EXPECT_EQ(f.grdconsulta()->linhas(), 4);

    // A row by double-click: answered No, nothing; Yes, that row only.
    msgs.responde(plat::RespNao);
    f.grdconsulta_DblClick(2);
    EXPECT_EQ(p.Status(S("20260303")), S("R"));
    msgs.responde(plat::RespSim);
    f.grdconsulta_DblClick(2);
    EXPECT_EQ(p.Status(S("20260303")), S("F"));
    EXPECT_EQ(f.grdconsulta()->linhas(), 3);

    // "Fi&nalizar" acts on the rows shown, even after the filter changed to 100 %.
    f.caixa(S("txtPercAceite"))->setText(S("100"));
    msgs.responde(plat::RespSim); // the 100 % question
    msgs.responde(plat::RespSim); // "Deseja finalizar todas ..."
    f.cmdEncerrar_Click();
    EXPECT_EQ(p.Status(S("20260302")), S("F"));
    EXPECT_EQ(p.Status(S("20260304")), S("F"));
    EXPECT_EQ(p.Status(S("20260306")), S(" "));
    EXPECT_TRUE(msgs.contem(S("O percentual informado podera selecionar entregas não iniciadas.")));
    // The list was read again with the filters as they stand: the 90 % delivery at 100 %.
    EXPECT_EQ(f.grdconsulta()->linhas(), 2);
    EXPECT_EQ(f.celula(1, S("Contratual")), S("06/03/2026"));
}

TEST(FinalizacaoMSV, ChecagensDosCampos)
{
    PlantaFinalizacao p;
    p.Dia(2, 100, 85);
    MensagensGravadas msgs;
    frmMovMPSCdf f(p.c);
    for (const char* t : {"-1", "100.5", "abc"}) {
        f.caixa(S("txtPercAceite"))->setText(S(t));
        f.cmdConsultar_Click();
        EXPECT_FALSE(f.consultou()) << t;
    }
    EXPECT_EQ(msgs.caixas().size(), 3);
    EXPECT_EQ(msgs.caixas().at(0).texto, S("Percentual de aceite inválido. Verifique e corrija"));
    // 100 answered No: no query.
    f.caixa(S("txtPercAceite"))->setText(S("100"));
    msgs.responde(plat::RespNao);
    f.cmdConsultar_Click();
    EXPECT_FALSE(f.consultou());
    // A final date before the initial one blocks the query and finalising.
    f.caixa(S("txtPercAceite"))->setText(S("20"));
    DefineDigitosData(f.caixa(S("txtInicial")), S("10032026"));
    DefineDigitosData(f.caixa(S("txtFinal")), S("01032026"));
    f.cmdConsultar_Click();
    EXPECT_FALSE(f.consultou());
    EXPECT_TRUE(msgs.contem(kMsgDataFinalMenor));
    // Nothing found: "Sem movimento", nothing to finalise.
    DefineDigitosData(f.caixa(S("txtInicial")), S("01012030"));
    DefineDigitosData(f.caixa(S("txtFinal")), {});
    f.cmdConsultar_Click();
    EXPECT_TRUE(f.consultou());
    EXPECT_FALSE(f.acao(S("cmdEncerrar"))->isEnabled());
    const int antes = msgs.caixas().size();
    f.grdconsulta_DblClick(1); // no question is even asked about the empty row ... after the checks
    EXPECT_LE(msgs.caixas().size(), antes + 1);
    EXPECT_EQ(p.Status(S("20260302")), S(" "));
}

namespace {

// 279 open deliveries, more than a unit (every day of March 2026, priorities 1 to 9), with routing demand
// on each day, and the events of two of them (the 5th and the 20th, priority 9).
QVector<ChaveEntrega> MuitasEntregas(PlantaFinalizacao& p)
{
    QVector<ChaveEntrega> chaves;
    plat::Transacao t(p.c.bd());
    for (int dia = 1; dia <= 31; ++dia) {
        const QString data = S("202603") + QString::number(dia).rightJustified(2, QLatin1Char('0'));
        for (const char* prioridade : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
            p.Dia(dia, 100, 50, S(" "), S(prioridade));
            chaves.push_back({S("ESTOQUE"), S("PROD-A"), S("01"), data, S(prioridade)});
        }
        p.banco.insere(S("DEMANDAMSV"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")},
                                         {S("APLICACAO"), S("ESTOQUE")}, {S("PRODUTO"), S("PROD-A")}, {S("REVISAO"), S("01")},
                                         {S("PERIODO"), data}, {S("OPERACAO"), S("0010")}, {S("SUBCENTRO"), S("SBCT-CORTE")},
                                         {S("PREPARACAO"), 0.5}, {S("EXECUCAO"), 2.0}, {S("LOTE_PROD"), 10.0}});
    }
    p.Evento(S("0000000001"), S("0000000000"), 0, 0, 1);
    p.Evento(S("0000000002"), S("0000000000"), 0, 0, 1, S("20260320"));
    t.confirma();
    return chaves;
}

// What finalising writes and the demand summary it keeps.
QStringList Finalizado(PlantaFinalizacao& p)
{
    return p.Linhas({"SELECT AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_FLAGS FROM VNDAMSET ORDER BY 1, 2",
                     "SELECT AEVEN_NUM_EVENTO, AEVEN_QTD_BRUTA, AEVEN_QTD_ALOCAR FROM PLNAEVEN ORDER BY 1",
                     PlantaMSV::kResumoDemanda});
}

} // namespace

TEST(FinalizacaoMSV, VariasDeUmaVezGravamOQueCadaUmaGravaria)
{
    // Two units of work at once, against one transaction per delivery; with the events of the
    // 20th refused, both runs stop at that delivery, those before it finalised.
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "refused on the 20th" : "all finalised");
        PlantaFinalizacao umaAUma, deUmaVez;
        const QVector<ChaveEntrega> chaves = MuitasEntregas(umaAUma);
        MuitasEntregas(deUmaVez);
        ASSERT_GT(chaves.size(), kEntregasPorUnidade);
        for (PlantaFinalizacao* p : {&umaAUma, &deUmaVez})
            if (falha)
                p->banco.recusa(S("FALHA"), S("PLNAEVEN"), S("UPDATE"), S("OLD.AEVEN_DAT_ENT_P = '20260320'"));
        const QStringList antes = Finalizado(deUmaVez);
        bool parou = false;
        for (const ChaveEntrega& k : chaves) {
            try {
                FinalizaEntrega(umaAUma.c, k);
            } catch (const plat::Erro&) {
                parou = true;
                break;
            }
        }
        EXPECT_EQ(parou, falha);
        if (falha) {
            EXPECT_THROW(FinalizaEntregas(deUmaVez.c, chaves), plat::Erro);
        } else {
            // A unit is its two statements whatever its size, not some per delivery; on
            // PostgreSQL they go as one.
            const long long antes = deUmaVez.c.bd().comandosEnviados();
            FinalizaEntregas(deUmaVez.c, chaves);
            const long long unidades = (chaves.size() + kEntregasPorUnidade - 1) / kEntregasPorUnidade;
            EXPECT_EQ(deUmaVez.c.bd().comandosEnviados() - antes,
                      (Tipo(deUmaVez.c) == TipoBanco::Postgresql ? 1 : 2) * unidades);
        }
        const QStringList depois = Finalizado(deUmaVez);
        EXPECT_NE(depois, antes);
        EXPECT_EQ(depois, Finalizado(umaAUma));
        // The summary is the one computed afresh from the tables.
        deUmaVez.c.bd().iniciaTransacao();
        esquema::recalculaResumoDemanda(deUmaVez.c.bd());
        EXPECT_EQ(Finalizado(deUmaVez), depois);
        deUmaVez.c.bd().desfaz();
    }
}

TEST(FinalizacaoMSV, InterrompidaDeixaCadaEntregaInteira)
{
    // 250 deliveries, each with one event, finalised and reopened over and over by another
    // program that is killed in the middle of a run: each delivery is finalised with its event or
    // not at all, and the run it was in finalised whole units.
    PlantaFinalizacao p;
    const int total = 5 * kEntregasPorUnidade / 2;
    {
        plat::Transacao t(p.c.bd());
        p.Dia(5, 100, 50);
        p.Evento(S("0000000001"), S("0000000000"), 0, 0, 1);
        const QString produto = S("'P' || ") + NumeroDeI(0, 4);
        CopiaLinha(p.banco, S("VNDAMSVN"), S("AMSVN_PRODUTO = 'PROD-A'"), total - 1, {{S("AMSVN_PRODUTO"), produto}});
        CopiaLinha(p.banco, S("VNDAMSET"), S("AMSET_PRODUTO = 'PROD-A'"), total - 1, {{S("AMSET_PRODUTO"), produto}});
        CopiaLinha(p.banco, S("PLNAEVEN"), S("AEVEN_PRODUTO = 'PROD-A'"), total - 1,
                   {{S("AEVEN_PRODUTO"), produto}, {S("AEVEN_NUM_EVENTO"), NumeroDeI(1, 10)}});
        t.confirma();
    }
    ASSERT_EQ(p.banco.conta(S("PLNAEVEN")), total);
    const auto finalizadas = [&] { return p.banco.conta(S("VNDAMSET"), S("AMSET_FLAGS = 'F'")); };
    QByteArray erro;
    ASSERT_TRUE(MataNoMeio(
        p.banco, S("finalizacao"),
        [&] {
            const int n = finalizadas();
            return n > 0 && n < total;
        },
        &erro))
        << erro.constData();

    const int n = finalizadas();
    EXPECT_EQ(n % kEntregasPorUnidade, 0) << n;
    // A finalised delivery has its event zeroed, an open one its event as it was.
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("(AMSET_FLAGS = 'F') <> EXISTS (SELECT 1 FROM PLNAEVEN WHERE AEVEN_PRODUTO ="
                                             " AMSET_PRODUTO AND AEVEN_QTD_BRUTA = 0 AND AEVEN_QTD_ALOCAR = 0)")),
              0);
}
