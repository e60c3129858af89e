#include "mps/producao/frmMovMPSOpsf.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "mps/producao/CabecalhoItem.h"
#include "mps/producao/OrdensItem.h"
#include "mps/producao/frmMovMPSOpExp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace qor {

namespace O = OrdensItem;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }
const QColor kVermelho(255, 0, 0);

// The order list's columns, each sorted by its row's value (the start time by its hours and
// minutes).
QVector<ColunaConsulta> Colunas()
{
    QVector<ColunaConsulta> k = ColunasOrdens(false);
    for (ColunaConsulta& c : k)
        if (c.campo == QLatin1String("HORA_INI"))
            c.valor = [](const LinhaConsulta& l) -> QVariant { return l.texto(N("HORA_INI")).left(4); };
    return k;
}

} // namespace

Conferencia ConfereNovoInicio(Contexto& c, QLineEdit* caixa)
{
    if (DigitosData(caixa).trimmed().isEmpty())
        return Recusa{kMsgNovaDataBranco, caixa};
    if (Conferencia r = ConfereData(caixa, kMsgDataInvalida))
        return r;
    const QString data = DataSql(DigitosData(caixa));
    if (data <= DataServidor(c).date().toString(N("yyyyMMdd")))
        return Recusa{kMsgDataForaPeriodo, caixa};
    if (!DiaProdutivo(c, data))
        return Recusa{kMsgDataImprodutiva, caixa};
    return {};
}

frmMovMPSOpsf::frmMovMPSOpsf(Contexto& c, const QString& nome, const QString& formGeracao, bool somenteConsulta,
                             QWidget* pai)
    : FormConsulta(c, nome, N("Ordem de Produção"), pai)
{
    resize(820, 520);
    CriaCabecalhoItem(this, filtros(), txtProduto, lblDescricaoProduto, 2);

    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::texto(N("txtOP"), N("Ordem de Produção"), 15, N("Informe o número da OP. F2 - Consulta OPs."))
            .f2(Fonte::lista(N("Selecione uma Ordem de Produção"),
                             [this](Contexto& c) { return O::SqlOrdensLivres(c, txtProduto->text()); }))
            .conferida([this](FormConsulta&) { return confereOP(true); }),
        FiltroConsulta::data(N("txtDataInicio"), N("Nova Data de Início"),
                             N("Informe a nova data de início da OP. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .conferida([](FormConsulta& f) { return ConfereNovoInicio(f.ctx(), f.caixa(N("txtDataInicio"))); })
            .focoAposEnter(somenteConsulta ? N("cmdFim") : N("cmdAlterar")),
    };
    d.validaFiltros = [](FormConsulta&) { return true; };
    d.sql = [this](Contexto& c, const ValoresFiltro&) { return O::SqlOrdensItem(c, txtProduto->text()); };
    d.colunas = Colunas();
    d.campos = {N("OP"), N("TIPO"), N("DATA_INI")};
    // An order in process shows its number in red.
    d.porLinha = [](FormConsulta& f, const LinhaConsulta& l) {
        if (l.texto(N("TIPO")).trimmed() == O::kEmProcesso)
            f.grdconsulta()->setCorTexto(f.grdconsulta()->linhas() - 1, f.colunaDe(N("OP")), kVermelho);
    };
    d.legenda = {N("xDescritivo"), kVermelho, kLegendaEmProcesso};
    d.imprimeEExporta = false;
    d.dicaGrade = N("Selecione o campo para ordenação. F2-Copia seleção");
    d.colunasFixas = 1;
    d.colunaElastica = N("APLICACAO");
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    d.recarregaAoFocar = {N("txtOP"), N("cmdLimpar")};
    d.ordemTabulacao = {N("txtOP"),      N("txtDataInicio"), N("cmdGeraOP"), N("cmdExcluir"),
                        N("cmdAlterar"), N("cmdLimpar"),     N("cmdFim"),    N("grdconsulta")};
    // "&Gera OP" hands the item to the generation form; the list is read again when it closes.
    // Without a generation form (QorCrp) the button stays off.
    d.acoes = {formGeracao.isEmpty() || somenteConsulta
                   ? AcaoConsulta::pendente(N("cmdGeraOP"), N("&Gera OP"), QString())
                   : AcaoConsulta::formulario(N("cmdGeraOP"), N("&Gera OP"), QString(),
                                              [this, formGeracao](FormConsulta& f, const QVector<Registro>&) {
                                                  auto* g = new frmMovMPSOpExp(f.ctx(), formGeracao);
                                                  g->recebeProduto(txtProduto->text(), lblDescricaoProduto->text());
                                                  return g;
                                              })
                         .habilitada(AcaoConsulta::Quando::Sempre),
               // Both on the order the last check passed (released by it).
               AcaoConsulta::escrita(N("cmdExcluir"), N("&Excluir"), N("Excluir Ordem de Produção."),
                                     [this](Contexto& c, QVector<Registro>&) {
                                         O::ExcluiOPs(c, txtOP->text(), txtProduto->text(), run_ && resposta() == plat::RespSim);
                                         return QString();
                                     })
                   .habilitada(AcaoConsulta::Quando::Liberada)
                   .checando([this](FormConsulta&) { return confereExclusao(); })
                   .perguntando([this](FormConsulta& f, const QVector<Registro>&) { return perguntaExclusao(f.ctx()); })
                   .focoAposTerminar(N("txtOP")),
               AcaoConsulta::escrita(N("cmdAlterar"), N("&Alterar"), N("Alterar data de início da Ordem de Produção."),
                                     [this](Contexto& c, QVector<Registro>&) {
                                         O::AlteraDataInicioOP(c, txtOP->text(), txtProduto->text(),
                                                               DataSql(DigitosData(txtDataInicio)));
                                         return QString();
                                     })
                   .habilitada(AcaoConsulta::Quando::Liberada)
                   .checando([](FormConsulta& f) { return f.validaCaixas({N("txtOP"), N("txtDataInicio")}); })
                   .focoAposTerminar(N("txtOP"))};
    if (somenteConsulta) {
        d.acoes[1] = AcaoConsulta::pendente(N("cmdExcluir"), N("&Excluir"), N("Excluir Ordem de Produção."));
        d.acoes[2] = AcaoConsulta::pendente(N("cmdAlterar"), N("&Alterar"), N("Alterar data de início da Ordem de Produção."));
    }
    declara(std::move(d));
    txtOP = caixa(N("txtOP"));
    txtDataInicio = caixa(N("txtDataInicio"));
    cmdGeraOP = acao(N("cmdGeraOP"));
    cmdExcluir = acao(N("cmdExcluir"));
    cmdAlterar = acao(N("cmdAlterar"));
    cmdConsultar()->hide();
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { escolheLinha(l); });
}

