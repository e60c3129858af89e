#pragma once
// The sales forecast (DEMANDAMPS): the one module that reads and writes it. The import of a
// delimited text file, the deletion of the unfirmed forecast, and the firming of forecast rows
// into MSV deliveries (one delivery on the forecast's date, or an equal share on up to five
// days of its month). MSV rows are written only through ModMSV.
//
// Rules kept here:
// - A forecast row is created once per company, product and period (whatever its FIRME) with
//   both quantities the quantity, the balances 0, the server date and the user; a firmed row is
//   never changed or deleted again except by being firmed.
// - Firming a row is all or nothing: header when missing (looked up by its key, whatever its
//   customer), the deliveries, their routing demand, then the mark; the rows of up to
//   kEntregasPorUnidade deliveries share one transaction. A row is marked only with its deliveries written or already there;
//   a failure leaves it unfirmed and writes nothing.
// - New deliveries take the MRP options of GRLAPMRP and the "MOEDA" currency, never the
//   defaults of the latest delivery.
// Database errors of a row are recorded in c.falhas (the screen shows them after the run);
// the run goes on with the next row, except for an error it cannot judge, which ends it.

#include "common/base/Contexto.h"
#include "common/base/LeituraArquivo.h"
#include "common/planejamento/ModEspMPS.h"

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

namespace qor::previsao {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargProduto = 16;
inline constexpr int kMeses = 6;
inline const QString kVerificaCalendario = u"VERIFICA CALENDARIO"_s;

// ---- The table ------------------------------------------------------------------------------

struct LinhaPrevisao {
    QString produto, periodo;
    double qtdPrevista = 0, qtdAjustada = 0;
    QString firme;
};

// dataAtual: the server date ("YYYYMMDD"), read once per import.
QString SqlInserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double quantidade,
                          const QString& dataAtual);
// The same with a forecast and an adjusted quantity of their own.
QString SqlInserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                          double qtdAjustada, const QString& dataAtual);
// Deletes the company's forecast still to be firmed; returns the rows deleted.
int ExcluiPrevisaoAFirmar(Contexto& c);

// One new forecast row in a transaction of its own. A row of its key (whatever its FIRME), also
// one another user wrote since it was looked up, leaves it unwritten: Existente, never an error.
enum class Insercao { Gravada, Existente };
Insercao InserePrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                        double qtdAjustada, const QString& dataAtual);

// Many new rows still to be firmed, both quantities as given: the rows of their keys already
// there read in one statement, the others written kLinhasPorInsercao a statement in one
// transaction. A row another user writes meanwhile undoes that transaction and each row is then
// written in a transaction of its own. Per new row, in order: empty when written, else the
// stored forecast quantity of the row met (the first of a key given twice is written).
inline constexpr int kLinhasPorInsercao = 200;
struct NovaPrevisao {
    QString produto, periodo;
    double quantidade = 0;
};
QVector<std::optional<double>> InserePrevisoes(Contexto& c, const QVector<NovaPrevisao>& novas, const QString& dataAtual);

// The company's row of a product and period, firmed or not.
std::optional<LinhaPrevisao> LePrevisao(Contexto& c, const QString& produto, const QString& periodo);
// Both quantities of a row still to be firmed, as given; returns the rows changed (0 when the
// row was firmed or deleted meanwhile).
int AlteraPrevisao(Contexto& c, const QString& produto, const QString& periodo, double qtdPrevista,
                   double qtdAjustada);
// Deletes a row still to be firmed; returns the rows deleted (0 when it was firmed meanwhile).
int ExcluiPrevisao(Contexto& c, const QString& produto, const QString& periodo);
// The pick list of the products present in the forecast (all companies), CODIGO and NOME.
QString SqlProdutosDaPrevisao();

// ---- Import from a text file ----------------------------------------------------------------

inline const QString kMsgErroCalendario =
    u"Erro nas datas projetadas no calendário de produção, verifique e corrija."_s;

// The six periods of an import from the server date: the first production day at or after the
// first of each of the six months after the date's month ("YYYYMMDD"); empty when one of them
// has no production day.
QStringList PeriodosImportacao(Contexto& c, const QDate& hoje);

