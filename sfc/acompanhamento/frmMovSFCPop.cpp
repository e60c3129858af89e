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


QString Campo(const LinhaConsulta& l, const char* nome) { return l.texto(QString::fromUtf8(nome)); }

// "AB" open, "PR" in process (effectivated), "EN" ended.
QString Status(const LinhaConsulta& l)
{
    const auto marcada = [](const QString& d) { return !d.trimmed().isEmpty() && d.trimmed() != kDataNula; };
    if (marcada(Campo(l, "Encerrada")))
        return QStringLiteral("EN");
    return marcada(Campo(l, "Processo")) ? QStringLiteral("PR") : QStringLiteral("AB");
}

// The row's columns; a listed order shows its application and number in bold.
QVector<ColunaConsulta> Colunas(bool listada)
{
    using K = ColunaConsulta;
    QVector<K> k;
    if (listada)
        k << K::texto(QStringLiteral("Aplicação"), QStringLiteral("APLICACAO")).emNegrito();
    K op = K::texto(QStringLiteral("OP"), QStringLiteral("OP"));
    if (listada)
        op.emNegrito();
    k << op
      << K::texto(QStringLiteral("ST"), QStringLiteral("Processo"), AlinCentro).comNome(QStringLiteral("ST")).texto(Status)
      << K::texto(QStringLiteral("Produto"), QStringLiteral("COD_ITEM"))
      << K::data(QStringLiteral("Data Início"), QStringLiteral("DataIni"))
      << K::texto(QStringLiteral("Hora Início"), QStringLiteral("HoraIni"), AlinCentro).texto([](const LinhaConsulta& l) {
             return HoraTela(Campo(l, "HoraIni"));
         })
      << K::data(QStringLiteral("Necessidade"), QStringLiteral("Necessidade"))
      << K::numero(QStringLiteral("Qtd. Prevista"), QStringLiteral("PRODUZIR"), 2)
      << K::numero(QStringLiteral("Qtd. Realizada"), QStringLiteral("PRODUZIDA"), 2)
      << K::texto(QStringLiteral("Descrição"), QStringLiteral("DESCITEM"));
    return k;
}


} // namespace

frmMovSFCPop::frmMovSFCPop(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, QStringLiteral("frmMovSFCPop"), QStringLiteral("Ordens de Produção Explodidas"), pai)
{
    DefinicaoConsulta d;
    d.filtros = aplicacoes();
    d.filtros += itensEDatas();
    d.sql = [this](Contexto& x, const ValoresFiltro&) { return SqlOrdensExplodidas(x, filtro()); };
    d.colunas = Colunas(true);
    d.campos = {QStringLiteral("OP")};
    // Under each listed order the other orders of the run it opened, then a blank row.
    d.subLinhas.sql = [this](Contexto& x, const ValoresFiltro&) { return SqlOrdensDaGeracao(x, filtro()); };
    d.subLinhas.pai = QStringLiteral("OPORIGEM");
    d.subLinhas.chave = QStringLiteral("OP");
    d.subLinhas.colunas = Colunas(false);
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
