// The demo plant: a coherent database that the later parts of the system can trust.

#include "support/Fixture.h"

#include "tools/gerador/Gerador.h"
#include "platform/StringConexao.h"
#include "schema/Esquema.h"
#include "common/base/Sql.h"
#include "common/sessao/ModConexao.h"
#include "crp/eventos/EstruturaEvento.h"
#include "crp/eventos/EventoDetalhado.h"
#include "sfc/manutencao/DetalhesOrdem.h"
#include "sfc/manutencao/SubcentroOP.h"
#include "slp/pedidos/AlteracaoStatus.h"
#include "slp/pedidos/PedidosVenda.h"
#include "slp/pedidos/SelecaoParcelas.h"
#include "slp/planejamento/PlanejamentoPedidos.h"
#include "mps/compras/EntregasOC.h"
#include "mps/compras/Requisicoes.h"
#include "mps/estoque/EntregasPV.h"
#include "mps/estoque/EstoqueItem.h"
#include "mps/producao/AlocacoesItem.h"
#include "crp/eventos/EstoqueVirtualItem.h"
#include "tab/autorizacao/ConsultaAutorizacoes.h"
#include "tab/utilitarios/ConsultaConexoes.h"
#include "crp/eventos/EventosAtraso.h"
#include "crp/plano/PlanoProducao.h"
#include "crp/ocupacao/DemandaSubcentroMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/Semanas.h"
#include "common/capacidade/SqlOcupacao.h"
#include "common/planejamento/ModEspMPS.h"
#include "sfc/plano/PlanoTurnos.h"
#include "sfc/acompanhamento/PerformanceAnual.h"
#include "sfc/acompanhamento/ProducaoAplicacao.h"
#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/acompanhamento/ResumoSemana.h"
#include "sfc/acompanhamento/OrdensExplodidas.h"
#include "sfc/acompanhamento/ResumoOrdens.h"
#include "common/base/Sql.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <QDate>
#include <QMap>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::teste;

namespace {

const QDate kHoje(2026, 12, 14);

QString s(const char* t) { return QString::fromUtf8(t); }

struct Planta {
    BancoTeste t;
    qor::gerador::ResumoPlanta resumo;
    explicit Planta(const QDate& hoje = kHoje) { resumo = qor::gerador::PreenchePlanta(t.bd(), 1, hoje); }
    long long n(const char* sql) { return t.valor(s(sql)).toLongLong(); }
    double x(const QString& sql) { return t.valor(sql).toDouble(); }
};

// Digest of a query's rows, to compare two databases.
QByteArray digest(BancoTeste& t, const QString& sql)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    auto rs = t.bd().consulta(sql);
    for (; !rs.eof(); rs.proximo())
        for (int i = 0; i < rs.totalCampos(); ++i) {
            h.addData(rs.texto(i).toUtf8());
            h.addData("|");
        }
    return h.result();
}

} // namespace

// The generator's connection file of a PostgreSQL plant holds the server password: whatever the
// umask, only its owner reads it, also when it replaces a file others could read.
TEST(PlantaDemo, ArquivoDeConexaoSoODonoLe)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(u"DEMO-PG.INI"_s);
    const QString conexao = u"DRIVER={PostgreSQL Unicode};Server=db;Uid=plan;Pwd=segredo;"_s;
    const auto modo = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    const mode_t antes = ::umask(022);
    qor::gerador::EscreveArquivoConexao(dir.path(), u"DEMO-PG.INI"_s, u"POSTGRESQL"_s, conexao);
    EXPECT_EQ(modo(), 0600);
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0644), 0);
    qor::gerador::EscreveArquivoConexao(dir.path(), u"DEMO-PG.INI"_s, u"POSTGRESQL"_s, conexao);
    ::umask(antes);
    EXPECT_EQ(modo(), 0600);
    const qor::ArquivoConexao lido = qor::LeArquivoConexao(caminho);
    EXPECT_EQ(lido.tipoBanco, u"POSTGRESQL"_s);
    // With the driver's logs off, which the string did not set.
    EXPECT_EQ(lido.stringConexao, conexao + u"CommLog=0;Debug=0;"_s);
    EXPECT_EQ(lido.sepDecimal, u"."_s);
}

// The generator run as a command: the server password never on its command line, where every
// account of the workstation reads it (it comes from PGPASSWORD or the standard input), and a
// new SQLite database for its account alone.
TEST(PlantaDemo, GeradorSemSenhaNaLinhaDeComando)
{
    BancoTeste t;
    const QString pastaBin = QCoreApplication::applicationDirPath();
    const QString nome = u"G%1.INI"_s.arg(QCoreApplication::applicationPid() % 100000);
    const QString ini = QDir(pastaBin).filePath(nome);
    struct Resultado {
        int saida;
        QByteArray err;
    };
    const auto gera = [&](const QStringList& argumentos, const QString& pgpassword, const QByteArray& entrada) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"PGPASSWORD"_s);
        if (!pgpassword.isEmpty())
            env.insert(u"PGPASSWORD"_s, pgpassword);
        p.setProcessEnvironment(env);
        p.start(QDir(pastaBin).filePath(u"qorgera"_s), argumentos + QStringList{u"--conexao"_s, nome});
        p.write(entrada);
        p.closeWriteChannel();
        const bool terminou = p.waitForFinished(120000);
        return Resultado{terminou ? p.exitCode() : -1, p.readAllStandardOutput() + p.readAllStandardError()};
    };
    QFile::remove(ini);
    if (!EmPostgreSql()) {
        const QString banco = QDir(t.pasta()).filePath(u"gerado.db"_s);
        const mode_t antes = ::umask(022);
        const Resultado r = gera({u"--banco"_s, banco}, QString(), QByteArray());
        ::umask(antes);
        EXPECT_EQ(r.saida, 0) << r.err.constData();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(banco).constData(), &st), 0);
        EXPECT_EQ(int(st.st_mode & 0777), 0600);
        QFile::remove(ini);
        return;
    }
    // The test's string without its password (the fixture's server takes one).
    QString semSenha = t.stringConexao();
    const QString senha = plat::AtributoConexao(semSenha, u"Pwd"_s);
    semSenha.remove(QRegularExpression(u"(^|;)Pwd=[^;]*"_s, QRegularExpression::CaseInsensitiveOption));
    ASSERT_FALSE(plat::TemAtributoConexao(semSenha, u"Pwd"_s));
    // Refused with the password in its arguments: nothing is written.
    const Resultado recusado = gera({u"--postgresql"_s, t.stringConexao()}, QString(), QByteArray());
    EXPECT_EQ(recusado.saida, 2) << recusado.err.constData();
    EXPECT_TRUE(recusado.err.contains("PGPASSWORD")) << recusado.err.constData();
    EXPECT_FALSE(QFileInfo::exists(ini));
    // From the environment and from the standard input the password reaches the connection
    // file the programs read (the plant exists: the file alone is written).
    struct Caso {
        const char* oque;
        QStringList extra;
        QString pgpassword;
        QByteArray entrada;
    };
    const Caso casos[] = {
        {"PGPASSWORD", {}, senha, QByteArray()},
        {"standard input", {u"--senha-stdin"_s}, QString(), (senha + QLatin1Char('\n')).toUtf8()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        QFile::remove(ini);
        const Resultado r = gera(QStringList{u"--postgresql"_s, semSenha} + c.extra, c.pgpassword, c.entrada);
        EXPECT_EQ(r.saida, 0) << r.err.constData();
        const qor::ArquivoConexao lido = qor::LeArquivoConexao(ini);
        EXPECT_EQ(plat::AtributoConexao(lido.stringConexao, u"Pwd"_s), senha) << lido.stringConexao.toStdString();
        EXPECT_EQ(plat::AtributoConexao(lido.stringConexao, u"CommLog"_s), u"0"_s);
        EXPECT_EQ(qor::esquema::versaoBanco(*plat::BancoDados::abre(lido.stringConexao)), qor::esquema::versaoEsquema());
    }
    QFile::remove(ini);
}

TEST(PlantaDemo, CompletaEDeterministicaParaUmaData)
{
    Planta a;
    // Every kind of row is there.
    for (const char* tabela : {"ENGAITCD", "ENGAITDT", "ENGAESTE", "ENGAFOSC", "CPRACALE", "CPRACPCA", "CPRACCTR", "GRLASBCT",
                               "GRLACTRB", "CPRACTCT", "CPRACCMO", "VNDAMSVN", "VNDAMSET", "DEMANDAMSV", "PLNAEVEN", "PLNAEVOR",
                               "CPRAOPSF", "CPRAOPFO", "INFOOPFO", "ADMAALOC", "GERAOPMPS", "CGQAMDLC", "CPRAOPTR", "ADMAESTQ",
                               "GRLALOCA", "ADMAPEST", "VNDAPECD", "VNDAPEIT", "VNDAPEPC", "VNDANFCD", "VNDANFLN", "VNDANFTR",
                               "VNDANFRL", "VNDAOECD", "SUPAOCCD", "SUPAOCIT", "SUPAOCPC", "SUPARCCD", "SUPARCPC", "SUPAEMPR",
                               "CPRASQPR", "SeqEntreProduto", "PermStatusP", "PROCGERAOP", "GRLAPCGQ", "ADMACARD",
                               "VERSAOPMMPS", "ADMANRMI"})
        EXPECT_GT(a.t.conta(s(tabela)), 0) << tabela;
    // The shell rows are kept.
    EXPECT_EQ(a.t.conta(s("GRLATABS"), s("ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = 'PARAM-SIS'")), 1);
    EXPECT_EQ(a.t.conta(s("GRLAMATR"), s("AMATR_MATRICULA = 'DEMO'")), 1);
    EXPECT_EQ(a.resumo.linhas(s("VNDAMSET")), a.t.conta(s("VNDAMSET")));

    // Deliveries in every status; orders open, released and closed.
    EXPECT_EQ(a.n("SELECT COUNT(DISTINCT AMSET_FLAGS) FROM VNDAMSET"), 5);
    EXPECT_GT(a.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_EFET = '00000000' AND AOPSF_DATA_TER = '00000000'"), 0);
    EXPECT_GT(a.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_EFET <> '00000000' AND AOPSF_DATA_TER = '00000000'"), 0);
    EXPECT_GT(a.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_TER <> '00000000'"), 0);
    // Dated around the reference day.
    EXPECT_GT(a.n("SELECT COUNT(*) FROM VNDAMSET WHERE AMSET_ENTRE_CONT < '20261214'"), 0);
    EXPECT_GT(a.n("SELECT COUNT(*) FROM VNDAMSET WHERE AMSET_ENTRE_CONT > '20270301'"), 0);
    EXPECT_EQ(a.n("SELECT COUNT(*) FROM VNDAMSET WHERE AMSET_ENTRE_CONT < '20261001' OR AMSET_ENTRE_CONT > '20270601'"), 0);

    // The same day gives the same plant.
    Planta b;
    for (const char* sql : {"SELECT * FROM VNDAMSET ORDER BY 1, 2, 3, 4, 5, 6, 7", "SELECT * FROM PLNAEVEN ORDER BY 3",
                            "SELECT * FROM CPRAOPFO ORDER BY 3, 4, 5", "SELECT * FROM ADMAESTQ ORDER BY 3, 4",
                            "SELECT * FROM CPRACCMO ORDER BY 1, 2, 3"})
        EXPECT_EQ(digest(a.t, s(sql)), digest(b.t, s(sql))) << sql;
}

TEST(PlantaDemo, CalendarioContaOsDiasDeProducao)
{
    Planta p;
    auto rs = p.t.bd().consulta(s("SELECT ACALE_DATA, ACALE_DATA_SEQ, ACALE_SEQ_PROD, ACALE_SEQ_ADM, ACALE_PERIODO, ACALE_ANO2, "
                                  "ACALE_HOR_PROD_01 FROM CPRACALE ORDER BY ACALE_DATA"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.texto(0), s("20250101"));
    QDate anterior;
    long long seqAnterior = 0;
    int prod = 0, adm = 0, ano = 0;
    for (; !rs.eof(); rs.proximo()) {
        const QDate d = QDate::fromString(rs.texto(0), s("yyyyMMdd"));
        ASSERT_TRUE(d.isValid()) << rs.texto(0).toStdString();
        if (anterior.isValid()) {
            ASSERT_EQ(anterior.addDays(1), d) << "the calendar has a gap";
            ASSERT_EQ(rs.campo(1).toLongLong(), seqAnterior + 1) << "running day numbers are consecutive";
        }
        if (d.year() != ano) {
            ano = d.year();
            prod = adm = 0;
        }
        const bool fimDeSemana = d.dayOfWeek() >= 6;
        const bool natal = d.month() == 12 && d.day() == 25;
        const QString seqProd = rs.texto(2), seqAdm = rs.texto(3);
        if (fimDeSemana || natal) {
            EXPECT_EQ(seqProd, s("000")) << rs.texto(0).toStdString();
            EXPECT_EQ(seqAdm, s("000")) << rs.texto(0).toStdString();
            EXPECT_DOUBLE_EQ(rs.campo(6).toDouble(), 0.0);
        }
        // Production and administrative days are counted through each year.
        if (seqProd != s("000")) {
            EXPECT_EQ(seqProd.toInt(), ++prod) << rs.texto(0).toStdString();
        }
        if (seqAdm != s("000")) {
            EXPECT_EQ(seqAdm.toInt(), ++adm) << rs.texto(0).toStdString();
        }
        int anoSemana = 0;
        const int semana = d.weekNumber(&anoSemana);
        EXPECT_EQ(rs.texto(4), s("0") + QString::number(semana).rightJustified(2, QLatin1Char('0')));
        EXPECT_EQ(rs.texto(5), QString::number(anoSemana));
        anterior = d;
        seqAnterior = rs.campo(1).toLongLong();
    }
    EXPECT_EQ(anterior, QDate(2028, 12, 31));
    // Christmas eve: the office works, production stops.
    EXPECT_EQ(p.t.valor(s("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = '20261224'")).toString(), s("000"));
    EXPECT_NE(p.t.valor(s("SELECT ACALE_SEQ_ADM FROM CPRACALE WHERE ACALE_DATA = '20261224'")).toString(), s("000"));
}

TEST(PlantaDemo, DemandaDeRoteiroDeCadaEntregaEhORoteiroPrimario)
{
    Planta p;
    // Every primary operation of every delivery's product has its demand row, with the
    // routing's subcentre, times, lot and operators.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM VNDAMSET M, ENGAFOSC F "
                  " WHERE F.AFOSC_COD_ITEM = M.AMSET_PRODUTO AND F.AFOSC_REV_ITEM = M.AMSET_REV AND F.AFOSC_PRIO_SCT = '00' "
                  "   AND NOT EXISTS (SELECT 1 FROM DEMANDAMSV D WHERE D.CODIGOEMP = M.AMSET_EMPRESA "
                  "       AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO "
                  "       AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT "
                  "       AND D.OPERACAO = F.AFOSC_OPERACAO AND D.SUBCENTRO = F.AFOSC_SUBCENTRO "
                  "       AND D.PREPARACAO = F.AFOSC_PREPARACAO AND D.EXECUCAO = F.AFOSC_EXECUCAO "
                  "       AND D.LOTE_PROD = F.AFOSC_LT_PRODUCAO AND D.NRO_OPERADOR = F.AFOSC_NRO_OPERADOR)"),
              0);
    // And nothing else: every row belongs to a delivery and to a primary operation.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM DEMANDAMSV D WHERE NOT EXISTS (SELECT 1 FROM VNDAMSET M "
                  "   WHERE M.AMSET_EMPRESA = D.CODIGOEMP AND M.AMSET_UNIDADE = D.CODIGOUNIDADE "
                  "     AND M.AMSET_APLICACAO = D.APLICACAO AND M.AMSET_PRODUTO = D.PRODUTO AND M.AMSET_REV = D.REVISAO "
                  "     AND M.AMSET_ENTRE_CONT = D.PERIODO) "
                  " OR NOT EXISTS (SELECT 1 FROM ENGAFOSC F WHERE F.AFOSC_COD_ITEM = D.PRODUTO "
                  "     AND F.AFOSC_REV_ITEM = D.REVISAO AND F.AFOSC_OPERACAO = D.OPERACAO AND F.AFOSC_PRIO_SCT = '00')"),
              0);
    // Deliveries differing only in priority share their rows.
    EXPECT_GT(p.n("SELECT COUNT(*) FROM VNDAMSET A, VNDAMSET B WHERE A.AMSET_APLICACAO = B.AMSET_APLICACAO "
                  "   AND A.AMSET_PRODUTO = B.AMSET_PRODUTO AND A.AMSET_ENTRE_CONT = B.AMSET_ENTRE_CONT "
                  "   AND A.AMSET_PRIORIDADE < B.AMSET_PRIORIDADE"),
              0);
    // Every header has deliveries and every delivery a header (the key refuses the rest).
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM VNDAMSVN N WHERE NOT EXISTS (SELECT 1 FROM VNDAMSET M "
                  " WHERE M.AMSET_APLICACAO = N.AMSVN_APLICACAO AND M.AMSET_PRODUTO = N.AMSVN_PRODUTO AND M.AMSET_REV = N.AMSVN_REV)"),
              0);
}

