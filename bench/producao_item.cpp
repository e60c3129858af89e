// Benchmark of the production side of an item's drill-down on a large plant: the demand
// projection of the product with the most dated movements over twenty weeks (one statement,
// against the same sums grouped by date with the carried balance as a window sum), the open
// allocations of the component most allocated (against the plain join of the same rows), the
// start-date change over a range for every order that list shows (the orders that move with
// their dependants in units of work of up to 250 orders; no set-based road moves an order with
// its operations and the orders planned under it, so no reference) and the exploded generation
// of a product until its projection shows no future shortage, on a product and limit date that
// take three passes (its lot rules as stored; no reference: bench_geracao measures the order rows
// against their set-based writes).
// Works on a copy of a SQLite database; on PostgreSQL (--postgresql) in the database itself,
// leaving it as it found it (the company and unit's rows of the tables the changes write are
// copied aside first and those that differ put back at the end).
//   bench_producao_item BANCO.db
//   bench_producao_item --postgresql "DRIVER={PostgreSQL Unicode};..."

#include "Medida.h"

#include "common/base/Datas.h"
#include "common/planejamento/ModQual.h"
#include "mps/producao/AlocacoesItem.h"
#include "mps/producao/ConsultasGeracao.h"
#include "mps/producao/DemandaProduto.h"
#include "platform/Mensagens.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;
namespace D = qor::DemandaProduto;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString Dia(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

// What the range change and the generation write: tables and the prefix of their company and
// unit columns (bench/Medida.h EmpresaUnidade).
const std::pair<const char*, const char*> kTabelasEscritas[] = {
    {"GRLASEQS", "ASEQS"}, {"CPRAOPSF", "AOPSF"}, {"CPRAOPFO", "AOPFO"}, {"INFOOPFO", ""},
    {"CPRAOPRQ", "AOPRQ"}, {"ADMAALOC", "AALOC"}, {"CPRAOPMA", "AOPMA"}, {"CPRAOPOP", "AOPOP"},
    {"CPRAOPDT", "AOPDT"}, {"CPRAOPMO", "AOPMO"}, {"CGQAMDLC", "AMDLC"}, {"GERAOPMPS", ""}};

// The dates the generation's passes would be due on, from a projection and the lot rules: the
// first future shortage, sized by the rules, covers that date and every later one by its
// quantity; the next pass takes the first date still short.
QStringList DatasDosPassos(const D::Projecao& p, const QDate& hoje, double economico, double multiplo, double maximo)
{
    QStringList datas;
    double coberto = 0;
    for (const D::LinhaDemanda& l : p.linhas) {
        const QDate d = QDate::fromString(l.data, u"yyyyMMdd"_s);
        if (!d.isValid() || d <= hoje)
            continue;
        // A maximum lot may leave the date short: the next pass is due on it again.
        while (l.final + coberto < 0) {
            coberto += D::AplicaLotes(-(l.final + coberto), economico, multiplo, maximo);
            datas << l.data;
        }
    }
    return datas;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a projeção de demanda, as alocações e a geração de OP de um item."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.process(app);
    // Of each table its company and unit's rows, of which only those that differ are put back.
    const PartesGuardadas escritas = [](const Contexto& c) {
        QVector<ParteTabela> r;
        for (const auto& [tabela, prefixo] : kTabelasEscritas)
            r << DaEmpresaUnidade(c, tabela, prefixo);
        return r;
    };
    return RodaNaCopia(p, u"producao_item.db"_s, {}, escritas, [](Contexto& c, QTextStream& out, QTextStream& err) {
        const QString emp = SqlTexto(c.gEmpresa), uni = SqlTexto(c.gUnidade, 8);
        const QDate hoje = DataServidor(c).date();
        const QString limite = Dia(hoje.addDays(140));

        // The projection: the product with the most dated movements up to the limit.
        const QString daUnidade = L(" WHERE EMPRESA = ") + emp + L(" AND UNIDADE = ") + uni + L(" AND DATA <= ") +
                                  SqlTexto(limite);
        QStringList produtos;
        for (auto rs = c.bd().consulta(L("SELECT M.COD_ITEM FROM (SELECT DISTINCT COD_ITEM, DATA FROM VIEWMPSDEMDMOV") +
                                       daUnidade + L(") M WHERE EXISTS (SELECT 1 FROM VNDADFIT WHERE ADFIT_COD_ITEM = M.COD_ITEM)"
                                                     " GROUP BY M.COD_ITEM ORDER BY COUNT(*) DESC, 1"));
             !rs.eof(); rs.proximo())
            produtos << rs.texto(0);
        if (produtos.isEmpty()) {
            err << "A planta não tem produtos com movimento até " << limite << ".\n";
            return 1;
        }
        const QString produto = produtos.first();
        D::Projecao proj;
        const Tempo tp = MelhorDe(c, 20, [&] { proj = D::Projeta(c, produto, limite); });
        const QString refProj =
            L("SELECT DATA, SUM(SUM(DISPONIVEL + COMPRAS + PROD_PREV + RESERVA_OP - DEMANDAPMV)) OVER (ORDER BY DATA"
              " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), SUM(DEMANDAPMV), SUM(DISPONIVEL), SUM(COMPRAS),"
              " SUM(PROD_PREV), SUM(RESERVA_OP) FROM VIEWMPSDEMDMOV WHERE EMPRESA = ") +
            emp + L(" AND UNIDADE = ") + uni + L(" AND COD_ITEM = ") + SqlTexto(produto, 16) + L(" AND DATA || '' <= ") +
            SqlTexto(limite) + L(" GROUP BY DATA ORDER BY DATA");
        long long linhasRef = 0;
        const Tempo rp = MelhorDe(c, 20, [&] { linhasRef = LeTudo(c, refProj); });
        Linha(out, u"Analise de Demanda do produto, 20 semanas"_s, tp, rp,
              u"%1 datas (referência %2), %3"_s.arg(proj.linhas.size()).arg(linhasRef).arg(produto.trimmed()));

        // The allocations of the component most allocated.
        const QString componente = PrimeiroValor(
            c, L("SELECT AALOC_COD_ITEM FROM ADMAALOC WHERE AALOC_EMPRESA = ") + emp + L(" AND AALOC_UNIDADE = ") + uni +
                   L(" AND AALOC_QTD_REQ > AALOC_QTD_ATENDIDA GROUP BY AALOC_COD_ITEM ORDER BY COUNT(*) DESC, 1"));
        QStringList ordens;
        const Tempo ta = MelhorDe(c, 50, [&] {
            ordens.clear();
            for (auto rs = c.bd().consulta(AlocacoesItem::SqlAlocacoes(c, componente)); !rs.eof(); rs.proximo()) {
                for (int i = 0; i < rs.totalCampos(); ++i)
                    (void)rs.texto(i);
                ordens << rs.texto(0).trimmed();
            }
        });
        const QString refAloc =
            L("SELECT O.AOPSF_NUM_OP, A.AALOC_LISTA, A.AALOC_LINHA, O.AOPSF_APLICACAO, O.AOPSF_DATA_INI,"
              " O.AOPSF_DATA_EMISSAO, O.AOPSF_DATA_NEC, O.AOPSF_COD_ITEM, I.AITCD_DESCRICAO, A.AALOC_QTD_REQ,"
              " A.AALOC_QTD_ATENDIDA, A.AALOC_QTD_REQ - A.AALOC_QTD_ATENDIDA FROM ADMAALOC A JOIN CPRAOPSF O"
              " ON O.AOPSF_EMPRESA = A.AALOC_EMPRESA AND O.AOPSF_UNIDADE = A.AALOC_UNIDADE AND O.AOPSF_NUM_OP = A.AALOC_NUM_OP"
              " JOIN ENGAITCD I ON I.AITCD_COD_ITEM = O.AOPSF_COD_ITEM WHERE A.AALOC_EMPRESA = ") +
            emp + L(" AND A.AALOC_UNIDADE = ") + uni + L(" AND A.AALOC_COD_ITEM = ") + SqlTexto(componente, 16) +
            L(" AND A.AALOC_QTD_REQ > A.AALOC_QTD_ATENDIDA ORDER BY 5, 1, 2, 3");
        const Tempo ra = MelhorDe(c, 50, [&] { LeTudo(c, refAloc); });
        Linha(out, u"Alocações do item"_s, ta, ra,
              u"%1 alocações, %2"_s.arg(ordens.size()).arg(componente.trimmed()));

        // The range change over the orders listed: every order starting before today to the
        // first production day from today.
        ordens.removeDuplicates();
        const QString nova = PrimeiroValor(c, L("SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE ACALE_SEQ_PROD <> '000'"
                                                " AND ACALE_DATA >= ") +
                                                  SqlTexto(Dia(hoje)))
                                 .trimmed();
        int movidas = 0;
        const Tempo tf = Mede(c, [&] {
            movidas = AlocacoesItem::AlteraFaixa(c, ordens, {L("19000101"), Dia(hoje.addDays(-1))}, nova);
        });
        if (!c.falhas.vazia())
            err << "  falhas na faixa: " << c.falhas.lista().first().texto << "\n";
        c.falhas.retira();
        Linha(out, u"Altera datas de início por faixa"_s, tf, Tempo{},
              u"%1 ordens listadas, %2 movidas, %3 comandos por ordem movida"_s
                  .arg(ordens.size())
                  .arg(movidas)
                  .arg(movidas ? QString::number(double(tf.comandos) / movidas, 'f', 1) : u"-"_s));

        // The generation: the first product, by dated movements, that may get orders and whose
        // projection takes three passes up to some date; the limit is that third date.
        const QString aplicacao =
            PrimeiroValor(c, L("SELECT MIN(AAPDT_APLICACAO) FROM GRLAAPDT WHERE AAPDT_PERMITE_OP = 'S' AND AAPDT_EMPRESA = ") +
                                 emp + L(" AND AAPDT_UNIDADE = ") + uni);
        const bool lotes = ModQual::LeParametrosLote(c, c.gUnidade) == ModQual::kLoteQualidade;
        D::PedidoPassos pedido;
        QStringList previstos;
        for (const QString& candidato : produtos) {
            const std::optional<GeracaoOP::ItemGeracao> item = GeracaoOP::LeItemGeracao(c, candidato);
            if (!item)
                continue;
            const QStringList datas = DatasDosPassos(D::Projeta(c, candidato, limite), hoje, item->loteEconomico,
                                                     item->multiplo, item->loteMaximo);
            if (datas.size() < 3)
                continue;
            pedido = {candidato, item->revisao, Pad(aplicacao, 15), datas.at(2), item->loteEconomico, item->multiplo,
                      item->loteMaximo, lotes};
            previstos = datas.mid(0, 3);
            break;
        }
        if (previstos.isEmpty()) {
            out << "Gera OP Explodida até cobrir: nenhum produto com três faltas futuras até " << limite << "\n";
        } else {
            D::PassosGeracao g;
            const Tempo tg = Mede(c, [&] { g = D::GeraAteCobrir(c, pedido); });
            if (!c.falhas.vazia())
                err << "  falhas na geração: " << c.falhas.lista().first().texto << "\n";
            c.falhas.retira();
            Linha(out, u"Gera OP Explodida até cobrir as faltas"_s, tg, Tempo{},
                  u"%1, %2 passos (previstos %3), %4 ordens, %5 comandos por ordem%6"_s
                      .arg(pedido.produto.trimmed())
                      .arg(g.passos)
                      .arg(previstos.size())
                      .arg(g.ordens.size())
                      .arg(g.ordens.isEmpty() ? u"-"_s
                                              : QString::number(double(tg.comandos) / g.ordens.size(), 'f', 1))
                      .arg(g.dataEmFalta.isEmpty() ? QString() : u", ainda em falta em "_s + g.dataEmFalta));
        }
        return 0;
    });
}
