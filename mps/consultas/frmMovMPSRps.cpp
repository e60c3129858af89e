/*
 * Declares the summary of ordered and produced quantities by period and subcentre, delivered to
 * the grid in steps. A row maker wraps the reader: each step asks it for more subcentres when the
 * last batch is used up, turns them into rows and adds up the period, closing it with a total row
 * when asked. It keeps its place between calls, so one instance has to serve a whole query. The
 * report then prints one line per grid row, telling total rows by a mark in their record.
 */
#include "mps/consultas/frmMovMPSRps.h"

#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Registro.h"
#include "mps/consultas/AnaliseMSV.h"
#include "mps/consultas/TelaAnaliseMSV.h"

#include <QLineEdit>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace analisemsv;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kSubIni = u"txtSubCentroIni"_s;
const QString kSubFin = u"txtSubCentroFin"_s;
const QString kSemanal = u"optData0"_s;
const QString kTotal = u"chkTotalPeriodo"_s;
const QString kDetalhado = u"chkDetalhado"_s;
// A period's total row carries it in its record (the report lays that row out apart).
const QString kLinhaTotal = u"LinhaTotal"_s;

FiltroResumo Filtro(const ValoresFiltro& v)
{
    FiltroResumo f;
    f.periodo = PeriodoDosFiltros(v);
    f.subcentroInicial = v[kSubIni];
    f.subcentroFinal = v[kSubFin];
    // Only the weekly option is tested, and anything else counts as monthly.
    f.tipo = v.marcado(kSemanal) ? TipoPeriodo::Semanal : TipoPeriodo::Mensal;
    f.detalhado = v.marcado(kDetalhado);
    return f;
}

// A row's quantities, balance and percentage as its record's values.
void Quantidades(Registro& r, const QuantidadesResumo& q)
{
    r.define(N("Encomendada"), q.encomendada);
    r.define(N("Produzida"), q.produzida);
    r.define(N("Saldo"), q.saldo());
    r.define(N("Atendimento"), q.atendimento());
}

LinhaCalculada Linha(Registro r)
{
    LinhaCalculada l(std::move(r));
    // The cell gets a formatted text with the percent sign, while the record keeps the plain
    // number.
    l.celulas.insert(N("Atendimento"), NumeroTela(l.registro.numero(N("Atendimento")), 2) + N(" %"));
    return l;
}

// The grid rows of the summary as its reader hands the periods over: each subcentre's row, its
// products and a blank row under them; with `totais`, a total row and a blank one after each
// period. A period comes whole, so its total is known at its last subcentre.
class LinhasResumo {
public:
    LinhasResumo(Contexto& c, const FiltroResumo& f, bool totais) : leitor_(c, f), totais_(totais) {}

