/*
 * Lists production orders read in steps, placing the other orders of a generation run under the
 * one that opened it, and prints them. The constructor joins two shared groups of filter fields,
 * and filtro() collects their values again together with the status boxes. A query hands that
 * filter to a reader whose rows go one by one through Linha, which keeps nothing between calls and
 * decides by the row's type alone. The report's title and filter lines read the controls when they
 * are printed, not a copy kept from the query.
 */
#include "sfc/acompanhamento/frmMovSFCPop.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "sfc/acompanhamento/ProducaoAplicacao.h"
#include "sfc/acompanhamento/TextosRelatorio.h"
#include "sfc/manutencao/frmMovSFCOPd.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

// "AB" open, "PR" in process (effectivated), "EN" ended.
QString Status(const OrdemExplodida& o)
{
    // A date counts as set only when it is neither blank, spaces included, nor the null date
    // kDataNula; both forms mean "not yet".
    const auto marcada = [](const QString& d) { return !d.trimmed().isEmpty() && d.trimmed() != kDataNula; };
    // The end is tested first because an ended order may also carry its process date: with both
    // set the result is "EN", with the process date alone "PR", with neither "AB".
    if (marcada(o.encerrada))
        return u"EN"_s;
    return marcada(o.processo) ? u"PR"_s : u"AB"_s;
}

QVector<ColunaConsulta> Colunas()
{
    using K = ColunaConsulta;
    return {K::texto(u"Aplicação"_s, u"APLICACAO"_s),
            K::texto(u"OP"_s, u"OP"_s),
            K::texto(u"ST"_s, u"ST"_s, AlinCentro),
            K::texto(u"Produto"_s, u"COD_ITEM"_s),
            K::data(u"Data Início"_s, u"DataIni"_s),
            K::texto(u"Hora Início"_s, u"HoraIni"_s, AlinCentro),
            K::data(u"Necessidade"_s, u"Necessidade"_s),
            K::numero(u"Qtd. Prevista"_s, u"PRODUZIR"_s, 2),
            K::numero(u"Qtd. Realizada"_s, u"PRODUZIDA"_s, 2),
            K::texto(u"Descrição"_s, u"DESCITEM"_s)};
}

// A listed order keeps its number as the row's record and shows its application and number in
// bold; an order of its run shows no application; the row after a run is blank.
LinhaCalculada Linha(const OrdemExplodida& o)
{
    LinhaCalculada l;
    // The blank row after a run: no cells and no record.
    if (o.tipo == OrdemExplodida::Separador)
        return l;
    const auto celula = [&l](const char* nome, const QString& texto) { l.celulas.insert(QString::fromUtf8(nome), texto); };
    // Only a listed order gets a record, so the order number found there tells it from the orders
    // of its run, which show their number as a cell text alone.
    if (o.tipo == OrdemExplodida::Listada) {
        celula("APLICACAO", o.aplicacao);
        l.negritos.insert(u"APLICACAO"_s, true);
        l.negritos.insert(u"OP"_s, true);
        l.registro.define(u"OP"_s, o.op);
    }
    celula("OP", o.op);
    celula("ST", Status(o));
    celula("COD_ITEM", o.item);
    // Dates, times and quantities go in as finished texts; the plain values aren't kept in the
    // row.
    celula("DataIni", DataBarras(o.dataIni));
    celula("HoraIni", HoraTela(o.horaIni));
    celula("Necessidade", DataBarras(o.necessidade));
    celula("PRODUZIR", NumeroTela(o.produzir, 2));
    celula("PRODUZIDA", NumeroTela(o.produzida, 2));
    celula("DESCITEM", o.descricao);
    return l;
}

} // namespace

frmMovSFCPop::frmMovSFCPop(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCPop"_s, u"Ordens de Produção Explodidas"_s, pai)
{
    DefinicaoConsulta d;
    d.filtros = aplicacoes();
    d.filtros += itensEDatas();
    d.colunas = Colunas();
    // The first screenful comes while the rest is read: each listed order, under one that
    // opened a run the run's other orders, then a blank row.
    d.linhasEmPassos = [this](FormConsulta& f) {
        // filtro() is read once, as the query starts. Linha can be passed as a plain function
        // because it needs nothing from the form.
        return PartesDoLeitor(std::make_shared<LeituraExplodidas>(f.ctx(), filtro()), Linha);
    };
    // Sorting would part the orders of a run, and its blank row, from the listed order they belong
    // under.
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = u"DESCITEM"_s;
    d.dicaGrade = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.minimoExportacao = 2;
    d.focoAoLimpar = u"txtEntregaInicial"_s;
    d.relatorio.captionMenu = u"3.3.4.5-. Ordens de Produção Explodidas"_s;
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        const StatusOP s = status();
        // Ticking open and in process gives "ABERTAS EM PROCESSO". The later words bring their own
        // leading blank, so with "in process" alone the text starts with one.
        QString ticados = s.abertas ? u"ABERTAS"_s : QString();
        if (s.emProcesso)
            ticados += u" EM PROCESSO"_s;
        if (s.encerradas)
            ticados += u" ENCERRADAS"_s;
        // The fixed text is 46 characters long, its final blank included, so the ticked statuses
        // follow directly at column 47.
        return LinhaEm({{1, u"ORDENS DE PRODUÇÃO EXPLODIDAS - STATUS DE OP: "_s}, {47, ticados}});
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroExplodidas f = filtro();
        return QStringList{
            LinhaEm({{1, u"APLICAÇÃO DE: "_s + f.aplicacaoInicial + u" ATÉ "_s + f.aplicacaoFinal},
                     {58, u"CÓDIGO DO ITEM DE: "_s + f.itemInicial + u" ATÉ "_s + f.itemFinal}}),
            LinhaEm({{1, TextoDatasAcomp(u"DATA DE INÍCIO"_s, f.inicioInicial, f.inicioFinal)},
                     {58, TextoDatasAcomp(u"DATA DE NECESSIDADE"_s, f.necessidadeInicial, f.necessidadeFinal)}})};
    };
    // These positions have to agree with LinhaRelatorioOrdemExplodida, which lays out the rows;
    // moving a column means changing both.
    d.relatorio.titulos = LinhaEm({{1, u"APLICAÇÃO"_s}, {17, u"OP"_s}, {28, u"ST PRODUTO/ITEM"_s},
                                   {99, u"INÍCIO"_s}, {112, u"NECESSIDADE"_s},
                                   {124, u"QTD. A PRODUZIR"_s}, {142, u"QTD. PRODUZIDA"_s}});
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.linha = LinhaRelatorioOrdemExplodida;
    declaraAcompanhamento(std::move(d));
    adicionaStatus({true, true, false});
}

FiltroExplodidas frmMovSFCPop::filtro() const
{
    FiltroExplodidas f;
    // The cast to the base type assigns just the item and date part of the filter; the application
    // range and the status are filled in by the lines below.
    static_cast<FiltroItensEDatas&>(f) = valoresItensEDatas();
    std::tie(f.aplicacaoInicial, f.aplicacaoFinal) = faixaAplicacoes();
    f.status = status();
    return f;
}

} // namespace qor::sfc
