// Benchmark of the occupation analysis on a large plant: the query (demand, capacity per week,
// headcount per shift and week), the capacity recalculation and the routing-demand reload, over
// a 10-week period and every work centre, each as the screen runs it and paired with the same
// work as plain set-based SQL on the same file (bench/Medida.h; the query with its own statements
// read raw). Works on a copy of a SQLite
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
#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/CargaDemanda.h"
#include "common/capacidade/DemandaSubcentro.h"
#include "common/capacidade/MatrizTurnos.h"
#include "common/capacidade/Ocupacao.h"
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

using namespace Qt::Literals::StringLiterals;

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
    out << u"%1: %2 s, %3 comandos SQL"_s.arg(nome).arg(t.s, 0, 'f', 3).arg(t.comandos);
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
    const QString maior = pg ? u"GREATEST("_s : u"MAX("_s;
    const QString faixa = u"ACCTR_EMPRESA = "_s + SqlTexto(c.gEmpresa, 2) +
                          u" AND ACCTR_UNIDADE = "_s + SqlTexto(c.gUnidade, 8) +
                          u" AND ACCTR_CENTRO_TRAB >= "_s + SqlTexto(f.centroIni, 15) +
                          u" AND ACCTR_CENTRO_TRAB <= "_s + SqlTexto(f.centroFim, 15);
    const QString periodo = u" >= "_s + SqlTexto(f.dataIni) + u" AND %1 <= "_s + SqlTexto(f.dataFim);
    QString bruto, capac;
    for (int n = 1; n <= 9; ++n) {
        const QString t = u"ACTCT_NUM_TUR_%1"_s.arg(n, 2, 10, QLatin1Char('0'));
        const QString h = u"COALESCE(ACALE_HOR_PROD_%1, 0)"_s.arg(n, 2, 10, QLatin1Char('0'));
        bruto += (n > 1 ? u" + "_s : QString()) + u"(CASE WHEN %1 = 'S' THEN %2 ELSE 0 END)"_s.arg(t, h);
        capac += (n > 1 ? u" + "_s : QString()) +
                 u"(CASE WHEN %1 = 'S' THEN ROUND(U * %2, 2) ELSE 0 END)"_s.arg(t, h);
    }
    const QString conflito = u" ON CONFLICT (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA) DO UPDATE SET ACCMO_TEMPO_BRUTO = excluded.ACCMO_TEMPO_BRUTO,"
        " ACCMO_TEMPO_IMPRE = excluded.ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC = excluded.ACCMO_TEMPO_CAPAC"_s;
    const QString insere = u"INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR,"
        " ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP) "_s;
    const QString maquinas =
        insere + u"SELECT 'MAQN', ACCTR_MAQUINA, ACTCT_DATA_INI, MAX(ROUND(B, 2), 0), 0,"
                                " MAX(ROUND(B - ROUND(U * B, 2), 2), 0), MAX(ROUND(K, 2), 0), 0, 0 FROM (SELECT ACCTR_MAQUINA,"
                                " ACTCT_DATA_INI, U, "_s.replace(u"MAX("_s, maior) +
        bruto + u" AS B, "_s + capac +
        u" AS K FROM (SELECT ACCTR_MAQUINA, ACTCT_DATA_INI, ACALE_DATA,"
                       " CASE WHEN ACCTR_FATOR_APROV > 0 THEN ACCTR_FATOR_APROV / 100.0 ELSE 1 END AS U, ACTCT_NUM_TUR_01,"
                       " ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05, ACTCT_NUM_TUR_06,"
                       " ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09, ACALE_HOR_PROD_01, ACALE_HOR_PROD_02,"
                       " ACALE_HOR_PROD_03, ACALE_HOR_PROD_04, ACALE_HOR_PROD_05, ACALE_HOR_PROD_06, ACALE_HOR_PROD_07,"
                       " ACALE_HOR_PROD_08, ACALE_HOR_PROD_09 FROM CPRACCTR JOIN CPRACTCT ON ACTCT_EMPRESA = ACCTR_EMPRESA"
                       " AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"
                       " LEFT JOIN CPRACALE ON ACALE_DATA = ACTCT_DATA_INI AND ACALE_SEQ_PROD <> '000' WHERE "_s +
        faixa + u" AND ACTCT_DATA_INI"_s + periodo.arg(u"ACTCT_DATA_INI"_s) +
        u") X WHERE 1 = 1) Y"_s + u" WHERE 1 = 1"_s + conflito;
    // The subcentre and work-centre days of the machine-days recalculated, as the project's
    // group-by-group writes leave them (groups in order of work centre, subcentre, day). A
    // subcentre code that two work centres share keeps the sum of the last work centre's
    // machines (one row per key, which PostgreSQL's upsert requires too). A work-centre row sums
    // its subcentres' rows as stored when its day's last group is written: for a shared code the
    // sum of the latest work centre up to this one that works it that day, else the row as it
    // was before (so the work-centre rows are written before the subcentre rows).
    const QString dias = u"SELECT DISTINCT ACCTR_CENTRO_TRAB AS W, ACCTR_SUB_CENTRO AS SB, ACTCT_DATA_INI AS D"
                                        " FROM CPRACCTR JOIN CPRACTCT ON ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE ="
                                        " ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA WHERE "_s +
                         faixa + u" AND ACTCT_DATA_INI"_s + periodo.arg(u"ACTCT_DATA_INI"_s);
    const QString arredonda = u"MAX(ROUND(SUM(%1), 2), 0)"_s.replace(u"MAX("_s, maior);
    // The sums of each group's machines, as its subcentre row is written.
    const QString grupos =
        u"SELECT G.W, G.SB, G.D, "_s + arredonda.arg(u"ACCMO_TEMPO_BRUTO"_s) +
        u" AS B, "_s + arredonda.arg(u"ACCMO_TEMPO_IMPRE"_s) + u" AS I, "_s +
        arredonda.arg(u"ACCMO_TEMPO_CAPAC"_s) + u" AS K FROM ("_s + dias +
        u") G JOIN CPRACCTR M ON M.ACCTR_EMPRESA = "_s + SqlTexto(c.gEmpresa, 2) +
        u" AND M.ACCTR_UNIDADE = "_s + SqlTexto(c.gUnidade, 8) +
        u" AND M.ACCTR_CENTRO_TRAB = G.W AND M.ACCTR_SUB_CENTRO = G.SB JOIN CPRACCMO ON ACCMO_TABELA = 'MAQN'"
                       " AND ACCMO_RECURSO = M.ACCTR_MAQUINA AND ACCMO_DATA = G.D GROUP BY G.W, G.SB, G.D"_s;
    if (!partilhados) {
        const QString centros =
            insere + u"SELECT 'CTRB', G.W, G.D, "_s + arredonda.arg(u"ACCMO_TEMPO_BRUTO"_s) +
            u", 0, "_s + arredonda.arg(u"ACCMO_TEMPO_IMPRE"_s) + u", "_s +
            arredonda.arg(u"ACCMO_TEMPO_CAPAC"_s) + u", 0, 0 FROM (SELECT DISTINCT W, D FROM ("_s +
            dias + u") E) G JOIN (SELECT DISTINCT ACCTR_CENTRO_TRAB AS W, ACCTR_SUB_CENTRO AS SB FROM CPRACCTR WHERE "_s +
            faixa +
            u") S ON S.W = G.W JOIN CPRACCMO ON ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = S.SB AND ACCMO_DATA = G.D"
                           " GROUP BY G.W, G.D"_s +
            conflito;
        return {maquinas,
                insere + u"SELECT 'SBCT', T.SB, T.D, T.B, 0, T.I, T.K, 0, 0 FROM ("_s + grupos +
                    u") T WHERE 1 = 1"_s + conflito,
                centros};
    }
    const QString subcentros =
        insere + u"SELECT 'SBCT', T.SB, T.D, T.B, 0, T.I, T.K, 0, 0 FROM ("_s + grupos +
        u") T JOIN (SELECT SB, D, MAX(W) AS W FROM ("_s + dias +
        u") E GROUP BY SB, D) U ON U.W = T.W AND U.SB = T.SB AND U.D = T.D WHERE 1 = 1"_s + conflito;
    // Per work-centre day and subcentre of the work centre, the latest work centre up to this one
    // that works the subcentre that day (W2; none: the row as stored) and that one's sum.
    const QString lidos =
        u"SELECT G.W, G.D, S.SB, (SELECT MAX(ACCTR_CENTRO_TRAB) FROM CPRACCTR JOIN CPRACTCT ON ACTCT_EMPRESA ="
                       " ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA WHERE "_s +
        faixa +
        u" AND ACCTR_SUB_CENTRO = S.SB AND ACCTR_CENTRO_TRAB <= G.W AND ACTCT_DATA_INI = G.D) AS W2"
                       " FROM (SELECT DISTINCT W, D FROM ("_s +
        dias + u") E) G JOIN (SELECT DISTINCT ACCTR_CENTRO_TRAB AS W, ACCTR_SUB_CENTRO AS SB FROM CPRACCTR WHERE "_s +
        faixa + u") S ON S.W = G.W"_s;
    const auto lido = [&](const QString& coluna) {
        return arredonda.arg(u"COALESCE((SELECT CASE WHEN COUNT(*) > 0 THEN "_s +
                             arredonda.arg(u"A."_s + coluna) +
                             u" END FROM CPRACCTR N JOIN CPRACCMO A ON A.ACCMO_TABELA = 'MAQN' AND A.ACCMO_RECURSO ="
                                            " N.ACCTR_MAQUINA AND A.ACCMO_DATA = P.D WHERE N.ACCTR_EMPRESA = "_s +
                             SqlTexto(c.gEmpresa, 2) + u" AND N.ACCTR_UNIDADE = "_s + SqlTexto(c.gUnidade, 8) +
                             u" AND N.ACCTR_SUB_CENTRO = P.SB AND N.ACCTR_CENTRO_TRAB = P.W2), CPRACCMO."_s +
                             coluna + u")"_s);
    };
    const QString centros = insere + u"SELECT 'CTRB', P.W, P.D, "_s + lido(u"ACCMO_TEMPO_BRUTO"_s) +
                            u", 0, "_s + lido(u"ACCMO_TEMPO_IMPRE"_s) + u", "_s +
                            lido(u"ACCMO_TEMPO_CAPAC"_s) + u", 0, 0 FROM ("_s + lidos +
                            u") P LEFT JOIN CPRACCMO ON CPRACCMO.ACCMO_TABELA = 'SBCT' AND CPRACCMO.ACCMO_RECURSO ="
                                           " P.SB AND CPRACCMO.ACCMO_DATA = P.D WHERE 1 = 1 GROUP BY P.W, P.D"_s +
                            conflito;
    return {maquinas, centros, subcentros};
}

