#include "sfc/acompanhamento/ProducaoHora.h"

#include "common/base/Cadastros.h"
#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// The orders of the filter with their item and its family in the family range.
CondicoesSql Ordens(const Contexto& c, const FiltroProducaoHora& f)
{
    CondicoesSql w;
    w.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .compara(L("CPRAOPSF.AOPSF_COD_ITEM"), L(">="), Pad(f.itemInicial, kLargItem))
        .compara(L("CPRAOPSF.AOPSF_COD_ITEM"), L("<="), Pad(f.itemFinal, kLargItem))
        .faixa(L("CPRAOPSF.AOPSF_DATA_INI"), f.inicioInicial, f.inicioFinal)
        .faixa(L("CPRAOPSF.AOPSF_DATA_NEC"), f.necessidadeInicial, f.necessidadeFinal)
        .e(L("CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"))
        .e(L("ENGAITCD.AITCD_COMMC_CODE = GRLACOMC.ACOMC_COD_COMC"))
        .compara(L("GRLACOMC.ACOMC_COD_COMC"), L(">="), Pad(f.familiaInicial, kLargFamilia))
        .compara(L("GRLACOMC.ACOMC_COD_COMC"), L("<="), Pad(f.familiaFinal, kLargFamilia));
    return w;
}

// The hours rows of a report: same machine, start date and hour, recorded on the report's date.
const char* kHorasDoApontamento = "CPRAAPOD.AAPOD_MAQUINA = CPRAAPON.AAPON_MAQUINA AND CPRAAPOD.AAPOD_DATA_INICIO = CPRAAPON.AAPON_DATA_INICIO"
                                  " AND CPRAAPOD.AAPOD_HORA_INICIO = CPRAAPON.AAPON_HORA_INICIO"
                                  " AND CPRAAPOD.AAPOD_DATA_APON = CPRAAPON.AAPON_DATA_CAD";

// Per order, read once each, as lists by order: the quantity moved to stock (the orders with a
// transfer), the hours of the reports' hours rows (other than 0), the hours on the order itself.
QString Transferida(const Contexto& c)
{
    CondicoesSql w;
    w.compara(L("CPRAOPTR.AOPTR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPTR.AOPTR_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"));
    return L("(SELECT CPRAOPTR.AOPTR_NUM_OP AS NUM_OP, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) AS QUANTIDADE FROM CPRAOPTR") + w.where() +
           L(" GROUP BY CPRAOPTR.AOPTR_NUM_OP) T");
}

QString Apontada()
{
    return L("(SELECT CPRAAPON.AAPON_NUM_OP AS NUM_OP, SUM(CPRAAPOD.AAPOD_QTD_HORAS) AS HORAS FROM CPRAAPON, CPRAAPOD WHERE ") +
           L(kHorasDoApontamento) + L(" AND CPRAAPOD.AAPOD_QTD_HORAS <> 0 GROUP BY CPRAAPON.AAPON_NUM_OP) H");
}

QString NaOrdem(const Contexto& c)
{
    CondicoesSql w;
    w.compara(L("CPRAPAAP.APAAP_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAPAAP.APAAP_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAPAAP.APAAP_QTD_HORAS <> 0"));
    return L("(SELECT CPRAPAAP.APAAP_NUM_OP AS NUM_OP, SUM(CPRAPAAP.APAAP_QTD_HORAS) AS HORAS FROM CPRAPAAP") + w.where() +
           L(" GROUP BY CPRAPAAP.APAAP_NUM_OP) PA");
}

// The order's operations of a non-zero lot, for a value the order's row sums over them.
QString DasOperacoes(const QString& valor)
{
    return L("(SELECT ") + valor +
           L(" FROM CPRAOPFO WHERE CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
             " AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP AND CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0)");
}

