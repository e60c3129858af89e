#pragma once
// Menu 1.3.2.1: the open MSV deliveries of the company and unit, by planned date and product;
// print, export, and the entry form on a double-click (a listed delivery to change or delete
// it, the "Sem movimento" row for a new one). The list queries again when the entry closes.

#include "common/quadro/FormBase.h"

#include <QPointer>
#include <array>

class QLineEdit;
class QPushButton;

namespace qor {

class Grade;
class frmMovMPSCdd;

class frmMovMPSCad : public FormBase {
    Q_OBJECT
public:
    explicit frmMovMPSCad(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QStringLiteral("1.3.2.1-. Cadastro de Novas Entregas"); }

    bool ValidaParametros();
    void cmdConsultar_Click();
    void cmdImprimir_Click();
    void cmdGeraArq_Click();
    void cmdLimpar_Click();
    void grdconsulta_DblClick(int linha);
    void grdconsulta_Click(int coluna);
    // The entry form closed: enable this form and query again.
    void retornoDoCadastro();

    frmMovMPSCdd* cadastro() const;

    QLineEdit* txtEntregaInicial = nullptr;
    QLineEdit* txtEntregaFinal = nullptr;
    QLineEdit* txtProdutoInicial = nullptr;
    QLineEdit* txtProdutoFinal = nullptr;
    Grade* grdconsulta = nullptr;
    QPushButton* cmdGeraArq = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;
    std::array<QLineEdit*, 10> ChaveRel{};
    QLineEdit* QChaveRel = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool validaEntregaInicial();
    bool validaEntregaFinal();
    void imprimeCabecalho(class Relatorio& r);
    void terminaGrade();

    bool alterna_ = false;
    QPointer<frmMovMPSCdd> cadastro_;
};

} // namespace qor
