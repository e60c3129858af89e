#include "mps/producao/RegistrosOP.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/planejamento/LimitesOP.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::GeracaoOP {

QHash<QString, RoteiroItem> LeRoteiros(Contexto& c, const QVector<ChaveItem>& itens)
{
    QHash<QString, RoteiroItem> r;
    for (qsizetype ini = 0; ini < itens.size(); ini += LinhasPorLista(c)) {
        QList<QStringList> chaves;
        for (qsizetype i = ini; i < std::min(itens.size(), ini + LinhasPorLista(c)); ++i)
            chaves.push_back({itens.at(i).item, itens.at(i).revisao});
        const ListaDeValores lista = SqlListaDeValores(c, chaves, {16, 2});
        auto rs = c.bd().consulta(u"SELECT AIREF_COD_ITEM, AIREF_REV_ITEM, AIREF_REV_FO, AFORV_MATR_CAD, AFORV_MATR_EFE"
                                                 " FROM ("_s +
                                      lista.sql +
                                      u") L, ENGAIREF, ENGAFORV WHERE AIREF_COD_ITEM = L.column1"
                                                     " AND AIREF_REV_ITEM = L.column2 AND AFORV_PRODUTO = AIREF_COD_ITEM"
                                                     " AND AFORV_RV = AIREF_REV_ITEM AND AFORV_RV_FO = AIREF_REV_FO"
                                                     " ORDER BY AIREF_COD_ITEM, AIREF_REV_ITEM, AIREF_REV_FO"_s,
                                  lista.valores);
        for (; !rs.eof(); rs.proximo()) {
            const QString chave = ChaveItem{rs.texto(0), rs.texto(1)}.texto();
            if (!r.contains(chave))
                r.insert(chave, {Pad(rs.texto(2), 2), rs.texto(3), rs.texto(4)});
        }
    }
    return r;
}

QHash<QString, RoteiroOrdem> LeRoteirosDasOrdens(Contexto& c, const QVector<DadosOrdem>& ordens, QHash<QString, QVariant>* ciclos)
{
    QHash<QString, RoteiroOrdem> r;
    constexpr int kLargNumero = 24;
    for (qsizetype ini = 0; ini < ordens.size(); ini += LinhasPorLista(c)) {
        QList<QStringList> linhas;
        const qsizetype fim = std::min(ordens.size(), ini + LinhasPorLista(c));
        for (qsizetype i = ini; i < fim; ++i) {
            const DadosOrdem& d = ordens.at(i);
            linhas.push_back({d.op, d.item.item, d.item.revisao, SqlDecimal(d.quantidade, 3)});
        }
        const ListaDeValores lista = SqlListaDeValores(c, linhas, {10, 16, 2, kLargNumero});
        // The hours as the rescheduling reads them from the order's rows: its quantity as its
        // header holds it, nothing made yet.
        const QString horas = ModEspMPS::SqlHorasOperacao(
            c, ordens.at(ini).fatorPlanejamento, u"CAST(L.column4 AS NUMERIC(18,3))"_s,
            u"CAST(0 AS NUMERIC(18,3))"_s, u"AFOSC_LT_PRODUCAO"_s, u"AFOSC_EXECUCAO"_s,
            u"AFOSC_PREPARACAO"_s);
        QVector<QVariant> valores{ValorTexto(c.gEmpresa, 2), ValorTexto(c.gUnidade, 8)};
        valores += lista.valores;
        // Each order's routing revisions, the lowest first, each with its primary routing's
        // operations; an order without one (or a revision without its record, left out) in a row
        // of its own, for its item's cycle.
        auto rs = c.bd().consulta(
            u"SELECT L.column1, AIREF_REV_FO, AFORV_MATR_CAD, AFORV_MATR_EFE, AFOSC_OPERACAO, AFOSC_PRIO_SCT,"
                           " CASE WHEN AFOSC_LT_PRODUCAO <> 0 THEN 1 ELSE 0 END, CASE WHEN AFOSC_LT_PRODUCAO <> 0 THEN "_s +
                horas +
                u" END, (SELECT APEST_CICLO_FAB FROM ADMAPEST WHERE APEST_EMPRESA = "_s + SqlParametro(c, 2) +
                u" AND APEST_UNIDADE = "_s + SqlParametro(c, 8) +
                u" AND APEST_COD_ITEM = L.column2), CASE WHEN AFORV_PRODUTO IS NULL THEN 0 ELSE 1 END FROM ("_s +
                lista.sql +
                u") L LEFT JOIN ENGAIREF ON AIREF_COD_ITEM = L.column2 AND AIREF_REV_ITEM = L.column3"
                               " LEFT JOIN ENGAFORV ON AFORV_PRODUTO = AIREF_COD_ITEM AND AFORV_RV = AIREF_REV_ITEM"
                               " AND AFORV_RV_FO = AIREF_REV_FO LEFT JOIN ENGAFOSC ON AFOSC_COD_ITEM = AFORV_PRODUTO"
                               " AND AFOSC_REV_ITEM = AFORV_RV AND AFOSC_REV_FO = AFORV_RV_FO AND AFOSC_PRIO_SCT = '00'"
                               " ORDER BY L.column1, AIREF_REV_FO, AFOSC_OPERACAO, AFOSC_PRIO_SCT"_s,
            valores);
        QString atual; // the order whose lowest revision is being read
        for (; !rs.eof(); rs.proximo()) {
            const QString op = rs.texto(0).trimmed();
            if (ciclos && !ciclos->contains(op))
                ciclos->insert(op, rs.campo(8));
            if (rs.campo(9).toInt() == 0)
                continue; // no routing revision with its record
            const QString revisao = Pad(rs.texto(1), 2);
            auto o = r.find(op);
            if (o == r.end()) {
                o = r.insert(op, {{revisao, rs.texto(2), rs.texto(3)}, {}, rs.campo(8)});
                atual = op;
            } else if (atual != op || o->roteiro.revisao != revisao) {
                continue; // a later revision
            }
            if (rs.campo(4).isNull())
                continue; // a revision without operations
            ModEspMPS::OperacaoNova x;
            x.operacao = rs.texto(4);
            x.prioridade = rs.texto(5);
            x.lote = rs.campo(6).toInt() == 1;
            x.horas = x.lote ? ModEspMPS::HorasCalculadas(rs.campo(7)) : 0;
            o->operacoes.push_back(std::move(x));
        }
    }
    return r;
}

