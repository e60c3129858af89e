// The forecast screens from the user's side: the import form with a file, the firming forms
// with their checks and their run.

#include "msv/PlantaMSV.h"

#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/frmMovMPSDmD.h"
#include "mps/previsao/frmMovMPSDmp.h"
#include "mps/previsao/frmMovMpsImd.h"
#include "platform/Db.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace qor;
using namespace qor::teste;

namespace {

// Gives the texts in row order, so a comparison with a QStringList checks content, order and count
// at once.
QStringList Itens(const QListWidget& l)
{
    QStringList r;
    for (int i = 0; i < l.count(); ++i)
        r << l.item(i)->text();
    return r;
}

// Plants one forecast row of company 01 that is not firmed yet (FIRME 'N'), with the adjusted
// quantity equal to the forecast one. The product is padded to 16 characters and `periodo` is a
// yyyyMMdd day. The firming tests need such a row, because a run finds nothing to do without one.
void Linha(PlantaMSV& p, const QString& produto, const QString& periodo, double qtd)
{
    p.banco.insere(S("DEMANDAMPS"), {{S("CODIGOEMP"), S("01")}, {S("PRODUTO"), Pad(produto, 16)},
                                     {S("PERIODO"), periodo}, {S("QTDPREVISTA"), qtd}, {S("QTDAJUSTADA"), qtd},
                                     {S("FIRME"), S("N")}});
}

} // namespace

TEST(FormsPrevisao, ImportaArquivoDaPastaEscolhida)
{
    PlantaMSV p;
    // Records the message boxes for the whole test, so the indexes and sizes below are cumulative:
    // each check counts the boxes of the earlier steps too.
    MensagensGravadas msgs;
    // Six months of production days after the server date's month.
    const QDate hoje = DataServidor(p.c).date();
    for (int k = 1; k <= 6; ++k) {
        // The third day of the k-th month after the server's: a server date of 15 January with k =
        // 1 gives 3 February. Starting from day 1 keeps addMonths from shortening the day in a
        // short month.
        const QDate d = QDate(hoje.year(), hoje.month(), 1).addMonths(k).addDays(2);
        p.banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))}, {S("ACALE_DATA_SEQ"), 5000 + k},
                                       {S("ACALE_SEQ_PROD"), S("001")}, {S("ACALE_SEQ_ADM"), S("001")}});
    }
    QTemporaryDir pasta;
    QDir(pasta.path()).mkdir(S("sub"));
    QFile arq(pasta.filePath(S("PREV.TxT")));
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    // One known product with two quantities and one unknown product. The first line should become
    // two rows of DEMANDAMPS, the second one occurrence and no row.
    arq.write("PROD-A;10;20\r\nDESCONHECIDO;1\r\n");
    arq.close();
    QFile outro(pasta.filePath(S("leia.me")));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();

    frmMovMpsImd f(p.c);
    // Nothing chosen yet.
    f.cmdProcessar_Click();
    // value() gives an empty string when no box was shown, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(msgs.textos().value(0), kMsgSelecioneArquivo);
    ASSERT_TRUE(f.mostraPasta(pasta.path()));
    EXPECT_EQ(Itens(*f.File1), QStringList{S("PREV.TxT")}) << "*.TXT in any case, nothing else";
    EXPECT_TRUE(Itens(*f.Dir1).contains(S("sub")));
    // The double click is what chooses the file; the next run therefore gets past the file check
    // and stops at the missing delimiter.
    f.File1_dblclick(f.File1->item(0));
    f.cmdProcessar_Click();
    EXPECT_EQ(msgs.textos().value(1), kMsgDelimitador);
    f.txtDelimitador->setText(S(";"));
    f.cmdProcessar_Click();
    // Still the two earlier refusals: the unknown product is reported in the occurrences list, not
    // in a box.
    EXPECT_EQ(msgs.textos().size(), 2) << msgs.textos().join(S("\n")).toStdString();
    const QStringList ocorrencias = Itens(*f.lstOcorrencias);
    // Must stop the test here when it fails, since first() and last() need a list that is not
    // empty.
    ASSERT_GE(ocorrencias.size(), 4);
    EXPECT_TRUE(ocorrencias.first().startsWith(S("Processando Arquivo ")));
    EXPECT_TRUE(ocorrencias.last().startsWith(S("Arquivo ")));
    EXPECT_TRUE(ocorrencias.last().endsWith(S("Processado .")));
    EXPECT_EQ(ocorrencias.filter(S("Produto inválido")).size(), 1);
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 2);

    // An unreadable folder: the error box with the device message, the list unchanged.
    EXPECT_FALSE(f.mostraPasta(pasta.filePath(S("nao-existe"))));
    ASSERT_EQ(msgs.caixas().size(), 3);
    EXPECT_TRUE(msgs.caixas()[2].texto.contains(kMsgDispositivo)) << msgs.caixas()[2].texto.toStdString();

    // Deleting: No keeps the rows, Yes deletes the unfirmed ones.
    msgs.responde(plat::RespNao);
    f.cmdLimparArq_Click();
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 2);
    msgs.responde(plat::RespSim);
    // Firms one of the two imported rows, the one of 20, so that the confirmed deletion has a row
    // to spare: 2 rows become 1.
    p.banco.bd().executa(S("UPDATE DEMANDAMPS SET FIRME = 'S' WHERE QTDPREVISTA = 20"));
    f.cmdLimparArq_Click();
    EXPECT_EQ(p.banco.conta(S("DEMANDAMPS")), 1);
    f.cmdLimpar_Click();
    EXPECT_EQ(f.lstOcorrencias->count(), 0);
    EXPECT_TRUE(f.txtDelimitador->text().isEmpty());
}

