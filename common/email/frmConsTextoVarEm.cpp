/*
 * Builds the window, runs the statement inside the constructor and fills the text before anything
 * is shown. MostraTextoConsulta is the modal way in: it creates the dialog and blocks until it is
 * closed. The statement runs as given, so the caller must build it complete.
 */
#include "common/email/frmConsTextoVarEm.h"

#include "common/quadro/Ampulheta.h"
#include "common/quadro/FormBase.h"
#include "common/sessao/MostraErro.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QFont>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

frmConsTextoVarEm::frmConsTextoVarEm(Contexto& c, const QString& titulo, const QString& sql, QWidget* pai)
    : QDialog(pai)
{
    Ampulheta a;
    setObjectName(u"frmConsTextoVarEm"_s);
    // The customised flags ask for a title but no close button, so cmdFim is the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(titulo);
    resize(640, 360);
    txtObservacoes = new QPlainTextEdit(this);
    txtObservacoes->setObjectName(u"txtObservações"_s);
    txtObservacoes->setReadOnly(true);
    txtObservacoes->setFont(QFont(u"Courier New"_s, 8));
    txtObservacoes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdFim = new QPushButton(u"&Voltar"_s, this);
    cmdFim->setObjectName(u"cmdFim"_s);
    cmdFim->setDefault(true);
    connect(cmdFim, &QPushButton::clicked, this, &QDialog::accept);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(txtObservacoes, 1);
    lay->addWidget(cmdFim, 0, Qt::AlignRight);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->size().width() - width()) / 2, (s->size().height() - height()) / 2);
    // Without a row the text stays empty. The no-current-record error is treated the same way;
    // other database errors are shown, and the window still opens afterwards.
    try {
        auto rs = c.bd().consulta(sql);
        if (!rs.eof()) {
            QString t = rs.texto(0);
            // One blank replaces each character, so the length is kept: a CR LF pair becomes two
            // blanks.
            for (QChar& ch : t)
                if (ch.unicode() < 32)
                    ch = QLatin1Char(' ');
            txtObservacoes->setPlainText(t);
        }
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            MostraErro(c, e, QString());
    }
}

void MostraTextoConsulta(Contexto& c, const QString& titulo, const QString& sql, QWidget* pai)
{
    frmConsTextoVarEm v(c, titulo, sql, pai);
    v.exec();
}

} // namespace qor
