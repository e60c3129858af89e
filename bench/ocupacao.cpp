// Benchmark of the occupation analysis on a large plant: the query (demand, capacity per week,
// headcount per shift and week), the capacity recalculation and the routing-demand reload, over
// a 10-week period and every work centre, each as the screen runs it and paired with the same
// work as plain set-based SQL on the same file (bench/Medida.h). Works on a copy of a SQLite
// database; on PostgreSQL (--postgresql) in the database itself, leaving it as it found it
// (the rows the run may change are copied aside and put back, after a failure too).
//   bench_ocupacao BANCO.db [--inicio DDMMYYYY] [--empresa 01 --unidade UN01] [--por-comando] [--detalhes]
//                  [--capacidade]
//   bench_ocupacao --postgresql "DRIVER={PostgreSQL Unicode};..." [...]
// --por-comando also runs the statement-per-row reads and writes and checks they give the same.

#include "Medida.h"

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "mps/ocupacao/CapacidadeDiaria.h"
#include "mps/ocupacao/CargaDemanda.h"
#include "mps/ocupacao/DemandaSubcentro.h"
#include "mps/ocupacao/MatrizTurnos.h"
#include "mps/ocupacao/Ocupacao.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace qor;
using namespace qor::ocupacao;

namespace {

QTextStream out(stdout);

using bench::Abre;
using bench::Copia;
using bench::Linha;
using bench::Tempo;

// Old-style line for the comparisons with the statement-per-row paths.
template <typename F>
void MedeSo(Contexto& c, const QString& nome, F&& f)
{
    QString detalhe;
    const Tempo t = bench::Mede(c, [&] { detalhe = f(); });
    out << QStringLiteral("%1: %2 s, %3 comandos SQL").arg(nome).arg(t.s, 0, 'f', 3).arg(t.comandos);
    if (!detalhe.isEmpty())
        out << " (" << detalhe << ")";
    out << "\n";
    out.flush();
}

// Reads every row of a statement.
long long LeTudo(Contexto& c, const QString& sql)
{
    long long n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        ++n;
    return n;
}

// The capacity rows as three INSERT ... SELECT ... ON CONFLICT: the machine-days from their
// shifts and the calendar, then the work-centre-days and the subcentre-days as sums of the rows
// below. partilhados: a subcentre of the range may lie under two work centres (the sums then
// follow the order the project writes its groups in); without it the subcentre-days and the
// work-centre-days are plain sums, written in that order.
QStringList SqlCapacidadeReferencia(const Contexto& c, const Filtros& f, bool partilhados = true)
{
    // Two decimals, never negative (PostgreSQL rounds its exact NUMERIC).
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    const QString maior = pg ? QStringLiteral("GREATEST(") : QStringLiteral("MAX(");
    const QString faixa = QStringLiteral("ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                          QStringLiteral(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                          QStringLiteral(" AND ACCTR_CENTRO_TRAB >= ") + SqlTexto(f.centroIni, 15) +
                          QStringLiteral(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(f.centroFim, 15);
    const QString periodo = QStringLiteral(" >= ") + SqlTexto(f.dataIni) + QStringLiteral(" AND %1 <= ") + SqlTexto(f.dataFim);
    QString bruto, capac;
    for (int n = 1; n <= 9; ++n) {
        const QString t = QStringLiteral("ACTCT_NUM_TUR_%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString h = QStringLiteral("COALESCE(ACALE_HOR_PROD_%1, 0)").arg(n, 2, 10, QLatin1Char('0'));
        bruto += (n > 1 ? QStringLiteral(" + ") : QString()) + QStringLiteral("(CASE WHEN %1 = 'S' THEN %2 ELSE 0 END)").arg(t, h);
        capac += (n > 1 ? QStringLiteral(" + ") : QString()) +
                 QStringLiteral("(CASE WHEN %1 = 'S' THEN ROUND(U * %2, 2) ELSE 0 END)").arg(t, h);
    }
    const QString conflito = QStringLiteral(
        " ON CONFLICT (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA) DO UPDATE SET ACCMO_TEMPO_BRUTO = excluded.ACCMO_TEMPO_BRUTO,"
        " ACCMO_TEMPO_IMPRE = excluded.ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC = excluded.ACCMO_TEMPO_CAPAC");
    const QString insere = QStringLiteral(
        "INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR,"
        " ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP) ");
    const QString maquinas =
        insere + QStringLiteral("SELECT 'MAQN', ACCTR_MAQUINA, ACTCT_DATA_INI, MAX(ROUND(B, 2), 0), 0,"
                                " MAX(ROUND(B - ROUND(U * B, 2), 2), 0), MAX(ROUND(K, 2), 0), 0, 0 FROM (SELECT ACCTR_MAQUINA,"
                                " ACTCT_DATA_INI, U, ").replace(QStringLiteral("MAX("), maior) +
        bruto + QStringLiteral(" AS B, ") + capac +
        QStringLiteral(" AS K FROM (SELECT ACCTR_MAQUINA, ACTCT_DATA_INI, ACALE_DATA,"
                       " CASE WHEN ACCTR_FATOR_APROV > 0 THEN ACCTR_FATOR_APROV / 100.0 ELSE 1 END AS U, ACTCT_NUM_TUR_01,"
                       " ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05, ACTCT_NUM_TUR_06,"
                       " ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09, ACALE_HOR_PROD_01, ACALE_HOR_PROD_02,"
                       " ACALE_HOR_PROD_03, ACALE_HOR_PROD_04, ACALE_HOR_PROD_05, ACALE_HOR_PROD_06, ACALE_HOR_PROD_07,"
                       " ACALE_HOR_PROD_08, ACALE_HOR_PROD_09 FROM CPRACCTR JOIN CPRACTCT ON ACTCT_EMPRESA = ACCTR_EMPRESA"
                       " AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"
                       " LEFT JOIN CPRACALE ON ACALE_DATA = ACTCT_DATA_INI AND ACALE_SEQ_PROD <> '000' WHERE ") +
        faixa + QStringLiteral(" AND ACTCT_DATA_INI") + periodo.arg(QStringLiteral("ACTCT_DATA_INI")) +
        QStringLiteral(") X WHERE 1 = 1) Y") + QStringLiteral(" WHERE 1 = 1") + conflito;
    // The subcentre and work-centre days of the machine-days recalculated, as the project's
    // group-by-group writes leave them (groups in order of work centre, subcentre, day). A
    // subcentre code that two work centres share keeps the sum of the last work centre's
    // machines (one row per key, which PostgreSQL's upsert requires too). A work-centre row sums
    // its subcentres' rows as stored when its day's last group is written: for a shared code the
    // sum of the latest work centre up to this one that works it that day, else the row as it
    // was before (so the work-centre rows are written before the subcentre rows).
    const QString dias = QStringLiteral("SELECT DISTINCT ACCTR_CENTRO_TRAB AS W, ACCTR_SUB_CENTRO AS SB, ACTCT_DATA_INI AS D"
                                        " FROM CPRACCTR JOIN CPRACTCT ON ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE ="
                                        " ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA WHERE ") +
                         faixa + QStringLiteral(" AND ACTCT_DATA_INI") + periodo.arg(QStringLiteral("ACTCT_DATA_INI"));
    const QString arredonda = QStringLiteral("MAX(ROUND(SUM(%1), 2), 0)").replace(QStringLiteral("MAX("), maior);
    // The sums of each group's machines, as its subcentre row is written.
    const QString grupos =
        QStringLiteral("SELECT G.W, G.SB, G.D, ") + arredonda.arg(QStringLiteral("ACCMO_TEMPO_BRUTO")) +
        QStringLiteral(" AS B, ") + arredonda.arg(QStringLiteral("ACCMO_TEMPO_IMPRE")) + QStringLiteral(" AS I, ") +
        arredonda.arg(QStringLiteral("ACCMO_TEMPO_CAPAC")) + QStringLiteral(" AS K FROM (") + dias +
        QStringLiteral(") G JOIN CPRACCTR M ON M.ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
        QStringLiteral(" AND M.ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
        QStringLiteral(" AND M.ACCTR_CENTRO_TRAB = G.W AND M.ACCTR_SUB_CENTRO = G.SB JOIN CPRACCMO ON ACCMO_TABELA = 'MAQN'"
                       " AND ACCMO_RECURSO = M.ACCTR_MAQUINA AND ACCMO_DATA = G.D GROUP BY G.W, G.SB, G.D");
    if (!partilhados) {
        const QString centros =
            insere + QStringLiteral("SELECT 'CTRB', G.W, G.D, ") + arredonda.arg(QStringLiteral("ACCMO_TEMPO_BRUTO")) +
            QStringLiteral(", 0, ") + arredonda.arg(QStringLiteral("ACCMO_TEMPO_IMPRE")) + QStringLiteral(", ") +
            arredonda.arg(QStringLiteral("ACCMO_TEMPO_CAPAC")) + QStringLiteral(", 0, 0 FROM (SELECT DISTINCT W, D FROM (") +
            dias + QStringLiteral(") E) G JOIN (SELECT DISTINCT ACCTR_CENTRO_TRAB AS W, ACCTR_SUB_CENTRO AS SB FROM CPRACCTR WHERE ") +
            faixa +
            QStringLiteral(") S ON S.W = G.W JOIN CPRACCMO ON ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = S.SB AND ACCMO_DATA = G.D"
                           " GROUP BY G.W, G.D") +
            conflito;
        return {maquinas,
                insere + QStringLiteral("SELECT 'SBCT', T.SB, T.D, T.B, 0, T.I, T.K, 0, 0 FROM (") + grupos +
                    QStringLiteral(") T WHERE 1 = 1") + conflito,
                centros};
    }
    const QString subcentros =
        insere + QStringLiteral("SELECT 'SBCT', T.SB, T.D, T.B, 0, T.I, T.K, 0, 0 FROM (") + grupos +
        QStringLiteral(") T JOIN (SELECT SB, D, MAX(W) AS W FROM (") + dias +
        QStringLiteral(") E GROUP BY SB, D) U ON U.W = T.W AND U.SB = T.SB AND U.D = T.D WHERE 1 = 1") + conflito;
    // Per work-centre day and subcentre of the work centre, the latest work centre up to this one
    // that works the subcentre that day (W2; none: the row as stored) and that one's sum.
    const QString lidos =
        QStringLiteral("SELECT G.W, G.D, S.SB, (SELECT MAX(ACCTR_CENTRO_TRAB) FROM CPRACCTR JOIN CPRACTCT ON ACTCT_EMPRESA ="
                       " ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA WHERE ") +
        faixa +
        QStringLiteral(" AND ACCTR_SUB_CENTRO = S.SB AND ACCTR_CENTRO_TRAB <= G.W AND ACTCT_DATA_INI = G.D) AS W2"
                       " FROM (SELECT DISTINCT W, D FROM (") +
        dias + QStringLiteral(") E) G JOIN (SELECT DISTINCT ACCTR_CENTRO_TRAB AS W, ACCTR_SUB_CENTRO AS SB FROM CPRACCTR WHERE ") +
        faixa + QStringLiteral(") S ON S.W = G.W");
    const auto lido = [&](const QString& coluna) {
        return arredonda.arg(QStringLiteral("COALESCE((SELECT CASE WHEN COUNT(*) > 0 THEN ") +
                             arredonda.arg(QStringLiteral("A.") + coluna) +
                             QStringLiteral(" END FROM CPRACCTR N JOIN CPRACCMO A ON A.ACCMO_TABELA = 'MAQN' AND A.ACCMO_RECURSO ="
                                            " N.ACCTR_MAQUINA AND A.ACCMO_DATA = P.D WHERE N.ACCTR_EMPRESA = ") +
                             SqlTexto(c.gEmpresa, 2) + QStringLiteral(" AND N.ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                             QStringLiteral(" AND N.ACCTR_SUB_CENTRO = P.SB AND N.ACCTR_CENTRO_TRAB = P.W2), CPRACCMO.") +
                             coluna + QStringLiteral(")"));
    };
    const QString centros = insere + QStringLiteral("SELECT 'CTRB', P.W, P.D, ") + lido(QStringLiteral("ACCMO_TEMPO_BRUTO")) +
                            QStringLiteral(", 0, ") + lido(QStringLiteral("ACCMO_TEMPO_IMPRE")) + QStringLiteral(", ") +
                            lido(QStringLiteral("ACCMO_TEMPO_CAPAC")) + QStringLiteral(", 0, 0 FROM (") + lidos +
                            QStringLiteral(") P LEFT JOIN CPRACCMO ON CPRACCMO.ACCMO_TABELA = 'SBCT' AND CPRACCMO.ACCMO_RECURSO ="
                                           " P.SB AND CPRACCMO.ACCMO_DATA = P.D WHERE 1 = 1 GROUP BY P.W, P.D") +
                            conflito;
    return {maquinas, centros, subcentros};
}

// The capacity rows of the period, to check that the reference writes what the project wrote.
QVector<QStringList> LinhasCapacidade(Contexto& c, const Filtros& f)
{
    QVector<QStringList> r;
    for (auto rs = c.bd().consulta(QStringLiteral("SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO,"
                                                  " ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC FROM CPRACCMO WHERE ACCMO_DATA >= ") +
                                   SqlTexto(f.dataIni) + QStringLiteral(" AND ACCMO_DATA <= ") + SqlTexto(f.dataFim) +
                                   QStringLiteral(" ORDER BY 1, 2, 3"));
         !rs.eof(); rs.proximo())
        r.append({rs.texto(0).trimmed(), rs.texto(1).trimmed(), rs.texto(2),
                  QString::number(rs.campo(3).toDouble(), 'f', 2), QString::number(rs.campo(4).toDouble(), 'f', 2),
                  QString::number(rs.campo(5).toDouble(), 'f', 2)});
    return r;
}

// The widest range of work centres (by their machines) in which no subcentre lies under two of
// them: there the recalculation runs as its three statements. Empty when there is none.
std::pair<QString, QString> FaixaSemSubcentroPartilhado(Contexto& c)
{
    struct Centro {
        QString codigo;
        int maquinas = 0;
        QStringList subcentros;
    };
    QVector<Centro> centros;
    for (auto rs = c.bd().consulta(QStringLiteral("SELECT ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO, COUNT(*) FROM CPRACCTR WHERE "
                                                  "ACCTR_EMPRESA = ") +
                                   SqlTexto(c.gEmpresa, 2) + QStringLiteral(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                                   QStringLiteral(" GROUP BY ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO ORDER BY 1, 2"));
         !rs.eof(); rs.proximo()) {
        if (centros.isEmpty() || centros.last().codigo != rs.texto(0))
            centros.append({rs.texto(0), 0, {}});
        centros.last().maquinas += rs.campo(2).toInt();
        centros.last().subcentros << rs.texto(1).trimmed();
    }
    // Two pointers over the centres in order: the range ends at j and starts after the last
    // centre before j that shares a subcentre with one inside it.
    QHash<QString, qsizetype> ultimo; // subcentre -> last centre seen under
    qsizetype inicio = 0, melhorIni = -1, melhorFim = -1;
    long long maquinas = 0, melhor = 0;
    for (qsizetype j = 0; j < centros.size(); ++j) {
        for (const QString& s : centros.at(j).subcentros) {
            const auto k = ultimo.constFind(s);
            for (; k != ultimo.cend() && inicio <= *k; ++inicio)
                maquinas -= centros.at(inicio).maquinas;
            ultimo.insert(s, j);
        }
        maquinas += centros.at(j).maquinas;
        if (maquinas > melhor) {
            melhor = maquinas;
            melhorIni = inicio;
            melhorFim = j;
        }
    }
    if (melhorIni < 0)
        return {};
    return {centros.at(melhorIni).codigo, centros.at(melhorFim).codigo};
}

// The routing-demand rows `onde` picks, exactly (codes without their trailing blanks, hours at
// their decimals) as a digest, with their number and the table's: the same text on either engine
// for the same rows.
QString ResumoDemanda(Contexto& c, const QString& onde)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    long long n = 0;
    for (auto rs = c.bd().consulta(QStringLiteral("SELECT CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO,"
                                                  " OPERACAO, SUBCENTRO, NRO_OPERADOR, PREPARACAO, EXECUCAO, LOTE_PROD"
                                                  " FROM DEMANDAMSV") +
                                   onde + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8"));
         !rs.eof(); rs.proximo(), ++n) {
        QString linha;
        for (int i = 0; i < 9; ++i)
            linha += rs.texto(i).trimmed() + QLatin1Char('|');
        linha += QString::number(rs.campo(9).toDouble(), 'f', 2) + QLatin1Char('|') +
                 QString::number(rs.campo(10).toDouble(), 'f', 2) + QLatin1Char('|') +
                 QString::number(rs.campo(11).toDouble(), 'f', 3) + QLatin1Char('\n');
        h.addData(linha.toUtf8());
    }
    return QStringLiteral("%1 linhas do período (%2), %3 na tabela")
        .arg(n)
        .arg(QString::fromLatin1(h.result().toHex().left(12)))
        .arg(bench::PrimeiroValor(c, QStringLiteral("SELECT COUNT(*) FROM DEMANDAMSV")).trimmed());
}

// The first shift day of the company's machines (else the first open planned delivery).
QDate InicioPadrao(Contexto& c)
{
    for (const QString& sql :
         QStringList{QStringLiteral("SELECT MIN(ACTCT_DATA_INI) FROM CPRACTCT WHERE ACTCT_EMPRESA = ") + SqlTexto(c.gEmpresa) +
              QStringLiteral(" AND ACTCT_UNIDADE = ") + SqlTexto(c.gUnidade),
          QStringLiteral("SELECT MIN(AMSET_ENTREG_PREV) FROM VNDAMSET WHERE AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) +
              QStringLiteral(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
              QStringLiteral(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'")}) {
        auto rs = c.bd().consulta(sql);
        const QDate d = QDate::fromString(rs.eof() ? QString() : rs.texto(0).trimmed(), QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            return d;
    }
    return QDate::currentDate();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede a análise de ocupação e os seus recálculos."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    bench::OpcaoPostgresql(p);
    p.addOption({QStringLiteral("inicio"), QStringLiteral("Entrega inicial DDMMYYYY (padrão: o primeiro dia de turnos)."),
                 QStringLiteral("data")});
    p.addOption({QStringLiteral("sql"), QStringLiteral("Só mostra os comandos da consulta.")});
    p.addOption({QStringLiteral("por-comando"),
                 QStringLiteral("Também mede as leituras e gravações de um comando por linha e compara os resultados.")});
    p.addOption({QStringLiteral("sqlite-padrao"),
                 QStringLiteral("Abre o banco com os ajustes padrão do SQLite (para medir os da camada de dados).")});
    p.addOption({QStringLiteral("capacidade"),
                 QStringLiteral("Só mede o recálculo de capacidade (em todos os centros e, em três comandos, na maior faixa "
                                "de centros sem subcentro em dois deles).")});
    p.addOption({QStringLiteral("detalhes"),
                 QStringLiteral("Só mede as telas de detalhe de um subcentro: a matriz de turnos e a sua gravação, os "
                                "itens e as entregas (no PostgreSQL a gravação é desfeita).")});
    p.addOption({QStringLiteral("perfil"),
                 QStringLiteral("Só mede cada comando da consulta em conjunto, com o plano do SQLite.")});
    p.addOption({QStringLiteral("empresa"), QStringLiteral("Empresa (padrão: a do parâmetro do sistema)."), QStringLiteral("e")});
    p.addOption({QStringLiteral("unidade"), QStringLiteral("Unidade (padrão: a do parâmetro do sistema)."), QStringLiteral("u")});
    p.process(app);
    QTextStream err(stderr);
    const QString planta = bench::PlantaInformada(p, err);
    if (planta.isEmpty())
        return 2;
    QTemporaryDir dir;

    long long mensagens = 0;
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        if (++mensagens <= 5)
            err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });

    try {
        // Two copies: one for the set-based run, one for the statement-per-row run (on
        // PostgreSQL two connections to the one database).
        const QString a = bench::CopiaDeTrabalho(planta, dir.path(), QStringLiteral("conjunto.db"), err);
        const QString b = a.isEmpty() ? QString() : bench::CopiaDeTrabalho(planta, dir.path(), QStringLiteral("comando.db"), err);
        if (b.isEmpty())
            return 1;
        Contexto ca, cb;
        const bool padrao = p.isSet(QStringLiteral("sqlite-padrao"));
        Abre(ca, a, p.value(QStringLiteral("empresa")), p.value(QStringLiteral("unidade")), padrao);
        Abre(cb, b, p.value(QStringLiteral("empresa")), p.value(QStringLiteral("unidade")), padrao);

        QDate ini = InicioPadrao(ca);
        if (p.isSet(QStringLiteral("inicio")))
            ini = QDate::fromString(p.value(QStringLiteral("inicio")), QStringLiteral("ddMMyyyy"));
        // Ten calendar weeks: up to the Saturday of the tenth week.
        const QDate fim = ini.addDays(6 - ini.dayOfWeek() % 7 + 63);
        const Filtros f = FiltrosDosCampos(ini.toString(QStringLiteral("ddMMyyyy")), fim.toString(QStringLiteral("ddMMyyyy")),
                                           QString(), QStringLiteral("ZZZZZZZZZZZZZZZ"));
        const auto semanas = CortaSemanas(ini, fim);
        out << "banco " << ca.gTipoBanco << ", empresa " << ca.gEmpresa << ", unidade " << ca.gUnidade.trimmed() << ", entregas de "
            << ini.toString(QStringLiteral("dd/MM/yyyy")) << " a " << fim.toString(QStringLiteral("dd/MM/yyyy")) << " ("
            << semanas.size() << " semanas), todos os centros de trabalho\n";
        out << "máquinas: " << ca.bd().consulta(QStringLiteral("SELECT COUNT(*) FROM CPRACCTR")).texto(0)
            << ", subcentros: " << ca.bd().consulta(QStringLiteral("SELECT COUNT(DISTINCT ACCTR_SUB_CENTRO) FROM CPRACCTR")).texto(0)
            << ", linhas de demanda: " << ca.bd().consulta(QStringLiteral("SELECT COUNT(*) FROM DEMANDAMSV")).texto(0)
            << ", turnos no período: "
            << ca.bd()
                   .consulta(QStringLiteral("SELECT COUNT(*) FROM CPRACTCT WHERE ACTCT_DATA_INI >= ") + SqlTexto(f.dataIni) +
                             QStringLiteral(" AND ACTCT_DATA_INI <= ") + SqlTexto(f.dataFim))
                   .texto(0)
            << "\n";

        if (p.isSet(QStringLiteral("sql"))) {
            out << SqlSubcentrosFaixa(ca, f) << ";\n" << SqlDemanda(ca, f, 1.0, false) << ";\n"
                << SqlCapacidadeSubcentros(ca, f) << ";\n" << SqlMODDias(ca, f) << ";\n"
                << SqlExcluiDemanda(ca, f.dataIni, f.dataFim) << ";\n" << SqlCarregaDemanda(ca, f.dataIni, f.dataFim)
                << ";\n" << SqlExcluiDemandaSemRoteiro(ca, f.dataIni, f.dataFim) << ";\n"
                << SqlAtualizaDemanda(ca, f.dataIni, f.dataFim) << ";\n";
            for (const QString& sql : SqlCapacidadeReferencia(ca, f))
                out << sql << ";\n";
            return 0;
        }
        if (p.isSet(QStringLiteral("perfil"))) {
            const auto r = ConsultaOcupacao(ca, f, semanas, FatorOcupacao(ca));
            QStringList subcentros;
            for (const LinhaOcupacao& l : r.linhas)
                subcentros << l.subcentro;
            const QList<QPair<QString, QString>> comandos{
                {QStringLiteral("demanda (com o teste da máquina)"), SqlDemanda(ca, f, FatorOcupacao(ca))},
                {QStringLiteral("demanda (sem o teste da máquina)"), SqlDemanda(ca, f, FatorOcupacao(ca), false)},
                {QStringLiteral("subcentros da faixa"), SqlSubcentrosFaixa(ca, f)},
                {QStringLiteral("capacidade (subcentros da faixa)"), SqlCapacidadeSubcentros(ca, f)},
                {QStringLiteral("capacidade (subcentros da consulta)"), SqlCapacidadeSubcentros(ca, f, &subcentros)},
                {QStringLiteral("MOD (subconsulta da demanda)"), SqlMODDias(ca, f)},
                {QStringLiteral("MOD (subcentros da consulta)"), SqlMODDias(ca, f, &subcentros)}};
            const bool sqlite = ca.gTipoBanco == QLatin1String("SQLITE");
            for (const auto& [nome, sql] : comandos) {
                for (auto plano = ca.bd().consulta((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql);
                     !plano.eof(); plano.proximo())
                    out << "  plano: " << plano.texto(sqlite ? 3 : 0) << "\n";
                QElapsedTimer t;
                t.start();
                long long linhas = 0;
                for (auto rs = ca.bd().consulta(sql); !rs.eof(); rs.proximo())
                    ++linhas;
                out << QStringLiteral("%1: %2 s, %3 linhas\n").arg(nome).arg(t.elapsed() / 1000.0, 0, 'f', 3).arg(linhas);
                out.flush();
            }
            return 0;
        }
        // The routing-demand rows a reload of the period may change: those of its open deliveries.
        const QString empresa = SqlTexto(ca.gEmpresa, 2), unidade = SqlTexto(ca.gUnidade, 8);
        const QString demandaDoPeriodo =
            QStringLiteral(" WHERE CODIGOEMP = ") + empresa + QStringLiteral(" AND CODIGOUNIDADE = ") + unidade +
            QStringLiteral(" AND (APLICACAO, PRODUTO, REVISAO, PERIODO) IN (SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV,"
                           " AMSET_ENTRE_CONT FROM VNDAMSET WHERE AMSET_EMPRESA = ") +
            empresa + QStringLiteral(" AND AMSET_UNIDADE = ") + unidade + QStringLiteral(" AND AMSET_ENTREG_PREV >= ") +
            SqlTexto(f.dataIni) + QStringLiteral(" AND AMSET_ENTREG_PREV <= ") + SqlTexto(f.dataFim) +
            QStringLiteral(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E')");
        // On PostgreSQL the plant itself: the rows the run may change (the capacity of the period,
        // the routings it changes and back, that demand) are copied aside and put back when it
        // ends, after a failure too, under the lock of the benchmarks that write (bench/Medida.h):
        // no other one changes them meanwhile.
        const QString umPorCento = QStringLiteral(" WHERE AFOSC_PRIO_SCT = '00' AND RTRIM(AFOSC_COD_ITEM) LIKE '%00'");
        std::unique_ptr<bench::GuardaTabelas> guarda;
        if (bench::EhConexao(planta))
            guarda = std::make_unique<bench::GuardaTabelas>(
                ca, QStringList(), out,
                QVector<bench::ParteTabela>{{QStringLiteral("CPRACCMO"), QStringLiteral(" WHERE ACCMO_DATA >= ") + SqlTexto(f.dataIni) +
                                                                             QStringLiteral(" AND ACCMO_DATA <= ") + SqlTexto(f.dataFim)},
                                            {QStringLiteral("ENGAFOSC"), umPorCento},
                                            {QStringLiteral("DEMANDAMSV"), demandaDoPeriodo}});
        const bool porComando = p.isSet(QStringLiteral("por-comando"));
        QVector<QVector<QStringList>> grades; // the grids of each query, to compare the two reads
        auto consulta = [&](Contexto& c, Leitura l) -> QString {
            const double fator = FatorOcupacao(c);
            const auto r = ConsultaOcupacao(c, f, semanas, fator, l);
            // The screen reads the headcount with the subcentres of its query.
            const auto m = l == Leitura::Conjunto ? CarregaMOD(c, f, r) : CarregaMOD(c, f, semanas, l);
            grades.append(GradeOcupacao(r) + GradeMOD(m, semanas));
            int acima = 0;
            for (const LinhaOcupacao& l : r.linhas)
                if (l.diferenca() < 0)
                    ++acima;
            return QStringLiteral("%1 subcentros, %2 acima da capacidade, %3 turnos com MOD")
                .arg(r.linhas.size())
                .arg(acima)
                .arg(m.turnos.size());
        };
        auto capacidade = [&](Contexto& c, capacidade::Gravacao g, const Filtros& faixa) -> QString {
            const auto r =
                capacidade::RecalculaCapacidade(c, {faixa.dataIni, faixa.dataFim, faixa.centroIni, faixa.centroFim, QString()}, g);
            if (r.desfecho != capacidade::Desfecho::Ok)
                return QStringLiteral("FALHOU: ") + (r.erro ? r.erro->descricao() : QString());
            return QStringLiteral("%1 máquinas-dia").arg(r.maquinasDia);
        };
        auto demanda = [&](Contexto& c) -> QString {
            const auto r = RecarregaDemanda(c, f.dataIni, f.dataFim);
            if (r.desfecho != DesfechoCarga::Ok)
                return QStringLiteral("FALHOU: ") + (r.erro ? r.erro->descricao() : QString());
            return QStringLiteral("%1 linhas excluídas, %2 alteradas, %3 incluídas").arg(r.excluidas).arg(r.alteradas).arg(r.incluidas);
        };
        // The full removal and reload as plain SQL (timed), then its rows' digest (not timed), undone.
        QString resumoCompleta;
        auto recargaCompleta = [&](Contexto& c) {
            plat::Transacao t(c.bd());
            const Tempo tempo = bench::Mede(c, [&] {
                c.bd().executa(SqlExcluiDemanda(c, f.dataIni, f.dataFim));
                c.bd().executa(SqlCarregaDemanda(c, f.dataIni, f.dataFim));
            });
            resumoCompleta = ResumoDemanda(c, demandaDoPeriodo); // not timed
            return tempo;
        };

        const bool soDetalhes = p.isSet(QStringLiteral("detalhes"));
        const bool soCapacidade = p.isSet(QStringLiteral("capacidade"));
        if (!soDetalhes) {
            // ---- The occupation query; reference: its three statements read to the end.
            if (!soCapacidade) {
                QString detalhe;
                const Tempo projeto = bench::Mede(ca, [&] { detalhe = consulta(ca, Leitura::Conjunto); });
                const double fator = FatorOcupacao(ca);
                const Tempo ref = bench::Mede(ca, [&] {
                    LeTudo(ca, SqlDemanda(ca, f, fator));
                    LeTudo(ca, SqlCapacidadeSubcentros(ca, f));
                    LeTudo(ca, SqlMODDias(ca, f));
                });
                Linha(out, QStringLiteral("consulta de ocupação"), projeto, ref, detalhe);
            }
            if (porComando && !soCapacidade) {
                MedeSo(cb, QStringLiteral("consulta (um comando por subcentro e por turno/semana)"),
                       [&] { return consulta(cb, Leitura::PorComando); });
                out << "as duas leituras dão as mesmas grades: " << (grades.at(0) == grades.at(1) ? "sim" : "NÃO") << "\n";
            }

            // ---- "Recalcular Capacidade"; reference: three INSERT ... SELECT ... ON CONFLICT. Both
            // rewrite the same rows, three times each, alternating (the first run of either reads the
            // pages into the cache); the medians. Over every work centre a subcentre of the plant
            // lies under two of them and the recalculation computes the rows in memory; over the
            // widest range where none does, it runs as three statements, measured too.
            const auto recalcula = [&](const QString& nome, const Filtros& faixa, bool partilhados, const QString& sobre) {
                QString detalhe;
                const QStringList ref = SqlCapacidadeReferencia(ca, faixa, partilhados);
                std::vector<Tempo> projetos, referencias;
                bool iguais = true;
                for (int vez = 0; vez < 3; ++vez) {
                    projetos.push_back(
                        bench::Mede(ca, [&] { detalhe = capacidade(ca, capacidade::Gravacao::Automatica, faixa); }));
                    const auto depoisProjeto = LinhasCapacidade(ca, faixa);
                    referencias.push_back(bench::Mede(ca, [&] {
                        plat::Transacao t(ca.bd());
                        for (const QString& sql : ref)
                            ca.bd().executa(sql);
                        t.confirma();
                    }));
                    iguais = iguais && LinhasCapacidade(ca, faixa) == depoisProjeto;
                }
                const auto mediana = [](std::vector<Tempo> v) {
                    std::sort(v.begin(), v.end(), [](const Tempo& a, const Tempo& b) { return a.s < b.s; });
                    return v[v.size() / 2];
                };
                Linha(out, nome, mediana(projetos), mediana(referencias),
                      detalhe + sobre +
                          (iguais ? QStringLiteral(", a referência grava as mesmas linhas")
                                  : QStringLiteral(", a referência grava OUTRAS linhas")) +
                          QStringLiteral(", medianas de 3"));
            };
            recalcula(QStringLiteral("recalcular capacidade"), f, true, QString());
            if (const auto [ini, fim] = FaixaSemSubcentroPartilhado(ca); !ini.isEmpty()) {
                const Filtros faixa{f.dataIni, f.dataFim, Pad(ini, 15), Pad(fim, 15)};
                recalcula(QStringLiteral("recalcular capacidade (três comandos)"), faixa, false,
                          QStringLiteral(", centros ") + ini.trimmed() + QStringLiteral(" a ") + fim.trimmed());
            }
            if (porComando) {
                MedeSo(cb, QStringLiteral("recalcular capacidade (um comando por linha)"),
                       [&] { return capacidade(cb, capacidade::Gravacao::PorComando, f); });
                out << "as duas gravações dão as mesmas linhas: "
                    << (LinhasCapacidade(ca, f) == LinhasCapacidade(cb, f) ? "sim" : "NÃO") << "\n";
            }

            // ---- "Carga Demanda": once as it finds the plant (nothing changed since the last load),
            // once after the routings of 1 item in 100 changed; reference: the full removal and reload.
            for (int vez = 0; vez < (soCapacidade ? 0 : 2); ++vez) {
                if (vez == 1)
                    ca.bd().executa(QStringLiteral("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = AFOSC_EXECUCAO + 0.01") + umPorCento);
                QString detalhe;
                const Tempo projeto = bench::Mede(ca, [&] { detalhe = demanda(ca); });
                const QString resumo = ResumoDemanda(ca, demandaDoPeriodo);
                const Tempo referencia = recargaCompleta(ca);
                Linha(out, vez == 0 ? QStringLiteral("carga demanda (nada mudou)") : QStringLiteral("carga demanda (1% dos roteiros mudou)"),
                      projeto, referencia,
                      detalhe + (resumo == resumoCompleta ? QStringLiteral(", mesma tabela da recarga completa")
                                                          : QStringLiteral(", tabela DIFERENTE da recarga completa: ") + resumo +
                                                                QStringLiteral(" / ") + resumoCompleta));
            }
            if (!soCapacidade)
                MedeSo(ca, QStringLiteral("consulta depois dos recálculos"), [&] { return consulta(ca, Leitura::Conjunto); });
        }

        // ---- The drill-downs of a subcentre: the shift matrix of the one with most machines (31
        // days), all shifts unticked and saved; the items of the busiest one and the deliveries of
        // its largest item. Each the best of three runs, the screen's and the reference's alike (the
        // first run finds the pages cold; the saves write the same rows again).
        if (!soCapacidade) {
            const QString maiorSub =
                ca.bd().consulta(QStringLiteral("SELECT ACCTR_SUB_CENTRO, COUNT(*) FROM CPRACCTR GROUP BY ACCTR_SUB_CENTRO "
                                                "ORDER BY 2 DESC, 1")).texto(0);
            const QString fimMes = ini.addDays(30).toString(QStringLiteral("yyyyMMdd"));
            turnos::MatrizTurnos m;
            const Tempo leitura = bench::MelhorDeTres(ca, [&] { m = turnos::LeMatrizTurnos(ca, {maiorSub, f.dataIni, fimMes}); });
            const QString maquinas = QStringLiteral("SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_SUB_CENTRO = ") +
                                     SqlTexto(maiorSub, 15);
            const QString periodoTurnos = QStringLiteral(" ACTCT_DATA_INI >= ") + SqlTexto(f.dataIni) +
                                          QStringLiteral(" AND ACTCT_DATA_INI <= ") + SqlTexto(fimMes);
            const Tempo refLeitura = bench::MelhorDeTres(ca, [&] {
                LeTudo(ca, QStringLiteral("SELECT * FROM CPRACTCT WHERE ACTCT_MAQUINA IN (") + maquinas +
                               QStringLiteral(") AND") + periodoTurnos);
                LeTudo(ca, QStringLiteral("SELECT * FROM CPRACALE WHERE ACALE_DATA >= ") + SqlTexto(f.dataIni) +
                               QStringLiteral(" AND ACALE_DATA <= ") + SqlTexto(fimMes));
            });
            Linha(out, QStringLiteral("matriz de turnos (31 dias)"), leitura, refLeitura,
                  QStringLiteral("%1, %2 máquinas").arg(maiorSub.trimmed()).arg(m.maquinas));
            capacidade::TurnosSubcentro t{m.centro, maiorSub, m.maquina, {}};
            for (const turnos::DiaMatriz& d : m.dias)
                t.dias.append({d.data, {}, 0, 0}); // "Desmarca Turnos"
            capacidade::Resultado r;
            // On PostgreSQL (the plant itself, shared) the two saves are undone: each runs inside a
            // transaction that is never confirmed, so its commit is not measured there.
            std::optional<plat::Transacao> desfaz;
            if (bench::EhConexao(planta))
                desfaz.emplace(ca.bd());
            const Tempo grava = bench::MelhorDeTres(ca, [&] { r = capacidade::GravaTurnos(ca, t); });
            const Tempo refGrava = bench::MelhorDeTres(ca, [&] {
                plat::Transacao tr(ca.bd());
                QString flags;
                for (int n = 1; n <= 9; ++n)
                    flags += (n > 1 ? QStringLiteral(", ") : QString()) +
                             QStringLiteral("ACTCT_NUM_TUR_%1 = 'N'").arg(n, 2, 10, QLatin1Char('0'));
                ca.bd().executa(QStringLiteral("UPDATE CPRACTCT SET ") + flags + QStringLiteral(" WHERE ACTCT_MAQUINA IN (") +
                                maquinas + QStringLiteral(") AND") + periodoTurnos);
                ca.bd().executa(QStringLiteral("UPDATE CPRACCMO SET ACCMO_TEMPO_BRUTO = 0, ACCMO_TEMPO_IMPRE = 0, "
                                               "ACCMO_TEMPO_CAPAC = 0 WHERE ACCMO_TABELA IN ('MAQN', 'SBCT', 'CTRB') AND "
                                               "ACCMO_DATA >= ") +
                                SqlTexto(f.dataIni) + QStringLiteral(" AND ACCMO_DATA <= ") + SqlTexto(fimMes) +
                                QStringLiteral(" AND ACCMO_RECURSO IN (") + maquinas + QStringLiteral(")"));
                tr.confirma();
            });
            desfaz.reset();
            Linha(out, QStringLiteral("desmarca turnos e grava"), grava, refGrava,
                  r.desfecho == capacidade::Desfecho::Ok ? QStringLiteral("%1 máquinas-dia").arg(r.maquinasDia)
                                                         : QStringLiteral("FALHOU"));

            const double fator = FatorOcupacao(ca);
            const QString horas = QStringLiteral("SUM(") + SqlHorasDemanda(ca, fator) + QStringLiteral(")");
            const QString aberta = QStringLiteral(" FROM DEMANDAMSV, VNDAMSET WHERE ") + SqlCondicaoDemandaAberta(ca, f);
            const QString busiest =
                ca.bd().consulta(QStringLiteral("SELECT DEMANDAMSV.SUBCENTRO, COUNT(*)") + aberta +
                                 QStringLiteral(" GROUP BY DEMANDAMSV.SUBCENTRO ORDER BY 2 DESC, 1")).texto(0);
            const QString doSub = QStringLiteral(" AND DEMANDAMSV.SUBCENTRO = ") + SqlTexto(busiest, 15);
            QVector<DemandaItem> itens;
            const Tempo tItens = bench::MelhorDeTres(ca, [&] { itens = ItensDoSubcentro(ca, f, busiest, fator); });
            const Tempo refItens = bench::MelhorDeTres(ca, [&] {
                LeTudo(ca, QStringLiteral("SELECT AMSET_PRODUTO, AMSET_REV, ") + horas + aberta + doSub +
                               QStringLiteral(" GROUP BY AMSET_PRODUTO, AMSET_REV"));
            });
            Linha(out, QStringLiteral("itens no subcentro (10 semanas)"), tItens, refItens,
                  QStringLiteral("%1, %2 itens").arg(busiest.trimmed()).arg(itens.size()));
            if (!itens.isEmpty()) {
                const DemandaItem maior = *std::max_element(itens.begin(), itens.end(), [](const DemandaItem& a, const DemandaItem& b) {
                    return a.horas < b.horas;
                });
                QVector<DemandaEntrega> entregas;
                const Tempo tEntregas = bench::MelhorDeTres(ca, [&] {
                    entregas = EntregasDoItem(ca, f, busiest, maior.produto, maior.revisao, fator);
                });
                const Tempo refEntregas = bench::MelhorDeTres(ca, [&] {
                    LeTudo(ca, QStringLiteral("SELECT AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, ") + horas + aberta +
                                   doSub + QStringLiteral(" AND AMSET_PRODUTO = ") + SqlTexto(maior.produto, 16) +
                                   QStringLiteral(" GROUP BY AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE"));
                });
                Linha(out, QStringLiteral("entregas do maior item"), tEntregas, refEntregas,
                      QStringLiteral("%1, %2 entregas").arg(maior.produto.trimmed()).arg(entregas.size()));
            }
        }
        // The routings and their demand as they were (on PostgreSQL the plant itself).
        if (!soDetalhes && !soCapacidade) {
            ca.bd().executa(QStringLiteral("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = AFOSC_EXECUCAO - 0.01") + umPorCento);
            (void)demanda(ca);
        }
        if (mensagens)
            out << "mensagens mostradas: " << mensagens << "\n";
    } catch (const plat::Erro& e) {
        err << "Falha: " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
