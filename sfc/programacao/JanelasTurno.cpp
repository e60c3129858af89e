#include "sfc/programacao/JanelasTurno.h"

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

QHash<QString, QList<JanelaTurno>> LeJanelasTurno(Contexto& c, const QString& subcentro, const QString& dataIni,
                                                   const QString& dataFim, int ano)
{
    QStringList turnos;
    for (int n = 1; n <= 9; ++n)
        turnos << QStringLiteral("(ACPCA_NUM_TURNO = %1 AND ACTCT_NUM_TUR_%2 = 'S')").arg(n).arg(n, 2, 10, QLatin1Char('0'));
    const QString sql =
        L(" SELECT ACALE_DATA, ACPCA_HORA_INICIAL, ACPCA_MINU_INICIAL, ACPCA_HORA_FINAL, ACPCA_MINU_FINAL"
          " FROM CPRACALE, CPRACPCA, GRLAESPC WHERE ACALE_DATA >= ") +
        SqlTexto(dataIni) + L(" AND ACALE_DATA <= ") + SqlTexto(dataFim) +
        L(" AND AESPC_CODIGO_ESPC = ACPCA_ESPEC AND AESPC_SINAL_ESPC = '+'"
          " AND ACPCA_DATA_FINAL = (SELECT MAX(ACPCA_DATA_FINAL) FROM CPRACPCA WHERE ACPCA_DATA_FINAL <= ") +
        SqlTexto(QString::number(ano).rightJustified(4, QLatin1Char('0')) + QStringLiteral("1231")) +
        L(") AND EXISTS (SELECT 1 FROM CPRACTCT WHERE ACTCT_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
        L(" AND ACTCT_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
        L(" AND ACTCT_MAQUINA IN (SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
        L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_SUB_CENTRO = ") +
        SqlTexto(NormalizaSubcentro(subcentro)) +
        L(") AND ACTCT_DATA_INI >= ACALE_DATA AND ACTCT_DATA_FIN <= ACALE_DATA AND ACTCT_DATA_INI <= ") +
        // A machine's shift rows are one per day (start = end): the bound keeps the look-up of
        // each day to the rows of the period, with the same windows.
        SqlTexto(dataFim) + L(" AND (") +
        turnos.join(L(" OR ")) + L(")) ORDER BY ACALE_DATA, 2, 3 DESC");
    QHash<QString, QList<JanelaTurno>> r;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        r[rs.texto(0).trimmed()].append(
            {rs.campo(1).toInt(), rs.campo(2).toInt(), rs.campo(3).toInt(), rs.campo(4).toInt()});
    return r;
}

} // namespace qor::sfc
