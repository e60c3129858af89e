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

// The orders with a transfer and those with hours are each read once as a list, not asked for
// order by order (with the families in the outer loop, once an order and a family).
QString ComTransferencia(const Contexto& c)
{
    CondicoesSql w;
    w.compara(L("CPRAOPTR.AOPTR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPTR.AOPTR_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"));
    return L("CPRAOPSF.AOPSF_NUM_OP IN (SELECT CPRAOPTR.AOPTR_NUM_OP FROM CPRAOPTR") + w.where() + L(")");
}

// The hours rows of reports (other than 0) with their report's order, read once for the whole
// statement: three of its branches ask for them (PostgreSQL would otherwise join the reports
// and their hours again for each). SQLite sums the hours through its indexes on the reports
// and hours instead (the list read once has none).
QString ApontadasComHoras()
{
    return L("WITH APONTADAS AS MATERIALIZED (SELECT CPRAAPON.AAPON_NUM_OP AS NUM_OP, CPRAAPOD.AAPOD_QTD_HORAS AS HORAS"
             " FROM CPRAAPON, CPRAAPOD WHERE ") +
           L(kHorasDoApontamento) + L(" AND CPRAAPOD.AAPOD_QTD_HORAS <> 0) ");
}

QString ComHoras(const Contexto& c)
{
    CondicoesSql p;
    p.compara(L("CPRAPAAP.APAAP_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAPAAP.APAAP_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAPAAP.APAAP_QTD_HORAS <> 0"));
    return L("(CPRAOPSF.AOPSF_NUM_OP IN (SELECT NUM_OP FROM APONTADAS) OR CPRAOPSF.AOPSF_NUM_OP IN (SELECT CPRAPAAP.APAAP_NUM_OP FROM CPRAPAAP") +
           p.where() + L("))");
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
    const QString horas = SqlHorasPrevistas(c, fator);

    CondicoesSql a = Ordens(c, f);
    a.e(L("CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
          " AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"))
        .e(L("CPRAOPFO.AOPFO_LOT_PRODUCAO <> 0"))
        .e(ComTransferencia(c))
        .e(ComHoras(c));
    CondicoesSql b = Ordens(c, f);
    b.e(L("CPRAOPTR.AOPTR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAOPTR.AOPTR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
          " AND CPRAOPTR.AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP AND CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"))
        .e(ComHoras(c));
    const bool horasPelaLista = Tipo(c) != TipoBanco::Sqlite;
    CondicoesSql h = Ordens(c, f);
    if (horasPelaLista)
        h.e(L("APONTADAS.NUM_OP = CPRAOPSF.AOPSF_NUM_OP"));
    else
        h.e(L("CPRAAPON.AAPON_NUM_OP = CPRAOPSF.AOPSF_NUM_OP")).e(L(kHorasDoApontamento)).e(L("CPRAAPOD.AAPOD_QTD_HORAS <> 0"));
    h.e(ComTransferencia(c));
    CondicoesSql p = Ordens(c, f);
    p.e(L("CPRAPAAP.APAAP_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAPAAP.APAAP_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"
          " AND CPRAPAAP.APAAP_NUM_OP = CPRAOPSF.AOPSF_NUM_OP AND CPRAPAAP.APAAP_QTD_HORAS <> 0"))
        .e(ComTransferencia(c));
    const QString familia = L(", ENGAITCD, GRLACOMC");
    // The orders before their family: grouped by family, SQLite would otherwise take the families
    // as the outer loop and walk the list of orders with a transfer once for each (seconds on a
    // large plant). CROSS JOIN keeps its tables in this order there and is a plain join elsewhere.
    const QString familiaDepois = L(" CROSS JOIN ENGAITCD CROSS JOIN GRLACOMC");
    // The planned part looks the item and its family up once per order, before the order's
    // operations (four or five an order), not once per operation.
    return ApontadasComHoras() + L("SELECT ") + chave + L("SUM(CPRAOPSF.AOPSF_QTD_FABRICAR) AS PRODUZIR, 0 AS PRODUZIDA, ") + horas +
           L(" AS HORAS_PREVISTAS, 0 AS HORAS_APONTADAS FROM CPRAOPSF") + familiaDepois + L(" CROSS JOIN CPRAOPFO") + a.where() + grupo +
           L(" UNION ALL SELECT ") + chave +
           L("0, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE), 0, 0 FROM CPRAOPSF CROSS JOIN CPRAOPTR") + familiaDepois + b.where() + grupo +
           L(" UNION ALL SELECT ") + chave + (horasPelaLista ? L("0, 0, 0, SUM(APONTADAS.HORAS) FROM CPRAOPSF, APONTADAS")
                          : L("0, 0, 0, SUM(CPRAAPOD.AAPOD_QTD_HORAS) FROM CPRAOPSF, CPRAAPON, CPRAAPOD")) +
           familia +
           h.where() + grupo + L(" UNION ALL SELECT ") + chave +
           L("0, 0, 0, SUM(CPRAPAAP.APAAP_QTD_HORAS) FROM CPRAOPSF, CPRAPAAP") + familia + p.where() + grupo +
           (f.detalhado ? L(" ORDER BY 1, 2") : L(" ORDER BY 1"));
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