// The capacity rows of the period, to check that the reference writes what the project wrote.
QVector<QStringList> LinhasCapacidade(Contexto& c, const Filtros& f)
{
    QVector<QStringList> r;
    for (auto rs = c.bd().consulta(u"SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO,"
                                                  " ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC FROM CPRACCMO WHERE ACCMO_DATA >= "_s +
                                   SqlTexto(f.dataIni) + u" AND ACCMO_DATA <= "_s + SqlTexto(f.dataFim) +
                                   u" ORDER BY 1, 2, 3"_s);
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
    for (auto rs = c.bd().consulta(u"SELECT ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO, COUNT(*) FROM CPRACCTR WHERE "
                                                  "ACCTR_EMPRESA = "_s +
                                   SqlTexto(c.gEmpresa, 2) + u" AND ACCTR_UNIDADE = "_s + SqlTexto(c.gUnidade, 8) +
                                   u" GROUP BY ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO ORDER BY 1, 2"_s);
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
    for (auto rs = c.bd().consulta(u"SELECT CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO,"
                                                  " OPERACAO, SUBCENTRO, NRO_OPERADOR, PREPARACAO, EXECUCAO, LOTE_PROD"
                                                  " FROM DEMANDAMSV"_s +
                                   onde + u" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8"_s);
         !rs.eof(); rs.proximo(), ++n) {
        QString linha;
        for (int i = 0; i < 9; ++i)
            linha += rs.texto(i).trimmed() + QLatin1Char('|');
        linha += QString::number(rs.campo(9).toDouble(), 'f', 2) + QLatin1Char('|') +
                 QString::number(rs.campo(10).toDouble(), 'f', 2) + QLatin1Char('|') +
                 QString::number(rs.campo(11).toDouble(), 'f', 3) + QLatin1Char('\n');
        h.addData(linha.toUtf8());
    }
    return u"%1 linhas do período (%2), %3 na tabela"_s
        .arg(n)
        .arg(QString::fromLatin1(h.result().toHex().left(12)))
        .arg(bench::PrimeiroValor(c, u"SELECT COUNT(*) FROM DEMANDAMSV"_s).trimmed());
}

// The first shift day of the company's machines (else the first open planned delivery).
QDate InicioPadrao(Contexto& c)
{
    for (const QString& sql :
         QStringList{u"SELECT MIN(ACTCT_DATA_INI) FROM CPRACTCT WHERE ACTCT_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
              u" AND ACTCT_UNIDADE = "_s + SqlTexto(c.gUnidade),
          u"SELECT MIN(AMSET_ENTREG_PREV) FROM VNDAMSET WHERE AMSET_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
              u" AND AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade) +
              u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"_s}) {
        auto rs = c.bd().consulta(sql);
        const QDate d = QDate::fromString(rs.eof() ? QString() : rs.texto(0).trimmed(), u"yyyyMMdd"_s);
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
    p.setApplicationDescription(u"Mede a análise de ocupação e os seus recálculos."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    bench::OpcaoPostgresql(p);
    p.addOption({u"inicio"_s, u"Entrega inicial DDMMYYYY (padrão: o primeiro dia de turnos)."_s,
                 u"data"_s});
    p.addOption({u"sql"_s, u"Só mostra os comandos da consulta."_s});
    p.addOption({u"por-comando"_s,
                 u"Também mede as leituras e gravações de um comando por linha e compara os resultados."_s});
    p.addOption({u"sqlite-padrao"_s,
                 u"Abre o banco com os ajustes padrão do SQLite (para medir os da camada de dados)."_s});
    p.addOption({u"capacidade"_s,
                 u"Só mede o recálculo de capacidade (em todos os centros e, em três comandos, na maior faixa "
                                "de centros sem subcentro em dois deles)."_s});
    p.addOption({u"detalhes"_s,
                 u"Só mede as telas de detalhe de um subcentro: a matriz de turnos e a sua gravação, os "
                                "itens e as entregas (no PostgreSQL a gravação é desfeita)."_s});
    p.addOption({u"perfil"_s,
                 u"Só mede cada comando da consulta em conjunto, com o plano do SQLite."_s});
    p.addOption({u"empresa"_s, u"Empresa (padrão: a do parâmetro do sistema)."_s, u"e"_s});
    p.addOption({u"unidade"_s, u"Unidade (padrão: a do parâmetro do sistema)."_s, u"u"_s});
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
        const QString a = bench::CopiaDeTrabalho(planta, dir.path(), u"conjunto.db"_s, err);
        const QString b = a.isEmpty() ? QString() : bench::CopiaDeTrabalho(planta, dir.path(), u"comando.db"_s, err);
        if (b.isEmpty())
            return 1;
        Contexto ca, cb;
        const bool padrao = p.isSet(u"sqlite-padrao"_s);
        Abre(ca, a, p.value(u"empresa"_s), p.value(u"unidade"_s), padrao);
        Abre(cb, b, p.value(u"empresa"_s), p.value(u"unidade"_s), padrao);

        QDate ini = InicioPadrao(ca);
        if (p.isSet(u"inicio"_s))
            ini = QDate::fromString(p.value(u"inicio"_s), u"ddMMyyyy"_s);
        // Ten calendar weeks: up to the Saturday of the tenth week.
        const QDate fim = ini.addDays(6 - ini.dayOfWeek() % 7 + 63);
        const Filtros f = FiltrosDosCampos(ini.toString(u"ddMMyyyy"_s), fim.toString(u"ddMMyyyy"_s),
                                           QString(), u"ZZZZZZZZZZZZZZZ"_s);
        const auto semanas = CortaSemanas(ini, fim);
        out << "banco " << ca.gTipoBanco << ", empresa " << ca.gEmpresa << ", unidade " << ca.gUnidade.trimmed() << ", entregas de "
            << ini.toString(u"dd/MM/yyyy"_s) << " a " << fim.toString(u"dd/MM/yyyy"_s) << " ("
            << semanas.size() << " semanas), todos os centros de trabalho\n";
        out << "máquinas: " << ca.bd().consulta(u"SELECT COUNT(*) FROM CPRACCTR"_s).texto(0)
            << ", subcentros: " << ca.bd().consulta(u"SELECT COUNT(DISTINCT ACCTR_SUB_CENTRO) FROM CPRACCTR"_s).texto(0)
            << ", linhas de demanda: " << ca.bd().consulta(u"SELECT COUNT(*) FROM DEMANDAMSV"_s).texto(0)
            << ", turnos no período: "
            << ca.bd()
                   .consulta(u"SELECT COUNT(*) FROM CPRACTCT WHERE ACTCT_DATA_INI >= "_s + SqlTexto(f.dataIni) +
                             u" AND ACTCT_DATA_INI <= "_s + SqlTexto(f.dataFim))
                   .texto(0)
            << "\n";

        if (p.isSet(u"sql"_s)) {
            out << SqlSubcentrosFaixa(ca, f) << ";\n" << SqlDemanda(ca, f, 1.0, false) << ";\n"
                << SqlCapacidadeSubcentros(ca, f) << ";\n" << SqlMODDias(ca, f) << ";\n"
                << SqlExcluiDemanda(ca, f.dataIni, f.dataFim) << ";\n" << SqlCarregaDemanda(ca, f.dataIni, f.dataFim)
                << ";\n" << SqlExcluiDemandaSemRoteiro(ca, f.dataIni, f.dataFim) << ";\n"
                << SqlAtualizaDemanda(ca, f.dataIni, f.dataFim) << ";\n";
            for (const QString& sql : SqlCapacidadeReferencia(ca, f))
                out << sql << ";\n";
            return 0;
        }
        if (p.isSet(u"perfil"_s)) {
            const auto r = ConsultaOcupacao(ca, f, semanas, FatorOcupacao(ca));
            QStringList subcentros;
            for (const LinhaOcupacao& l : r.linhas)
                subcentros << l.subcentro;
            const QList<QPair<QString, QString>> comandos{
                {u"demanda (com o teste da máquina)"_s, SqlDemanda(ca, f, FatorOcupacao(ca))},
                {u"demanda (sem o teste da máquina)"_s, SqlDemanda(ca, f, FatorOcupacao(ca), false)},
                {u"subcentros da faixa"_s, SqlSubcentrosFaixa(ca, f)},
                {u"capacidade (subcentros da faixa)"_s, SqlCapacidadeSubcentros(ca, f)},
                {u"capacidade (subcentros da consulta)"_s, SqlCapacidadeSubcentros(ca, f, &subcentros)},
                {u"MOD (subconsulta da demanda)"_s, SqlMODDias(ca, f)},
                {u"MOD (subcentros da consulta)"_s, SqlMODDias(ca, f, &subcentros)}};
            const bool sqlite = ca.gTipoBanco == QLatin1String("SQLITE");
            for (const auto& [nome, sql] : comandos) {
                for (auto plano = ca.bd().consulta((sqlite ? u"EXPLAIN QUERY PLAN "_s : u"EXPLAIN "_s) + sql);
                     !plano.eof(); plano.proximo())
                    out << "  plano: " << plano.texto(sqlite ? 3 : 0) << "\n";
                QElapsedTimer t;
                t.start();
                long long linhas = 0;
                for (auto rs = ca.bd().consulta(sql); !rs.eof(); rs.proximo())
                    ++linhas;
                out << u"%1: %2 s, %3 linhas\n"_s.arg(nome).arg(t.elapsed() / 1000.0, 0, 'f', 3).arg(linhas);
                out.flush();
            }
            return 0;
        }
        // The routing-demand rows a reload of the period may change: those of its open deliveries.
        const QString empresa = SqlTexto(ca.gEmpresa, 2), unidade = SqlTexto(ca.gUnidade, 8);
        const QString demandaDoPeriodo =
            u" WHERE CODIGOEMP = "_s + empresa + u" AND CODIGOUNIDADE = "_s + unidade +
            u" AND (APLICACAO, PRODUTO, REVISAO, PERIODO) IN (SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV,"
                           " AMSET_ENTRE_CONT FROM VNDAMSET WHERE AMSET_EMPRESA = "_s +
            empresa + u" AND AMSET_UNIDADE = "_s + unidade + u" AND AMSET_ENTREG_PREV >= "_s +
            SqlTexto(f.dataIni) + u" AND AMSET_ENTREG_PREV <= "_s + SqlTexto(f.dataFim) +
            u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E')"_s;
        // On PostgreSQL the plant itself: the rows the run may change (the capacity of the period,
        // the routings it changes and back, that demand) are copied aside and put back when it
        // ends, after a failure too, under the lock of the benchmarks that write (bench/Medida.h):
        // no other one changes them meanwhile.
        const QString umPorCento = u" WHERE AFOSC_PRIO_SCT = '00' AND RTRIM(AFOSC_COD_ITEM) LIKE '%00'"_s;
        std::unique_ptr<bench::GuardaTabelas> guarda;
        if (bench::EhConexao(planta))
            guarda = std::make_unique<bench::GuardaTabelas>(
                ca, QStringList(), out,
                QVector<bench::ParteTabela>{{u"CPRACCMO"_s, u" WHERE ACCMO_DATA >= "_s + SqlTexto(f.dataIni) +
                                                                             u" AND ACCMO_DATA <= "_s + SqlTexto(f.dataFim)},
                                            {u"ENGAFOSC"_s, umPorCento},
                                            {u"DEMANDAMSV"_s, demandaDoPeriodo}});
        const bool porComando = p.isSet(u"por-comando"_s);
        QVector<QVector<QStringList>> grades; // the grids of each query, to compare the two reads
        QStringList listados;                 // the subcentres of the last query's answer
        auto consulta = [&](Contexto& c, Leitura l) -> QString {
            const double fator = FatorOcupacao(c);
            const auto r = ConsultaOcupacao(c, f, semanas, fator, l);
            listados.clear();
            for (const LinhaOcupacao& x : r.linhas)
                listados << x.subcentro;
            // The screen reads the headcount with the subcentres of its query.
            const auto m = l == Leitura::Conjunto ? CarregaMOD(c, f, r) : CarregaMOD(c, f, semanas, l);
            grades.append(GradeOcupacao(r) + GradeMOD(m, semanas));
            int acima = 0;
            for (const LinhaOcupacao& l : r.linhas)
                if (l.diferenca() < 0)
                    ++acima;
            return u"%1 subcentros, %2 acima da capacidade, %3 turnos com MOD"_s
                .arg(r.linhas.size())
                .arg(acima)
                .arg(m.turnos.size());
        };
        auto capacidade = [&](Contexto& c, capacidade::Gravacao g, const Filtros& faixa) -> QString {
            const auto r =
                capacidade::RecalculaCapacidade(c, {faixa.dataIni, faixa.dataFim, faixa.centroIni, faixa.centroFim, QString()}, g);
            if (r.desfecho != capacidade::Desfecho::Ok)
                return u"FALHOU: "_s + (r.erro ? r.erro->descricao() : QString());
            return u"%1 máquinas-dia"_s.arg(r.maquinasDia);
        };
        auto demanda = [&](Contexto& c) -> QString {
            const auto r = RecarregaDemanda(c, f.dataIni, f.dataFim);
            if (r.desfecho != DesfechoCarga::Ok)
                return u"FALHOU: "_s + (r.erro ? r.erro->descricao() : QString());
            return u"%1 linhas excluídas, %2 alteradas, %3 incluídas"_s.arg(r.excluidas).arg(r.alteradas).arg(r.incluidas);
        };
        // The differential reload as plain SQL over the whole period (timed): the rows no primary
        // routing row gives removed, the rows whose values differ changed, the missing ones added;
        // then its rows' digest (not timed), undone. Run before the project's on the same rows.
        QString resumoReferencia;
        auto recargaDiferencial = [&](Contexto& c) {
            plat::Transacao t(c.bd());
            const Tempo tempo = bench::Mede(c, [&] {
                c.bd().executa(SqlExcluiDemandaSemRoteiro(c, f.dataIni, f.dataFim));
                c.bd().executa(SqlAtualizaDemanda(c, f.dataIni, f.dataFim));
                c.bd().executa(SqlCarregaDemanda(c, f.dataIni, f.dataFim));
            });
            resumoReferencia = ResumoDemanda(c, demandaDoPeriodo); // not timed
            return tempo;
        };

        const bool soDetalhes = p.isSet(u"detalhes"_s);
        const bool soCapacidade = p.isSet(u"capacidade"_s);
        if (!soDetalhes) {
            // ---- The occupation query; reference: the statements the screen sends on this kind,
            // read to the end (on our kinds the subcentres of the range, the demand from the
            // writers' summary, the capacity and headcount of the subcentres it lists).
            if (!soCapacidade) {
                QString detalhe;
                const Tempo projeto = bench::Mede(ca, [&] { detalhe = consulta(ca, Leitura::Conjunto); });
                const double fator = FatorOcupacao(ca);
                const QStringList daTela =
                    !TipoDaPlataforma(ca)
                        ? QStringList{SqlDemanda(ca, f, fator), SqlCapacidadeSubcentros(ca, f), SqlMODDias(ca, f)}
                    : listados.isEmpty()
                        ? QStringList{SqlSubcentrosFaixa(ca, f), SqlDemandaResumida(ca, f, fator)}
                        : QStringList{SqlSubcentrosFaixa(ca, f), SqlDemandaResumida(ca, f, fator),
                                      SqlCapacidadeSubcentros(ca, f, &listados), SqlMODDias(ca, f, &listados)};
                const Tempo ref = bench::Mede(ca, [&] {
                    for (const QString& sql : daTela)
                        LeTudo(ca, sql);
                });
                Linha(out, u"consulta de ocupação"_s, projeto, ref, detalhe);
            }
            if (porComando && !soCapacidade) {
                MedeSo(cb, u"consulta (um comando por subcentro e por turno/semana)"_s,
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
                          (iguais ? u", a referência grava as mesmas linhas"_s
                                  : u", a referência grava OUTRAS linhas"_s) +
                          u", medianas de 3"_s);
            };
            recalcula(u"recalcular capacidade"_s, f, true, QString());
            if (const auto [ini, fim] = FaixaSemSubcentroPartilhado(ca); !ini.isEmpty()) {
                const Filtros faixa{f.dataIni, f.dataFim, Pad(ini, 15), Pad(fim, 15)};
                recalcula(u"recalcular capacidade (três comandos)"_s, faixa, false,
                          u", centros "_s + ini.trimmed() + u" a "_s + fim.trimmed());
            }
            if (porComando) {
                MedeSo(cb, u"recalcular capacidade (um comando por linha)"_s,
                       [&] { return capacidade(cb, capacidade::Gravacao::PorComando, f); });
                out << "as duas gravações dão as mesmas linhas: "
                    << (LinhasCapacidade(ca, f) == LinhasCapacidade(cb, f) ? "sim" : "NÃO") << "\n";
            }

            // ---- "Carga Demanda": once as it finds the plant (nothing changed since the last load),
            // once after the routings of 1 item in 100 changed; reference: the differential reload
            // as three plain statements over the period, undone, on the rows the project then finds.
            for (int vez = 0; vez < (soCapacidade ? 0 : 2); ++vez) {
                if (vez == 1)
                    ca.bd().executa(u"UPDATE ENGAFOSC SET AFOSC_EXECUCAO = AFOSC_EXECUCAO + 0.01"_s + umPorCento);
                const Tempo referencia = recargaDiferencial(ca);
                QString detalhe;
                const Tempo projeto = bench::Mede(ca, [&] { detalhe = demanda(ca); });
                const QString resumo = ResumoDemanda(ca, demandaDoPeriodo);
                Linha(out, vez == 0 ? u"carga demanda (nada mudou)"_s : u"carga demanda (1% dos roteiros mudou)"_s,
                      projeto, referencia,
                      detalhe + (resumo == resumoReferencia ? u", mesma tabela da referência"_s
                                                            : u", tabela DIFERENTE da referência: "_s + resumo +
                                                                  u" / "_s + resumoReferencia));
            }
            if (!soCapacidade)
                MedeSo(ca, u"consulta depois dos recálculos"_s, [&] { return consulta(ca, Leitura::Conjunto); });
        }

        // ---- The drill-downs of a subcentre: the shift matrix of the one with most machines (31
        // days), all shifts unticked and saved; the items of the busiest one and the deliveries of
        // its largest item. Each the best of three runs, the screen's and the reference's alike (the
        // first run finds the pages cold; the saves write the same rows again).
        if (!soCapacidade) {
            const QString maiorSub =
                ca.bd().consulta(u"SELECT ACCTR_SUB_CENTRO, COUNT(*) FROM CPRACCTR GROUP BY ACCTR_SUB_CENTRO "
                                                "ORDER BY 2 DESC, 1"_s).texto(0);
            const QString fimMes = ini.addDays(30).toString(u"yyyyMMdd"_s);
            turnos::MatrizTurnos m;
            const Tempo leitura = bench::MelhorDeTres(ca, [&] { m = turnos::LeMatrizTurnos(ca, {maiorSub, f.dataIni, fimMes}); });
            const QString maquinas = u"SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_SUB_CENTRO = "_s +
                                     SqlTexto(maiorSub, 15);
            const QString periodoTurnos = u" ACTCT_DATA_INI >= "_s + SqlTexto(f.dataIni) +
                                          u" AND ACTCT_DATA_INI <= "_s + SqlTexto(fimMes);
            const Tempo refLeitura = bench::MelhorDeTres(ca, [&] {
                LeTudo(ca, u"SELECT * FROM CPRACTCT WHERE ACTCT_MAQUINA IN ("_s + maquinas +
                               u") AND"_s + periodoTurnos);
                LeTudo(ca, u"SELECT * FROM CPRACALE WHERE ACALE_DATA >= "_s + SqlTexto(f.dataIni) +
                               u" AND ACALE_DATA <= "_s + SqlTexto(fimMes));
            });
            Linha(out, u"matriz de turnos (31 dias)"_s, leitura, refLeitura,
                  u"%1, %2 máquinas"_s.arg(maiorSub.trimmed()).arg(m.maquinas));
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
                    flags += (n > 1 ? u", "_s : QString()) +
                             u"ACTCT_NUM_TUR_%1 = 'N'"_s.arg(n, 2, 10, QLatin1Char('0'));
                ca.bd().executa(u"UPDATE CPRACTCT SET "_s + flags + u" WHERE ACTCT_MAQUINA IN ("_s +
                                maquinas + u") AND"_s + periodoTurnos);
                ca.bd().executa(u"UPDATE CPRACCMO SET ACCMO_TEMPO_BRUTO = 0, ACCMO_TEMPO_IMPRE = 0, "
                                               "ACCMO_TEMPO_CAPAC = 0 WHERE ACCMO_TABELA IN ('MAQN', 'SBCT', 'CTRB') AND "
                                               "ACCMO_DATA >= "_s +
                                SqlTexto(f.dataIni) + u" AND ACCMO_DATA <= "_s + SqlTexto(fimMes) +
                                u" AND ACCMO_RECURSO IN ("_s + maquinas + u")"_s);
                tr.confirma();
            });
            desfaz.reset();
            Linha(out, u"desmarca turnos e grava"_s, grava, refGrava,
                  r.desfecho == capacidade::Desfecho::Ok ? u"%1 máquinas-dia"_s.arg(r.maquinasDia)
                                                         : u"FALHOU"_s);

            const double fator = FatorOcupacao(ca);
            const QString horas = u"SUM("_s + SqlHorasDemanda(ca, fator) + u")"_s;
            const QString aberta = u" FROM DEMANDAMSV, VNDAMSET WHERE "_s + SqlCondicaoDemandaAberta(ca, f);
            const QString busiest =
                ca.bd().consulta(u"SELECT DEMANDAMSV.SUBCENTRO, COUNT(*)"_s + aberta +
                                 u" GROUP BY DEMANDAMSV.SUBCENTRO ORDER BY 2 DESC, 1"_s).texto(0);
            const QString doSub = u" AND DEMANDAMSV.SUBCENTRO = "_s + SqlTexto(busiest, 15);
            QVector<DemandaItem> itens;
            const Tempo tItens = bench::MelhorDeTres(ca, [&] { itens = ItensDoSubcentro(ca, f, busiest, fator); });
            const Tempo refItens = bench::MelhorDeTres(ca, [&] {
                LeTudo(ca, u"SELECT AMSET_PRODUTO, AMSET_REV, "_s + horas + aberta + doSub +
                               u" GROUP BY AMSET_PRODUTO, AMSET_REV"_s);
            });
            Linha(out, u"itens no subcentro (10 semanas)"_s, tItens, refItens,
                  u"%1, %2 itens"_s.arg(busiest.trimmed()).arg(itens.size()));
            if (!itens.isEmpty()) {
                const DemandaItem maior = *std::max_element(itens.begin(), itens.end(), [](const DemandaItem& a, const DemandaItem& b) {
                    return a.horas < b.horas;
                });
                QVector<DemandaEntrega> entregas;
                const Tempo tEntregas = bench::MelhorDeTres(ca, [&] {
                    entregas = EntregasDoItem(ca, f, busiest, maior.produto, maior.revisao, fator);
                });
                const Tempo refEntregas = bench::MelhorDeTres(ca, [&] {
                    LeTudo(ca, u"SELECT AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, "_s + horas + aberta +
                                   doSub + u" AND AMSET_PRODUTO = "_s + SqlTexto(maior.produto, 16) +
                                   u" GROUP BY AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE"_s);
                });
                Linha(out, u"entregas do maior item"_s, tEntregas, refEntregas,
                      u"%1, %2 entregas"_s.arg(maior.produto.trimmed()).arg(entregas.size()));
            }
        }
        // The routings and their demand as they were (on PostgreSQL the plant itself).
        if (!soDetalhes && !soCapacidade) {
            ca.bd().executa(u"UPDATE ENGAFOSC SET AFOSC_EXECUCAO = AFOSC_EXECUCAO - 0.01"_s + umPorCento);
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
