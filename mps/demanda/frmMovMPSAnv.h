#pragma once
// Menu 1.3.4.1: the virtual stock of the items of ranges of material family, item, planner,
// procedence and lead time, date by date up to a limit date (EstoqueVirtual.h), with item and
// family totals, the balance selection, the report, and the selection pop-up frmGridSel3 on a
// double-click on a dated row. The critical items of menu 1.3.4.2 (frmMovMPSAnd) are this
// screen with a table of differences (Variante).

#include "common/quadro/FormConsulta.h"
#include "mps/demanda/EstoqueVirtual.h"
#include "common/formas/frmGridSel.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSAnv : public FormConsulta, public ComSelecao {
    Q_OBJECT
public:
    explicit frmMovMPSAnv(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.3.4.1-. Analise de Estoque Virtual"_s; }

    const demanda::ResultadoEstoque& resultado() const { return resultado_; }
    // The ranges of the last query as the statement got them.
    const demanda::FaixasItens& faixas() const { return faixas_; }

    // What the critical items change in this screen.
    struct Variante {
        QString nome, titulo, membro, tituloMenu;
        bool porData = true; // dated rows under each item, and its total row
        // The filters and groups after the lead times (the date and the balance selection).
        // Declared while the base screen is being built, so it gets no screen: a check that
        // needs the variant's own members reaches them from the form its check is handed.
        std::function<void(DefinicaoConsulta&)> filtros;
        // A check of the groups after the declared ones (none: nothing more).
        std::function<Conferencia(frmMovMPSAnv&)> confere;
        std::function<demanda::ResultadoEstoque(frmMovMPSAnv&, const demanda::FaixasItens&)> analisa;
        // The date the pop-up hands over ("DDMMYYYY") for an item row.
        std::function<QString(frmMovMPSAnv&, const Registro&)> data;
        // The report: its title line, the filter lines, the column titles and each row's lines.
        std::function<QString(const frmMovMPSAnv&)> titulo2;
        std::function<QStringList(const frmMovMPSAnv&)> linhasFiltro;
        QStringList titulos;
        std::function<QStringList(frmMovMPSAnv&, int linha)> linhas;
    };
    // The ranges, from the boxes checked by "&Consultar".
    demanda::FaixasItens faixasDosFiltros() const;
    // A range as the report names it: "first ATÉ last ".
    QString faixa(const QString& ini, const QString& fim) const;
    QString grupoImpresso; // the first column of the last group line printed

protected:
    frmMovMPSAnv(Contexto& c, const Variante& v, QWidget* pai);

private:
    void declaraVariante(const Variante& v);

    Variante variante_;
    demanda::FaixasItens faixas_;
    demanda::ResultadoEstoque resultado_;
    QString dataLimite_; // the limit date of the last query ("YYYYMMDD")
};

} // namespace qor
