/*
 * Builds one SELECT that sets planned hours beside reported hours and turns its rows into display
 * lines with subtotals. LeituraHorasSubcentro streams the result: proximas gathers consecutive
 * rows of one key in grupo_, and fecha emits the finished group, adds it to the running sums and
 * closes the order and subcentre totals when their key changes. This works only because the
 * statement sorts by the same keys that are compared here. HorasPorSubcentro drains the same
 * reader in one go and takes the grand total from the group lines.
 */
#include "sfc/acompanhamento/HorasSubcentro.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "sfc/acompanhamento/ProducaoHora.h"

#include <algorithm>
#include <climits>

namespace qor::sfc {

namespace {

// Literals go through UTF-8, so accented text survives whatever the platform's local encoding is.
QString L(const char* s) { return QString::fromUtf8(s); }

// The order's start and need dates and its status.
void CondicoesOrdem(CondicoesSql& w, const FiltroHorasSubcentro& f)
{
    w.faixa(L("CPRAOPSF.AOPSF_DATA_INI"), f.inicioInicial, f.inicioFinal)
        .faixa(L("CPRAOPSF.AOPSF_DATA_NEC"), f.necessidadeInicial, f.necessidadeFinal);
    // A date equal to kDataNula counts as not set. With both flags the bracketed pair on the end
    // date accepts either state, so only the effective date decides; with encerradas alone it is
    // the other way round. The last branch, effective date set and end date not set, also serves
    // when neither flag is on.
    const QString efet = L("CPRAOPSF.AOPSF_DATA_EFET"), ter = L("CPRAOPSF.AOPSF_DATA_TER"), n = SqlTexto(kDataNula);
    if (f.emProcesso && f.encerradas)
        w.e(efet + L(" <> ") + n + L(" AND (") + ter + L(" <> ") + n + L(" OR ") + ter + L(" = ") + n + L(")"));
    else if (f.encerradas)
        w.e(L("(") + efet + L(" = ") + n + L(" OR ") + efet + L(" <> ") + n + L(") AND ") + ter + L(" <> ") + n);
    else
        w.e(efet + L(" <> ") + n + L(" AND ") + ter + L(" = ") + n);
}

// Ties an hours row to its report by machine, start date, start hour and registration date.
// Because zero-hour rows are dropped, an operation whose reports hold nothing else gets no row in
// the result, not even for its planned hours.
const char* kHorasDoApontamento = "CPRAAPOD.AAPOD_MAQUINA = CPRAAPON.AAPON_MAQUINA AND CPRAAPOD.AAPOD_DATA_INICIO = CPRAAPON.AAPON_DATA_INICIO"
                                  " AND CPRAAPOD.AAPOD_HORA_INICIO = CPRAAPON.AAPON_HORA_INICIO"
                                  " AND CPRAAPOD.AAPOD_DATA_APON = CPRAAPON.AAPON_DATA_CAD AND CPRAAPOD.AAPOD_QTD_HORAS <> 0";

} // namespace

// With 8 planned and 10 reported hours this gives 125; the test for zero avoids the division.
double EficienciaHoras(double prevista, double apontada) { return prevista == 0 ? 0 : apontada * 100 / prevista; }

// The level f.nivel only adds key columns and decides whether rows are summed; the source of the
// hours is the same for the three levels.
QString SqlHorasSubcentro(const Contexto& c, const FiltroHorasSubcentro& f, double fator)
{
    const int n = f.nivel;
    // The reported hours of each operation of an order on a subcentre, read once: every row of
    // the result is one of these (the planned hours count only where such a report is), so the
    // planned hours of each are looked up by the sheet's key, not joined from every sheet.
    CondicoesSql r;
    // The subcentre limits sit inside the derived table, so reports outside them are never
    // grouped.
    r.compara(L("CPRAAPON.AAPON_SUBCENTRO"), L(">="), f.subcentroInicial)
        .compara(L("CPRAAPON.AAPON_SUBCENTRO"), L("<="), f.subcentroFinal)
        .e(L(kHorasDoApontamento));
    const QString apontadas = L("(SELECT CPRAAPON.AAPON_SUBCENTRO AS SUBCENTRO, CPRAAPON.AAPON_NUM_OP AS NUM_OP, "
                                "CPRAAPON.AAPON_NUM_OPERACAO AS OPERACAO, SUM(CPRAAPOD.AAPOD_QTD_HORAS) AS HORAS FROM CPRAAPON, CPRAAPOD") +
                              r.where() + L(" GROUP BY CPRAAPON.AAPON_SUBCENTRO, CPRAAPON.AAPON_NUM_OP, CPRAAPON.AAPON_NUM_OPERACAO) A");
    // The sheet's planned hours of the operation (those of a non-zero lot), 0 without any.
    const QString prevista = L("COALESCE((SELECT ") + SqlHorasPrevistas(c, fator) +
                             L(" FROM CPRAOPFO WHERE CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                               " AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = A.NUM_OP"
                               " AND CPRAOPFO.AOPFO_OPERACAO = A.OPERACAO AND CPRAOPFO.AOPFO_SUBCENTRO = A.SUBCENTRO"
                               " AND CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0), 0)");
    CondicoesSql w;
    CondicoesOrdem(w, f);
    // At operation level the sheet must hold that very operation on the subcentre. At the levels
    // above, any operation of the order's sheet on the same subcentre is enough.
    if (f.soComFolha)
        w.e(L("EXISTS (SELECT 1 FROM CPRAOPFO WHERE CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
              " AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"
              " AND CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0") +
            (n == PorOperacao ? L(" AND A.OPERACAO = CPRAOPFO.AOPFO_OPERACAO") : QString()) +
            L(" AND A.SUBCENTRO = CPRAOPFO.AOPFO_SUBCENTRO)"));
    // The keys of the level; the description of each row by join: the subcentre's, or the
    // product of the order.
    QString chaves = L("A.SUBCENTRO");
    if (n >= PorSubcentroOP)
        chaves += L(", A.NUM_OP");
    if (n == PorOperacao)
        chaves += L(", A.OPERACAO");
    // These aliases are read by name in proximas, which asks for XPARAM1 and XPARAM2 only at the
    // levels that add them here.
    QString campos = L("A.SUBCENTRO AS XPARAM");
    if (n >= PorSubcentroOP)
        campos += L(", A.NUM_OP AS XPARAM1");
    if (n == PorOperacao)
        campos += L(", A.OPERACAO AS XPARAM2");
    QString descricao, juncao;
    // The bare column is kept in descricao for the GROUP BY, while the select list wraps it in
    // COALESCE: the LEFT JOIN keeps hours whose subcentre or product has no record, and they show
    // the fixed text.
    if (n == PorSubcentro) {
        descricao = L("GRLASBCT.DESC_SUBCENTRO");
        campos += L(", COALESCE(GRLASBCT.DESC_SUBCENTRO, ") + SqlTexto(kSubcentroNaoCadastrado) + L(") AS DESCRICAO");
        juncao = L(" LEFT JOIN GRLASBCT ON GRLASBCT.EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND GRLASBCT.SUBCENTRO = A.SUBCENTRO");
    } else {
        descricao = L("ENGAITCD.AITCD_DESCRICAO");
        campos += L(", COALESCE(ENGAITCD.AITCD_DESCRICAO, ") + SqlTexto(kProdutoNaoCadastradoHoras) + L(") AS DESCRICAO");
        juncao = L(" LEFT JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM");
    }
    // By operation each report's row is a row; above it the rows of a key are summed.
    const bool soma = n != PorOperacao;
    // The derived table already merged the reports of an operation, so its planned hours enter the
    // sum once, however many reports it has: operations planned at 3 and 5 hours give 8 for their
    // order.
    campos += soma ? L(", SUM(") + prevista + L(") AS PREVISTA, SUM(A.HORAS) AS APONTADA")
                   : L(", ") + prevista + L(" AS PREVISTA, A.HORAS AS APONTADA");
    // The positions point at the key columns, which must stay first in the select list. Without
    // this order proximas would split a key into several groups.
    QString ordem = L(" ORDER BY 1");
    if (n >= PorSubcentroOP)
        ordem += L(", 2");
    if (n == PorOperacao)
        ordem += L(", 3");
    return L("SELECT ") + campos + L(" FROM ") + apontadas + L(" JOIN CPRAOPSF ON CPRAOPSF.AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa) +
           L(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) + L(" AND CPRAOPSF.AOPSF_NUM_OP = A.NUM_OP") + juncao + w.where() +
           (soma ? L(" GROUP BY ") + chaves + L(", ") + descricao : QString()) + ordem;
}

// The statement is opened here and stays open until proximas passes its last row. Subtotals are
// switched off at PorSubcentro, where each group already is the subcentre's total.
LeituraHorasSubcentro::LeituraHorasSubcentro(Contexto& c, const FiltroHorasSubcentro& f)
    : c_(c), f_(f), sub_(f.subTotal && f.nivel != PorSubcentro),
      rs_(std::make_unique<plat::Registros>(c.bd().consultaEmFluxo(SqlHorasSubcentro(c, f, FatorHorasPlanejamento(c)))))
{
}

LeituraHorasSubcentro::~LeituraHorasSubcentro() = default;

// Must run while grupo_ still holds the closing group, whose order number labels the line. The
// sums are cleared even when no line is emitted.
void LeituraHorasSubcentro::subtotalOP(QVector<LinhaHorasSubcentro>& linhas)
{
    if (sub_ && f_.nivel == PorOperacao)
        linhas << LinhaHorasSubcentro{LinhaHorasSubcentro::TotalOP, {}, grupo_.op, L("Total"), {}, opPrev_, opApon_};
    opPrev_ = opApon_ = 0;
}

void LeituraHorasSubcentro::subtotalSubcentro(QVector<LinhaHorasSubcentro>& linhas)
{
    // "Total" goes in the description column at operation level, and in the order column when
    // lines are by subcentre and order.
    if (sub_) {
        if (f_.nivel == PorOperacao)
            linhas << LinhaHorasSubcentro{LinhaHorasSubcentro::TotalSubcentro, grupo_.subcentro, {}, L("Total"), {}, scPrev_, scApon_};
        else
            linhas << LinhaHorasSubcentro{LinhaHorasSubcentro::TotalSubcentro, grupo_.subcentro, L("Total"), {}, {}, scPrev_, scApon_};
        linhas << LinhaHorasSubcentro{LinhaHorasSubcentro::Separador, {}, {}, {}, {}, 0, 0};
    }
    scPrev_ = scApon_ = 0;
}

// Takes the key of the row that follows, or two null pointers at the end of the data, which close
// every open total. Pass both or neither: op is dereferenced whenever subcentro is given and
// unchanged.
void LeituraHorasSubcentro::fecha(const QString* subcentro, const QString* op, QVector<LinhaHorasSubcentro>& linhas)
{
    linhas << grupo_;
    opPrev_ += grupo_.prevista, opApon_ += grupo_.apontada;
    scPrev_ += grupo_.prevista, scApon_ += grupo_.apontada;
    // A new subcentre closes the order as well, even if the same order number goes on there; the
    // order's total must come before the subcentre's.
    const bool mudaSubcentro = !subcentro || *subcentro != grupo_.subcentro;
    if (mudaSubcentro || *op != grupo_.op)
        subtotalOP(linhas);
    if (mudaSubcentro)
        subtotalSubcentro(linhas);
}

bool LeituraHorasSubcentro::proximas(int maximo, QVector<LinhaHorasSubcentro>& linhas)
{
    if (!rs_)
        return false;
    const int n = f_.nivel;
    // The limit is tested between rows, and one fecha can add four lines (group, two totals,
    // separator), so a call may give more than maximo.
    const qsizetype ate = linhas.size() + std::max(1, maximo);
    for (; !rs_->eof() && linhas.size() < ate; rs_->proximo()) {
        const QString subcentro = SemBrancosFim(rs_->texto(L("XPARAM")));
        const QString op = n >= PorSubcentroOP ? SemBrancosFim(rs_->texto(L("XPARAM1"))) : QString();
        const QString operacao = n == PorOperacao ? SemBrancosFim(rs_->texto(L("XPARAM2"))) : QString();
        // Keys the level lacks are empty on both sides and compare equal. An open group survives
        // between calls, so a part may end in the middle of it.
        if (tem_ && (subcentro != grupo_.subcentro || op != grupo_.op || operacao != grupo_.operacao)) {
            fecha(&subcentro, &op, linhas);
            tem_ = false;
        }
        if (!tem_) {
            grupo_ = LinhaHorasSubcentro{LinhaHorasSubcentro::Grupo, subcentro, op, SemBrancosFim(rs_->texto(L("DESCRICAO"))), operacao, 0, 0};
            tem_ = true;
        }
        // Adding instead of assigning also merges rows that share the key but differ in
        // description; the first description stays.
        grupo_.prevista += ConverteNumero(c_, rs_->campo(L("PREVISTA")));
        grupo_.apontada += ConverteNumero(c_, rs_->campo(L("APONTADA")));
    }
    if (!rs_->eof())
        return true;
    // The last group and its subtotals; the reading connection is left for the next read.
    if (tem_)
        fecha(nullptr, nullptr, linhas);
    tem_ = false;
    rs_.reset();
    return false;
}

ResultadoHorasSubcentro HorasPorSubcentro(Contexto& c, const FiltroHorasSubcentro& f)
{
    ResultadoHorasSubcentro r;
    LeituraHorasSubcentro l(c, f);
    while (l.proximas(INT_MAX, r.linhas)) {
    }
    // Summed after the reading, since proximas itself keeps no grand total.
    for (const LinhaHorasSubcentro& x : std::as_const(r.linhas))
        r.conta(x);
    return r;
}

// Filtered by company alone, as in the description join of SqlHorasSubcentro.
QString SqlSubcentrosEmpresa(const Contexto& c)
{
    return L("SELECT DISTINCT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE GRLASBCT.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" ORDER BY 1");
}

} // namespace qor::sfc
