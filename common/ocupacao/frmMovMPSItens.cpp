/*
 * Lists the items with demand on one subcentre, and holds the row and totals arithmetic that the
 * deliveries list reuses. The constructor describes the screen in a DefinicaoConsulta whose
 * callbacks run later against the form's members. Each load reads the subcentre's header, the
 * current filters and the planning factor, then feeds every item through TotaisDemanda: soma per
 * row, fecha once at the end. The origin supplies the words and may replace both the item query
 * and the form opened by a double-click.
 */
#include "common/ocupacao/frmMovMPSItens.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "common/capacidade/DemandaSubcentro.h"
#include "common/capacidade/Ocupacao.h"
#include "common/ocupacao/frmMovMPSItend.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QString kRotuloPlanejador = u"lblPlanejador"_s;
const QString kRotuloStatus = u"lblStatus"_s;
const QString kDescricaoSubCentro = u"txtDescriçãoSubCentro"_s;
const QString kSubCentro = u"txtSubCentro"_s;

// The narrow literals hold accented text as UTF-8, so they must be decoded as such and not as
// Latin-1.
QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

// Only exactly one row takes the singular; zero takes the plural like any other count.
QString TotaisDemanda::contagem(const QString& singular, const QString& plural) const
{
    return NumeroTela(linhas, 0) + QLatin1Char(' ') + (linhas == 1 ? singular : plural);
}

// The parameter linhas hides the counter of the same name, which is why the counter is reached
// through this->.
void TotaisDemanda::soma(QVector<LinhaCalculada>& linhas, const Registro& r, double q, double h, double d)
{
    // The figures go into a copy, so the caller's record stays as it was. They are stored and
    // summed as numbers, without rounding: three rows of 1.004 hours add up to 3.012, and only the
    // totals row formats that to two decimals.
    Registro x = r;
    x.define(S("Quantidade"), q);
    x.define(S("Demanda"), h);
    x.define(S("Dias"), d);
    linhas.append(LinhaCalculada(x));
    ++this->linhas;
    quantidade += q;
    horas += h;
    dias += d;
}

// Call it once, after the last soma, because it appends to the rows and does not reset the sums.
// The cells come by value, so adding the three sums leaves the caller's table alone; a sum
// replaces any cell passed under the same name.
void TotaisDemanda::fecha(QVector<LinhaCalculada>& linhas, QHash<QString, QString> celulas) const
{
    if (linhas.isEmpty())
        return;
    linhas.append(LinhaCalculada());
    LinhaCalculada t;
    celulas.insert(S("Quantidade"), NumeroTela(quantidade, 2));
    celulas.insert(S("Demanda"), NumeroTela(horas, 2));
    celulas.insert(S("Dias"), NumeroTela(dias, 2));
    t.celulas = celulas;
    linhas.append(t);
}

