// The capacity of a subcentre in a week: the hours of a window (minutes, the night rule, the
// utilisation of the machine with the lowest code), the days listed and their windows, the
// checks of the week and the subcentre, the grid and the report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaSfc.h"
#include "TelaTeste.h"
#include "common/quadro/Grade.h"
#include "platform/Impressora.h"
#include "sfc/consultas/CapacidadeSemana.h"
#include "sfc/consultas/frmMovSFCCmo.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Maquina(BancoTeste& t, const QString& maquina, const QString& sub, double percentual)
{
    t.insere(S("CPRACCTR"), {{S("ACCTR_EMPRESA"), S("01")},
                             {S("ACCTR_UNIDADE"), S("UN01")},
                             {S("ACCTR_MAQUINA"), maquina},
                             {S("ACCTR_CENTRO_TRAB"), S("CT1")},
                             {S("ACCTR_SUB_CENTRO"), sub},
                             {S("ACCTR_FATOR_APROV"), percentual}});
}

void Turnos(BancoTeste& t, const QString& maquina, const QString& data, const QString& t1, const QString& t2)
{
    t.insere(S("CPRACTCT"), {{S("ACTCT_EMPRESA"), S("01")},
                             {S("ACTCT_UNIDADE"), S("UN01")},
                             {S("ACTCT_MAQUINA"), maquina},
                             {S("ACTCT_DATA_INI"), data},
                             {S("ACTCT_DATA_FIN"), data},
                             {S("ACTCT_NUM_TUR_01"), t1},
                             {S("ACTCT_NUM_TUR_02"), t2}});
}

void Janela(BancoTeste& t, int turno, const char* espec, int hi, int mi, int hf, int mf, const char* versao = "20261231")
{
    t.insere(S("CPRACPCA"), {{S("ACPCA_NUM_TURNO"), turno},
                             {S("ACPCA_ESPEC"), S(espec)},
                             {S("ACPCA_HORA_INICIAL"), hi},
                             {S("ACPCA_MINU_INICIAL"), mi},
                             {S("ACPCA_HORA_FINAL"), hf},
                             {S("ACPCA_MINU_FINAL"), mf},
                             {S("ACPCA_DATA_INICIAL"), S("20250101")},
                             {S("ACPCA_DATA_FINAL"), S(versao)}});
}

// Calendar 29/12/2025 to 16/01/2026 (ISO weeks 1 to 3 of 2026, week 3 ending on a Friday).
// CORTE (sequenced, machine M1 at 80 %) has capacity rows Monday to Friday; in week 2 its
// machine works shift 1 (08:00-08:20 and 08:30-10:15 worked, a break after) Monday to
// Thursday and the night shift 2 (22:00-02:00) on Tuesday, nothing on Friday. Shift versions
// of 2025 and 2027 must not show. An open order of P1 starts on CORTE on Tuesday of week 2.
void Planta(BancoTeste& t)
{
    PlantaSfc p(t);
    p.calendario(QDate(2025, 12, 29), QDate(2026, 1, 16));
    p.subcentro(S("CORTE"), S("Corte"), QDate(2025, 12, 29), QDate(2026, 1, 16));
    p.subcentro(S("SOLDA"), S("Solda"));
    p.subcentro(S("LIVRE"), S("Sem sequência"));
    p.sequencia(S("CORTE"), S("P1"), S("001"));
    p.sequencia(S("SOLDA"), S("P1"), S("001"));
    t.insere(S("GRLAESPC"), {{S("AESPC_CODIGO_ESPC"), S("TRAB")}, {S("AESPC_SINAL_ESPC"), S("+")}});
    t.insere(S("GRLAESPC"), {{S("AESPC_CODIGO_ESPC"), S("PAUS")}, {S("AESPC_SINAL_ESPC"), S("-")}});
    Janela(t, 1, "TRAB", 8, 0, 8, 20);
    Janela(t, 1, "TRAB", 8, 30, 10, 15);
    Janela(t, 1, "PAUS", 10, 15, 10, 30);
    Janela(t, 2, "TRAB", 22, 0, 2, 0);
    Janela(t, 1, "TRAB", 7, 0, 9, 0, "20251231");
    Janela(t, 1, "TRAB", 6, 0, 9, 0, "20271231");
    Maquina(t, S("M1"), S("CORTE"), 80);
    for (const char* d : {"20260105", "20260107", "20260108"})
        Turnos(t, S("M1"), S(d), S("S"), S("N"));
    Turnos(t, S("M1"), S("20260106"), S("S"), S("S"));
    Turnos(t, S("M1"), S("20260109"), S("N"), S("N"));
    PlantaSfc::Ordem o(S("0000000001"), S("P1"));
    p.ordem(o);
    p.operacao(S("0000000001"), S("0010"), S("CORTE"), S("20260106"));
}

} // namespace

TEST(CapacidadeSemana, HorasDaJanelaEmMinutosComFatorENoite)
{
    struct Caso {
        int hi, mi, hf, mf;
        double fator, horas;
    };
    for (const Caso& c : {Caso{8, 30, 10, 15, 1, 1.75}, Caso{8, 0, 12, 0, 0.8, 3.2}, Caso{8, 0, 12, 0, 1, 4},
                          Caso{8, 45, 9, 10, 1, 0.42}, Caso{22, 0, 2, 0, 1, 4}, Caso{22, 30, 6, 15, 0.5, 3.88}})
        EXPECT_DOUBLE_EQ(HorasJanela({c.hi, c.mi, c.hf, c.mf}, c.fator), c.horas) << c.hi << ":" << c.mi << "-" << c.hf;
}

