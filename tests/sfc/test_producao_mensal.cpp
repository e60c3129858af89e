// Monthly production by material family: the months of the period, the basis date that places
// an order, the family and item rows with the family subtotal, the grand total, the refusals
// and the report of two months a line.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/ProducaoMensal.h"
#include "sfc/acompanhamento/frmMovSFCPod.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

const QString N = kDataNula;
QString S(const char* t) { return QString::fromUtf8(t); }

void Ordem(BancoTeste& t, const char* op, const char* item, double qtd, const char* ini, const char* nec, const char* efet,
           const char* ter, std::initializer_list<double> transferencias)
{
    t.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")},
                             {S("AOPSF_UNIDADE"), S("UN01")},
                             {S("AOPSF_NUM_OP"), S(op)},
                             {S("AOPSF_COD_ITEM"), S(item)},
                             {S("AOPSF_QTD_FABRICAR"), qtd},
                             {S("AOPSF_DATA_INI"), S(ini)},
                             {S("AOPSF_DATA_NEC"), S(nec)},
                             {S("AOPSF_DATA_EFET"), S(efet)},
                             {S("AOPSF_DATA_TER"), S(ter)}});
    int n = 0;
    for (double q : transferencias)
        t.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")},
                                 {S("AOPTR_UNIDADE"), S("UN01")},
                                 {S("AOPTR_NUM_OP"), S(op)},
                                 {S("AOPTR_COD_ITEM"), S(item)},
                                 {S("AOPTR_DATA"), u"2026051%1"_s.arg(n++)},
                                 {S("AOPTR_QTD_ESTOQUE"), q}});
}

// F1 "Chapas": I1 started in January (100, 60 delivered) and open in February (20), I2 ended in
// January (40, 50 and 0 delivered); F2 "Eixos": I3 open in February planned 0 with 5
// delivered, and a wide open order in April. Nothing starts in March.
void Planta(BancoTeste& t)
{
    for (const auto& [cod, desc] : {std::pair{"F1", "Chapas"}, std::pair{"F2", "Eixos"}})
        t.insere(S("GRLACOMC"), {{S("ACOMC_COD_COMC"), S(cod)}, {S("ACOMC_DESCR_COMC"), S(desc)}});
    for (const auto& [cod, desc, fam] : {std::tuple{"I1", "Chapa fina", "F1"}, std::tuple{"I2", "Chapa grossa", "F1"},
                                         std::tuple{"I3", "Eixo curto", "F2"}})
        t.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(cod)}, {S("AITCD_DESCRICAO"), S(desc)}, {S("AITCD_COMMC_CODE"), S(fam)}});
    Ordem(t, "0000000001", "I1", 100, "20260105", "20260210", "20260106", "00000000", {60});
    Ordem(t, "0000000002", "I2", 40, "20260120", "20260125", "20260121", "20260130", {50, 0});
    Ordem(t, "0000000003", "I3", 0, "20260210", "20260410", "00000000", "00000000", {5});
    Ordem(t, "0000000004", "I3", 1234567, "20260415", "20260420", "00000000", "00000000", {});
    Ordem(t, "0000000005", "I1", 20, "20260220", "20260305", "00000000", "00000000", {});
}

FiltroProducaoMensal Filtro(int base, const char* ini, const char* fim, bool detalhado = false)
{
    FiltroProducaoMensal f;
    f.familiaFinal = u"ZZZZZZZZZZ"_s;
    f.itemFinal = u"ZZZZZZZZZZZZZZZZ"_s;
    f.base = base;
    f.detalhado = detalhado;
    f.status = {true, true, true};
    (base == PorInicio ? f.inicioInicial : base == PorNecessidade ? f.necessidadeInicial : f.efetivacaoInicial) = S(ini);
    (base == PorInicio ? f.inicioFinal : base == PorNecessidade ? f.necessidadeFinal : f.efetivacaoFinal) = S(fim);
    return f;
}

// "F1|Chapas|S|140/110 20/0 0/0 0/0|160/110"
QString Texto(const LinhaMensal& l)
{
    QStringList meses;
    for (int i = 0; i < l.prevista.size(); ++i)
        meses << QString::number(l.prevista[i], 'g', 12) + QLatin1Char('/') + QString::number(l.realizada[i], 'g', 12);
    return QStringList{l.codigo, l.descricao, l.familia ? S("S") : S("N"), meses.join(QLatin1Char(' ')),
                       QString::number(l.totalPrevista, 'g', 12) + QLatin1Char('/') + QString::number(l.totalRealizada, 'g', 12)}
        .join(QLatin1Char('|'));
}

