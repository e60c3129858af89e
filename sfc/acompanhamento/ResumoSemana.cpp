#include "sfc/acompanhamento/ResumoSemana.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

#include <QDate>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QDate Data(const QString& aaaammdd) { return QDate::fromString(aaaammdd, u"yyyyMMdd"_s); }

QString Primeiro(const QStringList& dias) { return dias.isEmpty() ? QString() : dias.first(); }
QString Ultimo(const QStringList& dias) { return dias.isEmpty() ? QString() : dias.last(); }

// The orders of the week on the subcentres of the range: CPRAOPFO joined to CPRAOPSF.
void CondicoesOrdens(CondicoesSql& w, const Contexto& c, const FiltroResumoSemana& f)
{
    w.compara(L("CPRAOPFO.AOPFO_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPFO.AOPFO_UNIDADE"), L("="), c.gUnidade)
        .compara(L("CPRAOPFO.AOPFO_SUBCENTRO"), L(">="), f.subcentroInicial)
        .compara(L("CPRAOPFO.AOPFO_SUBCENTRO"), L("<="), f.subcentroFinal)
        .e(L("CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE "
             "AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"))
        .compara(L("CPRAOPSF.AOPSF_DATA_INI"), L(">="), Primeiro(f.dias))
        .compara(L("CPRAOPSF.AOPSF_DATA_INI"), L("<="), Ultimo(f.dias));
}

} // namespace

QStringList DiasDaSemana(Contexto& c, const QString& semana)
{
    QStringList dias;
    CondicoesSql w;
    w.compara(L("ACALE_PERIODO"), L("="), u"0"_s + semana.left(2)).compara(L("ACALE_ANO2"), L("="), semana.mid(2, 4));
    for (auto rs = c.bd().consulta(L("SELECT ACALE_DATA FROM CPRACALE") + w.where() + L(" ORDER BY 1")); !rs.eof() && dias.size() < 7;
         rs.proximo())
        dias << rs.texto(u"ACALE_DATA"_s).trimmed();
    while (!dias.isEmpty() && dias.size() < 7)
        dias << dias.last();
    return dias;
}

QString SqlSemanasComOrdens(const Contexto& c)
{
    CondicoesSql w;
    w.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAOPSF.AOPSF_DATA_INI = CPRACALE.ACALE_DATA AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA "
             "AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"));
    return L("SELECT DISTINCT ") + FuncaoSubstr(c) + L("(ACALE_PERIODO, 2, 2) ") + OperadorConcat(c) +
           L(" ACALE_ANO2 AS CODIGO, ACALE_ANO2 AS NOME FROM CPRACALE WHERE EXISTS (SELECT 1 FROM CPRAOPFO, CPRAOPSF") + w.where() +
           L(") ORDER BY 2 DESC, 1 DESC");
}

QString SqlSubcentrosDaSemana(const Contexto& c, const QString& primeiro, const QString& ultimo)
{
    CondicoesSql w;
    w.e(L("CPRAOPFO.AOPFO_EMPRESA = GRLASBCT.EMPRESA"))
        .compara(L("CPRAOPFO.AOPFO_UNIDADE"), L("="), c.gUnidade)
        .e(L("CPRAOPFO.AOPFO_SUBCENTRO = GRLASBCT.SUBCENTRO AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA "
             "AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"))
        .compara(L("CPRAOPSF.AOPSF_DATA_INI"), L(">="), primeiro)
        .compara(L("CPRAOPSF.AOPSF_DATA_INI"), L("<="), ultimo);
    return L("SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE GRLASBCT.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND EXISTS (SELECT 1 FROM CPRAOPFO, CPRAOPSF") + w.where() + L(") ORDER BY 1");
}

QString SqlOrdensDaSemanaPorOrdem(const Contexto& c, const FiltroResumoSemana& f)
{
    CondicoesSql w;
    CondicoesOrdens(w, c, f);
    return L("SELECT DISTINCT CPRAOPFO.AOPFO_SUBCENTRO AS SubCentro, CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPSF.AOPSF_DATA_INI AS DataInicio, "
             "CPRAOPSF.AOPSF_DATA_NEC AS DataNecessidade, CPRAOPSF.AOPSF_QTD_FABRICAR AS QtdAFabricar FROM CPRAOPFO, CPRAOPSF") +
           w.where();
}

QString SqlOrdensDaSemana(const Contexto& c, const FiltroResumoSemana& f)
{
    // A week holds many orders and few subcentres: the sums come from the server.
    return L("SELECT O.SubCentro, O.DataInicio, O.DataNecessidade, SUM(O.QtdAFabricar) AS QtdAFabricar FROM (") +
           SqlOrdensDaSemanaPorOrdem(c, f) + L(") O GROUP BY O.SubCentro, O.DataInicio, O.DataNecessidade ORDER BY 1, 2, 3");
}

