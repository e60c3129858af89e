// Orders in process with shop-floor reports: which orders are listed, the latest closed report
// and its queue days, the subtotal rules, the one read against the per-order look-ups, the
// filters' checks, the grids and the report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "sfc/acompanhamento/OrdensProcesso.h"
#include "sfc/acompanhamento/frmMovSFCWip.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// An order: its application, item, start and need dates, effectivation, end and closing dates.
void Ordem(BancoTeste& t, const char* op, const char* aplicacao, const char* item, const char* inicio, const char* necessidade,
           double quantidade, const char* efet = "20260102", const char* ter = "00000000", const char* enc = "00000000")
{
    t.insere(s("CPRAOPSF"), {{s("AOPSF_EMPRESA"), s("01")}, {s("AOPSF_UNIDADE"), s("UN01")}, {s("AOPSF_NUM_OP"), s(op)},
                             {s("AOPSF_APLICACAO"), s(aplicacao)}, {s("AOPSF_COD_ITEM"), s(item)},
                             {s("AOPSF_DATA_INI"), s(inicio)}, {s("AOPSF_HORA_INI"), s("0730000000")},
                             {s("AOPSF_DATA_NEC"), s(necessidade)}, {s("AOPSF_QTD_FABRICAR"), quantidade},
                             {s("AOPSF_DATA_EFET"), s(efet)}, {s("AOPSF_DATA_TER"), s(ter)}, {s("AOPSF_DATA_ENC"), s(enc)}});
}

// A report: closed when it has an end date ("00000000": open).
void Apontamento(BancoTeste& t, const char* op, const char* subcentro, const char* inicio, const char* horaIni, const char* fim,
                 const char* horaFim)
{
    t.insere(s("CPRAAPON"), {{s("AAPON_NUM_OP"), s(op)}, {s("AAPON_NUM_OPERACAO"), s("0010")}, {s("AAPON_SUBCENTRO"), s(subcentro)},
                             {s("AAPON_MAQUINA"), s("M1")}, {s("AAPON_ATIVIDADE"), s("PROD")}, {s("AAPON_QTD_PROD"), 1.0},
                             {s("AAPON_DATA_INICIO"), s(inicio)}, {s("AAPON_HORA_INICIO"), s(horaIni)},
                             {s("AAPON_DATA_TERMINO"), s(fim)}, {s("AAPON_HORA_TERMINO"), s(horaFim)}, {s("AAPON_DATA_CAD"), s(inicio)}});
}

// "Now" is 20/01/2026 10:00. A1: order 1 closed a report on the 12th after one on the 10th and
// opened one on the 15th (latest closed: the 12th, 8 days); order 2 has open reports only;
// order 3 ended one at 24:00 on the 14th. B1 (no description): order 4 ended one this morning
// (0 days), order 5 at 23:59 yesterday (1 day). C1: order 6's latest end is no date (0 days).
// Not listed: an ended order, a closed one, one not effectivated, one without reports.
void Planta(BancoTeste& t)
{
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P1")}, {s("AITCD_DESCRICAO"), s("Bomba centrífuga")}});
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P2")}, {s("AITCD_DESCRICAO"), s("Válvula")}});
    t.insere(s("GRLAAPLC"), {{s("AAPLC_CODIGO"), s("A1")}, {s("AAPLC_DESCRICAO"), s("Linha de bombas")}});
    t.insere(s("GRLAAPLC"), {{s("AAPLC_CODIGO"), s("C1")}, {s("AAPLC_DESCRICAO"), s("Linha de válvulas")}});
    Ordem(t, "0000000001", "A1", "P1", "20260105", "20260125", 100);
    Ordem(t, "0000000002", "A1", "P2", "20260103", "20260130", 40.5);
    Ordem(t, "0000000003", "A1", "P1", "20260104", "20260122", 10);
    Ordem(t, "0000000004", "B1", "P2", "20260110", "20260128", 7);
    Ordem(t, "0000000005", "B1", "P1", "20260111", "20260121", 3);
    Ordem(t, "0000000006", "C1", "P2", "20260112", "20260126", 1);
    Ordem(t, "0000000007", "A1", "P1", "20260105", "20260125", 5, "20260102", "20260115");
    Ordem(t, "0000000008", "A1", "P1", "20260105", "20260125", 5, "20260102", "00000000", "20260116");
    Ordem(t, "0000000009", "A1", "P1", "20260105", "20260125", 5, "00000000");
    Ordem(t, "0000000010", "A1", "P1", "20260105", "20260125", 5);
    Apontamento(t, "0000000001", "SC1", "20260110", "0800000000", "20260110", "1000000000");
    Apontamento(t, "0000000001", "SC2", "20260112", "0700000000", "20260112", "0900000000");
    Apontamento(t, "0000000001", "SC3", "20260115", "0700000000", "00000000", "0000000000");
    Apontamento(t, "0000000002", "SC1", "20260111", "0700000000", "00000000", "0000000000");
    Apontamento(t, "0000000003", "SC1", "20260114", "2000000000", "20260114", "2400000000");
    Apontamento(t, "0000000004", "SC2", "20260120", "0600000000", "20260120", "0800000000");
    Apontamento(t, "0000000005", "SC2", "20260119", "2000000000", "20260119", "2359000000");
    Apontamento(t, "0000000006", "SC1", "20260113", "0700000000", "20260199", "0900000000");
    for (const char* op : {"0000000007", "0000000008", "0000000009"})
        Apontamento(t, op, "SC1", "20260110", "0800000000", "20260110", "1000000000");
}

