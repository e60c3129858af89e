/*
 * Turns the filters of a production-plan query into SQL conditions and report texts, and adds up
 * its totals. AplicaFiltroPlano puts the subcentre range, the date range and the status condition
 * on one CondicoesSql, and CondicoesOperacoesDasOrdens adds the joins from operations to orders
 * and items. Status is worked out both as SQL text and on dates already read, so a rule changed on
 * one side must change on the other. The totals need soma for each row, then fechaSubcentro when a
 * subcentre ends.
 */
#include "sfc/plano/FiltroPlano.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "sfc/plano/LeituraPartes.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

QString CondicaoStatus(const StatusOP& s, const QString& e, const QString& t)
{
    const QString n = u"'00000000'"_s;
    const QString eN = e + u" = "_s + n, eS = e + u" <> "_s + n;
    const QString tN = t + u" = "_s + n, tS = t + u" <> "_s + n;
    // Bit mask of the ticks: abertas 1, emProcesso 2, encerradas 4, so abertas with encerradas is
    // case 5. StatusListado repeats these cases on values and must stay in step.
    const int k = (s.abertas ? 1 : 0) | (s.emProcesso ? 2 : 0) | (s.encerradas ? 4 : 0);
    switch (k) {
    case 7:
        return {};
    case 1:
        return u"("_s + eN + u" AND "_s + tN + u")"_s;
    case 2:
        return u"("_s + eS + u" AND "_s + tN + u")"_s;
    case 4:
        return tS;
    case 3:
        return tN;
    case 5:
        // The outer parentheses keep the OR together when the caller joins this text to other
        // conditions with AND.
        return u"(("_s + tN + u" AND "_s + eN + u") OR ("_s + tS +
               u" AND "_s + eS + u"))"_s;
    case 6:
        return eS;
    default:
        return u"1 = 0"_s;
    }
}

GrupoStatus StatusDe(const QString& dataEfetivacao, const QString& dataTermino)
{
    // A blank date counts as not set here, like kDataNula. GrupoDasDatas accepts only kDataNula as
    // not set, so a blank end date gives Encerradas there.
    const auto definida = [](const QString& d) { return !d.trimmed().isEmpty() && d.trimmed() != kDataNula; };
    if (definida(dataTermino))
        return Encerradas;
    if (definida(dataEfetivacao))
        return EmProcesso;
    return Abertas;
}

QString CodigoStatus(GrupoStatus g)
{
    switch (g) {
    case EmProcesso:
        return u"PR"_s;
    case Encerradas:
        return u"EN"_s;
    default:
        return u"AB"_s;
    }
}

namespace {
bool DataNula(const QString& d) { return d.trimmed() == kDataNula; }
} // namespace


GrupoStatus GrupoDasDatas(const QString& efetivacao, const QString& termino)
{
    return !DataNula(termino) ? Encerradas : !DataNula(efetivacao) ? EmProcesso : Abertas;
}

bool StatusListado(const StatusOP& s, const QString& efetivacao, const QString& termino)
{
    const bool eN = DataNula(efetivacao), tN = DataNula(termino);
    switch ((s.abertas ? 1 : 0) | (s.emProcesso ? 2 : 0) | (s.encerradas ? 4 : 0)) {
    case 7:
        return true;
    case 1:
        return eN && tN;
    case 2:
        return !eN && tN;
    case 4:
        return !tN;
    case 3:
        return tN;
    case 5:
        // With efetivacao 00000000 and termino 20260210 both halves fail and the order is left
        // out, although case 4 alone takes it.
        return (tN && eN) || (!tN && !eN);
    case 6:
        return !eN;
    default:
        return false;
    }
}

QString CondicaoStatusContagem(const StatusOP& s, const QString& e, const QString& t)
{
    if (s.abertas && s.emProcesso && s.encerradas)
        return {};
    // Each ticked status adds its own single-status condition, so abertas with encerradas gives (E
    // = N AND T = N) OR T <> N and keeps closed orders without an effective date.
    QStringList partes;
    if (s.abertas)
        partes << CondicaoStatus({true, false, false}, e, t);
    if (s.emProcesso)
        partes << CondicaoStatus({false, true, false}, e, t);
    if (s.encerradas)
        partes << CondicaoStatus({false, false, true}, e, t);
    if (partes.isEmpty())
        return u"1 = 0"_s;
    return u"("_s + partes.join(u" OR "_s) + u")"_s;
}

QString TextoStatusRelatorio(const StatusOP& s)
{
    QString t;
    if (s.abertas)
        t = u"ABERTAS"_s;
    if (s.emProcesso)
        t += u" EM PROCESSO"_s;
    if (s.encerradas)
        t += u" ENCERRADAS"_s;
    return t;
}

QString FiltroPlano::colunaData() const
{
    // Tested first because porInicio() is also true for InicioOperacao and would pick the order's
    // start date.
    if (opcao == OpcaoData::InicioOperacao)
        return u"CPRAOPFO.AOPFO_DATA_INI"_s;
    return porInicio() ? u"CPRAOPSF.AOPSF_DATA_INI"_s : u"CPRAOPSF.AOPSF_DATA_NEC"_s;
}

