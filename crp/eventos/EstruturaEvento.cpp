/*
 * Builds the tree of events below an MRP event and flattens it into the rows a form shows. carrega
 * fills the header event, its documents and the first level; alterna then opens or closes one
 * node, reading the children through filhosDe. Both end in renderiza, which rebuilds linhas_ from
 * raizes_. The rows hold pointers into raizes_, so a change to the tree must be followed by
 * renderiza before the rows are used again.
 */
#include "crp/eventos/EstruturaEvento.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "platform/Db.h"
#include "platform/ErroContexto.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::crp {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The documents of the links a condition on PLNAEVOR selects: orders, then requisitions (their
// linked instalments summed), each event's by kind and number.
QString SqlDocumentos(const Contexto& c, const QString& eventos)
{
    // Goes into both halves of the UNION, so orders and requisitions are limited to the same
    // company, unit and events.
    const QString vinculo = L("PLNAEVOR.AEVOR_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND PLNAEVOR.AEVOR_UNIDADE = ") +
                            SqlTexto(c.gUnidade) + L(" AND ") + eventos;
    // LeDocumentos reads these columns by position, so both halves and the reader must keep one
    // order. An order has no unit here: the blank literal fills the column and is trimmed to empty
    // later. The requisition half joins on the linked instalment before grouping, so two linked
    // instalments of 5 and 7 give one row of 12 and unlinked ones add nothing. The closing ORDER
    // BY covers the whole union, and 'OP' sorts before 'RC'.
    return L("SELECT PLNAEVOR.AEVOR_NUM_EVENTO AS EVENTO, PLNAEVOR.AEVOR_TIPO_ORDEM AS TIPODOC, PLNAEVOR.AEVOR_ORDEM_N AS NUMDOC,"
             " CPRAOPSF.AOPSF_DATA_INI AS DATA_INI, CPRAOPSF.AOPSF_DATA_EFET AS DATA_EFET, '    ' AS UM,"
             " CPRAOPSF.AOPSF_QTD_FABRICAR AS QTDREQ, CPRAOPSF.AOPSF_QTD_FABRICAD AS QTDEFE"
             " FROM PLNAEVOR, CPRAOPSF WHERE ") +
           vinculo +
           L(" AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'OP' AND CPRAOPSF.AOPSF_EMPRESA = PLNAEVOR.AEVOR_EMPRESA"
             " AND CPRAOPSF.AOPSF_UNIDADE = PLNAEVOR.AEVOR_UNIDADE AND CPRAOPSF.AOPSF_NUM_OP = PLNAEVOR.AEVOR_ORDEM_N"
             " UNION ALL"
             " SELECT PLNAEVOR.AEVOR_NUM_EVENTO, PLNAEVOR.AEVOR_TIPO_ORDEM, PLNAEVOR.AEVOR_ORDEM_N,"
             " SUPARCCD.ARCCD_DATA_EMISS, SUPARCCD.ARCCD_DATA_EFET, SUPARCCD.ARCCD_UM,"
             " SUM(SUPARCPC.ARCPC_QNT_REQ), SUM(SUPARCPC.ARCPC_QNT_ATENDIDA)"
             " FROM PLNAEVOR, SUPARCPC, SUPARCCD WHERE ") +
           vinculo +
           L(" AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'RC' AND SUPARCPC.ARCPC_EMPRESA = PLNAEVOR.AEVOR_EMPRESA"
             " AND SUPARCPC.ARCPC_UNIDADE = PLNAEVOR.AEVOR_UNIDADE AND SUPARCPC.ARCPC_RC = PLNAEVOR.AEVOR_ORDEM_N"
             " AND SUPARCPC.ARCPC_PARCELA = PLNAEVOR.AEVOR_LINHA_ORDEM AND SUPARCCD.ARCCD_EMPRESA = SUPARCPC.ARCPC_EMPRESA"
             " AND SUPARCCD.ARCCD_UNIDADE = SUPARCPC.ARCPC_UNIDADE AND SUPARCCD.ARCCD_RC = SUPARCPC.ARCPC_RC"
             " GROUP BY PLNAEVOR.AEVOR_NUM_EVENTO, PLNAEVOR.AEVOR_TIPO_ORDEM, PLNAEVOR.AEVOR_ORDEM_N,"
             " SUPARCCD.ARCCD_DATA_EMISS, SUPARCCD.ARCCD_DATA_EFET, SUPARCCD.ARCCD_UM"
             " ORDER BY 1, 2, 3");
}

