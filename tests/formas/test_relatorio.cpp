/*
 * Prints reports to PDF files in the test's own folder and checks what reached the paper. An
 * Impressao object answers the print dialog with an orientation, a file and a number of copies;
 * the report is then started with inicia(), given its page header, written line by line and ended.
 * After that end the pdftotext program reads the PDF back, as lines through Paginas() or as words
 * with their boxes through PalavrasPdf(). Some tests also take the page text from the report
 * itself, for which a static recorder must be set before inicia() and put back afterwards.
 */
#include "common/quadro/Relatorio.h"
#include "support/Fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qor;

namespace {

// The PDF's pages as text lines (pdftotext -layout), trailing blanks cut.
QList<QStringList> Paginas(const QString& pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // If the program cannot be started the text is empty and no page comes back, so the tests'
    // checks on the number of pages fail.
    p.waitForFinished(30000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    QList<QStringList> paginas;
    // pdftotext ends each page with a form feed, character 12; the empty piece after the last one
    // is dropped. Blank lines go too, so an index in the result counts lines with text only.
    for (const QString& pagina : texto.split(QChar(12))) {
        QStringList linhas;
        for (QString l : pagina.split(QLatin1Char('\n'))) {
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            if (!l.isEmpty())
                linhas << l;
        }
        if (!linhas.isEmpty())
            paginas << linhas;
    }
    return paginas;
}

// Answers the print dialog for as long as it lives and then puts the previous answerer back, so
// one test's settings do not reach the next.
struct Impressao {
    explicit Impressao(int orientacao, const QString& pdf)
    {
        // orientacao and pdf are copied, since the constructor's parameters are gone when the
        // dialog comes. copias and cancela are read through this, so a test can change them
        // between two reports.
        anterior = plat::defineRespondedorImpressao([=, this](plat::EscolhaImpressao& e) {
            ++dialogos;
            e.orientacao = orientacao;
            e.arquivoPdf = pdf;
            e.copias = copias;
            return !cancela;
        });
    }
    ~Impressao() { plat::defineRespondedorImpressao(anterior); }
    plat::RespondedorImpressao anterior;
    int dialogos = 0;
    int copias = 1;
    bool cancela = false;
};

} // namespace

TEST(Relatorio, PerguntaDeOrientacao)
{
    struct Caso {
        int impressora, requerida;
        const char* trecho; // empty: no question
    };
    const Caso casos[] = {
        {plat::Paisagem, plat::Paisagem, ""},
        {plat::Retrato, plat::Retrato, ""},
        {plat::Retrato, plat::Paisagem, "No entanto é necessário imprimir este relatorio no modo paisagem."},
        {plat::Paisagem, plat::Retrato, "No entanto é possível imprimir este relatorio no modo retrato."},
        {0, plat::Paisagem, ""},
    };
    for (const Caso& c : casos) {
        const QString t = TextoOrientacao(c.impressora, c.requerida);
        if (*c.trecho == 0) {
            EXPECT_TRUE(t.isEmpty());
            continue;
        }
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.trecho))) << qPrintable(t);
        EXPECT_TRUE(t.endsWith(u"\n\rDeseja prosseguir?"_s));
    }
    // Both results are five characters wide: the number is filled with blanks on the left, and a
    // dot marks the thousands.
    EXPECT_EQ(NumeroPagina(1), "    1");
    EXPECT_EQ(NumeroPagina(1234), "1.234");
}

