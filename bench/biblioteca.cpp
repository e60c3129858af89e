// Benchmark of the planning library on a large plant: the routing demand of every open MSV
// delivery (the batch form for all of them, the per-date routine for a sample) and the
// rescheduling of every open production order (the orders handed over at once, in units of work).
// Each is paired with the same work as plain set-based SQL on the same file (bench/Medida.h: the
// routing demand's insert with the summary kept as the batch keeps it); the rescheduling and its
// reference run in alternated rounds, and the line gives their medians.
// Works on a copy of a SQLite database; on PostgreSQL (--postgresql) in the database itself,
// leaving it as it found it: the tables it changes (of the orders' tables, the company and unit's
// rows) are copied first and put back at the end (after a failure too; a copy left by a run that
// was killed is put back before anything else).
//   bench_biblioteca BANCO.db [--empresa 01 --unidade UN01] [--amostra 2000] [--rodadas 3]
//   bench_biblioteca --postgresql "DRIVER={PostgreSQL Unicode};..." [...]

#include "Medida.h"

#include "common/base/Contexto.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/base/Sql.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using bench::EmpresaUnidade;

namespace {

struct Ordem {
    QString op, data, hora;
};

// The routing demand of the open deliveries (contracted up to a date, when given) as one
// INSERT ... SELECT of their primary routing, rows not already there.
QString SqlDemandaReferencia(const Contexto& c, const QString& ateData)
{
    QString sql = u"INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
        " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) SELECT DISTINCT AMSET_EMPRESA, AMSET_UNIDADE,"
        " AMSET_APLICACAO, AFOSC_COD_ITEM, AFOSC_REV_ITEM, AMSET_ENTRE_CONT, AFOSC_OPERACAO, AFOSC_SUBCENTRO,"
        " AFOSC_PREPARACAO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR FROM VNDAMSET, ENGAFOSC WHERE "_s +
                  EmpresaUnidade(c, "AMSET") + u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"_s;
    if (!ateData.isEmpty())
        sql += u" AND AMSET_ENTRE_CONT <= "_s + SqlTexto(ateData);
    return sql + u" AND AFOSC_PRIO_SCT = '00' AND AMSET_PRODUTO = AFOSC_COD_ITEM AND AMSET_REV = AFOSC_REV_ITEM"
                     " AND NOT EXISTS (SELECT CODIGOEMP FROM DEMANDAMSV WHERE CODIGOEMP = AMSET_EMPRESA"
                     " AND CODIGOUNIDADE = AMSET_UNIDADE AND APLICACAO = AMSET_APLICACAO AND PRODUTO = AMSET_PRODUTO"
                     " AND REVISAO = AMSET_REV AND PERIODO = AMSET_ENTRE_CONT AND OPERACAO = AFOSC_OPERACAO)"_s;
}

// The reference's insert as the batch writes on SQLite: the demand summary's per-row triggers
// off while it inserts, the summary computed once afterwards (when it inserted anything) and the
// triggers put back, inside the caller's transaction. PostgreSQL's triggers run once a statement,
// as the project leaves them there: the insert alone.
long long InsereReferencia(Contexto& c, const QString& sql)
{
    if (Tipo(c) == TipoBanco::Postgresql)
        return c.bd().executa(sql);
    esquema::suspendeResumoDemanda(c.bd(), esquema::Motor::SQLite);
    const long long n = c.bd().executa(sql);
    if (n > 0)
        esquema::recalculaResumoDemanda(c.bd());
    esquema::retomaResumoDemanda(c.bd(), esquema::Motor::SQLite);
    return n;
}

long long Conta(Contexto& c, const QString& tabela)
{
    return c.bd().consulta(u"SELECT COUNT(*) FROM "_s + tabela).campo(0).toLongLong();
}

// A digest of what the rescheduling writes (the operations' starts and limits, the orders'
// need dates) over the company and unit, to compare two runs on the same plant and engine.
QString AssinaturaReprogramacao(Contexto& c)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    for (const QString& sql : QStringList{
             u"SELECT AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_DATA_INI, AOPFO_HORA_INI FROM CPRAOPFO"
                         " WHERE "_s + EmpresaUnidade(c, "AOPFO") + u" ORDER BY 1, 2, 3"_s,
          u"SELECT OP, OPERACAO, PRIORIDADE, DATALIMITE, HORALIMITE FROM INFOOPFO WHERE CODIGOEMP = "_s +
              SqlTexto(c.gEmpresa) + u" AND CODIGOUNIDADE = "_s + SqlTexto(c.gUnidade) +
              u" ORDER BY 1, 2, 3"_s,
          u"SELECT AOPSF_NUM_OP, AOPSF_DATA_NEC FROM CPRAOPSF WHERE "_s + EmpresaUnidade(c, "AOPSF") +
              u" ORDER BY 1"_s})
        for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
            for (int i = 0; i < rs.totalCampos(); ++i)
                h.addData((rs.texto(i).trimmed() + QLatin1Char('|')).toUtf8());
    return QString::fromLatin1(h.result().toHex().left(12));
}

