// The data layer against a real SQLite database through ODBC.

#include "support/Fixture.h"
#include "support/SessaoEncerrada.h"

#include "TextosNoBanco.h"

#include "platform/Db.h"
#include "platform/ErroContexto.h"
#include "platform/StringConexao.h"
#include "schema/Esquema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::teste;

TEST(BancoDados, ConsultaLeCamposPorNomeEmQualquerCaixaEPorIndice)
{
    BancoTeste t;
    t.insere(u"GRLAPROC"_s, {{u"APROC_CODIGO"_s, u"F"_s},
                                          {u"APROC_TIPO"_s, u"F"_s}});
    auto rs = t.bd().consulta(u"SELECT APROC_CODIGO AS Codigo, APROC_DESCRICAO FROM GRLAPROC"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.texto(u"codigo"_s), u"F"_s);
    EXPECT_EQ(rs.texto(u"CODIGO"_s), u"F"_s);
    EXPECT_EQ(rs.texto(0), u"F"_s);
    // Default of a fixed-width text column is its width of blanks.
    EXPECT_EQ(rs.texto(1), QString(30, QLatin1Char(' ')));
    rs.proximo();
    EXPECT_TRUE(rs.eof());
    try {
        (void)rs.campo(0);
        FAIL() << "reading past the end must fail";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroSemRegistroAtual);
    }
    // A text longer than one piece of the read comes whole; an empty one is empty, not null.
    auto longo = t.bd().consulta(u"SELECT '"_s + u"ãb"_s.repeated(2500) +
                                 u"' AS LONGO, '' AS VAZIO"_s);
    EXPECT_EQ(longo.texto(u"LONGO"_s), u"ãb"_s.repeated(2500));
    EXPECT_FALSE(longo.nulo(u"VAZIO"_s));
    EXPECT_TRUE(longo.texto(u"vazio"_s).isEmpty());
}

// A name asked in a letter case the driver does not give reads each row's own field, row after
// row, beside other spellings; a name no field has is still refused.
TEST(BancoDados, NomeEmOutraCaixaLeOCampoDeCadaLinha)
{
    BancoTeste t;
    auto rs = t.bd().consulta(u"SELECT 'a' AS Codigo, 1 AS N UNION ALL SELECT 'b', 2 ORDER BY 2"_s);
    QStringList lidos;
    for (; !rs.eof(); rs.proximo()) {
        lidos << rs.texto(u"Codigo"_s) + rs.texto(u"cOdIgO"_s) + rs.texto(u"n"_s);
        try {
            (void)rs.campo(u"Codig"_s);
            ADD_FAILURE() << "an unknown name must fail";
        } catch (const plat::Erro& e) {
            EXPECT_EQ(e.numero(), 3265);
        }
    }
    EXPECT_EQ(lidos, QStringList({u"aa1"_s, u"bb2"_s}));
}

TEST(BancoDados, TextoComparaSemBrancosFinais)
{
    BancoTeste t;
    t.insere(u"PARAMPAMB"_s, {{u"USUARIO"_s, u"ANA            "_s},
                                           {u"AMBTELAS"_s, u"N"_s}});
    EXPECT_EQ(t.conta(u"PARAMPAMB"_s, u"USUARIO = 'ANA'"_s), 1);
}

