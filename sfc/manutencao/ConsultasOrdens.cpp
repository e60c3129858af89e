#include "sfc/manutencao/ConsultasOrdens.h"

#include "common/base/Sql.h"

namespace qor::ManutencaoOP {

namespace {

const QString kZeros = QStringLiteral("'00000000'");

// The received quantity of the order row in scope: its stock receipts other than zero summed.
const QString kRecebida = QStringLiteral(
    "COALESCE((SELECT SUM(AOPTR_QTD_ESTOQUE) FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA"
    " AND AOPTR_UNIDADE = AOPSF_UNIDADE AND AOPTR_NUM_OP = AOPSF_NUM_OP AND AOPTR_QTD_ESTOQUE <> 0), 0)");

const QString kColunas = QStringLiteral(
    "AOPSF_NUM_OP AS OP, AOPSF_COD_ITEM AS COD_ITEM, AITCD_DESCRICAO AS DESCITEM, AOPSF_DATA_INI AS DataIni,"
    " AOPSF_HORA_INI AS HoraIni, AOPSF_DATA_NEC AS Necessidade, AOPSF_QTD_FABRICAR AS PRODUZIR, ");

const QString kFimColunas = QStringLiteral(" AS PRODUZIDA, AOPSF_DATA_EFET AS Processo, AOPSF_DATA_TER AS Encerrada");

// The conditions of the listed orders on the order table named by prefixo ("" or "O.").
CondicoesSql CondicoesLista(const Contexto& c, const FiltroLista& f, const QString& p)
{
    CondicoesSql w;
    w.compara(p + QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(p + QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(p + QStringLiteral("AOPSF_COD_ITEM"), QStringLiteral(">="), f.itemIni)
        .compara(p + QStringLiteral("AOPSF_COD_ITEM"), QStringLiteral("<="), f.itemFim)
        .compara(p + QStringLiteral("AOPSF_APLICACAO"), QStringLiteral(">="), f.aplicacaoIni)
        .compara(p + QStringLiteral("AOPSF_APLICACAO"), QStringLiteral("<="), f.aplicacaoFim)
        .faixa(p + QStringLiteral("AOPSF_DATA_INI"), f.inicioIni, f.inicioFim)
        .faixa(p + QStringLiteral("AOPSF_DATA_NEC"), f.necessidadeIni, f.necessidadeFim);
    if (f.abertas && !f.emProcesso)
        w.e(p + QStringLiteral("AOPSF_DATA_EFET = ") + kZeros);
    else if (f.emProcesso && !f.abertas)
        w.e(p + QStringLiteral("AOPSF_DATA_EFET <> ") + kZeros);
    w.e(p + QStringLiteral("AOPSF_DATA_ENC = ") + kZeros + QStringLiteral(" AND ") + p +
        QStringLiteral("AOPSF_DATA_TER = ") + kZeros);
    return w;
}

} // namespace

QString SqlListaOrdens(const Contexto& c, const FiltroLista& f)
{
    CondicoesSql w = CondicoesLista(c, f, QString());
    w.e(QStringLiteral("AOPSF_COD_ITEM = AITCD_COD_ITEM"));
    return QStringLiteral("SELECT AOPSF_APLICACAO AS APLICACAO, ") + kColunas + kRecebida + kFimColunas +
           QStringLiteral(" FROM CPRAOPSF, ENGAITCD") + w.where() +
           QStringLiteral(" ORDER BY AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_NUM_OP");
}

QString SqlDerivadas(const Contexto& c, const FiltroLista& f)
{
    CondicoesSql origem = CondicoesLista(c, f, QStringLiteral("O."));
    origem.e(QStringLiteral("O.AOPSF_COD_ITEM = I.AITCD_COD_ITEM"));
    CondicoesSql w;
    w.compara(QStringLiteral("G.CODIGOEMP"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("G.CODIGOUNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("G.OP <> G.OPORIGEM AND AOPSF_EMPRESA = G.CODIGOEMP AND AOPSF_UNIDADE = G.CODIGOUNIDADE"
                          " AND AOPSF_NUM_OP = G.OP AND AOPSF_COD_ITEM = AITCD_COD_ITEM"))
        .e(QStringLiteral("G.OPORIGEM IN (SELECT O.AOPSF_NUM_OP FROM CPRAOPSF O, ENGAITCD I") + origem.where() +
           QStringLiteral(")"));
    return QStringLiteral("SELECT G.OPORIGEM AS OPORIGEM, ") + kColunas + kRecebida + kFimColunas +
           QStringLiteral(" FROM GERAOPMPS G, CPRAOPSF, ENGAITCD") + w.where() +
           QStringLiteral(" ORDER BY G.OPORIGEM, AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_NUM_OP");
}

QString SqlAplicacoesComOP(const Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM GRLAAPLC"
                          " WHERE EXISTS (SELECT 1 FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           QStringLiteral(" AND AOPSF_APLICACAO = AAPLC_CODIGO) ORDER BY 1");
}

QString SqlOrdensComOperacaoNaFaixa(const Contexto& c, const QString& subcentroIni, const QString& subcentroFim)
{
    // The orders of the range read once (a correlated look per order would walk the subcentre
    // index for every order).
    return QStringLiteral("AOPSF_NUM_OP IN (SELECT AOPFO_NUM_OP FROM CPRAOPFO WHERE AOPFO_EMPRESA = ") + SqlTexto(c.gEmpresa) +
           QStringLiteral(" AND AOPFO_UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" AND AOPFO_SUBCENTRO >= ") +
           SqlTexto(subcentroIni) + QStringLiteral(" AND AOPFO_SUBCENTRO <= ") + SqlTexto(subcentroFim) + QStringLiteral(")");
}

QString SqlListaEfetivacao(const Contexto& c, const FiltroEfetivacao& f)
{
    CondicoesSql w;
    w.compara(QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("AOPSF_DATA_INI"), QStringLiteral(">="), f.inicioIni)
        .compara(QStringLiteral("AOPSF_DATA_INI"), QStringLiteral("<="), f.inicioFim)
        .e(QStringLiteral("AOPSF_COD_ITEM = AITCD_COD_ITEM AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                          " AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0"))
        .e(SqlOrdensComOperacaoNaFaixa(c, f.subcentroIni, f.subcentroFim))
        .e(QStringLiteral("NOT EXISTS (SELECT 1 FROM CSTACALO WHERE ACALO_EMPRESA = AOPSF_EMPRESA"
                          " AND ACALO_UNIDADE = AOPSF_UNIDADE AND ACALO_NUM_OP = AOPSF_NUM_OP)"))
        .e(QStringLiteral("NOT EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA"
                          " AND AOPTR_UNIDADE = AOPSF_UNIDADE AND AOPTR_NUM_OP = AOPSF_NUM_OP)"));
    return QStringLiteral("SELECT AOPSF_NUM_OP AS OP, AITCD_COD_ITEM AS Produto, AITCD_DESCRICAO AS Descricao,"
                          " AOPSF_DATA_INI AS DataIni, AOPSF_HORA_INI AS HoraIni,"
                          " AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD AS Quantidade, AOPSF_DATA_NEC AS Necessidade,"
                          " AOPSF_DATA_EFET AS Efetivacao FROM ENGAITCD, CPRAOPSF") +
           w.where() + QStringLiteral(" ORDER BY AOPSF_NUM_OP");
}

QString SqlSubcentrosComOP(const Contexto& c)
{
    return QStringLiteral("SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT"
                          " WHERE GRLASBCT.EMPRESA = ") +
           SqlTexto(c.gEmpresa) +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM CPRAOPFO, CPRAOPSF WHERE CPRAOPFO.AOPFO_EMPRESA = GRLASBCT.EMPRESA"
                          " AND CPRAOPFO.AOPFO_UNIDADE = ") +
           SqlTexto(c.gUnidade) +
           QStringLiteral(" AND CPRAOPFO.AOPFO_SUBCENTRO = GRLASBCT.SUBCENTRO AND CPRAOPSF.AOPSF_EMPRESA = CPRAOPFO.AOPFO_EMPRESA"
                          " AND CPRAOPSF.AOPSF_UNIDADE = CPRAOPFO.AOPFO_UNIDADE AND CPRAOPSF.AOPSF_NUM_OP = CPRAOPFO.AOPFO_NUM_OP)"
                          " ORDER BY 1");
}

QString StatusOP(const QString& dataEfetivacao, const QString& dataTermino)
{
    auto marcada = [](const QString& d) { return !d.trimmed().isEmpty() && d.trimmed() != QLatin1String("00000000"); };
    if (marcada(dataTermino))
        return QStringLiteral("EN");
    if (marcada(dataEfetivacao))
        return QStringLiteral("PR");
    return QStringLiteral("AB");
}

QString HoraTela(const QString& hora)
{
    return hora.left(2).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
           hora.mid(2, 2).rightJustified(2, QLatin1Char('0'));
}

} // namespace qor::ManutencaoOP
