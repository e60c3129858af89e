#pragma once
// FormEntrada: the frame of the entry forms (a record typed field by field, checked, and
// included, changed or deleted by the form's buttons). It holds what those forms share, so a
// form keeps its fields, its checks and its writes:
//
// - Layout: the entry rows at the top (declared left to right: labels, boxes, the frames that
//   show a code's description), the form's own widgets under them (a grid), the hint line,
//   and the buttons on the right: the form's own, "&Limpar" and "&Voltar" (object name
//   cmdFim). A button shows its hint while it has the focus and clears it when it loses it.
// - Entry fields: entrada(caixa, dica, checa) declares a field with its hint and its Enter
//   check. The check starts with the field's failure flag cleared; recusa() shows the
//   warning, brings the window forward, puts the focus on the field at fault and sets the
//   flag (falhou()), which stays until the check runs again. A database error inside a check
//   fails it: "no current record" silently, any other with the standard error box and the
//   end of the program.
// - Writes: grava() is the one path of every write button: "&Limpar"/"&Fim" locked while it
//   runs, every field checked again (validation mode; the first failing one stops it), the
//   write buttons off, the hourglass while the write runs (the write holds its own
//   transaction), then, with the transaction over, the failures the domain code recorded and
//   the write's own refusal message; a locked record (or another error the form names) is a
//   warning, any other database error the standard box and the end of the program. A write
//   the server undid over a lock wait (a deadlock, the lock wait limit) runs again once, whole,
//   before any of that is shown (RepeteSeBloqueada, common/base/UnidadeRepetida.h).
// - Warnings and questions of a check: adverte() records a warning that does not refuse the
//   value (a date in the past, a quantity outside the lot sizes); pergunta() makes the check's
//   closing question. The frame shows them when the check ends, warnings first, in the order
//   given; the value stands (or, for a question answered "Não", is refused).
// - A write's question: grava() with a PerguntaGravacao asks it after the checks; "Não"
//   writes nothing.
// - Focus: aoFocar()/aoSair() declare the steps of a field's focus (a reload, buttons off, a
//   value written back); foca() moves the focus to the first enabled control of a list;
//   aoLimpar() declares what "&Limpar" clears and where the focus goes then; marca() a check
//   box that moves the focus on when clicked.

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Registro.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <memory>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace plat {
class Erro;
}

namespace qor {

class Grade;
struct ColunaConsulta;

// One piece of an entry row: a label (text), or a widget spanning `colunas` grid columns
// (filling them, or at its own width where an alignment is given).
struct PecaEntrada {
    PecaEntrada(const QString& texto) : rotulo(texto) {}
    PecaEntrada(QWidget* w, int colunas = 1, Qt::Alignment alinhamento = {})
        : widget(w), colunas(colunas), alinhamento(alinhamento)
    {
    }
    QString rotulo;
    QWidget* widget = nullptr;
    int colunas = 1;
    Qt::Alignment alinhamento;
};

// How a write ended.
enum class Gravacao {
    Invalida, // a field check failed: nothing written
    Feita,    // the write ran (its refusal message, if any, shown)
    Impedida, // a locked record or another error the form names: its warning shown
    Encerra,  // any other database error: the error box shown, the program ends
    Desistida // the question before it answered "Não": nothing written
};

// The question of a write, asked after its checks: Sim/Não (`padrao` the default button, the
// first one unless named). "Não" writes nothing and puts the focus on `foco` when given.
struct PerguntaGravacao {
    QString texto;
    QString titulo;
    plat::Icone icone = plat::Icone::Pergunta;
    plat::Resposta padrao = plat::RespOk;
    QWidget* foco = nullptr;
};

// The write of a button of any form: "&Limpar"/"&Fim" (and, with navegacao, "A&nterior"/
// "&Próximo") locked while it runs; checa (none: no check) refuses the write; the write
// buttons off, the hourglass while escrita runs; then the failures the domain code recorded
// and the write's refusal message. A database error: the warning mensagemDoErro names for it
// (a locked record: kMsgRegistroBloqueado unless named otherwise), else the standard error box
// and the end of the program ("no current record" passed over: Impedida). With a question
// (its text not empty) the write runs only on "Sim".
Gravacao GravaEntrada(FormBase& tela, const std::function<bool()>& checa,
                      const std::function<QString(Contexto&)>& escrita,
                      const std::function<QString(const plat::Erro&)>& mensagemDoErro = {}, bool navegacao = false,
                      const PerguntaGravacao& pergunta = {});

// Boxes that only show a value (a code handed over, a read description): read only, and never
// take the focus, so Tab and Enter pass them by.
void SoExibe(std::initializer_list<QLineEdit*> caixas);

class FormEntrada : public FormBase {
    Q_OBJECT
public:
    FormEntrada(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai = nullptr);

