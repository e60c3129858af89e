#pragma once
// Menu 4.2.2: the selection of sales-order instalments whose status "Li&bera", "&Suspende",
// "&Encerra" and "Ca&ncela" change (AlteracaoStatus.h). Suspended instalments are offered too;
// "&Encerra" and "Ca&ncela" ask first. The instalments refused (status already that one, or
// delivered in part for a cancellation) stay selected and are listed in one box at the end.

#include "slp/pedidos/frmSelecaoParcelas.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovSLPPASt : public frmSelecaoParcelas {
    Q_OBJECT
public:
    explicit frmMovSLPPASt(Contexto& c, QWidget* pai = nullptr);

    // The names of the status buttons.
    static inline const QString kLibera = u"cmdLibera"_s;
    static inline const QString kSuspende = u"cmdSuspende"_s;
    static inline const QString kEncerra = u"cmdEncerra"_s;
    static inline const QString kCancelaP = u"cmdCancelaP"_s;

    QPushButton* cmdLibera() const { return acao(kLibera); }
    QPushButton* cmdSuspende() const { return acao(kSuspende); }
    QPushButton* cmdEncerra() const { return acao(kEncerra); }
    QPushButton* cmdCancelaP() const { return acao(kCancelaP); }
    void cmdLibera_Click() { executaAcao(kLibera); }
    void cmdSuspende_Click() { executaAcao(kSuspende); }
    void cmdEncerra_Click() { executaAcao(kEncerra); }
    void cmdCancelaP_Click() { executaAcao(kCancelaP); }

protected:
    QString captionRelatorio() const override;
    QString tituloRelatorio() const override;
    QStringList filtroRelatorio() const override;
};

} // namespace qor
