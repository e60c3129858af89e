/*
 * Lays out an entry form and drives its checks, focus steps, grids and writes. A check given to
 * entrada() is wrapped, kept in checas_ and handed to campo(); grava() passes validaCampos() to
 * GravaEntrada, which runs it before the question and the write. A check that returns a
 * Conferencia gathers warnings in avisos_ while conferindo_ is above zero, and its wrapper shows
 * them before the refusal. Focus steps and hints both go through eventFilter(). Grids made by
 * gradeDeclarada() keep their columns and sort switch in grades_, and preencheGrade() works only
 * on those.
 */
#include "common/quadro/FormEntrada.h"

#include "common/base/Falha.h"
#include "common/base/UnidadeRepetida.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {
// Dynamic property that carries a control's hint; eventFilter() leaves the hint line alone for a
// control where it is not set.
const char* kDica = "dicaEntrada";

// The width a field was declared with: a box's length or mask, a frame's minimum width; 0
// when it has none.
int LarguraDeclarada(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w))
        return LarguraNecessaria(w);
    if (auto* l = qobject_cast<const QLabel*>(w); l && l->frameShape() != QFrame::NoFrame)
        return l->minimumWidth();
    return 0;
}
} // namespace

void SoExibe(std::initializer_list<QLineEdit*> caixas)
{
    for (QLineEdit* e : caixas) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
}

