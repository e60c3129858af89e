#include "common/planejamento/ModQual.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "platform/Db.h"
#include "common/base/TextoOps.h"

#include <QElapsedTimer>
#include <QHash>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModQual {

namespace {

constexpr int kTamanhoLote = 15;
constexpr int kPausaBloqueioMs = 100;
constexpr int kTentativasLote = 10;

QString g_mascaraLoteOP;
QString g_loteUnicoExpl = u"N"_s;

const QString kPlaceholderOP = u"&&OP"_s;

// Start (0-based) and length of the first run of "N"; start -1 when there is none.
void PrimeiraSequencia(const QString& mascara, int& inicio, int& tamanho)
{
    inicio = mascara.indexOf(QLatin1Char('N'));
    tamanho = 0;
    if (inicio < 0)
        return;
    while (inicio + tamanho < mascara.size() && mascara.at(inicio + tamanho) == QLatin1Char('N'))
        ++tamanho;
}

// The digits of a number zero-filled to a width (its last digits when it is longer).
QString Digitos(long long n, int largura)
{
    if (largura <= 0)
        return QString();
    const QString t = QString::number(n).rightJustified(largura, QLatin1Char('0'));
    return t.right(largura);
}

QString ChaveBloqueio(const QString& item, const QString& lote) { return Pad(item + Pad(lote, kTamanhoLote), 80); }

QString MsgEmpresaUnidade(const Contexto& c, const QString& unidade)
{
    return u"Empresa/Unidade: "_s + c.gEmpresa + u"/"_s + unidade;
}

// The lots counted for the next one: the unit's item lots of the mask's pattern (the company,
// unit and pattern bound: their values appended to `valores`). No index serves the pattern on
// SQLite, whether written or bound: the lots are sought by company, unit and item.
QString FiltroLotes(Contexto& c, const QString& unidade, QVector<QVariant>& valores)
{
    QString padrao = MascaraParaLike(g_mascaraLoteOP);
    QString sql = u" FROM CGQVSELO WHERE EMPRESA = "_s + SqlParametro(c, 2) + u" AND UNIDADE = "_s +
                  SqlParametro(c, 8) + u" AND TIPO_LOTE_ITEM = 'F'"_s;
    if (TipoDaPlataforma(c)) {
        // These kinds keep text as written, so the pattern is matched without its trailing blanks.
        while (padrao.endsWith(QLatin1Char(' ')))
            padrao.chop(1);
        sql += u" AND RTRIM(LOTE_ITEM) LIKE ?"_s;
    } else {
        sql += u" AND LOTE_ITEM LIKE ?"_s;
    }
    valores << ValorTexto(c.gEmpresa) << ValorTexto(unidade) << ValorPadrao(c, padrao);
    return sql;
}

// The greatest lot in text order of the mask's pattern (of the item, or of all items).
QString MaiorLote(Contexto& c, const QString& unidade, const QString& item)
{
    QVector<QVariant> valores;
    QString sql = u"SELECT MAX(LOTE_ITEM) AS LOTE"_s + FiltroLotes(c, unidade, valores);
    if (g_loteUnicoExpl == QLatin1String("N")) {
        sql += u" AND CODIGO_ITEM = "_s + SqlParametro(c, 16);
        valores << ValorTexto(item);
    }
    auto rs = c.bd().consulta(sql, valores);
    if (rs.eof() || rs.campo(0).isNull())
        return QString();
    return rs.texto(0);
}

// The sequence that follows the greatest lot (1 when there is none or its sequence is not a number).
long long SequenciaSeguinte(Contexto& c, const QString& maior, int inicio, int tamanho)
{
    const QString parte = maior.mid(inicio, tamanho).trimmed();
    bool numerico = !parte.isEmpty();
    for (const QChar ch : parte)
        if (!ch.isDigit())
            numerico = false;
    return numerico ? static_cast<long long>(ConverteNumero(c, parte)) + 1 : 1;
}

bool LoteExiste(Contexto& c, const QString& unidade, const QString& item, const QString& lote)
{
    auto rs = c.bd().consulta(u"SELECT COUNT(*) FROM CGQVSELO WHERE EMPRESA = "_s + SqlParametro(c, 2) +
                                  u" AND UNIDADE = "_s + SqlParametro(c, 8) +
                                  u" AND CODIGO_ITEM = "_s + SqlParametro(c, 16) +
                                  u" AND LOTE_ITEM = "_s + SqlParametro(c, 15),
                              {ValorTexto(c.gEmpresa), ValorTexto(unidade), ValorTexto(item), ValorTexto(lote)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

// The next lot of the item from the highest existing one.
QString ProximoLote(Contexto& c, const QString& unidade, const QString& item, const QString& op, const QDate& hoje)
{
    int inicio = 0, tamanho = 0;
    PrimeiraSequencia(g_mascaraLoteOP, inicio, tamanho);
    long long sequencia = 1;
    if (inicio >= 0) {
        sequencia = SequenciaSeguinte(c, MaiorLote(c, unidade, item), inicio, tamanho);
    }
    return Pad(MontaLoteOP(g_mascaraLoteOP, sequencia, tamanho, op, hoje), kTamanhoLote);
}

enum class Bloqueio { Tomado, Ocupado };

// Takes the quality-lot lock of the item and lot, or tells that another user holds it (a holder
// whose session has ended does not count).
Bloqueio TomaBloqueio(Contexto& c, const QString& chave, const QString& programa)
{
    return ModBloqueio::TomaBloqueio(c, u"CGQVSELO"_s, chave, programa, 80) ? Bloqueio::Tomado
                                                                                           : Bloqueio::Ocupado;
}

void LiberaBloqueios(Contexto& c, const QString& programa)
{
    const auto doPrograma = [&](const QString& p) -> QString {
        return u" WHERE "_s + p + u"ARQUIVO = 'CGQVSELO' AND "_s + p + u"MATRICULA = "_s +
               SqlTexto(c.gMatricula) + u" AND "_s + p + u"PROGRAMA = "_s + SqlTexto(programa, 80);
    };
    plat::Transacao t(c.bd());
    c.bd().executa(SqlDelete(c, u"GRLALOCK"_s) + doPrograma(u"ALOCK_"_s));
    c.bd().executa(u"DELETE FROM SESSAOBLOQUEIO"_s + doPrograma(QString()));
    t.confirma();
}

// New quality-lot rows, each an item, a lot and an order, by kept statements (one per list of
// values). seNovas: a lot that exists already is left as it is (no failure). Returns the rows
// inserted.
void AdicionaLotes(Contexto& c, const QString& unidade, const QList<QStringList>& linhas, const QDate& hoje, bool seNovas,
                   ComandosJuntos& juntos)
{
    for (qsizetype ini = 0; ini < linhas.size(); ini += LinhasPorLista(c)) {
        const ListaDeValores lista = SqlListaDeValores(c, linhas.mid(ini, LinhasPorLista(c)), {16, kTamanhoLote, 10});
        QList<QVariant> valores{ValorTexto(c.gEmpresa), ValorTexto(unidade), hoje.toString(u"yyyyMMdd"_s)};
        valores += lista.valores;
        juntos.adiciona(u"INSERT INTO CGQAMDLC (AMDLC_EMPRESA, AMDLC_UNIDADE, AMDLC_COD_ITEM, AMDLC_NS_MP, AMDLC_NUM_OP,"
                                    " AMDLC_DATA_VAL, AMDLC_DATA_FAB, AMDLC_DATA_ENT, AMDLC_QTD_FABR, AMDLC_QTD_INSP,"
                                    " AMDLC_QTD_APROV, AMDLC_QTD_REJEI, AMDLC_MATR_CAD, AMDLC_DATA_CAD, AMDLC_MATR_ANA,"
                                    " AMDLC_DATA_ANA, AMDLC_HORA_ANA) SELECT "_s +
                     SqlParametro(c, 2) + u", "_s + SqlParametro(c, 8) +
                     u", column1, column2, column3, '00000000', '00000000', '00000000', 0, 0, 0, 0, "_s +
                     SqlTexto(u"QOR"_s, 15) + u", ?, "_s + SqlTexto(QString(), 15) +
                     u", '00000000', '0000000000' FROM ("_s + lista.sql + u") L"_s +
                     (seNovas ? u" WHERE 1 = 1 ON CONFLICT DO NOTHING"_s : QString()),
                        valores);
    }
}

int InsereLotes(Contexto& c, const QString& unidade, const QList<QStringList>& linhas, const QDate& hoje, bool seNovas = false)
{
    // (Each statement its own: every count is known.)
    int inseridas = 0;
    for (qsizetype ini = 0; ini < linhas.size(); ini += LinhasPorLista(c)) {
        ComandosJuntos juntos(c);
        AdicionaLotes(c, unidade, linhas.mid(ini, LinhasPorLista(c)), hoje, seNovas, juntos);
        inseridas += juntos.executa().value(0);
    }
    return inseridas;
}

} // namespace

const QString& MascaraLoteOP() { return g_mascaraLoteOP; }
const QString& LoteUnicoExpl() { return g_loteUnicoExpl; }

QString MesAbreviado(const QDate& data)
{
    static const char* const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                        "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    if (!data.isValid())
        return QString();
    return QString::fromLatin1(meses[data.month() - 1]);
}

QString MascaraParaLike(const QString& mascara)
{
    QString r = mascara;
    r.replace(QLatin1Char('N'), QLatin1Char('_'));
    r.replace(u"MMM"_s, u"___"_s);
    r.replace(u"MM"_s, u"__"_s);
    r.replace(u"AAAA"_s, u"____"_s);
    r.replace(u"AA"_s, u"__"_s);
    const int p = r.indexOf(kPlaceholderOP);
    if (p >= 0)
        r = r.left(p) + QString(qMax(kTamanhoLote - p, 0), QLatin1Char('_'));
    return r;
}

QString MontaLoteOP(const QString& mascara, long long sequencia, int tamanhoSequencia, const QString& op,
                    const QDate& data)
{
    QString r = mascara;
    int inicio = 0, tamanho = 0;
    PrimeiraSequencia(r, inicio, tamanho);
    if (inicio >= 0 && tamanhoSequencia > 0)
        r.replace(inicio, qMin(tamanho, tamanhoSequencia), Digitos(sequencia, tamanhoSequencia));
    r.replace(u"MMM"_s, MesAbreviado(data));
    r.replace(u"MM"_s, data.toString(u"MM"_s));
    r.replace(u"AAAA"_s, data.toString(u"yyyy"_s));
    r.replace(u"AA"_s, data.toString(u"yyyy"_s).right(2));
    const int p = r.indexOf(kPlaceholderOP);
    if (p >= 0)
        r = r.left(p) + Digitos(op.trimmed().toLongLong(), kTamanhoLote - p);
    return r;
}

QString LeParametrosLote(Contexto& c, const QString& unidade)
{
    g_mascaraLoteOP.clear();
    g_loteUnicoExpl = u"N"_s;
    try {
        {
            auto rs = c.bd().consulta(u"SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA'"
                                                     " AND ATABS_CODIGO_ALFA = "_s +
                                      SqlTexto(u"PARAM-SIS"_s, 15));
            if (rs.eof())
                return u"Erro obtendo parâmetro de qualidade"_s;
            if (rs.texto(0).mid(18, 1) != QLatin1String("S"))
                return kLoteLivre;
        }
        auto rs = c.bd().consulta(u"SELECT FLAG_GERA_LOTE_OP, LOTE_UNICO_EXPL, MASCARA_LOTE_OP FROM GRLAPCGQ"
                                                 " WHERE EMPRESA = "_s +
                                  SqlTexto(c.gEmpresa) + u" AND UNIDADE = "_s + SqlTexto(unidade));
        if (rs.eof())
            return u"Erro obtendo parâmetro de qualidade na "_s + MsgEmpresaUnidade(c, unidade);
        if (rs.texto(0).trimmed() != QLatin1String("S"))
            return kLoteLivre;
        g_loteUnicoExpl = rs.texto(1).trimmed();
        const QString mascara = rs.texto(2);
        if (mascara.trimmed().isEmpty())
            return u"Máscara para lote de OP inválida na "_s + MsgEmpresaUnidade(c, unidade);
        const int p = mascara.indexOf(kPlaceholderOP);
        if (!mascara.contains(QLatin1Char('N')) && p < 0)
            return u"Máscara para lote de OP não possui nem sequencial nem número da OP na "_s +
                   MsgEmpresaUnidade(c, unidade);
        if (p >= 0 && p + 1 != 12 && !mascara.mid(p + kPlaceholderOP.size()).trimmed().isEmpty())
            return u"Máscara para lote de OP possui número da OP em posição inválida na "_s +
                   MsgEmpresaUnidade(c, unidade);
        g_mascaraLoteOP = SemBrancosFim(mascara);
        return kLoteQualidade;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return kLoteLivre;
        const QString texto = u"Erro verificando parâmetro de qualidade na "_s + MsgEmpresaUnidade(c, unidade);
        c.falhas.registraErro(e, texto);
        return texto;
    }
}

QString GeraLoteOP(Contexto& c, const QString& unidade, const QString& item, const QString& op,
                   const QString& programa, int esperaMaximaMs, const QDate& hojeDaExecucao)
{
    if (g_mascaraLoteOP.isEmpty())
        return QString(); // the parameters were not read, or they ask for no lot
    bool bloqueioTomado = false;
    try {
        const QDate hoje = hojeDaExecucao.isValid() ? hojeDaExecucao : DataServidor(c).date();
        for (int tentativa = 0; tentativa < kTentativasLote; ++tentativa) {
            const QString lote = ProximoLote(c, unidade, item, op, hoje);
            if (LoteExiste(c, unidade, item, lote))
                return QString();

            // The lock of the item and lot: wait, pausing, while another user holds it.
            const QString chave = ChaveBloqueio(item, lote);
            QElapsedTimer espera;
            espera.start();
            while (TomaBloqueio(c, chave, programa) == Bloqueio::Ocupado) {
                if (espera.elapsed() >= esperaMaximaMs) {
                    c.falhas.registraAviso(kMsgRegistroBloqueado);
                    return QString();
                }
                QThread::msleep(kPausaBloqueioMs);
            }
            bloqueioTomado = true;

            // Someone may have created this lot while we waited: count on from it.
            if (LoteExiste(c, unidade, item, lote)) {
                LiberaBloqueios(c, programa);
                bloqueioTomado = false;
                continue;
            }

            InsereLotes(c, unidade, {{item, lote, op}}, hoje);
            bloqueioTomado = false;
            try {
                LiberaBloqueios(c, programa);
            } catch (const plat::Erro& e) {
                // The lot exists now; the lock row goes with the next start-up clean-up.
                c.falhas.registraErro(e, u"Erro tratando lote para Item: "_s + item);
            }
            return lote;
        }
        return QString();
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return QString();
        c.falhas.registraErro(e, u"Erro tratando lote para Item: "_s + item);
        if (bloqueioTomado) {
            try {
                LiberaBloqueios(c, programa);
            } catch (const plat::Erro&) {
            }
        }
        return QString();
    }
}

bool PreparaLotesOP(Contexto& c, const QString& unidade, QVector<LoteOrdem>& ordens, const QDate& hoje)
{
    for (LoteOrdem& o : ordens)
        o.lote.clear();
    if (g_mascaraLoteOP.isEmpty() || ordens.isEmpty())
        return true;
    const auto desiste = [&] {
        for (LoteOrdem& o : ordens)
            o.lote.clear();
        return false;
    };
    int inicio = 0, tamanho = 0;
    PrimeiraSequencia(g_mascaraLoteOP, inicio, tamanho);
    const bool porItem = g_loteUnicoExpl == QLatin1String("N");

    // The greatest lot of each of the unit's items (of all items: key empty), carried on as
    // the unit's lots are made, as the next order would read it.
    QHash<QString, QString> maiores;
    if (inicio >= 0) {
        QList<QStringList> itens;
        for (const LoteOrdem& o : ordens)
            if (porItem && !itens.contains(QStringList{o.item}))
                itens.push_back({o.item});
        // The unit's items a list of values at a time (all items: one read).
        for (qsizetype ini = 0; ini == 0 || ini < itens.size(); ini += LinhasPorLista(c)) {
            QVector<QVariant> valores;
            QString sql = u"SELECT "_s + (porItem ? u"CODIGO_ITEM"_s : u"''"_s) +
                          u", MAX(LOTE_ITEM)"_s + FiltroLotes(c, unidade, valores);
            if (porItem) {
                const ListaDeValores lista = SqlListaDeValores(c, itens.mid(ini, LinhasPorLista(c)), {16});
                sql += u" AND CODIGO_ITEM IN ("_s + lista.sql + u") GROUP BY CODIGO_ITEM"_s;
                valores += lista.valores;
            }
            for (auto rs = c.bd().consulta(sql, valores); !rs.eof(); rs.proximo())
                if (!rs.campo(1).isNull())
                    maiores.insert(porItem ? rs.texto(0).trimmed() : QString(), rs.texto(1));
        }
    }
    QStringList chaves;
    for (LoteOrdem& o : ordens) {
        const QString deQuem = porItem ? o.item.trimmed() : QString();
        const long long sequencia = inicio >= 0 ? SequenciaSeguinte(c, maiores.value(deQuem), inicio, tamanho) : 1;
        o.lote = Pad(MontaLoteOP(g_mascaraLoteOP, sequencia, tamanho, o.op, hoje), kTamanhoLote);
        const QString chave = ChaveBloqueio(o.item, o.lote);
        if (chaves.contains(chave))
            return desiste(); // the same lot twice: one by one, the second finds the first
        chaves << chave;
        if (inicio >= 0) {
            QString& maior = maiores[deQuem];
            if (maior.isNull() || SemBrancosFim(o.lote) > SemBrancosFim(maior))
                maior = o.lote;
        }
    }
    return true;
}

namespace {

// The lock keys and the quality-lot rows of prepared lots.
void ChavesELinhas(const QVector<LoteOrdem>& ordens, QStringList& chaves, QList<QStringList>& linhas)
{
    for (const LoteOrdem& o : ordens)
        if (!o.lote.isEmpty()) {
            chaves << ChaveBloqueio(o.item, o.lote);
            linhas.push_back({o.item, o.lote, o.op});
        }
}

} // namespace

void GravaLotesOP(Contexto& c, const QString& unidade, const QVector<LoteOrdem>& ordens, const QString& programa,
                  const QDate& hoje, ComandosJuntos& juntos)
{
    QStringList chaves;
    QList<QStringList> linhas;
    ChavesELinhas(ordens, chaves, linhas);
    if (chaves.isEmpty())
        return;
    ModBloqueio::AdicionaBloqueios(c, u"CGQVSELO"_s, chaves, programa, 80, juntos);
    AdicionaLotes(c, unidade, linhas, hoje, false, juntos);
}

bool GeraLotesOP(Contexto& c, const QString& unidade, QVector<LoteOrdem>& ordens, const QString& programa,
                 const QDate& hoje)
{
    const auto desiste = [&] {
        for (LoteOrdem& o : ordens)
            o.lote.clear();
        return false;
    };
    bool bloqueado = false;
    try {
        if (!PreparaLotesOP(c, unidade, ordens, hoje))
            return false;
        QStringList chaves;
        QList<QStringList> linhas, lotes;
        ChavesELinhas(ordens, chaves, linhas);
        if (chaves.isEmpty())
            return true;
        for (const LoteOrdem& o : ordens)
            lotes.push_back({o.op, o.lote});

        if (!ModBloqueio::TomaBloqueios(c, u"CGQVSELO"_s, chaves, programa, 80))
            return desiste();
        bloqueado = true;
        bool feito = false;
        {
            plat::Transacao t(c.bd());
            // A lot that exists already (made meanwhile, or outside the mask's order) is not made
            // again: its row is not inserted (the lot's key), the unit is undone and the orders
            // one by one then tell which.
            if (InsereLotes(c, unidade, linhas, hoje, true) == linhas.size()) {
                for (qsizetype ini = 0; ini < lotes.size(); ini += LinhasPorLista(c)) {
                    const ListaDeValores lista = SqlListaDeValores(c, lotes.mid(ini, LinhasPorLista(c)), {10, kTamanhoLote});
                    QVector<QVariant> valores = lista.valores;
                    valores << ValorTexto(c.gEmpresa) << ValorTexto(c.gUnidade);
                    c.bd()
                        .comando(u"UPDATE CPRAOPSF SET AOPSF_LOTE = L.column2 FROM ("_s + lista.sql +
                                 u") L WHERE AOPSF_EMPRESA = "_s + SqlParametro(c, 2) +
                                 u" AND AOPSF_UNIDADE = "_s + SqlParametro(c, 8) +
                                 u" AND AOPSF_NUM_OP = L.column1"_s)
                        .executa(valores);
                }
                t.confirma();
                feito = true;
            }
        }
        if (feito)
            return true; // the locks stay the run's until its end
        bloqueado = false;
        LiberaBloqueios(c, programa);
        return desiste();
    } catch (const plat::Erro&) {
        if (bloqueado) {
            try {
                LiberaBloqueios(c, programa);
            } catch (const plat::Erro&) {
            }
        }
        return desiste();
    }
}

} // namespace qor::ModQual
