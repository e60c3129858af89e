// Rescheduling of production orders and their operations over the production calendar.

#include "Apoio.h"
#include "support/OutroPrograma.h"

#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <vector>

using namespace qor;
using namespace qor::teste;
namespace E = qor::ModEspMPS;
using R = qor::ModEspMPS::Reprogramacao;

namespace {

const QString kOP = S("0000000100");

void Ordem(BancoTeste& t, const QString& op, const char* item, const char* inicio, const char* hora = "0001000000",
           const char* termino = "00000000")
{
    t.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")},
                             {S("AOPSF_UNIDADE"), S("UN01")},
                             {S("AOPSF_NUM_OP"), op},
                             {S("AOPSF_COD_ITEM"), S(item)},
                             {S("AOPSF_DATA_EFET"), S("00000000")},
                             {S("AOPSF_DATA_INI"), S(inicio)},
                             {S("AOPSF_DATA_NEC"), S("20251220")},
                             {S("AOPSF_DATA_ENC"), S("00000000")},
                             {S("AOPSF_DATA_TER"), S(termino)},
                             {S("AOPSF_HORA_INI"), S(hora)},
                             {S("AOPSF_QTD_FABRICAR"), 12.0},
                             {S("AOPSF_QTD_FABRICAD"), 2.0}});
}

// An operation of an order and its limit row; open quantity 10.
void Operacao(BancoTeste& t, const QString& op, const char* operacao, double prep, double exec, double lote,
              const char* limiteData = "00000000", const char* limiteHora = "0000000000")
{
    t.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")},
                             {S("AOPFO_UNIDADE"), S("UN01")},
                             {S("AOPFO_NUM_OP"), op},
                             {S("AOPFO_OPERACAO"), S(operacao)},
                             {S("AOPFO_PRIO_SCT"), S("00")},
                             {S("AOPFO_PREPARACAO"), prep},
                             {S("AOPFO_EXECUCAO"), exec},
                             {S("AOPFO_LOT_PRODUCAO"), lote},
                             {S("AOPFO_DATA_INI"), S("20251201")},
                             {S("AOPFO_HORA_INI"), S("0001000000")}});
    t.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("01")},
                             {S("CODIGOUNIDADE"), S("UN01")},
                             {S("OP"), op},
                             {S("OPERACAO"), S(operacao)},
                             {S("PRIORIDADE"), S("00")},
                             {S("DATALIMITE"), S(limiteData)},
                             {S("HORALIMITE"), S(limiteHora)}});
}

// A limit row of no order's operation: inserted before an order's operations, it keeps the
// limit rows' rowids apart from those of their operations.
void LimiteSemOperacao(BancoTeste& t)
{
    t.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("01")},
                             {S("CODIGOUNIDADE"), S("UN01")},
                             {S("OP"), S("0000009999")},
                             {S("OPERACAO"), S("0010")},
                             {S("PRIORIDADE"), S("00")}});
}

// Order 100 of PROD with operations of 2.0, 1.5 and 1.0 hours.
void Cadeia(BancoTeste& t)
{
    Calendario(t, QDate(2025, 12, 1), QDate(2026, 1, 31));
    Ordem(t, kOP, "PROD", "20251201");
    Operacao(t, kOP, "0010", 0, 2, 10);
    Operacao(t, kOP, "0020", 0.5, 1, 10, "20251201", "0001000000");
    Operacao(t, kOP, "0030", 0, 1, 10, "20251201", "0001000000");
}

// "operation date time | limit date time" of every operation of an order, by operation.
QStringList Operacoes(BancoTeste& t, const QString& op = kOP)
{
    QStringList r;
    auto rs = t.bd().consulta(S("SELECT AOPFO_OPERACAO, AOPFO_DATA_INI, AOPFO_HORA_INI, DATALIMITE, HORALIMITE"
                                " FROM CPRAOPFO, INFOOPFO WHERE AOPFO_NUM_OP = ") +
                              SqlTexto(op) +
                              S(" AND OP = AOPFO_NUM_OP AND OPERACAO = AOPFO_OPERACAO ORDER BY AOPFO_OPERACAO"));
    for (; !rs.eof(); rs.proximo())
        r << rs.texto(0).trimmed() + S(" ") + rs.texto(1) + S(" ") + rs.texto(2).left(4) + S(" | ") + rs.texto(3) +
                 S(" ") + rs.texto(4).left(4);
    return r;
}

QString CampoOrdem(BancoTeste& t, const QString& op, const char* coluna)
{
    return t.valor(S("SELECT ") + S(coluna) + S(" FROM CPRAOPSF WHERE AOPSF_NUM_OP = ") + SqlTexto(op)).toString();
}

R Reprograma(BancoTeste& t, const char* data, const char* hora, const char* primeira = "", const char* proxData = "",
             const char* proxHora = "")
{
    return E::ReprogramaOperacoes(t.ctx(), kOP, S(primeira), S(data), S(hora), S(proxData), S(proxHora));
}

} // namespace

TEST(Reprogramacao, OperacoesEmCadeiaAPartirDeUmaHora)
{
    BancoTeste t;
    Cadeia(t);
    MensagensGravadas m;
    ASSERT_EQ(Reprograma(t, "20251203", "0800000000"), R::Ok);
    const QStringList esperado = {S("0010 20251203 0800 | 00000000 0000"), S("0020 20251203 1001 | 20251203 0800"),
                                  S("0030 20251203 1132 | 20251203 1001")};
    EXPECT_EQ(Operacoes(t), esperado);
    // Without stock parameters the order's cycle ends on its start day; the operations end after
    // it, so the need date follows them.
    EXPECT_EQ(CampoOrdem(t, kOP, "AOPSF_DATA_NEC"), S("20251203"));
    EXPECT_TRUE(m.caixas().isEmpty());
}

