#pragma once
// A small plant of MRP events for the MRP program's tests: calendar days (day number =
// the date's digits), deliveries, events, routings and the routing demand of the events,
// written through the fixture's row writer; the machines, capacity and deliveries come from
// the occupation tests' plant writer.

#include "ocupacao/Planta.h"

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

struct EventoTeste {
    QString numero;
    QString item;
    QString inicio;            // "YYYYMMDD": its digits are the day number
    double nec = 10;
    QString tipo = u"P"_s;
    QString aplicacao = u"APP1"_s;
    QString produto = u"PROD1"_s;
    QString entrega = u"20260130"_s; // the delivery's contractual date
    QString prioridade = u"1"_s;
    QString procedencia = u"F"_s;
    QString termino{};         // need date; the start when empty
    QString empresa = u"01"_s;
};

inline void Evento(BancoTeste& db, const EventoTeste& e)
{
    const QString termino = e.termino.isEmpty() ? e.inicio : e.termino;
    db.insere(u"PLNAEVEN"_s, {{u"AEVEN_EMPRESA"_s, e.empresa},
                                           {u"AEVEN_UNIDADE"_s, u"UN01"_s},
                                           {u"AEVEN_NUM_EVENTO"_s, e.numero},
                                           {u"AEVEN_TIPO_EVENTO"_s, e.tipo},
                                           {u"AEVEN_APLICACAO"_s, e.aplicacao},
                                           {u"AEVEN_PRODUTO"_s, e.produto},
                                           {u"AEVEN_REV_PRODUTO"_s, u"01"_s},
                                           {u"AEVEN_DAT_ENT_P"_s, e.entrega},
                                           {u"AEVEN_PRIORIDADE"_s, e.prioridade},
                                           {u"AEVEN_COD_ITEM"_s, e.item},
                                           {u"AEVEN_REVISAO_ITEM"_s, u"01"_s},
                                           {u"AEVEN_PROCEDENCIA"_s, e.procedencia},
                                           {u"AEVEN_LEAD_TIME"_s, 3},
                                           {u"AEVEN_SEQ_MONTAGEM"_s, u"0010"_s},
                                           {u"AEVEN_DATA_INICIO"_s, e.inicio.toInt()},
                                           {u"AEVEN_DATA_TERMINO"_s, termino.toInt()},
                                           {u"AEVEN_DATA_LIMITE"_s, termino.toInt()},
                                           {u"AEVEN_QTD_BRUTA"_s, e.nec * 2},
                                           {u"AEVEN_QTD_ALOCAR"_s, e.nec / 2},
                                           {u"AEVEN_QTD_NEC"_s, e.nec}});
}

inline void Item(BancoTeste& db, const QString& codigo, const QString& descricao, const QString& um = u"PC"_s)
{
    db.insere(u"ENGAITCD"_s, {{u"AITCD_COD_ITEM"_s, codigo},
                                           {u"AITCD_DESCRICAO"_s, descricao},
                                           {u"AITCD_UNID_MEDIDA"_s, um}});
}

inline void DemandaMrp(BancoTeste& db, const QString& item, const QString& periodo, const QString& op,
                       const QString& sub, double prep, double exec, double lote, const QString& operadores,
                       const QString& empresa = u"01"_s)
{
    Planta(db).demandaEm(u"DEMANDAMRP"_s, u"APP1"_s, item, periodo, op, sub, prep, exec, lote,
                         operadores, empresa);
}

// Subcentres SB01 (M1, M2: CT01), SB02 (M3: CT02), SB09 (M4: CT09); capacity and deliveries
// of the occupation tests' plant; events of January 2026 on DEMANDAMRP rows of their own.
inline void PlantaOcupacaoMrp(BancoTeste& db)
{
    PlantaOcupacao(db);
    Planta p(db);
    for (const char* d : {"20260105", "20260107", "20260115", "20260201"})
        p.dia(d, "001");
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    p.entrega("APP1", "PROD1", "20260131", "20260131", 10, 0, "E", "1");

    // Event 1 (need 10) starts on 07/01: on SB01 (10 / 5) x 2 + 1 = 5 hours, headcount 2;
    // on SB02 a second operation row with headcount 4 and (10 / 4) x 1 = 2.5 hours; a lot-0
    // row on SB02 gives no hours; SB09 is outside the work-centre range.
    Evento(db, {"0000000001", "COMP1", "20260107"});
    DemandaMrp(db, "COMP1", "20260107", "0010", "SB01", 1, 2, 5, "002");
    DemandaMrp(db, "COMP1", "20260107", "0020", "SB02", 0, 1, 4, "004");
    DemandaMrp(db, "COMP1", "20260107", "0030", "SB02", 3, 1, 0, "009");
    DemandaMrp(db, "COMP1", "20260107", "0040", "SB09", 1, 1, 1, "001");
    // Event 2 (need 20) starts on 15/01 on SB02 with headcount 1: (20 / 10) x 0.5 + 1 = 2.
    Evento(db, {"0000000002", "COMP2", "20260115", 20});
    DemandaMrp(db, "COMP2", "20260115", "0010", "SB02", 1, 0.5, 10, "001");
    // Not counted: an event before the period, one after it, one of a closed delivery, one
    // without need.
    Evento(db, {"0000000003", "COMP1", "20260105"});
    DemandaMrp(db, "COMP1", "20260105", "0010", "SB01", 100, 1, 1, "001");
    Evento(db, {"0000000004", "COMP1", "20260201"});
    DemandaMrp(db, "COMP1", "20260201", "0010", "SB01", 100, 1, 1, "001");
    Evento(db, {.numero = "0000000005", .item = "COMP1", .inicio = "20260107", .entrega = "20260131"});
    Evento(db, {"0000000006", "COMP2", "20260115", 0});
}

