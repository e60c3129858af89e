// The setup times between products: the file's lines (columns, hundredths, Windows-1252, line
// ends), the checks of the table's writers, the import's occurrences and replaced rows, the
// export-import round trip, other companies, and the key-by-key navigation.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/ProgramaTeste.h"

#include "common/base/Falha.h"
#include "common/base/Texto1252.h"
#include "sfc/tabelas/ArquivoPreparo.h"
#include "sfc/tabelas/TemposPreparo.h"
#include "sfc/tabelas/frmMovSFCSes.h"
#include "common/formas/EscolhaArquivo.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "platform/Dialogos.h"
#include "programs/qorsfc/MenuQorSfc.h"
#include "sfc/tabelas/frmMovSFCSesE.h"
#include "sfc/tabelas/frmMovSFCSesI.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;
using namespace qor::teste;

namespace {

// Decodes as UTF-8, so that Ç in a literal becomes one character. Read as Latin-1 it would become
// two, and the column widths below would no longer hold.
QString S(const char* t) { return QString::fromUtf8(t); }

// Subcentres CORTE and SOLDA of company 01 (and CORTE of 02); items A, B, Ç routed on CORTE,
// D only on SOLDA; qualifications Q1 and Q2 of 01, Q1 of 02.
void MontaPlanta(BancoTeste& db)
{
    // The qualification's key joins company and code in one column, as in 01Q1, so the same Q1 is
    // a separate row for each company.
    for (const char* emp : {"01", "02"}) {
        db.insere(S("GRLASBCT"), {{S("EMPRESA"), S(emp)}, {S("SUBCENTRO"), S("CORTE")}, {S("DESC_SUBCENTRO"), S("Corte")}});
        db.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("QUAL")}, {S("ATABS_CODIGO_ALFA"), QString(S(emp) + S("Q1"))},
                                  {S("ATABS_DESCRICAO"), S("Soldador")}});
    }
    db.insere(S("GRLASBCT"), {{S("EMPRESA"), S("01")}, {S("SUBCENTRO"), S("SOLDA")}, {S("DESC_SUBCENTRO"), S("Solda")}});
    db.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("QUAL")}, {S("ATABS_CODIGO_ALFA"), S("01Q2")},
                              {S("ATABS_DESCRICAO"), S("Operador")}});
    int op = 0;
    // The running number gives the operations 10, 20, 30 and 40. The routing rows carry no
    // company, so the items on CORTE count for company 02 as well.
    for (const auto& [item, sub] : {std::pair{"A", "CORTE"}, {"B", "CORTE"}, {"Ç", "CORTE"}, {"D", "SOLDA"}}) {
        // The item is inserted only when the table does not have it yet. The code goes into the
        // condition unescaped, so the list above must not contain an apostrophe.
        if (!db.conta(S("ENGAITCD"), S("AITCD_COD_ITEM = '") + S(item) + S("'")))
            db.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(item)}, {S("AITCD_DESCRICAO"), QString(S("Item ") + S(item))}});
        db.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), S(item)}, {S("AFOSC_OPERACAO"), QString::number(++op * 10)},
                                  {S("AFOSC_SUBCENTRO"), S(sub)}});
    }
}

// Builds a record of the import file: 15 + 16 + 16 columns padded with blanks, then the time and
// the qualification just as given. With 8 digits and 2 characters this makes 57. Padding never
// cuts and nothing is checked, which lets the tests build faulty records with the same helper.
QString Linha(const char* sub, const char* prod, const char* ant, const char* prep, const char* qual)
{
    return QString::fromUtf8(sub).leftJustified(15) + QString::fromUtf8(prod).leftJustified(16) +
           QString::fromUtf8(ant).leftJustified(16) + QString::fromUtf8(prep) + QString::fromUtf8(qual);
}

// Reads the table directly instead of through the functions under test, so a row that the grid
// leaves out, such as one with an unknown qualification, still shows up here.
QString Tabela(BancoTeste& db, const char* empresa = "01")
{
    QString t;
    // ORDER BY counts columns from 1 and the reads below count from 0: positions 2, 3, 4 in the
    // statement are the fields 1, 2, 3, that is subcentre, product and previous product.
    for (auto rs = db.bd().consulta(S("SELECT CodigoEmp, Subcentro, Produto, ProdutoAnt, Preparacao, Qualificacao FROM "
                                      "SeqEntreProduto WHERE CodigoEmp = '") + S(empresa) + S("' ORDER BY 2, 3, 4"));
         !rs.eof(); rs.proximo())
        t += u"%1|%2|%3|%4|%5\n"_s
                 .arg(rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3).trimmed())
                 .arg(rs.campo(4).toDouble(), 0, 'f', 2)
                 .arg(rs.texto(5));
    return t;
}

// A file that cannot be opened gives a marker text, so that a missing file is not mistaken for an
// empty one.
QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

QStringList Itens(const QListWidget& l)
{
    QStringList r;
    for (int i = 0; i < l.count(); ++i)
        r << l.item(i)->text();
    return r;
}

// Handling one event can post others, such as a layout after a resize, so the queue is run several
// times before anything is measured or checked.
void Processa()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The file dialog answers with the next of `nomes` (a null text: cancelled) and keeps what it was asked.
struct DialogoArquivo {
    // Installs itself as the answerer of file dialogs and keeps the previous one for the
    // destructor to put back. The callback holds a pointer to this object, so it has to stay where
    // it is until it is destroyed.
    explicit DialogoArquivo(QStringList nomes) : nomes_(std::move(nomes))
    {
        anterior_ = plat::defineRespondedorArquivo([this](const plat::PedidoArquivo& p) {
            pedidos << p;
            // Once the answers are used up, each further request is answered as cancelled. The
            // requests are recorded either way, so a test can count them.
            return nomes_.isEmpty() ? QString() : nomes_.takeFirst();
        });
    }
    ~DialogoArquivo() { plat::defineRespondedorArquivo(anterior_); }
    QList<plat::PedidoArquivo> pedidos;

private:
    QStringList nomes_;
    plat::RespondedorArquivo anterior_;
};

} // namespace

