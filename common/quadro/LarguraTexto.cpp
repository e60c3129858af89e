#include "common/quadro/LarguraTexto.h"

#include <algorithm>

namespace qor {

namespace {

bool Digito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

char16_t Forma(QChar c) { return Digito(c) ? u'0' : c.unicode(); }

} // namespace

// What a font does with digits, found once per font and kept for the program's life (fonts are
// few; nothing font-related is destroyed after the application).
struct LarguraTextos::Fonte {
    explicit Fonte(const QFont& f) : fonte(f), metricas(f) {}
    QFont fonte;
    QFontMetricsF metricas;
    // The ten digits equally wide, every pair of them as wide as "00": -1 not checked yet.
    int digitosLivres = -1;
    // By UTF-16 unit, a character beside a digit: 1 as wide beside any digit as beside "0",
    // -1 not, 0 not checked yet.
    std::vector<qint8> vizinhos = std::vector<qint8>(0x10000, 0);

    qreal par(QChar a, QChar b) const
    {
        const QChar dois[2] = {a, b};
        return metricas.horizontalAdvance(QString(dois, 2));
    }
    bool livres()
    {
        if (digitosLivres < 0) {
            bool sim = true;
            const qreal um = metricas.horizontalAdvance(QLatin1Char('0')), dois = par(u'0', u'0');
            for (char16_t d = u'1'; sim && d <= u'9'; ++d)
                sim = metricas.horizontalAdvance(QChar(d)) == um;
            for (char16_t d = u'0'; sim && d <= u'9'; ++d)
                for (char16_t e = u'0'; sim && e <= u'9'; ++e)
                    sim = par(d, e) == dois;
            digitosLivres = sim ? 1 : 0;
        }
        return digitosLivres == 1;
    }
    bool vizinho(QChar x)
    {
        qint8& v = vizinhos[x.unicode()];
        if (v == 0) {
            // Control characters (a tab goes to a stop) and halves of a pair are not taken.
            bool sim = x.unicode() >= 0x20 && !(x.unicode() >= 0x7f && x.unicode() < 0xa0) && !x.isSurrogate();
            const qreal antes = sim ? par(x, u'0') : 0, depois = sim ? par(u'0', x) : 0;
            for (char16_t d = u'1'; sim && d <= u'9'; ++d)
                sim = par(x, d) == antes && par(d, x) == depois;
            v = sim ? 1 : -1;
        }
        return v > 0;
    }

    static std::shared_ptr<Fonte> De(const QFont& f)
    {
        thread_local auto* fontes = new std::vector<std::shared_ptr<Fonte>>();
        for (const auto& x : *fontes)
            if (x->fonte == f)
                return x;
        // A handful of fonts at most (the grids' face and its bold); past that the oldest goes.
        if (fontes->size() >= 16)
            fontes->erase(fontes->begin());
        fontes->push_back(std::make_shared<Fonte>(f));
        return fontes->back();
    }
};

LarguraTextos::LarguraTextos(const QFont& fonte) : dados_(Fonte::De(fonte)) {}

const QFontMetricsF& LarguraTextos::metricas() const { return dados_->metricas; }

bool LarguraTextos::trocaDigitos(QStringView t)
{
    bool algum = false;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!Digito(t[i]))
            continue;
        if (!algum) {
            if (!dados_->livres())
                return false;
            algum = true;
        }
        if (i > 0 && !Digito(t[i - 1]) && !dados_->vizinho(t[i - 1]))
            return false;
        if (i + 1 < n && !Digito(t[i + 1]) && !dados_->vizinho(t[i + 1]))
            return false;
    }
    return algum;
}

qreal LarguraTextos::mede(QStringView t)
{
    ++medidas_;
    return dados_->metricas.horizontalAdvance(t.toString());
}

qreal LarguraTextos::operator()(QStringView t)
{
    if (t.isEmpty())
        return 0;
    if (!trocaDigitos(t))
        return mede(t);
    quint64 h = 0xcbf29ce484222325ULL ^ quint64(t.size());
    for (QChar c : t)
        h = (h ^ Forma(c)) * 0x100000001b3ULL;
    h ^= h >> 29;
    size_t livre = 0;
    const int lugar = tabela_.procura(
        h,
        [&](int i) {
            const QString& f = formas_[size_t(i)];
            return f.size() == t.size() &&
                   std::equal(t.begin(), t.end(), f.begin(), [](QChar a, QChar b) { return Forma(a) == b.unicode(); });
        },
        livre);
    if (lugar >= 0)
        return larguras_[size_t(lugar)];
    QString forma(t.size(), Qt::Uninitialized);
    std::transform(t.begin(), t.end(), forma.begin(), [](QChar c) { return QChar(Forma(c)); });
    const qreal w = mede(forma);
    tabela_.insere(livre, h, int(formas_.size()));
    formas_.push_back(std::move(forma));
    larguras_.push_back(w);
    return w;
}

} // namespace qor
