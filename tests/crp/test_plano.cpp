// The production plan (times per subcentre, kinds, totals, grid and report) and the items of
// MRP events without a production sequence.

#include "PlantaMrp.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/plano/PlanoProducao.h"
#include "crp/plano/frmConCPREis.h"
#include "crp/plano/frmConCPRPos.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::crp;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Calendar days 05, 07, 12 and 15 January 2026 (no 08 to 11). Times on each subcentre:
//   SB01  event 1 (P, need 10): (10 / 5) x 2 + 1 = 5;
//         event 2 (F, need 20), two operations: (20 / 10) x 0.5 + 1 = 2 and (20 / 10) x 1 + 2 = 4;
//   SB02  event 1: (10 / 4) x 1 = 2.5, and a lot-0 row left out;
//   SB03  event 3 (type "X", need 8): (8 / 2) x 1 = 4; event 4 (F, need 5): (5 / 5) x 1 + 1 = 2;
//   SB04  event 5 (F, need 10) alone: (10 / 5) x 2 = 4.
// Left out: event 6 (closed delivery), event 7 (no need), event 8 (only a lot-0 row).
void MontaPlano(BancoTeste& db)
{
    Planta p(db);
    for (const char* d : {"20260105", "20260107", "20260112", "20260115"})
        p.dia(d, "001");
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    p.entrega("APP1", "PROD1", "20260131", "20260131", 10, 0, "E", "1");
    Item(db, "COMP1", "Componente um");
    Item(db, "COMP2", "Componente dois");
    Item(db, "COMP3", "Componente tres");
    Evento(db, {.numero = "0000000001", .item = "COMP1", .inicio = "20260107", .nec = 10});
    DemandaMrp(db, "COMP1", "20260107", "0010", "SB01", 1, 2, 5, "001");
    DemandaMrp(db, "COMP1", "20260107", "0020", "SB02", 0, 1, 4, "001");
    DemandaMrp(db, "COMP1", "20260107", "0030", "SB02", 3, 1, 0, "001");
    Evento(db, {.numero = "0000000002", .item = "COMP2", .inicio = "20260107", .nec = 20, .tipo = "F"});
    DemandaMrp(db, "COMP2", "20260107", "0010", "SB01", 1, 0.5, 10, "001");
    DemandaMrp(db, "COMP2", "20260107", "0020", "SB01", 2, 1, 10, "001");
    Evento(db, {.numero = "0000000003", .item = "COMP3", .inicio = "20260112", .nec = 8, .tipo = "X"});
    DemandaMrp(db, "COMP3", "20260112", "0010", "SB03", 0, 1, 2, "001");
    Evento(db, {.numero = "0000000004", .item = "COMP1", .inicio = "20260115", .nec = 5, .tipo = "F"});
    DemandaMrp(db, "COMP1", "20260115", "0010", "SB03", 1, 1, 5, "001");
    Evento(db, {.numero = "0000000005", .item = "COMP2", .inicio = "20260115", .nec = 10, .tipo = "F"});
    DemandaMrp(db, "COMP2", "20260115", "0010", "SB04", 0, 2, 5, "001");
    Evento(db, {.numero = "0000000006", .item = "COMP1", .inicio = "20260107", .entrega = "20260131"});
    Evento(db, {.numero = "0000000007", .item = "COMP1", .inicio = "20260107", .nec = 0});
    Evento(db, {.numero = "0000000008", .item = "COMP3", .inicio = "20260105", .nec = 4});
    DemandaMrp(db, "COMP3", "20260105", "0010", "SB05", 1, 1, 0, "001");
}

FiltrosPlano Todos()
{
    return {{}, {}, Pad("", 15), QString(15, 'Z'), true, true};
}

// "SB01 1 P 5" per event row.
QStringList Eventos(const ResultadoPlano& r)
{
    QStringList l;
    for (const GrupoPlano& g : r.grupos)
        for (const EventoPlano& e : g.eventos)
            l << u"%1 %2 %3 %4"_s.arg(e.subcentro, e.evento.right(1), e.tipo).arg(e.tempo);
    return l;
}

