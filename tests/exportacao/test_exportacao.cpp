// The master-plan export (menu 1.4.7): the rows it writes in the four option combinations,
// its checks and messages, one transaction for the delete and the inserts, and the reads over
// a range of subcentres giving what the subcentres give one by one.

#include "../analise/PlantaAnalise.h"

#include "common/base/Dialeto.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/exportacao/ExportacaoMPS.h"
#include "mps/exportacao/frmMovMPSExp.h"
#include "platform/Erro.h"
#include "tools/gerador/Gerador.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;
using namespace qor::exportacao;

namespace {

void Filtros(frmMovMPSExp& f, const char* ini, const char* fim, const char* subIni = "",
             const char* subFim = "ZZZZZZZZZZZZZZZ")
{
    DefineDigitosData(f.txtEntregaInicial, S(ini));
    DefineDigitosData(f.txtEntregaFinal, S(fim));
    f.txtSubCentroInicial->setText(S(subIni));
    f.txtSubCentroFinal->setText(S(subFim));
}

// The company's rows, one line each, sorted (the table has no order of its own).
QStringList Linhas(BancoTeste& b, const char* empresa = "01")
{
    QStringList l;
    auto rs = b.bd().consulta(S("SELECT SUBCENTRO, PRODUTO, DEMANDA, DATAOCUPACAO, DATAPREVISTA, ATENDIDA FROM EXPDEMANMPS"
                                " WHERE CODIGOEMP = '") + S(empresa) + S("'"));
    for (; !rs.eof(); rs.proximo())
        l << rs.texto(0).trimmed() + S(" ") + rs.texto(1).trimmed() + S(" ") +
                 QString::number(rs.campo(2).toDouble(), 'f', 2) + S(" ") + rs.texto(3) + S(" ") + rs.texto(4) +
                 S(" ") + rs.texto(5);
    l.sort();
    return l;
}

// The pieces as Linhas reads their rows back.
QStringList Escritas(const QVector<PecaExportacao>& pecas)
{
    QStringList l;
    for (const PecaExportacao& p : pecas)
        l << p.subcentro.trimmed() + S(" ") + p.produto.trimmed() + S(" ") + QString::number(p.demanda, 'f', 2) + S(" ") +
                 p.dataOcupacao + S(" ") + p.dataPrevista + S(" ") + (p.atendida ? S("S") : S("N"));
    l.sort();
    return l;
}

QString Texto(const QVector<PecaExportacao>& pecas)
{
    QString t;
    for (const PecaExportacao& p : pecas)
        t += u"%1 %2 #%3 %4 %5 prevista %6 %7\n"_s
                 .arg(p.subcentro.trimmed(), p.produto.trimmed())
                 .arg(p.numero)
                 .arg(p.demanda, 0, 'f', 2)
                 .arg(p.dataOcupacao, p.dataPrevista, p.atendida ? S("S") : S("N"));
    return t;
}

} // namespace

TEST(ExportacaoMPS, LinhasNasQuatroCombinacoesDeOpcoes)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    frmMovMPSExp f(p.c);
    Filtros(f, "02032026", "13032026");
    QString texto;
    for (int estoque = 0; estoque < 2; ++estoque)
        for (int antecipa = 0; antecipa < 2; ++antecipa) {
            f.chkAntecipa->setChecked(antecipa);
            f.chkEstoque->setChecked(estoque);
            f.cmdGerarArq_Click();
            // The rows written are the pieces, in the order of their piece number.
            texto += u"== antecipa %1, sem estoque %2\n"_s.arg(antecipa).arg(estoque) +
                     Texto(f.resultado().pecas);
            EXPECT_EQ(Linhas(p.banco).size(), f.resultado().pecas.size());
            EXPECT_EQ(Linhas(p.banco), Escritas(f.resultado().pecas));
            EXPECT_TRUE(f.chkAntecipa->isEnabled() && f.chkEstoque->isEnabled() && f.cmdGerarArq->isEnabled());
            EXPECT_TRUE(f.cmdLimpar->isEnabled() && f.cmdFim->isEnabled());
        }
    // A completed run says nothing.
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_GOLDEN("exportacao_quatro_opcoes", texto);
    // Both subcentres selected (SBCT-MONTAGEM has a closed delivery only); a few statements
    // to read, then the delete and the inserts.
    EXPECT_EQ(f.resultado().subcentros, 2);
    EXPECT_LE(f.resultado().comandos, 8 + f.resultado().pecas.size());
}

