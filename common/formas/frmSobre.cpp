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

namespace qor {

bool RegistraFuncoesMenu(Contexto& c, const TabelaMenu& menu, const QString& modulo)
{
    for (const EntradaMenu& e : menu) {
        const QString codigo = Pad(NumeroAjuda(e), 8);
        if (codigo.trimmed().isEmpty())
            continue;
        try {
            bool existe = false;
            {
                auto rs = c.bd().consulta(QStringLiteral(" SELECT * FROM QORPMENUSEL WHERE FUNCAO = ") + SqlTexto(codigo) +
                                          QStringLiteral(" "));
                existe = !rs.eof();
            }
            if (!existe)
                c.bd().executa(QStringLiteral(" INSERT INTO QORPMENUSEL (") + QStringLiteral("FUNCAO,") +
                               QStringLiteral("DESCRICAO,") + QStringLiteral("NOME,") + QStringLiteral("MODULO )") +
                               QStringLiteral(" VALUES ( ") + QStringLiteral(" ") + SqlTexto(codigo) + QStringLiteral(", ") +
                               QStringLiteral(" ") + SqlTexto(e.titulo.trimmed(), 80) + QStringLiteral(", ") +
                               QStringLiteral(" ") + SqlTexto(e.objeto.trimmed(), 80) + QStringLiteral(", ") +
                               QStringLiteral(" ") + SqlTexto(modulo.trimmed(), 80) + QStringLiteral(") "));
            else
                c.bd().executa(QStringLiteral(" UPDATE QORPMENUSEL SET NOME = ") + SqlTexto(e.objeto.trimmed(), 80) +
                               QStringLiteral(", ") + QStringLiteral("                     DESCRICAO = ") +
                               SqlTexto(e.titulo.trimmed(), 80) + QStringLiteral(", ") +
                               QStringLiteral("                     MODULO = ") + SqlTexto(modulo.trimmed(), 80) +
                               QStringLiteral(" ") + QStringLiteral(" WHERE FUNCAO = ") + SqlTexto(codigo) +
                               QStringLiteral(" "));
        } catch (const plat::Erro& er) {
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
    : FormBase(c, QStringLiteral("frmSobre"), c.gTituloConsulta, pai), menu_(menu)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The caption carries the user, company and time even before any screen named the title.
    setWindowTitle(TituloTela(c, c.gTituloConsulta));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    defineFechaComEsc(true);

    const ProgramaInfo& p = c.programa;
    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    lblProduto = new QLabel(p.nomeProduto, this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    QFont fp = lblProduto->font();
    fp.setBold(true);
    fp.setPointSizeF(fp.pointSizeF() * 1.4);
    lblProduto->setFont(fp);
    lblVersao = new QLabel(QStringLiteral("Versão ") + QString::number(p.versaoMaior) + QLatin1Char('.') +
                               QString::number(p.versaoMenor) + QStringLiteral(" Rev. ") + QString::number(p.revisao),
                           this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    // The program's title is its product name: the module line stays empty.
    lblModulo = new QLabel(QString(), this);
    lblModulo->setObjectName(QStringLiteral("lblModulo"));

    txtDescricao = new QLineEdit(c.gTituloFormAtual, this);
    txtDescricao->setObjectName(QStringLiteral("txtDescrição"));
    txtPrograma = new QLineEdit(c.gFormAtual, this);
    txtPrograma->setObjectName(QStringLiteral("txtPrograma"));
    for (QLineEdit* t : {txtDescricao, txtPrograma}) {
        t->setFrame(false);
        t->setReadOnly(true);
        t->setMinimumWidth(420);
    }
    cmdCarga = new QPushButton(QStringLiteral("Incluir/Atualizar &Funções"), this);
    cmdCarga->setObjectName(QStringLiteral("cmdCarga"));
    cmdok = new QPushButton(QStringLiteral("&OK"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(figura, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->addWidget(lblProduto);
    textos->addWidget(lblVersao);
    textos->addWidget(lblModulo);
    topo->addLayout(textos, 1);
    auto* detalhes = new QFormLayout;
    detalhes->addRow(QStringLiteral("Descrição :"), txtDescricao);
    detalhes->addRow(QStringLiteral("Programa :"), txtPrograma);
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

    adjustSize();
    if (QScreen* s = pai ? pai->screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    cmdCarga->setFocus();
    QApplication::restoreOverrideCursor();
}

void frmSobre::cmdCarga_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = RegistraFuncoesMenu(ctx(), menu_, ctx().programa.nomeProduto);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        encerraPrograma();
        return;
    }
    cmdok->setFocus();
}

void frmSobre::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the button with the focus, else the registration (the default button).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        auto* b = qobject_cast<QPushButton*>(focusWidget());
        (b ? b : cmdCarga)->click();
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

} // namespace qor
