/*
 * Opens a child form while its caller is disabled, and restores the caller when the child signals
 * that it closed.
 */
#include "common/quadro/FilhoAguardado.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/JanelaPrincipal.h"

#include <QAction>
#include <QPointer>

namespace qor {

namespace {

void HabilitaComEntrada(FormBase* f, bool sim)
{
    // The menu entry follows only when a main window and an entry under the form's name are found.
    f->setEnabled(sim);
    if (JanelaPrincipal* j = JanelaDe(f))
        if (QAction* a = j->entradaDoForm(f->nome()))
            a->setEnabled(sim);
}

} // namespace

void AbreFilhoAguardado(FormBase* chamador, FormBase* filho, std::function<void()> aoVoltar)
{
    HabilitaComEntrada(chamador, false);
    // Connected before the child opens, so an early close is not missed. Queued, so the callback
    // runs after the closing code returns, and is dropped if the caller is destroyed first.
    QObject::connect(
        filho, &FormBase::fechou, chamador,
        [chamador, aoVoltar = std::move(aoVoltar)] {
            HabilitaComEntrada(chamador, true);
            if (aoVoltar)
                aoVoltar();
        },
        Qt::QueuedConnection);
    AbreFilho(chamador, filho);
}

} // namespace qor
