#include "mps/consultas/AnaliseMSV.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/ErroContexto.h"

#include <QDate>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace qor::analisemsv {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

QString ColunaData(DataEntrega d)
{
    return d == DataEntrega::Contratual ? L("VNDAMSET.AMSET_ENTRE_CONT") : L("VNDAMSET.AMSET_ENTREG_PREV");
}

const char* const kAbertas = "VNDAMSET.AMSET_FLAGS <> 'F' AND VNDAMSET.AMSET_FLAGS <> 'E'";

inline constexpr int kLargSubcentro = 15;

// The routing demand of a subcentre and its deliveries, read from the demand's subcentre index
// first (written as a cross join, the file engine keeps that order; the server plans freely).
const QString kDemandaDoSubcentro = u"DEMANDAMSV CROSS JOIN VNDAMSET"_s;
// The deliveries of a period and their routing demand, read from the deliveries first: over a
// range of subcentres the file engine would otherwise walk the demand of every subcentre of
// the range through its subcentre index, whatever the period (five times as long for a month).
const QString kEntregasEDemanda = u"VNDAMSET CROSS JOIN DEMANDAMSV"_s;

// A delivery and its routing-demand rows: the same company, unit, application, product,
// revision and contractual date.
const QString kJuncaoDemanda = u"VNDAMSET.AMSET_EMPRESA = DEMANDAMSV.CODIGOEMP AND VNDAMSET.AMSET_UNIDADE = DEMANDAMSV.CODIGOUNIDADE "
    " AND VNDAMSET.AMSET_APLICACAO = DEMANDAMSV.APLICACAO AND VNDAMSET.AMSET_PRODUTO = DEMANDAMSV.PRODUTO "
    " AND VNDAMSET.AMSET_REV = DEMANDAMSV.REVISAO AND VNDAMSET.AMSET_ENTRE_CONT = DEMANDAMSV.PERIODO"_s;

// The company's and unit's deliveries planned in the period with their routing demand on the
// subcentre: the delivery's company, unit, application, product, revision and contractual date.
CondicoesSql EntregasNaDemanda(const Contexto& c, const QString& subcentro, const Periodo& p)
{
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), p.inicial, p.final)
        .e(kJuncaoDemanda)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L("="), Pad(subcentro, kLargSubcentro));
    return w;
}

// Code (without trailing blanks) and number of each row of a statement of two columns.
QHash<QString, double> LePorProduto(Contexto& c, const QString& sql)
{
    QHash<QString, double> r;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        if (!rs.campo(1).isNull())
            r[SemBrancosFim(rs.texto(0))] += ConverteNumero(c, rs.campo(1));
    return r;
}

} // namespace

QString TextoPeriodo(const QString& prefixo, const Periodo& p)
{
    const bool ini = !p.inicial.trimmed().isEmpty(), fim = !p.final.trimmed().isEmpty();
    if (ini && fim)
        return prefixo + L("DE: ") + DataBarras(p.inicial) + L(" ATÉ ") + DataBarras(p.final);
    if (ini)
        return prefixo + L("A PARTIR DE: ") + DataBarras(p.inicial);
    if (fim)
        return prefixo + L("ATÉ: ") + DataBarras(p.final);
    return prefixo + L(": TODAS ");
}

QString SqlFamiliasComEntregas(const Contexto& c, DataEntrega data, const Periodo& p)
{
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .e(L("VNDADFIT.ADFIT_COD_ITEM = VNDAMSET.AMSET_PRODUTO"))
        .faixa(ColunaData(data), p.inicial, p.final)
        .e(L("VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO"));
    return L("SELECT DISTINCT GRLAFAVE.AFAVE_CODIGO AS CODIGO, GRLAFAVE.AFAVE_DESCRICAO AS NOME FROM GRLAFAVE "
             " WHERE EXISTS (SELECT * FROM VNDAMSET, VNDADFIT ") +
           w.where() + L(") ORDER BY 1 ");
}

QString SqlProdutosSemSequencia(const Contexto&, const Periodo& p)
{
    CondicoesSql w;
    w.e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), p.inicial, p.final)
        .e(L(kAbertas))
        // The sequenced and the routed items are each read once as a list (both codes are never
        // null, so NOT IN is the plain "has none"); searched per delivery, the server misjudges
        // how few deliveries are left and scans the items once per delivery.
        .e(L("VNDAMSET.AMSET_PRODUTO NOT IN (SELECT ASQPR_COD_ITEM FROM CPRASQPR)"))
        .e(L("(VNDAMSET.AMSET_PRODUTO IN (SELECT AFOSC_COD_ITEM FROM ENGAFOSC) "
             " OR EXISTS (SELECT * FROM CPRAOPFO, CPRAOPSF "
             " WHERE CPRAOPSF.AOPSF_EMPRESA = VNDAMSET.AMSET_EMPRESA "
             " AND CPRAOPSF.AOPSF_UNIDADE = VNDAMSET.AMSET_UNIDADE "
             " AND CPRAOPSF.AOPSF_COD_ITEM = VNDAMSET.AMSET_PRODUTO "
             " AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA "
             " AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE "
             " AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP))"));
    return L("SELECT DISTINCT VNDAMSET.AMSET_APLICACAO AS Aplicacao, VNDAMSET.AMSET_PRODUTO AS CodigoItem, "
             " ENGAITCD.AITCD_DESCRICAO AS Descricao FROM VNDAMSET, ENGAITCD ") +
           w.where() + L(" ORDER BY 2, 1 ");
}