// Cuts trailing blanks only; leading ones stay, unlike with trimmed().
QString Aparado(const QString& t)
{
    QString s = t;
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Hands each row to recebe as an rvalue, so the same loop can fill a plain list for one event or
// lists keyed by event for the children.
template <typename F>
void LeDocumentos(Contexto& c, const QString& sql, F&& recebe)
{
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        DocumentoEvento d;
        d.evento = rs.texto(0).trimmed();
        d.tipo = rs.texto(1).trimmed();
        d.numero = Aparado(rs.texto(2));
        d.inicio = rs.texto(3).trimmed();
        d.efetivado = rs.texto(4).trimmed();
        d.um = Aparado(rs.texto(5));
        d.requerida = ConverteNumero(c, rs.campo(6));
        d.efetuada = ConverteNumero(c, rs.campo(7));
        recebe(std::move(d));
    }
}

} // namespace

// What a failed read of documents says in the error box (the children's documents are read
// together, as one event's are).
const QString kErroDocumentos = u"Erro obtendo documentos gerados pelo Evento."_s;

QString SqlDocumentosDoEvento(const Contexto& c, const QString& evento)
{
    return SqlDocumentos(c, L("PLNAEVOR.AEVOR_NUM_EVENTO = ") + SqlTexto(evento));
}