TEST(BancoDados, ComandoQueFalhaNaoDeixaNadaETransacaoDesfeita)
{
    BancoTeste t;
    t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('A')"_s);
    EXPECT_THROW(t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('A')"_s), plat::Erro);
    {
        plat::Transacao tr(t.bd());
        t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('B')"_s);
        // No confirma(): leaves nothing behind.
    }
    EXPECT_EQ(t.conta(u"GRLAPROC"_s), 1);
    {
        plat::Transacao tr(t.bd());
        t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('C')"_s);
        tr.confirma();
    }
    EXPECT_EQ(t.conta(u"GRLAPROC"_s), 2);
}

// A transaction committed without waiting for the disk is committed like any other (seen by
// another connection at once); inside an outer transaction it commits nothing, the outer one's
// rollback takes its rows too; and the setting ends with the transaction, so the next one waits
// as the session did before.
TEST(BancoDados, ConfirmarSemEsperarODiscoSoValeParaATransacao)
{
    BancoTeste t;
    plat::BancoDados& bd = t.bd();
    auto outra = plat::BancoDados::abre(t.stringConexao(200));
    const auto conta = [&] { return outra->consulta(u"SELECT COUNT(*) FROM GRLAPROC"_s).campo(0).toInt(); };
    const auto espera = [&] {
        return EmPostgreSql() ? bd.consulta(u"SHOW synchronous_commit"_s).texto(0) : QString();
    };
    if (EmPostgreSql())
        bd.executaTemporaria(u"SET synchronous_commit = local"_s);
    const QString daSessao = espera();
    {
        plat::Transacao tr(bd);
        bd.executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('A')"_s);
        tr.confirmaSemEsperarDisco();
    }
    EXPECT_FALSE(bd.emTransacao());
    EXPECT_EQ(conta(), 1);
    {
        plat::Transacao externa(bd);
        {
            plat::Transacao tr(bd);
            bd.executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('B')"_s);
            tr.confirmaSemEsperarDisco();
        }
        EXPECT_TRUE(bd.emTransacao());
        EXPECT_EQ(conta(), 1);
        // No confirma(): the outer unit leaves nothing, the inner one's row included.
    }
    EXPECT_EQ(conta(), 1);
    EXPECT_EQ(espera(), daSessao);
}

// The units of a run committed in sequence are each seen by another connection as they commit;
// at the end one commit more waits for the disk (PostgreSQL, only when a unit committed) and
// the session's own setting is back; opened within a transaction it changes nothing.
TEST(BancoDados, ConfirmacoesEmSequenciaEsperamODiscoUmaVezNoFim)
{
    BancoTeste t;
    plat::BancoDados& bd = t.bd();
    auto outra = plat::BancoDados::abre(t.stringConexao(200));
    const auto conta = [&] { return outra->consulta(u"SELECT COUNT(*) FROM GRLAPROC"_s).campo(0).toInt(); };
    const auto espera = [&] {
        return EmPostgreSql() ? bd.consulta(u"SHOW synchronous_commit"_s).texto(0) : QString();
    };
    if (EmPostgreSql())
        bd.executaTemporaria(u"SET synchronous_commit = local"_s);
    const QString daSessao = espera();
    for (const int unidades : {0, 3}) {
        const long long antes = bd.confirmacoes();
        {
            plat::ConfirmacoesEmSequencia emSequencia(bd);
            if (EmPostgreSql()) {
                EXPECT_EQ(espera(), u"off"_s);
            }
            for (int i = 0; i < unidades; ++i) {
                plat::Transacao tr(bd);
                bd.executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('%1')"_s.arg(i));
                tr.confirma();
                EXPECT_EQ(conta(), i + 1);
            }
        }
        EXPECT_EQ(bd.confirmacoes() - antes, unidades + (EmPostgreSql() && unidades ? 1 : 0));
        EXPECT_EQ(espera(), daSessao);
    }
    {
        plat::Transacao tr(bd);
        plat::ConfirmacoesEmSequencia emSequencia(bd);
        EXPECT_EQ(espera(), daSessao);
        tr.confirma();
    }
}

// The end of a run in sequence is a step of its own whose failure reaches the caller: with the
// session ended after the last unit (PostgreSQL), conclui throws the failure with the caller's
// context, and nothing more is tried when the run goes; a run left by an exception still has its
// end tried, whose failure is not thrown over the exception. On SQLite a commit is kept as it
// commits: the end sends nothing and cannot fail.
TEST(BancoDados, FimDasConfirmacoesEmSequenciaChegaAoChamador)
{
    for (const bool porExcecao : {false, true})
        for (const bool encerra : {false, true}) {
            SCOPED_TRACE(std::string(porExcecao ? "left by an exception" : "concluded") +
                         (encerra ? ", session ended" : ""));
            BancoTeste t;
            plat::BancoDados& bd = t.bd();
            const long long antes = bd.confirmacoes();
            SessaoEncerradaAntes fim(t, kFimDaSequencia, encerra);
            QString contexto;
            bool excecao = false;
            try {
                plat::ConfirmacoesEmSequencia emSequencia(bd);
                for (int i = 0; i < 3; ++i) {
                    plat::Transacao tr(bd);
                    bd.executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('%1')"_s.arg(i));
                    tr.confirma();
                }
                if (porExcecao)
                    throw std::runtime_error("interrompida");
                emSequencia.conclui(u"as últimas"_s);
            } catch (const plat::Erro& e) {
                contexto = plat::ContextoDoErro(e);
            } catch (const std::runtime_error&) {
                excecao = true;
            }
            EXPECT_EQ(excecao, porExcecao);
            EXPECT_EQ(fim.visto(), EmPostgreSql());
            EXPECT_EQ(fim.encerrou(), encerra && EmPostgreSql());
            EXPECT_EQ(contexto.toStdString(), encerra && EmPostgreSql() && !porExcecao ? "as últimas" : "");
            // The end's commit that waits, when the session lived.
            if (!fim.encerrou()) {
                EXPECT_EQ(bd.confirmacoes() - antes, 3 + (EmPostgreSql() ? 1 : 0));
            }
            auto outra = plat::BancoDados::abre(t.stringConexao());
            EXPECT_EQ(outra->consulta(u"SELECT COUNT(*) FROM GRLAPROC"_s).campo(0).toInt(), 3);
        }
}

// A process that used PostgreSQL leaves no log file of the driver in the temporary folder: the
// driver names them psqlodbc_<program>_<user><pid>.log and writes them at a process's last close
// when its installed entry logs (scripts/install-deps.sh turns that off), whatever the
// connection string says. The files of this process, before and after a session.
TEST(BancoDados, SessaoPostgresqlNaoDeixaLogDoDriverNaPastaTemporaria)
{
    QOR_SO_POSTGRESQL();
    const auto arquivos = [] {
        const struct passwd* u = getpwuid(getuid());
        const QString fim = (u ? QString::fromLocal8Bit(u->pw_name) : QString()) + QString::number(getpid()) + u".log"_s;
        QStringList r;
        for (const QString& pasta : {QDir::tempPath(), u"/tmp"_s})
            for (const QFileInfo& f : QDir(pasta).entryInfoList({u"psqlodbc_*"_s, u"mylog_*"_s}, QDir::Files))
                if (f.fileName().endsWith(fim))
                    r << f.absoluteFilePath() + u" "_s + QString::number(f.size());
        r.removeDuplicates();
        return r.join(u", "_s).toStdString();
    };
    QString conexao;
    {
        BancoTeste t;
        conexao = t.stringConexao();
    }
    // Every connection of the process is closed here (the test's database handed on).
    const std::string antes = arquivos();
    {
        auto bd = plat::BancoDados::abre(conexao);
        EXPECT_EQ(bd->consulta(u"SELECT 1"_s).campo(0).toInt(), 1);
        EXPECT_FALSE(bd->consultaEmFluxo(u"SELECT 2"_s).eof()); // the reading connection too
    }
    EXPECT_EQ(arquivos(), antes) << "the driver's installed entry logs: run scripts/install-deps.sh";
    EXPECT_EQ(antes, std::string());
}

// A write's RETURNING rows come back on both engines (the SQLite driver alone hands none), typed,
// in one statement; the write keeps to the transaction it runs in and fails as executa fails.
TEST(BancoDados, GravacaoDevolveAsLinhasQueGravou)
{
    BancoTeste t;
    ASSERT_TRUE(t.bd().retornaLinhasGravadas());
    t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES ('A', 'F')"_s);
    const QString copia =
        u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO, APROC_DESCRICAO) SELECT X.C, 'F', X.D FROM "
                       "(SELECT 'B' AS C, 'ção' AS D UNION ALL SELECT 'C', 'z') X RETURNING APROC_CODIGO AS Codigo, "
                       "APROC_DESCRICAO, 2.5 AS METADE, 7 AS SETE, NULL AS NADA"_s;
    {
        plat::Transacao tr(t.bd());
        const long long antes = t.bd().comandosEnviados();
        auto rs = t.bd().executaRetornando(copia);
        EXPECT_EQ(t.bd().comandosEnviados() - antes, 1);
        QStringList lidas;
        for (; !rs.eof(); rs.proximo()) {
            EXPECT_DOUBLE_EQ(rs.campo(u"metade"_s).toDouble(), 2.5);
            EXPECT_EQ(rs.campo(u"SETE"_s).toInt(), 7);
            EXPECT_TRUE(rs.nulo(u"NADA"_s));
            lidas << rs.texto(u"CODIGO"_s).trimmed() + QLatin1Char('/') + rs.texto(1).trimmed();
        }
        lidas.sort();
        EXPECT_EQ(lidas, QStringList({u"B/ção"_s, u"C/z"_s}));
        EXPECT_EQ(t.conta(u"GRLAPROC"_s), 3);
        // No confirma(): the rows go with the transaction.
    }
    EXPECT_EQ(t.conta(u"GRLAPROC"_s), 1);
    // On its own it commits; a key met fails as a write does, leaving nothing.
    auto rs = t.bd().executaRetornando(copia);
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(t.conta(u"GRLAPROC"_s), 3);
    try {
        (void)t.bd().executaRetornando(
            u"INSERT INTO GRLAPROC (APROC_CODIGO) SELECT 'D' UNION ALL SELECT 'A' RETURNING APROC_CODIGO"_s);
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroChaveDuplicada) << e.what();
    }
    EXPECT_EQ(t.conta(u"GRLAPROC"_s), 3);
    EXPECT_FALSE(t.bd().emTransacao());
}

