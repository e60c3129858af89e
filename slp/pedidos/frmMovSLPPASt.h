#pragma once
// Menu 4.2.2: the selection of sales-order instalments whose status "Li&bera", "&Suspende",
// "&Encerra" and "Ca&ncela" change (AlteracaoStatus.h). Suspended instalments are offered too;
// "&Encerra" and "Ca&ncela" ask first. The instalments refused (status already that one, or
// delivered in part for a cancellation) stay selected and are listed in one box at the end.

#include "slp/pedidos/frmSelecaoParcelas.h"

namespace qor {

class frmMovSLPPASt : public frmSelecaoParcelas {
    Q_OBJECT
public:
    explicit frmMovSLPPASt(Contexto& c, QWidget* pai = nullptr);

    QPushButton* cmdLibera() const { return acao(QStringLiteral("cmdLibera")); }
    QPushButton* cmdSuspende() const { return acao(QStringLiteral("cmdSuspende")); }
    QPushButton* cmdEncerra() const { return acao(QStringLiteral("cmdEncerra")); }
    QPushButton* cmdCancelaP() const { return acao(QStringLiteral("cmdCancelaP")); }
    void cmdLibera_Click() { executaAcao(QStringLiteral("cmdLibera")); }
    void cmdSuspende_Click() { executaAcao(QStringLiteral("cmdSuspende")); }
    void cmdEncerra_Click() { executaAcao(QStringLiteral("cmdEncerra")); }
    void cmdCancelaP_Click() { executaAcao(QStringLiteral("cmdCancelaP")); }

protected:
    QString captionRelatorio() const override;
    QString tituloRelatorio() const override;
    QStringList filtroRelatorio() const override;
};

} // namespace qor
