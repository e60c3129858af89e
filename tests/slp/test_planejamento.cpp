// The sales-order planning (menu 4.1): the stock figures of the listed items read in one
// statement against the item-by-item read of the virtual stock, the query's filters and
// checks, its grid, the selection pop-up and the item forms it opens under this program's
// names, with their returns; the purchase requisitions of an item.

#include "PlantaSelecao.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/ProgramaTeste.h"
#include "support/TeclaF2.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "crp/eventos/EstoqueVirtualItem.h"
#include "crp/eventos/frmConCPREsV.h"
#include "mps/estoque/frmConMPSPV.h"
#include "mps/estoque/frmConMPSSub.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "programs/qorslp/MenuQorSlP.h"
#include "slp/planejamento/EstoqueItens.h"
#include "slp/planejamento/PlanejamentoPedidos.h"
#include "slp/planejamento/frmConSLPRC.h"
#include "slp/planejamento/frmMovSLPAnP.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

void Processa()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

void Estoque(BancoTeste& b, const char* item, const char* local, double qtd, const char* bloqueioMrp = "N")
{
    if (b.conta(S("GRLALOCA"), S("ALOCA_LOCALIZACAO = '") + S(local) + S("'")) == 0)
        b.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S(local)},
                                 {S("ALOCA_STATUS"), S("A")}, {S("ALOCA_BLOQUEADO"), S("N")},
                                 {S("ALOCA_BLOQUEIO_MRP"), S(bloqueioMrp)}, {S("ALOCA_GENERICO"), S("S")}});
    b.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S(item)},
                             {S("AESTQ_LOCALIZACAO"), S(local)}, {S("AESTQ_QTD_ESTOQUE"), qtd}});
}

void Requisicao(BancoTeste& b, const char* rc, const char* item, const char* efetivacao,
                std::initializer_list<std::tuple<const char*, const char*, double, double>> parcelas)
{
    b.insere(S("SUPARCCD"), {{S("ARCCD_EMPRESA"), S("01")}, {S("ARCCD_UNIDADE"), S("UN01")}, {S("ARCCD_RC"), S(rc)},
                             {S("ARCCD_COD_ITEM"), S(item)}, {S("ARCCD_DATA_EFET"), S(efetivacao)}, {S("ARCCD_UM"), S("PC")},
                             {S("ARCCD_APLICACAO"), S("ESTOQUE")}});
    for (const auto& [parcela, data, req, atendida] : parcelas)
        b.insere(S("SUPARCPC"), {{S("ARCPC_EMPRESA"), S("01")}, {S("ARCPC_UNIDADE"), S("UN01")}, {S("ARCPC_RC"), S(rc)},
                                 {S("ARCPC_PARCELA"), S(parcela)}, {S("ARCPC_DATA_NEC"), S(data)},
                                 {S("ARCPC_QNT_REQ"), req}, {S("ARCPC_QNT_ATENDIDA"), atendida}});
}

