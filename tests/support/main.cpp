#include "support/Fixture.h"

#include "common/quadro/Teclado.h"
#include "common/sessao/Programa.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>

using namespace Qt::Literals::StringLiterals;

namespace {

// The PostgreSQL run without a server: every test is skipped, with the reason.
class SemServidorPg : public ::testing::Environment {
public:
    void SetUp() override { GTEST_SKIP() << "PostgreSQL run skipped: QOR_TESTE_PG is not set (no test server)"; }
};

// Every test closes the windows it opens. The windows closed are deleted at the test's end, as
// the event loop would delete them; a window the test opened and left alive fails the test and
// is deleted there, so no later test of the process meets a window whose database is gone.
class JanelasDoTeste : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        antes_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            antes_.append(w);
    }

    // Run before the result is printed (the end events go to the listeners last to first), so
    // the failure is the test's own.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> vivas;
        QStringList nomes;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (antes_.contains(w))
                continue;
            vivas.append(w);
            nomes.append(u"%1 \"%2\"%3"_s
                             .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                  w->isVisible() ? QString() : u" (hidden)"_s));
        }
        if (vivas.isEmpty())
            return;
        ADD_FAILURE() << "windows the test left alive: " << nomes.join(u", "_s).toStdString();
        for (const QPointer<QWidget>& w : vivas)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QList<QPointer<QWidget>> antes_;
};

void PadraoAmbiente(const char* nome, const char* valor)
{
    if (qgetenv(nome).isEmpty())
        qputenv(nome, valor);
}

} // namespace

// Every test runs in the same environment: no display, message boxes written to stderr, a
// fixed locale and time zone, Qt's Portuguese texts and the keys the programs share.
// "--qor-motor=sqlite|postgresql" chooses the engine of the test databases (QOR_TESTE_MOTOR
// when run by hand).
int main(int argc, char** argv)
{
    PadraoAmbiente("QT_QPA_PLATFORM", "offscreen");
    PadraoAmbiente("QOR_MENSAGENS", "stderr");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    int n = 1;
    for (int i = 1; i < argc; ++i) {
        static const char prefixo[] = "--qor-motor=";
        if (std::strncmp(argv[i], prefixo, sizeof prefixo - 1) == 0)
            qputenv("QOR_TESTE_MOTOR", argv[i] + sizeof prefixo - 1);
        else
            argv[n++] = argv[i];
    }
    argc = n;
    argv[argc] = nullptr;
    QApplication app(argc, argv);
    // Qt's Portuguese texts and the shared keys, as every program has them.
    qor::CarregaTraducoes();
    qor::InstalaTecladoDaAplicacao();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new JanelasDoTeste);
    if (qor::teste::EmPostgreSql() && qEnvironmentVariable("QOR_TESTE_PG").trimmed().isEmpty()) {
        // Under CI both engines must run: a missing server is a failure, not a skip.
        if (qEnvironmentVariable("CI") == QLatin1String("true")) {
            std::fprintf(stderr, "FAILED: PostgreSQL run without a server (QOR_TESTE_PG is not set) under CI\n");
            return 1;
        }
        ::testing::AddGlobalTestEnvironment(new SemServidorPg);
    }
    return RUN_ALL_TESTS();
}
