// The summary of production orders: the ten counts against a reference date and how they add
// up, the order list of each count (as many orders as counted, under the last query's filters),
// its date sort by value, the grids and the reports.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "TelaTeste.h"
#include "support/TeclaF2.h"
#include "common/quadro/Grade.h"
#include "platform/Impressora.h"
#include "sfc/acompanhamento/frmConCPRRop.h"
#include "sfc/acompanhamento/frmConsOp.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

void Ordem(BancoTeste& t, const char* op, const char* emissao, const char* item, const char* efet, const char* ini, const char* nec,
           const char* ter = "00000000", const char* enc = "00000000")
{
    t.insere(s("CPRAOPSF"), {{s("AOPSF_EMPRESA"), s("01")}, {s("AOPSF_UNIDADE"), s("UN01")}, {s("AOPSF_NUM_OP"), s(op)},
                             {s("AOPSF_APLICACAO"), s("A1")}, {s("AOPSF_COD_ITEM"), s(item)}, {s("AOPSF_REVISAO"), s("01")},
                             {s("AOPSF_DATA_EMISSAO"), s(emissao)}, {s("AOPSF_DATA_INI"), s(ini)}, {s("AOPSF_DATA_NEC"), s(nec)},
                             {s("AOPSF_QTD_FABRICAR"), 12.5}, {s("AOPSF_QTD_FABRICAD"), 2.0}, {s("AOPSF_TIPO_OP"), s("N")},
                             {s("AOPSF_DATA_EFET"), s(efet)}, {s("AOPSF_DATA_TER"), s(ter)}, {s("AOPSF_DATA_ENC"), s(enc)}});
}

const char* const kZero = "00000000";

// The reference date is 15/01/2026. Open: 1 needed that day (late), 2 and 10 later (10's item
// has no row); in process: 3 started before its start date, needed that day (ahead), 4 on time,
// 5 late; 6 ended and closed; 7 ended only, 8 closed only; 9 issued in February.
void Planta(BancoTeste& t)
{
    t.insere(s("GRLAAPLC"), {{s("AAPLC_CODIGO"), s("A1")}, {s("AAPLC_DESCRICAO"), s("Bombas")}});
    t.insere(s("ENGAITCD"), {{s("AITCD_COD_ITEM"), s("P1")}, {s("AITCD_DESCRICAO"), s("Bomba centrífuga")}, {s("AITCD_UNID_MEDIDA"), s("PC")}});
    Ordem(t, "0000000001", "20260102", "P1", kZero, "20260110", "20260115");
    Ordem(t, "0000000002", "20260103", "P1", kZero, "20260110", "20260120");
    Ordem(t, "0000000003", "20260104", "P1", "20260103", "20260105", "20260115");
    Ordem(t, "0000000004", "20260105", "P1", "20260106", "20260105", "20260120");
    Ordem(t, "0000000005", "20260106", "P1", "20260106", "20260105", "20260110");
    Ordem(t, "0000000006", "20260107", "P1", "20260106", "20260105", "20260110", "20260111", "20260112");
    Ordem(t, "0000000007", "20260108", "P1", "20260106", "20260105", "20260110", "20260111");
    Ordem(t, "0000000008", "20260109", "P1", "20260106", "20260105", "20260110", kZero, "20260112");
    Ordem(t, "0000000009", "20260201", "P1", kZero, "20260210", "20260220");
    Ordem(t, "0000000010", "20260131", "PX", kZero, "20260210", "20260220");
}

QVector<int> Contagens(const frmConCPRRop& f)
{
    QVector<int> r;
    for (int i = 1; i < f.grdconsulta()->linhas(); ++i)
        r << f.celula(i, s("TOTAL")).trimmed().toInt();
    return r;
}

// The list of a grid row, read as its window first becomes active.
std::unique_ptr<frmConsOp> Lista(frmConCPRRop& f, int linha)
{
    std::unique_ptr<frmConsOp> l(f.listaDaLinha(linha));
    if (l) {
        QEvent ativa(QEvent::WindowActivate);
        QApplication::sendEvent(l.get(), &ativa);
    }
    return l;
}

int Listadas(const frmConsOp& l)
{
    int n = 0;
    for (int i = 1; i < l.grdconsulta()->linhas(); ++i)
        n += l.registro(i).texto(s("NUM_OP")).isEmpty() ? 0 : 1;
    return n;
}

} // namespace

