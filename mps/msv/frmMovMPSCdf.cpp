/*
 * Describes a query form as data and leaves its running to the FormConsulta base. The constructor
 * fills one DefinicaoConsulta with the filters, the SQL builder, the columns and the actions, and
 * hands it over with declara. The percentage typed by the planner is read by Percentual twice,
 * once in the box's check and again when the SQL is built. The button and the double click both
 * end in Finaliza, which turns rows back into delivery keys for FinalizaEntregas, so the key
 * fields must stay among those each row keeps.
 */
#include "mps/msv/frmMovMPSCdf.h"

#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "common/base/Numeros.h"
#include "mps/msv/ConsultasEncerramento.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ModMSV;

namespace {

// These names tie a control's declaration to its later look-ups: the same constant creates the box
// or option and reads its value in the SQL builder.
const QString kData0 = u"optData0"_s;

const QString kFinal = u"txtFinal"_s;

const QString kInicial = u"txtInicial"_s;
const QString kPercentual = u"txtPercAceite"_s;
const QString kPrevista = u"optData1"_s;

// The percentage as typed or as the box shows it ("20", "20,00", "20.5"); not numeric: ok false.
double Percentual(const QString& texto, bool* ok)
{
    // The flag tells a typed zero from text that is no number: both return 0.0, but only the typed
    // zero sets ok to true.
    const std::optional<double> v = NumeroDigitado(texto);
    *ok = v.has_value();
    return v.value_or(0.0);
}

// "% de Aceite": from 0 to 100, shown with two decimals; 100 may list deliveries not yet
// started, so the planner confirms it.
Conferencia ConferePercentual(FormConsulta& f)
{
    QLineEdit* e = f.caixa(kPercentual);
    bool ok = false;
    const double p = Percentual(e->text(), &ok);
    // ok has to be tested as well as the range, because text that is not numeric comes back as 0
    // and would pass. Both ends are accepted: 0 and 100 go through, -1 and 100.5 are refused.
    if (!ok || p < 0 || p > 100)
        return Recusa{u"Percentual de aceite inválido. Verifique e corrija"_s, e};
    // The box is rewritten before the question below, so the planner answers with the two-decimal
    // value in view; "20" becomes "20,00", which Percentual can read again.
    e->setText(NumeroTela(p, 2));
    if (p == 100)
        return Recusa::Pergunta(u"O percentual informado podera selecionar entregas não iniciadas.\n\r"
                                               "Deseja prosseguir ? \n\r "_s,
                                e);
    return {};
}

QString Dica(const char* data)
{
    return u"Informação será selecionada pela data de "_s + QString::fromUtf8(data);
}

// Finalises the deliveries of the rows (their keys as read).
QString Finaliza(Contexto& c, const QVector<Registro>& linhas)
{
    // Each key is filled by position, so the order here must follow the members of ChaveEntrega.
    // The five names are those listed in d.campos; change both together.
    QVector<ChaveEntrega> chaves;
    for (const Registro& r : linhas)
        chaves.append({r.texto(u"Aplicacao"_s), r.texto(u"Produto"_s),
                       r.texto(u"Revisao"_s), r.texto(u"Contratual"_s),
                       r.texto(u"Prioridade"_s)});
    FinalizaEntregas(c, chaves);
    return {};
}

} // namespace

