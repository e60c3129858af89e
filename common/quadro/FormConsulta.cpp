#include "common/quadro/FormConsulta.h"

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

// The milliseconds each step of a list read in steps reads before the window answers again.
constexpr int kMsPorPasso = 40;
// The milliseconds between two showings of the rows later steps read (the grid drawn again):
// sooner while the view has room below its rows.
constexpr int kMsEntreMostras = 150;
// The computed rows asked for at a time: within a step (the clock looked at between parts),
// and when every row is wanted at once.
constexpr int kLinhasPorParte = 128;
constexpr int kLinhasPorParteInteira = 4096;

// The declared rows of a second statement under the listed rows they belong to, each group
// and its blank row after its row, all put into the grid in one step (a row at a time would
// shift every row below it once per row inserted).
void InsereSubLinhas(FormConsulta& f, Grade& g)
{
    const DefinicaoConsulta& d = *f.definicao();
    const SubLinhasConsulta& s = d.subLinhas;
    Contexto& c = f.ctx();
    QVector<int> deOnde; // the sub-row column of each grid column (-1: blank)
    QVector<int> alinhamentos;
    for (const ColunaConsulta& k : d.colunas) {
        deOnde << ColunaDeclarada(s.colunas, k.identificador());
        alinhamentos << k.alinhamento;
    }
    QHash<QString, QVector<QStringList>> grupos;
    QStringList celulas;
    for (auto rs = c.bd().consulta(s.sql(c, f.valores())); !rs.eof(); rs.proximo()) {
        const LinhaConsulta l(c, rs);
        CelulasDeclaradas(s.colunas, l, celulas);
        QStringList linha;
        for (int i : deOnde)
            linha << (i < 0 ? QString() : celulas[i]);
        grupos[l.texto(s.pai).trimmed()].append(linha);
    }
    std::vector<std::pair<int, QStringList>> novas;
    for (int r = 1; r < g.linhas(); ++r) {
        const auto it = grupos.constFind(g.registro(r).aparado(s.chave));
        if (it == grupos.constEnd())
            continue;
        for (const QStringList& cel : *it)
            novas.emplace_back(r + 1, cel);
        novas.emplace_back(r + 1, QStringList());
    }
    g.insereLinhas(std::move(novas), alinhamentos);
}

// A grid hidden until its first query keeps its place in the layout, so the filters above it
// stand where they will stand once it shows.
void ReservaLugar(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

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
    passoLeitura_->setInterval(0);
    connect(passoLeitura_, &QTimer::timeout, this, [this] { continuaLeitura(kMsPorPasso); });
}

FormConsulta::~FormConsulta() { cancelaLeitura(); }

// The rows of a list going into a grid: a statement's rows or the parts of rows the screen
// computes. Read whole, or in steps: the first screenful at once, then steps of kMsPorPasso
// milliseconds between the window's events. A statement read in steps (`emFluxo`) gives its rows
// as the server sends them (BancoDados::consultaEmFluxo): the first screenful does not wait for
// the driver to read the last row.
struct FormConsulta::Leitura {
    Leitura(Contexto& c, Grade& g, const QString& sql, bool emFluxo, QVector<ColunaConsulta> k,
            std::function<void(const LinhaConsulta&)> porLinha, std::function<Registro(const LinhaConsulta&)> registroDe)
        : grade(g), colunas(std::move(k)),
          rs(std::make_unique<plat::Registros>(emFluxo ? c.bd().consultaEmFluxo(sql) : c.bd().consulta(sql))),
          leitura(std::make_unique<LeituraDeclarada>(c, g, colunas, *rs, std::move(porLinha), std::move(registroDe)))
    {
    }
    Leitura(Grade& g, QVector<ColunaConsulta> k, ParteLinhas p)
        : grade(g), colunas(std::move(k)), parte(std::move(p)), adicao(std::make_unique<AdicaoCalculadas>(g, colunas)),
          fim(!parte)
    {
    }
    Grade& grade;
    const QVector<ColunaConsulta> colunas; // as titled for the query
    std::unique_ptr<plat::Registros> rs;
    std::unique_ptr<LeituraDeclarada> leitura;
    ParteLinhas parte;
    std::unique_ptr<AdicaoCalculadas> adicao;
    bool fim = false;   // computed rows: the last part handed over
    int calculadas = 0; // computed rows handed over (also those past the grid's cap)
    // Started by a query ("&Consultar"): its buttons and actions wait for the last row.
    bool daConsulta = false;

    // Once the first screenful is shown, the rows of later steps are held back from the view
    // and shown every kMsEntreMostras: a long list is drawn a few times, not after every step.
    std::optional<RetencaoLinhas> retencao;
    QElapsedTimer desdeMostra;
    void retem()
    {
        retencao.emplace(grade);
        desdeMostra.start();
    }
    void mostraAVezes()
    {
        if (!retencao || grade.retidas() == 0)
            return;
        if (desdeMostra.elapsed() >= kMsEntreMostras || grade.vistaComEspaco()) {
            grade.mostraRetidas();
            desdeMostra.restart();
        }
    }

    bool calculada() const { return !leitura; }
    bool terminada() const { return leitura ? leitura->terminada() : fim; }
    int listadas() const { return leitura ? leitura->listadas() : calculadas; }

    // Up to `maximo` rows (stopping sooner once `ms` milliseconds went by, when given). Past the
    // grid's cap the capacity error goes up once the rest of the computed rows were handed
    // over (the screen's totals count them, as when every row comes at once).
    void le(int maximo, int ms)
    {
        if (leitura) {
            leitura->le(maximo, ms);
            return;
        }
        QElapsedTimer relogio;
        if (ms >= 0)
            relogio.start();
        const int porParte = ms < 0 && maximo == INT_MAX ? kLinhasPorParteInteira : kLinhasPorParte;
        QVector<LinhaCalculada> linhas;
        for (int lidas = 0; !fim && lidas < maximo;) {
            linhas.clear();
            fim = !parte(std::min(maximo - lidas, porParte), linhas);
            lidas += int(linhas.size());
            calculadas += int(linhas.size());
            try {
                adicao->adiciona(std::move(linhas));
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroCapacidade)
                    while (!fim) {
                        linhas.clear();
                        fim = !parte(kLinhasPorParteInteira, linhas);
                        calculadas += int(linhas.size());
                    }
                throw;
            }
            if (ms >= 0 && relogio.elapsed() >= ms)
                break;
        }
        if (fim)
            parte = nullptr;
    }
};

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
    if (!primeiroFiltro_)
        primeiroFiltro_ = campo_;
}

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
    grdConsultaT_->installEventFilter(this);
    ReservaLugar(grdConsultaT_);
    corpo_->addWidget(grdConsultaT_, 2);
    grdConsultaT_->setEnabled(false);
    grdConsultaT_->hide();
    return grdConsultaT_;
}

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

void FormConsulta::cmdConsultar_Click()
{
    TravaLimparFim trava(this);
    if (!validaFiltros() || !confereExistencia())
        return;
    consulta();
}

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
    semResultado();
    MostraRecusa(*this, Recusa{e.mensagem, caixa(e.caixa)});
    return false;
}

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
            g->setLinhas(1);
            g->limpaTextos();
            g->setEnabled(false);
            g->hide();
        }
}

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
            if (!trataErro(e))
                return;
            if (definicao_)
                terminaGrade();
            else if (grdconsulta_->linhas() > 1)
                mostraGrade(*grdconsulta_);
        }
    }
    consultou_ = true;
    if (leitura_) {
        // The rest of the rows come while the window answers; what needs them waits.
        leitura_->daConsulta = true;
        cmdConsultar_->setEnabled(true);
        atualizaAcoes();
        return;
    }
    terminaConsulta();
}

void FormConsulta::terminaConsulta()
{
    if (definicao_) {
        // Print and export only when something is listed.
        cmdConsultar_->setEnabled(true);
        for (QPushButton* b : botoesDados_)
            b->setEnabled(listou_);
        acoesUsadas_.fill(false);
        atualizaAcoes();
    } else {
        habilitaDados(true);
    }
}

