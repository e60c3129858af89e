/*
 * Takes the parts of an e-mail, checks them and puts the message in the queue under the sender's
 * name and address. Focus entering the To box makes eventFilter() read the sender into remetente_,
 * which turns the send and address-book buttons on; sending and the address book both rely on that
 * record. Sending runs confereEnvio(), which rewrites the boxes in their stored form, and the
 * queued message is then read from those boxes. While the address book is open this form is
 * disabled, and retornoCatalogo() enables it again.
 */
#include "common/email/frmMovEMLEn.h"

#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/base/Textos.h"
#include "common/email/frmMovEMLCx.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "common/sessao/ModHelp.h"
#include "platform/Db.h"
#include "platform/Dialogos.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {
QString N(const char* t) { return QString::fromUtf8(t); }
const QString kDicaLista = u"Informe um ou mais e-mails separados por ; (ponto e virgula) "_s;

// Apostrophes out, blank-padded and cut to the width.
QString Normaliza(QString t, int largura)
{
    // Apostrophes go first so that the width is counted on the final text. With width 5, "d'ab"
    // becomes "dab" and two blanks, and "abcdefg" becomes "abcde".
    TiraApostrofo(t);
    return t.leftJustified(largura, QLatin1Char(' '), true);
}
} // namespace

frmMovEMLEn::frmMovEMLEn(Contexto& c, QWidget* pai) : FormBase(c, N("frmMovEMLEn"), N("Envio de E-mails"), pai)
{
    resize(760, 560);
    defineMolduraFixa(true);
    setWindowTitle(N("Envio de E-mails - ") + c.gMatricula.trimmed() + N(" (") + c.gNomeEmpresa.trimmed() + N(") - ") +
                   DataHoraTela(DataServidor(c)));
    auto texto = [this](const char* nome, int max) {
        auto* e = new QLineEdit(this);
        e->setObjectName(N(nome));
        // The limit is the same width confereEnvio() pads to, so a padded text fits its box
        // exactly. The message box has no limit, and its text is cut to width only when it is
        // checked.
        e->setMaxLength(max);
        return e;
    };
    txtPara = texto("txtPara", email::kLargLista);
    txtCC = texto("txtCC", email::kLargLista);
    txtCCo = texto("txtCCo", email::kLargLista);
    txtAssunto = texto("txtAssunto", email::kLargAssunto);
    txtMensagem = new QPlainTextEdit(this);
    txtMensagem->setObjectName(N("txtMensagem"));
    txtMensagem->setTabChangesFocus(true);
    chkComCopia = new QCheckBox(N("Com Copia"), this);
    chkComCopia->setObjectName(N("chkComCopia"));
    txtAnexo = texto("txtAnexo", email::kLargAnexo);
    txtAnexo1 = texto("txtAnexo1", email::kLargAnexo);
    cmdPara = criaBotao(N("&Para"), N("cmdPara"));
    cmdCC = criaBotao(N("&Cc"), N("cmdCC"));
    cmdCCo = criaBotao(N("Cc&o"), N("cmdCCo"));
    cmdAlterar = criaBotao(N("&Enviar"), N("cmdAlterar"));
    cmdLimpar = criaBotao(N("&Limpar"), N("cmdLimpar"));
    cmdFim = criaBotao(N("&Fim"), N("cmdFim"));
    auto* anexo1 = criaBotao(N("..."), N("cmdbAnexo1"));
    auto* anexo2 = criaBotao(N("..."), N("cmdbAnexo2"));
    cmdAlterar->setToolTip(N("Envia o e-mail"));
    cmdLimpar->setToolTip(N("Cancelar a operação em andamento"));
    cmdFim->setToolTip(N("Terminar a execução do programa"));

    auto* g = new QGridLayout;
    g->addWidget(cmdPara, 0, 0);
    g->addWidget(txtPara, 0, 1, 1, 2);
    g->addWidget(cmdCC, 1, 0);
    g->addWidget(txtCC, 1, 1, 1, 2);
    g->addWidget(cmdCCo, 2, 0);
    g->addWidget(txtCCo, 2, 1, 1, 2);
    auto rotulo = [this](const char* t, QWidget* buddy) {
        auto* l = new QLabel(N(t), this);
        l->setBuddy(buddy);
        return l;
    };
    g->addWidget(rotulo("Assunto", txtAssunto), 3, 0);
    g->addWidget(txtAssunto, 3, 1, 1, 2);
    g->addWidget(rotulo("Mensagem", txtMensagem), 4, 0, Qt::AlignTop);
    g->addWidget(txtMensagem, 4, 1, 1, 2);
    g->addWidget(chkComCopia, 5, 1);
    g->addWidget(rotulo("Anexo", txtAnexo), 6, 0);
    g->addWidget(txtAnexo, 6, 1);
    g->addWidget(anexo1, 6, 2);
    g->addWidget(rotulo("Anexo", txtAnexo1), 7, 0);
    g->addWidget(txtAnexo1, 7, 1);
    g->addWidget(anexo2, 7, 2);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdAlterar);
    botoes->addStretch(1);
    botoes->addWidget(cmdLimpar);
    botoes->addWidget(cmdFim);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g, 1);
    raiz->addWidget(criaLinhaDica());
    raiz->addLayout(botoes);

    // The lists and texts lose their apostrophes when the focus leaves them.
    campo(txtPara, kDicaLista);
    campo(txtCC, kDicaLista);
    campo(txtCCo, kDicaLista);
    campo(txtAssunto, N("Informe o assunto"));
    campo(txtMensagem, N("Corpo do e-mail"));
    campo(txtAnexo, N("Selecione ou informe um arquivo a anexar no email"));
    campo(txtAnexo1, N("Selecione ou informe um arquivo a anexar no email"));
    // These filters bring the focus and Enter keys of the five text boxes to eventFilter(). The
    // one on txtPara also starts the reading of the sender.
    txtMensagem->installEventFilter(this);
    for (QLineEdit* e : {txtPara, txtCC, txtCCo, txtAssunto})
        e->installEventFilter(this);

    connect(cmdPara, &QPushButton::clicked, this, &frmMovEMLEn::abreCatalogo);
    connect(cmdCC, &QPushButton::clicked, this, &frmMovEMLEn::abreCatalogo);
    connect(cmdCCo, &QPushButton::clicked, this, &frmMovEMLEn::abreCatalogo);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovEMLEn::cmdAlterar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovEMLEn::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    connect(anexo1, &QPushButton::clicked, this, [this] { escolheAnexo(1); });
    connect(anexo2, &QPushButton::clicked, this, [this] { escolheAnexo(2); });
    // Runs once the four buttons exist; they wait for carregaRemetente() to turn them on.
    desabilitaEnvio();
}

