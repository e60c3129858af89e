#include "mps/msv/ConsultasMSV.h"

#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"

#include <QLocale>

namespace qor::ModMSV {

namespace {

QString Cond(const QString& coluna, const QString& op, const QString& valor)
{
    return QStringLiteral("  AND  ") + coluna + QLatin1Char(' ') + op + QLatin1Char(' ') + SqlTexto(valor) +
           QLatin1Char(' ');
}

} // namespace

// ---- Open deliveries --------------------------------------------------------------------------

QString SqlEntregasAbertas(Contexto& c, const FiltroEntregas& f)
{
    QString sql = QStringLiteral(
        "SELECT VNDAMSET.AMSET_APLICACAO AS Aplicacao, ENGAITCD.AITCD_COD_ITEM AS CodigoItem, "
        "ENGAITCD.AITCD_DESCRICAO AS Descricao, VNDAMSET.AMSET_ENTREG_PREV AS Entrega, ") +
        QStringLiteral("(VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE)") + QStringLiteral(
        " AS Quantidade, VNDAMSET.AMSET_REV AS Revisao, "
        "VNDAMSVN.AMSVN_TIPO_EMP AS TipoEmpresa, VNDAMSVN.AMSVN_CLIENTE AS CodigoEmpresa, "
        "VNDAMSET.AMSET_ENTRE_CONT AS Contratual, VNDAMSET.AMSET_PRIORIDADE AS Prioridade "
        " FROM VNDAMSVN, VNDAMSET, ENGAITCD ");
    CondicoesSql w;
    w.compara(QStringLiteral("VNDAMSET.AMSET_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDAMSET.AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("VNDAMSET.AMSET_PRODUTO"), QStringLiteral(">="), f.produtoInicial)
        .compara(QStringLiteral("VNDAMSET.AMSET_PRODUTO"), QStringLiteral("<="), f.produtoFinal)
        .faixa(QStringLiteral("VNDAMSET.AMSET_ENTREG_PREV"), DataSql(f.entregaInicial.trimmed()),
               DataSql(f.entregaFinal.trimmed()))
        .e(QStringLiteral("AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .e(QStringLiteral("AMSET_FLAGS <> 'F'"))
        .e(QStringLiteral("AMSET_FLAGS <> 'E'"))
        .e(QStringLiteral("AMSET_EMPRESA = AMSVN_EMPRESA"))
        .e(QStringLiteral("AMSET_UNIDADE = AMSVN_UNIDADE"))
        .e(QStringLiteral("AMSET_APLICACAO = AMSVN_APLICACAO"))
        .e(QStringLiteral("AMSET_PRODUTO = AMSVN_PRODUTO"))
        .e(QStringLiteral("AMSET_REV = AMSVN_REV"));
    // By the delivery's own columns (the item's code is its product): SQLite then walks the
    // deliveries by product and sorts only each product's, so the first rows come at once.
    sql += w.where() + QStringLiteral(" ORDER BY VNDAMSET.AMSET_PRODUTO, VNDAMSET.AMSET_ENTREG_PREV, VNDAMSET.AMSET_APLICACAO ");
    return sql;
}

QString SqlProdutosComEntregas(Contexto& c)
{
    return QStringLiteral(" SELECT DISTINCT VNDAMSET.AMSET_PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME ") +
           QStringLiteral(" FROM VNDAMSET, ENGAITCD ") + QStringLiteral(" WHERE VNDAMSET.AMSET_EMPRESA   = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" ") + QStringLiteral("  AND  VNDAMSET.AMSET_UNIDADE   = ") +
           SqlTexto(c.gUnidade) + QStringLiteral(" ") + QStringLiteral("  AND  VNDAMSET.AMSET_FLAGS <> 'E' ") +
           QStringLiteral("  AND  VNDAMSET.AMSET_FLAGS <> 'F' ") +
           QStringLiteral("  AND  VNDAMSET.AMSET_PRODUTO  = AITCD_COD_ITEM ") + QStringLiteral(" ORDER BY 1 ");
}

void LeEntregasAbertas(Contexto& c, const FiltroEntregas& f, const std::function<void(const LinhaEntregaAberta&)>& linha)
{
    auto rs = c.bd().consulta(SqlEntregasAbertas(c, f));
    for (; !rs.eof(); rs.proximo()) {
        LinhaEntregaAberta l;
        l.aberto = ConverteNumero(c, rs.campo(QStringLiteral("Quantidade")));
        const QString entrega = rs.texto(QStringLiteral("Entrega"));
        l.celulas = QStringList{rs.texto(QStringLiteral("Aplicacao")),
                                rs.texto(QStringLiteral("CodigoItem")),
                                rs.texto(QStringLiteral("Descricao")),
                                DataBarras(entrega),
                                NumeroTela(l.aberto, 2),
                                rs.texto(QStringLiteral("Revisao")),
                                rs.texto(QStringLiteral("TipoEmpresa")),
                                rs.texto(QStringLiteral("CodigoEmpresa")),
                                rs.texto(QStringLiteral("Contratual")),
                                rs.texto(QStringLiteral("Prioridade")),
                                entrega,
                                NumeroSimples(l.aberto, 2)};
        linha(l);
    }
}

QString LinhaRelatorioEntregas(const QString& aplicacao, const QString& produto, const QString& descricao,
                               const QString& entrega, const QString& quantidade)
{
    QString l;
    Coloca(l, 1, aplicacao);
    Coloca(l, 17, produto);
    Coloca(l, 34, descricao);
    Coloca(l, 92, entrega);
    Coloca(l, 105, quantidade.rightJustified(16, QLatin1Char(' ')));
    return l;
}

QString LinhaFiltroRelatorio(const QString& ini, const QString& fim, const QString& prodIni, const QString& prodFim)
{
    const auto fmt = [](const QString& d) { return DataBarras(DataSql(d)); };
    const bool temIni = !ini.trimmed().isEmpty(), temFim = !fim.trimmed().isEmpty();
    QString l;
    if (temIni && temFim)
        l = QStringLiteral("ENTREGA DE: ") + fmt(ini) + QStringLiteral(" ATÉ ") + fmt(fim);
    else if (temIni)
        l = QStringLiteral("ENTREGA A PARTIR DE: ") + fmt(ini);
    else if (temFim)
        l = QStringLiteral("ENTREGA ATÉ: ") + fmt(fim);
    Coloca(l, l.isEmpty() ? 1 : 40, QStringLiteral("PRODUTO DE: ") + prodIni + QStringLiteral(" ATÉ ") + prodFim);
    return l;
}

// ---- Copy -----------------------------------------------------------------------------------------

QString SqlOrigemCopia(Contexto& c, const FiltroCopia& f)
{
    QString sql = QStringLiteral("SELECT AMSET_PRODUTO AS PRODUTO, AMSET_REV AS REVISAO, AITCD_DESCRICAO AS DESCPROD, ") +
                  QStringLiteral("SUM(AMSET_QTD_ENC)") + QStringLiteral(" AS QUANTIDADE FROM VNDAMSET, ENGAITCD ");
    sql += QStringLiteral(" WHERE AMSET_EMPRESA   = ") + SqlTexto(c.gEmpresa) + QLatin1Char(' ');
    sql += Cond(QStringLiteral("AMSET_UNIDADE  "), QStringLiteral("="), c.gUnidade);
    sql += Cond(QStringLiteral("AMSET_APLICACAO"), QStringLiteral("="), f.aplicacao);
    sql += Cond(QStringLiteral("AMSET_PRODUTO  "), QStringLiteral(">="), f.produtoInicial);
    sql += Cond(QStringLiteral("AMSET_PRODUTO  "), QStringLiteral("<="), f.produtoFinal);
    sql += Cond(QStringLiteral("AMSET_REV      "), QStringLiteral(">="), f.revisaoInicial);
    sql += Cond(QStringLiteral("AMSET_REV      "), QStringLiteral("<="), f.revisaoFinal);
    if (!f.entregaInicial.trimmed().isEmpty())
        sql += Cond(QStringLiteral("AMSET_ENTRE_CONT"), QStringLiteral(">="), DataSql(f.entregaInicial));
    if (!f.entregaFinal.trimmed().isEmpty())
        sql += Cond(QStringLiteral("AMSET_ENTRE_CONT"), QStringLiteral("<="), DataSql(f.entregaFinal));
    sql += QStringLiteral("  AND  AMSET_PRODUTO   = AITCD_COD_ITEM "
                          " GROUP BY AMSET_PRODUTO, AMSET_REV, AITCD_DESCRICAO "
                          " HAVING SUM(AMSET_QTD_ENC) IS NOT NULL "
                          " ORDER BY AMSET_PRODUTO, AMSET_REV ");
    return sql;
}

QString SqlAplicacoesComMSV(Contexto& c)
{
    return QStringLiteral(" SELECT DISTINCT AMSVN_APLICACAO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME ") +
           QStringLiteral(" FROM VNDAMSVN, GRLAAPLC ") + QStringLiteral(" WHERE AMSVN_EMPRESA   = ") +
           SqlTexto(c.gEmpresa) + QLatin1Char(' ') + Cond(QStringLiteral("AMSVN_UNIDADE  "), QStringLiteral("="), c.gUnidade) +
           QStringLiteral("  AND  AMSVN_APLICACAO = GRLAAPLC.AAPLC_CODIGO ") + QStringLiteral(" ORDER BY 1 ");
}

QString SqlAplicacaoPermiteMSV(Contexto& c, const QString& aplicacao)
{
    return QStringLiteral(" SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT ") +
           QStringLiteral(" WHERE  AAPLC_CODIGO      = ") + SqlTexto(aplicacao) + QStringLiteral(" ") +
           QStringLiteral("  AND   AAPLC_ENCERRADA   = 'N' ") + QStringLiteral("  AND   AAPDT_EMPRESA     = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" ") + QStringLiteral("  AND   AAPDT_UNIDADE     = ") +
           SqlTexto(c.gUnidade) + QStringLiteral(" ") + QStringLiteral("  AND   AAPDT_APLICACAO   = AAPLC_CODIGO ") +
           QStringLiteral("  AND   AAPDT_PERMITE_MSV = 'S' ");
}

std::optional<QString> DescricaoAplicacao(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ") +
                              SqlTexto(aplicacao) + QStringLiteral(" "));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0);
}

std::optional<QString> AplicacaoPlanejamento(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT APLICACAO_ESTQ FROM GRLAPPLN WHERE EMPRESA = ") +
                              SqlTexto(c.gEmpresa) + QStringLiteral(" AND UNIDADE = ") + SqlTexto(c.gUnidade));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0);
}

std::optional<AplicacaoDescrita> AplicacaoPlanejamentoDescrita(Contexto& c)
{
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT GRLAPPLN.APLICACAO_ESTQ, GRLAAPLC.AAPLC_DESCRICAO FROM GRLAAPLC, GRLAPPLN"
                       " WHERE GRLAPPLN.EMPRESA = ") +
        SqlTexto(c.gEmpresa) + QStringLiteral(" AND GRLAPPLN.UNIDADE = ") + SqlTexto(c.gUnidade) +
        QStringLiteral(" AND GRLAAPLC.AAPLC_CODIGO = GRLAPPLN.APLICACAO_ESTQ"));
    if (rs.eof())
        return std::nullopt;
    return AplicacaoDescrita{rs.texto(0), rs.texto(1)};
}

std::optional<ItemDaUnidade> BuscaItemDaUnidade(Contexto& c, const QString& produto)
{
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT AITCD_DESCRICAO, AITDT_RV_LIB, AITCD_UNID_MEDIDA, AITDT_PROCEDENCIA FROM ENGAITDT, ENGAITCD"
                       " WHERE ENGAITCD.AITCD_COD_ITEM = ") +
        SqlTexto(produto) + QStringLiteral(" AND ENGAITDT.AITDT_EMPRESA = ") + SqlTexto(c.gEmpresa) +
        QStringLiteral(" AND ENGAITDT.AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
        QStringLiteral(" AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    if (rs.eof())
        return std::nullopt;
    return ItemDaUnidade{rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)};
}

std::optional<QString> DescricaoAplicacaoPermiteMSV(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(SqlAplicacaoPermiteMSV(c, aplicacao));
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0);
}