TEST(PlantaDemo, ArvoresDeEventosPartemDasEntregas)
{
    Planta p;
    ASSERT_GT(p.t.conta(s("PLNAEVEN")), 100);
    // Each root event is the first event of exactly its delivery, for the quantity the MRP
    // run saw (nothing for a finalised delivery), but the one event whose delivery was deleted
    // after the run.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM PLNAEVEN R WHERE R.AEVEN_P_SUPERIOR = '0000000000' AND NOT EXISTS ("
                  "  SELECT 1 FROM VNDAMSET M WHERE M.AMSET_PRIM_EVENTO = R.AEVEN_NUM_EVENTO "
                  "     AND M.AMSET_EMPRESA = R.AEVEN_EMPRESA AND M.AMSET_UNIDADE = R.AEVEN_UNIDADE "
                  "     AND M.AMSET_APLICACAO = R.AEVEN_APLICACAO AND M.AMSET_PRODUTO = R.AEVEN_PRODUTO "
                  "     AND M.AMSET_REV = R.AEVEN_REV_PRODUTO AND M.AMSET_ENTRE_CONT = R.AEVEN_DAT_ENT_P "
                  "     AND M.AMSET_PRIORIDADE = R.AEVEN_PRIORIDADE AND R.AEVEN_COD_ITEM = M.AMSET_PRODUTO "
                  "     AND R.AEVEN_NIVEL = 1 AND R.AEVEN_QTD_ESTRUT = 1 "
                  "     AND ((M.AMSET_FLAGS = 'F' AND R.AEVEN_QTD_BRUTA = 0) OR R.AEVEN_QTD_BRUTA = M.AMSET_QTD_ORIGINAL))"),
              1);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM VNDAMSET M WHERE M.AMSET_PRIM_EVENTO <> '0000000000' AND NOT EXISTS ("
                  "  SELECT 1 FROM PLNAEVEN R WHERE R.AEVEN_NUM_EVENTO = M.AMSET_PRIM_EVENTO AND R.AEVEN_P_SUPERIOR = '0000000000')"),
              0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM VNDAMSET WHERE AMSET_FLAGS = ' ' AND AMSET_PRIM_EVENTO <> '0000000000'"), 0);
    // Every other event hangs under a parent of the same delivery, one level up, for a
    // component of the parent's structure, with the parent's requirement times its quantity
    // and its end at the parent's start; all but the one bought event the structure comparison's
    // delivery holds 7 above its structure, so that the comparison shows a difference.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM PLNAEVEN C WHERE C.AEVEN_P_SUPERIOR <> '0000000000' AND NOT EXISTS ("
                  "  SELECT 1 FROM PLNAEVEN P, ENGAESTE E WHERE P.AEVEN_EMPRESA = C.AEVEN_EMPRESA "
                  "     AND P.AEVEN_UNIDADE = C.AEVEN_UNIDADE AND P.AEVEN_NUM_EVENTO = C.AEVEN_P_SUPERIOR "
                  "     AND P.AEVEN_APLICACAO = C.AEVEN_APLICACAO AND P.AEVEN_PRODUTO = C.AEVEN_PRODUTO "
                  "     AND P.AEVEN_REV_PRODUTO = C.AEVEN_REV_PRODUTO AND P.AEVEN_DAT_ENT_P = C.AEVEN_DAT_ENT_P "
                  "     AND P.AEVEN_PRIORIDADE = C.AEVEN_PRIORIDADE AND P.AEVEN_NIVEL = C.AEVEN_NIVEL - 1 "
                  "     AND P.AEVEN_COD_ITEM = C.AEVEN_COD_ITEM_PAI AND P.AEVEN_REVISAO_ITEM = C.AEVEN_REV_ITEM_PAI "
                  "     AND E.AESTE_COD_PRODUTO = P.AEVEN_COD_ITEM AND E.AESTE_REV_PRODUTO = P.AEVEN_REVISAO_ITEM "
                  "     AND E.AESTE_COD_COMP = C.AEVEN_COD_ITEM AND E.AESTE_QNT_UTIL = C.AEVEN_QTD_ESTRUT "
                  "     AND ABS(C.AEVEN_QTD_BRUTA - P.AEVEN_QTD_BRUTA * C.AEVEN_QTD_ESTRUT) < 0.001 "
                  "     AND C.AEVEN_QTD_ALOCAR = C.AEVEN_QTD_BRUTA AND C.AEVEN_DATA_TERMINO = P.AEVEN_DATA_INICIO)"),
              1);
    // Every component of the structure has its event, and the link to the children is the
    // first child's number (0 without children).
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM PLNAEVEN P WHERE (SELECT COUNT(*) FROM PLNAEVEN C "
                  "   WHERE C.AEVEN_EMPRESA = P.AEVEN_EMPRESA AND C.AEVEN_UNIDADE = P.AEVEN_UNIDADE "
                  "     AND C.AEVEN_P_SUPERIOR = P.AEVEN_NUM_EVENTO) <> (SELECT COUNT(*) FROM ENGAESTE "
                  "   WHERE AESTE_COD_PRODUTO = P.AEVEN_COD_ITEM AND AESTE_REV_PRODUTO = P.AEVEN_REVISAO_ITEM)"),
              0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM PLNAEVEN P WHERE (P.AEVEN_P_INFERIOR = 0) <> NOT EXISTS (SELECT 1 FROM PLNAEVEN C "
                  "   WHERE C.AEVEN_P_SUPERIOR = P.AEVEN_NUM_EVENTO) "
                  " OR (P.AEVEN_P_INFERIOR <> 0 AND NOT EXISTS (SELECT 1 FROM PLNAEVEN C "
                  "   WHERE C.AEVEN_P_SUPERIOR = P.AEVEN_NUM_EVENTO AND CAST(C.AEVEN_NUM_EVENTO AS INTEGER) = P.AEVEN_P_INFERIOR))"),
              0);
    // Event dates are running day numbers of the calendar.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM PLNAEVEN E WHERE E.AEVEN_DATA_INICIO > E.AEVEN_DATA_TERMINO "
                  " OR NOT EXISTS (SELECT 1 FROM CPRACALE WHERE ACALE_DATA_SEQ = E.AEVEN_DATA_INICIO)"),
              0);
    // Events linked to orders are firm, and the orders make the event's item (but the one link
    // whose order is gone).
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM PLNAEVOR O, PLNAEVEN E WHERE E.AEVEN_NUM_EVENTO = O.AEVOR_NUM_EVENTO "
                  " AND (E.AEVEN_TIPO_EVENTO <> 'F' OR (O.AEVOR_TIPO_ORDEM = 'OP' AND NOT EXISTS (SELECT 1 FROM CPRAOPSF "
                  "   WHERE AOPSF_NUM_OP = O.AEVOR_ORDEM_N AND AOPSF_COD_ITEM = E.AEVEN_COD_ITEM)) "
                  " OR (O.AEVOR_TIPO_ORDEM = 'RC' AND NOT EXISTS (SELECT 1 FROM SUPARCCD, SUPARCPC "
                  "   WHERE ARCCD_RC = O.AEVOR_ORDEM_N AND ARCCD_COD_ITEM = E.AEVEN_COD_ITEM "
                  "     AND ARCPC_RC = ARCCD_RC AND ARCPC_PARCELA = O.AEVOR_LINHA_ORDEM)))"),
              1);
    EXPECT_GT(p.n("SELECT COUNT(*) FROM PLNAEVOR WHERE AEVOR_TIPO_ORDEM = 'RC'"), 0);
}

