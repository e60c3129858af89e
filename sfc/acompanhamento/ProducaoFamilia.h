#pragma once
// Production by material family: planned quantity of the selected production orders against
// what they delivered to stock, by family or by family and item, in one statement (the sums
// grouped by the database, the descriptions from its joins); the rows of the grids and the
// hand-over of the chart of planned against realised production.

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "sfc/plano/FiltroPlano.h"

#include <QString>
#include <QVector>
#include <optional>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargFamilia = 10;
inline constexpr int kLargItem = 16;
inline const QString kMsgDadosGrafico = u"Dados insuficientes para gerar um grafico"_s;

// The item range and the order's start and need dates, which the forms by family and by
// application share.
struct FiltroItensEDatas {
    QString itemInicial, itemFinal;     // padded to 16
    QString inicioInicial, inicioFinal; // "YYYYMMDD" or empty
    QString necessidadeInicial, necessidadeFinal;
};

struct FiltroProducaoFamilia : FiltroItensEDatas {
    QString familiaInicial, familiaFinal; // padded to 10
    QString efetivacaoInicial, efetivacaoFinal; // used only with "Em Processo" or "Encerradas"
    StatusOP status{true, true, true};
    bool detalhado = false;
};

QString SqlProducaoFamilia(const Contexto& c, const FiltroProducaoFamilia& f);
// The conditions of the selected orders (company, unit, items, start and need dates, status,
// and the effectivation dates with "Em Processo" or "Encerradas"), and the join of an item
// (the column given: the order's item by default) to its family with the family range.
void CondicoesOrdensFamilia(CondicoesSql& w, const Contexto& c, const FiltroProducaoFamilia& f);
void CondicoesItemFamilia(CondicoesSql& w, const FiltroProducaoFamilia& f,
                          const QString& item = u"CPRAOPSF.AOPSF_COD_ITEM"_s);
// The join of the transfers to stock (quantity not 0) of the order.
void CondicoesTransferencias(CondicoesSql& w);
// The material families that have production orders (code, name), for the pick list.
QString SqlFamiliasComOrdens(const Contexto& c);

// One row of the result grid, as values. `familia` is the row's group: the material family,
// or the application of the production by application; `op` the order at the order level.
struct LinhaProducao {
    enum Tipo { Familia, Item, Total, Separador };
    Tipo tipo = Familia;
    QString familia, item, descricao;
    QString op;
    QString descricaoGrupo; // by item: the family's description
    double prevista = 0, realizada = 0;
};
// realizada x 100 / prevista; 0 when nothing was planned.
double PercentualAtendimento(double prevista, double realizada);
// "1.234,50 %"
QString TextoPercentual(double prevista, double realizada);

struct ResultadoProducao {
    QVector<LinhaProducao> linhas; // in grid order (items, "Total" rows and separators by item)
    double prevista = 0, realizada = 0; // grand totals
};

// The statement's fields of a row's key: the group, and below it the item and the order
// (empty: not in the key), and the group's description.
struct CamposProducao {
    QString grupo, item, op, descricaoGrupo;
};
// Reads a statement of planned ("PRODUZIR") and realised ("PRODUZIDA") rows sorted by key and
// merges the rows of each key; below the group (an item in the key), a "Total" row per group
// and an empty row between groups.
ResultadoProducao LeProducao(Contexto& c, const QString& sql, const CamposProducao& campos);

// Reads the statement and merges the planned and realised rows of each key; by item, a
// "Total" row per family and an empty row between families.
ResultadoProducao ProducaoFamilia(Contexto& c, const FiltroProducaoFamilia& f);

// The chart hand-over: rows of label, planned and realised quantities as numbers, the shown
// percentage, and the totals of what is charted.
struct LinhaGrafico {
    QString rotulo;
    double prevista = 0, realizada = 0;
    QString percentual;
};
struct GraficoProducao {
    QString titulo;   // the chart window's caption
    QString chamador; // the form that asks (its name chooses the title line)
    bool detalhado = false; // the items of one family
    QVector<LinhaGrafico> linhas;
    double prevista = 0, realizada = 0;
    QString percentual;
};
// What the chart button or the double-click asks for: a chart, a refusal with its message, or
// nothing at all.
struct PedidoGrafico {
    std::optional<GraficoProducao> grafico;
    QString mensagem; // non-empty: the refusal to show
};
// The groups (every group row; `porTotal`: every "Total" row). Fewer than three grid rows
// (heading included) refuse; fewer than two chart rows do nothing.
PedidoGrafico GraficoGrupos(const ResultadoProducao& r, bool porTotal, const QString& titulo, const QString& chamador);
// The items of one group: its item rows, the totals from its "Total" row; fewer than two
// items refuse. A blank group (the separator row) does nothing.
PedidoGrafico GraficoItensGrupo(const ResultadoProducao& r, const QString& grupo, const QString& titulo, const QString& chamador);
// The families (family mode: every family row; by item: every "Total" row).
PedidoGrafico GraficoFamilias(const ResultadoProducao& r, bool detalhado);
// The items of one family (by item only).
PedidoGrafico GraficoItens(const ResultadoProducao& r, const QString& familia);

} // namespace qor::sfc
