#include "mps/msv/frmMovMPSVpm.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/formas/frmTabExpGrid.h"
#include "common/base/modAuxiliar.h"
#include "mps/msv/CamposMSV.h"
#include "platform/Impressora.h"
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

enum ColunaVersao { cvEmpresa, cvUnidade, cvAplicacao, cvProduto, cvRevisao, cvDescricao, cvContratual, cvPrioridade,
                    cvEntrega, cvAberto, cvOriginal, cvEncomendada, cvEntregue, cvContratualOrdem, cvEntregaOrdem,
                    cvTotal };

} // namespace

frmMovMPSVpm::frmMovMPSVpm(Contexto& c, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMPSVpm"), QStringLiteral("Cadastro de versões do Plano Mestre"), pai)
{
    resize(980, 600);
    txtEntregaInicial = CriaCaixaData(this, QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = CriaCaixaData(this, QStringLiteral("txtEntregaFinal"));
    txtProdutoInicial = CriaCaixaTexto(this, QStringLiteral("txtProdutoInicial"), kLargProduto);
    txtProdutoFinal = CriaCaixaTexto(this, QStringLiteral("txtProdutoFinal"), kLargProduto, kProdutoFinal);
    txtCodigoVersao = CriaCaixaTexto(this, QStringLiteral("txtCódigoVersão"), 10);
    txtDataVersao = CriaCaixaData(this, QStringLiteral("txtDataVersão"));
    txtDataVersao->setReadOnly(true);
    txtHoraVersao = new QLineEdit(this);
    txtHoraVersao->setObjectName(QStringLiteral("txtHoraVersão"));
    txtHoraVersao->setInputMask(QStringLiteral("00:00; "));
    txtHoraVersao->setReadOnly(true);
    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    cmdGeraArq = criaBotao(QStringLiteral("&Gera Arq."), QStringLiteral("cmdGeraArq"));
    cmdImprimir = criaBotao(QStringLiteral("I&mprimir"), QStringLiteral("cmdImprimir"));
    cmdConsultar = criaBotao(QStringLiteral("&Consultar"), QStringLiteral("cmdConsultar"));
    cmdIncluir = criaBotao(QStringLiteral("&Incluir"), QStringLiteral("cmdIncluir"));
    cmdExcluir = criaBotao(QStringLiteral("&Excluir"), QStringLiteral("cmdExcluir"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Fim"), QStringLiteral("cmdFim"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Entrega"), this), 0, 0);
    g->addWidget(txtEntregaInicial, 0, 1);
    g->addWidget(txtEntregaFinal, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 1, 0);
    g->addWidget(txtProdutoInicial, 1, 1);
    g->addWidget(txtProdutoFinal, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Código da Versão"), this), 2, 0);
    g->addWidget(txtCodigoVersao, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Data e hora da Versão"), this), 3, 0);
    g->addWidget(txtDataVersao, 3, 1);
    g->addWidget(txtHoraVersao, 3, 2);
    g->setColumnStretch(3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdIncluir, cmdExcluir, cmdLimpar, cmdFim})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(grdconsulta, 1);
    lay->addWidget(criaLinhaDica());
    lay->addLayout(botoes);

    campo(txtEntregaInicial, QStringLiteral("Informe a data de entrega inicial. F2 - Consulta Calendário."),
          [this] { return validaEntregaInicial(); });
    campo(txtEntregaFinal, QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário."),
          [this] { return validaEntregaFinal(); });
    campo(txtProdutoInicial, QStringLiteral("Informe o código do Produto inicial. F2 - Consulta Produtos com entregas. "
                                            "F3 - Consulta Produtos"));
    campo(txtProdutoFinal,
          QStringLiteral("Informe o código do Produto final. F2 - Consulta Produtos com entregas. F3 - Consulta Produtos"),
          [this] {
              if (cmdConsultar->isEnabled())
                  cmdConsultar->setFocus();
              else
                  txtEntregaInicial->setFocus();
              return true;
          });
    campo(txtCodigoVersao, QStringLiteral("Informe o código da versão. F2 - Consulta versões."), [this] {
        verificaVersao();
        return false; // the focus stays in the box
    });
    for (QLineEdit* data : {txtEntregaInicial, txtEntregaFinal})
        LigaCalendarioData(c, data);
    for (QLineEdit* produto : {txtProdutoInicial, txtProdutoFinal}) {
        LigaListaSelecao(c, produto, QStringLiteral("Selecione um Produto"), [&c]() -> QString {
            return QStringLiteral(" SELECT DISTINCT AMSET_PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME ") +
                   QStringLiteral(" FROM VNDAMSET, ENGAITCD ") + QStringLiteral(" WHERE AMSET_EMPRESA = ") +
                   SqlTexto(c.gEmpresa) + QStringLiteral("  AND  AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
                   QStringLiteral("  AND  AMSET_PRODUTO = AITCD_COD_ITEM ") + QStringLiteral(" ORDER BY 1 ");
        });
        LigaBuscaProduto(c, this, produto);
    }
    LigaListaSelecao(c, txtCodigoVersao, QStringLiteral("Selecione uma Versão"), [&c] { return SqlVersoes(c); });
    grdconsulta->installEventFilter(this);
    QList<QWidget*> ordem{txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal, txtCodigoVersao,
                          txtDataVersao,     txtHoraVersao,   cmdConsultar,      cmdIncluir,      cmdExcluir,
                          cmdLimpar,         cmdFim,          cmdImprimir,       cmdGeraArq,      grdconsulta};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    connect(cmdConsultar, &QPushButton::clicked, this, &frmMovMPSVpm::cmdConsultar_Click);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSVpm::cmdIncluir_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSVpm::cmdExcluir_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovMPSVpm::cmdImprimir_Click);
    connect(cmdGeraArq, &QPushButton::clicked, this, &frmMovMPSVpm::cmdGeraArq_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSVpm::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);

    grdconsulta->setColunas(cvTotal);
    grdconsulta->setLinhas(1);
    cmdGeraArq->setEnabled(false);
    cmdImprimir->setEnabled(false);
    desabilitaIncluirExcluir();
}

void frmMovMPSVpm::desabilitaIncluirExcluir()
{
    cmdIncluir->setEnabled(false);
    cmdExcluir->setEnabled(false);
}

bool frmMovMPSVpm::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::FocusIn && w) {
        static const QHash<QString, QString> dicas{
            {QStringLiteral("cmdConsultar"), QStringLiteral("Inicia a consulta com os parâmetros solicitados")},
            {QStringLiteral("cmdIncluir"), QStringLiteral("Incluir uma nova versão do Plano Mestre.")},
            {QStringLiteral("cmdExcluir"), QStringLiteral("Excluir uma versão do Plano Mestre.")},
            {QStringLiteral("cmdLimpar"), QStringLiteral("Cancelar a operação em andamento")},
            {QStringLiteral("cmdFim"), QStringLiteral("Termina o programa")}};
        if (w == grdconsulta)
            GanhaFoco(w, QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção"));
        else if (qobject_cast<QPushButton*>(w) && dicas.contains(w->objectName()))
            linhaDica()->setText(dicas.value(w->objectName()));
    } else if (e->type() == QEvent::FocusOut && w) {
        if (w == cmdConsultar || w == cmdExcluir || w == cmdLimpar || w == cmdFim)
            linhaDica()->clear();
        else if (w == grdconsulta)
            PerdeFoco(w);
        else if (w == txtEntregaInicial || w == txtEntregaFinal)
            ExpandeCaixaData(static_cast<QLineEdit*>(w));
    }
    return FormBase::eventFilter(o, e);
}

bool frmMovMPSVpm::validaEntregaInicial()
{
    if (!ValidaDataFiltro(txtEntregaInicial))
        return false;
    txtEntregaFinal->setFocus();
    return true;
}

bool frmMovMPSVpm::validaEntregaFinal()
{
    if (!ValidaDataFinalFiltro(txtEntregaInicial, txtEntregaFinal))
        return false;
    txtProdutoInicial->setFocus();
    return true;
}

void frmMovMPSVpm::verificaVersao()
{
    Contexto& c = ctx();
    versao_ = Versao{};
    if (txtCodigoVersao->text().trimmed().isEmpty()) {
        desabilitaIncluirExcluir();
        txtDataVersao->clear();
        txtHoraVersao->clear();
        return;
    }
    txtCodigoVersao->setText(Limpo(txtCodigoVersao->text(), 10));
    try {
        versao_ = BuscaVersao(c, txtCodigoVersao->text());
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    cmdIncluir->setEnabled(!versao_.existe);
    cmdExcluir->setEnabled(versao_.existe);
    if (versao_.existe) {
        DefineDigitosData(txtDataVersao, DataTela(versao_.data));
        txtHoraVersao->setText(versao_.hora.left(2) + QLatin1Char(':') + versao_.hora.mid(2, 2));
    } else {
        txtDataVersao->clear();
        txtHoraVersao->clear();
    }
}

bool frmMovMPSVpm::ValidaFiltrosVersao()
{
    const bool ok = ValidaFiltroEntregas(txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal);
    verificaVersao();
    return ok;
}

void frmMovMPSVpm::cmdConsultar_Click()
{
    Contexto& c = ctx();
    TravaLimparFim trava(this);
    if (!ValidaFiltrosVersao())
        return;
    DesabilitaConsulta(this);
    desabilitaIncluirExcluir();
    Ampulheta ampulheta;
    Grade& g = *grdconsulta;
    g.setEnabled(false);
    g.hide();
    g.setColunas(cvTotal);
    g.setLinhas(1);
    OcultaColunas(g, cvTotal);
    const std::pair<int, QString> cab[] = {{cvAplicacao, QStringLiteral("Aplicação")},
                                           {cvProduto, QStringLiteral("Produto")},
                                           {cvDescricao, QStringLiteral("Descrição")},
                                           {cvEntrega, QStringLiteral("Entrega")},
                                           {cvAberto, QStringLiteral("Quantidade")}};
    const auto alinhamento = [](int col) {
        return col == cvEntrega ? int(AlinCentro) : col == cvAberto ? int(AlinDireita) : int(AlinEsquerda);
    };
    for (const auto& [col, texto] : cab) {
        AjustaCelula(g, font(), 0, col, alinhamento(col), texto);
        g.setTexto(0, col, texto);
    }
    const bool gravada = !DigitosData(txtDataVersao).isEmpty() || !txtHoraVersao->text().remove(QLatin1Char(':')).trimmed().isEmpty();
    const FiltroVersao f{DigitosData(txtEntregaInicial), DigitosData(txtEntregaFinal), txtProdutoInicial->text(),
                         txtProdutoFinal->text(), txtCodigoVersao->text()};
    linhas_.clear();
    try {
        const QList<LinhaVersao> lidas = LeEntregasVersao(c, f, gravada);
        try {
            for (const LinhaVersao& l : lidas) {
                const QStringList celulas{l.empresa,
                                          l.unidade,
                                          l.aplicacao,
                                          l.produto,
                                          l.revisao,
                                          l.descricao,
                                          DataBarras(l.contratual),
                                          l.prioridade,
                                          DataBarras(l.entregaPrevista),
                                          NumeroTela(l.aberto(), 2),
                                          NumeroTela(l.qtdOriginal, 2),
                                          NumeroTela(l.qtdEncomendada, 2),
                                          NumeroTela(l.qtdEntregue, 2),
                                          l.contratual,
                                          l.entregaPrevista};
                g.adicionaLinha(celulas);
                linhas_.append(l);
                const int linha = g.linhas() - 1;
                for (const auto& [col, texto] : cab) {
                    Q_UNUSED(texto);
                    AjustaCelula(g, font(), linha, col, alinhamento(col), celulas[col]);
                }
                if (l.aberto() <= 0)
                    g.setCorFundo(linha, cvAberto, QColor(255, 0, 0));
            }
        } catch (const plat::Erro& e) {
            if (e.numero() != plat::ErroCapacidade)
                throw;
            cmdImprimir->setEnabled(true);
            cmdGeraArq->setEnabled(true);
            plat::MsgBox(kMsgExcedeCapacidadeConsulta);
        }
        if (g.linhas() == 1) {
            QStringList vazia;
            for (int col = 0; col < cvTotal; ++col)
                vazia << (col == cvAplicacao ? kSemMovimento : QString());
            g.adicionaLinha(vazia);
            AjustaCelula(g, font(), 1, cvAplicacao, AlinEsquerda, kSemMovimento);
        } else {
            cmdImprimir->setEnabled(true);
            cmdGeraArq->setEnabled(true);
        }
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    if (g.linhas() > 1) {
        for (int col : {cvEmpresa, cvUnidade, cvRevisao, cvContratual, cvPrioridade})
            g.setLargura(col, 0);
        g.setLinhasFixas(1);
        g.setColunasFixas(2);
        g.setCelulaAtual(1, cvAplicacao);
        g.setEnabled(true);
        g.show();
        g.setFocus();
    }
    cmdConsultar->setEnabled(true);
}

void frmMovMPSVpm::cmdIncluir_Click()
{
    Contexto& c = ctx();
    if (!ValidaFiltrosVersao() || !cmdIncluir->isEnabled())
        return;
    desabilitaIncluirExcluir();
    {
        Ampulheta ampulheta;
        const QDateTime agora = DataServidor(c);
        const QString data = agora.toString(QStringLiteral("yyyyMMdd"));
        const QString hora = agora.toString(QStringLiteral("HHmm"));
        // The grid's "Sem movimento" row is no delivery: there is nothing to save then.
        if (!linhas_.isEmpty()) {
            try {
                if (GravaVersao(c, txtCodigoVersao->text(), linhas_, data, hora)) {
                    DefineDigitosData(txtDataVersao, DataTela(data));
                    txtHoraVersao->setText(hora.left(2) + QLatin1Char(':') + hora.mid(2, 2));
                }
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroRegistroBloqueado) {
                    Aviso(kMsgRegistroBloqueado);
                } else if (ErroEncerra(this, e)) {
                    return;
                }
            }
        }
    }
    cmdConsultar_Click();
}

void frmMovMPSVpm::cmdExcluir_Click()
{
    Contexto& c = ctx();
    if (!ValidaFiltrosVersao() || !cmdExcluir->isEnabled())
        return;
    desabilitaIncluirExcluir();
    try {
        ExcluiVersao(c, txtCodigoVersao->text());
    } catch (const plat::Erro& e) {
        if (ErroExclusaoRecusada(e)) {
            Aviso(QStringLiteral("Registro não pode ser excluído, há registros associados a ele"));
        } else if (e.numero() == plat::ErroRegistroBloqueado) {
            Aviso(kMsgRegistroBloqueado);
        } else if (ErroEncerra(this, e)) {
            return;
        }
    }
    cmdConsultar_Click();
}

void frmMovMPSVpm::imprimeCabecalho(Relatorio& r)
{
    r.cabecalhoPadrao(tituloMenu(), LinhaVersaoRelatorio(txtCodigoVersao->text(), versao_, DataServidor(ctx())));
    r.proximaLinha();
    r.escreve(1, LinhaFiltroRelatorio(DigitosData(txtEntregaInicial), DigitosData(txtEntregaFinal),
                                      txtProdutoInicial->text(), txtProdutoFinal->text()));
    r.proximaLinha(2);
    r.escreve(1, kTitulosRelatorioEntregas);
    r.proximaLinha();
    r.linhaHorizontal();
    r.setContador(9);
}

void frmMovMPSVpm::cmdImprimir_Click()
{
    Contexto& c = ctx();
    try {
        Relatorio r(c);
        if (!r.inicia(plat::Paisagem, this))
            return;
        r.defineCabecalho([this](Relatorio& rel) { imprimeCabecalho(rel); });
        Ampulheta ampulheta;
        desabilitaIncluirExcluir();
        const Grade& g = *grdconsulta;
        for (int linha = 1; linha < g.linhas(); ++linha) {
            r.iniciaLinha(2);
            r.escreve(1, LinhaRelatorioEntregas(g.texto(linha, cvAplicacao), g.texto(linha, cvProduto),
                                                g.texto(linha, cvDescricao), g.texto(linha, cvEntrega),
                                                g.texto(linha, cvAberto)));
            r.proximaLinha();
        }
        r.fonteNormal();
        FimImpressao(r);
        HabilitaConsulta(this);
        HabilitaLimparFim(this);
        cmdFim->setFocus();
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
    }
}

void frmMovMPSVpm::cmdGeraArq_Click() { GeraArqConsulta(ctx(), this, 2); }

void frmMovMPSVpm::cmdLimpar_Click()
{
    cmdConsultar->setEnabled(true);
    cmdImprimir->setEnabled(false);
    cmdGeraArq->setEnabled(false);
    desabilitaIncluirExcluir();
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    for (QLineEdit* le : {txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtCodigoVersao, txtDataVersao,
                          txtHoraVersao})
        le->clear();
    txtProdutoFinal->setText(kProdutoFinal);
    versao_ = Versao{};
    txtEntregaInicial->setFocus();
}

} // namespace qor
