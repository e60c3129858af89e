// The production summary of a week by subcentre: how an order spreads over the week's days,
// where production lands, the percentage rule, the week read from the calendar (a short week
// repeating its last date), the one read of all orders' production against the read per order,
// and the screen's refusals, grids and report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "sfc/acompanhamento/CamposAcompanhamento.h"
#include "sfc/acompanhamento/ResumoSemana.h"
#include "sfc/acompanhamento/frmMovSFCRps.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QStringList Semana(const char* primeiro, int dias, int total = 7)
{
    QStringList r;
    QDate d = QDate::fromString(S(primeiro), u"yyyyMMdd"_s);
    for (int i = 0; i < total; ++i)
        r << d.addDays(std::min(i, dias - 1)).toString(u"yyyyMMdd"_s);
    return r;
}

QString Valores(const DiasValor& v)
{
    QStringList l;
    for (double x : v)
        l << QString::number(x, 'g', 12);
    return l.join(QLatin1Char(' '));
}

void Calendario(BancoTeste& t, const char* primeiro, int dias, const char* periodo)
{
    for (const QString& d : Semana(primeiro, dias, dias))
        t.insere(S("CPRACALE"),
                 {{S("ACALE_DATA"), d}, {S("ACALE_DATA_SEQ"), d.toInt() % 100000}, {S("ACALE_PERIODO"), S(periodo)}, {S("ACALE_ANO2"), d.left(4)}});
}

void Ordem(BancoTeste& t, const char* op, double qtd, const char* ini, const char* nec, std::initializer_list<const char*> subcentros,
           std::initializer_list<std::pair<const char*, double>> entradas)
{
    t.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")},
                             {S("AOPSF_UNIDADE"), S("UN01")},
                             {S("AOPSF_NUM_OP"), S(op)},
                             {S("AOPSF_COD_ITEM"), S("I1")},
                             {S("AOPSF_QTD_FABRICAR"), qtd},
                             {S("AOPSF_DATA_INI"), S(ini)},
                             {S("AOPSF_DATA_NEC"), S(nec)}});
    int operacao = 10;
    for (const char* sub : subcentros)
        t.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")},
                                 {S("AOPFO_UNIDADE"), S("UN01")},
                                 {S("AOPFO_NUM_OP"), S(op)},
                                 {S("AOPFO_OPERACAO"), u"%1"_s.arg(operacao++, 4, 10, QLatin1Char('0'))},
                                 {S("AOPFO_PRIO_SCT"), S("01")},
                                 {S("AOPFO_SUBCENTRO"), S(sub)},
                                 {S("AOPFO_DATA_INI"), S(ini)}});
    for (const auto& [data, q] : entradas)
        t.insere(S("CPRAOPTR"), {{S("AOPTR_EMPRESA"), S("01")},
                                 {S("AOPTR_UNIDADE"), S("UN01")},
                                 {S("AOPTR_NUM_OP"), S(op)},
                                 {S("AOPTR_COD_ITEM"), S("I1")},
                                 {S("AOPTR_DATA"), S(data)},
                                 {S("AOPTR_QTD_ESTOQUE"), q}});
}

