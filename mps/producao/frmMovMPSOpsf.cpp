#include "mps/producao/frmMovMPSOpsf.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "mps/producao/OrdensItem.h"
#include "mps/producao/frmMovMPSOpExp.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qor {

namespace O = OrdensItem;

namespace {

const QColor kVermelho(255, 0, 0);

bool FocoDoUsuario(QEvent* e)
{
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    return razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
}

// The order list's columns, each sorted by its row's value (the start time by its hours and
// minutes).
QVector<ColunaConsulta> Colunas()
{
    QVector<ColunaConsulta> k = ColunasOrdens(false);
    for (ColunaConsulta& c : k) {
        if (c.ordenaPor.isEmpty())
            continue;
        c.ordenaPor.clear();
        if (c.campo == QLatin1String("HORA_INI"))
            c.ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return l.texto(QStringLiteral("HORA_INI")).left(4); });
        else
            c.ordenadaPeloValor();
    }
    return k;
}

} // namespace

frmMovMPSOpsf::frmMovMPSOpsf(Contexto& c, const QString& nome, const QString& formGeracao, QWidget* pai)
    : FormConsulta(c, nome, QStringLiteral("Ordem de Produção"), pai), formGeracao_(formGeracao)
{
    resize(820, 520);
    CriaCabecalhoItem(this, filtros(), txtProduto, lblDescricaoProduto, 2);

    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::texto(QStringLiteral("txtOP"), QStringLiteral("Ordem de Produção"), 15,
                              QStringLiteral("Informe o número da OP. F2 - Consulta OPs."))
            .f2(Fonte::lista(QStringLiteral("Selecione uma Ordem de Produção"),
                             [this](Contexto& c) { return O::SqlOrdensLivres(c, txtProduto->text()); }))
            .conferida([this](FormConsulta&) { return confereOP(); }),
        FiltroConsulta::data(QStringLiteral("txtDataInicio"), QStringLiteral("Nova Data de Início"),
                             QStringLiteral("Informe a nova data de início da OP. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .conferida([this](FormConsulta&) { return confereData(); })
            .focoAposEnter(QStringLiteral("cmdAlterar")),
    };
    d.sql = [this](Contexto& c, const ValoresFiltro&) { return O::SqlOrdensItem(c, txtProduto->text()); };
    d.colunas = Colunas();
    d.campos = {QStringLiteral("OP"), QStringLiteral("TIPO"), QStringLiteral("DATA_INI")};
    // An order in process shows its number in red.
    d.porLinha = [](FormConsulta& f, const LinhaConsulta& l) {
        if (l.texto(QStringLiteral("TIPO")).trimmed() == O::kEmProcesso) {
            Grade& g = *f.grdconsulta();
            g.setCorTexto(g.linhas() - 1, f.colunaDe(QStringLiteral("OP")), kVermelho);
        }
    };
    d.legenda = {QStringLiteral("xDescritivo"), kVermelho, kLegendaEmProcesso};
    d.imprimeEExporta = false;
    d.dicaGrade = QStringLiteral("Selecione o campo para ordenação. F2-Copia seleção");
    d.colunasFixas = 1;
    d.colunaElastica = QStringLiteral("APLICACAO");
    // "&Gera OP" hands the item to the generation form; the list is read again when it closes.
    // Without a generation form (QorCrp) the button stays off.
    d.acoes = {formGeracao_.isEmpty()
                   ? AcaoConsulta::pendente(QStringLiteral("cmdGeraOP"), QStringLiteral("&Gera OP"), QString())
                   : AcaoConsulta::formulario(QStringLiteral("cmdGeraOP"), QStringLiteral("&Gera OP"), QString(),
                                              [this](FormConsulta& f, const QVector<Registro>&) {
                                                  auto* g = new frmMovMPSOpExp(f.ctx(), formGeracao_);
                                                  g->recebeProduto(txtProduto->text(), lblDescricaoProduto->text());
                                                  return g;
                                              })
                         .habilitada(AcaoConsulta::Quando::Sempre),
               // Both on the order the last check passed (they are on only then).
               AcaoConsulta::escrita(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                                     QStringLiteral("Excluir Ordem de Produção."),
                                     [this](Contexto& c, QVector<Registro>&) { return exclui(c); })
                   .habilitada(AcaoConsulta::Quando::Sempre)
                   .checando([this](FormConsulta&) { return escolheExclusao(); })
                   .focoAposTerminar(QStringLiteral("txtOP")),
               AcaoConsulta::escrita(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                                     QStringLiteral("Alterar data de início da Ordem de Produção."),
                                     [this](Contexto& c, QVector<Registro>&) {
                                         O::AlteraDataInicioOP(c, txtOP->text(), txtProduto->text(),
                                                               DataSql(DigitosData(txtDataInicio)));
                                         return QString();
                                     })
                   .habilitada(AcaoConsulta::Quando::Sempre)
                   .checando([this](FormConsulta&) { return validaOP(true) && validaData(true); })
                   .focoAposTerminar(QStringLiteral("txtOP"))};
    declara(std::move(d));
    txtOP = caixa(QStringLiteral("txtOP"));
    txtDataInicio = caixa(QStringLiteral("txtDataInicio"));
    cmdGeraOP = acao(QStringLiteral("cmdGeraOP"));
    cmdExcluir = acao(QStringLiteral("cmdExcluir"));
    cmdAlterar = acao(QStringLiteral("cmdAlterar"));

    cmdConsultar()->hide();
    habilitaEdicao(false);
    cmdFim()->setText(QStringLiteral("&Voltar"));
    cmdFim()->setToolTip(QStringLiteral("Terminar a execução do programa"));
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { escolheLinha(l); });
    const QList<QWidget*> ordem{txtOP, txtDataInicio, cmdGeraOP, cmdExcluir, cmdAlterar, cmdLimpar(), cmdFim(), grdconsulta()};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    cmdLimpar()->installEventFilter(this);
}

