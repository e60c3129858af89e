// Benchmark of the production-order generation on a large plant: exploded runs (quality lots
// on) and single-order runs for the first products of the plant, one run per product as the
// generation form makes them. The reference makes the same runs the fastest honest way, on a
// second copy of the plant (on PostgreSQL in the database itself, after the project's orders
// are taken out again): per run one read of the server's clock and the multi-user protocol the
// generation keeps (the run's record and work rows, the counter's lock, the counter moved past
// the run's numbers, the quality lots' locks, the log closed and every lock released), each
// step committed as the protocol needs it seen by other users, and the orders' rows (headers,
// work rows, requirements, allocations, operations and their limits, materials, preceding
// operations, texts, observations, lots), read from the project's copy, written as multi-row
// INSERT statements in one transaction with the release: what the rows and the protocol cost with
// no other reads. As in the project, only the orders' commit waits for the disk on PostgreSQL: the
// steps before it only coordinate sessions (BancoDados::confirmaSemEsperarDisco).
//   bench_geracao BANCO.db [--produtos 100]
//   bench_geracao --postgresql "DRIVER={PostgreSQL Unicode};..." [--produtos 100]
#include "Medida.h"

#include "common/base/Datas.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModQual.h"
#include "mps/producao/GeracaoOP.h"
#include "platform/Mensagens.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;

namespace {

QTextStream out(stdout);

QString Um(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    return rs.eof() ? QString() : rs.texto(0);
}

// The tables a generated order writes, with the column of its order number and, for a table
// whose order index begins with the company and the unit, their columns' prefix (parents first).
struct TabelaDasOrdens {
    const char* tabela;
    const char* coluna;
    const char* empresa = nullptr;
};
const TabelaDasOrdens kTabelas[] = {{"CPRAOPSF", "AOPSF_NUM_OP"}, {"GERAOPMPS", "OP"},         {"CPRAOPRQ", "AOPRQ_NUM_OP"},
                                    {"ADMAALOC", "AALOC_NUM_OP"}, {"CPRAOPFO", "AOPFO_NUM_OP"}, {"INFOOPFO", "OP"},
                                    {"CPRAOPMA", "AOPMA_NUM_OP"}, {"CPRAOPOP", "AOPOP_NUM_OP"}, {"CPRAOPDT", "AOPDT_NUM_OP"},
                                    {"CPRAOPMO", "AOPMO_NUM_OP"}, {"CGQAMDLC", "AMDLC_NUM_OP", "AMDLC_"}};
const TabelaDasOrdens kLotes = kTabelas[std::size(kTabelas) - 1];

// The rows of the orders numbered after `depois` up to `ate`: by company and unit first where the
// order index begins with them (otherwise the range reads the whole table).
QString DasOrdens(Contexto& c, const TabelaDasOrdens& t, const QString& depois, const QString& ate)
{
    const QString coluna = QString::fromLatin1(t.coluna);
    QString r = u" WHERE "_s;
    if (t.empresa) {
        const QString p = QString::fromLatin1(t.empresa);
        r += p + u"EMPRESA = "_s + SqlTexto(c.gEmpresa) + u" AND "_s + p + u"UNIDADE = "_s +
             SqlTexto(c.gUnidade) + u" AND "_s;
    }
    return r + coluna + u" > "_s + SqlTexto(depois) + u" AND "_s + coluna + u" <= "_s +
           SqlTexto(ate);
}

// The rows of a statement as a list of SQL value tuples.
QStringList Tuplas(Contexto& c, const QString& sql)
{
    QStringList r;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        QStringList campos;
        for (int i = 0; i < rs.totalCampos(); ++i) {
            const QVariant v = rs.campo(i);
            if (v.isNull())
                campos << u"NULL"_s;
            else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
                campos << SqlTexto(v.toString());
            else
                campos << v.toString();
        }
        r << u"("_s + campos.join(u", "_s) + u")"_s;
    }
    return r;
}

// Multi-row INSERT statements of 200 rows each.
QStringList Insercoes(const QString& tabela, const QStringList& tuplas)
{
    QStringList r;
    for (qsizetype i = 0; i < tuplas.size(); i += 200)
        r << u"INSERT INTO "_s + tabela + u" VALUES "_s + tuplas.mid(i, 200).join(u", "_s);
    return r;
}

