#pragma once
// The item search: a modal window that narrows the items of the company (and unit) by
// commodity code, item code, description, procedence and status, and by eleven
// with-or-without filters (open MSV, requisitions, purchase orders, ...). A double-click on
// an item writes its code into the calling window's item field, chosen by the names of the
// window and of its focused control, and queues one Enter for it.
//
// Every typed filter reaches the SQL as a literal through SqlTexto: an apostrophe can never
// end a literal.

#include "common/base/Contexto.h"
#include "common/formas/DialogoBusca.h"

#include <QPointer>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class Grade;

enum ParBuscaItem : int {
    ParMSV,
    ParRC,
    ParOC,
    ParOP,
    ParPV,
    ParNF,
    ParEstrutura,
    ParNRM,
    ParFO,
    ParSeqProd,
    ParEstqVirtual,
    kParesBuscaItem
};

struct FiltrosBuscaItem {
    QString unidade;
    QString commodity, codigoItem, descricao, procedencia, status;
    // For each pair: [0] "with" ticked, [1] "without" ticked.
    std::array<std::array<bool, 2>, kParesBuscaItem> pares{};
};

// The search statement for the filters.
QString SqlBuscaItem(const Contexto& c, const FiltrosBuscaItem& f);

// The name of the control that receives the chosen code, from the calling window's name
// and its focused control's name; empty when the window has no such field.
QString AlvoBuscaItem(const QString& nomeJanela, const QString& nomeControle);

class frmBuscaItem : public DialogoBusca {
    Q_OBJECT
public:
    // chamador: the calling window (its focused control names the target field).
    frmBuscaItem(Contexto& c, QWidget* chamador, QWidget* pai = nullptr);

    // The hidden unit box: gUnidade or empty.
    void defineUnidade(const QString& unidade);
    // Ticks a filter box before the window is shown (index 0 "with", 1 "without").
    void marca(ParBuscaItem par, int indice, bool sim = true);
    QCheckBox* caixa(ParBuscaItem par, int indice) const { return caixas_[size_t(par)][size_t(indice)]; }
    FiltrosBuscaItem filtros() const;

    void cmdConsultar_Click() override;
    void escolhe(int linha) override;

    QLineEdit* txtCommodity = nullptr;
    QLineEdit* txtCodigoItem = nullptr;
    QLineEdit* txtDescricao = nullptr;
    QLineEdit* txtProcedencia = nullptr;
    QLineEdit* txtStatus = nullptr;
    bool pesquisou() const { return pesquisou_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void terminaGrade() override;

private:

    QPointer<QWidget> chamador_;
    QString unidade_;
    std::array<std::array<QCheckBox*, 2>, kParesBuscaItem> caixas_{};
    bool pesquisou_ = false;
};

// Opens the item search for a calling window, with the unit filter and preset boxes.
void AbreBuscaItem(Contexto& c, QWidget* chamador, bool porUnidade = true,
                   std::initializer_list<std::pair<ParBuscaItem, int>> marcadas = {});
// F3 (or the key given) in a product field of a window opens the item search.
void LigaBuscaItem(Contexto& c, QWidget* chamador, QWidget* campo, bool porUnidade = true,
                   std::vector<std::pair<ParBuscaItem, int>> marcadas = {}, int tecla = Qt::Key_F3);

} // namespace qor
