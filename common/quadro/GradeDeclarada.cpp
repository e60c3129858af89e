#include "common/quadro/GradeDeclarada.h"

#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/LarguraTexto.h"
#include "common/quadro/TabelaLugares.h"
#include "platform/Db.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QScrollBar>

#include <array>
#include <climits>
#include <memory>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace qor {

namespace {

QStringView SemBrancosFinais(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(t).left(n);
}

// What a text of a data cell needs: the width a fill widens its column to (a blank before and
// two after it: the grid draws its cells with a margin) and what the grid needs to draw it
// whole in the cell (Grade::pixelsCelula). Both from one measure of the text.
struct Medida {
    int ajuste = 0;
    qint16 celula = 0;
    qint16 celulaNegrito = -1; // the cell drawn in bold (measured the first time a bold cell shows it)
};

QFont FonteNegrita(QFont f)
{
    f.setBold(true);
    return f;
}

class MedidaTextos {
public:
    // negrito: in the grid's bold face.
    explicit MedidaTextos(const Grade& g, bool negrito = false)
        : larguras_(negrito ? FonteNegrita(g.font()) : g.font()),
          espaco_(larguras_.metricas().horizontalAdvance(QLatin1Char(' '))), margens_(g.margensCelula())
    {
    }
    Medida operator()(const QString& texto)
    {
        const QStringView t = SemBrancosFinais(texto);
        const qreal w = larguras_(t);
        const int celula = t.isEmpty() ? 0 : int(std::ceil(w)) + margens_;
        return {int(std::lround(w + 3 * espaco_)), qint16(std::min(celula, 32767))};
    }

private:
    LarguraTextos larguras_;
    qreal espaco_;
    int margens_;
};

// Two texts alike, the same text shared found at once.
bool Iguais(const QString& a, const QString& b)
{
    return a.size() == b.size() &&
           (a.constData() == b.constData() || std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0);
}

// The places of numbers' texts by the numbers' bits, in an open table: a column's values repeat,
// each then formatted and its text looked up once; the last value asked is answered at once.
class LugaresNumeros {
public:
    // The place kept for x (its slot, to be set when new: `nova`).
    int& lugar(double x, bool& nova)
    {
        quint64 b = 0;
        std::memcpy(&b, &x, sizeof b);
        if (ultima_ && ultimaBits_ == b) {
            nova = false;
            return *ultima_;
        }
        if (usadas_ * 2 >= tabela_.size())
            cresce();
        const size_t mascara = tabela_.size() - 1;
        for (size_t i = Espalha(b) & mascara;; i = (i + 1) & mascara) {
            Entrada& e = tabela_[i];
            if (e.lugar == kVazia) {
                nova = true;
                ++usadas_;
                e.bits = b;
                e.lugar = -1;
                return lembra(b, e.lugar);
            }
            if (e.bits == b) {
                nova = false;
                return lembra(b, e.lugar);
            }
        }
    }

private:
    static constexpr int kVazia = INT_MIN;
    struct Entrada {
        quint64 bits = 0;
        int lugar = kVazia;
    };
    static size_t Espalha(quint64 b)
    {
        b ^= b >> 33;
        b *= 0xff51afd7ed558ccdULL;
        return size_t(b ^ (b >> 33));
    }
    int& lembra(quint64 b, int& lugar)
    {
        ultimaBits_ = b;
        ultima_ = &lugar;
        return lugar;
    }
    void cresce()
    {
        std::vector<Entrada> antes(std::max<size_t>(64, tabela_.size() * 2));
        antes.swap(tabela_);
        ultima_ = nullptr;
        const size_t mascara = tabela_.size() - 1;
        for (const Entrada& e : antes) {
            if (e.lugar == kVazia)
                continue;
            size_t i = Espalha(e.bits) & mascara;
            while (tabela_[i].lugar != kVazia)
                i = (i + 1) & mascara;
            tabela_[i] = e;
        }
    }

