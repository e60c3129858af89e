#include "sfc/acompanhamento/HorasSubcentro.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "sfc/acompanhamento/ProducaoHora.h"

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// The order's start and need dates and its status.
void CondicoesOrdem(CondicoesSql& w, const FiltroHorasSubcentro& f)
{
    w.faixa(L("CPRAOPSF.AOPSF_DATA_INI"), f.inicioInicial, f.inicioFinal)
        .faixa(L("CPRAOPSF.AOPSF_DATA_NEC"), f.necessidadeInicial, f.necessidadeFinal);
    const QString efet = L("CPRAOPSF.AOPSF_DATA_EFET"), ter = L("CPRAOPSF.AOPSF_DATA_TER"), n = SqlTexto(kDataNula);
    if (f.emProcesso && f.encerradas)
        w.e(efet + L(" <> ") + n + L(" AND (") + ter + L(" <> ") + n + L(" OR ") + ter + L(" = ") + n + L(")"));
    else if (f.encerradas)
        w.e(L("(") + efet + L(" = ") + n + L(" OR ") + efet + L(" <> ") + n + L(") AND ") + ter + L(" <> ") + n);
    else
        w.e(efet + L(" <> ") + n + L(" AND ") + ter + L(" = ") + n);
}

const char* kHorasDoApontamento = "CPRAAPOD.AAPOD_MAQUINA = CPRAAPON.AAPON_MAQUINA AND CPRAAPOD.AAPOD_DATA_INICIO = CPRAAPON.AAPON_DATA_INICIO"
                                  " AND CPRAAPOD.AAPOD_HORA_INICIO = CPRAAPON.AAPON_HORA_INICIO"
                                  " AND CPRAAPOD.AAPOD_DATA_APON = CPRAAPON.AAPON_DATA_CAD AND CPRAAPOD.AAPOD_QTD_HORAS <> 0";

} // namespace

double EficienciaHoras(double prevista, double apontada) { return prevista == 0 ? 0 : apontada * 100 / prevista; }

