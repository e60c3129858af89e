// Quality lot numbers: the mask, the lot parameters, the next lot and the quality-lot lock.

#include "Apoio.h"

#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModQual.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace qor;
using namespace qor::teste;
namespace Q = qor::ModQual;

// Both functions get all they need as arguments, so this runs without a database or loaded
// parameters.
TEST(LoteQualidade, MascaraMontaLoteEPadraoLike)
{
    // A fixed date makes the parts predictable: AA gives 25, AAAA 2025, MM 02 and MMM FEV.
    const QDate fev(2025, 2, 10);
    // tamanho is the length of the mask's run of N, 0 when it has none. &&OP fills what is left of
    // 15 characters: after LT the order number is widened to 13 digits, while after 11 digits of
    // sequence only 4 remain, so 0000091234 is cut to 1234. In the LIKE pattern each variable
    // position becomes one underscore and literal text stays.
    struct Caso {
        const char* mascara;
        long long sequencia;
        int tamanho;
        const char* op;
        const char* lote;
        const char* padrao;
    } casos[] = {
        {"AAMMNNNNN", 42, 5, "0000001234", "250200042", "_________"},
        {"MMMAANNNN", 7, 4, "0000001234", "FEV250007", "_________"},
        {"LOTE-AAAA-NNN", 42, 3, "0000001234", "LOTE-2025-042", "LOTE-____-___"},
        {"NNNNNNNNNNN&&OP", 3, 11, "0000091234", "000000000031234", "_______________"}, // last 4 digits
        {"LT&&OP", 0, 0, "0000001234", "LT0000000001234", "LT_____________"},
        {"AANNN", 123456, 3, "1", "25456", "_____"}, // a sequence longer than its run: its last digits
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Q::MontaLoteOP(S(c.mascara), c.sequencia, c.tamanho, S(c.op), fev), S(c.lote)) << c.mascara;
        EXPECT_EQ(Q::MascaraParaLike(S(c.mascara)), S(c.padrao)) << c.mascara;
    }
    // The abbreviations are Portuguese; MAI and DEZ would fail if the names came from an English
    // locale.
    EXPECT_EQ(Q::MesAbreviado(QDate(2025, 1, 1)), S("JAN"));
    EXPECT_EQ(Q::MesAbreviado(QDate(2025, 5, 1)), S("MAI"));
    EXPECT_EQ(Q::MesAbreviado(QDate(2025, 12, 1)), S("DEZ"));
}

namespace {

void ParametroSistema(BancoTeste& t, const char* posicao19)
{
    // The text before posicao19 is exactly 18 characters long, which puts the flag at position 19;
    // changing its length would move the flag.
    t.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PDRA")},
                             {S("ATABS_CODIGO_ALFA"), Pad(S("PARAM-SIS"), 15)},
                             {S("ATABS_DESC_ABREV"), QString(S("C0000101UN01      ") + S(posicao19))}});
}

void ParametroLote(BancoTeste& t, const char* gera, const char* mascara, const char* unico = "N")
{
    t.insere(S("GRLAPCGQ"), {{S("EMPRESA"), S("01")},
                             {S("UNIDADE"), S("UN01")},
                             {S("FLAG_GERA_LOTE_OP"), S(gera)},
                             {S("LOTE_UNICO_EXPL"), S(unico)},
                             {S("MASCARA_LOTE_OP"), S(mascara)}});
}

// Padded to 8 characters, and the error texts checked below repeat it with those trailing blanks.
const QString kUnidade = S("UN01    ");
const QString kPrograma = S("QORPMPSOP");

void LoteExistente(BancoTeste& t, const char* item, const char* lote)
{
    // Item and lot are padded to 16 and 15 characters, the same widths that make up the lock key
    // in the tests below.
    t.insere(S("CGQAMDLC"), {{S("AMDLC_EMPRESA"), S("01")},
                             {S("AMDLC_UNIDADE"), S("UN01")},
                             {S("AMDLC_COD_ITEM"), Pad(S(item), 16)},
                             {S("AMDLC_NS_MP"), Pad(S(lote), 15)}});
}

QString Gera(BancoTeste& t, const char* item, const char* op, int espera = 30000)
{
    // The mask isn't an argument: it is the one LeParametrosLote loaded last, so each test calls
    // that before coming here. espera limits the wait for a lock held by someone else.
    return Q::GeraLoteOP(t.ctx(), kUnidade, Pad(S(item), 16), S(op), kPrograma, espera);
}

// The expected prefix is taken from the server's date, not the local clock, because the lot is
// dated by the server.
QString AnoMes(BancoTeste& t) { return DataServidor(t.ctx()).date().toString(S("yyMM")); }

} // namespace

