#include "common/quadro/JanelaPrincipal.h"

#include "common/base/Configuracao.h"
#include "common/base/LinhaRetorno.h"
#include "common/quadro/FormBase.h"
#include "common/sessao/ModConexao.h"
#include "common/sessao/ModHelp.h"
#include "common/sessao/ModIP.h"
#include "common/sessao/MostraErro.h"
#include "common/sessao/Programa.h"
#include "common/base/Sql.h"
#include "platform/Processos.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

#include <functional>
#include <set>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

void Cede() { QCoreApplication::processEvents(); }

QString Versao(const ProgramaInfo& p, const QString& rotuloRevisao)
{
    return QString::number(p.versaoMaior) + QLatin1Char('.') + QString::number(p.versaoMenor) + rotuloRevisao +
           QString::number(p.revisao);
}

// A menu entry shows its tick only while its form is open.
void Marca(QAction* a, bool sim)
{
    if (sim)
        a->setCheckable(true);
    a->setChecked(sim);
    if (!sim)
        a->setCheckable(false);
}

bool EhCaixaDeMensagem(QWindow* w)
{
    if (!w)
        return false;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowHandle() == w)
            return qobject_cast<QMessageBox*>(t) != nullptr;
    return false;
}

QMdiArea* AreaDe(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->mdiArea();
        if (auto* j = qobject_cast<JanelaPrincipal*>(w))
            return j->area();
    }
    return nullptr;
}

// The step between cascaded windows: one title bar.
int PassoCascata(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    return std::max(16, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
}

// Place number n of a cascade for a window that fits `colunas` x `linhas` places of one title
// bar each: runs down the workspace, each place a title bar lower and one to the right
// (back to the left edge when the window would stick out on the right); when a run reaches
// the bottom the next starts at the top, at a column between those of the earlier runs, so
// the early runs' title bars stay in sight where a later run covers them in part.
QPoint LugarCascata(int colunas, int linhas, int n)
{
    const int run = n / linhas;
    const int k = n % linhas;
    // The runs' first columns: 0, then halving the gaps (0, 1/2, 1/4, 3/4, ... of the width).
    int inicio = 0;
    int contados = 0;
    std::vector<bool> visto(size_t(colunas), false);
    for (int intervalo = colunas; intervalo >= 1 && contados <= run % colunas; intervalo /= 2)
        for (int c = 0; c < colunas && contados <= run % colunas; c += intervalo)
            if (!visto[size_t(c)]) {
                visto[size_t(c)] = true;
                inicio = c;
                ++contados;
            }
    return {(inicio + k) % colunas, k};
}

} // namespace

void CascataJanelas(QMdiArea* area)
{
    const QSize tamanho = area->viewport()->size();
    std::set<std::pair<int, int>> ocupados;
    int n = 0;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::StackingOrder)) {
        if (!s->isVisible() || s->isMinimized() || s->isMaximized())
            continue;
        const int passo = PassoCascata(s);
        const int colunas = (tamanho.width() - s->width()) / passo + 1;
        const int linhas = (tamanho.height() - s->height()) / passo + 1;
        // A window with no free place of its own (as large as the workspace or larger, the
        // places taken by windows below it) goes down the left edge to the first free step, or
        // as low as it fits, so the title bars under it stay in sight; one that fits nowhere
        // takes the top left and the workspace scrolls.
        const auto abaixo = [&ocupados, passo, &tamanho](int altura) {
            for (int y = 0;; y += passo) {
                if (y + altura > tamanho.height()) {
                    const int ultimo = std::max(0, tamanho.height() - altura);
                    return QPoint(0, ocupados.count({0, ultimo}) ? 0 : ultimo);
                }
                if (!ocupados.count({0, y}))
                    return QPoint(0, y);
            }
        };
        if (colunas <= 0 || linhas <= 0) {
            const QPoint p = abaixo(s->height());
            ocupados.insert({p.x(), p.y()});
            s->move(p);
            ++n;
            continue;
        }
        // The window's place in the cascade, or the next one not taken by a window below it.
        const int lugares = colunas * linhas;
        QPoint p;
        for (int i = 0; i < lugares; ++i) {
            const QPoint l = LugarCascata(colunas, linhas, (n + i) % lugares);
            p = QPoint(l.x() * passo, l.y() * passo);
            if (!ocupados.count({p.x(), p.y()}))
                break;
        }
        // Out of the cascade's turns: the windows over it keep the places they had.
        const bool foraDaVez = ocupados.count({p.x(), p.y()}) > 0;
        if (foraDaVez)
            p = abaixo(s->height());
        ocupados.insert({p.x(), p.y()});
        s->move(p);
        n += foraDaVez ? 0 : 1;
    }
}

