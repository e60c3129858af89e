/*
 * Shows the product name, the version and the form in use, and registers the program's menu in the
 * QORPMENUSEL table, the one the function query names by default. Registration goes through the
 * menu entries and inserts or updates a row for each one that has a help number. A serious
 * database error stops it and ends the program; otherwise the focus moves on to the OK button.
 */
#include "common/formas/frmSobre.h"

#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

// Returns false only after an error that has already been shown to the user. Rows of entries that
// have left the menu are not deleted.
bool RegistraFuncoesMenu(Contexto& c, const TabelaMenu& menu, const QString& modulo)
{
    for (const EntradaMenu& e : menu) {
        // The padded number is the key of the row, so the lookup, the insert and the update must
        // use the same form: five characters get three blanks.
        const QString codigo = Pad(NumeroAjuda(e), 8);
        // Entries without a number are skipped; they would all share one blank key and overwrite
        // each other.
        if (codigo.trimmed().isEmpty())
            continue;
        try {
            // The inner block ends the life of the recordset before the insert or update runs on
            // the same table.
            bool existe = false;
            {
                auto rs = c.bd().consulta(u" SELECT * FROM QORPMENUSEL WHERE FUNCAO = "_s + SqlTexto(codigo) +
                                          u" "_s);
                existe = !rs.eof();
            }
            // An existing row takes the module of the program that registers it, so a code used by
            // two programs shows the one registered last.
            if (!existe)
                c.bd().executa(u" INSERT INTO QORPMENUSEL ("_s + u"FUNCAO,"_s +
                               u"DESCRICAO,"_s + u"NOME,"_s + u"MODULO )"_s +
                               u" VALUES ( "_s + u" "_s + SqlTexto(codigo) + u", "_s +
                               u" "_s + SqlTexto(e.titulo.trimmed(), 80) + u", "_s +
                               u" "_s + SqlTexto(e.objeto.trimmed(), 80) + u", "_s +
                               u" "_s + SqlTexto(modulo.trimmed(), 80) + u") "_s);
            else
                c.bd().executa(u" UPDATE QORPMENUSEL SET NOME = "_s + SqlTexto(e.objeto.trimmed(), 80) +
                               u", "_s + u"                     DESCRICAO = "_s +
                               SqlTexto(e.titulo.trimmed(), 80) + u", "_s +
                               u"                     MODULO = "_s + SqlTexto(modulo.trimmed(), 80) +
                               u" "_s + u" WHERE FUNCAO = "_s + SqlTexto(codigo) +
                               u" "_s);
        } catch (const plat::Erro& er) {
            // A locked row is reported and left as it was, and the loop goes on with the next
            // entry without trying again. The function can therefore return true with some rows
            // not updated.
            if (er.numero() == plat::ErroRegistroBloqueado)
                plat::MsgBox(kMsgRegistroBloqueado, plat::Botoes::Ok, plat::Icone::Exclamacao);
            else if (er.numero() != plat::ErroSemRegistroAtual) {
                MostraErro(c, er);
                return false;
            }
        }
    }
    return true;
}

frmSobre::frmSobre(Contexto& c, const TabelaMenu& menu, QWidget* pai)
    : FormBase(c, u"frmSobre"_s, c.gTituloConsulta, pai), menu_(menu)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The caption carries the user, company and time even before any screen named the title.
    setWindowTitle(TituloTela(c, c.gTituloConsulta));
    // The title bar has no close button; Esc, switched on below, and "&OK" close the window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    defineFechaComEsc(true);

    const ProgramaInfo& p = c.programa;
    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    lblProduto = new QLabel(p.nomeProduto, this);
    lblProduto->setObjectName(u"lblProduto"_s);
    QFont fp = lblProduto->font();
    fp.setBold(true);
    // Scales the style's own font size instead of fixing one: 10 points become 14.
    fp.setPointSizeF(fp.pointSizeF() * 1.4);
    lblProduto->setFont(fp);
    lblVersao = new QLabel(u"Versão "_s + QString::number(p.versaoMaior) + QLatin1Char('.') +
                               QString::number(p.versaoMenor) + u" Rev. "_s + QString::number(p.revisao),
                           this);
    lblVersao->setObjectName(u"lblVersao"_s);
    // The program's title is its product name: the module line stays empty.
    lblModulo = new QLabel(QString(), this);
    lblModulo->setObjectName(u"lblModulo"_s);

    // The title and name are read once, when the window is built, so they show the form that was
    // current at that moment.
    txtDescricao = new QLineEdit(c.gTituloFormAtual, this);
    txtDescricao->setObjectName(u"txtDescrição"_s);
    txtPrograma = new QLineEdit(c.gFormAtual, this);
    txtPrograma->setObjectName(u"txtPrograma"_s);
    // Read-only boxes without a frame look like labels but still let the user select and copy the
    // text.
    for (QLineEdit* t : {txtDescricao, txtPrograma}) {
        t->setFrame(false);
        t->setReadOnly(true);
        t->setMinimumWidth(420);
    }
    cmdCarga = new QPushButton(u"Incluir/Atualizar &Funções"_s, this);
    cmdCarga->setObjectName(u"cmdCarga"_s);
    cmdok = new QPushButton(u"&OK"_s, this);
    cmdok->setObjectName(u"cmdok"_s);

    auto* topo = new QHBoxLayout;
    topo->addWidget(figura, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->addWidget(lblProduto);
    textos->addWidget(lblVersao);
    textos->addWidget(lblModulo);
    topo->addLayout(textos, 1);
    auto* detalhes = new QFormLayout;
    detalhes->addRow(u"Descrição :"_s, txtDescricao);
    detalhes->addRow(u"Programa :"_s, txtPrograma);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdCarga);
    botoes->addWidget(cmdok);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(detalhes);
    l->addLayout(botoes);

    connect(cmdCarga, &QPushButton::clicked, this, &frmSobre::cmdCarga_Click);
    connect(cmdok, &QPushButton::clicked, this, &FormBase::fecha);

    // The size has to be final before the window is centred with it.
    adjustSize();
    if (QScreen* s = pai ? pai->screen() : QGuiApplication::primaryScreen()) {
        // The screen's origin is added because a second screen does not start at 0: one that
        // begins at x = 1920 and is 1920 wide puts a window of 480 at 1920 + 720 = 2640.
        const QRect r = s->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    focaAoAbrir(cmdCarga);
    QApplication::restoreOverrideCursor();
}

void frmSobre::cmdCarga_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = RegistraFuncoesMenu(ctx(), menu_, ctx().programa.nomeProduto);
    // Restored before the result is examined, so the wait cursor is gone on both ways out.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        encerraPrograma();
        return;
    }
    // With the focus on "&OK" the next Enter closes the window instead of registering again.
    foca({cmdok});
}

void frmSobre::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the button with the focus, else the registration (the default button).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // With the focus in one of the text boxes, or nowhere, the cast gives null and Enter
        // starts the registration.
        auto* b = qobject_cast<QPushButton*>(focusWidget());
        (b ? b : cmdCarga)->click();
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

} // namespace qor
