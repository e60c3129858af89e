#pragma once
// A small plant of MRP events for the MRP program's tests: calendar days (day number =
// the date's digits), deliveries, events, routings and the routing demand of the events,
// written through the fixture's row writer; the machines, capacity and deliveries come from
// the occupation tests' plant writer.

#include "ocupacao/Planta.h"

namespace qor::teste {

struct EventoTeste {
    QString numero;
    QString item;
    QString inicio;            // "YYYYMMDD": its digits are the day number
    double nec = 10;
    QString tipo = QStringLiteral("P");
    QString aplicacao = QStringLiteral("APP1");
    QString produto = QStringLiteral("PROD1");
    QString entrega = QStringLiteral("20260130"); // the delivery's contractual date
    QString prioridade = QStringLiteral("1");
    QString procedencia = QStringLiteral("F");
    QString termino;           // need date; the start when empty
    QString empresa = QStringLiteral("01");
};

inline void Evento(BancoTeste& db, const EventoTeste& e)
{
    const QString termino = e.termino.isEmpty() ? e.inicio : e.termino;
    db.insere(QStringLiteral("PLNAEVEN"), {{QStringLiteral("AEVEN_EMPRESA"), e.empresa},
                                           {QStringLiteral("AEVEN_UNIDADE"), QStringLiteral("UN01")},
                                           {QStringLiteral("AEVEN_NUM_EVENTO"), e.numero},
                                           {QStringLiteral("AEVEN_TIPO_EVENTO"), e.tipo},
                                           {QStringLiteral("AEVEN_APLICACAO"), e.aplicacao},
                                           {QStringLiteral("AEVEN_PRODUTO"), e.produto},
                                           {QStringLiteral("AEVEN_REV_PRODUTO"), QStringLiteral("01")},
                                           {QStringLiteral("AEVEN_DAT_ENT_P"), e.entrega},
                                           {QStringLiteral("AEVEN_PRIORIDADE"), e.prioridade},
                                           {QStringLiteral("AEVEN_COD_ITEM"), e.item},
                                           {QStringLiteral("AEVEN_REVISAO_ITEM"), QStringLiteral("01")},
                                           {QStringLiteral("AEVEN_PROCEDENCIA"), e.procedencia},
                                           {QStringLiteral("AEVEN_LEAD_TIME"), 3},
                                           {QStringLiteral("AEVEN_SEQ_MONTAGEM"), QStringLiteral("0010")},
                                           {QStringLiteral("AEVEN_DATA_INICIO"), e.inicio.toInt()},
                                           {QStringLiteral("AEVEN_DATA_TERMINO"), termino.toInt()},
                                           {QStringLiteral("AEVEN_DATA_LIMITE"), termino.toInt()},
                                           {QStringLiteral("AEVEN_QTD_BRUTA"), e.nec * 2},
                                           {QStringLiteral("AEVEN_QTD_ALOCAR"), e.nec / 2},
                                           {QStringLiteral("AEVEN_QTD_NEC"), e.nec}});
}

inline void Item(BancoTeste& db, const QString& codigo, const QString& descricao, const QString& um = QStringLiteral("PC"))
{
    db.insere(QStringLiteral("ENGAITCD"), {{QStringLiteral("AITCD_COD_ITEM"), codigo},
                                           {QStringLiteral("AITCD_DESCRICAO"), descricao},
                                           {QStringLiteral("AITCD_UNID_MEDIDA"), um}});
}

inline void DemandaMrp(BancoTeste& db, const QString& item, const QString& periodo, const QString& op,
                       const QString& sub, double prep, double exec, double lote, const QString& operadores,
                       const QString& empresa = QStringLiteral("01"))
{
    db.insere(QStringLiteral("DEMANDAMRP"), {{QStringLiteral("CODIGOEMP"), empresa},
                                             {QStringLiteral("CODIGOUNIDADE"), QStringLiteral("UN01")},
                                             {QStringLiteral("APLICACAO"), QStringLiteral("APP1")},
                                             {QStringLiteral("PRODUTO"), item},
                                             {QStringLiteral("REVISAO"), QStringLiteral("01")},
                                             {QStringLiteral("PERIODO"), periodo},
                                             {QStringLiteral("OPERACAO"), op},
                                             {QStringLiteral("SUBCENTRO"), sub},
                                             {QStringLiteral("PREPARACAO"), prep},
                                             {QStringLiteral("EXECUCAO"), exec},
                                             {QStringLiteral("LOTE_PROD"), lote},
                                             {QStringLiteral("NRO_OPERADOR"), operadores}});
}

} // namespace qor::teste