TEST(LoteQualidade, ParametrosDoLote)
{
    const QString eu = S("Empresa/Unidade: 01/UN01    ");
    struct Caso {
        const char* sistema; // position 19 of the system parameter; null: no row
        const char* gera;    // null: no GRLAPCGQ row
        const char* mascara;
        QString esperado;
    } casos[] = {
        {nullptr, "S", "NNNNN", S("Erro obtendo parâmetro de qualidade")},
        {"N", "S", "NNNNN", Q::kLoteLivre},
        {"S", nullptr, "NNNNN", S("Erro obtendo parâmetro de qualidade na ") + eu},
        {"S", "N", "NNNNN", Q::kLoteLivre},
        {"S", "S", "   ", S("Máscara para lote de OP inválida na ") + eu},
        {"S", "S", "LT-AAMM", S("Máscara para lote de OP não possui nem sequencial nem número da OP na ") + eu},
        {"S", "S", "LT-A&&OPNN", S("Máscara para lote de OP possui número da OP em posição inválida na ") + eu},
        {"S", "S", "AAMMNNNNNNN&&OP", Q::kLoteQualidade},
        {"S", "S", "LT&&OP", Q::kLoteQualidade},
        {"S", "S", "AAMMNNNNN", Q::kLoteQualidade},
    };
    // Each case gets a fresh database, but the mask and the single-sequence flag are read back
    // without a context and outlive it, so a case that fails must also clear what an earlier one
    // loaded.
    for (const Caso& c : casos) {
        BancoTeste t;
        if (c.sistema)
            ParametroSistema(t, c.sistema);
        // X is neither S nor N, so finding it later proves that the value came from this row and
        // not from a default.
        if (c.gera)
            ParametroLote(t, c.gera, c.mascara, "X");
        MensagensGravadas m;
        EXPECT_EQ(Q::LeParametrosLote(t.ctx(), kUnidade), c.esperado) << c.mascara;
        // Problems come back only as the returned text; no box is shown.
        EXPECT_TRUE(m.caixas().isEmpty());
        const bool valido = c.esperado == Q::kLoteQualidade;
        // A mask that was refused isn't kept: the getter then gives an empty text.
        EXPECT_EQ(Q::MascaraLoteOP(), valido ? S(c.mascara) : QString()) << c.mascara;
        // The flag follows the row as soon as both switches are S, even if the mask is then
        // refused: the blank mask case expects X here and an empty mask above. The null checks
        // come first so that S() isn't given a null pointer.
        EXPECT_EQ(Q::LoteUnicoExpl(), c.gera && c.sistema && S(c.sistema) == S("S") && S(c.gera) == S("S") ? S("X") : S("N"))
            << c.mascara;
    }
}

// With the default N for the single sequence, ITEM goes on from its own 41 to 42 and ignores the
// 99 of OUTRO. The rows are of other months than today's, so the count doesn't restart with the
// month.
TEST(LoteQualidade, SequenciaContinuaDoMaiorLoteDoItem)
{
    BancoTeste t;
    ParametroSistema(t, "S");
    ParametroLote(t, "S", "AAMMNNNNN");
    LoteExistente(t, "ITEM", "250100041");
    LoteExistente(t, "ITEM", "241200040");
    LoteExistente(t, "OUTRO", "250100099");
    LoteExistente(t, "ITEM", "LOTE-MANUAL"); // another pattern: not counted
    ASSERT_EQ(Q::LeParametrosLote(t.ctx(), kUnidade), Q::kLoteQualidade);
    MensagensGravadas m;

    const QString lote = Gera(t, "ITEM", "0000000100");
    // The lot itself has 9 characters and comes back padded to 15, as it is stored.
    EXPECT_EQ(lote, Pad(AnoMes(t) + S("00042"), 15));
    EXPECT_TRUE(m.caixas().isEmpty());
    // The quality-lot row, and no lock left behind.
    auto rs = t.bd().consulta(S("SELECT AMDLC_NUM_OP, AMDLC_DATA_VAL, AMDLC_QTD_FABR, AMDLC_MATR_CAD, AMDLC_DATA_CAD,"
                                " AMDLC_MATR_ANA, AMDLC_HORA_ANA FROM CGQAMDLC WHERE AMDLC_NS_MP = ") +
                              SqlTexto(lote));
    // An assertion that stops the test, since the columns below can't be read without a row.
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.texto(0), S("0000000100"));
    // Fields without a value are written as zeros or blanks of full width, not as null.
    EXPECT_EQ(rs.texto(1), S("00000000"));
    EXPECT_EQ(rs.campo(2).toDouble(), 0.0);
    EXPECT_EQ(rs.texto(3), Pad(S("QOR"), 15));
    EXPECT_EQ(rs.texto(4), DataServidor(t.ctx()).date().toString(S("yyyyMMdd")));
    EXPECT_EQ(rs.texto(5), QString(15, QLatin1Char(' ')));
    EXPECT_EQ(rs.texto(6), S("0000000000"));
    // A lot made singly gives its lock back before returning, unlike those of GeraLotesOP below.
    EXPECT_EQ(t.conta(S("GRLALOCK")), 0);

    // The next one counts on; a new item starts at 1.
    EXPECT_EQ(Gera(t, "ITEM", "0000000101"), Pad(AnoMes(t) + S("00043"), 15));
    EXPECT_EQ(Gera(t, "NOVO", "0000000102"), Pad(AnoMes(t) + S("00001"), 15));
}

