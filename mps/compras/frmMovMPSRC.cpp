/*
 * Includes and changes instalments of one item's purchase requisitions. The item is set by
 * recebeItem or defineItem, and its data and open instalments are read on the first activation or
 * focus. The checks then run field by field: the number check tells an existing requisition from a
 * new one, keeping the accepted new one in nova_, and the instalment check chooses between
 * inclusion and change. The command handlers have grava run the write, then reload the grid and
 * return to the number. In consultation mode both commands stay disabled and their handlers return
 * at once.
 */
#include "mps/compras/frmMovMPSRC.h"

#include "common/formas/GradeDetalhe.h"

#include "common/base/Datas.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "mps/producao/CabecalhoItem.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace R = ModRequisicao;

namespace {

// The fields of an instalment's row the form reads back.
const QString kCampoRC = u"RC"_s;
const QString kCampoParcela = u"PARCELA"_s;
const QString kCampoAplicacao = u"APLICACAO"_s;
const QString kCampoRequerida = u"QNT_REQ"_s;
const QString kCampoAtendida = u"QNT_ATENDIDA"_s;
// The two quantities are left out because LoadGridRC adds them to the row as numbers, for the
// double-click to read without parsing text.
const QStringList kCampos{kCampoRC, kCampoParcela, kCampoAplicacao};

// The quantity box as the item's lots beside it: three decimals, the decimal comma.
QString Quantidade(double q) { return NumeroTela(q, 3); }

} // namespace

frmMovMPSRC::frmMovMPSRC(Contexto& c, const QString& nome, bool comAplicacao, bool somenteConsulta, QWidget* pai)
    : FormEntrada(c, nome, u"Cadastro de Requisição de Compras"_s, pai), comAplicacao_(comAplicacao),
      somenteConsulta_(somenteConsulta)
{
    // The boxes and their rows, the grid of open instalments, then what each field does.
    criaCampos();
    // Has to follow criaCampos: it attaches checks, keys and signals to the boxes and buttons
    // created there. Both read comAplicacao_, so the flag must already be set.
    declaraCampos();
    desabilitaComandos();
    posiciona(820, 520);
}

void frmMovMPSRC::criaCampos()
{
    txtRC = CriaCaixaTexto(this, u"txtRC"_s, 10);
    txtParcela = CriaCaixaTexto(this, u"txtParcela"_s, 2);
    txtDataInicio = CriaCaixaData(this, u"txtDataInicio"_s);
    // Starts at "0", which CarregaItem takes as not filled in and replaces with the item's
    // economic lot.
    txtQuantidade = CriaCaixaTexto(this, u"txtQuantidade"_s, 13, u"0"_s);
    MarcaCaixaNumerica(txtQuantidade);
    txtQuantidade->setAlignment(Qt::AlignRight);
    txtAplicacao = CriaCaixaTexto(this, u"txtAplicação"_s, 15);
    txtProduto = CriaCaixaTexto(this, u"txtProduto"_s, 16);
    SoExibe({txtProduto});
    lblDescricaoProduto = CriaMoldura(this, u"lblDescriçãoProduto"_s);
    lblDescricaoAplicacao = CriaMoldura(this, u"lblDescriçãoAplicação"_s);
    lblUMItem = CriaMoldura(this, u"lblUMItem"_s);
    lblLoteEconomico = CriaMoldura(this, u"lblLoteEconomico"_s);
    lblLoteMaximo = CriaMoldura(this, u"lblLoteMaximo"_s);
    lblPedidoMultiplo = CriaMoldura(this, u"lblPedidoMultiplo"_s);
    lblPrazoEntrega = CriaMoldura(this, u"lblPrazoEntrega"_s);
    for (QLabel* l : {lblUMItem, lblLoteEconomico, lblLoteMaximo, lblPedidoMultiplo, lblPrazoEntrega})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString dicaGravar = u"Alterar data de necessidade e/ou quantidade requisitada de Requisição de Compras."_s;
    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s, dicaGravar);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s, dicaGravar);
    cmdLimpar()->setToolTip(u"Cancelar a operação em andamento"_s);

    linhaEntrada({u"Código de Item"_s, txtProduto, {lblDescricaoProduto, 7}});
    linhaEntrada({u"U/M"_s, lblUMItem, u"Lote Econômico"_s, lblLoteEconomico, u"Lote Máximo"_s, lblLoteMaximo,
                  u"Pedidos Múltiplos"_s, lblPedidoMultiplo});
    linhaEntrada({u"Prazo Entrega"_s, lblPrazoEntrega});
    linhaEntrada({u"Requisição de Compra"_s, txtRC, u"Parcela"_s, txtParcela, u"Data Necessidade"_s, txtDataInicio});
    linhaEntrada({u"Quantidade Requisitada"_s, txtQuantidade});
    // Without the application the boxes are hidden, not left out, because the clearing, the number
    // check and parcela() use them in either mode.
    if (comAplicacao_) {
        linhaEntrada({u"Aplicação"_s, txtAplicacao, {lblDescricaoAplicacao, 6}});
    } else {
        txtAplicacao->hide();
        lblDescricaoAplicacao->hide();
    }
    entradas()->setColumnStretch(7, 1);
    grdconsulta = gradeDeclarada(u"grdconsulta"_s, ColunasParcelasRequisicao(),
                                 u"Selecione a RC para alteração. Selecione o campo para ordenação. F2-Copia seleção"_s);
}