bool AplicacaoTemMSV(Contexto& c, const QString& aplicacao)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM VNDAMSVN WHERE AMSVN_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                              QStringLiteral(" AND AMSVN_UNIDADE = ") + SqlTexto(c.gUnidade) +
                              QStringLiteral(" AND AMSVN_APLICACAO = ") + SqlTexto(aplicacao) + QStringLiteral(" "));
    return !rs.eof();
}

QString SqlProdutosComMSV(Contexto& c, const QString& aplicacao)
{
    QString sql = QStringLiteral(" SELECT DISTINCT AMSVN_PRODUTO AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME ") +
                  QStringLiteral(" FROM VNDAMSVN, ENGAITCD ") + QStringLiteral(" WHERE AMSVN_EMPRESA   = ") +
                  SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
                  Cond(QStringLiteral("AMSVN_UNIDADE  "), QStringLiteral("="), c.gUnidade);
    if (!aplicacao.trimmed().isEmpty())
        sql += Cond(QStringLiteral("AMSVN_APLICACAO"), QStringLiteral("="), Limpo(aplicacao, kLargAplicacao));
    return sql + QStringLiteral("  AND  AMSVN_PRODUTO   = ENGAITCD.AITCD_COD_ITEM ") + QStringLiteral(" ORDER BY 1 ");
}

