// Benchmark of the production follow-up queries on a large plant: production by material family
// (by family, by family and item), by application at each level, the yearly performance of the
// orders, the monthly production by family and item over 24 months, the week's summary of every
// subcentre, the exploded orders and the order summary over every order (and the exploded
// orders' screen with its default filters, to its last row in the grid), and the shop-floor
// report queries (orders in process, production per hour by family
// and item, orders waiting 0 days, planned against reported hours by operation); each statement
// read and its rows merged as the screen does, against the plain read of the same statements.
// The orders waiting read only machines with their short name: the copy gets one for every
// machine of the work centres when it has none; a plant without report hours gets some (below).
//   bench_acompanhamento BANCO.db [--perfil] [--so TEXTO[,TEXTO...]]
//   bench_acompanhamento --postgresql "DRIVER=...;Database=..." [--so TEXTO[,TEXTO...]]
// Prints the time, the number of SQL statements sent and the ratio for each.

#include "bench/GradeMinima.h"
#include "bench/Medida.h"
#include "common/base/Contexto.h"
#include "sfc/acompanhamento/ProducaoAplicacao.h"
#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/acompanhamento/PerformanceAnual.h"
#include "sfc/acompanhamento/HorasSubcentro.h"
#include "sfc/acompanhamento/OrdensEspera.h"
#include "sfc/acompanhamento/OrdensExplodidas.h"
#include "sfc/acompanhamento/OrdensProcesso.h"
#include "sfc/acompanhamento/ResumoOrdens.h"
#include "sfc/acompanhamento/ProducaoHora.h"
#include "common/base/Datas.h"
#include "platform/Db.h"
#include "sfc/acompanhamento/ProducaoMensal.h"
#include "sfc/acompanhamento/ResumoSemana.h"
#include "sfc/acompanhamento/frmMovSFCPop.h"

#include <QDate>

#include <algorithm>

#include <QCommandLineParser>
#include <QApplication>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::bench;