// The same figures of every order with a transfer as a list by order (O: NUM_OP, OPERACOES, HORAS):
// PostgreSQL joins the sheets to their orders once by hash instead of two look-ups an order.
QString OperacoesPorOrdem(const Contexto& c, double fator)
{
    CondicoesSql w;
    w.compara(L("CPRAOPFO.AOPFO_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPFO.AOPFO_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0"))
        .e(L("CPRAOPSF.AOPSF_EMPRESA = CPRAOPFO.AOPFO_EMPRESA AND CPRAOPSF.AOPSF_UNIDADE = CPRAOPFO.AOPFO_UNIDADE"
             " AND CPRAOPSF.AOPSF_NUM_OP = CPRAOPFO.AOPFO_NUM_OP"))
        .e(L("CPRAOPFO.AOPFO_NUM_OP IN (SELECT CPRAOPTR.AOPTR_NUM_OP FROM CPRAOPTR WHERE CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0)"));
    return L("(SELECT CPRAOPFO.AOPFO_NUM_OP AS NUM_OP, COUNT(*) AS OPERACOES, ") + SqlHorasPrevistas(c, fator) +
           L(" AS HORAS FROM CPRAOPFO, CPRAOPSF") + w.where() + L(" GROUP BY CPRAOPFO.AOPFO_NUM_OP) O");
}

} // namespace

double SomasHora::eficiencia() const
{
    if (produzir == 0 || produzida == 0 || horasPrevistas == 0 || horasApontadas == 0)
        return 0;
    return 100 * (produzida / horasApontadas) / (produzir / horasPrevistas);
}

double FatorHorasPlanejamento(const Contexto& c)
{
    const QString u = UnidadesPlanejamento(c);
    const double f = FatorConversao(c, u.left(4), u.mid(4, 4));
    return f == 0 ? 1 : f;
}

QString SqlHorasPrevistas(const Contexto& c, double fator)
{
    const QString fl = SqlDecimal(fator, 7);
    // Both engines divide whole numbers as whole numbers: the quotient is taken in reals.
    return L("SUM((") + SqlDivisao(c, SqlReal(c, L("CPRAOPSF.AOPSF_QTD_FABRICAR")), SqlReal(c, L("CPRAOPFO.AOPFO_LOT_PRODUCAO"))) +
           L(") * (CPRAOPFO.AOPFO_EXECUCAO * ") + fl + L(") + (CPRAOPFO.AOPFO_PREPARACAO * ") + fl + L("))");
}

