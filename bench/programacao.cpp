// Benchmark of the finite-capacity programme on a large plant: the subcentre with most open
// operations in a month, programmed by month and by its busiest week (read set-based as the
// screen does, and with the per-row reads for comparison), the subcentre check and the pick
// lists of the screen, then the write-back of the month's programme. Works on a copy of a SQLite
// database; on PostgreSQL (--postgresql) in the database itself, the tables the write-back
// changes copied aside first and put back at the end (bench/Medida.h GuardaTabelas).
//   bench_programacao BANCO.db [--empresa 01 --unidade UN01]
//   bench_programacao --postgresql "DRIVER={PostgreSQL Unicode};..." [...]
// Prints the time and the number of SQL statements sent for each; the set-based calculation
// against its own statements replayed raw, the write-back against the rows it changed written
// set-based (the others have no reference: the per-row read is printed beside the set-based one
// for comparison).

#include "bench/Medida.h"
#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"
#include "sfc/programacao/GravaProgramacao.h"
#include "sfc/programacao/Leitura.h"
#include "sfc/programacao/Motor.h"
#include "sfc/programacao/Periodo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;

namespace {

// A measured step: its time and statements, with what it found.
template <typename F>
void Mede(Contexto& c, QTextStream& out, const QString& nome, F&& f)
{
    QString detalhe;
    const bench::Tempo t = bench::Mede(c, [&] { detalhe = f(); });
    bench::Linha(out, nome, t, {}, detalhe);
}

// The statements a run sent on the connection, in their order, as the data layer was asked to
// send them (text, values bound, read or write).
struct Enviado {
    QString sql;
    QVector<QVariant> valores;
    bool escrita = false;
};

// What f sends, kept while it runs.
template <typename F>
std::vector<Enviado> Grava(Contexto& c, F&& f)
{
    std::vector<Enviado> r;
    c.bd().observaComandos(
        [&r](const QString& sql, const QVector<QVariant>& valores, bool escrita) { r.push_back({sql, valores, escrita}); });
    try {
        f();
    } catch (...) {
        c.bd().observaComandos({});
        throw;
    }
    c.bd().observaComandos({});
    return r;
}

// The statements sent again raw, one after another, in one transaction that is rolled back: each
// read read to its last field, each write run. No program logic between them: the least the run's
// statements cost.
void Reenvia(Contexto& c, const std::vector<Enviado>& enviados)
{
    plat::Transacao t(c.bd());
    for (const Enviado& e : enviados) {
        if (e.escrita) {
            if (e.valores.isEmpty())
                c.bd().executa(e.sql);
            else
                c.bd().comando(e.sql).executa(e.valores);
            continue;
        }
        auto rs = e.valores.isEmpty() ? c.bd().consulta(e.sql) : c.bd().consulta(e.sql, e.valores);
        for (; !rs.eof(); rs.proximo())
            for (int i = 0; i < rs.totalCampos(); ++i)
                (void)rs.campo(i);
    }
}

int Linhas(Contexto& c, const QString& sql)
{
    int n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        ++n;
    return n;
}

// A table the write-back changes: its key columns (with their widths) and the columns it writes
// (numbers marked), and the company's rows of open orders the bench reads of it.
struct TabelaEscrita {
    QString tabela;
    QList<std::pair<QString, int>> chave;
    QList<std::pair<QString, bool>> colunas; // (column, is a number)
    QString onde;                            // of the open orders of the company and unit
};

QList<TabelaEscrita> TabelasEscritas(const Contexto& c)
{
    const QString abertas = u" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"_s;
    const QString daOrdem = u"EXISTS (SELECT 1 FROM CPRAOPSF WHERE AOPSF_EMPRESA = %1 AND AOPSF_UNIDADE = %2"
                            " AND AOPSF_NUM_OP = %3"_s + abertas + u")"_s;
    const QString empresa = SqlTexto(c.gEmpresa), unidade = SqlTexto(c.gUnidade);
    return {
        {u"CPRAOPSF"_s,
         {{u"AOPSF_EMPRESA"_s, 2}, {u"AOPSF_UNIDADE"_s, 8}, {u"AOPSF_NUM_OP"_s, 10}},
         {{u"AOPSF_DATA_INI"_s, false}, {u"AOPSF_HORA_INI"_s, false}, {u"AOPSF_DATA_NEC"_s, false}},
         u" WHERE AOPSF_EMPRESA = "_s + empresa + u" AND AOPSF_UNIDADE = "_s + unidade + abertas},
        {u"CPRAOPFO"_s,
         {{u"AOPFO_EMPRESA"_s, 2}, {u"AOPFO_UNIDADE"_s, 8}, {u"AOPFO_NUM_OP"_s, 10}, {u"AOPFO_OPERACAO"_s, 4},
          {u"AOPFO_PRIO_SCT"_s, 2}},
         {{u"AOPFO_QUALIFICACAO"_s, false}, {u"AOPFO_PREPARACAO"_s, true}, {u"AOPFO_DATA_INI"_s, false},
          {u"AOPFO_HORA_INI"_s, false}},
         u" WHERE AOPFO_EMPRESA = "_s + empresa + u" AND AOPFO_UNIDADE = "_s + unidade + u" AND "_s +
             daOrdem.arg(u"AOPFO_EMPRESA"_s, u"AOPFO_UNIDADE"_s, u"AOPFO_NUM_OP"_s)},
        {u"INFOOPFO"_s,
         {{u"CODIGOEMP"_s, 2}, {u"CODIGOUNIDADE"_s, 8}, {u"OP"_s, 10}, {u"OPERACAO"_s, 4}, {u"PRIORIDADE"_s, 2}},
         {{u"DATALIMITE"_s, false}, {u"HORALIMITE"_s, false}},
         u" WHERE CODIGOEMP = "_s + empresa + u" AND CODIGOUNIDADE = "_s + unidade + u" AND "_s +
             daOrdem.arg(u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"OP"_s)},
    };
}

// The rows of a table's open orders: by key, the written columns' values as SQL literals.
QHash<QStringList, QStringList> LeEscritas(Contexto& c, const TabelaEscrita& t)
{
    QStringList nomes;
    for (const auto& [k, w] : t.chave)
        nomes << k;
    for (const auto& [col, numero] : t.colunas)
        nomes << col;
    QHash<QStringList, QStringList> r;
    for (auto rs = c.bd().consulta(u"SELECT "_s + nomes.join(u", "_s) + u" FROM "_s + t.tabela + t.onde); !rs.eof();
         rs.proximo()) {
        QStringList chave, valores;
        for (qsizetype i = 0; i < t.chave.size(); ++i)
            chave << rs.texto(int(i)).trimmed();
        for (qsizetype i = 0; i < t.colunas.size(); ++i) {
            const int k = int(t.chave.size() + i);
            valores << (rs.campo(k).isNull()  ? u"NULL"_s
                        : t.colunas.at(i).second ? QString::number(rs.campo(k).toDouble(), 'f', 4)
                                                 : SqlTexto(rs.texto(k)));
        }
        r.insert(chave, valores);
    }
    return r;
}

// One statement writing the rows' values (as LeEscritas read them) by key, a list of values
// joined to the table; nothing when there are none.
void EscreveLinhas(Contexto& c, const TabelaEscrita& t, const QHash<QStringList, QStringList>& linhas)
{
    if (linhas.isEmpty())
        return;
    QStringList valores;
    for (auto it = linhas.constBegin(); it != linhas.constEnd(); ++it) {
        QStringList v;
        for (qsizetype i = 0; i < t.chave.size(); ++i)
            v << SqlTexto(it.key().at(i), t.chave.at(i).second);
        v << it.value();
        valores << u"("_s + v.join(u", "_s) + u")"_s;
    }
    QStringList sets, onde;
    for (qsizetype i = 0; i < t.colunas.size(); ++i)
        sets << t.colunas.at(i).first + u" = V.column%1"_s.arg(t.chave.size() + i + 1);
    for (qsizetype i = 0; i < t.chave.size(); ++i)
        onde << t.tabela + u"."_s + t.chave.at(i).first + u" = CAST(V.column%1 AS CHAR(%2))"_s.arg(i + 1).arg(t.chave.at(i).second);
    c.bd().executa(u"UPDATE "_s + t.tabela + u" SET "_s + sets.join(u", "_s) + u" FROM (VALUES "_s +
                   valores.join(u", "_s) + u") AS V WHERE "_s + onde.join(u" AND "_s));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    bench::OpcoesPlanta(p, u"Mede a programação da produção por operação no subcentro."_s);
    bench::OpcaoPostgresql(p);
    p.process(app);
    return bench::RodaNaCopia(p, u"programacao.db"_s, {}, bench::OrdensDaEmpresaUnidade, [&](Contexto& c, QTextStream& out, QTextStream&) {
        c.programa.codigoAplicacao = u"QORSFC"_s;

        // The subcentre and month with most open operations, and that month's busiest week.
        QString sub, mes, semana;
        {
            auto rs = c.bd().consulta(
                u"SELECT AOPFO_SUBCENTRO, SUBSTR(AOPFO_DATA_INI, 1, 6), COUNT(*) FROM CPRAOPFO, CPRAOPSF"
                               " WHERE AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE AND AOPSF_NUM_OP = AOPFO_NUM_OP"
                               " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPFO_EMPRESA = "_s +
                SqlTexto(c.gEmpresa) + u" GROUP BY 1, 2 ORDER BY 3 DESC, 1, 2"_s);
            if (rs.eof()) {
                out << "Nenhuma operação aberta.\n";
                return 1;
            }
            sub = rs.texto(0);
            mes = rs.texto(1).trimmed();
            out << "subcentro " << sub.trimmed() << ", mês " << mes << ": " << rs.texto(2) << " operações abertas\n";
        }
        {
            auto rs = c.bd().consulta(u"SELECT ACALE_PERIODO, ACALE_ANO2, COUNT(*) FROM CPRAOPFO, CPRACALE WHERE "
                                                     "ACALE_DATA = AOPFO_DATA_INI AND AOPFO_SUBCENTRO = "_s +
                                      SqlTexto(sub) + u" AND AOPFO_DATA_INI LIKE '"_s + mes +
                                      u"%' GROUP BY 1, 2 ORDER BY 3 DESC, 1, 2"_s);
            semana = rs.texto(0).trimmed().right(2) + rs.texto(1).trimmed();
        }
        const QDate hoje(2030, 1, 1);
        const QList<std::pair<TipoPeriodo, QString>> periodos{{TipoPeriodo::Mes, mes.mid(4, 2) + mes.left(4)},
                                                              {TipoPeriodo::Semana, semana}};
        for (const auto& [tipo, periodo] : periodos) {
            const QString nome = tipo == TipoPeriodo::Mes ? u"mês "_s + periodo : u"semana "_s + periodo;
            ParametrosProgramacao par;
            par.tipo = tipo;
            par.periodo = periodo;
            par.subcentro = sub;
            par.emProducao = true;
            Mede(c, out, u"checagem do período e do subcentro, "_s + nome, [&]() -> QString {
                par.dias = ValidaPeriodo(c, tipo, periodo, sub, true, hoje).dias;
                return SubcentroTemOperacoes(c, sub, par.dias, true) ? u"com operações"_s : u"sem operações"_s;
            });
            Mede(c, out, u"lista F2 de períodos, "_s + nome, [&]() -> QString {
                return QString::number(Linhas(c, SqlListaPeriodos(c, tipo, true, periodo.right(4).toInt()))) + u" linhas"_s;
            });
            Mede(c, out, u"lista F2 de subcentros, "_s + nome, [&]() -> QString {
                return QString::number(Linhas(c, SqlListaSubcentros(c, par.dias, true))) + u" linhas"_s;
            });
            Mede(c, out, u"lista F3 de saldos, "_s + nome, [&]() -> QString {
                return QString::number(Linhas(c, SqlListaSaldos(c, tipo, sub))) + u" linhas"_s;
            });
            // The calculation set-based, against its reads replayed raw; and with the per-row reads.
            ResultadoProgramacao r;
            const auto calcula = [&](ModoLeitura modo) -> QString {
                r = Programa(CarregaEntrada(c, par, modo));
                return QString::number(r.linhas.size()) + u" linhas, não atendidas "_s +
                       QString::number(r.saldoNaoAtendido, 'f', 2) + u" h"_s;
            };
            {
                QString detalhe;
                std::vector<Enviado> enviados;
                const bench::Tempo t = bench::Mede(c, [&] { enviados = Grava(c, [&] { detalhe = calcula(ModoLeitura::Conjunto); }); });
                const bench::Tempo ref = bench::Mede(c, [&] { Reenvia(c, enviados); });
                bench::Linha(out, u"cálculo, "_s + nome + u" (em conjunto)"_s, t, ref,
                             detalhe + u"; referência: os %1 comandos reenviados crus"_s.arg(enviados.size()));
            }
            Mede(c, out, u"cálculo, "_s + nome + u" (por linha)"_s, [&] { return calcula(ModoLeitura::PorLinha); });
            if (tipo == TipoPeriodo::Mes) {
                par.emProducao = false;
                r = Programa(CarregaEntrada(c, par));
                // Reference: the rows the write-back changed (the orders' and their operations'
                // starts, setups and limits, of the programme's orders and their dependants),
                // written the fastest honest way: after the project's rows were put back as they
                // were (not timed), one update per table joining the rows' keys and new values, in
                // one transaction that is committed, as the user is told of the programme written.
                const QList<TabelaEscrita> tabelas = TabelasEscritas(c);
                QList<QHash<QStringList, QStringList>> antes;
                for (const TabelaEscrita& x : tabelas)
                    antes << LeEscritas(c, x);
                QString detalhe;
                const bench::Tempo t = bench::Mede(c, [&] {
                    const ResultadoGravacao g = GravaProgramacao(c, par, r);
                    detalhe = QString::number(g.gravadas) + u" operações gravadas, "_s +
                              QString::number(g.recusadas.size()) + u" recusadas"_s;
                });
                QList<QHash<QStringList, QStringList>> novas, voltam;
                QStringList contagem;
                for (qsizetype i = 0; i < tabelas.size(); ++i) {
                    const QHash<QStringList, QStringList> depois = LeEscritas(c, tabelas.at(i));
                    QHash<QStringList, QStringList> n, v;
                    for (auto it = depois.constBegin(); it != depois.constEnd(); ++it)
                        if (const auto era = antes.at(i).constFind(it.key()); era != antes.at(i).constEnd() && *era != *it) {
                            n.insert(it.key(), *it);
                            v.insert(it.key(), *era);
                        }
                    contagem << u"%1 %2"_s.arg(n.size()).arg(tabelas.at(i).tabela);
                    novas << n;
                    voltam << v;
                }
                {
                    plat::Transacao tr(c.bd());
                    for (qsizetype i = 0; i < tabelas.size(); ++i)
                        EscreveLinhas(c, tabelas.at(i), voltam.at(i));
                    tr.confirma();
                }
                const bench::Tempo ref = bench::Mede(c, [&] {
                    plat::Transacao tr(c.bd());
                    for (qsizetype i = 0; i < tabelas.size(); ++i)
                        EscreveLinhas(c, tabelas.at(i), novas.at(i));
                    tr.confirma();
                });
                detalhe += u"; referência: as linhas alteradas (%1) gravadas por uma alteração por tabela"_s.arg(
                    contagem.join(u", "_s));
                bench::Linha(out, u"gravação, "_s + nome, t, ref, detalhe);
            }
        }
        return 0;
    });
}
