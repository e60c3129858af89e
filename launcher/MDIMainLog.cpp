/*
 * Runs the launcher's login window, from choosing a connection file to starting a module, and
 * paints the splash. Control passes through three steps: focoNaLista lists the files and
 * abreArquivoSelecionado opens one, login checks the user, and iniciaModulo starts the chosen
 * program and closes the window. The steps share the Lancador held in l_, while encerrado_ keeps
 * focoNaLista from going on once closing has begun. The database is released in closeEvent,
 * whichever call closes the window. Module buttons stay disabled until concluiLogin enables those
 * the login result allows.
 */
#include "launcher/MDIMainLog.h"

#include "common/sessao/ModHelp.h"
#include "launcher/frmAltSen.h"
#include "launcher/frmConfiguracao.h"
#include "platform/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor::lancador {

namespace {

// kLegendas, kDicas, Modulos() and botoes are matched by index, and the same index is passed to
// IniciaModulo, so an entry moved in one has to move in all.
const char* const kLegendas[kTotalModulos] = {"  Plano  &Mestre", "Planejamento M&RP", "&Programação Produção",
                                              "&Sales Planning", "&Utilitários"};
const char* const kDicas[kTotalModulos] = {"Executar o módulo de Plano Mestre", "Executar o módulo de Planejamento MRP",
                                           "Executar o módulo de Programação de Produção.",
                                           "Executar o módulo de Sales Planning", "Executar o módulo de Utilitários"};

// The hourglass while a step runs.
class Ampulheta {
public:
    // Qt stacks override cursors, so each set needs one restore; tying the pair to a scope also
    // covers early returns and nested uses.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

void Centraliza(QWidget* w)
{
    if (QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // frameGeometry counts the window's frame. On an area of 1920 by 1040 at the origin, a 600
        // by 400 frame goes to 660, 320.
        w->move(r.left() + r.width() / 2 - w->frameGeometry().width() / 2,
                r.top() + r.height() / 2 - w->frameGeometry().height() / 2);
    }
}

} // namespace

MDIMainLog::MDIMainLog(Lancador& l, QWidget* pai)
    : FormBase(l.c, u"MDIMainLog"_s, QString(), pai), l_(l)
{
    // CustomizeWindowHint drops the default title-bar hints and just the title is asked for again,
    // so no close button is requested; cmdFim leads to encerra instead.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(LegendaJanela(l_.c.programa));

    auto* menu = new QMenuBar(this);
    mnuConfig = menu->addAction(u"&Configurar"_s);
    mnuConfig->setObjectName(u"mnuConfig"_s);
    mnuConfig->setEnabled(false);
    mnuAjuda = menu->addAction(u"&?"_s);
    mnuAjuda->setObjectName(u"mnuAjuda"_s);

    lblIdentificacao = new QLabel(u"Identificação do Usuário "_s, this);
    lblIdentificacao->setObjectName(u"lblIdentificação"_s);
    QFont fi = lblIdentificacao->font();
    fi.setPointSize(12);
    fi.setBold(true);
    fi.setItalic(true);
    lblIdentificacao->setFont(fi);
    lblIdentificacao->setStyleSheet(u"color: rgb(255,0,0);"_s);
    auto* linha1 = new QFrame(this);
    linha1->setObjectName(u"Linha1"_s);
    linha1->setFrameShape(QFrame::HLine);
    linha1->setStyleSheet(u"color: rgb(255,0,0); background: rgb(255,0,0);"_s);
    linha1->setFixedHeight(2);

    flConexao = new QListWidget(this);
    flConexao->setObjectName(u"flConexao"_s);
    lblConexao = new QLabel(u"Conexão"_s, this);
    lblConexao->setObjectName(u"lblConexao"_s);
    txtNome = new QLineEdit(this);
    txtNome->setObjectName(u"txtNome"_s);
    txtNome->setMaxLength(15);
    lblNome = new QLabel(u"Nome"_s, this);
    lblNome->setObjectName(u"lblNome"_s);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(u"txtSenha"_s);
    txtSenha->setMaxLength(8);
    txtSenha->setEchoMode(QLineEdit::Password);
    lblSenha = new QLabel(u"Senha"_s, this);
    lblSenha->setObjectName(u"lblSenha"_s);
    cmdAlterarSenha = new QPushButton(u"Alterar Senha"_s, this);
    cmdAlterarSenha->setObjectName(u"cmdAlterarSenha"_s);
    cmdAlterarSenha->setEnabled(false);
    lblNomeEmpresa = new QLabel(this);
    lblNomeEmpresa->setObjectName(u"lblNomeEmpresa"_s);
    lblNomeEmpresa->setFrameShape(QFrame::Panel);
    lblNomeEmpresa->setFrameShadow(QFrame::Sunken);
    lblNomeEmpresa->setMinimumHeight(lblNomeEmpresa->fontMetrics().height() + 6);

    for (int i = 0; i < kTotalModulos; ++i) {
        botoes[i] = new QPushButton(QString::fromUtf8(kLegendas[i]), this);
        botoes[i]->setObjectName(QString::fromLatin1(Modulos()[i].botao));
        botoes[i]->setEnabled(false);
        botoes[i]->setMinimumHeight(40);
        botoes[i]->installEventFilter(this);
        connect(botoes[i], &QPushButton::clicked, this, [this, i] { iniciaModulo(i); });
    }
    cmdFim = new QPushButton(u"&Fim"_s, this);
    cmdFim->setObjectName(u"cmdFim"_s);
    cmdAlterarSenha->installEventFilter(this);
    QLabel* dica = criaLinhaDica();

    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(menu);
    raiz->addWidget(lblIdentificacao);
    raiz->addWidget(linha1);
    auto* grade = new QGridLayout;
    grade->addWidget(lblConexao, 0, 0);
    grade->addWidget(flConexao, 1, 0, 5, 1);
    grade->addWidget(lblNome, 0, 1);
    grade->addWidget(txtNome, 1, 1);
    grade->addWidget(lblSenha, 2, 1);
    grade->addWidget(txtSenha, 3, 1);
    grade->addWidget(cmdAlterarSenha, 4, 1);
    grade->addWidget(lblNomeEmpresa, 6, 0, 1, 2);
    raiz->addLayout(grade);
    auto* linhaBotoes = new QHBoxLayout;
    for (QPushButton* b : botoes)
        linhaBotoes->addWidget(b);
    linhaBotoes->addWidget(cmdFim);
    raiz->addLayout(linhaBotoes);
    raiz->addWidget(dica);
    flConexao->setMinimumSize(220, 120);
    txtNome->setMinimumWidth(160);

    // Each call places its second widget after its first, so the pairs have to be chained in this
    // order.
    setTabOrder(flConexao, txtNome);
    setTabOrder(txtNome, txtSenha);
    setTabOrder(txtSenha, cmdAlterarSenha);
    setTabOrder(cmdAlterarSenha, botoes[0]);
    for (int i = 0; i + 1 < kTotalModulos; ++i)
        setTabOrder(botoes[i], botoes[i + 1]);
    setTabOrder(botoes[kTotalModulos - 1], cmdFim);

    // Enter in the name moves on to the password without a check; Enter in the password logs in.
    campo(txtNome, u"Informe o seu nome/matrícula (até 15 caracteres)"_s, [this] {
        marcaVermelho(lblNome);
        return true;
    });
    // Returns false because login places the focus itself: back on the password after a refusal,
    // or on a button after a success.
    campo(txtSenha, u"Informe a sua senha (até 8 caracteres)"_s, [this] {
        login();
        return false;
    });
    flConexao->installEventFilter(this);
    connect(flConexao, &QListWidget::itemDoubleClicked, this, [this] { abreArquivoSelecionado(); });
    connect(cmdAlterarSenha, &QPushButton::clicked, this, [this] { alteraSenha(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { encerra(); });
    connect(mnuConfig, &QAction::triggered, this, [this] { configura(); });
    connect(mnuAjuda, &QAction::triggered, this, [this] { AbreAjuda(l_.c, u"QorP"_s); });

    // In a return run the name is known before a file is opened; abreArquivoSelecionado may
    // replace it with matriculaRetorno.
    if (l_.inicioRetorno)
        txtNome->setText(l_.c.gMatricula);
    adjustSize();
    setFixedSize(sizeHint());
}

MDIMainLog::~MDIMainLog() = default;

void MDIMainLog::aoAtivar()
{
    Centraliza(this);
    setWindowTitle(LegendaJanela(l_.c.programa));
}

void MDIMainLog::marcaVermelho(QLabel* rotulo) { rotulo->setStyleSheet(u"color: rgb(255,0,0);"_s); }

void MDIMainLog::mostraDica(const QString& dica)
{
    if (QLabel* l = linhaDica())
        l->setText(dica);
}

bool MDIMainLog::eventFilter(QObject* o, QEvent* e)
{
    if (o == flConexao) {
        if (e->type() == QEvent::FocusIn) {
            // The first focus comes from the start (focoNaLista); later ones from the user.
            // Focus given back after a message box is not a new visit of the list.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // The setFocus calls in this class use OtherFocusReason and so do not reload the list,
            // which would drop the selected file after a failed open.
            if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason)
                focoNaLista();
        } else if (e->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(e)->text();
            // Keys without text, such as the arrows, go on to the list widget. A key with text is
            // consumed here, so the list's own search by typing does not run as well.
            if (!texto.isEmpty() && flConexao->isEnabled()) {
                teclaNaLista(texto.at(0).unicode());
                return true;
            }
        }
    }
    // cmdAlterarSenha matches at i = 0 whatever the index, so its tip is chosen before kDicas[i]
    // is looked at. These events are not consumed and still reach the base filter.
    for (int i = 0; i < kTotalModulos; ++i)
        if (o == botoes[i] || o == cmdAlterarSenha) {
            if (e->type() == QEvent::FocusIn)
                mostraDica(o == cmdAlterarSenha ? u"Alterar Senha do usuário"_s : QString::fromUtf8(kDicas[i]));
            else if (e->type() == QEvent::FocusOut)
                mostraDica(QString());
            break;
        }
    return FormBase::eventFilter(o, e);
}

void MDIMainLog::focoNaLista()
{
    // Opening a file processes events and message boxes move the focus, so a second call can
    // arrive while the first is still running; emFocoLista_ turns it away.
    if (emFocoLista_ || encerrado_)
        return;
    emFocoLista_ = true;
    flConexao->clear();
    flConexao->addItems(ArquivosConexao(l_.c.pastaPrograma));
    // No row is chosen at first, so a key that opens finds no selected item until the user picks
    // one.
    flConexao->setCurrentRow(-1);
    if (flConexao->count() == 0) {
        plat::MsgBox(u"Não existem opções de Conexão. Contacte o Suporte do Aplicativo"_s, plat::Botoes::Ok,
                     plat::Icone::Critico);
        emFocoLista_ = false;
        encerra();
        return;
    }
    if (flConexao->count() == 1) {
        flConexao->setCurrentRow(0);
        abreArquivoSelecionado();
    }
    // Opening the single file may already have ended the launcher, hence the test of encerrado_
    // here and again after login.
    if (l_.inicioRetorno && !encerrado_) {
        // Back from a module program: log the user in again with the line's password.
        activateWindow();
        txtSenha->setText(l_.c.gSenha);
        login();
        if (!encerrado_ && !CarregaParametrosLogin(l_, txtNome->text()))
            encerra();
    }
    emFocoLista_ = false;
}

void MDIMainLog::teclaNaLista(int codigo)
{
    if (TeclaAbreArquivo(codigo)) {
        abreArquivoSelecionado();
        return;
    }
    QStringList nomes;
    for (int i = 0; i < flConexao->count(); ++i)
        nomes << flConexao->item(i)->text();
    // A negative result means no file matches the key, and the selection stays where it was.
    const int i = ProcuraArquivoPorTecla(nomes, codigo);
    if (i >= 0)
        flConexao->setCurrentRow(i);
}

void MDIMainLog::abreArquivoSelecionado()
{
    QListWidgetItem* item = flConexao->currentItem();
    // Being current is not enough: the item must also be selected, otherwise AbreConexao gets an
    // empty name.
    const QString arquivo = item && item->isSelected() ? item->text() : QString();
    Escolha escolha;
    {
        Ampulheta a;
        escolha = AbreConexao(l_, arquivo, [this](const QString& d) {
            mostraDica(d);
            // Lets the tip repaint during the open, while ExcludeUserInputEvents holds back clicks
            // and keys that could start a second one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    switch (escolha) {
    case Escolha::SemSelecao:
        break;
    case Escolha::Invalida:
        flConexao->setFocus(Qt::OtherFocusReason);
        break;
    // The list is locked and the editor's menu is enabled; the login boxes are left as they are.
    case Escolha::Configuracao:
        flConexao->setEnabled(false);
        marcaVermelho(lblConexao);
        mnuConfig->setEnabled(true);
        break;
    case Escolha::Aberta:
        flConexao->setEnabled(false);
        marcaVermelho(lblConexao);
        txtNome->setEnabled(true);
        txtSenha->setEnabled(true);
        cmdAlterarSenha->setEnabled(true);
        if (!l_.matriculaRetorno.trimmed().isEmpty())
            txtNome->setText(l_.matriculaRetorno);
        txtNome->setFocus(Qt::OtherFocusReason);
        break;
    case Escolha::Encerra:
        encerra();
        break;
    }
}

void MDIMainLog::login()
{
    marcaVermelho(lblSenha);
    const ResultadoLogin r = Login(l_, txtNome->text(), txtSenha->text());
    // A refusal keeps the user in the password box, with the text the result gives back for it.
    if (r.fim == ResultadoLogin::Recusada) {
        txtSenha->setText(r.senha);
        txtSenha->setFocus(Qt::OtherFocusReason);
        return;
    }
    setWindowTitle(LegendaLogin(l_.c.programa));
    if (r.fim == ResultadoLogin::Encerra) {
        encerra();
        return;
    }
    concluiLogin(r);
}

void MDIMainLog::concluiLogin(const ResultadoLogin& r)
{
    marcaVermelho(lblNomeEmpresa);
    QString nome = r.nome;
    // Trailing blanks go, those inside the name stay: "AB C  " becomes "AB C".
    while (nome.endsWith(QLatin1Char(' ')))
        nome.chop(1);
    txtNome->setText(nome);
    txtSenha->setText(r.senha);
    if (r.fim != ResultadoLogin::Sucesso) {
        txtNome->setFocus(Qt::OtherFocusReason);
        return;
    }
    lblNomeEmpresa->setText(l_.c.gNomeEmpresa);
    for (int i = 0; i < kTotalModulos; ++i)
        botoes[i]->setEnabled(r.botoes[i]);
    // With only the last button enabled the loop finds nothing and cmdFim gets the focus.
    for (int i = 0; i < 4; ++i) // the utilities' button is not among the first choices
        if (botoes[i]->isEnabled()) {
            botoes[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    cmdFim->setFocus(Qt::OtherFocusReason);
}

void MDIMainLog::iniciaModulo(int indice)
{
    {
        // The start has to come before encerra, since closing releases the database of the session
        // passed to IniciaModulo.
        Ampulheta a;
        IniciaModulo(l_, indice);
    }
    encerra();
}

void MDIMainLog::alteraSenha()
{
    if (!l_.conexaoEscolhida) {
        plat::MsgBox(u"É necessário selecionar uma conexão."_s, plat::Botoes::Ok, plat::Icone::Exclamacao);
        return;
    }
    // The button comes back only when the window object is destroyed, so a second password window
    // cannot be opened from it meanwhile. cmdFim is off just while the window is being built and
    // shown.
    cmdAlterarSenha->setEnabled(false);
    cmdFim->setEnabled(false);
    altSen_ = new frmAltSen(l_, txtNome->text(), txtSenha->text(), this);
    // The box takes the new password, so the next login sends it rather than the old one.
    connect(altSen_, &frmAltSen::senhaAlterada, this, [this](const QString& nova) { txtSenha->setText(nova); });
    connect(altSen_, &QObject::destroyed, this, [this] { cmdAlterarSenha->setEnabled(true); });
    altSen_->show();
    altSen_->activateWindow();
    cmdFim->setEnabled(true);
}

void MDIMainLog::configura()
{
    configuracao_ = new frmConfiguracao(l_.c, this);
    configuracao_->show();
    configuracao_->activateWindow();
}

void MDIMainLog::encerra()
{
    // Set before close(), so focus events that arrive during closing do not list the files again.
    encerrado_ = true;
    close();
}

void MDIMainLog::closeEvent(QCloseEvent* e)
{
    // Set here too, because a close can come from the window system without passing through
    // encerra.
    encerrado_ = true;
    if (l_.bancoAberto) {
        Ampulheta a;
        l_.c.gBancoDados.reset();
        l_.bancoAberto = false;
    }
    // Both pointers are QPointers and turn null once their window is destroyed, so only windows
    // that still exist are closed.
    if (altSen_)
        altSen_->close();
    if (configuracao_)
        configuracao_->close();
    e->accept();
}

// ---------------------------------------------------------------------------------------------

frmSplash::frmSplash(const ProgramaInfo& p) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), p_(p)
{
    setObjectName(u"frmSplash"_s);
    // The object deletes itself on close, so it must be created with new, and a pointer kept to it
    // should be a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    QScreen* s = QGuiApplication::primaryScreen();
    const QSize tela = s ? s->size() : QSize(1024, 768);
    resize(tela.width() / 2, tela.height() / 3);
    Centraliza(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void frmSplash::paintEvent(QPaintEvent*)
{
    // Positions given in twips on the original (15 twips to a pixel).
    QPainter p(this);
    p.setPen(QColor(0, 0, 128));
    QFont f = font();
    f.setBold(true);
    f.setPointSize(14);
    p.setFont(f);
    const QString empresa = u"Tavik Group"_s;
    const int largura = QFontMetrics(f).horizontalAdvance(empresa);
    // drawText takes the baseline, hence the ascent added to the top. The text ends 180 / 15 = 12
    // pixels from the right edge, and its top is at 90 / 15 = 6.
    p.drawText(width() - largura - 180 / 15, 90 / 15 + QFontMetrics(f).ascent(), empresa);
    f.setPointSize(12);
    p.setFont(f);
    // Integer division drops the fraction: 500 / 15 gives 33 and 2050 / 15 gives 136. The ascent
    // is measured again because the font is now smaller.
    p.drawText(500 / 15, 2050 / 15 + QFontMetrics(f).ascent(),
               p_.nomeProduto + QLatin1Char(' ') + QString::number(p_.versaoMaior) + QLatin1Char('.') +
                   QString::number(p_.versaoMenor) + u" Rev. "_s + QString::number(p_.revisao));
}

} // namespace qor::lancador
