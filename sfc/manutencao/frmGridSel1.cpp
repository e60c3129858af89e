#include "sfc/manutencao/frmGridSel1.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qor {

frmGridSel1::frmGridSel1(Contexto& c, const QString& op, std::function<void(FormBase*)> entrega, QWidget* pai)
    : FormBase(c, QStringLiteral("frmGridSel1"), QString(), pai), op_(op), entrega_(std::move(entrega))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    cmdConsultaAlo_ = criaBotao(QStringLiteral("&Alocação"), QStringLiteral("cmdConsultaAlo"));
    cmdConsultaFo_ = criaBotao(QStringLiteral("&Folha de Operação"), QStringLiteral("cmdConsultaFo"));
    cmdFim_ = criaBotao(QStringLiteral("&Voltar"), QStringLiteral("cmdFim"));
    for (QPushButton* b : {cmdConsultaAlo_, cmdConsultaFo_, cmdFim_}) {
        b->setMinimumWidth(235);
        v->addWidget(b);
    }
    cmdConsultaAlo_->setEnabled(static_cast<bool>(entrega_));
    cmdConsultaFo_->setEnabled(static_cast<bool>(entrega_));
    connect(cmdConsultaAlo_, &QPushButton::clicked, this, &frmGridSel1::cmdConsultaAlo_Click);
    connect(cmdConsultaFo_, &QPushButton::clicked, this, &frmGridSel1::cmdConsultaFo_Click);
    connect(cmdFim_, &QPushButton::clicked, this, &frmGridSel1::cmdFim_Click);
    defineFechaComEsc(true);
    adjustSize();
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

void frmGridSel1::abre(DetalheOP tipo)
{
    if (!entrega_)
        return;
    // The pop-up closes first (which gives the list back), then the list hands itself to the
    // detail window.
    const auto entrega = entrega_;
    auto* detalhe = new frmDetalheOP(ctx(), tipo, op_);
    fecha();
    entrega(detalhe);
}

} // namespace qor
