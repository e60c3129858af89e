#pragma once
// The comparison of a product's exploded structure with the MRP events of one MSV delivery
// (menus 1.5.5.3 and 1.5.5.4). No window here.
//
// The tree form of the explosion: the product (level 0, the typed quantity) and, depth first,
// each component right below its parent in the order of the structure's sequence. A component's
// calculated quantity is its parent's as displayed times its quantity per: rows of levels 0 and
// 1 keep four decimals, deeper rows are rounded to three and the next level is computed from
// the rounded value. A row carrying the typed product's code (whatever its revision) is not
// expanded, nor is a row whose item revision is already on its path, so a cycle ends.
//
// Feeding as the analytic demand's explosion: pendentes() names the item revisions whose
// structure is still to read, the caller reads them all at once (GeracaoOP::LeEstruturas, which
// leaves inactive components and those without item data out with everything below them) and
// hands them over with recebe(), until terminou(). Each item revision is read once.

#include "common/base/Contexto.h"
#include "mps/producao/Explosao.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

namespace qor::posicao {

struct LinhaExplosao {
    QString item, revisao, procedencia; // as read
    double porUnidade = 1;              // quantity per unit of the parent (1 on the product)
    double calculada = 0;               // as displayed (see above)
    int nivel = 0;
};

class ArvoreEstrutura {
public:
    ArvoreEstrutura(const GeracaoOP::ChaveItem& produto, const QString& procedencia, double quantidade);

    QVector<GeracaoOP::ChaveItem> pendentes() const { return pendentes_; }
    void recebe(const GeracaoOP::Estruturas& estruturas);
    bool terminou() const { return pendentes_.isEmpty(); }
    int lidas() const { return int(estruturas_.size()); }

    // The rows depth first (complete once terminou()).
    const QVector<LinhaExplosao>& linhas() const { return linhas_; }

private:
    void monta();
    void desce(const LinhaExplosao& l, QVector<GeracaoOP::ChaveItem>& caminho);

    LinhaExplosao produto_;
    GeracaoOP::Estruturas estruturas_;
    QVector<LinhaExplosao> linhas_;
    QVector<GeracaoOP::ChaveItem> pendentes_;
    QSet<GeracaoOP::ChaveItem> pedidas_;
};

// A row's calculated quantity from its parent's as displayed.
double QuantidadeCalculada(double pai, double porUnidade, int nivel);

// Which rows are compared: without `fabricados` (1.5.5.3) the bought components (a procedence
// of neither type 'F' nor 'X'); with it (1.5.5.4) every procedence not of type 'X'. A blank
// procedence never. tipos: procedence code (trimmed) -> its type.
bool Comparada(const QString& procedencia, const QHash<QString, QString>& tipos, bool fabricados);

// The MSV delivery whose events are summed (any priority of that contractual date).
struct EntregaComparada {
    QString produto, revisao, aplicacao, data; // data "YYYYMMDD"
};

struct SomaEventos {
    double todos = 0, firmes = 0;
};

struct LinhaComparacao {
    QString item, revisao, procedencia, descricao; // procedence of the first occurrence
    double estrutura = 0;                          // the displayed quantities summed
    SomaEventos eventos;
    double diferenca() const { return estrutura - eventos.todos; }
};

// The compared rows summed per component code and revision, in order of first occurrence.
QVector<LinhaComparacao> SomaComparadas(const QVector<LinhaExplosao>& linhas, const QHash<QString, QString>& tipos,
                                        bool fabricados);

// What the comparison reads besides the structure, all in one statement: the types of the
// procedences (trimmed code -> type), the descriptions of the items (trimmed code ->
// description) and the event quantities of the delivery for every component, grouped
// (trimmed "item|revision" -> sums).
struct DadosComparacao {
    QHash<QString, QString> tipos, descricoes;
    QHash<QString, SomaEventos> eventos;
};
DadosComparacao LeDadosComparacao(Contexto& c, const EntregaComparada& e, const QStringList& procedencias,
                                  const QStringList& itens);
// The event quantities alone (the same grouped read).
QHash<QString, SomaEventos> LeSomasEventos(Contexto& c, const EntregaComparada& e);
// The same for one component (the per-row read the grouped one replaces).
SomaEventos LeSomaEventos(Contexto& c, const EntregaComparada& e, const QString& item, const QString& revisao);

struct ResultadoComparacao {
    QVector<LinhaExplosao> explosao;
    QHash<QString, QString> descricoes; // trimmed item code -> description
    QVector<LinhaComparacao> comparacao; // empty: the explosion is the result
    int comandos = 0;
};

// Explodes the product for the quantity and compares. Throws plat::Erro.
ResultadoComparacao ComparaEstrutura(Contexto& c, const EntregaComparada& e, const QString& procedencia,
                                     double quantidade, bool fabricados);

// The checks of the filters. The quantity of the delivery of that date with the highest
// priority number (none: no delivery).
std::optional<double> QuantidadeEntrega(Contexto& c, const EntregaComparada& e);
// Whether the product revision has MSV deliveries in the application.
bool AplicacaoTemEntregas(Contexto& c, const EntregaComparada& e);
// Pick lists (CODIGO, NOME): the applications with deliveries of the product revision, and the
// contractual dates of its deliveries in the application (DD/MM/YYYY, latest first).
QString SqlAplicacoesEntrega(const Contexto& c, const EntregaComparada& e);
QString SqlDatasEntrega(const Contexto& c, const EntregaComparada& e);

} // namespace qor::posicao
