#pragma once
// The stock coverage by the demand of the master schedule (menu 1.3.5): per item of a month,
// the coverage view's row (VIEWMPSMSVDISP, or VIEWMPSMSVDISPPV with forecast sales), its planned
// production (VIEWMPSPRODPREV), the first start of an open production order in the month and
// two markers: overdue sales, released orders in process. No window here: frmConMPSCob shows
// and prints it.
//
// Four statements whatever the number of items: the main one, the first starts and the orders
// in process each in one grouped read, and the overdue sales of every listed item in one read
// (what CalculaVendasAtraso gives per item).

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>

namespace qor::demanda {

using namespace Qt::Literals::StringLiterals;

struct FiltrosCobertura {
    QString anoMes;            // "YYYYMM"
    bool vendasPrevistas = false;
    QString hoje;              // "YYYYMMDD": the overdue sales are those before it
};

struct ItemCobertura {
    QString familia, item, descricao;
    double encomendada = 0, expedicao = 0, vendas = 0, diasUteis = 0, consumoDia = 0, disponivel = 0, cobertura = 0,
           producao = 0;
    QString primeiraOp = u"00000000"_s; // "YYYYMMDD"
    bool vendasEmAtraso = false, opEmProcesso = false;
};

struct ResultadoCobertura {
    QVector<ItemCobertura> itens; // ascending coverage days
    int comandos = 0;
};

// The main statement (ANO_MES, FAMILIA, PRODUTO, DESCRICAO, QTD_ENCOMENDADA, DIASUTEIS,
// CONSUMO_PREV_DIA, QTD_DISPONIVEL, COB_ESTQ_DIAS, PROD_PREV, EXPD_REAL, VEND_REAL): the items of
// the month with a sales family and an item record, by ascending coverage.
QString SqlCobertura(Contexto& c, const FiltrosCobertura& f);
// The items with an open MSV delivery planned in the month (one column).
QString SqlItensDoMes(Contexto& c, const QString& anoMes);
// The months with coverage rows (CODIGO "YYYY/MM", NOME the sales family) for the pick list.
QString SqlMesesCobertura(Contexto& c);

// Read. Throws plat::Erro.
ResultadoCobertura AnalisaCobertura(Contexto& c, const FiltrosCobertura& f);

} // namespace qor::demanda
