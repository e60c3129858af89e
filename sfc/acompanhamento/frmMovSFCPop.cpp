#include "sfc/acompanhamento/frmMovSFCPop.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "sfc/acompanhamento/ProducaoAplicacao.h"
#include "sfc/acompanhamento/TextosRelatorio.h"
#include "sfc/manutencao/frmMovSFCOPd.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <QCheckBox>
#include <QLineEdit>

namespace qor::sfc {

namespace {

// "AB" open, "PR" in process (effectivated), "EN" ended.
QString Status(const OrdemExplodida& o)
{
    const auto marcada = [](const QString& d) { return !d.trimmed().isEmpty() && d.trimmed() != kDataNula; };
    if (marcada(o.encerrada))
        return QStringLiteral("EN");
    return marcada(o.processo) ? QStringLiteral("PR") : QStringLiteral("AB");
}

QVector<ColunaConsulta> Colunas()
{
    using K = ColunaConsulta;
    return {K::texto(QStringLiteral("Aplicação"), QStringLiteral("APLICACAO")),
            K::texto(QStringLiteral("OP"), QStringLiteral("OP")),
            K::texto(QStringLiteral("ST"), QStringLiteral("ST"), AlinCentro),
            K::texto(QStringLiteral("Produto"), QStringLiteral("COD_ITEM")),
            K::data(QStringLiteral("Data Início"), QStringLiteral("DataIni")),
            K::texto(QStringLiteral("Hora Início"), QStringLiteral("HoraIni"), AlinCentro),
            K::data(QStringLiteral("Necessidade"), QStringLiteral("Necessidade")),
            K::numero(QStringLiteral("Qtd. Prevista"), QStringLiteral("PRODUZIR"), 2),
            K::numero(QStringLiteral("Qtd. Realizada"), QStringLiteral("PRODUZIDA"), 2),
            K::texto(QStringLiteral("Descrição"), QStringLiteral("DESCITEM"))};
}

// A listed order keeps its number as the row's record and shows its application and number in
// bold; an order of its run shows no application; the row after a run is blank.
LinhaCalculada Linha(const OrdemExplodida& o)
{
    LinhaCalculada l;
    if (o.tipo == OrdemExplodida::Separador)
        return l;
    const auto celula = [&l](const char* nome, const QString& texto) { l.celulas.insert(QString::fromUtf8(nome), texto); };
    if (o.tipo == OrdemExplodida::Listada) {
        celula("APLICACAO", o.aplicacao);
        l.negritos.insert(QStringLiteral("APLICACAO"), true);
        l.negritos.insert(QStringLiteral("OP"), true);
        l.registro.define(QStringLiteral("OP"), o.op);
    }
    celula("OP", o.op);
    celula("ST", Status(o));
    celula("COD_ITEM", o.item);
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
    : FormAcompanhamento(c, QStringLiteral("frmMovSFCPop"), QStringLiteral("Ordens de Produção Explodidas"), pai)
{
    DefinicaoConsulta d;
    d.filtros = aplicacoes();
    d.filtros += itensEDatas();
    d.colunas = Colunas();
    // The first screenful comes while the rest is read: each listed order, under one that
    // opened a run the run's other orders, then a blank row.
    d.linhasEmPassos = [this](FormConsulta& f) {
        return PartesDoLeitor(std::make_shared<LeituraExplodidas>(f.ctx(), filtro()), Linha);
    };
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = QStringLiteral("DESCITEM");
    d.dicaGrade = QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.minimoExportacao = 2;
    d.focoAoLimpar = QStringLiteral("txtEntregaInicial");
    d.relatorio.captionMenu = QStringLiteral("3.3.4.5-. Ordens de Produção Explodidas");
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        const StatusOP s = status();
        QString ticados = s.abertas ? QStringLiteral("ABERTAS") : QString();
        if (s.emProcesso)
            ticados += QStringLiteral(" EM PROCESSO");
        if (s.encerradas)
            ticados += QStringLiteral(" ENCERRADAS");
        return LinhaEm({{1, QStringLiteral("ORDENS DE PRODUÇÃO EXPLODIDAS - STATUS DE OP: ")}, {47, ticados}});
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroExplodidas f = filtro();
        return QStringList{
            LinhaEm({{1, QStringLiteral("APLICAÇÃO DE: ") + f.aplicacaoInicial + QStringLiteral(" ATÉ ") + f.aplicacaoFinal},
                     {58, QStringLiteral("CÓDIGO DO ITEM DE: ") + f.itemInicial + QStringLiteral(" ATÉ ") + f.itemFinal}}),
            LinhaEm({{1, TextoDatasAcomp(QStringLiteral("DATA DE INÍCIO"), f.inicioInicial, f.inicioFinal)},
                     {58, TextoDatasAcomp(QStringLiteral("DATA DE NECESSIDADE"), f.necessidadeInicial, f.necessidadeFinal)}})};
    };
    d.relatorio.titulos = LinhaEm({{1, QStringLiteral("APLICAÇÃO")}, {17, QStringLiteral("OP")}, {28, QStringLiteral("ST PRODUTO/ITEM")},
                                   {99, QStringLiteral("INÍCIO")}, {112, QStringLiteral("NECESSIDADE")},
                                   {124, QStringLiteral("QTD. A PRODUZIR")}, {142, QStringLiteral("QTD. PRODUZIDA")}});
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.linha = LinhaRelatorioOrdemExplodida;
    declaraAcompanhamento(std::move(d));
    adicionaStatus({true, true, false});
}

FiltroExplodidas frmMovSFCPop::filtro() const
{
    FiltroExplodidas f;
    static_cast<FiltroItensEDatas&>(f) = valoresItensEDatas();
    std::tie(f.aplicacaoInicial, f.aplicacaoFinal) = faixaAplicacoes();
    f.status = status();
    return f;
}

} // namespace qor::sfc
