#include "sfc/programacao/JanelasTurno.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "sfc/programacao/Periodo.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {
QString L(const char* s) { return QString::fromLatin1(s); }
} // namespace

double LarguraJanela(const JanelaTurno& j)
{
    int inicio = j.horaIni * 60 + j.minIni;
    int fim = j.horaFim * 60 + j.minFim;
    if (fim < inicio)
        fim += 24 * 60;
    return double(fim - inicio) / 60.0;
}

std::optional<double> PercentualUtilizacao(Contexto& c, const QString& subcentro)
{
    auto rs = c.bd().consulta(L(" SELECT ACCTR_FATOR_APROV FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                              L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_SUB_CENTRO = ") +
                              SqlTexto(NormalizaSubcentro(subcentro)) + L(" ORDER BY ACCTR_MAQUINA"));
    if (rs.eof())
        return std::nullopt;
    return ConverteNumero(c, rs.campo(0));
}

DiasJanelas UmDia(const QString& data)
{
    return {L("(SELECT ") + SqlTexto(data) + L(" AS DIA) DIAS"), L("DIAS.DIA"), L("1 = 1"), data, data};
}

namespace {

// The subcentres as the list of literals of an IN condition, each once: "('A', 'B')".
QString ListaSubcentros(const QStringList& subcentros)
{
    QStringList lista;
    for (const QString& s : subcentros)
        lista << SqlTexto(NormalizaSubcentro(s));
    lista.removeDuplicates();
    return L("(") + lista.join(L(", ")) + L(")");
}

} // namespace

QHash<QString, double> PercentuaisUtilizacao(Contexto& c, const QStringList& subcentros)
{
    QHash<QString, double> r;
    if (subcentros.isEmpty())
        return r;
    for (auto rs = c.bd().consulta(L("SELECT ACCTR_SUB_CENTRO, ACCTR_FATOR_APROV FROM CPRACCTR WHERE ACCTR_EMPRESA = ") +
                                   SqlTexto(c.gEmpresa, 2) + L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                                   L(" AND ACCTR_SUB_CENTRO IN ") + ListaSubcentros(subcentros) +
                                   L(" ORDER BY ACCTR_SUB_CENTRO, ACCTR_MAQUINA"));
         !rs.eof(); rs.proximo()) {
        const QString sub = SemBrancosFim(rs.texto(0));
        if (!r.contains(sub))
            r.insert(sub, ConverteNumero(c, rs.campo(1)));
    }
    return r;
}

