// Benchmark of the occupation analysis on a large plant: the query (demand, capacity per week,
// headcount per shift and week), the capacity recalculation and the routing-demand reload, over
// a 10-week period and every work centre. Each runs set-based (as the screen does) and with the
// statement-per-row reads and writes, for comparison. Works on a copy of a SQLite database; on
// PostgreSQL (--postgresql) in the database itself, both runs one after the other (each
// recalculation rewrites the same rows).
//   bench_ocupacao BANCO.db [--inicio DDMMYYYY] [--empresa 01 --unidade UN01]
//   bench_ocupacao --postgresql "DRIVER={PostgreSQL Unicode};..." [...]
// Prints the time and the number of SQL statements sent for each.

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "mps/ocupacao/CapacidadeDiaria.h"
#include "mps/ocupacao/CargaDemanda.h"
#include "mps/ocupacao/Ocupacao.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

using namespace qor;
using namespace qor::ocupacao;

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

QString Copia(const QString& original, const QString& pasta, const QString& nome)
{
    const QString destino = QDir(pasta).filePath(nome);
    QFile::remove(destino);
    if (!QFile::copy(original, destino))
        return QString();
    if (QFile::exists(original + QStringLiteral("-wal")))
        QFile::copy(original + QStringLiteral("-wal"), destino + QStringLiteral("-wal"));
    return destino;
}

