// The demand analysis of the master plan (menu 1.3.6): qualification, balance filter, both
// stock kinds, the family rule, the checks, the pop-up frmGridSel5 and the report.

#include "../msv/PlantaMSV.h"
#include "support/DetalheItem.h"

#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Menu.h"
#include "mps/demanda/AnaliseDemanda.h"
#include "common/formas/frmGridSel.h"
#include "mps/demanda/frmMovMPSAdv.h"
#include "support/RelatorioImpresso.h"
#include "tools/gerador/Gerador.h"
#include "support/Golden.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
using namespace qor::demanda;

namespace {

// Lets work that Qt queued, such as a form closing and giving its caller back, finish before the
// test looks at the result.
void Processa()
{
    // Handling one event can post another, so one pass may stop halfway through such a chain. Five
    // is a fixed bound; nothing checks that the queue is empty afterwards.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Families F1 (PROD-A, PROD-B) and F2 (FANT-1); SEM-FAM has no family. Limit date 10/03/2026.
//   PROD-A: delivery 10 planned 05/03; stock 4 in L1 and 3 in L2 (blocked for consumption, free
//           for the MRP); a production order of 5 on 04/03 -> final -1 (DC) or 2 (DM);
//   PROD-B: delivery contractual 06/03 planned 20/03 (demand after the limit), order of 3 on
//           05/03 -> final 3;
//   FANT-1: delivery 5 on 06/03, a closed one of 50, nothing else -> final -5;
//   SEM-FAM: delivery without a family; PROD-X of F2: an order but no open delivery.
struct PlantaDemanda : PlantaMSV {
    // The order of the rows matters in one place: the UPDATE of PROD-B needs its delivery to be
    // there already. The tests' expected numbers come from these rows, so a change here reaches
    // the golden grids and report too.
    PlantaDemanda()
    {
        Item(S("SEM-FAM"), S("Sem familia"), S("01"), S("P"));
        Item(S("PROD-X"), S("Sem entrega"), S("01"), S("P"));
        for (const auto& [f, d] : {std::pair{"F1", "Familia um"}, std::pair{"F2", "Familia dois"}})
            banco.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S(f)}, {S("AFAVE_DESCRICAO"), S(d)}});
        // SEM-FAM is left out of this list on purpose: with no VNDADFIT row, a join by item drops
        // it, whatever deliveries or purchases it has.
        for (const auto& [i, f] : {std::pair{"PROD-A", "F1"}, std::pair{"PROD-B", "F1"}, std::pair{"FANT-1", "F2"},
                                   std::pair{"PROD-X", "F2"}})
            banco.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), S(i)}, {S("ADFIT_FAM_VENDA"), S(f)}});
        Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10);
        Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260306"), S("9"), 2);
        // Entrega takes a single date, so the planned date is moved afterwards. PROD-B still
        // qualifies by its contractual date of 06/03, while its demand of 2 falls on 20/03, after
        // the limit; the balance is therefore 3 and not 1.
        banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20260320' WHERE AMSET_PRODUTO = 'PROD-B'"));
        Entrega(S("ESTOQUE"), S("FANT-1"), S("01"), S("20260306"), S("9"), 5);
        // If this closed delivery were counted, FANT-1 would end at -55 instead of -5.
        Entrega(S("ESTOQUE"), S("FANT-1"), S("01"), S("20260306"), S("8"), 50, S("E"));
        Entrega(S("ESTOQUE"), S("SEM-FAM"), S("01"), S("20260306"), S("9"), 5);
        Local(S("L1"), S("N"), S("N"));
        Local(S("L2"), S("S"), S("N"));
        // Worked balance of PROD-A: for consumption only L1 counts, 4 - 10 + 5 = -1; for the MRP
        // both locations do, 4 + 3 - 10 + 5 = 2. The sign changes with the stock option, so the
        // balance boxes treat the item differently too.
        Estoque(S("PROD-A"), S("L1"), 4);
        Estoque(S("PROD-A"), S("L2"), 3);
        Ordem(S("OP1"), S("PROD-A"), S("20260304"), 5);
        Ordem(S("OP2"), S("PROD-B"), S("20260305"), 3);
        // PROD-X has supply but no delivery, so it shows up in the grids only if the qualification
        // by open delivery stops working.
        Ordem(S("OP3"), S("PROD-X"), S("20260305"), 8);
    }
    // Locations are created active; a test that needs an inactive one changes ALOCA_STATUS by an
    // UPDATE afterwards. The two flags are independent: the first concerns the consumption stock
    // (DC), the second the MRP stock (DM).
    void Local(const QString& l, const QString& bloqueado, const QString& bloqueioMrp)
    {
        banco.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")},
                                     {S("ALOCA_LOCALIZACAO"), l}, {S("ALOCA_STATUS"), S("A")},
                                     {S("ALOCA_BLOQUEADO"), bloqueado}, {S("ALOCA_BLOQUEIO_MRP"), bloqueioMrp}});
    }
    void Estoque(const QString& item, const QString& local, double qtd)
    {
        banco.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")},
                                     {S("AESTQ_COD_ITEM"), item}, {S("AESTQ_LOCALIZACAO"), local},
                                     {S("AESTQ_QTD_ESTOQUE"), qtd}});
    }
    // The order starts and is needed on the same day, so either date puts it on the same side of a
    // limit. The end date of zeros means still open, and with nothing made yet the whole quantity
    // is expected production.
    void Ordem(const QString& op, const QString& item, const QString& data, double qtd)
    {
        banco.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")},
                                     {S("AOPSF_NUM_OP"), op}, {S("AOPSF_COD_ITEM"), item},
                                     {S("AOPSF_DATA_INI"), data}, {S("AOPSF_DATA_NEC"), data},
                                     {S("AOPSF_DATA_TER"), S("00000000")}, {S("AOPSF_QTD_FABRICAR"), qtd},
                                     {S("AOPSF_QTD_FABRICAD"), 0.0}});
    }
};

