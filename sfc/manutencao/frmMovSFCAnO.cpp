#include "sfc/manutencao/frmMovSFCAnO.h"

#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "sfc/manutencao/AlteracaoDatas.h"
#include "sfc/manutencao/InicioOperacao.h"
#include "common/base/Sql.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace ManutencaoOP;

namespace {

const QString kMsgForaPeriodo = QStringLiteral("Data fora do período. Verifique e corrija.");

// Six digits get their century; empty when the box is blank, "invalida" when no date.
enum class Leitura { Vazia, Invalida, Ok };
Leitura LeData(QLineEdit* caixa, QString& aaaammdd)
{
    const QString d = ExpandeCaixaData(caixa);
    if (d.trimmed().isEmpty())
        return Leitura::Vazia;
    if (!DataValida(d))
        return Leitura::Invalida;
    DefineDigitosData(caixa, d);
    aaaammdd = DataSql(d);
    return Leitura::Ok;
}

bool RecusaCampo(QLineEdit* caixa, const QString& mensagem)
{
    Aviso(mensagem);
    caixa->setFocus();
    return false;
}

QString NumeroOP(QLineEdit* e)
{
    QString t = e->text();
    TiraApostrofo(t);
    t = t.trimmed();
    return QString(QStringLiteral("0000000000") + t).right(kLargOP);
}

} // namespace

