/*
 * Shows and changes the shifts of one subcentre for one month, on top of the matrix form
 * frmMovMPSTurnos. The period is checked first, then the subcentre, and passing the second check
 * loads the matrix and switches the buttons on. Change and copy both run the two checks again
 * through revalida, which keeps the ticks on screen, before calling the base's cmdAlterar_Click.
 * Copy then opens a range dialog, and its callback continues in copiaPara. Entering the period box
 * clears everything.
 */
#include "sfc/tabelas/frmMovSFCTurnos.h"

#include "common/base/Datas.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "common/capacidade/MatrizTurnos.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/plano/FiltroPlano.h"
#include "sfc/tabelas/CopiaTurnos.h"
#include "sfc/tabelas/frmMovSFCCopiaTurnos.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

DiferencasTurnos Diferencas(std::function<PeriodoTurnos()> periodo)
{
    DiferencasTurnos d;
    d.nome = u"frmMovSFCTurnos"_s;
    d.titulo = u"Turnos no Subcentro de Trabalho no período"_s;
    d.versao = turnos::VersaoJanelas::Ano;
    d.comDemanda = false;
    d.carregaAoAbrir = false;
    // Kept as a function because the month is typed long after the base form is built; the base
    // gets the current range at each call.
    d.periodo = std::move(periodo);
    return d;
}

// The entry rows one row down (room for a row of filters on top).
void DesceLinhas(QGridLayout* g)
{
    struct Peca {
        QLayoutItem* item;
        int linha, coluna, linhas, colunas;
    };
    QVector<Peca> pecas;
    // Runs from the end because takeAt moves the later items down one index. The position is read
    // before the item is taken, as the layout forgets it afterwards.
    for (int i = g->count() - 1; i >= 0; --i) {
        Peca p{nullptr, 0, 0, 0, 0};
        g->getItemPosition(i, &p.linha, &p.coluna, &p.linhas, &p.colunas);
        p.item = g->takeAt(i);
        pecas.append(p);
    }
    // Put back only once the grid is empty, so moved and unmoved items never share a cell: row 0
    // goes to row 1, and row 0 is left free.
    for (const Peca& p : pecas)
        g->addItem(p.item, p.linha + 1, p.coluna, p.linhas, p.colunas, p.item->alignment());
}

} // namespace

frmMovSFCTurnos::frmMovSFCTurnos(Contexto& c, QWidget* pai)
    : frmMovMPSTurnos(c, QString(), Diferencas([this] {
                          // Reads txtPeriodoIni, which is created in the body below, so the
                          // function must not be called while the base is being constructed.
                          const QString m = mes();
                          if (m.isEmpty())
                              return PeriodoTurnos{};
                          const QDate d = QDate::fromString(m + u"01"_s, u"yyyyMMdd"_s);
                          // First and last day of the month: for 02/2024, mes() gives 202402 and
                          // the range is 20240201 to 20240229 (29 days, so 28 are added to the
                          // first).
                          return PeriodoTurnos{m + u"01"_s, d.addDays(d.daysInMonth() - 1).toString(u"yyyyMMdd"_s), 0, 0};
                      }),
                      pai)
{
    defineTitulo(titulo());
    txtPeriodoIni = CriaCaixaTexto(this, u"txtPeriodoIni"_s, 7);
    // The 0 positions of the mask are optional digits, so an incomplete month can be entered and
    // it is checaPeriodo that refuses it.
    txtPeriodoIni->setInputMask(u"00/0000; "_s);
    txtSubCentroFiltro = CriaCaixaTexto(this, u"txtSubCentro"_s, 15);
    // The matrix's own subcentre frame gives way to the box.
    txtSubCentro->setObjectName(u"lblSubCentroMatriz"_s);
    txtSubCentro->hide();
    // The label is found by its caption, so a changed caption in the base form would leave it
    // visible.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QLatin1String("Subcentro de Trabalho"))
            l->hide();
    // Must come before the filter widgets are added, or they would be moved down too.
    DesceLinhas(entradas());
    entradas()->addWidget(new QLabel(u"Período"_s, this), 0, 0);
    entradas()->addWidget(txtPeriodoIni, 0, 1, Qt::AlignLeft);
    entradas()->addWidget(new QLabel(u"Subcentro"_s, this), 0, 2);
    entradas()->addWidget(txtSubCentroFiltro, 0, 3, Qt::AlignLeft);
    cmdFim()->setText(u"&Fim"_s);
    cmdCopia = adicionaBotao(u"cmdCopia"_s, u"&Copia"_s,
                             u"Copia os turnos do Subcentro para outros Subcentros"_s);
    // The period and the subcentre come first: the form opens in the period.
    PoeNaFrenteDaTabulacao(this, {txtPeriodoIni, txtSubCentroFiltro});

    entrada(txtPeriodoIni, u"Informe o período, (mês/ano)."_s, [this] { return checaPeriodo(); });
    entrada(txtSubCentroFiltro,
            u"Informe o código do Subcentro. F2 - Consulte Subcentros com OPs programadas para o período "
                           "informado, <Enter> para Consultar os turnos no Subcentro informado."_s,
            [this] { return checaSubcentro(); });
    LigaListaSelecao(c, txtSubCentroFiltro, u"Selecione um Subcentro"_s,
                     [this] { return sfc::SqlSubcentrosComSequencia(ctx()); });
    aoFocar(txtPeriodoIni, [this] { limpaTudo(); });
    // A month typed with a two-digit year gets its century as the box is left.
    aoSair(txtPeriodoIni, [this] {
        QString d = txtPeriodoIni->text().remove(QLatin1Char('/')).trimmed();
        if (d.size() == 4)
            txtPeriodoIni->setText(ExpandeAnoMes(d));
    });
    aoFocar(txtSubCentroFiltro, [this] { botoes(false); });
    aoLimpar([this] { limpaTudo(); }, txtPeriodoIni);
    // Cuts the connections from the button to this form, the base's own click handler included,
    // which would otherwise run without revalida. It has to precede the connect below, or that one
    // would be cut as well.
    disconnect(cmdAlterar, nullptr, this, nullptr);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovSFCTurnos::cmdAlterarMes_Click);
    connect(cmdCopia, &QPushButton::clicked, this, &frmMovSFCTurnos::cmdCopia_Click);
    botoes(false);
}