TEST(Reprogramacao, OperacaoSemInicioELancadaPrimeiroEmQualquerBanco)
{
    // An operation whose start is missing is laid first, ahead of the ones with a start, by
    // each of the ways an order is rescheduled and on either engine.
    const QStringList esperado = {S("0010 20251203 0901 | 20251203 0800"), S("0020 20251203 1102 | 20251203 0901"),
                                  S("0030 20251203 0800 | 20251201 0001")};
    for (const int caminho : {0, 1, 2}) {
        SCOPED_TRACE(caminho);
        BancoTeste t;
        Cadeia(t);
        t.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_DATA_INI = NULL, AOPFO_HORA_INI = NULL WHERE AOPFO_OPERACAO = '0030'"));
        const std::vector<E::OrdemReprogramada> ordens{{kOP, QString(), S("20251203"), S("0800000000"), QString(), QString()}};
        if (caminho == 0) {
            ASSERT_EQ(Reprograma(t, "20251203", "0800000000"), R::Ok);
        } else if (caminho == 1) {
            ASSERT_EQ(E::ReprogramaOrdens(t.ctx(), ordens), R::Ok);
        } else {
            plat::Transacao tr(t.bd());
            const E::CalendarioProducao calendario(t.ctx());
            E::CompletaLimitesEReprograma(t.ctx(), {kOP}, ordens, E::OrigemLimite::Operacao,
                                          {calendario, E::FatorPlanejamento(t.ctx())});
            tr.confirma();
        }
        EXPECT_EQ(Operacoes(t).join(S("; ")).toStdString(), esperado.join(S("; ")).toStdString());
    }
}

TEST(Reprogramacao, DataDeNecessidadeSoAvancaQuandoAsOperacoesPassamDoCiclo)
{
    BancoTeste t;
    Cadeia(t);
    // Cycle of 5 production days from 1 December: the cycle ends on Friday 5 December.
    t.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                             {S("APEST_COD_ITEM"), S("PROD")}, {S("APEST_CICLO_FAB"), 5.0}});
    ASSERT_EQ(Reprograma(t, "20251203", "0800000000"), R::Ok);
    EXPECT_EQ(CampoOrdem(t, kOP, "AOPSF_DATA_NEC"), S("20251220"));

    // Friday 23:00: the first operation ends on Saturday, so the rest goes to Monday.
    t.bd().executa(S("UPDATE INFOOPFO SET DATALIMITE = '00000000', HORALIMITE = '0000000000'"));
    ASSERT_EQ(Reprograma(t, "20251205", "2300000000"), R::Ok);
    const QStringList esperado = {S("0010 20251205 2300 | 00000000 0000"), S("0020 20251208 0101 | 20251205 2300"),
                                  S("0030 20251208 0232 | 20251208 0101")};
    EXPECT_EQ(Operacoes(t), esperado);
    EXPECT_EQ(CampoOrdem(t, kOP, "AOPSF_DATA_NEC"), S("20251208"));
}

TEST(Reprogramacao, InicioNumDomingoVaiParaOProximoDiaDeProducao)
{
    BancoTeste t;
    Cadeia(t);
    ASSERT_EQ(Reprograma(t, "20251207", "0800000000"), R::Ok);
    EXPECT_EQ(Operacoes(t).first(), S("0010 20251208 0800 | 00000000 0000"));
}

TEST(Reprogramacao, InicioAntesDoLimiteOuSemLoteNaoMudaNada)
{
    BancoTeste t;
    Cadeia(t);
    t.bd().executa(S("UPDATE INFOOPFO SET DATALIMITE = '20251210', HORALIMITE = '0800000000' WHERE OPERACAO = '0020'"));
    const QStringList antes = Operacoes(t);
    ASSERT_EQ(Reprograma(t, "20251210", "0759000000", "0020"), R::Ok);
    EXPECT_EQ(Operacoes(t), antes);

    t.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_LOT_PRODUCAO = 0"));
    ASSERT_EQ(Reprograma(t, "20251203", "0800000000"), R::Ok);
    EXPECT_EQ(Operacoes(t), antes);
    EXPECT_EQ(CampoOrdem(t, kOP, "AOPSF_DATA_NEC"), S("20251220"));
}

TEST(Reprogramacao, ProximoInicioDadoValeParaASegundaOperacao)
{
    BancoTeste t;
    Cadeia(t);
    ASSERT_EQ(Reprograma(t, "20251203", "0800000000", "", "20251204", "1300000000"), R::Ok);
    const QStringList esperado = {S("0010 20251203 0800 | 00000000 0000"), S("0020 20251204 1300 | 20251203 0800"),
                                  S("0030 20251204 1431 | 20251204 1300")};
    EXPECT_EQ(Operacoes(t), esperado);
}

TEST(Reprogramacao, FalhaNumaOperacaoDeixaAOrdemInteiraComoEstava)
{
    BancoTeste t;
    Cadeia(t);
    t.recusa(S("FALHA"), S("INFOOPFO"), S("UPDATE"), S("NEW.OPERACAO = '0030'"));
    const QStringList antes = Operacoes(t);
    MensagensGravadas m;
    EXPECT_EQ(Reprograma(t, "20251203", "0800000000"), R::Falha);
    EXPECT_EQ(Operacoes(t), antes);
    MostraFalhas(t.ctx());
    EXPECT_EQ(m.caixas().size(), 1);
}

TEST(Reprogramacao, RegistroBloqueadoPorOutroUsuarioAvisaENaoGrava)
{
    BancoTeste t;
    Cadeia(t);
    t.ctx().gBancoDados = plat::BancoDados::abre(t.stringConexao(150));
    auto outro = plat::BancoDados::abre(t.stringConexao(150));
    outro->iniciaTransacao();
    // The order's operations are held by the other user (on SQLite any write holds the file).
    outro->executa(S("UPDATE INFOOPFO SET OPERACAO = OPERACAO"));
    const QStringList antes = Operacoes(t);
    MensagensGravadas m;
    EXPECT_EQ(Reprograma(t, "20251203", "0800000000"), R::Recusada);
    outro->desfaz();
    EXPECT_EQ(Operacoes(t), antes);
    EXPECT_TRUE(m.caixas().isEmpty()); // recorded, shown by the screen
    MostraFalhas(t.ctx());
    ASSERT_EQ(m.caixas().size(), 1);
    EXPECT_EQ(m.caixas().at(0).texto, kMsgRegistroBloqueado);
    EXPECT_EQ(m.caixas().at(0).icone, plat::Icone::Exclamacao);
}

