#include "sfc/manutencao/frmMovSFCOPd.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"

#include <QLineEdit>
#include <QPushButton>
#include "sfc/manutencao/ConsultasOrdens.h"
#include "sfc/manutencao/frmMovSFCAnO.h"
#include "sfc/manutencao/frmMovSFCOPq.h"

namespace qor {

using namespace ManutencaoOP;

namespace {

const QString kExplode = QStringLiteral("chkExplode");
const MensagensData kDatas{kMsgDataInvalidaFormato, QStringLiteral("Data final deve ser maior ou igual a data inicial")};

FonteConsulta Aplicacoes()
{
    return Fonte::lista(QStringLiteral("Selecione uma Aplicação"), [](Contexto& c) { return SqlAplicacoesComOP(c); });
}

FonteConsulta Itens()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit*) {
        f.ctx().gTituloConsulta = QStringLiteral("Selecione um Código de Item");
        AbreBuscaItem(f.ctx(), &f, true, {{ParOP, 0}});
    });
}

// The list's filters (and the range date change's) from the filter values.
FiltroLista Filtro(const ValoresFiltro& v)
{
    FiltroLista f;
    f.aplicacaoIni = Pad(v[QStringLiteral("txtAplicaçãoInicial")], kLargAplicacao);
    f.aplicacaoFim = Pad(v[QStringLiteral("txtAplicaçãoFinal")], kLargAplicacao);
    f.itemIni = Pad(v[QStringLiteral("txtCódigoItemInicial")], kLargItem);
    f.itemFim = Pad(v[QStringLiteral("txtCódigoItemFinal")], kLargItem);
    f.inicioIni = v[QStringLiteral("txtEntregaInicial")];
    f.inicioFim = v[QStringLiteral("txtEntregaFinal")];
    f.necessidadeIni = v[QStringLiteral("txtNecessidadeInicial")];
    f.necessidadeFim = v[QStringLiteral("txtNecessidadeFinal")];
    f.abertas = v.marcado(QStringLiteral("chkTipoRec0"));
    f.emProcesso = v.marcado(QStringLiteral("chkTipoRec1"));
    return f;
}

QString Aparado(const LinhaConsulta& l, const char* campo) { return l.texto(QString::fromUtf8(campo)).trimmed(); }

// A date range of the report's header: both ends, one of them, or none.
QString FaixaImpressa(const QString& nome, const QString& ini, const QString& fim)
{
    if (!ini.isEmpty() && !fim.isEmpty())
        return nome + QStringLiteral(" DE: ") + DataBarras(ini) + QStringLiteral(" ATÉ ") + DataBarras(fim);
    if (!ini.isEmpty())
        return nome + QStringLiteral(" A PARTIR DE: ") + DataBarras(ini);
    if (!fim.isEmpty())
        return nome + QStringLiteral(" ATÉ: ") + DataBarras(fim);
    return nome + QStringLiteral(" : TODAS ");
}

// The report's title: the mode and the statuses ticked as they stand when it prints.
QString TituloRelatorio(const FormConsulta& f)
{
    const bool abertas = f.marcado(QStringLiteral("chkTipoRec0"));
    const bool emProcesso = f.marcado(QStringLiteral("chkTipoRec1"));
    QString t = f.marcado(kExplode) ? QStringLiteral("ORDENS DE PRODUÇÃO EXPLODIDAS - ") : QStringLiteral("ORDENS DE PRODUÇÃO - ");
    if (abertas && emProcesso)
        t += QStringLiteral("STATUS DE OP: ABERTAS E EM PROCESSO");
    else if (abertas)
        t += QStringLiteral("STATUS DE OP: ABERTAS");
    else if (emProcesso)
        t += QStringLiteral("STATUS DE OP: EM PROCESSO");
    return QString(46, QLatin1Char(' ')) + t;
}

// The filter lines: the code ranges as their boxes stand, then the two date ranges.
QStringList FiltrosRelatorio(const FormConsulta& f)
{
    const ValoresFiltro v = f.valores();
    const auto texto = [&v](const char* nome) { return v[QString::fromUtf8(nome)]; };
    QString codigos = QStringLiteral("APLICAÇÃO DE: ") + texto("txtAplicaçãoInicial") + QStringLiteral(" ATÉ ") +
                      texto("txtAplicaçãoFinal");
    Coloca(codigos, 58, QStringLiteral("CÓDIGO DO ITEM DE: ") + texto("txtCódigoItemInicial") + QStringLiteral(" ATÉ ") +
                            texto("txtCódigoItemFinal"));
    QString datas = FaixaImpressa(QStringLiteral("DATA DE INÍCIO"), v[QStringLiteral("txtEntregaInicial")],
                                  v[QStringLiteral("txtEntregaFinal")]);
    Coloca(datas, 58, FaixaImpressa(QStringLiteral("DATA DE NECESSIDADE"), v[QStringLiteral("txtNecessidadeInicial")],
                                    v[QStringLiteral("txtNecessidadeFinal")]));
    return {codigos, datas};
}