TEST(ArquivoPreparo, LinhasDeCincoCamposEmColunasFixas)
{
    // Hundredths rounded to two decimals, then cut; an accent is one byte.
    QByteArray arquivo;
    // 1.15 is the case that needs the rounding: times 100 it is 114.99999999999999 in binary, and
    // cutting alone would write 00000114. 999999.98 fills all eight digits, and the last record
    // has an apostrophe and an empty previous product.
    for (const TempoPreparo& t : {TempoPreparo{S("CORTE"), S("A"), S("B"), 1.5, S("Q1")},
                                  TempoPreparo{S("CORTE"), S("Ç"), S("A"), 1.15, S("Q2")},
                                  TempoPreparo{S("SOLDA"), S("D"), S("D"), 0.01, S("Q1")},
                                  TempoPreparo{S("SOLDA"), S("D'X"), S(""), 999999.98, S("Q1")}})
        arquivo += LinhaArquivoPreparo(t);
    EXPECT_GOLDEN("arquivo_preparo", De1252(arquivo));
    const QList<QByteArray> linhas = LinhasArquivoPreparo(arquivo);
    // Stops here on a wrong count, because the second line is read by index below.
    ASSERT_EQ(linhas.size(), 4);
    // The length is the same for every record once the line end is taken off: neither the accent,
    // the apostrophe nor the empty product shifts a column.
    for (const QByteArray& l : linhas)
        EXPECT_EQ(l.size(), kTamanhoLinhaPreparo);
    // The fields come back as they stand in the columns: the product keeps its blanks up to 16
    // characters and the time is still text, 00000115 for 1.15.
    const CamposPreparo f = CamposDaLinha(linhas[1]);
    EXPECT_EQ(f.produto, S("Ç").leftJustified(16));
    EXPECT_EQ(f.preparacao, S("00000115"));
    EXPECT_EQ(f.qualificacao, S("Q2"));

    // Line ends: CR alone or CR LF; line feeds alone do not end a line; no empty last line.
    struct Fim {
        const char* conteudo;
        QList<QByteArray> linhas;
    };
    // The second case is a single line that includes both line feeds. In the third the empty line
    // in the middle counts, while the CR LF at the end opens no further line.
    for (const Fim& k : {Fim{"a\r\nb\rc", {"a", "b", "c"}}, Fim{"a\nb\n", {"a\nb\n"}}, Fim{"a\r\n\r\nb\r\n", {"a", "", "b"}},
                         Fim{"", {}}})
        EXPECT_EQ(LinhasArquivoPreparo(QByteArray(k.conteudo)), k.linhas) << k.conteudo;

    struct Campo {
        const char* texto;
        std::optional<double> valor;
    };
    // The field must be exactly eight digits, read as hundredths: 00000150 is 1.5. The valid range
    // runs from 0.01 to 999999.98, so zero and 99999999 are refused, as are a comma, a sign,
    // leading blanks and a field of seven digits.
    for (const Campo& k : {Campo{"00000150", 1.5}, Campo{"00000001", 0.01}, Campo{"99999998", 999999.98},
                           Campo{"99999999", {}}, Campo{"00000000", {}}, Campo{"0000,150", {}}, Campo{"-0000150", {}},
                           Campo{"     150", {}}, Campo{"0000015", {}}})
        EXPECT_EQ(PreparoDoCampo(S(k.texto)), k.valor) << k.texto;
}

TEST(TemposPreparo, ImportacaoConfereCadaLinhaESubstituiALinhaDaChave)
{
    BancoTeste db;
    MontaPlanta(db);
    // A row already stored under the key of the first line, with another time and qualification,
    // so that a replacement can be told from a line that was skipped.
    db.insere(S("SeqEntreProduto"), {{S("CodigoEmp"), S("01")}, {S("Subcentro"), S("CORTE")}, {S("Produto"), S("A")},
                                     {S("ProdutoAnt"), S("B")}, {S("Preparacao"), 9.0}, {S("Qualificacao"), S("Q2")}});
    const QStringList linhas = {
        Linha("CORTE", "A", "B", "00000150", "Q1"),   // replaces the row of its key
        Linha("CORTE", "B", "A", "00000001", "Q1"),   // 0.01
        Linha("CORTE", "B", "A", "00000275", "Q2"),   // the same key again: this one stays
        Linha("CORTE", "Ç", "A", "00001000", "Q1"),   // an accented code keeps the columns
        Linha("CORTE", "A", "B", "00000150", "Q1").left(56),
        Linha("CORTE", "A", "B", "00000150", "Q1") + S("X"),
        S(""),
        Linha("FORNO", "A", "B", "00000150", "Q1"),   // no such subcentre
        Linha("CORTE", "D", "A", "00000150", "Q1"),   // D is not routed on CORTE
        Linha("CORTE", "A", "", "00000150", "Q1"),    // blank previous product
        Linha("CORTE", "A'", "B", "00000150", "Q1"),  // an apostrophe: simply not found
        Linha("CORTE", "A", "B", "00000000", "Q1"),
        Linha("CORTE", "A", "B", "-0000150", "Q1"),
        Linha("CORTE", "A", "B", "0000,150", "Q1"),
        Linha("CORTE", "A", "B", "00000150", "Q9"),
        Linha("FORNO", "D", "", "xxxxxxxx", "Q9"),    // only the first failing field is named
    };
    QByteArray arquivo;
    // Encoded line by line into Windows-1252, where Ç is one byte; in UTF-8 it would take two and
    // push the later columns to the right.
    for (const QString& l : linhas)
        arquivo += Para1252(l) + "\r\n";
    QStringList ocorrencias;
    // The name is only used in the occurrences: the content comes from the byte array and no such
    // file exists.
    ImportaTemposPreparo(db.ctx(), arquivo, S("C:\\dados\\tempos.txt"), [&](const QString& t) { ocorrencias << t; });
    EXPECT_GOLDEN("importacao_preparo_ocorrencias", ocorrencias.join(QLatin1Char('\n')));
    // The time 9.00 with Q2 is gone from A/B, B/A has the later 2.75 and not 0.01, and none of the
    // twelve refused lines has left a row.
    EXPECT_EQ(Tabela(db), S("CORTE|A|B|1.50|Q1\nCORTE|B|A|2.75|Q2\nCORTE|Ç|A|10.00|Q1\n"));

    // An empty file: the start and end occurrences only.
    ocorrencias.clear();
    ImportaTemposPreparo(db.ctx(), QByteArray(), S("vazio.txt"), [&](const QString& t) { ocorrencias << t; });
    EXPECT_EQ(ocorrencias, (QStringList{S("Processando Arquivo vazio.txt."), S("Arquivo vazio.txtProcessado .")}));
}

