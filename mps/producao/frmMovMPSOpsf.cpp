/*
 * Lists the production orders of one item and lets the user generate, delete or reschedule them.
 * The constructor declares boxes, query, columns and actions in one DefinicaoConsulta, and the
 * form base runs them through the lambdas given there. An order reaches txtOP by typing, by F2 or
 * by a double-click on its row; confereOP then decides whether "&Excluir" and "&Alterar" are
 * released. Both actions check again before they write. The item has to be set through recebeItem
 * or defineItem first, because the query and the order checks read it from txtProduto.
 */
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

// These names both declare the controls and find them again (caixa, acao, tab order, release of
// actions), so a name has to be the same in all those places.
const QString kOP = u"txtOP"_s;
const QString kDataInicio = u"txtDataInicio"_s;
const QString kGeraOP = u"cmdGeraOP"_s;
const QString kExcluir = u"cmdExcluir"_s;
const QString kAlterar = u"cmdAlterar"_s;
const QString kLimpar = u"cmdLimpar"_s;
const QString kFim = u"cmdFim"_s;
const QColor kVermelho(255, 0, 0);

// The order list's columns, each sorted by its row's value (the start time by its hours and
// minutes).
QVector<ColunaConsulta> Colunas()
{
    QVector<ColunaConsulta> k = ColunasOrdens(false);
    for (ColunaConsulta& c : k)
        if (c.campo == kCampoHoraInicio)
            c.valor = [](const LinhaConsulta& l) -> QVariant { return l.texto(kCampoHoraInicio).left(4); };
    return k;
}

} // namespace

// Shared with frmMovMPSOpsA, so a change here alters the rule for both forms. The tests go from
// blank to invalid to too early to non-production day, and the first that fails gives the message.
Conferencia ConfereNovoInicio(Contexto& c, QLineEdit* caixa)
{
    if (DigitosData(caixa).trimmed().isEmpty())
        return Recusa{kMsgNovaDataBranco, caixa};
    if (Conferencia r = ConfereData(caixa, kMsgDataInvalida))
        return r;
    const QString data = DataSql(DigitosData(caixa));
    // Today is refused too: on 20240115 the first date that can pass is 20240116, provided it is a
    // production day.
    if (data <= DataServidor(c).date().toString(u"yyyyMMdd"_s))
        return Recusa{kMsgDataForaPeriodo, caixa};
    if (!DiaProdutivo(c, data))
        return Recusa{kMsgDataImprodutiva, caixa};
    return {};
}

frmMovMPSOpsf::frmMovMPSOpsf(Contexto& c, const QString& nome, const QString& formGeracao, bool somenteConsulta,
                             QWidget* pai)
    : FormConsulta(c, nome, u"Ordem de Produção"_s, pai)
{
    resize(820, 520);
    // The item's box is not among the declared filters; the lambdas below read it when they run,
    // so an item set after construction still counts.
    CriaCabecalhoItem(this, filtros(), txtProduto, lblDescricaoProduto, 2);

    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::texto(kOP, u"Ordem de Produção"_s, 15, u"Informe o número da OP. F2 - Consulta OPs."_s)
            .f2(Fonte::lista(u"Selecione uma Ordem de Produção"_s,
                             [this](Contexto& c) { return O::SqlOrdensLivres(c, txtProduto->text()); }))
            .conferida([this](FormConsulta&) { return confereOP(true); }),
        FiltroConsulta::data(kDataInicio, u"Nova Data de Início"_s,
                             u"Informe a nova data de início da OP. F2 - Consulta Calendário."_s)
            .f2(Fonte::calendario())
            .conferida([](FormConsulta& f) { return ConfereNovoInicio(f.ctx(), f.caixa(kDataInicio)); })
            .focoAposEnter(somenteConsulta ? kFim : kAlterar),
    };
    // The order and date boxes feed the actions and do not narrow the list, so it may be read
    // while they are blank.
    d.validaFiltros = [](FormConsulta&) { return true; };
    d.sql = [this](Contexto& c, const ValoresFiltro&) { return O::SqlOrdensItem(c, txtProduto->text()); };
    d.colunas = Colunas();
    d.campos = {kCampoOP, kCampoTipo, kCampoInicio};
    // An order in process shows its number in red.
    d.porLinha = [](FormConsulta& f, const LinhaConsulta& l) {
        // The colour goes to the grid's last row, which relies on this being called right after
        // the row of l was added.
        if (l.texto(kCampoTipo).trimmed() == O::kEmProcesso)
            f.grdconsulta()->setCorTexto(f.grdconsulta()->linhas() - 1, f.colunaDe(kCampoOP), kVermelho);
    };
    d.legenda = {u"xDescritivo"_s, kVermelho, kLegendaEmProcesso};
    d.imprimeEExporta = false;
    d.dicaGrade = u"Selecione o campo para ordenação. F2-Copia seleção"_s;
    d.colunasFixas = 1;
    d.colunaElastica = u"APLICACAO"_s;
    // There is no consult button, so rereading hangs on these settings and on the focus reaching
    // the boxes named in recarregaAoFocar.
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    d.botaoConsultar = false;
    d.recarregaAoFocar = {kOP, kLimpar};
    d.ordemTabulacao = {kOP, kDataInicio, kGeraOP, kExcluir, kAlterar, kLimpar, kFim, u"grdconsulta"_s};
    d.acoes = acoes(formGeracao, somenteConsulta);
    declara(std::move(d));
    // Boxes and actions exist only once declara has run, so the members are filled after it.
    txtOP = caixa(kOP);
    txtDataInicio = caixa(kDataInicio);
    cmdGeraOP = acao(kGeraOP);
    cmdExcluir = acao(kExcluir);
    cmdAlterar = acao(kAlterar);
    cmdFim()->setText(u"&Voltar"_s);
    cmdFim()->setToolTip(u"Terminar a execução do programa"_s);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { escolheLinha(l); });
}