void frmMovMPSRC::declaraCampos()
{
    entrada(txtRC, u"Informe o número da RC ou <Enter> para incluir uma nova RC. F2 - Consulta RCs."_s,
            [this] { return confereRC(); });
    entrada(txtParcela, u"Informe o número da parcela da RC."_s, [this] { return confereParcela(); });
    entrada(txtDataInicio, u"Informe a nova data de necessidade da RC. F2 - Consulta Calendário."_s,
            [this] { return confereData(); });
    const QString dicaQuantidade = u"Informe a quantidade requisitada na RC."_s;
    // The last field of the entry carries the list of commands that follow it: the application
    // when the form has one, else the quantity.
    if (comAplicacao_) {
        entrada(txtQuantidade, dicaQuantidade, [this] { return confereQuantidade(); });
        entrada(txtAplicacao, u"Informe o código da Aplicação. F2 - Consulta Aplicações."_s,
                [this] { return confereAplicacao(); }, {cmdIncluir, cmdAlterar, cmdFim()});
        LigaTecla(txtAplicacao, Qt::Key_F2, [this] { AbreGridAplicacao(ctx(), txtAplicacao, TipoRequisicaoCompras); });
    } else {
        entrada(txtQuantidade, dicaQuantidade, [this] { return confereQuantidade(); }, {cmdIncluir, cmdAlterar, cmdFim()});
    }
    // The query is built when the list is asked for, so it follows the item shown at that moment.
    LigaListaSelecao(ctx(), txtRC, R::kTituloListaRC, [this] { return R::SqlListaRequisicoes(txtProduto->text(), ctx()); });
    LigaCalendarioData(ctx(), txtDataInicio);
    // Returning to the number makes any earlier choice of command void; confereParcela has to
    // settle it again. The same holds for the instalment box below.
    aoFocar(txtRC, [this] {
        desabilitaComandos();
        carregaNaPrimeiraEntrada();
    });
    aoFocar(txtParcela, [this] { desabilitaComandos(); });
    aoSair(txtDataInicio, [this] { ExpandeCaixaData(txtDataInicio); });
    // Only text that reads as a number is rewritten, "12,5" becoming "12,500". Anything else stays
    // as typed, for confereQuantidade to judge.
    aoSair(txtQuantidade, [this] {
        if (const auto q = NumeroDigitado(txtQuantidade->text()))
            txtQuantidade->setText(Quantidade(*q));
    });
    // The quantity is set to zero before the item is read, because CarregaItem proposes the
    // economic lot only over an empty or zero quantity. With a lot of 250 the box ends up with
    // 250, not with the quantity of the entry just cancelled.
    aoLimpar(
        [this] {
            desabilitaComandos();
            for (QLineEdit* e : {txtRC, txtParcela, txtDataInicio, txtAplicacao})
                e->clear();
            lblDescricaoAplicacao->clear();
            txtQuantidade->setText(Quantidade(0));
            nova_.reset();
            leItemEParcelas();
        },
        txtRC);
    QList<QWidget*> ordem{txtRC, txtParcela, txtDataInicio, txtQuantidade};
    if (comAplicacao_)
        ordem << txtAplicacao;
    ordem << cmdIncluir << cmdAlterar << cmdLimpar() << cmdFim() << grdconsulta;
    tabulacao(ordem);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSRC::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSRC::cmdAlterar_Click);
    connect(grdconsulta, &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
}

frmMovMPSRC::~frmMovMPSRC() = default;

