/*
 * Shows a small window of buttons, each opening a detail screen for the item chosen in the screen
 * that called it. A table gives each window its opener, menu entry and buttons. Choosing a button
 * creates the detail form, passes it the item, disables the opener and closes this window; the
 * opener is enabled again when the detail closes, or at once when the user goes back.
 */
#include "mps/demanda/frmGridSel.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Menu.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qor {

// Built on the first call and kept until the program ends, so the pointers MembroSelecaoDe returns
// into it stay valid. Each button gives its object name, caption and destination form.
const QVector<MembroSelecao>& MembrosSelecao()
{
    static const QVector<MembroSelecao> membros{
        {QStringLiteral("frmGridSel5"),
         QStringLiteral("frmMovMPSAdv"),
         QStringLiteral("mnuMovMPSAdv"),
         {{QStringLiteral("cmdAnaliseMSV"), QStringLiteral("Analise de &Demanda"), QStringLiteral("frmMovMPSAdd")},
          {QStringLiteral("cmdAlteraOP"), QStringLiteral("&Ordem de Produção"), QStringLiteral("frmMovMPSOpsf")},
          {QStringLiteral("cmdConsultaAlo"), QStringLiteral("&Alocações do Item"), QStringLiteral("frmConMPSAlo")},
          {QStringLiteral("cmdConsultaOC"), QStringLiteral("Entregas em Ordens de &Compra"), QStringLiteral("frmConMPSOC")},
          {QStringLiteral("cmdConsultaPV"), QStringLiteral("Entregas em &Pedidos de Venda"), QStringLiteral("frmConMPSPV")},
          {QStringLiteral("cmdParamEstq"), QStringLiteral("Parâmetros de &Estoque"), QStringLiteral("frmTabConPi")},
          {QStringLiteral("cmdEstqLoc"), QStringLiteral("Estoque por &Localização"), QStringLiteral("frmConMPSEst")},
          {QStringLiteral("cmdConsultaSub"), QStringLiteral("&Substitutos do Item"), QStringLiteral("frmConMPSSub")}}},
    };
    return membros;
}

const MembroSelecao* MembroSelecaoDe(const QString& nome)
{
    for (const MembroSelecao& m : MembrosSelecao())
        if (m.nome == nome)
            return &m;
    return nullptr;
}

// Undoes the disabling of the opener and of its menu entry. An opener already gone, or one with no
// main window or entry, is accepted.
void ReabilitaAbridor(FormBase* abridor, const QString& menu)
{
    if (!abridor)
        return;
    abridor->setEnabled(true);
    if (JanelaPrincipal* j = JanelaDe(abridor))
        if (QAction* a = j->entrada(menu))
            a->setEnabled(true);
}

frmGridSel::frmGridSel(Contexto& c, const MembroSelecao& membro, FormBase* abridor, const ItemSelecao& item,
                       const CatalogoForms* catalogo, QWidget* pai)
    : FormBase(c, membro.nome, QString(), pai), membro_(membro), abridor_(abridor), item_(item), catalogo_(catalogo)
{
    // These hints leave a title bar without a close button; the ways out offered are the buttons
    // and Escape, which also settle the opener's state.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    lay->setSpacing(0);
    lay->setContentsMargins(0, 0, 0, 0);
    for (const BotaoSelecao& b : membro_.botoes) {
        QPushButton* p = criaBotao(b.legenda, b.objeto);
        // An option whose destination is not in the catalogue stays visible but disabled.
        p->setEnabled(catalogo_ && catalogo_->tem(b.formDestino));
        connect(p, &QPushButton::clicked, this, [this, b] { abreDetalhe(b); });
        lay->addWidget(p);
        botoes_.append(p);
    }
    cmdFim = criaBotao(QStringLiteral("&Voltar"), QStringLiteral("cmdFim"));
    connect(cmdFim, &QPushButton::clicked, this, &frmGridSel::voltar);
    lay->addWidget(cmdFim);
    if (!botoes_.isEmpty() && botoes_.first()->isEnabled())
        botoes_.first()->setDefault(true);
    // The size must be settled before centring, which uses it: a window 300 wide on a screen 1920
    // wide goes to x = 810.
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->size().width() - width()) / 2, (s->size().height() - height()) / 2);
}

QPushButton* frmGridSel::botao(const QString& objeto) const
{
    for (QPushButton* b : botoes_)
        if (b->objectName() == objeto)
            return b;
    return objeto == cmdFim->objectName() ? cmdFim : nullptr;
}

void frmGridSel::abreDetalhe(const BotaoSelecao& b)
{
    if (!catalogo_ || !catalogo_->tem(b.formDestino) || !abridor_)
        return;
    FormBase* f = catalogo_->fabrica(b.formDestino)(ctx());
    if (!f)
        return;
    // The item is handed over before AbreFilho, and just to forms that implement
    // RecebeItemSelecao.
    if (auto* r = dynamic_cast<RecebeItemSelecao*>(f))
        r->recebeItem(item_, membro_.abridor);
    detalhe_ = f;
    // This window is deleted after closing, long before the detail ends, so the lambda holds
    // copies and not this. With the opener as context, Qt drops the connection if the opener is
    // destroyed; queued, it runs after the detail's closing signal has returned.
    QPointer<FormBase> abridor = abridor_;
    const QString menu = membro_.menu;
    connect(f, &FormBase::fechou, abridor_, [abridor, menu] {
        ReabilitaAbridor(abridor, menu);
        if (auto* consulta = qobject_cast<FormConsulta*>(abridor.data()))
            consulta->retornoDoDetalhe();
    }, Qt::QueuedConnection);
    AbreFilho(abridor_, f);
    abridor_->setEnabled(false);
    close();
}

void frmGridSel::voltar()
{
    // With WA_DeleteOnClose, close() defers the deletion to the event loop, so membro_ can still
    // be read after it.
    const QPointer<FormBase> abridor = abridor_;
    close();
    ReabilitaAbridor(abridor, membro_.menu);
}

void frmGridSel::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        voltar();
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

} // namespace qor