    QPushButton* cmdLimpar() const { return cmdLimpar_; }
    QPushButton* cmdFim() const { return cmdFim_; }

    // The failure flag of a field: its last check refused the value.
    bool falhou(QWidget* caixa) const { return falhas_.contains(caixa); }

protected:
    // A row of the entry panel, left to right from the first column.
    void linhaEntrada(std::initializer_list<PecaEntrada> pecas);
    QGridLayout* entradas() const { return entradas_; }
    // A widget under the entry rows (stretch as in QBoxLayout).
    void adicionaCorpo(QWidget* w, int estica = 0);
    // A button of the form's own, before "&Limpar".
    QPushButton* adicionaBotao(const QString& nome, const QString& legenda, const QString& dica);
    // The row of the buttons (a button of the form's own on the left goes in at 0).
    QHBoxLayout* botoes() const { return botoes_; }
    // The hint of a button.
    static QString dicaBotao(const QPushButton* b);
    // The hint a control other than a field (a grid) shows while it has the focus.
    void dicaControle(QWidget* w, const QString& dica);
    // Buttons whose hint shows as their tool tip too.
    void dicasNasTips(std::initializer_list<QPushButton*> botoes);
    // The tab order of the form's controls, in the order given.
    void tabulacao(const QList<QWidget*>& ordem);
    // A grid of declared columns under the fields (hint, stretch as adicionaCorpo): a header
    // click sorts it by the columns' rules (OrdenaDeclarada), with one switch of its own that
    // reiniciaOrdem sets back (a grid read again).
    Grade* gradeDeclarada(const QString& nome, QVector<ColunaConsulta> colunas, const QString& dica, int estica = 1);
    const QVector<ColunaConsulta>& colunasDe(const Grade* g) const;
    void reiniciaOrdem(const Grade* g);
    // A header click on such a grid (a form's own handler of the click).
    void ordenaPelaColuna(Grade* g, int coluna);
    // How preencheGrade shows what it read.
    struct Preenchimento {
        // No row read: this text in the first cell of the one row (left aligned); empty: one
        // blank row.
        QString semLinhas = {};
        // A fill stopped by the grid's capacity keeps what it read and shows this message;
        // empty: the error is any other database error.
        QString msgCapacidade = {};
        // After a database error that did not end the program (the capacity among them): true,
        // the grid opens as after a fill; false, it is shown as read, disabled.
        bool abreAposErro = true;
        // The columns fitted to their texts once the grid is shown, the window widened for them.
        bool ajustaColunas = false;
        int colunasFixas = 0;
        int colunaInicial = 0;
        // The focus to the grid when it opens (else it stays where it is).
        bool focaGrade = false;
    };
    // Fills a declared grid: hidden and disabled while `le` adds its rows under the declared
    // header (the hourglass meanwhile), then shown and opened as `o` says. False when a database
    // error ended the program.
    bool preencheGrade(Grade* g, const std::function<void()>& le, const Preenchimento& o);
    // The same with the rows of one statement, each keeping the record `registroDe` makes of it.
    bool preencheGrade(Grade* g, const QString& sql, const std::function<Registro(const LinhaConsulta&)>& registroDe,
                       const Preenchimento& o);

