// The production plan by operation and its kanban variant: order groups, subtotals of the
// statuses present, operators as a maximum per subcentre, the grouped status counts against
// one count per subcentre, the kanban cards, the screens' re-query and the printed reports.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaPlano.h"
#include "FiltroTeste.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "sfc/plano/PlanoOperacao.h"
#include "sfc/plano/frmMovSFCPos.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// Operations starting from 1 to 31 January 2026, with all three statuses ticked unless the test
// passes others. The dates are yyyymmdd text, so comparing them as strings orders them as dates.
FiltroPlano Janeiro(StatusOP s = {true, true, true})
{
    return FiltroDeTodos(OpcaoData::InicioOperacao, u"20260101"_s, u"20260131"_s, s);
}

// Builds the plan from its single statement and returns each emitted line as its cells joined by
// "|". The grand totals and the counts are filled only when the caller passes a pointer for them.
QStringList Linhas(BancoTeste& t, const FiltroPlano& f, bool kanban, QVector<QStringList>* totais = nullptr,
                   ContagensPlano* contagens = nullptr)
{
    QStringList texto;
    MontaPlanoOperacao plano(1, kanban, f.status, [&](const LinhaOperacao& l) { texto << l.celulas.join(QLatin1Char('|')); });
    for (auto rs = t.bd().consulta(SqlPlanoPorOperacao(t.ctx(), f, kanban)); !rs.eof(); rs.proximo())
        plano.registro(LeRegistroOperacao(t.ctx(), rs, kanban));
    // Has to follow the last record and come before the totals and counts are read. An empty
    // result skips the loop and still gets here.
    plano.fim();
    if (totais)
        *totais = plano.linhasTotais(f.status);
    if (contagens)
        *contagens = plano.contagens();
    return texto;
}

// The count of one subcentre (empty: the whole range) as one statement per ticked status
// over the orders with an operation there: what the grouped read must give.
ContagemStatus ContaUmSubcentro(BancoTeste& t, const FiltroPlano& f, const QString& sub, bool kanban)
{
    // The additions below need every slot to start at zero; a status that is not ticked keeps that
    // zero.
    ContagemStatus k;
    const bool ticados[3] = {f.status.abertas, f.status.emProcesso, f.status.encerradas};
    for (int g = 0; g < 3; ++g) {
        if (!ticados[g])
            continue;
        // Exactly one status is true on each turn, so the condition built from it selects the
        // orders of status g alone.
        StatusOP so{g == 0, g == 1, g == 2};
        // The whole range is counted by its own statement, not by adding up the subcentres: order
        // 1 has operations in CORTE and in SOLDA, so a sum would count it twice.
        const QString onde = sub.isEmpty() ? QString(u"F.AOPFO_SUBCENTRO >= '"_s + f.subcentroInicial +
                                                     u"' AND F.AOPFO_SUBCENTRO <= '"_s + f.subcentroFinal +
                                                     u"'"_s)
                                           : QString(u"F.AOPFO_SUBCENTRO = '"_s + SubcentroFaixa(sub) + u"'"_s);
        // EXISTS keeps one row per order. Order 1 has operations 0010 and 0030 in CORTE; a plain
        // join would count it twice and give a quantity of 20 instead of 10. In the kanban variant
        // the card is also sought inside the EXISTS, so an order without a card drops out and one
        // with two cards still counts once.
        const QString sql =
            u"SELECT COUNT(CPRAOPSF.AOPSF_NUM_OP) AS OP, SUM(CPRAOPSF.AOPSF_QTD_FABRICAR) AS Q FROM CPRAOPSF "
                           "WHERE "_s +
            CondicaoStatus(so) +
            u" AND EXISTS (SELECT 1 FROM CPRAOPFO F"_s + (kanban ? u", ADMACARD K"_s : QString()) +
            u" WHERE F.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND F.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE "
                           "AND F.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP AND "_s +
            onde + u" AND F.AOPFO_DATA_INI >= '"_s + f.dataInicial + u"' AND F.AOPFO_DATA_INI <= '"_s +
            f.dataFinal + u"'"_s +
            (kanban ? u" AND K.ACARD_EMPRESA = F.AOPFO_EMPRESA AND K.ACARD_UNIDADE = F.AOPFO_UNIDADE "
                                     "AND K.ACARD_NUM_OP = F.AOPFO_NUM_OP"_s
                    : QString()) +
            u")"_s;
        // An aggregate without GROUP BY gives one row even when no order matches, so there is no
        // eof test. COUNT is then 0 and SUM is null, which has to read as 0.
        auto rs = t.bd().consulta(sql);
        const int n = rs.campo(u"OP"_s).toInt();
        const double q = rs.campo(u"Q"_s).toDouble();
        k.ordens[g] += n;
        k.quantidade[g] += q;
        k.ordens[Todas] += n;
        k.quantidade[Todas] += q;
    }
    return k;
}

