#pragma once
// The structure explosion of an order generation, as a pure engine over in-memory structure rows.
//
// The product is level 1; every manufactured component (an item with a structure of its own)
// gets one work row, at the level where it is met first (a component under two parents, or
// again deeper, once; a cycle back to an item already met ends there). Bought components get no
// row: the records allocate them to their parent's order.
//
// Pass-through items ("kits", procedence of type X) get neither an order nor an allocation of
// their own: every kit met under a parent, at any depth (kits inside kits), allocates its parts
// to that parent's order and gives work rows to its manufactured parts. A kit's parts are required
// per unit of the parent by the product of the quantities along the kit path (a kit used twice in
// its parent doubles its parts). A kit already on the path ends a kit cycle. Each parent that
// holds a kit gets its parts, also when another parent met the same kit before.
//
// Feeding: the engine asks for the structures it needs (pendentes()), the caller reads them all
// in one statement and hands them over (recebe()), level by level, until terminou().

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

#include <functional>

namespace qor::GeracaoOP {

// An item revision; compared without trailing blanks (codes are read padded or not).
struct ChaveItem {
    QString item, revisao;
    QString texto() const
    {
        QString i = item, r = revisao;
        while (i.endsWith(QLatin1Char(' ')))
            i.chop(1);
        while (r.endsWith(QLatin1Char(' ')))
            r.chop(1);
        return i + QLatin1Char('|') + r;
    }
    // Compared and hashed on the codes without their trailing blanks, with no text made: the
    // explosions look item revisions up by the hundred thousand.
    static QStringView semBrancos(const QString& s)
    {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
            --n;
        return QStringView(s).first(n);
    }
    bool operator==(const ChaveItem& o) const
    {
        return semBrancos(item) == semBrancos(o.item) && semBrancos(revisao) == semBrancos(o.revisao);
    }
};
inline size_t qHash(const ChaveItem& k, size_t semente = 0)
{
    return qHashMulti(semente, ChaveItem::semBrancos(k.item), ChaveItem::semBrancos(k.revisao));
}

// One structure row as the reader gives it (inactive components are left out by the reader).
struct ComponenteEstrutura {
    QString item, revisao;
    QString procedencia;
    bool passagem = false;      // procedence of type X: a kit
    bool temEstrutura = false;  // manufactured: has a structure of its own
    bool geraAlocacao = true;   // the procedence allows allocations (APROC_GERA_ALO <> 'N')
    double quantidade = 0;      // per unit of the parent (AESTE_QNT_UTIL)
    // Copied to the allocation.
    QString projeto, operacao, sequencia;
    double pecas = 0, comprimento = 0, largura = 0;
};

using Estruturas = QHash<ChaveItem, QVector<ComponenteEstrutura>>;

struct LinhaTrabalho {
    ChaveItem chave;
    int nivel = 1;
};

// A part of a kit to allocate to its parent's order: quantity per unit of the parent.
struct ParteKit {
    ComponenteEstrutura componente;
    double quantidade = 0;
};

class Explosao {
public:
    Explosao(const ChaveItem& produto, bool explodida);

    // The items whose structure the next step needs (empty when none).
    QVector<ChaveItem> pendentes() const;
    // The structures asked for (items without rows: no entry or an empty one).
    void recebe(const Estruturas& estruturas);
    bool terminou() const { return pendentes().isEmpty(); }

    // The work rows: the product first, then level by level in the order met.
    const QVector<LinhaTrabalho>& linhas() const { return linhas_; }
    // The kit parts to allocate to the order of each parent (in the order met).
    QVector<ParteKit> partesKit(const ChaveItem& pai) const { return partes_.value(pai); }
    // Every structure received (the records read the direct components from here).
    const Estruturas& estruturas() const { return estruturas_; }

private:
    void expande(const ChaveItem& pai, int nivel);
    bool percorreKit(const ChaveItem& pai, int nivelPai, const ChaveItem& kit, double multiplicador, QVector<ChaveItem>& caminho,
                     QVector<ParteKit>& partes);
    void adiciona(const ChaveItem& k, int nivel);

    bool explodida_;
    Estruturas estruturas_;
    QVector<LinhaTrabalho> linhas_;
    QHash<ChaveItem, int> conhecidos_;         // work rows by item
    QVector<ChaveItem> aLer_;                  // structures asked for the next step
    QVector<std::pair<ChaveItem, int>> nivel_; // items of the level to expand
    QHash<ChaveItem, QVector<ParteKit>> partes_;
};

// Runs the engine to its end, reading through `le` (one call per step).
Explosao Explode(const ChaveItem& produto, bool explodida, const std::function<Estruturas(const QVector<ChaveItem>&)>& le);

// A text of the result, one line per work row and per kit part, for tests and logs.
QString TextoExplosao(const Explosao& e);

} // namespace qor::GeracaoOP
