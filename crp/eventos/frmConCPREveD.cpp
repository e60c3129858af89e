/*
 * Shows one MRP event on a read-only screen, with its delivery, its parent and its child in framed
 * sections below. The constructor creates the boxes and lays them out; defineEvento only puts the
 * event number into the event box. That box is the key of CarregaEvento, which makes one read and
 * refills the whole screen from it. The read runs on the first activation and whenever the event
 * box takes the focus, so the number has to be handed over before the window is first activated.
 * lido_ keeps these two ways in from reading twice at the opening.
 */
#include "crp/eventos/frmConCPREveD.h"

#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/eventos/EventoDetalhado.h"
#include "platform/Erro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qor {

using namespace crp;

namespace {

// The accented literals of this source are UTF-8 bytes, so every label and box name with an accent
// has to be decoded here.
QString N(const char* t) { return QString::fromUtf8(t); }

// Creates a box that only displays; what it shows comes from CarregaEvento or defineEvento.
QLineEdit* Caixa(QWidget* pai, const QString& nome, int largura, bool numero = false)
{
    QLineEdit* e = CriaCaixaTexto(pai, nome, largura);
    SoExibe({e});
    // Quantities carry three decimals each, so right alignment puts their decimal marks under one
    // another.
    if (numero)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// Three decimals for every quantity of the screen, of the events and of the delivery alike.
QString Quantidade(double v) { return NumeroTela(v, 3); }

// A stored "YYYYMMDD" as "DD/MM/YYYY" (blank stays blank).
QString DataMSV(const QString& d) { return d.trimmed().isEmpty() ? QString() : DataBarras(d.trimmed()); }

// An event section filled from what was read, or blank.
void Preenche(const frmConCPREveD::Secao& s, const std::optional<EventoLido>& e, bool comNumero)
{
    // Applies a getter to the event, or gives an empty text without one, so a missing parent or
    // child blanks its section instead of keeping the values of the event shown before.
    const auto t = [&e](auto f) { return e ? f(*e) : QString(); };
    // The main event passes false: its box holds the number the read was asked for, which stays on
    // the screen even when no event was found.
    if (comNumero)
        s.evento->setText(t([](const EventoLido& x) { return x.evento; }));
    s.tipo->setText(t([](const EventoLido& x) { return x.firme() ? N("Firme") : N("Planejado"); }));
    s.procedencia->setText(t([](const EventoLido& x) { return x.procedencia; }));
    s.descProcedencia->setText(t([](const EventoLido& x) { return x.descProcedencia; }));
    s.codigoItem->setText(t([](const EventoLido& x) { return x.item; }));
    s.rvItem->setText(t([](const EventoLido& x) { return x.revisao; }));
    s.descricaoItem->setText(t([](const EventoLido& x) { return x.descricao; }));
    s.procedenciaItem->setText(t([](const EventoLido& x) { return x.procedenciaItem; }));
    s.unidade->setText(t([](const EventoLido& x) { return x.um; }));
    s.inicio->setText(t([](const EventoLido& x) { return DataEvento(x.inicio); }));
    s.termino->setText(t([](const EventoLido& x) { return DataEvento(x.termino); }));
    // Only the full section has a limit box; criaSecao leaves the pointer null in the parent and
    // child sections.
    if (s.limite)
        s.limite->setText(t([](const EventoLido& x) { return DataEvento(x.limite); }));
    // criaSecao makes the gross, allocated and structure boxes together, so this one test covers
    // all three.
    if (s.qtdBruta) {
        s.qtdBruta->setText(t([](const EventoLido& x) { return Quantidade(x.bruta); }));
        s.qtdAlocada->setText(t([](const EventoLido& x) { return Quantidade(x.alocar); }));
        s.qtdEst->setText(t([](const EventoLido& x) { return Quantidade(x.estrutura); }));
    }
    // Outside the test because both kinds of section have this box.
    s.qtdNec->setText(t([](const EventoLido& x) { return Quantidade(x.necessidade); }));
}

} // namespace

// Makes the boxes of one section. The full form has the limit and four quantities; the short one
// has the need alone and leaves the other pointers null, which Preenche tests before writing.
frmConCPREveD::Secao frmConCPREveD::criaSecao(const QString& sufixo, bool completa)
{
    Secao s;
    // The suffix keeps the object names of the three sections apart: "txtEvento" for the event,
    // "txtEventoP" for the parent, "txtEventoF" for the child.
    const auto nome = [&sufixo](const char* n) -> QString { return N(n) + sufixo; };
    s.evento = Caixa(this, nome("txtEvento"), 10);
    s.tipo = CriaMoldura(this, nome("lblTipoEvento"), 9);
    s.procedencia = Caixa(this, nome("txtProcedenciaEve"), 1);
    s.descProcedencia = CriaMoldura(this, nome("lblDescProcedenciaEve"), 12);
    s.codigoItem = Caixa(this, nome("txtCodigoItem"), 16);
    s.rvItem = Caixa(this, nome("txtRvItem"), 2);
    s.descricaoItem = CriaMoldura(this, nome("lblDescriçãoItem"), 30);
    s.procedenciaItem = CriaMoldura(this, nome("lblDescProcedenciaI"), 2);
    s.unidade = CriaMoldura(this, nome("lblDescUnidMedidaI"), 3);
    s.inicio = Caixa(this, nome("txtInicio"), 10);
    s.termino = Caixa(this, nome("txtTermino"), 10);
    // The short section shows its need in the box the full one gives the gross quantity.
    const QString qtdBruta = nome("txtQtdBruta");
    // In the short section qtdNec points to the box named "txtQtdBrutaP" or "txtQtdBrutaF", so a
    // lookup by object name finds the need under the gross quantity's name.
    if (completa) {
        s.limite = Caixa(this, nome("txtLimite"), 10);
        s.qtdBruta = Caixa(this, qtdBruta, 14, true);
        s.qtdAlocada = Caixa(this, nome("txtQtdAlocada"), 14, true);
        s.qtdNec = Caixa(this, nome("txtQtdNec"), 14, true);
        s.qtdEst = Caixa(this, nome("txtQtdEst"), 14, true);
        // Shown only until the first load; Preenche then writes the quantity, or blanks the box
        // without an event.
        s.qtdEst->setText(N("0.000"));
    } else {
        s.qtdNec = Caixa(this, qtdBruta, 14, true);
    }
    return s;
}

namespace {

// Sections that scroll up and down only: as wide as they need, as high as the window leaves.
class RolagemVertical : public QScrollArea {
public:
    explicit RolagemVertical(QWidget* pai) : QScrollArea(pai) { setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); }
    QSize minimumSizeHint() const override
    {
        // With the horizontal bar switched off, content wider than the area would be cut with no
        // way to reach it. The minimum width is therefore the content's own plus the vertical bar
        // and both frame edges: 700 for the content, 16 for the bar and no frame give 716. The
        // minimum height stays the small one of QScrollArea, so the window can shrink and scroll.
        QSize s = QScrollArea::minimumSizeHint();
        if (widget())
            s.setWidth(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
        return s;
    }
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        // Asks for the full height of the content, so scrolling starts only when the window gives
        // less. The bar adds to the width alone, the frame to both directions.
        return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 2 * frameWidth());
    }
};

