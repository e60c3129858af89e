#pragma once
// Small text routines of every screen: the report header code, positions, control characters,
// accents, doubled backslashes, and whether a folder exists.

#include "common/base/Contexto.h"

#include <QString>

namespace qor {

// The identification of a report header: the module code, " -", the title up to and including
// its first "-", and a blank.
QString CodigoRelatorio(const Contexto& c, const QString& titulo);
// 1-based position of the first occurrence; 0 when absent.
int PosicaoTexto(const QString& procurado, const QString& texto);
// The texts below are changed in place and returned.
// Every character below code 32 becomes a blank.
QString TiraCaracteresControle(QString& texto);
// Accented letters made plain, some symbols blanked; the length stays.
QString TiraAcentos(QString& texto);
// Every "\" doubled, respectively every doubled one made single.
QString DobraBarras(QString& texto);
QString DesdobraBarras(QString& texto);
// True when the path (a folder or a file) exists.
bool DiretorioExiste(const QString& caminho);

// Only the digits of a text, in their order ("12/03/2026" gives "12032026").
QString Digitos(const QString& texto);

} // namespace qor
