#pragma once
// The structure below an MRP event, as the two structure forms of the MRP program show it: the
// event (the header), its documents, and a tree of its child events that the user opens and
// closes level by level, each event with its own documents when the form shows documents.
//
// - Documents of events: the production orders ("OP", CPRAOPSF) and the purchase requisitions
//   ("RC": the instalments linked to the event summed per requisition, with the requisition
//   header's dates and unit) that PLNAEVOR links to the event; orders before requisitions, each
//   by number. A link whose order or requisition is gone gives no document. One statement reads
//   them for one event, or for all the children of an event at once.
// - Children: the events whose parent is the event, in event-number order; only the header
//   event's procedence (of type "F" or "X") decides whether the first level is read.
// - The tree lives in memory: a double-click on an event row either closes the event (its whole
//   subtree goes) or opens it (its children, each with its documents: two statements); an event
//   without children stays as it is. A failed read throws and leaves the tree as it was.
// - Rows: the tree rendered depth first, each event followed by its documents (when shown) and
//   then by its open children; no empty row inside; one empty row when the structure is empty.

#include "common/base/Contexto.h"
#include "crp/eventos/EventoDetalhado.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

namespace qor::crp {

struct DocumentoEvento {
    QString evento;            // the event the document belongs to
    QString tipo, numero;      // "OP" or "RC", the order or requisition
    QString inicio, efetivado; // "YYYYMMDD" as stored ("00000000" not yet)
    QString um;                // the requisition's unit; empty for an order
    double requerida = 0, efetuada = 0;
};

// The documents of one event, or of every child of an event (ordered by event, kind, number).
QString SqlDocumentosDoEvento(const Contexto& c, const QString& evento);
QString SqlDocumentosDosFilhos(const Contexto& c, const QString& pai);
QVector<DocumentoEvento> LeDocumentosDoEvento(Contexto& c, const QString& evento);
QHash<QString, QVector<DocumentoEvento>> LeDocumentosDosFilhos(Contexto& c, const QString& pai);

// "1" on the first level; below it as many dots as the level, then the level ("..2").
QString TextoNivel(int nivel);

struct NoEstrutura {
    EventoLido evento;
    int nivel = 1;
    QVector<DocumentoEvento> documentos;
    bool aberto = false;
    QVector<NoEstrutura> filhos;
};

enum class TipoLinhaEstrutura { Evento, Documento, Vazia };

// One rendered row: an event (its node), one of its documents, or the empty row.
struct LinhaEstrutura {
    TipoLinhaEstrutura tipo = TipoLinhaEstrutura::Vazia;
    int nivel = 0;
    const NoEstrutura* no = nullptr;
    const DocumentoEvento* documento = nullptr;
    QVector<int> caminho; // the node's place in the tree: child index per level
};

class EstruturaEvento {
public:
    explicit EstruturaEvento(bool comDocumentos) : comDocumentos_(comDocumentos) {}

    // Reads the event, its documents (when shown) and its first level. An unknown event (or one
    // whose item lacks its rows) leaves everything empty.
    void carrega(Contexto& c, const QString& evento);
    // Opens or closes the event of a rendered row; false (nothing read, nothing changed) for a
    // document row, the empty row, an index out of range or an event without children.
    bool alterna(Contexto& c, int linha);

    const std::optional<EventoLido>& evento() const { return evento_; }
    const QVector<DocumentoEvento>& documentos() const { return documentos_; }
    const QVector<LinhaEstrutura>& linhas() const { return linhas_; }

private:
    void filhosDe(Contexto& c, const QString& pai, int nivel, QVector<NoEstrutura>& destino) const;
    void renderiza();
    void renderiza(const NoEstrutura& no, QVector<int>& caminho);

    bool comDocumentos_;
    std::optional<EventoLido> evento_;
    QVector<DocumentoEvento> documentos_;
    QVector<NoEstrutura> raizes_;
    QVector<LinhaEstrutura> linhas_;
};

} // namespace qor::crp
