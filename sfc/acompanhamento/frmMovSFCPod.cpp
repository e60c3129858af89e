/*
 * Declares a monthly query whose column set is fixed at construction but whose visible months
 * follow the last result. The existence check is the step that queries: it stores the filter in
 * consultado_ and the rows in resultado_, and the grid rows, headings, totals and report read
 * those two afterwards. Column names made by Coluna() and Mes() tie the parts together, since
 * linha() writes cells under them and linhasImpressas() reads the text back from the grids for
 * printing. Filters must therefore pass valida() first, then the check must run, and only then
 * linhas().
 */
#include "sfc/acompanhamento/frmMovSFCPod.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/TextosRelatorio.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kIniIni = u"txtEntregaInicial"_s;
// Indexed by base(), as are kFinalBase, kMsgBase and kNomeBase: position 0 is start, 1 need, 2
// effectivation. A change of order in one has to be made in the four of them and in the option
// buttons.
const QString kPrimeiraBase[3] = {kIniIni, u"txtNecessidadeInicial"_s,
                                  u"txtEfetivacaoInicial"_s};
const QString kFinalBase[3] = {u"txtEntregaFinal"_s, u"txtNecessidadeFinal"_s,
                               u"txtEfetivacaoFinal"_s};
const QString kMsgBase[3] = {
    u"Para período por data de início da OP o intervalo de datas deverá ser informado. Verifique e corrija"_s,
    u"Para período por data de Necessidade da OP o intervalo de datas deverá ser informado. Verifique e corrija"_s,
    u"Para período por data de Efetivação da OP o intervalo de datas deverá ser informado. Verifique e corrija"_s};
const QString kNomeBase[3] = {u" INÍCIO DA OP"_s, u" NECESSIDADE DA OP"_s, u" EFETIVAÇÃO DA OP"_s};
const QString kSub[3] = {u"Prevista"_s, u"Realizada"_s, u"% de Atend."_s};

// The columns of month k (0-based) and of the row totals ("T").
QString Coluna(int parte, const QString& mes) { return u"PRA"_s.mid(parte, 1) + mes; }
// Month 3 gets the columns "P3", "R3" and "A3" through Coluna(); a digit can't collide with the
// "T" of the totals.
QString Mes(int k) { return QString::number(k); }

// "Março/2026"
QString TituloMes(const QString& anomes)
{
    // Takes the year from the first four characters and the month from the next two, "202603"
    // giving 2026 and 3. Day 1 exists in every month, so the date is valid whenever the month is.
    const QDate d(anomes.left(4).toInt(), anomes.mid(4, 2).toInt(), 1);
    return NomeMes(d) + QLatin1Char('/') + anomes.left(4);
}

// A label followed by cells right-aligned in 14 characters (a wider one whole), a new line of
// 71 blanks once a line passes 154 characters: six cells (two months) a line.
QStringList Quebra(const QString& rotulo, const QStringList& celulas, int largura = 14)
{
    QStringList r;
    QString l = rotulo;
    for (const QString& c : celulas) {
        l += c.rightJustified(largura);
        // Tested after the cell is added, so the cell that crosses the limit still closes its
        // line: 71 + 6 x 14 = 155, while five cells give 141 and stay open. With width 42 the
        // second cell reaches 155 in the same way.
        if (l.size() > 154) {
            r << l;
            l = QString(71, QLatin1Char(' '));
        }
    }
    // After an exact multiple of six cells only the 71 blanks of the next line are left, and they
    // are dropped here instead of printing an empty line.
    if (!l.trimmed().isEmpty())
        r << l;
    return r;
}

} // namespace

