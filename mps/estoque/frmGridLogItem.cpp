/*
 * Shows the rows of a given statement in a modal grid, read when the dialog is first shown rather
 * than when it is built. MostraLogItem supplies the caption and SQL and runs the dialog; showEvent
 * adapts the window and then calls carregaLog, which fills the grid. The same column declarations
 * serve the header, the rows and the sorting, so the three agree. Flags in the dialog keep a later
 * show event from repeating work already done.
 */
#include "mps/estoque/frmGridLogItem.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "mps/estoque/EstoqueItem.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qor {

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// The static set is built on first use and shared by later calls and dialogs.
const ColunasConsulta& Colunas()
{
    static const ColunasConsulta colunas{
        ColunaConsulta::data(N("Data"), N("ALOGI_DATA")).ordenadaPeloValor(),
        ColunaConsulta::texto(N("Hora"), N("ALOGI_HORA"), AlinCentro)
            .texto([](const LinhaConsulta& l) {
                const QString h = l.texto(N("ALOGI_HORA")).trimmed();
                // Six characters are taken as hour, minute and second, so "081530" shows as
                // "08:15:30"; another length is shown as it is. Sorting uses the text without
                // colons.
                return h.size() == 6 ? h.left(2) + QLatin1Char(':') + h.mid(2, 2) + QLatin1Char(':') + h.mid(4) : h;
            })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QVariant { return l.texto(N("ALOGI_HORA")).trimmed(); }),
        ColunaConsulta::texto(N("Operação"), N("ALOGI_Operacao")).texto([](const LinhaConsulta& l) {
            return SemBrancosFim(l.texto(N("ALOGI_Operacao")));
        }),
        ColunaConsulta::texto(N("Matrícula"), N("ALOGI_Matricula")).texto([](const LinhaConsulta& l) {
            return SemBrancosFim(l.texto(N("ALOGI_Matricula")));
        }),
    };
    return colunas;
}

} // namespace

// The statement is copied, but the context is kept by reference and must outlive the dialog.
frmGridLogItem::frmGridLogItem(Contexto& c, const QString& titulo, const QString& sql, QWidget* pai)
    : QDialog(pai), c_(c), sql_(sql)
{
    setObjectName(N("frmGridLogItem"));
    // With CustomizeWindowHint, Qt adds just the decorations named here, so the title bar has no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(titulo);
    resize(560, 340);
    grade_ = new Grade(this);
    grade_->setObjectName(N("grdconsulta"));
    lblMensagem_ = new QLabel(N("Clique no campo para ordenação. F2-Copia seleção"), this);
    lblMensagem_->setObjectName(N("lblMensagem"));
    lblMensagem_->setFrameShape(QFrame::Panel);
    lblMensagem_->setFrameShadow(QFrame::Sunken);
    cmdFim_ = new QPushButton(N("&Cancelar"), this);
    cmdFim_->setObjectName(N("cmdFim"));
    cmdFim_->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(cmdFim_, 0, Qt::AlignLeft);
    lay->addWidget(grade_, 1);
    lay->addWidget(lblMensagem_);
    // Enter and Esc press "&Cancelar" (QDialog's default and reject).
    connect(cmdFim_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &Grade::cliqueCabecalho, this, &frmGridLogItem::grdconsulta_Click);
    // Placed an eighth of the free space from the top left, so it needs the size set above. On a
    // 1920 by 1080 screen, 560 by 340 gives (1920-560)/8 = 170 and (1080-340)/8 = 92.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->size().width() - width()) / 8, (s->size().height() - height()) / 8);
}

void frmGridLogItem::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A false result is tried again at the next show; once true, the step is not repeated.
    if (!remontada_)
        remontada_ = RemontaTela(c_, this);
    if (!carregado_)
        carregaLog();
}

void frmGridLogItem::carregaLog()
{
    // Set before the read, so a failed read is not repeated by the next show event. A direct call
    // does not test the flag and reads again.
    carregado_ = true;
    alterna_ = false;
    Ampulheta a;
    Grade& g = *grade_;
    g.hide();
    try {
        CabecalhoDeclarado(g, Colunas());
        auto rs = c_.bd().consulta(sql_);
        try {
            // A result of zero rows gets one blank line, so the grid is not left with the header
            // alone.
            if (PreencheDeclarada(c_, g, Colunas(), rs, {}, [](const LinhaConsulta& l) {
                    return RegistroDeclarado(Colunas(), {}, l);
                }) == 0)
                g.adicionaLinha();
        } catch (const plat::Erro& e) {
            // Too many rows for the grid is not fatal: the user is told and the code goes on to
            // show the grid. Other errors pass to the outer handler.
            if (e.numero() != plat::ErroCapacidade)
                throw;
            plat::MsgBox(kMsgExcedeCapacidadeLista, plat::Botoes::Ok);
        }
    } catch (const plat::Erro& e) {
        // The "no current record" error is passed over and the grid is still shown; another error
        // is reported and ends the load here.
        if (e.numero() != plat::ErroSemRegistroAtual) {
            MostraErro(c_, e);
            return;
        }
    }
    g.show();
    AjustaComTextosLongos(g);
    AbreDeclarada(g, 0, 0);
}

// Uses the declarations that filled the grid, so dates and hours sort by their declared values and
// not by the text shown.
void frmGridLogItem::grdconsulta_Click(int coluna) { OrdenaDeclarada(*grade_, Colunas(), coluna, alterna_); }

// exec() blocks until the dialog closes, so it can live on the stack, and its result is not
// needed.
void MostraLogItem(Contexto& c, QWidget* pai, const QString& item)
{
    frmGridLogItem log(c, ModEstoqueItem::kTituloLogItem, ModEstoqueItem::SqlLogItem(c, item), pai);
    log.exec();
}

} // namespace qor
