/*
 * Shows the rows of a statement in a modal grid and hands the chosen code back to the field that
 * asked for it. Nothing is queried on construction: the first show triggers carregaLista, which
 * fills the grid, and terminaGrade then makes it usable. A choice closes the dialog first and then
 * goes through RetornoPorEnter, which writes the text and sends the Enter. The rest binds keys to
 * fields through event filters, which frmCalendar uses as well.
 */
#include "common/formas/frmGridAll.h"
#include "common/quadro/Ampulheta.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {
// One direction toggle for the program's life: not reset when the list opens again.
bool g_ordemDescendente = false;

// The fields of the statement: the code a row hands back, and its name.
const QString kCodigo = u"CODIGO"_s;
const QString kNome = u"NOME"_s;

// The two columns of every pick list: the code as stored, the name (a null name shows one
// blank).
const ColunasConsulta& ColunasLista()
{
    // Built once, on first use. The headings, the cells and the stored record of a row all take
    // this same list, so they cannot drift apart.
    static const ColunasConsulta colunas{
        ColunaConsulta::texto(u"Código"_s, kCodigo),
        ColunaConsulta::texto(u"Descricão"_s, kNome).texto([](const LinhaConsulta& l) {
            const QVariant nome = l.registros().campo(kNome);
            return nome.isNull() ? u" "_s : nome.toString();
        }),
    };
    return colunas;
}
} // namespace

// The text is set before the Enter is sent, because the field's check has to see the new value. A
// widget that is neither a line edit nor an editable combo box is searched for an inner line edit,
// as a spin box has; if there is none, it just gets the Enter.
void RetornoPorEnter(QWidget* destino, const QString& valor)
{
    if (!destino)
        return;
    if (auto* le = qobject_cast<QLineEdit*>(destino))
        le->setText(valor);
    else if (auto* cb = qobject_cast<QComboBox*>(destino); cb && cb->isEditable())
        cb->setEditText(valor);
    else if (auto* le2 = destino->findChild<QLineEdit*>())
        le2->setText(valor);
    EnviaEnter(destino);
}

frmGridAll::frmGridAll(Contexto& c, const QString& titulo, const QString& sql, QWidget* destino, QWidget* pai)
    : QDialog(pai), c_(c), sql_(sql), destino_(destino ? destino : QApplication::focusWidget())
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(u"frmGridAll"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(titulo);
    resize(469, 314); // 7035 x 4710 twips

    grade_ = new Grade(this);
    grade_->setObjectName(u"grdconsulta"_s);
    // The grid gets the address of the shared flag, not a copy, so the sort direction carries over
    // from one list to the next.
    grade_->defineAlternancia(&g_ordemDescendente);
    grade_->defineEnterEscolhe(true);
    lblMensagem_ = new QLabel(u"Para escolher clique duas vezes, para ordenar selecione a coluna desejada."_s, this);
    lblMensagem_->setObjectName(u"lblMensagem"_s);
    lblMensagem_->setFrameShape(QFrame::Panel);
    lblMensagem_->setFrameShadow(QFrame::Sunken);
    cmdFim_ = new QPushButton(u"&Cancelar"_s, this);
    cmdFim_->setObjectName(u"cmdFim"_s);
    // Otherwise QDialog could make this its default button, and Enter would cancel the list.
    cmdFim_->setAutoDefault(false);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grade_, 1);
    lay->addWidget(lblMensagem_);
    lay->addWidget(cmdFim_, 0, Qt::AlignRight);

    connect(cmdFim_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &Grade::duploClique, this, [this](int linha, int) { escolhe(linha); });

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // Half the spare height serves as both left and top margin: on a screen 1080 high, (1080 -
        // 314) / 2 = 383, so the window opens at 383, 383.
        const int v = (s->size().height() - height()) / 2;
        move(v, v);
    }
    QApplication::restoreOverrideCursor();
}

void frmGridAll::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!remontada_)
        remontada_ = RemontaTela(c_, this);
    // A modal QDialog, not a FormBase (its caption, Esc and Enter are its own): it moves its
    // focus and shows its capacity box itself.
    cmdFim_->setFocus();
    // Stays true after a load that failed with an unexpected error, so a later show would run the
    // statement again.
    if (primeiraCarga_)
        carregaLista();
}