    bool operator()(int maximo, QVector<LinhaCalculada>& r)
    {
        // `maximo` is a target, not a strict limit, because a subcentre is not split. With
        // `maximo` 5, a subcentre of 10 products still gives 12 rows at once (its own, the
        // products and a blank one), or 14 if it also closes a period with totals.
        for (int dadas = 0; dadas < maximo;) {
            if (proxima_ == lidas_.size()) {
                if (!mais_)
                    break;
                lidas_.clear();
                // The index goes back to zero together with the clearing, as it points into the
                // batch. If the reader hands over nothing but reports more, the loop asks again;
                // if it reports no more, the next turn ends it.
                proxima_ = 0;
                mais_ = leitor_.proximas(maximo - dadas, lidas_);
                continue;
            }
            const qsizetype antes = r.size();
            adiciona(proxima_++, r);
            dadas += int(r.size() - antes);
        }
        // Stays true while subcentres already read still wait for their rows, even after the
        // reader has finished.
        return proxima_ < lidas_.size() || mais_;
    }

private:
    void adiciona(qsizetype i, QVector<LinhaCalculada>& r)
    {
        const SubcentroResumo& s = lidas_[i];
        Registro x{{N("Periodo"), s.periodo}, {N("Subcentro"), s.subcentro}, {N("Descricao"), s.descricao}};
        Quantidades(x, s.q);
        LinhaCalculada l = Linha(std::move(x));
        // The cell shows the period as text, but the record keeps the raw value, which the column
        // is declared to sort by.
        l.celulas.insert(N("Periodo"), TextoCodigoPeriodo(s.periodo));
        r << l;
        // Only ordered and produced are added up; balance and percentage are worked out from the
        // sums. Subcentres with 100 ordered and 50 produced, then 300 and 300, give a total row
        // based on 400 and 350, not an average of their percentages.
        total_.encomendada += s.q.encomendada;
        total_.produzida += s.q.produzida;
        for (const ProdutoResumo& p : s.produtos) {
            // The product's code goes into the subcentre column and the period is left out, so
            // products read as lines under their subcentre.
            Registro y{{N("Subcentro"), p.produto}, {N("Descricao"), p.descricao}};
            Quantidades(y, p.q);
            r << Linha(std::move(y));
        }
        // Without products there is nothing to set apart, and the subcentres follow each other
        // with no gap.
        if (!s.produtos.isEmpty())
            r << LinhaCalculada();
        // The period ends when the next subcentre has another one or the batch is over. For
        // periods 1, 1, 2 the first returns here, the second closes period 1 and the third closes
        // period 2. A period split between two batches would get two partial totals.
        if (i + 1 < lidas_.size() && lidas_[i + 1].periodo == s.periodo)
            return;
        if (totais_) {
            Registro t{{N("Subcentro"), QString(N("Total  em ") + TextoCodigoPeriodo(s.periodo))}, {kLinhaTotal, true}};
            Quantidades(t, total_);
            r << Linha(std::move(t)) << LinhaCalculada();
        }
        // Cleared even when no total row is wanted, since the sums are kept in both cases.
        total_ = {};
    }

    LeituraResumo leitor_;
    const bool totais_;
    QVector<SubcentroResumo> lidas_; // the periods handed over last
    qsizetype proxima_ = 0;          // the next of them to make rows of
    // Starts true so that the first call goes to the reader.
    bool mais_ = true;
    QuantidadesResumo total_; // of the period so far
};

} // namespace