QString SqlEntregasNaoCriticas(const Contexto& c, const FiltroNaoCriticas& f)
{
    // The events of each delivery key read once, grouped: a delivery is listed when it has
    // events and none of them needs a quantity of the plan's kind (made: a procedence of type
    // "F"; bought: any other, or one missing from GRLAPROC). Asked per delivery (an EXISTS and
    // a NOT EXISTS), the server looked each delivery's events up twice at random.
    const QString critica = f.producao ? L("GRLAPROC.APROC_CODIGO IS NOT NULL") : L("GRLAPROC.APROC_CODIGO IS NULL");
    CondicoesSql eventos;
    eventos.compara(L("PLNAEVEN.AEVEN_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("PLNAEVEN.AEVEN_UNIDADE"), L("="), c.gUnidade);
    // An event's date is its delivery's contractual date: that period bounds the events too.
    if (f.data == DataEntrega::Contratual)
        eventos.faixa(L("PLNAEVEN.AEVEN_DAT_ENT_P"), f.periodo.inicial, f.periodo.final);
    const QString chave = L("PLNAEVEN.AEVEN_EMPRESA, PLNAEVEN.AEVEN_UNIDADE, PLNAEVEN.AEVEN_APLICACAO, "
                            " PLNAEVEN.AEVEN_PRODUTO, PLNAEVEN.AEVEN_REV_PRODUTO, PLNAEVEN.AEVEN_DAT_ENT_P, "
                            " PLNAEVEN.AEVEN_PRIORIDADE");
    const QString porEntrega =
        L("(SELECT ") + chave + L(", MAX(CASE WHEN PLNAEVEN.AEVEN_QTD_NEC <> 0 AND ") + critica +
        L(" THEN 1 ELSE 0 END) AS CRITICA FROM PLNAEVEN LEFT JOIN GRLAPROC "
          " ON GRLAPROC.APROC_CODIGO = PLNAEVEN.AEVEN_PROCEDENCIA AND GRLAPROC.APROC_TIPO = 'F'") +
        eventos.where() + L(" GROUP BY ") + chave + L(") EV");
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .e(L("VNDADFIT.ADFIT_COD_ITEM = VNDAMSET.AMSET_PRODUTO"))
        .compara(L("VNDADFIT.ADFIT_FAM_VENDA"), L(">="), Pad(f.familiaInicial, kLargFamilia))
        .compara(L("VNDADFIT.ADFIT_FAM_VENDA"), L("<="), Pad(f.familiaFinal, kLargFamilia))
        .faixa(ColunaData(f.data), f.periodo.inicial, f.periodo.final)
        .e(L(kAbertas))
        .e(L("(VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) > 0"))
        .e(L("VNDAMSET.AMSET_EMPRESA = EV.AEVEN_EMPRESA AND VNDAMSET.AMSET_UNIDADE = EV.AEVEN_UNIDADE "
             " AND VNDAMSET.AMSET_APLICACAO = EV.AEVEN_APLICACAO AND VNDAMSET.AMSET_PRODUTO = EV.AEVEN_PRODUTO "
             " AND VNDAMSET.AMSET_REV = EV.AEVEN_REV_PRODUTO AND VNDAMSET.AMSET_ENTRE_CONT = EV.AEVEN_DAT_ENT_P "
             " AND VNDAMSET.AMSET_PRIORIDADE = EV.AEVEN_PRIORIDADE AND EV.CRITICA = 0"));
    return L("SELECT DISTINCT VNDAMSET.AMSET_APLICACAO AS Aplicacao, VNDAMSET.AMSET_PRODUTO AS CodigoItem, "
             " ENGAITCD.AITCD_DESCRICAO AS Descricao, VNDAMSET.AMSET_ENTRE_CONT AS Contratual, "
             " VNDAMSET.AMSET_ENTREG_PREV AS Entrega, VNDAMSET.AMSET_QTD_ENC AS QtdEncomendada, "
             " VNDAMSET.AMSET_QTD_ENTREGUE AS QtdEntregue, "
             " (VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) AS Saldo, "
             " VNDAMSET.AMSET_PRIM_EVENTO AS Evento FROM VNDAMSET, ENGAITCD, VNDADFIT, ") +
           porEntrega + w.where() + (f.data == DataEntrega::Contratual ? L(" ORDER BY 4, 2, 1 ") : L(" ORDER BY 5, 2, 1 "));
}

namespace {

// The late and to-produce statements for the products the conditions `mais` admit, summed per
// product or, `porFamilia`, per sales family of the product (VNDADFIT joined).
QString SqlAtraso(const Contexto& c, const Periodo& p, const CondicoesSql& mais, bool porFamilia = false)
{
    if (p.inicial.trimmed().isEmpty())
        return {};
    const QString chave = porFamilia ? L("VNDADFIT.ADFIT_FAM_VENDA") : L("VNDAMSET.AMSET_PRODUTO");
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .compara(L("VNDAMSET.AMSET_ENTREG_PREV"), L("<"), p.inicial)
        .e(L("(VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) > 0"))
        .e(L(kAbertas));
    if (porFamilia)
        w.e(L("VNDADFIT.ADFIT_COD_ITEM = VNDAMSET.AMSET_PRODUTO"));
    return L("SELECT ") + chave + L(" AS PRODUTO, SUM(VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) AS QTD FROM VNDAMSET") +
           (porFamilia ? L(", VNDADFIT") : QString()) + w.where() + mais.e() + L(" GROUP BY ") + chave;
}

QString SqlAProduzir(const Contexto& c, const Periodo& p, const CondicoesSql& mais, bool porFamilia = false)
{
    const QString chave = porFamilia ? L("VNDADFIT.ADFIT_FAM_VENDA") : L("CPRAOPSF.AOPSF_COD_ITEM");
    CondicoesSql w;
    w.compara(L("CPRAOPSF.AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPSF.AOPSF_UNIDADE"), L("="), c.gUnidade)
        .seHouver(L("CPRAOPSF.AOPSF_DATA_INI"), L("<="), p.final)
        .e(L("CPRAOPSF.AOPSF_DATA_ENC = '00000000' AND CPRAOPSF.AOPSF_DATA_TER = '00000000'"))
        .e(L("(CPRAOPSF.AOPSF_QTD_FABRICAR - CPRAOPSF.AOPSF_QTD_FABRICAD) > 0"));
    if (porFamilia)
        w.e(L("VNDADFIT.ADFIT_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM"));
    return L("SELECT ") + chave +
           L(" AS PRODUTO, SUM(CPRAOPSF.AOPSF_QTD_FABRICAR - CPRAOPSF.AOPSF_QTD_FABRICAD) AS QTD FROM CPRAOPSF") +
           (porFamilia ? L(", VNDADFIT") : QString()) + w.where() + mais.e() + L(" GROUP BY ") + chave;
}

CondicoesSql NaFaixa(const char* coluna, const QString& inicial, const QString& final, const QString& antesDe = {})
{
    CondicoesSql w;
    w.faixa(L(coluna), inicial, final).seHouver(L(coluna), L("<"), antesDe);
    return w;
}

CondicoesSql Entre(const char* coluna, const QString& produtos)
{
    CondicoesSql w;
    w.e(L(coluna) + L(" IN (") + produtos + L(")"));
    return w;
}

} // namespace

QString SqlAtrasoPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                            const QString& produtoFinal, const QString& produtoAntesDe)
{
    return SqlAtraso(c, p, NaFaixa("AMSET_PRODUTO", produtoInicial, produtoFinal, produtoAntesDe));
}

QString SqlAProduzirPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                               const QString& produtoFinal, const QString& produtoAntesDe)
{
    return SqlAProduzir(c, p, NaFaixa("AOPSF_COD_ITEM", produtoInicial, produtoFinal, produtoAntesDe));
}

