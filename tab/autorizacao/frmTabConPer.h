#pragma once
// "Consulta Autorizações" (menu 9.1.3): who holds which grant, for ranges of companies, users
// and function codes. The grid groups the grants: a line of the user, a line of each company
// with its grants under it and a line counting them, an empty line before the next user. A
// catalogue caption with "&" shows without it, underlined, and prints with "* " before it.
// Ranges that hold no grant at all are refused before the grid is touched; grants only of
// unknown users or companies leave the hidden "Sem movimento", which still prints.

#include "common/quadro/FormConsulta.h"

class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmTabConPer : public FormConsulta {
    Q_OBJECT
public:
    explicit frmTabConPer(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"9.1.3-. Consulta Permissões"_s; }

    QLineEdit* txtEmpresaInicial = nullptr;
    QLineEdit* txtEmpresaFinal = nullptr;
    QLineEdit* txtMatriculaInicial = nullptr;
    QLineEdit* txtMatriculaFinal = nullptr;
    QLineEdit* txtFuncaoInicial = nullptr;
    QLineEdit* txtFuncaoFinal = nullptr;

protected:
    void executaConsulta() override;
};

} // namespace qor
