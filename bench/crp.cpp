// Benchmark of the MRP program on a large plant: "Carga Demanda" (the routing demand of the
// open MRP events), the occupation analysis over ten weeks and every work centre, and the MRP
// events query (a typical filter, and every event up to the grid's row cap), the virtual stock
// of the item with the most dates and the event in detail, each beside a raw-SQL reference.
// Works on a copy of the database.
//   bench_crp BANCO.db [--inicio DDMMYYYY] [--perfil]
// Prints the time and the number of SQL statements sent for each.

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/eventos/EstoqueVirtualItem.h"
#include "crp/eventos/EventoDetalhado.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <climits>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace qor;
using namespace qor::crp;
using namespace qor::ocupacao;

namespace {

QTextStream out(stdout);

template <typename F>
qint64 Mede(Contexto& c, const QString& nome, F&& f)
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
    return ms;
}

// A measured reading beside its reference (the same rows read raw): the best of three runs of
// each, and their ratio.
template <typename F, typename R>
void ComReferencia(Contexto& c, const QString& nome, F&& f, R&& referencia)
{
    qint64 t = LLONG_MAX, ref = LLONG_MAX;
    for (int i = 0; i < 3; ++i) {
        t = std::min(t, Mede(c, nome, f));
        ref = std::min(ref, Mede(c, nome + QStringLiteral(" (referência)"), referencia));
    }
    out << QStringLiteral("%1: melhor %2 s, referência %3 s, razão %4\n")
               .arg(nome)
               .arg(t / 1000.0, 0, 'f', 3)
               .arg(ref / 1000.0, 0, 'f', 3)
               .arg(double(std::max<qint64>(t, 1)) / double(std::max<qint64>(ref, 1)), 0, 'f', 2);
}

// Every row of a statement read, each field touched.
int LeTudo(Contexto& c, const QString& sql)
{
    int n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo(), ++n)
        for (int i = 0; i < rs.totalCampos(); ++i)
            (void)rs.campo(i);
    return n;
}

void Abre(Contexto& c, const QString& arquivo)
{
    c.programa.codigoAplicacao = QStringLiteral("QORCRP");
    c.gTipoBanco = QStringLiteral("SQLITE");
    c.gSepDecimal = QStringLiteral(".");
    c.gMatricula = Pad(QStringLiteral("BENCH"), 15);
    c.gStringConexao = esquema::stringConexaoSqlite(arquivo);
    c.gBancoDados = plat::BancoDados::abre(c.gStringConexao);
    auto rs = c.bd().consulta(QStringLiteral("SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA'"
                                             " AND ATABS_CODIGO_ALFA = 'PARAM-SIS'"));
    const QString par = rs.eof() ? QString() : rs.texto(0);
    c.gEmpresa = par.mid(6, 2);
    c.gUnidade = Pad(par.mid(8, 8), 8);
}