TEST(Relatorio, OrientacaoDiferentePerguntaComNaoPorPadraoECanceladoNaoImprime)
{
    teste::BancoTeste b;
    teste::MensagensGravadas msgs;
    const QString pdf = b.pasta() + u"/r.pdf"_s;
    Impressao imp(plat::Retrato, pdf);
    {
        // No answer has been set up, so the box is answered with its default, No; inicia() then
        // returns false and no file appears.
        Relatorio r(b.ctx());
        EXPECT_FALSE(r.inicia(plat::Paisagem)) << "the default answer is No";
    }
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].titulo, u"ATENÇÃO!"_s);
    EXPECT_EQ(msgs.caixas()[0].padrao, plat::RespNao);
    EXPECT_EQ(msgs.caixas()[0].botoes, plat::Botoes::SimNao);
    EXPECT_FALSE(QFile::exists(pdf));

    // Here the orientations agree, so no second question comes and the count stays at 1. It is the
    // cancelled dialog that makes inicia() return false.
    imp.cancela = true;
    Relatorio r2(b.ctx());
    EXPECT_FALSE(r2.inicia(plat::Retrato));
    EXPECT_EQ(msgs.caixas().size(), 1);

    // Yes prints in the orientation the user chose; the end puts the copies back to 1.
    imp.cancela = false;
    imp.copias = 3;
    msgs.responde(plat::RespSim);
    Relatorio r3(b.ctx());
    ASSERT_TRUE(r3.inicia(plat::Paisagem));
    EXPECT_EQ(plat::TelaOptImp().copias, 3);
    r3.novaPagina();
    r3.escreve(0, "X");
    FimImpressao(r3);
    EXPECT_EQ(plat::TelaOptImp().copias, 1);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST(Relatorio, CabecalhoEQuebrasDePaginaNoPdf)
{
    teste::BancoTeste b;
    b.insereParametrosSistema(u"Industria Modelo"_s);
    b.ctx().gNomeEmpresa = u"Industria Modelo"_s;
    teste::MensagensGravadas msgs;
    const QString pdf = b.pasta() + u"/lista.pdf"_s;
    Impressao imp(plat::Paisagem, pdf);

    Relatorio r(b.ctx());
    ASSERT_TRUE(r.inicia(plat::Paisagem));
    EXPECT_TRUE(msgs.caixas().isEmpty());
    const int lpp = r.linhasPorPagina();
    ASSERT_GT(lpp, 40);
    // The header runs again on every page. setContador(6) fixes the line count after it, and the
    // sum below rests on that 6.
    r.defineCabecalho([](Relatorio& r) {
        r.cabecalhoPadrao(u"1.3.2.1-. Cadastro de Novas Entregas"_s, u"RELAÇÃO DE TESTE"_s);
        r.proximaLinha();
        r.escreve(1, u"ITEM"_s);
        r.escreve(150, u"FIM"_s);
        r.proximaLinha();
        r.linhaHorizontal();
        r.setContador(6);
    });
    // If lpp were 50, 50 - 6 - 2 = 42 lines would fit on a page and total would be 89: two full
    // pages of 42 and a third with 5.
    const int total = 2 * (lpp - 6 - 2) + 5; // reserve 3: (lpp - 6 - 2) lines fit on a page
    for (int i = 1; i <= total; ++i) {
        // Asking for three lines starts a new page when fewer are left, which is why the last two
        // lines of a full page stay free.
        r.iniciaLinha(3);
        r.escreve(1, u"LINHA %1"_s.arg(i, 4, 10, QLatin1Char('0')));
        r.proximaLinha();
    }
    // The report's own time is kept for the comparison; the clock read later could already show
    // the next minute.
    const QDateTime quando = r.dataHora();
    FimImpressao(r);

    const QList<QStringList> paginas = Paginas(pdf);
    ASSERT_EQ(paginas.size(), 3);
    const QString data = quando.toString(u"dd/MM/yyyy HH:mm"_s);
    int linha = 1;
    for (int p = 0; p < 3; ++p) {
        const QStringList& l = paginas[p];
        ASSERT_GE(l.size(), 4);
        const QRegularExpression cab1(u"^\\s*MPS -1\\.3\\.2\\.1- Industria Modelo\\s+PÁGINA :\\s+%1$"_s.arg(p + 1));
        EXPECT_TRUE(cab1.match(l[0]).hasMatch()) << qPrintable(l[0]);
        EXPECT_TRUE(l[1].trimmed().startsWith(u"RELAÇÃO DE TESTE"_s)) << qPrintable(l[1]);
        EXPECT_TRUE(l[1].endsWith(u"DATA : "_s + data)) << qPrintable(l[1]);
        EXPECT_TRUE(l[2].trimmed().startsWith(u"ITEM"_s)) << qPrintable(l[2]);
        // linha runs on across the pages, so a line lost or printed twice at a page break shows
        // up. Index 3 comes after the two title lines and ITEM; the rule gives no text.
        for (int i = 3; i < l.size(); ++i, ++linha)
            EXPECT_EQ(l[i].trimmed(), u"LINHA %1"_s.arg(linha, 4, 10, QLatin1Char('0')));
        if (p < 2) {
            EXPECT_EQ(l.size() - 3, lpp - 6 - 2) << "page " << p + 1;
        }
    }
    EXPECT_EQ(linha, total + 1);
}

namespace {

// A word of a PDF page with its box, in points (pdftotext -bbox).
struct PalavraPdf {
    QString texto;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// The width is that of the first page, and the words of all pages come in one list. Without a
// width in the output it becomes 0, which the callers' check for more than 500 catches.
QList<PalavraPdf> PalavrasPdf(const QString& pdf, double* larguraPagina)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression pagina(u"<page width=\"([0-9.]+)\""_s);
    *larguraPagina = pagina.match(html).captured(1).toDouble();
    const QRegularExpression palavra(u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"_s);
    QList<PalavraPdf> r;
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The boxes arrive as xMin, yMin, xMax, yMax but the struct holds both x values first,
        // hence the order 1, 3, 2, 4.
        r.append({m.captured(5), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(),
                  m.captured(4).toDouble()});
    }
    return r;
}

} // namespace

