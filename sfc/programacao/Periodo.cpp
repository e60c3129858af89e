#include "sfc/programacao/Periodo.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

QString Empresa(const Contexto& c) { return SqlTexto(c.gEmpresa, 2); }
QString Unidade(const Contexto& c) { return SqlTexto(c.gUnidade, 8); }

bool SoDigitos(const QString& s)
{
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

// The calendar rows of a period: a week by its number and year, a month by its dates.
QString CondicaoCalendario(TipoPeriodo tipo, const QString& periodo)
{
    const QString ano = periodo.mid(2, 4);
    if (tipo == TipoPeriodo::Semana)
        return L(" ACALE_PERIODO = ") + SqlTexto(u"0"_s + periodo.left(2)) + L(" AND ACALE_ANO2 = ") +
               SqlTexto(ano);
    const QString mes = ano + periodo.left(2);
    return L(" ACALE_DATA >= ") + SqlTexto(mes + u"01"_s) + L(" AND ACALE_DATA <= ") +
           SqlTexto(mes + u"31"_s);
}

// The open order of the programme of an operation of CPRAOPFO, on CPRAOPSF.
QString CondicaoOrdemAberta(bool emProducao)
{
    QString s = L(" AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE AND AOPSF_NUM_OP = AOPFO_NUM_OP"
                  " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'");
    if (!emProducao)
        s += L(" AND AOPSF_DATA_EFET = '00000000'");
    return s + L(" AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0");
}

// Whether the subcentre (an SQL expression of the outer statement) has an operation of the unit
// starting within the days whose open order makes an item of the subcentre's production
// sequence. Nested look-ups, each ending at its first row: the subcentre's operations of the
// period in its start-date index, each one's order by its key, the order's item in the
// sequence. LIMIT 1 OFFSET 0 keeps each a look-up of its own on PostgreSQL, which would
// otherwise join every operation of the period to the open orders and the sequenced items
// (120,000 rows sorted on disk for the busiest week of the scale-100 plant, or a hash of each
// subcentre's operations); SQLite runs them so anyway.
QString ExisteOperacao(const Contexto& c, const DiasPeriodo& dias, bool emProducao, const QString& subcentro)
{
    return L(" EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = ") + Empresa(c) + L(" AND AOPFO_UNIDADE = ") +
           Unidade(c) + L(" AND AOPFO_SUBCENTRO = ") + subcentro + L(" AND AOPFO_DATA_INI >= ") + SqlTexto(dias.inicio()) +
           L(" AND AOPFO_DATA_INI <= ") + SqlTexto(dias.fim()) + L(" AND EXISTS (SELECT 1 FROM CPRAOPSF WHERE ") +
           CondicaoOrdemAberta(emProducao) + L(" AND EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = ") +
           subcentro + L(" AND ASQPR_COD_ITEM = AOPSF_COD_ITEM) LIMIT 1 OFFSET 0) LIMIT 1 OFFSET 0)");
}

} // namespace

QString MensagemPeriodoInvalido(TipoPeriodo tipo)
{
    return tipo == TipoPeriodo::Semana ? u"Período inválido, informe número da semana e ano"_s
                                       : u"Período inválido, informe o mês e o ano"_s;
}

PeriodoLido LePeriodo(TipoPeriodo tipo, const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char(' '));
    PeriodoLido r;
    const Aviso invalido{MensagemPeriodoInvalido(tipo), plat::Icone::Nenhum};
    if (tipo == TipoPeriodo::Semana) {
        if (t.size() < 4) {
            r.aviso = invalido;
            return r;
        }
        if (t.size() == 4)
            ExpandeAnoMes(t);
        if (!SoDigitos(t) || t.size() != 6) {
            r.aviso = invalido;
            return r;
        }
        if (!QDate(t.mid(2, 4).toInt(), 1, 1).isValid()) {
            r.aviso = {u"Ano inválido. Verifique e corrija"_s, plat::Icone::Exclamacao};
            return r;
        }
        r.periodo = t;
        return r;
    }
    if (t.isEmpty()) {
        r.aviso = invalido;
        return r;
    }
    const QString mes = t.left(2);
    if (mes.size() < 2 || mes < QLatin1String("01") || mes > QLatin1String("12")) {
        r.aviso = {u"Mês inválido, verifique e corrija"_s, plat::Icone::Exclamacao};
        return r;
    }
    ExpandeAnoMes(t);
    if (!SoDigitos(t) || t.size() != 6 || !QDate(t.mid(2, 4).toInt(), mes.toInt(), 1).isValid()) {
        r.aviso = invalido;
        return r;
    }
    r.periodo = t;
    return r;
}

