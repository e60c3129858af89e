/*
 * Declares the MPS analysis screen as data for FormConsulta: filters, row source, columns, printed
 * report, detail form and actions. A query copies the filters into filtros_, runs Analisa into
 * resultado_ and turns the result into grid rows. The report heading, the item's delivery list and
 * the range change all read filtros_, so they follow the last query even when the boxes have been
 * edited since. GravaSugestoes works from the records behind the rows, so the field names set in
 * Linhas must match those it reads.
 */
#include "mps/analise/frmMovMPSMps.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "mps/analise/frmMovMPSAnt.h"
#include "mps/analise/frmMovMPSMset.h"
#include "mps/msv/ModMSV.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace analise;

namespace {

// These names tie a definition to its widget: the constructor declares each control under its name
// and later finds it by the same one. cmdAjustaData and cmdAntecipa are also written out in the
// header's click methods, so a rename must reach both places.
const QString kAntecipa = u"chkAntecipa"_s;
const QString kEstoque = u"chkEstoque"_s;
const QString kBotaoAjustaData = u"cmdAjustaData"_s;
const QString kBotaoAntecipa = u"cmdAntecipa"_s;

// Decodes as UTF-8 because many of these literals hold accented letters.
QString S(const char* t) { return QString::fromUtf8(t); }
const QColor kVermelho(255, 0, 0);
const QString kInicial = S("txtEntregaInicial");
const QString kFinal = S("txtEntregaFinal");
const QString kSubcentro = S("txtSubCentro");

// Both dates required, in order, and at most 100 days counting both ends.
Conferencia ConferePeriodo(FormConsulta& f)
{
    QLineEdit* fim = f.caixa(kFinal);
    // Validity and order come first, so the day count below is only taken from two good dates.
    // Either refusal names the final date's box.
    if (Conferencia r = ConfereDataFinal(f.caixa(kInicial), fim, kMsgDataInvalidaFormato, kMsgDataFinalMenor, true))
        return r;
    const ValoresFiltro v = f.valores();
    if (DiasPeriodo(v[kInicial], v[kFinal]) > kMaxDiasPeriodo)
        return Recusa{S("Intervalo de datas deverá ser até 3 meses."), fim};
    return {};
}

// A row per day a delivery takes, the delivery's key and values in its record (the quantity
// on its first row only).
QVector<LinhaCalculada> Linhas(const ResultadoAnalise& resultado)
{
    QVector<LinhaCalculada> r;
    for (const LinhaAnalise& l : resultado.linhas) {
        // A row stores the index of its delivery, not a copy, so `resultado.entregas` must keep
        // its order between the analysis and this loop.
        const EntregaAnalise& e = resultado.entregas[l.entrega];
        LinhaCalculada x({{S("Aplicacao"), e.aplicacao}, {S("CodigoItem"), e.item}, {S("Descricao"), e.descricao},
                          {S("Revisao"), e.revisao}, {S("Contratual"), e.contratual}, {S("Prioridade"), e.prioridade},
                          {S("Horas"), l.horas}, {S("Sugestao"), l.sugestao}, {S("Data"), e.dataPrevista}, {S("Linha"), l.numero}});
        // A delivery of 500 spread over three days shows 500, blank, blank, so adding up the
        // column counts it once.
        if (l.numero == 1)
            x.registro.define(S("Quantidade"), e.quantidade);
        if (!l.atendida)
            x.cores.insert(S("Horas"), kVermelho);
        r.append(x);
    }
    // Deliveries found but all covered by stock: "Sem movimento", the result buttons enabled.
    if (r.isEmpty() && !resultado.entregas.isEmpty()) {
        // The message is put in the cells and the record is left without an item, which is why the
        // detail lambda opens nothing for this row.
        LinhaCalculada x;
        x.celulas.insert(S("Aplicacao"), kMsgSemMovimento);
        r.append(x);
    }
    return r;
}

// Each delivery's first suggested date as its planned date, where the two differ.
QString GravaSugestoes(Contexto& c, QVector<Registro>& linhas)
{
    QVector<ModMSV::NovaDataPrevista> datas;
    // Row 1 holds the day the delivery starts being made. With suggestions on the 10th, 11th and
    // 12th, only the 10th is written; taking every row would hand over the same key three times. A
    // delivery already planned for the 10th is left out.
    for (const Registro& r : linhas)
        if (r.numero(S("Linha")) == 1 && r.texto(S("Sugestao")) != r.texto(S("Data")))
            datas.append({{r.texto(S("Aplicacao")), r.texto(S("CodigoItem")), r.texto(S("Revisao")),
                           r.texto(S("Contratual")), r.texto(S("Prioridade"))},
                          r.texto(S("Sugestao"))});
    if (!datas.isEmpty())
        ModMSV::GravaDatasPrevistas(c, datas);
    return {};
}

} // namespace

