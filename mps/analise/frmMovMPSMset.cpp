/*
 * Lists the open deliveries of one application and product in a period and lets the user include,
 * change or close one. The constructor fills the key boxes through ValidaChaves and then loads the
 * grid, which reads those boxes. Typing a contractual date or priority, or double-clicking a row,
 * loads a delivery and remembers its date and quantities for later comparison. The three write
 * buttons go through gravaEntrega, which turns outcomes into messages and reloads the grid after
 * success. The checks also run again before a write, when emValidacao() is true, and must then
 * leave the boxes and buttons alone.
 */
#include "mps/analise/frmMovMPSMset.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "mps/analise/EntregasItem.h"
#include "mps/msv/CamposMSV.h"
#include "platform/Erro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ModMSV;

namespace {

const QString kMsgPrioridadeInvalida =
    u"Prioridade inválida, informe entre 0 e 9. Corrija e tente novamente."_s;


// Exactly one character, so both empty text and "10" fail. Callers trim the text first.
bool Digito(const QString& t) { return t.size() == 1 && t.at(0).isDigit(); }


// The names of a row's record: the delivery as read, dates as "YYYYMMDD".
const QString kPrevista = u"Prevista"_s;
const QString kContratual = u"Contratual"_s;
const QString kQtd = u"Qtd"_s;
const QString kEntregue = u"Entregue"_s;
const QString kPrioridade = u"Prioridade"_s;
const QString kStatus = u"Status"_s;

// The grid's columns: the dates and the quantity sort by the delivery's own values.
QVector<ColunaConsulta> Colunas()
{
    return {ColunaConsulta::data(u"Prevista"_s, kPrevista).ordenadaPeloValor(),
            ColunaConsulta::data(u"Contratual"_s, kContratual).ordenadaPeloValor(),
            ColunaConsulta::numero(u"Qtd. Encomendada"_s, kQtd).ordenadaPeloValor(),
            ColunaConsulta::texto(u"Prioridade"_s, kPrioridade, AlinCentro),
            ColunaConsulta::texto(u"Status"_s, kStatus, AlinCentro)};
}

} // namespace

frmMovMPSMset::frmMovMPSMset(Contexto& c, const analise::ItemAnalise& item, QWidget* pai)
    : FormEntrada(c, u"frmMovMPSMset"_s, u"Entregas para a Aplicação/Produto no MSV"_s, pai),
      item_(item)
{
    txtAplicacao = CriaCaixaTexto(this, u"txtAplicação"_s, kLargAplicacao);
    txtProduto = CriaCaixaTexto(this, u"txtProduto"_s, kLargProduto);
    txtRevisao = CriaCaixaTexto(this, u"txtRevisão"_s, kLargRevisao);
    // The key is fixed for the life of the form: these boxes are filled by ValidaChaves, and every
    // search and write takes the key from them.
    SoExibe({txtAplicacao, txtProduto, txtRevisao});
    lblDescricaoAplicacao = CriaMoldura(this, u"lblDescriçãoAplicação"_s);
    lblDescricaoProduto = CriaMoldura(this, u"lblDescriçãoProduto"_s);
    txtDataCont = CriaCaixaData(this, u"txtDataCont"_s);
    txtPrioridade = CriaCaixaTexto(this, u"txtPrioridade"_s, 1);
    txtNovaPrioridade = CriaCaixaTexto(this, u"txtNovaPrioridade"_s, 1);
    txtDataEnt = CriaCaixaData(this, u"txtDataEnt"_s);
    txtQuantidade = CriaCaixaTexto(this, u"txtQuantidade"_s, 13, u"0"_s);
    MarcaCaixaNumerica(txtQuantidade);
    txtQuantidade->setAlignment(Qt::AlignRight);
    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Incluir uma nova entrega no Master Scheduler de Vendas."_s);
    cmdAlterar = adicionaBotao(
        u"cmdAlterar"_s, u"&Alterar"_s,
        u"Alterar prioridade, data e/ou quantidade de entrega do Master Scheduler de Vendas."_s);
    cmdExcluir = adicionaBotao(u"cmdExcluir"_s, u"&Encerrar"_s,
                               u"Encerrar uma entrega do Master Scheduler de Vendas."_s);
    dicasNasTips({cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar(), cmdFim()});

    linhaEntrada({u"Aplicação"_s, txtAplicacao, {lblDescricaoAplicacao, 4}});
    linhaEntrada({u"Produto"_s, txtProduto, txtRevisao, {lblDescricaoProduto, 3}});
    linhaEntrada({u"Entrega Contratual"_s, txtDataCont, u"Prioridade"_s, txtPrioridade,
                  u"Nova Prioridade"_s, txtNovaPrioridade});
    linhaEntrada({u"Entrega Prevista"_s, txtDataEnt, u"Quantidade"_s, txtQuantidade});
    entradas()->setColumnStretch(6, 1);
    grdconsulta = gradeDeclarada(u"grdconsulta"_s, Colunas(),
                                 u"Atualize as datas e/ou quantidades para as entregas. Selecione o campo para "
                                 "ordenação. F2-Copia seleção"_s);

    entrada(txtDataCont, u"Informe a data contratual da entrega. F2 - Consulta Calendário."_s,
            [this] { return confereDataCont(); });
    entrada(txtPrioridade, u"Informe a prioridade da entrega, entre 0 e 9."_s,
            [this] { return conferePrioridade(); });
    entrada(txtNovaPrioridade, u"Informe a nova prioridade da entrega, entre 0 e 9."_s,
            [this] { return confereNovaPrioridade(); });
    entrada(txtDataEnt, u"Informe a nova data de entrega. F2 - Consulta Calendário."_s,
            [this] { return confereData(txtDataEnt); });
    entrada(txtQuantidade, u"Informe a quantidade."_s, [this] { return confereQuantidade(); },
            {cmdIncluir, cmdAlterar, cmdFim()});
    for (QLineEdit* data : {txtDataCont, txtDataEnt})
        LigaCalendarioData(c, data);
    tabulacao({txtDataCont, txtPrioridade, txtNovaPrioridade, txtDataEnt, txtQuantidade, cmdIncluir, cmdAlterar,
               cmdExcluir, cmdLimpar(), cmdFim(), grdconsulta});
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSMset::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSMset::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSMset::cmdExcluir_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtDataCont);
    connect(grdconsulta, &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });

    // The order matters: ValidaChaves fills the key boxes that LoadGridMset reads for its search.
    // The other way round, the grid would be loaded for an empty key.
    DesabilitaEdicao(this);
    ValidaChaves();
    LoadGridMset();
    posiciona(720, 420);
}

