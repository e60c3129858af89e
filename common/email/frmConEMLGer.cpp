/*
 * Declares a query form as data: filters, checks, statement, columns, record key, double-click
 * action and report are gathered in one DefinicaoConsulta and handed to the base form. The filter
 * values pass through Filtro into the statement, and the column functions turn its rows into
 * cells. A record keeps the K_ fields, from which Chave rebuilds the message key so that Abre can
 * query the body. Attachments and the printed list work from the cells as displayed instead.
 */
#include "common/base/Textos.h"
#include "common/email/frmConEMLGer.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/email/frmConsTextoVarEm.h"
#include "platform/Processos.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// These names both declare the filters in the constructor and read their values in Filtro, so the
// two places must go on sharing the constants.
const QString kAssunto = u"txtAssunto"_s;
const QString kDe = u"txtDe"_s;
const QString kFinal = u"txtFinal"_s;
const QString kHoraFinal = u"txtHoraFinal"_s;
const QString kHoraInicio = u"txtHoraInicio"_s;
const QString kInicial = u"txtInicial"_s;
const QString kMensagem = u"txtMensagem"_s;
const QString kPara = u"txtPara"_s;

QString N(const char* t) { return QString::fromUtf8(t); }
const QString kEnviadas = N("chkConcluido0"), kRecebidas = N("chkConcluido1");

FiltroConsulta Padrao(const QString& nome, const char* rotulo, const char* dica)
{
    return PadraoFiltro(nome, N(rotulo), 55, N(dica));
}

email::FiltroEmail Filtro(const ValoresFiltro& v)
{
    // Filled by position in the field order of FiltroEmail. Most fields are strings, so two values
    // swapped here would still compile and search the wrong column.
    return {DataTela(v[kInicial]), Digitos(v[kHoraInicio]), DataTela(v[kFinal]),
            Digitos(v[kHoraFinal]), v.marcado(kEnviadas), v.marcado(kRecebidas), v[kAssunto],
            v[kMensagem], v[kDe], v[kPara]};
}

// A heading that names the kinds queried.
std::function<QString(const ValoresFiltro&)> PelosTipos(const char* ambos, const char* re, const char* en)
{
    // Evaluated against the filter values passed in, not when declared. For "De/Para", "De",
    // "Para": both kinds marked give "De/Para", only received gives "De", otherwise "Para". The
    // pointers are captured as they are, so the arguments must be string literals or live as long
    // as the form.
    return [=](const ValoresFiltro& v) {
        return N(v.marcado(kEnviadas) && v.marcado(kRecebidas) ? ambos : v.marcado(kRecebidas) ? re : en);
    };
}

QString DataHora(const LinhaConsulta& l, const char* campo, const char* formato)
{
    // A value that is no valid date-time shows as an empty cell.
    const QDateTime d = email::DataHoraLida(l.registros().campo(N(campo)));
    return d.isValid() ? d.toString(N(formato)) : QString();
}

ColunaConsulta Texto(const char* titulo, const char* campo, std::function<QString(const QString&)> f = {})
{
    // The field name and f are captured by value because the column keeps the function after this
    // call returns. The conversion runs before the trailing blanks are cut.
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([k = N(campo), f](const LinhaConsulta& l) {
        return SemBrancosFim(f ? f(l.texto(k)) : l.texto(k));
    });
}

email::ChaveEmail Chave(const Registro& r) { return email::ChaveDe([&r](const QString& k) { return r.texto(k); }); }

// A double-click: an attachment (its path as shown) to the desktop's opener, any other cell
// the body in the viewer.
Conferencia Abre(FormConsulta& f, const Registro& r, const QString& coluna)
{
    if (coluna == QLatin1String("ANEXO1") || coluna == QLatin1String("ANEXO2")) {
        // Only an existing regular file, handed to the opener as one argument.
        const QString caminho = f.celula(r.linha(), coluna), arquivo = email::ArquivoAnexo(caminho);
        // A blank cell does nothing and is no error. A path that names no existing file, or one
        // the opener fails on, gives the refusal; the opener is not called without a file.
        if (!caminho.trimmed().isEmpty() && (arquivo.isEmpty() || !plat::AbreDocumento(arquivo)))
            return Recusa{N("Anexo do email se encontra em local inválido, verifique e corrija."), nullptr, plat::Icone::Nenhum};
        return {};
    }
    f.ctx().gTituloConsulta = N("Consulte o corpo da mensagem");
    // Returns only when the viewer is closed; the statement finds the message by its stored key,
    // not by the displayed texts.
    MostraTextoConsulta(f.ctx(), f.ctx().gTituloConsulta, email::SqlCorpoEmail(f.ctx(), Chave(r)), &f);
    return {};
}

} // namespace

