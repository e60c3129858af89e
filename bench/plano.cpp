// Benchmark of the production-plan queries on a large plant: the plan by subcentre for every
// subcentre over one week of start dates, for the busiest subcentre with no date bound, and the
// first screenful of every subcentre with no date bound (by subcentre and by operation); the
// statement read in parts and the grid rows made as they come (as the screen does), then the
// description look-ups the printed report makes (one per subcentre); the plan by operation for
// every subcentre over a week and over a month, its kanban variant over a month, and the plan by
// order with its allocations over a month (each: its counts, its rows and, by order, its
// allocations, against its plain statements), each also to its first screenful. With --telas the
// three screens instead (by operation over a week and a month, kanban over a month, by order with
// its allocations over a month): from the click on "&Consultar" to the last row and to the first
// rows shown, beside the plain statements read raw.
// With --ordens the plan by order with its allocations alone.
//   bench_plano BANCO.db | --postgresql CONEXAO [--inicio DDMMYYYY] [--perfil | --telas | --ordens]
// Prints the time and the number of SQL statements sent for each, the best of three runs of the
// project and of the reference (the first run finds the pages cold).

#include "bench/GradeMinima.h"
#include "bench/Medida.h"
#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/CamposConsulta.h"
#include "platform/Mensagens.h"
#include "sfc/plano/PlanoOrdem.h"
#include "sfc/plano/PlanoOperacao.h"
#include "sfc/plano/PlanoSubcentro.h"
#include "sfc/plano/frmMovSFCPos.h"
#include "sfc/plano/frmMovSFCPpo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <climits>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;

namespace {

QTextStream out(stdout);

struct Resultado {
    int linhas = 0;
    QSet<QString> subcentros;
};

// The rows a screen shows first: its reading stops once this many rows came.
constexpr int kPrimeiraTela = 40;

// A plan read as its screen reads it, in parts: every row (`primeiraTela` false) or the
// first screenful.
template <typename Leitura>
int Le(Leitura& plano, const int& n, bool primeiraTela)
{
    if (primeiraTela)
        plano.leitura().le([&] { return n >= kPrimeiraTela; });
    else
        plano.leitura().leTudo();
    return n;
}

Resultado Plano(Contexto& c, const FiltroPlano& f, bool primeiraTela = false)
{
    Resultado r;
    LeituraPlanoSubcentro plano(c, f, [&](const LinhaPlano& l) {
        ++r.linhas;
        if (l.tipo == LinhaPlano::Ordem)
            r.subcentros.insert(l.celulas[0]);
    });
    Le(plano, r.linhas, primeiraTela);
    return r;
}

// The plan by operation as its screen reads it: the rows, counting as they come.
int PlanoOperacoes(Contexto& c, const FiltroPlano& f, bool kanban, bool primeiraTela = false)
{
    int n = 0;
    LeituraPlanoOperacao plano(c, f, kanban, [&](const LinhaOperacao&) { ++n; });
    return Le(plano, n, primeiraTela);
}

// The plan by order as its screen reads it: each part's allocations, then its rows.
int PlanoOrdens(Contexto& c, const FiltroPlanoOrdem& f, bool primeiraTela = false)
{
    int n = 0;
    LeituraPlanoOrdem plano(c, f, [&](const LinhaOrdem&) { ++n; });
    return Le(plano, n, primeiraTela);
}

// The first screenful of a plan: the time to its first rows, without a reference (the target
// is a time: under a second).
template <typename F>
void PrimeiraTela(Contexto& c, const QString& nome, F&& f)
{
    int n = 0;
    const bench::Tempo t = bench::MelhorDeTres(c, [&] { n = f(); });
    bench::Linha(out, nome + u", primeira tela"_s, t, bench::Tempo{}, u"%1 linhas"_s.arg(n));
}

// The first n rows of a statement read raw, each field touched ("N linhas").
QString LeInicio(Contexto& c, const QString& sql, int n = INT_MAX)
{
    int lidas = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof() && lidas < n; rs.proximo(), ++lidas)
        for (int i = 0; i < rs.totalCampos(); ++i)
            (void)rs.campo(i);
    return u"%1 linhas"_s.arg(lidas);
}

