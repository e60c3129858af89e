#pragma once
// Menu 1.3.3: master-plan versions. Lists the open MSV deliveries (or a saved version), saves
// the listed rows under a version code with the server date and time and the user, prints
// and exports the list, and deletes a version.

#include "common/quadro/FormBase.h"
#include "mps/msv/ConsultasMSV.h"

class QLineEdit;
class QPushButton;

namespace qor {

class Grade;
class Relatorio;

class frmMovMPSVpm : public FormBase {
    Q_OBJECT
public:
    explicit frmMovMPSVpm(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QStringLiteral("1.3.3-. Versão de Plano Mestre"); }

    bool validaEntregaInicial();
    bool validaEntregaFinal();
    // The version check (Enter in the version code): enables "&Incluir" for a new code,
    // "&Excluir" for an existing one, and shows the saved date and time.
    void verificaVersao();
    bool ValidaFiltrosVersao();
    void cmdConsultar_Click();
    void cmdIncluir_Click();
    void cmdExcluir_Click();
    void cmdImprimir_Click();
    void cmdGeraArq_Click();
    void cmdLimpar_Click();

    QLineEdit* txtEntregaInicial = nullptr;
    QLineEdit* txtEntregaFinal = nullptr;
    QLineEdit* txtProdutoInicial = nullptr;
    QLineEdit* txtProdutoFinal = nullptr;
    QLineEdit* txtCodigoVersao = nullptr;
    QLineEdit* txtDataVersao = nullptr;
    QLineEdit* txtHoraVersao = nullptr;
    Grade* grdconsulta = nullptr;
    QPushButton* cmdGeraArq = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void desabilitaIncluirExcluir();
    void imprimeCabecalho(Relatorio& r);

    ModMSV::Versao versao_;
    QList<ModMSV::LinhaVersao> linhas_; // the deliveries the grid shows
};

} // namespace qor