// Text with one plan line per text line lets gtest print a readable difference when a comparison
// fails.
std::string J(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }
std::string J(const QString& l) { return l.toStdString(); }

// Prints the form's current result without a dialog: the responder chooses landscape and a PDF
// file, and the text of the last recorded report is returned.
QString Imprime(BancoTeste& t, FormConsulta& f)
{
    const QString pdf = QDir(t.pasta()).filePath(u"plano.pdf"_s);
    QFile::remove(pdf);
    // The responder holds a reference to the local pdf path, so the previous one must be put back
    // before returning; a later print would otherwise use a dead variable.
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = pdf;
        return true;
    });
    RelatoriosGravados rel;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    return rel.ultimo();
}

} // namespace

// In CORTE the open orders have hours 5 + 2 = 7 but operators max(2, 3) = 3, and the subcentre
// total takes max(3, 5, 1) = 5 operators. Order 1 has two lines there, yet counts once with its
// quantity of 10.
TEST(PlanoOperacao, GruposDeOrdemSubtotaisPresentesEModMaximo)
{
    BancoTeste t;
    PlantaPlano p(t);
    QVector<QStringList> totais;
    const QStringList esperado = {
        // Order 1 again after order 2's operation between its two.
        u"CORTE|0000000001|AB|P1|Peça um|10,00|0010|05/01/2026|08:00|10/01/2026|5,00|2"_s,
        u"CORTE|0000000002|PR|P2|Peça dois|20,00|0010|05/01/2026|09:00|12/01/2026|4,00|5"_s,
        u"CORTE|0000000001|AB|P1|Peça um|10,00|0030|05/01/2026|10:00|10/01/2026|2,00|3"_s,
        // A lot of 0: setup hours only.
        u"CORTE|0000000003|EN|P3|Chapa dobrada com furação dupla e acabamento escovado X|"
                       "123.456.789,50|0010|06/01/2026|07:00|09/01/2026|1,00|1"_s,
        u"Tot. OPs Abertas|1||||10,00|||||7,00|3"_s,
        u"Tot. OPs em Proc.|1||||20,00|||||4,00|5"_s,
        u"Tot. OPs Encerradas|1||||123.456.789,50|||||1,00|1"_s,
        u"Total no Subcentro|3||||123.456.819,50|||||12,00|5"_s,
        u"|||||||||||"_s,
        u"SOLDA|0000000001|AB|P1|Peça um|10,00|0020|06/01/2026|08:00|10/01/2026|1,50|4"_s,
        u"SOLDA|0000000004|EN|P1|Peça um|5,00|0010|07/01/2026|06:00|11/01/2026|6,00|1"_s,
        // No order in process there: no row for it.
        u"Tot. OPs Abertas|1||||10,00|||||1,50|4"_s,
        u"Tot. OPs Encerradas|1||||5,00|||||6,00|1"_s,
        u"Total no Subcentro|2||||15,00|||||7,50|4"_s,
    };
    EXPECT_EQ(J(Linhas(t, Janeiro(), false, &totais)), J(esperado));
    // Stops the test here if rows are missing, since the checks below index into the list. There
    // is one row per ticked status and then the total.
    ASSERT_EQ(totais.size(), 4);
    // Order 1 counted in both subcentres and once here; MOD 5 + 4.
    EXPECT_EQ(J(totais[0].join(QLatin1Char('|'))), J(u"Tot.Geral OPs Abertas|1||||10,00|||||8,50|7"_s));
    // The subcentre quantities add up to 123.456.834,50; order 1's 10 is in both, so the grand
    // total is 10 less. Hours have no such overlap: 12 + 7,5 = 19,50.
    EXPECT_EQ(J(totais[3].join(QLatin1Char('|'))), J(u"Total Geral|4||||123.456.824,50|||||19,50|9"_s));
}