// The chosen file replaced by a FIFO, a folder or a link to a device: the error box names the
// file before it is opened, nothing is listed and the form answers at once.
TEST(FormsPrevisao, ArquivoQueNaoEComumRecusadoAntesDeAbrir)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(S("PREV.TXT"));
    // Each entry puts something else under the same name and returns whether that worked. Opening
    // a FIFO to read waits for a writer, and /dev/zero never reaches an end, so a form that opened
    // the file first could hang.
    const std::function<bool()> trocas[] = {
        [&] { return ::mkfifo(QFile::encodeName(nome).constData(), 0600) == 0; },
        [&] { return QDir(pasta.path()).mkdir(S("PREV.TXT")); },
        [&] { return QFile::link(S("/dev/zero"), nome); },
    };
    for (const auto& troca : trocas) {
        // A common file has to exist while the folder is listed, or there would be no item to
        // double-click. It is swapped only after being chosen, so the refusal has to come from the
        // check made when processing.
        QFile arq(nome);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.close();
        frmMovMpsImd f(p.c);
        ASSERT_TRUE(f.mostraPasta(pasta.path()));
        f.File1_dblclick(f.File1->item(0));
        f.txtDelimitador->setText(S(";"));
        ASSERT_TRUE(QFile::remove(nome));
        ASSERT_TRUE(troca());
        // The recorder is shared by the three rounds, so the new box is counted from here.
        const qsizetype antes = msgs.caixas().size();
        QElapsedTimer relogio;
        relogio.start();
        f.cmdProcessar_Click();
        EXPECT_LT(relogio.elapsed(), 1000);
        ASSERT_EQ(msgs.caixas().size(), antes + 1);
        EXPECT_TRUE(msgs.caixas().last().texto.contains(QDir::toNativeSeparators(nome)));
        EXPECT_TRUE(msgs.caixas().last().texto.contains(S("não é de um arquivo comum")))
            << msgs.caixas().last().texto.toStdString();
        EXPECT_EQ(f.lstOcorrencias->count(), 0);
        EXPECT_TRUE(f.cmdProcessar->isEnabled());
        // Clears the name for the next round, which has to create a common file there. rmdir takes
        // away the folder and does nothing to the other two; remove deletes the FIFO or the link
        // itself, not the device it points to.
        QDir(pasta.path()).rmdir(S("PREV.TXT"));
        QFile::remove(nome);
    }
}

TEST(FormsPrevisao, ImportacaoAbreNaPastaDoBanco)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    QTemporaryDir programa;
    // Set before the form is built, because the folder is read from the label right after
    // construction, with no other call between.
    p.c.pastaPrograma = programa.path();
    // The SQLite file's folder; a server database has no folder, the program's folder stands in.
    const QString esperada = EmPostgreSql() ? programa.path() : QFileInfo(p.banco.arquivoBanco()).absolutePath();
    frmMovMpsImd f(p.c);
    EXPECT_EQ(QDir::fromNativeSeparators(f.lblPasta->text()), QDir(esperada).absolutePath());
    EXPECT_TRUE(msgs.textos().isEmpty());
}

