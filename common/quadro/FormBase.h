#pragma once
// FormBase: the base of every child form and dialog of the programs. It gives a form the
// common look and feel, so a form holds only its own fields, grids and handlers:
//
// - Fields. A form declares each input field with its hint and, optionally, the check
//   that runs when the user presses Enter in it:
//       campo(txtItem, u"Código do item"_s, [this] { return validaItem(); });
//   The field with the focus shows its text in dark blue (RGB 0,0,192) with its content
//   selected, and its hint in the form's hint line (the label `lblComentário`, made by
//   criaLinhaDica()); losing the focus turns the text black again. A text field other than
//   the first declared one loses its trailing blanks when it gets the focus (fixed-width
//   codes read from the database).
// - Enter. Enter in a declared field runs its check; when the check returns true (or there
//   is none) the focus moves to the next control of the form in tab order (wrapping
//   around). A failing check shows its own message and keeps the focus where it wants.
// - Validation mode. A query, save or copy button runs every check again with
//   validaCampos(): the checks run in declaration order with emValidacao() true, and the
//   first one that fails gets the focus and stops the run. While such a button runs, hold
//   a TravaLimparFim so "&Limpar" and "&Fim" are disabled and enabled again on every way
//   out:
//       void cmdConsultar_Click() {
//           TravaLimparFim trava(this);
//           if (!validaCampos()) return;
//           ...
//       }
// - Caption. The window title is the form's title, " - ", the user code, " (", the first
//   15 characters of the company name, ") - " and the server date and time (TituloTela). A
//   form without a title (the selection pop-ups) has an empty caption.
// - Activation. Each activation records the form in gFormAtual / gTituloFormAtual; the
//   first one rescales the form to the screen (RemontaTela) unless the user switched
//   rescaling off; then aoAtivar() runs for forms that want to refresh something.
// - Keys. F1 opens the help document of the form's menu function (defineCodigoAjuda; the
//   main window sets it for the forms its menu opens); without a code F1 does nothing.
//   Esc closes the form when defineFechaComEsc(true) (pop-ups). A dialog (a window of its
//   own with a dialog's frame or modal) and a window that another window opens in the workspace (a
//   drill-down, the export: AbreJanelaFilha) close on Esc as their "&Fim", "&Voltar" or
//   "&Cancelar" does: Esc presses that button while it is enabled. A form that gives Esc a
//   meaning of its own handles it in its keyPressEvent.
// - Button sets. HabilitaConsulta / DesabilitaConsulta (cmdConsultar, cmdImprimir,
//   cmdGeraArq), HabilitaLimparFim / DesabilitaLimparFim (cmdLimpar, cmdFim and, for
//   forms that page through records, cmdAnterior and cmdPróximo), DesabilitaEdicao
//   (cmdIncluir, cmdAlterar, cmdExcluir) find the buttons by object name.
// - Simulated keys. A pick list writes its answer into the caller's field (campoAtual())
//   and queues an Enter for it with EnviaEnter, so the caller's own check runs.
// - Focus and warnings. foca() moves the focus to the first enabled control of a list and
//   focaAoAbrir() names the field the first activation gives it; adverte() shows the form's
//   own warning (exclamation icon unless told). The entry frame (FormEntrada) runs a field's
//   focus steps again when foca() names the field that has the focus, and keeps the warnings
//   of a running check until the check ends.
//
// Forms opened by the main window's menu live in a multiple-document frame; fecha()
// closes the form and its frame. encerraPrograma() closes the main window (the error path
// that ends the program).

#include "common/base/Contexto.h"
#include "platform/Icone.h"

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

