#pragma once
// The filters of the occupation forms (master schedule and MRP) filled as a user types them.

#include "common/ocupacao/FormOcupacao.h"

#include <QLineEdit>
#include <QString>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

inline void Filtros(FormOcupacao& f, const QString& ini, const QString& fim, const QString& ci = QString(),
                    const QString& cf = u"ZZZZZZZZZZZZZZZ"_s)
{
    f.txtEntregaInicial()->setText(ini);
    f.txtEntregaFinal()->setText(fim);
    f.txtCentroTrabalhoInicial()->setText(ci);
    f.txtCentroTrabalhoFinal()->setText(cf);
}

} // namespace qor::teste
