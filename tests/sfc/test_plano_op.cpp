// The production plan by production order: the filters as the statements get them, the order
// counts of the start-date range, rows of one key summed, the order time as the sum of rounded
// rows, the allocations under their operations, the screen's checks and re-queries, the
// grids and the printed report with and without allocations.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "PlantaPlano.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "sfc/plano/PlanoOrdem.h"
#include "sfc/plano/frmMovSFCPpo.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// The plan plant with allocations on two of order 1's operations (none on 0030), order 2's
// operation in two rows of one key, order 6 with two operations of 0,125 hours each.
void Planta(BancoTeste& t)
{
    PlantaPlano p(t);
    p.alocacao(u"0000000001"_s, u"001"_s, u"0010"_s, u"C1"_s, u"0020"_s);
    p.alocacao(u"0000000001"_s, u"002"_s, u"0010"_s, u"C2"_s, u"0010"_s);
    p.alocacao(u"0000000001"_s, u"003"_s, u"0020"_s, u"C1"_s, u"0010"_s);
    p.operacao(u"0000000002"_s, u"0010"_s, u"CORTE"_s, u"20260105"_s,
               u"0900"_s, 1, 1, 10, u"2"_s, u"01"_s);
    p.ordem(u"0000000006"_s, u"P2"_s, 1, kDataNula, kDataNula, u"20260115"_s,
            u"ESTOQUE"_s);
    for (const char* oper : {"0010", "0020"})
        p.operacao(u"0000000006"_s, QString::fromLatin1(oper), u"SOLDA"_s, u"20260110"_s,
                   u"0700"_s, 0.125, 0, 1, u"1"_s);
    p.aplicacao(u"CLIENTE1"_s, u"Cliente um"_s);
    p.aplicacao(u"ESTOQUE"_s, u"Estoque"_s);
}

