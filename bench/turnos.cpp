// Benchmark of the monthly shift copy on a large plant: the month of the subcentre with the most
// machines copied to every other subcentre the copy reaches (its targets read by the same
// statement the dialog uses, then the copy as the form runs it). Against the same work written
// as plain set-based SQL on a second copy of the plant: the
// source's days in a work table, the targets with their first work centre and reserve machine,
// their machines, the machines' hours once for each factor and day, then one statement each for
// the shift rows, the machine rows, the subcentre sums and the work-centre sums, each leaving a
// row already right as it is. Both copies must end with the same rows of the month.
//   bench_turnos BANCO.db | --postgresql STRING
#include "Medida.h"

#include "common/base/Dialeto.h"
#include "common/capacidade/MatrizTurnos.h"
#include "sfc/tabelas/CopiaTurnos.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

QString L(const char* s) { return QString::fromLatin1(s); }

// The month to copy: this month when the plant has shift rows in it or later, else its last.
QString MesDaCopia(Contexto& c)
{
    const QString hoje = QDate::currentDate().toString(u"yyyyMM"_s) + L("01");
    QString d = PrimeiroValor(c, L("SELECT MIN(ACTCT_DATA_INI) FROM CPRACTCT WHERE ACTCT_DATA_INI >= ") + SqlTexto(hoje));
    if (d.trimmed().isEmpty())
        d = PrimeiroValor(c, L("SELECT MAX(ACTCT_DATA_INI) FROM CPRACTCT"));
    return d.left(6);
}

// The rows the copy writes (shift rows and the three capacity levels of the month) as a digest.
std::pair<long long, QByteArray> Linhas(Contexto& c, const QString& mes)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    long long n = 0;
    const QString ini = SqlTexto(mes + L("01")), fim = SqlTexto(mes + L("31"));
    for (auto rs = c.bd().consulta(L("SELECT ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN, ACTCT_NUM_TUR_01, "
                                     "ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05, "
                                     "ACTCT_NUM_TUR_06, ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09 FROM CPRACTCT "
                                     "WHERE ACTCT_DATA_INI >= ") + ini + L(" AND ACTCT_DATA_INI <= ") + fim +
                                   L(" ORDER BY 1, 2"));
         !rs.eof(); rs.proximo(), ++n) {
        QString l = rs.texto(0).trimmed();
        for (int i = 1; i < 12; ++i)
            l += L("|") + rs.texto(i);
        h.addData((l + L("\n")).toUtf8());
    }
    for (auto rs = c.bd().consulta(L("SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR, "
                                     "ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP FROM CPRACCMO "
                                     "WHERE ACCMO_DATA >= ") + ini + L(" AND ACCMO_DATA <= ") + fim +
                                   L(" ORDER BY 1, 2, 3"));
         !rs.eof(); rs.proximo(), ++n) {
        QString l = rs.texto(0) + L("|") + rs.texto(1).trimmed() + L("|") + rs.texto(2);
        for (int i = 3; i < 9; ++i)
            l += L("|") + QString::number(rs.campo(i).toDouble(), 'f', 2);
        h.addData((l + L("\n")).toUtf8());
    }
    return {n, h.result().toHex()};
}