void PosicionaJanelaFilha(QMdiArea* area, QMdiSubWindow* sub, bool cascata)
{
    if (!area || !sub || sub->isMaximized())
        return;
    if (cascata)
        CascataJanelas(area);
    else
        sub->move(0, 0);
}

QMdiSubWindow* AbreJanelaFilha(Contexto& c, QWidget* referencia, QWidget* form)
{
    if (auto* f = qobject_cast<FormBase*>(form))
        f->defineAbertaPorOutra(true);
    AjustaCampos(form);
    QMdiArea* area = AreaDe(referencia);
    if (!area) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->activateWindow();
        return nullptr;
    }
    QMdiSubWindow* sub = area->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    area->setActiveSubWindow(sub);
    PosicionaJanelaFilha(area, sub, c.gAmbTelas == QLatin1String("S"));
    return sub;
}

QString MontaLinhaRetorno(const Contexto& c)
{
    return MontaLinhaRetorno(c.gStringConexao, c.gArquivoConexao, c.gEmpresa.trimmed(), c.gMatricula, c.gTipoBanco,
                             c.gSepDecimal.isEmpty() ? u" "_s : c.gSepDecimal.left(1), c.gSenha);
}

QString ProgramaCalculadora(const QString& pastaPrograma)
{
    const QString escolhida = ConfiguracaoInstalacao(pastaPrograma, u"Calculadora"_s, QString()).trimmed();
    if (!escolhida.isEmpty())
        return plat::LocalizaPrograma({escolhida});
    return plat::LocalizaPrograma({u"gnome-calculator"_s, u"kcalc"_s,
                                   u"qalculate-qt"_s, u"qalculate-gtk"_s,
                                   u"galculator"_s, u"mate-calc"_s,
                                   u"speedcrunch"_s, u"xcalc"_s});
}

JanelaPrincipal::JanelaPrincipal(Contexto& c, DefinicaoPrograma definicao, QWidget* pai)
    : QMainWindow(pai), c_(c), def_(std::move(definicao)), area_(new QMdiArea(this))
{
    setObjectName(u"mdiMain"_s);
    // The program's own icon on the window and on every child window and dialog it opens.
    setWindowIcon(IconePrograma(c_.programa));
    area_->setObjectName(u"areaFilhas"_s);
    // A child window larger than the workspace is reached with the scroll bars.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    montaMenu();
    // The whole screen, also where no window manager maximises it.
    if (QScreen* s = screen())
        resize(s->availableGeometry().size());

    // A message box takes the activation away; getting it back is not an activation of
    // the window (the box would otherwise come back at once after an activation error).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && w != windowHandle())
            vemDeCaixa_ = EhCaixaDeMensagem(w);
    });

    Ampulheta ampulheta;
    Cede();
    setWindowTitle(c_.programa.nomeProduto + QLatin1Char(' ') + Versao(c_.programa, def_.rotuloRevisao));
    if (!c_.gSenha.trimmed().isEmpty())
        ativa();
}

JanelaPrincipal::~JanelaPrincipal()
{
    // The child windows go first, while the window's own lists still exist; ending the
    // program skips their unload steps.
    const QList<QMdiSubWindow*> subs = area_->subWindowList();
    for (QMdiSubWindow* s : subs) {
        if (QWidget* w = s->widget())
            w->disconnect(this);
        delete s;
    }
}

