/*
 * Shifts each of eight positions along an alphabet by the index of the key letter at that
 * position, forward or back. The result is eight characters long.
 */
#include "common/base/Senha.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

QString CifraSenha(const QString& texto, const QString& modo, const QString& chave, const QString& tipoBanco)
{
    static const QString A = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890"_s;
    static const QString L = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    const int n = qMin(8, texto.trimmed().size());
    const QString k = chave.left(n).leftJustified(8, QLatin1Char(' '), true);
    const bool cifra = modo == QLatin1String("1");
    QString r;
    for (int i = 0; i < 8; ++i) {
        const QString& alf = (i == 0 && tipoBanco == QLatin1String("XXXXXX")) ? L : A;
        const int m = alf.size();
        const QChar t = i < texto.size() ? texto.at(i) : QLatin1Char(' ');
        const int p = t == QLatin1Char(' ') ? -1 : alf.indexOf(t);
        const int q = alf.indexOf(k.at(i));
        // A blank, or a character the alphabet lacks such as a small letter, gives a blank.
        if (p < 0 || q < 0) {
            r.append(QLatin1Char(' '));
            continue;
        }
        // Adding m keeps the index from going negative: "A" under key "C" deciphers as -2 + 36 =
        // 34, "9".
        const int pos = cifra ? (p + q) % m : ((p - q) % m + m) % m;
        r.append(alf.at(pos));
    }
    return r;
}

} // namespace qor
