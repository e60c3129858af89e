// Benchmark of the finite-capacity programme on a large plant: the subcentre with most open
// operations in a month, programmed by month and by its busiest week (read set-based as the
// screen does, and with the per-row reads for comparison), the subcentre check and the pick
// lists of the screen, then the write-back of the month's programme on a copy.
//   bench_programacao BANCO.db [--empresa 01 --unidade UN01]
// Prints the time and the number of SQL statements sent for each.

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
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace qor;
using namespace qor::sfc;

namespace {

QTextStream out(stdout);

template <typename F>
void Mede(Contexto& c, const QString& nome, F&& f)
{
    const long long antes = c.bd().comandosEnviados();
    QElapsedTimer t;
    t.start();
    const QString detalhe = f();
    const qint64 ms = t.elapsed();
    out << QStringLiteral("%1: %2 s, %3 comandos SQL").arg(nome).arg(ms / 1000.0, 0, 'f', 3).arg(c.bd().comandosEnviados() - antes);
    if (!detalhe.isEmpty())
        out << " (" << detalhe << ")";
    out << "\n";
    out.flush();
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
    p.setApplicationDescription(QStringLiteral("Mede a programação da produção por operação no subcentro."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    p.addOption({QStringLiteral("empresa"), QStringLiteral("Empresa."), QStringLiteral("e"), QStringLiteral("01")});
    p.addOption({QStringLiteral("unidade"), QStringLiteral("Unidade."), QStringLiteral("u"), QStringLiteral("UN01")});
    p.process(app);
    if (p.positionalArguments().size() != 1) {
        QTextStream(stderr) << "Informe o arquivo do banco.\n";
        return 2;
    }
    plat::defineRespondedor([](const plat::PedidoMensagem& m) {
        QTextStream(stderr) << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });
    QTemporaryDir dir;
    const QString copia = QDir(dir.path()).filePath(QStringLiteral("programacao.db"));
    const QString original = p.positionalArguments().first();
    if (!QFile::copy(original, copia))
        return 1;
    if (QFile::exists(original + QStringLiteral("-wal")))
        QFile::copy(original + QStringLiteral("-wal"), copia + QStringLiteral("-wal"));

    Contexto c;
    c.programa.codigoAplicacao = QStringLiteral("QORSFC");
    c.gTipoBanco = QStringLiteral("SQLITE");
    c.gSepDecimal = QStringLiteral(".");
    c.gMatricula = Pad(QStringLiteral("BENCH"), 15);
    c.gEmpresa = p.value(QStringLiteral("empresa"));
    c.gUnidade = Pad(p.value(QStringLiteral("unidade")), 8);
    c.gStringConexao = esquema::stringConexaoSqlite(copia);
    c.gBancoDados = plat::BancoDados::abre(c.gStringConexao);

    // The subcentre and month with most open operations, and that month's busiest week.
    QString sub, mes, semana;
    {
        auto rs = c.bd().consulta(
            QStringLiteral("SELECT AOPFO_SUBCENTRO, SUBSTR(AOPFO_DATA_INI, 1, 6), COUNT(*) FROM CPRAOPFO, CPRAOPSF"
                           " WHERE AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE AND AOPSF_NUM_OP = AOPFO_NUM_OP"
                           " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND AOPFO_EMPRESA = ") +
            SqlTexto(c.gEmpresa) + QStringLiteral(" GROUP BY 1, 2 ORDER BY 3 DESC"));
        if (rs.eof())
            return 1;
        sub = rs.texto(0);
        mes = rs.texto(1).trimmed();
        out << "subcentro " << sub.trimmed() << ", mês " << mes << ": " << rs.texto(2) << " operações abertas\n";
    }
    {
        auto rs = c.bd().consulta(QStringLiteral("SELECT ACALE_PERIODO, ACALE_ANO2, COUNT(*) FROM CPRAOPFO, CPRACALE WHERE "
                                                 "ACALE_DATA = AOPFO_DATA_INI AND AOPFO_SUBCENTRO = ") +
                                  SqlTexto(sub) + QStringLiteral(" AND AOPFO_DATA_INI LIKE '") + mes +
                                  QStringLiteral("%' GROUP BY 1, 2 ORDER BY 3 DESC"));
        semana = rs.texto(0).trimmed().right(2) + rs.texto(1).trimmed();
    }
    const QDate hoje(2030, 1, 1);
    const QList<std::pair<TipoPeriodo, QString>> periodos{{TipoPeriodo::Mes, mes.mid(4, 2) + mes.left(4)},
                                                          {TipoPeriodo::Semana, semana}};
    for (const auto& [tipo, periodo] : periodos) {
        const QString nome = tipo == TipoPeriodo::Mes ? QStringLiteral("mês ") + periodo : QStringLiteral("semana ") + periodo;
        ParametrosProgramacao par;
        par.tipo = tipo;
        par.periodo = periodo;
        par.subcentro = sub;
        par.emProducao = true;
        Mede(c, QStringLiteral("checagem do período e do subcentro, ") + nome, [&]() -> QString {
            par.dias = ValidaPeriodo(c, tipo, periodo, sub, true, hoje).dias;
            return SubcentroTemOperacoes(c, sub, par.dias, true) ? QStringLiteral("com operações") : QStringLiteral("sem operações");
        });
        Mede(c, QStringLiteral("lista F2 de períodos, ") + nome, [&]() -> QString {
            return QString::number(Linhas(c, SqlListaPeriodos(c, tipo, true, periodo.right(4).toInt()))) + QStringLiteral(" linhas");
        });
        Mede(c, QStringLiteral("lista F2 de subcentros, ") + nome, [&]() -> QString {
            return QString::number(Linhas(c, SqlListaSubcentros(c, par.dias, true))) + QStringLiteral(" linhas");
        });
        Mede(c, QStringLiteral("lista F3 de saldos, ") + nome, [&]() -> QString {
            return QString::number(Linhas(c, SqlListaSaldos(c, tipo, sub))) + QStringLiteral(" linhas");
        });
        ResultadoProgramacao r;
        for (ModoLeitura modo : {ModoLeitura::Conjunto, ModoLeitura::PorLinha})
            Mede(c, QStringLiteral("cálculo, ") + nome + (modo == ModoLeitura::Conjunto ? QStringLiteral(" (em conjunto)")
                                                                                       : QStringLiteral(" (por linha)")),
                 [&]() -> QString {
                     r = Programa(CarregaEntrada(c, par, modo));
                     return QString::number(r.linhas.size()) + QStringLiteral(" linhas, não atendidas ") +
                            QString::number(r.saldoNaoAtendido, 'f', 2) + QStringLiteral(" h");
                 });
        if (tipo == TipoPeriodo::Mes) {
            par.emProducao = false;
            r = Programa(CarregaEntrada(c, par));
            Mede(c, QStringLiteral("gravação, ") + nome, [&]() -> QString {
                const ResultadoGravacao g = GravaProgramacao(c, par, r);
                return QString::number(g.gravadas) + QStringLiteral(" operações gravadas, ") +
                       QString::number(g.recusadas.size()) + QStringLiteral(" recusadas");
            });
        }
    }
    return 0;
}