void JanelaPrincipal::montaMenu()
{
    QList<QMenu*> pilha; // the open submenu of each level
    for (int i = 0; i < def_.menu.size(); ++i) {
        const EntradaMenu& e = def_.menu.at(i);
        const int nivel = std::max(1, e.nivel);
        while (pilha.size() > nivel - 1)
            pilha.removeLast();
        QMenu* dono = nivel > 1 && !pilha.isEmpty() ? pilha.last() : nullptr;
        QAction* a = nullptr;
        if (e.acao == AcaoMenu::Separador) {
            a = dono ? dono->addSeparator() : menuBar()->addSeparator();
        } else if (e.acao == AcaoMenu::Submenu) {
            QMenu* m = dono ? dono->addMenu(e.titulo) : menuBar()->addMenu(e.titulo);
            m->setObjectName(e.objeto);
            a = m->menuAction();
            pilha.append(m);
            if (e.objeto == QLatin1String("mnuJan")) {
                menuJanela_ = m;
                connect(m, &QMenu::aboutToShow, this, &JanelaPrincipal::listaJanelas);
            }
        } else {
            a = dono ? dono->addAction(e.titulo) : menuBar()->addAction(e.titulo);
            connect(a, &QAction::triggered, this, [this, objeto = e.objeto] { clica(objeto); });
        }
        a->setObjectName(e.objeto);
        if ((e.acao == AcaoMenu::Padrao || e.acao == AcaoMenu::Barra) && !def_.forms.tem(e.alvo))
            a->setEnabled(false); // the form is not part of the program yet
        acoes_.append(a);
    }
}

QAction* JanelaPrincipal::entrada(const QString& objeto) const
{
    for (int i = 0; i < def_.menu.size(); ++i)
        if (def_.menu.at(i).objeto == objeto)
            return acoes_.at(i);
    return nullptr;
}

QAction* JanelaPrincipal::entradaDoForm(const QString& nomeForm) const
{
    for (int i = 0; i < def_.menu.size(); ++i)
        if (!nomeForm.isEmpty() && def_.menu.at(i).alvo == nomeForm)
            return acoes_.at(i);
    return nullptr;
}

FormBase* JanelaPrincipal::form(const QString& nomeForm) const
{
    const QPointer<QMdiSubWindow> sub = abertos_.value(nomeForm);
    return sub ? qobject_cast<FormBase*>(sub->widget()) : nullptr;
}

FormBase* JanelaPrincipal::formAtivo() const
{
    QMdiSubWindow* sub = area_->activeSubWindow();
    return sub ? qobject_cast<FormBase*>(sub->widget()) : nullptr;
}

void JanelaPrincipal::clica(const QString& objeto)
{
    int i = 0;
    while (i < def_.menu.size() && def_.menu.at(i).objeto != objeto)
        ++i;
    if (i == def_.menu.size())
        return;
    switch (def_.menu.at(i).acao) {
    case AcaoMenu::Submenu:
    case AcaoMenu::Separador:
        break;
    case AcaoMenu::Barra:
    case AcaoMenu::Padrao:
        abreForm(objeto);
        break;
    case AcaoMenu::Calculadora:
        calculadora();
        break;
    case AcaoMenu::Cascata:
        cascata();
        break;
    case AcaoMenu::Ajuda:
        ajuda();
        break;
    case AcaoMenu::Sobre:
        sobre();
        break;
    case AcaoMenu::Voltar:
        voltar();
        break;
    case AcaoMenu::Sair:
        close();
        break;
    }
}

