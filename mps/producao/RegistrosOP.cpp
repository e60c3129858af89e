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

namespace qor::GeracaoOP {

namespace {

QString Chave3(const Contexto& c, const QString& op)
{
    return SqlTexto(c.gEmpresa) + QStringLiteral(", ") + SqlTexto(c.gUnidade) + QStringLiteral(", ") + SqlTexto(op);
}

} // namespace

QHash<QString, RoteiroItem> LeRoteiros(Contexto& c, const QVector<ChaveItem>& itens)
{
    QHash<QString, RoteiroItem> r;
    for (qsizetype ini = 0; ini < itens.size(); ini += 100) {
        QStringList chaves;
        for (qsizetype i = ini; i < std::min(itens.size(), ini + 100); ++i)
            chaves << QStringLiteral("(AIREF_COD_ITEM = ") + SqlTexto(itens.at(i).item, 16) +
                          QStringLiteral(" AND AIREF_REV_ITEM = ") + SqlTexto(itens.at(i).revisao, 2) + QStringLiteral(")");
        auto rs = c.bd().consulta(QStringLiteral("SELECT AIREF_COD_ITEM, AIREF_REV_ITEM, AIREF_REV_FO, AFORV_MATR_CAD, AFORV_MATR_EFE"
                                                 " FROM ENGAIREF, ENGAFORV WHERE (") +
                                  chaves.join(QStringLiteral(" OR ")) +
                                  QStringLiteral(") AND AFORV_PRODUTO = AIREF_COD_ITEM AND AFORV_RV = AIREF_REV_ITEM"
                                                 " AND AFORV_RV_FO = AIREF_REV_FO ORDER BY AIREF_COD_ITEM, AIREF_REV_ITEM,"
                                                 " AIREF_REV_FO"));
        for (; !rs.eof(); rs.proximo()) {
            const QString chave = ChaveItem{rs.texto(0), rs.texto(1)}.texto();
            if (!r.contains(chave))
                r.insert(chave, {Pad(rs.texto(2), 2), rs.texto(3), rs.texto(4)});
        }
    }
    return r;
}

int GeraOrdemItem(Contexto& c, const DadosOrdem& d, const QVector<ComponenteEstrutura>& estrutura,
                  const QVector<ParteKit>& partesKit)
{
    plat::Transacao t(c.bd());
    const QString item = SqlTexto(d.item.item, 16), rev = SqlTexto(d.item.revisao, 2);

    // 1. The routing revision of the item revision and its users.
    RoteiroItem roteiro{QStringLiteral("  "), c.gMatricula, c.gMatricula};
    if (d.roteiro) {
        roteiro = *d.roteiro;
    } else {
        const QHash<QString, RoteiroItem> lido = LeRoteiros(c, {d.item});
        roteiro = lido.value(d.item.texto(), roteiro);
    }
    const QString revFo = roteiro.revisao, cad = roteiro.cadastro, efe = roteiro.efetivacao;
    const QString hoje = d.emissao.isEmpty() ? DataServidor(c).date().toString(QStringLiteral("yyyyMMdd")) : d.emissao;
    const QString chave = Chave3(c, d.op);

    // 2. Header.
    c.bd().executa(QStringLiteral("INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO,"
                                  " AOPSF_APLICACAO, AOPSF_COD_PROJETO, AOPSF_LOTE, AOPSF_MATR_EMISSAO, AOPSF_DATA_EMISSAO,"
                                  " AOPSF_DATA_EFET, AOPSF_DATA_INI, AOPSF_DATA_NEC, AOPSF_DATA_ENC, AOPSF_DATA_TER, AOPSF_HORA_EFET,"
                                  " AOPSF_HORA_INI, AOPSF_NUM_ULT_PARC, AOPSF_QTD_FABRICAR, AOPSF_QTD_FABRICAD, AOPSF_REV_FO,"
                                  " AOPSF_MATR_CAD, AOPSF_MATR_EFE, AOPSF_TIPO_OP, AOPSF_NRO_IMPRESSAO) VALUES (") +
                   chave + QStringLiteral(", ") + item + QStringLiteral(", ") + rev + QStringLiteral(", ") +
                   SqlTexto(d.aplicacao, 15) + QStringLiteral(", ") + SqlTexto(QString(), 50) + QStringLiteral(", ") +
                   SqlTexto(QString(), 15) + QStringLiteral(", ") + SqlTexto(c.gMatricula, 15) + QStringLiteral(", ") +
                   SqlTexto(hoje) + QStringLiteral(", '00000000', ") + SqlTexto(d.inicio) + QStringLiteral(", ") +
                   SqlTexto(d.necessidade) + QStringLiteral(", '00000000', '00000000', '0000000000', '0001000000', '00', ") +
                   SqlDecimal(d.quantidade, 3) + QStringLiteral(", 0, ") + SqlTexto(revFo, 2) + QStringLiteral(", ") +
                   SqlTexto(cad, 15) + QStringLiteral(", ") + SqlTexto(efe, 15) + QStringLiteral(", 'P', '00')"));

    // 3. The run's work row.
    c.bd().executa(QStringLiteral("UPDATE GERAOPMPS SET OPORIGEM = ") + SqlTexto(d.primeiraOP) + QStringLiteral(", OP = ") +
                   SqlTexto(d.op) + QStringLiteral(" WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
                   QStringLiteral(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" AND CODIGOMATRICULA = ") +
                   SqlTexto(c.gMatricula) + QStringLiteral(" AND PRODUTO = ") + SqlTexto(d.produto, 16) +
                   QStringLiteral(" AND CODIGOITEM = ") + item + QStringLiteral(" AND REVISAO = ") + rev +
                   QStringLiteral(" AND STATUS = ") + SqlTexto(d.status) +
                   QStringLiteral(" AND OPORIGEM = '          ' AND OP = '          ' AND DATAATUAL = '00000000'"));

    // 4. Requirements of the item (every revision).
    c.bd().executa(QStringLiteral("INSERT INTO CPRAOPRQ (AOPRQ_EMPRESA, AOPRQ_UNIDADE, AOPRQ_NUM_OP, AOPRQ_REQUISITOS) SELECT ") +
                   chave + QStringLiteral(", AITRQ_REQUISITOS FROM ENGAITRQ WHERE AITRQ_COD_ITEM = ") + item);

    // 5. Allocations: the direct components, then the kits' parts; lines from "001". One statement.
    QStringList alocacoes;
    auto aloca = [&](const ComponenteEstrutura& e, double porUnidade) {
        alocacoes << QStringLiteral("(") + chave + QStringLiteral(", ") + SqlTexto(e.procedencia, 1) + QStringLiteral(", ") +
                         SqlTexto(QString::number(alocacoes.size() + 1).rightJustified(3, QLatin1Char('0'))) +
                         QStringLiteral(", '00', ") + SqlTexto(e.item, 16) + QStringLiteral(", ") + SqlTexto(e.revisao, 2) +
                         QStringLiteral(", ") + SqlTexto(e.projeto, 50) + QStringLiteral(", ") + SqlTexto(e.operacao, 4) +
                         QStringLiteral(", ") + SqlTexto(e.sequencia, 4) + QStringLiteral(", '00', ") +
                         SqlDecimal(porUnidade * d.quantidade, 3) + QStringLiteral(", 0, ") + SqlDecimal(porUnidade, 10) +
                         QStringLiteral(", '00', 'P', ") + SqlDecimal(e.pecas, 2) + QStringLiteral(", ") +
                         SqlDecimal(e.comprimento, 3) + QStringLiteral(", ") + SqlDecimal(e.largura, 3) + QStringLiteral(")");
    };
    for (const ComponenteEstrutura& e : estrutura)
        if (!e.passagem && e.geraAlocacao)
            aloca(e, e.quantidade);
    for (const ParteKit& p : partesKit)
        aloca(p.componente, p.quantidade);
    if (!alocacoes.isEmpty())
        c.bd().executa(QStringLiteral("INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, AALOC_LINHA,"
                                      " AALOC_COMPL, AALOC_COD_ITEM, AALOC_REVISAO, AALOC_COD_PROJETO, AALOC_OPERACAO,"
                                      " AALOC_SEQ_MONTAGEM, AALOC_NUM_ULT_PARC, AALOC_QTD_REQ, AALOC_QTD_ATENDIDA, AALOC_QTD_UTL_PRO,"
                                      " AALOC_NUM_ULT_DEV, AALOC_ORIGEM, AALOC_NRO_PECAS, AALOC_COMPRIMENTO, AALOC_LARGURA) VALUES ") +
                       alocacoes.join(QStringLiteral(", ")));

    // 6. Operations of the primary routing, their limits, the first limit zero, laid end to end.
    auto onde = [&](const QString& p, const QString& prioridade) -> QString {
        return QStringLiteral(" WHERE ") + p + QStringLiteral("_COD_ITEM = ") + item + QStringLiteral(" AND ") + p +
               QStringLiteral("_REV_ITEM = ") + rev + QStringLiteral(" AND ") + p + QStringLiteral("_REV_FO = ") +
               SqlTexto(revFo, 2) + QStringLiteral(" AND ") + p + prioridade + QStringLiteral(" = '00'");
    };
    const int operacoes = c.bd().executa(
        QStringLiteral("INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT,"
                       " AOPFO_SUBCENTRO, AOPFO_QUALIFICACAO, AOPFO_PREPARACAO, AOPFO_EXECUCAO, AOPFO_LOT_PRODUCAO,"
                       " AOPFO_QUANTIDADE, AOPFO_PERC, AOPFO_DATA_INI, AOPFO_HORA_INI, AOPFO_NRO_OPERADOR) SELECT ") +
        chave + QStringLiteral(", AFOSC_OPERACAO, AFOSC_PRIO_SCT, AFOSC_SUBCENTRO, AFOSC_QUALIFICACAO, AFOSC_PREPARACAO,"
                               " AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_QUANTIDADE, AFOSC_PERC, ") +
        SqlTexto(d.inicio) + QStringLiteral(", '0001000000', AFOSC_NRO_OPERADOR FROM ENGAFOSC") +
        onde(QStringLiteral("AFOSC"), QStringLiteral("_PRIO_SCT")));
    if (operacoes > 0) {
        ModEspMPS::IncluiLimitesOP(c, d.op, ModEspMPS::OrigemLimite::Operacao);
        ModEspMPS::ZeraPrimeiroLimite(c, d.op);
        if (d.reprograma &&
            ModEspMPS::ReprogramaOperacoes(c, d.fatorPlanejamento, d.op, QString(), d.inicio, QStringLiteral("0001000000"), QString(), QString()) !=
            ModEspMPS::Reprogramacao::Ok)
            throw plat::Erro(plat::ErroRegistroBloqueado, QStringLiteral("Reprogramação recusada"), QStringLiteral("GeraOrdemItem"));
    }

    // 7-10. Materials, preceding operations, operation texts, material observations.
    c.bd().executa(QStringLiteral("INSERT INTO CPRAOPMA (AOPMA_EMPRESA, AOPMA_UNIDADE, AOPMA_NUM_OP, AOPMA_OPERACAO, AOPMA_PRIO_SCT,"
                                  " AOPMA_COD_MATERIAL, AOPMA_REV_MATERIAL, AOPMA_UNICO, AOPMA_QTD_USADA, AOPMA_UN_PROJETO,"
                                  " AOPMA_FASE, AOPMA_RECURSO, AOPMA_QTD_CONJUNTO) SELECT ") +
                   chave + QStringLiteral(", AFOMA_OPERACAO, AFOMA_PRIO_SCT, AFOMA_COD_MATERIAL, AFOMA_REV_MATERIAL, AFOMA_UNICO,"
                                          " AFOMA_QTD_USADA, AFOMA_UN_PROJETO, AFOMA_FASE, AFOMA_RECURSO, AFOMA_QTD_CONJUNTO"
                                          " FROM ENGAFOMA") +
                   onde(QStringLiteral("AFOMA"), QStringLiteral("_PRIO_SCT")));
    c.bd().executa(QStringLiteral("INSERT INTO CPRAOPOP (AOPOP_EMPRESA, AOPOP_UNIDADE, AOPOP_NUM_OP, AOPOP_OPERACAO, AOPOP_PRIO_SCT,"
                                  " AOPOP_OPER_PRECEDE) SELECT ") +
                   chave + QStringLiteral(", AFOOP_OPERACAO, AFOOP_PRIO_SCT, AFOOP_OPER_PRE FROM ENGAFOOP") +
                   onde(QStringLiteral("AFOOP"), QStringLiteral("_PRIO_SCT")));
    c.bd().executa(QStringLiteral("INSERT INTO CPRAOPDT (AOPDT_EMPRESA, AOPDT_UNIDADE, AOPDT_NUM_OP, AOPDT_OPERACAO, AOPDT_PRIO_SCT,"
                                  " AOPDT_FASE, AOPDT_LINHA, AOPDT_DESCRICAO, AOPDT_DOCUMENTO) SELECT ") +
                   chave + QStringLiteral(", AFODT_OPERACAO, AFODT_PRIO_SCT, AFODT_FASE, AFODT_LINHA, AFODT_DESCRICAO,"
                                          " AFODT_DOCUMENTO FROM ENGAFODT") +
                   onde(QStringLiteral("AFODT"), QStringLiteral("_PRIO_SCT")));
    c.bd().executa(QStringLiteral("INSERT INTO CPRAOPMO (AOPMO_EMPRESA, AOPMO_UNIDADE, AOPMO_NUM_OP, AOPMO_OPERACAO, AOPMO_PRIO_SCT,"
                                  " AOPMO_COD_MATERIAL, AOPMO_REV_MATERIAL, AOPMO_LINHA, AOPMO_DESCRICAO) SELECT ") +
                   chave + QStringLiteral(", AMAOB_OPERACAO, AMAOB_PRIORIDADE_S, AMAOB_COD_MATERIAL, AMAOB_REV_MATERIAL,"
                                          " AMAOB_LINHA, AMAOB_DESCRICAO FROM ENGAMAOB") +
                   onde(QStringLiteral("AMAOB"), QStringLiteral("_PRIORIDADE_S")));
    t.confirma();
    return operacoes;
}

} // namespace qor::GeracaoOP
