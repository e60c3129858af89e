// FormConsulta: a declaration rendered into filter boxes, groups, grids, legend and buttons, and
// the builders of declared filters.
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

// Makes each box that follows option buttons match the option marked now: enabled state, length
// limit, hint and label text. declara calls it with mudou false once boxes and buttons exist, so
// initial texts survive; a click on an option calls it with mudou true, which empties the box
// unless the filter has mantemAoMudar.
void SegueOpcoes(FormConsulta& f, const DefinicaoConsulta& d, bool mudou)
{
    for (const FiltroConsulta& k : d.filtros) {
        if (k.porOpcao.isEmpty())
            continue;
        QLineEdit* e = f.caixa(k.nome);
        const CaixaPorOpcao* escolhida = nullptr;
        bool comLargura = false, comDica = false;
        // If several options are marked, the last one in the list wins. comLargura and comDica
        // look at every option, marked or not, so leaving an option that has its own width or hint
        // still brings the filter's own value back.
        for (const CaixaPorOpcao& o : k.porOpcao) {
            if (f.marcado(o.opcao))
                escolhida = &o;
            comLargura = comLargura || o.largura > 0;
            comDica = comDica || !o.dica.isEmpty();
        }
        if (mudou && !k.mantemAoMudar)
            e->clear();
        // With none of its options marked the box is disabled and falls back to the filter's own
        // label, width and hint.
        e->setEnabled(escolhida);
        // A filter of width 6 with an option of width 14 goes to 14 when that option is marked and
        // back to 6 otherwise. QLineEdit cuts a longer text at the new limit, which matters for a
        // box that keeps its text.
        if (comLargura)
            e->setMaxLength(escolhida && escolhida->largura > 0 ? escolhida->largura : k.largura);
        if (comDica)
            f.defineDica(e, escolhida && !escolhida->dica.isEmpty() ? escolhida->dica : k.dica);
        // The label is found through its buddy, so a label laid out without setBuddy would keep
        // its old text here.
        for (QLabel* r : f.findChildren<QLabel*>())
            if (r->buddy() == e)
                r->setText(escolhida ? escolhida->rotulo : k.rotulo);
    }
}

// The filter rows being laid out: the grid's current row and column, and the boxes that go on
// a row after its first one (the end of a from/to pair), which stand right after it in a row of
// boxes whatever width the other rows give the grid's column.
struct FormConsulta::DisposicaoFiltros {
    QGridLayout* abaixo = nullptr; // the filters under the grid
    // -1 means that no row was opened yet. Column 0 belongs to the labels, so boxes start at
    // column 1.
    int linha = -1, coluna = 1;
    QLineEdit* ultimaCaixa = nullptr; // the row's last box, while nothing else followed it
    // Null until a second box joins the first one; then it takes the boxes that follow on the same
    // row.
    QHBoxLayout* caixasDaLinha = nullptr;
    struct LinhaDeCaixas {
        QHBoxLayout* caixas;
        int linha, coluna;
    };
    // Rows of boxes built but not yet in the grid. alinhaLinhasDeCaixas adds them once the widths
    // of all first boxes are known.
    QVector<LinhaDeCaixas> linhasDeCaixas;
};

