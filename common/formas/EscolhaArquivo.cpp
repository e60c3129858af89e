/*
 * Offers two ways to choose a file in a window. ListasArquivo fills its drive, folder and file
 * lists through mostraPasta, which takes both the starting folder and later moves, and keeps the
 * folder in pasta_; a double-clicked file goes into arquivo_ and out through the escolhido signal.
 * LigaNomeArquivo instead hangs an event filter on a text box, and the filter passes a
 * double-click or Enter on to EscolheNomeArquivo, which runs the dialog and updates the box and
 * its button.
 */
#include "common/formas/EscolhaArquivo.h"

#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

QString PastaInicial(const Contexto& c)
{
    for (const QString& par : c.gStringConexao.split(QLatin1Char(';'))) {
        // The split is at the first "=", so a later "=" stays part of the path. With
        // "DATABASE=/dados/base.db" the key is "DATABASE" and, if that file exists, the result is
        // "/dados".
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        if (igual < 0 || par.left(igual).trimmed().compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) != 0)
            continue;
        const QFileInfo banco(par.mid(igual + 1).trimmed());
        // A value that is not an existing local file, such as a database name on a server, does
        // not count, and the search falls through to the program's folder.
        if (banco.isFile())
            return banco.absolutePath();
    }
    if (!c.pastaPrograma.isEmpty() && QDir(c.pastaPrograma).exists())
        return c.pastaPrograma;
    return QDir::homePath();
}

// Double-click or Enter on a file-name box opens the dialog.
class FiltroNomeArquivo : public QObject {
public:
    // The box becomes the parent, so the filter is destroyed with it. The button is not owned and
    // must live as long as the box can receive events.
    FiltroNomeArquivo(QLineEdit* caixa, QPushButton* botao, std::function<plat::PedidoArquivo()> pedido)
        : QObject(caixa), caixa_(caixa), botao_(botao), pedido_(std::move(pedido))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == caixa_ && e->type() == QEvent::MouseButtonDblClick) {
            // The request is built anew at each opening, so it reflects the window's state at that
            // moment.
            EscolheNomeArquivo(caixa_, botao_, pedido_());
            return true;
        }
        if (o == caixa_ && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // A cancelled dialog leaves the focus untouched in EscolheNomeArquivo, so the next
                // statement sets it after Enter in that case too.
                EscolheNomeArquivo(caixa_, botao_, pedido_());
                (botao_->isEnabled() ? static_cast<QWidget*>(botao_) : caixa_)->setFocus();
                return true;
            }
        }
        return false;
    }

private:
    QLineEdit* caixa_;
    QPushButton* botao_;
    std::function<plat::PedidoArquivo()> pedido_;
};

} // namespace

ListasArquivo::ListasArquivo(Contexto& c, QWidget* pai) : QWidget(pai), c_(c)
{
    setObjectName(u"ListasArquivo"_s);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(u"Drive1"_s);
    // The file-system roots and the mounted volumes.
    QStringList raizes;
    for (const QFileInfo& r : QDir::drives())
        raizes << QDir::toNativeSeparators(r.absoluteFilePath());
    // A mounted volume may already be among the roots. Both sides are compared in native
    // separators, so the same root is not listed twice.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !raizes.contains(QDir::toNativeSeparators(v.rootPath())))
            raizes << QDir::toNativeSeparators(v.rootPath());
    Drive1->addItems(raizes);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(u"Dir1"_s);
    lblPasta = new QLabel(this);
    lblPasta->setObjectName(u"lblPasta"_s);
    File1 = new QListWidget(this);
    File1->setObjectName(u"File1"_s);
    lstOcorrencias = new QListWidget(this);
    lstOcorrencias->setObjectName(u"lstOcorrências"_s);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(u"Disco"_s, this), 0, 0);
    g->addWidget(Drive1, 1, 0);
    g->addWidget(new QLabel(u"Pasta"_s, this), 2, 0);
    g->addWidget(lblPasta, 3, 0);
    g->addWidget(Dir1, 4, 0);
    g->addWidget(new QLabel(u"Arquivo"_s, this), 0, 1);
    g->addWidget(File1, 1, 1, 4, 1);
    lay_ = new QVBoxLayout(this);
    lay_->setContentsMargins(0, 0, 0, 0);
    lay_->addLayout(g, 2);
    lay_->addWidget(new QLabel(u"Ocorrências de Processamento"_s, this));
    lay_->addWidget(lstOcorrencias, 2);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);

    // Connected after the roots were added: filling an empty combo box selects its first entry,
    // which would otherwise open that root before the lists are ready.
    connect(Drive1, &QComboBox::currentTextChanged, this,
            [this](const QString& raiz) { mostraPasta(QDir::fromNativeSeparators(raiz)); });
    connect(Dir1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const QString destino = item->text() == QLatin1String("..") ? QFileInfo(pasta_).dir().absolutePath()
                                                                     : QDir(pasta_).absoluteFilePath(item->text());
        mostraPasta(destino);
    });
    connect(File1, &QListWidget::itemDoubleClicked, this, &ListasArquivo::File1_dblclick);
    mostraPasta(PastaInicial(c));
}