// The longest line the import reads: a product line is far shorter even with extra fields
// behind the seventh; a longer one is refused with its length, never read whole.
inline constexpr qsizetype kMaxLinhaArquivo = 1024;

// A quantity of the file: digits in the workstation's regional form (decimal ",", thousands "."
// in groups of three), or, on a "." connection, a text whose last separator is a "." read with
// the point as decimal sign. No sign, no exponent, no blanks inside, at most ten integer digits.
// Anything else is no quantity (nullopt).
std::optional<double> QuantidadeArquivo(const Contexto& c, const QString& campo);

// One line of the file as read.
struct LinhaArquivo {
    enum class Tipo { Vazia, SemDelimitador, Produto, Longa };
    Tipo tipo = Tipo::Vazia;
    QString produto;             // cut or filled to 16
    QVector<double> quantidades; // kMeses values; a missing field or one that is no quantity counts 0
    QStringList ilegiveis;       // kMeses texts: the field when it is no quantity, else empty
};
LinhaArquivo LeLinhaArquivo(const Contexto& c, const QString& linha, const QString& delimitador);

// A file line by line: Windows-1252 text, "\r\n" or "\n" line ends.
QStringList LinhasDoArquivo(const QByteArray& conteudo);

// One line as the reader hands it over: its text (empty when too long) and its length without
// the line end.
struct LinhaLida {
    QString texto;
    qint64 tamanho = 0;
    bool longa = false; // longer than kMaxLinhaArquivo: skipped, only counted
};

// Reads a file's lines through the shared bounded reader ("\n" or "\r\n" ends, Windows-1252
// text); a line longer than the limit is skipped to its end without being kept. A read error, and
// a file past kMaiorArquivoTexto (/dev/zero, say, would never end), throw plat::Erro numbered
// kErroLeituraArquivo.
using qor::kErroLeituraArquivo;
class LeitorLinhas {
public:
    explicit LeitorLinhas(QIODevice& dispositivo, qsizetype maximo = kMaxLinhaArquivo);
    // The next line; false at the end of the file.
    bool proxima(LinhaLida& linha);

private:
    LeitorLinhasArquivo leitor_;
    LinhaBytes lida_;
};

// The import of a file's lines: every occurrence is handed to `ocorrencia` (already ending
// with "."). The lines go in blocks of `linhasPorBloco`: per block the items and stored months
// of its products are read once and its new months written in one transaction (one work-table
// row per product, then one insert); the rows and notes are those of the lines imported one
// after the other. A block
// meeting a row written meanwhile (or any failed statement) is imported again line by line, each
// line in a transaction of its own. The server date is read once per import.
inline constexpr int kLinhasPorBloco = 5000;
struct ResultadoImportacao {
    int linhas = 0;
    int inseridas = 0;
    bool erroCalendario = false;
};
ResultadoImportacao ImportaLinhas(Contexto& c, const QString& caminho, const QStringList& linhas,
                                  const QString& delimitador, const QStringList& periodos,
                                  const std::function<void(const QString&)>& ocorrencia,
                                  int linhasPorBloco = kLinhasPorBloco);
// The same, reading an open file through LeitorLinhas; a read error ends the import (plat::Erro).
ResultadoImportacao ImportaArquivo(Contexto& c, const QString& caminho, QIODevice& arquivo,
                                   const QString& delimitador, const QStringList& periodos,
                                   const std::function<void(const QString&)>& ocorrencia);

// ---- Import from sales quotas ----------------------------------------------------------------

inline const QString kMsgErroCalendarioCotas =
    u"Erro nas datas no calendário de produção, verifique e corrija."_s;

struct FaixaCotas {
    QString dataInicial, dataFinal; // "YYYYMMDD"
    QString produtoInicial, produtoFinal;
};

// A quota of VIEWCOTAITEM with the first production day at or after its start and the last at
// or before its end and not before its start ("YYYYMMDD").
struct CotaVenda {
    QString produto, descricao, dataInicial, dataFinal;
    double cota = 0;
    QString primeiroDia, ultimoDia;
};

struct ListaCotas {
    QVector<CotaVenda> cotas;
    bool erroCalendario = false; // a quota without a production day ended the list before it
};

