// The test databases themselves: on PostgreSQL a test's schema may be the one an earlier test
// handed on; whatever the earlier test did to it, the next test gets the programs' schema with
// no rows.

#include "support/Fixture.h"

#include "platform/Db.h"
#include "schema/Esquema.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Each case changes one database through faz, lets it go, and runs confere on databases made after
// it.
TEST(BancoTeste, CadaTesteRecebeOEsquemaSemAsLinhasNemAsMudancasDoAnterior_PostgreSqlOnly)
{
    // The checks read pg_class, pg_trigger and other catalogs that only PostgreSQL has.
    QOR_SO_POSTGRESQL();
    // A case without aoEsperar leaves that function empty, which the loop tests before calling it.
    struct Caso {
        const char* nome;
        std::function<void(BancoTeste&)> faz;
        std::function<void(BancoTeste&)> confere;
        // Done to the schema after it was handed on, while it waits for the next test (given the
        // oid it had), through a connection of its own to the test database.
        std::function<void(plat::BancoDados&, const QString&)> aoEsperar = {};
    };
    // What autovacuum leaves of the rows a test wrote and deleted: the counts of GRLATABS and its
    // index, and its activity counters (which would have autovacuum visit it during this test).
    const auto confereComoNova = [](BancoTeste& b) {
        // These are the values of a table just created: no pages counted, and -1 rows, which means
        // never counted, as opposed to a known 0.
        EXPECT_EQ(b.valor(S("SELECT format('%s %s %s', relpages, reltuples, relallvisible) FROM pg_class"
                            " WHERE oid = 'grlatabs'::regclass"))
                      .toString(),
                  S("0 -1 0"));
        // An empty B-tree index still has its metapage, hence 1 page with 0 entries.
        EXPECT_EQ(b.valor(S("SELECT format('%s %s', relpages, reltuples) FROM pg_class c, pg_index i"
                            " WHERE i.indrelid = 'grlatabs'::regclass AND c.oid = i.indexrelid"))
                      .toString(),
                  S("1 0"));
        // The subquery resolves the table's oid once for the four counter functions.
        EXPECT_EQ(b.valor(S("SELECT format('%s %s %s %s', pg_stat_get_tuples_inserted(x.o), pg_stat_get_dead_tuples(x.o),"
                            " pg_stat_get_mod_since_analyze(x.o), pg_stat_get_ins_since_vacuum(x.o))"
                            " FROM (SELECT 'grlatabs'::regclass::oid) x(o)"))
                      .toString(),
                  S("0 0 0 0"));
        EXPECT_EQ(b.conta(S("GRLATABS")), 0);
    };
    // Padding to 15 digits gives each row its own key: 7 becomes 000000000000007. Nothing here
    // deletes the rows; that is left to the handing on of the schema.
    const auto insereCem = [](BancoTeste& a) {
        a.bd().executa(S("INSERT INTO GRLATABS SELECT 'PDRA', lpad(g::text, 15, '0'), 'x', 'y'"
                         " FROM generate_series(1, 100) g"));
    };
    const Caso casos[] = {
        {"rows, a delivery under its header's foreign key",
         [](BancoTeste& a) {
             // The header row goes in before its delivery because the foreign key would refuse the
             // reverse order.
             a.insereParametrosSistema();
             a.insereUsuario(S("ANA"), S("SENHA"));
             a.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_PRODUTO"), S("P1")}});
             a.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")}, {S("AMSET_PRODUTO"), S("P1")}});
         },
         [](BancoTeste& b) {
             for (const char* tabela : {"GRLATABS", "GRLAMATR", "VNDAMSVN", "VNDAMSET", "DEMANDAMSVDIA"})
                 EXPECT_EQ(b.conta(S(tabela)), 0) << tabela;
         }},
        {"a trigger left behind",
         [](BancoTeste& a) { a.recusa(S("RECUSA_TESTE"), S("GRLATABS"), S("INSERT")); },
         [](BancoTeste& b) {
             // PostgreSQL folds unquoted names to lower case, so the catalog is searched for the
             // lower-case name; an upper-case one would match nothing and the check would pass
             // whatever was left.
             EXPECT_EQ(b.valor(S("SELECT COUNT(*) FROM pg_trigger WHERE tgname = 'recusa_teste'")).toInt(), 0);
             EXPECT_NO_THROW(b.insereParametrosSistema());
         }},
        {"a column added", [](BancoTeste& a) { a.bd().executa(S("ALTER TABLE GRLATABS ADD COLUMN EXTRA INT")); },
         [](BancoTeste& b) { EXPECT_FALSE(b.colunas(S("GRLATABS")).contains(S("EXTRA"))); }},
        {"the summary's triggers disabled",
         [](BancoTeste& a) { esquema::suspendeResumoDemanda(a.bd(), esquema::Motor::PostgreSQL); },
         [](BancoTeste& b) {
             // A tgenabled of 'O' is an enabled trigger and 'D' a disabled one. Counting 1 proves
             // that the trigger both exists and fires.
             EXPECT_EQ(b.valor(S("SELECT COUNT(*) FROM pg_trigger WHERE tgrelid = 'vndamset'::regclass"
                                 " AND tgname = 'vndamset_dia_ins' AND tgenabled = 'O'"))
                           .toInt(),
                       1);
         }},
        {"the version row changed", [](BancoTeste& a) { a.bd().executa(S("UPDATE QORVERSAO SET VERSAO = 1")); },
         [](BancoTeste& b) { EXPECT_EQ(esquema::versaoBanco(b.bd()), esquema::versaoEsquema()); }},
        {"a table grown past ten pages, beside a delivery under its header",
         [](BancoTeste& a) {
             // Row overhead of about 28 bytes plus the 15-character key already makes 3000 * 43 =
             // 129,000 bytes, over the 81,920 of ten pages.
             a.bd().executa(S("INSERT INTO GRLATABS SELECT 'PDRA', lpad(g::text, 15, '0'), 'x', 'y'"
                              " FROM generate_series(1, 3000) g"));
             a.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_PRODUTO"), S("P1")}});
             a.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")}, {S("AMSET_PRODUTO"), S("P1")}});
         },
         [](BancoTeste& b) {
             for (const char* tabela : {"GRLATABS", "VNDAMSVN", "VNDAMSET", "DEMANDAMSVDIA"})
                 EXPECT_EQ(b.conta(S(tabela)), 0) << tabela;
             // Deleting rows alone would leave the file at its grown size, so the size is checked
             // as well as the count.
             EXPECT_LT(b.valor(S("SELECT pg_relation_size('grlatabs')")).toLongLong(), 10 * 8192);
             EXPECT_LT(b.valor(S("SELECT reltuples FROM pg_class WHERE oid = 'grlatabs'::regclass")).toDouble(), 0);
             EXPECT_NO_THROW(b.insereParametrosSistema());
         }},
        {"a table, an index and a function made",
         [](BancoTeste& a) {
             // One object of each kind, the index being on a table that belongs to the schema and
             // so outlives a mere removal of extra tables.
             a.bd().executa(S("CREATE TABLE EXTRA_TESTE (K INT)"));
             a.bd().executa(S("CREATE INDEX GRLATABS_EXTRA ON GRLATABS (ATABS_DESCRICAO)"));
             a.bd().executa(S("CREATE FUNCTION EXTRA_TESTE_F() RETURNS INT AS 'SELECT 1' LANGUAGE sql"));
         },
         [](BancoTeste& b) {
             // to_regclass and to_regproc return null for an unknown name where a cast to regclass
             // would raise an error.
             EXPECT_TRUE(b.valor(S("SELECT to_regclass('extra_teste') IS NULL AND to_regclass('grlatabs_extra') IS NULL"
                                   " AND to_regproc('extra_teste_f') IS NULL"))
                             .toBool());
         }},
        {"a table analysed",
         [](BancoTeste& a) {
             a.insereParametrosSistema();
             a.bd().executa(S("ANALYZE GRLATABS"));
         },
         [](BancoTeste& b) {
             // A negative count means the planner has no row count from an earlier ANALYZE; the
             // next check covers the column statistics.
             EXPECT_LT(b.valor(S("SELECT reltuples FROM pg_class WHERE oid = 'grlatabs'::regclass")).toDouble(), 0);
             EXPECT_EQ(b.valor(S("SELECT COUNT(*) FROM pg_stats WHERE schemaname = current_schema()")).toInt(), 0);
             EXPECT_EQ(b.conta(S("GRLATABS")), 0);
         }},
        {"a table vacuumed and its index's counts written",
         [](BancoTeste& a) {
             a.bd().executa(S("INSERT INTO GRLATABS SELECT 'PDRA', lpad(g::text, 15, '0'), 'x', 'y'"
                              " FROM generate_series(1, 100) g"));
             // VACUUM cannot run inside a transaction block, so no transaction may be open here.
             // It writes page and row counts to pg_class for the table and its index.
             a.bd().executa(S("VACUUM GRLATABS"));
         },
         [](BancoTeste& b) {
             // Without a reset, the 100 rows vacuumed before would still show here as the table's
             // row count.
             EXPECT_EQ(b.valor(S("SELECT format('%s %s %s', relpages, reltuples, relallvisible) FROM pg_class"
                                 " WHERE oid = 'grlatabs'::regclass"))
                           .toString(),
                       S("0 -1 0"));
             EXPECT_EQ(b.valor(S("SELECT format('%s %s', relpages, reltuples) FROM pg_class c, pg_index i"
                                 " WHERE i.indrelid = 'grlatabs'::regclass AND c.oid = i.indexrelid"))
                           .toString(),
                       S("1 0"));
             EXPECT_EQ(b.conta(S("GRLATABS")), 0);
         }},
        {"rows written and deleted", insereCem, confereComoNova},
        {"rows written and deleted, and the table vacuumed while the schema waited", insereCem, confereComoNova,
         [](plat::BancoDados& bd, const QString& oid) {
             // Unless a test of another process took it first.
             auto rs = bd.consulta(S("SELECT nspname FROM pg_namespace WHERE oid = %1 AND nspname LIKE 'q%'").arg(oid));
             // The schema is looked up by oid because a rename keeps the oid. With no row found
             // the vacuum is skipped and the case goes on to its checks.
             if (!rs.eof())
                 bd.executa(S("VACUUM %1.grlatabs").arg(rs.texto(0)));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString oid;
        {
            // The inner block ends this database before aoEsperar runs and before the next one is
            // made. The oid is read while the schema is still current and kept outside the block.
            BancoTeste a;
            c.faz(a);
            oid = a.valor(S("SELECT current_schema()::regnamespace::oid")).toString();
        }
        // A plain connection is opened because another BancoTeste could itself take the waiting
        // schema.
        if (c.aoEsperar)
            c.aoEsperar(*plat::BancoDados::abre(qEnvironmentVariable("QOR_TESTE_PG")), oid);
        // A schema handed on is the newest kept one, which the next test takes first (unless a
        // test of another process takes it before).
        for (int i = 0; i < 3; ++i) {
            // Each b ends with its round, so the next round starts after it was handed on. Some
            // checks insert rows themselves, and the later rounds also show that those are gone.
            BancoTeste b;
            c.confere(b);
        }
    }
}