void Abre(Contexto& c, const QString& conexao, const QString& empresa, const QString& unidade)
{
    c.programa.codigoAplicacao = QStringLiteral("QORMPS");
    c.gTipoBanco = esquema::tipoBanco(esquema::motorDaConexao(conexao));
    c.gSepDecimal = QStringLiteral(".");
    c.gMatricula = Pad(QStringLiteral("BENCH"), 15);
    c.gStringConexao = conexao;
    c.gBancoDados = plat::BancoDados::abre(c.gStringConexao);
    auto rs = c.bd().consulta(QStringLiteral("SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA'"
                                             " AND ATABS_CODIGO_ALFA = 'PARAM-SIS'"));
    const QString par = rs.eof() ? QString() : rs.texto(0);
    c.gEmpresa = !empresa.isEmpty() ? empresa : par.mid(6, 2);
    c.gUnidade = Pad(!unidade.isEmpty() ? unidade : par.mid(8, 8), 8);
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
    p.addOption({QStringLiteral("postgresql"), QStringLiteral("String de conexão ODBC da planta num banco PostgreSQL."),
                 QStringLiteral("string")});
    p.addOption({QStringLiteral("inicio"), QStringLiteral("Entrega inicial DDMMYYYY (padrão: o primeiro dia de turnos)."),
                 QStringLiteral("data")});
    p.addOption({QStringLiteral("sql"), QStringLiteral("Só mostra os comandos da consulta.")});
    p.addOption({QStringLiteral("perfil"),
                 QStringLiteral("Só mede cada comando da consulta em conjunto, com o plano do SQLite.")});
    p.addOption({QStringLiteral("empresa"), QStringLiteral("Empresa (padrão: a do parâmetro do sistema)."), QStringLiteral("e")});
    p.addOption({QStringLiteral("unidade"), QStringLiteral("Unidade (padrão: a do parâmetro do sistema)."), QStringLiteral("u")});
    p.process(app);
    QTextStream err(stderr);
    const QString pg = p.value(QStringLiteral("postgresql"));
    if (p.positionalArguments().size() != (pg.isEmpty() ? 1 : 0)) {
        err << "Informe o arquivo do banco ou --postgresql.\n";
        return 2;
    }
    QTemporaryDir dir;
    const QString original = pg.isEmpty() ? p.positionalArguments().first() : QString();

    long long mensagens = 0;
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        if (++mensagens <= 5)
            err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });

    try {
        // Two copies: one for the set-based run, one for the statement-per-row run (on
        // PostgreSQL two connections to the one database).
        QString a = pg, b = pg;
        if (pg.isEmpty()) {
            a = Copia(original, dir.path(), QStringLiteral("conjunto.db"));
            b = Copia(original, dir.path(), QStringLiteral("comando.db"));
            if (a.isEmpty() || b.isEmpty()) {
                err << "Não foi possível copiar " << original << "\n";
                return 1;
            }
            a = esquema::stringConexaoSqlite(a);
            b = esquema::stringConexaoSqlite(b);
        }
        Contexto ca, cb;
        Abre(ca, a, p.value(QStringLiteral("empresa")), p.value(QStringLiteral("unidade")));
        Abre(cb, b, p.value(QStringLiteral("empresa")), p.value(QStringLiteral("unidade")));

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
                << ";\n";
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
            for (const auto& [nome, sql] : comandos) {
                const bool sqlite = ca.gTipoBanco == QLatin1String("SQLITE");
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
        QVector<QVector<QStringList>> grades; // the grids of each query, to compare the two reads
        auto consulta = [&](Contexto& c, Leitura l) -> QString {
            QElapsedTimer t;
            t.start();
            const double fator = FatorOcupacao(c);
            const auto r = ConsultaOcupacao(c, f, semanas, fator, l);
            const qint64 msConsulta = t.restart();
            // The screen reads the headcount with the subcentres of its query.
            const auto m = l == Leitura::Conjunto ? CarregaMOD(c, f, r) : CarregaMOD(c, f, semanas, l);
            const qint64 msMOD = t.elapsed();
            grades.append(GradeOcupacao(r) + GradeMOD(m, semanas));
            int acima = 0;
            for (const LinhaOcupacao& l : r.linhas)
                if (l.diferenca() < 0)
                    ++acima;
            return QStringLiteral("%1 subcentros, %2 acima da capacidade, %3 turnos com MOD; demanda e capacidade %4 s,"
                                  " MOD %5 s")
                .arg(r.linhas.size())
                .arg(acima)
                .arg(m.turnos.size())
                .arg(msConsulta / 1000.0, 0, 'f', 3)
                .arg(msMOD / 1000.0, 0, 'f', 3);
        };
        auto capacidade = [&](Contexto& c, capacidade::Gravacao g) -> QString {
            const auto r = capacidade::RecalculaCapacidade(c, {f.dataIni, f.dataFim, f.centroIni, f.centroFim, QString()}, g);
            if (r.desfecho != capacidade::Desfecho::Ok)
                return QStringLiteral("FALHOU: ") + (r.erro ? r.erro->descricao() : QString());
            return QStringLiteral("%1 máquinas-dia").arg(r.maquinasDia);
        };
        auto demanda = [&](Contexto& c) -> QString {
            const auto r = RecarregaDemanda(c, f.dataIni, f.dataFim);
            if (r.desfecho != DesfechoCarga::Ok)
                return QStringLiteral("FALHOU: ") + (r.erro ? r.erro->descricao() : QString());
            return QStringLiteral("%1 linhas excluídas, %2 incluídas").arg(r.excluidas).arg(r.incluidas);
        };

        Mede(ca, QStringLiteral("consulta (em conjunto)"), [&] { return consulta(ca, Leitura::Conjunto); });
        Mede(cb, QStringLiteral("consulta (um comando por subcentro e por turno/semana)"),
             [&] { return consulta(cb, Leitura::PorComando); });
        out << "as duas leituras dão as mesmas grades: " << (grades.at(0) == grades.at(1) ? "sim" : "NÃO") << "\n";
        Mede(ca, QStringLiteral("recalcular capacidade (em conjunto)"),
             [&] { return capacidade(ca, capacidade::Gravacao::Conjunto); });
        Mede(cb, QStringLiteral("recalcular capacidade (um comando por linha)"),
             [&] { return capacidade(cb, capacidade::Gravacao::PorComando); });
        Mede(ca, QStringLiteral("carga demanda"), [&] { return demanda(ca); });
        Mede(ca, QStringLiteral("consulta depois dos recálculos (em conjunto)"),
             [&] { return consulta(ca, Leitura::Conjunto); });
        if (mensagens)
            out << "mensagens mostradas: " << mensagens << "\n";
    } catch (const plat::Erro& e) {
        err << "Falha: " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
