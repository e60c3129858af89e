#pragma once
// A small plant for the occupation tests: machines, subcentres, calendar days, shifts,
// deliveries, their routing demand and routings, written through the fixture's row writer.

#include "support/Fixture.h"

#include "common/capacidade/CapacidadeDiaria.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

class Planta {
public:
    explicit Planta(BancoTeste& db) : db_(db) {}

    void maquina(const QString& maq, const QString& centro, const QString& sub, QVariant fator = 100.0)
    {
        db_.insere(u"CPRACCTR"_s, {{u"ACCTR_EMPRESA"_s, u"01"_s},
                                               {u"ACCTR_UNIDADE"_s, u"UN01"_s},
                                               {u"ACCTR_MAQUINA"_s, maq},
                                               {u"ACCTR_CENTRO_TRAB"_s, centro},
                                               {u"ACCTR_SUB_CENTRO"_s, sub},
                                               {u"ACCTR_FATOR_APROV"_s, fator}});
    }

    void subcentro(const QString& sub, const QString& abrev)
    {
        db_.insere(u"GRLASBCT"_s, {{u"EMPRESA"_s, u"01"_s},
                                               {u"SUBCENTRO"_s, sub},
                                               {u"ABREV_SUBCENTRO"_s, abrev}});
    }

    // A calendar day; horas: productive hours of shifts 1..9.
    void dia(const QString& data, const QString& seqProd, std::array<double, 9> horas = {})
    {
        db_.insere(u"CPRACALE"_s, {{u"ACALE_DATA"_s, data},
                                               {u"ACALE_DATA_SEQ"_s, data.toInt()},
                                               {u"ACALE_SEQ_PROD"_s, seqProd}});
        for (int n = 0; n < 9; ++n)
            if (horas[n] != 0)
                db_.bd().executa(u"UPDATE CPRACALE SET ACALE_HOR_PROD_%1 = %2 WHERE ACALE_DATA = '%3'"_s
                                     .arg(n + 1, 2, 10, QLatin1Char('0'))
                                     .arg(horas[n], 0, 'f', 4)
                                     .arg(data));
    }

    // Shifts worked by a machine on a day, "SSNNNNNNN".
    void turnos(const QString& maq, const QString& data, const QString& flags)
    {
        db_.insere(u"CPRACTCT"_s, {{u"ACTCT_EMPRESA"_s, u"01"_s},
                                               {u"ACTCT_UNIDADE"_s, u"UN01"_s},
                                               {u"ACTCT_MAQUINA"_s, maq},
                                               {u"ACTCT_DATA_INI"_s, data},
                                               {u"ACTCT_DATA_FIN"_s, data}});
        for (int n = 0; n < 9; ++n)
            db_.bd().executa(u"UPDATE CPRACTCT SET ACTCT_NUM_TUR_%1 = '%2' WHERE ACTCT_MAQUINA = '%3' "
                                            "AND ACTCT_DATA_INI = '%4'"_s
                                 .arg(n + 1, 2, 10, QLatin1Char('0'))
                                 .arg(flags.mid(n, 1).isEmpty() ? u"N"_s : flags.mid(n, 1), maq, data));
    }

    void capacidade(const QString& tabela, const QString& recurso, const QString& data, double capac,
                    double op = 0, double bruto = 0, double impre = 0, double progr = 0, double plane = 0)
    {
        db_.insere(u"CPRACCMO"_s, {{u"ACCMO_TABELA"_s, tabela},
                                               {u"ACCMO_RECURSO"_s, recurso},
                                               {u"ACCMO_DATA"_s, data},
                                               {u"ACCMO_TEMPO_BRUTO"_s, bruto},
                                               {u"ACCMO_TEMPO_PROGR"_s, progr},
                                               {u"ACCMO_TEMPO_IMPRE"_s, impre},
                                               {u"ACCMO_TEMPO_CAPAC"_s, capac},
                                               {u"ACCMO_TEMPO_PLANE"_s, plane},
                                               {u"ACCMO_TEMPO_OP"_s, op}});
    }

