/*
 * Lets the user browse drives and folders to a connection file, edit its three values and write
 * them back. Browsing runs through mudaPasta, which fills the folder and file lists and records
 * the folder in pasta_. A double-click on a file goes to leArquivo, which loads the boxes,
 * remembers the full path in arquivoConfiguracao_ and enables cmdAltera. altera then validates the
 * boxes and writes to that remembered path, so a file must have been read before anything can be
 * written.
 */
#include "launcher/frmConfiguracao.h"

#include "common/sessao/ModConexao.h"
#include "common/sessao/MostraErro.h"
#include "launcher/ModConexaoLancador.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor::lancador {

namespace {
const QString kTitulo = u"Configurações"_s;
const QString kDicaDrive = u"Selecione o volume onde se encontra o arq. de configurações."_s;
const QString kDicaPasta = u"Selecione o caminho onde se encontra o arq. de configurações."_s;
const QString kDicaArquivo = u"Clique dua vezes para selecionar o arq. de configurações."_s;
// Serves both as the text of the parent entry and as the value the double-click handler compares
// with, so the two must stay the same string.
const QString kAcimaPasta = u".."_s;
} // namespace

frmConfiguracao::frmConfiguracao(Contexto& c, QWidget* pai)
    : FormBase(c, u"frmConfiguração"_s, kTitulo, pai)
{
    // CustomizeWindowHint turns off the default title bar buttons, so only the title and the close
    // button named here are requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    // The window must be created with new, and a pointer to it is dangling once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitulo);

    auto* titulo = new QLabel(u"Configuração "_s, this);
    titulo->setObjectName(u"lblDadosdoPlanodeContas"_s);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    auto* label4 = new QLabel(u"Localização do Arquivo de Configurações:"_s, this);
    label4->setObjectName(u"Label4"_s);
    DriveLocal = new QComboBox(this);
    DriveLocal->setObjectName(u"DriveLocal"_s);
    for (const QFileInfo& d : QDir::drives())
        DriveLocal->addItem(d.absoluteFilePath());
    lblPasta_ = new QLabel(this);
    DirLocal = new QListWidget(this);
    DirLocal->setObjectName(u"DirLocal"_s);
    FileLocal = new QListWidget(this);
    FileLocal->setObjectName(u"FileLocal"_s);
    txtServidor = new QLineEdit(this);
    txtServidor->setObjectName(u"txtServidor"_s);
    txtConexao = new QLineEdit(this);
    txtConexao->setObjectName(u"txtConexão"_s);
    txtIndicativo = new QLineEdit(this);
    txtIndicativo->setObjectName(u"txtIndicativo"_s);
    // The limit also applies to setText: a longer separator read from a file is cut to its first
    // character.
    txtIndicativo->setMaxLength(1);
    cmdAltera = new QPushButton(u"&Altera"_s, this);
    cmdAltera->setObjectName(u"cmdAltera"_s);
    // Stays disabled until leArquivo has read a file, since altera has no path to write to before
    // that.
    cmdAltera->setEnabled(false);
    cmdFim = new QPushButton(u"&Fim"_s, this);
    cmdFim->setObjectName(u"cmdFim"_s);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(titulo);
    auto* linha1 = new QFrame(this);
    linha1->setObjectName(u"Linha1"_s);
    linha1->setFrameShape(QFrame::HLine);
    raiz->addWidget(linha1);
    raiz->addWidget(label4);
    auto* busca = new QGridLayout;
    busca->addWidget(DriveLocal, 0, 0);
    busca->addWidget(lblPasta_, 0, 1);
    busca->addWidget(DirLocal, 1, 0);
    busca->addWidget(FileLocal, 1, 1);
    raiz->addLayout(busca);
    auto* line1 = new QFrame(this);
    line1->setObjectName(u"Line1"_s);
    line1->setFrameShape(QFrame::HLine);
    raiz->addWidget(line1);
    auto* valores = new QGridLayout;
    const auto rotulo = [this](const QString& texto, const char* nome) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    valores->addWidget(rotulo(u"Servidor de Dados SQL"_s, "Label1"), 0, 0);
    valores->addWidget(txtServidor, 0, 1);
    valores->addWidget(rotulo(u"String de Conexão"_s, "Label2"), 1, 0);
    valores->addWidget(txtConexao, 1, 1);
    valores->addWidget(rotulo(u"Separador Decimal"_s, "Label3"), 2, 0);
    valores->addWidget(txtIndicativo, 2, 1, Qt::AlignLeft);
    raiz->addLayout(valores);
    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch();
    linhaBotoes->addWidget(cmdAltera);
    linhaBotoes->addWidget(cmdFim);
    raiz->addWidget(criaLinhaDica());
    raiz->addLayout(linhaBotoes);
    txtConexao->setMinimumWidth(420);
    txtIndicativo->setFixedWidth(30);

    setTabOrder(DriveLocal, DirLocal);
    setTabOrder(DirLocal, FileLocal);
    setTabOrder(FileLocal, txtServidor);
    setTabOrder(txtServidor, txtConexao);
    setTabOrder(txtConexao, txtIndicativo);
    setTabOrder(txtIndicativo, cmdAltera);
    setTabOrder(cmdAltera, cmdFim);

    // Enter in a box moves on only when the box holds something.
    const auto preenchido = [](QLineEdit* e) { return [e] { return !e->text().trimmed().isEmpty(); }; };
    campo(txtServidor, u"Informe o Nome Comercial do Banco de Dados."_s, preenchido(txtServidor));
    campo(txtConexao, u"Informe o string de conexão para o Banco de Dados."_s, preenchido(txtConexao));
    campo(txtIndicativo, u"Informe o símbolo de separação decimal do Banco de Dados."_s, preenchido(txtIndicativo));
    for (QWidget* w : {static_cast<QWidget*>(DriveLocal), static_cast<QWidget*>(DirLocal), static_cast<QWidget*>(FileLocal)})
        w->installEventFilter(this);

    // textActivated fires only on a choice by the user, so the setCurrentIndex calls made below
    // while starting up do not trigger mudaDrive.
    connect(DriveLocal, &QComboBox::textActivated, this, [this](const QString& d) { mudaDrive(d); });
    connect(DirLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        // For the parent entry the path is only joined here: from C:/a/b it gives C:/a/b/.., which
        // cleanPath in mudaPasta reduces to C:/a.
        mudaPasta(i->text() == kAcimaPasta ? QDir(pasta_).absoluteFilePath(kAcimaPasta) : QDir(pasta_).filePath(i->text()));
    });
    connect(FileLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { leArquivo(i->text()); });
    connect(cmdAltera, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    // Starts on the program folder and its drive.
    const QString programa = QDir(c.pastaPrograma).absolutePath();
    // A drive matches when the program path begins with its root, whatever the case: c:/prog
    // selects C:/. The loop does not stop at a match, so the last matching entry is the one
    // selected.
    for (int i = 0; i < DriveLocal->count(); ++i)
        if (programa.startsWith(DriveLocal->itemText(i), Qt::CaseInsensitive))
            DriveLocal->setCurrentIndex(i);
    mudaPasta(programa);
    adjustSize();
}

