// The stock coverage by the MSV demand (menu 1.3.5): month checks, the coverage view chosen by
// "Considerar Vendas Previstas", the first start and the two markers, the date sort, the
// pop-up frmGridSel4 and the report.

#include "../msv/PlantaMSV.h"

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/VendasAtraso.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Menu.h"
#include "support/TeclaF2.h"
#include "mps/demanda/Cobertura.h"
#include "mps/demanda/frmConMPSCob.h"
#include "support/Golden.h"
#include "support/RelatorioImpresso.h"

#include <QAbstractButton>
#include <QHash>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
using namespace qor::demanda;

namespace {

// March 2026 has ten production days in the plant's calendar. Sales family F1:
//   PROD-A: 20 ordered on 05/03, 40 in stock (2 a day, 20 days); orders starting 10/03 and
//           04/03, one released in February (in process); an overdue sales instalment of 6
//           (January) and 30 forecast for March;
//   PROD-B: 10 ordered on 06/03, no stock, no order (coverage 0, first start "00/00/0000").
// SEM-FAM has a delivery in March and no sales family: never listed.
struct PlantaCobertura : PlantaMSV {
    PlantaCobertura()
    {
        Item(S("SEM-FAM"), S("Sem familia"), S("01"), S("P"));
        banco.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("F1")}, {S("AFAVE_DESCRICAO"), S("Familia um")}});
        for (const char* i : {"PROD-A", "PROD-B"})
            banco.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), S(i)}, {S("ADFIT_FAM_VENDA"), S("F1")}});
        Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 20);
        Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260306"), S("9"), 10);
        Entrega(S("ESTOQUE"), S("SEM-FAM"), S("01"), S("20260306"), S("9"), 5);
        banco.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S("L1")},
                                     {S("ALOCA_STATUS"), S("A")}, {S("ALOCA_BLOQUEADO"), S("N")}, {S("ALOCA_BLOQUEIO_MRP"), S("N")}});
        banco.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S("PROD-A")},
                                     {S("AESTQ_LOCALIZACAO"), S("L1")}, {S("AESTQ_QTD_ESTOQUE"), 40.0}});
        struct Op { const char* num; const char* ini; const char* efet; };
        for (const Op& o : {Op{"OP1", "20260310", "00000000"}, Op{"OP2", "20260304", "00000000"}, Op{"OP3", "20260210", "20260210"}})
            banco.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S(o.num)},
                                         {S("AOPSF_COD_ITEM"), S("PROD-A")}, {S("AOPSF_DATA_INI"), S(o.ini)},
                                         {S("AOPSF_DATA_NEC"), S(o.ini)}, {S("AOPSF_DATA_TER"), S("00000000")},
                                         {S("AOPSF_DATA_ENC"), S("00000000")}, {S("AOPSF_DATA_EFET"), S(o.efet)},
                                         {S("AOPSF_QTD_FABRICAR"), 5.0}, {S("AOPSF_QTD_FABRICAD"), 0.0}});
        banco.insere(S("PermStatusP"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("DOCUMENTO"), S("PED")},
                                        {S("FUNCAO"), S("VNDPR")}, {S("STATUS"), S("A")}});
        banco.insere(S("VNDAPEIT"), {{S("APEIT_EMPRESA"), S("01")}, {S("APEIT_UNIDADE"), S("UN01")}, {S("APEIT_PEDIDO"), S("PV1")},
                                     {S("APEIT_LINHA"), S("01")}, {S("APEIT_COD_ITEM"), S("PROD-A")}});
        for (const auto& [parcela, data, qtd] : {std::tuple{"01", "20260110", 6.0}, std::tuple{"02", "20260320", 30.0}})
            banco.insere(S("VNDAPEPC"), {{S("APEPC_EMPRESA"), S("01")}, {S("APEPC_UNIDADE"), S("UN01")}, {S("APEPC_PEDIDO"), S("PV1")},
                                         {S("APEPC_LINHA"), S("01")}, {S("APEPC_PARCELA"), S(parcela)}, {S("APEPC_DATA_PREV"), S(data)},
                                         {S("APEPC_STATUS"), S("A")}, {S("APEPC_QTD_PEDIDA"), qtd}, {S("APEPC_QTD_ENTREGUE"), 0.0},
                                         {S("APEPC_QTD_RESERVADA"), 0.0}});
    }
};

} // namespace

TEST(Cobertura, ChecagensDoMes)
{
    PlantaCobertura p;
    struct Caso { const char* mes; const char* mensagem; const char* depois; };
    const Caso casos[] = {{"", "Período invalido, formato incorreto.", "/"},
                          {"132026", "Mês inválido, verifique e corrija", "13/2026"},
                          {"0326", "", "03/2026"},
                          {"032026", "", "03/2026"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mes);
        MensagensGravadas msgs;
        frmConMPSCob f(p.c);
        f.caixa(S("txtDataInicial"))->setText(S(k.mes));
        f.cmdConsultar_Click();
        EXPECT_EQ(msgs.textos().join(S("|")), S(k.mensagem));
        EXPECT_EQ(f.caixa(S("txtDataInicial"))->text(), S(k.depois));
    }
}

