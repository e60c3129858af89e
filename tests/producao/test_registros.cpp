// One generated order with its rows: header, work row, requirements, allocations (direct
// components, kit parts, none for refused or inactive components), primary-routing operations
// with limits and the copied routing rows; and an item without a routing revision.

#include "support/Fixture.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/producao/Explosao.h"
#include "mps/producao/GeracaoOP.h"
#include "common/planejamento/ModQual.h"
#include "mps/producao/LeituraEstrutura.h"
#include "mps/producao/RegistrosOP.h"
#include "platform/Db.h"

#include <QDate>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;
namespace G = qor::GeracaoOP;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Item(BancoTeste& b, const char* codigo, const char* proc, const char* sts = "LB")
{
    b.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(codigo)}, {S("AITCD_DESCRICAO"), S(codigo)}, {S("AITCD_STS_DOCUM"), S(sts)}});
    b.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")}, {S("AITDT_COD_ITEM"), S(codigo)},
                             {S("AITDT_RV_LIB"), S("01")}, {S("AITDT_PROCEDENCIA"), S(proc)}});
}

void Estrutura(BancoTeste& b, const char* pai, const char* filho, double qtd)
{
    b.insere(S("ENGAESTE"), {{S("AESTE_COD_PRODUTO"), S(pai)}, {S("AESTE_REV_PRODUTO"), S("01")}, {S("AESTE_COD_COMP"), S(filho)},
                             {S("AESTE_REV_COMP"), S("01")}, {S("AESTE_QNT_UTIL"), qtd}, {S("AESTE_OPERACAO"), S("0010")}});
}

void Operacao(BancoTeste& b, const char* item, const char* op, const char* prio, double exec)
{
    b.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), S(item)}, {S("AFOSC_REV_ITEM"), S("01")}, {S("AFOSC_REV_FO"), S("02")},
                             {S("AFOSC_OPERACAO"), S(op)}, {S("AFOSC_PRIO_SCT"), S(prio)}, {S("AFOSC_SUBCENTRO"), S("SB1")},
                             {S("AFOSC_EXECUCAO"), exec}, {S("AFOSC_LT_PRODUCAO"), 1.0}});
}

// P: bought C1 x2, kit K x3 (parts C2 x1 and M x1), N (no allocations), I (inactive); P's
// routing revision 02 with operations 0010, 0020 (and 0030 of another priority).
void Planta(BancoTeste& b)
{
    b.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("C")}, {S("APROC_TIPO"), S("C")}, {S("APROC_GERA_ALO"), S("S")}});
    b.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("F")}, {S("APROC_TIPO"), S("F")}, {S("APROC_GERA_ALO"), S("S")}});
    b.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("K")}, {S("APROC_TIPO"), S("X")}, {S("APROC_GERA_ALO"), S("S")}});
    b.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("N")}, {S("APROC_TIPO"), S("C")}, {S("APROC_GERA_ALO"), S("N")}});
    b.insere(S("GRLASTDC"), {{S("ASTDC_CODIGO"), S("IN")}, {S("ASTDC_INATIVO"), S("S")}});
    Item(b, "P", "F");
    Item(b, "C1", "C");
    Item(b, "C2", "C");
    Item(b, "K", "K");
    Item(b, "M", "F");
    Item(b, "N", "N");
    Item(b, "I", "C", "IN");
    Estrutura(b, "P", "C1", 2);
    Estrutura(b, "P", "K", 3);
    Estrutura(b, "P", "N", 1);
    Estrutura(b, "P", "I", 1);
    Estrutura(b, "K", "C2", 1);
    Estrutura(b, "K", "M", 1);
    Estrutura(b, "M", "C1", 1);
    b.insere(S("ENGAIREF"), {{S("AIREF_COD_ITEM"), S("P")}, {S("AIREF_REV_ITEM"), S("01")}, {S("AIREF_REV_FO"), S("02")}});
    b.insere(S("ENGAFORV"), {{S("AFORV_PRODUTO"), S("P")}, {S("AFORV_RV"), S("01")}, {S("AFORV_RV_FO"), S("02")},
                             {S("AFORV_MATR_CAD"), S("ENG1")}, {S("AFORV_MATR_EFE"), S("ENG2")}});
    Operacao(b, "P", "0010", "00", 2);
    Operacao(b, "P", "0020", "00", 1);
    Operacao(b, "P", "0030", "01", 1);
    b.insere(S("ENGAFOMA"), {{S("AFOMA_COD_ITEM"), S("P")}, {S("AFOMA_REV_ITEM"), S("01")}, {S("AFOMA_REV_FO"), S("02")},
                             {S("AFOMA_OPERACAO"), S("0010")}, {S("AFOMA_PRIO_SCT"), S("00")}, {S("AFOMA_COD_MATERIAL"), S("C1")},
                             {S("AFOMA_REV_MATERIAL"), S("01")}});
    b.insere(S("ENGAITRQ"), {{S("AITRQ_COD_ITEM"), S("P")}, {S("AITRQ_REV_ITEM"), S("01")}, {S("AITRQ_REQUISITOS"), S("ISO")}});
    b.insere(S("GERAOPMPS"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("PRODUTO"), S("P")},
                              {S("CODIGOITEM"), S("P")}, {S("REVISAO"), S("01")}, {S("OPORIGEM"), S("          ")},
                              {S("OP"), S("          ")}, {S("STATUS"), S("1")}, {S("DATAATUAL"), S("00000000")},
                              {S("CODIGOMATRICULA"), S("TESTE")}});
    // A calendar for the operations laid from the start.
    for (int i = 0; i < 20; ++i) {
        const QDate d = QDate(2026, 3, 2).addDays(i);
        b.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))}, {S("ACALE_DATA_SEQ"), i + 1},
                                 {S("ACALE_SEQ_PROD"), d.dayOfWeek() <= 5 ? S("001") : S("000")}});
    }
}

