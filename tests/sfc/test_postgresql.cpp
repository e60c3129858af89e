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

using namespace qor;
using namespace qor::sfc;

TEST(ProgramacaoPostgreSql, ConsultasDoPeriodoSaldoEListas)
{
    const QString base = qEnvironmentVariable("QOR_TESTE_PG");
    if (base.isEmpty())
        GTEST_SKIP() << "QOR_TESTE_PG not set";
    const QString esquema = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    plat::BancoDados::abre(base)->executa(QStringLiteral("CREATE SCHEMA ") + esquema);
    struct Limpa {
        QString base, esquema;
        ~Limpa() { plat::BancoDados::abre(base)->executa(QStringLiteral("DROP SCHEMA ") + esquema + QStringLiteral(" CASCADE")); }
    } limpa{base, esquema};
    Contexto c;
    c.gTipoBanco = QStringLiteral("POSTGRESQL");
    c.gSepDecimal = QStringLiteral(".");
    c.gEmpresa = QStringLiteral("01");
    c.gUnidade = QStringLiteral("UN01    ");
    c.gBancoDados = plat::BancoDados::abre(base + QStringLiteral("ConnSettings=SET search_path TO ") + esquema +
                                           QStringLiteral("%3B SET lock_timeout TO 300;"));
    esquema::criaEsquema(*c.gBancoDados, esquema::Motor::PostgreSQL);
    plat::BancoDados& bd = c.bd();
    for (int d = 5; d <= 9; ++d)
        bd.executa(QStringLiteral("INSERT INTO CPRACALE (ACALE_DATA, ACALE_DATA_SEQ, ACALE_SEQ_PROD, ACALE_PERIODO, ACALE_ANO2) "
                                  "VALUES ('2026010%1', %1, '00%1', '002', '2026')").arg(d));
    bd.executa(QStringLiteral("INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA) VALUES ('SBCT', 'TORNO', '20260105')"));
    bd.executa(QStringLiteral("INSERT INTO GRLASBCT (EMPRESA, SUBCENTRO, DESC_SUBCENTRO) VALUES ('01', 'TORNO', 'Tornos')"));
    bd.executa(QStringLiteral("INSERT INTO CPRASQPR (ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_SEQUENCIA) VALUES ('TORNO', 'A', '001')"));
    bd.executa(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('A', 'Peça A')"));
    bd.executa(QStringLiteral("INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_DATA_EFET, "
                              "AOPSF_DATA_ENC, AOPSF_DATA_TER, AOPSF_QTD_FABRICAR, AOPSF_QTD_FABRICAD) VALUES ('01', 'UN01', "
                              "'0000000001', 'A', '00000000', '00000000', '00000000', 2, 0)"));
    bd.executa(QStringLiteral("INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, "
                              "AOPFO_SUBCENTRO, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_PREPARACAO, AOPFO_EXECUCAO, "
                              "AOPFO_LOT_PRODUCAO) VALUES ('01', 'UN01', '0000000001', '0010', '00', 'TORNO', '20260105', "
                              "'0600000000', 1, 1, 1)"));
    bd.executa(QStringLiteral("INSERT INTO INFOOPFO VALUES ('01', 'UN01', '0000000001', '0010', '00', '00000000', '0000000000')"));

    const PeriodoValidado v = ValidaPeriodo(c, TipoPeriodo::Semana, QStringLiteral("0226"), QStringLiteral("TORNO"), true,
                                            QDate(2030, 1, 1));
    ASSERT_TRUE(v.valido());
    EXPECT_TRUE(v.dias.matrizInvalida);
    EXPECT_EQ(v.dias.fim(), QStringLiteral("20260109"));
    EXPECT_TRUE(SubcentroTemOperacoes(c, QStringLiteral("TORNO"), v.dias, false));
    EXPECT_EQ(CarregaDiasPeriodo(c, TipoPeriodo::Mes, QStringLiteral("012026"), QStringLiteral("TORNO"), true, QDate(2030, 1, 1))
                  .inicio(),
              QStringLiteral("20260105"));

    GravaSaldo(c, TipoPeriodo::Semana, QStringLiteral("022026"), QStringLiteral("TORNO"), 1234.5, ModoSaldo::Movimento);
    GravaSaldo(c, TipoPeriodo::Semana, QStringLiteral("022026"), QStringLiteral("TORNO"), 12.25, ModoSaldo::Movimento);
    // The calendar ends with the week: no next productive day, nothing carried from it.
    EXPECT_EQ(LeSaldoAnterior(c, TipoPeriodo::Semana, QStringLiteral("TORNO"), QStringLiteral("20260112")), 0.0);
    bd.executa(QStringLiteral("UPDATE SALDOSEMANASFC SET DATAPRODPROX = '20260105'"));
    EXPECT_EQ(LeSaldoAnterior(c, TipoPeriodo::Semana, QStringLiteral("TORNO"), QStringLiteral("20260112")), 12.25);
    auto lista = [&](const QString& sql) {
        QStringList r;
        for (auto rs = bd.consulta(sql); !rs.eof(); rs.proximo())
            r << rs.texto(QStringLiteral("CODIGO")).trimmed() + QLatin1Char('|') + rs.texto(QStringLiteral("NOME")).trimmed();
        return r;
    };
    // The hours in full, not cut to one character.
    EXPECT_EQ(lista(SqlListaSaldos(c, TipoPeriodo::Semana, QStringLiteral("TORNO"))), QStringList{QStringLiteral("02/2026|12.25")});
    EXPECT_EQ(lista(SqlListaPeriodos(c, TipoPeriodo::Semana, false, 2026)), QStringList{QStringLiteral("022026|2026")});
    EXPECT_EQ(lista(SqlListaPeriodos(c, TipoPeriodo::Mes, false, 2026)), QStringList{QStringLiteral("012026|2026")});
    EXPECT_EQ(lista(SqlListaSubcentros(c, v.dias, false)), QStringList{QStringLiteral("TORNO|Tornos")});

    ParametrosProgramacao p;
    p.periodo = QStringLiteral("022026");
    p.subcentro = NormalizaSubcentro(QStringLiteral("TORNO"));
    p.dias = v.dias;
    for (ModoLeitura m : {ModoLeitura::Conjunto, ModoLeitura::PorLinha}) {
        const EntradaProgramacao e = CarregaEntrada(c, p, m);
        ASSERT_EQ(e.operacoes.size(), 1);
        EXPECT_TRUE(e.operacoes[0].temRoteiro);
        EXPECT_EQ(e.dias.size(), 5);
        EXPECT_EQ(e.saldoAnterior, 12.25);
    }
}
