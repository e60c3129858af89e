/*
 * Shows the stock parameters of one item in boxes that cannot be edited. defineItem only fills the
 * heading; the values come from ConsultaParametrosItem, which runs at the first activation if no
 * read has run yet, and again whenever the item box gets the focus. lido_ links the two paths so
 * that opening the form does not read twice. Each read ends by overwriting the boxes, with
 * defaults when the item has no parameters, so figures of an earlier item do not linger in them.
 */
#include "mps/estoque/frmTabConPi.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "mps/estoque/EstoqueItem.h"
#include "mps/estoque/frmGridLogItem.h"
#include "platform/Erro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace E = ModEstoqueItem;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// Makes a display-only box; numero aligns it to the right so that figures line up by their last
// digit.
QLineEdit* Caixa(QWidget* pai, const char* nome, int largura, bool numero)
{
    QLineEdit* e = CriaCaixaTexto(pai, N(nome), largura);
    SoExibe({e});
    if (numero)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// A number without thousands separators ("##0.000").
QString Simples(double v, int casas) { return NumeroSimples(v, casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

frmTabConPi::frmTabConPi(Contexto& c, const QString& nome, QWidget* pai)
    : FormEntrada(c, nome, N("Parâmetros de Estoque"), pai)
{
    txtProduto = CriaCaixaTexto(this, N("txtProduto"), 16);
    // Read-only and not disabled: the box must still take the focus, since that is what triggers
    // the read set up below.
    txtProduto->setReadOnly(true);
    lblDescricaoProduto = CriaMoldura(this, N("lblDescriçãoProduto"), 40);
    txtEstoqueMinimo = Caixa(this, "txtEstoqueMinimo", 23, true);
    txtEstoqueMaximo = Caixa(this, "txtEstoqueMaximo", 23, true);
    txtPontoRessup = Caixa(this, "txtPontoRessup", 23, true);
    txtResEstoque = Caixa(this, "txtResEstoque", 6, true);
    txtLoteMinimo = Caixa(this, "txtLoteMinimo", 23, true);
    txtLoteMaximo = Caixa(this, "txtLoteMaximo", 23, true);
    txtPedMultiplo = Caixa(this, "txtPedMultiplo", 23, true);
    txtPrazoEntrega = Caixa(this, "txtPrazoEntrega", 5, true);
    txtCicloFab = Caixa(this, "txtCicloFab", 5, true);
    txtAntecipa = Caixa(this, "txtAntecipa", 5, true);
    txtPlanejador = Caixa(this, "txtPlanejador", 10, false);
    txtPeriodicidade = Caixa(this, "txtPeriodicidade", 15, false);
    txtLeadTime = Caixa(this, "txtLeadTime", 50, false);
    txtTipoAplc = Caixa(this, "txtTipoAplc", 30, false);
    lblNomePlanejador = CriaMoldura(this, N("lblNomePlanejador"), 20);
    lblDescProcedencia = CriaMoldura(this, N("lblDescProcedencia"), 4);
    lblDescUnidMedida = CriaMoldura(this, N("lblDescUnidMedida"), 4);
    cmdLog = adicionaBotao(N("cmdLog"), N("Log de &Operações"), N("Consultar o log de operações do código de item"));
    // No value here can be typed, so there is nothing to clear.
    cmdLimpar()->hide();
    cmdFim()->setText(N("&Fim"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));

    // Puts the box and the word "dias" into one widget, so the pair fills a single cell of the
    // grid. The layout moves the box under the new widget, but the member pointer stays valid. The
    // margins are zeroed so that the box lines up with the plain ones in the same column.
    const auto dias = [this](QLineEdit* e) {
        auto* l = new QHBoxLayout;
        l->addWidget(e);
        l->addWidget(new QLabel(N("dias"), this));
        l->addStretch(1);
        auto* w = new QWidget(this);
        w->setLayout(l);
        l->setContentsMargins(0, 0, 0, 0);
        return w;
    };
    linhaEntrada({N("Código do Item"), txtProduto, {lblDescricaoProduto, 3}});
    linhaEntrada({N("Estoque Mínimo"), txtEstoqueMinimo, N("Prazo de Entrega"), dias(txtPrazoEntrega)});
    linhaEntrada({N("Estoque Máximo"), txtEstoqueMaximo, N("Ciclo de Fabricação"), dias(txtCicloFab)});
    linhaEntrada({N("Ponto de Ressuprimento"), txtPontoRessup, N("Antecipação"), dias(txtAntecipa)});
    linhaEntrada({N("Residual Estoque (%)"), txtResEstoque, N("Planejador"), txtPlanejador});
    // The empty label puts the planner's name right below the planner's code of the row above.
    linhaEntrada({N("Lote Econômico"), txtLoteMinimo, QString(), lblNomePlanejador});
    linhaEntrada({N("Lote Máximo"), txtLoteMaximo, N("Periodicidade"), txtPeriodicidade});
    linhaEntrada({N("Pedidos Múltiplos"), txtPedMultiplo, N("Procedência"), lblDescProcedencia});
    linhaEntrada({N("Unid. Medida"), lblDescUnidMedida});
    // The empty label keeps the text in the box column, from where it spans the remaining three.
    linhaEntrada({QString(), {txtLeadTime, 3}});
    linhaEntrada({QString(), {txtTipoAplc, 3}});
    entradas()->setColumnStretch(4, 1);

    // The item box reads the parameters whenever it gets the focus, then hands it to "&Fim".
    campo(txtProduto, QString());
    // After the read the focus moves on to the close button, so it does not rest on the item box
    // and coming back to it reads the parameters again.
    aoFocar(txtProduto, [this] {
        ConsultaParametrosItem();
        foca({cmdFim()});
    });
    // F2 does nothing here (no calendar, no list).
    LigaTecla(txtProduto, Qt::Key_F2, [] {});
    connect(cmdLog, &QPushButton::clicked, this, &frmTabConPi::cmdLog_Click);
    posiciona(760, 420);
}

// Reads only if no read has run yet: exchange returns the old flag and raises it in one step. When
// the item box got the focus first, lido_ is already true and nothing happens here. Later
// activations do not read either.
void frmTabConPi::aoAtivar()
{
    if (!std::exchange(lido_, true))
        ConsultaParametrosItem();
}

// The entry point for a form that picks an item; it goes through defineItem so that both ways of
// handing over an item prepare the text alike.
void frmTabConPi::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

// Sets the heading and keeps the key, without reading any parameter, so it can be called before
// the form is shown. The values follow with the next run of ConsultaParametrosItem.
void frmTabConPi::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    // TiraApostrofo gets a copy because the parameter is const.
    QString i = item;
    txtProduto->setText(Pad(TiraApostrofo(i), 16));
    lblDescricaoProduto->setText(SemBrancosFim(descricao));
    chaveTela_ = chaveTela;
}

// Reads the parameters of the item in the box and spreads them over the form. p stays empty both
// for an item without parameters and after an error that does not end the read, and the two cases
// are then shown the same way.
void frmTabConPi::ConsultaParametrosItem()
{
    // Raised before the read, so an activation that arrives while it runs, or after it fails, does
    // not start another.
    lido_ = true;
    Ampulheta a;
    std::optional<E::ParametrosItem> p;
    try {
        p = E::LeParametros(ctx(), txtProduto->text());
    } catch (const plat::Erro& e) {
        // When ErroEncerra returns true the boxes keep what they showed; otherwise the code goes
        // on with p empty.
        if (ErroEncerra(this, e))
            return;
    }
    // A default ParametrosItem stands in for a missing one, so the lines below can fill the boxes
    // without testing p each time.
    const E::ParametrosItem v = p.value_or(E::ParametrosItem{});
    txtEstoqueMinimo->setText(NumeroTela(v.estoqueMinimo, 3));
    txtEstoqueMaximo->setText(NumeroTela(v.estoqueMaximo, 3));
    // This figure and the residual go through Simples, with a decimal comma and no thousands
    // separator: 1234.5 becomes 1234,500 here, and 2.5 becomes 2,50 in the next line.
    txtPontoRessup->setText(Simples(v.pontoRessuprimento, 3));
    txtResEstoque->setText(Simples(v.residualEstoque, 2));
    txtLoteMinimo->setText(NumeroTela(v.loteEconomico, 3));
    txtLoteMaximo->setText(NumeroTela(v.loteMaximo, 3));
    txtPedMultiplo->setText(NumeroTela(v.pedidosMultiplos, 3));
    // The three periods are counts of days, so they are shown without decimals.
    txtPrazoEntrega->setText(NumeroTela(v.prazoEntrega, 0));
    txtCicloFab->setText(NumeroTela(v.cicloFabricacao, 0));
    txtAntecipa->setText(NumeroTela(v.antecipacao, 0));
    txtPlanejador->setText(v.planejador);
    txtPeriodicidade->setText(v.periodicidade);
    // These texts depend on p itself, so they are blank without parameters whatever a default
    // ParametrosItem holds in those fields.
    txtLeadTime->setText(p ? v.leadTime : QString());
    txtTipoAplc->setText(p ? v.tipoAplicacao : QString());
    // The planner's name is not part of the parameters and needs its own lookup, skipped when
    // there is no planner code to look up.
    lblNomePlanejador->setText(p ? ModEspMPS::InfoPlanejador(ctx(), v.planejador, N("N")).trimmed() : QString());
    MostraFalhas(ctx());
    if (p) {
        lblDescProcedencia->setText(v.procedencia);
        lblDescUnidMedida->setText(v.unidadeMedida);
    }
}

// Passes the item as the box holds it, in the padded form defineItem gave it, the same text the
// parameters are read with.
void frmTabConPi::cmdLog_Click() { MostraLogItem(ctx(), this, txtProduto->text()); }

} // namespace qor
