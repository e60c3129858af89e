// Orders waiting: the waits between the reports of an order, what is listed for a number of
// days, the end-of-day rule, a report without a valid moment, a machine without its row, the
// ranges' checks, the grid and the report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/OrdensEspera.h"
#include "sfc/acompanhamento/frmMovSFCPoe.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

void Ordem(BancoTeste& t, const char* op, const char* aplicacao)
{
    t.insere(s("CPRAOPSF"), {{s("AOPSF_EMPRESA"), s("01")}, {s("AOPSF_UNIDADE"), s("UN01")}, {s("AOPSF_NUM_OP"), s(op)},
                             {s("AOPSF_APLICACAO"), s(aplicacao)}, {s("AOPSF_COD_ITEM"), s("P1")}});
}

void Apontamento(BancoTeste& t, const char* op, const char* operacao, const char* maquina, const char* atividade,
                 const char* inicio, const char* horaIni, const char* fim, const char* horaFim, double qtd = 10)
{
    t.insere(s("CPRAAPON"), {{s("AAPON_NUM_OP"), s(op)}, {s("AAPON_NUM_OPERACAO"), s(operacao)}, {s("AAPON_SUBCENTRO"), s("SC1")},
                             {s("AAPON_MAQUINA"), s(maquina)}, {s("AAPON_ATIVIDADE"), s(atividade)}, {s("AAPON_QTD_PROD"), qtd},
                             {s("AAPON_DATA_INICIO"), s(inicio)}, {s("AAPON_HORA_INICIO"), s(horaIni)},
                             {s("AAPON_DATA_TERMINO"), s(fim)}, {s("AAPON_HORA_TERMINO"), s(horaFim)}, {s("AAPON_DATA_CAD"), s(inicio)}});
}

// Order 1 (application A1): its first report ends on the 5th at 14:00; the next starts 2 days
// 11 hours later (wait 2); one on a machine without its row is not read; the next starts 2 days
// 12 hours after the last end read (wait 3) and ends at 24:00 (23:59); one starts 8 hours later
// (wait 0) and its end is no date; the last counts from 23:59 on the 10th (2 days 12 hours and
// a minute: 3). Order 2: a single report. Order 3 (application B1): two reports a day apart.
void Planta(BancoTeste& t)
{
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P1")}, {s("AITCD_DESCRICAO"), s("Bomba centrífuga")}});
    for (const char* m : {"M1", "M2"})
        t.insere(s("GRLAMAQN"), {{s("EMPRESA"), s("01")}, {s("UNIDADE"), s("UN01")}, {s("RECURSO"), s(m)},
                                 {s("ABREV_RECURSO"), QString(s("Torno ") + s(m))}});
    t.insere(s("GRLAMAQN"), {{s("EMPRESA"), s("02")}, {s("UNIDADE"), s("UN01")}, {s("RECURSO"), s("M9")}, {s("ABREV_RECURSO"), s("Outra")}});
    t.insere(s("GRLAATIV"), {{s("AATIV_EMPRESA"), s("01")}, {s("AATIV_UNIDADE"), s("UN01")}, {s("AATIV_CODIGO"), s("PROD")},
                             {s("AATIV_DESCRICAO"), s("Produção normal")}, {s("AATIV_ABREVIADA"), s("Produção")}});
    Ordem(t, "0000000001", "A1");
    Ordem(t, "0000000002", "A1");
    Ordem(t, "0000000003", "B1");
    Apontamento(t, "0000000001", "0010", "M1", "PROD", "20260105", "0800000000", "20260105", "1400000000");
    Apontamento(t, "0000000001", "0020", "M2", "PREP", "20260108", "0100000000", "20260108", "0500000000", 12.5);
    Apontamento(t, "0000000001", "0030", "M9", "PROD", "20260109", "0100000000", "20260109", "0500000000");
    Apontamento(t, "0000000001", "0030", "M1", "PROD", "20260110", "1700000000", "20260110", "2400000000");
    Apontamento(t, "0000000001", "0040", "M1", "PROD", "20260111", "0759000000", "20260199", "1000000000");
    Apontamento(t, "0000000001", "0050", "M2", "PROD", "20260113", "1200000000", "20260113", "1300000000");
    Apontamento(t, "0000000002", "0010", "M1", "PROD", "20260101", "0800000000", "20260101", "0900000000");
    Apontamento(t, "0000000003", "0010", "M1", "PROD", "20260201", "0800000000", "20260201", "0900000000");
    Apontamento(t, "0000000003", "0020", "M1", "PROD", "20260202", "0900000000", "20260202", "1000000000");
}

FiltroEspera FiltroTodas(int dias)
{
    return {s("0000000000"), s("9999999999"), QString(15, QLatin1Char(' ')), QString(15, QLatin1Char('Z')), dias};
}

// "op: operation wait hours" per listed report.
QStringList Listadas(const ResultadoEspera& r)
{
    QStringList l;
    for (const OrdemEspera& o : r.ordens)
        for (const ApontamentoEspera& a : o.apontamentos)
            l << o.op + s(": ") + a.operacao + QLatin1Char(' ') + (a.espera ? QString::number(*a.espera) : s("-")) +
                     QLatin1Char(' ') + (a.horas ? QString::number(*a.horas, 'f', 2) : s("-")) + QLatin1Char(' ') + a.horaFim;
    return l;
}

} // namespace

