/*
 * Lists the unfirmed forecast and leads from it to the forms that maintain it. The constructor
 * fills one DefinicaoConsulta with filters, query, columns, report and actions, and hands it to
 * declara, after which FormConsulta drives the screen through the stored functions. The filter
 * values feed both the query and the adjustment of the whole range. Opening a filled row goes
 * through abreSelecao to a pop-up that receives that delivery, while the row announcing no
 * movement opens an empty delivery form.
 */
#include "mps/previsao/frmMovMPSCdm.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Menu.h"
#include "common/formas/frmGridSel.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/previsao/CamposPrevisao.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/frmMovMPSAju.h"
#include "mps/previsao/frmMovMPSCai.h"

#include <QAction>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace previsao;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The quantities of a row's second report line, right-aligned in 13.
const QVector<CampoRelatorio> kSaldos{{S("QTDESTOQUE"), 87, 13}, {S("QTDCOMPRAS"), 101, 13},
                                      {S("QTDPRODUCAO"), 115, 13}, {S("QTDVENDAS"), 129, 13},
                                      {S("QTDAJUSTADA"), 143, 13}};
// QUANTIDADE has the same place as QTDAJUSTADA in kSaldos, columns 143 to 155, so the forecast and
// the adjusted quantity of a delivery print one above the other.
const QVector<CampoRelatorio> kEntrega{{S("PRODUTO"), 1, 0}, {S("DESCRICAO"), 18, 0}, {S("ENTREGA"), 75, 0},
                                       {S("QUANTIDADE"), 143, 13}};

// The quantity columns share one heading and differ by the subtitle; an empty subtitle leaves the
// heading alone. Sorting goes by value, so 9 comes before 10, which a text sort would reverse.
ColunaConsulta Quantidade(const char* subtitulo, const char* campo)
{
    ColunaConsulta c = ColunaConsulta::numero(S("Quantidade"), S(campo), 0).ordenadaPeloValor();
    if (*subtitulo)
        c.sobTitulo(S(subtitulo));
    return c;
}

} // namespace