TEST(FormsPrevisao, FirmarComChecagensEBotaoDesligadoAposORodada)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    Linha(p, S("PROD-A"), S("20260305"), 100);
    frmMovMPSDmp f(p.c);
    f.txtEntregaInicial->setText(S("01032026"));
    f.txtEntregaFinal->setText(S("31032026"));
    f.txtAplicacao->setText(S("FECHADA"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos(), QStringList{kMsgAplicacaoRecusada});
    f.txtAplicacao->setText(S("ESTOQUE"));
    f.txtProdutoInicial->setText(S("Z"));
    f.txtProdutoFinal->setText(S("A"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().value(1), kMsgProdutoInicialMaior);
    // A blank first code and a last one of sixteen Z span the planted product, so only now does
    // the run get through.
    f.txtProdutoInicial->clear();
    f.txtProdutoFinal->setText(S("ZZZZZZZZZZZZZZZZ"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().size(), 2) << msgs.textos().join(S("\n")).toStdString();
    EXPECT_EQ(f.lblDescricaoAplicacao->text(), S("Estoque de produtos"));
    EXPECT_EQ(f.ultimo().firmadas, 1);
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 1);
    EXPECT_FALSE(f.cmdCalcular->isEnabled()) << "a run that firmed rows: disabled until \"&Limpar\"";
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.cmdCalcular->isEnabled());
    EXPECT_EQ(f.txtProdutoFinal->text(), S("ZZZZZZZZZZZZZZZZ"));
    // Nothing left to firm: the message, the button enabled again.
    f.txtEntregaInicial->setText(S("01032026"));
    f.txtEntregaFinal->setText(S("31032026"));
    f.txtAplicacao->setText(S("ESTOQUE"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().value(2), previsao::kMsgSemEntregas);
    EXPECT_TRUE(f.cmdCalcular->isEnabled());
}

// Both firming forms: a date box left with six digits gets its century, a blank one stays blank.
TEST(FormsPrevisao, FirmarDataCurtaGanhaOSeculoAoSair)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    frmMovMPSDmp firmar(p.c);
    frmMovMPSDmD mensal(p.c);
    // The monthly form derives from the other one; the cast gives both pointers one type so that
    // the same steps run on each.
    for (frmMovMPSDmp* f : {&firmar, static_cast<frmMovMPSDmp*>(&mensal)}) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->show();
        QApplication::setActiveWindow(f);
        // Focus changes reach the boxes only in an active window; without it the dates would never
        // be completed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->txtEntregaInicial->setFocus();
        // Typed while the box has the focus; moving the focus to the next box triggers the
        // completion, 010326 to 01032026.
        DefineDigitosData(f->txtEntregaInicial, S("010326"));
        f->txtEntregaFinal->setFocus();
        EXPECT_EQ(DigitosData(f->txtEntregaInicial), S("01032026"));
        DefineDigitosData(f->txtEntregaFinal, S("310326"));
        f->txtProdutoInicial->setFocus();
        EXPECT_EQ(DigitosData(f->txtEntregaFinal), S("31032026"));
        f->txtEntregaInicial->clear();
        f->txtEntregaInicial->setFocus();
        f->txtEntregaFinal->setFocus();
        EXPECT_TRUE(DigitosData(f->txtEntregaInicial).trimmed().isEmpty());
        f->hide();
    }
    EXPECT_TRUE(msgs.textos().isEmpty()) << msgs.textos().join(S("\n")).toStdString();
}

TEST(FormsPrevisao, DistribuicaoMensalRecusaDiasEPeriodo)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    Linha(p, S("PROD-A"), S("20260305"), 100);
    frmMovMPSDmD f(p.c);
    f.txtEntregaInicial->setText(S("02032026"));
    // 2 March to 10 April touches two months, which this form refuses before it looks at the days.
    f.txtEntregaFinal->setText(S("10042026"));
    f.txtAplicacao->setText(S("ESTOQUE"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().value(0), previsao::kMsgPeriodoUmMes);
    f.txtEntregaFinal->setText(S("31032026"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().value(1), previsao::kMsgSemDias);
    // Day 7 lies inside 2 to 31 March and is still refused, so being within the period is not
    // enough for a day.
    f.txtDia(0)->setText(S("7"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().value(2), previsao::kMsgDiaInvalido);
    f.txtDia(0)->setText(S("5"));
    f.txtDia(1)->setText(S("10"));
    f.cmdCalcular_Click();
    EXPECT_EQ(msgs.textos().size(), 3) << msgs.textos().join(S("\n")).toStdString();
    // One forecast row of 100 over days 5 and 10 gives two deliveries; the sum below checks that
    // the split neither loses nor adds quantity.
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 2);
    EXPECT_DOUBLE_EQ(p.Numero(S("SELECT SUM(AMSET_QTD_ENC) FROM VNDAMSET")), 100);
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.txtDia(0)->text().trimmed().isEmpty());
    // Clearing empties the days but leaves this box checked.
    EXPECT_TRUE(f.chkFirme()->isChecked());
}
