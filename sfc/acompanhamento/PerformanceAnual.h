#pragma once
// The yearly performance of production orders: for each status the view VIEWSFCOPRES reports,
// its figure in each month of a year, the year's total and the monthly average (the total
// over 12 months, or over the months gone by in the current year). One statement.

#include "common/base/Contexto.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSemInformacaoAno = u"Não existe informação para os parâmetros informados."_s;

struct LinhaPerformance {
    QString descricao;
    std::array<double, 12> meses{};
    double total = 0;
};

// The divisor of the average: the month of the server's date when the year asked is its year,
// otherwise 12.
int DivisorMedia(const QString& ano, const QDate& hoje);

// The view's figures of a year ("YYYY"), summed by status and month, in the order of the
// descriptions, then the codes, then the months.
QString SqlPerformanceAnual(const Contexto& c, const QString& ano);
// One row per description: two status codes sharing one description add up, month by month
// as in the total.
QVector<LinhaPerformance> PerformanceAnual(Contexto& c, const QString& ano);
// The years the view has figures for (code, blank name), the latest first, for the pick list.
QString SqlAnosPerformance(const Contexto& c);

} // namespace qor::sfc