namespace {

// Numbers travel as text, at most this wide, and are typed where they are written.
constexpr int kLargNumero = 24;

QString Numero(int coluna, int digitos, int casas)
{
    return u"CAST(column%1 AS NUMERIC(%2,%3))"_s.arg(coluna).arg(digitos).arg(casas);
}

// The users of an order without a routing revision: the caller.
RoteiroItem SemRoteiro(const Contexto& c) { return {u"  "_s, c.gMatricula, c.gMatricula}; }

// The routing revision of each item revision and its users, read for the orders that do not
// bring it.
QHash<QString, RoteiroItem> RoteirosQueFaltam(Contexto& c, const QVector<OrdemNova>& ordens)
{
    QVector<ChaveItem> semLeitura;
    for (const OrdemNova& o : ordens)
        if (!o.dados.roteiro)
            semLeitura << o.dados.item;
    return semLeitura.isEmpty() ? QHash<QString, RoteiroItem>() : LeRoteiros(c, semLeitura);
}

// The routing revision an order is written with.
RoteiroItem RoteiroDaOrdem(const Contexto& c, const DadosOrdem& d, const QHash<QString, RoteiroItem>& lidos)
{
    return d.roteiro ? *d.roteiro : lidos.value(d.item.texto(), SemRoteiro(c));
}

// The orders as the rows the statements write from: by order the columns of the row set W, and
// the allocations, each order's lines from "001" (the direct components that allow one, then the
// kits' parts).
struct LinhasDasOrdens {
    QList<QStringList> ordens, alocacoes;
    QStringList ops;
};

LinhasDasOrdens Linhas(Contexto& c, const QVector<OrdemNova>& ordens, const QHash<QString, RoteiroItem>& lidos)
{
    // The day of issue: the run's, or read once when an order does not bring it.
    QString hojeLido;
    const auto hoje = [&](const DadosOrdem& d) {
        if (!d.emissao.isEmpty())
            return d.emissao;
        if (hojeLido.isEmpty())
            hojeLido = DataServidor(c).date().toString(u"yyyyMMdd"_s);
        return hojeLido;
    };
    LinhasDasOrdens r;
    for (const OrdemNova& o : ordens) {
        const DadosOrdem& d = o.dados;
        const RoteiroItem roteiro = RoteiroDaOrdem(c, d, lidos);
        r.ops << d.op;
        r.ordens.push_back({d.op, d.item.item, d.item.revisao, roteiro.revisao, d.inicio, d.aplicacao, d.necessidade,
                            SqlDecimal(d.quantidade, 3), roteiro.cadastro, roteiro.efetivacao, hoje(d), d.primeiraOP,
                            d.produto, d.status, Pad(d.lote, 15)});
        int linha = 0;
        auto aloca = [&](const ComponenteEstrutura& e, double porUnidade) {
            r.alocacoes.push_back({d.op, e.procedencia, QString::number(++linha).rightJustified(3, QLatin1Char('0')), e.item,
                                   e.revisao, e.projeto, e.operacao, e.sequencia, SqlDecimal(porUnidade * d.quantidade, 3),
                                   SqlDecimal(porUnidade, 10), SqlDecimal(e.pecas, 2), SqlDecimal(e.comprimento, 3),
                                   SqlDecimal(e.largura, 3)});
        };
        for (const ComponenteEstrutura& e : o.estrutura)
            if (!e.passagem && e.geraAlocacao)
                aloca(e, e.quantidade);
        for (const ParteKit& p : o.partesKit)
            aloca(p.componente, p.quantidade);
    }
    return r;
}

// (A derived table, not a WITH: the SQLite driver takes a statement that begins with WITH for a
// read, and reports no rows written.)
QString TabelaW(const QString& colunas, const ListaDeValores& lista)
{
    return u"(SELECT "_s + colunas + u" FROM ("_s + lista.sql + u") V) W"_s;
}

// The key columns of W: the order, its item revision, its routing revision and its start.
const QString kChavesW = u"CAST(column1 AS CHAR(10)) AS OP, CAST(column2 AS CHAR(16)) AS ITEM,"
                         " CAST(column3 AS CHAR(2)) AS REV, CAST(column4 AS CHAR(2)) AS REVFO,"
                         " CAST(column5 AS CHAR(8)) AS INICIO"_s;

// The statements that write a call's orders, gathered to be sent together (on PostgreSQL one
// statement: none of them reads what another writes), the operations last: their count is the
// last statements'. The orders are bound as lists of values (the statements' texts depend on the
// number of orders only, so the connection compiles each once per size; on PostgreSQL once):
// their codes typed at their columns' widths, so that both kinds compare them as the columns and
// seek the routing tables by their keys.
class EscritaDasOrdens {
public:
    EscritaDasOrdens(Contexto& c, const LinhasDasOrdens& linhas)
        : c_(c), juntos_(c),
          // The orders whole (the headers and the work rows) and their keys alone (the rows copied
          // from the routing, which join only those).
          listaOrdens_(SqlListaDeValores(c, linhas.ordens, {10, 16, 2, 2, 8, 15, 8, kLargNumero, 15, 15, 8, 10, 16, 3, 15})),
          listaW_(SqlListaDeValores(c, linhas.ordens, {10, 16, 2, 2, 8})), w_(TabelaW(kChavesW, listaW_)),
          empresa_(SqlParametro(c, 2) + u", "_s + SqlParametro(c, 8) + u", W.OP"_s)
    {
    }

