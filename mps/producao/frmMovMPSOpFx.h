#pragma once
// "Alteração de Datas de início da OP por Faixa": every order listed by the allocations list
// that starts in a range of past dates moves to one new start (today or later, a production
// day), each order once and in its own transaction; orders that may not move (closed, printed,
// with shop-floor reports, in process) are passed over, and a locked one stays where it was
// while the others go on. The form stays open; closing it returns to the list, read again.
//
// QorSlP carries it as frmMovSLPOpFx.

#include "common/quadro/FormEntrada.h"

#include <QStringList>

class QLineEdit;

namespace qor {

inline const QString kMsgFaixaInicialBranco =
    QStringLiteral("A data de início das OPs inicial deverá ser informada. Verifique e corrija.");
inline const QString kMsgFaixaInicialInvalida = QStringLiteral("Data Inválida. Verifique e corrija.");
inline const QString kMsgFaixaFinalBranco =
    QStringLiteral("A data de início das OPs final deverá ser informada. Verifique e corrija.");
inline const QString kMsgFaixaFinalInvalida = QStringLiteral("Data final inválida. Verifique e corrija.");
inline const QString kMsgFaixaFinalMenor = QStringLiteral("Data final deverá ser maior ou igual a inicial. Verifique e corrija.");
inline const QString kMsgFaixaNaoPassada = QStringLiteral("Data deverá ser menor a hoje. Verifique e corrija.");
inline const QString kMsgPrevisaoBranco = QStringLiteral("A data de previsão deverá ser informada. Corrija e tente novamente.");
inline const QString kMsgPrevisaoPassada = QStringLiteral("Data deverá ser maior ou igual a hoje. Corrija e tente novamente.");

class frmMovMPSOpFx : public FormEntrada {
    Q_OBJECT
public:
    // ops: the order of each listed allocation row.
    frmMovMPSOpFx(Contexto& c, const QStringList& ops, const QString& nome = QStringLiteral("frmMovMPSOpFx"),
                  QWidget* pai = nullptr);

    QLineEdit* txtInicial = nullptr;
    QLineEdit* txtFinal = nullptr;
    QLineEdit* txtNovaData = nullptr;
    QPushButton* cmdCalcular = nullptr;

    bool enter(QWidget* caixa) { return confere(caixa); }
    void cmdCalcular_Click();
    // The orders the last "&Alterar" moved.
    int movidas() const { return movidas_; }

private:
    Conferencia confereInicial();
    Conferencia confereFinal();
    Conferencia confereNovaData();

    QStringList ops_;
    int movidas_ = 0;
};

} // namespace qor
