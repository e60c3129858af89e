#pragma once
// The demand analysis of the master plan (menu 1.3.6): per sales family and item, the demand of
// the open MSV deliveries against the available stock, purchases, planned production and
// reservations up to a limit date (view VIEWMPSDEMDVIRT), with the final balance, filtered by
// its sign. No window here: frmMovMPSAdv shows and prints the result.
//
// Two statements whatever the number of items: the grouped query, where the families' products
// drive the read and each sum reaches its source through the item (the per-source views behind
// VIEWMPSDEMDVIRT), and the available stock of every item of the family range in one grouped
// read (the same conditions as CalculaSaldoEstoque).

#include "common/base/Contexto.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <initializer_list>
#include <utility>

namespace qor::demanda {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargFamilia = 10;
inline const QString kFamiliaFinal = u"ZZZZZZZZZZ"_s;

struct FiltrosDemanda {
    QString familiaIni, familiaFim; // 10 characters
    QString dataLimite;             // "YYYYMMDD"
    QString tipoEstoque = u"DC"_s; // "DC" for consumption, "DM" for the MRP
    bool negativo = true;
    bool positivo = true;
};

// The six quantities of an item, a family or the whole result.
struct Quantidades {
    double demanda = 0, disponivel = 0, compras = 0, producao = 0, reserva = 0, saldo = 0;
    void soma(const Quantidades& q);
    bool zeradas() const;
};

struct ItemDemanda {
    QString item, descricao;
    Quantidades q;
};

struct FamiliaDemanda {
    QString familia, descricao;
    QVector<ItemDemanda> itens; // the items shown
    Quantidades total;
};

struct ResultadoDemanda {
    QVector<FamiliaDemanda> familias; // only families with a shown item
    Quantidades total;
    int comandos = 0;
};

// One row of the grouped query.
struct LinhaDemanda {
    QString familia, descricaoFamilia, item, descricao;
    double demanda = 0, compras = 0, producao = 0, reserva = 0, saldoFinal = 0; // without the stock
};

// The grouped query (FAMILIA, COD_ITEM, DESCRICAOFAM, DESCRICAO, DEMANDAPMV, COMPRAS, PROD_PREV,
// RESERVA_OP: the sums of VIEWMPSDEMDVIRT up to the limit date), ordered by family and item: the
// products of the family range with an open delivery by contractual date up to the limit and a
// movement up to it.
QString SqlAnaliseDemanda(Contexto& c, const FiltrosDemanda& f);
// The sum of one source's movements (a view of 090_visoes.sql with EMPRESA, UNIDADE, COD_ITEM,
// DATA, QTD) of the item ENGAITCD.AITCD_COD_ITEM of the outer statement up to the limit date
// ("YYYYMMDD"); null when it has none. The date is tested inside the sum, so that the item (not
// a date index) leads to the rows.
QString SqlSomaDoItem(Contexto& c, const QString& dataLimite, const char* visao);
// The items of the family range (one column), for the stock read.
QString SqlItensFamilias(Contexto& c, const FiltrosDemanda& f);
// The families with MSV deliveries (CODIGO, NOME) for the pick list; dataLimite "YYYYMMDD" or
// empty.
QString SqlFamiliasDemanda(Contexto& c, const QString& dataLimite);

// Whether an item with this final balance is shown (both boxes or neither: every item).
bool Mostra(const FiltrosDemanda& f, double saldo);

// The pure part: the rows with the stock of their items grouped into families. A shown item
// always stays; a family gets its total row when one of its items is shown.
ResultadoDemanda Agrupa(const QVector<LinhaDemanda>& linhas, const QHash<QString, double>& estoque,
                        const FiltrosDemanda& f);

// Reads and groups. Throws plat::Erro.
ResultadoDemanda AnalisaDemanda(Contexto& c, const FiltrosDemanda& f);

// A report line of the analyses: texts placed at their positions (1-based), without trailing
// blanks.
QString Posiciona(std::initializer_list<std::pair<int, QString>> textos);

} // namespace qor::demanda