// The accepted lines go in a few statements, the last line of a key winning. A write that fails
// is done again line by line, as each line alone would be: a row another user holds keeps its
// old values with the lock's occurrence after its line and the import goes on (on SQLite the
// other user's write holds the whole file: every line); another failure stops the import at its
// line, the lines before it written.
TEST(TemposPreparo, ImportacaoEmPoucosComandosEUmaFalhaRefeitaLinhaALinha)
{
    BancoTeste db;
    MontaPlanta(db);
    db.insere(S("SeqEntreProduto"), {{S("CodigoEmp"), S("01")}, {S("Subcentro"), S("CORTE")}, {S("Produto"), S("A")},
                                     {S("ProdutoAnt"), S("B")}, {S("Preparacao"), 9.0}, {S("Qualificacao"), S("Q2")}});
    const auto arquivo = [](const QStringList& linhas) {
        QByteArray a;
        for (const QString& l : linhas)
            a += Para1252(l) + "\r\n";
        return a;
    };
    QStringList repetidas;
    // Five rounds over the same three keys make 15 lines. The last round carries 00000500, so
    // every row must end at 5.00.
    for (const char* prep : {"00000100", "00000200", "00000300", "00000400", "00000500"})
        repetidas << Linha("CORTE", "A", "B", prep, "Q1") << Linha("CORTE", "B", "A", prep, "Q2")
                  << Linha("CORTE", "Ç", "A", prep, "Q1");
    // The counter covers the whole connection, so only the difference across the import says
    // anything.
    const long long antes = db.bd().comandosEnviados();
    ImportaTemposPreparo(db.ctx(), arquivo(repetidas), S("t.txt"), [](const QString&) {});
    EXPECT_LE(db.bd().comandosEnviados() - antes, 4)
        << "15 lines: the subcentres, the pairs and the qualifications looked up once, one write";
    EXPECT_EQ(Tabela(db), S("CORTE|A|B|5.00|Q1\nCORTE|B|A|5.00|Q2\nCORTE|Ç|A|5.00|Q1\n"));

    const QByteArray tres = arquivo({Linha("CORTE", "A", "B", "00000150", "Q1"), Linha("CORTE", "B", "A", "00000275", "Q2"),
                                     Linha("CORTE", "Ç", "A", "00001000", "Q1")});
    const QString novas = S("CORTE|A|B|1.50|Q1\nCORTE|B|A|2.75|Q2\nCORTE|Ç|A|10.00|Q1\n");
    const QString bloqueio = kMsgRegistroBloqueado + QLatin1Char('.');
    db.ctx().gBancoDados = plat::BancoDados::abre(db.stringConexao(300));
    struct Caso {
        const char* nome;
        bool bloqueia; // another user holds CORTE/A/B; else B/A cannot be written
        QString tabela;
        QStringList ocorrencias;
        bool falha;
    };
    const bool pg = EmPostgreSql();
    const QString linha1 = S("Processando Arquivo t.txt linha: 1."), linha2 = S("Processando Arquivo t.txt linha: 2."),
                  linha3 = S("Processando Arquivo t.txt linha: 3.");
    for (const Caso& k : {
             Caso{"linha bloqueada", true, pg ? S("CORTE|A|B|5.00|Q1\nCORTE|B|A|2.75|Q2\nCORTE|Ç|A|10.00|Q1\n")
                                             : S("CORTE|A|B|5.00|Q1\nCORTE|B|A|5.00|Q2\nCORTE|Ç|A|5.00|Q1\n"),
                  pg ? QStringList{linha1, bloqueio, linha2, linha3}
                     : QStringList{linha1, bloqueio, linha2, bloqueio, linha3, bloqueio},
                  false},
             Caso{"falha", false, S("CORTE|A|B|1.50|Q1\nCORTE|B|A|5.00|Q2\nCORTE|Ç|A|5.00|Q1\n"), {linha1, linha2}, true},
         }) {
        // Puts the three rows back to 5.00 and their qualifications, so that each case starts from
        // the same table whatever the one before it wrote.
        db.bd().executa(S("UPDATE SeqEntreProduto SET Preparacao = 5, Qualificacao = CASE WHEN Produto = 'B' THEN 'Q2' ELSE "
                          "'Q1' END"));
        std::unique_ptr<plat::BancoDados> outro;
        if (k.bloqueia) {
            outro = plat::BancoDados::abre(db.stringConexao(300));
            outro->iniciaTransacao();
            // The update changes no value. It only takes the lock, which lasts as long as the
            // transaction stays open on this second connection.
            outro->executa(S("UPDATE SeqEntreProduto SET Preparacao = Preparacao WHERE Produto = 'A' AND ProdutoAnt = 'B'"));
        } else {
            // The refusal is set on INSERT although B/A is already in the table: the case relies
            // on the import writing an existing key through an insert too. Being no lock, it must
            // end the import with an exception.
            db.recusa(S("RECUSA_BA"), S("SeqEntreProduto"), S("INSERT"), S("NEW.Produto = 'B'"));
        }
        QStringList ocorrencias;
        bool falhou = false;
        try {
            ImportaTemposPreparo(db.ctx(), tres, S("t.txt"), [&](const QString& t) { ocorrencias << t; });
        } catch (const plat::Erro&) {
            falhou = true;
        }
        // The lock or the refusal has to go before the next round, whose reset would otherwise
        // meet it. The rollback leaves nothing of the other user's update behind.
        if (outro)
            outro->desfaz();
        else
            db.retiraRecusa(S("RECUSA_BA"), S("SeqEntreProduto"));
        EXPECT_EQ(falhou, k.falha) << k.nome;
        EXPECT_EQ(Tabela(db), k.tabela) << k.nome;
        // removeFirst needs an element, so an import that reported nothing stops the test here.
        ASSERT_GE(ocorrencias.size(), 1) << k.nome;
        ocorrencias.removeFirst(); // "Processando Arquivo t.txt."
        // A failed import leaves by the exception before its closing occurrence, so in that case
        // there is no last line to take off.
        if (!k.falha)
            ocorrencias.removeLast(); // "Arquivo t.txtProcessado ."
        EXPECT_EQ(ocorrencias, k.ocorrencias) << k.nome;
    }
    // The same three lines once more, to show that neither the locks nor the failure left anything
    // that holds up a later import.
    ImportaTemposPreparo(db.ctx(), tres, S("t.txt"), [](const QString&) {});
    EXPECT_EQ(Tabela(db), novas) << "nothing held: every line written";
}

