#pragma once
// Orders in process with shop-floor reports (menu 3.3.5.1): the effectivated orders neither
// ended nor closed that have a report, per application, each with its latest closed report and
// the calendar days it has been queuing since, up to the server's date. One statement reads
// the orders with the application's description and the latest report of each.

#include "common/base/Contexto.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgOPProcesso = u"Número de OP final deve ser maior ou igual ao inicial"_s;

struct FiltroProcesso {
    QString opInicial, opFinal;         // ten characters (NumeroOPEspera)
    bool porInicio = false;             // the dates are the start dates; false: the need dates
    QString dataInicial, dataFinal;     // "YYYYMMDD" or empty
};

struct OrdemProcesso {
    QString op, item, descricao;
    QString dataInicio, horaInicio, efetivacao, necessidade; // "YYYYMMDD", "HHMM"
    double quantidade = 0;
    // The latest closed report (all empty when the order has none): "YYYYMMDD", "HHMM" (an end
    // from 24:00 on is 23:59), its subcentre and status.
    QString dataApon, horaApon, subcentro, status;
    long long diasFila = 0;
};

struct SomaProcesso {
    int ordens = 0;
    double quantidade = 0;
    long long dias = 0;
    void soma(const OrdemProcesso& o)
    {
        ++ordens;
        quantidade += o.quantidade;
        dias += o.diasFila;
    }
    void soma(const SomaProcesso& s)
    {
        ordens += s.ordens;
        quantidade += s.quantidade;
        dias += s.dias;
    }
};

struct AplicacaoProcesso {
    QString codigo, descricao;
    QVector<OrdemProcesso> ordens;
    SomaProcesso total, encerrados; // encerrados: the orders whose latest report is closed ("E")
    // The closed-reports subtotal shows when some but not all of the orders have one.
    bool mostraEncerrados() const { return encerrados.ordens != 0 && encerrados.ordens != total.ordens; }
};

struct ResultadoProcesso {
    QVector<AplicacaoProcesso> aplicacoes;
    SomaProcesso geral;
};

// The orders of the filter (company, unit, order range, in process, the date range) that have
// a report of any status, by application then the date chosen; each with its application's
// description and its latest report that is not open (status "A").
QString SqlOrdensProcesso(const Contexto& c, const FiltroProcesso& f);

// Calendar days from a report ("YYYYMMDD", "HHMM") to `agora`; 0 when they form no moment.
long long DiasFila(const QString& data, const QString& hhmm, const QDateTime& agora);

// The result grouped by application, the queue days counted to `agora` (the server's clock
// read once by the caller).
ResultadoProcesso OrdensEmProcesso(Contexto& c, const FiltroProcesso& f, const QDateTime& agora);

// The pick list (CODIGO, NOME): the orders in process with a report that is not open.
QString SqlOrdensProcessoComApontamento(const Contexto& c);

} // namespace qor::sfc