namespace {

// The statement of LeJanelasDias: `maquinas` the condition on a machine's subcentre that takes
// the machines of the days' subcentres ("= 'X'", "IN (...)"); `colunaSubcentro` empty for one
// subcentre, or the column of the days' table holding each row's subcentre, then read as the
// last field.
//
// A day has the windows of the shifts that a machine of its subcentre works that day. A
// machine's shift row counts for the days from its end to its start (end <= day <= start) when
// it starts by the last day; for every row the programs write (start = end) that is the day of
// its start. The machines' rows that start within the days' span are read once (JM: each
// machine's sought by its start, in the order written on SQLite), and the shifts of each
// subcentre and day gathered from them (JT): the rows of one day joined to their day, the rows of
// several days (end before start) to each day they cover; no day looks up rows of its own.
// The version of the shift table in force on each day, when the days ask for it, is resolved
// once per day (JV). The windows are those of the day's version whose shift is among the day's.
QString SqlJanelas(const Contexto& c, const QString& maquinas, const QString& colunaSubcentro, const DiasJanelas& dias,
                   int ano, SinaisJanela sinais)
{
    const bool porColuna = !colunaSubcentro.isEmpty();
    const QString& subcentro = colunaSubcentro;
    const bool todos = sinais == SinaisJanela::Todos;
    const QString& dia = dias.coluna;
    // The shifts a group of machine rows works, and those of a day's rows.
    QStringList marcas, doDia, turnos;
    for (int n = 1; n <= 9; ++n) {
        const QString t = u"%1"_s.arg(n, 2, 10, QLatin1Char('0'));
        marcas << u"MAX(CASE WHEN ACTCT_NUM_TUR_%1 = 'S' THEN 1 ELSE 0 END) AS JT%1"_s.arg(t);
        doDia << u"MAX(JU.JT%1) AS JT%1"_s.arg(t);
        turnos << u"WHEN %1 THEN JT.JT%2"_s.arg(n).arg(t);
    }
    const QString osDias = L(" FROM ") + dias.tabela + L(" WHERE ") + dias.condicao;
    const QString linhas =
        L("WITH JM AS MATERIALIZED (SELECT ACCTR_SUB_CENTRO AS JSUB, ACTCT_DATA_INI AS JINI, ACTCT_DATA_FIN AS JFIN, ") +
        marcas.join(L(", ")) + L(" FROM CPRACCTR CROSS JOIN CPRACTCT WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
        L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_SUB_CENTRO ") + maquinas +
        L(" AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"
          " AND ACTCT_DATA_INI >= ") +
        SqlTexto(dias.dataIni) + L(" AND ACTCT_DATA_INI <= ") + SqlTexto(dias.dataFim) +
        L(" GROUP BY ACCTR_SUB_CENTRO, ACTCT_DATA_INI, ACTCT_DATA_FIN)");
    // Each day with the machine rows that count for it: of that day alone, or of several.
    const QString diasComLinhas = L("SELECT ") + (porColuna ? subcentro : L("JM.JSUB")) + L(" AS JSUB, ") + dia +
                                  L(" AS JDIA, JM.JT01, JM.JT02, JM.JT03, JM.JT04, JM.JT05, JM.JT06, JM.JT07, JM.JT08, JM.JT09 FROM ") +
                                  dias.tabela + L(", JM WHERE ") + dias.condicao +
                                  (porColuna ? QString(L(" AND JM.JSUB = ") + subcentro) : QString());
    const QString turnosDoDia = L("(SELECT JU.JSUB, JU.JDIA, ") + doDia.join(L(", ")) + L(" FROM (") + diasComLinhas +
                                L(" AND JM.JINI = ") + dia + L(" AND JM.JFIN = ") + dia + L(" UNION ALL ") + diasComLinhas +
                                L(" AND JM.JFIN < JM.JINI AND JM.JFIN <= ") + dia + L(" AND JM.JINI >= ") + dia +
                                L(") JU GROUP BY JU.JSUB, JU.JDIA) JT");
    const QString versao =
        dias.versaoDoDia
            ? QString(L(", (SELECT JD.VDIA, MAX(ACPCA_DATA_FINAL) AS VERSAO FROM (SELECT DISTINCT ") + dia + L(" AS VDIA") + osDias +
                      L(") JD, CPRACPCA WHERE ACPCA_DATA_FINAL <= JD.VDIA GROUP BY JD.VDIA) JV, CPRACPCA, GRLAESPC"
                        " WHERE JV.VDIA = JT.JDIA AND ACPCA_DATA_FINAL = JV.VERSAO"))
            : QString(L(", CPRACPCA, GRLAESPC WHERE ACPCA_DATA_FINAL = (SELECT MAX(ACPCA_DATA_FINAL) FROM CPRACPCA WHERE ACPCA_DATA_FINAL <= ") +
                      SqlTexto(QString::number(ano).rightJustified(4, QLatin1Char('0')) + u"1231"_s) + L(")"));
    return linhas + L(" SELECT JT.JDIA, ACPCA_HORA_INICIAL, ACPCA_MINU_INICIAL, ACPCA_HORA_FINAL, ACPCA_MINU_FINAL, AESPC_SINAL_ESPC,"
             " ACPCA_NUM_TURNO") +
           (porColuna ? L(", JT.JSUB") : QString()) + L(" FROM ") + turnosDoDia + versao +
           L(" AND AESPC_CODIGO_ESPC = ACPCA_ESPEC") + (todos ? QString() : L(" AND AESPC_SINAL_ESPC = '+'")) +
           L(" AND CASE ACPCA_NUM_TURNO ") + turnos.join(L(" ")) + L(" ELSE 0 END = 1 ORDER BY 1, 2, ") +
           // Windows of one start (two shifts) by their end, so every read gives the same order.
           (todos ? L("3, 4, 5") : L("3 DESC, 4, 5"));
}

JanelaTurno Janela(const plat::Registros& rs)
{
    const QString sinal = rs.texto(5).trimmed();
    return {rs.campo(1).toInt(), rs.campo(2).toInt(), rs.campo(3).toInt(),
            rs.campo(4).toInt(), sinal.isEmpty() ? QLatin1Char(' ') : sinal.at(0),
            rs.campo(6).toInt()};
}

} // namespace

QHash<QString, QList<JanelaTurno>> LeJanelasDias(Contexto& c, const QString& subcentro, const DiasJanelas& dias, int ano,
                                                 SinaisJanela sinais)
{
    QHash<QString, QList<JanelaTurno>> r;
    for (auto rs = c.bd().consulta(SqlJanelas(c, L("= ") + SqlTexto(NormalizaSubcentro(subcentro)), QString(), dias, ano, sinais)); !rs.eof();
         rs.proximo())
        r[rs.texto(0).trimmed()].append(Janela(rs));
    return r;
}

QHash<QString, QHash<QString, QList<JanelaTurno>>> LeJanelasDiasDe(Contexto& c, const QStringList& subcentros,
                                                                   const QString& colunaSubcentro, const DiasJanelas& dias,
                                                                   int ano, SinaisJanela sinais)
{
    QHash<QString, QHash<QString, QList<JanelaTurno>>> r;
    if (subcentros.isEmpty())
        return r;
    for (auto rs = c.bd().consulta(SqlJanelas(c, L("IN ") + ListaSubcentros(subcentros), colunaSubcentro, dias, ano, sinais));
         !rs.eof(); rs.proximo())
        r[SemBrancosFim(rs.texto(7))][rs.texto(0).trimmed()].append(Janela(rs));
    return r;
}

QHash<QString, QList<JanelaTurno>> LeJanelasTurno(Contexto& c, const QString& subcentro, const QString& dataIni,
                                                   const QString& dataFim, int ano)
{
    return LeJanelasDias(c, subcentro,
                         {L("CPRACALE"), L("ACALE_DATA"),
                          L("ACALE_DATA >= ") + SqlTexto(dataIni) + L(" AND ACALE_DATA <= ") + SqlTexto(dataFim), dataIni,
                          dataFim},
                         ano);
}

} // namespace qor::sfc