// Compares the counts from the plan's reading with independent statements, for both variants and
// for status and date choices that leave some orders out.
TEST(PlanoOperacao, ContagensDaLeituraIguaisAUmaPorSubcentro)
{
    BancoTeste t;
    PlantaPlano p(t);
    struct Caso {
        StatusOP s;
        const char* ini;
        const char* fim;
    };
    for (bool kanban : {false, true})
        for (const Caso& c : {Caso{{true, true, true}, "20260101", "20260131"}, Caso{{true, false, true}, "20260101", "20260131"},
                              Caso{{false, true, true}, "20260106", "20260228"}, Caso{{true, true, false}, "20260101", "20260228"}}) {
            FiltroPlano f = Janeiro(c.s);
            f.dataInicial = QString::fromLatin1(c.ini);
            f.dataFinal = QString::fromLatin1(c.fim);
            ContagensPlano k;
            Linhas(t, f, kanban, nullptr, &k);
            for (const QString& sub : {u"CORTE"_s, u"SOLDA"_s, QString()}) {
                // The empty name stands for the whole range. A subcentre absent from the counts
                // gives a default value, so it is compared as zeros.
                const ContagemStatus a = sub.isEmpty() ? k.geral : k.porSubcentro.value(sub);
                const ContagemStatus b = ContaUmSubcentro(t, f, sub, kanban);
                for (int g = 0; g < 4; ++g) {
                    EXPECT_EQ(a.ordens[g], b.ordens[g]) << kanban << " " << c.ini << " " << sub.toStdString() << " " << g;
                    // The two sides may add the quantities in a different order, so the comparison
                    // allows for rounding.
                    EXPECT_DOUBLE_EQ(a.quantidade[g], b.quantidade[g]) << kanban << " " << sub.toStdString() << " " << g;
                }
            }
        }
    // "Abertas" and "Encerradas": order 4 (closed, no effective date) is not listed but counted.
    QVector<QStringList> totais;
    const QStringList linhas = Linhas(t, Janeiro({true, false, true}), false, &totais);
    EXPECT_FALSE(linhas.join(QLatin1Char('\n')).contains(u"0000000004"_s));
    // The order count and quantity come from the counts, the hours and operators from the listed
    // lines. That is why this row shows one order and 5,00 beside 0,00 hours and 0 operators.
    EXPECT_TRUE(linhas.contains(u"Tot. OPs Encerradas|1||||5,00|||||0,00|0"_s)) << J(linhas);
}

// Hours are added per record, so order 1's two cards double them: 5 + 5 + 2 + 2 = 14 in CORTE,
// while the order and its quantity count once. Orders 3 and 4 have no card and do not appear.
TEST(PlanoOperacao, KanbanUmRegistroPorCartaoEOrdensSemCartaoFora)
{
    BancoTeste t;
    PlantaPlano p(t);
    QVector<QStringList> totais;
    const QStringList esperado = {
        u"CORTE|0000000001|AB|P1|01|K001|Peça um|10,00|0010|05/01/2026|08:00|10/01/2026|5,00|2"_s,
        // The second card: the operation only.
        u"||||||||0010|05/01/2026|08:00|10/01/2026|5,00|2"_s,
        u"CORTE|0000000002|PR|P2|01|K003|Peça dois|20,00|0010|05/01/2026|09:00|12/01/2026|4,00|5"_s,
        u"CORTE|0000000001|AB|P1|01|K001|Peça um|10,00|0030|05/01/2026|10:00|10/01/2026|2,00|3"_s,
        u"||||||||0030|05/01/2026|10:00|10/01/2026|2,00|3"_s,
        u"Tot. OPs Abertas|1||||||10,00|||||14,00|3"_s,
        u"Tot. OPs em Proc.|1||||||20,00|||||4,00|5"_s,
        u"Total no Subcentro|2||||||30,00|||||18,00|5"_s,
        u"|||||||||||||"_s,
        u"SOLDA|0000000001|AB|P1|01|K001|Peça um|10,00|0020|06/01/2026|08:00|10/01/2026|1,50|4"_s,
        u"||||||||0020|06/01/2026|08:00|10/01/2026|1,50|4"_s,
        u"Tot. OPs Abertas|1||||||10,00|||||3,00|4"_s,
        u"Total no Subcentro|1||||||10,00|||||3,00|4"_s,
    };
    EXPECT_EQ(J(Linhas(t, Janeiro(), true, &totais)), J(esperado));
    ASSERT_EQ(totais.size(), 4);
    // In the grand totals a ticked status keeps its row at zero, whereas the subcentre subtotals
    // omit it.
    EXPECT_EQ(J(totais[2].join(QLatin1Char('|'))), J(u"Tot.Geral OPs Encerradas|0||||||0,00|||||0,00|0"_s));
    EXPECT_EQ(J(totais[3].join(QLatin1Char('|'))), J(u"Total Geral|2||||||30,00|||||21,00|9"_s));
}