// The four buttons go off together because they all need the sender: a message takes its origin
// from remetente_, and the address book lists nobody when the sender's address is blank.
void frmMovEMLEn::desabilitaEnvio()
{
    for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo})
        b->setEnabled(false);
}

// Runs each time the To box gains focus. A sender who is not registered or has no address turns
// the buttons off with a warning; a complete one turns them on.
void frmMovEMLEn::carregaRemetente()
{
    try {
        remetente_ = email::LeRemetente(ctx());
    } catch (const plat::Erro& e) {
        // If the read throws, remetente_ and the state of the buttons stay as they were before the
        // call.
        ErroEncerra(this, e);
        return;
    }
    if (!remetente_.cadastrado) {
        desabilitaEnvio();
        adverte(N("Usuário não esta cadastrado no sistema."));
        return;
    }
    if (!remetente_.temEmail()) {
        desabilitaEnvio();
        adverte(N("Usuário não possui e-mail cadastrado no sistema."));
        return;
    }
    for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo})
        b->setEnabled(true);
}

// Focus events are acted on and then passed to the base class, so the boxes still receive them.
// The Enter keys handled here are consumed.
bool frmMovEMLEn::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtPara && e->type() == QEvent::FocusIn)
        carregaRemetente();
    if (e->type() == QEvent::FocusOut) {
        // The attachment boxes are left out here; their text is normalized in confereEnvio().
        if (auto* l = qobject_cast<QLineEdit*>(o); l && l != txtAnexo && l != txtAnexo1) {
            QString t = l->text();
            l->setText(TiraApostrofo(t));
        } else if (o == txtMensagem) {
            QString t = txtMensagem->toPlainText();
            // The text is set again only when it holds an apostrophe, because setPlainText()
            // resets the cursor and the undo history.
            if (t.contains(QLatin1Char('\'')))
                txtMensagem->setPlainText(TiraApostrofo(t));
        }
    }
    if (o == txtMensagem && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The line feed goes at the end of the text.
            txtMensagem->moveCursor(QTextCursor::End);
            txtMensagem->insertPlainText(N("\n"));
            txtMensagem->moveCursor(QTextCursor::End);
            // Consuming the key stops the box from adding its own line break as well.
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && (o == txtPara || o == txtCC || o == txtCCo || o == txtAssunto)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter follows the order To, Cc, Cco, subject, message instead of reaching the box.
            AvancaNaCadeia(o, {txtPara, txtCC, txtCCo, txtAssunto, txtMensagem});
            return true;
        }
    }
    return FormBase::eventFilter(o, e);
}

