#include "crp/ocupacao/DemandaMrp.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "platform/Db.h"

#include <QHash>
#include <QSet>

#include <functional>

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

// The primary routing rows of the open events that start up to the final date: FROM and WHERE
// of the reload's INSERT and of the differential pass's read.
QString RotasDosEventos(const Contexto& c, const QString& dataFim)
{
    return L(" FROM PLNAEVEN, CPRACALE, ENGAFOSC WHERE ") + SqlEventoAberto(c) +
           L(" AND AEVEN_DATA_INICIO = ACALE_DATA_SEQ AND ACALE_DATA <= ") + SqlTexto(dataFim) +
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
    const QString eventos = L("FROM PLNAEVEN, CPRACALE WHERE ") + SqlEventoAberto(c) +
                            L(" AND AEVEN_DATA_INICIO = ACALE_DATA_SEQ AND ACALE_DATA <= ") + SqlTexto(dataFim);
    // SQLite reads the open events' keys once into an index of its own; PostgreSQL, which can
    // hash a NOT IN list only while it fits its work memory, joins them as an anti-join.
    if (Tipo(c) == TipoBanco::Sqlite)
        return SqlExcluiDemandaMrp(c) +
               L(" AND (APLICACAO, PRODUTO, REVISAO, PERIODO) NOT IN (SELECT AEVEN_APLICACAO, AEVEN_COD_ITEM,"
                 " AEVEN_REVISAO_ITEM, ACALE_DATA ") +
               eventos + L(")");
    return SqlExcluiDemandaMrp(c) + L(" AND NOT EXISTS (SELECT AEVEN_NUM_EVENTO ") + eventos +
           L(" AND AEVEN_APLICACAO = DEMANDAMRP.APLICACAO AND AEVEN_COD_ITEM = DEMANDAMRP.PRODUTO"
             " AND AEVEN_REVISAO_ITEM = DEMANDAMRP.REVISAO AND ACALE_DATA = DEMANDAMRP.PERIODO)");
}