frmMovMPSCdf::frmMovMPSCdf(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSCdf"_s, u"Finalizar Entregas"_s, pai)
{
    DefinicaoConsulta d;
    // The date range has to be the first entry: d.filtros.first() below puts the changing label on
    // its first filter.
    d.filtros = FaixaDeDatas(kInicial, kFinal, u"Contratual"_s,
                             u"Informe a data de inicial. F2 - Consulta Calendário."_s,
                             u"Informe a data final. F2 - Consulta Calendário."_s);
    // "Data": which dates the range filters; the range's label follows the choice.
    d.filtros.first()
        .objetoRotulo(u"lblDataInicial"_s)
        .segueOpcoes({{kData0, u"Contratual"_s, 0, {}}, {kPrevista, u"Prevista"_s, 0, {}}},
                     true);
    d.filtros += FiltroConsulta::texto(kPercentual, u"% de Aceite"_s, 5,
                                       u"Informe o percentual de aceite, se houver."_s)
                     .valorInicial(u"0"_s)
                     .deNumero()
                     .objetoRotulo(u"lblPercAceite"_s)
                     .conferida(ConferePercentual)
                     .focoAposEnter(u"cmdConsultar"_s);
    // The option marked at the start, the group's tip and the range's first label are all the
    // contractual date; a new default must change the three together.
    d.grupos = {GrupoConsulta::opcoesDe(u"Frame2"_s, u"Data"_s,
                                        {{kData0, u"Contratual"_s, true, Dica("Contratual")},
                                         {kPrevista, u"Prevista"_s, false, Dica("Prevista")}},
                                        Dica("Contratual"))
                    .ocupando(2)
                    .focoAposClique(kInicial)};
    // Only the planned-date option is tested, so whenever it is not marked the contractual date is
    // used.
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        FiltroFinalizacao f;
        f.data = v.marcado(kPrevista) ? DataFinalizacao::Prevista : DataFinalizacao::Contratual;
        f.inicial = v[kInicial];
        f.final = v[kFinal];
        bool ok = false;
        // ok is not looked at here: text that is not numeric counts as 0 percent.
        f.percentual = Percentual(v[kPercentual], &ok);
        return SqlEntregasAFinalizar(c, f);
    };
    // Dates and quantities are ordered by value because their shown text would sort wrongly: as
    // text, "100,00" comes before "20,00".
    d.colunas = {
        ColunaConsulta::texto(u"Aplicação"_s, u"Aplicacao"_s),
        ColunaConsulta::texto(u"Produto"_s, u"Produto"_s),
        ColunaConsulta::texto(u"Descrição"_s, u"Descricao"_s),
        ColunaConsulta::data(u"Contratual"_s, u"Contratual"_s).ordenadaPeloValor(),
        ColunaConsulta::data(u"Prevista"_s, u"Prevista"_s).ordenadaPeloValor(),
        ColunaConsulta::numero(u"Qtd. Encomendada"_s, u"QtdEncomendada"_s).ordenadaPeloValor(),
        ColunaConsulta::numero(u"Qtd. Entregue"_s, u"QtdEntregue"_s).ordenadaPeloValor(),
        ColunaConsulta::numero(u"Saldo"_s, u"Saldo"_s).ordenadaPeloValor(),
        ColunaConsulta::texto(u"Status"_s, u"Status"_s, AlinCentro),
        ColunaConsulta::texto(u"Tipo"_s, u"TipoEmpresa"_s, AlinCentro),
        ColunaConsulta::texto(u"Empresa"_s, u"CodigoEmpresa"_s),
        ColunaConsulta::texto(u"Razão Social"_s, u"RazaoSocial"_s),
    };
    // The key of the delivery on each row.
    d.campos = {u"Aplicacao"_s, u"Produto"_s, u"Revisao"_s,
                u"Contratual"_s, u"Prioridade"_s};
    d.imprimeEExporta = false;
    d.dicaGrade = u"Consultando entregas conforme parâmetros solicitados, selecione o campo para ordenação, "
                                 "selecione a linha para finalizar a entrega. F2-Copia seleção"_s;
    // The two fixed columns are the first two declared above, application and product, so
    // reordering the columns changes what is fixed.
    d.colunasFixas = 2;
    d.colunaElastica = u"RazaoSocial"_s;
    // Both finalise the rows of the last query and read the list again with the filters as they stand.
    d.acoes = {AcaoConsulta::escrita(u"cmdEncerrar"_s, u"Fi&nalizar"_s,
                                     u"Finalizar todas as Entregas."_s,
                                     [](Contexto& c, QVector<Registro>& linhas) { return Finaliza(c, linhas); })
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .perguntando(u"Deseja finalizar todas as entregas ? \n\r "_s)
                   .recusandoSemLinhas(u"Não há entregas a finalizar."_s)
                   .recarregaSemChecar()};
    // Unlike the button, this action does not ask for the listed rows as its reach, and it has
    // neither caption nor tip.
    d.duploClique = AcaoConsulta::escrita(u"FinalizaLinha"_s, QString(), QString(),
                                          [](Contexto& c, QVector<Registro>& linhas) { return Finaliza(c, linhas); })
                        .perguntando(u"Deseja finalizar esta entrega ? \n\r "_s)
                        .recarregaSemChecar();
    // d is moved away here, so it must be complete by now and not read afterwards. The percentage
    // box is looked up by name only once the definition is declared.
    declara(std::move(d));
    caixa(kPercentual)->setAlignment(Qt::AlignRight);
}

} // namespace qor