// The row of an order generated with a listed one ("Explode OP"): the order's columns without
// its application, the quantities with two decimals.
QVector<ColunaConsulta> Geradas(QVector<ColunaConsulta> k)
{
    k.removeFirst();
    for (ColunaConsulta& c : k)
        c.decimais = 2;
    return k;
}

} // namespace

QString LinhaRelatorioOrdemExplodida(const FormConsulta& f, int l)
{
    const auto cel = [&f, l](const char* nome) { return f.celula(l, QString::fromUtf8(nome)); };
    QString linha;
    Coloca(linha, 1, cel("APLICACAO"));
    Coloca(linha, 17, cel("OP"));
    Coloca(linha, 28, cel("ST"));
    const QString produto = SemBrancosFim(cel("COD_ITEM")) + QLatin1Char('-') + SemBrancosFim(cel("DESCITEM"));
    Coloca(linha, 31, produto.leftJustified(63, QLatin1Char(' '), true));
    Coloca(linha, 95, cel("DataIni"));
    Coloca(linha, 106, cel("HoraIni"));
    Coloca(linha, 112, cel("Necessidade"));
    Coloca(linha, 123, cel("PRODUZIR").rightJustified(16));
    Coloca(linha, 140, cel("PRODUZIDA").rightJustified(16));
    return linha;
}

