/*
 * Lists forecast sums per product and copies the listed products to a new delivery day. The query
 * callback stores its selection in listado_ before building the SQL, and the copy action later
 * hands that same selection to CopiaPrevisao with the listed rows and the new date. Notes come
 * back per row and are turned into red product codes when the action ends. The order is therefore
 * query first, copy second: without a query listado_ holds no selection.
 */
#include "mps/previsao/frmMovMPSDmc.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "mps/previsao/CamposPrevisao.h"
#include "mps/previsao/PrevisaoVendas.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace previsao;

namespace {

const QString kFirme0 = u"chkFirme0"_s;
const QString kFirme1 = u"chkFirme1"_s;
// Must stay equal to the name that cmdCopiar_Click passes to executaAcao; it is also the target of
// Enter in the new date box.
const QString kBotaoCopiar = u"cmdCopiar"_s;

QString S(const char* s) { return QString::fromUtf8(s); }

const QColor kVermelho(255, 0, 0);
// References to the shared field names, so that declaring a date box and reading its value use one
// and the same string.
const QString& kInicial = kEntregaInicial;
const QString& kFinal = kEntregaFinal;
const QString kNovaData = u"txtDataContratual"_s;

} // namespace

frmMovMPSDmc::frmMovMPSDmc(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSDmc"_s, u"Copia de Previsão de Vendas"_s, pai)
{
    resize(820, 560);
    DefinicaoConsulta d;
    d.filtros = FaixaDeProdutos(S("Produto"), S("Informe o Código de Item %1. F2 - Consulta Itens com entregas. F3 - Consulta Itens."),
                                S("Código do Item inicial deverá ser menor que o final. Verifique e corrija"),
                                [](Contexto&) { return SqlProdutosDaPrevisao(); });
    d.filtros += FaixaDeDatas(kInicial, kFinal, S("Entrega"), S("Informe a data de entrega inicial. F2 - Consulta Calendário."),
                              S("Informe a data de entrega final. F2 - Consulta Calendário."),
                              MensagensData{S("Data inválida, formato incorreto"), kMsgDataFinalMenor});
    // At this point last() is the final delivery date, so Enter there goes to the query button.
    // The new delivery date is appended afterwards and has its own jump, to the copy button.
    d.filtros.last().focoAposEnter(u"cmdConsultar"_s);
    // The new delivery, under the grid: a production day.
    d.filtros += FiltroConsulta::data(kNovaData, S("Nova Entrega"), S("Informe a nova data contratual. F2 - Consulta Calendário."))
                     .f2(Fonte::calendario())
                     .conferida([](FormConsulta& f) { return ConfereDataProdutiva(f.ctx(), f.caixa(kNovaData)); })
                     .focoAposEnter(kBotaoCopiar)
                     .abaixoDaGrade();
    // Here the firm forecast is ticked by default, and at least one of the two marks must remain
    // ticked.
    d.grupos = {GrupoConsulta::marcas(S("fraFirme"), S("Previsão de Vendas"),
                                      {{kFirme0, S("Firme"), true}, {kFirme1, S("A Firmar"), false}},
                                      S("Selecione a previsão de vendas firme e/ou a firmar."))
                    .aoMenosUma(S("Uma das opções deverá ser escolhida.")),
                GrupoConsulta::opcoesDe(S("fraTipoQtd"), S("Qtd. Previsão de Vendas"),
                                        {{S("OptTipoQtd0"), S("Original"), true}, {S("OptTipoQtd1"), S("Ajustada")}},
                                        S("Selecione a quantidade da previsão de vendas."))};
    d.validaFiltros = [](FormConsulta& f) { return f.validaDeclarados(); };
    d.sql = [this](Contexto& c, const ValoresFiltro& v) {
        // Keeps the selection as it was when the list was made; the copy uses this and not the
        // boxes as they stand later. It is filled by position with the products before the dates,
        // then firm, to be firmed and adjusted.
        listado_ = {v[kProdutoInicial], v[kProdutoFinal], v[kInicial], v[kFinal], v.marcado(kFirme0),
                    v.marcado(kFirme1), v.marcado(S("OptTipoQtd1"))};
        return SqlOrigemCopiaPrevisao(c, listado_);
    };
    d.colunas = {ColunaConsulta::texto(S("Produto"), S("PRODUTO")),
                 ColunaConsulta::texto(S("Descriçao"), S("DESCPROD")),
                 ColunaConsulta::numero(S("Quantidade"), S("QUANTIDADE"), 3)
                     .ordenadaPeloValor()
                     .primeiroClique(PrimeiroClique::Descendente)};
    d.campos = {S("PRODUTO")};
    d.imprimeEExporta = false;
    d.tituloGrade = S("Produtos");
    d.nomeTituloGrade = S("Label5");
    d.dicaGrade = S("Selecione a coluna para ordenação. F2-Copia seleção");
    d.colunaElastica = S("DESCPROD");
    // Completes the keyboard path: final date, query button, new delivery date, copy button.
    d.focoAposConsulta = kNovaData;
    // The copy goes ahead only if the listed quantities sum to more than zero and the new date is
    // valid. The sum is tested first, so with a total of 0 the date box is not checked at all.
    d.acoes = {AcaoConsulta::escrita(kBotaoCopiar, S("Co&piar"), S("Copiar a previsão dos produtos listados para a nova entrega"),
                                     [this](Contexto& c, QVector<Registro>& linhas) {
                                         QVector<LinhaCopiaPrevisao> copia;
                                         // One entry per listed row, in the same order and with an
                                         // empty note, because the notes are matched back by index
                                         // further down.
                                         for (const Registro& r : linhas)
                                             copia.append({r.texto(S("PRODUTO")), r.numero(S("QUANTIDADE")), {}});
                                         CopiaPrevisao(c, listado_, copia, valores()[kNovaData]);
                                         // Carries each note back to its row as "Nota", the field
                                         // that the closing step reads. This needs copia to keep
                                         // the size and order of linhas.
                                         for (int i = 0; i < linhas.size(); ++i)
                                             linhas[i].define(S("Nota"), copia[i].nota);
                                         // The outcome travels in the rows' notes, so there is no
                                         // text to return.
                                         return QString();
                                     })
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .checando([](FormConsulta& f) { return f.soma(S("QUANTIDADE")) > 0 && f.validaCaixas({kNovaData}); })
                   // A product that already has a row on the new day: its code in red, the reason in
                   // its description.
                   .anotando(S("DESCPROD"), QColor())
                   .aoTerminar([](FormConsulta& f, const QVector<Registro>& linhas) {
                       // An empty note means there is nothing to mark. The grid row is taken from
                       // the record itself rather than from a counter, so the colour goes to the
                       // row that the record belongs to.
                       for (const Registro& r : linhas)
                           if (!r.texto(S("Nota")).isEmpty())
                               f.grdconsulta()->setCorTexto(r.linha(), f.colunaDe(S("PRODUTO")), kVermelho);
                   })
                   .semRecarga()
                   .doResultadoMostrado()};
    // Must come last, since d is moved from here.
    declara(std::move(d));
}

} // namespace qor