std::string J(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

QStringList Linhas(BancoTeste& t, const FiltroPlanoOrdem& f, QStringList* totais = nullptr,
                   ContagemStatus* contagens = nullptr, QString* ordens = nullptr)
{
    QStringList texto;
    MontaPlanoOrdem plano(1, f.status,
                          f.alocacoes ? LeAlocacoes(t.ctx(), SqlAlocacoesPlanoOrdem(t.ctx(), f)) : AlocacoesPlano(),
                          [&](const LinhaOrdem& l) {
                              texto << l.celulas.join(QLatin1Char('|'));
                              // The last digit of each listed order, in the order listed.
                              if (ordens && l.tipo == LinhaOrdem::Ordem)
                                  *ordens += l.celulas[0].trimmed().right(1);
                          });
    for (auto rs = t.bd().consulta(SqlPlanoPorOrdem(t.ctx(), f)); !rs.eof(); rs.proximo())
        plano.registro(LeRegistroOrdem(t.ctx(), rs));
    plano.fim();
    if (contagens)
        *contagens = plano.contagens();
    if (totais)
        for (const QStringList& l : plano.linhasTotais(f.status))
            *totais << l.join(QLatin1Char('|'));
    return texto;
}

QString Imprime(BancoTeste& t, FormConsulta& f)
{
    const QString pdf = QDir(t.pasta()).filePath(u"plano.pdf"_s);
    QFile::remove(pdf);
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

TEST(PlanoOrdem, FiltrosNormalizadosEFaixas)
{
    EXPECT_EQ(OrdemFaixa(QString()), u"0000000000"_s);
    EXPECT_EQ(OrdemFaixa(u" 12' "_s), u"0000000012"_s);
    EXPECT_EQ(AplicacaoFaixa(u"CLI'1"_s), u"CLI 1          "_s);
    BancoTeste t;
    Planta(t);
    struct Caso {
        const char *opIni, *opFim, *ini, *fim, *necIni, *necFim, *aplIni, *aplFim;
        StatusOP s;
        const char* ordens;
        int contadas;
    };
    for (const Caso& c : {
             // A start-date range: only orders with an operation in it, and only they counted.
             Caso{"", "9999999999", "20260106", "20260106", "", "", "", "ZZZ", {true, true, true}, "13", 2},
             Caso{"2", "5", "", "", "", "", "", "ZZZ", {true, true, true}, "2345", 4},
             Caso{"", "9999999999", "", "", "20260110", "20260111", "", "ZZZ", {true, true, true}, "14", 2},
             Caso{"", "9999999999", "", "", "", "", "ESTOQUE", "ESTOQUE", {true, true, true}, "246", 3},
             // "Abertas" and "Encerradas": order 4 (closed without effective date) left out of
             // the rows, still counted.
             Caso{"", "9999999999", "", "", "", "", "", "ZZZ", {true, false, true}, "1356", 5},
         }) {
        FiltroPlanoOrdem f = FiltroPlanoOrdem::todas();
        f.ordemInicial = OrdemFaixa(QString::fromLatin1(c.opIni));
        f.ordemFinal = OrdemFaixa(QString::fromLatin1(c.opFim));
        f.dataInicial = QString::fromLatin1(c.ini);
        f.dataFinal = QString::fromLatin1(c.fim);
        f.necessidadeInicial = QString::fromLatin1(c.necIni);
        f.necessidadeFinal = QString::fromLatin1(c.necFim);
        f.aplicacaoInicial = AplicacaoFaixa(QString::fromLatin1(c.aplIni));
        f.aplicacaoFinal = AplicacaoFaixa(QString::fromLatin1(c.aplFim));
        f.status = c.s;
        QString ordens;
        ContagemStatus k;
        Linhas(t, f, nullptr, &k, &ordens);
        EXPECT_EQ(ordens.toStdString(), c.ordens) << c.opIni << " " << c.ini << " " << c.necIni << " " << c.aplIni;
        EXPECT_EQ(k.ordens[Todas], c.contadas) << c.ordens;
    }
}

TEST(PlanoOrdem, TotalDaOrdemAlocacoesEChaveSomada)
{
    BancoTeste t;
    Planta(t);
    FiltroPlanoOrdem f = FiltroPlanoOrdem::todas();
    f.alocacoes = true;
    f.ordemFinal = OrdemFaixa(u"2"_s);
    const QStringList esperado = {
        u"0000000001|AB|P1|Peça um|10,00|0010|CORTE|05/01/2026|08:00|10/01/2026|5,00|2"_s,
        // In assembly sequence.
        u"||C2|Arruela||01|0010|||||"_s,
        u"||C1|Parafuso||01|0020|||||"_s,
        u"|||||0030|CORTE|05/01/2026|10:00|10/01/2026|2,00|3"_s,
        u"|||||0020|SOLDA|06/01/2026|08:00|10/01/2026|1,50|4"_s,
        u"||C1|Parafuso||01|0010|||||"_s,
        u"|||||||||TOTAL|8,50|"_s,
        u"|||||||||||"_s,
        // Two rows of one key: setup 3, lot 20, run 2, operators 7.
        u"0000000002|PR|P2|Peça dois|20,00|0010|CORTE|05/01/2026|09:00|12/01/2026|5,00|7"_s,
        u"|||||||||TOTAL|5,00|"_s,
    };
    QStringList totais;
    EXPECT_EQ(J(Linhas(t, f, &totais)), J(esperado));
    // Operators: the order's largest, added over the orders.
    EXPECT_EQ(J(totais), J({u"||1|Tot.Geral OPs Abertas|10,00||||||8,50|4"_s,
                            u"||1|Tot.Geral OPs em Proc.|20,00||||||5,00|7"_s,
                            u"||0|Tot.Geral OPs Encerradas|0,00||||||0,00|0"_s,
                            u"||2|Total Geral|30,00||||||13,50|11"_s}));
    // Order 6: two operations of 0,125 hours, each rounded before the order's sum.
    f.alocacoes = false;
    f.ordemInicial = f.ordemFinal = OrdemFaixa(u"6"_s);
    const QStringList seis = Linhas(t, f);
    ASSERT_EQ(seis.size(), 3);
    EXPECT_EQ(seis[2].toStdString(), "|||||||||TOTAL|0,26|");
}

TEST(FormPlanoOrdem, GradesRelatoriosComESemAlocacoes)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPpo f(t.ctx());
    MensagensGravadas msgs;
    // Nothing listed yet: nothing to export.
    f.cmdGeraArq_Click();
    EXPECT_EQ(msgs.textos(), QStringList{u"Dados insuficientes para gerar arquivo"_s});
    f.caixa(u"txtOPFinal"_s)->setText(u"3"_s);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.caixa(u"txtOPInicial"_s)->text(), u"0000000000"_s);
    EXPECT_EQ(f.caixa(u"txtOPFinal"_s)->text(), u"0000000003"_s);
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("plano_op_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("plano_op_totais", TextoGrade(*f.grdConsultaT()));
    // The description held for the order's second line; order 2's on its "TOTAL" line.
    EXPECT_GOLDEN("plano_op_relatorio", Imprime(t, f));

    // The allocations ticked while the result is shown: queried again under two heading rows.
    f.marca(u"chkAlocacaoFO"_s)->click();
    EXPECT_EQ(f.grdconsulta()->linhasFixas(), 2);
    EXPECT_GOLDEN("plano_op_grade_alocacoes", TextoGrade(*f.grdconsulta()));
    {
        // Revision and sequence align apart on the allocation rows and the second heading row,
        // "TOTAL" apart from the need dates.
        const Grade& g = *f.grdconsulta();
        int alocacoes = 0, totais = 0;
        for (int r = 1; r < g.linhas(); ++r) {
            const bool alocacao = r == 1 || (!g.texto(r, 2).isEmpty() && g.texto(r, 7).isEmpty());
            const bool total = g.texto(r, 9) == QLatin1String("TOTAL");
            EXPECT_EQ(g.alinhamento(r, 5), alocacao ? AlinEsquerda : AlinCentro) << r;
            EXPECT_EQ(g.alinhamento(r, 6), alocacao ? AlinDireita : AlinEsquerda) << r;
            EXPECT_EQ(g.alinhamento(r, 9), total ? AlinEsquerda : AlinCentro) << r;
            alocacoes += alocacao;
            totais += total;
        }
        EXPECT_GT(alocacoes, 1);
        EXPECT_GT(totais, 0);
    }
    EXPECT_GOLDEN("plano_op_relatorio_alocacoes", Imprime(t, f));

    // "Encerradas" ticked and unticked: queried again with, then without its totals row.
    f.marca(u"chkTipoRec2"_s)->click();
    EXPECT_EQ(f.grdConsultaT()->linhas(), 5);
    f.marca(u"chkTipoRec2"_s)->click();
    EXPECT_FALSE(f.marcado(u"chkTipoRec2"_s));
    EXPECT_EQ(f.grdConsultaT()->linhas(), 4);
    EXPECT_EQ(f.grdConsultaT()->texto(3, 3), u"Total Geral"_s);
    EXPECT_EQ(msgs.textos().size(), 1);
}

TEST(FormPlanoOrdem, RelatorioDeOperacoesSemDatas)
{
    // Order 7 without a need date, its two operations without a start date (an allocation under
    // the second): each operation prints on the operation's columns, with allocations or not.
    BancoTeste t;
    PlantaPlano p(t);
    const QString sete = u"0000000007"_s, semData = u"        "_s;
    p.ordem(sete, u"P1"_s, 4, kDataNula, kDataNula, semData, u"CLIENTE1"_s);
    for (const char* oper : {"0010", "0020"})
        p.operacao(sete, QString::fromLatin1(oper), u"CORTE"_s, semData, u"0800"_s, 1, 1, 4,
                   u"1"_s);
    p.alocacao(sete, u"001"_s, u"0020"_s, u"C1"_s, u"0010"_s);
    for (const auto& [alocacoes, golden] : {std::pair{false, "plano_op_relatorio_sem_datas"},
                                            std::pair{true, "plano_op_relatorio_sem_datas_alocacoes"}}) {
        frmMovSFCPpo f(t.ctx());
        f.caixa(u"txtOPInicial"_s)->setText(u"7"_s);
        f.caixa(u"txtOPFinal"_s)->setText(u"7"_s);
        f.marca(u"chkAlocacaoFO"_s)->setChecked(alocacoes);
        f.cmdConsultar_Click();
        EXPECT_TRUE(ConfereGolden(__FILE__, QString::fromLatin1(golden), Imprime(t, f)));
    }
}

TEST(FormPlanoOrdem, ChecagensESemMovimento)
{
    BancoTeste t;
    Planta(t);
    frmMovSFCPpo f(t.ctx());
    MensagensGravadas msgs;
    struct Caso {
        const char *opIni, *opFim, *ini, *fim, *aplIni, *aplFim, *msg;
    };
    for (const Caso& c : {Caso{"5", "4", "", "", "", "ZZZ", "Número de OP final deve ser maior ou igual ao inicial"},
                          Caso{"", "9", "10012026", "09012026", "", "ZZZ", "Data final deve ser maior ou igual a data inicial"},
                          Caso{"", "9", "", "", "ZZZ", "AAA", "Aplicação final deve ser maior ou igual ao inicial"}}) {
        f.caixa(u"txtOPInicial"_s)->setText(QString::fromLatin1(c.opIni));
        f.caixa(u"txtOPFinal"_s)->setText(QString::fromLatin1(c.opFim));
        DefineDigitosData(f.caixa(u"txtDataInicial"_s), QString::fromLatin1(c.ini));
        DefineDigitosData(f.caixa(u"txtDataFinal"_s), QString::fromLatin1(c.fim));
        f.caixa(QString::fromUtf8("txtAplicaçãoInicial"))->setText(QString::fromLatin1(c.aplIni));
        f.caixa(QString::fromUtf8("txtAplicaçãoFinal"))->setText(QString::fromLatin1(c.aplFim));
        const int antes = static_cast<int>(msgs.textos().size());
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.textos().size(), antes + 1);
        EXPECT_EQ(msgs.textos().last().toStdString(), c.msg);
    }
    f.cmdLimpar_Click();
    EXPECT_EQ(f.caixa(u"txtOPFinal"_s)->text(), kOrdemFinal);
    DefineDigitosData(f.caixa(u"txtNecessidadeInicial"_s), u"01012025"_s);
    DefineDigitosData(f.caixa(u"txtNecessidadeFinal"_s), u"31012025"_s);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), u"Sem movimento"_s);
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    EXPECT_EQ(f.grdConsultaT()->texto(3, 3), u"Total Geral"_s);
    // No re-query after "Sem movimento": the totals grid keeps its rows.
    f.marca(u"chkTipoRec2"_s)->click();
    EXPECT_EQ(f.grdConsultaT()->linhas(), 4);
    const int antes = static_cast<int>(msgs.textos().size());
    f.marca(u"chkTipoRec0"_s)->click();
    f.marca(u"chkTipoRec1"_s)->click();
    f.marca(u"chkTipoRec2"_s)->click();
    EXPECT_EQ(msgs.textos().mid(antes), QStringList{kMsgUmStatus});
}
