#include "mps/msv/frmMovMPSCdd.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/base/Datas.h"
#include "common/base/Cadastros.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Mensagens.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ModMSV;

frmMovMPSCdd::frmMovMPSCdd(Contexto& c, std::optional<EntregaListada> entrega, QWidget* pai)
    : FormEntrada(c, QStringLiteral("frmMovMPSCdd"),
                  QStringLiteral("Entregas para a Aplicação/Produto no Master Scheduler de Vendas"), pai),
      entrega_(std::move(entrega))
{
    txtAplicacao = CriaCaixaTexto(this, QStringLiteral("txtAplicação"), kLargAplicacao);
    lblDescricaoAplicacao = CriaMoldura(this, QStringLiteral("lblDescriçãoAplicação"));
    txtProduto = CriaCaixaTexto(this, QStringLiteral("txtProduto"), kLargProduto);
    txtRevisao = CriaCaixaTexto(this, QStringLiteral("txtRevisão"), kLargRevisao);
    txtRevisao->setReadOnly(true);
    txtRevisao->setFocusPolicy(Qt::NoFocus);
    lblDescricaoProduto = CriaMoldura(this, QStringLiteral("lblDescriçãoProduto"));
    lblUnidMedida = CriaMoldura(this, QStringLiteral("lblUnidMedida"), 4);
    lblProcedencia = CriaMoldura(this, QStringLiteral("lblProcedencia"), 4);
    txtDataCont = CriaCaixaData(this, QStringLiteral("txtDataCont"));
    txtPrioridade = CriaCaixaTexto(this, QStringLiteral("txtPrioridade"), 1);
    txtDataEnt = CriaCaixaData(this, QStringLiteral("txtDataEnt"));
    txtQuantidade = CriaCaixaTexto(this, QStringLiteral("txtQuantidade"), 13, QStringLiteral("0"));
    MarcaCaixaNumerica(txtQuantidade);
    txtQuantidade->setAlignment(Qt::AlignRight);
    cmdIncluir = adicionaBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir uma nova entrega."));
    cmdAlterar = adicionaBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar data e/ou quantidade de entrega do Master Scheduler de Vendas."));
    cmdExcluir = adicionaBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir uma entrega do Master Scheduler de Vendas."));

    linhaEntrada({QStringLiteral("Aplicação"), txtAplicacao, {lblDescricaoAplicacao, 4}});
    linhaEntrada({QStringLiteral("Produto"), txtProduto, txtRevisao, {lblDescricaoProduto, 3}});
    linhaEntrada({QStringLiteral("U/M"), lblUnidMedida, QStringLiteral("Proc."), lblProcedencia});
    linhaEntrada({QStringLiteral("Entrega Contratual"), txtDataCont, QStringLiteral("Prioridade"), txtPrioridade});
    linhaEntrada({QStringLiteral("Entrega Prevista"), txtDataEnt, QStringLiteral("Quantidade Encomendada"), txtQuantidade});

    entrada(txtAplicacao, QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações."),
            [this] { return confereAplicacao(); });
    entrada(txtProduto, QStringLiteral("Informe o código do Produto. F2 - Consulta Produtos. F3 - Consulta Itens."),
            [this] { return confereProduto(); });
    entrada(txtDataCont, QStringLiteral("Informe a data contratual da entrega. F2 - Consulta Calendário."),
            [this] { return confereDataCont(); });
    entrada(txtPrioridade, QStringLiteral("Informe a prioridade da entrega, entre 0 e 9."),
            [this] { return conferePrioridade(); });
    entrada(txtDataEnt, QStringLiteral("Informe a data prevista da entrega. F2 - Consulta Calendário."),
            [this] { return confereDataEnt(); });
    entrada(txtQuantidade, QStringLiteral("Informe a quantidade encomendada."), [this] { return confereQuantidade(); },
            {cmdIncluir, cmdFim()});
    LigaTecla(txtAplicacao, Qt::Key_F2, [this, &c] { AbreGridAplicacao(c, txtAplicacao, TipoMSV); });
    for (int tecla : {Qt::Key_F2, Qt::Key_F3})
        LigaBuscaProduto(c, this, txtProduto, tecla);
    for (QLineEdit* data : {txtDataCont, txtDataEnt})
        LigaCalendarioData(c, data);
    QList<QWidget*> ordem{txtAplicacao, txtProduto, txtDataCont, txtPrioridade, txtDataEnt, txtQuantidade,
                          cmdIncluir,   cmdAlterar, cmdExcluir,  cmdLimpar(),   cmdFim()};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSCdd::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSCdd::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSCdd::cmdExcluir_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtAplicacao);
    // The key fields' focus turns the edit buttons off (their checks turn on the ones the key
    // allows); leaving a date box gives a short year its century.
    for (QWidget* chave : {txtAplicacao, txtProduto, txtDataCont, txtPrioridade})
        aoFocar(chave, [this] { DesabilitaEdicao(this); });
    for (QLineEdit* data : {txtDataCont, txtDataEnt})
        aoSair(data, [data] { ExpandeCaixaData(data); });

    DesabilitaEdicao(this);
    CarregaEntrega();
    posiciona(720, 300);
}