// The priority is a parameter and the rest comes from the boxes, so the same contractual date can
// be tried with the current priority or with the new one. The key is normalised here, which lets
// callers pass plain box text.
ChaveEntrega frmMovMPSMset::chave(const QString& prioridade) const
{
    return ChaveEntrega{txtAplicacao->text(), txtProduto->text(), txtRevisao->text(),
                        DataSql(DigitosData(txtDataCont)), prioridade}
        .normalizada();
}

bool frmMovMPSMset::ValidaChaves()
{
    analise::ChavesEntregas k;
    try {
        k = analise::ConfereChavesEntregas(ctx(), item_);
    } catch (const plat::Erro& e) {
        // The boxes and defaults keep what they had before the error, and the caller goes on
        // whatever this returns.
        ErroEncerra(this, e);
        return false;
    }
    // Shown even when the key was refused as unregistered, so the user sees which code is at
    // fault; its description is then blank.
    if (k.temAplicacao) {
        txtAplicacao->setText(k.aplicacao);
        lblDescricaoAplicacao->setText(SemBrancosFim(k.descricaoAplicacao));
    }
    if (k.temProduto) {
        txtProduto->setText(k.produto);
        txtRevisao->setText(k.revisao);
        lblDescricaoProduto->setText(SemBrancosFim(k.descricaoProduto));
    }
    // Defaults for an inclusion made before any delivery is loaded. With no open delivery these
    // members keep their present values.
    if (k.primeira) {
        padroes_ = k.primeira->padroes;
        inicioProjetado_ = k.primeira->inicioProjetado;
        statusCM_ = k.primeira->statusCM;
    }
    // Each refusal is shown in its turn. The focus goes to the exit button, as the key cannot be
    // corrected on this form, or nowhere when that button is disabled.
    for (const QString& m : std::as_const(k.recusas))
        MostraRecusa(*this, Recusa{m, cmdFim()->isEnabled() ? cmdFim() : nullptr});
    return k.recusas.isEmpty();
}

void frmMovMPSMset::LoadGridMset()
{
    preencheGrade(grdconsulta, [this] {
        QVector<LinhaCalculada> linhas;
        // The key comes from the boxes but the dates from item_, so the list stays within the
        // period the caller gave, while ValidaChaves looks at open deliveries of any date.
        for (const Entrega& e : EntregasAbertasDoPeriodo(ctx(), txtAplicacao->text(), txtProduto->text(),
                                                         txtRevisao->text(), item_.dataIni, item_.dataFim))
            linhas << LinhaCalculada(Registro{{kPrevista, e.entregaPrevista},
                                              {kContratual, e.chave.entregaContratual},
                                              {kQtd, e.qtdEncomendada},
                                              {kEntregue, e.qtdEntregue},
                                              {kPrioridade, e.chave.prioridade},
                                              {kStatus, e.status}});
        AdicionaCalculadas(*grdconsulta, colunasDe(grdconsulta), linhas);
    }, {});
}

