/*
 * Provides the common part of list windows that show data of one item handed over by another
 * window. declaraDoItem completes the caller's definition and declares it, and defineItem stores
 * the item, which the query and the report line then read from item_ and descricao_ and not from
 * the boxes. declaraDoItem has to run before defineItem, because it sets the box pointers that
 * defineItem writes to.
 */
#include "mps/demanda/ConsultaItem.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/JanelaPrincipal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QString kRotuloDescricaoProduto = u"lblDescriçãoProduto"_s;
const QString kProduto = u"txtProduto"_s;

} // namespace

FormConsultaItem::FormConsultaItem(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : FormConsulta(c, nome, titulo, pai)
{
}

void FormConsultaItem::declaraDoItem(DefinicaoConsulta d, std::function<QString(Contexto&, const QString&)> sql,
                                     bool fechaComEsc, int larguraDescricao, const QString& rotulo)
{
    // Prepended so that the item comes before the filters the caller has already put in d.
    d.filtros.prepend(FiltroConsulta::texto(kProduto, rotulo, 16, QString())
                          .somenteLeitura()
                          .comMoldura(kRotuloDescricaoProduto, larguraDescricao));
    d.validaFiltros = [](FormConsulta&) { return true; };
    // The item is the one handed over: "&Limpar" empties the boxes, the query shows it again.
    d.sql = [this, sql = std::move(sql)](Contexto& c, const ValoresFiltro&) {
        txtProduto->setText(item_);
        lblDescricaoProduto->setText(descricao_);
        return sql(c, item_);
    };
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    // The report's first line names the analysis that opened the list.
    d.relatorio.captionMenuDe = [this](const FormConsulta&) { return LegendaDaEntrada(this, chaveTela_); };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        return u"ITEM : "_s + item_ + QLatin1Char(' ') + descricao_;
    };
    d.exporta = false;
    d.botaoConsultar = false;
    declara(std::move(d));
    // The boxes are looked up by name only after declara has received the filters that define
    // them.
    txtProduto = caixa(kProduto);
    lblDescricaoProduto = moldura(kRotuloDescricaoProduto);
    cmdFim()->setText(u"&Voltar"_s);
    cmdFim()->setToolTip(u"Termina o programa"_s);
    defineFechaComEsc(fechaComEsc);
}

// The base query runs first, so listou() answers for this run and printing is enabled only when it
// listed something.
void FormConsultaItem::executaConsulta()
{
    FormConsulta::executaConsulta();
    cmdImprimir()->setEnabled(listou());
}

void FormConsultaItem::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

void FormConsultaItem::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    // Works on a copy because TiraApostrofo changes its argument. Padding comes afterwards, so
    // that taking out apostrophes cannot leave the code short of the 16 characters.
    QString i = item;
    TiraApostrofo(i);
    item_ = Pad(i, 16);
    descricao_ = SemBrancosFim(descricao);
    txtProduto->setText(item_);
    lblDescricaoProduto->setText(descricao_);
    chaveTela_ = chaveTela;
}

} // namespace qor
