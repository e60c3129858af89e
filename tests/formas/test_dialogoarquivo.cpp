// Qt's own file dialog as the programs show it: wholly in Portuguese, saving for a file to write.

#include "support/Fixture.h"

#include "common/sessao/Programa.h"
#include "platform/Dialogos.h"

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;

namespace {

// The texts of a dialog's buttons and labels, the accelerators' "&" removed.
QStringList Textos(const QWidget& w)
{
    // isVisibleTo asks whether a child would show once the dialog is shown, so parts the dialog
    // hides are left out. Buttons come first, then labels; the checks look texts up by content and
    // do not depend on that order.
    QStringList r;
    for (const QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isVisibleTo(&w) && !b->text().isEmpty())
            r << b->text().remove(QLatin1Char('&'));
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w) && !l->text().isEmpty())
            r << l->text().remove(QLatin1Char('&'));
    return r;
}

} // namespace

TEST(DialogoArquivo, OsCatalogosDoQtEmPortuguesEstaoCarregados)
{
    EXPECT_TRUE(CarregaTraducoes().contains(u"qtbase"_s));
}

// Runs the same folder through an opening and a saving dialog, then reads the file list through
// the view's model, as the user would see it.
TEST(DialogoArquivo, EmPortuguesAbreParaLerESalvaParaGravar)
{
    QTemporaryDir pasta;
    // One folder and one file give the list exactly two rows, one for each kind of entry.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(u"anexos"_s));
    QFile f(pasta.filePath(u"PREVISAO.TXT"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1234");
    // Closing flushes the four bytes, so the size shown later is the full "4 bytes".
    f.close();

    struct Caso {
        bool grava;
        QFileDialog::AcceptMode modo;
        const char* botao;
    };
    for (const Caso& caso : {Caso{false, QFileDialog::AcceptOpen, "Abrir"}, Caso{true, QFileDialog::AcceptSave, "Salvar"}}) {
        SCOPED_TRACE(caso.botao);
        plat::PedidoArquivo p;
        p.titulo = u"Gera Arquivo"_s;
        // Description and pattern alternate between the bars, giving two filters. The initial
        // filter 2 therefore counts from 1 and selects the text files; PREVISAO.TXT must pass
        // "*.txt" despite its upper case for the row count to hold.
        p.filtro = u"Todos os Arquivos (*.*)|*.*|Arquivos Texto(*.txt)|*.txt"_s;
        p.filtroInicial = 2;
        p.pasta = pasta.path();
        p.grava = caso.grava;
        // The dialog belongs to this pass of the loop and is destroyed at its end, so the saving
        // case starts with a new one.
        const std::unique_ptr<QFileDialog> d = plat::DialogoArquivo(p);
        EXPECT_EQ(d->acceptMode(), caso.modo);
        d->show();
        QApplication::processEvents();
        const QStringList textos = Textos(*d);
        EXPECT_TRUE(textos.contains(QString::fromLatin1(caso.botao))) << textos.join(" | ").toStdString();
        EXPECT_TRUE(textos.contains(u"Cancelar"_s)) << textos.join(" | ").toStdString();
        // Whole texts are compared, so an English label left untranslated beside the Portuguese
        // ones is caught and named in the message.
        for (const char* ingles : {"Open", "Save", "Cancel", "Look in:", "File name:", "Files of type:"})
            EXPECT_FALSE(textos.contains(QString::fromLatin1(ingles))) << ingles;

        // The file list: its headings, a folder's kind, a size and a date in the programs' terms.
        auto* lista = d->findChild<QTreeView*>(u"treeView"_s);
        ASSERT_TRUE(lista);
        QAbstractItemModel* m = lista->model();
        QModelIndex raiz = lista->rootIndex();
        QElapsedTimer espera;
        espera.start();
        // Qt's file model reads the folder in the background, so the rows arrive after the dialog
        // is shown. The wait ends at two rows or after five seconds, and the root index is fetched
        // again on each turn because it can change meanwhile.
        while (m->rowCount(raiz) < 2 && espera.elapsed() < 5000) {
            QTest::qWait(20);
            raiz = lista->rootIndex();
        }
        // An assertion that stops the test, since the loop below reads both rows.
        ASSERT_EQ(m->rowCount(raiz), 2);
        QStringList titulos;
        for (int k = 0; k < 4; ++k)
            titulos << m->headerData(k, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, QStringList({"Nome", "Tamanho", "Tipo", "Data de modificação"}));
        // Anchored at both ends: "10/01/2025 08:30" matches, while added seconds or a two-digit
        // year would not.
        const QRegularExpression data(u"^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"_s);
        for (int l = 0; l < 2; ++l) {
            const QString nome = m->index(l, 0, raiz).data().toString();
            const QString tipo = m->index(l, 2, raiz).data().toString();
            // The name decides what is expected, so the test does not rely on folders being sorted
            // before files.
            if (nome == QLatin1String("anexos"))
                EXPECT_EQ(tipo, u"Pasta"_s);
            else
                EXPECT_EQ(m->index(l, 1, raiz).data().toString(), u"4 bytes"_s);
            EXPECT_TRUE(data.match(m->index(l, 3, raiz).data().toString()).hasMatch())
                << nome.toStdString() << ": " << m->index(l, 3, raiz).data().toString().toStdString();
        }
    }
}
