#include "crp/ocupacao/DemandaMrp.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "platform/Db.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qor::crp {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString SqlEventoAberto(const Contexto& c)
{
    return L("AEVEN_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND AEVEN_QTD_NEC <> 0"
             " AND EXISTS (SELECT AMSET_EMPRESA FROM VNDAMSET WHERE AMSET_EMPRESA = AEVEN_EMPRESA"
             " AND AMSET_UNIDADE = AEVEN_UNIDADE AND AMSET_APLICACAO = AEVEN_APLICACAO"
             " AND AMSET_PRODUTO = AEVEN_PRODUTO AND AMSET_REV = AEVEN_REV_PRODUTO"
             " AND AMSET_ENTRE_CONT = AEVEN_DAT_ENT_P AND AMSET_PRIORIDADE = AEVEN_PRIORIDADE"
             " AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E')");
}

QString SqlDemandaDoEvento()
{
    return L("AEVEN_DATA_INICIO = ACALE_DATA_SEQ AND DEMANDAMRP.CODIGOEMP = AEVEN_EMPRESA"
             " AND DEMANDAMRP.CODIGOUNIDADE = AEVEN_UNIDADE AND DEMANDAMRP.APLICACAO = AEVEN_APLICACAO"
             " AND DEMANDAMRP.PRODUTO = AEVEN_COD_ITEM AND DEMANDAMRP.REVISAO = AEVEN_REVISAO_ITEM"
             " AND DEMANDAMRP.PERIODO = ACALE_DATA AND DEMANDAMRP.LOTE_PROD <> 0");
}

QString SqlHorasEvento(const Contexto& c, double fator)
{
    const QString f = SqlDecimal(fator, 7);
    return L("((") + SqlDivisao(c, L("AEVEN_QTD_NEC"), L("DEMANDAMRP.LOTE_PROD")) + L(") * (DEMANDAMRP.EXECUCAO * ") + f +
           L(")) + (DEMANDAMRP.PREPARACAO * ") + f + L(")");
}

QString SqlExcluiDemandaMrp(const Contexto& c)
{
    return SqlDelete(c, L("DEMANDAMRP")) + L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) +
           L(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade, 8);
}

namespace {

// The open events that start up to the final date: the condition on PLNAEVEN and CPRACALE.
QString EventosAbertosAte(const Contexto& c, const QString& dataFim)
{
    return SqlEventoAberto(c) + L(" AND AEVEN_DATA_INICIO = ACALE_DATA_SEQ AND ACALE_DATA <= ") + SqlTexto(dataFim);
}

// Among those, the events of a row of DEMANDAMRP (the first four fields of its key).
const char* const kEventosDaLinha = " AND AEVEN_APLICACAO = DEMANDAMRP.APLICACAO AND AEVEN_COD_ITEM = DEMANDAMRP.PRODUTO"
                                    " AND AEVEN_REVISAO_ITEM = DEMANDAMRP.REVISAO AND ACALE_DATA = DEMANDAMRP.PERIODO";

// The primary routing rows of the open events that start up to the final date: FROM and WHERE
// of the reload's INSERT and of the differential pass's read.
QString RotasDosEventos(const Contexto& c, const QString& dataFim)
{
    return L(" FROM PLNAEVEN, CPRACALE, ENGAFOSC WHERE ") + EventosAbertosAte(c, dataFim) +
           L(" AND AEVEN_COD_ITEM = AFOSC_COD_ITEM AND AEVEN_REVISAO_ITEM = AFOSC_REV_ITEM AND AFOSC_PRIO_SCT = '00'");
}

} // namespace

QString SqlCarregaDemandaMrp(const Contexto& c, const QString& dataFim)
{
    // The classic kinds take the SELECT in parentheses; SQLite refuses them (PostgreSQL takes
    // either).
    const bool parenteses = !TipoDaPlataforma(c);
    return L("INSERT INTO DEMANDAMRP (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
             " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) ") +
           (parenteses ? L("(") : QString()) +
           L("SELECT DISTINCT AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_APLICACAO, AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM,"
             " ACALE_DATA, AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_PREPARACAO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO,"
             " AFOSC_NRO_OPERADOR") +
           RotasDosEventos(c, dataFim) +
           L(" AND NOT EXISTS (SELECT CODIGOEMP FROM DEMANDAMRP WHERE CODIGOEMP = AEVEN_EMPRESA"
             " AND CODIGOUNIDADE = AEVEN_UNIDADE AND APLICACAO = AEVEN_APLICACAO AND PRODUTO = AEVEN_COD_ITEM"
             " AND REVISAO = AEVEN_REVISAO_ITEM AND PERIODO = ACALE_DATA AND OPERACAO = AFOSC_OPERACAO"
             " AND SUBCENTRO = AFOSC_SUBCENTRO)") +
           (parenteses ? L(")") : QString());
}