TEST(CapacidadeSemana, FatorDaMaquinaDeMenorCodigo)
{
    BancoTeste t;
    Maquina(t, S("M2"), S("DOIS"), 50);
    Maquina(t, S("M1"), S("DOIS"), 80);
    Maquina(t, S("Z1"), S("ZERO"), 0);
    Maquina(t, S("N1"), S("NEGATIVO"), -5);
    EXPECT_DOUBLE_EQ(FatorUtilizacao(t.ctx(), S("DOIS")), 0.8);
    EXPECT_DOUBLE_EQ(FatorUtilizacao(t.ctx(), S("ZERO")), 1.0);
    EXPECT_DOUBLE_EQ(FatorUtilizacao(t.ctx(), S("NEGATIVO")), 1.0);
    EXPECT_DOUBLE_EQ(FatorUtilizacao(t.ctx(), S("SEMMAQUINA")), 1.0);
}

TEST(CapacidadeSemana, DiasComCapacidadeJanelasDoAnoETotais)
{
    BancoTeste t;
    Planta(t);
    const DiasPeriodo dias = CarregaDiasPeriodo(t.ctx(), TipoPeriodo::Semana, S("022026"), QString(), true, QDate());
    const CapacidadeSemana cap = LeCapacidadeSemana(t.ctx(), S("CORTE"), dias, 2026);
    QStringList linhas;
    for (const DiaDaSemana& d : cap.dias) {
        QString l = d.data + QLatin1Char(':');
        for (const JanelaComHoras& j : d.janelas)
            l += u" %1.%2-%3.%4=%5"_s.arg(j.janela.horaIni).arg(j.janela.minIni).arg(j.janela.horaFim)
                     .arg(j.janela.minFim).arg(j.horas);
        linhas << l;
    }
    // 80 %: 20 minutes give 0.27, 1.75 hours 1.4, the night window 3.2; the later start
    // minute of an hour first; Friday has a capacity row and no shift; no weekend days.
    EXPECT_EQ(linhas, (QStringList{S("20260105: 8.30-10.15=1.4 8.0-8.20=0.27"),
                                   S("20260106: 8.30-10.15=1.4 8.0-8.20=0.27 22.0-2.0=3.2"),
                                   S("20260107: 8.30-10.15=1.4 8.0-8.20=0.27"), S("20260108: 8.30-10.15=1.4 8.0-8.20=0.27"),
                                   S("20260109:")}));
    EXPECT_DOUBLE_EQ(cap.dias[1].total, 4.87);
    EXPECT_NEAR(cap.total, 4 * 1.67 + 3.2, 1e-9);
    // The five-day week at the end of the calendar repeats its last date.
    const DiasPeriodo curta = CarregaDiasPeriodo(t.ctx(), TipoPeriodo::Semana, S("032026"), QString(), true, QDate());
    EXPECT_EQ(curta.dias[4], S("20260116"));
    EXPECT_EQ(curta.dias[5], S("20260116"));
    EXPECT_EQ(curta.dias[6], S("20260116"));
    // A subcentre without capacity rows in the week lists no day.
    EXPECT_TRUE(LeCapacidadeSemana(t.ctx(), S("SOLDA"), dias, 2026).dias.isEmpty());
}

TEST(FormCapacidadeSemana, ChecaSemanaESubcentro)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCCmo f(t.ctx());
    const QString invalido = S("Período inválido, informe número da semana e ano");
    struct Caso {
        const char* digitado;
        const char* mensagem; // empty: accepted
        const char* escrito;
    };
    for (const Caso& c : {Caso{"02/2", "Período inválido, informe número da semana e ano", ""},
                          Caso{"99/2026", "Período inválido, informe número da semana e ano", ""},
                          Caso{"02/26", "", "02/2026"}, Caso{"02/2026", "", "02/2026"}}) {
        const QStringList m = Enter(f, S("txtPeriodoIni"), S(c.digitado));
        EXPECT_EQ(m, *c.mensagem ? QStringList{S(c.mensagem)} : QStringList()) << c.digitado;
        if (*c.escrito) {
            EXPECT_EQ(f.txtPeriodoIni()->text(), S(c.escrito));
        }
    }
    EXPECT_EQ(f.diasSemana().inicio(), S("20260105"));
    EXPECT_EQ(f.diasSemana().fim(), S("20260111"));
    EXPECT_EQ(Enter(f, S("txtSubCentro"), S("  ")), QStringList{kMsgSubcentroInvalido});
    EXPECT_EQ(Enter(f, S("txtSubCentro"), S("LIVRE")), QStringList{kMsgSubcentroSemSequencia});
    // Without open orders starting in the week only a warning: the query runs.
    EXPECT_EQ(Enter(f, S("txtSubCentro"), S("SOLDA")), QStringList{kMsgSemOPsNaSemana});
    EXPECT_EQ(f.txtSubCentro()->text(), S("SOLDA          "));
    {
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{kMsgSemOPsNaSemana});
    }
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), S("Sem movimento"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(Enter(f, S("txtSubCentro"), S("CORTE")).isEmpty());
}

TEST(FormCapacidadeSemana, GradeERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCCmo f(t.ctx());
    Enter(f, S("txtPeriodoIni"), S("02/2026"));
    Enter(f, S("txtSubCentro"), S("CORTE"));
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("capacidade_semana_grade", TextoGrade(*f.grdconsulta()));
    ASSERT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
    EXPECT_GOLDEN("capacidade_semana_relatorio", ImprimePdf(t, f));
}