// The planning sample over the selection's: PROD-A (fabricated, sales family FV1, material
// family MAT2) with stock, a requisition, a purchase order and a production order beside its
// instalments; PROD-B (bought, FV2, MAT1); PROD-C (FV2, MAT1) whose only instalment has a
// status granted to "VNDPR" only, so the virtual stock has no row of it. Statuses ' ' and 'L'
// count for the virtual stock.
struct PlantaPlanejamento : PlantaSelecao {
    PlantaPlanejamento()
    {
        banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("PROD-C")}, {S("AITCD_DESCRICAO"), S("Produto PROD-C")},
                                     {S("AITCD_UNID_MEDIDA"), S("PC")}});
        for (auto [proc, desc] : {std::pair{"C", "COMPRADO"}, {"F", "FABRICADO"}})
            banco.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S(proc)}, {S("APROC_DESCRICAO"), S(desc)}});
        for (auto [fam, desc] : {std::pair{"MAT1", "MATERIAL UM"}, {"MAT2", "MATERIAL DOIS"}})
            banco.insere(S("GRLACOMC"), {{S("ACOMC_COD_COMC"), S(fam)}, {S("ACOMC_DESCR_COMC"), S(desc)}});
        for (auto [fam, desc] : {std::pair{"FV1", "VENDAS UM"}, {"FV2", "VENDAS DOIS"}})
            banco.insere(S("GRLAFAVE"), {{S("AFAVE_CODIGO"), S(fam)}, {S("AFAVE_DESCRICAO"), S(desc)}});
        struct It { const char *item, *proc, *vendas, *materiais; double ciclo; };
        for (const It& i : {It{"PROD-A", "F", "FV1", "MAT2", 12}, It{"PROD-B", "C", "FV2", "MAT1", 3},
                            It{"PROD-C", "F", "FV2", "MAT1", 1500}}) {
            banco.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")},
                                         {S("AITDT_COD_ITEM"), S(i.item)}, {S("AITDT_PROCEDENCIA"), S(i.proc)}});
            banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                                         {S("APEST_COD_ITEM"), S(i.item)}, {S("APEST_CICLO_FAB"), i.ciclo}});
            banco.insere(S("VNDADFIT"), {{S("ADFIT_COD_ITEM"), S(i.item)}, {S("ADFIT_FAM_VENDA"), S(i.vendas)}});
            banco.bd().executa(S("UPDATE ENGAITCD SET AITCD_COMMC_CODE = ") + SqlTexto(S(i.materiais)) +
                               S(" WHERE AITCD_COD_ITEM = ") + SqlTexto(S(i.item), 16));
        }
        for (auto [funcao, status] : {std::pair{"ESTQV", " "}, {"ESTQV", "L"}, {"VNDPR", "S"}, {"VNDPR", "L"}})
            banco.insere(S("PermStatusP"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("DOCUMENTO"), S("PED")},
                                            {S("FUNCAO"), S(funcao)}, {S("STATUS"), S(status)}});
        Amostra();
        Parcela(S("0000000009"), S("C"), S("00020"), S("PROD-C"), S("20260325"), S("S"), 6, 0);
        banco.bd().executa(S("UPDATE VNDAPECD SET APECD_MULTA = 2.5 WHERE APECD_PEDIDO = '0000000001'"));
        banco.bd().executa(S("UPDATE VNDAPEPC SET APEPC_PRIORIDADE = '1' WHERE APEPC_PEDIDO = '0000000002'"));
        Estoque(banco, "PROD-A", "GEN", 100);
        Estoque(banco, "PROD-A", "BLQ", 40, "S");
        Estoque(banco, "PROD-B", "GEN", 3);
        Requisicao(banco, "0000000001", "PROD-A", "20260201", {{"01", "20990105", 20, 0}});
        banco.insere(S("SUPAOCIT"), {{S("AOCIT_EMPRESA"), S("01")}, {S("AOCIT_UNIDADE"), S("UN01")}, {S("AOCIT_TIPO_OC"), S("OC")},
                                     {S("AOCIT_OC"), S("0000000001")}, {S("AOCIT_LINHA_OC"), S("001")}, {S("AOCIT_ITEM"), S("PROD-A")}});
        banco.insere(S("SUPAOCPC"), {{S("AOCPC_EMPRESA"), S("01")}, {S("AOCPC_UNIDADE"), S("UN01")}, {S("AOCPC_TIPO_OC"), S("OC")},
                                     {S("AOCPC_OC"), S("0000000001")}, {S("AOCPC_LINHA_OC"), S("001")}, {S("AOCPC_PARCELA"), S("01")},
                                     {S("AOCPC_DATA_PREV"), S("20990110")}, {S("AOCPC_DATA_FECH"), S("00000000")},
                                     {S("AOCPC_QNT_ENC"), 40.0}, {S("AOCPC_QNT_REC"), 10.0}, {S("AOCPC_QNT_ACEITA"), 5.0}});
        banco.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S("0000000001")},
                                     {S("AOPSF_COD_ITEM"), S("PROD-A")}, {S("AOPSF_DATA_INI"), S("20990103")},
                                     {S("AOPSF_DATA_NEC"), S("20990120")}, {S("AOPSF_DATA_TER"), S("00000000")},
                                     {S("AOPSF_QTD_FABRICAR"), 60.0}, {S("AOPSF_QTD_FABRICAD"), 10.0}});
    }
};

QStringList Pedidos(const FormConsulta& f)
{
    QStringList r;
    for (const QString& p : ColunaAparada(f, "PEDIDO"))
        r << p.right(3);
    return r;
}

} // namespace