    // The headers.
    void cabecalhos()
    {
        executaCom(u"INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO,"
                                  " AOPSF_APLICACAO, AOPSF_COD_PROJETO, AOPSF_LOTE, AOPSF_MATR_EMISSAO, AOPSF_DATA_EMISSAO,"
                                  " AOPSF_DATA_EFET, AOPSF_DATA_INI, AOPSF_DATA_NEC, AOPSF_DATA_ENC, AOPSF_DATA_TER, AOPSF_HORA_EFET,"
                                  " AOPSF_HORA_INI, AOPSF_NUM_ULT_PARC, AOPSF_QTD_FABRICAR, AOPSF_QTD_FABRICAD, AOPSF_REV_FO,"
                                  " AOPSF_MATR_CAD, AOPSF_MATR_EFE, AOPSF_TIPO_OP, AOPSF_NRO_IMPRESSAO) SELECT "_s +
                       empresa_ + u", W.ITEM, W.REV, W.APLICACAO, "_s + SqlTexto(QString(), 50) +
                       u", W.LOTE, "_s + SqlTexto(c_.gMatricula, 15) +
                       u", W.EMISSAO, '00000000', W.INICIO, W.NECESSIDADE, '00000000', '00000000', '0000000000',"
                                      " '0001000000', '00', W.QUANTIDADE, 0, W.REVFO, W.CADASTRO, W.EFETIVACAO, 'P', '00' FROM "_s +
                       TabelaW(kChavesW + u", column6 AS APLICACAO, column7 AS NECESSIDADE, "_s + Numero(8, 18, 3) +
                                   u" AS QUANTIDADE, column9 AS CADASTRO, column10 AS EFETIVACAO, column11 AS EMISSAO,"
                                                  " column12 AS PRIMEIRA, CAST(column13 AS CHAR(16)) AS PRODUTO,"
                                                  " CAST(column14 AS CHAR(3)) AS STATUS, column15 AS LOTE"_s,
                               listaOrdens_),
                   listaOrdens_);
    }

