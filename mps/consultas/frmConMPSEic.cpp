/*
 * Assembles a query form from one declaration: the constructor fills a DefinicaoConsulta with
 * filters, statement, columns and report, then hands it to declara. The marked options and typed
 * values pass through Filtro into the SQL of the deliveries, while the F2 list of families reads
 * the same date choice and period, so both work on one selection. The report takes its text from
 * the grid's cells by column name, which ties the field names of the columns to those used in the
 * print callbacks. Clearing the form is overridden so that the family range survives it.
 */
#include "mps/consultas/frmConMPSEic.h"

#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "mps/consultas/AnaliseMSV.h"
#include "mps/consultas/TelaAnaliseMSV.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace analisemsv;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// These two names must keep the same text as kEntregaPrevistaInicial and kEntregaPrevistaFinal in
// TelaAnaliseMSV.h: the boxes are created under the names here, but PeriodoDosFiltros reads them
// under those.
const QString kInicial = u"txtEntregaInicial"_s;
const QString kFinal = u"txtEntregaFinal"_s;
const QString kFamiliaInicial = u"txtFamiliaInicial"_s;
const QString kFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kContratual = u"optData0"_s;
const QString kPrevista = u"optData1"_s;
const QString kCompras = u"optTipoPlano1"_s;

DataEntrega Data(bool prevista) { return prevista ? DataEntrega::Prevista : DataEntrega::Contratual; }

QString DicaData(const QString& data, const char* ponta)
{
    return N("Informe a data ") + data + N(" ") + N(ponta) + N(". F2 - Consulta Calendário.");
}

// Only the second option of each group is tested; the first is what remains when it is unmarked.
// With "Prevista" and "Compras" both unmarked the result is contractual dates and producao = true.
FiltroNaoCriticas Filtro(const ValoresFiltro& v)
{
    FiltroNaoCriticas f;
    f.data = Data(v.marcado(kPrevista));
    f.periodo = PeriodoDosFiltros(v);
    f.familiaInicial = v[kFamiliaInicial];
    f.familiaFinal = v[kFamiliaFinal];
    f.producao = !v.marcado(kCompras);
    return f;
}

// F2 on a family box: the families with deliveries in the period of the chosen date.
FonteConsulta Familias()
{
    // The values are read inside the callback, not when the form is built, so the list follows the
    // date choice and period on the form at the moment it is opened.
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        const ValoresFiltro v = f.valores();
        AbreListaSelecao(f.ctx(), e, N("Selecione uma Família de Vendas"),
                         SqlFamiliasComEntregas(f.ctx(), Data(v.marcado(kPrevista)), PeriodoDosFiltros(v)));
    });
}

// A text column shown without its trailing blanks. The callback keeps the pointer `campo`, not a
// copy of its characters, and runs after this function has returned, so callers must pass string
// literals.
ColunaConsulta Aparada(const char* titulo, const char* campo, int alinhamento = AlinEsquerda)
{
    return ColunaConsulta::texto(N(titulo), N(campo), alinhamento).texto([campo](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(N(campo)));
    });
}


} // namespace

