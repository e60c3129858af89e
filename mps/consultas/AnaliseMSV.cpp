#include "mps/consultas/AnaliseMSV.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"

namespace qor::analisemsv {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

QString ColunaData(DataEntrega d)
{
    return d == DataEntrega::Contratual ? L("VNDAMSET.AMSET_ENTRE_CONT") : L("VNDAMSET.AMSET_ENTREG_PREV");
}

// The delivery's events: the same company, unit, application, product, revision, contractual
// date and priority.
QString EventosDaEntrega()
{
    return L(" FROM PLNAEVEN WHERE VNDAMSET.AMSET_EMPRESA = PLNAEVEN.AEVEN_EMPRESA "
             " AND VNDAMSET.AMSET_UNIDADE = PLNAEVEN.AEVEN_UNIDADE "
             " AND VNDAMSET.AMSET_APLICACAO = PLNAEVEN.AEVEN_APLICACAO "
             " AND VNDAMSET.AMSET_PRODUTO = PLNAEVEN.AEVEN_PRODUTO "
             " AND VNDAMSET.AMSET_REV = PLNAEVEN.AEVEN_REV_PRODUTO "
             " AND VNDAMSET.AMSET_ENTRE_CONT = PLNAEVEN.AEVEN_DAT_ENT_P "
             " AND VNDAMSET.AMSET_PRIORIDADE = PLNAEVEN.AEVEN_PRIORIDADE ");
}

const char* const kAbertas = "VNDAMSET.AMSET_FLAGS <> 'F' AND VNDAMSET.AMSET_FLAGS <> 'E'";

inline constexpr int kLargSubcentro = 15;

// The routing demand of a subcentre and its deliveries, read from the demand's subcentre index
// first (written as a cross join, the file engine keeps that order; the server plans freely).
const QString kDemandaDoSubcentro = QStringLiteral("DEMANDAMSV CROSS JOIN VNDAMSET");

// A delivery and its routing-demand rows: the same company, unit, application, product,
// revision and contractual date.
const QString kJuncaoDemanda = QStringLiteral(
    "VNDAMSET.AMSET_EMPRESA = DEMANDAMSV.CODIGOEMP AND VNDAMSET.AMSET_UNIDADE = DEMANDAMSV.CODIGOUNIDADE "
    " AND VNDAMSET.AMSET_APLICACAO = DEMANDAMSV.APLICACAO AND VNDAMSET.AMSET_PRODUTO = DEMANDAMSV.PRODUTO "
    " AND VNDAMSET.AMSET_REV = DEMANDAMSV.REVISAO AND VNDAMSET.AMSET_ENTRE_CONT = DEMANDAMSV.PERIODO");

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
        .e(L("NOT EXISTS (SELECT * FROM CPRASQPR WHERE ASQPR_COD_ITEM = VNDAMSET.AMSET_PRODUTO)"))
        .e(L("(EXISTS (SELECT * FROM ENGAFOSC WHERE AFOSC_COD_ITEM = VNDAMSET.AMSET_PRODUTO) "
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
    const QString feita = L("EXISTS (SELECT * FROM GRLAPROC WHERE APROC_CODIGO = PLNAEVEN.AEVEN_PROCEDENCIA "
                            " AND APROC_TIPO = 'F')");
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
        .e(L("EXISTS (SELECT *") + EventosDaEntrega() + L(")"))
        .e(L("NOT EXISTS (SELECT *") + EventosDaEntrega() + L(" AND PLNAEVEN.AEVEN_QTD_NEC <> 0 AND ") +
           (f.producao ? feita : L("NOT ") + feita) + L(")"));
    return L("SELECT DISTINCT VNDAMSET.AMSET_APLICACAO AS Aplicacao, VNDAMSET.AMSET_PRODUTO AS CodigoItem, "
             " ENGAITCD.AITCD_DESCRICAO AS Descricao, VNDAMSET.AMSET_ENTRE_CONT AS Contratual, "
             " VNDAMSET.AMSET_ENTREG_PREV AS Entrega, VNDAMSET.AMSET_QTD_ENC AS QtdEncomendada, "
             " VNDAMSET.AMSET_QTD_ENTREGUE AS QtdEntregue, "
             " (VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) AS Saldo, "
             " VNDAMSET.AMSET_PRIM_EVENTO AS Evento FROM VNDAMSET, ENGAITCD, VNDADFIT ") +
           w.where() + (f.data == DataEntrega::Contratual ? L(" ORDER BY 4, 2, 1 ") : L(" ORDER BY 5, 2, 1 "));
}

namespace {

// The late and to-produce statements for the products the conditions `produtos` (on the
// product column) admit.
QString SqlAtraso(const Contexto& c, const Periodo& p, const CondicoesSql& produtos)
{
    if (p.inicial.trimmed().isEmpty())
        return {};
    CondicoesSql w;
    w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
        .compara(L("AMSET_ENTREG_PREV"), L("<"), p.inicial)
        .e(L("(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) > 0"))
        .e(L("AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"));
    return L("SELECT AMSET_PRODUTO AS PRODUTO, SUM(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) AS QTD FROM VNDAMSET") +
           w.where() + produtos.e() + L(" GROUP BY AMSET_PRODUTO");
}

QString SqlAProduzir(const Contexto& c, const Periodo& p, const CondicoesSql& produtos)
{
    CondicoesSql w;
    w.compara(L("AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AOPSF_UNIDADE"), L("="), c.gUnidade)
        .seHouver(L("AOPSF_DATA_INI"), L("<="), p.final)
        .e(L("AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"))
        .e(L("(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) > 0"));
    return L("SELECT AOPSF_COD_ITEM AS PRODUTO, SUM(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) AS QTD FROM CPRAOPSF") +
           w.where() + produtos.e() + L(" GROUP BY AOPSF_COD_ITEM");
}

CondicoesSql NaFaixa(const char* coluna, const QString& inicial, const QString& final)
{
    CondicoesSql w;
    w.faixa(L(coluna), inicial, final);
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
                            const QString& produtoFinal)
{
    return SqlAtraso(c, p, NaFaixa("AMSET_PRODUTO", produtoInicial, produtoFinal));
}

QString SqlAProduzirPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                               const QString& produtoFinal)
{
    return SqlAProduzir(c, p, NaFaixa("AOPSF_COD_ITEM", produtoInicial, produtoFinal));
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
    const CondicoesSql demanda = EntregasNaDemanda(c, subcentro, p);
    // Stock and production entries count for a product with such a delivery.
    const auto entregaDo = [&](const char* empresa, const char* unidade, const char* produto) -> QString {
        return L("EXISTS (SELECT * FROM VNDAMSET, DEMANDAMSV") + demanda.where() + L(" AND VNDAMSET.AMSET_EMPRESA = ") +
               L(empresa) + L(" AND VNDAMSET.AMSET_UNIDADE = ") + L(unidade) + L(" AND VNDAMSET.AMSET_PRODUTO = ") +
               L(produto);
    };
    const QString produtos = L("SELECT VNDAMSET.AMSET_PRODUTO FROM ") + kDemandaDoSubcentro + demanda.where();
    CondicoesSql estoque;
    estoque.compara(L("AESTQ_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AESTQ_UNIDADE"), L("="), c.gUnidade)
        .e(L("AESTQ_COD_ITEM IN (") + produtos + L(")"))
        .e(entregaDo("AESTQ_EMPRESA", "AESTQ_UNIDADE", "AESTQ_COD_ITEM") + L(")"));
    CondicoesSql producao;
    producao.compara(L("CPRAOPTR.AOPTR_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("CPRAOPTR.AOPTR_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("CPRAOPTR.AOPTR_DATA"), p.inicial, p.final)
        .e(L("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"))
        .e(L("CPRAOPTR.AOPTR_COD_ITEM IN (") + produtos + L(")"))
        .e(entregaDo("CPRAOPTR.AOPTR_EMPRESA", "CPRAOPTR.AOPTR_UNIDADE", "CPRAOPTR.AOPTR_COD_ITEM") +
           L(" AND EXISTS (SELECT * FROM PLNAEVOR WHERE PLNAEVOR.AEVOR_EMPRESA = VNDAMSET.AMSET_EMPRESA "
             " AND PLNAEVOR.AEVOR_UNIDADE = VNDAMSET.AMSET_UNIDADE AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'OP' "
             " AND PLNAEVOR.AEVOR_NUM_EVENTO = VNDAMSET.AMSET_PRIM_EVENTO "
             " AND PLNAEVOR.AEVOR_ORDEM_N = CPRAOPTR.AOPTR_NUM_OP))"));
    const QString sql =
        L("SELECT VNDAMSET.AMSET_PRODUTO AS COD_ITEM, SUM(VNDAMSET.AMSET_QTD_ENC) AS ENCOMENDADA, "
          " SUM(VNDAMSET.AMSET_QTD_ENTREGUE) AS ENTREGUE, 0 AS ESTOQUE, 0 AS PRODUZIDA FROM ") + kDemandaDoSubcentro +
        demanda.where() + L(" GROUP BY VNDAMSET.AMSET_PRODUTO UNION ALL SELECT AESTQ_COD_ITEM, 0, 0, SUM(AESTQ_QTD_ESTOQUE), 0 FROM ADMAESTQ") +
        estoque.where() + L(" GROUP BY AESTQ_COD_ITEM UNION ALL SELECT CPRAOPTR.AOPTR_COD_ITEM, 0, 0, 0, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR") +
        producao.where() + L(" GROUP BY CPRAOPTR.AOPTR_COD_ITEM ORDER BY 1");

    SituacaoSubcentro r;
    // The rows come by product code: a product's rows follow each other.
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString codigo = SemBrancosFim(rs.texto(0));
        if (r.produtos.isEmpty() || r.produtos.last().produto != codigo) {
            r.produtos.append(ProdutoEncomendado{});
            r.produtos.last().produto = codigo;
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
    // all the products listed.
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
QString CodigoPeriodo(const Contexto& c, TipoPeriodo tipo, const QString& coluna)
{
    if (tipo == TipoPeriodo::Mensal)
        return FuncaoSubstr(c) + L("(") + coluna + L(", 1, 6)");
    return L("CPRACALE.ACALE_ANO2 ") + OperadorConcat(c) + L(" ") + FuncaoSubstr(c) + L("(CPRACALE.ACALE_PERIODO, 2, 2)");
}

QString MesDe(const Contexto& c, const QString& coluna) { return FuncaoSubstr(c) + L("(") + coluna + L(", 1, 6)"); }

// The production entries of the company and unit whose order is the "OP" order of the primary
// event of a delivery of the same product planned in the entry's month, with routing demand on
// the subcentre `subcentro` (a column).
QString EntradaDeEntregaNoSubcentro(const Contexto& c, const QString& subcentro)
{
    return L("EXISTS (SELECT * FROM VNDAMSET, DEMANDAMSV, PLNAEVOR WHERE VNDAMSET.AMSET_EMPRESA = CPRAOPTR.AOPTR_EMPRESA "
             " AND VNDAMSET.AMSET_UNIDADE = CPRAOPTR.AOPTR_UNIDADE AND VNDAMSET.AMSET_PRODUTO = CPRAOPTR.AOPTR_COD_ITEM AND ") +
           MesDe(c, L("VNDAMSET.AMSET_ENTREG_PREV")) + L(" = ") + MesDe(c, L("CPRAOPTR.AOPTR_DATA")) + L(" AND ") + kJuncaoDemanda +
           L(" AND DEMANDAMSV.SUBCENTRO = ") + subcentro +
           L(" AND PLNAEVOR.AEVOR_EMPRESA = VNDAMSET.AMSET_EMPRESA AND PLNAEVOR.AEVOR_UNIDADE = VNDAMSET.AMSET_UNIDADE "
             " AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'OP' AND PLNAEVOR.AEVOR_NUM_EVENTO = VNDAMSET.AMSET_PRIM_EVENTO "
             " AND PLNAEVOR.AEVOR_ORDEM_N = CPRAOPTR.AOPTR_NUM_OP)");
}

} // namespace

ResumoPeriodos ResumoPorPeriodo(Contexto& c, const FiltroResumo& f)
{
    const bool semanal = f.tipo == TipoPeriodo::Semanal;
    const QString calendario = semanal ? L(", CPRACALE") : QString();
    const QString subIni = Pad(f.subcentroInicial, kLargSubcentro), subFim = Pad(f.subcentroFinal, kLargSubcentro);
    // Periods and subcentres of the deliveries planned in the dates.
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa).compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade);
    if (semanal)
        w.e(L("VNDAMSET.AMSET_ENTREG_PREV = CPRACALE.ACALE_DATA"));
    w.faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), f.periodo.inicial, f.periodo.final)
        .e(kJuncaoDemanda)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L(">="), subIni)
        .compara(L("DEMANDAMSV.SUBCENTRO"), L("<="), subFim);
    const QString periodoEntrega = CodigoPeriodo(c, f.tipo, L("VNDAMSET.AMSET_ENTREG_PREV"));
    const QString principal = L("SELECT ") + periodoEntrega + L(" AS PERIODO, DEMANDAMSV.SUBCENTRO AS SUBCENTRO, "
                                                                 " SUM(VNDAMSET.AMSET_QTD_ENC) AS ENCOMENDADA FROM VNDAMSET, DEMANDAMSV") +
                              calendario + w.where() + L(" GROUP BY ") + periodoEntrega + L(", DEMANDAMSV.SUBCENTRO");
    ResumoPeriodos r;
    QHash<QString, int> indice; // period and subcentre -> row
    const auto chave = [](const QString& p, const QString& s) -> QString { return p.trimmed() + QLatin1Char('|') + SemBrancosFim(s); };
    for (auto rs = c.bd().consulta(principal + L(" ORDER BY 1, 2")); !rs.eof(); rs.proximo()) {
        SubcentroResumo x;
        x.periodo = rs.texto(0).trimmed();
        x.subcentro = SemBrancosFim(rs.texto(1));
        x.q.encomendada = ConverteNumero(c, rs.campo(2));
        indice.insert(chave(x.periodo, x.subcentro), static_cast<int>(r.linhas.size()));
        r.linhas.append(x);
    }
    ++r.comandos;
    if (r.linhas.isEmpty())
        return r;

    // What the entries of each listed period put into stock for each listed subcentre.
    const QString periodoEntrada = CodigoPeriodo(c, f.tipo, L("CPRAOPTR.AOPTR_DATA"));
    CondicoesSql e;
    e.compara(L("CPRAOPTR.AOPTR_EMPRESA"), L("="), c.gEmpresa).compara(L("CPRAOPTR.AOPTR_UNIDADE"), L("="), c.gUnidade);
    if (semanal)
        e.e(L("CPRAOPTR.AOPTR_DATA = CPRACALE.ACALE_DATA"));
    e.e(L("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"))
        .e(periodoEntrada + L(" = X.PERIODO"))
        .e(EntradaDeEntregaNoSubcentro(c, L("X.SUBCENTRO")));
    const QString pares = L("(") + principal + L(") X");
    for (auto rs = c.bd().consulta(L("SELECT X.PERIODO, X.SUBCENTRO, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) FROM ") + pares +
                                   L(", CPRAOPTR") + calendario + e.where() + L(" GROUP BY X.PERIODO, X.SUBCENTRO"));
         !rs.eof(); rs.proximo())
        if (const int i = indice.value(chave(rs.texto(0), rs.texto(1)), -1); i >= 0)
            r.linhas[i].q.produzida += ConverteNumero(c, rs.campo(2));
    ++r.comandos;

    QHash<QString, QString> descricoes;
    CondicoesSql s;
    s.compara(L("EMPRESA"), L("="), c.gEmpresa).compara(L("SUBCENTRO"), L(">="), subIni).compara(L("SUBCENTRO"), L("<="), subFim);
    for (auto rs = c.bd().consulta(L("SELECT SUBCENTRO, DESC_SUBCENTRO FROM GRLASBCT") + s.where()); !rs.eof(); rs.proximo())
        descricoes.insert(SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1)));
    ++r.comandos;
    for (SubcentroResumo& x : r.linhas)
        x.descricao = descricoes.value(x.subcentro, kMsgSubcentroNaoCadastrado);
    if (!f.detalhado)
        return r;

    // The products of each listed period and subcentre over the whole period: ordered, then
    // produced, by product.
    CondicoesSql po;
    po.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa).compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade);
    if (semanal)
        po.e(L("VNDAMSET.AMSET_ENTREG_PREV = CPRACALE.ACALE_DATA"));
    po.e(periodoEntrega + L(" = X.PERIODO"))
        .e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .e(kJuncaoDemanda)
        .e(L("DEMANDAMSV.SUBCENTRO = X.SUBCENTRO"));
    CondicoesSql pp = e;
    pp.e(L("CPRAOPTR.AOPTR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    const QString produtos =
        L("SELECT X.PERIODO, X.SUBCENTRO, VNDAMSET.AMSET_PRODUTO AS PRODUTO, ENGAITCD.AITCD_DESCRICAO AS DESCITEM, "
          " SUM(VNDAMSET.AMSET_QTD_ENC) AS ENCOMENDADA, 0 AS PRODUZIDA FROM ") + pares +
        L(", VNDAMSET, DEMANDAMSV, ENGAITCD") + calendario + po.where() +
        L(" GROUP BY X.PERIODO, X.SUBCENTRO, VNDAMSET.AMSET_PRODUTO, ENGAITCD.AITCD_DESCRICAO UNION ALL "
          " SELECT X.PERIODO, X.SUBCENTRO, CPRAOPTR.AOPTR_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, 0, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) FROM ") +
        pares + L(", CPRAOPTR, ENGAITCD") + calendario + pp.where() +
        L(" GROUP BY X.PERIODO, X.SUBCENTRO, CPRAOPTR.AOPTR_COD_ITEM, ENGAITCD.AITCD_DESCRICAO ORDER BY 1, 2, 3");
    for (auto rs = c.bd().consulta(produtos); !rs.eof(); rs.proximo()) {
        const int i = indice.value(chave(rs.texto(0), rs.texto(1)), -1);
        if (i < 0)
            continue;
        QVector<ProdutoResumo>& lista = r.linhas[i].produtos;
        const QString produto = SemBrancosFim(rs.texto(2));
        if (lista.isEmpty() || lista.last().produto != produto)
            lista.append(ProdutoResumo{produto, SemBrancosFim(rs.texto(3)), {}});
        lista.last().q.encomendada += ConverteNumero(c, rs.campo(4));
        lista.last().q.produzida += ConverteNumero(c, rs.campo(5));
    }
    ++r.comandos;
    return r;
}

} // namespace qor::analisemsv