    // The run's work rows: each order's number on its row, stamped with the day of issue (the
    // run's day) as the run's end stamps its rows, by one statement. (The orders of a call are of
    // distinct item revisions, as a run's are: a row matching two of them would take either
    // number.)
    void trabalho()
    {
        QList<QVariant> valores = listaOrdens_.valores;
        valores << ValorTexto(c_.gEmpresa, 2) << ValorTexto(c_.gUnidade, 8) << ValorTexto(c_.gMatricula, 15);
        // (The columns it joins only: the row set is made whole before the update.)
        juntos_.adiciona(u"UPDATE GERAOPMPS SET OPORIGEM = W.PRIMEIRA, OP = W.OP, DATAATUAL = W.EMISSAO FROM "_s +
                             TabelaW(u"CAST(column1 AS CHAR(10)) AS OP, CAST(column2 AS CHAR(16)) AS ITEM,"
                                                    " CAST(column3 AS CHAR(2)) AS REV, column11 AS EMISSAO, column12 AS PRIMEIRA,"
                                                    " CAST(column13 AS CHAR(16)) AS PRODUTO, CAST(column14 AS CHAR(3)) AS STATUS"_s,
                                     listaOrdens_) +
                             u" WHERE CODIGOEMP = "_s + SqlParametro(c_, 2) + u" AND CODIGOUNIDADE = "_s +
                             SqlParametro(c_, 8) + u" AND CODIGOMATRICULA = "_s + SqlParametro(c_, 15) +
                             u" AND GERAOPMPS.PRODUTO = W.PRODUTO AND CODIGOITEM = W.ITEM AND REVISAO = W.REV"
                                            " AND GERAOPMPS.STATUS = W.STATUS AND OPORIGEM = '          ' AND GERAOPMPS.OP = '          '"
                                            " AND DATAATUAL = '00000000'"_s,
                         valores);
    }

    // The requirements of the items (every revision).
    void requisitos()
    {
        executaCom(u"INSERT INTO CPRAOPRQ (AOPRQ_EMPRESA, AOPRQ_UNIDADE, AOPRQ_NUM_OP, AOPRQ_REQUISITOS) SELECT "_s + empresa_ +
                       u", AITRQ_REQUISITOS FROM "_s + w_ + u", ENGAITRQ WHERE AITRQ_COD_ITEM = W.ITEM"_s,
                   listaW_);
    }

    // The allocations, as many to a statement as a list holds.
    void alocacoes(const QList<QStringList>& alocacoes)
    {
        for (qsizetype ini = 0; ini < alocacoes.size(); ini += LinhasPorLista(c_)) {
            const ListaDeValores lista = SqlListaDeValores(c_, alocacoes.mid(ini, LinhasPorLista(c_)),
                                                           {10, 1, 3, 16, 2, 50, 4, 4, kLargNumero, kLargNumero, kLargNumero,
                                                            kLargNumero, kLargNumero});
            executaCom(u"INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, AALOC_LINHA,"
                                      " AALOC_COMPL, AALOC_COD_ITEM, AALOC_REVISAO, AALOC_COD_PROJETO, AALOC_OPERACAO,"
                                      " AALOC_SEQ_MONTAGEM, AALOC_NUM_ULT_PARC, AALOC_QTD_REQ, AALOC_QTD_ATENDIDA, AALOC_QTD_UTL_PRO,"
                                      " AALOC_NUM_ULT_DEV, AALOC_ORIGEM, AALOC_NRO_PECAS, AALOC_COMPRIMENTO, AALOC_LARGURA) SELECT "_s +
                           SqlParametro(c_, 2) + u", "_s + SqlParametro(c_, 8) +
                           u", column1, column2, column3, '00', column4, column5, column6, column7, column8, '00', "_s +
                           Numero(9, 18, 3) + u", 0, "_s + Numero(10, 20, 10) + u", '00', 'P', "_s + Numero(11, 18, 2) +
                           u", "_s + Numero(12, 18, 3) + u", "_s + Numero(13, 18, 3) + u" FROM ("_s + lista.sql + u") A"_s,
                       lista);
        }
    }