QStringList Linhas(BancoTeste& b, const QString& sql)
{
    QStringList r;
    for (auto rs = b.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < rs.totalCampos(); ++i)
            l << rs.texto(i).trimmed();
        r << l.join(QLatin1Char(' '));
    }
    return r;
}

} // namespace

TEST(RegistrosOP, OrdemComAlocacoesDeKitOperacoesERoteiro)
{
    BancoTeste b;
    Planta(b);
    b.ctx().gMatricula = Pad(S("TESTE"), 15);
    const G::ChaveItem p{S("P"), S("01")};
    const G::Explosao e = G::Explode(p, true, [&](const QVector<G::ChaveItem>& k) { return G::LeEstruturas(b.ctx(), k); });
    EXPECT_EQ(G::TextoExplosao(e), S(" 1 P/01\n      kit: C2/01 x 3.000\n      kit: M/01 x 3.000\n 2 M/01\n"));
    G::DadosOrdem d{S("0000000001"), p, S("P"), S("1"), S("ESTOQUE"), 10, S("20260310"), S("20260303"), S("0000000001"), 1, {}, {}, {}};
    G::GeraOrdemItem(b.ctx(), d, e.estruturas().value(p), e.partesKit(p));
    EXPECT_EQ(Linhas(b, S("SELECT AOPSF_COD_ITEM, AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_QTD_FABRICAR, AOPSF_REV_FO, AOPSF_MATR_CAD,"
                          " AOPSF_MATR_EFE, AOPSF_DATA_EFET FROM CPRAOPSF")),
              QStringList{S("P 20260303 0001000000 10 02 ENG1 ENG2 00000000")});
    EXPECT_EQ(Linhas(b, S("SELECT OPORIGEM, OP FROM GERAOPMPS")), QStringList{S("0000000001 0000000001")});
    EXPECT_EQ(Linhas(b, S("SELECT AOPRQ_REQUISITOS FROM CPRAOPRQ")), QStringList{S("ISO")});
    // Direct components first (C1; not K, N or I), then the kit's parts per unit x 3.
    EXPECT_EQ(Linhas(b, S("SELECT AALOC_LINHA, AALOC_COD_ITEM, AALOC_QTD_REQ, AALOC_QTD_UTL_PRO, AALOC_LISTA FROM ADMAALOC"
                          " ORDER BY AALOC_LINHA")),
              (QStringList{S("001 C1 20 2 C"), S("002 C2 30 3 C"), S("003 M 30 3 F")}));
    // The primary routing only, the first limit zero, the second the first's start.
    EXPECT_EQ(Linhas(b, S("SELECT AOPFO_OPERACAO, AOPFO_DATA_INI, AOPFO_HORA_INI, DATALIMITE, HORALIMITE FROM CPRAOPFO, INFOOPFO"
                          " WHERE OP = AOPFO_NUM_OP AND OPERACAO = AOPFO_OPERACAO ORDER BY 1")),
              (QStringList{S("0010 20260303 0001000000 00000000 0000000000"),
                           S("0020 20260303 2002000000 20260303 0001000000")}));
    EXPECT_EQ(b.conta(S("CPRAOPMA")), 1);
    EXPECT_TRUE(b.ctx().falhas.vazia());
}

TEST(RegistrosOP, EstruturasDeMuitosItensNumaLeitura)
{
    // A product's structure read alone and in one read with many other items (a whole plan's,
    // as the demand analysis reads them): the same components, every item keyed.
    BancoTeste b;
    Planta(b);
    const G::ChaveItem p{S("P"), S("01")};
    const QVector<G::ComponenteEstrutura> so = G::LeEstruturas(b.ctx(), {p}).value(p);
    ASSERT_FALSE(so.isEmpty());
    for (const int outros : {499, 12000}) {
        SCOPED_TRACE(outros);
        QVector<G::ChaveItem> itens{p};
        for (int i = 0; i < outros; ++i)
            itens.append({u"X%1"_s.arg(i, 5, 10, QLatin1Char('0')), i % 2 ? S("01") : S("02")});
        const G::Estruturas es = G::LeEstruturas(b.ctx(), itens);
        EXPECT_EQ(es.size(), outros + 1);
        const QVector<G::ComponenteEstrutura> junto = es.value(p);
        ASSERT_EQ(junto.size(), so.size());
        for (qsizetype i = 0; i < so.size(); ++i)
            EXPECT_EQ(junto[i].item + junto[i].revisao, so[i].item + so[i].revisao);
    }
}

