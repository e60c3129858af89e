// Production per hour by material family: which orders count, the hours of both tables, a
// quantity counted once per operation, the zero-divisor rules, the summary sort, the grids and
// the report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/ProducaoHora.h"
#include "sfc/acompanhamento/frmMovSFCPoh.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

void Ordem(BancoTeste& t, const char* op, const char* item, double qtd, std::initializer_list<double> transferencias)
{
    t.insere(s("CPRAOPSF"), {{s("AOPSF_EMPRESA"), s("01")}, {s("AOPSF_UNIDADE"), s("UN01")}, {s("AOPSF_NUM_OP"), s(op)},
                             {s("AOPSF_COD_ITEM"), s(item)}, {s("AOPSF_QTD_FABRICAR"), qtd}, {s("AOPSF_DATA_EFET"), s("20260102")},
                             {s("AOPSF_DATA_TER"), s("20260120")}, {s("AOPSF_DATA_INI"), s("20260105")},
                             {s("AOPSF_DATA_NEC"), s("20260110")}});
    int n = 0;
    for (double q : transferencias)
        t.insere(s("CPRAOPTR"), {{s("AOPTR_EMPRESA"), s("01")}, {s("AOPTR_UNIDADE"), s("UN01")}, {s("AOPTR_NUM_OP"), s(op)},
                                 {s("AOPTR_COD_ITEM"), s(item)}, {s("AOPTR_DATA"), u"2026011%1"_s.arg(n++)},
                                 {s("AOPTR_QTD_ESTOQUE"), q}});
}

void Operacao(BancoTeste& t, const char* op, const char* operacao, double lote, double execucao, double preparacao)
{
    t.insere(s("CPRAOPFO"), {{s("AOPFO_EMPRESA"), s("01")}, {s("AOPFO_UNIDADE"), s("UN01")}, {s("AOPFO_NUM_OP"), s(op)},
                             {s("AOPFO_OPERACAO"), s(operacao)}, {s("AOPFO_PRIO_SCT"), s("01")}, {s("AOPFO_SUBCENTRO"), s("SC1")},
                             {s("AOPFO_LOT_PRODUCAO"), lote}, {s("AOPFO_EXECUCAO"), execucao}, {s("AOPFO_PREPARACAO"), preparacao}});
}

// A report of the order on machine `maquina` started on `dia`, with hours rows recorded on the
// report's date (and one recorded on another date, which is not the report's).
void Apontamento(BancoTeste& t, const char* op, const char* maquina, const char* dia, std::initializer_list<double> horas,
                 double deOutroDia = 0)
{
    t.insere(s("CPRAAPON"), {{s("AAPON_NUM_OP"), s(op)}, {s("AAPON_NUM_OPERACAO"), s("0010")}, {s("AAPON_SUBCENTRO"), s("SC1")},
                             {s("AAPON_MAQUINA"), s(maquina)}, {s("AAPON_DATA_INICIO"), s(dia)}, {s("AAPON_HORA_INICIO"), s("0800000000")},
                             {s("AAPON_DATA_TERMINO"), s(dia)}, {s("AAPON_HORA_TERMINO"), s("1200000000")}, {s("AAPON_DATA_CAD"), s(dia)}});
    const auto linha = [&](double h, const char* apon) {
        t.insere(s("CPRAAPOD"), {{s("AAPOD_MAQUINA"), s(maquina)}, {s("AAPOD_DATA_INICIO"), s(dia)}, {s("AAPOD_HORA_INICIO"), s("0800000000")},
                                 {s("AAPOD_DATA_APON"), s(apon)}, {s("AAPOD_QTD_HORAS"), h}});
    };
    for (double h : horas)
        linha(h, dia);
    if (deOutroDia != 0)
        linha(deOutroDia, "20261231");
}

