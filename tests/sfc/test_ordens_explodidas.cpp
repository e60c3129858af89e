// Exploded production orders: the delivered sums, the statuses' rule, the generated orders under
// the order that opened their run (unfiltered, listed again on their own), the grid and the
// report.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "sfc/acompanhamento/frmMovSFCPop.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

void Ordem(BancoTeste& t, const char* op, const char* aplicacao, const char* item, const char* inicio, double qtd,
           const char* efet = "00000000", const char* ter = "00000000")
{
    t.insere(s("CPRAOPSF"), {{s("AOPSF_EMPRESA"), s("01")}, {s("AOPSF_UNIDADE"), s("UN01")}, {s("AOPSF_NUM_OP"), s(op)},
                             {s("AOPSF_APLICACAO"), s(aplicacao)}, {s("AOPSF_COD_ITEM"), s(item)},
                             {s("AOPSF_DATA_INI"), s(inicio)}, {s("AOPSF_HORA_INI"), s("0730000000")},
                             {s("AOPSF_DATA_NEC"), s("20260130")}, {s("AOPSF_QTD_FABRICAR"), qtd},
                             {s("AOPSF_DATA_EFET"), s(efet)}, {s("AOPSF_DATA_TER"), s(ter)}, {s("AOPSF_DATA_ENC"), s("00000000")}});
}

void Transferencia(BancoTeste& t, const char* op, const char* data, double q)
{
    t.insere(s("CPRAOPTR"), {{s("AOPTR_EMPRESA"), s("01")}, {s("AOPTR_UNIDADE"), s("UN01")}, {s("AOPTR_NUM_OP"), s(op)},
                             {s("AOPTR_DATA"), s(data)}, {s("AOPTR_QTD_ESTOQUE"), q}});
}

void Geracao(BancoTeste& t, const char* origem, const char* op)
{
    t.insere(s("GERAOPMPS"), {{s("CODIGOEMP"), s("01")}, {s("CODIGOUNIDADE"), s("UN01")}, {s("PRODUTO"), s("P1")},
                              {s("OPORIGEM"), s(origem)}, {s("OP"), s(op)}, {s("DATAATUAL"), s("20260105")}});
}

// Order 1 (A1, open) opened a run with orders 2 (in process, 60 + 0 + 15 delivered), 3 (ended,
// application B1: outside the filter A1) and a log row of an order never generated; order 4
// (open) has only a transfer of 0; order 5 ended without effectivation; order 6 ended after
// its effectivation.
void Planta(BancoTeste& t)
{
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P1")}, {s("AITCD_DESCRICAO"), s("Bomba centrífuga")}});
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P2")}, {s("AITCD_DESCRICAO"), s("Eixo")}});
    t.insere(s("GRLAAPLC"), {{s("AAPLC_CODIGO"), s("A1")}, {s("AAPLC_DESCRICAO"), s("Bombas")}});
    Ordem(t, "0000000001", "A1", "P1", "20260105", 100);
    Ordem(t, "0000000002", "A1", "P2", "20260107", 80, "20260106");
    Ordem(t, "0000000003", "B1", "P2", "20260106", 20, "20260106", "20260110");
    Ordem(t, "0000000004", "A1", "P2", "20260108", 10);
    Ordem(t, "0000000005", "A1", "P1", "20260109", 5, "00000000", "20260111");
    Ordem(t, "0000000006", "A1", "P1", "20260110", 7, "20260109", "20260112");
    Transferencia(t, "0000000002", "20260110", 60);
    Transferencia(t, "0000000002", "20260111", 0);
    Transferencia(t, "0000000002", "20260112", 15);
    Transferencia(t, "0000000004", "20260112", 0);
    for (const char* op : {"0000000001", "0000000002", "0000000003", "0000000099"})
        Geracao(t, "0000000001", op);
}

// "order status produced" of each grid row ("" for a blank row).
QStringList Linhas(const frmMovSFCPop& f)
{
    QStringList l;
    for (int i = 1; i < f.grdconsulta()->linhas(); ++i)
        l << QStringList{f.celula(i, s("APLICACAO")).trimmed(), f.celula(i, s("OP")), f.celula(i, s("ST")), f.celula(i, s("PRODUZIDA"))}
                 .join(QLatin1Char(' '))
                 .trimmed();
    return l;
}

} // namespace

