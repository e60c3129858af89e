/*
 * Prepares the occupation of six consecutive months and lays it out as grids of text. ConfereMes
 * checks the month given as digits and InicioDoMes turns it into a date; ConsultaSemestre derives
 * the months and the filter from that date, then reads the occupation and after it the labour.
 * GradeSemestre and GradeMODSemestre only format that result. MesDaLinha goes the other way, from
 * the texts of one row and month to the bounds of that month.
 */
#include "mps/consultas/OcupacaoSemestre.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::semestre {

using ocupacao::FormataValor;
using ocupacao::Semana;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString ConfereMes(const QString& digitos, QString* mmaaaa, const MensagensMes& m)
{
    // An empty return means the month is valid. A wrong month number has its own message, and
    // other failures share the period message.
    switch (LeMes(digitos, mmaaaa)) {
    case LeituraMes::Mes:
        return QString();
    case LeituraMes::NumeroDoMesInvalido:
        return m.mes;
    case LeituraMes::Invalido:
        break;
    }
    return m.periodo;
}

// "032024" gives 1 March 2024. ConfereMes should accept the text first, as digits that form no
// month give an invalid date.
QDate InicioDoMes(const QString& mmaaaa) { return QDate(mmaaaa.mid(2, 4).toInt(), mmaaaa.left(2).toInt(), 1); }

QVector<Semana> MesesDoSemestre(const QDate& inicio)
{
    QVector<Semana> meses;
    for (int k = 0; k < 6; ++k) {
        Semana m;
        m.numero = k + 1;
        m.inicio = inicio.addMonths(k);
        // From 1 January 2024 the first month has fim 1 February and the sixth 30 June: months 1
        // to 5 run up to the next start, and only the last holds its own last day.
        m.fim = k < 5 ? inicio.addMonths(k + 1) : inicio.addMonths(6).addDays(-1);
        meses.append(m);
    }
    return meses;
}

ocupacao::Filtros FiltrosSemestre(const QDate& inicio, const QString& centroIni, const QString& centroFim)
{
    return {ocupacao::DataSql(inicio), ocupacao::DataSql(inicio.addMonths(6).addDays(-1)), Pad(centroIni, 15),
            Pad(centroFim, 15)};
}

QString TituloMes(const QDate& primeiroDia) { return NomeMes(primeiroDia) + QLatin1Char('/') + QString::number(primeiroDia.year()); }

QString SqlPeriodosComDemanda(const Contexto& c)
{
    const QString sub = FuncaoSubstr(c), mais = OperadorConcat(c);
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .e(L("VNDAMSET.AMSET_EMPRESA = DEMANDAMSV.CODIGOEMP AND VNDAMSET.AMSET_UNIDADE = DEMANDAMSV.CODIGOUNIDADE"
             " AND VNDAMSET.AMSET_APLICACAO = DEMANDAMSV.APLICACAO AND VNDAMSET.AMSET_PRODUTO = DEMANDAMSV.PRODUTO"
             " AND VNDAMSET.AMSET_REV = DEMANDAMSV.REVISAO AND VNDAMSET.AMSET_ENTRE_CONT = DEMANDAMSV.PERIODO"
             " AND VNDAMSET.AMSET_FLAGS <> 'F' AND VNDAMSET.AMSET_FLAGS <> 'E'"));
    // "20240315" becomes "2024/03"; with the year first, descending text order puts the newest
    // month on top. DISTINCT folds the deliveries of one month and subcentre into one row.
    return L("SELECT DISTINCT ") + sub + L("(VNDAMSET.AMSET_ENTREG_PREV, 1, 4) ") + mais + L(" '/' ") + mais + L(" ") +
           sub + L("(VNDAMSET.AMSET_ENTREG_PREV, 5, 2) AS CODIGO, DEMANDAMSV.SUBCENTRO AS NOME FROM DEMANDAMSV, VNDAMSET") +
           w.where() + L(" ORDER BY 1 DESC, 2");
}

QString SqlCentrosTrabalho(const Contexto& c)
{
    CondicoesSql w;
    w.compara(L("ACTRB_EMPRESA"), L("="), c.gEmpresa);
    return L("SELECT ACTRB_CODIGO AS CODIGO, ACTRB_DESCRICAO AS NOME FROM GRLACTRB") + w.where() + L(" ORDER BY 1");
}

