#include "sfc/programacao/JanelasTurno.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "sfc/programacao/Periodo.h"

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
    return {L("(SELECT ") + SqlTexto(data) + L(" AS DIA) DIAS"), L("DIAS.DIA"), L("1 = 1"), data};
}

QHash<QString, double> PercentuaisUtilizacao(Contexto& c, const QStringList& subcentros)
{
    QHash<QString, double> r;
    if (subcentros.isEmpty())
        return r;
    QStringList lista;
    for (const QString& s : subcentros)
        lista << SqlTexto(NormalizaSubcentro(s));
    lista.removeDuplicates();
    for (auto rs = c.bd().consulta(L("SELECT ACCTR_SUB_CENTRO, ACCTR_FATOR_APROV FROM CPRACCTR WHERE ACCTR_EMPRESA = ") +
                                   SqlTexto(c.gEmpresa, 2) + L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                                   L(" AND ACCTR_SUB_CENTRO IN (") + lista.join(L(", ")) +
                                   L(") ORDER BY ACCTR_SUB_CENTRO, ACCTR_MAQUINA"));
         !rs.eof(); rs.proximo()) {
        const QString sub = SemBrancosFim(rs.texto(0));
        if (!r.contains(sub))
            r.insert(sub, ConverteNumero(c, rs.campo(1)));
    }
    return r;
}

namespace {

// The statement of LeJanelasDias: `subcentro` the subcentre's literal, or (`porColuna`) the
// column of the days' table holding each row's subcentre, then read as the last field.
QString SqlJanelas(const Contexto& c, const QString& subcentro, bool porColuna, const DiasJanelas& dias, int ano,
                   SinaisJanela sinais)
{
    const bool todos = sinais == SinaisJanela::Todos;
    QStringList turnos;
    for (int n = 1; n <= 9; ++n)
        turnos << QStringLiteral("(ACPCA_NUM_TURNO = %1 AND ACTCT_NUM_TUR_%2 = 'S')").arg(n).arg(n, 2, 10, QLatin1Char('0'));
    // The subcentre's machines: a list of one subcentre's, or (several subcentres) each row's
    // subcentre joined to its machines, so that every look-up seeks its machines by index.
    const QString maquinas =
        porColuna ? QString(L("CPRACCTR, CPRACTCT WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND ACCTR_UNIDADE = ") +
                        SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_SUB_CENTRO = ") + subcentro +
                        L(" AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"))
                  : QString(L("CPRACTCT WHERE ACTCT_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND ACTCT_UNIDADE = ") +
                        SqlTexto(c.gUnidade, 8) + L(" AND ACTCT_MAQUINA IN (SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = ") +
                        SqlTexto(c.gEmpresa, 2) + L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                        L(" AND ACCTR_SUB_CENTRO = ") + subcentro + L(")"));
    return L(" SELECT ") + dias.coluna +
           L(", ACPCA_HORA_INICIAL, ACPCA_MINU_INICIAL, ACPCA_HORA_FINAL, ACPCA_MINU_FINAL, AESPC_SINAL_ESPC, ACPCA_NUM_TURNO") +
           (porColuna ? L(", ") + subcentro : QString()) + L(" FROM ") + dias.tabela + L(", CPRACPCA, GRLAESPC WHERE ") +
           dias.condicao + L(" AND AESPC_CODIGO_ESPC = ACPCA_ESPEC") + (todos ? QString() : L(" AND AESPC_SINAL_ESPC = '+'")) +
           L(" AND ACPCA_DATA_FINAL = (SELECT MAX(ACPCA_DATA_FINAL) FROM CPRACPCA WHERE ACPCA_DATA_FINAL <= ") +
           (dias.versaoDoDia ? dias.coluna : SqlTexto(QString::number(ano).rightJustified(4, QLatin1Char('0')) + QStringLiteral("1231"))) +
           L(") AND EXISTS (SELECT 1 FROM ") + maquinas + L(" AND ACTCT_DATA_INI >= ") + dias.coluna +
           L(" AND ACTCT_DATA_FIN <= ") + dias.coluna + L(" AND ACTCT_DATA_INI <= ") +
           // A machine's shift rows are one per day (start = end): the bound keeps the look-up of
           // each day to the rows of the period, with the same windows.
           SqlTexto(dias.dataFim) + L(" AND (") + turnos.join(L(" OR ")) + L(")) ORDER BY 1, 2, ") +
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
    for (auto rs = c.bd().consulta(SqlJanelas(c, SqlTexto(NormalizaSubcentro(subcentro)), false, dias, ano, sinais)); !rs.eof();
         rs.proximo())
        r[rs.texto(0).trimmed()].append(Janela(rs));
    return r;
}

QHash<QString, QHash<QString, QList<JanelaTurno>>> LeJanelasDiasDe(Contexto& c, const QString& colunaSubcentro,
                                                                   const DiasJanelas& dias, int ano, SinaisJanela sinais)
{
    QHash<QString, QHash<QString, QList<JanelaTurno>>> r;
    for (auto rs = c.bd().consulta(SqlJanelas(c, colunaSubcentro, true, dias, ano, sinais)); !rs.eof(); rs.proximo())
        r[SemBrancosFim(rs.texto(7))][rs.texto(0).trimmed()].append(Janela(rs));
    return r;
}

QHash<QString, QList<JanelaTurno>> LeJanelasTurno(Contexto& c, const QString& subcentro, const QString& dataIni,
                                                   const QString& dataFim, int ano)
{
    return LeJanelasDias(c, subcentro,
                         {L("CPRACALE"), L("ACALE_DATA"),
                          L("ACALE_DATA >= ") + SqlTexto(dataIni) + L(" AND ACALE_DATA <= ") + SqlTexto(dataFim), dataFim},
                         ano);
}

} // namespace qor::sfc
