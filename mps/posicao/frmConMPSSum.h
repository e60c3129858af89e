#pragma once
// Menu 1.5.5.3: a made product (item and revision), one MSV delivery of it (application and
// contractual date) and a quantity: the structure exploded for the quantity, each bought
// component's summed quantity set against the MRP events of that delivery (all and firm) and
// the difference; without bought components the explosion itself, by levels. Menu 1.5.5.4
// (frmConMPSSuT) is the same screen comparing made components of type "F" too.

#include "common/quadro/FormConsulta.h"

#include "mps/demanda/TelaAnalitica.h"
#include "mps/posicao/ComparacaoEstrutura.h"

class QLabel;
class QLineEdit;

namespace qor {

class frmConMPSSum : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConMPSSum(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QString::fromUtf8("1.5.5.3-. Compara Estrutura Sumarizada x Eventos do MSV"); }

    // The last query's result.
    const posicao::ResultadoComparacao& resultado() const { return resultado_; }

protected:
    // fabricados: made components (type "F") are compared too, with their procedence shown.
    frmConMPSSum(Contexto& c, const QString& nome, const QString& titulo, const QString& captionMenu, bool fabricados,
                 QWidget* pai);

private:
    void declaraComparacao(const QString& captionMenu);
    void declaraFiltros(DefinicaoConsulta& d);
    void declaraColunas(DefinicaoConsulta& d);
    void declaraRelatorio(DefinicaoConsulta& d, const QString& captionMenu);
    Conferencia confereAplicacao();
    Conferencia confereData();
    posicao::EntregaComparada entrega() const;
    QVector<LinhaCalculada> linhas() const;

    bool fabricados_ = false;
    demanda::ProdutoDigitado produto_;
    posicao::ResultadoComparacao resultado_;
    bool comparou_ = false; // the comparison layout (otherwise the explosion's)
    QLineEdit* txtCodigoItem = nullptr;
    QLineEdit* txtRevisao = nullptr;
    QLineEdit* txtAplicacao = nullptr;
    QLineEdit* txtDataCont = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QLabel* lblDescricao = nullptr;
};

} // namespace qor
