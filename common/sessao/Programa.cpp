/*
 * Carries a module program from main() to its event loop. ExecutaPrograma creates the application
 * object, sets up name, icon, translations, keys and locale, takes the start line from standard
 * input or the arguments, and refuses a password given as an argument before Main runs. Only when
 * Main succeeds is the window built, over the context Main has filled. A refused line or a failed
 * start gives exit code 1; otherwise the code is that of the event loop.
 */
#include "common/sessao/Programa.h"

#include "common/quadro/Teclado.h"
#include "common/sessao/ModConexao.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmap>
#include <QTranslator>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace qor {

void AplicaConvencoesRegionais()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

QIcon IconePrograma(const ProgramaInfo& info)
{
    // One colour per program, from its application code; the launcher shows "QorP".
    const QString codigo = info.codigoModulo().isEmpty() ? info.nomeProduto : info.codigoModulo();
    // The remainder keeps the hue within 0 to 359, the range fromHsv takes.
    const int matiz = int(qHash(info.codigoAplicacao) % 360);
    QIcon icone;
    for (int lado : {16, 24, 32, 48, 64, 128}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor::fromHsv(matiz, 160, 150));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        QFont f(u"Liberation Sans"_s);
        f.setBold(true);
        // Codes of more than three characters get smaller letters: at 48 pixels, 48 / 3.2 = 15
        // instead of 48 / 2.4 = 20. At 16 pixels a long code would get 5, which is raised to 6.
        f.setPixelSize(std::max(6, int(lado / (codigo.size() > 3 ? 3.2 : 2.4))));
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, lado < 24 ? codigo.left(1) : codigo);
        // The painter must let go of the pixmap before the icon takes a copy.
        g.end();
        icone.addPixmap(p);
    }
    return icone;
}

QStringList CarregaTraducoes()
{
    static QStringList carregados;
    // Only a non-empty result is remembered: when no catalogue could be loaded, the next call
    // tries again.
    if (!carregados.isEmpty())
        return carregados;
    // Core, Gui, Widgets, PrintSupport and Sql share the qtbase catalogue; Charts has its own
    // where the installation carries one.
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const char* catalogo : {"qtbase", "qtcharts"}) {
        // Owned by qApp, so the application object must exist by now; a translator that fails to
        // load is deleted at once.
        auto* t = new QTranslator(qApp);
        if (t->load(brasil, QString::fromLatin1(catalogo), u"_"_s, pasta) && QCoreApplication::installTranslator(t))
            carregados << QString::fromLatin1(catalogo);
        else
            delete t;
    }
    return carregados;
}

void PreparaAplicacao(const ProgramaInfo& info)
{
    QApplication::setApplicationName(info.nomePrograma);
    plat::defineTituloPadrao(info.nomeProduto);
    QApplication::setWindowIcon(IconePrograma(info));
    CarregaTraducoes();
    InstalaTecladoDaAplicacao();
    AplicaConvencoesRegionais();
}

LinhaDeInicio LeLinhaDeInicio(const QStringList& argumentos)
{
    LinhaDeInicio l;
    const QStringList args = argumentos.mid(1);
    if (args.contains(u"--linha-stdin"_s)) {
        l.pelaEntrada = true;
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return l;
        // A start line is a few hundred characters: standard input that never ends (a device
        // given by mistake) is read no further than a bound no real line reaches.
        l.linha = QString::fromUtf8(in.readLine(64 * 1024));
        // Only line ends are cut: the fields sit at fixed columns, so trailing blanks belong to
        // the line.
        while (l.linha.endsWith(QLatin1Char('\n')) || l.linha.endsWith(QLatin1Char('\r')))
            l.linha.chop(1);
        return l;
    }
    l.linha = args.join(QLatin1Char(' '));
    return l;
}

QString RecusaLinhaDeInicio(const LinhaDeInicio& l, const QString& senha)
{
    if (l.pelaEntrada || senha.trimmed().isEmpty())
        return QString();
    return QString::fromUtf8(kMsgSenhaNaLinhaDeComando);
}

int ExecutaPrograma(int argc, char** argv, const ProgramaInfo& info, const FabricaJanela& fabrica)
{
    QApplication app(argc, argv);
    PreparaAplicacao(info);

    // Declared before the window, the context is destroyed after it, so the window may use it to
    // its end.
    Contexto c;
    c.programa = info;
    c.pastaPrograma = QCoreApplication::applicationDirPath();
    const LinhaDeInicio inicio = LeLinhaDeInicio(QCoreApplication::arguments());
    if (const QString recusa = RecusaLinhaDeInicio(inicio, LeLinhaComando(inicio.linha).senha); !recusa.isEmpty()) {
        plat::MsgBox(recusa, plat::Botoes::Ok, plat::Icone::Exclamacao);
        return 1;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool ok = Main(c, inicio.linha);
    QApplication::restoreOverrideCursor();
    if (!ok)
        return 1;
    std::unique_ptr<QWidget> janela = fabrica(c);
    janela->showMaximized();
    // Unattended runs: QOR_ENCERRA_APOS_MS ends the program that many milliseconds after its
    // main window is shown (headless tests of the whole start).
    bool ok2 = false;
    const int encerra = qEnvironmentVariableIntValue("QOR_ENCERRA_APOS_MS", &ok2);
    // An unset or non-numeric variable leaves ok2 false; a negative number is ignored.
    if (ok2 && encerra >= 0) {
        std::fprintf(stderr, "JANELA PRINCIPAL: %s %s\n", qPrintable(info.codigoAplicacao), qPrintable(c.gMatricula.trimmed()));
        std::fflush(stderr);
        QTimer::singleShot(encerra, &app, &QCoreApplication::quit);
    }
    return app.exec();
}

} // namespace qor
