/*
 * Lists stock coverage per item for one month, with a report and a drill-down. The constructor
 * queries nothing: it fills a DefinicaoConsulta with filters, lambdas and columns and hands it to
 * declara. When a query runs, the rows lambda stores the filters in consultados_ and the analysis
 * in resultado_, then turns its items into records. The drill-down and the report's month line
 * read consultados_, so they describe the last query even if the boxes have been edited since.
 */
#include "mps/demanda/frmConMPSCob.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "mps/demanda/AnaliseDemanda.h"

#include <QDateTime>

#include <cmath>

namespace qor {

using namespace demanda;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// The filter and the mark are declared under these names and read back by them in the rows lambda,
// so both places must use the same constant.
const QString kMes = S("txtDataInicial");
const QString kPrevistas = S("chkOpção");

// Where the report's first line prints each value (right-aligned in its width).
const QVector<CampoRelatorio> kValores{{S("Encomendada"), 35, 13}, {S("Expedicao"), 50, 13}, {S("Vendas"), 65, 13},
                                       {S("Dias"), 79, 5},         {S("Consumo"), 86, 13},   {S("Disponivel"), 101, 13},
                                       {S("Cobertura"), 116, 13},  {S("Producao"), 131, 13}};

} // namespace

frmConMPSCob::frmConMPSCob(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmConMPSCob"), S("Cobertura de Estoque (Demanda do MSV)"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {MesFiltro(kMes, S("Mês"), S("Informe o mês. F2 - Consulta períodos detalhados por Família de Vendas."))
                     .f2(Fonte::meses(S("Selecione um mês (detalhado por família)"), SqlMesesCobertura))
                     .focoAposEnter(S("cmdConsultar"))};
    d.grupos = {GrupoConsulta::marcas(S("fraCobertura"), S("Cobertura de Estoque"),
                                      {{kPrevistas, S("Considerar Vendas Previstas"), false}},
                                      S("Considera as vendas previstas no consumo do mês"))};
    d.linhas = [this](FormConsulta& f) {
        const QString mes = DigitosData(f.caixa(kMes));
        // The box gives month then year, while the analysis takes year then month: "032024"
        // becomes "202403". The date from DataServidor is kept beside it, so the analysis and the
        // drill-down work with the same day.
        consultados_ = {mes.mid(2, 4) + mes.left(2), f.marcado(kPrevistas),
                        DataServidor(f.ctx()).date().toString(S("yyyyMMdd"))};
        resultado_ = AnalisaCobertura(f.ctx(), consultados_);
        QVector<LinhaCalculada> r;
        for (const ItemCobertura& it : resultado_.itens) {
            const QString item = SemBrancosFim(it.item);
            // The keys here are the ones the columns, kValores and the report look up, so renaming
            // one means changing it there too. Days and coverage are cut towards zero, not
            // rounded: 12.9 days is listed as 12. The two markers hold an asterisk or one blank.
            r << LinhaCalculada(Registro{{S("Familia"), SemBrancosFim(it.familia)},
                                         {S("Item"), item},
                                         {S("Descricao"), SemBrancosFim(it.descricao)},
                                         {S("Encomendada"), it.encomendada},
                                         {S("Expedicao"), it.expedicao},
                                         {S("Vendas"), it.vendas},
                                         {S("Dias"), std::trunc(it.diasUteis)},
                                         {S("Consumo"), it.consumoDia},
                                         {S("Disponivel"), it.disponivel},
                                         {S("Cobertura"), std::trunc(it.cobertura)},
                                         {S("Producao"), it.producao},
                                         {S("PrimeiraOp"), it.primeiraOp},
                                         {S("PvAtraso"), it.vendasEmAtraso ? S("*") : S(" ")},
                                         {S("OpProcesso"), it.opEmProcesso ? S("*") : S(" ")}});
        }
        return r;
    };
    // A heading in two lines over a numeric field, sorted by the value; an empty second text, as
    // in "Expedição", leaves the lower line blank.
    const auto numero = [](const char* titulo, const char* campo, const char* segundo) {
        return ColunaConsulta::numero(S(titulo), S(campo), 0).sobTitulo(S(segundo)).ordenadaPeloValor();
    };
    d.colunas = {ColunaConsulta::texto(S("Família"), S("Familia")),
                 ColunaConsulta::texto(S("Produto"), S("Item")),
                 ColunaConsulta::texto(S("Descrição"), S("Descricao")),
                 numero("Quantidade", "Encomendada", "Encomendada"),
                 numero("Expedição", "Expedicao", ""),
                 numero("Vendas", "Vendas", "Previstas"),
                 numero("Dias", "Dias", "Úteis"),
                 numero("Consumo", "Consumo", "Prev. Dia"),
                 numero("Estoque", "Disponivel", "Disponível"),
                 numero("Cobertura", "Cobertura", "Estoque"),
                 numero("Produção", "Producao", "Prevista"),
                 ColunaConsulta::data(S("Data Início"), S("PrimeiraOp")).sobTitulo(S("1ª OP")).ordenadaPeloValor(),
                 ColunaConsulta::texto(S("PV em"), S("PvAtraso"), AlinCentro).sobTitulo(S("Atraso")),
                 ColunaConsulta::texto(S("OP em"), S("OpProcesso"), AlinCentro).sobTitulo(S("Processo"))};
    d.colunasFixas = 2;
    d.dicaGrade = S("Selecione o item para opções de consulta/atualização, selecione a coluna para ordenação. F2-Copia seleção");
    d.minimoExportacao = 3;
    d.detalhe.executa = [this](FormConsulta&, const Registro& r, const QString&) -> Conferencia {
        // A record without an item opens nothing. The code lost its trailing blanks when the row
        // was built, so it is padded again to 16 characters for the selection window. The day
        // passed is the query's own, not the day of the double-click.
        if (r.contem(S("Item")))
            abreSelecao(*this, S("frmGridSel4"), {Pad(r.texto(S("Item")), 16), r.texto(S("Descricao")), DataTela(consultados_.hoje)});
        return {};
    };
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = S("COBERTURA DE ESTOQUE (DEMANDA MSV)");
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        // Takes the stored "202403" apart again and prints "MÊS: 03/2024".
        return S("MÊS: ") + consultados_.anoMes.mid(4, 2) + S("/") + consultados_.anoMes.left(4);
    };
    d.relatorio.titulosDe = [](const FormConsulta&) {
        return QStringList{S("FAMÍLIA    PRODUTO                   QUANTIDADE      EXPEDIÇÃO         VENDAS  DIAS        CONSUMO"
                             "        ESTOQUE      COBERTURA       PRODUÇÃO DATA INÍCIO"),
                           S("           DESCRIÇÃO                ENCOMENDADA                     PREVISTAS ÚTEIS   PREVISTO DIA"
                             "     DISPONÍVEL     ESTQ. DIAS       PREVISTA    PRIM. OP")};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    // Three lines an item, in the grid's order: its values, its description with the markers,
    // a blank line.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        // The numbers are laid out first and the codes and the date are then placed around them.
        // The first value field starts at 35 and the last, at 131 with width 13, ends at 143, so
        // the date at 146 overwrites nothing; moving a field in kValores means checking these
        // positions and the titles.
        QString valores = f.linhaImpressa(l, kValores);
        Coloca(valores, 1, f.celula(l, S("Familia")));
        Coloca(valores, 12, f.celula(l, S("Item")));
        Coloca(valores, 146, f.celula(l, S("PrimeiraOp")));
        return QStringList{SemBrancosFim(valores),
                           Posiciona({{12, f.celula(l, S("Descricao"))},
                                     {68, f.celula(l, S("PvAtraso")).trimmed().isEmpty() ? QString() : S("-PV EM ATRASO")},
                                     {82, f.celula(l, S("OpProcesso")).trimmed().isEmpty() ? QString() : S("-OP EM PROCESSO")}}),
                           QString()};
    };
    // The definition is moved away here, so whatever the screen needs must be in d before this
    // call.
    declara(std::move(d));
}

} // namespace qor