// Every text is normalized first, then the checks run in order and the first refusal ends them.
// The boxes are now padded with blanks, so each emptiness test has to trim.
Conferencia frmMovEMLEn::confereEnvio()
{
    for (auto [e, largura] : {std::pair{txtPara, email::kLargLista}, std::pair{txtCC, email::kLargLista},
                              std::pair{txtCCo, email::kLargLista}, std::pair{txtAssunto, email::kLargAssunto},
                              std::pair{txtAnexo, email::kLargAnexo}, std::pair{txtAnexo1, email::kLargAnexo}})
        e->setText(Normaliza(e->text(), largura));
    txtMensagem->setPlainText(Normaliza(txtMensagem->toPlainText(), email::kLargMensagem));
    // A refused text is emptied (it held only blanks).
    if (txtPara->text().trimmed().isEmpty() && txtCC->text().trimmed().isEmpty() && txtCCo->text().trimmed().isEmpty()) {
        // A box padded to its maximum length accepts no more typing, so the blanks must go before
        // the user can fill it in.
        for (QLineEdit* e : {txtPara, txtCC, txtCCo})
            e->clear();
        return Recusa{N("E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)"), txtPara};
    }
    if (txtAssunto->text().trimmed().isEmpty()) {
        // The padded blanks would also fill this box to its limit.
        txtAssunto->clear();
        return Recusa{N("Assunto inválido."), txtAssunto};
    }
    if (txtMensagem->toPlainText().trimmed().isEmpty()) {
        txtMensagem->clear();
        return Recusa{N("Mensagem inválida"), txtMensagem};
    }
    // An attachment is an existing file this user can read, stored by its full path.
    for (auto [e, opcao] : {std::pair{txtAnexo, 1}, std::pair{txtAnexo1, 2}}) {
        // The number passed along tells the two attachments apart, as in escolheAnexo(). A refusal
        // of the second comes after the first box has already been rewritten.
        const email::AnexoConferido a = email::ConfereAnexo(ctx(), e->text(), opcao);
        if (!a.aceito())
            return Recusa{a.recusa, e};
        // The checked path replaces the typed one, because the sending step reads the attachment
        // back from the box.
        e->setText(Normaliza(a.guardado, email::kLargAnexo));
    }
    return {};
}

bool frmMovEMLEn::validaEnvio()
{
    const Conferencia r = confereEnvio();
    // An empty result means nothing was refused. Otherwise the answer of MostraRecusa() decides.
    return !r || MostraRecusa(*this, *r);
}

