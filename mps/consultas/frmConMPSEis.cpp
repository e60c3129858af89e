/*
 * Declares a query form whose only input is an optional delivery period, which goes both into the
 * SQL of the products without a sequence and into the filter line of the report. The grid's three
 * text columns are printed one line per row, fetched by field name.
 */
#include "mps/consultas/frmConMPSEis.h"

#include "common/base/TextoOps.h"
#include "mps/consultas/AnaliseMSV.h"
#include "mps/consultas/TelaAnaliseMSV.h"
#include "platform/Impressora.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

ColunaConsulta Aparada(const char* titulo, const char* campo)
{
    // Only the pointer `campo` is captured, so it must outlive the form's columns, as a literal
    // does.
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([campo](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(N(campo)));
    });
}

} // namespace

frmConMPSEis::frmConMPSEis(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmConMPSEis"_s, N("Produtos no MSV sem Seqüência de Produção"), pai)
{
    resize(860, 560);
    DefinicaoConsulta d;
    // DatasDeEntrega creates the boxes under the very names PeriodoDosFiltros reads.
    d.filtros = DatasDeEntrega(N("Entrega"));
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return analisemsv::SqlProdutosSemSequencia(c, PeriodoDosFiltros(v)); };
    d.colunas = {Aparada("Aplicação", "Aplicacao"), Aparada("Produto", "CodigoItem"), Aparada("Descrição", "Descricao")};
    d.semMovimento = false;
    d.completaGrade = SemInformacao;
    d.colunaElastica = N("Descricao");
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.relatorio.orientacao = plat::Retrato;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = N("PRODUTOS NO MSV SEM SEQÜÊNCIA DE PRODUÇÃO");
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        return analisemsv::TextoPeriodo(N("ENTREGA "), PeriodoDosFiltros(f.valores()));
    };
    // The titles start at columns 1, 18 and 36, where the row callback below places its cells.
    d.relatorio.titulos = N("APLICAÇÃO        PRODUTO           DESCRIÇÃO ");
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        QString linha;
        Coloca(linha, 1, f.celula(l, N("Aplicacao")));
        Coloca(linha, 18, f.celula(l, N("CodigoItem")));
        // Cut to 55 characters, the description ends at column 90 at the latest.
        Coloca(linha, 36, f.celula(l, N("Descricao")).left(55));
        return linha;
    };
    declara(std::move(d));
}

} // namespace qor