void frmGridAll::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmGridAll::carregaLista()
{
    Ampulheta ampulheta;
    Grade& g = *grade_;
    try {
        auto rs = c_.bd().consulta(sql_);
        // Hidden while it is filled; terminaGrade shows it again.
        g.hide();
        CabecalhoDeclarado(g, ColunasLista());
        g.setCelulaAtual(0, 0);
        try {
            // Besides its two cells, each row keeps a record with its CODIGO, which escolhe reads
            // back.
            PreencheDeclarada(c_, g, ColunasLista(), rs, {},
                              [](const LinhaConsulta& l) { return RegistroDeclarado(ColunasLista(), {kCodigo}, l); });
        } catch (const plat::Erro& e) {
            // Exceeding the capacity is not fatal: after the message the list goes on with what
            // the grid holds. Other errors go to the outer handler.
            if (e.numero() != plat::ErroCapacidade)
                throw;
            plat::MsgBox(kMsgExcedeCapacidadeLista);
        }
        // Just the heading row is left, so a blank row is added. Without it terminaGrade would
        // return early and leave the grid hidden; choosing the blank row does nothing because its
        // code is empty.
        if (g.linhas() == 1)
            g.adicionaLinha({QString(), QString()});
        terminaGrade();
        primeiraCarga_ = false;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual) {
            terminaGrade();
            primeiraCarga_ = false;
            return;
        }
        g.hide();
        MostraErro(c_, e);
    }
}

void frmGridAll::terminaGrade()
{
    Grade& g = *grade_;
    if (g.linhas() <= 1)
        return;
    g.setLinhasFixas(1);
    g.setCelulaAtual(1, 0);
    // Widens the name column to fill the grid except for 400 twips. For a grid of 6600 the limit
    // is 6200, so with columns of 1200 and 3000 the second becomes 5000. Columns that already
    // reach the limit keep their widths.
    const int limite = g.larguraTwips() - 400;
    if (g.largura(0) + g.largura(1) < limite)
        g.setLargura(1, limite - g.largura(0));
    g.setEnabled(true);
    g.show();
    g.setFocus();
    g.setCelulaAtual(1, 0);
}

void frmGridAll::escolhe(int linha)
{
    if (linha <= 0 || linha >= grade_->linhas())
        return;
    const QString codigo = grade_->registro(linha).texto(kCodigo);
    if (codigo.isEmpty())
        return;
    // The window closes before the value is written, so the Enter is sent once the modal list is
    // out of the way. The guarded copy turns null if the field is destroyed meanwhile, and
    // RetornoPorEnter then does nothing.
    QPointer<QWidget> destino = destino_;
    accept();
    RetornoPorEnter(destino, codigo);
}

namespace {
// Being a child of the field, the filter is destroyed with it, so the action it holds does not
// outlive the field.
class FiltroTecla : public QObject {
public:
    FiltroTecla(QWidget* campo, int tecla, std::function<void()> acao)
        : QObject(campo), tecla_(tecla), acao_(std::move(acao))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // The keypad flag is ignored, so a key counts the same on the keypad; with Shift, Ctrl
            // or Alt held the key passes through to the field.
            if (k->key() == tecla_ && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                acao_();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    int tecla_;
    std::function<void()> acao_;
};
} // namespace

// Each call adds another filter. Qt asks the newest one first, so a second binding of the same key
// hides the earlier one.
void LigaTecla(QWidget* campo, int tecla, std::function<void()> acao)
{
    if (campo)
        new FiltroTecla(campo, tecla, std::move(acao));
}

void frmGridAll::defineNota(const QString& nota) { lblMensagem_->setText(nota); }

void LigaListaSelecao(Contexto& c, QWidget* campo, const QString& titulo, std::function<QString()> sql,
                      const QString& nota)
{
    QPointer<QWidget> alvo = campo;
    // The statement is built at the key press, not at binding time, so it can reflect what the
    // form holds by then.
    LigaTecla(campo, Qt::Key_F2, [&c, alvo, titulo, sql = std::move(sql), nota] {
        if (alvo)
            AbreListaSelecao(c, alvo, titulo, sql(), nota);
    });
}

void LigaListasF2F3(Contexto& c, QWidget* campo, const QString& tituloF2, std::function<QString()> sqlF2,
                    const QString& tituloF3, std::function<QString()> sqlF3)
{
    LigaListaSelecao(c, campo, tituloF2, std::move(sqlF2));
    // The plain pointer is enough here, since the filter that holds this action is a child of the
    // same field.
    LigaTecla(campo, Qt::Key_F3, [&c, campo, tituloF3, sql = std::move(sqlF3)] { AbreListaSelecao(c, campo, tituloF3, sql()); });
}

void AbreListaSelecao(Contexto& c, QWidget* campo, const QString& titulo, const QString& sql, const QString& nota)
{
    // The field's window is the parent, which makes the list modal over it. The statement runs
    // inside exec, when the dialog is first shown.
    frmGridAll lista(c, titulo, sql, campo, campo ? campo->window() : nullptr);
    if (!nota.isEmpty())
        lista.defineNota(nota);
    lista.exec();
    // The caller's field may stand on any window, not only a FormBase: the focus goes back directly.
    if (campo)
        campo->setFocus();
}

} // namespace qor
