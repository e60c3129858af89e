/*
 * Loads two screen switches of the current user into check boxes and writes them back on request.
 * The constructor builds the window and ends with carrega(), which reads one row from PARAMPAMB
 * and one from PARAMPAMBMR and inserts a missing row with 'S', so that the later UPDATEs have a
 * row to change. cmdAlterar_Click() stores both choices in the session context as well as in the
 * tables, then closes the window.
 */
#include "common/formas/frmTabAmb.h"
#include "common/quadro/Ampulheta.h"

#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {


} // namespace

frmTabAmb::frmTabAmb(Contexto& c, QWidget* pai) : FormBase(c, u"frmTabAmb"_s, u"Parâmetros para Telas"_s, pai)
{
    defineMolduraFixa(true);
    setMinimumWidth(480); // room for the caption with user, company and time
    chkAmbTelas = new QCheckBox(u"Organiza telas automaticamente"_s, this);
    chkAmbTelas->setObjectName(u"chkAmbTelas"_s);
    chkResAju = new QCheckBox(u"Ajusta Resolução das telas"_s, this);
    chkResAju->setObjectName(u"chkResAju"_s);
    cmdAlterar = new QPushButton(u"&Alterar"_s, this);
    cmdAlterar->setObjectName(u"cmdAlterar"_s);
    cmdFim = new QPushButton(u"&Fim"_s, this);
    cmdFim->setObjectName(u"cmdFim"_s);

    auto* l = new QVBoxLayout(this);
    l->addWidget(chkAmbTelas);
    l->addWidget(chkResAju);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdAlterar);
    botoes->addWidget(cmdFim);
    l->addLayout(botoes);
    campo(chkAmbTelas, QString());
    campo(chkResAju, QString());

    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabAmb::cmdAlterar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);

    // The button comes on only when carrega() gives true, so boxes that were not loaded cannot be
    // written over the stored rows.
    cmdAlterar->setEnabled(false);
    if (carrega())
        cmdAlterar->setEnabled(true);
}

bool frmTabAmb::carrega()
{
    Contexto& c = ctx();
    // This is a ready SQL literal and goes into the statements unquoted. cmdAlterar_Click() passes
    // the same 15, so read, insert and update use the same key text.
    const QString modulo = SqlTexto(c.programa.codigoAplicacao, 15);
    try {
        bool existe = false;
        {
            // The inner block ends the life of the result set before the INSERT uses the same
            // connection.
            auto rs = c.bd().consulta(u"SELECT * FROM PARAMPAMB WHERE USUARIO = "_s + SqlTexto(c.gMatricula) +
                                      u" "_s);
            existe = !rs.eof();
            // Anything but exactly "S", such as "N" or an empty text, unticks the box.
            if (existe)
                chkAmbTelas->setChecked(rs.texto(u"AmbTelas"_s) == QLatin1String("S"));
        }
        if (!existe) {
            c.bd().executa(u"INSERT INTO PARAMPAMB ( "_s + u"Usuario, "_s +
                           u"AmbTelas ) "_s + u"VALUES ( "_s + SqlTexto(c.gMatricula) +
                           u", "_s + u"'S' )"_s);
            chkAmbTelas->setChecked(true);
        }
        {
            auto rs = c.bd().consulta(u"SELECT * FROM PARAMPAMBMR WHERE USUARIO = "_s + SqlTexto(c.gMatricula) +
                                      u" AND  MODULO = "_s + modulo + u" "_s);
            existe = !rs.eof();
            if (existe)
                chkResAju->setChecked(rs.texto(u"ResAjustada"_s) == QLatin1String("S"));
        }
        if (!existe) {
            c.bd().executa(u"INSERT INTO PARAMPAMBMR ( "_s + u"Usuario, "_s +
                           u"Modulo, "_s + u"ResAjustada ) "_s + u"VALUES ( "_s +
                           SqlTexto(c.gMatricula) + u", "_s + modulo + u", "_s +
                           u"'S' )"_s);
            chkResAju->setChecked(true);
        }
        return true;
    } catch (const plat::Erro& e) {
        // This error counts as a finished load: the boxes keep what was set so far and the caller
        // enables the button.
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        MostraErro(c, e);
        // The form is not in the main window yet: close the program once it is.
        QMetaObject::invokeMethod(this, &FormBase::encerraPrograma, Qt::QueuedConnection);
        return false;
    }
}

void frmTabAmb::cmdAlterar_Click()
{
    Contexto& c = ctx();
    Ampulheta ampulheta;
    try {
        // Each session value is set beside its UPDATE with the same "S" or "N", so the running
        // program has the new choice without reading the row again.
        c.gAmbTelas = chkAmbTelas->isChecked() ? u"S"_s : u"N"_s;
        c.bd().executa(u"UPDATE PARAMPAMB SET "_s +
                       (chkAmbTelas->isChecked() ? u" AMBTELAS  = 'S' "_s : u" AMBTELAS  = 'N' "_s) +
                       u" WHERE USUARIO = "_s + SqlTexto(c.gMatricula) + u" "_s);
        c.gResAjustada = chkResAju->isChecked() ? u"S"_s : u"N"_s;
        c.bd().executa(u"UPDATE PARAMPAMBMR SET "_s +
                       (chkResAju->isChecked() ? u" RESAJUSTADA  = 'S' "_s : u" RESAJUSTADA  = 'N' "_s) +
                       u" WHERE USUARIO = "_s + SqlTexto(c.gMatricula) + u" "_s +
                       u"  AND  MODULO  = "_s + SqlTexto(c.programa.codigoAplicacao, 15) + u" "_s);
        fecha();
    } catch (const plat::Erro& e) {
        // A locked record only warns and closes the window, and the program goes on.
        // ErroSemRegistroAtual is passed over with the window left open; other errors end the
        // program.
        if (e.numero() == plat::ErroRegistroBloqueado) {
            adverte(kMsgRegistroBloqueado);
            fecha();
        } else if (e.numero() != plat::ErroSemRegistroAtual) {
            MostraErro(c, e);
            encerraPrograma();
        }
    }
}

} // namespace qor
