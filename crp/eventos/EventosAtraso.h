#pragma once
// The late MRP events (menu 2.3.4 of the MRP program) and the open documents behind the MRP
// events (menu 2.3.5), as data.
//
// Both select the PLNAEVEN events of the company and unit by ranges of application, product
// and its revision, item and its revision and procedence, and by start and need dates bound
// through the production calendar (CondCalendario: a date the calendar lacks still bounds its
// side). Events whose item has no ENGAITCD row are left out.
//
// Today. Event dates are day numbers of the calendar; today is the first calendar day on or
// after the server date, so a server date the calendar lacks (a holiday, a gap) still has one.
// When the calendar ends before the server date every event lies before today: all are late.
// An event is late when it starts or is needed before today; its late dates are flagged
// ("S" in InicioAtrasado, NecessidadeAtrasada).
//
// Documents, one row per event and document: the open production orders linked to the event
// ("OP": neither closed nor finished), the requisitions of its requisition links with an
// open quantity ("RC": the instalments linked to the event summed), and the open purchase
// orders raised from those instalments ("OC": order and instalment not closed, a quantity
// still to accept; summed per order), ordered by event, kind and number.
//
// Each row carries the product's description and the two event dates as "YYYYMMDD" (null
// when the calendar lacks the day) from the statement itself. Cost: one statement each.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

namespace qor::crp {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgRevisaoInicialMaior =
    u"O Revisão inicial deverá ser menor que a final. Verifique e corrija"_s;
inline const QString kMsgCodigoItemInicialMaior =
    u"O Código do Item inicial deverá ser menor ou igual ao final. Verifique e corrija"_s;

struct FiltrosAtraso {
    QString aplicacaoIni, aplicacaoFim;       // 15 characters
    QString produtoIni, produtoFim;           // 16
    QString revProdutoIni, revProdutoFim;     // 2
    QString itemIni, itemFim;                 // 16
    QString revItemIni, revItemFim;           // 2
    QString procedenciaIni, procedenciaFim;   // 1
    // "YYYYMMDD", or empty for no bound.
    QString inicioIni, inicioFim;
    QString necessidadeIni, necessidadeFim;
};

// Today's day number; `calendario` false when the calendar ends before the date.
struct Hoje {
    bool calendario = false;
    long long dia = 0;
};
Hoje DiaDeHoje(Contexto& c, const QString& aaaammdd);
// The same for the server's date.
Hoje DiaDeHojeServidor(Contexto& c);

// The late events: Aplicacao, Produto, RevProduto, Procedencia, Evento, Processo, CodigoItem,
// RevItem, Descricao, UM, QtdAlocar, QtdNecessidade, Inicio, Necessidade, DescProduto,
// DataInicio, DataNecessidade, InicioAtrasado, NecessidadeAtrasada; ordered by application,
// product, need day and event. A `limite` above 0 keeps the first that many rows (a grid that
// takes fewer has no use for the rest, and the engine sorts and sends only those).
QString SqlEventosAtraso(const Contexto& c, const FiltrosAtraso& f, const Hoje& hoje, int limite = 0);

struct OpcoesDocumentos {
    bool ordens = true, requisicoes = true, compras = true; // "OP", "RC", "OC"
    bool emDia = true, emAtraso = true;
};
// The event columns above (without the order) and TipoDoc, NumDoc, DataIniDoc, DataEfetDoc,
// UmDoc, QtdRequerida, QtdEfetuada; empty when no kind is chosen. `limite` as above.
QString SqlDocumentosEventos(const Contexto& c, const FiltrosAtraso& f, const OpcoesDocumentos& o, const Hoje& hoje,
                             int limite = 0);

// The pick lists of the product, item and revision boxes (CODIGO, NOME).
QString SqlItensComEventos(const Contexto& c);
QString SqlRevisoesProduto(const Contexto& c);
QString SqlRevisoesItem(const Contexto& c);

// The report headers: the two filter lines (the codes as the query took them) and the
// documents' title with the kinds and states ticked.
QStringList LinhasFiltroAtraso(const FiltrosAtraso& f);
QString TituloDocumentos(const OpcoesDocumentos& o);

} // namespace qor::crp
