#pragma once
// What the two analytic demand screens share (1.3.7 frmMovMPSAda, 1.3.9 frmMovMPSAdI): the
// boxes of balance sign, stock kind and "Explosão Sumarizada", the grid of one row per item
// reached, its sorting, the two-line report body and the selection pop-up frmGridSel6, which
// serves the screen that opened it.

#include "common/quadro/FormConsulta.h"
#include "mps/demanda/DemandaAnalitica.h"
#include "mps/demanda/frmGridSel.h"

namespace qor {

class CatalogoForms;
class frmGridSel;

namespace demanda {

inline const QString kNegativoAnalitica = QStringLiteral("chkOpção0");
inline const QString kPositivoAnalitica = QStringLiteral("chkOpção1");
inline const QString kConsumoAnalitica = QStringLiteral("chkOpçãoEstq0");
inline const QString kMRPAnalitica = QStringLiteral("chkOpçãoEstq1");
inline const QString kExplosao = QStringLiteral("chkExplosao");
inline const QString kDataLimiteAnalitica = QStringLiteral("txtEntregaFinal");

// The screen's own: its form and menu entry, the report title and its parameter lines.
struct VarianteAnalitica {
    QString menu;         // "mnuMovMPSAda"
    QString captionMenu;  // the menu entry's caption
    QString titulo;       // "ANALISE DE DEMANDA ANALÍTICA DO PLANO MESTRE DE VENDAS "
    std::function<QStringList(const FormConsulta&)> linhasFiltro;
};

// The groups, columns, grid options, report and drill-down of an analytic screen; `linhas`
// (the rows of a query) and the filters stay the screen's. The drill-down opens frmGridSel6
// with the screen as its opener (the item, its description and the limit date).
void DeclaraAnalitica(DefinicaoConsulta& d, FormConsulta& f, const VarianteAnalitica& v,
                      std::function<const CatalogoForms*()> catalogo, QPointer<frmGridSel>* popup);

// The grid of the analytic lists (1.3.7, 1.3.8, 1.3.9): one blank row instead of "Sem
// movimento", the item code fixed, the description taking the free width, its hint, and at
// least three rows for "&Gera Arq.".
void GradeAnalitica(DefinicaoConsulta& d);
// The report's first line of a row: code, description, family, procedence and unit.
QString LinhaItemAnalitica(const FormConsulta& f, int linha);

// After the declaration: "Explosão Sumarizada" under the stock frame instead of a column of its
// own, so the form fits a 1280-pixel screen.
void ArrumaExplosao(FormConsulta& f);

// The balance options of the boxes as they stand.
void LeOpcoesAnaliticas(const ValoresFiltro& v, FiltrosAnalitica& f);

// One grid row per item (a negative balance in red).
QVector<LinhaCalculada> LinhasAnaliticas(const ResultadoAnalitica& r);

} // namespace demanda
} // namespace qor