FormEntrada::FormEntrada(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : FormBase(c, nome, titulo, pai)
{
    // Both layouts are made without a parent; corpo_ takes ownership when they are added to it
    // below.
    entradas_ = new QGridLayout;
    botoes_ = new QHBoxLayout;
    botoes_->addStretch();
    cmdLimpar_ = adicionaBotao(u"cmdLimpar"_s, u"&Limpar"_s,
                               u"Cancelar a operação em andamento"_s);
    cmdFim_ = criaBotao(u"&Voltar"_s, u"cmdFim"_s);
    cmdFim_->setProperty(kDica, u"Terminar a execução do programa"_s);
    botoes_->addWidget(cmdFim_);
    connect(cmdFim_, &QPushButton::clicked, this, &FormBase::fecha);

    corpo_ = new QVBoxLayout(this);
    corpo_->addLayout(entradas_);
    // The room the window has beyond its rows stays under them (a grid added with a stretch
    // takes it), so boxes and frames keep their natural height.
    folga_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    corpo_->addSpacerItem(folga_);
    corpo_->addWidget(criaLinhaDica());
    corpo_->addLayout(botoes_);
}

void FormEntrada::linhaEntrada(std::initializer_list<PecaEntrada> pecas)
{
    // An empty QGridLayout already reports one row, so cell (0, 0) tells whether row 0 is taken.
    // First call: rowCount 1, cell empty, row 0; second call: rowCount 1, cell taken, row 1. This
    // relies on each row starting with a piece in column 0.
    const int linha = entradas_->rowCount() == 1 && !entradas_->itemAtPosition(0, 0) ? 0 : entradas_->rowCount();
    int coluna = 0;
    for (const PecaEntrada& p : pecas) {
        QWidget* w = p.widget ? p.widget : new QLabel(p.rotulo, this);
        Qt::Alignment alinhamento = p.alinhamento;
        if (!alinhamento && p.colunas == 1 && LarguraDeclarada(w) > 0) {
            // A box of a declared length (or a frame of a declared width) keeps that width
            // instead of stretching to its column.
            if (qobject_cast<QLineEdit*>(w) && w->minimumWidth() != w->maximumWidth())
                w->setFixedWidth(LarguraDeclarada(w));
            alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
        }
        entradas_->addWidget(w, linha, coluna, 1, p.colunas, alinhamento);
        // A wide piece pushes the next ones along: a label, a box of 2 columns and a label start
        // at columns 0, 1 and 3.
        coluna += p.colunas;
    }
}

void FormEntrada::adicionaCorpo(QWidget* w, int estica)
{
    // A stretching widget takes the free height itself, so the spacer goes, or the two would share
    // it. removeItem() gives the spacer back without deleting it, hence the delete, and the null
    // keeps a second stretching widget from freeing it again.
    if (estica > 0 && folga_) {
        corpo_->removeItem(folga_);
        delete folga_;
        folga_ = nullptr;
    }
    // Inserting right above the hint line keeps the widgets in the order of the calls.
    corpo_->insertWidget(corpo_->indexOf(linhaDica()), w, estica);
}

QPushButton* FormEntrada::adicionaBotao(const QString& nome, const QString& legenda, const QString& dica)
{
    QPushButton* b = criaBotao(legenda, nome);
    b->setProperty(kDica, dica);
    // cmdLimpar_ is still null when the constructor makes that very button, which is then
    // appended; later buttons go before it, in the order of the calls.
    if (cmdLimpar_)
        botoes_->insertWidget(botoes_->indexOf(cmdLimpar_), b);
    else
        botoes_->addWidget(b);
    return b;
}

QString FormEntrada::dicaBotao(const QPushButton* b) { return b->property(kDica).toString(); }

void FormEntrada::dicaControle(QWidget* w, const QString& dica)
{
    w->setProperty(kDica, dica);
    w->installEventFilter(this);
}

void FormEntrada::dicasNasTips(std::initializer_list<QPushButton*> botoes)
{
    for (QPushButton* b : botoes)
        b->setToolTip(dicaBotao(b));
}

void FormEntrada::tabulacao(const QList<QWidget*>& ordem)
{
    // Links neighbours in pairs, so three controls give two links; a list of one or none does
    // nothing.
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

// What a declared grid needs after its creation. The header only forward-declares it, which the
// shared_ptr in grades_ allows.
struct FormEntrada::GradeDaEntrada {
    QVector<ColunaConsulta> colunas;
    // Sort direction switch, one for the whole grid and not one per column.
    bool alterna = false;
};

Grade* FormEntrada::gradeDeclarada(const QString& nome, QVector<ColunaConsulta> colunas, const QString& dica, int estica)
{
    auto* g = new Grade(this);
    g->setObjectName(nome);
    auto dados = std::make_shared<GradeDaEntrada>();
    dados->colunas = std::move(colunas);
    grades_.insert(g, dados);
    adicionaCorpo(g, estica);
    dicaControle(g, dica);
    connect(g, &Grade::cliqueCabecalho, this, [this, g](int coluna) { ordenaPelaColuna(g, coluna); });
    return g;
}

void FormEntrada::ordenaPelaColuna(Grade* g, int coluna)
{
    // A grid that gradeDeclarada() did not make yields a null pointer and is ignored.
    if (const auto d = grades_.value(g))
        OrdenaDeclarada(*g, d->colunas, coluna, d->alterna);
}

// The grid must come from gradeDeclarada(): the pointer is not tested here. The reference stays
// good after the temporary shared_ptr goes, because grades_ holds the same object.
const QVector<ColunaConsulta>& FormEntrada::colunasDe(const Grade* g) const { return grades_.value(g)->colunas; }

void FormEntrada::reiniciaOrdem(const Grade* g)
{
    if (const auto d = grades_.value(g))
        d->alterna = false;
}

bool FormEntrada::preencheGrade(Grade* g, const std::function<void()>& le, const Preenchimento& o)
{
    Ampulheta a;
    g->setEnabled(false);
    g->hide();
    bool abre = true;
    try {
        // The header is written before the rows, inside the try, so a database error in either
        // step is handled alike.
        CabecalhoDeclarado(*g, colunasDe(g));
        le();
    } catch (const plat::Erro& e) {
        // The capacity error gets the form's own message only when one is given; otherwise it goes
        // to ErroEncerra like the rest. When that reports the end of the program, the grid stays
        // hidden.
        if (!o.msgCapacidade.isEmpty() && e.numero() == plat::ErroCapacidade)
            plat::MsgBox(o.msgCapacidade, plat::Botoes::Ok);
        else if (ErroEncerra(this, e))
            return false;
        abre = o.abreAposErro;
    }
    if (!abre) {
        g->show();
        return true;
    }
    // The header counts as a row, so one row means that nothing was read. The row added here gives
    // the grid something to open on at row 1.
    if (g->linhas() == 1) {
        g->adicionaLinha();
        if (!o.semLinhas.isEmpty()) {
            g->setTexto(1, 0, o.semLinhas);
            AjustaCelula(*g, 1, 0, AlinEsquerda, o.semLinhas);
        }
    }
    // Shown first, so the grid has its laid-out width.
    g->show();
    if (o.ajustaColunas) {
        AjustaColunas(*g);
        // Columns that need more than the grid shows widen the window.
        DaEspacoAosTextos(*g, -1, this, nullptr, false);
    } else {
        // Showing the grid only schedules the layout; activating it now gives the grid its real
        // width before it is opened.
        layout()->activate();
    }
    AbreDeclarada(*g, o.colunasFixas, o.colunaInicial, 1, o.focaGrade);
    return true;
}

bool FormEntrada::preencheGrade(Grade* g, const QString& sql,
                                const std::function<Registro(const LinhaConsulta&)>& registroDe, const Preenchimento& o)
{
    // The statement runs inside the callback, not before it, so an error in the query itself meets
    // the same hourglass and error handling as one in the rows.
    return preencheGrade(
        g,
        [&] {
            auto rs = ctx().bd().consulta(sql);
            PreencheDeclarada(ctx(), *g, colunasDe(g), rs, {}, registroDe);
        },
        o);
}

void FormEntrada::entrada(QWidget* caixa, const QString& dica, std::function<bool()> checa)
{
    // The flag is cleared before the check, so falhou() speaks of the last run only. A plain bool
    // check sets it through recusa(); a database error makes the check fail without setting it.
    auto confere = [this, caixa, checa = std::move(checa)] {
        falhas_.remove(caixa);
        try {
            return checa();
        } catch (const plat::Erro& e) {
            ErroEncerra(this, e);
            return false;
        }
    };
    // The copy for confere() must be stored before the next line moves the function away.
    checas_.insert(caixa, confere);
    campo(caixa, dica, std::move(confere));
}

void FormEntrada::entrada(QWidget* caixa, const QString& dica, std::function<Conferencia()> confere)
{
    // The explicit std::function<bool()> picks the overload above, which adds the flag clearing
    // and the database error handling.
    entrada(caixa, dica, std::function<bool()>([this, caixa, confere = std::move(confere)] {
                // A check run inside another one (confere()) shows its own warnings.
                struct Escopo {
                    FormEntrada& f;
                    // Takes the outer check's warnings away for the time of this one. If an outer
                    // check has recorded one warning and calls confere() on another field, the
                    // inner check starts with an empty list, and the destructor then puts that one
                    // warning back.
                    QVector<Advertencia> avisos = std::exchange(f.avisos_, {});
                    QString recusa = std::exchange(f.recusaDaPergunta_, {});
                    explicit Escopo(FormEntrada& tela) : f(tela) { ++f.conferindo_; }
                    ~Escopo()
                    {
                        // Done in the destructor so that the depth and the outer lists are also
                        // restored when the check throws a database error.
                        --f.conferindo_;
                        f.avisos_ = std::move(avisos);
                        f.recusaDaPergunta_ = std::move(recusa);
                    }
                } escopo(*this);
                const Conferencia r = confere();
                for (const Advertencia& a : std::as_const(avisos_))
                    plat::MsgBox(a.texto, plat::Botoes::Ok, a.icone);
                if (r) {
                    // The flag goes up before the refusal is shown, so steps triggered by the
                    // focus change already see falhou() as true. It comes down again below if the
                    // user accepts the value at the question.
                    falhas_.insert(caixa);
                    if (!MostraRecusa(*this, *r)) {
                        if (r->pergunta && !recusaDaPergunta_.isEmpty())
                            Aviso(recusaDaPergunta_);
                        return false;
                    }
                    falhas_.remove(caixa);
                }
                return true;
            }));
}

bool FormEntrada::guardaAdvertencia(const QString& texto, plat::Icone icone)
{
    // conferindo_ counts nested checks. At zero no wrapper is running to show the warning later,
    // so false hands it back to the caller.
    if (conferindo_ == 0)
        return false;
    avisos_.append({texto, icone});
    return true;
}

Conferencia FormEntrada::pergunta(const QString& texto, QWidget* foco, const QString& recusa)
{
    // Held until the wrapper has the answer; a second call within the same check replaces the
    // text.
    recusaDaPergunta_ = recusa;
    return Recusa::Pergunta(texto, foco);
}

void FormEntrada::aoFocar(QWidget* controle, std::function<void()> passos)
{
    // One set of steps per control: a second declaration replaces the first. The same holds for
    // aoSair().
    aoFocar_.insert(controle, std::move(passos));
    controle->installEventFilter(this);
}

void FormEntrada::aoSair(QWidget* controle, std::function<void()> passos)
{
    aoSair_.insert(controle, std::move(passos));
    controle->installEventFilter(this);
}

void FormEntrada::jaFocado(QWidget* w)
{
    // A control that already has the focus gets no FocusIn event, so its steps are run by hand.
    if (const auto passos = aoFocar_.value(w))
        passos();
}

void FormEntrada::aoLimpar(std::function<void()> passos, QWidget* foco)
{
    // Connected on the first call only; a later call swaps the steps without making one click
    // clear twice.
    if (!limpa_)
        connect(cmdLimpar_, &QPushButton::clicked, this, &FormEntrada::limpa);
    limpa_ = std::move(passos);
    focoAoLimpar_ = foco;
}

void FormEntrada::limpa()
{
    if (limpa_)
        limpa_();
    if (focoAoLimpar_)
        foca({focoAoLimpar_.data()});
}

void FormEntrada::marca(QCheckBox* caixa, const QString& dica, std::initializer_list<QWidget*> seMarcada,
                        std::initializer_list<QWidget*> seDesmarcada)
{
    // The initializer lists do not outlive this call, while the click handler does, so the
    // controls are copied; QPointer turns null if one is deleted meanwhile.
    const auto lista = [](std::initializer_list<QWidget*> ws) {
        QVector<QPointer<QWidget>> r;
        for (QWidget* w : ws)
            r.append(w);
        return r;
    };
    campo(caixa, dica, [this, caixa] {
        // In validation mode the check passes without a click, or saving would toggle the box.
        // Outside it the result is false, because the click handler below chooses the next focus.
        if (!emValidacao())
            caixa->click();
        return emValidacao();
    });
    connect(caixa, &QCheckBox::clicked, this, [this, caixa, sim = lista(seMarcada), nao = lista(seDesmarcada)] {
        if (emValidacao())
            return;
        // With no enabled control in the chosen list, the focus stays where it is.
        for (const QPointer<QWidget>& w : caixa->isChecked() ? sim : nao)
            if (w && w->isEnabled()) {
                w->setFocus();
                return;
            }
    });
}

void FormEntrada::entrada(QWidget* caixa, const QString& dica, std::function<Conferencia()> confere,
                          std::initializer_list<QWidget*> aposEnter)
{
    QVector<QPointer<QWidget>> apos;
    for (QWidget* w : aposEnter)
        apos.append(w);
    entrada(caixa, dica, [this, confere = std::move(confere), apos]() -> Conferencia {
        if (Conferencia r = confere())
            return r;
        // grava() runs the checks in validation mode, where moving the focus would drag it from
        // field to field.
        if (!emValidacao())
            for (const QPointer<QWidget>& w : apos)
                if (w && w->isEnabled()) {
                    w->setFocus();
                    break;
                }
        return {};
    });
}

bool FormEntrada::confere(QWidget* caixa)
{
    const auto checa = checas_.value(caixa);
    // A control without a declared check counts as passing.
    return checa ? checa() : true;
}

bool FormEntrada::recusa(QWidget* caixa, const QString& mensagem)
{
    Aviso(mensagem);
    activateWindow();
    caixa->setFocus();
    falhas_.insert(caixa);
    return false;
}

Gravacao GravaEntrada(FormBase& tela, const std::function<bool()>& checa,
                      const std::function<QString(Contexto&)>& escrita,
                      const std::function<QString(const plat::Erro&)>& mensagemDoErro, bool navegacao,
                      const PerguntaGravacao& pergunta)
{
    Contexto& c = tela.ctx();
    // Lives until the function returns, so the buttons stay locked through the question and the
    // message boxes too.
    TravaLimparFim trava(&tela, navegacao);
    if (checa && !checa())
        return Gravacao::Invalida;
    // An empty text means no question. Both early returns come before DesabilitaEdicao, so the
    // write buttons keep their state and the user can try again.
    if (!pergunta.texto.isEmpty() &&
        plat::MsgBox(pergunta.texto, plat::Botoes::SimNao, pergunta.icone, pergunta.titulo, pergunta.padrao) != plat::RespSim) {
        if (pergunta.foco)
            pergunta.foco->setFocus();
        return Gravacao::Desistida;
    }
    DesabilitaEdicao(&tela);
    QString recusada;
    try {
        Ampulheta ampulheta;
        // A write the server undid over a lock wait (a deadlock, the wait limit) runs again once
        // before the box.
        recusada = RepeteSeBloqueada(c, [&] { return escrita(c); });
    } catch (const plat::Erro& e) {
        MostraFalhas(c);
        // The form's own wording comes first; an empty answer falls through to the locked record
        // text, then to the standard box.
        QString aviso = mensagemDoErro ? mensagemDoErro(e) : QString();
        if (aviso.isEmpty() && e.numero() == plat::ErroRegistroBloqueado)
            aviso = kMsgRegistroBloqueado;
        if (!aviso.isEmpty()) {
            Aviso(aviso);
            return Gravacao::Impedida;
        }
        return ErroEncerra(&tela, e) ? Gravacao::Encerra : Gravacao::Impedida;
    }
    MostraFalhas(c);
    // A refused write still returns Feita; the caller cannot tell the two apart by the result and
    // must note the refusal inside escrita if it matters.
    if (!recusada.isEmpty())
        Aviso(recusada);
    return Gravacao::Feita;
}

Gravacao FormEntrada::grava(const std::function<QString(Contexto&)>& escrita,
                            const std::function<QString(const plat::Erro&)>& mensagemDoErro)
{
    return GravaEntrada(*this, [this] { return validaCampos(); }, escrita, mensagemDoErro);
}

Gravacao FormEntrada::grava(const PerguntaGravacao& pergunta, const std::function<QString(Contexto&)>& escrita,
                            const std::function<QString(const plat::Erro&)>& mensagemDoErro)
{
    return GravaEntrada(*this, [this] { return validaCampos(); }, escrita, mensagemDoErro, false, pergunta);
}

void FormEntrada::posiciona(int largura, int altura)
{
    resize(largura, altura);
    // On a screen of 1920 by 1080, a form of 800 by 600 goes to ((1920 - 800) / 4, (1080 - 600) /
    // 4) = (280, 120).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->size().width() - width()) / 4, (s->size().height() - height()) / 4);
}

bool FormEntrada::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // Returning from another window or a closed popup is not a new entry into the field, so
        // its steps, such as a reload, must not run again. The steps of aoSair_ and the hints
        // below have no such filter.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            if (const auto passos = aoFocar_.value(o))
                passos();
    } else if (e->type() == QEvent::FocusOut) {
        if (const auto passos = aoSair_.value(o))
            passos();
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->property(kDica).isValid() && linhaDica()) {
            if (e->type() == QEvent::FocusIn)
                linhaDica()->setText(w->property(kDica).toString());
            else
                linhaDica()->clear();
        }
    }
    return FormBase::eventFilter(o, e);
}

} // namespace qor
