/*
 * Shows the events behind one item's demand on a subcentre, with totals. The constructor describes
 * the whole screen in a DefinicaoConsulta and gives it to declara; after that the work happens in
 * the callbacks. Each load asks the origin for the current filters, reads the events, turns them
 * into grid rows and rebuilds totais_, which totais() exposes.
 */
#include "crp/ocupacao/frmMovCPRItend.h"

#include "common/base/Sql.h"
#include "crp/ocupacao/DemandaSubcentroMrp.h"
#include "common/capacidade/Ocupacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Despite their names, these two controls show the item's code and its description, not the
// subcentre's.
const QString kDescricaoSubCentro = u"txtDescriçãoSubCentro"_s;
const QString kSubCentro = u"txtSubCentro"_s;

// The literals carry accented letters, which take two bytes in UTF-8; fromLatin1 would turn each
// into two wrong characters.
QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

// Item and revision are padded to 16 and 2 characters once here, and the query, the box and the
// report then use the same padded code. The origin is taken by value, so this form keeps its own
// copy whatever happens to the items list.
frmMovCPRItend::frmMovCPRItend(Contexto& c, OrigemDemanda origem, const QString& item, const QString& revisao,
                               const QString& descricao, QWidget* pai)
    : FormConsulta(c, S("frmMovCPRItend"), S("Demanda dos Eventos do Item no Subcentro no Período"), pai),
      origem_(std::move(origem)), item_(Pad(item, 16)), revisao_(Pad(revisao, 2)), descricao_(descricao)
{
    resize(760, 520);
    DefinicaoConsulta d;
    d.filtros = {FiltroConsulta::texto(kSubCentro, S("Código do Item"), 16, QString())
                     .somenteLeitura()
                     .comMoldura(kDescricaoSubCentro, 40)};
    // The only filter is read-only and filled by the load itself, so there is no input to check.
    d.validaFiltros = [](FormConsulta&) { return true; };
    d.linhas = [this](FormConsulta& f) {
        // This is the context of the form being loaded; the constructor's parameter of the same
        // name is not captured.
        Contexto& c = f.ctx();
        f.caixa(kSubCentro)->setText(item_);
        f.moldura(kDescricaoSubCentro)->setText(descricao_);
        // The filters are asked for again at each load, so a reload follows the analysis' present
        // period; an origin without the function gives default filters.
        const ocupacao::Filtros filtros = origem_.filtros ? origem_.filtros() : ocupacao::Filtros{};
        const auto eventos =
            crp::EventosDoItemMrp(c, filtros, origem_.subcentro, item_, revisao_, ocupacao::FatorOcupacao(c));
        QVector<LinhaCalculada> linhas;
        // Without this reset a second load would add its events to the totals of the first.
        totais_ = {};
        for (const crp::DemandaEvento& e : eventos) {
            Registro r;
            r.define(S("Empresa"), e.empresa);
            r.define(S("Unidade"), e.unidade);
            r.define(S("Aplicacao"), e.aplicacao);
            r.define(S("Contratual"), e.contratual);
            r.define(S("Prioridade"), e.prioridade);
            r.define(S("Evento"), e.evento);
            r.define(S("Necessidade"), e.necessidade);
            r.define(S("Item"), e.item);
            r.define(S("Revisao"), e.revisao);
            r.define(S("Descricao"), e.descricao);
            // soma receives the row list along with the record and the three figures; nothing else
            // in this loop adds rows, so skipping the call would drop the event from the grid as
            // well as from the totals.
            totais_.soma(linhas, r, e.quantidade, e.horas, e.dias);
        }
        totais_.fecha(linhas, {{S("Evento"), totais_.contagem(S("Evento"), S("Eventos"))}});
        return linhas;
    };
    d.colunas = {ColunaConsulta::texto(S("Aplicação"), S("Aplicacao")),
                 ColunaConsulta::texto(S("Evento"), S("Evento")),
                 ColunaConsulta::data(S("Necessidade"), S("Necessidade")),
                 ColunaConsulta::numero(S("Qtde Necessária"), S("Quantidade")),
                 ColunaConsulta::numero(S("Demanda(Hr.)"), S("Demanda")),
                 ColunaConsulta::numero(S("Ocupação(Dias)"), S("Dias"))};
    // The totals close the list and belong below the events, an order that sorting by a column
    // would break.
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = S("Consultando a demanda por evento conforme parâmetros solicitados.");
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    // Every load can be printed, "Sem movimento" included.
    d.completaGrade = [](FormConsulta& f, Grade&) { f.cmdImprimir()->setEnabled(true); };
    d.relatorio.captionMenu = origem_.captionMenu;
    d.relatorio.titulo = S("EVENTOS PARA O ITEM NO SUBCENTRO");
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        return S("CÓDIGO DO ITEM : ") + item_ + QLatin1Char(' ') + descricao_;
    };
    d.relatorio.titulos = S("APLICAÇÃO       EVENTO     NECESSIDADE                             QUANTIDADE           "
                            "DEMANDA   OCUPAÇÃO (DIAS)                    ");
    // Positions follow the title line: Evento starts at 17 in both, and Quantidade, 16 wide from
    // 62, ends at 77 under the last letter of its title.
    d.relatorio.campos = {{S("Aplicacao"), 1},      {S("Evento"), 17},       {S("Necessidade"), 28},
                          {S("Quantidade"), 62, 16}, {S("Demanda"), 80, 16}, {S("Dias"), 98, 16}};
    d.exporta = false;
    d.botaoConsultar = false;
    // The definition is moved away here, so every setting must be made before this call.
    declara(std::move(d));
    cmdFim()->setText(S("&Voltar"));
    defineFechaComEsc(true);
}

} // namespace qor