TEST(Reprogramacao, LongaParadaLevaAsOperacoesEOCicloParaDepoisDela)
{
    // No production from Wednesday 3 December to Friday 9 January; operations of a day each.
    BancoTeste t;
    QSet<QDate> parada;
    for (QDate d(2025, 12, 3); d <= QDate(2026, 1, 9); d = d.addDays(1))
        parada.insert(d);
    Calendario(t, QDate(2025, 12, 1), QDate(2026, 3, 31), parada);
    Ordem(t, kOP, "PROD", "20251201");
    for (const char* operacao : {"0010", "0020", "0030"})
        Operacao(t, kOP, operacao, 0, 23.9833, 10);
    // Cycle of 5 production days from 1 December: 1, 2 December, 12, 13 and 14 January.
    t.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                             {S("APEST_COD_ITEM"), S("PROD")}, {S("APEST_CICLO_FAB"), 5.0}});
    ASSERT_EQ(Reprograma(t, "20251201", "0800000000"), R::Ok);
    const QStringList esperado = {S("0010 20251201 0800 | 00000000 0000"), S("0020 20251202 0800 | 20251201 0800"),
                                  S("0030 20260112 0800 | 20251202 0800")};
    EXPECT_EQ(Operacoes(t), esperado);
    // The operations end on 13 January, within the cycle: the need date stays.
    EXPECT_EQ(CampoOrdem(t, kOP, "AOPSF_DATA_NEC"), S("20251220"));

    // A cycle of 3 days ends on 12 January, before them: the need date follows the operations.
    t.bd().executa(S("UPDATE ADMAPEST SET APEST_CICLO_FAB = 3"));
    ASSERT_EQ(Reprograma(t, "20251201", "0800000000"), R::Ok);
    EXPECT_EQ(CampoOrdem(t, kOP, "AOPSF_DATA_NEC"), S("20260113"));
}

TEST(Reprogramacao, OrdemDeMuitasOperacoesGravaTodas)
{
    // 250 operations without time, more than one statement's list: each starts the minute after
    // the one before.
    BancoTeste t;
    Calendario(t, QDate(2025, 12, 1), QDate(2026, 1, 31));
    Ordem(t, kOP, "PROD", "20251201");
    LimiteSemOperacao(t);
    QStringList esperado;
    for (int i = 0; i < 250; ++i) {
        const QString operacao = QString::number(i + 1).rightJustified(4, QLatin1Char('0'));
        Operacao(t, kOP, operacao.toLatin1().constData(), 0, 0, 10);
        const QString inicio = QTime(8, 0).addSecs(60 * i).toString(S("HHmm"));
        esperado << operacao + S(" 20251201 ") + inicio + S(" | ") +
                        (i == 0 ? S("00000000 0000") : S("20251201 ") + QTime(8, 0).addSecs(60 * (i - 1)).toString(S("HHmm")));
    }
    ASSERT_EQ(Reprograma(t, "20251201", "0800000000"), R::Ok);
    EXPECT_EQ(Operacoes(t), esperado);
}

// ---- Orders moved with another order ---------------------------------------------------------

namespace {

void Geracao(BancoTeste& t, const char* origem, const char* produto, const char* item, const QString& op)
{
    t.insere(S("GERAOPMPS"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("PRODUTO"), S(produto)},
                              {S("CODIGOITEM"), S(item)}, {S("OPORIGEM"), S(origem)}, {S("OP"), op},
                              {S("DATAATUAL"), S("20251201")}});
}

// Order 100 of PROD generated with 101 (COMP1, Wednesday 3 December) and 102 (COMP2, Monday
// 8 December), 103 (COMP3) already ended, and 201 of another run.
void Derivadas(BancoTeste& t)
{
    Cadeia(t);
    Ordem(t, S("0000000101"), "COMP1", "20251203", "0700000000");
    Operacao(t, S("0000000101"), "0010", 0, 1, 10);
    Ordem(t, S("0000000102"), "COMP2", "20251208");
    Ordem(t, S("0000000103"), "COMP3", "20251208", "0001000000", "20251209");
    Ordem(t, S("0000000201"), "COMP1", "20251208");
    Geracao(t, "0000000100", "PROD", "PROD", kOP);
    Geracao(t, "0000000100", "PROD", "COMP1", S("0000000101"));
    Geracao(t, "0000000100", "PROD", "COMP2", S("0000000102"));
    Geracao(t, "0000000100", "PROD", "COMP3", S("0000000103"));
    Geracao(t, "0000000200", "PROD", "COMP1", S("0000000201"));
}

QString Inicio(BancoTeste& t, const char* op) { return CampoOrdem(t, S(op), "AOPSF_DATA_INI"); }

} // namespace

TEST(Reprogramacao, DerivadasMovemPorDiasEVoltamDoSabadoParaASexta)
{
    BancoTeste t;
    Derivadas(t);
    MensagensGravadas m;
    ASSERT_EQ(E::ReprogramaOPsDerivadas(t.ctx(), kOP, Pad(S("PROD"), 16), 3, S("20251204"), S("0000000000"), S("S")), R::Ok);
    struct Caso {
        const char* op;
        QString inicio;
    } casos[] = {{"0000000101", S("20251205")}, // Saturday 6 -> Friday 5
                 {"0000000102", S("20251211")},
                 {"0000000100", S("20251201")}, // the product's own order
                 {"0000000103", S("20251208")}, // ended
                 {"0000000201", S("20251208")}}; // another run
    for (const Caso& c : casos)
        EXPECT_EQ(Inicio(t, c.op), c.inicio) << c.op;
    EXPECT_EQ(CampoOrdem(t, S("0000000101"), "AOPSF_DATA_NEC"), S("20251205"));
    // The cascade laid the order's operations from its new start at its own start time.
    EXPECT_EQ(Operacoes(t, S("0000000101")).first(), S("0010 20251205 0700 | 00000000 0000"));

    ASSERT_EQ(E::ReprogramaOPsDerivadas(t.ctx(), kOP, Pad(S("PROD"), 16), -3, S(""), S(""), S("N")), R::Ok);
    EXPECT_EQ(Inicio(t, "0000000101"), S("20251202"));
    EXPECT_EQ(Inicio(t, "0000000102"), S("20251208"));
    // Without the cascade the operations stay.
    EXPECT_EQ(Operacoes(t, S("0000000101")).first(), S("0010 20251205 0700 | 00000000 0000"));
    EXPECT_TRUE(m.caixas().isEmpty());
}

