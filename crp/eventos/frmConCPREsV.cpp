/*
 * Builds a read-only list of one item's stock by date, with a total row below it. defineItem keeps
 * the item, the description and the opener's name in fields; the row callback reads
 * LeEstoqueVirtualItem for the stored item and turns each day into a grid row through Linha. The
 * total callback then reads the rows back out of the grid, sums them with TotalEstoqueVirtual and
 * sends the result through Linha again. The item has to be handed over before the list is read,
 * because the rows are those of whatever item_ holds at that moment.
 */
#include "crp/eventos/frmConCPREsV.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "crp/eventos/EstoqueVirtualItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace crp;

namespace {

const QString kBotaoLimpar = u"cmdLimpar"_s;
const QString kRotuloDescricaoProduto = u"lblDescriçãoProduto"_s;
const QString kProduto = u"txtProduto"_s;

QString N(const char* t) { return QString::fromUtf8(t); }
const QColor kVermelho(255, 0, 0);

// Day rows and the total share this conversion, so both carry the same keys and the same red rule.
// A total whose final balance is -5 turns red like any day; a balance of exactly 0 keeps the
// normal colour.
LinhaCalculada Linha(const DiaEstoqueVirtual& d, bool total)
{
    LinhaCalculada l(Registro{{N("DATA"), d.data},
                              {N("SALDO_ANTERIOR"), d.anterior},
                              {N("DISPONIVEL"), d.disponivel},
                              {N("RECEBIMENTO"), d.recebimento},
                              {N("COMPRAS"), d.compras},
                              {N("PROD_PREV"), d.producao},
                              {N("RESERVA_OP"), d.reserva},
                              {N("VENDAS"), d.vendas},
                              {N("SALDO_FINAL"), d.final}},
                     total);
    // The word goes into the displayed cells only; the record's DATA keeps whatever d.data holds.
    if (total)
        l.celulas.insert(N("DATA"), N("TOTAL"));
    // Only a balance below zero shows in red; movements never do.
    if (d.anterior < 0)
        l.coresTexto.insert(N("SALDO_ANTERIOR"), kVermelho);
    if (d.final < 0)
        l.coresTexto.insert(N("SALDO_FINAL"), kVermelho);
    return l;
}

// The field names must match the keys Linha writes. The constructor calls this twice, for the grid
// and for the total, which keeps both in the same column order.
QVector<ColunaConsulta> Colunas()
{
    const auto numero = [](const char* titulo, const char* sub, const char* campo) {
        return ColunaConsulta::numero(N(titulo), N(campo), 3).sobTitulo(N(sub)).ordenadaPeloValor();
    };
    return {ColunaConsulta::data(N("Data"), N("DATA")).ordenadaPeloValor(),
            numero("Saldo", "Anterior", "SALDO_ANTERIOR"),
            numero("Quantidade", "Disponível", "DISPONIVEL"),
            numero("Quantidade", "Recebimento", "RECEBIMENTO"),
            numero("Quantidade", "Compras", "COMPRAS"),
            numero("Quantidade", "Produção", "PROD_PREV"),
            numero("Quantidade", "Reserva", "RESERVA_OP"),
            numero("Quantidade", "Vendas", "VENDAS"),
            numero("Saldo", "Final", "SALDO_FINAL")};
}

} // namespace

frmConCPREsV::frmConCPREsV(Contexto& c, const QString& nome, QWidget* pai)
    : FormConsulta(c, nome, N("Estoque Virtual"), pai)
{
    resize(900, 520);
    DefinicaoConsulta d;
    d.filtros = {FiltroConsulta::texto(kProduto, N("Código de Item"), 16, QString())
                     .somenteLeitura()
                     .comMoldura(kRotuloDescricaoProduto, 40)};
    // The one filter is read-only, so there is nothing typed to check.
    d.validaFiltros = [](FormConsulta&) { return true; };
    // The dates of the item handed over ("&Limpar" empties the boxes: the list shows it again).
    d.linhas = [this](FormConsulta& f) {
        // Both boxes are refilled from the fields, never the other way round, so clearing the
        // boxes does not lose the item.
        txtProduto->setText(item_);
        lblDescricaoProduto->setText(descricao_);
        QVector<LinhaCalculada> linhas;
        for (const DiaEstoqueVirtual& dia : LeEstoqueVirtualItem(f.ctx(), item_))
            linhas.append(Linha(dia, false));
        return linhas;
    };
    d.colunas = Colunas();
    d.semMovimento = false;
    d.imprimeEExporta = false;
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    d.dicaGrade = N("Selecione o campo para ordenação. F2-Copia seleção");
    d.totais.dica = d.dicaGrade;
    d.totais.colunas = Colunas();
    for (ColunaConsulta& k : d.totais.colunas)
        k.titulo = k.subtitulo = QString();
    d.totais.linhas = [](FormConsulta& f) {
        QVector<DiaEstoqueVirtual> dias;
        // Before anything is listed the loop does not run, dias stays empty and no total appears.
        for (int l = 0; f.listou() && l < f.grdconsulta()->linhas(); ++l) {
            const Registro r = f.grdconsulta()->registro(l);
            if (r.vazio())
                continue;
            // This d is a day's figures and hides the outer definition of the same name, which the
            // lambda does not capture.
            DiaEstoqueVirtual d;
            d.data = r.texto(N("DATA"));
            d.anterior = r.numero(N("SALDO_ANTERIOR"));
            d.disponivel = r.numero(N("DISPONIVEL"));
            d.recebimento = r.numero(N("RECEBIMENTO"));
            d.compras = r.numero(N("COMPRAS"));
            d.producao = r.numero(N("PROD_PREV"));
            d.reserva = r.numero(N("RESERVA_OP"));
            d.vendas = r.numero(N("VENDAS"));
            d.final = r.numero(N("SALDO_FINAL"));
            dias.append(d);
        }
        return dias.isEmpty() ? QVector<LinhaCalculada>{} : QVector<LinhaCalculada>{Linha(TotalEstoqueVirtual(dias), true)};
    };
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    d.recarregaAoFocar = {kBotaoLimpar};
    d.ordemTabulacao = {kBotaoLimpar, N("cmdFim"), N("grdconsulta")};
    d.botaoConsultar = false;
    declara(std::move(d));
    // The row callback dereferences both pointers, so it must not run before these assignments.
    txtProduto = caixa(kProduto);
    lblDescricaoProduto = moldura(kRotuloDescricaoProduto);
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));
}

// Only the item and its description are taken; the date and event that the selection may carry are
// not used here.
void frmConCPREsV::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

void frmConCPREsV::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    // The apostrophes go before the padding, or the code would end up short: AB'12 becomes AB12
    // and then 16 characters, while padding first would leave 15.
    QString i = item;
    item_ = Pad(TiraApostrofo(i), 16);
    descricao_ = SemBrancosFim(descricao);
    txtProduto->setText(item_);
    lblDescricaoProduto->setText(descricao_);
    chaveTela_ = chaveTela;
}

} // namespace qor
