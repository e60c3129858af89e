#pragma once
// "Copia de Turnos por Período/Subcentro": the range of subcentres a month of shifts is copied
// to. It shows the month and the source; the range's boxes take a code (apostrophes to blanks,
// padded to 15) and F2 lists the subcentres the copy can reach (sfc/tabelas/CopiaTurnos);
// "&Confirma" refuses a range without such a subcentre and otherwise hands the range over;
// "&Fim" hands nothing over (the copy is cancelled).

#include "common/quadro/FormEntrada.h"
#include "sfc/tabelas/CopiaTurnos.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSemDestinoCopia =
    u"Não existem subcentros com informações necessárias para copia no intervalo informado"_s;

class frmMovSFCCopiaTurnos : public FormEntrada {
    Q_OBJECT
public:
    // mes: "YYYYMM"; fim: the confirmed range, or nothing when the dialog closed otherwise.
    frmMovSFCCopiaTurnos(Contexto& c, const QString& mes, const QString& origem, const QString& descricao,
                         std::function<void(std::optional<sfc::FaixaSubcentros>)> fim, QWidget* pai = nullptr);

    void cmdConfirma_Click();

    QLineEdit* txtPeriodoIni;
    QLineEdit* txtSubCentro;
    QLabel* txtDescricaoSubCentro;
    QLineEdit* txtSubcentroInicial;
    QLineEdit* txtSubcentroFinal;
    QPushButton* cmdConfirma;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The dialog's month ("YYYYMM") from its period box.
    QString mes() const;
    void normaliza(QLineEdit* caixa);

    QString origem_;
    std::function<void(std::optional<sfc::FaixaSubcentros>)> fim_;
};

} // namespace qor
