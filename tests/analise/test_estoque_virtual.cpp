// The virtual stock (menu 1.3.4.1) and its critical items (menu 1.3.4.2): the balance
// selection, lead times, the structure option, the drill-down into frmGridSel3/frmGridSel7 with
// the date handed over, the week of the critical items and the reports.

#include "../msv/PlantaMSV.h"
#include "support/DetalheItem.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Menu.h"
#include "support/TeclaF2.h"
#include "mps/demanda/EstoqueVirtual.h"
#include "mps/demanda/frmConMPSCob.h"
#include "common/formas/frmGridSel.h"
#include "mps/demanda/frmMovMPSAnd.h"
#include "mps/demanda/frmMovMPSAnv.h"
#include "support/Golden.h"
#include "support/RelatorioImpresso.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
using namespace qor::demanda;

namespace {

void Processa()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Material family FAM1; movements in March 2099 (after any server date). At 10/03/2099:
//   NEG  -5 (a reservation on 03/03; +8 made on 20/03), minimum 10
//   ZERO  0 (+5 on 03/03, -5 reserved on 04/03)
//   POS  10 (stock parameters 0), manufacturing cycle 12 days
//   MAX  50, maximum 20;  MIN 3, minimum 10;  RESS 8, reorder point 8
//   SEMP  4, without stock parameters (never listed)
// KIT's structure: POS and MIN. Weeks of the calendar: 10 (02-08/03), 11 (09-13/03, five days).
struct PlantaEstoque : PlantaMSV {
    PlantaEstoque()
    {
        banco.insere(S("GRLACOMC"), {{S("ACOMC_COD_COMC"), S("FAM1")}, {S("ACOMC_DESCR_COMC"), S("Familia um")}});
        struct I { const char* item; double min, max, ress, ciclo; bool pest; };
        for (const I& i : {I{"NEG", 10, 0, 0, 0, true}, I{"ZERO", 0, 0, 0, 0, true}, I{"POS", 0, 0, 0, 12, true},
                           I{"MAX", 0, 20, 0, 0, true}, I{"MIN", 10, 0, 0, 0, true}, I{"RESS", 0, 0, 8, 0, true},
                           I{"SEMP", 0, 0, 0, 0, false}, I{"KIT", 0, 0, 0, 0, true}}) {
            Item(S(i.item), S("Item ") + S(i.item), S("01"), S("P"));
            if (i.pest)
                banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                                             {S("APEST_COD_ITEM"), S(i.item)}, {S("APEST_PLANEJADOR"), S("P1")},
                                             {S("APEST_ESTQ_MINIMO"), i.min}, {S("APEST_ESTQ_MAXIMO"), i.max},
                                             {S("APEST_PONTO_RESSUP"), i.ress}, {S("APEST_CICLO_FAB"), i.ciclo},
                                             {S("APEST_PRZ_ENTREGA"), 0.0}});
        }
        banco.bd().executa(S("UPDATE ENGAITCD SET AITCD_COMMC_CODE = 'FAM1'"));
        int n = 0;
        const auto ordem = [&](const char* item, const char* ini, const char* nec, double qtd) {
            const QString op = QString::number(++n).rightJustified(10, QLatin1Char('0'));
            banco.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), op},
                                         {S("AOPSF_COD_ITEM"), S(item)}, {S("AOPSF_DATA_INI"), S(ini)}, {S("AOPSF_DATA_NEC"), S(nec)},
                                         {S("AOPSF_DATA_TER"), S("00000000")}, {S("AOPSF_QTD_FABRICAR"), qtd},
                                         {S("AOPSF_QTD_FABRICAD"), 0.0}});
            return op;
        };
        const auto reserva = [&](const char* item, const char* data, double qtd) {
            banco.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")},
                                         {S("AALOC_NUM_OP"), ordem("SEMP", data, data, 0)}, {S("AALOC_LISTA"), S("C")},
                                         {S("AALOC_LINHA"), S("001")}, {S("AALOC_COMPL"), S("00")}, {S("AALOC_COD_ITEM"), S(item)},
                                         {S("AALOC_QTD_REQ"), qtd}, {S("AALOC_QTD_ATENDIDA"), 0.0}});
        };
        reserva("NEG", "20990303", 5);
        ordem("NEG", "20990320", "20990320", 8);
        ordem("ZERO", "20990303", "20990303", 5);
        reserva("ZERO", "20990304", 5);
        for (const auto& [item, qtd] : {std::pair{"POS", 10.0}, {"MAX", 50.0}, {"MIN", 3.0}, {"RESS", 8.0}, {"SEMP", 4.0}})
            ordem(item, "20990303", "20990303", qtd);
        for (const char* comp : {"POS", "MIN"})
            banco.insere(S("ENGAESTE"), {{S("AESTE_COD_PRODUTO"), S("KIT")}, {S("AESTE_REV_PRODUTO"), S("01")},
                                         {S("AESTE_COD_COMP"), S(comp)}, {S("AESTE_REV_COMP"), S("01")}, {S("AESTE_SEQUENCIA"), S("0010")}});
        const QDate inicio(2099, 3, 2);
        for (int i = 0; i < 12; ++i) {
            const QDate d = inicio.addDays(i);
            banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))}, {S("ACALE_DATA_SEQ"), 5000 + i},
                                         {S("ACALE_SEQ_PROD"), S("001")}, {S("ACALE_PERIODO"), i < 7 ? S("010") : S("011")},
                                         {S("ACALE_ANO2"), S("2099")}});
        }
    }
};