    void entrega(const QString& app, const QString& prod, const QString& contratual, const QString& prevista,
                 double enc, double entregue, const QString& flags = u" "_s,
                 const QString& prioridade = u"1"_s)
    {
        if (db_.conta(u"VNDAMSVN"_s, u"AMSVN_APLICACAO = '%1' AND AMSVN_PRODUTO = '%2'"_s
                                                      .arg(app, prod)) == 0)
            db_.insere(u"VNDAMSVN"_s, {{u"AMSVN_EMPRESA"_s, u"01"_s},
                                                   {u"AMSVN_UNIDADE"_s, u"UN01"_s},
                                                   {u"AMSVN_APLICACAO"_s, app},
                                                   {u"AMSVN_PRODUTO"_s, prod},
                                                   {u"AMSVN_REV"_s, u"01"_s}});
        db_.insere(u"VNDAMSET"_s, {{u"AMSET_EMPRESA"_s, u"01"_s},
                                               {u"AMSET_UNIDADE"_s, u"UN01"_s},
                                               {u"AMSET_APLICACAO"_s, app},
                                               {u"AMSET_PRODUTO"_s, prod},
                                               {u"AMSET_REV"_s, u"01"_s},
                                               {u"AMSET_ENTRE_CONT"_s, contratual},
                                               {u"AMSET_PRIORIDADE"_s, prioridade},
                                               {u"AMSET_ENTREG_PREV"_s, prevista},
                                               {u"AMSET_QTD_ENC"_s, enc},
                                               {u"AMSET_QTD_ENTREGUE"_s, entregue},
                                               {u"AMSET_FLAGS"_s, flags}});
    }

    void demanda(const QString& app, const QString& prod, const QString& periodo, const QString& op,
                 const QString& sub, double prep, double exec, double lote, const QString& operadores)
    {
        demandaEm(u"DEMANDAMSV"_s, app, prod, periodo, op, sub, prep, exec, lote, operadores);
    }

    // A routing-demand row in DEMANDAMSV (deliveries) or DEMANDAMRP (MRP events).
    void demandaEm(const QString& tabela, const QString& app, const QString& prod, const QString& periodo,
                   const QString& op, const QString& sub, double prep, double exec, double lote,
                   const QString& operadores, const QString& empresa = u"01"_s)
    {
        db_.insere(tabela, {{u"CODIGOEMP"_s, empresa},
                            {u"CODIGOUNIDADE"_s, u"UN01"_s},
                            {u"APLICACAO"_s, app},
                            {u"PRODUTO"_s, prod},
                            {u"REVISAO"_s, u"01"_s},
                            {u"PERIODO"_s, periodo},
                            {u"OPERACAO"_s, op},
                            {u"SUBCENTRO"_s, sub},
                            {u"PREPARACAO"_s, prep},
                            {u"EXECUCAO"_s, exec},
                            {u"LOTE_PROD"_s, lote},
                            {u"NRO_OPERADOR"_s, operadores}});
    }

    void roteiro(const QString& prod, const QString& op, const QString& prio, const QVariant& sub, double prep,
                 double exec, double lote, const QString& operadores)
    {
        db_.insere(u"ENGAFOSC"_s, {{u"AFOSC_COD_ITEM"_s, prod},
                                               {u"AFOSC_REV_ITEM"_s, u"01"_s},
                                               {u"AFOSC_REV_FO"_s, u"01"_s},
                                               {u"AFOSC_OPERACAO"_s, op},
                                               {u"AFOSC_PRIO_SCT"_s, prio},
                                               {u"AFOSC_SUBCENTRO"_s, sub},
                                               {u"AFOSC_PREPARACAO"_s, prep},
                                               {u"AFOSC_EXECUCAO"_s, exec},
                                               {u"AFOSC_LT_PRODUCAO"_s, lote},
                                               {u"AFOSC_NRO_OPERADOR"_s, operadores}});
    }

private:
    BancoTeste& db_;
};

// Every capacity row as text, in key order: table, resource, date, then gross, programmed,
// unproductive, capacity, planned and order hours with two decimals.
inline QStringList LinhasCapacidade(BancoTeste& db)
{
    QStringList r;
    auto rs = db.bd().consulta(u"SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR, ACCMO_TEMPO_IMPRE, "
        "ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP FROM CPRACCMO ORDER BY 1, 2, 3"_s);
    for (; !rs.eof(); rs.proximo()) {
        QString l = rs.texto(0).trimmed() + QLatin1Char(' ') + rs.texto(1).trimmed() + QLatin1Char(' ') + rs.texto(2);
        for (int i = 3; i < 9; ++i)
            l += QLatin1Char(' ') + QString::number(rs.campo(i).toDouble(), 'f', 2);
        r << l;
    }
    return r;
}

// The routing-demand rows of DEMANDAMSV or DEMANDAMRP as text, in key order: the first column
// named, product, period, operation, subcentre, set-up, run and lot with two decimals, headcount.
inline QStringList LinhasDemanda(BancoTeste& db, const QString& tabela, const QString& primeira)
{
    QStringList r;
    auto rs = db.bd().consulta(u"SELECT "_s + primeira +
                               u", PRODUTO, PERIODO, OPERACAO, SUBCENTRO, PREPARACAO, EXECUCAO, "
                                              "LOTE_PROD, NRO_OPERADOR FROM "_s +
                               tabela + u" ORDER BY 1, 2, 3, 4, 5"_s);
    for (; !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < 5; ++i)
            l << rs.texto(i).trimmed();
        for (int i = 5; i < 8; ++i)
            l << QString::number(rs.campo(i).toDouble(), 'f', 2);
        l << rs.texto(8).trimmed();
        r << l.join(QLatin1Char(' '));
    }
    return r;
}

