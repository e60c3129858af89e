/*
 * Lets the user pick a file and format options, then hands the grid of another window to
 * GeraArquivoGrade(). GeraArqConsulta() is the way in: it checks that the query window has enough
 * rows and opens this form on it. Choosing a file in escolheArquivo() enables the generate button,
 * whose handler validates the fields, collects opcoes() and writes the file. The hint line is
 * shared by the focus hints and the final message, so the order of focus changes and texts
 * matters.
 */
#include "common/formas/frmTabExpGrid.h"

#include "common/quadro/JanelaPrincipal.h"

#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "platform/Dialogos.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace qor {

frmTabExpGrid::frmTabExpGrid(Contexto& c, QWidget* origem, QWidget* pai)
    : FormBase(c, u"frmTabExpGrid"_s, u"Gera Arquivo da Consulta"_s, pai), origem_(origem)
{
    auto* lay = new QGridLayout(this);
    txtArqLog = new QLineEdit(this);
    txtArqLog->setObjectName(u"txtArqLog"_s);
    txtArqLog->setReadOnly(true);
    txtArqLog->setStyleSheet(u"background: #e0e0e0"_s);
    auto* lblArquivo = new QLabel(u"Nome do Arquivo"_s, this);
    lblArquivo->setObjectName(u"lblAplicação"_s);
    chkSemAcento = new QCheckBox(u"Texto sem acentos"_s, this);
    chkSemAcento->setObjectName(u"chkSemAcento"_s);
    chkDelimitar = new QCheckBox(u"Campos delimitados"_s, this);
    chkDelimitar->setObjectName(u"chkDelimitar"_s);
    auto* lblDelim = new QLabel(u"Delimitador"_s, this);
    lblDelim->setObjectName(u"lblDataTR"_s);
    txtDelimitador = new QLineEdit(this);
    txtDelimitador->setObjectName(u"txtDelimitador"_s);
    txtDelimitador->setMaxLength(1);
    txtDelimitador->setMaximumWidth(40);
    cmdIncluir = new QPushButton(u"&Gera Arquivo"_s, this);
    cmdIncluir->setObjectName(u"cmdIncluir"_s);
    cmdLimpar = new QPushButton(u"&Limpar"_s, this);
    cmdLimpar->setObjectName(u"cmdLimpar"_s);
    cmdFim = new QPushButton(u"&Fim"_s, this);
    cmdFim->setObjectName(u"cmdFim"_s);
    lay->addWidget(lblArquivo, 0, 0);
    lay->addWidget(txtArqLog, 0, 1, 1, 4);
    lay->addWidget(chkSemAcento, 1, 0);
    lay->addWidget(chkDelimitar, 1, 1);
    lay->addWidget(lblDelim, 1, 2);
    lay->addWidget(txtDelimitador, 1, 3);
    lay->addWidget(criaLinhaDica(), 2, 0, 1, 5);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdIncluir);
    botoes->addWidget(cmdLimpar);
    botoes->addWidget(cmdFim);
    lay->addLayout(botoes, 3, 0, 1, 5);
    resize(554, 136); // 8310 x 2040 twips

    // The button waits for escolheArquivo() to bring a name that is not empty, so an export cannot
    // start without a path.
    cmdIncluir->setEnabled(false);
    campo(txtArqLog, u"Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação."_s);
    campo(txtDelimitador, u"Informe o simbolo delimitador ser usado."_s, [this] { return confereDelimitador(); });
    // The file box needs the filter for double-click and Enter, the two buttons for their hints,
    // since they are not registered through campo().
    for (QWidget* w : {static_cast<QWidget*>(txtArqLog), static_cast<QWidget*>(cmdIncluir), static_cast<QWidget*>(cmdFim)})
        w->installEventFilter(this);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabExpGrid::cmdIncluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabExpGrid::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // The same sixth of the free height serves as left and top distance: on a screen 1080 high
        // with a form height of 136, (1080 - 136) / 6 gives 157.
        const int v = (s->size().height() - height()) / 6;
        move(v, v);
    }
}

bool frmTabExpGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtArqLog) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            escolheArquivo();
            // Giving true stops the event here, so the line edit does not also run its own
            // double-click selection.
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                escolheArquivo();
                // A cancelled choice leaves escolheArquivo() before it moves the focus, so the
                // focus is set here for both outcomes.
                foca({cmdIncluir, txtArqLog});
                return true;
            }
        }
    }
    if ((o == cmdIncluir || o == cmdFim) && linhaDica()) {
        if (e->type() == QEvent::FocusIn)
            linhaDica()->setText(o == cmdIncluir ? u"Gera Arquivo da Consulta conforme parâmetro informado"_s
                                                 : u"Terminar a execução do programa"_s);
        else if (e->type() == QEvent::FocusOut)
            linhaDica()->clear();
    }
    if (o == txtArqLog && e->type() == QEvent::FocusOut && linhaDica())
        linhaDica()->clear();
    return FormBase::eventFilter(o, e);
}

