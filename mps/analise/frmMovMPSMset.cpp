#include "mps/analise/frmMovMPSMset.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/modAuxiliar.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "mps/msv/CamposMSV.h"
#include "platform/Erro.h"

#include <QEvent>
#include <QFrame>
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

namespace {

const QString kMsgPrioridadeInvalida =
    QStringLiteral("Prioridade inválida, informe entre 0 e 9. Corrija e tente novamente.");
const QString kMsgPrioridadeCadastrada =
    QStringLiteral("Prioridade já cadastrada para data contratual informada. Corrija e tente novamente.");


bool Digito(const QString& t) { return t.size() == 1 && t.at(0).isDigit(); }


// Grid columns.
enum { cPrevista, cContratual, cQtd, cEntregue, cPrioridade, cStatus, cPrevistaOrdem, cContratualOrdem, cQtdOrdem, kColunas };

QString ChaveNumero(double v) { return NumeroSimples(v, 2).rightJustified(16, QLatin1Char('0')); }

} // namespace

frmMovMPSMset::frmMovMPSMset(Contexto& c, const analise::ItemAnalise& item, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMPSMset"), QStringLiteral("Entregas para a Aplicação/Produto no MSV"), pai),
      item_(item)
{
    txtAplicacao = CriaCaixaTexto(this, QStringLiteral("txtAplicação"), kLargAplicacao);
    txtProduto = CriaCaixaTexto(this, QStringLiteral("txtProduto"), kLargProduto);
    txtRevisao = CriaCaixaTexto(this, QStringLiteral("txtRevisão"), kLargRevisao);
    for (QLineEdit* e : {txtAplicacao, txtProduto, txtRevisao}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    lblDescricaoAplicacao = CriaMoldura(this, QStringLiteral("lblDescriçãoAplicação"));
    lblDescricaoProduto = CriaMoldura(this, QStringLiteral("lblDescriçãoProduto"));
    txtDataCont = CriaCaixaData(this, QStringLiteral("txtDataCont"));
    txtPrioridade = CriaCaixaTexto(this, QStringLiteral("txtPrioridade"), 1);
    txtNovaPrioridade = CriaCaixaTexto(this, QStringLiteral("txtNovaPrioridade"), 1);
    txtDataEnt = CriaCaixaData(this, QStringLiteral("txtDataEnt"));
    txtQuantidade = CriaCaixaTexto(this, QStringLiteral("txtQuantidade"), 13, QStringLiteral("0"));
    txtQuantidade->setAlignment(Qt::AlignRight);
    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    grdconsulta->installEventFilter(this);
    cmdIncluir = criaBotao(QStringLiteral("&Incluir"), QStringLiteral("cmdIncluir"));
    cmdAlterar = criaBotao(QStringLiteral("&Alterar"), QStringLiteral("cmdAlterar"));
    cmdExcluir = criaBotao(QStringLiteral("&Encerrar"), QStringLiteral("cmdExcluir"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Voltar"), QStringLiteral("cmdFim"));
    cmdIncluir->setToolTip(QStringLiteral("Incluir uma nova entrega no Master Scheduler de Vendas."));
    cmdAlterar->setToolTip(
        QStringLiteral("Alterar prioridade, data e/ou quantidade de entrega do Master Scheduler de Vendas."));
    cmdExcluir->setToolTip(QStringLiteral("Encerrar uma entrega do Master Scheduler de Vendas."));
    cmdLimpar->setToolTip(QStringLiteral("Cancelar a operação em andamento"));
    cmdFim->setToolTip(QStringLiteral("Terminar a execução do programa"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Aplicação"), this), 0, 0);
    g->addWidget(txtAplicacao, 0, 1);
    g->addWidget(lblDescricaoAplicacao, 0, 2, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 1, 0);
    g->addWidget(txtProduto, 1, 1);
    g->addWidget(txtRevisao, 1, 2);
    g->addWidget(lblDescricaoProduto, 1, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Entrega Contratual"), this), 2, 0);
    g->addWidget(txtDataCont, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Prioridade"), this), 2, 2);
    g->addWidget(txtPrioridade, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Nova Prioridade"), this), 2, 4);
    g->addWidget(txtNovaPrioridade, 2, 5);
    g->addWidget(new QLabel(QStringLiteral("Entrega Prevista"), this), 3, 0);
    g->addWidget(txtDataEnt, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 3, 2);
    g->addWidget(txtQuantidade, 3, 3);
    g->setColumnStretch(6, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addWidget(grdconsulta, 1);
    lay->addWidget(criaLinhaDica());
    lay->addLayout(botoes);

    campo(txtDataCont, QStringLiteral("Informe a data contratual da entrega. F2 - Consulta Calendário."),
          [this] { return validaDataCont(); });
    campo(txtPrioridade, QStringLiteral("Informe a prioridade da entrega, entre 0 e 9."),
          [this] { return validaPrioridade(); });
    campo(txtNovaPrioridade, QStringLiteral("Informe a nova prioridade da entrega, entre 0 e 9."),
          [this] { return validaNovaPrioridade(); });
    campo(txtDataEnt, QStringLiteral("Informe a nova data de entrega. F2 - Consulta Calendário."),
          [this] { return validaDataEnt(); });
    campo(txtQuantidade, QStringLiteral("Informe a quantidade."), [this] { return validaQuantidade(); });
    for (QLineEdit* data : {txtDataCont, txtDataEnt})
        LigaCalendarioData(c, data);
    const QList<QWidget*> ordem{txtDataCont, txtPrioridade, txtNovaPrioridade, txtDataEnt, txtQuantidade,
                                cmdIncluir,  cmdAlterar,    cmdExcluir,        cmdLimpar,  cmdFim,
                                grdconsulta};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSMset::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSMset::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSMset::cmdExcluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSMset::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    connect(grdconsulta, &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
    connect(grdconsulta, &Grade::cliqueCabecalho, this, &frmMovMPSMset::grdconsulta_Click);

    resize(720, 420);
    DesabilitaEdicao(this);
    ValidaChaves();
    LoadGridMset();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->size().width() - width()) / 4, (s->size().height() - height()) / 4);
}

ChaveEntrega frmMovMPSMset::chave(const QString& prioridade) const
{
    return ChaveEntrega{txtAplicacao->text(), txtProduto->text(), txtRevisao->text(),
                        DataSql(DigitosData(txtDataCont)), prioridade}
        .normalizada();
}

bool frmMovMPSMset::ValidaChaves()
{
    Contexto& c = ctx();
    const auto recusa = [this](const QString& m) {
        Aviso(m);
        if (cmdFim->isEnabled())
            cmdFim->setFocus();
        return false;
    };
    try {
        if (item_.aplicacao.trimmed().isEmpty())
            return recusa(QStringLiteral("Aplicação inválida. Não pode estar em branco"));
        txtAplicacao->setText(Limpo(item_.aplicacao, kLargAplicacao));
        const QString da = ModEspMPS::DescricaoAplicacao(c, txtAplicacao->text());
        lblDescricaoAplicacao->setText(SemBrancosFim(da));
        if (da.isNull())
            return recusa(QStringLiteral("Aplicação não cadastrada. Verifique e corrija"));
        if (item_.produto.trimmed().isEmpty())
            return recusa(QStringLiteral("Produto inválido. Não pode estar em branco"));
        txtProduto->setText(Limpo(item_.produto, kLargProduto));
        txtRevisao->setText(Limpo(item_.revisao, kLargRevisao));
        const QString dp = ModEspMPS::DescricaoItem(c, txtProduto->text());
        lblDescricaoProduto->setText(SemBrancosFim(dp));
        if (dp.isNull())
            return recusa(QStringLiteral("Produto não cadastrado. Verifique e corrija"));
        const QVector<Entrega> abertas =
            EntregasAbertasDoPeriodo(c, item_.aplicacao, item_.produto, item_.revisao, QStringLiteral("00000000"),
                                     QStringLiteral("99999999"));
        if (abertas.isEmpty())
            return recusa(QStringLiteral(
                "Não exitem entregas abertas para os parâmetros informados. Verifique e corrija"));
        padroes_ = abertas.first().padroes;
        inicioProjetado_ = abertas.first().inicioProjetado;
        statusCM_ = abertas.first().statusCM;
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    return true;
}

void frmMovMPSMset::LoadGridMset()
{
    Grade& g = *grdconsulta;
    Ampulheta ampulheta;
    g.setEnabled(false);
    g.hide();
    g.setColunas(kColunas);
    g.setLinhas(1);
    g.limpaTextos();
    OcultaColunas(g, kColunas);
    const QStringList titulos{QStringLiteral("Prevista"), QStringLiteral("Contratual"), QStringLiteral("Qtd. Encomendada"),
                              QString(), QStringLiteral("Prioridade"), QStringLiteral("Status")};
    const int alinhamento[] = {AlinCentro, AlinCentro, AlinDireita, AlinEsquerda, AlinCentro, AlinCentro};
    for (int col = 0; col < titulos.size(); ++col) {
        g.setTexto(0, col, titulos[col]);
        if (!titulos[col].isEmpty())
            AjustaCelula(g, 0, col, alinhamento[col], titulos[col]);
    }
    AjustaCelula(g, 0, cPrevista, AlinCentro, QStringLiteral("99/99/9999 "));
    AjustaCelula(g, 0, cContratual, AlinCentro, QStringLiteral("99/99/9999 "));
    try {
        const QVector<Entrega> entregas = EntregasAbertasDoPeriodo(ctx(), txtAplicacao->text(), txtProduto->text(),
                                                                   txtRevisao->text(), item_.dataIni, item_.dataFim);
        for (const Entrega& e : entregas) {
            const QStringList cel{DataBarras(e.entregaPrevista),
                                  DataBarras(e.chave.entregaContratual),
                                  NumeroTela(e.qtdEncomendada, 2),
                                  NumeroSimples(e.qtdEntregue, 2),
                                  e.chave.prioridade,
                                  e.status,
                                  e.entregaPrevista,
                                  e.chave.entregaContratual,
                                  ChaveNumero(e.qtdEncomendada)};
            g.adicionaLinha(cel);
            const int r = g.linhas() - 1;
            for (int col : {cPrevista, cContratual, cQtd, cPrioridade, cStatus})
                AjustaCelula(g, r, col, alinhamento[col], cel[col] + QLatin1Char(' '));
        }
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    if (g.linhas() == 1)
        g.adicionaLinha(); // no delivery: one blank row
    g.setLinhasFixas(1);
    g.setColunasFixas(0);
    g.setCelulaAtual(1, 0);
    g.setEnabled(true);
    g.show();
}

void frmMovMPSMset::mostraEntrega(const Entrega& e)
{
    DefineDigitosData(txtDataCont, DataTela(e.chave.entregaContratual));
    DefineDigitosData(txtDataEnt, DataTela(e.entregaPrevista));
    txtPrioridade->setText(e.chave.prioridade);
    txtNovaPrioridade->setText(e.chave.prioridade);
    txtQuantidade->setText(NumeroTela(e.qtdEncomendada, 2));
    dataCarregada_ = DataTela(e.entregaPrevista);
    qtdCarregada_ = e.qtdEncomendada;
    qtdEntregue_ = e.qtdEntregue;
    status_ = e.status;
    statusCM_ = e.statusCM;
    primeiroEvento_ = e.primeiroEvento;
    padroes_ = e.padroes;
    inicioProjetado_ = e.inicioProjetado;
}

bool frmMovMPSMset::validaDataCont()
{
    const auto recusa = [this](const QString& m) {
        Aviso(m);
        if (!emValidacao())
            LoadGridMset();
        txtDataCont->setFocus();
        return false;
    };
    if (!DataDigitada(txtDataCont))
        return recusa(kMsgDataInvalida);
    const QString data = DataSql(DigitosData(txtDataCont));
    try {
        if (ModEspMPS::ProximoDiaUtil(ctx(), QStringLiteral("P"), data) != data)
            return recusa(kMsgDataImprodutiva);
        const QVector<Entrega> daData =
            EntregasDaData(ctx(), txtAplicacao->text(), txtProduto->text(), txtRevisao->text(), data);
        if (daData.isEmpty()) {
            if (!emValidacao())
                cmdIncluir->setEnabled(true);
            return true;
        }
        // The replay before a write keeps the priority typed since.
        if (!emValidacao())
            txtPrioridade->setText(daData.first().chave.prioridade);
        if (daData.first().encerrada())
            return recusa(QStringLiteral("Já existe lançamento finalizado e/ou excluído. Corrija e tente novamente."));
        if (!emValidacao()) {
            mostraEntrega(daData.first());
            cmdAlterar->setEnabled(true);
            cmdExcluir->setEnabled(true);
        }
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    return true;
}

bool frmMovMPSMset::validaPrioridade()
{
    const QString p = txtPrioridade->text().trimmed();
    if (!Digito(p)) {
        Aviso(kMsgPrioridadeInvalida);
        txtNovaPrioridade->setEnabled(true);
        txtNovaPrioridade->clear();
        if (!emValidacao())
            LoadGridMset();
        txtPrioridade->setFocus();
        return false;
    }
    if (emValidacao())
        return true;
    try {
        const auto e = BuscaEntrega(ctx(), chave(p));
        if (!e || e->encerrada()) {
            cmdIncluir->setEnabled(true);
            txtNovaPrioridade->setText(p);
            txtNovaPrioridade->setEnabled(false);
            txtDataEnt->setFocus();
            return false; // the focus moved past the new priority
        }
        mostraEntrega(*e);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
        txtNovaPrioridade->setEnabled(true);
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    return true;
}

bool frmMovMPSMset::validaNovaPrioridade()
{
    const QString p = txtNovaPrioridade->text().trimmed();
    if (!txtNovaPrioridade->isEnabled())
        return true;
    if (!Digito(p)) {
        Aviso(kMsgPrioridadeInvalida);
        txtNovaPrioridade->clear();
        txtNovaPrioridade->setFocus();
        return false;
    }
    if (p == txtPrioridade->text().trimmed())
        return true;
    try {
        // A delivery of any status holds the key: a closed one too.
        if (BuscaEntrega(ctx(), chave(p))) {
            txtNovaPrioridade->clear();
            Aviso(kMsgPrioridadeCadastrada);
            txtNovaPrioridade->setFocus();
            return false;
        }
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    return true;
}

bool frmMovMPSMset::validaDataEnt()
{
    const auto recusa = [this](const QString& m) {
        Aviso(m);
        if (!emValidacao())
            LoadGridMset();
        txtDataEnt->setFocus();
        return false;
    };
    if (!DataDigitada(txtDataEnt))
        return recusa(kMsgDataInvalida);
    const QString data = DataSql(DigitosData(txtDataEnt));
    if (ModEspMPS::ProximoDiaUtil(ctx(), QStringLiteral("P"), data) != data)
        return recusa(kMsgDataImprodutiva);
    return true;
}

bool frmMovMPSMset::validaQuantidade()
{
    bool ok = false;
    const double q = NumeroDigitado(ctx(), txtQuantidade->text(), &ok);
    if (!ok || q <= 0 || q <= qtdEntregue_) {
        Aviso(QStringLiteral("Quantidade inválida. Verifique e corrija"));
        txtQuantidade->setFocus();
        return false;
    }
    if (!emValidacao()) {
        for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdFim})
            if (b->isEnabled()) {
                b->setFocus();
                return false; // the focus is where it belongs
            }
    }
    return true;
}

void frmMovMPSMset::erroGravacao(const plat::Erro& e)
{
    if (e.numero() == plat::ErroRegistroBloqueado)
        Aviso(kMsgRegistroBloqueado);
    else if (e.numero() == plat::ErroChaveDuplicada)
        Aviso(kMsgPrioridadeCadastrada);
    else
        ErroEncerra(this, e);
}

void frmMovMPSMset::depoisDeGravar(Resultado r)
{
    MostraFalhas(ctx());
    if (r == Resultado::Existente)
        Aviso(kMsgPrioridadeCadastrada);
    else if (r == Resultado::Encerrada || r == Resultado::NaoEncontrada)
        Aviso(kMsgEntregaEncerrada);
    LoadGridMset();
}

void frmMovMPSMset::grava(const std::function<ModMSV::Resultado(Contexto&)>& escrita, bool mostraFalhas)
{
    Contexto& c = ctx();
    {
        TravaLimparFim trava(this);
        if (!validaCampos())
            return;
        DesabilitaEdicao(this);
        Ampulheta ampulheta;
        try {
            depoisDeGravar(escrita(c));
        } catch (const plat::Erro& e) {
            if (mostraFalhas)
                MostraFalhas(c);
            erroGravacao(e);
        }
    }
    txtDataCont->setFocus();
}

void frmMovMPSMset::cmdIncluir_Click()
{
    grava([this](Contexto& c) {
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        const ChaveEntrega k = chave(txtPrioridade->text().trimmed());
        if (BuscaEntrega(c, k))
            return Resultado::Existente;
        Entrega e = NovaEntrega(k, q, DataSql(DigitosData(txtDataEnt)), padroes_);
        if (!inicioProjetado_.trimmed().isEmpty())
            e.inicioProjetado = inicioProjetado_;
        return IncluiEntrega(c, e, CabecalhoProprio(c));
    });
}

void frmMovMPSMset::cmdAlterar_Click()
{
    grava([this](Contexto& c) {
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        const QString prevista = DataSql(DigitosData(txtDataEnt));
        const bool dataAlterada = DigitosData(txtDataEnt) != dataCarregada_;
        const bool qtdAlterada = q != qtdCarregada_;
        return AlteraEntregaPrioridade(c, chave(txtPrioridade->text().trimmed()), txtNovaPrioridade->text().trimmed(), q,
                                       prevista, dataAlterada, qtdAlterada);
    });
}

void frmMovMPSMset::cmdExcluir_Click()
{
    grava([this](Contexto& c) { return EncerraEntrega(c, chave(txtPrioridade->text().trimmed())); }, false);
}

void frmMovMPSMset::cmdLimpar_Click()
{
    DesabilitaEdicao(this);
    txtDataCont->clear();
    txtDataEnt->clear();
    txtPrioridade->clear();
    txtNovaPrioridade->clear();
    txtNovaPrioridade->setEnabled(true);
    txtQuantidade->setText(QStringLiteral("0"));
    qtdCarregada_ = 0;
    qtdEntregue_ = 0;
    ValidaChaves();
    LoadGridMset();
    txtDataCont->setFocus();
}

void frmMovMPSMset::grdconsulta_DblClick(int linha)
{
    Grade& g = *grdconsulta;
    if (linha <= 0 || linha >= g.linhas())
        return;
    if (g.texto(linha, cPrevistaOrdem).trimmed().isEmpty()) {
        cmdIncluir->setEnabled(true);
    } else {
        DefineDigitosData(txtDataEnt, DataTela(g.texto(linha, cPrevistaOrdem)));
        DefineDigitosData(txtDataCont, DataTela(g.texto(linha, cContratualOrdem)));
        txtQuantidade->setText(g.texto(linha, cQtd));
        txtPrioridade->setText(g.texto(linha, cPrioridade));
        txtNovaPrioridade->setText(g.texto(linha, cPrioridade));
        dataCarregada_ = DataTela(g.texto(linha, cPrevistaOrdem));
        qtdCarregada_ = g.texto(linha, cQtdOrdem).toDouble();
        qtdEntregue_ = g.texto(linha, cEntregue).toDouble();
        status_ = g.texto(linha, cStatus);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
    txtDataCont->setFocus();
}

void frmMovMPSMset::grdconsulta_Click(int coluna)
{
    Grade& g = *grdconsulta;
    if (coluna == cPrevista || coluna == cContratual || coluna == cQtd)
        g.ordena(coluna + 6, alterna_);
    else if (coluna == cPrioridade || coluna == cStatus)
        g.ordena(coluna, !alterna_);
    else
        return;
    alterna_ = !alterna_;
}

bool frmMovMPSMset::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdconsulta && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        CopiaSelecao(*grdconsulta);
        return true;
    }
    if (o == grdconsulta && e->type() == QEvent::FocusIn && linhaDica())
        linhaDica()->setText(QStringLiteral("Atualize as datas e/ou quantidades para as entregas. Selecione o campo para "
                                            "ordenação. F2-Copia seleção"));
    if (o == grdconsulta && e->type() == QEvent::FocusOut && linhaDica())
        linhaDica()->clear();
    return FormBase::eventFilter(o, e);
}

} // namespace qor