QString SqlExcluiDemandaMrpSemEvento(const Contexto& c, const QString& dataFim)
{
    const QString eventos = L("FROM PLNAEVEN, CPRACALE WHERE ") + EventosAbertosAte(c, dataFim);
    // SQLite reads the open events' keys once into an index of its own; PostgreSQL, which can
    // hash a NOT IN list only while it fits its work memory, joins them as an anti-join.
    if (Tipo(c) == TipoBanco::Sqlite)
        return SqlExcluiDemandaMrp(c) +
               L(" AND (APLICACAO, PRODUTO, REVISAO, PERIODO) NOT IN (SELECT AEVEN_APLICACAO, AEVEN_COD_ITEM,"
                 " AEVEN_REVISAO_ITEM, ACALE_DATA ") +
               eventos + L(")");
    return SqlExcluiDemandaMrp(c) + L(" AND NOT EXISTS (SELECT AEVEN_NUM_EVENTO ") + eventos + L(kEventosDaLinha) + L(")");
}

namespace {

// A row's key (application, product, revision, date, operation, subcentre) is the first six
// fields of both reads; what the reload writes in it from the event and its routing (product,
// revision, operation, subcentre, setup, run, lot, operators: texts but for the three numbers)
// are these fields of each (the same places in both).
constexpr int kCamposChave = 6;
constexpr int kCamposRoteiro = 8;
constexpr int kCamposDoRoteiro[kCamposRoteiro] = {1, 2, 4, 5, 6, 7, 8, 9};
// On SQLite both reads end with the company and unit as stored where they are not stored as the
// context's codes are written (null where they are): the reload writes the event's, and a row
// stored another way (trailing blanks, which the key's comparison ignores) is changed.
constexpr int kCampoEmpresa = 10;
const QList<int> kLargurasChave{15, 16, 2, 8, 4, 15};

// Codes compared as the statements compare them: without trailing blanks (SQLite's RTRIM
// collation, PostgreSQL's CHAR), a null apart.
QString ChaveDe(const QVariantList& chave)
{
    QString k;
    for (const QVariant& v : chave) {
        if (v.isNull()) {
            k += QChar(0x1E);
        } else {
            k += SemBrancosFim(v.toString());
        }
        k += QChar(0x1F);
    }
    return k;
}

// The text of a value read, without a copy when it was read as text (guarda keeps the text of
// any other type while the view is used).
QStringView TextoDe(const QVariant& v, QString& guarda)
{
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    guarda = v.toString();
    return guarda;
}

QVariantList Chave(const plat::Registros& rs, int de)
{
    QVariantList r;
    r.reserve(kCamposChave);
    for (int i = de; i < de + kCamposChave; ++i)
        r << rs.campo(i);
    return r;
}

// Runs a statement over the keys, a list of them at a time (lista: the list's SELECT). On SQLite
// the values are bound as they were read (a text keeps its blanks, so a row added from the list
// is the one the full reload writes); PostgreSQL's CHAR pads them anyway.
int PorListas(Contexto& c, const QList<QVariantList>& chaves, const std::function<QString(const QString& lista)>& sql)
{
    int linhas = 0;
    const qsizetype passo = LinhasPorLista(c);
    for (qsizetype i = 0; i < chaves.size(); i += passo) {
        const QList<QVariantList> parte = chaves.mid(i, passo);
        ListaDeValores l;
        if (Tipo(c) == TipoBanco::Sqlite) {
            l.sql = SqlListaParametros(c, int(parte.size()), kLargurasChave);
            for (const QVariantList& chave : parte)
                l.valores << chave;
        } else {
            l = SqlListaComNulos(c, parte, kLargurasChave);
        }
        linhas += c.bd().comando(sql(l.sql)).executa(l.valores);
    }
    return linhas;
}

// What the differential pass found.
struct Diferencas {
    QList<QVariantList> exclui, altera, inclui; // keys of the rows to remove, change and add
};

// The primary routing rows of the open events up to the final date, each row's key first (as R),
// then what the routing gives the row but its item and revision: the row's are the event's, as
// the full reload writes them (they may differ from the routing's in trailing blanks). Events of
// one key give the same rows, once per event.
// SQLite: the company and unit of these columns as stored (kCampoEmpresa), null where they are
// the context's codes as the data layer writes them (the usual case: nothing to read).
QString EmpresaArmazenada(const Contexto& c, const char* empresa, const char* unidade)
{
    const QString e = ocupacao::SqlEmpresaArmazenada(c, L(empresa), L(unidade));
    return e.isEmpty() ? e : L(", ") + e;
}

// The start dates of a band of rows a pass compares alone: after the first, up to the last
// ("YYYYMMDD"). A row's PERIODO is its event's start date, so the table's rows of the band are
// exactly those of the events that start in it.
struct Faixa {
    QString depoisDe, ate;
};

// itens: only the events of these items and revisions (a list of values; null: every event);
// faixa: only the events that start in the band.
QString SqlRotas(const Contexto& c, const QString& dataFim, const ListaDeValores* itens = nullptr, const Faixa* faixa = nullptr)
{
    return L("SELECT AEVEN_APLICACAO AS A, AEVEN_COD_ITEM AS P, AEVEN_REVISAO_ITEM AS R, ACALE_DATA AS D,"
             " AFOSC_OPERACAO AS O, AFOSC_SUBCENTRO AS S, AFOSC_PREPARACAO AS PR, AFOSC_EXECUCAO AS EX,"
             " AFOSC_LT_PRODUCAO AS LT, AFOSC_NRO_OPERADOR AS NOP") +
           EmpresaArmazenada(c, "AEVEN_EMPRESA", "AEVEN_UNIDADE") + RotasDosEventos(c, dataFim) +
           (itens ? L(" AND (AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM) IN (") + itens->sql + L(")") : QString()) +
           (faixa ? L(" AND ACALE_DATA > ") + SqlTexto(faixa->depoisDe) + L(" AND ACALE_DATA <= ") + SqlTexto(faixa->ate)
                  : QString());
}

// The company and unit's rows, each row's key first (itens: only the rows of those items; faixa:
// only those of the band).
QString SqlLinhasDaTabela(const Contexto& c, const ListaDeValores* itens = nullptr, const Faixa* faixa = nullptr)
{
    return L("SELECT APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD,"
             " NRO_OPERADOR") +
           EmpresaArmazenada(c, "CODIGOEMP", "CODIGOUNIDADE") + L(" FROM DEMANDAMRP WHERE CODIGOEMP = ") +
           SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           (itens ? L(" AND (PRODUTO, REVISAO) IN (") + itens->sql + L(")") : QString()) +
           (faixa ? L(" AND PERIODO > ") + SqlTexto(faixa->depoisDe) + L(" AND PERIODO <= ") + SqlTexto(faixa->ate) : QString());
}

// A text without its trailing blanks.
template <typename T>
T SemBrancos(T t)
{
    while (!t.isEmpty() && t.back() == QLatin1Char(' '))
        t.chop(1);
    return t;
}

// A key's hash as ChaveDe compares it (codes without trailing blanks, a null apart), the same
// for the key's texts held in either width.
class HashDaChave {
public:
    template <typename T>
    void mistura(bool nulo, T codigo)
    {
        if (nulo) {
            passo(0x1E);
        } else {
            for (const auto letra : SemBrancos(codigo))
                passo(Letra(letra));
        }
        passo(0x1F);
    }
    quint32 valor() const { return quint32(h_ ^ (h_ >> 32)); }

private:
    static char16_t Letra(QChar c) { return c.unicode(); }
    static char16_t Letra(char c) { return uchar(c); }
    void passo(char16_t letra) { h_ = (h_ ^ letra) * 0x100000001b3ull; }
    quint64 h_ = 0xcbf29ce484222325ull;
};

// The table's rows as the routing rows are compared with them, by key (ChaveDe's codes): an
// open-addressed index into rows kept packed, their texts in blocks one byte a letter (a row
// with a letter beyond Latin-1, or very long texts, keeps its texts apart), their numbers by
// value. At the scale-100 plant the pass compares some 165,000 rows: kept as the values read (a
// list of them per row, keyed by a text built of six), they took some 120 MB in small blocks, and
// the pass spent a fifth of its time building them and faulting in that memory on every run.
class LinhasDaTabela {
public:
    // The row of the key read (six values), or -1.
    int acha(const QVariant* chave) const
    {
        HashDaChave h;
        QString guarda;
        for (int k = 0; k < kCamposChave; ++k)
            h.mistura(chave[k].isNull(), chave[k].isNull() ? QStringView() : TextoDe(chave[k], guarda));
        return lugares_[lugar(h.valor(), [&](const Linha& l) { return mesmaChave(l, chave); })];
    }