frmMovMPSCdd::~frmMovMPSCdd() = default;

ChaveEntrega frmMovMPSCdd::chave() const
{
    return ChaveEntrega{txtAplicacao->text(), txtProduto->text(), txtRevisao->text(),
                        DataSql(DigitosData(txtDataCont)), txtPrioridade->text()}
        .normalizada();
}

void frmMovMPSCdd::reiniciaCarregados()
{
    dataCarregada_.clear();
    qtdCarregada_ = QStringLiteral("0");
    eventoCarregado_.clear();
}

void frmMovMPSCdd::CarregaEntrega()
{
    Contexto& c = ctx();
    try {
        if (!entrega_ || entrega_->aplicacao.trimmed().isEmpty()) {
            if (const auto padrao = AplicacaoPlanejamentoDescrita(c)) {
                txtAplicacao->setText(padrao->codigo);
                lblDescricaoAplicacao->setText(padrao->descricao);
            } else {
                lblDescricaoAplicacao->clear();
                MostraRecusa(*this, Recusa{QStringLiteral("Aplicação padrão de planejamento inválida. Não pode estar em branco"),
                                           cmdFim()});
            }
        } else {
            txtAplicacao->setText(Pad(entrega_->aplicacao, kLargAplicacao));
            if (const auto descricao = DescricaoAplicacao(c, txtAplicacao->text())) {
                lblDescricaoAplicacao->setText(*descricao);
            } else {
                lblDescricaoAplicacao->clear();
                MostraRecusa(*this, Recusa{QStringLiteral("Aplicação não cadastrada. Verifique e corrija"), cmdFim()});
            }
        }
        if (entrega_ && !entrega_->produto.trimmed().isEmpty()) {
            txtProduto->setText(Pad(entrega_->produto, kLargProduto));
            txtRevisao->setText(Pad(entrega_->revisao, kLargRevisao));
            const auto item = BuscaItemDaUnidade(c, txtProduto->text());
            if (!item) {
                lblDescricaoProduto->clear();
                lblUnidMedida->clear();
                lblProcedencia->clear();
            } else {
                lblDescricaoProduto->setText(item->descricao);
                lblUnidMedida->setText(item->unidadeMedida);
                lblProcedencia->setText(item->procedencia);
                dataCarregada_ = DataTela(entrega_->entregaPrevista);
                DefineDigitosData(txtDataEnt, dataCarregada_);
                txtQuantidade->setText(TextoQuantidade(c, entrega_->quantidade));
                qtdCarregada_ = txtQuantidade->text();
                DefineDigitosData(txtDataCont, DataTela(entrega_->contratual));
                txtPrioridade->setText(entrega_->prioridade);
            }
        } else {
            lblDescricaoProduto->clear();
            lblUnidMedida->clear();
            lblProcedencia->clear();
            txtPrioridade->setText(QStringLiteral("9"));
            const QString amanha = DataServidor(c).date().addDays(1).toString(QStringLiteral("ddMMyyyy"));
            DefineDigitosData(txtDataCont, amanha);
            DefineDigitosData(txtDataEnt, amanha);
            dataCarregada_ = amanha;
            txtQuantidade->setText(QStringLiteral("0"));
            qtdCarregada_ = QStringLiteral("0");
        }
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        MostraErro(c, e);
        QMetaObject::invokeMethod(this, &FormBase::encerraPrograma, Qt::QueuedConnection);
    }
}

Conferencia frmMovMPSCdd::confereAplicacao()
{
    BuscaCodigo b;
    b.largura = kLargAplicacao;
    b.mensagemBranco = QStringLiteral("Aplicação inválida. Não pode estar em branco");
    b.mensagemInexistente = QStringLiteral("Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija");
    b.descricao = DescricaoAplicacaoPermiteMSV;
    if (Conferencia r = ConfereCodigo(ctx(), txtAplicacao, lblDescricaoAplicacao, b))
        return r;
    cabecalho_ = CabecalhoProprio(ctx());
    cabecalho_.responsavel = QStringLiteral("01");
    return {};
}

Conferencia frmMovMPSCdd::confereProduto()
{
    Contexto& c = ctx();
    lblDescricaoProduto->clear();
    lblUnidMedida->clear();
    lblProcedencia->clear();
    if (txtProduto->text().trimmed().isEmpty())
        return Recusa{QStringLiteral("Produto inválido. Não pode estar em branco"), txtProduto};
    txtProduto->setText(Limpo(txtProduto->text(), kLargProduto));
    const auto item = BuscaItemDaUnidade(c, txtProduto->text());
    if (!item)
        return Recusa{QStringLiteral("Produto não cadastrado. Verifique e corrija"), txtProduto};
    lblDescricaoProduto->setText(item->descricao);
    lblUnidMedida->setText(item->unidadeMedida);
    const QString procedencia = item->procedencia;
    lblProcedencia->setText(procedencia);
    revisaoLiberada_ = item->revisaoLiberada;
    const bool fantasma = ProcedenciaTipoX(c, procedencia);
    MostraFalhas(c);
    if (fantasma)
        return Recusa{QStringLiteral("MSV  não permite entregas de produtos de procedência fantasma. Verifique e corrija"), txtProduto};
    cabecalhoFalta_ = !ExisteCabecalho(c, txtAplicacao->text(), txtProduto->text(), txtRevisao->text());
    if (cabecalhoFalta_)
        txtRevisao->setText(revisaoLiberada_);
    return {};
}

