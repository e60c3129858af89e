#include "common/base/TextoOps.h"

#include <QLocale>

#include "common/base/modAuxiliar.h"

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

QString InteiroCentesimos(const Contexto& c, double valor)
{
    const QString texto = FormataDec2(c, valor * 100.0);
    const QString sep = c.gSepDecimal.isEmpty() ? QStringLiteral(",") : c.gSepDecimal.left(1);
    const qsizetype p = texto.indexOf(sep);
    return (p < 0 ? texto : texto.left(p)).trimmed();
}

QString ExtraiToken(QString& texto, const QString& delimitador, int modo)
{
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
    if (d.trimmed().isEmpty())
        return QString();
    return d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.mid(0, 4);
}

QString NumeroTela(double valor, int decimais)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(valor, 'f', decimais);
}

QString NumeroSimples(double valor, int decimais) { return QString::number(valor, 'f', decimais); }

QString SemBrancosFim(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == QLatin1Char(' '))
        --n;
    return texto.left(n);
}

} // namespace qor