QString SqlProducaoHora(const Contexto& c, const FiltroProducaoHora& f, double fator)
{
    const QString chave = f.detalhado ? L("GRLACOMC.ACOMC_COD_COMC AS FAMILIA, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, "
                                          "ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAO_GRUPO, ")
                                      : L("GRLACOMC.ACOMC_COD_COMC AS FAMILIA, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAO, ");
    const QString grupo = f.detalhado ? L(" GROUP BY GRLACOMC.ACOMC_COD_COMC, CPRAOPSF.AOPSF_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
                                          "GRLACOMC.ACOMC_DESCR_COMC")
                                      : L(" GROUP BY GRLACOMC.ACOMC_COD_COMC, GRLACOMC.ACOMC_DESCR_COMC");
    // The orders of the filter with a transfer and hours reported (in the reports' hours rows or
    // on the order), each with its four figures: the quantity to produce counted once per
    // operation of a non-zero lot and those operations' planned hours, looked up by the order's
    // key; the quantity moved to stock and the hours, from the lists read once. The orders come
    // before their family: SQLite keeps the order of a CROSS JOIN (led by the list of orders with
    // a transfer, each order met by its key), and it is a plain join elsewhere; the lists of hours
    // join the order itself.
    CondicoesSql w = Ordens(c, f);
    w.e(L("CPRAOPSF.AOPSF_NUM_OP = T.NUM_OP")).e(L("(H.NUM_OP IS NOT NULL OR PA.NUM_OP IS NOT NULL)"));
    const bool pelaLista = Tipo(c) == TipoBanco::Postgresql;
    const QString operacoes = pelaLista ? L("COALESCE(O.OPERACOES, 0)") : DasOperacoes(L("COUNT(*)"));
    const QString prevista = pelaLista ? L("O.HORAS") : DasOperacoes(SqlHorasPrevistas(c, fator));
    return L("SELECT ") + chave + L("SUM(CPRAOPSF.AOPSF_QTD_FABRICAR * ") + operacoes +
           L(") AS PRODUZIR, SUM(T.QUANTIDADE) AS PRODUZIDA, SUM(") + prevista +
           L(") AS HORAS_PREVISTAS, SUM(COALESCE(H.HORAS, 0) + COALESCE(PA.HORAS, 0)) AS HORAS_APONTADAS FROM ") + Transferida(c) +
           L(" CROSS JOIN CPRAOPSF LEFT JOIN ") + Apontada() + L(" ON H.NUM_OP = CPRAOPSF.AOPSF_NUM_OP LEFT JOIN ") + NaOrdem(c) +
           L(" ON PA.NUM_OP = CPRAOPSF.AOPSF_NUM_OP") +
           (pelaLista ? L(" LEFT JOIN ") + OperacoesPorOrdem(c, fator) + L(" ON O.NUM_OP = CPRAOPSF.AOPSF_NUM_OP") : QString()) +
           L(" CROSS JOIN ENGAITCD CROSS JOIN GRLACOMC") + w.where() + grupo + (f.detalhado ? L(" ORDER BY 1, 2") : L(" ORDER BY 1"));
}

ResultadoHora ProducaoHora(Contexto& c, const FiltroProducaoHora& f)
{
    ResultadoHora r;
    LinhaHora atual;
    bool tem = false;
    SomasHora familia;
    const auto fechaFamilia = [&](bool separador) {
        LinhaHora t;
        t.tipo = LinhaHora::Total;
        t.familia = atual.familia;
        t.item = L("Total");
        t.somas = familia;
        r.linhas << t;
        if (separador)
            r.linhas << LinhaHora{LinhaHora::Separador, {}, {}, {}, {}, {}};
        familia = SomasHora();
    };
    const auto emite = [&] {
        r.linhas << atual;
        r.total.soma(atual.somas);
        familia.soma(atual.somas);
    };
    for (auto rs = c.bd().consulta(SqlProducaoHora(c, f, FatorHorasPlanejamento(c))); !rs.eof(); rs.proximo()) {
        const QString fam = SemBrancosFim(rs.texto(L("FAMILIA")));
        const QString item = f.detalhado ? SemBrancosFim(rs.texto(L("COD_ITEM"))) : QString();
        if (tem && (fam != atual.familia || item != atual.item)) {
            emite();
            if (f.detalhado && fam != atual.familia)
                fechaFamilia(true);
            tem = false;
        }
        if (!tem) {
            atual = LinhaHora();
            atual.tipo = f.detalhado ? LinhaHora::Item : LinhaHora::Familia;
            atual.familia = fam;
            atual.item = item;
            atual.descricao = SemBrancosFim(rs.texto(L("DESCRICAO")));
            if (f.detalhado)
                atual.descricaoFamilia = SemBrancosFim(rs.texto(L("DESCRICAO_GRUPO")));
            tem = true;
        }
        atual.somas.produzir += ConverteNumero(c, rs.campo(L("PRODUZIR")));
        atual.somas.produzida += ConverteNumero(c, rs.campo(L("PRODUZIDA")));
        atual.somas.horasPrevistas += ConverteNumero(c, rs.campo(L("HORAS_PREVISTAS")));
        atual.somas.horasApontadas += ConverteNumero(c, rs.campo(L("HORAS_APONTADAS")));
    }
    if (tem) {
        emite();
        if (f.detalhado)
            fechaFamilia(false);
    }
    return r;
}

} // namespace qor::sfc
