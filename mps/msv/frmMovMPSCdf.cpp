#include "mps/msv/frmMovMPSCdf.h"

#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "common/base/Numeros.h"
#include "mps/msv/ConsultasEncerramento.h"

#include <QLineEdit>

namespace qor {

using namespace ModMSV;

namespace {

const QString kInicial = QStringLiteral("txtInicial");
const QString kPercentual = QStringLiteral("txtPercAceite");
const QString kPrevista = QStringLiteral("optData1");

// The percentage as typed or as the box shows it ("20", "20,00", "20.5"); not numeric: ok false.
double Percentual(const QString& texto, bool* ok)
{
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
    if (!ok || p < 0 || p > 100)
        return Recusa{QStringLiteral("Percentual de aceite inválido. Verifique e corrija"), e};
    e->setText(NumeroTela(p, 2));
    if (p == 100)
        return Recusa::Pergunta(QStringLiteral("O percentual informado podera selecionar entregas não iniciadas.\n\r"
                                               "Deseja prosseguir ? \n\r "),
                                e);
    return {};
}

QString Dica(const char* data)
{
    return QStringLiteral("Informação será selecionada pela data de ") + QString::fromUtf8(data);
}

// Finalises the deliveries of the rows (their keys as read).
QString Finaliza(Contexto& c, const QVector<Registro>& linhas)
{
    QVector<ChaveEntrega> chaves;
    for (const Registro& r : linhas)
        chaves.append({r.texto(QStringLiteral("Aplicacao")), r.texto(QStringLiteral("Produto")),
                       r.texto(QStringLiteral("Revisao")), r.texto(QStringLiteral("Contratual")),
                       r.texto(QStringLiteral("Prioridade"))});
    FinalizaEntregas(c, chaves);
    return {};
}

} // namespace

frmMovMPSCdf::frmMovMPSCdf(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSCdf"), QStringLiteral("Finalizar Entregas"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kInicial, QStringLiteral("txtFinal"), QStringLiteral("Contratual"),
                             QStringLiteral("Informe a data de inicial. F2 - Consulta Calendário."),
                             QStringLiteral("Informe a data final. F2 - Consulta Calendário."));
    // "Data": which dates the range filters; the range's label follows the choice.
    d.filtros.first()
        .objetoRotulo(QStringLiteral("lblDataInicial"))
        .segueOpcoes({{QStringLiteral("optData0"), QStringLiteral("Contratual"), 0, {}}, {kPrevista, QStringLiteral("Prevista"), 0, {}}},
                     true);
    d.filtros += FiltroConsulta::texto(kPercentual, QStringLiteral("% de Aceite"), 5,
                                       QStringLiteral("Informe o percentual de aceite, se houver."))
                     .valorInicial(QStringLiteral("0"))
                     .deNumero()
                     .objetoRotulo(QStringLiteral("lblPercAceite"))
                     .conferida(ConferePercentual)
                     .focoAposEnter(QStringLiteral("cmdConsultar"));
    d.grupos = {GrupoConsulta::opcoesDe(QStringLiteral("Frame2"), QStringLiteral("Data"),
                                        {{QStringLiteral("optData0"), QStringLiteral("Contratual"), true, Dica("Contratual")},
                                         {kPrevista, QStringLiteral("Prevista"), false, Dica("Prevista")}},
                                        Dica("Contratual"))
                    .ocupando(2)
                    .focoAposClique(kInicial)};
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        FiltroFinalizacao f;
        f.data = v.marcado(kPrevista) ? DataFinalizacao::Prevista : DataFinalizacao::Contratual;
        f.inicial = v[kInicial];
        f.final = v[QStringLiteral("txtFinal")];
        bool ok = false;
        f.percentual = Percentual(v[kPercentual], &ok);
        return SqlEntregasAFinalizar(c, f);
    };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("Aplicacao")),
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("Produto")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
        ColunaConsulta::data(QStringLiteral("Contratual"), QStringLiteral("Contratual")).ordenadaPeloValor(),
        ColunaConsulta::data(QStringLiteral("Prevista"), QStringLiteral("Prevista")).ordenadaPeloValor(),
        ColunaConsulta::numero(QStringLiteral("Qtd. Encomendada"), QStringLiteral("QtdEncomendada")).ordenadaPeloValor(),
        ColunaConsulta::numero(QStringLiteral("Qtd. Entregue"), QStringLiteral("QtdEntregue")).ordenadaPeloValor(),
        ColunaConsulta::numero(QStringLiteral("Saldo"), QStringLiteral("Saldo")).ordenadaPeloValor(),
        ColunaConsulta::texto(QStringLiteral("Status"), QStringLiteral("Status"), AlinCentro),
        ColunaConsulta::texto(QStringLiteral("Tipo"), QStringLiteral("TipoEmpresa"), AlinCentro),
        ColunaConsulta::texto(QStringLiteral("Empresa"), QStringLiteral("CodigoEmpresa")),
        ColunaConsulta::texto(QStringLiteral("Razão Social"), QStringLiteral("RazaoSocial")),
    };
    // The key of the delivery on each row.
    d.campos = {QStringLiteral("Aplicacao"), QStringLiteral("Produto"), QStringLiteral("Revisao"),
                QStringLiteral("Contratual"), QStringLiteral("Prioridade")};
    d.imprimeEExporta = false;
    d.dicaGrade = QStringLiteral("Consultando entregas conforme parâmetros solicitados, selecione o campo para ordenação, "
                                 "selecione a linha para finalizar a entrega. F2-Copia seleção");
    d.colunasFixas = 2;
    d.colunaElastica = QStringLiteral("RazaoSocial");
    // Both finalise the rows of the last query and read the list again with the filters as they stand.
    d.acoes = {AcaoConsulta::escrita(QStringLiteral("cmdEncerrar"), QStringLiteral("Fi&nalizar"),
                                     QStringLiteral("Finalizar todas as Entregas."),
                                     [](Contexto& c, QVector<Registro>& linhas) { return Finaliza(c, linhas); })
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .perguntando(QStringLiteral("Deseja finalizar todas as entregas ? \n\r "))
                   .recusandoSemLinhas(QStringLiteral("Não há entregas a finalizar."))
                   .recarregaSemChecar()};
    d.duploClique = AcaoConsulta::escrita(QStringLiteral("FinalizaLinha"), QString(), QString(),
                                          [](Contexto& c, QVector<Registro>& linhas) { return Finaliza(c, linhas); })
                        .perguntando(QStringLiteral("Deseja finalizar esta entrega ? \n\r "))
                        .recarregaSemChecar();
    declara(std::move(d));
    caixa(kPercentual)->setAlignment(Qt::AlignRight);
}

} // namespace qor
