/*
 * Drives a query window from its filters to its listed rows and to the actions on them.
 * "&Consultar" checks the filters and an optional existence rule, then consulta() has
 * executaConsulta() fill the grid and terminaConsulta() sets the buttons; if leitura_ is still
 * set, the remaining rows come in timed steps and the buttons that need them wait. Work on the
 * full list, such as printing, sorting or opening a detail, first calls aguardaLeitura(), while a
 * new query or a clear calls cancelaLeitura(). The form works with or without a definition
 * (definicao_), which supplies the filters, columns and actions. Buttons follow shared state:
 * consultou_, listou_, liberadas_, acoesUsadas_ and whether cmdConsultar_ is enabled, which
 * doubles as the sign that no query or write is running.
 */
#include "common/quadro/FormConsulta.h"
#include "common/quadro/FormConsulta_Interno.h"

#include "common/base/TextoOps.h"
#include "common/base/Textos.h"
#include "common/base/Contexto.h"
#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/base/Sql.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"
#include "platform/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// A grid hidden until its first query keeps its place in the layout, so the filters above it
// stand where they will stand once it shows.
void ReservaLugar(QWidget* w)
{
    // sizePolicy() returns a copy, so the changed policy has to be set back on the widget to take
    // effect.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

// Builds the layout from top to bottom. The order matters in the button row: botao() appends to
// botoes_, so that layout must exist first, and the stretch added between two calls is what pushes
// "&Limpar" and "&Fim" to the right.
FormConsulta::FormConsulta(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : FormBase(c, nome, titulo, pai)
{
    // A query window opens at the size it was designed for, with room for its grids; a form
    // may resize itself after this.
    resize(980, 600);
    auto* raiz = new QVBoxLayout(this);
    // The filters at the top left, at their own spacing; the option groups right beside them
    // (a group taller than the filter rows spreads neither those rows nor across the window).
    auto* cabeca = new QHBoxLayout;
    filtros_ = new QGridLayout;
    grupos_ = new QGridLayout;
    cabeca->addLayout(filtros_);
    cabeca->setAlignment(filtros_, Qt::AlignTop);
    cabeca->addLayout(grupos_);
    cabeca->setAlignment(grupos_, Qt::AlignTop);
    cabeca->addStretch(1);
    raiz->addLayout(cabeca);
    corpo_ = new QVBoxLayout;
    grdconsulta_ = new Grade(this);
    // The object name is more than a label: eventFilter() compares names with recarregaAoFocar,
    // and executaAcao() looks up its focus target by name.
    grdconsulta_->setObjectName(u"grdconsulta"_s);
    grdconsulta_->installEventFilter(this);
    ReservaLugar(grdconsulta_);
    corpo_->addWidget(grdconsulta_, 3);
    raiz->addLayout(corpo_, 1);
    // The hint line under the grids, over the buttons, as on every other form.
    raiz->addWidget(criaLinhaDica());
    botoes_ = new QHBoxLayout;
    raiz->addLayout(botoes_);
    cmdConsultar_ = botao(u"cmdConsultar"_s, u"&Consultar"_s,
                          u"Inicia a consulta com os parâmetros solicitados"_s);
    cmdImprimir_ = botao(u"cmdImprimir"_s, u"&Imprimir"_s, QString());
    cmdGeraArq_ = botao(u"cmdGeraArq"_s, u"&Gera Arq."_s, QString());
    botoes_->addStretch(1);
    cmdLimpar_ = botao(u"cmdLimpar"_s, u"&Limpar"_s,
                       u"Cancelar a operação em andamento"_s);
    cmdFim_ = botao(u"cmdFim"_s, u"&Fim"_s, u"Termina o programa"_s);
    // The buttons that work on listed rows. They are switched as a group, so a button belongs here
    // only if it has to wait for a query.
    botoesDados_ = {cmdImprimir_, cmdGeraArq_};

    connect(cmdConsultar_, &QPushButton::clicked, this, &FormConsulta::cmdConsultar_Click);
    connect(cmdImprimir_, &QPushButton::clicked, this, &FormConsulta::cmdImprimir_Click);
    connect(cmdGeraArq_, &QPushButton::clicked, this, &FormConsulta::cmdGeraArq_Click);
    connect(cmdLimpar_, &QPushButton::clicked, this, &FormConsulta::cmdLimpar_Click);
    connect(cmdFim_, &QPushButton::clicked, this, &FormConsulta::cmdFim_Click);

    grdconsulta_->setEnabled(false);
    grdconsulta_->hide();
    for (QPushButton* b : botoesDados_)
        b->setEnabled(false);

    passoLeitura_ = new QTimer(this);
    // With an interval of zero the timer fires again as soon as the pending events are handled, so
    // the rows arrive in slices of kMsPorPasso and the window keeps answering between them. The
    // timer is only prepared here, not started.
    passoLeitura_->setInterval(0);
    connect(passoLeitura_, &QTimer::timeout, this, [this] { continuaLeitura(kMsPorPasso); });
}

// A list may still be arriving in steps when the form is destroyed, so the read is stopped first.
FormConsulta::~FormConsulta() { cancelaLeitura(); }

// Appends to the button row, so the order of the calls is the order on screen. The tool tip has a
// second use: eventFilter() shows it in the hint line while the button has the focus. Without
// auto-default, Enter stays with the fields.
QPushButton* FormConsulta::botao(const QString& nome, const QString& legenda, const QString& dica)
{
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    b->installEventFilter(this);
    botoes_->addWidget(b);
    return b;
}

// Places the filter on a new row under those already there and declares it as a field, so the call
// order is also the order in which validaCampos() checks it.
void FormConsulta::adicionaFiltro(const QString& rotulo, QWidget* campo_, const QString& dica, Validacao valida)
{
    const int linha = filtros_->rowCount();
    auto* l = new QLabel(rotulo, this);
    l->setBuddy(campo_);
    filtros_->addWidget(l, linha, 0);
    filtros_->addWidget(campo_, linha, 1, Qt::AlignLeft);
    // Labels beside their fields: the label and field columns keep their width, the room
    // left over goes to the right.
    filtros_->setColumnStretch(2, 1);
    campo(campo_, dica, std::move(valida));
    // The first filter is kept because "&Limpar" returns the focus to it and a double click on an
    // empty row sends its refusal there.
    if (!primeiroFiltro_)
        primeiroFiltro_ = campo_;
}

// Inserts a button to the left of the stretch. With Consultar, Imprimir, Gera Arq., stretch,
// Limpar and Fim at positions 0 to 5, indexOf(cmdLimpar_) is 4 and the new button goes in at 3,
// moving the stretch to 4. A second one goes in at 4, so added buttons keep their call order.
QPushButton* FormConsulta::adicionaBotao(const QString& nome, const QString& legenda, const QString& dica, bool dados)
{
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    b->installEventFilter(this);
    // Before the stretch that separates "&Limpar" and "&Fim".
    botoes_->insertWidget(botoes_->indexOf(cmdLimpar_) - 1, b);
    if (dados) {
        // Once in the list the button is switched with print and export; a button added after a
        // query has run starts enabled.
        botoesDados_.append(b);
        b->setEnabled(consultou_);
    }
    return b;
}

Grade* FormConsulta::criaGradeTotais(const QString& titulo)
{
    // The totals' title shows with its grid (before the first query neither does), keeping
    // its place meanwhile.
    tituloTotais_ = new QLabel(titulo, this);
    ReservaLugar(tituloTotais_);
    tituloTotais_->hide();
    corpo_->addWidget(tituloTotais_);
    grdConsultaT_ = new Grade(this);
    grdConsultaT_->setObjectName(u"grdConsultaT"_s);
    // The filter also sees this grid being shown and hidden, which is how the title above it
    // follows.
    grdConsultaT_->installEventFilter(this);
    ReservaLugar(grdConsultaT_);
    // The stretch of 2 against the result grid's 3 shares the height in that proportion.
    corpo_->addWidget(grdConsultaT_, 2);
    grdConsultaT_->setEnabled(false);
    grdConsultaT_->hide();
    return grdConsultaT_;
}

// Taking the button out of botoesDados_ is what makes this last: the loops that enable the data
// buttons after a query go over that list and no longer reach it.
void FormConsulta::desligaBotao(QPushButton* b)
{
    botoesDados_.removeAll(b);
    b->setEnabled(false);
}

void FormConsulta::habilitaDados(bool sim)
{
    cmdConsultar_->setEnabled(sim);
    for (QPushButton* b : botoesDados_)
        b->setEnabled(sim);
}

// Tells the caller whether the form can go on. True after a missing current record (silent) or an
// exceeded capacity (a message); the caller may then show the rows it has. False after any other
// error, when the main window is being closed and the caller should leave the form alone.
bool FormConsulta::trataErro(const plat::Erro& e)
{
    if (e.numero() == plat::ErroSemRegistroAtual)
        return true;
    if (e.numero() == plat::ErroCapacidade) {
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
        return true;
    }
    MostraErro(ctx(), e, QString());
    encerraPrograma();
    return false;
}

// The hint of the grid under the result grid: the second grid's, the totals grid's.
static QString DicaGradeInferior(const DefinicaoConsulta& d)
{
    return !d.segunda.dica.isEmpty() ? d.segunda.dica : !d.totais.dica.isEmpty() ? d.totais.dica : d.dicaTotais;
}

// The lock lasts until this returns, not until the last row is read. While a long list is still
// arriving "&Limpar" and "&Fim" work again, which is why semResultado() and closeEvent() cancel
// the read.
void FormConsulta::cmdConsultar_Click()
{
    TravaLimparFim trava(this);
    // The existence check asks its question with the filter values, so it runs only after they
    // have passed.
    if (!validaFiltros() || !confereExistencia())
        return;
    consulta();
}

// True when the query may go on, which includes a form with no existence rule. An error during the
// check stops the query even when trataErro() lets the form continue.
bool FormConsulta::confereExistencia()
{
    if (!definicao_ || !definicao_->existencia.declarada())
        return true;
    const ExistenciaConsulta& e = definicao_->existencia;
    bool existe = false;
    try {
        Ampulheta a;
        existe = e.existe(*this);
    } catch (const plat::Erro& erro) {
        trataErro(erro);
        return false;
    }
    if (existe)
        return true;
    // The old rows are removed before the refusal is shown, so they do not stand beside filters
    // they do not match.
    semResultado();
    MostraRecusa(*this, Recusa{e.mensagem, caixa(e.caixa)});
    return false;
}

// Returns the window to its state before a query. The read is cancelled first, so that no later
// step adds rows to the emptied grids, and the flags are reset before liberaAcao(), whose refresh
// of the action buttons reads them.
void FormConsulta::semResultado()
{
    cancelaLeitura();
    for (QPushButton* b : botoesDados_)
        b->setEnabled(false);
    cmdConsultar_->setEnabled(true);
    consultou_ = false;
    listou_ = listouSegunda_ = false;
    liberaAcao(QString(), false);
    for (Grade* g : {grdconsulta_, grdConsultaT_})
        if (g) {
            // One row is left, the heading row 0; the rest of the code takes linhas() <= 1 to mean
            // an empty list.
            g->setLinhas(1);
            g->limpaTextos();
            g->setEnabled(false);
            g->hide();
        }
}

// Runs the query without checking the filters; callers that need the checks go through
// cmdConsultar_Click(). Actions released for the old rows are withdrawn, and the buttons go off
// before the grid is touched.
void FormConsulta::consulta()
{
    // A query started while another reads shows only its own rows.
    cancelaLeitura();
    liberadas_.clear();
    habilitaDados(false);
    listou_ = false;
    {
        Ampulheta a;
        try {
            executaConsulta();
        } catch (const plat::Erro& e) {
            // False means the program is ending, so the buttons stay off. Otherwise the rows read
            // before the error are still put on show.
            if (!trataErro(e))
                return;
            if (definicao_)
                terminaGrade();
            else if (grdconsulta_->linhas() > 1)
                mostraGrade(*grdconsulta_);
        }
    }
    // Set before the buttons are refreshed, because actions of the kind Consultada depend on it.
    consultou_ = true;
    if (leitura_) {
        // The rest of the rows come while the window answers; what needs them waits.
        leitura_->daConsulta = true;
        // A new query may replace the one still reading, so this button comes back at once.
        // Actions on rows stay off because atualizaAcoes() also tests lendo(), and print and
        // export stay off until terminaConsulta().
        cmdConsultar_->setEnabled(true);
        atualizaAcoes();
        return;
    }
    terminaConsulta();
}

// Sets the buttons once the last row is in. With a definition, print and export depend on listou_;
// without one they come on after the query whatever it found.
void FormConsulta::terminaConsulta()
{
    if (definicao_) {
        // Print and export only when something is listed.
        cmdConsultar_->setEnabled(true);
        for (QPushButton* b : botoesDados_)
            b->setEnabled(listou_);
        // The rows are new, so actions used on the previous result may be used again. This has to
        // precede atualizaAcoes(), which reads the marks.
        acoesUsadas_.fill(false);
        atualizaAcoes();
    } else {
        habilitaDados(true);
    }
}

// Reads the list again while the user stays where they were: the focus is put back and the used
// marks of the actions are kept, unless an unfinished query is being replaced. A call made during
// a reload returns at once, since focus changes can lead back here from eventFilter().
void FormConsulta::recarrega()
{
    if (recarregando_)
        return;
    // A query still reading is read again whole; its buttons follow the new rows.
    const bool daConsulta = leitura_ && leitura_->daConsulta;
    // daConsulta is taken before this line because it belongs to the read being cancelled.
    cancelaLeitura();
    recarregando_ = true;
    // Guarded, because the control could be destroyed while the query runs.
    QPointer<QWidget> foco = QApplication::focusWidget();
    {
        Ampulheta a;
        try {
            executaConsulta();
        } catch (const plat::Erro& e) {
            if (trataErro(e) && definicao_)
                terminaGrade();
        }
    }
    // Showing the grid may have taken the focus. It is handed back while recarregando_ is still
    // true; otherwise the focus event could start another reload for a control named in
    // recarregaAoFocar.
    if (foco && foco != grdconsulta_ && isAncestorOf(foco))
        foco->setFocus(Qt::OtherFocusReason);
    recarregando_ = false;
    if (daConsulta)
        terminaConsulta();
    else
        atualizaAcoes();
}

void FormConsulta::cmdImprimir_Click()
{
    // Printing covers the list as a whole, so a read in steps is finished first.
    aguardaLeitura();
    TravaLimparFim trava(this);
    liberaAcao(QString(), false);
    try {
        imprime();
    } catch (const plat::Erro& e) {
        // A print stopped by an error must not leave the query buttons disabled.
        HabilitaConsulta(this);
        trataErro(e);
    }
}

void FormConsulta::cmdGeraArq_Click()
{
    aguardaLeitura();
    exportacao_ = GeraArqConsulta(ctx(), this, minimoExportacao_);
}

void FormConsulta::cmdLimpar_Click()
{
    // With a kept sort, clearing also forgets the chosen columns and directions of both grids, so
    // the next list comes in its own order.
    if (definicao_ && definicao_->ordemMantida) {
        ordens_[0] = ordens_[1] = OrdemGrade();
        alterna_ = alternaSegunda_ = false;
    }
    semResultado();
    limpaFiltros();
    // Comes after limpaFiltros(), so the list is read with the cleared filter values rather than
    // the old ones.
    if (definicao_ && definicao_->recarregaAoLimpar)
        recarrega();
    if (primeiroFiltro_)
        primeiroFiltro_->setFocus();
}

// The base class decides first: if it refuses the close, the window stays and the read in progress
// goes on.
void FormConsulta::closeEvent(QCloseEvent* e)
{
    FormBase::closeEvent(e);
    if (e->isAccepted())
        cancelaLeitura();
}

// This runs at each activation, but ativado_ limits the opening query to the first.
void FormConsulta::aoAtivar()
{
    // After the first rescale, so the columns fit the fonts shown.
    if (!ativado_ && definicao_ && definicao_->consultaAoAbrir)
        recarrega();
    ativado_ = true;
}

// Starts a grid over: hidden, heading row only, with its column alignments stored for
// adicionaLinha(). The grid stays hidden until rows have been added and mostraGrade() is called.
void FormConsulta::preparaGrade(Grade& g, const QStringList& cabecalho, const QVector<int>& alinhamentos)
{
    const int i = &g == grdconsulta_ ? 0 : 1;
    // Makes room for the grid's own slot. If the lower grid is prepared first, i is 1 and the size
    // 0, so the vector grows to 2; slot 0 stays empty and its columns count as left-aligned until
    // the result grid is prepared.
    if (alinhamentos_.size() <= i)
        alinhamentos_.resize(i + 1);
    alinhamentos_[i] = alinhamentos;
    g.setEnabled(false);
    g.hide();
    g.setLinhas(1);
    g.setColunas(static_cast<int>(cabecalho.size()));
    g.limpaTextos();
    OcultaColunas(g, static_cast<int>(cabecalho.size()));
    for (int c = 0; c < cabecalho.size(); ++c) {
        AjustaCelula(g, 0, c, alinhamentos.value(c, AlinEsquerda), cabecalho.at(c));
        g.setTexto(0, c, cabecalho.at(c));
    }
}

// Appends a row and fills it up to the shorter of the two counts: five cells in a grid of four
// columns fill columns 0 to 3 and the fifth is dropped. A column with no stored alignment is
// left-aligned.
void FormConsulta::adicionaLinha(Grade& g, const QStringList& celulas)
{
    const QVector<int>& al = alinhamentos_.value(&g == grdconsulta_ ? 0 : 1);
    g.adicionaLinha();
    const int r = g.linhas() - 1;
    for (int c = 0; c < celulas.size() && c < g.colunas(); ++c) {
        AjustaCelula(g, r, c, al.value(c, AlinEsquerda), celulas.at(c));
        g.setTexto(r, c, celulas.at(c));
    }
}

// The message counts as a row, so linhas() becomes 2 after a fresh heading and mostraGrade() will
// show the grid.
void FormConsulta::adicionaSemMovimento(Grade& g) { adicionaLinha(g, {kMsgSemMovimento}); }

// A grid with nothing under its heading stays hidden. The focus comes last because a disabled
// control cannot take it.
void FormConsulta::mostraGrade(Grade& g)
{
    if (g.linhas() <= 1)
        return;
    g.setLinhasFixas(1);
    g.setColunasFixas(0);
    g.setCelulaAtual(1, 0);
    g.setEnabled(true);
    g.show();
    g.setFocus();
}

bool FormConsulta::eventFilter(QObject* o, QEvent* e)
{
    // isHidden() gives the grid's own state. When the whole window is hidden the grid also gets a
    // Hide event, but isHidden() stays false, so the title is not switched off with it.
    if (tituloTotais_ && o == grdConsultaT_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
        tituloTotais_->setVisible(!grdConsultaT_->isHidden());
    // F2 is answered here and goes no further, so neither the base class nor the grid handles it.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 &&
        (o == grdconsulta_ || (grdConsultaT_ && o == grdConsultaT_))) {
        CopiaSelecao(*static_cast<Grade*>(o));
        return true;
    }
    // The base class does its focus steps first; what follows refines them, and its result is
    // returned unchanged at the end.
    const bool resultado = FormBase::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn && definicao_ && definicao_->recarregaAoFocar.contains(o->objectName())) {
        // The focus the user gave, not the one a window or pop-up hands back on closing.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
        // The recarregando_ test stops the reload's own focus changes from starting another one.
        if (!recarregando_ && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            liberaAcao(QString(), false);
            recarrega();
        }
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        const bool entra = e->type() == QEvent::FocusIn;
        if (auto* b = qobject_cast<QPushButton*>(o)) {
            // A button's hint in the hint line while it has the focus.
            if (!b->toolTip().isEmpty() && linhaDica())
                entra ? linhaDica()->setText(b->toolTip()) : linhaDica()->clear();
        } else if (definicao_ && grdConsultaT_ && o == grdConsultaT_ && !DicaGradeInferior(*definicao_).isEmpty()) {
            entra ? GanhaFoco(grdConsultaT_, DicaGradeInferior(*definicao_)) : PerdeFoco(grdConsultaT_);
        } else if (definicao_ && o == grdconsulta_ && (!dicaGrade_.isEmpty() || definicao_->dicaGradeDe)) {
            const QString dica = definicao_->dicaGradeDe ? definicao_->dicaGradeDe(*this) : dicaGrade_;
            entra ? GanhaFoco(grdconsulta_, dica) : PerdeFoco(grdconsulta_);
        } else if (entra && definicao_ && declarados_.contains(qobject_cast<QWidget*>(o))) {
            // A box of a group does not keep the focus while a query runs.
            if (qobject_cast<QAbstractButton*>(o) && !cmdConsultar_->isEnabled())
                setFocus();
            // A filter being changed: the actions on the shown result wait for the next query.
            for (int i = 0; i < botoesAcoes_.size(); ++i)
                if (definicao_->acoes[i].doResultado)
                    botoesAcoes_[i]->setEnabled(false);
        } else if (!entra && definicao_) {
            // A filter losing the focus arrives here because the branch above takes only focus
            // coming in. The properties qorData and qorMes tell which kind of completion the box
            // needs.
            auto* caixa_ = qobject_cast<QLineEdit*>(o);
            if (caixa_ && caixa_->property("qorData").toBool())
                ExpandeCaixaData(caixa_);
            if (caixa_ && caixa_->property("qorMes").toBool()) {
                // A two-digit year gets its century.
                if (QString d = DigitosData(caixa_); d.size() == 4) {
                    // Four digits mean two for the month and two for the year: "0324", once
                    // expanded to "032024", is written back as "03/2024". Other lengths are left
                    // as typed.
                    ExpandeAnoMes(d);
                    caixa_->setText(d.left(2) + QLatin1Char('/') + d.mid(2));
                }
            }
        }
    }
    return resultado;
}

// Works out each action button from the current state, so it has to be called after a change to
// that state. botoesAcoes_ and definicao_->acoes run in parallel: index i is the same action in
// both.
void FormConsulta::atualizaAcoes()
{
    if (!definicao_)
        return;
    for (int i = 0; i < botoesAcoes_.size(); ++i) {
        const AcaoConsulta& a = definicao_->acoes[i];
        QPushButton* b = botoesAcoes_[i];
        if (a.desligada)
            continue;
        // No action is enabled while cmdConsultar_ is disabled, which covers a running query and a
        // running write.
        if (a.quando == AcaoConsulta::Quando::Sempre) {
            b->setEnabled(cmdConsultar_->isEnabled());
            continue;
        }
        if (a.quando == AcaoConsulta::Quando::Liberada) {
            b->setEnabled(cmdConsultar_->isEnabled() && liberadas_.contains(a.nome));
            continue;
        }
        // An action on the result (doResultado) that has been carried out stays off through
        // acoesUsadas_, even with rows listed, until terminaConsulta() clears the marks.
        const bool linhas = a.quando == AcaoConsulta::Quando::Consultada         ? consultou_
                            : a.quando == AcaoConsulta::Quando::SegundaComLinhas ? listouSegunda_
                                                                                 : listou_;
        // Actions on the rows wait for the last of a list read in steps.
        bool sim = linhas && !lendo() && cmdConsultar_->isEnabled() && !(a.doResultado && acoesUsadas_[i]);
        if (sim && a.quando == AcaoConsulta::Quando::LinhaAtual) {
            // An action on the current row also needs a record there and, if it has a condition,
            // that record must meet it.
            const Registro r = registro(grdconsulta_->linha());
            sim = !r.vazio() && (!a.condicao || a.condicao(r));
        }
        b->setEnabled(sim);
    }
}

QPushButton* FormConsulta::acao(const QString& nome) const
{
    if (!definicao_)
        return nullptr;
    for (int i = 0; i < botoesAcoes_.size(); ++i)
        if (definicao_->acoes[i].nome == nome)
            return botoesAcoes_[i];
    return nullptr;
}

// An empty name withdraws all released actions, whatever `sim` says. A release lasts until the
// next query, print, clear or write.
void FormConsulta::liberaAcao(const QString& nome, bool sim)
{
    if (nome.isEmpty())
        liberadas_.clear();
    else if (sim)
        liberadas_.insert(nome);
    else
        liberadas_.remove(nome);
    atualizaAcoes();
}

void FormConsulta::executaAcao(const QString& nome)
{
    if (!definicao_)
        return;
    // The records are gathered below, so the list must be complete first; otherwise an action on
    // all rows would miss those not yet read.
    aguardaLeitura();
    int i = 0;
    while (i < botoesAcoes_.size() && definicao_->acoes[i].nome != nome)
        ++i;
    // i reaches the size of the list when the name is unknown; such a call, like one for a
    // switched-off action, does nothing.
    if (i >= botoesAcoes_.size() || definicao_->acoes[i].desligada)
        return;
    const AcaoConsulta& a = definicao_->acoes[i];
    if (a.imprime) {
        {
            // This lock covers the check alone. Its block ends before cmdImprimir_Click(), which
            // takes a lock of its own.
            TravaLimparFim trava(this);
            if (!(a.checa ? a.checa(*this) : validaFiltros()))
                return;
        }
        cmdImprimir_Click();
        atualizaAcoes();
        return;
    }
    QVector<Registro> registros;
    if (a.alcance == AcaoConsulta::Alcance::Atual) {
        const Registro r = registro(grdconsulta_->linha());
        if (!r.vazio())
            registros << r;
    } else {
        // Row 0 is the heading, so the records start at 1; rows without a record are left out. The
        // result may be empty, which executa() deals with.
        for (int l = 1; l < grdconsulta_->linhas(); ++l)
            if (const Registro r = registro(l); !r.vazio())
                registros << r;
    }
    // A refused check leaves the focus on the box at fault, unless the action names another.
    const QString foco = executa(a, i, registros) ? a.focoAoTerminar : a.focoAoRecusar;
    if (!foco.isEmpty())
        if (auto* w = findChild<QWidget*>(foco); w && w->isEnabled())
            w->setFocus();
}

// Carries out one action on the given records: it either opens a form or performs a write. `i` is
// the action's button index, or -1 for a double click, which has no button. The result tells
// whether the check passed, even if the user then declined the question, and executaAcao() uses it
// to choose where the focus goes.
bool FormConsulta::executa(const AcaoConsulta& a, int i, QVector<Registro> registros)
{
    bool conferida = false;
    // Three gates in order: the check, the question, then the presence of records. conferida is
    // set right after the first, so a refusal at the later ones is not taken for a wrong field.
    auto checa = [this, &a, &registros, &conferida] {
        // The answer counts as yes when no question is asked.
        resposta_ = plat::RespSim;
        PerguntaAcao pergunta;
        try {
            if (!(a.checa ? a.checa(*this) : validaFiltros()))
                return false;
            conferida = true;
            pergunta = a.perguntaFeita ? a.perguntaFeita(*this, registros)
                                       : PerguntaAcao{a.perguntaDe ? a.perguntaDe(registros) : a.pergunta};
        } catch (const plat::Erro& e) {
            ErroEncerra(this, e);
            return false;
        }
        if (!pergunta.texto.isEmpty()) {
            resposta_ = plat::MsgBox(pergunta.texto, pergunta.cancelar ? plat::Botoes::SimNaoCancelar : plat::Botoes::SimNao,
                                     plat::Icone::Pergunta, QString(), plat::RespNao);
            // With a cancel button, yes and no both go on and resposta_ keeps which it was;
            // without one, anything but yes stops the action.
            if (pergunta.cancelar ? resposta_ == plat::RespCancelar : resposta_ != plat::RespSim)
                return false;
        }
        // Reached only after the question. Without a message for the case, an empty set of records
        // is allowed and the action runs.
        if (registros.isEmpty() && !a.mensagemSemLinhas.isEmpty()) {
            // Before any query there is nothing to say.
            if (grdconsulta_->linhas() > 1)
                Aviso(a.mensagemSemLinhas);
            return false;
        }
        return true;
    };
    if (a.abre) {
        // The lock ends on return although the detail may stay open; from then on abreDetalhe()
        // has disabled the whole form.
        TravaLimparFim trava(this);
        if (!checa())
            return conferida;
        if (FormBase* f = a.abre(*this, registros))
            abreDetalhe(f, a.recarrega);
        return true;
    }
    if (!a.executa)
        return false;
    const auto executa = a.executa;
    // Remembered so that the button gets back the state it had, instead of being enabled
    // regardless.
    const bool consultar = cmdConsultar_->isEnabled();
    // While the write runs every action is off, print and export too: the rows shown may no longer
    // be what is stored, so without the list read again they wait for the next query.
    const Gravacao g = GravaEntrada(*this, checa, [this, &executa, &registros](Contexto& c) {
        // With this button off, a call to atualizaAcoes() during the write cannot switch an action
        // on again.
        cmdConsultar_->setEnabled(false);
        liberadas_.clear();
        for (QPushButton* b : botoesAcoes_)
            b->setEnabled(false);
        for (QPushButton* b : botoesDados_)
            b->setEnabled(false);
        return executa(c, registros);
    });
    cmdConsultar_->setEnabled(consultar);
    // The program is ending, so nothing more is done with the form.
    if (g == Gravacao::Encerra)
        return false;
    if (g == Gravacao::Feita) {
        // A double click passes -1 and has no mark to set.
        if (i >= 0)
            acoesUsadas_[i] = true;
        // The note goes to the row stored in each record by registro(); records without one leave
        // their row as it is.
        if (!a.colunaNota.isEmpty())
            for (const Registro& r : registros)
                if (const QString nota = r.texto(u"Nota"_s); !nota.isEmpty())
                    anota(r.linha(), a.colunaNota, nota, a.corNota);
        if (a.depois)
            a.depois(*this, registros);
    }
    // The text is made from the records before the list is read again, and shown afterwards over
    // the new rows.
    const QString informe = g == Gravacao::Feita && a.informe ? a.informe(registros) : QString();
    // A write stopped by a lock shows the rows as they are stored now, as a completed one does.
    if ((g == Gravacao::Feita || g == Gravacao::Impedida) && a.recarrega) {
        // Either the full path of "&Consultar", with its checks, or the query alone, which then
        // needs the lock that cmdConsultar_Click() would have taken.
        if (a.recargaChecada) {
            cmdConsultar_Click();
        } else {
            TravaLimparFim trava(this);
            consulta();
        }
    } else {
        // The write switched the action buttons off, so without a new query they are restored
        // here.
        atualizaAcoes();
    }
    if (!informe.isEmpty())
        plat::MsgBox(informe, plat::Botoes::Ok);
    return conferida;
}

// An unknown column, the heading row or a row outside the list is ignored.
void FormConsulta::anota(int linha, const QString& coluna, const QString& texto, const QColor& cor)
{
    const int c = colunaDe(coluna);
    if (c < 0 || linha <= 0 || linha >= grdconsulta_->linhas())
        return;
    grdconsulta_->setTexto(linha, c, texto);
    grdconsulta_->setCorTexto(linha, c, cor);
}

// Adds up the rows in the grid at this moment; while a list is being read in steps the sum is
// partial.
double FormConsulta::soma(const QString& nome) const
{
    double t = 0;
    for (int l = 1; l < grdconsulta_->linhas(); ++l)
        t += grdconsulta_->registro(l).numero(nome);
    return t;
}

// The record carries its row number, which anota() needs later to write back to the same row. An
// empty record gets none.
Registro FormConsulta::registro(int linha) const
{
    Registro r = grdconsulta_->registro(linha);
    if (!r.vazio())
        r.defineLinha(linha);
    return r;
}

// An unknown name counts as not marked.
bool FormConsulta::marcado(const QString& nome) const
{
    const QAbstractButton* b = marcas_.value(nome);
    return b && b->isChecked();
}

bool FormConsulta::validaDeclarados()
{
    return validaCampos([this](QWidget* w) { return declarados_.contains(w); });
}

// Both tests are needed: the name must be asked for and the control must be the box registered
// under it, so another field with the same object name is passed over.
bool FormConsulta::validaCaixas(const QStringList& nomes)
{
    return validaCampos([this, &nomes](QWidget* w) { return nomes.contains(w->objectName()) && caixas_.value(w->objectName()) == w; });
}

// Chains the controls in pairs: for A, B, C it calls setTabOrder(A, B) and then (B, C). A declared
// order replaces the built one entirely, and names that match no control are skipped. A definition
// must be set before the call.
void FormConsulta::ordemDeTabulacao()
{
    QList<QWidget*> ordem;
    if (!definicao_->ordemTabulacao.isEmpty()) {
        for (const QString& nome : definicao_->ordemTabulacao)
            if (auto* w = findChild<QWidget*>(nome))
                ordem << w;
        for (int i = 0; i + 1 < ordem.size(); ++i)
            setTabOrder(ordem[i], ordem[i + 1]);
        return;
    }
    for (QWidget* w : ordemFiltros_)
        ordem << w;
    // Boxes under the grid: the grid and they come after the filters, the form's own
    // buttons after "&Fim".
    if (!sobGrade_.isEmpty()) {
        ordem << grdconsulta_;
        for (QWidget* w : sobGrade_)
            ordem << w;
    }
    ordem << cmdConsultar_;
    if (definicao_->imprimeEExporta)
        ordem << cmdImprimir_;
    if (definicao_->imprimeEExporta && definicao_->exporta)
        ordem << cmdGeraArq_;
    if (!sobGrade_.isEmpty())
        ordem << cmdLimpar_ << cmdFim_;
    // Print and export may be in the chain already, so the test keeps a button from being placed
    // twice.
    for (QPushButton* b : botoesDados_)
        if (!ordem.contains(b))
            ordem << b;
    if (sobGrade_.isEmpty())
        ordem << cmdLimpar_ << cmdFim_ << grdconsulta_;
    if (grdConsultaT_)
        ordem << grdConsultaT_;
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

// A check in the definition replaces the field checks; it has to run them itself if it wants them
// too.
bool FormConsulta::validaFiltros()
{
    if (definicao_ && definicao_->validaFiltros)
        return definicao_->validaFiltros(*this);
    return validaCampos();
}

QLineEdit* FormConsulta::caixa(const QString& nome) const { return caixas_.value(nome); }

QWidget* FormConsulta::alvoDeFoco(const QString& nome) const
{
    if (nome.isEmpty())
        return nullptr;
    if (QLineEdit* e = caixa(nome))
        return e;
    return findChild<QWidget*>(nome);
}

// Collects the filter values in the form a query uses: dates through DataSql(), months and times
// as bare digits, the rest as typed, options as "S" or "N". Each declared filter must have its box
// in caixas_ by then.
ValoresFiltro FormConsulta::valores() const
{
    ValoresFiltro v;
    if (!definicao_)
        return v;
    for (const FiltroConsulta& f : definicao_->filtros) {
        const QLineEdit* e = caixas_.value(f.nome);
        v.define(f.nome, f.tipo == TipoFiltro::Data  ? DataSql(DigitosData(e))
                         : f.tipo == TipoFiltro::Mes || f.tipo == TipoFiltro::Hora ? DigitosData(e)
                                                     : e->text());
    }
    for (auto it = marcas_.cbegin(); it != marcas_.cend(); ++it)
        v.define(it.key(), it.value()->isChecked() ? u"S"_s : u"N"_s);
    return v;
}

int FormConsulta::colunaDe(const QString& nome) const
{
    return definicao_ ? ColunaDeclarada(definicao_->colunas, nome) : -1;
}

QString FormConsulta::celula(int linha, const QString& nome) const
{
    const int c = colunaDe(nome);
    return c < 0 ? QString() : grdconsulta_->texto(linha, c);
}

void FormConsulta::limpaFiltros()
{
    if (!definicao_)
        return;
    for (const FiltroConsulta& f : definicao_->filtros) {
        QLineEdit* e = caixas_.value(f.nome);
        // A clearing value wins even when it is empty; without one the opening value returns. With
        // inicial "1" and no limpo the box shows "1" again.
        const QString texto = f.limpo.value_or(f.inicial);
        if (f.tipo == TipoFiltro::Data)
            DefineDigitosData(e, texto);
        else
            e->setText(texto);
    }
    for (QLabel* m : std::as_const(molduras_))
        m->clear();
    mostraResumo({});
    for (const GrupoConsulta& gr : definicao_->grupos) {
        for (const OpcaoConsulta& o : gr.opcoes)
            if (QAbstractButton* b = marcas_.value(o.nome); b && gr.limpa)
                b->setChecked(o.marcada);
        // Runs also for a group that keeps its choice, so whatever depends on the options is
        // brought up to date.
        if (gr.aoMarcar)
            gr.aoMarcar(*this);
    }
    SegueOpcoes(*this, *definicao_, false);
}

void FormConsulta::grdconsulta_Click(int coluna)
{
    if (!definicao_)
        return;
    // A sort orders every row.
    aguardaLeitura();
    const OrdemGrade o = OrdenaDeclarada(*grdconsulta_, definicao_->colunas, coluna, alterna_, definicao_->ascendenteAntes);
    // A click that leads to no sort leaves the remembered order as it was.
    if (o.coluna >= 0)
        ordens_[0] = o;
}

void FormConsulta::grdConsultaT_Click(int coluna)
{
    if (!definicao_ || !grdConsultaT_)
        return;
    const OrdemGrade o =
        OrdenaDeclarada(*grdConsultaT_, definicao_->colunas, coluna, alternaSegunda_, definicao_->ascendenteAntes);
    if (o.coluna >= 0)
        ordens_[1] = o;
}

// Works on a copy, so the titles and hidden columns of one query do not carry over to the next
// with other filters.
QVector<ColunaConsulta> FormConsulta::titulados(const QVector<ColunaConsulta>& colunas) const
{
    QVector<ColunaConsulta> r = colunas;
    const ValoresFiltro v = valores();
    const bool sobTitulos = !definicao_ || !definicao_->sobTitulosQuando || definicao_->sobTitulosQuando(v);
    for (ColunaConsulta& k : r) {
        if (!sobTitulos) {
            k.subtitulo.clear();
            // The function is dropped along with the text; otherwise the step below would fill the
            // subtitle again.
            k.subtituloDe = nullptr;
            k.terceiroTitulo.clear();
        }
        if (k.tituloDe)
            k.titulo = k.tituloDe(v);
        if (k.subtituloDe)
            k.subtitulo = k.subtituloDe(v);
        if (k.visivelDe && !k.visivelDe(v)) {
            // The column is hidden rather than removed, so column numbers still match
            // definicao_->colunas.
            k.oculta = true;
            k.titulo.clear();
            k.subtitulo.clear();
        }
    }
    return r;
}

void FormConsulta::semMovimento(Grade& g, const QVector<ColunaConsulta>& colunas, bool comTexto)
{
    g.adicionaLinha();
    if (!comTexto)
        return;
    // "Sem movimento" in the first visible column.
    const int n = static_cast<int>(colunas.size());
    int primeira = 0;
    // With columns 0 and 1 hidden out of four the text goes to column 2. If all four are hidden
    // the search stops at 3, so the index stays inside the grid.
    while (primeira < n - 1 && colunas[primeira].oculta)
        ++primeira;
    const int linha = g.linhas() - 1;
    g.setTexto(linha, primeira, kMsgSemMovimento);
    AjustaCelula(g, linha, primeira, AlinEsquerda, kMsgSemMovimento);
}

// Ignores the heading, rows outside the list and clicks while a detail is open. A declared
// double-click action comes before the detail; a detail either runs a function on the record or
// returns a form to open.
void FormConsulta::grdconsulta_DblClick(int linha, int coluna)
{
    if (!definicao_ || linha <= 0 || linha >= grdconsulta_->linhas() || detalhe_)
        return;
    // The list read whole first: the detail gives back a finished list (the rows keep their
    // places: a list read in steps has no kept sort).
    aguardaLeitura();
    if (definicao_->duploClique) {
        duploClique(*definicao_->duploClique, grdconsulta_->registro(linha), linha);
        return;
    }
    if (!definicao_->detalhe.declarado())
        return;
    const DetalheConsulta& d = definicao_->detalhe;
    FormBase* f = nullptr;
    if (d.executa) {
        const Registro r = registro(linha);
        const ColunasConsulta& k = definicao_->colunas;
        // The clicked column is passed by name, or as an empty name when the click was outside the
        // declared columns.
        const QString nome = coluna >= 0 && coluna < k.size() ? k[coluna].identificador() : QString();
        if (!r.vazio())
            ValidacaoDe(*this, [this, &d, &r, &nome] { return d.executa(*this, r, nome); })();
        return;
    }
    if (d.abreRegistro) {
        const Registro r = registro(linha);
        if (r.vazio())
            return;
        f = d.abreRegistro(*this, r);
    } else {
        f = d.abre(*this, linha);
    }
    // No form returned means there is nothing to open, and the list stays enabled.
    if (!f)
        return;
    if (d.janelaPropria)
        abrePopup(f);
    else
        abreDetalhe(f, d.consultaAoVoltar);
}

void FormConsulta::grdConsultaT_DblClick(int linha)
{
    if (definicao_ && definicao_->segunda.duploClique && grdConsultaT_ && linha > 0 && linha < grdConsultaT_->linhas() &&
        !detalhe_)
        duploClique(*definicao_->segunda.duploClique, grdConsultaT_->registro(linha), linha);
}

void FormConsulta::duploClique(const AcaoConsulta& a, Registro r, int linha)
{
    if (r.vazio()) {
        if (!a.mensagemSemLinhas.isEmpty())
            MostraRecusa(*this, Recusa{a.mensagemSemLinhas, primeiroFiltro_});
        return;
    }
    r.defineLinha(linha);
    // The record is passed as a list of one, with -1 because no button stands for this action.
    executa(a, -1, {r});
}

void FormConsulta::abrePopup(FormBase* f)
{
    // The list and its menu entry stay disabled while the pop-up is open; it closes back to
    // the list as it was.
    auto entradaMenu = [this](bool sim) {
        if (auto* j = qobject_cast<JanelaPrincipal*>(window()))
            if (QAction* a = j->entradaDoForm(nome()))
                a->setEnabled(sim);
    };
    setEnabled(false);
    entradaMenu(false);
    detalhe_ = f;
    f->setAttribute(Qt::WA_DeleteOnClose);
    connect(f, &FormBase::fechou, this, [this, entradaMenu, consulta = definicao_->detalhe.consultaAoVoltar] {
        // Must come before the query: a child of a disabled window reports itself disabled, so
        // atualizaAcoes() would find cmdConsultar_ off and disable the actions.
        setEnabled(true);
        entradaMenu(true);
        if (consulta)
            cmdConsultar_Click();
    });
    f->show();
    f->activateWindow();
}

void FormConsulta::abreDetalhe(FormBase* detalhe, bool consultaAoVoltar)
{
    setEnabled(false);
    detalhe_ = detalhe;
    consultaAoVoltar_ = consultaAoVoltar;
    // Queued, so the return runs from the event loop after the detail has finished its closing
    // steps, not in the middle of them.
    connect(detalhe, &FormBase::fechou, this, &FormConsulta::retornoDoDetalhe, Qt::QueuedConnection);
    AbreFilho(this, detalhe);
}

void FormConsulta::retornoDoDetalhe()
{
    // Enabled before the focus is set and the query is run, since both depend on the buttons being
    // usable.
    setEnabled(true);
    // Back on "&Consultar"; a list that shows none (read on opening and by "&Limpar") on "&Fim".
    (cmdConsultar_->isHidden() ? cmdFim_ : cmdConsultar_)->setFocus();
    if (consultaAoVoltar_)
        cmdConsultar_Click();
}

} // namespace qor