// The company's quotas of the product range whose whole period lies in the date range, by
// product and start, their production days joined from the calendar in the same statement.
ListaCotas ListaCotasVenda(Contexto& c, const FaixaCotas& f);

// The pick list of the products with a quota (all companies), CODIGO and NOME.
QString SqlProdutosComCota(Contexto& c);

// The forecast rows of listed quotas, each quota whole on its first production day (or its
// last, with `dataFinal`) without an item check; a quota of zero or without a product is passed
// over. A quota whose product and day have a row already (whatever its FIRME) writes nothing and
// gives its notice "Produto/Período já foi importado: <product> data:<DD/MM/YYYY> valor:<stored
// forecast>". The quotas of the list's range `f` are written by one statement on the server,
// kept when it wrote exactly the listed quotas missing a row, with their listed quantities; a
// range whose quotas changed since they were listed writes the list as shown through
// InserePrevisoes.
QStringList ImportaCotas(Contexto& c, const FaixaCotas& f, const QVector<CotaVenda>& cotas, bool dataFinal);

// Deletes the company's unfirmed forecast of the product and date range (both ends
// inclusive), whatever its origin; returns the rows deleted.
int ExcluiPrevisaoDaFaixa(Contexto& c, const FaixaCotas& f);

// ---- Quantity adjustment ---------------------------------------------------------------------

// The item's stock parameters (whole numbers; 0: none).
struct ParametrosEstoque {
    double economico = 0, maximo = 0, multiplo = 0;
};

// What the planner ticks: which parameters count (a parameter counts only when ticked and
// above zero) and how further lots are spaced.
struct OpcoesAjuste {
    bool loteEconomico = false, loteMaximo = false, pedidosMultiplos = false;
    bool porIntervalo = false; // spacing of diasIntervalo days; otherwise by lots per production day of the month
    int diasIntervalo = 0;
};

// A delivery's adjustment: with one lot the delivery takes `quantidade`; with more it keeps the
// first `lote`, and lots 2 to `lotes` follow every `espacamento` calendar days, each of `lote`
// but the last, of `ultimo`.
struct LotesAjuste {
    double quantidade = 0;
    int lotes = 1;
    double lote = 0, ultimo = 0;
    int espacamento = 0;
};

// The lots of a quantity: raised to the economic lot and to a multiple of the order multiple,
// then cut into maximum lots, or (spacing by the month, no maximum lot) into daily lots over
// `diasRestantes` (the production days from the delivery to the end of its month, the delivery
// day counted); `diasDoMes` the production days of the delivery's month. A daily lot of zero
// (a quantity below the days left that no parameter lifts) is one lot.
LotesAjuste CalculaLotes(double quantidade, const ParametrosEstoque& p, const OpcoesAjuste& o, int diasRestantes,
                         int diasDoMes);

inline const QString kMsgSemEntregasAlterar = u"Não existem entregas a alterar. Verifique e corrija"_s;

// The deliveries an adjustment runs over: a product range and an optional delivery range.
struct FaixaAjuste {
    QString dataInicial, dataFinal; // "YYYYMMDD"; empty: that end open
    QString produtoInicial, produtoFinal;
};

struct ResultadoAjuste {
    int entregas = 0;        // unfirmed deliveries of products with stock parameters in the unit
    int divididas = 0;       // split into lots
    int lotesInseridos = 0;
    int semDiaProdutivo = 0; // left unchanged: a further lot found no production day
};

// The quantity adjustment of the unfirmed forecast of the range: every delivery's forecast
// quantity takes its adjusted one (also of products without stock parameters), then each
// delivery of a product with stock parameters in the user's unit takes its first lot and the
// further lots are new rows, each on the first production day at or after the previous lot's
// date plus the spacing, moved on by calendar days past the dates the product already has (read
// once for the run's products, with the production calendar). The deliveries divided are written
// a few hundred to a transaction, each with its lots; a transaction that fails (a date another
// user took meanwhile) is undone and its deliveries written again one at a time, each over the
// dates as they are then. When a further lot finds no production day the delivery stays as it
// was. The deliveries that keep one lot and get a new quantity take it together (one
// transaction); one whose quantity stays is not written. The server date is read once for the
// new rows. When the deliveries committed could
// not be made sure of on disk at the end (the server lost after the last one), that failure is
// thrown with the context kMsgAjustesNaoConfirmados.
ResultadoAjuste AjustaQuantidades(Contexto& c, const FaixaAjuste& f, const OpcoesAjuste& o);
inline const QString kMsgAjustesNaoConfirmados =
    u"Impossível confirmar a gravação: as últimas quantidades ajustadas podem não ter sido gravadas. Verifique-as."_s;