TEST(TemposPreparo, ExportadoEImportadoEmOutraEmpresaENavegacaoPelaChave)
{
    BancoTeste db;
    MontaPlanta(db);
    for (const TempoPreparo& t : {TempoPreparo{S("CORTE"), S("A"), S("B"), 1.5, S("Q1")},
                                  TempoPreparo{S("CORTE"), S("B"), S("A"), 2.25, S("Q2")},
                                  TempoPreparo{S("SOLDA"), S("D"), S("D"), 3, S("Q1")}})
        ASSERT_EQ(IncluiTempoPreparo(db.ctx(), t), Escrita::Gravada);
    // An insert never overwrites. That the 7 was not stored shows below, where company 02 receives
    // this key with 1.50.
    EXPECT_EQ(IncluiTempoPreparo(db.ctx(), {S("CORTE"), S("A"), S("B"), 7, S("Q1")}), Escrita::Existente);
    const QString antes = Tabela(db);

    QByteArray arquivo;
    // The records carry no company. The export takes the rows of the context's company, and the
    // import writes to whichever company the context has at that moment.
    for (const TempoPreparo& t : TemposDaEmpresa(db.ctx()))
        arquivo += LinhaArquivoPreparo(t);
    // Captures by reference, so the same call imports into company 02 once the context has been
    // switched.
    const auto importa = [&] { ImportaTemposPreparo(db.ctx(), arquivo, S("t.txt"), [](const QString&) {}); };
    importa();
    EXPECT_EQ(Tabela(db), antes) << "a round trip changes nothing";

    // Company 02 knows CORTE, its items and Q1 only: SOLDA and Q2 are refused there.
    db.ctx().gEmpresa = S("02");
    importa();
    // Of the three records, B/A fails on Q2 and D/D on SOLDA, which leaves A/B.
    EXPECT_EQ(Tabela(db, "02"), S("CORTE|A|B|1.50|Q1\n"));
    EXPECT_EQ(TemposDaEmpresa(db.ctx()).size(), 1);
    // Back to company 01: the navigation below works on the rows of the context's company.
    db.ctx().gEmpresa = S("01");

    // The grid lists the rows whose qualification the company has; navigation reaches them all,
    // by subcentre, previous product and product, and ends where it started.
    db.bd().executa(S("DELETE FROM GRLATABS WHERE ATABS_CODIGO_ALFA = '01Q2'"));
    EXPECT_EQ(TemposDoSubcentro(db.ctx(), S("CORTE")).size(), 1);
    QStringList proximos, anteriores;
    // An empty key sorts before every row, so the first step forward lands on the first one. Each
    // row found is then the starting key of the next step.
    TempoPreparo k{S(""), S(""), S(""), 0, S("")};
    for (int i = 0; i < 3; ++i) {
        k = *TempoVizinho(db.ctx(), k, true);
        proximos << k.subcentro.trimmed() + S("/") + k.produtoAnt.trimmed() + S("/") + k.produto.trimmed();
    }
    // The previous product sorts before the product, so the row of product B after A comes first.
    // This is the reverse of the order in which Tabela lists the two.
    EXPECT_EQ(proximos, (QStringList{S("CORTE/A/B"), S("CORTE/B/A"), S("SOLDA/D/D")}));
    // Past the last row there is no neighbour: the navigation does not wrap around to the first.
    EXPECT_FALSE(TempoVizinho(db.ctx(), k, true));
    // Z over the full width of each column sorts after all the codes used here, so the walk
    // backwards starts at the last row.
    k = {QString(15, QLatin1Char('Z')), QString(16, QLatin1Char('Z')), QString(16, QLatin1Char('Z')), 0, S("")};
    for (int i = 0; i < 3; ++i) {
        k = *TempoVizinho(db.ctx(), k, false);
        anteriores << k.subcentro.trimmed() + S("/") + k.produtoAnt.trimmed() + S("/") + k.produto.trimmed();
    }
    EXPECT_EQ(anteriores, (QStringList{S("SOLDA/D/D"), S("CORTE/B/A"), S("CORTE/A/B")}));
}

