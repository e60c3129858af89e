// The analytic demand: the structure explosion (golden table of structures), the reads that
// feed it from the database and the balances of all items read at once.

#include "../msv/PlantaMSV.h"
#include "support/DetalheItem.h"

#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Menu.h"
#include "common/sessao/MostraErro.h"
#include "mps/demanda/DemandaAnalitica.h"
#include "mps/demanda/EstoqueVirtual.h"
#include "common/formas/frmGridSel.h"
#include "mps/demanda/frmMovMPSAda.h"
#include "mps/demanda/frmMovMPSAdI.h"
#include "mps/demanda/frmMovMPSAds.h"
#include "mps/demanda/SimulacaoDemanda.h"
#include "mps/producao/LeituraEstrutura.h"
#include "platform/ErroContexto.h"
#include "support/RelatorioImpresso.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace qor;
using namespace qor::teste;
using namespace qor::demanda;
using GeracaoOP::ChaveItem;
using GeracaoOP::Estruturas;

namespace {

// "PAI/RV COMP/RV qtd proc" per link, in the order of the structure.
Estruturas Monta(const QStringList& links)
{
    Estruturas e;
    for (const QString& l : links) {
        const QStringList p = l.split(QLatin1Char(' '));
        const QStringList pai = p[0].split(QLatin1Char('/')), comp = p[1].split(QLatin1Char('/'));
        GeracaoOP::ComponenteEstrutura c;
        c.item = comp[0];
        c.revisao = comp[1];
        c.quantidade = p[2].toDouble();
        c.procedencia = p[3];
        e[{pai[0], pai[1]}].append(c);
    }
    return e;
}

struct CasoExplosao {
    const char* nome;
    QVector<ProdutoInicial> produtos;
    QStringList links;
};

} // namespace

TEST(DemandaAnalitica, ExplosaoDeEstruturas)
{
    // Procedences: P made, C bought, F finished (left out when summarised), X pass-through.
    const QHash<QString, QString> tipos{{S("P"), S("P")}, {S("C"), S("C")}, {S("F"), S("F")}, {S("X"), S("X")}};
    const QVector<CasoExplosao> casos{
        {"sem estrutura", {{S("A"), S("01"), S("P"), 7.12345}}, {}},
        {"dois niveis", {{S("A"), S("01"), S("P"), 10}}, {S("A/01 B/01 2 P"), S("A/01 C/01 0.5 C"), S("B/01 D/01 3 C")}},
        {"componente duas vezes sob um pai", {{S("A"), S("01"), S("P"), 4}}, {S("A/01 B/01 1 C"), S("A/01 B/01 2.5 C")}},
        {"compartilhado sob dois produtos e em dois niveis",
         {{S("A"), S("01"), S("P"), 2}, {S("E"), S("01"), S("P"), 3}},
         {S("A/01 S/01 2 P"), S("A/01 K/01 1 C"), S("S/01 K/01 4 C"), S("E/01 S/01 1 P")}},
        {"duas revisoes",
         {{S("A"), S("01"), S("P"), 1}, {S("A"), S("02"), S("P"), 2}},
         {S("A/01 B/01 1 C"), S("A/02 B/01 5 C"), S("A/02 C/01 1 C")}},
        {"quantidade zero", {{S("A"), S("01"), S("P"), 6}}, {S("A/01 B/01 0 P"), S("B/01 C/01 2 C")}},
        {"X e F: os componentes ficam",
         {{S("PX"), S("01"), S("X"), 2}, {S("PF"), S("01"), S("F"), 3}},
         {S("PX/01 K/01 2 X"), S("K/01 B/01 3 C"), S("PF/01 G/01 1 F"), S("G/01 B/01 1 C")}},
        {"ciclo no proprio produto", {{S("A"), S("01"), S("P"), 2}}, {S("A/01 B/01 3 P"), S("B/01 A/01 5 P")}},
        {"ciclo abaixo do produto",
         {{S("A"), S("01"), S("P"), 1}},
         {S("A/01 B/01 2 P"), S("B/01 C/01 3 P"), S("C/01 B/01 4 P"), S("C/01 D/01 1 C")}},
        {"item em si mesmo", {{S("A"), S("01"), S("P"), 1}}, {S("A/01 A/01 2 P"), S("A/01 B/01 1 C")}},
    };
    QString texto;
    for (const CasoExplosao& k : casos) {
        const Estruturas e = Monta(k.links);
        int leituras = 0;
        const QVector<ItemExplodido> itens = ExplodeDemanda(
            k.produtos,
            [&](const QVector<ChaveItem>& pedidas) {
                Estruturas r;
                for (const ChaveItem& c : pedidas)
                    r.insert(c, e.value(c));
                return r;
            },
            &leituras);
        // The lists the filters leave, when they leave out anything.
        const QString todos = TextoItensExplodidos(itens), listados = TextoItensExplodidos(FiltraProcedencia(itens, tipos, false)),
                      sumarizada = TextoItensExplodidos(FiltraProcedencia(itens, tipos, true));
        texto += S("== ") + S(k.nome) + S(" (leituras %1)\n").arg(leituras) + todos;
        if (listados != todos)
            texto += S("-- listados\n") + listados;
        if (sumarizada != listados)
            texto += S("-- sumarizada\n") + sumarizada;
    }
    EXPECT_GOLDEN("demanda_analitica_explosao", texto);
}

TEST(DemandaAnalitica, UmaLeituraPorRevisaoAlcancada)
{
    // A wide shared sub-assembly under many parents: each revision read once, and the sum over
    // the paths (2^12 of them) stays exact.
    QStringList links;
    for (int n = 0; n < 12; ++n) {
        links << S("N%1/01 N%2/01 1 P").arg(n).arg(n + 1) << S("N%1/01 N%2/01 1 P").arg(n).arg(n + 1);
    }
    const Estruturas e = Monta(links);
    QVector<ChaveItem> lidas;
    int leituras = 0;
    const QVector<ItemExplodido> itens = ExplodeDemanda(
        {{S("N0"), S("01"), S("P"), 1}},
        [&](const QVector<ChaveItem>& pedidas) {
            lidas << pedidas;
            Estruturas r;
            for (const ChaveItem& c : pedidas)
                r.insert(c, e.value(c));
            return r;
        },
        &leituras);
    EXPECT_EQ(lidas.size(), 13);
    EXPECT_EQ(leituras, 13);
    ASSERT_EQ(itens.size(), 13);
    EXPECT_DOUBLE_EQ(itens.last().demanda, 4096);
}

namespace {

// PROD-A/01: SUB-1 x2 (made), PAR-1 x3 (bought), INAT x1 (inactive: cut with its child FILHO).
// SUB-1/01: PAR-1 x4. PROD-B/02: SUB-1 x1. FANT-1 (pass-through) has PAR-1 x1.
struct PlantaAnalitica : PlantaMSV {
    PlantaAnalitica()
    {
        Item(S("SUB-1"), S("Subconjunto"), S("01"), S("P"));
        Item(S("PAR-1"), S("Parafuso"), S("01"), S("C"));
        Item(S("INAT"), S("Inativo"), S("01"), S("P"));
        Item(S("FILHO"), S("Filho do inativo"), S("01"), S("C"));
        banco.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("C")}, {S("APROC_TIPO"), S("C")}});
        banco.insere(S("GRLASTDC"), {{S("ASTDC_CODIGO"), S("IN")}, {S("ASTDC_INATIVO"), S("S")}});
        banco.bd().executa(S("UPDATE ENGAITCD SET AITCD_STS_DOCUM = 'IN' WHERE AITCD_COD_ITEM = 'INAT'"));
        banco.bd().executa(S("UPDATE ENGAITCD SET AITCD_COMMC_CODE = 'FM1' WHERE AITCD_COD_ITEM = 'PAR-1'"));
        Link(S("PROD-A"), S("01"), S("SUB-1"), 2, 1);
        Link(S("PROD-A"), S("01"), S("PAR-1"), 3, 2);
        Link(S("PROD-A"), S("01"), S("INAT"), 1, 3);
        Link(S("INAT"), S("01"), S("FILHO"), 1, 1);
        Link(S("SUB-1"), S("01"), S("PAR-1"), 4, 1);
        Link(S("PROD-B"), S("02"), S("SUB-1"), 1, 1);
        Link(S("FANT-1"), S("01"), S("PAR-1"), 1, 1);
    }
    void Link(const QString& pai, const QString& rev, const QString& comp, double qtd, int seq)
    {
        banco.insere(S("ENGAESTE"), {{S("AESTE_COD_PRODUTO"), pai}, {S("AESTE_REV_PRODUTO"), rev},
                                     {S("AESTE_COD_COMP"), comp}, {S("AESTE_REV_COMP"), S("01")},
                                     {S("AESTE_QNT_UTIL"), qtd}, {S("AESTE_SEQUENCIA"), QString::number(seq * 10)}});
    }
};

} // namespace

