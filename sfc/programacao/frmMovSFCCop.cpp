/*
 * Two entry forms that start batch runs over production orders: one prepares new orders and takes
 * no input, the other recalculates operation dates for a range of start dates and order numbers.
 * Each button handler passes GravaEntrada a callable that does the work and fills a result held by
 * the handler. Afterwards both go through the same steps: stop if the program is ending or the run
 * failed, report the outcome, then enable the button again and set the focus.
 */
#include "sfc/programacao/frmMovSFCCop.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "sfc/programacao/Adequacao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QString kBotaoCalcular = u"cmdCalcular"_s;

const QString kFimExecucao = u"Fim de execução"_s;

// The order-number boxes as the run reads them: apostrophes out, zeros on the left to ten.
QString NumeroOP(QLineEdit* e)
{
    QString t = e->text();
    TiraApostrofo(t);
    // Ten zeros go in front and the last ten characters are kept: "123" becomes "0000000123" and
    // an empty box "0000000000". The fixed width lets order numbers be compared as text.
    return QString(u"0000000000"_s + t.trimmed()).right(10);
}

// The run's end shared by both forms: the failures it recorded, the end of the program after a
// failure for the standard error box.
bool FimDaCorrida(FormBase& f, const sfc::ResultadoAdequacao& r)
{
    // Called whether or not r.falha is set, and before the program is told to end, so the recorded
    // failures are shown first.
    MostraFalhas(f.ctx());
    if (r.falha) {
        f.encerraPrograma();
        return false;
    }
    return true;
}

} // namespace

// ---- 3.1.2 --------------------------------------------------------------------------------------

frmMovSFCCop::frmMovSFCCop(Contexto& c, QWidget* pai)
    : FormEntrada(c, u"frmMovSFCCop"_s, u"Adequação de Novas Ordens de Produção"_s, pai)
{
    auto* texto = new QLabel(u"Inclui informações necessarias para Programação de datas das Operações em "
                                            "Ordens de Produção com produtos sequencializados"_s,
                             this);
    texto->setObjectName(u"lblPeríodo"_s);
    texto->setWordWrap(true);
    adicionaCorpo(texto);
    cmdCalcular = adicionaBotao(kBotaoCalcular, u"&Incluir"_s,
                                u"Trata Novas Ordens de Produção"_s);
    cmdFim()->setText(u"&Fim"_s);
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovSFCCop::cmdCalcular_Click);
    // Clearing enables the button again, since the click handler disables it while it works.
    aoLimpar([this] { cmdCalcular->setEnabled(true); }, cmdCalcular);
    posiciona(520, 170);
}

void frmMovSFCCop::cmdCalcular_Click()
{
    sfc::ResultadoAdequacao r;
    // The empty second argument stands where frmMovSFCRop passes its field checks; this form has
    // no fields to check. The result is captured by reference because it is still needed after
    // GravaEntrada returns.
    const Gravacao g = GravaEntrada(*this, {}, [this, &r](Contexto& c) {
        cmdCalcular->setEnabled(false);
        if (linhaDica())
            linhaDica()->setText(u"Tratando Novas Ordens de Produção"_s);
        r = sfc::AdequaNovasOrdens(c);
        // The text is returned only when the run succeeded without finding an order. After a
        // failure it stays empty and FimDaCorrida does the reporting.
        return r.ordens == 0 && !r.falha ? u"Não existem OPs a alterar."_s : QString();
    });
    // The test order matters: on Encerra FimDaCorrida is not called at all, and in both cases the
    // handler returns without touching the controls again.
    if (g == Gravacao::Encerra || !FimDaCorrida(*this, r))
        return;
    // Replaces the progress text in every remaining case: with the end message if orders were
    // changed, otherwise with nothing.
    if (linhaDica())
        linhaDica()->setText(g == Gravacao::Feita && r.ordens > 0 ? kFimExecucao : QString());
    cmdCalcular->setEnabled(true);
    foca({cmdCalcular});
}

// ---- 3.1.3 --------------------------------------------------------------------------------------