frmMovSFCPod::frmMovSFCPod(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCPod"_s, u"Acompanhamento Mensal da Produção por Família de Materiais"_s,
                         pai)
{
    DefinicaoConsulta d;
    d.filtros = filtrosFamilia();
    d.validaFiltros = [this](FormConsulta&) { return valida(); };
    // The rows are read once the filters passed: the read that finds them is the existence check.
    d.existencia = {[this](FormConsulta&) {
                        // The filter is frozen with the result, so later edits in the boxes don't
                        // change the titles and labels of what was queried.
                        consultado_ = filtro();
                        // Emptied first: if the query throws, no months or rows of the previous
                        // period remain.
                        resultado_ = ResultadoMensal();
                        resultado_ = ProducaoMensal(ctx(), consultado_);
                        return !resultado_.linhas.isEmpty();
                    },
                    kMsgSemInformacaoMensal, u"txtFamiliaInicial"_s};
    // Only converts resultado_ and does no query of its own, so it depends on the existence check
    // having run.
    d.linhas = [this](FormConsulta&) { return linhas(); };
    // Three columns under each month of the period and under "Total"; the months beyond the
    // period stay hidden.
    using K = ColunaConsulta;
    d.colunas = {K::texto(u"Código"_s, u"Codigo"_s).sobTitulo(u" "_s),
                 K::texto(u"Família"_s, u"Descricao"_s)
                     .tituloPelosFiltros([this](const ValoresFiltro&) {
                         return chkDetalhado_->isChecked() ? u"Família/Produto"_s : u"Família"_s;
                     })
                     .sobTitulo(u" "_s)};
    // The three columns of a group get the same title function, which is what lets their headings
    // merge into one cell; only the sub-heading and the field name differ.
    const auto colunasDe = [this](const QString& mes, std::function<QString()> titulo, std::function<bool()> visivel) {
        QVector<K> r;
        for (int p = 0; p < 3; ++p)
            r << K::texto({}, Coluna(p, mes), AlinDireita)
                     .tituloPelosFiltros([titulo](const ValoresFiltro&) { return titulo(); })
                     .sobTitulo(kSub[p])
                     .visivelQuando([visivel](const ValoresFiltro&) { return visivel(); });
        return r;
    };
    // Columns for the longest period are declared now because the months are known only after a
    // query. k is captured by value, as the lambdas run after the loop has ended, and both compare
    // it with the month count, so an unused column never indexes past the list.
    for (int k = 0; k < kMaxMesesMensal; ++k)
        d.colunas += colunasDe(
            Mes(k), [this, k] { return k < resultado_.meses.size() ? TituloMes(resultado_.meses[k]) : QString(); },
            [this, k] { return k < resultado_.meses.size(); });
    d.colunas += colunasDe(u"T"_s, [] { return u"Total"_s; }, [] { return true; });
    // Items belong with the subtotal of their family, so the rows keep the order of the result.
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    // A month's three headings (and the three of "Total") show as one cell over its columns.
    d.mesclaCabecalhoDesde = 2;
    d.dicaGrade = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.totais.dica = u"F2-Copia seleção"_s;
    d.totais.segueRolagem = true;
    // Copied after the last group was added, so that both grids answer to the same column names;
    // linhasImpressas() relies on that.
    d.totais.colunas = d.colunas;
    d.totais.colunas[0].titulo.clear();
    // The title function goes as well as the text, otherwise "Família" would be supplied again
    // from the checkbox.
    d.totais.colunas[1].tituloDe = {};
    d.totais.colunas[1].titulo.clear();
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{linha(resultado_.total)}; };
    d.minimoExportacao = 2;
    d.relatorio.captionMenu = u"3.3.4.6-. Produção por Família de Materiais - Mensal"_s;
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString {
        // The names in kNomeBase begin with a blank, which separates them from "DE".
        return u"ACOMPANHAMENTO MENSAL DE PRODUÇÃO POR FAMÍLIA DE MATERIAIS POR DATA DE"_s + kNomeBase[consultado_.base] +
               (consultado_.detalhado ? u" - DETALHADO POR PRODUTO"_s : u" - RESUMIDO"_s);
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroProducaoMensal& f = consultado_;
        return QStringList{LinhaEm({{1, u"FAMÍLIA DE: "_s + f.familiaInicial + u" ATÉ "_s + f.familiaFinal},
                                    {48, u"CÓDIGO DO ITEM DE: "_s + f.itemInicial + u" ATÉ "_s + f.itemFinal},
                                    {110, TextoStatusAcomp(f.status).mid(2)}}),
                           LinhaDatasFamilia(f)};
    };
    // The month headings two a line, then the sub-headings of the first two months.
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        QStringList meses, sub;
        for (const QString& m : resultado_.meses)
            meses << TituloMes(m).toUpper();
        meses << u"TOTAL"_s;
        // "TOTAL" is counted as a month here, so a period of 3 months gives 4 headings and 12
        // sub-headings.
        for (int i = 0; i < meses.size() * 3; ++i)
            sub << kSub[i % 3].toUpper();
        const QString rotulo = (consultado_.detalhado ? u"FAMÍLIA/PRODUTO"_s : u"FAMÍLIA"_s).leftJustified(71);
        // A month heading is 42 wide because it spans three cells of 14. Three months and the
        // total take two lines of headings; the sub-headings would also take two, but the second
        // would repeat the first, so one is kept.
        return Quebra(rotulo, meses, 42) + Quebra(QString(71, QLatin1Char(' ')), sub).mid(0, 1);
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 4;
    d.relatorio.linhas = [this](const FormConsulta&, int linha) {
        const Registro r = registro(linha);
        // A row without a code prints nothing.
        if (r.texto(u"Codigo"_s).trimmed().isEmpty())
            return QStringList();
        const QString rotulo = consultado_.detalhado
                                   ? (r.texto(u"Codigo"_s).leftJustified(16) + u" - "_s +
                                      r.texto(u"Descricao"_s).leftJustified(55))
                                   : (r.texto(u"Codigo"_s).leftJustified(10) + u" - "_s +
                                      r.texto(u"Descricao"_s).trimmed().leftJustified(80));
        // Both labels are padded beyond 71 characters (16 + 3 + 55 = 74 and 10 + 3 + 80 = 93), so
        // the cut gives exactly 71 and the figures start at the same column on every row. The
        // description keeps 52 characters in the detailed report and 58 in the summary.
        QStringList l = linhasImpressas(rotulo.left(71), linha);
        // A family's subtotal stands between blank lines.
        if (consultado_.detalhado && r.texto(u"Familia"_s) == QLatin1String("S"))
            l = QStringList{QString()} + l + QStringList{QString()};
        return l;
    };
    d.relatorio.negritoDe = [this](const FormConsulta&, int linha) {
        return consultado_.detalhado && registro(linha).texto(u"Familia"_s) == QLatin1String("S");
    };
    d.relatorio.linhasFinais = [this](const FormConsulta&) {
        // The row -1 sends linhasImpressas() to the totals grid.
        QStringList l = linhasImpressas(u"TOTAL GERAL"_s.leftJustified(71), -1);
        return consultado_.detalhado ? l : QStringList{QString()} + l;
    };
    d.relatorio.finaisEmNegrito = true;
    declaraAcompanhamento(std::move(d));
    adicionaStatus({true, true, true});
    chkDetalhado_ = adicionaDetalhado();
    // "Período da OP": with no result shown a choice goes to the first start date.
    optResumo_ = adicionaOpcoes(u"fraPeriodo"_s, u"Período da OP"_s,
                                {u"Início"_s, u"Necessidade"_s, u"Efetivação"_s},
                                {u"Resumido por data de Início da OP."_s, u"Resumido por data de Necessidade da OP."_s,
                                 u"Resumido por data de Efetivação da OP."_s},
                                PorInicio, caixa(kIniIni));
    grdConsultaT()->setObjectName(u"grdconsultaT"_s);
}