frmMovSFCOPd::frmMovSFCOPd(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovSFCOPd"), QStringLiteral("Altera Ordens de Produção"), pai)
{
    resize(1000, 640);
    DefinicaoConsulta d;
    d.filtros = FaixaDeCodigos({QStringLiteral("txtAplicaçãoInicial"), QStringLiteral("txtAplicaçãoFinal"),
                                QStringLiteral("Aplicação"), kLargAplicacao,
                                QStringLiteral("Informe a Aplicação inicial. F2 - Consulta Aplicações."),
                                QStringLiteral("Informe a Aplicação final. F2 - Consulta Aplicações."),
                                QStringLiteral("O código da Aplicação inicial deverá ser menor ou igual ao final. "
                                               "Verifique e corrija"),
                                true, Aplicacoes(), {}});
    d.filtros += FaixaDeCodigos({QStringLiteral("txtCódigoItemInicial"), QStringLiteral("txtCódigoItemFinal"),
                                 QStringLiteral("Código de Itens"), kLargItem,
                                 QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens."),
                                 QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens."),
                                 QStringLiteral("O código do Item inicial deverá ser menor ou igual ao final. "
                                                "Verifique e corrija"),
                                 true, Itens(), {}});
    d.filtros += FaixaDeDatas(QStringLiteral("txtEntregaInicial"), QStringLiteral("txtEntregaFinal"),
                              QStringLiteral("Início da OP"),
                              QStringLiteral("Informe a data de início da OP. F2 - Consulta Calendário."),
                              QStringLiteral("Informe a data de início da OP. F2 - Consulta Calendário."), kDatas);
    d.filtros += FaixaDeDatas(QStringLiteral("txtNecessidadeInicial"), QStringLiteral("txtNecessidadeFinal"),
                              QStringLiteral("Necessidade da OP"),
                              QStringLiteral("Informe a data de necessidade da OP inicial. F2 - Consulta Calendário."),
                              QStringLiteral("Informe a data de necessidade da OP final. F2 - Consulta Calendário."), kDatas);
    d.grupos = {GrupoConsulta::marcas(QStringLiteral("fraStatus"), QStringLiteral("Status da OP"),
                                      {{QStringLiteral("chkTipoRec0"), QStringLiteral("Abertas"), true},
                                       {QStringLiteral("chkTipoRec1"), QStringLiteral("Em Processo"), true}},
                                      QStringLiteral("Informe o(s) status da Op a consultar"))
                    .aoMenosUma(QStringLiteral("Pelo menos uma opção deverá ser escolhida"))
                    .ocupando(3),
                GrupoConsulta::marca(kExplode, QStringLiteral("Explode OP"),
                                     QStringLiteral("Selecione para consultar as OPs dependentes"))};
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlListaOrdens(c, Filtro(v)); };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("APLICACAO")).emNegrito(),
        ColunaConsulta::texto(QStringLiteral("OP"), QStringLiteral("OP")).emNegrito(),
        ColunaConsulta::texto(QStringLiteral("ST"), QStringLiteral("Processo"), AlinCentro).comNome(QStringLiteral("ST")).texto(
            [](const LinhaConsulta& l) { return StatusOP(l.texto(QStringLiteral("Processo")), l.texto(QStringLiteral("Encerrada"))); }),
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("COD_ITEM")),
        // Start date and time sort together, either first.
        ColunaConsulta::data(QStringLiteral("Data Início"), QStringLiteral("DataIni"))
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return Aparado(l, "DataIni") + l.texto(QStringLiteral("HoraIni")).left(4); }, true),
        ColunaConsulta::texto(QStringLiteral("Hora Início"), QStringLiteral("HoraIni"), AlinCentro)
            .texto([](const LinhaConsulta& l) { return HoraTela(l.texto(QStringLiteral("HoraIni"))); })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return l.texto(QStringLiteral("HoraIni")).left(4) + Aparado(l, "DataIni"); }, true),
        ColunaConsulta::data(QStringLiteral("Necessidade"), QStringLiteral("Necessidade")).ordenadaPeloValor(),
        ColunaConsulta::numero(QStringLiteral("Qtd. Prevista"), QStringLiteral("PRODUZIR"), 3).ordenadaPeloValor(),
        ColunaConsulta::numero(QStringLiteral("Qtd. Realizada"), QStringLiteral("PRODUZIDA"), 3).ordenadaPeloValor(),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("DESCITEM")),
    };
    d.campos = {QStringLiteral("OP"), QStringLiteral("COD_ITEM"), QStringLiteral("DESCITEM")};
    // "Explode OP": each listed order followed by the orders of its generation run and a blank row.
    d.subLinhas = {[](Contexto& c, const ValoresFiltro& v) { return SqlDerivadas(c, Filtro(v)); }, QStringLiteral("OPORIGEM"),
                   QStringLiteral("OP"), Geradas(d.colunas), [](const FormConsulta& f) { return f.marcado(kExplode); }};
    // Header clicks sort only outside the Explode mode, whose grid says so in its hint.
    d.ordenaQuando = [](const FormConsulta& f) { return !f.marcado(kExplode); };
    d.dicaGradeDe = [](const FormConsulta& f) {
        return f.marcado(kExplode) ? QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a OP para "
                                                    "opções de consulta. F2-Copia seleção")
                                   : QStringLiteral("Selecione a OP para opções de consulta. Selecione a coluna para "
                                                    "ordenação. F2-Copia seleção");
    };
    d.colunaElastica = QStringLiteral("DESCITEM");
    d.minimoExportacao = 2;
    // The dates first after "&Limpar": the codes keep their full range most of the time.
    d.focoAoLimpar = QStringLiteral("txtEntregaInicial");
    d.relatorio.captionMenu = QStringLiteral("3.2.7-. Altera Ordem de Produção");
    d.relatorio.tituloDe = TituloRelatorio;
    d.relatorio.linhasFiltro = FiltrosRelatorio;
    d.relatorio.titulos = QStringLiteral("APLICAÇÃO       OP         ST PRODUTO/ITEM") + QString(56, QLatin1Char(' ')) +
                          QStringLiteral("INÍCIO       NECESSIDADE QTD. A PRODUZIR   QTD. PRODUZIDA");
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.reserva = 3;
    d.relatorio.linha = LinhaRelatorioOrdemExplodida;
    // An order row opens its pop-up; the list stays as it was when the pop-up closes.
    d.detalhe.abreRegistro = [this](FormConsulta& f, const Registro& r) {
        return new frmGridSel1(f.ctx(), Pad(r.aparado(QStringLiteral("OP")), kLargOP), [this](FormBase* detalhe) {
            // The list waits for the detail window and is not read again.
            detalheOP_ = detalhe;
            abreDetalhe(detalhe, false);
        });
    };
    d.detalhe.janelaPropria = true;
    d.detalhe.consultaAoVoltar = false;
    d.acoes = {
        // The order row the grid has current (a generated order or a separator has no record).
        AcaoConsulta::formulario(QStringLiteral("cmdAlteraQtd"), QStringLiteral("&Alterar Qtd. da OP"),
                                 QStringLiteral("Alterar quantidade da OP destacada no grid."),
                                 [](FormConsulta& f, const QVector<Registro>& r) {
                                     return new frmMovSFCOPq(f.ctx(), {r[0].texto(QStringLiteral("OP")), r[0].texto(QStringLiteral("COD_ITEM")),
                                                                       r[0].texto(QStringLiteral("DESCITEM")),
                                                                       r[0].numero(QStringLiteral("PRODUZIR"))});
                                 })
            .recusandoSemLinhas(QStringLiteral("Selecione uma OP no grid para alteração")),
        AcaoConsulta::formulario(QStringLiteral("cmdAntecipa"), QStringLiteral("&Alterar Datas por Faixa"),
                                 QStringLiteral("Atualizar datas de início da OPs por faixa."),
                                 [](FormConsulta& f, const QVector<Registro>&) {
                                     return new frmMovSFCAnO(f.ctx(), OrigemAlteracao::daListaDeOrdens(Filtro(f.valores())));
                                 }),
    };
    declara(std::move(d));
}

} // namespace qor
