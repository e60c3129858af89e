/*
 * Builds one statement of planned and delivered quantities by month, for each family or item, and
 * folds its sorted rows into grid rows with one slot per month. The filter's base picks the date
 * column grouped by as well as the range that limits it and lists the months. The reading loop
 * keeps one open row and, by item, one open family subtotal, and closes them when the key changes,
 * so it depends on the statement's sort order.
 */
#include "sfc/acompanhamento/ProducaoMensal.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString ColunaBase(int base)
{
    // Any other base means the start date; baseInicial and baseFinal fall back the same way, and
    // the three must agree or the range would filter a different date.
    return base == PorNecessidade  ? u"CPRAOPSF.AOPSF_DATA_NEC"_s
           : base == PorEfetivacao ? u"CPRAOPSF.AOPSF_DATA_EFET"_s
                                   : u"CPRAOPSF.AOPSF_DATA_INI"_s;
}

LinhaMensal Vazia(int meses, const QString& codigo, const QString& descricao, bool familia)
{
    LinhaMensal l;
    l.codigo = codigo;
    l.descricao = descricao;
    l.familia = familia;
    l.prevista = QVector<double>(meses, 0);
    l.realizada = QVector<double>(meses, 0);
    return l;
}

void Soma(LinhaMensal& a, int mes, double prevista, double realizada)
{
    // The index is not checked here: it must come from the month list that sized the vectors.
    a.prevista[mes] += prevista;
    a.realizada[mes] += realizada;
    a.totalPrevista += prevista;
    a.totalRealizada += realizada;
}

} // namespace

QString FiltroProducaoMensal::baseInicial() const
{
    return base == PorNecessidade ? necessidadeInicial : base == PorEfetivacao ? efetivacaoInicial : inicioInicial;
}

QString FiltroProducaoMensal::baseFinal() const
{
    return base == PorNecessidade ? necessidadeFinal : base == PorEfetivacao ? efetivacaoFinal : inicioFinal;
}

QStringList MesesDoPeriodo(const QString& inicial, const QString& final)
{
    QStringList r;
    // Day 1 exists in each month, so adding months never shifts the day. From 20240115 to 20240310
    // the list is 202401, 202402, 202403; an invalid start or an end in an earlier month gives an
    // empty list.
    QDate d(inicial.left(4).toInt(), inicial.mid(4, 2).toInt(), 1);
    const QString ultimo = final.left(6);
    for (; d.isValid(); d = d.addMonths(1)) {
        const QString m = d.toString(u"yyyyMM"_s);
        if (m > ultimo)
            break;
        r << m;
    }
    return r;
}

QString SqlProducaoMensal(const Contexto& c, const FiltroProducaoMensal& f)
{
    const QString mes = u"SUBSTR("_s + ColunaBase(f.base) + u", 1, 6)"_s;
    const QString chave = f.detalhado ? u"GRLACOMC.ACOMC_COD_COMC AS xParam, CPRAOPSF.AOPSF_COD_ITEM AS xParam1, "_s + mes +
                                            u" AS ANOMES, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAO_GRUPO, "
                                                           "ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, "_s
                                      : u"GRLACOMC.ACOMC_COD_COMC AS xParam, "_s + mes +
                                            u" AS ANOMES, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAO_GRUPO, "_s;
    const QString grupo = f.detalhado ? u" GROUP BY GRLACOMC.ACOMC_COD_COMC, CPRAOPSF.AOPSF_COD_ITEM, "_s + mes +
                                            u", GRLACOMC.ACOMC_DESCR_COMC, ENGAITCD.AITCD_DESCRICAO"_s
                                      : u" GROUP BY GRLACOMC.ACOMC_COD_COMC, "_s + mes + u", GRLACOMC.ACOMC_DESCR_COMC"_s;
    // The basis range places every order in a month of the period.
    CondicoesSql prevista;
    CondicoesOrdensFamilia(prevista, c, f);
    prevista.faixa(ColunaBase(f.base), f.baseInicial(), f.baseFinal());
    // Copied after the order conditions and the basis range, so both halves of the union select
    // from the same orders; only this half then joins the transfers.
    CondicoesSql realizada = prevista;
    CondicoesItemFamilia(prevista, f);
    CondicoesTransferencias(realizada);
    CondicoesItemFamilia(realizada, f);
    // The sums are taken in separate halves because a join repeats the order for each transfer:
    // 100 planned with transfers of 40 and 60 would count as 200 planned.
    return u"SELECT "_s + chave +
           u"SUM(CPRAOPSF.AOPSF_QTD_FABRICAR) AS PRODUZIR, 0 AS PRODUZIDA FROM CPRAOPSF, ENGAITCD, GRLACOMC"_s +
           prevista.where() + grupo + u" UNION ALL SELECT "_s + chave +
           u"0 AS PRODUZIR, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) AS PRODUZIDA FROM CPRAOPSF, CPRAOPTR, ENGAITCD, GRLACOMC"_s +
           realizada.where() + grupo + (f.detalhado ? u" ORDER BY 1, 2, 3"_s : u" ORDER BY 1, 2"_s);
}