// The three figures of every listed item from one statement, the items given as a statement or
// named, equal the figures of the item's own dated read (balance brought forward into the first
// date, available summed, final balance of the last date); an item without rows has none, and
// reads as zeros either way.
TEST(EstoqueItens, FigurasDeUmaLeituraIguaisAsDaLeituraPorItem)
{
    PlantaPlanejamento p;
    // More dates of PROD-B: a past instalment before the stock's date and a far one.
    p.Parcela(S("0000000010"), S("C"), S("00010"), S("PROD-B"), S("20200101"), S("L"), 8, 0);
    p.Parcela(S("0000000011"), S("C"), S("00010"), S("PROD-B"), S("20991231"), S(" "), 5, 1);
    const QList<QHash<QString, slp::FigurasEstoque>> leituras = {
        slp::LeFigurasEstoque(p.c, S("SELECT AITCD_COD_ITEM FROM ENGAITCD")),
        slp::LeFigurasEstoque(p.c, QStringList{Pad(S("PROD-A"), 16), S("PROD-B"), Pad(S("PROD-C"), 16)})};
    for (const QHash<QString, slp::FigurasEstoque>& figuras : leituras) {
        EXPECT_FALSE(figuras.contains(Pad(S("PROD-C"), 16)));
        int comMovimento = 0;
        for (const char* item : {"PROD-A", "PROD-B", "PROD-C"}) {
            const crp::DiaEstoqueVirtual total = crp::TotalEstoqueVirtual(crp::LeEstoqueVirtualItem(p.c, S(item)));
            const slp::FigurasEstoque f = figuras.value(Pad(S(item), 16));
            EXPECT_NEAR(f.inicial, total.anterior, 1e-9) << item;
            EXPECT_NEAR(f.disponivel, total.disponivel, 1e-9) << item;
            EXPECT_NEAR(f.virtual_, total.final, 1e-9) << item;
            comMovimento += total.final != 0 ? 1 : 0;
        }
        EXPECT_EQ(comMovimento, 2);
        // PROD-A: 100 on hand (the MRP-blocked location left out), the purchases and production
        // to come, less its open instalments of statuses that count (order 1; order 3's 'S' does
        // not).
        const slp::FigurasEstoque a = figuras.value(Pad(S("PROD-A"), 16));
        EXPECT_DOUBLE_EQ(a.disponivel, 100);
        EXPECT_DOUBLE_EQ(a.virtual_, 100 + 20 + 5 + 30 + 50 - 10);
    }
    EXPECT_TRUE(slp::LeFigurasEstoque(p.c, QStringList()).isEmpty());
}

// Read in parts of any size, the instalments come in the order of the whole read, each with its
// item's figures as that read gives them (an item's figures read once, with the first batch
// that names it), and no more than the cap.
TEST(PlanejamentoPedido, LeituraEmPartesIgualALeituraInteira)
{
    PlantaPlanejamento p;
    const auto textos = [](const QVector<slp::ParcelaPlanejada>& v) {
        QStringList r;
        for (const slp::ParcelaPlanejada& x : v)
            r << x.pedido + x.linha + x.dataContratual + x.item + QString::number(x.estoque.inicial) +
                     S(" ") + QString::number(x.estoque.disponivel) + S(" ") + QString::number(x.estoque.virtual_);
        return r;
    };
    const slp::FiltroPlanejamento f;
    const QStringList inteira = textos(slp::CarregaPlanejamento(p.c, f, 100000));
    ASSERT_EQ(inteira.size(), 7);
    ASSERT_TRUE(inteira.first().endsWith(S(" 100 195"))) << inteira.first().toStdString();
    for (const auto& [maximo, limite] : {std::pair{1, 100000}, {2, 100000}, {3, 100000}, {2, 5}, {10, 4}}) {
        slp::LeituraPlanejamento l(p.c, f, limite);
        QVector<slp::ParcelaPlanejada> lidas;
        int partes = 1;
        for (; l.proximas(maximo, lidas); ++partes)
            ASSERT_EQ(lidas.size(), partes * maximo) << maximo;
        EXPECT_EQ(textos(lidas), inteira.mid(0, limite)) << maximo << " " << limite;
    }
}

// Read in parts outside a transaction, the instalments come from the reading connection as the
// rows come (its statement held there between parts, on PostgreSQL with its own planner
// settings): an instalment the connection commits between two parts is not listed (the list is
// what was committed when it began, as the whole read inside a transaction gives it), and a new
// read lists it.
TEST(PlanejamentoPedido, LeituraEmPartesNaoVeOQueSeGravaNoMeio)
{
    PlantaPlanejamento p;
    const auto pedidos = [](const QVector<slp::ParcelaPlanejada>& v) {
        QStringList r;
        for (const slp::ParcelaPlanejada& x : v)
            r << x.pedido + x.linha + x.dataContratual + x.item;
        return r;
    };
    const slp::FiltroPlanejamento f;
    QStringList inteira;
    {
        plat::Transacao t(p.c.bd());
        inteira = pedidos(slp::CarregaPlanejamento(p.c, f, 100000));
    }
    ASSERT_EQ(inteira.size(), 7);
    slp::LeituraPlanejamento l(p.c, f, 100000);
    QVector<slp::ParcelaPlanejada> lidas;
    ASSERT_TRUE(l.proximas(2, lidas));
    EXPECT_FALSE(p.c.bd().leEmFluxo());
    p.Parcela(S("0000000012"), S("C"), S("00010"), S("PROD-A"), S("20260401"));
    while (l.proximas(2, lidas)) {
    }
    EXPECT_EQ(pedidos(lidas), inteira);
    EXPECT_EQ(slp::CarregaPlanejamento(p.c, f, 100000).size(), 8);
}