// The typed month in year-first order: 02/2024 gives 202402. Anything but six digits with a month
// from 1 to 12 gives an empty string, which the period function turns into an empty PeriodoTurnos.
QString frmMovSFCTurnos::mes() const
{
    const QString d = txtPeriodoIni->text().remove(QLatin1Char('/')).trimmed();
    const int m = d.left(2).toInt();
    if (d.size() != 6 || m < 1 || m > 12)
        return {};
    return d.mid(2, 4) + d.left(2);
}

void frmMovSFCTurnos::botoes(bool ligados)
{
    for (QPushButton* b : {cmdAlterar, cmdCopia, cmdImprimir})
        b->setEnabled(ligados);
}

void frmMovSFCTurnos::limpaTudo()
{
    if (limpando_)
        return;
    // Giving the focus back below can enter the period box, whose focus step is this same method;
    // the flag stops that second round, so it is lowered last.
    limpando_ = true;
    // The empty matrix is shown where the user is: typing goes on into the period.
    QPointer<QWidget> foco = QApplication::focusWidget();
    botoes(false);
    txtPeriodoIni->clear();
    txtSubCentroFiltro->clear();
    // The subcentre and the period are both empty by now, so the load that follows shows an empty
    // matrix.
    defineSubcentro(QString());
    CarregaMatriz();
    // Repeated so that the buttons end up off whatever the load did to them.
    botoes(false);
    if (foco && QApplication::focusWidget() != foco)
        foca({foco.data()});
    limpando_ = false;
}

bool frmMovSFCTurnos::checaPeriodo()
{
    const QString d = txtPeriodoIni->text().remove(QLatin1Char('/')).trimmed();
    if (d.isEmpty())
        return recusa(txtPeriodoIni, u"Período inválido, não pode estar em branco"_s);
    const int mesDigitado = d.left(2).toInt();
    if (d.size() < 2 || mesDigitado < 1 || mesDigitado > 12)
        return recusa(txtPeriodoIni, u"Mês inválido, verifique e corrija"_s);
    QString ano = d.mid(2);
    if (ano.size() == 2)
        ExpandeAnoMes(ano);
    if (ano.size() != 4 || !QDate::fromString(u"01"_s + d.left(2) + ano, u"ddMMyyyy"_s).isValid())
        return recusa(txtPeriodoIni, u"Período inválido, formato incorreto"_s);
    txtPeriodoIni->setText(d.left(2) + ano);
    // Focus moves on only for a real Enter; in validation or revalida the caller decides where it
    // goes.
    if (!emValidacao() && !revalidando_)
        foca({txtSubCentroFiltro});
    return true;
}