// Builds the form from the declaration. The declaration is moved into definicao_ first because
// every step, and the handlers they connect, read it from there later. Boxes and option buttons
// must both exist before SegueOpcoes looks them up by name, and the tab order comes last, when all
// the widgets are there.
void FormConsulta::declara(DefinicaoConsulta d)
{
    // 1. the filter boxes, their labels, frames, checks and keys;
    // 2. the groups and the summary boxes beside the filters;
    // 3. the result grid's sorting and double-click, the totals and second grids, the legend;
    // 4. the summary under the grids, the grid's title, the buttons and actions, the tab order.
    definicao_ = std::make_unique<DefinicaoConsulta>(std::move(d));
    dicaGrade_ = definicao_->dicaGrade;
    minimoExportacao_ = definicao_->minimoExportacao;
    declaraFiltros();
    criaGrupos();
    criaResumo(false);
    SegueOpcoes(*this, *definicao_, false);
    // One extra column past the last takes the spare width, so the filter columns keep their
    // natural size.
    filtros_->setColumnStretch(filtros_->columnCount(), 1);
    // Replaces the default chosen in declaraFiltros, the first box that can be typed in. An
    // unknown name leaves that default.
    if (!definicao_->focoAoLimpar.isEmpty() && caixas_.contains(definicao_->focoAoLimpar))
        primeiroFiltro_ = caixas_.value(definicao_->focoAoLimpar);
    ligaGrade();
    criaGradesDeclaradas();
    criaLegenda();
    criaResumo(true);
    criaTituloGrade();
    mostraBotoesDeclarados();
    criaAcoes();
    grdconsulta_->setColunas(static_cast<int>(definicao_->colunas.size()));
    grdconsulta_->setLinhas(1);
    ordemDeTabulacao();
}

void FormConsulta::declaraFiltros()
{
    DisposicaoFiltros p;
    // An empty QGridLayout already reports one row, so count() tells an empty grid from one with a
    // row in use. If boxes are there, the layout goes on from the last row.
    p.linha = filtros_->count() == 0 ? -1 : filtros_->rowCount() - 1;
    for (const FiltroConsulta& f : definicao_->filtros) {
        QLineEdit* e = criaCaixaFiltro(f);
        if (f.sobGrade)
            poeSobGrade(f, e, p);
        else
            poeNaLinha(f, e, p);
        // A frame another box shares (a copy's target writes its description where the
        // source's is) is made once.
        if (!f.moldura.isEmpty() && !molduras_.contains(f.moldura)) {
            // The frame takes the three columns after the box. Forgetting ultimaCaixa and
            // caixasDaLinha ends the row of boxes, so a later box without a label gets a grid cell
            // after the frame instead of being put before it.
            QLabel* m = CriaMoldura(this, f.moldura, f.larguraMoldura);
            molduras_.insert(f.moldura, m);
            filtros_->addWidget(m, p.linha, p.coluna, 1, 3);
            p.coluna += 3;
            p.ultimaCaixa = nullptr;
            p.caixasDaLinha = nullptr;
        }
        // Registered before the read-only test, so a read-only box can still be found by name,
        // though it gets no check, no keys and no initial focus.
        caixas_.insert(f.nome, e);
        if (!f.sobGrade)
            ordemFiltros_.append(e);
        if (f.leitura)
            continue;
        campo(e, f.dica, validacaoDoFiltro(f));
        (f.sobGrade ? sobGrade_ : declarados_).append(e);
        if (!primeiroFiltro_)
            primeiroFiltro_ = e;
        ligaTeclasDoFiltro(f, e);
    }
    alinhaLinhasDeCaixas(p);
}

// Makes the box and fixes its width from a sample text in the form's font. Dates, hours and months
// use a digit pattern; others use one W more than their length, with at least five: a length of 2
// gives 5, a length of 10 gives 11.
QLineEdit* FormConsulta::criaCaixaFiltro(const FiltroConsulta& f)
{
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
    // In a Qt mask, 0 is an optional digit and the space after the semicolon is the blank. An
    // empty box therefore still returns its separator from text(), which is why the checks read
    // digits rather than test the text for emptiness.
    if (f.tipo == TipoFiltro::Mes)
        e->setInputMask(u"00/0000; "_s);
    if (f.tipo == TipoFiltro::Hora)
        e->setInputMask(u"00:00; "_s);
    e->setReadOnly(f.leitura);
    return e;
}

