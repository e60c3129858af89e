#include "tools/gerador/ManutencaoDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Released orders in process of company 01 with issued allocation lines, most such lines first.
const char* const kOrdemEmProcesso =
    "SELECT AALOC_UNIDADE, AALOC_NUM_OP FROM ADMAALOC, CPRAOPSF WHERE AALOC_EMPRESA = '01' AND AALOC_QTD_ATENDIDA > 0"
    " AND AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE AND AOPSF_NUM_OP = AALOC_NUM_OP"
    " AND AOPSF_DATA_EFET <> '00000000' AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
    " GROUP BY AALOC_UNIDADE, AALOC_NUM_OP ORDER BY COUNT(*) DESC, AALOC_NUM_OP";

// Pairs of open deliveries of one date, the higher priority (A) served through its first event
// by an open, unreleased order with quantity left that has routing demand of that date on the
// subcentre of one of its operations; first those where the routing allows that operation on
// another subcentre. The order, and the first event of the lower-priority delivery (B).
const char* const kParDeEntregas =
    "SELECT A.AMSET_UNIDADE, O.AOPSF_NUM_OP, B.AMSET_PRIM_EVENTO FROM VNDAMSET A, VNDAMSET B, PLNAEVOR E, CPRAOPSF O"
    " WHERE A.AMSET_EMPRESA = '01' AND A.AMSET_FLAGS NOT IN ('F', 'E') AND B.AMSET_EMPRESA = A.AMSET_EMPRESA"
    " AND B.AMSET_UNIDADE = A.AMSET_UNIDADE AND B.AMSET_APLICACAO = A.AMSET_APLICACAO AND B.AMSET_PRODUTO = A.AMSET_PRODUTO"
    " AND B.AMSET_REV = A.AMSET_REV AND B.AMSET_ENTRE_CONT = A.AMSET_ENTRE_CONT AND B.AMSET_PRIORIDADE < A.AMSET_PRIORIDADE"
    " AND B.AMSET_FLAGS NOT IN ('F', 'E') AND B.AMSET_PRIM_EVENTO <> '0000000000'"
    " AND E.AEVOR_EMPRESA = A.AMSET_EMPRESA AND E.AEVOR_UNIDADE = A.AMSET_UNIDADE AND E.AEVOR_NUM_EVENTO = A.AMSET_PRIM_EVENTO"
    " AND E.AEVOR_TIPO_ORDEM = 'OP' AND O.AOPSF_EMPRESA = E.AEVOR_EMPRESA AND O.AOPSF_UNIDADE = E.AEVOR_UNIDADE"
    " AND O.AOPSF_NUM_OP = E.AEVOR_ORDEM_N AND O.AOPSF_COD_ITEM = A.AMSET_PRODUTO AND O.AOPSF_REVISAO = A.AMSET_REV"
    " AND O.AOPSF_DATA_EFET = '00000000' AND O.AOPSF_DATA_ENC = '00000000' AND O.AOPSF_DATA_TER = '00000000'"
    " AND O.AOPSF_QTD_FABRICAR > O.AOPSF_QTD_FABRICAD"
    " AND EXISTS (SELECT 1 FROM CPRAOPFO F, DEMANDAMSV D WHERE F.AOPFO_EMPRESA = O.AOPSF_EMPRESA"
    "   AND F.AOPFO_UNIDADE = O.AOPSF_UNIDADE AND F.AOPFO_NUM_OP = O.AOPSF_NUM_OP AND D.CODIGOEMP = A.AMSET_EMPRESA"
    "   AND D.CODIGOUNIDADE = A.AMSET_UNIDADE AND D.APLICACAO = A.AMSET_APLICACAO AND D.PRODUTO = A.AMSET_PRODUTO"
    "   AND D.REVISAO = A.AMSET_REV AND D.PERIODO = A.AMSET_ENTRE_CONT AND D.OPERACAO = F.AOPFO_OPERACAO"
    "   AND D.SUBCENTRO = F.AOPFO_SUBCENTRO)"
    " ORDER BY CASE WHEN EXISTS (SELECT 1 FROM CPRAOPFO F, ENGAFOSC R WHERE F.AOPFO_EMPRESA = O.AOPSF_EMPRESA"
    "   AND F.AOPFO_UNIDADE = O.AOPSF_UNIDADE AND F.AOPFO_NUM_OP = O.AOPSF_NUM_OP AND R.AFOSC_COD_ITEM = O.AOPSF_COD_ITEM"
    "   AND R.AFOSC_REV_ITEM = O.AOPSF_REVISAO AND R.AFOSC_OPERACAO = F.AOPFO_OPERACAO"
    "   AND R.AFOSC_SUBCENTRO <> F.AOPFO_SUBCENTRO) THEN 0 ELSE 1 END,"
    " A.AMSET_PRODUTO, A.AMSET_ENTRE_CONT, A.AMSET_APLICACAO, A.AMSET_REV, A.AMSET_PRIORIDADE DESC, B.AMSET_PRIORIDADE DESC";

} // namespace

