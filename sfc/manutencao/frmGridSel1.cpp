/*
 * Offers the two detail windows of one order and passes the chosen one to the function the opener
 * supplied, which takes charge of it from then on. The three buttons lead either to abre, which
 * creates the detail window and closes this one, or straight to closing.
 */
#include "sfc/manutencao/frmGridSel1.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

frmGridSel1::frmGridSel1(Contexto& c, const QString& op, std::function<void(FormBase*)> entrega, QWidget* pai)
    : FormBase(c, u"frmGridSel1"_s, QString(), pai), op_(op), entrega_(std::move(entrega))
{
    // CustomizeWindowHint drops the default decorations, and the title hint brings back just the
    // bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    cmdConsultaAlo_ = criaBotao(u"&Alocação"_s, u"cmdConsultaAlo"_s);
    cmdConsultaFo_ = criaBotao(u"&Folha de Operação"_s, u"cmdConsultaFo"_s);
    cmdFim_ = criaBotao(u"&Voltar"_s, u"cmdFim"_s);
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
    // Must come before the move: centring uses the final width and height. A 240-wide pop-up on a
    // 1920-wide area lands at x = 840.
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
    // Created without a parent, so that closing the pop-up does not destroy it. After fecha() the
    // code uses locals alone, which is why entrega_ was copied.
    auto* detalhe = new frmDetalheOP(ctx(), tipo, op_);
    fecha();
    entrega(detalhe);
}

} // namespace qor