FormBase* JanelaPrincipal::abreForm(const QString& objeto)
{
    int i = 0;
    while (i < def_.menu.size() && def_.menu.at(i).objeto != objeto)
        ++i;
    if (i == def_.menu.size())
        return nullptr;
    const EntradaMenu e = def_.menu.at(i);
    QAction* a = acoes_.at(i);
    const bool marca = e.acao == AcaoMenu::Padrao;
    if (marca)
        Marca(a, true);

    QMdiSubWindow* sub = abertos_.value(e.alvo);
    FormBase* f = sub ? qobject_cast<FormBase*>(sub->widget()) : nullptr;
    if (!f) {
        const FabricaForm fabrica = def_.forms.fabrica(e.alvo);
        if (fabrica) {
            try {
                f = fabrica(c_);
            } catch (const plat::Erro& er) {
                MostraErro(c_, er);
                f = nullptr;
            }
        }
        if (!f) {
            if (marca)
                Marca(a, false);
            return nullptr;
        }
        if (f->codigoAjuda().trimmed().isEmpty())
            f->defineCodigoAjuda(NumeroAjuda(e));
        f->setAttribute(Qt::WA_DeleteOnClose);
        const Qt::WindowFlags bandeiras = f->molduraFixa()
                                              ? (Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                                              : Qt::WindowFlags();
        AjustaCampos(f);
        sub = area_->addSubWindow(f, bandeiras);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (f->molduraFixa()) {
            sub->adjustSize();
            sub->setFixedSize(sub->size());
        }
        QPointer<QMdiSubWindow> ps(sub);
        if (marca)
            connect(f, &QObject::destroyed, a, [a] { Marca(a, false); });
        connect(f, &QObject::destroyed, this, [this, nome = e.alvo, ps] {
            if (abertos_.value(nome) == ps)
                abertos_.remove(nome);
            if (ps)
                ps->deleteLater();
        });
        abertos_.insert(e.alvo, sub);
    }
    sub->show();
    area_->setActiveSubWindow(sub);
    sub->raise();
    PosicionaJanelaFilha(area_, sub, c_.gAmbTelas == QLatin1String("S"));
    return f;
}

void JanelaPrincipal::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (vemDeCaixa_) {
        vemDeCaixa_ = false;
        return;
    }
    ativa();
}

void JanelaPrincipal::ativa()
{
    if (emAtivacao_ || encerrando_)
        return;
    emAtivacao_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{emAtivacao_};

    // A step that fails shows the standard error box and ends the activation there, the program
    // going on. The numbered entries are hidden before the first step, so an activation that
    // stops early never leaves an entry shown that the permission pass would hide.
    escondeNumeradas();
    const std::function<void()> passos[] = {
        [this] { RegistraConexao(c_, IpEstacao()); },
        [] { AplicaConvencoesRegionais(); },
        [this] {
            setWindowTitle(c_.programa.nomeProduto + u" - Versão "_s +
                           Versao(c_.programa, def_.rotuloRevisao) + u" - "_s + c_.gNomeEmpresa);
        },
        [this] {
            Ampulheta ampulheta;
            Cede();
            passePermissoes();
        },
    };
    for (const std::function<void()>& passo : passos) {
        try {
            passo();
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroSemRegistroAtual)
                continue;
            MostraErro(c_, e, kMsgParametrosNaoCadastrados);
            return;
        }
    }
}

void JanelaPrincipal::escondeNumeradas()
{
    // Separators are never hidden; rows never shown are hidden and never tested.
    for (int i = 0; i < def_.menu.size(); ++i)
        if (!def_.menu.at(i).funcao.isEmpty() || def_.menu.at(i).nuncaMostrada) {
            acoes_.at(i)->setVisible(false);
            acoes_.at(i)->setEnabled(false);
        }
}

void JanelaPrincipal::passePermissoes()
{
    escondeNumeradas();
    for (int i = 0; i < def_.menu.size(); ++i)
        if (!def_.menu.at(i).funcao.isEmpty() && !def_.menu.at(i).nuncaMostrada && def_.menu.at(i).nivel == 1)
            verifica(i);
    for (const char* sempre : {"mnuEml", "mnuJan"})
        if (QAction* a = entrada(QString::fromLatin1(sempre))) {
            a->setVisible(true);
            a->setEnabled(true);
        }
    if (QAction* a = entrada(u"mnuVolta"_s))
        a->setEnabled(!c_.gSenha.trimmed().isEmpty());
}

