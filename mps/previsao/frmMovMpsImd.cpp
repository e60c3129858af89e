#include "mps/previsao/frmMovMpsImd.h"

#include "common/base/Datas.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace qor {

using namespace previsao;

namespace {

// Where the file lists start: the folder of the database file (the forecast file is usually
// put beside it), else the program's folder, else the user's home.
QString PastaInicial(const Contexto& c)
{
    for (const QString& par : c.gStringConexao.split(QLatin1Char(';'))) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        if (igual < 0 || par.left(igual).trimmed().compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) != 0)
            continue;
        const QFileInfo banco(par.mid(igual + 1).trimmed());
        if (banco.isFile())
            return banco.absolutePath();
    }
    if (!c.pastaPrograma.isEmpty() && QDir(c.pastaPrograma).exists())
        return c.pastaPrograma;
    return QDir::homePath();
}

} // namespace

frmMovMpsImd::frmMovMpsImd(Contexto& c, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMpsImd"), QStringLiteral("Importação de Previsão de Vendas"), pai)
{
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The file-system roots and the mounted volumes.
    QStringList raizes;
    for (const QFileInfo& r : QDir::drives())
        raizes << QDir::toNativeSeparators(r.absoluteFilePath());
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !raizes.contains(QDir::toNativeSeparators(v.rootPath())))
            raizes << QDir::toNativeSeparators(v.rootPath());
    Drive1->addItems(raizes);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    lblPasta = new QLabel(this);
    lblPasta->setObjectName(QStringLiteral("lblPasta"));
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    txtDelimitador = CriaCaixaTexto(this, QStringLiteral("txtDelimitador"), 1);
    txtDelimitador->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    lstOcorrencias = new QListWidget(this);
    lstOcorrencias->setObjectName(QStringLiteral("lstOcorrências"));
    cmdLimparArq = criaBotao(QStringLiteral("Limpar Previsão de &Vendas"), QStringLiteral("cmdLimparArq"));
    cmdLimparArq->setToolTip(QStringLiteral("Exclui todos os registros do arquivo de Previsão de Vendas"));
    cmdProcessar = criaBotao(QStringLiteral("&Processar Arquivo Texto"), QStringLiteral("cmdProcessar"));
    cmdProcessar->setToolTip(QStringLiteral("Importa lançamentos do arquivo texto de previsão de vendas"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdLimpar->setToolTip(QStringLiteral("Limpa as ocorrências de processamento."));
    cmdFim = criaBotao(QStringLiteral("&Fim"), QStringLiteral("cmdFim"));
    cmdFim->setToolTip(QStringLiteral("Termina o programa"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Disco"), this), 0, 0);
    g->addWidget(Drive1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Pasta"), this), 2, 0);
    g->addWidget(lblPasta, 3, 0);
    g->addWidget(Dir1, 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 0, 1);
    g->addWidget(File1, 1, 1, 4, 1);
    auto* d = new QHBoxLayout;
    d->addWidget(new QLabel(QStringLiteral("Delimitador"), this));
    d->addWidget(txtDelimitador);
    d->addStretch();
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdLimparArq, cmdProcessar})
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : {cmdLimpar, cmdFim})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g, 2);
    lay->addLayout(d);
    lay->addWidget(new QLabel(QStringLiteral("Ocorrências de Processamento"), this));
    lay->addWidget(lstOcorrencias, 2);
    lay->addWidget(criaLinhaDica());
    lay->addLayout(botoes);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, txtDelimitador);
    setTabOrder(txtDelimitador, cmdLimparArq);
    setTabOrder(cmdLimparArq, cmdProcessar);
    setTabOrder(cmdProcessar, cmdLimpar);
    setTabOrder(cmdLimpar, cmdFim);

    campo(txtDelimitador, QStringLiteral("Informe o simbolo delimitador ser usado."), [this] {
        if (txtDelimitador->text().trimmed().isEmpty()) {
            plat::MsgBox(kMsgDelimitador, plat::Botoes::Ok);
            txtDelimitador->setFocus();
            return false;
        }
        if (!emValidacao())
            (cmdProcessar->isEnabled() ? static_cast<QWidget*>(cmdProcessar) : File1)->setFocus();
        return emValidacao();
    });

    connect(Drive1, &QComboBox::currentTextChanged, this, [this](const QString& raiz) {
        if (!mostraPasta(QDir::fromNativeSeparators(raiz)))
            return;
    });
    connect(Dir1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const QString destino = item->text() == QLatin1String("..") ? QFileInfo(pasta_).dir().absolutePath()
                                                                     : QDir(pasta_).absoluteFilePath(item->text());
        mostraPasta(destino);
    });
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmMovMpsImd::File1_dblclick);
    connect(cmdProcessar, &QPushButton::clicked, this, &frmMovMpsImd::cmdProcessar_Click);
    connect(cmdLimparArq, &QPushButton::clicked, this, &frmMovMpsImd::cmdLimparArq_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMpsImd::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    mostraPasta(PastaInicial(c));
    resize(760, 560);
}