// The reference: the same copy as plain set-based SQL in one transaction.
void CopiaReferencia(Contexto& r, const capacidade::TurnosSubcentro& origem, const QString& mes)
{
    const QString e = SqlTexto(r.gEmpresa, 2), u = SqlTexto(r.gUnidade, 8);
    const QString ini = SqlTexto(mes + L("01")), fim = SqlTexto(mes + L("31"));
    const QString maquinas = L(" FROM CPRACCTR M WHERE M.ACCTR_EMPRESA = ") + e + L(" AND M.ACCTR_UNIDADE = ") + u;
    // A shift row of machine M wholly in the month or starting before it.
    const QString temTurno = L(" AND EXISTS (SELECT 1 FROM CPRACTCT T WHERE T.ACTCT_EMPRESA = ") + e +
                             L(" AND T.ACTCT_UNIDADE = ") + u +
                             L(" AND T.ACTCT_MAQUINA = M.ACCTR_MAQUINA AND (T.ACTCT_DATA_INI < ") + ini +
                             L(" OR (T.ACTCT_DATA_INI >= ") + ini + L(" AND T.ACTCT_DATA_INI <= ") + fim +
                             L(" AND T.ACTCT_DATA_FIN >= ") + ini + L(" AND T.ACTCT_DATA_FIN <= ") + fim + L(")))");
    plat::Transacao t(r.bd());
    r.bd().executa(L("CREATE TEMP TABLE CDIAS (DATA CHAR(8), T1 CHAR(1), T2 CHAR(1), T3 CHAR(1), T4 CHAR(1), T5 CHAR(1), "
                     "T6 CHAR(1), T7 CHAR(1), T8 CHAR(1), T9 CHAR(1), B NUMERIC(14,4), R NUMERIC(14,4))"));
    r.bd().executa(L("CREATE TEMP TABLE CALVO (SUB CHAR(15), CENTRO CHAR(15), RES CHAR(10))"));
    r.bd().executa(L("CREATE TEMP TABLE CMAQ (MAQ CHAR(10), SUB CHAR(15), CENTRO CHAR(15), U NUMERIC(10,4), RESERVA INTEGER)"));
    QStringList dias;
    for (const capacidade::DiaTurnos& d : origem.dias) {
        QString v = L("(") + SqlTexto(d.data);
        for (bool turno : d.turnos)
            v += turno ? L(", 'S'") : L(", 'N'");
        dias << v + L(", ") + SqlDecimal(d.bruto, 4) + L(", ") + SqlDecimal(d.capacidadeReserva, 4) + L(")");
    }
    r.bd().executa(L("INSERT INTO CDIAS VALUES ") + dias.join(L(", ")));
    // The targets with the work centre and machine of their first machine with a shift row.
    r.bd().executa(L("INSERT INTO CALVO (SUB, CENTRO) SELECT S.SUBCENTRO, (SELECT MIN(M.ACCTR_CENTRO_TRAB)") + maquinas +
                   L(" AND M.ACCTR_SUB_CENTRO = S.SUBCENTRO") + temTurno + L(") FROM GRLASBCT S WHERE S.EMPRESA = ") + e +
                   L(" AND S.SUBCENTRO <> ") + SqlTexto(origem.subcentro, 15) +
                   L(" AND EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = S.SUBCENTRO) AND EXISTS (SELECT 1") +
                   maquinas + L(" AND M.ACCTR_SUB_CENTRO = S.SUBCENTRO") + temTurno + L(")"));
    r.bd().executa(L("UPDATE CALVO SET RES = (SELECT MIN(M.ACCTR_MAQUINA)") + maquinas +
                   L(" AND M.ACCTR_SUB_CENTRO = CALVO.SUB AND M.ACCTR_CENTRO_TRAB = CALVO.CENTRO") + temTurno + L(")"));
    // Their machines in that work centre with a shift row in the month, else the reserve machine.
    r.bd().executa(L("INSERT INTO CMAQ SELECT M.ACCTR_MAQUINA, A.SUB, A.CENTRO, CASE WHEN M.ACCTR_FATOR_APROV > 0 THEN "
                     "ROUND(M.ACCTR_FATOR_APROV * 100) / 10000.0 ELSE 1 END, 0 FROM CPRACCTR M, CALVO A WHERE "
                     "M.ACCTR_EMPRESA = ") + e + L(" AND M.ACCTR_UNIDADE = ") + u +
                   L(" AND M.ACCTR_SUB_CENTRO = A.SUB AND M.ACCTR_CENTRO_TRAB = A.CENTRO AND EXISTS (SELECT 1 FROM CPRACTCT "
                     "T WHERE T.ACTCT_EMPRESA = M.ACCTR_EMPRESA AND T.ACTCT_UNIDADE = M.ACCTR_UNIDADE AND T.ACTCT_MAQUINA = "
                     "M.ACCTR_MAQUINA AND T.ACTCT_DATA_INI >= ") + ini + L(" AND T.ACTCT_DATA_INI <= ") + fim + L(")"));
    r.bd().executa(L("INSERT INTO CMAQ SELECT A.RES, A.SUB, A.CENTRO, 1, 1 FROM CALVO A WHERE NOT EXISTS (SELECT 1 FROM "
                     "CMAQ Q WHERE Q.SUB = A.SUB)"));
    // Shift rows, machine rows, then the sums of the subcentres and of their work centres.
    // A row already right is left as it is (the upsert still locks it): a rewrite of an equal row
    // would cost PostgreSQL a new row version and its index entries.
    QString flags, conflito, mudou;
    for (int n = 1; n <= 9; ++n) {
        const QString coluna = u"ACTCT_NUM_TUR_%1"_s.arg(n, 2, 10, QLatin1Char('0'));
        flags += u", D.T%1"_s.arg(n);
        conflito += (n > 1 ? L(", ") : QString()) + coluna + L(" = excluded.") + coluna;
        mudou += (n > 1 ? L(" OR ") : QString()) + SqlDiferente(r, L("CPRACTCT.") + coluna, L("excluded.") + coluna, true);
    }
    r.bd().executa(L("INSERT INTO CPRACTCT (ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN, "
                     "ACTCT_NUM_TUR_01, ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05, "
                     "ACTCT_NUM_TUR_06, ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09) SELECT ") +
                   e + L(", ") + u + L(", Q.MAQ, D.DATA, D.DATA") + flags +
                   L(" FROM CMAQ Q, CDIAS D WHERE 1 = 1 ON CONFLICT (ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, "
                     "ACTCT_DATA_INI) DO UPDATE SET ") + conflito + L(" WHERE ") + mudou);
    const QString insere = L("INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, "
                             "ACCMO_TEMPO_PROGR, ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP) ");
    QString horas;
    for (const char* coluna : {"ACCMO_TEMPO_BRUTO", "ACCMO_TEMPO_IMPRE", "ACCMO_TEMPO_CAPAC"})
        horas += (horas.isEmpty() ? QString() : L(" OR ")) +
                 SqlDiferente(r, L("CPRACCMO.") + L(coluna), L("excluded.") + L(coluna), false);
    const QString atualiza = L(" ON CONFLICT (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA) DO UPDATE SET ACCMO_TEMPO_BRUTO = "
                               "excluded.ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_IMPRE = excluded.ACCMO_TEMPO_IMPRE, "
                               "ACCMO_TEMPO_CAPAC = excluded.ACCMO_TEMPO_CAPAC WHERE ") +
                             horas;
    // A machine's hours depend only on its factor, whether it is the reserve machine, and the day:
    // each is computed once, into a table of its own in the columns' type, and the machines take
    // theirs by a join.
    r.bd().executa(L("CREATE TEMP TABLE CHORAS (U NUMERIC(10,4), RESERVA INTEGER, DATA CHAR(8), B NUMERIC(20,10), "
                     "I NUMERIC(20,10), K NUMERIC(20,10))"));
    r.bd().executa(L("INSERT INTO CHORAS SELECT F.U, F.RESERVA, D.DATA, QOR_DEC(") + SqlReal(r, L("D.B")) +
                   L(", 2), QOR_DEC(") + SqlReal(r, L("D.B")) + L(" - QOR_DEC(") + SqlReal(r, L("F.U * D.B")) +
                   L(", 2), 2), QOR_DEC(") + SqlReal(r, L("CASE WHEN F.RESERVA = 1 THEN D.R ELSE F.U * D.B END")) +
                   L(", 2) FROM (SELECT DISTINCT U, RESERVA FROM CMAQ) F, CDIAS D"));
    r.bd().executa(insere + L("SELECT 'MAQN', ") + SqlTextoNaLargura(r, L("Q.MAQ"), 15) +
                   L(", H.DATA, H.B, 0, H.I, H.K, 0, 0 FROM CMAQ Q, CHORAS H WHERE H.U = Q.U AND H.RESERVA = Q.RESERVA") +
                   atualiza);
    const QString soma = L("QOR_DEC(SUM(K.ACCMO_TEMPO_BRUTO), 2), 0, QOR_DEC(SUM(K.ACCMO_TEMPO_IMPRE), 2), "
                           "QOR_DEC(SUM(K.ACCMO_TEMPO_CAPAC), 2), 0, 0");
    r.bd().executa(insere + L("SELECT 'SBCT', ") + SqlTextoNaLargura(r, L("A.SUB"), 15) + L(", K.ACCMO_DATA, ") + soma +
                   L(" FROM CALVO A, CPRACCTR M, CPRACCMO K WHERE M.ACCTR_EMPRESA = ") + e + L(" AND M.ACCTR_UNIDADE = ") +
                   u + L(" AND M.ACCTR_SUB_CENTRO = A.SUB AND M.ACCTR_CENTRO_TRAB = A.CENTRO AND K.ACCMO_TABELA = 'MAQN' "
                         "AND K.ACCMO_RECURSO = ") +
                   SqlTextoNaLargura(r, L("M.ACCTR_MAQUINA"), 15) + L(" AND K.ACCMO_DATA >= ") + ini +
                   L(" AND K.ACCMO_DATA <= ") + fim + L(" GROUP BY A.SUB, K.ACCMO_DATA") + atualiza);
    r.bd().executa(insere + L("SELECT 'CTRB', ") + SqlTextoNaLargura(r, L("W.CENTRO"), 15) + L(", K.ACCMO_DATA, ") + soma +
                   L(" FROM (SELECT DISTINCT M.ACCTR_CENTRO_TRAB AS CENTRO, ") +
                   SqlTextoNaLargura(r, L("M.ACCTR_SUB_CENTRO"), 15) + L(" AS SUB") + maquinas +
                   L(" AND M.ACCTR_CENTRO_TRAB IN (SELECT CENTRO FROM CALVO)) W, CPRACCMO K WHERE K.ACCMO_TABELA = 'SBCT' "
                     "AND K.ACCMO_RECURSO = W.SUB AND K.ACCMO_DATA >= ") + ini + L(" AND K.ACCMO_DATA <= ") + fim +
                   L(" GROUP BY W.CENTRO, K.ACCMO_DATA") + atualiza);
    for (const char* tabela : {"CDIAS", "CALVO", "CMAQ", "CHORAS"})
        r.bd().executa(L("DROP TABLE ") + L(tabela));
    t.confirma();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Cópia de um mês de turnos para todos os subcentros."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.process(app);
    return RodaNasDuasCopias(p, err, [](Contexto& c, Contexto& r, const QString& planta, const QString& pasta) {
        const QString mes = MesDaCopia(c);
        if (mes.isEmpty()) {
            err << "A planta não tem turnos.\n";
            return 1;
        }
        const QString ini = mes + L("01");
        const QString fim = QDate::fromString(ini, u"yyyyMMdd"_s).addMonths(1).addDays(-1).toString(
            u"yyyyMMdd"_s);
        // The source: the sequenced subcentre with the most machines with shift rows in the month.
        const QString origem = PrimeiroValor(
            c, L("SELECT M.ACCTR_SUB_CENTRO FROM CPRACCTR M WHERE M.ACCTR_SUB_CENTRO IN (SELECT ASQPR_SUBCENTRO FROM "
                 "CPRASQPR) AND EXISTS (SELECT 1 FROM CPRACTCT T WHERE T.ACTCT_MAQUINA = M.ACCTR_MAQUINA AND "
                 "T.ACTCT_DATA_INI >= ") + SqlTexto(ini) + L(" AND T.ACTCT_DATA_INI <= ") + SqlTexto(fim) +
                   L(") GROUP BY M.ACCTR_SUB_CENTRO ORDER BY COUNT(*) DESC, M.ACCTR_SUB_CENTRO"));
        const turnos::MatrizTurnos m = turnos::LeMatrizTurnos(c, {Pad(origem, 15), ini, fim});
        const capacidade::TurnosSubcentro dias = turnos::TurnosParaGravar(c, m, Pad(origem, 15));

        // The rows a copy writes: shift rows and capacity rows of the month's days.
        const QVector<ParteTabela> doMes{
            {L("CPRACTCT"), L(" WHERE ACTCT_DATA_INI >= ") + SqlTexto(ini) + L(" AND ACTCT_DATA_INI <= ") + SqlTexto(fim)},
            {L("CPRACCMO"), L(" WHERE ACCMO_DATA >= ") + SqlTexto(ini) + L(" AND ACCMO_DATA <= ") + SqlTexto(fim)}};
        std::pair<long long, QByteArray> projeto, referencia;
        sfc::ResultadoCopia resultado;
        QStringList destinos;
        Tempo copia, copiaRef;
        {
            // On a server database both connections work on the same tables: each side starts from
            // the plant's rows of the month, put back when it ends (only the rows that differ: a
            // whole table deleted and inserted again would leave the next run twice its index).
            std::unique_ptr<GuardaTabelas> guarda;
            if (EhConexao(planta))
                guarda = std::make_unique<GuardaTabelas>(c, QStringList(), out, doMes);
            copia = Mede(c, [&] {
                destinos = sfc::SubcentrosDestino(c, mes, Pad(origem, 15), {QString(), QString(15, QLatin1Char('Z'))});
                resultado = sfc::CopiaTurnos(c, dias, mes, destinos);
            });
            projeto = Linhas(c, mes);
        }
        {
            std::unique_ptr<GuardaTabelas> guarda;
            if (EhConexao(planta))
                guarda = std::make_unique<GuardaTabelas>(r, QStringList(), out, doMes);
            copiaRef = Mede(r, [&] { CopiaReferencia(r, dias, mes); });
            referencia = Linhas(r, mes);
        }
        const int alvos = static_cast<int>(destinos.size());
        Linha(out, u"copia um mês de turnos a todos os subcentros"_s, copia, copiaRef,
              u"%1 de %2 a %3 subcentros, %4 máquinas na origem, %5 comandos por subcentro%6%7"_s
                  .arg(mes, origem.trimmed())
                  .arg(alvos)
                  .arg(m.maquinas)
                  .arg(alvos > 0 ? double(copia.comandos) / alvos : 0.0, 0, 'f', 2)
                  .arg(resultado.erro || !resultado.bloqueados.isEmpty() ? L(", FALHOU") : QString())
                  .arg(projeto == referencia ? QString() : L(", LINHAS DIFERENTES")));
        return 0;
    });
}