FiltrosEstoqueVirtual Filtros()
{
    FiltrosEstoqueVirtual f;
    f.faixas.familiaFim = S("ZZZZZZZZZZ");
    f.faixas.itemFim = S("ZZZZZZZZZZZZZZZZ");
    f.faixas.planejadorFim = S("ZZ");
    f.faixas.procedenciaFim = S("Z");
    f.dataLimite = S("20990310");
    return f;
}

QStringList Itens(const ResultadoEstoque& r)
{
    QStringList l;
    for (const FamiliaEstoque& fam : r.familias)
        for (const ItemEstoque& it : fam.itens)
            l << it.item.trimmed();
    return l;
}

} // namespace

TEST(EstoqueVirtual, PrazoDigitado)
{
    struct Caso { const char* texto; int vazio; std::optional<int> dias; };
    const Caso casos[] = {{"12", 0, 12},        {"", 0, 0},           {"  ", 9999, 9999},   {"9999", 0, 9999},
                          {"0100", 0, 100},     {"-1", 0, std::nullopt}, {"10000", 0, std::nullopt},
                          {"12.5", 0, std::nullopt}, {"1,5", 0, std::nullopt}, {"1e3", 0, std::nullopt}, {"+5", 0, std::nullopt}};
    for (const Caso& k : casos)
        EXPECT_EQ(PrazoDigitado(S(k.texto), k.vazio), k.dias) << k.texto;
}

// Balance boxes x options over items negative, zero, positive, above the maximum, below the
// minimum and at the reorder point, and parameters 0; the item without stock parameters never.
TEST(EstoqueVirtual, SelecaoPorSaldoFinal)
{
    PlantaEstoque p;
    struct Caso { bool neg, pos; SelecaoSaldo selecao; const char* itens; };
    const Caso casos[] = {
        {true, true, SelecaoSaldo::SemRestricao, "MAX MIN NEG POS RESS ZERO"},
        {true, true, SelecaoSaldo::AcimaDoMaximo, "MAX"},
        {true, true, SelecaoSaldo::AbaixoDoMinimo, "MIN NEG"},
        {true, true, SelecaoSaldo::PontoRessuprimento, "RESS"},
        {true, false, SelecaoSaldo::SemRestricao, "NEG"},
        {true, false, SelecaoSaldo::AcimaDoMaximo, ""},
        {true, false, SelecaoSaldo::AbaixoDoMinimo, "NEG"},
        {true, false, SelecaoSaldo::PontoRessuprimento, ""},
        {false, true, SelecaoSaldo::SemRestricao, "MAX MIN POS RESS"},
        {false, true, SelecaoSaldo::AcimaDoMaximo, "MAX"},
        {false, true, SelecaoSaldo::AbaixoDoMinimo, "MIN"},
        {false, true, SelecaoSaldo::PontoRessuprimento, "RESS"},
    };
    for (const Caso& k : casos) {
        FiltrosEstoqueVirtual f = Filtros();
        f.negativo = k.neg;
        f.positivo = k.pos;
        f.selecao = k.selecao;
        const ResultadoEstoque r = AnalisaEstoqueVirtual(p.c, f);
        EXPECT_EQ(Itens(r).join(S(" ")), S(k.itens)) << k.neg << k.pos << int(k.selecao);
        EXPECT_EQ(r.comandos, 1);
    }
    // Lead time as a number: only POS has a cycle of 12 days.
    FiltrosEstoqueVirtual f = Filtros();
    f.faixas.prazoIni = f.faixas.prazoFim = 12;
    EXPECT_EQ(Itens(AnalisaEstoqueVirtual(p.c, f)), QStringList{S("POS")});
    f.faixas.prazoIni = 1;
    f.faixas.prazoFim = 11;
    EXPECT_TRUE(Itens(AnalisaEstoqueVirtual(p.c, f)).isEmpty());
    // One item; the structure option lists its components instead.
    f = Filtros();
    f.faixas.itemIni = f.faixas.itemFim = S("KIT");
    EXPECT_TRUE(Itens(AnalisaEstoqueVirtual(p.c, f)).isEmpty());
    f.faixas.estrutura = true;
    EXPECT_EQ(Itens(AnalisaEstoqueVirtual(p.c, f)), (QStringList{S("MIN"), S("POS")}));
    // An item's total: the first date's opening balance, the movements, the last final balance.
    f = Filtros();
    f.faixas.itemIni = f.faixas.itemFim = S("ZERO");
    const ResultadoEstoque zero = AnalisaEstoqueVirtual(p.c, f);
    ASSERT_EQ(zero.familias.size(), 1);
    const ItemEstoque& it = zero.familias[0].itens[0];
    ASSERT_EQ(it.datas.size(), 2);
    EXPECT_DOUBLE_EQ(it.datas[1].m.anterior, 5);
    EXPECT_DOUBLE_EQ(it.total.producao, 5);
    EXPECT_DOUBLE_EQ(it.total.reserva, -5);
    EXPECT_DOUBLE_EQ(it.total.final, 0);
}