    std::vector<Entrada> tabela_;
    size_t usadas_ = 0;
    int* ultima_ = nullptr;
    quint64 ultimaBits_ = 0;
};

// The distinct texts of a fill by place, each found by an open table of their hashes (a long
// list looks a text up per cell: the table holds only hashes and places, and a text is
// compared only where its hash is).
class TextosDistintos {
public:
    // The place of a text; `nova` tells when it was not there and took the next place.
    int lugar(const QString& texto, bool& nova)
    {
        const quint64 h = Espalha(texto);
        size_t livre = 0;
        const int achado = tabela_.procura(h, [&](int i) { return Iguais(textos_[size_t(i)], texto); }, livre);
        nova = achado < 0;
        if (!nova)
            return achado;
        tabela_.insere(livre, h, int(textos_.size()));
        textos_.push_back(texto);
        return int(textos_.size()) - 1;
    }
    const QString& texto(int lugar) const { return textos_[size_t(lugar)]; }

private:
    static quint64 Espalha(const QString& t)
    {
        const QChar* p = t.constData();
        qsizetype n = t.size();
        quint64 h = 0x9e3779b97f4a7c15ULL * quint64(n + 1);
        // Four characters a step.
        for (; n >= 4; p += 4, n -= 4) {
            quint64 w;
            std::memcpy(&w, p, sizeof w);
            h = (h ^ w) * 0xbf58476d1ce4e5b9ULL;
            h ^= h >> 31;
        }
        quint64 w = 0;
        std::memcpy(&w, p, size_t(n) * sizeof(QChar));
        h = (h ^ w) * 0x94d049bb133111ebULL;
        return h ^ (h >> 32);
    }
    TabelaLugares tabela_;
    std::vector<QString> textos_;
};

// The distinct texts of a fill with their measures (ajuste -1: not measured yet, as when only a
// hidden column showed the text), and each column's last text: neighbouring rows often repeat a
// column's text, which is then not looked up.
class TextosDaFila {
public:
    explicit TextosDaFila(int colunas) : ultima_(size_t(colunas), -1) {}
    // The place of a cell's text in column `col`, taken when new.
    int lugar(int col, const QString& texto)
    {
        int& u = ultima_[size_t(col)];
        if (u >= 0 && Iguais(textos_.texto(u), texto))
            return u;
        bool nova = false;
        u = textos_.lugar(texto, nova);
        if (nova)
            medidas_.push_back({-1, 0});
        return u;
    }
    const QString& texto(int lugar) const { return textos_.texto(lugar); }
    Medida& medida(int lugar) { return medidas_[size_t(lugar)]; }

private:
    TextosDistintos textos_;
    std::vector<Medida> medidas_;
    std::vector<int> ultima_;
};

// The places of the columns' names in the tables of names of a fill's rows, found once per
// table (the rows a loop built share a few, one per kind of value): a row's values are then
// read by place.
class LugaresColunas {
public:
    explicit LugaresColunas(const QStringList& ids) : ids_(ids), nenhum_(int(ids.size()), -1) {}
    const QVector<int>& em(const NomesRegistro* t)
    {
        if (!t)
            return nenhum_;
        // A row reads a few tables (its texts, record, styles), and neighbouring rows mostly
        // the same ones.
        for (const auto& [tabela, lugares] : recentes_)
            if (tabela == t)
                return *lugares;
        auto [it, nova] = lugares_.try_emplace(t);
        if (nova) {
            it->second.reserve(ids_.size());
            for (const QString& id : ids_)
                it->second << t->indice(id);
        }
        recentes_[proxima_] = {t, &it->second};
        proxima_ = (proxima_ + 1) % recentes_.size();
        return it->second;
    }

private:
    const QStringList& ids_;
    QVector<int> nenhum_;
    // Each table's places stay where they are while more tables join.
    std::unordered_map<const NomesRegistro*, QVector<int>> lugares_;
    std::array<std::pair<const NomesRegistro*, const QVector<int>*>, 8> recentes_{};
    size_t proxima_ = 0;
};

} // namespace

QString LinhaConsulta::texto(const QString& campo) const { return rs_.texto(campo); }

double LinhaConsulta::numero(const QString& campo) const { return ConverteNumero(c_, rs_.campo(campo)); }

int ColunaDeclarada(const ColunasConsulta& colunas, const QString& nome)
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].identificador() == nome)
            return i;
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].campo == nome)
            return i;
    return -1;
}

QString CelulaDoValor(const ColunaConsulta& k, const QVariant& v)
{
    if (!v.isValid())
        return {};
    switch (k.formato) {
    case FormatoColuna::Data:
        return DataBarras(v.toString());
    case FormatoColuna::Numero:
    case FormatoColuna::NumeroSimples: {
        const double x = v.toDouble() == 0 ? 0.0 : v.toDouble(); // no "-0,000"
        return k.formato == FormatoColuna::Numero ? NumeroTela(x, k.decimais) : NumeroSimples(x, k.decimais);
    }
    case FormatoColuna::Texto:
        break;
    }
    return v.toString();
}