int frmMovSFCPod::base() const { return Escolhida(optResumo_, PorInicio); }

FiltroProducaoMensal frmMovSFCPod::filtro() const
{
    FiltroProducaoMensal f;
    // Fills only the inherited part, and comes first because a later assignment would overwrite
    // the mode set on the next line.
    static_cast<FiltroProducaoFamilia&>(f) = filtroFamilia();
    f.detalhado = chkDetalhado_->isChecked();
    f.base = base();
    return f;
}

bool frmMovSFCPod::valida()
{
    if (!validaFamilia())
        return false;
    // The basis range is required: the months run over it, at most 101 of them.
    const int b = base();
    // One missing end is enough to refuse, and the refusal names the initial box even when only
    // the final one is blank.
    if (DigitosData(caixa(kPrimeiraBase[b])).isEmpty() || DigitosData(caixa(kFinalBase[b])).isEmpty())
        return MostraRecusa(*this, Recusa{kMsgBase[b], caixa(kPrimeiraBase[b])});
    const FiltroProducaoMensal f = filtro();
    // Only kMaxMesesMensal groups of columns exist, so a longer period would have months with
    // nowhere to show.
    if (MesesDoPeriodo(f.baseInicial(), f.baseFinal()).size() > kMaxMesesMensal)
        return MostraRecusa(*this, Recusa{kMsgMesesExcede, caixa(kIniIni)});
    return true;
}

