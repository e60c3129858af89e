#include "sfc/tabelas/CopiaTurnos.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QHash>

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// A shift row of the machine M of the company and unit wholly in the month "YYYYMM", or starting
// before it.
QString TurnoNoMesOuAntes(const Contexto& c, const QString& mes)
{
    const QString ini = SqlTexto(mes + L("01")), fim = SqlTexto(mes + L("31"));
    return L("T.ACTCT_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND T.ACTCT_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND T.ACTCT_MAQUINA = M.ACCTR_MAQUINA AND (T.ACTCT_DATA_INI < ") + ini + L(" OR (T.ACTCT_DATA_INI <= ") +
           fim + L(" AND T.ACTCT_DATA_FIN >= ") + ini + L(" AND T.ACTCT_DATA_FIN <= ") + fim +
           L(" AND T.ACTCT_DATA_INI >= ") + ini + L("))");
}

QString Maquinas(const Contexto& c)
{
    return L("CPRACCTR M WHERE M.ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND M.ACCTR_UNIDADE = ") +
           SqlTexto(c.gUnidade, 8);
}

} // namespace

std::optional<QString> SubcentroComSequencia(Contexto& c, const QString& subcentro)
{
    auto rs = c.bd().consulta(L("SELECT S.DESC_SUBCENTRO FROM GRLASBCT S WHERE S.EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                              L(" AND S.SUBCENTRO = ") + SqlTexto(subcentro, 15) +
                              L(" AND EXISTS (SELECT ASQPR_SUBCENTRO FROM CPRASQPR WHERE ASQPR_SUBCENTRO = S.SUBCENTRO)"));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0);
}

QString SqlSubcentrosDestino(const Contexto& c, const QString& mes, const QString& origem,
                             const std::optional<FaixaSubcentros>& faixa)
{
    QString sql = L("SELECT S.SUBCENTRO AS CODIGO, S.DESC_SUBCENTRO AS NOME FROM GRLASBCT S WHERE S.EMPRESA = ") +
                  SqlTexto(c.gEmpresa, 2) + L(" AND S.SUBCENTRO <> ") + SqlTexto(origem, 15);
    if (faixa)
        sql += L(" AND S.SUBCENTRO >= ") + SqlTexto(faixa->inicial, 15) + L(" AND S.SUBCENTRO <= ") +
               SqlTexto(faixa->final, 15);
    return sql + L(" AND EXISTS (SELECT ASQPR_SUBCENTRO FROM CPRASQPR WHERE ASQPR_SUBCENTRO = S.SUBCENTRO)"
                   " AND EXISTS (SELECT M.ACCTR_MAQUINA FROM ") +
           Maquinas(c) + L(" AND M.ACCTR_SUB_CENTRO = S.SUBCENTRO AND EXISTS (SELECT T.ACTCT_MAQUINA FROM CPRACTCT T WHERE ") +
           TurnoNoMesOuAntes(c, mes) + L(")) ORDER BY 1");
}

QStringList SubcentrosDestino(Contexto& c, const QString& mes, const QString& origem, const FaixaSubcentros& faixa)
{
    QStringList r;
    for (auto rs = c.bd().consulta(SqlSubcentrosDestino(c, mes, origem, faixa)); !rs.eof(); rs.proximo())
        r << rs.texto(0);
    return r;
}

ResultadoCopia CopiaTurnos(Contexto& c, const capacidade::TurnosSubcentro& origem, const QString& mes,
                           const QStringList& destinos, capacidade::Gravacao modo)
{
    ResultadoCopia r;
    if (destinos.isEmpty())
        return r;
    // The work centre and reserve machine of every target in one read: its first machine by
    // work centre and machine with a shift row in the month or before it.
    QHash<QString, std::pair<QString, QString>> primeira;
    try {
        QStringList codigos;
        for (const QString& d : destinos)
            codigos << SqlTexto(d, 15);
        for (auto rs = c.bd().consulta(L("SELECT M.ACCTR_SUB_CENTRO, M.ACCTR_CENTRO_TRAB, M.ACCTR_MAQUINA FROM ") +
                                       Maquinas(c) + L(" AND M.ACCTR_SUB_CENTRO IN (") + codigos.join(L(", ")) +
                                       L(") AND EXISTS (SELECT T.ACTCT_MAQUINA FROM CPRACTCT T WHERE ") +
                                       TurnoNoMesOuAntes(c, mes) + L(") ORDER BY 1, 2, 3"));
             !rs.eof(); rs.proximo())
            if (!primeira.contains(rs.texto(0).trimmed()))
                primeira.insert(rs.texto(0).trimmed(), {rs.texto(1), rs.texto(2)});
    } catch (const plat::Erro& e) {
        r.erro = e;
        return r;
    }
    for (const QString& destino : destinos) {
        const auto achada = primeira.constFind(destino.trimmed());
        if (achada == primeira.cend())
            continue; // its machines changed since the targets were read
        capacidade::TurnosSubcentro t = origem;
        t.subcentro = destino;
        t.centro = achada->first;
        t.maquinaReserva = achada->second;
        const capacidade::Resultado g = capacidade::GravaTurnos(c, t, modo);
        if (g.desfecho == capacidade::Desfecho::Ok) {
            r.copiados << destino;
        } else if (g.desfecho == capacidade::Desfecho::Bloqueado) {
            r.bloqueados << destino;
        } else {
            r.erro = g.erro ? *g.erro : plat::Erro(0, QStringLiteral("Falha na cópia de turnos"), destino);
            return r;
        }
    }
    return r;
}

} // namespace qor::sfc