// F2 in the month lists the months with coverage rows by sales family; the one chosen goes into
// the box as month and year, is checked and queried.
TEST(Cobertura, TeclaF2NoMes)
{
    PlantaCobertura p;
    MensagensGravadas msgs;
    frmConMPSCob f(p.c);
    QLineEdit* mes = f.caixa(S("txtDataInicial"));
    mes->setText(S("122030"));
    EXPECT_EQ(TeclaF2(mes, true), S("qor::frmGridAll Selecione um mês (detalhado por família)\n2026/03 F1"));
    EXPECT_EQ(mes->text(), S("03/2026"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.resultado().itens.size(), 2);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}

// The shipments the screen reads with the month's invoices grouped are the coverage view's
// EXPD_REAL: outgoing product lines of invoices of the month that are open (" ") or issued ("I").
TEST(Cobertura, ExpedicaoIgualADaVisao)
{
    PlantaCobertura p;
    struct Nota { const char* num; const char* data; const char* flag; const char* item; double qtd; const char* tipoLinha; };
    for (const Nota& n : {Nota{"N1", "20260310", " ", "PROD-A", 7, "P"}, Nota{"N2", "20260311", "C", "PROD-A", 3, "P"},
                          Nota{"N3", "20260402", " ", "PROD-B", 4, "P"}, Nota{"N4", "20260315", "I", "PROD-B", 2, "P"},
                          Nota{"N5", "20260316", " ", "PROD-B", 9, "S"}}) {
        p.banco.insere(S("VNDANFCD"), {{S("ANFCD_EMPRESA"), S("01")}, {S("ANFCD_UNIDADE"), S("UN01")}, {S("ANFCD_TIPO_NOTA"), S("S")},
                                       {S("ANFCD_NUM_NOTA"), S(n.num)}, {S("ANFCD_DATA_EMISSAO"), S(n.data)}, {S("ANFCD_FLAG_NOTA"), S(n.flag)}});
        p.banco.insere(S("VNDANFLN"), {{S("ANFLN_EMPRESA"), S("01")}, {S("ANFLN_UNIDADE"), S("UN01")}, {S("ANFLN_TIPO_NOTA"), S("S")},
                                       {S("ANFLN_NUM_NOTA"), S(n.num)}, {S("ANFLN_LINHA_NOTA"), S("001")}, {S("ANFLN_PRODUTO"), S(n.item)},
                                       {S("ANFLN_QTD_ENTR"), n.qtd}, {S("ANFLN_TIPO_LINHA"), S(n.tipoLinha)}});
    }
    QHash<QString, double> visao;
    for (auto rs = p.banco.bd().consulta(S("SELECT PRODUTO, EXPD_REAL FROM VIEWMPSMSVDISP WHERE ANO_MES = '202603'")); !rs.eof();
         rs.proximo())
        visao.insert(rs.texto(0).trimmed(), rs.campo(1).toDouble());
    for (const bool previstas : {false, true}) {
        const ResultadoCobertura r = AnalisaCobertura(p.c, {S("202603"), previstas, S("20260401")});
        ASSERT_EQ(r.itens.size(), 2);
        for (const ItemCobertura& it : r.itens)
            EXPECT_DOUBLE_EQ(it.expedicao, visao.value(it.item.trimmed())) << it.item.toStdString();
    }
    EXPECT_DOUBLE_EQ(visao.value(S("PROD-A")), 7);
    EXPECT_DOUBLE_EQ(visao.value(S("PROD-B")), 2);
}

// Every value of a row is the coverage view's for the item and month (VIEWMPSMSVDISP, or
// VIEWMPSMSVDISPPV with the forecast sales) and the planned production VIEWMPSPRODPREV's: March
// with ten working days, May with an MSV delivery and no working day (consumption and coverage 0).
TEST(Cobertura, ValoresIguaisAosDasVisoes)
{
    PlantaCobertura p;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260505"), S("9"), 8);
    for (const char* mes : {"202603", "202605"})
        for (const bool previstas : {false, true}) {
            SCOPED_TRACE(std::string(mes) + (previstas ? " com previstas" : ""));
            QHash<QString, QStringList> visao;
            for (auto rs = p.banco.bd().consulta(
                     S("SELECT V.PRODUTO, V.QTD_ENCOMENDADA, V.VEND_REAL, V.DIASUTEIS, V.CONSUMO_PREV_DIA, V.QTD_DISPONIVEL,"
                       " V.COB_ESTQ_DIAS, COALESCE(P.PROD_PREV, 0) FROM ") +
                     (previstas ? S("VIEWMPSMSVDISPPV") : S("VIEWMPSMSVDISP")) +
                     S(" V LEFT JOIN VIEWMPSPRODPREV P ON P.COD_ITEM = V.PRODUTO AND P.ANOMES = V.ANO_MES WHERE V.ANO_MES = '") +
                     S(mes) + S("'"));
                 !rs.eof(); rs.proximo()) {
                QStringList v;
                for (int i = 1; i <= 7; ++i)
                    v << QString::number(rs.campo(i).toDouble(), 'f', 6);
                visao.insert(rs.texto(0).trimmed(), v);
            }
            const ResultadoCobertura r = AnalisaCobertura(p.c, {S(mes), previstas, S("20260401")});
            ASSERT_EQ(r.itens.size(), QString::fromLatin1(mes) == QLatin1String("202603") ? 2 : 1);
            for (const ItemCobertura& it : r.itens) {
                QStringList v;
                for (double x : {it.encomendada, it.vendas, it.diasUteis, it.consumoDia, it.disponivel, it.cobertura, it.producao})
                    v << QString::number(x, 'f', 6);
                EXPECT_EQ(v, visao.value(it.item.trimmed())) << it.item.toStdString();
            }
        }
    // The figures the comparison rests on: PROD-A in March 40 in stock over 20 ordered in ten
    // days (20 days), 50 with the forecast (8 days); in May no working day.
    const ResultadoCobertura marco = AnalisaCobertura(p.c, {S("202603"), true, S("20260401")});
    EXPECT_DOUBLE_EQ(marco.itens.last().cobertura, 8);
    EXPECT_DOUBLE_EQ(marco.itens.last().producao, 10);
    const ResultadoCobertura maio = AnalisaCobertura(p.c, {S("202605"), false, S("20260401")});
    EXPECT_DOUBLE_EQ(maio.itens.first().diasUteis, 0);
    EXPECT_DOUBLE_EQ(maio.itens.first().cobertura, 0);
}

// The overdue sales of every listed item in one read: what CalculaVendasAtraso gives each.
TEST(Cobertura, VendasEmAtrasoNumaLeituraIgualAoDeCadaItem)
{
    PlantaCobertura p;
    for (const char* hoje : {"20260101", "20260201", "20260401"}) {
        QHash<QString, double> umaLeitura;
        for (auto rs = p.banco.bd().consulta(ModEspMPS::SqlVendasAtrasoItens(p.c, S("S"), SqlItensDoMes(p.c, S("202603")), S(hoje)));
             !rs.eof(); rs.proximo())
            umaLeitura.insert(rs.texto(0).trimmed(), rs.campo(1).toDouble());
        for (const char* item : {"PROD-A", "PROD-B"})
            EXPECT_DOUBLE_EQ(umaLeitura.value(S(item)), ModEspMPS::CalculaVendasAtraso(p.c, S("S"), S(item), S(hoje))) << hoje << item;
    }
}

TEST(Cobertura, GradeOrdenacaoPopupERelatorio)
{
    PlantaCobertura p;
    MensagensGravadas msgs;
    frmConMPSCob f(p.c);
    CatalogoForms catalogo;
    f.defineCatalogo(&catalogo);
    f.caixa(S("txtDataInicial"))->setText(S("032026"));
    f.cmdConsultar_Click();
    QString texto = S("== sem vendas previstas\n") + TextoGrade(*f.grdconsulta());
    EXPECT_EQ(f.resultado().comandos, 4);
    f.marca(S("chkOpção"))->click(); // a shown result runs again with the forecast
    texto += S("== com vendas previstas\n") + TextoGrade(*f.grdconsulta());
    // The first start: "00/00/0000" first ascending, then last.
    f.grdconsulta_Click(f.colunaDe(S("PrimeiraOp")));
    EXPECT_EQ(f.celula(2, S("PrimeiraOp")), S("00/00/0000"));
    f.grdconsulta_Click(f.colunaDe(S("PrimeiraOp")));
    EXPECT_EQ(f.celula(2, S("PrimeiraOp")), S("04/03/2026"));
    texto += S("== relatório na ordem da grade\n") + RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });

    // The pop-up has no default button: Esc closes it and presses nothing.
    f.grdconsulta_DblClick(2);
    ASSERT_NE(f.popup(), nullptr);
    EXPECT_FALSE(f.isEnabled());
    for (const char* b : {"cmdAlteraOP", "cmdConsultaPV", "cmdFim"})
        EXPECT_FALSE(f.popup()->botao(S(b))->isDefault()) << b;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.popup(), &esc);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(f.popup(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
    EXPECT_GOLDEN("cobertura", texto);
}