namespace {

// Only the lines whose name holds one of these texts (--so, comma apart); all when empty.
QStringList gSo;

bool Medida(const QString& nome)
{
    return gSo.isEmpty() || std::any_of(gSo.cbegin(), gSo.cend(), [&](const QString& t) { return nome.contains(t); });
}

const QString kHora = u"3.3.5.2 produção/hora por família e item"_s;
const QString kEspera = u"3.3.5.3 OPs em espera (0 dias)"_s;

// The query measured against the plain read of its statement.
template <typename F>
void Mede(Contexto& c, QTextStream& out, const QString& nome, const QString& sql, F&& le, bool perfil)
{
    if (!Medida(nome))
        return;
    if (perfil) {
        for (const QString& s : sql.split(u";\n"_s)) {
            out << s << "\n";
            if (c.gTipoBanco == QLatin1String("SQLITE"))
                for (auto plano = c.bd().consulta(u"EXPLAIN QUERY PLAN "_s + s); !plano.eof(); plano.proximo())
                    out << "  plano: " << plano.texto(3) << "\n";
        }
        return;
    }
    long long linhas = 0;
    const Tempo t = MelhorDeTres(c, [&] { linhas = le(); });
    // Several statements are read one after the other (";" apart).
    const Tempo ref = MelhorDeTres(c, [&] {
        for (const QString& s : sql.split(u";\n"_s))
            LeTudo(c, s);
    });
    Linha(out, nome, t, ref, u"%1 linhas"_s.arg(linhas));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede o acompanhamento da produção por família de materiais e por aplicação."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.addOption({u"perfil"_s, u"Mostra os comandos (e o plano do SQLite) em vez de medi-los."_s});
    p.addOption({u"so"_s, u"Mede só as linhas cujo nome contém um dos textos (separados por vírgula)."_s, u"texto"_s});
    p.process(app);
    gSo = p.value(u"so"_s).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool perfil = p.isSet(u"perfil"_s);
    // The report hours and machine names the shop-floor lines need are written on the copy (on
    // PostgreSQL, tables kept aside and put back) only when those lines run.
    const bool grava = !perfil && (Medida(kHora) || Medida(kEspera));
    const QStringList guardadas =
        grava ? QStringList{u"GRLAMAQN"_s, u"CPRAAPOD"_s} : QStringList();
    return RodaNaCopia(p, u"acompanhamento.db"_s, guardadas, [&](Contexto& c, QTextStream& out, QTextStream&) {
        for (bool detalhado : {false, true}) {
            FiltroProducaoFamilia f;
            f.familiaFinal = u"ZZZZZZZZZZ"_s;
            f.itemFinal = u"ZZZZZZZZZZZZZZZZ"_s;
            f.detalhado = detalhado;
            Mede(c, out, detalhado ? u"3.3.4.2 produção por família e item"_s : u"3.3.4.2 produção por família"_s,
                 SqlProducaoFamilia(c, f), [&] { return ProducaoFamilia(c, f).linhas.size(); }, perfil);
        }
        for (int nivel : {PorAplicacao, PorItem, PorOrdem}) {
            FiltroProducaoAplicacao f;
            f.aplicacaoFinal = u"ZZZZZZZZZZZZZZZ"_s;
            f.itemFinal = u"ZZZZZZZZZZZZZZZZ"_s;
            f.nivel = nivel;
            const QString nomes[3] = {u"aplicação"_s, u"aplicação/item"_s, u"aplicação/OP/item"_s};
            Mede(c, out, u"3.3.4.3 produção por "_s + nomes[nivel], SqlProducaoAplicacao(c, f),
                 [&] { return ProducaoAplicacao(c, f).linhas.size(); }, perfil);
        }
        // The view of the yearly performance exists from schema version 20 on.
        const QString ano = QString::number(QDate::currentDate().year());
        Mede(c, out, u"3.3.4.4 performance anual "_s + ano, SqlPerformanceAnual(c, ano),
             [&] { return PerformanceAnual(c, ano).size(); }, perfil);

        FiltroProcesso processo{u"0000000000"_s, u"9999999999"_s, false, {}, {}};
        Mede(c, out, u"3.3.5.1 OPs em processo com apontamento"_s, SqlOrdensProcesso(c, processo),
             [&] { return OrdensEmProcesso(c, processo, DataServidor(c)).geral.ordens; }, perfil);
        // A plant written before the generator gave its reports hours has almost no CPRAAPOD rows:
        // the copy gives eight hours to each report alone on its machine at its start (a report
        // sharing that moment would take the hours of all of them).
        if (grava && PrimeiroValor(c, u"SELECT COUNT(*) FROM CPRAAPOD"_s).toLongLong() < 100) {
            plat::Transacao t(c.bd());
            c.bd().executa(u"INSERT INTO CPRAAPOD (AAPOD_MAQUINA, AAPOD_DATA_INICIO, AAPOD_HORA_INICIO, AAPOD_DATA_APON, AAPOD_QTD_HORAS)"
                " SELECT AAPON_MAQUINA, AAPON_DATA_INICIO, AAPON_HORA_INICIO, AAPON_DATA_CAD, 8 FROM CPRAAPON A"
                " WHERE NOT EXISTS (SELECT 1 FROM CPRAAPOD WHERE AAPOD_MAQUINA = A.AAPON_MAQUINA AND AAPOD_DATA_INICIO ="
                " A.AAPON_DATA_INICIO AND AAPOD_HORA_INICIO = A.AAPON_HORA_INICIO AND AAPOD_DATA_APON = A.AAPON_DATA_CAD)"
                " GROUP BY AAPON_MAQUINA, AAPON_DATA_INICIO, AAPON_HORA_INICIO, AAPON_DATA_CAD HAVING COUNT(*) = 1"_s);
            t.confirma();
            out << "CPRAAPOD: " << PrimeiroValor(c, u"SELECT COUNT(*) FROM CPRAAPOD"_s) << " linhas\n";
        }
        FiltroProducaoHora hora;
        hora.familiaFinal = u"ZZZZZZZZZZ"_s;
        hora.itemFinal = u"ZZZZZZZZZZZZZZZZ"_s;
        hora.detalhado = true;
        Mede(c, out, kHora, SqlProducaoHora(c, hora, FatorHorasPlanejamento(c)),
             [&] { return ProducaoHora(c, hora).linhas.size(); }, perfil);
        if (grava) {
            plat::Transacao t(c.bd());
            c.bd().executa(u"INSERT INTO GRLAMAQN (EMPRESA, UNIDADE, RECURSO, ABREV_RECURSO) SELECT DISTINCT ACCTR_EMPRESA,"
                                          " ACCTR_UNIDADE, ACCTR_MAQUINA, 'MAQUINA ' || ACCTR_MAQUINA FROM CPRACCTR WHERE NOT EXISTS"
                                          " (SELECT 1 FROM GRLAMAQN WHERE EMPRESA = ACCTR_EMPRESA AND UNIDADE = ACCTR_UNIDADE"
                                          " AND RECURSO = ACCTR_MAQUINA)"_s);
            t.confirma();
        }
        FiltroEspera espera{u"0000000000"_s, u"9999999999"_s, QString(15, QLatin1Char(' ')),
                            QString(15, QLatin1Char('Z')), 0};
        Mede(c, out, kEspera, SqlOrdensEspera(c, espera),
             [&] { return OrdensEmEspera(c, espera).lidos; }, perfil);
        FiltroHorasSubcentro horas;
        horas.subcentroInicial = QString(15, QLatin1Char(' '));
        horas.subcentroFinal = QString(15, QLatin1Char('Z'));
        horas.nivel = PorOperacao;
        Mede(c, out, u"3.3.5.4 horas por subcentro/OP/operação"_s, SqlHorasSubcentro(c, horas, FatorHorasPlanejamento(c)),
             [&] { return HorasPorSubcentro(c, horas).linhas.size(); }, perfil);
        // Every order with the runs of all of them, and the summary of every order: the screens'
        // statements as they send them.
        {
            FiltroExplodidas f;
            f.aplicacaoFinal = QString(15, QLatin1Char('Z'));
            f.itemFinal = QString(16, QLatin1Char('Z'));
            f.status = {true, true, true};
            const QString lista = SqlOrdensExplodidas(c, f), geradas = SqlOrdensDaGeracao(c, f);
            Mede(c, out, u"3.3.4.5 OPs explodidas, todas"_s, lista + u";\n"_s + geradas,
                 [&] { return LeTudo(c, lista) + LeTudo(c, geradas); }, perfil);
            // The screen with its default filters (open and in-process orders of every
            // application and item): the query to its last row in the grid, beside the same
            // two statements read raw and that read plus the least grid of the texts it showed.
            if (!perfil && Medida(u"3.3.4.5 tela"_s)) {
                frmMovSFCPop tela(c);
                FiltroExplodidas padrao = f;
                padrao.status = {true, true, false};
                const QString l = SqlOrdensExplodidas(c, padrao), g = SqlOrdensDaGeracao(c, padrao);
                // Its first screenful beside the first orders of the list as the server sends them.
                ComGrade(c, out, u"3.3.4.5 tela, filtros padrão"_s, 3, tela,
                         [&] { return u"%1 linhas lidas"_s.arg(LeTudo(c, l) + LeTudo(c, g)); },
                         [&](int n) {
                             int lidas = 0;
                             for (auto rs = c.bd().consultaEmFluxo(l); !rs.eof() && lidas < n; rs.proximo())
                                 ++lidas;
                             return u"%1 OPs lidas em fluxo"_s.arg(lidas);
                         });
            }
            FiltroResumoOrdens r;
            r.aplicacaoFinal = QString(15, QLatin1Char('Z'));
            const QString resumo = SqlResumoOrdens(CondicaoResumoOrdens(c, r), QDate::currentDate().toString(u"yyyyMMdd"_s));
            Mede(c, out, u"3.3.4.7 resumo de todas as OPs"_s, resumo, [&] { return LeTudo(c, resumo); }, perfil);
        }
        // Detailed by item, by start date, over the 24 months before this one.
        {
            FiltroProducaoMensal f;
            f.familiaFinal = u"ZZZZZZZZZZ"_s;
            f.itemFinal = u"ZZZZZZZZZZZZZZZZ"_s;
            f.detalhado = true;
            const QDate mes(QDate::currentDate().year(), QDate::currentDate().month(), 1);
            f.inicioInicial = mes.addMonths(-24).toString(u"yyyyMMdd"_s);
            f.inicioFinal = mes.addDays(-1).toString(u"yyyyMMdd"_s);
            Mede(c, out, u"3.3.4.6 produção mensal por item, 24 meses"_s, SqlProducaoMensal(c, f),
                 [&] { return ProducaoMensal(c, f).linhas.size(); }, perfil);
        }
        // Every subcentre over the week in which most orders start.
        {
            const QString semana = PrimeiroValor(
                c, u"SELECT SUBSTR(ACALE_PERIODO, 2, 2) || ACALE_ANO2 FROM CPRACALE, CPRAOPSF WHERE AOPSF_DATA_INI = "
                                  "ACALE_DATA GROUP BY ACALE_PERIODO, ACALE_ANO2 ORDER BY COUNT(*) DESC, 1"_s);
            FiltroResumoSemana f{DiasDaSemana(c, semana), QString(15, QLatin1Char(' ')), QString(15, QLatin1Char('Z'))};
            Mede(c, out, u"3.3.4.1 resumo da semana "_s + semana + u", todos os subcentros"_s,
                 SqlOrdensDaSemana(c, f) + u";\n"_s + SqlProducaoDaSemana(c, f),
                 [&] { return ResumoSemana(c, f).subcentros.size(); }, perfil);
        }
        return 0;
    });
}
