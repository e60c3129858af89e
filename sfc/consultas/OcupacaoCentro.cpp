#include "sfc/consultas/OcupacaoCentro.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QHash>
#include <QMap>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The "S" flags of a shift row of CPRACTCT, counted.
QString SomaTurnos()
{
    QStringList t;
    for (int n = 1; n <= 9; ++n)
        t << u"CASE WHEN ACTCT_NUM_TUR_%1 = 'S' THEN 1 ELSE 0 END"_s.arg(n, 2, 10, QLatin1Char('0'));
    return L("SUM(") + t.join(L(" + ")) + L(")");
}

// The machines of the company and unit in the work-centre range (and the subcentre range when
// given) with their shift rows of the period, a row counting for the day it starts on.
QString MaquinasComTurnos(const Contexto& c, const FiltroOcupacao& f, bool faixaSubcentros)
{
    CondicoesSql w;
    w.compara(L("ACCTR_EMPRESA"), L("="), Pad(c.gEmpresa, 2))
        .compara(L("ACCTR_UNIDADE"), L("="), Pad(c.gUnidade, 8))
        .compara(L("ACCTR_CENTRO_TRAB"), L(">="), f.centroInicial)
        .compara(L("ACCTR_CENTRO_TRAB"), L("<="), f.centroFinal);
    if (faixaSubcentros)
        w.compara(L("ACCTR_SUB_CENTRO"), L(">="), f.subcentroInicial).compara(L("ACCTR_SUB_CENTRO"), L("<="), f.subcentroFinal);
    w.e(L("ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"))
        .faixa(L("ACTCT_DATA_INI"), f.dataInicial, f.dataFinal)
        .e(L("ACTCT_DATA_FIN <= ACTCT_DATA_INI"));
    return L(" FROM CPRACCTR, CPRACTCT") + w.where();
}

struct Demanda {
    int operacoes = 0;
    double aFabricar = 0, fabricada = 0, horas = 0;
};

// The demand of the operations starting on each day of the period on each subcentre of the
// range (and among `subcentros`, when given), by subcentre and day, added to `d`.
void LeDemanda(Contexto& c, const FiltroOcupacao& f, double fator, QHash<QString, Demanda>& d,
               const QStringList& subcentros = {})
{
    const auto r = [&c](const char* col) { return SqlReal(c, L(col)); };
    const QString fs = SqlDecimal(fator, 7);
    CondicoesSql w;
    w.compara(L("AOPFO_EMPRESA"), L("="), Pad(c.gEmpresa, 2))
        .compara(L("AOPFO_UNIDADE"), L("="), Pad(c.gUnidade, 8))
        .compara(L("AOPFO_SUBCENTRO"), L(">="), f.subcentroInicial)
        .compara(L("AOPFO_SUBCENTRO"), L("<="), f.subcentroFinal)
        .faixa(L("AOPFO_DATA_INI"), f.dataInicial, f.dataFinal)
        .e(L("AOPFO_LOT_PRODUCAO <> 0"))
        .e(L("AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE AND AOPSF_NUM_OP = AOPFO_NUM_OP"));
    if (!subcentros.isEmpty()) {
        QStringList lista;
        for (const QString& s : subcentros)
            lista << SqlTexto(s, 15);
        w.e(L("AOPFO_SUBCENTRO IN (") + lista.join(L(", ")) + L(")"));
    }
    const QString horas = L("(") +
                          SqlDivisao(c, L("(") + r("AOPSF_QTD_FABRICAR") + L(" - ") + r("AOPSF_QTD_FABRICAD") + L(")"),
                                     r("AOPFO_LOT_PRODUCAO")) +
                          L(") * (") + r("AOPFO_EXECUCAO") + L(" * ") + fs + L(") + ") + r("AOPFO_PREPARACAO") + L(" * ") + fs;
    // Over all subcentres the orders first, each with its operations: SQLite would otherwise walk
    // the operations in the order of the grouping and look up the order of each one, twice as
    // long over a whole plant. A few subcentres: their operations first, through their index.
    // CROSS JOIN keeps the order written there and is a plain join elsewhere.
    const QString de = subcentros.isEmpty() ? L(" FROM CPRAOPSF CROSS JOIN CPRAOPFO") : L(" FROM CPRAOPFO CROSS JOIN CPRAOPSF");
    for (auto rs = c.bd().consulta(L(" SELECT AOPFO_SUBCENTRO, AOPFO_DATA_INI, COUNT(AOPFO_OPERACAO), SUM(") +
                                   r("AOPSF_QTD_FABRICAR") + L("), SUM(") + r("AOPSF_QTD_FABRICAD") + L("), SUM(") + horas +
                                   L(")") + de + w.where() + L(" GROUP BY AOPFO_SUBCENTRO, AOPFO_DATA_INI"));
         !rs.eof(); rs.proximo()) {
        // An operation without its times leaves the day without demand, as a day without operations.
        if (rs.campo(5).isNull())
            continue;
        d.insert(Pad(rs.texto(0), 15) + rs.texto(1).trimmed(),
                 {rs.campo(2).toInt(), ConverteNumero(c, rs.campo(3)), ConverteNumero(c, rs.campo(4)),
                  ConverteNumero(c, rs.campo(5))});
    }
}

