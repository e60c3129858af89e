// Benchmark of the finite-capacity programme on a large plant: the subcentre with most open
// operations in a month, programmed by month and by its busiest week (read set-based as the
// screen does, and with the per-row reads for comparison), the subcentre check and the pick
// lists of the screen, then the write-back of the month's programme. Works on a copy of a SQLite
// database; on PostgreSQL (--postgresql) in the database itself, the tables the write-back
// changes copied aside first and put back at the end (bench/Medida.h GuardaTabelas).
//   bench_programacao BANCO.db [--empresa 01 --unidade UN01]
//   bench_programacao --postgresql "DRIVER={PostgreSQL Unicode};..." [...]
// Prints the time and the number of SQL statements sent for each; the set-based calculation and
// the write-back against their own statements replayed raw (the others have no reference: the
// per-row read is printed beside the set-based one for comparison).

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
                // Reference: the write-back's statements replayed raw after it, in a transaction
                // rolled back (the rows it wrote written again with the same values: as many
                // rows and pages). A replay the rows refuse leaves the line without one.
                QString detalhe;
                std::vector<Enviado> enviados;
                const bench::Tempo t = bench::Mede(c, [&] {
                    enviados = Grava(c, [&] {
                        const ResultadoGravacao g = GravaProgramacao(c, par, r);
                        detalhe = QString::number(g.gravadas) + u" operações gravadas, "_s +
                                  QString::number(g.recusadas.size()) + u" recusadas"_s;
                    });
                });
                bench::Tempo ref;
                try {
                    ref = bench::Mede(c, [&] { Reenvia(c, enviados); });
                    detalhe += u"; referência: os %1 comandos reenviados crus"_s.arg(enviados.size());
                } catch (const plat::Erro& e) {
                    ref = bench::Tempo{};
                    detalhe += u"; comandos reenviados recusados: "_s + e.descricao().left(80);
                }
                bench::Linha(out, u"gravação, "_s + nome, t, ref, detalhe);
            }
        }
        return 0;
    });
}