TEST(Reprogramacao, RedeMoveSoOsFilhosDiretosDosEventosDaOrdem)
{
    BancoTeste t;
    Derivadas(t);
    auto evento = [&](const char* numero, const char* superior, const char* item, const QString& op) {
        t.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")},
                                 {S("AEVEN_NUM_EVENTO"), S(numero)}, {S("AEVEN_P_SUPERIOR"), S(superior)},
                                 {S("AEVEN_COD_ITEM"), S(item)}});
        t.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")},
                                 {S("AEVOR_NUM_EVENTO"), S(numero)}, {S("AEVOR_TIPO_ORDEM"), S("OP")},
                                 {S("AEVOR_ORDEM_N"), op}});
    };
    evento("E100", "0000000000", "PROD", kOP);
    evento("E101", "E100", "COMP1", S("0000000101"));
    evento("E10B", "E100", "COMP1", S("0000000101")); // a second link to the same order: moved once
    evento("E102", "E101", "COMP2", S("0000000102"));
    ASSERT_EQ(E::ReprogramaOPsRede(t.ctx(), kOP, Pad(S("PROD"), 16), 1, S(""), S("0000000000"), S("S")), R::Ok);
    EXPECT_EQ(Inicio(t, "0000000101"), S("20251204"));
    EXPECT_EQ(Inicio(t, "0000000102"), S("20251208"));
    // Another item's events of the order reach nothing.
    ASSERT_EQ(E::ReprogramaOPsRede(t.ctx(), kOP, Pad(S("OUTRO"), 16), 1, S(""), S(""), S("S")), R::Ok);
    EXPECT_EQ(Inicio(t, "0000000101"), S("20251204"));
}

// ---- Many orders at once ---------------------------------------------------------------------

namespace {

// Seven orders of two or three operations with a planning factor of 0.5: one starts before the
// limit of its first operation (nothing changes), one has a cycle that holds its need date.
std::vector<E::OrdemReprogramada> Lote(BancoTeste& t)
{
    Calendario(t, QDate(2025, 12, 1), QDate(2026, 2, 28));
    t.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("UM_ORIGEM"), S("MIN")},
                             {S("UM_DESTINO"), S("HR")}});
    t.insere(S("GRLAFCNV"), {{S("AFCNV_UM_ORIGEM"), S("MIN")}, {S("AFCNV_UM_DESTINO"), S("HR")}, {S("AFCNV_FATOR"), 0.5}});
    t.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                             {S("APEST_COD_ITEM"), S("LONGO")}, {S("APEST_CICLO_FAB"), 30.0}});
    std::vector<E::OrdemReprogramada> ordens;
    for (int i = 0; i < 7; ++i) {
        const QString op = QString::number(300 + i).rightJustified(10, QLatin1Char('0'));
        Ordem(t, op, i == 4 ? "LONGO" : "PROD", "20251201");
        Operacao(t, op, "0010", 0.5, 4 + i, 10, i == 2 ? "20251230" : "00000000", i == 2 ? "0800000000" : "0000000000");
        Operacao(t, op, "0020", 1, 9, 10, "20251201", "0001000000");
        if (i % 2)
            Operacao(t, op, "0030", 0, 2.5, 5, "20251201", "0001000000");
        const QString data = QDate(2025, 12, 3).addDays(i * 2).toString(S("yyyyMMdd"));
        ordens.push_back({op, QString(), data, S("0700000000"), i == 5 ? data : QString(), i == 5 ? S("1500000000") : QString()});
    }
    // The last order from its second operation on, an ended order (nothing to lay) and the first
    // order again, later, in the same run.
    ordens.back().primeiraOperacao = S("0020");
    Ordem(t, S("0000000307"), "PROD", "20251201", "0001000000", "20251202");
    Operacao(t, S("0000000307"), "0010", 0, 1, 10);
    ordens.push_back({S("0000000307"), QString(), S("20251203"), S("0700000000"), QString(), QString()});
    ordens.push_back({ordens.front().op, QString(), S("20251222"), S("0800000000"), QString(), QString()});
    return ordens;
}

// n orders of two operations (copies of one, started on 1 December), each to be laid from a day
// (from the first one given, a day further every order, dias days round) and an hour of its own.
std::vector<E::OrdemReprogramada> MuitasOrdens(BancoTeste& t, int n, const QDate& primeiroDia, int dias)
{
    Calendario(t, QDate(2025, 12, 1), QDate(2026, 3, 31));
    const QString primeira = S("0000001000");
    Ordem(t, primeira, "PROD", "20251201");
    LimiteSemOperacao(t);
    Operacao(t, primeira, "0010", 0, 1, 10);
    Operacao(t, primeira, "0020", 0.5, 2, 10, "20251201", "0001000000");
    for (const auto& [tabela, coluna] : {std::pair{"CPRAOPSF", "AOPSF_NUM_OP"}, {"CPRAOPFO", "AOPFO_NUM_OP"}, {"INFOOPFO", "OP"}})
        CopiaLinha(t, S(tabela), S(coluna) + S(" = ") + SqlTexto(primeira), n - 1, {{S(coluna), NumeroDeI(1000, 10)}});
    std::vector<E::OrdemReprogramada> ordens;
    for (int i = 0; i < n; ++i)
        ordens.push_back({QString::number(1000 + i).rightJustified(10, QLatin1Char('0')), QString(),
                          primeiroDia.addDays(i % dias).toString(S("yyyyMMdd")),
                          S("%1%2000000").arg(7 + i % 9, 2, 10, QLatin1Char('0')).arg(i * 7 % 60, 2, 10, QLatin1Char('0')),
                          QString(), QString()});
    return ordens;
}

// Every date the rescheduling writes, order by order.
QStringList Escrito(BancoTeste& t)
{
    QStringList r;
    for (auto rs = t.bd().consulta(S("SELECT AOPSF_NUM_OP, AOPSF_DATA_NEC FROM CPRAOPSF ORDER BY AOPSF_NUM_OP")); !rs.eof();
         rs.proximo())
        r << rs.texto(0) + S(" ") + rs.texto(1) + S(": ") + Operacoes(t, rs.texto(0)).join(S("; "));
    return r;
}

// Reschedules the orders in umaAUma one call each and in deUmaVez all at once, every call and the
// run succeeding; both end with the same rows. Returns the rows umaAUma held before.
QStringList ComoCadaChamada(BancoTeste& umaAUma, BancoTeste& deUmaVez, const std::vector<E::OrdemReprogramada>& ordens)
{
    const QStringList antes = Escrito(umaAUma);
    for (const auto& o : ordens)
        EXPECT_EQ(E::ReprogramaOperacoes(umaAUma.ctx(), o.op, o.primeiraOperacao, o.dataIni, o.horaIni, o.proximaData,
                                         o.proximaHora),
                  R::Ok)
            << o.op.toStdString();
    EXPECT_EQ(E::ReprogramaOrdens(deUmaVez.ctx(), ordens), R::Ok);
    EXPECT_EQ(Escrito(deUmaVez), Escrito(umaAUma));
    return antes;
}

} // namespace