Conferencia frmMovMPSCdd::confereDataCont()
{
    if (Conferencia r = ConfereDataProdutiva(ctx(), txtDataCont))
        return r;
    padroes_ = PadroesNovaEntrega(ctx(), txtAplicacao->text(), txtProduto->text(), txtRevisao->text());
    return {};
}

Conferencia frmMovMPSCdd::conferePrioridade()
{
    Contexto& c = ctx();
    // Typed on its own, the priority takes the contractual date as it is now.
    if (!emValidacao())
        confere(txtDataCont);
    const QString p = txtPrioridade->text();
    if (falhou(txtDataCont) || p.size() != 1 || !p[0].isDigit())
        return Recusa{QStringLiteral("Prioridade inválida, informe entre 0 e 9. Corrija e tente novamente."), txtPrioridade};
    const auto entrega = BuscaEntrega(c, chave());
    if (!entrega) {
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        return {}; // Enter goes on to the expected date
    }
    if (entrega->encerrada())
        return Recusa{kMsgEntregaEncerrada, txtPrioridade};
    if (!emValidacao()) {
        dataCarregada_ = DataTela(entrega->entregaPrevista);
        DefineDigitosData(txtDataEnt, dataCarregada_);
        txtQuantidade->setText(TextoQuantidade(c, entrega->qtdEncomendada));
        qtdCarregada_ = txtQuantidade->text();
        eventoCarregado_ = entrega->primeiroEvento;
        statusCarregado_ = entrega->status;
        statusCMCarregado_ = entrega->statusCM;
    }
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(true);
    cmdExcluir->setEnabled(true);
    return {};
}

Conferencia frmMovMPSCdd::confereDataEnt()
{
    if (Conferencia r = ConfereDataProdutiva(ctx(), txtDataEnt))
        return r;
    dataPrevista_ = DataSql(DigitosData(txtDataEnt));
    return {};
}

Conferencia frmMovMPSCdd::confereQuantidade()
{
    bool ok = false;
    const double q = NumeroDigitado(ctx(), txtQuantidade->text(), &ok);
    if (!ok || q <= 0)
        return Recusa{QStringLiteral("Quantidade inválida. Verifique e corrija"), txtQuantidade};
    return {};
}

void frmMovMPSCdd::cmdIncluir_Click()
{
    const Gravacao g = grava([this](Contexto& c) {
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        // A delivery of this key another user included since the key was checked: nothing written.
        const Resultado r = IncluiEntrega(c, NovaEntrega(chave(), q, dataPrevista_, padroes_), cabecalho_);
        return r == Resultado::Existente ? kMsgPrioridadeCadastrada : QString();
    });
    if (g == Gravacao::Feita || g == Gravacao::Impedida)
        limpa();
}

void frmMovMPSCdd::cmdAlterar_Click()
{
    const Gravacao g = grava([this](Contexto& c) {
        const bool dataAlterada = DigitosData(txtDataEnt) != dataCarregada_;
        const bool qtdAlterada = txtQuantidade->text() != qtdCarregada_;
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        const Resultado r = AlteraEntrega(c, chave(), q, DataSql(DigitosData(txtDataEnt)), dataAlterada, qtdAlterada);
        return r == Resultado::Encerrada ? kMsgEntregaEncerrada : QString();
    });
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    reiniciaCarregados();
    fecha();
}

void frmMovMPSCdd::cmdExcluir_Click()
{
    const Gravacao g = grava([this](Contexto& c) {
        Entrega carregada;
        carregada.primeiroEvento = eventoCarregado_;
        if (carregada.temEventos())
            return kMsgEntregaComEvento;
        switch (ExcluiEntrega(c, chave())) {
        case Resultado::ComEventos:
            return kMsgEntregaComEvento;
        case Resultado::Encerrada:
            return kMsgEntregaEncerrada;
        default:
            return QString();
        }
    });
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    reiniciaCarregados();
    fecha();
}

void frmMovMPSCdd::cmdLimpar_Click()
{
    Contexto& c = ctx();
    DesabilitaEdicao(this);
    try {
        if (const auto padrao = AplicacaoPlanejamento(c)) {
            txtAplicacao->setText(*padrao);
            lblDescricaoAplicacao->clear();
        }
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    txtProduto->clear();
    lblDescricaoProduto->clear();
    lblUnidMedida->clear();
    lblProcedencia->clear();
    txtRevisao->clear();
    txtDataCont->clear();
    txtDataEnt->clear();
    txtPrioridade->setText(QStringLiteral("9"));
    txtQuantidade->setText(QStringLiteral("0"));
    reiniciaCarregados();
}

} // namespace qor