frmMovSFCAnO::frmMovSFCAnO(Contexto& c, OrigemAlteracao origem, QWidget* pai)
    : FormBase(c,
               origem.daProgramacao ? QStringLiteral("frmMovSFCAnf")
               : origem.daLista     ? QStringLiteral("frmMovSFCAnO")
                                    : QStringLiteral("frmMovSFCAnd"),
               QStringLiteral("Alteração de Datas de início da OP por Faixa"), pai),
      origem_(std::move(origem))
{
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    int linha = 0;
    if (origem_.daLista) {
        txtOPInicial = CriaCaixaTexto(this, QStringLiteral("txtOPInicial"), kLargOP);
        txtOPFinal = CriaCaixaTexto(this, QStringLiteral("txtOPFinal"), kLargOP, QStringLiteral("9999999999"));
        auto* l = new QLabel(QStringLiteral("OP"), this);
        l->setBuddy(txtOPInicial);
        g->addWidget(l, linha, 0);
        g->addWidget(txtOPInicial, linha, 1);
        g->addWidget(txtOPFinal, linha, 2);
        ++linha;
        campo(txtOPInicial, QStringLiteral("Número da Ordem de Produção inicial."));
        campo(txtOPFinal, QStringLiteral("Número da Ordem de Produção final."));
    }
    if (origem_.daProgramacao) {
        // The period and subcentre being programmed, shown only.
        txtPeriodoIni = CriaCaixaTexto(this, QStringLiteral("txtPeriodoIni"), 7, origem_.periodo);
        txtSubCentro = CriaCaixaTexto(this, QStringLiteral("txtSubCentro"), 15, origem_.subcentro);
        for (QLineEdit* e : {txtPeriodoIni, txtSubCentro}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        txtSubCentro->setEnabled(false);
        auto* lPeriodo = new QLabel(origem_.rotuloPeriodo, this);
        lPeriodo->setObjectName(QStringLiteral("lblPeríodo"));
        g->addWidget(lPeriodo, linha, 0);
        g->addWidget(txtPeriodoIni, linha++, 1);
        g->addWidget(new QLabel(QStringLiteral("Subcentro"), this), linha, 0);
        g->addWidget(txtSubCentro, linha++, 1, 1, 2);
    }
    txtInicial = CriaCaixaData(this, QStringLiteral("txtInicial"));
    txtFinal = CriaCaixaData(this, QStringLiteral("txtFinal"));
    txtNovaData = CriaCaixaData(this, QStringLiteral("txtNovaData"));
    g->addWidget(new QLabel(QStringLiteral("Faixa de Datas de Previsão"), this), linha++, 0, 1, 3);
    auto* lIni = new QLabel(QStringLiteral("Inicial"), this);
    lIni->setBuddy(txtInicial);
    auto* lFim = new QLabel(QStringLiteral("Final"), this);
    lFim->setBuddy(txtFinal);
    g->addWidget(lIni, linha, 1);
    g->addWidget(lFim, linha++, 2);
    g->addWidget(txtInicial, linha, 1);
    g->addWidget(txtFinal, linha++, 2);
    auto* lNova = new QLabel(QStringLiteral("Nova Data de Previsão"), this);
    lNova->setBuddy(txtNovaData);
    g->addWidget(lNova, linha, 0);
    g->addWidget(txtNovaData, linha++, 1);
    g->setColumnStretch(3, 1);
    campo(txtInicial, QStringLiteral("Informe a data de início das OPs inicial. F2 - Consulta Calendário."),
          [this] { return validaInicial(); });
    campo(txtFinal, QStringLiteral("Informe a data de início das OPs final. F2 - Consulta Calendário."),
          [this] { return validaFinal(); });
    campo(txtNovaData,
          origem_.daProgramacao
              ? QStringLiteral("Informe a nova data de previsão para a faixa de datas informada. F2 - Consulta Calendário.")
              : QStringLiteral("Informe a nova data de previsão de início para a faixa de datas informada. F2 - Consulta Calendário."),
          [this] { return validaNovaData(); });
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        LigaCalendarioData(c, e);

    raiz->addStretch(1);
    raiz->addWidget(criaLinhaDica());
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch(1);
    cmdCalcular = criaBotao(QStringLiteral("&Alterar"), QStringLiteral("cmdCalcular"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Voltar"), QStringLiteral("cmdFim"));
    const QString dicas[3] = {QStringLiteral("Alterar a data de início das OPs a partir de parâmetros informados"),
                              QStringLiteral("Cancelar a operação em andamento"),
                              QStringLiteral("Terminar a execução do programa")};
    int i = 0;
    for (QPushButton* b : {cmdCalcular, cmdLimpar, cmdFim}) {
        b->setToolTip(dicas[i++]);
        botoes->addWidget(b);
    }
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovSFCAnO::cmdCalcular_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovSFCAnO::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &frmMovSFCAnO::cmdFim_Click);
    resize(520, 240);
}

bool frmMovSFCAnO::validaInicial()
{
    QString d;
    switch (LeData(txtInicial, d)) {
    case Leitura::Vazia:
        return RecusaCampo(txtInicial, QStringLiteral("A data de início das OPs inicial deverá ser informada. Verifique e corrija."));
    case Leitura::Invalida:
        return RecusaCampo(txtInicial, QStringLiteral("Data inválida. Verifique e corrija."));
    case Leitura::Ok:
        break;
    }
    if ((!origem_.inicioIni.isEmpty() && d < origem_.inicioIni) || (!origem_.inicioFim.isEmpty() && d > origem_.inicioFim))
        return RecusaCampo(txtInicial, kMsgForaPeriodo);
    return true;
}

bool frmMovSFCAnO::validaFinal()
{
    QString d;
    switch (LeData(txtFinal, d)) {
    case Leitura::Vazia:
        return RecusaCampo(txtFinal, QStringLiteral("A data de início das OPs final deverá ser informada. Verifique e corrija."));
    case Leitura::Invalida:
        return RecusaCampo(txtFinal, QStringLiteral("Data final inválida. Verifique e corrija."));
    case Leitura::Ok:
        break;
    }
    if (!validaInicial())
        return false;
    if (d < DataSql(DigitosData(txtInicial)))
        return RecusaCampo(txtFinal, QStringLiteral("Data final deverá ser maior ou igual a inicial. Verifique e corrija."));
    if (!origem_.inicioFim.isEmpty() && d > origem_.inicioFim)
        return RecusaCampo(txtFinal, kMsgForaPeriodo);
    return true;
}

bool frmMovSFCAnO::validaNovaData()
{
    QString d;
    switch (LeData(txtNovaData, d)) {
    case Leitura::Vazia:
        return RecusaCampo(txtNovaData, QStringLiteral("A data de previsão deverá ser informada. Corrija e tente novamente."));
    case Leitura::Invalida:
        return RecusaCampo(txtNovaData, QStringLiteral("Data inválida. Corrija e tente novamente."));
    case Leitura::Ok:
        break;
    }
    try {
        const QString hoje = DataServidor(ctx()).date().toString(QStringLiteral("yyyyMMdd"));
        const QString erro = ChecaNovaData(ctx(), d, hoje);
        if (!erro.isEmpty())
            return RecusaCampo(txtNovaData, erro);
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    return true;
}

bool frmMovSFCAnO::ValidaParametros()
{
    if (origem_.daLista) {
        txtOPInicial->setText(NumeroOP(txtOPInicial));
        txtOPFinal->setText(NumeroOP(txtOPFinal));
        if (txtOPInicial->text() > txtOPFinal->text())
            return RecusaCampo(txtOPInicial, QStringLiteral("Número de OP final deve ser maior ou igual ao inicial"));
    }
    return validaCampos();
}

void frmMovSFCAnO::cmdCalcular_Click()
{
    TravaLimparFim trava(this);
    if (!ValidaParametros())
        return;
    FaixaAlteracao f;
    f.daLista = origem_.daLista;
    f.dataIni = DataSql(DigitosData(txtInicial));
    f.dataFim = DataSql(DigitosData(txtFinal));
    f.novaData = DataSql(DigitosData(txtNovaData));
    if (origem_.daLista) {
        f.opIni = txtOPInicial->text();
        f.opFim = txtOPFinal->text();
        f.lista = origem_.lista;
    } else {
        f.subcentroIni = origem_.subcentroIni;
        f.subcentroFim = origem_.subcentroFim;
    }
    cmdCalcular->setEnabled(false);
    if (linhaDica())
        linhaDica()->setText(QStringLiteral("Alterando datas"));
    ResultadoAlteracao r;
    bool encerra = false;
    {
        Ampulheta a;
        try {
            if (origem_.daProgramacao) {
                const InicioOP::ResultadoFaixa rf = InicioOP::AlteraFaixaSubcentro(
                    ctx(), {Pad(origem_.subcentro, 15), f.dataIni, f.dataFim, f.novaData});
                r.encontradas = rf.encontradas;
                r.movidas = rf.movidas;
                encerra = rf.falha;
            } else {
                r = AlteraDatasFaixa(ctx(), f);
            }
        } catch (const plat::Erro& e) {
            MostraFalhas(ctx());
            encerra = ErroEncerra(this, e);
        }
    }
    if (encerra) {
        if (MostraFalhas(ctx()))
            encerraPrograma();
        return;
    }
    MostraFalhas(ctx());
    if (r.encontradas == 0)
        Aviso(origem_.daProgramacao ? kMsgNadaAAlterarSequencia
              : origem_.daLista     ? kMsgNadaAAlterarLista
                                    : kMsgNadaAAlterarSubcentro);
    if (linhaDica())
        linhaDica()->clear();
    cmdCalcular->setEnabled(true);
}

void frmMovSFCAnO::cmdLimpar_Click()
{
    if (origem_.daLista) {
        txtOPInicial->clear();
        txtOPFinal->setText(QStringLiteral("9999999999"));
    }
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        e->clear();
    txtInicial->setFocus();
}

} // namespace qor
