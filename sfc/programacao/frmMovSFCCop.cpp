#include "sfc/programacao/frmMovSFCCop.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Mensagens.h"
#include "sfc/programacao/Adequacao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace {

const QString kFimExecucao = QStringLiteral("Fim de execução");

// The order-number boxes as the run reads them: apostrophes out, zeros on the left to ten.
QString NumeroOP(QLineEdit* e)
{
    QString t = e->text();
    TiraApostrofo(t);
    return QString(QStringLiteral("0000000000") + t.trimmed()).right(10);
}

// The run's end shared by both forms: the failures it recorded, the end of the program after a
// failure for the standard error box.
bool FimDaCorrida(FormBase& f, const sfc::ResultadoAdequacao& r)
{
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
    : FormEntrada(c, QStringLiteral("frmMovSFCCop"), QStringLiteral("Adequação de Novas Ordens de Produção"), pai)
{
    auto* texto = new QLabel(QStringLiteral("Inclui informações necessarias para Programação de datas das Operações em "
                                            "Ordens de Produção com produtos sequencializados"),
                             this);
    texto->setObjectName(QStringLiteral("lblPeríodo"));
    texto->setWordWrap(true);
    adicionaCorpo(texto);
    cmdCalcular = adicionaBotao(QStringLiteral("cmdCalcular"), QStringLiteral("&Incluir"),
                                QStringLiteral("Trata Novas Ordens de Produção"));
    cmdFim()->setText(QStringLiteral("&Fim"));
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovSFCCop::cmdCalcular_Click);
    aoLimpar([this] { cmdCalcular->setEnabled(true); }, cmdCalcular);
    posiciona(520, 170);
}

void frmMovSFCCop::cmdCalcular_Click()
{
    sfc::ResultadoAdequacao r;
    const Gravacao g = GravaEntrada(*this, {}, [this, &r](Contexto& c) {
        cmdCalcular->setEnabled(false);
        if (linhaDica())
            linhaDica()->setText(QStringLiteral("Tratando Novas Ordens de Produção"));
        r = sfc::AdequaNovasOrdens(c);
        return r.ordens == 0 && !r.falha ? QStringLiteral("Não existem OPs a alterar.") : QString();
    });
    if (g == Gravacao::Encerra || !FimDaCorrida(*this, r))
        return;
    if (linhaDica())
        linhaDica()->setText(g == Gravacao::Feita && r.ordens > 0 ? kFimExecucao : QString());
    cmdCalcular->setEnabled(true);
    cmdCalcular->setFocus();
}

// ---- 3.1.3 --------------------------------------------------------------------------------------

frmMovSFCRop::frmMovSFCRop(Contexto& c, QWidget* pai)
    : FormEntrada(c, QStringLiteral("frmMovSFCRop"), QStringLiteral("Recalcula datas das operações pela demanda"), pai)
{
    txtInicial = CriaCaixaData(this, QStringLiteral("txtInicial"));
    txtFinal = CriaCaixaData(this, QStringLiteral("txtFinal"));
    txtOPInicial = CriaCaixaTexto(this, QStringLiteral("txtOPInicial"), 10);
    txtOPFinal = CriaCaixaTexto(this, QStringLiteral("txtOPFinal"), 10, QStringLiteral("9999999999"));
    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({QStringLiteral("Início da OP"), {txtInicial, 1, esquerda}, {txtFinal, 1, esquerda}});
    linhaEntrada({QStringLiteral("OP"), {txtOPInicial, 1, esquerda}, {txtOPFinal, 1, esquerda}});
    entradas()->setColumnStretch(3, 1);
    cmdCalcular = adicionaBotao(QStringLiteral("cmdCalcular"), QStringLiteral("&Recalcular"),
                                QStringLiteral("Recalcula datas das operações pela demanda a partir de parâmetros informados"));
    cmdFim()->setText(QStringLiteral("&Fim"));
    entrada(txtInicial, QStringLiteral("Informe a data de início das OPs inicial. F2 - Consulta Calendário."),
            [this] { return confereInicial(); });
    entrada(txtFinal, QStringLiteral("Informe a data de início das OPs final. F2 - Consulta Calendário."),
            [this] { return confereFinal(); });
    entrada(txtOPInicial, QStringLiteral("Número da Ordem de Produção inicial. F2 - Consulta OPs."),
            []() -> Conferencia { return {}; });
    entrada(txtOPFinal, QStringLiteral("Número da Ordem de Produção final. F2 - Consulta OPs."),
            []() -> Conferencia { return {}; }, {cmdCalcular});
    for (QLineEdit* e : {txtInicial, txtFinal}) {
        LigaCalendarioData(c, e);
        aoSair(e, [e] { ExpandeCaixaData(e); });
    }
    for (QLineEdit* e : {txtOPInicial, txtOPFinal})
        LigaListaSelecao(c, e, QStringLiteral("Selecione uma OP"), [this] {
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
            txtOPFinal->setText(QStringLiteral("9999999999"));
            cmdCalcular->setEnabled(true);
        },
        txtInicial);
    posiciona(560, 200);
}

