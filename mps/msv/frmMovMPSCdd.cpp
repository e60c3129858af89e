/*
 * Includes, alters or deletes one MSV delivery, identified by application, product, revision,
 * contractual date and priority. The checks build on one another: the product check settles the
 * revision, the contractual date check fetches the defaults, and the priority check looks the
 * whole key up and enables either Incluir or Alterar and Excluir. The three buttons write through
 * grava, whose function returns an empty text on success or the message that stopped it.
 * dataCarregada_ and qtdCarregada_ record what was loaded, so that Alterar can tell what the user
 * changed.
 */
#include "mps/msv/frmMovMPSCdd.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/base/Datas.h"
#include "common/base/Cadastros.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Mensagens.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ModMSV;

frmMovMPSCdd::frmMovMPSCdd(Contexto& c, std::optional<EntregaListada> entrega, QWidget* pai)
    : FormEntrada(c, u"frmMovMPSCdd"_s,
                  u"Entregas para a Aplicação/Produto no Master Scheduler de Vendas"_s, pai),
      entrega_(std::move(entrega))
{
    txtAplicacao = CriaCaixaTexto(this, u"txtAplicação"_s, kLargAplicacao);
    lblDescricaoAplicacao = CriaMoldura(this, u"lblDescriçãoAplicação"_s);
    txtProduto = CriaCaixaTexto(this, u"txtProduto"_s, kLargProduto);
    txtRevisao = CriaCaixaTexto(this, u"txtRevisão"_s, kLargRevisao);
    // The revision is not typed: it comes from the delivery loaded or from confereProduto.
    SoExibe({txtRevisao});
    lblDescricaoProduto = CriaMoldura(this, u"lblDescriçãoProduto"_s);
    lblUnidMedida = CriaMoldura(this, u"lblUnidMedida"_s, 4);
    lblProcedencia = CriaMoldura(this, u"lblProcedencia"_s, 4);
    txtDataCont = CriaCaixaData(this, u"txtDataCont"_s);
    txtPrioridade = CriaCaixaTexto(this, u"txtPrioridade"_s, 1);
    txtDataEnt = CriaCaixaData(this, u"txtDataEnt"_s);
    txtQuantidade = CriaCaixaTexto(this, u"txtQuantidade"_s, 13, u"0"_s);
    MarcaCaixaNumerica(txtQuantidade);
    txtQuantidade->setAlignment(Qt::AlignRight);
    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Incluir uma nova entrega."_s);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Alterar data e/ou quantidade de entrega do Master Scheduler de Vendas."_s);
    cmdExcluir = adicionaBotao(u"cmdExcluir"_s, u"&Excluir"_s,
                               u"Excluir uma entrega do Master Scheduler de Vendas."_s);

    linhaEntrada({u"Aplicação"_s, txtAplicacao, {lblDescricaoAplicacao, 4}});
    linhaEntrada({u"Produto"_s, txtProduto, txtRevisao, {lblDescricaoProduto, 3}});
    linhaEntrada({u"U/M"_s, lblUnidMedida, u"Proc."_s, lblProcedencia});
    linhaEntrada({u"Entrega Contratual"_s, txtDataCont, u"Prioridade"_s, txtPrioridade});
    linhaEntrada({u"Entrega Prevista"_s, txtDataEnt, u"Quantidade Encomendada"_s, txtQuantidade});

    entrada(txtAplicacao, u"Informe o código da Aplicação. F2 - Consulta Aplicações."_s,
            [this] { return confereAplicacao(); });
    entrada(txtProduto, u"Informe o código do Produto. F2 - Consulta Produtos. F3 - Consulta Itens."_s,
            [this] { return confereProduto(); });
    entrada(txtDataCont, u"Informe a data contratual da entrega. F2 - Consulta Calendário."_s,
            [this] { return confereDataCont(); });
    entrada(txtPrioridade, u"Informe a prioridade da entrega, entre 0 e 9."_s,
            [this] { return conferePrioridade(); });
    entrada(txtDataEnt, u"Informe a data prevista da entrega. F2 - Consulta Calendário."_s,
            [this] { return confereDataEnt(); });
    entrada(txtQuantidade, u"Informe a quantidade encomendada."_s, [this] { return confereQuantidade(); },
            {cmdIncluir, cmdFim()});
    LigaTecla(txtAplicacao, Qt::Key_F2, [this, &c] { AbreGridAplicacao(c, txtAplicacao, TipoMSV); });
    for (int tecla : {Qt::Key_F2, Qt::Key_F3})
        LigaBuscaProduto(c, this, txtProduto, tecla);
    for (QLineEdit* data : {txtDataCont, txtDataEnt})
        LigaCalendarioData(c, data);
    tabulacao({txtAplicacao, txtProduto, txtDataCont, txtPrioridade, txtDataEnt, txtQuantidade, cmdIncluir, cmdAlterar,
               cmdExcluir, cmdLimpar(), cmdFim()});

    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSCdd::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSCdd::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSCdd::cmdExcluir_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtAplicacao);
    // The key fields' focus turns the edit buttons off (their checks turn on the ones the key
    // allows); leaving a date box gives a short year its century.
    for (QWidget* chave : {txtAplicacao, txtProduto, txtDataCont, txtPrioridade})
        aoFocar(chave, [this] { DesabilitaEdicao(this); });
    for (QLineEdit* data : {txtDataCont, txtDataEnt})
        aoSair(data, [data] { ExpandeCaixaData(data); });

    // The edit buttons start disabled even for a loaded delivery: CarregaEntrega fills boxes
    // without enabling anything, and it is conferePrioridade that turns buttons on, after finding
    // out whether the key exists.
    DesabilitaEdicao(this);
    CarregaEntrega();
    posiciona(720, 300);
}

