/*
 * Builds a family of small selection windows from one table, with a button for each detail form a
 * member lists. AbreSelecao finds the member, refuses if another analysis is busy, disables the
 * opener and shows the window. From there abreDetalhe makes the chosen form, passes it the item
 * and leaves the opener to be enabled when that form closes, while voltar enables it at once. Both
 * ways end in ReabilitaAbridor, without which the opener would stay locked. Openers are held
 * through QPointer, so one destroyed meanwhile reads as null.
 */
#include "common/formas/frmGridSel.h"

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

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Names used in more than one place below; those used once are written where they are needed.
const QString kBotaoAlteraOP = u"cmdAlteraOP"_s;
const QString kBotaoAlteraRC = u"cmdAlteraRC"_s;
const QString kBotaoConsultaAlo = u"cmdConsultaAlo"_s;
const QString kBotaoConsultaOC = u"cmdConsultaOC"_s;
const QString kBotaoConsultaPV = u"cmdConsultaPV"_s;
const QString kBotaoConsultaSub = u"cmdConsultaSub"_s;
const QString kBotaoEstqLoc = u"cmdEstqLoc"_s;
const QString kBotaoEstqVirt = u"cmdEstqVirt"_s;
const QString kBotaoParamEstq = u"cmdParamEstq"_s;
const QString kFormConMPSAlo = u"frmConMPSAlo"_s;
const QString kFormConMPSEst = u"frmConMPSEst"_s;
const QString kFormGridSel7 = u"frmGridSel7"_s;
const QString kFormTabConPi = u"frmTabConPi"_s;
// The menu names appear both in the member table and in the list AbreSelecao checks, which are
// compared by text, so the two must agree.
const QString kMenuConMPSCob = u"mnuConMPSCob"_s;
const QString kMenuMovMPSAda = u"mnuMovMPSAda"_s;
const QString kMenuMovMPSAdv = u"mnuMovMPSAdv"_s;
const QString kMenuMovMPSAnd = u"mnuMovMPSAnd"_s;
const QString kMenuMovMPSAnv = u"mnuMovMPSAnv"_s;

} // namespace