// What the MRP events' detail forms find: an event whose delivery is gone (its detail shows no
// delivery), events with a parent and a child, trees four levels deep over made ("F", "X") and
// bought items, events linked to free and effectivated orders, to requisition instalments and to
// an order that is gone, events without documents or children, and requisitions open and taken
// by a purchase order.
TEST(PlantaDemo, EventosDoMrpEOsSeusDetalhes)
{
    Planta p;
    qor::Contexto& c = p.t.ctx();
    const qor::crp::EventoDetalhado semEntrega = qor::crp::LeEventoDetalhado(c, s("0000009001"));
    ASSERT_TRUE(semEntrega.evento.has_value());
    EXPECT_FALSE(semEntrega.entrega.has_value());
    const QString meio = p.t.valor(s("SELECT MIN(AEVEN_NUM_EVENTO) FROM PLNAEVEN WHERE AEVEN_P_SUPERIOR <> '0000000000'"
                                     " AND AEVEN_P_INFERIOR <> 0")).toString();
    const qor::crp::EventoDetalhado d = qor::crp::LeEventoDetalhado(c, meio);
    EXPECT_TRUE(d.pai && d.filho && d.entrega) << meio.toStdString();

    EXPECT_GE(p.n("SELECT MAX(AEVEN_NIVEL) FROM PLNAEVEN"), 4);
    // Parents of every kind of made item, and bought leaves.
    for (const char* tipo : {"F", "X"})
        EXPECT_GT(p.t.valor(s("SELECT COUNT(*) FROM PLNAEVEN E, GRLAPROC P WHERE P.APROC_CODIGO = E.AEVEN_PROCEDENCIA"
                              " AND P.APROC_TIPO = '%1' AND E.AEVEN_P_INFERIOR <> 0").arg(s(tipo))).toLongLong(), 0) << tipo;
    EXPECT_GT(p.n("SELECT COUNT(*) FROM PLNAEVEN E, GRLAPROC P WHERE P.APROC_CODIGO = E.AEVEN_PROCEDENCIA"
                  " AND P.APROC_TIPO = 'C' AND E.AEVEN_P_INFERIOR = 0"), 0);
    // Documents: free and effectivated orders, requisitions, one order gone; events without any.
    EXPECT_GT(p.n("SELECT COUNT(*) FROM PLNAEVOR, CPRAOPSF WHERE AOPSF_NUM_OP = AEVOR_ORDEM_N AND AOPSF_DATA_EFET = '00000000'"), 0);
    EXPECT_GT(p.n("SELECT COUNT(*) FROM PLNAEVOR, CPRAOPSF WHERE AOPSF_NUM_OP = AEVOR_ORDEM_N AND AOPSF_DATA_EFET <> '00000000'"), 0);
    EXPECT_GT(p.n("SELECT COUNT(*) FROM PLNAEVOR, SUPARCPC WHERE AEVOR_TIPO_ORDEM = 'RC' AND ARCPC_RC = AEVOR_ORDEM_N"
                  " AND ARCPC_PARCELA = AEVOR_LINHA_ORDEM"), 0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM PLNAEVOR WHERE AEVOR_TIPO_ORDEM = 'OP'"
                  " AND NOT EXISTS (SELECT 1 FROM CPRAOPSF WHERE AOPSF_NUM_OP = AEVOR_ORDEM_N)"), 1);
    EXPECT_GT(p.n("SELECT COUNT(*) FROM PLNAEVEN E WHERE E.AEVEN_P_INFERIOR <> 0 AND NOT EXISTS (SELECT 1 FROM PLNAEVOR"
                  " WHERE AEVOR_NUM_EVENTO = E.AEVEN_NUM_EVENTO)"), 0);
    // Requisitions taken by a purchase order and not.
    EXPECT_GT(p.n("SELECT COUNT(*) FROM SUPARCCD WHERE EXISTS (SELECT 1 FROM SUPAOCIT WHERE AOCIT_RC = ARCCD_RC)"), 0);
    EXPECT_GT(p.n("SELECT COUNT(*) FROM SUPARCCD WHERE NOT EXISTS (SELECT 1 FROM SUPAOCIT WHERE AOCIT_RC = ARCCD_RC)"), 0);
}

// The structure forms on the demo plant: a root event with documents whose children have
// documents too, its first level with and without the documents, and a child opened below it.
TEST(PlantaDemo, EstruturaDeUmEventoComDocumentos)
{
    Planta p;
    qor::Contexto& c = p.t.ctx();
    const QString raiz = p.t.valor(s("SELECT MIN(E.AEVEN_NUM_EVENTO) FROM PLNAEVEN E WHERE E.AEVEN_P_SUPERIOR = '0000000000'"
                                     " AND E.AEVEN_P_INFERIOR <> 0 AND EXISTS (SELECT 1 FROM PLNAEVOR WHERE AEVOR_NUM_EVENTO = E.AEVEN_NUM_EVENTO)"
                                     " AND EXISTS (SELECT 1 FROM PLNAEVOR, PLNAEVEN F WHERE F.AEVEN_P_SUPERIOR = E.AEVEN_NUM_EVENTO"
                                     " AND AEVOR_NUM_EVENTO = F.AEVEN_NUM_EVENTO)")).toString();
    ASSERT_FALSE(raiz.isEmpty());
    using qor::crp::TipoLinhaEstrutura;
    for (const bool documentos : {false, true}) {
        qor::crp::EstruturaEvento e(documentos);
        e.carrega(c, raiz);
        EXPECT_EQ(e.documentos().isEmpty(), !documentos) << documentos;
        bool abriu = false;
        for (int i = 0; i < e.linhas().size() && !abriu; ++i)
            abriu = e.linhas().at(i).tipo == TipoLinhaEstrutura::Evento && e.alterna(c, i);
        EXPECT_TRUE(abriu) << documentos;
        QMap<int, int> eventos;
        int docs = 0;
        for (const qor::crp::LinhaEstrutura& l : e.linhas()) {
            eventos[l.nivel] += l.tipo == TipoLinhaEstrutura::Evento ? 1 : 0;
            docs += l.tipo == TipoLinhaEstrutura::Documento ? 1 : 0;
        }
        EXPECT_GT(eventos.value(1), 0) << documentos;
        EXPECT_GT(eventos.value(2), 0) << documentos;
        EXPECT_EQ(docs > 0, documentos) << documentos;
    }
}

TEST(PlantaDemo, OrdensSeguemORoteiroEAEstrutura)
{
    Planta p;
    // The operations of an order are its item's primary routing.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRAOPSF S WHERE (SELECT COUNT(*) FROM CPRAOPFO O, ENGAFOSC F "
                  "   WHERE O.AOPFO_EMPRESA = S.AOPSF_EMPRESA AND O.AOPFO_UNIDADE = S.AOPSF_UNIDADE "
                  "     AND O.AOPFO_NUM_OP = S.AOPSF_NUM_OP AND F.AFOSC_COD_ITEM = S.AOPSF_COD_ITEM "
                  "     AND F.AFOSC_REV_ITEM = S.AOPSF_REVISAO AND F.AFOSC_REV_FO = S.AOPSF_REV_FO "
                  "     AND F.AFOSC_OPERACAO = O.AOPFO_OPERACAO AND F.AFOSC_PRIO_SCT = O.AOPFO_PRIO_SCT "
                  "     AND O.AOPFO_PRIO_SCT = '00' AND F.AFOSC_SUBCENTRO = O.AOPFO_SUBCENTRO) "
                  " <> (SELECT COUNT(*) FROM ENGAFOSC F WHERE F.AFOSC_COD_ITEM = S.AOPSF_COD_ITEM "
                  "     AND F.AFOSC_REV_ITEM = S.AOPSF_REVISAO AND F.AFOSC_PRIO_SCT = '00') "
                  " OR (SELECT COUNT(*) FROM CPRAOPFO O WHERE O.AOPFO_NUM_OP = S.AOPSF_NUM_OP) "
                  " <> (SELECT COUNT(*) FROM ENGAFOSC F WHERE F.AFOSC_COD_ITEM = S.AOPSF_COD_ITEM "
                  "     AND F.AFOSC_REV_ITEM = S.AOPSF_REVISAO AND F.AFOSC_PRIO_SCT = '00')"),
              0);
    // Operation limits: the first operation has none, each other the start of the one before.
    // Every limit row has its operation, and every operation its row but those of three open
    // orders of sequenced products waiting for the adequacy of new orders: two without any row,
    // one without its last operation's.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM INFOOPFO I WHERE NOT EXISTS (SELECT 1 FROM CPRAOPFO O WHERE O.AOPFO_NUM_OP = I.OP"
                  " AND O.AOPFO_OPERACAO = I.OPERACAO AND O.AOPFO_PRIO_SCT = I.PRIORIDADE)"),
              0);
    const char* semLimite = "SELECT DISTINCT AOPFO_NUM_OP FROM CPRAOPFO O WHERE NOT EXISTS (SELECT 1 FROM INFOOPFO I"
                            " WHERE I.OP = O.AOPFO_NUM_OP AND I.OPERACAO = O.AOPFO_OPERACAO AND I.PRIORIDADE = O.AOPFO_PRIO_SCT)";
    EXPECT_EQ(p.n((std::string("SELECT COUNT(*) FROM (") + semLimite + ") X").c_str()), 3);
    EXPECT_EQ(p.n((std::string("SELECT COUNT(DISTINCT OP) FROM INFOOPFO WHERE OP IN (") + semLimite + ")").c_str()), 1);
    EXPECT_EQ(p.n((std::string("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_NUM_OP IN (") + semLimite +
                   ") AND AOPSF_DATA_EFET = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                   " AND AOPSF_COD_ITEM IN (SELECT ASQPR_COD_ITEM FROM CPRASQPR)")
                      .c_str()),
              3);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM INFOOPFO I WHERE CASE "
                  " WHEN I.OPERACAO = (SELECT MIN(AOPFO_OPERACAO) FROM CPRAOPFO WHERE AOPFO_NUM_OP = I.OP) "
                  "   THEN I.DATALIMITE <> '00000000' OR I.HORALIMITE <> '0000000000' "
                  " ELSE NOT EXISTS (SELECT 1 FROM CPRAOPFO O WHERE O.AOPFO_NUM_OP = I.OP "
                  "   AND O.AOPFO_OPERACAO = (SELECT MAX(AOPFO_OPERACAO) FROM CPRAOPFO WHERE AOPFO_NUM_OP = I.OP "
                  "                             AND AOPFO_OPERACAO < I.OPERACAO) "
                  "   AND O.AOPFO_DATA_INI = I.DATALIMITE AND O.AOPFO_HORA_INI = I.HORALIMITE) END"),
              0);
    // Allocations: the structure's components times the order quantity, phantoms left out.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM ADMAALOC A, CPRAOPSF S WHERE S.AOPSF_NUM_OP = A.AALOC_NUM_OP AND NOT EXISTS ("
                  "  SELECT 1 FROM ENGAESTE E, ENGAITDT D, GRLAPROC P WHERE E.AESTE_COD_PRODUTO = S.AOPSF_COD_ITEM "
                  "     AND E.AESTE_COD_COMP = A.AALOC_COD_ITEM AND ABS(A.AALOC_QTD_REQ - E.AESTE_QNT_UTIL * S.AOPSF_QTD_FABRICAR) < 0.001 "
                  "     AND D.AITDT_COD_ITEM = E.AESTE_COD_COMP AND D.AITDT_PROCEDENCIA = A.AALOC_LISTA "
                  "     AND P.APROC_CODIGO = D.AITDT_PROCEDENCIA AND P.APROC_GERA_ALO <> 'N')"),
              0);
    EXPECT_GT(p.n("SELECT COUNT(*) FROM ENGAESTE, ENGAITDT WHERE AITDT_COD_ITEM = AESTE_COD_COMP AND AITDT_PROCEDENCIA = 'X'"), 0);
    // Each order has its quality lot, listed among the lots of items.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRAOPSF S WHERE NOT EXISTS (SELECT 1 FROM CGQVSELO L "
                  " WHERE L.EMPRESA = S.AOPSF_EMPRESA AND L.UNIDADE = S.AOPSF_UNIDADE AND L.CODIGO_ITEM = S.AOPSF_COD_ITEM "
                  "   AND L.LOTE_ITEM = S.AOPSF_LOTE AND L.TIPO_LOTE_ITEM = 'F')"),
              0);
    // The numbering counters continue after the highest numbers given.
    EXPECT_EQ(p.n("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS WHERE ASEQS_CODIGO = 'OPS'"),
              p.n("SELECT MAX(CAST(AOPSF_NUM_OP AS INTEGER)) FROM CPRAOPSF"));
    EXPECT_EQ(p.n("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS WHERE ASEQS_CODIGO = 'RCS'"),
              p.n("SELECT MAX(CAST(ARCCD_RC AS INTEGER)) FROM SUPARCCD"));
    // Closed orders were made in full, some beyond, and sent what they made to stock, but the
    // last one, which ended without making anything.
    EXPECT_GT(p.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_TER <> '00000000' AND AOPSF_QTD_FABRICAD > AOPSF_QTD_FABRICAR"), 0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRAOPSF S WHERE S.AOPSF_DATA_TER <> '00000000' AND "
                  " (S.AOPSF_QTD_FABRICAD < S.AOPSF_QTD_FABRICAR OR (SELECT SUM(AOPTR_QTD_ESTOQUE) FROM CPRAOPTR "
                  "   WHERE AOPTR_NUM_OP = S.AOPSF_NUM_OP) <> S.AOPSF_QTD_FABRICAD)"),
              0 + p.n("SELECT COUNT(*) FROM CPRAOPSF S WHERE S.AOPSF_DATA_TER <> '00000000' AND S.AOPSF_QTD_FABRICAD = 0 "
                      " AND NOT EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_NUM_OP = S.AOPSF_NUM_OP) AND S.AOPSF_NUM_OP = "
                      " (SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF WHERE AOPSF_DATA_TER <> '00000000')"));
}