    // Declares an entry field (tab order, hint, Enter check with its failure flag).
    void entrada(QWidget* caixa, const QString& dica, std::function<bool()> checa);
    // The same with a check that returns its refusal (the field kinds' checks: ConfereData,
    // ConfereCodigo...): the frame shows it, moves the focus and sets the field's flag.
    void entrada(QWidget* caixa, const QString& dica, std::function<Conferencia()> confere);
    // The same where an Enter that passed hands the focus to the first of `aposEnter` that is
    // enabled (the form's write button, then "&Fim"); none enabled: the next field.
    void entrada(QWidget* caixa, const QString& dica, std::function<Conferencia()> confere,
                 std::initializer_list<QWidget*> aposEnter);
    // A check refuses the field's value: warning, window forward, focus, flag. Returns false.
    bool recusa(QWidget* caixa, const QString& mensagem);
    // Runs a declared field's check as Enter does (another check that depends on it).
    bool confere(QWidget* caixa);
    // adverte() (FormBase) inside a running check records its warning: the value stands; the
    // frame shows the warnings when the check ends, before its refusal or question. Outside a
    // check it is shown at once.
    // The closing question of a check (Sim/Não, "Não" the default), shown after its warnings:
    // "Sim" accepts the value; "Não" refuses it, shows `recusa` when given (exclamation icon)
    // and puts the focus on `foco`.
    Conferencia pergunta(const QString& texto, QWidget* foco, const QString& recusa = {});

    // Steps that run when a control gets the focus (not when its window gets it back from a
    // message box or another window) or loses it.
    void aoFocar(QWidget* controle, std::function<void()> passos);
    void aoSair(QWidget* controle, std::function<void()> passos);
    // foca() and focaAoAbrir() (FormBase): when the control named has the focus already its
    // focus steps run again.
    // "&Limpar": the form's steps, then the focus to `foco`. limpa() does the same for a form
    // that clears after a write.
    void aoLimpar(std::function<void()> passos, QWidget* foco);
    void limpa();
    // A check box among the fields: Enter acts as a click; a click outside validation mode
    // moves the focus to the first enabled of `seMarcada` when it is ticked, of `seDesmarcada`
    // when not.
    void marca(QCheckBox* caixa, const QString& dica, std::initializer_list<QWidget*> seMarcada,
               std::initializer_list<QWidget*> seDesmarcada);

    // The write of a button with every field checked (GravaEntrada). escrita returns its
    // refusal message (empty: written); mensagemDoErro names the warning of a database error.
    Gravacao grava(const std::function<QString(Contexto&)>& escrita,
                   const std::function<QString(const plat::Erro&)>& mensagemDoErro = {});
    // The same, asking `pergunta` after the checks.
    Gravacao grava(const PerguntaGravacao& pergunta, const std::function<QString(Contexto&)>& escrita,
                   const std::function<QString(const plat::Erro&)>& mensagemDoErro = {});

    // Size and place: a quarter of the free screen to the left and above.
    void posiciona(int largura, int altura);

    bool eventFilter(QObject* o, QEvent* e) override;
    void jaFocado(QWidget* w) override;
    bool guardaAdvertencia(const QString& texto, plat::Icone icone) override;

private:
    QGridLayout* entradas_ = nullptr;
    QVBoxLayout* corpo_ = nullptr;
    QSpacerItem* folga_ = nullptr;
    QHBoxLayout* botoes_ = nullptr;
    QPushButton* cmdLimpar_ = nullptr;
    QPushButton* cmdFim_ = nullptr;
    QSet<QWidget*> falhas_;
    QHash<QWidget*, std::function<bool()>> checas_;
    struct Advertencia {
        QString texto;
        plat::Icone icone;
    };
    // What the running check has to show besides its refusal.
    QVector<Advertencia> avisos_;
    QString recusaDaPergunta_;
    int conferindo_ = 0;
    QHash<QObject*, std::function<void()>> aoFocar_;
    QHash<QObject*, std::function<void()>> aoSair_;
    std::function<void()> limpa_;
    QPointer<QWidget> focoAoLimpar_;
    struct GradeDaEntrada;
    QHash<const Grade*, std::shared_ptr<GradeDaEntrada>> grades_;
};

} // namespace qor