TEST(Reprogramacao, VariasOrdensDeUmaVezGravamOQueCadaChamadaGravaria)
{
    // A failure on an operation of the fourth order ends the run there, one by one and at once.
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "with a failure" : "all written");
        BancoTeste umaAUma, deUmaVez;
        const auto ordens = Lote(umaAUma);
        Lote(deUmaVez);
        for (BancoTeste* t : {&umaAUma, &deUmaVez})
            if (falha)
                t->recusa(S("FALHA"), S("INFOOPFO"), S("UPDATE"), S("NEW.OP = '0000000303' AND NEW.OPERACAO = '0030'"));
        const QStringList antes = Escrito(umaAUma);
        R esperado = R::Ok;
        const long long antesUmaAUma = umaAUma.bd().comandosEnviados();
        for (const auto& o : ordens) {
            esperado = E::ReprogramaOperacoes(umaAUma.ctx(), o.op, o.primeiraOperacao, o.dataIni, o.horaIni, o.proximaData,
                                             o.proximaHora);
            if (esperado == R::Falha)
                break;
        }
        const long long comandosUmaAUma = umaAUma.bd().comandosEnviados() - antesUmaAUma;
        const long long antesDeUmaVez = deUmaVez.bd().comandosEnviados();
        EXPECT_EQ(E::ReprogramaOrdens(deUmaVez.ctx(), ordens), esperado);
        // At once, the orders' reads and writes are shared: under half the statements.
        if (!falha) {
            EXPECT_LT(2 * (deUmaVez.bd().comandosEnviados() - antesDeUmaVez), comandosUmaAUma);
        }
        EXPECT_EQ(esperado, falha ? R::Falha : R::Ok);
        const QStringList depois = Escrito(umaAUma);
        EXPECT_EQ(Escrito(deUmaVez), depois);
        // The fixture moves every order but the third (its limit is later than the start), and
        // the failure leaves the fourth and the ones after it as they were.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(depois.at(i) == antes.at(i), i == 2 || (falha && i >= 3)) << depois.at(i).toStdString();
        EXPECT_EQ(deUmaVez.ctx().falhas.lista().size(), umaAUma.ctx().falhas.lista().size());
    }
}

TEST(Reprogramacao, VariasOrdensComCamposNulosOuIncomunsGravamOQueCadaChamadaGravaria)
{
    // The orders of one run read together (on PostgreSQL each row's fields as one text) hold
    // what an order read alone holds: nulls where a start, a limit, a need date, an order's
    // start, an item or hours are missing, an item whose code holds the characters of the text's
    // layout, a cycle and hours with fractions.
    const char* mudancas[] = {
        "UPDATE CPRAOPFO SET AOPFO_DATA_INI = NULL, AOPFO_HORA_INI = NULL WHERE AOPFO_NUM_OP = '0000000301'",
        "UPDATE INFOOPFO SET DATALIMITE = NULL, HORALIMITE = NULL WHERE OP = '0000000303' AND OPERACAO = '0020'",
        "UPDATE CPRAOPSF SET AOPSF_DATA_NEC = NULL WHERE AOPSF_NUM_OP = '0000000305'",
        "UPDATE CPRAOPSF SET AOPSF_DATA_INI = NULL, AOPSF_COD_ITEM = NULL WHERE AOPSF_NUM_OP = '0000000303'",
        "UPDATE CPRAOPFO SET AOPFO_PREPARACAO = NULL, AOPFO_EXECUCAO = 3.75 WHERE AOPFO_NUM_OP = '0000000305'",
        "UPDATE ADMAPEST SET APEST_COD_ITEM = '-+;\"\\Ç{,}', APEST_CICLO_FAB = 12.5",
        "UPDATE CPRAOPSF SET AOPSF_COD_ITEM = '-+;\"\\Ç{,}' WHERE AOPSF_NUM_OP = '0000000304'",
    };
    BancoTeste umaAUma, deUmaVez;
    auto ordens = Lote(umaAUma);
    Lote(deUmaVez);
    // Each order once, so that the run reads them all together.
    ordens.resize(6);
    for (BancoTeste* t : {&umaAUma, &deUmaVez})
        for (const char* sql : mudancas)
            t->bd().executa(S(sql));
    const QStringList antes = ComoCadaChamada(umaAUma, deUmaVez, ordens);
    EXPECT_NE(Escrito(umaAUma), antes);
}

TEST(Reprogramacao, CentenasDeOperacoesDeUmaVezGravamOQueCadaChamadaGravaria)
{
    // More operations, and more limits, than one statement's list holds: the unit's rows are
    // written together.
    // Laid from 2 December every operation changes its day; laid on 1 December, where the
    // fixture's operations start, they keep it and change their hour only: every order's, or
    // those of one order in forty.
    struct Caso {
        QDate primeiroDia;
        int dias;
        int noMesmoDia; // operations that keep their day
    };
    for (const Caso& caso : {Caso{QDate(2025, 12, 2), 40, 0}, Caso{QDate(2025, 12, 1), 1, 420},
                             Caso{QDate(2025, 12, 1), 40, 12}}) {
        SCOPED_TRACE(QString(caso.primeiroDia.toString(S("yyyyMMdd")) + S(" %1").arg(caso.dias)).toStdString());
        BancoTeste umaAUma, deUmaVez;
        const auto ordens = MuitasOrdens(umaAUma, 210, caso.primeiroDia, caso.dias);
        MuitasOrdens(deUmaVez, 210, caso.primeiroDia, caso.dias);
        const QStringList antes = ComoCadaChamada(umaAUma, deUmaVez, ordens);
        const QStringList depois = Escrito(umaAUma);
        for (int i = 0; i < int(ordens.size()); ++i)
            EXPECT_NE(depois.at(i), antes.at(i)) << i;
        EXPECT_EQ(deUmaVez.conta(S("CPRAOPFO"), S("AOPFO_DATA_INI = '20251201'")), caso.noMesmoDia);
    }
}

