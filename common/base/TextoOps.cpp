/*
 * Turns values between the forms in which they are typed, stored and shown, and lays out report
 * lines of fixed-width characters. The text cleaners change the caller's string in place, while
 * the date and number routines return a new one. Line splitting rests on a token extractor that
 * consumes its input, and report placement rests on Coloca, whose callers here count trailing
 * blanks of the line as free room.
 */
#include "common/base/TextoOps.h"

#include <algorithm>
#include <cmath>

#include <QLocale>

#include "common/base/Sql.h"
#include "common/base/Contexto.h"

namespace qor {

QString TiraApostrofo(QString& texto)
{
    texto.replace(QLatin1Char('\''), QLatin1Char(' '));
    return texto;
}

QString TiraEComercial(QString& texto)
{
    texto.remove(QLatin1Char('&'));
    return texto;
}

QString InteiroCentesimos(const Contexto&, double valor)
{
    // Rounding before the cut absorbs binary noise: 0.29 times 100 is a little under 29, is
    // written "29.00" and gives "29", where a plain truncation would give 28.
    const QString texto = SqlDecimal(valor * 100.0, 2);
    return texto.left(texto.indexOf(QLatin1Char('.')));
}

QString ExtraiToken(QString& texto, const QString& delimitador, int modo)
{
    // An empty delimiter would match at position 0 and consume nothing, so it is answered before
    // the search.
    if (delimitador.isEmpty())
        return QString();
    const qsizetype p =
        texto.indexOf(delimitador, 0, modo == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (p < 0)
        return QString();
    const QString campo = texto.left(p);
    texto = texto.mid(p + delimitador.size());
    return campo;
}

QStringList DivideTexto(const QString& texto, const QString& delimitador, int maximo, int modo)
{
    QString resto = texto;
    QStringList campos;
    campos.append(ExtraiToken(resto, delimitador, modo));
    while (maximo == -1 || campos.size() < maximo) {
        const QString campo = ExtraiToken(resto, delimitador, 0);
        // Ends the loop at an empty field and also when no delimiter is left. For "a;b;;c" the
        // result is "a", "b", "c": the delimiter of the empty field has already been consumed.
        if (campo.isEmpty())
            break;
        campos.append(campo);
    }
    campos.append(resto);
    return campos;
}

QString DataSql(const QString& d)
{
    if (d.isEmpty())
        return QString();
    // Cut by position, without a calendar check: "31122025" gives "20251231".
    return d.mid(4, 4) + d.mid(2, 2) + d.mid(0, 2);
}

QString DataTela(const QString& d)
{
    if (d.isEmpty())
        return QString();
    return d.mid(6, 2) + d.mid(4, 2) + d.mid(0, 4);
}

QString DataBarras(const QString& d)
{
    // A column that holds only blanks counts as no date; otherwise its blanks would come out with
    // slashes between them.
    if (d.trimmed().isEmpty())
        return QString();
    // Built in one piece (a grid of dates calls this for every cell).
    QString r;
    r.reserve(10);
    r.append(QStringView(d).mid(6, 2)).append(QLatin1Char('/')).append(QStringView(d).mid(4, 2));
    r.append(QLatin1Char('/')).append(QStringView(d).mid(0, 4));
    return r;
}

QString NumeroTela(double valor, int decimais)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // A whole value (a quantity, operators, a count) is written digit by digit, as the locale
    // writes it: the locale's conversion of a double costs about as much as the rest of a
    // plan's grid row. Negative zero and larger values go through the locale.
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15 && !(valor == 0 && std::signbit(valor)) && decimais >= 0 &&
        decimais <= 30) {
        char16_t digitos[64];
        int i = 64;
        // Below 1e15 a whole double is exact and fits this type; 15 digits, 4 points and a sign
        // stay well inside the buffer.
        unsigned long long n = static_cast<unsigned long long>(std::fabs(valor));
        for (int k = 0;; ++k) {
            if (k > 0 && k % 3 == 0)
                digitos[--i] = u'.';
            // The buffer fills from its end, so the sign comes last: -1234567 with 2 decimals
            // gives "-1.234.567,00".
            digitos[--i] = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
            if (n == 0)
                break;
        }
        if (valor < 0)
            digitos[--i] = u'-';
        QString r;
        r.reserve(64 - i + (decimais > 0 ? decimais + 1 : 0));
        r.append(QStringView(digitos + i, 64 - i));
        if (decimais > 0)
            r.append(QLatin1Char(',')).append(QString(decimais, QLatin1Char('0')));
        return r;
    }
    return br.toString(valor, 'f', decimais);
}

