// Planned against reported hours by subcentre: the levels, the subtotals, hours on an operation
// the sheet lacks with and without "Só OPs com folha de operação", the statuses, the sort, the
// grids and the report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/base/TextoOps.h"
#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/HorasSubcentro.h"
#include "sfc/acompanhamento/frmMovSFCPohS.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

void Ordem(BancoTeste& t, const char* op, double qtd, const char* efet, const char* ter)
{
    t.insere(s("CPRAOPSF"), {{s("AOPSF_EMPRESA"), s("01")}, {s("AOPSF_UNIDADE"), s("UN01")}, {s("AOPSF_NUM_OP"), s(op)},
                             {s("AOPSF_COD_ITEM"), s("P1")}, {s("AOPSF_QTD_FABRICAR"), qtd}, {s("AOPSF_DATA_EFET"), s(efet)},
                             {s("AOPSF_DATA_TER"), s(ter)}, {s("AOPSF_DATA_INI"), s("20260105")}, {s("AOPSF_DATA_NEC"), s("20260110")}});
}

void Operacao(BancoTeste& t, const char* op, const char* operacao, const char* subcentro, double lote, double execucao,
              double preparacao)
{
    t.insere(s("CPRAOPFO"), {{s("AOPFO_EMPRESA"), s("01")}, {s("AOPFO_UNIDADE"), s("UN01")}, {s("AOPFO_NUM_OP"), s(op)},
                             {s("AOPFO_OPERACAO"), s(operacao)}, {s("AOPFO_PRIO_SCT"), s("01")}, {s("AOPFO_SUBCENTRO"), s(subcentro)},
                             {s("AOPFO_LOT_PRODUCAO"), lote}, {s("AOPFO_EXECUCAO"), execucao}, {s("AOPFO_PREPARACAO"), preparacao}});
}

// A report of an operation on a subcentre with its hours rows (recorded on its start date).
void Apontamento(BancoTeste& t, const char* op, const char* operacao, const char* subcentro, const char* maquina, const char* dia,
                 std::initializer_list<double> horas)
{
    t.insere(s("CPRAAPON"), {{s("AAPON_NUM_OP"), s(op)}, {s("AAPON_NUM_OPERACAO"), s(operacao)}, {s("AAPON_SUBCENTRO"), s(subcentro)},
                             {s("AAPON_MAQUINA"), s(maquina)}, {s("AAPON_DATA_INICIO"), s(dia)}, {s("AAPON_HORA_INICIO"), s("0800000000")},
                             {s("AAPON_DATA_TERMINO"), s(dia)}, {s("AAPON_HORA_TERMINO"), s("1200000000")}, {s("AAPON_DATA_CAD"), s(dia)}});
    for (double h : horas)
        t.insere(s("CPRAAPOD"), {{s("AAPOD_MAQUINA"), s(maquina)}, {s("AAPOD_DATA_INICIO"), s(dia)}, {s("AAPOD_HORA_INICIO"), s("0800000000")},
                                 {s("AAPOD_DATA_APON"), s(dia)}, {s("AAPOD_QTD_HORAS"), h}});
}

// In process: order 1 (100) plans 12 hours at SC1 (0010: 10 x 1 + 2) and 5 at SC2 (0020:
// 2 x 2 + 1), its 0030 at SC1 has no report; reports 7 (and 0) hours on 0010, 4 on 0020 and 2
// on 0040, which its sheet lacks. Order 2 (20) plans 2 at SC1, reports 3. Ended: order 3 plans
// 1 at SC2, reports 1.5; order 4 (ended, never effectivated) plans 1 at SC3 (no subcentre row),
// reports 2.
void Planta(BancoTeste& t)
{
    t.insere(s("GRLASBCT"), {{s("EMPRESA"), s("01")}, {s("SUBCENTRO"), s("SC1")}, {s("DESC_SUBCENTRO"), s("Usinagem")}});
    t.insere(s("GRLASBCT"), {{s("EMPRESA"), s("01")}, {s("SUBCENTRO"), s("SC2")}, {s("DESC_SUBCENTRO"), s("Montagem")}});
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P1")}, {s("AITCD_DESCRICAO"), s("Bomba")}});
    Ordem(t, "0000000001", 100, "20260102", "00000000");
    Operacao(t, "0000000001", "0010", "SC1", 10, 1, 2);
    Operacao(t, "0000000001", "0020", "SC2", 50, 2, 1);
    Operacao(t, "0000000001", "0030", "SC1", 10, 1, 0);
    Apontamento(t, "0000000001", "0010", "SC1", "M1", "20260106", {7, 0});
    Apontamento(t, "0000000001", "0020", "SC2", "M2", "20260107", {4});
    Apontamento(t, "0000000001", "0040", "SC1", "M1", "20260108", {2});
    Ordem(t, "0000000002", 20, "20260102", "00000000");
    Operacao(t, "0000000002", "0010", "SC1", 10, 1, 0);
    Apontamento(t, "0000000002", "0010", "SC1", "M1", "20260109", {3});
    Ordem(t, "0000000003", 10, "20260102", "20260115");
    Operacao(t, "0000000003", "0010", "SC2", 10, 1, 0);
    Apontamento(t, "0000000003", "0010", "SC2", "M2", "20260110", {1.5});
    Ordem(t, "0000000004", 5, "00000000", "20260115");
    Operacao(t, "0000000004", "0010", "SC3", 5, 1, 0);
    Apontamento(t, "0000000004", "0010", "SC3", "M3", "20260111", {2});
}