QHash<QString, QString> DescricoesDosItens(Contexto& c, const QString& produtos)
{
    QHash<QString, QString> r;
    for (auto rs = c.bd().consulta(L("SELECT AITCD_COD_ITEM, AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM IN (") +
                                   produtos + L(")"));
         !rs.eof(); rs.proximo())
        r.insert(SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1)));
    return r;
}

QHash<QString, double> QtdEmAtraso(Contexto& c, const Periodo& p, const QString& produtos)
{
    const QString sql = SqlAtraso(c, p, Entre("AMSET_PRODUTO", produtos));
    return sql.isEmpty() ? QHash<QString, double>{} : LePorProduto(c, sql);
}

QHash<QString, double> QtdAProduzir(Contexto& c, const Periodo& p, const QString& produtos)
{
    return LePorProduto(c, SqlAProduzir(c, p, Entre("AOPSF_COD_ITEM", produtos)));
}

QString SqlSubcentrosComDemanda(const Contexto& c, const Periodo& p)
{
    CondicoesSql w;
    w.e(L("VNDAMSET.AMSET_EMPRESA = GRLASBCT.EMPRESA"))
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), p.inicial, p.final)
        .e(kJuncaoDemanda)
        .e(L("DEMANDAMSV.SUBCENTRO = GRLASBCT.SUBCENTRO"));
    CondicoesSql s;
    s.compara(L("GRLASBCT.EMPRESA"), L("="), c.gEmpresa);
    return L("SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT") + s.where() +
           L(" AND EXISTS (SELECT * FROM VNDAMSET, DEMANDAMSV") + w.where() + L(") ORDER BY 1");
}