// "&Gera OP" hands the item to the generation form; the list is read again when it closes.
// Without a generation form (QorCrp), or on a form that only looks, its buttons stay off.
QVector<AcaoConsulta> frmMovMPSOpsf::acoes(const QString& formGeracao, bool somenteConsulta)
{
    QVector<AcaoConsulta> r{
        AcaoConsulta::formulario(kGeraOP, u"&Gera OP"_s, QString(),
                                 [this, formGeracao](FormConsulta& f, const QVector<Registro>&) {
                                     // The item is handed over before the form is returned, so the
                                     // generation form already has it when it is shown.
                                     auto* g = new frmMovMPSOpExp(f.ctx(), formGeracao);
                                     g->recebeProduto(txtProduto->text(), lblDescricaoProduto->text());
                                     return g;
                                 })
            .habilitada(AcaoConsulta::Quando::Sempre),
        // Both on the order the last check passed (released by it).
        AcaoConsulta::escrita(kExcluir, u"&Excluir"_s, u"Excluir Ordem de Produção."_s,
                              [this](Contexto& c, QVector<Registro>&) {
                                  // "Sim" alone is not enough to delete the whole run: the
                                  // question about an order inside another's run can also be
                                  // answered "Sim", and there it only means to go on. run_ tells
                                  // the two apart.
                                  O::ExcluiOPs(c, txtOP->text(), txtProduto->text(), run_ && resposta() == plat::RespSim);
                                  return QString();
                              })
            .habilitada(AcaoConsulta::Quando::Liberada)
            .checando([this](FormConsulta&) { return confereExclusao(); })
            .perguntando([this](FormConsulta& f, const QVector<Registro>&) { return perguntaExclusao(f.ctx()); })
            .focoAposTerminar(kOP),
        AcaoConsulta::escrita(kAlterar, u"&Alterar"_s, u"Alterar data de início da Ordem de Produção."_s,
                              [this](Contexto& c, QVector<Registro>&) {
                                  // The listed orders produce the item on screen, so txtProduto
                                  // serves as the order's item here, unlike in frmMovMPSOpsA.
                                  O::AlteraDataInicioOP(c, txtOP->text(), txtProduto->text(),
                                                        DataSql(DigitosData(txtDataInicio)));
                                  return QString();
                              })
            .habilitada(AcaoConsulta::Quando::Liberada)
            .checando([](FormConsulta& f) { return f.validaCaixas({kOP, kDataInicio}); })
            .focoAposTerminar(kOP)};
    // The actions are replaced and not left out, since the constructor asks for all three by name.
    // A form that only looks loses all of them; a missing generation form affects "&Gera OP"
    // alone.
    for (AcaoConsulta& a : r)
        if (somenteConsulta || (a.nome == kGeraOP && formGeracao.isEmpty()))
            a = AcaoConsulta::pendente(a.nome, a.legenda, a.dica);
    return r;
}

