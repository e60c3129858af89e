#pragma once
// The frame the two subcentre capacity queries share (menu 1.5.2.1 and 1.5.2.2): an optional
// period, a subcentre that must have capacity rows in it, the day grid, the totals grid under
// it ("n Dias" and the sums), the report of both grids and the export. Each query says its
// box names, texts, columns and how its rows are made.

#include "common/quadro/FormConsulta.h"
#include "mps/consultas/CapacidadeSubcentro.h"

#include <functional>

class QLineEdit;

namespace qor {

struct DefinicaoCapacidade {
    QString nome, titulo, captionMenu;
    QString caixaIni, caixaFim;         // names of the date boxes
    QString dicaSubcentro;              // the subcentre box's hint
    QString msgSemCapacidade;           // the subcentre has no capacity row in the period
    QStringList cabecalho;              // the five column headings
    QString titulosRelatorio;           // the report's column heading line
    QVector<int> posicoes;              // report columns of cells 1 to 4
    // The day rows and the totals row from the period and subcentre.
    std::function<QPair<QVector<QStringList>, QStringList>(Contexto&, const capacidade::FiltroCapacidade&)> linhas;
};

class FormCapacidadeSubcentro : public FormConsulta {
    Q_OBJECT
public:
    FormCapacidadeSubcentro(Contexto& c, DefinicaoCapacidade d, QWidget* pai = nullptr);

    QLineEdit* txtDataInicial() const { return ini_; }
    QLineEdit* txtDataFinal() const { return fim_; }
    QLineEdit* txtSubCentro() const { return sub_; }

    // The period and subcentre as the boxes hold them.
    capacidade::FiltroCapacidade filtro() const;

protected:
    void imprime() override;

private:
    void preencheTotais(Grade& t);
    // A report line from the five cells of a day (or of the totals).
    QString linhaRelatorio(const QStringList& celulas) const;

    DefinicaoCapacidade def_;
    QLineEdit* ini_ = nullptr;
    QLineEdit* fim_ = nullptr;
    QLineEdit* sub_ = nullptr;
    QStringList totais_;
};

} // namespace qor
