// The load test of many planners (bench_carga) run briefly on the demo plant: a clean run passes
// its checks, and each check finds the fault it is there for.

#include "support/Fixture.h"

#include "tools/gerador/Gerador.h"

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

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
        args << u"--postgresql"_s << t.stringConexao();
    else
        args << t.arquivoBanco();
    args << u"--planejadores"_s << QString::number(planejadores) << u"--operacoes"_s
         << QString::number(operacoes) << u"--pausa"_s << u"0"_s;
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
    return u"ausente"_s;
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
        EXPECT_EQ(Conferencia(limpa.saida, QString::fromUtf8(nome)), u"PASS"_s) << nome;
    EXPECT_TRUE(limpa.saida.contains(u" 0 deadlocks, 0 esperas de bloqueio vencidas"_s)) << limpa.saida.toStdString();
    EXPECT_FALSE(limpa.saida.contains(u"    erro "_s)) << limpa.saida.toStdString();

    const QString ordem = t.valor(u"SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF"_s).toString();
    ASSERT_FALSE(ordem.isEmpty());
    // A summary row off by an hour, an order number taken again in another unit, an operation of
    // an order that does not exist, a planner's lock row of another program (which signing in to
    // this one does not clear).
    t.bd().executa(u"UPDATE DEMANDAMSVDIA SET HORAS_EXECUCAO = HORAS_EXECUCAO + 1 WHERE DATA = (SELECT MIN(DATA) FROM"
                                  " DEMANDAMSVDIA WHERE LINHAS > 0)"_s);
    t.insere(u"CPRAOPSF"_s, {{u"AOPSF_EMPRESA"_s, u"01"_s},
                                          {u"AOPSF_UNIDADE"_s, u"UN02"_s},
                                          {u"AOPSF_NUM_OP"_s, ordem}});
    t.insere(u"CPRAOPFO"_s, {{u"AOPFO_EMPRESA"_s, u"01"_s},
                                          {u"AOPFO_UNIDADE"_s, u"UN01"_s},
                                          {u"AOPFO_NUM_OP"_s, u"9999999999"_s},
                                          {u"AOPFO_OPERACAO"_s, u"0010"_s},
                                          {u"AOPFO_PRIO_SCT"_s, u"00"_s}});
    t.insere(u"GRLALOCK"_s, {{u"ALOCK_ARQUIVO"_s, u"CPRAOPSF"_s},
                                          {u"ALOCK_CHAVE_ARQ"_s, u"0000000001"_s},
                                          {u"ALOCK_MATRICULA"_s, u"CARGA001"_s},
                                          {u"ALOCK_PROGRAMA"_s, u"QORPCRP"_s}});
    const Execucao defeituosa = Roda(t, 1, 1);
    EXPECT_EQ(defeituosa.codigo, 1) << defeituosa.saida.toStdString();
    for (const char* nome : kConferencias)
        EXPECT_EQ(Conferencia(defeituosa.saida, QString::fromUtf8(nome)), u"FAIL"_s) << nome;
}

} // namespace
