#pragma once
// The MRP events query (menu 2.3.3 of the MRP program) as data: the PLNAEVEN events of the
// company and unit selected by application, product, procedence, delivery date, start and
// need dates and kind, their totals (planned and firm events, distinct products and
// components) and the 26-column grid with its sort keys.
//
// Dates. The delivery date AEVEN_DAT_ENT_P is "YYYYMMDD" text and bounds as such. The start
// and need dates are running day numbers of the production calendar: a screen date bounds
// through the calendar, a lower bound as the first calendar day on or after it, an upper bound
// as the last one on or before it, so a date the calendar lacks (a gap, a day beyond it) still
// bounds its side; a lower bound past the calendar's end, or an upper one before its start,
// selects nothing.
//
// Cost: two counts and one list; the product description and the three calendar dates of an
// event are read by the list itself (Leitura::Conjunto, the screen's way). Leitura::PorLinha
// reads them per event (one description and three calendar conversions each); both give the
// same cells.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qor::crp {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgAplicacaoInicialMaior =
    u"O código da Aplicação inicial deverá ser menor ou igual ao final. Verifique e corrija"_s;
inline const QString kMsgItemInicialMaior =
    u"O código do Item inicial deverá ser menor ou igual ao final. Verifique e corrija"_s;
inline const QString kMsgProcedenciaInicialMaior =
    u"O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija"_s;
inline const QString kMsgUmaOpcao = u"Pelo menos uma opção deverá ser escolhida"_s;
inline const QString kMsgDataFinalMenorMinuscula = u"Data final deve ser maior ou igual a data inicial"_s;
inline const QString kMsgDataFinalMenorMaiuscula = u"Data Final deve ser maior ou igual a data inicial"_s;

inline constexpr int kColunasEventos = 26;

struct FiltrosEventos {
    QString aplicacaoIni, aplicacaoFim;     // 15 characters
    QString produtoIni, produtoFim;         // 16
    QString procedenciaIni, procedenciaFim; // 1
    // "YYYYMMDD", or empty for no bound.
    QString entregaIni, entregaFim;
    QString inicioIni, inicioFim;
    QString necessidadeIni, necessidadeFim;
    bool planejados = true;
    bool firmes = true;
};

// A start or need date (`coluna` of PLNAEVEN, "YYYYMMDD" `data`) bound through the calendar:
// the first calendar day on or after a lower bound, the last one on or before an upper bound;
// a leading AND.
QString CondCalendario(const char* coluna, const QString& data, bool inferior);

// The WHERE clause shared by the three statements (PLNAEVEN and ENGAITCD in the FROM list).
QString SqlFiltroEventos(const Contexto& c, const FiltrosEventos& f);
// COUNT(DISTINCT product) and COUNT(DISTINCT component) as NumProduto.
QString SqlContaProdutos(const Contexto& c, const FiltrosEventos& f);
QString SqlContaComponentes(const Contexto& c, const FiltrosEventos& f);

// The pick lists of the filters (CODIGO, NOME): the applications and the products that have
// events in the company and unit, and every procedence.
QString SqlAplicacoesComEventos(const Contexto& c);
QString SqlProdutosComEventos(const Contexto& c);
QString SqlProcedencias(const Contexto& c);

enum class LeituraEventos { Conjunto, PorLinha };

// The event list ordered by application, product, delivery date and event number. With
// Conjunto it also carries DescProduto and the calendar dates DataInicio, DataNecessidade and
// DataLimite ("YYYYMMDD", null when the calendar lacks the day). A `limite` above 0 keeps the
// first that many rows.
QString SqlListaEventos(const Contexto& c, const FiltrosEventos& f, LeituraEventos leitura = LeituraEventos::Conjunto,
                        int limite = 0);

struct LinhaEvento {
    QString aplicacao, produto, descProduto, entrega, procedencia, evento, tipo, item, revisao, descricao, um;
    double bruta = 0, alocar = 0, necessidade = 0;
    QString dataInicio, dataNecessidade, dataLimite; // "YYYYMMDD" or empty
    QString leadTime, seqMontagem;
    bool firme() const { return tipo == QLatin1String("F"); }
};

struct ResultadoEventos {
    int planejados = 0, firmes = 0, produtos = 0, componentes = 0;
    QVector<LinhaEvento> linhas;
    bool excedeu = false; // more events than the limit: the first `limite` are kept
};

// The two counts: distinct products and components of the filter.
struct ContagemItens {
    int produtos = 0, componentes = 0;
};
ContagemItens ContaItens(Contexto& c, const FiltrosEventos& f);

// Runs the query; at most `limite` rows are kept (the grid's cap), the event totals count the
// rows kept. Database errors go up as plat::Erro.
ResultadoEventos ConsultaEventos(Contexto& c, const FiltrosEventos& f, int limite,
                                 LeituraEventos leitura = LeituraEventos::Conjunto);

// The grid: header row, then one row per event ("Sem movimento" alone when there is none).
QStringList CabecalhoEventos();
QStringList CelulasEvento(const LinhaEvento& e);
QVector<QStringList> GradeEventos(const ResultadoEventos& r);

// An event date "YYYYMMDD" as "DD/MM/YYYY"; a day the calendar lacks (empty) shows "//".
QString DataEvento(const QString& aaaammdd);
// A total as the form shows it ("###,###,##0").
QString FormataTotal(int n);

// The report's header and closing lines. The title names the kinds ticked; the filter lines
// show the codes as the query took them (padded) and each date range by the boxes filled
// (dates "YYYYMMDD", shown "DD/MM/YYYY"); the closing block takes the four totals as shown.
QString TituloRelatorioEventos(bool planejados, bool firmes);
QStringList LinhasFiltroRelatorioEventos(const FiltrosEventos& f);
struct TotaisMostrados {
    QString planejados, firmes, produtos, componentes;
};
QStringList LinhasFinaisRelatorioEventos(const TotaisMostrados& t);

// The sort of a header click on a column: the key column and whether it sorts as a number;
// false for a column that does not sort.
struct ChaveOrdem {
    int coluna = -1;
    bool numerica = false;
};
ChaveOrdem ChaveOrdenacao(int colunaClicada);
// The direction: off sorts text descending and numbers ascending, on the reverse.
inline bool OrdemDescendente(const ChaveOrdem& k, bool alterna) { return k.numerica ? alterna : !alterna; }

} // namespace qor::crp
