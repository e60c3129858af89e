/*
 * Lists sales quotas for a range of dates and products, and offers two writing actions on the
 * forecast: importing the listed quotas and deleting the unfirmed forecast of the range. Faixa
 * turns the filter boxes into the range that listing, import and deletion all receive. The query
 * flattens each CotaVenda into a grid record, and Cotas rebuilds the quotas from those records for
 * the import. The field names used in these two conversions must therefore agree.
 */
#include "mps/previsao/frmMovMPSImc.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/previsao/CamposPrevisao.h"
#include "mps/previsao/PrevisaoVendas.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace previsao;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString& kInicial = kEntregaInicial;
const QString& kFinal = kEntregaFinal;
// Ticked, it makes the import use the end date of a quota; otherwise the start date is used.
const QString kDataFinal = u"optCalcData1"_s;

// Filled by position, dates before products.
FaixaCotas Faixa(const ValoresFiltro& v)
{
    return {v[kInicial], v[kFinal], v[kProdutoInicial], v[kProdutoFinal]};
}

// Reverses the conversion made by the query callback. The third and fourth members have no
// counterpart in the grid and stay at their defaults, so the import must not expect listed data in
// them.
QVector<CotaVenda> Cotas(const QVector<Registro>& linhas)
{
    QVector<CotaVenda> r;
    for (const Registro& l : linhas)
        r.append({l.texto(S("PRODUTO")), l.texto(S("DESCRICAO")), {}, {}, l.numero(S("COTA")), l.texto(S("PRIMEIRO")),
                  l.texto(S("ULTIMO"))});
    return r;
}

// Print position and width of each field. The start dates at 74 and 85 leave ten characters and a
// blank for the first date; the quota is 15 wide and ends at column 134. The heading is a separate
// fixed text, so a column moved here has to be moved there by hand.
const QVector<CampoRelatorio> kCampos{{S("PRODUTO"), 1, 0}, {S("DESCRICAO"), 18, 0}, {S("PRIMEIRO"), 74, 0},
                                      {S("ULTIMO"), 85, 0}, {S("COTA"), 120, 15}};

} // namespace