frmConMPSEic::frmConMPSEic(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmConMPSEic"_s, N("Entregas no MSV não criticas"), pai)
{
    resize(1000, 600);
    DefinicaoConsulta d;
    // "Data" chooses which dates the period filters (and the rows' order); the period's label
    // and hints follow the choice, its dates stay.
    d.filtros = FaixaDeDatas(kInicial, kFinal, N("Contratual"), DicaData(N("Contratual"), "inicial"),
                             DicaData(N("Contratual"), "final"));
    d.filtros[0].objetoRotulo(N("lblDataInicial"));
    const char* const pontas[] = {"inicial", "final"};
    // Filters 0 and 1 are the two date boxes, the only ones present at this point. The period has
    // a single label, so its text goes with the initial box and the final one passes an empty
    // string; the hints differ for both. For i = 1 and "Prevista" the hint reads "Informe a data
    // Prevista final. F2 - Consulta Calendário."
    for (int i = 0; i < 2; ++i)
        d.filtros[i].segueOpcoes({{kContratual, i == 0 ? N("Contratual") : QString(), 0, DicaData(N("Contratual"), pontas[i])},
                                  {kPrevista, i == 0 ? N("Prevista") : QString(), 0, DicaData(N("Prevista"), pontas[i])}},
                                 true);
    d.filtros += FaixaDeCodigos({kFamiliaInicial, kFamiliaFinal, N("Família de Vendas"), kLargFamilia,
                                 N("Informe a Família de Vendas inicial. F2 - Consulta Famílias de Vendas com data "
                                   "contratual/entregas no período informado."),
                                 N("Informe a Família de Vendas Final. F2 - Consulta Famílias de Vendas com data "
                                   "contratual/entregas no período informado."),
                                 N("O código da família inicial deverá ser menor ou igual ao final. Verifique e corrija"),
                                 true, Familias(), {}});
    d.grupos = {GrupoConsulta::opcoesDe(N("optData"), N("Data"),
                                        {{kContratual, N("Contratual"), true,
                                          N("Informação será selecionada pela data de Contratual")},
                                         {kPrevista, N("Prevista"), false,
                                          N("Informação será selecionada pela data de Entrega Prevista")}},
                                        {})
                    .ocupando(2)
                    .focoAposClique(kInicial),
                GrupoConsulta::opcoesDe(N("optTipoPlano"), N("Tipo de Plano"),
                                        {{N("optTipoPlano0"), N("Produção"), true}, {kCompras, N("Compras"), false}}, {})
                    .ocupando(2)
                    .sobOAnterior()};
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlEntregasNaoCriticas(c, Filtro(v)); };
    d.colunas = {
        Aparada("Aplicação", "Aplicacao"),
        Aparada("Produto", "CodigoItem"),
        Aparada("Descrição", "Descricao"),
        ColunaConsulta::data(N("Data Contratual"), N("Contratual")).ordenadaPeloValor(),
        ColunaConsulta::data(N("Data Entrega"), N("Entrega")).ordenadaPeloValor(),
        ColunaQuantidade("Qtd. Encomendada", "QtdEncomendada"),
        ColunaQuantidade("Qtd. Entregue", "QtdEntregue"),
        ColunaQuantidade("Saldo", "Saldo"),
        Aparada("Nº do Evento principal", "Evento", AlinCentro).ordenadaPeloValor([](const LinhaConsulta& l) {
            // The column holds text, so its order is taken from the number instead: event 9 comes
            // before event 10, which a comparison of texts would reverse.
            return QVariant(l.numero(N("Evento")));
        }),
    };
    // The two settings go together: SemInformacao writes its message into the blank row left after
    // the heading rows, and that row is there when semMovimento is false.
    d.semMovimento = false;
    d.completaGrade = SemInformacao;
    d.colunaElastica = N("Descricao");
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.focoAoLimpar = kContratual;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [](const FormConsulta& f) {
        // The fixed part takes 29 characters, so the plan's name at column 31 follows it after one
        // blank.
        QString t = N("ENTREGA NO MSV NÃO CRITICAS -");
        Coloca(t, 31, f.marcado(kCompras) ? N("PLANO DE COMPRAS") : N("PLANO DE PRODUÇÃO"));
        return t;
    };
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        QString l = v.marcado(kPrevista) ? N("ENTREGA    ") : N("CONTRATUAL ");
        Coloca(l, 13, TextoPeriodo({}, PeriodoDosFiltros(v)));
        Coloca(l, 41, N("FAMÍLIA DE : ") + v[kFamiliaInicial] + N(" ATÉ ") + v[kFamiliaFinal]);
        return l;
    };
    // The 34 blanks bring the quantity titles to end at columns 119, 137 and 155, the same ends
    // given to ColocaQuantidades below. A change to a title or to the blanks has to be matched
    // there.
    d.relatorio.titulos = N("APLICAÇÃO        PRODUTO           CONTRATUAL   ENTREGA  EVENTO PRIN.") + QString(34, QLatin1Char(' ')) +
                          N("QTD. ENCOMENDADA     QTD. ENTREGUE             SALDO");
    // Two lines a delivery: its keys, dates, event and quantities, then the description.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        QString primeira;
        Coloca(primeira, 1, f.celula(l, N("Aplicacao")));
        Coloca(primeira, 18, f.celula(l, N("CodigoItem")));
        Coloca(primeira, 36, f.celula(l, N("Contratual")));
        Coloca(primeira, 47, f.celula(l, N("Entrega")));
        Coloca(primeira, 58, f.celula(l, N("Evento")));
        // The quantities go in last because ColocaQuantidades measures the room left after the
        // text already on the line. A text of eight characters in the first field starts at 119 -
        // 8 + 1 = 112, or further right if the event reaches that far.
        ColocaQuantidades(primeira, {119, 137, 155},
                          {f.celula(l, N("QtdEncomendada")), f.celula(l, N("QtdEntregue")), f.celula(l, N("Saldo"))});
        QString segunda;
        // The description starts under the product code and is cut to 55 characters, so it fills
        // columns 18 to 72 at most.
        Coloca(segunda, 18, f.celula(l, N("Descricao")).left(55));
        return QStringList{primeira, segunda};
    };
    declara(std::move(d));
}

// "&Limpar" keeps the families typed.
void frmConMPSEic::limpaFiltros()
{
    // The texts are copied before the base class clears the boxes and put back afterwards; read
    // after the call, they would already be lost.
    const QString inicial = caixa(kFamiliaInicial)->text(), final = caixa(kFamiliaFinal)->text();
    FormConsulta::limpaFiltros();
    caixa(kFamiliaInicial)->setText(inicial);
    caixa(kFamiliaFinal)->setText(final);
}

} // namespace qor