    // Reads the company and unit's rows (SqlLinhasDaTabela) and indexes them. A key read twice
    // keeps its last row.
    void le(Contexto& c, const ListaDeValores* itens = nullptr, const Faixa* faixa = nullptr)
    {
        QVariant valores[kTextos];
        QString guardas[kTextos];
        QStringView textos[kTextos];
        for (auto rs = c.bd().consulta(SqlLinhasDaTabela(c, itens, faixa), itens ? itens->valores : QList<QVariant>());
             !rs.eof(); rs.proximo()) {
            Linha& l = nova();
            qsizetype tamanho = 0;
            bool estreita = true;
            for (int i = 0; i < kCamposTabela; ++i) {
                QVariant v = rs.campo(i);
                const bool nulo = v.isNull();
                if (nulo)
                    l.nulos |= quint16(1u << i);
                if (kNumero[i] >= 0) {
                    l.numeros[kNumero[i]] = nulo ? 0.0 : v.toDouble();
                    continue;
                }
                const int t = kTexto[i];
                valores[t] = std::move(v);
                textos[t] = nulo ? QStringView() : TextoDe(valores[t], guardas[t]);
                tamanho += textos[t].size();
                for (const QChar letra : textos[t])
                    estreita = estreita && letra.unicode() < 0x100;
            }
            if (estreita && tamanho <= 0xFF) {
                char* destino = guarda(tamanho);
                l.textos = destino;
                for (int t = 0; t < kTextos; ++t) {
                    for (const QChar letra : textos[t])
                        *destino++ = char(letra.unicode());
                    l.fins[t] = quint8(destino - l.textos);
                }
            } else {
                l.larga = quint32(largas_.size());
                auto& apart = largas_.emplace_back();
                for (int t = 0; t < kTextos; ++t)
                    apart[size_t(t)] = textos[t].toString();
            }
            HashDaChave h;
            for (int k = 0; k < kCamposChave; ++k) {
                if (l.textos)
                    h.mistura(nulo(l, k), estreito(l, k));
                else
                    h.mistura(nulo(l, k), QStringView(largas_[l.larga][size_t(k)]));
            }
            l.hash = h.valor();
        }
        size_t n = 16;
        while (n < 2 * size_t(total_))
            n *= 2;
        lugares_.assign(n, -1);
        for (int i = 0; i < total_; ++i) {
            const Linha& l = linha(i);
            int& lugar = lugares_[this->lugar(l.hash, [&](const Linha& outra) { return mesmaChave(outra, l); })];
            if (lugar >= 0)
                linha(lugar).repetida = true;
            lugar = i;
        }
    }