// The dated rows, read as one grouping of the movements with the balance carried here, are the
// rows of the per-date view VIEWMPSESTQVITS with its carried balance.
TEST(EstoqueVirtual, LinhasIguaisAsDaVisaoPorData)
{
    PlantaEstoque p;
    // A second order of POS at the date of its first: one row for the date, its movements summed.
    p.banco.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S("0000000099")},
                                   {S("AOPSF_COD_ITEM"), S("POS")}, {S("AOPSF_DATA_INI"), S("20990303")},
                                   {S("AOPSF_DATA_NEC"), S("20990303")}, {S("AOPSF_DATA_TER"), S("00000000")},
                                   {S("AOPSF_QTD_FABRICAR"), 2.0}, {S("AOPSF_QTD_FABRICAD"), 0.0}});
    const auto texto = [](const QString& item, const QString& data, const QVector<double>& v) {
        QStringList l{item.trimmed(), data.trimmed()};
        for (double x : v)
            l << QString::number(x, 'f', 3);
        return l.join(S(" "));
    };
    QStringList visao;
    for (auto rs = p.banco.bd().consulta(S("SELECT COD_ITEM, DATA, CONV_NULL(SALDO_ANTERIOR), DISPONIVEL, RECEBIMENTO, COMPRAS,"
                                           " PROD_PREV, RESERVA_OP, VENDAS FROM VIEWMPSESTQVITS WHERE DATA <= '20990325'"
                                           " AND COD_ITEM IN (SELECT APEST_COD_ITEM FROM ADMAPEST) ORDER BY 1, 2"));
         !rs.eof(); rs.proximo()) {
        QVector<double> v;
        double final = 0;
        for (int i = 2; i <= 8; ++i) {
            v << rs.campo(i).toDouble();
            final += v.last();
        }
        visao << texto(rs.texto(0), rs.texto(1), v << final);
    }
    // Every item, and one family (read from its items on SQLite).
    for (const QString& familia : {QString(), S("FAM1")}) {
        FiltrosEstoqueVirtual f = Filtros();
        f.dataLimite = S("20990325");
        if (!familia.isEmpty())
            f.faixas.familiaIni = f.faixas.familiaFim = familia;
        QStringList lidas, descricoes;
        for (const FamiliaEstoque& fam : AnalisaEstoqueVirtual(p.c, f).familias)
            for (const ItemEstoque& it : fam.itens) {
                descricoes << fam.descricao.trimmed() + S("/") + it.descricao.trimmed() + S("/") + it.procedencia.trimmed();
                for (const DataEstoque& d : it.datas)
                    lidas << texto(it.item, d.data, {d.m.anterior, d.m.disponivel, d.m.recebimento, d.m.compras, d.m.producao,
                                                     d.m.reserva, d.m.vendas, d.m.final});
            }
        EXPECT_EQ(lidas.size(), 8) << familia.toStdString();
        EXPECT_EQ(lidas, visao) << familia.toStdString();
        EXPECT_EQ(descricoes.join(S(" ")), S("Familia um/Item MAX/P Familia um/Item MIN/P Familia um/Item NEG/P Familia um/Item POS/P"
                                             " Familia um/Item RESS/P Familia um/Item ZERO/P"))
            << familia.toStdString();
        // The stock parameters hold over all of an item's dates: NEG (two dates) ends at 3, under
        // its minimum of 10.
        f.selecao = SelecaoSaldo::AbaixoDoMinimo;
        EXPECT_EQ(Itens(AnalisaEstoqueVirtual(p.c, f)).join(S(" ")), S("MIN NEG")) << familia.toStdString();
    }
}