const QDateTime kAgora(QDate(2026, 1, 20), QTime(10, 0));

FiltroProcesso TodasEmProcesso()
{
    return {s("0000000000"), s("9999999999"), false, {}, {}};
}

// "op status date hour subcentre days" per listed order.
QStringList Ordens(const ResultadoProcesso& r)
{
    QStringList l;
    for (const AplicacaoProcesso& a : r.aplicacoes)
        for (const OrdemProcesso& o : a.ordens)
            l << QStringList{a.codigo, o.op, o.status, o.dataApon, o.horaApon, o.subcentro, QString::number(o.diasFila)}.join(QLatin1Char(' '));
    return l;
}

} // namespace

TEST(OrdensProcesso, UltimoApontamentoEncerradoEDiasDeFila)
{
    BancoTeste t;
    Planta(t);
    const ResultadoProcesso r = OrdensEmProcesso(t.ctx(), TodasEmProcesso(), kAgora);
    // By application, then need date.
    EXPECT_EQ(Ordens(r), QStringList({s("A1 0000000003 E 20260114 2359 SC1 6"), s("A1 0000000001 E 20260112 0900 SC2 8"),
                                      s("A1 0000000002     0"), s("B1 0000000005 E 20260119 2359 SC2 1"),
                                      s("B1 0000000004 E 20260120 0800 SC2 0"), s("C1 0000000006 E 20260199 0900 SC1 0")}));
    // Sums and the closed-reports subtotal: only where some but not all orders have one.
    struct Caso {
        const char* aplicacao;
        int ordens, encerradas;
        double quantidade;
        long long dias;
        bool subtotal;
    };
    const Caso casos[] = {{"A1", 3, 2, 150.5, 14, true}, {"B1", 2, 2, 10, 1, false}, {"C1", 1, 1, 1, 0, false}};
    ASSERT_EQ(r.aplicacoes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const AplicacaoProcesso& a = r.aplicacoes[i];
        EXPECT_EQ(a.codigo, s(casos[i].aplicacao));
        EXPECT_EQ(a.total.ordens, casos[i].ordens) << casos[i].aplicacao;
        EXPECT_EQ(a.encerrados.ordens, casos[i].encerradas) << casos[i].aplicacao;
        EXPECT_DOUBLE_EQ(a.total.quantidade, casos[i].quantidade) << casos[i].aplicacao;
        EXPECT_EQ(a.total.dias, casos[i].dias) << casos[i].aplicacao;
        EXPECT_EQ(a.mostraEncerrados(), casos[i].subtotal) << casos[i].aplicacao;
    }
    EXPECT_EQ(r.geral.ordens, 6);
    EXPECT_EQ(r.geral.dias, 15);

    // The date range applies to the date chosen (and so does the order); the order range.
    struct Filtro {
        bool porInicio;
        const char* inicial;
        const char* final;
        const char* opInicial;
        QStringList ops;
    };
    for (const Filtro& f : {Filtro{true, "", "20260105", "0000000000", {s("0000000002"), s("0000000003"), s("0000000001")}},
                            Filtro{false, "20260125", "", "0000000000", {s("0000000001"), s("0000000002"), s("0000000004"), s("0000000006")}},
                            Filtro{false, "", "", "0000000005", {s("0000000005"), s("0000000006")}}}) {
        FiltroProcesso x = TodasEmProcesso();
        x.porInicio = f.porInicio;
        x.dataInicial = s(f.inicial);
        x.dataFinal = s(f.final);
        x.opInicial = s(f.opInicial);
        QStringList ops;
        for (const AplicacaoProcesso& a : OrdensEmProcesso(t.ctx(), x, kAgora).aplicacoes)
            for (const OrdemProcesso& o : a.ordens)
                ops << o.op;
        EXPECT_EQ(ops, f.ops) << f.inicial << f.final << f.opInicial;
    }
}