TEST(RegistrosOP, SemRevisaoDeRoteiroSoCabecalhoRequisitosEAlocacoes)
{
    BancoTeste b;
    Planta(b);
    b.ctx().gMatricula = Pad(S("TESTE"), 15);
    const G::ChaveItem m{S("M"), S("01")};
    G::DadosOrdem d{S("0000000002"), m, S("P"), S("2"), S("ESTOQUE"), 4, S("20260310"), S("20260305"), S("0000000001"), 1, {}, {}, {}};
    const G::Estruturas es = G::LeEstruturas(b.ctx(), {m});
    G::GeraOrdemItem(b.ctx(), d, es.value(m), {});
    EXPECT_EQ(Linhas(b, S("SELECT AOPSF_REV_FO, AOPSF_MATR_CAD, AOPSF_MATR_EFE FROM CPRAOPSF")), QStringList{S(" TESTE TESTE")});
    EXPECT_EQ(b.conta(S("CPRAOPFO")), 0);
    EXPECT_EQ(b.conta(S("INFOOPFO")), 0);
    EXPECT_EQ(Linhas(b, S("SELECT AALOC_LINHA, AALOC_COD_ITEM, AALOC_QTD_REQ FROM ADMAALOC")), QStringList{S("001 C1 4")});

    // A failure half-way leaves nothing of the order.
    b.recusa(S("RECUSAALOC"), S("ADMAALOC"), S("INSERT"));
    d.op = S("0000000003");
    EXPECT_THROW(G::GeraOrdemItem(b.ctx(), d, es.value(m), {}), plat::Erro);
    EXPECT_EQ(b.conta(S("CPRAOPSF"), S("AOPSF_NUM_OP = '0000000003'")), 0);
}

TEST(RegistrosOP, CadaValorNaSuaColunaComoDigitadoEmQuantasListasForem)
{
    // One order with more allocations than a list of values holds on SQLite, with fractions to
    // round to each column's decimals and texts with an apostrophe, a double quote and a
    // backslash: every value lands in its column as the literals wrote it.
    BancoTeste b;
    Planta(b);
    b.ctx().gMatricula = Pad(S("TESTE"), 15);
    QVector<G::ComponenteEstrutura> es;
    for (int i = 0; i < 260; ++i) {
        G::ComponenteEstrutura k;
        k.item = S("C%1").arg(i, 3, 10, QLatin1Char('0'));
        k.revisao = S("01");
        k.procedencia = S("C");
        k.quantidade = (i + 1) / 3.0;
        k.projeto = S("O'B\"R\\A");
        k.operacao = S("0010");
        k.sequencia = S("0005");
        k.pecas = i + 0.125;
        k.comprimento = 1000 + i;
        k.largura = 0.25;
        es << k;
    }
    G::DadosOrdem d{S("0000000001"), {S("P"), S("01")}, S("P"), S("1"), S("D'ESTOQUE"), 2.5, S("20260310"), S("20260303"),
                    S("0000000001"), 1, S("20260301"), {}, {}};
    EXPECT_EQ(G::GeraOrdens(b.ctx(), {G::OrdemNova{d, es, {}}}), 2);
    EXPECT_EQ(Linhas(b, S("SELECT AOPSF_APLICACAO, AOPSF_QTD_FABRICAR, AOPSF_DATA_EMISSAO, AOPSF_DATA_NEC FROM CPRAOPSF")),
              QStringList{S("D ESTOQUE 2.5 20260301 20260310")});
    EXPECT_EQ(b.conta(S("ADMAALOC")), 260);
    EXPECT_EQ(Linhas(b, S("SELECT AALOC_LINHA, AALOC_COD_ITEM, AALOC_REVISAO, AALOC_LISTA, AALOC_COD_PROJETO, AALOC_OPERACAO,"
                          " AALOC_SEQ_MONTAGEM, AALOC_QTD_REQ, AALOC_QTD_UTL_PRO, AALOC_NRO_PECAS, AALOC_COMPRIMENTO,"
                          " AALOC_LARGURA FROM ADMAALOC WHERE AALOC_LINHA IN ('001', '200', '201', '260') ORDER BY AALOC_LINHA")),
              (QStringList{S("001 C000 01 C O B\"R\\A 0010 0005 0.833 0.3333333333 0.13 1000 0.25"),
                           S("200 C199 01 C O B\"R\\A 0010 0005 166.667 66.6666666667 199.13 1199 0.25"),
                           S("201 C200 01 C O B\"R\\A 0010 0005 167.5 67 200.13 1200 0.25"),
                           S("260 C259 01 C O B\"R\\A 0010 0005 216.667 86.6666666667 259.13 1259 0.25")}));
    EXPECT_EQ(Linhas(b, S("SELECT OPORIGEM, OP FROM GERAOPMPS")), QStringList{S("0000000001 0000000001")});
}

// ---- The run ----------------------------------------------------------------------------------

namespace {

// What a generation writes, table by table in a fixed order, and the counter and locks it leaves.
const QStringList kConsultasDaGeracao{
    S("SELECT * FROM CPRAOPSF ORDER BY AOPSF_NUM_OP"),
    S("SELECT CODIGOITEM, REVISAO, OPORIGEM, OP, STATUS, DATAATUAL FROM GERAOPMPS ORDER BY OP"),
    S("SELECT * FROM CPRAOPRQ ORDER BY AOPRQ_NUM_OP"),
    S("SELECT * FROM ADMAALOC ORDER BY AALOC_NUM_OP, AALOC_LINHA"),
    S("SELECT * FROM CPRAOPFO ORDER BY AOPFO_NUM_OP, AOPFO_OPERACAO"),
    S("SELECT * FROM INFOOPFO ORDER BY OP, OPERACAO"),
    S("SELECT * FROM CPRAOPMA ORDER BY AOPMA_NUM_OP"),
    S("SELECT * FROM CPRAOPOP ORDER BY AOPOP_NUM_OP"),
    S("SELECT * FROM CPRAOPDT ORDER BY AOPDT_NUM_OP"),
    S("SELECT * FROM CPRAOPMO ORDER BY AOPMO_NUM_OP"),
    S("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS"),
    S("SELECT * FROM CGQAMDLC ORDER BY AMDLC_COD_ITEM, AMDLC_NS_MP"),
    S("SELECT COUNT(*) FROM GRLALOCK"),
    S("SELECT COUNT(*) FROM SESSAOBLOQUEIO"),
};

G::PedidoGeracao Pedido(bool explodida)
{
    G::PedidoGeracao p;
    p.produto = S("P");
    p.revisao = S("01");
    p.aplicacao = S("ESTOQUE");
    p.quantidade = 10;
    p.necessidade = S("20260312"); // Thursday
    p.explodida = explodida;
    p.programa = S("QORPMPSOP");
    return p;
}

} // namespace

