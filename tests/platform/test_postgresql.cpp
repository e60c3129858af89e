// The schema and the error mapping on PostgreSQL through odbc-postgresql. Runs when
// QOR_TESTE_PG holds an ODBC connection string of a database where the user may create
// schemas (scripts/test.sh sets it up when a local server can be started); skipped otherwise.

#include "TextosNoBanco.h"

#include "platform/Db.h"
#include "schema/Esquema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

class PostgreSql : public ::testing::Test {
protected:
    QString base;
    QString esquemaNome;
    std::unique_ptr<plat::BancoDados> bd;

    void SetUp() override
    {
        base = qEnvironmentVariable("QOR_TESTE_PG");
        if (base.isEmpty())
            GTEST_SKIP() << "QOR_TESTE_PG not set";
        esquemaNome = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        auto adm = plat::BancoDados::abre(base);
        adm->executa(QStringLiteral("CREATE SCHEMA ") + esquemaNome);
        bd = Abre();
        qor::esquema::criaEsquema(*bd, qor::esquema::Motor::PostgreSQL);
    }

    void TearDown() override
    {
        if (base.isEmpty())
            return;
        bd.reset();
        auto adm = plat::BancoDados::abre(base);
        adm->executa(QStringLiteral("DROP SCHEMA ") + esquemaNome + QStringLiteral(" CASCADE"));
    }

    std::unique_ptr<plat::BancoDados> Abre()
    {
        return plat::BancoDados::abre(base + QStringLiteral("ConnSettings=SET search_path TO ") + esquemaNome +
                                      QStringLiteral("%3B SET lock_timeout TO 300;"));
    }
};

} // namespace

TEST_F(PostgreSql, EsquemaConvNullEErros)
{
    // Fixed-width codes compare without regard to trailing blanks.
    bd->executa(QStringLiteral("INSERT INTO PARAMPAMB (USUARIO, AMBTELAS) VALUES ('ANA            ', 'N')"));
    auto rs = bd->consulta(QStringLiteral("SELECT COUNT(*) FROM PARAMPAMB WHERE USUARIO = 'ANA'"));
    EXPECT_EQ(rs.campo(0).toInt(), 1);

    auto cn = bd->consulta(QStringLiteral("SELECT CONV_NULL(NULL), CONV_NULL(2.5)"));
    EXPECT_EQ(cn.campo(0).toDouble(), 0.0);
    EXPECT_EQ(cn.campo(1).toDouble(), 2.5);

    try {
        bd->executa(QStringLiteral("INSERT INTO PARAMPAMB (USUARIO, AMBTELAS) VALUES ('ANA', 'S')"));
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroChaveDuplicada) << e.what();
    }

    bd->executa(QStringLiteral("CREATE TABLE PAI (ID CHAR(2) PRIMARY KEY)"));
    bd->executa(QStringLiteral("CREATE TABLE FILHO (ID CHAR(2) REFERENCES PAI(ID))"));
    bd->executa(QStringLiteral("INSERT INTO PAI VALUES ('P1')"));
    bd->executa(QStringLiteral("INSERT INTO FILHO VALUES ('P1')"));
    try {
        bd->executa(QStringLiteral("DELETE FROM PAI WHERE ID = 'P1'"));
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroRelacionado) << e.what();
    }

    // A row held by another connection's open transaction: 3158 after the lock timeout.
    auto outra = Abre();
    outra->iniciaTransacao();
    outra->executa(QStringLiteral("UPDATE PARAMPAMB SET AMBTELAS = 'S' WHERE USUARIO = 'ANA'"));
    try {
        bd->executa(QStringLiteral("UPDATE PARAMPAMB SET AMBTELAS = 'X' WHERE USUARIO = 'ANA'"));
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroBloqueado) << e.what();
    }
    outra->desfaz();
}

TEST_F(PostgreSql, TextoForaDoPlanoBasicoEDadoComum)
{
    // The Unicode driver carries every character: the hostile texts stay data.
    EXPECT_TRUE(bd->aceitaForaBmp());
    qor::teste::VerificaTextosHostis(*bd);
}

TEST_F(PostgreSql, EsperaPorBloqueioTemLimite)
{
    const QString semLimite = base + QStringLiteral("ConnSettings=SET search_path TO ") + esquemaNome + QLatin1Char(';');
    const auto limite = [](plat::BancoDados& b) { return b.consulta(QStringLiteral("SHOW lock_timeout")).texto(0); };
    // A connection without a limit of its own gets the installation's (5 s unless set).
    EXPECT_EQ(limite(*plat::BancoDados::abre(semLimite)), QStringLiteral("5s"));
    auto curta = plat::BancoDados::abre(semLimite, {.esperaBloqueioMs = 400});
    EXPECT_EQ(limite(*curta), QStringLiteral("400ms"));
    // One that sets its own keeps it.
    EXPECT_EQ(limite(*bd), QStringLiteral("300ms"));

    // Another connection holds the capacity table: the write ends in 3158 after the limit.
    auto outra = Abre();
    outra->iniciaTransacao();
    outra->executa(QStringLiteral("LOCK TABLE cpraccmo IN EXCLUSIVE MODE"));
    QElapsedTimer relogio;
    relogio.start();
    try {
        plat::Transacao t(*curta);
        curta->executa(QStringLiteral("UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 1"));
        t.confirma();
        FAIL() << "the lock must end the wait";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroBloqueado) << e.what();
    }
    EXPECT_GE(relogio.elapsed(), 350);
    EXPECT_LT(relogio.elapsed(), 3000);
    outra->desfaz();
    // The connection is usable again once the lock is gone.
    EXPECT_EQ(curta->executa(QStringLiteral("UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 1")), 0);
}
