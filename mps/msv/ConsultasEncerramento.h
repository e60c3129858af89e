#pragma once
// The statements behind closing MSV deliveries:
// - finalising (menu 1.3.2.3): the open deliveries whose open share of the ordered quantity is
//   within an acceptance percentage, optionally in a range of contractual or planned dates;
// - the update from shipped invoices (menu 1.3.2.4): the open deliveries planned up to a date,
//   grouped by product (and application) and planned date, each with the outgoing-invoice
//   shipments of its window (after the previous planned date of the same product, up to its
//   own); and the decision what a group's shipments do to its delivery.
// The writes themselves are ModMSV's (FinalizaEntrega, RegistraExpedicao).

#include "common/base/Contexto.h"
#include "mps/msv/ModMSV.h"

#include <QList>
#include <QString>
#include <functional>

namespace qor::ModMSV {

// ---- Finalising ------------------------------------------------------------------------------

enum class DataFinalizacao { Contratual, Prevista };

struct FiltroFinalizacao {
    DataFinalizacao data = DataFinalizacao::Contratual;
    QString inicial, final; // "YYYYMMDD"; empty: that end open
    double percentual = 0;  // "% de Aceite"
};

// The open deliveries (neither "F" nor "E") with their header, item and business partner whose
// open quantity is at most the percentage of the ordered quantity. A delivery ordered with 0
// counts as nothing open (0 %). Fields: Aplicacao, Produto, Descricao, Contratual, Prevista,
// QtdEncomendada, QtdEntregue, Saldo, Status, TipoEmpresa, CodigoEmpresa, RazaoSocial,
// Prioridade, Revisao; ordered by application, product and description.
QString SqlEntregasAFinalizar(Contexto& c, const FiltroFinalizacao& f);

// ---- Update from shipped invoices ------------------------------------------------------------

struct FiltroExpedicao {
    bool porProduto = true;  // "Aplicação na Expedição difere da Aplicação no MSV"
    QString entregaFinal;    // "YYYYMMDD"
    QString aplicacaoInicial, aplicacaoFinal; // padded to 15
    QString produtoInicial, produtoFinal;     // padded to 16
};

struct Expedicao {
    QString data;          // "YYYYMMDD"
    double quantidade = 0; // shipped that day
    double acumulado = 0;  // running total of the window
};

// One group: the open deliveries of a product (and application) with one planned date, and
// the shipments of its window.
struct GrupoExpedicao {
    QString aplicacao; // empty in the product layout
    QString produto;
    QString descricao;
    QString prevista;      // "YYYYMMDD"
    int entregas = 0;      // deliveries in the group
    double encomendado = 0; // sum of their ordered quantities
    QString inicioJanela;  // "YYYYMMDD", exclusive
    QList<Expedicao> expedicoes;
    double expedido = 0;   // window total
};

QString SqlGruposExpedicao(Contexto& c, const FiltroExpedicao& f);
// The latest planned date before `prevista` of the product (in the application, when given),
// whatever the delivery's status, quantity, revision or priority.
QString SqlPrevistaAnterior(Contexto& c, const QString& aplicacao, const QString& produto, const QString& prevista);
// Outgoing-invoice stock movements of the product (under the application, when given) dated
// after `inicio` and up to `prevista`, summed per day: Periodo, Quantidade (shipped, positive).
QString SqlExpedicoes(Contexto& c, const QString& aplicacao, const QString& produto, const QString& inicio,
                      const QString& prevista);

// The window start of a group: the previous planned date, else the first day of its month.
QString InicioJanela(Contexto& c, const QString& aplicacao, const QString& produto, const QString& prevista);

// Reads the groups in order, each with its shipments: three set-based reads (the groups, the
// planned dates of their products, their shipments), the windows cut in memory.
void LeGruposExpedicao(Contexto& c, const FiltroExpedicao& f, const std::function<void(const GrupoExpedicao&)>& grupo);
QString SqlPrevistasDosProdutos(Contexto& c, const FiltroExpedicao& f);
QString SqlExpedicoesDosProdutos(Contexto& c, const FiltroExpedicao& f, const QString& inicio);
// The same groups read one window at a time (the window start and the shipments of each group:
// two reads per group); the tests hold the set-based reads to it.
void LeGruposExpedicaoPorGrupo(Contexto& c, const FiltroExpedicao& f,
                               const std::function<void(const GrupoExpedicao&)>& grupo);

// Records the shipments of each group as the comparison listed it (RegistraExpedicao; no
// application in the product layout), in order, up to kGruposPorUnidade groups that write to a
// transaction: a group locked by another user stays as it was and counts as left alone (the
// lock recorded in c.falhas). The outcome of each group.
// A unit is one statement, and each unit's commit costs more than its statement's share of the
// rows (on SQLite its log pages, on PostgreSQL a flush): on the scale-100 plant (12,000 groups
// that write) units of 100 took 0.9 s on SQLite and 2.5 s on PostgreSQL, units of 1,000 0.7 s
// and 1.6 s. A unit of 1,000 groups holds the write lock (SQLite) or its deliveries' row locks
// (PostgreSQL) about 60 ms on SQLite and 130 ms on PostgreSQL, far inside the wait another
// writer is given. When the units committed could not be made sure of on disk at the end (the
// server lost after the last one), that failure is thrown with the context
// kMsgExpedicoesNaoConfirmadas.
constexpr int kGruposPorUnidade = 1000;
QVector<ResultadoExpedicao> RegistraExpedicoes(Contexto& c, const QVector<GrupoExpedicao>& grupos);
inline const QString kMsgExpedicoesNaoConfirmadas =
    u"Impossível confirmar a gravação: as últimas entregas encerradas ou atualizadas podem não ter sido gravadas. "
    u"Verifique-as."_s;

// Pick lists of the filter boxes.
QString SqlAplicacoesEntregasAbertas(Contexto& c); // F2: applications with open deliveries
QString SqlProdutosEntregasAbertas(Contexto& c);   // F2: products with open deliveries
QString SqlAplicacoesExpedidas(Contexto& c);       // F3: applications on outgoing invoices
QString SqlProdutosExpedidos(Contexto& c);         // F3: products shipped on outgoing invoices

} // namespace qor::ModMSV