TEST(DemandaAnalitica, ExplosaoLidaDoBanco)
{
    PlantaAnalitica p;
    // The same explosion from every value of the structure rows or from the quantities only.
    for (const auto colunas : {GeracaoOP::ColunasEstrutura::Todas, GeracaoOP::ColunasEstrutura::Quantidades}) {
        int leituras = 0;
        const QVector<ItemExplodido> itens = ExplodeDemanda(
            {{S("PROD-A"), S("01"), S("P"), 10}, {S("PROD-B"), S("02"), S("P"), 1}, {S("FANT-1"), S("01"), S("X"), 5}},
            [&](const QVector<ChaveItem>& k) { return GeracaoOP::LeEstruturas(p.c, k, colunas); }, &leituras);
        // PAR-1: 10*3 + 10*2*4 + 1*1*4 + 5*1 = 119; SUB-1: 10*2 + 1 = 21; INAT and FILHO cut.
        EXPECT_EQ(TextoItensExplodidos(itens), S("PROD-A P 10.000\nPAR-1 C 119.000\nSUB-1 P 21.000\nPROD-B P 1.000\n"
                                                 "FANT-1 X 5.000\n"))
            << int(colunas);
        EXPECT_EQ(leituras, 2);
    }
    const auto tipos = LeTiposProcedencia(p.c, {S("P"), S("C "), S("X"), S("P")});
    EXPECT_EQ(tipos.value(S("X")), S("X"));
    EXPECT_EQ(tipos.value(S("C")), S("C"));
}

namespace {

// An order of SUB-1 (12 to make, 2 made, needed 06/03) with an allocation of PAR-1 (48
// required, 8 issued: a reservation of 40 from 03/03), and a requisition of PAR-1 (25 needed
// 05/03, 9 needed 20/04).
void OrdemERequisicoes(BancoTeste& b)
{
    b.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S("OP1")},
                             {S("AOPSF_COD_ITEM"), S("SUB-1")}, {S("AOPSF_DATA_INI"), S("20260303")},
                             {S("AOPSF_DATA_NEC"), S("20260306")}, {S("AOPSF_DATA_TER"), S("00000000")},
                             {S("AOPSF_QTD_FABRICAR"), 12.0}, {S("AOPSF_QTD_FABRICAD"), 2.0}});
    b.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")}, {S("AALOC_NUM_OP"), S("OP1")},
                             {S("AALOC_LISTA"), S("1")}, {S("AALOC_LINHA"), S("001")}, {S("AALOC_COMPL"), S("00")},
                             {S("AALOC_COD_ITEM"), S("PAR-1")}, {S("AALOC_QTD_REQ"), 48.0}, {S("AALOC_QTD_ATENDIDA"), 8.0}});
    b.insere(S("SUPARCCD"), {{S("ARCCD_EMPRESA"), S("01")}, {S("ARCCD_UNIDADE"), S("UN01")}, {S("ARCCD_RC"), S("RC1")},
                             {S("ARCCD_COD_ITEM"), S("PAR-1")}});
    for (const auto& [n, d, q] : {std::tuple{"01", "20260305", 25.0}, std::tuple{"02", "20260420", 9.0}})
        b.insere(S("SUPARCPC"), {{S("ARCPC_EMPRESA"), S("01")}, {S("ARCPC_UNIDADE"), S("UN01")}, {S("ARCPC_RC"), S("RC1")},
                                 {S("ARCPC_PARCELA"), S(n)}, {S("ARCPC_DATA_NEC"), S(d)}, {S("ARCPC_QNT_REQ"), q},
                                 {S("ARCPC_QNT_ATENDIDA"), 0.0}});
}

} // namespace

TEST(DemandaAnalitica, SaldosDeTodosOsItensComoItemAItem)
{
    PlantaAnalitica p;
    // Stock in a location free for the MRP only, and in a free one; an order, an allocation of
    // it (a reservation, negative), a requisition, a negative stock row and forecast sales in
    // two months (the second after the limit month).
    auto& b = p.banco;
    for (const auto& [l, bloq] : {std::pair{"L1", "N"}, std::pair{"L2", "S"}})
        b.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S(l)},
                                 {S("ALOCA_STATUS"), S("A")}, {S("ALOCA_BLOQUEADO"), S(bloq)}, {S("ALOCA_BLOQUEIO_MRP"), S("N")}});
    for (const auto& [i, l, q] : {std::tuple{"PAR-1", "L1", 40.0}, std::tuple{"PAR-1", "L2", 7.0}, std::tuple{"SUB-1", "L1", -3.0}})
        b.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S(i)},
                                 {S("AESTQ_LOCALIZACAO"), S(l)}, {S("AESTQ_QTD_ESTOQUE"), q}});
    OrdemERequisicoes(b);
    b.insere(S("PermStatusP"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("DOCUMENTO"), S("PED")},
                                {S("FUNCAO"), S("VNDPR")}, {S("STATUS"), S("A")}});
    b.insere(S("VNDAPEIT"), {{S("APEIT_EMPRESA"), S("01")}, {S("APEIT_UNIDADE"), S("UN01")}, {S("APEIT_PEDIDO"), S("PV1")},
                             {S("APEIT_LINHA"), S("01")}, {S("APEIT_COD_ITEM"), S("PROD-A")}});
    for (const auto& [n, d, q] : {std::tuple{"01", "20260210", 4.0}, std::tuple{"02", "20260315", 6.0}, std::tuple{"03", "20260410", 50.0}})
        b.insere(S("VNDAPEPC"), {{S("APEPC_EMPRESA"), S("01")}, {S("APEPC_UNIDADE"), S("UN01")}, {S("APEPC_PEDIDO"), S("PV1")},
                                 {S("APEPC_LINHA"), S("01")}, {S("APEPC_PARCELA"), S(n)}, {S("APEPC_DATA_PREV"), S(d)},
                                 {S("APEPC_STATUS"), S("A")}, {S("APEPC_QTD_PEDIDA"), q}, {S("APEPC_QTD_ENTREGUE"), 0.0},
                                 {S("APEPC_QTD_RESERVADA"), 0.0}});
    const QStringList itens{S("PROD-A"), S("SUB-1"), S("PAR-1"), S("FILHO"), S("SEM-ITEM")};
    // Item by item through the sources' indexes, and each source summed once for all items.
    for (const auto& [tipo, agrupados] : {std::pair{"DC", kSaldosAgrupados}, std::pair{"DM", kSaldosAgrupados}, std::pair{"DC", 1},
                                          std::pair{"DM", 1}}) {
        SCOPED_TRACE(agrupados);
        const FiltrosSaldo f{S("20260331"), S(tipo)};
        int comandos = 0;
        const QHash<QString, SaldoItem> todos = LeSaldosItens(p.c, itens, f, &comandos, agrupados);
        EXPECT_EQ(comandos, 3);
        EXPECT_FALSE(todos.contains(S("SEM-ITEM")));
        // Item by item, as each item's own statements read it.
        for (const QString& i : itens.mid(0, 4)) {
            SCOPED_TRACE(QString(i + S(" ") + S(tipo)).toStdString());
            ASSERT_TRUE(todos.contains(i));
            const SaldoItem& s = todos[i];
            const QString w = S(" WHERE EMPRESA = '01' AND UNIDADE = 'UN01' AND COD_ITEM = ") + SqlTexto(i);
            EXPECT_DOUBLE_EQ(s.disponivel, ModEspMPS::CalculaSaldoEstoque(p.c, i, S(tipo)));
            EXPECT_DOUBLE_EQ(s.compras, p.Numero(S("SELECT COALESCE(SUM(COMPRAS), 0) FROM VIEWMPSDEMDVIRT") + w +
                                                 S(" AND DATA <= '20260331'")));
            EXPECT_DOUBLE_EQ(s.producao, p.Numero(S("SELECT COALESCE(SUM(PROD_PREV), 0) FROM VIEWMPSDEMDVIRT") + w +
                                                  S(" AND DATA <= '20260331'")));
            EXPECT_DOUBLE_EQ(s.reserva, p.Numero(S("SELECT COALESCE(SUM(RESERVA_OP), 0) FROM VIEWMPSDEMDVIRT") + w +
                                                 S(" AND DATA <= '20260331'")));
            EXPECT_DOUBLE_EQ(s.vendas, -p.Numero(S("SELECT COALESCE(SUM(VEND_PREV), 0) FROM VIEWMPSVENDPREV") + w +
                                                 S(" AND ANOMES <= '202603'")));
        }
        EXPECT_DOUBLE_EQ(todos[S("PAR-1")].disponivel, S(tipo) == S("DC") ? 40 : 47);
        EXPECT_DOUBLE_EQ(todos[S("PAR-1")].reserva, -40);
        EXPECT_DOUBLE_EQ(todos[S("PAR-1")].compras, 25);
        EXPECT_DOUBLE_EQ(todos[S("SUB-1")].disponivel, -3);
        EXPECT_DOUBLE_EQ(todos[S("SUB-1")].producao, 10);
        EXPECT_DOUBLE_EQ(todos[S("PROD-A")].vendas, -10);
        EXPECT_EQ(todos[S("PAR-1")].familia, S("FM1"));
        EXPECT_EQ(todos[S("PAR-1")].descricao, S("Parafuso"));
    }
}