namespace {

// n orders of two operations of an hour each, numbered from 1000 (copies of the first), started
// and needed on 1 December, the calendar of December.
void OrdensCopiadas(BancoTeste& t, int n)
{
    Calendario(t, QDate(2025, 12, 1), QDate(2025, 12, 31));
    plat::Transacao tr(t.bd());
    const QString primeira = S("0000001000");
    Ordem(t, primeira, "PROD", "20251201");
    Operacao(t, primeira, "0010", 0, 1, 10);
    Operacao(t, primeira, "0020", 0, 1, 10, "20251201", "0001000000");
    // The others copies of the first, numbered on from it.
    for (const auto& [tabela, coluna] : {std::pair{"CPRAOPSF", "AOPSF_NUM_OP"}, {"CPRAOPFO", "AOPFO_NUM_OP"},
                                         {"INFOOPFO", "OP"}})
        CopiaLinha(t, S(tabela), S(coluna) + S(" = ") + SqlTexto(primeira), n - 1, {{S(coluna), NumeroDeI(1000, 10)}});
    t.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_NEC = '20251201'"));
    tr.confirma();
}

} // namespace

TEST(Reprogramacao, VariasOrdensInterrompidasDeixamCadaUnidadeInteira)
{
    // Two and a half units of orders of two operations, rescheduled over and over by another program that is killed
    // in the middle of a run: each order is whole, and the orders of the run it was in are moved
    // in whole units of work.
    BancoTeste t;
    const int total = 5 * E::OrdensPorUnidade(t.ctx()) / 2;
    OrdensCopiadas(t, total);
    ASSERT_EQ(t.conta(S("CPRAOPFO")), 2 * total);
    // The start of each order's first operation: a run is under way while they differ.
    const QString inicios = S("SELECT COUNT(DISTINCT AOPFO_DATA_INI) FROM CPRAOPFO WHERE AOPFO_OPERACAO = '0010'");
    QByteArray erro;
    ASSERT_TRUE(MataNoMeio(t, S("reprogramacao"), [&] { return t.valor(inicios).toInt() > 1; }, &erro)) << erro.constData();

    // Each order is whole: both operations, the second one's limit and the need date on one day.
    QStringList dias;
    for (auto rs = t.bd().consulta(S("SELECT A.AOPFO_DATA_INI, B.AOPFO_DATA_INI, DATALIMITE, AOPSF_DATA_NEC"
                                     " FROM CPRAOPSF, CPRAOPFO A, CPRAOPFO B, INFOOPFO WHERE A.AOPFO_NUM_OP = AOPSF_NUM_OP"
                                     " AND A.AOPFO_OPERACAO = '0010' AND B.AOPFO_NUM_OP = AOPSF_NUM_OP"
                                     " AND B.AOPFO_OPERACAO = '0020' AND OP = AOPSF_NUM_OP AND OPERACAO = '0020'"
                                     " ORDER BY AOPSF_NUM_OP"));
         !rs.eof(); rs.proximo()) {
        EXPECT_TRUE(rs.texto(0) == rs.texto(1) && rs.texto(1) == rs.texto(2) && rs.texto(2) == rs.texto(3))
            << QString(rs.texto(0) + S(" ") + rs.texto(1) + S(" ") + rs.texto(2) + S(" ") + rs.texto(3)).toStdString();
        dias << rs.texto(0);
    }
    ASSERT_EQ(dias.size(), total);
    // The run moved the orders in their number's order: the ones of the units it committed on
    // one day, the others still on the day before.
    const auto troca = std::find_if(dias.begin(), dias.end(), [&](const QString& d) { return d != dias.first(); });
    ASSERT_NE(troca, dias.end());
    EXPECT_EQ((troca - dias.begin()) % E::OrdensPorUnidade(t.ctx()), 0) << (troca - dias.begin());
    EXPECT_TRUE(std::all_of(troca, dias.end(), [&](const QString& d) { return d == *troca; })) << dias.join(S(",")).toStdString();
}

TEST(Reprogramacao, VariasUnidadesEsperamODiscoUmaVezNoFim)
{
    // Three units of orders (the last of one order): each unit commits on its own, on PostgreSQL
    // without waiting for the disk, and one commit more waits for it when the run ends; the
    // session's own setting is back afterwards.
    BancoTeste t;
    const int total = 2 * E::OrdensPorUnidade(t.ctx()) + 1;
    OrdensCopiadas(t, total);
    std::vector<E::OrdemReprogramada> ordens;
    for (int i = 0; i < total; ++i)
        ordens.push_back({QString::number(1000 + i).rightJustified(10, QLatin1Char('0')), QString(),
                          S("20251203"), S("0700000000"), QString(), QString()});
    const auto espera = [&] {
        return EmPostgreSql() ? t.bd().consulta(S("SHOW synchronous_commit")).texto(0) : QString();
    };
    if (EmPostgreSql())
        t.bd().executaTemporaria(S("SET synchronous_commit = local"));
    const QString daSessao = espera();
    const long long antes = t.bd().confirmacoes();
    ASSERT_EQ(E::ReprogramaOrdens(t.ctx(), ordens), R::Ok);
    EXPECT_EQ(t.bd().confirmacoes() - antes, 3 + (EmPostgreSql() ? 1 : 0));
    EXPECT_EQ(espera(), daSessao);
    EXPECT_EQ(t.conta(S("CPRAOPFO"), S("AOPFO_DATA_INI >= '20251203'")), 2 * total);
}

// ---- Limit rows completed with the rescheduling --------------------------------------------------

namespace {

// Six orders from 3 December at 07:00: 400 without limit rows, its start hour null, its 0010
// starting after 0020 and its 0030 without a start (date and hour null): limits made from an
// origin without a value, the first one laid not the one zeroed; 401 with a row for 0020 only, its
// 0030 without a production lot, its 0010 starting after 0020; 402 of an item with a cycle,
// every row there and its first limit not zero; 403 whose earliest operation (0020) is limited
// after that start; 404 ended; 405 left out of the rescheduling (no start to lay from), without
// limit rows and with the same nulls as 400.
QStringList LimitesEReprogramacao(BancoTeste& t, std::vector<E::OrdemReprogramada>& reprogramadas)
{
    Calendario(t, QDate(2025, 12, 1), QDate(2026, 2, 28));
    t.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                             {S("APEST_COD_ITEM"), S("LONGO")}, {S("APEST_CICLO_FAB"), 30.0}});
    QStringList ops;
    for (int i = 0; i < 6; ++i) {
        const QString op = QString::number(400 + i).rightJustified(10, QLatin1Char('0'));
        Ordem(t, op, i == 2 ? "LONGO" : "PROD", "20251203", "0700000000", i == 4 ? "20251202" : "00000000");
        Operacao(t, op, "0010", 0.5, 4 + i, 10, "20251202", "0800000000");
        Operacao(t, op, "0020", 1, 9, 10, "20251201", "0001000000");
        Operacao(t, op, "0030", 0, 2.5, i == 1 ? 0 : 5, "20251201", "0001000000");
        ops << op;
        if (i != 5)
            reprogramadas.push_back({op, QString(), S("20251203"), S("0700000000"), QString(), QString()});
    }
    t.bd().executa(S("DELETE FROM INFOOPFO WHERE OP IN ('0000000400', '0000000405')"
                     " OR (OP = '0000000401' AND OPERACAO <> '0020')"));
    t.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_DATA_INI = '20251205' WHERE AOPFO_NUM_OP IN ('0000000400', '0000000401',"
                     " '0000000403') AND AOPFO_OPERACAO = '0010'"));
    t.bd().executa(S("UPDATE INFOOPFO SET DATALIMITE = '20251230' WHERE OP = '0000000403' AND OPERACAO = '0020'"));
    t.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_DATA_INI = NULL, AOPFO_HORA_INI = NULL WHERE AOPFO_NUM_OP IN ('0000000400',"
                     " '0000000405') AND AOPFO_OPERACAO = '0030'"));
    t.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_HORA_INI = NULL WHERE AOPSF_NUM_OP IN ('0000000400', '0000000405')"));
    return ops;
}

