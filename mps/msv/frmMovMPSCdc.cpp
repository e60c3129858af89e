#include "mps/msv/frmMovMPSCdc.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace ModMSV;

namespace {

const QColor kVermelho(255, 0, 0);
// The copy screen words its date message without the full stop.
const QString kMsgDataFormatoCopia = QStringLiteral("Data inválida, formato incorreto");

} // namespace

frmMovMPSCdc::frmMovMPSCdc(Contexto& c, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMPSCdc"), QStringLiteral("Copia de MSV"), pai)
{
    resize(820, 560);
    txtAplicacao = CriaCaixaTexto(this, QStringLiteral("txtAplicação"), kLargAplicacao);
    txtProdutoInicial = CriaCaixaTexto(this, QStringLiteral("txtProdutoInicial"), kLargProduto);
    txtProdutoFinal = CriaCaixaTexto(this, QStringLiteral("txtProdutoFinal"), kLargProduto, kProdutoFinal);
    txtRevisaoInicial = CriaCaixaTexto(this, QStringLiteral("txtRevisãoInicial"), kLargRevisao);
    txtRevisaoFinal = CriaCaixaTexto(this, QStringLiteral("txtRevisãoFinal"), kLargRevisao, QStringLiteral("ZZ"));
    txtEntregaInicial = CriaCaixaData(this, QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = CriaCaixaData(this, QStringLiteral("txtEntregaFinal"));
    lblDescricaoAplicacao = new QLabel(this);
    lblDescricaoAplicacao->setObjectName(QStringLiteral("lblDescriçãoAplicação"));
    lblDescricaoAplicacao->setFrameShape(QFrame::Panel);
    lblDescricaoAplicacao->setFrameShadow(QFrame::Sunken);
    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    txtNovaAplicacao = CriaCaixaTexto(this, QStringLiteral("txtNovaAplicação"), kLargAplicacao);
    txtDataContratual = CriaCaixaData(this, QStringLiteral("txtDataContratual"));
    cmdCopiar = criaBotao(QStringLiteral("Co&piar"), QStringLiteral("cmdCopiar"));
    cmdConsultar = criaBotao(QStringLiteral("&Consultar"), QStringLiteral("cmdConsultar"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Fim"), QStringLiteral("cmdFim"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Aplicação"), this), 0, 0);
    g->addWidget(txtAplicacao, 0, 1);
    g->addWidget(lblDescricaoAplicacao, 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 1, 0);
    g->addWidget(txtProdutoInicial, 1, 1);
    g->addWidget(txtProdutoFinal, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Revisão"), this), 2, 0);
    g->addWidget(txtRevisaoInicial, 2, 1);
    g->addWidget(txtRevisaoFinal, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Entrega"), this), 3, 0);
    g->addWidget(txtEntregaInicial, 3, 1);
    g->addWidget(txtEntregaFinal, 3, 2);
    g->setColumnStretch(4, 1);
    auto* destino = new QGridLayout;
    destino->addWidget(new QLabel(QStringLiteral("Nova Aplicação"), this), 0, 0);
    destino->addWidget(txtNovaAplicacao, 0, 1);
    destino->addWidget(new QLabel(QStringLiteral("Data Contratual"), this), 1, 0);
    destino->addWidget(txtDataContratual, 1, 1);
    destino->setColumnStretch(2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdCopiar, cmdConsultar, cmdLimpar, cmdFim})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    auto* lblProdutos = new QLabel(QStringLiteral("Produtos"), this);
    lblProdutos->setObjectName(QStringLiteral("Label5"));
    lay->addWidget(lblProdutos);
    lay->addWidget(grdconsulta, 1);
    lay->addLayout(destino);
    lay->addWidget(criaLinhaDica());
    lay->addLayout(botoes);

    campo(txtAplicacao, QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações com entregas."),
          [this] { return validaAplicacao(); });
    campo(txtProdutoInicial,
          QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens com entregas. F3 - Consulta Itens."));
    campo(txtProdutoFinal,
          QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens com entregas. F3 - Consulta Itens."));
    campo(txtRevisaoInicial, QStringLiteral("Informe a revisão inicial. F2 - Consulta revisões com entregas."));
    campo(txtRevisaoFinal, QStringLiteral("Informe a revisão final. F2 - Consulta revisões com entregas."));
    campo(txtEntregaInicial, QStringLiteral("Informe a data de entrega inicial. F2 - Consulta Calendário."),
          [this] { return validaEntregaInicial(); });
    campo(txtEntregaFinal, QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário."),
          [this] { return validaEntregaFinal(); });
    campo(txtNovaAplicacao, QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações."),
          [this] { return validaNovaAplicacao(); });
    campo(txtDataContratual, QStringLiteral("Informe a nova data contratual. F2 - Consulta Calendário."),
          [this] { return validaDataContratual(); });
    LigaListaSelecao(c, txtAplicacao, QStringLiteral("Selecione uma Aplicação"), [&c] { return SqlAplicacoesComMSV(c); });
    for (QLineEdit* produto : {txtProdutoInicial, txtProdutoFinal}) {
        LigaListaSelecao(c, produto, QStringLiteral("Selecione um Produto"),
                         [this, &c] { return SqlProdutosComMSV(c, txtAplicacao->text()); });
        LigaBuscaProduto(c, this, produto);
    }
    for (QLineEdit* revisao : {txtRevisaoInicial, txtRevisaoFinal})
        LigaListaSelecao(c, revisao, QStringLiteral("Selecione uma revisão"), [this, &c] {
            return SqlRevisoesComMSV(c, txtAplicacao->text(), Pad(txtProdutoInicial->text(), 16),
                                     Pad(txtProdutoFinal->text(), 16));
        });
    for (QLineEdit* data : {txtEntregaInicial, txtEntregaFinal, txtDataContratual})
        LigaCalendarioData(c, data);
    LigaTecla(txtNovaAplicacao, Qt::Key_F2, [this, &c] { AbreGridAplicacao(c, txtNovaAplicacao, TipoMSV); });
    grdconsulta->installEventFilter(this);
    QList<QWidget*> ordem{txtAplicacao,     txtProdutoInicial, txtProdutoFinal,   txtRevisaoInicial, txtRevisaoFinal,
                          txtEntregaInicial, txtEntregaFinal,  grdconsulta,       txtNovaAplicacao,  txtDataContratual,
                          cmdConsultar,     cmdLimpar,         cmdFim,            cmdCopiar};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    connect(cmdConsultar, &QPushButton::clicked, this, &frmMovMPSCdc::cmdConsultar_Click);
    connect(cmdCopiar, &QPushButton::clicked, this, &frmMovMPSCdc::cmdCopiar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSCdc::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    connect(grdconsulta, &Grade::cliqueCabecalho, this, &frmMovMPSCdc::grdconsulta_Click);

    grdconsulta->setColunas(5);
    grdconsulta->setLinhas(1);
    desabilitaConsultarCopiar();
    cmdConsultar->setEnabled(true);
}

void frmMovMPSCdc::desabilitaConsultarCopiar()
{
    cmdConsultar->setEnabled(false);
    cmdCopiar->setEnabled(false);
}

bool frmMovMPSCdc::falha(QWidget* campo, const QString& mensagem, bool& flag)
{
    Aviso(mensagem);
    campo->setFocus();
    flag = true;
    return false;
}

bool frmMovMPSCdc::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::FocusIn && w) {
        if (w == txtAplicacao || w == txtProdutoInicial || w == txtProdutoFinal || w == txtRevisaoInicial ||
            w == txtRevisaoFinal || w == txtEntregaInicial || w == txtEntregaFinal)
            cmdCopiar->setEnabled(false);
        if (w == grdconsulta)
            GanhaFoco(w, QStringLiteral("Selecione a coluna para ordenação. F2-Copia seleção"));
        else if (w == cmdConsultar)
            linhaDica()->setText(QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
        else if (w == cmdLimpar)
            linhaDica()->setText(QStringLiteral("Cancelar a operação em andamento"));
        else if (w == cmdFim)
            linhaDica()->setText(QStringLiteral("Termina o programa"));
    } else if (e->type() == QEvent::FocusOut && w) {
        if (w == cmdConsultar || w == cmdLimpar || w == cmdFim)
            linhaDica()->clear();
        else if (w == grdconsulta)
            PerdeFoco(w);
        else if (w == txtEntregaInicial || w == txtEntregaFinal || w == txtDataContratual)
            ExpandeCaixaData(static_cast<QLineEdit*>(w));
    }
    return FormBase::eventFilter(o, e);
}

bool frmMovMPSCdc::validaAplicacao()
{
    Contexto& c = ctx();
    falhaAplicacao_ = false;
    lblDescricaoAplicacao->clear();
    if (txtAplicacao->text().trimmed().isEmpty())
        return falha(txtAplicacao, QStringLiteral("Aplicação inválida. Não pode estar em branco"), falhaAplicacao_);
    txtAplicacao->setText(Limpo(txtAplicacao->text(), kLargAplicacao));
    try {
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ") +
                                      SqlTexto(txtAplicacao->text()) + QStringLiteral(" "));
            if (rs.eof())
                return falha(txtAplicacao, QStringLiteral("Aplicação não cadastrada. Verifique e corrija"),
                             falhaAplicacao_);
            lblDescricaoAplicacao->setText(rs.texto(0));
        }
        auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM VNDAMSVN WHERE AMSVN_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                                  QStringLiteral(" AND AMSVN_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                  QStringLiteral(" AND AMSVN_APLICACAO = ") + SqlTexto(txtAplicacao->text()) +
                                  QStringLiteral(" "));
        if (rs.eof())
            return falha(txtAplicacao, QStringLiteral("Aplicação no possui MSV, verifique e corrija"), falhaAplicacao_);
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    if (!validacao_)
        txtProdutoInicial->setFocus();
    return true;
}

bool frmMovMPSCdc::validaEntregaInicial()
{
    if (!ValidaDataFiltro(txtEntregaInicial, kMsgDataFormatoCopia))
        return false;
    if (!validacao_)
        txtEntregaFinal->setFocus();
    return true;
}

bool frmMovMPSCdc::validaEntregaFinal()
{
    if (!ValidaDataFinalFiltro(txtEntregaInicial, txtEntregaFinal, kMsgDataFormatoCopia))
        return false;
    if (!validacao_ && cmdConsultar->isEnabled())
        cmdConsultar->setFocus();
    return true;
}

bool frmMovMPSCdc::validaNovaAplicacao()
{
    Contexto& c = ctx();
    falhaNovaAplicacao_ = false;
    lblDescricaoAplicacao->clear();
    if (txtNovaAplicacao->text().trimmed().isEmpty())
        return falha(txtNovaAplicacao, QStringLiteral("Aplicação inválida. Não pode estar em branco"),
                     falhaNovaAplicacao_);
    txtNovaAplicacao->setText(Limpo(txtNovaAplicacao->text(), kLargAplicacao));
    try {
        auto rs = c.bd().consulta(SqlAplicacaoPermiteMSV(c, txtNovaAplicacao->text()));
        if (rs.eof())
            return falha(txtNovaAplicacao,
                         QStringLiteral("Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"),
                         falhaNovaAplicacao_);
        lblDescricaoAplicacao->setText(rs.texto(0));
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    if (!validacao_)
        txtDataContratual->setFocus();
    return true;
}

bool frmMovMPSCdc::validaDataContratual()
{
    Contexto& c = ctx();
    falhaDataContratual_ = false;
    try {
        if (const QString erro = ChecaDataProdutiva(c, txtDataContratual); !erro.isEmpty())
            return falha(txtDataContratual, erro, falhaDataContratual_);
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    if (!validacao_ && cmdCopiar->isEnabled())
        cmdCopiar->setFocus();
    return true;
}

bool frmMovMPSCdc::ValidaOrigem()
{
    txtProdutoInicial->setText(Limpo(txtProdutoInicial->text(), 16));
    txtProdutoFinal->setText(Limpo(txtProdutoFinal->text(), 16));
    txtRevisaoInicial->setText(Limpo(txtRevisaoInicial->text(), 2));
    txtRevisaoFinal->setText(Limpo(txtRevisaoFinal->text(), 2));
    validacao_ = true;
    const bool ok =
        validaAplicacao() &&
        ValidaFaixa(txtProdutoInicial, txtProdutoFinal,
                    QStringLiteral("Código do Item inicial deverá ser menor que o final. Verifique e corrija")) &&
        ValidaFaixa(txtRevisaoInicial, txtRevisaoFinal,
                    QStringLiteral("Revisão inicial deverá ser menor que o final. Verifique e corrija")) &&
        validaEntregaInicial() && validaEntregaFinal();
    validacao_ = false;
    return ok;
}

bool frmMovMPSCdc::ValidaDestino()
{
    validacao_ = true;
    const bool ok = validaNovaAplicacao() && validaDataContratual();
    validacao_ = false;
    return ok;
}

void frmMovMPSCdc::cmdConsultar_Click()
{
    Contexto& c = ctx();
    TravaLimparFim trava(this);
    if (!ValidaOrigem())
        return;
    desabilitaConsultarCopiar();
    Ampulheta ampulheta;
    Grade& g = *grdconsulta;
    g.setEnabled(false);
    g.hide();
    g.setColunas(5);
    g.setLinhas(1);
    OcultaColunas(g, 5);
    const QStringList cab{QStringLiteral("Produto"), QStringLiteral("Rv"), QStringLiteral("Descriçao"),
                          QStringLiteral("Quantidade")};
    for (int col = 0; col < cab.size(); ++col) {
        AjustaCelula(g, font(), 0, col, col == 3 ? AlinDireita : AlinEsquerda, cab[col]);
        g.setTexto(0, col, cab[col]);
    }
    total_ = 0;
    const FiltroCopia f{txtAplicacao->text(),       txtProdutoInicial->text(),    txtProdutoFinal->text(),
                        txtRevisaoInicial->text(),  txtRevisaoFinal->text(),      DigitosData(txtEntregaInicial),
                        DigitosData(txtEntregaFinal)};
    try {
        try {
            for (const LinhaCopia& l : LeOrigemCopia(c, f)) {
                const QStringList celulas{l.produto, l.revisao, l.descricao, NumeroTela(l.quantidade, 3),
                                          NumeroSimples(l.quantidade, 3)};
                g.adicionaLinha(celulas);
                const int linha = g.linhas() - 1;
                for (int col = 0; col < 4; ++col)
                    AjustaCelula(g, font(), linha, col, col == 3 ? AlinDireita : AlinEsquerda, celulas[col]);
                total_ += l.quantidade;
            }
        } catch (const plat::Erro& e) {
            if (e.numero() != plat::ErroCapacidade)
                throw;
            cmdCopiar->setEnabled(true);
            plat::MsgBox(kMsgExcedeCapacidadeConsulta);
        }
        if (g.linhas() == 1)
            g.adicionaLinha({kSemMovimento});
        else
            cmdCopiar->setEnabled(true);
        terminaGrade();
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
        terminaGrade();
    }
    cmdConsultar->setEnabled(true);
    txtNovaAplicacao->setFocus();
}

void frmMovMPSCdc::terminaGrade()
{
    Grade& g = *grdconsulta;
    const int util = g.larguraTwips() - 400;
    if (g.largura(0) + g.largura(1) + g.largura(2) + g.largura(3) < util)
        g.setLargura(2, util - g.largura(0) - g.largura(1) - g.largura(3));
    g.setLinhasFixas(1);
    g.setColunasFixas(2);
    if (g.linhas() > 1)
        g.setCelulaAtual(1, 3);
    g.setEnabled(true);
    g.show();
    g.setFocus();
}

void frmMovMPSCdc::grdconsulta_Click(int coluna)
{
    if (coluna < 0 || coluna > 3)
        return;
    grdconsulta->ordena(coluna == 3 ? 4 : coluna, !alterna_);
    alterna_ = !alterna_;
}

void frmMovMPSCdc::cmdCopiar_Click()
{
    Contexto& c = ctx();
    if (grdconsulta->linhas() <= 1 || total_ <= 0)
        return;
    TravaLimparFim trava(this);
    if (!ValidaDestino())
        return;
    Ampulheta ampulheta;
    desabilitaConsultarCopiar();
    const QString d = DataSql(DigitosData(txtDataContratual));
    try {
        const PadroesEntrega opcoes = OpcoesMRP(c);
        Grade& g = *grdconsulta;
        for (int linha = 1; linha < g.linhas(); ++linha) {
            // The hidden column holds the plain total ("#######0.000", decimal point).
            const double qtd = g.texto(linha, 4).toDouble();
            const ResultadoCopia r = CopiaProdutoMSV(c, txtAplicacao->text(), txtNovaAplicacao->text(), g.texto(linha, 0),
                                                     g.texto(linha, 1), qtd, d, opcoes);
            MostraFalhas(c);
            switch (r) {
            case ResultadoCopia::JaPossuiMSV:
                g.setTexto(linha, 2, kMsgJaPossuiMSV);
                g.setCorTexto(linha, 2, kVermelho);
                break;
            case ResultadoCopia::JaExisteEntrega:
                g.setTexto(linha, 2, kMsgJaExisteEntrega);
                g.setCorTexto(linha, 2, kVermelho);
                break;
            case ResultadoCopia::Bloqueado:
                Aviso(kMsgRegistroBloqueado);
                break;
            case ResultadoCopia::Recusado:
                Aviso(kMsgCopiaRecusada);
                break;
            case ResultadoCopia::Copiado:
            case ResultadoCopia::FalhaBiblioteca:
                break;
            }
        }
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    cmdConsultar->setEnabled(true);
}

void frmMovMPSCdc::cmdLimpar_Click()
{
    desabilitaConsultarCopiar();
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    for (QLineEdit* le : {txtAplicacao, txtProdutoInicial, txtRevisaoInicial, txtEntregaInicial, txtEntregaFinal,
                          txtNovaAplicacao, txtDataContratual})
        le->clear();
    lblDescricaoAplicacao->clear();
    txtProdutoFinal->setText(kProdutoFinal);
    txtRevisaoFinal->setText(QStringLiteral("ZZ"));
    cmdConsultar->setEnabled(true);
    txtAplicacao->setFocus();
}

} // namespace qor