namespace {

void Processa()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// "&Consultar" as the boxes stand, its grid added to `texto` under the name.
void Consulta(FormConsulta& f, QString& texto, const char* nome)
{
    f.cmdConsultar_Click();
    texto += S("== ") + S(nome) + S("\n") + TextoGrade(*f.grdconsulta());
}

// "&Consultar" as the boxes stand: the one message expected, or none (null).
void ConsultaComMensagem(FormConsulta& f, MensagensGravadas& msgs, const char* mensagem)
{
    const qsizetype antes = msgs.textos().size();
    f.cmdConsultar_Click();
    if (!mensagem) {
        EXPECT_EQ(msgs.textos().size(), antes) << msgs.textos().join(S("\n")).toStdString();
        return;
    }
    ASSERT_EQ(msgs.textos().size(), antes + 1) << mensagem;
    EXPECT_EQ(msgs.textos().last(), S(mensagem));
}

// The drill-down of an analytic screen's query on PAR-1's row (the rows `semPopup` open
// nothing): Esc gives the screen back; the requisition's button hands the item, its
// description and the limit date 31/03/2026 with the screen's name, and the screen stays
// disabled until that form closes.
void PopupEntregaItemEDataEVolta(FormAnalitica& f, const QString& nome, std::initializer_list<int> semPopup = {})
{
    CatalogoForms catalogo;
    f.defineCatalogo(&catalogo);
    DetalheItem* aberto = nullptr;
    catalogo.registra(S("frmMovMPSRC"), [&](Contexto& c) {
        return aberto = new DetalheItem(c, S("frmMovMPSRC"), S("Cadastro de Requisição de Compras"));
    });
    const int linha = int(ColunaAparada(f, "Item").indexOf(S("PAR-1"))) + 1;
    for (int l : semPopup) {
        f.grdconsulta_DblClick(l);
        EXPECT_EQ(f.popup(), nullptr) << l;
    }
    f.grdconsulta_DblClick(linha);
    ASSERT_NE(f.popup(), nullptr);
    EXPECT_FALSE(f.isEnabled());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.popup(), &esc);
    Processa();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(aberto, nullptr);
    f.grdconsulta_DblClick(linha);
    ASSERT_NE(f.popup(), nullptr);
    QPushButton* rc = f.popup()->botao(S("cmdAlteraRC"));
    ASSERT_TRUE(rc->isEnabled());
    rc->click();
    Processa();
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(aberto->item.item, Pad(S("PAR-1"), 16));
    EXPECT_EQ(aberto->item.descricao, S("Parafuso"));
    EXPECT_EQ(aberto->item.data, S("31032026"));
    EXPECT_EQ(aberto->chaveTela, nome);
    EXPECT_FALSE(f.isEnabled());
    aberto->fecha();
    Processa();
    EXPECT_TRUE(f.isEnabled());
}

// The plant with MSV demand: PROD-A/01 10 on 05/03 and 2 after the limit, PROD-B/02 1 in
// CLIENTE-X, FANT-1 5 (pass-through: its part PAR-1 is listed, FANT-1 is not). Families: PROD-A
// FM1, PROD-B FM2. Stock of PAR-1 40 (free) and 7 (blocked for consumption).
struct PlantaTela : PlantaAnalitica {
    PlantaTela()
    {
        banco.bd().executa(S("UPDATE ENGAITCD SET AITCD_COMMC_CODE = 'FM1' WHERE AITCD_COD_ITEM = 'PROD-A'"));
        banco.bd().executa(S("UPDATE ENGAITCD SET AITCD_COMMC_CODE = 'FM2' WHERE AITCD_COD_ITEM IN ('PROD-B', 'FANT-1')"));
        Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10);
        Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260420"), S("9"), 2);
        Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260306"), S("9"), 1);
        Entrega(S("ESTOQUE"), S("FANT-1"), S("01"), S("20260306"), S("9"), 5);
        for (const auto& [l, bloq] : {std::pair{"L1", "N"}, std::pair{"L2", "S"}})
            banco.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S(l)},
                                         {S("ALOCA_STATUS"), S("A")}, {S("ALOCA_BLOQUEADO"), S(bloq)}, {S("ALOCA_BLOQUEIO_MRP"), S("N")}});
        for (const auto& [l, q] : {std::pair{"L1", 40.0}, std::pair{"L2", 7.0}})
            banco.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S("PAR-1")},
                                         {S("AESTQ_LOCALIZACAO"), S(l)}, {S("AESTQ_QTD_ESTOQUE"), q}});
    }
};

} // namespace

TEST(DemandaAnalitica, AnaliseDoPlanoMestre)
{
    PlantaTela p;
    MensagensGravadas msgs;
    frmMovMPSAda f(p.c);
    DefineDigitosData(f.txtEntregaFinal, S("31032026"));
    QString texto;
    Consulta(f, texto, "todos, consumo");
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_LE(f.resultado().comandos, 7);
    f.optMRP->click(); // a shown result runs again
    texto += S("== todos, MRP\n") + TextoGrade(*f.grdconsulta());
    f.optConsumo->setChecked(true);
    f.chkPositivo->setChecked(false);
    Consulta(f, texto, "negativos");
    f.chkPositivo->setChecked(true);
    f.chkExplosao->setChecked(true);
    f.txtFamiliaInicial->setText(S("FM2"));
    Consulta(f, texto, "familia FM2, sumarizada");
    f.txtFamiliaInicial->clear();
    f.chkExplosao->setChecked(false);
    f.txtAplicacaoInicial->setText(S("CLIENTE-X"));
    f.txtAplicacaoFinal->setText(S("CLIENTE-X"));
    Consulta(f, texto, "aplicacao CLIENTE-X");
    f.txtAplicacaoInicial->clear();
    f.txtAplicacaoFinal->setText(S("ZZZZZZZZZZZZZZZ"));
    DefineDigitosData(f.txtEntregaFinal, S("01012026"));
    Consulta(f, texto, "nenhuma entrega");
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("demanda_analitica_grades", texto);
}