QString Textos(const ResultadoMensal& r)
{
    QStringList l;
    for (const LinhaMensal& x : r.linhas)
        l << Texto(x);
    return (l << Texto(r.total)).join(QLatin1Char(' '));
}

} // namespace

TEST(ProducaoMensal, MesesDoPeriodo)
{
    const struct {
        const char *ini, *fim;
        int meses;
        const char *primeiro, *ultimo;
    } casos[] = {{"20260101", "20260131", 1, "202601", "202601"},
                 {"20260115", "20260310", 3, "202601", "202603"},
                 {"20251215", "20260102", 2, "202512", "202601"},
                 {"20180101", "20260531", 101, "201801", "202605"},
                 {"20180101", "20260630", 102, "201801", "202606"}};
    for (const auto& c : casos) {
        const QStringList m = MesesDoPeriodo(S(c.ini), S(c.fim));
        EXPECT_EQ(m.size(), c.meses) << c.ini << " " << c.fim;
        EXPECT_EQ(m.first(), S(c.primeiro));
        EXPECT_EQ(m.last(), S(c.ultimo));
    }
}

TEST(ProducaoMensal, BaseDoMesLinhasDeFamiliaEDeItemETotal)
{
    BancoTeste t;
    Planta(t);
    FiltroProducaoMensal abertasEmProcesso = Filtro(PorEfetivacao, "20260101", "20260131");
    abertasEmProcesso.status = {true, true, false};
    const struct {
        const char* nome;
        FiltroProducaoMensal filtro;
        QStringList linhas;
    } casos[] = {
        // A month without orders keeps its slot; the realised quantity is whatever the
        // order delivered, whenever.
        {"inicio",
         Filtro(PorInicio, "20260101", "20260430"),
         {"F1|Chapas|S|140/110 20/0 0/0 0/0|160/110", "F2|Eixos|S|0/0 0/5 0/0 1234567/0|1234567/5",
          "|Total Geral|S|140/110 20/5 0/0 1234567/0|1234727/115"}},
        {"necessidade",
         Filtro(PorNecessidade, "20260101", "20260430"),
         {"F1|Chapas|S|40/50 100/60 20/0 0/0|160/110", "F2|Eixos|S|0/0 0/0 0/0 1234567/5|1234567/5",
          "|Total Geral|S|40/50 100/60 20/0 1234567/5|1234727/115"}},
        // Items, each family's subtotal after its items; the total is the items'.
        {"itens",
         Filtro(PorInicio, "20260101", "20260228", true),
         {"I1|Chapa fina|N|100/60 20/0|120/60", "I2|Chapa grossa|N|40/50 0/0|40/50", "F1|Chapas|S|140/110 20/0|160/110",
          "I3|Eixo curto|N|0/0 0/5|0/5", "F2|Eixos|S|0/0 0/5|0/5", "|Total Geral|S|140/110 20/5|160/115"}},
        // The effectivation range drops open orders even with "Abertas" ticked.
        {"efetivacao", abertasEmProcesso, {"F1|Chapas|S|100/60|100/60", "|Total Geral|S|100/60|100/60"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Textos(ProducaoMensal(t.ctx(), c.filtro)), c.linhas.join(QLatin1Char(' '))) << c.nome;
    EXPECT_EQ(PercentualMensal(0, 5), S("0"));
    EXPECT_EQ(PercentualMensal(40, 50), S("125,00"));
}

TEST(FormProducaoMensal, RecusasGradesERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPod f(t.ctx());
    const auto periodo = [&f](int base, const char* ini, const char* fim) {
        f.optResumo(base)->setChecked(true);
        const QString nomes[3][2] = {{S("txtEntregaInicial"), S("txtEntregaFinal")},
                                     {S("txtNecessidadeInicial"), S("txtNecessidadeFinal")},
                                     {S("txtEfetivacaoInicial"), S("txtEfetivacaoFinal")}};
        for (const auto& n : nomes) {
            f.caixa(n[0])->clear();
            f.caixa(n[1])->clear();
        }
        f.caixa(nomes[base][0])->setText(S(ini));
        f.caixa(nomes[base][1])->setText(S(fim));
    };
    // Refusals: the basis range missing (the effectivation one emptied without "Em Processo"
    // and "Encerradas"), more than 101 months, nothing found.
    const struct {
        int base;
        const char *ini, *fim;
        bool soAbertas;
        QString mensagem;
    } recusas[] = {
        {PorInicio, "", "30042026", false, S("Para período por data de início da OP o intervalo de datas deverá ser informado. Verifique e corrija")},
        {PorNecessidade, "01012026", "", false,
         S("Para período por data de Necessidade da OP o intervalo de datas deverá ser informado. Verifique e corrija")},
        {PorEfetivacao, "01012026", "31012026", true,
         S("Para período por data de Efetivação da OP o intervalo de datas deverá ser informado. Verifique e corrija")},
        {PorInicio, "01012018", "30062026", false, kMsgMesesExcede},
        {PorInicio, "01012025", "31122025", false, kMsgSemInformacaoMensal},
    };
    for (const auto& r : recusas) {
        periodo(r.base, r.ini, r.fim);
        f.chkTipoRec(1)->setChecked(!r.soAbertas);
        f.chkTipoRec(2)->setChecked(!r.soAbertas);
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{r.mensagem}) << r.ini << " " << r.fim;
        EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    }
    // 101 months pass.
    periodo(PorInicio, "01012018", "31052026");
    {
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_TRUE(m.textos().isEmpty());
    }
    // One month: code, description, three month columns and three total ones.
    periodo(PorInicio, "01012026", "31012026");
    f.cmdConsultar_Click();
    int visiveis = 0;
    for (int col = 0; col < f.grdconsulta()->colunas(); ++col)
        visiveis += f.grdconsulta()->largura(col) > 0;
    EXPECT_EQ(visiveis, 8);
    // Four months by family; a shown result queries again on a change of basis or detail.
    periodo(PorInicio, "01012026", "30042026");
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("producao_mensal_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("producao_mensal_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_GOLDEN("producao_mensal_relatorio", ImprimePdf(t, f));
    f.caixa(S("txtEntregaFinal"))->setText(S("28022026"));
    f.chkDetalhado()->click();
    EXPECT_GOLDEN("producao_mensal_itens", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("producao_mensal_relatorio_itens", ImprimePdf(t, f));
    // "&Limpar" goes back to "Início" and by family.
    f.caixa(S("txtNecessidadeInicial"))->setText(S("01012026"));
    f.caixa(S("txtNecessidadeFinal"))->setText(S("31032026"));
    f.optResumo(1)->click();
    EXPECT_EQ(f.resultado().meses, (QStringList{S("202601"), S("202602"), S("202603")}));
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.optResumo(0)->isChecked());
    EXPECT_FALSE(f.chkDetalhado()->isChecked());
}

// A month's three headings show as one cell in both grids, the sub-headings and the code and
// description apart; the totals grid keeps under the result grid's columns as it scrolls.
TEST(FormProducaoMensal, MesSobUmTituloETotaisRolamComAGrade)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPod f(t.ctx());
    f.resize(700, 500);
    f.show();
    f.caixa(S("txtEntregaInicial"))->setText(S("01012026"));
    f.caixa(S("txtEntregaFinal"))->setText(S("30042026"));
    f.cmdConsultar_Click();
    const int total = 2 + 3 * kMaxMesesMensal;
    const struct {
        int linha, coluna, primeira, ultima;
    } casos[] = {
        {0, 0, 0, 0},                         // the code's heading
        {0, 1, 1, 1},                         // the description's heading
        {0, 2, 2, 4},     {0, 4, 2, 4},       // January
        {0, 6, 5, 7},     {0, 11, 11, 13},    // February, April
        {0, total, total, total + 2},         // "Total", past the hidden months
        {1, 3, 3, 3},     {1, total, total, total}, // the sub-headings stay apart
    };
    for (Grade* g : {f.grdconsulta(), f.grdConsultaT()})
        for (const auto& c : casos)
            EXPECT_EQ(g->celulaMesclada(c.linha, c.coluna), std::pair(c.primeira, c.ultima))
                << g->objectName().toStdString() << " " << c.linha << "," << c.coluna;

    Grade& g = *f.grdconsulta();
    Grade& tot = *f.grdConsultaT();
    ASSERT_GT(g.horizontalScrollBar()->maximum(), 0);
    for (int valor : {g.horizontalScrollBar()->maximum(), 3, 0}) {
        g.horizontalScrollBar()->setValue(valor);
        EXPECT_EQ(tot.columnAt(0), g.columnAt(0)) << valor;
    }
    EXPECT_EQ(tot.columnAt(0), 0);
}