int LinhasCabecalho(const ColunasConsulta& colunas)
{
    int n = 1;
    for (const ColunaConsulta& k : colunas) {
        if (!k.terceiroTitulo.isEmpty())
            return 3;
        if (!k.subtitulo.isEmpty() || k.subtituloDe)
            n = 2;
    }
    return n;
}

void CabecalhoDeclarado(Grade& g, const ColunasConsulta& colunas)
{
    const int n = static_cast<int>(colunas.size());
    const int cabecalho = LinhasCabecalho(colunas);
    g.setColunas(n);
    g.setLinhas(cabecalho);
    g.limpaTextos();
    OcultaColunas(g, n);
    for (int col = 0; col < n; ++col) {
        const ColunaConsulta& k = colunas[col];
        const int alinhamento = k.alinhamento == AlinDireita ? AlinDireitaTopo : k.alinhamento;
        g.defineValorColuna(col, k.ordenaPeloValor ? k.identificador() : QString());
        g.declaraSemTitulo(col, k.semTitulo);
        for (int l = 0; l < cabecalho; ++l) {
            const QString& t = l == 0 ? k.titulo : l == 1 ? k.subtitulo : k.terceiroTitulo;
            g.setTexto(l, col, t);
            const int proprio = l == 0 ? k.alinhamentoTitulo : l == 1 ? k.alinhamentoSubtitulo : k.alinhamentoTerceiro;
            if (!k.oculta && (l == 0 || !t.isEmpty()))
                AjustaCelula(g, l, col, proprio >= 0 ? proprio : alinhamento, t);
            else if (!k.oculta) // aligned as its row, without widening the column
                g.setAlinhamento(l, col, proprio >= 0 ? proprio : alinhamento);
        }
    }
}

// Each distinct text is measured once over every part, whichever columns show it (the
// quantities of a row repeat across its columns); the columns' places in the rows' tables of
// names are found per part (a table may have gained names since the last).
struct AdicaoCalculadas::Estado {
    Estado(Grade& g, ColunasConsulta k)
        : g(g), colunas(std::move(k)), n(int(colunas.size())), medir(g), medirNegrito(g, true), vazia(medir(QString()))
    {
        for (const ColunaConsulta& k : colunas) {
            ids << k.identificador();
            alinhamentos << (k.oculta ? -1 : k.alinhamento);
        }
        vazia.celulaNegrito = 0;
    }
    Grade& g;
    const ColunasConsulta colunas;
    const int n;
    QStringList ids;
    QVector<int> alinhamentos;
    MedidaTextos medir, medirNegrito;
    // The measured texts and their measures, by place.
    TextosDaFila textos = TextosDaFila(n);
    Medida vazia; // an empty cell's
    // The places of the texts of a number column's values: a long list repeats its values,
    // each then formatted once.
    std::vector<LugaresNumeros> numeros = std::vector<LugaresNumeros>(size_t(n));
    int ultimaVisivel = -1;

    // The place of a text among the measured ones, measured when new; -1 for an empty text.
    int lugar(int col, const QString& texto)
    {
        if (texto.isEmpty())
            return -1;
        const int l = textos.lugar(col, texto);
        if (Medida& m = textos.medida(l); m.ajuste < 0)
            m = medir(texto);
        return l;
    }
    // The place of a value's text in a shown column, as CelulaDoValor writes it.
    int lugarValor(int col, const QVariant& valor)
    {
        const ColunaConsulta& k = colunas[col];
        if (k.formato != FormatoColuna::Numero && k.formato != FormatoColuna::NumeroSimples)
            return lugar(col, CelulaDoValor(k, valor));
        const double x = valor.toDouble() == 0 ? 0.0 : valor.toDouble();
        if (!std::isfinite(x))
            return lugar(col, CelulaDoValor(k, valor));
        bool nova = false;
        int& l = numeros[size_t(col)].lugar(x, nova);
        if (nova)
            l = lugar(col, CelulaDoValor(k, x));
        return l;
    }
    Medida& medida(int lugar) { return lugar >= 0 ? textos.medida(lugar) : vazia; }

    // The rows into the grid; with `Linhas` not const the rows are spent: their texts and
    // records move into the grid.
    template <typename Linhas>
    int adiciona(Linhas& linhas);
};

