#pragma once
// The application pick list: the applications of the company and unit that allow at least
// one of the document kinds ticked under "Permite", narrowed by code, names, cost centre and
// open or closed state. A double-click on an application writes its code into the caller's
// field and queues one Enter for it, so the caller's own check validates it; "&Cancelar" and
// Esc close it without an answer. Shared by every screen with an application box (MSV, order
// generation, demand analysis, purchase requisitions).

#include "common/base/Contexto.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class Grade;

// Document kinds, as the callers tick them (index of CheckTipo).
enum TipoAplicacao : int {
    TipoMSV = 1,
    TipoOrdemProducao = 2,
    TipoPedidoVendas = 3,
    TipoRequisicaoCompras = 4,
    TipoOrdemCompra = 5
};

struct FiltroAplicacao {
    std::array<bool, 6> tipos{}; // [1]..[5]
    QString codigo, nome, status, razao, centroCustos;
    bool abertas = true;
    bool encerradas = false;
};

inline const QString kMsgNenhumTipo = u"Pelo menos uma opção deverá ser selecionada."_s;

// The statement of the list; empty when no kind is ticked.
QString SqlGridAplicacao(const Contexto& c, const FiltroAplicacao& f);

class frmGridAplicacao : public QDialog {
    Q_OBJECT
public:
    // destino: the field that receives the code (the focused control when null).
    frmGridAplicacao(Contexto& c, QWidget* destino = nullptr, QWidget* pai = nullptr);

    // The caller ticks the kind it needs before showing the list.
    void marcaTipo(TipoAplicacao tipo, bool sim = true);
    FiltroAplicacao filtro() const;

    void cmdConsultar_Click();
    // A double-click on a grid row (row 0 is the header).
    void escolhe(int linha);

    std::array<QCheckBox*, 6> CheckTipo{};
    std::array<QCheckBox*, 2> chkSituacao{};
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtStatus = nullptr;
    QLineEdit* txtRazao = nullptr;
    QLineEdit* txtCentroCustos = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdFim = nullptr;
    Grade* grdconsulta() const { return grade_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void terminaGrade();
    void ordena(int coluna);

    Contexto& c_;
    QPointer<QWidget> destino_;
    Grade* grade_;
    QLabel* lblComentario_;
    bool descendente_ = false;
    bool remontada_ = false;
};

// Opens the pick list modally for a field with one kind ticked.
void AbreGridAplicacao(Contexto& c, QWidget* campo, TipoAplicacao tipo);

} // namespace qor
