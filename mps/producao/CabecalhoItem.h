#pragma once
// What the forms of an item's production orders share (the generation form, the order list,
// and the requisitions of an item beside them): the head with the item's code and description,
// and the columns of a list of orders.

#include "common/quadro/DefinicaoConsulta.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace qor {

using namespace Qt::Literals::StringLiterals;

// A sunken frame that keeps its height (a code's description, a planning value).
QLabel* MolduraFixa(QWidget* pai, const QString& nome, int largura);

// The head of the order forms of an item, on row 0 of their filter grid: "Código do Item", the
// item's code (read only, out of the tab order) and its description over `colunas` columns.
void CriaCabecalhoItem(QWidget* tela, QGridLayout* g, QLineEdit*& txtProduto, QLabel*& lblDescricaoProduto,
                       int colunas);
// The item an opener hands over: its code (apostrophes out, padded to 16) and its description
// (without trailing blanks).
void MostraItem(QLineEdit* txtProduto, QLabel* lblDescricaoProduto, const QString& item, const QString& descricao);

// The fields of an order's row that the forms read: its number, its kind (free, in process),
// its start date and time.
inline const QString kCampoOP = u"OP"_s;
inline const QString kCampoTipo = u"TIPO"_s;
inline const QString kCampoInicio = u"DATA_INI"_s;
inline const QString kCampoHoraInicio = u"HORA_INI"_s;

// The visible columns of a list of production orders (the item's code after the order's number
// with `comItem`); start date and time, need date and quantity sort by the row's own values.
QVector<ColunaConsulta> ColunasOrdens(bool comItem);

} // namespace qor
