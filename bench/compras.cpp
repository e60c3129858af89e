// Benchmark of the purchase side of an item's drill-down on a large plant: the three lists for
// the item with the most rows (open requisition instalments, open purchase-order instalments,
// the requests of the instalment with the most), each against the same rows read by plain SQL
// (the best of three runs each);
// then a new requisition ("&Incluir") and a change of one of its instalments ("&Alterar"), whose
// statements should stay a fixed count whatever the plant's size. Works on a copy of a SQLite
// database; on PostgreSQL (--postgresql) in the database itself, leaving it as it found it (the
// tables it writes are copied aside first and put back at the end).
//   bench_compras BANCO.db
//   bench_compras --postgresql "DRIVER={PostgreSQL Unicode};..."

#include "Medida.h"

#include "mps/compras/EntregasOC.h"
#include "mps/compras/Requisicoes.h"

#include <QCoreApplication>
#include <QCommandLineParser>

using namespace Qt::Literals::StringLiterals;


using namespace qor;
using namespace qor::bench;

namespace {

int Le(Contexto& c, const QString& sql)
{
    int n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        for (int i = 0; i < rs.totalCampos(); ++i)
            (void)rs.texto(i);
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede as requisições e as entregas em ordens de compra de um item."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.process(app);
    const QStringList guardadas{u"SUPARCCD"_s, u"SUPARCPC"_s, u"SUPARCEC"_s,
                                u"SUPALIAP"_s, u"GRLASEQS"_s, u"GRLALOCK"_s, u"SESSAOBLOQUEIO"_s};
    return RodaNaCopia(p, u"compras.db"_s, guardadas, [&](Contexto& c, QTextStream& out, QTextStream&) {
        const QString emp = SqlTexto(c.gEmpresa), uni = SqlTexto(c.gUnidade);

        // Requisitions: the item with the most open instalments.
        const QString itemRC = PrimeiroValor(
            c, u"SELECT ARCCD_COD_ITEM FROM SUPARCCD, SUPARCPC WHERE ARCPC_EMPRESA = ARCCD_EMPRESA"
                              " AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC AND ARCCD_EMPRESA = "_s +
                   emp + u" GROUP BY ARCCD_COD_ITEM ORDER BY COUNT(*) DESC, 1"_s);
        int n = 0;
        const Tempo rc = MelhorDeTres(c, [&] { n = Le(c, ModRequisicao::SqlParcelasAbertas(itemRC, c)); });
        const QString refRC =
            u"SELECT P.ARCPC_RC, P.ARCPC_PARCELA, P.ARCPC_DATA_NEC, P.ARCPC_QNT_REQ, P.ARCPC_QNT_ATENDIDA, "
                           "H.ARCCD_UM, H.ARCCD_DATA_EFET, H.ARCCD_APLICACAO FROM SUPARCCD H JOIN SUPARCPC P"
                           " ON P.ARCPC_EMPRESA = H.ARCCD_EMPRESA AND P.ARCPC_UNIDADE = H.ARCCD_UNIDADE AND P.ARCPC_RC = H.ARCCD_RC"
                           " LEFT JOIN SUPAOCIT I ON I.AOCIT_EMPRESA = H.ARCCD_EMPRESA AND I.AOCIT_UNIDADE = H.ARCCD_UNIDADE"
                           " AND I.AOCIT_RC = H.ARCCD_RC LEFT JOIN SUPACOLE Q ON Q.ACOLE_EMPRESA = H.ARCCD_EMPRESA"
                           " AND Q.ACOLE_UNIDADE = H.ARCCD_UNIDADE AND Q.ACOLE_RC = H.ARCCD_RC"
                           " WHERE H.ARCCD_COD_ITEM = "_s +
            SqlTexto(itemRC, 16) + u" AND H.ARCCD_EMPRESA = "_s + emp + u" AND H.ARCCD_UNIDADE = "_s +
            uni +
            u" AND P.ARCPC_QNT_REQ > P.ARCPC_QNT_ATENDIDA AND I.AOCIT_RC IS NULL AND Q.ACOLE_RC IS NULL"
                           " ORDER BY 3, 1, 2"_s;
        const Tempo refR = MelhorDeTres(c, [&] { Le(c, refRC); });
        Linha(out, u"requisições do item"_s, rc, refR, u"%1 parcelas"_s.arg(n));

        // Purchase-order deliveries: the item with the most open instalments.
        const QString itemOC = PrimeiroValor(
            c, u"SELECT AOCIT_ITEM FROM SUPAOCIT, SUPAOCPC WHERE AOCPC_EMPRESA = AOCIT_EMPRESA"
                              " AND AOCPC_UNIDADE = AOCIT_UNIDADE AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC"
                              " AND AOCPC_LINHA_OC = AOCIT_LINHA_OC AND AOCPC_DATA_FECH = '00000000' AND AOCIT_EMPRESA = "_s +
                   emp + u" GROUP BY AOCIT_ITEM ORDER BY COUNT(*) DESC, 1"_s);
        const Tempo oc = MelhorDeTres(c, [&] { n = Le(c, ModEntregasOC::SqlEntregas(itemOC, c)); });
        const QString refOC =
            u"SELECT P.AOCPC_OC, P.AOCPC_DATA_PREV, (P.AOCPC_QNT_ENC - P.AOCPC_QNT_REC) * I.AOCIT_FCNV_CMP_EST, "
                           "E.AEMPR_NOME_ABREV FROM SUPAOCIT I JOIN SUPAOCCD H ON H.AOCCD_EMPRESA = I.AOCIT_EMPRESA"
                           " AND H.AOCCD_UNIDADE = I.AOCIT_UNIDADE AND H.AOCCD_TIPO_OC = I.AOCIT_TIPO_OC AND H.AOCCD_OC = I.AOCIT_OC"
                           " JOIN SUPAOCPC P ON P.AOCPC_EMPRESA = I.AOCIT_EMPRESA AND P.AOCPC_UNIDADE = I.AOCIT_UNIDADE"
                           " AND P.AOCPC_TIPO_OC = I.AOCIT_TIPO_OC AND P.AOCPC_OC = I.AOCIT_OC AND P.AOCPC_LINHA_OC = I.AOCIT_LINHA_OC"
                           " JOIN SUPAEMPR E ON E.AEMPR_TIPO = H.AOCCD_TIPO_FORN AND E.AEMPR_CODIGO = H.AOCCD_FORN"
                           " WHERE I.AOCIT_ITEM = "_s +
            SqlTexto(itemOC, 16) + u" AND I.AOCIT_EMPRESA = "_s + emp + u" AND I.AOCIT_UNIDADE = "_s +
            uni +
            u" AND H.AOCCD_DATA_FECHA = '00000000' AND P.AOCPC_DATA_FECH = '00000000'"
                           " AND (P.AOCPC_QNT_ENC - P.AOCPC_QNT_REC) * I.AOCIT_FCNV_CMP_EST > 0 ORDER BY 2, 1"_s;
        const Tempo refO = MelhorDeTres(c, [&] { Le(c, refOC); });
        Linha(out, u"entregas em ordens de compra do item"_s, oc, refO, u"%1 parcelas"_s.arg(n));

        // Requests of the instalment with the most.
        auto rs = c.bd().consulta(u"SELECT TipoOC, OC, Linha, Parcela, MIN(DataContAnt) FROM RegAltOC"
                                                 " GROUP BY TipoOC, OC, Linha, Parcela ORDER BY COUNT(*) DESC, 2"_s);
        if (!rs.eof()) {
            const ModEntregasOC::ParcelaOC k{rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4).trimmed(), QString()};
            const Tempo sol = MelhorDeTres(c, [&] { n = Le(c, ModEntregasOC::SqlSolicitacoes(k, c)); });
            const QString refSol = u"SELECT * FROM RegAltOC WHERE TipoOC = "_s + SqlTexto(k.tipo) +
                                   u" AND OC = "_s + SqlTexto(k.oc) + u" AND Linha = "_s +
                                   SqlTexto(k.linha) + u" AND Parcela = "_s + SqlTexto(k.parcela) +
                                   u" ORDER BY DataRegistro DESC"_s;
            const Tempo refS = MelhorDeTres(c, [&] { Le(c, refSol); });
            Linha(out, u"solicitações de uma parcela"_s, sol, refS, u"%1 solicitações"_s.arg(n));
        }

        // "&Incluir" of a new requisition, then "&Alterar" of its instalment: fixed counts.
        const ModRequisicao::NovaRequisicao nova = ModRequisicao::ConfereNovaRequisicao(c, itemRC, QString());
        ModRequisicao::Parcela parcela;
        parcela.item = itemRC;
        parcela.dataNecessidade = QDate::currentDate().addDays(40).toString(u"yyyyMMdd"_s);
        parcela.quantidade = 100;
        parcela.aplicacao = nova.aplicacao;
        ModRequisicao::Gravacao g;
        const Tempo inclui = Mede(c, [&] { g = ModRequisicao::IncluiParcela(c, parcela, nova); });
        Linha(out, u"inclui requisição"_s, inclui, Tempo{},
              g.gravada ? u"RC %1"_s.arg(g.rc) : u"recusada: %1"_s.arg(nova.recusa + g.recusa));
        if (g.gravada) {
            parcela.rc = g.rc;
            parcela.parcela = g.parcela;
            parcela.dataNecessidade = QDate::currentDate().addDays(75).toString(u"yyyyMMdd"_s);
            parcela.quantidade = 120;
            const Tempo altera = Mede(c, [&] { g = ModRequisicao::AlteraParcela(c, parcela); });
            Linha(out, u"altera parcela"_s, altera, Tempo{}, g.recusa);
        }
        return 0;
    });
}