// Read as the rows come (on PostgreSQL its tables joined in the order of the cursor's walk), the
// instalments are the rows of the listing statement read whole, every column in the same order,
// for each kind of family and the ranges on each joined table.
TEST(PlanejamentoPedido, ParcelasEmFluxoComoALeituraInteira)
{
    PlantaPlanejamento p;
    const auto linhas = [](plat::Registros rs) { return LinhasLidas(std::move(rs), S("|")); };
    struct Caso {
        const char* nome;
        std::function<void(slp::FiltroPlanejamento&)> ajusta;
        int parcelas;
    };
    const Caso casos[] = {
        {"padrão", [](slp::FiltroPlanejamento&) {}, 7},
        {"família de vendas FV1",
         [](slp::FiltroPlanejamento& f) { f.familiaInicial = f.familiaFinal = slp::NormalizaCodigo(S("FV1"), 10); }, 3},
        {"família de materiais MAT1",
         [](slp::FiltroPlanejamento& f) {
             f.familiaMateriais = true;
             f.familiaInicial = f.familiaFinal = slp::NormalizaCodigo(S("MAT1"), 10);
         },
         4},
        {"procedência C", [](slp::FiltroPlanejamento& f) { f.procedenciaInicial = f.procedenciaFinal = S("C"); }, 3},
        {"entrega de 01/04 a 05/04",
         [](slp::FiltroPlanejamento& f) {
             f.entregaInicial = S("20260401");
             f.entregaFinal = S("20260405");
         },
         2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        slp::FiltroPlanejamento f;
        k.ajusta(f);
        const QStringList inteira = linhas(p.c.bd().consulta(slp::SqlPlanejamento(p.c, f)));
        EXPECT_EQ(inteira.size(), k.parcelas);
        ASSERT_TRUE(p.c.bd().leEmFluxo());
        EXPECT_EQ(linhas(slp::ParcelasEmFluxo(p.c, f)), inteira);
        plat::Transacao t(p.c.bd());
        EXPECT_EQ(linhas(slp::ParcelasEmFluxo(p.c, f)), inteira);
    }
}

// The query: the family kinds, each range with its message and its box, equal bounds, the
// finished statuses never listed, six-digit dates, the grid (golden) and the shared sort switch.
TEST(PlanejamentoPedido, FiltrosChecagensGradeEOrdenacao)
{
    PlantaPlanejamento p;
    MensagensGravadas msgs;
    frmMovSLPAnP t(p.c);
    EXPECT_FALSE(t.cmdImprimir()->isVisible());
    t.cmdConsultar_Click();
    EXPECT_GOLDEN("planejamento_grade", TextoGrade(*t.grdconsulta()));
    EXPECT_EQ(t.grdconsulta()->colunasFixas(), 3);
    // Instalment 6 delivered in full is listed (balance 0); 4 and 5 (closed, cancelled) never.
    EXPECT_EQ(Pedidos(t), (QStringList{"001", "002", "003", "006", "007", "008", "009"}));
    // PROD-C has no virtual-stock row: zeros in the default colour; PROD-A's balance brought
    // forward is not negative, so its virtual stock is not red.
    const int virt = t.colunaDe(S("VIRTUAL"));
    for (int l = 1; l < t.grdconsulta()->linhas(); ++l)
        EXPECT_NE(t.grdconsulta()->corTexto(l, virt), QColor(255, 0, 0)) << l;
    EXPECT_EQ(t.celula(7, S("VIRTUAL")), S("0,000"));
    EXPECT_EQ(t.celula(7, S("DISPONIVEL")), S("0,000"));

    // The switch is one for all columns: "Saldo" ascending then descending, then "Pedido"
    // (a text) descending.
    t.grdconsulta_Click(t.colunaDe(S("SALDO")));
    EXPECT_EQ(ColunaAparada(t, "SALDO").first(), S("0,000"));
    t.grdconsulta_Click(t.colunaDe(S("SALDO")));
    EXPECT_EQ(ColunaAparada(t, "SALDO").first(), S("12,000"));
    t.grdconsulta_Click(t.colunaDe(S("PEDIDO")));
    EXPECT_EQ(Pedidos(t), (QStringList{"009", "008", "007", "006", "003", "002", "001"}));

    // The family bounds read as sales families, then (a click on the option runs the shown
    // result again) as material families: FV1..MAT1 holds both sales families, and MAT1 only.
    Escreve(t, "txtFamiliaInicial", S("FV1"));
    Escreve(t, "txtFamiliaFinal", S("MAT1"));
    t.cmdConsultar_Click();
    EXPECT_EQ(Pedidos(t).size(), 7);
    t.marca(S("OptTipoFamilia1"))->click();
    Processa();
    EXPECT_EQ(Pedidos(t), (QStringList{"002", "007", "008", "009"}));
    EXPECT_EQ(t.findChild<QLabel*>(S("lblFamilia"))->text(), S("Família de Materiais"));
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();

    struct Caso {
        std::vector<std::pair<const char*, const char*>> caixas;
        const char* mensagem; // empty: listed
        const char* foco;
        QStringList pedidos;
    };
    const QList<Caso> casos = {
        {{{"txtInicial", "10032026"}, {"txtFinal", "01032026"}}, "Data Final deve ser maior ou igual a data inicial", "txtFinal", {}},
        {{{"txtInicial", "32132026"}}, "Data inválida, formato incorreto", "txtInicial", {}},
        {{{"txtFamiliaInicial", "FV2"}, {"txtFamiliaFinal", "FV1"}},
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", "txtFamiliaFinal", {}},
        {{{"txtAplicaçãoInicial", "Z"}, {"txtAplicaçãoFinal", "A"}}, "Aplicação final deve ser maior ou igual ao inicial",
         "txtAplicaçãoInicial", {}},
        {{{"txtProcedenciaInicial", "F"}, {"txtProcedenciaFinal", "C"}},
         "O Código da Procedência do Item inicial deverá ser menor que a final. Verifique e corrija", "txtProcedenciaInicial", {}},
        {{{"txtEntregaInicial", "01042026"}, {"txtEntregaFinal", "01032026"}},
         "Data de entrega Final deve ser maior ou igual a data de entrega inicial", "txtEntregaFinal", {}},
        {{{"txtPrioridadeInicial", "9"}, {"txtPrioridadeFinal", "1"}},
         "O Código de Prioridade da Entrega inicial deverá ser menor que a final. Verifique e corrija", "txtPrioridadeInicial", {}},
        {{{"txtStatusInicial", "S"}, {"txtStatusFinal", "L"}},
         "O Código de Status da Entrega inicial deverá ser menor que a final. Verifique e corrija", "txtStatusInicial", {}},
        // Equal bounds; the finished statuses whatever the bounds; a six-digit date.
        {{{"txtStatusInicial", "L"}, {"txtStatusFinal", "L"}}, "", "", {"002", "008"}},
        {{{"txtStatusInicial", "C"}, {"txtStatusFinal", "E"}}, "", "", {}},
        {{{"txtProcedenciaInicial", "C"}, {"txtProcedenciaFinal", "C"}}, "", "", {"002", "007", "008"}},
        {{{"txtPrioridadeInicial", "1"}, {"txtPrioridadeFinal", "1"}}, "", "", {"002"}},
        {{{"txtInicial", "010326"}}, "", "", {"001", "002", "003", "006", "008", "009"}},
        {{{"txtEntregaInicial", "01042026"}, {"txtEntregaFinal", "05042026"}}, "", "", {"007", "008"}},
    };
    for (const Caso& k : casos) {
        MensagensGravadas m;
        frmMovSLPAnP u(p.c);
        for (const auto& [caixa, texto] : k.caixas)
            Escreve(u, caixa, S(texto));
        u.show();
        u.cmdConsultar_Click();
        const QString nome = S(k.caixas.front().first) + S("=") + S(k.caixas.front().second);
        if (*k.mensagem) {
            EXPECT_EQ(m.textos(), QStringList({S(k.mensagem)})) << nome.toStdString();
            EXPECT_EQ(u.focusWidget(), u.caixa(S(k.foco))) << nome.toStdString();
            continue;
        }
        EXPECT_TRUE(m.textos().isEmpty()) << nome.toStdString() << m.textos().join(S("|")).toStdString();
        if (k.pedidos.isEmpty()) {
            EXPECT_EQ(u.celula(1, S("PEDIDO")), kMsgSemMovimento) << nome.toStdString();
            EXPECT_FALSE(u.cmdGeraArq()->isEnabled()) << nome.toStdString();
            // Nothing listed: the option no longer queries again.
            u.marca(S("OptTipoFamilia1"))->click();
            Processa();
            EXPECT_EQ(u.celula(1, S("PEDIDO")), kMsgSemMovimento);
        } else {
            EXPECT_EQ(Pedidos(u), k.pedidos) << nome.toStdString();
        }
    }
    // The six-digit date written back with its century.
    frmMovSLPAnP u(p.c);
    Escreve(u, "txtInicial", S("010295"));
    u.cmdConsultar_Click();
    EXPECT_EQ(u.filtro().cadastroInicial, S("19950201"));
}

// One instalment listed: "&Gera Arq." is enabled and refuses (the grid holds two rows).
TEST(PlanejamentoPedido, ExportacaoRecusadaComUmaLinha)
{
    PlantaPlanejamento p;
    MensagensGravadas m;
    frmMovSLPAnP t(p.c);
    Escreve(t, "txtPrioridadeInicial", S("1"));
    Escreve(t, "txtPrioridadeFinal", S("1"));
    t.cmdConsultar_Click();
    ASSERT_TRUE(t.cmdGeraArq()->isEnabled());
    t.cmdGeraArq_Click();
    EXPECT_EQ(m.textos(), QStringList({S("Dados insuficientes para gerar arquivo")}));
}

// F2 on each pick-list box: its title (the family list follows the option).
TEST(PlanejamentoPedido, ListasDeF2)
{
    PlantaPlanejamento p;
    frmMovSLPAnP t(p.c);
    t.show();
    const QList<std::pair<const char*, const char*>> casos = {
        {"txtAplicaçãoInicial", "Selecione uma Aplicação em Pedidos de Venda"},
        {"txtFamiliaFinal", "Selecione uma Família de Vendas"},
        {"txtProcedenciaInicial", "Selecione uma Procedência"},
        {"txtPrioridadeFinal", "Selecione um Prioridade"},
        {"txtStatusInicial", "Selecione um Status de Entrega em PV"},
    };
    for (const auto& [caixa, titulo] : casos)
        EXPECT_TRUE(TeclaF2(t.caixa(S(caixa))).section(QLatin1Char('\n'), 0, 0).endsWith(S("frmGridAll ") + S(titulo))) << caixa;
    // The status list leaves the finished statuses out.
    EXPECT_EQ(TeclaF2(t.caixa(S("txtStatusFinal"))).section(QLatin1Char('\n'), 1).split(QLatin1Char('\n')),
              (QStringList{S(" "), S("L "), S("S ")}));
    t.marca(S("OptTipoFamilia1"))->click();
    EXPECT_EQ(TeclaF2(t.caixa(S("txtFamiliaInicial"))),
              S("qor::frmGridAll Selecione uma Família de Materiais\nMAT1 MATERIAL UM\nMAT2 MATERIAL DOIS"));
}

// The drill-down through the program's own forms: the pop-up (Enter opens the requisitions, Esc
// gives the query back, the item padded to 16), each detail form under this program's name
// returning to 4.1 (which queries again) with its menu entry untouched, the sales-order list
// following "ESTQV", the report's opener line, and the requisitions of the item.
TEST(PlanejamentoPedido, PopUpFormsDoItemERetornos)
{
    PlantaPlanejamento p;
    MensagensGravadas msgs;
    p.c.gNomeEmpresa = S("Empresa Teste");
    p.c.programa = InfoQorSlP();
    // Requisitions of PROD-A: one taken by a purchase-order line, one in a quotation (both out
    // whole), one not effectivated, one instalment attended in full.
    Requisicao(p.banco, "0000000002", "PROD-A", "20260202", {{"01", "20990101", 5, 0}, {"02", "20990102", 5, 5}});
    Requisicao(p.banco, "0000000003", "PROD-A", "20260203", {{"01", "20990101", 7, 0}});
    Requisicao(p.banco, "0000000004", "PROD-A", "20260204", {{"01", "20990101", 8, 0}});
    Requisicao(p.banco, "0000000005", "PROD-A", "00000000", {{"01", "20990301", 9, 2}});
    p.banco.bd().executa(S("UPDATE SUPAOCIT SET AOCIT_RC = '0000000003'"));
    p.banco.insere(S("SUPACOLE"), {{S("ACOLE_EMPRESA"), S("01")}, {S("ACOLE_UNIDADE"), S("UN01")}, {S("ACOLE_RC"), S("0000000004")}});

    JanelaPrincipal j(p.c, DefinicaoQorSlP());
    j.resize(1280, 800);
    j.show();
    Processa();
    QAction* menu = j.entrada(S("mnuMovSLPAnP"));
    ASSERT_TRUE(menu->isEnabled());
    j.clica(S("mnuMovSLPAnP"));
    auto* anp = qobject_cast<frmMovSLPAnP*>(j.form(S("frmMovSLPAnP")));
    ASSERT_NE(anp, nullptr);
    anp->cmdConsultar_Click();
    ASSERT_EQ(anp->celula(1, S("PEDIDO")).right(3), S("001"));

    // Esc on the pop-up: 4.1 back at once, its result as it was.
    anp->grdconsulta_DblClick(1);
    ASSERT_NE(anp->popup(), nullptr);
    EXPECT_FALSE(anp->isEnabled());
    EXPECT_TRUE(menu->isEnabled());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(anp->popup(), &esc);
    Processa();
    EXPECT_TRUE(anp->isEnabled());
    EXPECT_EQ(anp->celula(1, S("PEDIDO")).right(3), S("001"));

    // Enter presses the first button: the requisitions of the item padded to 16.
    anp->grdconsulta_DblClick(1);
    frmGridSel* pop = anp->popup();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->botao(S("cmdAlteraRC"))->isDefault());
    pop->botao(S("cmdAlteraRC"))->click();
    QPointer<frmConSLPRC> rc = qobject_cast<frmConSLPRC*>(pop->detalhe());
    Processa();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->txtProduto->text(), Pad(S("PROD-A"), 16));
    EXPECT_EQ(rc->chaveTela(), S("frmMovSLPAnP"));
    EXPECT_GOLDEN("planejamento_requisicoes", TextoGrade(*rc->grdconsulta()));
    // Not effectivated: first when "Efetivação" sorts ascending (a date sorts ascending first).
    rc->grdconsulta_Click(rc->colunaDe(S("DATA_EFET")));
    EXPECT_EQ(rc->celula(1, S("RC")).trimmed(), S("0000000005"));
    EXPECT_FALSE(anp->isEnabled());
    // Apart from its list the planning changed: closing the requisitions queries it again.
    p.banco.bd().executa(S("UPDATE VNDAPEPC SET APEPC_STATUS = 'E' WHERE APEPC_PEDIDO = '0000000001'"));
    rc->fecha();
    Processa();
    EXPECT_TRUE(anp->isEnabled());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(anp->celula(1, S("PEDIDO")).right(3), S("002"));
    EXPECT_TRUE(!rc || rc->chaveTela().isEmpty());

    // Every detail form under this program's name, opened for the row's item and returning.
    const QList<std::pair<const char*, const char*>> botoes = {
        {"cmdAlteraOP", "frmMovSLPOpsf"},   {"cmdConsultaAlo", "frmConSLPAlo"}, {"cmdConsultaOC", "frmConSLPOC"},
        {"cmdConsultaPV", "frmConSLPPV"},   {"cmdParamEstq", "frmTabConPi"},    {"cmdEstqLoc", "frmConSLPEst"},
        {"cmdEstqVirt", "frmConSLPEsV"},    {"cmdConsultaSub", "frmConSLPSub"},
    };
    for (const auto& [botao, form] : botoes) {
        anp->grdconsulta_DblClick(1);
        pop = anp->popup();
        ASSERT_NE(pop, nullptr) << botao;
        ASSERT_TRUE(pop->botao(S(botao))->isEnabled()) << botao;
        pop->botao(S(botao))->click();
        FormBase* d = pop->detalhe();
        Processa();
        ASSERT_NE(d, nullptr) << form;
        EXPECT_EQ(d->objectName(), S(form));
        EXPECT_FALSE(anp->isEnabled()) << form;
        if (S(form) == S("frmConSLPPV")) {
            // PROD-B: instalment 7 (' ') and 8 ('L') count for "ESTQV"; order 2 ('L') too.
            auto* pv = qobject_cast<frmConMPSPV*>(d);
            EXPECT_EQ(pv->funcao(), S("ESTQV"));
        }
        // The virtual stock returns whatever its opener's name holds (here none).
        if (S(form) == S("frmConSLPEsV"))
            qobject_cast<frmConCPREsV*>(d)->defineItem(Pad(S("PROD-B"), 16), S("Produto PROD-B"));
        d->fecha();
        Processa();
        EXPECT_TRUE(anp->isEnabled()) << form;
        EXPECT_TRUE(menu->isEnabled()) << form;
    }

    // The report of a detail form names 4.1 and the company on the page's first line.
    anp->grdconsulta_DblClick(1);
    anp->popup()->botao(S("cmdConsultaSub"))->click();
    auto* sub = qobject_cast<frmConMPSSub*>(anp->popup()->detalhe());
    Processa();
    ASSERT_NE(sub, nullptr);
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = p.banco.pasta() + S("/substitutos.pdf");
        return true;
    });
    RelatoriosGravados rel;
    sub->cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    const QStringList linhas = rel.ultimo().split(QLatin1Char('\n')).filter(S("PÁGINA :"));
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.first().trimmed().startsWith(S("SLP -4.1- Empresa Teste"))) << linhas.first().toStdString();
    sub->fecha();
    Processa();
    EXPECT_TRUE(anp->isEnabled());
}

