// A screen writes each control's and form's name once, as a file-level constant or through the
// declaration's handle, so that a misspelt name fails the build instead of reading an empty box:
// the sources of the screen folders are scanned for a name literal written twice in one file,
// and only the files kept for a reason stand.

#include "FontesTelas.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A control's or form's object name: the prefix the screens give their kinds of control (box,
// combo, tick, option, button, label, mask, grid, frame, spin, date, list, menu row, picture,
// group, form) followed by a capital or a digit, and nothing else in the literal. Names built
// from a pattern ("chkTipoRec%1") are not names of their own.
bool EhNome(const QString& texto)
{
    static const QRegularExpression kNome(
        uR"re(^(txt|cbo|cmb|chk|opt|cmd|lbl|msk|grd|fra|spn|dtp|lst|mnu|pic|grp|frm)[\p{Lu}\d_][\p{L}\d_]*$)re"_s);
    return kNome.match(texto).hasMatch();
}

// The string literals of a source, outside comments and character literals, each with its line.
QVector<std::pair<QString, int>> Literais(const QString& fonte)
{
    QVector<std::pair<QString, int>> r;
    int linha = 1;
    const qsizetype n = fonte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = fonte[i];
        if (ch == u'\n') {
            ++linha;
        } else if (ch == u'/' && i + 1 < n && fonte[i + 1] == u'/') {
            while (i + 1 < n && fonte[i + 1] != u'\n')
                ++i;
        } else if (ch == u'/' && i + 1 < n && fonte[i + 1] == u'*') {
            const qsizetype fim = fonte.indexOf(u"*/"_s, i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            linha += int(QStringView(fonte).mid(i, ate - i).count(u'\n'));
            i = ate - 1;
        } else if (ch == u'R' && i + 1 < n && fonte[i + 1] == u'"') {
            // A raw literal: up to its closing delimiter, never a name.
            const qsizetype abre = fonte.indexOf(u'(', i + 2);
            const QString fecho = u')' + fonte.mid(i + 2, abre - i - 2) + u'"';
            const qsizetype fim = fonte.indexOf(fecho, abre);
            const qsizetype ate = fim < 0 ? n : fim + fecho.size();
            linha += int(QStringView(fonte).mid(i, ate - i).count(u'\n'));
            i = ate - 1;
        } else if (ch == u'\'' || ch == u'"') {
            QString texto;
            qsizetype j = i + 1;
            for (; j < n && fonte[j] != ch && fonte[j] != u'\n'; ++j) {
                if (fonte[j] == u'\\' && j + 1 < n)
                    texto += fonte[j++];
                texto += fonte[j];
            }
            if (ch == u'"')
                r.append({texto, linha});
            i = j;
        }
    }
    return r;
}

// The names a source writes more than once, with the lines they are written on.
QMap<QString, QVector<int>> NomesRepetidos(const QString& fonte)
{
    QMap<QString, QVector<int>> vistos;
    for (const auto& [texto, linha] : Literais(fonte))
        if (EhNome(texto))
            vistos[texto].append(linha);
    QMap<QString, QVector<int>> r;
    for (auto it = vistos.cbegin(); it != vistos.cend(); ++it)
        if (it.value().size() > 1)
            r.insert(it.key(), it.value());
    return r;
}

// The files that still write a name twice, and why (none today).
const QMap<QString, QString> kPermitidos;

} // namespace

TEST(NomesTelas, ReconheceONomeEscritoDuasVezes)
{
    const struct {
        const char* fonte;
        const char* repetidos; // the names written twice, joined by blanks
    } casos[] = {
        // The declaration and the read each with its literal, in any of the literal's forms.
        {"d.filtros << texto(u\"txtProduto\"_s);\nreturn v[u\"txtProduto\"_s];", "txtProduto"},
        {"caixa(S(\"chkFirme\"));\nmarcado(QString::fromUtf8(\"chkFirme\"))", "chkFirme"},
        {"const char* const kBotoes[] = {\"cmdGeraOP\"};\nacao(u\"cmdGeraOP\"_s);", "cmdGeraOP"},
        {"const QString kData = u\"txtData\"_s;\nconst QString ini = u\"txtData\"_s;", "txtData"},
        {"forms.registra(u\"frmTabAmb\"_s, f);\n{2, u\"mnuTabAmb\"_s, u\"frmTabAmb\"_s}", "frmTabAmb"},
        {"rotulo(u\"lblCódigoItem\"_s); rotulo(u\"lblCódigoItem\"_s); u\"optData0\"_s; u\"optData0\"_s",
         "lblCódigoItem optData0"},
        // Written once, through a constant.
        {"const QString kProduto = u\"txtProduto\"_s;\ncaixa(kProduto); v[kProduto];", ""},
        // Not names: texts, patterns, names inside a text, comments, other prefixes in lower case.
        {"u\"Produto\"_s; u\"Produto\"_s; u\"PRODUTO\"_s; u\"PRODUTO\"_s", ""},
        {"u\"chkTipoRec%1\"_s.arg(0); u\"chkTipoRec%1\"_s.arg(1);", ""},
        {"u\"Informe txtProduto\"_s; u\"Informe txtProduto\"_s;", ""},
        {"caixa(kProduto); // was caixa(u\"txtProduto\"_s)\n/* v[u\"txtProduto\"_s] */ u\"txtProduto\"_s", ""},
        {"u\"optional\"_s; u\"optional\"_s; u\"fraction\"_s; u\"fraction\"_s", ""},
        {"'\"'; u\"txtA\"_s; '\"'; R\"(u\"txtA\"_s)\";", ""},
    };
    for (const auto& c : casos) {
        const QStringList nomes = NomesRepetidos(QString::fromUtf8(c.fonte)).keys();
        EXPECT_EQ(nomes.join(u' '), QString::fromUtf8(c.repetidos)) << c.fonte;
    }
}

TEST(NomesTelas, TelasEscrevemCadaNomeUmaVez)
{
    QStringList achados;
    QStringList linhas;
    const int arquivos = qor::teste::PercorreFontesTelas([&](const QString& nome, const QString& texto) {
        const auto repetidos = NomesRepetidos(texto);
        if (repetidos.isEmpty())
            return;
        achados << nome;
        for (auto r = repetidos.cbegin(); r != repetidos.cend(); ++r) {
            QStringList em;
            for (int l : r.value())
                em << QString::number(l);
            linhas << u"%1:%2: %3"_s.arg(nome, em.join(u','), r.key());
        }
    });
    ASSERT_GT(arquivos, 100) << "the sources are not under " << QOR_PASTA_FONTES;
    achados.sort();
    EXPECT_EQ(achados.join(u'\n').toStdString(), QStringList(kPermitidos.keys()).join(u'\n').toStdString())
        << "write each name once, as a file-level constant or the declaration's handle; the names written "
           "more than once:\n"
        << linhas.join(u'\n').toStdString();
}