// The operations of the orders the statement abertas selects, with the columns the rescheduling
// reads (hours from the lot, the item's cycle, the limit; the start and the need date as held,
// which tell it the rows that change, the only ones it writes), in the order it lays them.
QString SqlOperacoesAbertas(const Contexto& c, const QString& abertas)
{
    return u"SELECT AOPFO_OPERACAO, AOPFO_PRIO_SCT, DATALIMITE, HORALIMITE, AOPSF_COD_ITEM, AOPSF_DATA_INI,"
                          " (AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) * 1.0 / AOPFO_LOT_PRODUCAO * AOPFO_EXECUCAO"
                          " + AOPFO_PREPARACAO, (SELECT APEST_CICLO_FAB FROM ADMAPEST WHERE APEST_EMPRESA = AOPSF_EMPRESA"
                          " AND APEST_UNIDADE = AOPSF_UNIDADE AND APEST_COD_ITEM = AOPSF_COD_ITEM), AOPSF_NUM_OP,"
                          " AOPFO_DATA_INI, AOPFO_HORA_INI, AOPSF_DATA_NEC"
                          " FROM CPRAOPSF, CPRAOPFO, INFOOPFO WHERE "_s +
           EmpresaUnidade(c, "AOPSF") + u" AND AOPSF_NUM_OP IN ("_s + abertas +
           u") AND AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP"
                          " AND AOPFO_LOT_PRODUCAO <> 0 AND CODIGOEMP = AOPFO_EMPRESA AND CODIGOUNIDADE = AOPFO_UNIDADE"
                          " AND OP = AOPFO_NUM_OP AND OPERACAO = AOPFO_OPERACAO AND PRIORIDADE = AOPFO_PRIO_SCT"
                          " ORDER BY AOPSF_NUM_OP, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_OPERACAO, AOPFO_PRIO_SCT"_s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a demanda do MSV e a reprogramação de OPs."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    bench::OpcaoPostgresql(p);
    p.addOption({u"empresa"_s, u"Empresa (padrão: a do parâmetro do sistema)."_s, u"e"_s});
    p.addOption({u"unidade"_s, u"Unidade (padrão: a do parâmetro do sistema)."_s, u"u"_s});
    p.addOption({u"amostra"_s, u"Entregas da medida da rotina por data (padrão 2000)."_s,
                 u"n"_s, u"2000"_s});
    p.addOption({u"so-reprogramacao"_s, u"Só mede a reprogramação das OPs."_s});
    p.addOption({u"rodadas"_s,
                 u"Rodadas da reprogramação e da sua referência, alternadas; dá as medianas (padrão 3)."_s,
                 u"n"_s, u"3"_s});
    p.addOption({u"so-lote"_s,
                 u"Só mede a demanda em lote; a passada sem nada a incluir repete n vezes (padrão 1)."_s,
                 u"n"_s, u"1"_s});
    p.addOption({u"sqlite-padrao"_s,
                 u"Abre o banco com os ajustes padrão do SQLite (para medir os da camada de dados)."_s});
    p.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString planta = bench::PlantaInformada(p, err);
    if (planta.isEmpty())
        return 2;
    const bool pg = bench::EhConexao(planta);

    // A copy, so the plant stays as it was generated.
    QTemporaryDir dir;
    const QString copia = bench::CopiaDeTrabalho(planta, dir.path(), u"bench.db"_s, err);
    if (copia.isEmpty())
        return 1;

    long long mensagens = 0;
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        if (++mensagens <= 5)
            err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });

    try {
        Contexto c;
        bench::Abre(c, copia, p.value(u"empresa"_s), p.value(u"unidade"_s),
                    p.isSet(u"sqlite-padrao"_s));
        out << "banco " << c.gTipoBanco << ", empresa " << c.gEmpresa << ", unidade " << c.gUnidade.trimmed() << "\n";
        const bool todas = !p.isSet(u"so-reprogramacao"_s);
        const int rodadas = std::max(1, p.value(u"rodadas"_s).toInt());
        // The routing demand is written only by the lines before the rescheduling: put back only
        // when they run (a whole table of half a million rows deleted and inserted again). The
        // orders' tables are guarded by the company and unit's rows, of which only those that
        // differ at the end are put back: each reference writes back what its rescheduling
        // changed, so what is left is the release dates the run clears. Deleted and inserted
        // again whole, the three tables were left twice their size in dead rows after every run,
        // and the next runs (anyone's, until a vacuum) read and wrote a table of another shape.
        std::unique_ptr<bench::GuardaTabelas> guarda;
        if (pg)
            guarda = std::make_unique<bench::GuardaTabelas>(
                c, todas ? QStringList{u"DEMANDAMSV"_s} : QStringList(), out,
                bench::OrdensDaEmpresaUnidade(c));

        // ---- Routing demand of the open deliveries: the batch form for all of them on an empty
        // table, then again with nothing to add; reference: one INSERT ... SELECT.
        std::vector<ModEspMPS::EntregaDemanda> entregas;
        for (auto rs = c.bd().consulta(
                 u"SELECT DISTINCT AMSET_ENTRE_CONT, AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV FROM VNDAMSET"
                                " WHERE "_s +
                 EmpresaUnidade(c, "AMSET") +
                 u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' ORDER BY AMSET_ENTRE_CONT"_s);
             !rs.eof(); rs.proximo())
            entregas.push_back({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)});
        const QString apaga = u"DELETE FROM DEMANDAMSV"_s;
        if (todas)
            c.bd().executa(apaga);
        const bool soLote = p.isSet(u"so-lote"_s);
        const int passadas = 1 + std::max(1, soLote ? p.value(u"so-lote"_s).toInt() : 1);
        for (int passada = 1; todas && passada <= passadas; ++passada) {
            long long linhas = 0;
            const bench::Tempo projeto = bench::Mede(c, [&] { linhas = ModEspMPS::AtualizaDemandaMSVLote(c, entregas); });
            const long long total = Conta(c, u"DEMANDAMSV"_s);
            // The reference on the same table as the project found it.
            long long linhasRef = 0;
            bench::Tempo referencia;
            {
                plat::Transacao t(c.bd());
                if (passada == 1)
                    c.bd().executa(apaga);
                referencia = bench::Mede(c, [&] { linhasRef = InsereReferencia(c, SqlDemandaReferencia(c, QString())); });
                if (passada == 1)
                    t.confirma(); // the second pass finds the rows of the reference
            }
            bench::Linha(out,
                         passada == 1 ? u"demanda MSV em lote (datas de entrega abertas, tabela vazia)"_s
                                      : u"demanda MSV em lote (novamente, nada a incluir)"_s,
                         projeto, referencia,
                         u"%1 datas, %2 linhas incluídas, %3 na tabela; referência %4 linhas"_s
                             .arg(entregas.size())
                             .arg(linhas)
                             .arg(total)
                             .arg(linhasRef));
        }

        if (soLote)
            return 0;

        // ---- The per-date routine for the first dates (a sample), on an empty table.
        {
            const size_t n = todas ? std::min<size_t>(entregas.size(), p.value(u"amostra"_s).toULong()) : 0;
            if (n > 0) {
                const QString ate = entregas[n - 1].data;
                size_t k = n;
                while (k < entregas.size() && entregas[k].data == ate)
                    ++k; // whole dates, so that the reference takes the same deliveries
                c.bd().executa(apaga);
                long long falhas = 0;
                // Each call is one user's edit of a delivery: its own time counts (the median and
                // the slowest beside the whole).
                std::vector<double> porData;
                porData.reserve(k);
                const bench::Tempo projeto = bench::Mede(c, [&] {
                    QElapsedTimer relogio;
                    for (size_t i = 0; i < k; ++i) {
                        relogio.start();
                        if (!ModEspMPS::AtualizaDemandaMSV(c, entregas[i].data, entregas[i].aplicacao, entregas[i].produto,
                                                           entregas[i].revisao))
                            ++falhas;
                        porData.push_back(double(relogio.nsecsElapsed()) / 1e6);
                    }
                });
                std::sort(porData.begin(), porData.end());
                const long long total = Conta(c, u"DEMANDAMSV"_s);
                long long linhasRef = 0;
                bench::Tempo referencia;
                {
                    plat::Transacao t(c.bd());
                    c.bd().executa(apaga);
                    referencia = bench::Mede(c, [&] { linhasRef = InsereReferencia(c, SqlDemandaReferencia(c, ate)); });
                }
                bench::Linha(out, u"demanda MSV por data (amostra)"_s, projeto, referencia,
                             u"%1 datas, %2 linhas; uma data: mediana %3 ms, máximo %4 ms; referência %5 linhas%6"_s
                                 .arg(k)
                                 .arg(total)
                                 .arg(QString::number(porData[porData.size() / 2], 'f', 2),
                                      QString::number(porData.back(), 'f', 2))
                                 .arg(linhasRef)
                                 .arg(falhas ? u", %1 datas com falha"_s.arg(falhas) : QString()));
            }
        }

        // ---- Rescheduling of the open orders from their own start. Only orders not yet released
        // count as open; the copy has every order that has not ended un-released, so that the
        // whole order book is rescheduled.
        const int desfeitas = c.bd().executa(
            u"UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '00000000' WHERE AOPSF_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
            u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
            u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                           " AND AOPSF_DATA_EFET <> '00000000'"_s);
        if (desfeitas > 0)
            out << "  OPs liberadas tratadas como abertas " << (pg ? "até o fim da medida" : "na cópia") << ": "
                << desfeitas << "\n";
        std::vector<Ordem> ordens;
        for (auto rs = c.bd().consulta(u"SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_HORA_INI FROM CPRAOPSF"
                                                      " WHERE AOPSF_EMPRESA = "_s +
                                       SqlTexto(c.gEmpresa) + u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                                       u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                                      " AND AOPSF_DATA_EFET = '00000000' ORDER BY AOPSF_NUM_OP"_s);
             !rs.eof(); rs.proximo())
            ordens.push_back({rs.texto(0), rs.texto(1).trimmed(), rs.texto(2).trimmed()});
        const long long operacoes =
            c.bd()
                .consulta(u"SELECT COUNT(*) FROM CPRAOPFO, CPRAOPSF WHERE AOPFO_EMPRESA = AOPSF_EMPRESA"
                                         " AND AOPFO_UNIDADE = AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP"
                                         " AND AOPSF_EMPRESA = "_s +
                          SqlTexto(c.gEmpresa) + u" AND AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                          u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                         " AND AOPSF_DATA_EFET = '00000000'"_s)
                .campo(0)
                .toLongLong();
        {
            std::vector<ModEspMPS::OrdemReprogramada> lote;
            lote.reserve(ordens.size());
            for (const Ordem& o : ordens)
                lote.push_back({o.op, QString(), o.data, o.hora, QString(), QString()});
            // Reference: the same reads and writes set-based. The operations of every open order
            // with the columns the rescheduling reads, in one statement, every field taken (laying
            // them out is one pass in memory, left out); then the rows the rescheduling changed,
            // written back as they were before it from tables of their values kept beforehand (not
            // timed): one statement a table, one transaction. The same rows change the same way (a
            // moved start leaves its place in every index on it for another), which a value written
            // over itself would not show; rows the rescheduling left as they were are not written.
            // On SQLite a start that keeps its date is written by its hour alone, in a statement of
            // its own: there setting an indexed column moves the row's entries in its indexes even
            // when the value stays (a date written over itself costs several times the hour alone).
            // PostgreSQL finds the indexed value unchanged by itself: one statement a table.
            struct Escrita {
                QString tabela, prefixo, chave, valores, condicao;
                QString mantida; // a column of valores many rows keep: those are written without it
            };
            const std::vector<Escrita> escritas{
                {u"CPRAOPFO"_s, u"AOPFO"_s, u"AOPFO_NUM_OP|AOPFO_OPERACAO|AOPFO_PRIO_SCT"_s,
                 u"AOPFO_DATA_INI|AOPFO_HORA_INI"_s, u" AND AOPFO_LOT_PRODUCAO <> 0"_s,
                 u"AOPFO_DATA_INI"_s},
                {u"INFOOPFO"_s, QString(), u"OP|OPERACAO|PRIORIDADE"_s,
                 u"DATALIMITE|HORALIMITE"_s, QString(), QString()},
                {u"CPRAOPSF"_s, u"AOPSF"_s, u"AOPSF_NUM_OP"_s,
                 u"AOPSF_DATA_NEC"_s, QString(), QString()}};
            const QString abertas = u"SELECT AOPSF_NUM_OP FROM CPRAOPSF WHERE "_s + EmpresaUnidade(c, "AOPSF") +
                                    u" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000'"
                                                   " AND AOPSF_DATA_EFET = '00000000'"_s;
            const auto colunas = [](const Escrita& e) {
                const QStringList eu = e.prefixo.isEmpty() ? QStringList{u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s}
                                                           : QStringList{e.prefixo + u"_EMPRESA"_s,
                                                                         e.prefixo + u"_UNIDADE"_s};
                return std::pair{eu + e.chave.split(QLatin1Char('|')), e.valores.split(QLatin1Char('|'))};
            };
            // "T.A = B.A AND ..." over the columns.
            const auto iguais = [](const QStringList& cols, const QString& a, const QString& b) {
                QStringList r;
                for (const QString& col : cols)
                    r << a + QLatin1Char('.') + col + u" = "_s + b + QLatin1Char('.') + col;
                return r.join(u" AND "_s);
            };
            // Rounds: the rescheduling, then its reference, which leaves the rows as the round found
            // them (the next round reschedules the same orders from the same starts).
            std::vector<bench::Tempo> projetos, referencias;
            QStringList assinaturas, mudancas;
            long long lidas = 0, falhas = 0;
            for (int rodada = 1; rodada <= rodadas; ++rodada) {
                for (size_t i = 0; i < escritas.size(); ++i) {
                    const Escrita& e = escritas[i];
                    const auto [chave, valores] = colunas(e);
                    c.bd().executa(u"CREATE TEMP TABLE BENCH_ANTES%1 AS SELECT "_s.arg(i) +
                                   (chave + valores).join(u", "_s) + u" FROM "_s + e.tabela +
                                   u" WHERE "_s + chave[0] + u" = "_s + SqlTexto(c.gEmpresa) +
                                   u" AND "_s + chave[1] + u" = "_s + SqlTexto(c.gUnidade) + e.condicao +
                                   u" AND "_s + chave[2] + u" IN ("_s + abertas + u")"_s);
                }
                const bench::Tempo projeto = bench::Mede(c, [&] {
                    if (ModEspMPS::ReprogramaOrdens(c, lote) != ModEspMPS::Reprogramacao::Ok)
                        ++falhas;
                });
                assinaturas << AssinaturaReprogramacao(c);
                QStringList mudadas;
                for (size_t i = 0; i < escritas.size(); ++i) {
                    const auto [chave, valores] = colunas(escritas[i]);
                    const QString antes = u"BENCH_ANTES%1"_s.arg(i);
                    c.bd().executa(u"DELETE FROM "_s + antes + u" WHERE EXISTS (SELECT 1 FROM "_s +
                                   escritas[i].tabela + u" WHERE "_s +
                                   iguais(chave + valores, escritas[i].tabela, antes) + u")"_s);
                    mudadas << QString::number(Conta(c, antes));
                    if (pg || escritas[i].mantida.isEmpty())
                        continue;
                    // The rows that keep that column, apart.
                    const QString mesma = u" WHERE EXISTS (SELECT 1 FROM "_s + escritas[i].tabela +
                                          u" WHERE "_s +
                                          iguais(chave + QStringList{escritas[i].mantida}, escritas[i].tabela, antes) +
                                          u")"_s;
                    c.bd().executa(u"CREATE TEMP TABLE "_s + antes + u"M AS SELECT * FROM "_s + antes + mesma);
                    c.bd().executa(u"DELETE FROM "_s + antes + mesma);
                }
                mudancas << mudadas.join(u", "_s);
                lidas = 0;
                const bench::Tempo referencia = bench::Mede(c, [&] {
                    for (auto rs = c.bd().consulta(SqlOperacoesAbertas(c, abertas)); !rs.eof(); rs.proximo()) {
                        for (int i = 0; i < rs.totalCampos(); ++i)
                            (void)rs.texto(i);
                        ++lidas;
                    }
                    plat::Transacao t(c.bd());
                    for (size_t i = 0; i < escritas.size(); ++i) {
                        const auto [chave, valores] = colunas(escritas[i]);
                        const auto grava = [&](const QString& antes, const QString& semColuna) {
                            QStringList sets;
                            for (const QString& v : valores)
                                if (v != semColuna)
                                    sets << v + u" = "_s + antes + QLatin1Char('.') + v;
                            c.bd().executa(u"UPDATE "_s + escritas[i].tabela + u" SET "_s +
                                           sets.join(u", "_s) + u" FROM "_s + antes +
                                           u" WHERE "_s + iguais(chave, escritas[i].tabela, antes));
                        };
                        grava(u"BENCH_ANTES%1"_s.arg(i), QString());
                        if (!pg && !escritas[i].mantida.isEmpty())
                            grava(u"BENCH_ANTES%1M"_s.arg(i), escritas[i].mantida);
                    }
                    t.confirma();
                });
                for (size_t i = 0; i < escritas.size(); ++i) {
                    c.bd().executa(u"DROP TABLE BENCH_ANTES%1"_s.arg(i));
                    if (!pg && !escritas[i].mantida.isEmpty())
                        c.bd().executa(u"DROP TABLE BENCH_ANTES%1M"_s.arg(i));
                }
                projetos.push_back(projeto);
                referencias.push_back(referencia);
                if (rodadas > 1)
                    out << "  rodada " << rodada << ": projeto " << QString::number(projeto.s, 'f', 3) << " s, referência "
                        << QString::number(referencia.s, 'f', 3) << " s, razão "
                        << QString::number(projeto.s / referencia.s, 'f', 2) << "\n";
            }
            // The medians of the project's and the reference's times, and of the rounds' ratios (a
            // round's two runs are seconds apart: on a loaded machine a steadier figure than either
            // median alone).
            const auto mediana = [](std::vector<bench::Tempo> v) {
                std::sort(v.begin(), v.end(), [](const bench::Tempo& a, const bench::Tempo& b) { return a.s < b.s; });
                return v[v.size() / 2];
            };
            std::vector<double> razoes;
            for (size_t i = 0; i < projetos.size(); ++i)
                razoes.push_back(referencias[i].s > 0 ? projetos[i].s / referencias[i].s : 0);
            std::sort(razoes.begin(), razoes.end());
            const bench::Tempo projeto = mediana(projetos);
            // A value every round gave, or all of them, marked.
            const auto unica = [](const QStringList& l) {
                return l.count(l.first()) == l.size() ? l.first() : l.join(u" / "_s) + u" (DIFEREM)"_s;
            };
            bench::Linha(out, u"reprogramação das OPs abertas"_s, projeto, mediana(referencias),
                         u"%1 OPs, %2 operações, %3 comandos por OP%4, assinatura das datas %5;"
                                        " linhas mudadas (operações, limites, OPs) %6; referência lê %7 operações%8"_s
                             .arg(ordens.size())
                             .arg(operacoes)
                             .arg(ordens.empty() ? 0.0 : double(projeto.comandos) / ordens.size(), 0, 'f', 1)
                             .arg(falhas ? u", reprogramação com falha"_s : QString())
                             .arg(unica(assinaturas))
                             .arg(unica(mudancas))
                             .arg(lidas)
                             .arg(rodadas > 1 ? u"; medianas de %1 rodadas alternadas, razão por rodada %2 (%3 a %4)"_s
                                                    .arg(rodadas)
                                                    .arg(razoes[razoes.size() / 2], 0, 'f', 2)
                                                    .arg(razoes.front(), 0, 'f', 2)
                                                    .arg(razoes.back(), 0, 'f', 2)
                                              : QString()));
        }
        if (mensagens)
            out << "mensagens mostradas: " << mensagens << "\n";
    } catch (const plat::Erro& e) {
        err << "Falha: " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
