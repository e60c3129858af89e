/*
 * Forwards to Qt's application clipboard, so a QGuiApplication must exist first; reading gives an
 * empty string when it holds no text.
 */
#include "platform/AreaTransferencia.h"

#include <QClipboard>
#include <QGuiApplication>

namespace plat {

void LimpaAreaTransferencia() { QGuiApplication::clipboard()->clear(); }

void CopiaParaAreaTransferencia(const QString& texto) { QGuiApplication::clipboard()->setText(texto); }

QString TextoAreaTransferencia() { return QGuiApplication::clipboard()->text(); }

} // namespace plat