bool frmMovMpsImd::mostraPasta(const QString& pasta)
{
    QDir dir(pasta);
    if (!dir.exists() || !dir.isReadable()) {
        MostraErro(ctx(), plat::Erro(76, QStringLiteral("Caminho não encontrado")),
                   kMsgDispositivo + QDir::toNativeSeparators(pasta));
        return false;
    }
    pasta_ = dir.absolutePath();
    lblPasta->setText(QDir::toNativeSeparators(pasta_));
    Dir1->clear();
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    File1->clear();
    File1->addItems(dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    return true;
}

void frmMovMpsImd::File1_dblclick(QListWidgetItem* item)
{
    if (!item)
        return;
    arquivo_ = QDir(pasta_).absoluteFilePath(item->text());
    cmdProcessar->setEnabled(true);
}

void frmMovMpsImd::UpdateStatus(const QString& texto)
{
    lstOcorrencias->addItem(texto);
    lstOcorrencias->scrollToBottom();
}

void frmMovMpsImd::cmdProcessar_Click()
{
    TravaLimparFim trava(this);
    if (arquivo_.isEmpty()) {
        Aviso(kMsgSelecioneArquivo);
        return;
    }
    if (!QDir(pasta_).exists()) {
        Aviso(kMsgDiretorioInvalido);
        return;
    }
    if (txtDelimitador->text().trimmed().isEmpty()) {
        plat::MsgBox(kMsgDelimitador, plat::Botoes::Ok);
        txtDelimitador->setFocus();
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(cmdProcessar), static_cast<QWidget*>(cmdLimparArq),
                       static_cast<QWidget*>(lstOcorrencias)})
        w->setEnabled(false);
    {
        Ampulheta a;
        processa();
    }
    MostraFalhas(ctx());
    for (QWidget* w : {static_cast<QWidget*>(cmdProcessar), static_cast<QWidget*>(cmdLimparArq),
                       static_cast<QWidget*>(lstOcorrencias)})
        w->setEnabled(true);
}

void frmMovMpsImd::processa()
{
    Contexto& c = ctx();
    const QString caminho = QDir::toNativeSeparators(arquivo_);
    // Read line by line in pieces of bounded size: a file that cannot be opened, or fails while
    // being read, ends the import with the error box (the months written before stay).
    QFile f(arquivo_);
    if (!f.open(QIODevice::ReadOnly)) {
        c.falhas.registraErro(plat::Erro(plat::ErroArquivo, f.errorString()), caminho);
        return;
    }
    UpdateStatus(QStringLiteral("Processando Arquivo ") + caminho + QLatin1Char('.'));
    try {
        const QStringList periodos = PeriodosImportacao(c, DataServidor(c).date());
        if (periodos.isEmpty()) {
            plat::MsgBox(kMsgErroCalendario, plat::Botoes::Ok);
        } else {
            ImportaArquivo(c, caminho, f, txtDelimitador->text(), periodos,
                           [this](const QString& t) { UpdateStatus(t); });
        }
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, e.numero() == kErroLeituraArquivo ? caminho : QString());
    }
    f.close();
    UpdateStatus(QStringLiteral("Arquivo ") + caminho + QStringLiteral("Processado ."));
}

void frmMovMpsImd::cmdLimparArq_Click()
{
    TravaLimparFim trava(this);
    cmdProcessar->setEnabled(false);
    cmdLimparArq->setEnabled(false);
    if (plat::MsgBox(kPerguntaExcluiPrevisao, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao) ==
        plat::RespSim) {
        try {
            ExcluiPrevisaoAFirmar(ctx());
        } catch (const plat::Erro& e) {
            if (ErroExclusaoEncerra(this, e))
                return;
        }
    }
    cmdProcessar->setEnabled(true);
    cmdLimparArq->setEnabled(true);
    Drive1->setFocus();
}

void frmMovMpsImd::cmdLimpar_Click()
{
    lstOcorrencias->clear();
    txtDelimitador->clear();
}

} // namespace qor
