#pragma once
// The screen frame of the production follow-up forms (menus 3.3.4 and 3.3.5): on top of the
// query frame it gives the kinds of filter field with their Enter checks, masks and F2
// look-ups (code range, date, month, week, year, number of days), the status boxes with their
// check, the switches that run a shown query again, the Enter order's last step and "&Limpar"
// with the fields a form keeps. A follow-up form declares its filter area with the builders
// below and writes its query, grids and report.

#include "common/quadro/FormConsulta.h"
#include "sfc/plano/FiltroPlano.h"

#include <QSet>
#include <array>
#include <functional>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QRadioButton;

namespace qor::sfc {

struct FiltroItensEDatas;
struct FiltroProducaoFamilia;

enum class TipoCampoAcomp { Codigo, Data, Mes, Semana, Ano, Dias };

class FormAcompanhamento : public FormConsulta {
    Q_OBJECT
public:
    QCheckBox* chkTipoRec(int i) const { return chkTipoRec_[i]; }
    StatusOP status() const;
    // The status boxes and re-run switches as a click runs them.
    void chkTipoRec_Click();
    void reconsulta_Click();
    // "V": a field's check replayed only to validate it.
    bool validando() const { return validando_ || emValidacao(); }
    // Replays a field's Enter check in validation mode: its refusal, or nothing.
    Conferencia reconfere(const QString& nome);
    // The same, the refusal shown; false when it refused.
    bool revalida(const QString& nome);

protected:
    FormAcompanhamento(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai = nullptr);

    // Filter builders, one per kind (the Enter order is the declaration order).
    FiltroConsulta codigo(const QString& nome, const QString& rotulo, int largura, const QString& dica,
                          const QString& inicial = QString());
    FiltroConsulta data(const QString& nome, const QString& rotulo, const QString& dica, const QString& parceiroInicial = QString());
    FiltroConsulta mes(const QString& nome, const QString& rotulo, const QString& dica, const QString& parceiroInicial = QString(),
                       const QString& finalSeguinte = QString());
    // The week's calendar look-up belongs to its form: it gets "WWYYYY" and says whether the
    // calendar has the week.
    FiltroConsulta semana(const QString& nome, const QString& rotulo, const QString& dica,
                          std::function<bool(FormAcompanhamento&, const QString&)> consultaSemana);
    FiltroConsulta ano(const QString& nome, const QString& rotulo, const QString& dica);
    FiltroConsulta dias(const QString& nome, const QString& rotulo, const QString& dica);
    // A month field's pick list (codes "YYYY/MM"): a chosen code becomes "MM/YYYY" followed by
    // Enter; closing the list without a choice leaves the field as it was.
    static FonteConsulta listaMeses(const QString& titulo, std::function<QString(Contexto&)> sql);

    // Renders the declaration, applies the masks of the kinds, sends Enter in the last field
    // to "&Consultar".
    void declaraAcompanhamento(DefinicaoConsulta d);
    // The status boxes in a frame "Status da OP" (defaults per form; the focus goes to the box
    // `primeiro` when none is ticked).
    void adicionaStatus(std::array<bool, 3> padrao, int primeiro = 0, std::array<bool, 3> existe = {true, true, true});
    // A check box or option that runs a shown query again (its default restored by "&Limpar").
    // Without a result shown a click moves the focus on as Enter in the last field does, or to
    // `focoSemResultado` when given.
    void adicionaReconsulta(QAbstractButton* b, bool padrao, QWidget* focoSemResultado = nullptr);
    // A frame of option buttons that run a shown query again (`padrao` chosen on opening and
    // after "&Limpar"), with a hint each; see adicionaReconsulta for `focoSemResultado`.
    std::array<QRadioButton*, 3> adicionaOpcoes(const QString& nome, const QString& titulo, const std::array<QString, 3>& legendas,
                                                const std::array<QString, 3>& dicas, int padrao, QWidget* focoSemResultado = nullptr);
    // The option chosen (`padrao` when none is).
    static int Escolhida(const std::array<QRadioButton*, 3>& opcoes, int padrao);
    // "Detalhado por Item" under the filters, unticked on opening and after "&Limpar".
    QCheckBox* adicionaDetalhado();
    // A check box under the filters that runs a shown query again, unticked on opening and after
    // "&Limpar".
    QCheckBox* adicionaMarca(const QString& nome, const QString& legenda);
    // Fields "&Limpar" leaves as they are.
    void mantemNoLimpar(const QString& nome) { mantidos_.insert(nome); }

