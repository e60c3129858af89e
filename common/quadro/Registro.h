#pragma once
// The record of a grid row: the row's named values as the statement (or the screen's own
// computation) gave them, kept beside the grid's display texts. The grid sorts by them, and
// drill-downs, row actions and colour rules read them, so no key travels in a hidden text
// column and no screen parses a displayed text back.
//
// A value is a number (double), a text, or a date as "YYYYMMDD" text; comparisons follow
// the value: numbers as numbers, texts without regard to letter case. An invalid value reads
// as absent.
//
// Cost: the rows of one result name the same values, so a record keeps only its values, in
// one list, at the places of a table of names that the records share (NomesRegistro). A
// record whose first name is the first name of the table the previous record started takes
// that table, so the rows a loop builds share one table without being told; a name the table
// lacks is added to it (the table only grows, so the records already on it keep their places).

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace qor {

// Names and their places in the records that share them. Only grows.
class NomesRegistro {
public:
    // The place of a name; -1 when it has none.
    int indice(const QString& nome) const
    {
        const auto it = indices_.constFind(nome);
        return it == indices_.constEnd() ? -1 : it.value();
    }
    // The place of a name, given one when new.
    int acrescenta(const QString& nome)
    {
        const auto it = indices_.constFind(nome);
        if (it != indices_.constEnd())
            return it.value();
        const int i = static_cast<int>(nomes_.size());
        indices_.insert(nome, i);
        nomes_.append(nome);
        return i;
    }
    int tamanho() const { return static_cast<int>(nomes_.size()); }
    const QString& nome(int i) const { return nomes_.at(i); }

    // The table a record starting with `primeiro` takes: the one the last record started
    // when its first name is the same (and it stays small), else a new one.
    static std::shared_ptr<NomesRegistro> para(const QString& primeiro)
    {
        // Rows that name dozens of values are rare; a table grown past this by unrelated
        // records is left for a new one.
        constexpr int kMaximo = 128;
        thread_local std::shared_ptr<NomesRegistro> ultima;
        if (!ultima || ultima->tamanho() == 0 || ultima->tamanho() > kMaximo || ultima->nomes_.first() != primeiro)
            ultima = std::make_shared<NomesRegistro>();
        return ultima;
    }

private:
    QHash<QString, int> indices_;
    QList<QString> nomes_;
};

class Registro {
public:
    Registro() = default;
    Registro(std::initializer_list<std::pair<QString, QVariant>> valores)
    {
        for (const auto& [nome, valor] : valores)
            define(nome, valor);
    }

    bool vazio() const
    {
        for (const QVariant& v : valores_)
            if (v.isValid())
                return false;
        return true;
    }
    bool contem(const QString& nome) const { return lugar(nome) != nullptr; }
    QVariant valor(const QString& nome) const
    {
        const QVariant* v = lugar(nome);
        return v ? *v : QVariant();
    }
    // A text value as stored (a code keeps its padding); empty when absent.
    QString texto(const QString& nome) const
    {
        const QVariant* v = lugar(nome);
        return v ? v->toString() : QString();
    }
    // The same without the padding of fixed-width codes.
    QString aparado(const QString& nome) const { return texto(nome).trimmed(); }
    double numero(const QString& nome) const
    {
        const QVariant* v = lugar(nome);
        return v ? v->toDouble() : 0.0;
    }
    void define(const QString& nome, const QVariant& valor)
    {
        if (!nomes_)
            nomes_ = NomesRegistro::para(nome);
        const int i = nomes_->acrescenta(nome);
        if (i >= valores_.size()) {
            // Room for every name the shared table has at once, not one value at a time.
            if (i >= valores_.capacity())
                valores_.reserve(std::max(i + 1, nomes_->tamanho()));
            valores_.resize(i + 1);
        }
        valores_[i] = valor;
    }

    // The grid row the record was on when it was handed out (0: none).
    int linha() const { return linha_; }
    void defineLinha(int linha) { linha_ = linha; }

private:
    const QVariant* lugar(const QString& nome) const
    {
        if (!nomes_)
            return nullptr;
        const int i = nomes_->indice(nome);
        if (i < 0 || i >= valores_.size() || !valores_.at(i).isValid())
            return nullptr;
        return &valores_.at(i);
    }

    std::shared_ptr<NomesRegistro> nomes_;
    QList<QVariant> valores_;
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