// One run as the reference makes it: the orders numbered after `depois` up to `ate`.
struct Execucao {
    QString depois, ate;
    int ordens = 0;
    QStringList trabalho; // the work rows as the run writes them first (no order, no date)
    QStringList linhas;   // the orders' rows
    QStringList lotes;    // the keys of the quality lots' locks
};

// The rows of a run read from the project's plant.
void LeExecucao(Contexto& c, Execucao& e)
{
    for (const TabelaDasOrdens& t : kTabelas)
        e.linhas << Insercoes(QString::fromLatin1(t.tabela),
                              Tuplas(c, u"SELECT * FROM "_s + QString::fromLatin1(t.tabela) + DasOrdens(c, t, e.depois, e.ate)));
    e.trabalho = Tuplas(c, u"SELECT CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, '          ',"
                                          " '          ', STATUS, '00000000', CODIGOMATRICULA FROM GERAOPMPS"_s +
                               DasOrdens(c, {"GERAOPMPS", "OP"}, e.depois, e.ate));
    for (auto rs = c.bd().consulta(u"SELECT AMDLC_COD_ITEM, AMDLC_NS_MP FROM CGQAMDLC"_s +
                                   DasOrdens(c, kLotes, e.depois, e.ate));
         !rs.eof(); rs.proximo())
        e.lotes << SqlTexto(Pad(Pad(rs.texto(0).trimmed(), 16) + Pad(rs.texto(1).trimmed(), 15), 80));
}

// The run written by the reference's connection: the server's clock read once; the run's record
// and its work rows; the counter's lock with the counter past the run's numbers; the lots' locks;
// the orders' rows with the work rows in their final form, and the locks and the record released.
// Each step its own transaction, as the protocol needs it seen before the next; the steps before
// the orders' do not wait for the disk.
void EscreveExecucao(Contexto& r, const Execucao& e)
{
    const QString matricula = SqlTexto(r.gMatricula, 15), sessao = SqlTexto(ModBloqueio::SessaoAtual(r));
    const QString chaveExecucao = SqlTexto(Pad(r.gEmpresa, 2) + Pad(r.gUnidade, 8) + Pad(r.gMatricula, 15), 80);
    const QString programa = SqlTexto(ModBloqueio::kProgramaGeracaoOP, 40);
    (void)DataServidor(r);
    {
        plat::Transacao t(r.bd());
        r.bd().executa(u"INSERT INTO SESSAOBLOQUEIO (ARQUIVO, CHAVE_ARQ, MATRICULA, PROGRAMA, SESSAO) VALUES ('GERAOPMPS', "_s +
                       chaveExecucao + u", "_s + matricula + u", ' ', "_s + sessao + u")"_s);
        for (const QString& sql : Insercoes(u"GERAOPMPS"_s, e.trabalho))
            r.bd().executa(sql);
        t.confirmaSemEsperarDisco();
    }
    {
        plat::Transacao t(r.bd());
        const QString chave = SqlTexto(ModBloqueio::kSequenciaOP, 80);
        r.bd().executa(u"INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) VALUES"
                                      " ('GRLASEQS', "_s +
                       chave + u", "_s + matricula + u", "_s + programa + u")"_s);
        r.bd().executa(u"INSERT INTO SESSAOBLOQUEIO (ARQUIVO, CHAVE_ARQ, MATRICULA, PROGRAMA, SESSAO) VALUES ('GRLASEQS', "_s +
                       chave + u", "_s + matricula + u", "_s + programa + u", "_s + sessao +
                       u")"_s);
        r.bd().executa(u"UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = ASEQS_SEQUENCIAL + %1 WHERE ASEQS_EMPRESA = "_s.arg(e.ordens) +
                       SqlTexto(r.gEmpresa) + u" AND ASEQS_UNIDADE = "_s + SqlTexto(r.gUnidade) +
                       u" AND ASEQS_CODIGO = "_s + SqlTexto(ModBloqueio::kSequenciaOP));
        t.confirmaSemEsperarDisco();
    }
    if (!e.lotes.isEmpty()) {
        QStringList bloqueios, sessoes;
        for (const QString& chave : e.lotes) {
            bloqueios << u"('CGQVSELO', "_s + chave + u", "_s + matricula + u", "_s +
                             programa + u")"_s;
            sessoes << u"('CGQVSELO', "_s + chave + u", "_s + matricula + u", "_s +
                           programa + u", "_s + sessao + u")"_s;
        }
        plat::Transacao t(r.bd());
        for (const QString& sql : Insercoes(u"GRLALOCK"_s, bloqueios))
            r.bd().executa(sql);
        for (const QString& sql : Insercoes(u"SESSAOBLOQUEIO"_s, sessoes))
            r.bd().executa(sql);
        t.confirmaSemEsperarDisco();
    }
    plat::Transacao t(r.bd());
    r.bd().executa(u"DELETE FROM GERAOPMPS WHERE CODIGOEMP = "_s + SqlTexto(r.gEmpresa) +
                   u" AND CODIGOUNIDADE = "_s + SqlTexto(r.gUnidade) + u" AND CODIGOMATRICULA = "_s +
                   matricula + u" AND DATAATUAL = '00000000'"_s);
    for (const QString& sql : e.linhas)
        r.bd().executa(sql);
    r.bd().executa(u"DELETE FROM GRLALOCK WHERE ALOCK_MATRICULA = "_s + matricula);
    r.bd().executa(u"DELETE FROM SESSAOBLOQUEIO WHERE MATRICULA = "_s + matricula);
    t.confirma();
}

