/*
 * Lists the documents behind MRP events, one row per event and document, by adding to the
 * late-events screen. Filters, event columns, drill-down and the first two report lines come from
 * the static methods of frmConCPREvA; this code adds the tick boxes, the document columns and a
 * third report line. The ticks are read through Opcoes for both the SQL statement and the report
 * title. A change to the shared methods therefore changes both screens.
 */
#include "crp/eventos/frmConCPREvD.h"

#include "common/quadro/Grade.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/eventos/EventosAtraso.h"
#include "crp/eventos/frmConCPREvA.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace crp;

namespace {

// The class builds these same names from an index in chkTipoDoc(i) and chkTipoRec(i), so a renamed
// box must change in both places.
const QString kTipoDoc0 = u"chkTipoDoc0"_s;
const QString kTipoDoc1 = u"chkTipoDoc1"_s;
const QString kTipoDoc2 = u"chkTipoDoc2"_s;
const QString kTipoRec0 = u"chkTipoRec0"_s;
const QString kTipoRec1 = u"chkTipoRec1"_s;
const QString kFormConCPREvD = u"frmConCPREvD"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

// Five booleans matched by position: the three document kinds, then the two event states. A swap
// would compile and silently query the wrong kind.
OpcoesDocumentos Opcoes(const ValoresFiltro& v)
{
    return {v.marcado(kTipoDoc0), v.marcado(kTipoDoc1), v.marcado(kTipoDoc2),
            v.marcado(kTipoRec0), v.marcado(kTipoRec1)};
}

// Quantities end under their titles: QtdRequerida runs from 114 to 128 and QtdEfetuada from 130 to
// 144, the last columns of "QTD. REQUERIDA" and "QTD. EFETUADA".
const QVector<CampoRelatorio> kLinhaDocumento{{N("TipoDoc"), 50},       {N("NumDoc"), 53},
                                              {N("DataIniDoc"), 75},    {N("DataEfetDoc"), 91},
                                              {N("UmDoc"), 109},        {N("QtdRequerida"), 114, 15},
                                              {N("QtdEfetuada"), 130, 15}};

} // namespace

frmConCPREvD::frmConCPREvD(Contexto& c, QWidget* pai)
    : FormConsulta(c, kFormConCPREvD, N("Consulta Documentos dos Eventos do MRP"), pai)
{
    resize(1010, 640);
    using K = ColunaConsulta;
    DefinicaoConsulta d;
    d.filtros = frmConCPREvA::FiltrosDeclarados();
    const QString dica = N("Selecione a opção a consultar");
    // Each group needs a tick of its own; a ticked document kind does not make up for two empty
    // event states.
    d.grupos = {GrupoConsulta::marcas(N("fraDocumentos"), N("Documentos"),
                                      {{kTipoDoc0, N("Ordem de Produção"), true},
                                       {kTipoDoc1, N("Requisição de Compra"), true},
                                       {kTipoDoc2, N("Ordem de Compra"), true}},
                                      dica)
                    .aoMenosUma(kMsgUmaOpcao)
                    .ocupando(3),
                GrupoConsulta::marcas(N("fraEventos"), N("Eventos"),
                                      {{kTipoRec0, N("Em Dia"), true}, {kTipoRec1, N("Em Atraso"), true}}, dica)
                    .aoMenosUma(kMsgUmaOpcao)
                    .ocupando(2)};
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        // One row past what the grid takes still comes, so the grid says its capacity is exceeded.
        return SqlDocumentosEventos(c, frmConCPREvA::Filtro(v), Opcoes(v), DiaDeHojeServidor(c), Grade::kLimiteLinhasPadrao);
    };
    // Column order is built by appending: the event's columns, then the document's, then the
    // product's.
    d.colunas = frmConCPREvA::ColunasEvento();
    d.colunas += {K::texto(N("Doc"), N("TipoDoc")),
                  K::texto(N("Número"), N("NumDoc")),
                  K::data(N("Início"), N("DataIniDoc")).ordenadaPeloValor(),
                  K::data(N("Efetivado"), N("DataEfetDoc")).ordenadaPeloValor(),
                  K::texto(N("U/M"), N("UmDoc")),
                  K::numero(N("Qtd. Requerida"), N("QtdRequerida"), 3).ordenadaPeloValor(),
                  K::numero(N("Qtd. Efetuada"), N("QtdEfetuada"), 3).ordenadaPeloValor()};
    d.colunas += frmConCPREvA::ColunasProduto();
    // Passing this form's name makes the detail open on behalf of this screen and not of the
    // late-events one.
    frmConCPREvA::DeclaraDetalheERelatorio(d, kFormConCPREvD);
    d.relatorio.captionMenu = tituloMenu();
    // The title depends on the ticks, so it is worked out from the form's values when asked for,
    // not fixed in the constructor.
    d.relatorio.tituloDe = [](const FormConsulta& f) { return TituloDocumentos(Opcoes(f.valores())); };
    d.relatorio.titulosDe = [](const FormConsulta&) {
        return frmConCPREvA::TitulosEvento()
               << QString(48, QLatin1Char(' ')) +
                      N("DOC NÚMERO                INÍCIO          EFETIVADO         U/M   QTD. REQUERIDA   QTD. EFETUADA");
    };
    d.relatorio.contadorCabecalho = 12;
    d.relatorio.reserva = 4;
    // The third line has to stay last, as its title does, since the first two follow the shared
    // titles.
    d.relatorio.linhas = [](const FormConsulta& f, int linha) {
        return frmConCPREvA::LinhasDoEvento(f, linha) << f.linhaImpressa(linha, kLinhaDocumento);
    };
    declara(std::move(d));
    // The dates only narrow the list: the screen lists without them.
    setProperty("qorDatasOpcionais", true);
}

} // namespace qor