// The one read gives what the per-order look-ups give: the latest report that is not open
// (latest date, then hour) and the application's description; the statements do not grow
// with the orders.
TEST(OrdensProcesso, UmaLeituraComoAsConsultasPorOrdem)
{
    BancoTeste t;
    Planta(t);
    const long long antes = t.ctx().bd().comandosEnviados();
    const ResultadoProcesso r = OrdensEmProcesso(t.ctx(), TodasEmProcesso(), kAgora);
    EXPECT_EQ(t.ctx().bd().comandosEnviados() - antes, 1);
    int vistas = 0;
    for (const AplicacaoProcesso& a : r.aplicacoes) {
        EXPECT_EQ(a.descricao, ModEspMPS::DescricaoAplicacao(t.ctx(), a.codigo));
        for (const OrdemProcesso& o : a.ordens) {
            auto rs = t.ctx().bd().consulta(s("SELECT SUBCENTRO, STATUS, DATAAPON, SUBSTR(HORAAPON, 1, 4) AS HORAAPON FROM VIEWSFCAPON"
                                              " WHERE EMPRESA = '01' AND UNIDADE = 'UN01' AND OP = ") +
                                            SqlTexto(o.op) + s(" AND STATUS <> 'A' ORDER BY 3 DESC, 4 DESC"));
            if (rs.eof()) {
                EXPECT_TRUE(o.status.isEmpty()) << o.op.toStdString();
                continue;
            }
            EXPECT_EQ(o.subcentro, rs.texto(0).trimmed()) << o.op.toStdString();
            EXPECT_EQ(o.status, rs.texto(1).trimmed()) << o.op.toStdString();
            EXPECT_EQ(o.dataApon, rs.texto(2).trimmed()) << o.op.toStdString();
            const QString hora = rs.texto(3).trimmed();
            EXPECT_EQ(o.horaApon, hora == s("2400") ? s("2359") : hora) << o.op.toStdString();
            ++vistas;
        }
    }
    EXPECT_EQ(vistas, 5);
}

TEST(FormOrdensProcesso, GradesRelatorioEChecagens)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCWip f(t.ctx());
    f.defineAgora(kAgora);
    auto* label = f.findChild<QLabel*>(s("lblData"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), s("Data"));
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("ordens_processo_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("ordens_processo_totais", TextoGrade(*f.grdConsultaT()));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("ordens_processo_relatorio", ImprimePdf(t, f));

    // "Início" runs the shown query again by the start dates and names the date fields.
    f.marca(s("OptData0"))->click();
    EXPECT_EQ(label->text(), s("Início"));
    EXPECT_EQ(f.resultado().aplicacoes.first().ordens.first().op, s("0000000002"));

    // An order number typed between blanks: zeros in front; the checks with their focus.
    f.caixa(s("txtOPInicial"))->setText(s(" 42 "));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.caixa(s("txtOPInicial"))->text(), s("0000000042"));
    struct Caso {
        const char* caixa;
        const char* texto;
        const char* mensagem;
        const char* foco;
    };
    for (const Caso& c : {Caso{"txtOPFinal", "41", "Número de OP final deve ser maior ou igual ao inicial", "txtOPInicial"},
                          Caso{"txtDataInicial", "31022026", "Data inválida, formato incorreto.", "txtDataInicial"},
                          Caso{"txtDataFinal", "01012026", "Data final deve ser maior ou igual a data inicial", "txtDataFinal"}}) {
        f.cmdLimpar_Click();
        f.caixa(s("txtOPInicial"))->setText(s("42"));
        f.caixa(s("txtDataInicial"))->setText(s("02012026"));
        f.caixa(s(c.caixa))->setText(s(c.texto));
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{s(c.mensagem)}) << c.caixa;
        EXPECT_EQ(f.focusWidget(), f.caixa(s(c.foco))) << c.caixa;
    }
    // "&Limpar" keeps the option and its label, the focus on the first option.
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.marcado(s("OptData0")));
    EXPECT_EQ(label->text(), s("Início"));
    EXPECT_EQ(f.caixa(s("txtOPFinal"))->text(), s("9999999999"));
    EXPECT_EQ(f.focusWidget(), f.marca(s("OptData0")));

    // Nothing in process: "Sem movimento", a zero general total, print and export disabled.
    f.caixa(s("txtOPInicial"))->setText(s("0000000011"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.celula(1, s("OP")), s("Sem movimento"));
    EXPECT_EQ(f.grdConsultaT()->texto(1, f.colunaDe(s("Descricao"))), s("TOTAL GERAL"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
}