    // Notes that an open event's routing row (rs: a row of SqlRotas, chave its key) gives the
    // row's key, and whether it differs from the row as the differential UPDATE finds it on
    // SQLite (SqlDiferente): texts exactly (the company and unit too), numbers by value, null
    // equal only to null.
    void compara(int linha, const plat::Registros& rs, const QVariant* chave)
    {
        Linha& l = this->linha(linha);
        l.temRota = true;
        QString guarda;
        for (int i = 0; i <= kCamposRoteiro && !l.difere; ++i) {
            const int t = i < kCamposRoteiro ? kCamposDoRoteiro[i] : kCampoEmpresa;
            const QVariant v = t < kCamposChave ? chave[t] : rs.campo(t);
            if (v.isNull() || nulo(l, t))
                l.difere = v.isNull() != nulo(l, t);
            else if (kNumero[t] >= 0)
                l.difere = v.toDouble() != l.numeros[kNumero[t]];
            else
                l.difere = !igual(TextoDe(v, guarda), l, t, false);
        }
    }

    // The keys of the rows no routing row gives and of the rows some routing row differs from, as
    // read (texts with their blanks).
    void diferencas(QList<QVariantList>& exclui, QList<QVariantList>& altera) const
    {
        for (int i = 0; i < total_; ++i) {
            const Linha& l = linha(i);
            if (l.repetida || (l.temRota && !l.difere))
                continue;
            QVariantList chave;
            chave.reserve(kCamposChave);
            for (int k = 0; k < kCamposChave; ++k)
                chave << (nulo(l, k) ? QVariant() : QVariant(l.textos ? QString(estreito(l, k)) : largas_[l.larga][size_t(k)]));
            (l.temRota ? altera : exclui) << std::move(chave);
        }
    }

private:
    // The fields of SqlLinhasDaTabela: the six of the key, setup, run and lot (numbers), operators,
    // company and unit as stored.
    static constexpr int kCamposTabela = 11;
    static constexpr int kNumero[kCamposTabela] = {-1, -1, -1, -1, -1, -1, 0, 1, 2, -1, -1}; // place among the numbers
    static constexpr int kTexto[kCamposTabela] = {0, 1, 2, 3, 4, 5, -1, -1, -1, 6, 7};      // place among the texts
    static constexpr int kTextos = 8;
    struct Linha {
        const char* textos = nullptr; // its texts one after the other, one byte a letter (null: apart)
        quint32 larga = 0;            // else its place in largas_
        quint8 fins[kTextos] = {};    // the end of each text in textos
        quint16 nulos = 0;            // a bit per field
        bool temRota = false;         // an open event's routing row gives its key
        bool difere = false;          // and some such row differs from it
        bool repetida = false;        // a later row has its key
        quint32 hash = 0;
        double numeros[3] = {};
    };
    static bool nulo(const Linha& l, int campo) { return l.nulos & (1u << campo); }
    static QLatin1StringView estreito(const Linha& l, int campo)
    {
        const int t = kTexto[campo];
        const int de = t ? l.fins[t - 1] : 0;
        return QLatin1StringView(l.textos + de, l.fins[t] - de);
    }
    // Whether a text equals the row's field (aparados: both without trailing blanks).
    bool igual(QStringView a, const Linha& l, int campo, bool aparados) const
    {
        if (l.textos) {
            const QLatin1StringView b = estreito(l, campo);
            return aparados ? SemBrancos(a) == SemBrancos(b) : a == b;
        }
        const QStringView b = largas_[l.larga][size_t(kTexto[campo])];
        return aparados ? SemBrancos(a) == SemBrancos(b) : a == b;
    }