// The observer is told of each statement sent, in order, once, with the values bound and
// whether it was sent as a write, whatever the way it went; transaction control is none of them,
// and once taken away nobody is told.
TEST(BancoDados, ObservadorOuveCadaComandoEnviado)
{
    BancoTeste t;
    plat::BancoDados& bd = t.bd();
    QStringList ouvidos;
    bd.observaComandos([&](const QString& sql, const QVector<QVariant>& valores, bool escrita) {
        QStringList v;
        for (const QVariant& x : valores)
            v << x.toString();
        ouvidos << (escrita ? u"E "_s : u"L "_s) + sql + (v.isEmpty() ? QString() : u" ["_s + v.join(u","_s) + u"]"_s);
    });
    const long long antes = bd.comandosEnviados();
    {
        plat::Transacao tr(bd);
        bd.executa(u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES ('A', 'F')"_s);
        bd.comando(u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES (?, ?)"_s).executa({u"B"_s, u"F"_s});
        (void)bd.executaRetornando(u"UPDATE GRLAPROC SET APROC_TIPO = 'G' WHERE APROC_CODIGO = 'B' RETURNING APROC_CODIGO"_s);
        tr.confirma();
    }
    (void)bd.consulta(u"SELECT COUNT(*) FROM GRLAPROC"_s);
    (void)bd.consulta(u"SELECT APROC_TIPO FROM GRLAPROC WHERE APROC_CODIGO = ?"_s, {u"B"_s});
    for (auto rs = bd.consultaEmFluxo(u"SELECT APROC_CODIGO FROM GRLAPROC"_s); !rs.eof(); rs.proximo())
        ;
    EXPECT_EQ(ouvidos, (QStringList{u"E INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES ('A', 'F')"_s,
                                    u"E INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES (?, ?) [B,F]"_s,
                                    u"E UPDATE GRLAPROC SET APROC_TIPO = 'G' WHERE APROC_CODIGO = 'B' RETURNING APROC_CODIGO"_s,
                                    u"L SELECT COUNT(*) FROM GRLAPROC"_s,
                                    u"L SELECT APROC_TIPO FROM GRLAPROC WHERE APROC_CODIGO = ?"_s + u" [B]"_s,
                                    u"L SELECT APROC_CODIGO FROM GRLAPROC"_s}));
    EXPECT_EQ(bd.comandosEnviados() - antes, ouvidos.size());
    bd.observaComandos({});
    bd.executa(u"DELETE FROM GRLAPROC"_s);
    EXPECT_EQ(ouvidos.size(), 6);
}

// A long read on the reading connection: begun outside a transaction it reads there (rows as
// they come, more than one block of the server cursor), and this connection's commit, rollback
// and write of the same table in the middle neither end it nor change what it reads: the rows
// committed when it began, in order. Meanwhile another such read, and one inside a transaction
// (which must see that transaction's rows), are ordinary reads.
TEST(BancoDados, LeituraEmFluxoSegueApesarDasEscritasDaConexao)
{
    BancoTeste t;
    plat::BancoDados& bd = t.bd();
    bd.executa(u"INSERT INTO PARAMPAMB (USUARIO, AMBTELAS) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL"
                              " SELECT I + 1 FROM N WHERE I < 1200) SELECT 'U' || (10000 + I), 'N' FROM N"_s);
    const QString todas = u"SELECT USUARIO FROM PARAMPAMB ORDER BY USUARIO"_s;
    ASSERT_TRUE(bd.leEmFluxo());
    const long long antes = bd.comandosEnviados();
    auto rs = bd.consultaEmFluxo(todas);
    EXPECT_EQ(bd.comandosEnviados() - antes, 1);
    EXPECT_FALSE(bd.leEmFluxo());
    QStringList lidas;
    for (int i = 0; i < 10; ++i, rs.proximo())
        lidas << rs.texto(0).trimmed();
    bd.executa(u"INSERT INTO PARAMPAMB (USUARIO, AMBTELAS) VALUES ('U10000', 'N')"_s);
    {
        plat::Transacao tr(bd);
        bd.executa(u"DELETE FROM PARAMPAMB"_s);
        auto dentro = bd.consultaEmFluxo(todas);
        EXPECT_TRUE(dentro.eof());
        // No confirma(): rolled back.
    }
    auto outra = bd.consultaEmFluxo(u"SELECT COUNT(*) FROM PARAMPAMB"_s);
    EXPECT_EQ(outra.campo(0).toInt(), 1201);
    for (; !rs.eof(); rs.proximo())
        lidas << rs.texto(0).trimmed();
    ASSERT_EQ(lidas.size(), 1200);
    EXPECT_EQ(lidas.first(), u"U10001"_s);
    EXPECT_EQ(lidas.last(), u"U11200"_s);
    EXPECT_TRUE(std::is_sorted(lidas.begin(), lidas.end()));
    rs = bd.consultaEmFluxo(u"SELECT COUNT(*) FROM PARAMPAMB"_s);
    EXPECT_EQ(rs.campo(0).toInt(), 1201);
    // A failing statement fails as an ordinary read does, and the next read goes on.
    EXPECT_THROW((void)bd.consultaEmFluxo(u"SELECT NADA FROM PARAMPAMB"_s), plat::Erro);
    EXPECT_TRUE(bd.leEmFluxo());
}

// Planner settings given to a read on the reading connection hold for its plan only: its first
// rows see them (PostgreSQL; a setting the server does not know is left out), and the next read
// there plans as the server does, whether the read was left half-way, read to its end or failed.
// Other engines read the same rows and ignore them.
TEST(BancoDados, AjustesDeUmaLeituraEmFluxoValemSoParaEla)
{
    BancoTeste t;
    plat::BancoDados& bd = t.bd();
    const bool pg = t.tipoBanco() == QLatin1String("POSTGRESQL");
    const QString sql = u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1200) SELECT "_s +
                        (pg ? u"current_setting('enable_nestloop')"_s : u"'on'"_s) +
                        u", I FROM N ORDER BY I"_s;
    using Ajustes = QList<std::pair<QString, QString>>;
    const Ajustes desliga{{u"enable_nestloop"_s, u"off"_s}};
    const Ajustes comDesconhecido{{u"enable_nada_disso"_s, u"off"_s},
                                  {u"enable_nestloop"_s, u"off"_s}};
    const struct {
        Ajustes ajustes;
        bool ateOFim;
        QString durante;
    } casos[] = {
        {desliga, false, pg ? u"off"_s : u"on"_s},
        {desliga, true, pg ? u"off"_s : u"on"_s},
        {comDesconhecido, true, pg ? u"off"_s : u"on"_s},
        {{}, true, u"on"_s},
    };
    const auto primeira = [&](const Ajustes& ajustes) {
        auto rs = bd.consultaEmFluxo(sql, ajustes);
        return rs.eof() ? QString() : rs.texto(0).trimmed();
    };
    for (const auto& k : casos) {
        ASSERT_TRUE(bd.leEmFluxo());
        {
            auto rs = bd.consultaEmFluxo(sql, k.ajustes);
            EXPECT_FALSE(bd.leEmFluxo());
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs.texto(0).trimmed(), k.durante);
            int n = 0;
            for (; !rs.eof() && (k.ateOFim || n < 10); rs.proximo())
                ++n;
            EXPECT_EQ(n, k.ateOFim ? 1200 : 10);
        }
        EXPECT_EQ(primeira({}), u"on"_s);
    }
    EXPECT_THROW((void)bd.consultaEmFluxo(u"SELECT NADA FROM PARAMPAMB"_s, desliga), plat::Erro);
    EXPECT_TRUE(bd.leEmFluxo());
    EXPECT_EQ(primeira({}), u"on"_s);
    // Inside a transaction it is an ordinary read of this connection, which keeps its settings.
    {
        plat::Transacao tr(bd);
        EXPECT_EQ(primeira(desliga), u"on"_s);
    }
}

