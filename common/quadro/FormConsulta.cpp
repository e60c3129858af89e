#include "common/quadro/FormConsulta.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

Ampulheta::Ampulheta()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Ampulheta::~Ampulheta() { QApplication::restoreOverrideCursor(); }

FormConsulta::FormConsulta(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : FormBase(c, nome, titulo, pai)
{
    // A query window opens at the size it was designed for, with room for its grids; a form
    // may resize itself after this.
    resize(980, 600);
    auto* raiz = new QVBoxLayout(this);
    filtros_ = new QGridLayout;
    raiz->addLayout(filtros_);
    corpo_ = new QVBoxLayout;
    grdconsulta_ = new Grade(this);
    grdconsulta_->setObjectName(QStringLiteral("grdconsulta"));
    grdconsulta_->installEventFilter(this);
    corpo_->addWidget(grdconsulta_, 3);
    raiz->addLayout(corpo_, 1);
    botoes_ = new QHBoxLayout;
    raiz->addLayout(botoes_);
    cmdConsultar_ = botao(QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                          QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
    cmdImprimir_ = botao(QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"), QString());
    cmdGeraArq_ = botao(QStringLiteral("cmdGeraArq"), QStringLiteral("&Gera Arq."), QString());
    botoes_->addStretch(1);
    cmdLimpar_ = botao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"),
                       QStringLiteral("Cancelar a operação em andamento"));
    cmdFim_ = botao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    raiz->addWidget(criaLinhaDica());
    botoesDados_ = {cmdImprimir_, cmdGeraArq_};

    connect(cmdConsultar_, &QPushButton::clicked, this, &FormConsulta::cmdConsultar_Click);
    connect(cmdImprimir_, &QPushButton::clicked, this, &FormConsulta::cmdImprimir_Click);
    connect(cmdGeraArq_, &QPushButton::clicked, this, &FormConsulta::cmdGeraArq_Click);
    connect(cmdLimpar_, &QPushButton::clicked, this, &FormConsulta::cmdLimpar_Click);
    connect(cmdFim_, &QPushButton::clicked, this, &FormConsulta::cmdFim_Click);

    grdconsulta_->setEnabled(false);
    grdconsulta_->hide();
    for (QPushButton* b : botoesDados_)
        b->setEnabled(false);
}

FormConsulta::~FormConsulta() = default;

QPushButton* FormConsulta::botao(const QString& nome, const QString& legenda, const QString& dica)
{
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    botoes_->addWidget(b);
    return b;
}

void FormConsulta::adicionaFiltro(const QString& rotulo, QWidget* campo_, const QString& dica, Validacao valida)
{
    const int linha = filtros_->rowCount();
    auto* l = new QLabel(rotulo, this);
    l->setBuddy(campo_);
    filtros_->addWidget(l, linha, 0);
    filtros_->addWidget(campo_, linha, 1, Qt::AlignLeft);
    campo(campo_, dica, std::move(valida));
    if (!primeiroFiltro_)
        primeiroFiltro_ = campo_;
}

QPushButton* FormConsulta::adicionaBotao(const QString& nome, const QString& legenda, const QString& dica, bool dados)
{
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    // Before the stretch that separates "&Limpar" and "&Fim".
    botoes_->insertWidget(botoes_->indexOf(cmdLimpar_) - 1, b);
    if (dados) {
        botoesDados_.append(b);
        b->setEnabled(consultou_);
    }
    return b;
}

Grade* FormConsulta::criaGradeTotais(const QString& titulo)
{
    tituloTotais_ = new QLabel(titulo, this);
    corpo_->addWidget(tituloTotais_);
    grdConsultaT_ = new Grade(this);
    grdConsultaT_->setObjectName(QStringLiteral("grdConsultaT"));
    grdConsultaT_->installEventFilter(this);
    corpo_->addWidget(grdConsultaT_, 2);
    grdConsultaT_->setEnabled(false);
    grdConsultaT_->hide();
    return grdConsultaT_;
}

void FormConsulta::habilitaDados(bool sim)
{
    cmdConsultar_->setEnabled(sim);
    for (QPushButton* b : botoesDados_)
        b->setEnabled(sim);
}

bool FormConsulta::trataErro(const plat::Erro& e)
{
    if (e.numero() == plat::ErroSemRegistroAtual)
        return true;
    if (e.numero() == plat::ErroCapacidade) {
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
        return true;
    }
    MostraErro(ctx(), e, QString());
    encerraPrograma();
    return false;
}

void FormConsulta::cmdConsultar_Click()
{
    TravaLimparFim trava(this);
    if (!validaFiltros())
        return;
    habilitaDados(false);
    {
        Ampulheta a;
        try {
            executaConsulta();
        } catch (const plat::Erro& e) {
            if (!trataErro(e))
                return;
            if (grdconsulta_->linhas() > 1)
                mostraGrade(*grdconsulta_);
        }
    }
    consultou_ = true;
    habilitaDados(true);
}

void FormConsulta::cmdImprimir_Click()
{
    TravaLimparFim trava(this);
    try {
        imprime();
    } catch (const plat::Erro& e) {
        trataErro(e);
    }
}

void FormConsulta::cmdGeraArq_Click() { exportacao_ = GeraArqConsulta(ctx(), this, minimoExportacao_); }

void FormConsulta::cmdLimpar_Click()
{
    for (QPushButton* b : botoesDados_)
        b->setEnabled(false);
    cmdConsultar_->setEnabled(true);
    consultou_ = false;
    for (Grade* g : {grdconsulta_, grdConsultaT_})
        if (g) {
            g->setLinhas(1);
            g->limpaTextos();
            g->setEnabled(false);
            g->hide();
        }
    limpaFiltros();
    if (primeiroFiltro_)
        primeiroFiltro_->setFocus();
}

void FormConsulta::preparaGrade(Grade& g, const QStringList& cabecalho, const QVector<int>& alinhamentos)
{
    const int i = &g == grdconsulta_ ? 0 : 1;
    if (alinhamentos_.size() <= i)
        alinhamentos_.resize(i + 1);
    alinhamentos_[i] = alinhamentos;
    g.setEnabled(false);
    g.hide();
    g.setLinhas(1);
    g.setColunas(static_cast<int>(cabecalho.size()));
    g.limpaTextos();
    OcultaColunas(g, static_cast<int>(cabecalho.size()));
    for (int c = 0; c < cabecalho.size(); ++c) {
        AjustaCelula(g, 0, c, alinhamentos.value(c, AlinEsquerda), cabecalho.at(c));
        g.setTexto(0, c, cabecalho.at(c));
    }
}

void FormConsulta::adicionaLinha(Grade& g, const QStringList& celulas)
{
    const QVector<int>& al = alinhamentos_.value(&g == grdconsulta_ ? 0 : 1);
    g.adicionaLinha();
    const int r = g.linhas() - 1;
    for (int c = 0; c < celulas.size() && c < g.colunas(); ++c) {
        AjustaCelula(g, r, c, al.value(c, AlinEsquerda), celulas.at(c));
        g.setTexto(r, c, celulas.at(c));
    }
}

void FormConsulta::adicionaSemMovimento(Grade& g) { adicionaLinha(g, {kMsgSemMovimento}); }

void FormConsulta::mostraGrade(Grade& g)
{
    if (g.linhas() <= 1)
        return;
    g.setLinhasFixas(1);
    g.setColunasFixas(0);
    g.setCelulaAtual(1, 0);
    g.setEnabled(true);
    g.show();
    g.setFocus();
}

bool FormConsulta::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 &&
        (o == grdconsulta_ || (grdConsultaT_ && o == grdConsultaT_))) {
        CopiaSelecao(*static_cast<Grade*>(o));
        return true;
    }
    return FormBase::eventFilter(o, e);
}


} // namespace qor