SituacaoSubcentro SituacaoNoSubcentro(Contexto& c, const QString& subcentro, const Periodo& p)
{
    // The subcentre's deliveries (once per routing-demand row) are read once, as E; stock counts
    // for their products, production entries for the orders of their primary events.
    const QString entregas = L("SELECT VNDAMSET.AMSET_PRODUTO AS PRODUTO, VNDAMSET.AMSET_QTD_ENC AS ENC, "
                               " VNDAMSET.AMSET_QTD_ENTREGUE AS ENT, VNDAMSET.AMSET_PRIM_EVENTO AS EVENTO FROM ") +
                             kDemandaDoSubcentro + EntregasNaDemanda(c, subcentro, p).where();
    CondicoesSql estoque;
    estoque.compara(L("AESTQ_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AESTQ_UNIDADE"), L("="), c.gUnidade)
        .e(L("AESTQ_COD_ITEM IN (SELECT E.PRODUTO FROM E)"));
    CondicoesSql ordens;
    ordens.compara(L("PLNAEVOR.AEVOR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("PLNAEVOR.AEVOR_UNIDADE"), L("="), c.gUnidade)
        .e(L("PLNAEVOR.AEVOR_TIPO_ORDEM = 'OP' AND PLNAEVOR.AEVOR_NUM_EVENTO = E.EVENTO"));
    CondicoesSql producao;
    producao.compara(L("CPRAOPTR.AOPTR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPTR.AOPTR_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("CPRAOPTR.AOPTR_DATA"), p.inicial, p.final)
        .e(L("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"))
        .e(L("(CPRAOPTR.AOPTR_NUM_OP, CPRAOPTR.AOPTR_COD_ITEM) IN (SELECT PLNAEVOR.AEVOR_ORDEM_N, E.PRODUTO FROM E, PLNAEVOR") +
           ordens.where() + L(")"));
    const QString sql =
        L("WITH E AS MATERIALIZED (") + entregas +
        L(") SELECT E.PRODUTO AS COD_ITEM, SUM(E.ENC) AS ENCOMENDADA, SUM(E.ENT) AS ENTREGUE, 0 AS ESTOQUE, 0 AS PRODUZIDA "
          " FROM E GROUP BY E.PRODUTO UNION ALL SELECT AESTQ_COD_ITEM, 0, 0, SUM(AESTQ_QTD_ESTOQUE), 0 FROM ADMAESTQ") +
        estoque.where() + L(" GROUP BY AESTQ_COD_ITEM UNION ALL SELECT CPRAOPTR.AOPTR_COD_ITEM, 0, 0, 0, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR") +
        producao.where() + L(" GROUP BY CPRAOPTR.AOPTR_COD_ITEM ORDER BY 1");

    SituacaoSubcentro r;
    QStringList codigos; // as read, for the look-ups
    // The rows come by product code: a product's rows follow each other.
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString codigo = SemBrancosFim(rs.texto(0));
        if (r.produtos.isEmpty() || r.produtos.last().produto != codigo) {
            r.produtos.append(ProdutoEncomendado{});
            r.produtos.last().produto = codigo;
            codigos << SqlTexto(rs.texto(0));
        }
        ProdutoEncomendado& x = r.produtos.last();
        x.encomendada += ConverteNumero(c, rs.campo(1));
        x.entregue += ConverteNumero(c, rs.campo(2));
        x.estoque += ConverteNumero(c, rs.campo(3));
        x.produzida += ConverteNumero(c, rs.campo(4));
    }
    ++r.comandos;
    if (r.produtos.isEmpty())
        return r;
    // Stock and production entries only count for products of these deliveries, so these are
    // all the products listed; the look-ups take their codes as a list.
    const QString produtos = codigos.join(L(", "));
    const QHash<QString, QString> descricoes = DescricoesDosItens(c, produtos);
    const QHash<QString, double> atraso = QtdEmAtraso(c, p, produtos);
    const QHash<QString, double> aProduzir = QtdAProduzir(c, p, produtos);
    r.comandos += p.inicial.trimmed().isEmpty() ? 2 : 3;
    for (ProdutoEncomendado& x : r.produtos) {
        x.descricao = descricoes.value(x.produto, kMsgProdutoNaoCadastrado);
        x.atraso = atraso.value(x.produto);
        x.aProduzir = aProduzir.value(x.produto);
    }
    return r;
}

QString TextoCodigoPeriodo(const QString& codigo)
{
    const QString t = codigo.trimmed();
    return QString(t.left(4) + QLatin1Char('/') + t.mid(4, 2)).trimmed();
}

double QuantidadesResumo::atendimento() const
{
    return encomendada == 0 || saldo() < 0 ? 100.0 : produzida / encomendada * 100.0;
}

namespace {

// The period code of a date column: its month, or the week of its calendar row (the statement
// then has CPRACALE in its FROM).
QString MesDe(const Contexto& c, const QString& coluna);

QString CodigoPeriodo(const Contexto& c, TipoPeriodo tipo, const QString& coluna)
{
    if (tipo == TipoPeriodo::Mensal)
        return MesDe(c, coluna);
    return L("CPRACALE.ACALE_ANO2 ") + OperadorConcat(c) + L(" ") + FuncaoSubstr(c) + L("(CPRACALE.ACALE_PERIODO, 2, 2)");
}

// The year and month ("YYYYMM") of a date column.
QString MesDe(const Contexto& c, const QString& coluna) { return FuncaoSubstr(c) + L("(") + coluna + L(", 1, 6)"); }

// The months ("YYYYMM") from one to another, both included.
QStringList MesesEntre(const QString& de, const QString& ate)
{
    QStringList r;
    for (QDate d = QDate::fromString(de + L("01"), u"yyyyMMdd"_s); d.isValid() && d.toString(u"yyyyMM"_s) <= ate;
         d = d.addMonths(1))
        r << d.toString(u"yyyyMM"_s);
    return r;
}

// The summary computed for some of its periods at a time; the subcentres' descriptions, which
// serve every period, are read once and kept.
class CalculoResumo {
public:
    CalculoResumo(Contexto& c, const FiltroResumo& f)
        : c_(c), f_(f), semanal_(f.tipo == TipoPeriodo::Semanal), calendario_(semanal_ ? L(", CPRACALE") : QString()),
          subIni_(Pad(f.subcentroInicial, kLargSubcentro)), subFim_(Pad(f.subcentroFinal, kLargSubcentro))
    {
    }

    // The rows of the deliveries planned in `datas` (within the filter's) whose period is one of
    // `periodos` (any when empty).
    ResumoPeriodos calcula(const Periodo& datas, const QStringList& periodos);

private:
    static QString chave(const QString& p, const QString& s) { return p.trimmed() + QLatin1Char('|') + SemBrancosFim(s); }
    static QString chaveEntrada(const QString& ordem, const QString& produto, const QString& mes)
    {
        return ordem + QLatin1Char('|') + produto + QLatin1Char('|') + mes;
    }

    struct Calculo;
    struct Entrada;
    // The steps of calcula(); false from the first when no delivery is planned in the dates.
    bool leSubcentros(Calculo& k, const Periodo& datas, const QStringList& periodosPedidos);
    QVector<Entrada> leEntradas(Calculo& k, QStringList& meses);
    QHash<QString, QStringList> subcentrosDasEntradas(Calculo& k, QStringList& meses);
    void somaProduzido(Calculo& k, const QVector<Entrada>& entradas, const QHash<QString, QStringList>& subcentrosDa);
    void descreveSubcentros(Calculo& k);
    void detalhaProdutos(Calculo& k);

    Contexto& c_;
    const FiltroResumo f_;
    const bool semanal_;
    const QString calendario_, subIni_, subFim_;
    std::optional<QHash<QString, QString>> descricoes_;
};

// What one computation carries from step to step.
struct CalculoResumo::Calculo {
    ResumoPeriodos r;
    QHash<QString, int> indice; // period and subcentre -> row
    QString periodoEntrega;
    // The dates the listed periods can span, and the periods listed.
    QString inicio, fim;
    QStringList periodos;
    QHash<QString, double> produzidoPorProduto; // row | product
};

// A production entry of the listed periods.
struct CalculoResumo::Entrada {
    QString ordem, produto, mes, periodo;
    double qtd = 0;
};

ResumoPeriodos CalculoResumo::calcula(const Periodo& datas, const QStringList& periodosPedidos)
{
    // 1. the periods and subcentres of the deliveries planned in the dates, with what they ordered;
    // 2. the production entries of those periods and the subcentres each one counts for;
    // 3. the subcentres' descriptions;
    // 4. when detailed, each row's products with what they ordered and produced.
    Calculo k;
    if (!leSubcentros(k, datas, periodosPedidos))
        return k.r;
    QStringList meses;
    const QVector<Entrada> entradas = leEntradas(k, meses);
    const QHash<QString, QStringList> subcentrosDa =
        entradas.isEmpty() ? QHash<QString, QStringList>() : subcentrosDasEntradas(k, meses);
    somaProduzido(k, entradas, subcentrosDa);
    descreveSubcentros(k);
    if (!f_.detalhado)
        return k.r;
    detalhaProdutos(k);
    return k.r;
}

bool CalculoResumo::leSubcentros(Calculo& k, const Periodo& datas, const QStringList& periodosPedidos)
{
    // Periods and subcentres of the deliveries planned in the dates.
    k.periodoEntrega = CodigoPeriodo(c_, f_.tipo, L("VNDAMSET.AMSET_ENTREG_PREV"));
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c_.gEmpresa).compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c_.gUnidade);
    if (semanal_)
        w.e(L("VNDAMSET.AMSET_ENTREG_PREV = CPRACALE.ACALE_DATA"));
    w.faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), datas.inicial, datas.final)
        .em(k.periodoEntrega, periodosPedidos)
        .e(kJuncaoDemanda)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L(">="), subIni_)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L("<="), subFim_);
    const QString principal = L("SELECT ") + k.periodoEntrega + L(" AS PERIODO, DEMANDAMSV.SUBCENTRO AS SUBCENTRO, "
                                                                   " SUM(VNDAMSET.AMSET_QTD_ENC) AS ENCOMENDADA, MIN(VNDAMSET.AMSET_ENTREG_PREV), "
                                                                   " MAX(VNDAMSET.AMSET_ENTREG_PREV) FROM ") + kEntregasEDemanda +
                              calendario_ + w.where() + L(" GROUP BY ") + k.periodoEntrega + L(", DEMANDAMSV.SUBCENTRO");
    // The dates the listed periods can span: the deliveries' first and last dates, widened to
    // their months or by the six days a week can reach either side.
    QString minimo, maximo;
    for (auto rs = c_.bd().consulta(principal + L(" ORDER BY 1, 2")); !rs.eof(); rs.proximo()) {
        SubcentroResumo x;
        x.periodo = rs.texto(0).trimmed();
        x.subcentro = SemBrancosFim(rs.texto(1));
        x.q.encomendada = ConverteNumero(c_, rs.campo(2));
        k.indice.insert(chave(x.periodo, x.subcentro), static_cast<int>(k.r.linhas.size()));
        k.r.linhas.append(x);
        if (minimo.isEmpty() || rs.texto(3).trimmed() < minimo)
            minimo = rs.texto(3).trimmed();
        maximo = std::max(maximo, rs.texto(4).trimmed());
    }
    ++k.r.comandos;
    if (k.r.linhas.isEmpty())
        return false;
    const auto dia = [](const QString& aaaammdd, int dias) {
        return QDate::fromString(aaaammdd, u"yyyyMMdd"_s).addDays(dias).toString(u"yyyyMMdd"_s);
    };
    k.inicio = semanal_ ? dia(minimo, -6) : minimo.left(6) + L("01");
    k.fim = semanal_ ? dia(maximo, 6) : maximo.left(6) + L("31");
    for (const SubcentroResumo& x : std::as_const(k.r.linhas))
        if (k.periodos.isEmpty() || k.periodos.last() != x.periodo)
            k.periodos << x.periodo;
    return true;
}