// The negative selection of the critical items: over all dates, at a date (and positive later),
// within a week (a week of five calendar days: its last day is 13/03).
TEST(EstoqueVirtual, ItensCriticosPorOpcao)
{
    PlantaEstoque p;
    FiltrosItensCriticos f;
    f.faixas = Filtros().faixas;
    EXPECT_TRUE(Itens(AnalisaItensCriticos(p.c, f)).isEmpty()); // NEG ends at +3
    f.selecao = SelecaoNegativos::NaData;
    f.data = S("20990310");
    const ResultadoEstoque r = AnalisaItensCriticos(p.c, f);
    EXPECT_EQ(Itens(r), QStringList{S("NEG")});
    EXPECT_DOUBLE_EQ(r.familias[0].total.final, -5);
    f.data = S("20990325"); // positive again at the date: not critical
    EXPECT_TRUE(Itens(AnalisaItensCriticos(p.c, f)).isEmpty());
    const QStringList semana = DiasDaSemana(p.c, S("112099"));
    EXPECT_EQ(semana, (QStringList{S("20990309"), S("20990310"), S("20990311"), S("20990312"), S("20990313")}));
    EXPECT_TRUE(DiasDaSemana(p.c, S("302099")).isEmpty());
    f.selecao = SelecaoNegativos::NaSemana;
    f.primeiroDia = S("20990302");
    f.ultimoDia = S("20990308");
    EXPECT_EQ(Itens(AnalisaItensCriticos(p.c, f)), QStringList{S("NEG")});
}

// Negative over the horizon compares each item's sums over all its dates, read per item: NEG with a
// second reservation ends at -2, on every item and on a family's items.
TEST(EstoqueVirtual, NegativosNoHorizonteSomamTodasAsDatas)
{
    PlantaEstoque p;
    p.banco.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")},
                                   {S("AALOC_NUM_OP"), S("0000000001")}, {S("AALOC_LISTA"), S("C")}, {S("AALOC_LINHA"), S("002")},
                                   {S("AALOC_COMPL"), S("00")}, {S("AALOC_COD_ITEM"), S("NEG")}, {S("AALOC_QTD_REQ"), 5.0},
                                   {S("AALOC_QTD_ATENDIDA"), 0.0}});
    for (const QString& familia : {QString(), S("FAM1")}) {
        FiltrosItensCriticos f;
        f.faixas = Filtros().faixas;
        if (!familia.isEmpty())
            f.faixas.familiaIni = f.faixas.familiaFim = familia;
        const ResultadoEstoque r = AnalisaItensCriticos(p.c, f);
        ASSERT_EQ(Itens(r), QStringList{S("NEG")}) << familia.toStdString();
        const ItemEstoque& neg = r.familias[0].itens[0];
        EXPECT_EQ(neg.descricao.trimmed(), S("Item NEG"));
        EXPECT_DOUBLE_EQ(r.familias[0].total.reserva, -10) << familia.toStdString();
        EXPECT_DOUBLE_EQ(r.familias[0].total.producao, 8) << familia.toStdString();
        EXPECT_DOUBLE_EQ(r.familias[0].total.final, -2) << familia.toStdString();
    }
}

TEST(EstoqueVirtual, ChecagensDaTela)
{
    PlantaEstoque p;
    struct Caso { const char* ini; const char* fim; const char* data; const char* opcao; const char* mensagem; };
    const Caso casos[] = {
        {"12.5", "9999", "10032099", "optOpção0", "Número de dias inválido, formato incorreto."},
        {"1,5", "9999", "10032099", "optOpção0", "Número de dias inválido, formato incorreto."},
        {"0", "1e3", "10032099", "optOpção0", "Número de dias inválido, formato incorreto."},
        {"-1", "9999", "10032099", "optOpção0", "Número de dias inválido, formato incorreto."},
        {"0100", "0099", "10032099", "optOpção0", "Número de dias inicial maior que número de dias final."},
        {"0", "9999", "10032020", "optOpção2", "Para a opção selecionada a data deverá ser igual ou maior a hoje."},
        {"0", "9999", "10032020", "optOpção4", "Para a opção selecionada a data deverá ser igual ou maior a hoje."},
        {"0", "9999", "10032020", "optOpção0", ""},
        {"", "", "10032099", "optOpção0", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ini) + " " + k.fim + " " + k.data + " " + k.opcao);
        MensagensGravadas msgs;
        frmMovMPSAnv f(p.c);
        f.caixa(S("txtLeadTimeInicial"))->setText(S(k.ini));
        f.caixa(S("txtLeadTimeFinal"))->setText(S(k.fim));
        DefineDigitosData(f.caixa(S("txtEntregaFinal")), S(k.data));
        f.marca(S(k.opcao))->setChecked(true);
        f.cmdConsultar_Click();
        EXPECT_EQ(msgs.textos().join(S("|")), S(k.mensagem));
        EXPECT_EQ(f.consultou(), QString::fromUtf8(k.mensagem).isEmpty());
    }
    // Blank lead times take their defaults; different items with the structure option: refused,
    // the box cleared.
    MensagensGravadas msgs;
    frmMovMPSAnv f(p.c);
    f.caixa(S("txtLeadTimeInicial"))->clear();
    f.caixa(S("txtLeadTimeFinal"))->setText(S("12"));
    DefineDigitosData(f.caixa(S("txtEntregaFinal")), S("10032099"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.caixa(S("txtLeadTimeInicial"))->text(), S("0000"));
    EXPECT_EQ(f.faixas().prazoFim, 12);
    f.caixa(S("txtProdutoInicial"))->setText(S("KIT"));
    f.marca(S("chkExplosão"))->setChecked(true);
    f.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos(), QStringList{S("Para selecionar esta opção o código do produto inicial deverá ser o mesmo do final. Verifique e corrija")});
    EXPECT_FALSE(f.marca(S("chkExplosão"))->isChecked());
}

