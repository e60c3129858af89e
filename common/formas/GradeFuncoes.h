#pragma once
// The grid and the report lines of the function query (frmGridConFun): the values each listed
// function keeps in its record, the grid's columns, which functions belong to the running
// program, a function of the statement as a grid row and a grid row's report line.

#include "common/quadro/DefinicaoConsulta.h"

#include <QSet>

namespace plat {
class Registros;
}

namespace qor {

class JanelaPrincipal;
class Relatorio;

namespace funcoes {

using namespace Qt::Literals::StringLiterals;

inline const QString kSemMovimento = u"Sem movimento"_s;

// The record of a listed function: its code (the colour rule; the statement's field of that
// name), the menu entry it stands for (the double-click), its description and module (the
// cells and the report) and whether it is a submenu (underlined, the report's mark).
inline const QString kFuncao = u"Funcao"_s;
inline const QString kMenu = u"Menu"_s;
inline const QString kDescricao = u"Descricao"_s;
inline const QString kModulo = u"Modulo"_s;
inline const QString kSubmenu = u"Submenu"_s;

// The grid: the description indented by menu depth, then its module; a header click sorts
// nothing.
QVector<ColunaConsulta> Colunas();
// The codes of the running program's menu functions (an entry without a code of its own
// stands under the previous entry's).
QSet<QString> FuncoesDoPrograma(const JanelaPrincipal* j);
bool DoPrograma(const Registro& r, const QSet<QString>& programa);
// A function of the statement as a grid row: its description after a "-" for each character
// of its code, a submenu's access-key mark left out; the running program's functions in red.
LinhaCalculada LinhaFuncao(const plat::Registros& rs, const QSet<QString>& programa);
// A listed function's report line: a submenu marked "*", then its module.
void ImprimeFuncao(Relatorio& r, const Registro& x);

} // namespace funcoes
} // namespace qor