    // The operations of each item revision's primary routing, each order's start on them and
    // the start hour of a new order, not laid out (the caller lays them out).
    void operacoesDoRoteiro()
    {
        operacoesCom(insereOperacoes(u"'0001000000'"_s) + doRoteiro(u"ENGAFOSC"_s, u"AFOSC"_s, u"_PRIO_SCT"_s), listaW_);
    }

    // The operations laid out by the caller: each copied from its routing row with its start,
    // and its limit row, as many operations to a statement as a list holds.
    void operacoesLancadas(const QVector<OrdemNova>& ordens, const QHash<QString, RoteiroItem>& lidos)
    {
        QList<QStringList> linhas;
        for (const OrdemNova& o : ordens) {
            if (!o.operacoes)
                throw plat::Erro(5, u"Ordens com e sem operações lançadas"_s, u"GeraOrdens"_s);
            const QString revisao = RoteiroDaOrdem(c_, o.dados, lidos).revisao;
            for (const ModEspMPS::OperacaoNova& x : *o.operacoes)
                linhas.push_back({o.dados.op, o.dados.item.item, o.dados.item.revisao, revisao, x.operacao, x.prioridade, x.data,
                                  x.hora, x.dataLimite, x.horaLimite});
        }
        for (qsizetype ini = 0; ini < linhas.size(); ini += LinhasPorLista(c_)) {
            const QList<QStringList> parte = linhas.mid(ini, LinhasPorLista(c_));
            const ListaDeValores lista = SqlListaDeValores(c_, parte, {10, 16, 2, 2, 4, 2, 8, 10});
            operacoesCom(
                insereOperacoes(u"W.HORA"_s) +
                    u" FROM (SELECT CAST(column1 AS CHAR(10)) AS OP, CAST(column2 AS CHAR(16)) AS ITEM,"
                                   " CAST(column3 AS CHAR(2)) AS REV, CAST(column4 AS CHAR(2)) AS REVFO,"
                                   " CAST(column5 AS CHAR(4)) AS OPERACAO, CAST(column6 AS CHAR(2)) AS PRIORIDADE,"
                                   " column7 AS INICIO, column8 AS HORA FROM ("_s +
                    lista.sql +
                    u") V) W, ENGAFOSC WHERE AFOSC_COD_ITEM = W.ITEM AND AFOSC_REV_ITEM = W.REV"
                                   " AND AFOSC_REV_FO = W.REVFO AND AFOSC_OPERACAO = W.OPERACAO AND AFOSC_PRIO_SCT = W.PRIORIDADE"_s,
                lista);
            QList<QStringList> limitesDaParte;
            for (const QStringList& l : parte)
                limitesDaParte.push_back({l.at(0), l.at(4), l.at(5), l.at(8), l.at(9)});
            const ListaDeValores listaLimites = SqlListaDeValores(c_, limitesDaParte, {10, 4, 2, 8, 10});
            executaCom(u"INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE,"
                                      " HORALIMITE) SELECT "_s +
                           SqlParametro(c_, 2) + u", "_s + SqlParametro(c_, 8) +
                           u", column1, column2, column3, column4, column5 FROM ("_s + listaLimites.sql + u") L"_s,
                       listaLimites);
        }
    }