AdicaoCalculadas::AdicaoCalculadas(Grade& g, ColunasConsulta colunas)
    : e_(std::make_unique<Estado>(g, std::move(colunas)))
{
}

AdicaoCalculadas::~AdicaoCalculadas() = default;

int AdicaoCalculadas::ultimaVisivel() const { return e_->ultimaVisivel; }

int AdicaoCalculadas::adiciona(const QVector<LinhaCalculada>& linhas) { return e_->adiciona(linhas); }

int AdicaoCalculadas::adiciona(QVector<LinhaCalculada>&& linhas) { return e_->adiciona(linhas); }

template <typename Linhas>
int AdicaoCalculadas::Estado::adiciona(Linhas& linhas)
{
    constexpr bool toma = !std::is_const_v<Linhas>;
    // The rows join the grid empty, with their columns' alignments, and their cells are written
    // with their styles while the grid holds them back from the view: the view learns of the
    // rows once, drawn whole, with no signal per cell. A long list repeats its texts: each
    // distinct text is measured once, and a column widened once, to the widest. The rows'
    // tables of names are shared: each column's name is found once per table, and a row's
    // values read by place.
    LugaresColunas lugaresColunas(ids);
    const int primeira = g.linhas();
    const RetencaoLinhas retencao(g);
    // Past the cap the rows that fit are appended (and written) before the error goes up.
    std::optional<plat::Erro> cheia;
    try {
        g.adicionaLinhas(static_cast<int>(linhas.size()), alinhamentos);
    } catch (const plat::Erro& e) {
        cheia = e;
    }
    std::vector<int> pixels(static_cast<size_t>(n), 0);
    for (int r = primeira; r < g.linhas(); ++r) {
        auto& l = linhas[r - primeira];
        const QVector<int>& dados = lugaresColunas.em(l.celulas.nomes());
        const QVector<int>& valores = lugaresColunas.em(l.registro.nomes());
        const QVector<int>& alinhados = lugaresColunas.em(l.alinhamentos.nomes());
        const QVector<int>& cores = lugaresColunas.em(l.cores.nomes());
        const QVector<int>& coresTexto = lugaresColunas.em(l.coresTexto.nomes());
        const QVector<int>& negritos = lugaresColunas.em(l.negritos.nomes());
        for (int col = 0; col < n; ++col) {
            const ColunaConsulta& k = colunas[col];
            QString texto;
            bool dado = false;
            if constexpr (toma) {
                dado = l.celulas.toma(dados[col], texto);
            } else if (const QString* d = l.celulas.noLugar(dados[col])) {
                texto = *d;
                dado = true;
            }
            const QVariant* valor = dado ? nullptr : l.registro.noLugar(valores[col]);
            // A shown cell's text among the measured ones (-1: empty).
            int lugarTexto = -1;
            if (k.oculta) {
                if (valor)
                    texto = CelulaDoValor(k, *valor);
            } else if (valor) {
                lugarTexto = lugarValor(col, *valor);
                if (lugarTexto >= 0)
                    texto = textos.texto(lugarTexto);
            } else if (dado) {
                lugarTexto = lugar(col, texto);
            }
            const bool* proprio = l.negritos.noLugar(negritos[col]);
            const bool negrito = (l.negrito && (dado || valor)) || (k.negrito && !k.oculta) || (proprio && *proprio);
            // As a cell is fitted alone: a blank either side of the text and its one after,
            // never less than the grid needs to draw it. A bold cell keeps its measure in the
            // bold face, which the fitting of its column reads (a long list's bold rows repeat
            // their texts too).
            Medida* m = k.oculta ? nullptr : &medida(lugarTexto);
            if (m && negrito && m->celulaNegrito < 0)
                m->celulaNegrito = medirNegrito(texto).celula;
            if (dado || valor)
                g.setTexto(r, col, std::move(texto));
            if (negrito)
                g.setNegrito(r, col, true);
            if (!m)
                continue;
            ultimaVisivel = std::max(ultimaVisivel, col);
            if (const int* a = l.alinhamentos.noLugar(alinhados[col]))
                g.setAlinhamento(r, col, *a);
            pixels[size_t(col)] = std::max(pixels[size_t(col)], std::max(m->ajuste, int(m->celula)));
            g.anotaPixels(r, col, negrito ? m->celulaNegrito : m->celula);
            if (const QColor* cor = l.cores.noLugar(cores[col]); cor && cor->isValid())
                g.setCorFundo(r, col, *cor);
            if (const QColor* cor = l.coresTexto.noLugar(coresTexto[col]); cor && cor->isValid())
                g.setCorTexto(r, col, *cor);
        }
        if (!l.registro.vazio()) {
            if constexpr (toma)
                g.defineRegistro(r, std::move(l.registro));
            else
                g.defineRegistro(r, l.registro);
        }
    }
    for (int col = 0; col < n; ++col)
        if (pixels[size_t(col)] > 0 && g.twipsDePixels(pixels[size_t(col)]) > g.largura(col))
            g.setLargura(col, g.twipsDePixels(pixels[size_t(col)]));
    if (cheia)
        throw *cheia;
    return static_cast<int>(linhas.size());
}