frmMovSFCRop::frmMovSFCRop(Contexto& c, QWidget* pai)
    : FormEntrada(c, u"frmMovSFCRop"_s, u"Recalcula datas das operações pela demanda"_s, pai)
{
    txtInicial = CriaCaixaData(this, u"txtInicial"_s);
    txtFinal = CriaCaixaData(this, u"txtFinal"_s);
    txtOPInicial = CriaCaixaTexto(this, u"txtOPInicial"_s, 10);
    // The highest ten-digit number is the default, so an untouched box sets no practical upper
    // limit.
    txtOPFinal = CriaCaixaTexto(this, u"txtOPFinal"_s, 10, u"9999999999"_s);
    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({u"Início da OP"_s, {txtInicial, 1, esquerda}, {txtFinal, 1, esquerda}});
    linhaEntrada({u"OP"_s, {txtOPInicial, 1, esquerda}, {txtOPFinal, 1, esquerda}});
    entradas()->setColumnStretch(3, 1);
    cmdCalcular = adicionaBotao(kBotaoCalcular, u"&Recalcular"_s,
                                u"Recalcula datas das operações pela demanda a partir de parâmetros informados"_s);
    cmdFim()->setText(u"&Fim"_s);
    entrada(txtInicial, u"Informe a data de início das OPs inicial. F2 - Consulta Calendário."_s,
            [this] { return confereInicial(); });
    entrada(txtFinal, u"Informe a data de início das OPs final. F2 - Consulta Calendário."_s,
            [this] { return confereFinal(); });
    // The order boxes accept anything here; their padding and range check wait until
    // cmdCalcular_Click.
    entrada(txtOPInicial, u"Número da Ordem de Produção inicial. F2 - Consulta OPs."_s,
            []() -> Conferencia { return {}; });
    entrada(txtOPFinal, u"Número da Ordem de Produção final. F2 - Consulta OPs."_s,
            []() -> Conferencia { return {}; }, {cmdCalcular});
    for (QLineEdit* e : {txtInicial, txtFinal}) {
        LigaCalendarioData(c, e);
        aoSair(e, [e] { ExpandeCaixaData(e); });
    }
    for (QLineEdit* e : {txtOPInicial, txtOPFinal})
        LigaListaSelecao(c, e, u"Selecione uma OP"_s, [this] {
            // Read each time the list's SQL is built, so the list follows the dates now in the
            // boxes. A missing or invalid date is passed as an empty string instead of blocking
            // the list.
            const QString ini = DigitosData(txtInicial), fim = DigitosData(txtFinal);
            return sfc::SqlListaOrdensProgramadas(ctx(), DataValida(ini) ? DataSql(ini) : QString(),
                                                  DataValida(fim) ? DataSql(fim) : QString());
        });
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovSFCRop::cmdCalcular_Click);
    aoLimpar(
        [this] {
            txtInicial->clear();
            txtFinal->clear();
            txtOPInicial->clear();
            // Restores the default upper limit. Left empty, the box would be padded to
            // "0000000000" and the range refused for any higher initial number.
            txtOPFinal->setText(u"9999999999"_s);
            cmdCalcular->setEnabled(true);
        },
        txtInicial);
    posiciona(560, 200);
}

Conferencia frmMovSFCRop::confereInicial()
{
    const QString d = ExpandeCaixaData(txtInicial);
    // Tested before validity so that an empty box gets its own message and not the one for an
    // invalid date.
    if (d.trimmed().isEmpty())
        return Recusa{u"A data de início das OPs inicial deverá ser informada. Verifique e corrija."_s, txtInicial};
    if (!DataValida(d))
        return Recusa{u"Data inválida. Verifique e corrija."_s, txtInicial};
    DefineDigitosData(txtInicial, d);
    return {};
}

Conferencia frmMovSFCRop::confereFinal()
{
    const QString d = ExpandeCaixaData(txtFinal);
    if (d.trimmed().isEmpty())
        return Recusa{u"A data de início das OPs final deverá ser informada. Verifique e corrija."_s, txtFinal};
    if (!DataValida(d))
        return Recusa{u"Data final inválida. Verifique e corrija."_s, txtFinal};
    DefineDigitosData(txtFinal, d);
    // The initial date is checked again because the comparison below needs both dates valid. The
    // refusal returned here carries no text or box of its own.
    if (!confere(txtInicial))
        return Recusa{};
    // Equal dates pass, so a range of a single day is allowed.
    if (DataSql(d) < DataSql(DigitosData(txtInicial)))
        return Recusa{u"Data final deverá ser maior ou igual a inicial. Verifique e corrija."_s, txtFinal};
    return {};
}

void frmMovSFCRop::cmdCalcular_Click()
{
    sfc::ResultadoAdequacao r;
    bool recalculou = false;
    const Gravacao g = GravaEntrada(
        *this,
        [this] {
            // Padding comes before the comparison below, which is done on text: "9" would sort
            // after "10", but "0000000009" sorts before "0000000010". The padded numbers stay in
            // the boxes, where the run reads them.
            txtOPInicial->setText(NumeroOP(txtOPInicial));
            txtOPFinal->setText(NumeroOP(txtOPFinal));
            if (!validaCampos())
                return false;
            if (txtOPInicial->text() > txtOPFinal->text())
                return recusa(txtOPInicial, u"Número de OP final deve ser maior ou igual ao inicial"_s);
            return true;
        },
        [this, &r, &recalculou](Contexto& c) {
            cmdCalcular->setEnabled(false);
            if (linhaDica())
                linhaDica()->setText(u"Recalculando datas"_s);
            // The dates can be converted without further tests because validaCampos has already
            // accepted the fields.
            r = sfc::RecalculaDatas(c, {DataSql(DigitosData(txtInicial)), DataSql(DigitosData(txtFinal)),
                                        txtOPInicial->text(), txtOPFinal->text()});
            recalculou = r.ordens > 0;
            return r.ordens == 0 && !r.falha
                       ? u"Não existem OPs a recalcular para os parâmetros informados. Verifique e corrija"_s
                       : QString();
        });
    if (g == Gravacao::Encerra || !FimDaCorrida(*this, r))
        return;
    // The flag is set only inside the run, so it stays false, and no end message appears, if the
    // run never took place or found no order.
    if (recalculou)
        adverte(u"Fim de execução de recalculo"_s, plat::Icone::Nenhum);
    if (linhaDica())
        linhaDica()->clear();
    cmdCalcular->setEnabled(true);
    // After a refused entry the focus is not sent back to txtInicial, since the refusal may
    // concern another box, such as txtOPInicial.
    if (g != Gravacao::Invalida)
        foca({txtInicial});
}

} // namespace qor
