/*
 * Spreads demands over days in one pass, cutting each into numbered pieces. Nivela lowers the free
 * hours in its own copy of the days as it goes, so the order of the demands decides who gets which
 * day. Before loading one, it asks CobertaPeloEstoque whether stock leaves it out; the running
 * balances live in the result's estoqueRestante.
 */
#include "common/planejamento/Nivelamento.h"

namespace qor::nivelamento {

namespace {

// Free hours below this count as none: sums of hours in two decimals leave a remainder of
// rounding noise where a day was filled exactly.
constexpr double kResto = 1e-9;

bool Usavel(const Dia& d) { return d.livre > kResto; }

// Whether the stock leaves the demand out (and what it consumes).
bool CobertaPeloEstoque(const Demanda& d, Estoque modo, const QHash<QString, double>& estoque,
                        QHash<QString, double>& restante)
{
    if (modo == Estoque::Ignora || !estoque.contains(d.item))
        return false;
    if (modo == Estoque::Compara)
        return d.quantidade <= estoque.value(d.item);
    auto it = restante.find(d.item);
    // A balance is opened at the item's first demand, so items that no demand asks for never enter
    // the hash.
    if (it == restante.end())
        it = restante.insert(d.item, estoque.value(d.item));
    if (d.quantidade <= it.value()) {
        it.value() = std::max(0.0, it.value() - d.quantidade);
        return true;
    }
    // With stock 10 and demands of 6, 5 and 3, the first leaves 4, the second fails and zeroes it,
    // and the third is loaded although 4 would have covered it.
    it.value() = 0;
    return false;
}

} // namespace

Resultado Nivela(const QVector<Dia>& dias, const QVector<Demanda>& demandas, const Opcoes& opcoes,
                 const QHash<QString, double>& estoque)
{
    Resultado r;
    r.dias = dias;
    r.deixadas.fill(false, demandas.size());
    const int n = static_cast<int>(r.dias.size());
    for (int i = 0; i < demandas.size(); ++i) {
        const Demanda& d = demandas[i];
        if (CobertaPeloEstoque(d, opcoes.estoque, estoque, r.estoqueRestante)) {
            r.deixadas[i] = true;
            continue;
        }
        int k = 0;
        if (!opcoes.antecipa) {
            while (k < n && r.dias[k].data != d.dataPrevista)
                ++k;
        }
        int numero = 0;
        double resta = d.horas;
        for (;;) {
            while (k < n && !Usavel(r.dias[k]))
                ++k;
            if (k >= n) {
                r.pecas.append({i, ++numero, opcoes.dataFinal, resta, false});
                break;
            }
            Dia& dia = r.dias[k];
            // Ten hours over days with 4, 0 and 8 free give pieces of 4 and 6, and the last day
            // keeps 2.
            if (resta <= dia.livre) {
                r.pecas.append({i, ++numero, dia.data, resta, true});
                dia.livre -= resta;
                break;
            }
            r.pecas.append({i, ++numero, dia.data, dia.livre, true});
            resta -= dia.livre;
            dia.livre = 0;
            ++k;
        }
    }
    return r;
}

} // namespace qor::nivelamento
