#pragma once
// Help documents and attachment folders.
//
// Help documents: the folder HELP of the program folder holds one document per menu
// function (named by its function code, such as 1321) and one per program (named by the
// program, such as QorMps), each as .DOC, .TXT, .PDF or .CHM (the first that exists, in
// this order). Names are matched without regard to letter case.

#include "common/base/Contexto.h"

#include <QString>

namespace qor {

// Full path of the help document for a function code or program name; empty when the name
// is blank, the folder is missing or no document exists.
QString DocumentoAjuda(const QString& pastaPrograma, const QString& nome);

// Opens the help document with the desktop's opener. A missing folder or document does
// nothing; an opener that cannot be started shows the standard error box.
void AbreAjuda(const Contexto& c, const QString& nome);

// The default folder of the e-mail attachments: option "1" the first one (LocalEmail), any
// other the second (LocalAnexo), from the one row of PARAMPIMPEMAIL, doubled backslashes
// made single. Without the row a warning and an empty text; both folders blank gives an
// empty text silently.
QString DiretorioAnexo(const Contexto& c, const QString& opcao);

} // namespace qor
