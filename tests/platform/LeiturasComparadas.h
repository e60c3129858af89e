#pragma once
// Reads taken whole (names, rows, or the failure) and compared value by value, type included, on
// any engine: the comparisons of two ways of reading the same statement.

#include "platform/Db.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

// A read's outcome: its rows, or the failure.
struct Lido {
    QStringList nomes;
    QVector<QVector<QVariant>> linhas;
    std::optional<int> erro;
    QString descricao;
};

// emFluxo: on the connection's reading connection (BancoDados::consultaEmFluxo).
inline Lido Le(plat::BancoDados& bd, const QString& sql, const std::optional<QVector<QVariant>>& valores = std::nullopt,
               bool emFluxo = false)
{
    Lido r;
    try {
        plat::Registros rs = valores ? bd.consulta(sql, *valores) : emFluxo ? bd.consultaEmFluxo(sql) : bd.consulta(sql);
        for (int i = 0; i < rs.totalCampos(); ++i)
            r.nomes << rs.nomeCampo(i);
        for (; !rs.eof(); rs.proximo()) {
            QVector<QVariant> linha;
            for (int i = 0; i < rs.totalCampos(); ++i)
                linha << rs.campo(i);
            r.linhas << linha;
        }
    } catch (const plat::Erro& e) {
        r.erro = e.numero();
        r.descricao = e.descricao();
    }
    return r;
}

inline QString Descreve(const QVariant& v)
{
    if (!v.isValid())
        return u"nulo"_s;
    QString texto = v.toString();
    if (v.typeId() == QMetaType::Double)
        texto = QString::number(v.toDouble(), 'g', 17);
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        texto = u"<texto nulo>"_s;
    return QString::fromLatin1(v.typeName()) + QLatin1Char(' ') + texto;
}

// The same type, validity and value: doubles to the bit, a null text apart from an empty one.
inline bool Iguais(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isValid() != b.isValid())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (a.typeId() == QMetaType::QString)
        return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
    return a == b;
}

// Equal failures, names, rows, values and types.
inline void Compara(const Lido& direto, const Lido& driver)
{
    EXPECT_EQ(direto.erro, driver.erro) << direto.descricao.toStdString();
    EXPECT_EQ(direto.descricao.toStdString(), driver.descricao.toStdString());
    EXPECT_EQ(direto.nomes.join(QLatin1Char('|')).toStdString(), driver.nomes.join(QLatin1Char('|')).toStdString());
    ASSERT_EQ(direto.linhas.size(), driver.linhas.size());
    for (qsizetype l = 0; l < direto.linhas.size(); ++l) {
        ASSERT_EQ(direto.linhas[l].size(), driver.linhas[l].size());
        for (qsizetype c = 0; c < direto.linhas[l].size(); ++c)
            EXPECT_TRUE(Iguais(direto.linhas[l][c], driver.linhas[l][c]))
                << "row " << l << " column " << c << ": " << Descreve(direto.linhas[l][c]).toStdString() << " / "
                << Descreve(driver.linhas[l][c]).toStdString();
    }
}

} // namespace qor::teste
