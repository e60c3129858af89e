#pragma once
// Common file dialogs. Tests install a responder that answers instead of the user.

#include <QString>
#include <functional>

class QWidget;

namespace plat {

struct PedidoArquivo {
    QString titulo;
    QString filtro;        // "Descrição (*.ext)|*.ext|..." pairs, as the classic dialogs take them
    int filtroInicial = 1; // 1-based entry of the filter preselected
    QString pasta;
};

// An Open dialog that also accepts a name that does not exist yet (the read-only box hidden).
// Returns the chosen full name; a null text when the user cancels.
QString EscolheArquivo(const PedidoArquivo& pedido, QWidget* pai = nullptr);

using RespondedorArquivo = std::function<QString(const PedidoArquivo&)>;
RespondedorArquivo defineRespondedorArquivo(RespondedorArquivo r);

} // namespace plat