// The production entries of the listed periods, each read once; `meses` gets their months.
QVector<CalculoResumo::Entrada> CalculoResumo::leEntradas(Calculo& k, QStringList& meses)
{
    QVector<Entrada> entradas;
    const QString periodoEntrada = CodigoPeriodo(c_, f_.tipo, L("CPRAOPTR.AOPTR_DATA"));
    CondicoesSql e;
    e.compara(L("CPRAOPTR.AOPTR_EMPRESA"), L("="), c_.gEmpresa).compara(L("CPRAOPTR.AOPTR_UNIDADE"), L("="), c_.gUnidade);
    if (semanal_)
        e.e(L("CPRAOPTR.AOPTR_DATA = CPRACALE.ACALE_DATA"));
    e.faixa(L("CPRAOPTR.AOPTR_DATA"), k.inicio, k.fim).e(L("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0")).em(periodoEntrada, k.periodos);
    for (auto rs = c_.bd().consulta(L("SELECT CPRAOPTR.AOPTR_NUM_OP, CPRAOPTR.AOPTR_COD_ITEM, CPRAOPTR.AOPTR_DATA, "
                                     "CPRAOPTR.AOPTR_QTD_ESTOQUE, ") +
                                   periodoEntrada + L(" FROM CPRAOPTR") + calendario_ + e.where());
         !rs.eof(); rs.proximo()) {
        Entrada x{SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1)), rs.texto(2).left(6), rs.texto(4).trimmed(),
                  ConverteNumero(c_, rs.campo(3))};
        if (!meses.contains(x.mes))
            meses << x.mes;
        entradas.append(x);
    }
    ++k.r.comandos;
    return entradas;
}

// The subcentres of the range whose routing demand belongs to a delivery planned in an
// entry's month whose primary event has the entry's order: by order, product and month.
// Only orders and products with an entry in these dates are looked up (every delivery of
// such an order and product counts): the routing demand of the month's other deliveries is
// not read.
QHash<QString, QStringList> CalculoResumo::subcentrosDasEntradas(Calculo& k, QStringList& meses)
{
    QHash<QString, QStringList> subcentrosDa;
    std::sort(meses.begin(), meses.end());
    CondicoesSql daEntrada;
    daEntrada.faixa(L("CPRAOPTR.AOPTR_DATA"), k.inicio, k.fim).e(L("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"));
    CondicoesSql d;
    d.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c_.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c_.gUnidade)
        .faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), meses.first() + L("01"), meses.last() + L("31"))
        .e(kJuncaoDemanda)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L(">="), subIni_)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L("<="), subFim_)
        .e(L("PLNAEVOR.AEVOR_EMPRESA = VNDAMSET.AMSET_EMPRESA AND PLNAEVOR.AEVOR_UNIDADE = VNDAMSET.AMSET_UNIDADE "
             " AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'OP' AND PLNAEVOR.AEVOR_NUM_EVENTO = VNDAMSET.AMSET_PRIM_EVENTO"))
        .e(L("EXISTS (SELECT 1 FROM CPRAOPTR WHERE CPRAOPTR.AOPTR_EMPRESA = PLNAEVOR.AEVOR_EMPRESA "
             " AND CPRAOPTR.AOPTR_UNIDADE = PLNAEVOR.AEVOR_UNIDADE AND CPRAOPTR.AOPTR_NUM_OP = PLNAEVOR.AEVOR_ORDEM_N "
             " AND CPRAOPTR.AOPTR_COD_ITEM = VNDAMSET.AMSET_PRODUTO") +
           daEntrada.e() + L(")"));
    for (auto rs = c_.bd().consulta(L("SELECT DISTINCT PLNAEVOR.AEVOR_ORDEM_N, VNDAMSET.AMSET_PRODUTO, ") +
                                    MesDe(c_, L("VNDAMSET.AMSET_ENTREG_PREV")) +
                                    L(", DEMANDAMSV.SUBCENTRO FROM ") + kEntregasEDemanda + L(", PLNAEVOR") + d.where());
         !rs.eof(); rs.proximo()) {
        QStringList& subs = subcentrosDa[chaveEntrada(SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1)), rs.texto(2).trimmed())];
        if (const QString sub = SemBrancosFim(rs.texto(3)); !subs.contains(sub))
            subs << sub;
    }
    ++k.r.comandos;
    return subcentrosDa;
}

// Each entry counts once for each such subcentre listed in its period.
void CalculoResumo::somaProduzido(Calculo& k, const QVector<Entrada>& entradas, const QHash<QString, QStringList>& subcentrosDa)
{
    for (const Entrada& x : std::as_const(entradas))
        for (const QString& sub : subcentrosDa.value(chaveEntrada(x.ordem, x.produto, x.mes)))
            if (const int i = k.indice.value(chave(x.periodo, sub), -1); i >= 0) {
                k.r.linhas[i].q.produzida += x.qtd;
                k.produzidoPorProduto[QString::number(i) + QLatin1Char('|') + x.produto] += x.qtd;
            }
}

void CalculoResumo::descreveSubcentros(Calculo& k)
{
    if (!descricoes_) {
        descricoes_.emplace();
        CondicoesSql s;
        s.compara(L("EMPRESA"), L("="), c_.gEmpresa).compara(L("SUBCENTRO"), L(">="), subIni_).compara(L("SUBCENTRO"), L("<="), subFim_);
        for (auto rs = c_.bd().consulta(L("SELECT SUBCENTRO, DESC_SUBCENTRO FROM GRLASBCT") + s.where()); !rs.eof(); rs.proximo())
            descricoes_->insert(SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1)));
        ++k.r.comandos;
    }
    for (SubcentroResumo& x : k.r.linhas)
        x.descricao = descricoes_->value(x.subcentro, kMsgSubcentroNaoCadastrado);
}