// Every row of the statements, one after another, as text.
QStringList Linhas(BancoTeste& db, const QStringList& sqls)
{
    QStringList l;
    for (const QString& sql : sqls)
        for (auto rs = db.bd().consulta(sql); !rs.eof(); rs.proximo()) {
            QStringList campos;
            for (int k = 0; k < rs.totalCampos(); ++k)
                campos << rs.texto(k);
            l << campos.join('|');
        }
    return l;
}

void Marca(QAbstractButton* b, bool sim)
{
    if (b->isChecked() != sim)
        b->click();
}

} // namespace

TEST(PlanoProducao, TemposTiposEFaixas)
{
    BancoTeste db;
    MontaPlano(db);
    struct Caso {
        const char* nome;
        std::function<void(FiltrosPlano&)> ajusta;
        QStringList eventos;
    };
    const QList<Caso> casos{
        // Two operations on SB01 add their hours (the summed runs over the summed lots would
        // give 4.5); one operation gives preparation + run x need / lot.
        {"todos", [](FiltrosPlano&) {},
         {"SB01 1 P 5", "SB01 2 F 6", "SB02 1 P 2.5", "SB03 3 X 4", "SB03 4 F 2", "SB04 5 F 4"}},
        // One kind ticked: its type alone (event 3, of type X, shows only with both).
        {"planejados: so o tipo P", [](FiltrosPlano& f) { f.firmes = false; }, {"SB01 1 P 5", "SB02 1 P 2.5"}},
        {"firmes", [](FiltrosPlano& f) { f.planejados = false; }, {"SB01 2 F 6", "SB03 4 F 2", "SB04 5 F 4"}},
        {"subcentros", [](FiltrosPlano& f) { f.subcentroIni = Pad("SB02", 15); f.subcentroFim = Pad("SB03", 15); },
         {"SB02 1 P 2.5", "SB03 3 X 4", "SB03 4 F 2"}},
        {"a partir de um dia fora do calendario", [](FiltrosPlano& f) { f.dataIni = "20260108"; },
         {"SB03 3 X 4", "SB03 4 F 2", "SB04 5 F 4"}},
        {"ate um dia fora do calendario", [](FiltrosPlano& f) { f.dataFim = "20260111"; },
         {"SB01 1 P 5", "SB01 2 F 6", "SB02 1 P 2.5"}},
        {"um dia", [](FiltrosPlano& f) { f.dataIni = f.dataFim = "20260112"; }, {"SB03 3 X 4"}},
        {"depois do calendario", [](FiltrosPlano& f) { f.dataIni = "20260201"; }, {}},
    };
    for (const Caso& caso : casos) {
        FiltrosPlano f = Todos();
        caso.ajusta(f);
        EXPECT_EQ(Eventos(ConsultaPlano(db.ctx(), f)), caso.eventos) << caso.nome;
        // Read a few subcentres at a time (SB01 alone, then SB02 to SB05, SB05 with no row of
        // its own): the same rows in the same order.
        const QStringList partes = SqlPlanoProducaoEmPartes(db.ctx(), f, 1.5);
        EXPECT_EQ(Linhas(db, partes), Linhas(db, {SqlPlanoProducao(db.ctx(), f, 1.5)})) << caso.nome;
        EXPECT_EQ(partes.size(), 2) << caso.nome;
    }
}