TEST(FormOrdensExplodidas, GeracaoSomasStatusGradeERelatorio)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPop f(t.ctx());
    f.caixa(s("txtAplicaçãoInicial"))->setText(s("A1"));
    f.caixa(s("txtAplicaçãoFinal"))->setText(s("A1"));
    f.cmdConsultar_Click();
    // Order 1's run under it by start date (order 3 outside the applications too, the missing
    // order not at all), a blank row; order 2 listed again without children; zero transfers ignored.
    EXPECT_EQ(Linhas(f), QStringList({s("A1 0000000001 AB 0,00"), s("0000000003 EN 0,00"), s("0000000002 PR 75,00"), s(""),
                                      s("A1 0000000002 PR 75,00"), s("A1 0000000004 AB 0,00")}));
    EXPECT_GOLDEN("ordens_explodidas_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("ordens_explodidas_relatorio", ImprimePdf(t, f));

    // The statuses as ticked; "Abertas" with "Encerradas" leaves out order 5, ended without
    // effectivation, which "Encerradas" alone lists.
    struct Caso {
        bool a, p, e;
        QStringList ops;
    };
    for (const Caso& c : {Caso{false, true, false, {s("0000000002")}},
                          Caso{true, false, true, {s("0000000001"), s("0000000004"), s("0000000006")}},
                          Caso{false, false, true, {s("0000000005"), s("0000000006")}},
                          Caso{true, true, true, {s("0000000001"), s("0000000002"), s("0000000004"), s("0000000005"), s("0000000006")}}}) {
        f.chkTipoRec(0)->setChecked(c.a);
        f.chkTipoRec(1)->setChecked(c.p);
        f.chkTipoRec(2)->setChecked(c.e);
        f.cmdConsultar_Click();
        QStringList ops;
        for (int i = 1; i < f.grdconsulta()->linhas(); ++i)
            if (!f.registro(i).texto(s("OP")).isEmpty())
                ops << f.registro(i).texto(s("OP")).trimmed();
        EXPECT_EQ(ops, c.ops) << c.a << c.p << c.e;
    }

    // Nothing listed: "Sem movimento", print and export off; "&Limpar" puts the focus on the
    // start date with "Encerradas" unticked.
    f.caixa(s("txtAplicaçãoInicial"))->setText(s("Z1"));
    f.caixa(s("txtAplicaçãoFinal"))->setText(s("Z1"));
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), s("Sem movimento"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    f.cmdLimpar_Click();
    EXPECT_EQ(f.focusWidget(), f.caixa(s("txtEntregaInicial")));
    EXPECT_TRUE(f.chkTipoRec(0)->isChecked());
    EXPECT_FALSE(f.chkTipoRec(2)->isChecked());
}

TEST(FormOrdensExplodidas, DuasLeiturasParaQualquerNumeroDeOrdens)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPop f(t.ctx());
    f.chkTipoRec(2)->setChecked(true);
    const long long antes = t.ctx().bd().comandosEnviados();
    f.cmdConsultar_Click();
    EXPECT_EQ(t.ctx().bd().comandosEnviados() - antes, 2);
}

// A list longer than its first screenful: the runs of its first orders come with them and those
// of the rest with the next part, each run once under the order that opened it; only the listed
// orders' application and number in bold. Three statements.
TEST(FormOrdensExplodidas, ListaLongaEmPartes)
{
    BancoTeste t;
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P1")}, {s("AITCD_DESCRICAO"), s("Bomba")}});
    constexpr int kOrdens = 120;
    QStringList esperadas;
    {
        plat::Transacao tr(t.ctx().bd());
        for (int i = 1; i <= kOrdens; ++i) {
            const QByteArray op = QString::number(i).rightJustified(10, QLatin1Char('0')).toLatin1();
            const QByteArray inicio = QDate(2026, 1, 1).addDays(i).toString(s("yyyyMMdd")).toLatin1();
            Ordem(t, op.constData(), "A1", "P1", inicio.constData(), i);
            esperadas << s("A1 ") + QString::fromLatin1(op) + s(" AB 0,00");
            if (i % 7 != 0)
                continue;
            // The order generated in its run: ended, of another application, outside the filter.
            const QByteArray gerada = QString::number(1000 + i).rightJustified(10, QLatin1Char('0')).toLatin1();
            Ordem(t, gerada.constData(), "B1", "P1", inicio.constData(), 1, "20260101", "20260102");
            Geracao(t, op.constData(), gerada.constData());
            esperadas << QString::fromLatin1(gerada) + s(" EN 0,00") << QString();
        }
        tr.confirma();
    }
    frmMovSFCPop f(t.ctx());
    f.show();
    f.caixa(s("txtAplicaçãoInicial"))->setText(s("A1"));
    f.caixa(s("txtAplicaçãoFinal"))->setText(s("A1"));
    const long long antes = t.ctx().bd().comandosEnviados();
    f.cmdConsultar_Click();
    EXPECT_TRUE(f.lendo());
    f.aguardaLeitura();
    EXPECT_EQ(Linhas(f), esperadas);
    EXPECT_EQ(t.ctx().bd().comandosEnviados() - antes, 3);
    const Grade& g = *f.grdconsulta();
    for (int l = 1; l < g.linhas(); ++l) {
        const bool listada = !f.registro(l).texto(s("OP")).isEmpty();
        EXPECT_EQ(g.negrito(l, 0) && g.negrito(l, 1), listada) << l;
        EXPECT_FALSE(g.negrito(l, 2)) << l;
    }
}
