#include "mps/producao/frmMovMPSOpExp.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/modAuxiliar.h"
#include "common/formas/frmGridAll.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModQual.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "mps/producao/GeracaoOP.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <cmath>

namespace qor {

namespace G = GeracaoOP;

std::optional<double> LeQuantidadeDigitada(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return std::round(v * 1000.0) / 1000.0;
}

namespace {

QString Hora(const QString& hora)
{
    const QString h = hora.left(4);
    return h.size() == 4 ? h.left(2) + QLatin1Char(':') + h.mid(2) : QString();
}

QLabel* Valor(QWidget* pai, const QString& nome, int largura)
{
    QLabel* l = CriaMoldura(pai, nome, largura);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

void Aponta(QGridLayout* g, int linha, int coluna, QWidget* w, int colunas = 1)
{
    g->addWidget(w, linha, coluna, 1, colunas, Qt::AlignLeft);
}

} // namespace

void CriaCabecalhoItem(QWidget* tela, QGridLayout* g, QLineEdit*& txtProduto, QLabel*& lblDescricaoProduto,
                       int colunas)
{
    g->addWidget(new QLabel(QStringLiteral("Código do Item"), tela), 0, 0);
    txtProduto = CriaCaixaTexto(tela, QStringLiteral("txtProduto"), 16);
    txtProduto->setReadOnly(true);
    txtProduto->setFocusPolicy(Qt::NoFocus);
    txtProduto->setFixedWidth(tela->fontMetrics().horizontalAdvance(QString(17, QLatin1Char('X'))) + 12);
    Aponta(g, 0, 1, txtProduto);
    lblDescricaoProduto = CriaMoldura(tela, QStringLiteral("lblDescriçãoProduto"), 30);
    lblDescricaoProduto->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Aponta(g, 0, 2, lblDescricaoProduto, colunas);
}

QVector<ColunaConsulta> ColunasOrdens(bool comItem)
{
    QVector<ColunaConsulta> r{ColunaConsulta::texto(QStringLiteral("OP"), QStringLiteral("OP"))};
    if (comItem)
        r << ColunaConsulta::texto(QStringLiteral("Código do Item"), QStringLiteral("COD_ITEM"));
    r << ColunaConsulta::data(QStringLiteral("Data Início"), QStringLiteral("DATA_INI")).ordenadaPor(QStringLiteral("ChaveInicio"))
      << ColunaConsulta::texto(QStringLiteral("Hora Início"), QStringLiteral("HORA_INI"), AlinCentro)
             .texto([](const LinhaConsulta& l) -> QString { return Hora(l.texto(QStringLiteral("HORA_INI"))); })
             .ordenadaPor(QStringLiteral("ChaveHora"))
      << ColunaConsulta::data(QStringLiteral("Necessidade"), QStringLiteral("DATA_NEC"))
             .ordenadaPor(QStringLiteral("ChaveNecessidade"))
      << ColunaConsulta::numero(QStringLiteral("Qtd. a Produzir"), QStringLiteral("QTD_FABRICAR"), 3)
             .ordenadaPor(QStringLiteral("ChaveQuantidade"))
      << ColunaConsulta::texto(QStringLiteral("Rev. Item"), QStringLiteral("REVISAO"), AlinCentro)
      << ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("APLICACAO"));
    return r;
}

frmMovMPSOpExp::frmMovMPSOpExp(Contexto& c, const QString& nome, QWidget* pai)
    : FormConsulta(c, nome, QStringLiteral("Gera Ordem de Produção"), pai)
{
    resize(900, 520);
    // The item and its planning data above the fields.
    QGridLayout* g = filtros();
    CriaCabecalhoItem(this, g, txtProduto, lblDescricaoProduto, 3);
    auto* dados = new QHBoxLayout;
    auto par = [&](const QString& rotulo, QLabel* valor) {
        dados->addWidget(new QLabel(rotulo, this));
        dados->addWidget(valor);
        dados->addSpacing(8);
    };
    lblUnidMedida = CriaMoldura(this, QStringLiteral("lblUnidMedida"), 4);
    lblProcedencia = CriaMoldura(this, QStringLiteral("lblProcedencia"), 2);
    for (QLabel* l : {lblUnidMedida, lblProcedencia})
        l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblLoteEconomico = Valor(this, QStringLiteral("lblLoteEconomico"), 9);
    lblLoteMaximo = Valor(this, QStringLiteral("lblLoteMaximo"), 9);
    lblPedidoMultiplo = Valor(this, QStringLiteral("lblPedidoMultiplo"), 9);
    lblLeadTime = Valor(this, QStringLiteral("lblLeadTime"), 4);
    par(QStringLiteral("U/M"), lblUnidMedida);
    par(QStringLiteral("Proc."), lblProcedencia);
    par(QStringLiteral("Lote Econômico"), lblLoteEconomico);
    par(QStringLiteral("Lote Máximo"), lblLoteMaximo);
    par(QStringLiteral("Pedidos Múltiplos"), lblPedidoMultiplo);
    par(QStringLiteral("Lead Time"), lblLeadTime);
    dados->addStretch(1);
    g->addLayout(dados, 1, 0, 1, 5);

    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::texto(QStringLiteral("txtAplicação"), QStringLiteral("Aplicação"), 15,
                              QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações."))
            .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) { AbreGridAplicacao(f.ctx(), e, TipoOrdemProducao); }))
            .valida([this](FormConsulta&) { return validaAplicacao(); }),
        FiltroConsulta::data(QStringLiteral("txtDataInicio"), QStringLiteral("Data de Necessidade"),
                             QStringLiteral("Informe a data de necessidade do produto. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) { return validaData(); }),
        FiltroConsulta::texto(QStringLiteral("txtQuantidade"), QStringLiteral("Quantidade"), 15,
                              QStringLiteral("Informe a quantidade a produzir para a OP."))
            .valorInicial(QStringLiteral("0"))
            .valida([this](FormConsulta&) { return validaQuantidade(); }),
        FiltroConsulta::texto(QStringLiteral("txtPlanejador"), QStringLiteral("Planejador"), G::kLargPlanejador,
                              QStringLiteral("Informe o Planejador do Item. F2 - Consulta Planejador."))
            .f2(Fonte::lista(QStringLiteral("Selecione um Planejador"), [](Contexto&) { return G::SqlPlanejadores(); }))
            .valida([this](FormConsulta&) { return validaPlanejador(); }),
    };
    d.sql = [this](Contexto& c, const ValoresFiltro&) { return G::SqlOPsGeradas(c, primeiraOP_); };
    d.colunas = ColunasOrdens(true);
    d.colunas << QVector<ColunaConsulta>{
        ColunaConsulta::chave(QStringLiteral("DATA_INI")).comNome(QStringLiteral("ChaveInicio")),
        ColunaConsulta::chave(QStringLiteral("HORA_INI")).comNome(QStringLiteral("ChaveHora")),
        ColunaConsulta::chave(QStringLiteral("QTD_FABRICAR"), FormatoColuna::NumeroSimples, 3).comNome(QStringLiteral("ChaveQuantidade")),
        ColunaConsulta::chave(QStringLiteral("DATA_NEC")).comNome(QStringLiteral("ChaveNecessidade")),
    };
    d.imprimeEExporta = false;
    d.dicaGrade = QStringLiteral("Selecione o campo para ordenação. F2-Copia seleção");
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    declara(std::move(d));

    txtAplicacao = caixa(QStringLiteral("txtAplicação"));
    txtDataInicio = caixa(QStringLiteral("txtDataInicio"));
    txtQuantidade = caixa(QStringLiteral("txtQuantidade"));
    txtQuantidade->setAlignment(Qt::AlignRight);
    txtPlanejador = caixa(QStringLiteral("txtPlanejador"));
    const int linhaAplicacao = 2;
    lblNomeAplicacao = CriaMoldura(this, QStringLiteral("lblNomeAplicação"), 30);
    lblNomeAplicacao->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Aponta(g, linhaAplicacao, 2, lblNomeAplicacao, 3);
    chkOPExplodida = new QCheckBox(QStringLiteral("Gera OP Explodida"), this);
    chkOPExplodida->setObjectName(QStringLiteral("chkOPExplodida"));
    chkSoPlanejador = new QCheckBox(QStringLiteral("Só Itens do Planejador"), this);
    chkSoPlanejador->setObjectName(QStringLiteral("chkSoPlanejador"));
    Aponta(g, linhaAplicacao + 2, 2, chkOPExplodida);
    Aponta(g, linhaAplicacao + 2, 3, chkSoPlanejador);
    lblNomePlanejador = CriaMoldura(this, QStringLiteral("lblNomePlanejador"), 20);
    lblNomePlanejador->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Aponta(g, linhaAplicacao + 3, 2, lblNomePlanejador, 3);
    campo(chkOPExplodida, QString());
    campo(chkSoPlanejador, QString());
    connect(chkSoPlanejador, &QCheckBox::clicked, this, &frmMovMPSOpExp::chkSoPlanejador_Click);

    cmdConsultar()->hide();
    cmdGeraOP = adicionaBotao(QStringLiteral("cmdGeraOP"), QStringLiteral("&Gera OP"),
                              QStringLiteral("Gera Ordem de Produção para o Item."), false);
    cmdGeraOP->setEnabled(false);
    connect(cmdGeraOP, &QPushButton::clicked, this, &frmMovMPSOpExp::cmdGeraOP_Click);
    cmdFim()->setText(QStringLiteral("&Voltar"));
    cmdFim()->setToolTip(QStringLiteral("Terminar a execução do programa"));
    // Tab order: the fields, the two ticks between quantity and planner, then the buttons.
    const QList<QWidget*> ordem{txtAplicacao, txtDataInicio, txtQuantidade, chkOPExplodida, chkSoPlanejador,
                                txtPlanejador, cmdGeraOP,    cmdLimpar(),   cmdFim(),       grdconsulta()};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    txtAplicacao->installEventFilter(this);
    chkSoPlanejador->installEventFilter(this);
    ajustaAltura();
}