int AdicionaCalculadas(Grade& g, const ColunasConsulta& colunas, const QVector<LinhaCalculada>& linhas)
{
    AdicaoCalculadas adicao(g, colunas);
    const int primeira = g.linhas();
    // The current cell is the last shown cell filled.
    auto ultimaCelula = [&] {
        if (g.linhas() > primeira && adicao.ultimaVisivel() >= 0)
            g.setCelulaAtual(g.linhas() - 1, adicao.ultimaVisivel());
    };
    try {
        adicao.adiciona(linhas);
    } catch (...) {
        ultimaCelula();
        throw;
    }
    ultimaCelula();
    return static_cast<int>(linhas.size());
}

ParteLinhas PartesDe(QVector<LinhaCalculada> linhas)
{
    auto todas = std::make_shared<QVector<LinhaCalculada>>(std::move(linhas));
    qsizetype proxima = 0;
    return [todas, proxima](int maximo, QVector<LinhaCalculada>& parte) mutable {
        const qsizetype ate = std::min(todas->size(), proxima + std::max(1, maximo));
        parte.reserve(parte.size() + (ate - proxima));
        for (; proxima < ate; ++proxima)
            parte.append(std::move((*todas)[proxima]));
        return proxima < todas->size();
    };
}

namespace {

bool Numerica(const ColunaConsulta& k)
{
    return !k.calcula && (k.formato == FormatoColuna::Numero || k.formato == FormatoColuna::NumeroSimples);
}

// A number in a number column's format (as CelulasDeclaradas writes it).
QString CelulaNumerica(const ColunaConsulta& k, double x)
{
    return k.formato == FormatoColuna::Numero ? NumeroTela(x, k.decimais) : NumeroSimples(x, k.decimais);
}

QString CelulaDeclarada(const ColunaConsulta& k, const LinhaConsulta& l)
{
    if (k.calcula)
        return k.calcula(l);
    switch (k.formato) {
    case FormatoColuna::Texto:
        return l.texto(k.campo);
    case FormatoColuna::Data:
        return DataBarras(l.texto(k.campo));
    case FormatoColuna::Numero:
    case FormatoColuna::NumeroSimples:
        break;
    }
    return CelulaNumerica(k, l.numero(k.campo));
}

} // namespace

void CelulasDeclaradas(const ColunasConsulta& colunas, const LinhaConsulta& l, QStringList& celulas)
{
    celulas.clear();
    celulas.reserve(colunas.size());
    for (const ColunaConsulta& k : colunas)
        celulas << CelulaDeclarada(k, l);
}

Registro RegistroDeclarado(const ColunasConsulta& colunas, const QStringList& campos, const LinhaConsulta& l)
{
    Registro r;
    for (const QString& campo : campos)
        r.define(campo, l.texto(campo));
    for (const ColunaConsulta& k : colunas) {
        if (!k.ordenaPeloValor)
            continue;
        if (k.valor)
            r.define(k.identificador(), k.valor(l));
        else if (k.formato == FormatoColuna::Numero || k.formato == FormatoColuna::NumeroSimples)
            r.define(k.identificador(), l.numero(k.campo));
        else
            r.define(k.identificador(), l.texto(k.campo));
    }
    return r;
}

bool OrdenaPorValores(const ColunasConsulta& colunas)
{
    for (const ColunaConsulta& k : colunas)
        if (k.ordenaPeloValor)
            return true;
    return false;
}