frmMovMPSMps::frmMovMPSMps(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmMovMPSMps"), S("Analise MPS"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kInicial, kFinal, S("Entrega"), S("Informe a data de Entrega inicial. F2 - Consulta Calendário."),
                             S("Informe a data de Entrega final. F2 - Consulta Calendário."), {kMsgDataInvalidaFormato, kMsgDataFinalMenor, true});
    // Attached to the last of the two date filters, the final date, because the check needs both
    // values.
    d.filtros.last().conferida(ConferePeriodo);
    // A subcentre with sequenced products delivered in the period (any status); plain boxes.
    BuscaCodigo subcentro;
    subcentro.largura = kLargSubcentro;
    subcentro.mensagemBranco = S("Subcentro inválido, verifique e corrija");
    // Reads the date boxes when it is called, not when it is declared, so the subcentre is checked
    // against the period on the screen at that moment. The F2 list below does the same.
    const auto temEntregas = [this](Contexto& c, const QString& s) { return SubcentroTemEntregas(c, valores()[kInicial], valores()[kFinal], s); };
    subcentro.exigencias = {{temEntregas, S("Não existem produtos seqüencializados no Master Scheduler de Vendas para este Subcentro.")}};
    subcentro.icone = plat::Icone::Nenhum;
    d.filtros += CodigoComBusca(kSubcentro, S("Subcentro"),
                                S("Informe o código do Subcentro. F2 - Consulta os Subcentros com entregas no período informado."),
                                subcentro, {})
                     .f2(Fonte::lista(S("Selecione um Subcentro"),
                                      [this](Contexto& c) { return SqlSubcentrosAnalise(c, valores()[kInicial], valores()[kFinal], {}, true); }))
                     .focoAposEnter(S("cmdConsultar"));
    d.grupos = {GrupoConsulta::marca(kAntecipa, S("Antecipar as datas das Entregas Previstas"), {}),
                GrupoConsulta::marca(kEstoque, S("Entregas sem Estoque"), {})};
    d.linhas = [this](FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        filtros_ = FiltrosAnalise{v[kInicial], v[kFinal], Pad(v[kSubcentro], kLargSubcentro), v.marcado(kAntecipa),
                                  v.marcado(kEstoque), {}};
        // Emptied before the call: if Analisa throws, resultado() must not pair the previous rows
        // with the new filters set just above.
        resultado_ = ResultadoAnalise{};
        resultado_ = Analisa(f.ctx(), filtros_);
        return Linhas(resultado_);
    };
    d.colunas = {ColunaConsulta::texto(S("Aplicação"), S("Aplicacao")),     ColunaConsulta::texto(S("Produto"), S("CodigoItem")),
                 ColunaConsulta::texto(S("Descrição"), S("Descricao")),     ColunaConsulta::numero(S("Quantidade"), S("Quantidade")),
                 ColunaConsulta::numero(S("Horas"), S("Horas")),            ColunaConsulta::data(S("Data (Sugestão)"), S("Sugestao")),
                 ColunaConsulta::data(S("Data Prevista"), S("Data"))};
    // A delivery's days must stay together and in order. Sorting by a column would part its first
    // row, the one that carries the quantity, from the rows that follow.
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = S("Consultando informações conforme parâmetros solicitados, selecione a entrega para alteração da data. F2-Copia seleção");
    d.colunasFixas = 3;
    d.colunaInicial = 3;
    d.colunaElastica = S("Descricao");
    d.minimoExportacao = 2;
    d.legenda = {S("xDescritivo"), kVermelho, S("Demanda não atendida")};
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = S("PLANO MESTRE");
    // With ten-character dates the period takes 12 + 10 + 5 + 10 = 37 characters. Padding to 40
    // keeps the subcentre in a fixed place and leaves three blanks before it.
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        const QString periodo = S("ENTREGA DE: ") + DataBarras(filtros_.dataIni) + S(" ATÉ ") + DataBarras(filtros_.dataFim);
        return periodo.leftJustified(40, QLatin1Char(' ')) + S("SUBCENTRO : ") + filtros_.subcentro;
    };
    // Heading and row positions must be changed together. Counting from 1, "PRODUTO" and 84 blanks
    // fill 91 characters, so QUANTIDADE stands at 92 to 101, ending where the 13-wide field that
    // starts at 89 ends. DEMANDA ends at 115 in the same way, under the field that starts at 103.
    d.relatorio.titulos = S("PRODUTO") + QString(84, QLatin1Char(' ')) + S("QUANTIDADE       DEMANDA DT SUGESTÃO   DT PREVISTA DT CONTRATUAL");
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        QString t = f.linhaImpressa(l, {{S("CodigoItem"), 1}, {S("Descricao"), 18}, {S("Quantidade"), 89, 13},
                                        {S("Horas"), 103, 13}, {S("Sugestao"), 118}, {S("Data"), 132}});
        // The contractual date has no grid column, so it is taken from the row's record and placed
        // by hand. Ten characters from 146 end at 155, together with the heading's last word.
        Coloca(t, 146, DataBarras(f.registro(l).texto(S("Contratual"))));
        return t;
    };
    // A row of an item opens the MSV deliveries of that item in the analysed period.
    d.detalhe.abreRegistro = [this](FormConsulta& f, const Registro& r) -> FormBase* {
        if (r.aparado(S("CodigoItem")).isEmpty())
            return nullptr;
        // The period is the one queried, not the one now in the boxes, so the list opened matches
        // the row that was chosen.
        return new frmMovMPSMset(f.ctx(), ItemAnalise{r.texto(S("Aplicacao")), r.texto(S("CodigoItem")), r.texto(S("Revisao")),
                                                      filtros_.dataIni, filtros_.dataFim});
    };
    d.acoes = {AcaoConsulta::escrita(kBotaoAjustaData, S("&Alterar Datas Previstas"),
                                     S("Altera a data de previsão pela data de sugestão para os lançamentos no MSV."), GravaSugestoes)
                   .sobre(AcaoConsulta::Alcance::Listadas),
               AcaoConsulta::formulario(kBotaoAntecipa, S("Alterar &Datas por Faixa"), S("Atualizar datas por faixa."),
                                        [this](FormConsulta& f, const QVector<Registro>&) {
                                            // Takes the queried subcentre, already padded to
                                            // kLargSubcentro, and the queried period, which
                                            // becomes the outer limit of the range typed there.
                                            return new frmMovMPSAnt(f.ctx(), {filtros_.dataIni, filtros_.dataFim, filtros_.subcentro});
                                        })
                   .checando([](FormConsulta&) { return true; })};
    // `d` is moved from here and must not be read afterwards. The lookups below need the controls
    // that this declaration describes, so they have to follow it.
    declara(std::move(d));
    txtEntregaInicial = caixa(kInicial);
    txtEntregaFinal = caixa(kFinal);
    txtSubCentro = caixa(kSubcentro);
    chkAntecipa = qobject_cast<QCheckBox*>(marca(kAntecipa));
    chkEstoque = qobject_cast<QCheckBox*>(marca(kEstoque));
    cmdAjustaData = acao(kBotaoAjustaData);
    cmdAntecipa = acao(kBotaoAntecipa);
}

} // namespace qor