void frmConfiguracao::aoAtivar() { setWindowTitle(kTitulo); }

bool frmConfiguracao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // An empty hint means the event came from some other widget, which is left to the base
        // class filter.
        const QString dica = o == DriveLocal ? kDicaDrive : o == DirLocal ? kDicaPasta : o == FileLocal ? kDicaArquivo : QString();
        if (!dica.isEmpty())
            GanhaFoco(static_cast<QWidget*>(o), dica);
    } else if (e->type() == QEvent::FocusOut && (o == DriveLocal || o == DirLocal || o == FileLocal)) {
        PerdeFoco(static_cast<QWidget*>(o));
    }
    return FormBase::eventFilter(o, e);
}

bool frmConfiguracao::mudaDrive(const QString& drive)
{
    // On failure mudaPasta has already shown the error and put the focus on the folder list; the
    // focus is then moved back to the drive box, where the choice was made.
    if (!mudaPasta(drive)) {
        foca({DriveLocal});
        return false;
    }
    return true;
}

bool frmConfiguracao::mudaPasta(const QString& pasta)
{
    const QDir dir(QDir::cleanPath(pasta));
    // Tested before any member or list is touched, so a failed change leaves the previous folder
    // and its lists in place. A successful one does not touch arquivoConfiguracao_: altera still
    // writes to the file read last, even after browsing elsewhere.
    if (!dir.exists() || !dir.isReadable()) {
        MostraErro(ctx(), plat::Erro(76, u"Path not found"_s, objectName()),
                   u"Dispositivo não esta pronto: "_s + QDir::toNativeSeparators(dir.path()));
        foca({DirLocal});
        return false;
    }
    pasta_ = dir.absolutePath();
    lblPasta_->setText(QDir::toNativeSeparators(pasta_));
    DirLocal->clear();
    // A root has no parent, so it gets no entry for going up.
    if (!dir.isRoot())
        DirLocal->addItem(kAcimaPasta);
    // NoDotAndDotDot keeps the listing from adding a second parent entry next to the one above.
    DirLocal->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    FileLocal->clear();
    FileLocal->addItems(ArquivosConexao(pasta_));
    return true;
}