// Column widths as fitting each cell would leave them, measured once per distinct text, taken
// from the rows the grid took (not the ones past its cap) and applied at the end of each step
// (also when the capacity error stops it). Each cell keeps its
// measure, so fitting the columns afterwards measures nothing again. Rows join the grid in
// blocks with their cells' alignments (one at a time when porLinha looks at each row as it
// joins); colours go to the rows once they are in.
struct LeituraDeclarada::Estado {
    Estado(Contexto& c, Grade& g, ColunasConsulta k, plat::Registros& r, std::function<void(const LinhaConsulta&)> p,
           std::function<Registro(const LinhaConsulta&)> rd, LinhasSeguintes s)
        : c(c), g(g), colunas(std::move(k)), rs(r), porLinha(std::move(p)), registroDe(std::move(rd)),
          seguintes(std::move(s)), medir(g), n(static_cast<int>(colunas.size())), largura(size_t(n), 0),
          // Rows followed by others ask for them once a block: fewer, larger blocks.
          tamanhoLote(porLinha ? 1 : seguintes ? 8192 : 512)
    {
        for (const ColunaConsulta& k : colunas)
            alinhamentos << (k.oculta ? -1 : k.alinhamento);
    }

    struct Cor {
        int linha, coluna;
        QColor cor;
        bool texto;
    };

    Contexto& c;
    Grade& g;
    const ColunasConsulta colunas;
    plat::Registros& rs;
    const std::function<void(const LinhaConsulta&)> porLinha;
    const std::function<Registro(const LinhaConsulta&)> registroDe;
    const LinhasSeguintes seguintes;
    MedidaTextos medir;
    const int n;
    std::vector<int> largura;
    // The distinct texts of the fill, each kept once (the cells share it: a long list repeats
    // dates, names and products, and holds far less memory), with its measure.
    TextosDaFila textos = TextosDaFila(n);
    // The places of a number column's values' texts, by the value's bits: a long list repeats
    // its quantities, each then formatted once.
    std::vector<LugaresNumeros> numeros = std::vector<LugaresNumeros>(size_t(n));
    // The measures of the block's cells, row by row (0 for hidden columns): what the grid needs
    // to draw each, and the width it widens its column to (only for rows the grid took).
    std::vector<qint16> pixelsLote;
    std::vector<int> ajusteLote;
    QVector<int> alinhamentos;
    const size_t tamanhoLote;
    std::vector<QStringList> lote;
    std::vector<Registro> registrosLote;
    // The lists of a block, emptied once the grid took their texts, serve the next block.
    std::vector<QStringList> livres;
    std::vector<Cor> cores;
    // With following rows: each read row's key, and which rows of the block follow a read one
    // (none: every row was read).
    QStringList chavesLote;
    std::vector<bool> seguinteLote;
    int listadas = 0;

    void aplicaLarguras()
    {
        for (int col = 0; col < n; ++col) {
            const int twips = g.twipsDePixels(largura[size_t(col)]);
            if (largura[size_t(col)] > 0 && twips > g.largura(col))
                g.setLargura(col, twips);
        }
    }

    void pinta(int primeira)
    {
        for (int r = primeira; r < g.linhas() && size_t(r - primeira) * size_t(n) < pixelsLote.size(); ++r)
            for (int col = 0; col < n; ++col)
                if (!colunas[col].oculta) {
                    const size_t i = size_t(r - primeira) * size_t(n) + size_t(col);
                    g.anotaPixels(r, col, pixelsLote[i]);
                    largura[size_t(col)] = std::max(largura[size_t(col)], ajusteLote[i]);
                }
        pixelsLote.clear();
        ajusteLote.clear();
        for (size_t i = 0; i < registrosLote.size(); ++i)
            if (primeira + int(i) < g.linhas())
                g.defineRegistro(primeira + int(i), std::move(registrosLote[i]));
        registrosLote.clear();
        for (const Cor& k : cores)
            if (primeira + k.linha < g.linhas())
                k.texto ? g.setCorTexto(primeira + k.linha, k.coluna, k.cor) : g.setCorFundo(primeira + k.linha, k.coluna, k.cor);
        cores.clear();
        for (QStringList& vazia : lote) {
            vazia.clear();
            livres.push_back(std::move(vazia));
        }
        lote.clear();
    }

    // A cell of a row of the block, its text at its place among the shared texts (measured the
    // first time), and its measures.
    void mede(int col, int lugar, QStringList& celulas)
    {
        const ColunaConsulta& k = colunas[col];
        celulas << textos.texto(lugar);
        Medida& m = textos.medida(lugar);
        if (!k.oculta && m.ajuste < 0)
            m = medir(celulas.back());
        pixelsLote.push_back(k.oculta ? 0 : m.celula);
        ajusteLote.push_back(k.oculta ? 0 : m.ajuste);
    }

