#pragma once
// The statements of the function query (frmGridConFun): the menu functions whose description
// matches a typed text, among those the user holds for the company or in the whole catalogue.

#include <QString>

namespace qor {

struct Contexto;

// The LIKE on the description: a text with "%" or "_" as typed, any other as "%text%".
QString LikeDescricao(const Contexto& c, const QString& tabela, const QString& texto);
// Whether the user holds any grant for the company.
QString SqlTemPermissao(const Contexto& c, const QString& tabMatr);
// Whether any function matches the search.
QString SqlConfereBusca(const Contexto& c, const QString& tabMatr, const QString& tabMenu, const QString& texto,
                        bool comPermissao);
// The list: the matching functions and, with `todos`, the submenus that lead to them.
QString SqlFuncoes(const Contexto& c, const QString& tabMatr, const QString& tabMenu, const QString& texto,
                   bool comPermissao, bool todos);

} // namespace qor