// Puts a filter on a row of its own below what corpo_ holds so far. The grid is made at the first
// such filter, and its stretched third column keeps labels and boxes on the left.
void FormConsulta::poeSobGrade(const FiltroConsulta& f, QLineEdit* e, DisposicaoFiltros& p)
{
    if (!p.abaixo) {
        p.abaixo = new QGridLayout;
        p.abaixo->setColumnStretch(2, 1);
        corpo_->addLayout(p.abaixo);
    }
    // A new QGridLayout reports one row even when empty. The test of cell (0, 0) sends the first
    // filter to row 0; the second finds one row in use and goes to row 1.
    const int l = p.abaixo->rowCount() == 1 && !p.abaixo->itemAtPosition(0, 0) ? 0 : p.abaixo->rowCount();
    auto* r = new QLabel(f.rotulo, this);
    r->setBuddy(e);
    p.abaixo->addWidget(r, l, 0);
    p.abaixo->addWidget(e, l, 1, Qt::AlignLeft);
}

// Chooses among three places: the row of boxes after the previous box, a new row after a label in
// column 0, or the next free cell of the current row. A filter with its label beside it carries
// both in a small layout, par, which is placed as one piece.
void FormConsulta::poeNaLinha(const FiltroConsulta& f, QLineEdit* e, DisposicaoFiltros& p)
{
    // Needs a row to stand on; the first filter of an empty grid opens a row even if it asks to be
    // beside something.
    const bool aoLado = f.rotuloAoLado && p.linha >= 0;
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
    if ((aoLado || f.rotulo.isEmpty()) && p.ultimaCaixa) {
        // The first box was placed at p.coluna, which then moved on, so its cell is p.coluna - 1.
        // With a label in column 0 and the box in column 1, p.coluna is 2 and the spacer goes to
        // column 1. The new row of boxes stays out of the grid until alinhaLinhasDeCaixas.
        if (!p.caixasDaLinha) {
            // The first box leaves its cell for the row of boxes; an empty item of its
            // width keeps the column as wide as the box made it.
            p.caixasDaLinha = new QHBoxLayout;
            filtros_->removeWidget(p.ultimaCaixa);
            filtros_->addItem(new QSpacerItem(p.ultimaCaixa->minimumWidth(), 0, QSizePolicy::Fixed,
                                              QSizePolicy::Minimum),
                              p.linha, p.coluna - 1);
            p.caixasDaLinha->addWidget(p.ultimaCaixa);
            p.linhasDeCaixas.append({p.caixasDaLinha, p.linha, p.coluna - 1});
        }
        // Which box this one goes on from, for the layout checks.
        e->setProperty("qorAoLadoDe", p.ultimaCaixa->objectName());
        if (par)
            p.caixasDaLinha->addLayout(par);
        else
            p.caixasDaLinha->addWidget(e);
        // A third box then names the second as its neighbour, not the first. p.coluna stays put,
        // as these boxes use no grid column.
        p.ultimaCaixa = e;
    } else {
        // A label opens a new row. The very first filter opens one even with an empty label, since
        // there is no row to go on from.
        if (!aoLado && (!f.rotulo.isEmpty() || p.linha < 0)) {
            ++p.linha;
            p.coluna = 1;
            auto* rotulo = new QLabel(f.rotulo, this);
            if (!f.nomeRotulo.isEmpty())
                rotulo->setObjectName(f.nomeRotulo);
            rotulo->setBuddy(e);
            filtros_->addWidget(rotulo, p.linha, 0);
        }
        if (par)
            filtros_->addLayout(par, p.linha, p.coluna++, Qt::AlignLeft);
        else
            filtros_->addWidget(e, p.linha, p.coluna++, Qt::AlignLeft);
        // A box inside par is not a direct item of the grid, so removeWidget could not take it out
        // to start a row of boxes. Hence ultimaCaixa is set only for a box placed alone.
        p.caixasDaLinha = nullptr;
        p.ultimaCaixa = par ? nullptr : e;
    }
}

