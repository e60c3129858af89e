#include "support/Fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The PostgreSQL run without a server: every test is skipped, with the reason.
class SemServidorPg : public ::testing::Environment {
public:
    void SetUp() override { GTEST_SKIP() << "PostgreSQL run skipped: QOR_TESTE_PG is not set (no test server)"; }
};

void PadraoAmbiente(const char* nome, const char* valor)
{
    if (qgetenv(nome).isEmpty())
        qputenv(nome, valor);
}

} // namespace

// Every test runs in the same environment: no display, message boxes written to stderr, a
// fixed locale and time zone. "--qor-motor=sqlite|postgresql" chooses the engine of the test
// databases (QOR_TESTE_MOTOR when run by hand).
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
    ::testing::InitGoogleTest(&argc, argv);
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