TEST(PlanoProducao, TotaisPorSubcentroEGerais)
{
    BancoTeste db;
    MontaPlano(db);
    const ResultadoPlano r = ConsultaPlano(db.ctx(), Todos());
    ASSERT_EQ(r.grupos.size(), 4);
    struct Caso {
        int grupo;
        int planejados, firmes;
        double qtdPlanejados, tempoFirmes, tempoTotal;
    };
    for (const Caso& c : {Caso{0, 1, 1, 10, 6, 11}, Caso{1, 1, 0, 10, 0, 2.5}, Caso{2, 1, 1, 8, 2, 6}, Caso{3, 0, 1, 0, 4, 4}}) {
        const GrupoPlano& g = r.grupos[c.grupo];
        EXPECT_EQ(g.planejados.eventos, c.planejados) << g.subcentro.toStdString();
        EXPECT_EQ(g.firmes.eventos, c.firmes) << g.subcentro.toStdString();
        EXPECT_DOUBLE_EQ(g.planejados.quantidade, c.qtdPlanejados) << g.subcentro.toStdString();
        EXPECT_DOUBLE_EQ(g.firmes.tempo, c.tempoFirmes) << g.subcentro.toStdString();
        EXPECT_DOUBLE_EQ(g.total.tempo, c.tempoTotal) << g.subcentro.toStdString();
        EXPECT_EQ(g.total.eventos, c.planejados + c.firmes);
    }
    EXPECT_EQ(r.planejados.eventos, 3);
    EXPECT_EQ(r.firmes.eventos, 3);
    EXPECT_DOUBLE_EQ(r.total.quantidade, 10 + 20 + 10 + 8 + 5 + 10);
    EXPECT_DOUBLE_EQ(r.total.tempo, 23.5);
}

TEST(PlanoProducao, TextosDoRelatorio)
{
    EXPECT_EQ(TextoNecessidade("", ""), S("NECESSIDADE : TODAS "));
    // Day and month two digits each, as every report line prints a date.
    EXPECT_EQ(TextoNecessidade("20260105", "20261231"), S("NECESSIDADE DE: 05/01/2026 ATÉ 31/12/2026"));
    EXPECT_EQ(TextoNecessidade("20260210", ""), S("NECESSIDADE A PARTIR DE: 10/02/2026"));
    EXPECT_EQ(TextoNecessidade("", "20260301"), S("NECESSIDADE ATÉ: 01/03/2026"));
    EXPECT_EQ(TituloPlano(true, true), S("PLANO DE PRODUÇÃO - EVENTOS :  PLANEJADOS FIRMES "));
    EXPECT_EQ(TituloPlano(false, true), S("PLANO DE PRODUÇÃO - EVENTOS :  FIRMES "));
}

TEST(FormPlanoProducao, GradesTotaisERelatorio)
{
    BancoTeste db;
    MontaPlano(db);
    frmConCPRPos f(db.ctx());
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    // Subcentre totals under each subcentre, a blank row between them and none after the last.
    EXPECT_GOLDEN("plano_producao_grade", TextoGrade(*f.grdconsulta()) + S("\n") + TextoGrade(*f.grdConsultaT()));
    EXPECT_EQ(f.grdconsulta()->colunasFixas(), 3);
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    f.caixa(S("txtDataInicial"))->setText(S("05012026"));
    f.caixa(S("txtDataFinal"))->setText(S("15012026"));
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("plano_producao_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // Unticking "Planejados" queries again: the totals grid keeps only the firm and general rows.
    f.chkPlanejados()->click();
    EXPECT_EQ(ColunaAparada(*f.grdConsultaT(), 0), QStringList({"Tot.Geral Firmes", "Total Geral"}));
    EXPECT_EQ(ColunaAparada(f, "SubCentro").count(S("Tot. Eventos Planejados")), 0);
    Marca(f.chkPlanejados(), true);
    Marca(f.chkFirmes(), false);
    // Nothing found: "Sem movimento", zero totals, print and export off.
    f.caixa(S("txtDataInicial"))->setText(S("01022026"));
    f.caixa(S("txtDataFinal"))->clear();
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), S("Sem movimento"));
    EXPECT_EQ(LinhaGrade(*f.grdConsultaT(), 1, 2), QStringList({"Tot.Geral Planejados", "0"}));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(FormPlanoProducao, Checagens)
{
    BancoTeste db;
    frmConCPRPos f(db.ctx());
    struct Caso {
        const char* caixa;
        QString valor;
        QString mensagem;
    };
    const Caso casos[] = {
        {"txtDataInicial", "32012026", kMsgDataInvalidaFormato},
        {"txtDataFinal", "04012026", kMsgDataFinalMenorMaiuscula},
        {"txtSubCentroInicial", "SB09", kMsgSubcentroInicialMaior},
    };
    for (const Caso& c : casos) {
        f.cmdLimpar_Click();
        f.caixa(S("txtDataInicial"))->setText(S("05012026"));
        f.caixa(S("txtSubCentroFinal"))->setText(S("SB05"));
        f.caixa(S(c.caixa))->setText(c.valor);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << c.caixa;
        EXPECT_EQ(msgs.caixas()[0].texto, c.mensagem) << c.caixa;
    }
    // Equal subcentres pass; neither kind ticked is refused.
    f.cmdLimpar_Click();
    f.caixa(S("txtSubCentroInicial"))->setText(S("SB01"));
    f.caixa(S("txtSubCentroFinal"))->setText(S("SB01"));
    f.chkFirmes()->click();
    MensagensGravadas msgs;
    f.chkPlanejados()->click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, kMsgUmaOpcao);
    f.chkFirmes()->click();
    f.cmdConsultar_Click();
    EXPECT_EQ(msgs.caixas().size(), 1);
}