TEST(ExportacaoMPS, ChecagensDosFiltros)
{
    PlantaAnalise p;
    struct Caso {
        const char *ini, *fim, *subIni, *subFim;
        const char* mensagem; // empty: the run goes ahead
        const char* foco;
    } casos[] = {
        {"", "13032026", "", "ZZZZZZZZZZZZZZZ", "Data inválida, formato incorreto.", "txtEntregaInicial"},
        {"02032026", "31022026", "", "ZZZZZZZZZZZZZZZ", "Data inválida, formato incorreto.", "txtEntregaFinal"},
        {"02032026", "01032026", "", "ZZZZZZZZZZZZZZZ", "Data Final deve ser maior ou igual a data inicial",
         "txtEntregaFinal"},
        // 100 days counting both ends are accepted, 101 refused.
        {"02032026", "09062026", "", "ZZZZZZZZZZZZZZZ", "", ""},
        {"02032026", "10062026", "", "ZZZZZZZZZZZZZZZ", "Intervalo de datas deverá ser até 3 meses.", "txtEntregaFinal"},
        {"02032026", "13032026", "SBCT-Z", "SBCT-A",
         "Subcentro inicial deverá ser menor ou igual ao final. Verifique e corrija", "txtSubCentroInicial"},
        // Apostrophes become blanks.
        {"02032026", "13032026", "SBCT'", "SBCT-CORTE", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.ini) + " " + k.fim + " " + k.subIni + " " + k.subFim);
        p.banco.bd().executa(S("DELETE FROM EXPDEMANMPS"));
        MensagensGravadas msgs;
        frmMovMPSExp f(p.c);
        f.show();
        Filtros(f, k.ini, k.fim, k.subIni, k.subFim);
        f.cmdGerarArq_Click();
        if (*k.mensagem) {
            ASSERT_EQ(msgs.caixas().size(), 1);
            EXPECT_EQ(msgs.caixas().first().texto, S(k.mensagem));
            EXPECT_EQ(msgs.caixas().first().icone, plat::Icone::Exclamacao);
            EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), S(k.foco));
            EXPECT_EQ(p.banco.conta(S("EXPDEMANMPS")), 0);
        } else {
            EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
            EXPECT_GT(p.banco.conta(S("EXPDEMANMPS")), 0);
        }
        EXPECT_TRUE(f.cmdLimpar->isEnabled() && f.cmdFim->isEnabled() && f.cmdGerarArq->isEnabled());
    }
}

TEST(ExportacaoMPS, SelecaoVaziaAvisaEGuardaAExportacaoAnterior)
{
    PlantaAnalise p;
    MensagensGravadas msgs;
    frmMovMPSExp f(p.c);
    Filtros(f, "02032026", "13032026");
    f.cmdGerarArq_Click();
    const QStringList anterior = Linhas(p.banco);
    ASSERT_FALSE(anterior.isEmpty());
    // No subcentre of the range has sequenced products delivered in the period.
    Filtros(f, "02032026", "13032026", "X", "Y");
    f.cmdGerarArq_Click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas().first().texto, S("Não existem produtos seqüencializados no Master Scheduler de Vendas para a "
                                             "seleção de Subcentros."));
    EXPECT_EQ(msgs.caixas().first().icone, plat::Icone::Nenhum);
    EXPECT_EQ(Linhas(p.banco), anterior);
    // Subcentres selected but none with open demand: the company's rows go, nothing comes.
    Filtros(f, "02032026", "13032026", "SBCT-MONTAGEM", "SBCT-MONTAGEM");
    f.cmdGerarArq_Click();
    EXPECT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(f.resultado().subcentros, 1);
    EXPECT_TRUE(Linhas(p.banco).isEmpty());

    // "&Limpar" resets the fields and the options.
    f.chkEstoque->setChecked(true);
    f.cmdLimpar_Click();
    EXPECT_TRUE(DigitosData(f.txtEntregaInicial).isEmpty() && DigitosData(f.txtEntregaFinal).isEmpty());
    EXPECT_EQ(f.txtSubCentroInicial->text(), QString());
    EXPECT_EQ(f.txtSubCentroFinal->text(), S("ZZZZZZZZZZZZZZZ"));
    EXPECT_FALSE(f.chkEstoque->isChecked());
}