    // The block's rows each followed by the rows `seguintes` gives for its key, in one new block
    // (the colours moved with their rows).
    void intercalaSeguintes()
    {
        QStringList chaves;
        chaves.swap(chavesLote);
        const QHash<QString, std::vector<QStringList>> grupos = seguintes.le(chaves);
        if (grupos.isEmpty())
            return;
        std::vector<QStringList> lidos;
        lidos.swap(lote);
        std::vector<qint16> pixels;
        pixels.swap(pixelsLote);
        std::vector<int> ajustes;
        ajustes.swap(ajusteLote);
        std::vector<Registro> registros;
        registros.swap(registrosLote);
        std::vector<int> lugares(lidos.size());
        for (size_t i = 0; i < lidos.size(); ++i) {
            lugares[i] = int(lote.size());
            lote.push_back(std::move(lidos[i]));
            const qsizetype de = qsizetype(i) * n;
            pixelsLote.insert(pixelsLote.end(), pixels.begin() + de, pixels.begin() + de + n);
            ajusteLote.insert(ajusteLote.end(), ajustes.begin() + de, ajustes.begin() + de + n);
            if (!registros.empty())
                registrosLote.push_back(std::move(registros[i]));
            seguinteLote.push_back(false);
            const auto grupo = grupos.constFind(chaves.at(qsizetype(i)));
            if (grupo == grupos.constEnd())
                continue;
            for (const QStringList& seguinte : *grupo) {
                QStringList celulas;
                celulas.reserve(n);
                for (int col = 0; col < n; ++col)
                    mede(col, textos.lugar(col, col < seguinte.size() ? seguinte.at(col) : QString()), celulas);
                lote.push_back(std::move(celulas));
                if (!registros.empty())
                    registrosLote.emplace_back();
                seguinteLote.push_back(true);
            }
        }
        for (Cor& k : cores)
            k.linha = lugares[size_t(k.linha)];
    }

    void descarrega()
    {
        if (lote.empty())
            return;
        if (seguintes)
            intercalaSeguintes();
        const int primeira = g.linhas();
        // The block's colours and bold cells written before the view learns of its rows.
        const RetencaoLinhas retencao(g);
        try {
            g.adicionaLinhas(std::move(lote), alinhamentos);
        } catch (...) {
            pinta(primeira);
            throw;
        }
        pinta(primeira);
        for (int col = 0; col < n; ++col)
            if (colunas[col].negrito && !colunas[col].oculta)
                for (int r = primeira; r < g.linhas(); ++r)
                    if (size_t(r - primeira) >= seguinteLote.size() || !seguinteLote[size_t(r - primeira)])
                        g.setNegrito(r, col, true);
        seguinteLote.clear();
    }

    int lugarNumero(int col, double x)
    {
        bool nova = false;
        int& lugar = numeros[size_t(col)].lugar(x, nova);
        if (nova)
            lugar = textos.lugar(col, CelulaNumerica(colunas[col], x));
        return lugar;
    }

    void leLinha()
    {
        const LinhaConsulta l(c, rs);
        QStringList celulas;
        if (!livres.empty()) {
            celulas = std::move(livres.back());
            livres.pop_back();
        }
        celulas.clear();
        celulas.reserve(n);
        const int r = static_cast<int>(lote.size());
        for (int col = 0; col < n; ++col) {
            const ColunaConsulta& k = colunas[col];
            mede(col, Numerica(k) ? lugarNumero(col, l.numero(k.campo)) : textos.lugar(col, CelulaDeclarada(k, l)), celulas);
            if (k.oculta)
                continue;
            if (k.cor)
                if (const QColor cor = k.cor(l); cor.isValid())
                    cores.push_back({r, col, cor, false});
            if (k.corTexto)
                if (const QColor cor = k.corTexto(l); cor.isValid())
                    cores.push_back({r, col, cor, true});
        }
        lote.push_back(std::move(celulas));
        if (registroDe)
            registrosLote.push_back(registroDe(l));
        if (seguintes)
            chavesLote << l.texto(seguintes.chave).trimmed();
        ++listadas;
        if (lote.size() >= tamanhoLote)
            descarrega();
        if (porLinha)
            porLinha(l);
    }
};