frmMovMPSCdm::frmMovMPSCdm(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSCdm"_s, u"Manutenção de Previsão de Vendas a Firmar"_s, pai)
{
    resize(900, 580);
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kEntregaInicial, kEntregaFinal, S("Entrega"),
                             S("Informe a data de entrega inicial. F2 - Consulta Calendário."),
                             S("Informe a data de entrega final. F2 - Consulta Calendário."));
    d.filtros += FaixaDeProdutos(S("Produto"),
                                 S("Informe o código do Produto %1. F2 - Consulta Produtos com entregas. F3 - Consulta Itens."),
                                 S("Produto inicial deve ser menor ou igual a final."),
                                 [](Contexto&) { return SqlProdutosDaPrevisao(); });
    // This has to follow the += above: last() must be the closing filter of the product range,
    // from which Enter then leads to the query button.
    d.filtros.last().focoAposEnter(u"cmdConsultar"_s);
    // The four values are passed by position, both dates first and then both products. The
    // adjustment action below uses the same order, so that it covers the range the filters
    // describe.
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return SqlPrevisaoAFirmar(c, {v[kEntregaInicial], v[kEntregaFinal], v[kProdutoInicial], v[kProdutoFinal]});
    };
    d.colunas = {
        ColunaConsulta::texto(S("Produto"), S("PRODUTO")),
        ColunaConsulta::texto(S("Descrição"), S("DESCRICAO")),
        // By the date, the later first at the first click, as a text column.
        ColunaConsulta::data(S("Entrega"), S("ENTREGA")).ordenadaPeloValor({}, true),
        Quantidade("", "QUANTIDADE"),
        Quantidade("Ajustada", "QTDAJUSTADA"),
        Quantidade("em Estoque", "QTDESTOQUE"),
        Quantidade("em Compras", "QTDCOMPRAS"),
        Quantidade("em Produção", "QTDPRODUCAO"),
        Quantidade("em Vendas", "QTDVENDAS"),
    };
    d.campos = {S("PRODUTO"), S("DESCRICAO"), S("ENTREGA")};
    d.dicaGrade = S("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção");
    d.colunasFixas = 1;
    d.colunaInicial = 1;
    d.colunaElastica = S("DESCRICAO");
    d.minimoExportacao = 3;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = S("ENTREGAS PREVISTAS A FIRMAR (IMPORTAÇÃO)");
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        return ModMSV::LinhaFiltroRelatorio(DigitosData(f.caixa(kEntregaInicial)), DigitosData(f.caixa(kEntregaFinal)),
                                            f.caixa(kProdutoInicial)->text(), f.caixa(kProdutoFinal)->text());
    };
    // The headings are placed to end where the right-aligned values end. QUANTIDADE has ten
    // letters from 146 and ends at 155, as does its field of 13 from 143; ESTOQUE ends at 99, like
    // the field from 87. Moving a field in kEntrega or kSaldos means moving its heading here.
    d.relatorio.titulosDe = [](const FormConsulta&) {
        QString produto = S("PRODUTO");
        Coloca(produto, 77, S("ENTREGA"));
        Coloca(produto, 146, S("QUANTIDADE"));
        QString saldos;
        Coloca(saldos, 85, S("SALDOS  ESTOQUE       COMPRAS      PRODUÇÃO        VENDAS  QTD.AJUSTADA"));
        return QStringList{produto, saldos};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    // A delivery and its forecast, then its balances and adjusted quantity, then a blank line.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        return QStringList{SemBrancosFim(f.linhaImpressa(l, kEntrega)), SemBrancosFim(f.linhaImpressa(l, kSaldos)), QString()};
    };
    // Returns a form for the base class to open, or null when there is none to open. A filled row
    // also gives null, because abreSelecao shows the pop-up itself.
    d.detalhe.abre = [this](FormConsulta& f, int linha) -> FormBase* {
        const Registro r = f.registro(linha);
        // "Sem movimento": a first delivery; the heading rows open nothing.
        if (r.vazio())
            return f.celula(linha, S("PRODUTO")).trimmed() == kMsgSemMovimento ? new frmMovMPSCai(f.ctx()) : nullptr;
        abreSelecao(r);
        return nullptr;
    };
    d.acoes = {AcaoConsulta::formulario(S("cmdAjustarQtd"), S("&Ajustar Quantidades"),
                                        S("Ajustar as quantidades das entregas a firmar pelos parâmetros de estoque"),
                                        [](FormConsulta& f, const QVector<Registro>&) -> FormBase* {
                                            // The selected rows are ignored: the adjustment gets
                                            // the filter values, and an empty date leaves that end
                                            // of its range open.
                                            const ValoresFiltro v = f.valores();
                                            return new frmMovMPSAju(f.ctx(), {v[kEntregaInicial], v[kEntregaFinal],
                                                                              v[kProdutoInicial], v[kProdutoFinal]});
                                        })};
    // The definition is moved away here, so every setting has to be made before this call.
    declara(std::move(d));
}

// Disables this window and the menu entry of the pop-up before showing it, so that neither a
// second row nor the menu can start another selection meanwhile. Without a main window, or without
// that entry in it, the menu step is skipped.
void frmMovMPSCdm::abreSelecao(const Registro& r)
{
    const MembroSelecao* membro = MembroSelecaoDe(S("frmGridSel2"));
    JanelaPrincipal* j = JanelaDe(this);
    setEnabled(false);
    if (QAction* a = j ? j->entrada(membro->menu) : nullptr)
        a->setEnabled(false);
    // The receiving forms expect the product at full width and the date in screen form, so a
    // stored "20240315" leaves here as "15032024".
    const ItemSelecao item{Pad(r.texto(S("PRODUTO")), kLargProduto), r.texto(S("DESCRICAO")).trimmed(),
                           DataTela(r.texto(S("ENTREGA")).trimmed())};
    // A catalogue set through defineCatalogo wins over the main window's; with neither, null is
    // passed. popup_ is a QPointer and turns null when the pop-up is destroyed, so selecao() does
    // not return a dangling pointer.
    popup_ = new frmGridSel(ctx(), *membro, this, item, catalogo_ ? catalogo_ : (j ? &j->forms() : nullptr));
    popup_->show();
}

} // namespace qor
