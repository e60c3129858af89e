#include "sfc/tabelas/CopiaTurnos.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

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

// Every target at once, in one transaction: the source's days in a work table, the targets with
// the work centre and reserve machine of their first machine, the machines to write (those of
// that work centre with a shift row in the month, else the reserve machine at 100 %), then one
// statement each for the shift rows, the machine rows, the subcentre sums and the work-centre
// sums, as the shift matrix's save writes them. Returns the targets written; throws plat::Erro.
QStringList CopiaConjunto(Contexto& c, const capacidade::TurnosSubcentro& origem, const QString& mes,
                          const QStringList& destinos)
{
    const QString e = SqlTexto(c.gEmpresa, 2), u = SqlTexto(c.gUnidade, 8);
    const QString ini = SqlTexto(mes + L("01")), fim = SqlTexto(mes + L("31"));
    QStringList codigos, dias;
    for (const QString& d : destinos)
        codigos << SqlTexto(d, 15);
    for (const capacidade::DiaTurnos& d : origem.dias) {
        QString v = L("(") + SqlTexto(d.data);
        for (bool turno : d.turnos)
            v += turno ? L(", 'S'") : L(", 'N'");
        dias << v + L(", ") + SqlDecimal(d.bruto, 4) + L(", ") + SqlDecimal(capacidade::Arredonda2(c, d.capacidadeReserva), 2) +
                    L(")");
    }
    const QString primeira = L("SELECT MIN(M.ACCTR_CENTRO_TRAB) FROM ") + Maquinas(c) +
                             L(" AND M.ACCTR_SUB_CENTRO = A.SUB AND EXISTS (SELECT T.ACTCT_MAQUINA FROM CPRACTCT T WHERE ") +
                             TurnoNoMesOuAntes(c, mes) + L(")");
    const QString naLista = L("(") + codigos.join(L(", ")) + L(")");
    const QString insereCapacidade =
        L("INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR, "
          "ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP) ");
    // The days of the month the sums read, also as a range the capacity key's index can seek.
    const QString doMes = L(" AND K.ACCMO_DATA >= ") + SqlTexto(origem.dias.first().data) + L(" AND K.ACCMO_DATA <= ") +
                          SqlTexto(origem.dias.last().data) + L(" AND K.ACCMO_DATA IN (SELECT DATA FROM QCOPIA_DIAS)");
    QString flags;
    for (int n = 1; n <= 9; ++n)
        flags += u", D.T%1"_s.arg(n);

    QStringList copiados;
    plat::Transacao t(c.bd());
    c.bd().executa(L("CREATE TEMP TABLE QCOPIA_DIAS (DATA CHAR(8), T1 CHAR(1), T2 CHAR(1), T3 CHAR(1), T4 CHAR(1), "
                     "T5 CHAR(1), T6 CHAR(1), T7 CHAR(1), T8 CHAR(1), T9 CHAR(1), B NUMERIC(14,4), R NUMERIC(14,2))"));
    c.bd().executa(L("CREATE TEMP TABLE QCOPIA_ALVOS (SUB CHAR(15), CENTRO CHAR(15), RES CHAR(10))"));
    c.bd().executa(L("CREATE TEMP TABLE QCOPIA_MAQ (MAQ CHAR(10), SUB CHAR(15), CENTRO CHAR(15), U NUMERIC(10,4), "
                     "RESERVA INTEGER)"));
    c.bd().executa(L("INSERT INTO QCOPIA_DIAS VALUES ") + dias.join(L(", ")));
    c.bd().executa(L("INSERT INTO QCOPIA_ALVOS (SUB) SELECT S.SUBCENTRO FROM GRLASBCT S WHERE S.EMPRESA = ") + e +
                   L(" AND S.SUBCENTRO IN ") + naLista);
    c.bd().executa(L("UPDATE QCOPIA_ALVOS SET CENTRO = (") + QString(primeira).replace(L("A.SUB"), L("QCOPIA_ALVOS.SUB")) +
                   L(")"));
    c.bd().executa(L("DELETE FROM QCOPIA_ALVOS WHERE CENTRO IS NULL"));
    c.bd().executa(L("UPDATE QCOPIA_ALVOS SET RES = (") +
                   QString(primeira)
                       .replace(L("MIN(M.ACCTR_CENTRO_TRAB)"), L("MIN(M.ACCTR_MAQUINA)"))
                       .replace(L("A.SUB"), L("QCOPIA_ALVOS.SUB")) +
                   L(" AND M.ACCTR_CENTRO_TRAB = QCOPIA_ALVOS.CENTRO)"));
    c.bd().executa(L("INSERT INTO QCOPIA_MAQ SELECT M.ACCTR_MAQUINA, A.SUB, A.CENTRO, CASE WHEN M.ACCTR_FATOR_APROV > 0 "
                     "THEN ROUND(M.ACCTR_FATOR_APROV * 100) / 10000.0 ELSE 1 END, 0 FROM QCOPIA_ALVOS A, ") +
                   Maquinas(c) +
                   L(" AND M.ACCTR_SUB_CENTRO = A.SUB AND M.ACCTR_CENTRO_TRAB = A.CENTRO AND EXISTS (SELECT T.ACTCT_MAQUINA "
                     "FROM CPRACTCT T WHERE T.ACTCT_EMPRESA = M.ACCTR_EMPRESA AND T.ACTCT_UNIDADE = M.ACCTR_UNIDADE AND "
                     "T.ACTCT_MAQUINA = M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI >= ") +
                   ini + L(" AND T.ACTCT_DATA_INI <= ") + fim + L(")"));
    c.bd().executa(L("INSERT INTO QCOPIA_MAQ SELECT A.RES, A.SUB, A.CENTRO, 1, 1 FROM QCOPIA_ALVOS A WHERE NOT EXISTS "
                     "(SELECT Q.MAQ FROM QCOPIA_MAQ Q WHERE Q.SUB = A.SUB)"));
    c.bd().executa(L("INSERT INTO CPRACTCT (ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN, "
                     "ACTCT_NUM_TUR_01, ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05, "
                     "ACTCT_NUM_TUR_06, ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09) SELECT ") +
                   e + L(", ") + u + L(", Q.MAQ, D.DATA, D.DATA") + flags +
                   L(" FROM QCOPIA_MAQ Q, QCOPIA_DIAS D WHERE 1 = 1") + capacidade::SqlConflitoTurnos(c));
    // Gross B, unproductive B - R(u x B), capacity u x B (the reserve machine: the source's). The
    // hours depend only on the machine's factor u, whether it is the reserve machine, and the day:
    // they are computed once for each of those (a plant has a handful of factors) and joined to
    // the machines. On PostgreSQL that part is kept apart (MATERIALIZED), or the planner would fold
    // it into the join and compute the hours again for every machine-day, QOR_DEC of an
    // expression holding another as a function call each time; and each hour is turned there into
    // the column's NUMERIC, the same value the row's write would make of the double, through its
    // text, for every machine-day (about an eighth of the statement's time at the scale-100 plant).
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    const QString apartado = pg ? L("MATERIALIZED ") : QString();
    const auto hora = [&](const QString& valor, const char* nome) -> QString {
        const QString arredondada = L("QOR_DEC(") + valor + L(", 2)");
        return (pg ? L("CAST(") + arredondada + L(" AS NUMERIC(20, 10))") : arredondada) + L(" AS ") + L(nome);
    };
    c.bd().executa(L("WITH H AS ") + apartado + L("(SELECT F.U, F.RESERVA, D.DATA, ") + hora(SqlReal(c, L("D.B")), "B") +
                   L(", ") + hora(SqlReal(c, L("D.B")) + L(" - QOR_DEC(") + SqlReal(c, L("F.U * D.B")) + L(", 2)"), "I") +
                   L(", ") + hora(SqlReal(c, L("CASE WHEN F.RESERVA = 1 THEN D.R ELSE F.U * D.B END")), "K") +
                   L(" FROM (SELECT DISTINCT U, RESERVA FROM QCOPIA_MAQ) F, QCOPIA_DIAS D) ") + insereCapacidade +
                   L("SELECT 'MAQN', ") + SqlTextoNaLargura(c, L("Q.MAQ"), 15) +
                   L(", H.DATA, H.B, 0, H.I, H.K, 0, 0 FROM QCOPIA_MAQ Q, H WHERE H.U = Q.U AND H.RESERVA = Q.RESERVA") +
                   capacidade::SqlConflitoCapacidade(c));
    c.bd().executa(capacidade::SqlGravaSomas(
        c, L("SBCT"), SqlTextoNaLargura(c, L("A.SUB"), 15), L("K.ACCMO_DATA"),
        L(" FROM QCOPIA_ALVOS A, CPRACCMO K, ") + Maquinas(c) +
            L(" AND M.ACCTR_SUB_CENTRO = A.SUB AND M.ACCTR_CENTRO_TRAB = A.CENTRO AND K.ACCMO_TABELA = 'MAQN' AND "
              "K.ACCMO_RECURSO = ") +
            SqlTextoNaLargura(c, L("M.ACCTR_MAQUINA"), 15) + doMes + L(" GROUP BY A.SUB, K.ACCMO_DATA"),
        L("K.")));
    c.bd().executa(capacidade::SqlGravaSomas(
        c, L("CTRB"), SqlTextoNaLargura(c, L("W.CENTRO"), 15), L("K.ACCMO_DATA"),
        L(" FROM (SELECT DISTINCT M.ACCTR_CENTRO_TRAB AS CENTRO, ") + SqlTextoNaLargura(c, L("M.ACCTR_SUB_CENTRO"), 15) +
            L(" AS SUB FROM ") + Maquinas(c) +
            L(" AND M.ACCTR_CENTRO_TRAB IN (SELECT CENTRO FROM QCOPIA_ALVOS)) W, CPRACCMO K WHERE K.ACCMO_TABELA = 'SBCT' "
              "AND K.ACCMO_RECURSO = W.SUB") +
            doMes + L(" GROUP BY W.CENTRO, K.ACCMO_DATA"),
        L("K.")));
    for (auto rs = c.bd().consulta(L("SELECT SUB FROM QCOPIA_ALVOS ORDER BY SUB")); !rs.eof(); rs.proximo())
        copiados << rs.texto(0);
    for (const char* tabela : {"QCOPIA_DIAS", "QCOPIA_ALVOS", "QCOPIA_MAQ"})
        c.bd().executa(L("DROP TABLE ") + L(tabela));
    t.confirma();
    return copiados;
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
    if (destinos.isEmpty() || origem.dias.isEmpty())
        return r;
    // Set-based, every target in one transaction; a lock rolls it back and the copy goes target
    // by target, each in a transaction of its own, so the targets not locked are still copied.
    if (modo == capacidade::Gravacao::Conjunto || (modo == capacidade::Gravacao::Automatica && TipoDaPlataforma(c))) {
        try {
            r.copiados = CopiaConjunto(c, origem, mes, destinos);
            return r;
        } catch (const plat::Erro& e) {
            if (e.numero() != plat::ErroRegistroBloqueado) {
                r.erro = e;
                return r;
            }
        }
    }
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
            r.erro = g.erro ? *g.erro : plat::Erro(0, u"Falha na cópia de turnos"_s, destino);
            return r;
        }
    }
    return r;
}

} // namespace qor::sfc