TEST(OrdensEspera, EsperasPorDiasEMomentosInvalidos)
{
    BancoTeste t;
    Planta(t);
    struct Caso {
        int dias;
        QStringList listadas;
    };
    for (const Caso& c : {Caso{0, {s("0000000001: 0020 2 4.00 05:00"), s("0000000001: 0030 3 6.98 23:59"),
                                   s("0000000001: 0040 0 - 10:00"), s("0000000001: 0050 3 1.00 13:00"),
                                   s("0000000003: 0020 1 1.00 10:00")}},
                          Caso{3, {s("0000000001: 0030 3 6.98 23:59"), s("0000000001: 0050 3 1.00 13:00")}},
                          Caso{4, {}}}) {
        const ResultadoEspera r = OrdensEmEspera(t.ctx(), FiltroTodas(c.dias));
        EXPECT_EQ(Listadas(r), c.listadas) << c.dias;
        EXPECT_EQ(r.lidos, 8) << c.dias;
    }
    // The application range; an order range of one order with a single report reads it, lists
    // nothing.
    FiltroEspera b = FiltroTodas(0);
    b.aplicacaoInicial = s("B1             ");
    EXPECT_EQ(Listadas(OrdensEmEspera(t.ctx(), b)), QStringList({s("0000000003: 0020 1 1.00 10:00")}));
    FiltroEspera um = FiltroTodas(0);
    um.opInicial = um.opFinal = s("0000000002");
    const ResultadoEspera r = OrdensEmEspera(t.ctx(), um);
    EXPECT_TRUE(r.ordens.isEmpty());
    EXPECT_EQ(r.lidos, 1);
}

// The short names read by the join are those of the per-row look-ups (the activity's by
// DescricaoAtividade, empty without its row).
TEST(OrdensEspera, NomesDaJuncaoComoAConsultaPorLinha)
{
    BancoTeste t;
    Planta(t);
    int vistos = 0;
    for (const OrdemEspera& o : OrdensEmEspera(t.ctx(), FiltroTodas(0)).ordens)
        for (const ApontamentoEspera& a : o.apontamentos) {
            EXPECT_EQ(a.descAtividade, ModEspMPS::DescricaoAtividade(t.ctx(), s("01"), s("UN01"), a.atividade, s("A"))) << a.operacao.toStdString();
            EXPECT_EQ(a.abrevRecurso, s("Torno ") + a.recurso);
            ++vistos;
        }
    EXPECT_EQ(vistos, 5);
}

TEST(OrdensEspera, NumeroDaOrdemComZerosNaFrente)
{
    for (const auto& [digitado, numero] : {std::pair{"42", "0000000042"}, {" 42 ", "000000 42 "}, {"", "0000000000"},
                                           {"12345678901", "2345678901"}, {"O'1", "0000000O 1"}})
        EXPECT_EQ(NumeroOPEspera(s(digitado)), s(numero)) << digitado;
}

TEST(FormOrdensEspera, GradeRelatorioEChecagens)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPoe f(t.ctx());
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("ordens_espera_grade", TextoGrade(*f.grdconsulta()));
    const Grade& g = *f.grdconsulta();
    EXPECT_EQ(g.corTexto(3, f.colunaDe(s("Espera"))), QColor(255, 0, 0));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("ordens_espera_relatorio", ImprimePdf(t, f));

    // The checks: reversed ranges and a wrong number of days, each with its focus.
    struct Caso {
        const char* inicial; // the range's first box, typed before
        const char* valorInicial;
        const char* caixa;
        const char* texto;
        const char* mensagem;
        const char* foco;
    };
    for (const Caso& c : {Caso{"txtOPInicial", "5", "txtOPFinal", "1", "OP inicial deve ser menor ou igual a final.", "txtOPInicial"},
                          Caso{"txtAplicaçãoInicial", "B1", "txtAplicaçãoFinal", "",
                               "Aplicação inicial deve ser menor ou igual a final. Verifique e corrija", "txtAplicaçãoInicial"},
                          Caso{"txtDias", "", "txtDias", "-1", "Número de dias inválido, verifique e corrija", "txtDias"}}) {
        f.cmdLimpar_Click();
        f.caixa(s(c.inicial))->setText(s(c.valorInicial));
        f.caixa(s(c.caixa))->setText(s(c.texto));
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{s(c.mensagem)}) << c.caixa;
        EXPECT_EQ(f.focusWidget(), f.caixa(s(c.foco))) << c.caixa;
    }
    // "&Limpar" restores the defaults; a number typed with blanks keeps them.
    f.cmdLimpar_Click();
    EXPECT_EQ(f.caixa(s("txtOPInicial"))->text(), s("0000000000"));
    EXPECT_EQ(f.caixa(s("txtOPFinal"))->text(), s("9999999999"));
    EXPECT_EQ(f.caixa(s("txtAplicaçãoFinal"))->text(), s("ZZZZZZZZZZZZZZZ"));
    EXPECT_EQ(f.caixa(s("txtDias"))->text(), s("0"));

    // Reports read but none waited long enough: one empty row, print and export enabled; no
    // report read: both disabled.
    f.caixa(s("txtDias"))->setText(s("4"));
    f.cmdConsultar_Click();
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    f.caixa(s("txtOPInicial"))->setText(s("0000000004"));
    f.cmdConsultar_Click();
    EXPECT_EQ(g.linhas(), 3);
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
}
