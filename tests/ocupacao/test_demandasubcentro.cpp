// Where a subcentre's demand comes from: its items and an item's deliveries with hours and days of
// occupation, and the move of a delivery's demand to an alternative subcentre of its routing.

#include "Planta.h"

#include "common/quadro/Grade.h"
#include "common/capacidade/DemandaSubcentro.h"
#include "common/ocupacao/frmMovMPSItend.h"
#include "common/ocupacao/frmMovMPSItens.h"
#include "common/ocupacao/frmMovMPSPsub.h"
#include "platform/AreaTransferencia.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "schema/Esquema.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include <QApplication>
#include <QTest>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::ocupacao;
using namespace qor::teste;

namespace {

void Item(BancoTeste& db, const char* codigo, const char* descricao)
{
    db.insere("ENGAITCD", {{"AITCD_COD_ITEM", codigo}, {"AITCD_DESCRICAO", descricao}});
}

// SB01 (machine M1 of CT01). PROD5: 10 hours planned on the 5th (16 free hours) and 2 on the 6th
// (8 free); PROD1 the same with a second operation of no hours on the 5th; PROD2: its only demand
// row has lot 0; PROD3: 3 and 1 hours on dates whose free hours cancel (+5 and -5). PROD4 shares
// PROD1's application and date with an operation of its own.
void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    p.maquina("M1", "CT01", "SB01");
    p.maquina("M2", "CT02", "SB02");
    for (const char* s : {"SB01", "SB02"})
        p.subcentro(s, "001");
    Item(db, "PROD1", "Eixo");
    Item(db, "PROD2", "Flange");
    Item(db, "PROD3", "Bucha");
    Item(db, "PROD4", "Tampa");
    Item(db, "PROD5", "Pino");
    p.entrega("APP1", "PROD1", "20260105", "20260105", 10, 0);
    p.entrega("APP1", "PROD1", "20260106", "20260106", 3, 1);
    p.entrega("APP1", "PROD1", "20260110", "20260107", 5, 0, "F");
    p.entrega("APP1", "PROD2", "20260105", "20260105", 4, 0);
    p.entrega("APP2", "PROD3", "20260107", "20260107", 3, 0);
    p.entrega("APP2", "PROD3", "20260108", "20260108", 1, 0);
    p.entrega("APP1", "PROD4", "20260105", "20260105", 1, 0);
    p.entrega("APP3", "PROD5", "20260105", "20260105", 10, 0);
    p.entrega("APP3", "PROD5", "20260106", "20260106", 2, 0);
    p.demanda("APP3", "PROD5", "20260105", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP3", "PROD5", "20260106", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP1", "PROD1", "20260105", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP1", "PROD1", "20260105", "0020", "SB01", 0, 0, 1, "001");
    p.demanda("APP1", "PROD1", "20260106", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP1", "PROD1", "20260110", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP1", "PROD2", "20260105", "0010", "SB01", 1, 1, 0, "001");
    p.demanda("APP2", "PROD3", "20260107", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP2", "PROD3", "20260108", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP1", "PROD4", "20260105", "0030", "SB01", 0, 1, 1, "001");
    p.capacidade("SBCT", "SB01", "20260105", 16);
    p.capacidade("SBCT", "SB01", "20260106", 10, 2);
    p.capacidade("SBCT", "SB01", "20260107", 10, 5);
    p.capacidade("SBCT", "SB01", "20260108", 5, 10);
    // PROD1's routing: operations 0010 and 0020 on SB01 and, as alternatives, on SB02; PROD4's
    // operation 0030 is on SB02 in PROD1's routing too.
    p.roteiro("PROD1", "0010", "00", "SB01", 0.5, 1, 1, "002");
    p.roteiro("PROD1", "0010", "01", "SB02", 1, 2, 5, "3");
    p.roteiro("PROD1", "0020", "00", "SB01", 0.25, 0.5, 2, "X");
    p.roteiro("PROD1", "0020", "01", "SB02", 2, 3, 4, "004");
    p.roteiro("PROD1", "0030", "00", "SB02", 1, 1, 1, "001");
}

const Filtros kJaneiro{"20260101", "20260131", "CT01           ", "CT01           "};

QString Texto(const DemandaItem& i)
{
    return u"%1 %2 %3 %4 %5"_s
        .arg(i.produto.trimmed(), i.descricao)
        .arg(i.quantidade, 0, 'f', 2)
        .arg(i.horas, 0, 'f', 2)
        .arg(i.dias, 0, 'f', 2);
}

ChaveEntrega Entrega(const char* contratual, const char* produto = "PROD1")
{
    return {"01", "UN01", "APP1", contratual, "1", produto, "01"};
}

QStringList Operacoes(const QVector<Alternativa>& as)
{
    QStringList r;
    for (const Alternativa& a : as)
        r << a.subcentro.trimmed() + ' ' + a.operacao.trimmed();
    return r;
}

} // namespace