// Week 10 of 2026 (02/03 to 08/03) and week 11 with four calendar days (09/03 to 12/03);
// CORTE and SOLDA with orders of week 10, one order on both, PINTURA with one, and an order
// that starts the week before.
void Planta(BancoTeste& t)
{
    Calendario(t, "20260302", 7, "010");
    Calendario(t, "20260309", 4, "011");
    for (const auto& [sub, desc] : {std::pair{"CORTE", "Corte"}, std::pair{"SOLDA", "Solda"}, std::pair{"PINTURA", "Pintura"}})
        t.insere(S("GRLASBCT"), {{S("EMPRESA"), S("01")}, {S("SUBCENTRO"), S(sub)}, {S("DESC_SUBCENTRO"), S(desc)}});
    // Four days from its start; one entry in the week, one the week after, one of quantity 0.
    Ordem(t, "0000000001", 100, "20260302", "20260305", {"CORTE"}, {{"20260303", 30}, {"20260310", 50}, {"20260304", 0}});
    // No need date, on two subcentres; above the day's plan.
    Ordem(t, "0000000002", 40, "20260303", "00000000", {"CORTE", "SOLDA"}, {{"20260303", 50}});
    // From the week's last day for eight days.
    Ordem(t, "0000000003", 80, "20260308", "20260315", {"SOLDA"}, {});
    // Needed before its start, a number wider than its column.
    Ordem(t, "0000000004", 1234567890, "20260304", "20260302", {"SOLDA"}, {{"20260306", 0.5}});
    Ordem(t, "0000000005", 70, "20260301", "20260303", {"CORTE"}, {{"20260302", 70}});
    Ordem(t, "0000000006", 10, "20260306", "20260306", {"PINTURA"}, {{"20260306", 4}});
    // Week 11: from its last date, into the repeated slots.
    Ordem(t, "0000000007", 30, "20260312", "20260314", {"CORTE"}, {{"20260312", 7}});
}

FiltroResumoSemana Filtro(Contexto& c, const char* semana, const char* ini = "", const char* fim = "ZZZZZZZZZZZZZZZ")
{
    return {DiasDaSemana(c, S(semana)), Pad(S(ini), 15), Pad(S(fim), 15)};
}

// The production read order by order, as a per-row screen would.
ResultadoResumoSemana ResumoPorOrdem(Contexto& c, const FiltroResumoSemana& f)
{
    struct Lida {
        QString sub, op, ini, nec;
        double qtd;
    };
    QVector<Lida> ordens;
    const QString pares = S("SELECT DISTINCT F.AOPFO_SUBCENTRO AS SubCentro, S.AOPSF_NUM_OP AS OP, S.AOPSF_DATA_INI AS DataInicio, "
                            "S.AOPSF_DATA_NEC AS DataNecessidade, S.AOPSF_QTD_FABRICAR AS QtdAFabricar FROM CPRAOPFO F, CPRAOPSF S "
                            "WHERE F.AOPFO_EMPRESA = '01' AND F.AOPFO_UNIDADE = 'UN01' AND F.AOPFO_SUBCENTRO >= ") +
                          SqlTexto(f.subcentroInicial) + S(" AND F.AOPFO_SUBCENTRO <= ") + SqlTexto(f.subcentroFinal) +
                          S(" AND S.AOPSF_EMPRESA = F.AOPFO_EMPRESA AND S.AOPSF_UNIDADE = F.AOPFO_UNIDADE AND S.AOPSF_NUM_OP = F.AOPFO_NUM_OP"
                            " AND S.AOPSF_DATA_INI >= ") +
                          SqlTexto(f.dias.first()) + S(" AND S.AOPSF_DATA_INI <= ") + SqlTexto(f.dias.last()) + S(" ORDER BY 1, 3, 2");
    for (auto rs = c.bd().consulta(pares); !rs.eof(); rs.proximo())
        ordens.append({rs.texto(S("SubCentro")).trimmed(), rs.texto(S("OP")), rs.texto(S("DataInicio")), rs.texto(S("DataNecessidade")),
                       ConverteNumero(c, rs.campo(S("QtdAFabricar")))});
    ResultadoResumoSemana r;
    for (const Lida& o : ordens) {
        if (r.subcentros.isEmpty() || r.subcentros.last().subcentro != o.sub)
            r.subcentros.append({o.sub, {}});
        ResumoDias& d = r.subcentros.last().dias;
        ColocaOrdem(f.dias, o.ini, o.nec, o.qtd, d.produzir);
        for (auto rs = c.bd().consulta(S("SELECT AOPTR_DATA, AOPTR_QTD_ESTOQUE FROM CPRAOPTR WHERE AOPTR_EMPRESA = '01' AND "
                                         "AOPTR_UNIDADE = 'UN01' AND AOPTR_QTD_ESTOQUE <> 0 AND AOPTR_NUM_OP = ") +
                                       SqlTexto(o.op) + S(" ORDER BY 1"));
             !rs.eof(); rs.proximo())
            ColocaProducao(f.dias, rs.texto(S("AOPTR_DATA")), ConverteNumero(c, rs.campo(S("AOPTR_QTD_ESTOQUE"))), d.produzida);
    }
    for (const SubcentroResumo& s : r.subcentros)
        r.total.soma(s.dias);
    return r;
}

