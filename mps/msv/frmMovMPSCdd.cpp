#include "mps/msv/frmMovMPSCdd.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/base/modAuxiliar.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Mensagens.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qor {

using namespace ModMSV;

frmMovMPSCdd::frmMovMPSCdd(Contexto& c, std::optional<EntregaListada> entrega, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMPSCdd"),
               QStringLiteral("Entregas para a Aplicação/Produto no Master Scheduler de Vendas"), pai),
      entrega_(std::move(entrega))
{
    resize(720, 300);
    txtAplicacao = CriaCaixaTexto(this, QStringLiteral("txtAplicação"), kLargAplicacao);
    lblDescricaoAplicacao = CriaMoldura(this, QStringLiteral("lblDescriçãoAplicação"));
    txtProduto = CriaCaixaTexto(this, QStringLiteral("txtProduto"), kLargProduto);
    txtRevisao = CriaCaixaTexto(this, QStringLiteral("txtRevisão"), kLargRevisao);
    txtRevisao->setReadOnly(true);
    txtRevisao->setFocusPolicy(Qt::NoFocus);
    lblDescricaoProduto = CriaMoldura(this, QStringLiteral("lblDescriçãoProduto"));
    lblUnidMedida = CriaMoldura(this, QStringLiteral("lblUnidMedida"));
    lblProcedencia = CriaMoldura(this, QStringLiteral("lblProcedencia"));
    txtDataCont = CriaCaixaData(this, QStringLiteral("txtDataCont"));
    txtPrioridade = CriaCaixaTexto(this, QStringLiteral("txtPrioridade"), 1);
    txtDataEnt = CriaCaixaData(this, QStringLiteral("txtDataEnt"));
    txtQuantidade = CriaCaixaTexto(this, QStringLiteral("txtQuantidade"), 13, QStringLiteral("0"));
    txtQuantidade->setAlignment(Qt::AlignRight);
    cmdIncluir = criaBotao(QStringLiteral("&Incluir"), QStringLiteral("cmdIncluir"));
    cmdAlterar = criaBotao(QStringLiteral("&Alterar"), QStringLiteral("cmdAlterar"));
    cmdExcluir = criaBotao(QStringLiteral("&Excluir"), QStringLiteral("cmdExcluir"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Voltar"), QStringLiteral("cmdFim"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Aplicação"), this), 0, 0);
    g->addWidget(txtAplicacao, 0, 1);
    g->addWidget(lblDescricaoAplicacao, 0, 2, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 1, 0);
    g->addWidget(txtProduto, 1, 1);
    g->addWidget(txtRevisao, 1, 2);
    g->addWidget(lblDescricaoProduto, 1, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("U/M"), this), 2, 0);
    g->addWidget(lblUnidMedida, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Proc."), this), 2, 2);
    g->addWidget(lblProcedencia, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Entrega Contratual"), this), 3, 0);
    g->addWidget(txtDataCont, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Prioridade"), this), 3, 2);
    g->addWidget(txtPrioridade, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Entrega Prevista"), this), 4, 0);
    g->addWidget(txtDataEnt, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade Encomendada"), this), 4, 2);
    g->addWidget(txtQuantidade, 4, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(criaLinhaDica());
    lay->addLayout(botoes);

    campo(txtAplicacao, QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações."),
          [this] { return validaAplicacao(); });
    campo(txtProduto, QStringLiteral("Informe o código do Produto. F2 - Consulta Produtos. F3 - Consulta Itens."),
          [this] { return validaProduto(); });
    campo(txtDataCont, QStringLiteral("Informe a data contratual da entrega. F2 - Consulta Calendário."),
          [this] { return validaDataCont(); });
    campo(txtPrioridade, QStringLiteral("Informe a prioridade da entrega, entre 0 e 9."),
          [this] { return validaPrioridade(); });
    campo(txtDataEnt, QStringLiteral("Informe a data prevista da entrega. F2 - Consulta Calendário."),
          [this] { return validaDataEnt(); });
    campo(txtQuantidade, QStringLiteral("Informe a quantidade encomendada."), [this] { return validaQuantidade(); });
    LigaTecla(txtAplicacao, Qt::Key_F2, [this, &c] { AbreGridAplicacao(c, txtAplicacao, TipoMSV); });
    for (int tecla : {Qt::Key_F2, Qt::Key_F3})
        LigaBuscaProduto(c, this, txtProduto, tecla);
    for (QLineEdit* data : {txtDataCont, txtDataEnt})
        LigaCalendarioData(c, data);
    QList<QWidget*> ordem{txtAplicacao, txtProduto, txtDataCont, txtPrioridade, txtDataEnt, txtQuantidade,
                          cmdIncluir,   cmdAlterar, cmdExcluir,  cmdLimpar,     cmdFim};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);

    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSCdd::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSCdd::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSCdd::cmdExcluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSCdd::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);

    DesabilitaEdicao(this);
    CarregaEntrega();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->size().width() - width()) / 4, (s->size().height() - height()) / 4);
}

frmMovMPSCdd::~frmMovMPSCdd() = default;

bool frmMovMPSCdd::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::KeyPress && w) {
        // F2 and F3 of the boxes are bound in the constructor; elsewhere they do nothing.
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_F2 || tecla == Qt::Key_F3)
            return true;
    } else if (e->type() == QEvent::FocusIn && w) {
        if (w == txtAplicacao || w == txtProduto || w == txtDataCont || w == txtPrioridade)
            DesabilitaEdicao(this);
        static const QHash<QString, QString> dicas{
            {QStringLiteral("cmdIncluir"), QStringLiteral("Incluir uma nova entrega.")},
            {QStringLiteral("cmdAlterar"),
             QStringLiteral("Alterar data e/ou quantidade de entrega do Master Scheduler de Vendas.")},
            {QStringLiteral("cmdExcluir"), QStringLiteral("Excluir uma entrega do Master Scheduler de Vendas.")},
            {QStringLiteral("cmdLimpar"), QStringLiteral("Cancelar a operação em andamento")},
            {QStringLiteral("cmdFim"), QStringLiteral("Terminar a execução do programa")}};
        if (qobject_cast<QPushButton*>(w) && dicas.contains(w->objectName()))
            linhaDica()->setText(dicas.value(w->objectName()));
    } else if (e->type() == QEvent::FocusOut && w) {
        if (w == cmdIncluir || w == cmdAlterar || w == cmdLimpar || w == cmdFim)
            linhaDica()->clear();
        else if (w == txtDataCont || w == txtDataEnt)
            ExpandeCaixaData(static_cast<QLineEdit*>(w));
    }
    return FormBase::eventFilter(o, e);
}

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