void Aplica(DiaOcupacao& dia, const Demanda& d)
{
    dia.operacoes += d.operacoes;
    dia.aFabricar += d.aFabricar;
    dia.fabricada += d.fabricada;
    dia.demanda += d.horas;
}

} // namespace

int ContaTurnos(Contexto& c, bool doSubcentro, const QString& centro, const QString& subcentro, const QString& data)
{
    QString sql = L(" SELECT ") + SomaTurnos() +
                  L(" FROM CPRACTCT, CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                  L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_CENTRO_TRAB = ") + SqlTexto(centro, 15);
    if (doSubcentro)
        sql += L(" AND ACCTR_SUB_CENTRO = ") + SqlTexto(subcentro, 15);
    sql += L(" AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"
             " AND ACTCT_DATA_INI >= ") + SqlTexto(data) + L(" AND ACTCT_DATA_FIN <= ") + SqlTexto(data);
    auto rs = c.bd().consulta(sql);
    return rs.eof() ? 0 : rs.campo(0).toInt();
}

namespace {

// The capacity days of the filter, without their demand.
QVector<DiaOcupacao> LeDias(Contexto& c, const FiltroOcupacao& f)
{
    // One row per work centre, subcentre and day: the machines of the pair only say whether the
    // day counts (one with a shift row for exactly that day) and how many shifts it works.
    const QString semana = L("ACALE_ANO2 ") + OperadorConcat(c) + L(" ") + FuncaoSubstr(c) + L("(ACALE_PERIODO, 2, 2)");
    const QString sql =
        L(" SELECT T.CT, ACCMO_RECURSO, ") + semana + L(", ACCMO_DATA, ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP, T.TURNOS"
                                                       " FROM CPRACCMO, CPRACALE, (SELECT ACCTR_CENTRO_TRAB AS CT,"
                                                       " ACCTR_SUB_CENTRO AS SB, ACTCT_DATA_INI AS DIA, ") +
        SomaTurnos() + L(" AS TURNOS, MAX(CASE WHEN ACTCT_DATA_FIN = ACTCT_DATA_INI THEN 1 ELSE 0 END) AS CONTA") +
        MaquinasComTurnos(c, f, true) +
        L(" GROUP BY ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO, ACTCT_DATA_INI) T WHERE T.CONTA = 1"
          " AND ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = T.SB AND ACCMO_DATA = T.DIA AND ACALE_DATA = ACCMO_DATA"
          " ORDER BY 1, 3, 2, 4");
    QVector<DiaOcupacao> dias;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        DiaOcupacao d;
        d.centro = Pad(rs.texto(0), 15);
        d.subcentro = Pad(rs.texto(1), 15);
        d.semana = rs.texto(2).trimmed();
        d.data = rs.texto(3).trimmed();
        d.capacidade = ConverteNumero(c, rs.campo(4));
        d.turnos = rs.campo(5).toInt();
        dias.append(d);
    }
    return dias;
}

