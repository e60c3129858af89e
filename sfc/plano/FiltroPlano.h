#pragma once
// The kit of the production-plan queries (plan by subcentre, by operation, kanban, by order,
// the explosion windows, the daily simulation, the follow-up forms): the order date the range
// acts on, the subcentre range, the three order statuses with their SQL condition and their
// code, the report texts of these filters, and the accumulators of the status totals.
// Domain code: no windows; the screens hold the boxes (FormPlano).

#include "common/base/Contexto.h"

#include <QString>
#include <array>

namespace qor {

using namespace Qt::Literals::StringLiterals;
class CondicoesSql;
}

namespace qor::sfc {

inline constexpr int kLargSubcentro = 15;
inline const QString kSubcentroFinal = u"ZZZZZZZZZZZZZZZ"_s;
inline const QString kDataNula = u"00000000"_s;

inline const QString kMsgSubcentroFinalMenor = u"Subcentro final deve ser maior ou igual ao inicial"_s;
inline const QString kMsgUmStatus = u"Pelo menos uma opção deverá ser escolhida"_s;
inline const QString kMsgDataFinalMenorPlano = u"Data final deve ser maior ou igual a data inicial"_s;

// The order statuses ticked in "Status da OP".
struct StatusOP {
    bool abertas = true;
    bool emProcesso = true;
    bool encerradas = false;
    bool algum() const { return abertas || emProcesso || encerradas; }
};

// The condition of the ticked statuses over an order's effective date (E) and end date (T),
// '00000000' meaning "not set":
//   all three: none (empty text)          "Abertas": E = N and T = N
//   "Em Processo": E <> N and T = N       "Encerradas": T <> N
//   "Abertas", "Em Processo": T = N       "Em Processo", "Encerradas": E <> N
//   "Abertas", "Encerradas": (T = N and E = N) or (T <> N and E <> N)
// The last row leaves out a closed order without effective date, which "Encerradas" alone
// lists: the queries keep that rule. No box ticked: "1 = 0" (nothing; the screens refuse it first).
QString CondicaoStatus(const StatusOP& s, const QString& colunaEfetivacao = u"CPRAOPSF.AOPSF_DATA_EFET"_s,
                       const QString& colunaTermino = u"CPRAOPSF.AOPSF_DATA_TER"_s);

// The status group of an order (an index of TotaisStatus).
enum GrupoStatus { Abertas = 0, EmProcesso = 1, Encerradas = 2, Todas = 3 };
// From its dates: closed when the end date is set, in process when the effective date is set.
GrupoStatus StatusDe(const QString& dataEfetivacao, const QString& dataTermino);
// "AB", "PR", "EN".
QString CodigoStatus(GrupoStatus g);
// The ticked statuses each as its own group, without the rule above: an order is in when its
// status is ticked (what the status totals count). Empty with all three.
QString CondicaoStatusContagem(const StatusOP& s, const QString& colunaEfetivacao = u"CPRAOPSF.AOPSF_DATA_EFET"_s,
                               const QString& colunaTermino = u"CPRAOPSF.AOPSF_DATA_TER"_s);
// On a record's dates, compared as the statements compare them ("00000000" is no date): the
// status group, and whether CondicaoStatus(s) takes the order.
GrupoStatus GrupoDasDatas(const QString& efetivacao, const QString& termino);
bool StatusListado(const StatusOP& s, const QString& efetivacao, const QString& termino);
inline QString CodigoStatus(const QString& dataEfetivacao, const QString& dataTermino)
{
    return CodigoStatus(StatusDe(dataEfetivacao, dataTermino));
}

// The ticked statuses as the report heading names them: "ABERTAS", then " EM PROCESSO" and
// " ENCERRADAS" appended (so the text starts with a blank when "Abertas" is not ticked).
QString TextoStatusRelatorio(const StatusOP& s);

// Which date the date range acts on. Until "Início" is chosen the range acts on the
// need date; the plans by operation have no choice: the range is the operations' start.
enum class OpcaoData { Nenhuma, Inicio, Necessidade, InicioOperacao };

// The filters of a plan query as the statement gets them.
struct FiltroPlano {
    OpcaoData opcao = OpcaoData::Nenhuma;
    QString dataInicial; // "YYYYMMDD"; empty: open end
    QString dataFinal;
    QString subcentroInicial; // padded to 15
    QString subcentroFinal;
    // A part of the range read on its own (LeituraPartes): only subcentres above this one
    // (padded; empty: none left out).
    QString subcentroAcima;
    StatusOP status;
    bool porInicio() const { return opcao == OpcaoData::Inicio || opcao == OpcaoData::InicioOperacao; }
    // CPRAOPSF.AOPSF_DATA_INI with "Início", CPRAOPFO.AOPFO_DATA_INI by the operations' start,
    // CPRAOPSF.AOPSF_DATA_NEC otherwise.
    QString colunaData() const;
};

// A typed subcentre code as it enters the range: apostrophes out, padded with blanks or cut
// to 15 (an empty code becomes 15 blanks).
QString SubcentroFaixa(QString codigo);

// Adds the subcentre range (and the part's lower limit) on `colunaSubcentro`, the date range on the chosen order date
// and the status condition.
void AplicaFiltroPlano(CondicoesSql& w, const FiltroPlano& f, const QString& colunaSubcentro);

// The operations of the unit (CPRAOPFO) joined to their orders (CPRAOPSF) and the orders' items
// (ENGAITCD), with the filter's conditions on the operations' subcentres (AplicaFiltroPlano).
CondicoesSql CondicoesOperacoesDasOrdens(const Contexto& c, const FiltroPlano& f);

// The pick list of the subcentre fields: the company's subcentres with a production sequence.
QString SqlSubcentrosComSequencia(const Contexto& c);

// A date range as the report headings name it ("INÍCIO DE: 01/02/2026 ATÉ 28/02/2026",
// "INÍCIO A PARTIR DE: ...", "INÍCIO ATÉ: ...", "INÍCIO: TODAS "), dates "YYYYMMDD" or empty.
QString TextoFaixaDatas(const QString& nome, const QString& inicial, const QString& final);

// The date filter line of the reports ("DATA DE INÍCIO DE: 01/02/2026 ATÉ 28/02/2026", ...).
QString TextoFiltroData(const FiltroPlano& f);

// The hours of an order on a subcentre in the planning unit: S + R x (q / L), with S and R
// the setup and run sums times the factor and L the mean lot of the operation rows
// (lot sum / operations). A lot sum of 0 counts the run part as 0 (setup hours only).
double HorasOrdem(double quantidade, double preparo, double execucao, double somaLotes, int operacoes, double fator);

// Totals of one status group.
struct TotalStatus {
    int ordens = 0;
    double quantidade = 0;
    double horas = 0;
    long long mod = 0; // subcentre: the largest row; grand totals: the sum of those maxima
};

// The totals of a query: per subcentre (each group counts its rows, adds quantity and hours,
// keeps its largest MOD) and the grand totals of the subcentres closed so far.
class AcumuladorStatus {
public:
    void soma(GrupoStatus g, double quantidade, double horas, long long mod);
    // Adds the subcentre's groups to the grand totals and starts the next subcentre at 0.
    void fechaSubcentro();
    const TotalStatus& subcentro(GrupoStatus g) const { return sub_[g]; }
    const TotalStatus& geral(GrupoStatus g) const { return geral_[g]; }
    void zera() { *this = AcumuladorStatus(); }

private:
    std::array<TotalStatus, 4> sub_{};
    std::array<TotalStatus, 4> geral_{};
};

} // namespace qor::sfc
