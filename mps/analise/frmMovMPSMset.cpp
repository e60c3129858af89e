#include "mps/analise/frmMovMPSMset.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "mps/msv/CamposMSV.h"
#include "platform/Erro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ModMSV;

namespace {

const QString kMsgPrioridadeInvalida =
    QStringLiteral("Prioridade inválida, informe entre 0 e 9. Corrija e tente novamente.");


bool Digito(const QString& t) { return t.size() == 1 && t.at(0).isDigit(); }


// Grid columns.
enum { cPrevista, cContratual, cQtd, cPrioridade, cStatus, kColunas };

// The names of a row's record: the delivery as read, dates as "YYYYMMDD".
const QString kPrevista = QStringLiteral("Prevista");
const QString kContratual = QStringLiteral("Contratual");
const QString kQtd = QStringLiteral("Qtd");
const QString kEntregue = QStringLiteral("Entregue");
const QString kPrioridade = QStringLiteral("Prioridade");
const QString kStatus = QStringLiteral("Status");

} // namespace

frmMovMPSMset::frmMovMPSMset(Contexto& c, const analise::ItemAnalise& item, QWidget* pai)
    : FormEntrada(c, QStringLiteral("frmMovMPSMset"), QStringLiteral("Entregas para a Aplicação/Produto no MSV"), pai),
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
    MarcaCaixaNumerica(txtQuantidade);
    txtQuantidade->setAlignment(Qt::AlignRight);
    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    cmdIncluir = adicionaBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir uma nova entrega no Master Scheduler de Vendas."));
    cmdAlterar = adicionaBotao(
        QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
        QStringLiteral("Alterar prioridade, data e/ou quantidade de entrega do Master Scheduler de Vendas."));
    cmdExcluir = adicionaBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Encerrar"),
                               QStringLiteral("Encerrar uma entrega do Master Scheduler de Vendas."));
    // The buttons' hints show as tips too.
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar(), cmdFim()})
        b->setToolTip(dicaBotao(b));

    linhaEntrada({QStringLiteral("Aplicação"), txtAplicacao, {lblDescricaoAplicacao, 4}});
    linhaEntrada({QStringLiteral("Produto"), txtProduto, txtRevisao, {lblDescricaoProduto, 3}});
    linhaEntrada({QStringLiteral("Entrega Contratual"), txtDataCont, QStringLiteral("Prioridade"), txtPrioridade,
                  QStringLiteral("Nova Prioridade"), txtNovaPrioridade});
    linhaEntrada({QStringLiteral("Entrega Prevista"), txtDataEnt, QStringLiteral("Quantidade"), txtQuantidade});
    entradas()->setColumnStretch(6, 1);
    adicionaCorpo(grdconsulta, 1);
    dicaControle(grdconsulta, QStringLiteral("Atualize as datas e/ou quantidades para as entregas. Selecione o campo para "
                                             "ordenação. F2-Copia seleção"));

    entrada(txtDataCont, QStringLiteral("Informe a data contratual da entrega. F2 - Consulta Calendário."),
            [this] { return confereDataCont(); });
    entrada(txtPrioridade, QStringLiteral("Informe a prioridade da entrega, entre 0 e 9."),
            [this] { return conferePrioridade(); });
    entrada(txtNovaPrioridade, QStringLiteral("Informe a nova prioridade da entrega, entre 0 e 9."),
            [this] { return confereNovaPrioridade(); });
    entrada(txtDataEnt, QStringLiteral("Informe a nova data de entrega. F2 - Consulta Calendário."),
            [this] { return confereData(txtDataEnt); });
    entrada(txtQuantidade, QStringLiteral("Informe a quantidade."), [this] { return confereQuantidade(); },
            {cmdIncluir, cmdAlterar, cmdFim()});
    for (QLineEdit* data : {txtDataCont, txtDataEnt})
        LigaCalendarioData(c, data);
    const QList<QWidget*> ordem{txtDataCont, txtPrioridade, txtNovaPrioridade, txtDataEnt, txtQuantidade,
                                cmdIncluir,  cmdAlterar,    cmdExcluir,        cmdLimpar(), cmdFim(),
                                grdconsulta};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSMset::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSMset::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSMset::cmdExcluir_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtDataCont);
    connect(grdconsulta, &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
    connect(grdconsulta, &Grade::cliqueCabecalho, this, &frmMovMPSMset::grdconsulta_Click);

    DesabilitaEdicao(this);
    ValidaChaves();
    LoadGridMset();
    posiciona(720, 420);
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
    // Every check runs and shows its own message: a refusal stops nothing that follows it.
    bool aceitas = true;
    const auto recusa = [this, &aceitas](const QString& m) {
        MostraRecusa(*this, Recusa{m, cmdFim()->isEnabled() ? cmdFim() : nullptr});
        aceitas = false;
    };
    try {
        const bool temAplicacao = !item_.aplicacao.trimmed().isEmpty();
        const bool temProduto = !item_.produto.trimmed().isEmpty();
        if (temAplicacao) {
            txtAplicacao->setText(Limpo(item_.aplicacao, kLargAplicacao));
            const QString da = ModEspMPS::DescricaoAplicacao(c, txtAplicacao->text());
            lblDescricaoAplicacao->setText(SemBrancosFim(da));
            if (da.isNull())
                recusa(QStringLiteral("Aplicação não cadastrada. Verifique e corrija"));
        } else {
            recusa(QStringLiteral("Aplicação inválida. Não pode estar em branco"));
        }
        if (temProduto) {
            txtProduto->setText(Limpo(item_.produto, kLargProduto));
            txtRevisao->setText(Limpo(item_.revisao, kLargRevisao));
            const QString dp = ModEspMPS::DescricaoItem(c, txtProduto->text());
            lblDescricaoProduto->setText(SemBrancosFim(dp));
            if (dp.isNull())
                recusa(QStringLiteral("Produto não cadastrado. Verifique e corrija"));
        } else {
            recusa(QStringLiteral("Produto inválido. Não pode estar em branco"));
        }
        if (temAplicacao && temProduto) {
            const QVector<Entrega> abertas =
                EntregasAbertasDoPeriodo(c, item_.aplicacao, item_.produto, item_.revisao, QStringLiteral("00000000"),
                                         QStringLiteral("99999999"));
            if (abertas.isEmpty()) {
                recusa(QStringLiteral("Não exitem entregas abertas para os parâmetros informados. Verifique e corrija"));
            } else {
                padroes_ = abertas.first().padroes;
                inicioProjetado_ = abertas.first().inicioProjetado;
                statusCM_ = abertas.first().statusCM;
            }
        } else {
            recusa(QStringLiteral("Parâmetros inválidos. Não pode estar em branco"));
        }
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    return aceitas;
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
    g.defineValorColuna(cPrevista, kPrevista);
    g.defineValorColuna(cContratual, kContratual);
    g.defineValorColuna(cQtd, kQtd);
    const QStringList titulos{QStringLiteral("Prevista"), QStringLiteral("Contratual"), QStringLiteral("Qtd. Encomendada"),
                              QStringLiteral("Prioridade"), QStringLiteral("Status")};
    const int alinhamento[] = {AlinCentro, AlinCentro, AlinDireita, AlinCentro, AlinCentro};
    for (int col = 0; col < titulos.size(); ++col) {
        g.setTexto(0, col, titulos[col]);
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
                                  e.chave.prioridade,
                                  e.status};
            g.adicionaLinha(cel);
            const int r = g.linhas() - 1;
            g.defineRegistro(r, Registro{{kPrevista, e.entregaPrevista},
                                         {kContratual, e.chave.entregaContratual},
                                         {kQtd, e.qtdEncomendada},
                                         {kEntregue, e.qtdEntregue},
                                         {kPrioridade, e.chave.prioridade},
                                         {kStatus, e.status}});
            for (int col = 0; col < kColunas; ++col)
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

Conferencia frmMovMPSMset::confereDataCont()
{
    if (Conferencia r = confereData(txtDataCont))
        return r;
    const QString data = DataSql(DigitosData(txtDataCont));
    const QVector<Entrega> daData =
        EntregasDaData(ctx(), txtAplicacao->text(), txtProduto->text(), txtRevisao->text(), data);
    if (daData.isEmpty()) {
        if (!emValidacao())
            cmdIncluir->setEnabled(true);
        return {};
    }
    // The replay before a write keeps the priority typed since.
    if (!emValidacao())
        txtPrioridade->setText(daData.first().chave.prioridade);
    if (daData.first().encerrada())
        return recusaData(txtDataCont,
                          QStringLiteral("Já existe lançamento finalizado e/ou excluído. Corrija e tente novamente."));
    if (!emValidacao()) {
        mostraEntrega(daData.first());
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
    return {};
}

Conferencia frmMovMPSMset::conferePrioridade()
{
    const QString p = txtPrioridade->text().trimmed();
    if (!Digito(p)) {
        txtNovaPrioridade->setEnabled(true);
        txtNovaPrioridade->clear();
        if (!emValidacao())
            LoadGridMset();
        return Recusa{kMsgPrioridadeInvalida, txtPrioridade};
    }
    if (emValidacao())
        return {};
    const auto e = BuscaEntrega(ctx(), chave(p));
    if (!e || e->encerrada()) {
        cmdIncluir->setEnabled(true);
        txtNovaPrioridade->setText(p);
        txtNovaPrioridade->setEnabled(false); // Enter goes past it to the expected date
        return {};
    }
    mostraEntrega(*e);
    cmdAlterar->setEnabled(true);
    cmdExcluir->setEnabled(true);
    txtNovaPrioridade->setEnabled(true);
    return {};
}

Conferencia frmMovMPSMset::confereNovaPrioridade()
{
    const QString p = txtNovaPrioridade->text().trimmed();
    if (!txtNovaPrioridade->isEnabled() || p == txtPrioridade->text().trimmed())
        return {};
    // A delivery of any status holds the key: a closed one too.
    if (!Digito(p) || BuscaEntrega(ctx(), chave(p))) {
        txtNovaPrioridade->clear();
        return Recusa{Digito(p) ? kMsgPrioridadeCadastrada : kMsgPrioridadeInvalida, txtNovaPrioridade};
    }
    return {};
}

Recusa frmMovMPSMset::recusaData(QLineEdit* caixa, const QString& mensagem)
{
    if (!emValidacao())
        LoadGridMset();
    return Recusa{mensagem, caixa};
}

Conferencia frmMovMPSMset::confereData(QLineEdit* caixa)
{
    if (const Conferencia r = ConfereDataProdutiva(ctx(), caixa))
        return recusaData(caixa, r->texto);
    return {};
}

Conferencia frmMovMPSMset::confereQuantidade()
{
    bool ok = false;
    const double q = NumeroDigitado(ctx(), txtQuantidade->text(), &ok);
    if (!ok || q <= 0 || q <= qtdEntregue_)
        return Recusa{QStringLiteral("Quantidade inválida. Verifique e corrija"), txtQuantidade};
    return {};
}

void frmMovMPSMset::gravaEntrega(const std::function<Resultado(Contexto&)>& escrita)
{
    const Gravacao g = grava(
        [&escrita](Contexto& c) {
            switch (escrita(c)) {
            case Resultado::Existente:
                return kMsgPrioridadeCadastrada;
            case Resultado::Encerrada:
            case Resultado::NaoEncontrada:
                return kMsgEntregaEncerrada;
            default:
                return QString();
            }
        },
        [](const plat::Erro& e) { return e.numero() == plat::ErroChaveDuplicada ? kMsgPrioridadeCadastrada : QString(); });
    if (g == Gravacao::Invalida)
        return;
    if (g == Gravacao::Feita)
        LoadGridMset();
    foca({txtDataCont});
}

void frmMovMPSMset::cmdIncluir_Click()
{
    gravaEntrega([this](Contexto& c) {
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
    gravaEntrega([this](Contexto& c) {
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
    gravaEntrega([this](Contexto& c) { return EncerraEntrega(c, chave(txtPrioridade->text().trimmed())); });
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
}

void frmMovMPSMset::grdconsulta_DblClick(int linha)
{
    Grade& g = *grdconsulta;
    if (linha <= 0 || linha >= g.linhas())
        return;
    const Registro& r = g.registro(linha);
    if (r.vazio()) {
        cmdIncluir->setEnabled(true);
    } else {
        DefineDigitosData(txtDataEnt, DataTela(r.texto(kPrevista)));
        DefineDigitosData(txtDataCont, DataTela(r.texto(kContratual)));
        txtQuantidade->setText(NumeroTela(r.numero(kQtd), 2));
        txtPrioridade->setText(r.texto(kPrioridade));
        txtNovaPrioridade->setText(r.texto(kPrioridade));
        dataCarregada_ = DataTela(r.texto(kPrevista));
        qtdCarregada_ = r.numero(kQtd);
        qtdEntregue_ = r.numero(kEntregue);
        status_ = r.texto(kStatus);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
    foca({txtDataCont});
}

void frmMovMPSMset::grdconsulta_Click(int coluna)
{
    Grade& g = *grdconsulta;
    if (coluna == cPrevista || coluna == cContratual || coluna == cQtd)
        g.ordena(coluna, alterna_, true);
    else if (coluna == cPrioridade || coluna == cStatus)
        g.ordena(coluna, !alterna_);
    else
        return;
    alterna_ = !alterna_;
}

} // namespace qor