frmMovMPSOpsf::~frmMovMPSOpsf() { chaveTela_.clear(); }

void frmMovMPSOpsf::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

void frmMovMPSOpsf::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    QString i = item;
    TiraApostrofo(i);
    txtProduto->setText(Pad(i, 16));
    lblDescricaoProduto->setText(SemBrancosFim(descricao));
    chaveTela_ = chaveTela;
}

frmMovMPSOpExp* frmMovMPSOpsf::geracao() const { return qobject_cast<frmMovMPSOpExp*>(detalhe()); }

void frmMovMPSOpsf::habilitaEdicao(bool sim)
{
    cmdAlterar->setEnabled(sim);
    cmdExcluir->setEnabled(sim);
}

void frmMovMPSOpsf::aoAtivar()
{
    // The list loads on the first activation, after the rescale, so its columns fit the fonts shown.
    if (!aberto_) {
        aberto_ = true;
        LoadGridOP();
    }
}

bool frmMovMPSOpsf::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && !carregando_ && FocoDoUsuario(e)) {
        if (o == txtOP) {
            habilitaEdicao(false);
            LoadGridOP();
        } else if (o == cmdLimpar()) {
            LoadGridOP();
        }
    }
    return FormConsulta::eventFilter(o, e);
}

void frmMovMPSOpsf::LoadGridOP()
{
    if (carregando_)
        return;
    carregando_ = true;
    QPointer<QWidget> foco = QApplication::focusWidget();
    defineItem(txtProduto->text(), lblDescricaoProduto->text(), chaveTela_);
    {
        Ampulheta a;
        try {
            executaConsulta();
        } catch (const plat::Erro& e) {
            if (trataErro(e))
                grdconsulta()->show();
        }
    }
    // The list does not take the focus from the box or button that asked for it.
    if (foco && foco != grdconsulta() && isAncestorOf(foco))
        foco->setFocus(Qt::OtherFocusReason);
    carregando_ = false;
}

// The order: ten digits, a free order of the item; its need date proposed as the new start.
Conferencia frmMovMPSOpsf::confereOP()
{
    QString t = txtOP->text();
    TiraApostrofo(t);
    if (t.trimmed().isEmpty())
        return Recusa{kMsgNumeroOPInvalido, txtOP};
    const QString op = QString(QStringLiteral("0000000000") + t.trimmed()).right(10);
    txtOP->setText(op);
    const std::optional<QString> necessidade = O::NecessidadeOrdemLivre(ctx(), txtProduto->text(), op);
    habilitaEdicao(necessidade.has_value());
    if (!necessidade)
        return Recusa{kMsgOPIndisponivel, txtOP};
    if (propoeData_ && !emValidacao())
        DefineDigitosData(txtDataInicio, DataTela(*necessidade));
    return {};
}

