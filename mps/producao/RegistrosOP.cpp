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

int GeraOrdens(Contexto& c, const QVector<OrdemNova>& ordens, bool limites,
               const std::function<void(ComandosJuntos&)>& comAsOrdens)
{
    if (ordens.isEmpty())
        return 0;
    plat::Transacao t(c.bd());
    if (ordens.size() > LinhasPorLista(c)) {
        // More orders than one list of values holds: written in parts, in the one transaction.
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

    // 1. The routing revision of each item revision and its users (read here for the orders
    // that do not bring it), and the day of issue.
    const RoteiroItem semRoteiro{u"  "_s, c.gMatricula, c.gMatricula};
    QVector<ChaveItem> semLeitura;
    for (const OrdemNova& o : ordens)
        if (!o.dados.roteiro)
            semLeitura << o.dados.item;
    const QHash<QString, RoteiroItem> lidos = semLeitura.isEmpty() ? QHash<QString, RoteiroItem>() : LeRoteiros(c, semLeitura);
    QString hojeLido;
    const auto hoje = [&](const DadosOrdem& d) {
        if (!d.emissao.isEmpty())
            return d.emissao;
        if (hojeLido.isEmpty())
            hojeLido = DataServidor(c).date().toString(u"yyyyMMdd"_s);
        return hojeLido;
    };

    // The orders as the row set W the statements write from, bound as lists of values (the
    // statements' texts depend on the number of orders only, so the connection compiles each once
    // per size; on PostgreSQL once): their codes typed at their columns' widths, so that both
    // kinds compare them as the columns and seek the routing tables by their keys. Numbers travel
    // as text and are typed where they are written.
    constexpr int kLargNumero = 24;
    QList<QStringList> linhasW, alocacoes;
    QStringList ops;
    for (const OrdemNova& o : ordens) {
        const DadosOrdem& d = o.dados;
        const RoteiroItem roteiro = d.roteiro ? *d.roteiro : lidos.value(d.item.texto(), semRoteiro);
        ops << d.op;
        linhasW.push_back({d.op, d.item.item, d.item.revisao, roteiro.revisao, d.inicio, d.aplicacao, d.necessidade,
                           SqlDecimal(d.quantidade, 3), roteiro.cadastro, roteiro.efetivacao, hoje(d), d.primeiraOP, d.produto,
                           d.status, Pad(d.lote, 15)});

        // 5. Allocations: the direct components, then the kits' parts; each order's lines from "001".
        int linha = 0;
        auto aloca = [&](const ComponenteEstrutura& e, double porUnidade) {
            alocacoes.push_back({d.op, e.procedencia, QString::number(++linha).rightJustified(3, QLatin1Char('0')), e.item,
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
    const QString numero = u"CAST(column%1 AS NUMERIC(%2,%3))"_s;
    // The orders whole (the headers and the work rows) and their keys alone (the rows copied
    // from the routing, which join only those).
    const ListaDeValores listaOrdens = SqlListaDeValores(c, linhasW, {10, 16, 2, 2, 8, 15, 8, kLargNumero, 15, 15, 8, 10, 16, 3, 15});
    const ListaDeValores listaW = SqlListaDeValores(c, linhasW, {10, 16, 2, 2, 8});
    // (A derived table, not a WITH: the SQLite driver takes a statement that begins with WITH
    // for a read, and reports no rows written.)
    const auto tabelaW = [](const QString& colunas, const ListaDeValores& lista) -> QString {
        return u"(SELECT "_s + colunas + u" FROM ("_s + lista.sql + u") V) W"_s;
    };
    const QString chaves = u"CAST(column1 AS CHAR(10)) AS OP, CAST(column2 AS CHAR(16)) AS ITEM,"
                                          " CAST(column3 AS CHAR(2)) AS REV, CAST(column4 AS CHAR(2)) AS REVFO,"
                                          " CAST(column5 AS CHAR(8)) AS INICIO"_s;
    const QString w = tabelaW(chaves, listaW);
    const QString wOrdens =
        tabelaW(chaves + u", column6 AS APLICACAO, column7 AS NECESSIDADE, "_s + numero.arg(8).arg(18).arg(3) +
                    u" AS QUANTIDADE, column9 AS CADASTRO, column10 AS EFETIVACAO, column11 AS EMISSAO,"
                                   " column12 AS PRIMEIRA, CAST(column13 AS CHAR(16)) AS PRODUTO,"
                                   " CAST(column14 AS CHAR(3)) AS STATUS, column15 AS LOTE"_s,
                listaOrdens);
    const QString empresa = SqlParametro(c, 2) + u", "_s + SqlParametro(c, 8) + u", W.OP"_s;
    // Every row of the orders is sent together (on PostgreSQL one statement: none of them reads
    // what another writes), the operations last: their count is the last statements'.
    ComandosJuntos juntos(c);
    // A statement with the company and the unit bound first, then the list's values.
    const auto executaCom = [&](const QString& sql, const ListaDeValores& lista) {
        QList<QVariant> valores{ValorTexto(c.gEmpresa, 2), ValorTexto(c.gUnidade, 8)};
        valores += lista.valores;
        juntos.adiciona(sql, valores);
    };

    // 2. Headers.
    executaCom(u"INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO,"
                              " AOPSF_APLICACAO, AOPSF_COD_PROJETO, AOPSF_LOTE, AOPSF_MATR_EMISSAO, AOPSF_DATA_EMISSAO,"
                              " AOPSF_DATA_EFET, AOPSF_DATA_INI, AOPSF_DATA_NEC, AOPSF_DATA_ENC, AOPSF_DATA_TER, AOPSF_HORA_EFET,"
                              " AOPSF_HORA_INI, AOPSF_NUM_ULT_PARC, AOPSF_QTD_FABRICAR, AOPSF_QTD_FABRICAD, AOPSF_REV_FO,"
                              " AOPSF_MATR_CAD, AOPSF_MATR_EFE, AOPSF_TIPO_OP, AOPSF_NRO_IMPRESSAO) SELECT "_s +
                   empresa + u", W.ITEM, W.REV, W.APLICACAO, "_s + SqlTexto(QString(), 50) +
                   u", W.LOTE, "_s + SqlTexto(c.gMatricula, 15) +
                   u", W.EMISSAO, '00000000', W.INICIO, W.NECESSIDADE, '00000000', '00000000', '0000000000',"
                                  " '0001000000', '00', W.QUANTIDADE, 0, W.REVFO, W.CADASTRO, W.EFETIVACAO, 'P', '00' FROM "_s +
                   wOrdens,
               listaOrdens);

    // 3. The run's work rows: each order's number on its row, stamped with the day of issue (the
    // run's day) as the run's end stamps its rows, by one statement. (The orders of a
    // call are of distinct item revisions, as a run's are: a row matching two of them would take
    // either number.)
    {
        QList<QVariant> valores = listaOrdens.valores;
        valores << ValorTexto(c.gEmpresa, 2) << ValorTexto(c.gUnidade, 8) << ValorTexto(c.gMatricula, 15);
        // (The columns it joins only: the row set is made whole before the update.)
        juntos.adiciona(u"UPDATE GERAOPMPS SET OPORIGEM = W.PRIMEIRA, OP = W.OP, DATAATUAL = W.EMISSAO FROM "_s +
                     tabelaW(u"CAST(column1 AS CHAR(10)) AS OP, CAST(column2 AS CHAR(16)) AS ITEM,"
                                            " CAST(column3 AS CHAR(2)) AS REV, column11 AS EMISSAO, column12 AS PRIMEIRA,"
                                            " CAST(column13 AS CHAR(16)) AS PRODUTO, CAST(column14 AS CHAR(3)) AS STATUS"_s,
                             listaOrdens) +
                     u" WHERE CODIGOEMP = "_s + SqlParametro(c, 2) + u" AND CODIGOUNIDADE = "_s +
                     SqlParametro(c, 8) + u" AND CODIGOMATRICULA = "_s + SqlParametro(c, 15) +
                     u" AND GERAOPMPS.PRODUTO = W.PRODUTO AND CODIGOITEM = W.ITEM AND REVISAO = W.REV"
                                    " AND GERAOPMPS.STATUS = W.STATUS AND OPORIGEM = '          ' AND GERAOPMPS.OP = '          '"
                                    " AND DATAATUAL = '00000000'"_s,
                        valores);
    }

    // 4. Requirements of the items (every revision).
    executaCom(u"INSERT INTO CPRAOPRQ (AOPRQ_EMPRESA, AOPRQ_UNIDADE, AOPRQ_NUM_OP, AOPRQ_REQUISITOS) SELECT "_s + empresa +
                   u", AITRQ_REQUISITOS FROM "_s + w + u", ENGAITRQ WHERE AITRQ_COD_ITEM = W.ITEM"_s,
               listaW);

    // The allocations, as many to a statement as a list holds.
    for (qsizetype ini = 0; ini < alocacoes.size(); ini += LinhasPorLista(c)) {
        const ListaDeValores lista = SqlListaDeValores(c, alocacoes.mid(ini, LinhasPorLista(c)),
                                                       {10, 1, 3, 16, 2, 50, 4, 4, kLargNumero, kLargNumero, kLargNumero,
                                                        kLargNumero, kLargNumero});
        executaCom(u"INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, AALOC_LINHA,"
                                  " AALOC_COMPL, AALOC_COD_ITEM, AALOC_REVISAO, AALOC_COD_PROJETO, AALOC_OPERACAO,"
                                  " AALOC_SEQ_MONTAGEM, AALOC_NUM_ULT_PARC, AALOC_QTD_REQ, AALOC_QTD_ATENDIDA, AALOC_QTD_UTL_PRO,"
                                  " AALOC_NUM_ULT_DEV, AALOC_ORIGEM, AALOC_NRO_PECAS, AALOC_COMPRIMENTO, AALOC_LARGURA) SELECT "_s +
                       SqlParametro(c, 2) + u", "_s + SqlParametro(c, 8) +
                       u", column1, column2, column3, '00', column4, column5, column6, column7, column8, '00', "_s +
                       numero.arg(9).arg(18).arg(3) + u", 0, "_s + numero.arg(10).arg(20).arg(10) +
                       u", '00', 'P', "_s + numero.arg(11).arg(18).arg(2) + u", "_s +
                       numero.arg(12).arg(18).arg(3) + u", "_s + numero.arg(13).arg(18).arg(3) +
                       u" FROM ("_s + lista.sql + u") A"_s,
                   lista);
    }

    // 6. Operations of each item revision's primary routing, their limits, each order's first
    // limit zero.
    auto doRoteiro = [&](const QString& tabela, const QString& p, const QString& prioridade) -> QString {
        return u" FROM "_s + w + u", "_s + tabela + u" WHERE "_s + p + u"_COD_ITEM = W.ITEM AND "_s +
               p + u"_REV_ITEM = W.REV AND "_s + p + u"_REV_FO = W.REVFO AND "_s + p + prioridade +
               u" = '00'"_s;
    };
    // The operations copied from the routing rows the row set W joins, with W.INICIO and the
    // start hour given.
    const auto insereOperacoes = [&](const QString& hora) -> QString {
        return u"INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT,"
                              " AOPFO_SUBCENTRO, AOPFO_QUALIFICACAO, AOPFO_PREPARACAO, AOPFO_EXECUCAO, AOPFO_LOT_PRODUCAO,"
                              " AOPFO_QUANTIDADE, AOPFO_PERC, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_NRO_OPERADOR) SELECT "_s +
               empresa +
               u", AFOSC_OPERACAO, AFOSC_PRIO_SCT, AFOSC_SUBCENTRO, AFOSC_QUALIFICACAO, AFOSC_PREPARACAO,"
                              " AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_QUANTIDADE, AFOSC_PERC, W.INICIO, "_s +
               hora + u", AFOSC_NRO_OPERADOR"_s;
    };
    const bool lancadas = ordens.front().operacoes.has_value();
    // The operations' statements, sent after the others.
    QList<std::pair<QString, QList<QVariant>>> deOperacoes;
    const auto operacoesCom = [&](const QString& sql, const ListaDeValores& lista) {
        QList<QVariant> valores{ValorTexto(c.gEmpresa, 2), ValorTexto(c.gUnidade, 8)};
        valores += lista.valores;
        deOperacoes.push_back({sql, valores});
    };
    if (lancadas) {
        // Laid out by the caller: each operation copied from its routing row with its start, and
        // its limit row, as many operations to a statement as a list holds.
        QList<QStringList> linhas;
        for (const OrdemNova& o : ordens) {
            if (!o.operacoes)
                throw plat::Erro(5, u"Ordens com e sem operações lançadas"_s, u"GeraOrdens"_s);
            const QString revisao =
                o.dados.roteiro ? o.dados.roteiro->revisao : lidos.value(o.dados.item.texto(), semRoteiro).revisao;
            for (const ModEspMPS::OperacaoNova& x : *o.operacoes)
                linhas.push_back({o.dados.op, o.dados.item.item, o.dados.item.revisao, revisao, x.operacao, x.prioridade, x.data,
                                  x.hora, x.dataLimite, x.horaLimite});
        }
        for (qsizetype ini = 0; ini < linhas.size(); ini += LinhasPorLista(c)) {
            const QList<QStringList> parte = linhas.mid(ini, LinhasPorLista(c));
            const ListaDeValores lista = SqlListaDeValores(c, parte, {10, 16, 2, 2, 4, 2, 8, 10});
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
            const ListaDeValores listaLimites = SqlListaDeValores(c, limitesDaParte, {10, 4, 2, 8, 10});
            executaCom(u"INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE,"
                                      " HORALIMITE) SELECT "_s +
                           SqlParametro(c, 2) + u", "_s + SqlParametro(c, 8) +
                           u", column1, column2, column3, column4, column5 FROM ("_s + listaLimites.sql +
                           u") L"_s,
                       listaLimites);
        }
    } else {
        operacoesCom(insereOperacoes(u"'0001000000'"_s) +
                         doRoteiro(u"ENGAFOSC"_s, u"AFOSC"_s, u"_PRIO_SCT"_s),
                     listaW);
    }

    // 7-10. Materials, preceding operations, operation texts, material observations.
    executaCom(u"INSERT INTO CPRAOPMA (AOPMA_EMPRESA, AOPMA_UNIDADE, AOPMA_NUM_OP, AOPMA_OPERACAO, AOPMA_PRIO_SCT,"
                              " AOPMA_COD_MATERIAL, AOPMA_REV_MATERIAL, AOPMA_UNICO, AOPMA_QTD_USADA, AOPMA_UN_PROJETO,"
                              " AOPMA_FASE, AOPMA_RECURSO, AOPMA_QTD_CONJUNTO) SELECT "_s +
                   empresa + u", AFOMA_OPERACAO, AFOMA_PRIO_SCT, AFOMA_COD_MATERIAL, AFOMA_REV_MATERIAL, AFOMA_UNICO,"
                                            " AFOMA_QTD_USADA, AFOMA_UN_PROJETO, AFOMA_FASE, AFOMA_RECURSO, AFOMA_QTD_CONJUNTO"_s +
                   doRoteiro(u"ENGAFOMA"_s, u"AFOMA"_s, u"_PRIO_SCT"_s),
               listaW);
    executaCom(u"INSERT INTO CPRAOPOP (AOPOP_EMPRESA, AOPOP_UNIDADE, AOPOP_NUM_OP, AOPOP_OPERACAO, AOPOP_PRIO_SCT,"
                              " AOPOP_OPER_PRECEDE) SELECT "_s +
                   empresa + u", AFOOP_OPERACAO, AFOOP_PRIO_SCT, AFOOP_OPER_PRE"_s +
                   doRoteiro(u"ENGAFOOP"_s, u"AFOOP"_s, u"_PRIO_SCT"_s),
               listaW);
    executaCom(u"INSERT INTO CPRAOPDT (AOPDT_EMPRESA, AOPDT_UNIDADE, AOPDT_NUM_OP, AOPDT_OPERACAO, AOPDT_PRIO_SCT,"
                              " AOPDT_FASE, AOPDT_LINHA, AOPDT_DESCRICAO, AOPDT_DOCUMENTO) SELECT "_s +
                   empresa + u", AFODT_OPERACAO, AFODT_PRIO_SCT, AFODT_FASE, AFODT_LINHA, AFODT_DESCRICAO,"
                                            " AFODT_DOCUMENTO"_s +
                   doRoteiro(u"ENGAFODT"_s, u"AFODT"_s, u"_PRIO_SCT"_s),
               listaW);
    executaCom(u"INSERT INTO CPRAOPMO (AOPMO_EMPRESA, AOPMO_UNIDADE, AOPMO_NUM_OP, AOPMO_OPERACAO, AOPMO_PRIO_SCT,"
                              " AOPMO_COD_MATERIAL, AOPMO_REV_MATERIAL, AOPMO_LINHA, AOPMO_DESCRICAO) SELECT "_s +
                   empresa + u", AMAOB_OPERACAO, AMAOB_PRIORIDADE_S, AMAOB_COD_MATERIAL, AMAOB_REV_MATERIAL,"
                                            " AMAOB_LINHA, AMAOB_DESCRICAO"_s +
                   doRoteiro(u"ENGAMAOB"_s, u"AMAOB"_s, u"_PRIORIDADE_S"_s),
               listaW);
    if (comAsOrdens)
        comAsOrdens(juntos);
    // (On PostgreSQL one list holds every operation: one statement, the last.)
    for (const auto& [sql, valores] : deOperacoes)
        juntos.adiciona(sql, valores);
    const QList<int> escritas = juntos.executa();
    int operacoes = 0;
    for (qsizetype i = escritas.size() - deOperacoes.size(); i < escritas.size(); ++i)
        operacoes += escritas.at(i);
    if (operacoes > 0 && limites && !lancadas) {
        ModEspMPS::IncluiLimitesOP(c, ops, ModEspMPS::OrigemLimite::Operacao);
        ModEspMPS::ZeraPrimeiroLimite(c, ops);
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