TEST(GeracaoOP, UnicaExplodidaEComponenteNoDiaAntesDoPai)
{
    BancoTeste b;
    Planta(b);
    b.ctx().gMatricula = Pad(S("TESTE"), 15);
    // Single: the product's order as typed, its log row "0".
    G::ResultadoGeracao r = G::GeraOPs(b.ctx(), Pedido(false));
    EXPECT_TRUE(r.completa);
    EXPECT_EQ(r.ordens, QStringList{S("0000000001")});
    EXPECT_EQ(Linhas(b, S("SELECT CODIGOITEM, STATUS, OPORIGEM, OP FROM GERAOPMPS")),
              QStringList{S("P 0 0000000001 0000000001")});
    // Started on the need date (no cycle); its operations (30 hours) end the next day, which
    // becomes the need date.
    EXPECT_EQ(Linhas(b, S("SELECT AOPSF_QTD_FABRICAR, AOPSF_DATA_INI, AOPSF_DATA_NEC FROM CPRAOPSF")).first(),
              S("10 20260312 20260313"));

    // Exploded: P, then M sized by the kit's allocation (3 x 10) and due the production day
    // before P's start; the log links both to P's order.
    r = G::GeraOPs(b.ctx(), Pedido(true));
    ASSERT_TRUE(r.completa);
    EXPECT_EQ(r.ordens, (QStringList{S("0000000002"), S("0000000003")}));
    EXPECT_EQ(Linhas(b, S("SELECT CODIGOITEM, STATUS, OPORIGEM, OP FROM GERAOPMPS WHERE OPORIGEM = '0000000002' ORDER BY OP")),
              (QStringList{S("P 1 0000000002 0000000002"), S("M 2 0000000002 0000000003")}));
    EXPECT_EQ(Linhas(b, S("SELECT AOPSF_COD_ITEM, AOPSF_QTD_FABRICAR, AOPSF_DATA_INI, AOPSF_DATA_NEC FROM CPRAOPSF"
                          " WHERE AOPSF_NUM_OP = '0000000003'")),
              QStringList{S("M 30 20260311 20260311")});
    EXPECT_EQ(b.conta(S("GRLALOCK")), 0);
    // Every log row stamped with the run's date.
    EXPECT_EQ(b.conta(S("GERAOPMPS"), S("DATAATUAL = ") + SqlTexto(DataServidor(b.ctx()).date().toString(S("yyyyMMdd")))), 3);
    EXPECT_TRUE(b.ctx().falhas.vazia());
}

TEST(GeracaoOP, OperacoesLancadasComOFatorDaUnidadeDePlanejamento)
{
    // A factor of 0.5 between the routing's unit and the planning unit, read once for the run.
    BancoTeste b;
    Planta(b);
    b.ctx().gMatricula = Pad(S("TESTE"), 15);
    b.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("UM_ORIGEM"), S("MIN")},
                             {S("UM_DESTINO"), S("HR")}});
    b.insere(S("GRLAFCNV"), {{S("AFCNV_UM_ORIGEM"), S("MIN")}, {S("AFCNV_UM_DESTINO"), S("HR")}, {S("AFCNV_FATOR"), 0.5}});
    const G::ResultadoGeracao r = G::GeraOPs(b.ctx(), Pedido(true));
    ASSERT_TRUE(r.completa);
    ASSERT_EQ(r.ordens.size(), 2);
    // P's operations take 15 hours instead of 30: they end on the need date, which stays.
    EXPECT_EQ(Linhas(b, S("SELECT AOPSF_DATA_INI, AOPSF_DATA_NEC FROM CPRAOPSF WHERE AOPSF_NUM_OP = ") + SqlTexto(r.ordens.first())),
              QStringList{S("20260312 20260312")});
    // Each order laid as its own rescheduling (which reads the factor itself) lays it.
    const QString operacoes = S("SELECT AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_DATA_INI, AOPFO_HORA_INI, DATALIMITE, HORALIMITE"
                                " FROM CPRAOPFO, INFOOPFO WHERE OP = AOPFO_NUM_OP AND OPERACAO = AOPFO_OPERACAO ORDER BY 1, 2");
    const QStringList geradas = Linhas(b, operacoes);
    for (const QString& op : r.ordens)
        ASSERT_EQ(ModEspMPS::ReprogramaOperacoes(b.ctx(), op, QString(),
                                                 b.valor(S("SELECT AOPSF_DATA_INI FROM CPRAOPSF WHERE AOPSF_NUM_OP = ") +
                                                         SqlTexto(op))
                                                     .toString(),
                                                 S("0001000000"), QString(), QString()),
                  ModEspMPS::Reprogramacao::Ok);
    EXPECT_EQ(Linhas(b, operacoes), geradas);
}

