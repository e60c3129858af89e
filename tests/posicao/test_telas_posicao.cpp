// The three screens of the stock and follow-up queries: filters and their checks, the grids,
// sorting, the boxes that run a shown result again, and the reports.

#include "posicao/PlantaPosicao.h"

#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "mps/posicao/frmConMPSAte.h"
#include "mps/posicao/frmMovMPSSep.h"
#include "mps/posicao/frmMovMPSSes.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Items of sales families V1 and V2 in companies 01 and 02: A with every kind of document in
// 01 and stock in 02, B with an invoice but no stock in 01 (negative balance), C only in 02.
void PlantaItens(BancoTeste& db)
{
    PlantaPosicao p(db);
    p.familiaVendas(S("V1"), S("Vendas um"));
    p.familiaVendas(S("V2"), S("Vendas dois"));
    p.familiaMateriais(S("M1"), S("Materiais um"));
    p.item(S("A"), S("Item A"), S("V1"), S("M1"));
    p.item(S("B"), S("Item B"), S("V1"), S("M1"));
    p.item(S("C"), S("Item C"), S("V2"));
    p.pedido(S("01"), S("A"), 10, 0, 0);
    p.nota(S("01"), S("A"), 2, S("20260301"), true, false);
    p.estoque(S("01"), S("A"), 100);
    p.recebimento(S("01"), S("A"), 20, 0);
    p.parametros(S("01"), S("A"), 0, 9);
    p.transacao(S("01"), S("A"), -600, PlantaPosicao::Dia(-5));
    p.estoque(S("02"), S("A"), 4);
    p.nota(S("01"), S("B"), 12345678, S("20260301"), false, false);
    p.pedido(S("02"), S("C"), 3, 0, 0);
}

// The lines a landscape page of the test printer holds.
int LinhasPorPagina(BancoTeste& db)
{
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = QDir(db.pasta()).filePath(u"medida.pdf"_s);
        return true;
    });
    Relatorio medida(db.ctx());
    const bool aberto = medida.inicia(plat::Paisagem);
    plat::defineRespondedorImpressao(anterior);
    return aberto ? medida.linhasPorPagina() : 0;
}

// How many rows of two lines a page takes when its header counts `cabecalho` lines and a row
// starts a new page once the count plus 2 reaches the lines per page (25 at 60 lines with a
// header of 9 or 8).
int ProdutosPorPagina(int linhas, int cabecalho)
{
    int n = 0;
    for (int contador = cabecalho; contador + 2 < linhas; contador += 2)
        ++n;
    return n;
}

// Products "Q000" on (from `de` up to before `ate`) of the sales family given, each with a
// delivery of March 2026 and a reorder point of 10 without stock.
void ProdutosNumerados(PlantaPosicao& p, int de, int ate, const QString& familia)
{
    for (int i = de; i < ate; ++i) {
        const QString produto = u"Q%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        p.item(produto, u"Produto "_s + produto, familia);
        p.parametros(u"01"_s, produto, 10);
        p.entrega(produto, u"20260310"_s, u"20260310"_s, 10, 0);
    }
}

// The pages of a report text, each as its lines.
QVector<QStringList> Paginas(const QString& relatorio)
{
    QVector<QStringList> r;
    for (const QString& l : relatorio.split(QLatin1Char('\n'))) {
        if (l.startsWith(u"=== PÁGINA"_s))
            r.append(QStringList());
        else if (!r.isEmpty())
            r.last() << l;
    }
    return r;
}

} // namespace

TEST(TelaEstoqueCritico, ListaOrdenaEImprime)
{
    BancoTeste db;
    PlantaCritica(db);
    frmMovMPSSep f(db.ctx());
    f.caixa(S("txtEntregaInicial"))->setText(S("01032026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("31032026"));
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(ColunaAparada(f, "Descricao"), (QStringList{S("Abaixo do ponto"), S("PRODUTO NÃO CADASTRADO"), S("Sem estoque")}));
    EXPECT_GOLDEN("critico_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("critico_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // The first click on "Produto" sorts descending; the one switch makes "Qtd. em Estoque"
    // then sort descending too.
    f.grdconsulta_Click(f.colunaDe(S("CodigoItem")));
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), (QStringList{S("P4"), S("P3"), S("P1")}));
    f.grdconsulta_Click(f.colunaDe(S("Estoque")));
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), (QStringList{S("P1"), S("P4"), S("P3")}));
}

