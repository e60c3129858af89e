#pragma once
// Menu 1.3.3: master-plan versions. Lists the open MSV deliveries (or a saved version), saves
// the listed rows under a version code with the server date and time and the user, prints
// and exports the list, and deletes a version.

#include "common/quadro/FormConsulta.h"
#include "mps/msv/ConsultasMSV.h"

class QLineEdit;
class QPushButton;

namespace qor {

class frmMovMPSVpm : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSVpm(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QStringLiteral("1.3.3-. Versão de Plano Mestre"); }

    // The version check (Enter in the version code): releases "&Incluir" for a new code,
    // "&Excluir" for an existing one, and shows the saved date and time.
    void verificaVersao();
    void cmdIncluir_Click() { executaAcao(QStringLiteral("cmdIncluir")); }
    void cmdExcluir_Click() { executaAcao(QStringLiteral("cmdExcluir")); }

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
