#pragma once
// The analytic demand (menus 1.3.7 and 1.3.9, and the simulation of 1.3.8): the demand of
// starting product revisions exploded through their whole structure, and the balance of every
// item reached. No window here.
//
// The explosion is pure: every path from a starting product down the structure adds to each
// item on it the product's demand times the quantities of the links along the path; the product
// adds its own demand. Items are summed by code (two revisions, several parents or several
// products make one item). A structure that leads back to an item revision already on the path
// lists that item with its quantity and does not expand it again, so a cycle ends.
//
// Without a cycle the demand is carried down the revisions in an order where every revision
// comes after all its parents (each link passed once, whatever the number of paths); the path
// walk is kept for a structure with a cycle, whose result depends on the path.
//
// Feeding as the order generation's explosion: pendentes() names the item revisions whose
// structure is still to read, the caller reads them all at once (GeracaoOP::LeEstruturas,
// which leaves inactive components and those without item data out with everything below
// them) and hands them over with recebe(), until terminou(). Each item revision is read once.

#include "common/base/Contexto.h"
#include "mps/producao/Explosao.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace qor::demanda {

using namespace Qt::Literals::StringLiterals;

struct ProdutoInicial {
    QString item, revisao, procedencia;
    double demanda = 0; // rounded to 3 decimals by the explosion
};

struct ItemExplodido {
    QString item, procedencia; // of the item's first occurrence
    double demanda = 0;
};

class ExplosaoDemanda {
public:
    explicit ExplosaoDemanda(const QVector<ProdutoInicial>& produtos);

    QVector<GeracaoOP::ChaveItem> pendentes() const { return pendentes_; }
    void recebe(const GeracaoOP::Estruturas& estruturas);
    bool terminou() const { return pendentes_.isEmpty(); }
    // Item revisions read so far (a structure read per revision).
    int lidas() const { return int(estruturas_.size()); }

    // The items in the order they are first met (depth first, products in the given order).
    QVector<ItemExplodido> itens() const;

private:
    struct Parcela {
        QString item, procedencia;
        double quantidade = 0;
    };
    using Parcelas = QVector<Parcela>;
    // The items when no structure leads back to a revision above it: each revision's demand
    // (its products' and what its parents pass down) carried to its components once, the
    // revisions taken parents first. Empty when there is a cycle.
    std::optional<QVector<ItemExplodido>> semCiclo() const;
    // The items below one revision per unit of it; false when a cycle was cut below (the result
    // then depends on the path and is not kept).
    bool abaixoDe(const GeracaoOP::ChaveItem& k, QVector<GeracaoOP::ChaveItem>& caminho, Parcelas& r) const;
    void pede(const GeracaoOP::ChaveItem& k);

    QVector<ProdutoInicial> produtos_;
    GeracaoOP::Estruturas estruturas_;
    QVector<GeracaoOP::ChaveItem> pendentes_;
    QSet<GeracaoOP::ChaveItem> pedidas_; // pendentes_, for the look-up
    mutable QHash<GeracaoOP::ChaveItem, Parcelas> porUnidade_;
};

using LeituraEstruturas = std::function<GeracaoOP::Estruturas(const QVector<GeracaoOP::ChaveItem>&)>;

// The structure reads of the analyses: GeracaoOP::LeEstruturas with the values an explosion uses.
LeituraEstruturas LeQuantidades(Contexto& c);

// Runs the explosion to its end, one read per level.
QVector<ItemExplodido> ExplodeDemanda(const QVector<ProdutoInicial>& produtos, const LeituraEstruturas& le,
                                      int* leituras = nullptr);

// The items a list shows: never a pass-through item (type "X"); with "Explosão Sumarizada" no
// type "F" either. tipos: procedence code (trimmed) -> its type.
QVector<ItemExplodido> FiltraProcedencia(const QVector<ItemExplodido>& itens, const QHash<QString, QString>& tipos,
                                         bool sumarizada);

// One line per item ("item procedence demand"), for tests and logs.
QString TextoItensExplodidos(const QVector<ItemExplodido>& itens);

// The look-ups and balance of one item up to a limit date.
struct SaldoItem {
    QString descricao, unidade, familia;
    double disponivel = 0, compras = 0, producao = 0, reserva = 0, vendas = 0; // vendas: forecast, sign reversed
    double saldoFinal(double demanda) const { return disponivel + compras + producao + reserva - demanda; }
};

struct FiltrosSaldo {
    QString dataLimite;                          // "YYYYMMDD"
    QString tipoEstoque = u"DC"_s; // "DC" consumption, "DM" MRP
};