// Every row the pass writes: orders, operations and limit rows (null as such), one a line.
std::string Linhas(BancoTeste& t)
{
    QStringList r;
    for (const char* sql : {"SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_DATA_NEC FROM CPRAOPSF ORDER BY 1",
                            "SELECT AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_DATA_INI, AOPFO_HORA_INI FROM CPRAOPFO ORDER BY 1, 2",
                            "SELECT OP, OPERACAO, PRIORIDADE, DATALIMITE, HORALIMITE FROM INFOOPFO ORDER BY 1, 2"})
        for (auto rs = t.bd().consulta(S(sql)); !rs.eof(); rs.proximo()) {
            QStringList campos;
            for (int i = 0; i < rs.totalCampos(); ++i)
                campos << (rs.campo(i).isNull() ? S("NULL") : rs.texto(i).trimmed());
            r << campos.join(S(" "));
        }
    return r.join(S("\n")).toStdString();
}

} // namespace

TEST(Reprogramacao, LimitesCompletadosNaReprogramacaoGravamOQueAsTresChamadasGravariam)
{
    // Three passes over the same orders: the first completes and lays them; before the second
    // some of their rows are moved by hand (an operation's start, a limit, a need date); the
    // third finds every row as it would leave it.
    const char* const kMudancas[] = {
        "UPDATE CPRAOPFO SET AOPFO_DATA_INI = '20251210' WHERE AOPFO_NUM_OP = '0000000402' AND AOPFO_OPERACAO = '0020'",
        "UPDATE CPRAOPFO SET AOPFO_HORA_INI = '1200000000' WHERE AOPFO_NUM_OP = '0000000400' AND AOPFO_OPERACAO = '0030'",
        "UPDATE INFOOPFO SET HORALIMITE = '0900000000' WHERE OP = '0000000401' AND OPERACAO = '0020'",
        "UPDATE INFOOPFO SET DATALIMITE = '20251204' WHERE OP = '0000000403' AND OPERACAO = '0020'",
        "UPDATE CPRAOPSF SET AOPSF_DATA_NEC = '20251203' WHERE AOPSF_NUM_OP = '0000000402'"};
    for (const E::OrigemLimite origem : {E::OrigemLimite::Ordem, E::OrigemLimite::Operacao}) {
        SCOPED_TRACE(origem == E::OrigemLimite::Ordem ? "from the order's start" : "from the operation's start");
        BancoTeste emTres, numaPassada;
        std::vector<E::OrdemReprogramada> reprogramadas, mesmas;
        const QStringList ops = LimitesEReprogramacao(emTres, reprogramadas);
        LimitesEReprogramacao(numaPassada, mesmas);
        for (int passada = 0; passada < 3; ++passada) {
            SCOPED_TRACE(passada);
            if (passada == 1)
                for (const char* sql : kMudancas) {
                    emTres.bd().executa(S(sql));
                    numaPassada.bd().executa(S(sql));
                }
            // A row that keeps its values is not written: an update that leaves a row as it was
            // fails in every pass, and in the last one any update of the three tables does.
            if (passada == 0)
                for (const auto& [tabela, mesmas] :
                     {std::pair{"CPRAOPSF", "NEW.AOPSF_DATA_NEC = OLD.AOPSF_DATA_NEC"},
                      {"CPRAOPFO", "NEW.AOPFO_DATA_INI = OLD.AOPFO_DATA_INI AND NEW.AOPFO_HORA_INI = OLD.AOPFO_HORA_INI"},
                      {"INFOOPFO", "NEW.DATALIMITE = OLD.DATALIMITE AND NEW.HORALIMITE = OLD.HORALIMITE"}})
                    numaPassada.recusa(S("MESMA_") + S(tabela), S(tabela), S("UPDATE"), S(mesmas));
            if (passada == 2)
                for (const char* tabela : {"CPRAOPSF", "CPRAOPFO", "INFOOPFO"})
                    numaPassada.recusa(S("RECUSA_") + S(tabela), S(tabela), S("UPDATE"));
            const std::string antes = Linhas(emTres);
            {
                plat::Transacao tr(emTres.bd());
                const E::CalendarioProducao calendario(emTres.ctx());
                E::IncluiLimitesOP(emTres.ctx(), ops, origem);
                E::ZeraPrimeiroLimite(emTres.ctx(), ops);
                ASSERT_EQ(E::ReprogramaOrdens(emTres.ctx(), reprogramadas, calendario), R::Ok);
                tr.confirma();
            }
            {
                plat::Transacao tr(numaPassada.bd());
                const E::CalendarioProducao calendario(numaPassada.ctx());
                E::CompletaLimitesEReprograma(numaPassada.ctx(), ops, mesmas, origem,
                                              {calendario, E::FatorPlanejamento(numaPassada.ctx())});
                tr.confirma();
            }
            const std::string depois = Linhas(emTres);
            EXPECT_EQ(Linhas(numaPassada), depois);
            // The first two passes write: the rows of 0400 made, operations moved back.
            if (passada < 2)
                EXPECT_NE(depois, antes);
            else
                EXPECT_EQ(depois, antes);
            EXPECT_EQ(numaPassada.conta(S("INFOOPFO"), S("OP = '0000000400'")), 3);
            // A limit made from no value and left by the pass stays null.
            EXPECT_GT(numaPassada.conta(S("INFOOPFO"), S("OP = '0000000405' AND HORALIMITE IS NULL")), 0);
            EXPECT_TRUE(emTres.ctx().falhas.vazia());
            EXPECT_TRUE(numaPassada.ctx().falhas.vazia());
        }
    }
}