// A framed section: rows of label/widget pairs.
QGroupBox* Moldura(QWidget* pai, const QString& titulo, const QVector<QVector<std::pair<QString, QWidget*>>>& linhas)
{
    // Each pair takes two grid columns, label then widget, so the third pair of a row sits in
    // columns 4 and 5. The layout belongs to the group box, which thereby becomes the parent of
    // the widgets added to it.
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QGridLayout(g);
    for (int r = 0; r < linhas.size(); ++r) {
        int col = 0;
        // A row of one unlabelled widget (a description) spans the section.
        if (linhas[r].size() == 1 && linhas[r][0].first.isEmpty()) {
            // Starts in the first widget column and covers columns 1 to 5, the width of three
            // pairs without the first label.
            l->addWidget(linhas[r][0].second, r, 1, 1, 5);
            continue;
        }
        for (const auto& [rotulo, w] : linhas[r]) {
            if (!rotulo.isEmpty())
                l->addWidget(new QLabel(rotulo, g), r, col);
            // The widget column is the same with or without a label; an unlabelled widget just
            // leaves its label column empty.
            l->addWidget(w, r, col + 1);
            col += 2;
        }
    }
    // columnCount() is one past the last column in use, so the spare width goes to an empty column
    // and the boxes stay together at the left.
    l->setColumnStretch(l->columnCount(), 1);
    return g;
}

