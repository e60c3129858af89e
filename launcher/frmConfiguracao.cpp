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

namespace qor::lancador {

namespace {
const QString kTitulo = QStringLiteral("Configurações");
const QString kDicaDrive = QStringLiteral("Selecione o volume onde se encontra o arq. de configurações.");
const QString kDicaPasta = QStringLiteral("Selecione o caminho onde se encontra o arq. de configurações.");
const QString kDicaArquivo = QStringLiteral("Clique dua vezes para selecionar o arq. de configurações.");
const QString kAcimaPasta = QStringLiteral("..");
} // namespace

frmConfiguracao::frmConfiguracao(Contexto& c, QWidget* pai)
    : FormBase(c, QStringLiteral("frmConfiguração"), kTitulo, pai)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitulo);

    auto* titulo = new QLabel(QStringLiteral("Configuração "), this);
    titulo->setObjectName(QStringLiteral("lblDadosdoPlanodeContas"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    auto* label4 = new QLabel(QStringLiteral("Localização do Arquivo de Configurações:"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    DriveLocal = new QComboBox(this);
    DriveLocal->setObjectName(QStringLiteral("DriveLocal"));
    for (const QFileInfo& d : QDir::drives())
        DriveLocal->addItem(d.absoluteFilePath());
    lblPasta_ = new QLabel(this);
    DirLocal = new QListWidget(this);
    DirLocal->setObjectName(QStringLiteral("DirLocal"));
    FileLocal = new QListWidget(this);
    FileLocal->setObjectName(QStringLiteral("FileLocal"));
    txtServidor = new QLineEdit(this);
    txtServidor->setObjectName(QStringLiteral("txtServidor"));
    txtConexao = new QLineEdit(this);
    txtConexao->setObjectName(QStringLiteral("txtConexão"));
    txtIndicativo = new QLineEdit(this);
    txtIndicativo->setObjectName(QStringLiteral("txtIndicativo"));
    txtIndicativo->setMaxLength(1);
    cmdAltera = new QPushButton(QStringLiteral("&Altera"), this);
    cmdAltera->setObjectName(QStringLiteral("cmdAltera"));
    cmdAltera->setEnabled(false);
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(titulo);
    auto* linha1 = new QFrame(this);
    linha1->setObjectName(QStringLiteral("Linha1"));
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
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    raiz->addWidget(line1);
    auto* valores = new QGridLayout;
    const auto rotulo = [this](const QString& texto, const char* nome) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    valores->addWidget(rotulo(QStringLiteral("Servidor de Dados SQL"), "Label1"), 0, 0);
    valores->addWidget(txtServidor, 0, 1);
    valores->addWidget(rotulo(QStringLiteral("String de Conexão"), "Label2"), 1, 0);
    valores->addWidget(txtConexao, 1, 1);
    valores->addWidget(rotulo(QStringLiteral("Separador Decimal"), "Label3"), 2, 0);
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
    campo(txtServidor, QStringLiteral("Informe o Nome Comercial do Banco de Dados."), preenchido(txtServidor));
    campo(txtConexao, QStringLiteral("Informe o string de conexão para o Banco de Dados."), preenchido(txtConexao));
    campo(txtIndicativo, QStringLiteral("Informe o símbolo de separação decimal do Banco de Dados."), preenchido(txtIndicativo));
    for (QWidget* w : {static_cast<QWidget*>(DriveLocal), static_cast<QWidget*>(DirLocal), static_cast<QWidget*>(FileLocal)})
        w->installEventFilter(this);

    connect(DriveLocal, &QComboBox::textActivated, this, [this](const QString& d) { mudaDrive(d); });
    connect(DirLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        mudaPasta(i->text() == kAcimaPasta ? QDir(pasta_).absoluteFilePath(kAcimaPasta) : QDir(pasta_).filePath(i->text()));
    });
    connect(FileLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { leArquivo(i->text()); });
    connect(cmdAltera, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });

    // Starts on the program folder and its drive.
    const QString programa = QDir(c.pastaPrograma).absolutePath();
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
    if (!mudaPasta(drive)) {
        DriveLocal->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frmConfiguracao::mudaPasta(const QString& pasta)
{
    const QDir dir(QDir::cleanPath(pasta));
    if (!dir.exists() || !dir.isReadable()) {
        MostraErro(ctx(), plat::Erro(76, QStringLiteral("Path not found"), objectName()),
                   QStringLiteral("Dispositivo não esta pronto: ") + QDir::toNativeSeparators(dir.path()));
        DirLocal->setFocus(Qt::OtherFocusReason);
        return false;
    }
    pasta_ = dir.absolutePath();
    lblPasta_->setText(QDir::toNativeSeparators(pasta_));
    DirLocal->clear();
    if (!dir.isRoot())
        DirLocal->addItem(kAcimaPasta);
    DirLocal->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    FileLocal->clear();
    FileLocal->addItems(ArquivosConexao(pasta_));
    return true;
}

void frmConfiguracao::leArquivo(const QString& nomeArquivo)
{
    arquivoConfiguracao_ = QDir(pasta_).filePath(nomeArquivo);
    ArquivoConexao a;
    try {
        a = LeArquivoConexao(arquivoConfiguracao_);
    } catch (const plat::Erro& e) {
        MostraErro(ctx(), e);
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
    cmdAltera->setFocus(Qt::OtherFocusReason);
}

void frmConfiguracao::altera()
{
    if (arquivoConfiguracao_.isEmpty())
        return;
    switch (ValidaConfiguracao(txtServidor->text(), txtConexao->text(), txtIndicativo->text())) {
    case CampoConfiguracao::Servidor:
        activateWindow();
        txtServidor->setFocus(Qt::OtherFocusReason);
        return;
    case CampoConfiguracao::Conexao:
        activateWindow();
        txtConexao->setFocus(Qt::OtherFocusReason);
        return;
    case CampoConfiguracao::Indicativo:
        activateWindow();
        txtIndicativo->setFocus(Qt::OtherFocusReason);
        return;
    case CampoConfiguracao::Nenhum:
        break;
    }
    try {
        EscreveConfiguracao(arquivoConfiguracao_, txtServidor->text(), txtConexao->text(), txtIndicativo->text());
    } catch (const plat::Erro& e) {
        MostraErro(ctx(), e);
        return;
    }
    cmdAltera->setEnabled(false);
    cmdFim->setFocus(Qt::OtherFocusReason);
}

} // namespace qor::lancador
