// The yearly production and shipping position: its two views against sums made by hand, the
// year and average rules, the screen's checks, its grids and its two report layouts.

#include "posicao/PlantaPosicao.h"

#include "common/base/Numeros.h"
#include "common/quadro/Grade.h"
#include "mps/posicao/PosicaoAnual.h"
#include "mps/posicao/frmConMPSPro.h"
#include "platform/Db.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Entrada(BancoTeste& db, const char* emp, const char* item, double qtd, const char* data)
{
    db.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S(emp)}, {S("AOPTR_UNIDADE"), S("UN01")}, {S("AOPTR_NUM_OP"), S("OP1")},
                              {S("AOPTR_COD_ITEM"), S(item)}, {S("AOPTR_DATA"), S(data)}, {S("AOPTR_QTD_ESTOQUE"), qtd}});
}

// 2025 in companies 01 and 02 (and 03, outside the usual range), sales families V1 (A, B) and
// V2 (C, D), materials family M1 (A, B):
//   A  produced 100 (01) and 50 (02) in January, shipped 30 in January and 40 in February
//   B  produced 20 in March, shipped 5 (02) in March
//   C  produced 10 in January, shipped 12 in December
//   D  shipped 7 in June (a cancelled invoice of 1000 does not count)
// and rows outside the year or the companies.
void PlantaAnual(BancoTeste& db)
{
    PlantaPosicao p(db);
    p.familiaVendas(S("V1"), S("Vendas um"));
    p.familiaVendas(S("V2"), S("Vendas dois"));
    p.familiaMateriais(S("M1"), S("Materiais um"));
    p.item(S("A"), S("Item A"), S("V1"), S("M1"));
    p.item(S("B"), S("Item B"), S("V1"), S("M1"));
    p.item(S("C"), S("Item C"), S("V2"));
    p.item(S("D"), S("Item D"), S("V2"));
    Entrada(db, "01", "A", 100, "20250110");
    Entrada(db, "02", "A", 50, "20250131");
    Entrada(db, "01", "B", 20, "20250305");
    Entrada(db, "01", "C", 10, "20250120");
    Entrada(db, "01", "A", 999, "20241231"); // another year
    Entrada(db, "03", "A", 888, "20250115"); // another company
    p.nota(S("01"), S("A"), 30, S("20250115"), true, true);
    p.nota(S("01"), S("A"), 40, S("20250201"), false, false, S("I"));
    p.nota(S("02"), S("B"), 5, S("20250310"), false, true);
    p.nota(S("01"), S("C"), 12, S("20251220"), false, true);
    p.nota(S("01"), S("D"), 7, S("20250601"), false, true);
    p.nota(S("01"), S("D"), 1000, S("20250602"), false, true, S("C"));
}

QStringList Linhas(BancoTeste& db, const QString& sql)
{
    QStringList r;
    for (auto rs = db.bd().consulta(sql); !rs.eof(); rs.proximo())
        r << QStringList{rs.texto(0).trimmed(), rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3),
                         QString::number(ConverteNumero(db.ctx(), rs.campo(4)), 'f', 0),
                         QString::number(ConverteNumero(db.ctx(), rs.campo(5)), 'f', 0)}
                 .join(QLatin1Char('|'));
    return r;
}

void Preenche(frmConMPSPro& f, const char* ano, const char* empIni = "01", const char* empFim = "02")
{
    f.caixa(S("txtEntregaInicial"))->setText(S(ano));
    f.caixa(S("txtEmpresaInicial"))->setText(S(empIni));
    f.caixa(S("txtEmpresaFinal"))->setText(S(empFim));
}

} // namespace

TEST(VisoesProducaoExpedicao, SomamProducaoEExpedicaoPorEmpresaFamiliaItemEMes)
{
    BancoTeste db;
    PlantaAnual(db);
    const QString soma = S(" SELECT EMPRESA, FAMILIA, COD_ITEM, ANOMES, SUM(QTD_PROD), SUM(QTD_EXPD) FROM %1"
                           " GROUP BY EMPRESA, FAMILIA, COD_ITEM, ANOMES ORDER BY 1, 2, 3, 4");
    EXPECT_EQ(Linhas(db, soma.arg(S("VIEWMPSPROEXPV"))),
              (QStringList{S("01|V1|A|202412|999|0"), S("01|V1|A|202501|100|30"), S("01|V1|A|202502|0|40"),
                           S("01|V1|B|202503|20|0"), S("01|V2|C|202501|10|0"), S("01|V2|C|202512|0|12"),
                           S("01|V2|D|202506|0|7"), S("02|V1|A|202501|50|0"), S("02|V1|B|202503|0|5"),
                           S("03|V1|A|202501|888|0")}));
    // Only the items with a materials family.
    EXPECT_EQ(Linhas(db, soma.arg(S("VIEWMPSPROEXPM"))),
              (QStringList{S("01|M1|A|202412|999|0"), S("01|M1|A|202501|100|30"), S("01|M1|A|202502|0|40"),
                           S("01|M1|B|202503|20|0"), S("02|M1|A|202501|50|0"), S("02|M1|B|202503|0|5"),
                           S("03|M1|A|202501|888|0")}));
}