FiltrosEventos Todos()
{
    FiltrosEventos f;
    f.aplicacaoIni = Pad(QString(), 15);
    f.aplicacaoFim = QString(15, QLatin1Char('Z'));
    f.produtoIni = Pad(QString(), 16);
    f.produtoFim = QString(16, QLatin1Char('Z'));
    f.procedenciaIni = QStringLiteral(" ");
    f.procedenciaFim = QStringLiteral("Z");
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede a carga de demanda do MRP, a ocupação e a consulta de eventos."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    p.addOption({QStringLiteral("inicio"), QStringLiteral("Necessidade inicial DDMMYYYY (padrão: hoje)."), QStringLiteral("data")});
    p.addOption({QStringLiteral("perfil"), QStringLiteral("Mostra o plano do SQLite de cada comando.")});
    p.addOption({QStringLiteral("detalhes"), QStringLiteral("Só a carga, a ocupação, a semana de eventos e os detalhes de um evento.")});
    p.process(app);
    QTextStream err(stderr);
    if (p.positionalArguments().size() != 1) {
        err << "Informe o arquivo do banco.\n";
        return 2;
    }
    QTemporaryDir dir;
    const QString copia = QDir(dir.path()).filePath(QStringLiteral("crp.db"));
    const QString original = p.positionalArguments().first();
    if (!QFile::copy(original, copia)) {
        err << "Não foi possível copiar " << original << "\n";
        return 1;
    }
    if (QFile::exists(original + QStringLiteral("-wal")))
        QFile::copy(original + QStringLiteral("-wal"), copia + QStringLiteral("-wal"));
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });

    try {
        Contexto c;
        Abre(c, copia);
        QDate ini = QDate::currentDate();
        if (p.isSet(QStringLiteral("inicio")))
            ini = QDate::fromString(p.value(QStringLiteral("inicio")), QStringLiteral("ddMMyyyy"));
        const QDate fim = ini.addDays(6 - ini.dayOfWeek() % 7 + 63); // ten calendar weeks
        const Filtros f = FiltrosDosCampos(ini.toString(QStringLiteral("ddMMyyyy")), fim.toString(QStringLiteral("ddMMyyyy")),
                                           QString(), QStringLiteral("ZZZZZZZZZZZZZZZ"));
        const auto semanas = CortaSemanas(ini, fim);
        out << "empresa " << c.gEmpresa << ", unidade " << c.gUnidade.trimmed() << ", necessidade de "
            << ini.toString(QStringLiteral("dd/MM/yyyy")) << " a " << fim.toString(QStringLiteral("dd/MM/yyyy")) << " ("
            << semanas.size() << " semanas); eventos: " << c.bd().consulta(QStringLiteral("SELECT COUNT(*) FROM PLNAEVEN")).texto(0)
            << "\n";

        FiltrosEventos tipico = Todos();
        tipico.inicioIni = f.dataIni;
        tipico.inicioFim = QDate::fromString(f.dataIni, QStringLiteral("yyyyMMdd")).addDays(6).toString(QStringLiteral("yyyyMMdd"));
        tipico.procedenciaIni = tipico.procedenciaFim = QStringLiteral("F");

        if (p.isSet(QStringLiteral("perfil"))) {
            for (const QString& sql : {SqlCarregaDemandaMrp(c, f.dataFim), SqlDemandaMrp(c, f, 1.0, false),
                                       SqlListaEventos(c, tipico), SqlContaComponentes(c, tipico)}) {
                out << sql << "\n";
                for (auto plano = c.bd().consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql); !plano.eof(); plano.proximo())
                    out << "  plano: " << plano.texto(3) << "\n";
            }
            return 0;
        }

        Mede(c, QStringLiteral("carga demanda"), [&]() -> QString {
            const auto r = CarregaDemandaMrp(c, f.dataFim);
            if (r.desfecho != DesfechoCarga::Ok)
                return QStringLiteral("FALHOU: ") + (r.erro ? r.erro->descricao() : QString());
            return QStringLiteral("%1 linhas excluídas, %2 incluídas").arg(r.excluidas).arg(r.incluidas);
        });
        QVector<QVector<QStringList>> grades;
        for (const Leitura l : {Leitura::Conjunto, Leitura::PorComando})
            Mede(c, l == Leitura::Conjunto ? QStringLiteral("ocupação (em conjunto)") : QStringLiteral("ocupação (um comando por subcentro)"),
                 [&] {
                     const auto r = ConsultaOcupacaoMrp(c, f, semanas, FatorOcupacao(c), l);
                     grades.append(GradeOcupacao(r));
                     int acima = 0;
                     for (const LinhaOcupacao& x : r.linhas)
                         acima += x.diferenca() < 0;
                     return QStringLiteral("%1 subcentros, %2 acima da capacidade").arg(r.linhas.size()).arg(acima);
                 });
        out << "as duas leituras dão a mesma grade: " << (grades.at(0) == grades.at(1) ? "sim" : "NÃO") << "\n";

        QVector<QVector<QStringList>> eventos;
        auto consulta = [&](const FiltrosEventos& fe, LeituraEventos l) {
            const auto r = ConsultaEventos(c, fe, Grade::kLimiteLinhasPadrao, l);
            eventos.append(GradeEventos(r));
            return QStringLiteral("%1 eventos (%2 planejados, %3 firmes), %4 produtos, %5 componentes%6")
                .arg(r.linhas.size())
                .arg(r.planejados)
                .arg(r.firmes)
                .arg(r.produtos)
                .arg(r.componentes)
                .arg(r.excedeu ? QStringLiteral(", limite da grade") : QString());
        };
        Mede(c, QStringLiteral("eventos, uma semana de início, procedência F (em conjunto)"),
             [&] { return consulta(tipico, LeituraEventos::Conjunto); });
        Mede(c, QStringLiteral("eventos, uma semana de início, procedência F (quatro leituras por evento)"),
             [&] { return consulta(tipico, LeituraEventos::PorLinha); });
        out << "as duas leituras dão a mesma grade: " << (eventos.at(0) == eventos.at(1) ? "sim" : "NÃO") << "\n";
        if (!p.isSet(QStringLiteral("detalhes")))
            Mede(c, QStringLiteral("eventos, todos até o limite da grade (em conjunto)"),
                 [&] { return consulta(Todos(), LeituraEventos::Conjunto); });

        // The virtual stock of the item with the most open orders and allocations.
        auto rsItem = c.bd().consulta(QStringLiteral(
            "SELECT AOPSF_COD_ITEM FROM CPRAOPSF WHERE AOPSF_DATA_TER = '00000000' GROUP BY AOPSF_COD_ITEM"
            " ORDER BY COUNT(*) DESC, AOPSF_COD_ITEM"));
        const QString item = rsItem.eof() ? QString() : rsItem.texto(0);
        ComReferencia(
            c, QStringLiteral("estoque virtual do item ") + item.trimmed(),
            [&] { return QStringLiteral("%1 datas").arg(LeEstoqueVirtualItem(c, item).size()); },
            [&] {
                return QStringLiteral("%1 datas").arg(LeTudo(
                    c, QStringLiteral("SELECT * FROM VIEWMPSESTQVITS WHERE COD_ITEM = ") + SqlTexto(Pad(item, 16)) +
                           QStringLiteral(" ORDER BY DATA")));
            });
        // The event in detail: the first event with a parent and a child.
        auto rsEvento = c.bd().consulta(QStringLiteral("SELECT MIN(AEVEN_NUM_EVENTO) FROM PLNAEVEN WHERE AEVEN_P_SUPERIOR <> '0000000000'"
                                                       " AND AEVEN_P_INFERIOR <> 0"));
        const QString evento = rsEvento.eof() ? QString() : rsEvento.texto(0);
        ComReferencia(
            c, QStringLiteral("evento detalhado ") + evento,
            [&] {
                const EventoDetalhado d = LeEventoDetalhado(c, evento);
                return QStringLiteral("pai %1, filho %2, entrega %3")
                    .arg(d.pai ? QStringLiteral("sim") : QStringLiteral("não"), d.filho ? QStringLiteral("sim") : QStringLiteral("não"),
                         d.entrega ? QStringLiteral("sim") : QStringLiteral("não"));
            },
            [&] {
                // One statement: the event, its delivery, parent and child rows, raw.
                const QString e = SqlTexto(evento);
                return QStringLiteral("%1 linhas").arg(LeTudo(
                    c, QStringLiteral("SELECT E.*, M.*, P.*, F.* FROM PLNAEVEN E"
                                      " LEFT JOIN VNDAMSET M ON M.AMSET_EMPRESA = E.AEVEN_EMPRESA AND M.AMSET_UNIDADE = E.AEVEN_UNIDADE"
                                      " AND M.AMSET_APLICACAO = E.AEVEN_APLICACAO AND M.AMSET_PRODUTO = E.AEVEN_PRODUTO"
                                      " AND M.AMSET_REV = E.AEVEN_REV_PRODUTO AND M.AMSET_ENTRE_CONT = E.AEVEN_DAT_ENT_P"
                                      " AND M.AMSET_PRIORIDADE = E.AEVEN_PRIORIDADE"
                                      " LEFT JOIN PLNAEVEN P ON P.AEVEN_EMPRESA = E.AEVEN_EMPRESA AND P.AEVEN_UNIDADE = E.AEVEN_UNIDADE"
                                      " AND P.AEVEN_NUM_EVENTO = E.AEVEN_P_SUPERIOR"
                                      " LEFT JOIN PLNAEVEN F ON F.AEVEN_EMPRESA = E.AEVEN_EMPRESA AND F.AEVEN_UNIDADE = E.AEVEN_UNIDADE"
                                      " AND F.AEVEN_NUM_EVENTO = substr('0000000000' || E.AEVEN_P_INFERIOR, -10)"
                                      " WHERE E.AEVEN_EMPRESA = ") +
                           SqlTexto(c.gEmpresa) + QStringLiteral(" AND E.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade) +
                           QStringLiteral(" AND E.AEVEN_NUM_EVENTO = ") + e));
            });
    } catch (const plat::Erro& e) {
        err << "Falha: " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