// Gives the check that campo attaches to the box. confere takes precedence over checa, and with
// neither the result is an empty function. The filter's functions are copied into the lambdas.
FormBase::Validacao FormConsulta::validacaoDoFiltro(const FiltroConsulta& f)
{
    if (f.confere) {
        const auto confere = ValidacaoDe(*this, [this, c = f.confere] { return c(*this); });
        return [this, confere, apos = f.aposEnter] {
            if (!confere())
                return false;
            // Focus moves on only after a check that passed outside the validation of the whole
            // filter; during that validation it would jump from box to box. A disabled or hidden
            // target leaves the focus alone.
            if (!apos.isEmpty() && !emValidacao())
                if (QWidget* w = alvoDeFoco(apos); w && w->isEnabled() && w->isVisible())
                    w->setFocus();
            return true;
        };
    }
    if (const auto checa = f.checa)
        return [this, checa] { return checa(*this); };
    return {};
}

// Connects F2, F3 and F4 to the source declared for each; an undeclared key is left alone. The
// lambdas copy what they need from the source, and list queries are built when the key is pressed,
// so they see the context of that moment.
void FormConsulta::ligaTeclasDoFiltro(const FiltroConsulta& f, QLineEdit* e)
{
    const std::pair<int, const FonteConsulta*> teclas[] = {
        {Qt::Key_F2, &f.teclaF2}, {Qt::Key_F3, &f.teclaF3}, {Qt::Key_F4, &f.teclaF4}};
    for (const auto& [tecla, fonte] : teclas) {
        switch (fonte->tipo) {
        case FonteConsulta::Tipo::Nenhuma:
            break;
        case FonteConsulta::Tipo::Calendario:
            // The key is not passed on, so the calendar is connected the same way whichever of the
            // three keys declares it.
            LigaCalendarioData(ctx(), e);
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
                // The box is emptied before the list opens, so closing the list without a choice
                // leaves it empty. A choice goes through MesDaLista and gets its slash after the
                // second character: 032024 becomes 03/2024.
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

void FormConsulta::alinhaLinhasDeCaixas(const DisposicaoFiltros& p)
{
    // The second boxes of the rows of boxes of one column stand one under the other, after the
    // widest first box; a row of boxes spans the columns its row leaves free, so it adds nothing
    // to their widths.
    QHash<int, int> larguraPrimeiras;
    // Widest first box for each grid column. value() gives 0 for a column not seen yet.
    for (const auto& l : p.linhasDeCaixas)
        larguraPrimeiras[l.coluna] = std::max(larguraPrimeiras.value(l.coluna), l.caixas->itemAt(0)->minimumSize().width());
    const int colunasFiltros = filtros_->columnCount();
    for (const auto& l : p.linhasDeCaixas) {
        // Walks right from the cell after the first box to the next occupied one. The spacer left
        // by poeNaLinha sits in l.coluna itself, so the search starts one further on.
        int fim = l.coluna + 1;
        while (fim < colunasFiltros && !filtros_->itemAtPosition(l.linha, fim))
            ++fim;
        // Pads between the first and the second box. If the first boxes of two rows in one column
        // are 80 and 120 pixels wide, the rows get 40 and 0 extra, and the second boxes line up.
        l.caixas->insertSpacing(1, larguraPrimeiras.value(l.coluna) - l.caixas->itemAt(0)->minimumSize().width());
        l.caixas->addStretch(1);
        filtros_->addLayout(l.caixas, l.linha, l.coluna, 1, fim - l.coluna, Qt::AlignLeft);
    }
}

// Connects the result grid's header and double-click. ordenaQuando is asked at each header click,
// so sorting can depend on the state of the form at that time.
void FormConsulta::ligaGrade()
{
    if (definicao_->ordenaPeloCabecalho)
        connect(grdconsulta_, &Grade::cliqueCabecalho, this, [this](int coluna) {
            if (!definicao_->ordenaQuando || definicao_->ordenaQuando(*this))
                grdconsulta_Click(coluna);
        });
    connect(grdconsulta_, &Grade::duploClique, this, [this](int l, int col) { grdconsulta_DblClick(l, col); });
}

// Creates the totals grid and the second result grid where declared. The second one has as many
// columns as the main grid and obeys the same sorting rule, but its double-click passes on just
// the row.
void FormConsulta::criaGradesDeclaradas()
{
    if (definicao_->totais.declarado()) {
        Grade* t = criaGradeTotais(definicao_->totais.titulo);
        // Moving the main grid sideways moves the totals with it, keeping their columns under the
        // results. The totals grid is the connection's context, so the connection ends with it.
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
}

void FormConsulta::criaLegenda()
{
    const LegendaConsulta& l = definicao_->legenda;
    if (!l.declarada())
        return;
    // The colour legend right under the result grid.
    auto* linha = new QHBoxLayout;
    auto* quadrado = new QFrame(this);
    quadrado->setObjectName(l.nome);
    quadrado->setFixedSize(24, 12);
    // Without this the square would not paint the palette's Window colour set below.
    quadrado->setAutoFillBackground(true);
    QPalette pal = quadrado->palette();
    pal.setColor(QPalette::Window, l.cor);
    quadrado->setPalette(pal);
    linha->addWidget(quadrado);
    linha->addWidget(new QLabel(l.texto, this));
    linha->addStretch(1);
    // The position is looked up from the grid itself, so it holds whatever else corpo_ contains.
    corpo_->insertLayout(corpo_->indexOf(grdconsulta_) + 1, linha);
}

void FormConsulta::criaTituloGrade()
{
    if (definicao_->tituloGrade.isEmpty())
        return;
    auto* titulo = new QLabel(definicao_->tituloGrade, this);
    titulo->setObjectName(definicao_->nomeTituloGrade);
    corpo_->insertWidget(0, titulo);
}

void FormConsulta::mostraBotoesDeclarados()
{
    // Without imprimeEExporta both buttons go; with it, but without exporta, just cmdGeraArq_
    // goes. A hidden button also leaves botoesDados_, so code that walks that list no longer
    // touches it.
    for (QPushButton* b : {cmdImprimir_, cmdGeraArq_})
        if (!definicao_->imprimeEExporta || (b == cmdGeraArq_ && !definicao_->exporta)) {
            b->hide();
            botoesDados_.removeAll(b);
        }
    if (definicao_->impressaoPendente)
        desligaBotao(cmdImprimir_);
    if (!definicao_->botaoConsultar)
        cmdConsultar_->hide();
}

// Switches the framed groups between side by side and stacked, according to the width of the form.
// It acts only if some group is declared under the previous one and grupos_ holds nothing but
// frames; loose buttons or a summary there make the counts differ and stop it.
void FormConsulta::colocaGrupos()
{
    bool algumSob = false;
    for (const QuadroGrupo& q : quadros_)
        algumSob = algumSob || q.sobAnterior;
    // Only framed groups, in the columns right of the filters, can move.
    if (!algumSob || grupos_->count() != quadros_.size())
        return;
    // Width needed with all groups in one line. Margins of 9 and 9, filters of 300 and two groups
    // of 150 with spacing 6 need 630, so a form of 700 sets them side by side and one of 600
    // stacks them. The spacing is floored at 0 because QLayout can report -1.
    const QMargins m = layout()->contentsMargins();
    const int espaco = std::max(0, layout()->spacing());
    int largura = m.left() + m.right() + filtros_->minimumSize().width();
    for (const QuadroGrupo& q : quadros_)
        largura += espaco + q.quadro->sizeHint().width();
    const int juntos = largura <= width() ? 1 : 0;
    // gruposJuntos_ keeps the last arrangement, so the groups are taken out and put back only when
    // it changes.
    if (juntos == gruposJuntos_)
        return;
    gruposJuntos_ = juntos;
    for (const QuadroGrupo& q : quadros_)
        grupos_->removeWidget(q.quadro);
    int coluna = -1, linha = 0;
    for (const QuadroGrupo& q : quadros_) {
        // Side by side, each group opens a column. Stacked, a group of 2 rows takes row 0 and the
        // one declared under it takes row 2 of the same column. The first group opens a column in
        // either case.
        if (juntos || !q.sobAnterior || coluna < 0) {
            ++coluna;
            linha = 0;
        }
        grupos_->addWidget(q.quadro, linha, coluna, q.linhas, 1, Qt::AlignTop | Qt::AlignLeft);
        linha += q.linhas;
    }
}

void FormConsulta::criaGrupos()
{
    // Each group takes the next column right of the filter boxes, from the top row (or the
    // rows under the previous group, in its column).
    const int primeira = grupos_->count() == 0 ? 0 : grupos_->columnCount();
    int coluna = primeira;
    int linhaGrupo = 0;
    for (const GrupoConsulta& gr : definicao_->grupos) {
        // coluna already points past the previous group, so going under it means one step back
        // while linhaGrupo keeps its sum: after a group of 3 rows the next starts at row 3. The
        // flag is ignored for the first group.
        if (gr.sobAnterior && coluna > primeira)
            --coluna;
        else
            linhaGrupo = 0;
        QWidget* caixa_ = this;
        QLayout* lay = nullptr;
        // A group without a name gets no frame: its buttons are children of the form, and it is
        // not entered in quadros_, which colocaGrupos rearranges.
        if (!gr.nome.isEmpty()) {
            auto* quadro = new QGroupBox(gr.titulo, this);
            quadro->setObjectName(gr.nome);
            lay = new QVBoxLayout(quadro);
            caixa_ = quadro;
            grupos_->addWidget(quadro, linhaGrupo, coluna, std::max(1, gr.linhas), 1, Qt::AlignTop | Qt::AlignLeft);
            quadros_.append({quadro, gr.sobAnterior, std::max(1, gr.linhas)});
        }
        linhaGrupo += std::max(1, gr.linhas);
        QButtonGroup* exclusivo = nullptr;
        if (gr.tipo == GrupoConsulta::Tipo::Opcoes) {
            // An explicit group is needed because Qt makes radio buttons with the same parent
            // exclusive among themselves, and unframed groups all have the form as parent. Without
            // it, a choice in one would undo the choice in another.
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
            // linhaGrupo was already moved past this group, so a loose button subtracts the
            // group's rows again to get back to its first row.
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
        // One handler for all buttons of the group. The order matters: dependent boxes are updated
        // first, then aoMarcar runs on that state, then the "at least one" rule may stop
        // everything. Last, either a shown result is queried again or the focus moves on, never
        // both.
        const auto clique = [this, nenhuma, reconsulta = gr.reconsulta, aoMarcar = gr.aoMarcar,
                             foco = gr.focoAposMarcar] {
            SegueOpcoes(*this, *definicao_, true);
            if (aoMarcar)
                aoMarcar(*this);
            if (nenhuma && !ValidacaoDe(*this, nenhuma)())
                return;
            // A first query is never started from here: it takes a result already listed in one of
            // the grids, and an enabled consult button.
            if (reconsulta && (listou_ || listouSegunda_) && cmdConsultar_->isEnabled())
                cmdConsultar_Click();
            else if (QWidget* w = alvoDeFoco(foco); w && !emValidacao()) {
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
            // Just the first button carries the rule, so validating the whole filter raises its
            // message once and not once per button.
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
            // clicked is not emitted by setChecked, so ticks set by code do not run the handler.
            connect(b, &QAbstractButton::clicked, this, clique);
        }
    }
}

// declara calls this twice, before and after the grids are set up; the call whose sobGrade matches
// the declaration builds the summary and the other returns at once.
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
            // Column 0 holds the row's title, and each box takes two columns after it: the first
            // label and box go to 1 and 2, the second to 3 and 4.
            g->addWidget(new QLabel(linha.caixas[i].rotulo, this), l, 1 + 2 * i, Qt::AlignRight);
            g->addWidget(e, l, 2 + 2 * i, Qt::AlignLeft);
            // Entered in caixas_ to be found by name like a filter box, and in resumo_ so that
            // mostraResumo can fill them all.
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

// Each box takes the text stored under its object name. A name not in the hash falls back to the
// initial text, so an empty hash resets the whole summary, even one that opened blank through
// vazioAoAbrir.
void FormConsulta::mostraResumo(const QHash<QString, QString>& textos)
{
    for (QLineEdit* e : std::as_const(resumo_))
        e->setText(textos.value(e->objectName(), definicao_->resumo.inicial));
}

// Adds the declared action buttons. The dados flag passed to adicionaBotao is true for an action
// that is in use and whose quando is none of Sempre, Liberada and Consultada.
void FormConsulta::criaAcoes()
{
    for (const AcaoConsulta& a : definicao_->acoes) {
        const bool dados = !a.desligada && a.quando != AcaoConsulta::Quando::Sempre &&
                           a.quando != AcaoConsulta::Quando::Liberada && a.quando != AcaoConsulta::Quando::Consultada;
        QPushButton* b = adicionaBotao(a.nome, a.legenda, a.dica, dados);
        // The index of the consult button is taken after the removal, so it is the right one for
        // the insertion. Several such actions keep their declared order before it.
        if (a.antes) {
            botoes_->removeWidget(b);
            botoes_->insertWidget(botoes_->indexOf(cmdConsultar_), b);
        }
        if (a.quando == AcaoConsulta::Quando::Consultada)
            b->setEnabled(false); // until a query ran
        // These buttons start disabled and get no click handler here. A Consultada button, though
        // also disabled at first, is connected and works as soon as it is enabled.
        if (a.desligada || a.quando == AcaoConsulta::Quando::Liberada)
            b->setEnabled(false);
        else
            connect(b, &QPushButton::clicked, this, [this, nome = a.nome] { executaAcao(nome); });
        // The two lists run in parallel: every action adds one entry to both, so an index means
        // the same action in each.
        botoesAcoes_ << b;
        acoesUsadas_ << false;
    }
    // What an action allows may depend on the current cell, so the buttons are brought up to date
    // whenever it changes.
    if (!botoesAcoes_.isEmpty() && grdconsulta_->selectionModel())
        connect(grdconsulta_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaAcoes(); });
}

FiltroConsulta DataFiltro(const QString& nome, const QString& rotulo, const QString& dica, const MensagensData& m)
{
    // The check captures the box's name, not the box, because the filter is declared before
    // criaCaixaFiltro makes the widget. The messages are copied, as the check runs long after this
    // call returns.
    return FiltroConsulta::data(nome, rotulo, dica).f2(Fonte::calendario()).conferida([nome, m](FormConsulta& f) {
        return ConfereData(f.caixa(nome), m.invalida, m.exigida);
    });
}

FiltroConsulta MesFiltro(const QString& nome, const QString& rotulo, const QString& dica, const MensagensMes& m)
{
    return FiltroConsulta::mes(nome, rotulo, dica).conferida([nome, m](FormConsulta& f) -> Conferencia {
        QLineEdit* e = f.caixa(nome);
        QString mmaaaa;
        // A valid month is written back with its slash, 032024 as 03/2024. A wrong month number
        // has a message of its own; any other unreadable text leaves the switch for the general
        // one.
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
    // The second filter has an empty label, which makes poeNaLinha set it right after the first
    // box. Its check receives both boxes, so the order of the dates is tested from the end box.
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
    // An empty hour has already been accepted, with or without a date; from here on the hour has
    // digits and cannot stand without its date.
    if (DigitosData(data).isEmpty())
        return Recusa{m.semData, hora};
    // Zeros fill on the left: 830 becomes 0830 and is written 08:30, while 8 becomes 0008, eight
    // minutes past midnight. 2460 is refused for both its hour and its minutes.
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
    // Five characters leave room for the colon that ConfereHora writes into the box.
    return {FiltroConsulta::texto(inicial, rotulo, 5, dicaInicial).conferida([=](FormConsulta& f) {
                return ConfereHora(f.caixa(inicial), f.caixa(dataInicial), m);
            }),
            FiltroConsulta::texto(final, {}, 5, dicaFinal).conferida([=](FormConsulta& f) -> Conferencia {
                // The end hour is checked and rewritten first, because the comparison below reads
                // the box again.
                if (Conferencia r = ConfereHora(f.caixa(final), f.caixa(dataFinal), m))
                    return r;
                // The hours are compared as text, which gives the right order when both have the
                // four digits ConfereHora writes: 0915 comes before 1730. The order counts only
                // within one date: 22:00 to 06:00 is refused on the same day and accepted when the
                // dates differ.
                const QString hi = Digitos(f.caixa(inicial)->text()), hf = Digitos(f.caixa(final)->text());
                const QString di = DigitosData(f.caixa(dataInicial));
                if (!hi.isEmpty() && !hf.isEmpty() && !di.isEmpty() && di == DigitosData(f.caixa(dataFinal)) && hf < hi)
                    return Recusa{m.finalMenor, f.caixa(final)};
                return {};
            })};
}

FiltroConsulta PadraoFiltro(const QString& nome, const QString& rotulo, int largura, const QString& dica)
{
    // This check never refuses. It just passes the text through TiraApostrofo when the whole
    // filter is validated, so pressing Enter in the box leaves what was typed as it is.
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
    // The end starts as Z repeated over the full width, ZZZZ for a width of 4, so an untouched
    // range reaches up to that code.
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
        // Both ends go through the same clean-up and the same Pad width before ConfereFaixa
        // compares them, and the boxes keep the padded text.
        for (QLineEdit* e : {a, b}) {
            QString t = e->text();
            TiraApostrofo(t);
            e->setText(Pad(t, k.largura));
        }
        return ConfereFaixa(a, b, k.mensagem, k.focoNoFinal);
    });
    return {ini, fim};
}

// Checks one code in a fixed order: blank, description lookup, then the further requirements. The
// first failure is returned with the box it concerns. The frame is cleared at the start, so a
// refused code does not keep the description of the one before it.
Conferencia ConfereCodigo(Contexto& c, QLineEdit* caixa, QLabel* moldura, const BuscaCodigo& b)
{
    if (moldura)
        moldura->clear();
    // A blank code is refused only if a message for it was given; otherwise it passes without any
    // lookup.
    if (caixa->text().trimmed().isEmpty()) {
        if (b.mensagemBranco.isEmpty())
            return {};
        return Recusa{b.mensagemBranco, caixa, b.icone};
    }
    QString t = caixa->text();
    TiraApostrofo(t);
    caixa->setText(Pad(t, b.largura));
    // No value from the lookup means that the code does not exist. Without a lookup function
    // existence is not tested, but the requirements below still are.
    if (b.descricao) {
        const std::optional<QString> descricao = b.descricao(c, caixa->text());
        if (!descricao)
            return Recusa{b.mensagemInexistente, caixa, b.icone};
        if (moldura)
            moldura->setText(*descricao);
    }
    // Requirements are tested in declared order and get the padded text now in the box. If one
    // fails, the description already shown stays in the frame.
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
    // The lookup is moved into the check, which owns it from then on. Inside the lambda f is the
    // form, not the filter being built, and both the box and the frame are found by name when the
    // check runs.
    return f
        .comMoldura(moldura, larguraMoldura)
        .conferida([nome, moldura, busca = std::move(busca)](FormConsulta& f) {
            return ConfereCodigo(f.ctx(), f.caixa(nome), f.moldura(moldura), busca);
        });
}

} // namespace qor