DiasPeriodo CarregaDiasPeriodo(Contexto& c, TipoPeriodo tipo, const QString& periodo, const QString& subcentro,
                               bool periodoIntegral, const QDate& hoje)
{
    DiasPeriodo r;
    auto rs = c.bd().consulta(
        L(" SELECT ACALE_DATA, ACALE_SEQ_PROD, ACCMO_DATA FROM CPRACALE LEFT JOIN CPRACCMO ON ACCMO_TABELA = 'SBCT'") +
        L(" AND ACCMO_RECURSO = ") + SqlTexto(NormalizaSubcentro(subcentro)) +
        L(" AND ACCMO_DATA = ACALE_DATA WHERE") + CondicaoCalendario(tipo, periodo) + L(" ORDER BY ACALE_DATA"));
    int n = 0;
    QString ultimo;
    for (; !rs.eof(); rs.proximo()) {
        ultimo = rs.texto(0).trimmed();
        if (tipo == TipoPeriodo::Semana) {
            if (n < 7)
                r.dias[n] = ultimo;
        } else if (n == 0) {
            r.dias[0] = ultimo;
        }
        ++n;
        if (rs.texto(1).trimmed() != QLatin1String("000") && rs.texto(2).trimmed().isEmpty())
            r.matrizInvalida = true;
    }
    if (n == 0)
        return DiasPeriodo{};
    if (tipo == TipoPeriodo::Semana) {
        for (int i = n; i < 7; ++i)
            r.dias[i] = ultimo;
    } else {
        r.dias[6] = ultimo;
    }
    const QString h = hoje.toString(u"yyyyMMdd"_s);
    if (!periodoIntegral && h >= r.dias[0] && h <= r.dias[6])
        r.dias[0] = h;
    return r;
}

PeriodoValidado ValidaPeriodo(Contexto& c, TipoPeriodo tipo, const QString& texto, const QString& subcentro,
                              bool periodoIntegral, const QDate& hoje)
{
    PeriodoValidado r;
    const PeriodoLido lido = LePeriodo(tipo, texto);
    r.periodo = lido.valido() ? lido.periodo : texto;
    if (!lido.valido()) {
        r.aviso = lido.aviso;
        return r;
    }
    r.dias = CarregaDiasPeriodo(c, tipo, lido.periodo, subcentro, periodoIntegral, hoje);
    if (r.dias.vazio())
        r.aviso = {MensagemPeriodoInvalido(tipo), plat::Icone::Nenhum};
    return r;
}

QString NormalizaSubcentro(const QString& subcentro)
{
    QString s = subcentro;
    s.replace(QLatin1Char('\''), QLatin1Char(' '));
    return Pad(s, 15);
}

bool SubcentroTemOperacoes(Contexto& c, const QString& subcentro, const DiasPeriodo& dias, bool emProducao)
{
    auto rs = c.bd().consulta(L(" SELECT GRLASBCT.SUBCENTRO FROM GRLASBCT WHERE GRLASBCT.EMPRESA = ") + Empresa(c) +
                              L(" AND GRLASBCT.SUBCENTRO = ") + SqlTexto(NormalizaSubcentro(subcentro)) + L(" AND") +
                              ExisteOperacao(c, dias, emProducao, L("GRLASBCT.SUBCENTRO")));
    return !rs.eof();
}

QString MensagemSemOperacoes()
{
    return u"Não existem OPs com produtos seqüêncializados para este Subcentro/Período informado."_s;
}