TEST(PlantaDemo, CapacidadeComoORecalculoEGargalosNasProximasSemanas)
{
    Planta p;
    // Machine hours as the capacity recalculation gives them from shifts, calendar and
    // utilisation; a work-centre row sums its machines, a subcentre row those of its machines
    // under the last of its work centres by code (the one the recalculation writes it for last).
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRACCMO C, CPRACCTR M, CPRACTCT T, CPRACALE K "
                  " WHERE C.ACCMO_TABELA = 'MAQN' AND M.ACCTR_MAQUINA = C.ACCMO_RECURSO "
                  "   AND T.ACTCT_MAQUINA = M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI = C.ACCMO_DATA AND K.ACALE_DATA = C.ACCMO_DATA "
                  "   AND (ABS(C.ACCMO_TEMPO_BRUTO - ((CASE WHEN T.ACTCT_NUM_TUR_01 = 'S' THEN K.ACALE_HOR_PROD_01 ELSE 0 END) "
                  "      + (CASE WHEN T.ACTCT_NUM_TUR_02 = 'S' THEN K.ACALE_HOR_PROD_02 ELSE 0 END) "
                  "      + (CASE WHEN T.ACTCT_NUM_TUR_03 = 'S' THEN K.ACALE_HOR_PROD_03 ELSE 0 END))) > 0.001 "
                  "   OR ABS(C.ACCMO_TEMPO_CAPAC - ("
                  "        (CASE WHEN T.ACTCT_NUM_TUR_01 = 'S' THEN ROUND(K.ACALE_HOR_PROD_01 * (CASE WHEN M.ACCTR_FATOR_APROV > 0 "
                  "             THEN M.ACCTR_FATOR_APROV / 100.0 ELSE 1 END), 2) ELSE 0 END) "
                  "      + (CASE WHEN T.ACTCT_NUM_TUR_02 = 'S' THEN ROUND(K.ACALE_HOR_PROD_02 * (CASE WHEN M.ACCTR_FATOR_APROV > 0 "
                  "             THEN M.ACCTR_FATOR_APROV / 100.0 ELSE 1 END), 2) ELSE 0 END) "
                  "      + (CASE WHEN T.ACTCT_NUM_TUR_03 = 'S' THEN ROUND(K.ACALE_HOR_PROD_03 * (CASE WHEN M.ACCTR_FATOR_APROV > 0 "
                  "             THEN M.ACCTR_FATOR_APROV / 100.0 ELSE 1 END), 2) ELSE 0 END))) > 0.001)"),
              0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRACCMO S WHERE S.ACCMO_TABELA = 'SBCT' AND ABS(S.ACCMO_TEMPO_CAPAC - "
                  " (SELECT SUM(C.ACCMO_TEMPO_CAPAC) FROM CPRACCMO C, CPRACCTR M WHERE C.ACCMO_TABELA = 'MAQN' "
                  "   AND C.ACCMO_DATA = S.ACCMO_DATA AND M.ACCTR_MAQUINA = C.ACCMO_RECURSO AND M.ACCTR_SUB_CENTRO = S.ACCMO_RECURSO"
                  "   AND M.ACCTR_CENTRO_TRAB = (SELECT MAX(X.ACCTR_CENTRO_TRAB) FROM CPRACCTR X"
                  "     WHERE X.ACCTR_SUB_CENTRO = S.ACCMO_RECURSO))) > 0.001"),
              0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRACCMO W WHERE W.ACCMO_TABELA = 'CTRB' AND ABS(W.ACCMO_TEMPO_CAPAC - "
                  " (SELECT SUM(C.ACCMO_TEMPO_CAPAC) FROM CPRACCMO C, CPRACCTR M WHERE C.ACCMO_TABELA = 'MAQN' "
                  "   AND C.ACCMO_DATA = W.ACCMO_DATA AND M.ACCTR_MAQUINA = C.ACCMO_RECURSO AND M.ACCTR_CENTRO_TRAB = W.ACCMO_RECURSO)) > 0.001"),
              0);
    // One subcentre stops on a day of this week: a capacity row, its machines' shift rows, no
    // shift worked. Some order operations have no lot (the capacity queries leave them out).
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRACCMO S WHERE S.ACCMO_TABELA = 'SBCT' AND S.ACCMO_DATA BETWEEN '20261214' AND '20261218'"
                  "   AND EXISTS (SELECT 1 FROM CPRACCTR M, CPRACTCT T WHERE M.ACCTR_SUB_CENTRO = S.ACCMO_RECURSO"
                  "     AND T.ACTCT_MAQUINA = M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI = S.ACCMO_DATA)"
                  "   AND NOT EXISTS (SELECT 1 FROM CPRACCTR M, CPRACTCT T WHERE M.ACCTR_SUB_CENTRO = S.ACCMO_RECURSO"
                  "     AND T.ACTCT_MAQUINA = M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI = S.ACCMO_DATA"
                  "     AND 'S' IN (T.ACTCT_NUM_TUR_01, T.ACTCT_NUM_TUR_02, T.ACTCT_NUM_TUR_03))"),
              1);
    EXPECT_GT(p.n("SELECT COUNT(*) FROM CPRAOPFO O, CPRAOPSF S WHERE O.AOPFO_LOT_PRODUCAO = 0 AND S.AOPSF_NUM_OP = O.AOPFO_NUM_OP"
                  "   AND S.AOPSF_DATA_TER = '00000000'"),
              0);
    // Only the calibration bench works one non-production day.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRACTCT T, CPRACALE K WHERE K.ACALE_DATA = T.ACTCT_DATA_INI AND K.ACALE_SEQ_PROD = '000'"),
              1);

    // Routing demand hours of the open deliveries of the next four weeks against the capacity
    // of each subcentre: some subcentres are over their capacity, others well below.
    const QString fim = kHoje.addDays(27).toString(s("yyyyMMdd"));
    auto rs = p.t.bd().consulta(
        s("SELECT D.SUBCENTRO, SUM(((M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE) / D.LOTE_PROD) * D.EXECUCAO / 60.0 "
          "   + D.PREPARACAO / 60.0) AS HORAS, "
          " (SELECT SUM(C.ACCMO_TEMPO_CAPAC) FROM CPRACCMO C WHERE C.ACCMO_TABELA = 'SBCT' AND C.ACCMO_RECURSO = D.SUBCENTRO "
          "   AND C.ACCMO_DATA BETWEEN '20261214' AND '") +
        fim +
        s("') AS CAPACIDADE "
          " FROM VNDAMSET M, DEMANDAMSV D WHERE M.AMSET_FLAGS NOT IN ('F', 'E') AND D.CODIGOEMP = M.AMSET_EMPRESA "
          "   AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO AND D.PRODUTO = M.AMSET_PRODUTO "
          "   AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT AND D.LOTE_PROD <> 0 "
          "   AND M.AMSET_ENTRE_CONT BETWEEN '20261214' AND '") +
        fim + s("' GROUP BY D.SUBCENTRO"));
    int acima = 0, folgados = 0;
    for (; !rs.eof(); rs.proximo()) {
        const double horas = rs.campo(1).toDouble(), capacidade = rs.campo(2).toDouble();
        ASSERT_GT(capacidade, 0.0) << rs.texto(0).toStdString();
        if (horas > capacidade)
            ++acima;
        else if (horas < 0.7 * capacidade)
            ++folgados;
    }
    EXPECT_GE(acima, 1);
    EXPECT_GE(folgados, 1);
}

// The capacity rows the plant is written with are those a recalculation of every work centre over
// every day with shifts writes (a subcentre shared by two work centres included); the calibration
// bench, which has shifts and no capacity rows, is the only one the recalculation adds.
TEST(PlantaDemo, CapacidadeIgualAUmRecalculo)
{
    Planta p;
    const auto linhas = [&] {
        QStringList r;
        for (auto rs = p.t.bd().consulta(s("SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO,"
                                           " ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC FROM CPRACCMO ORDER BY 1, 2, 3"));
             !rs.eof(); rs.proximo()) {
            const QString recurso = rs.texto(1).trimmed();
            if (recurso == s("MAF001") || recurso == s("AFERICAO-01") || recurso == s("QUALIDADE-01"))
                continue;
            r << QStringList{rs.texto(0), recurso, rs.texto(2), QString::number(rs.campo(3).toDouble(), 'f', 2),
                             QString::number(rs.campo(4).toDouble(), 'f', 2), QString::number(rs.campo(5).toDouble(), 'f', 2)}
                     .join(s(" "));
        }
        return r.join(QLatin1Char('\n')).toStdString();
    };
    const std::string gerada = linhas();
    ASSERT_GT(p.t.conta(s("CPRACCMO"), s("ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = 'SOLDA-01'")), 0);
    const qor::capacidade::Resultado r = qor::capacidade::RecalculaCapacidade(
        p.t.ctx(), {p.t.valor(s("SELECT MIN(ACTCT_DATA_INI) FROM CPRACTCT")).toString().trimmed(),
                    p.t.valor(s("SELECT MAX(ACTCT_DATA_INI) FROM CPRACTCT")).toString().trimmed(), QString(15, QLatin1Char(' ')),
                    QString(15, QLatin1Char('Z')), QString()});
    ASSERT_EQ(r.desfecho, qor::capacidade::Desfecho::Ok) << (r.erro ? r.erro->what() : "");
    ASSERT_GT(r.maquinasDia, 0);
    EXPECT_EQ(linhas(), gerada);
    EXPECT_EQ(p.t.conta(s("CPRACCMO"), s("ACCMO_RECURSO IN ('MAF001', 'AFERICAO-01', 'QUALIDADE-01')")),
              3 * p.t.conta(s("CPRACTCT"), s("ACTCT_MAQUINA = 'MAF001'")));
}

TEST(PlantaDemo, ItensEmFaltaNoEstoqueVirtual)
{
    Planta p(QDate::currentDate());
    // Final virtual balance per item: some items run short, most do not.
    auto rs = p.t.bd().consulta(s("SELECT COD_ITEM, SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS) "
                                  "FROM VIEWMPSESTQVIRT GROUP BY COD_ITEM"));
    int curtos = 0, itens = 0;
    for (; !rs.eof(); rs.proximo(), ++itens)
        if (rs.campo(1).toDouble() < 0)
            ++curtos;
    EXPECT_GT(itens, 50);
    EXPECT_GE(curtos, 3);
    EXPECT_LT(curtos, itens);
    // The view's chained balances agree with the plain sums for every item.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM (SELECT COD_ITEM, DATA, CONV_NULL(SALDO_ANTERIOR) AS ANT FROM VIEWMPSESTQVITS) V "
                  " WHERE ABS(V.ANT - (SELECT CONV_NULL(SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS)) "
                  "   FROM VIEWMPSESTQVIRT R WHERE R.COD_ITEM = V.COD_ITEM AND R.DATA < V.DATA)) > 0.001"),
              0);
}

TEST(PlantaDemo, OrdensAbertasLiberadasEEncerradas)
{
    Planta p;
    const long long abertas = p.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_EFET = '00000000' "
                                  " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'");
    const long long liberadas = p.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_EFET <> '00000000' AND AOPSF_DATA_ENC = '00000000'");
    EXPECT_GT(p.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_ENC <> '00000000'"), 0);
    // Between a quarter and four fifths of the orders not ended wait unreleased.
    EXPECT_GE(4 * abertas, abertas + liberadas);
    EXPECT_LE(5 * abertas, 4 * (abertas + liberadas));
    // Production is reported on released orders only (and on the one order closed without an
    // effective date, which the plan queries list under "Encerradas" alone).
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_EFET = '00000000' AND AOPSF_QTD_FABRICAD > 0"
                  "   AND AOPSF_DATA_TER = '00000000'"),
              0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_EFET = '00000000' AND AOPSF_DATA_TER <> '00000000'"), 1);
    // The rescheduling of derived orders has work: unreleased orders generated under an
    // unreleased product order.
    EXPECT_GT(p.n("SELECT COUNT(*) FROM GERAOPMPS G, CPRAOPSF O, CPRAOPSF D "
                  " WHERE G.CODIGOITEM <> G.PRODUTO AND O.AOPSF_NUM_OP = G.OPORIGEM AND D.AOPSF_NUM_OP = G.OP "
                  "   AND O.AOPSF_COD_ITEM = G.PRODUTO AND O.AOPSF_DATA_EFET = '00000000' AND D.AOPSF_DATA_EFET = '00000000' "
                  "   AND O.AOPSF_DATA_ENC = '00000000' AND D.AOPSF_DATA_ENC = '00000000'"),
              0);
}