TEST(GeracaoOP, FalhaDepoisDaPrimeiraOrdemGuardaOQueFoiFeito)
{
    BancoTeste b;
    Planta(b);
    b.ctx().gMatricula = Pad(S("TESTE"), 15);
    b.recusa(S("RECUSAM"), S("CPRAOPSF"), S("INSERT"), S("NEW.AOPSF_COD_ITEM = 'M'"));
    const G::ResultadoGeracao r = G::GeraOPs(b.ctx(), Pedido(true));
    EXPECT_FALSE(r.completa);
    EXPECT_EQ(r.ordens, QStringList{S("0000000001")});
    // P's order and its log row stay; M's row (no order) is gone; nothing of M written.
    EXPECT_EQ(Linhas(b, S("SELECT CODIGOITEM, OPORIGEM, OP FROM GERAOPMPS")), QStringList{S("P 0000000001 0000000001")});
    EXPECT_NE(b.valor(S("SELECT DATAATUAL FROM GERAOPMPS")).toString(), S("00000000"));
    EXPECT_EQ(b.conta(S("CPRAOPSF")), 1);
    EXPECT_EQ(b.conta(S("GRLALOCK")), 0);
    EXPECT_FALSE(b.ctx().falhas.vazia());

    // Another user's pending rows of the product refuse it to this one.
    b.insere(S("GERAOPMPS"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("PRODUTO"), S("P")},
                              {S("DATAATUAL"), S("00000000")}, {S("CODIGOMATRICULA"), S("OUTRO")}});
    EXPECT_TRUE(G::ProdutoEmUsoPorOutro(b.ctx(), S("P")));
    EXPECT_FALSE(G::ProdutoEmUsoPorOutro(b.ctx(), S("M")));
}

// A run waiting for the order counter, held by another user, has its product in use already:
// a third user asking to generate it meanwhile is refused, as while the run writes its orders.
TEST(GeracaoOP, ProdutoEmUsoEnquantoEsperaOContador)
{
    BancoTeste b;
    Planta(b);
    b.ctx().gMatricula = Pad(S("TESTE"), 15);
    b.bd().executa(S("DELETE FROM GERAOPMPS")); // no leftover of an earlier run
    b.insere(S("GRLALOCK"), {{S("ALOCK_ARQUIVO"), S("GRLASEQS")}, {S("ALOCK_CHAVE_ARQ"), Pad(S("OPS"), 80)},
                             {S("ALOCK_MATRICULA"), Pad(S("OUTRO"), 15)}, {S("ALOCK_PROGRAMA"), Pad(S("QORPMPSOP"), 40)}});
    int pendentes = -1;
    std::thread outro([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        auto bd = plat::BancoDados::abre(b.stringConexao());
        pendentes = bd->consulta(S("SELECT COUNT(*) FROM GERAOPMPS WHERE PRODUTO = 'P' AND DATAATUAL = '00000000'"
                                   " AND CODIGOMATRICULA = 'TESTE'"))
                        .campo(0)
                        .toInt();
        bd->executa(S("DELETE FROM GRLALOCK"));
    });
    const G::ResultadoGeracao r = G::GeraOPs(b.ctx(), Pedido(true));
    outro.join();
    EXPECT_GT(pendentes, 0);
    EXPECT_TRUE(r.completa);
    EXPECT_EQ(r.ordens.size(), 2);
    EXPECT_EQ(b.conta(S("GRLALOCK")), 0);
}