// The balances of all the items at once: one statement for the item data, purchases, planned
// production and reservations (VIEWMPSDEMDVIRT's sources up to the limit date), one for the
// forecast sales (the sum of the months up to the limit month), one for the available stock
// (as CalculaSaldoEstoque). Items without an item row are missing. Throws plat::Erro.
// From `agrupadosAPartirDe` items on, each source is summed once for all its items instead of
// item by item through its index (the same figures; a whole plan's items read faster so).
inline constexpr int kSaldosAgrupados = 1000;
QHash<QString, SaldoItem> LeSaldosItens(Contexto& c, const QStringList& itens, const FiltrosSaldo& f, int* comandos = nullptr,
                                        int agrupadosAPartirDe = kSaldosAgrupados);

// The procedence types of the given codes (trimmed code -> APROC_TIPO), in one statement.
QHash<QString, QString> LeTiposProcedencia(Contexto& c, const QStringList& codigos);

// The analytic demand of menus 1.3.7 and 1.3.9.
inline constexpr int kLargProduto = 16;
inline constexpr int kLargAplicacao = 15;
inline constexpr int kLargFamiliaMateriais = 10;

struct FiltrosAnalitica {
    QString familiaIni, familiaFim, produtoIni, produtoFim, aplicacaoIni, aplicacaoFim; // padded
    FiltrosSaldo saldo;
    bool negativo = true, positivo = true;
    bool sumarizada = false; // "Explosão Sumarizada": no type "F" item either
};

struct LinhaAnalitica {
    QString item, procedencia;
    double demanda = 0;
    SaldoItem s;
    double saldo = 0; // final balance
};

struct ResultadoAnalitica {
    QVector<LinhaAnalitica> linhas; // by item code
    int comandos = 0;               // statements run
};

// The starting products of 1.3.7 (COD_ITEM, REVISAO, PROCEDENCIA, DEMANDAREV): the product
// revisions of the ranges with open MSV deliveries up to the limit date, and their open quantity.
QString SqlProdutosIniciais(Contexto& c, const FiltrosAnalitica& f);
QVector<ProdutoInicial> LeProdutosIniciais(Contexto& c, const FiltrosAnalitica& f);

// Explodes, filters by procedence and reads the balances of the items left; the rows whose
// final balance the sign boxes select. Throws plat::Erro.
ResultadoAnalitica AnalisaDemandaAnalitica(Contexto& c, const QVector<ProdutoInicial>& produtos, const FiltrosAnalitica& f);

// The same in parts, for a list that shows its first rows before the rest: the explosion and
// the procedence filter run at once (an item's demand needs every path), then the items go in
// code order a part at a time. The first part reads the balances of its own items (an indexed
// read per item, when fewer than kSaldosAgrupados); the second reads those of every item left
// at once (grouped), so the whole list costs as AnalisaDemandaAnalitica plus the first part's
// three statements. Throws plat::Erro.
class AnaliseEmPartes {
public:
    AnaliseEmPartes(Contexto& c, const QVector<ProdutoInicial>& produtos, const FiltrosAnalitica& f);
    // The rows of the next `itens` items (at least one) whose final balance the sign boxes
    // select, appended; false once every item was handed over.
    bool proximas(int itens, QVector<LinhaAnalitica>& linhas);
    int comandos() const { return comandos_; } // statements run so far
    int itens() const { return int(itens_.size()); }

private:
    Contexto& c_;
    const FiltrosAnalitica f_;
    QVector<ItemExplodido> itens_; // by code
    qsizetype proximo_ = 0;       // the first item not handed over
    qsizetype lidosAte_ = 0;      // the items whose balances were read
    QHash<QString, SaldoItem> saldos_;
    int comandos_ = 0;
};

// The product of 1.3.9: a made item (procedence type "F" or "X"), active, with item data and
// stock parameters for the company and unit and a structure. Codes as stored.
struct ProdutoAnalisado {
    QString item, descricao, procedencia, unidade, revisaoLiberada;
};
std::optional<ProdutoAnalisado> LeProdutoAnalisado(Contexto& c, const QString& item);

// A revision of the product: none, one without structure rows, or one with its structure (the
// revision as stored).
enum class RevisaoProduto { Inexistente, SemEstrutura, ComEstrutura };
RevisaoProduto ConfereRevisaoProduto(Contexto& c, const QString& item, const QString& revisao,
                                     QString* armazenada = nullptr);

// The revisions of an item for its pick list (CODIGO, NOME: the revision date DD/MM/YYYY).
QString SqlRevisoesItem(Contexto& c, const QString& item);

// The pick lists of 1.3.7 (CODIGO, NOME): materials families and applications with MSV deliveries.
QString SqlFamiliasMateriaisMSV(Contexto& c);
QString SqlAplicacoesMSV(Contexto& c);

} // namespace qor::demanda