TEST(TemposPreparo, FormularioConfereCadaCampoIncluiAlteraEExclui)
{
    BancoTeste db;
    MontaPlanta(db);
    MensagensGravadas m;
    frmMovSFCSes f(db.ctx());
    f.show();
    // One check of one box: the text typed, the member function called and the message it must
    // raise.
    struct Caso {
        QLineEdit* caixa;
        bool (frmMovSFCSes::*checa)();
        const char* texto;
        const char* mensagem; // empty: accepted
    };
    // The order matters, because each check sees what the earlier ones left in the boxes. The
    // products are tested against CORTE, so D is refused though the item exists: it is routed on
    // SOLDA. Each box ends with an accepted value, and together they form the record inserted
    // afterwards.
    const Caso casos[] = {
        {f.txtSubcentro, &frmMovSFCSes::checaSubcentro, "", "Subcentro inválido. Não pode estar em branco"},
        {f.txtSubcentro, &frmMovSFCSes::checaSubcentro, "FORNO", "Subcentro não cadastrado, ou não possui FO cadastrada. Verifique e corrija"},
        {f.txtSubcentro, &frmMovSFCSes::checaSubcentro, "CORTE", ""},
        {f.txtProdutoAnt, &frmMovSFCSes::checaProdutoAnt, "", "Código de produto inválido, não pode estar em branco."},
        {f.txtProdutoAnt, &frmMovSFCSes::checaProdutoAnt, "D",
         "Produto não cadastrado, ou não possui FO cadastrada para o Subcentro informado. Verifique e corrija"},
        {f.txtProdutoAnt, &frmMovSFCSes::checaProdutoAnt, "B", ""},
        {f.txtProduto, &frmMovSFCSes::checaProduto, "X",
         "Produto não cadastrado, ou não possui FO cadastrada para o Subcentro informado. Verifique e corrija"},
        {f.txtProduto, &frmMovSFCSes::checaProduto, "A", ""},
        {f.txtPreparo, &frmMovSFCSes::checaPreparo, "0", "Tempo de Preparação inválido. Verifique e corrija"},
        {f.txtPreparo, &frmMovSFCSes::checaPreparo, "-1", "Tempo de Preparação inválido. Verifique e corrija"},
        {f.txtPreparo, &frmMovSFCSes::checaPreparo, "abc", "Tempo de Preparação inválido. Verifique e corrija"},
        {f.txtPreparo, &frmMovSFCSes::checaPreparo, "999999,99", "Tempo de Preparação inválido. Verifique e corrija"},
        {f.txtPreparo, &frmMovSFCSes::checaPreparo, "999999,98", ""},
        {f.txtQualificacao, &frmMovSFCSes::checaQualificacao, "", "Código de Qualificação inválido. Não pode estar em branco"},
        {f.txtQualificacao, &frmMovSFCSes::checaQualificacao, "Q9", "Código de Qualificação não cadastrado. Verifique e corrija"},
        {f.txtQualificacao, &frmMovSFCSes::checaQualificacao, "Q1", ""},
    };
    for (const Caso& k : casos) {
        const auto antes = m.textos().size();
        k.caixa->setText(S(k.texto));
        // The check returns true exactly when no message is expected. Only the messages raised
        // since this step began are compared, so the earlier ones don't interfere.
        EXPECT_EQ((f.*k.checa)(), !*k.mensagem) << k.texto;
        EXPECT_EQ(m.textos().mid(antes), *k.mensagem ? QStringList{S(k.mensagem)} : QStringList()) << k.texto;
    }
    // An accepted time is rewritten in the box with the thousands separator; the text typed was
    // 999999,98.
    EXPECT_EQ(f.txtPreparo->text(), S("999.999,98"));
    EXPECT_EQ(f.lblDescricaoProdutoAnt->text().trimmed(), S("Item B"));
    // The key is not in the table yet, so the form offers the insert and not the change.
    EXPECT_TRUE(f.cmdIncluir->isEnabled());
    EXPECT_FALSE(f.cmdAlterar->isEnabled());
    f.cmdIncluir_Click();
    EXPECT_EQ(Tabela(db), S("CORTE|A|B|999999.98|Q1\n"));

    // The same key again: change mode with the stored values; a change, then the delete.
    f.txtProdutoAnt->setText(S("B"));
    f.checaProdutoAnt();
    // A different time is put in the box first, so that the stored one appearing below can only
    // have come from the table. The subcentre is not typed again: the form keeps CORTE after the
    // insert.
    f.txtPreparo->setText(S("0,00"));
    f.txtProduto->setText(S("A"));
    // This check completes the key. It finds the stored row, loads its values and switches the
    // form from insert to change.
    f.checaProduto();
    EXPECT_EQ(f.txtPreparo->text(), S("999.999,98")) << "the stored time as the box writes numbers";
    EXPECT_TRUE(f.cmdAlterar->isEnabled());
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    f.txtPreparo->setText(S("1,5"));
    f.txtQualificacao->setText(S("Q2"));
    f.cmdAlterar_Click();
    EXPECT_EQ(Tabela(db), S("CORTE|A|B|1.50|Q2\n"));
    EXPECT_GOLDEN("tempos_preparo_grade", TextoGrade(*f.grdconsulta()));
    // Row 0 is the heading, so 1 is the first row of data. The double click loads it into the
    // boxes and enables the delete.
    f.grdconsulta_DblClick(1);
    EXPECT_TRUE(f.cmdExcluir->isEnabled());
    EXPECT_EQ(f.txtPreparo->text(), S("1,50"));
    f.cmdExcluir_Click();
    // The delete removed the only row, so the helper returns an empty text.
    EXPECT_EQ(Tabela(db), QString());
    EXPECT_EQ(f.grdconsulta()->linhas(), 2) << "one empty row";
}