    // Rows and texts are kept in blocks of a fixed size, filled in turn: nothing read is copied
    // again while the rows grow.
    static constexpr int kLinhasPorBloco = 2048;
    static constexpr qsizetype kLetrasPorBloco = 65536;
    Linha& linha(int i) { return blocos_[size_t(i / kLinhasPorBloco)][i % kLinhasPorBloco]; }
    const Linha& linha(int i) const { return blocos_[size_t(i / kLinhasPorBloco)][i % kLinhasPorBloco]; }
    Linha& nova()
    {
        if (total_ % kLinhasPorBloco == 0)
            blocos_.push_back(std::make_unique<Linha[]>(kLinhasPorBloco));
        return linha(total_++);
    }
    // Room for a row's texts of this length (at most 255).
    char* guarda(qsizetype tamanho)
    {
        if (livre_ < tamanho) {
            textos_.push_back(std::make_unique_for_overwrite<char[]>(size_t(kLetrasPorBloco)));
            proxima_ = textos_.back().get();
            livre_ = kLetrasPorBloco;
        }
        char* r = proxima_;
        proxima_ += tamanho;
        livre_ -= tamanho;
        return r;
    }
    bool mesmaChave(const Linha& l, const QVariant* chave) const
    {
        QString guarda;
        for (int k = 0; k < kCamposChave; ++k) {
            if (chave[k].isNull() || nulo(l, k)) {
                if (chave[k].isNull() != nulo(l, k))
                    return false;
            } else if (!igual(TextoDe(chave[k], guarda), l, k, true)) {
                return false;
            }
        }
        return true;
    }
    bool mesmaChave(const Linha& a, const Linha& b) const
    {
        for (int k = 0; k < kCamposChave; ++k) {
            if (nulo(a, k) || nulo(b, k)) {
                if (nulo(a, k) != nulo(b, k))
                    return false;
            } else if (!igual(b.textos ? QString(estreito(b, k)) : largas_[b.larga][size_t(k)], a, k, true)) {
                return false;
            }
        }
        return true;
    }
    // The place of the key of this hash that igual finds in its row, or the free place where it
    // would go.
    template <typename F>
    size_t lugar(quint32 hash, const F& igual) const
    {
        const size_t mascara = lugares_.size() - 1;
        for (size_t p = hash & mascara;; p = (p + 1) & mascara) {
            const int i = lugares_[p];
            if (i < 0 || (linha(i).hash == hash && igual(linha(i))))
                return p;
        }
    }

