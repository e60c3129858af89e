#pragma once
// The selection pop-up of the occupation analysis: the drill-downs of one subcentre (its
// shift matrix, its demand items) and the way back. A top-level window without control box,
// caption = the current pick-list title, centred on the screen. A drill-down whose form is
// not given stays disabled.
//
// Esc: in the master-schedule program it presses "&Turnos no Subcentro" (the pop-up's cancel
// button); the MRP program's pop-up goes back instead, as "&Voltar" does (defineEscVolta).

#include "common/base/Contexto.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace qor {

class frmGridSele : public QWidget {
    Q_OBJECT
public:
    // Opens a detail form for the subcentre (padded to 15).
    using Detalhe = std::function<void(const QString& subcentro)>;

    // analise: the form that opened the pop-up (disabled meanwhile; "&Voltar" enables it).
    frmGridSele(Contexto& c, QWidget* analise, const QString& subcentro, Detalhe turnos = {}, Detalhe itens = {});

    QPushButton* cmdTurnos() const { return cmdTurnos_; }
    QPushButton* cmdItens() const { return cmdItens_; }
    QPushButton* cmdFim() const { return cmdFim_; }
    const QString& subcentro() const { return subcentro_; }
    // Esc closes the pop-up and enables the analysis again (as "&Voltar").
    void defineEscVolta(bool sim) { escVolta_ = sim; }

    void cmdTurnos_Click();
    void cmdItens_Click();
    void cmdFim_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    Contexto& c_;
    QPointer<QWidget> analise_;
    QString subcentro_;
    Detalhe turnos_, itens_;
    QPushButton* cmdTurnos_;
    QPushButton* cmdItens_;
    QPushButton* cmdFim_;
    bool remontada_ = false;
    bool escVolta_ = false;
};

} // namespace qor