// The table is built on the first call and lives until the program ends, so pointers to its
// members stay valid.
const QVector<MembroSelecao>& MembrosSelecao()
{
    // The captions are narrow literals with accented letters, hence the conversion from UTF-8.
    const auto b = [](const QString& objeto, const char* legenda, const QString& form) {
        return BotaoSelecao{objeto, QString::fromUtf8(legenda), form};
    };
    // These two have names of their own because other members use them outside the common list.
    const BotaoSelecao op = b(kBotaoAlteraOP, "&Ordem de Produção", u"frmMovMPSOpsf"_s);
    const BotaoSelecao pv = b(kBotaoConsultaPV, "Entregas em &Pedidos de Venda", u"frmConMPSPV"_s);
    // The item's detail forms after the first button of the pop-ups of the virtual stock and
    // demand analyses.
    const QVector<BotaoSelecao> detalhes{op,
                                         b(kBotaoConsultaAlo, "&Alocações do Item", kFormConMPSAlo),
                                         b(kBotaoConsultaOC, "Entregas em Ordens de &Compra", u"frmConMPSOC"_s),
                                         pv,
                                         b(kBotaoParamEstq, "Parâmetros de &Estoque", kFormTabConPi),
                                         b(kBotaoEstqLoc, "Estoque por &Localização", kFormConMPSEst),
                                         b(kBotaoConsultaSub, "&Substitutos do Item", u"frmConMPSSub"_s)};
    // Put in front of the common list, it becomes the first button and so the default one. For
    // frmGridSel3 that makes 1 + 7 = 8 detail buttons, with "&Voltar" after them.
    const BotaoSelecao requisicao = b(kBotaoAlteraRC, "&Requisição de Compra", u"frmMovMPSRC"_s);
    // The values after the buttons fill semBotaoPadrao, consultaAoVoltar and tituloDaConsulta in
    // that order. The lone true of frmGridSel4 thus means no default button, and the false, true,
    // true of frmGridSel2 keeps the default button and the new query and takes the caption from
    // the last title.
    static const QVector<MembroSelecao> membros{
        {u"frmGridSel3"_s, u"frmMovMPSAnv"_s, kMenuMovMPSAnv,
         QVector<BotaoSelecao>{requisicao} + detalhes},
        {u"frmGridSel4"_s, u"frmConMPSCob"_s, kMenuConMPSCob, {op, pv}, true},
        {u"frmGridSel5"_s, u"frmMovMPSAdv"_s, kMenuMovMPSAdv,
         QVector<BotaoSelecao>{b(u"cmdAnaliseMSV"_s, "Analise de &Demanda", u"frmMovMPSAdd"_s)} + detalhes},
        // Shown by 1.3.7 or by 1.3.9: the screen that shows it gives itself and its menu entry.
        {u"frmGridSel6"_s, u"frmMovMPSAda"_s, kMenuMovMPSAda,
         QVector<BotaoSelecao>{requisicao} + detalhes},
        {kFormGridSel7, u"frmMovMPSAnd"_s, kMenuMovMPSAnd,
         QVector<BotaoSelecao>{requisicao} + detalhes},
        // The forecast maintenance's row: the adjustment of that product and date, or the delivery itself.
        {u"frmGridSel2"_s, u"frmMovMPSCdm"_s, u"mnuMovMPSCdm"_s,
         {b(u"cmdAjustaQtd"_s, "&Ajusta Quantidades", u"frmMovMPSAju"_s),
          b(u"cmdEntregas"_s, "&Cadastro de Entregas", u"frmMovMPSCai"_s)},
         false, true, true},
        // QorCrp's MRP events query: the item of the event row (product or component) and the
        // event itself. Nothing behind it writes, so the events stay as listed on the return.
        {kFormGridSel7, u"frmConCPREve"_s, u"mnuConCPREve"_s,
         {requisicao, op, b(kBotaoConsultaAlo, "&Alocações do Item", kFormConMPSAlo),
          b(u"cmdConsultaEve"_s, "Evento Detalhado", u"frmConCPREveD"_s),
          b(u"cmdConsultaExEv"_s, "Explosão da Estrutura pelo Evento", u"frmConCPREveX"_s),
          b(u"cmdConsultaExEvDoc"_s, "Estrutura pelo Evento - Documentos", u"frmConCPREveO"_s),
          b(kBotaoParamEstq, "Parâmetros de &Estoque", kFormTabConPi),
          b(kBotaoEstqLoc, "Estoque por &Localização", kFormConMPSEst),
          b(kBotaoEstqVirt, "Estoque Vir&tual", u"frmConCPREsV"_s)},
         false, false},
        // QorSlP's sales-order planning: its own names for the item's detail forms. The menu
        // entry 4.1 is left as it is (no menu name); a closing detail runs the planning again,
        // since its children change dates and create orders.
        {u"frmGridSel1"_s, u"frmMovSLPAnP"_s, QString(),
         {b(kBotaoAlteraRC, "&Requisição de Compra", u"frmConSLPRC"_s),
          b(kBotaoAlteraOP, "&Ordem de Produção", u"frmMovSLPOpsf"_s),
          b(kBotaoConsultaAlo, "&Alocações do Item", u"frmConSLPAlo"_s),
          b(kBotaoConsultaOC, "Entregas em Ordens de &Compra", u"frmConSLPOC"_s),
          b(kBotaoConsultaPV, "Entregas em &Pedidos de Venda", u"frmConSLPPV"_s),
          b(kBotaoParamEstq, "Parâmetros de &Estoque", kFormTabConPi),
          b(kBotaoEstqLoc, "Estoque por &Localização", u"frmConSLPEst"_s),
          b(kBotaoEstqVirt, "Estoque Vir&tual", u"frmConSLPEsV"_s),
          b(kBotaoConsultaSub, "&Substitutos do Item", u"frmConSLPSub"_s)}},
    };
    return membros;
}

