// The programming statements on PostgreSQL (runs when QOR_TESTE_PG names a server, as the
// platform's PostgreSQL test does): the period, subcentre and balance statements, the pick
// lists and the calculation's reads over a small plant.

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"
#include "schema/Esquema.h"
#include "sfc/programacao/Leitura.h"
#include "sfc/programacao/Periodo.h"
#include "sfc/programacao/Saldo.h"

#include <QUuid>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;

// The steps build on each other: the calendar and order rows come first, the days validated from
// them feed the lists and the final read, and the balance saved midway is what that read must
// bring back.
TEST(ProgramacaoPostgreSql, ConsultasDoPeriodoSaldoEListas)
{
    const QString base = qEnvironmentVariable("QOR_TESTE_PG");
    if (base.isEmpty())
        GTEST_SKIP() << "QOR_TESTE_PG not set";
    // The letter in front keeps the name a valid unquoted identifier even when the UUID begins
    // with a digit, and the 12 hexadecimal digits keep two runs on one server apart.
    const QString esquema = u"t"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
    plat::BancoDados::abre(base)->executa(u"CREATE SCHEMA "_s + esquema);
    // Drops the schema when the test is left, also by a failed ASSERT or an exception. It is
    // declared before the context, so it is destroyed after it, and it works through a connection
    // of its own. CASCADE is needed because the schema still holds the tables.
    struct Limpa {
        QString base, esquema;
        ~Limpa() { plat::BancoDados::abre(base)->executa(u"DROP SCHEMA "_s + esquema + u" CASCADE"_s); }
    } limpa{base, esquema};
    Contexto c;
    c.gTipoBanco = u"POSTGRESQL"_s;
    c.gSepDecimal = u"."_s;
    c.gEmpresa = u"01"_s;
    c.gUnidade = u"UN01    "_s;
    // The settings are appended directly, so the text in the variable must end where a new
    // attribute can begin. %3B is an encoded semicolon: a plain one would end the ConnSettings
    // value after the first SET. With the search path set, unqualified table names resolve to the
    // temporary schema.
    c.gBancoDados = plat::BancoDados::abre(base + u"ConnSettings=SET search_path TO "_s + esquema +
                                           u"%3B SET lock_timeout TO 300;"_s);
    esquema::criaEsquema(*c.gBancoDados, esquema::Motor::PostgreSQL);
    plat::BancoDados& bd = c.bd();
    // Five calendar days, 5 to 9 January 2026, all in period 002. The day number fills the date,
    // its sequence and the productive sequence alike.
    for (int d = 5; d <= 9; ++d)
        bd.executa(u"INSERT INTO CPRACALE (ACALE_DATA, ACALE_DATA_SEQ, ACALE_SEQ_PROD, ACALE_PERIODO, ACALE_ANO2) "
                                  "VALUES ('2026010%1', %1, '00%1', '002', '2026')"_s.arg(d));
    bd.executa(u"INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA) VALUES ('SBCT', 'TORNO', '20260105')"_s);
    bd.executa(u"INSERT INTO GRLASBCT (EMPRESA, SUBCENTRO, DESC_SUBCENTRO) VALUES ('01', 'TORNO', 'Tornos')"_s);
    bd.executa(u"INSERT INTO CPRASQPR (ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_SEQUENCIA) VALUES ('TORNO', 'A', '001')"_s);
    bd.executa(u"INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('A', 'Peça A')"_s);
    bd.executa(u"INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_DATA_EFET, "
                              "AOPSF_DATA_ENC, AOPSF_DATA_TER, AOPSF_QTD_FABRICAR, AOPSF_QTD_FABRICAD) VALUES ('01', 'UN01', "
                              "'0000000001', 'A', '00000000', '00000000', '00000000', 2, 0)"_s);
    bd.executa(u"INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, "
                              "AOPFO_SUBCENTRO, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_PREPARACAO, AOPFO_EXECUCAO, "
                              "AOPFO_LOT_PRODUCAO) VALUES ('01', 'UN01', '0000000001', '0010', '00', 'TORNO', '20260105', "
                              "'0600000000', 1, 1, 1)"_s);
    // No column list here: the seven values depend on the order in which the schema creates the
    // columns.
    bd.executa(u"INSERT INTO INFOOPFO VALUES ('01', 'UN01', '0000000001', '0010', '00', '00000000', '0000000000')"_s);

    // The period is typed as 0226 and the later calls use 022026. The fixed date in 2030 keeps the
    // result independent of the clock.
    const PeriodoValidado v = ValidaPeriodo(c, TipoPeriodo::Semana, u"0226"_s, u"TORNO"_s, true,
                                            QDate(2030, 1, 1));
    ASSERT_TRUE(v.valido());
    EXPECT_TRUE(v.dias.matrizInvalida);
    EXPECT_EQ(v.dias.fim(), u"20260109"_s);
    EXPECT_TRUE(SubcentroTemOperacoes(c, u"TORNO"_s, v.dias, false));
    // The month starts at the first day the calendar has, the 5th, not at the 1st.
    EXPECT_EQ(CarregaDiasPeriodo(c, TipoPeriodo::Mes, u"012026"_s, u"TORNO"_s, true, QDate(2030, 1, 1))
                  .inicio(),
              u"20260105"_s);

    // Two saves under one key: the second replaces the first. If they were added, the list below
    // would show 1246.75 instead of 12.25.
    GravaSaldo(c, TipoPeriodo::Semana, u"022026"_s, u"TORNO"_s, 1234.5, ModoSaldo::Movimento);
    GravaSaldo(c, TipoPeriodo::Semana, u"022026"_s, u"TORNO"_s, 12.25, ModoSaldo::Movimento);
    // The calendar ends with the week: no next productive day, nothing carried from it.
    EXPECT_EQ(LeSaldoAnterior(c, TipoPeriodo::Semana, u"TORNO"_s, u"20260112"_s), 0.0);
    // With a next productive day stored by hand, the same call now finds the balance.
    bd.executa(u"UPDATE SALDOSEMANASFC SET DATAPRODPROX = '20260105'"_s);
    EXPECT_EQ(LeSaldoAnterior(c, TipoPeriodo::Semana, u"TORNO"_s, u"20260112"_s), 12.25);
    // Runs a list statement and gives each row as "code|name". The statements must therefore name
    // their columns CODIGO and NOME; padding is trimmed so that column widths don't matter.
    auto lista = [&](const QString& sql) {
        QStringList r;
        for (auto rs = bd.consulta(sql); !rs.eof(); rs.proximo())
            r << rs.texto(u"CODIGO"_s).trimmed() + QLatin1Char('|') + rs.texto(u"NOME"_s).trimmed();
        return r;
    };
    // The hours in full, not cut to one character.
    EXPECT_EQ(lista(SqlListaSaldos(c, TipoPeriodo::Semana, u"TORNO"_s)), QStringList{u"02/2026|12.25"_s});
    EXPECT_EQ(lista(SqlListaPeriodos(c, TipoPeriodo::Semana, false, 2026)), QStringList{u"022026|2026"_s});
    EXPECT_EQ(lista(SqlListaPeriodos(c, TipoPeriodo::Mes, false, 2026)), QStringList{u"012026|2026"_s});
    EXPECT_EQ(lista(SqlListaSubcentros(c, v.dias, false)), QStringList{u"TORNO|Tornos"_s});

    ParametrosProgramacao p;
    p.periodo = u"022026"_s;
    p.subcentro = NormalizaSubcentro(u"TORNO"_s);
    p.dias = v.dias;
    // Both ways of reading must give the same entry: one operation with its routing, the five
    // calendar days and the balance carried over from the rows prepared above.
    for (ModoLeitura m : {ModoLeitura::Conjunto, ModoLeitura::PorLinha}) {
        const EntradaProgramacao e = CarregaEntrada(c, p, m);
        ASSERT_EQ(e.operacoes.size(), 1);
        EXPECT_TRUE(e.operacoes[0].temRoteiro);
        EXPECT_EQ(e.dias.size(), 5);
        EXPECT_EQ(e.saldoAnterior, 12.25);
    }
}