// The grid and report of both screens; only item rows (dated rows in 1.3.4.1) open the pop-up,
// which hands over the item and the row's date (1.3.4.1) or the date of the selection (1.3.4.2).
TEST(EstoqueVirtual, GradesPopupsERelatorios)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    CatalogoForms catalogo;
    DetalheItem* aberto = nullptr;
    catalogo.registra(S("frmMovMPSRC"), [&](Contexto& c) {
        return aberto = new DetalheItem(c, S("frmMovMPSRC"), S("Cadastro de Requisição de Compras"));
    });
    QString texto;

    frmMovMPSAnv anv(p.c);
    anv.defineCatalogo(&catalogo);
    anv.caixa(S("txtProdutoInicial"))->setText(S("NEG"));
    anv.caixa(S("txtProdutoFinal"))->setText(S("ZERO"));
    DefineDigitosData(anv.caixa(S("txtEntregaFinal")), S("25032099"));
    anv.cmdConsultar_Click();
    texto += S("== 1.3.4.1\n") + TextoGrade(*anv.grdconsulta());
    const Grade& g = *anv.grdconsulta();
    int datada = -1;
    for (int l = 0; l < g.linhas(); ++l) {
        const bool temData = anv.celula(l, S("Data")).contains(QLatin1Char('/'));
        anv.grdconsulta_DblClick(l);
        EXPECT_EQ(anv.popup() != nullptr, temData) << l;
        if (anv.popup()) {
            if (datada < 0 && anv.celula(l, S("Codigo")) == S("NEG") && anv.celula(l, S("Data")) == S("20/03/2099"))
                datada = l;
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(anv.popup(), &esc);
            Processa();
            EXPECT_EQ(anv.popup(), nullptr);
            EXPECT_TRUE(anv.isEnabled());
        }
    }
    ASSERT_GT(datada, 0);
    EXPECT_EQ(aberto, nullptr); // Esc pressed no button
    anv.grdconsulta_DblClick(datada);
    ASSERT_NE(anv.popup(), nullptr);
    anv.popup()->botao(S("cmdAlteraRC"))->click();
    Processa();
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(aberto->item.item, Pad(S("NEG"), 16));
    EXPECT_EQ(aberto->item.data, S("20032099"));
    EXPECT_EQ(aberto->chaveTela, S("frmMovMPSAnv"));
    aberto->fecha();
    Processa();
    EXPECT_TRUE(anv.isEnabled());
    const auto imprime = [&](FormConsulta& f) { return RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); }); };
    texto += S("== 1.3.4.1 relatório\n") + imprime(anv);

    frmMovMPSAnd critico(p.c);
    critico.defineCatalogo(&catalogo);
    const auto popupDe = [&](const char* opcao, const char* periodo) -> QString {
        aberto = nullptr;
        critico.marca(S(opcao))->click();
        critico.txtPeriodoIni->setText(S(periodo));
        critico.cmdConsultar_Click();
        for (int l = 2; l < critico.grdconsulta()->linhas(); ++l)
            if (critico.celula(l, S("Codigo")) == S("NEG") && critico.celula(l, S("Data")).isEmpty()) {
                critico.grdconsulta_DblClick(l);
                if (!critico.popup())
                    return S("sem pop-up");
                critico.popup()->botao(S("cmdAlteraRC"))->click();
                Processa();
                const QString data = aberto ? aberto->item.data : S("nada aberto");
                if (aberto)
                    aberto->fecha();
                Processa();
                return data;
            }
        return S("sem linha");
    };
    EXPECT_EQ(popupDe("optOpção1", "10032099"), S("10032099"));
    texto += S("== 1.3.4.2 data\n") + TextoGrade(*critico.grdconsulta());
    texto += S("== 1.3.4.2 relatório\n") + imprime(critico);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
    // Another option while a result is shown runs the query at once, which asks for the week.
    const QString semSemana = S("Período inválido, informe número da semana e ano");
    EXPECT_EQ(popupDe("optOpção2", "102099"), S("08032099")); // the week's last calendar day
    EXPECT_EQ(msgs.textos(), QStringList{semSemana});
    texto += S("== 1.3.4.2 semana\n") + imprime(critico);
    // Four digits: week and a two-digit year; a week without calendar days is refused.
    critico.txtPeriodoIni->setText(S("1026"));
    critico.cmdConsultar_Click();
    EXPECT_EQ(critico.txtPeriodoIni->text(), S("102026"));
    EXPECT_EQ(msgs.textos(), (QStringList{semSemana, semSemana}));
    EXPECT_GOLDEN("estoque_virtual", texto);
}

