// The shift matrix of a subcentre: the version of the shift windows (the year's or the period's),
// the machine order deciding a day two machines share, the calendar's non-working days, the
// day and week capacity, and the machine the save falls back on.

#include "Planta.h"

#include "mps/ocupacao/MatrizTurnos.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::turnos;
using namespace qor::teste;

namespace {

void Janela(BancoTeste& db, int turno, const char* espec, int hi, int mi, int hf, int mf, const char* de, const char* ate)
{
    db.insere(QStringLiteral("CPRACPCA"), {{QStringLiteral("ACPCA_NUM_TURNO"), turno},
                                           {QStringLiteral("ACPCA_ESPEC"), QString::fromLatin1(espec)},
                                           {QStringLiteral("ACPCA_HORA_INICIAL"), hi},
                                           {QStringLiteral("ACPCA_MINU_INICIAL"), mi},
                                           {QStringLiteral("ACPCA_HORA_FINAL"), hf},
                                           {QStringLiteral("ACPCA_MINU_FINAL"), mf},
                                           {QStringLiteral("ACPCA_DATA_INICIAL"), QString::fromLatin1(de)},
                                           {QStringLiteral("ACPCA_DATA_FINAL"), QString::fromLatin1(ate)}});
}

// March 2026 (1 March is a Sunday, week 10). The year's windows: shift 1 6:00-14:00 (a pause
// around it does not count), shift 2 14:00-22:00; March's own version: shift 1 7:30-15:30 only.
// SB01: M1 (80 %) works shift 1 and M2 (100 %) shift 2 on the 2nd; M1 shifts 1 and 2 on the
// 3rd; M1 shift 1 on the 4th, which the calendar does not work. SB02 has a row in February only.
void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    db.insere(QStringLiteral("GRLAESPC"), {{QStringLiteral("AESPC_CODIGO_ESPC"), QStringLiteral("TRAB")},
                                           {QStringLiteral("AESPC_SINAL_ESPC"), QStringLiteral("+")}});
    db.insere(QStringLiteral("GRLAESPC"), {{QStringLiteral("AESPC_CODIGO_ESPC"), QStringLiteral("PAUS")},
                                           {QStringLiteral("AESPC_SINAL_ESPC"), QStringLiteral("-")}});
    Janela(db, 1, "TRAB", 6, 0, 14, 0, "20260101", "20261231");
    Janela(db, 1, "PAUS", 5, 0, 23, 0, "20260101", "20261231");
    Janela(db, 2, "TRAB", 14, 0, 22, 0, "20260101", "20261231");
    Janela(db, 1, "TRAB", 7, 30, 15, 30, "20260301", "20260331");
    p.subcentro(QStringLiteral("SB01"), QStringLiteral("002"));
    p.subcentro(QStringLiteral("SB02"), QStringLiteral("ABC"));
    p.maquina(QStringLiteral("M1"), QStringLiteral("CT01"), QStringLiteral("SB01"), 80.0);
    p.maquina(QStringLiteral("M2"), QStringLiteral("CT01"), QStringLiteral("SB01"), 100.0);
    p.maquina(QStringLiteral("M3"), QStringLiteral("CT02"), QStringLiteral("SB02"), 0.0);
    p.dia(QStringLiteral("20260302"), QStringLiteral("001"), {8, 8});
    p.dia(QStringLiteral("20260303"), QStringLiteral("002"), {8, 7.5});
    p.dia(QStringLiteral("20260304"), QStringLiteral("000"), {8, 8});
    p.turnos(QStringLiteral("M2"), QStringLiteral("20260302"), QStringLiteral("NS"));
    p.turnos(QStringLiteral("M1"), QStringLiteral("20260302"), QStringLiteral("SN"));
    p.turnos(QStringLiteral("M1"), QStringLiteral("20260303"), QStringLiteral("SS"));
    p.turnos(QStringLiteral("M1"), QStringLiteral("20260304"), QStringLiteral("S"));
    p.turnos(QStringLiteral("M3"), QStringLiteral("20260215"), QStringLiteral("S"));
}

ParametrosMatriz Marco(const char* subcentro, VersaoJanelas versao, OrdemMaquinas ordem)
{
    return {QString::fromLatin1(subcentro).leftJustified(15), QStringLiteral("20260301"), QStringLiteral("20260331"),
            versao, ordem};
}

} // namespace