void frmMovMPSOpExp::recebeProduto(const QString& produto, const QString& descricao)
{
    QString p = produto;
    TiraApostrofo(p);
    txtProduto->setText(Pad(p, 16));
    lblDescricaoProduto->setText(SemBrancosFim(descricao));
}

void frmMovMPSOpExp::showEvent(QShowEvent* e)
{
    FormConsulta::showEvent(e);
    // The item is read when the form opens (its first focus comes with the window's activation).
    if (!aberto_) {
        aberto_ = true;
        QMetaObject::invokeMethod(this, [this] { txtAplicacao_GotFocus(); }, Qt::QueuedConnection);
    }
}

bool frmMovMPSOpExp::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtAplicacao && e->type() == QEvent::FocusIn) {
        // Not when the window is activated again (a message box closing gives the focus back).
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            txtAplicacao_GotFocus();
    }
    if (o == chkSoPlanejador && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            chkSoPlanejador->click();
            return true;
        }
    }
    if (o == txtQuantidade && e->type() == QEvent::FocusOut) {
        if (const auto q = LeQuantidadeDigitada(txtQuantidade->text()))
            txtQuantidade->setText(NumeroTela(*q, 3));
    }
    return FormConsulta::eventFilter(o, e);
}

void frmMovMPSOpExp::limpaItem()
{
    item_.reset();
    for (QLabel* l : {lblUnidMedida, lblProcedencia, lblLoteEconomico, lblLoteMaximo, lblPedidoMultiplo, lblLeadTime})
        l->clear();
}