TEST(FormPlanoOperacao, ConsultaGradesReconsultaERelatorios)
{
    BancoTeste t;
    PlantaPlano p(t);
    frmMovSFCPos f(t.ctx());
    EXPECT_EQ(f.lblData()->text(), u"Data de Início"_s);
    EXPECT_EQ(f.findChild<QWidget*>(u"frmData"_s), nullptr);
    // Created before the first query so that it covers the whole test; the last check expects no
    // message at all.
    MensagensGravadas msgs;
    // Six digits, a two-digit year: after the query the field must hold the full 01012026.
    DefineDigitosData(f.txtDataInicial(), u"010126"_s);
    DefineDigitosData(f.txtDataFinal(), u"31012026"_s);
    f.chkTipoRec(2)->setChecked(true);
    f.cmdConsultar_Click();
    EXPECT_EQ(DigitosData(f.txtDataInicial()), u"01012026"_s);
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.chkRelatorio()->isEnabled());
    EXPECT_GOLDEN("plano_operacao_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("plano_operacao_totais", TextoGrade(*f.grdConsultaT()));
    // The first page without a feed, a subcentre line per subcentre, the description cut at
    // 55, the wide quantity whole, the statuses after "ABERTAS".
    EXPECT_GOLDEN("plano_operacao_relatorio", Imprime(t, f));
    f.chkRelatorio()->setChecked(true);
    EXPECT_GOLDEN("plano_operacao_relatorio_quebra", Imprime(t, f));

    // "Abertas" unticked while the result is shown: queried again, the heading without it.
    f.chkTipoRec(0)->click();
    // The heading row, the two statuses still ticked and the total.
    EXPECT_EQ(f.grdConsultaT()->linhas(), 4);
    EXPECT_EQ(f.grdConsultaT()->texto(1, 0), u"Tot.Geral OPs em Proc."_s);
    f.chkRelatorio()->setChecked(false);
    EXPECT_TRUE(Imprime(t, f).contains(u"PLANO DE PRODUÇÃO - STATUS DE OP:  EM PROCESSO ENCERRADAS"_s));

    // A range without operations: "Sem movimento", the totals still there, no re-query.
    DefineDigitosData(f.txtDataInicial(), u"01012025"_s);
    DefineDigitosData(f.txtDataFinal(), u"31012025"_s);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"Sem movimento"_s);
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.chkRelatorio()->isEnabled());
    f.chkTipoRec(0)->click();
    // This click ticks "Abertas" again, so a new query would give five rows: the heading, three
    // statuses and the total.
    EXPECT_EQ(f.grdConsultaT()->linhas(), 4) << "no query after Sem movimento";
    EXPECT_TRUE(msgs.textos().isEmpty());
}

TEST(FormPlanoOperacao, KanbanGradeERelatorioEmDuasLinhas)
{
    BancoTeste t;
    PlantaPlano p(t);
    frmMovSFCPok f(t.ctx());
    EXPECT_EQ(f.windowTitle().contains(u"Consulta Plano de Produção por Operação - Kanban"_s), true);
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("plano_kanban_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("plano_kanban_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_GOLDEN("plano_kanban_relatorio", Imprime(t, f));
}

TEST(FormPlanoOperacao, PaginasPelaReservaDeCadaVariante)
{
    BancoTeste t;
    PlantaSfc s(t);
    s.subcentro(u"CORTE"_s, u"Corte a laser"_s);
    s.item(u"P1"_s, u"Peça um"_s);
    // Passing false leaves out the sample orders, so the pages hold only the 80 orders added
    // below.
    PlantaPlano p(t, false);
    for (int i = 10; i < 90; ++i) {
        const QString op = u"%1"_s.arg(i, 10, 10, QLatin1Char('0'));
        p.ordem(op, u"P1"_s, 1, kDataNula, kDataNula, u"20260120"_s, u"ESTOQUE"_s);
        p.operacao(op, u"0010"_s, u"CORTE"_s, u"20260115"_s, u"0800"_s, 1, 1, 1,
                   u"1"_s);
        p.cartao(u"C%1"_s.arg(i), op, u"01"_s);
    }
    // The operation rows of the first page.
    const auto primeiraPagina = [&](FormConsulta& f) {
        f.cmdConsultar_Click();
        const QString r = Imprime(t, f);
        // Skipping empty parts drops the empty text before the first page mark, so index 0 is the
        // first page.
        const QStringList paginas = r.split(QRegularExpression(u"=== PÁGINA \\d+ ===\\n"_s), Qt::SkipEmptyParts);
        // A second page proves that the first one is full, so its row count measures the page's
        // capacity and not the amount of data.
        EXPECT_GE(paginas.size(), 2);
        // The word boundaries count the operation number 0010 but not the end of order 0000000010.
        return static_cast<int>(paginas.value(0).count(QRegularExpression(u"\\b0010\\b"_s)));
    };
    frmMovSFCPos pos(t.ctx());
    frmMovSFCPok pok(t.ctx());
    const int a = primeiraPagina(pos), b = primeiraPagina(pok);
    // By operation: header 10, the subcentre line, a row while L + 2 < N: N - 13 rows.
    // Kanban: header 11, the subcentre line, two lines a row while L + 3 < N.
    const int n = a + 13;
    // Keeps n above 23, so n - 16 below is positive and the integer division rounds down.
    ASSERT_GT(a, 10);
    // With n = 60, a is 47. The kanban page starts its rows at L = 12 and goes on in steps of 2
    // while L < 57, the last at 56: 23 rows, which is (60 - 16) / 2 + 1.
    EXPECT_EQ(b, (n - 16) / 2 + 1);
}