TEST(Reprogramacao, LimitesCompletadosRecusadosPorLinhaPresaComoAsTresChamadas)
{
    // Another user holds one row in an open transaction. The pass writes only the rows that change,
    // yet a held row it would lay or zero refuses it with the error the three calls give, and a held
    // row they never write refuses neither. On SQLite the other user holds the whole file.
    struct Caso {
        const char* nome;
        const char* presa; // the other user's update; none: nothing held
        bool recusa;       // on PostgreSQL
    };
    const Caso casos[] = {
        {"nothing held", nullptr, false},
        {"a laid start that changes",
         "UPDATE CPRAOPFO SET AOPFO_SUBCENTRO = AOPFO_SUBCENTRO WHERE AOPFO_NUM_OP = '0000000401' AND AOPFO_OPERACAO = '0020'",
         true},
        {"a laid start that keeps its value",
         "UPDATE CPRAOPFO SET AOPFO_SUBCENTRO = AOPFO_SUBCENTRO WHERE AOPFO_NUM_OP = '0000000400' AND AOPFO_OPERACAO = '0020'",
         true},
        {"a limit that keeps its value", "UPDATE INFOOPFO SET HORALIMITE = HORALIMITE WHERE OP = '0000000402' AND OPERACAO = '0030'",
         true},
        {"a first limit of an ended order, zero already",
         "UPDATE INFOOPFO SET HORALIMITE = HORALIMITE WHERE OP = '0000000404' AND OPERACAO = '0010'", true},
        {"an order whose need date keeps its value",
         "UPDATE CPRAOPSF SET AOPSF_COD_ITEM = AOPSF_COD_ITEM WHERE AOPSF_NUM_OP = '0000000400'", true},
        {"an operation without a production lot",
         "UPDATE CPRAOPFO SET AOPFO_SUBCENTRO = AOPFO_SUBCENTRO WHERE AOPFO_NUM_OP = '0000000401' AND AOPFO_OPERACAO = '0030'",
         false},
        {"the order of an item with a cycle (need date not moved)",
         "UPDATE CPRAOPSF SET AOPSF_COD_ITEM = AOPSF_COD_ITEM WHERE AOPSF_NUM_OP = '0000000402'", false},
        {"an order not rescheduled", "UPDATE CPRAOPSF SET AOPSF_COD_ITEM = AOPSF_COD_ITEM WHERE AOPSF_NUM_OP = '0000000405'",
         false},
        {"the limit of an operation without a production lot",
         "UPDATE INFOOPFO SET HORALIMITE = HORALIMITE WHERE OP = '0000000401' AND OPERACAO = '0030'", false},
        {"a limit of an order not rescheduled, not its first",
         "UPDATE INFOOPFO SET HORALIMITE = HORALIMITE WHERE OP = '0000000405' AND OPERACAO = '0020'", false},
        {"an operation of an order whose first limit keeps it from being laid",
         "UPDATE CPRAOPFO SET AOPFO_SUBCENTRO = AOPFO_SUBCENTRO WHERE AOPFO_NUM_OP = '0000000403' AND AOPFO_OPERACAO = '0020'",
         false},
    };
    const auto passada = [](BancoTeste& t, const QStringList& ops, const std::vector<E::OrdemReprogramada>& reprogramadas,
                            bool emTres) {
        plat::Transacao tr(t.bd());
        const E::CalendarioProducao calendario(t.ctx());
        if (emTres) {
            E::IncluiLimitesOP(t.ctx(), ops, E::OrigemLimite::Operacao);
            E::ZeraPrimeiroLimite(t.ctx(), ops);
            if (E::ReprogramaOrdens(t.ctx(), reprogramadas, calendario) != R::Ok)
                throw plat::Erro(-1, S("recusada"));
        } else {
            E::CompletaLimitesEReprograma(t.ctx(), ops, reprogramadas, E::OrigemLimite::Operacao,
                                          {calendario, E::FatorPlanejamento(t.ctx())});
        }
        tr.confirma();
    };
    BancoTeste emTres, numaPassada;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The fixture made again in both databases.
        for (BancoTeste* t : {&emTres, &numaPassada})
            for (const char* tabela : {"CPRACALE", "ADMAPEST", "CPRAOPSF", "CPRAOPFO", "INFOOPFO"})
                t->bd().executa(S("DELETE FROM ") + S(tabela));
        std::vector<E::OrdemReprogramada> reprogramadas, mesmas;
        const QStringList ops = LimitesEReprogramacao(emTres, reprogramadas);
        LimitesEReprogramacao(numaPassada, mesmas);
        int erro[2] = {0, 0}; // the three calls', the pass's
        for (const bool tres : {true, false}) {
            BancoTeste& t = tres ? emTres : numaPassada;
            const std::vector<E::OrdemReprogramada>& lista = tres ? reprogramadas : mesmas;
            // The rows as a first pass leaves them, then one start moved by hand: the pass lays
            // that order again and finds the others' rows as it leaves them.
            passada(t, ops, lista, tres);
            t.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_HORA_INI = '1200000000' WHERE AOPFO_NUM_OP = '0000000401'"
                             " AND AOPFO_OPERACAO = '0020'"));
            t.ctx().gBancoDados = plat::BancoDados::abre(t.stringConexao(300));
            auto outro = plat::BancoDados::abre(t.stringConexao(300));
            if (caso.presa) {
                outro->iniciaTransacao();
                outro->executa(S(caso.presa));
            }
            try {
                passada(t, ops, lista, tres);
            } catch (const plat::Erro& e) {
                erro[tres ? 0 : 1] = e.numero();
            }
            if (caso.presa)
                outro->desfaz();
        }
        const bool recusa = caso.presa && (caso.recusa || numaPassada.tipoBanco() == S("SQLITE"));
        EXPECT_EQ(erro[0], recusa ? int(plat::ErroRegistroBloqueado) : 0);
        EXPECT_EQ(erro[1], erro[0]);
        EXPECT_EQ(Linhas(numaPassada), Linhas(emTres));
    }
}