// Only fills the fields; the caller still has to run the query. The date is given as the digits of
// day, month and year, "10032026" for 10/03/2026, unlike the year-first dates stored in the
// tables.
void Filtros(frmMovMPSAdv& f, const char* ini, const char* fim, const char* data)
{
    f.txtFamiliaInicial->setText(S(ini));
    f.txtFamiliaFinal->setText(S(fim));
    DefineDigitosData(f.txtEntregaFinal, S(data));
}

} // namespace

TEST(AnaliseDemanda, GradesNasOpcoesDeSaldoEEstoque)
{
    PlantaDemanda p;
    MensagensGravadas msgs;
    frmMovMPSAdv f(p.c);
    Filtros(f, "", "ZZZZZZZZZZ", "10032026");
    QString texto;
    // Appends both grids under a heading, so one golden file holds all the option combinations in
    // the order in which they run. Moving a step changes the file.
    const auto consulta = [&](const char* nome) {
        f.cmdConsultar_Click();
        texto += S("== ") + S(nome) + S("\n") + TextoGrade(*f.grdconsulta()) + TextoGrade(*f.grdConsultaT());
    };
    consulta("ambos, consumo");
    EXPECT_TRUE(f.cmdImprimir()->isEnabled() && f.cmdGeraArq()->isEnabled());
    // There is no call to cmdConsultar_Click here: the grids are read right after the click, so
    // the new query has to finish inside it.
    f.optMRP->click(); // a shown result runs again
    texto += S("== ambos, MRP\n") + TextoGrade(*f.grdconsulta()) + TextoGrade(*f.grdConsultaT());
    f.optConsumo->setChecked(true);
    f.chkPositivo->setChecked(false);
    consulta("negativo");
    // Positivo is ticked before Negativo is cleared, so at no moment are both boxes off, a state
    // the query refuses.
    f.chkPositivo->setChecked(true);
    f.chkNegativo->setChecked(false);
    consulta("positivo");
    // The plant's families are F1 and F2, so this range is valid but matches nothing. Such a query
    // shows no message; it only leaves printing and export disabled.
    Filtros(f, "F3", "F9", "10032026");
    consulta("nenhum item");
    EXPECT_FALSE(f.cmdImprimir()->isEnabled() || f.cmdGeraArq()->isEnabled());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("demanda_grades", texto);
    EXPECT_LE(f.resultado().comandos, 2);
}