LinhaCalculada frmMovSFCPod::linha(const LinhaMensal& l) const
{
    LinhaCalculada x;
    x.registro.define(u"Codigo"_s, l.codigo);
    x.registro.define(u"Descricao"_s, l.descricao);
    // "S" marks a family row and "N" an item; the report reads this mark for its blank lines and
    // its bold type.
    x.registro.define(u"Familia"_s, l.familia ? u"S"_s : u"N"_s);
    // In the summary family rows are not subtotals, so bold is kept for the detailed mode.
    x.negrito = l.familia && consultado_.detalhado;
    const auto poe = [&x](const QString& mes, double prevista, double realizada) {
        x.celulas.insert(Coluna(0, mes), NumeroTela(prevista, 0));
        x.celulas.insert(Coluna(1, mes), NumeroTela(realizada, 0));
        // The percentage comes from this pair of figures, so the total's is worked out from the
        // summed quantities and is no average of the months.
        x.celulas.insert(Coluna(2, mes), PercentualMensal(prevista, realizada));
    };
    // Runs over the planned list and indexes the realised one with it, so the two must have the
    // same length.
    for (int k = 0; k < l.prevista.size(); ++k)
        poe(Mes(k), l.prevista[k], l.realizada[k]);
    poe(u"T"_s, l.totalPrevista, l.totalRealizada);
    return x;
}

QVector<LinhaCalculada> frmMovSFCPod::linhas() const
{
    QVector<LinhaCalculada> r;
    for (const LinhaMensal& l : resultado_.linhas)
        r << linha(l);
    return r;
}

QStringList frmMovSFCPod::linhasImpressas(const QString& rotulo, int linha) const
{
    // The cells as the grid (or, for the grand total, the totals grid) shows them.
    // Both grids have the declared columns: the period's months, then the total.
    const Grade& g = linha < 0 ? *grdConsultaT() : *grdconsulta();
    // The grand total is the last row of its grid, below the heading rows.
    const int l = linha < 0 ? g.linhas() - 1 : linha;
    QStringList meses;
    for (int k = 0; k < resultado_.meses.size() && k < kMaxMesesMensal; ++k)
        meses << Mes(k);
    meses << u"T"_s;
    // Collected month by month in the order planned, realised, percentage, with the total last, to
    // match the headings. Three months give 12 cells, which Quebra() splits into two lines of six.
    QStringList celulas;
    for (const QString& mes : meses)
        for (int p = 0; p < 3; ++p)
            celulas << g.texto(l, colunaDe(Coluna(p, mes))).trimmed();
    return Quebra(rotulo, celulas);
}

} // namespace qor::sfc
