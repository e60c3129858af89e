#pragma once
// FormTabela: the frame of the table-maintenance forms (a key typed and checked, its row
// included, altered or deleted, the table browsed in key order, a grid of the rows). It holds
// the conventions those forms share, so a form keeps only its fields, checks and writes:
//
// - Key fields. defineChave(campo, rotulo): the label turns red when the form accepts the
//   value (aceita), back to the normal colour when the field gets the focus; the focus also
//   disables the write buttons (those added with escrita = true) and runs the form's own
//   step (a grid reload, say). focaChave() runs those steps even when the field has the
//   focus already.
// - Buttons. "A&nterior" and "&Próximo" on the left, the form's own buttons, "&Limpar" and
//   "&Fim" on the right; buttons and grid show their hint while they have the focus and clear
//   the hint line when they lose it.
// - Browsing. Circular(): the row after (or before) a key, else the first (or last) one:
//   "A&nterior" and "&Próximo" wrap around.
// - The grid. declaraColunas() names the columns (title, alignment, how a header click
//   sorts); carregaGrade() fills it from the rows a reader hands over, each with its record
//   (the row's key and values, which the double-click reads): headings fitted, columns
//   widened to their texts, one empty row when there is none, the elastic column taking the
//   free width or, when the texts are wider than the grid, the columns declared to give way
//   (the descriptions) giving up the excess in equal shares, so the columns after them stay
//   in sight; the capacity error 7 shown with what was loaded kept. One sort toggle serves
//   the whole grid and flips at every header click: while it is off a column sorts in its
//   declared first-click direction, by default a text column descending, a number or a
//   column sorted by its record's value ascending.

#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"

#include <QStringList>
#include <QVector>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace plat {

using namespace Qt::Literals::StringLiterals;
class Erro;
}

namespace qor {

struct ColunaTabela {
    enum class Ordem { Texto, Numero, PeloValor, Nenhuma };
    QString titulo;
    int alinhamento = AlinEsquerda;
    Ordem ordem = Ordem::Texto;
    QString valor;       // PeloValor: the record's value that sorts it
    QString modelo;      // a text the column is at least as wide as ("99/99/9999")
    PrimeiroClique sentidoInicial = PrimeiroClique::Padrao;

    static ColunaTabela texto(const QString& t, int alin = AlinEsquerda) { return {t, alin, Ordem::Texto, {}, {}}; }
    static ColunaTabela numero(const QString& t) { return {t, AlinEsquerda, Ordem::Numero, {}, {}}; }
    // A date shown "DD/MM/YYYY", sorted by the record's value `valor` ("YYYYMMDD").
    static ColunaTabela data(const QString& t, const QString& valor)
    {
        return {t, AlinCentro, Ordem::PeloValor, valor, u"99/99/9999"_s};
    }
    // The direction of the first header click, whatever the column's kind.
    ColunaTabela& primeiroClique(PrimeiroClique p) { sentidoInicial = p; return *this; }
};

// What a grid reader hands over for each row: its cell texts (one per declared column) and
// its record.
using LinhaTabela = std::function<void(const QStringList& celulas, const Registro& registro)>;

class FormTabela : public FormBase {
    Q_OBJECT
public:
    FormTabela(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai = nullptr);

    Grade* grdconsulta() const { return grade_; }
    QPushButton* cmdAnterior() const { return cmdAnterior_; }
    QPushButton* cmdProximo() const { return cmdProximo_; }
    QPushButton* cmdLimpar() const { return cmdLimpar_; }
    QPushButton* cmdFim() const { return cmdFim_; }

    // Header click: sorts by the column as declared; the toggle flips.
    void grdconsulta_Click(int coluna);
    bool alternancia() const { return alterna_; }

    // The focus to a control; a key field's focus steps (write buttons off, label normal, the
    // form's step) run also when it has the focus already.
    void focaChave(QWidget* campo);

    // Browsing with wrap-around: busca(chave) shows the row after (or before) the key and
    // returns true; when there is none, busca(aposOFim) runs with the key past the end.
    static bool Circular(const std::function<bool(const QString&)>& busca, const QString& chave,
                         const QString& aposOFim);

    static const QColor& corAceita();

protected:
    // The field grid above the table grid (label in column 0, field in 1, more beside).
    QGridLayout* campos() const { return campos_; }
    // A label and its field on a new row of the field grid; returns the label.
    QLabel* adicionaCampo(const QString& rotulo, const QString& nomeRotulo, QWidget* campo, int colunas = 1);
    // The same with the frame of the field's description beside it.
    QLabel* adicionaCampoEDescricao(const QString& rotulo, const QString& nomeRotulo, QWidget* campo, QLabel* descricao);
    // The tab order of the form's controls, in the order given.
    void tabulacao(const QList<QWidget*>& ordem);
    // A button of the form's own (before "&Limpar"); escrita: disabled by a key field's focus.
    QPushButton* adicionaBotao(const QString& nome, const QString& legenda, const QString& dica, bool escrita = true);
    // Hint of a button or the grid (shown on focus, cleared on leaving).
    void defineDica(QWidget* w, const QString& dica);

    void defineChave(QWidget* campo, QLabel* rotulo, std::function<void()> aoFocar = {});
    void aceita(QLabel* rotulo);
    void normal(QLabel* rotulo);
    void desabilitaEscrita();

    // elastica takes the free width; cedem give up the excess of texts wider than the grid, each
    // an equal share (a column only while it keeps some width).
    void declaraColunas(QVector<ColunaTabela> colunas, int elastica, QVector<int> cedem = {});
    // The form's grid load, run on the first activation (after the rescale, so the columns
    // fit the fonts the user sees) and whenever the form asks for it.
    void defineCarga(std::function<void()> carga) { carga_ = std::move(carga); }
    void aoAtivar() override;
    // Fills the grid from the rows le() hands over. Database errors other than 7 and 3021
    // reach the caller.
    void carregaGrade(const std::function<void(const LinhaTabela&)>& le);
    // The record of a listed row (empty for the blank row of an empty table).
    const Registro& registro(int linha) const { return grade_->registro(linha); }

    // The error path of a handler: 3021 passed over (false), anything else shown with the
    // standard error box and the program ended (true: return at once).
    bool erroEncerra(const plat::Erro& e);

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Chave {
        QWidget* campo;
        QLabel* rotulo;
        std::function<void()> aoFocar;
    };
    void passosDaChave(const Chave& k);

    QGridLayout* campos_;
    QHBoxLayout* botoes_;
    Grade* grade_;
    QPushButton* cmdAnterior_;
    QPushButton* cmdProximo_;
    QPushButton* cmdLimpar_;
    QPushButton* cmdFim_;
    QVector<QPushButton*> escrita_;
    QVector<Chave> chaves_;
    QVector<ColunaTabela> colunas_;
    int elastica_ = -1;
    QVector<int> cedem_;
    bool alterna_ = false;
    bool carregou_ = false;
    std::function<void()> carga_;
};

} // namespace qor
