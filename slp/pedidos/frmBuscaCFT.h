#pragma once
// The business-partner search: a modal window over the calling screen that finds partners
// by kind, code, names, taxpayer numbers and status (BuscaParceiros.h). A double-click on a
// partner writes its code and kind into the caller's initial or final pair of partner boxes
// (by the name of the box F2 was pressed in) and queues one Enter for that box, so the
// caller's own Enter handling runs; "&Cancelar" or Esc writes nothing.

#include "common/base/Contexto.h"
#include "common/formas/DialogoBusca.h"
#include "slp/pedidos/BuscaParceiros.h"

#include <QPointer>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class Grade;

class frmBuscaCFT : public DialogoBusca {
    Q_OBJECT
public:
    // chamador: the calling screen; campo: its box in which F2 was pressed.
    frmBuscaCFT(Contexto& c, QWidget* chamador, QWidget* campo, QWidget* pai = nullptr);

    // Kind boxes in the order F, C, T, R, O.
    QCheckBox* tipo(int i) const { return tipos_[size_t(i)]; }
    slp::FiltroParceiros filtro() const;

    void cmdConsultar_Click() override;
    void escolhe(int linha) override;
    void ordena(int coluna);

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtRazao = nullptr;
    QLineEdit* txtCGC = nullptr;
    QLineEdit* txtCPF = nullptr;
    QCheckBox* chkAtivas = nullptr;
    QCheckBox* chkInativas = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void terminaGrade() override;

private:
    QPointer<QWidget> chamador_;
    QPointer<QWidget> campo_;
    std::array<QCheckBox*, 5> tipos_{};
    bool alterna_ = false;
};

// F2 in a partner box of a screen: the search with "Clientes" ticked, modal.
void AbreBuscaCFT(Contexto& c, QWidget* chamador, QWidget* campo);

} // namespace qor