QString SqlProducaoDaSemana(const Contexto& c, const FiltroResumoSemana& f)
{
    // Led by the week's entries, far fewer than the operations of the week's orders (SQLite keeps
    // the order of a CROSS JOIN): each entry meets its order, then each subcentre of the order
    // once, through the order's first operation on that subcentre.
    CondicoesSql w;
    w.compara(L("T.AOPTR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("T.AOPTR_UNIDADE"), L("="), c.gUnidade)
        .e(L("T.AOPTR_QTD_ESTOQUE <> 0"))
        .compara(L("T.AOPTR_DATA"), L(">="), Primeiro(f.dias))
        .compara(L("T.AOPTR_DATA"), L("<="), Ultimo(f.dias))
        .e(L("S.AOPSF_EMPRESA = T.AOPTR_EMPRESA AND S.AOPSF_UNIDADE = T.AOPTR_UNIDADE AND S.AOPSF_NUM_OP = T.AOPTR_NUM_OP"))
        .compara(L("S.AOPSF_DATA_INI"), L(">="), Primeiro(f.dias))
        .compara(L("S.AOPSF_DATA_INI"), L("<="), Ultimo(f.dias))
        .e(L("F.AOPFO_EMPRESA = S.AOPSF_EMPRESA AND F.AOPFO_UNIDADE = S.AOPSF_UNIDADE AND F.AOPFO_NUM_OP = S.AOPSF_NUM_OP"))
        .compara(L("F.AOPFO_SUBCENTRO"), L(">="), f.subcentroInicial)
        .compara(L("F.AOPFO_SUBCENTRO"), L("<="), f.subcentroFinal)
        .e(L("NOT EXISTS (SELECT 1 FROM CPRAOPFO G WHERE G.AOPFO_EMPRESA = F.AOPFO_EMPRESA AND G.AOPFO_UNIDADE = F.AOPFO_UNIDADE "
             "AND G.AOPFO_NUM_OP = F.AOPFO_NUM_OP AND G.AOPFO_SUBCENTRO = F.AOPFO_SUBCENTRO AND (G.AOPFO_OPERACAO < F.AOPFO_OPERACAO "
             "OR (G.AOPFO_OPERACAO = F.AOPFO_OPERACAO AND G.AOPFO_PRIO_SCT < F.AOPFO_PRIO_SCT)))"));
    return L("SELECT F.AOPFO_SUBCENTRO AS SubCentro, T.AOPTR_DATA AS DataFabricada, SUM(T.AOPTR_QTD_ESTOQUE) AS QtdFabricada "
             "FROM CPRAOPTR T CROSS JOIN CPRAOPSF S CROSS JOIN CPRAOPFO F") +
           w.where() + L(" GROUP BY F.AOPFO_SUBCENTRO, T.AOPTR_DATA ORDER BY 1, 2");
}

void ColocaOrdem(const QStringList& dias, const QString& inicio, const QString& necessidade, double quantidade, DiasValor& produzir)
{
    const int primeiro = static_cast<int>(dias.indexOf(inicio));
    if (primeiro < 0)
        return;
    qint64 n = 1;
    const QDate ini = Data(inicio), nec = Data(necessidade);
    if (ini.isValid() && nec.isValid() && nec >= ini)
        n = ini.daysTo(nec) + 1;
    const double diaria = quantidade / static_cast<double>(n);
    for (qint64 d = primeiro; d < static_cast<qint64>(produzir.size()) && d < primeiro + n; ++d)
        produzir[static_cast<size_t>(d)] += diaria;
}

void ColocaProducao(const QStringList& dias, const QString& data, double quantidade, DiasValor& produzida)
{
    const int d = static_cast<int>(dias.indexOf(data));
    if (d >= 0 && d < static_cast<int>(produzida.size()))
        produzida[static_cast<size_t>(d)] += quantidade;
}

QString PercentualEfetuado(double produzir, double produzida)
{
    if (produzir - produzida < 0)
        return u"100"_s;
    if (produzida == 0)
        return u"0"_s;
    return NumeroTela(produzida / produzir * 100, 2);
}

double ResumoDias::totalProduzir() const
{
    double t = 0;
    for (double v : produzir)
        t += v;
    return t;
}

double ResumoDias::totalProduzida() const
{
    double t = 0;
    for (double v : produzida)
        t += v;
    return t;
}

void ResumoDias::soma(const ResumoDias& outro)
{
    for (size_t d = 0; d < produzir.size(); ++d) {
        produzir[d] += outro.produzir[d];
        produzida[d] += outro.produzida[d];
    }
}

ResultadoResumoSemana ResumoSemana(Contexto& c, const FiltroResumoSemana& f)
{
    ResultadoResumoSemana r;
    if (f.dias.size() != 7)
        return r;
    // What each subcentre's orders delivered on each day of the week, read once for all of them.
    QHash<QString, QVector<QPair<QString, double>>> producao;
    for (auto rs = c.bd().consulta(SqlProducaoDaSemana(c, f)); !rs.eof(); rs.proximo())
        producao[SemBrancosFim(rs.texto(u"SubCentro"_s))].append(
            {rs.texto(u"DataFabricada"_s).trimmed(), ConverteNumero(c, rs.campo(u"QtdFabricada"_s))});
    for (auto rs = c.bd().consulta(SqlOrdensDaSemana(c, f)); !rs.eof(); rs.proximo()) {
        const QString sub = SemBrancosFim(rs.texto(u"SubCentro"_s));
        if (r.subcentros.isEmpty() || r.subcentros.last().subcentro != sub) {
            r.subcentros.append({sub, {}});
            for (const auto& [data, qtd] : producao.value(sub))
                ColocaProducao(f.dias, data, qtd, r.subcentros.last().dias.produzida);
        }
        ColocaOrdem(f.dias, rs.texto(u"DataInicio"_s).trimmed(), rs.texto(u"DataNecessidade"_s).trimmed(),
                    ConverteNumero(c, rs.campo(u"QtdAFabricar"_s)), r.subcentros.last().dias.produzir);
    }
    for (const SubcentroResumo& s : r.subcentros)
        r.total.soma(s.dias);
    return r;
}

} // namespace qor::sfc