// The rows common to the parent and the child. Only boxes that a short section creates may appear
// here, since the limit and the other quantities are null pointers in it.
QVector<QVector<std::pair<QString, QWidget*>>> LinhasParente(const frmConCPREveD::Secao& s)
{
    return {{{N("Evento"), s.evento}, {QString(), s.tipo}, {N("Procedência do Evento"), s.procedencia}, {QString(), s.descProcedencia}},
            {{N("Início"), s.inicio}, {N("Término"), s.termino}, {N("Qtd. Necessária"), s.qtdNec}},
            {{N("Código do Item"), s.codigoItem}, {QString(), s.rvItem}, {N("Procedência"), s.procedenciaItem},
             {N("Unid. Medida"), s.unidade}},
            {{QString(), s.descricaoItem}}};
}

} // namespace

// The sections and boxes are created first because the rows and frames laid out below take their
// pointers.
frmConCPREveD::frmConCPREveD(Contexto& c, const QString& nome, QWidget* pai)
    : FormEntrada(c, nome, N("Evento Detalhado"), pai)
{
    evento = criaSecao(QString(), true);
    txtEvento = evento.evento;
    // This box has to be reachable by Tab and by click, because taking the focus is what makes it
    // read the event again.
    txtEvento->setFocusPolicy(Qt::StrongFocus);
    eventoPai = criaSecao(N("P"), false);
    eventoFilho = criaSecao(N("F"), false);
    txtAplicacao = Caixa(this, N("txtAplicacao"), 15);
    lblStatusMSV = CriaMoldura(this, N("lblStatusMSV"), 10);
    txtInicioMSV = Caixa(this, N("txtInicioMSV"), 10);
    txtPrevistaMSV = Caixa(this, N("txtPrevistaMSV"), 10);
    txtContratualMSV = Caixa(this, N("txtContratualMSV"), 10);
    txtQtdEncMSV = Caixa(this, N("txtQtdEncMSV"), 14, true);
    txtQtdSaldoMSV = Caixa(this, N("txtQtdSaldoMSV"), 14, true);
    txtProduto = Caixa(this, N("txtProduto"), 16);
    txtRvProd = Caixa(this, N("txtRvProd"), 2);
    lblDescricaoProduto = CriaMoldura(this, N("lblDescriçãoProduto"), 30);
    lblDescProcedenciaP = CriaMoldura(this, N("lblDescProcedenciaP"), 2);
    lblDescUnidMedidaP = CriaMoldura(this, N("lblDescUnidMedidaP"), 3);
    cmdLimpar()->hide();
    cmdFim()->setText(N("&Fim"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));

    linhaEntrada({N("Evento"), txtEvento, evento.tipo, N("Procedência do Evento"), evento.procedencia, evento.descProcedencia});
    linhaEntrada({N("Código do Item"), evento.codigoItem, evento.rvItem, {evento.descricaoItem, 3}});
    linhaEntrada({N("Procedência"), evento.procedenciaItem, QString(), N("Unid. Medida"), evento.unidade});
    linhaEntrada({N("Início"), evento.inicio, QString(), N("Término"), evento.termino, N("Limite"), evento.limite});
    linhaEntrada({N("Qtd. Bruta"), evento.qtdBruta, QString(), N("Alocada"), evento.qtdAlocada, N("Necessária"), evento.qtdNec});
    linhaEntrada({N("Estrutura"), evento.qtdEst});
    entradas()->setColumnStretch(7, 1);
    // The three sections under the event's rows scroll inside the window, which so fits the
    // workspace with its buttons in sight.
    auto* secoes = new QWidget;
    auto* pilha = new QVBoxLayout(secoes);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->addWidget(Moldura(this, N("MSV "),
                          {{{N("Aplicação"), txtAplicacao}, {QString(), lblStatusMSV}},
                           {{N("Início"), txtInicioMSV}, {N("Prevista"), txtPrevistaMSV}, {N("Contratual"), txtContratualMSV}},
                           {{N("Qtd. Encomendada"), txtQtdEncMSV}, {N("Saldo"), txtQtdSaldoMSV}},
                           {{N("Produto"), txtProduto}, {QString(), txtRvProd}, {N("Procedência"), lblDescProcedenciaP},
                            {N("Unid. Medida"), lblDescUnidMedidaP}},
                           {{QString(), lblDescricaoProduto}}}));
    pilha->addWidget(Moldura(this, N("Evento Pai "), LinhasParente(eventoPai)));
    pilha->addWidget(Moldura(this, N("Evento Filho "), LinhasParente(eventoFilho)));
    pilha->addStretch(1);
    auto* rolagem = new RolagemVertical(this);
    rolagem->setObjectName(N("scrSecoes"));
    rolagem->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the area and take any spare height, which the stretch
    // at the end of the pile absorbs below the three frames.
    rolagem->setWidgetResizable(true);
    // The area takes ownership of the sections here, as they were created without a parent. Their
    // layout is already set, which QScrollArea needs to show them at their right size.
    rolagem->setWidget(secoes);
    adicionaCorpo(rolagem, 1);

    // The event box reads the event whenever it gets the focus, then hands it to "&Fim".
    campo(txtEvento, QString());
    // The focus moves on after the read, so the box does not keep it, and coming back to the box
    // triggers a new read.
    aoFocar(txtEvento, [this] {
        CarregaEvento();
        foca({cmdFim()});
    });
    LigaTecla(txtEvento, Qt::Key_F2, [] {});
    posiciona(820, 700);
}

