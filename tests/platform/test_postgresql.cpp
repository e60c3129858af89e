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

using namespace Qt::Literals::StringLiterals;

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
        esquemaNome = u"t"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
        auto adm = plat::BancoDados::abre(base);
        adm->executa(u"CREATE SCHEMA "_s + esquemaNome);
        bd = Abre();
        qor::esquema::criaEsquema(*bd, qor::esquema::Motor::PostgreSQL);
    }

    void TearDown() override
    {
        if (base.isEmpty())
            return;
        bd.reset();
        auto adm = plat::BancoDados::abre(base);
        adm->executa(u"DROP SCHEMA "_s + esquemaNome + u" CASCADE"_s);
    }

    std::unique_ptr<plat::BancoDados> Abre()
    {
        return plat::BancoDados::abre(base + u"ConnSettings=SET search_path TO "_s + esquemaNome +
                                      u"%3B SET lock_timeout TO 300;"_s);
    }
};

} // namespace

TEST_F(PostgreSql, EsquemaConvNullEErros)
{
    // Fixed-width codes compare without regard to trailing blanks.
    bd->executa(u"INSERT INTO PARAMPAMB (USUARIO, AMBTELAS) VALUES ('ANA            ', 'N')"_s);
    auto rs = bd->consulta(u"SELECT COUNT(*) FROM PARAMPAMB WHERE USUARIO = 'ANA'"_s);
    EXPECT_EQ(rs.campo(0).toInt(), 1);

    auto cn = bd->consulta(u"SELECT CONV_NULL(NULL), CONV_NULL(2.5)"_s);
    EXPECT_EQ(cn.campo(0).toDouble(), 0.0);
    EXPECT_EQ(cn.campo(1).toDouble(), 2.5);

    try {
        bd->executa(u"INSERT INTO PARAMPAMB (USUARIO, AMBTELAS) VALUES ('ANA', 'S')"_s);
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroChaveDuplicada) << e.what();
    }

    bd->executa(u"CREATE TABLE PAI (ID CHAR(2) PRIMARY KEY)"_s);
    bd->executa(u"CREATE TABLE FILHO (ID CHAR(2) REFERENCES PAI(ID))"_s);
    bd->executa(u"INSERT INTO PAI VALUES ('P1')"_s);
    bd->executa(u"INSERT INTO FILHO VALUES ('P1')"_s);
    try {
        bd->executa(u"DELETE FROM PAI WHERE ID = 'P1'"_s);
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroRelacionado) << e.what();
    }

    // A row held by another connection's open transaction: 3158 after the lock timeout.
    auto outra = Abre();
    outra->iniciaTransacao();
    outra->executa(u"UPDATE PARAMPAMB SET AMBTELAS = 'S' WHERE USUARIO = 'ANA'"_s);
    try {
        bd->executa(u"UPDATE PARAMPAMB SET AMBTELAS = 'X' WHERE USUARIO = 'ANA'"_s);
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
    const QString semLimite = base + u"ConnSettings=SET search_path TO "_s + esquemaNome + QLatin1Char(';');
    const auto limite = [](plat::BancoDados& b) { return b.consulta(u"SHOW lock_timeout"_s).texto(0); };
    // A connection without a limit of its own gets the installation's (5 s unless set).
    EXPECT_EQ(limite(*plat::BancoDados::abre(semLimite)), u"5s"_s);
    auto curta = plat::BancoDados::abre(semLimite, {.esperaBloqueioMs = 400});
    EXPECT_EQ(limite(*curta), u"400ms"_s);
    // One that sets its own keeps it.
    EXPECT_EQ(limite(*bd), u"300ms"_s);

    // Another connection holds the capacity table: the write ends in 3158 after the limit.
    auto outra = Abre();
    outra->iniciaTransacao();
    outra->executa(u"LOCK TABLE cpraccmo IN EXCLUSIVE MODE"_s);
    QElapsedTimer relogio;
    relogio.start();
    try {
        plat::Transacao t(*curta);
        curta->executa(u"UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 1"_s);
        t.confirma();
        FAIL() << "the lock must end the wait";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroBloqueado) << e.what();
    }
    EXPECT_GE(relogio.elapsed(), 350);
    EXPECT_LT(relogio.elapsed(), 3000);
    outra->desfaz();
    // The connection is usable again once the lock is gone.
    EXPECT_EQ(curta->executa(u"UPDATE CPRACCMO SET ACCMO_TEMPO_PLANE = 1"_s), 0);
}
