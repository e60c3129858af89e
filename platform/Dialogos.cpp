/*
 * Builds a Qt file dialog from a request, runs it and hands back the chosen path. EscolheArquivo
 * first asks the installed responder, then checks the environment for an unattended run, and only
 * then builds and runs the dialog through DialogoArquivo. That function turns the classic filter
 * text into Qt's name filters and puts a proxy model over the file list to reword sizes, kinds and
 * dates.
 */
#include "platform/Dialogos.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStringList>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace plat {

namespace {
RespondedorArquivo g_respondedor;

// "A (*.a)|*.a|B (*.b)|*.b" -> "A (*.a)", "B (*.b)": the descriptions carry the patterns.
QStringList FiltrosQt(const QString& filtro)
{
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList r;
    // Descriptions sit at even positions with their patterns right after them; a last piece
    // without a partner is dropped.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString d = partes[i];
        // Qt reads the patterns from the parentheses, so a description without them gets its
        // pattern added: "Texto|*.txt" becomes "Texto (*.txt)".
        if (!d.contains(QLatin1Char('(')))
            d += u" ("_s + partes[i + 1] + QLatin1Char(')');
        r.append(d);
    }
    return r;
}
// The dialog's file list in the programs' language and conventions: Qt's file model writes
// a folder's kind, a size and a date as the process's C locale has them ("Folder", "Dec").
class ListaArquivosPt : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        auto* modelo = qobject_cast<QFileSystemModel*>(sourceModel());
        if (papel != Qt::DisplayRole || !modelo || !indice.isValid())
            return QIdentityProxyModel::data(indice, papel);
        // The file model answers only for its own indexes, hence the mapping; its columns are 1
        // size, 2 kind and 3 date.
        const QModelIndex origem = mapToSource(indice);
        const QLocale local(QLocale::Portuguese, QLocale::Brazil);
        switch (indice.column()) {
        case 1:
            if (modelo->isDir(origem))
                break;
            return local.formattedDataSize(modelo->size(origem), 1, QLocale::DataSizeTraditionalFormat);
        case 2:
            if (modelo->isDir(origem))
                return u"Pasta"_s;
            break;
        case 3:
            return local.toString(modelo->lastModified(origem), u"dd/MM/yyyy HH:mm"_s);
        default:
            break;
        }
        return QIdentityProxyModel::data(indice, papel);
    }
};

} // namespace

std::unique_ptr<QFileDialog> DialogoArquivo(const PedidoArquivo& pedido, QWidget* pai)
{
    auto d = std::make_unique<QFileDialog>(pai, pedido.titulo, pedido.pasta);
    // Set before the proxy model, which Qt ignores while the dialog is a native one.
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setProxyModel(new ListaArquivosPt(d.get()));
    d->setAcceptMode(pedido.grava ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::AnyFile);
    d->setOption(QFileDialog::ReadOnly, false);
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filtros = FiltrosQt(pedido.filtro);
    d->setNameFilters(filtros);
    // filtroInicial counts from 1, so 2 picks filtros[1]; a value out of range selects nothing
    // here.
    if (pedido.filtroInicial >= 1 && pedido.filtroInicial <= filtros.size())
        d->selectNameFilter(filtros[pedido.filtroInicial - 1]);
    return d;
}

RespondedorArquivo defineRespondedorArquivo(RespondedorArquivo r)
{
    // The old responder goes back to the caller, who can reinstall it later.
    RespondedorArquivo antes = std::move(g_respondedor);
    g_respondedor = std::move(r);
    return antes;
}

QString EscolheArquivo(const PedidoArquivo& pedido, QWidget* pai)
{
    if (g_respondedor)
        return g_respondedor(pedido);
    // Unattended runs (a program started by a headless test) cancel the dialog.
    if (qEnvironmentVariable("QOR_MENSAGENS") == QLatin1String("stderr")) {
        std::fprintf(stderr, "FILEDIALOG[%s]: cancelado\n", qPrintable(pedido.titulo));
        std::fflush(stderr);
        return QString();
    }
    const std::unique_ptr<QFileDialog> d = DialogoArquivo(pedido, pai);
    // The emptiness check also keeps constFirst off an empty list.
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().constFirst();
}

} // namespace plat
