#include "common/formas/frmTabAmb.h"
#include "common/quadro/Ampulheta.h"

#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

namespace {


} // namespace

frmTabAmb::frmTabAmb(Contexto& c, QWidget* pai) : FormBase(c, QStringLiteral("frmTabAmb"), QStringLiteral("Parâmetros para Telas"), pai)
{
    defineMolduraFixa(true);
    setMinimumWidth(480); // room for the caption with user, company and time
    chkAmbTelas = new QCheckBox(QStringLiteral("Organiza telas automaticamente"), this);
    chkAmbTelas->setObjectName(QStringLiteral("chkAmbTelas"));
    chkResAju = new QCheckBox(QStringLiteral("Ajusta Resolução das telas"), this);
    chkResAju->setObjectName(QStringLiteral("chkResAju"));
    cmdAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    cmdAlterar->setObjectName(QStringLiteral("cmdAlterar"));
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));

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

    cmdAlterar->setEnabled(false);
    if (carrega())
        cmdAlterar->setEnabled(true);
}

bool frmTabAmb::carrega()
{
    Contexto& c = ctx();
    const QString modulo = SqlTexto(c.programa.codigoAplicacao, 15);
    try {
        bool existe = false;
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM PARAMPAMB WHERE USUARIO = ") + SqlTexto(c.gMatricula) +
                                      QStringLiteral(" "));
            existe = !rs.eof();
            if (existe)
                chkAmbTelas->setChecked(rs.texto(QStringLiteral("AmbTelas")) == QLatin1String("S"));
        }
        if (!existe) {
            c.bd().executa(QStringLiteral("INSERT INTO PARAMPAMB ( ") + QStringLiteral("Usuario, ") +
                           QStringLiteral("AmbTelas ) ") + QStringLiteral("VALUES ( ") + SqlTexto(c.gMatricula) +
                           QStringLiteral(", ") + QStringLiteral("'S' )"));
            chkAmbTelas->setChecked(true);
        }
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM PARAMPAMBMR WHERE USUARIO = ") + SqlTexto(c.gMatricula) +
                                      QStringLiteral(" AND  MODULO = ") + modulo + QStringLiteral(" "));
            existe = !rs.eof();
            if (existe)
                chkResAju->setChecked(rs.texto(QStringLiteral("ResAjustada")) == QLatin1String("S"));
        }
        if (!existe) {
            c.bd().executa(QStringLiteral("INSERT INTO PARAMPAMBMR ( ") + QStringLiteral("Usuario, ") +
                           QStringLiteral("Modulo, ") + QStringLiteral("ResAjustada ) ") + QStringLiteral("VALUES ( ") +
                           SqlTexto(c.gMatricula) + QStringLiteral(", ") + modulo + QStringLiteral(", ") +
                           QStringLiteral("'S' )"));
            chkResAju->setChecked(true);
        }
        return true;
    } catch (const plat::Erro& e) {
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
        c.gAmbTelas = chkAmbTelas->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        c.bd().executa(QStringLiteral("UPDATE PARAMPAMB SET ") +
                       (chkAmbTelas->isChecked() ? QStringLiteral(" AMBTELAS  = 'S' ") : QStringLiteral(" AMBTELAS  = 'N' ")) +
                       QStringLiteral(" WHERE USUARIO = ") + SqlTexto(c.gMatricula) + QStringLiteral(" "));
        c.gResAjustada = chkResAju->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        c.bd().executa(QStringLiteral("UPDATE PARAMPAMBMR SET ") +
                       (chkResAju->isChecked() ? QStringLiteral(" RESAJUSTADA  = 'S' ") : QStringLiteral(" RESAJUSTADA  = 'N' ")) +
                       QStringLiteral(" WHERE USUARIO = ") + SqlTexto(c.gMatricula) + QStringLiteral(" ") +
                       QStringLiteral("  AND  MODULO  = ") + SqlTexto(c.programa.codigoAplicacao, 15) + QStringLiteral(" "));
        fecha();
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado) {
            plat::MsgBox(kMsgRegistroBloqueado, plat::Botoes::Ok, plat::Icone::Exclamacao);
            fecha();
        } else if (e.numero() != plat::ErroSemRegistroAtual) {
            MostraErro(c, e);
            encerraPrograma();
        }
    }
}

} // namespace qor
