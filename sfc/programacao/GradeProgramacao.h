#pragma once
// The grid and the report of the programme screen (frmMovSFCSfo): the values each grid row
// keeps in its record, the columns the grid shows of them, a grid row made from a programme's
// row (the unmet hours in red, the wait for another subcentre in green), the printed line of a
// grid row and the report's heading, and the row over the grid with the carried hours and the
// legend of those colours.

#include "common/quadro/DefinicaoConsulta.h"
#include "sfc/programacao/Leitura.h"
#include "sfc/programacao/Motor.h"

class QLabel;
class QVBoxLayout;
class QWidget;

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

// The values of a grid row the screen reads by name (the record keeps every text of
// TextosLinha; family, revision, the sort keys and the slot's setup and qualification are
// values of the record only).
inline const QString kCampoOP = u"OP"_s;
inline const QString kCampoProduto = u"Produto"_s;
inline const QString kCampoRevisao = u"Revisao"_s;
inline const QString kCampoDescricao = u"Descricao"_s;
inline const QString kCampoOperacao = u"Operacao"_s;
inline const QString kCampoDataSugestao = u"DataSugestao"_s;
inline const QString kCampoHoraSugestao = u"HoraSugestao"_s;

QVector<ColunaConsulta> ColunasProgramacao();

// The grid row of a programme's row: its texts and alerts in the record, its colours.
LinhaCalculada LinhaGradeProgramacao(const LinhaProgramacao& l);

// The report: its title, the column titles, the filter line of what the programme was computed
// for, and the printed line of a grid row from its record (rows without one print nothing).
inline const QString kTituloRelatorioProgramacao = u"PROGRAMA DE PRODUÇÃO"_s;
extern const QString kTitulosRelatorioProgramacao;
QString LinhaFiltroProgramacao(const ParametrosProgramacao& p);
QStringList LinhaImpressaProgramacao(const Registro& r);

// The carried hours ("Saldo Anterior", a framed value that starts at "0") and the legend of the
// grid's colours, put at the top of the grids' column `corpo` of the screen; returns the
// carried hours' label.
QLabel* CriaSaldoELegenda(QWidget* tela, QVBoxLayout* corpo);

} // namespace qor::sfc