TEST(TelaEstoqueCritico, DatasProdutosESemMovimento)
{
    BancoTeste db;
    PlantaCritica(db);
    frmMovMPSSep f(db.ctx());
    struct Caso {
        const char *ini, *fim, *prodIni, *prodFim, *mensagem;
    };
    const Caso recusas[] = {
        {"31022026", "", "", "ZZZZZZZZZZZZZZZZ", "Data inválida, formato incorreto."},
        {"", "31022026", "", "ZZZZZZZZZZZZZZZZ", "Data inválida, formato incorreto."},
        {"10032026", "09032026", "", "ZZZZZZZZZZZZZZZZ", "Data Final deve ser maior ou igual a data inicial"},
        {"", "", "P3", "P2", "O código do Produto inicial deverá ser menor que o final. Verifique e corrija"},
    };
    for (const Caso& k : recusas) {
        f.caixa(S("txtEntregaInicial"))->setText(S(k.ini));
        f.caixa(S("txtEntregaFinal"))->setText(S(k.fim));
        f.caixa(S("txtProdutoInicial"))->setText(S(k.prodIni));
        f.caixa(S("txtProdutoFinal"))->setText(S(k.prodFim));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)}) << k.ini << k.fim << k.prodIni;
    }
    // Equal dates and codes pass; a range without deliveries: "Sem movimento", nothing to print.
    f.caixa(S("txtEntregaInicial"))->setText(S("11032026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("11032026"));
    f.caixa(S("txtProdutoInicial"))->setText(S("P4"));
    f.caixa(S("txtProdutoFinal"))->setText(S("P4"));
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "CodigoItem"), QStringList{S("P4")});
    f.caixa(S("txtEntregaInicial"))->setText(S("01012027"));
    f.caixa(S("txtEntregaFinal"))->clear();
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "Descricao"), QStringList{S("Sem movimento")});
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    // A delivery in the range whose product is at its reorder point: "Sem movimento" is a
    // result, printed as an empty line and the text under the description.
    f.caixa(S("txtEntregaInicial"))->setText(S("01032026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("31032026"));
    f.caixa(S("txtProdutoInicial"))->setText(S("P2"));
    f.caixa(S("txtProdutoFinal"))->setText(S("P2"));
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "Descricao"), QStringList{S("Sem movimento")});
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    const QStringList rel = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }).split(QLatin1Char('\n'));
    const qsizetype i = rel.indexOf(QString(17, QLatin1Char(' ')) + S("Sem movimento"));
    ASSERT_GE(i, 2) << rel.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rel[i - 1].isEmpty());
    EXPECT_TRUE(rel[i - 2].startsWith(S("-----")));
}

TEST(TelaEstoqueCritico, PaginaTomaOsProdutosQueCabem)
{
    BancoTeste db;
    const int linhas = LinhasPorPagina(db);
    ASSERT_GT(linhas, 20);
    const int cabem = ProdutosPorPagina(linhas, 9);
    PlantaPosicao p(db);
    ProdutosNumerados(p, 0, cabem + 1, {});
    frmMovMPSSep f(db.ctx());
    f.cmdConsultar_Click();
    const QVector<QStringList> paginas = Paginas(RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].filter(QRegularExpression(S("^ Q\\d"))).size(), cabem) << linhas;
    EXPECT_EQ(paginas[1].filter(QRegularExpression(S("^ Q\\d"))).size(), 1);
}