TEST(AnaliseDemanda, FamiliaComItensZeradosGuardaItensETotal)
{
    FiltrosDemanda f;
    // The figures after the descriptions end with the balance before stock: C has demand 5 and so
    // -5, D has production 2 and so 2. The stock comes apart from the rows, in the map given to
    // Agrupa.
    const QVector<LinhaDemanda> linhas{
        {S("F1"), S("Um"), S("A"), S("Item A"), 0, 0, 0, 0, 0},
        {S("F1"), S("Um"), S("B"), S("Item B"), 0, 0, 0, 0, 0},
        {S("F2"), S("Dois"), S("C"), S("Item C"), 5, 0, 0, 0, -5},
        {S("F3"), S("Tres"), S("D"), S("Item D"), 0, 0, 2, 0, 2},
    };
    const ResultadoDemanda r = Agrupa(linhas, {{S("C"), 8}}, f);
    ASSERT_EQ(r.familias.size(), 3);
    EXPECT_EQ(r.familias[0].itens.size(), 2); // both zero items stay, with their total
    EXPECT_TRUE(r.familias[0].total.zeradas());
    // The stock is added to the row's balance: 8 - 5 = 3 for C, the only item of F2.
    EXPECT_DOUBLE_EQ(r.familias[1].total.saldo, 3);
    // The general total adds the families: 0 + 3 + 2 = 5.
    EXPECT_DOUBLE_EQ(r.total.saldo, 5);
    // Only "Negativo": no family with a shown item, no rows at all.
    f.positivo = false;
    // C is -5 before its stock and 3 after it, so an empty result also proves that the sign is
    // tested after the stock is added. A and B are zero and go too, since zero needs both boxes.
    EXPECT_TRUE(Agrupa(linhas, {{S("C"), 8}}, f).familias.isEmpty());
    // Zero shown only with both boxes.
    EXPECT_TRUE(Mostra(FiltrosDemanda{}, 0));
    FiltrosDemanda so;
    so.negativo = false;
    EXPECT_FALSE(Mostra(so, 0));
    // Any amount above zero is positive, even one in the third decimal; no tolerance rounds it
    // away.
    EXPECT_TRUE(Mostra(so, 0.001));
}

TEST(AnaliseDemanda, EstoqueNumaLeituraIgualAoDeCadaItem)
{
    PlantaDemanda p;
    // L3 mirrors L2: free for consumption and blocked for the MRP. PROD-B's 6 therefore belong to
    // DC only, while PROD-A's 3 in L2 belong to DM only.
    p.Local(S("L3"), S("N"), S("S"));
    p.Local(S("L4"), S("N"), S("N"));
    // The 100 in the inactive L4 are large enough to stand out if only one of the two calculations
    // looked at the status.
    p.banco.bd().executa(S("UPDATE GRLALOCA SET ALOCA_STATUS = 'I' WHERE ALOCA_LOCALIZACAO = 'L4'"));
    p.Estoque(S("PROD-B"), S("L3"), 6);
    p.Estoque(S("PROD-B"), S("L4"), 100);
    FiltrosDemanda f;
    f.familiaFim = kFamiliaFinal;
    for (const char* tipo : {"DC", "DM"}) {
        QHash<QString, double> umaLeitura;
        // The items come in as a subquery, so one statement returns the balance of every item of
        // the families, where CalculaSaldoEstoque is called once for each.
        auto rs = p.banco.bd().consulta(ModEspMPS::SqlSaldosEstoque(p.c, S(tipo), SqlItensFamilias(p.c, f)));
        // The codes are trimmed because the lookup below uses the bare code; a padded key would
        // not be found and would read as zero.
        for (; !rs.eof(); rs.proximo())
            umaLeitura.insert(rs.texto(0).trimmed(), rs.campo(1).toDouble());
        // FANT-1 and PROD-X have no stock rows. For an item missing from the hash value() gives 0,
        // so no row and a zero balance count as equal.
        for (const char* item : {"PROD-A", "PROD-B", "FANT-1", "PROD-X"})
            EXPECT_DOUBLE_EQ(umaLeitura.value(S(item)), ModEspMPS::CalculaSaldoEstoque(p.c, S(item), S(tipo)))
                << tipo << " " << item;
    }
}

