/*
 * Buffers the rows of one table and writes them as multi-row INSERT statements. The constructor
 * reads the column widths from the schema and fixes the largest statement. operator() pads and
 * keeps each row and, once the buffer holds a full statement, calls aoEncher or descarrega().
 * descarrega() cuts the buffer into a few statement sizes, which envia() binds and runs. Rows
 * below that threshold stay in memory, so the caller must end with descarrega() before it commits.
 */
#include "tools/gerador/Gravador.h"

#include "schema/Esquema.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

// Values per statement: well inside what both engines bind (SQLite 32766, PostgreSQL 65535).
constexpr int kValoresPorComando = 4000;
constexpr int kLinhasPorComando = 256;

QString insercao(const QString& tabela, const QStringList& colunas, int linhas)
{
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << u"?"_s;
    const QString linha = u"("_s + marcas.join(u", "_s) + u")"_s;
    QStringList valores;
    for (int i = 0; i < linhas; ++i)
        valores << linha;
    return u"INSERT INTO "_s + tabela + u" ("_s + colunas.join(u", "_s) +
           u") VALUES "_s + valores.join(u", "_s);
}

} // namespace

Gravador::Gravador(plat::BancoDados& bd, const QString& tabela, const QStringList& colunas, std::function<void()> aoEncher)
    : bd_(bd), tabela_(tabela), colunas_(colunas), aoEncher_(std::move(aoEncher))
{
    static const QRegularExpression fixo(u"^CHAR\\((\\d+)\\)"_s);
    QHash<QString, int> largura;
    for (const esquema::ColunaTabela& c : esquema::colunasTabela(bd, tabela)) {
        // The pattern is anchored at the start, so CHAR(16) gives 16, while VARCHAR(16) gives 0
        // and its values are not padded.
        const auto m = fixo.match(c.tipo);
        largura.insert(c.nome, m.hasMatch() ? m.captured(1).toInt() : 0);
    }
    for (const QString& c : colunas) {
        const auto it = largura.constFind(c.toUpper());
        if (it == largura.constEnd())
            throw plat::Erro(3265, u"Coluna desconhecida: "_s + tabela + QLatin1Char('.') + c,
                             u"Gerador"_s);
        larguras_.append(it.value());
    }
    // 10 columns would allow 400 rows, cut to 256; 17 columns allow 235. The lower bound of 1
    // keeps a very wide table writable.
    porComando_ = std::clamp(kValoresPorComando / std::max<int>(1, int(colunas.size())), 1, kLinhasPorComando);
    // The statement of many rows is prepared now: a table the database refuses fails here.
    comandos_.emplace(porComando_, bd_.preparar(insercao(tabela_, colunas_, porComando_)));
}

void Gravador::operator()(std::initializer_list<QVariant> valores)
{
    if (qsizetype(valores.size()) != larguras_.size())
        throw plat::Erro(3000, u"Número de valores diferente do de colunas em "_s + tabela_,
                         u"Gerador"_s);
    int i = 0;
    for (const QVariant& v : valores) {
        const int w = larguras_[i++];
        // Text longer than the column is cut to the width, not only shorter text filled; an
        // untyped null passes through unchanged.
        if (w > 0 && v.typeId() == QMetaType::QString)
            pendentes_.push_back(v.toString().leftJustified(w, QLatin1Char(' '), true));
        else
            pendentes_.push_back(v);
    }
    ++linhas_;
    if (qsizetype(pendentes_.size()) >= qsizetype(porComando_) * larguras_.size()) {
        // The callback has to reach this writer's descarrega(): otherwise the buffer stays over
        // the threshold and each further row calls it again.
        if (aoEncher_)
            aoEncher_();
        else
            descarrega();
    }
}

void Gravador::envia(qsizetype primeira, int linhas)
{
    auto it = comandos_.find(linhas);
    if (it == comandos_.end())
        it = comandos_.emplace(linhas, bd_.preparar(insercao(tabela_, colunas_, linhas))).first;
    plat::Comando& cmd = it->second;
    const qsizetype n = larguras_.size();
    // The buffer is flat: row r starts at r * n, and parameters count from 0 in the order of the
    // placeholders.
    for (qsizetype k = 0; k < qsizetype(linhas) * n; ++k)
        cmd.liga(int(k), pendentes_[size_t(primeira * n + k)]);
    cmd.executa();
}

void Gravador::descarrega()
{
    const qsizetype n = larguras_.size();
    const qsizetype total = n ? qsizetype(pendentes_.size()) / n : 0;
    qsizetype feitas = 0;
    // Whole statements, then statements of a quarter, a sixteenth... of the rows: few shapes.
    for (int tamanho = porComando_; tamanho >= 1; tamanho = tamanho > 1 ? std::max(1, tamanho / 4) : 0) {
        // With a largest size of 256 the sizes are 256, 64, 16, 4 and 1, so 100 rows go as 64, 16,
        // 16 and 4.
        while (total - feitas >= tamanho) {
            envia(feitas, tamanho);
            feitas += tamanho;
        }
        if (tamanho == 1)
            break;
    }
    pendentes_.clear();
}

} // namespace qor::gerador