    // The materials, preceding operations, operation texts and material observations.
    void copiasDoRoteiro()
    {
        executaCom(u"INSERT INTO CPRAOPMA (AOPMA_EMPRESA, AOPMA_UNIDADE, AOPMA_NUM_OP, AOPMA_OPERACAO, AOPMA_PRIO_SCT,"
                                  " AOPMA_COD_MATERIAL, AOPMA_REV_MATERIAL, AOPMA_UNICO, AOPMA_QTD_USADA, AOPMA_UN_PROJETO,"
                                  " AOPMA_FASE, AOPMA_RECURSO, AOPMA_QTD_CONJUNTO) SELECT "_s +
                       empresa_ + u", AFOMA_OPERACAO, AFOMA_PRIO_SCT, AFOMA_COD_MATERIAL, AFOMA_REV_MATERIAL, AFOMA_UNICO,"
                                  " AFOMA_QTD_USADA, AFOMA_UN_PROJETO, AFOMA_FASE, AFOMA_RECURSO, AFOMA_QTD_CONJUNTO"_s +
                       doRoteiro(u"ENGAFOMA"_s, u"AFOMA"_s, u"_PRIO_SCT"_s),
                   listaW_);
        executaCom(u"INSERT INTO CPRAOPOP (AOPOP_EMPRESA, AOPOP_UNIDADE, AOPOP_NUM_OP, AOPOP_OPERACAO, AOPOP_PRIO_SCT,"
                                  " AOPOP_OPER_PRECEDE) SELECT "_s +
                       empresa_ + u", AFOOP_OPERACAO, AFOOP_PRIO_SCT, AFOOP_OPER_PRE"_s +
                       doRoteiro(u"ENGAFOOP"_s, u"AFOOP"_s, u"_PRIO_SCT"_s),
                   listaW_);
        executaCom(u"INSERT INTO CPRAOPDT (AOPDT_EMPRESA, AOPDT_UNIDADE, AOPDT_NUM_OP, AOPDT_OPERACAO, AOPDT_PRIO_SCT,"
                                  " AOPDT_FASE, AOPDT_LINHA, AOPDT_DESCRICAO, AOPDT_DOCUMENTO) SELECT "_s +
                       empresa_ + u", AFODT_OPERACAO, AFODT_PRIO_SCT, AFODT_FASE, AFODT_LINHA, AFODT_DESCRICAO,"
                                  " AFODT_DOCUMENTO"_s +
                       doRoteiro(u"ENGAFODT"_s, u"AFODT"_s, u"_PRIO_SCT"_s),
                   listaW_);
        executaCom(u"INSERT INTO CPRAOPMO (AOPMO_EMPRESA, AOPMO_UNIDADE, AOPMO_NUM_OP, AOPMO_OPERACAO, AOPMO_PRIO_SCT,"
                                  " AOPMO_COD_MATERIAL, AOPMO_REV_MATERIAL, AOPMO_LINHA, AOPMO_DESCRICAO) SELECT "_s +
                       empresa_ + u", AMAOB_OPERACAO, AMAOB_PRIORIDADE_S, AMAOB_COD_MATERIAL, AMAOB_REV_MATERIAL,"
                                  " AMAOB_LINHA, AMAOB_DESCRICAO"_s +
                       doRoteiro(u"ENGAMAOB"_s, u"AMAOB"_s, u"_PRIORIDADE_S"_s),
                   listaW_);
    }

    // The statements of the caller's sent with the orders' rows.
    ComandosJuntos& juntos() { return juntos_; }

    // Everything sent, the operations last: the operations written, over all the orders.
    int executa()
    {
        // (On PostgreSQL one list holds every operation: one statement, the last.)
        for (const auto& [sql, valores] : deOperacoes_)
            juntos_.adiciona(sql, valores);
        const QList<int> escritas = juntos_.executa();
        int operacoes = 0;
        for (qsizetype i = escritas.size() - deOperacoes_.size(); i < escritas.size(); ++i)
            operacoes += escritas.at(i);
        return operacoes;
    }

private:
    // A statement with the company and the unit bound first, then the list's values.
    void executaCom(const QString& sql, const ListaDeValores& lista) { juntos_.adiciona(sql, comEmpresa(lista)); }
    // The same for an operations' statement, sent after the others.
    void operacoesCom(const QString& sql, const ListaDeValores& lista) { deOperacoes_.push_back({sql, comEmpresa(lista)}); }
    QList<QVariant> comEmpresa(const ListaDeValores& lista) const
    {
        QList<QVariant> valores{ValorTexto(c_.gEmpresa, 2), ValorTexto(c_.gUnidade, 8)};
        valores += lista.valores;
        return valores;
    }

    // The rows of a routing table that the row set W joins (its primary routing).
    QString doRoteiro(const QString& tabela, const QString& p, const QString& prioridade) const
    {
        return u" FROM "_s + w_ + u", "_s + tabela + u" WHERE "_s + p + u"_COD_ITEM = W.ITEM AND "_s +
               p + u"_REV_ITEM = W.REV AND "_s + p + u"_REV_FO = W.REVFO AND "_s + p + prioridade +
               u" = '00'"_s;
    }

