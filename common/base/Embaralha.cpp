#include "common/base/Embaralha.h"

#include <array>

namespace qor {

namespace {

// Plain alphabet: the apostrophe, then codes 32 to 126. Position p (1-based) of a character
// of code c other than the apostrophe is c - 30; the apostrophe also stands at position 9,
// which is therefore never produced by a search.
constexpr int kTamanho = 96;

int posicaoPlana(QChar c)
{
    const ushort u = c.unicode();
    if (u == '\'')
        return 1;
    if (u >= 32 && u <= 126)
        return u - 30;
    return 0;
}

QChar caracterPlano(int p) { return p == 1 ? QLatin1Char('\'') : QChar(ushort(p + 30)); }

struct Alfabetos {
    std::array<QChar, kTamanho + 1> cifra[2];
};

// Two substitution tables. Blank and comma map onto themselves (a connection file is read
// item by item at commas, and blanks at either end of a value are not kept); every other
// plain character maps onto a distinct printable character other than blank and comma.
const Alfabetos& alfabetos()
{
    static const Alfabetos a = [] {
        Alfabetos r;
        QString livres; // 93 characters: codes 33-126 except the comma
        for (ushort u = 33; u <= 126; ++u)
            if (u != ',')
                livres.append(QChar(u));
        const int n = livres.size();
        const int passo[2] = {7, 19};
        const int desloc[2] = {11, 41};
        for (int t = 0; t < 2; ++t) {
            int k = 0;
            for (int p = 1; p <= kTamanho; ++p) {
                if (p == 9)
                    continue;
                const QChar plano = caracterPlano(p);
                if (plano == QLatin1Char(' ') || plano == QLatin1Char(','))
                    r.cifra[t][p] = plano;
                else
                    r.cifra[t][p] = livres.at((k++ * passo[t] + desloc[t]) % n);
            }
            r.cifra[t][9] = r.cifra[t][1];
        }
        return r;
    }();
    return a;
}

int posicaoNaCifra(const std::array<QChar, kTamanho + 1>& cifra, QChar c)
{
    for (int p = 1; p <= kTamanho; ++p)
        if (cifra[p] == c)
            return p;
    return 0;
}

} // namespace

QString EmbaralhaTexto(const QString& valor, int tamanho, int modo)
{
    const Alfabetos& alf = alfabetos();
    std::array<int, kTamanho + 1> contador{};
    bool alternancia = true;
    QString resultado;

    int n = valor.size();
    while (n > 0 && valor.at(n - 1) == QLatin1Char(' '))
        --n;

    for (int i = 0; i < n; ++i) {
        const QChar c = valor.at(i);
        const auto& cifra = alf.cifra[alternancia ? 0 : 1];
        int p = 0;
        if (modo == 1) {
            p = posicaoPlana(c);
            if (p == 0) {
                resultado.append(c);
                continue;
            }
            resultado.append(cifra[p]);
        } else {
            p = posicaoNaCifra(cifra, c);
            if (p == 0) {
                resultado.append(c);
                continue;
            }
            if (p == 9)
                p = 1;
            resultado.append(caracterPlano(p));
        }
        // "~" (the last position) has no counter and never switches the alphabet.
        if (p < kTamanho && ++contador[p] == 2) {
            alternancia = !alternancia;
            contador[p] = 0;
        }
    }
    return resultado.leftJustified(tamanho, QLatin1Char(' '), true);
}

} // namespace qor
