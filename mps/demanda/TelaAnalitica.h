#pragma once
// What the analytic demand screens share: the base of 1.3.7 (frmMovMPSAda) and 1.3.9
// (frmMovMPSAdI), and the grid and report line 1.3.8 (frmMovMPSAds) takes from them.

#include "common/quadro/FormConsulta.h"
#include "mps/demanda/DemandaAnalitica.h"
#include "common/formas/frmGridSel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;
namespace demanda {

inline const QString kNegativoAnalitica = u"chkOpção0"_s;
inline const QString kPositivoAnalitica = u"chkOpção1"_s;
inline const QString kConsumoAnalitica = u"chkOpçãoEstq0"_s;
inline const QString kMRPAnalitica = u"chkOpçãoEstq1"_s;
inline const QString kExplosao = u"chkExplosao"_s;
inline const QString kDataLimiteAnalitica = u"txtEntregaFinal"_s;

// The screen's own: its menu entry, the report title and its parameter lines, and the starting
// products of a query (the ranges and options of `f` are filled by the base from the boxes).
struct VarianteAnalitica {
    QString menu;         // "mnuMovMPSAda"
    QString captionMenu;  // the menu entry's caption
    QString titulo;       // "ANALISE DE DEMANDA ANALÍTICA DO PLANO MESTRE DE VENDAS "
    std::function<QStringList(const FormConsulta&)> linhasFiltro;
    std::function<QVector<ProdutoInicial>(FormConsulta&, FiltrosAnalitica& f)> produtos;
};

// The base of the analytic screens: the balance sign, stock kind and "Explosão Sumarizada"
// boxes, the limit date, the grid of one row per item reached (its sorting, the two-line
// report body) and the drill-down into frmGridSel6, which serves the screen that opened it
// (the item, its description and the limit date).
class FormAnalitica : public FormConsulta, public ComSelecao {
    Q_OBJECT
public:
    const ResultadoAnalitica& resultado() const { return resultado_; }

    QLineEdit* txtEntregaFinal = nullptr;
    QCheckBox* chkNegativo = nullptr;
    QCheckBox* chkPositivo = nullptr;
    QRadioButton* optConsumo = nullptr;
    QRadioButton* optMRP = nullptr;
    QCheckBox* chkExplosao = nullptr;

protected:
    FormAnalitica(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai);
    // Declares the screen: d holds its filters; the groups, columns, grid, report and
    // drill-down are added here, a query explodes v.produtos into the rows.
    void declaraAnalitica(DefinicaoConsulta d, const VarianteAnalitica& v);

private:
    ResultadoAnalitica resultado_;
    bool produtosLidos_ = false; // the last query read starting products
};

// The product typed on the product screens (1.3.9, and the structure comparisons 1.5.5.3 and
// 1.5.5.4): the item code with its description, procedence and unit beside it, its revision
// and a quantity, each box with its check. The item must be made, active and structured (its
// label turns red once one passed; outside the whole-filter check its released revision is
// proposed); the revision one of its revisions with a structure; the quantity above 0 and at
// most 99999999.999, kept with three decimals. A screen declares the boxes with filtros() and
// calls liga() once declared; the object lives as long as the screen.
class ProdutoDigitado {
public:
    static const QString kItem, kDescricao, kProcedencia, kUnidade, kRevisao, kQuantidade; // object names

    // The item code (F2 opens `busca`), procedence and unit (read only), revision (F2: the
    // item's revisions) and quantity ("1" on opening, "0" after "&Limpar"), in this order.
    QVector<FiltroConsulta> filtros(FonteConsulta busca);
    void liga(FormConsulta& f);

    const ProdutoAnalisado& produto() const { return produto_; } // as the last item check read it
    const QString& revisao() const { return revisao_; }          // as stored, after its last check
    double quantidade() const { return quantidade_; }            // after its last check

    QLineEdit* txtCodigoItem = nullptr;
    QLabel* lblDescricao = nullptr;
    QLineEdit* lblDescProcedencia = nullptr;
    QLineEdit* lblDescUnidMedida = nullptr;
    QLineEdit* txtRevisao = nullptr;
    QLineEdit* txtQuantidade = nullptr;

private:
    Conferencia confereItem();
    Conferencia confereRevisao();
    Conferencia confereQuantidade();

    FormConsulta* form_ = nullptr;
    ProdutoAnalisado produto_;
    QString revisao_;
    double quantidade_ = 0;
};

// The grid of the analytic lists (1.3.7, 1.3.8, 1.3.9): one blank row instead of "Sem
// movimento", the item code fixed, the description taking the free width, its hint, and at
// least three rows for "&Gera Arq.".
void GradeAnalitica(DefinicaoConsulta& d);
// The report's first line of a row: code, description, family, procedence and unit.
QString LinhaItemAnalitica(const FormConsulta& f, int linha);

} // namespace demanda
} // namespace qor
