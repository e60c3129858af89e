#pragma once
// The frame of the search windows that narrow a table by typed filters and ticks and hand the
// double-clicked row back to the calling screen (item search, partner search). Below the
// window's own filter part it lays the result grid "grdconsulta", the sunken hint line and the
// "&Processar" and "&Cancelar" buttons. "&Processar" runs cmdConsultar_Click(), a double-click
// on a row (or Enter on it) runs escolhe(); Esc and "&Cancelar" close the window without an answer, F2 outside
// the grid does nothing, F2 on it copies its selection. Each showing records the window as the current form; the first one
// rescales it to the screen. The grid reports its focus and keys to the window's event filter.
// A search runs its statement into the grid through pesquisa().

#include "common/base/Contexto.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace plat {
class Registros;
}

namespace qor {

class Grade;

class DialogoBusca : public QDialog {
public:
    virtual void cmdConsultar_Click() = 0;
    // A double-click on a grid row (row 0 is the header).
    virtual void escolhe(int linha) = 0;

    Grade* grdconsulta() const { return grade_; }
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdFim = nullptr;

protected:
    DialogoBusca(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai);

    // Lays the filter part (a box or a layout) above the grid, the hint line and the buttons.
    void montaRodape(QWidget* filtros);
    void montaRodape(QLayout* filtros);

    // Runs a search into the grid: once the statement has run, the grid is hidden and emptied
    // to the heading `formato` of `colunas` columns, which `prepara` may complete; `linha` adds
    // the result's current row, or one blank row is added when there is none. The capacity
    // error shows its message and keeps the rows read. Then, as after error 3021,
    // terminaGrade(); any other error shows the error box. True when there were rows and all
    // were read.
    bool pesquisa(const QString& sql, int colunas, const QString& formato,
                  const std::function<void(plat::Registros&)>& linha, const std::function<void()>& prepara = {});
    // The grid after a search (shown when it holds a row).
    virtual void terminaGrade() = 0;

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // F2 on the grid copies its selection (a window's own filter ends here).
    bool eventFilter(QObject* o, QEvent* e) override;

    Contexto& c_;
    Grade* grade_ = nullptr;
    QLabel* lblComentario_ = nullptr;

private:
    void montaRodape(const std::function<void(QVBoxLayout*)>& poeFiltros);

    bool remontada_ = false;
};

} // namespace qor