TEST(GeracaoOP, EmUnidadesGravaOQueCadaOrdemGravaria)
{
    // P, M (with its own routing, under the kit) and M3 under M, two of them with operations:
    // the run written one order per transaction, two per unit and all in one unit gives the
    // same rows, numbers, counter and quality lots (continued from the item's greatest lot, or
    // from the greatest of all items in one sequence).
    struct Lotes {
        const char* mascara; // null: no quality lots
        const char* unico;
        bool m43Existe = false; // M's order 43 finds its lot made already: it gets none
        // The lock of M's lot 43 left held by the same user and program (an earlier run's that
        // ended without releasing it): the order alone takes it again, the unit makes its lots
        // one by one and ends with the same rows.
        bool m43Bloqueado = false;
    };
    const Lotes casos[] = {{nullptr, "N"},          {"AAMMNNNNN", "N"}, {"AAMMNNNNN", "S"},
                           {"LT&&OP", "N"},         {"LT&&OP", "N", true}, {"LT&&OP", "N", false, true}};
    const auto planta = [](BancoTeste& b, const Lotes& l) {
        Planta(b);
        b.ctx().gMatricula = Pad(S("TESTE"), 15);
        Item(b, "M3", "F");
        Estrutura(b, "M", "M3", 2);
        Estrutura(b, "M3", "C2", 1);
        b.insere(S("ENGAIREF"), {{S("AIREF_COD_ITEM"), S("M")}, {S("AIREF_REV_ITEM"), S("01")}, {S("AIREF_REV_FO"), S("02")}});
        b.insere(S("ENGAFORV"), {{S("AFORV_PRODUTO"), S("M")}, {S("AFORV_RV"), S("01")}, {S("AFORV_RV_FO"), S("02")},
                                 {S("AFORV_MATR_CAD"), S("ENG3")}, {S("AFORV_MATR_EFE"), S("ENG4")}});
        Operacao(b, "M", "0010", "00", 30);
        Operacao(b, "M", "0020", "00", 4);
        // M's routing rows of every kind (one of another priority, not copied).
        const QString m = S("M"), r1 = S("01"), r2 = S("02"), o20 = S("0020"), p0 = S("00");
        b.insere(S("ENGAFOOP"), {{S("AFOOP_COD_ITEM"), m}, {S("AFOOP_REV_ITEM"), r1}, {S("AFOOP_REV_FO"), r2},
                                 {S("AFOOP_OPERACAO"), o20}, {S("AFOOP_PRIO_SCT"), p0}, {S("AFOOP_OPER_PRE"), S("0010")}});
        for (const char* prio : {"00", "01"})
            b.insere(S("ENGAFODT"), {{S("AFODT_COD_ITEM"), m}, {S("AFODT_REV_ITEM"), r1}, {S("AFODT_REV_FO"), r2},
                                     {S("AFODT_OPERACAO"), o20}, {S("AFODT_PRIO_SCT"), S(prio)}, {S("AFODT_FASE"), S("1")},
                                     {S("AFODT_LINHA"), S("001")}, {S("AFODT_DESCRICAO"), S("Montar")}});
        b.insere(S("ENGAMAOB"), {{S("AMAOB_COD_ITEM"), m}, {S("AMAOB_REV_ITEM"), r1}, {S("AMAOB_REV_FO"), r2},
                                 {S("AMAOB_OPERACAO"), o20}, {S("AMAOB_PRIORIDADE_S"), p0}, {S("AMAOB_COD_MATERIAL"), S("C2")},
                                 {S("AMAOB_REV_MATERIAL"), r1}, {S("AMAOB_LINHA"), S("001")}, {S("AMAOB_DESCRICAO"), S("Limpo")}});
        b.insere(S("ENGAITRQ"), {{S("AITRQ_COD_ITEM"), m}, {S("AITRQ_REV_ITEM"), r1}, {S("AITRQ_REQUISITOS"), S("ISO")}});
        b.insere(S("GRLASEQS"), {{S("ASEQS_EMPRESA"), S("01")}, {S("ASEQS_UNIDADE"), S("UN01")}, {S("ASEQS_CODIGO"), S("OPS")},
                                 {S("ASEQS_SEQUENCIAL"), 41}});
        if (!l.mascara)
            return;
        b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PDRA")}, {S("ATABS_CODIGO_ALFA"), Pad(S("PARAM-SIS"), 15)},
                                 {S("ATABS_DESC_ABREV"), S("C0000101UN01      S")}});
        b.insere(S("GRLAPCGQ"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("FLAG_GERA_LOTE_OP"), S("S")},
                                 {S("LOTE_UNICO_EXPL"), S(l.unico)}, {S("MASCARA_LOTE_OP"), S(l.mascara)}});
        // M's greatest lot, and another item's greater one (counted in one sequence only).
        const QString anoMes = DataServidor(b.ctx()).date().toString(S("yyMM"));
        for (const auto& [item, seq] : {std::pair{"M", "00007"}, std::pair{"C1", "00030"}, std::pair{"M", "00005"}})
            b.insere(S("CGQAMDLC"), {{S("AMDLC_EMPRESA"), S("01")}, {S("AMDLC_UNIDADE"), S("UN01")},
                                     {S("AMDLC_COD_ITEM"), Pad(S(item), 16)}, {S("AMDLC_NS_MP"), Pad(anoMes + S(seq), 15)}});
        if (l.m43Existe)
            b.insere(S("CGQAMDLC"), {{S("AMDLC_EMPRESA"), S("01")}, {S("AMDLC_UNIDADE"), S("UN01")},
                                     {S("AMDLC_COD_ITEM"), Pad(S("M"), 16)}, {S("AMDLC_NS_MP"), S("LT0000000000043")}});
        if (l.m43Bloqueado)
            b.insere(S("GRLALOCK"), {{S("ALOCK_ARQUIVO"), S("CGQVSELO")},
                                     {S("ALOCK_CHAVE_ARQ"), Pad(Pad(S("M"), 16) + S("LT0000000000043"), 80)},
                                     {S("ALOCK_MATRICULA"), Pad(S("TESTE"), 15)}, {S("ALOCK_PROGRAMA"), S("QORPMPSOP")}});
    };
    const auto gera = [&](const Lotes& l, int porUnidade, long long* comandos) {
        BancoTeste b;
        planta(b, l);
        G::PedidoGeracao p = Pedido(true);
        p.ordensPorUnidade = porUnidade;
        p.lotes = ModQual::LeParametrosLote(b.ctx(), b.ctx().gUnidade) == ModQual::kLoteQualidade;
        EXPECT_EQ(p.lotes, l.mascara != nullptr);
        const long long antes = b.bd().comandosEnviados();
        const G::ResultadoGeracao r = G::GeraOPs(b.ctx(), p);
        *comandos = b.bd().comandosEnviados() - antes;
        EXPECT_TRUE(r.completa);
        EXPECT_TRUE(b.ctx().falhas.vazia());
        EXPECT_EQ(r.ordens, (QStringList{S("0000000042"), S("0000000043"), S("0000000044")}));
        // The routing rows go to the order of their item revision only (M's is the second).
        EXPECT_EQ(Linhas(b, S("SELECT AOPRQ_NUM_OP FROM CPRAOPRQ UNION ALL SELECT AOPOP_NUM_OP FROM CPRAOPOP"
                              " UNION ALL SELECT AOPDT_NUM_OP FROM CPRAOPDT UNION ALL SELECT AOPMO_NUM_OP FROM CPRAOPMO ORDER BY 1")),
                  (QStringList{S("0000000042"), S("0000000043"), S("0000000043"), S("0000000043"), S("0000000043")}));
        QStringList linhas;
        for (const QString& sql : kConsultasDaGeracao)
            linhas << Linhas(b, sql) << S("--");
        if (l.mascara) {
            // Every order got its lot, and the lots it adds are the orders'.
            EXPECT_EQ(b.conta(S("CPRAOPSF"), S("AOPSF_LOTE IS NULL OR RTRIM(AOPSF_LOTE) = ''")), l.m43Existe ? 1 : 0) << l.mascara;
            EXPECT_EQ(b.conta(S("CGQAMDLC")), 6) << l.mascara;
        }
        return linhas;
    };
    long long semLotesUma = 0, semLotesJuntas = 0;
    for (const Lotes& l : casos) {
        long long umaAUma = 0, emDuas = 0, juntas = 0;
        const QStringList esperado = gera(l, 1, &umaAUma);
        EXPECT_EQ(esperado.count(S("--")), kConsultasDaGeracao.size());
        EXPECT_EQ(gera(l, 2, &emDuas), esperado) << (l.mascara ? l.mascara : "-") << l.unico;
        EXPECT_EQ(gera(l, 100, &juntas), esperado) << (l.mascara ? l.mascara : "-") << l.unico;
        if (l.m43Existe || l.m43Bloqueado)
            continue; // the unit's lots are then made one by one
        EXPECT_LT(juntas, umaAUma);
        if (!l.mascara) {
            semLotesUma = umaAUma;
            semLotesJuntas = juntas;
        } else {
            // The unit's lots cost a fixed few statements, not a round per order.
            EXPECT_LT(2 * (juntas - semLotesJuntas), umaAUma - semLotesUma) << l.mascara << l.unico;
        }
    }
}

