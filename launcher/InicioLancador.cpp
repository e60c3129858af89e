#include "launcher/InicioLancador.h"

#include "common/sessao/ModConexao.h"
#include "common/sessao/Programa.h"
#include "launcher/MDIMainLog.h"
#include "launcher/frmAltSen.h"
#include "launcher/frmConfiguracao.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace qor::lancador {

int ExecutaLancador(int argc, char** argv)
{
    QApplication app(argc, argv);
    Lancador l;
    l.c.programa = InfoLancador();
    PreparaAplicacao(l.c.programa);
    l.c.pastaPrograma = QCoreApplication::applicationDirPath();

    // A module program's "Voltar" hands its line over on the private channel; one given as
    // arguments is taken only when it carries no password.
    const LinhaDeInicio inicio = LeLinhaDeInicio(QCoreApplication::arguments());
    if (const QString recusa = RecusaLinhaRetorno(inicio); !recusa.isEmpty()) {
        plat::MsgBox(recusa, plat::Botoes::Ok, plat::Icone::Exclamacao);
        return 1;
    }
    AplicaLinhaRetorno(l, inicio.linha);

    // Without a folder of the account's own, the lock goes beside the connection files.
    switch (VerificaInstancia(l.c.programa.codigoAplicacao, l.c.pastaPrograma)) {
    case Instancia::Unica:
        break;
    case Instancia::OutraAtiva:
        plat::MsgBox(l.c.programa.nomeProduto + u" já esta sendo executado em outra janela."_s,
                     plat::Botoes::Ok, plat::Icone::Exclamacao);
        return 1;
    case Instancia::SemTrava:
        plat::MsgBox(MensagemSemTrava(l.c.programa, l.c.pastaPrograma), plat::Botoes::Ok, plat::Icone::Exclamacao);
        return 1;
    }

    QPointer<frmSplash> splash;
    if (!l.c.gStringConexao.isEmpty()) {
        if (!AbreBancoRetorno(l))
            return 1;
    } else {
        splash = new frmSplash(l.c.programa);
        splash->show();
        QCoreApplication::processEvents();
    }
    MDIMainLog janela(l);
    if (splash)
        splash->close();
    janela.show();
    // The first focus of the file list: its files, and in a return run the login.
    QTimer::singleShot(0, &janela, [&janela] {
        janela.flConexao->setFocus(Qt::OtherFocusReason);
        janela.focoNaLista();
    });
    const int r = app.exec();
    l.c.gBancoDados.reset();
    return r;
}

} // namespace qor::lancador