// A year of the position is read through the month indexes, not by reading every production
// entry (SQLite's plan; PostgreSQL's planner reads tables this small whole whatever the indexes).
TEST(VisoesProducaoExpedicao, UmAnoLidoPeloIndiceDoMes)
{
    BancoTeste db;
    PlantaAnual(db);
    if (EmPostgreSql())
        return;
    posicao::FiltroAnual f;
    f.ano = S("2025");
    f.empresaInicial = S("00");
    f.empresaFinal = S("99");
    f.familiaFinal = S("ZZZZZZZZZZ");
    f.produtoFinal = S("ZZZZZZZZZZZZZZZZ");
    for (const auto tipo : {posicao::TipoFamilia::Vendas, posicao::TipoFamilia::Materiais}) {
        f.tipo = tipo;
        QStringList passos;
        for (auto plano = db.bd().consulta(S("EXPLAIN QUERY PLAN ") + posicao::SqlPosicaoAnual(f)); !plano.eof();
             plano.proximo())
            passos << plano.texto(3);
        EXPECT_TRUE(passos.filter(S("CPRAOPTR USING INDEX CPRAOPTR_MES")).size() == 1) << passos.join(S("\n")).toStdString();
        EXPECT_TRUE(passos.filter(S("SCAN CPRAOPTR")).isEmpty()) << passos.join(S("\n")).toStdString();
    }
}

TEST(PosicaoAnual, AnoDigitadoEMesesDaMedia)
{
    struct Ano {
        const char *digitado, *ano;
    };
    for (const Ano& k : {Ano{"2024", "2024"}, Ano{"24", "2024"}, Ano{"95", "1995"}, Ano{"202", ""}, Ano{"2", ""},
                         Ano{"20a4", ""}, Ano{"0000", ""}, Ano{"", ""}})
        EXPECT_EQ(posicao::AnoDigitado(S(k.digitado)), S(k.ano)) << k.digitado;
    // This year's average divides by the server's month, any other year's by 12.
    EXPECT_EQ(posicao::MesesMedia(QDate(2026, 3, 15), S("2026")), 3);
    EXPECT_EQ(posicao::MesesMedia(QDate(2026, 3, 15), S("2025")), 12);
    EXPECT_EQ(posicao::MesesMedia(QDate(2026, 12, 1), S("2026")), 12);
}

