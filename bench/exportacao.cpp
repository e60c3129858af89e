// Benchmark of the master-plan export (menu 1.4.7) on a large plant: 100 days from the first
// planned date of an open delivery, every subcentre, with and without "Produtos sem Estoque".
// The reference is the work written as plain SQL: the reads the export needs (subcentres,
// capacity of them all, deliveries with their hours, stock), the same number of rows written
// by one INSERT ... SELECT and the delete of as many rows as the export replaced (the company's
// rows of the run before: none on the first run). Works on a copy of a SQLite database; on PostgreSQL
// (--postgresql) in the database itself, the export table copied aside first and put back at
// the end (bench/Medida.h GuardaTabelas).
//   bench_exportacao BANCO.db [--empresa 01 --unidade UN01]
//   bench_exportacao --postgresql "DRIVER={PostgreSQL Unicode};..." [...]

#include "Medida.h"

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "mps/exportacao/ExportacaoMPS.h"
#include "common/capacidade/SqlOcupacao.h"
#include "platform/Erro.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::exportacao;

namespace {

using bench::LeTudo;

// The company code the rows an export replaces are kept under while the reference runs.
const QString kSubstituidas = u"YY"_s;

// On SQLite the copy's log folded into it, untimed, before each measured step: a step whose
// commit takes the log past the checkpoint size copies back the pages the steps before it wrote
// too (the rows copied aside, the export before it).
void EsvaziaLog(Contexto& c)
{
    if (Tipo(c) == TipoBanco::Sqlite)
        LeTudo(c, u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
}

// A plant written before the export table existed gets it from the schema's own statements.
void CriaTabelaExportacao(Contexto& c)
{
    if (!esquema::colunasTabela(c.bd(), u"EXPDEMANMPS"_s).isEmpty())
        return;
    for (const QString& s : esquema::comandosDdl(esquema::motorDaConexao(c.gStringConexao)))
        if (s.contains(u"EXPDEMANMPS"_s))
            c.bd().executa(s);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    bench::OpcoesPlanta(p, u"Mede a exportação do plano mestre de produção."_s);
    bench::OpcaoPostgresql(p);
    p.process(app);
    return bench::RodaNaCopia(p, u"exportacao.db"_s, {u"EXPDEMANMPS"_s}, [](Contexto& c, QTextStream& out, QTextStream&) {
        CriaTabelaExportacao(c);
        const auto [ini, fim] = bench::CemDiasDeEntregas(c);
        out << "todos os subcentros, " << ini << " a " << fim << "\n";
        ResultadoExportacao ultimo;
        for (int estoque = 0; estoque < 2; ++estoque) {
            const FiltrosExportacao f{ini, fim, QString(), u"ZZZZZZZZZZZZZZZ"_s, estoque != 0, false};
            ResultadoExportacao r;
            // The reads and the levelling alone, then the whole export.
            EsvaziaLog(c);
            const bench::Tempo calculo = bench::Mede(c, [&] { r = Calcula(c, f); });
            // The rows the export replaces (none the first time, the run before's the next),
            // copied aside under another company code for the reference to delete.
            c.bd().executa(u"INSERT INTO EXPDEMANMPS SELECT "_s + SqlTexto(kSubstituidas) +
                           u", SUBCENTRO, PRODUTO, DEMANDA, DATAOCUPACAO, DATAPREVISTA, ATENDIDA"
                                          " FROM EXPDEMANMPS WHERE CODIGOEMP = "_s +
                           SqlTexto(c.gEmpresa));
            EsvaziaLog(c);
            const bench::Tempo t = bench::Mede(c, [&] { r = Exporta(c, f); });
            out << "  projeto: leituras e nivelamento " << QString::number(calculo.s, 'f', 3) << " s, "
                << calculo.comandos << " comandos\n";
            QStringList subcentros;
            for (auto rs = c.bd().consulta(SqlSubcentrosExportacao(c, f)); !rs.eof(); rs.proximo())
                subcentros << rs.texto(0);
            analise::FiltrosAnalise a;
            a.dataIni = ini;
            a.dataFim = fim;
            a.subcentro = Pad(QString(), 15);
            a.subcentroFim = u"ZZZZZZZZZZZZZZZ"_s;
            // The reference, part by part.
            QStringList partes;
            auto parte = [&](const QString& nome, auto&& f) {
                const bench::Tempo t = bench::Mede(c, f);
                partes << nome + u" "_s + QString::number(t.s, 'f', 3) + u" s"_s;
                return t.s;
            };
            bench::Tempo ref;
            EsvaziaLog(c);
            ref.s += parte(u"subcentros"_s, [&] { LeTudo(c, SqlSubcentrosExportacao(c, f)); });
            ref.s += parte(u"capacidade"_s,
                           [&] { LeTudo(c, ocupacao::SqlCapacidadeSubcentros(c, {ini, fim, {}, {}}, &subcentros)); });
            ref.s += parte(u"entregas"_s, [&] {
                const analise::JuncoesPorHash hash(c, a); // planned as the export plans it
                LeTudo(c, analise::SqlEntregasAnalise(c, a, 1.0, analise::OrdemEntregas::Exportacao));
            });
            if (estoque)
                ref.s += parte(u"estoque"_s, [&] { LeTudo(c, analise::SqlEstoqueAnalise(c, a)); });
            // The same rows written set-based (under another company code) and the rows the export
            // replaced deleted, then all taken away again.
            ref.s += parte(u"gravação"_s, [&] {
                plat::Transacao tr(c.bd());
                c.bd().executa(u"INSERT INTO EXPDEMANMPS SELECT 'ZZ', SUBCENTRO, PRODUTO, DEMANDA, DATAOCUPACAO,"
                                              " DATAPREVISTA, ATENDIDA FROM EXPDEMANMPS WHERE CODIGOEMP = "_s +
                               SqlTexto(c.gEmpresa));
                c.bd().executa(u"DELETE FROM EXPDEMANMPS WHERE CODIGOEMP = "_s + SqlTexto(kSubstituidas));
            });
            c.bd().executa(u"DELETE FROM EXPDEMANMPS WHERE CODIGOEMP = "_s + SqlTexto(kSubstituidas));
            out << "  referência: " << partes.join(u", "_s) << "\n";
            ultimo = r;
            long long naoAtendidas = 0;
            for (const PecaExportacao& x : r.pecas)
                naoAtendidas += x.atendida ? 0 : 1;
            bench::Linha(out, u"exportação do plano mestre, sem estoque %1"_s.arg(estoque), t, ref,
                         u"%1 subcentros, %2 linhas, %3 não atendidas"_s
                             .arg(r.subcentros)
                             .arg(r.pecas.size())
                             .arg(naoAtendidas));
        }
        // One subcentre: the one with the most rows in the last run (of those, the first code), named
        // in the line's detail so that the line is the same operation at every scale.
        {
            QHash<QString, int> porSubcentro;
            for (const PecaExportacao& x : ultimo.pecas)
                ++porSubcentro[x.subcentro];
            QString maior;
            for (auto it = porSubcentro.constBegin(); it != porSubcentro.constEnd(); ++it)
                if (maior.isEmpty() || it.value() > porSubcentro.value(maior) ||
                    (it.value() == porSubcentro.value(maior) && it.key() < maior))
                    maior = it.key();
            const FiltrosExportacao f{ini, fim, maior, maior, false, false};
            const qsizetype linhas = Calcula(c, f).pecas.size();
            analise::FiltrosAnalise a;
            a.dataIni = ini;
            a.dataFim = fim;
            a.subcentro = Pad(maior, 15);
            QStringList um{maior};
            EsvaziaLog(c);
            // The reference before the project, on the same table: the reads, then the company's
            // rows of the last run deleted and as many rows as the export writes copied in
            // (under another company code), all taken away again.
            const bench::Tempo ref = bench::Mede(c, [&] {
                LeTudo(c, SqlSubcentrosExportacao(c, f));
                LeTudo(c, ocupacao::SqlCapacidadeSubcentros(c, {ini, fim, {}, {}}, &um));
                LeTudo(c, analise::SqlEntregasAnalise(c, a, 1.0, analise::OrdemEntregas::Exportacao));
                plat::Transacao tr(c.bd());
                c.bd().executa(u"INSERT INTO EXPDEMANMPS SELECT 'ZZ', SUBCENTRO, PRODUTO, DEMANDA, DATAOCUPACAO,"
                                              " DATAPREVISTA, ATENDIDA FROM EXPDEMANMPS WHERE CODIGOEMP = "_s +
                               SqlTexto(c.gEmpresa) + u" LIMIT %1"_s.arg(linhas));
                c.bd().executa(u"DELETE FROM EXPDEMANMPS WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa));
            });
            ResultadoExportacao r;
            EsvaziaLog(c);
            const bench::Tempo t = bench::Mede(c, [&] { r = Exporta(c, f); });
            bench::Linha(out, u"exportação do plano mestre, o subcentro com mais linhas"_s, t, ref,
                         u"%1, %2 linhas"_s.arg(maior.trimmed()).arg(r.pecas.size()));
        }
        return 0;
    });
}
