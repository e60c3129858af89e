/*
 * Explodes a typed quantity of one product into its analytic demand. ProdutoDigitado supplies the
 * product boxes and their checks, FormAnalitica the grid, report body and drill-down; the
 * constructor joins them and adds the limit date and the report's product line.
 */
#include "mps/demanda/frmMovMPSAdI.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"

#include <QLabel>
#include <QLineEdit>

namespace qor {

using namespace demanda;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

frmMovMPSAdI::frmMovMPSAdI(Contexto& c, QWidget* pai)
    : FormAnalitica(c, S("frmMovMPSAdI"), S("Analise de Demanda Analítica do Produto"), pai)
{
    DefinicaoConsulta d;
    d.filtros = produto_.filtros(
        Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); }));
    d.filtros << DataFiltro(kDataLimiteAnalitica, S("Data Limite"), S("Informe a data limite para consulta. F2 - Consulta Calendário."),
                            {kMsgDataInvalidaFormato, kMsgDataFinalMenor, true})
                     .focoAposEnter(S("cmdConsultar"));
    VarianteAnalitica v;
    v.menu = S("mnuMovMPSAdI");
    v.captionMenu = tituloMenu();
    v.titulo = S("ANALISE DE DEMANDA ANALÍTICA DO PRODUTO ");
    // Runs when the report is made, by which time the constructor has set lblDescricao and
    // txtQuantidade. The fixed positions match the title line returned below, so the two change
    // together.
    v.linhasFiltro = [this](const FormConsulta& f) {
        const ValoresFiltro x = f.valores();
        QString l;
        Coloca(l, 1, Pad(x[ProdutoDigitado::kItem], kLargProduto) + S(" ") + x[ProdutoDigitado::kRevisao] + S(" ") +
                         lblDescricao->text());
        Coloca(l, 77, x[ProdutoDigitado::kProcedencia]);
        Coloca(l, 83, x[ProdutoDigitado::kUnidade]);
        Coloca(l, 91, DataBarras(x[kDataLimiteAnalitica]));
        Coloca(l, 105, txtQuantidade->text().trimmed().rightJustified(15));
        return QStringList{S("PRODUTO          RV                                                         PROC. U/M     DATA LIMITE"
                             "        QUANTIDADE"),
                           SemBrancosFim(l)};
    };
    // One starting product, taken from what the last checks left in produto_ and not from the
    // boxes' text. There are no ranges to fill, so the filters are left alone.
    v.produtos = [this](FormConsulta&, FiltrosAnalitica&) {
        return QVector<ProdutoInicial>{
            {produto_.produto().item, produto_.revisao(), produto_.produto().procedencia, produto_.quantidade()}};
    };
    declaraAnalitica(std::move(d), v);
    // The boxes exist after declaraAnalitica, so liga follows it, and the pointers are copied from
    // produto_ last.
    produto_.liga(*this);
    txtCodigoItem = produto_.txtCodigoItem;
    lblDescricao = produto_.lblDescricao;
    lblDescProcedencia = produto_.lblDescProcedencia;
    lblDescUnidMedida = produto_.lblDescUnidMedida;
    txtRevisao = produto_.txtRevisao;
    txtQuantidade = produto_.txtQuantidade;
}

} // namespace qor
