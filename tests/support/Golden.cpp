/*
 * Turns a grid into plain text, checks a text against its expected file, and collects the text of
 * finished reports. TextoGrade lays out cells that Marcado has already trimmed and marked, so a
 * change of colour or weight shows up as a change of text. ConfereGolden gets its path from
 * ArquivoEsperado and, depending on the environment, either writes that file or compares with it.
 * RelatoriosGravados hooks into the one recorder Relatorio holds, so nested instances must end in
 * the reverse order of their creation.
 */
#include "support/Golden.h"

#include "common/quadro/Grade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace qor::teste {

namespace {

// Trailing blanks go before the marks are added, so the marks touch the text: a bold "Total  " on
// #ffff00 gives "*Total*[#ffff00]". An empty bold cell gives "**".
QString Marcado(const Grade& g, int l, int c)
{
    QString t = g.texto(l, c);
    int n = static_cast<int>(t.size());
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    t.truncate(n);
    if (g.negrito(l, c))
        t = QLatin1Char('*') + t + QLatin1Char('*');
    const QColor fundo = g.corFundo(l, c);
    if (fundo.isValid())
        t += QLatin1Char('[') + fundo.name() + QLatin1Char(']');
    const QColor cor = g.corTexto(l, c);
    if (cor.isValid() && cor != g.corNormal())
        t += QLatin1Char('{') + cor.name() + QLatin1Char('}');
    return t;
}

QString SemBrancosFinais(const QString& t)
{
    int n = static_cast<int>(t.size());
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

} // namespace

QString TextoGrade(const Grade& g, bool ocultas)
{
    QList<int> visiveis, escondidas;
    // A column of width zero or less counts as hidden; both groups keep the grid's order.
    for (int c = 0; c < g.colunas(); ++c)
        (g.largura(c) > 0 ? visiveis : escondidas) << c;
    QList<int> colunas = visiveis;
    if (ocultas)
        colunas += escondidas;
    QVector<QStringList> celulas(g.linhas());
    QVector<int> larguras(colunas.size(), 0);
    for (int l = 0; l < g.linhas(); ++l)
        for (int i = 0; i < colunas.size(); ++i) {
            celulas[l] << Marcado(g, l, colunas[i]);
            // Widths are measured with the marks included, or a coloured cell would push the later
            // columns out of line.
            larguras[i] = std::max(larguras[i], static_cast<int>(celulas[l].last().size()));
        }
    QString t;
    for (int l = 0; l < g.linhas(); ++l) {
        QString linha;
        for (int i = 0; i < colunas.size(); ++i) {
            // Index visiveis.size() is the first hidden column: with two visible ones, " || "
            // comes before i = 2.
            if (i > 0)
                linha += (ocultas && i == visiveis.size()) ? u" || "_s : u" | "_s;
            linha += celulas[l][i].leftJustified(larguras[i], QLatin1Char(' '));
        }
        t += SemBrancosFinais(linha) + QLatin1Char('\n');
        // The rule takes the heading's padded length, not the stripped one: widths 4 and 6 give 4
        // + 3 + 6 = 13 dashes.
        if (l == 0)
            t += QString(linha.size(), QLatin1Char('-')) + QLatin1Char('\n');
    }
    return t;
}

QString ArquivoEsperado(const char* arquivoTeste, const QString& nome)
{
    // A compiler cache that rewrites paths (CCACHE_BASEDIR) leaves __FILE__ relative to the
    // build folder, not to the folder the test runs in.
    const QString fonte = QDir(QStringLiteral(QOR_PASTA_BUILD)).absoluteFilePath(QString::fromUtf8(arquivoTeste));
    return QFileInfo(fonte).absolutePath() + u"/esperado/"_s + nome + u".txt"_s;
}

::testing::AssertionResult ConfereGolden(const char* arquivoTeste, const QString& nome, const QString& texto)
{
    const QString caminho = ArquivoEsperado(arquivoTeste, nome);
    // Rewriting succeeds without comparing anything.
    if (qEnvironmentVariable("QOR_GOLDEN") == QLatin1String("regrava")) {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << caminho.toStdString();
        f.write(texto.toUtf8());
        return ::testing::AssertionSuccess() << "rewrote " << caminho.toStdString();
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no expected file " << caminho.toStdString()
                                             << " (run with QOR_GOLDEN=regrava to write it)\n"
                                             << texto.toStdString();
    const QString esperado = QString::fromUtf8(f.readAll());
    if (esperado == texto)
        return ::testing::AssertionSuccess();
    const QStringList a = esperado.split(QLatin1Char('\n')), b = texto.split(QLatin1Char('\n'));
    int i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return ::testing::AssertionFailure() << caminho.toStdString() << " differs at line " << (i + 1)
                                         << "\n  expected: " << a.value(i).toStdString()
                                         << "\n  actual:   " << b.value(i).toStdString() << "\nwhole text:\n"
                                         << texto.toStdString();
}

RelatoriosGravados::RelatoriosGravados()
{
    // The lambda holds this, so the object must stay where it is while installed. The recorder it
    // replaces is kept for forwarding and for the destructor.
    anterior_ = Relatorio::defineGravador([this](const QString& t) {
        static const QRegularExpression data(u"\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"_s,
                                             QRegularExpression::MultilineOption);
        QString fixo = t;
        // Only the header's date and time (the line holding "DATA :").
        QStringList linhas = fixo.split(QLatin1Char('\n'));
        for (QString& l : linhas)
            if (l.contains(u"DATA :"_s))
                l.replace(data, u"##/##/#### ##:##"_s);
        textos_ << linhas.join(QLatin1Char('\n'));
        // The earlier recorder gets the original text, with its date and time unmasked.
        if (anterior_)
            anterior_(t);
    });
}

RelatoriosGravados::~RelatoriosGravados() { Relatorio::defineGravador(std::move(anterior_)); }

} // namespace qor::teste
