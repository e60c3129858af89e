// A database made by an earlier build follows the programs to the current schema version: the
// fixture is the schema as it stood before the demand summary (legado/, the DDL files of that
// build, before the version was kept), with rows in it.

#include "ResumoDemanda.h"
#include "support/Fixture.h"

#include "schema/Esquema.h"
#include "tools/gerador/Gerador.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QStringList DdlLegado() { return esquema::comandosDaPasta(s(QOR_PASTA_LEGADO), MotorTeste()); }

// Deliveries and routing demand of every kind the summary tells apart (open, processed,
// closed 'F' and shipped 'E'; a null ordered quantity, a null run time, a lot of zero, a null
// operator count, two deliveries of one product on one planned date), a user and the system
// parameters.
void PreencheLegado(BancoTeste& t)
{
    t.insereParametrosSistema();
    t.insereUsuario(s("ANA"), s("SENHA123"));
    const char* flags[] = {" ", "R", "A", "F", "E", " "};
    for (const char* prod : {"PROD1", "PROD2"}) {
        t.insere(s("VNDAMSVN"), {{s("AMSVN_EMPRESA"), s("01")}, {s("AMSVN_UNIDADE"), s("UN01")},
                                 {s("AMSVN_APLICACAO"), s("APP1")}, {s("AMSVN_PRODUTO"), s(prod)},
                                 {s("AMSVN_REV"), s("01")}});
        for (int i = 0; i < 6; ++i) {
            const QString periodo = u"202601%1"_s.arg(10 + i);
            const QString prevista = u"202601%1"_s.arg(10 + i / 2 * 2);
            t.insere(s("VNDAMSET"), {{s("AMSET_EMPRESA"), s("01")}, {s("AMSET_UNIDADE"), s("UN01")},
                                     {s("AMSET_APLICACAO"), s("APP1")}, {s("AMSET_PRODUTO"), s(prod)},
                                     {s("AMSET_REV"), s("01")}, {s("AMSET_ENTRE_CONT"), periodo},
                                     {s("AMSET_PRIORIDADE"), s("1")}, {s("AMSET_ENTREG_PREV"), prevista},
                                     {s("AMSET_QTD_ENC"), i == 5 ? QVariant() : QVariant(10.0 + i)},
                                     {s("AMSET_QTD_ENTREGUE"), double(i % 3)}, {s("AMSET_FLAGS"), s(flags[i])}});
            const auto demanda = [&](const char* op, const char* sub, QVariant prep, QVariant exec, double lote,
                                     QVariant operadores) {
                t.insere(s("DEMANDAMSV"), {{s("CODIGOEMP"), s("01")}, {s("CODIGOUNIDADE"), s("UN01")},
                                           {s("APLICACAO"), s("APP1")}, {s("PRODUTO"), s(prod)}, {s("REVISAO"), s("01")},
                                           {s("PERIODO"), periodo}, {s("OPERACAO"), s(op)}, {s("SUBCENTRO"), s(sub)},
                                           {s("PREPARACAO"), prep}, {s("EXECUCAO"), exec}, {s("LOTE_PROD"), lote},
                                           {s("NRO_OPERADOR"), operadores}});
            };
            demanda("0010", "SB01", 1.5, 0.25 * (i + 1), 4, s("001"));
            demanda("0020", "SB02", 0.5, i == 2 ? QVariant() : QVariant(1.0), 1, QVariant());
            demanda("0030", "SB02", 2.0, 1.0, i == 1 ? 0 : 2, s("002"));
        }
    }
    // Operations of two orders on two subcentres, started on two days.
    for (int i = 0; i < 4; ++i)
        t.insere(s("CPRAOPFO"), {{s("AOPFO_EMPRESA"), s("01")}, {s("AOPFO_UNIDADE"), s("UN01")},
                                 {s("AOPFO_NUM_OP"), u"OP%1"_s.arg(i / 2)},
                                 {s("AOPFO_OPERACAO"), u"%1"_s.arg((i % 2 + 1) * 10, 4, 10, QLatin1Char('0'))}, {s("AOPFO_PRIO_SCT"), s("01")},
                                 {s("AOPFO_SUBCENTRO"), i % 2 ? s("SB02") : s("SB01")},
                                 {s("AOPFO_DATA_INI"), u"2026011%1"_s.arg(i / 2)}});
}

