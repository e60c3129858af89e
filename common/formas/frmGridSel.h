#pragma once
// The selection pop-ups of the demand and virtual-stock analyses (frmGridSel3 to frmGridSel7)
// and of the forecast maintenance (frmGridSel2) of QorMps, and of the MRP events query of QorCrp
// (its own frmGridSel7) and of QorSlP's sales-order planning (frmGridSel1): one window driven by a member table. A member names its opener (the analysis that shows it),
// the opener's menu entry and its buttons, each with the detail form it opens. A detail button
// is enabled only when its form is in the program's form catalogue.
//
// The hand-over, written down once for the detail forms of the production-order area:
// - The analysis double-clicks an item row: it disables itself and its menu entry and shows
//   the pop-up with an ItemSelecao (item padded to 16, description, the drill's date
//   "DDMMYYYY", and the event number when the row is an MRP event).
// - A detail button makes the form through the catalogue; a form that implements
//   RecebeItemSelecao gets the ItemSelecao and the opener's name (what ChaveTela held); the
//   pop-up closes. The opener stays disabled while the detail form is open.
// - When the detail form closes (FormBase::fechou) the opener and its menu entry are enabled
//   again and the opener's retornoDoDetalhe() runs (the analysis queries again, so orders
//   generated meanwhile show); a member whose details write nothing keeps the opener's grid
//   and only puts the focus on its "&Consultar".
// - "&Voltar" and Esc close the pop-up and enable the opener and its menu entry.

#include "common/quadro/FormBase.h"

#include <QPointer>
#include <QVector>

class QPushButton;

namespace qor {

class CatalogoForms;

struct BotaoSelecao {
    QString objeto;      // "cmdAlteraOP"
    QString legenda;     // "&Ordem de Produção"
    QString formDestino; // "frmMovMPSOpsf"
};

struct MembroSelecao {
    QString nome;    // "frmGridSel5"
    QString abridor; // "frmMovMPSAdv"
    QString menu;    // "mnuMovMPSAdv" (empty: the opener's menu entry is left as it is)
    QVector<BotaoSelecao> botoes; // "&Voltar" comes after them
    bool semBotaoPadrao = false;  // Enter presses no button unless one has the focus
    bool consultaAoVoltar = true; // a closing detail runs the opener's query again
    // The caption is the title of the last pick list (gTituloConsulta); otherwise none.
    bool tituloDaConsulta = false;
};

// The members of the family known so far.
const QVector<MembroSelecao>& MembrosSelecao();
// Two programs may give one name to different pop-ups: with `abridor`, the member of that
// opener when there is one, else the first of the name.
const MembroSelecao* MembroSelecaoDe(const QString& nome, const QString& abridor = QString());

struct ItemSelecao {
    QString item;      // 16 characters
    QString descricao; // as shown
    QString data;      // "DDMMYYYY"
    QString evento = {}; // the MRP event the row shows (empty: none)
};

// What a detail form opened from a pop-up implements to get its item.
class RecebeItemSelecao {
public:
    virtual ~RecebeItemSelecao() = default;
    virtual void recebeItem(const ItemSelecao& item, const QString& chaveTela) = 0;
};

class frmGridSel : public FormBase {
    Q_OBJECT
public:
    // catalogo: the program's forms (null: every detail button disabled).
    frmGridSel(Contexto& c, const MembroSelecao& membro, FormBase* abridor, const ItemSelecao& item,
               const CatalogoForms* catalogo, QWidget* pai = nullptr);

    QPushButton* botao(const QString& objeto) const;
    QPushButton* cmdFim;
    // The detail form opened by the last button (null when none).
    FormBase* detalhe() const { return detalhe_; }

    void abreDetalhe(const BotaoSelecao& b);
    void voltar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    MembroSelecao membro_;
    QPointer<FormBase> abridor_;
    ItemSelecao item_;
    const CatalogoForms* catalogo_;
    QPointer<FormBase> detalhe_;
    QVector<QPushButton*> botoes_;
};

// Enables the opener and its menu entry again (the pop-up's "&Voltar" and a closing detail).
void ReabilitaAbridor(FormBase* abridor, const QString& menu);

// The drill-down of an analysis into its pop-up (the member named): refused (null) while
// another analysis of the family has its own open (its menu entry ticked and disabled);
// otherwise the opener and its menu entry are disabled and the pop-up shown for the item.
// catalogo: the detail forms (null: the main window's). menu: for a member that serves several
// analyses, the opener's menu entry (the opener is then the form given); empty: the member's.
frmGridSel* AbreSelecao(FormBase& abridor, const QString& membro, const ItemSelecao& item, const CatalogoForms* catalogo,
                        const QString& menu = QString());

// What an analysis with a selection pop-up keeps: the program's forms the pop-up's buttons
// open and the pop-up it shows.
class ComSelecao {
public:
    // The program's forms the pop-up's buttons open (the main window's when null).
    void defineCatalogo(const CatalogoForms* c) { catalogo_ = c; }
    frmGridSel* popup() const { return popup_; }

protected:
    // AbreSelecao with the analysis's catalogue; the pop-up kept.
    void abreSelecao(FormBase& abridor, const QString& membro, const ItemSelecao& item, const QString& menu = QString())
    {
        popup_ = AbreSelecao(abridor, membro, item, catalogo_, menu);
    }

private:
    const CatalogoForms* catalogo_ = nullptr;
    QPointer<frmGridSel> popup_;
};

} // namespace qor