// The shifts of each work centre's machines by day ("Sintético"), by work centre and day.
QHash<QString, int> LeTurnosCentros(Contexto& c, const FiltroOcupacao& f)
{
    QHash<QString, int> turnos;
    for (auto rs = c.bd().consulta(L(" SELECT ACCTR_CENTRO_TRAB, ACTCT_DATA_INI, ") + SomaTurnos() +
                                   MaquinasComTurnos(c, f, false) + L(" GROUP BY ACCTR_CENTRO_TRAB, ACTCT_DATA_INI"));
         !rs.eof(); rs.proximo())
        turnos.insert(Pad(rs.texto(0), 15) + rs.texto(1).trimmed(), rs.campo(2).toInt());
    return turnos;
}

// The days with their demand; "Sintético": a work centre's subcentres day by day, the shifts
// of all its machines.
QVector<DiaOcupacao> ComDemanda(QVector<DiaOcupacao> dias, const QHash<QString, Demanda>& demanda,
                                const QHash<QString, int>& turnos, bool analitico)
{
    if (analitico) {
        for (DiaOcupacao& d : dias)
            Aplica(d, demanda.value(d.subcentro + d.data));
        return dias;
    }
    QVector<DiaOcupacao> r;
    for (qsizetype i = 0; i < dias.size();) {
        // A run of one work centre and week, its days in date order.
        QMap<QString, DiaOcupacao> porDia;
        const DiaOcupacao& primeiro = dias[i];
        qsizetype j = i;
        for (; j < dias.size() && dias[j].centro == primeiro.centro && dias[j].semana == primeiro.semana; ++j) {
            const DiaOcupacao& d = dias[j];
            auto it = porDia.find(d.data);
            if (it == porDia.end()) {
                DiaOcupacao n;
                n.centro = d.centro;
                n.semana = d.semana;
                n.data = d.data;
                n.turnos = turnos.value(d.centro + d.data);
                it = porDia.insert(d.data, n);
            }
            it->capacidade += d.capacidade;
            Aplica(*it, demanda.value(d.subcentro + d.data));
        }
        for (const DiaOcupacao& d : porDia)
            r.append(d);
        i = j;
    }
    return r;
}

} // namespace

QVector<DiaOcupacao> LeOcupacao(Contexto& c, const FiltroOcupacao& f, double fator)
{
    QVector<DiaOcupacao> dias = LeDias(c, f);
    if (dias.isEmpty())
        return dias;
    QHash<QString, Demanda> demanda;
    LeDemanda(c, f, fator, demanda);
    return ComDemanda(std::move(dias), demanda, f.analitico ? QHash<QString, int>() : LeTurnosCentros(c, f), f.analitico);
}

struct OcupacaoPorCentro::Estado {
    Contexto& c;
    FiltroOcupacao f;
    double fator;
    QStringList centros;
    qsizetype proximo = 0;
    bool lidas = false;        // the work centres' shifts read
    QSet<QString> comDemanda;  // the subcentres whose demand was read
    QHash<QString, Demanda> demanda;
    QHash<QString, int> turnos;
};

OcupacaoPorCentro::OcupacaoPorCentro(Contexto& c, const FiltroOcupacao& f, double fator)
    : e_(std::make_shared<Estado>(Estado{c, f, fator, {}, 0, false, {}, {}, {}}))
{
    CondicoesSql w;
    w.compara(L("ACCTR_EMPRESA"), L("="), Pad(c.gEmpresa, 2))
        .compara(L("ACCTR_UNIDADE"), L("="), Pad(c.gUnidade, 8))
        .compara(L("ACCTR_CENTRO_TRAB"), L(">="), f.centroInicial)
        .compara(L("ACCTR_CENTRO_TRAB"), L("<="), f.centroFinal);
    for (auto rs = c.bd().consulta(L("SELECT DISTINCT ACCTR_CENTRO_TRAB FROM CPRACCTR") + w.where() + L(" ORDER BY 1"));
         !rs.eof(); rs.proximo())
        e_->centros << Pad(rs.texto(0), 15);
}