// Whether the database has an index of that name.
bool TemIndice(BancoTeste& t, const char* nome)
{
    const QString sql = EmPostgreSql() ? s("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema()"
                                           " AND UPPER(indexname) = '%1'")
                                       : s("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND UPPER(name) = '%1'");
    return t.valor(sql.arg(s(nome))).toInt() > 0;
}

// The names of the tables of the database.
QStringList Tabelas(BancoTeste& t)
{
    const QString sql = EmPostgreSql() ? s("SELECT UPPER(table_name) FROM information_schema.tables WHERE table_schema ="
                                           " current_schema() AND table_type = 'BASE TABLE' ORDER BY 1")
                                       : s("SELECT UPPER(name) FROM sqlite_master WHERE type = 'table' ORDER BY 1");
    QStringList r;
    for (auto rs = t.bd().consulta(sql); !rs.eof(); rs.proximo())
        r << rs.texto(0);
    return r;
}

// Every row of the given tables as text ("TABLE|value|value..."), sorted per table.
QStringList Linhas(BancoTeste& t, const QStringList& tabelas)
{
    QStringList r;
    for (const QString& tabela : tabelas) {
        QStringList linhas;
        for (auto rs = t.bd().consulta(s("SELECT * FROM ") + tabela); !rs.eof(); rs.proximo()) {
            QStringList v{tabela};
            for (int i = 0; i < rs.totalCampos(); ++i)
                v << (rs.campo(i).isNull() ? s("<nulo>") : rs.texto(i));
            linhas << v.join(QLatin1Char('|'));
        }
        linhas.sort();
        r << linhas;
    }
    return r;
}

// The objects of the schema with their definitions (tables and columns, indexes, views,
// triggers, functions), the test's own PostgreSQL schema name taken out; SQLite's statistics
// tables are the engine's, not the schema's.
QStringList Objetos(BancoTeste& t)
{
    QStringList consultas;
    if (EmPostgreSql())
        consultas = {s("SELECT table_name, column_name, data_type, COALESCE(character_maximum_length, 0), numeric_precision,"
                       " numeric_scale, is_nullable, column_default FROM information_schema.columns"
                       " WHERE table_schema = current_schema()"),
                     s("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema()"),
                     s("SELECT table_name, view_definition FROM information_schema.views WHERE table_schema = current_schema()"),
                     s("SELECT trigger_name, event_manipulation, event_object_table, action_timing, action_orientation,"
                       " action_statement FROM information_schema.triggers WHERE trigger_schema = current_schema()"),
                     s("SELECT proname, prosrc FROM pg_proc P, pg_namespace N WHERE P.pronamespace = N.oid"
                       " AND N.nspname = current_schema()")};
    else
        consultas = {s("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_stat%'")};
    const QString esquemaPg = EmPostgreSql() ? t.valor(s("SELECT current_schema()")).toString() : QString();
    QStringList r;
    for (const QString& sql : consultas)
        for (auto rs = t.bd().consulta(sql); !rs.eof(); rs.proximo()) {
            QStringList v;
            for (int i = 0; i < rs.totalCampos(); ++i)
                v << rs.texto(i);
            QString linha = v.join(QLatin1Char('|'));
            if (!esquemaPg.isEmpty())
                linha.replace(esquemaPg + QLatin1Char('.'), QString());
            r << linha;
        }
    r.sort();
    return r;
}

QStringList Resumo(BancoTeste& t, bool doResumo) { return LinhasResumo(t, doResumo); }

QString Atualizador() { return QDir(QCoreApplication::applicationDirPath()).filePath(s("qoratualiza")); }

