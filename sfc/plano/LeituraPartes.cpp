/*
 * Splits a plan query into consecutive key ranges and runs one statement per range, so rows can be
 * shown before the whole result is read. The subcentres of the filter are read once, limits are
 * picked among them, and each limit becomes one part's end and the next part's exclusive start.
 * The reader then opens the statements in turn, keeping its place between calls.
 */
#include "sfc/plano/LeituraPartes.h"

#include "common/base/Sql.h"
#include "platform/Db.h"
#include "sfc/plano/FiltroPlano.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

QStringList LimitesDasPartes(const QStringList& chaves, int primeira, int partes)
{
    QStringList r;
    const int n = static_cast<int>(chaves.size());
    int fim = std::max(primeira, 1);
    if (fim >= n)
        return r;
    r << chaves[fim - 1];
    // With 100 keys, `primeira` 1 and `partes` 8, the limits are keys 1 and 4, then 20, 36, 52, 68
    // and 84: seven limits, eight ranges.
    const int segunda = std::min(n, fim + 3 * std::max(primeira, 1));
    if (segunda >= n || partes <= 2)
        return r;
    r << chaves[segunda - 1];
    const int resto = n - segunda;
    const int pedacos = std::max(partes - 2, 1);
    for (int i = 1; i < pedacos; ++i) {
        const int ate = segunda + resto * i / pedacos;
        // With fewer keys left than pieces the division repeats a position; a repeated limit would
        // make an empty range. For 6 keys (`primeira` 1, `partes` 8) only key 5 is added here.
        if (ate > segunda && chaves[ate - 1] != r.last())
            r << chaves[ate - 1];
    }
    return r;
}

void LimiteInferiorDaParte(CondicoesSql& w, const QString& coluna, const QString& inicial, const QString& acima)
{
    const bool temAcima = !acima.trimmed().isEmpty();
    // Compared here by code units: under a database collation that orders them apart, both ends
    // stay (a part never reads the keys of the parts before it).
    if (!temAcima || acima < inicial)
        w.compara(coluna, u">="_s, inicial);
    if (temAcima)
        w.compara(coluna, u">"_s, acima);
}

QStringList SubcentrosDaFaixa(Contexto& c, const QString& inicial, const QString& final)
{
    CondicoesSql w;
    w.compara(u"EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"SUBCENTRO"_s, u">="_s, Pad(inicial, kLargSubcentro))
        .compara(u"SUBCENTRO"_s, u"<="_s, Pad(final, kLargSubcentro));
    QStringList r;
    for (auto rs = c.bd().consulta(u"SELECT SUBCENTRO FROM GRLASBCT"_s + w.where() +
                                   u" ORDER BY SUBCENTRO"_s);
         !rs.eof(); rs.proximo())
        r << Pad(rs.texto(0), kLargSubcentro);
    return r;
}

QVector<FiltroPlano> PartesPorSubcentro(Contexto& c, const FiltroPlano& f, int primeira, int partes, const QString& desde)
{
    // `desde` only narrows the keys read for the limits; the first part keeps the filter's own
    // start. An empty one, as from a plan without rows, falls back to that start.
    return PartesDoFiltro(f, SubcentrosDaFaixa(c, desde.isEmpty() ? f.subcentroInicial : desde, f.subcentroFinal), primeira,
                          partes, &FiltroPlano::subcentroAcima, &FiltroPlano::subcentroFinal);
}

QString PrimeiroSubcentro(Contexto& c, const QString& deOnde, const QString& coluna)
{
    auto rs = c.bd().consulta(u"SELECT "_s + coluna + QLatin1Char(' ') + deOnde + u" ORDER BY "_s +
                              coluna + u" LIMIT 1"_s);
    return rs.eof() ? QString() : Pad(rs.texto(0), kLargSubcentro);
}

LeituraEmPartes::LeituraEmPartes(Contexto& c, QStringList comandos, Registro registro, std::function<void(int)> antes)
    : c_(c), comandos_(std::move(comandos)), registro_(std::move(registro)), antes_(std::move(antes))
{
}

LeituraEmPartes::~LeituraEmPartes() = default;

bool LeituraEmPartes::terminou() const
{
    return terminada_;
}

bool LeituraEmPartes::le(const std::function<bool()>& basta)
{
    for (;;) {
        // Looping back here passes over statements that return no record.
        if (!atual_ || atual_->eof()) {
            atual_.reset();
            if (proximo_ >= comandos_.size()) {
                if (!terminada_) {
                    // Set before the callback, so later calls return true without running it
                    // again.
                    terminada_ = true;
                    if (fim_)
                        fim_();
                }
                return true;
            }
            if (antes_)
                antes_(proximo_);
            atual_ = std::make_unique<plat::Registros>(c_.bd().consulta(comandos_[proximo_++]));
            continue;
        }
        registro_(*atual_);
        atual_->proximo();
        // Asked after the advance, so the next call resumes at an unread record. Stopping on the
        // very last record still returns false; the following call finishes.
        if (basta())
            return false;
    }
}

} // namespace qor::sfc