frmConEMLGer::frmConEMLGer(Contexto& c, QWidget* pai)
    : FormConsulta(c, N("frmConEMLGer"), N("Consulta e-mails Enviados/Recebidos"), pai)
{
    resize(1000, 640);
    setProperty("qorDatasOpcionais", true);
    setWindowTitle(N("Consulta e-mails Enviados/Recebidos - ") + c.gMatricula.trimmed() + N(" (") +
                   c.gNomeEmpresa.trimmed() + N(") - ") + DataServidor(c).toString(N("dd/MM/yyyy HH:mm:ss")));
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kInicial, kFinal, N("Registro"), N("Informe a data inicial. F2 - Consulta Calendário."),
                             N("Informe a data final. F2 - Consulta Calendário."),
                             {N("Data inválida, formato incorreto"), N("Data final deve ser maior ou igual a data inicial")});
    // last() is the end of the range just added, so its label must be set before further filters
    // are appended; the same holds for the hours below.
    d.filtros.last().aoLado(N("até")).objetoRotulo(N("lblAte"));
    d.filtros += FaixaDeHoras(kHoraInicio, kHoraFinal, kInicial, kFinal, N("Hora"),
                              N("Informe a hora inicial se desejado."), N("Informe a hora final se desejado."),
                              {N("Hora inválida. Corrija e tente novamente."),
                               N("Para informar a hora deverá ser informada a data. Corrija e tente novamente."),
                               N("Hora inicial maior que hora final. Corrija e tente novamente.")});
    d.filtros.last().aoLado(N("até")).objetoRotulo(N("lblHoraFinal"));
    d.filtros += {
        Padrao(kAssunto, "Assunto", "Informe o texto do assunto a consultar, informar % para determinar a seleção."),
        Padrao(kMensagem, "Mensagem", "Informe o texto da mensagem a consultar, informar % para determinar a seleção."),
        Padrao(kDe, "De", "Informe o e-mail de envio, informar % para determinar a seleção."),
        Padrao(kPara, "Para/Cc/Cco", "Informe o e-mail para envio (Para/Cc/Cco), informar % para determinar a seleção."),
    };
    d.grupos = {GrupoConsulta::marcas(N("fraMensagens"), N("Mensagens"),
                                      {{kEnviadas, N("Enviadas "), true}, {kRecebidas, N("Recebidas "), true}},
                                      N("Selecione o status de email"))
                    .aoMenosUma(N("Pelo menos um status de email deverá ser escolhido"))
                    .ocupando(2)};
    // A user without an address (or a blank one) has no mail to list.
    d.validaFiltros = [](FormConsulta& f) {
        // The declared checks come first, and the address is looked up only when they pass.
        // SqlConsultaEmail requires an address that is not blank, so this refusal must stay ahead
        // of the query.
        return f.validaDeclarados() && ValidacaoDe(f, [&f]() -> Conferencia {
                   return email::EmailDoUsuario(f.ctx()).isEmpty() ? Conferencia(Recusa{N("Não existe e-mail cadastrado para o usuário")})
                                                                   : std::nullopt;
               })();
    };
    // The address is read again here, not carried over from the check.
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return email::SqlConsultaEmail(c, Filtro(v), email::EmailDoUsuario(c)); };
    // The date column sorts by a year-first text, since the displayed form would order by day:
    // "01/02/2024" comes before "02/01/2024" although it is later, while 20240201 and 20240102
    // compare correctly. The attachment cells have their backslashes undoubled, and Abre opens
    // that displayed path.
    d.colunas = {
        ColunaConsulta::texto(N("RE/EN"), N("TIPO"))
            .texto([](const LinhaConsulta& l) { return l.texto(N("TIPO")).trimmed(); })
            .tituloPelosFiltros(PelosTipos("RE/EN", "RE", "EN")),
        Texto("De/Para", "PARAM1").tituloPelosFiltros(PelosTipos("De/Para", "De", "Para")),
        Texto("Assunto", "ASSUNTO"),
        ColunaConsulta::texto(N("Enviado/Recebido em"), N("DATA"), AlinCentro)
            .texto([](const LinhaConsulta& l) { return DataHora(l, "DATA", "dd/MM/yyyy HH:mm"); })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return DataHora(l, "DATA", "yyyyMMddHHmm"); })
            .tituloPelosFiltros(PelosTipos("Enviado/Recebido em", "Recebido em", "Enviado em")),
        Texto("Documento", "DOCUMENTO"),
        Texto("Número", "NUMERO"),
        Texto("Copia Oculta/Para", "PARAM2").tituloPelosFiltros(PelosTipos("Copia Oculta/Para", "Para", "Copia Oculta")),
        Texto("Copia", "COPIA"),
        Texto("Anexo", "ANEXO1", email::DesdobraBarras),
        Texto("Anexo", "ANEXO2", email::DesdobraBarras),
    };
    d.campos = email::CamposChaveEmail();
    // CamposChaveEmail leaves K_DATAEFE out, so it is added here in the fixed text form the key
    // needs; without it Chave could not tell a sent message from a pending one.
    d.registro = [](const LinhaConsulta& l, Registro& r) {
        r.define(N("K_DATAEFE"), email::DataEfeChave(l.registros().campo(N("K_DATAEFE"))));
    };
    d.ascendenteAntes = true;
    d.semMovimento = false;
    d.dicaGrade = N("Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação, o anexo para consulta "
                    "ou outros campos para o corpo da mensagem. F2-Copia seleção");
    d.detalhe.executa = Abre;
    d.relatorio.captionMenu = N("Consulta");
    d.relatorio.confereFiltros = true;
    d.relatorio.tituloDe = [](const FormConsulta& f) { return email::TituloRelatorioEmail(f.marcado(kEnviadas), f.marcado(kRecebidas)); };
    d.relatorio.linhaFiltro = [](const FormConsulta& f) { return email::FiltroRelatorioEmail(Filtro(f.valores())); };
    d.relatorio.titulosDe = [](const FormConsulta& f) { return email::TitulosRelatorioEmail(f.marcado(kEnviadas), f.marcado(kRecebidas)); };
    // Builds the lines from the cells of row l, so the print shows the same formatted dates and
    // paths as the list.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        return email::LinhasRelatorioEmail(email::ListadaDe([&f, l](const QString& k) { return f.celula(l, k); }));
    };
    d.relatorio.reserva = 8;
    d.relatorio.reservaContinuacao = 2;
    d.exporta = false;
    // d is moved away here; settings made on it afterwards would not reach the form.
    declara(std::move(d));
    cmdConsultar()->setToolTip(N("Iniciar a consulta com os parâmetros informados"));
}

email::ChaveEmail frmConEMLGer::chave(int linha) const { return Chave(registro(linha)); }

} // namespace qor