QString SqlRevisoesComMSV(Contexto& c, const QString& aplicacao, const QString& produtoInicial,
                          const QString& produtoFinal)
{
    QString sql = QStringLiteral(" SELECT DISTINCT AMSVN_REV AS CODIGO, ' ' AS NOME ") +
                  QStringLiteral(" FROM VNDAMSVN ") + QStringLiteral(" WHERE AMSVN_EMPRESA   = ") +
                  SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
                  Cond(QStringLiteral("AMSVN_UNIDADE  "), QStringLiteral("="), c.gUnidade);
    if (!aplicacao.trimmed().isEmpty())
        sql += Cond(QStringLiteral("AMSVN_APLICACAO"), QStringLiteral("="), Limpo(aplicacao, kLargAplicacao));
    sql += Cond(QStringLiteral("AMSVN_PRODUTO  "), QStringLiteral(">="), produtoInicial);
    sql += Cond(QStringLiteral("AMSVN_PRODUTO  "), QStringLiteral("<="), produtoFinal);
    return sql + QStringLiteral(" ORDER BY 1 ");
}

QList<LinhaCopia> LeOrigemCopia(Contexto& c, const FiltroCopia& f)
{
    QList<LinhaCopia> r;
    auto rs = c.bd().consulta(SqlOrigemCopia(c, f));
    for (; !rs.eof(); rs.proximo()) {
        if (rs.nulo(QStringLiteral("QUANTIDADE")))
            continue;
        r.append({rs.texto(QStringLiteral("PRODUTO")), rs.texto(QStringLiteral("REVISAO")),
                  rs.texto(QStringLiteral("DESCPROD")), ConverteNumero(c, rs.campo(QStringLiteral("QUANTIDADE"))), {}});
    }
    return r;
}