void frmMovMPSOpsf::cmdAlterar_Click() { executaAcao(kAlterar); }
void frmMovMPSOpsf::cmdExcluir_Click() { executaAcao(kExcluir); }
void frmMovMPSOpsf::cmdGeraOP_Click() { executaAcao(kGeraOP); }

void frmMovMPSOpsf::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

void frmMovMPSOpsf::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    // Only fills the header and does not read the list, so it belongs before the form is opened.
    MostraItem(txtProduto, lblDescricaoProduto, item, descricao);
    chaveTela_ = chaveTela;
}

// Null when no detail form is open or when it is of another class.
frmMovMPSOpExp* frmMovMPSOpsf::geracao() const { return qobject_cast<frmMovMPSOpExp*>(detalhe()); }

// The order: ten digits, a free order of the item; its need date proposed as the new start
// (not while every box is checked).
Conferencia frmMovMPSOpsf::confereOP(bool propoeData)
{
    QString t = txtOP->text();
    TiraApostrofo(t);
    if (t.trimmed().isEmpty())
        return Recusa{kMsgNumeroOPInvalido, txtOP};
    // Zeros fill the number on the left: "123" becomes "0000000123". A longer text keeps its last
    // ten characters.
    txtOP->setText(QString(u"0000000000"_s + t.trimmed()).right(10));
    const std::optional<QString> necessidade = O::NecessidadeOrdemLivre(ctx(), txtProduto->text(), txtOP->text());
    // Set before the refusal, so an order that is not free also takes back the release an earlier
    // order had gained.
    liberaAcao(kAlterar, necessidade.has_value());
    liberaAcao(kExcluir, necessidade.has_value());
    if (!necessidade)
        return Recusa{kMsgOPIndisponivel, txtOP};
    // During a check of all boxes the typed date must survive, or "&Alterar" would write the need
    // date in its place. escolheLinha passes false because it has just put the row's start date
    // there.
    if (propoeData && !emValidacao())
        DefineDigitosData(txtDataInicio, DataTela(*necessidade));
    return {};
}

bool frmMovMPSOpsf::validaOP(bool silencioso)
{
    // The silent way checks the order's box alone through the form's own validation; the other
    // builds a check around confereOP and runs it at once.
    return silencioso ? validaCaixas({kOP}) : ValidacaoDe(*this, [this] { return confereOP(true); }, txtDataInicio)();
}

// A free order: its number and its start date, the check without proposing a date.
void frmMovMPSOpsf::escolheLinha(int linha)
{
    // A double-click outside the data rows changes nothing.
    if (linha <= 0 || linha >= grdconsulta()->linhas())
        return;
    const Registro r = registro(linha);
    if (r.aparado(kCampoTipo) == O::kAberta) {
        txtOP->setText(r.aparado(kCampoOP));
        DefineDigitosData(txtDataInicio, DataTela(r.aparado(kCampoInicio)));
        ValidacaoDe(*this, [this] { return confereOP(false); }, txtDataInicio)();
        return;
    }
    liberaAcao(QString(), false);
    MostraRecusa(*this, Recusa{kMsgOPEmProcesso, txtOP});
}

// An effective or printed order is not deleted (each says so).
bool frmMovMPSOpsf::confereExclusao()
{
    // The number may have been edited since it was released, so it is checked again before its
    // situation is read.
    if (!validaOP(true))
        return false;
    liberaAcao(QString(), false);
    const O::SituacaoOrdem s = O::LeSituacao(ctx(), txtOP->text());
    // The two tests are independent: an order both effective and printed shows both messages.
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
    // The count decides the question. With 3 orders the user is asked about the whole run; with 1
    // the order stands alone and nothing is asked; with 0 it heads no run, and only then is it
    // looked up inside another's.
    const int doRun = O::OrdensDoRun(c, txtOP->text());
    // Written on each question, so the answer given for an earlier order cannot widen this
    // deletion.
    run_ = doRun > 1;
    if (run_)
        return {kMsgOPsDependentes, true};
    if (doRun == 0 && O::PertenceARun(c, txtOP->text()))
        return {kMsgOPDeEstrutura};
    return {};
}

} // namespace qor
