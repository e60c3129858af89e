#pragma once
// "Consulta Ordens de Produção em Processo" (3.3.5.1): per application (a bold row with its
// description) the orders in process that have shop-floor reports, each with its latest closed
// report and the days it has been queuing since; the closed-reports subtotal and the
// application's total; the general total in the totals grid; a report page per application.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/OrdensProcesso.h"

#include <QDateTime>

namespace qor::sfc {

class frmMovSFCWip : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCWip(Contexto& c, QWidget* pai = nullptr);
    const ResultadoProcesso& resultado() const { return resultado_; }
    // The moment the queue days count to (none: the server's clock, read once per query).
    void defineAgora(const QDateTime& agora) { agora_ = agora; }

protected:
    void imprime() override;

private:
    FiltroProcesso filtro() const;
    bool valida();
    QVector<LinhaCalculada> linhas();
    ResultadoProcesso resultado_;
    QDateTime agora_;
};

} // namespace qor::sfc
