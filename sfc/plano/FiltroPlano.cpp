#include "sfc/plano/FiltroPlano.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "sfc/plano/LeituraPartes.h"

#include <QStringList>
#include <algorithm>

namespace qor::sfc {

QString CondicaoStatus(const StatusOP& s, const QString& e, const QString& t)
{
    const QString n = QStringLiteral("'00000000'");
    const QString eN = e + QStringLiteral(" = ") + n, eS = e + QStringLiteral(" <> ") + n;
    const QString tN = t + QStringLiteral(" = ") + n, tS = t + QStringLiteral(" <> ") + n;
    const int k = (s.abertas ? 1 : 0) | (s.emProcesso ? 2 : 0) | (s.encerradas ? 4 : 0);
    switch (k) {
    case 7:
        return {};
    case 1:
        return QStringLiteral("(") + eN + QStringLiteral(" AND ") + tN + QStringLiteral(")");
    case 2:
        return QStringLiteral("(") + eS + QStringLiteral(" AND ") + tN + QStringLiteral(")");
    case 4:
        return tS;
    case 3:
        return tN;
    case 5:
        return QStringLiteral("((") + tN + QStringLiteral(" AND ") + eN + QStringLiteral(") OR (") + tS +
               QStringLiteral(" AND ") + eS + QStringLiteral("))");
    case 6:
        return eS;
    default:
        return QStringLiteral("1 = 0");
    }
}

GrupoStatus StatusDe(const QString& dataEfetivacao, const QString& dataTermino)
{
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
        return QStringLiteral("PR");
    case Encerradas:
        return QStringLiteral("EN");
    default:
        return QStringLiteral("AB");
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
    QStringList partes;
    if (s.abertas)
        partes << CondicaoStatus({true, false, false}, e, t);
    if (s.emProcesso)
        partes << CondicaoStatus({false, true, false}, e, t);
    if (s.encerradas)
        partes << CondicaoStatus({false, false, true}, e, t);
    if (partes.isEmpty())
        return QStringLiteral("1 = 0");
    return QStringLiteral("(") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString TextoStatusRelatorio(const StatusOP& s)
{
    QString t;
    if (s.abertas)
        t = QStringLiteral("ABERTAS");
    if (s.emProcesso)
        t += QStringLiteral(" EM PROCESSO");
    if (s.encerradas)
        t += QStringLiteral(" ENCERRADAS");
    return t;
}

QString FiltroPlano::colunaData() const
{
    if (opcao == OpcaoData::InicioOperacao)
        return QStringLiteral("CPRAOPFO.AOPFO_DATA_INI");
    return porInicio() ? QStringLiteral("CPRAOPSF.AOPSF_DATA_INI") : QStringLiteral("CPRAOPSF.AOPSF_DATA_NEC");
}

QString SubcentroFaixa(QString codigo)
{
    TiraApostrofo(codigo);
    return Pad(codigo, kLargSubcentro);
}

void AplicaFiltroPlano(CondicoesSql& w, const FiltroPlano& f, const QString& colunaSubcentro)
{
    LimiteInferiorDaParte(w, colunaSubcentro, Pad(f.subcentroInicial, kLargSubcentro),
                          f.subcentroAcima.isEmpty() ? QString() : Pad(f.subcentroAcima, kLargSubcentro));
    w.compara(colunaSubcentro, QStringLiteral("<="), Pad(f.subcentroFinal, kLargSubcentro))
        .faixa(f.colunaData(), f.dataInicial, f.dataFinal);
    const QString status = CondicaoStatus(f.status);
    if (!status.isEmpty())
        w.e(status);
}

CondicoesSql CondicoesOperacoesDasOrdens(const Contexto& c, const FiltroPlano& f)
{
    CondicoesSql w;
    w.compara(QStringLiteral("CPRAOPFO.AOPFO_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("CPRAOPFO.AOPFO_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("CPRAOPSF.AOPSF_EMPRESA = CPRAOPFO.AOPFO_EMPRESA"))
        .e(QStringLiteral("CPRAOPSF.AOPSF_UNIDADE = CPRAOPFO.AOPFO_UNIDADE"))
        .e(QStringLiteral("CPRAOPSF.AOPSF_NUM_OP = CPRAOPFO.AOPFO_NUM_OP"))
        .e(QStringLiteral("CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    AplicaFiltroPlano(w, f, QStringLiteral("CPRAOPFO.AOPFO_SUBCENTRO"));
    return w;
}

QString SqlSubcentrosComSequencia(const Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM CPRASQPR, GRLASBCT ") +
           QStringLiteral(" WHERE GRLASBCT.EMPRESA = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") +
           QStringLiteral("  AND  GRLASBCT.SUBCENTRO = CPRASQPR.ASQPR_SUBCENTRO ") + QStringLiteral(" ORDER BY 1 ");
}

QString TextoFaixaDatas(const QString& nome, const QString& inicial, const QString& final)
{
    const QString ini = DataBarras(inicial), fim = DataBarras(final);
    if (!ini.isEmpty() && !fim.isEmpty())
        return nome + QStringLiteral(" DE: ") + ini + QStringLiteral(" ATÉ ") + fim;
    if (!ini.isEmpty())
        return nome + QStringLiteral(" A PARTIR DE: ") + ini;
    if (!fim.isEmpty())
        return nome + QStringLiteral(" ATÉ: ") + fim;
    return nome + QStringLiteral(": TODAS ");
}

QString TextoFiltroData(const FiltroPlano& f)
{
    return TextoFaixaDatas(f.porInicio() ? QStringLiteral("DATA DE INÍCIO") : QStringLiteral("DATA DE NECESSIDADE"),
                           f.dataInicial, f.dataFinal);
}

double HorasOrdem(double q, double preparo, double execucao, double somaLotes, int operacoes, double fator)
{
    if (fator == 0)
        fator = 1;
    const double s = fator * preparo, r = fator * execucao;
    const double loteMedio = operacoes > 0 ? somaLotes / operacoes : 0;
    if (loteMedio == 0)
        return s;
    return s + r * (q / loteMedio);
}

void AcumuladorStatus::soma(GrupoStatus g, double quantidade, double horas, long long mod)
{
    for (GrupoStatus k : {g, Todas}) {
        TotalStatus& t = sub_[k];
        ++t.ordens;
        t.quantidade += quantidade;
        t.horas += horas;
        t.mod = std::max(t.mod, mod);
    }
}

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
