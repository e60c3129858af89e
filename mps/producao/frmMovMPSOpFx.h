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

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgFaixaInicialBranco =
    u"A data de início das OPs inicial deverá ser informada. Verifique e corrija."_s;
inline const QString kMsgFaixaInicialInvalida = u"Data Inválida. Verifique e corrija."_s;
inline const QString kMsgFaixaFinalBranco =
    u"A data de início das OPs final deverá ser informada. Verifique e corrija."_s;
inline const QString kMsgFaixaFinalInvalida = u"Data final inválida. Verifique e corrija."_s;
inline const QString kMsgFaixaFinalMenor = u"Data final deverá ser maior ou igual a inicial. Verifique e corrija."_s;
inline const QString kMsgFaixaNaoPassada = u"Data deverá ser menor a hoje. Verifique e corrija."_s;
inline const QString kMsgPrevisaoBranco = u"A data de previsão deverá ser informada. Corrija e tente novamente."_s;
inline const QString kMsgPrevisaoPassada = u"Data deverá ser maior ou igual a hoje. Corrija e tente novamente."_s;

class frmMovMPSOpFx : public FormEntrada {
    Q_OBJECT
public:
    // ops: the order of each listed allocation row.
    frmMovMPSOpFx(Contexto& c, const QStringList& ops, const QString& nome = u"frmMovMPSOpFx"_s,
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