void frmMovMPSRC::closeEvent(QCloseEvent* e)
{
    // The counter lock of an interrupted inclusion, and any other row of this program's. A
    // form that writes nothing took none, and leaves alone the lock the user's entry may hold.
    if (somenteConsulta_) {
        FormEntrada::closeEvent(e);
        return;
    }
    // A plat::Erro while the locks are released does not keep the form open: a locked record gives
    // a warning, and closing goes on.
    try {
        ModBloqueio::LiberaBloqueiosPrograma(ctx(), ModBloqueio::kProgramaRequisicao);
    } catch (const plat::Erro& erro) {
        if (erro.numero() == plat::ErroRegistroBloqueado)
            adverte(kMsgRegistroBloqueado);
    }
    FormEntrada::closeEvent(e);
}

void frmMovMPSRC::aoAtivar()
{
    // The item's data and its instalments on opening (after the form took its size and font).
    carregaNaPrimeiraEntrada();
}

// Called from both aoAtivar and the focus of txtRC. Whichever comes first does the load and clears
// the flag, so the other does not read everything a second time.
void frmMovMPSRC::carregaNaPrimeiraEntrada()
{
    if (std::exchange(primeiraEntrada_, false))
        leItemEParcelas();
}

void frmMovMPSRC::leItemEParcelas()
{
    CarregaItem();
    LoadGridRC();
}

void frmMovMPSRC::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

// Only shows the item and keeps the key; nothing is read here. If the first load has already
// happened, the new item's data appear only with the next leItemEParcelas, which the clearing
// runs.
void frmMovMPSRC::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    MostraItem(txtProduto, lblDescricaoProduto, item, descricao);
    chaveTela_ = chaveTela;
}

void frmMovMPSRC::desabilitaComandos() { habilitaComandos(false, false); }

// Every enabling of the two commands goes through here, which is what keeps them off in
// consultation mode. Calling setEnabled(true) elsewhere would get round that rule.
void frmMovMPSRC::habilitaComandos(bool incluir, bool alterar)
{
    cmdIncluir->setEnabled(incluir && !somenteConsulta_);
    cmdAlterar->setEnabled(alterar && !somenteConsulta_);
}

void frmMovMPSRC::CarregaItem()
{
    // Emptied first, since confereQuantidade checks against item_: a blank or unknown item must
    // not leave the lots of the previous one in force.
    item_ = {};
    for (QLabel* l : {lblUMItem, lblLoteEconomico, lblLoteMaximo, lblPedidoMultiplo, lblPrazoEntrega})
        l->clear();
    if (txtProduto->text().trimmed().isEmpty()) {
        MostraRecusa(*this, Recusa{R::kMsgItemBranco, cmdFim()->isEnabled() ? cmdFim() : nullptr});
        return;
    }
    try {
        if (const auto it = R::LeItem(ctx(), txtProduto->text())) {
            item_ = *it;
            lblUMItem->setText(item_.um);
            lblLoteEconomico->setText(NumeroTela(item_.loteEconomico, 3));
            lblLoteMaximo->setText(NumeroTela(item_.loteMaximo, 3));
            lblPedidoMultiplo->setText(NumeroTela(item_.multiplo, 3));
            lblPrazoEntrega->setText(NumeroTela(item_.prazo, 0));
            // A quantity already typed is kept. Only an unreadable, empty or zero one gives way to
            // the economic lot.
            const auto q = NumeroDigitado(txtQuantidade->text());
            if (!q || *q == 0)
                txtQuantidade->setText(Quantidade(item_.loteEconomico));
        }
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
    }
}

void frmMovMPSRC::LoadGridRC()
{
    const QVector<ColunaConsulta>& colunas = colunasDe(grdconsulta);
    preencheGrade(grdconsulta, R::SqlParcelasAbertas(txtProduto->text(), ctx()),
                  [&colunas](const LinhaConsulta& l) {
                      Registro r = RegistroDeclarado(colunas, kCampos, l);
                      // Stored as numbers next to the declared fields, because the double-click
                      // reads both with numero().
                      r.define(kCampoRequerida, l.numero(kCampoRequerida));
                      r.define(kCampoAtendida, l.numero(kCampoAtendida));
                      return r;
                  },
                  {.msgCapacidade = kMsgExcedeCapacidadeLista, .ajustaColunas = true, .colunasFixas = 2});
    reiniciaOrdem(grdconsulta);
}

