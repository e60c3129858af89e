/*
 * Seeds a test database with the master data that order tests build on, so a test only adds its
 * own orders and allocations. Constructing PlantaOP does all the seeding: lookup rows first, then
 * items and structures through Item and Estrutura, then the calendar. Tests afterwards write
 * through b and hand c to the forms under test. The day is read once into hoje, and the calendar,
 * DiaUtil and Sabado all count from it, so they agree with each other.
 */
#pragma once
// A small plant for the order screens: product P (manufactured, cost data, effective released
// revision 01 with a structure, procedence allowed to generate orders, economic lot 100,
// maximum lot 0, multiple 50, cycle 2 days, planner PAULO) with its component M
// (manufactured, x2) and the bought C; R refused (its procedence may not generate orders);
// application ESTOQUE allowing orders; quality lots off; a calendar from 40 days back to 80
// days ahead with weekends off.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/base/Datas.h"

#include <QDate>

namespace qor::teste {

inline QString S(const char* t) { return QString::fromUtf8(t); }

// Member order matters: c refers to the context owned by b and hoje is read through it, so b must
// stay declared first and outlive every user of c.
struct PlantaOP {
    BancoTeste b;
    Contexto& c;
    QDate hoje;

    PlantaOP() : c(b.ctx()), hoje(DataServidor(b.ctx()).date())
    {
        c.gMatricula = Pad(S("TESTE"), 15);
        b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PDRA")}, {S("ATABS_CODIGO_ALFA"), S("PARAM-SIS")},
                                 {S("ATABS_DESC_ABREV"), S("NNNNNNNNNNNNNNNNNNNNNN")}});
        b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PLNJ")}, {S("ATABS_CODIGO_ALFA"), S("PAULO")},
                                 {S("ATABS_DESC_ABREV"), S("Paulo")}});
        b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PLNJ")}, {S("ATABS_CODIGO_ALFA"), S("OUTRO")},
                                 {S("ATABS_DESC_ABREV"), S("Outro")}});
        // No Item call below names this planner, which gives tests a valid planner without items.
        b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PLNJ")}, {S("ATABS_CODIGO_ALFA"), S("SEMITENS")},
                                 {S("ATABS_DESC_ABREV"), S("Sem Itens")}});
        b.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("C")}, {S("APROC_TIPO"), S("C")}, {S("APROC_GERA_ALO"), S("S")}});
        b.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("F")}, {S("APROC_TIPO"), S("F")}, {S("APROC_GERA_ALO"), S("S")}});
        b.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("R")}, {S("APROC_TIPO"), S("F")}, {S("APROC_GERA_ALO"), S("S")}});
        // Only F gets a row here. R has the same type and APROC_GERA_ALO as F, so the lack of this
        // row is what sets R apart.
        b.insere(S("PROCGERAOP"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("PROCEDENCIA"), S("F")}});
        Item("P", "F", "PAULO");
        Item("M", "F", "OUTRO");
        Item("C", "C", "PAULO");
        Item("R", "R", "PAULO");
        // C is reached at two levels: one P takes 2 M at 3 C each plus 1 C directly, 7 C in all.
        Estrutura("P", "M", 2);
        Estrutura("P", "C", 1);
        Estrutura("M", "C", 3);
        Estrutura("R", "C", 1);
        b.insere(S("GRLAAPLC"), {{S("AAPLC_CODIGO"), S("ESTOQUE")}, {S("AAPLC_DESCRICAO"), S("Estoque de produtos")},
                                 {S("AAPLC_ENCERRADA"), S("N")}});
        b.insere(S("GRLAAPDT"), {{S("AAPDT_EMPRESA"), S("01")}, {S("AAPDT_UNIDADE"), S("UN01")},
                                 {S("AAPDT_APLICACAO"), S("ESTOQUE")}, {S("AAPDT_PERMITE_OP"), S("S")}});
        b.insere(S("GRLAAPLC"), {{S("AAPLC_CODIGO"), S("VENDAS")}, {S("AAPLC_DESCRICAO"), S("Vendas")},
                                 {S("AAPLC_ENCERRADA"), S("N")}});
        b.insere(S("GRLAAPDT"), {{S("AAPDT_EMPRESA"), S("01")}, {S("AAPDT_UNIDADE"), S("UN01")},
                                 {S("AAPDT_APLICACAO"), S("VENDAS")}, {S("AAPDT_PERMITE_OP"), S("N")}});
        // Counts weekdays only and must live outside the loop. A Friday numbered 001 is followed
        // by 000, 000 and then Monday 002.
        int producao = 0;
        for (int i = -40; i <= 80; ++i) {
            const QDate d = hoje.addDays(i);
            const bool util = d.dayOfWeek() <= 5;
            producao += util ? 1 : 0;
            const QString seq = util ? QString::number(producao).rightJustified(3, QLatin1Char('0')) : S("000");
            // ACALE_DATA_SEQ counts every day, weekends included: 1 for the first row, 41 for
            // today, 121 for the last.
            b.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))}, {S("ACALE_DATA_SEQ"), i + 41},
                                     {S("ACALE_SEQ_PROD"), seq}});
        }
    }

    // Writes one row in each of five tables under the same code. The released revision and the
    // revision row must both stay 01, which Estrutura also uses for parent and component.
    void Item(const char* codigo, const char* proc, const char* planejador)
    {
        b.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(codigo)}, {S("AITCD_DESCRICAO"), QString(S("Item ") + S(codigo))},
                                 {S("AITCD_UNID_MEDIDA"), S("PC")}, {S("AITCD_STS_DOCUM"), S("LB")}});
        b.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")}, {S("AITDT_COD_ITEM"), S(codigo)},
                                 {S("AITDT_RV_LIB"), S("01")}, {S("AITDT_PROCEDENCIA"), S(proc)}});
        b.insere(S("ENGAIREV"), {{S("AIREV_COD_ITEM"), S(codigo)}, {S("AIREV_REV_ITEM"), S("01")}, {S("AIREV_DATA_EFE"), S("20250101")}});
        b.insere(S("CSTADCIT"), {{S("ADCIT_EMPRESA"), S("01")}, {S("ADCIT_UNIDADE"), S("UN01")}, {S("ADCIT_COD_ITEM"), S(codigo)}});
        // These planning figures are the same for every item, so a test that must tell items apart
        // by cycle has to update the row itself.
        b.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")}, {S("APEST_COD_ITEM"), S(codigo)},
                                 {S("APEST_PLANEJADOR"), S(planejador)}, {S("APEST_CICLO_FAB"), 2.0},
                                 {S("APEST_LT_ECONOMICO"), 100.0}, {S("APEST_LOTE_MAXIMO"), 0.0}, {S("APEST_PED_MULTIPLO"), 50.0}});
    }

    void Estrutura(const char* pai, const char* filho, double qtd)
    {
        b.insere(S("ENGAESTE"), {{S("AESTE_COD_PRODUTO"), S(pai)}, {S("AESTE_REV_PRODUTO"), S("01")}, {S("AESTE_COD_COMP"), S(filho)},
                                 {S("AESTE_REV_COMP"), S("01")}, {S("AESTE_QNT_UTIL"), qtd}, {S("AESTE_OPERACAO"), S("0010")}});
    }

    // The first weekday at least `dias` days from today, as "DDMMYYYY".
    QString DiaUtil(int dias) const
    {
        // A Saturday moves on two days and a Sunday one, so dias up to 78 stays inside the
        // calendar.
        QDate d = hoje.addDays(dias);
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        return d.toString(S("ddMMyyyy"));
    }
    QString Sabado() const
    {
        // Lands 10 to 16 days ahead, on a calendar row whose production sequence is 000.
        QDate d = hoje.addDays(10);
        while (d.dayOfWeek() != 6)
            d = d.addDays(1);
        return d.toString(S("ddMMyyyy"));
    }
};

} // namespace qor::teste
