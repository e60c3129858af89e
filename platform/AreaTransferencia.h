#pragma once
// The clipboard, as plain text.

#include <QString>

namespace plat {

void LimpaAreaTransferencia();
void CopiaParaAreaTransferencia(const QString& texto);
QString TextoAreaTransferencia();

} // namespace plat