const MembroSelecao* MembroSelecaoDe(const QString& nome, const QString& abridor)
{
    const MembroSelecao* primeiro = nullptr;
    // frmGridSel7 occurs twice: with opener "frmConCPREve" the second row is returned, with an
    // unknown opener or none the first, that of "frmMovMPSAnd". An unknown name gives null.
    for (const MembroSelecao& m : MembrosSelecao())
        if (m.nome == nome) {
            if (abridor.isEmpty() || m.abridor == abridor)
                return &m;
            if (!primeiro)
                primeiro = &m;
        }
    return primeiro;
}

void ReabilitaAbridor(FormBase* abridor, const QString& menu)
{
    // The opener may have been destroyed while a detail form was open; its pointer then arrives
    // here as null.
    if (!abridor)
        return;
    abridor->setEnabled(true);
    if (menu.isEmpty())
        return;
    if (JanelaPrincipal* j = JanelaDe(abridor))
        if (QAction* a = j->entrada(menu))
            a->setEnabled(true);
}

frmGridSel* AbreSelecao(FormBase& abridor, const QString& nome, const ItemSelecao& item, const CatalogoForms* catalogo,
                        const QString& menu)
{
    // The analyses whose drill-down holds the detail forms.
    static const QString analises[] = {kMenuMovMPSAnv, kMenuMovMPSAnd, kMenuConMPSCob,
                                       kMenuMovMPSAdv, kMenuMovMPSAda, u"mnuMovMPSAdI"_s};
    // The opener is matched by its object name, so a form that shares a pop-up name with another
    // must carry the name given in the table.
    const MembroSelecao* tabela = MembroSelecaoDe(nome, abridor.objectName());
    if (!tabela)
        return nullptr;
    // A copy, because the table is shared and the opener and menu set below hold for this window
    // only.
    MembroSelecao membro = *tabela;
    if (!menu.isEmpty()) {
        membro.abridor = abridor.objectName();
        membro.menu = menu;
    }
    JanelaPrincipal* j = JanelaDe(&abridor);
    // An entry that is ticked and disabled belongs to an analysis with its drill-down open. The
    // opener's own entry is left out of the test, and without a main window there is nothing to
    // test.
    if (j)
        for (const QString& outra : analises)
            if (QAction* a = j->entrada(outra); a && membro.menu != outra && a->isChecked() &&
                !a->isEnabled())
                return nullptr;
    // Disabling starts only after the last refusal, so a null return leaves nothing to undo.
    abridor.setEnabled(false);
    if (QAction* a = j && !membro.menu.isEmpty() ? j->entrada(membro.menu) : nullptr)
        a->setEnabled(false);
    // The window has no parent and deletes itself on closing, so a caller that keeps the pointer
    // needs a QPointer, as ComSelecao has. The catalogue given comes first, then the main
    // window's; with neither, the detail buttons are disabled.
    auto* popup = new frmGridSel(abridor.ctx(), membro, &abridor, item, catalogo ? catalogo : (j ? &j->forms() : nullptr));
    popup->show();
    return popup;
}