MesDoSubcentro MesDaLinha(const QString& subcentro, const QString& primeiroDia, const QString& demanda,
                          const QString& centroIni, const QString& centroFim)
{
    const QDate inicio = QDate::fromString(primeiroDia, u"yyyyMMdd"_s);
    // The last day is found from the next month's first: "20240201" gives "20240229". primeiroDia
    // has the form GradeSemestre writes in cells 16 to 21.
    return {Pad(subcentro, 15), primeiroDia, ocupacao::DataSql(inicio.addMonths(1).addDays(-1)), demanda,
            Pad(centroIni, 15), Pad(centroFim, 15)};
}

ResultadoSemestre ConsultaSemestre(Contexto& c, const QDate& inicio, const QString& centroIni,
                                   const QString& centroFim, ocupacao::Leitura leitura)
{
    ResultadoSemestre r;
    r.meses = MesesDoSemestre(inicio);
    const ocupacao::Filtros f = FiltrosSemestre(inicio, centroIni, centroFim);
    r.ocupacao = ocupacao::ConsultaOcupacaoPorMes(c, f, r.meses, ocupacao::FatorOcupacao(c), leitura);
    // With Conjunto the labour is worked out from the occupation just read, so r.ocupacao has to
    // be filled before this line; otherwise the months are passed instead.
    r.mod = leitura == ocupacao::Leitura::Conjunto ? ocupacao::CarregaMOD(c, f, r.ocupacao)
                                                   : ocupacao::CarregaMOD(c, f, r.meses, leitura);
    return r;
}

QVector<QStringList> GradeSemestre(const ResultadoSemestre& r)
{
    QVector<QStringList> g;
    // Rows share one layout: cell 0 the name, 1 to 12 capacity and demand by month, 13 to 15 the
    // totals, 16 to 21 the first days of the months. kColunasSemestre must therefore be at least
    // 22.
    QStringList cab0(kColunasSemestre), cab1(kColunasSemestre);
    cab0[0] = L("Subcentro");
    for (int k = 0; k < 6; ++k) {
        const QDate d = r.meses.at(k).inicio;
        cab0[2 * k + 1] = NomeMes(d);
        cab0[2 * k + 2] = QString::number(d.year());
        cab1[2 * k + 1] = L("Capacidade");
        cab1[2 * k + 2] = L("Demanda");
    }
    cab0[14] = L("Total");
    cab1[13] = L("Capacidade");
    cab1[14] = L("Demanda");
    cab1[15] = u"Diferença"_s;
    g << cab0 << cab1;
    const ocupacao::ResultadoOcupacao& o = r.ocupacao;
    // Without movement the grid ends after the two heading rows and one notice, with no total row.
    if (o.semMovimento()) {
        QStringList l(kColunasSemestre);
        l[0] = L("Sem movimento");
        g << l;
        return g;
    }
    const auto linha = [&](const QString& nome, const QVector<double>& cap, const QVector<double>& dem, double capS,
                           double demS) {
        QStringList l(kColunasSemestre);
        l[0] = nome;
        for (int k = 0; k < 6; ++k) {
            // value() gives 0 for a month the vector does not hold, where at() would need all six.
            l[2 * k + 1] = FormataValor(cap.value(k));
            l[2 * k + 2] = FormataValor(dem.value(k));
        }
        l[13] = FormataValor(capS);
        l[14] = FormataValor(demS);
        // Capacity 100 against demand 120 gives -20, so a negative difference is a shortage.
        l[15] = FormataValor(capS - demS);
        return l;
    };
    for (const ocupacao::LinhaOcupacao& s : o.linhas) {
        QStringList l = linha(s.subcentro, s.semanas, s.demandas, s.capacidade, s.demanda);
        // Only subcentre rows carry these dates; in the blank and total rows the cells stay empty.
        for (int k = 0; k < 6; ++k)
            l[16 + k] = ocupacao::DataSql(r.meses.at(k).inicio);
        g << l;
    }
    g << QStringList(kColunasSemestre);
    g << linha(L("Total"), o.totalSemanas, o.totalDemandas, o.totalCapacidade, o.totalDemanda);
    return g;
}

QVector<QStringList> GradeMODSemestre(const ResultadoSemestre& r)
{
    QVector<QStringList> g;
    QStringList cab{u"MOD por Turno/Mês"_s};
    for (const Semana& m : r.meses)
        cab << TituloMes(m.inicio);
    g << cab;
    for (const ocupacao::LinhaTurno& t : r.mod.turnos) {
        QStringList l{L("Turno ") + QString::number(t.turno)};
        for (double v : t.semanas)
            l << FormataValor(v);
        g << l;
    }
    // Seven cells: the label and the six months.
    g << QStringList(7);
    QStringList total{L("Total ")};
    for (int k = 0; k < 6; ++k)
        total << FormataValor(r.mod.total.value(k));
    g << total;
    return g;
}

} // namespace qor::semestre