// The grouped read reaches each source through the item; it must give the rows of the view it
// stands for. Every source kind, with rows that count beside rows that must not (closed,
// attended, ended order, another unit, dated after the limit, an item outside the families).
TEST(AnaliseDemanda, LeituraPorItemIgualAVisao)
{
    PlantaDemanda p;
    auto& b = p.banco;
    // Writes the requisition's item row and its one parcel, which share company, unit and number.
    // What is open is the required quantity less the attended one, so 4 of 4 leaves nothing.
    const auto requisicao = [&](const char* rc, const char* unidade, const char* item, const char* data, double qtd,
                                double atendida) {
        b.insere(S("SUPARCCD"), {{S("ARCCD_EMPRESA"), S("01")}, {S("ARCCD_UNIDADE"), S(unidade)}, {S("ARCCD_RC"), S(rc)},
                                 {S("ARCCD_COD_ITEM"), S(item)}});
        b.insere(S("SUPARCPC"), {{S("ARCPC_EMPRESA"), S("01")}, {S("ARCPC_UNIDADE"), S(unidade)}, {S("ARCPC_RC"), S(rc)},
                                 {S("ARCPC_PARCELA"), S("01")}, {S("ARCPC_DATA_NEC"), S(data)}, {S("ARCPC_QNT_REQ"), qtd},
                                 {S("ARCPC_QNT_ATENDIDA"), atendida}});
    };
    requisicao("0000000001", "UN01", "PROD-A", "20260303", 7, 0);
    requisicao("0000000002", "UN01", "PROD-A", "20260401", 9, 0);   // after the limit
    requisicao("0000000003", "UN01", "PROD-B", "20260303", 4, 4);   // attended
    requisicao("0000000004", "UN02", "PROD-A", "20260303", 100, 0); // another unit
    const auto compra = [&](const char* oc, const char* item, const char* parcela, const char* data, const char* fech,
                            double enc, double rec) {
        // A second parcel of the same order reuses the item row already there; a second copy of
        // that row would make a join count each parcel twice.
        if (b.conta(S("SUPAOCIT"), S("AOCIT_OC = '") + S(oc) + S("'")) == 0)
            b.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("OC")},
                                     {S("AOCIT_OC"), S(oc)}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), S(item)}});
        b.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), S("01")}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("OC")},
                                 {S("AOCPC_OC"), S(oc)}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S(parcela)},
                                 {S("AOCPC_DATA_PREV"), S(data)}, {S("AOCPC_DATA_FECH"), S(fech)}, {S("AOCPC_QNT_ENC"), enc},
                                 {S("AOCPC_QNT_REC"), rec}, {S("AOCPC_QNT_ACEITA"), 0.0}});
    };
    // 12 ordered less 2 received leaves 10 open; with the requisition of 7 this makes PROD-A's
    // purchases of 17.
    compra("0000000001", "PROD-A", "01", "20260302", "00000000", 12, 2);
    compra("0000000001", "PROD-A", "02", "20260302", "20260301", 30, 0); // closed
    compra("0000000002", "FANT-1", "01", "20260309", "00000000", 2.5, 0);
    compra("0000000003", "SEM-FAM", "01", "20260302", "00000000", 50, 0); // no family
    p.Ordem(S("OP4"), S("PROD-B"), S("20260302"), 6);
    // Ordem creates open orders only, so OP4 is ended here. Neither its 6 to make nor the
    // allocation of 8 tied to it below may count.
    b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_TER = '20260301' WHERE AOPSF_NUM_OP = 'OP4'"));
    // The allocation row carries no date of its own; the limit and the ended state have to come
    // from the order it names.
    const auto alocacao = [&](const char* op, const char* linha, const char* item, double req, double atendida) {
        b.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")}, {S("AALOC_NUM_OP"), S(op)},
                                 {S("AALOC_LISTA"), S("C")}, {S("AALOC_LINHA"), S(linha)}, {S("AALOC_COMPL"), S("00")},
                                 {S("AALOC_COD_ITEM"), S(item)}, {S("AALOC_QTD_REQ"), req}, {S("AALOC_QTD_ATENDIDA"), atendida}});
    };
    // 4 required less 1 issued leaves 3, read as -3 because a reservation takes from the balance.
    alocacao("OP2", "001", "PROD-A", 4, 1);
    alocacao("OP2", "002", "FANT-1", 3, 0);
    alocacao("OP4", "001", "PROD-A", 8, 0); // ended order
    alocacao("OP3", "001", "PROD-A", 5, 5); // issued
    // Qualified by its contractual date, but nothing up to the limit: no row.
    p.Item(S("PROD-C"), S("Produto C"), S("01"), S("P"));
    b.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), S("PROD-C")}, {S("ADFIT_FAM_VENDA"), S("F1")}});
    p.Entrega(S("ESTOQUE"), S("PROD-C"), S("01"), S("20260303"), S("9"), 4);
    // The contractual date stays at 03/03, within both limits tried below, while the demand moves
    // to 25/03, past both. The item qualifies, yet it has nothing to sum.
    b.bd().executa(S("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = '20260325' WHERE AMSET_PRODUTO = 'PROD-C'"));

    // The same rows grouped over the view, as the analysis read them before.
    const auto pelaVisao = [&](const QString& limite) -> QString {
        // The open delivery is tested with EXISTS rather than a join: an item with several open
        // deliveries would otherwise have its sums multiplied by their number.
        return S("SELECT VNDADFIT.ADFIT_FAM_VENDA, V.COD_ITEM, SUM(V.DEMANDAPMV), SUM(V.COMPRAS), SUM(V.PROD_PREV),"
                 " SUM(V.RESERVA_OP) FROM VIEWMPSDEMDVIRT V, ENGAITCD, VNDADFIT"
                 " WHERE V.EMPRESA = '01' AND V.UNIDADE = 'UN01' AND V.DATA <= '") +
               limite +
               S("' AND V.COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"
                 " AND EXISTS (SELECT * FROM VNDAMSET WHERE AMSET_EMPRESA = V.EMPRESA AND AMSET_UNIDADE = V.UNIDADE"
                 " AND AMSET_PRODUTO = V.COD_ITEM AND AMSET_ENTRE_CONT <= '") +
               limite +
               S("' AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND AMSET_QTD_ENC - AMSET_QTD_ENTREGUE > 0)"
                 " GROUP BY VNDADFIT.ADFIT_FAM_VENDA, V.COD_ITEM ORDER BY 1, 2");
    };
    // Quantities are compared as text with three decimals, so sums added in a different order do
    // not differ by floating-point noise.
    const auto linhas = [&](const QString& sql) {
        QStringList l;
        for (auto rs = b.bd().consulta(sql); !rs.eof(); rs.proximo()) {
            QStringList campos{rs.texto(0).trimmed(), rs.texto(1).trimmed()};
            for (int i = 2; i < 6; ++i)
                campos << QString::number(rs.campo(i).toDouble(), 'f', 3);
            l << campos.join(S(" "));
        }
        return l;
    };
    // Wraps the analysis's own SQL to pick the same columns, in the same order, as the query over
    // the view; otherwise the two lists could not be compared line by line.
    const auto porItem = [&](const char* limite, const char* onde) -> QString {
        FiltrosDemanda f;
        f.familiaFim = kFamiliaFinal;
        f.dataLimite = S(limite);
        return S("SELECT FAMILIA, COD_ITEM, DEMANDAPMV, COMPRAS, PROD_PREV, RESERVA_OP FROM (") + SqlAnaliseDemanda(p.c, f) +
               S(") X") + S(onde) + S(" ORDER BY 1, 2");
    };
    // 06/03 cuts FANT-1's purchase; 10/03 takes it in, not the late requisition nor PROD-B's
    // demand planned for 20/03.
    for (const char* limite : {"20260306", "20260310"}) {
        SCOPED_TRACE(limite);
        const QStringList lidas = linhas(porItem(limite, ""));
        EXPECT_EQ(lidas, linhas(pelaVisao(S(limite))));
        // PROD-A, PROD-B and FANT-1. Without this check two empty lists would also pass as equal.
        EXPECT_EQ(lidas.size(), 3);
    }
    // Demand 10; purchases 7 + (12 - 2) = 17; production 5 from OP1; reservation -(4 - 1) = -3.
    // The late requisition, the other unit's, the closed parcel, the ended order and the issued
    // allocation add nothing.
    EXPECT_EQ(linhas(porItem("20260310", " WHERE COD_ITEM = 'PROD-A'")), QStringList{S("F1 PROD-A 10.000 17.000 5.000 -3.000")});

    // On SQLite no source is read whole nor through its date: each is reached by the item.
    if (!EmPostgreSql()) {
        FiltrosDemanda f;
        f.familiaFim = kFamiliaFinal;
        f.dataLimite = S("20260310");
        auto plano = b.bd().consulta(S("EXPLAIN QUERY PLAN ") + SqlAnaliseDemanda(p.c, f));
        // For each table, the equality that the plan's step must show. CPRAOPSF accepts two, since
        // orders are found by item and an allocation's order by its number; the parcel tables are
        // reached from their item rows.
        const QMap<QString, QStringList> chaves{
            {S("VNDAMSET"), {S("AMSET_PRODUTO=")}},
            {S("SUPARCCD"), {S("ARCCD_COD_ITEM=")}},
            {S("SUPARCPC"), {S("ARCPC_RC=")}},
            {S("SUPAOCIT"), {S("AOCIT_ITEM=")}},
            {S("SUPAOCPC"), {S("AOCPC_LINHA_OC=")}},
            {S("CPRAOPSF"), {S("AOPSF_COD_ITEM="), S("AOPSF_NUM_OP=")}},
            {S("ADMAALOC"), {S("AALOC_COD_ITEM=")}},
        };
        int buscas = 0;
        for (; !plano.eof(); plano.proximo()) {
            // In SQLite's EXPLAIN QUERY PLAN the fourth column holds the text of the step, such as
            // "SEARCH table USING INDEX name (COLUMN=?)".
            const QString passo = plano.texto(3);
            for (auto it = chaves.begin(); it != chaves.end(); ++it) {
                // SCAN is matched without a space after the table, because the text of a full scan
                // may end there. Such a step is let through on purpose: it shows no "COLUMN=" and
                // so fails the check below.
                if (!passo.startsWith(S("SCAN ") + it.key()) && !passo.startsWith(S("SEARCH ") + it.key() + S(" ")))
                    continue;
                ++buscas;
                EXPECT_TRUE(std::any_of(it->begin(), it->end(), [&](const QString& k) { return passo.contains(k); }))
                    << passo.toStdString();
            }
        }
        // Guards against a loop that matches nothing, for instance if the tables appeared in the
        // plan under other names. Seven tables, one of them reached in two ways, give eight.
        EXPECT_GE(buscas, 8);
    }
}

