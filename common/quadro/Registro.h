#pragma once
// The record of a grid row: the row's named values as the statement (or the screen's own
// computation) gave them, kept beside the grid's display texts. The grid sorts by them, and
// drill-downs, row actions and colour rules read them, so no key travels in a hidden text
// column and no screen parses a displayed text back.
//
// A value is a number (double), a text, or a date as "YYYYMMDD" text; comparisons follow
// the value: numbers as numbers, texts without regard to letter case.

#include <QHash>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace qor {

class Registro {
public:
    Registro() = default;
    Registro(std::initializer_list<std::pair<QString, QVariant>> valores)
    {
        for (const auto& [nome, valor] : valores)
            valores_.insert(nome, valor);
    }

    bool vazio() const { return valores_.isEmpty(); }
    bool contem(const QString& nome) const { return valores_.contains(nome); }
    QVariant valor(const QString& nome) const { return valores_.value(nome); }
    // A text value as stored (a code keeps its padding); empty when absent.
    QString texto(const QString& nome) const { return valores_.value(nome).toString(); }
    // The same without the padding of fixed-width codes.
    QString aparado(const QString& nome) const { return texto(nome).trimmed(); }
    double numero(const QString& nome) const { return valores_.value(nome).toDouble(); }
    void define(const QString& nome, const QVariant& valor) { valores_.insert(nome, valor); }

    // The grid row the record was on when it was handed out (0: none).
    int linha() const { return linha_; }
    void defineLinha(int linha) { linha_ = linha; }

private:
    QHash<QString, QVariant> valores_;
    int linha_ = 0;
};

// Orders two values of a record: numbers as numbers, other values as texts without regard to
// letter case. Negative, zero or positive.
inline int ComparaValores(const QVariant& a, const QVariant& b)
{
    const bool na = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Int || a.typeId() == QMetaType::LongLong;
    const bool nb = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::Int || b.typeId() == QMetaType::LongLong;
    if (na && nb) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : y < x ? 1 : 0;
    }
    return QString::compare(a.toString().toCaseFolded(), b.toString().toCaseFolded());
}

} // namespace qor