TEST(ExportacaoMPS, FalhaNoMeioGuardaAExportacaoAnteriorEOutrasEmpresasNaoMudam)
{
    PlantaAnalise p;
    p.banco.insere(S("EXPDEMANMPS"), {{S("CODIGOEMP"), S("02")}, {S("SUBCENTRO"), S("SBCT-CORTE")},
                                      {S("PRODUTO"), S("PROD-A")}, {S("DEMANDA"), 1.5},
                                      {S("DATAOCUPACAO"), S("20260302")}, {S("DATAPREVISTA"), S("20260302")},
                                      {S("ATENDIDA"), S("S")}});
    // Identical rows are allowed.
    p.banco.insere(S("EXPDEMANMPS"), {{S("CODIGOEMP"), S("02")}, {S("SUBCENTRO"), S("SBCT-CORTE")},
                                      {S("PRODUTO"), S("PROD-A")}, {S("DEMANDA"), 1.5},
                                      {S("DATAOCUPACAO"), S("20260302")}, {S("DATAPREVISTA"), S("20260302")},
                                      {S("ATENDIDA"), S("S")}});
    const QStringList outra = Linhas(p.banco, "02");
    FiltrosExportacao filtros{S("20260302"), S("20260313"), QString(), S("ZZZZZZZZZZZZZZZ"), false, false};
    Exporta(p.c, filtros);
    const QStringList anterior = Linhas(p.banco);
    ASSERT_EQ(anterior.size(), 6);

    // The last piece written (PROD-A's third) is refused: nothing of the run stays.
    p.banco.recusa(S("RECUSA_EXP"), S("EXPDEMANMPS"), S("INSERT"), S("NEW.DATAOCUPACAO = '20260305' AND NEW.DEMANDA > 7"));
    EXPECT_THROW(Exporta(p.c, filtros), plat::Erro);
    EXPECT_EQ(Linhas(p.banco), anterior);
    // The screen shows the error box; the table keeps the previous export.
    {
        MensagensGravadas msgs;
        frmMovMPSExp f(p.c);
        Filtros(f, "02032026", "13032026");
        f.cmdGerarArq_Click();
        EXPECT_EQ(msgs.caixas().size(), 1);
        EXPECT_EQ(Linhas(p.banco), anterior);
    }
    p.banco.retiraRecusa(S("RECUSA_EXP"), S("EXPDEMANMPS"));
    filtros.antecipa = true;
    Exporta(p.c, filtros);
    EXPECT_NE(Linhas(p.banco), anterior);
    EXPECT_EQ(Linhas(p.banco, "02"), outra);
}

// The demo plant over 100 days: the reads of the whole range give, subcentre by subcentre, what
// each subcentre's own reads give; the stock option leaves deliveries out; the statements do
// not grow with the subcentres or the deliveries.
TEST(ExportacaoMPS, FaixaDeSubcentrosComoUmAUmNaPlantaDemo)
{
    BancoTeste b;
    const QDate hoje(2026, 12, 14);
    gerador::PreenchePlanta(b.bd(), 1, hoje);
    Contexto& c = b.ctx();
    const QString ini = hoje.toString(S("yyyyMMdd")), fim = hoje.addDays(99).toString(S("yyyyMMdd"));
    int linhasSemOpcao = 0;
    for (int opcoes = 0; opcoes < 4; ++opcoes) {
        SCOPED_TRACE(opcoes);
        const FiltrosExportacao f{ini, fim, QString(), S("ZZZZZZZZZZZZZZZ"), (opcoes & 1) != 0, (opcoes & 2) != 0};
        const ResultadoExportacao todos = Calcula(c, f);
        ASSERT_GT(todos.subcentros, 5);
        EXPECT_LE(todos.comandos, 8);
        // The range's read plans its joins by hashing on PostgreSQL; the connection plans as
        // before once it is read.
        if (Tipo(c) == TipoBanco::Postgresql) {
            EXPECT_EQ(b.bd().consulta(S("SHOW enable_nestloop")).texto(0), S("on"));
        }
        QVector<PecaExportacao> umAUm;
        auto rs = b.bd().consulta(SqlSubcentrosExportacao(c, f));
        for (; !rs.eof(); rs.proximo()) {
            FiltrosExportacao so = f;
            so.subcentroIni = so.subcentroFim = rs.texto(0);
            umAUm += Calcula(c, so).pecas;
        }
        EXPECT_EQ(Texto(todos.pecas), Texto(umAUm));
        // Every delivery ends with one unmet piece at most, dated at the final date.
        for (const PecaExportacao& x : todos.pecas) {
            if (!x.atendida) {
                EXPECT_EQ(x.dataOcupacao, fim);
            }
        }
        if (opcoes == 0) {
            linhasSemOpcao = int(todos.pecas.size());
            // Unmet pieces of a delivery planned on a day without capacity (a Saturday) and of
            // subcentres over their capacity (planned on working days).
            int sabado = 0, semana = 0;
            for (const PecaExportacao& x : todos.pecas)
                if (!x.atendida)
                    (QDate::fromString(x.dataPrevista, S("yyyyMMdd")).dayOfWeek() == 6 ? sabado : semana)++;
            EXPECT_GT(sabado, 0);
            EXPECT_GT(semana, 0);
        }
        if (opcoes == 1) {
            EXPECT_LT(int(todos.pecas.size()), linhasSemOpcao) << "the demo stock covers some deliveries";
        }
        const ResultadoExportacao gravado = Exporta(c, f);
        EXPECT_EQ(b.conta(S("EXPDEMANMPS")), gravado.pecas.size());
        // Thousands of rows, each written as computed.
        EXPECT_EQ(Linhas(b), Escritas(gravado.pecas));
    }
}