void FormConsulta::recarrega()
{
    if (recarregando_)
        return;
    // A query still reading is read again whole; its buttons follow the new rows.
    const bool daConsulta = leitura_ && leitura_->daConsulta;
    cancelaLeitura();
    recarregando_ = true;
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
    aguardaLeitura();
    TravaLimparFim trava(this);
    liberaAcao(QString(), false);
    try {
        imprime();
    } catch (const plat::Erro& e) {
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
    if (definicao_ && definicao_->ordemMantida) {
        ordens_[0] = ordens_[1] = OrdemGrade();
        alterna_ = alternaSegunda_ = false;
    }
    semResultado();
    limpaFiltros();
    if (definicao_ && definicao_->recarregaAoLimpar)
        recarrega();
    if (primeiroFiltro_)
        primeiroFiltro_->setFocus();
}

void FormConsulta::closeEvent(QCloseEvent* e)
{
    FormBase::closeEvent(e);
    if (e->isAccepted())
        cancelaLeitura();
}

void FormConsulta::aoAtivar()
{
    // After the first rescale, so the columns fit the fonts shown.
    if (!ativado_ && definicao_ && definicao_->consultaAoAbrir)
        recarrega();
    ativado_ = true;
}

void FormConsulta::preparaGrade(Grade& g, const QStringList& cabecalho, const QVector<int>& alinhamentos)
{
    const int i = &g == grdconsulta_ ? 0 : 1;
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

void FormConsulta::adicionaSemMovimento(Grade& g) { adicionaLinha(g, {kMsgSemMovimento}); }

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
    if (tituloTotais_ && o == grdConsultaT_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
        tituloTotais_->setVisible(!grdConsultaT_->isHidden());
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 &&
        (o == grdconsulta_ || (grdConsultaT_ && o == grdConsultaT_))) {
        CopiaSelecao(*static_cast<Grade*>(o));
        return true;
    }
    const bool resultado = FormBase::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn && definicao_ && definicao_->recarregaAoFocar.contains(o->objectName())) {
        // The focus the user gave, not the one a window or pop-up hands back on closing.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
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
            auto* caixa_ = qobject_cast<QLineEdit*>(o);
            if (caixa_ && caixa_->property("qorData").toBool())
                ExpandeCaixaData(caixa_);
            if (caixa_ && caixa_->property("qorMes").toBool()) {
                // A two-digit year gets its century.
                if (QString d = DigitosData(caixa_); d.size() == 4) {
                    ExpandeAnoMes(d);
                    caixa_->setText(d.left(2) + QLatin1Char('/') + d.mid(2));
                }
            }
        }
    }
    return resultado;
}

// ---- Declared screens ------------------------------------------------------------------------


namespace {

// The boxes that follow the options (FiltroConsulta::porOpcao) as the options stand now;
// `mudou`: after a click on an option, which empties them unless they keep their text.
void SegueOpcoes(FormConsulta& f, const DefinicaoConsulta& d, bool mudou)
{
    for (const FiltroConsulta& k : d.filtros) {
        if (k.porOpcao.isEmpty())
            continue;
        QLineEdit* e = f.caixa(k.nome);
        const CaixaPorOpcao* escolhida = nullptr;
        bool comLargura = false, comDica = false;
        for (const CaixaPorOpcao& o : k.porOpcao) {
            if (f.marcado(o.opcao))
                escolhida = &o;
            comLargura = comLargura || o.largura > 0;
            comDica = comDica || !o.dica.isEmpty();
        }
        if (mudou && !k.mantemAoMudar)
            e->clear();
        e->setEnabled(escolhida);
        if (comLargura)
            e->setMaxLength(escolhida && escolhida->largura > 0 ? escolhida->largura : k.largura);
        if (comDica)
            f.defineDica(e, escolhida && !escolhida->dica.isEmpty() ? escolhida->dica : k.dica);
        for (QLabel* r : f.findChildren<QLabel*>())
            if (r->buddy() == e)
                r->setText(escolhida ? escolhida->rotulo : k.rotulo);
    }
}

} // namespace

