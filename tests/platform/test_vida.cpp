// Whether the process that left a lock behind still runs: this process, one that has ended, an
// id given again to a later process, another workstation's.

#include "platform/Vida.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

TEST(Vida, ProcessoEncerradoIdReusadoEOutraEstacao)
{
    const QString eu = plat::IdentidadeProcesso();
    const QStringList partes = eu.split(QLatin1Char(' '));
    ASSERT_EQ(partes.size(), 3) << eu.toStdString();
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(p.waitForStarted());
    const QString encerrado = QString::number(p.processId());
    ASSERT_TRUE(p.waitForFinished());
    const struct {
        const char* caso;
        QString identidade;
        bool ativo;
    } casos[] = {
        {"este processo", eu, true},
        {"encerrado", partes[0] + QLatin1Char(' ') + encerrado + QLatin1Char(' ') + partes[2], false},
        {"id de outro processo, de outro início", partes[0] + QLatin1Char(' ') + partes[1] + QStringLiteral(" outro/1"), false},
        {"outra estação", QStringLiteral("outra-estacao ") + encerrado + QStringLiteral(" x/1"), true},
        {"ilegível", QStringLiteral("???"), true},
    };
    for (const auto& k : casos)
        EXPECT_EQ(plat::ProcessoAtivo(k.identidade), k.ativo) << k.caso;
}