TEST(TemposPreparo, GradeMaisLargaQueATelaTiraOExcessoDasDescricoesEmPartesIguais)
{
    BancoTeste db;
    MontaPlanta(db);
    // One long description for all items makes the two description columns the widest, so that the
    // narrow window cannot show everything.
    db.bd().executa(S("UPDATE ENGAITCD SET AITCD_DESCRICAO = 'Chapa de aço carbono laminada a quente cortada a laser'"));
    for (const TempoPreparo& t : {TempoPreparo{S("CORTE"), S("A"), S("B"), 1.5, S("Q1")},
                                  TempoPreparo{S("CORTE"), S("B"), S("A"), 2.25, S("Q2")}})
        ASSERT_EQ(IncluiTempoPreparo(db.ctx(), t), Escrita::Gravada);
    MensagensGravadas m;
    frmMovSFCSes f(db.ctx());
    // Gives the column widths at a window width and how far their sum exceeds the room in the
    // grid, taken as its width less 400 twips. The events must be handled before the subcentre is
    // checked, because that check fills the grid and the columns have to be set against the real
    // width.
    const auto larguras = [&](int largura) {
        f.resize(largura, 600);
        f.show();
        Processa();
        f.txtSubcentro->setText(S("CORTE"));
        EXPECT_TRUE(f.checaSubcentro());
        const Grade& g = *f.grdconsulta();
        QVector<int> l;
        int soma = 0;
        for (int c = 0; c < g.colunas(); ++c) {
            l << g.largura(c);
            soma += g.largura(c);
        }
        return std::pair{l, soma - (g.larguraTwips() - 400)};
    };
    // Room for every text: the qualification column takes what is left.
    const auto [largas, sobraLarga] = larguras(1900);
    // Zero means that the columns fill the room exactly.
    EXPECT_EQ(sobraLarga, 0);
    // Too narrow: the two descriptions give up half of the excess each, the other columns keep
    // their texts' widths and the last one stays in sight.
    const auto [estreitas, sobra] = larguras(700);
    // The columns are compared by index below, so the count has to be right first.
    ASSERT_EQ(estreitas.size(), 6);
    // Columns 1 and 4 hold the descriptions. What the first gave up between the wide and the
    // narrow window must equal what the second gave up.
    const int cedida = largas[1] - estreitas[1];
    EXPECT_GT(cedida, 0);
    EXPECT_EQ(largas[4] - estreitas[4], cedida);
    for (int c : {0, 2, 3})
        EXPECT_EQ(estreitas[c], largas[c]) << c;
    // The last column took the spare room in the wide window, so its two widths cannot be
    // compared. It only has to remain visible.
    EXPECT_GT(estreitas[5], 0);
    EXPECT_GE(sobra, 0);
    // An odd excess leaves one twip over: for 101, each description gives up 50 and the sum stays
    // 1 too wide.
    EXPECT_LE(sobra, 1) << "the grid's width, but for the rounding of the halves";
    EXPECT_TRUE(m.textos().isEmpty());
}

TEST(TemposPreparo, GeraArquivoPeloNomeEscolhidoSoDaEmpresaESemTemposNaoCriaArquivo)
{
    BancoTeste db;
    MontaPlanta(db);
    MensagensGravadas m;
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(S("tempos.txt"));
    // One answer for each choice made below: first cancelled, then the same name three times.
    DialogoArquivo dialogo({QString(), nome, nome, nome});
    frmMovSFCSesE f(db.ctx());
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    f.escolheArquivo(); // cancelled: nothing changes
    EXPECT_TRUE(f.txtArqLog->text().isEmpty());
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    ASSERT_EQ(dialogo.pedidos.size(), 1);
    EXPECT_EQ(dialogo.pedidos[0].filtro, S("Todos os Arquivos (*.*)|*.*|Arquivos Texto(*.txt)|*.txt"));
    // Counted from one, so the text files are the filter shown first.
    EXPECT_EQ(dialogo.pedidos[0].filtroInicial, 2);
    EXPECT_TRUE(dialogo.pedidos[0].grava) << "a file to write: the dialog saves";

    // No row of the company: the message, no file, the button off until a name is chosen again.
    f.escolheArquivo();
    EXPECT_EQ(f.txtArqLog->text(), nome);
    EXPECT_TRUE(f.cmdIncluir->isEnabled());
    f.cmdIncluir_Click();
    EXPECT_EQ(m.textos(), QStringList{kMsgSemTemposPreparo});
    // The absence of rows is found before the file is created, so not even an empty one is left
    // behind.
    EXPECT_FALSE(QFile::exists(nome));
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    EXPECT_FALSE(f.linhaDica()->text().startsWith(S("Arquivo gerado")));

    // The company's rows only, each a line of 57 bytes and CR LF (an accent one byte).
    db.ctx().gEmpresa = S("02");
    // A row of the other company, written by switching the context for a moment. Its time of 4
    // must not appear in the file.
    ASSERT_EQ(IncluiTempoPreparo(db.ctx(), {S("CORTE"), S("A"), S("B"), 4, S("Q1")}), Escrita::Gravada);
    db.ctx().gEmpresa = S("01");
    for (const TempoPreparo& t : {TempoPreparo{S("CORTE"), S("Ç"), S("A"), 1.5, S("Q1")},
                                  TempoPreparo{S("CORTE"), S("A"), S("B"), 12.34, S("Q2")}})
        ASSERT_EQ(IncluiTempoPreparo(db.ctx(), t), Escrita::Gravada);
    f.escolheArquivo();
    f.cmdIncluir_Click();
    // The records come out in key order although Ç was inserted first. The comparison is by bytes,
    // so it covers the encoding, the padding and the line ends; 12.34 becomes 00001234.
    EXPECT_EQ(Conteudo(nome), Para1252(Linha("CORTE", "A", "B", "00001234", "Q2") + S("\r\n") +
                                       Linha("CORTE", "Ç", "A", "00000150", "Q1") + S("\r\n")));
    EXPECT_EQ(f.linhaDica()->text(), S("Arquivo gerado: ") + nome) << "the hint line says where the file went";
    // An existing file is replaced.
    ExcluiTempoPreparo(db.ctx(), S("CORTE"), S("A"), S("B"));
    f.escolheArquivo();
    f.cmdIncluir_Click();
    // The new content is shorter, 59 bytes instead of 118, so nothing of the old file may remain
    // after it.
    EXPECT_EQ(Conteudo(nome), Para1252(Linha("CORTE", "Ç", "A", "00000150", "Q1") + S("\r\n")));
    // Still the one message about the company without rows: the two files generated since raised
    // none.
    EXPECT_EQ(m.textos().size(), 1) << m.textos().join(S(" | ")).toStdString();
    f.cmdLimpar_Click();
    EXPECT_TRUE(f.txtArqLog->text().isEmpty());
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
}

