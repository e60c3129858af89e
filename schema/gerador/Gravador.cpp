/*
 * Turns a table name and column list into one prepared INSERT and runs it once per row. The
 * constructor looks up the declared type of each listed column, so the schema must already exist.
 * Each call then binds its values by position, fitting text to the widths found there, and
 * executes.
 */
#include "schema/gerador/Gravador.h"

#include "schema/Esquema.h"

#include <QRegularExpression>

namespace qor::gerador {

namespace {

QString insercao(const QString& tabela, const QStringList& colunas)
{
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace

Gravador::Gravador(plat::BancoDados& bd, const QString& tabela, const QStringList& colunas)
    : tabela_(tabela), comando_(bd.preparar(insercao(tabela, colunas)))
{
    // CHAR(8) yields 8, while VARCHAR(8) fails the anchored match and gets 0, so its text is bound
    // unpadded.
    static const QRegularExpression fixo(QStringLiteral("^CHAR\\((\\d+)\\)"));
    QHash<QString, int> largura;
    for (const esquema::ColunaTabela& c : esquema::colunasTabela(bd, tabela)) {
        const auto m = fixo.match(c.tipo);
        largura.insert(c.nome, m.hasMatch() ? m.captured(1).toInt() : 0);
    }
    for (const QString& c : colunas) {
        const auto it = largura.constFind(c.toUpper());
        if (it == largura.constEnd())
            throw plat::Erro(3265, QStringLiteral("Coluna desconhecida: ") + tabela + QLatin1Char('.') + c,
                             QStringLiteral("Gerador"));
        larguras_.append(it.value());
    }
}

void Gravador::operator()(std::initializer_list<QVariant> valores)
{
    if (qsizetype(valores.size()) != larguras_.size())
        throw plat::Erro(3000, QStringLiteral("Número de valores diferente do de colunas em ") + tabela_,
                         QStringLiteral("Gerador"));
    int i = 0;
    for (const QVariant& v : valores) {
        const int w = larguras_[i];
        // The true argument cuts as well as pads: at width 4, "ABCDE" becomes "ABCD". A null
        // QString still has the string type, so it becomes blanks here, not NULL.
        if (w > 0 && v.typeId() == QMetaType::QString)
            comando_.liga(i, v.toString().leftJustified(w, QLatin1Char(' '), true));
        else
            comando_.liga(i, v);
        ++i;
    }
    comando_.executa();
    ++linhas_;
}

} // namespace qor::gerador