QString SqlListaPeriodos(const Contexto& c, TipoPeriodo tipo, bool emProducao, int ano)
{
    const QString sub = FuncaoSubstr(c);
    const QString cat = OperadorConcat(c);
    // A month's code and name take the date's own year (ACALE_ANO2 is the year of its week).
    const QString ano4 = sub + L("(ACALE_DATA, 1, 4)");
    const QString nome = tipo == TipoPeriodo::Semana ? L("ACALE_ANO2") : ano4;
    const QString codigo = (tipo == TipoPeriodo::Semana ? sub + L("(ACALE_PERIODO, 2, 2) ")
                                                        : sub + L("(ACALE_DATA, 5, 2) ")) +
                           cat + L(" ") + nome;
    const QString a = QString::number(ano).rightJustified(4, QLatin1Char('0'));
    // The calendar days of the year with an operation of an open order: one look-up per day
    // (it stops at the first such operation) instead of a pass over the year's operations.
    // The open orders are read once from their status index; the operations of a day are then
    // looked up in the start-date index alone (SQLite, with or without statistics, would rather
    // probe the order key once per open order and day: 20 s on a plant of 40,000 open orders).
    // Written so on both engines: the day's look-up ends in LIMIT 1 OFFSET 0, which PostgreSQL
    // does not fold into a join of every operation of the year with the open orders (0.35 s at
    // scale 100), and the open orders are tested through IS TRUE, which keeps their list a
    // subquery PostgreSQL reads once into a hash table instead of joining it anew for every day.
    QString abertas = L("SELECT AOPSF_NUM_OP FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") + Empresa(c) +
                      L(" AND AOPSF_UNIDADE = ") + Unidade(c) +
                      L(" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'");
    if (!emProducao)
        abertas += L(" AND AOPSF_DATA_EFET = '00000000'");
    abertas += L(" AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0");
    return L(" SELECT DISTINCT ") + codigo + L(" AS CODIGO, ") + nome + L(" AS NOME FROM CPRACALE WHERE ACALE_DATA >= ") +
           SqlTexto(a + u"0101"_s) + L(" AND ACALE_DATA <= ") + SqlTexto(a + u"1231"_s) +
           L(" AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = ") + Empresa(c) + L(" AND AOPFO_UNIDADE = ") +
           Unidade(c) + L(" AND AOPFO_DATA_INI = ACALE_DATA AND (") + SqlForaDoIndice(c, L("AOPFO_NUM_OP")) + L(" IN (") +
           abertas + L(")) IS TRUE LIMIT 1 OFFSET 0) ORDER BY 1 DESC");
}

QString SqlListaSubcentros(const Contexto& c, const DiasPeriodo& dias, bool emProducao)
{
    // One look-up per subcentre of the company, through its operations of the period.
    return L(" SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE GRLASBCT.EMPRESA = ") +
           Empresa(c) + L(" AND") + ExisteOperacao(c, dias, emProducao, L("GRLASBCT.SUBCENTRO")) + L(" ORDER BY 1");
}

QString SqlListaSaldos(const Contexto& c, TipoPeriodo tipo, const QString& subcentro)
{
    const QString sub = FuncaoSubstr(c);
    const QString cat = OperadorConcat(c);
    const QString col = tipo == TipoPeriodo::Semana ? L("SEMANASALDO") : L("MESSALDO");
    const QString tabela = tipo == TipoPeriodo::Semana ? L("SALDOSEMANASFC") : L("SALDOMESSFC");
    return L(" SELECT ") + sub + L("(") + col + L(", 1, 2) ") + cat + L(" '/' ") + cat + L(" ") + sub + L("(") + col +
           L(", 3, 4) AS CODIGO, ") + SqlNumeroTexto(c, L("DEMANDA")) + L(" AS NOME FROM ") + tabela +
           L(" WHERE CODIGOEMP = ") + Empresa(c) + L(" AND SUBCENTRO = ") + SqlTexto(NormalizaSubcentro(subcentro));
}

QString TituloListaPeriodos(TipoPeriodo tipo)
{
    return tipo == TipoPeriodo::Semana ? u"Selecione uma semana"_s : u"Selecione um mês"_s;
}

QString TituloListaSaldos(TipoPeriodo tipo)
{
    return tipo == TipoPeriodo::Semana ? u"Selecione uma semana com saldo"_s
                                       : u"Selecione um mês com saldo"_s;
}

} // namespace qor::sfc