// The plant of the events screens, smaller: three events of two products.
inline void PlantaEventos(BancoTeste& db)
{
    Planta p(db);
    for (const char* d : {"20260105", "20260107", "20260112"})
        p.dia(d, "001");
    Item(db, u"PROD1"_s, u"Produto um"_s);
    Item(db, u"PROD2"_s, u"Produto dois"_s);
    Item(db, u"COMP1"_s, u"Componente um"_s);
    Item(db, u"COMP2"_s, u"Componente dois"_s);
    Evento(db, {.numero = u"0000000001"_s, .item = u"COMP1"_s, .inicio = u"20260105"_s, .nec = 30});
    Evento(db, {.numero = u"0000000002"_s, .item = u"COMP2"_s, .inicio = u"20260107"_s, .nec = 5,
                .tipo = u"F"_s});
    Evento(db, {.numero = u"0000000003"_s, .item = u"COMP1"_s, .inicio = u"20260112"_s, .nec = 10,
                .produto = u"PROD2"_s});
}

// The headcount plant: in CT01 the subcentres SA (headcount 5, machine MA at 85 %), SB (3, MB),
// SC (4, MC: no MRP demand, only MSV demand) and SD (7, MD: its only MRP demand row has lot 0).
// Production days 12 to 15 January 2026 (8 productive hours in shifts 1 and 3), the 16th
// without production; every machine works shift 1 on the four days, MA shift 3 too and shift 1
// on the 16th. One open event starts on the 12th on SA and SB, one on the 13th on SD.
inline void PlantaMODMrp(BancoTeste& db)
{
    Planta p(db);
    p.maquina("MA", "CT01", "SA", 85.0);
    p.maquina("MB", "CT01", "SB");
    p.maquina("MC", "CT01", "SC");
    p.maquina("MD", "CT01", "SD");
    p.subcentro("SA", "005");
    p.subcentro("SB", "003 TORNOS");
    p.subcentro("SC", "004");
    p.subcentro("SD", "007");
    for (const char* d : {"20260112", "20260113", "20260114", "20260115"}) {
        p.dia(d, "001", {8, 0, 8});
        p.turnos("MA", d, "SNSNNNNNN");
        for (const char* m : {"MB", "MC", "MD"})
            p.turnos(m, d, "SNNNNNNNN");
    }
    p.dia("20260116", "000", {8, 0, 8});
    p.turnos("MA", "20260116", "SNNNNNNNN");
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    Evento(db, {"0000000001", "COMP1", "20260112"});
    DemandaMrp(db, "COMP1", "20260112", "0010", "SA", 1, 2, 5, "002");
    DemandaMrp(db, "COMP1", "20260112", "0020", "SB", 1, 2, 5, "002");
    Evento(db, {"0000000002", "COMP2", "20260113"});
    DemandaMrp(db, "COMP2", "20260113", "0010", "SD", 1, 2, 0, "002");
    // Demand of an open MSV delivery on SC: the master schedule's test, not this program's.
    p.entrega("APP1", "PROD1", "20260114", "20260114", 10, 0);
    p.demanda("APP1", "PROD1", "20260114", "0010", "SC", 1, 1, 1, "001");
}

// The demand of subcentre SX (machine MX in CT01) on four production days of January 2026 with
// free capacity 8 on the 12th, none on the 13th, 4 on the 14th and -4 (overloaded) on the 15th.
// Item I1: event 1 (need 10, the 12th) with two operations on SX, 5 and 1 hours; event 2 (need
// 20, the 13th), 9 hours; event 3 of a finalised delivery. Item I2: event 4 (the 14th) and
// event 5 (the 15th), 4 hours each, and a lot-0 row on the 14th.
inline void PlantaItensMrp(BancoTeste& db)
{
    Planta p(db);
    p.maquina("MX", "CT01", "SX");
    p.subcentro("SX", "002 SOLDA");
    for (const char* d : {"20260112", "20260113", "20260114", "20260115"})
        p.dia(d, "001");
    p.capacidade("SBCT", "SX", "20260112", 8);
    p.capacidade("SBCT", "SX", "20260113", 5, 5);
    p.capacidade("SBCT", "SX", "20260114", 4);
    p.capacidade("SBCT", "SX", "20260115", 2, 6);
    Item(db, "I1", "Eixo");
    Item(db, "I2", "Flange");
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 0, " ", "1");
    p.entrega("APP1", "PROD1", "20260131", "20260131", 10, 0, "F", "1");
    Evento(db, {"0000000001", "I1", "20260112"});
    DemandaMrp(db, "I1", "20260112", "0010", "SX", 1, 2, 5, "001");
    DemandaMrp(db, "I1", "20260112", "0020", "SX", 0, 1, 10, "001");
    Evento(db, {"0000000002", "I1", "20260113", 20});
    DemandaMrp(db, "I1", "20260113", "0010", "SX", 1, 2, 5, "001");
    Evento(db, {.numero = "0000000003", .item = "I1", .inicio = "20260112", .entrega = "20260131"});
    Evento(db, {"0000000004", "I2", "20260114"});
    DemandaMrp(db, "I2", "20260114", "0010", "SX", 0, 2, 5, "001");
    DemandaMrp(db, "I2", "20260114", "0020", "SX", 3, 1, 0, "001");
    Evento(db, {"0000000005", "I2", "20260115"});
    DemandaMrp(db, "I2", "20260115", "0010", "SX", 0, 2, 5, "001");
}

} // namespace qor::teste