void ManutencaoDaDemonstracao(plat::BancoDados& bd)
{
    plat::Transacao t(bd);
    QString unidade, op;
    {
        auto rs = bd.consulta(L(kOrdemEmProcesso));
        if (!rs.eof()) {
            unidade = rs.texto(0);
            op = rs.texto(1);
        }
    }
    if (!op.isEmpty()) {
        const QString daOrdem = L(" WHERE AALOC_EMPRESA = '01' AND AALOC_UNIDADE = ") + SqlTexto(unidade) +
                                L(" AND AALOC_NUM_OP = ") + SqlTexto(op);
        QString lista, linha, compl_;
        {
            auto rs = bd.consulta(L("SELECT AALOC_LISTA, AALOC_LINHA, AALOC_COMPL FROM ADMAALOC") + daOrdem +
                                  L(" AND AALOC_QTD_ATENDIDA > 0 ORDER BY AALOC_LISTA, AALOC_LINHA, AALOC_COMPL"));
            lista = rs.texto(0);
            linha = rs.texto(1);
            compl_ = rs.texto(2);
        }
        // Scrap made on the floor: a tenth more issued than required, one unit at least.
        bd.executa(L("UPDATE ADMAALOC SET AALOC_QTD_ATENDIDA = AALOC_QTD_REQ + CASE WHEN AALOC_QTD_REQ < 10 THEN 1"
                     " ELSE ROUND(AALOC_QTD_REQ / 10, 3) END") +
                   daOrdem + L(" AND AALOC_LISTA = ") + SqlTexto(lista) + L(" AND AALOC_LINHA = ") + SqlTexto(linha) +
                   L(" AND AALOC_COMPL = ") + SqlTexto(compl_));
    }
    QString unidadeEntrega, ordem, evento;
    {
        auto rs = bd.consulta(L(kParDeEntregas));
        if (!rs.eof()) {
            unidadeEntrega = rs.texto(0);
            ordem = rs.texto(1);
            evento = rs.texto(2);
        }
    }
    if (!ordem.isEmpty()) {
        const QString doEvento = L(" WHERE AEVOR_EMPRESA = '01' AND AEVOR_UNIDADE = ") + SqlTexto(unidadeEntrega) +
                                 L(" AND AEVOR_NUM_EVENTO = ") + SqlTexto(evento) + L(" AND AEVOR_TIPO_ORDEM = 'OP'");
        // Its link to its own order goes (a link to an order the plant lacks stays).
        bd.executa(L("DELETE FROM PLNAEVOR") + doEvento +
                   L(" AND EXISTS (SELECT 1 FROM CPRAOPSF WHERE AOPSF_EMPRESA = AEVOR_EMPRESA AND AOPSF_UNIDADE = AEVOR_UNIDADE"
                     " AND AOPSF_NUM_OP = AEVOR_ORDEM_N)"));
        bd.executa(L("INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_NUM_EVENTO, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N,"
                     " AEVOR_LINHA_ORDEM) VALUES ('01', ") +
                   SqlTexto(unidadeEntrega) + L(", ") + SqlTexto(evento) + L(", 'OP', ") + SqlTexto(ordem) + L(", '00')"));
    }
    t.confirma();
}

} // namespace qor::gerador