// The children of the item forms open under this program's names, each returning to its
// parent, and the parent to 4.1: the order generation from the order list, the start-date change
// of one allocation and by range, the planned-date change of one sales-order instalment and by
// range.
TEST(PlanejamentoPedido, FilhosDosFormsDoItemComOsNomesDoPrograma)
{
    PlantaPlanejamento p;
    MensagensGravadas msgs;
    p.c.programa = InfoQorSlP();
    // The unit's quality parameters the order generation reads on opening: no lot numbers.
    p.banco.insere(S("GRLAPCGQ"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("FLAG_GERA_LOTE_OP"), S("N")}});
    p.banco.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")},
                                   {S("AALOC_NUM_OP"), S("0000000001")}, {S("AALOC_LISTA"), S("1")}, {S("AALOC_LINHA"), S("001")},
                                   {S("AALOC_COD_ITEM"), S("PROD-A")}, {S("AALOC_QTD_REQ"), 10.0}, {S("AALOC_QTD_ATENDIDA"), 0.0}});
    JanelaPrincipal j(p.c, DefinicaoQorSlP());
    j.resize(1280, 800);
    j.show();
    Processa();
    j.clica(S("mnuMovSLPAnP"));
    auto* anp = qobject_cast<frmMovSLPAnP*>(j.form(S("frmMovSLPAnP")));
    ASSERT_NE(anp, nullptr);
    anp->cmdConsultar_Click();
    ASSERT_EQ(anp->celula(1, S("COD_ITEM")).trimmed(), S("PROD-A"));

    const auto duploClique = [](FormConsulta& f) { f.grdconsulta_DblClick(1); };
    const auto acao = [](const char* nome) { return [nome](FormConsulta& f) { f.executaAcao(S(nome)); }; };
    struct Caso {
        const char *botao, *pai;
        std::function<void(FormConsulta&)> abre;
        const char* filho;
    };
    const Caso casos[] = {
        {"cmdAlteraOP", "frmMovSLPOpsf", acao("cmdGeraOP"), "frmMovSLPOpExp"},
        {"cmdConsultaAlo", "frmConSLPAlo", duploClique, "frmMovSLPOpsA"},
        {"cmdConsultaAlo", "frmConSLPAlo", acao("cmdAntecipa"), "frmMovSLPOpFx"},
        {"cmdConsultaPV", "frmConSLPPV", duploClique, "frmMovSLPPva"},
        {"cmdConsultaPV", "frmConSLPPV", acao("cmdAntecipa"), "frmMovSLPPvFx"},
    };
    for (const Caso& k : casos) {
        anp->grdconsulta_DblClick(1);
        ASSERT_NE(anp->popup(), nullptr) << k.filho;
        anp->popup()->botao(S(k.botao))->click();
        auto* pai = qobject_cast<FormConsulta*>(anp->popup()->detalhe());
        Processa();
        ASSERT_NE(pai, nullptr) << k.filho;
        EXPECT_EQ(pai->objectName(), S(k.pai));
        ASSERT_GT(pai->grdconsulta()->linhas(), 1) << k.pai;
        k.abre(*pai);
        FormBase* filho = pai->detalhe();
        ASSERT_NE(filho, nullptr) << k.filho;
        EXPECT_EQ(filho->objectName(), S(k.filho));
        EXPECT_FALSE(pai->isEnabled()) << k.filho;
        filho->fecha();
        Processa();
        EXPECT_TRUE(pai->isEnabled()) << k.filho;
        EXPECT_FALSE(anp->isEnabled()) << k.filho;
        pai->fecha();
        Processa();
        EXPECT_TRUE(anp->isEnabled()) << k.filho;
    }
    // The only words: the generation's check of an item without cost data or structure, and
    // the start-date change's check of its closed order as it opens in its date box.
    for (const QString& t : msgs.textos())
        EXPECT_TRUE(t.startsWith(S("Item não permite cadastramento de Ordem de Produção")) ||
                    t == S("Ordem de Produção encerrada. Corrija e tente novamente."))
            << t.toStdString();
}