Conferencia frmMovSFCRop::confereInicial()
{
    const QString d = ExpandeCaixaData(txtInicial);
    if (d.trimmed().isEmpty())
        return Recusa{QStringLiteral("A data de início das OPs inicial deverá ser informada. Verifique e corrija."), txtInicial};
    if (!DataValida(d))
        return Recusa{QStringLiteral("Data inválida. Verifique e corrija."), txtInicial};
    DefineDigitosData(txtInicial, d);
    return {};
}

Conferencia frmMovSFCRop::confereFinal()
{
    const QString d = ExpandeCaixaData(txtFinal);
    if (d.trimmed().isEmpty())
        return Recusa{QStringLiteral("A data de início das OPs final deverá ser informada. Verifique e corrija."), txtFinal};
    if (!DataValida(d))
        return Recusa{QStringLiteral("Data final inválida. Verifique e corrija."), txtFinal};
    DefineDigitosData(txtFinal, d);
    if (!confere(txtInicial))
        return Recusa{};
    if (DataSql(d) < DataSql(DigitosData(txtInicial)))
        return Recusa{QStringLiteral("Data final deverá ser maior ou igual a inicial. Verifique e corrija."), txtFinal};
    return {};
}

void frmMovSFCRop::cmdCalcular_Click()
{
    sfc::ResultadoAdequacao r;
    bool recalculou = false;
    const Gravacao g = GravaEntrada(
        *this,
        [this] {
            txtOPInicial->setText(NumeroOP(txtOPInicial));
            txtOPFinal->setText(NumeroOP(txtOPFinal));
            if (!validaCampos())
                return false;
            if (txtOPInicial->text() > txtOPFinal->text())
                return recusa(txtOPInicial, QStringLiteral("Número de OP final deve ser maior ou igual ao inicial"));
            return true;
        },
        [this, &r, &recalculou](Contexto& c) {
            cmdCalcular->setEnabled(false);
            if (linhaDica())
                linhaDica()->setText(QStringLiteral("Recalculando datas"));
            r = sfc::RecalculaDatas(c, {DataSql(DigitosData(txtInicial)), DataSql(DigitosData(txtFinal)),
                                        txtOPInicial->text(), txtOPFinal->text()});
            recalculou = r.ordens > 0;
            return r.ordens == 0 && !r.falha
                       ? QStringLiteral("Não existem OPs a recalcular para os parâmetros informados. Verifique e corrija")
                       : QString();
        });
    if (g == Gravacao::Encerra || !FimDaCorrida(*this, r))
        return;
    if (recalculou)
        plat::MsgBox(QStringLiteral("Fim de execução de recalculo"), plat::Botoes::Ok);
    if (linhaDica())
        linhaDica()->clear();
    cmdCalcular->setEnabled(true);
    if (g != Gravacao::Invalida)
        txtInicial->setFocus();
}

} // namespace qor