void HorasOrdem(BancoTeste& t, const char* op, double horas)
{
    t.insere(s("CPRAPAAP"), {{s("APAAP_EMPRESA"), s("01")}, {s("APAAP_UNIDADE"), s("UN01")}, {s("APAAP_NUM_OP"), s(op)},
                             {s("APAAP_QTD_HORAS"), horas}});
}

// F1: order 1 (P1, 100) with two operations of non-zero lot (planned 10 x 1 + 2 and 2 x 2
// hours) and one of lot 0, transfers 60, 0 and 30, report hours 5 and 0 (and 100 recorded on
// another date) and 3 hours on the order; order 2 (P2, 7) lot 2 (3.5 hours), 7 delivered,
// 2 hours on the order; order 3 delivered without hours; order 4 hours without a transfer.
// F2: order 5 (V1) with lot 0 only, 10 delivered in 4 hours. F3: order 6 (W1) 10 planned in
// 1 hour, 20 delivered in 1.
void Planta(BancoTeste& t)
{
    for (const auto& [cod, desc] : {std::pair{"F1", "Bombas"}, {"F2", "Válvulas"}, {"F3", "Anéis"}})
        t.insere(s("GRLACOMC"), {{s("ACOMC_COD_COMC"), s(cod)}, {s("ACOMC_DESCR_COMC"), s(desc)}});
    for (const auto& [cod, desc, fam] : {std::tuple{"P1", "Bomba centrífuga", "F1"}, {"P2", "Bomba submersa", "F1"},
                                         {"V1", "Válvula gaveta", "F2"}, {"W1", "Anel de vedação", "F3"}})
        t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s(cod)}, {s("AITCD_DESCRICAO"), s(desc)}, {s("AITCD_COMMC_CODE"), s(fam)}});
    Ordem(t, "0000000001", "P1", 100, {60, 0, 30});
    Operacao(t, "0000000001", "0010", 10, 1, 2);
    Operacao(t, "0000000001", "0020", 50, 2, 0);
    Operacao(t, "0000000001", "0030", 0, 9, 9);
    Apontamento(t, "0000000001", "M1", "20260106", {5, 0}, 100);
    HorasOrdem(t, "0000000001", 3);
    Ordem(t, "0000000002", "P2", 7, {7});
    Operacao(t, "0000000002", "0010", 2, 1, 0);
    HorasOrdem(t, "0000000002", 2);
    Ordem(t, "0000000003", "P2", 50, {50});
    Operacao(t, "0000000003", "0010", 5, 1, 0);
    Ordem(t, "0000000004", "P1", 50, {});
    Operacao(t, "0000000004", "0010", 5, 1, 0);
    HorasOrdem(t, "0000000004", 6);
    Ordem(t, "0000000005", "V1", 10, {10});
    Operacao(t, "0000000005", "0010", 0, 1, 1);
    Apontamento(t, "0000000005", "M2", "20260107", {4});
    Ordem(t, "0000000006", "W1", 10, {20});
    Operacao(t, "0000000006", "0010", 10, 1, 0);
    HorasOrdem(t, "0000000006", 1);
}

FiltroProducaoHora TodasHora(bool detalhado)
{
    FiltroProducaoHora f;
    f.itemInicial = QString(16, QLatin1Char(' '));
    f.itemFinal = QString(16, QLatin1Char('Z'));
    f.familiaInicial = QString(10, QLatin1Char(' '));
    f.familiaFinal = QString(10, QLatin1Char('Z'));
    f.detalhado = detalhado;
    return f;
}

QString Somas(const SomasHora& x)
{
    return u"%1 %2 %3 %4"_s.arg(x.produzir).arg(x.produzida).arg(x.horasPrevistas).arg(x.horasApontadas);
}

} // namespace