QStringList Linhas(const ResultadoHorasSubcentro& r)
{
    QStringList l;
    for (const LinhaHorasSubcentro& x : r.linhas)
        l << (x.tipo == LinhaHorasSubcentro::Separador
                  ? QString()
                  : QStringList{x.subcentro, x.op, x.descricao, x.operacao, QString::number(x.prevista), QString::number(x.apontada)}.join(
                        QLatin1Char('|')));
    return l;
}

} // namespace

TEST(HorasSubcentro, NiveisSubtotaisFolhaEStatus)
{
    BancoTeste t;
    Planta(t);
    struct Caso {
        int nivel;
        bool subTotal, soComFolha, emProcesso, encerradas;
        QStringList linhas;
    };
    const Caso casos[] = {
        {PorOperacao, false, false, true, false,
         {s("SC1|0000000001|Bomba|0010|12|7"), s("SC1|0000000001|Bomba|0040|0|2"), s("SC1|0000000002|Bomba|0010|2|3"),
          s("SC2|0000000001|Bomba|0020|5|4")}},
        // Order subtotal, subcentre subtotal and an empty row at each change, the last one too.
        {PorOperacao, true, false, true, false,
         {s("SC1|0000000001|Bomba|0010|12|7"), s("SC1|0000000001|Bomba|0040|0|2"), s("|0000000001|Total||12|9"),
          s("SC1|0000000002|Bomba|0010|2|3"), s("|0000000002|Total||2|3"), s("SC1||Total||14|12"), QString(),
          s("SC2|0000000001|Bomba|0020|5|4"), s("|0000000001|Total||5|4"), s("SC2||Total||5|4"), QString()}},
        // The operation the sheet lacks goes; by order the sheet's subcentre is enough.
        {PorOperacao, false, true, true, false,
         {s("SC1|0000000001|Bomba|0010|12|7"), s("SC1|0000000002|Bomba|0010|2|3"), s("SC2|0000000001|Bomba|0020|5|4")}},
        {PorSubcentroOP, true, true, true, false,
         {s("SC1|0000000001|Bomba||12|9"), s("SC1|0000000002|Bomba||2|3"), s("SC1|Total|||14|12"), QString(),
          s("SC2|0000000001|Bomba||5|4"), s("SC2|Total|||5|4"), QString()}},
        // By subcentre no subtotals; an unregistered subcentre; the never effectivated ended
        // order only under "Encerradas" alone.
        {PorSubcentro, true, false, true, false, {s("SC1||Usinagem||14|12"), s("SC2||Montagem||5|4")}},
        {PorSubcentro, false, false, false, true, {s("SC2||Montagem||1|1.5"), s("SC3||SUBCENTRO NÃO CADASTRADO||1|2")}},
        {PorSubcentro, false, false, true, true, {s("SC1||Usinagem||14|12"), s("SC2||Montagem||6|5.5")}},
    };
    for (const Caso& c : casos) {
        FiltroHorasSubcentro f;
        f.subcentroInicial = QString(15, QLatin1Char(' '));
        f.subcentroFinal = QString(15, QLatin1Char('Z'));
        f.nivel = c.nivel;
        f.subTotal = c.subTotal;
        f.soComFolha = c.soComFolha;
        f.emProcesso = c.emProcesso;
        f.encerradas = c.encerradas;
        EXPECT_EQ(Linhas(HorasPorSubcentro(t.ctx(), f)), c.linhas) << c.nivel << c.subTotal << c.soComFolha << c.encerradas;
    }
    // The subcentre range leaves out the reports and the planned hours outside it.
    FiltroHorasSubcentro f;
    f.subcentroInicial = Pad(s("SC2"), 15);
    f.subcentroFinal = Pad(s("SC2"), 15);
    f.nivel = PorSubcentro;
    f.encerradas = true;
    EXPECT_EQ(Linhas(HorasPorSubcentro(t.ctx(), f)), QStringList{s("SC2||Montagem||6|5.5")});
}

// An operation reported on several times (two machines, two days) plans its hours once at every
// level, and its reported hours add.
TEST(HorasSubcentro, OperacaoDeVariosApontamentosPrevistaUmaVez)
{
    BancoTeste t;
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P1")}, {s("AITCD_DESCRICAO"), s("Bomba")}});
    Ordem(t, "0000000001", 100, "20260102", "00000000");
    Operacao(t, "0000000001", "0010", "SC1", 10, 1, 2);
    Apontamento(t, "0000000001", "0010", "SC1", "M1", "20260106", {7});
    Apontamento(t, "0000000001", "0010", "SC1", "M2", "20260106", {1});
    Apontamento(t, "0000000001", "0010", "SC1", "M1", "20260107", {2, 0.5});
    const std::pair<int, const char*> casos[] = {{PorOperacao, "SC1|0000000001|Bomba|0010|12|10.5"},
                                                 {PorSubcentroOP, "SC1|0000000001|Bomba||12|10.5"},
                                                 {PorSubcentro, "SC1||SUBCENTRO NÃO CADASTRADO||12|10.5"}};
    for (const auto& [nivel, linha] : casos) {
        FiltroHorasSubcentro f;
        f.subcentroInicial = QString(15, QLatin1Char(' '));
        f.subcentroFinal = QString(15, QLatin1Char('Z'));
        f.nivel = nivel;
        EXPECT_EQ(Linhas(HorasPorSubcentro(t.ctx(), f)), QStringList{s(linha)}) << nivel;
    }
}