TEST(DemandaAnalitica, ChecagensOrdenacaoERelatorio)
{
    PlantaTela p;
    MensagensGravadas msgs;
    frmMovMPSAda f(p.c);
    struct Caso {
        const char* familia[2];
        const char* produto[2];
        const char* data;
        bool neg, pos;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{"FM2", "FM1"}, {"", "ZZZZZZZZZZZZZZZZ"}, "31032026", true, true,
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {{"", "ZZZZZZZZZZ"}, {"PROD-B", "PROD-A"}, "31032026", true, true,
         "Código do Item inicial deverá ser menor que o final. Verifique e corrija"},
        {{"", "ZZZZZZZZZZ"}, {"", "ZZZZZZZZZZZZZZZZ"}, "", true, true, "Data inválida, formato incorreto."},
        {{"", "ZZZZZZZZZZ"}, {"", "ZZZZZZZZZZZZZZZZ"}, "31032026", false, false, "Pelo menos uma opção deverá ser escolhida"},
    };
    for (const Caso& k : casos) {
        f.txtFamiliaInicial->setText(S(k.familia[0]));
        f.txtFamiliaFinal->setText(S(k.familia[1]));
        f.txtProdutoInicial->setText(S(k.produto[0]));
        f.txtProdutoFinal->setText(S(k.produto[1]));
        DefineDigitosData(f.txtEntregaFinal, S(k.data));
        f.chkNegativo->setChecked(k.neg);
        f.chkPositivo->setChecked(k.pos);
        ASSERT_NO_FATAL_FAILURE(ConsultaComMensagem(f, msgs, k.mensagem));
        EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    }
    f.chkNegativo->setChecked(true);
    f.chkPositivo->setChecked(true);
    const qsizetype antes = msgs.textos().size();
    f.cmdConsultar_Click();
    ASSERT_EQ(msgs.textos().size(), antes) << msgs.textos().join(S("\n")).toStdString();
    // "Saldo" sorts by value, descending first; "Família" then by family and item, descending.
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Saldo")));
    EXPECT_EQ(ColunaAparada(f, "Item").mid(1), (QStringList{S("PROD-B"), S("PROD-A"), S("SUB-1"), S("PAR-1")}));
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Saldo")));
    EXPECT_EQ(ColunaAparada(f, "Item").mid(1), (QStringList{S("PAR-1"), S("SUB-1"), S("PROD-A"), S("PROD-B")}));
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Familia")));
    EXPECT_EQ(ColunaAparada(f, "Item").mid(1), (QStringList{S("PROD-B"), S("PROD-A"), S("PAR-1"), S("SUB-1")}));
    // The report follows the sorted order.
    const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });
    EXPECT_EQ(msgs.textos().size(), antes) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("demanda_analitica_relatorio", rel);
}

TEST(DemandaAnalitica, PopupDoItemEntregaItemEDataEVolta)
{
    PlantaTela p;
    MensagensGravadas msgs;
    frmMovMPSAda f(p.c);
    DefineDigitosData(f.txtEntregaFinal, S("31032026"));
    f.cmdConsultar_Click();
    PopupEntregaItemEDataEVolta(f, S("frmMovMPSAda"), {0, 1});
}

TEST(DemandaAnalitica, RelatorioNaoCortaNumeroLargo)
{
    PlantaTela p;
    MensagensGravadas msgs;
    // 12,345,678,901.000 takes 18 characters: wider than the demand's field of 17.
    p.Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260306"), S("8"), 12345678900.0);
    frmMovMPSAda f(p.c);
    DefineDigitosData(f.txtEntregaFinal, S("31032026"));
    f.cmdConsultar_Click();
    const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });
    const QString demanda = f.celula(int(ColunaAparada(f, "Item").indexOf(S("PROD-B"))) + 1, S("Demanda"));
    EXPECT_GT(demanda.size(), 17);
    EXPECT_TRUE(rel.contains(S(" ") + demanda + S(" "))) << demanda.toStdString();
}

namespace {

// The plant of 1.3.9: PROD-A made (procedence "F"), revisions 01 (with the structure) and 02
// (none); FANT-1 a pass-through product; SEM-EST made without structure; COMPRADO bought with a
// structure; INAT made and inactive. Stock parameters for all of them.
struct PlantaProduto : PlantaTela {
    PlantaProduto()
    {
        banco.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("F")}, {S("APROC_TIPO"), S("F")}});
        Item(S("SEM-EST"), S("Sem estrutura"), S("01"), S("F"));
        Item(S("COMPRADO"), S("Comprado"), S("01"), S("C"));
        Link(S("COMPRADO"), S("01"), S("FILHO"), 1, 1);
        banco.bd().executa(S("UPDATE ENGAITDT SET AITDT_PROCEDENCIA = 'F' WHERE AITDT_COD_ITEM IN ('PROD-A', 'INAT')"));
        for (const char* i : {"PROD-A", "PROD-B", "FANT-1", "SEM-EST", "COMPRADO", "INAT", "SUB-1"})
            banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")}, {S("APEST_COD_ITEM"), S(i)}});
        for (const auto& [i, r, d] : {std::tuple{"PROD-A", "01", "20260115"}, std::tuple{"PROD-A", "02", "20260220"},
                                      std::tuple{"FANT-1", "01", "20251201"}})
            banco.insere(S("ENGAIREV"), {{S("AIREV_COD_ITEM"), S(i)}, {S("AIREV_REV_ITEM"), S(r)}, {S("AIREV_DATA_REVISAO"), S(d)}});
    }
};

// The product, revision, quantity and date as typed.
void Digita(frmMovMPSAdI& f, const char* item, const char* rev, const char* qtd, const char* data = "31032026")
{
    f.txtCodigoItem->setText(S(item));
    f.txtRevisao->setText(S(rev));
    f.txtQuantidade->setText(S(qtd));
    DefineDigitosData(f.txtEntregaFinal, S(data));
}

} // namespace

TEST(DemandaAnalitica, ProdutoChecagens)
{
    PlantaProduto p;
    MensagensGravadas msgs;
    frmMovMPSAdI f(p.c);
    const char* const invalida = "Quantidade inválida. Verifique e corrija";
    const char* const semItem = "Código de item não cadastrado, inativo ou não possui estrutura, verifique e corrija";
    struct Caso {
        const char *item, *rev, *qtd;
        const char* mensagem; // none: the query runs
    };
    const Caso casos[] = {
        {"", "01", "1", "Código de item inválido, não pode estar em branco."},
        {"NAO-EXISTE", "01", "1", semItem},
        {"INAT", "01", "1", semItem},
        {"COMPRADO", "01", "1", semItem},
        {"SEM-EST", "01", "1", semItem},
        {"PROD-A", "09", "1", "Revisão para o Código de Item não cadastrada, verifique e corrija"},
        {"PROD-A", "02", "1", "Estrutura não cadastrada para revisão informada, verifique e corrija"},
        {"PROD-A", "01", "0", invalida},
        {"PROD-A", "01", "-1", invalida},
        {"PROD-A", "01", "abc", invalida},
        {"PROD-A", "01", "", invalida},
        {"PROD-A", "01", "100000000", "Quantidade excede a permitida. Verifique e corrija"},
        {"PROD-A", "01", "99999999,9991", "Quantidade excede a permitida. Verifique e corrija"},
        {"PROD-A", "01", "99999999.999", nullptr},
        {"PROD-A", "01", "2,5", nullptr},
        {"FANT-1", "01", "1", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.item) + " " + k.rev + " " + k.qtd);
        Digita(f, k.item, k.rev, k.qtd);
        ASSERT_NO_FATAL_FAILURE(ConsultaComMensagem(f, msgs, k.mensagem));
        EXPECT_EQ(f.cmdImprimir()->isEnabled(), k.mensagem == nullptr);
    }
    // The quantity as it passed, with its thousands and three decimals; the typed revision stays
    // during the query's checks.
    EXPECT_EQ(f.txtRevisao->text(), S("01"));
    Digita(f, "PROD-A", "01", "1234,5");
    f.cmdConsultar_Click();
    EXPECT_EQ(f.txtQuantidade->text(), S("1.234,500"));

    // Enter on the item: its labels and the released revision proposed.
    f.show();
    f.txtRevisao->clear();
    f.txtCodigoItem->setText(S("PROD-B"));
    f.txtCodigoItem->setFocus();
    QTest::keyClick(f.txtCodigoItem, Qt::Key_Return);
    Processa();
    // PROD-B is not made (procedence type "P"): refused, nothing proposed.
    EXPECT_EQ(msgs.textos().last(), S(semItem));
    EXPECT_TRUE(f.lblDescricao->text().isEmpty());
    EXPECT_TRUE(f.lblDescProcedencia->text().isEmpty());
    EXPECT_TRUE(f.txtRevisao->text().isEmpty());
    f.txtCodigoItem->setText(S("PROD-A"));
    f.txtCodigoItem->setFocus();
    const qsizetype antes = msgs.textos().size();
    QTest::keyClick(f.txtCodigoItem, Qt::Key_Return);
    Processa();
    EXPECT_EQ(msgs.textos().size(), antes);
    EXPECT_EQ(f.lblDescricao->text(), S("Produto A"));
    EXPECT_EQ(f.lblDescProcedencia->text(), S("F"));
    EXPECT_EQ(f.lblDescUnidMedida->text(), S("PC"));
    EXPECT_EQ(f.txtRevisao->text(), S("01"));

    // F2 on the revision: the item's revisions with their dates.
    QString aberta;
    QTimer::singleShot(0, [&aberta] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            aberta = m->windowTitle();
            m->close();
        }
    });
    f.txtRevisao->setFocus();
    QTest::keyClick(f.txtRevisao, Qt::Key_F2);
    Processa();
    EXPECT_EQ(aberta, S("Selecione uma revisão para o item"));
    QStringList revisoes;
    for (auto rs = p.c.bd().consulta(SqlRevisoesItem(p.c, S("PROD-A"))); !rs.eof(); rs.proximo())
        revisoes << rs.texto(0).trimmed() + S(" ") + rs.texto(1);
    EXPECT_EQ(revisoes, (QStringList{S("01 15/01/2026"), S("02 20/02/2026")}));
    EXPECT_EQ(msgs.textos().size(), antes);
}