void frmConfiguracao::leArquivo(const QString& nomeArquivo)
{
    // Kept as a path joined to the current folder, so later folder changes do not redirect the
    // write.
    arquivoConfiguracao_ = QDir(pasta_).filePath(nomeArquivo);
    ArquivoConexao a;
    try {
        a = LeArquivoConexao(arquivoConfiguracao_);
    } catch (const plat::Erro& e) {
        MostraErro(ctx(), e);
        // Forgets the path and disables the button, so that after a failed read altera cannot
        // write the values still in the boxes over that file, nor over one read earlier.
        arquivoConfiguracao_.clear();
        cmdAltera->setEnabled(false);
        return;
    }
    // A key missing from the file leaves its box as it was.
    if (!a.tipoBanco.isEmpty())
        txtServidor->setText(a.tipoBanco);
    if (!a.stringConexao.isEmpty())
        txtConexao->setText(a.stringConexao);
    if (!a.sepDecimal.isEmpty())
        txtIndicativo->setText(a.sepDecimal);
    cmdAltera->setEnabled(true);
    // Comes after the enabling, because Qt gives no focus to a disabled widget.
    foca({cmdAltera});
}

void frmConfiguracao::altera()
{
    // altera is public and can be called without the button, so the path is checked here too.
    if (arquivoConfiguracao_.isEmpty())
        return;
    // The result names a single field to correct; the focus goes there and nothing is written.
    // Only Nenhum reaches the write below.
    switch (ValidaConfiguracao(txtServidor->text(), txtConexao->text(), txtIndicativo->text())) {
    case CampoConfiguracao::Servidor:
        activateWindow();
        foca({txtServidor});
        return;
    case CampoConfiguracao::Conexao:
        activateWindow();
        foca({txtConexao});
        return;
    case CampoConfiguracao::Indicativo:
        activateWindow();
        foca({txtIndicativo});
        return;
    case CampoConfiguracao::Nenhum:
        break;
    }
    try {
        EscreveConfiguracao(arquivoConfiguracao_, txtServidor->text(), txtConexao->text(), txtIndicativo->text());
    } catch (const plat::Erro& e) {
        MostraErro(ctx(), e);
        // Leaves the button enabled and the path and boxes unchanged, so the user can try again.
        return;
    }
    // A further change needs the file to be read again, as only leArquivo enables the button.
    cmdAltera->setEnabled(false);
    foca({cmdFim});
}

} // namespace qor::lancador