void JanelaPrincipal::verifica(int indice)
{
    const EntradaMenu& e = def_.menu.at(indice);
    QAction* a = acoes_.at(indice);
    VerificaPermissao(c_, Pad(e.funcao, 8), a);
    if ((e.acao == AcaoMenu::Padrao || e.acao == AcaoMenu::Barra) && !def_.forms.tem(e.alvo))
        a->setEnabled(false);
    if (!a->isVisible() || e.acao != AcaoMenu::Submenu)
        return;
    for (int j = indice + 1; j < def_.menu.size() && def_.menu.at(j).nivel > e.nivel; ++j)
        if (def_.menu.at(j).nivel == e.nivel + 1 && !def_.menu.at(j).funcao.isEmpty() && !def_.menu.at(j).nuncaMostrada)
            verifica(j);
}

QString JanelaPrincipal::SetParam()
{
    c_.gBancoDados.reset();
    Cede();
    return MontaLinhaRetorno(c_);
}

void JanelaPrincipal::calculadora()
{
    const QString programa = ProgramaCalculadora(c_.pastaPrograma);
    if (!programa.isEmpty() && plat::IniciaPrograma(programa))
        return;
    const QString descricao =
        programa.isEmpty()
            ? u"Nenhuma calculadora encontrada nesta estação (indique o programa na chave Calculadora da "
                             "seção [Instalacao] de qorp.cfg)"_s
            : u"Não foi possível iniciar a calculadora "_s + programa;
    MostraErro(c_, plat::Erro(plat::ErroArquivo, descricao, u"Calculadora"_s),
               u"Erro na Instalação do Aplicativo"_s);
}

void JanelaPrincipal::cascata() { CascataJanelas(area_); }

void JanelaPrincipal::ajuda() { AbreAjuda(c_, c_.programa.nomePrograma); }

void JanelaPrincipal::sobre()
{
    // The about box the program registered with its common forms.
    const FabricaSobre& fabrica = def_.forms.sobre();
    if (!fabrica)
        return;
    QWidget* s = fabrica(c_, def_.menu, this);
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->setWindowModality(Qt::ApplicationModal);
    s->show();
}

void JanelaPrincipal::voltar()
{
    if (!ExcluiConexao(c_)) {
        close();
        return;
    }
    const QString linha = SetParam();
    const QString lancador = QDir(c_.pastaPrograma).filePath(u"qorp"_s);
    if (!plat::IniciaProgramaComEntrada(lancador, {u"--linha-stdin"_s}, linha.toUtf8() + '\n'))
        MostraErro(c_, plat::Erro(plat::ErroArquivo, u"Arquivo não encontrado: "_s + lancador, u"QorP"_s),
                   u"Função não está instalada corretamente, verifique e corrija antes de tentar novamente"_s);
    encerrando_ = true;
    close();
}

void JanelaPrincipal::closeEvent(QCloseEvent* e)
{
    if (!encerrando_) {
        encerrando_ = true;
        Ampulheta ampulheta;
        ExcluiConexao(c_);
    }
    e->accept();
}

void JanelaPrincipal::listaJanelas()
{
    for (QAction* a : acoesJanela_) {
        menuJanela_->removeAction(a);
        a->deleteLater();
    }
    acoesJanela_.clear();
    const QList<QMdiSubWindow*> subs = area_->subWindowList();
    if (subs.isEmpty())
        return;
    acoesJanela_.append(menuJanela_->addSeparator());
    int n = 0;
    for (QMdiSubWindow* s : subs) {
        ++n;
        QAction* a = menuJanela_->addAction((n < 10 ? u"&"_s : QString()) + QString::number(n) +
                                            QLatin1Char(' ') + s->windowTitle());
        if (s == area_->activeSubWindow()) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        QPointer<QMdiSubWindow> ps(s);
        connect(a, &QAction::triggered, this, [this, ps] {
            if (ps)
                area_->setActiveSubWindow(ps);
        });
        acoesJanela_.append(a);
    }
}

JanelaPrincipal* JanelaDe(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* j = qobject_cast<JanelaPrincipal*>(w))
            return j;
    return nullptr;
}

QString LegendaDaEntrada(QWidget* w, const QString& nomeForm)
{
    if (JanelaPrincipal* j = JanelaDe(w))
        if (QAction* a = j->entradaDoForm(nomeForm))
            return a->text();
    return QString();
}

} // namespace qor
