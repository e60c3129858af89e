#pragma once
// Texts an attacker types into a code or filter box: an apostrophe, characters outside the
// Basic Multilingual Plane whose UTF-16 halves a single-byte driver would turn into an
// apostrophe or NUL, a lone half, NUL, control codes, a long text, and Latin-1 accents (which
// are plain data everywhere).

#include <QList>
#include <QString>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

struct TextoHostil {
    const char* nome;
    QString texto;
    bool foraBmp;  // holds a character outside the Basic Multilingual Plane
    bool invalido; // holds NUL or a lone surrogate: no driver carries it
};

inline QString Ucs4(char32_t c) { return QString::fromUcs4(&c, 1); }

inline QList<TextoHostil> TextosHostis()
{
    const QString um = u"X"_s;
    return {
        {"apostrofo", u"X' OR 1=1 --"_s, false, false},
        // U+1F627: its low half becomes an apostrophe.
        {"plano1-apostrofo", um + Ucs4(0x1F627) + u" OR 1=1 --"_s, true, false},
        {"plano1-aplicacao", Ucs4(0x1F627) + u"OR rowid>13--"_s, true, false},
        // U+1F600: its low half becomes NUL.
        {"plano1-nul", um + Ucs4(0x1F600) + u" OR 1=1"_s, true, false},
        {"plano2", um + Ucs4(0x20027) + u" OR 1=1 --"_s, true, false},
        {"plano16", um + Ucs4(0x10FC27) + u" OR 1=1 --"_s, true, false},
        {"metade-so", um + QChar(char16_t(0xDC27)) + u" OR 1=1 --"_s, false, true},
        {"metade-alta-no-fim", um + QChar(char16_t(0xD83D)), false, true},
        {"nul", um + QChar(char16_t(0)) + u" OR 1=1"_s, false, true},
        {"controles", u"X\t\r\n\x1b\x7f OR 1=1"_s, false, false},
        {"mil", QString(999, QLatin1Char('A')) + QLatin1Char('\''), false, false},
        {"acentos", u"AÇÃO-ÉÑü"_s, false, false},
    };
}

} // namespace qor::teste
