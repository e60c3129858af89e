#include "mps/msv/frmMovMPSCad.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmTabExpGrid.h"
#include "common/formas/frmGridAll.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/msv/frmMovMPSCdd.h"
#include "platform/Impressora.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace ModMSV;

frmMovMPSCad::frmMovMPSCad(Contexto& c, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMPSCad"), QStringLiteral("Cadastro de novas entregas no Plano Mestre"), pai)
{
    resize(980, 600);
    txtEntregaInicial = CriaCaixaData(this, QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = CriaCaixaData(this, QStringLiteral("txtEntregaFinal"));
    txtProdutoInicial = CriaCaixaTexto(this, QStringLiteral("txtProdutoInicial"), kLargProduto);
    txtProdutoFinal = CriaCaixaTexto(this, QStringLiteral("txtProdutoFinal"), kLargProduto, kProdutoFinal);
    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    cmdGeraArq = criaBotao(QStringLiteral("&Gera Arq."), QStringLiteral("cmdGeraArq"));
    cmdImprimir = criaBotao(QStringLiteral("&Imprimir"), QStringLiteral("cmdImprimir"));
    cmdConsultar = criaBotao(QStringLiteral("&Consultar"), QStringLiteral("cmdConsultar"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Fim"), QStringLiteral("cmdFim"));
    for (size_t i = 0; i < ChaveRel.size(); ++i) {
        ChaveRel[i] = new QLineEdit(this);
        ChaveRel[i]->setObjectName(QStringLiteral("ChaveRel%1").arg(i));
        ChaveRel[i]->hide();
    }
    QChaveRel = new QLineEdit(this);
    QChaveRel->setObjectName(QStringLiteral("QChaveRel"));
    QChaveRel->hide();

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Entrega"), this), 0, 0);
    filtros->addWidget(txtEntregaInicial, 0, 1);
    filtros->addWidget(txtEntregaFinal, 0, 2);
    auto* lblProduto = new QLabel(QStringLiteral("Produto "), this);
    lblProduto->setObjectName(QStringLiteral("lblCommodityCode"));
    filtros->addWidget(lblProduto, 1, 0);
    filtros->addWidget(txtProdutoInicial, 1, 1);
    filtros->addWidget(txtProdutoFinal, 1, 2);
    filtros->setColumnStretch(3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filtros);
    lay->addWidget(grdconsulta, 1);
    lay->addWidget(criaLinhaDica());
    lay->addLayout(botoes);

    campo(txtEntregaInicial, QStringLiteral("Informe a data de entrega inicial. F2 - Consulta Calendário."),
          [this] { return validaEntregaInicial(); });
    campo(txtEntregaFinal, QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário."),
          [this] { return validaEntregaFinal(); });
    campo(txtProdutoInicial,
          QStringLiteral("Informe o código do Produto inicial. F2 - Consulta produtos com entregas. F3 - Consulta Itens"));
    campo(txtProdutoFinal,
          QStringLiteral("Informe o código do Produto final. F2 - Consulta produtos com entregas. F3 - Consulta Itens"),
          [this] {
              if (cmdConsultar->isEnabled())
                  cmdConsultar->setFocus();
              else
                  txtEntregaInicial->setFocus();
              return true;
          });
    for (QLineEdit* data : {txtEntregaInicial, txtEntregaFinal})
        LigaCalendarioData(c, data);
    for (QLineEdit* produto : {txtProdutoInicial, txtProdutoFinal}) {
        LigaListaSelecao(c, produto, QStringLiteral("Selecione um Produto"), [&c] { return SqlProdutosComEntregas(c); });
        LigaBuscaProduto(c, this, produto);
    }
    grdconsulta->installEventFilter(this);
    QList<QWidget*> ordem{txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal, cmdConsultar,
                          cmdImprimir, cmdGeraArq, cmdLimpar, cmdFim, grdconsulta};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    connect(cmdConsultar, &QPushButton::clicked, this, &frmMovMPSCad::cmdConsultar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmMovMPSCad::cmdImprimir_Click);
    connect(cmdGeraArq, &QPushButton::clicked, this, &frmMovMPSCad::cmdGeraArq_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSCad::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    connect(grdconsulta, &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    connect(grdconsulta, &Grade::cliqueCabecalho, this, &frmMovMPSCad::grdconsulta_Click);

    grdconsulta->setColunas(ceTotalColunas);
    grdconsulta->setLinhas(1);
    cmdImprimir->setEnabled(false);
    cmdGeraArq->setEnabled(false);
}

bool frmMovMPSCad::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::KeyPress && w) {
        // F2 and F3 of the filter boxes are bound in the constructor; F3 does nothing elsewhere.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3 && w != grdconsulta)
            return true;
    } else if (e->type() == QEvent::FocusIn && w) {
        if (w == cmdConsultar) {
            linhaDica()->setText(QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
            if (QChaveRel->text() == QLatin1String("Voltar")) {
                QChaveRel->clear();
                cmdConsultar_Click();
            }
        } else if (w == cmdLimpar) {
            linhaDica()->setText(QStringLiteral("Cancelar a operação em andamento"));
        } else if (w == cmdFim) {
            linhaDica()->setText(QStringLiteral("Termina o programa"));
        } else if (w == grdconsulta) {
            GanhaFoco(w, QStringLiteral("Selecione o registro para cadastramento, selecione a coluna para ordenação. "
                                        "F2-Copia seleção"));
        }
    } else if (e->type() == QEvent::FocusOut && w) {
        if (w == cmdConsultar || w == cmdLimpar || w == cmdFim)
            linhaDica()->clear();
        else if (w == grdconsulta)
            PerdeFoco(w);
        else if (w == txtEntregaInicial || w == txtEntregaFinal)
            ExpandeCaixaData(static_cast<QLineEdit*>(w));
    }
    return FormBase::eventFilter(o, e);
}

bool frmMovMPSCad::validaEntregaInicial()
{
    if (!ValidaDataFiltro(txtEntregaInicial))
        return false;
    txtEntregaFinal->setFocus();
    return true;
}

bool frmMovMPSCad::validaEntregaFinal()
{
    if (!ValidaDataFinalFiltro(txtEntregaInicial, txtEntregaFinal))
        return false;
    txtProdutoInicial->setFocus();
    return true;
}

bool frmMovMPSCad::ValidaParametros()
{
    return ValidaFiltroEntregas(txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal);
}

void frmMovMPSCad::cmdConsultar_Click()
{
    Contexto& c = ctx();
    TravaLimparFim trava(this);
    if (!ValidaParametros())
        return;
    Ampulheta ampulheta;
    DesabilitaConsulta(this);
    Grade& g = *grdconsulta;
    g.setEnabled(false);
    g.hide();
    g.setColunas(ceTotalColunas);
    g.setLinhas(1);
    OcultaColunas(g, ceTotalColunas);
    const QStringList cabecalhos{QStringLiteral("Aplicação"), QStringLiteral("Produto"), QStringLiteral("Descrição"),
                                 QStringLiteral("Entrega"), QStringLiteral("Quantidade")};
    const int alinhCab[] = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinCentro, AlinDireitaTopo};
    const int alinhCel[] = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinCentro, AlinDireita};
    for (int col = 0; col < cabecalhos.size(); ++col) {
        AjustaCelula(g, font(), 0, col, alinhCab[col], cabecalhos[col]);
        g.setTexto(0, col, cabecalhos[col]);
    }
    bool listou = false;
    const FiltroEntregas f{DigitosData(txtEntregaInicial), DigitosData(txtEntregaFinal), txtProdutoInicial->text(),
                           txtProdutoFinal->text()};
    try {
        try {
            LeEntregasAbertas(c, f, [&](const LinhaEntregaAberta& l) {
                g.adicionaLinha(l.celulas);
                const int linha = g.linhas() - 1;
                for (int col = 0; col < 5; ++col) {
                    const QString t = (col == 0 || col == 2) ? QString(l.celulas[col]).remove(QRegularExpression(QStringLiteral(" +$")))
                                                             : l.celulas[col];
                    AjustaCelula(g, font(), linha, col, alinhCel[col], t);
                }
                if (l.aberto <= 0)
                    g.setCorFundo(linha, ceQuantidade, QColor(255, 0, 0));
                listou = true;
            });
        } catch (const plat::Erro& e) {
            if (e.numero() != plat::ErroCapacidade)
                throw;
            listou = true;
            plat::MsgBox(kMsgExcedeCapacidadeConsulta);
        }
        if (!listou) {
            g.adicionaLinha({kSemMovimento});
            AjustaCelula(g, font(), 1, 0, AlinEsquerda, kSemMovimento);
        }
        cmdConsultar->setEnabled(true);
        if (listou) {
            cmdImprimir->setEnabled(true);
            cmdGeraArq->setEnabled(true);
        }
        terminaGrade();
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual) {
            cmdConsultar->setEnabled(true);
            terminaGrade();
            return;
        }
        MostraErro(c, e);
        encerraPrograma();
    }
}

void frmMovMPSCad::terminaGrade()
{
    Grade& g = *grdconsulta;
    const int soma = g.largura(0) + g.largura(1) + g.largura(2) + g.largura(3) + g.largura(4);
    const int util = g.larguraTwips() - 400;
    if (soma < util)
        g.setLargura(2, util - g.largura(0) - g.largura(1) - g.largura(3) - g.largura(4));
    else if (soma > util && g.largura(2) - (soma - util) > 0)
        g.setLargura(2, g.largura(2) - (soma - util));
    g.setLinhasFixas(1);
    g.setColunasFixas(2);
    if (g.linhas() > 1)
        g.setCelulaAtual(1, 2);
    g.setEnabled(true);
    g.show();
    g.setFocus();
}

void frmMovMPSCad::grdconsulta_Click(int coluna)
{
    Grade& g = *grdconsulta;
    if (coluna <= 2) {
        g.ordena(coluna, !alterna_);
    } else if (coluna == 3 || coluna == 4) {
        g.ordena(coluna + 7, alterna_);
    } else {
        return;
    }
    alterna_ = !alterna_;
}

void frmMovMPSCad::grdconsulta_DblClick(int linha)
{
    if (linha <= 0 || linha >= grdconsulta->linhas())
        return;
    setEnabled(false);
    const bool entrega = !grdconsulta->texto(linha, ceProduto).trimmed().isEmpty();
    for (int i = 0; i < 10; ++i)
        ChaveRel[size_t(i)]->setText(entrega ? grdconsulta->texto(linha, i) : QString());
    cadastro_ = new frmMovMPSCdd(ctx(), this);
    AbreFilho(this, cadastro_);
}

void frmMovMPSCad::retornoDoCadastro()
{
    setEnabled(true);
    QChaveRel->setText(QStringLiteral("Voltar"));
    cmdConsultar->setFocus();
    // Without an active window the focus arrives later or not at all: query now.
    if (QChaveRel->text() == QLatin1String("Voltar")) {
        QChaveRel->clear();
        cmdConsultar_Click();
    }
}

void frmMovMPSCad::cmdLimpar_Click()
{
    DesabilitaConsulta(this);
    grdconsulta->setEnabled(false);
    grdconsulta->hide();
    txtEntregaInicial->clear();
    txtEntregaFinal->clear();
    txtProdutoInicial->clear();
    txtProdutoFinal->setText(kProdutoFinal);
    cmdConsultar->setEnabled(true);
    txtEntregaInicial->setFocus();
}

void frmMovMPSCad::imprimeCabecalho(Relatorio& r)
{
    r.cabecalhoPadrao(tituloMenu(), QStringLiteral("ENTREGAS DO PLANO MESTRE"));
    r.proximaLinha();
    r.escreve(1, LinhaFiltroRelatorio(DigitosData(txtEntregaInicial), DigitosData(txtEntregaFinal),
                                      txtProdutoInicial->text(), txtProdutoFinal->text()));
    r.proximaLinha(2);
    r.escreve(1, kTitulosRelatorioEntregas);
    r.proximaLinha();
    r.linhaHorizontal();
    r.setContador(9);
}

void frmMovMPSCad::cmdImprimir_Click()
{
    Contexto& c = ctx();
    TravaLimparFim trava(this);
    try {
        Relatorio r(c);
        if (!r.inicia(plat::Paisagem, this))
            return;
        r.defineCabecalho([this](Relatorio& rel) { imprimeCabecalho(rel); });
        setFocus();
        Ampulheta ampulheta;
        DesabilitaConsulta(this);
        const Grade& g = *grdconsulta;
        for (int linha = 1; linha < g.linhas(); ++linha) {
            r.iniciaLinha(2);
            r.escreve(1, LinhaRelatorioEntregas(g.texto(linha, 0), g.texto(linha, 1), g.texto(linha, 2),
                                                g.texto(linha, 3), g.texto(linha, 4)));
            r.proximaLinha();
        }
        r.fonteNormal();
        FimImpressao(r);
        HabilitaConsulta(this);
        cmdFim->setFocus();
    } catch (const plat::Erro& e) {
        HabilitaConsulta(this);
        ErroEncerra(this, e);
    }
}

void frmMovMPSCad::cmdGeraArq_Click()
{
    GeraArqConsulta(ctx(), this, 2);
}

} // namespace qor

namespace qor {
frmMovMPSCdd* frmMovMPSCad::cadastro() const { return cadastro_.data(); }
} // namespace qor
