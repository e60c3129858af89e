/*
 * Ties the item search to the MSV product boxes, checks the filter of the delivery lists and turns
 * quantities into text and back. Each function stands alone and keeps no state; the checks and the
 * number reading are handed to the shared qor helpers.
 */
#include "mps/msv/CamposMSV.h"
#include "common/base/Numeros.h"

#include "common/quadro/FormBase.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/sessao/MostraErro.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/base/Contexto.h"
#include "mps/msv/ConsultasMSV.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModMSV {

void LigaBuscaProduto(Contexto& c, QWidget* tela, QWidget* campo, int tecla)
{
    LigaBuscaItem(c, tela, campo, true, {{ParMSV, 0}}, tecla);
}

QVector<FiltroConsulta> FaixaDeEntregas()
{
    return FaixaDeDatas(u"txtEntregaInicial"_s, u"txtEntregaFinal"_s, u"Entrega"_s,
                        u"Informe a data de entrega inicial. F2 - Consulta Calendário."_s,
                        u"Informe a data de entrega final. F2 - Consulta Calendário."_s);
}

bool ValidaFiltroEntregas(QLineEdit* entregaInicial, QLineEdit* entregaFinal, QLineEdit* produtoInicial,
                          QLineEdit* produtoFinal)
{
    // The cleaned codes go back into the boxes even when a date check then fails; the first
    // failure stops the rest.
    produtoInicial->setText(Limpo(produtoInicial->text(), kLargProduto));
    produtoFinal->setText(Limpo(produtoFinal->text(), kLargProduto));
    return ValidaDataFiltro(entregaInicial) && ValidaDataFinalFiltro(entregaInicial, entregaFinal) &&
           ValidaFaixa(produtoInicial, produtoFinal, u"Produto inicial deve ser menor ou igual a final."_s);
}

QString TextoQuantidade(const Contexto&, double valor)
{
    // 120 gives "120.000", loses zeros down to "120." and then the point; the loop ends there, so
    // the zero of 120 stays.
    QString t = QString::number(valor, 'f', 3);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

double NumeroDigitado(const Contexto&, const QString& texto, bool* ok)
{
    // qor:: is needed, as the plain name finds this function, which hides the other.
    const std::optional<double> v = qor::NumeroDigitado(texto);
    if (ok)
        *ok = v.has_value();
    return v.value_or(0.0);
}

} // namespace qor::ModMSV