QString CopiaProdutosMSV(Contexto& c, const QString& aplicacaoOrigem, const QString& aplicacaoDestino,
                         const QString& dataContratual, QList<LinhaCopia>& linhas)
{
    const PadroesEntrega opcoes = OpcoesMRP(c);
    QString recusa;
    for (LinhaCopia& l : linhas) {
        const ResultadoCopia feito = CopiaProdutoMSV(c, aplicacaoOrigem, aplicacaoDestino, l.produto, l.revisao,
                                                     l.quantidade, dataContratual, opcoes);
        l.nota = feito == ResultadoCopia::JaPossuiMSV       ? kMsgJaPossuiMSV
                 : feito == ResultadoCopia::JaExisteEntrega ? kMsgJaExisteEntrega
                                                            : QString();
        if (recusa.isEmpty() && feito == ResultadoCopia::Bloqueado)
            recusa = kMsgRegistroBloqueado;
        else if (recusa.isEmpty() && feito == ResultadoCopia::Recusado)
            recusa = kMsgCopiaRecusada;
    }
    return recusa;
}

ResultadoCopia CopiaProdutoMSV(Contexto& c, const QString& aplicacaoOrigem, const QString& aplicacaoDestino,
                               const QString& produto, const QString& revisao, double quantidade,
                               const QString& dataContratual, const PadroesEntrega& opcoesMRP)
{
    if (ExisteCabecalho(c, aplicacaoDestino, produto, revisao))
        return ResultadoCopia::JaPossuiMSV;
    {
        auto rs = c.bd().consulta(SqlEntregasDoCabecalho(c, aplicacaoDestino, produto, revisao) +
                                  Cond(QStringLiteral("AMSET_ENTRE_CONT"), QStringLiteral("="), dataContratual));
        if (!rs.eof())
            return ResultadoCopia::JaExisteEntrega;
    }
    Cabecalho cab;
    cab.tipoEmpresa.clear();
    cab.cliente.clear();
    cab.responsavel.clear();
    cab.afm.clear();
    cab.codigoProjeto.clear();
    {
        auto rs = c.bd().consulta(
            QStringLiteral("SELECT AMSVN_TIPO_EMP AS TIPOEMPRESA, AMSVN_CLIENTE AS CODIGOEMPRESA, "
                           "AMSVN_RESPONSAVEL AS RESPONSAVEL, AMSVN_AFM AS AFM, AMSVN_COD_PROJETO AS CODPROJETO "
                           " FROM VNDAMSVN ") +
            QStringLiteral(" WHERE AMSVN_EMPRESA   = ") + SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
            Cond(QStringLiteral("AMSVN_UNIDADE  "), QStringLiteral("="), c.gUnidade) +
            Cond(QStringLiteral("AMSVN_APLICACAO"), QStringLiteral("="), Limpo(aplicacaoOrigem, kLargAplicacao)) +
            Cond(QStringLiteral("AMSVN_PRODUTO  "), QStringLiteral("="), Limpo(produto, kLargProduto)) +
            Cond(QStringLiteral("AMSVN_REV      "), QStringLiteral("="), Limpo(revisao, kLargRevisao)));
        if (!rs.eof()) {
            cab.tipoEmpresa = rs.texto(QStringLiteral("TIPOEMPRESA"));
            cab.cliente = rs.texto(QStringLiteral("CODIGOEMPRESA"));
            cab.responsavel = rs.texto(QStringLiteral("RESPONSAVEL"));
            cab.afm = rs.texto(QStringLiteral("AFM"));
            cab.codigoProjeto = rs.texto(QStringLiteral("CODPROJETO"));
        }
    }
    PadroesEntrega pad = opcoesMRP;
    {
        auto rs = c.bd().consulta(QStringLiteral("SELECT AMSET_MOEDA AS MOEDA FROM VNDAMSET ") +
                                  QStringLiteral(" WHERE AMSET_EMPRESA   = ") + SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
                                  Cond(QStringLiteral("AMSET_UNIDADE  "), QStringLiteral("="), c.gUnidade) +
                                  Cond(QStringLiteral("AMSET_APLICACAO"), QStringLiteral("="),
                                       Limpo(aplicacaoOrigem, kLargAplicacao)) +
                                  Cond(QStringLiteral("AMSET_PRODUTO  "), QStringLiteral("="), Limpo(produto, kLargProduto)) +
                                  Cond(QStringLiteral("AMSET_REV      "), QStringLiteral("="), Limpo(revisao, kLargRevisao)));
        pad.moeda = rs.eof() ? QString() : rs.texto(QStringLiteral("MOEDA"));
    }
    const Entrega e = NovaEntrega(ChaveEntrega{aplicacaoDestino, produto, revisao, dataContratual, QStringLiteral("0")},
                                  quantidade, dataContratual, pad);
    try {
        switch (IncluiEntrega(c, e, cab)) {
        case Resultado::Gravado:
            return ResultadoCopia::Copiado;
        case Resultado::FalhaBiblioteca:
            return ResultadoCopia::FalhaBiblioteca;
        default:
            return ResultadoCopia::Recusado;
        }
    } catch (const plat::Erro& erro) {
        if (erro.numero() == plat::ErroRegistroBloqueado)
            return ResultadoCopia::Bloqueado;
        if (ErroExclusaoRecusada(erro) || erro.numero() == plat::ErroChaveDuplicada)
            return ResultadoCopia::Recusado;
        throw;
    }
}