QString SqlHorasSubcentro(const Contexto& c, const FiltroHorasSubcentro& f, double fator)
{
    const int n = f.nivel;
    // The planned part: the operations of a non-zero lot with a report with hours on their
    // subcentre and operation.
    QString chaveP = L("CPRAOPFO.AOPFO_SUBCENTRO AS XPARAM");
    QString grupoP = L(" GROUP BY CPRAOPFO.AOPFO_SUBCENTRO");
    // On the server the reports with hours are read once, into a list both parts of the union
    // take, instead of joining the reports to their hours in each part.
    const bool pelaLista = Tipo(c) != TipoBanco::Sqlite;
    const QString subA = pelaLista ? L("APONTADAS.SUBCENTRO") : L("CPRAAPON.AAPON_SUBCENTRO");
    const QString opA = pelaLista ? L("APONTADAS.NUM_OP") : L("CPRAAPON.AAPON_NUM_OP");
    const QString operacaoA = pelaLista ? L("APONTADAS.OPERACAO") : L("CPRAAPON.AAPON_NUM_OPERACAO");
    QString chaveA = subA;
    QString grupoA = L(" GROUP BY ") + subA;
    if (n >= PorSubcentroOP) {
        chaveP += L(", CPRAOPFO.AOPFO_NUM_OP AS XPARAM1");
        grupoP += L(", CPRAOPFO.AOPFO_NUM_OP");
        chaveA += L(", ") + opA;
        grupoA += L(", ") + opA;
    }
    if (n == PorOperacao) {
        chaveP += L(", CPRAOPFO.AOPFO_OPERACAO AS XPARAM2");
        grupoP += L(", CPRAOPFO.AOPFO_OPERACAO");
        chaveA += L(", ") + operacaoA;
        grupoA += L(", ") + operacaoA;
    }
    // The operations with hours reported on them are read once (each at most once, whatever the
    // number of its reports), and lead to the sheet by its key: the sheets of every order are not
    // read to ask each for its reports.
    CondicoesSql r;
    r.compara(L("CPRAAPON.AAPON_SUBCENTRO"), L(">="), f.subcentroInicial)
        .compara(L("CPRAAPON.AAPON_SUBCENTRO"), L("<="), f.subcentroFinal)
        .e(L(kHorasDoApontamento));
    const QString lista = pelaLista ? L("WITH APONTADAS AS MATERIALIZED (SELECT CPRAAPON.AAPON_NUM_OP AS NUM_OP, "
                                        "CPRAAPON.AAPON_NUM_OPERACAO AS OPERACAO, CPRAAPON.AAPON_SUBCENTRO AS SUBCENTRO, "
                                        "CPRAAPOD.AAPOD_QTD_HORAS AS HORAS FROM CPRAAPON, CPRAAPOD") +
                                          r.where() + L(") ")
                                    : QString();
    const QString apontadas = pelaLista ? L("(SELECT DISTINCT NUM_OP AS R_OP, OPERACAO AS R_OPERACAO, SUBCENTRO AS R_SUBCENTRO "
                                            "FROM APONTADAS) R")
                                        : L("(SELECT DISTINCT CPRAAPON.AAPON_NUM_OP AS R_OP, CPRAAPON.AAPON_NUM_OPERACAO AS R_OPERACAO,"
                                            " CPRAAPON.AAPON_SUBCENTRO AS R_SUBCENTRO FROM CPRAAPON, CPRAAPOD") +
                                              r.where() + L(") R");
    CondicoesSql p;
    p.e(L("CPRAOPFO.AOPFO_NUM_OP = R.R_OP AND CPRAOPFO.AOPFO_OPERACAO = R.R_OPERACAO AND CPRAOPFO.AOPFO_SUBCENTRO = R.R_SUBCENTRO"))
        .compara(L("CPRAOPFO.AOPFO_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPFO.AOPFO_UNIDADE"), L("="), c.gUnidade)
        .compara(L("CPRAOPFO.AOPFO_SUBCENTRO"), L(">="), f.subcentroInicial)
        .compara(L("CPRAOPFO.AOPFO_SUBCENTRO"), L("<="), f.subcentroFinal)
        .e(L("CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0"))
        .e(L("CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
             " AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"));
    CondicoesOrdem(p, f);
    CondicoesSql a;
    a.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .e(opA + L(" = CPRAOPSF.AOPSF_NUM_OP"));
    if (!pelaLista)
        a.compara(L("CPRAAPON.AAPON_SUBCENTRO"), L(">="), f.subcentroInicial)
            .compara(L("CPRAAPON.AAPON_SUBCENTRO"), L("<="), f.subcentroFinal)
            .e(L(kHorasDoApontamento));
    CondicoesOrdem(a, f);
    if (f.soComFolha)
        a.e(L("EXISTS (SELECT 1 FROM CPRAOPFO WHERE CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
              " AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"
              " AND CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0") +
            (n == PorOperacao ? L(" AND ") + operacaoA + L(" = CPRAOPFO.AOPFO_OPERACAO") : QString()) +
            L(" AND ") + subA + L(" = CPRAOPFO.AOPFO_SUBCENTRO)"));
    const QString uniao = L("SELECT ") + chaveP + L(", ") + SqlHorasPrevistas(c, fator) +
                          L(" AS PREVISTA, 0 AS APONTADA FROM ") + apontadas + L(", CPRAOPFO, CPRAOPSF") + p.where() + grupoP + L(" UNION ALL SELECT ") +
                          chaveA +
                          (pelaLista ? L(", 0, SUM(APONTADAS.HORAS) FROM CPRAOPSF, APONTADAS")
                                     : L(", 0, SUM(CPRAAPOD.AAPOD_QTD_HORAS) FROM CPRAOPSF, CPRAAPON, CPRAAPOD")) +
                          a.where() + grupoA;
    // The description of each row by join: the subcentre's, or the product of the order.
    QString campos = L("U.XPARAM AS XPARAM");
    QString juncao, ordem = L(" ORDER BY 1");
    if (n == PorSubcentro) {
        campos += L(", COALESCE(GRLASBCT.DESC_SUBCENTRO, ") + SqlTexto(kSubcentroNaoCadastrado) + L(") AS DESCRICAO");
        juncao = L(" LEFT JOIN GRLASBCT ON GRLASBCT.EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND GRLASBCT.SUBCENTRO = U.XPARAM");
    } else {
        campos += L(", U.XPARAM1 AS XPARAM1");
        ordem += L(", 2");
        if (n == PorOperacao) {
            campos += L(", U.XPARAM2 AS XPARAM2");
            ordem += L(", 3");
        }
        campos += L(", COALESCE(ENGAITCD.AITCD_DESCRICAO, ") + SqlTexto(kProdutoNaoCadastradoHoras) + L(") AS DESCRICAO");
        juncao = L(" LEFT JOIN CPRAOPSF ON CPRAOPSF.AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND CPRAOPSF.AOPSF_UNIDADE = ") +
                 SqlTexto(c.gUnidade) + L(" AND CPRAOPSF.AOPSF_NUM_OP = U.XPARAM1 LEFT JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM");
    }
    return lista + L("SELECT ") + campos + L(", U.PREVISTA AS PREVISTA, U.APONTADA AS APONTADA FROM (") + uniao + L(") U") + juncao +
           ordem;
}

