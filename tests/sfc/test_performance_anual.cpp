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

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

const QString N = QStringLiteral("00000000");

void Ordem(BancoTeste& t, const QString& op, const QString& emissao, const QString& efet, const QString& nec, const QString& ter)
{
    t.insere(QStringLiteral("CPRAOPSF"), {{QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("AOPSF_NUM_OP"), op},
                                          {QStringLiteral("AOPSF_COD_ITEM"), QStringLiteral("I1")},
                                          {QStringLiteral("AOPSF_DATA_EMISSAO"), emissao},
                                          {QStringLiteral("AOPSF_DATA_EFET"), efet},
                                          {QStringLiteral("AOPSF_DATA_NEC"), nec},
                                          {QStringLiteral("AOPSF_DATA_TER"), ter}});
}

// 2025: three orders issued in January; one started in February and ended in March on time, one
// started in February and ended in April late, one ended in April without a need date; an order
// of another unit.
void Planta(BancoTeste& t)
{
    Ordem(t, QStringLiteral("0000000001"), QStringLiteral("20250105"), QStringLiteral("20250203"), QStringLiteral("20250331"),
          QStringLiteral("20250320"));
    Ordem(t, QStringLiteral("0000000002"), QStringLiteral("20250110"), QStringLiteral("20250210"), QStringLiteral("20250301"),
          QStringLiteral("20250415"));
    Ordem(t, QStringLiteral("0000000003"), QStringLiteral("20250120"), N, N, QStringLiteral("20250402"));
    t.insere(QStringLiteral("CPRAOPSF"), {{QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("UN02")},
                                          {QStringLiteral("AOPSF_NUM_OP"), QStringLiteral("0000000009")},
                                          {QStringLiteral("AOPSF_DATA_EMISSAO"), QStringLiteral("20250105")}});
}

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
    EXPECT_EQ(Linhas(PerformanceAnual(t.ctx(), QStringLiteral("2025"))).join(QLatin1Char(' ')),
              QStringList({"ORDENS EFETIVADAS:0,2,0,0,0,0,0,0,0,0,0,0=2",
                           "ORDENS EMITIDAS:3,0,0,0,0,0,0,0,0,0,0,0=3",
                           "ORDENS ENCERRADAS COM ATRASO:0,0,0,1,0,0,0,0,0,0,0,0=1",
                           "ORDENS ENCERRADAS NO PRAZO:0,0,1,1,0,0,0,0,0,0,0,0=2",
                           "SALDO DE ORDENS EM ABERTO:3,0,-1,-2,0,0,0,0,0,0,0,0=0"})
                  .join(QLatin1Char(' ')));
    EXPECT_TRUE(PerformanceAnual(t.ctx(), QStringLiteral("2024")).isEmpty());
    EXPECT_EQ(t.valor(SqlAnosPerformance(t.ctx())).toString(), QStringLiteral("2025"));
}

TEST(PerformanceAnual, DivisorDaMedia)
{
    const QDate maio(2026, 5, 20);
    for (const auto& [ano, divisor] : {std::pair{"2025", 12}, std::pair{"2026", 5}, std::pair{"2027", 12}})
        EXPECT_EQ(DivisorMedia(QString::fromLatin1(ano), maio), divisor) << ano;
}

TEST(PerformanceAnual, DoisCodigosNumaDescricaoSomamEmCadaMes)
{
    BancoTeste t;
    t.bd().executa(QStringLiteral("DROP VIEW VIEWSFCOPRES"));
    t.bd().executa(QStringLiteral("CREATE TABLE VIEWSFCOPRES (EMPRESA CHAR(2), UNIDADE CHAR(8), ANOMES CHAR(6), STATUS CHAR(2),"
                                  " DESCSTATUS CHAR(40), QUANTIDADE NUMERIC(15,2))"));
    const auto linha = [&t](const char* anomes, const char* status, const char* desc, double q) {
        t.insere(QStringLiteral("VIEWSFCOPRES"), {{QStringLiteral("EMPRESA"), QStringLiteral("01")},
                                                  {QStringLiteral("UNIDADE"), QStringLiteral("UN01    ")},
                                                  {QStringLiteral("ANOMES"), QString::fromLatin1(anomes)},
                                                  {QStringLiteral("STATUS"), QString::fromLatin1(status)},
                                                  {QStringLiteral("DESCSTATUS"), QString::fromLatin1(desc)},
                                                  {QStringLiteral("QUANTIDADE"), q}});
    };
    linha("202503", "A", "ABERTAS", 4);
    linha("202503", "B", "ABERTAS", 6);
    linha("202505", "B", "ABERTAS", 1);
    linha("202507", "C", "SALDO", -1234567);
    EXPECT_EQ(Linhas(PerformanceAnual(t.ctx(), QStringLiteral("2025"))).join(QLatin1Char(' ')).toStdString(),
              "ABERTAS:0,0,10,0,1,0,0,0,0,0,0,0=11 SALDO:0,0,0,0,0,0,-1234567,0,0,0,0,0=-1234567");
    // The grid: the month cell adds both codes; negatives in red, the total and average too.
    frmConSFCOpr f(t.ctx());
    EXPECT_EQ(Enter(f, QStringLiteral("txtEntregaInicial"), QStringLiteral("25")), QStringList());
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("performance_anual_grade", TextoGrade(*f.grdconsulta()));
    const Grade& g = *f.grdconsulta();
    const QColor vermelho(255, 0, 0);
    EXPECT_EQ(g.corTexto(2, f.colunaDe(QStringLiteral("M7"))), vermelho);
    EXPECT_EQ(g.corTexto(2, f.colunaDe(QStringLiteral("Total"))), vermelho);
    EXPECT_EQ(g.corTexto(2, f.colunaDe(QStringLiteral("Media"))), vermelho);
    EXPECT_NE(g.corTexto(2, f.colunaDe(QStringLiteral("M6"))), vermelho);
    EXPECT_NE(g.corTexto(1, f.colunaDe(QStringLiteral("Total"))), vermelho);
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
    for (const Caso& c : {Caso{"", "Ano inválido, deverá ser informado."}, Caso{"2024", "Não existe informação para os parâmetros informados."}}) {
        f.caixa(QStringLiteral("txtEntregaInicial"))->setText(QString::fromLatin1(c.ano));
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.ano;
        EXPECT_EQ(f.focusWidget(), f.caixa(QStringLiteral("txtEntregaInicial"))) << c.ano;
        EXPECT_FALSE(f.cmdImprimir()->isEnabled()) << c.ano;
    }
    // A past year: the average over twelve months.
    f.caixa(QStringLiteral("txtEntregaInicial"))->setText(QStringLiteral("2025"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.divisor(), 12);
    EXPECT_EQ(f.celula(2, QStringLiteral("Total")), QStringLiteral("3"));
    EXPECT_EQ(f.celula(2, QStringLiteral("Media")), QStringLiteral("0"));
    EXPECT_EQ(f.celula(2, QStringLiteral("M2")), QStringLiteral("0"));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
}