frmMovMPSRps::frmMovMPSRps(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSRps"_s, N("Resumo por Período e Subcentro"), pai)
{
    resize(1000, 600);
    DefinicaoConsulta d;
    d.filtros = DatasDeEntrega(N("Data de Entrega"));
    // The dates are taken from the form when the list is asked for, so it offers the subcentres of
    // the period typed at that time.
    const FonteConsulta subcentros = Fonte::lista(N("Selecione um Subcentro"), [this](Contexto& c) {
        return SqlSubcentrosComDemanda(c, PeriodoDosFiltros(valores()));
    });
    d.filtros += FaixaDeCodigos({kSubIni, kSubFin, N("Subcentro"), 15, N("Informe o código do Subcentro Inicial. F2 - Consulta os Subcentros."),
                                 N("Informe o código do Subcentro Final. F2 - Consulta os Subcentros."),
                                 N("Subcentro inicial deverá ser maior que o final"), false, subcentros, {}});
    d.grupos = {GrupoConsulta::opcoesDe(N("fraPeriodo"), N("Período"),
                                        {{N("optData1"), N("Mensal"), true}, {kSemanal, N("Semanal"), false}}, {})
                    .ocupando(2),
                GrupoConsulta::marcas({}, {},
                                      {{kTotal, N("Total no Período"), true}, {kDetalhado, N("Detalhado por Produto"), false}},
                                      {})
                    .ocupando(2)};
    d.colunas = {ColunaConsulta::texto(N("Mês"), N("Periodo"), AlinCentro)
                     .tituloPelosFiltros([](const ValoresFiltro& v) { return v.marcado(kSemanal) ? N("Semana") : N("Mês"); })
                     .ordenadaPeloValor(),
                 ColunaConsulta::texto(N("Subcentro"), N("Subcentro")),
                 ColunaConsulta::texto(N("Descrição"), N("Descricao")),
                 ColunaQuantidade("Qtd. Encomendada", "Encomendada"),
                 ColunaQuantidade("Qtd. Produzida", "Produzida"),
                 ColunaQuantidade("Saldo", "Saldo"),
                 ColunaQuantidade("% Atendimento", "Atendimento")};
    // Period by period: the first rows show before the later periods are computed.
    d.linhasEmPassos = [](FormConsulta& f) -> ParteLinhas {
        const ValoresFiltro v = f.valores();
        // The filter is fixed here, so boxes changed between steps do not affect a query under
        // way. The shared pointer makes copies of this function continue from one common position
        // instead of each starting its own reading.
        return [linhas = std::make_shared<LinhasResumo>(f.ctx(), Filtro(v), v.marcado(kTotal))](
                   int maximo, QVector<LinhaCalculada>& r) { return (*linhas)(maximo, r); };
    };
    d.semMovimento = false;
    d.completaGrade = [](FormConsulta& f, Grade& g) { TextoSemLinhas(f, g, kMsgSemMovimento, 2); };
    // Total, product and blank rows only make sense below their subcentre, so sorting is allowed
    // only when neither box is marked.
    d.ordenaQuando = [](const FormConsulta& f) { return !f.marcado(kTotal) && !f.marcado(kDetalhado); };
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.colunaElastica = N("Descricao");
    d.dicaGradeDe = [](const FormConsulta& f) {
        return !f.marcado(kTotal) && !f.marcado(kDetalhado)
                   ? N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                       "F2-Copia seleção")
                   : N("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    };
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [](const FormConsulta& f) {
        QString t = N("RESUMO DOS PRODUTOS ENCOMENDADOS POR PERÍODO E SUBCENTRO");
        // The title is 56 characters long, so starting at 58 leaves a space between the two parts.
        if (f.marcado(kDetalhado))
            Coloca(t, 58, N("- DETALHADO POR PRODUTO"));
        return t;
    };
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        QString l = TextoPeriodo(N("ENTREGA "), PeriodoDosFiltros(v));
        Coloca(l, 41, N("SUBCENTRO DE: ") + v[kSubIni] + N(" ATÉ ") + v[kSubFin]);
        return l;
    };
    d.relatorio.titulosDe = [](const FormConsulta& f) {
        QString t = f.marcado(kSemanal) ? N("SEMANA") : N("MÊS");
        Coloca(t, 9, N("SUBCENTRO"));
        // Each quantity heading ends where its figures end: 16 characters from 92 reach 107, 14
        // from 111 reach 124, "SALDO" from 137 reaches 141 and the last, from 143, reaches 155.
        // These are the ends given to ColocaQuantidades below, so both must change together.
        Coloca(t, 92, N("QTD. ENCOMENDADA"));
        Coloca(t, 111, N("QTD. PRODUZIDA"));
        Coloca(t, 137, N("SALDO"));
        Coloca(t, 143, N("% ATENDIMENTO"));
        return QStringList{t};
    };
    // One line a row: a total row's text from position 25, a number never cut.
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        QString linha;
        Coloca(linha, 1, f.celula(l, N("Periodo")));
        const QString sub = f.celula(l, N("Subcentro"));
        // The mark's presence is what counts, not its value; ordinary rows do not have the field.
        if (f.registro(l).contem(kLinhaTotal))
            Coloca(linha, 25, sub);
        else {
            Coloca(linha, 9, sub);
            // Cut or filled to 66 characters, the description ends at position 90, short of the
            // first quantity heading at 92.
            Coloca(linha, 25, f.celula(l, N("Descricao")).leftJustified(66, QLatin1Char(' '), true));
        }
        ColocaQuantidades(linha, {107, 124, 141, 155},
                          {f.celula(l, N("Encomendada")), f.celula(l, N("Produzida")), f.celula(l, N("Saldo")),
                           f.celula(l, N("Atendimento"))});
        return SemBrancosFim(linha);
    };
    declara(std::move(d));
}

} // namespace qor