TEST(PlantaDemo, OcupacaoDasProximasDezSemanas)
{
    Planta p;
    // As the occupation screen computes it: open deliveries planned in the period, hours of
    // ((ordered - delivered) / lot) x run + setup in the routing's minutes, against the
    // subcentre's capacity net of what orders already took.
    const QString ini = s("'") + kHoje.toString(s("yyyyMMdd")) + s("'");
    const QString fim = s("'") + kHoje.addDays(69).toString(s("yyyyMMdd")) + s("'");
    auto rs = p.t.bd().consulta(
        s("SELECT B.SUBCENTRO, (SELECT SUM(((M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE) * 1.0 / D.LOTE_PROD) * D.EXECUCAO / 60.0 "
          "     + D.PREPARACAO / 60.0) FROM VNDAMSET M, DEMANDAMSV D WHERE D.SUBCENTRO = B.SUBCENTRO "
          "     AND M.AMSET_FLAGS <> 'F' AND M.AMSET_FLAGS <> 'E' AND D.CODIGOEMP = M.AMSET_EMPRESA "
          "     AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO AND D.PRODUTO = M.AMSET_PRODUTO "
          "     AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT AND D.LOTE_PROD <> 0 "
          "     AND M.AMSET_ENTREG_PREV BETWEEN ") + ini + s(" AND ") + fim + s(") AS HORAS, "
          " (SELECT SUM(C.ACCMO_TEMPO_CAPAC - C.ACCMO_TEMPO_OP) FROM CPRACCMO C WHERE C.ACCMO_TABELA = 'SBCT' "
          "     AND C.ACCMO_RECURSO = B.SUBCENTRO AND C.ACCMO_DATA BETWEEN ") + ini + s(" AND ") + fim + s(") AS CAPACIDADE "
          " FROM GRLASBCT B"));
    int subcentros = 0, comDemanda = 0, acima = 0, abaixo = 0;
    QStringList semCapacidade;
    for (; !rs.eof(); rs.proximo(), ++subcentros) {
        const double capacidade = rs.campo(2).toDouble();
        if (capacidade <= 0)
            semCapacidade << rs.texto(0).trimmed();
        if (rs.campo(1).isNull())
            continue;
        ++comDemanda;
        (rs.campo(1).toDouble() > capacidade ? acima : abaixo)++;
    }
    ASSERT_GT(subcentros, 0);
    // Only the cell stopped this month and the calibration bench (shifts without capacity rows)
    // have no capacity.
    semCapacidade.sort();
    EXPECT_EQ(semCapacidade, QStringList({s("AFERICAO-01"), s("TORNO-CONV")}));
    EXPECT_GE(2 * comDemanda, subcentros);
    EXPECT_GE(acima, 1);
    EXPECT_GT(abaixo, acima);

    // The demand summary, computed once at the end of the load (its triggers suspended while
    // the rows were written), holds every pair: per subcentre and planned date the same pair
    // count and hours as the join, and the triggers are back.
    const auto porDia = [&](const QString& sql) {
        QStringList r;
        for (auto rs = p.t.bd().consulta(sql); !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed() + s("|") + rs.texto(1) + s("|") + rs.texto(2) + s("|") +
                     QString::number(rs.campo(3).toDouble(), 'f', 4);
        return r;
    };
    const QStringList resumo =
        porDia(s("SELECT SUBCENTRO, DATA, SUM(LINHAS), SUM(HORAS_EXECUCAO + HORAS_PREPARACAO) FROM DEMANDAMSVDIA"
                 " GROUP BY SUBCENTRO, DATA ORDER BY SUBCENTRO, DATA"));
    EXPECT_GT(resumo.size(), 100);
    EXPECT_EQ(resumo, porDia(s("SELECT D.SUBCENTRO, M.AMSET_ENTREG_PREV, COUNT(*), SUM((M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE)"
                               " * 1.0 / D.LOTE_PROD * D.EXECUCAO + D.PREPARACAO) FROM VNDAMSET M, DEMANDAMSV D"
                               " WHERE M.AMSET_FLAGS <> 'F' AND M.AMSET_FLAGS <> 'E' AND D.CODIGOEMP = M.AMSET_EMPRESA"
                               " AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO"
                               " AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT"
                               " AND D.LOTE_PROD <> 0 GROUP BY D.SUBCENTRO, M.AMSET_ENTREG_PREV"
                               " ORDER BY D.SUBCENTRO, M.AMSET_ENTREG_PREV")));
    p.t.bd().executa(s("DELETE FROM VNDAMSET WHERE AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"));
    EXPECT_EQ(p.t.conta(s("DEMANDAMSVDIA")), 0);
}

TEST(PlantaDemo, VersaoGravadaDoPlanoMestreENotasDeRequisicao)
{
    Planta p;
    // One saved version: open deliveries as they were on the day it was saved, before the
    // reference day.
    EXPECT_EQ(p.n("SELECT COUNT(DISTINCT CODIGOVERSAO) FROM VERSAOPMMPS"), 1);
    EXPECT_GT(p.t.conta(s("VERSAOPMMPS")), 3);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM VERSAOPMMPS V WHERE V.DATAVERSAO >= '20261214' OR NOT EXISTS (SELECT 1 FROM VNDAMSET M "
                  " WHERE M.AMSET_EMPRESA = V.EMPRESA AND M.AMSET_UNIDADE = V.UNIDADE AND M.AMSET_APLICACAO = V.APLICACAO "
                  "   AND M.AMSET_PRODUTO = V.PRODUTO AND M.AMSET_REV = V.REV AND M.AMSET_ENTRE_CONT = V.ENTRE_CONT "
                  "   AND M.AMSET_PRIORIDADE = V.PRIORIDADE AND M.AMSET_FLAGS NOT IN ('F', 'E') "
                  "   AND M.AMSET_QTD_ORIGINAL = V.QTD_ORIGINAL AND M.AMSET_ENTREG_PREV = V.ENTREG_PREV)"),
              0);
    // Requisition notes name items of the company and unit.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM ADMANRMI N WHERE NOT EXISTS (SELECT 1 FROM ENGAITDT D "
                  " WHERE D.AITDT_EMPRESA = N.ANRMI_EMPRESA AND D.AITDT_UNIDADE = N.ANRMI_UNIDADE AND D.AITDT_COD_ITEM = N.ANRMI_COD_ITEM)"),
              0);
}

TEST(PlantaDemo, NivelamentoComEstoqueDiaSemCapacidadeEDuasOperacoesNoSubcentro)
{
    Planta p;
    const QString periodo = s(" BETWEEN '20261214' AND '") + kHoje.addDays(99).toString(s("yyyyMMdd")) + s("'");
    // A sequenced product with two primary operations on one subcentre.
    EXPECT_GT(p.n("SELECT COUNT(*) FROM (SELECT F.AFOSC_COD_ITEM FROM ENGAFOSC F, CPRASQPR Q WHERE F.AFOSC_PRIO_SCT = '00' "
                  "   AND Q.ASQPR_COD_ITEM = F.AFOSC_COD_ITEM AND Q.ASQPR_SUBCENTRO = F.AFOSC_SUBCENTRO "
                  " GROUP BY F.AFOSC_COD_ITEM, F.AFOSC_SUBCENTRO HAVING COUNT(*) > 1) X"),
              0);
    // An open delivery of a sequenced product planned in the next 100 days on a day without
    // capacity on its subcentre.
    EXPECT_GT(p.t.valor(s("SELECT COUNT(*) FROM VNDAMSET M, CPRASQPR Q WHERE M.AMSET_FLAGS NOT IN ('F', 'E') "
                          "   AND Q.ASQPR_COD_ITEM = M.AMSET_PRODUTO AND M.AMSET_ENTREG_PREV") + periodo +
                        s(" AND NOT EXISTS (SELECT 1 FROM CPRACCMO C WHERE C.ACCMO_TABELA = 'SBCT' "
                          "   AND C.ACCMO_RECURSO = Q.ASQPR_SUBCENTRO AND C.ACCMO_DATA = M.AMSET_ENTREG_PREV)"))
                  .toLongLong(),
              0);
    // Sequenced products whose stock covers their first open delivery of the period, and
    // others whose stock does not.
    const QString primeira =
        s("SELECT COUNT(*) FROM VNDAMSET M WHERE M.AMSET_FLAGS NOT IN ('F', 'E') AND M.AMSET_ENTREG_PREV") + periodo +
        s(" AND EXISTS (SELECT 1 FROM CPRASQPR Q WHERE Q.ASQPR_COD_ITEM = M.AMSET_PRODUTO) "
          " AND NOT EXISTS (SELECT 1 FROM VNDAMSET A WHERE A.AMSET_PRODUTO = M.AMSET_PRODUTO "
          "   AND A.AMSET_FLAGS NOT IN ('F', 'E') AND A.AMSET_ENTREG_PREV") +
        periodo + s(" AND A.AMSET_ENTREG_PREV < M.AMSET_ENTREG_PREV) AND M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE ");
    const QString estoque = s("(SELECT SUM(E.AESTQ_QTD_ESTOQUE) FROM ADMAESTQ E WHERE E.AESTQ_COD_ITEM = M.AMSET_PRODUTO)");
    EXPECT_GT(p.t.valor(primeira + s("<= ") + estoque).toLongLong(), 0);
    EXPECT_GT(p.t.valor(primeira + s("> ") + estoque).toLongLong(), 0);
}