bool OcupacaoPorCentro::proximo(QVector<DiaOcupacao>& dias)
{
    Estado& e = *e_;
    dias.clear();
    if (e.proximo >= e.centros.size())
        return false;
    FiltroOcupacao f = e.f;
    f.centroInicial = f.centroFinal = e.centros[e.proximo++];
    QVector<DiaOcupacao> lidos = LeDias(e.c, f);
    if (!lidos.isEmpty()) {
        // The demand of the work centre's subcentres not read for an earlier one.
        QStringList novos;
        for (const DiaOcupacao& d : std::as_const(lidos))
            if (!e.comDemanda.contains(d.subcentro)) {
                e.comDemanda.insert(d.subcentro);
                novos << d.subcentro;
            }
        if (!novos.isEmpty())
            LeDemanda(e.c, e.f, e.fator, e.demanda, novos);
        if (!e.lidas && !e.f.analitico) {
            e.turnos = LeTurnosCentros(e.c, e.f);
            e.lidas = true;
        }
        dias = ComDemanda(std::move(lidos), e.demanda, e.turnos, e.f.analitico);
    }
    return e.proximo < e.centros.size();
}

void SomasOcupacao::soma(const DiaOcupacao& d)
{
    operacoes += d.operacoes;
    aFabricar += d.aFabricar;
    fabricada += d.fabricada;
    turnos += d.turnos;
    capacidade += d.capacidade;
    demanda += d.demanda;
}

double SomasOcupacao::atendido() const { return aFabricar != 0 ? fabricada * 100.0 / aFabricar : 0.0; }

QVector<LinhaOcupacao> AgrupaOcupacao(const QVector<DiaOcupacao>& dias, bool analitico)
{
    using T = LinhaOcupacao::Tipo;
    QVector<LinhaOcupacao> r;
    if (dias.isEmpty())
        return r;
    const auto linha = [&r](T tipo, const QString& codigo) {
        LinhaOcupacao l;
        l.tipo = tipo;
        l.codigo = codigo;
        r.append(l);
        return &r.last();
    };
    SomasOcupacao semana, centro;
    const DiaOcupacao* grupo = nullptr;
    const auto fechaSemana = [&] {
        linha(T::TotalSemana, grupo->semana)->somas = semana;
        linha(T::Branco, {});
        semana = {};
    };
    const auto fechaCentro = [&] {
        linha(T::TotalCentro, grupo->centro)->somas = centro;
        centro = {};
    };
    for (const DiaOcupacao& d : dias) {
        const bool mesmoCentro = grupo && grupo->centro == d.centro;
        // A group is a run of one work centre and week (and subcentre, "Analítico").
        const bool mesmoGrupo = mesmoCentro && grupo->semana == d.semana && (!analitico || grupo->subcentro == d.subcentro);
        if (!mesmoGrupo) {
            if (grupo)
                fechaSemana();
            if (!mesmoCentro) {
                if (grupo) {
                    fechaCentro();
                    linha(T::Branco, {});
                }
                linha(T::Centro, d.centro);
            }
            if (analitico)
                linha(T::Subcentro, d.subcentro);
            grupo = &d;
        }
        linha(T::Dia, {})->dia = d;
        semana.soma(d);
        centro.soma(d);
    }
    fechaSemana();
    fechaCentro();
    return r;
}

} // namespace qor::sfc

namespace qor::sfc {

QString SqlCentrosTrabalho(const Contexto& c)
{
    return u" SELECT ACTRB_CODIGO AS CODIGO, ACTRB_DESCRICAO AS NOME FROM GRLACTRB WHERE ACTRB_EMPRESA = "_s +
           SqlTexto(c.gEmpresa, 2) + u" ORDER BY 1"_s;
}

QString SqlSubcentrosComOperacoes(const Contexto& c)
{
    return u" SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT"
                          " WHERE GRLASBCT.EMPRESA = "_s +
           SqlTexto(c.gEmpresa, 2) +
           u" AND EXISTS (SELECT 1 FROM CPRAOPFO, CPRAOPSF WHERE CPRAOPFO.AOPFO_EMPRESA = GRLASBCT.EMPRESA"
                          " AND CPRAOPFO.AOPFO_UNIDADE = "_s +
           SqlTexto(c.gUnidade, 8) +
           u" AND CPRAOPFO.AOPFO_SUBCENTRO = GRLASBCT.SUBCENTRO AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                          " AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP)"
                          " ORDER BY 1"_s;
}

} // namespace qor::sfc
