#pragma once
// "Demanda no Subcentro no Período": the items whose open MSV deliveries of the occupation
// period carry routing demand on one subcentre (with a machine in the work-centre range), with
// the open quantity, the demand hours and the days of occupation of each, a blank row and the
// totals; a double-click lists the item's deliveries (frmMovMPSItend); "&Imprimir" prints
// "ITENS NO SUBCENTRO". The opener, period, range and report code are parameters, so the
// semester occupation's copy is this class with its own OrigemDemanda; so is the MRP program's
// (the items of its events, their words, and its own detail of an item).

#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/FormConsulta.h"
#include "common/capacidade/DemandaSubcentro.h"
#include "common/capacidade/SqlOcupacao.h"

#include <functional>

namespace qor {

using namespace Qt::Literals::StringLiterals;

// Where the demand lists take their filters from.
struct OrigemDemanda {
    QString subcentro;                          // padded to 15
    std::function<ocupacao::Filtros()> filtros; // period and work-centre range, read at every load
    QString captionMenu;                        // the menu entry whose report code heads the reports
    bool moveEntregas = true;                   // a double-click on a delivery opens frmMovMPSPsub
    // The two forms' names and the deliveries grid's hint (another query's copy of the pair).
    QString nomeItens = u"frmMovMPSItens"_s;
    QString nomeEntregas = u"frmMovMPSItend"_s;
    QString dicaEntregas =
        u"Consultando a demanda por entrega. Selecione a entrega para alterar o Subcentro. F2-Copia seleção"_s;
    // The items listed (the open MSV deliveries' when not given).
    std::function<QVector<ocupacao::DemandaItem>(Contexto&, const ocupacao::Filtros&, const QString& subcentro,
                                                 double fator)>
        itens{};
    // The words of the items list: the item and quantity headings, the count, the hint and the
    // report's column titles.
    QString colunaItem = u"Produto"_s;
    QString colunaQuantidade = u"Qtde Encomendada"_s;
    QString itemSingular = u"Produto"_s, itemPlural = u"Produtos"_s;
    QString dicaItens = u"Consultando a demanda conforme parâmetros solicitados. Selecione o item para "
                                       "detalhar as entregas. F2-Copia seleção"_s;
    QString titulosItens = u"PRODUTO          RV DESCRIÇAO                                                 "
                                          "    QUANTIDADE           DEMANDA   OCUPAÇÃO (DIAS)"_s;
    // The detail of an item (its deliveries, frmMovMPSItend, when not given).
    std::function<FormBase*(Contexto&, const OrigemDemanda&, const QString& produto, const QString& revisao,
                            const QString& descricao)>
        abreItem{};
};

// The totals row of a list: the label, the count with its word, the three sums.
struct TotaisDemanda {
    int linhas = 0;
    double quantidade = 0, horas = 0, dias = 0;
    // "n Produtos" / "1 Produto".
    QString contagem(const QString& singular, const QString& plural) const;
    // A listed row: its record joins the rows, its figures the sums.
    void soma(QVector<LinhaCalculada>& linhas, const Registro& r, double quantidade, double horas, double dias);
    // After the listed rows (none: nothing), a blank row and the totals row: `celulas` and the sums.
    void fecha(QVector<LinhaCalculada>& linhas, QHash<QString, QString> celulas) const;
};

class frmMovMPSItens : public FormConsulta {
    Q_OBJECT
public:
    frmMovMPSItens(Contexto& c, OrigemDemanda origem, QWidget* pai = nullptr);

    const OrigemDemanda& origem() const { return origem_; }
    const TotaisDemanda& totais() const { return totais_; }

private:
    OrigemDemanda origem_;
    TotaisDemanda totais_;
    QString descricao_, status_, planejador_;
};

} // namespace qor