TEST(DemandaAnalitica, AnaliseDoProduto)
{
    PlantaProduto p;
    MensagensGravadas msgs;
    frmMovMPSAdI f(p.c);
    QString texto;
    // PAR-1: 10*3 + 10*2*4 = 110 against a stock of 40.
    Digita(f, "PROD-A", "01", "10");
    Consulta(f, texto, "PROD-A 01, 10");
    EXPECT_LE(f.resultado().comandos, 6);
    f.chkExplosao->setChecked(true); // PROD-A ("F") leaves the list, its parts stay
    Consulta(f, texto, "sumarizada");
    f.chkExplosao->setChecked(false);
    Digita(f, "FANT-1", "01", "0,0005"); // rounded to 0.001; the pass-through product is not listed
    Consulta(f, texto, "FANT-1 01, 0,0005");
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("demanda_produto_grades", texto);

    // The report: the product line under the title.
    Digita(f, "PROD-A", "01", "1234,5");
    f.cmdConsultar_Click();
    const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("demanda_produto_relatorio", rel);

    // "&Limpar": everything empty, the quantity 0 (a new one is needed).
    f.cmdLimpar()->click();
    EXPECT_TRUE(f.txtCodigoItem->text().isEmpty());
    EXPECT_TRUE(f.txtRevisao->text().isEmpty());
    EXPECT_TRUE(f.lblDescricao->text().isEmpty());
    EXPECT_TRUE(f.lblDescProcedencia->text().isEmpty());
    EXPECT_TRUE(f.lblDescUnidMedida->text().isEmpty());
    EXPECT_EQ(f.txtQuantidade->text(), S("0"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
}

TEST(DemandaAnalitica, PopupDoProdutoVoltaAoProduto)
{
    PlantaProduto p;
    MensagensGravadas msgs;
    frmMovMPSAdI f(p.c);
    Digita(f, "PROD-A", "01", "10");
    f.cmdConsultar_Click();
    PopupEntregaItemEDataEVolta(f, S("frmMovMPSAdI"));
}

namespace {

// The plant of the simulation: the MSV of PlantaTela (PROD-A 10 in March and 2 in April, PROD-B
// 1 and FANT-1 5 in March), an order of SUB-1 (10 to make in March) with an allocation of PAR-1
// (40 open, a reservation from March), requisitions of PAR-1 (25 in March, 9 in April) and a
// purchase order of PAR-1 (30 open in April, 6 received and not accepted). PAR-1's stock for
// the MRP is 47; SUB-1's is -3.
struct PlantaSimulacao : PlantaTela {
    PlantaSimulacao()
    {
        auto& b = banco;
        b.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S("SUB-1")},
                                 {S("AESTQ_LOCALIZACAO"), S("L1")}, {S("AESTQ_QTD_ESTOQUE"), -3.0}});
        OrdemERequisicoes(b);
        b.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("OC")},
                                 {S("AOCIT_OC"), S("OC1")}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), S("PAR-1")}});
        b.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), S("01")}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("OC")},
                                 {S("AOCPC_OC"), S("OC1")}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S("01")},
                                 {S("AOCPC_DATA_PREV"), S("20260415")}, {S("AOCPC_DATA_FECH"), S("00000000")},
                                 {S("AOCPC_QNT_ENC"), 36.0}, {S("AOCPC_QNT_REC"), 6.0}, {S("AOCPC_QNT_ACEITA"), 0.0}});
    }
    // The table of the company and unit, a line per row.
    QString Tabela()
    {
        QString t;
        for (auto rs = c.bd().consulta(S("SELECT Produto, Periodo, QTD_BRUTA, QTD_DISP, QTD_ALOCADA, QTD_RCCOMPRAS, QTD_OCCOMPRAS,"
                                         " QTD_RECEBIMENTO, QTD_PRODUCAO FROM DemanMSVSim WHERE CodigoEmp = '01' AND"
                                         " CodigoUnidade = 'UN01' ORDER BY Produto, Periodo"));
             !rs.eof(); rs.proximo()) {
            t += rs.texto(0).trimmed() + S(" ") + rs.texto(1);
            for (int i = 2; i < 9; ++i)
                t += S(" ") + QString::number(rs.campo(i).toDouble(), 'f', 3);
            t += S("\n");
        }
        return t;
    }
};

// The requirement of every occurrence of every item, product by product and month by month,
// each structure read where it occurs (a revision already on the path is not expanded again).
void Ocorrencias(Contexto& c, const ChaveItem& k, double q, const QString& mes, QVector<ChaveItem>& caminho,
                 QMap<ItemMes, double>& r)
{
    caminho.append(k);
    for (const GeracaoOP::ComponenteEstrutura& comp : GeracaoOP::LeEstruturas(c, {k}).value(k)) {
        const double qc = q * comp.quantidade;
        r[{comp.item.trimmed(), mes}] += qc;
        const ChaveItem ck{comp.item, comp.revisao};
        if (!caminho.contains(ck))
            Ocorrencias(c, ck, qc, mes, caminho, r);
    }
    caminho.removeLast();
}

} // namespace

