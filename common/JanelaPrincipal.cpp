/*
 * Puts an MDI area in the centre of the main window and builds the caption once from the context,
 * so a company name set later does not reach it.
 */
#include "common/JanelaPrincipal.h"

#include <QMdiArea>

namespace qor {

JanelaPrincipal::JanelaPrincipal(Contexto& c, QWidget* pai) : QMainWindow(pai), c_(c), area_(new QMdiArea(this))
{
    setCentralWidget(area_);
    setWindowTitle(c_.programa.nomeProduto + QStringLiteral(" - Versão ") + QString::number(c_.programa.versaoMaior) +
                   QLatin1Char('.') + QString::number(c_.programa.versaoMenor) + QStringLiteral(" Rev. ") +
                   QString::number(c_.programa.revisao) + QStringLiteral(" - ") + c_.gNomeEmpresa);
}

} // namespace qor