// The products of each listed period and subcentre over the whole period (whatever the
// filter's dates): what their deliveries ordered and what their entries put into stock, by
// product; items missing from ENGAITCD have no row.
void CalculoResumo::detalhaProdutos(Calculo& k)
{
    QVector<std::map<QString, ProdutoResumo>> produtos(k.r.linhas.size());
    CondicoesSql po;
    po.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c_.gEmpresa).compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c_.gUnidade);
    if (semanal_)
        po.e(L("VNDAMSET.AMSET_ENTREG_PREV = CPRACALE.ACALE_DATA"));
    po.faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), k.inicio, k.fim)
        .em(k.periodoEntrega, k.periodos)
        .e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .e(kJuncaoDemanda)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L(">="), subIni_)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L("<="), subFim_);
    for (auto rs = c_.bd().consulta(L("SELECT ") + k.periodoEntrega +
                                   L(", DEMANDAMSV.SUBCENTRO, VNDAMSET.AMSET_PRODUTO, ENGAITCD.AITCD_DESCRICAO, "
                                     " SUM(VNDAMSET.AMSET_QTD_ENC) FROM ") + kEntregasEDemanda + L(", ENGAITCD") +
                                   calendario_ + po.where() + L(" GROUP BY ") + k.periodoEntrega +
                                   L(", DEMANDAMSV.SUBCENTRO, VNDAMSET.AMSET_PRODUTO, ENGAITCD.AITCD_DESCRICAO"));
         !rs.eof(); rs.proximo())
        if (const int i = k.indice.value(chave(rs.texto(0), rs.texto(1)), -1); i >= 0) {
            const QString produto = SemBrancosFim(rs.texto(2));
            ProdutoResumo& x = produtos[i][produto];
            x.produto = produto;
            x.descricao = SemBrancosFim(rs.texto(3));
            x.q.encomendada += ConverteNumero(c_, rs.campo(4));
        }
    ++k.r.comandos;
    QStringList soProduzidos;
    for (auto it = k.produzidoPorProduto.cbegin(); it != k.produzidoPorProduto.cend(); ++it) {
        const int i = it.key().section(QLatin1Char('|'), 0, 0).toInt();
        const QString produto = it.key().section(QLatin1Char('|'), 1);
        if (produtos[i].count(produto) == 0 && !soProduzidos.contains(produto))
            soProduzidos << produto;
    }
    QHash<QString, QString> itens;
    if (!soProduzidos.isEmpty()) {
        CondicoesSql it;
        QStringList codigos;
        for (const QString& p : std::as_const(soProduzidos))
            codigos << Pad(p, 16);
        it.em(L("AITCD_COD_ITEM"), codigos);
        for (auto rs = c_.bd().consulta(L("SELECT AITCD_COD_ITEM, AITCD_DESCRICAO FROM ENGAITCD") + it.where()); !rs.eof(); rs.proximo())
            itens.insert(SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1)));
        ++k.r.comandos;
    }
    for (auto it = k.produzidoPorProduto.cbegin(); it != k.produzidoPorProduto.cend(); ++it) {
        const int i = it.key().section(QLatin1Char('|'), 0, 0).toInt();
        const QString produto = it.key().section(QLatin1Char('|'), 1);
        if (produtos[i].count(produto) == 0) {
            if (!itens.contains(produto))
                continue;
            produtos[i][produto] = ProdutoResumo{produto, itens.value(produto), {}};
        }
        produtos[i][produto].q.produzida += it.value();
    }
    for (int i = 0; i < k.r.linhas.size(); ++i)
        for (const auto& par : produtos[i])
            k.r.linhas[i].produtos.append(par.second);
}

} // namespace

ResumoPeriodos ResumoPorPeriodo(Contexto& c, const FiltroResumo& f) { return CalculoResumo(c, f).calcula(f.periodo, {}); }

// A period of the summary: its code and the dates of its deliveries within the filter's.
struct PeriodoResumo {
    QString codigo;
    Periodo datas;
};

struct LeituraResumo::Estado {
    Estado(Contexto& c, const FiltroResumo& f) : c(c), f(f), calculo(c, f) {}
    Contexto& c;
    const FiltroResumo f;
    CalculoResumo calculo;
    std::optional<QVector<PeriodoResumo>> periodos;
    int proximo = 0;
    int comandos = 0;

    // The periods between the first and the last delivery planned in the filter's dates, by code.
    void lePeriodos();
};

void LeituraResumo::Estado::lePeriodos()
{
    periodos.emplace();
    CondicoesSql w;
    w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("AMSET_ENTREG_PREV"), f.periodo.inicial, f.periodo.final);
    // Each bound alone, so that both engines read it from the planned date's index.
    const QString primeira = L("(SELECT MIN(AMSET_ENTREG_PREV) FROM VNDAMSET") + w.where() + L(")");
    const QString ultima = L("(SELECT MAX(AMSET_ENTREG_PREV) FROM VNDAMSET") + w.where() + L(")");
    // A period's dates within the filter's.
    const auto dentro = [this](const QString& de, const QString& ate) {
        const QString& ini = f.periodo.inicial;
        const QString& fim = f.periodo.final;
        return Periodo{ini.isEmpty() ? de : std::max(ini, de), fim.isEmpty() ? ate : std::min(fim, ate)};
    };
    if (f.tipo == TipoPeriodo::Semanal) {
        const QString semana = CodigoPeriodo(c, f.tipo, QString());
        for (auto rs = c.bd().consulta(L("SELECT ") + semana + L(", MIN(CPRACALE.ACALE_DATA), MAX(CPRACALE.ACALE_DATA) FROM CPRACALE"
                                                                  " WHERE CPRACALE.ACALE_DATA >= ") +
                                       primeira + L(" AND CPRACALE.ACALE_DATA <= ") + ultima + L(" GROUP BY ") + semana +
                                       L(" ORDER BY 1"));
             !rs.eof(); rs.proximo())
            periodos->append({rs.texto(0).trimmed(), dentro(rs.texto(1).trimmed(), rs.texto(2).trimmed())});
    } else {
        auto rs = c.bd().consulta(L("SELECT ") + primeira + L(", ") + ultima);
        const QString de = rs.eof() ? QString() : rs.texto(0).trimmed(), ate = rs.eof() ? QString() : rs.texto(1).trimmed();
        if (!de.isEmpty() && !ate.isEmpty())
            for (const QString& mes : MesesEntre(de.left(6), ate.left(6)))
                periodos->append({mes, dentro(mes + L("01"), mes + L("31"))});
    }
    ++comandos;
}

