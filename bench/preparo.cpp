// Benchmark of the setup-time file on a large plant: the company's setup times written to a file,
// the table emptied and the file imported back (every line checked against the subcentres, the
// routings and the qualifications, each accepted line replacing its key in a transaction of its
// own). Against the same work done set-based on a second copy of the plant: the rows read by one
// statement and written as lines; the file's lines loaded into a work table (500 rows a
// statement) and inserted by one statement whose checks are EXISTS clauses, the last line of a
// key winning. Both copies must end with the same rows.
//   bench_preparo BANCO.db | --postgresql STRING
#include "Medida.h"

#include "sfc/tabelas/ArquivoPreparo.h"
#include "sfc/tabelas/TemposPreparo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;
using namespace qor::sfc;

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

QString L(const char* s) { return QString::fromLatin1(s); }

// The rows of the company as one digest (to compare the two copies).
std::pair<long long, QByteArray> Tabela(Contexto& c)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    long long n = 0;
    for (auto rs = c.bd().consulta(L("SELECT Subcentro, Produto, ProdutoAnt, Preparacao, Qualificacao FROM SeqEntreProduto "
                                     "WHERE CodigoEmp = ") + SqlTexto(c.gEmpresa, 2) + L(" ORDER BY 1, 2, 3"));
         !rs.eof(); rs.proximo(), ++n)
        h.addData(u"%1|%2|%3|%4|%5\n"_s
                      .arg(rs.texto(0), rs.texto(1), rs.texto(2), QString::number(rs.campo(3).toDouble(), 'f', 2), rs.texto(4))
                      .toUtf8());
    return {n, h.result().toHex()};
}

void Esvazia(Contexto& c)
{
    plat::Transacao t(c.bd());
    c.bd().executa(L("DELETE FROM SeqEntreProduto WHERE CodigoEmp = ") + SqlTexto(c.gEmpresa, 2));
    t.confirma();
}

// The reference export: one read, the lines put together as plain text.
QByteArray ExportaReferencia(Contexto& r)
{
    QByteArray arquivo;
    for (auto rs = r.bd().consulta(L("SELECT Subcentro, Produto, ProdutoAnt, Preparacao, Qualificacao FROM SeqEntreProduto "
                                     "WHERE CodigoEmp = ") + SqlTexto(r.gEmpresa, 2) + L(" ORDER BY 1, 2, 3"));
         !rs.eof(); rs.proximo()) {
        const qint64 centesimos = qRound64(rs.campo(3).toDouble() * 100.0);
        arquivo += (rs.texto(0).leftJustified(15, QLatin1Char(' '), true) + rs.texto(1).leftJustified(16, QLatin1Char(' '), true) +
                    rs.texto(2).leftJustified(16, QLatin1Char(' '), true) +
                    QString::number(centesimos).rightJustified(8, QLatin1Char('0'), true) +
                    rs.texto(4).leftJustified(2, QLatin1Char(' '), true))
                       .toLatin1() +
                   "\r\n";
    }
    return arquivo;
}

