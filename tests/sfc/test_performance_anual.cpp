// The yearly performance of production orders: what the view counts, the divisor of the
// average, two codes on one description, the grid's colours, the refusals and the report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/CamposAcompanhamento.h"
#include "sfc/acompanhamento/PerformanceAnual.h"
#include "sfc/acompanhamento/frmConSFCOpr.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// Eight zeros in a yyyyMMdd text column mean that the date is not set; order 3 below uses this for
// both its effectivation and its need date.
const QString N = u"00000000"_s;

// Every order planted here shares company 01, unit UN01 and item I1, so the tests differ only by
// the four dates, each given as yyyyMMdd text.
void Ordem(BancoTeste& t, const QString& op, const QString& emissao, const QString& efet, const QString& nec, const QString& ter)
{
    t.insere(u"CPRAOPSF"_s, {{u"AOPSF_EMPRESA"_s, u"01"_s},
                                          {u"AOPSF_UNIDADE"_s, u"UN01"_s},
                                          {u"AOPSF_NUM_OP"_s, op},
                                          {u"AOPSF_COD_ITEM"_s, u"I1"_s},
                                          {u"AOPSF_DATA_EMISSAO"_s, emissao},
                                          {u"AOPSF_DATA_EFET"_s, efet},
                                          {u"AOPSF_DATA_NEC"_s, nec},
                                          {u"AOPSF_DATA_TER"_s, ter}});
}

// 2025: three orders issued in January; one started in February and ended in March on time, one
// started in February and ended in April late, one ended in April without a need date; an order
// of another unit.
void Planta(BancoTeste& t)
{
    // Ended on 20 March against a need date of 31 March: counted on time, in the month of the end
    // and not of the issue.
    Ordem(t, u"0000000001"_s, u"20250105"_s, u"20250203"_s, u"20250331"_s,
          u"20250320"_s);
    // Needed by 1 March but ended on 15 April, so it is the single late order, counted in April.
    Ordem(t, u"0000000002"_s, u"20250110"_s, u"20250210"_s, u"20250301"_s,
          u"20250415"_s);
    // With no effectivation it stays out of the effectivated row, which totals 2 for three issued
    // orders. With no need date to miss, its April end counts as on time.
    Ordem(t, u"0000000003"_s, u"20250120"_s, N, N, u"20250402"_s);
    // Issued in January 2025 as well: if the unit were not filtered, January would show 4 issued
    // orders instead of 3.
    t.insere(u"CPRAOPSF"_s, {{u"AOPSF_EMPRESA"_s, u"01"_s},
                                          {u"AOPSF_UNIDADE"_s, u"UN02"_s},
                                          {u"AOPSF_NUM_OP"_s, u"0000000009"_s},
                                          {u"AOPSF_DATA_EMISSAO"_s, u"20250105"_s}});
}

// Gives one text per row, "description:month1,...,month12=total", with the values rounded to whole
// numbers, so a difference in decimals alone would not show here.
QStringList Linhas(const QVector<LinhaPerformance>& r)
{
    QStringList l;
    for (const LinhaPerformance& p : r) {
        QStringList m;
        for (double v : p.meses)
            m << QString::number(v, 'f', 0);
        l << p.descricao + QLatin1Char(':') + m.join(QLatin1Char(',')) + QLatin1Char('=') + QString::number(p.total, 'f', 0);
    }
    return l;
}

} // namespace

TEST(PerformanceAnual, AVisaoContaOrdensPorStatusEMes)
{
    BancoTeste t;
    Planta(t);
    // The balance is issued minus ended in each month: 3 in January, -1 in March, -1 - 1 = -2 in
    // April, which sums to 0. Effectivation does not change it, hence the 0 in February. The rows
    // are expected in order of description.
    EXPECT_EQ(Linhas(PerformanceAnual(t.ctx(), u"2025"_s)).join(QLatin1Char(' ')),
              QStringList({"ORDENS EFETIVADAS:0,2,0,0,0,0,0,0,0,0,0,0=2",
                           "ORDENS EMITIDAS:3,0,0,0,0,0,0,0,0,0,0,0=3",
                           "ORDENS ENCERRADAS COM ATRASO:0,0,0,1,0,0,0,0,0,0,0,0=1",
                           "ORDENS ENCERRADAS NO PRAZO:0,0,1,1,0,0,0,0,0,0,0,0=2",
                           "SALDO DE ORDENS EM ABERTO:3,0,-1,-2,0,0,0,0,0,0,0,0=0"})
                  .join(QLatin1Char(' ')));
    // A year without orders gives an empty list rather than rows of zeros; the form test below
    // expects a message for this same year.
    EXPECT_TRUE(PerformanceAnual(t.ctx(), u"2024"_s).isEmpty());
    EXPECT_EQ(t.valor(SqlAnosPerformance(t.ctx())).toString(), u"2025"_s);
}