// What the capacity drill-downs and the shift tables of the demo show: a subcentre with machines
// of two work centres and open demand, one whose shifts ended last month (still sequenced, so
// the monthly shift form offers it), headcounts numeric and lettered, alternatives of operations
// with open deliveries, and setups on several subcentres, one with a qualification gone.
TEST(PlantaDemo, SubcentrosDosTurnosEDasAlternativas)
{
    Planta p;
    const QString hoje = kHoje.toString(s("yyyyMMdd"));
    auto lista = [&](const QString& sql) {
        QStringList r;
        for (auto rs = p.t.bd().consulta(sql); !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed();
        return r;
    };
    EXPECT_EQ(lista(s("SELECT ACCTR_SUB_CENTRO FROM CPRACCTR GROUP BY ACCTR_SUB_CENTRO"
                      " HAVING COUNT(DISTINCT ACCTR_CENTRO_TRAB) > 1")),
              QStringList{s("SOLDA-01")});
    EXPECT_GT(p.x(s("SELECT COUNT(*) FROM DEMANDAMSV D, VNDAMSET M WHERE D.SUBCENTRO = 'SOLDA-01'"
                    " AND M.AMSET_PRODUTO = D.PRODUTO AND M.AMSET_APLICACAO = D.APLICACAO AND M.AMSET_ENTRE_CONT = D.PERIODO"
                    " AND M.AMSET_FLAGS NOT IN ('F', 'E') AND M.AMSET_ENTREG_PREV >= '") + hoje + s("'")),
              0);

    const QString turnosParado = s(" FROM CPRACTCT, CPRACCTR WHERE ACTCT_MAQUINA = ACCTR_MAQUINA AND ACCTR_SUB_CENTRO = 'TORNO-CONV'");
    EXPECT_GT(p.x(s("SELECT COUNT(*)") + turnosParado), 0);
    EXPECT_EQ(p.t.valor(s("SELECT MAX(ACTCT_DATA_FIN)") + turnosParado).toString(), s("20261130"));
    EXPECT_GT(p.t.conta(s("CPRASQPR"), s("ASQPR_SUBCENTRO = 'TORNO-CONV'")), 0);

    EXPECT_GT(p.t.conta(s("GRLASBCT"), s("SUBSTR(ABREV_SUBCENTRO, 1, 3) BETWEEN '001' AND '999'")), 0);
    EXPECT_GT(p.t.conta(s("GRLASBCT"), s("SUBSTR(ABREV_SUBCENTRO, 1, 1) BETWEEN 'A' AND 'Z'")), 0);

    // Open deliveries with demand on the bottleneck whose operation may go to another active cell
    // and to the stopped one.
    for (const char* outro : {"TORNO-02", "TORNO-CONV"})
        EXPECT_GT(p.x(s("SELECT COUNT(*) FROM VNDAMSET M, DEMANDAMSV D, ENGAFOSC F WHERE M.AMSET_FLAGS NOT IN ('F', 'E')"
                        " AND M.AMSET_ENTREG_PREV >= '") + hoje + s("' AND D.CODIGOEMP = M.AMSET_EMPRESA"
                        " AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO"
                        " AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT"
                        " AND D.SUBCENTRO = 'TORNO-01' AND F.AFOSC_COD_ITEM = D.PRODUTO AND F.AFOSC_REV_ITEM = D.REVISAO"
                        " AND F.AFOSC_OPERACAO = D.OPERACAO AND F.AFOSC_PRIO_SCT <> '00' AND F.AFOSC_SUBCENTRO = '") +
                          s(outro) + s("'")),
                  0)
            << outro;

    EXPECT_GE(p.x(s("SELECT COUNT(DISTINCT Subcentro) FROM SeqEntreProduto")), 3);
    EXPECT_GT(p.t.conta(s("SeqEntreProduto"), s("NOT EXISTS (SELECT 1 FROM VIEWQUAL Q WHERE Q.EMPRESA = CodigoEmp"
                                                 " AND Q.QUAL = Qualificacao)")),
              0);
}

// What the analyses of demand, virtual stock and production orders show on the demo: a product
// outside every sales family with deliveries on two revisions, short in the coming weeks and
// covered again later; a component twice under it (two revisions), an obsolete component with
// children, a phantom; components allocated in orders started before today and not released,
// one printed and one with a labour report; a sales instalment in a calendar week of fewer than
// seven days; bearings above the maximum, below the minimum and at the reorder point; a product
// without stock parameters that has forecast.
TEST(PlantaDemo, ProdutosEItensDasAnalises)
{
    Planta p;
    const QString hoje = kHoje.toString(s("yyyyMMdd"));
    EXPECT_EQ(p.t.conta(s("VNDADFIT"), s("ADFIT_COD_ITEM = 'PA-90002'")), 0);
    EXPECT_EQ(p.x(s("SELECT COUNT(DISTINCT AMSET_REV) FROM VNDAMSET WHERE AMSET_PRODUTO = 'PA-90002'"
                    " AND AMSET_FLAGS NOT IN ('F', 'E') AND AMSET_ENTREG_PREV >= '") + hoje + s("'")),
              2);
    EXPECT_EQ(p.t.conta(s("ENGAESTE"), s("AESTE_COD_PRODUTO = 'PA-90002' AND AESTE_REV_PRODUTO = '01'"
                                         " AND AESTE_COD_COMP = 'CP-90001'")),
              2);
    EXPECT_GT(p.x(s("SELECT COUNT(*) FROM ENGAESTE E, ENGAITCD I, GRLASTDC S WHERE E.AESTE_COD_PRODUTO = 'PA-90002'"
                    " AND I.AITCD_COD_ITEM = E.AESTE_COD_COMP AND S.ASTDC_CODIGO = I.AITCD_STS_DOCUM AND S.ASTDC_INATIVO = 'S'"
                    " AND EXISTS (SELECT 1 FROM ENGAESTE F WHERE F.AESTE_COD_PRODUTO = E.AESTE_COD_COMP)")),
              0);
    EXPECT_GT(p.x(s("SELECT COUNT(*) FROM ENGAESTE, ENGAITDT WHERE AESTE_COD_PRODUTO = 'PA-90002'"
                    " AND AITDT_COD_ITEM = AESTE_COD_COMP AND AITDT_PROCEDENCIA = 'X'")),
              0);

    // The master plan's demand against supply, date by date: short after today, covered later.
    double saldo = 0;
    bool falta = false, cobertaDepois = false;
    for (auto rs = p.t.bd().consulta(s("SELECT DATA, SUM(COMPRAS + PROD_PREV + RESERVA_OP - DEMANDAPMV) FROM VIEWMPSDEMDVIRT"
                                       " WHERE COD_ITEM = 'PA-90002' GROUP BY DATA ORDER BY DATA"));
         !rs.eof(); rs.proximo()) {
        saldo += rs.campo(1).toDouble();
        if (rs.texto(0) > hoje && saldo < 0)
            falta = true;
        else if (falta && saldo > 0)
            cobertaDepois = true;
    }
    EXPECT_TRUE(falta && cobertaDepois);

    // The seal's open allocations in orders started before today and not released.
    const QString alocadas = s("SELECT COUNT(DISTINCT AOPSF_NUM_OP) FROM ADMAALOC, CPRAOPSF WHERE AALOC_COD_ITEM = 'CP-90001'"
                               " AND AALOC_QTD_REQ > AALOC_QTD_ATENDIDA AND AOPSF_NUM_OP = AALOC_NUM_OP"
                               " AND AOPSF_DATA_EFET = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_INI < '") +
                             hoje + s("'");
    EXPECT_EQ(p.x(alocadas), 3);
    EXPECT_EQ(p.x(alocadas + s(" AND AOPSF_NRO_IMPRESSAO <> '00'")), 1);
    EXPECT_EQ(p.x(alocadas + s(" AND EXISTS (SELECT 1 FROM CPRAAPON WHERE AAPON_NUM_OP = AOPSF_NUM_OP)")), 1);

    // The old instalment lies in a calendar week of fewer than seven days.
    EXPECT_LT(p.x(s("SELECT COUNT(*) FROM CPRACALE K, VNDAPEPC P WHERE P.APEPC_PEDIDO = '9000000002'"
                    " AND K.ACALE_PERIODO = (SELECT ACALE_PERIODO FROM CPRACALE WHERE ACALE_DATA = P.APEPC_DATA_PREV)"
                    " AND K.ACALE_ANO2 = (SELECT ACALE_ANO2 FROM CPRACALE WHERE ACALE_DATA = P.APEPC_DATA_PREV)")),
              7);

    // Balance against the stock parameters, one bearing each.
    const QString saldoFinal = s("(SELECT SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS) FROM VIEWMPSESTQVIRT"
                                 " WHERE COD_ITEM = APEST_COD_ITEM)");
    EXPECT_EQ(p.t.conta(s("ADMAPEST"), s("APEST_COD_ITEM = 'CP-90002' AND ") + saldoFinal + s(" > APEST_ESTQ_MAXIMO")), 1);
    EXPECT_EQ(p.t.conta(s("ADMAPEST"), s("APEST_COD_ITEM = 'CP-90003' AND ") + saldoFinal + s(" < APEST_ESTQ_MINIMO")), 1);
    EXPECT_EQ(p.t.conta(s("ADMAPEST"), s("APEST_COD_ITEM = 'CP-90004' AND ") + saldoFinal + s(" = APEST_PONTO_RESSUP")), 1);

    EXPECT_EQ(p.t.conta(s("ADMAPEST"), s("APEST_COD_ITEM = 'PA-90003'")), 0);
    EXPECT_GT(p.t.conta(s("DEMANDAMPS"), s("PRODUTO = 'PA-90003' AND FIRME = 'N' AND QTDPREVISTA <> CAST(QTDPREVISTA AS INTEGER)")),
              0);
}

// What the production-order maintenance shows on the demo: stock in active, blocked, MRP-blocked
// and inactive locations; an order in process with an item issued beyond its requirement (its
// balance negative, no free stock left to serve it) and an order with an item on several lines
// (one row with the sums); an open order serving two open deliveries of one date with different
// priorities, one of whose operations the routing allows on another subcentre: the change of
// that operation moves the deliveries' shared demand row once (on a day whose plant has such an
// order with an alternative subcentre).
TEST(PlantaDemo, OrdensDaManutencao)
{
    Planta p(kHoje.addDays(1));
    namespace M = qor::ManutencaoOP;
    qor::Contexto& c = p.t.ctx();
    QStringList locais;
    for (auto rs = p.t.bd().consulta(s("SELECT DISTINCT ALOCA_STATUS, ALOCA_BLOQUEADO, ALOCA_BLOQUEIO_MRP FROM GRLALOCA"
                                       " WHERE EXISTS (SELECT 1 FROM ADMAESTQ WHERE AESTQ_LOCALIZACAO = ALOCA_LOCALIZACAO)"
                                       " ORDER BY 1, 2, 3"));
         !rs.eof(); rs.proximo())
        locais << rs.texto(0) + rs.texto(1) + rs.texto(2);
    for (const char* tipo : {"ANN", "ASN", "ANS", "ASS", "ISS"})
        EXPECT_TRUE(locais.contains(s(tipo))) << tipo;

    const QString emProcesso = s(" AND AOPSF_NUM_OP = AALOC_NUM_OP AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'");
    const QString sobre = p.t.valor(s("SELECT MIN(AALOC_NUM_OP) FROM ADMAALOC, CPRAOPSF WHERE AALOC_QTD_ATENDIDA > AALOC_QTD_REQ"
                                      " AND AOPSF_DATA_EFET <> '00000000'") + emProcesso).toString();
    ASSERT_FALSE(sobre.isEmpty());
    int negativos = 0;
    for (auto rs = p.t.bd().consulta(M::SqlAlocacoesOP(c, sobre)); !rs.eof(); rs.proximo())
        if (rs.campo(s("SALDO")).toDouble() < 0) {
            ++negativos;
            EXPECT_EQ(rs.campo(s("SALDO_ESTOQUE")).toDouble(), 0.0);
        }
    EXPECT_EQ(negativos, 1);
    const QString repetido = p.t.valor(s("SELECT MIN(AALOC_NUM_OP) FROM ADMAALOC, CPRAOPSF WHERE AOPSF_DATA_EFET = '00000000'") +
                                       emProcesso + s(" GROUP BY AALOC_NUM_OP, AALOC_COD_ITEM HAVING COUNT(*) > 1")).toString();
    ASSERT_FALSE(repetido.isEmpty());
    long long linhas = 0;
    for (auto rs = p.t.bd().consulta(M::SqlAlocacoesOP(c, repetido)); !rs.eof(); rs.proximo())
        ++linhas;
    EXPECT_EQ(linhas, p.t.valor(s("SELECT COUNT(DISTINCT AALOC_COD_ITEM) FROM ADMAALOC WHERE AALOC_NUM_OP = ") +
                                qor::SqlTexto(repetido)).toLongLong());

    // One order, one date, two priorities.
    auto rs = p.t.bd().consulta(s("SELECT AEVOR_ORDEM_N, AMSET_ENTRE_CONT, COUNT(DISTINCT AMSET_PRIORIDADE) FROM VNDAMSET, PLNAEVOR"
                                  " WHERE AEVOR_EMPRESA = AMSET_EMPRESA AND AEVOR_UNIDADE = AMSET_UNIDADE"
                                  " AND AEVOR_NUM_EVENTO = AMSET_PRIM_EVENTO AND AEVOR_TIPO_ORDEM = 'OP'"
                                  " AND AMSET_FLAGS NOT IN ('F', 'E') GROUP BY AEVOR_ORDEM_N, AMSET_ENTRE_CONT HAVING COUNT(*) > 1"));
    ASSERT_FALSE(rs.eof());
    const QString op = rs.texto(0), periodo = rs.texto(1);
    EXPECT_EQ(rs.campo(2).toInt(), 2);
    rs.proximo();
    EXPECT_TRUE(rs.eof());
    const std::optional<M::OrdemComFO> ordem = M::LeOrdemComFO(c, op);
    ASSERT_TRUE(ordem);
    std::optional<M::MudancaSubcentro> m;
    for (auto fo = p.t.bd().consulta(M::SqlOperacoesDaOrdem(c, op)); !fo.eof() && !m; fo.proximo())
        for (auto r = p.t.bd().consulta(M::SqlRoteiroDaOperacao(c, ordem->produto, ordem->revisao, fo.texto(s("Operacao"))));
             !r.eof() && !m; r.proximo())
            if (r.texto(s("Subcentro")) != fo.texto(s("Subcentro")))
                m = M::MudancaSubcentro{op, ordem->produto, ordem->revisao, fo.texto(s("Subcentro")), fo.texto(s("Operacao")),
                                        fo.texto(s("Prioridade")), r.texto(s("Subcentro")), {}};
    ASSERT_TRUE(m);
    m->roteiro = *M::LeRoteiroSubcentro(c, m->produto, m->revisao, m->operacao, m->novo);
    const QString demanda = s("SELECT COUNT(*) FROM DEMANDAMSV WHERE PRODUTO = ") + qor::SqlTexto(m->produto) +
                            s(" AND PERIODO = ") + qor::SqlTexto(periodo) + s(" AND OPERACAO = ") + qor::SqlTexto(m->operacao) +
                            s(" AND SUBCENTRO = ");
    EXPECT_EQ(p.x(demanda + qor::SqlTexto(m->subcentro)), 1);
    EXPECT_EQ(M::AlteraSubcentroOP(c, *m), 1);
    EXPECT_EQ(p.x(demanda + qor::SqlTexto(m->subcentro)), 0);
    EXPECT_EQ(p.x(demanda + qor::SqlTexto(m->novo)), 1);
}

// What the tables program's queries list on the demo with their default ranges: the restricted
// user's grants in two companies (a code outside the catalogue among them) and the inactive
// user's; a buyer connected to three programs, the latest first, and a planner to one; the
// registry row of a user unknown to GRLAMATR is there but never listed.
TEST(PlantaDemo, AutorizacoesEConexoesDasConsultasDoProgramaDeTabelas)
{
    Planta p;
    namespace A = qor::autorizacoes;
    namespace K = qor::conexoes;
    QStringList grupos;
    bool foraDoCatalogo = false;
    for (const A::AutorizacaoListada& a : A::LeAutorizacoes(p.t.ctx(), {s("00"), s("99"), QString(15, ' '), QString(15, 'Z'),
                                                                        QString(8, ' '), QString(8, 'Z')})) {
        const QString grupo = a.matricula.trimmed() + s("/") + a.empresa;
        if (!grupos.contains(grupo))
            grupos << grupo;
        foraDoCatalogo = foraDoCatalogo || (a.funcao.trimmed() == s("77") && a.descricao.isEmpty());
    }
    EXPECT_EQ(grupos, QStringList({s("INATIVO/01"), s("RESTRITO/01"), s("RESTRITO/02")}));
    EXPECT_TRUE(foraDoCatalogo);

    const K::FaixasConexoes todas{QString(15, ' '), QString(15, 'Z'), QString(15, ' '), QString(15, 'Z')};
    QStringList conexoes;
    for (const K::ConexaoListada& k : K::LeConexoes(p.t.ctx(), todas))
        conexoes << k.matricula.trimmed() + s(" ") + k.aplicacao.trimmed() + s(" ") + k.data.toString(s("HH:mm"));
    EXPECT_EQ(conexoes, QStringList({s("CARLOS QORSLP 10:15"), s("CARLOS QORCRP 09:40"), s("CARLOS QORMPS 08:05"),
                                     s("PAULO QORSFC 07:30")}));
    EXPECT_TRUE(K::ExisteConexao(p.t.ctx(), {s("VISITANTE"), s("VISITANTE"), QString(15, ' '), QString(15, 'Z')}));
}

// The MRP program's production plan, items without sequence, late events and their documents
// all list rows on the plant of the day.
TEST(PlantaDemo, PlanoItensSemSequenciaEEventosEmAtrasoDoMrp)
{
    using namespace qor::crp;
    Planta p;
    qor::Contexto& c = p.t.ctx();
    const QString hoje = kHoje.toString(s("yyyyMMdd"));
    const ResultadoPlano plano =
        ConsultaPlano(c, {hoje, kHoje.addMonths(1).toString(s("yyyyMMdd")), qor::Pad(s(""), 15), QString(15, 'Z'), true, true});
    EXPECT_GT(plano.grupos.size(), 1);
    EXPECT_GT(plano.planejados.eventos, 0);
    EXPECT_GT(plano.firmes.eventos, 0);
    // An item with two operations on one subcentre.
    EXPECT_GT(p.n("SELECT COUNT(*) FROM (SELECT PRODUTO FROM DEMANDAMRP GROUP BY PRODUTO, PERIODO, SUBCENTRO"
                  " HAVING COUNT(*) > 1) D"),
              0);
    // The component whose operation on one subcentre has no lot: the plan of its day lists its
    // event on its other subcentres, never on that one.
    const QString semLote = p.t.valor(s("SELECT MIN(PRODUTO) FROM DEMANDAMRP WHERE LOTE_PROD = 0")).toString().trimmed();
    const QString subSemLote =
        p.t.valor(s("SELECT MIN(SUBCENTRO) FROM DEMANDAMRP WHERE LOTE_PROD = 0")).toString().trimmed();
    const QString diaSemLote = p.t.valor(s("SELECT MIN(PERIODO) FROM DEMANDAMRP WHERE LOTE_PROD = 0")).toString().trimmed();
    ASSERT_FALSE(semLote.isEmpty());
    QSet<QString> subcentrosDoItem;
    for (const GrupoPlano& g : ConsultaPlano(c, {diaSemLote, diaSemLote, qor::Pad(s(""), 15), QString(15, 'Z'), true, true}).grupos)
        for (const EventoPlano& e : g.eventos)
            if (e.item == semLote)
                subcentrosDoItem << g.subcentro;
    EXPECT_FALSE(subcentrosDoItem.isEmpty()) << semLote.toStdString() << " " << diaSemLote.toStdString();
    EXPECT_FALSE(subcentrosDoItem.contains(subSemLote)) << subSemLote.toStdString();
    int semSequencia = 0;
    for (auto rs = p.t.bd().consulta(SqlItensSemSequencia(c, {}, {})); !rs.eof(); rs.proximo())
        ++semSequencia;
    EXPECT_GT(semSequencia, 0);

    FiltrosAtraso f{qor::Pad(s(""), 15), QString(15, 'Z'), qor::Pad(s(""), 16), QString(16, 'Z'), s("  "), s("ZZ"),
                    qor::Pad(s(""), 16), QString(16, 'Z'), s("  "), s("ZZ"), s(" "), s("Z"), {}, {}, {}, {}};
    const Hoje dia = DiaDeHoje(c, hoje);
    QSet<QString> atrasos;
    for (auto rs = p.t.bd().consulta(SqlEventosAtraso(c, f, dia)); !rs.eof(); rs.proximo())
        atrasos << rs.texto("InicioAtrasado").trimmed() + rs.texto("NecessidadeAtrasada").trimmed();
    // An event never ends before it starts, so none is late by its need alone.
    EXPECT_EQ(atrasos, QSet<QString>({s("SN"), s("SS")}));
    QSet<QString> tipos;
    for (auto rs = p.t.bd().consulta(SqlDocumentosEventos(c, f, {}, dia)); !rs.eof(); rs.proximo())
        tipos << rs.texto("TipoDoc").trimmed();
    EXPECT_EQ(tipos, QSet<QString>({s("OP"), s("RC"), s("OC")}));
}

// What the MRP occupation analysis and its drill-downs show on the demo over ten weeks: the
// headcount per shift and week of the subcentres with MRP demand; a component whose operation on
// the busiest subcentre has no lot, so the items there leave it out while another subcentre lists
// it; a day on which that subcentre's orders take more than its capacity; items that add up to
// the analysis' row and events that add up to their item.
TEST(PlantaDemo, OcupacaoDoMrpComMODLoteZeroEDiaAcimaDaCapacidade)
{
    using namespace qor::crp;
    using namespace qor::ocupacao;
    Planta p;
    qor::Contexto& c = p.t.ctx();
    const QDate fim = kHoje.addDays(69);
    const Filtros f = FiltrosDosCampos(kHoje.toString(s("ddMMyyyy")), fim.toString(s("ddMMyyyy")), QString(), QString(15, 'Z'));
    const double fator = FatorOcupacao(c);
    const ResultadoOcupacao r = ConsultaOcupacaoMrp(c, f, CortaSemanas(kHoje, fim), fator);
    ASSERT_GT(r.linhas.size(), 5);
    const ResultadoMOD mod = CarregaMOD(c, f, r, SqlSubcentrosComDemandaMrp(c, f));
    ASSERT_FALSE(mod.turnos.isEmpty());
    EXPECT_EQ(mod.turnos.first().turno, 1);
    ASSERT_EQ(mod.total.size(), r.semanas.size());
    for (double v : mod.total)
        EXPECT_GT(v, 0);

    // One component's operation without a lot, on one subcentre.
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM (SELECT DISTINCT PRODUTO, SUBCENTRO FROM DEMANDAMRP WHERE LOTE_PROD = 0) X"), 1);
    const QString sub = p.t.valor(s("SELECT MIN(SUBCENTRO) FROM DEMANDAMRP WHERE LOTE_PROD = 0")).toString();
    const QString semLote = p.t.valor(s("SELECT MIN(PRODUTO) FROM DEMANDAMRP WHERE LOTE_PROD = 0")).toString();
    EXPECT_EQ(p.t.conta(s("ENGAFOSC"), s("AFOSC_LT_PRODUCAO = 0 AND AFOSC_COD_ITEM = '") + semLote + s("'")), 1);
    const auto linha = std::find_if(r.linhas.begin(), r.linhas.end(),
                                    [&](const LinhaOcupacao& l) { return l.subcentro.trimmed() == sub.trimmed(); });
    ASSERT_NE(linha, r.linhas.end()) << sub.toStdString();
    const auto temItem = [&](const QVector<DemandaItem>& itens) {
        return std::any_of(itens.begin(), itens.end(), [&](const DemandaItem& i) { return i.produto.trimmed() == semLote.trimmed(); });
    };
    const QVector<DemandaItem> itens = ItensDoSubcentroMrp(c, f, sub, fator);
    ASSERT_GT(itens.size(), 1);
    EXPECT_FALSE(temItem(itens));
    const QString outro = p.t.valor(s("SELECT MIN(SUBCENTRO) FROM DEMANDAMRP WHERE LOTE_PROD <> 0 AND PRODUTO = '") + semLote +
                                    s("' AND PERIODO BETWEEN '") + kHoje.toString(s("yyyyMMdd")) + s("' AND '") +
                                    fim.toString(s("yyyyMMdd")) + s("'")).toString();
    EXPECT_TRUE(temItem(ItensDoSubcentroMrp(c, f, outro, fator))) << outro.toStdString();

    // Its orders take 4 hours above the capacity on one day of the period: the analysis reads
    // that day's free capacity as -4, and the items' days stay finite.
    const QStringList soEle{sub};
    auto dia = p.t.bd().consulta(SqlCapacidadeSubcentros(c, f, &soEle));
    int acima = 0;
    for (; !dia.eof(); dia.proximo())
        if (dia.campo(2).toDouble() < 0) {
            ++acima;
            EXPECT_NEAR(dia.campo(2).toDouble(), -4, 0.001);
        }
    EXPECT_EQ(acima, 1);
    double horas = 0, dias = 0;
    DemandaItem maior;
    for (const DemandaItem& i : itens) {
        horas += i.horas;
        dias += i.dias;
        EXPECT_TRUE(std::isfinite(i.dias)) << i.produto.toStdString();
        if (i.horas > maior.horas)
            maior = i;
    }
    EXPECT_NEAR(horas, linha->demanda, 0.01);
    EXPECT_GT(dias, 0);

    const QVector<DemandaEvento> eventos = EventosDoItemMrp(c, f, sub, maior.produto, maior.revisao, fator);
    ASSERT_GT(eventos.size(), 1);
    double horasEventos = 0, quantidade = 0;
    for (const DemandaEvento& e : eventos) {
        horasEventos += e.horas;
        quantidade += e.quantidade;
    }
    EXPECT_NEAR(horasEventos, maior.horas, 0.01);
    EXPECT_NEAR(quantidade, maior.quantidade, 0.001);
}

// The sales orders of the status change and of the pending and closed orders query: an order
// with an instalment in every status and noted lines, four lines of one product served from
// its free stock, and an order whose lines have no instalment.
TEST(PlantaDemo, PedidosDeVendaDoStatusEDaConsulta)
{
    Planta p;
    namespace V = qor::slp;
    V::FiltroPedidos f;
    f.tipoInicial = s("C");
    f.tipoFinal = s("T");
    f.codigoInicial = s("00000");
    f.codigoFinal = s("99999");
    f.pedidoInicial = s("9000000001");
    f.pedidoFinal = s("9000000004");
    f.destinoInicial = V::NormalizaDestino(QString());
    f.destinoFinal = V::NormalizaDestino(s("ZZ"));
    // The line rows of a filter, per order.
    const auto pedidos = [&](const V::FiltroPedidos& filtro) {
        QMap<QString, QList<V::LinhaPedidoVenda>> linhas;
        for (const V::LinhaPedidoVenda& l : V::CarregaPedidos(p.t.ctx(), filtro, kHoje))
            if (l.tipo == V::LinhaPedidoVenda::Tipo::Linha)
                linhas[l.pedido] << l;
        return linhas;
    };

    // The four lines alone show their item's stock, 40 % twice and 10 %.
    V::FiltroPedidos quatro = f;
    quatro.pedidoInicial = quatro.pedidoFinal = s("9000000003");
    const auto servidas = pedidos(quatro)[s("9000000003")];
    ASSERT_EQ(servidas.size(), 4);
    const double livre = servidas[0].disponivel;
    EXPECT_GT(livre, 0);
    QList<double> partes;
    for (const V::LinhaPedidoVenda& l : servidas)
        partes << std::round(l.disponivel / livre * 100);
    EXPECT_EQ(partes, QList<double>({100, 40, 40, 10}));

    // Both kinds: the order without instalments shows nothing ordered; late instalments of the
    // first order.
    const auto linhas = pedidos(f);
    EXPECT_EQ(linhas.keys(), QStringList({s("9000000001"), s("9000000002"), s("9000000003"), s("9000000004")}));
    for (const V::LinhaPedidoVenda& l : linhas[s("9000000004")])
        EXPECT_EQ(std::tuple(l.pedida, l.saldo, l.disponivel), std::tuple(0.0, 0.0, 0.0));
    QStringList status;
    int atrasadas = 0;
    for (const V::LinhaPedidoVenda& l : V::CarregaPedidos(p.t.ctx(), f, kHoje))
        if (l.tipo == V::LinhaPedidoVenda::Tipo::Parcela && l.pedido == s("9000000001")) {
            status << l.status;
            atrasadas += l.atrasada;
        }
    EXPECT_EQ(status.size(), 8);
    EXPECT_EQ(QSet<QString>(status.begin(), status.end()).size(), 5);
    EXPECT_GE(atrasadas, 3);
    // Only closed orders: the one without instalments.
    f.pendentes = false;
    EXPECT_EQ(pedidos(f).keys(), QStringList({s("9000000004")}));

    // The status change offers the open, released and suspended instalments of the first order,
    // and numbers its lines' observations on from "08" on the first, none on the second.
    V::FiltroParcelas sel;
    sel.tipoInicial = s("C");
    sel.tipoFinal = s("T");
    sel.codigoInicial = s("00000");
    sel.codigoFinal = s("99999");
    sel.pedidoInicial = sel.pedidoFinal = s("9000000001");
    sel.produtoFinal = QString(16, QLatin1Char('Z'));
    QStringList candidatas;
    for (auto rs = p.t.bd().consulta(V::SqlCandidatas(p.t.ctx(), V::SelecaoStatus(), sel)); !rs.eof(); rs.proximo())
        candidatas << rs.texto(s("STATUS"));
    candidatas.sort();
    EXPECT_EQ(candidatas, QStringList({s(" "), s(" "), s("L"), s("L"), s("L"), s("S")}));
    const auto proxima = [&](const char* linha) {
        return V::ProximaObservacao(p.t.valor(s("SELECT MAX(APEOB_LINHA) FROM VNDAPEOB WHERE APEOB_PEDIDO = '9000000001'"
                                                " AND APEOB_LINHA_PED = '") + s(linha) + s("'")).toString());
    };
    EXPECT_EQ(proxima("01"), std::optional<QString>(s("08")));
    EXPECT_EQ(proxima("02"), std::nullopt);
}

// The sales-order planning: instalments of every open status and of several sales families
// (one fully delivered, listed with nothing open), an item without virtual-stock rows shown
// with zeros, and the sold product whose item forms each show rows (its free requisition only,
// its allocation, purchase-order delivery, sales-order deliveries, stock by location,
// parameters, substitutes and virtual stock).
TEST(PlantaDemo, PlanejamentoDePedidoEFormsDoItem)
{
    Planta p;
    namespace V = qor::slp;
    qor::Contexto& c = p.t.ctx();
    V::FiltroPlanejamento f;
    const QVector<V::ParcelaPlanejada> vendas = V::CarregaPlanejamento(c, f, 100000);
    QSet<QString> status, familias;
    const V::ParcelaPlanejada* entregue = nullptr;
    for (const V::ParcelaPlanejada& r : vendas) {
        status << r.status;
        familias << p.t.valor(s("SELECT ADFIT_FAM_VENDA FROM VNDADFIT WHERE ADFIT_COD_ITEM = ") + qor::SqlTexto(r.item, 16)).toString();
        if (r.pedido == s("9000000005") && r.saldo == 0)
            entregue = &r;
    }
    EXPECT_EQ(status, QSet<QString>({s(" "), s("L"), s("S")}));
    EXPECT_GE(familias.size(), 2);
    ASSERT_TRUE(entregue);
    EXPECT_GT(entregue->estoque.disponivel, 0);
    // By material family also the item that has no sales family and no virtual-stock rows.
    f.familiaMateriais = true;
    const QVector<V::ParcelaPlanejada> materiais = V::CarregaPlanejamento(c, f, 100000);
    EXPECT_GT(materiais.size(), vendas.size());
    const auto semMovimento = std::find_if(materiais.begin(), materiais.end(), [](const V::ParcelaPlanejada& r) {
        return r.pedido == s("9000000005") && r.linha == s("02");
    });
    ASSERT_NE(semMovimento, materiais.end());
    EXPECT_EQ(std::tuple(semMovimento->estoque.inicial, semMovimento->estoque.disponivel, semMovimento->estoque.virtual_),
              std::tuple(0.0, 0.0, 0.0));

    const QString item = entregue->item;
    const auto linhas = [&](const QString& sql) {
        int n = 0;
        for (auto rs = p.t.bd().consulta(sql); !rs.eof(); rs.proximo())
            ++n;
        return n;
    };
    // Of the three requisitions written last only the free one's open instalment is listed.
    const long long ultima = p.n("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS WHERE ASEQS_CODIGO = 'RCS'");
    QStringList requisicoes;
    for (auto rs = p.t.bd().consulta(qor::ModRequisicao::SqlParcelasAbertas(item, c)); !rs.eof(); rs.proximo())
        if (rs.texto(s("RC")).toLongLong() > ultima - 3)
            requisicoes << QString::number(ultima - rs.texto(s("RC")).toLongLong()) + s("/") + rs.texto(s("PARCELA"));
    EXPECT_EQ(requisicoes, QStringList({s("2/01")}));
    EXPECT_GT(linhas(qor::AlocacoesItem::SqlAlocacoes(c, item)), 0);
    EXPECT_GT(linhas(qor::ModEntregasOC::SqlEntregas(item, c)), 0);
    EXPECT_GT(linhas(qor::ModEntregasPV::SqlEntregas(c, item, s("ESTQV"))), 0);
    EXPECT_GT(linhas(qor::ModEstoqueItem::SqlEstoqueLocalizacao(c, item)), 0);
    EXPECT_GT(linhas(qor::ModEstoqueItem::SqlSubstitutos(item)), 0);
    EXPECT_TRUE(qor::ModEstoqueItem::LeParametros(c, item).has_value());
    EXPECT_GT(qor::crp::LeEstoqueVirtualItem(c, item).size(), 0);
}

// The shop-floor reports of the follow-up queries: closed and open reports, an order with
// reports days apart, a machine of the reports without its row in GRLAMAQN, hours in both
// hours tables, of orders that moved stock (two of an ended order, one of an order in process).
TEST(PlantaDemo, ApontamentosDoChaoDeFabrica)
{
    Planta p;
    EXPECT_GT(p.n("SELECT COUNT(*) FROM VIEWSFCAPON WHERE STATUS = 'E'"), 0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM VIEWSFCAPON WHERE STATUS = 'A'"), 1);
    EXPECT_GE(p.n("SELECT MAX(N) FROM (SELECT COUNT(DISTINCT AAPON_DATA_INICIO) AS N FROM CPRAAPON GROUP BY AAPON_NUM_OP) X"), 4);
    EXPECT_GT(p.n("SELECT COUNT(*) FROM GRLAMAQN"), 0);
    EXPECT_EQ(p.n("SELECT COUNT(DISTINCT AAPON_MAQUINA) FROM CPRAAPON WHERE NOT EXISTS (SELECT 1 FROM GRLAMAQN"
                  " WHERE EMPRESA = '01' AND UNIDADE = 'UN01' AND RECURSO = AAPON_MAQUINA)"),
              1);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRAAPOD, CPRAAPON WHERE AAPON_MAQUINA = AAPOD_MAQUINA AND AAPON_DATA_INICIO = AAPOD_DATA_INICIO"
                  " AND AAPON_HORA_INICIO = AAPOD_HORA_INICIO AND AAPON_DATA_CAD = AAPOD_DATA_APON AND AAPOD_QTD_HORAS <> 0"
                  " AND EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_NUM_OP = AAPON_NUM_OP AND AOPTR_QTD_ESTOQUE <> 0)"),
              3);
    // An order in process has hours on a report of an operation of its sheet (planned against
    // reported hours).
    EXPECT_GT(p.n("SELECT COUNT(*) FROM CPRAAPOD, CPRAAPON, CPRAOPSF, CPRAOPFO WHERE AAPON_MAQUINA = AAPOD_MAQUINA"
                  " AND AAPON_DATA_INICIO = AAPOD_DATA_INICIO AND AAPON_HORA_INICIO = AAPOD_HORA_INICIO"
                  " AND AAPON_DATA_CAD = AAPOD_DATA_APON AND AAPOD_QTD_HORAS <> 0 AND AOPSF_NUM_OP = AAPON_NUM_OP"
                  " AND AOPSF_DATA_EFET <> '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPFO_EMPRESA = AOPSF_EMPRESA"
                  " AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP AND AOPFO_OPERACAO = AAPON_NUM_OPERACAO"
                  " AND AOPFO_SUBCENTRO = AAPON_SUBCENTRO AND AOPFO_LOT_PRODUCAO <> 0"),
              0);
    EXPECT_EQ(p.n("SELECT COUNT(*) FROM CPRAPAAP WHERE EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = APAAP_EMPRESA"
                  " AND AOPTR_UNIDADE = APAAP_UNIDADE AND AOPTR_NUM_OP = APAAP_NUM_OP AND AOPTR_QTD_ESTOQUE <> 0)"),
              2);
}