void FormConsulta::declara(DefinicaoConsulta d)
{
    definicao_ = std::make_unique<DefinicaoConsulta>(std::move(d));
    dicaGrade_ = definicao_->dicaGrade;
    minimoExportacao_ = definicao_->minimoExportacao;
    Contexto& c = ctx();
    QLabel* ultimoRotulo = nullptr;
    QGridLayout* abaixo = nullptr;
    int linha = filtros_->count() == 0 ? -1 : filtros_->rowCount() - 1, coluna = 1;
    // The boxes that go on a row after its first one (the end of a from/to pair) stand right
    // after it in a row of boxes, whatever width the other rows give the grid's column.
    QLineEdit* ultimaCaixa = nullptr; // the row's last box, while nothing else followed it
    QHBoxLayout* caixasDaLinha = nullptr;
    struct LinhaDeCaixas {
        QHBoxLayout* caixas;
        int linha, coluna;
    };
    QVector<LinhaDeCaixas> linhasDeCaixas;
    for (const FiltroConsulta& f : definicao_->filtros) {
        QLineEdit* e = f.tipo == TipoFiltro::Data ? CriaCaixaData(this, f.nome)
                                                  : CriaCaixaTexto(this, f.nome, f.largura, f.inicial);
        const QString molde = f.tipo == TipoFiltro::Data || f.tipo == TipoFiltro::Hora ? u"00/00/00000"_s
                              : f.tipo == TipoFiltro::Mes ? u"00/00000"_s
                                                          : QString(std::max(f.largura, 4) + 1, QLatin1Char('W'));
        e->setFixedWidth(fontMetrics().horizontalAdvance(molde) + 12);
        e->setProperty("qorData", f.tipo == TipoFiltro::Data);
        e->setProperty("qorMes", f.tipo == TipoFiltro::Mes);
        if (f.numerica)
            MarcaCaixaNumerica(e);
        if (f.tipo == TipoFiltro::Mes)
            e->setInputMask(u"00/0000; "_s);
        if (f.tipo == TipoFiltro::Hora)
            e->setInputMask(u"00:00; "_s);
        e->setReadOnly(f.leitura);
        if (f.sobGrade) {
            if (!abaixo) {
                abaixo = new QGridLayout;
                abaixo->setColumnStretch(2, 1);
                corpo_->addLayout(abaixo);
            }
            const int l = abaixo->rowCount() == 1 && !abaixo->itemAtPosition(0, 0) ? 0 : abaixo->rowCount();
            auto* r = new QLabel(f.rotulo, this);
            r->setBuddy(e);
            abaixo->addWidget(r, l, 0);
            abaixo->addWidget(e, l, 1, Qt::AlignLeft);
        } else {
            const bool aoLado = f.rotuloAoLado && linha >= 0;
            QHBoxLayout* par = nullptr;
            if (aoLado) {
                // Beside the previous box, after a label of its own.
                par = new QHBoxLayout;
                par->setSpacing(0);
                auto* r = new QLabel(f.rotulo, this);
                r->setContentsMargins(0, 0, 1, 0);
                if (!f.nomeRotulo.isEmpty())
                    r->setObjectName(f.nomeRotulo);
                r->setBuddy(e);
                par->addWidget(r);
                par->addWidget(e);
            }
            if ((aoLado || f.rotulo.isEmpty()) && ultimaCaixa) {
                if (!caixasDaLinha) {
                    // The first box leaves its cell for the row of boxes; an empty item of its
                    // width keeps the column as wide as the box made it.
                    caixasDaLinha = new QHBoxLayout;
                    filtros_->removeWidget(ultimaCaixa);
                    filtros_->addItem(new QSpacerItem(ultimaCaixa->minimumWidth(), 0, QSizePolicy::Fixed,
                                                      QSizePolicy::Minimum),
                                      linha, coluna - 1);
                    caixasDaLinha->addWidget(ultimaCaixa);
                    linhasDeCaixas.append({caixasDaLinha, linha, coluna - 1});
                }
                // Which box this one goes on from, for the layout checks.
                e->setProperty("qorAoLadoDe", ultimaCaixa->objectName());
                if (par)
                    caixasDaLinha->addLayout(par);
                else
                    caixasDaLinha->addWidget(e);
                ultimaCaixa = e;
            } else {
                if (!aoLado && (!f.rotulo.isEmpty() || linha < 0)) {
                    ++linha;
                    coluna = 1;
                    ultimoRotulo = new QLabel(f.rotulo, this);
                    if (!f.nomeRotulo.isEmpty())
                        ultimoRotulo->setObjectName(f.nomeRotulo);
                    ultimoRotulo->setBuddy(e);
                    filtros_->addWidget(ultimoRotulo, linha, 0);
                }
                if (par)
                    filtros_->addLayout(par, linha, coluna++, Qt::AlignLeft);
                else
                    filtros_->addWidget(e, linha, coluna++, Qt::AlignLeft);
                caixasDaLinha = nullptr;
                ultimaCaixa = par ? nullptr : e;
            }
        }
        // A frame another box shares (a copy's target writes its description where the
        // source's is) is made once.
        if (!f.moldura.isEmpty() && !molduras_.contains(f.moldura)) {
            QLabel* m = CriaMoldura(this, f.moldura, f.larguraMoldura);
            molduras_.insert(f.moldura, m);
            filtros_->addWidget(m, linha, coluna, 1, 3);
            coluna += 3;
            ultimaCaixa = nullptr;
            caixasDaLinha = nullptr;
        }
        const auto checa = f.checa;
        Validacao valida;
        if (f.confere) {
            const auto confere = ValidacaoDe(*this, [this, c = f.confere] { return c(*this); });
            valida = [this, confere, apos = f.aposEnter] {
                if (!confere())
                    return false;
                if (!apos.isEmpty() && !emValidacao())
                    if (auto* w = findChild<QWidget*>(apos); w && w->isEnabled() && w->isVisible())
                        w->setFocus();
                return true;
            };
        } else if (checa)
            valida = [this, checa] { return checa(*this); };
        caixas_.insert(f.nome, e);
        if (!f.sobGrade)
            ordemFiltros_.append(e);
        if (f.leitura)
            continue;
        campo(e, f.dica, valida);
        (f.sobGrade ? sobGrade_ : declarados_).append(e);
        if (!primeiroFiltro_)
            primeiroFiltro_ = e;
        const std::pair<int, const FonteConsulta*> teclas[] = {
            {Qt::Key_F2, &f.teclaF2}, {Qt::Key_F3, &f.teclaF3}, {Qt::Key_F4, &f.teclaF4}};
        for (const auto& [tecla, fonte] : teclas) {
            switch (fonte->tipo) {
            case FonteConsulta::Tipo::Nenhuma:
                break;
            case FonteConsulta::Tipo::Calendario:
                LigaCalendarioData(c, e);
                break;
            case FonteConsulta::Tipo::Lista: {
                const auto sql = fonte->sql;
                LigaTecla(e, tecla, [this, e, titulo = fonte->titulo, sql] {
                    AbreListaSelecao(ctx(), e, titulo, sql(ctx()));
                });
                break;
            }
            case FonteConsulta::Tipo::Meses: {
                const auto sql = fonte->sql;
                LigaTecla(e, tecla, [this, e, titulo = fonte->titulo, sql] {
                    e->clear();
                    QLineEdit escolha; // the list writes its "YYYY/MM" here
                    frmGridAll lista(ctx(), titulo, sql(ctx()), &escolha, this);
                    lista.exec();
                    if (const QString mes = escolha.text().trimmed(); !mes.isEmpty())
                        RetornoPorEnter(e, MesDaLista(mes).insert(2, QLatin1Char('/')));
                });
                break;
            }
            case FonteConsulta::Tipo::Propria: {
                const auto abre = fonte->abre;
                LigaTecla(e, tecla, [this, e, abre] { abre(*this, e); });
                break;
            }
            }
        }
    }
    // The second boxes of the rows of boxes of one column stand one under the other, after the
    // widest first box; a row of boxes spans the columns its row leaves free, so it adds nothing
    // to their widths.
    QHash<int, int> larguraPrimeiras;
    for (const LinhaDeCaixas& l : linhasDeCaixas)
        larguraPrimeiras[l.coluna] = std::max(larguraPrimeiras.value(l.coluna), l.caixas->itemAt(0)->minimumSize().width());
    const int colunasFiltros = filtros_->columnCount();
    for (const LinhaDeCaixas& l : linhasDeCaixas) {
        int fim = l.coluna + 1;
        while (fim < colunasFiltros && !filtros_->itemAtPosition(l.linha, fim))
            ++fim;
        l.caixas->insertSpacing(1, larguraPrimeiras.value(l.coluna) - l.caixas->itemAt(0)->minimumSize().width());
        l.caixas->addStretch(1);
        filtros_->addLayout(l.caixas, l.linha, l.coluna, 1, fim - l.coluna, Qt::AlignLeft);
    }
    criaGrupos();
    criaResumo(false);
    SegueOpcoes(*this, *definicao_, false);
    filtros_->setColumnStretch(filtros_->columnCount(), 1);
    if (!definicao_->focoAoLimpar.isEmpty() && caixas_.contains(definicao_->focoAoLimpar))
        primeiroFiltro_ = caixas_.value(definicao_->focoAoLimpar);
    if (definicao_->ordenaPeloCabecalho)
        connect(grdconsulta_, &Grade::cliqueCabecalho, this, [this](int coluna) {
            if (!definicao_->ordenaQuando || definicao_->ordenaQuando(*this))
                grdconsulta_Click(coluna);
        });
    connect(grdconsulta_, &Grade::duploClique, this, [this](int l, int col) { grdconsulta_DblClick(l, col); });
    if (definicao_->totais.declarado()) {
        Grade* t = criaGradeTotais(definicao_->totais.titulo);
        if (definicao_->totais.segueRolagem)
            connect(grdconsulta_->horizontalScrollBar(), &QScrollBar::valueChanged, t, [this, t] { SegueRolagem(*grdconsulta_, *t); });
    }
    if (const SegundaGrade& s = definicao_->segunda; s.declarada()) {
        Grade* g = criaGradeTotais(QString());
        g->setObjectName(s.nome);
        if (definicao_->ordenaPeloCabecalho)
            connect(g, &Grade::cliqueCabecalho, this, [this](int coluna) {
                if (!definicao_->ordenaQuando || definicao_->ordenaQuando(*this))
                    grdConsultaT_Click(coluna);
            });
        connect(g, &Grade::duploClique, this, [this](int l, int) { grdConsultaT_DblClick(l); });
        g->setColunas(static_cast<int>(definicao_->colunas.size()));
        g->setLinhas(1);
    }
    if (const LegendaConsulta& l = definicao_->legenda; l.declarada()) {
        // The colour legend right under the result grid.
        auto* linha = new QHBoxLayout;
        auto* quadrado = new QFrame(this);
        quadrado->setObjectName(l.nome);
        quadrado->setFixedSize(24, 12);
        quadrado->setAutoFillBackground(true);
        QPalette pal = quadrado->palette();
        pal.setColor(QPalette::Window, l.cor);
        quadrado->setPalette(pal);
        linha->addWidget(quadrado);
        linha->addWidget(new QLabel(l.texto, this));
        linha->addStretch(1);
        corpo_->insertLayout(corpo_->indexOf(grdconsulta_) + 1, linha);
    }
    criaResumo(true);
    if (!definicao_->tituloGrade.isEmpty()) {
        auto* titulo = new QLabel(definicao_->tituloGrade, this);
        titulo->setObjectName(definicao_->nomeTituloGrade);
        corpo_->insertWidget(0, titulo);
    }
    for (QPushButton* b : {cmdImprimir_, cmdGeraArq_})
        if (!definicao_->imprimeEExporta || (b == cmdGeraArq_ && !definicao_->exporta)) {
            b->hide();
            botoesDados_.removeAll(b);
        }
    if (definicao_->impressaoPendente)
        desligaBotao(cmdImprimir_);
    criaAcoes();
    grdconsulta_->setColunas(static_cast<int>(definicao_->colunas.size()));
    grdconsulta_->setLinhas(1);
    ordemDeTabulacao();
}