TEST(SimulacaoDemanda, GeracaoIgualAoCaminhoPorOcorrencia)
{
    PlantaSimulacao p;
    const int resumo = p.banco.conta(S("DEMANDAMSVDIA"));
    const double horas = p.Numero(S("SELECT COALESCE(SUM(HORAS_EXECUCAO), 0) FROM DEMANDAMSVDIA"));
    const ResultadoSimulacao r = GeraSimulacao(p.c);
    const QString tabela = p.Tabela();
    EXPECT_GOLDEN("simulacao_demanda_tabela", tabela);
    EXPECT_EQ(r.linhas, int(tabela.count(QLatin1Char('\n'))));
    // The MSV rows, the structure levels (read once for both months), supply, stock, the
    // delete and one insert for these few rows.
    EXPECT_LE(r.comandos, 1 + 2 + 2 + 2 + 1);

    // Each row against the per-occurrence path and the per-item reads.
    QMap<ItemMes, double> brutas;
    for (const DemandaDoMes& d : LeDemandaMSV(p.c)) {
        brutas[{d.produto.trimmed(), d.periodo}] += d.demanda;
        QVector<ChaveItem> caminho;
        Ocorrencias(p.c, {d.produto, d.revisao}, d.demanda, d.periodo, caminho, brutas);
    }
    QHash<QString, double> anteriores;
    int linhas = 0;
    for (auto b = brutas.cbegin(); b != brutas.cend(); ++b, ++linhas) {
        const QString& item = b.key().first;
        const QString& mes = b.key().second;
        SCOPED_TRACE(QString(item + S(" ") + mes).toStdString());
        const QString chave = S(" WHERE CodigoEmp = '01' AND CodigoUnidade = 'UN01' AND Produto = ") + SqlTexto(item) +
                              S(" AND Periodo = ") + SqlTexto(mes);
        const auto coluna = [&](const char* c) { return p.Numero(S("SELECT ") + S(c) + S(" FROM DemanMSVSim") + chave); };
        const QString visao = S("SELECT COALESCE(SUM(%1), 0) FROM VIEWMPSDEMDSIM WHERE EMPRESA = '01' AND UNIDADE = 'UN01'"
                                " AND COD_ITEM = ") + SqlTexto(item);
        const QString doMes = S(" AND PERIODO = ") + SqlTexto(mes);
        EXPECT_NEAR(coluna("QTD_BRUTA"), std::round(b.value() * 1000) / 1000, 0.0005);
        EXPECT_NEAR(coluna("QTD_DISP"), ModEspMPS::CalculaSaldoEstoque(p.c, item, S("DM")) - anteriores[item], 0.0005);
        EXPECT_NEAR(coluna("QTD_RCCOMPRAS"), p.Numero(visao.arg(S("RC")) + doMes), 0.0005);
        EXPECT_NEAR(coluna("QTD_OCCOMPRAS"), p.Numero(visao.arg(S("OC")) + doMes), 0.0005);
        EXPECT_NEAR(coluna("QTD_PRODUCAO"), p.Numero(visao.arg(S("PROD_PREV")) + doMes), 0.0005);
        EXPECT_NEAR(coluna("QTD_ALOCADA"), p.Numero(visao.arg(S("RESERVA_OP")) + doMes), 0.0005);
        EXPECT_NEAR(coluna("QTD_RECEBIMENTO"), p.Numero(visao.arg(S("NRM"))), 0.0005);
        anteriores[item] += b.value();
    }
    EXPECT_EQ(r.linhas, linhas);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSVDIA")), resumo);
    EXPECT_DOUBLE_EQ(p.Numero(S("SELECT COALESCE(SUM(HORAS_EXECUCAO), 0) FROM DEMANDAMSVDIA")), horas);

    // A connection with the decimal comma writes the same table; a second run replaces it.
    p.c.gSepDecimal = S(",");
    GeraSimulacao(p.c);
    EXPECT_EQ(p.Tabela(), tabela);
}

TEST(SimulacaoDemanda, FalhaOuBloqueioDeixaATabelaAnterior)
{
    PlantaSimulacao p;
    // A row of another unit is never touched.
    p.banco.insere(S("DemanMSVSim"), {{S("CodigoEmp"), S("01")}, {S("CodigoUnidade"), S("UN02")}, {S("Produto"), S("PAR-1")},
                                      {S("Periodo"), S("202603")}, {S("QTD_BRUTA"), 7.0}});
    GeraSimulacao(p.c);
    const QString anterior = p.Tabela();
    p.Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260510"), S("8"), 4);

    // A write refused half-way.
    p.banco.recusa(S("RECUSA_SIM"), S("DemanMSVSim"), S("INSERT"));
    EXPECT_THROW(GeraSimulacao(p.c), plat::Erro);
    EXPECT_EQ(p.Tabela(), anterior);
    p.banco.retiraRecusa(S("RECUSA_SIM"), S("DemanMSVSim"));

    // Another generation holds the table: this one gives up with the lock error, the rows stay.
    p.c.gBancoDados = plat::BancoDados::abre(p.banco.stringConexao(150));
    auto outro = plat::BancoDados::abre(p.banco.stringConexao(150));
    outro->iniciaTransacao();
    outro->executa(S("UPDATE DemanMSVSim SET QTD_BRUTA = QTD_BRUTA WHERE CodigoUnidade = 'UN01'"));
    {
        MensagensGravadas msgs;
        frmMovMPSAds f(p.c);
        f.cmdCalcular->click();
        EXPECT_TRUE(msgs.contem(kMsgRegistroBloqueado)) << msgs.textos().join(S(" | ")).toStdString();
    }
    outro->desfaz();
    EXPECT_EQ(p.Tabela(), anterior);

    // Free again: the new delivery's month appears; with no open delivery the table empties.
    GeraSimulacao(p.c);
    EXPECT_NE(p.Tabela(), anterior);
    EXPECT_TRUE(p.Tabela().contains(S("PROD-B 202605 4.000")));
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_FLAGS = 'F'"));
    EXPECT_EQ(GeraSimulacao(p.c).linhas, 0);
    EXPECT_TRUE(p.Tabela().isEmpty());
    EXPECT_EQ(p.banco.conta(S("DemanMSVSim"), S("CodigoUnidade = 'UN02'")), 1);
}

// A code written short in one row and at its width in another is one item: its supply and
// receipts of both rows reach the table's one row of the item and month.
TEST(SimulacaoDemanda, CodigoComEsemBrancosFinaisSomaOsDoisSuprimentos)
{
    PlantaSimulacao p;
    auto& b = p.banco;
    b.insere(S("SUPARCCD"), {{S("ARCCD_EMPRESA"), S("01")}, {S("ARCCD_UNIDADE"), S("UN01")}, {S("ARCCD_RC"), S("RC2")},
                             {S("ARCCD_COD_ITEM"), S("PAR-1").leftJustified(kLargProduto)}});
    b.insere(S("SUPARCPC"), {{S("ARCPC_EMPRESA"), S("01")}, {S("ARCPC_UNIDADE"), S("UN01")}, {S("ARCPC_RC"), S("RC2")},
                             {S("ARCPC_PARCELA"), S("01")}, {S("ARCPC_DATA_NEC"), S("20260310")}, {S("ARCPC_QNT_REQ"), 5.0},
                             {S("ARCPC_QNT_ATENDIDA"), 0.0}});
    b.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("OC")},
                             {S("AOCIT_OC"), S("OC2")}, {S("AOCIT_LINHA_OC"), S("001")},
                             {S("AOCIT_ITEM"), S("PAR-1").leftJustified(kLargProduto)}});
    b.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), S("01")}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("OC")},
                             {S("AOCPC_OC"), S("OC2")}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S("01")},
                             {S("AOCPC_DATA_PREV"), S("20260416")}, {S("AOCPC_DATA_FECH"), S("00000000")},
                             {S("AOCPC_QNT_ENC"), 4.0}, {S("AOCPC_QNT_REC"), 3.0}, {S("AOCPC_QNT_ACEITA"), 1.0}});
    GeraSimulacao(p.c);
    const auto valor = [&](const char* coluna, const char* mes) {
        return p.Numero(S("SELECT ") + S(coluna) + S(" FROM DemanMSVSim WHERE CodigoEmp = '01' AND CodigoUnidade = 'UN01'"
                                                      " AND Produto = 'PAR-1' AND Periodo = '") + S(mes) + S("'"));
    };
    // Requisitions 25 + 5 in March; orders 30 + 1 open in April; received, not accepted, 6 + 2.
    EXPECT_DOUBLE_EQ(valor("QTD_RCCOMPRAS", "202603"), 30.0);
    EXPECT_DOUBLE_EQ(valor("QTD_OCCOMPRAS", "202604"), 31.0);
    EXPECT_DOUBLE_EQ(valor("QTD_RECEBIMENTO", "202603"), 8.0);
}