void frmTabExpGrid::keyPressEvent(QKeyEvent* e)
{
    // F2 and Escape are accepted without any action, so the base class handler does not get them
    // in this window.
    if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

void frmTabExpGrid::escolheArquivo()
{
    plat::PedidoArquivo p;
    p.titulo = windowTitle();
    p.filtro = u"Todos os Arquivos (*.*)|*.*|Arquivos Texto"_s + u"(*.txt)|*.txt|Arquivos de Troca de Dados"_s +
               u"(*.csv)|*.csv"_s;
    p.filtroInicial = 2;
    p.grava = true;
    const QString nome = plat::EscolheArquivo(p, this);
    if (nome.isNull())
        return; // cancelled: nothing changes
    txtArqLog->setText(nome);
    // Null was a cancel; an empty name that is not null clears the box and keeps the button off.
    cmdIncluir->setEnabled(!nome.isEmpty());
    foca({cmdIncluir, txtArqLog});
}

// Runs on Enter in the delimiter box and again when the whole form is validated. False means the
// export must not go on.
bool frmTabExpGrid::confereDelimitador()
{
    erro_ = false;
    if (!chkDelimitar->isChecked()) {
        // With the option unticked a typed delimiter is dropped, so opcoes() then passes a null
        // character.
        txtDelimitador->clear();
    } else if (txtDelimitador->text().trimmed().isEmpty()) {
        // Because of trimmed(), a lone space or tab counts as missing and is refused as a
        // delimiter.
        adverte(u"Simbolo delimitador deverá ser informado"_s, plat::Icone::Nenhum);
        erro_ = true;
        foca({txtDelimitador});
        return false;
    }
    // The focus moves on only after Enter. During validation the caller decides where it goes.
    if (!emValidacao()) {
        foca({cmdIncluir, txtArqLog});
    }
    return true;
}

OpcoesExportacao frmTabExpGrid::opcoes() const
{
    OpcoesExportacao op;
    op.delimitado = chkDelimitar->isChecked();
    // The test comes first because at(0) needs at least one character; the box takes no more than
    // one.
    op.delimitador = txtDelimitador->text().isEmpty() ? QChar() : txtDelimitador->text().at(0);
    op.semAcentos = chkSemAcento->isChecked();
    return op;
}

void frmTabExpGrid::cmdIncluir_Click()
{
    QString gerado;
    if (linhaDica())
        linhaDica()->clear(); // no word of an earlier file stays
    {
        // The block ends this lock before the focus goes to cmdFim below.
        TravaLimparFim trava(this);
        if (!validaCampos())
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cmdIncluir->setEnabled(false);
        try {
            // origem_ is a QPointer and turns null when the query window is destroyed, so a window
            // closed in the meantime is reported through the same catch as a write error.
            if (!origem_)
                throw plat::Erro(91, u"A janela da consulta foi fechada"_s, nome());
            GeraArquivoGrade(txtArqLog->text(), *origem_, opcoes());
            // Set only after the writing has returned, so a failed export leaves it empty and no
            // success text appears.
            gerado = txtArqLog->text();
        } catch (const plat::Erro& e) {
            // The wait cursor is taken off while the error box is open and put back afterwards,
            // which keeps the single restore after the try balanced on both paths.
            QApplication::restoreOverrideCursor();
            MostraErro(ctx(), e, u"Erro gerando arquivo "_s + txtArqLog->text());
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        QApplication::restoreOverrideCursor();
    }
    foca({cmdFim});
    // Where the file went, in the hint line (over the hint of "&Fim" that took the focus).
    if (!gerado.isEmpty() && linhaDica())
        linhaDica()->setText(u"Arquivo gerado: "_s + gerado);
}

void frmTabExpGrid::cmdLimpar_Click()
{
    // The path is about to go, so the button must be off until another file is chosen.
    cmdIncluir->setEnabled(false);
    txtArqLog->clear();
    chkSemAcento->setChecked(false);
    chkDelimitar->setChecked(false);
    txtDelimitador->clear();
    foca({txtArqLog});
}

frmTabExpGrid* GeraArqConsulta(Contexto& c, QWidget* janela, int minimoLinhas)
{
    const auto* grade = janela ? janela->findChild<Grade*>(u"grdconsulta"_s) : nullptr;
    // A null window, a window without this grid and a grid with too few rows end in the same
    // message: with a minimum of 2, linhas() giving 1 is refused.
    if (!grade || grade->linhas() < minimoLinhas) {
        plat::MsgBox(kMsgDadosInsuficientes);
        return nullptr;
    }
    auto* botao = janela->findChild<QPushButton*>(u"cmdGeraArq"_s);
    // The query window's own button is off while the export window is being opened, so it cannot
    // start a second one. A window without that button is accepted.
    if (botao)
        botao->setEnabled(false);
    auto* exp = new frmTabExpGrid(c, janela);
    AbreJanelaFilha(c, janela, exp);
    if (botao)
        botao->setEnabled(true);
    return exp;
}

} // namespace qor