void FormConsulta::criaGrupos()
{
    // Each group takes the next column right of the filter boxes, from the top row (or the
    // rows under the previous group, in its column).
    const int primeira = grupos_->count() == 0 ? 0 : grupos_->columnCount();
    int coluna = primeira;
    int linhaGrupo = 0;
    for (const GrupoConsulta& gr : definicao_->grupos) {
        if (gr.sobAnterior && coluna > primeira)
            --coluna;
        else
            linhaGrupo = 0;
        QWidget* caixa_ = this;
        QLayout* lay = nullptr;
        if (!gr.nome.isEmpty()) {
            auto* quadro = new QGroupBox(gr.titulo, this);
            quadro->setObjectName(gr.nome);
            lay = new QVBoxLayout(quadro);
            caixa_ = quadro;
            grupos_->addWidget(quadro, linhaGrupo, coluna, std::max(1, gr.linhas), 1, Qt::AlignTop | Qt::AlignLeft);
        }
        linhaGrupo += std::max(1, gr.linhas);
        QButtonGroup* exclusivo = nullptr;
        if (gr.tipo == GrupoConsulta::Tipo::Opcoes) {
            exclusivo = new QButtonGroup(this);
            exclusivo->setExclusive(true);
            exclusivo->setProperty(kSemEscolhaAoAbrir, gr.nenhumaAoAbrir);
        }
        QVector<QAbstractButton*> botoesGrupo;
        // Without a frame the boxes stand one under the other in the group's column.
        int linhaSolta = 0;
        for (const OpcaoConsulta& o : gr.opcoes) {
            QAbstractButton* b = gr.tipo == GrupoConsulta::Tipo::Opcoes
                                     ? static_cast<QAbstractButton*>(new QRadioButton(o.legenda, caixa_))
                                     : static_cast<QAbstractButton*>(new QCheckBox(o.legenda, caixa_));
            b->setObjectName(o.nome);
            b->setChecked(o.marcada);
            if (exclusivo)
                exclusivo->addButton(b);
            if (lay)
                lay->addWidget(b);
            else
                grupos_->addWidget(b, linhaGrupo - std::max(1, gr.linhas) + linhaSolta++, coluna, Qt::AlignTop | Qt::AlignLeft);
            marcas_.insert(o.nome, b);
            botoesGrupo << b;
        }
        ++coluna;
        // "At least one" on the group's first box; a click checks it and runs a shown result again.
        std::function<Conferencia()> nenhuma;
        if (!gr.mensagemNenhuma.isEmpty() && !botoesGrupo.isEmpty())
            nenhuma = [botoesGrupo, msg = gr.mensagemNenhuma]() -> Conferencia {
                for (QAbstractButton* b : botoesGrupo)
                    if (b->isChecked())
                        return {};
                return Recusa{msg, botoesGrupo.first()};
            };
        const auto clique = [this, nenhuma, reconsulta = gr.reconsulta, aoMarcar = gr.aoMarcar,
                             foco = gr.focoAposMarcar] {
            SegueOpcoes(*this, *definicao_, true);
            if (aoMarcar)
                aoMarcar(*this);
            if (nenhuma && !ValidacaoDe(*this, nenhuma)())
                return;
            if (reconsulta && (listou_ || listouSegunda_) && cmdConsultar_->isEnabled())
                cmdConsultar_Click();
            else if (QWidget* w = caixa(foco); w && !emValidacao()) {
                // A box the option leaves out of use hands the focus on to "&Consultar".
                if (!w->isEnabled() || w->isHidden())
                    w = cmdConsultar_->isEnabled() ? cmdConsultar_ : nullptr;
                if (w)
                    w->setFocus();
            }
        };
        for (int i = 0; i < botoesGrupo.size(); ++i) {
            QAbstractButton* b = botoesGrupo[i];
            const QString& dica = gr.opcoes[i].dica.isEmpty() ? gr.dica : gr.opcoes[i].dica;
            Validacao valida = i == 0 && nenhuma ? ValidacaoDe(*this, nenhuma) : Validacao();
            // Enter on a box of a group that queries again: the click's rule without changing
            // the tick, the focus staying on the box.
            if (gr.reconsulta)
                valida = [this, valida, clique] {
                    if (emValidacao())
                        return !valida || valida();
                    clique();
                    return false;
                };
            campo(b, dica, valida);
            declarados_.append(b);
            connect(b, &QAbstractButton::clicked, this, clique);
        }
    }
}

void FormConsulta::criaResumo(bool sobGrade)
{
    const ResumoConsulta& rs = definicao_->resumo;
    if (!rs.declarado() || rs.sobGrade != sobGrade)
        return;
    auto* g = new QGridLayout;
    for (int l = 0; l < rs.linhas.size(); ++l) {
        const LinhaResumo& linha = rs.linhas[l];
        g->addWidget(new QLabel(linha.titulo, this), l, 0);
        for (int i = 0; i < linha.caixas.size(); ++i) {
            auto* e = new QLineEdit(rs.vazioAoAbrir ? QString() : rs.inicial, this);
            e->setObjectName(linha.caixas[i].nome);
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setAlignment(Qt::AlignRight);
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"999.999.9999"_s));
            g->addWidget(new QLabel(linha.caixas[i].rotulo, this), l, 1 + 2 * i, Qt::AlignRight);
            g->addWidget(e, l, 2 + 2 * i, Qt::AlignLeft);
            caixas_.insert(linha.caixas[i].nome, e);
            resumo_ << e;
        }
    }
    if (sobGrade) {
        // Under the grids, on the left.
        auto* linha = new QHBoxLayout;
        linha->addLayout(g);
        linha->addStretch(1);
        corpo_->addLayout(linha);
        return;
    }
    // In the last group's column (the next one without groups), under the groups.
    const int coluna = grupos_->count() == 0 ? 0 : std::max(0, grupos_->columnCount() - (definicao_->grupos.isEmpty() ? 0 : 1));
    grupos_->addLayout(g, rs.linha, coluna, static_cast<int>(rs.linhas.size()), 1, Qt::AlignLeft | Qt::AlignTop);
}

void FormConsulta::mostraResumo(const QHash<QString, QString>& textos)
{
    for (QLineEdit* e : std::as_const(resumo_))
        e->setText(textos.value(e->objectName(), definicao_->resumo.inicial));
}

void FormConsulta::criaAcoes()
{
    for (const AcaoConsulta& a : definicao_->acoes) {
        const bool dados = !a.desligada && a.quando != AcaoConsulta::Quando::Sempre &&
                           a.quando != AcaoConsulta::Quando::Liberada && a.quando != AcaoConsulta::Quando::Consultada;
        QPushButton* b = adicionaBotao(a.nome, a.legenda, a.dica, dados);
        if (a.antes) {
            botoes_->removeWidget(b);
            botoes_->insertWidget(botoes_->indexOf(cmdConsultar_), b);
        }
        if (a.quando == AcaoConsulta::Quando::Consultada)
            b->setEnabled(false); // until a query ran
        if (a.desligada || a.quando == AcaoConsulta::Quando::Liberada)
            b->setEnabled(false);
        else
            connect(b, &QPushButton::clicked, this, [this, nome = a.nome] { executaAcao(nome); });
        botoesAcoes_ << b;
        acoesUsadas_ << false;
    }
    if (!botoesAcoes_.isEmpty() && grdconsulta_->selectionModel())
        connect(grdconsulta_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaAcoes(); });
}