// An item whose dated rows run onto the next page goes on there without its group line: the
// item's code and description head it once.
TEST(EstoqueVirtual, RelatorioItemContinuadoNaPaginaSeguinte)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    for (int i = 0; i < 60; ++i) {
        const QString d = QDate(2099, 4, 1).addDays(i).toString(S("yyyyMMdd"));
        p.banco.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")},
                                       {S("AOPSF_NUM_OP"), S("L%1").arg(i, 9, 10, QLatin1Char('0'))}, {S("AOPSF_COD_ITEM"), S("POS")},
                                       {S("AOPSF_DATA_INI"), d}, {S("AOPSF_DATA_NEC"), d}, {S("AOPSF_DATA_TER"), S("00000000")},
                                       {S("AOPSF_QTD_FABRICAR"), 1.0}, {S("AOPSF_QTD_FABRICAD"), 0.0}});
    }
    frmMovMPSAnv f(p.c);
    f.caixa(S("txtProdutoInicial"))->setText(S("POS"));
    f.caixa(S("txtProdutoFinal"))->setText(S("POS"));
    DefineDigitosData(f.caixa(S("txtEntregaFinal")), S("31052099"));
    f.cmdConsultar_Click();
    const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });
    ASSERT_TRUE(rel.contains(S("=== PÁGINA 2 ===")));
    EXPECT_EQ(rel.count(S("Item POS")), 1);
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
    EXPECT_GOLDEN("estoque_virtual_continuado", rel);
}