// The operations of a unit's orders laid out before they are written: the rows, need dates and
// limits of each case are those of the orders written one by one and rescheduled from their rows.
TEST(GeracaoOP, EmUnidadesLancaAsOperacoesComoCadaOrdemSozinha)
{
    // A routing operation of the item with its revision, lot size, execution and set-up.
    const auto operacao = [](BancoTeste& b, const char* item, const char* revisao, const char* op, double lote, double exec,
                             double prep) {
        b.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), S(item)}, {S("AFOSC_REV_ITEM"), S("01")}, {S("AFOSC_REV_FO"), S(revisao)},
                                 {S("AFOSC_OPERACAO"), S(op)}, {S("AFOSC_PRIO_SCT"), S("00")}, {S("AFOSC_SUBCENTRO"), S("SB2")},
                                 {S("AFOSC_EXECUCAO"), exec}, {S("AFOSC_PREPARACAO"), prep}, {S("AFOSC_LT_PRODUCAO"), lote}});
    };
    const auto revisao = [](BancoTeste& b, const char* item, const char* revisao, bool registrada) {
        b.insere(S("ENGAIREF"), {{S("AIREF_COD_ITEM"), S(item)}, {S("AIREF_REV_ITEM"), S("01")}, {S("AIREF_REV_FO"), S(revisao)}});
        if (registrada)
            b.insere(S("ENGAFORV"), {{S("AFORV_PRODUTO"), S(item)}, {S("AFORV_RV"), S("01")}, {S("AFORV_RV_FO"), S(revisao)},
                                     {S("AFORV_MATR_CAD"), S("ENG")}, {S("AFORV_MATR_EFE"), S(revisao)}});
    };
    const auto ciclo = [](BancoTeste& b, const char* item, double dias) {
        b.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")}, {S("APEST_COD_ITEM"), S(item)},
                                 {S("APEST_CICLO_FAB"), dias}});
    };
    struct Caso {
        const char* nome;
        const char* necessidade;
        std::function<void(BancoTeste&)> prepara;
        QStringList deM = {}; // when given: M's routing revision, its users and operations
        bool mSemRoteiro = false; // M has no routing: it starts its cycle before its need date
    };
    const Caso casos[] = {
        // Operations without a production lot before, between and after the lots: the first of
        // them gets the zero limit, each keeps the order's start, the lots are laid around them.
        {"sem lote", "20260312",
         [&](BancoTeste& b) {
             operacao(b, "P", "02", "0005", 0, 1, 0);
             operacao(b, "P", "02", "0015", 0, 1, 0);
             operacao(b, "P", "02", "0040", 0, 1, 0);
         }},
        // M's routing revisions: 01 without its record, 02 and 03 registered; 02's operations are copied.
        {"revisões de roteiro", "20260312",
         [&](BancoTeste& b) {
             for (const auto& [rev, registrada] : {std::pair{"01", false}, std::pair{"02", true}, std::pair{"03", true}})
                 revisao(b, "M", rev, registrada);
             operacao(b, "M", "01", "0010", 1, 50, 0);
             operacao(b, "M", "02", "0010", 1, 0.4, 2);
             operacao(b, "M", "02", "0020", 1, 0.2, 0);
             operacao(b, "M", "03", "0010", 1, 9, 0);
         },
         {S("02 ENG 02 0010"), S("02 ENG 02 0020")}},
        // Cycles: P's ends after its operations (its need date stays), M's before (it moves).
        {"ciclos", "20260312",
         [&](BancoTeste& b) {
             ciclo(b, "P", 6);
             ciclo(b, "M", 1.5);
             revisao(b, "M", "02", true);
             operacao(b, "M", "02", "0010", 1, 3, 1);
         }},
        // M without a routing (a revision without its record only) still starts by its cycle.
        {"ciclo sem roteiro", "20260312",
         [&](BancoTeste& b) {
             ciclo(b, "M", 4);
             revisao(b, "M", "01", false);
         },
         {},
         true},
        // Hours of fractions of a minute, half a minute included (10 / 4 x 0.01 h = 1.5 min),
        // under a planning factor.
        {"frações de minuto", "20260312",
         [&](BancoTeste& b) {
             operacao(b, "P", "02", "0011", 4, 0.01, 0);
             operacao(b, "P", "02", "0012", 3, 0.07, 0.01);
             operacao(b, "P", "02", "0013", 0.3, 0.01, 0.02);
             b.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("UM_ORIGEM"), S("MIN")},
                                      {S("UM_DESTINO"), S("HR")}});
             b.insere(S("GRLAFCNV"), {{S("AFCNV_UM_ORIGEM"), S("MIN")}, {S("AFCNV_UM_DESTINO"), S("HR")}, {S("AFCNV_FATOR"), 0.3}});
         }},
        // Needed on a Saturday: P starts on that day off and its first operation on Monday;
        // M's lots cross a weekend and run past the end of the calendar.
        {"dia sem produção", "20260314",
         [&](BancoTeste& b) {
             revisao(b, "M", "02", true);
             operacao(b, "M", "02", "0010", 1, 9, 0);
             operacao(b, "M", "02", "0020", 1, 40, 0);
         }},
    };
    const auto gera = [&](const Caso& caso, int porUnidade, long long* comandos) {
        BancoTeste b;
        Planta(b);
        b.ctx().gMatricula = Pad(S("TESTE"), 15);
        caso.prepara(b);
        G::PedidoGeracao p = Pedido(true);
        p.necessidade = S(caso.necessidade);
        p.ordensPorUnidade = porUnidade;
        const long long antes = b.bd().comandosEnviados();
        const G::ResultadoGeracao r = G::GeraOPs(b.ctx(), p);
        *comandos = b.bd().comandosEnviados() - antes;
        EXPECT_TRUE(r.completa) << caso.nome;
        EXPECT_EQ(r.ordens.size(), 2) << caso.nome;
        if (!caso.deM.isEmpty()) {
            EXPECT_EQ(Linhas(b, S("SELECT AOPSF_REV_FO, AOPSF_MATR_CAD, AOPSF_MATR_EFE, AOPFO_OPERACAO FROM CPRAOPSF, CPRAOPFO"
                                  " WHERE AOPSF_COD_ITEM = 'M' AND AOPFO_NUM_OP = AOPSF_NUM_OP ORDER BY 4")),
                      caso.deM)
                << caso.nome << porUnidade;
        }
        if (caso.mSemRoteiro) {
            const QStringList m = Linhas(b, S("SELECT AOPSF_DATA_INI, AOPSF_DATA_NEC FROM CPRAOPSF WHERE AOPSF_COD_ITEM = 'M'"))
                                      .first()
                                      .split(QLatin1Char(' '));
            EXPECT_EQ(m.at(0), ModEspMPS::DataInicioPorCiclo(b.ctx(), S("UN01"), Pad(S("M"), 16), m.at(1))) << porUnidade;
            EXPECT_NE(m.at(0), m.at(1));
        }
        QStringList linhas;
        for (const QString& sql : kConsultasDaGeracao)
            linhas << Linhas(b, sql) << S("--");
        return linhas;
    };
    for (const Caso& caso : casos) {
        long long sozinhas = 0, juntas = 0;
        const QStringList esperado = gera(caso, 1, &sozinhas);
        EXPECT_EQ(gera(caso, 100, &juntas), esperado) << caso.nome;
        EXPECT_LT(juntas, sozinhas) << caso.nome;
    }
}