void frmMovMPSOpExp::txtAplicacao_GotFocus()
{
    cmdGeraOP->setEnabled(false);
    MostraOPsGeradas(QString());
    CarregaItem();
}

void frmMovMPSOpExp::CarregaItem()
{
    Contexto& c = ctx();
    itemErro_ = false;
    limpaItem();
    recebeProduto(txtProduto->text(), lblDescricaoProduto->text());
    const QString produto = txtProduto->text();
    auto recusa = [this](const QString& texto, plat::Icone icone) {
        itemErro_ = true;
        cmdGeraOP->setEnabled(false);
        plat::MsgBox(texto, plat::Botoes::Ok, icone);
        if (cmdFim()->isEnabled())
            cmdFim()->setFocus();
    };
    try {
        const QString lote = ModQual::LeParametrosLote(c, c.gUnidade);
        if (lote == ModQual::kLoteLivre || lote == ModQual::kLoteQualidade) {
            lotes_ = lote == ModQual::kLoteQualidade;
        } else {
            recusa(lote, plat::Icone::Nenhum);
            return;
        }
        const QString planejador = G::PlanejadorDoItem(c, produto);
        if (!planejador.isEmpty()) {
            txtPlanejador->setText(planejador);
            lblNomePlanejador->setText(G::NomePlanejador(c, planejador).value_or(QString()));
        }
        item_ = G::LeItemGeracao(c, produto);
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        itemErro_ = true;
        MostraErro(c, e, QStringLiteral("Erro verificando código de item"));
        return;
    }
    if (!item_) {
        recusa(kMsgItemSemOP, plat::Icone::Exclamacao);
        return;
    }
    cmdGeraOP->setEnabled(true);
    lblLoteEconomico->setText(NumeroTela(item_->loteEconomico, 3));
    lblLoteMaximo->setText(NumeroTela(item_->loteMaximo, 3));
    lblPedidoMultiplo->setText(NumeroTela(item_->multiplo, 3));
    lblUnidMedida->setText(item_->unidadeMedida);
    lblProcedencia->setText(item_->procedencia);
    lblLeadTime->setText(QString::number(item_->ciclo));
    if (LeQuantidadeDigitada(txtQuantidade->text()).value_or(0) == 0)
        txtQuantidade->setText(NumeroTela(item_->loteEconomico, 3));
}

