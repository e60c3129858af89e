/*
 * Converts text between Qt's UTF-16 and single-byte Windows-1252, both directions sharing one
 * table for the 32 byte values that differ from Latin-1.
 */
#include "common/base/Texto1252.h"

namespace qor {

namespace {

// Windows-1252 bytes 0x80..0x9F (the rest is Latin-1).
const char16_t k1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

} // namespace

QString De1252(const char* dados, qsizetype n)
{
    QString texto;
    texto.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(dados[i]);
        texto += (b >= 0x80 && b <= 0x9F) ? QChar(k1252[b - 0x80]) : QChar(b);
    }
    return texto;
}

QByteArray Para1252(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        char b = '?';
        // Codes 0x80..0x9F are left out here: as Unicode they are control characters, not the
        // signs Windows-1252 keeps at those bytes, so they end as "?".
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = static_cast<char>(u);
        } else {
            // The index in the table is the distance from 0x80: U+20AC sits at 0 and gives byte
            // 0x80.
            for (int i = 0; i < 32; ++i)
                if (k1252[i] == u && u != 0xFFFD)
                    b = static_cast<char>(0x80 + i);
        }
        r.append(b);
    }
    return r;
}

} // namespace qor