// A connection file of the test database in its folder, for the upgrade command.
QString ArquivoConexao(BancoTeste& t)
{
    gerador::EscreveArquivoConexao(t.pasta(), s("ATUAL.INI"), t.tipoBanco(), t.stringConexao());
    return QDir(t.pasta()).filePath(s("ATUAL.INI"));
}

} // namespace

TEST(AtualizacaoEsquema, BancoDeAntesDoResumoChegaAVersaoAtualComAsLinhasEOResumo)
{
    BancoTeste t(DdlLegado());
    PreencheLegado(t);
    EXPECT_EQ(esquema::versaoBanco(t.bd()), 1);
    const QStringList tabelasAntes = Tabelas(t);
    const QStringList antes = Linhas(t, tabelasAntes);
    ASSERT_GT(antes.size(), 40);
    ASSERT_TRUE(TemIndice(t, "CPRAOPFO_SBCT"));

    const auto r = esquema::atualizaEsquema(t.bd(), MotorTeste());
    EXPECT_EQ(r.de, 1);
    EXPECT_EQ(r.para, esquema::versaoEsquema());
    EXPECT_EQ(esquema::versaoBanco(t.bd()), esquema::versaoEsquema());
    EXPECT_EQ(Linhas(t, tabelasAntes), antes);
    // The same schema as a database made new by this build. The operations by subcentre and
    // start date are read through the index that also carries the order: the shorter one, which
    // only doubled the writes, is gone from the upgraded database and never made in a new one.
    // A subcentre's routing demand is found by the delivery key it serves, and the MRP capacity
    // demand by subcentre.
    BancoTeste nova;
    EXPECT_EQ(Objetos(t), Objetos(nova));
    for (BancoTeste* b : {&t, &nova}) {
        EXPECT_FALSE(TemIndice(*b, "CPRAOPFO_SBCT"));
        EXPECT_TRUE(TemIndice(*b, "CPRAOPFO_SBCT_OP"));
        EXPECT_TRUE(TemIndice(*b, "DEMANDAMSV_SBCT_CHAVE"));
        EXPECT_TRUE(TemIndice(*b, "DEMANDAMRP_SBCT"));
    }
    // A write of what the capacity recalculation reads raises its number, so a selection kept as
    // right is recalculated again.
    for (BancoTeste* b : {&t, &nova}) {
        const auto versao = [&] {
            return b->valor(EmPostgreSql() ? s("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM CAPACIDADEVERSAO_SEQ")
                                           : s("SELECT COALESCE(MAX(VERSAO), -1) FROM CAPACIDADEVERSAO"))
                .toLongLong();
        };
        const long long antes = versao();
        b->bd().executa(s("INSERT INTO CPRACALE (ACALE_DATA, ACALE_DATA_SEQ, ACALE_SEQ_PROD) VALUES ('20990101', 99999, '001')"));
        EXPECT_GT(versao(), antes);
        b->bd().executa(s("DELETE FROM CPRACALE WHERE ACALE_DATA = '20990101'"));
        // Also a table emptied at once, and a write of a session that set the recalculation's old
        // mark (PostgreSQL; SQLite has neither TRUNCATE nor such a setting).
        if (EmPostgreSql()) {
            const long long v = versao();
            b->bd().executa(s("TRUNCATE CPRACCMO"));
            EXPECT_GT(versao(), v);
            (void)b->bd().consulta(s("SELECT set_config('qor.capacidade', 'S', false)"));
            const long long v2 = versao();
            b->bd().executa(s("INSERT INTO CPRACALE (ACALE_DATA, ACALE_DATA_SEQ, ACALE_SEQ_PROD) VALUES ('20990101', 99999, '001')"));
            EXPECT_GT(versao(), v2);
            b->bd().executa(s("DELETE FROM CPRACALE WHERE ACALE_DATA = '20990101'"));
            (void)b->bd().consulta(s("SELECT set_config('qor.capacidade', '', false)"));
        }
    }
    // The period an earlier version recorded for the MSV routing-demand reload becomes a period
    // compared (step 40), its record and marks kept: the database taken back to version 39 with
    // a period recorded and upgraded again.
    {
        t.bd().executa(s("DELETE FROM CARGADEMANDAPERIODO"));
        t.bd().executa(s("INSERT INTO CARGADEMANDA (TABELA, EMPRESA, UNIDADE, DATA_INI, DATA_FIM)"
                         " VALUES ('DEMANDAMSV', '01', 'UN01', '20260101', '20260131')"));
        t.bd().executa(s("INSERT INTO DEMANDAMARCA (TABELA, EMPRESA, UNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO)"
                         " VALUES ('DEMANDAMSV', '01', 'UN01', 'APP1', 'PROD1', '01', '20260110')"));
        t.bd().executa(s("UPDATE QORVERSAO SET VERSAO = 39"));
        const auto r40 = esquema::atualizaEsquema(t.bd(), MotorTeste());
        EXPECT_EQ(r40.de, 39);
        EXPECT_EQ(r40.para, esquema::versaoEsquema());
        EXPECT_EQ(LinhasLidas(t.bd().consulta(s("SELECT TABELA, EMPRESA, UNIDADE, DATA_INI, DATA_FIM FROM CARGADEMANDAPERIODO")), s(" ")),
                  QStringList{s("DEMANDAMSV 01 UN01 20260101 20260131")});
        EXPECT_EQ(t.conta(s("CARGADEMANDA")), 1);
        EXPECT_EQ(t.conta(s("DEMANDAMARCA")), 1);
        EXPECT_EQ(Objetos(t), Objetos(nova));
        t.bd().executa(s("DELETE FROM CARGADEMANDAPERIODO"));
        t.bd().executa(s("DELETE FROM CARGADEMANDA"));
        t.bd().executa(s("DELETE FROM DEMANDAMARCA"));
    }
    // The summary of the rows present, and its triggers at work from now on.
    const QStringList resumo = Resumo(t, true);
    EXPECT_GE(resumo.size(), 6);
    EXPECT_EQ(resumo, Resumo(t, false));
    t.bd().executa(s("UPDATE VNDAMSET SET AMSET_QTD_ENTREGUE = 1, AMSET_FLAGS = ' ' WHERE AMSET_ENTRE_CONT = '20260113'"));
    t.bd().executa(s("DELETE FROM DEMANDAMSV WHERE PERIODO = '20260110' AND OPERACAO = '0010'"));
    EXPECT_NE(Resumo(t, true), resumo);
    EXPECT_EQ(Resumo(t, true), Resumo(t, false));

    // A second run finds the current version and changes nothing.
    const QStringList tudo = Linhas(t, Tabelas(t));
    const QStringList objetos = Objetos(t);
    const auto r2 = esquema::atualizaEsquema(t.bd(), MotorTeste());
    EXPECT_EQ(r2.de, esquema::versaoEsquema());
    EXPECT_EQ(r2.para, r2.de);
    EXPECT_EQ(Linhas(t, Tabelas(t)), tudo);
    EXPECT_EQ(Objetos(t), objetos);

    // A database of a later build is refused and left as it is.
    t.bd().executa(s("UPDATE QORVERSAO SET VERSAO = %1").arg(esquema::versaoEsquema() + 1));
    EXPECT_THROW(esquema::atualizaEsquema(t.bd(), MotorTeste()), plat::Erro);
    EXPECT_FALSE(t.bd().emTransacao());
    EXPECT_EQ(esquema::versaoBanco(t.bd()), esquema::versaoEsquema() + 1);
}