LeituraResumo::LeituraResumo(Contexto& c, const FiltroResumo& f) : e_(std::make_unique<Estado>(c, f)) {}

LeituraResumo::~LeituraResumo() = default;

int LeituraResumo::comandos() const { return e_->comandos; }

bool LeituraResumo::proximas(int, QVector<SubcentroResumo>& r)
{
    if (!e_->periodos)
        e_->lePeriodos();
    const QVector<PeriodoResumo>& periodos = *e_->periodos;
    while (e_->proximo < periodos.size()) {
        const PeriodoResumo& p = periodos[e_->proximo++];
        ResumoPeriodos x = e_->calculo.calcula(p.datas, {p.codigo});
        e_->comandos += x.comandos;
        if (!x.linhas.isEmpty()) {
            r += std::move(x.linhas);
            break;
        }
    }
    return e_->proximo < periodos.size();
}

// ---- Ordered products by sales family --------------------------------------------------------

QuantidadesFamilia& QuantidadesFamilia::operator+=(const QuantidadesFamilia& o)
{
    encomendada += o.encomendada;
    entregue += o.entregue;
    estoque += o.estoque;
    produzida += o.produzida;
    atraso += o.atraso;
    aProduzir += o.aProduzir;
    return *this;
}

bool Selecionado(const QuantidadesFamilia& q, const FiltroFamilias& f)
{
    if (!f.comNecessidade && !f.comProjetado)
        return true;
    return (f.comNecessidade && q.falta() > 0) || (f.comProjetado && q.falta() < 0);
}

SituacaoFamilias MontaSituacaoFamilias(const QVector<GrupoFamilia>& grupos, const FiltroFamilias& f)
{
    SituacaoFamilias r;
    r.leu = !grupos.isEmpty();
    QuantidadesFamilia soma;
    int mostrados = 0;
    for (int i = 0; i < grupos.size(); ++i) {
        const GrupoFamilia& g = grupos[i];
        if (Selecionado(g.q, f)) {
            if (f.detalhado && mostrados == 0 && !r.linhas.isEmpty())
                r.linhas.append(LinhaFamilia{});
            r.linhas.append(LinhaFamilia{LinhaFamilia::Tipo::Grupo, g});
            r.total += g.q;
            soma += g.q;
            ++mostrados;
        }
        const bool fimDaFamilia = i + 1 == grupos.size() || grupos[i + 1].familia != g.familia;
        if (f.detalhado && fimDaFamilia) {
            if (mostrados > 0)
                r.linhas.append(LinhaFamilia{LinhaFamilia::Tipo::Total,
                                             GrupoFamilia{g.familia, u"Total"_s, {}, g.descricaoFamilia, soma}});
            soma = {};
            mostrados = 0;
        }
    }
    return r;
}

