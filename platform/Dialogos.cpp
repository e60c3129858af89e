#include "platform/Dialogos.h"

#include <QFileDialog>
#include <QStringList>

#include <cstdio>

namespace plat {

namespace {
RespondedorArquivo g_respondedor;

// "A (*.a)|*.a|B (*.b)|*.b" -> "A (*.a)", "B (*.b)": the descriptions carry the patterns.
QStringList FiltrosQt(const QString& filtro)
{
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList r;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString d = partes[i];
        if (!d.contains(QLatin1Char('(')))
            d += QStringLiteral(" (") + partes[i + 1] + QLatin1Char(')');
        r.append(d);
    }
    return r;
}
} // namespace

RespondedorArquivo defineRespondedorArquivo(RespondedorArquivo r)
{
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
    QFileDialog d(pai, pedido.titulo, pedido.pasta);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::ReadOnly, false);
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filtros = FiltrosQt(pedido.filtro);
    d.setNameFilters(filtros);
    if (pedido.filtroInicial >= 1 && pedido.filtroInicial <= filtros.size())
        d.selectNameFilter(filtros[pedido.filtroInicial - 1]);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

} // namespace plat