// With the single sequence on, the highest number of any item counts: the 99 of OUTRO makes the
// next lot of ITEM 100, where its own 41 would have given 42.
TEST(LoteQualidade, SequenciaUnicaContaTodosOsItens)
{
    BancoTeste t;
    ParametroSistema(t, "S");
    ParametroLote(t, "S", "AAMMNNNNN", "S");
    LoteExistente(t, "ITEM", "250100041");
    LoteExistente(t, "OUTRO", "250100099");
    ASSERT_EQ(Q::LeParametrosLote(t.ctx(), kUnidade), Q::kLoteQualidade);
    EXPECT_EQ(Gera(t, "ITEM", "0000000100"), Pad(AnoMes(t) + S("00100"), 15));
}

// Without a sequence the lot depends only on the month and the order, so asking twice for the same
// order gives the same text. The second call must return an empty lot, add no row and leave no
// lock. Four characters of date leave 11 for the order number, so no padding is needed.
TEST(LoteQualidade, MascaraSemSequenciaNaoRepeteLote)
{
    BancoTeste t;
    ParametroSistema(t, "S");
    ParametroLote(t, "S", "AAMM&&OP");
    ASSERT_EQ(Q::LeParametrosLote(t.ctx(), kUnidade), Q::kLoteQualidade);
    MensagensGravadas m;
    EXPECT_EQ(Gera(t, "ITEM", "0000000100"), AnoMes(t) + S("00000000100"));
    EXPECT_EQ(Gera(t, "ITEM", "0000000100"), QString());
    EXPECT_EQ(t.conta(S("CGQAMDLC")), 1);
    EXPECT_EQ(t.conta(S("GRLALOCK")), 0);
    EXPECT_TRUE(m.caixas().isEmpty());
}

// A unit's lots are made under their locks, taken together; they keep them, with the run's
// session, until the run releases its program's locks at its end: meanwhile another user who
// comes for one of those lots finds it held.
TEST(LoteQualidade, LotesDaUnidadeBloqueadosAteOFimDaExecucao)
{
    BancoTeste t;
    ParametroSistema(t, "S");
    ParametroLote(t, "S", "NNNNN");
    ASSERT_EQ(Q::LeParametrosLote(t.ctx(), kUnidade), Q::kLoteQualidade);
    // The third field, the lot, starts empty and is filled in by GeraLotesOP.
    QVector<Q::LoteOrdem> ordens{{Pad(S("ITEM"), 16), S("0000000100"), {}}, {Pad(S("OUTRO"), 16), S("0000000101"), {}}};
    // Item (16) and lot (15) padded to 80: the key has to match character by character the one
    // built for the lot about to be made, 00001 for an item without lots.
    const QString chave = Pad(Pad(S("ITEM"), 16) + Pad(S("00001"), 15), 80);
    // One of the unit's locks held by another user: nothing taken, nothing written (the orders
    // are then made one by one); once it is gone, the same unit is made.
    t.insere(S("GRLALOCK"), {{S("ALOCK_ARQUIVO"), S("CGQVSELO")}, {S("ALOCK_CHAVE_ARQ"), chave},
                             {S("ALOCK_MATRICULA"), S("OUTRO")}, {S("ALOCK_PROGRAMA"), kPrograma}});
    EXPECT_FALSE(Q::GeraLotesOP(t.ctx(), kUnidade, ordens, kPrograma, DataServidor(t.ctx()).date()));
    // The one row left is the foreign lock: even the free lot of OUTRO got no lock, session row or
    // lot.
    EXPECT_EQ(t.conta(S("GRLALOCK")) + t.conta(S("SESSAOBLOQUEIO")) + t.conta(S("CGQAMDLC")), 1);
    t.bd().executa(S("DELETE FROM GRLALOCK"));
    ASSERT_TRUE(Q::GeraLotesOP(t.ctx(), kUnidade, ordens, kPrograma, DataServidor(t.ctx()).date()));
    EXPECT_EQ(ordens.at(0).lote, Pad(S("00001"), 15));
    EXPECT_EQ(t.conta(S("CGQAMDLC")), 2);
    // Each lot's lock is recorded twice, in GRLALOCK and in SESSAOBLOQUEIO, and the release has to
    // empty both.
    EXPECT_EQ(t.conta(S("GRLALOCK"), S("ALOCK_ARQUIVO = 'CGQVSELO'")), 2);
    EXPECT_EQ(t.conta(S("SESSAOBLOQUEIO"), S("ARQUIVO = 'CGQVSELO'")), 2);
    // Only the user in the context changes, which is enough for the lock to count as someone
    // else's. It is put back before the release, so that the holder of the locks is the one
    // releasing them.
    const QString dono = t.ctx().gMatricula;
    t.ctx().gMatricula = Pad(S("OUTRO"), 15);
    EXPECT_FALSE(ModBloqueio::TomaBloqueio(t.ctx(), S("CGQVSELO"), chave, kPrograma, 80));
    t.ctx().gMatricula = dono;
    ModBloqueio::LiberaBloqueiosPrograma(t.ctx(), kPrograma);
    EXPECT_EQ(t.conta(S("GRLALOCK")) + t.conta(S("SESSAOBLOQUEIO")), 0);
}