QString NumeroSimples(double valor, int decimais) { return QString::number(valor, 'f', decimais); }

void Coloca(QString& linha, int coluna, const QString& texto)
{
    // The column is 1-based and must be at least 1. "XY" at column 5 of "AB" first widens the line
    // to 6 characters, then gives "AB  XY".
    const int ini = coluna - 1;
    if (linha.size() < ini + texto.size())
        linha = linha.leftJustified(ini + texto.size(), QLatin1Char(' '));
    linha.replace(ini, texto.size(), texto);
}

void ColocaNumero(QString& linha, int posicao, int largura, const QString& texto)
{
    // The first column that leaves one blank after the text. With 10 columns used, an 8-character
    // number for a field at 12 of width 5 would start at 9 and is moved to 12.
    const int livre = int(SemBrancosFim(linha).size()) + 2;
    Coloca(linha, std::max(posicao + largura - int(texto.size()), livre), texto);
}

QString LinhaDeCampos(QVector<CampoLinha> campos)
{
    // Stable, so fields with the same column keep the caller's order; the loop below needs
    // ascending columns because its shift only affects later fields.
    std::stable_sort(campos.begin(), campos.end(),
                     [](const CampoLinha& a, const CampoLinha& b) { return a.coluna < b.coluna; });
    QString linha;
    int desvio = 0;
    for (const CampoLinha& c : campos) {
        const QString texto = c.largura > 0 ? c.texto.rightJustified(c.largura, QLatin1Char(' ')) : c.texto;
        qsizetype brancos = 0;
        while (brancos < texto.size() && texto.at(brancos) == QLatin1Char(' '))
            ++brancos;
        if (brancos == texto.size()) { // a blank field covers nothing, the line only reaches its end
            const int fim = c.coluna + desvio - 1 + int(texto.size());
            if (linha.size() < fim)
                linha = linha.leftJustified(fim, QLatin1Char(' '));
            continue;
        }
        // The blanks that align a text never cover what stands before it.
        int coluna = c.coluna + desvio + int(brancos);
        const int usadas = int(SemBrancosFim(linha).size());
        // With 10 columns used and a text due at 8, it moves to 12 and the shift grows by 4 for
        // the fields that follow. A text due at 11 stays, touching its neighbour.
        if (coluna <= usadas) {
            desvio += usadas + 2 - coluna;
            coluna = usadas + 2;
        }
        Coloca(linha, coluna, texto.mid(brancos));
        // A 7-character text in a field of 5 pushes the later fields by 2 more.
        if (c.largura > 0 && texto.size() > c.largura)
            desvio += int(texto.size()) - c.largura;
    }
    return linha;
}

QString SemBrancosFim(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

} // namespace qor

namespace qor {

QString MaiusculasSql(const QString& texto)
{
    // Each character maps to one character, so the length stays. Upper case is the even code in
    // some Latin ranges (0x105 gives 0x104) and the odd one in others (0x13A gives 0x139). The
    // division sign 0xF7 is kept, and both forms of small sigma give the same capital.
    QString r = texto;
    for (QChar& ch : r) {
        const char16_t c = ch.unicode();
        char16_t u = c;
        if (c >= u'a' && c <= u'z')
            u = c - 32;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            u = c - 0x20;
        else if (c == 0xFF)
            u = 0x178;
        else if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            u = (c & 1) ? c - 1 : c;
        else if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            u = (c & 1) ? c : c - 1;
        else if (c >= 0x3B1 && c <= 0x3C9)
            u = c == 0x3C2 ? 0x3A3 : c - 0x20;
        else if (c >= 0x430 && c <= 0x44F)
            u = c - 0x20;
        else if (c >= 0x450 && c <= 0x45F)
            u = c - 0x50;
        ch = QChar(u);
    }
    return r;
}

} // namespace qor