ResultadoMensal ProducaoMensal(Contexto& c, const FiltroProducaoMensal& f)
{
    ResultadoMensal r;
    r.meses = MesesDoPeriodo(f.baseInicial(), f.baseFinal());
    const int n = static_cast<int>(r.meses.size());
    QHash<QString, int> posicao;
    for (int i = 0; i < n; ++i)
        posicao.insert(r.meses[i], i);
    r.total = Vazia(n, {}, u"Total Geral"_s, true);
    std::optional<LinhaMensal> linha, familia;
    const auto fechaLinha = [&] {
        if (linha)
            r.linhas << *linha;
        linha.reset();
    };
    const auto fechaFamilia = [&] {
        if (familia)
            r.linhas << *familia;
        familia.reset();
    };
    for (auto rs = c.bd().consulta(SqlProducaoMensal(c, f)); !rs.eof(); rs.proximo()) {
        const QString fam = SemBrancosFim(rs.texto(u"xParam"_s));
        const QString item = f.detalhado ? SemBrancosFim(rs.texto(u"xParam1"_s)) : QString();
        const QString descricaoFamilia = rs.texto(u"DESCRICAO_GRUPO"_s).trimmed();
        if (f.detalhado) {
            // A family change closes the row even when the item code is the same. The item closes
            // before its family, which puts the subtotal after its items.
            if (linha && (linha->codigo != item || !familia || familia->codigo != fam))
                fechaLinha();
            if (familia && familia->codigo != fam)
                fechaFamilia();
            if (!familia)
                familia = Vazia(n, fam, descricaoFamilia, true);
            if (!linha)
                linha = Vazia(n, item, rs.texto(u"DESCRICAO"_s).trimmed(), false);
        } else {
            // By family the open row is the family itself; familia stays empty, so no subtotal is
            // written.
            if (linha && linha->codigo != fam)
                fechaLinha();
            if (!linha)
                linha = Vazia(n, fam, descricaoFamilia, true);
        }
        const auto m = posicao.constFind(rs.texto(u"ANOMES"_s).left(6));
        if (m == posicao.cend())
            continue;
        const double prevista = ConverteNumero(c, rs.campo(u"PRODUZIR"_s));
        const double realizada = ConverteNumero(c, rs.campo(u"PRODUZIDA"_s));
        // Each half leaves the other quantity at 0, so the two rows of a key and month add up: 100
        // and 0, then 0 and 60, give 100 and 60.
        Soma(*linha, *m, prevista, realizada);
        // Fed from the statement's rows and not from the grid, where the subtotals would count the
        // items twice.
        Soma(r.total, *m, prevista, realizada);
        if (familia)
            Soma(*familia, *m, prevista, realizada);
    }
    // No later row closes the last key; the item again goes before its family.
    fechaLinha();
    fechaFamilia();
    return r;
}

QString PercentualMensal(double prevista, double realizada)
{
    return prevista == 0 ? u"0"_s : NumeroTela(realizada * 100 / prevista, 2);
}

} // namespace qor::sfc