QString SubcentroFaixa(QString codigo)
{
    TiraApostrofo(codigo);
    return Pad(codigo, kLargSubcentro);
}

void AplicaFiltroPlano(CondicoesSql& w, const FiltroPlano& f, const QString& colunaSubcentro)
{
    // An empty subcentroAcima is passed on empty: padded, it would become 15 blanks and no longer
    // mean that there is no such limit.
    LimiteInferiorDaParte(w, colunaSubcentro, Pad(f.subcentroInicial, kLargSubcentro),
                          f.subcentroAcima.isEmpty() ? QString() : Pad(f.subcentroAcima, kLargSubcentro));
    w.compara(colunaSubcentro, u"<="_s, Pad(f.subcentroFinal, kLargSubcentro))
        .faixa(f.colunaData(), f.dataInicial, f.dataFinal);
    const QString status = CondicaoStatus(f.status);
    if (!status.isEmpty())
        w.e(status);
}

CondicoesSql CondicoesOperacoesDasOrdens(const Contexto& c, const FiltroPlano& f)
{
    CondicoesSql w;
    w.compara(u"CPRAOPFO.AOPFO_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"CPRAOPFO.AOPFO_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"CPRAOPSF.AOPSF_EMPRESA = CPRAOPFO.AOPFO_EMPRESA"_s)
        .e(u"CPRAOPSF.AOPSF_UNIDADE = CPRAOPFO.AOPFO_UNIDADE"_s)
        .e(u"CPRAOPSF.AOPSF_NUM_OP = CPRAOPFO.AOPFO_NUM_OP"_s)
        .e(u"CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"_s);
    // The status condition uses its default CPRAOPSF columns, so it depends on the order join
    // above.
    AplicaFiltroPlano(w, f, u"CPRAOPFO.AOPFO_SUBCENTRO"_s);
    return w;
}

QString SqlSubcentrosComSequencia(const Contexto& c)
{
    return u"SELECT DISTINCT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM CPRASQPR, GRLASBCT "_s +
           u" WHERE GRLASBCT.EMPRESA = "_s + SqlTexto(c.gEmpresa) + u" "_s +
           u"  AND  GRLASBCT.SUBCENTRO = CPRASQPR.ASQPR_SUBCENTRO "_s + u" ORDER BY 1 "_s;
}

QString TextoFaixaDatas(const QString& nome, const QString& inicial, const QString& final)
{
    const QString ini = DataBarras(inicial), fim = DataBarras(final);
    if (!ini.isEmpty() && !fim.isEmpty())
        return nome + u" DE: "_s + ini + u" ATÉ "_s + fim;
    if (!ini.isEmpty())
        return nome + u" A PARTIR DE: "_s + ini;
    if (!fim.isEmpty())
        return nome + u" ATÉ: "_s + fim;
    return nome + u": TODAS "_s;
}

QString TextoFiltroData(const FiltroPlano& f)
{
    return TextoFaixaDatas(f.porInicio() ? u"DATA DE INÍCIO"_s : u"DATA DE NECESSIDADE"_s,
                           f.dataInicial, f.dataFinal);
}

double HorasOrdem(double q, double preparo, double execucao, double somaLotes, int operacoes, double fator)
{
    if (fator == 0)
        fator = 1;
    const double s = fator * preparo, r = fator * execucao;
    // With q 100, preparo 2, execucao 3, somaLotes 100, operacoes 2 and fator 1, the mean lot is
    // 50 and the result 2 + 3 x (100 / 50) = 8 hours. No operations gives a mean of 0, which
    // returns before the division.
    const double loteMedio = operacoes > 0 ? somaLotes / operacoes : 0;
    if (loteMedio == 0)
        return s;
    return s + r * (q / loteMedio);
}

void AcumuladorStatus::soma(GrupoStatus g, double quantidade, double horas, long long mod)
{
    // The row enters its own group and Todas, so g must be one of the three real groups or it
    // would count twice. Rows with mod 3 in Abertas and 5 in Encerradas leave Todas at 5, not 8.
    for (GrupoStatus k : {g, Todas}) {
        TotalStatus& t = sub_[k];
        ++t.ordens;
        t.quantidade += quantidade;
        t.horas += horas;
        t.mod = std::max(t.mod, mod);
    }
}

// Must also run after the last subcentre, or its rows are missing from geral_. A second call in a
// row adds only zeros.
void AcumuladorStatus::fechaSubcentro()
{
    for (int k = 0; k < 4; ++k) {
        geral_[k].ordens += sub_[k].ordens;
        geral_[k].quantidade += sub_[k].quantidade;
        geral_[k].horas += sub_[k].horas;
        geral_[k].mod += sub_[k].mod;
        sub_[k] = TotalStatus();
    }
}

} // namespace qor::sfc