// The three screens as a user runs them: every status ticked, the start range given; each to its
// last row and to its first rows shown (bench::ComGrade), beside its plain statements read raw.
void Telas(Contexto& c, const FiltroPlano& semana, const FiltroPlano& mes, const FiltroPlanoOrdem& ordens)
{
    const auto datas = [](FormConsulta& f, const QString& de, const QString& ate) {
        for (const auto& [caixa, data] : {std::pair{u"txtDataInicial"_s, de}, std::pair{u"txtDataFinal"_s, ate}})
            DefineDigitosData(f.caixa(caixa), QDate::fromString(data, u"yyyyMMdd"_s).toString(u"ddMMyyyy"_s));
        f.marca(u"chkTipoRec2"_s)->setChecked(true);
    };
    const auto operacoes = [&](const QString& nome, frmMovSFCPos& tela, FiltroPlano f, bool kanban) {
        f.opcao = OpcaoData::InicioOperacao;
        datas(tela, f.dataInicial, f.dataFinal);
        const QString sql = SqlPlanoPorOperacao(c, f, kanban);
        bench::ComGrade(c, out, nome, 3, tela, [&] { return LeInicio(c, sql); }, [&](int n) { return LeInicio(c, sql, n); });
    };
    frmMovSFCPos pos(c);
    operacoes(u"tela do plano por operação, todos, uma semana"_s, pos, semana, false);
    operacoes(u"tela do plano por operação, todos, um mês"_s, pos, mes, false);
    frmMovSFCPok pok(c);
    operacoes(u"tela do plano por operação kanban, todos, um mês"_s, pok, mes, true);
    frmMovSFCPpo ppo(c);
    datas(ppo, ordens.dataInicial, ordens.dataFinal);
    ppo.marca(u"chkAlocacaoFO"_s)->setChecked(true);
    // The reference reads both plain statements: the allocations, then the operations.
    const QString alocacoes = SqlAlocacoesPlanoOrdem(c, ordens), plano = SqlPlanoPorOrdem(c, ordens);
    bench::ComGrade(
        c, out, u"tela do plano por OP com alocações, um mês"_s, 3, ppo,
        [&]() -> QString { return LeInicio(c, alocacoes) + u" de alocações, "_s + LeInicio(c, plano); },
        [&](int n) -> QString { return LeInicio(c, alocacoes) + u" de alocações, "_s + LeInicio(c, plano, n); });
}

} // namespace