LeituraDeclarada::LeituraDeclarada(Contexto& c, Grade& g, ColunasConsulta colunas, plat::Registros& rs,
                                   std::function<void(const LinhaConsulta&)> porLinha,
                                   std::function<Registro(const LinhaConsulta&)> registroDe, LinhasSeguintes seguintes)
    : e_(std::make_unique<Estado>(c, g, std::move(colunas), rs, std::move(porLinha), std::move(registroDe),
                                  std::move(seguintes)))
{
}

LeituraDeclarada::~LeituraDeclarada() = default;

bool LeituraDeclarada::terminada() const { return e_->rs.eof(); }

int LeituraDeclarada::listadas() const { return e_->listadas; }

void LeituraDeclarada::le(int maximo, int ms)
{
    QElapsedTimer relogio;
    if (ms >= 0)
        relogio.start();
    try {
        for (int lidas = 0; !e_->rs.eof() && lidas < maximo; e_->rs.proximo()) {
            e_->leLinha();
            // The clock is looked at between blocks.
            if (++lidas % 64 == 0 && ms >= 0 && relogio.elapsed() >= ms) {
                e_->rs.proximo();
                break;
            }
        }
        e_->descarrega();
    } catch (...) {
        e_->aplicaLarguras();
        throw;
    }
    e_->aplicaLarguras();
}

int PreencheDeclarada(Contexto& c, Grade& g, const ColunasConsulta& colunas, plat::Registros& rs,
                      const std::function<void(const LinhaConsulta&)>& porLinha,
                      const std::function<Registro(const LinhaConsulta&)>& registroDe)
{
    int ultimaVisivel = static_cast<int>(colunas.size()) - 1;
    while (ultimaVisivel > 0 && colunas[ultimaVisivel].oculta)
        --ultimaVisivel;
    // The current cell is the last shown cell filled.
    auto ultimaCelula = [&] {
        if (g.linhas() > 1)
            g.setCelulaAtual(g.linhas() - 1, ultimaVisivel);
    };
    LeituraDeclarada leitura(c, g, colunas, rs, porLinha, registroDe);
    try {
        leitura.le(INT_MAX);
    } catch (...) {
        ultimaCelula();
        throw;
    }
    ultimaCelula();
    return leitura.listadas();
}

OrdemGrade OrdenaDeclarada(Grade& g, const ColunasConsulta& colunas, int coluna, bool& alterna, bool ascendenteAntes)
{
    if (coluna < 0 || coluna >= colunas.size())
        return {};
    const ColunaConsulta& k = colunas[coluna];
    if (k.oculta || !k.ordenavel)
        return {};
    // A column sorted by its own text goes descending first unless every column goes ascending.
    const bool propria = !k.ordenaPeloValor && k.ordenaPor.isEmpty();
    const bool descendente = OrdemDescendente(k.sentidoInicial, propria && !ascendenteAntes, alterna);
    OrdemGrade o;
    if (k.ordenaPeloValor) {
        o = {coluna, descendente, true};
    } else if (propria) {
        o = {coluna, descendente};
    } else {
        o = {ColunaDeclarada(colunas, k.ordenaPor), descendente};
        if (o.coluna < 0)
            return {};
    }
    g.ordena(o.coluna, o.descendente, o.porValor);
    alterna = !alterna;
    return o;
}

void AbreDeclarada(Grade& g, int colunasFixas, int colunaInicial, int cabecalho, bool foco)
{
    g.setLinhasFixas(cabecalho);
    g.setColunasFixas(colunasFixas);
    // The first row with text (a blank row may open the first group), on its initial column,
    // or its first cell with text when that one is blank.
    for (int l = cabecalho; l < g.linhas(); ++l) {
        int coluna = -1;
        for (int c = 0; c < g.colunas() && coluna < 0; ++c)
            if (g.largura(c) > 0 && !g.texto(l, c).trimmed().isEmpty())
                coluna = c;
        if (coluna < 0 && l + 1 < g.linhas())
            continue;
        const bool inicial = colunaInicial < g.colunas() && !g.texto(l, colunaInicial).trimmed().isEmpty();
        g.setCelulaAtual(l, inicial || coluna < 0 ? colunaInicial : coluna);
        break;
    }
    g.setEnabled(true);
    g.show();
    // The fixed columns name the rows: a result opens at its left edge, also when the cell
    // put current scrolled a wider grid sideways.
    if (colunasFixas > 0)
        g.horizontalScrollBar()->setValue(0);
    if (foco)
        g.setFocus();
}

} // namespace qor
