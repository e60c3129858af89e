#pragma once
// The yearly production and shipping position (menu 1.5.5.1): per month of one year the
// quantity produced, shipped, or the balance of both, of the products of a range of companies,
// families and items, summarised by family, by product or by family with its products. The
// figures come from the views VIEWMPSPROEXPV (sales families) and VIEWMPSPROEXPM (materials
// families). Statements and the grouping of the rows; the screen shows what these return.

#include "common/base/Contexto.h"
#include "mps/posicao/ConsultasPosicao.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>

namespace qor::posicao {

enum class ResumoAnual { Familia, Produto, FamiliaProduto };

struct FiltroAnual {
    QString ano; // "YYYY"
    QString empresaInicial, empresaFinal; // padded to their widths
    TipoFamilia tipo = TipoFamilia::Vendas;
    QString familiaInicial, familiaFinal;
    QString produtoInicial, produtoFinal;
    ResumoAnual resumo = ResumoAnual::FamiliaProduto;
    // Both: produced minus shipped; one of them: that quantity alone.
    bool expedido = true, produzido = true;
};

using Meses = std::array<double, 12>;

// The years (CODIGO "YYYY", NOME blank) that the view of the kind holds, newest first.
QString SqlAnosProducaoExpedicao(TipoFamilia tipo);

// The families (CODIGO, NOME) of the kind, by code: the pick list of the family boxes.
QString SqlFamiliasDoTipo(TipoFamilia tipo);

// The quantity per grouping code and month with the descriptions of the codes: FAMILIA,
// DESCFAMILIA (abbreviated), COD_ITEM, DESCITEM, ANOMES, QUANTIDADE; at "Família" COD_ITEM and
// DESCITEM are empty, at "Produto" FAMILIA and DESCFAMILIA are; in the order of the codes and
// months; with one quantity only, the rows where it is not zero. One statement for all rows and
// their descriptions (no row: nothing moved for the filters).
QString SqlPosicaoAnual(const FiltroAnual& f);

struct ValorMensal {
    QString familia, descricaoFamilia, item, descricaoItem; // trailing blanks kept off
    int mes = 0;                                             // 1 to 12
    double quantidade = 0;
};

struct LinhaAnual {
    // At "Família/Produto" a family's products come first, then its subtotal.
    bool subtotal = false;
    QString familia, descricaoFamilia, item, descricaoItem;
    Meses meses{};
    double total = 0;
};

struct PosicaoAnual {
    QVector<LinhaAnual> linhas;
    Meses meses{}; // all the quantities read, per month
    double total = 0;
    int comandos = 0;
};

// The rows from the values in code and month order: a row per grouping code (at
// "Família/Produto" per family and product, with a subtotal row after each family's products).
PosicaoAnual MontaPosicaoAnual(const QVector<ValorMensal>& valores, ResumoAnual resumo);
PosicaoAnual LePosicaoAnual(Contexto& c, const FiltroAnual& f);

// The months an average divides by: the server's month in the server's year, 12 in any other.
int MesesMedia(const QDate& servidor, const QString& ano);

// "Ano" typed: two digits take their century (below "90" the 2000s), four stand; anything else
// is not a year (empty result).
QString AnoDigitado(const QString& texto);

} // namespace qor::posicao