TEST(ProducaoHora, SomasPorFamiliaEItem)
{
    BancoTeste t;
    Planta(t);
    // Detailed: item rows, each family's "Total" and an empty row between families.
    QStringList linhas;
    for (const LinhaHora& l : ProducaoHora(t.ctx(), TodasHora(true)).linhas)
        linhas << (l.tipo == LinhaHora::Separador ? QString() : l.familia + QLatin1Char('/') + l.item + QLatin1Char(' ') + Somas(l.somas));
    EXPECT_EQ(linhas, QStringList({s("F1/P1 200 90 16 8"), s("F1/P2 7 7 3.5 2"), s("F1/Total 207 97 19.5 10"), QString(),
                                   s("F2/V1 0 10 0 4"), s("F2/Total 0 10 0 4"), QString(), s("F3/W1 10 20 1 1"), s("F3/Total 10 20 1 1")}));
    // By family: the same sums, the grand total of every group.
    const ResultadoHora r = ProducaoHora(t.ctx(), TodasHora(false));
    QStringList familias;
    for (const LinhaHora& l : r.linhas)
        familias << l.familia + QLatin1Char(' ') + l.descricao + QLatin1Char(' ') + Somas(l.somas);
    EXPECT_EQ(familias, QStringList({s("F1 Bombas 207 97 19.5 10"), s("F2 Válvulas 0 10 0 4"), s("F3 Anéis 10 20 1 1")}));
    EXPECT_EQ(Somas(r.total), s("217 127 20.5 15"));
}

TEST(ProducaoHora, DivisoresZero)
{
    struct Caso {
        SomasHora somas;
        double prevista, realizada, eficiencia;
    };
    for (const Caso& c : {Caso{{10, 6, 2, 3}, 5, 2, 40}, Caso{{10, 6, 0, 3}, 10, 2, 0}, Caso{{10, 6, 2, 0}, 5, 6, 0},
                          Caso{{0, 6, 2, 3}, 0, 2, 0}, Caso{{10, 0, 2, 3}, 5, 0, 0}}) {
        EXPECT_DOUBLE_EQ(c.somas.previstaHora(), c.prevista) << Somas(c.somas).toStdString();
        EXPECT_DOUBLE_EQ(c.somas.realizadaHora(), c.realizada) << Somas(c.somas).toStdString();
        EXPECT_DOUBLE_EQ(c.somas.eficiencia(), c.eficiencia) << Somas(c.somas).toStdString();
    }
}

TEST(FormProducaoHora, GradesOrdenacaoERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPoh f(t.ctx());
    f.cmdConsultar_Click();
    EXPECT_GOLDEN("producao_hora_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("producao_hora_totais", TextoGrade(*f.grdConsultaT()));
    const auto familias = [&f] {
        QStringList l;
        for (int i = 1; i < f.grdconsulta()->linhas(); ++i)
            l << f.celula(i, s("Familia"));
        return l;
    };
    // By family the heading sorts: a figure by its value, ascending first ("200,00 %" after
    // "91,38 %"), then descending.
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(s("Percentual")));
    EXPECT_EQ(familias(), QStringList({s("F2"), s("F1"), s("F3")}));
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(s("Percentual")));
    EXPECT_EQ(familias(), QStringList({s("F3"), s("F1"), s("F2")}));

    // "Detalhado por Item" runs the query again; its heading does not sort.
    f.chkDetalhado()->click();
    EXPECT_GOLDEN("producao_hora_grade_detalhada", TextoGrade(*f.grdconsulta()));
    const QString antes = TextoGrade(*f.grdconsulta());
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(s("Percentual")));
    EXPECT_EQ(TextoGrade(*f.grdconsulta()), antes);
    EXPECT_GOLDEN("producao_hora_relatorio", ImprimePdf(t, f));

    // Outside the families: "Sem movimento", zero totals, no print.
    f.caixa(s("txtFamiliaInicial"))->setText(s("F9"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.celula(1, s("Familia")), s("Sem movimento"));
    EXPECT_EQ(f.grdConsultaT()->texto(1, f.colunaDe(s("Percentual"))), s("0,00 %"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
}
