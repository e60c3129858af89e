#pragma once
// Small pieces the MSV screens share beyond the common filter boxes (common/quadro/
// CamposConsulta.h, visible here under their plain names, the production-day test among
// them): the product search of the MSV boxes, the delivery filter check and quantities in the
// connection's decimal convention.

#include "common/base/Contexto.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"

#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

namespace qor::ModMSV {

using qor::FiltroConsulta;

using qor::AbreFilho;
using qor::ChecaDataProdutiva;
using qor::DiaProdutivo;
using qor::Ampulheta;
using qor::Aviso;
using qor::CriaCaixaData;
using qor::CriaCaixaTexto;
using qor::DataValida;
using qor::DefineDigitosData;
using qor::DigitosData;
using qor::ErroEncerra;
using qor::ExpandeCaixaData;
using qor::LigaCalendarioData;
using qor::ValidaDataFiltro;
using qor::ValidaDataFinalFiltro;
using qor::ValidaFaixa;

// F3 (or the key given) in a product box of a screen opens the item search of the unit with
// the MSV box ticked.
void LigaBuscaProduto(Contexto& c, QWidget* tela, QWidget* campo, int tecla = Qt::Key_F3);

// The delivery date range of the delivery lists (txtEntregaInicial, txtEntregaFinal).
QVector<FiltroConsulta> FaixaDeEntregas();

// The filter of the delivery lists (new deliveries, versions): the product codes cleaned
// (Limpo), then the date range and the product range checked.
bool ValidaFiltroEntregas(QLineEdit* entregaInicial, QLineEdit* entregaFinal, QLineEdit* produtoInicial,
                          QLineEdit* produtoFinal);

// A quantity as plain number text with the screens' decimal comma ("120", "35,5").
QString TextoQuantidade(const Contexto& c, double valor);
// A typed number, with a decimal comma ("1.234,5") or a decimal point ("35.5"); *ok false when
// it is none.
double NumeroDigitado(const Contexto& c, const QString& texto, bool* ok);

} // namespace qor::ModMSV