namespace {

// A row's key (application, product, revision, date, operation, subcentre) is the first six
// fields of both reads; what the routing gives it (product, revision, operation, subcentre,
// setup, run, lot, operators: texts but for the three numbers) are these fields of each.
constexpr int kCamposChave = 6;
constexpr int kCamposRoteiro = 8;
constexpr int kRoteiroNaTabela[kCamposRoteiro] = {1, 2, 4, 5, 6, 7, 8, 9};
constexpr int kRoteiroNasRotas[kCamposRoteiro] = {6, 7, 4, 5, 8, 9, 10, 11};
const QList<int> kLargurasChave{15, 16, 2, 8, 4, 15};

struct LinhaLida {
    QVariantList chave;
    QVariantList roteiro;
    bool temRota = false; // an open event's routing row gives its key
    bool difere = false;  // and some such row differs from it
};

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

// A routing value differs from the row's as the differential UPDATE finds it on SQLite
// (SqlDiferente): texts exactly, numbers by value, null equal only to null.
bool Difere(const QVariant& a, const QVariant& b, bool texto)
{
    if (a.isNull() || b.isNull())
        return a.isNull() != b.isNull();
    if (!texto)
        return a.toDouble() != b.toDouble();
    return a.toString() != b.toString();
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
// then what the routing gives the row. Events of one key give the same rows: each once when
// distintas, else once per event.
QString SqlRotas(const Contexto& c, const QString& dataFim, bool distintas = true)
{
    return L(distintas ? "SELECT DISTINCT " : "SELECT ") +
           L("AEVEN_APLICACAO AS A, AEVEN_COD_ITEM AS P, AEVEN_REVISAO_ITEM AS R, ACALE_DATA AS D,"
             " AFOSC_OPERACAO AS O, AFOSC_SUBCENTRO AS S, AFOSC_COD_ITEM AS RP, AFOSC_REV_ITEM AS RR,"
             " AFOSC_PREPARACAO AS PR, AFOSC_EXECUCAO AS EX, AFOSC_LT_PRODUCAO AS LT, AFOSC_NRO_OPERADOR AS NOP") +
           RotasDosEventos(c, dataFim);
}

// The company and unit's rows, each row's key first.
QString SqlLinhasDaTabela(const Contexto& c)
{
    return L("SELECT APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD,"
             " NRO_OPERADOR FROM DEMANDAMRP WHERE CODIGOEMP = ") +
           SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade, 8);
}

// SQLite: both reads whole, compared here (the library plans the full join of the two as a
// scan of one for every row of the other).
Diferencas ComparaAqui(Contexto& c, const QString& dataFim)
{
    QHash<QString, LinhaLida> tabela;
    for (auto rs = c.bd().consulta(SqlLinhasDaTabela(c)); !rs.eof(); rs.proximo()) {
        LinhaLida l{Chave(rs, 0), {}};
        for (const int i : kRoteiroNaTabela)
            l.roteiro << rs.campo(i);
        tabela.insert(ChaveDe(l.chave), std::move(l));
    }
    Diferencas d;
    QSet<QString> aIncluir;
    for (auto rs = c.bd().consulta(SqlRotas(c, dataFim)); !rs.eof(); rs.proximo()) {
        QVariantList chave = Chave(rs, 0);
        const QString k = ChaveDe(chave);
        const auto it = tabela.find(k);
        if (it == tabela.end()) {
            if (!aIncluir.contains(k)) {
                aIncluir.insert(k);
                d.inclui << std::move(chave);
            }
            continue;
        }
        it->temRota = true;
        for (int i = 0; i < kCamposRoteiro && !it->difere; ++i)
            it->difere = Difere(it->roteiro.at(i), rs.campo(kRoteiroNasRotas[i]), i < 4 || i == 7);
    }
    for (const LinhaLida& l : std::as_const(tabela)) {
        if (!l.temRota)
            d.exclui << l.chave;
        else if (l.difere)
            d.altera << l.chave;
    }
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
Diferencas ComparaNoServidor(Contexto& c, const QString& dataFim)
{
    MemoriaDeTrabalhoNaTransacao(c);
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    const QString lacos =
        pg ? c.bd().consulta(L("SELECT current_setting('enable_nestloop'), set_config('enable_nestloop', 'off', true)")).texto(0)
           : QString();
    static const char* const kColunas[kCamposChave] = {"APLICACAO", "PRODUTO", "REVISAO", "PERIODO", "OPERACAO", "SUBCENTRO"};
    static const char* const kRotas[kCamposChave] = {"A", "P", "R", "D", "O", "S"};
    QString junta, chaves, chavesT;
    for (int i = 0; i < kCamposChave; ++i) {
        junta += (i ? L(" AND T.") : L("T.")) + L(kColunas[i]) + L(" = R.") + L(kRotas[i]);
        chaves += L(i ? ", R." : "R.") + L(kRotas[i]);
        chavesT += L(", T.") + L(kColunas[i]);
    }
    static const char* const kValores[kCamposRoteiro][2] = {{"PRODUTO", "RP"},   {"REVISAO", "RR"},  {"OPERACAO", "O"},
                                                            {"SUBCENTRO", "S"},  {"PREPARACAO", "PR"}, {"EXECUCAO", "EX"},
                                                            {"LOTE_PROD", "LT"}, {"NRO_OPERADOR", "NOP"}};
    QString difere;
    for (int i = 0; i < kCamposRoteiro; ++i)
        difere += L(" OR ") + SqlDiferente(c, L("T.") + L(kValores[i][0]), L("R.") + L(kValores[i][1]), i < 4 || i == 7);
    const QString sql = L("SELECT ") + chaves + chavesT + L(" FROM (") + SqlRotas(c, dataFim, false) + L(") R FULL JOIN (") +
                        SqlLinhasDaTabela(c) + L(") T ON ") + junta + L(" WHERE R.A IS NULL OR T.APLICACAO IS NULL") + difere;
    Diferencas d;
    QSet<QString> vistas;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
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
    if (pg)
        (void)c.bd().consulta(L("SELECT set_config('enable_nestloop', ") + SqlTexto(lacos) + L(", true)"));
    return d;
}

// The differential reload: the rows that differ from the open events' routing found by one pass
// over both (the least it must read), then only those written, by their keys: the rows no
// routing row gives removed, the rows a routing row differs from changed (by the statement that
// changes every such row, SqlAtualizaPeloRoteiro) and the missing ones added from their routing
// rows. The table ends as the four statements over every row leave it, with the same counts.
void CarregaPorDiferenca(Contexto& c, const QString& dataFim, ocupacao::ResultadoCarga& r)
{
    const Diferencas d = Tipo(c) == TipoBanco::Sqlite ? ComparaAqui(c, dataFim) : ComparaNoServidor(c, dataFim);
    const QString daEmpresa = L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") +
                              SqlTexto(c.gUnidade, 8);
    const QString naLista = L(" AND (APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO) IN (");
    r.excluidas = PorListas(c, d.exclui, [&](const QString& lista) -> QString { return SqlExcluiDemandaMrp(c) + naLista + lista + L(")"); });
    r.alteradas = PorListas(c, d.altera, [&](const QString& lista) -> QString {
        return ocupacao::SqlAtualizaPeloRoteiro(c, L("DEMANDAMRP"), daEmpresa + naLista + lista + L(")"));
    });
    // The missing rows from their primary routing rows as the full reload writes them (two
    // routing rows of one key give two rows, which the table refuses as the reload does).
    r.incluidas = PorListas(c, d.inclui, [&](const QString& lista) -> QString {
        return L("INSERT INTO DEMANDAMRP (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO, OPERACAO,"
                 " SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) SELECT DISTINCT ") +
               SqlTexto(c.gEmpresa, 2) + L(", ") + SqlTexto(c.gUnidade, 8) +
               L(", K.column1, K.column2, K.column3, K.column4, AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_PREPARACAO,"
                 " AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR FROM (") +
               lista +
               L(") K, ENGAFOSC WHERE AFOSC_COD_ITEM = K.column2 AND AFOSC_REV_ITEM = K.column3 AND AFOSC_PRIO_SCT = '00'"
                 " AND AFOSC_OPERACAO = K.column5 AND AFOSC_SUBCENTRO IS NOT DISTINCT FROM K.column6");
    });
}

} // namespace

ocupacao::ResultadoCarga CarregaDemandaMrp(Contexto& c, const QString& dataFim, ocupacao::ModoCarga modo)
{
    using ocupacao::DesfechoCarga;
    using ocupacao::ModoCarga;
    ocupacao::ResultadoCarga r;
    try {
        plat::Transacao t(c.bd());
        if (modo == ModoCarga::Completa || !TipoDaPlataforma(c)) {
            r.excluidas = c.bd().executa(SqlExcluiDemandaMrp(c));
            r.incluidas = c.bd().executa(SqlCarregaDemandaMrp(c, dataFim));
        } else if (modo == ModoCarga::Diferencial) {
            CarregaPorDiferenca(c, dataFim, r);
        } else {
            const QString daEmpresa = L(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) + L(" AND CODIGOUNIDADE = ") +
                                      SqlTexto(c.gUnidade, 8);
            r.excluidas = c.bd().executa(SqlExcluiDemandaMrpSemEvento(c, dataFim));
            r.excluidas += c.bd().executa(ocupacao::SqlExcluiSemRoteiro(c, L("DEMANDAMRP"), daEmpresa));
            r.alteradas = c.bd().executa(ocupacao::SqlAtualizaPeloRoteiro(c, L("DEMANDAMRP"), daEmpresa));
            r.incluidas = c.bd().executa(SqlCarregaDemandaMrp(c, dataFim));
        }
        t.confirma();
    } catch (const plat::Erro& e) {
        r.excluidas = r.alteradas = r.incluidas = 0;
        r.erro = e;
        if (e.numero() == plat::ErroRegistroBloqueado)
            r.desfecho = DesfechoCarga::Bloqueado;
        else if (ErroExclusaoRecusada(e))
            r.desfecho = DesfechoCarga::Recusado;
        else
            r.desfecho = DesfechoCarga::Falha;
    }
    return r;
}

} // namespace qor::crp