// ---- Maintenance of the forecast to be firmed ---------------------------------------------

// The unfirmed forecast of a product range and an optional delivery range (FaixaAjuste), by
// product and delivery: PRODUTO, DESCRICAO, ENTREGA, QUANTIDADE, QTDAJUSTADA and the four
// balances QTDESTOQUE, QTDCOMPRAS, QTDPRODUCAO, QTDVENDAS.
QString SqlPrevisaoAFirmar(Contexto& c, const FaixaAjuste& f);

// The description of an item (none: no such item).
std::optional<QString> DescricaoItem(Contexto& c, const QString& produto);

inline const QString kMsgEntregaFirme = u"Entrega para o produto firme, verifique e corrija."_s;
inline const QString kMsgEntregaHoje = u"Data de Entrega deverá ser maior a hoje, verifique e corrija."_s;
inline const QString kMsgDataImprodutivaEntrega = u"Data improdutiva, verifique e corrija."_s;
// A delivery written by another user since its date was checked.
inline const QString kMsgEntregaExistente =
    u"Entrega prevista já cadastrada para o produto nesta data, verifique e corrija."_s;
// A delivery firmed or deleted by another user since its date was checked.
inline const QString kMsgEntregaNaoAlterada =
    u"Entrega prevista firmada ou excluída por outro usuário, nada foi gravado."_s;

// ---- Production situation of the forecast ----------------------------------------------------

struct FiltroSituacao {
    QString dataInicial, dataFinal; // "YYYYMMDD"; empty: that end open (the balances too)
    QString produtoInicial, produtoFinal;
    bool ajustada = false;               // the adjusted quantity summed; otherwise the forecast one
    bool firme = false, aFirmar = true;  // which rows count (both: all)
    bool estoqueMRP = false;             // stock available for the MRP; otherwise for consumption
};

// A product of the forecast beside its balances over the same period.
struct SituacaoProduto {
    QString produto;
    QString descricao; // the item's (blank when there is no item)
    double previsao = 0, vendasFirmes = 0, disponivel = 0, vendasRealizadas = 0, producaoRealizada = 0,
           producaoRealizar = 0, planejadas = 0, comprasRealizadas = 0, comprasRealizar = 0;
    // The available stock projected: stock less firm sales plus production and purchases to come.
    double projetado() const { return disponivel - vendasFirmes + producaoRealizar + comprasRealizar; }
};

// One row per product of the forecast in the filter, by product; the forecast and each balance
// read by one grouped statement for all the products (a fixed number of statements whatever
// their count), each equal to the library's balance of one item.
QVector<SituacaoProduto> SituacaoDosProdutos(Contexto& c, const FiltroSituacao& f);

// ---- Copy of forecasts ----------------------------------------------------------------------

struct FiltroCopia {
    QString produtoInicial, produtoFinal;
    QString dataInicial, dataFinal; // "YYYYMMDD"; empty: that end open
    bool firme = true, aFirmar = false; // which rows count (both: all)
    bool ajustada = false;              // the adjusted quantity summed; otherwise the forecast one
};

// Per product of the selected rows, the sum of the chosen quantity (a product whose sum is
// null is not listed), by product: PRODUTO, DESCPROD, QUANTIDADE.
QString SqlOrigemCopiaPrevisao(Contexto& c, const FiltroCopia& f);

struct LinhaCopiaPrevisao {
    QString produto;
    double quantidade = 0;
    QString nota; // set when the product has a row on the new date already: nothing written
};

