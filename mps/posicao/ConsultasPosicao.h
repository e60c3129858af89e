#pragma once
// The stock and follow-up queries of the master schedule (menus 1.5.4 and 1.5.5): products
// with critical stock, the position of items by family and company, and the fulfilment of a
// month's forecast sales. Statements and the grouping of the item position; the screens show
// what these return. Nothing here writes.

#include "common/base/Contexto.h"
#include "mps/consultas/AnaliseMSV.h"

#include <QString>
#include <QVector>

namespace qor::posicao {

inline constexpr int kLargProduto = 16;
inline constexpr int kLargFamilia = 10;
inline constexpr int kLargEmpresa = 2;

// ---- Products with critical stock ---------------------------------------------------------

struct FiltroCritico {
    analisemsv::Periodo periodo; // planned delivery dates
    QString produtoInicial;      // padded to kLargProduto (blank: from the first)
    QString produtoFinal;
    QString produtoAntesDe; // a part of the range: only the codes below this one (blank: none)
};

// The products (CODIGO, NOME) of the company and unit with deliveries planned in the period
// that have routing demand, by code.
QString SqlProdutosComEntregas(const Contexto& c, const analisemsv::Periodo& p);

// Per product of the range with deliveries planned in the period that have routing demand:
// CodigoItem, Cadastrado (1 when the item and its stock parameters of the unit exist),
// Descricao, Encomendada and Entregue (each delivery once), Estoque (all locations),
// Produzida (stock entries in the period of the orders of the deliveries' first events),
// Atraso, AProduzir; only the products whose stock is below their reorder point (0 without
// parameters), by code. One statement for all products.
QString SqlEstoqueCritico(const Contexto& c, const FiltroCritico& f);
// The same rows in two parts of the range: the first `primeira` products the MSV has (in their
// order), then the rest of the range (one part when the range has no more products than that).
QStringList SqlEstoqueCriticoEmPartes(Contexto& c, const FiltroCritico& f, int primeira = 250);

// Whether the range has deliveries planned in the period with routing demand (the products
// the critical stock looks at), listed or not.
bool HaEntregasComDemanda(Contexto& c, const FiltroCritico& f);

// ---- Item position by family and company --------------------------------------------------

enum class TipoFamilia { Vendas, Materiais };

struct FiltroPosicao {
    TipoFamilia tipo = TipoFamilia::Vendas;
    QString familiaInicial, familiaFinal; // padded to their widths
    QString itemInicial, itemFinal;
    QString empresaInicial, empresaFinal;
    bool comPedidos = false, comNF = false, comEstoque = false, comNRM = false, comConsumo = false;
    bool semEstoque = false, saldoCritico = false;
};

// Pick lists (CODIGO, NOME) of the families and items that occur in the stock view, and of
// the companies.
QString SqlFamiliasPosicao(TipoFamilia tipo);
QString SqlItensPosicao();
QString SqlEmpresas();

// The documents of the items of the ranges, one row per item, company and unit (COD_ITEM,
// EMPRESA, DESCRICAO; per document kind 'PED', 'OE ', 'NFR', 'NFL', 'EST', 'NRM', 'ESM', 'CON'
// the sum of its lines Q0..Q7 and their count N0..N7), by item, company and unit.
QString SqlDocumentosPosicao(const FiltroPosicao& f);

struct Posicao {
    double pedidos = 0, notas = 0, estoque = 0, recebimento = 0, saldo = 0, seguranca = 0, saldoSeguranca = 0,
           consumo = 0, cobertura = 0;
};

struct LinhaPosicao {
    enum class Tipo { Empresa, Total, Branco };
    Tipo tipo = Tipo::Branco;
    QString item, empresa, descricao; // trailing blanks kept off
    Posicao q;
};

struct DocumentoPosicao {
    QString item, empresa, documento, descricao;
    double quantidade = 0;
};

// The rows of the item position from the document lines in item and company order: one row
// per item and company that has the documents the boxes ask for (and a balance below zero with
// saldoCritico), a total row per item when the company range spans more than one company (with
// saldoCritico only when the total balance is below zero), a blank row between items that
// wrote rows. `comPares`, when given, tells whether some item and company had the documents
// the boxes ask for (rows found before "Saldo Critico" dropped them).
QVector<LinhaPosicao> MontaPosicao(const QVector<DocumentoPosicao>& documentos, const FiltroPosicao& f,
                                   bool* comPares = nullptr);
QVector<LinhaPosicao> LePosicao(Contexto& c, const FiltroPosicao& f, bool* comPares = nullptr);

// ---- Fulfilment of forecast sales ---------------------------------------------------------

// The months ("YYYY/MM" as CODIGO) and sales families (NOME) with deliveries of the company and
// unit, latest month first.
QString SqlMesesComEntregas(const Contexto& c);

// Per sales family and product with deliveries of the company and unit contracted in the month
// ("YYYYMM"), whatever their status: Familia, Produto, Descricao, QtdEncomendada, Expedicao
// (the month's shipments as the shipments view gives them, negative), VendasPrev (the month's
// forecast sales), AtendReal = -Expedicao x 100 / QtdEncomendada and AtendProjetado =
// (VendasPrev - Expedicao) x 100 / QtdEncomendada (both 0 when nothing was ordered); by family
// and product. One statement for all rows.
QString SqlAtendimento(const Contexto& c, const QString& anoMes);

} // namespace qor::posicao