frmMovMPSImc::frmMovMPSImc(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSImc"_s, u"Importação de Previsão de Vendas (Cotas de Vendas)"_s, pai)
{
    resize(860, 560);
    DefinicaoConsulta d;
    MensagensData datas;
    // Both dates must be given, unlike in the other query screens of this group, which leave this
    // setting alone.
    datas.exigida = true;
    d.filtros = FaixaDeDatas(kInicial, kFinal, S("Data"), S("Informe a data inicial. F2 - Consulta Calendário."),
                             S("Informe a data final. F2 - Consulta Calendário."), datas);
    d.filtros += FaixaDeProdutos(
        S("Produto"), S("Informe o código do Produto %1. F2 - Consulta Produtos com cotação informada. F3 - Consulta Itens"),
        S("Produto inicial deve ser menor ou igual a final."), [](Contexto& c) { return SqlProdutosComCota(c); });
    d.filtros.last().focoAposEnter(u"cmdConsultar"_s);
    // The choice affects only the import and not which quotas are listed, so changing it does not
    // run the query again.
    d.grupos = {GrupoConsulta::opcoesDe(S("fraImporta"), S("Importar na"),
                                        {{S("optCalcData0"), S("Data Inicial"), true}, {kDataFinal, S("Data Final")}},
                                        S("Selecione a data em que a cota será importada."))
                    .semReconsulta()};
    // The quotas with their production days; one without a production day ends the list there.
    d.linhas = [](FormConsulta& f) {
        // Works out the quotas for the current range; the loop copies each one into a record in
        // the order received.
        const ListaCotas l = ListaCotasVenda(f.ctx(), Faixa(f.valores()));
        QVector<LinhaCalculada> r;
        for (const CotaVenda& q : l.cotas)
            r.append(LinhaCalculada(Registro{{S("PRODUTO"), q.produto},
                                             {S("DESCRICAO"), q.descricao},
                                             {S("PRIMEIRO"), q.primeiroDia},
                                             {S("ULTIMO"), q.ultimoDia},
                                             {S("COTA"), q.cota}}));
        // The notice comes after the rows are gathered and does not discard them: the quotas found
        // before the calendar error are still listed. It names no box, as the cause is not a
        // filter value.
        if (l.erroCalendario)
            MostraRecusa(f, Recusa{kMsgErroCalendarioCotas, nullptr, plat::Icone::Nenhum});
        return r;
    };
    // The dates are ordered by value, so that sorting follows the calendar and not the displayed
    // text.
    d.colunas = {ColunaConsulta::texto(S("Produto"), S("PRODUTO")),
                 ColunaConsulta::texto(S("Descrição"), S("DESCRICAO")),
                 ColunaConsulta::data(S("Data Inicial"), S("PRIMEIRO")).ordenadaPeloValor(),
                 ColunaConsulta::data(S("Data Final"), S("ULTIMO")).ordenadaPeloValor(),
                 ColunaConsulta::numero(S("Qtd.(Cota de Venda)"), S("COTA"), 0).ordenadaPeloValor()};
    d.dicaGrade = S("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção");
    d.colunaElastica = S("DESCRICAO");
    // Turns off export only; the report set up below remains available.
    d.exporta = false;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = S("ENTREGAS PREVISTAS A FIRMAR (IMPORTAÇÃO)");
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        // With dates of ten characters this part takes 12 + 10 + 5 + 10 = 37 columns, so the
        // product range at 40 starts clear of it.
        QString l = S("PERÍODO DE: ") + DataBarras(v[kInicial]) + S(" ATÉ ") + DataBarras(v[kFinal]);
        Coloca(l, 40, S("PRODUTO DE: ") + v[kProdutoInicial] + S(" ATÉ ") + v[kProdutoFinal]);
        return l;
    };
    d.relatorio.titulos = S("PRODUTO                                                               DATA INICIAL    FINAL                  QUANTIDADE(COTA DE VENDA)");
    d.relatorio.campos = kCampos;
    d.relatorio.reserva = 1;
    d.acoes = {
        AcaoConsulta::escrita(S("cmdImportar"), S("I&mportar Lanc."), S("Importar as cotas listadas para a previsão de vendas"),
                              [this](Contexto& c, QVector<Registro>& linhas) {
                                  // Quantities and days come from the listed rows, while the range
                                  // and the target date option are read from the controls when the
                                  // action runs. The texts returned by ImportaCotas are joined
                                  // into one, a line for each.
                                  return ImportaCotas(c, Faixa(valores()), Cotas(linhas), marcado(kDataFinal)).join(QLatin1Char('\n'));
                              })
            .sobre(AcaoConsulta::Alcance::Listadas),
        AcaoConsulta::escrita(S("cmdLimparArq"), S("Excluir Previsão de &Vendas"),
                              S("Excluir a previsão de vendas a firmar dos parâmetros informados"),
                              [this](Contexto& c, QVector<Registro>&) {
                                  // The rows are ignored on purpose of scope: deletion goes by the
                                  // date and product range, so it does not depend on which
                                  // products the list shows. This is why the question speaks of
                                  // the given parameters.
                                  ExcluiPrevisaoDaFaixa(c, Faixa(valores()));
                                  return QString();
                              })
            .habilitada(AcaoConsulta::Quando::Consultada)
            .sobre(AcaoConsulta::Alcance::Listadas)
            .perguntando(S("A Previsão de Vendas a firmar nos parâmetros informados será excluida. \n\rConfirma ? \n\r ")),
    };
    // Last step, because d is moved from and both actions have to be in it by then.
    declara(std::move(d));
}

} // namespace qor
