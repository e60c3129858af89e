#pragma once
// Menu 1.3.3: master-plan versions. Lists the open MSV deliveries (or a saved version), saves
// the listed rows under a version code with the server date and time and the user, prints
// and exports the list, and deletes a version.

#include "common/quadro/FormConsulta.h"
#include "mps/msv/ConsultasMSV.h"

class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSVpm : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSVpm(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.3-. Versão de Plano Mestre"_s; }

    // The version check (Enter in the version code): releases "&Incluir" for a new code,
    // "&Excluir" for an existing one, and shows the saved date and time.
    void verificaVersao();
    void cmdIncluir_Click() { executaAcao(u"cmdIncluir"_s); }
    void cmdExcluir_Click() { executaAcao(u"cmdExcluir"_s); }

    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtCodigoVersao;
    QLineEdit* txtDataVersao;
    QLineEdit* txtHoraVersao;
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;

private:
    ModMSV::Versao versao_;
};

} // namespace qor