    // The operations copied from the routing rows the row set W joins, with W.INICIO and the
    // start hour given.
    QString insereOperacoes(const QString& hora) const
    {
        return u"INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT,"
                              " AOPFO_SUBCENTRO, AOPFO_QUALIFICACAO, AOPFO_PREPARACAO, AOPFO_EXECUCAO, AOPFO_LOT_PRODUCAO,"
                              " AOPFO_QUANTIDADE, AOPFO_PERC, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_NRO_OPERADOR) SELECT "_s +
               empresa_ +
               u", AFOSC_OPERACAO, AFOSC_PRIO_SCT, AFOSC_SUBCENTRO, AFOSC_QUALIFICACAO, AFOSC_PREPARACAO,"
                              " AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_QUANTIDADE, AFOSC_PERC, W.INICIO, "_s +
               hora + u", AFOSC_NRO_OPERADOR"_s;
    }

    Contexto& c_;
    ComandosJuntos juntos_;
    const ListaDeValores listaOrdens_, listaW_;
    const QString w_, empresa_;
    QList<std::pair<QString, QList<QVariant>>> deOperacoes_;
};

} // namespace

// The orders of a call, step by step, in one transaction:
// 1. More orders than a list of values holds: written in parts.
// 2. The routing revisions of the orders that do not bring theirs, the day of issue, and the
//    orders as the rows the statements write from (Linhas).
// 3. Their rows, each table's by one statement (EscritaDasOrdens): headers, the run's work rows,
//    requirements, allocations, operations (laid out by the caller with their limit rows, or
//    copied from the routing), materials, preceding operations, texts and observations, with
//    the caller's statements, all sent together.
// 4. Operations not laid out: their limit rows, unless the caller writes them.
int GeraOrdens(Contexto& c, const QVector<OrdemNova>& ordens, bool limites,
               const std::function<void(ComandosJuntos&)>& comAsOrdens)
{
    if (ordens.isEmpty())
        return 0;
    plat::Transacao t(c.bd());
    if (ordens.size() > LinhasPorLista(c)) {
        if (comAsOrdens) {
            ComandosJuntos juntos(c);
            comAsOrdens(juntos);
            juntos.executa();
        }
        int operacoes = 0;
        for (qsizetype ini = 0; ini < ordens.size(); ini += LinhasPorLista(c))
            operacoes += GeraOrdens(c, ordens.mid(ini, LinhasPorLista(c)), limites);
        t.confirma();
        return operacoes;
    }
    const QHash<QString, RoteiroItem> lidos = RoteirosQueFaltam(c, ordens);
    const LinhasDasOrdens linhas = Linhas(c, ordens, lidos);
    EscritaDasOrdens escrita(c, linhas);
    escrita.cabecalhos();
    escrita.trabalho();
    escrita.requisitos();
    escrita.alocacoes(linhas.alocacoes);
    const bool lancadas = ordens.front().operacoes.has_value();
    if (lancadas)
        escrita.operacoesLancadas(ordens, lidos);
    else
        escrita.operacoesDoRoteiro();
    escrita.copiasDoRoteiro();
    if (comAsOrdens)
        comAsOrdens(escrita.juntos());
    const int operacoes = escrita.executa();
    if (operacoes > 0 && limites && !lancadas) {
        ModEspMPS::IncluiLimitesOP(c, linhas.ops, ModEspMPS::OrigemLimite::Operacao);
        ModEspMPS::ZeraPrimeiroLimite(c, linhas.ops);
    }
    t.confirma();
    return operacoes;
}

int GeraOrdemItem(Contexto& c, const DadosOrdem& d, const QVector<ComponenteEstrutura>& estrutura,
                  const QVector<ParteKit>& partesKit)
{
    plat::Transacao t(c.bd());
    const int operacoes = GeraOrdens(c, {OrdemNova{d, estrutura, partesKit}});
    // The operations laid end to end from the start.
    if (operacoes > 0 && d.reprograma &&
        ModEspMPS::ReprogramaOperacoes(c, d.fatorPlanejamento, d.op, QString(), d.inicio, u"0001000000"_s, QString(),
                                       QString()) != ModEspMPS::Reprogramacao::Ok)
        throw plat::Erro(plat::ErroRegistroBloqueado, u"Reprogramação recusada"_s, u"GeraOrdemItem"_s);
    t.confirma();
    return operacoes;
}

} // namespace qor::GeracaoOP