TEST(AtualizacaoEsquema, ComandoInterrompidoDeixaAVersaoAntigaInteira)
{
    BancoTeste t(DdlLegado());
    PreencheLegado(t);
    const QStringList tabelas = Tabelas(t);
    const QStringList antes = Linhas(t, tabelas);
    const QString conexao = ArquivoConexao(t);

    // Killed with everything written but not confirmed.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(s("QOR_TESTE_PARA_ANTES_DE_CONFIRMAR"), s("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Atualizador(), {conexao});
    ASSERT_TRUE(p.waitForStarted());
    QString saida;
    while (!saida.contains(s("Confirmando")) && p.state() == QProcess::Running && p.waitForReadyRead(60000))
        saida += QString::fromUtf8(p.readAll());
    ASSERT_TRUE(saida.contains(s("Passo 2"))) << saida.toStdString();
    ASSERT_TRUE(saida.contains(s("Confirmando"))) << saida.toStdString();
    ::kill(pid_t(p.processId()), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(esquema::versaoBanco(t.bd()), 1);
    EXPECT_EQ(Tabelas(t), tabelas);
    EXPECT_EQ(Linhas(t, tabelas), antes);

    // The command run again to its end; then once more, with nothing to do.
    const auto roda = [&] {
        QProcess q;
        q.setProcessChannelMode(QProcess::MergedChannels);
        q.start(Atualizador(), {conexao});
        EXPECT_TRUE(q.waitForFinished(120000));
        EXPECT_EQ(q.exitCode(), 0);
        return QString::fromUtf8(q.readAll());
    };
    EXPECT_TRUE(roda().contains(s("Banco atualizado da versão 1 para a versão %1.").arg(esquema::versaoEsquema())));
    EXPECT_EQ(esquema::versaoBanco(t.bd()), esquema::versaoEsquema());
    EXPECT_EQ(Linhas(t, tabelas), antes);
    EXPECT_EQ(Resumo(t, true), Resumo(t, false));
    EXPECT_EQ(roda().trimmed(), s("O banco já está na versão %1.").arg(esquema::versaoEsquema()));
}

TEST(AtualizacaoEsquema, EstatisticasAmostradasDoSqliteSaoRefeitasSobreOsIndicesInteiros)
{
    // Statistics sampled from an index's first entries, as earlier builds left them on closing,
    // took the company every delivery shares for a key of a few hundred rows. The upgrade counts
    // the analysed tables' indexes whole and adds no statistics to a table that had none.
    QOR_SO_SQLITE();
    BancoTeste t(DdlLegado());
    PreencheLegado(t);
    t.bd().executa(s("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 1999)"
                     " INSERT INTO VNDAMSET (AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV,"
                     " AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_FLAGS) SELECT '01', 'UN01', 'APP1', 'PROD1', '01',"
                     " printf('%08d', I), '1', 'F' FROM N"));
    const int linhas = t.conta(s("VNDAMSET"));
    t.bd().executa(s("PRAGMA analysis_limit = 400"));
    t.bd().executa(s("ANALYZE VNDAMSET"));
    const auto estatistica = [&](const char* indice) {
        return t.valor(s("SELECT stat FROM sqlite_stat1 WHERE idx = '%1'").arg(s(indice))).toString();
    };
    ASSERT_NE(estatistica("VNDAMSET_PREV").section(QLatin1Char(' '), 0, 1), s("%1 %1").arg(linhas));

    esquema::atualizaEsquema(t.bd(), MotorTeste());
    for (const char* indice : {"VNDAMSET_PREV", "VNDAMSET_CONT"})
        EXPECT_EQ(estatistica(indice).section(QLatin1Char(' '), 0, 2).toStdString(), s("%1 %1 %1").arg(linhas).toStdString())
            << indice;
    EXPECT_EQ(t.valor(s("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl <> 'VNDAMSET'")).toInt(), 0);
    BancoTeste nova;
    EXPECT_EQ(Objetos(t), Objetos(nova));
}

TEST(AtualizacaoEsquema, PassosNumeradosSemFaltaEBancoNovoNaVersaoAtual)
{
    // Every step has its number in order (a gap throws when the steps are read), and a new
    // database starts at the last one.
    EXPECT_GE(esquema::versaoEsquema(), 2);
    BancoTeste t;
    EXPECT_EQ(esquema::versaoBanco(t.bd()), esquema::versaoEsquema());
    EXPECT_EQ(t.conta(s("QORVERSAO")), 1);
    BancoTeste vazio{QStringList()};
    EXPECT_EQ(esquema::versaoBanco(vazio.bd()), 0);
}
