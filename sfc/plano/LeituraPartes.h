#pragma once
// A plan read in parts, so its first rows come before the whole result is read: the plan's
// statement is run over consecutive ranges of its leading key (subcentres, order numbers), each
// range a statement of its own, one after another, and the records are handed on in steps as
// the caller asks for them. The ranges cover the filter's range without gap or overlap (each
// after the first starts above the last one's end), so the records come in the order, and are
// the records, of the whole statement. The ranges' limits come from one read of the keys; the
// first range is small (its rows come at once), the statements stay few whatever the keys'
// number (at most `partes`).

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace plat {
class Registros;
}

namespace qor {
class CondicoesSql;
}

namespace qor::sfc {

// The lower end of a part's range of its leading key on `coluna`, one condition: above the last
// part's end (`acima`) when the part has one, else from the filter's start (`inicial`). The last
// part's end is a key of the filter's range, so the filter's start is then implied (both stay
// when the two texts compare the other way here). SQLite seeks an index by one lower end of a
// column: given both, it may seek the filter's start and read every key of the parts before, in
// every part.
void LimiteInferiorDaParte(CondicoesSql& w, const QString& coluna, const QString& inicial, const QString& acima);

// The last key of each range but the last (which runs to the filter's end), from the keys in
// their order: the first range holds `primeira` keys, the second three times as many, the rest
// are split evenly in at most `partes` - 2 ranges. Empty when one range holds them all.
QStringList LimitesDasPartes(const QStringList& chaves, int primeira, int partes);

// The filter in parts over its keys in their order: each part ends at one of the limits of
// LimitesDasPartes and, after the first, starts above the last part's end; the last part runs
// to the filter's own end.
template <typename Filtro>
QVector<Filtro> PartesDoFiltro(const Filtro& f, const QStringList& chaves, int primeira, int partes,
                               QString Filtro::*acima, QString Filtro::*final)
{
    QVector<Filtro> r;
    QString anterior = f.*acima;
    for (const QString& limite : LimitesDasPartes(chaves, primeira, partes)) {
        Filtro p = f;
        p.*acima = anterior;
        p.*final = limite;
        r << p;
        anterior = limite;
    }
    Filtro resto = f;
    resto.*acima = anterior;
    r << resto;
    return r;
}

// The company's subcentres in a range, in the order of the database (one statement), padded.
QStringList SubcentrosDaFaixa(Contexto& c, const QString& inicial, const QString& final);

// The filter's subcentre range in parts (LimitesDasPartes over its subcentres): each part the
// filter with its own end and, after the first, the last part's end as its lower limit. With
// `desde` (the first subcentre holding rows, PrimeiroSubcentro) the subcentres below it, which
// hold none, join the first part: its first rows are the plan's.
struct FiltroPlano;
QVector<FiltroPlano> PartesPorSubcentro(Contexto& c, const FiltroPlano& f, int primeira = 1, int partes = 8,
                                        const QString& desde = QString());

// The first subcentre (in the database's order) with a row of a plan: `deOnde` its FROM and
// WHERE, `coluna` its subcentre column. One statement that stops at its first row, the
// subcentres' index read in order; a null text when the plan holds no row.
QString PrimeiroSubcentro(Contexto& c, const QString& deOnde, const QString& coluna);

// Runs its statements one after another and hands each record on; `antes`, when given, runs
// before each statement with its index (the reads a part needs before its rows).
class LeituraEmPartes {
public:
    using Registro = std::function<void(const plat::Registros&)>;
    LeituraEmPartes(Contexto& c, QStringList comandos, Registro registro, std::function<void(int parte)> antes = {});
    ~LeituraEmPartes();
    LeituraEmPartes(const LeituraEmPartes&) = delete;
    LeituraEmPartes& operator=(const LeituraEmPartes&) = delete;
    // What runs once, after the last record (a plan closed).
    void aoTerminar(std::function<void()> f) { fim_ = std::move(f); }
    // Hands records on until `basta` holds after one, or the last statement ends; true when
    // every record was handed on (and aoTerminar ran).
    bool le(const std::function<bool()>& basta);
    // Every record, to the end.
    void leTudo() { le([] { return false; }); }
    bool terminou() const;

private:
    Contexto& c_;
    QStringList comandos_;
    Registro registro_;
    std::function<void(int)> antes_;
    std::function<void()> fim_;
    bool terminada_ = false;
    int proximo_ = 0;
    std::unique_ptr<plat::Registros> atual_;
};

} // namespace qor::sfc