// A read with planner settings still hands out its rows as they come: its statement is not run to
// its end before the first part (on PostgreSQL a row past the first blocks that fails does so
// only when the read gets there), and the next read there plans as the server does.
TEST(BancoDados, LeituraEmFluxoComAjustesNaoCorreAteOFimAntesDaPrimeiraParte)
{
    BancoTeste t;
    plat::BancoDados& bd = t.bd();
    const bool pg = t.tipoBanco() == QLatin1String("POSTGRESQL");
    const QString sql = u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1200) SELECT "_s +
                        (pg ? u"current_setting('enable_nestloop')"_s : u"'on'"_s) +
                        u", I, 1 / (1001 - I) FROM N"_s;
    ASSERT_TRUE(bd.leEmFluxo());
    {
        auto rs = bd.consultaEmFluxo(sql, {{u"enable_nestloop"_s, u"off"_s}});
        for (int n = 1; n <= 1000; ++n) {
            ASSERT_FALSE(rs.eof()) << n;
            ASSERT_EQ(rs.campo(1).toInt(), n);
            if (n < 1000)
                rs.proximo();
        }
        EXPECT_EQ(rs.texto(0).trimmed(), pg ? u"off"_s : u"on"_s);
        if (pg) {
            EXPECT_THROW(while (!rs.eof()) rs.proximo(), plat::Erro);
        }
    }
    ASSERT_TRUE(bd.leEmFluxo());
    auto rs = bd.consultaEmFluxo(u"SELECT "_s + (pg ? u"current_setting('enable_nestloop')"_s
                                                                 : u"'on'"_s));
    EXPECT_EQ(rs.texto(0).trimmed(), u"on"_s);
}

TEST(BancoDados, ErrosDoDriverViramOsNumerosQueOsTratadoresConhecem)
{
    BancoTeste t;
    // A key twice: 3022.
    t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('A')"_s);
    try {
        t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('A')"_s);
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroChaveDuplicada);
        EXPECT_TRUE(e.sql().contains(u"INSERT"_s));
    }

    // A delete refused by a foreign key: 3146.
    t.bd().executa(u"CREATE TABLE PAI (ID CHAR(2) PRIMARY KEY)"_s);
    t.bd().executa(u"CREATE TABLE FILHO (ID CHAR(2) REFERENCES PAI(ID))"_s);
    t.bd().executa(u"INSERT INTO PAI VALUES ('P1')"_s);
    t.bd().executa(u"INSERT INTO FILHO VALUES ('P1')"_s);
    try {
        t.bd().executa(u"DELETE FROM PAI WHERE ID = 'P1'"_s);
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_TRUE(e.numero() == plat::ErroRegistroRelacionado || e.numero() == plat::ErroExclusaoRelacionada)
            << e.numero() << " " << e.what();
    }
    EXPECT_EQ(t.conta(u"PAI"_s), 1);

    // A row held by another connection's open transaction: 3158 after the lock wait limit.
    auto outra = plat::BancoDados::abre(t.stringConexao(200));
    outra->iniciaTransacao();
    outra->executa(u"UPDATE GRLAPROC SET APROC_DESCRICAO = 'Z' WHERE APROC_CODIGO = 'A'"_s);
    auto lenta = plat::BancoDados::abre(t.stringConexao(200));
    try {
        lenta->executa(u"UPDATE GRLAPROC SET APROC_DESCRICAO = 'Y' WHERE APROC_CODIGO = 'A'"_s);
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroBloqueado) << e.what();
    }
    // A read's working table is written while the other writer is still open: no write lock.
    lenta->executaTemporaria(u"CREATE TEMP TABLE QOR_TESTE_TEMP (CODIGO CHAR(8))"_s);
    EXPECT_EQ(lenta->executaTemporaria(u"INSERT INTO QOR_TESTE_TEMP SELECT APROC_CODIGO FROM GRLAPROC"_s),
              t.conta(u"GRLAPROC"_s));
    outra->desfaz();
    lenta->executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('Y')"_s);

    // Anything else keeps a number of its own that no handler mistakes.
    try {
        (void)t.bd().consulta(u"SELECT * FROM TABELA_QUE_NAO_EXISTE"_s);
        FAIL();
    } catch (const plat::Erro& e) {
        EXPECT_NE(e.numero(), plat::ErroRegistroRelacionado);
        EXPECT_NE(e.numero(), plat::ErroRegistroBloqueado);
        EXPECT_FALSE(e.descricao().isEmpty());
    }
}

TEST(BancoDados, ExtensaoFornecConvNull)
{
    BancoTeste t;
    EXPECT_EQ(t.valor(u"SELECT CONV_NULL(NULL)"_s).toInt(), 0);
    EXPECT_DOUBLE_EQ(t.valor(u"SELECT CONV_NULL(2.5)"_s).toDouble(), 2.5);
}