TEST(TelaPosicaoItens, PrimeiraConsultaPorFamiliaDeVendasTotaisEBrancos)
{
    BancoTeste db;
    PlantaItens(db);
    frmMovMPSSes f(db.ctx());
    // The window opens with "de Vendas" chosen: the first query needs no "&Limpar".
    EXPECT_TRUE(f.marca(S("OptTipoFamilia0"))->isChecked());
    EXPECT_EQ(f.findChild<QLabel*>(S("lblFamilia"))->text(), S("Família de Vendas"));
    EXPECT_EQ(f.caixa(S("txtEmpresaInicial"))->text(), S("00"));
    EXPECT_EQ(f.caixa(S("txtEmpresaFinal"))->text(), S("99"));
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("posicao_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("posicao_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
    // B's balance is red.
    const int saldo = f.colunaDe(S("Saldo"));
    for (int l = 2; l < f.grdconsulta()->linhas(); ++l)
        if (f.celula(l, S("Item")).trimmed() == S("B")) {
            EXPECT_EQ(f.grdconsulta()->corTexto(l, saldo), QColor(255, 0, 0)) << l;
        }

    // A box runs the shown result again: only negative balances, A leaves without a blank row.
    f.marca(S("chkEstoque6"))->click();
    EXPECT_EQ(ColunaAparada(f, "Item"), (QStringList{S(""), S("B"), S("B"), S(""), S("C"), S("C")}));
    // "de Materiais" (the label follows) runs it again too: C has no materials family.
    f.marca(S("chkEstoque6"))->click();
    f.marca(S("OptTipoFamilia1"))->click();
    EXPECT_EQ(f.findChild<QLabel*>(S("lblFamilia"))->text(), S("Família de Materiais"));
    EXPECT_EQ(ColunaAparada(f, "Item"), (QStringList{S(""), S("A"), S("A"), S("A"), S(""), S("B"), S("B")}));
    // One company: no total rows; nothing found: "Sem movimento".
    f.caixa(S("txtEmpresaInicial"))->setText(S("02"));
    f.caixa(S("txtEmpresaFinal"))->setText(S("02"));
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "Empresa"), (QStringList{S(""), S("02")}));
    f.caixa(S("txtFamiliaInicial"))->setText(S("X"));
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "Descricao"), (QStringList{S(""), S("Sem movimento")}));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    // Found, but every balance dropped by "Saldo Critico": "Sem movimento" prints and exports.
    f.caixa(S("txtFamiliaInicial"))->clear();
    f.marca(S("chkEstoque6"))->click();
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "Descricao"), (QStringList{S(""), S("Sem movimento")}));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
}

TEST(TelaPosicaoItens, FaixasRecusadas)
{
    BancoTeste db;
    frmMovMPSSes f(db.ctx());
    struct Caso {
        const char* caixa;
        const char* valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"txtFamiliaInicial", "ZZZZZZZZZZZ", "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {"txtProdutoInicial", "ZZZZZZZZZZZZZZZZZ", "Código do Item inicial deverá ser menor que o final. Verifique e corrija"},
        {"txtEmpresaInicial", "AA", "O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija"},
    };
    for (const Caso& k : casos) {
        f.cmdLimpar_Click();
        f.caixa(S(k.caixa))->setText(S(k.valor));
        f.caixa(S("txtFamiliaFinal"))->setText(S("Y"));
        f.caixa(S("txtProdutoFinal"))->setText(S("Y"));
        f.caixa(S("txtEmpresaFinal"))->setText(S("99"));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)}) << k.caixa;
    }
}

