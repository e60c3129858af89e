/*
 * Declares a query screen for items that have MRP events and a routing but no production sequence.
 * The two date boxes feed both the SQL and the filter line of the report, and FormConsulta runs
 * the rest from the definition passed to declara.
 */
#include "crp/plano/frmConCPREis.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/plano/PlanoProducao.h"
#include "platform/Impressora.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// These names are also the keys under which the typed dates are read back, in the statement and in
// the report, so the filter and its readers must share the constants.
const QString kCaixaEntregaFinal = u"txtEntregaFinal"_s;
const QString kCaixaEntregaInicial = u"txtEntregaInicial"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

// Cuts trailing blanks for display only; the field in the row keeps its stored value. "ABC   "
// shows as "ABC".
ColunaConsulta Aparada(const char* titulo, const char* campo)
{
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([k = N(campo)](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(k));
    });
}

} // namespace

frmConCPREis::frmConCPREis(Contexto& c, QWidget* pai)
    : FormConsulta(c, N("frmConCPREis"), N("Itens em Eventos sem Seqüência de Produção"), pai)
{
    resize(760, 560);
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kCaixaEntregaInicial, kCaixaEntregaFinal, N("Necessidade"),
                             N("Informe a data de Necessidade inicial. F2 - Consulta Calendário."),
                             N("Informe a data de Necessidade final. F2 - Consulta Calendário."),
                             {kMsgDataInvalidaFormato, crp::kMsgDataFinalMenorMaiuscula});
    // An empty date adds no condition to the statement, so that side of the range stays open.
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return crp::SqlItensSemSequencia(c, v[kCaixaEntregaInicial], v[kCaixaEntregaFinal]);
    };
    d.colunas = {Aparada("Código de Item", "CodigoItem"), Aparada("Descrição", "Descricao")};
    // Nothing found: one row that says so, print and export left off.
    d.semMovimento = false;
    d.completaGrade = [](FormConsulta& f, Grade& g) {
        // Row 0 is the header, so the message needs a second row to exist before row 1 can be
        // written.
        if (f.listou() || g.linhas() < 2)
            return;
        AjustaCelula(g, 1, 0, AlinEsquerda, N("Sem informação"));
        g.setTexto(1, 0, N("Sem informação"));
    };
    d.colunaElastica = N("Descricao");
    d.minimoExportacao = 2;
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.relatorio.orientacao = plat::Retrato;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = N("ITENS EM EVENTOS SEM SEQÜÊNCIA DE PRODUÇÃO");
    // The text is made from the boxes when the report asks for it: two dates give "DE ... ATÉ",
    // one gives a single bound, none gives "TODAS".
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        return crp::TextoNecessidade(v[kCaixaEntregaInicial], v[kCaixaEntregaFinal]);
    };
    d.relatorio.titulos = N("CÓDIGO DE ITEM    DESCRIÇÃO");
    d.relatorio.reserva = 2;
    // Columns match the title line, where DESCRIÇÃO starts at 19. The code has columns 1 to 18,
    // and the description is cut at 55 characters, so it ends at column 73 at most.
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        QString linha;
        Coloca(linha, 1, f.celula(l, N("CodigoItem")));
        Coloca(linha, 19, f.celula(l, N("Descricao")).left(55));
        return linha;
    };
    // d is moved from here; later settings have to go on the form itself, as the property below
    // does.
    declara(std::move(d));
    // The dates only narrow the list: the screen lists without them.
    setProperty("qorDatasOpcionais", true);
}

} // namespace qor