// Copies a delivery to the boxes and keeps the values it was loaded with. The defaults and
// projected start are replaced too, so an inclusion made after this one takes them from the
// delivery shown.
void frmMovMPSMset::mostraEntrega(const Entrega& e)
{
    DefineDigitosData(txtDataCont, DataTela(e.chave.entregaContratual));
    DefineDigitosData(txtDataEnt, DataTela(e.entregaPrevista));
    txtPrioridade->setText(e.chave.prioridade);
    txtNovaPrioridade->setText(e.chave.prioridade);
    txtQuantidade->setText(NumeroTela(e.qtdEncomendada, 2));
    // Kept in the form the date box uses, not as "YYYYMMDD", because cmdAlterar_Click compares it
    // with the digits of txtDataEnt.
    dataCarregada_ = DataTela(e.entregaPrevista);
    qtdCarregada_ = e.qtdEncomendada;
    qtdEntregue_ = e.qtdEntregue;
    status_ = e.status;
    statusCM_ = e.statusCM;
    primeiroEvento_ = e.primeiroEvento;
    padroes_ = e.padroes;
    inicioProjetado_ = e.inicioProjetado;
}

// Finds what the typed contractual date already holds. With no delivery it opens the way to an
// inclusion; with a closed first delivery it refuses; otherwise it shows that first one and
// enables change and closing. Other deliveries of the same date are reached by typing their
// priority, which conferePrioridade looks up.
Conferencia frmMovMPSMset::confereDataCont()
{
    if (Conferencia r = confereData(txtDataCont))
        return r;
    const QString data = DataSql(DigitosData(txtDataCont));
    const QVector<Entrega> daData =
        EntregasDaData(ctx(), txtAplicacao->text(), txtProduto->text(), txtRevisao->text(), data);
    if (daData.isEmpty()) {
        // During the replay the buttons stay as they are; an empty date is still accepted, since
        // an inclusion needs exactly that.
        if (!emValidacao())
            cmdIncluir->setEnabled(true);
        return {};
    }
    // The replay before a write keeps the priority typed since.
    if (!emValidacao())
        txtPrioridade->setText(daData.first().chave.prioridade);
    if (daData.first().encerrada())
        return recusaData(txtDataCont,
                          u"Já existe lançamento finalizado e/ou excluído. Corrija e tente novamente."_s);
    // Loading the delivery again in the replay would overwrite the new date, quantity and priority
    // just before they are written.
    if (!emValidacao()) {
        mostraEntrega(daData.first());
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
    return {};
}

// Completes the key with the priority and decides between inclusion and change. An open delivery
// is loaded for change; a missing or closed one leads to the inclusion path.
Conferencia frmMovMPSMset::conferePrioridade()
{
    const QString p = txtPrioridade->text().trimmed();
    if (!Digito(p)) {
        // An earlier priority may have left this box disabled by the inclusion path, so it is
        // opened and emptied along with the refusal.
        txtNovaPrioridade->setEnabled(true);
        txtNovaPrioridade->clear();
        if (!emValidacao())
            LoadGridMset();
        return Recusa{kMsgPrioridadeInvalida, txtPrioridade};
    }
    // The digit has been checked; the lookup below would reload the boxes and lose what was typed,
    // so the replay ends here.
    if (emValidacao())
        return {};
    const auto e = BuscaEntrega(ctx(), chave(p));
    if (!e || e->encerrada()) {
        cmdIncluir->setEnabled(true);
        // An inclusion has no second priority. The box repeats the first one and is disabled, and
        // either fact alone makes confereNovaPrioridade accept it.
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
    // An unchanged priority must pass before the lookup, which would otherwise find the delivery
    // being edited and refuse it. With 3 loaded, 3 is accepted as it stands, while 5 is accepted
    // only if no delivery has that key.
    if (!txtNovaPrioridade->isEnabled() || p == txtPrioridade->text().trimmed())
        return {};
    // A delivery of any status holds the key: a closed one too.
    if (!Digito(p) || BuscaEntrega(ctx(), chave(p))) {
        txtNovaPrioridade->clear();
        // A digit that got this far is held by another delivery; anything else is not a priority
        // at all. The box was emptied above, so the text is judged from the copy in `p`.
        return Recusa{Digito(p) ? kMsgPrioridadeCadastrada : kMsgPrioridadeInvalida, txtNovaPrioridade};
    }
    return {};
}

// Builds the refusal for a date box and brings the list up to date, except in the replay, where
// the grid is left as it is.
Recusa frmMovMPSMset::recusaData(QLineEdit* caixa, const QString& mensagem)
{
    if (!emValidacao())
        LoadGridMset();
    return Recusa{mensagem, caixa};
}

Conferencia frmMovMPSMset::confereData(QLineEdit* caixa)
{
    // Only the text of the refusal is reused: it is built again through recusaData so that a bad
    // date also reloads the list.
    if (const Conferencia r = ConfereDataProdutiva(ctx(), caixa))
        return recusaData(caixa, r->texto);
    return {};
}

Conferencia frmMovMPSMset::confereQuantidade()
{
    bool ok = false;
    const double q = NumeroDigitado(ctx(), txtQuantidade->text(), &ok);
    // A planned total must stay above what was already delivered. With 40 delivered, 40 is refused
    // and 41 accepted; with nothing delivered, the limit is simply above zero.
    if (!ok || q <= 0 || q <= qtdEntregue_)
        return Recusa{u"Quantidade inválida. Verifique e corrija"_s, txtQuantidade};
    return {};
}

// Common path of the three writes. The lambda's text is the refusal to show, and an empty one
// means the write went through. Gravacao::Invalida returns at once, without moving the focus; any
// other outcome takes it back to the contractual date, but only a completed write reloads the
// list.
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
        // `ok` is not looked at here: the write relies on confereQuantidade having accepted the
        // text.
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        // The defaults and projected start are those of the delivery last loaded into the boxes,
        // or of the first open one when none was.
        return analise::IncluiEntregaDoItem(c, chave(txtPrioridade->text().trimmed()), q,
                                            DataSql(DigitosData(txtDataEnt)), padroes_, inicioProjetado_);
    });
}