TEST(BancoDados, ColunasCalculadasGuardamAsFracoesEmTodasAsLinhas)
{
    // The driver types an expression column from its first value: a whole first value must
    // not cut the fractions of the rows after it.
    BancoTeste t;
    // (A text among numbers only where the engine allows it.)
    auto rs = t.bd().consulta(u"SELECT X, X * 2 AS DOBRO FROM (SELECT 1 AS X UNION ALL SELECT 1234.5 UNION ALL SELECT NULL"_s +
                              (EmPostgreSql() ? u") AS V"_s : u" UNION ALL SELECT 'abc')"_s));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.campo(u"X"_s).toDouble(), 1.0);
    rs.proximo();
    EXPECT_DOUBLE_EQ(rs.campo(u"X"_s).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(rs.campo(u"DOBRO"_s).toDouble(), 2469.0);
    rs.proximo();
    EXPECT_TRUE(rs.campo(u"X"_s).isNull());
    rs.proximo();
    if (!EmPostgreSql()) {
        EXPECT_EQ(rs.texto(u"X"_s), u"abc"_s);
    }

    t.insere(u"GRLAFCNV"_s, {{u"AFCNV_UM_ORIGEM"_s, u"A"_s},
                                          {u"AFCNV_UM_DESTINO"_s, u"B"_s},
                                          {u"AFCNV_FATOR"_s, 2}});
    t.insere(u"GRLAFCNV"_s, {{u"AFCNV_UM_ORIGEM"_s, u"A"_s},
                                          {u"AFCNV_UM_DESTINO"_s, u"C"_s},
                                          {u"AFCNV_FATOR"_s, 0.25}});
    auto soma = t.bd().consulta(u"SELECT AFCNV_UM_DESTINO, SUM(AFCNV_FATOR) AS S FROM GRLAFCNV GROUP BY AFCNV_UM_DESTINO ORDER BY 1"_s);
    EXPECT_EQ(soma.campo(u"S"_s).toDouble(), 2.0);
    soma.proximo();
    EXPECT_DOUBLE_EQ(soma.campo(u"S"_s).toDouble(), 0.25);
}

TEST(BancoDados, TextoQueODriverNaoTransmiteERecusadoSemNadaEnviar)
{
    // The SQLite driver has single-byte entry points only: characters outside the Basic
    // Multilingual Plane cannot reach it whole. The PostgreSQL driver is Unicode and carries them.
    BancoTeste t;
    EXPECT_EQ(t.bd().aceitaForaBmp(), EmPostgreSql());
    VerificaTextosHostis(t.bd());
}

TEST(BancoDados, RecusaDeTextoNomeiaOCaractere)
{
    // The refusal names the character as U+ and its code, in a statement's text and in a bound value.
    BancoTeste t;
    struct Caso {
        QString texto;
        const char* codigo;
        bool foraBmp;
    };
    const Caso casos[] = {
        {u"X"_s + Ucs4(0x1F627), "(U+1F627)", true},
        {Ucs4(0x10FC27) + u"Y"_s, "(U+10FC27)", true},
        {u"X"_s + QChar(char16_t(0)), "(U+0000)", false},
        {u"X"_s + QChar(char16_t(0xDC27)) + u"Y"_s, "(U+DC27)", false},
    };
    for (const Caso& c : casos) {
        if (c.foraBmp && t.bd().aceitaForaBmp())
            continue;
        SCOPED_TRACE(c.codigo);
        for (int ligado = 0; ligado < 2; ++ligado) {
            try {
                if (ligado)
                    (void)t.bd().consulta(u"SELECT ? AS T"_s, {c.texto});
                else
                    (void)t.bd().consulta(u"SELECT '"_s + c.texto + u"' AS T"_s);
                ADD_FAILURE() << "the text was sent";
            } catch (const plat::Erro& e) {
                EXPECT_EQ(e.numero(), plat::ErroTextoRecusado);
                EXPECT_TRUE(e.descricao().contains(QLatin1String(c.codigo))) << e.what();
            }
        }
    }
}

TEST(BancoDados, ArquivoDoBancoQueNaoExisteNaoECriado)
{
    QTemporaryDir d;
    const QString arquivo = QDir(d.path()).filePath(u"falta.db"_s);
    try {
        (void)plat::BancoDados::abre(qor::esquema::stringConexaoSqlite(arquivo));
        FAIL() << "a missing file must not open";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroArquivo);
        EXPECT_TRUE(e.descricao().contains(arquivo)) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    // Who makes a database on purpose says so.
    (void)plat::BancoDados::abre(qor::esquema::stringConexaoSqlite(arquivo), {.criaArquivo = true});
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    (void)plat::BancoDados::abre(qor::esquema::stringConexaoSqlite(arquivo));
}

TEST(BancoDados, ArquivoNovoDoBancoSoParaODonoOuOGrupoDaPasta)
{
    // The user table's password cipher can be undone: a database file made here is for its
    // account alone, or for the group of a folder shared by one (set-group-ID, group-writable),
    // whatever the process's mask; its write-ahead log files the same.
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const auto modo = [](const QString& p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    struct Caso {
        const char* pasta;
        int modoPasta, esperado;
    };
    const Caso casos[] = {
        {"own", 0700, 0600},
        {"read-by-all", 0755, 0600},
        {"group-writable", 0770, 0600},
        {"set-group-id-read-only", 02750, 0600},
        {"shared-by-group", 02770, 0660},
    };
    const mode_t mascara = ::umask(022);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta);
        const QString pasta = d.filePath(QString::fromLatin1(c.pasta));
        ASSERT_TRUE(QDir().mkpath(pasta));
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), mode_t(c.modoPasta)), 0);
        ASSERT_EQ(modo(pasta), c.modoPasta);
        const QString arquivo = pasta + u"/novo.db"_s;
        auto bd = plat::BancoDados::abre(qor::esquema::stringConexaoSqlite(arquivo), {.criaArquivo = true});
        bd->executa(u"CREATE TABLE T (A INTEGER)"_s);
        bd->executa(u"INSERT INTO T VALUES (1)"_s);
        EXPECT_EQ(modo(arquivo), c.esperado);
        ASSERT_TRUE(QFileInfo::exists(arquivo + u"-wal"_s));
        EXPECT_EQ(modo(arquivo + u"-wal"_s), c.esperado);
        EXPECT_EQ(modo(arquivo + u"-shm"_s), c.esperado);
    }
    ::umask(mascara);
    // A file that exists keeps its mode.
    const QString existente = d.filePath(u"own/novo.db"_s);
    ASSERT_EQ(::chmod(QFile::encodeName(existente).constData(), 0640), 0);
    (void)plat::BancoDados::abre(qor::esquema::stringConexaoSqlite(existente), {.criaArquivo = true});
    EXPECT_EQ(modo(existente), 0640);
}