QString Texto(const ResultadoResumoSemana& r)
{
    QStringList l;
    for (const SubcentroResumo& s : r.subcentros)
        l << s.subcentro + S(": ") + Valores(s.dias.produzir) + S(" | ") + Valores(s.dias.produzida);
    return (l << S("total: ") + Valores(r.total.produzir) + S(" | ") + Valores(r.total.produzida)).join(QLatin1Char('\n'));
}

} // namespace

TEST(ResumoSemana, OrdemEspalhadaDoInicioANecessidadeEProducaoNoPrimeiroDiaDaData)
{
    const QStringList semana = Semana("20260302", 7), curta = Semana("20260309", 4);
    const struct {
        const char* nome;
        QStringList dias;
        const char *ini, *nec;
        const char* esperado;
    } casos[] = {
        {"quatro dias", semana, "20260303", "20260306", "0 10 10 10 10 0 0"},
        {"sem necessidade", semana, "20260303", "00000000", "0 40 0 0 0 0 0"},
        {"necessidade antes do início", semana, "20260304", "20260303", "0 0 40 0 0 0 0"},
        {"necessidade inválida", semana, "20260304", "20261399", "0 0 40 0 0 0 0"},
        {"último dia, oito dias", semana, "20260308", "20260315", "0 0 0 0 0 0 5"},
        {"fora da semana", semana, "20260301", "20260305", "0 0 0 0 0 0 0"},
        // A four-day week repeats its last date: the order goes on into the repeated slots.
        {"semana curta", curta, "20260312", "20260314", "0 0 0 13.3333333333 13.3333333333 13.3333333333 0"},
    };
    for (const auto& c : casos) {
        DiasValor v{};
        ColocaOrdem(c.dias, S(c.ini), S(c.nec), 40, v);
        EXPECT_EQ(Valores(v), S(c.esperado)) << c.nome;
    }
    DiasValor p{};
    ColocaProducao(curta, S("20260312"), 7, p);
    ColocaProducao(curta, S("20260313"), 9, p);
    EXPECT_EQ(Valores(p), S("0 0 0 7 0 0 0"));
    const struct {
        double produzir, produzida;
        const char* texto;
    } percentuais[] = {{10, 20, "100"}, {0, 5, "100"}, {0, 0, "0"}, {10, 0, "0"}, {8, 3, "37,50"}, {10, 10, "100,00"}};
    for (const auto& c : percentuais)
        EXPECT_EQ(PercentualEfetuado(c.produzir, c.produzida), S(c.texto)) << c.produzir << " " << c.produzida;
}