// A report may print in another size on another width: Courier New 10 on 129 columns puts a
// full line of 129 characters centred on the page, 6 points a character (8 points: 4.8), the
// header's right-hand items end on the last column, fewer lines fit a page, and the size holds
// after a bold line and on every page.
TEST(Relatorio, LetraEmOutroTamanhoELarguraNoPdf)
{
    teste::BancoTeste b;
    b.ctx().gNomeEmpresa = u"Industria Modelo"_s;
    teste::MensagensGravadas msgs;
    const QString pdf = b.pasta() + u"/dez.pdf"_s;
    Impressao imp(plat::Paisagem, pdf);

    int linhas8 = 0;
    {
        Relatorio r8(b.ctx());
        ASSERT_TRUE(r8.inicia(plat::Paisagem));
        EXPECT_EQ(r8.pontos(), 8);
        linhas8 = r8.linhasPorPagina();
        r8.fim();
    }
    // The page text is kept for a recorder only.
    const Relatorio::Gravador anterior = Relatorio::defineGravador([](const QString&) {});
    Relatorio r(b.ctx());
    ASSERT_TRUE(r.inicia(plat::Paisagem));
    // The recorder goes back right after inicia(), yet texto() still delivers further down: the
    // report settles at its start whether to keep its text.
    Relatorio::defineGravador(anterior);
    r.defineLetra(10, 129);
    EXPECT_EQ(r.colunas(), 129);
    EXPECT_EQ(r.pontos(), 10);
    const int linhas = r.linhasPorPagina();
    // Lines per page shrink as the letter grows: 50 lines at 8 points would become 40 at 10, with
    // 1 allowed for rounding.
    EXPECT_NEAR(linhas, linhas8 * 8 / 10, 1);
    r.defineCabecalho([](Relatorio& r) {
        r.cabecalhoPadrao(u"1.5.1-. Calendário"_s, u"TITULO"_s);
        r.setContador(3);
    });
    // The digits contain no blank, so pdftotext returns the line as one word whose box is the
    // width of the full line.
    QString cheia;
    for (int i = 0; i < 129; ++i)
        cheia += QChar(QLatin1Char('0' + i % 10));
    const int total = linhas; // runs onto a second page
    for (int i = 1; i <= total; ++i) {
        r.iniciaLinha(3);
        r.setNegrito(i == 1);
        r.escreve(0, i == 2 ? cheia : u"L%1"_s.arg(i));
        r.setNegrito(false);
        r.proximaLinha();
    }
    r.escreve(0, cheia);
    const QString texto = r.texto();
    r.fim();
    const QStringList primeira = texto.split(QLatin1Char('\n'));
    ASSERT_GT(primeira.size(), 3);
    EXPECT_EQ(primeira[2], QString(129, QLatin1Char('-')));
    EXPECT_EQ(texto.count(u"=== PÁGINA"_s), 2);

    double largura = 0;
    const QList<PalavraPdf> palavras = PalavrasPdf(pdf, &largura);
    ASSERT_GT(largura, 500);
    int cheias = 0;
    double alturaCheia = 0, alturaL1 = 0;
    for (const PalavraPdf& p : palavras) {
        if (p.texto == u"L1"_s)
            alturaL1 = p.yMax - p.yMin;
        if (p.texto != cheia)
            continue;
        ++cheias;
        alturaCheia = p.yMax - p.yMin;
        // 129 characters of 6 points make 774. Equal margins left and right mean that xMin plus
        // xMax equals the page width.
        EXPECT_NEAR(p.xMax - p.xMin, 129 * 6.0, 4.0);
        EXPECT_NEAR(p.xMin + p.xMax, largura, 4.0) << "centred on the page";
    }
    EXPECT_EQ(cheias, 2) << "a line on each page";
    EXPECT_NEAR(alturaL1, alturaCheia, 0.5) << "bold keeps the size";
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

#include "common/quadro/Grade.h"

TEST(Relatorio, LinhasDaGradeNoPapel)
{
    Grade g;
    g.setFormato("<Chave|<Item|>Qtde");
    g.setLargura(0, 0);
    g.setLargura(1, 900);
    g.setLargura(2, 700);
    g.adicionaLinha({"K", "PARAFUSO-LONGO-DEMAIS", "1.234,50"});
    g.setAlinhamento(1, 1, 1);
    g.setAlinhamento(1, 2, 7);
    g.adicionaLinha({"K", "PORCA", "3"});
    g.setAlinhamento(2, 2, 7);
    // The column of width 0 does not print. Width 900 leaves 9 characters for the item, so the
    // long name is cut to PARAFUSO-, then come one blank and the quantity; 1.234,50 has 8
    // characters, one more than its 700 gives, and is still printed whole.
    EXPECT_EQ(TextoLinhaGrade(g, 0, 155), "Item         Qtde");
    EXPECT_EQ(TextoLinhaGrade(g, 1, 155), "PARAFUSO- 1.234,50");
    EXPECT_EQ(TextoLinhaGrade(g, 2, 155), "PORCA           3");
    EXPECT_EQ(TextoLinhaGrade(g, 2, 5), "PORCA");

    teste::BancoTeste b;
    b.ctx().gNomeEmpresa = "Industria Modelo";
    teste::MensagensGravadas msgs;
    const QString pdf = b.pasta() + u"/grade.pdf"_s;
    Impressao imp(plat::Paisagem, pdf);
    Relatorio r(b.ctx());
    ASSERT_TRUE(r.inicia(plat::Paisagem));
    // The grid's heading row prints with the page header and ImprimeGrade adds the data rows: two
    // title lines, the heading and two rows make the five lines checked. The header function
    // refers to g, which must outlive the report.
    r.defineCabecalho([&](Relatorio& rr) { CabecalhoGrade(rr, g, "1.5.1-. Calendário", "LISTA"); });
    ImprimeGrade(r, g);
    FimImpressao(r);
    const QList<QStringList> p = Paginas(pdf);
    ASSERT_EQ(p.size(), 1);
    ASSERT_EQ(p[0].size(), 5);
    EXPECT_TRUE(p[0][0].trimmed().startsWith("MPS -1.5.1- Industria Modelo"));
    EXPECT_EQ(p[0][2].trimmed(), "Item         Qtde");
    EXPECT_EQ(p[0][4].trimmed(), "PORCA           3");
}

#include "common/quadro/FormBase.h"

#include <QPointer>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// A window closed while its report prints: the report ends at once with the interruption
// line, the loop that writes it runs out harmlessly, and the window closes afterwards. The
// same report left alone prints whole and the window stays.
TEST(Relatorio, JanelaFechadaDuranteAImpressaoInterrompeORelatorio)
{
    teste::BancoTeste b;
    b.insereParametrosSistema(u"Industria Modelo"_s);
    teste::MensagensGravadas msgs;
    const QString pdf = b.pasta() + u"/interrompido.pdf"_s;
    Impressao imp(plat::Paisagem, pdf);
    QStringList gravados;
    const Relatorio::Gravador anterior = Relatorio::defineGravador([&](const QString& t) { gravados << t; });

    for (const bool fecha : {false, true}) {
        SCOPED_TRACE(fecha ? "closed" : "left alone");
        gravados.clear();
        // The form is on the heap because closing it deletes it; vivo turns null at that moment
        // and tells whether it still exists.
        auto* f = new FormBase(b.ctx(), u"frmTeste"_s, u"Teste"_s);
        f->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<FormBase> vivo(f);
        f->show();
        bool desabilitada = false;
        int total = 0;
        {
            Relatorio r(b.ctx());
            ASSERT_TRUE(r.inicia(plat::Paisagem, f));
            r.defineCabecalho([](Relatorio& r) {
                r.cabecalhoPadrao(u"1.3.2.1-. Cadastro de Novas Entregas"_s, u"TESTE"_s);
                r.setContador(3);
            });
            // The timer can fire only when events are processed, which first happens while the
            // report prints. It notes whether the form is disabled and then closes it.
            if (fecha)
                QTimer::singleShot(0, f, [&] {
                    desabilitada = !f->isEnabled();
                    f->close();
                });
            total = 3 * r.linhasPorPagina();
            for (int i = 1; i <= total; ++i) {
                r.iniciaLinha(3);
                r.escreve(1, u"LINHA %1"_s.arg(i));
                r.proximaLinha();
            }
            EXPECT_EQ(r.interrompido(), fecha);
            EXPECT_TRUE(vivo); // not while the printing code runs
            r.fim();
        }
        QCoreApplication::processEvents();
        // processEvents() alone may leave a deleteLater() request waiting when no event loop is
        // running, so the deferred deletion is sent explicitly before vivo is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(gravados.size(), 1);
        const QString texto = gravados.first();
        const QString linha = QString::fromUtf8(kRelatorioInterrompido);
        if (fecha) {
            EXPECT_TRUE(desabilitada);
            EXPECT_FALSE(vivo);
            // The close came at the first page break: the first page, then the line.
            EXPECT_TRUE(texto.trimmed().endsWith(linha)) << qPrintable(texto.right(300));
            EXPECT_EQ(texto.count(u"=== PÁGINA"_s), 1);
            EXPECT_FALSE(texto.contains(u"LINHA %1\n"_s.arg(total)));
            const QList<QStringList> paginas = Paginas(pdf);
            ASSERT_EQ(paginas.size(), 1);
            EXPECT_EQ(paginas.last().last().trimmed(), linha);
        } else {
            EXPECT_FALSE(texto.contains(linha));
            EXPECT_TRUE(texto.contains(u"LINHA %1"_s.arg(total)));
            ASSERT_TRUE(vivo);
            EXPECT_TRUE(f->isEnabled());
            EXPECT_TRUE(f->isVisible());
            // Nothing closed this form, so the test deletes it itself.
            delete f;
        }
    }
    Relatorio::defineGravador(anterior);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

// A landscape report the user prints on a portrait page keeps every column on the page: the
// header's page number and date too. A portrait report of 100 columns lays its header out on
// those 100 columns.
TEST(Relatorio, LinhaCabeNaLarguraDaPagina)
{
    teste::BancoTeste b;
    b.ctx().gNomeEmpresa = u"Industria Modelo"_s;
    teste::MensagensGravadas msgs;
    struct Caso {
        int orientacaoPapel, orientacaoRelatorio, colunas;
        bool pergunta;
    };
    const Caso casos[] = {{plat::Retrato, plat::Paisagem, 155, true},
                          {plat::Retrato, plat::Retrato, 100, false},
                          {plat::Paisagem, plat::Paisagem, 155, false}};
    for (const Caso& c : casos) {
        // Columns and paper orientation together give each case a file of its own.
        const QString pdf = b.pasta() + u"/largura%1.pdf"_s.arg(c.colunas * 10 + c.orientacaoPapel);
        Impressao imp(c.orientacaoPapel, pdf);
        msgs.responde(plat::RespSim);
        const int perguntas = int(msgs.caixas().size());
        const Relatorio::Gravador anterior = Relatorio::defineGravador([](const QString&) {});
        Relatorio r(b.ctx(), c.colunas);
        ASSERT_TRUE(r.inicia(c.orientacaoRelatorio));
        Relatorio::defineGravador(anterior);
        EXPECT_EQ(int(msgs.caixas().size()) - perguntas, c.pergunta ? 1 : 0);
        r.defineCabecalho([](Relatorio& r) {
            r.cabecalhoPadrao(u"1.3.2.1-. Cadastro de Novas Entregas"_s, u"TITULO"_s);
            r.setContador(3);
        });
        QString cheia;
        for (int i = 0; i < c.colunas; ++i)
            cheia += QChar(QLatin1Char('0' + i % 10));
        r.iniciaLinha(3);
        r.escreve(0, cheia);
        const QStringList texto = r.texto().split(QLatin1Char('\n'));
        r.fim();
        // The page's title, a blank line, the rule, then the header's two lines.
        ASSERT_GT(texto.size(), 5);
        EXPECT_EQ(texto[2], QString(c.colunas, QLatin1Char('-')));
        // With 155 columns these are positions 139 and 133, with 100 columns 84 and 78, counted
        // from 0: the header follows the report's columns, not the paper.
        EXPECT_EQ(texto[3].indexOf(u"PÁGINA :"_s), c.colunas - 16) << c.colunas;
        EXPECT_EQ(texto[4].indexOf(u"DATA :"_s), c.colunas - 22) << c.colunas;

        double largura = 0;
        const QList<PalavraPdf> palavras = PalavrasPdf(pdf, &largura);
        ASSERT_GT(largura, 500);
        bool pagina = false, linha = false;
        double direita = 0;
        for (const PalavraPdf& p : palavras) {
            // The rightmost edge is taken over all words, header included; the full line alone
            // would not show a page number pushed off the paper.
            direita = std::max(direita, p.xMax);
            pagina = pagina || p.texto == u"PÁGINA"_s;
            if (p.texto == cheia) {
                linha = true;
                EXPECT_NEAR(p.xMin + p.xMax, largura, 4.0) << "centred on the page";
            }
        }
        EXPECT_TRUE(pagina && linha) << c.colunas;
        EXPECT_LT(direita, largura) << "nothing off the page, " << c.colunas << " columns";
    }
}