// ---- Versions -------------------------------------------------------------------------------------

Versao BuscaVersao(Contexto& c, const QString& codigo)
{
    Versao v;
    auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM VERSAOPMMPS WHERE EMPRESA = ") + SqlTexto(c.gEmpresa) +
                              Cond(QStringLiteral("UNIDADE"), QStringLiteral("="), c.gUnidade) +
                              Cond(QStringLiteral("CODIGOVERSAO"), QStringLiteral("="), Limpo(codigo, 10)));
    if (!rs.eof()) {
        v.existe = true;
        v.data = rs.texto(QStringLiteral("DATAVERSAO"));
        v.hora = rs.texto(QStringLiteral("HORAVERSAO"));
    }
    return v;
}

QString SqlEntregasVersao(Contexto& c, const FiltroVersao& f, bool versaoGravada)
{
    QString sql;
    if (!versaoGravada) {
        sql = QStringLiteral(
            "SELECT AMSET_EMPRESA AS Empresa, AMSET_UNIDADE AS Unidade, AMSET_APLICACAO AS Aplicacao, "
            "AMSET_PRODUTO AS Produto, AMSET_REV AS Revisao, AITCD_DESCRICAO AS Descricao, "
            "AMSET_ENTRE_CONT AS Contratual, AMSET_PRIORIDADE AS Prioridade, AMSET_ENTREG_PREV AS Entrega, "
            "AMSET_QTD_ORIGINAL AS QtdOriginal, AMSET_QTD_ENC AS QtdEncomenda, AMSET_QTD_ENTREGUE AS QtdEntregue "
            " FROM VNDAMSET, ENGAITCD ");
        sql += QStringLiteral(" WHERE AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) + QLatin1Char(' ');
        sql += Cond(QStringLiteral("AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade);
        sql += Cond(QStringLiteral("AMSET_PRODUTO"), QStringLiteral(">="), f.produtoInicial);
        sql += Cond(QStringLiteral("AMSET_PRODUTO"), QStringLiteral("<="), f.produtoFinal);
        if (!f.entregaInicial.trimmed().isEmpty())
            sql += Cond(QStringLiteral("AMSET_ENTREG_PREV"), QStringLiteral(">="), DataSql(f.entregaInicial));
        if (!f.entregaFinal.trimmed().isEmpty())
            sql += Cond(QStringLiteral("AMSET_ENTREG_PREV"), QStringLiteral("<="), DataSql(f.entregaFinal));
        sql += QStringLiteral("  AND  AMSET_FLAGS <> 'F' "
                              "  AND  AMSET_FLAGS <> 'E' "
                              "  AND  AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM ");
    } else {
        sql = QStringLiteral(
            "SELECT EMPRESA AS Empresa, UNIDADE AS Unidade, APLICACAO AS Aplicacao, PRODUTO AS Produto, "
            "REV AS Revisao, AITCD_DESCRICAO AS Descricao, ENTRE_CONT AS Contratual, PRIORIDADE AS Prioridade, "
            "ENTREG_PREV AS Entrega, QTD_ORIGINAL AS QtdOriginal, QTD_ENC AS QtdEncomenda, "
            "QTD_ENTREGUE AS QtdEntregue "
            " FROM VERSAOPMMPS, ENGAITCD ");
        sql += QStringLiteral(" WHERE EMPRESA = ") + SqlTexto(c.gEmpresa) + QLatin1Char(' ');
        sql += Cond(QStringLiteral("UNIDADE"), QStringLiteral("="), c.gUnidade);
        sql += Cond(QStringLiteral("PRODUTO"), QStringLiteral(">="), f.produtoInicial);
        sql += Cond(QStringLiteral("PRODUTO"), QStringLiteral("<="), f.produtoFinal);
        if (!f.entregaInicial.trimmed().isEmpty())
            sql += Cond(QStringLiteral("ENTREG_PREV"), QStringLiteral(">="), DataSql(f.entregaInicial));
        if (!f.entregaFinal.trimmed().isEmpty())
            sql += Cond(QStringLiteral("ENTREG_PREV"), QStringLiteral("<="), DataSql(f.entregaFinal));
        sql += Cond(QStringLiteral("CODIGOVERSAO"), QStringLiteral("="), Limpo(f.codigoVersao, 10));
        sql += QStringLiteral("  AND  PRODUTO = ENGAITCD.AITCD_COD_ITEM ");
    }
    return sql + QStringLiteral(" ORDER BY 9, 8 ");
}

QString SqlVersoes(Contexto& c)
{
    return QStringLiteral(" SELECT DISTINCT CODIGOVERSAO AS CODIGO, CODIGOMATRICULA AS NOME FROM VERSAOPMMPS ") +
           QStringLiteral(" WHERE EMPRESA = ") + SqlTexto(c.gEmpresa) + QLatin1Char(' ') +
           Cond(QStringLiteral("UNIDADE"), QStringLiteral("="), c.gUnidade) + QStringLiteral(" ORDER BY 1 ");
}

LinhaVersao LinhaVersaoDe(Contexto& c, const plat::Registros& rs)
{
    LinhaVersao l;
    l.empresa = rs.texto(QStringLiteral("Empresa"));
    l.unidade = rs.texto(QStringLiteral("Unidade"));
    l.aplicacao = rs.texto(QStringLiteral("Aplicacao"));
    l.produto = rs.texto(QStringLiteral("Produto"));
    l.revisao = rs.texto(QStringLiteral("Revisao"));
    l.descricao = rs.texto(QStringLiteral("Descricao"));
    l.contratual = rs.texto(QStringLiteral("Contratual"));
    l.prioridade = rs.texto(QStringLiteral("Prioridade"));
    l.entregaPrevista = rs.texto(QStringLiteral("Entrega"));
    l.qtdOriginal = ConverteNumero(c, rs.campo(QStringLiteral("QtdOriginal")));
    l.qtdEncomendada = ConverteNumero(c, rs.campo(QStringLiteral("QtdEncomenda")));
    l.qtdEntregue = ConverteNumero(c, rs.campo(QStringLiteral("QtdEntregue")));
    return l;
}

QList<LinhaVersao> LeEntregasVersao(Contexto& c, const FiltroVersao& f, bool versaoGravada)
{
    QList<LinhaVersao> r;
    auto rs = c.bd().consulta(SqlEntregasVersao(c, f, versaoGravada));
    for (; !rs.eof(); rs.proximo())
        r.append(LinhaVersaoDe(c, rs));
    return r;
}

QString SqlProdutosDasEntregas(Contexto& c)
{
    CondicoesSql w;
    w.compara(QStringLiteral("AMSET_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("AMSET_PRODUTO = AITCD_COD_ITEM"));
    return QStringLiteral(" SELECT DISTINCT AMSET_PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME  FROM VNDAMSET, ENGAITCD ") +
           w.where() + QStringLiteral(" ORDER BY 1 ");
}

QString SqlInsereVersao(Contexto& c, const QString& codigo, const LinhaVersao& l, const QString& data,
                        const QString& hora)
{
    const auto t = [](const QString& v) -> QString { return SqlTexto(v) + QStringLiteral(", "); };
    const auto n = [](double v) -> QString { return SqlDecimal(v, 2) + QStringLiteral(", "); };
    return QStringLiteral("INSERT INTO VERSAOPMMPS ( EMPRESA, UNIDADE, APLICACAO, PRODUTO, REV, ENTRE_CONT, "
                          "PRIORIDADE, QTD_ORIGINAL, QTD_ENC, QTD_ENTREGUE, ENTREG_PREV, CODIGOVERSAO, DATAVERSAO, "
                          "HORAVERSAO, DATAATUAL, CODIGOMATRICULA ) VALUES ( ") +
           t(l.empresa) + t(l.unidade) + t(l.aplicacao) + t(l.produto) + t(l.revisao) + t(l.contratual) +
           t(l.prioridade) + n(l.qtdOriginal) + n(l.qtdEncomendada) + n(l.qtdEntregue) + t(l.entregaPrevista) +
           t(Limpo(codigo, 10)) + t(data) + t(hora) + t(QStringLiteral("00000000")) + SqlTexto(c.gMatricula) +
           QStringLiteral(" ) ");
}

bool GravaVersao(Contexto& c, const QString& codigo, const QList<LinhaVersao>& linhas, const QString& data,
                 const QString& hora)
{
    plat::Transacao t(c.bd());
    if (BuscaVersao(c, codigo).existe)
        return false;
    for (const LinhaVersao& l : linhas)
        c.bd().executa(SqlInsereVersao(c, codigo, l, data, hora));
    t.confirma();
    return true;
}

void IncluiVersao(Contexto& c, const QString& codigo, const QList<LinhaVersao>& linhas)
{
    if (linhas.isEmpty())
        return;
    const QDateTime agora = DataServidor(c);
    GravaVersao(c, codigo, linhas, agora.toString(QStringLiteral("yyyyMMdd")), agora.toString(QStringLiteral("HHmm")));
}

void ExcluiVersao(Contexto& c, const QString& codigo)
{
    c.bd().executa(QStringLiteral("DELETE FROM VERSAOPMMPS WHERE EMPRESA = ") + SqlTexto(c.gEmpresa) +
                   Cond(QStringLiteral("UNIDADE"), QStringLiteral("="), c.gUnidade) +
                   Cond(QStringLiteral("CODIGOVERSAO"), QStringLiteral("="), Limpo(codigo, 10)));
}

QString LinhaVersaoRelatorio(const QString& codigo, const Versao& v, const QDateTime& agora)
{
    if (!codigo.trimmed().isEmpty())
        return QStringLiteral("VERSÃO DO PLANO MESTRE ") + codigo + QStringLiteral(" GRAVADA EM ") + DataBarras(v.data) +
               QStringLiteral(" AS ") + v.hora.left(2) + QLatin1Char(':') + v.hora.mid(2, 2);
    return QStringLiteral("VERSÃO DO PLANO MESTRE EM ") + qor::DataBarras(agora.date()) +
           QStringLiteral(" AS ") + agora.toString(QStringLiteral("HH:mm"));
}

} // namespace qor::ModMSV