void frmConCPREveD::aoAtivar()
{
    // The exchange returns the old flag, so only the first activation reads, and not even that one
    // if the focus of the event box already did.
    if (!std::exchange(lido_, true))
        CarregaEvento();
}

void frmConCPREveD::recebeItem(const ItemSelecao& item, const QString& chaveTela) { defineEvento(item.evento, chaveTela); }

// Reads nothing. Called once the screen has been activated, it changes the number alone, and the
// other boxes keep the previous event until the event box gets the focus.
void frmConCPREveD::defineEvento(const QString& numero, const QString& chaveTela)
{
    txtEvento->setText(numero.trimmed());
    chaveTela_ = chaveTela;
}

void frmConCPREveD::CarregaEvento()
{
    // Set before the read, so that an activation arriving after a read made by the focus does not
    // repeat it, even if that read failed.
    lido_ = true;
    Ampulheta a;
    EventoDetalhado d;
    try {
        // On an error d keeps its initial state. If ErroEncerra returns true the boxes stay as
        // they were; otherwise the screen goes on and is filled from that state.
        d = LeEventoDetalhado(ctx(), txtEvento->text().trimmed());
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    Preenche(evento, d.evento, false);
    Preenche(eventoPai, d.pai, true);
    Preenche(eventoFilho, d.filho, true);
    const std::optional<EntregaDoEvento>& m = d.entrega;
    // Same rule as in Preenche: without a delivery each box of the section goes blank.
    const auto t = [&m](auto f) { return m ? f(*m) : QString(); };
    txtAplicacao->setText(t([](const EntregaDoEvento& x) { return x.aplicacao; }));
    lblStatusMSV->setText(t([](const EntregaDoEvento& x) { return StatusEntrega(x.flags); }));
    // The delivery's dates are stored as "YYYYMMDD" text and go through DataMSV, unlike those of
    // the events, which go through DataEvento.
    txtInicioMSV->setText(t([](const EntregaDoEvento& x) { return DataMSV(x.inicio); }));
    txtPrevistaMSV->setText(t([](const EntregaDoEvento& x) { return DataMSV(x.prevista); }));
    txtContratualMSV->setText(t([](const EntregaDoEvento& x) { return DataMSV(x.entrega); }));
    txtQtdEncMSV->setText(t([](const EntregaDoEvento& x) { return Quantidade(x.encomendada); }));
    txtQtdSaldoMSV->setText(t([](const EntregaDoEvento& x) { return Quantidade(x.saldo); }));
    txtProduto->setText(t([](const EntregaDoEvento& x) { return x.produto; }));
    txtRvProd->setText(t([](const EntregaDoEvento& x) { return x.revisao; }));
    lblDescricaoProduto->setText(t([](const EntregaDoEvento& x) { return x.descricao; }));
    lblDescProcedenciaP->setText(t([](const EntregaDoEvento& x) { return x.procedenciaItem; }));
    lblDescUnidMedidaP->setText(t([](const EntregaDoEvento& x) { return x.um; }));
}

} // namespace qor