frmMovMPSCdd::~frmMovMPSCdd() = default;

// Built from the boxes at the moment of the call, not from entrega_, so a key edited after loading
// addresses another delivery. Lookup, inclusion, change and deletion all go through here and so
// use the same normalised form.
ChaveEntrega frmMovMPSCdd::chave() const
{
    return ChaveEntrega{txtAplicacao->text(), txtProduto->text(), txtRevisao->text(),
                        DataSql(DigitosData(txtDataCont)), txtPrioridade->text()}
        .normalizada();
}

void frmMovMPSCdd::reiniciaCarregados()
{
    dataCarregada_.clear();
    qtdCarregada_ = u"0"_s;
    eventoCarregado_.clear();
}

// Application and product are decided separately: an entrega with an application but no product
// opens a new delivery for that application, with priority 9 and tomorrow's dates. It runs inside
// the constructor, so a plat::Erro is handled here rather than left to whoever opens the form.
void frmMovMPSCdd::CarregaEntrega()
{
    Contexto& c = ctx();
    try {
        if (!entrega_ || entrega_->aplicacao.trimmed().isEmpty()) {
            if (const auto padrao = AplicacaoPlanejamentoDescrita(c)) {
                txtAplicacao->setText(padrao->codigo);
                lblDescricaoAplicacao->setText(padrao->descricao);
            } else {
                lblDescricaoAplicacao->clear();
                MostraRecusa(*this, Recusa{u"Aplicação padrão de planejamento inválida. Não pode estar em branco"_s,
                                           cmdFim()});
            }
        } else {
            txtAplicacao->setText(Pad(entrega_->aplicacao, kLargAplicacao));
            if (const auto descricao = DescricaoAplicacao(c, txtAplicacao->text())) {
                lblDescricaoAplicacao->setText(*descricao);
            } else {
                lblDescricaoAplicacao->clear();
                MostraRecusa(*this, Recusa{u"Aplicação não cadastrada. Verifique e corrija"_s, cmdFim()});
            }
        }
        if (entrega_ && !entrega_->produto.trimmed().isEmpty()) {
            txtProduto->setText(Pad(entrega_->produto, kLargProduto));
            txtRevisao->setText(Pad(entrega_->revisao, kLargRevisao));
            const auto item = BuscaItemDaUnidade(c, txtProduto->text());
            // An unknown product leaves its code on screen but none of the delivery's dates,
            // quantity or priority.
            if (!item) {
                lblDescricaoProduto->clear();
                lblUnidMedida->clear();
                lblProcedencia->clear();
            } else {
                lblDescricaoProduto->setText(item->descricao);
                lblUnidMedida->setText(item->unidadeMedida);
                lblProcedencia->setText(item->procedencia);
                // Kept as the digits put in the box, because cmdAlterar_Click compares it with the
                // DigitosData of that box.
                dataCarregada_ = DataTela(entrega_->entregaPrevista);
                DefineDigitosData(txtDataEnt, dataCarregada_);
                txtQuantidade->setText(TextoQuantidade(c, entrega_->quantidade));
                // Read back from the box rather than from the number, so the later comparison is
                // between two texts formatted alike.
                qtdCarregada_ = txtQuantidade->text();
                DefineDigitosData(txtDataCont, DataTela(entrega_->contratual));
                txtPrioridade->setText(entrega_->prioridade);
            }
        } else {
            lblDescricaoProduto->clear();
            lblUnidMedida->clear();
            lblProcedencia->clear();
            txtPrioridade->setText(u"9"_s);
            // Tomorrow by the server's date, not the workstation's. addDays carries over month and
            // year ends: on 31/12/2025 the boxes get 01012026.
            const QString amanha = DataServidor(c).date().addDays(1).toString(u"ddMMyyyy"_s);
            DefineDigitosData(txtDataCont, amanha);
            DefineDigitosData(txtDataEnt, amanha);
            dataCarregada_ = amanha;
            txtQuantidade->setText(u"0"_s);
            qtdCarregada_ = u"0"_s;
        }
    } catch (const plat::Erro& e) {
        // This error number is passed over in silence and leaves the form open as far as it was
        // filled; any other is shown and ends the program.
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        MostraErro(c, e);
        // Queued because this runs during construction: the program ends once control is back in
        // the event loop, not halfway through building the form.
        QMetaObject::invokeMethod(this, &FormBase::encerraPrograma, Qt::QueuedConnection);
    }
}