namespace {

// The sales families of the filter's range (VNDADFIT).
CondicoesSql FamiliasDaFaixa(const FiltroFamilias& f)
{
    CondicoesSql w;
    w.compara(L("VNDADFIT.ADFIT_FAM_VENDA"), L(">="), Pad(f.familiaInicial, kLargFamilia))
        .compara(L("VNDADFIT.ADFIT_FAM_VENDA"), L("<="), Pad(f.familiaFinal, kLargFamilia));
    return w;
}

// The product `produto` (a column) has a delivery of the company and unit planned in the
// period: the planned products read once, not searched per row.
QString PlanejadoNoPeriodo(const Contexto& c, const QString& produto, const Periodo& periodo)
{
    CondicoesSql w;
    w.compara(L("ENT.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("ENT.AMSET_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("ENT.AMSET_ENTREG_PREV"), periodo.inicial, periodo.final);
    return produto + L(" IN (SELECT ENT.AMSET_PRODUTO FROM VNDAMSET ENT") + w.where() + L(")");
}

// The product `produto` (a column) has a delivery of the company and unit planned in the month
// of the date column `data` (searched by the product).
QString PlanejadoNoMes(const Contexto& c, const QString& produto, const QString& data)
{
    CondicoesSql w;
    w.compara(L("ENT.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("ENT.AMSET_UNIDADE"), L("="), c.gUnidade)
        .e(L("ENT.AMSET_PRODUTO = ") + produto)
        .e(MesDe(c, L("ENT.AMSET_ENTREG_PREV")) + L(" = ") + MesDe(c, data));
    return L("EXISTS (SELECT * FROM VNDAMSET ENT") + w.where() + L(")");
}

// The items of the families of the range (one column).
QString ItensDasFamilias(const FiltroFamilias& f)
{
    return L("SELECT VNDADFIT.ADFIT_COD_ITEM FROM VNDADFIT") + FamiliasDaFaixa(f).where();
}

} // namespace

QHash<QString, double> QtdEmAtrasoPorFamilia(Contexto& c, const FiltroFamilias& f)
{
    CondicoesSql mais = FamiliasDaFaixa(f);
    mais.e(PlanejadoNoPeriodo(c, L("VNDAMSET.AMSET_PRODUTO"), f.periodo));
    const QString sql = SqlAtraso(c, f.periodo, mais, true);
    return sql.isEmpty() ? QHash<QString, double>{} : LePorProduto(c, sql);
}

QHash<QString, double> QtdAProduzirPorFamilia(Contexto& c, const FiltroFamilias& f)
{
    CondicoesSql mais = FamiliasDaFaixa(f);
    mais.e(PlanejadoNoMes(c, L("CPRAOPSF.AOPSF_COD_ITEM"), L("CPRAOPSF.AOPSF_DATA_NEC")))
        .e(PlanejadoNoPeriodo(c, L("CPRAOPSF.AOPSF_COD_ITEM"), f.periodo));
    return LePorProduto(c, SqlAProduzir(c, f.periodo, mais, true));
}

QHash<QString, double> QtdAProduzirNoMesDaEntrega(Contexto& c, const FiltroFamilias& f)
{
    CondicoesSql mais = Entre("CPRAOPSF.AOPSF_COD_ITEM", ItensDasFamilias(f));
    mais.e(PlanejadoNoMes(c, L("CPRAOPSF.AOPSF_COD_ITEM"), L("CPRAOPSF.AOPSF_DATA_NEC")));
    return LePorProduto(c, SqlAProduzir(c, f.periodo, mais));
}

SituacaoFamilias SituacaoPorFamilia(Contexto& c, const FiltroFamilias& f)
{
    const CondicoesSql familias = FamiliasDaFaixa(f);
    // Ordered and delivered per product, read once as G (a product has one sales family, joined
    // after grouping); its products are the ones planned in the period.
    CondicoesSql entregas;
    entregas.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), f.periodo.inicial, f.periodo.final);
    // Stock of the items with a delivery planned in the period.
    const QString saldos = ModEspMPS::SqlSaldosEstoque(c, f.paraMRP ? L("DM") : L("DC"), L("SELECT G.PRODUTO FROM G"));
    // Production entries of the period of items with a delivery planned in the entry's month.
    CondicoesSql producao;
    producao.compara(L("CPRAOPTR.AOPTR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPTR.AOPTR_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("CPRAOPTR.AOPTR_DATA"), f.periodo.inicial, f.periodo.final)
        .e(L("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"))
        .e(L("VNDADFIT.ADFIT_COD_ITEM = CPRAOPTR.AOPTR_COD_ITEM"))
        .e(PlanejadoNoMes(c, L("CPRAOPTR.AOPTR_COD_ITEM"), L("CPRAOPTR.AOPTR_DATA")));
    const QString sql =
        L("WITH G AS MATERIALIZED (SELECT VNDAMSET.AMSET_PRODUTO AS PRODUTO, SUM(VNDAMSET.AMSET_QTD_ENC) AS ENC, "
          " SUM(VNDAMSET.AMSET_QTD_ENTREGUE) AS ENT FROM VNDAMSET") +
        entregas.where() +
        L(" GROUP BY VNDAMSET.AMSET_PRODUTO) SELECT VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, G.PRODUTO AS COD_ITEM, "
          " G.ENC AS ENCOMENDADA, G.ENT AS ENTREGUE, 0 AS ESTOQUE, 0 AS PRODUZIDA FROM G, VNDADFIT "
          " WHERE VNDADFIT.ADFIT_COD_ITEM = G.PRODUTO") +
        familias.e() + L(" UNION ALL SELECT VNDADFIT.ADFIT_FAM_VENDA, S.ITEM, 0, 0, S.SALDO, 0 FROM (") + saldos +
        L(") S, VNDADFIT WHERE VNDADFIT.ADFIT_COD_ITEM = S.ITEM") + familias.e() +
        L(" UNION ALL SELECT VNDADFIT.ADFIT_FAM_VENDA, CPRAOPTR.AOPTR_COD_ITEM, 0, 0, 0, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR, VNDADFIT") +
        producao.where() + familias.e() + L(" GROUP BY VNDADFIT.ADFIT_FAM_VENDA, CPRAOPTR.AOPTR_COD_ITEM");

    // Groups by family (and product), in the codes' order whatever the engine's collation.
    std::map<std::pair<QString, QString>, GrupoFamilia> lidos;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString familia = SemBrancosFim(rs.texto(0));
        const QString produto = f.detalhado ? SemBrancosFim(rs.texto(1)) : QString();
        GrupoFamilia& g = lidos[{familia, produto}];
        g.familia = familia;
        g.produto = produto;
        g.q.encomendada += ConverteNumero(c, rs.campo(2));
        g.q.entregue += ConverteNumero(c, rs.campo(3));
        g.q.estoque += ConverteNumero(c, rs.campo(4));
        g.q.produzida += ConverteNumero(c, rs.campo(5));
    }
    SituacaoFamilias vazia;
    vazia.comandos = 1;
    if (lidos.empty())
        return vazia;

    // Descriptions, late quantities and quantities to produce of all groups at once.
    QHash<QString, QString> descricoesFamilias;
    CondicoesSql faixa;
    faixa.compara(L("AFAVE_CODIGO"), L(">="), Pad(f.familiaInicial, kLargFamilia))
        .compara(L("AFAVE_CODIGO"), L("<="), Pad(f.familiaFinal, kLargFamilia));
    // Each read that does at once what was read group by group names, when it fails, what it
    // was reading (and the first code it was reading it for).
    const auto lendo = [](const char* contexto, const QString& codigo = QString()) -> QString {
        return QString::fromUtf8(contexto) + codigo;
    };
    plat::ComContexto(lendo("Erro obtendo informações de familía de vendas: ", lidos.begin()->second.familia), [&] {
        for (auto rs = c.bd().consulta(L("SELECT AFAVE_CODIGO, AFAVE_DESCRICAO FROM GRLAFAVE") + faixa.where()); !rs.eof();
             rs.proximo())
            descricoesFamilias.insert(SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1)));
    });
    int comandos = 2;
    QHash<QString, QString> descricoesItens;
    QHash<QString, double> atraso, aProduzir;
    const QString emAtraso = lendo("Erro obtendo quantidade em vendas em atraso");
    const QString produzir = lendo("Erro obtendo quantidade a produzir");
    if (f.detalhado) {
        const QString itens = ItensDasFamilias(f);
        descricoesItens = plat::ComContexto(lendo("Erro obtendo informações de código de item: ", lidos.begin()->second.produto),
                                            [&] { return DescricoesDosItens(c, itens); });
        atraso = plat::ComContexto(emAtraso, [&] { return QtdEmAtraso(c, f.periodo, itens); });
        aProduzir = plat::ComContexto(produzir, [&] { return QtdAProduzirNoMesDaEntrega(c, f); });
        comandos += 3;
    } else {
        atraso = plat::ComContexto(emAtraso, [&] { return QtdEmAtrasoPorFamilia(c, f); });
        aProduzir = plat::ComContexto(produzir, [&] { return QtdAProduzirPorFamilia(c, f); });
        comandos += 2;
    }
    QVector<GrupoFamilia> grupos;
    grupos.reserve(static_cast<int>(lidos.size()));
    for (auto& lido : lidos) {
        GrupoFamilia& g = lido.second;
        g.descricaoFamilia = descricoesFamilias.value(g.familia, kMsgFamiliaNaoCadastrada);
        const QString& k = f.detalhado ? g.produto : g.familia;
        g.descricao = f.detalhado ? descricoesItens.value(g.produto, kMsgProdutoNaoCadastrado) : g.descricaoFamilia;
        g.q.atraso = atraso.value(k);
        g.q.aProduzir = aProduzir.value(k);
        grupos.append(g);
    }
    SituacaoFamilias r = MontaSituacaoFamilias(grupos, f);
    r.comandos = comandos;
    return r;
}

} // namespace qor::analisemsv