void FormConsulta::atualizaAcoes()
{
    if (!definicao_)
        return;
    for (int i = 0; i < botoesAcoes_.size(); ++i) {
        const AcaoConsulta& a = definicao_->acoes[i];
        QPushButton* b = botoesAcoes_[i];
        if (a.desligada || a.quando == AcaoConsulta::Quando::Sempre)
            continue;
        if (a.quando == AcaoConsulta::Quando::Liberada) {
            b->setEnabled(cmdConsultar_->isEnabled() && liberadas_.contains(a.nome));
            continue;
        }
        const bool linhas = a.quando == AcaoConsulta::Quando::Consultada         ? consultou_
                            : a.quando == AcaoConsulta::Quando::SegundaComLinhas ? listouSegunda_
                                                                                 : listou_;
        // Actions on the rows wait for the last of a list read in steps.
        bool sim = linhas && !lendo() && cmdConsultar_->isEnabled() && !(a.doResultado && acoesUsadas_[i]);
        if (sim && a.quando == AcaoConsulta::Quando::LinhaAtual) {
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
    aguardaLeitura();
    int i = 0;
    while (i < botoesAcoes_.size() && definicao_->acoes[i].nome != nome)
        ++i;
    if (i >= botoesAcoes_.size() || definicao_->acoes[i].desligada)
        return;
    const AcaoConsulta& a = definicao_->acoes[i];
    if (a.imprime) {
        {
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

bool FormConsulta::executa(const AcaoConsulta& a, int i, QVector<Registro> registros)
{
    bool conferida = false;
    auto checa = [this, &a, &registros, &conferida] {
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
            if (pergunta.cancelar ? resposta_ == plat::RespCancelar : resposta_ != plat::RespSim)
                return false;
        }
        if (registros.isEmpty() && !a.mensagemSemLinhas.isEmpty()) {
            // Before any query there is nothing to say.
            if (grdconsulta_->linhas() > 1)
                Aviso(a.mensagemSemLinhas);
            return false;
        }
        return true;
    };
    if (a.abre) {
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
    const bool consultar = cmdConsultar_->isEnabled();
    const Gravacao g = GravaEntrada(*this, checa, [this, &executa, &registros](Contexto& c) {
        cmdConsultar_->setEnabled(false);
        liberadas_.clear();
        for (QPushButton* b : botoesAcoes_)
            b->setEnabled(false);
        return executa(c, registros);
    });
    cmdConsultar_->setEnabled(consultar);
    if (g == Gravacao::Encerra)
        return false;
    if (g == Gravacao::Feita) {
        if (i >= 0)
            acoesUsadas_[i] = true;
        if (!a.colunaNota.isEmpty())
            for (const Registro& r : registros)
                if (const QString nota = r.texto(u"Nota"_s); !nota.isEmpty())
                    anota(r.linha(), a.colunaNota, nota, a.corNota);
        if (a.depois)
            a.depois(*this, registros);
    }
    const QString informe = g == Gravacao::Feita && a.informe ? a.informe(registros) : QString();
    // A write stopped by a lock shows the rows as they are stored now, as a completed one does.
    if ((g == Gravacao::Feita || g == Gravacao::Impedida) && a.recarrega) {
        if (a.recargaChecada) {
            cmdConsultar_Click();
        } else {
            TravaLimparFim trava(this);
            consulta();
        }
    } else {
        atualizaAcoes();
    }
    if (!informe.isEmpty())
        plat::MsgBox(informe, plat::Botoes::Ok);
    return conferida;
}

void FormConsulta::anota(int linha, const QString& coluna, const QString& texto, const QColor& cor)
{
    const int c = colunaDe(coluna);
    if (c < 0 || linha <= 0 || linha >= grdconsulta_->linhas())
        return;
    grdconsulta_->setTexto(linha, c, texto);
    grdconsulta_->setCorTexto(linha, c, cor);
}

double FormConsulta::soma(const QString& nome) const
{
    double t = 0;
    for (int l = 1; l < grdconsulta_->linhas(); ++l)
        t += grdconsulta_->registro(l).numero(nome);
    return t;
}

Registro FormConsulta::registro(int linha) const
{
    Registro r = grdconsulta_->registro(linha);
    if (!r.vazio())
        r.defineLinha(linha);
    return r;
}

bool FormConsulta::marcado(const QString& nome) const
{
    const QAbstractButton* b = marcas_.value(nome);
    return b && b->isChecked();
}

bool FormConsulta::validaDeclarados()
{
    return validaCampos([this](QWidget* w) { return declarados_.contains(w); });
}

bool FormConsulta::validaCaixas(const QStringList& nomes)
{
    return validaCampos([this, &nomes](QWidget* w) { return nomes.contains(w->objectName()) && caixas_.value(w->objectName()) == w; });
}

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

bool FormConsulta::validaFiltros()
{
    if (definicao_ && definicao_->validaFiltros)
        return definicao_->validaFiltros(*this);
    return validaCampos();
}

QLineEdit* FormConsulta::caixa(const QString& nome) const { return caixas_.value(nome); }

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
        if (gr.aoMarcar)
            gr.aoMarcar(*this);
    }
    SegueOpcoes(*this, *definicao_, false);
}

void FormConsulta::executaConsulta()
{
    if (!definicao_ || (!definicao_->sql && !definicao_->linhas && !definicao_->linhasEmPassos))
        return;
    mostraResumo({});
    preencheDeclarada();
    if (!leitura_)
        depoisDasLinhas();
}

void FormConsulta::depoisDasLinhas()
{
    if (!listou_ && definicao_->semMovimentoListado && definicao_->semMovimentoListado(*this))
        listou_ = true;
    if (definicao_->segunda.declarada())
        preencheSegunda();
    if (definicao_->resumo.preenche)
        mostraResumo(definicao_->resumo.preenche(*this));
}

bool FormConsulta::leEmPassos() const
{
    const DefinicaoConsulta& d = *definicao_;
    const bool emPassos = d.linhasEmPassos || (d.leituraParcial && d.sql && !d.linhas);
    return emPassos && !recarregando_ && !d.subLinhas.declarado() && !d.porLinha && !d.segunda.declarada() &&
           !(d.ordemMantida && ordens_[0].coluna >= 0);
}

int FormConsulta::linhasPrimeiraTela() const
{
    // The rows the grid shows at its laid-out height (a window not laid out yet: a tall one's).
    const int altura = std::max(grdconsulta_->height(), 600);
    return altura / std::max(1, grdconsulta_->verticalHeader()->defaultSectionSize()) + 1;
}

void FormConsulta::preencheDeclarada()
{
    const DefinicaoConsulta& d = *definicao_;
    std::unique_ptr<Leitura> l =
        d.linhas || d.linhasEmPassos ? abreCalculada(*grdconsulta_) : abreLeitura(*grdconsulta_, d.sql(ctx(), valores()));
    if (leEmPassos()) {
        lePasso(*l, linhasPrimeiraTela());
        if (!l->terminada()) {
            // The first screenful shown now; the totals of the last query go until the new ones come.
            leitura_ = std::move(l);
            listou_ = true;
            if (grdConsultaT_ && d.totais.declarado())
                grdConsultaT_->hide();
            terminaGrade(Parte::Primeiras);
            leitura_->retem();
            setCursor(Qt::BusyCursor);
            passoLeitura_->start();
            return;
        }
    } else {
        lePasso(*l, INT_MAX);
    }
    fechaLeitura(*grdconsulta_, *l, d.semMovimento);
    completaDeclarada();
}

void FormConsulta::completaDeclarada()
{
    const DefinicaoConsulta& d = *definicao_;
    if (d.subLinhas.declarado() && listou_ && (!d.subLinhas.quando || d.subLinhas.quando(*this)))
        InsereSubLinhas(*this, *grdconsulta_);
    if (d.completaGrade)
        d.completaGrade(*this, *grdconsulta_);
    preencheTotais();
    terminaGrade(lendo() ? Parte::Restante : Parte::Toda);
}

void FormConsulta::continuaLeitura(int ms)
{
    if (!leitura_)
        return;
    try {
        lePasso(*leitura_, INT_MAX, ms);
    } catch (const plat::Erro& e) {
        terminaLeitura(&e);
        return;
    }
    if (leitura_->terminada())
        terminaLeitura(nullptr);
    else
        leitura_->mostraAVezes();
}

void FormConsulta::aguardaLeitura()
{
    if (!leitura_)
        return;
    Ampulheta a;
    continuaLeitura(-1);
}

void FormConsulta::terminaLeitura(const plat::Erro* erro)
{
    passoLeitura_->stop();
    unsetCursor();
    Grade& g = *grdconsulta_;
    // The place the user has in the grid (and the focus) stays as the rows end.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    const int linha = g.linha(), coluna = g.coluna(), linhaSel = g.linhaSel(), colunaSel = g.colunaSel();
    const int rolagemV = g.verticalScrollBar()->value(), rolagemH = g.horizontalScrollBar()->value();
    const bool daConsulta = leitura_->daConsulta;
    {
        Ampulheta a;
        try {
            if (erro)
                throw *erro;
            fechaLeitura(g, *leitura_, definicao_->semMovimento);
            // Still reading while the grid is finished, so it keeps the user's place.
            completaDeclarada();
            leitura_.reset();
            depoisDasLinhas();
        } catch (const plat::Erro& e) {
            const bool segue = trataErro(e);
            if (!segue) {
                leitura_.reset();
                return;
            }
            if (leitura_)
                terminaGrade(Parte::Restante);
            leitura_.reset();
        }
    }
    if (linha < g.linhas() && coluna < g.colunas()) {
        g.setCelulaAtual(linha, coluna);
        g.setLinhaSel(std::min(linhaSel, g.linhas() - 1));
        g.setColunaSel(std::min(colunaSel, g.colunas() - 1));
    }
    g.verticalScrollBar()->setValue(rolagemV);
    g.horizontalScrollBar()->setValue(rolagemH);
    if (foco && foco != QApplication::focusWidget() && (foco == this || isAncestorOf(foco)))
        foco->setFocus(Qt::OtherFocusReason);
    if (daConsulta)
        terminaConsulta();
    else
        atualizaAcoes();
    Q_EMIT leituraTerminada();
}

void FormConsulta::cancelaLeitura()
{
    if (!leitura_)
        return;
    passoLeitura_->stop();
    leitura_.reset();
    unsetCursor();
}

void FormConsulta::preencheTotais()
{
    const DefinicaoConsulta& d = *definicao_;
    if (d.totais.declarado() && d.totais.preenche && grdConsultaT_)
        d.totais.preenche(*this, *grdConsultaT_);
    if (d.totais.linhas && grdConsultaT_) {
        Grade& t = *grdConsultaT_;
        t.setEnabled(false);
        t.hide();
        const QVector<ColunaConsulta> colunas = titulados(d.totais.colunas);
        CabecalhoDeclarado(t, colunas);
        AdicionaCalculadas(t, colunas, d.totais.linhas(*this));
    }
    if (grdConsultaT_ && (d.totais.linhas || (d.totais.declarado() && d.totais.preenche)))
        NumerosADireita(*grdConsultaT_);
}

void FormConsulta::preencheSegunda()
{
    Grade& g = *grdConsultaT_;
    listouSegunda_ = false;
    try {
        listouSegunda_ = carregaDeclarada(g, definicao_->segunda.sql(ctx(), valores()), definicao_->semMovimento);
    } catch (const plat::Erro&) {
        // The capacity error keeps the rows read so far.
        listouSegunda_ = g.linhas() > 1;
        terminaSegunda();
        throw;
    }
    terminaSegunda();
}

void FormConsulta::terminaSegunda()
{
    const DefinicaoConsulta& d = *definicao_;
    Grade& a = *grdconsulta_;
    Grade& b = *grdConsultaT_;
    b.setLinhasFixas(1);
    b.setColunasFixas(d.colunasFixas);
    if (b.linhas() > 1)
        b.setCelulaAtual(1, d.colunaInicial);
    if (d.ordemMantida && ordens_[1].coluna >= 0)
        b.ordena(ordens_[1].coluna, ordens_[1].descendente, ordens_[1].porValor);
    b.setEnabled(true);
    b.show();
    // Each column as wide in both grids: the wider of the two, of the grids that list rows.
    if (!listou_ && !listouSegunda_)
        return;
    for (int col = 0; col < a.colunas() && col < b.colunas(); ++col) {
        const int w = listou_ && listouSegunda_ ? std::max(a.largura(col), b.largura(col))
                                                : (listou_ ? a.largura(col) : b.largura(col));
        a.setLargura(col, w);
        b.setLargura(col, w);
    }
}

std::unique_ptr<FormConsulta::Leitura> FormConsulta::abreLeitura(Grade& g, const QString& sql)
{
    const DefinicaoConsulta& d = *definicao_;
    g.setEnabled(false);
    g.hide();
    QVector<ColunaConsulta> colunas = titulados(d.colunas);
    CabecalhoDeclarado(g, colunas);
    std::function<void(const LinhaConsulta&)> cadaLinha;
    if (d.porLinha && &g == grdconsulta_)
        cadaLinha = [this](const LinhaConsulta& l) { definicao_->porLinha(*this, l); };
    std::function<Registro(const LinhaConsulta&)> registroDe;
    if (!d.campos.isEmpty() || d.registro || OrdenaPorValores(d.colunas))
        registroDe = [&d](const LinhaConsulta& l) {
            Registro r = RegistroDeclarado(d.colunas, d.campos, l);
            if (d.registro)
                d.registro(l, r);
            return r;
        };
    // The list read in steps takes its rows as the server sends them.
    const bool emFluxo = &g == grdconsulta_ && leEmPassos();
    return std::make_unique<Leitura>(ctx(), g, sql, emFluxo, std::move(colunas), std::move(cadaLinha), std::move(registroDe));
}

std::unique_ptr<FormConsulta::Leitura> FormConsulta::abreCalculada(Grade& g)
{
    const DefinicaoConsulta& d = *definicao_;
    g.setEnabled(false);
    g.hide();
    QVector<ColunaConsulta> colunas = titulados(d.colunas);
    CabecalhoDeclarado(g, colunas);
    // Rows computed by the screen: cells by column name, shown as given. Rows computed at once
    // are one part.
    ParteLinhas parte;
    if (d.linhasEmPassos)
        parte = d.linhasEmPassos(*this);
    else
        parte = [linhas = d.linhas(*this)](int, QVector<LinhaCalculada>& v) mutable {
            v = std::move(linhas);
            return false;
        };
    return std::make_unique<Leitura>(g, std::move(colunas), std::move(parte));
}

void FormConsulta::lePasso(Leitura& l, int maximo, int ms)
{
    try {
        l.le(maximo, ms);
    } catch (const plat::Erro& e) {
        // The rows read before a capacity error count as listed; past the grid's cap the
        // totals of every row computed still show.
        if (&l.grade == grdconsulta_ && l.listadas() > 0)
            listou_ = true;
        if (l.calculada() && e.numero() == plat::ErroCapacidade && &l.grade == grdconsulta_)
            preencheTotais();
        throw;
    } catch (...) {
        if (&l.grade == grdconsulta_ && l.listadas() > 0)
            listou_ = true;
        throw;
    }
}

bool FormConsulta::fechaLeitura(Grade& g, const Leitura& l, bool semMovimento)
{
    const bool listou = l.listadas() > 0;
    if (&g == grdconsulta_)
        listou_ = listou;
    if (!listou)
        this->semMovimento(g, l.colunas, semMovimento);
    return listou;
}

bool FormConsulta::carregaDeclarada(Grade& g, const QString& sql, bool semMovimento)
{
    std::unique_ptr<Leitura> l = abreLeitura(g, sql);
    lePasso(*l, INT_MAX);
    return fechaLeitura(g, *l, semMovimento);
}

void FormConsulta::terminaGrade(Parte parte)
{
    const DefinicaoConsulta& d = *definicao_;
    Grade& g = *grdconsulta_;
    const bool primeiras = parte == Parte::Primeiras, restante = parte == Parte::Restante;
    // Shown first, so the grid has its laid-out width to share.
    g.show();
    if (layout())
        layout()->activate();
    // Every column fitted to its rows as drawn; the elastic one takes the free width.
    int elastica = d.colunaElastica.isEmpty() ? -1 : colunaDe(d.colunaElastica);
    if (elastica < 0 && !primeiras) {
        // Columns that leave most of the grid blank: one of them takes the width (chosen on
        // every row, so a reading in steps ends as a whole one).
        AjustaColunas(g);
        elastica = ElasticaPadrao(g);
    }
    Grade* t = d.totais.linhas && !primeiras ? grdConsultaT_ : nullptr;
    if (t) {
        t->show();
        AjustaColunas(*t);
        if (!d.totais.larguras) {
            // The totals under their columns: each column as wide as the wider of the two.
            AjustaColunas(g);
            IgualaLarguras(g, *t, std::min(g.colunas(), t->colunas()));
        }
    }
    const int antes = elastica >= 0 ? g.largura(elastica) : 0;
    AjustaColunas(g, elastica);
    if (!primeiras)
        DaEspacoAosTextos(g, elastica, this, t);
    if (d.elasticaInteira && elastica >= 0) {
        const int texto = g.twipsDePixels(g.pixelsColuna(elastica));
        if (texto > g.largura(elastica))
            g.setLargura(elastica, texto);
    }
    if (d.ordemMantida && ordens_[0].coluna >= 0)
        g.ordena(ordens_[0].coluna, ordens_[0].descendente, ordens_[0].porValor);
    if (d.totais.larguras && grdConsultaT_ && !primeiras) {
        d.totais.larguras(g, *grdConsultaT_);
        // The screen's own widths may need more than the grid shows: the window widens.
        DaEspacoAosTextos(g, -1, this, nullptr, false);
    } else if (t && elastica >= 0 && elastica < t->colunas())
        t->setLargura(elastica, g.largura(elastica));
    else if (!t && !d.segunda.sql && grdConsultaT_ && !primeiras && elastica >= 0 && elastica < grdConsultaT_->colunas() &&
             grdConsultaT_->largura(elastica) == antes)
        // Totals the screen laid under the result grid's columns follow the elastic one.
        grdConsultaT_->setLargura(elastica, g.largura(elastica));
    if (t) {
        AbreDeclarada(*t, d.colunasFixas, d.colunaInicial, LinhasCabecalho(d.totais.colunas), !restante);
        TitulosSoQuandoHa(*t);
    }
    if (!restante)
        AbreDeclarada(g, d.colunasFixas, d.colunaInicial, LinhasCabecalho(titulados(d.colunas)));
    if (d.mesclaCabecalhoDesde >= 0) {
        g.setMesclaCabecalho(0, d.mesclaCabecalhoDesde);
        if (t)
            t->setMesclaCabecalho(0, d.mesclaCabecalhoDesde);
    }
    // A totals grid is as high as its rows; the result grid takes the rest.
    if (grdConsultaT_ && (d.totais.linhas || d.totais.preenche) && !primeiras)
        AlturaDasLinhas(*grdConsultaT_);
    if (QLineEdit* e = caixa(d.focoAposConsulta); e && !restante)
        e->setFocus();
}

void FormConsulta::grdconsulta_Click(int coluna)
{
    if (!definicao_)
        return;
    // A sort orders every row.
    aguardaLeitura();
    const OrdemGrade o = OrdenaDeclarada(*grdconsulta_, definicao_->colunas, coluna, alterna_, definicao_->ascendenteAntes);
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

QVector<ColunaConsulta> FormConsulta::titulados(const QVector<ColunaConsulta>& colunas) const
{
    QVector<ColunaConsulta> r = colunas;
    const ValoresFiltro v = valores();
    const bool sobTitulos = !definicao_ || !definicao_->sobTitulosQuando || definicao_->sobTitulosQuando(v);
    for (ColunaConsulta& k : r) {
        if (!sobTitulos) {
            k.subtitulo.clear();
            k.subtituloDe = nullptr;
            k.terceiroTitulo.clear();
        }
        if (k.tituloDe)
            k.titulo = k.tituloDe(v);
        if (k.subtituloDe)
            k.subtitulo = k.subtituloDe(v);
        if (k.visivelDe && !k.visivelDe(v)) {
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
    while (primeira < n - 1 && colunas[primeira].oculta)
        ++primeira;
    const int linha = g.linhas() - 1;
    g.setTexto(linha, primeira, kMsgSemMovimento);
    AjustaCelula(g, linha, primeira, AlinEsquerda, kMsgSemMovimento);
}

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
    connect(detalhe, &FormBase::fechou, this, &FormConsulta::retornoDoDetalhe, Qt::QueuedConnection);
    AbreFilho(this, detalhe);
}

void FormConsulta::retornoDoDetalhe()
{
    setEnabled(true);
    cmdConsultar_->setFocus();
    if (consultaAoVoltar_)
        cmdConsultar_Click();
}

FiltroConsulta DataFiltro(const QString& nome, const QString& rotulo, const QString& dica, const MensagensData& m)
{
    return FiltroConsulta::data(nome, rotulo, dica).f2(Fonte::calendario()).conferida([nome, m](FormConsulta& f) {
        return ConfereData(f.caixa(nome), m.invalida, m.exigida);
    });
}

FiltroConsulta MesFiltro(const QString& nome, const QString& rotulo, const QString& dica, const MensagensMes& m)
{
    return FiltroConsulta::mes(nome, rotulo, dica).conferida([nome, m](FormConsulta& f) -> Conferencia {
        QLineEdit* e = f.caixa(nome);
        QString mmaaaa;
        switch (LeMes(DigitosData(e), &mmaaaa)) {
        case LeituraMes::Mes:
            e->setText(mmaaaa.insert(2, QLatin1Char('/')));
            return {};
        case LeituraMes::NumeroDoMesInvalido:
            return Recusa{m.numeroDoMes, e};
        case LeituraMes::Invalido:
            break;
        }
        return Recusa{m.invalido, e};
    });
}

QVector<FiltroConsulta> FaixaDeDatas(const QString& inicial, const QString& final, const QString& rotulo,
                                     const QString& dicaInicial, const QString& dicaFinal, const MensagensData& m)
{
    return {DataFiltro(inicial, rotulo, dicaInicial, m),
            FiltroConsulta::data(final, {}, dicaFinal)
                .f2(Fonte::calendario())
                .conferida([inicial, final, m](FormConsulta& f) {
                    return ConfereDataFinal(f.caixa(inicial), f.caixa(final), m.invalida, m.finalMenor, m.exigida);
                })};
}

namespace {

// An hour box: empty, or up to four digits HHMM of an hour of the day, written back "HH:MM";
// it needs its date.
Conferencia ConfereHora(QLineEdit* hora, QLineEdit* data, const MensagensHora& m)
{
    const QString d = Digitos(hora->text());
    if (d.isEmpty())
        return {};
    if (DigitosData(data).isEmpty())
        return Recusa{m.semData, hora};
    const QString x = d.rightJustified(4, QLatin1Char('0')).right(4);
    if (x.left(2).toInt() > 23 || x.right(2).toInt() > 59)
        return Recusa{m.invalida, hora};
    hora->setText(x.left(2) + QLatin1Char(':') + x.right(2));
    return {};
}

} // namespace

QVector<FiltroConsulta> FaixaDeHoras(const QString& inicial, const QString& final, const QString& dataInicial,
                                     const QString& dataFinal, const QString& rotulo, const QString& dicaInicial,
                                     const QString& dicaFinal, const MensagensHora& m)
{
    return {FiltroConsulta::texto(inicial, rotulo, 5, dicaInicial).conferida([=](FormConsulta& f) {
                return ConfereHora(f.caixa(inicial), f.caixa(dataInicial), m);
            }),
            FiltroConsulta::texto(final, {}, 5, dicaFinal).conferida([=](FormConsulta& f) -> Conferencia {
                if (Conferencia r = ConfereHora(f.caixa(final), f.caixa(dataFinal), m))
                    return r;
                const QString hi = Digitos(f.caixa(inicial)->text()), hf = Digitos(f.caixa(final)->text());
                const QString di = DigitosData(f.caixa(dataInicial));
                if (!hi.isEmpty() && !hf.isEmpty() && !di.isEmpty() && di == DigitosData(f.caixa(dataFinal)) && hf < hi)
                    return Recusa{m.finalMenor, f.caixa(final)};
                return {};
            })};
}

FiltroConsulta PadraoFiltro(const QString& nome, const QString& rotulo, int largura, const QString& dica)
{
    return FiltroConsulta::texto(nome, rotulo, largura, dica).conferida([nome](FormConsulta& f) -> Conferencia {
        if (f.emValidacao()) {
            QString t = f.caixa(nome)->text();
            TiraApostrofo(t);
            f.caixa(nome)->setText(t);
        }
        return {};
    });
}

QVector<FiltroConsulta> FaixaDeCodigos(const FaixaCodigos& k)
{
    FiltroConsulta ini = FiltroConsulta::texto(k.inicial, k.rotulo, k.largura, k.dicaInicial);
    FiltroConsulta fim = FiltroConsulta::texto(k.final, {}, k.largura, k.dicaFinal)
                             .valorInicial(QString(k.largura, QLatin1Char('Z')));
    ini.codigo = fim.codigo = true;
    ini.teclaF2 = fim.teclaF2 = k.teclaF2;
    ini.teclaF3 = fim.teclaF3 = k.teclaF3;
    ini.teclaF4 = fim.teclaF4 = k.teclaF4;
    // The order is a check of the whole filter: it runs on "&Consultar", not on Enter.
    fim.conferida([k](FormConsulta& f) -> Conferencia {
        if (!f.emValidacao())
            return {};
        QLineEdit* a = f.caixa(k.inicial);
        QLineEdit* b = f.caixa(k.final);
        for (QLineEdit* e : {a, b}) {
            QString t = e->text();
            TiraApostrofo(t);
            e->setText(Pad(t, k.largura));
        }
        return ConfereFaixa(a, b, k.mensagem, k.focoNoFinal);
    });
    return {ini, fim};
}

Conferencia ConfereCodigo(Contexto& c, QLineEdit* caixa, QLabel* moldura, const BuscaCodigo& b)
{
    if (moldura)
        moldura->clear();
    if (caixa->text().trimmed().isEmpty()) {
        if (b.mensagemBranco.isEmpty())
            return {};
        return Recusa{b.mensagemBranco, caixa, b.icone};
    }
    QString t = caixa->text();
    TiraApostrofo(t);
    caixa->setText(Pad(t, b.largura));
    if (b.descricao) {
        const std::optional<QString> descricao = b.descricao(c, caixa->text());
        if (!descricao)
            return Recusa{b.mensagemInexistente, caixa, b.icone};
        if (moldura)
            moldura->setText(*descricao);
    }
    for (const BuscaCodigo::Exigencia& e : b.exigencias)
        if (!e.cumpre(c, caixa->text()))
            return Recusa{e.mensagem, caixa, b.icone};
    return {};
}

FiltroConsulta CodigoComBusca(const QString& nome, const QString& rotulo, const QString& dica, BuscaCodigo busca,
                              const QString& moldura, int larguraMoldura)
{
    const int largura = busca.largura;
    FiltroConsulta f = FiltroConsulta::texto(nome, rotulo, largura, dica);
    f.codigo = true;
    return f
        .comMoldura(moldura, larguraMoldura)
        .conferida([nome, moldura, busca = std::move(busca)](FormConsulta& f) {
            return ConfereCodigo(f.ctx(), f.caixa(nome), f.moldura(moldura), busca);
        });
}

void FormConsulta::imprimeCabecalho(Relatorio& r)
{
    const RelatorioConsulta& rel = definicao_->relatorio;
    QString caption = rel.captionMenuDe ? rel.captionMenuDe(*this) : QString();
    if (caption.isEmpty())
        caption = rel.captionMenu;
    r.cabecalhoPadrao(caption, rel.tituloDe ? rel.tituloDe(*this) : rel.titulo);
    r.proximaLinha();
    const QStringList filtro = rel.linhasFiltro  ? rel.linhasFiltro(*this)
                               : rel.linhaFiltro ? QStringList{rel.linhaFiltro(*this)}
                                                 : QStringList();
    for (int i = 0; i < filtro.size(); ++i) {
        r.escreve(1, filtro[i]);
        r.proximaLinha(i + 1 < filtro.size() ? 1 : 2);
    }
    QStringList titulos;
    if (rel.titulosDe) {
        titulos = rel.titulosDe(*this);
    } else if (rel.campos.isEmpty() && rel.titulos.isEmpty()) {
        QString t;
        for (int col = 0; col < grdconsulta_->colunas(); ++col)
            if (grdconsulta_->largura(col) > 0)
                t += grdconsulta_->texto(0, col).leftJustified(grdconsulta_->largura(col) / 100 + 1, QLatin1Char(' '), true);
        titulos << t;
    } else {
        titulos << rel.titulos;
    }
    for (const QString& t : titulos) {
        r.escreve(1, t);
        r.proximaLinha();
    }
    r.linhaHorizontal();
    r.setContador(rel.contadorCabecalho > 0
                      ? rel.contadorCabecalho
                      : 8 + static_cast<int>(titulos.size()) + std::max(0, static_cast<int>(filtro.size()) - 1));
}

bool FormConsulta::imprimeRelatorio(int orientacao, std::function<void(Relatorio&)> cabecalho,
                                    const std::function<void(Relatorio&)>& corpo, int colunas)
{
    // Unless the report says otherwise a portrait page takes 93 columns of the report font, a
    // landscape one 155.
    Relatorio r(ctx(), colunas > 0 ? colunas : orientacao == plat::Retrato ? 93 : 155);
    if (!r.inicia(orientacao, this))
        return false;
    r.defineCabecalho(std::move(cabecalho));
    setFocus();
    Ampulheta ampulheta;
    DesabilitaConsulta(this);
    corpo(r);
    r.fonteNormal();
    FimImpressao(r);
    HabilitaConsulta(this);
    cmdFim_->setFocus();
    return true;
}

void FormConsulta::imprime()
{
    if (!definicao_ || !definicao_->relatorio.declarado())
        return;
    if (definicao_->relatorio.confereFiltros && !validaFiltros()) {
        cmdFim_->setFocus();
        return;
    }
    const QString dica = definicao_->relatorio.dicaImprimindo;
    const bool impresso = imprimeRelatorio(
        definicao_->relatorio.orientacao, [this](Relatorio& x) { imprimeCabecalho(x); },
        [this, &dica](Relatorio& r) {
            if (!dica.isEmpty())
                linhaDica()->setText(dica);
            imprimeLinhas(r);
        },
        definicao_->relatorio.colunas);
    if (impresso && !dica.isEmpty())
        linhaDica()->clear();
}

QString FormConsulta::linhaImpressa(int linha, const QVector<CampoRelatorio>& campos, bool daSegundaGrade) const
{
    const Grade* g = daSegundaGrade ? grdConsultaT_ : grdconsulta_;
    QVector<CampoLinha> linhaCampos;
    linhaCampos.reserve(campos.size());
    for (const CampoRelatorio& cr : campos) {
        const int c = daSegundaGrade ? ColunaDeclarada(definicao_->totais.colunas, cr.campo) : colunaDe(cr.campo);
        linhaCampos.append({cr.posicao, cr.largura, g && c >= 0 ? g->texto(linha, c) : QString()});
    }
    return LinhaDeCampos(std::move(linhaCampos));
}

void FormConsulta::imprimeLinhas(Relatorio& r)
{
    const RelatorioConsulta& rel = definicao_->relatorio;
    const Grade& g = rel.daSegundaGrade ? *grdConsultaT_ : *grdconsulta_;
    for (int linha = rel.primeiraLinha; linha < g.linhas(); ++linha) {
        if (rel.linhas) {
            const QStringList linhas = rel.linhas(*this, linha);
            const bool negrito = rel.negritoDe && rel.negritoDe(*this, linha);
            for (int i = 0; i < linhas.size(); ++i) {
                if (i == 0)
                    r.iniciaLinha(rel.reserva);
                else if (rel.reservaContinuacao > 0)
                    r.iniciaLinha(rel.reservaContinuacao);
                if (negrito)
                    r.setNegrito(true); // after a page header, which prints in the regular face
                if (!linhas[i].isEmpty())
                    r.escreve(1, linhas[i]);
                r.proximaLinha();
            }
            if (negrito)
                r.setNegrito(false);
            continue;
        }
        r.iniciaLinha(rel.reserva);
        if (rel.linha) {
            r.escreve(1, rel.linha(*this, linha));
        } else if (rel.campos.isEmpty()) {
            r.escreve(1, TextoLinhaGrade(g, linha, r.colunas() - 1));
        } else {
            r.escreve(1, linhaImpressa(linha, rel.campos));
        }
        r.proximaLinha();
    }
    if (rel.linhasFinais) {
        const QStringList finais = rel.linhasFinais(*this);
        r.iniciaLinha(rel.reservaFinais);
        if (rel.finaisEmNegrito)
            r.setNegrito(true);
        for (const QString& l : finais) {
            if (!l.isEmpty())
                r.escreve(1, l);
            r.proximaLinha();
        }
    }
}

} // namespace qor
