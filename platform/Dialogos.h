#pragma once
// Common file dialogs. Tests install a responder that answers instead of the user.

#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace plat {

struct PedidoArquivo {
    QString titulo;
    QString filtro;        // "Descrição (*.ext)|*.ext|..." pairs, as the classic dialogs take them
    int filtroInicial = 1; // 1-based entry of the filter preselected
    QString pasta;
    bool grava = false; // a file to write: the dialog saves ("&Salvar") instead of opening
};

// Qt's own file dialog (the same on every desktop), in Portuguese: its file list shows the
// kinds, sizes and dates in the programs' language and conventions. An Open dialog that also
// accepts a name that does not exist yet (the read-only box hidden), or a Save dialog for a
// file to write; neither asks before replacing a file (the caller's rule decides).
std::unique_ptr<QFileDialog> DialogoArquivo(const PedidoArquivo& pedido, QWidget* pai = nullptr);
// Runs that dialog: the chosen full name; a null text when the user cancels.
QString EscolheArquivo(const PedidoArquivo& pedido, QWidget* pai = nullptr);

using RespondedorArquivo = std::function<QString(const PedidoArquivo&)>;
RespondedorArquivo defineRespondedorArquivo(RespondedorArquivo r);

} // namespace plat
