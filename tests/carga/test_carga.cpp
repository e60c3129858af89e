// The load test of many planners (bench_carga) run briefly on the demo plant: a clean run passes
// its checks, and each check finds the fault it is there for.

#include "support/Fixture.h"

#include "schema/gerador/Gerador.h"

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

using namespace qor::teste;

namespace {

struct Execucao {
    int codigo = -1;
    QString saida;
};

// bench_carga on the test's database: its planners, each doing `operacoes` operations.
Execucao Roda(BancoTeste& t, int planejadores, int operacoes)
{
    QStringList args;
    if (EmPostgreSql())
        args << QStringLiteral("--postgresql") << t.stringConexao();
    else
        args << t.arquivoBanco();
    args << QStringLiteral("--planejadores") << QString::number(planejadores) << QStringLiteral("--operacoes")
         << QString::number(operacoes) << QStringLiteral("--pausa") << QStringLiteral("0");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(QOR_BENCH_CARGA), args);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// The line of a check ("PASS ..." or "FAIL ...").
QString Conferencia(const QString& saida, const QString& nome)
{
    for (const QString& l : saida.split(QLatin1Char('\n')))
        if (l.mid(5).startsWith(nome))
            return l.left(4);
    return QStringLiteral("ausente");
}

const char* const kConferencias[] = {"resumo da demanda", "nenhum número de ordem repetido", "nenhuma operação sem a sua ordem",
                                     "nenhuma linha de bloqueio deixada"};

// Two planners on the demo plant pass every check; then, with one fault for each check written
// into the plant, a run fails each of them. One plant for both runs (making it is most of the
// test's time).
TEST(Carga, PlanejadoresPassamNaPlantaEFalhamEmCadaDefeito)
{
    BancoTeste t;
    qor::gerador::PreenchePlanta(t.bd(), 1);
    const Execucao limpa = Roda(t, 2, 8);
    ASSERT_EQ(limpa.codigo, 0) << limpa.saida.toStdString();
    for (const char* nome : kConferencias)
        EXPECT_EQ(Conferencia(limpa.saida, QString::fromUtf8(nome)), QStringLiteral("PASS")) << nome;
    EXPECT_TRUE(limpa.saida.contains(QStringLiteral(" 0 deadlocks, 0 esperas de bloqueio vencidas"))) << limpa.saida.toStdString();
    EXPECT_FALSE(limpa.saida.contains(QStringLiteral("    erro "))) << limpa.saida.toStdString();

    const QString ordem = t.valor(QStringLiteral("SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF")).toString();
    ASSERT_FALSE(ordem.isEmpty());
    // A summary row off by an hour, an order number taken again in another unit, an operation of
    // an order that does not exist, a planner's lock row of another program (which signing in to
    // this one does not clear).
    t.bd().executa(QStringLiteral("UPDATE DEMANDAMSVDIA SET HORAS_EXECUCAO = HORAS_EXECUCAO + 1 WHERE DATA = (SELECT MIN(DATA) FROM"
                                  " DEMANDAMSVDIA WHERE LINHAS > 0)"));
    t.insere(QStringLiteral("CPRAOPSF"), {{QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("UN02")},
                                          {QStringLiteral("AOPSF_NUM_OP"), ordem}});
    t.insere(QStringLiteral("CPRAOPFO"), {{QStringLiteral("AOPFO_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AOPFO_UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("AOPFO_NUM_OP"), QStringLiteral("9999999999")},
                                          {QStringLiteral("AOPFO_OPERACAO"), QStringLiteral("0010")},
                                          {QStringLiteral("AOPFO_PRIO_SCT"), QStringLiteral("00")}});
    t.insere(QStringLiteral("GRLALOCK"), {{QStringLiteral("ALOCK_ARQUIVO"), QStringLiteral("CPRAOPSF")},
                                          {QStringLiteral("ALOCK_CHAVE_ARQ"), QStringLiteral("0000000001")},
                                          {QStringLiteral("ALOCK_MATRICULA"), QStringLiteral("CARGA001")},
                                          {QStringLiteral("ALOCK_PROGRAMA"), QStringLiteral("QORPCRP")}});
    const Execucao defeituosa = Roda(t, 1, 1);
    EXPECT_EQ(defeituosa.codigo, 1) << defeituosa.saida.toStdString();
    for (const char* nome : kConferencias)
        EXPECT_EQ(Conferencia(defeituosa.saida, QString::fromUtf8(nome)), QStringLiteral("FAIL")) << nome;
}

} // namespace