TEST(SimulacaoDemanda, TelaConsultaOrdenaEImprime)
{
    PlantaSimulacao p;
    MensagensGravadas msgs;
    frmMovMPSAds f(p.c);
    f.cmdCalcular->click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    struct Caso {
        const char *inicial, *final;
        bool neg, pos;
        const char* mensagem; // none: the query runs
    };
    const Caso casos[] = {
        {"", "042026", true, true, "Período inválido, informe mês e ano"},
        {"132026", "042026", true, true, "Mês inválido, formato incorreto."},
        {"032026", "", true, true, "Período inválido, informe mês e ano"},
        {"042026", "032026", true, true, "Período final deve ser maior ao período inicial."},
        {"032026", "042026", false, false, "Pelo menos uma opção deverá ser escolhida"},
        {"0426", "0426", true, true, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.inicial) + " " + k.final);
        f.txtEntregaInicial->setText(S(k.inicial));
        f.txtEntregaFinal->setText(S(k.final));
        f.chkNegativo->setChecked(k.neg);
        f.chkPositivo->setChecked(k.pos);
        ASSERT_NO_FATAL_FAILURE(ConsultaComMensagem(f, msgs, k.mensagem));
    }
    EXPECT_EQ(f.txtEntregaInicial->text(), S("04/2026"));
    QString texto = S("== abril\n") + TextoGrade(*f.grdconsulta());
    f.txtEntregaInicial->setText(S("032026"));
    f.txtEntregaFinal->setText(S("042026"));
    f.chkPositivo->setChecked(false);
    Consulta(f, texto, "negativos, março a abril");
    f.chkPositivo->setChecked(true); // ticked after a query: it runs again
    texto += S("== todos\n") + TextoGrade(*f.grdconsulta());
    EXPECT_GOLDEN("simulacao_demanda_grades", texto);
    // "Demanda" sorts by value, largest first; "Mês/Ano" by month, then item.
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Demanda")));
    EXPECT_EQ(ColunaAparada(f, "Item").mid(1, 3), (QStringList{S("PAR-1"), S("PAR-1"), S("SUB-1")}));
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("Mes")));
    // The direction goes on alternating whatever the column: ascending now.
    EXPECT_EQ(ColunaAparada(f, "Mes").mid(1, 2), (QStringList{S("03/2026"), S("03/2026")}));
    const qsizetype antes = msgs.textos().size();
    const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });
    EXPECT_EQ(msgs.textos().size(), antes) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("simulacao_demanda_relatorio", rel);
}

// Each row of the list shows its own values and colour, whatever the row before it showed: the
// final balance turns positive and negative again within an item and across items, and a
// quantity goes from zero to a value and back.
TEST(SimulacaoDemanda, TelaMostraCadaLinhaComoEla)
{
    PlantaSimulacao p;
    GeraSimulacao(p.c);
    for (const char* mudanca : {"QTD_DISP = 200 WHERE Produto = 'PAR-1' AND Periodo = '202603'",
                                "QTD_DISP = 20 WHERE Produto = 'PROD-A' AND Periodo = '202604'"})
        p.banco.bd().executa(S("UPDATE DemanMSVSim SET ") + S(mudanca));
    MensagensGravadas msgs;
    frmMovMPSAds f(p.c);
    f.txtEntregaInicial->setText(S("032026"));
    f.txtEntregaFinal->setText(S("042026"));
    f.cmdConsultar_Click();
    ASSERT_TRUE(msgs.textos().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    struct Esperada {
        const char *item, *mes, *disponivel, *producao, *saldo;
    };
    const Esperada linhas[] = {{"SUB-1", "03/2026", "-3,000", "10,000", "-14,000"},  {"SUB-1", "04/2026", "-24,000", "0,000", "-28,000"},
                               {"PAR-1", "03/2026", "200,000", "0,000", "72,000"},   {"PAR-1", "04/2026", "-72,000", "0,000", "-49,000"},
                               {"PROD-A", "03/2026", "0,000", "0,000", "-10,000"},   {"PROD-A", "04/2026", "20,000", "0,000", "18,000"},
                               {"FANT-1", "03/2026", "0,000", "0,000", "-5,000"},    {"PROD-B", "03/2026", "0,000", "0,000", "-1,000"}};
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas() - g.linhasFixas(), int(std::size(linhas)));
    for (int i = 0; i < int(std::size(linhas)); ++i) {
        const Esperada& e = linhas[i];
        const int l = g.linhasFixas() + i;
        SCOPED_TRACE(std::string(e.item) + " " + e.mes);
        EXPECT_EQ(f.celula(l, S("Item")).trimmed(), S(e.item));
        EXPECT_EQ(f.celula(l, S("Mes")), S(e.mes));
        EXPECT_EQ(f.celula(l, S("Disponivel")), S(e.disponivel));
        EXPECT_EQ(f.celula(l, S("Producao")), S(e.producao));
        EXPECT_EQ(f.celula(l, S("Saldo")), S(e.saldo));
        EXPECT_EQ(g.corTexto(l, f.colunaDe(S("Saldo"))) == QColor(255, 0, 0), e.saldo[0] == '-');
    }
}

// Handed over a part at a time (a list that shows its first rows before the rest), the analysis
// and the simulation's list end with the rows of a whole read, in order, for every part size and
// with the sign boxes leaving rows out.
TEST(DemandaAnalitica, LidasEmPartesComoInteiras)
{
    PlantaSimulacao p;
    GeraSimulacao(p.c);
    const auto analiticas = [](const QVector<LinhaAnalitica>& v) {
        QStringList r;
        for (const LinhaAnalitica& l : v)
            r << S("%1 %2 %3 %4 %5").arg(l.item.trimmed()).arg(l.demanda).arg(l.s.disponivel).arg(l.s.compras).arg(l.saldo);
        return r;
    };
    const auto simuladas = [](const QVector<LinhaListaSimulacao>& v) {
        QStringList r;
        for (const LinhaListaSimulacao& l : v)
            r << S("%1 %2 %3 %4").arg(l.l.item, l.l.periodo).arg(l.l.bruta).arg(l.l.saldoFinal());
        return r;
    };
    for (const bool positivo : {true, false}) {
        SCOPED_TRACE(positivo);
        FiltrosAnalitica f;
        f.familiaIni = Pad(QString(), kLargFamiliaMateriais);
        f.familiaFim = QString(kLargFamiliaMateriais, QLatin1Char('Z'));
        f.produtoIni = Pad(QString(), kLargProduto);
        f.produtoFim = QString(kLargProduto, QLatin1Char('Z'));
        f.aplicacaoIni = Pad(QString(), kLargAplicacao);
        f.aplicacaoFim = QString(kLargAplicacao, QLatin1Char('Z'));
        f.saldo.dataLimite = S("20260331");
        f.positivo = positivo;
        const QStringList inteira = analiticas(AnalisaDemandaAnalitica(p.c, LeProdutosIniciais(p.c, f), f).linhas);
        FiltrosSimulacao s{f.familiaIni, f.familiaFim, f.produtoIni, f.produtoFim, S("000000"), S("999999"), true, positivo};
        const QStringList lista = simuladas(ConsultaSimulacao(p.c, s));
        ASSERT_GE(inteira.size() + lista.size(), 4);
        for (const int parte : {1, 2}) {
            AnaliseEmPartes a(p.c, LeProdutosIniciais(p.c, f), f);
            QVector<LinhaAnalitica> linhas;
            int partes = 1;
            while (a.proximas(parte, linhas))
                ++partes;
            EXPECT_EQ(analiticas(linhas), inteira) << parte;
            EXPECT_EQ(partes, (a.itens() + parte - 1) / parte) << parte;
            LeituraSimulacao l(p.c, s);
            QVector<LinhaListaSimulacao> listadas;
            while (l.proximas(parte, listadas)) {
            }
            EXPECT_EQ(simuladas(listadas), lista) << parte;
        }
    }
}