frmGridSel::frmGridSel(Contexto& c, const MembroSelecao& membro, FormBase* abridor, const ItemSelecao& item,
                       const CatalogoForms* catalogo, QWidget* pai)
    : FormBase(c, membro.nome, QString(), pai), membro_(membro), abridor_(abridor), item_(item), catalogo_(catalogo)
{
    // The title bar gets no close button, because closing alone would not enable the opener again;
    // voltar does both.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    if (membro_.tituloDaConsulta)
        setWindowTitle(c.gTituloConsulta);
    auto* lay = new QVBoxLayout(this);
    lay->setSpacing(0);
    lay->setContentsMargins(0, 0, 0, 0);
    for (const BotaoSelecao& b : membro_.botoes) {
        QPushButton* p = criaBotao(b.legenda, b.objeto);
        p->setEnabled(catalogo_ && catalogo_->tem(b.formDestino));
        // The button's data is captured by value, so the click handler does not depend on the
        // loop's reference.
        connect(p, &QPushButton::clicked, this, [this, b] { abreDetalhe(b); });
        lay->addWidget(p);
        botoes_.append(p);
    }
    cmdFim = criaBotao(u"&Voltar"_s, u"cmdFim"_s);
    connect(cmdFim, &QPushButton::clicked, this, &frmGridSel::voltar);
    lay->addWidget(cmdFim);
    // Only the first button can become the default, and only when its form exists; the choice does
    // not pass to the next one.
    if (!membro_.semBotaoPadrao && !botoes_.isEmpty() && botoes_.first()->isEnabled())
        botoes_.first()->setDefault(true);
    // The size must be settled first, since the centring uses it: on a screen 1920 wide a window
    // of 300 goes to x = 810.
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->size().width() - width()) / 2, (s->size().height() - height()) / 2);
}

QPushButton* frmGridSel::botao(const QString& objeto) const
{
    for (QPushButton* b : botoes_)
        if (b->objectName() == objeto)
            return b;
    // "&Voltar" is not in the list of detail buttons, so it is compared separately; an unknown
    // name gives null.
    return objeto == cmdFim->objectName() ? cmdFim : nullptr;
}

void frmGridSel::abreDetalhe(const BotaoSelecao& b)
{
    // The method is public, so it repeats the catalogue test that enables the buttons and also
    // makes sure the opener still exists.
    if (!catalogo_ || !catalogo_->tem(b.formDestino) || !abridor_)
        return;
    FormBase* f = catalogo_->fabrica(b.formDestino)(ctx());
    if (!f)
        return;
    // A form without this interface still opens, just without the item. The item is handed over
    // before AbreFilho, so the form has it by the time it is opened.
    if (auto* r = dynamic_cast<RecebeItemSelecao*>(f))
        r->recebeItem(item_, membro_.abridor);
    detalhe_ = f;
    // The handler below runs after this window is gone, so it gets copies of what it needs instead
    // of reaching through this.
    QPointer<FormBase> abridor = abridor_;
    const QString menu = membro_.menu;
    const bool consultaAoVoltar = membro_.consultaAoVoltar;
    // The queued connection lets the detail form finish its closing code before the opener acts.
    // With the opener as context, Qt drops the connection if the opener is destroyed.
    connect(f, &FormBase::fechou, abridor_, [abridor, menu, consultaAoVoltar] {
        // Enabling comes first, because a disabled form cannot give the focus to its button.
        ReabilitaAbridor(abridor, menu);
        if (auto* consulta = qobject_cast<FormConsulta*>(abridor.data())) {
            if (consultaAoVoltar)
                consulta->retornoDoDetalhe();
            else
                consulta->cmdConsultar()->setFocus();
        }
    }, Qt::QueuedConnection);
    AbreFilho(abridor_, f);
    // Set again after AbreFilho, so the opener is disabled while the detail form is open whatever
    // that call did to it.
    abridor_->setEnabled(false);
    close();
}

void frmGridSel::voltar()
{
    // The pointer is copied before closing. Deletion on close goes through deleteLater, so membro_
    // can still be read on the last line.
    const QPointer<FormBase> abridor = abridor_;
    close();
    ReabilitaAbridor(abridor, membro_.menu);
}

void frmGridSel::keyPressEvent(QKeyEvent* e)
{
    // Esc takes the same way as "&Voltar" and does not reach FormBase, so the opener is enabled
    // here as well.
    if (e->key() == Qt::Key_Escape) {
        voltar();
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

} // namespace qor
