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

    // The version check (Enter in the version code): enables "&Incluir" for a new code,
    // "&Excluir" for an existing one, and shows the saved date and time.
    void verificaVersao();
    bool ValidaFiltrosVersao();
    void cmdIncluir_Click();
    void cmdExcluir_Click();

    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtCodigoVersao;
    QLineEdit* txtDataVersao;
    QLineEdit* txtHoraVersao;
    QPushButton* cmdIncluir;
    QPushButton* cmdExcluir;

protected:
    void executaConsulta() override;
    void imprime() override;
    void limpaFiltros() override;

private:
    void desabilitaIncluirExcluir();

    ModMSV::Versao versao_;
    QList<ModMSV::LinhaVersao> linhas_; // the deliveries the grid shows
};

} // namespace qor