TEST(DemandaSubcentro, ItensEEntregasComHorasEDias)
{
    BancoTeste db;
    MontaPlanta(db);
    const QVector<DemandaItem> itens = ItensDoSubcentro(db.ctx(), kJaneiro, "SB01", 1);
    QStringList t;
    for (const DemandaItem& i : itens)
        t << Texto(i);
    // PROD5: (10 + 2) / ((16 + 8) / 2) = 1 day; PROD1's date with two operations weighs twice in
    // the mean: 12 / ((16 + 16 + 8) / 3); PROD2's lot of 0 leaves it out; PROD3's free hours
    // cancel: 0 days.
    EXPECT_EQ(t, QStringList({"PROD1 Eixo 12.00 12.00 0.90", "PROD3 Bucha 4.00 4.00 0.00",
                              "PROD4 Tampa 1.00 1.00 0.06", "PROD5 Pino 12.00 12.00 1.00"}));

    const QVector<DemandaEntrega> entregas = EntregasDoItem(db.ctx(), kJaneiro, "SB01", "PROD1", "01", 1);
    ASSERT_EQ(entregas.size(), 2);
    EXPECT_EQ(entregas[0].prevista, u"20260105"_s);
    EXPECT_EQ(entregas[0].chave.contratual, u"20260105"_s);
    EXPECT_DOUBLE_EQ(entregas[0].horas, 10);
    EXPECT_DOUBLE_EQ(entregas[0].dias, 10.0 / 16);
    EXPECT_DOUBLE_EQ(entregas[1].quantidade, 2);
    EXPECT_DOUBLE_EQ(entregas[1].dias, 2.0 / 8);

    // A planning factor scales the hours; no machine of the subcentre in the range: nothing.
    EXPECT_DOUBLE_EQ(ItensDoSubcentro(db.ctx(), kJaneiro, "SB01", 1.5).first().horas, 18);
    Filtros outros = kJaneiro;
    outros.centroIni = outros.centroFim = "CT02";
    EXPECT_TRUE(ItensDoSubcentro(db.ctx(), outros, "SB01", 1).isEmpty());
}