// The reference import: the lines into a work table, then one delete and one insert.
void ImportaReferencia(Contexto& r, const QByteArray& arquivo)
{
    plat::Transacao t(r.bd());
    r.bd().executa(L("CREATE TEMP TABLE ARQP (N INTEGER, SUB CHAR(15), PROD CHAR(16), ANT CHAR(16), PREP NUMERIC(12,2), "
                     "QUAL CHAR(2))"));
    QStringList valores;
    const auto envia = [&] {
        if (!valores.isEmpty())
            r.bd().executa(L("INSERT INTO ARQP VALUES ") + valores.join(L(", ")));
        valores.clear();
    };
    int n = 0;
    for (const QByteArray& linha : LinhasArquivoPreparo(arquivo)) {
        ++n;
        if (linha.size() != kTamanhoLinhaPreparo)
            continue;
        const CamposPreparo f = CamposDaLinha(linha);
        const std::optional<double> prep = PreparoDoCampo(f.preparacao);
        if (!prep)
            continue;
        valores << L("(") + QString::number(n) + L(", ") + SqlTexto(f.subcentro, 15) + L(", ") + SqlTexto(f.produto, 16) +
                       L(", ") + SqlTexto(f.produtoAnt, 16) + L(", ") + SqlDecimal(*prep, 2) + L(", ") +
                       SqlTexto(f.qualificacao, 2) + L(")");
        if (valores.size() == 500)
            envia();
    }
    envia();
    const QString emp = SqlTexto(r.gEmpresa, 2);
    const QString aceitas =
        L(" FROM ARQP A WHERE A.N = (SELECT MAX(B.N) FROM ARQP B WHERE B.SUB = A.SUB AND B.PROD = A.PROD AND B.ANT = A.ANT)"
          " AND EXISTS (SELECT 1 FROM GRLASBCT WHERE EMPRESA = ") + emp +
        L(" AND SUBCENTRO = A.SUB) AND EXISTS (SELECT 1 FROM ENGAITCD WHERE AITCD_COD_ITEM = A.PROD AND EXISTS (SELECT 1 FROM "
          "ENGAFOSC WHERE AFOSC_COD_ITEM = A.PROD AND AFOSC_SUBCENTRO = A.SUB)) AND EXISTS (SELECT 1 FROM ENGAITCD WHERE "
          "AITCD_COD_ITEM = A.ANT AND EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_COD_ITEM = A.ANT AND AFOSC_SUBCENTRO = "
          "A.SUB)) AND EXISTS (SELECT 1 FROM VIEWQUAL WHERE EMPRESA = ") + emp + L(" AND QUAL = A.QUAL)");
    r.bd().executa(L("DELETE FROM SeqEntreProduto WHERE CodigoEmp = ") + emp +
                   L(" AND EXISTS (SELECT 1") + aceitas +
                   L(" AND A.SUB = SeqEntreProduto.Subcentro AND A.PROD = SeqEntreProduto.Produto AND A.ANT = "
                     "SeqEntreProduto.ProdutoAnt)"));
    r.bd().executa(L("INSERT INTO SeqEntreProduto (CodigoEmp, Subcentro, Produto, ProdutoAnt, Preparacao, Qualificacao) "
                     "SELECT ") + emp + L(", A.SUB, A.PROD, A.ANT, A.PREP, A.QUAL") + aceitas);
    r.bd().executa(L("DROP TABLE ARQP"));
    t.confirma();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Exportação e importação do arquivo de tempos de preparo."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.process(app);
    return RodaNasDuasCopias(p, err, [](Contexto& c, Contexto& r, const QString& planta, const QString& pasta) {
        // On a server database both connections work on the same table: put back as it was.
        std::unique_ptr<GuardaTabelas> guarda;
        if (EhConexao(planta))
            guarda = std::make_unique<GuardaTabelas>(c, QStringList{L("SeqEntreProduto")}, out);
        const QString arquivo = QDir(pasta).filePath(u"tempos.txt"_s);
        int linhas = 0;
        // Each export twice, the second one timed (the first reads the statement and the file in).
        const auto exporta = [&] { linhas = ExportaTemposPreparo(c, arquivo); };
        exporta();
        const Tempo exp = Mede(c, exporta);
        QByteArray referencia;
        const auto exportaRef = [&] {
            referencia = ExportaReferencia(r);
            QFile f(QDir(pasta).filePath(u"referencia.txt"_s));
            if (f.open(QIODevice::WriteOnly))
                f.write(referencia);
        };
        exportaRef();
        const Tempo expRef = Mede(r, exportaRef);
        QFile f(arquivo);
        const QByteArray conteudo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        Linha(out, u"exporta tempos de preparo"_s, exp, expRef,
              u"%1 linhas%2"_s.arg(linhas).arg(conteudo == referencia ? QString() : L(", ARQUIVOS DIFERENTES")));

        Esvazia(c);
        long long ocorrencias = 0;
        const Tempo imp = Mede(c, [&] {
            ImportaTemposPreparo(c, conteudo, arquivo, [&](const QString&) { ++ocorrencias; });
        });
        const auto projeto = Tabela(c);
        if (!EhConexao(planta))
            Esvazia(r);
        else
            Esvazia(c);
        const Tempo impRef = Mede(r, [&] { ImportaReferencia(r, conteudo); });
        const auto ref = Tabela(r);
        Linha(out, u"importa tempos de preparo"_s, imp, impRef,
              u"%1 linhas, %2 gravadas, %3 comandos por linha%4"_s
                  .arg(linhas)
                  .arg(projeto.first)
                  .arg(linhas > 0 ? double(imp.comandos) / linhas : 0.0, 0, 'f', 2)
                  .arg(projeto == ref ? QString() : L(", TABELAS DIFERENTES")));
        return 0;
    });
}