TEST(AnaliseDemanda, ChecagensDosFiltros)
{
    PlantaDemanda p;
    struct Caso {
        const char* ini;
        const char* fim;
        const char* data;
        bool negativo, positivo;
        const char* mensagem;
    };
    // Each case breaks one rule and keeps the other fields valid, so the message can come from
    // that check alone. 31/02/2026 has the right number of digits but is not a day of the
    // calendar.
    const Caso casos[] = {
        {"B", "A", "10032026", true, true,
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {"", "ZZZZZZZZZZ", "", true, true, "Data inválida, formato incorreto."},
        {"", "ZZZZZZZZZZ", "31022026", true, true, "Data inválida, formato incorreto."},
        {"", "ZZZZZZZZZZ", "10032026", false, false, "Pelo menos uma opção deverá ser escolhida"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        // A new recorder and form for each case, so neither messages nor a result carry over from
        // the one before.
        MensagensGravadas msgs;
        frmMovMPSAdv f(p.c);
        Filtros(f, k.ini, k.fim, k.data);
        f.chkNegativo->setChecked(k.negativo);
        f.chkPositivo->setChecked(k.positivo);
        f.cmdConsultar_Click();
        // The whole list is compared: exactly one message, and no query run after it.
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)});
        EXPECT_FALSE(f.consultou());
    }
    // A six-digit year gets its century ("03" -> 2003); a result with no rows for it.
    MensagensGravadas msgs;
    frmMovMPSAdv f(p.c);
    f.txtEntregaFinal->setText(S("100303"));
    f.cmdConsultar_Click();
    EXPECT_EQ(DigitosData(f.txtEntregaFinal), S("10032003"));
    // The plant's deliveries are all of 2026, so a limit in 2003 finds nothing, and that is not
    // reported as an error.
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(AnaliseDemanda, PopupDoItemEVolta)
{
    PlantaDemanda p;
    MensagensGravadas msgs;
    frmMovMPSAdv f(p.c);
    CatalogoForms catalogo;
    f.defineCatalogo(&catalogo);
    Filtros(f, "", "ZZZZZZZZZZ", "10032026");
    f.cmdConsultar_Click();
    const Grade& g = *f.grdconsulta();
    int item = -1, total = -1;
    // Takes the first PROD-A row and the first TOTAL row, which closes a family. The search starts
    // below the top rows, which belong to the headings.
    for (int l = 2; l < g.linhas(); ++l) {
        if (f.celula(l, S("Codigo")) == S("PROD-A") && item < 0)
            item = l;
        if (f.celula(l, S("Descricao")) == S("TOTAL") && total < 0)
            total = l;
    }
    ASSERT_GT(item, 0);
    // Heading, family heading and total rows open nothing.
    for (int l : {0, 1, 2, 3, total}) {
        f.grdconsulta_DblClick(l);
        EXPECT_EQ(f.popup(), nullptr) << l;
    }
    f.grdconsulta_DblClick(item);
    ASSERT_NE(f.popup(), nullptr);
    // The analysis stays disabled while the pop-up is open, and again while a detail form is;
    // whichever closes last has to enable it.
    EXPECT_FALSE(f.isEnabled());
    // No detail form in the catalogue: every detail button disabled, "&Voltar" enabled.
    for (const BotaoSelecao& b : MembroSelecaoDe(S("frmGridSel5"))->botoes)
        EXPECT_FALSE(f.popup()->botao(b.objeto)->isEnabled()) << b.objeto.toStdString();
    EXPECT_TRUE(f.popup()->cmdFim->isEnabled());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once, but the closing and the return to the analysis may still
    // be queued, hence Processa before the checks.
    QApplication::sendEvent(f.popup(), &esc);
    Processa();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.popup(), nullptr);

    // A stand-in form registered for "&Ordem de Produção": the button opens it with the item.
    DetalheItem* aberto = nullptr;
    // Registered only after the first pop-up was checked: the buttons follow what the catalogue
    // holds when a pop-up opens, so a new one has to be opened to find this button enabled. The
    // pointer is kept to inspect and close the form later.
    catalogo.registra(S("frmMovMPSOpsf"), [&](Contexto& c) {
        return aberto = new DetalheItem(c, S("frmMovMPSOpsf"), S("Ordem de Produção"));
    });
    f.grdconsulta_DblClick(item);
    ASSERT_NE(f.popup(), nullptr);
    QPushButton* op = f.popup()->botao(S("cmdAlteraOP"));
    ASSERT_TRUE(op->isEnabled());
    op->click();
    Processa();
    ASSERT_NE(aberto, nullptr);
    // The item goes over padded to its 16 characters, and the date as day-first digits, just as it
    // was typed in the filter.
    EXPECT_EQ(aberto->item.item, Pad(S("PROD-A"), 16));
    EXPECT_EQ(aberto->item.descricao, S("Produto A"));
    EXPECT_EQ(aberto->item.data, S("10032026"));
    EXPECT_EQ(aberto->chaveTela, S("frmMovMPSAdv"));
    EXPECT_FALSE(f.isEnabled());
    // The detail form closes: the analysis is enabled and queries again.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260307"), S("9"), 1);
    aberto->fecha();
    Processa();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_DOUBLE_EQ(f.resultado().familias[0].itens[0].q.demanda, 11);
}

