/*
 * Shows the shifts of one subcentre day by day and lets them be ticked, totalled, saved and
 * printed. The widgets are made once, for the longest period, and CarregaMatriz asks the opener
 * for the period, reads matriz_ and shows or hides them to suit. Position k in the widget arrays
 * is day k of matriz_.dias. That matrix is the working copy: a click changes it first, mostraDia
 * and totaliza calculate from it, and cmdAlterar_Click saves it and loads again.
 */
#include "common/ocupacao/frmMovMPSTurnos.h"

#include "common/ocupacao/FormOcupacao.h"

#include "common/base/Sql.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Relatorio.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/Ocupacao.h"
#include "platform/Impressora.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace turnos;

namespace {

constexpr int kDiasPorBloco = 16; // days 1 to 16 on the left, the rest on the right

// A number as the labels show it: decimal comma, no thousands separator, no trailing zeros.
QString Texto(double v)
{
    // Built at the first call and kept, since the matrix formats many numbers at each load.
    static const QLocale local = [] {
        QLocale l(QLocale::Portuguese, QLocale::Brazil);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    // Two decimals are kept at most: 7.456 becomes 7.46 and shows as "7,46", while 8.0 shows as
    // "8".
    v = std::round(v * 100.0) / 100.0;
    // Rounding -0.001 gives a negative zero, which could show with a minus sign; this makes it a
    // plain zero.
    if (std::fabs(v) < 0.005)
        v = 0.0;
    return local.toString(v, 'f', QLocale::FloatingPointShortest);
}

QString DataTela(const QString& aaaammdd)
{
    // "20240315" becomes "15/03/2024". An empty text would give "//", so CarregaMatriz calls this
    // only for rows that have a day.
    return aaaammdd.mid(6, 2) + QLatin1Char('/') + aaaammdd.mid(4, 2) + QLatin1Char('/') + aaaammdd.left(4);
}

QLabel* Rotulo(QWidget* pai, const QString& texto, Qt::Alignment alinhamento = Qt::AlignCenter)
{
    auto* l = new QLabel(texto, pai);
    l->setAlignment(alinhamento);
    return l;
}

QLabel* Valor(QWidget* pai, const QString& nome, int largura)
{
    QLabel* l = CriaMoldura(pai, nome, largura);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// The base class is initialised before d_, so d.nome and d.titulo are read before d is moved from;
// the body has to use d_ from there on.
frmMovMPSTurnos::frmMovMPSTurnos(Contexto& c, const QString& subcentro, DiferencasTurnos d, QWidget* pai)
    : FormEntrada(c, d.nome, d.titulo, pai), d_(std::move(d)), subcentro_(Pad(subcentro, 15))
{
    // The caption as it is, without the user, company and time of the other forms.
    setWindowTitle(d_.titulo);
    txtSubCentro = CriaMoldura(this, u"txtSubCentro"_s, 15);
    txtDescricaoSubCentro = CriaMoldura(this, u"txtDescriçãoSubCentro"_s);
    lblPlanejador = CriaMoldura(this, u"lblPlanejador"_s, 8);
    lblMOD = Valor(this, u"lblMOD"_s, 10);
    lblDemanda = Valor(this, u"lblDemanda"_s, 10);
    lblCapacidade = Valor(this, u"lblCapacidade"_s, 10);
    lblDiferenca = Valor(this, u"lblDiferença"_s, 10);
    cmdDesmarcaTurnos = adicionaBotao(u"cmdDesmarcaTurnos"_s, u"Desmarca &Turnos"_s,
                                      u"Desmarcar todos os turnos do período"_s);
    cmdImprimir = adicionaBotao(u"cmdImprimir"_s, u"&Imprimir"_s,
                                u"Imprimir a tela de turnos"_s);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Alterar Cadastro de Turnos para o Subcentro"_s);

    // These captions are made by hand, unlike "Capacidade", because the loop below hides them
    // together with their values when the form shows no demand.
    auto* rotMod = Rotulo(this, u"MOD"_s, Qt::AlignRight | Qt::AlignVCenter);
    auto* rotDemanda = Rotulo(this, u"Demanda"_s, Qt::AlignRight | Qt::AlignVCenter);
    auto* rotDiferenca = Rotulo(this, u"Diferença"_s, Qt::AlignRight | Qt::AlignVCenter);
    linhaEntrada({u"Subcentro de Trabalho"_s, txtSubCentro, {txtDescricaoSubCentro, 4},
                  u"Planejador"_s, lblPlanejador});
    linhaEntrada({rotMod, lblMOD, rotDemanda, lblDemanda, u"Capacidade"_s, lblCapacidade, rotDiferenca,
                  lblDiferenca});
    entradas()->setColumnStretch(9, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{rotMod, lblMOD, rotDemanda, lblDemanda, rotDiferenca, lblDiferenca})
        w->setVisible(d_.comDemanda);
    // Comes after the loop above, so "MOD" stays hidden here even when comDemanda is true; demand
    // and difference are not touched.
    if (d_.somenteLeitura)
        for (QWidget* w : std::initializer_list<QWidget*>{rotMod, lblMOD, cmdDesmarcaTurnos, cmdAlterar, cmdLimpar()})
            w->hide();

    // The shift windows at their own width, on the left.
    auto* faixaJanelas = new QWidget(this);
    auto* lfaixa = new QHBoxLayout(faixaJanelas);
    lfaixa->setContentsMargins(0, 0, 0, 0);
    quadroJanelas_ = new QGroupBox(u"Especificação dos Turnos"_s, faixaJanelas);
    lfaixa->addWidget(quadroJanelas_);
    quadroJanelas_->hide(); // shown by a load that finds shift windows
    lfaixa->addStretch(1);
    auto* janelas = new QGridLayout(quadroJanelas_);
    janelas->setContentsMargins(6, 2, 6, 2);
    janelas->setVerticalSpacing(0);
    // Five windows to a row: n = 4 ends the first row, and n = 5 starts the second at column 0.
    for (int n = 0; n < 9; ++n) {
        lblTurno[n] = new QLabel(quadroJanelas_);
        lblTurno[n]->setObjectName(u"lblTurno%1"_s.arg(n + 1));
        janelas->addWidget(lblTurno[n], n / 5, n % 5);
    }
    adicionaCorpo(faixaJanelas);
    adicionaCorpo(criaMatriz(), 1);

    // The week totals three to a row: a month that touches six weeks fits the screen.
    auto* semanas = new QWidget(this);
    auto* lsem = new QGridLayout(semanas);
    lsem->setContentsMargins(0, 0, 0, 0);
    lsem->setVerticalSpacing(2);
    // Each week takes two columns, caption and total: w = 4 goes to row 1, columns 2 and 3. Column
    // 6, past the last pair, takes the free width.
    for (int w = 0; w < kSemanas; ++w) {
        lblSemana[w] = new QLabel(semanas);
        lblSemana[w]->setObjectName(u"lblSemana%1"_s.arg(w + 1));
        lblTotalSemana[w] = Valor(semanas, u"lblTotalSemana%1"_s.arg(w + 1), 8);
        lsem->addWidget(lblSemana[w], w / 3, (w % 3) * 2);
        lsem->addWidget(lblTotalSemana[w], w / 3, (w % 3) * 2 + 1);
    }
    lsem->setColumnStretch(6, 1);
    adicionaCorpo(semanas);

    connect(cmdDesmarcaTurnos, &QPushButton::clicked, this, &frmMovMPSTurnos::cmdDesmarcaTurnos_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSTurnos::cmdAlterar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovMPSTurnos::cmdImprimir_Click);
    aoLimpar([this] { CarregaMatriz(); }, cmdLimpar());
    setTabOrder(cmdLimpar(), cmdFim());

    // Last in the constructor, because CarregaMatriz writes to widgets made in all the steps
    // above.
    if (d_.carregaAoAbrir)
        CarregaMatriz();
}

// Makes the headings and the rows of both blocks and keeps the pointers in the member arrays; no
// day is known yet. Grid row 0 has the "Turnos" heading, row 1 the column headings, and the days
// start at row 2.
QWidget* frmMovMPSTurnos::criaMatriz()
{
    // The matrix at its own width, on the left.
    auto* faixa = new QWidget(this);
    auto* lfaixa = new QHBoxLayout(faixa);
    lfaixa->setContentsMargins(0, 0, 0, 0);
    auto* matriz = new QWidget(faixa);
    matriz->setObjectName(u"fraMatriz"_s);
    lfaixa->addWidget(matriz, 0, Qt::AlignTop);
    lfaixa->addStretch(1);
    auto* g = new QGridLayout(matriz);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(0);
    // Per block: week, date, nine shifts, hours, headcount; a gap column between the blocks.
    constexpr int kColunasBloco = 13;
    // The headings show with the days they head (none before a subcentre is read), in their
    // place meanwhile.
    const auto cabecalho = [this, matriz](const QString& texto) {
        QLabel* l = Rotulo(matriz, texto);
        QSizePolicy p = l->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        l->setSizePolicy(p);
        l->hide();
        cabecalhosMatriz_ << l;
        return l;
    };
    for (int bloco = 0; bloco < 2; ++bloco) {
        // The first block starts at column 0 and the second at 14, with column 13 as the gap.
        // Within a block the shifts take columns 2 to 10, the hours 11 and the headcount 12.
        const int c0 = bloco * (kColunasBloco + 1);
        g->addWidget(cabecalho(u"Sem."_s), 1, c0);
        g->addWidget(cabecalho(u"Turnos"_s), 0, c0 + 2, 1, 9);
        for (int n = 0; n < 9; ++n)
            g->addWidget(cabecalho(QString::number(n + 1)), 1, c0 + 2 + n);
        g->addWidget(cabecalho(u"Tot. Hs"_s), 1, c0 + 11);
        g->addWidget(cabecalho(u"Tot.MOD"_s), 1, c0 + 12);
        if (bloco == 0)
            g->setColumnMinimumWidth(kColunasBloco, 24);
    }
    for (int k = 0; k < kMaxDiasMatriz; ++k) {
        const int bloco = k < kDiasPorBloco ? 0 : 1;
        // k = 15 is the last row on the left, grid row 17; k = 16 goes back to grid row 2 on the
        // right.
        const int linha = 2 + (bloco == 0 ? k : k - kDiasPorBloco);
        const int c0 = bloco * (kColunasBloco + 1);
        txtSemana[k] = CriaCaixaTexto(matriz, u"txtSemana%1"_s.arg(k + 1), 2);
        txtDia[k] = CriaCaixaTexto(matriz, u"txtDia%1"_s.arg(k + 1), 10);
        SoExibe({txtSemana[k], txtDia[k]});
        for (QLineEdit* e : {txtSemana[k], txtDia[k]}) {
            e->setAlignment(Qt::AlignCenter);
            // Measured with one digit more than the text needs, plus 12 pixels, so that a full
            // date is not cut in the current font.
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(e == txtDia[k] ? u"00/00/00000"_s
                                                                             : u"000"_s) +
                             12);
        }
        g->addWidget(txtSemana[k], linha, c0);
        g->addWidget(txtDia[k], linha, c0 + 1);
        for (int n = 0; n < 9; ++n) {
            auto* b = new QCheckBox(matriz);
            // The name gives the shift first and the day second, both from 1, while the array is
            // indexed day first from 0: chkTurno[0][2] is "chkTurno3_1".
            b->setObjectName(u"chkTurno%1_%2"_s.arg(n + 1).arg(k + 1));
            chkTurno[k][n] = b;
            // Read-only: the box shows the day's shift as it is and takes no click.
            if (d_.somenteLeitura) {
                b->setAttribute(Qt::WA_TransparentForMouseEvents);
                b->setFocusPolicy(Qt::NoFocus);
            }
            g->addWidget(b, linha, c0 + 2 + n, Qt::AlignCenter);
            // The clicked signal comes from the user's action and not from setChecked, so filling
            // the boxes in code does not run turnoClicado.
            connect(b, &QCheckBox::clicked, this, [this, k, n](bool marcado) { turnoClicado(k, n, marcado); });
        }
        lblTotal[k] = Valor(matriz, u"lblTotal%1"_s.arg(k + 1), 6);
        lblTotalMod[k] = Valor(matriz, u"lblTotalMod%1"_s.arg(k + 1), 5);
        g->addWidget(lblTotal[k], linha, c0 + 11);
        g->addWidget(lblTotalMod[k], linha, c0 + 12);
    }
    return faixa;
}

// Reads the period and the matrix, then repaints header, windows, days and totals. Ticks live only
// in matriz_ until saved, so this replaces them with what the database has.
void frmMovMPSTurnos::CarregaMatriz()
{
    Contexto& c = ctx();
    // Asked again at each load, so a change made in the opener is followed; without a function the
    // dates are empty and the figures zero.
    periodo_ = d_.periodo ? d_.periodo() : PeriodoTurnos{};
    try {
        matriz_ = LeMatrizTurnos(c, {subcentro_, periodo_.dataIni, periodo_.dataFim, d_.versao, d_.ordem});
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    const MatrizTurnos& m = matriz_;
    txtSubCentro->setText(subcentro_);
    txtDescricaoSubCentro->setText(m.descricao);
    lblPlanejador->setText(m.planejador);
    lblMOD->setText(ocupacao::FormataValor(periodo_.mod));
    lblDemanda->setText(ocupacao::FormataValor(periodo_.demanda));
    bool algumaJanela = false;
    for (int n = 0; n < 9; ++n) {
        lblTurno[n]->setText(m.janelas[n]);
        lblTurno[n]->setVisible(!m.janelas[n].isEmpty());
        algumaJanela = algumaJanela || !m.janelas[n].isEmpty();
    }
    // No shift windows (no subcentre read yet): no empty frame.
    quadroJanelas_->setVisible(algumaJanela);
    for (QLabel* l : std::as_const(cabecalhosMatriz_))
        l->setVisible(!m.dias.isEmpty());
    // Runs over all the rows, not just the loaded days, so that a shorter period clears and hides
    // what a longer one left behind.
    for (int k = 0; k < kMaxDiasMatriz; ++k) {
        const bool temDia = k < m.dias.size();
        const DiaMatriz* d = temDia ? &m.dias[k] : nullptr;
        txtDia[k]->setText(temDia ? DataTela(d->data) : QString());
        // Only a day with a week number above zero shows one; totaliza takes the same days as the
        // starts of its weeks.
        txtSemana[k]->setText(temDia && d->semana > 0 ? QString::number(d->semana) : QString());
        txtDia[k]->setVisible(temDia);
        txtSemana[k]->setVisible(!txtSemana[k]->text().isEmpty());
        lblTotal[k]->setVisible(temDia);
        lblTotalMod[k]->setVisible(temDia);
        for (int n = 0; n < 9; ++n) {
            QCheckBox* b = chkTurno[k][n];
            b->setChecked(temDia && d->turnos[n]);
            b->setVisible(temDia);
            // A day that is not productive shows its ticks but cannot be changed by a click.
            b->setEnabled(!temDia || d->produtivo);
        }
        // mostraDia indexes matriz_.dias without a check, so it may only be called for a day that
        // exists.
        if (temDia)
            mostraDia(k);
    }
    totaliza();
    // A read-only form ends here, without the save button's state or the warning about incomplete
    // data.
    if (d_.somenteLeitura) {
        foca({cmdFim()});
        return;
    }
    cmdAlterar->setEnabled(!m.semMaquinas);
    // No subcentre named yet (a form with filters of its own, cleared): nothing to warn of.
    if (m.semMaquinas && !subcentro_.trimmed().isEmpty())
        adverte(kMsgCadastroIncompleto);
    foca({cmdLimpar()});
}

// Only stores the code; the screen and matriz_ stay on the former subcentre until CarregaMatriz
// runs. As the save combines subcentro_ with matriz_, a load has to come between this call and
// "&Alterar".
void frmMovMPSTurnos::defineSubcentro(const QString& subcentro) { subcentro_ = Pad(subcentro, 15); }

// Calculates from matriz_ and not from the boxes, so a tick must be stored there first. It leaves
// the week totals alone: the caller runs totaliza afterwards, once for however many days changed.
void frmMovMPSTurnos::mostraDia(int k)
{
    const DiaMatriz& d = matriz_.dias[k];
    lblTotal[k]->setText(Texto(CapacidadeDia(ctx(), matriz_, d)));
    lblTotalMod[k]->setText(QString::number(ModDia(matriz_, d)));
}

void frmMovMPSTurnos::totaliza()
{
    const QVector<double> semanas = CapacidadeSemanas(ctx(), matriz_);
    double capacidade = 0;
    int w = 0;
    // Captions are matched to totals by position: if the days with a week number carry 9, 10 and
    // 11, the first three captions name those weeks and take semanas[0] to semanas[2]. The limit
    // on w keeps the captions within the six labels.
    for (int k = 0; k < matriz_.dias.size(); ++k)
        if (matriz_.dias[k].semana > 0 && w < kSemanas) {
            lblSemana[w]->setText(u"Semana "_s + QString::number(matriz_.dias[k].semana));
            ++w;
        }
    for (int i = 0; i < kSemanas; ++i) {
        // A week needs both a caption and a total to be shown, and only shown weeks add to the
        // capacity, so the sum agrees with what is on the screen.
        const bool mostra = i < w && i < semanas.size();
        lblSemana[i]->setVisible(mostra);
        lblTotalSemana[i]->setVisible(mostra);
        lblTotalSemana[i]->setText(Texto(mostra ? semanas[i] : 0));
        if (mostra)
            capacidade += semanas[i];
    }
    lblCapacidade->setText(Texto(capacidade));
    // Negative when the demand is greater: a capacity of 160 against a demand of 175.5 shows
    // "-15,5".
    lblDiferenca->setText(Texto(capacidade - periodo_.demanda));
}

void frmMovMPSTurnos::turnoClicado(int k, int n, bool marcado)
{
    // The boxes exist for the longest period, so a position past the loaded days is ignored.
    if (k >= matriz_.dias.size())
        return;
    // Stored before the two calls below, which read the matrix again.
    matriz_.dias[k].turnos[n] = marcado;
    mostraDia(k);
    totaliza();
}

void frmMovMPSTurnos::cmdDesmarcaTurnos_Click()
{
    for (int k = 0; k < matriz_.dias.size(); ++k) {
        // The matrix and the boxes are cleared separately, since setChecked does not pass through
        // turnoClicado. Days that are not productive are cleared too, and the database is
        // unchanged until "&Alterar".
        matriz_.dias[k].turnos.fill(false);
        for (QCheckBox* b : chkTurno[k])
            b->setChecked(false);
        mostraDia(k);
    }
    totaliza();
}

void frmMovMPSTurnos::cmdAlterar_Click()
{
    const MatrizTurnos& m = matriz_;
    // Without machines or days there is no matrix to write.
    if (m.semMaquinas || m.dias.isEmpty())
        return;
    // The rows to write are worked out before the save and copied into the function, which
    // therefore does not depend on matriz_ while it runs.
    const capacidade::TurnosSubcentro t = TurnosParaGravar(ctx(), m, subcentro_);
    const Gravacao g = grava([t](Contexto& c) -> QString {
        const capacidade::Resultado r = capacidade::GravaTurnos(c, t);
        // GravaTurnos returns its error in the result; throwing it makes it leave the function as
        // an exception, so grava does not get the empty text of a normal end.
        if (r.erro)
            throw *r.erro;
        return {};
    });
    // A refused save keeps the ticks on the screen.
    if (g == Gravacao::Feita)
        CarregaMatriz();
}

// Cancelling the dialog or failing the orientation check skips the printing, and the focus goes to
// the closing button either way.
void frmMovMPSTurnos::cmdImprimir_Click()
{
    if (plat::MostraDialogoImpressao(this) && ConfereOrientacao(plat::Retrato)) {
        // Taken after the dialog and the check, so the picture is the form as it stands then,
        // ticks not yet saved included.
        const QPixmap imagem = grab();
        std::unique_ptr<QPrinter> impressora = plat::CriaImpressora(plat::TelaOptImp());
        QPainter p;
        // begin returns false when the printer cannot be started, and then nothing is drawn.
        if (p.begin(impressora.get())) {
            const QRect pagina = p.viewport();
            // The window across the page, its proportions kept.
            const QSize tamanho = imagem.size().scaled(pagina.size(), Qt::KeepAspectRatio);
            // Drawn from the top left corner: a window of 800 by 600 on a page of 2000 by 3000
            // becomes 2000 by 1500, and the rest of the page stays blank.
            p.drawPixmap(QRect(pagina.topLeft(), tamanho), imagem);
            p.end();
        }
    }
    foca({cmdFim()});
}

// Opens the form with the default differences apart from the name and the period. It is created
// without a parent, so its lifetime is up to the caller.
frmMovMPSTurnos* frmMovMPSTurnos::daAnalise(FormOcupacao& analise, const QString& subcentro, const QString& nome)
{
    DiferencasTurnos d;
    d.nome = nome;
    // The period and the row's figures as the analysis has them when the matrix loads.
    d.periodo = [a = QPointer<FormOcupacao>(&analise)]() -> PeriodoTurnos {
        // The QPointer becomes null when the analysis is destroyed; a later load then gets empty
        // dates and zero figures instead of reading a form that is gone.
        if (!a)
            return {};
        const auto aaaammdd = [](const QString& ddmmaaaa) -> QString {
            // The analysis gives day, month and year without separators: "15032024" becomes
            // "20240315".
            return ddmmaaaa.mid(4, 4) + ddmmaaaa.mid(2, 2) + ddmmaaaa.left(2);
        };
        const Registro& r = a->linhaEscolhida();
        // The values follow the field order of PeriodoTurnos, demand before headcount; both are
        // doubles, so swapping them would still compile.
        return {aaaammdd(a->dataInicial()), aaaammdd(a->dataFinal()), r.numero(u"Demanda"_s),
                r.numero(u"MOD"_s)};
    };
    return new frmMovMPSTurnos(analise.ctx(), subcentro, std::move(d));
}

} // namespace qor
