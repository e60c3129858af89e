#pragma once
// The frame of the four explosion windows of the production plan (exploded, by shifts, daily,
// imploded): the plan filters of FormPlano opening on "Início" with the focus in the start
// date, the period hints, and for the daily window both dates required within one year and
// the button "&Relatório  Semanal" (enabled with "&Imprimir"). Each window adds only its query and columns.

#include "sfc/plano/FormPlano.h"

#include <functional>

class QPushButton;

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgAnoDiferente = u"Ano da data final deve ser igual ao ano da data inicial"_s;

struct OpcoesExplosao {
    bool diario = false; // the daily window: both dates in one year, the weekly report button
};

class FormExplosao : public FormPlano {
    Q_OBJECT
public:
    QPushButton* cmdImprimirSem() const { return cmdImprimirSem_; }

protected:
    FormExplosao(Contexto& c, const QString& nome, const QString& titulo, OpcoesExplosao o = {}, QWidget* pai = nullptr);
    // Declares the window: the shared filters, its columns and statement; 3 fixed columns (4 in
    // the daily window), the description column elastic, no sorting by the headings; the totals
    // grid "grdconsultaT" under the result when the window declares its totals rows (the daily
    // window does not).
    void declaraExplosao(DefinicaoConsulta d);

private:
    OpcoesExplosao opcoes_;
    QPushButton* cmdImprimirSem_ = nullptr;
};

} // namespace qor::sfc
