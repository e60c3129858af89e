#pragma once
// Choosing a file in a window.
//
// - ListasArquivo: the drive, folder and file lists of an import ("Disco", "Pasta", "Arquivo",
//   *.TXT in any case) over its "Ocorrências de Processamento" list. A double-click on a folder
//   opens it, on a file chooses it (the choice stays when the folder changes afterwards). The
//   lists start in the database file's folder (a file to import is usually put beside it), else
//   the program's folder, else the user's home. Rows of the window's own (a delimiter box) go
//   between the lists and the occurrences with adicionaLinha.
// - LigaNomeArquivo: a file-name box filled only by the file dialog (a double-click or Enter
//   on the box), the button that writes to it enabled once a name is chosen.

#include "common/base/Contexto.h"
#include "platform/Dialogos.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgDispositivo = u"Dispositivo não esta pronto: "_s;
inline const QString kMsgSelecioneArquivo = u"Favor selecionar o arquivo a ser processado"_s;
inline const QString kMsgDiretorioInvalido = u"Diretório inválido. Verifique e corrija"_s;

class ListasArquivo : public QWidget {
    Q_OBJECT
public:
    explicit ListasArquivo(Contexto& c, QWidget* pai);

    QComboBox* Drive1;
    QListWidget* Dir1;
    QLabel* lblPasta;
    QListWidget* File1;
    QListWidget* lstOcorrencias;

    // The folder shown by the folder list and its files; false when it cannot be read (the
    // error box with the device message said so, the lists unchanged).
    bool mostraPasta(const QString& pasta);
    const QString& pasta() const { return pasta_; }
    // The chosen file (full path), empty until a file is double-clicked.
    const QString& arquivo() const { return arquivo_; }
    void File1_dblclick(QListWidgetItem* item);
    // Before an import: false, with the warning shown, when no file is chosen or its folder is gone.
    bool confereEscolha() const;
    // One entry of the occurrence list (shown at once, the list scrolled to it).
    void UpdateStatus(const QString& texto);
    // A row of the window's own between the lists and the occurrences.
    void adicionaLinha(QLayout* linha);

Q_SIGNALS:
    // A file was double-clicked.
    void escolhido(const QString& caminho);

private:
    Contexto& c_;
    QVBoxLayout* lay_;
    QString pasta_;
    QString arquivo_;
};

// The box's name comes from the dialog `pedido` describes, opened by a double-click on the box
// or Enter in it: a chosen name goes into the box, enables `botao` and moves the focus to it; an
// empty one disables the button and leaves the focus on the box; cancelling changes nothing.
// The box is read-only (grey). Tests call EscolheNomeArquivo with a responder installed.
void LigaNomeArquivo(QLineEdit* caixa, QPushButton* botao, std::function<plat::PedidoArquivo()> pedido);
void EscolheNomeArquivo(QLineEdit* caixa, QPushButton* botao, const plat::PedidoArquivo& pedido);

} // namespace qor
