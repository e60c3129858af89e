#pragma once
// The stock side of an item for the current company and unit: its stock and planning
// parameters with the log of operations on the item code, its stock in each location with the
// six totals under the list, and its substitutes. Everything here reads; nothing opens a window.
//
// The available totals count each location once, by the rule of the planning library's stock
// balance (CalculaSaldoEstoque): available for consumption is the stock of active locations not
// blocked for consumption, available for the MRP that of active locations not blocked for the
// MRP. A location both inactive and blocked is therefore left out once, not twice.

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>

#include <optional>

namespace qor::ModEstoqueItem {

using namespace Qt::Literals::StringLiterals;

// ---- Stock and planning parameters ---------------------------------------------------------

struct ParametrosItem {
    double estoqueMinimo = 0, estoqueMaximo = 0, pontoRessuprimento = 0, residualEstoque = 0;
    double loteEconomico = 0, loteMaximo = 0, pedidosMultiplos = 0;
    int prazoEntrega = 0, cicloFabricacao = 0, antecipacao = 0; // days, integer part
    QString planejador, periodicidade, leadTime, tipoAplicacao;
    QString procedencia, unidadeMedida;
};

// The parameters of the item (ADMAPEST with the item's unit data and master row); none when the
// item has no parameter row for the company and unit.
std::optional<ParametrosItem> LeParametros(Contexto& c, const QString& item);

// The name of an ordering periodicity: the integer part of a number from 1 ("Anual") to 9
// ("Diário"); anything else is empty.
QString NomePeriodicidade(const QString& valor);
QString TextoLeadTime(const QString& tempoLtEconomico);
QString TextoTipoAplicacao(const QString& tipoAplc);

inline const QString kTituloLogItem = u"Log de Operações do Código de Item"_s;
// The operations logged for the item code (ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao,
// ALOGI_Matricula), newest first.
QString SqlLogItem(const Contexto& c, const QString& item);

// ---- Stock by location ---------------------------------------------------------------------

// The stock of the item per location of GRLALOCA (LOCALIZACAO, GENERICO, BLOQCONSUMO, BLOQMRP,
// STATUS, DESCRICAO, QTDESTOQUE), by location; a stock row whose location is not registered is
// left out. One statement.
QString SqlEstoqueLocalizacao(const Contexto& c, const QString& item);

// "Geral", "Expedição", "Produção" or "Indefinido".
QString TextoUso(const QString& generico);

struct LocalEstoque {
    QString generico, bloqueadoConsumo, bloqueadoMrp, status;
    double quantidade = 0;
};

struct TotaisEstoque {
    double disponivelConsumo = 0, bloqueadoConsumo = 0, inativo = 0;
    double disponivelMrp = 0, bloqueadoMrp = 0, expedicao = 0;
};

TotaisEstoque Totaliza(const QVector<LocalEstoque>& locais);

// ---- Substitutes ---------------------------------------------------------------------------

// The substitutes of the item (SUBSTITUTO, FATOR, SUBDESCRICAO, UM) by substitute code; one
// missing from the item master is left out.
QString SqlSubstitutos(const QString& item);

} // namespace qor::ModEstoqueItem
