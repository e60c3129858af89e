/*
 * Expands a product's structure level by level into work rows and kit parts. recebe stores the
 * structures handed over and first asks for any kit still unknown below the current level. Only
 * when these are all known does expande turn the level into new rows, which become the next level.
 * conhecidos_ keeps an item from getting a second row, and aLer_ holds what to read next; the
 * explosion is finished when it is empty. Explode drives this exchange.
 */
#include "mps/producao/Explosao.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::GeracaoOP {

Explosao::Explosao(const ChaveItem& produto, bool explodida) : explodida_(explodida)
{
    adiciona(produto, 1);
    nivel_ = {{produto, 1}};
    aLer_ = {produto};
}

QVector<ChaveItem> Explosao::pendentes() const { return aLer_; }

// The callers test conhecidos_ before coming here; calling it twice for one item would give it two
// work rows.
void Explosao::adiciona(const ChaveItem& k, int nivel)
{
    conhecidos_.insert(k, nivel);
    linhas_.append({k, nivel});
}

void Explosao::recebe(const Estruturas& estruturas)
{
    for (auto it = estruturas.cbegin(); it != estruturas.cend(); ++it)
        estruturas_.insert(it.key(), it.value());
    // An item that came back without rows gets an empty entry, which marks it as answered. Without
    // it a kit with no structure would be asked for again at each step and Explode would never
    // end.
    for (const ChaveItem& k : aLer_)
        if (!estruturas_.contains(k))
            estruturas_.insert(k, {});
    aLer_.clear();

    // The kits under the level's items, at any depth, must be known before the level expands.
    QVector<ChaveItem> faltam;
    std::function<void(const ChaveItem&, QVector<ChaveItem>&)> kits = [&](const ChaveItem& item, QVector<ChaveItem>& caminho) {
        for (const ComponenteEstrutura& c : estruturas_.value(item)) {
            if (!c.passagem)
                continue;
            const ChaveItem k{c.item, c.revisao};
            if (caminho.contains(k))
                continue;
            if (!estruturas_.contains(k)) {
                if (!faltam.contains(k))
                    faltam.append(k);
                continue;
            }
            caminho.append(k);
            kits(k, caminho);
            caminho.removeLast();
        }
    };
    for (const auto& [pai, nivel] : nivel_) {
        QVector<ChaveItem> caminho;
        kits(pai, caminho);
    }
    // The level stays in nivel_ unexpanded, and the next call starts its kit search over with the
    // new structures.
    if (!faltam.isEmpty()) {
        aLer_ = faltam;
        return;
    }

    const int antes = static_cast<int>(linhas_.size());
    const auto nivelAtual = nivel_;
    for (const auto& [pai, nivel] : nivelAtual)
        expande(pai, nivel);
    nivel_.clear();
    // Without explosion only the product's own level is expanded: its kit parts are collected, but
    // no further rows follow.
    if (!explodida_)
        return;
    for (int i = antes; i < linhas_.size(); ++i) {
        nivel_.append({linhas_[i].chave, linhas_[i].nivel});
        if (!estruturas_.contains(linhas_[i].chave))
            aLer_.append(linhas_[i].chave);
    }
    // Structures already known (an item met before as a kit part's parent) expand at once.
    if (aLer_.isEmpty() && !nivel_.isEmpty())
        recebe({});
}

void Explosao::expande(const ChaveItem& pai, int nivel)
{
    // A reference into the hash, so nothing called while it is in use may insert into partes_.
    QVector<ParteKit>& partes = partes_[pai];
    for (const ComponenteEstrutura& c : estruturas_.value(pai)) {
        const ChaveItem k{c.item, c.revisao};
        if (c.passagem) {
            QVector<ChaveItem> caminho{k};
            percorreKit(pai, nivel, k, c.quantidade, caminho, partes);
        } else if (c.temEstrutura && explodida_ && !conhecidos_.contains(k)) {
            adiciona(k, nivel + 1);
        }
    }
    if (partes.isEmpty())
        partes_.remove(pai);
}

// Quantities multiply down the path: 2 kits per parent, each with 3 inner kits of 4 parts, give 2
// x 3 x 4 = 24 parts per parent. caminho must already contain the kit being walked.
bool Explosao::percorreKit(const ChaveItem& pai, int nivelPai, const ChaveItem& kit, double multiplicador,
                           QVector<ChaveItem>& caminho, QVector<ParteKit>& partes)
{
    bool algum = false;
    for (const ComponenteEstrutura& c : estruturas_.value(kit)) {
        const ChaveItem k{c.item, c.revisao};
        const double qtd = multiplicador * c.quantidade;
        if (c.passagem) {
            if (caminho.contains(k))
                continue; // a kit cycle ends here
            caminho.append(k);
            // The call stands left of the || so that it runs even when algum is already true;
            // swapped, later inner kits would be skipped.
            algum = percorreKit(pai, nivelPai, k, qtd, caminho, partes) || algum;
            caminho.removeLast();
            continue;
        }
        if (c.geraAlocacao) {
            partes.append({c, qtd});
            algum = true;
        }
        // Separate from the allocation test above: a part whose procedence bars allocations can
        // still get its own work row.
        if (c.temEstrutura && explodida_ && !conhecidos_.contains(k))
            adiciona(k, nivelPai + 1);
    }
    return algum;
}

Explosao Explode(const ChaveItem& produto, bool explodida, const std::function<Estruturas(const QVector<ChaveItem>&)>& le)
{
    Explosao e(produto, explodida);
    while (!e.terminou())
        e.recebe(le(e.pendentes()));
    return e;
}

QString TextoExplosao(const Explosao& e)
{
    QString t;
    for (const LinhaTrabalho& l : e.linhas()) {
        // Level 2 of item P10 at revision A prints as " 2 P10/A", with the level right-aligned in
        // two places.
        t += u"%1 %2/%3\n"_s.arg(l.nivel, 2).arg(l.chave.item.trimmed(), l.chave.revisao.trimmed());
        for (const ParteKit& p : e.partesKit(l.chave))
            t += u"      kit: %1/%2 x %3\n"_s
                     .arg(p.componente.item.trimmed(), p.componente.revisao.trimmed())
                     .arg(p.quantidade, 0, 'f', 3);
    }
    return t;
}

} // namespace qor::GeracaoOP
