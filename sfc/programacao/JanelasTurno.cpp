#include "sfc/programacao/JanelasTurno.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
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

QHash<QString, QList<JanelaTurno>> LeJanelasDias(Contexto& c, const QString& subcentro, const DiasJanelas& dias, int ano,
                                                 SinaisJanela sinais)
{
    const bool todos = sinais == SinaisJanela::Todos;
    QStringList turnos;
    for (int n = 1; n <= 9; ++n)
        turnos << QStringLiteral("(ACPCA_NUM_TURNO = %1 AND ACTCT_NUM_TUR_%2 = 'S')").arg(n).arg(n, 2, 10, QLatin1Char('0'));
    const QString sql =
        L(" SELECT ") + dias.coluna +
        L(", ACPCA_HORA_INICIAL, ACPCA_MINU_INICIAL, ACPCA_HORA_FINAL, ACPCA_MINU_FINAL, AESPC_SINAL_ESPC, ACPCA_NUM_TURNO FROM ") +
        dias.tabela + L(", CPRACPCA, GRLAESPC WHERE ") + dias.condicao +
        L(" AND AESPC_CODIGO_ESPC = ACPCA_ESPEC") + (todos ? QString() : L(" AND AESPC_SINAL_ESPC = '+'")) +
        L(" AND ACPCA_DATA_FINAL = (SELECT MAX(ACPCA_DATA_FINAL) FROM CPRACPCA WHERE ACPCA_DATA_FINAL <= ") +
        (dias.versaoDoDia ? dias.coluna : SqlTexto(QString::number(ano).rightJustified(4, QLatin1Char('0')) + QStringLiteral("1231"))) +
        L(") AND EXISTS (SELECT 1 FROM CPRACTCT WHERE ACTCT_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
        L(" AND ACTCT_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
        L(" AND ACTCT_MAQUINA IN (SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
        L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_SUB_CENTRO = ") +
        SqlTexto(NormalizaSubcentro(subcentro)) + L(") AND ACTCT_DATA_INI >= ") + dias.coluna +
        L(" AND ACTCT_DATA_FIN <= ") + dias.coluna + L(" AND ACTCT_DATA_INI <= ") +
        // A machine's shift rows are one per day (start = end): the bound keeps the look-up of
        // each day to the rows of the period, with the same windows.
        SqlTexto(dias.dataFim) + L(" AND (") + turnos.join(L(" OR ")) + L(")) ORDER BY 1, 2, ") +
        // Windows of one start (two shifts) by their end, so every read gives the same order.
        (todos ? L("3, 4, 5") : L("3 DESC, 4, 5"));
    QHash<QString, QList<JanelaTurno>> r;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString sinal = rs.texto(5).trimmed();
        r[rs.texto(0).trimmed()].append({rs.campo(1).toInt(), rs.campo(2).toInt(), rs.campo(3).toInt(),
                                         rs.campo(4).toInt(), sinal.isEmpty() ? QLatin1Char(' ') : sinal.at(0),
                                         rs.campo(6).toInt()});
    }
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