bool frmMovSFCTurnos::checaSubcentro()
{
    if (txtSubCentroFiltro->text().trimmed().isEmpty()) {
        adverte(u"Verifique o Subcentro informado"_s, plat::Icone::Nenhum);
        // Not foca(): the period's focus steps clear the form, and a period that has the focus
        // already keeps what it shows.
        txtPeriodoIni->setFocus();
        return false;
    }
    QString codigo = txtSubCentroFiltro->text();
    TiraApostrofo(codigo);
    // The box keeps the cleaned code padded to 15, the same text that the lookup and
    // defineSubcentro receive.
    txtSubCentroFiltro->setText(Pad(codigo, 15));
    std::optional<QString> descricao;
    try {
        descricao = sfc::SubcentroComSequencia(ctx(), txtSubCentroFiltro->text());
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    if (!descricao) {
        adverte(u"Não existem OPs com produtos seqüêncializados para o Subcentro/Período informado."_s,
                plat::Icone::Nenhum);
        return false;
    }
    // Checked again before a save: the matrix shown (with its ticks) stays.
    if (!revalidando_ && !emValidacao()) {
        defineSubcentro(txtSubCentroFiltro->text());
        CarregaMatriz();
    }
    botoes(true);
    // Comes after botoes(true) to take two buttons back: without machines just printing stays
    // available.
    if (matriz().semMaquinas) {
        cmdAlterar->setEnabled(false);
        cmdCopia->setEnabled(false);
    }
    return true;
}

bool frmMovSFCTurnos::revalida()
{
    // While the flag is up the two checks neither move the focus nor reload the matrix, which
    // would drop unsaved ticks. The subcentre is not looked at when the period fails.
    revalidando_ = true;
    const bool ok = checaPeriodo() && checaSubcentro();
    revalidando_ = false;
    return ok;
}

void frmMovSFCTurnos::cmdAlterarMes_Click()
{
    {
        TravaLimparFim trava(this);
        if (!revalida())
            return;
    }
    frmMovMPSTurnos::cmdAlterar_Click();
}

void frmMovSFCTurnos::cmdCopia_Click()
{
    TravaLimparFim trava(this);
    if (!revalida())
        return;
    frmMovMPSTurnos::cmdAlterar_Click();
    // The dialog asks the range; the copy runs once it hands it back (or is cancelled).
    const QString m = mes(), origem = subcentro();
    // The trava ends with this method while the dialog is still open, so the disabling is asked
    // for separately and paired with HabilitaLimparFim on both ways out: the cancel branch and
    // copiaPara.
    DesabilitaLimparFim(this);
    // The matrix is read again in copiaPara, so it must not change while the dialog is open.
    setEnabled(false);
    copia_ = new frmMovSFCCopiaTurnos(
        ctx(), m, origem, txtDescricaoSubCentro->text(),
        [this, m, origem](std::optional<sfc::FaixaSubcentros> faixa) {
            setEnabled(true);
            if (!faixa) {
                HabilitaLimparFim(this);
                adverte(kMsgCopiaCancelada);
                return;
            }
            copiaPara(m, origem, faixa->inicial, faixa->final);
        });
    copia_->setAttribute(Qt::WA_DeleteOnClose);
    copia_->show();
}

void frmMovSFCTurnos::copiaPara(const QString& m, const QString& origem, const QString& inicial, const QString& final)
{
    // Not switched on again here; checaSubcentro does that when the subcentre is next confirmed.
    botoes(false);
    sfc::ResultadoCopia r;
    {
        Ampulheta a;
        try {
            const QStringList destinos = sfc::SubcentrosDestino(ctx(), m, origem, {inicial, final});
            r = sfc::CopiaTurnos(ctx(), turnos::TurnosParaGravar(ctx(), matriz(), origem), m, destinos);
        } catch (const plat::Erro& e) {
            // A thrown error is stored where CopiaTurnos puts its own, so both are reported at the
            // one place below, after the wait cursor has gone.
            r.erro = e;
        }
    }
    // One warning for each blocked entry: two entries give the same message twice.
    for (int i = 0; i < r.bloqueados.size(); ++i)
        adverte(kMsgRegistroBloqueado);
    HabilitaLimparFim(this);
    if (r.erro)
        ErroEncerra(this, *r.erro);
}

} // namespace qor