Conferencia frmMovMPSCdd::confereAplicacao()
{
    BuscaCodigo b;
    b.largura = kLargAplicacao;
    b.mensagemBranco = u"Aplicação inválida. Não pode estar em branco"_s;
    b.mensagemInexistente = u"Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"_s;
    b.descricao = DescricaoAplicacaoPermiteMSV;
    if (Conferencia r = ConfereCodigo(ctx(), txtAplicacao, lblDescricaoAplicacao, b))
        return r;
    cabecalho_ = CabecalhoProprio(ctx());
    cabecalho_.responsavel = u"01"_s;
    return {};
}

Conferencia frmMovMPSCdd::confereProduto()
{
    Contexto& c = ctx();
    // Cleared before any test, so a refused product does not keep the description, unit or origin
    // of the one before it.
    lblDescricaoProduto->clear();
    lblUnidMedida->clear();
    lblProcedencia->clear();
    if (txtProduto->text().trimmed().isEmpty())
        return Recusa{u"Produto inválido. Não pode estar em branco"_s, txtProduto};
    txtProduto->setText(Limpo(txtProduto->text(), kLargProduto));
    const auto item = BuscaItemDaUnidade(c, txtProduto->text());
    if (!item)
        return Recusa{u"Produto não cadastrado. Verifique e corrija"_s, txtProduto};
    lblDescricaoProduto->setText(item->descricao);
    lblUnidMedida->setText(item->unidadeMedida);
    const QString procedencia = item->procedencia;
    lblProcedencia->setText(procedencia);
    revisaoLiberada_ = item->revisaoLiberada;
    const bool fantasma = ProcedenciaTipoX(c, procedencia);
    MostraFalhas(c);
    if (fantasma)
        return Recusa{u"MSV  não permite entregas de produtos de procedência fantasma. Verifique e corrija"_s, txtProduto};
    // A revision that already has a header with this application and product is kept: a delivery
    // loaded with revision B stays on B even if the released one is C. Without a header the box
    // takes the released revision, and from then on chave() uses it.
    cabecalhoFalta_ = !ExisteCabecalho(c, txtAplicacao->text(), txtProduto->text(), txtRevisao->text());
    if (cabecalhoFalta_)
        txtRevisao->setText(revisaoLiberada_);
    return {};
}

Conferencia frmMovMPSCdd::confereDataCont()
{
    if (Conferencia r = ConfereDataProdutiva(ctx(), txtDataCont))
        return r;
    // The defaults depend on application, product and revision, so they are fetched after
    // confereProduto has settled the last one. cmdIncluir_Click passes them to the new delivery.
    padroes_ = PadroesNovaEntrega(ctx(), txtAplicacao->text(), txtProduto->text(), txtRevisao->text());
    return {};
}