TEST(FormResumoOrdens, ContagensListasGradesERelatorios)
{
    BancoTeste t;
    Planta(t);
    frmConCPRRop f(t.ctx());
    f.defineReferencia(s("20260115"));
    f.caixa(s("txtEntregaInicial"))->setText(s("01/2026"));
    f.caixa(s("txtEntregaFinal"))->setText(s("01/2026"));
    const long long antes = t.ctx().bd().comandosEnviados();
    f.cmdConsultar_Click();
    EXPECT_EQ(t.ctx().bd().comandosEnviados() - antes, 1);
    const QVector<int> n = Contagens(f);
    ASSERT_EQ(n.size(), 10);
    EXPECT_EQ(n, QVector<int>({3, 1, 2, 3, 6, 1, 1, 1, 1, 9}));
    // Late and future make the open ones; ahead, on time and late those in process; both the
    // open and in process ones.
    EXPECT_EQ(n[1] + n[2], n[0]);
    EXPECT_EQ(n[5] + n[6] + n[7], n[3]);
    EXPECT_EQ(n[0] + n[3], n[4]);
    EXPECT_GOLDEN("resumo_ordens_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("resumo_ordens_relatorio", ImprimePdf(t, f, plat::Retrato));

    // Each list shows as many orders as its count, also after the filters changed.
    f.caixa(s("txtEntregaInicial"))->setText(s("02/2026"));
    f.caixa(s("txtEntregaFinal"))->setText(s("02/2026"));
    for (int i = 1; i <= 10; ++i) {
        auto l = Lista(f, i);
        ASSERT_TRUE(l) << i;
        EXPECT_EQ(Listadas(*l), n[i - 1]) << i;
        EXPECT_EQ(l->cmdImprimir()->isEnabled(), n[i - 1] > 0) << i;
    }
    EXPECT_EQ(Lista(f, 0), nullptr);
    auto abertas = Lista(f, 2);
    EXPECT_EQ(abertas->titulo(), s("TOTAL OPS ABERTAS EM ATRASO"));
    EXPECT_EQ(abertas->registro(1).texto(s("NUM_OP")).trimmed(), s("0000000001"));
    EXPECT_GOLDEN("resumo_ordens_lista", TextoGrade(*abertas->grdconsulta()));
    EXPECT_GOLDEN("resumo_ordens_lista_relatorio", ImprimePdf(t, *abertas));

    // Without months, all ten; the issue date sorts by date (01/02 after 31/01), ascending at
    // the first click, then descending at the next click on any heading.
    f.caixa(s("txtEntregaInicial"))->clear();
    f.caixa(s("txtEntregaFinal"))->clear();
    f.cmdConsultar_Click();
    auto todas = Lista(f, 10);
    ASSERT_EQ(Listadas(*todas), 10);
    const int emissao = todas->colunaDe(s("EMISSAO"));
    todas->grdconsulta_Click(emissao);
    EXPECT_EQ(todas->celula(9, s("EMISSAO")), s("31/01/2026"));
    EXPECT_EQ(todas->celula(10, s("EMISSAO")), s("01/02/2026"));
    todas->grdconsulta_Click(todas->colunaDe(s("NUM_OP")));
    EXPECT_EQ(todas->celula(1, s("NUM_OP")), s("0000000010"));

    // No order: the list opens with one blank row and nothing to print.
    f.caixa(s("txtAplicaçãoInicial"))->setText(s("B1"));
    f.cmdConsultar_Click();
    auto nenhuma = Lista(f, 10);
    EXPECT_EQ(Listadas(*nenhuma), 0);
    EXPECT_EQ(nenhuma->grdconsulta()->linhas(), 2);
    EXPECT_FALSE(nenhuma->cmdImprimir()->isEnabled());

    // F2 on a month: the issue months, the latest first; the choice is written "MM/YYYY" and the
    // final month follows it. F2 on an application: the applications of the orders.
    f.cmdLimpar_Click();
    EXPECT_EQ(TeclaF2(f.caixa(s("txtEntregaInicial")), true), s("qor::frmGridAll Selecione um Período a Consultar\n2026/02 \n2026/01 "));
    EXPECT_EQ(f.caixa(s("txtEntregaInicial"))->text(), s("02/2026"));
    EXPECT_EQ(f.caixa(s("txtEntregaFinal"))->text(), s("03/2026"));
    EXPECT_EQ(TeclaF2(f.caixa(s("txtAplicaçãoInicial"))), s("qor::frmGridAll Selecione uma Aplicação\nA1 Bombas"));

    // The checks: a month out of range, the final month before the initial one, the
    // applications reversed.
    struct Caso {
        const char* caixa;
        const char* texto;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"txtEntregaInicial", "13/2026", "Mês inválido, formato incorreto."},
                          Caso{"txtEntregaFinal", "12/2025", "Período final deve ser maior ao período inicial."},
                          Caso{"txtAplicaçãoFinal", "A0", "Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"}}) {
        f.cmdLimpar_Click();
        f.caixa(s("txtEntregaInicial"))->setText(s("01/2026"));
        f.caixa(s("txtAplicaçãoInicial"))->setText(s("A1"));
        f.caixa(s(c.caixa))->setText(s(c.texto));
        MensagensGravadas m;
        f.cmdConsultar_Click();
        EXPECT_EQ(m.textos(), QStringList{s(c.mensagem)}) << c.caixa;
    }
}
