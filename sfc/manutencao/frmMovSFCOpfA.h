#pragma once
// "Operações para a OP" (menu 3.2.6): the start date and hour of one operation of an order's
// operation sheet. The order's operations are listed by start (optionally each with its
// component allocations); an order in process is asked about, and an order that has limit rows
// asks whether to take it out of the programming (its limit rows deleted at once) or keep it
// (the new start then tested against the limits, and the later operations rescheduled).
// "&Alterar" writes through InicioOP::AlteraInicioFO.

#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/FormEntrada.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class Grade;

inline const QString kMsgInicioAntesDaOP = u"Data\\hora informada menor a data de inicio da OP."_s;

class frmMovSFCOpfA : public FormEntrada {
    Q_OBJECT
public:
    explicit frmMovSFCOpfA(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* txtOP = nullptr;
    QLabel* lblDescricaoOP = nullptr;
    QLineEdit* txtProduto = nullptr;
    QLineEdit* txtRevisao = nullptr;
    QLabel* lblDescricaoProduto = nullptr;
    QLineEdit* txtOperacao = nullptr;
    QLineEdit* txtPrioridade = nullptr;
    QLineEdit* txtDataInicio = nullptr;
    QLineEdit* txtHoraInicio = nullptr;
    QCheckBox* chkAlocacaoFO = nullptr;
    QPushButton* cmdAlterar = nullptr;
    Grade* grdconsulta() const { return grdconsulta_; }

    // Whether the order keeps its programming (its limits tested, later operations rescheduled).
    bool manterProgramacao() const { return manter_; }

    void LoadGridSubFO();
    void cmdAlterar_Click();
    void grdconsulta_DblClick(int linha);
    void grdconsulta_Cabecalho(int coluna);

protected:
    void aoAtivar() override;

private:
    // The grid's hint: with the allocations shown it does not offer sorting.
    void defineDicaGrade();
    Conferencia confereOP();
    Conferencia confereOperacao();
    Conferencia confereData();
    Conferencia confereHora();

    Grade* grdconsulta_ = nullptr;
    QVector<ColunaConsulta> colunas_;
    bool alterna_ = false;
    bool manter_ = false;
    bool ativado_ = false;
};

} // namespace qor