// Open orders programmed inside a shift: over the coming two weeks the plan by shift shows
// orders made in their first shift and orders that go on over further shifts, not only rows of
// zeros (an operation at the day's first minute lies before the morning shift).
TEST(PlantaDemo, OrdensProgramadasDentroDosTurnos)
{
    Planta p;
    EXPECT_GT(p.n("SELECT COUNT(*) FROM CPRAOPFO, CPRAOPSF WHERE AOPSF_NUM_OP = AOPFO_NUM_OP AND AOPSF_DATA_TER = '00000000'"
                  " AND AOPFO_HORA_INI >= '0600000000' AND AOPFO_HORA_INI < '2200000000'"),
              0);
    qor::sfc::FiltroPlano f;
    f.opcao = qor::sfc::OpcaoData::Inicio;
    f.dataInicial = s("20261214");
    f.dataFinal = s("20261227");
    f.subcentroInicial = qor::sfc::SubcentroFaixa(QString());
    f.subcentroFinal = qor::sfc::SubcentroFaixa(s("ZZZZZZZZZZZZZZZ"));
    int produzidas = 0, turnosSeguintes = 0;
    qor::sfc::MontaTurnos m(qor::ModEspMPS::FatorPlanejamento(p.t.ctx()), {}, [&](const qor::sfc::LinhaPlano& l) {
        if (l.tipo == qor::sfc::LinhaPlano::Ordem && l.celulas[9] != s("0,00"))
            ++produzidas;
        if (l.tipo == qor::sfc::LinhaPlano::Turno)
            ++turnosSeguintes;
    });
    qor::sfc::ConsultaPlanoTurnos(p.t.ctx(), f, m);
    EXPECT_GT(produzidas, 0);
    EXPECT_GT(turnosSeguintes, 0);
}