// The layout ends with the occurrences label and list, hence the 2. The first row goes in at 3 - 2
// = 1, right after the grid, and the next at 4 - 2 = 2, so rows keep the order of the calls.
void ListasArquivo::adicionaLinha(QLayout* linha) { lay_->insertLayout(lay_->count() - 2, linha); }

bool ListasArquivo::mostraPasta(const QString& pasta)
{
    QDir dir(pasta);
    // Checked before anything changes, so on failure pasta_ and the lists still agree with each
    // other.
    if (!dir.exists() || !dir.isReadable()) {
        MostraErro(c_, plat::Erro(76, u"Caminho não encontrado"_s), kMsgDispositivo + QDir::toNativeSeparators(pasta));
        return false;
    }
    pasta_ = dir.absolutePath();
    lblPasta->setText(QDir::toNativeSeparators(pasta_));
    Dir1->clear();
    if (!dir.isRoot())
        Dir1->addItem(u".."_s);
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    File1->clear();
    // QDir matches name filters without regard to case unless told otherwise, so "A.TXT" is listed
    // too.
    File1->addItems(dir.entryList({u"*.txt"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    return true;
}

void ListasArquivo::File1_dblclick(QListWidgetItem* item)
{
    if (!item)
        return;
    // Stored before the signal, so a receiver that calls arquivo() already gets the new choice.
    arquivo_ = QDir(pasta_).absoluteFilePath(item->text());
    Q_EMIT escolhido(arquivo_);
}

bool ListasArquivo::confereEscolha() const
{
    if (arquivo_.isEmpty()) {
        Aviso(kMsgSelecioneArquivo);
        return false;
    }
    if (!QDir(pasta_).exists()) {
        Aviso(kMsgDiretorioInvalido);
        return false;
    }
    return true;
}

void ListasArquivo::UpdateStatus(const QString& texto)
{
    lstOcorrencias->addItem(texto);
    lstOcorrencias->scrollToBottom();
}

void LigaNomeArquivo(QLineEdit* caixa, QPushButton* botao, std::function<plat::PedidoArquivo()> pedido)
{
    caixa->setReadOnly(true);
    // Grey as a box that takes no typing, with the frame and height of the other boxes.
    QPalette p = caixa->palette();
    // Set for each colour group, so the grey stays when the window loses focus or the box is
    // disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, QColor(0xe0, 0xe0, 0xe0));
    caixa->setPalette(p);
    caixa->installEventFilter(new FiltroNomeArquivo(caixa, botao, std::move(pedido)));
}

void EscolheNomeArquivo(QLineEdit* caixa, QPushButton* botao, const plat::PedidoArquivo& pedido)
{
    const QString nome = plat::EscolheArquivo(pedido, caixa->window());
    // Null and empty differ here: null leaves the box as it was, while an empty name clears it and
    // disables the button.
    if (nome.isNull())
        return; // cancelled: nothing changes
    caixa->setText(nome);
    // Must come before the focus change, since a disabled button cannot take the focus.
    botao->setEnabled(!nome.isEmpty());
    (botao->isEnabled() ? static_cast<QWidget*>(botao) : caixa)->setFocus();
}

} // namespace qor
