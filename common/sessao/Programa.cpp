#include "common/sessao/Programa.h"

#include "common/sessao/ModConexao.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace qor {

void AplicaConvencoesRegionais()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

QString LinhaDeInicio(const QStringList& argumentos)
{
    const QStringList args = argumentos.mid(1);
    if (args.contains(QStringLiteral("--linha-stdin"))) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return QString();
        QString linha = QString::fromUtf8(in.readLine());
        while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        return linha;
    }
    return args.join(QLatin1Char(' '));
}

int ExecutaPrograma(int argc, char** argv, const ProgramaInfo& info, const FabricaJanela& fabrica)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(info.nomePrograma);
    QApplication::setApplicationDisplayName(info.nomeProduto);
    AplicaConvencoesRegionais();

    Contexto c;
    c.programa = info;
    c.pastaPrograma = QCoreApplication::applicationDirPath();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool ok = Main(c, LinhaDeInicio(QCoreApplication::arguments()));
    QApplication::restoreOverrideCursor();
    if (!ok)
        return 1;
    std::unique_ptr<QWidget> janela = fabrica(c);
    janela->showMaximized();
    // Unattended runs: QOR_ENCERRA_APOS_MS ends the program that many milliseconds after its
    // main window is shown (headless tests of the whole start).
    bool ok2 = false;
    const int encerra = qEnvironmentVariableIntValue("QOR_ENCERRA_APOS_MS", &ok2);
    if (ok2 && encerra >= 0) {
        std::fprintf(stderr, "JANELA PRINCIPAL: %s %s\n", qPrintable(info.codigoAplicacao), qPrintable(c.gMatricula.trimmed()));
        std::fflush(stderr);
        QTimer::singleShot(encerra, &app, &QCoreApplication::quit);
    }
    return app.exec();
}

} // namespace qor