// The production follow-up on the demo plant with each screen's default filters: by application
// and order (every finished order) with one order ended without delivering; over ten families
// and over ten applications with planned production (the charts' ten points and "OUTRAS"), some
// applications above plan and some below; orders starting over several months; the yearly
// performance of this year with a month in which more orders ended than were issued; this
// week's summary of every subcentre with orders spread over several days.
TEST(PlantaDemo, AcompanhamentoDaProducaoComOsFiltrosPadrao)
{
    Planta p;
    qor::Contexto& c = p.t.ctx();
    qor::sfc::FiltroProducaoAplicacao aplicacao;
    aplicacao.aplicacaoFinal = s("ZZZZZZZZZZZZZZZ");
    aplicacao.itemFinal = s("ZZZZZZZZZZZZZZZZ");
    aplicacao.nivel = qor::sfc::PorOrdem;
    const qor::sfc::ResultadoProducao r = qor::sfc::ProducaoAplicacao(c, aplicacao);
    const auto linhas = [](const qor::sfc::ResultadoProducao& x, auto condicao) {
        return std::count_if(x.linhas.cbegin(), x.linhas.cend(), condicao);
    };
    const auto ordens = [&](auto condicao) {
        return linhas(r, [&](const qor::sfc::LinhaProducao& l) { return !l.op.isEmpty() && condicao(l); });
    };
    EXPECT_EQ(ordens([](const qor::sfc::LinhaProducao& l) { return l.prevista > 0 && l.realizada == 0; }), 1);
    EXPECT_GE(ordens([](const qor::sfc::LinhaProducao& l) { return l.realizada > 0; }), 10);

    aplicacao.nivel = qor::sfc::PorAplicacao;
    const qor::sfc::ResultadoProducao porAplicacao = qor::sfc::ProducaoAplicacao(c, aplicacao);
    EXPECT_GT(linhas(porAplicacao, [](const qor::sfc::LinhaProducao& l) { return l.prevista > 0; }), 10);
    EXPECT_GT(linhas(porAplicacao, [](const qor::sfc::LinhaProducao& l) { return l.realizada > l.prevista; }), 0);
    EXPECT_GT(linhas(porAplicacao, [](const qor::sfc::LinhaProducao& l) { return l.realizada < l.prevista; }), 0);
    qor::sfc::FiltroProducaoFamilia familia;
    familia.familiaFinal = s("ZZZZZZZZZZ");
    familia.itemFinal = s("ZZZZZZZZZZZZZZZZ");
    EXPECT_GT(linhas(qor::sfc::ProducaoFamilia(c, familia), [](const qor::sfc::LinhaProducao& l) { return l.prevista > 0; }), 10);
    EXPECT_GE(p.n("SELECT COUNT(DISTINCT SUBSTR(AOPSF_DATA_INI, 1, 6)) FROM CPRAOPSF"), 3);

    const QVector<qor::sfc::LinhaPerformance> ano = qor::sfc::PerformanceAnual(c, QString::number(kHoje.year()));
    EXPECT_GE(ano.size(), 3);
    EXPECT_TRUE(std::any_of(ano.cbegin(), ano.cend(), [](const qor::sfc::LinhaPerformance& l) {
        return std::any_of(l.meses.cbegin(), l.meses.cend(), [](double v) { return v < 0; });
    }));

    int anoSemana = 0;
    const int numero = kHoje.weekNumber(&anoSemana);
    const QString semana = u"%1%2"_s.arg(numero, 2, 10, QLatin1Char('0')).arg(anoSemana);
    const qor::sfc::FiltroResumoSemana f{qor::sfc::DiasDaSemana(c, semana), QString(15, QLatin1Char(' ')), QString(15, QLatin1Char('Z'))};
    ASSERT_EQ(f.dias.size(), 7);
    const qor::sfc::ResultadoResumoSemana resumo = qor::sfc::ResumoSemana(c, f);
    EXPECT_GE(resumo.subcentros.size(), 2);
    EXPECT_GT(resumo.total.totalProduzir(), 0);
    EXPECT_GT(p.n(("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_DATA_INI >= '" + f.dias.first() + "' AND AOPSF_DATA_INI <= '" +
                   f.dias.last() + "' AND AOPSF_DATA_NEC > AOPSF_DATA_INI")
                      .toUtf8()
                      .constData()),
              0);
}

// The order summary and the exploded orders on the demo plant: every situation of the summary
// counts orders on the plant's day (late, ahead and on time among them), and the exploded list
// with its default statuses shows an order with the other orders of its generation run.
TEST(PlantaDemo, ResumoEOrdensExplodidas)
{
    Planta p;
    qor::Contexto& c = p.t.ctx();
    qor::sfc::FiltroResumoOrdens f;
    f.aplicacaoFinal = QString(15, QLatin1Char('Z'));
    const QString condicao = qor::sfc::CondicaoResumoOrdens(c, f);
    auto rs = c.bd().consulta(qor::sfc::SqlResumoOrdens(condicao, kHoje.toString(s("yyyyMMdd"))));
    int situacoes = 0;
    for (; !rs.eof(); rs.proximo(), ++situacoes)
        EXPECT_GT(rs.texto(2).toLongLong(), 0) << rs.texto(1).toStdString();
    EXPECT_EQ(situacoes, qor::sfc::kSituacoesOrdens);

    qor::sfc::FiltroExplodidas e;
    e.aplicacaoFinal = QString(15, QLatin1Char('Z'));
    e.itemFinal = QString(16, QLatin1Char('Z'));
    EXPECT_GT(p.t.valor(s("SELECT COUNT(*) FROM (") + qor::sfc::SqlOrdensDaGeracao(c, e) + s(") G")).toLongLong(), 0);
}

// The screens that read a family by its abbreviated description (its first 15 characters) show
// the demo's families whole.
TEST(PlantaDemo, FamiliasInteirasNaDescricaoAbreviada)
{
    Planta p;
    for (const char* visao : {"VIEWDETALHEFMAT", "VIEWDETALHEFVENDAS"}) {
        EXPECT_GT(p.n((std::string("SELECT COUNT(*) FROM ") + visao).c_str()), 0) << visao;
        auto rs = p.t.bd().consulta(s("SELECT DESCFAMILIA, DESCABREVFAM FROM ") + s(visao));
        for (; !rs.eof(); rs.proximo())
            EXPECT_EQ(rs.texto(1).trimmed(), rs.texto(0).trimmed()) << visao;
    }
}
