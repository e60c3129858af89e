/*
 * Gives search dialogs their common grid, buttons, keys and query loop. A derived window must call
 * one of the montaRodape() overloads before anything else uses the grid, since that call creates
 * it. Clicks then reach the derived class through its virtual methods, and it passes its statement
 * and row callbacks to pesquisa(). That method ends in terminaGrade(), where the derived class
 * settles how the grid is shown.
 */
#include "common/formas/DialogoBusca.h"

#include "common/base/Falha.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

DialogoBusca::DialogoBusca(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : QDialog(pai), c_(c)
{
    setObjectName(nome);
    // With these flags the title bar has no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(titulo);
}

void DialogoBusca::montaRodape(QWidget* filtros)
{
    montaRodape([filtros](QVBoxLayout* lay) { lay->addWidget(filtros); });
}

void DialogoBusca::montaRodape(QLayout* filtros)
{
    montaRodape([filtros](QVBoxLayout* lay) { lay->addLayout(filtros); });
}

// Both public forms end here and differ only in how the filter part joins the layout. It sets the
// dialog's own layout, so it is meant to run once per window.
void DialogoBusca::montaRodape(const std::function<void(QVBoxLayout*)>& poeFiltros)
{
    grade_ = new Grade(this);
    grade_->setObjectName(u"grdconsulta"_s);
    grade_->installEventFilter(this);
    grade_->defineEnterEscolhe(true);
    connect(grade_, &Grade::duploClique, this, [this](int linha, int) { escolhe(linha); });
    lblComentario_ = new QLabel(this);
    lblComentario_->setObjectName(kNomeLinhaDica);
    lblComentario_->setFrameShape(QFrame::Panel);
    lblComentario_->setFrameShadow(QFrame::Sunken);
    cmdConsultar = new QPushButton(u"&Processar"_s, this);
    cmdConsultar->setObjectName(u"cmdConsultar"_s);
    cmdFim = new QPushButton(u"&Cancelar"_s, this);
    cmdFim->setObjectName(u"cmdFim"_s);
    // Without this, Enter in a filter box would press one of these buttons, as QDialog does with
    // auto-default ones.
    for (QPushButton* b : {cmdConsultar, cmdFim})
        b->setAutoDefault(false);
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(cmdFim, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblComentario_, 1);
    botoes->addWidget(cmdConsultar);
    botoes->addWidget(cmdFim);
    auto* lay = new QVBoxLayout(this);
    poeFiltros(lay);
    lay->addWidget(grade_, 1);
    lay->addLayout(botoes);
}

bool DialogoBusca::pesquisa(const QString& sql, int colunas, const QString& formato,
                            const std::function<void(plat::Registros&)>& linha, const std::function<void()>& prepara)
{
    Grade& g = *grade_;
    bool listou = false;
    try {
        // Runs before the grid is touched, so a statement that fails leaves the previous result in
        // place.
        auto rs = c_.bd().consulta(sql);
        g.hide();
        g.setLinhas(1);
        g.setCelulaAtual(0, 0);
        g.setColunas(colunas);
        g.setFormato(formato);
        // Called after the heading is set and before the first row, so its changes are not
        // overwritten by setFormato().
        if (prepara)
            prepara();
        try {
            // Kept before the loop, because afterwards eof() is true whether or not there were
            // rows.
            const bool vazia = rs.eof();
            if (vazia)
                g.adicionaLinha();
            for (; !rs.eof(); rs.proximo())
                linha(rs);
            listou = !vazia;
        } catch (const plat::Erro& e) {
            // Only the capacity error is handled here; others go to the outer handler. The rows
            // already added stay, but the result is false because the line that sets it was
            // skipped.
            if (e.numero() != plat::ErroCapacidade)
                throw;
            plat::MsgBox(kMsgExcedeCapacidadeConsulta);
        }
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual) {
            MostraErro(c_, e);
            return false;
        }
    }
    terminaGrade();
    return listou;
}

void DialogoBusca::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    c_.gFormAtual = objectName();
    c_.gTituloFormAtual = windowTitle();
    // The flag takes the result of RemontaTela(), so a call that returns false is tried again at
    // the next showing.
    if (!remontada_)
        remontada_ = RemontaTela(c_, this);
}

bool DialogoBusca::eventFilter(QObject* o, QEvent* e)
{
    if (o == grade_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        CopiaSelecao(*grade_);
        // The key is consumed here, so the grid does not process it too.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void DialogoBusca::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    if (e->key() == Qt::Key_F2) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace qor