// GravaEntrada() receives the checks and the write as two functions, and its result decides what
// happens to the form. A finished write clears it; a blocked one turns the buttons back on, since
// the write had turned them off.
void frmMovEMLEn::cmdAlterar_Click()
{
    // A refused or locked queueing writes nothing: the message stays in the form to be sent again.
    const Gravacao g = GravaEntrada(*this, [this] { return validaEnvio(); }, [this](Contexto& c) {
        // The buttons go off before the queueing, so a second click cannot start another send
        // meanwhile.
        desabilitaEnvio();
        // The extended list is written to the Cc box before the message is filled, as m.copia is
        // read from that box.
        if (chkComCopia->isChecked())
            txtCC->setText(email::ListaComRemetente(txtCC->text(), remetente_.email));
        email::MensagemEmail m;
        m.de = remetente_.email;
        m.deNome = remetente_.nome;
        m.para = txtPara->text();
        m.copia = txtCC->text();
        m.copiaOculta = txtCCo->text();
        m.assunto = txtAssunto->text();
        m.mensagem = txtMensagem->toPlainText();
        m.anexo1 = txtAnexo->text();
        m.anexo2 = txtAnexo1->text();
        email::EnfileiraEmail(c, m);
        return QString();
    });
    if (g == Gravacao::Feita)
        cmdLimpar_Click();
    else if (g == Gravacao::Impedida)
        for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo})
            b->setEnabled(true);
}

// Empties the boxes after a send or at the user's request. The "Com Copia" tick is left as it is.
void frmMovEMLEn::cmdLimpar_Click()
{
    Ampulheta a;
    desabilitaEnvio();
    for (QLineEdit* e : {txtPara, txtCC, txtCCo, txtAssunto, txtAnexo, txtAnexo1})
        e->clear();
    txtMensagem->clear();
    // Focus comes last: when it enters the To box the sender is read again and the buttons turn
    // on, which a later desabilitaEnvio() would undo.
    foca({txtPara});
}

// The form stays disabled until the book calls retornoCatalogo(). The book queries the users in
// its constructor, using this form's sender address.
void frmMovEMLEn::abreCatalogo()
{
    setEnabled(false);
    catalogo_ = new frmMovEMLCx(ctx(), this);
    AbreFilho(this, catalogo_);
}

void frmMovEMLEn::retornoCatalogo(const QString& para, const QString& cc, const QString& cco)
{
    // Must come before foca(), since a disabled form cannot give focus to its button.
    setEnabled(true);
    // The book's lists have no length limit, so setText() cuts a longer one to the maximum length
    // of the box.
    txtPara->setText(para.trimmed());
    txtCC->setText(cc.trimmed());
    txtCCo->setText(cco.trimmed());
    foca({cmdAlterar});
}

void frmMovEMLEn::escolheAnexo(int opcao)
{
    // Option 1 fills the first attachment box, and any other value the second.
    QLineEdit* alvo = opcao == 1 ? txtAnexo : txtAnexo1;
    plat::PedidoArquivo p;
    p.titulo = N("Anexo");
    p.filtro = N("Todos os Arquivos (*.*)|*.*|Arquivos Texto(*.txt)|*.txt");
    p.filtroInicial = 2;
    const QString pasta = DiretorioAnexo(ctx(), QString::number(opcao));
    // A blank folder is passed over in silence. One that does not exist gives a warning, and the
    // dialog still opens without a starting folder.
    if (!pasta.trimmed().isEmpty()) {
        if (DiretorioExiste(pasta))
            p.pasta = pasta;
        else
            adverte(N("Diretório de anexo inválido. Verifique e corrija"));
    }
    const QString escolhido = plat::EscolheArquivo(p, this);
    // A null answer leaves the box as it was.
    if (escolhido.isNull())
        return;
    // The path is put between quotes, with outer blanks removed first, and ConfereAnexo() receives
    // it in that form.
    alvo->setText(QLatin1Char('"') + escolhido.trimmed() + QLatin1Char('"'));
}

} // namespace qor