// Every row read left out by the balance boxes: one empty grid row, "&Imprimir" and "&Gera Arq."
// enabled, and the report's heading with nothing under it but empty lines.
TEST(SimulacaoDemanda, RelatorioSemLinhasSoOCabecalho)
{
    PlantaSimulacao p;
    GeraSimulacao(p.c);
    struct Caso {
        const char *produto, *mesFinal;
    };
    for (const Caso& k : {Caso{"SUB-1", "042026"}, Caso{"PROD-A", "032026"}}) {
        SCOPED_TRACE(k.produto);
        MensagensGravadas msgs;
        frmMovMPSAds f(p.c);
        f.txtEntregaInicial->setText(S("032026"));
        f.txtEntregaFinal->setText(S(k.mesFinal));
        f.txtProdutoInicial->setText(S(k.produto));
        f.txtProdutoFinal->setText(S(k.produto));
        f.chkNegativo->setChecked(false);
        f.cmdConsultar_Click();
        ASSERT_TRUE(msgs.textos().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
        ASSERT_EQ(f.grdconsulta()->linhas() - f.grdconsulta()->linhasFixas(), 1);
        EXPECT_EQ(f.celula(f.grdconsulta()->linhasFixas(), S("Item")), QString());
        EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
        ASSERT_TRUE(f.cmdImprimir()->isEnabled());
        const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f.cmdImprimir_Click(); });
        const QString regua(155, QLatin1Char('-'));
        ASSERT_EQ(rel.count(regua), 2) << rel.toStdString();
        EXPECT_TRUE(rel.contains(S("SALDOS POSITIVOS")));
        EXPECT_EQ(rel.mid(rel.lastIndexOf(regua) + regua.size()).trimmed(), QString()) << rel.toStdString();
    }
    // No row read at all: nothing to print.
    frmMovMPSAds f(p.c);
    f.txtEntregaInicial->setText(S("012030"));
    f.txtEntregaFinal->setText(S("012030"));
    f.cmdConsultar_Click();
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
}

// A read or write that fails says in the error box what it was doing: the statement that does at
// once what was done item by item carries the context of the first of those.
TEST(SimulacaoDemanda, FalhaDeLeituraOuEscritaDizOContextoNaCaixa)
{
    const auto semVisao = [](BancoTeste& b, const char* visao) {
        b.bd().executa(S("DROP VIEW ") + S(visao) + (EmPostgreSql() ? S(" CASCADE") : QString()));
    };
    struct Caso {
        const char* nome;
        std::function<void(BancoTeste&)> falha;
        std::function<void(Contexto&)> executa;
        const char* contexto;
    };
    const Caso casos[] = {
        {"supplies", [&](BancoTeste& b) { semVisao(b, "VIEWMPSDEMDSIM"); }, [](Contexto& c) { GeraSimulacao(c); },
         "Erro obtendo informações do código de item: "},
        {"simulation rows", [](BancoTeste& b) { b.recusa(S("RECUSA_SIM"), S("DemanMSVSim"), S("INSERT")); },
         [](Contexto& c) { GeraSimulacao(c); }, "Erro atualizando simulação do código de item: "},
        {"item balances", [&](BancoTeste& b) { semVisao(b, "VIEWMPSMOVRC"); },
         [](Contexto& c) { LeSaldosItens(c, {S("PROD-A"), S("SUB-1")}, FiltrosSaldo{S("20260331"), S("DC")}, nullptr, 1); },
         "Erro obtendo informações do código de item: PROD-A"},
        {"week of the calendar", [](BancoTeste& b) { b.bd().executa(S("ALTER TABLE CPRACALE RENAME TO CPRACALE_FORA")); },
         [](Contexto& c) { DiasDaSemana(c, S("022026")); }, "Erro obtendo semana do calendário"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        PlantaSimulacao p;
        k.falha(p.banco);
        MensagensGravadas msgs;
        try {
            k.executa(p.c);
            ADD_FAILURE() << "no error";
        } catch (const plat::Erro& e) {
            EXPECT_TRUE(plat::ContextoDoErro(e).startsWith(S(k.contexto))) << plat::ContextoDoErro(e).toStdString();
            MostraErro(p.c, e);
        }
        ASSERT_EQ(msgs.textos().size(), 1);
        EXPECT_TRUE(msgs.textos().first().contains(S(k.contexto))) << msgs.textos().first().toStdString();
    }
}

// "&Imprimir" and "&Gera Arq." follow what the query read: products read are a result even when
// the balance boxes leave every item out (one empty row, printed and exported); no product read
// (no delivery up to the limit date) is none. Both analytic screens.
TEST(DemandaAnalitica, ImprimirEGeraArqSeguemOsProdutosLidos)
{
    struct Caso {
        const char* nome;
        bool produto; // 1.3.9 (else 1.3.7)
        const char* data; // 1.3.7's limit date
        bool negativo, positivo;
        bool vazia;   // the one empty row (else rows listed)
        bool resultado;
    };
    const Caso casos[] = {
        {"1.3.7 rows listed", false, "31032026", true, true, false, true},
        {"1.3.7 every item left out", false, "31032026", false, true, true, true},
        {"1.3.7 no delivery", false, "01012026", true, true, true, false},
        {"1.3.9 rows listed", true, nullptr, true, true, false, true},
        {"1.3.9 every item left out", true, nullptr, false, true, true, true},
    };
    PlantaProduto p;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MensagensGravadas msgs;
        std::unique_ptr<FormAnalitica> f;
        if (c.produto) {
            auto* adi = new frmMovMPSAdI(p.c);
            f.reset(adi);
            Digita(*adi, "PROD-A", "01", "10");
        } else {
            f.reset(new frmMovMPSAda(p.c));
            DefineDigitosData(f->txtEntregaFinal, S(c.data));
        }
        f->chkNegativo->setChecked(c.negativo);
        f->chkPositivo->setChecked(c.positivo);
        f->cmdConsultar_Click();
        ASSERT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
        const Grade& g = *f->grdconsulta();
        if (c.vazia) {
            ASSERT_EQ(g.linhas() - g.linhasFixas(), 1);
            EXPECT_TRUE(f->celula(g.linhasFixas(), S("Item")).trimmed().isEmpty());
        } else {
            EXPECT_FALSE(f->celula(g.linhasFixas(), S("Item")).trimmed().isEmpty());
        }
        EXPECT_EQ(f->cmdImprimir()->isEnabled(), c.resultado);
        EXPECT_EQ(f->cmdGeraArq()->isEnabled(), c.resultado);
        if (c.resultado && c.vazia) {
            // The report: its headings and nothing under them.
            const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { f->cmdImprimir_Click(); });
            const QString regua(155, QLatin1Char('-'));
            ASSERT_EQ(rel.count(regua), 2) << rel.toStdString();
            EXPECT_EQ(rel.mid(rel.lastIndexOf(regua) + regua.size()).trimmed(), QString()) << rel.toStdString();
        }
    }
}

// "&Gerar plano para simulação" rebuilds the table and leaves the screen as its last step says:
// "&Consultar" and the generation enabled again, "&Imprimir" and "&Gera Arq." disabled until the
// next query, the grid with the rows of the query before. Before any query, and after one.
TEST(SimulacaoDemanda, GeracaoDeixaOsBotoesAteAProximaConsulta)
{
    PlantaSimulacao p;
    GeraSimulacao(p.c);
    MensagensGravadas msgs;
    frmMovMPSAds f(p.c);
    f.txtEntregaInicial->setText(S("032026"));
    f.txtEntregaFinal->setText(S("042026"));
    struct Caso {
        const char* passo;
        bool consultar; // a query before the generation
    };
    for (const Caso& c : {Caso{"before any query", false}, Caso{"after a query", true}}) {
        SCOPED_TRACE(c.passo);
        if (c.consultar) {
            f.cmdConsultar_Click();
            ASSERT_TRUE(f.cmdImprimir()->isEnabled() && f.cmdGeraArq()->isEnabled());
        }
        const QString grade = TextoGrade(*f.grdconsulta());
        p.banco.bd().executa(S("DELETE FROM DemanMSVSim"));
        f.cmdCalcular->click();
        EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
        EXPECT_GT(p.banco.valor(S("SELECT COUNT(*) FROM DemanMSVSim")).toLongLong(), 0);
        EXPECT_TRUE(f.cmdConsultar()->isEnabled());
        EXPECT_TRUE(f.cmdCalcular->isEnabled());
        EXPECT_FALSE(f.cmdImprimir()->isEnabled());
        EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
        EXPECT_TRUE(f.cmdLimpar()->isEnabled() && f.cmdFim()->isEnabled());
        EXPECT_EQ(TextoGrade(*f.grdconsulta()), grade);
    }
    // The next query lists the new rows and prints them.
    f.cmdConsultar_Click();
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
}
