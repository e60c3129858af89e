#pragma once
// The frame of the four explosion windows of the production plan (exploded, by shifts, daily,
// imploded): the plan filters of FormPlano opening on "Início" with the focus in the start
// date, the period hints, and for the daily window both dates required within one year and
// the button "&Relatório  Semanal" (enabled with "&Imprimir"). Each window adds only its query and columns.

#include "sfc/plano/FormPlano.h"

#include <functional>

class QPushButton;

namespace qor::sfc {

inline const QString kMsgAnoDiferente = QStringLiteral("Ano da data final deve ser igual ao ano da data inicial");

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
    // grid "grdconsultaT" under the result (not in the daily window): the frame's when the
    // window declares its totals rows, otherwise filled by consultaComTotais.
    void declaraExplosao(DefinicaoConsulta d);
    // The course of a query with a totals grid: the result grid's heading, `carga` filling it
    // (true when the plan had rows; otherwise "Sem movimento"), then the totals grid headed by
    // the columns `colunasTotais` with the rows `totais` gives. A capacity error keeps the rows
    // loaded and shows the totals gathered so far.
    void consultaComTotais(const QStringList& cabecalho, const QVector<int>& alinhamentos, const QVector<int>& colunasTotais,
                           const std::function<bool()>& carga, const std::function<QVector<QStringList>()>& totais);

private:
    OpcoesExplosao opcoes_;
    QPushButton* cmdImprimirSem_ = nullptr;
};

} // namespace qor::sfc