// The plant of the analysis tests: subcentres SB01 (machines M1, M2) and SB02 (M3) in the
// work centres CT01 and CT02, SB09 (M4) in CT09; deliveries, demand, capacity and shifts in
// January 2026.
inline void PlantaOcupacao(BancoTeste& db)
{
    Planta p(db);
    p.maquina("M1", "CT01", "SB01");
    p.maquina("M2", "CT01", "SB01");
    p.maquina("M3", "CT02", "SB02");
    p.maquina("M4", "CT09", "SB09"); // work centre outside the range
    p.subcentro("SB01", "010 PRENSAS");
    p.subcentro("SB02", "005");
    p.subcentro("SB09", "003");

    // Open deliveries planned in the period (the second on the final date), a finalised one, one
    // planned after the period, and one whose only demand row has a lot size of zero.
    p.entrega("APP1", "PROD1", "20260108", "20260108", 25, 5);
    p.entrega("APP1", "PROD1", "20260115", "20260120", 10, 0);
    p.entrega("APP1", "PROD1", "20260112", "20260112", 100, 0, "F");
    p.entrega("APP1", "PROD1", "20260125", "20260125", 100, 0);
    p.entrega("APP2", "PROD2", "20260109", "20260109", 7, 0, "A");

    // Open quantity 20: (20 / 8) x 2 + 1.5 = 6.5 hours on SB01; (20 / 4) x 1 = 5 on SB02.
    p.demanda("APP1", "PROD1", "20260108", "0010", "SB01", 1.5, 2, 8, "001");
    p.demanda("APP1", "PROD1", "20260108", "0020", "SB02", 0, 1, 4, "003");
    p.demanda("APP1", "PROD1", "20260108", "0030", "SB09", 1, 1, 1, "009");
    // Open quantity 10: (10 / 8) x 2 + 1.5 = 4 hours on SB01.
    p.demanda("APP1", "PROD1", "20260115", "0010", "SB01", 1.5, 2, 8, "003");
    p.demanda("APP1", "PROD1", "20260112", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP1", "PROD1", "20260125", "0010", "SB01", 0, 1, 1, "001");
    p.demanda("APP2", "PROD2", "20260109", "0010", "SB02", 5, 1, 0, "001");

    // Capacity of SB01: Wednesday and Saturday of week 1, a Sunday (week 2), the final date
    // (week 3) and a day after the period.
    p.capacidade("SBCT", "SB01", "20260107", 8, 1);
    p.capacidade("SBCT", "SB01", "20260110", 4);
    p.capacidade("SBCT", "SB01", "20260111", 8);
    p.capacidade("SBCT", "SB01", "20260120", 6);
    p.capacidade("SBCT", "SB01", "20260121", 100);
    p.capacidade("MAQN", "SB01", "20260112", 50); // another kind of row with the same code

    // Headcount: M1 and M2 (SB01, 10 people) work shift 1 on two productive days of week 1;
    // M1 also on the Saturday, which is no production day. M3 (SB02, 5) works shift 2 on a day
    // of week 2. M4 is outside the work-centre range.
    for (const char* d : {"20260108", "20260109", "20260112"})
        p.dia(d, "001");
    p.dia("20260110", "000");
    p.turnos("M1", "20260108", "SNNNNNNNN");
    p.turnos("M1", "20260109", "SNNNNNNNN");
    p.turnos("M1", "20260110", "SNNNNNNNN");
    p.turnos("M2", "20260108", "SNNNNNNNN");
    p.turnos("M2", "20260109", "SNNNNNNNN");
    p.turnos("M3", "20260112", "NSNNNNNNN");
    p.turnos("M4", "20260108", "SNNNNNNNN");
}

// The days 2 to 4 March 2026 of a subcentre as the shift matrix hands them to its save: shifts
// 1 and 2 on the two working days (16 h a machine, `reserva` h of the reserve machine), none on
// the 4th, not worked; `marcados` false: nothing ticked on any day.
inline capacidade::TurnosSubcentro TurnosDeMarco(const QString& centro, const QString& subcentro,
                                                 const QString& maquinaReserva, double reserva, bool marcados)
{
    capacidade::TurnosSubcentro t{centro, subcentro, maquinaReserva, {}};
    for (const char* d : {"20260302", "20260303", "20260304"}) {
        capacidade::DiaTurnos dia{QString::fromLatin1(d), {}, 0, 0};
        if (marcados && dia.data != QLatin1String("20260304")) {
            dia.turnos[0] = dia.turnos[1] = true;
            dia.bruto = 16;
            dia.capacidadeReserva = reserva;
        }
        t.dias.append(dia);
    }
    return t;
}

} // namespace qor::teste
