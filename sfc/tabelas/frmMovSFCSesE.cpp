#include "sfc/tabelas/frmMovSFCSesE.h"

#include "common/formas/EscolhaArquivo.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/tabelas/TemposPreparo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

namespace {

plat::PedidoArquivo PedidoNome(const QString& titulo)
{
    plat::PedidoArquivo p;
    p.titulo = titulo;
    p.filtro = QStringLiteral("Todos os Arquivos (*.*)|*.*|Arquivos Texto") + QStringLiteral("(*.txt)|*.txt");
    p.filtroInicial = 2;
    p.grava = true;
    return p;
}

} // namespace

frmMovSFCSesE::frmMovSFCSesE(Contexto& c, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovSFCSesE"), QStringLiteral("Gera Arquivo de Tempos de Preparo entre Produtos"), pai)
{
    txtArqLog = new QLineEdit(this);
    txtArqLog->setObjectName(QStringLiteral("txtArqLog"));
    txtArqLog->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 50);
    cmdIncluir = criaBotao(QStringLiteral("&Gera Arquivo"), QStringLiteral("cmdIncluir"));
    cmdIncluir->setToolTip(QStringLiteral("Gera Arquivo de Tempos de Preparo entre Produtos conforme parâmetros informados"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Fim"), QStringLiteral("cmdFim"));
    cmdFim->setToolTip(QStringLiteral("Terminar a execução do programa"));

    auto* lay = new QVBoxLayout(this);
    auto* nome = new QHBoxLayout;
    auto* lblArquivo = new QLabel(QStringLiteral("Nome do Arquivo"), this);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    nome->addWidget(lblArquivo);
    nome->addWidget(txtArqLog, 1);
    lay->addLayout(nome);
    poeDicaEBotoes(lay, {cmdIncluir, cmdLimpar, cmdFim});

    cmdIncluir->setEnabled(false);
    campo(txtArqLog, QStringLiteral("Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação."));
    LigaNomeArquivo(txtArqLog, cmdIncluir, [this] { return PedidoNome(windowTitle()); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovSFCSesE::cmdIncluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovSFCSesE::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
}

void frmMovSFCSesE::escolheArquivo() { EscolheNomeArquivo(txtArqLog, cmdIncluir, PedidoNome(windowTitle())); }

void frmMovSFCSesE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

void frmMovSFCSesE::cmdIncluir_Click()
{
    QString gerado;
    if (linhaDica())
        linhaDica()->clear(); // no word of an earlier file stays
    {
        TravaLimparFim trava(this);
        cmdIncluir->setEnabled(false);
        try {
            int linhas = 0;
            {
                Ampulheta a;
                linhas = sfc::ExportaTemposPreparo(ctx(), txtArqLog->text());
            }
            if (linhas == 0)
                plat::MsgBox(kMsgSemTemposPreparo);
            else
                gerado = txtArqLog->text();
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroRegistroBloqueado) {
                Aviso(kMsgRegistroBloqueado);
            } else if (e.numero() == plat::ErroArquivo) {
                // A file that cannot be written: said, and another name can be chosen.
                MostraErro(ctx(), e, QStringLiteral("Erro gerando arquivo ") + txtArqLog->text());
            } else if (ErroEncerra(this, e)) {
                return;
            }
        }
    }
    txtArqLog->setFocus();
    // Where the file went, in the hint line (over the hint of the box that took the focus).
    if (!gerado.isEmpty() && linhaDica())
        linhaDica()->setText(QStringLiteral("Arquivo gerado: ") + gerado);
}

void frmMovSFCSesE::cmdLimpar_Click()
{
    cmdIncluir->setEnabled(false);
    txtArqLog->clear();
    txtArqLog->setFocus();
}

} // namespace qor