using namespace Qt::Literals::StringLiterals;

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qor {

inline const QColor kCorFoco(0, 0, 192);
inline const QColor kCorNormal(0, 0, 0);
inline const QString kNomeLinhaDica = u"lblComentário"_s;
// The property of a frame or button group whose options open with none chosen by design.
inline constexpr char kSemEscolhaAoAbrir[] = "semEscolhaAoAbrir";

// --- Field behaviour, usable on any widget -------------------------------------------------

// Got focus: text in the focus colour, the hint in the hint line of the form that holds the
// control, the content selected; a text box loses its trailing blanks unless tiraBrancos is
// false (the first field of a form).
void GanhaFoco(QWidget* controle, const QString& dica, bool tiraBrancos = true);
// Lost focus: text black again.
void PerdeFoco(QWidget* controle);
// Enter in a control of a fixed chain (the filters of a pop-up, then its button): the focus
// moves to the next one. False, and the focus stays, when the control is not in the chain or
// is its last.
bool AvancaNaCadeia(const QObject* controle, std::initializer_list<QWidget*> cadeia);

// --- Button sets (found by object name among the form's children) --------------------------
void HabilitaConsulta(QWidget* tela);
void DesabilitaConsulta(QWidget* tela);
void HabilitaLimparFim(QWidget* tela, bool navegacao = false);
void DesabilitaLimparFim(QWidget* tela, bool navegacao = false);
void DesabilitaEdicao(QWidget* tela);

// --- Simulated keys -------------------------------------------------------------------------
// Queues one key event (press or release) for a control; it is handled when control returns
// to the event loop, as a key typed by the user.
void EnviaTecla(QWidget* alvo, int tecla, bool pressiona = true);
inline void EnviaEnter(QWidget* alvo) { EnviaTecla(alvo, Qt::Key_Return, true); }

// --- Caption ---------------------------------------------------------------------------------
QString TituloTela(const Contexto& c, const QString& titulo);
// The caption of a form of that title: TituloTela, or none for no title.
QString TituloJanela(const Contexto& c, const QString& titulo);

// --- Rescaling -------------------------------------------------------------------------------
// Forms are designed for a screen of 1024 by 796 pixels.
inline constexpr int kLarguraBase = 1024;
inline constexpr int kAlturaBase = 796;
struct FatoresTela {
    double x = 1.0; // width / 1024, 4 decimals
    double y = 1.0; // height / 796, 2 decimals
    double media() const { return (x + y) / 2.0; }
};
// False when the screen is exactly the base size; otherwise sets the factors and true.
bool CalculaFatoresTela(const QSize& tela, FatoresTela& fatores);
// Rescales a form (its frame, the positions and sizes of controls that no layout manages,
// and the fonts) to the given screen size, then gives it the room its texts need
// (AjustaCampos; also when it is not rescaled). True when the form needs no further attempt:
// rescaled, or rescaling switched off (gResAjustada "N"); false at the base size.
bool RemontaTela(const Contexto& c, QWidget* tela, const QSize& tamanhoTela);
// The same for the screen the form is on.
bool RemontaTela(const Contexto& c, QWidget* tela);

// --- Fit ---------------------------------------------------------------------------------------
// Sets a window's size: its frame in the workspace follows; a fixed size stays fixed.
void DimensionaJanela(QWidget* tela, const QSize& tamanho);
// Widens a child window of the workspace by up to `pixels`, as far as the workspace's width
// allows (moving it left when its right edge would leave the workspace); a maximised, fixed or
// top-level window keeps its width. The pixels it grew.
int AlargaNaArea(QWidget* tela, int pixels);
// A child window of the workspace grows down to the workspace's bottom (a query whose grid has
// more rows than it shows); the pixels it grew by.
int AltaNaArea(QWidget* tela);
// The width a control needs to show its text whole: a line edit its longest valid value (the
// template of its input mask, digits as "0" and letters as "W"; else its maximum length in
// capitals, the widest of "X" and "Z", up to 40 characters, longer texts scroll) with its
// frame, margins and a pixel clear of the border after the cursor; a
// button, check box or option its caption with its frame or indicator; a one-line label its
// text. 0 for other controls and for a line edit with neither mask nor maximum length.
int LarguraNecessaria(const QWidget* controle);
// Widens every control of a window that is narrower than its text needs (fixed widths too),
// makes its framed values and read-only boxes as high as a box of their font, and makes the
// window at least as large as its layout needs. Runs when a form is shown and
// after a rescale, so a larger font never cuts a caption or a value.
void AjustaCampos(QWidget* tela);
// Puts controls at the head of a window's tab order, in the given order, the others after them
// as they were (a form that adds its first fields to a frame's window).
void PoeNaFrenteDaTabulacao(QWidget* tela, const QList<QWidget*>& primeiros);
// The first field of a window in its tab order that can take the focus now (shown, enabled,
// taking Tab): a box, list, check box or option; without one the first such control of any
// kind; null when there is none.
QWidget* PrimeiroDaTabulacao(QWidget* tela);

// --- The base class --------------------------------------------------------------------------

class Relatorio;

class FormBase : public QWidget {
    Q_OBJECT
public:
    using Validacao = std::function<bool()>;

    // nome: the form's name (frmMovMPSCad...), also its object name; titulo: its title.
    FormBase(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai = nullptr);
    ~FormBase() override;

    Contexto& ctx() const { return c_; }
    const QString& nome() const { return nome_; }
    const QString& titulo() const { return titulo_; }
    // Sets the title and rebuilds the caption (with the server time of now).
    void defineTitulo(const QString& titulo);

    // Declares an input field (in tab order); the first declared field keeps its blanks.
    void campo(QWidget* controle, const QString& dica, Validacao valida = {});
    // Whether a control (or the control it stands for) is a declared field.
    bool ehCampo(const QObject* controle) const { return campoDe(controle) != nullptr; }
    // Changes a declared field's hint (shown at once when the field has the focus).
    void defineDica(QWidget* controle, const QString& dica);
    // The hint a declared field shows while it has the focus (empty: none declared).
    QString dicaDe(const QWidget* controle) const;
    // The hint line; criaLinhaDica makes one (a label named lblComentário) for the form.
    QLabel* criaLinhaDica();
    QLabel* linhaDica() const;
    // The foot of a form laid out top to bottom: the hint line, then the buttons aligned right.
    void poeDicaEBotoes(QVBoxLayout* lay, std::initializer_list<QPushButton*> botoes);

    // Runs every field check in validation mode; the first failing field gets the focus.
    bool validaCampos();
    bool emValidacao() const { return emValidacao_; }
    // Only the declared fields `quais` accepts (the fields of one button), as above.
    bool validaCampos(const std::function<bool(QWidget*)>& quais);
    // A check refused and put the focus on this box (another than its own field): the box
    // keeps the focus when validaCampos stops there.
    void defineFocoRecusa(QWidget* caixa) { focoRecusa_ = caixa; }

    // The declared field that had the focus last (where a pick list writes its answer).
    QWidget* campoAtual() const { return campoAtual_; }
    // Moves the focus to the control after the given one (as Enter does after its check).
    void proximoCampo(QWidget* atual);

    void defineCodigoAjuda(const QString& codigo) { codigoAjuda_ = codigo; }
    const QString& codigoAjuda() const { return codigoAjuda_; }
    void defineFechaComEsc(bool sim) { fechaComEsc_ = sim; }
    // A window another window opened in the workspace (AbreJanelaFilha): Esc presses its
    // closing button.
    void defineAbertaPorOutra(bool sim) { abertaPorOutra_ = sim; }
    // The button that closes the form ("&Fim", "&Voltar" or "&Cancelar"), null without one.
    QPushButton* botaoDeSaida() const;

    bool remontada() const { return remontada_; }

    // A fixed dialog-style window: the main window gives its frame no system buttons and a
    // fixed size.
    void defineMolduraFixa(bool sim) { molduraFixa_ = sim; }
    bool molduraFixa() const { return molduraFixa_; }

    // Closes the form (and its frame in the main window).
    void fecha();
    // Closes the main window: the program ends.
    void encerraPrograma();

    // Forms placed by hand (without a layout) keep their designed size when the main window
    // arranges its child windows.
    QSize sizeHint() const override;

Q_SIGNALS:
    // After the activation steps (gFormAtual set, first rescale done).
    void ativada();
    // Once, when the form closes or is destroyed (a caller waiting for its detail form).
    void fechou();

protected:
    // Runs after each activation; forms that refresh controls after the rescale override it.
    virtual void aoAtivar() {}
    // The focus to the first of `alvos` that is enabled; when it has the focus already,
    // jaFocado() runs for it instead.
    void foca(std::initializer_list<QWidget*> alvos);
    // The first activation puts the focus on `caixa` (as foca()): a form that opens on another
    // field than the first of its tab order.
    void focaAoAbrir(QWidget* caixa);
    // A warning of the form's own (OK only); guardaAdvertencia() may keep it to show later.
    void adverte(const QString& texto, plat::Icone icone = plat::Icone::Exclamacao);
    // foca() named the control that has the focus already.
    virtual void jaFocado(QWidget*) {}
    // A warning adverte() is about to show: true when the form keeps it to show later.
    virtual bool guardaAdvertencia(const QString&, plat::Icone) { return false; }
    // Steps of the first activation only, after aoAtivar() and before the frame puts the focus
    // on the first control (a form that opens on a field of its own).
    void aoAbrir(std::function<void()> passos) { aoAbrir_ = std::move(passos); }
    // A command button of the form: object name `nome`, no default-button behaviour (Enter
    // belongs to the fields), and the form as its event filter (hint line on focus).
    QPushButton* criaBotao(const QString& texto, const QString& nome);
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class Relatorio;
    // A report printing from this form: between its pages the form yields to the event loop
    // with its own controls disabled (only its window can be closed); a close meanwhile
    // interrupts the report and the form closes once the report is over.
    void relatorioIniciado(Relatorio* r);
    void relatorioTerminou(Relatorio* r);
    void cedeDuranteRelatorio();

    void avisaFechamento();
    struct Campo {
        QPointer<QWidget> controle;
        QString dica;
        Validacao valida;
    };
    void ativacao();
    // A child window widens within the workspace so the hint line shows its grids' hints whole.
    void alargaParaDicaDasGrades();
    void ligaMoldura();
    const Campo* campoDe(const QObject* o) const;
    void enter(const Campo& campo);

    Contexto& c_;
    QString nome_;
    QString titulo_;
    QString codigoAjuda_;
    std::vector<Campo> campos_;
    QPointer<QWidget> campoAtual_;
    QPointer<QWidget> focoRecusa_;
    std::function<void()> aoAbrir_;
    QPointer<QWidget> moldura_; // the multiple-document frame the form lives in
    Relatorio* relatorio_ = nullptr;
    bool desabilitadaNoRelatorio_ = false;
    bool fechaAposRelatorio_ = false;
    bool emValidacao_ = false;
    bool fechaComEsc_ = false;
    bool abertaPorOutra_ = false;
    bool remontada_ = false;
    bool molduraFixa_ = false;
    bool fechouAvisado_ = false;
    bool ajustada_ = false;
    bool focoInicial_ = false;
};

// Disables "&Limpar" and "&Fim" of a form while a button runs; enables them again when it
// goes out of scope, on every way out.
class TravaLimparFim {
public:
    explicit TravaLimparFim(QWidget* tela, bool navegacao = false) : tela_(tela), navegacao_(navegacao)
    {
        DesabilitaLimparFim(tela_, navegacao_);
    }
    ~TravaLimparFim()
    {
        if (tela_)
            HabilitaLimparFim(tela_, navegacao_);
    }
    TravaLimparFim(const TravaLimparFim&) = delete;
    TravaLimparFim& operator=(const TravaLimparFim&) = delete;

private:
    QPointer<QWidget> tela_;
    bool navegacao_;
};

} // namespace qor