TEST(MatrizTurnos, VersaoDasJanelasEOrdemDasMaquinasSaoParametros)
{
    BancoTeste db;
    MontaPlanta(db);
    struct Caso {
        VersaoJanelas versao;
        OrdemMaquinas ordem;
        const char *turno1, *turno2;
        bool dia2turno1, dia2turno2; // the 2nd: the machine read last decides
    };
    for (const Caso& k : {Caso{VersaoJanelas::Ano, OrdemMaquinas::Crescente, "Nº1:6:0 até 14:0", "Nº2:14:0 até 22:0", false, true},
                          Caso{VersaoJanelas::Periodo, OrdemMaquinas::Crescente, "Nº1:7:30 até 15:30", "", false, true},
                          Caso{VersaoJanelas::Ano, OrdemMaquinas::Decrescente, "Nº1:6:0 até 14:0", "Nº2:14:0 até 22:0", true, false}}) {
        const MatrizTurnos m = LeMatrizTurnos(db.ctx(), Marco("SB01", k.versao, k.ordem));
        const auto ctx = testing::Message() << "version " << int(k.versao) << " order " << int(k.ordem);
        EXPECT_EQ(m.janelas[0], QString::fromUtf8(k.turno1)) << ctx;
        EXPECT_EQ(m.janelas[1], QString::fromUtf8(k.turno2)) << ctx;
        EXPECT_EQ(m.janelas[2], QString()) << ctx;
        ASSERT_EQ(m.dias.size(), 31) << ctx;
        EXPECT_EQ(m.dias[1].data, QStringLiteral("20260302"));
        EXPECT_EQ(m.dias[1].turnos[0], k.dia2turno1) << ctx;
        EXPECT_EQ(m.dias[1].turnos[1], k.dia2turno2) << ctx;
        EXPECT_EQ(m.centro.trimmed(), QStringLiteral("CT01")) << ctx;
        EXPECT_FALSE(m.semMaquinas) << ctx;
    }
}

TEST(MatrizTurnos, DiasSemanasCapacidadeEMaquinaDeReserva)
{
    BancoTeste db;
    MontaPlanta(db);
    const MatrizTurnos m = LeMatrizTurnos(db.ctx(), Marco("SB01", VersaoJanelas::Ano, OrdemMaquinas::Crescente));
    EXPECT_TRUE(m.subcentroExiste);
    EXPECT_EQ(m.mod, 2);
    EXPECT_DOUBLE_EQ(m.fator, 0.9);
    EXPECT_EQ(m.maquinas, 2);
    // Week numbers on the first row and on Sundays only.
    for (int i = 0; i < m.dias.size(); ++i)
        EXPECT_EQ(m.dias[i].semana, i % 7 == 0 ? 10 + i / 7 : 0) << m.dias[i].data.toStdString();
    // The 3rd: two shifts, 2 machines x hours x 0.9 each rounded; the 4th does not work.
    const DiaMatriz& terca = m.dias[2];
    EXPECT_DOUBLE_EQ(CapacidadeDia(db.ctx(), m, terca), 14.4 + 13.5);
    EXPECT_DOUBLE_EQ(HorasMaquinaDia(m, terca), 2 * 8 + 2 * 7.5);
    EXPECT_EQ(ModDia(m, terca), 4);
    const DiaMatriz& quarta = m.dias[3];
    EXPECT_FALSE(quarta.produtivo);
    EXPECT_FALSE(quarta.turnos[0]) << "a non-working day has no shift even when a machine's row says so";
    EXPECT_EQ(CapacidadeDia(db.ctx(), m, quarta), 0);
    const QVector<double> semanas = CapacidadeSemanas(db.ctx(), m);
    ASSERT_EQ(semanas.size(), 5);
    EXPECT_DOUBLE_EQ(semanas[0], 14.4 + 14.4 + 13.5);
    EXPECT_DOUBLE_EQ(semanas[1], 0);

    // Rows only before the period: no tick, the machine of the latest row; none at all: no machine.
    const MatrizTurnos antes = LeMatrizTurnos(db.ctx(), Marco("SB02", VersaoJanelas::Ano, OrdemMaquinas::Crescente));
    EXPECT_EQ(antes.mod, 0);
    EXPECT_DOUBLE_EQ(antes.fator, 1);
    EXPECT_FALSE(antes.semMaquinas);
    EXPECT_EQ(antes.maquina.trimmed(), QStringLiteral("M3"));
    EXPECT_EQ(antes.maquinas, 1);
    for (const DiaMatriz& d : antes.dias)
        for (bool t : d.turnos)
            EXPECT_FALSE(t);
    const MatrizTurnos nada = LeMatrizTurnos(db.ctx(), Marco("SB09", VersaoJanelas::Ano, OrdemMaquinas::Crescente));
    EXPECT_FALSE(nada.subcentroExiste);
    EXPECT_TRUE(nada.semMaquinas);
}
