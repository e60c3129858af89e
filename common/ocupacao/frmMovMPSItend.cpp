/*
 * Lists the deliveries of one item on one subcentre by describing the whole screen in a
 * DefinicaoConsulta and handing it to the base form. Its callbacks capture the form and run later:
 * the load asks the origin for the current filters, queries the deliveries and rebuilds the rows
 * and totals, and the report and double-click callbacks use the members and the records left by
 * that load. The totals arithmetic is that of TotaisDemanda, shared with the items list.
 */
#include "common/ocupacao/frmMovMPSItend.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "common/capacidade/DemandaSubcentro.h"
#include "common/capacidade/Ocupacao.h"
#include "common/ocupacao/frmMovMPSPsub.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// The same names declare the boxes and find them again at load time, so both uses must go through
// these constants.
const QString kDescricaoSubCentro = u"txtDescriçãoSubCentro"_s;
const QString kSubCentro = u"txtSubCentro"_s;

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

// The base is constructed before the members, so origem.nomeEntregas is read before the move
// empties the parameter. Product and revision are padded to 16 and 2 once here, and the query,
// header and report all use the padded values.
frmMovMPSItend::frmMovMPSItend(Contexto& c, OrigemDemanda origem, const QString& produto, const QString& revisao,
                               const QString& descricao, QWidget* pai)
    : FormConsulta(c, origem.nomeEntregas, S("Demanda das Entregas do Item no Subcentro no Período"), pai),
      origem_(std::move(origem)), produto_(Pad(produto, 16)), revisao_(Pad(revisao, 2)), descricao_(descricao)
{
    resize(760, 520);
    DefinicaoConsulta d;
    d.filtros = {FiltroConsulta::texto(kSubCentro, S("Produto"), 16, QString())
                     .somenteLeitura()
                     .comMoldura(kDescricaoSubCentro, 40)};
    // The only box is read-only and filled by the load itself, so there is no typed input to
    // check.
    d.validaFiltros = [](FormConsulta&) { return true; };
    d.linhas = [this](FormConsulta& f) {
        Contexto& c = f.ctx();
        f.caixa(kSubCentro)->setText(produto_);
        f.moldura(kDescricaoSubCentro)->setText(descricao_);
        // Asked again at every load, so a changed period or range takes effect on the next
        // reading; without a callback the default filters apply.
        const ocupacao::Filtros filtros = origem_.filtros ? origem_.filtros() : ocupacao::Filtros{};
        const auto entregas = ocupacao::EntregasDoItem(c, filtros, origem_.subcentro, produto_, revisao_,
                                                       ocupacao::FatorOcupacao(c));
        QVector<LinhaCalculada> linhas;
        // The totals outlive a load; without this reset a second reading would add the same
        // deliveries again.
        totais_ = {};
        for (const ocupacao::DemandaEntrega& e : entregas) {
            Registro r;
            // The key fields have no column of their own, but the double-click rebuilds the
            // delivery's key from them.
            r.define(S("Empresa"), e.chave.empresa);
            r.define(S("Unidade"), e.chave.unidade);
            r.define(S("Aplicacao"), e.chave.aplicacao);
            r.define(S("Contratual"), e.chave.contratual);
            r.define(S("Prioridade"), e.chave.prioridade);
            r.define(S("Produto"), e.chave.produto);
            r.define(S("Revisao"), e.chave.revisao);
            r.define(S("Entrega"), e.prevista);
            r.define(S("Descricao"), e.descricao);
            totais_.soma(linhas, r, e.quantidade, e.horas, e.dias);
        }
        // The count is taken after the loop, so three deliveries give "3 Entregas" and one gives
        // "1 Entrega". With no deliveries no totals row is added.
        totais_.fecha(linhas, {{S("Entrega"), totais_.contagem(S("Entrega"), S("Entregas"))}});
        return linhas;
    };
    d.colunas = {ColunaConsulta::data(S("Entrega"), S("Entrega")),
                 ColunaConsulta::numero(S("Qtde Encomendada"), S("Quantidade")),
                 ColunaConsulta::numero(S("Demanda(Hr.)"), S("Demanda")),
                 ColunaConsulta::numero(S("Ocupação(Dias)"), S("Dias"))};
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = origem_.dicaEntregas;
    // "&Limpar" reads the list again, as the items' does.
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    // Every load can be printed, "Sem movimento" included.
    d.completaGrade = [](FormConsulta& f, Grade&) { f.cmdImprimir()->setEnabled(true); };
    d.relatorio.captionMenu = origem_.captionMenu;
    d.relatorio.titulo = S("ENTREGAS PARA O ITEM NO SUBCENTRO");
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        return S("PRODUTO : ") + produto_ + QLatin1Char(' ') + descricao_;
    };
    d.relatorio.titulos = S("ENTREGA                                 QUANTIDADE           DEMANDA   OCUPAÇÃO (DIAS)");
    // Start column and width must match the titles above: the quantity starts at 35 and takes 16,
    // ending at column 50 under the last letter of QUANTIDADE.
    d.relatorio.campos = {{S("Entrega"), 1}, {S("Quantidade"), 35, 16}, {S("Demanda"), 53, 16}, {S("Dias"), 71, 16}};
    if (origem_.moveEntregas)
        d.detalhe.abreRegistro = [this](FormConsulta& f, const Registro& r) -> FormBase* {
            // The values are matched by position, so their order must follow the fields of
            // ChaveEntrega.
            const ocupacao::ChaveEntrega e{r.texto(S("Empresa")),    r.texto(S("Unidade")),
                                           r.texto(S("Aplicacao")),  r.texto(S("Contratual")),
                                           r.texto(S("Prioridade")), r.texto(S("Produto")),
                                           r.texto(S("Revisao"))};
            return new frmMovMPSPsub(f.ctx(), e, origem_.subcentro);
        };
    d.exporta = false;
    d.botaoConsultar = false;
    // The definition is moved away here, so everything in it has to be set before this call.
    declara(std::move(d));
    cmdFim()->setText(S("&Voltar"));
    defineFechaComEsc(true);
}

} // namespace qor