int main(int argc, char** argv)
{
    // The screens run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a consulta do plano de produção por subcentro."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    p.addOption({u"inicio"_s, u"Início inicial DDMMYYYY (padrão: hoje)."_s, u"data"_s});
    p.addOption({u"perfil"_s, u"Mostra o plano do SQLite de cada comando."_s});
    p.addOption({u"telas"_s, u"Só as telas do plano por operação, kanban e por OP."_s});
    p.addOption({u"ordens"_s, u"Só o plano por OP com alocações."_s});
    bench::OpcaoPostgresql(p);
    p.process(app);
    QTextStream err(stderr);
    const QString planta = bench::PlantaInformada(p, err);
    if (planta.isEmpty())
        return 2;
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });
    QTemporaryDir dir;
    const QString copia = bench::CopiaDeTrabalho(planta, dir.path(), u"plano.db"_s, err);
    if (copia.isEmpty())
        return 1;
    try {
        Contexto c;
        bench::Abre(c, copia, QString(), QString(), false);
        c.programa.codigoAplicacao = u"QORSFC"_s;
        QDate ini = QDate::currentDate();
        if (p.isSet(u"inicio"_s))
            ini = QDate::fromString(p.value(u"inicio"_s), u"ddMMyyyy"_s);
        FiltroPlano semana;
        semana.opcao = OpcaoData::Inicio;
        semana.dataInicial = ini.toString(u"yyyyMMdd"_s);
        semana.dataFinal = ini.addDays(6).toString(u"yyyyMMdd"_s);
        semana.subcentroInicial = SubcentroFaixa(QString());
        semana.subcentroFinal = kSubcentroFinal;
        semana.status = {true, true, true};
        auto rs = c.bd().consulta(u"SELECT AOPFO_SUBCENTRO, COUNT(*) FROM CPRAOPFO WHERE AOPFO_EMPRESA = "_s +
                                  SqlTexto(c.gEmpresa) + u" GROUP BY AOPFO_SUBCENTRO ORDER BY 2 DESC"_s);
        const QString maior = rs.eof() ? QString() : rs.texto(0);
        FiltroPlano ocupado;
        ocupado.subcentroInicial = ocupado.subcentroFinal = SubcentroFaixa(maior);
        ocupado.status = {true, true, true};
        out << "empresa " << c.gEmpresa << ", unidade " << c.gUnidade.trimmed() << ", semana de "
            << DataBarras(semana.dataInicial) << ", subcentro mais ocupado " << maior.trimmed() << "\n";
        FiltroPlano mes = semana;
        mes.dataFinal = ini.addDays(30).toString(u"yyyyMMdd"_s);
        FiltroPlanoOrdem ordens = FiltroPlanoOrdem::todas();
        ordens.dataInicial = mes.dataInicial;
        ordens.dataFinal = mes.dataFinal;
        ordens.alocacoes = true;
        if (p.isSet(u"telas"_s)) {
            Telas(c, semana, mes, ordens);
            return 0;
        }
        if (p.isSet(u"perfil"_s)) {
            for (const FiltroPlano& f : {semana, ocupado}) {
                const QString sql = SqlPlanoPorSubcentro(c, f);
                out << sql << "\n";
                for (auto plano = c.bd().consulta(u"EXPLAIN QUERY PLAN "_s + sql); !plano.eof(); plano.proximo())
                    out << "  plano: " << plano.texto(3) << "\n";
            }
            return 0;
        }
        const auto mede = [&](const QString& nome, const FiltroPlano& f) {
            Resultado r;
            const bench::Tempo t = bench::MelhorDeTres(c, [&] { r = Plano(c, f); });
            // The same rows as one plain statement (the reference).
            const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
                for (auto x = c.bd().consulta(SqlPlanoPorSubcentro(c, f)); !x.eof(); x.proximo())
                    ;
            });
            bench::Linha(out, nome, t, ref, u"%1 linhas, %2 subcentros"_s.arg(r.linhas).arg(r.subcentros.size()));
            const bench::Tempo d = bench::Mede(c, [&] {
                for (const QString& s : r.subcentros)
                    ModEspMPS::DescricaoSubcentro(c, s);
            });
            bench::Linha(out, nome + u" - descrições do relatório"_s, d, bench::Tempo{});
        };
        const auto medeOrdens = [&] {
            int n = 0;
            const bench::Tempo t = bench::MelhorDeTres(c, [&] { n = PlanoOrdens(c, ordens); });
            // The reference reads both plain statements the screen needs: the operations and
            // their allocations.
            const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
                bench::LeTudo(c, SqlAlocacoesPlanoOrdem(c, ordens));
                bench::LeTudo(c, SqlPlanoPorOrdem(c, ordens));
            });
            bench::Linha(out, u"plano por OP com alocações, um mês"_s, t, ref, u"%1 linhas"_s.arg(n));
            PrimeiraTela(c, u"plano por OP com alocações, um mês"_s, [&] { return PlanoOrdens(c, ordens, true); });
        };
        if (p.isSet(u"ordens"_s)) {
            medeOrdens();
            return 0;
        }
        mede(u"plano por subcentro, todos, uma semana"_s, semana);
        PrimeiraTela(c, u"plano por subcentro, todos, uma semana"_s, [&] { return Plano(c, semana, true).linhas; });
        mede(u"plano por subcentro, o mais ocupado, sem datas"_s, ocupado);
        // Without dates every open operation of the plant is in the plan: only its first screen.
        FiltroPlano semDatas = semana;
        semDatas.dataInicial.clear();
        semDatas.dataFinal.clear();
        PrimeiraTela(c, u"plano por subcentro, todos, sem datas"_s, [&] { return Plano(c, semDatas, true).linhas; });
        semDatas.opcao = OpcaoData::InicioOperacao;
        PrimeiraTela(c, u"plano por operação, todos, sem datas"_s,
                     [&] { return PlanoOperacoes(c, semDatas, false, true); });

        const auto medeOperacoes = [&](const QString& nome, FiltroPlano f, bool kanban) {
            f.opcao = OpcaoData::InicioOperacao;
            int n = 0;
            const bench::Tempo t = bench::MelhorDeTres(c, [&] { n = PlanoOperacoes(c, f, kanban); });
            const bench::Tempo ref = bench::MelhorDeTres(c, [&] { bench::LeTudo(c, SqlPlanoPorOperacao(c, f, kanban)); });
            bench::Linha(out, nome, t, ref, u"%1 linhas"_s.arg(n));
            PrimeiraTela(c, nome, [&] { return PlanoOperacoes(c, f, kanban, true); });
        };
        medeOperacoes(u"plano por operação, todos, uma semana"_s, semana, false);
        medeOperacoes(u"plano por operação, todos, um mês"_s, mes, false);
        medeOperacoes(u"plano por operação kanban, todos, um mês"_s, mes, true);
        medeOrdens();
    } catch (const std::exception& e) {
        err << "erro: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