// While one analysis holds its drill-down open, a row of another opens nothing and leaves that
// form as it was; back from the pop-up, each opens its own.
TEST(EstoqueVirtual, UmDetalheAbertoPorVezEntreAsAnalises)
{
    PlantaEstoque p;
    // POS sold in a sales family with an MSV delivery in March 2099: a row of the coverage.
    p.banco.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S("F1")}, {S("AFAVE_DESCRICAO"), S("Familia um")}});
    p.banco.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), S("POS")}, {S("ADFIT_FAM_VENDA"), S("F1")}});
    p.Entrega(S("ESTOQUE"), S("POS"), S("01"), S("20990305"), S("9"), 20);
    MensagensGravadas msgs;
    DefinicaoPrograma def;
    def.menu = {EntradaMenu(S("1"), 1, S("mnuMov"), S("&Movimentação"), QString(), QString()),
                EntradaMenu(S("1.3.4.1"), 2, S("mnuMovMPSAnv"), frmMovMPSAnv::tituloMenu(), S("frmMovMPSAnv"), QString()),
                EntradaMenu(S("1.3.4.2"), 2, S("mnuMovMPSAnd"), frmMovMPSAnd::tituloMenu(), S("frmMovMPSAnd"), QString()),
                EntradaMenu(S("1.3.5"), 2, S("mnuConMPSCob"), frmConMPSCob::tituloMenu(), S("frmConMPSCob"), QString())};
    def.forms.registra(S("frmMovMPSAnv"), [](Contexto& c) { return new frmMovMPSAnv(c); });
    def.forms.registra(S("frmMovMPSAnd"), [](Contexto& c) { return new frmMovMPSAnd(c); });
    def.forms.registra(S("frmConMPSCob"), [](Contexto& c) { return new frmConMPSCob(c); });
    JanelaPrincipal j(p.c, def);

    auto* anv = qobject_cast<frmMovMPSAnv*>(j.abreForm(S("mnuMovMPSAnv")));
    auto* critico = qobject_cast<frmMovMPSAnd*>(j.abreForm(S("mnuMovMPSAnd")));
    auto* cob = qobject_cast<frmConMPSCob*>(j.abreForm(S("mnuConMPSCob")));
    ASSERT_TRUE(anv && critico && cob);
    DefineDigitosData(anv->caixa(S("txtEntregaFinal")), S("25032099"));
    anv->cmdConsultar_Click();
    critico->marca(S("optOpção1"))->click();
    critico->txtPeriodoIni->setText(S("10032099"));
    critico->cmdConsultar_Click();
    cob->caixa(S("txtDataInicial"))->setText(S("032099"));
    cob->cmdConsultar_Click();
    // The first row of each that opens its pop-up: a dated row, an item row, an item.
    const auto linha = [](FormConsulta& f, const std::function<bool(int)>& serve) {
        for (int l = 0; l < f.grdconsulta()->linhas(); ++l)
            if (serve(l))
                return l;
        return -1;
    };
    struct Tela {
        const char* menu;
        FormConsulta* f;
        int linha;
        std::function<frmGridSel*()> popup;
    };
    const Tela telas[] = {
        {"mnuMovMPSAnv", anv, linha(*anv, [&](int l) { return anv->celula(l, S("Data")).contains(QLatin1Char('/')); }),
         [&] { return anv->popup(); }},
        {"mnuMovMPSAnd", critico,
         linha(*critico, [&](int l) { return l >= 2 && critico->celula(l, S("Codigo")) == S("NEG") && critico->celula(l, S("Data")).isEmpty(); }),
         [&] { return critico->popup(); }},
        {"mnuConMPSCob", cob, linha(*cob, [&](int l) { return cob->celula(l, S("Item")) == S("POS"); }), [&] { return cob->popup(); }},
    };
    for (const Tela& dono : telas) {
        SCOPED_TRACE(dono.menu);
        ASSERT_GE(dono.linha, 0);
        dono.f->grdconsulta_DblClick(dono.linha);
        ASSERT_NE(dono.popup(), nullptr);
        EXPECT_FALSE(j.entrada(S(dono.menu))->isEnabled());
        for (const Tela& outra : telas)
            if (outra.f != dono.f) {
                outra.f->grdconsulta_DblClick(outra.linha);
                EXPECT_EQ(outra.popup(), nullptr) << outra.menu;
                EXPECT_TRUE(outra.f->isEnabled()) << outra.menu;
                EXPECT_TRUE(j.entrada(S(outra.menu))->isEnabled()) << outra.menu;
            }
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dono.popup(), &esc);
        Processa();
        EXPECT_EQ(dono.popup(), nullptr);
        EXPECT_TRUE(j.entrada(S(dono.menu))->isEnabled());
        EXPECT_TRUE(dono.f->isEnabled());
    }
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}

// F2 in the period box follows the option: nothing under "Negativos", the calendar on the date
// typed or the server date for a date, the weeks with virtual stock for a week (the one chosen is checked and
// queried as typed).
TEST(EstoqueVirtual, TeclaF2NoPeriodoConformeAOpcao)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    frmMovMPSAnd f(p.c);
    EXPECT_EQ(TeclaF2(f.txtPeriodoIni), QString());
    f.marca(S("optOpção1"))->click();
    EXPECT_EQ(TeclaF2(f.txtPeriodoIni), S("qor::frmCalendar"));
    EXPECT_EQ(f.txtPeriodoIni->text(), DataBarras(DataServidor(p.c).date()));
    f.txtPeriodoIni->setText(S("100399")); // a typed date, its year expanded
    EXPECT_EQ(TeclaF2(f.txtPeriodoIni), S("qor::frmCalendar"));
    EXPECT_EQ(f.txtPeriodoIni->text(), S("10/03/1999"));
    f.marca(S("optOpção2"))->click();
    EXPECT_EQ(TeclaF2(f.txtPeriodoIni, true), S("qor::frmGridAll Selecione uma semana\n102099 2099"));
    EXPECT_EQ(f.txtPeriodoIni->text(), S("102099"));
    f.cmdConsultar_Click();
    EXPECT_EQ(Itens(f.resultado()), QStringList{S("NEG")});
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}