    std::vector<std::unique_ptr<Linha[]>> blocos_;
    int total_ = 0;
    std::vector<std::unique_ptr<char[]>> textos_;
    char* proxima_ = nullptr; // the free room of the last block of textos_
    qsizetype livre_ = 0;
    std::vector<std::array<QString, kTextos>> largas_;
    std::vector<int> lugares_;
};

// SQLite: both reads whole, compared here (the library plans the full join of the two as a
// scan of one for every row of the other). The routing rows are read as the events give them,
// repeated when several events share a key, as the server's pass reads them: made distinct, the
// library sorted them all first (some 0.4 s of the pass's 2 s at the scale-100 plant), where a
// repeated row costs here one more look-up of its key. They are read first, the larger read,
// while the least memory is held.
Diferencas ComparaAqui(Contexto& c, const QString& dataFim, const ListaDeValores* itens = nullptr, const Faixa* faixa = nullptr)
{
    auto rs = c.bd().consulta(SqlRotas(c, dataFim, itens, faixa), itens ? itens->valores : QList<QVariant>());
    LinhasDaTabela tabela;
    tabela.le(c, itens, faixa);
    Diferencas d;
    QSet<QString> aIncluir;
    QVariant chave[kCamposChave];
    for (; !rs.eof(); rs.proximo()) {
        for (int i = 0; i < kCamposChave; ++i)
            chave[i] = rs.campo(i);
        const int linha = tabela.acha(chave);
        if (linha >= 0) {
            tabela.compara(linha, rs, chave);
            continue;
        }
        QVariantList nova(std::begin(chave), std::end(chave));
        const QString k = ChaveDe(nova);
        if (!aIncluir.contains(k)) {
            aIncluir.insert(k);
            d.inclui << std::move(nova);
        }
    }
    tabela.diferencas(d.exclui, d.altera);
    return d;
}

// PostgreSQL: the server joins the routing rows to the table's rows (a hash full join) and hands
// over only the pairs that differ: a row without its routing row, a routing row without its row,
// or the two with some value apart (then the row is changed). Each pair: the routing row's key,
// then the row's.
//
// The routing rows are joined as the events give them, repeated when several events share a key:
// a repeated routing row pairs with the same table row and gives the same pair, and the keys
// are kept once here. Made distinct first, the server sorted them all (some 210,000 rows of ten
// text and number columns at the scale-100 plant, on disk), the largest share of the pass. The
// two hashes (the open deliveries the events are checked against, the table's rows: some 20 MB
// each there) are built in memory: at the server's default 4 MB they went to disk in batches.
// Raised, never lowered, for this transaction only.
//
// Every join of the pass is made by hashing. The planner's estimate of the open events is half
// their number (the delivery each must have matches on five columns it takes as independent),
// and at the scale-100 plant it then looked the routing of each of some 220,000 events up in
// ENGAFOSC's index instead of hashing the routing once: a plan that took a quarter longer there
// and that the scale-20 plant never chose, so the pass grew faster than its rows. Nested loops
// are refused for the read alone and given back as they were before the keyed writes, whose
// look-ups by key want them (on PostgreSQL; other servers plan as they do).
//
// With itens (the marked items' rows only) the server plans the pass as it sees fit: a few items'
// events and rows, found through their indexes. With faixa (a band of start dates) the same
// hashing pass over the band's events and rows.
Diferencas ComparaNoServidor(Contexto& c, const QString& dataFim, const ListaDeValores* itens = nullptr,
                             const Faixa* faixa = nullptr)
{
    if (!itens)
        MemoriaDeTrabalhoNaTransacao(c);
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    const bool semLacos = pg && !itens;
    const QString lacos =
        semLacos ? c.bd().consulta(L("SELECT current_setting('enable_nestloop'), set_config('enable_nestloop', 'off', true)")).texto(0)
           : QString();
    static const char* const kColunas[kCamposChave] = {"APLICACAO", "PRODUTO", "REVISAO", "PERIODO", "OPERACAO", "SUBCENTRO"};
    static const char* const kRotas[kCamposChave] = {"A", "P", "R", "D", "O", "S"};
    QString junta, chaves, chavesT;
    for (int i = 0; i < kCamposChave; ++i) {
        junta += (i ? L(" AND T.") : L("T.")) + L(kColunas[i]) + L(" = R.") + L(kRotas[i]);
        chaves += L(i ? ", R." : "R.") + L(kRotas[i]);
        chavesT += L(", T.") + L(kColunas[i]);
    }
    static const char* const kValores[kCamposRoteiro][2] = {{"PRODUTO", "P"},    {"REVISAO", "R"},   {"OPERACAO", "O"},
                                                            {"SUBCENTRO", "S"},  {"PREPARACAO", "PR"}, {"EXECUCAO", "EX"},
                                                            {"LOTE_PROD", "LT"}, {"NRO_OPERADOR", "NOP"}};
    // The codes of the key (the first four) are compared by the join itself: on PostgreSQL a pair
    // the join makes has them equal as a CHAR compares (trailing blanks apart), as SqlDiferente
    // would compare them, and the pass compares only the values. Some 216,000 pairs at the
    // scale-100 plant: a twentieth of the pass.
    QString difere;
    for (int i = pg ? 4 : 0; i < kCamposRoteiro; ++i)
        difere += L(" OR ") + SqlDiferente(c, L("T.") + L(kValores[i][0]), L("R.") + L(kValores[i][1]), i < 4 || i == 7);
    const QString sql = L("SELECT ") + chaves + chavesT + L(" FROM (") + SqlRotas(c, dataFim, itens, faixa) + L(") R FULL JOIN (") +
                        SqlLinhasDaTabela(c, itens, faixa) + L(") T ON ") + junta + L(" WHERE R.A IS NULL OR T.APLICACAO IS NULL") + difere;
    Diferencas d;
    QSet<QString> vistas;
    QList<QVariant> valores;
    if (itens)
        valores << itens->valores << itens->valores;
    for (auto rs = c.bd().consulta(sql, valores); !rs.eof(); rs.proximo()) {
        const bool semRota = rs.campo(0).isNull(), semLinha = rs.campo(kCamposChave).isNull();
        QVariantList chave = Chave(rs, semLinha ? 0 : kCamposChave);
        if (semRota) {
            d.exclui << std::move(chave);
            continue;
        }
        const QString k = ChaveDe(chave);
        if (vistas.contains(k))
            continue;
        vistas.insert(k);
        (semLinha ? d.inclui : d.altera) << std::move(chave);
    }
    if (semLacos)
        (void)c.bd().consulta(L("SELECT set_config('enable_nestloop', ") + SqlTexto(lacos) + L(", true)"));
    return d;
}

// The item and revision the full reload writes in a row of the table, with the company and unit:
// its open event's. On SQLite they keep their trailing blanks, and a routing's code that differs
// from the event's only in them would change the row, as would a row stored with its unit padded
// where the event's is not (or the other way round); PostgreSQL's CHAR pads them alike.
std::optional<ocupacao::ItemDaLinha> ItemDoEvento(const Contexto& c, const QString& dataFim)
{
    if (Tipo(c) != TipoBanco::Sqlite)
        return std::nullopt;
    return ocupacao::ItemDaLinha{L("AEVEN_COD_ITEM"), L("AEVEN_REVISAO_ITEM"),
                                 L(" FROM PLNAEVEN, CPRACALE WHERE ") + EventosAbertosAte(c, dataFim) + L(kEventosDaLinha),
                                 L("AEVEN_EMPRESA"), L("AEVEN_UNIDADE")};
}

// The company and unit the full reload writes in a row, as SQL literals: its event's, as stored.
// The events of a company and unit store them one way almost always, and then the rows take
// that; stored more than one way (on SQLite they may differ in trailing blanks), none: each row
// must take its own event's. PostgreSQL's CHAR pads them alike.
std::optional<std::pair<QString, QString>> EmpresaDosEventos(Contexto& c)
{
    const std::pair<QString, QString> contexto{SqlTexto(c.gEmpresa, 2), SqlTexto(c.gUnidade, 8)};
    if (Tipo(c) != TipoBanco::Sqlite)
        return contexto;
    const QString eventos = L("SELECT AEVEN_EMPRESA, AEVEN_UNIDADE FROM PLNAEVEN WHERE AEVEN_EMPRESA = ") + contexto.first +
                            L(" AND AEVEN_UNIDADE = ") + contexto.second;
    auto rs = c.bd().consulta(eventos + L(" LIMIT 1"));
    if (rs.eof())
        return contexto;
    const QString empresa = rs.texto(0), unidade = rs.texto(1);
    const std::pair<QString, QString> literais{SqlTexto(empresa), SqlTexto(unidade)};
    if (literais.first != L("'") + empresa + L("'") || literais.second != L("'") + unidade + L("'"))
        return std::nullopt; // a letter the literal would change
    const bool outra = !c.bd()
                            .consulta(eventos + L(" AND (AEVEN_EMPRESA COLLATE BINARY <> ") + literais.first +
                                      L(" OR AEVEN_UNIDADE COLLATE BINARY <> ") + literais.second + L(") LIMIT 1"))
                            .eof();
    if (outra)
        return std::nullopt;
    return literais;
}

// The differential reload: the rows that differ from the open events' routing found by one pass
// over both (the least it must read), then only those written, by their keys: the rows no
// routing row gives removed, the rows a routing row differs from changed (by the statement that
// changes every such row, SqlAtualizaPeloRoteiro) and the missing ones added from their routing
// rows. The table ends as the four statements over every row leave it, with the same counts.
void Escreve(Contexto& c, const QString& dataFim, const Diferencas& d, ocupacao::ResultadoCarga& r);

Diferencas Compara(Contexto& c, const QString& dataFim, const ListaDeValores* itens = nullptr, const Faixa* faixa = nullptr)
{
    return Tipo(c) == TipoBanco::Sqlite ? ComparaAqui(c, dataFim, itens, faixa) : ComparaNoServidor(c, dataFim, itens, faixa);
}

void CarregaPorDiferenca(Contexto& c, const QString& dataFim, ocupacao::ResultadoCarga& r)
{
    Escreve(c, dataFim, Compara(c, dataFim), r);
}

// The items a reload by the marks compares at most; beyond, it compares every row.
constexpr qsizetype kMaxItensMarcados = 2000;

// The reload by the marks of what was written since the last one (ocupacao::TomaMarcas). With
// the final date of the last reload recorded, the rows of the events that start up to the
// earlier of the two dates are compared only for the marked items (an event, a routing row or a
// row of the table written: its item and revision; a delivery written: the items of its events),
// as the pass over every row compares them: every other item has had no write since a reload
// left its rows as the full reload writes them. Between the two dates (another final date) every
// row is compared: there the reload adds the rows of the events that now start in time, or takes
// away those of the events that no longer do. The calendar written (a mark of no item), no date
// recorded yet or more items than kMaxItensMarcados: the pass over every row. The date recorded.
void CarregaPorMarcas(Contexto& c, const QString& dataFim, ocupacao::ResultadoCarga& r)
{
    const QString tabela = L("DEMANDAMRP");
    const auto registrado = ocupacao::PeriodoRegistrado(c, tabela);
    if (!registrado) {
        CarregaPorDiferenca(c, dataFim, r);
        return;
    }
    const QString anterior = registrado->second, agora = dataFim.trimmed();
    const bool mesmaData = anterior == agora;
    bool tudo = anterior.isEmpty();
    QList<QStringList> itens, entregas;
    QSet<QString> vistos;
    const auto item = [&](const QString& codigo, const QString& revisao) {
        const QString k = SemBrancosFim(codigo) + QChar(0x1F) + SemBrancosFim(revisao);
        if (!vistos.contains(k)) {
            vistos.insert(k);
            itens << QStringList{codigo, revisao};
        }
    };
    for (const QVariantList& m : ocupacao::TomaMarcas(c, tabela)) {
        if (m.at(1).isNull())
            tudo = true;
        else if (m.at(0).isNull())
            item(m.at(1).toString(), m.at(2).toString());
        else
            entregas << QStringList{m.at(0).toString(), m.at(1).toString(), m.at(2).toString(), m.at(3).toString()};
    }
    const qsizetype passo = LinhasPorLista(c);
    // The items of the events of the deliveries written (by the events' delivery index).
    for (qsizetype i = 0; !tudo && i < entregas.size(); i += passo) {
        const ListaDeValores l = SqlListaDeValores(c, entregas.mid(i, passo), {15, 16, 2, 8});
        for (auto rs = c.bd().consulta(L("SELECT DISTINCT AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM FROM PLNAEVEN WHERE AEVEN_EMPRESA = ") +
                                           SqlTexto(c.gEmpresa, 2) + L(" AND AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                                           L(" AND (AEVEN_APLICACAO, AEVEN_PRODUTO, AEVEN_REV_PRODUTO, AEVEN_DAT_ENT_P) IN (") +
                                           l.sql + L(")"),
                                       l.valores);
             !rs.eof(); rs.proximo())
            item(rs.texto(0), rs.texto(1));
        tudo = itens.size() > kMaxItensMarcados;
    }
    if (tudo || itens.size() > kMaxItensMarcados) {
        CarregaPorDiferenca(c, dataFim, r);
    } else {
        // The band's differences and the marked items' (a row of a marked item in the band found
        // by both once).
        Diferencas d;
        QSet<QString> exclui, altera, inclui;
        const auto junta = [&](const Diferencas& parte) {
            const auto uma = [](QList<QVariantList>& para, QSet<QString>& vistas, const QList<QVariantList>& de) {
                for (const QVariantList& k : de)
                    if (const QString t = ChaveDe(k); !vistas.contains(t)) {
                        vistas.insert(t);
                        para << k;
                    }
            };
            uma(d.exclui, exclui, parte.exclui);
            uma(d.altera, altera, parte.altera);
            uma(d.inclui, inclui, parte.inclui);
        };
        if (!mesmaData) {
            const Faixa faixa{std::min(anterior, agora), std::max(anterior, agora)};
            junta(Compara(c, dataFim, nullptr, &faixa));
        }
        for (qsizetype i = 0; i < itens.size(); i += passo) {
            const ListaDeValores l = SqlListaDeValores(c, itens.mid(i, passo), {16, 2});
            junta(Compara(c, dataFim, &l));
        }
        Escreve(c, dataFim, d, r);
    }
    ocupacao::FechaMarcas(c, tabela, mesmaData ? std::nullopt : std::optional(std::pair(QString(), dataFim)));
}

// The differences written, by their keys: the rows no routing row gives removed, the rows a
// routing row differs from changed (by the statement that changes every such row,
// SqlAtualizaPeloRoteiro) and the missing ones added from their routing rows.
void Escreve(Contexto& c, const QString& dataFim, const Diferencas& d, ocupacao::ResultadoCarga& r)
{
    const QString daEmpresa = L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") +
                              SqlTexto(c.gUnidade, 8);
    const QString naLista = L(" AND (APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO) IN (");
    r.excluidas = PorListas(c, d.exclui, [&](const QString& lista) -> QString { return SqlExcluiDemandaMrp(c) + naLista + lista + L(")"); });
    r.alteradas = PorListas(c, d.altera, [&](const QString& lista) -> QString {
        return ocupacao::SqlAtualizaPeloRoteiro(c, L("DEMANDAMRP"), daEmpresa + naLista + lista + L(")"),
                                                ItemDoEvento(c, dataFim));
    });
    // The missing rows from their primary routing rows as the full reload writes them (two
    // routing rows of one key give two rows, which the table refuses as the reload does), with
    // the company and unit of the events (EmpresaDosEventos); where the events store them more
    // than one way, each row's found through its key's events (by the item's index), as the
    // reload finds them.
    if (d.inclui.isEmpty())
        return;
    const auto empresa = EmpresaDosEventos(c);
    const QString colunas = L("INSERT INTO DEMANDAMRP (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO,"
                              " OPERACAO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) SELECT DISTINCT ");
    const QString doRoteiro = L(", AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_PREPARACAO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO,"
                                " AFOSC_NRO_OPERADOR FROM (");
    const QString daRota = L(" AND AFOSC_PRIO_SCT = '00' AND AFOSC_OPERACAO = K.column5"
                             " AND AFOSC_SUBCENTRO IS NOT DISTINCT FROM K.column6");
    r.incluidas = PorListas(c, d.inclui, [&](const QString& lista) -> QString {
        if (!empresa)
            return colunas + L("AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_APLICACAO, AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM, ACALE_DATA") +
                   doRoteiro + lista + L(") K CROSS JOIN PLNAEVEN CROSS JOIN CPRACALE CROSS JOIN ENGAFOSC WHERE ") +
                   SqlEventoAberto(c) +
                   L(" AND AEVEN_COD_ITEM = K.column2 AND AEVEN_APLICACAO = K.column1 AND AEVEN_REVISAO_ITEM = K.column3"
                     " AND AEVEN_DATA_INICIO = ACALE_DATA_SEQ AND ACALE_DATA = K.column4 AND ACALE_DATA <= ") +
                   SqlTexto(dataFim) + L(" AND AFOSC_COD_ITEM = AEVEN_COD_ITEM AND AFOSC_REV_ITEM = AEVEN_REVISAO_ITEM") +
                   daRota;
        return colunas + empresa->first + L(", ") + empresa->second + L(", K.column1, K.column2, K.column3, K.column4") +
               doRoteiro + lista + L(") K, ENGAFOSC WHERE AFOSC_COD_ITEM = K.column2 AND AFOSC_REV_ITEM = K.column3") +
               daRota;
    });
}

} // namespace

ocupacao::ResultadoCarga CarregaDemandaMrp(Contexto& c, const QString& dataFim, ocupacao::ModoCarga modo)
{
    using ocupacao::ModoCarga;
    ocupacao::ResultadoCarga r;
    try {
        if (modo == ModoCarga::Diferencial && TipoDaPlataforma(c))
            ocupacao::RegistraRecarga(c, L("DEMANDAMRP"));
        plat::Transacao t(c.bd());
        PlanosPelosValoresNaTransacao(c);
        if (modo == ModoCarga::Completa || !TipoDaPlataforma(c)) {
            r.excluidas = c.bd().executa(SqlExcluiDemandaMrp(c));
            r.incluidas = c.bd().executa(SqlCarregaDemandaMrp(c, dataFim));
        } else if (modo == ModoCarga::Diferencial) {
            CarregaPorMarcas(c, dataFim, r);
        } else {
            const QString daEmpresa = L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") +
                                      SqlTexto(c.gUnidade, 8);
            r.excluidas = c.bd().executa(SqlExcluiDemandaMrpSemEvento(c, dataFim));
            r.excluidas += c.bd().executa(ocupacao::SqlExcluiSemRoteiro(c, L("DEMANDAMRP"), daEmpresa));
            r.alteradas =
                c.bd().executa(ocupacao::SqlAtualizaPeloRoteiro(c, L("DEMANDAMRP"), daEmpresa, ItemDoEvento(c, dataFim)));
            r.incluidas = c.bd().executa(SqlCarregaDemandaMrp(c, dataFim));
        }
        t.confirma();
    } catch (const plat::Erro& e) {
        ocupacao::RegistraErroCarga(r, e);
    }
    return r;
}

} // namespace qor::crp