TEST(PerformanceAnual, DivisorDaMedia)
{
    const QDate maio(2026, 5, 20);
    // Only the current year is divided by its months so far, here 5 for May; a past or a future
    // year takes 12. The reference date is passed in, so the result does not depend on the day of
    // the run.
    for (const auto& [ano, divisor] : {std::pair{"2025", 12}, std::pair{"2026", 5}, std::pair{"2027", 12}})
        EXPECT_EQ(DivisorMedia(QString::fromLatin1(ano), maio), divisor) << ano;
}

TEST(PerformanceAnual, DoisCodigosNumaDescricaoSomamEmCadaMes)
{
    BancoTeste t;
    // A plain table takes the view's name, so that rows with chosen codes and descriptions can be
    // inserted directly. This must come before the first read.
    t.bd().executa(u"DROP VIEW VIEWSFCOPRES"_s);
    t.bd().executa(u"CREATE TABLE VIEWSFCOPRES (EMPRESA CHAR(2), UNIDADE CHAR(8), ANOMES CHAR(6), STATUS CHAR(2),"
                                  " DESCSTATUS CHAR(40), QUANTIDADE NUMERIC(15,2))"_s);
    const auto linha = [&t](const char* anomes, const char* status, const char* desc, double q) {
        t.insere(u"VIEWSFCOPRES"_s, {{u"EMPRESA"_s, u"01"_s},
                                                  {u"UNIDADE"_s, u"UN01    "_s},
                                                  {u"ANOMES"_s, QString::fromLatin1(anomes)},
                                                  {u"STATUS"_s, QString::fromLatin1(status)},
                                                  {u"DESCSTATUS"_s, QString::fromLatin1(desc)},
                                                  {u"QUANTIDADE"_s, q}});
    };
    // Codes A and B share one description and must merge into one row: March is 4 + 6 = 10, and
    // with 1 in May the total is 11.
    linha("202503", "A", "ABERTAS", 4);
    linha("202503", "B", "ABERTAS", 6);
    linha("202505", "B", "ABERTAS", 1);
    linha("202507", "C", "SALDO", -1234567);
    EXPECT_EQ(Linhas(PerformanceAnual(t.ctx(), u"2025"_s)).join(QLatin1Char(' ')).toStdString(),
              "ABERTAS:0,0,10,0,1,0,0,0,0,0,0,0=11 SALDO:0,0,0,0,0,0,-1234567,0,0,0,0,0=-1234567");
    // The grid: the month cell adds both codes; negatives in red, the total and average too.
    frmConSFCOpr f(t.ctx());
    // The year is typed with two digits and has to reach the query as 2025, since the planted rows
    // are all of that year and the colour checks below need them.
    EXPECT_EQ(Enter(f, u"txtEntregaInicial"_s, u"25"_s), QStringList());
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("performance_anual_grade", TextoGrade(*f.grdconsulta()));
    const Grade& g = *f.grdconsulta();
    const QColor vermelho(255, 0, 0);
    // Row 0 holds the headings, so row 2 is SALDO, whose only value is the negative one of July.
    EXPECT_EQ(g.corTexto(2, f.colunaDe(u"M7"_s)), vermelho);
    EXPECT_EQ(g.corTexto(2, f.colunaDe(u"Total"_s)), vermelho);
    EXPECT_EQ(g.corTexto(2, f.colunaDe(u"Media"_s)), vermelho);
    // The colour goes by cell and not by row: June of the same row is zero and stays out of red,
    // as does the positive total of ABERTAS.
    EXPECT_NE(g.corTexto(2, f.colunaDe(u"M6"_s)), vermelho);
    EXPECT_NE(g.corTexto(1, f.colunaDe(u"Total"_s)), vermelho);
    EXPECT_GOLDEN("performance_anual_relatorio", ImprimePdf(t, f));
}

TEST(FormPerformanceAnual, AnoRecusadoSemInformacaoEMedia)
{
    BancoTeste t;
    Planta(t);
    frmConSFCOpr f(t.ctx());
    struct Caso {
        const char* ano;
        const char* mensagem;
    };
    // The empty year is refused as missing, while 2024 is a valid year that has no rows; both
    // leave the focus on the year and printing disabled.
    for (const Caso& c : {Caso{"", "Ano inválido, deverá ser informado."}, Caso{"2024", "Não existe informação para os parâmetros informados."}}) {
        f.caixa(u"txtEntregaInicial"_s)->setText(QString::fromLatin1(c.ano));
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.ano;
        EXPECT_EQ(f.focusWidget(), f.caixa(u"txtEntregaInicial"_s)) << c.ano;
        EXPECT_FALSE(f.cmdImprimir()->isEnabled()) << c.ano;
    }
    // A past year: the average over twelve months.
    f.caixa(u"txtEntregaInicial"_s)->setText(u"2025"_s);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.divisor(), 12);
    // Row 2 is the issued orders, all 3 in January. The average 3 / 12 = 0.25 is shown without
    // decimals as 0, and a month without orders shows 0 rather than a blank.
    EXPECT_EQ(f.celula(2, u"Total"_s), u"3"_s);
    EXPECT_EQ(f.celula(2, u"Media"_s), u"0"_s);
    EXPECT_EQ(f.celula(2, u"M2"_s), u"0"_s);
    // The same form had printing disabled by the two refusals above, so a successful query has to
    // enable it again.
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
}