Conferencia frmMovMPSCdd::conferePrioridade()
{
    Contexto& c = ctx();
    // Typed on its own, the priority takes the contractual date as it is now.
    if (!emValidacao())
        confere(txtDataCont);
    const QString p = txtPrioridade->text();
    // A contractual date that failed is refused here under the priority message too, since without
    // it there is no key to look up. An empty text or "10" fails by its length.
    if (falhou(txtDataCont) || p.size() != 1 || !p[0].isDigit())
        return Recusa{u"Prioridade inválida, informe entre 0 e 9. Corrija e tente novamente."_s, txtPrioridade};
    const auto entrega = BuscaEntrega(c, chave());
    // Finding no delivery is not an error: the key is free, so inclusion is the one operation
    // offered.
    if (!entrega) {
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        return {}; // Enter goes on to the expected date
    }
    if (entrega->encerrada())
        return Recusa{kMsgEntregaEncerrada, txtPrioridade};
    // During the validation before a write the boxes are left alone. If 100 was loaded and the
    // user typed 150, reloading here would put 100 back and Alterar would see no change.
    if (!emValidacao()) {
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
    return {};
}

Conferencia frmMovMPSCdd::confereDataEnt()
{
    if (Conferencia r = ConfereDataProdutiva(ctx(), txtDataEnt))
        return r;
    // Kept for cmdIncluir_Click; cmdAlterar_Click reads the box again instead.
    dataPrevista_ = DataSql(DigitosData(txtDataEnt));
    return {};
}

Conferencia frmMovMPSCdd::confereQuantidade()
{
    bool ok = false;
    const double q = NumeroDigitado(ctx(), txtQuantidade->text(), &ok);
    // Zero is refused, so the 0 the box starts with has to be replaced before a delivery can be
    // recorded.
    if (!ok || q <= 0)
        return Recusa{u"Quantidade inválida. Verifique e corrija"_s, txtQuantidade};
    return {};
}

void frmMovMPSCdd::cmdIncluir_Click()
{
    const Gravacao g = grava([this](Contexto& c) {
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        // A delivery of this key another user included since the key was checked: nothing written.
        const Resultado r = IncluiEntrega(c, NovaEntrega(chave(), q, dataPrevista_, padroes_), cabecalho_);
        return r == Resultado::Existente ? kMsgPrioridadeCadastrada : QString();
    });
    // After either of these outcomes the form is emptied for another key; with the others the
    // typed data stays in the boxes.
    if (g == Gravacao::Feita || g == Gravacao::Impedida)
        limpa();
}

void frmMovMPSCdd::cmdAlterar_Click()
{
    const Gravacao g = grava([this](Contexto& c) {
        // Both comparisons are of text against what was loaded, so the same quantity typed in
        // another format counts as altered. AlteraEntrega receives the two flags along with the
        // values.
        const bool dataAlterada = DigitosData(txtDataEnt) != dataCarregada_;
        const bool qtdAlterada = txtQuantidade->text() != qtdCarregada_;
        bool ok = false;
        const double q = NumeroDigitado(c, txtQuantidade->text(), &ok);
        const Resultado r = AlteraEntrega(c, chave(), q, DataSql(DigitosData(txtDataEnt)), dataAlterada, qtdAlterada);
        return r == Resultado::Encerrada ? kMsgEntregaEncerrada : QString();
    });
    // Impedida is not tested here, so it closes the form just as Feita does.
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    reiniciaCarregados();
    fecha();
}

void frmMovMPSCdd::cmdExcluir_Click()
{
    const Gravacao g = grava([this](Contexto& c) {
        // A temporary Entrega lends its temEventos rule to the event loaded by the priority check,
        // refusing early. ExcluiEntrega can still answer ComEventos for itself, which covers an
        // event the form had not loaded.
        Entrega carregada;
        carregada.primeiroEvento = eventoCarregado_;
        if (carregada.temEventos())
            return kMsgEntregaComEvento;
        switch (ExcluiEntrega(c, chave())) {
        case Resultado::ComEventos:
            return kMsgEntregaComEvento;
        case Resultado::Encerrada:
            return kMsgEntregaEncerrada;
        default:
            return QString();
        }
    });
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    reiniciaCarregados();
    fecha();
}

// Unlike the opening of a new entry, this leaves the dates blank instead of tomorrow, and the
// default application's description is not looked up.
void frmMovMPSCdd::cmdLimpar_Click()
{
    Contexto& c = ctx();
    DesabilitaEdicao(this);
    try {
        // With no default application the box and its description keep what they had.
        if (const auto padrao = AplicacaoPlanejamento(c)) {
            txtAplicacao->setText(*padrao);
            lblDescricaoAplicacao->clear();
        }
    } catch (const plat::Erro& e) {
        // When the error ends the program the rest is skipped; otherwise clearing goes on, with
        // the application box as it was.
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
    txtPrioridade->setText(u"9"_s);
    txtQuantidade->setText(u"0"_s);
    reiniciaCarregados();
}

} // namespace qor