// A filled number must belong to a requisition of this item. An empty one asks for a new
// requisition, which is checked here and kept in nova_ until it is written.
Conferencia frmMovMPSRC::confereRC()
{
    Contexto& c = ctx();
    if (txtProduto->text().trimmed().isEmpty())
        return Recusa{R::kMsgItemBranco, cmdFim()};
    if (!txtRC->text().trimmed().isEmpty()) {
        nova_.reset();
        // The number is put in its full form and shown before the search, so the box, the query
        // and the later write use the same text.
        const QString rc = R::NumeroRC(txtRC->text());
        txtRC->setText(rc);
        const auto r = R::BuscaRequisicao(c, txtProduto->text(), rc);
        if (!r)
            return Recusa{R::kMsgRCNaoCadastrada, txtRC};
        // Only on entry. In the checks that precede a write, taking the requisition's application
        // again would overwrite the one the user has just typed.
        if (!emValidacao()) {
            txtAplicacao->setText(r->aplicacao.trimmed());
            lblDescricaoAplicacao->setText(ModEspMPS::DescricaoAplicacao(c, r->aplicacao).trimmed());
        }
        return {};
    }
    // A new requisition: its number is given when it is written.
    lblDescricaoAplicacao->clear();
    // The application box goes into the check only when the form shows it; a hidden one counts as
    // empty.
    const R::NovaRequisicao n = R::ConfereNovaRequisicao(c, txtProduto->text(), comAplicacao_ ? txtAplicacao->text() : QString());
    if (!n.descricaoAplicacao.isEmpty())
        lblDescricaoAplicacao->setText(n.descricaoAplicacao);
    if (!n.recusa.isEmpty()) {
        nova_.reset();
        return Recusa{n.recusa, txtRC};
    }
    // Kept for two later steps: confereData needs to know whether the application is closed, and
    // cmdIncluir_Click hands it to the write.
    nova_ = n;
    txtAplicacao->setText(n.aplicacao.trimmed());
    txtParcela->setText(u"01"_s);
    if (!emValidacao()) {
        const QString proposta = R::NecessidadeProposta(c, txtProduto->text());
        if (!proposta.isEmpty())
            DefineDigitosData(txtDataInicio, proposta);
        // Settles the commands at once. With the number still empty, confereParcela searches for
        // nothing, finds no instalment and enables inclusion.
        confere(txtParcela);
    }
    return {};
}

// Looks the instalment up and so chooses the command: found means change, not found means
// inclusion.
Conferencia frmMovMPSRC::confereParcela()
{
    const QString rc = txtRC->text().trimmed();
    // This number passes without a search, leaving the commands and qtdAtendida_ as they were.
    if (rc == QLatin1String("0000000000"))
        return {};
    if (txtParcela->text().trimmed().isEmpty())
        return Recusa{R::kMsgParcelaInvalida, txtParcela};
    txtParcela->setText(R::NumeroParcela(txtParcela->text()));
    // Cleared before the search, so that a new instalment is not checked against the quantity
    // already delivered on the one seen before.
    qtdAtendida_ = 0;
    const auto p = rc.isEmpty() ? std::nullopt : R::BuscaParcela(ctx(), txtProduto->text(), rc, txtParcela->text());
    if (!p) {
        habilitaComandos(true, false);
        return {};
    }
    qtdAtendida_ = p->qtdAtendida;
    habilitaComandos(false, true);
    // In the checks before a write the boxes hold what the user wants stored; loading the
    // instalment here would put the old date and quantity back over it. On entry the stored
    // "20240305" goes into the box as "05032024".
    if (!emValidacao()) {
        DefineDigitosData(txtDataInicio, QDate::fromString(p->dataNecessidade, u"yyyyMMdd"_s).toString(u"ddMMyyyy"_s));
        txtQuantidade->setText(Quantidade(p->qtdRequerida));
        // A found instalment has its date: the planner goes on to the quantity.
        foca({txtQuantidade});
    }
    return {};
}

Conferencia frmMovMPSRC::confereData()
{
    ExpandeCaixaData(txtDataInicio);
    // The closing date matters only for a new requisition, that is, with nova_ set and the number
    // still empty. For an existing one the check gets false and an empty date.
    const bool encerrada = nova_ && nova_->aplicacaoEncerrada && txtRC->text().trimmed().isEmpty();
    const QString recusa =
        R::ConfereDataNecessidade(ctx(), DigitosData(txtDataInicio), encerrada, encerrada ? nova_->encerramento : QString());
    if (!recusa.isEmpty())
        return Recusa{recusa, txtDataInicio};
    return {};
}

Conferencia frmMovMPSRC::confereQuantidade()
{
    // The need date is checked again first: its message shows, the quantity is checked anyway.
    if (!emValidacao())
        if (const Conferencia d = confereData())
            adverte(d->texto);
    const auto q = NumeroDigitado(txtQuantidade->text());
    const R::QuantidadeConferida r = R::ConfereQuantidade(q, qtdAtendida_, item_);
    if (!r.recusa.isEmpty())
        return Recusa{r.recusa, txtQuantidade};
    // Reading *q relies on ConfereQuantidade having refused an entry that is not a number; a
    // change there must keep that. The notices that follow only warn, and the quantity is still
    // accepted.
    txtQuantidade->setText(Quantidade(*q));
    for (const QString& aviso : r.avisos)
        adverte(aviso);
    return {};
}