QString SqlDocumentosDosFilhos(const Contexto& c, const QString& pai)
{
    // The subquery does not ask for the children's item rows, as the statement behind
    // LeFilhosDoEvento does. It can therefore bring documents of a child that list leaves out;
    // filhosDe looks up only the children it read, so those documents are not shown.
    return SqlDocumentos(c, L("PLNAEVOR.AEVOR_NUM_EVENTO IN (SELECT PLNAEVEN.AEVEN_NUM_EVENTO FROM PLNAEVEN"
                              " WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
                                SqlTexto(c.gEmpresa) + L(" AND PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                L(" AND PLNAEVEN.AEVEN_P_SUPERIOR = ") + SqlTexto(pai) + L(")"));
}

QVector<DocumentoEvento> LeDocumentosDoEvento(Contexto& c, const QString& evento)
{
    QVector<DocumentoEvento> docs;
    plat::ComContexto(kErroDocumentos, [&] {
        LeDocumentos(c, SqlDocumentosDoEvento(c, evento), [&docs](DocumentoEvento&& d) { docs.append(std::move(d)); });
    });
    return docs;
}

QHash<QString, QVector<DocumentoEvento>> LeDocumentosDosFilhos(Contexto& c, const QString& pai)
{
    QHash<QString, QVector<DocumentoEvento>> docs;
    plat::ComContexto(kErroDocumentos, [&] {
        // The key d.evento is looked up before append moves the document's contents away. filhosDe
        // later searches by the child's own event number, so both texts must be trimmed to the
        // same form.
        LeDocumentos(c, SqlDocumentosDosFilhos(c, pai),
                     [&docs](DocumentoEvento&& d) { docs[d.evento].append(std::move(d)); });
    });
    return docs;
}

QString TextoNivel(int nivel)
{
    // Level 3 gives "...3"; zero and negative levels count as the first, so the repeat count is
    // never negative.
    return nivel <= 1 ? u"1"_s : QString(nivel, QLatin1Char('.')) + QString::number(nivel);
}

// Reads everything before touching destino, so a failed read leaves it as it was. The new nodes
// start closed and without children, which are read only when alterna opens them. A child without
// documents gets an empty list from docs.value.
void EstruturaEvento::filhosDe(Contexto& c, const QString& pai, int nivel, QVector<NoEstrutura>& destino) const
{
    const QVector<EventoLido> filhos = LeFilhosDoEvento(c, pai);
    QHash<QString, QVector<DocumentoEvento>> docs;
    if (comDocumentos_ && !filhos.isEmpty())
        docs = LeDocumentosDosFilhos(c, pai);
    destino.clear();
    for (const EventoLido& e : filhos) {
        NoEstrutura no;
        no.evento = e;
        no.nivel = nivel;
        no.documentos = docs.value(e.evento);
        destino.append(std::move(no));
    }
}

void EstruturaEvento::carrega(Contexto& c, const QString& evento)
{
    // All reads go into locals, and the members change only once every read has succeeded. An
    // unknown event leaves the locals empty, which clears whatever was loaded before.
    std::optional<EventoLido> e = LeEvento(c, evento);
    QVector<DocumentoEvento> docs;
    QVector<NoEstrutura> raizes;
    if (e) {
        if (comDocumentos_)
            docs = LeDocumentosDoEvento(c, e->evento);
        // Made here or elsewhere: the procedence's type as read with the event.
        if (e->tipoProcedencia == QLatin1String("F") || e->tipoProcedencia == QLatin1String("X"))
            filhosDe(c, e->evento, 1, raizes);
    }
    // Replacing raizes_ leaves the pointers in linhas_ dangling until renderiza rebuilds them, so
    // nothing may use the rows in between.
    evento_ = std::move(e);
    documentos_ = std::move(docs);
    raizes_ = std::move(raizes);
    renderiza();
}

bool EstruturaEvento::alterna(Contexto& c, int linha)
{
    // The range test must come first, because at() needs a valid index. The type test then ensures
    // a path that is not empty, since only event rows carry one.
    if (linha < 0 || linha >= linhas_.size() || linhas_.at(linha).tipo != TipoLinhaEstrutura::Evento)
        return false;
    const QVector<int> caminho = linhas_.at(linha).caminho;
    // The row's own node pointer is const, so the node is found again from the roots: path {1, 0}
    // is the first child of the second root.
    NoEstrutura* no = &raizes_[caminho.first()];
    for (int i = 1; i < caminho.size(); ++i)
        no = &no->filhos[caminho.at(i)];
    if (no->aberto) {
        no->aberto = false;
        // Dropping the children means that opening the event again reads them afresh, with all
        // their descendants closed.
        no->filhos.clear();
    } else {
        // Read into a local so that an exception or an empty result leaves the node closed and the
        // rendered rows valid.
        QVector<NoEstrutura> filhos;
        filhosDe(c, no->evento.evento, no->nivel + 1, filhos);
        if (filhos.isEmpty())
            return false;
        no->filhos = std::move(filhos);
        no->aberto = true;
    }
    renderiza();
    return true;
}

// Adds the node's row, its documents and then its children by recursion. caminho is shared by the
// whole walk: each child's index is appended before its call and removed after it, and every event
// row keeps its own copy. The node must be an element of the tree itself, not a temporary copy,
// because the rows store its address.
void EstruturaEvento::renderiza(const NoEstrutura& no, QVector<int>& caminho)
{
    linhas_.append({TipoLinhaEstrutura::Evento, no.nivel, &no, nullptr, caminho});
    if (comDocumentos_)
        for (const DocumentoEvento& d : no.documentos)
            linhas_.append({TipoLinhaEstrutura::Documento, no.nivel, &no, &d, {}});
    for (int i = 0; i < no.filhos.size(); ++i) {
        caminho.append(i);
        renderiza(no.filhos.at(i), caminho);
        caminho.removeLast();
    }
}

void EstruturaEvento::renderiza()
{
    linhas_.clear();
    QVector<int> caminho;
    for (int i = 0; i < raizes_.size(); ++i) {
        caminho = {i};
        renderiza(raizes_.at(i), caminho);
    }
    // A default row has the type Vazia, which alterna refuses.
    if (linhas_.isEmpty())
        linhas_.append(LinhaEstrutura{});
}

} // namespace qor::crp