TEST(DemandaSubcentro, AlternativasEMovimento)
{
    BancoTeste db;
    MontaPlanta(db);
    const ChaveEntrega e = Entrega("20260105");
    // The item's own operations only: PROD4's 0030 on the same date is not listed.
    EXPECT_EQ(Operacoes(AlternativasDaEntrega(db.ctx(), e, "SB01")),
              QStringList({"SB01 0010", "SB01 0020", "SB02 0010", "SB02 0020"}));
    const QVector<Alternativa> sb02 = AlternativasNoSubcentro(db.ctx(), e, "SB01", "SB02");
    ASSERT_EQ(Operacoes(sb02), QStringList({"SB02 0010", "SB02 0020"}));
    EXPECT_EQ(sb02[0].pessoas, 3);
    EXPECT_TRUE(AlternativasNoSubcentro(db.ctx(), e, "SB01", "SB09").isEmpty());

    // The lower operation moves with the routing row's times, lot and operators; 0020 stays.
    EXPECT_EQ(MoveDemanda(db.ctx(), e, "SB01", sb02[0]), 1);
    QStringList dem = LinhasDemanda(db, "DEMANDAMSV", "APLICACAO");
    EXPECT_TRUE(dem.contains("APP1 PROD1 20260105 0010 SB02 1.00 2.00 5.00 3")) << dem.join('\n').toStdString();
    EXPECT_TRUE(dem.contains("APP1 PROD1 20260105 0020 SB01 0.00 0.00 1.00 001"));
    EXPECT_FALSE(dem.contains("APP1 PROD1 20260105 0010 SB01 0.00 1.00 1.00 001"));

    // The current subcentre: the row rewritten in place from the routing (operators not a number: 0).
    const QVector<Alternativa> mesmo = AlternativasNoSubcentro(db.ctx(), e, "SB01", "SB01");
    ASSERT_EQ(Operacoes(mesmo), QStringList({"SB01 0020"}));
    EXPECT_EQ(MoveDemanda(db.ctx(), e, "SB01", mesmo[0]), 1);
    dem = LinhasDemanda(db, "DEMANDAMSV", "APLICACAO");
    EXPECT_TRUE(dem.contains("APP1 PROD1 20260105 0020 SB01 0.25 0.50 2.00 0")) << dem.join('\n').toStdString();

    // A finalised delivery never moves.
    Alternativa a = sb02[0];
    EXPECT_EQ(MoveDemanda(db.ctx(), Entrega("20260110"), "SB01", a), 0);
    EXPECT_TRUE(LinhasDemanda(db, "DEMANDAMSV", "APLICACAO").contains("APP1 PROD1 20260110 0010 SB01 0.00 1.00 1.00 001"));

    // The summary the triggers keep equals its computation afresh.
    auto resumo = [&db] {
        QStringList r;
        for (auto rs = db.bd().consulta("SELECT DATA, SUBCENTRO, HORAS_EXECUCAO, HORAS_PREPARACAO, VALIDAS, LINHAS FROM "
                                        "DEMANDAMSVDIA ORDER BY 1, 2");
             !rs.eof(); rs.proximo()) {
            QStringList l;
            for (int i = 0; i < 6; ++i)
                l << (i < 2 ? rs.texto(i).trimmed() : QString::number(rs.campo(i).toDouble(), 'f', 4));
            r << l.join('|');
        }
        r.sort();
        return r;
    };
    const QStringList mantido = resumo();
    EXPECT_TRUE(mantido.join(' ').contains("SB02"));
    esquema::recalculaResumoDemanda(db.bd());
    EXPECT_EQ(resumo(), mantido);
}

TEST(DemandaSubcentro, InsercaoRecusadaMantemALinhaAntiga)
{
    BancoTeste db;
    MontaPlanta(db);
    const ChaveEntrega e = Entrega("20260105");
    const QVector<Alternativa> sb02 = AlternativasNoSubcentro(db.ctx(), e, "SB01", "SB02");
    ASSERT_FALSE(sb02.isEmpty());
    const QStringList antes = LinhasDemanda(db, "DEMANDAMSV", "APLICACAO");
    db.recusa("falha_insere", "DEMANDAMSV", "INSERT", "NEW.SUBCENTRO = 'SB02'");
    EXPECT_THROW(MoveDemanda(db.ctx(), e, "SB01", sb02[0]), plat::Erro);
    EXPECT_EQ(LinhasDemanda(db, "DEMANDAMSV", "APLICACAO"), antes);
}

namespace {

OrigemDemanda Origem(const Filtros& f = kJaneiro)
{
    return {"SB01", [f] { return f; }, "1.1-. Analise Ocupação", true};
}

} // namespace

