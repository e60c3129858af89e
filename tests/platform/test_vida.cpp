// Whether the process that left a lock behind still runs: this process, one that has ended, an
// id given again to a later process, another workstation's.

#include "platform/Vida.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(Vida, ProcessoEncerradoIdReusadoEOutraEstacao)
{
    const QString eu = plat::IdentidadeProcesso();
    const QStringList partes = eu.split(QLatin1Char(' '));
    ASSERT_EQ(partes.size(), 3) << eu.toStdString();
    QProcess p;
    p.start(u"sh"_s, {u"-c"_s, u"exit 0"_s});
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
        {"id de outro processo, de outro início", partes[0] + QLatin1Char(' ') + partes[1] + u" outro/1"_s, false},
        {"outra estação", u"outra-estacao "_s + encerrado + u" x/1"_s, true},
        {"ilegível", u"???"_s, true},
    };
    for (const auto& k : casos)
        EXPECT_EQ(plat::ProcessoAtivo(k.identidade), k.ativo) << k.caso;
}
