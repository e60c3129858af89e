// The structure explosion of the order generation over in-memory structures: levels, components
// met twice, bought items, kits at any depth with their parts allocated to the parent, cycles.

#include "mps/producao/Explosao.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace qor::GeracaoOP;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A small structure book: "PAI: FILHO[tipo]*qtd ..." where tipo is F (manufactured: has a
// structure), C (bought), K (kit), N (no allocation); revision "01" everywhere.
struct Livro {
    Estruturas e;
    QVector<QVector<ChaveItem>> leituras;

    Livro& pai(const char* item, std::initializer_list<std::tuple<const char*, char, double>> filhos)
    {
        QVector<ComponenteEstrutura>& v = e[{S(item), S("01")}];
        for (const auto& [codigo, tipo, qtd] : filhos) {
            ComponenteEstrutura c;
            c.item = S(codigo);
            c.revisao = S("01");
            c.passagem = tipo == 'K';
            c.temEstrutura = tipo == 'F' || tipo == 'N';
            c.geraAlocacao = tipo != 'N';
            c.quantidade = qtd;
            v.append(c);
        }
        return *this;
    }
    Explosao explode(const char* produto = "P", bool explodida = true)
    {
        return Explode({S(produto), S("01")}, explodida, [this](const QVector<ChaveItem>& pedidos) {
            leituras.append(pedidos);
            Estruturas r;
            for (const ChaveItem& k : pedidos)
                if (e.contains(k))
                    r.insert(k, e.value(k));
            return r;
        });
    }
};

} // namespace

TEST(ExplosaoOP, NiveisComponenteRepetidoEComprados)
{
    Livro l;
    l.pai("P", {{"A", 'F', 2}, {"B", 'F', 1}, {"C1", 'C', 3}})
        .pai("A", {{"B", 'F', 1}, {"D", 'F', 1}, {"C2", 'C', 1}})
        .pai("B", {{"C3", 'C', 1}})
        .pai("D", {{"P", 'F', 1}}); // back to the product: ends there
    const Explosao e = l.explode();
    EXPECT_EQ(TextoExplosao(e), S(" 1 P/01\n 2 A/01\n 2 B/01\n 3 D/01\n"));
    // One structure read per level.
    EXPECT_EQ(l.leituras.size(), 3);

    Livro comprados;
    comprados.pai("P", {{"C1", 'C', 1}, {"C2", 'C', 1}});
    EXPECT_EQ(TextoExplosao(comprados.explode()), S(" 1 P/01\n"));
    // Without explosion only the product, whatever its structure.
    EXPECT_EQ(TextoExplosao(l.explode("P", false)), S(" 1 P/01\n"));
}

TEST(ExplosaoOP, KitsDePartesDeKitDeDoisKitsComFabricadoESobDoisPais)
{
    Livro l;
    l.pai("P", {{"K1", 'K', 2}, {"A", 'F', 1}, {"K4", 'K', 1}})
        // K1: bought parts, a manufactured part and a kit inside (quantities multiply along the path).
        .pai("K1", {{"C1", 'C', 3}, {"M1", 'F', 1}, {"K2", 'K', 2}})
        .pai("K2", {{"C2", 'C', 5}, {"K3", 'K', 1}})
        .pai("K3", {{"C3", 'C', 1}, {"K2", 'K', 1}}) // a kit cycle: ends at K2
        // K4 holds only a kit: its own parts are not lost.
        .pai("K4", {{"K5", 'K', 1}, {"K6", 'K', 1}})
        .pai("K5", {{"C5", 'C', 1}})
        .pai("K6", {{"C6", 'C', 1}, {"N1", 'N', 1}})
        .pai("M1", {{"C7", 'C', 1}})
        .pai("N1", {{"C8", 'C', 1}})
        // A, a second parent of K5.
        .pai("A", {{"K5", 'K', 4}});
    const Explosao e = l.explode();
    EXPECT_GOLDEN("explosao_kits", TextoExplosao(e));
}

TEST(ExplosaoOP, OnzeNiveisEmOrdemNumerica)
{
    Livro l;
    const char* itens[] = {"I01", "I02", "I03", "I04", "I05", "I06", "I07", "I08", "I09", "I10", "I11"};
    for (int i = 0; i + 1 < 11; ++i)
        l.pai(itens[i], {{itens[i + 1], 'F', 1}});
    l.pai("I11", {{"C", 'C', 1}});
    const Explosao e = l.explode("I01");
    ASSERT_EQ(e.linhas().size(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(e.linhas()[i].nivel, i + 1);
        EXPECT_EQ(e.linhas()[i].chave.item, S(itens[i]));
    }
}