// The project's rows of the orders numbered after `depois`, taken out (children first) so that
// the reference can write them again in the same database.
void RetiraOrdens(Contexto& c, const QString& depois, const QString& ate)
{
    plat::Transacao t(c.bd());
    for (auto i = std::size(kTabelas); i-- > 0;)
        c.bd().executa(u"DELETE FROM "_s + QString::fromLatin1(kTabelas[i].tabela) + DasOrdens(c, kTabelas[i], depois, ate));
    t.confirma();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a geração de ordens de produção."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    QCommandLineOption produtosOpt(u"produtos"_s, u"Quantos produtos (100)."_s, u"n"_s,
                                   u"100"_s);
    p.addOption(produtosOpt);
    p.process(app);
    QTextStream err(stderr);
    plat::defineRespondedor([](const plat::PedidoMensagem& m) { return m.padrao; });
    return RodaNasDuasCopias(p, err, [&](Contexto& c, Contexto& r, const QString& planta, const QString&) {
        const bool pg = EhConexao(planta);
        // On PostgreSQL the rows the runs write are put back as they were at the end: of the
        // orders' tables, the rows numbered after the plant's last order (the runs' orders, the
        // project's and then the reference's), of the run's log the user's rows, and the user's
        // locks and session rows and the order counter. Only the rows that differ at the end are
        // deleted or inserted again: a whole-table put-back rewrote every order row of the plant
        // and left the tables at twice their size in dead rows for everyone's later runs. The
        // plant's last order is read under the benchmarks' lock (the outer guard, which guards
        // nothing), so that a writing benchmark still running cannot leave its orders counted.
        std::unique_ptr<GuardaTabelas> trava, guarda;
        if (pg) {
            trava = std::make_unique<GuardaTabelas>(c, QStringList(), out);
            const QString ultima = Um(c, u"SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF"_s);
            const QString empresa = SqlTexto(c.gEmpresa), unidade = SqlTexto(c.gUnidade);
            const QString matricula = SqlTexto(c.gMatricula, 15);
            QVector<ParteTabela> partes;
            for (const TabelaDasOrdens& t : kTabelas) {
                const QString tabela = QString::fromLatin1(t.tabela);
                if (tabela == QLatin1String("GERAOPMPS"))
                    partes.append({tabela, u" WHERE CODIGOEMP = "_s + empresa + u" AND CODIGOUNIDADE = "_s +
                                               unidade + u" AND CODIGOMATRICULA = "_s + matricula});
                else
                    partes.append({tabela, DasOrdens(c, t, ultima, u"9999999999"_s)});
            }
            partes.append({u"GRLASEQS"_s, u" WHERE ASEQS_EMPRESA = "_s + empresa +
                                                           u" AND ASEQS_UNIDADE = "_s + unidade +
                                                           u" AND ASEQS_CODIGO = "_s + SqlTexto(ModBloqueio::kSequenciaOP)});
            partes.append({u"GRLALOCK"_s, u" WHERE ALOCK_MATRICULA = "_s + matricula});
            partes.append({u"SESSAOBLOQUEIO"_s, u" WHERE MATRICULA = "_s + matricula});
            guarda = std::make_unique<GuardaTabelas>(c, QStringList(), out, partes);
        }
        const int n = p.value(produtosOpt).toInt();
        struct Produto {
            QString codigo, revisao;
        };
        QVector<Produto> produtos;
        for (auto rs = c.bd().consulta(u"SELECT AITDT_COD_ITEM, AITDT_RV_LIB FROM ENGAITDT, VNDADFIT"
                                                      " WHERE ADFIT_COD_ITEM = AITDT_COD_ITEM AND AITDT_EMPRESA = "_s +
                                       SqlTexto(c.gEmpresa) + u" AND AITDT_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                                       u" ORDER BY 1"_s);
             !rs.eof() && produtos.size() < n; rs.proximo())
            produtos.append({rs.texto(0), rs.texto(1)});
        const QString aplicacao = Um(c, u"SELECT MIN(AAPDT_APLICACAO) FROM GRLAAPDT WHERE AAPDT_PERMITE_OP = 'S'"_s);
        const QString lote = ModQual::LeParametrosLote(c, c.gUnidade);
        QDate nec = DataServidor(c).date().addDays(40);
        while (nec.dayOfWeek() > 5)
            nec = nec.addDays(1);

        for (const bool explodida : {true, false}) {
            const QString antes = Um(c, u"SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF"_s);
            int ordens = 0, falhas = 0;
            double pior = 0;
            QVector<Execucao> execucoes;
            // Each plant file's log folded into it before each side's runs, so that neither pays
            // for copying back the other line's writes when its log crosses the checkpoint size.
            if (!pg)
                LeTudo(c, u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
            const Tempo tp = Mede(c, [&] {
                for (const Produto& pr : produtos) {
                    GeracaoOP::PedidoGeracao g;
                    g.produto = pr.codigo;
                    g.revisao = pr.revisao;
                    g.aplicacao = aplicacao;
                    g.quantidade = 10;
                    g.necessidade = nec.toString(u"yyyyMMdd"_s);
                    g.explodida = explodida;
                    g.lotes = lote == ModQual::kLoteQualidade;
                    g.programa = ModBloqueio::kProgramaGeracaoOP;
                    GeracaoOP::ResultadoGeracao res;
                    const Tempo um = Mede(c, [&] { res = GeracaoOP::GeraOPs(c, g); });
                    ordens += static_cast<int>(res.ordens.size());
                    falhas += res.completa ? 0 : 1;
                    if (!res.ordens.isEmpty()) {
                        const auto [menor, maior] = std::minmax_element(res.ordens.cbegin(), res.ordens.cend());
                        execucoes.push_back({QString::number(menor->toLongLong() - 1).rightJustified(10, QLatin1Char('0')),
                                             *maior, static_cast<int>(res.ordens.size()), {}, {}, {}});
                    }
                    pior = std::max(pior, um.s);
                    if (!c.falhas.vazia() && falhas == 1)
                        err << "  " << c.falhas.lista().first().texto << " " << c.falhas.lista().first().erro.what() << "\n";
                    c.falhas.retira();
                }
            });
            for (Execucao& e : execucoes)
                LeExecucao(c, e);
            if (pg)
                RetiraOrdens(c, antes, Um(c, u"SELECT MAX(AOPSF_NUM_OP) FROM CPRAOPSF"_s));
            if (!pg)
                LeTudo(r, u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
            const Tempo tr = Mede(r, [&] {
                for (const Execucao& e : execucoes)
                    EscreveExecucao(r, e);
            });
            Linha(out,
                  explodida ? u"Gera OP explodida, %1 produtos, lotes %2"_s.arg(produtos.size()).arg(lote == ModQual::kLoteQualidade ? u"sim"_s : u"não"_s)
                            : u"Gera OP do produto, %1 produtos"_s.arg(produtos.size()),
                  tp, tr,
                  u"%1 ordens, %2 comandos por ordem, pior produto %3 s, referência %4 comandos%5"_s
                      .arg(ordens)
                      .arg(ordens ? QString::number(double(tp.comandos) / ordens, 'f', 1) : u"-"_s)
                      .arg(QString::number(pior, 'f', 3))
                      .arg(tr.comandos)
                      .arg(falhas ? u", %1 interrompidas"_s.arg(falhas) : QString()));
        }
        return 0;
    });
}