// The new start: a production day after today.
Conferencia frmMovMPSOpsf::confereData()
{
    const QString digitos = ExpandeCaixaData(txtDataInicio);
    if (digitos.trimmed().isEmpty())
        return Recusa{kMsgNovaDataBranco, txtDataInicio};
    if (!DataValida(digitos))
        return Recusa{kMsgDataInvalida, txtDataInicio};
    DefineDigitosData(txtDataInicio, digitos);
    const QString data = DataSql(digitos);
    if (data <= DataServidor(ctx()).date().toString(QStringLiteral("yyyyMMdd")))
        return Recusa{kMsgDataForaPeriodo, txtDataInicio};
    if (!DiaProdutivo(ctx(), data))
        return Recusa{kMsgDataImprodutiva, txtDataInicio};
    return {};
}

bool frmMovMPSOpsf::confirmaOP(bool propoeData, QWidget* apos)
{
    propoeData_ = propoeData;
    const bool ok = ValidacaoDe(*this, [this] { return confereOP(); }, apos)();
    propoeData_ = true;
    return ok;
}

bool frmMovMPSOpsf::validaOP(bool silencioso) { return confirmaOP(!silencioso, silencioso ? nullptr : txtDataInicio); }

bool frmMovMPSOpsf::validaData(bool silencioso)
{
    QWidget* apos = silencioso ? nullptr : cmdAlterar->isEnabled() ? cmdAlterar : cmdFim();
    return ValidacaoDe(*this, [this] { return confereData(); }, apos)();
}

void frmMovMPSOpsf::escolheLinha(int linha)
{
    if (linha <= 0 || linha >= grdconsulta()->linhas())
        return;
    const Registro r = registro(linha);
    if (r.aparado(QStringLiteral("TIPO")) == O::kAberta) {
        // A free order: its number and its start date, the check without proposing a date.
        txtOP->setText(r.aparado(QStringLiteral("OP")));
        DefineDigitosData(txtDataInicio, DataTela(r.aparado(QStringLiteral("DATA_INI"))));
        confirmaOP(false, txtDataInicio);
        return;
    }
    habilitaEdicao(false);
    MostraRecusa(*this, Recusa{kMsgOPEmProcesso, txtOP});
}

// The scope of a deletion: refused when the order is effective or printed; a run's head asks
// whether its whole run goes, an order inside another's run whether to go on.
bool frmMovMPSOpsf::escolheExclusao()
{
    escopo_ = Escopo::Nada;
    if (!validaOP(true))
        return false;
    habilitaEdicao(false);
    Contexto& c = ctx();
    const QString op = txtOP->text();
    try {
        const O::SituacaoOrdem s = O::LeSituacao(c, op);
        if (s.efetivada)
            MostraRecusa(*this, Recusa{O::kMsgEfetivada, nullptr, plat::Icone::Nenhum});
        if (s.impressa)
            MostraRecusa(*this, Recusa{O::kMsgImpressa, nullptr, plat::Icone::Nenhum});
        if (s.efetivada || s.impressa)
            return false;
        escopo_ = Escopo::Sozinha;
        const int doRun = O::OrdensDoRun(c, op);
        if (doRun > 1) {
            const auto r = plat::MsgBox(kMsgOPsDependentes, plat::Botoes::SimNaoCancelar, plat::Icone::Pergunta, QString(),
                                        plat::RespNao);
            escopo_ = r == plat::RespSim ? Escopo::Run : r == plat::RespNao ? Escopo::Sozinha : Escopo::Nada;
        } else if (doRun == 0 && O::PertenceARun(c, op)) {
            const auto r = plat::MsgBox(kMsgOPDeEstrutura, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao);
            escopo_ = r == plat::RespSim ? Escopo::Sozinha : Escopo::Nada;
        }
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
        return false;
    }
    return escopo_ != Escopo::Nada;
}

QString frmMovMPSOpsf::exclui(Contexto& c)
{
    if (escopo_ == Escopo::Sozinha) {
        O::ExcluiOP(c, txtOP->text(), txtProduto->text());
    } else if (escopo_ == Escopo::Run) {
        // A refusal or failure of one order does not stop the others.
        for (const O::OrdemDoRun& o : O::OrdensExcluiveisDoRun(c, txtOP->text()))
            O::ExcluiOP(c, o.op, o.item);
    }
    return {};
}

void frmMovMPSOpsf::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    habilitaEdicao(false);
    LoadGridOP();
}

} // namespace qor