void frmMovMPSMset::cmdAlterar_Click()
{
    gravaEntrega([this](Contexto& c) {
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        const QString prevista = DataSql(DigitosData(txtDataEnt));
        // Both sides are the digits of the date box, so typing the same date again does not count
        // as a change.
        const bool dataAlterada = DigitosData(txtDataEnt) != dataCarregada_;
        // Compares numbers, not text: with 100 loaded, "100" and "100,00" both read as unchanged
        // where the comma is the decimal mark.
        const bool qtdAlterada = q != qtdCarregada_;
        // The key carries the old priority, to find the delivery, and the new one goes apart. When
        // the two are equal, the key stays and only the date or quantity changes.
        return AlteraEntregaPrioridade(c, chave(txtPrioridade->text().trimmed()), txtNovaPrioridade->text().trimmed(), q,
                                       prevista, dataAlterada, qtdAlterada);
    });
}

void frmMovMPSMset::cmdExcluir_Click()
{
    // Needs the key alone; the date and quantity typed have no effect on a closing.
    gravaEntrega([this](Contexto& c) { return EncerraEntrega(c, chave(txtPrioridade->text().trimmed())); });
}

void frmMovMPSMset::cmdLimpar_Click()
{
    DesabilitaEdicao(this);
    txtDataCont->clear();
    txtDataEnt->clear();
    txtPrioridade->clear();
    txtNovaPrioridade->clear();
    // conferePrioridade disables this box on the inclusion path, so a new start has to open it
    // again.
    txtNovaPrioridade->setEnabled(true);
    txtQuantidade->setText(u"0"_s);
    qtdCarregada_ = 0;
    // Otherwise the delivered quantity of the previous delivery would remain as the minimum for
    // the next one typed.
    qtdEntregue_ = 0;
    // Run again to bring the defaults back to the first open delivery, since mostraEntrega
    // replaced them with those of the delivery shown. It repeats its refusals if the key still has
    // any.
    ValidaChaves();
    LoadGridMset();
}

void frmMovMPSMset::grdconsulta_DblClick(int linha)
{
    Grade& g = *grdconsulta;
    if (linha <= 0 || linha >= g.linhas())
        return;
    const Registro& r = g.registro(linha);
    // A row without a record has no delivery to load, so it can only lead to an inclusion.
    if (r.vazio()) {
        cmdIncluir->setEnabled(true);
    } else {
        // Values come from the record, not from the cells, so the dates are still "YYYYMMDD" and
        // the quantity is a number. The record carries no defaults or projected start, so those
        // members keep their values.
        DefineDigitosData(txtDataEnt, DataTela(r.texto(kPrevista)));
        DefineDigitosData(txtDataCont, DataTela(r.texto(kContratual)));
        txtQuantidade->setText(NumeroTela(r.numero(kQtd), 2));
        txtPrioridade->setText(r.texto(kPrioridade));
        txtNovaPrioridade->setText(r.texto(kPrioridade));
        // The same reference values as in mostraEntrega, so change detection and the minimum
        // quantity work alike for both ways of loading a delivery.
        dataCarregada_ = DataTela(r.texto(kPrevista));
        qtdCarregada_ = r.numero(kQtd);
        qtdEntregue_ = r.numero(kEntregue);
        status_ = r.texto(kStatus);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
    foca({txtDataCont});
}

void frmMovMPSMset::grdconsulta_Click(int coluna) { ordenaPelaColuna(grdconsulta, coluna); }

} // namespace qor
