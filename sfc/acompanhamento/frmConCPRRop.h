#pragma once
// "Resumo de Ordens de Produção" (3.3.4.7): the number of production orders in each of ten
// situations for a range of issue months and applications, lateness against the server's date;
// a double-click on a situation opens its order list (frmConsOp) under the filters and the date
// of the last query, whatever the fields say since; the portrait report.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/ResumoOrdens.h"

#include <QPointer>

namespace qor::sfc {

class frmConsOp;

class frmConCPRRop : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmConCPRRop(Contexto& c, QWidget* pai = nullptr);
    FiltroResumoOrdens filtro() const;
    // The reference date of the next queries ("YYYYMMDD"; none: the server's date).
    void defineReferencia(const QString& aaaammdd) { referenciaFixa_ = aaaammdd; }
    // The condition and the reference date of the last query, which the order lists take.
    const QString& condicao() const { return condicao_; }
    const QString& referencia() const { return referencia_; }
    // The order list of a grid row (null for the heading or a row without a situation).
    frmConsOp* listaDaLinha(int linha);

private:
    bool valida();
    QString condicao_, referencia_, referenciaFixa_;
};

} // namespace qor::sfc