    // The filters of planned against realised production shared by the forms by family and by
    // application: the item range (item search on F2), the start and the need dates.
    QVector<FiltroConsulta> itensEDatas();
    FiltroItensEDatas valoresItensEDatas() const;
    // The application range of the forms by application (pick list of the applications with
    // orders), and its two values padded as the queries take them.
    QVector<FiltroConsulta> aplicacoes();
    std::pair<QString, QString> faixaAplicacoes() const;
    // The filter area of the forms by material family: the families (pick list of the families
    // with orders), items, start and need dates, then the effectivation dates, which "&Limpar"
    // keeps. Its check: the ranges and dates, the statuses, and the effectivation dates only
    // for orders in process or closed (emptied otherwise). Its values as the queries take them.
    // Without `efetivacao`: the families, items, start and need dates only.
    QVector<FiltroConsulta> filtrosFamilia(bool efetivacao = true);
    bool validaFamilia();
    FiltroProducaoFamilia filtroFamilia() const;
    // Its three value columns ("Produção Prevista", "Produção Realizada", "% de Atendimento"),
    // sorted by the row's values, and a row's values shown and kept.
    static QVector<ColunaConsulta> colunasProducao();
    static LinhaCalculada linhaProducao(double prevista, double realizada);
    // A row of a list by family and item ("Familia", "DescricaoFamilia", "Produto",
    // "Descricao"): the family's code and description kept, the item shown (a total row shows no
    // item description).
    static void defineFamiliaItem(LinhaCalculada& x, const QString& familia, const QString& descricaoFamilia,
                                  const QString& item, const QString& descricao);
    // Its report body: the group line (the group's code and the record's `descricaoGrupo`)
    // before the first row of each group when the rows go below the group (a new page when
    // fewer than three lines remain, two by group); a group row (`porGrupo` false) the code at
    // 1 and the description at 12; a "Total" row (column `colunaTotal`) its caption at 1; any
    // other row the line `linhaItem` lays out; the three values at their columns; then the
    // grand total.
    struct LayoutProducao {
        QString colunaGrupo, descricaoGrupo, colunaTotal;
        bool abaixoDoGrupo = false;
        std::function<QString(int linha)> linhaItem;
        // The three values' print columns and widths (right-aligned, never cut).
        std::array<QPair<int, int>, 3> valores{{{112, 16}, {129, 16}, {146, 10}}};
    };
    void imprimeProducao(const LayoutProducao& l, double prevista, double realizada);
    // The layout of a list by family and item: the item's code at 12 and its description at 29,
    // the items below their family's line when the query was detailed.
    LayoutProducao layoutFamiliaItem(bool detalhado) const;
    // The same with the grand total's three texts as the totals grid shows them.
    void imprimeProducao(const LayoutProducao& l, const std::array<QString, 3>& total);

    // At least one status ticked (the focus goes to the box `primeiro` when none is).
    Conferencia confereStatus() const;
    bool checaStatus();
    bool validaFiltros() override;
    void limpaFiltros() override;
    virtual bool resultadoNaTela() const { return listou(); }
    // After the last field of the Enter order: "&Consultar" when enabled, else "&Fim".
    void focoAposUltimo();

private:
    std::array<QCheckBox*, 3> chkTipoRec_{};
    std::array<bool, 3> statusPadrao_{true, true, true};
    int primeiroStatus_ = 0;
    QVector<QPair<QAbstractButton*, bool>> reconsultas_;
    QHash<QAbstractButton*, QWidget*> focosReconsulta_;
    QHash<QString, TipoCampoAcomp> tipos_;
    QSet<QString> mantidos_;
    bool validando_ = false;
};

} // namespace qor::sfc
