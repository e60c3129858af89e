#pragma once
// Texts the follow-up reports share: the date-range texts of the page headings, and the planned,
// realised and percentage figures at their print columns (a wider figure grows to the left,
// never cut).

#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/plano/FiltroPlano.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace qor::sfc {

// "DATA DE INÍCIO DE: 01/02/2026 ATÉ 28/02/2026", "... A PARTIR DE: ...", "... ATÉ: ...",
// "DATA DE INÍCIO : TODAS " (dates "YYYYMMDD" or empty).
QString TextoDatasAcomp(const QString& nome, const QString& inicial, const QString& final);

// The date line of the reports by material family: the start dates at 1, the need dates at 48,
// and with "Em Processo" or "Encerradas" the effectivation dates at 103.
QString LinhaDatasFamilia(const FiltroProducaoFamilia& f);

// "- STATUS DE OP: ABERTAS EM PROCESSO ENCERRADAS", each ticked status.
QString TextoStatusAcomp(const StatusOP& s);

// The three figures of a row right-aligned in 16, 16 and 10 characters from columns 112, 129
// and 146.
void ColocaValores(QString& linha, const QString& prevista, const QString& realizada, const QString& percentual);

// The column heading line: the texts at their columns, then "QTD. A PRODUZIR", "QTD. PRODUZIDA"
// and "% ATENDIDO".
QString TitulosValores(const QVector<QPair<int, QString>>& textos);

// A line of texts at their columns.
QString LinhaEm(const QVector<QPair<int, QString>>& textos);

} // namespace qor::sfc
