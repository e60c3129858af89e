#pragma once
// The import of a setup-time file into the company (opened from "I&mportação" of the
// setup-time table): the file chosen in the drive, folder and file lists is read line by line,
// every line's outcome listed under "Ocorrências de Processamento" (sfc/tabelas/TemposPreparo).

#include "common/quadro/FormBase.h"

class QPushButton;

namespace qor {

class ListasArquivo;

class frmMovSFCSesI : public FormBase {
    Q_OBJECT
public:
    explicit frmMovSFCSesI(Contexto& c, QWidget* pai = nullptr);

    void cmdEfetivar_Click();
    void cmdLimpar_Click();

    ListasArquivo* listas;
    QPushButton* cmdEfetivar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
};

} // namespace qor
