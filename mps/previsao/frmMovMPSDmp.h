#pragma once
// "Firmar Entregas Previstas" (menu 1.4.5): the unfirmed sales forecast of a range of dates
// and products becomes MSV deliveries of one application, on the forecast's dates, priority
// "0" (PrevisaoVendas.h). frmMovMPSDmD (menu 1.4.6) is the same screen with up to five days
// of the month over which each forecast quantity is shared.

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "mps/previsao/PrevisaoVendas.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgAplicacaoEmBranco = u"Aplicação inválida. Não pode estar em branco"_s;
inline const QString kMsgAplicacaoRecusada =
    u"Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"_s;
inline const QString kMsgProdutoInicialMaior = u"Produto inicial deve ser menor ou igual a final."_s;
inline const QString kMsgFirmando = u"Firmando entregas"_s;

class frmMovMPSDmp : public FormEntrada {
    Q_OBJECT
public:
    explicit frmMovMPSDmp(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* txtEntregaInicial;
    QLineEdit* txtEntregaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtAplicacao;
    QLabel* lblDescricaoAplicacao;
    QPushButton* cmdCalcular;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    void cmdCalcular_Click();
    void cmdLimpar_Click();
    // The result of the last run.
    const previsao::ResultadoFirme& ultimo() const { return ultimo_; }

protected:
    // mensal: the monthly distribution's day boxes and "Atualiza Entregas Firmes".
    frmMovMPSDmp(Contexto& c, const QString& nome, const QString& titulo, bool mensal, QWidget* pai);

    Conferencia confereDataInicial();
    Conferencia confereDataFinal();
    Conferencia confereAplicacao();
    Conferencia confereDia(int i);
    // Every check of the run, in the field order (days included for the monthly form).
    bool validaTudo();

    bool mensal_;
    std::array<QLineEdit*, 5> txtDia_{};
    QCheckBox* chkFirme_ = nullptr;

private:
    void monta(const QString& titulo);
    // The run itself; returns the message of a run that found nothing to do.
    QString firma(Contexto& c);
    previsao::ResultadoFirme ultimo_;
};

} // namespace qor