TEST(FormDemandaSubcentro, ItensEntregasRelatoriosERetorno)
{
    BancoTeste db;
    MontaPlanta(db);
    frmMovMPSItens itens(db.ctx(), Origem());
    itens.show();
    itens.cmdLimpar_Click();
    EXPECT_EQ(itens.caixa("txtSubCentro")->text(), u"SB01           "_s);
    EXPECT_EQ(itens.totais().contagem("Produto", "Produtos"), u"4 Produtos"_s);
    EXPECT_TRUE(itens.cmdImprimir()->isEnabled());
    const QString pdf = QDir(db.pasta()).filePath("itens.pdf");
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    MensagensGravadas msgs;
    RelatoriosGravados relatorios;
    itens.cmdImprimir_Click();
    EXPECT_GOLDEN("itens_subcentro_grade", TextoGrade(*itens.grdconsulta()));
    EXPECT_GOLDEN("itens_subcentro_relatorio", relatorios.ultimo());

    // The blank and totals rows open nothing; an item opens its deliveries.
    const int linhas = itens.grdconsulta()->linhas();
    for (int l : {linhas - 1, linhas - 2}) {
        itens.grdconsulta_DblClick(l);
        EXPECT_EQ(itens.detalhe(), nullptr);
    }
    itens.grdconsulta_DblClick(1);
    auto* entregas = qobject_cast<frmMovMPSItend*>(itens.detalhe());
    ASSERT_NE(entregas, nullptr);
    entregas->show();
    entregas->cmdLimpar_Click();
    EXPECT_EQ(entregas->totais().contagem("Entrega", "Entregas"), u"2 Entregas"_s);
    entregas->cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    EXPECT_GOLDEN("entregas_item_grade", TextoGrade(*entregas->grdconsulta()));
    EXPECT_GOLDEN("entregas_item_relatorio", relatorios.ultimo());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    // Closing the deliveries gives the items list back.
    entregas->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(itens.detalhe(), nullptr);
    EXPECT_TRUE(itens.isEnabled());

    // Another range: no machine of the subcentre, "Sem movimento", nothing opens.
    Filtros outros = kJaneiro;
    outros.centroIni = outros.centroFim = "CT02";
    frmMovMPSItens vazio(db.ctx(), Origem(outros));
    vazio.show();
    vazio.cmdLimpar_Click();
    EXPECT_EQ(vazio.grdconsulta()->linhas(), 2);
    EXPECT_EQ(vazio.grdconsulta()->texto(1, 0), u"Sem movimento"_s);
    vazio.grdconsulta_DblClick(1);
    EXPECT_EQ(vazio.detalhe(), nullptr);
}