// A run of one order writes it as a unit of one (the run's transactions, its operations laid out
// on the run's calendar) with the rows it gets written alone; refused, it ends the run as alone:
// nothing of it written, the failure recorded once.
TEST(GeracaoOP, OrdemUnicaEmUnidadeComoSozinha)
{
    const auto gera = [](int porUnidade, bool recusada, int* falhas) {
        BancoTeste b;
        Planta(b);
        b.ctx().gMatricula = Pad(S("TESTE"), 15);
        if (recusada)
            b.recusa(S("RECUSAP"), S("CPRAOPSF"), S("INSERT"), S("NEW.AOPSF_COD_ITEM = 'P'"));
        G::PedidoGeracao p = Pedido(false);
        p.ordensPorUnidade = porUnidade;
        const G::ResultadoGeracao r = G::GeraOPs(b.ctx(), p);
        EXPECT_EQ(r.completa, !recusada);
        EXPECT_EQ(r.ordens, recusada ? QStringList() : QStringList{S("0000000001")});
        *falhas = b.ctx().falhas.tamanho();
        QStringList linhas;
        for (const QString& sql : kConsultasDaGeracao)
            linhas << Linhas(b, sql) << S("--");
        return linhas;
    };
    for (const bool recusada : {false, true}) {
        int sozinha = 0, emUnidade = 0;
        EXPECT_EQ(gera(100, recusada, &emUnidade), gera(1, recusada, &sozinha)) << recusada;
        EXPECT_EQ(emUnidade, recusada ? 1 : 0);
        EXPECT_EQ(sozinha, emUnidade);
    }
}