TEST(LoteQualidade, BloqueioDeOutroUsuarioEsperaComLimite)
{
    BancoTeste t;
    ParametroSistema(t, "S");
    ParametroLote(t, "S", "NNNNN");
    ASSERT_EQ(Q::LeParametrosLote(t.ctx(), kUnidade), Q::kLoteQualidade);
    const QString chave = Pad(Pad(S("ITEM"), 16) + Pad(S("00001"), 15), 80);
    // Writes the lock row directly, as another session would leave it, on the key of the lot that
    // Gera will try next.
    auto bloqueia = [&](const char* usuario, const QString& programa) {
        t.insere(S("GRLALOCK"), {{S("ALOCK_ARQUIVO"), S("CGQVSELO")}, {S("ALOCK_CHAVE_ARQ"), chave},
                                 {S("ALOCK_MATRICULA"), Pad(S(usuario), 15)}, {S("ALOCK_PROGRAMA"), Pad(programa, 80)}});
    };

    // Held by someone else for longer than the wait: the lock message, no lot.
    bloqueia("OUTRO", kPrograma);
    {
        // The recorder lives only in this block, so the box it captures isn't mixed with later
        // steps.
        MensagensGravadas m;
        EXPECT_EQ(Gera(t, "ITEM", "0000000100", 300), QString());
        EXPECT_TRUE(m.caixas().isEmpty()); // recorded, shown by the screen
        MostraFalhas(t.ctx());
        ASSERT_EQ(m.caixas().size(), 1);
        EXPECT_EQ(m.caixas().at(0).texto, kMsgRegistroBloqueado);
        EXPECT_EQ(t.conta(S("CGQAMDLC")), 0);
        // The other user's lock survives the timeout; the second part below relies on it still
        // being there.
        EXPECT_EQ(t.conta(S("GRLALOCK")), 1);
    }

    // Released by the other user while we wait: the lot is made.
    std::thread outro([&] {
        // The delay lets Gera meet the lock first, and its limit of 10000 leaves ample room after
        // the release. The thread opens its own connection because the test's is busy in the
        // waiting call.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        auto bd = plat::BancoDados::abre(t.stringConexao());
        bd->executa(S("DELETE FROM GRLALOCK"));
    });
    const QString lote = Gera(t, "ITEM", "0000000100", 10000);
    // Joined before any check: the thread uses t by reference, and destroying a std::thread that
    // is still joinable ends the program.
    outro.join();
    EXPECT_EQ(lote, Pad(S("00001"), 15));
    EXPECT_EQ(t.conta(S("GRLALOCK")), 0);

    // Our own lock (same user and program) does not make us wait.
    const QString chave2 = Pad(Pad(S("ITEM"), 16) + Pad(S("00002"), 15), 80);
    // The lot 00001 now exists, so the next key to be locked is that of 00002.
    t.insere(S("GRLALOCK"), {{S("ALOCK_ARQUIVO"), S("CGQVSELO")}, {S("ALOCK_CHAVE_ARQ"), chave2},
                             {S("ALOCK_MATRICULA"), t.ctx().gMatricula}, {S("ALOCK_PROGRAMA"), Pad(kPrograma, 80)}});
    // The short limit would make this fail if our own lock were waited for. The lock found there
    // is taken over and removed with the rest.
    EXPECT_EQ(Gera(t, "ITEM", "0000000101", 300), Pad(S("00002"), 15));
    EXPECT_EQ(t.conta(S("GRLALOCK")), 0);
}