// The sales-order list of 4.1's item follows the statuses granted to "ESTQV": an instalment
// whose status only "VNDPR" has is not listed.
TEST(PlanejamentoPedido, EntregasEmPedidosSoComStatusDoEstoqueVirtual)
{
    PlantaPlanejamento p;
    MensagensGravadas msgs;
    // PROD-A: order 1 (' '), order 3 ('S', granted to "VNDPR" only).
    frmConMPSPV pv(p.c, S("frmConSLPPV"), S("frmMovSLPPva"), S("frmMovSLPPvFx"));
    pv.defineItem(S("PROD-A"), S("Produto PROD-A"), S("frmMovSLPAnP"));
    pv.show();
    pv.recarrega();
    QStringList pedidos;
    for (const QString& c : ColunaGrade(*pv.grdconsulta(), 0))
        if (c.trimmed().startsWith(S("000")))
            pedidos << c.trimmed().right(3);
    EXPECT_EQ(pedidos, QStringList({S("001")}));
}

TEST(PlanejamentoPedido, RequisicoesLidasDeNovoQuandoLimparGanhaOFoco)
{
    // Each focus the user gives "&Limpar" (Tab, Shift+Tab, a click) reads the list again; the
    // focus a closing box hands back does not.
    PlantaPlanejamento p;
    MensagensGravadas msgs;
    frmConSLPRC rc(p.c);
    rc.defineItem(S("PROD-A"), S("Produto A"));
    rc.show();
    QApplication::setActiveWindow(&rc);
    Processa();
    EXPECT_EQ(ColunaAparada(rc, "RC"), QStringList{S("0000000001")});
    struct Caso {
        Qt::FocusReason razao;
        bool le;
    };
    const Caso casos[] = {{Qt::TabFocusReason, true},
                          {Qt::BacktabFocusReason, true},
                          {Qt::MouseFocusReason, true},
                          {Qt::ActiveWindowFocusReason, false}};
    int n = 1;
    for (const Caso& k : casos) {
        SCOPED_TRACE(int(k.razao));
        const QString nova = u"%1"_s.arg(++n, 10, 10, QLatin1Char('0'));
        Requisicao(p.banco, nova.toLatin1().constData(), "PROD-A", "20260201", {{"01", "20990105", 1, 0}});
        rc.cmdFim()->setFocus(Qt::TabFocusReason);
        rc.cmdLimpar()->setFocus(k.razao);
        Processa();
        EXPECT_EQ(ColunaAparada(rc, "RC").contains(nova), k.le);
    }
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}