TEST(FormHorasSubcentro, GradesOrdenacaoRelatorioEChecagens)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPohS f(t.ctx());
    f.chkSubTotal()->setChecked(true);
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("horas_subcentro_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("horas_subcentro_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_GOLDEN("horas_subcentro_relatorio", ImprimePdf(t, f));
    // With "Sub Total" the heading does not sort.
    const QString antes = TextoGrade(*f.grdconsulta());
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(s("Percentual")));
    EXPECT_EQ(TextoGrade(*f.grdconsulta()), antes);

    // Without it the percentage sorts by its value ("150,00 %" last), ascending first.
    f.chkSubTotal()->click();
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(s("Percentual")));
    QStringList ordem;
    for (int i = 1; i < f.grdconsulta()->linhas(); ++i)
        ordem << f.celula(i, s("Percentual"));
    EXPECT_EQ(ordem, QStringList({s("0,00 %"), s("58,33 %"), s("80,00 %"), s("150,00 %")}));

    // Neither status: refused, the focus on "Em Processo".
    MensagensGravadas m;
    f.chkTipoRec(1)->click();
    EXPECT_EQ(m.textos(), QStringList{s("Pelo menos uma opção deverá ser escolhida")});
    EXPECT_EQ(f.focusWidget(), f.chkTipoRec(1));
    // A reversed subcentre range: refused, the focus on the final subcentre.
    f.cmdLimpar_Click();
    f.caixa(s("txtSubCentroInicial"))->setText(s("SC9"));
    f.caixa(s("txtSubCentroFinal"))->setText(s("SC1"));
    MensagensGravadas m2;
    f.cmdConsultar_Click();
    EXPECT_EQ(m2.textos(), QStringList{kMsgSubcentroHoras});
    EXPECT_EQ(f.focusWidget(), f.caixa(s("txtSubCentroFinal")));
}

// A long list shows its first rows before the last is read, and ends as the whole reading: the
// rows in order with their subtotals, the grand total once the last row came.
TEST(FormHorasSubcentro, ListaLongaMostraAsPrimeirasLinhasAntesDaUltima)
{
    BancoTeste t;
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P1")}, {s("AITCD_DESCRICAO"), s("Bomba")}});
    constexpr int kOrdens = 90;
    {
        plat::Transacao tr(t.ctx().bd());
        for (int i = 1; i <= kOrdens; ++i) {
            const QByteArray op = QString::number(i).rightJustified(10, QLatin1Char('0')).toLatin1();
            const QByteArray maquina = QString::number(i).prepend(QLatin1Char('M')).toLatin1();
            Ordem(t, op.constData(), 10, "20260102", "00000000");
            Operacao(t, op.constData(), "0010", i % 2 ? "SC1" : "SC2", 10, 1, 0);
            Apontamento(t, op.constData(), "0010", i % 2 ? "SC1" : "SC2", maquina.constData(), "20260106", {double(i)});
        }
        tr.confirma();
    }
    FiltroHorasSubcentro todas;
    todas.subcentroInicial = QString(15, QLatin1Char(' '));
    todas.subcentroFinal = QString(15, QLatin1Char('Z'));
    todas.subTotal = true;
    const ResultadoHorasSubcentro inteira = HorasPorSubcentro(t.ctx(), todas);
    ASSERT_EQ(inteira.linhas.size(), 2 * kOrdens + 4);

    frmMovSFCPohS f(t.ctx());
    f.show();
    f.chkSubTotal()->setChecked(true);
    f.cmdConsultar_Click();
    ASSERT_TRUE(f.lendo());
    EXPECT_LT(f.grdconsulta()->linhas() - 1, inteira.linhas.size());
    EXPECT_FALSE(f.grdConsultaT()->isVisible());
    f.aguardaLeitura();
    const Grade& g = *f.grdconsulta();
    ASSERT_EQ(g.linhas() - 1, inteira.linhas.size());
    for (int l = 1; l < g.linhas(); ++l)
        EXPECT_EQ(f.celula(l, s("OP")).trimmed(), inteira.linhas[l - 1].op) << l;
    EXPECT_TRUE(f.grdConsultaT()->isVisible());
    EXPECT_EQ(f.grdConsultaT()->texto(1, f.colunaDe(s("Apontada"))).trimmed(), NumeroTela(inteira.apontada, 2));
    EXPECT_EQ(inteira.apontada, kOrdens * (kOrdens + 1) / 2);
}