// The base takes its name from origem before the parameter is moved into the member, since bases
// are constructed first.
frmMovMPSItens::frmMovMPSItens(Contexto& c, OrigemDemanda origem, QWidget* pai)
    : FormConsulta(c, origem.nomeItens, S("Demanda no Subcentro no Período"), pai), origem_(std::move(origem))
{
    // Padded once here, so the header query, the item query, the report line and the detail form
    // all receive the same 15-character key.
    origem_.subcentro = Pad(origem_.subcentro, 15);
    resize(980, 560);
    DefinicaoConsulta d;
    d.filtros = {FiltroConsulta::texto(kSubCentro, S("Subcentro"), 15, QString())
                     .somenteLeitura()
                     .comMoldura(kDescricaoSubCentro, 40),
                 FiltroConsulta::texto(kRotuloStatus, S("Status"), 1, QString()).somenteLeitura(),
                 FiltroConsulta::texto(kRotuloPlanejador, S("Planejador"), 8, QString()).somenteLeitura()};
    d.validaFiltros = [](FormConsulta&) { return true; };
    // The header and the items as the analysis' filters stand now.
    d.linhas = [this](FormConsulta& f) {
        Contexto& c = f.ctx();
        // Read at every load and kept in members, because the report's filter line prints the
        // description, status and planner later.
        const ocupacao::CabecalhoSubcentro cab = ocupacao::LeSubcentro(c, origem_.subcentro);
        descricao_ = cab.descricao;
        status_ = cab.status;
        planejador_ = cab.planejador;
        f.caixa(kSubCentro)->setText(origem_.subcentro);
        f.moldura(kDescricaoSubCentro)->setText(descricao_);
        f.caixa(kRotuloStatus)->setText(status_);
        f.caixa(kRotuloPlanejador)->setText(planejador_);
        const ocupacao::Filtros filtros = origem_.filtros ? origem_.filtros() : ocupacao::Filtros{};
        const double fator = ocupacao::FatorOcupacao(c);
        // An origin's own query gets the same filters, padded subcentre and factor as the standard
        // one, so either can fill the rows below.
        const auto itens = origem_.itens ? origem_.itens(c, filtros, origem_.subcentro, fator)
                                         : ocupacao::ItensDoSubcentro(c, filtros, origem_.subcentro, fator);
        QVector<LinhaCalculada> linhas;
        // Starts each load from zero; otherwise reading the list again would double the count and
        // the sums.
        totais_ = {};
        for (const ocupacao::DemandaItem& i : itens) {
            Registro r;
            r.define(S("Produto"), i.produto);
            r.define(S("Revisao"), i.revisao);
            r.define(S("Descricao"), i.descricao);
            r.define(S("Subcentro"), origem_.subcentro);
            totais_.soma(linhas, r, i.quantidade, i.horas, i.dias);
        }
        // The word follows the origin: with the default ones, twelve items give "12 Produtos". An
        // empty list gets neither the blank row nor the totals.
        totais_.fecha(linhas, {{S("Produto"), S("Total")}, {S("Descricao"), totais_.contagem(origem_.itemSingular, origem_.itemPlural)}});
        return linhas;
    };
    d.colunas = {ColunaConsulta::texto(origem_.colunaItem, S("Produto")),
                 ColunaConsulta::chave(S("Revisao")),
                 ColunaConsulta::texto(S("Descrição"), S("Descricao")),
                 ColunaConsulta::numero(origem_.colunaQuantidade, S("Quantidade")),
                 ColunaConsulta::numero(S("Demanda(Hr.)"), S("Demanda")),
                 ColunaConsulta::numero(S("Ocupação(Dias)"), S("Dias")),
                 ColunaConsulta::texto(S("Subcentro"), S("Subcentro"))};
    // With sorting by the header off, the blank row and the totals keep their place after the
    // items.
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.colunaElastica = S("Descricao");
    d.dicaGrade = origem_.dicaItens;
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    // Every load can be printed, "Sem movimento" included.
    d.completaGrade = [](FormConsulta& f, Grade&) { f.cmdImprimir()->setEnabled(true); };
    d.relatorio.captionMenu = origem_.captionMenu;
    d.relatorio.titulo = S("ITENS NO SUBCENTRO");
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        return S("SUBCENTRO : ") + origem_.subcentro + QLatin1Char(' ') + descricao_ + QLatin1Char(' ') + status_ +
               QLatin1Char(' ') + planejador_ + QLatin1Char(' ');
    };
    d.relatorio.titulos = origem_.titulosItens;
    // These positions are fixed while the titles come from the origin, so replacement titles must
    // keep the same columns: the revision at 18, the description at 21, and the quantity from 77
    // to 92.
    d.relatorio.campos = {{S("Produto"), 1},      {S("Revisao"), 18},     {S("Descricao"), 21},
                          {S("Quantidade"), 77, 16}, {S("Demanda"), 95, 16}, {S("Dias"), 113, 16}};
    d.detalhe.abreRegistro = [this](FormConsulta& f, const Registro& r) -> FormBase* {
        // The blank and totals rows are appended without a record of an item, so a row with no
        // product opens nothing.
        if (r.aparado(S("Produto")).isEmpty())
            return nullptr;
        // The origin's own detail form takes precedence; otherwise the deliveries list opens with
        // a copy of this origin, and so with the same filter callback. Product and revision are
        // passed untrimmed as key values, the description trimmed for display.
        if (origem_.abreItem)
            return origem_.abreItem(f.ctx(), origem_, r.texto(S("Produto")), r.texto(S("Revisao")),
                                    r.aparado(S("Descricao")));
        return new frmMovMPSItend(f.ctx(), origem_, r.texto(S("Produto")), r.texto(S("Revisao")),
                                  r.aparado(S("Descricao")));
    };
    d.exporta = false;
    d.botaoConsultar = false;
    // Must come after the last change to the definition, which is moved into the base form here.
    declara(std::move(d));
    cmdFim()->setText(S("&Voltar"));
    defineFechaComEsc(true);
}

} // namespace qor
