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

    QPushButton* cmdLibera() const { return acao(u"cmdLibera"_s); }
    QPushButton* cmdSuspende() const { return acao(u"cmdSuspende"_s); }
    QPushButton* cmdEncerra() const { return acao(u"cmdEncerra"_s); }
    QPushButton* cmdCancelaP() const { return acao(u"cmdCancelaP"_s); }
    void cmdLibera_Click() { executaAcao(u"cmdLibera"_s); }
    void cmdSuspende_Click() { executaAcao(u"cmdSuspende"_s); }
    void cmdEncerra_Click() { executaAcao(u"cmdEncerra"_s); }
    void cmdCancelaP_Click() { executaAcao(u"cmdCancelaP"_s); }

protected:
    QString captionRelatorio() const override;
    QString tituloRelatorio() const override;
    QStringList filtroRelatorio() const override;
};

} // namespace qor