TEST(AnaliseDemanda, Relatorio)
{
    PlantaDemanda p;
    MensagensGravadas msgs;
    frmMovMPSAdv f(p.c);
    Filtros(f, "", "ZZZZZZZZZZ", "10032026");
    // With Positivo off the report covers PROD-A at -1 and FANT-1 at -5; PROD-B, at 3, stays out.
    f.chkPositivo->setChecked(false);
    f.cmdConsultar_Click();
    const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("demanda_relatorio", rel);
}

// The demo plant: every product sold in a sales family; in each family, with a limit date past the
// whole plan, an item short, one covered and one exactly zero, with either stock option, and
// the options differ (stock in locations blocked for consumption or for the MRP only).
TEST(AnaliseDemanda, PlantaDaDemonstracao)
{
    BancoTeste t;
    // A fixed day keeps the generated plant, and so the counts below, independent of when the test
    // runs.
    const QDate hoje(2026, 12, 14);
    gerador::PreenchePlanta(t.bd(), 1, hoje);
    // Every product sold (with master-schedule deliveries) is in a sales family, but the one the
    // demo leaves out of them on purpose (the analysis does not list it).
    EXPECT_EQ(t.conta(S("VNDAMSET"), S("AMSET_PRODUTO NOT IN (SELECT ADFIT_COD_ITEM FROM VNDADFIT)"
                                       " AND AMSET_PRODUTO <> 'PA-90002'")),
              0);
    // Makes sure the exception above is a real one: the product left out of the families does have
    // deliveries.
    EXPECT_GT(t.conta(S("VNDAMSET"), S("AMSET_PRODUTO = 'PA-90002'")), 0);
    FiltrosDemanda f;
    // Blanks as the lower end and the last family code as the upper one take in every family.
    f.familiaIni = Pad(QString(), kLargFamilia);
    f.familiaFim = kFamiliaFinal;
    f.dataLimite = hoje.addYears(1).toString(S("yyyyMMdd"));
    QMap<QString, double> saldoDC;
    int diferentes = 0;
    // DC has to come first: its pass fills saldoDC, and the DM pass compares with it. An item
    // missing from the map would be compared with 0.
    for (const QString& tipo : {S("DC"), S("DM")}) {
        f.tipoEstoque = tipo;
        const ResultadoDemanda r = AnalisaDemanda(t.ctx(), f);
        EXPECT_EQ(r.familias.size(), 4) << tipo.toStdString();
        for (const FamiliaDemanda& fam : r.familias) {
            int curtos = 0, cobertos = 0, zerados = 0;
            for (const ItemDemanda& it : fam.itens) {
                // Each comparison adds 1 when true. Zero is compared exactly, so the covered and
                // short counts exclude only items whose balance is precisely 0.
                curtos += it.q.saldo < 0;
                cobertos += it.q.saldo > 0;
                zerados += it.q.saldo == 0;
                if (tipo == S("DC"))
                    saldoDC.insert(it.item, it.q.saldo);
                else
                    diferentes += saldoDC.value(it.item) != it.q.saldo;
            }
            EXPECT_TRUE(curtos > 0 && cobertos > 0 && zerados > 0)
                << tipo.toStdString() << " " << fam.familia.toStdString() << ": " << curtos << " short, " << cobertos
                << " covered, " << zerados << " zero";
        }
    }
    // Four families with two differing items each give the 8.
    EXPECT_GE(diferentes, 8) << "two items of each family differ between the stock options";
}