TEST(TelaPosicaoAnual, ChecaOsFiltrosEAExistencia)
{
    BancoTeste db;
    PlantaAnual(db);
    frmConMPSPro f(db.ctx());
    struct Caso {
        const char *ano, *empIni, *empFim, *famIni, *famFim, *prodIni, *prodFim;
        bool expedido, produzido;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "01", "02", "", "ZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZZ", true, true, "Informe o Ano a consultar."},
        {"202", "01", "02", "", "ZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZZ", true, true, "Ano inválido, formato incorreto."},
        {"2025", "02", "01", "", "ZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZZ", true, true,
         "Empresa inicial deve ser menor ou igual a final."},
        {"2025", "01", "02", "B", "A", "", "ZZZZZZZZZZZZZZZZ", true, true,
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {"2025", "01", "02", "", "ZZZZZZZZZZ", "D", "C", true, true,
         "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {"2025", "01", "02", "", "ZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZZ", false, false, "Pelo menos uma opção deverá ser escolhida"},
        {"2023", "01", "02", "", "ZZZZZZZZZZ", "", "ZZZZZZZZZZZZZZZZ", true, true,
         "Não existe informação para os parâmetros informados."},
        // D was never produced: "Produzido" alone finds nothing for it.
        {"2025", "01", "02", "", "ZZZZZZZZZZ", "D", "D", false, true, "Não existe informação para os parâmetros informados."},
    };
    for (const Caso& k : casos) {
        Preenche(f, k.ano, k.empIni, k.empFim);
        f.caixa(S("txtFamiliaInicial"))->setText(S(k.famIni));
        f.caixa(S("txtFamiliaFinal"))->setText(S(k.famFim));
        f.caixa(S("txtProdutoInicial"))->setText(S(k.prodIni));
        f.caixa(S("txtProdutoFinal"))->setText(S(k.prodFim));
        f.marca(S("chkOpção0"))->setChecked(k.expedido);
        f.marca(S("chkOpção1"))->setChecked(k.produzido);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        EXPECT_EQ(msgs.textos(), QStringList{S(k.mensagem)}) << k.ano << k.famIni << k.prodIni;
        EXPECT_FALSE(f.cmdImprimir()->isEnabled()) << k.mensagem;
    }
    // A two-digit year takes its century.
    Preenche(f, "25");
    f.caixa(S("txtProdutoInicial"))->clear();
    f.caixa(S("txtProdutoFinal"))->setText(S("ZZZZZZZZZZZZZZZZ"));
    f.marca(S("chkOpção0"))->setChecked(true);
    f.marca(S("chkOpção1"))->setChecked(true);
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_EQ(f.caixa(S("txtEntregaInicial"))->text(), S("2025"));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    // The next query finding nothing ends the result shown.
    Preenche(f, "2023");
    f.cmdConsultar_Click();
    EXPECT_EQ(msgs.textos(), QStringList{S("Não existe informação para os parâmetros informados.")});
    EXPECT_FALSE(f.grdconsulta()->isVisibleTo(&f));
    EXPECT_FALSE(f.grdConsultaT()->isVisibleTo(&f));
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
    // With no result shown, an option click neither queries nor repeats the message.
    MensagensGravadas depois;
    f.marca(S("optOpçãoEmp1"))->click();
    EXPECT_TRUE(depois.caixas().isEmpty()) << depois.textos().join('|').toStdString();
    EXPECT_FALSE(f.grdconsulta()->isVisibleTo(&f));
}

// Two families of two products at "Família/Produto", the balance: products, bold subtotals,
// red negatives; A made in two companies of the range is one row; "Total Geral" sums the
// products. "Ano" hides the months, which stay in the grid.
TEST(TelaPosicaoAnual, FamiliaProdutoNoAnoComSubtotaisETotalGeral)
{
    BancoTeste db;
    PlantaAnual(db);
    frmConMPSPro f(db.ctx());
    Preenche(f, "2025");
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("anual_familia_produto_grade", TextoGrade(*f.grdconsulta(), true));
    EXPECT_GOLDEN("anual_familia_produto_totais", TextoGrade(*f.grdConsultaT(), true));
    EXPECT_EQ(f.grdconsulta()->largura(f.colunaDe(S("M01"))), 0);
    EXPECT_GOLDEN("anual_familia_produto_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // "Mensal" runs the shown result again with the months, by product.
    f.marca(S("optResumo1"))->click();
    f.marca(S("optOpçãoEmp1"))->click();
    EXPECT_GT(f.grdconsulta()->largura(f.colunaDe(S("M01"))), 0);
    EXPECT_GOLDEN("anual_produto_mensal_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
}

// Only "Expedido": the shipped quantities under "Qtde. Exp.", a month without shipments 0; only
// "Produzido" by materials family: the title and the family line of the report say so.
TEST(TelaPosicaoAnual, ExpedidoOuProduzidoSo)
{
    BancoTeste db;
    PlantaAnual(db);
    frmConMPSPro f(db.ctx());
    Preenche(f, "2025");
    f.marca(S("chkOpção1"))->setChecked(false);
    f.marca(S("optResumo0"))->setChecked(true);
    f.marca(S("optOpçãoEmp1"))->setChecked(true);
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("anual_expedido_familia_grade", TextoGrade(*f.grdconsulta()));

    f.marca(S("chkOpção0"))->setChecked(false);
    f.marca(S("chkOpção1"))->setChecked(true);
    f.marca(S("OptTipoFamilia1"))->click();
    f.marca(S("optOpçãoEmp0"))->setChecked(true);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.findChild<QLabel*>(S("lblFamilia"))->text(), S("Família de Materiais"));
    EXPECT_GOLDEN("anual_produzido_materiais_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
}

// The summary options' hints name the quantity the detail boxes choose; with neither ticked
// (refused) they stay as they were.
TEST(TelaPosicaoAnual, DicasDoResumoSeguemODetalhe)
{
    BancoTeste db;
    frmConMPSPro f(db.ctx());
    MensagensGravadas msgs;
    struct Caso {
        const char* clique; // the detail box clicked; empty: as the window opens
        const char* quantidade;
    };
    const Caso casos[] = {{"", "Produção/Expedição"},
                          {"chkOpção1", "Expedição"},
                          {"chkOpção0", "Expedição"},
                          {"chkOpção1", "Produção"},
                          {"chkOpção0", "Produção/Expedição"}};
    for (const Caso& c : casos) {
        if (*c.clique)
            f.marca(S(c.clique))->click();
        const QString q = S(c.quantidade);
        EXPECT_EQ(f.dicaDe(f.marca(S("optResumo0"))), q + S(" resumida por Família.")) << c.clique;
        EXPECT_EQ(f.dicaDe(f.marca(S("optResumo1"))), q + S(" resumida por Produto.")) << c.clique;
        EXPECT_EQ(f.dicaDe(f.marca(S("optResumo2"))), q + S(" resumida por Família/Produto.")) << c.clique;
    }
    EXPECT_EQ(msgs.textos(), QStringList{S("Pelo menos uma opção deverá ser escolhida")});
}
