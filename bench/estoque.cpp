// Benchmark of the sales and stock side of an item's drill-down on a large plant: the open
// sales-order deliveries of the item with the most open instalments and the stock by location
// of the item kept in the most locations (each one statement, against the same rows read by
// plain SQL; the best of three runs, of fifty for the few rows of the stock), and the change of
// planned dates over a range for every order that list shows (one selection per order, one
// update per instalment moved) against one set-based UPDATE of the same instalments (run
// first and rolled back). Works on a copy of a SQLite database; on PostgreSQL (--postgresql)
// in the database itself, leaving it as it found it (the instalments are copied aside first
// and put back at the end).
//   bench_estoque BANCO.db
//   bench_estoque --postgresql "DRIVER={PostgreSQL Unicode};..."

#include "Medida.h"

#include "common/base/Datas.h"
#include "mps/estoque/EntregasPV.h"
#include "mps/estoque/EstoqueItem.h"

#include <QCoreApplication>
#include <QCommandLineParser>

using namespace Qt::Literals::StringLiterals;


using namespace qor;
using namespace qor::bench;
namespace V = qor::ModEntregasPV;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede as entregas em pedidos de venda e o estoque por localização de um item."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.process(app);
    const PartesGuardadas pedidos = [](const Contexto& c) {
        return QVector<ParteTabela>{DaEmpresaUnidade(c, "VNDAPEPC", "APEPC")};
    };
    return RodaNaCopia(p, u"estoque.db"_s, {}, pedidos, [&](Contexto& c, QTextStream& out, QTextStream&) {
        const QString emp = SqlTexto(c.gEmpresa), uni = SqlTexto(c.gUnidade, 8);
        const QString funcao = V::kFuncaoEstoqueVirtual;
        const QString permitido = L(" AND EXISTS (SELECT 1 FROM PermStatusP S WHERE S.CODIGOEMP = P.APEPC_EMPRESA"
                                    " AND S.CODIGOUNIDADE = P.APEPC_UNIDADE AND S.DOCUMENTO = 'PED' AND S.FUNCAO = ") +
                                  SqlTexto(funcao, 5) + L(" AND S.STATUS = P.APEPC_STATUS)");

        // Sales-order deliveries: the item with the most open instalments.
        const QString item = PrimeiroValor(
            c, L("SELECT APEIT_COD_ITEM FROM VNDAPEIT, VNDAPEPC WHERE APEPC_EMPRESA = APEIT_EMPRESA"
                 " AND APEPC_UNIDADE = APEIT_UNIDADE AND APEPC_PEDIDO = APEIT_PEDIDO AND APEPC_LINHA = APEIT_LINHA"
                 " AND APEPC_STATUS <> 'E' AND APEPC_STATUS <> 'C' AND APEIT_EMPRESA = ") +
                   emp + L(" GROUP BY APEIT_COD_ITEM ORDER BY COUNT(*) DESC, 1"));
        QStringList pedidos;
        int n = 0;
        const Tempo lista = MelhorDeTres(c, [&] {
            pedidos.clear();
            n = 0;
            for (auto rs = c.bd().consulta(V::SqlEntregas(c, item, funcao)); !rs.eof(); rs.proximo()) {
                for (int i = 0; i < rs.totalCampos(); ++i)
                    (void)rs.texto(i);
                pedidos << rs.texto(0);
                ++n;
            }
        });
        const QString refLista =
            L("SELECT H.APECD_PEDIDO, P.APEPC_DATA_PREV, P.APEPC_DATA_CONTR, P.APEPC_QTD_PEDIDA - P.APEPC_QTD_ENTREGUE,"
              " H.APECD_TIPO_CLI, H.APECD_CLIENTE, E.AEMPR_NOME_ABREV, I.APEIT_APLICACAO, P.APEPC_LINHA, P.APEPC_PARCELA"
              " FROM VNDAPEIT I JOIN VNDAPECD H ON H.APECD_EMPRESA = I.APEIT_EMPRESA AND H.APECD_UNIDADE = I.APEIT_UNIDADE"
              " AND H.APECD_PEDIDO = I.APEIT_PEDIDO JOIN VNDAPEPC P ON P.APEPC_EMPRESA = I.APEIT_EMPRESA"
              " AND P.APEPC_UNIDADE = I.APEIT_UNIDADE AND P.APEPC_PEDIDO = I.APEIT_PEDIDO AND P.APEPC_LINHA = I.APEIT_LINHA"
              " JOIN SUPAEMPR E ON E.AEMPR_TIPO = H.APECD_TIPO_CLI AND E.AEMPR_CODIGO = H.APECD_CLIENTE"
              " WHERE I.APEIT_EMPRESA = ") +
            emp + L(" AND I.APEIT_UNIDADE = ") + uni + L(" AND I.APEIT_COD_ITEM = ") + SqlTexto(item, 16) +
            L(" AND P.APEPC_QTD_PEDIDA > P.APEPC_QTD_ENTREGUE AND P.APEPC_STATUS NOT IN ('E', 'C')") + permitido +
            L(" ORDER BY 2, 1");
        const Tempo refL = MelhorDeTres(c, [&] { LeTudo(c, refLista); });
        Linha(out, u"entregas em pedidos de venda do item"_s, lista, refL,
              u"%1 parcelas, %2"_s.arg(n).arg(item.trimmed()));

        // The range change over the orders listed: every changeable instalment planned before
        // today (and contracted by yesterday) to the first production day from today.
        pedidos.removeDuplicates();
        const QDate hoje = DataServidor(c).date();
        const QString inicial = L("19000101"), final_ = hoje.addDays(-1).toString(u"yyyyMMdd"_s);
        const QString nova = PrimeiroValor(c, L("SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE ACALE_SEQ_PROD <> '000' AND ACALE_DATA >= ") +
                                             SqlTexto(hoje.toString(u"yyyyMMdd"_s))).trimmed();
        QStringList emLista;
        for (const QString& pedido : pedidos)
            emLista << SqlTexto(pedido);
        const QString refFaixa =
            L("UPDATE VNDAPEPC SET APEPC_DATA_PREV = ") + SqlTexto(nova) + L(" WHERE APEPC_EMPRESA = ") + emp +
            L(" AND APEPC_UNIDADE = ") + uni + L(" AND APEPC_PEDIDO IN (") + emLista.join(L(", ")) +
            L(") AND APEPC_DATA_PREV >= ") + SqlTexto(inicial) + L(" AND APEPC_DATA_PREV <= ") + SqlTexto(final_) +
            L(" AND APEPC_DATA_CONTR <= ") + SqlTexto(final_) +
            L(" AND APEPC_QTD_PEDIDA > APEPC_QTD_PAGA AND APEPC_STATUS NOT IN ('C', 'E')"
              " AND EXISTS (SELECT 1 FROM PermStatusP S WHERE S.CODIGOEMP = VNDAPEPC.APEPC_EMPRESA"
              " AND S.CODIGOUNIDADE = VNDAPEPC.APEPC_UNIDADE AND S.DOCUMENTO = 'PED' AND S.FUNCAO = ") +
            SqlTexto(funcao, 5) +
            L(" AND S.STATUS = VNDAPEPC.APEPC_STATUS) AND EXISTS (SELECT 1 FROM VNDAPEIT I, VNDAPECD H, ENGAITCD T"
              " WHERE I.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA AND I.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE"
              " AND I.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO AND I.APEIT_LINHA = VNDAPEPC.APEPC_LINHA"
              " AND H.APECD_EMPRESA = I.APEIT_EMPRESA AND H.APECD_UNIDADE = I.APEIT_UNIDADE"
              " AND H.APECD_PEDIDO = I.APEIT_PEDIDO AND T.AITCD_COD_ITEM = I.APEIT_COD_ITEM)");
        int movidasRef = 0;
        const Tempo refF = Mede(c, [&] {
            plat::Transacao t(c.bd()); // rolled back: the project moves the same instalments next
            movidasRef = c.bd().executa(refFaixa);
        });
        QList<V::ParcelaPV> movidas;
        const Tempo faixa = Mede(c, [&] { movidas = V::AlteraFaixa(c, pedidos, funcao, inicial, final_, nova); });
        Linha(out, u"altera datas por faixa"_s, faixa, refF,
              u"%1 pedidos, %2 parcelas movidas (referência %3)"_s
                  .arg(pedidos.size())
                  .arg(movidas.size())
                  .arg(movidasRef));

        // Stock by location: the item kept in the most locations.
        const QString busy = PrimeiroValor(c, L("SELECT AESTQ_COD_ITEM FROM ADMAESTQ WHERE AESTQ_EMPRESA = ") + emp +
                                             L(" GROUP BY AESTQ_COD_ITEM ORDER BY COUNT(*) DESC, 1"));
        const Tempo est = MelhorDe(c, 50, [&] { n = static_cast<int>(LeTudo(c, ModEstoqueItem::SqlEstoqueLocalizacao(c, busy))); });
        const QString refEst = L("SELECT L.ALOCA_LOCALIZACAO, L.ALOCA_GENERICO, L.ALOCA_BLOQUEADO, L.ALOCA_BLOQUEIO_MRP,"
                                 " L.ALOCA_STATUS, L.ALOCA_DESCRICAO, E.AESTQ_QTD_ESTOQUE FROM ADMAESTQ E JOIN GRLALOCA L"
                                 " ON L.ALOCA_EMPRESA = E.AESTQ_EMPRESA AND L.ALOCA_UNIDADE = E.AESTQ_UNIDADE"
                                 " AND L.ALOCA_LOCALIZACAO = E.AESTQ_LOCALIZACAO WHERE E.AESTQ_EMPRESA = ") +
                               emp + L(" AND E.AESTQ_UNIDADE = ") + uni + L(" AND E.AESTQ_COD_ITEM = ") + SqlTexto(busy, 16) +
                               L(" ORDER BY 1");
        const Tempo refE = MelhorDe(c, 50, [&] { LeTudo(c, refEst); });
        Linha(out, u"estoque por localização do item"_s, est, refE,
              u"%1 localizações, %2"_s.arg(n).arg(busy.trimmed()));
        return 0;
    });
}