// One new unfirmed row per listed product on `periodo` ("YYYYMMDD") with both quantities its
// sum (two decimals, a negative sum as zero); `linhas` is the list SqlOrigemCopiaPrevisao gave
// for `f`. A product with a row on that date (whatever its FIRME, also one written meanwhile)
// is left alone and gets its note "Produto/Período já foi importado: <product> data:<DDMMYYYY>".
// The sums are taken by the insert itself from the rows of `f` (one statement for the whole
// copy, in one transaction), checked against the list before the commit; when they differ
// (rows of the selection changed since it was listed) or a row meets the key, the transaction
// goes back and the listed quantities are written through InserePrevisoes. Returns the rows
// written.
int CopiaPrevisao(Contexto& c, const FiltroCopia& f, QVector<LinhaCopiaPrevisao>& linhas, const QString& periodo);

// ---- Firming into MSV deliveries ------------------------------------------------------------

inline const QString kMsgSemEmpresa = u"Favor informar a Empresa nas opções do Sistema."_s;
inline const QString kMsgEmpresaNaoCadastrada =
    u"Favor cadastrar a Empresa informada nas opções do Sistema."_s;
inline const QString kMsgSemEntregas = u"Não existem entregas a firmar."_s;

// The description of an application open for the MSV in the company and unit (none: refused).
std::optional<QString> AplicacaoMSV(Contexto& c, const QString& aplicacao);

// Deliveries a unit of work firms: as many forecast rows as give up to this many deliveries (one
// a row, or one a distribution day), with their deliveries, routing demand and marks, in one
// transaction. A failure undoes the unit, whose rows are then firmed one transaction each, so
// every row ends as it would alone. As many deliveries as the routing demand's batch keeps the
// demand summary of by their groups: about a second's write on a large plant.
inline constexpr int kEntregasPorUnidade = static_cast<int>(ModEspMPS::kEntregasResumoPorGrupo);

struct ParametrosFirme {
    QString dataInicial, dataFinal; // "YYYYMMDD" (empty initial: open; empty final: nothing)
    QString produtoInicial, produtoFinal;
    QString aplicacao;
    // Monthly distribution: the days of the month (empty: one delivery on the forecast's date).
    QVector<int> dias;
    bool atualizaFirmes = true; // monthly: overwrite existing undelivered deliveries of the days
    int entregasPorUnidade = kEntregasPorUnidade; // see kEntregasPorUnidade
};

// The forecast rows of a unit under these parameters (at least one).
int LinhasPorUnidade(const ParametrosFirme& p);

QString SqlSelecaoFirme(Contexto& c, const ParametrosFirme& p);
// Marks the company's rows of the keys (product, period) firm.
QString SqlMarcaFirmes(Contexto& c, const QList<std::pair<QString, QString>>& chaves);

enum class DesfechoFirme { Concluido, SemEmpresa, EmpresaNaoCadastrada, SemEntregas, Interrompido };

struct ResultadoFirme {
    DesfechoFirme desfecho = DesfechoFirme::Concluido;
    int linhas = 0;          // forecast rows selected
    int firmadas = 0;        // marked firmed
    int entregasCriadas = 0;
    int entregasAtualizadas = 0;
};

// The share of each day: the adjusted quantity over the days, two decimals, no remainder carried.
double ParteDoDia(double quantidade, int dias);


ResultadoFirme FirmaPrevisao(Contexto& c, const ParametrosFirme& p);

// ---- The days of the monthly distribution ---------------------------------------------------

inline const QString kMsgDiaInvalido = u"Dia inválido no calendário de produção"_s;
inline const QString kMsgDiaRepetido = u"Dia já foi registrado, verifique e corrija"_s;
inline const QString kMsgDiaMenor = u"Dia informado menor a dia da data inicial, verifique e corrija"_s;
inline const QString kMsgPeriodoUmMes = u"O período máximo permitido é um mês, verifique e corrija"_s;
inline const QString kMsgSemDias =
    u"Pelo menos um dia deverá ser informado para firmar as entregas."_s;

// The check of one day box: the day in the month of the initial date ("YYYYMMDD") must be a
// production day, not typed in another box, not before the initial day. Empty: accepted.
QString ConfereDia(Contexto& c, const QString& dia, const QString& dataInicial, const QStringList& outrosDias);

} // namespace qor::previsao