TEST(StringConexao, PostgresqlSemLogsDoDriver)
{
    const QString pg = u"DRIVER={PostgreSQL Unicode};Server=db;"_s;
    struct Caso {
        QString entrada, saida;
    };
    const Caso casos[] = {
        {pg, pg + u"CommLog=0;Debug=0;"_s},
        {u"DRIVER={PostgreSQL Unicode};Server=db"_s,
         u"DRIVER={PostgreSQL Unicode};Server=db;CommLog=0;Debug=0;"_s},
        // A string that sets one of them, in any letter case or by its short name, keeps it.
        {pg + u"commlog=1;"_s, pg + u"commlog=1;Debug=0;"_s},
        {pg + u"B3=1;B2=1;"_s, pg + u"B3=1;B2=1;"_s},
        // One named without a value would take the driver's installed default.
        {pg + u"Debug=;"_s, pg + u"Debug=;CommLog=0;Debug=0;"_s},
        // Inside a value in braces a key is none.
        {pg + u"Pwd={a;CommLog=1};"_s, pg + u"Pwd={a;CommLog=1};CommLog=0;Debug=0;"_s},
        // A data source alone may be of the PostgreSQL driver.
        {u"DSN=planta;"_s, u"DSN=planta;CommLog=0;Debug=0;"_s},
        {u"DRIVER=SQLite3;Database=/p/a.db;"_s, u"DRIVER=SQLite3;Database=/p/a.db;"_s},
        {QString(), QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(plat::CompletaStringPostgresql(c.entrada), c.saida) << c.entrada.toStdString();
}

namespace {

// When this test program began: a driver log of its name made before then is a dead process's
// that had the same number, and the driver would go on writing into it.
const QDateTime kInicioDoPrograma = QDateTime::currentDateTime();

// The driver's log files of this process in the temporary folders.
QStringList LogsDoDriverDesteProcesso()
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QLatin1Char('_');
    QStringList r;
    for (const QString& pasta : {u"/tmp"_s, QDir::tempPath()}) {
        for (const QString& nome : QDir(pasta).entryList({u"psqlodbc_*.log"_s, u"mylog_*.log"_s}, QDir::Files)) {
            const QString base = nome.chopped(4);
            if (!base.endsWith(pid) || base.at(base.size() - pid.size() - 1).isDigit() ||
                !base.section(QLatin1Char('_'), 1).startsWith(programa))
                continue; // another process's (a number is used again by later processes)
            r << QDir(pasta).filePath(nome);
        }
    }
    r.removeDuplicates();
    return r;
}

} // namespace

TEST(BancoDados, ConexaoNaoDeixaLogDoDriverParaOutrasContas)
{
    // The PostgreSQL driver as packaged logs into a file of the temporary folder (named after
    // the program, the account and the process), with a connection's password when its log is
    // on. Connections the data layer opens and closes, the reading connection too, log no
    // statement, and a file the driver makes no other account reads.
    for (const QString& arquivo : LogsDoDriverDesteProcesso()) {
        const QFileInfo i(arquivo);
        const QDateTime feito = i.birthTime().isValid() ? i.birthTime() : i.lastModified();
        if (feito < kInicioDoPrograma.addSecs(-1))
            QFile::remove(arquivo);
    }
    {
        BancoTeste t;
        t.insere(u"GRLAPROC"_s, {{u"APROC_CODIGO"_s, u"F"_s}});
        for (auto rs = t.bd().consultaEmFluxo(u"SELECT APROC_CODIGO FROM GRLAPROC"_s); !rs.eof(); rs.proximo())
            ;
    }
    for (const QString& arquivo : LogsDoDriverDesteProcesso()) {
        SCOPED_TRACE(arquivo.toStdString());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        EXPECT_FALSE(conteudo.contains("GRLAPROC"));
        EXPECT_FALSE(conteudo.contains("password"));
    }
}

TEST(BancoDados, ArquivoDoBancoImprestavelERecusadoSemNadaGravar)
{
    // One message naming the file and the fault; the file and its folder stay as they were.
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    // Readable by every account: the read-only cases run as an account without rights here
    // (the administrator writes any file).
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0755), 0);
    const QString modelo = d.filePath(u"modelo.db"_s);
    plat::BancoDados::abre(qor::esquema::stringConexaoSqlite(modelo), {.criaArquivo = true})
        ->executa(u"CREATE TABLE T (A INTEGER)"_s);
    const auto copia = [&](const QString& para, int modo) {
        QFile::copy(modelo, para);
        ::chmod(QFile::encodeName(para).constData(), mode_t(modo));
    };
    struct Caso {
        const char* oque;
        std::function<QString()> prepara; // makes the file, returns its path
        int numero;
        const char* texto;
    };
    const Caso casos[] = {
        {"empty file",
         [&] {
             const QString a = d.filePath(u"vazio.db"_s);
             QFile(a).open(QIODevice::WriteOnly);
             return a;
         },
         3343, "vazio"},
        {"not a database",
         [&] {
             const QString a = d.filePath(u"texto.db"_s);
             QFile f(a);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("Item;Qtde\n").repeated(500));
             return a;
         },
         3343, "não é um banco de dados SQLite"},
        {"a folder",
         [&] {
             const QString a = d.filePath(u"pasta.db"_s);
             QDir().mkpath(a);
             return a;
         },
         3343, "não é um arquivo"},
        {"read-only file",
         [&] {
             const QString a = d.filePath(u"leitura.db"_s);
             copia(a, 0444);
             return a;
         },
         75, "somente leitura"},
        {"folder that cannot be written",
         [&] {
             const QString p = d.filePath(u"fechada"_s);
             QDir().mkpath(p);
             const QString a = p + u"/banco.db"_s;
             copia(a, 0666);
             ::chmod(QFile::encodeName(p).constData(), 0555);
             return a;
         },
         75, "pasta do banco de dados"},
    };
    const bool administrador = geteuid() == 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        const QString arquivo = c.prepara();
        const QFileInfo pasta(QFileInfo(arquivo).absolutePath());
        const QStringList antes = QDir(pasta.absoluteFilePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray conteudo = [&] {
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        if (administrador) {
            ASSERT_EQ(::seteuid(65534), 0);
        }
        try {
            (void)plat::BancoDados::abre(qor::esquema::stringConexaoSqlite(arquivo));
            ADD_FAILURE() << "opened";
        } catch (const plat::Erro& e) {
            EXPECT_EQ(e.numero(), c.numero) << e.what();
            EXPECT_TRUE(e.descricao().contains(QString::fromUtf8(c.texto))) << e.what();
            EXPECT_TRUE(e.descricao().contains(arquivo)) << e.what();
        }
        if (administrador) {
            ASSERT_EQ(::seteuid(0), 0);
        }
        EXPECT_EQ(QDir(pasta.absoluteFilePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
        QFile f(arquivo);
        EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), conteudo);
    }
    ::chmod(QFile::encodeName(d.filePath(u"fechada"_s)).constData(), 0755);
    // The same database file writable opens.
    const QString bom = d.filePath(u"bom.db"_s);
    copia(bom, 0644);
    EXPECT_EQ(plat::BancoDados::abre(qor::esquema::stringConexaoSqlite(bom))->consulta(u"SELECT COUNT(*) FROM T"_s).campo(0).toInt(), 0);
}