bool frmMovMPSOpExp::validaAplicacao()
{
    lblNomeAplicacao->clear();
    if (itemErro_)
        return false;
    QString a = txtAplicacao->text();
    TiraApostrofo(a);
    if (a.trimmed().isEmpty()) {
        Aviso(kMsgAplicacaoBranco);
        txtAplicacao->setFocus();
        return false;
    }
    txtAplicacao->setText(Pad(a, 15));
    std::optional<QString> nome;
    try {
        nome = G::AplicacaoPermiteOP(ctx(), txtAplicacao->text());
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    if (!nome) {
        Aviso(kMsgAplicacaoInvalida);
        txtAplicacao->setFocus();
        return false;
    }
    lblNomeAplicacao->setText(*nome);
    return true;
}

bool frmMovMPSOpExp::validaData()
{
    Contexto& c = ctx();
    const QString digitos = ExpandeCaixaData(txtDataInicio);
    auto recusa = [this](const QString& m) {
        Aviso(m);
        txtDataInicio->setFocus();
        return false;
    };
    if (digitos.trimmed().isEmpty())
        return recusa(kMsgDataBranco);
    if (!DataValida(digitos))
        return recusa(kMsgDataInvalida);
    DefineDigitosData(txtDataInicio, digitos);
    const QString data = DataSql(digitos);
    try {
        const QString inicio = ModEspMPS::DataInicioPorCiclo(c, c.gUnidade, txtProduto->text(), data);
        const QString hoje = DataServidor(c).date().toString(QStringLiteral("yyyyMMdd"));
        if (inicio <= hoje)
            Aviso(kMsgDataPassado);
        if (!DiaProdutivo(c, data))
            return recusa(kMsgDataImprodutiva);
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    return true;
}

bool frmMovMPSOpExp::validaQuantidade()
{
    const std::optional<double> q = LeQuantidadeDigitada(txtQuantidade->text());
    if (!q || *q <= 0 || *q >= 999999999.0) {
        Aviso(kMsgQuantidadeInvalida);
        txtQuantidade->setFocus();
        return false;
    }
    txtQuantidade->setText(NumeroTela(*q, 3));
    if (item_) {
        if (*q < item_->loteEconomico)
            Aviso(kMsgMenorLoteEconomico);
        if (*q > item_->loteMaximo)
            Aviso(kMsgMaiorLoteMaximo);
        if (item_->multiplo != 0 && RestoDecimal(*q, item_->multiplo) != 0)
            Aviso(kMsgNaoMultiplo);
    }
    if (!emValidacao())
        focaGeraOuVoltar();
    return true;
}

bool frmMovMPSOpExp::validaPlanejador()
{
    Contexto& c = ctx();
    lblNomePlanejador->clear();
    if (!chkSoPlanejador->isChecked()) {
        txtPlanejador->clear();
        if (!emValidacao())
            focaGeraOuVoltar();
        return true;
    }
    auto recusa = [this](const QString& m) {
        Aviso(m);
        txtPlanejador->setFocus();
        return false;
    };
    QString p = txtPlanejador->text();
    TiraApostrofo(p);
    if (p.trimmed().isEmpty())
        return recusa(kMsgPlanejadorBranco);
    txtPlanejador->setText(p.trimmed());
    try {
        const std::optional<QString> nome = G::NomePlanejador(c, p);
        if (!nome)
            return recusa(kMsgPlanejadorInvalido);
        lblNomePlanejador->setText(*nome);
        const QString doItem = G::PlanejadorDoItem(c, txtProduto->text());
        if (!doItem.isEmpty() && doItem != p.trimmed())
            Aviso(QStringLiteral("Planejador informado não é o associado ao item. (") + doItem + QStringLiteral(")."));
        if (!G::PlanejadorTemItens(c, p))
            return recusa(kMsgPlanejadorSemItens);
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    if (plat::MsgBox(kMsgPerguntaPlanejador, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao) !=
        plat::RespSim)
        return recusa(kMsgOperacaoCanceladaPlanejador);
    if (!emValidacao())
        focaGeraOuVoltar();
    return true;
}

void frmMovMPSOpExp::chkSoPlanejador_Click()
{
    if (emValidacao())
        return;
    if (chkSoPlanejador->isChecked())
        txtPlanejador->setFocus();
    else
        focaGeraOuVoltar();
}

void frmMovMPSOpExp::focaGeraOuVoltar()
{
    if (cmdGeraOP->isEnabled())
        cmdGeraOP->setFocus();
    else if (cmdFim()->isEnabled())
        cmdFim()->setFocus();
}

void frmMovMPSOpExp::cmdGeraOP_Click()
{
    Contexto& c = ctx();
    {
        TravaLimparFim trava(this);
        bool valido = !itemErro_ && item_ && validaCampos();
        if (valido) {
            bool emUso = true;
            try {
                emUso = G::ProdutoEmUsoPorOutro(c, txtProduto->text());
            } catch (const plat::Erro& e) {
                if (e.numero() != plat::ErroSemRegistroAtual) {
                    MostraErro(c, e, QStringLiteral("Erro na verificação de produto em uso na geração de OP"));
                } else {
                    emUso = false;
                }
            }
            if (emUso) {
                plat::MsgBox(G::kMsgProdutoEmUso);
                valido = false;
            }
        }
        if (valido) {
            cmdGeraOP->setEnabled(false);
            G::PedidoGeracao p;
            p.produto = txtProduto->text();
            p.revisao = item_->revisao;
            p.aplicacao = Pad(txtAplicacao->text(), 15);
            p.quantidade = LeQuantidadeDigitada(txtQuantidade->text()).value_or(0);
            p.necessidade = DataSql(DigitosData(txtDataInicio));
            p.explodida = chkOPExplodida->isChecked();
            p.soPlanejador = chkSoPlanejador->isChecked();
            p.planejador = txtPlanejador->text().trimmed();
            p.lotes = lotes_;
            p.programa = ModBloqueio::kProgramaGeracaoOP;
            G::ResultadoGeracao r;
            {
                Ampulheta a;
                r = G::GeraOPs(c, p);
            }
            MostraFalhas(c);
            MostraOPsGeradas(r.primeiraOP);
        }
    }
    if (cmdFim()->isEnabled())
        cmdFim()->setFocus();
}

void frmMovMPSOpExp::MostraOPsGeradas(const QString& primeiraOP)
{
    Grade& g = *grdconsulta();
    primeiraOP_ = primeiraOP;
    if (primeiraOP.trimmed().isEmpty()) {
        g.setLinhas(1);
        g.limpaTextos();
        g.setEnabled(false);
        g.hide();
        marcaListou(false);
        ajustaAltura();
        return;
    }
    Ampulheta a;
    try {
        executaConsulta();
    } catch (const plat::Erro& e) {
        if (trataErro(e))
            g.show();
    }
    ajustaAltura();
}

// Until a run the window holds the item and the fields only (no empty room for the hidden grid);
// the run's orders open the grid under them, and the next entry closes it again.
void frmMovMPSOpExp::ajustaAltura()
{
    layout()->invalidate();
    DimensionaJanela(this, QSize(width(), layout()->sizeHint().height()));
}

void frmMovMPSOpExp::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    cmdGeraOP->setEnabled(false);
    lblNomeAplicacao->clear();
    lblNomePlanejador->clear();
    limpaItem();
    chkOPExplodida->setChecked(false);
    chkSoPlanejador->setChecked(false);
}

} // namespace qor