TEST(ResumoSemana, SemanaDoCalendarioEProducaoLidaDeUmaVezIgualALidaPorOrdem)
{
    BancoTeste t;
    Planta(t);
    Contexto& c = t.ctx();
    EXPECT_EQ(DiasDaSemana(c, S("102026")), Semana("20260302", 7));
    EXPECT_EQ(DiasDaSemana(c, S("112026")), Semana("20260309", 4));
    EXPECT_TRUE(DiasDaSemana(c, S("122026")).isEmpty());
    const ResultadoResumoSemana semana = ResumoSemana(c, Filtro(c, "102026", "", "SOLDA"));
    // The order on both subcentres counts under each; the order of the week before is out.
    EXPECT_EQ(Texto(semana), (QStringList{S("CORTE: 25 65 25 25 0 0 0 | 0 80 0 0 0 0 0"), S("PINTURA: 0 0 0 0 10 0 0 | 0 0 0 0 4 0 0"),
                                          S("SOLDA: 0 40 1234567890 0 0 0 10 | 0 50 0 0 0.5 0 0"),
                                          S("total: 25 105 1234567915 25 10 0 10 | 0 130 0 0 4.5 0 0")})
                                 .join(QLatin1Char('\n')));
    // Two operations of one order on the same subcentre: the order counts there once.
    Ordem(t, "0000000008", 20, "20260310", "20260311", {"PINTURA", "CORTE", "PINTURA"}, {{"20260310", 6}, {"20260311", 3}});
    EXPECT_EQ(Texto(ResumoSemana(c, Filtro(c, "112026", "PINTURA", "PINTURA"))),
              S("PINTURA: 0 10 10 0 0 0 0 | 0 6 3 0 0 0 0\ntotal: 0 10 10 0 0 0 0 | 0 6 3 0 0 0 0"));
    for (const auto& [semanaTexto, ini, fim] : {std::tuple{"102026", "", "ZZZZZZZZZZZZZZZ"}, std::tuple{"112026", "", "ZZZZZZZZZZZZZZZ"},
                                                std::tuple{"102026", "PINTURA", "SOLDA"}}) {
        const FiltroResumoSemana f = Filtro(c, semanaTexto, ini, fim);
        EXPECT_EQ(Texto(ResumoSemana(c, f)), Texto(ResumoPorOrdem(c, f))) << semanaTexto << " " << ini;
    }
    // The subcentres' pick list: those with an order starting in the week; none before a week.
    const auto codigos = [&c](const QString& sql) {
        QStringList l;
        for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
            l << rs.texto(S("CODIGO")).trimmed();
        return l;
    };
    EXPECT_EQ(codigos(SqlSubcentrosDaSemana(c, S("20260302"), S("20260308"))), (QStringList{S("CORTE"), S("PINTURA"), S("SOLDA")}));
    EXPECT_TRUE(codigos(SqlSubcentrosDaSemana(c, QString(), QString())).isEmpty());
    EXPECT_EQ(codigos(SqlSemanasComOrdens(c)), (QStringList{S("112026"), S("102026")}));
}

TEST(FormResumoSemana, RecusasGradesERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCRps f(t.ctx());
    // A week the calendar does not have; then a week loads its seven days.
    EXPECT_EQ(Enter(f, S("txtPeriodoIni"), S("122026")), QStringList{kMsgPeriodoSemana});
    EXPECT_TRUE(f.dias().isEmpty());
    EXPECT_TRUE(Enter(f, S("txtPeriodoIni"), S("1026")).isEmpty());
    EXPECT_EQ(f.dias().size(), 7);
    f.caixa(S("txtSubCentroIni"))->setText(S("SOLDA"));
    f.caixa(S("txtSubCentroFin"))->setText(S("CORTE"));
    {
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{kMsgSubcentroFaixa});
        EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    }
    f.caixa(S("txtSubCentroIni"))->clear();
    f.caixa(S("txtSubCentroFin"))->setText(S("SOLDA"));
    f.cmdConsultar_Click();
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("resumo_semana_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("resumo_semana_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_GOLDEN("resumo_semana_relatorio", ImprimePdf(t, f));
    // Nothing found: "Sem movimento" over a totals grid of zeros, nothing to print.
    f.caixa(S("txtPeriodoIni"))->setText(S("112026"));
    f.caixa(S("txtSubCentroIni"))->setText(S("SOLDA"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->linhas(), 2);
    EXPECT_EQ(f.grdConsultaT()->registro(1).numero(S("Total")), 0);
    EXPECT_EQ(f.celula(1, S("Rotulo")), kMsgSemMovimento);
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
}