TEST(TelaAtendimento, MesMediasEImpressao)
{
    BancoTeste db;
    PlantaPosicao p(db);
    p.familiaVendas(S("F1"), S("Família 1"));
    p.item(S("P1"), S("Produto 1"), S("F1"));
    p.item(S("P2"), S("Produto 2"), S("F1"));
    p.item(S("P3"), S("Produto 3"), S("F1"));
    p.entrega(S("P1"), S("20260305"), S("20260305"), 200, 0);
    p.entrega(S("P2"), S("20260310"), S("20260310"), 0, 0);
    p.entrega(S("P3"), S("20260312"), S("20260312"), 50, 0);
    p.nota(S("01"), S("P1"), 150, S("20260302"), false, true);
    p.nota(S("01"), S("P3"), 12345678, S("20260302"), false, true);
    p.previsao(S("P1"), 40, S("20260325"));
    frmConMPSAte f(db.ctx());
    // The averages stay empty until a query.
    EXPECT_EQ(f.caixa(S("lblTotalXReal"))->text(), QString());
    EXPECT_EQ(f.caixa(S("lblTotalXProjetada"))->text(), QString());
    struct Recusa {
        const char* mes;
        const char* mensagem;
    };
    for (const Recusa& k : {Recusa{"", "Período invalido, formato incorreto."},
                            Recusa{"132026", "Mês inválido, verifique e corrija"},
                            Recusa{"002026", "Mês inválido, verifique e corrija"}}) {
        f.caixa(S("txtDataInicial"))->setText(S(k.mes));
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)}) << k.mes;
    }
    // A month typed with a two-digit year gets its century.
    f.caixa(S("txtDataInicial"))->setText(S("0326"));
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(f.caixa(S("txtDataInicial"))->text(), S("03/2026"));
    // P1: 75 and 95; P2 ordered nothing: 0 and 0, not averaged; P3: a huge shipment.
    EXPECT_GOLDEN("atendimento_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_EQ(f.caixa(S("lblTotalXReal"))->text(), S("12.345.716"));
    EXPECT_EQ(f.caixa(S("lblTotalXProjetada"))->text(), S("12.345.726"));
    // They stand under the grid.
    f.resize(1200, 700);
    f.show();
    QApplication::processEvents();
    const Grade* grade = f.grdconsulta();
    EXPECT_GT(f.caixa(S("lblTotalXReal"))->mapTo(&f, QPoint()).y(), grade->mapTo(&f, QPoint()).y() + grade->height());
    EXPECT_GOLDEN("atendimento_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // A month without deliveries: "Sem movimento" and averages "0".
    f.caixa(S("txtDataInicial"))->setText(S("052026"));
    f.cmdConsultar_Click();
    EXPECT_EQ(ColunaAparada(f, "Descricao"), QStringList{S("Sem movimento")});
    EXPECT_EQ(f.caixa(S("lblTotalXReal"))->text(), S("0"));
    EXPECT_EQ(f.caixa(S("lblTotalXProjetada"))->text(), S("0"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    f.caixa(S("txtDataInicial"))->setText(S("032026"));
    f.cmdConsultar_Click();
    f.cmdLimpar_Click();
    EXPECT_EQ(f.caixa(S("lblTotalXReal"))->text(), S("0"));
}

TEST(TelaAtendimento, MediasNumaPaginaNovaSoComAPaginaCheia)
{
    BancoTeste db;
    const int linhas = LinhasPorPagina(db);
    ASSERT_GT(linhas, 20);
    const int cabem = ProdutosPorPagina(linhas, 8);
    PlantaPosicao p(db);
    p.familiaVendas(S("F1"), S("Família 1"));
    frmConMPSAte f(db.ctx());
    int produtos = 0;
    // A page one product short of full, then a full one: the averages line goes to a page of
    // its own only when the count after the products plus 1 reaches the lines per page.
    for (const int n : {cabem - 1, cabem}) {
        ProdutosNumerados(p, produtos, n, S("F1"));
        produtos = n;
        f.caixa(S("txtDataInicial"))->setText(S("032026"));
        f.cmdConsultar_Click();
        const QVector<QStringList> paginas = Paginas(RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
        const bool sozinha = 8 + 2 * n + 1 >= linhas;
        ASSERT_EQ(paginas.size(), sozinha ? 2 : 1) << n << " " << linhas;
        EXPECT_EQ(paginas[0].filter(QRegularExpression(S("^ F1 "))).size(), n);
        EXPECT_EQ(paginas.last().filter(S("Média de Atendimento no período")).size(), 1);
    }
}
