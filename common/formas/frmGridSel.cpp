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

const QVector<MembroSelecao>& MembrosSelecao()
{
    const auto b = [](const char* objeto, const char* legenda, const char* form) {
        return BotaoSelecao{QString::fromUtf8(objeto), QString::fromUtf8(legenda), QString::fromUtf8(form)};
    };
    const BotaoSelecao op = b("cmdAlteraOP", "&Ordem de Produção", "frmMovMPSOpsf");
    const BotaoSelecao pv = b("cmdConsultaPV", "Entregas em &Pedidos de Venda", "frmConMPSPV");
    // The item's detail forms after the first button of the pop-ups of the virtual stock and
    // demand analyses.
    const QVector<BotaoSelecao> detalhes{op,
                                         b("cmdConsultaAlo", "&Alocações do Item", "frmConMPSAlo"),
                                         b("cmdConsultaOC", "Entregas em Ordens de &Compra", "frmConMPSOC"),
                                         pv,
                                         b("cmdParamEstq", "Parâmetros de &Estoque", "frmTabConPi"),
                                         b("cmdEstqLoc", "Estoque por &Localização", "frmConMPSEst"),
                                         b("cmdConsultaSub", "&Substitutos do Item", "frmConMPSSub")};
    const BotaoSelecao requisicao = b("cmdAlteraRC", "&Requisição de Compra", "frmMovMPSRC");
    static const QVector<MembroSelecao> membros{
        {u"frmGridSel3"_s, u"frmMovMPSAnv"_s, u"mnuMovMPSAnv"_s,
         QVector<BotaoSelecao>{requisicao} + detalhes},
        {u"frmGridSel4"_s, u"frmConMPSCob"_s, u"mnuConMPSCob"_s, {op, pv}, true},
        {u"frmGridSel5"_s, u"frmMovMPSAdv"_s, u"mnuMovMPSAdv"_s,
         QVector<BotaoSelecao>{b("cmdAnaliseMSV", "Analise de &Demanda", "frmMovMPSAdd")} + detalhes},
        // Shown by 1.3.7 or by 1.3.9: the screen that shows it gives itself and its menu entry.
        {u"frmGridSel6"_s, u"frmMovMPSAda"_s, u"mnuMovMPSAda"_s,
         QVector<BotaoSelecao>{requisicao} + detalhes},
        {u"frmGridSel7"_s, u"frmMovMPSAnd"_s, u"mnuMovMPSAnd"_s,
         QVector<BotaoSelecao>{requisicao} + detalhes},
        // The forecast maintenance's row: the adjustment of that product and date, or the delivery itself.
        {u"frmGridSel2"_s, u"frmMovMPSCdm"_s, u"mnuMovMPSCdm"_s,
         {b("cmdAjustaQtd", "&Ajusta Quantidades", "frmMovMPSAju"), b("cmdEntregas", "&Cadastro de Entregas", "frmMovMPSCai")},
         false, true, true},
        // QorCrp's MRP events query: the item of the event row (product or component) and the
        // event itself. Nothing behind it writes, so the events stay as listed on the return.
        {u"frmGridSel7"_s, u"frmConCPREve"_s, u"mnuConCPREve"_s,
         {requisicao, op, b("cmdConsultaAlo", "&Alocações do Item", "frmConMPSAlo"),
          b("cmdConsultaEve", "Evento Detalhado", "frmConCPREveD"),
          b("cmdConsultaExEv", "Explosão da Estrutura pelo Evento", "frmConCPREveX"),
          b("cmdConsultaExEvDoc", "Estrutura pelo Evento - Documentos", "frmConCPREveO"),
          b("cmdParamEstq", "Parâmetros de &Estoque", "frmTabConPi"),
          b("cmdEstqLoc", "Estoque por &Localização", "frmConMPSEst"),
          b("cmdEstqVirt", "Estoque Vir&tual", "frmConCPREsV")},
         false, false},
        // QorSlP's sales-order planning: its own names for the item's detail forms. The menu
        // entry 4.1 is left as it is (no menu name); a closing detail runs the planning again,
        // since its children change dates and create orders.
        {u"frmGridSel1"_s, u"frmMovSLPAnP"_s, QString(),
         {b("cmdAlteraRC", "&Requisição de Compra", "frmConSLPRC"), b("cmdAlteraOP", "&Ordem de Produção", "frmMovSLPOpsf"),
          b("cmdConsultaAlo", "&Alocações do Item", "frmConSLPAlo"),
          b("cmdConsultaOC", "Entregas em Ordens de &Compra", "frmConSLPOC"),
          b("cmdConsultaPV", "Entregas em &Pedidos de Venda", "frmConSLPPV"),
          b("cmdParamEstq", "Parâmetros de &Estoque", "frmTabConPi"),
          b("cmdEstqLoc", "Estoque por &Localização", "frmConSLPEst"),
          b("cmdEstqVirt", "Estoque Vir&tual", "frmConSLPEsV"),
          b("cmdConsultaSub", "&Substitutos do Item", "frmConSLPSub")}},
    };
    return membros;
}