Conferencia frmMovMPSRC::confereAplicacao()
{
    // An inclusion takes the application the number check accepted (a new requisition) or the
    // requisition's own; a change writes the box, so it is checked then.
    if (emValidacao() && incluindo_)
        return {};
    lblDescricaoAplicacao->clear();
    if (txtAplicacao->text().trimmed().isEmpty())
        return Recusa{R::kMsgAplicacaoBranco, txtAplicacao};
    QString a = txtAplicacao->text();
    // Shown and searched at the fixed width of 15, the size of the box: "AP01" is filled up with
    // 11 more characters.
    txtAplicacao->setText(Pad(TiraApostrofo(a), 15));
    const auto d = R::DescricaoAplicacaoRC(ctx(), txtAplicacao->text());
    if (!d)
        return Recusa{R::kMsgAplicacaoRecusada, txtAplicacao};
    lblDescricaoAplicacao->setText(*d);
    return {};
}

R::Parcela frmMovMPSRC::parcela() const
{
    R::Parcela p;
    p.item = txtProduto->text();
    p.rc = txtRC->text().trimmed();
    p.parcela = txtParcela->text();
    p.dataNecessidade = DataSql(DigitosData(txtDataInicio));
    // Text that is not a number becomes 0 here without any message, so the quantity check has to
    // come before this.
    p.quantidade = NumeroDigitado(txtQuantidade->text()).value_or(0);
    p.aplicacao = txtAplicacao->text();
    return p;
}

void frmMovMPSRC::cmdIncluir_Click()
{
    if (somenteConsulta_)
        return;
    // Tells confereAplicacao that the checks grava runs belong to an inclusion. It goes back to
    // false right after, or a later change would skip the check of its application.
    incluindo_ = true;
    QString rc;
    const Gravacao g = grava([this, &rc](Contexto& c) {
        // nova_ is empty when the instalment is added to an existing requisition, and the write
        // then gets a default NovaRequisicao. The number comes back through rc only if the row was
        // written.
        const R::Gravacao r = R::IncluiParcela(c, parcela(), nova_.value_or(R::NovaRequisicao{}));
        if (r.gravada)
            rc = r.rc;
        return r.recusa;
    });
    incluindo_ = false;
    // On these two results the boxes and nova_ are left as they are, with no reload.
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    if (!rc.isEmpty())
        txtRC->setText(rc);
    // The accepted requisition has been used. Another inclusion with an empty number has to pass
    // confereRC again.
    nova_.reset();
    LoadGridRC();
    // The focus handler of txtRC turns both commands off, so the same entry cannot be sent twice
    // without new checks.
    foca({txtRC});
}

void frmMovMPSRC::cmdAlterar_Click()
{
    if (somenteConsulta_)
        return;
    // comAplicacao_ goes along with the row, telling the write whether the form shows an
    // application.
    const Gravacao g = grava([this](Contexto& c) { return R::AlteraParcela(c, parcela(), comAplicacao_).recusa; });
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    LoadGridRC();
    foca({txtRC});
}

void frmMovMPSRC::grdconsulta_DblClick(int linha)
{
    if (linha < 1 || linha >= grdconsulta->linhas())
        return;
    const Registro r = grdconsulta->registro(linha);
    // A row without a requisition number has nothing to load; the entry goes back to the number.
    if (r.aparado(kCampoRC).isEmpty()) {
        cmdAlterar->setEnabled(false);
        foca({txtRC});
        return;
    }
    // The row belongs to an existing requisition, so a new one accepted earlier no longer applies.
    nova_.reset();
    txtRC->setText(r.aparado(kCampoRC));
    txtParcela->setText(r.aparado(kCampoParcela));
    txtQuantidade->setText(Quantidade(r.numero(kCampoRequerida)));
    qtdAtendida_ = r.numero(kCampoAtendida);
    txtAplicacao->setText(r.aparado(kCampoAplicacao));
    lblDescricaoAplicacao->setText(ModEspMPS::DescricaoAplicacao(ctx(), r.texto(kCampoAplicacao)).trimmed());
    // Reads the instalment again, so date, quantity and delivered quantity come from the database
    // and not from a grid that may have aged, and the right command is enabled. That check moves
    // the focus to the quantity, hence the explicit move to the date after it.
    confere(txtParcela);
    foca({txtDataInicio});
}

} // namespace qor