TEST(TemposPreparo, ImportaOArquivoEscolhidoNasListasEUmArquivoIlegivelEncerraComAErro)
{
    BancoTeste db;
    MontaPlanta(db);
    MensagensGravadas m;
    QTemporaryDir pasta;
    QDir(pasta.path()).mkdir(S("sub"));
    QFile arq(pasta.filePath(S("TEMPOS.Txt")));
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write(Para1252(Linha("CORTE", "A", "B", "00000150", "Q1") + S("\r\n") + Linha("FORNO", "A", "B", "00000150", "Q1")));
    arq.close();
    // Opened only to create it; the temporary object closes it at once. Its extension has to keep
    // it out of the list.
    QFile(pasta.filePath(S("outro.csv"))).open(QIODevice::WriteOnly);

    frmMovSFCSesI f(db.ctx());
    EXPECT_FALSE(f.cmdEfetivar->isEnabled());
    // Called directly, past the disabled button: the handler checks for itself that a file was
    // chosen.
    f.cmdEfetivar_Click();
    EXPECT_EQ(m.textos(), QStringList{kMsgSelecioneArquivo});
    ASSERT_TRUE(f.listas->mostraPasta(pasta.path()));
    EXPECT_EQ(Itens(*f.listas->File1), QStringList{S("TEMPOS.Txt")}) << "*.TXT in any case, nothing else";
    EXPECT_TRUE(Itens(*f.listas->Dir1).contains(S("sub")));
    f.listas->File1_dblclick(f.listas->File1->item(0));
    EXPECT_TRUE(f.cmdEfetivar->isEnabled());
    // The choice stays when another folder is shown.
    ASSERT_TRUE(f.listas->mostraPasta(pasta.filePath(S("sub"))));
    // Another folder is on show now, so the import has to work from the full path kept at the
    // double click and not from the folder in the lists.
    f.cmdEfetivar_Click();
    const QString caminho = QDir::toNativeSeparators(pasta.filePath(S("TEMPOS.Txt")));
    // An accepted line gives one occurrence and a refused one gives two, the second with the
    // reason. The value is quoted with its padding, FORNO and ten blanks for the 15 columns.
    EXPECT_EQ(Itens(*f.listas->lstOcorrencias),
              (QStringList{S("Processando Arquivo ") + caminho + S("."),
                           S("Processando Arquivo ") + caminho + S(" linha: 1."),
                           S("Processando Arquivo ") + caminho + S(" linha: 2."),
                           S("Subcentro inválido, registro não será aceito. Linha 2. Valor: FORNO          ."),
                           S("Arquivo ") + caminho + S("Processado .")}));
    EXPECT_EQ(Tabela(db), S("CORTE|A|B|1.50|Q1\n"));
    EXPECT_TRUE(f.cmdEfetivar->isEnabled());
    EXPECT_EQ(m.textos().size(), 1);

    // The file gone: the error box names it, nothing is listed or written.
    ASSERT_TRUE(QFile::remove(pasta.filePath(S("TEMPOS.Txt"))));
    f.cmdEfetivar_Click();
    // The first box is the request to select a file from the start of the test, so the one for the
    // missing file is the second.
    ASSERT_EQ(m.caixas().size(), 2);
    EXPECT_TRUE(m.caixas()[1].texto.contains(caminho)) << m.caixas()[1].texto.toStdString();
    // The five occurrences of the earlier run stay: the import fails before it touches the list.
    EXPECT_EQ(f.listas->lstOcorrencias->count(), 5);
    f.cmdLimpar_Click();
    EXPECT_EQ(f.listas->lstOcorrencias->count(), 0);
}

// The file is read line by line in lots: a line far longer than the record is refused by its
// length without being kept, the line numbers and the look-ups go on across lots, and a device
// that never ends is refused before a line is read.
TEST(TemposPreparo, ImportacaoLeLinhaALinhaEmLotesERecusaDispositivo)
{
    BancoTeste db;
    MontaPlanta(db);
    QByteArray arquivo = QByteArray(1024 * 1024, 'x') + "\r\n";
    // As many refused lines as one reading takes, so that the valid line after them falls beyond
    // the first lot.
    for (qsizetype i = 0; i < kLinhasPorLeitura; ++i)
        arquivo += Para1252(Linha("FORNO", "A", "B", "00000150", "Q1")) + "\r\n";
    arquivo += Para1252(Linha("CORTE", "A", "B", "00000150", "Q1")) + "\r\n";
    QStringList ocorrencias;
    ImportaTemposPreparo(db.ctx(), arquivo, S("t.txt"), [&](const QString& t) { ocorrencias << t; });
    const QString ultima = QString::number(kLinhasPorLeitura + 2);
    // With N lines per reading: the opening, one for the long line, which gets no occurrence of
    // its own number, two for each of the N refused lines, one for the valid line and the closing,
    // in all 2N + 4.
    ASSERT_EQ(ocorrencias.size(), 2 * kLinhasPorLeitura + 4);
    EXPECT_EQ(ocorrencias.mid(0, 2),
              (QStringList{S("Processando Arquivo t.txt."), S("Tamanho do registro do arquivo inválido : 1048576.")}));
    // The last refused line. Indexes 0 and 1 are the opening and the long line, and N pairs
    // follow, so its reason stands at 2N + 1. Its number is N + 1 because the long line came
    // before.
    EXPECT_EQ(ocorrencias.at(2 * kLinhasPorLeitura + 1),
              S("Subcentro inválido, registro não será aceito. Linha ") + QString::number(kLinhasPorLeitura + 1) +
                  S(". Valor: FORNO          ."));
    EXPECT_EQ(ocorrencias.mid(2 * kLinhasPorLeitura + 2),
              (QStringList{S("Processando Arquivo t.txt linha: ") + ultima + S("."), S("Arquivo t.txtProcessado .")}));
    EXPECT_EQ(Tabela(db), S("CORTE|A|B|1.50|Q1\n"));

    // Opens without error but never ends and never gives a line end, so only a check made before
    // reading can stop the import.
    QFile zero(S("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    ocorrencias.clear();
    QElapsedTimer relogio;
    relogio.start();
    try {
        ImportaTemposPreparo(db.ctx(), zero, S("/dev/zero"), [&](const QString& t) { ocorrencias << t; });
        // Reached only if the import returns without throwing.
        ADD_FAILURE() << "a device is refused";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), kErroLeituraArquivo);
    }
    // The time limit shows that the device was not read up to some large bound before it was
    // refused.
    EXPECT_LT(relogio.elapsed(), 1000);
    // Not even the opening occurrence: the refusal comes before the import reports anything.
    EXPECT_TRUE(ocorrencias.isEmpty());
    EXPECT_EQ(Tabela(db), S("CORTE|A|B|1.50|Q1\n"));
}