bool frmMovMPSCdd::falha(QWidget* campo, const QString& mensagem, bool& flag)
{
    Aviso(mensagem);
    activateWindow();
    campo->setFocus();
    flag = true;
    return false;
}

void frmMovMPSCdd::CarregaEntrega()
{
    Contexto& c = ctx();
    try {
        if (!entrega_ || entrega_->aplicacao.trimmed().isEmpty()) {
            auto rs = c.bd().consulta(
                QStringLiteral("SELECT GRLAPPLN.APLICACAO_ESTQ AS NOME, GRLAAPLC.AAPLC_DESCRICAO AS DESCRICAO FROM "
                               "GRLAAPLC, GRLAPPLN ") +
                QStringLiteral(" WHERE GRLAPPLN.EMPRESA = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") +
                QStringLiteral("  AND  GRLAPPLN.UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" ") +
                QStringLiteral("  AND  GRLAAPLC.AAPLC_CODIGO = GRLAPPLN.APLICACAO_ESTQ "));
            if (!rs.eof()) {
                txtAplicacao->setText(rs.texto(QStringLiteral("NOME")));
                lblDescricaoAplicacao->setText(rs.texto(QStringLiteral("DESCRICAO")));
            } else {
                Aviso(QStringLiteral("Aplicação padrão de planejamento inválida. Não pode estar em branco"));
                falhaAplicacao_ = true;
                lblDescricaoAplicacao->clear();
                cmdFim->setFocus();
            }
        } else {
            txtAplicacao->setText(Pad(entrega_->aplicacao, kLargAplicacao));
            auto rs = c.bd().consulta(QStringLiteral(" SELECT AAPLC_DESCRICAO FROM GRLAAPLC ") +
                                      QStringLiteral(" WHERE  AAPLC_CODIGO  = ") + SqlTexto(txtAplicacao->text()) +
                                      QStringLiteral(" "));
            if (!rs.eof()) {
                lblDescricaoAplicacao->setText(rs.texto(0));
            } else {
                lblDescricaoAplicacao->clear();
                falhaAplicacao_ = true;
                Aviso(QStringLiteral("Aplicação não cadastrada. Verifique e corrija"));
                cmdFim->setFocus();
            }
        }
        if (entrega_ && !entrega_->produto.trimmed().isEmpty()) {
            txtProduto->setText(Pad(entrega_->produto, kLargProduto));
            txtRevisao->setText(Pad(entrega_->revisao, kLargRevisao));
            auto rs = c.bd().consulta(
                QStringLiteral(" SELECT AITCD_DESCRICAO, AITCD_UNID_MEDIDA,  AITDT_PROCEDENCIA FROM ENGAITDT, ENGAITCD ") +
                QStringLiteral(" WHERE ENGAITCD.AITCD_COD_ITEM = ") + SqlTexto(txtProduto->text()) + QStringLiteral(" ") +
                QStringLiteral("  AND  ENGAITDT.AITDT_EMPRESA  = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") +
                QStringLiteral("  AND  ENGAITDT.AITDT_UNIDADE  = ") + SqlTexto(c.gUnidade) + QStringLiteral(" ") +
                QStringLiteral("  AND  ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "));
            if (rs.eof()) {
                lblDescricaoProduto->clear();
                lblUnidMedida->clear();
                lblProcedencia->clear();
            } else {
                lblDescricaoProduto->setText(rs.texto(0));
                lblUnidMedida->setText(rs.texto(1));
                lblProcedencia->setText(rs.texto(2));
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

bool frmMovMPSCdd::validaAplicacao()
{
    Contexto& c = ctx();
    falhaAplicacao_ = false;
    lblDescricaoAplicacao->clear();
    if (txtAplicacao->text().trimmed().isEmpty())
        return falha(txtAplicacao, QStringLiteral("Aplicação inválida. Não pode estar em branco"), falhaAplicacao_);
    txtAplicacao->setText(Limpo(txtAplicacao->text(), kLargAplicacao));
    try {
        auto rs = c.bd().consulta(SqlAplicacaoPermiteMSV(c, txtAplicacao->text()));
        if (rs.eof())
            return falha(txtAplicacao,
                         QStringLiteral("Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"),
                         falhaAplicacao_);
        lblDescricaoAplicacao->setText(rs.texto(0));
        cabecalho_ = CabecalhoProprio(c);
        cabecalho_.responsavel = QStringLiteral("01");
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    return true;
}

bool frmMovMPSCdd::validaProduto()
{
    Contexto& c = ctx();
    falhaProduto_ = false;
    lblDescricaoProduto->clear();
    lblUnidMedida->clear();
    lblProcedencia->clear();
    if (txtProduto->text().trimmed().isEmpty())
        return falha(txtProduto, QStringLiteral("Produto inválido. Não pode estar em branco"), falhaProduto_);
    txtProduto->setText(Limpo(txtProduto->text(), kLargProduto));
    try {
        QString procedencia;
        {
            auto rs = c.bd().consulta(
                QStringLiteral(" SELECT AITCD_DESCRICAO, AITDT_RV_LIB, AITCD_UNID_MEDIDA,  AITDT_PROCEDENCIA FROM "
                               "ENGAITDT, ENGAITCD ") +
                QStringLiteral(" WHERE ENGAITCD.AITCD_COD_ITEM = ") + SqlTexto(txtProduto->text()) + QStringLiteral(" ") +
                QStringLiteral("  AND  ENGAITDT.AITDT_EMPRESA  = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") +
                QStringLiteral("  AND  ENGAITDT.AITDT_UNIDADE  = ") + SqlTexto(c.gUnidade) + QStringLiteral(" ") +
                QStringLiteral("  AND  ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "));
            if (rs.eof())
                return falha(txtProduto, QStringLiteral("Produto não cadastrado. Verifique e corrija"), falhaProduto_);
            lblDescricaoProduto->setText(rs.texto(QStringLiteral("AITCD_DESCRICAO")));
            lblUnidMedida->setText(rs.texto(QStringLiteral("AITCD_UNID_MEDIDA")));
            procedencia = rs.texto(QStringLiteral("AITDT_PROCEDENCIA"));
            lblProcedencia->setText(procedencia);
            revisaoLiberada_ = rs.texto(QStringLiteral("AITDT_RV_LIB"));
        }
        const bool fantasma = ProcedenciaTipoX(c, procedencia);
        MostraFalhas(c);
        if (fantasma)
            return falha(txtProduto,
                         QStringLiteral("MSV  não permite entregas de produtos de procedência fantasma. Verifique e corrija"),
                         falhaProduto_);
        cabecalhoFalta_ = !ExisteCabecalho(c, txtAplicacao->text(), txtProduto->text(), txtRevisao->text());
        if (cabecalhoFalta_)
            txtRevisao->setText(revisaoLiberada_);
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    return true;
}

bool frmMovMPSCdd::validaDataCont()
{
    Contexto& c = ctx();
    falhaDataCont_ = false;
    try {
        if (const QString erro = ChecaDataProdutiva(c, txtDataCont); !erro.isEmpty())
            return falha(txtDataCont, erro, falhaDataCont_);
        padroes_ = PadroesNovaEntrega(c, txtAplicacao->text(), txtProduto->text(), txtRevisao->text());
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    return true;
}

bool frmMovMPSCdd::validaPrioridade()
{
    Contexto& c = ctx();
    falhaPrioridade_ = false;
    if (!validacao_) {
        validacao_ = true;
        validaDataCont();
        validacao_ = false;
    }
    const QString p = txtPrioridade->text();
    if (falhaDataCont_ || p.size() != 1 || !p[0].isDigit())
        return falha(txtPrioridade, QStringLiteral("Prioridade inválida, informe entre 0 e 9. Corrija e tente novamente."),
                     falhaPrioridade_);
    try {
        const auto entrega = BuscaEntrega(c, chave());
        if (!entrega) {
            cmdIncluir->setEnabled(true);
            cmdAlterar->setEnabled(false);
            cmdExcluir->setEnabled(false);
            if (!validacao_)
                txtDataEnt->setFocus();
            return true;
        }
        if (entrega->encerrada())
            return falha(txtPrioridade, kMsgEntregaEncerrada, falhaPrioridade_);
        if (!validacao_) {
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
        if (!validacao_)
            txtDataEnt->setFocus();
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    return true;
}

bool frmMovMPSCdd::validaDataEnt()
{
    Contexto& c = ctx();
    falhaDataEnt_ = false;
    try {
        if (const QString erro = ChecaDataProdutiva(c, txtDataEnt); !erro.isEmpty())
            return falha(txtDataEnt, erro, falhaDataEnt_);
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    dataPrevista_ = DataSql(DigitosData(txtDataEnt));
    return true;
}

bool frmMovMPSCdd::validaQuantidade()
{
    falhaQuantidade_ = false;
    bool ok = false;
    const double q = NumeroDigitado(ctx(), txtQuantidade->text(), &ok);
    if (!ok || q <= 0)
        return falha(txtQuantidade, QStringLiteral("Quantidade inválida. Verifique e corrija"), falhaQuantidade_);
    if (!validacao_) {
        if (cmdIncluir->isEnabled())
            cmdIncluir->setFocus();
        else if (cmdFim->isEnabled())
            cmdFim->setFocus();
    }
    return true;
}

bool frmMovMPSCdd::ValidaCampos()
{
    validacao_ = true;
    struct Passo {
        std::function<bool()> valida;
        bool* falha;
    };
    const Passo passos[] = {{[this] { return validaAplicacao(); }, &falhaAplicacao_},
                            {[this] { return validaProduto(); }, &falhaProduto_},
                            {[this] { return validaDataCont(); }, &falhaDataCont_},
                            {[this] { return validaPrioridade(); }, &falhaPrioridade_},
                            {[this] { return validaDataEnt(); }, &falhaDataEnt_},
                            {[this] { return validaQuantidade(); }, &falhaQuantidade_}};
    bool ok = true;
    for (const Passo& p : passos) {
        p.valida();
        if (*p.falha) {
            ok = false;
            if (p.falha == &falhaProduto_)
                txtProduto->setFocus();
            break;
        }
    }
    validacao_ = false;
    return ok;
}

void frmMovMPSCdd::erroGravacao(const plat::Erro& e)
{
    if (e.numero() == plat::ErroRegistroBloqueado) {
        Aviso(kMsgRegistroBloqueado);
        return;
    }
    ErroEncerra(this, e);
}

void frmMovMPSCdd::cmdIncluir_Click()
{
    Contexto& c = ctx();
    {
        TravaLimparFim trava(this);
        if (!ValidaCampos())
            return;
        DesabilitaEdicao(this);
        Ampulheta ampulheta;
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        try {
            IncluiEntrega(c, NovaEntrega(chave(), q, dataPrevista_, padroes_), cabecalho_);
            MostraFalhas(c);
        } catch (const plat::Erro& e) {
            MostraFalhas(c);
            erroGravacao(e);
            if (e.numero() != plat::ErroRegistroBloqueado && e.numero() != plat::ErroSemRegistroAtual)
                return;
        }
    }
    cmdLimpar_Click();
}

void frmMovMPSCdd::cmdAlterar_Click()
{
    Contexto& c = ctx();
    {
        TravaLimparFim trava(this);
        if (!ValidaCampos())
            return;
        DesabilitaEdicao(this);
        Ampulheta ampulheta;
        const bool dataAlterada = DigitosData(txtDataEnt) != dataCarregada_;
        const bool qtdAlterada = txtQuantidade->text() != qtdCarregada_;
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        try {
            const Resultado r = AlteraEntrega(c, chave(), q, DataSql(DigitosData(txtDataEnt)), dataAlterada, qtdAlterada);
            MostraFalhas(c);
            if (r == Resultado::Encerrada)
                Aviso(kMsgEntregaEncerrada);
        } catch (const plat::Erro& e) {
            MostraFalhas(c);
            erroGravacao(e);
            if (e.numero() != plat::ErroRegistroBloqueado && e.numero() != plat::ErroSemRegistroAtual)
                return;
        }
        reiniciaCarregados();
    }
    fecha();
}

void frmMovMPSCdd::cmdExcluir_Click()
{
    Contexto& c = ctx();
    {
        TravaLimparFim trava(this);
        if (!ValidaCampos())
            return;
        DesabilitaEdicao(this);
        Ampulheta ampulheta;
        Entrega carregada;
        carregada.primeiroEvento = eventoCarregado_;
        if (carregada.temEventos()) {
            Aviso(kMsgEntregaComEvento);
        } else {
            try {
                switch (ExcluiEntrega(c, chave())) {
                case Resultado::ComEventos:
                    Aviso(kMsgEntregaComEvento);
                    break;
                case Resultado::Encerrada:
                    Aviso(kMsgEntregaEncerrada);
                    break;
                default:
                    break;
                }
            } catch (const plat::Erro& e) {
                erroGravacao(e);
                if (e.numero() != plat::ErroRegistroBloqueado && e.numero() != plat::ErroSemRegistroAtual)
                    return;
            }
        }
        reiniciaCarregados();
        txtDataCont->setFocus();
    }
    fecha();
}

void frmMovMPSCdd::cmdLimpar_Click()
{
    Contexto& c = ctx();
    DesabilitaEdicao(this);
    try {
        auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM GRLAPPLN ") + QStringLiteral(" WHERE EMPRESA    = ") +
                                  SqlTexto(c.gEmpresa) + QStringLiteral(" ") + QStringLiteral("  AND  UNIDADE    = ") +
                                  SqlTexto(c.gUnidade) + QStringLiteral(" "));
        if (!rs.eof()) {
            txtAplicacao->setText(rs.texto(QStringLiteral("APLICACAO_ESTQ")));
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
    txtAplicacao->setFocus();
}

} // namespace qor
