#pragma once
// "Evento Detalhado": one MRP event on one read-only screen: the event (kind, procedence,
// item, unit, its three dates and three quantities, the structure quantity), the MSV delivery
// it belongs to (application, status, dates, quantities, product), and its parent and child
// events (EventoDetalhado.h). Every focus of the event box reads it again and hands the focus
// to "&Fim"; "&Fim" closes it, and the opener (the events query's pop-up, or a query that
// opens it from its grid) gets its window back.

#include "common/formas/frmGridSel.h"
#include "common/quadro/FormEntrada.h"

class QLabel;
class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPREveD : public FormEntrada, public RecebeItemSelecao {
    Q_OBJECT
public:
    explicit frmConCPREveD(Contexto& c, const QString& nome = u"frmConCPREveD"_s, QWidget* pai = nullptr);

    // The pop-up hands over the event of the row (ItemSelecao::evento).
    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;
    void defineEvento(const QString& evento, const QString& chaveTela = QString());
    const QString& chaveTela() const { return chaveTela_; }

    // Reads the event, its delivery, parent and child into the boxes.
    void CarregaEvento();

    // The boxes of one event section (the event, "Evento Pai ", "Evento Filho ").
    struct Secao {
        QLineEdit *evento = nullptr, *procedencia = nullptr, *codigoItem = nullptr, *rvItem = nullptr;
        QLineEdit *inicio = nullptr, *termino = nullptr, *limite = nullptr;
        QLineEdit *qtdBruta = nullptr, *qtdAlocada = nullptr, *qtdNec = nullptr, *qtdEst = nullptr;
        QLabel *tipo = nullptr, *descProcedencia = nullptr, *descricaoItem = nullptr, *procedenciaItem = nullptr,
               *unidade = nullptr;
    };
    QLineEdit* txtEvento = nullptr;
    Secao evento, eventoPai, eventoFilho;
    QLineEdit *txtAplicacao = nullptr, *txtInicioMSV = nullptr, *txtPrevistaMSV = nullptr, *txtContratualMSV = nullptr,
              *txtQtdEncMSV = nullptr, *txtQtdSaldoMSV = nullptr, *txtProduto = nullptr, *txtRvProd = nullptr;
    QLabel *lblStatusMSV = nullptr, *lblDescricaoProduto = nullptr, *lblDescProcedenciaP = nullptr,
           *lblDescUnidMedidaP = nullptr;

protected:
    void aoAtivar() override;

private:
    Secao criaSecao(const QString& sufixo, bool completa);
    QString chaveTela_;
    bool lido_ = false;
};

} // namespace qor