// The chosen file replaced by a FIFO, a folder, a link to a device or a file past the bound:
// the error box names the file and says why, before it is opened; nothing is listed or written.
TEST(TemposPreparo, ImportaRecusaAntesDeAbrirOQueNaoEArquivoComumOuPassaDoLimite)
{
    BancoTeste db;
    MontaPlanta(db);
    MensagensGravadas m;
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(S("TEMPOS.TXT"));
    const QString naoComum = S("não é de um arquivo comum");
    // A replacement put in place of the chosen file, with the reason the error box must then give.
    // The function returns false if the replacement itself could not be made.
    struct Troca {
        std::function<bool()> faz;
        QString motivo;
    };
    const Troca trocas[] = {
        {[&] { return ::mkfifo(QFile::encodeName(nome).constData(), 0600) == 0; }, naoComum},
        {[&] { return QDir(pasta.path()).mkdir(S("TEMPOS.TXT")); }, naoComum},
        {[&] { return QFile::link(S("/dev/zero"), nome); }, naoComum},
        {[&] {
             QFile f(nome);
             // The file begins with a valid record, so a row in the table would betray an import
             // that read it before looking at the size. Growing it by resize, one byte past the
             // bound, avoids writing all that content.
             return f.open(QIODevice::WriteOnly) && f.write(Para1252(Linha("CORTE", "A", "B", "00000150", "Q1"))) > 0 &&
                    f.resize(kMaiorArquivoTexto + 1);
         },
         S("Arquivo com mais de 256 MB")},
    };
    for (const Troca& troca : trocas) {
        // The lists need an ordinary file to choose from, so each round starts with an empty one.
        QFile arq(nome);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.close();
        frmMovSFCSesI f(db.ctx());
        ASSERT_TRUE(f.listas->mostraPasta(pasta.path()));
        f.listas->File1_dblclick(f.listas->File1->item(0));
        // The exchange comes after the choice, so the file must be checked when the import starts;
        // a check made only at the double click would miss it.
        ASSERT_TRUE(QFile::remove(nome));
        ASSERT_TRUE(troca.faz());
        const qsizetype antes = m.caixas().size();
        QElapsedTimer relogio;
        relogio.start();
        f.cmdEfetivar_Click();
        // Opening a FIFO for reading waits until somebody writes to it, and the device never ends.
        // A quick return shows that neither was opened and read.
        EXPECT_LT(relogio.elapsed(), 1000);
        ASSERT_EQ(m.caixas().size(), antes + 1);
        EXPECT_TRUE(m.caixas().last().texto.contains(QDir::toNativeSeparators(nome)));
        EXPECT_TRUE(m.caixas().last().texto.contains(troca.motivo)) << m.caixas().last().texto.toStdString();
        EXPECT_EQ(f.listas->lstOcorrencias->count(), 0);
        // The choice is kept after the refusal, so the user can try again.
        EXPECT_TRUE(f.cmdEfetivar->isEnabled());
        EXPECT_TRUE(Tabela(db).isEmpty());
        // rmdir takes away the folder, and the remove after it the FIFO, the link or the large
        // file. The call that does not fit the case just fails. Removing the link leaves the
        // device alone.
        QDir(pasta.path()).rmdir(S("TEMPOS.TXT"));
        QFile::remove(nome);
    }
}

TEST(TemposPreparo, JanelasDoArquivoDesabilitamOFormESuaEntradaAteFechar)
{
    BancoTeste db;
    MontaPlanta(db);
    MensagensGravadas m;
    PreparaUsuario(db, InfoQorSfc(), {});
    JanelaPrincipal j(db.ctx(), DefinicaoQorSfc());
    j.resize(1000, 700);
    j.show();
    Processa();
    j.ativa();
    // The entry that opens the form. It is kept because its state has to follow the form's in the
    // checks below.
    QAction* entrada = j.entradaDoForm(S("frmMovSFCSes"));
    ASSERT_NE(entrada, nullptr);
    j.clica(entrada->objectName());
    auto* f = qobject_cast<frmMovSFCSes*>(j.form(S("frmMovSFCSes")));
    ASSERT_NE(f, nullptr);
    // The same checks for both windows, one after the other. The second round also shows that
    // closing the first gave the form back, since its button must be enabled to be clicked.
    for (const auto& [botao, janela] : {std::pair{f->cmdExportacao, "frmMovSFCSesE"}, {f->cmdImportar, "frmMovSFCSesI"}}) {
        ASSERT_TRUE(botao->isEnabled()) << janela;
        botao->click();
        // Found by object name in the tree of the main window, so the window must be created
        // somewhere below it.
        auto* filha = j.findChild<FormBase*>(S(janela));
        ASSERT_NE(filha, nullptr) << janela;
        EXPECT_FALSE(f->isEnabled()) << janela;
        EXPECT_FALSE(entrada->isEnabled()) << janela;
        filha->fecha();
        // The events are handled before the checks, so that whatever closing the window posts has
        // taken effect.
        Processa();
        EXPECT_TRUE(f->isEnabled()) << janela;
        EXPECT_TRUE(entrada->isEnabled()) << janela;
    }
    // Opening and closing the windows raised no message box, the texts of any being shown on
    // failure.
    EXPECT_TRUE(m.caixas().isEmpty()) << m.textos().join(S(" | ")).toStdString();
}