// Enter on a lead time: a blank box takes its default and keeps the focus; a number is written
// with four digits and the focus moves on; Enter on the last checks the first again as the whole
// filter does (a blank first takes "0" without stopping there). The critical items alike.
TEST(EstoqueVirtual, EnterNosPrazos)
{
    PlantaEstoque p;
    struct Caso {
        const char *caixa, *ini, *fim, *iniDepois, *fimDepois, *foco, *mensagem;
    };
    const Caso casos[] = {
        {"txtLeadTimeInicial", "", "9999", "0", "9999", "txtLeadTimeInicial", ""},
        {"txtLeadTimeInicial", " ", "9999", "0", "9999", "txtLeadTimeInicial", ""},
        {"txtLeadTimeInicial", "12", "9999", "0012", "9999", "txtLeadTimeFinal", ""},
        {"txtLeadTimeInicial", "ab", "9999", "ab", "9999", "txtLeadTimeInicial",
         "Número de dias inválido, formato incorreto."},
        {"txtLeadTimeFinal", "0", "", "0", "9999", "txtLeadTimeFinal", ""},
        {"txtLeadTimeFinal", "", "12", "0", "0012", "txtEntregaFinal", ""},
        {"txtLeadTimeFinal", "0100", "0099", "0100", "0099", "txtLeadTimeFinal",
         "Número de dias inicial maior que número de dias final."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.caixa) + " '" + k.ini + "' '" + k.fim + "'");
        MensagensGravadas msgs;
        frmMovMPSAnv f(p.c);
        f.show();
        QApplication::setActiveWindow(&f);
        Processa();
        f.caixa(S("txtLeadTimeInicial"))->setText(S(k.ini));
        f.caixa(S("txtLeadTimeFinal"))->setText(S(k.fim));
        QLineEdit* e = f.caixa(S(k.caixa));
        e->setFocus();
        Processa();
        QTest::keyClick(e, Qt::Key_Return);
        Processa();
        EXPECT_EQ(f.caixa(S("txtLeadTimeInicial"))->text(), S(k.iniDepois));
        EXPECT_EQ(f.caixa(S("txtLeadTimeFinal"))->text(), S(k.fimDepois));
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), S(k.foco));
        EXPECT_EQ(msgs.textos().join(S("|")), S(k.mensagem));
    }
    MensagensGravadas msgs;
    frmMovMPSAnd f(p.c);
    f.show();
    QApplication::setActiveWindow(&f);
    Processa();
    f.caixa(S("txtLeadTimeFinal"))->clear();
    f.caixa(S("txtLeadTimeFinal"))->setFocus();
    Processa();
    QTest::keyClick(f.caixa(S("txtLeadTimeFinal")), Qt::Key_Return);
    Processa();
    EXPECT_EQ(f.caixa(S("txtLeadTimeFinal"))->text(), S("9999"));
    EXPECT_EQ(QApplication::focusWidget(), f.caixa(S("txtLeadTimeFinal")));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

// Enter moves along the filters to "&Consultar": the virtual stock through its limit date, the
// critical items from the last lead time to their first option; an option clicked before any
// result moves on to the period box (a date or a week) or, under "Negativos", to "&Consultar".
TEST(EstoqueVirtual, EnterEOpcoesLevamAoCampoSeguinte)
{
    PlantaEstoque p;
    MensagensGravadas msgs;
    const auto enter = [](FormConsulta& f, const char* nome) -> QString {
        QWidget* w = f.findChild<QWidget*>(S(nome));
        if (!w)
            return S("sem ") + S(nome);
        w->setFocus();
        Processa();
        QTest::keyClick(w, Qt::Key_Return);
        Processa();
        QWidget* foco = QApplication::focusWidget();
        return foco ? foco->objectName() : S("nenhum");
    };
    frmMovMPSAnv anv(p.c);
    anv.show();
    QApplication::setActiveWindow(&anv);
    Processa();
    const char* ordem[] = {"txtFamiliaInicial", "txtFamiliaFinal", "txtProdutoInicial", "txtProdutoFinal",
                           "txtPlanejadorInicial", "txtPlanejadorFinal", "txtProcedenciaInicial", "txtProcedenciaFinal",
                           "txtLeadTimeInicial", "txtLeadTimeFinal", "txtEntregaFinal"};
    DefineDigitosData(anv.caixa(S("txtEntregaFinal")), S("10032099"));
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        EXPECT_EQ(enter(anv, ordem[i]), S(ordem[i + 1]));
    EXPECT_EQ(enter(anv, "txtEntregaFinal"), S("cmdConsultar"));

    frmMovMPSAnd and_(p.c);
    EXPECT_TRUE(and_.windowTitle().startsWith(S("Estoque Virtual de Itens Críticos - "))) << and_.windowTitle().toStdString();
    and_.show();
    QApplication::setActiveWindow(&and_);
    Processa();
    EXPECT_EQ(enter(and_, "txtLeadTimeFinal"), S("optOpção0"));
    and_.marca(S("optOpção1"))->click();
    Processa();
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), S("txtPeriodoIni"));
    and_.txtPeriodoIni->setText(S("10032099"));
    EXPECT_EQ(enter(and_, "txtPeriodoIni"), S("cmdConsultar"));
    and_.marca(S("optOpção2"))->click();
    Processa();
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), S("txtPeriodoIni"));
    and_.marca(S("optOpção0"))->click();
    Processa();
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), S("cmdConsultar"));
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}
