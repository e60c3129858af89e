/*
 * Cleans and inspects short texts for screens and report headers. The routines that take a
 * non-const text rewrite it in place and also return it, so a caller who needs the original must
 * copy it first. Accent removal goes through two helpers that replace single characters and so
 * never change the length.
 */
#include "common/base/Textos.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// The two lists are parallel: the character at a position of the first becomes the one at the same
// position of the second, which must be at least as long.
void Troca(QString& texto, const char16_t* de, const char16_t* para)
{
    for (QChar& ch : texto)
        for (int i = 0; de[i]; ++i)
            if (ch.unicode() == de[i]) {
                ch = QChar(para[i]);
                break;
            }
}

void Branqueia(QString& texto, const char16_t* quais)
{
    for (QChar& ch : texto)
        for (int i = 0; quais[i]; ++i)
            if (ch.unicode() == quais[i]) {
                ch = QLatin1Char(' ');
                break;
            }
}

} // namespace

QString CodigoRelatorio(const Contexto& c, const QString& titulo)
{
    const qsizetype traco = titulo.indexOf(QLatin1Char('-'));
    // For module "M01" and title "Lista-Geral" this gives "M01 -Lista- "; without a hyphen in the
    // title, "M01 - ".
    return c.programa.codigoModulo() + u" -"_s + (traco >= 0 ? titulo.left(traco + 1) : QString()) +
           u" "_s;
}

int PosicaoTexto(const QString& procurado, const QString& texto) { return int(texto.indexOf(procurado)) + 1; }

QString TiraCaracteresControle(QString& texto)
{
    for (QChar& ch : texto)
        if (ch.unicode() < 32)
            ch = QLatin1Char(' ');
    return texto;
}

QString TiraAcentos(QString& texto)
{
    Branqueia(texto, u"~");
    Troca(texto, u"ãõñÃÕÑ", u"aonAON");
    Branqueia(texto, u"´");
    Troca(texto, u"áéíóúÁÉÍÓÚ", u"aeiouAEIOU");
    Branqueia(texto, u"^");
    Troca(texto, u"âêîôûÂÊÎÔÛ", u"aeiouAEIOU");
    Branqueia(texto, u"`");
    Troca(texto, u"àèìòùÀÈÌÒÙ", u"aeiouAEIOU");
    Branqueia(texto, u"¨");
    Troca(texto, u"äëïöüÄËÏÖÜ", u"aeiouAEIOU");
    Troca(texto, u"çÇ", u"cC");
    Branqueia(texto, u"!@#$%&*\\|?{}[]£¢§ªº°");
    return texto;
}

QString DobraBarras(QString& texto)
{
    texto.replace(u"\\"_s, u"\\\\"_s);
    return texto;
}

QString DesdobraBarras(QString& texto)
{
    // Pairs are taken from the left without overlap, so three backslashes become two.
    texto.replace(u"\\\\"_s, u"\\"_s);
    return texto;
}

bool DiretorioExiste(const QString& caminho)
{
    return !caminho.isEmpty() && QFileInfo::exists(caminho);
}

QString Digitos(const QString& texto)
{
    QString r;
    for (const QChar ch : texto)
        if (ch.isDigit())
            r += ch;
    return r;
}

} // namespace qor