const MembroSelecao* MembroSelecaoDe(const QString& nome, const QString& abridor)
{
    const MembroSelecao* primeiro = nullptr;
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
    static const char* const analises[] = {"mnuMovMPSAnv", "mnuMovMPSAnd", "mnuConMPSCob",
                                           "mnuMovMPSAdv", "mnuMovMPSAda", "mnuMovMPSAdI"};
    const MembroSelecao* tabela = MembroSelecaoDe(nome, abridor.objectName());
    if (!tabela)
        return nullptr;
    MembroSelecao membro = *tabela;
    if (!menu.isEmpty()) {
        membro.abridor = abridor.objectName();
        membro.menu = menu;
    }
    JanelaPrincipal* j = JanelaDe(&abridor);
    if (j)
        for (const char* outra : analises)
            if (QAction* a = j->entrada(QString::fromLatin1(outra)); a && membro.menu != QLatin1String(outra) && a->isChecked() &&
                !a->isEnabled())
                return nullptr;
    abridor.setEnabled(false);
    if (QAction* a = j && !membro.menu.isEmpty() ? j->entrada(membro.menu) : nullptr)
        a->setEnabled(false);
    auto* popup = new frmGridSel(abridor.ctx(), membro, &abridor, item, catalogo ? catalogo : (j ? &j->forms() : nullptr));
    popup->show();
    return popup;
}

frmGridSel::frmGridSel(Contexto& c, const MembroSelecao& membro, FormBase* abridor, const ItemSelecao& item,
                       const CatalogoForms* catalogo, QWidget* pai)
    : FormBase(c, membro.nome, QString(), pai), membro_(membro), abridor_(abridor), item_(item), catalogo_(catalogo)
{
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
        connect(p, &QPushButton::clicked, this, [this, b] { abreDetalhe(b); });
        lay->addWidget(p);
        botoes_.append(p);
    }
    cmdFim = criaBotao(u"&Voltar"_s, u"cmdFim"_s);
    connect(cmdFim, &QPushButton::clicked, this, &frmGridSel::voltar);
    lay->addWidget(cmdFim);
    if (!membro_.semBotaoPadrao && !botoes_.isEmpty() && botoes_.first()->isEnabled())
        botoes_.first()->setDefault(true);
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
    if (auto* r = dynamic_cast<RecebeItemSelecao*>(f))
        r->recebeItem(item_, membro_.abridor);
    detalhe_ = f;
    QPointer<FormBase> abridor = abridor_;
    const QString menu = membro_.menu;
    const bool consultaAoVoltar = membro_.consultaAoVoltar;
    connect(f, &FormBase::fechou, abridor_, [abridor, menu, consultaAoVoltar] {
        ReabilitaAbridor(abridor, menu);
        if (auto* consulta = qobject_cast<FormConsulta*>(abridor.data())) {
            if (consultaAoVoltar)
                consulta->retornoDoDetalhe();
            else
                consulta->cmdConsultar()->setFocus();
        }
    }, Qt::QueuedConnection);
    AbreFilho(abridor_, f);
    abridor_->setEnabled(false);
    close();
}

void frmGridSel::voltar()
{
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
