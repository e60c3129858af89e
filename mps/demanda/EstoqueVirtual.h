#pragma once
// The virtual stock of items (menu 1.3.4.1) and its critical items (menu 1.3.4.2): the items of
// ranges of material family, item, planner, procedence and lead time, date by date as
// VIEWMPSESTQVITS gives them (VIEWMPSESTQVIRT summed per item and date, the balance carried in),
// grouped into families. No window here: frmMovMPSAnv and frmMovMPSAnd show and print them.
//
// One statement per analysis (the screens analyse one family of the ranges at a time): the
// movements of the items of the ranges summed per date, in family, item and date order; the balance carried from date to date, the selection by balance and the
// families and totals are worked out here, over the rows read.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace qor::demanda {

inline constexpr int kLargItem = 16;
inline constexpr int kLargPlanejador = 2;
inline constexpr int kLargProcedencia = 1;
inline constexpr int kPrazoMaximo = 9999;

// A lead time as typed: one to four digits ("0100" is 100). A blank box gives `vazio`; any
// other text (a sign, a decimal point or comma, an exponent, five digits) nothing.
std::optional<int> PrazoDigitado(const QString& texto, int vazio);

// The ranges both analyses share. Codes padded to their widths; with `estrutura` the first
// item (equal to the last) stands for its direct components in the engineering structure.
struct FaixasItens {
    QString familiaIni, familiaFim, itemIni, itemFim, planejadorIni, planejadorFim, procedenciaIni, procedenciaFim;
    int prazoIni = 0, prazoFim = kPrazoMaximo;
    bool estrutura = false;
};

// 1.3.4.1: the comparison of the balance at the limit date with the stock parameters.
enum class SelecaoSaldo { SemRestricao = 0, AcimaDoMaximo = 2, AbaixoDoMinimo = 3, PontoRessuprimento = 4 };

struct FiltrosEstoqueVirtual {
    FaixasItens faixas;
    QString dataLimite; // "YYYYMMDD"
    bool negativo = true, positivo = true;
    SelecaoSaldo selecao = SelecaoSaldo::SemRestricao;
};

// 1.3.4.2: negative over the whole horizon, at a date, or within a week.
enum class SelecaoNegativos { Sempre = 0, NaData = 1, NaSemana = 2 };

struct FiltrosItensCriticos {
    FaixasItens faixas;
    SelecaoNegativos selecao = SelecaoNegativos::Sempre;
    QString data;                  // NaData: "YYYYMMDD"
    QString primeiroDia, ultimoDia; // NaSemana: the week's first and last calendar day
};

// The six movements of a row, an item or a family, with the balance carried in and out.
struct Movimentos {
    double anterior = 0, disponivel = 0, recebimento = 0, compras = 0, producao = 0, reserva = 0, vendas = 0, final = 0;
    void soma(const Movimentos& m);
};

struct DataEstoque {
    QString data; // "YYYYMMDD"
    Movimentos m;
};

struct ItemEstoque {
    QString item, descricao, procedencia;
    QVector<DataEstoque> datas; // 1.3.4.1 only
    Movimentos total;           // 1.3.4.1: opening balance of the first date, final of the last
};

struct FamiliaEstoque {
    QString familia, descricao;
    QVector<ItemEstoque> itens;
    Movimentos total;
};

struct ResultadoEstoque {
    QVector<FamiliaEstoque> familias;
    int comandos = 0;
};

// One row: an item's movements at a date with its stock parameters, as read; after the
// selection also an item's row of the critical items (no date) and a dated row with the
// balance carried in and out.
struct LinhaEstoque {
    QString familia, descricaoFamilia, item, descricao, procedencia, data;
    double minimo = 0, maximo = 0, ressuprimento = 0;
    Movimentos m;
};

// The statements (fields FAMILIA, DESCRICAOCOMC, COD_ITEM, DESCRICAO, PROCEDENCIA, DATA,
// ESTQ_MINIMO, ESTQ_MAXIMO, PONTO_RESSUP, DISPONIVEL, RECEBIMENTO, COMPRAS, PROD_PREV,
// RESERVA_OP, VENDAS; the three stock parameters only for a 1.3.4.1 selection by them): the
// dates up to the limit date (1.3.4.1) or all dates (1.3.4.2, whose selection looks after the
// date or week too).
QString SqlEstoqueVirtual(Contexto& c, const FiltrosEstoqueVirtual& f);
QString SqlItensCriticos(Contexto& c, const FiltrosItensCriticos& f);
// The material families of the items within the ranges' families, in their order: the families
// an analysis of the ranges lists, read one at a time with the ranges narrowed to each.
QStringList FamiliasDasFaixas(Contexto& c, const FaixasItens& f);
// The pick lists (CODIGO, NOME): material families of the items in the virtual stock; weeks
// ("WWYYYY", the year) with virtual-stock rows, the latest year first.
QString SqlFamiliasEstoqueVirtual(Contexto& c);
QString SqlSemanasEstoqueVirtual(Contexto& c);

// The calendar days of a week "WWYYYY" in date order ("YYYYMMDD"); empty when the calendar
// has none. Throws plat::Erro (its context says what was read).
QStringList DiasDaSemana(Contexto& c, const QString& semana);

// The pure part: the ordered rows grouped into families and items with their totals.
ResultadoEstoque AgrupaEstoque(const QVector<LinhaEstoque>& linhas);
// The rows read, each item's balance carried date by date, the items whose balance at the
// limit date passes the boxes and the option (balances compared to the millionth).
ResultadoEstoque SelecionaEstoqueVirtual(QVector<LinhaEstoque> linhas, const FiltrosEstoqueVirtual& f);
// The rows read, one row per critical item: negative over all its dates (0); negative up to the
// date and positive or zero over the dates after it (1); with a negative sum over the week's
// dates of the balance carried into each date plus its movements, and positive or zero over the
// dates after the week (2). An item row sums the movements up to the date or the week's last day.
ResultadoEstoque SelecionaItensCriticos(const QVector<LinhaEstoque>& linhas, const FiltrosItensCriticos& f);

// Read and grouped. Throw plat::Erro.
ResultadoEstoque AnalisaEstoqueVirtual(Contexto& c, const FiltrosEstoqueVirtual& f);
ResultadoEstoque AnalisaItensCriticos(Contexto& c, const FiltrosItensCriticos& f);

} // namespace qor::demanda

// A read's rows (some 100,000 for every item) grow their list by moving its memory, not row by row.
Q_DECLARE_TYPEINFO(qor::demanda::LinhaEstoque, Q_RELOCATABLE_TYPE);
