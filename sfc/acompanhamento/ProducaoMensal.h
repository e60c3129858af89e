#pragma once
// Monthly production by material family: for the orders selected as in the production by
// family, the planned quantity and what those orders delivered to stock, month by month of one
// of the order's dates (start, need or effectivation), by family or by item with its family's
// subtotal. One statement: the sums grouped by the database by key and month, the descriptions
// from its joins.

#include "sfc/acompanhamento/ProducaoFamilia.h"

#include <QStringList>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kMaxMesesMensal = 101;
inline const QString kMsgMesesExcede = u"Número de meses excede o permitido, verifique e corrija."_s;
inline const QString kMsgSemInformacaoMensal = u"Sem informação para os parâmetros informados."_s;

// Which date of the order places it in a month ("Período da OP").
enum BasePeriodo { PorInicio = 0, PorNecessidade = 1, PorEfetivacao = 2 };

struct FiltroProducaoMensal : FiltroProducaoFamilia {
    int base = PorInicio;
    // The basis date range ("YYYYMMDD" each): the months run over it.
    QString baseInicial() const;
    QString baseFinal() const;
};

// The months ("YYYYMM") from the month of one date to the month of the other ("YYYYMMDD").
QStringList MesesDoPeriodo(const QString& inicial, const QString& final);

QString SqlProducaoMensal(const Contexto& c, const FiltroProducaoMensal& f);

// One row of the grid: a family (by family; by item the family's subtotal after its items) or
// an item, with the planned and realised quantity of each month and their sums.
struct LinhaMensal {
    QString codigo, descricao;
    bool familia = true;
    QVector<double> prevista, realizada; // one per month of the period
    double totalPrevista = 0, totalRealizada = 0;
};
struct ResultadoMensal {
    QStringList meses;         // "YYYYMM"
    QVector<LinhaMensal> linhas;
    LinhaMensal total;         // the grand total
};
ResultadoMensal ProducaoMensal(Contexto& c, const FiltroProducaoMensal& f);

// A month's percentage: "0" when nothing was planned, otherwise realised x 100 / planned with
// two decimals ("112,50").
QString PercentualMensal(double prevista, double realizada);

} // namespace qor::sfc