TEST(BancoDados, EsperaPorBloqueioNaoPassaDoTempoConfigurado)
{
    // Another connection holds the lock (on SQLite any write holds the file): a unit of work of
    // this connection gives up after the configured wait once, not once per statement it sends.
    BancoTeste t;
    t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES ('A', 'A')"_s);
    auto outro = plat::BancoDados::abre(t.stringConexao());
    outro->iniciaTransacao();
    outro->executa(u"UPDATE GRLAPROC SET APROC_TIPO = 'B' WHERE APROC_CODIGO = 'A'"_s);
    const int espera = 700;
    auto bd = plat::BancoDados::abre(t.stringConexao(espera), {.esperaBloqueioMs = espera});
    const QString altera = u"UPDATE GRLAPROC SET APROC_TIPO = 'C' WHERE APROC_CODIGO = 'A'"_s;
    struct Caso {
        const char* oque;
        std::function<void()> faz;
    };
    const Caso casos[] = {
        {"one statement", [&] { bd->executa(altera); }},
        {"a read, then a write", [&] {
             plat::Transacao tr(*bd);
             (void)bd->consulta(u"SELECT COUNT(*) FROM GRLAPROC"_s);
             bd->executa(altera);
             tr.confirma();
         }},
        {"a prepared statement", [&] { bd->comando(u"UPDATE GRLAPROC SET APROC_TIPO = ? WHERE APROC_CODIGO = 'A'"_s).liga(0, u"D"_s).executa(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        QElapsedTimer relogio;
        relogio.start();
        try {
            c.faz();
            ADD_FAILURE() << "no lock met";
        } catch (const plat::Erro& e) {
            EXPECT_EQ(e.numero(), plat::ErroRegistroBloqueado) << e.what();
        }
        const qint64 ms = relogio.elapsed();
        EXPECT_GE(ms, espera * 9 / 10);
        EXPECT_LT(ms, espera * 3 / 2);
    }
    outro->desfaz();
    bd->executa(altera);
}

TEST(BancoDados, FecharAnalisaAsTabelasConsultadasSemEsperarPorBloqueio)
{
    // A SQLite connection whose planner had to choose between indexes leaves the table's
    // statistics on closing, so the next one knows which index is selective (the PostgreSQL
    // server keeps its own).
    QOR_SO_SQLITE();
    BancoTeste t;
    t.bd().executa(u"CREATE TABLE QOR_ESCOLHA (CHAVE CHAR(8) PRIMARY KEY, GRUPO INTEGER, VALOR INTEGER)"_s);
    t.bd().executa(u"CREATE INDEX QOR_ESCOLHA_GRUPO ON QOR_ESCOLHA (GRUPO)"_s);
    t.bd().executa(u"CREATE INDEX QOR_ESCOLHA_VALOR ON QOR_ESCOLHA (VALOR)"_s);
    for (int i = 0; i < 200; ++i)
        t.bd().executa(u"INSERT INTO QOR_ESCOLHA VALUES ('C%1', %2, %1)"_s.arg(i).arg(i % 5));
    const QString escolhe = u"SELECT COUNT(*) FROM QOR_ESCOLHA WHERE GRUPO = 1 AND VALOR > 100"_s;
    const auto estatisticas = [&] {
        return t.bd().consulta(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"_s).campo(0).toInt() &&
               t.bd().consulta(u"SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'QOR_ESCOLHA'"_s).campo(0).toInt() > 0;
    };
    {
        auto bd = plat::BancoDados::abre(t.stringConexao());
        EXPECT_EQ(bd->consulta(escolhe).campo(0).toInt(), 20);
    }
    EXPECT_TRUE(estatisticas());

    // A leading column every row shares (the company of a plant) is counted over the whole
    // index: a sample of its first entries took it for a key of a few hundred rows.
    t.bd().executa(u"CREATE TABLE QOR_EMPRESA (EMP CHAR(2), CHAVE INTEGER, GRUPO INTEGER, PRIMARY KEY (EMP, CHAVE))"_s);
    t.bd().executa(u"CREATE INDEX QOR_EMPRESA_GRUPO ON QOR_EMPRESA (EMP, GRUPO)"_s);
    t.bd().executa(u"WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 1999)"
                                  " INSERT INTO QOR_EMPRESA SELECT '01', I, I % 7 FROM N"_s);
    {
        auto bd = plat::BancoDados::abre(t.stringConexao());
        EXPECT_EQ(bd->consulta(u"SELECT COUNT(*) FROM QOR_EMPRESA WHERE EMP = '01' AND GRUPO = 3 AND CHAVE > 1000"_s)
                      .campo(0)
                      .toInt(),
                  143);
    }
    EXPECT_EQ(t.bd()
                  .consulta(u"SELECT stat FROM sqlite_stat1 WHERE idx = 'QOR_EMPRESA_GRUPO'"_s)
                  .texto(0)
                  .section(QLatin1Char(' '), 0, 1),
              u"2000 2000"_s);

    // Another connection writing: the close neither waits for its lock nor fails.
    t.bd().executa(u"DELETE FROM sqlite_stat1"_s);
    auto bd = plat::BancoDados::abre(t.stringConexao(5000), {.esperaBloqueioMs = 5000});
    (void)bd->consulta(escolhe);
    t.bd().iniciaTransacao();
    t.bd().executa(u"UPDATE QOR_ESCOLHA SET GRUPO = 2 WHERE CHAVE = 'C1'"_s);
    QElapsedTimer relogio;
    relogio.start();
    bd.reset();
    EXPECT_LT(relogio.elapsed(), 1000);
    t.bd().desfaz();
    EXPECT_FALSE(estatisticas());
}

TEST(BancoDados, ListaDeChavesSemBrancosAchaTodasAsLinhasComEstatisticas)
{
    // Statistics that call the leading key column selective lead the planner to filter a join by
    // a hash of the stored bytes: keys bound without their trailing blanks then missed rows
    // stored with them, and an UPDATE from a list of keys changed fewer rows than it named.
    QOR_SO_SQLITE();
    BancoTeste t;
    t.bd().executa(u"CREATE TABLE QOR_CHAVES (EMP CHAR(2) COLLATE RTRIM NOT NULL, OP CHAR(10) COLLATE RTRIM"
                                  " NOT NULL, VALOR INTEGER, PRIMARY KEY (EMP, OP))"_s);
    {
        plat::Transacao tr(t.bd());
        for (int i = 0; i < 1000; ++i)
            t.bd().executa(u"INSERT INTO QOR_CHAVES VALUES ('A ', '%1', 0)"_s.arg(i, -10));
        tr.confirma();
    }
    t.bd().executa(u"ANALYZE"_s);
    t.bd().executa(u"UPDATE sqlite_stat1 SET stat = '1000 10 1' WHERE tbl = 'QOR_CHAVES'"_s);
    t.bd().executa(u"ANALYZE sqlite_schema"_s);
    QString lista;
    for (int i = 0; i < 200; ++i)
        lista += (i ? u", ('"_s : u"('"_s) + QString::number(i * 5) + u"')"_s;
    const QString de = u" FROM (SELECT column1 COLLATE RTRIM AS column1 FROM (VALUES "_s + lista +
                       u")) N WHERE EMP = 'A' AND OP = N.column1"_s;
    EXPECT_EQ(t.bd().consulta(u"SELECT COUNT(*) FROM QOR_CHAVES,"_s + de.mid(5)).campo(0).toInt(), 200);
    EXPECT_EQ(t.bd().executa(u"UPDATE QOR_CHAVES SET VALOR = 1"_s + de), 200);
}

// A bound statement that opens a unit of work reads its values as the same statement does later
// in the unit: the same characters and the same types, whatever the value (a quote, a question
// mark, blanks, numbers to the last digit, a null; and values and statements that go bound as
// any other: a date and time, a backslash, no parameter at all).
TEST(BancoDados, PrimeiroComandoDaTransacaoLeOsValoresComoOsSeguintes)
{
    BancoTeste t;
    const QString comoTexto = u"SELECT CAST(? AS TEXT)"_s;
    const QDateTime instante(QDate(2024, 2, 29), QTime(13, 4, 5, 678));
    const struct {
        QString sql;
        QVector<QVariant> valores;
    } casos[] = {
        {comoTexto, {u"d'água ? -- /* x */"_s}},
        {comoTexto, {u"  com brancos  "_s}},
        {comoTexto, {QString(QLatin1String(""))}},
        {comoTexto, {QString()}},
        {comoTexto, {QVariant()}},
        {comoTexto, {u"barra \\ invertida"_s}},
        {comoTexto, {qlonglong(-12345678901LL)}},
        {comoTexto, {true}},
        {comoTexto, {0.1}},
        {comoTexto, {-0.0}},
        {comoTexto, {1e300 / 3}},
        {comoTexto, {QDate(2024, 2, 29)}},
        {comoTexto, {QTime(13, 4, 5)}},
        {comoTexto, {instante}},
        {u"SELECT CAST(? AS DOUBLE PRECISION) * 3, CAST(? AS INTEGER) + 1, CAST(? AS DATE)"_s,
         {0.1, 41, QDate(2024, 12, 31)}},
        {u"SELECT 'it''s ?' || CAST(? AS TEXT) || \"X\".\"?\" FROM (SELECT 'y' AS \"?\") \"X\""_s,
         {u"z"_s}},
        {u"SELECT 7"_s, {}},
    };
    for (const auto& c : casos) {
        const auto le = [&] {
            auto rs = t.bd().consulta(c.sql, c.valores);
            QStringList r;
            for (int i = 0; i < rs.totalCampos(); ++i)
                r << (rs.campo(i).isNull() ? u"<nulo>"_s : rs.texto(i)) + QLatin1Char('/') +
                         QString::fromLatin1(rs.campo(i).typeName());
            return r.join(u" | "_s).toStdString();
        };
        for (int vez = 0; vez < 2; ++vez) {
            plat::Transacao tr(t.bd());
            const std::string primeira = le(), seguinte = le();
            EXPECT_EQ(primeira, seguinte) << c.sql.toStdString() << " " << c.valores.value(0).toString().toStdString();
            EXPECT_FALSE(primeira.empty());
            tr.confirma();
        }
    }
}

// The bound statement that opens a unit runs inside it: a row it locks stays locked and a row it
// writes goes with the unit until the unit ends; failing, it ends the unit as any other
// statement of it, with the same error.
TEST(BancoDados, PrimeiroComandoDaTransacaoFazParteDela)
{
    BancoTeste t;
    plat::BancoDados& bd = t.bd();
    const QString grava = u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES (?, ?)"_s;
    bd.comando(grava).executa({u"A"_s, u"F"_s});
    auto outra = plat::BancoDados::abre(t.stringConexao(200));
    const QString bloqueia = u"SELECT APROC_CODIGO FROM GRLAPROC WHERE APROC_CODIGO = ?"_s +
                             (EmPostgreSql() ? u" FOR UPDATE"_s : QString());
    for (int vez = 0; vez < 2; ++vez) {
        {
            plat::Transacao tr(bd);
            EXPECT_FALSE(bd.consulta(bloqueia, {u"A"_s}).eof());
            try {
                outra->executa(u"UPDATE GRLAPROC SET APROC_DESCRICAO = 'Y' WHERE APROC_CODIGO = 'A'"_s);
                ADD_FAILURE() << "the row is not held";
            } catch (const plat::Erro& e) {
                EXPECT_EQ(e.numero(), plat::ErroRegistroBloqueado) << e.what();
            }
            tr.confirma();
        }
        EXPECT_EQ(outra->executa(u"UPDATE GRLAPROC SET APROC_DESCRICAO = 'Y' WHERE APROC_CODIGO = 'A'"_s), 1);

        {
            plat::Transacao tr(bd);
            EXPECT_EQ(bd.comando(grava).executa({u"B"_s, u"F"_s}), 1);
            bd.executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('C')"_s);
            if (EmPostgreSql()) {
                EXPECT_EQ(bd.consulta(u"SELECT COUNT(*) FROM GRLAPROC WHERE xmin::text = "
                                                     "(txid_current() % 4294967296)::text"_s)
                              .campo(0)
                              .toInt(),
                          2);
            }
            // No confirma(): the unit leaves nothing.
        }
        EXPECT_EQ(t.conta(u"GRLAPROC"_s), 1);

        // A failure in the statement that opens the unit, and the same one later in a unit.
        QList<plat::Erro> erros;
        for (const bool primeiro : {true, false}) {
            try {
                plat::Transacao tr(bd);
                if (!primeiro)
                    bd.executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('D')"_s);
                bd.comando(grava).executa({u"A"_s, u"F"_s});
                tr.confirma();
                ADD_FAILURE() << "no failure";
            } catch (const plat::Erro& e) {
                erros << e;
            }
            EXPECT_FALSE(bd.emTransacao());
        }
        ASSERT_EQ(erros.size(), 2);
        EXPECT_EQ(erros[0].numero(), plat::ErroChaveDuplicada) << erros[0].what();
        EXPECT_EQ(erros[0].numero(), erros[1].numero());
        EXPECT_EQ(erros[0].descricao(), erros[1].descricao());
        EXPECT_EQ(t.conta(u"GRLAPROC"_s), 1);
        // A statement the server refuses to prepare fails as it always did.
        erros.clear();
        for (const bool primeiro : {true, false}) {
            try {
                plat::Transacao tr(bd);
                if (!primeiro)
                    bd.executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('D')"_s);
                (void)bd.consulta(u"SELECT * FROM TABELA_QUE_NAO_EXISTE WHERE X = ?"_s, {1});
                ADD_FAILURE() << "no failure";
            } catch (const plat::Erro& e) {
                erros << e;
            }
        }
        ASSERT_EQ(erros.size(), 2);
        EXPECT_EQ(erros[0].numero(), erros[1].numero());
        EXPECT_EQ(erros[0].descricao(), erros[1].descricao());
        EXPECT_EQ(t.conta(u"GRLAPROC"_s), 1);
    }
}