TEST(ItensSemSequencia, SoOsQueTemRoteiroESemSequencia)
{
    BancoTeste db;
    MontaPlano(db);
    Planta p(db);
    // COMP1 has a routing and no sequence; COMP2 a routing and a sequence on one subcentre;
    // COMP3 no routing.
    p.roteiro("COMP1", "0010", "00", "SB01", 1, 1, 1, "001");
    p.roteiro("COMP2", "0010", "00", "SB01", 1, 1, 1, "001");
    db.insere("CPRASQPR", {{"ASQPR_SUBCENTRO", "SB09"}, {"ASQPR_COD_ITEM", "COMP2"}, {"ASQPR_SEQUENCIA", "001"}});
    auto itens = [&](const QString& ini, const QString& fim) {
        QStringList l;
        for (auto rs = db.ctx().bd().consulta(SqlItensSemSequencia(db.ctx(), ini, fim)); !rs.eof(); rs.proximo())
            l << rs.texto("CodigoItem").trimmed();
        return l;
    };
    EXPECT_EQ(itens("", ""), QStringList({"COMP1"})); // events 1, 4, 6 and 7: once
    EXPECT_EQ(itens("20260108", "20260114"), QStringList());
    EXPECT_EQ(itens("20260108", ""), QStringList({"COMP1"}));

    frmConCPREis f(db.ctx());
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(*f.grdconsulta(), 0), QStringList({"COMP1"}));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    f.caixa(S("txtEntregaInicial"))->setText(S("08012026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("14012026"));
    f.cmdConsultar_Click();
    EXPECT_EQ(LinhaGrade(*f.grdconsulta(), 1), QStringList({"Sem informação", ""}));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
}

TEST(ItensSemSequencia, OrdemERelatorio)
{
    BancoTeste db;
    Planta p(db);
    p.dia("20260105", "001");
    for (const char* item : {"ITEM-B", "ITEM-A", "ITEM-C"}) {
        Item(db, item, S("Descrição do ") + S(item) + QString(36, QLatin1Char('x')));
        p.roteiro(item, "0010", "00", "SB01", 1, 1, 1, "001");
        Evento(db, {.numero = S(item).right(1).repeated(10), .item = item, .inicio = "20260105"});
    }
    frmConCPREis f(db.ctx());
    f.caixa(S("txtEntregaInicial"))->setText(S("01012026"));
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(*f.grdconsulta(), 0), QStringList({"ITEM-A", "ITEM-B", "ITEM-C"}));
    // The first header click sorts descending, the second ascending.
    f.grdconsulta_Click(0);
    EXPECT_EQ(ColunaAparada(*f.grdconsulta(), 0), QStringList({"ITEM-C", "ITEM-B", "ITEM-A"}));
    EXPECT_GOLDEN("itens_sem_sequencia_relatorio",
                  RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }, plat::Retrato));
}
