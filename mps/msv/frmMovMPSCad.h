#pragma once
// Menu 1.3.2.1: the open MSV deliveries of the company and unit, by planned date and product;
// print, export, and the entry form on a double-click (a listed delivery to change or delete
// it, the "Sem movimento" row for a new one). The list queries again when the entry closes.

#include "common/quadro/FormConsulta.h"

class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSCdd;

class frmMovMPSCad : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCad(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.2.1-. Cadastro de Novas Entregas"_s; }

    // The entry form open now (null when none).
    frmMovMPSCdd* cadastro() const;

    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
};

} // namespace qor