void frmMovMPSOpsf::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

void frmMovMPSOpsf::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    MostraItem(txtProduto, lblDescricaoProduto, item, descricao);
    chaveTela_ = chaveTela;
}

frmMovMPSOpExp* frmMovMPSOpsf::geracao() const { return qobject_cast<frmMovMPSOpExp*>(detalhe()); }

// The order: ten digits, a free order of the item; its need date proposed as the new start
// (not while every box is checked).
Conferencia frmMovMPSOpsf::confereOP(bool propoeData)
{
    QString t = txtOP->text();
    TiraApostrofo(t);
    if (t.trimmed().isEmpty())
        return Recusa{kMsgNumeroOPInvalido, txtOP};
    txtOP->setText(QString(N("0000000000") + t.trimmed()).right(10));
    const std::optional<QString> necessidade = O::NecessidadeOrdemLivre(ctx(), txtProduto->text(), txtOP->text());
    liberaAcao(N("cmdAlterar"), necessidade.has_value());
    liberaAcao(N("cmdExcluir"), necessidade.has_value());
    if (!necessidade)
        return Recusa{kMsgOPIndisponivel, txtOP};
    if (propoeData && !emValidacao())
        DefineDigitosData(txtDataInicio, DataTela(*necessidade));
    return {};
}

bool frmMovMPSOpsf::validaOP(bool silencioso)
{
    return silencioso ? validaCaixas({N("txtOP")}) : ValidacaoDe(*this, [this] { return confereOP(true); }, txtDataInicio)();
}

// A free order: its number and its start date, the check without proposing a date.
void frmMovMPSOpsf::escolheLinha(int linha)
{
    if (linha <= 0 || linha >= grdconsulta()->linhas())
        return;
    const Registro r = registro(linha);
    if (r.aparado(N("TIPO")) == O::kAberta) {
        txtOP->setText(r.aparado(N("OP")));
        DefineDigitosData(txtDataInicio, DataTela(r.aparado(N("DATA_INI"))));
        ValidacaoDe(*this, [this] { return confereOP(false); }, txtDataInicio)();
        return;
    }
    liberaAcao(QString(), false);
    MostraRecusa(*this, Recusa{kMsgOPEmProcesso, txtOP});
}

// An effective or printed order is not deleted (each says so).
bool frmMovMPSOpsf::confereExclusao()
{
    if (!validaOP(true))
        return false;
    liberaAcao(QString(), false);
    const O::SituacaoOrdem s = O::LeSituacao(ctx(), txtOP->text());
    if (s.efetivada)
        MostraRecusa(*this, Recusa{O::kMsgEfetivada, nullptr, plat::Icone::Nenhum});
    if (s.impressa)
        MostraRecusa(*this, Recusa{O::kMsgImpressa, nullptr, plat::Icone::Nenhum});
    return !s.efetivada && !s.impressa;
}

// A run's head asks whether its whole run goes ("Não": the order alone), an order inside
// another's run whether to go on.
PerguntaAcao frmMovMPSOpsf::perguntaExclusao(Contexto& c)
{
    const int doRun = O::OrdensDoRun(c, txtOP->text());
    run_ = doRun > 1;
    if (run_)
        return {kMsgOPsDependentes, true};
    if (doRun == 0 && O::PertenceARun(c, txtOP->text()))
        return {kMsgOPDeEstrutura};
    return {};
}

} // namespace qor
