// The shift matrix of a subcentre: the version of the shift windows (the year's or the period's),
// the machine order deciding a day two machines share, the calendar's non-working days, the
// day and week capacity, and the machine the save falls back on.

#include "Planta.h"

#include "common/capacidade/MatrizTurnos.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::turnos;
using namespace qor::teste;

namespace {

void Janela(BancoTeste& db, int turno, const char* espec, int hi, int mi, int hf, int mf, const char* de, const char* ate)
{
    db.insere(u"CPRACPCA"_s, {{u"ACPCA_NUM_TURNO"_s, turno},
                                           {u"ACPCA_ESPEC"_s, QString::fromLatin1(espec)},
                                           {u"ACPCA_HORA_INICIAL"_s, hi},
                                           {u"ACPCA_MINU_INICIAL"_s, mi},
                                           {u"ACPCA_HORA_FINAL"_s, hf},
                                           {u"ACPCA_MINU_FINAL"_s, mf},
                                           {u"ACPCA_DATA_INICIAL"_s, QString::fromLatin1(de)},
                                           {u"ACPCA_DATA_FINAL"_s, QString::fromLatin1(ate)}});
}

// March 2026 (1 March is a Sunday, week 10). The year's windows: shift 1 6:00-14:00 (a pause
// around it does not count), shift 2 14:00-22:00; March's own version: shift 1 7:30-15:30 only.
// SB01: M1 (80 %) works shift 1 and M2 (100 %) shift 2 on the 2nd; M1 shifts 1 and 2 on the
// 3rd; M1 shift 1 on the 4th, which the calendar does not work. SB02 has a row in February only.
void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    db.insere(u"GRLAESPC"_s, {{u"AESPC_CODIGO_ESPC"_s, u"TRAB"_s},
                                           {u"AESPC_SINAL_ESPC"_s, u"+"_s}});
    db.insere(u"GRLAESPC"_s, {{u"AESPC_CODIGO_ESPC"_s, u"PAUS"_s},
                                           {u"AESPC_SINAL_ESPC"_s, u"-"_s}});
    Janela(db, 1, "TRAB", 6, 0, 14, 0, "20260101", "20261231");
    Janela(db, 1, "PAUS", 5, 0, 23, 0, "20260101", "20261231");
    Janela(db, 2, "TRAB", 14, 0, 22, 0, "20260101", "20261231");
    Janela(db, 1, "TRAB", 7, 30, 15, 30, "20260301", "20260331");
    p.subcentro(u"SB01"_s, u"002"_s);
    p.subcentro(u"SB02"_s, u"ABC"_s);
    p.maquina(u"M1"_s, u"CT01"_s, u"SB01"_s, 80.0);
    p.maquina(u"M2"_s, u"CT01"_s, u"SB01"_s, 100.0);
    p.maquina(u"M3"_s, u"CT02"_s, u"SB02"_s, 0.0);
    p.dia(u"20260302"_s, u"001"_s, {8, 8});
    p.dia(u"20260303"_s, u"002"_s, {8, 7.5});
    p.dia(u"20260304"_s, u"000"_s, {8, 8});
    p.turnos(u"M2"_s, u"20260302"_s, u"NS"_s);
    p.turnos(u"M1"_s, u"20260302"_s, u"SN"_s);
    p.turnos(u"M1"_s, u"20260303"_s, u"SS"_s);
    p.turnos(u"M1"_s, u"20260304"_s, u"S"_s);
    p.turnos(u"M3"_s, u"20260215"_s, u"S"_s);
}

ParametrosMatriz Marco(const char* subcentro, VersaoJanelas versao, OrdemMaquinas ordem)
{
    return {QString::fromLatin1(subcentro).leftJustified(15), u"20260301"_s, u"20260331"_s,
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
        EXPECT_EQ(m.dias[1].data, u"20260302"_s);
        EXPECT_EQ(m.dias[1].turnos[0], k.dia2turno1) << ctx;
        EXPECT_EQ(m.dias[1].turnos[1], k.dia2turno2) << ctx;
        EXPECT_EQ(m.centro.trimmed(), u"CT01"_s) << ctx;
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
    EXPECT_EQ(antes.maquina.trimmed(), u"M3"_s);
    EXPECT_EQ(antes.maquinas, 1);
    for (const DiaMatriz& d : antes.dias)
        for (bool t : d.turnos)
            EXPECT_FALSE(t);
    const MatrizTurnos nada = LeMatrizTurnos(db.ctx(), Marco("SB09", VersaoJanelas::Ano, OrdemMaquinas::Crescente));
    EXPECT_FALSE(nada.subcentroExiste);
    EXPECT_TRUE(nada.semMaquinas);
}