TEST(FormDemandaSubcentro, MoveAEntregaParaOutroSubcentro)
{
    BancoTeste db;
    MontaPlanta(db);
    frmMovMPSItend entregas(db.ctx(), Origem(), "PROD1", "01", "Eixo");
    entregas.show();
    entregas.cmdLimpar_Click();
    entregas.grdconsulta_DblClick(1);
    auto* p = qobject_cast<frmMovMPSPsub*>(entregas.detalhe());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->lblDescricaoProduto->text(), u"Eixo"_s);
    EXPECT_EQ(p->txtSubcentro->text(), u"SB01           "_s);
    EXPECT_EQ(ColunaAparada(*p->grdconsulta, 0), QStringList({"SB01", "SB01", "SB02", "SB02"}));
    EXPECT_EQ(ColunaAparada(*p->grdconsulta, 5), QStringList({"2", "X", "3", "4"}));
    EXPECT_FALSE(p->cmdAlterar->isEnabled());

    // F2 in the subcentre box does nothing; on the grid it copies the selected cells (the visible
    // columns of SB02's two rows).
    plat::CopiaParaAreaTransferencia("antes");
    QTest::keyClick(p->txtSubcentro, Qt::Key_F2);
    EXPECT_EQ(plat::TextoAreaTransferencia(), "antes");
    EXPECT_EQ(p->txtSubcentro->text(), u"SB01           "_s);
    p->grdconsulta->setCelulaAtual(3, 5);
    p->grdconsulta->setLinhaSel(4);
    p->grdconsulta->setColunaSel(0);
    QTest::keyClick(p->grdconsulta, Qt::Key_F2);
    // (The code as the engine keeps it: PostgreSQL pads it to its width.)
    EXPECT_EQ(plat::TextoAreaTransferencia().replace(QRegularExpression(u" +\t"_s), u"\t"_s),
              u"SB02\t\t1,00\t2,00\t5,000\t3\t\rSB02\t\t2,00\t3,00\t4,000\t4\t\r"_s);

    // A subcentre without the delivery's operations in the routing is refused.
    MensagensGravadas msgs;
    p->txtSubcentro->setText("SB09");
    QTest::keyClick(p->txtSubcentro, Qt::Key_Return);
    EXPECT_EQ(msgs.textos(), QStringList{kMsgSubcentroSemFO});
    EXPECT_FALSE(p->cmdAlterar->isEnabled());

    // The row of operation 0020 on SB02 is double-clicked: the lower operation, 0010, moves.
    p->grdconsulta_DblClick(4);
    ASSERT_TRUE(p->escolhida().has_value());
    EXPECT_EQ(p->escolhida()->operacao, u"0010"_s);
    EXPECT_TRUE(p->cmdAlterar->isEnabled());
    p->cmdAlterar->click();
    EXPECT_EQ(msgs.textos(), QStringList{kMsgSubcentroSemFO});
    const QStringList dem = LinhasDemanda(db, "DEMANDAMSV", "APLICACAO");
    EXPECT_TRUE(dem.contains("APP1 PROD1 20260105 0010 SB02 1.00 2.00 5.00 3")) << dem.join('\n').toStdString();
    // The box shows the delivery's subcentre again, whose grid has operation 0020 left.
    EXPECT_EQ(p->txtSubcentro->text(), u"SB01           "_s);
    EXPECT_EQ(ColunaAparada(*p->grdconsulta, 0), QStringList({"SB01", "SB02"}));

    // Back: the deliveries read again (the 5th keeps operation 0020's hours of 0 on SB01).
    p->cmdFim()->click();
    QApplication::processEvents();
    EXPECT_TRUE(entregas.isEnabled());
    EXPECT_EQ(entregas.totais().horas, 2);
}

// Opening on a delivery whose product or subcentre it cannot show, the form says so and the
// focus goes to "&Voltar".
TEST(FormDemandaSubcentro, ProdutoOuSubcentroQueNaoSePodeMostrar)
{
    BancoTeste db;
    MontaPlanta(db);
    struct Caso {
        const char* produto;
        const char* subcentro;
        QStringList avisos;
    };
    const Caso casos[] = {
        {"PROD1", "SB01", {}},
        {"", "SB01", {u"Produto inválido. Não pode estar em branco"_s}},
        {"NADA", "SB01", {u"Produto não cadastrado. Verifique e corrija"_s}},
        {"PROD1", "", {u"Subcentro inválido. Não pode estar em branco"_s}},
        {"PROD1", "SB99",{u"Subcentro não cadastrado. Verifique e corrija"_s}},
        {"", "", {u"Produto inválido. Não pode estar em branco"_s,
                  u"Subcentro inválido. Não pode estar em branco"_s}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.produto) + "/" + k.subcentro);
        MensagensGravadas msgs;
        frmMovMPSPsub p(db.ctx(), Entrega("20260105", k.produto), QString::fromLatin1(k.subcentro));
        EXPECT_EQ(msgs.textos(), k.avisos);
        EXPECT_EQ(p.lblDescricaoProduto->text(), QString::fromLatin1(*k.produto && k.produto[0] == 'P' ? "Eixo" : ""));
    }
}