ResultadoHorasSubcentro HorasPorSubcentro(Contexto& c, const FiltroHorasSubcentro& f)
{
    ResultadoHorasSubcentro r;
    const int n = f.nivel;
    const bool sub = f.subTotal && n != PorSubcentro;
    LinhaHorasSubcentro grupo;
    bool tem = false;
    double opPrev = 0, opApon = 0, scPrev = 0, scApon = 0;
    const auto subtotalOP = [&] {
        if (sub && n == PorOperacao)
            r.linhas << LinhaHorasSubcentro{LinhaHorasSubcentro::TotalOP, {}, grupo.op, L("Total"), {}, opPrev, opApon};
        opPrev = opApon = 0;
    };
    const auto subtotalSubcentro = [&] {
        if (sub) {
            if (n == PorOperacao)
                r.linhas << LinhaHorasSubcentro{LinhaHorasSubcentro::TotalSubcentro, grupo.subcentro, {}, L("Total"), {}, scPrev, scApon};
            else
                r.linhas << LinhaHorasSubcentro{LinhaHorasSubcentro::TotalSubcentro, grupo.subcentro, L("Total"), {}, {}, scPrev, scApon};
            r.linhas << LinhaHorasSubcentro{LinhaHorasSubcentro::Separador, {}, {}, {}, {}, 0, 0};
        }
        scPrev = scApon = 0;
    };
    // Writes the group, then the subtotals its key's change (or the end) closes.
    const auto fecha = [&](const QString* subcentro, const QString* op) {
        r.linhas << grupo;
        opPrev += grupo.prevista, opApon += grupo.apontada;
        scPrev += grupo.prevista, scApon += grupo.apontada;
        r.prevista += grupo.prevista, r.apontada += grupo.apontada;
        const bool mudaSubcentro = !subcentro || *subcentro != grupo.subcentro;
        if (mudaSubcentro || *op != grupo.op)
            subtotalOP();
        if (mudaSubcentro)
            subtotalSubcentro();
    };
    for (auto rs = c.bd().consulta(SqlHorasSubcentro(c, f, FatorHorasPlanejamento(c))); !rs.eof(); rs.proximo()) {
        const QString subcentro = SemBrancosFim(rs.texto(L("XPARAM")));
        const QString op = n >= PorSubcentroOP ? SemBrancosFim(rs.texto(L("XPARAM1"))) : QString();
        const QString operacao = n == PorOperacao ? SemBrancosFim(rs.texto(L("XPARAM2"))) : QString();
        if (tem && (subcentro != grupo.subcentro || op != grupo.op || operacao != grupo.operacao)) {
            fecha(&subcentro, &op);
            tem = false;
        }
        if (!tem) {
            grupo = LinhaHorasSubcentro{LinhaHorasSubcentro::Grupo, subcentro, op, SemBrancosFim(rs.texto(L("DESCRICAO"))), operacao, 0, 0};
            tem = true;
        }
        grupo.prevista += ConverteNumero(c, rs.campo(L("PREVISTA")));
        grupo.apontada += ConverteNumero(c, rs.campo(L("APONTADA")));
    }
    if (tem)
        fecha(nullptr, nullptr);
    return r;
}

QString SqlSubcentrosEmpresa(const Contexto& c)
{
    return L("SELECT DISTINCT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE GRLASBCT.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" ORDER BY 1");
}

} // namespace qor::sfc
