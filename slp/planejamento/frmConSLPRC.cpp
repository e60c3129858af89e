/*
 * Shows the open purchase-requisition instalments of one item that another screen hands over.
 * defineItem keeps the normalised item, its description and the caller's key; the query declared
 * in the constructor reads those fields, not the boxes, and rewrites the boxes each time it runs.
 * The item must therefore be set before the screen opens, since opening already runs the query.
 */
#include "slp/planejamento/frmConSLPRC.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/GradeDetalhe.h"
#include "mps/compras/Requisicoes.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {
const QString kBotaoLimpar = u"cmdLimpar"_s;
const QString kRotuloDescricaoProduto = u"lblDescriçãoProduto"_s;
const QString kProduto = u"txtProduto"_s;

QString N(const char* t) { return QString::fromUtf8(t); }
} // namespace

frmConSLPRC::frmConSLPRC(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmConSLPRC"_s, N("Requisições de Compras"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {FiltroConsulta::texto(kProduto, N("Código de Item"), 16, QString())
                     .somenteLeitura()
                     .comMoldura(kRotuloDescricaoProduto, 40)};
    // The only box is read-only, so there is nothing typed to check.
    d.validaFiltros = [](FormConsulta&) { return true; };
    // The item handed over: "&Limpar" empties the boxes, the list shows it again.
    d.sql = [this](Contexto& c, const ValoresFiltro&) {
        txtProduto->setText(item_);
        lblDescricaoProduto->setText(descricao_);
        return ModRequisicao::SqlParcelasAbertas(item_, c);
    };
    // Read on opening and whenever "&Limpar" gets the focus (it comes first in tab order).
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    d.recarregaAoFocar = {kBotaoLimpar};
    d.ordemTabulacao = {kBotaoLimpar, N("cmdFim"), N("grdconsulta")};
    d.imprimeEExporta = false;
    d.semMovimento = false;
    d.colunas = ColunasParcelasRequisicao();
    // These two fields match the two fixed columns below.
    d.campos = {N("RC"), N("PARCELA")};
    d.colunasFixas = 2;
    d.colunaElastica = N("APLICACAO");
    d.dicaGrade = N("Selecione o campo para ordenação. F2-Copia seleção");
    d.botaoConsultar = false;
    declara(std::move(d));
    // Fetched after declara has received the filters; the query lambda uses both pointers, so it
    // must not run before they are set.
    txtProduto = caixa(kProduto);
    lblDescricaoProduto = moldura(kRotuloDescricaoProduto);
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));
}

void frmConSLPRC::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

void frmConSLPRC::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    // Apostrophes go before padding, so the code ends up 16 characters wide for the query.
    QString i = item;
    TiraApostrofo(i);
    item_ = Pad(i, 16);
    descricao_ = SemBrancosFim(descricao);
    txtProduto->setText(item_);
    lblDescricaoProduto->setText(descricao_);
    chaveTela_ = chaveTela;
}

void frmConSLPRC::closeEvent(QCloseEvent* e)
{
    FormConsulta::closeEvent(e);
    // A refused close leaves the screen in use, so the key is kept then.
    if (e->isAccepted())
        chaveTela_.clear();
}

} // namespace qor
