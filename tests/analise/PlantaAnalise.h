#pragma once
// The MSV plant (tests/msv/PlantaMSV.h) with a subcentre to level onto: PROD-A and PROD-B
// sequenced on SBCT-CORTE, its free capacity from Monday 2 March 2026 (8, 0, 5, 10, 8 hours,
// nothing on the weekend), FANT-1 sequenced on SBCT-MONTAGEM with a closed delivery only.
//
// Deliveries (planned = contractual date):
//   ESTOQUE   PROD-A 01 02/03 "9" qty 10: 20 h on operation 0010 and 1 h on 0020, both on
//             SBCT-CORTE (the quantity is the delivery's once), and a row of lot size 0;
//   CLIENTE-X PROD-A 01 05/03 "9" qty 4: 4 h;
//   CLIENTE-X PROD-B 02 07/03 (a Saturday: no capacity) "5" qty 3, status "R": 4 h;
//   ESTOQUE   PROD-B 02 04/03 "9" closed ("E"): never listed.
// Stock: PROD-A 12 in two locations.

#include "../msv/PlantaMSV.h"

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

struct PlantaAnalise : PlantaMSV {
    PlantaAnalise()
    {
        for (const char* s : {"SBCT-CORTE", "SBCT-MONTAGEM"})
            banco.insere(S("GRLASBCT"), {{S("EMPRESA"), S("01")}, {S("SUBCENTRO"), S(s)},
                                         {S("DESC_SUBCENTRO"), QString(S("Subcentro ") + S(s))}});
        Sequencia(S("SBCT-CORTE"), S("PROD-A"), S("001"));
        Sequencia(S("SBCT-CORTE"), S("PROD-B"), S("002"));
        Sequencia(S("SBCT-MONTAGEM"), S("FANT-1"), S("001"));
        const double livres[] = {8, 0, 5, 10, 8};
        for (int i = 0; i < 5; ++i)
            Capacidade(S("SBCT-CORTE"), u"2026030%1"_s.arg(i + 2), livres[i]);
        Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260302"), S("9"), 10);
        Demanda(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260302"), S("0010"), 0, 2, 1);
        Demanda(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260302"), S("0020"), 1, 0, 1);
        Demanda(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260302"), S("0030"), 5, 5, 0);
        Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260305"), S("9"), 4);
        Demanda(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260305"), S("0010"), 0, 1, 1);
        Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260307"), S("5"), 3, S("R"));
        Demanda(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260307"), S("0010"), 1, 1, 1);
        Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260304"), S("9"), 6, S("E"));
        Demanda(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260304"), S("0010"), 0, 1, 1);
        Entrega(S("ESTOQUE"), S("FANT-1"), S("01"), S("20260304"), S("9"), 6, S("F"));
        Estoque(S("PROD-A"), S("L1"), 5);
        Estoque(S("PROD-A"), S("L2"), 7);
    }

    void Sequencia(const QString& subcentro, const QString& item, const QString& seq)
    {
        banco.insere(S("CPRASQPR"), {{S("ASQPR_SUBCENTRO"), subcentro}, {S("ASQPR_COD_ITEM"), item},
                                     {S("ASQPR_SEQUENCIA"), seq}});
    }
    void Capacidade(const QString& subcentro, const QString& data, double livre)
    {
        banco.insere(S("CPRACCMO"), {{S("ACCMO_TABELA"), S("SBCT")}, {S("ACCMO_RECURSO"), subcentro},
                                     {S("ACCMO_DATA"), data}, {S("ACCMO_TEMPO_CAPAC"), livre + 2},
                                     {S("ACCMO_TEMPO_OP"), 2.0}});
    }
    void Demanda(const QString& aplicacao, const QString& produto, const QString& rev, const QString& periodo,
                 const QString& operacao, double prep, double exec, double lote,
                 const QString& subcentro = S("SBCT-CORTE"))
    {
        banco.insere(S("DEMANDAMSV"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")},
                                       {S("APLICACAO"), aplicacao}, {S("PRODUTO"), produto}, {S("REVISAO"), rev},
                                       {S("PERIODO"), periodo}, {S("OPERACAO"), operacao},
                                       {S("SUBCENTRO"), subcentro}, {S("PREPARACAO"), prep},
                                       {S("EXECUCAO"), exec}, {S("LOTE_PROD"), lote}, {S("NRO_OPERADOR"), S("001")}});
    }
    void Estoque(const QString& item, const QString& local, double qtd)
    {
        banco.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")},
                                     {S("AESTQ_COD_ITEM"), item}, {S("AESTQ_LOCALIZACAO"), local},
                                     {S("AESTQ_QTD_ESTOQUE"), qtd}});
    }
};

} // namespace qor::teste
