#include "slp/pedidos/PedidosVenda.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "slp/pedidos/SelecaoParcelas.h"

namespace qor::slp {

namespace {

const QString kTabelas = QStringLiteral(" FROM VNDAPECD, VNDAPEIT, SUPAEMPR, ENGAITCD, GRLADEST ");

// An instalment of the order of the outer query that is not finished.
QString ParcelaAberta()
{
    return QStringLiteral("EXISTS (SELECT * FROM VNDAPEPC PA WHERE PA.APEPC_EMPRESA = VNDAPECD.APECD_EMPRESA "
                          "AND PA.APEPC_UNIDADE = VNDAPECD.APECD_UNIDADE AND PA.APEPC_PEDIDO = VNDAPECD.APECD_PEDIDO "
                          "AND PA.APEPC_STATUS <> 'E' AND PA.APEPC_STATUS <> 'C')");
}

// The filter's lines: its ranges and joins, and the kind of order (pending, closed or both).
CondicoesSql Condicoes(Contexto& c, const FiltroPedidos& f, bool pendentes, bool encerrados)
{
    const QString cliente = QStringLiteral("SUPAEMPR.AEMPR_TIPO") + OperadorConcat(c) + QStringLiteral("SUPAEMPR.AEMPR_CODIGO");
    CondicoesSql w;
    w.compara(QStringLiteral("VNDAPECD.APECD_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDAPECD.APECD_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("VNDAPECD.APECD_PEDIDO"), QStringLiteral(">="), f.pedidoInicial)
        .compara(QStringLiteral("VNDAPECD.APECD_PEDIDO"), QStringLiteral("<="), f.pedidoFinal)
        .faixa(QStringLiteral("VNDAPECD.APECD_DATA_EMISSAO"), f.emissaoInicial, f.emissaoFinal)
        .compara(QStringLiteral("VNDAPECD.APECD_DESTINO"), QStringLiteral(">="), f.destinoInicial)
        .compara(QStringLiteral("VNDAPECD.APECD_DESTINO"), QStringLiteral("<="), f.destinoFinal)
        .e(QStringLiteral("VNDAPECD.APECD_DESTINO = GRLADEST.ADEST_CODIGO"))
        .e(QStringLiteral("VNDAPECD.APECD_TIPO_CLI = SUPAEMPR.AEMPR_TIPO"))
        .e(QStringLiteral("VNDAPECD.APECD_CLIENTE = SUPAEMPR.AEMPR_CODIGO"))
        // Type and code as one key here (the selection screens bound them apart).
        .compara(cliente, QStringLiteral(">="), f.tipoInicial + f.codigoInicial)
        .compara(cliente, QStringLiteral("<="), f.tipoFinal + f.codigoFinal)
        .e(QStringLiteral("VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA"))
        .e(QStringLiteral("VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE"))
        .e(QStringLiteral("VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO"))
        .e(QStringLiteral("VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    if (pendentes && !encerrados)
        w.e(ParcelaAberta());
    else if (encerrados && !pendentes)
        w.e(QStringLiteral("NOT ") + ParcelaAberta());
    return w;
}

// The instalments of the listed lines joined to them.
QString ComParcelas(Contexto& c, const FiltroPedidos& f)
{
    return kTabelas + QStringLiteral(", VNDAPEPC") +
           Condicoes(c, f, f.pendentes, f.encerrados)
               .e(QStringLiteral("VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA"))
               .e(QStringLiteral("VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE"))
               .e(QStringLiteral("VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO"))
               .e(QStringLiteral("VNDAPEPC.APEPC_LINHA = VNDAPEIT.APEIT_LINHA"))
               .where();
}

bool Finalizada(const QString& status) { return status == QLatin1String("E") || status == QLatin1String("C"); }

QString Chave(const QString& pedido, const QString& linha) { return pedido + QLatin1Char('|') + linha; }

} // namespace

QString NormalizaDestino(const QString& t)
{
    QString r = t;
    TiraApostrofo(r);
    return r.leftJustified(5, QLatin1Char(' '), true);
}

QString SqlLinhasPedidos(Contexto& c, const FiltroPedidos& f)
{
    return QStringLiteral("SELECT VNDAPECD.APECD_DATA_EMISSAO AS DATA_EMISSAO, VNDAPECD.APECD_EMPRESA AS EMPRESA, "
                          "VNDAPECD.APECD_UNIDADE AS UNIDADE, VNDAPECD.APECD_PEDIDO AS PEDIDO, "
                          "VNDAPECD.APECD_TIPO_CLI AS TIPO_CLIENTE, VNDAPECD.APECD_CLIENTE AS CLIENTE, "
                          "SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDAPECD.APECD_DESTINO AS DESTINO, "
                          "GRLADEST.ADEST_ABREVIADA AS DESCDEST, VNDAPEIT.APEIT_LINHA AS LINHA, "
                          "VNDAPEIT.APEIT_COD_ITEM AS CODITEM, VNDAPEIT.APEIT_REV_ITEM AS REVITEM, "
                          "ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM") +
           kTabelas + Condicoes(c, f, f.pendentes, f.encerrados).where() + QStringLiteral(" ORDER BY 4, 10 ");
}

QString SqlSomasLinhas(Contexto& c, const FiltroPedidos& f)
{
    return QStringLiteral("SELECT VNDAPEPC.APEPC_PEDIDO AS PEDIDO, VNDAPEPC.APEPC_LINHA AS LINHA, "
                          "SUM(VNDAPEPC.APEPC_QTD_PEDIDA) AS PEDIDA, "
                          "SUM(CASE WHEN VNDAPEPC.APEPC_STATUS <> 'E' AND VNDAPEPC.APEPC_STATUS <> 'C' "
                          "THEN VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE ELSE 0 END) AS SALDO") +
           ComParcelas(c, f) + QStringLiteral(" GROUP BY VNDAPEPC.APEPC_PEDIDO, VNDAPEPC.APEPC_LINHA");
}

QString SqlParcelasPedidos(Contexto& c, const FiltroPedidos& f)
{
    return QStringLiteral("SELECT VNDAPEPC.APEPC_PEDIDO AS PEDIDO, VNDAPEPC.APEPC_LINHA AS LINHA, "
                          "VNDAPEPC.APEPC_DATA_CONTR AS DATA_CONTR, VNDAPEPC.APEPC_DATA_PREV AS DATA_PREV, "
                          "VNDAPEPC.APEPC_PRIORIDADE AS PRIORIDADE, VNDAPEPC.APEPC_STATUS AS STATUS, "
                          "VNDAPEPC.APEPC_QTD_PEDIDA AS QTDPEDIDA, "
                          "(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS SALDO") +
           ComParcelas(c, f) + QStringLiteral(" ORDER BY 1, 2, 3, VNDAPEPC.APEPC_PARCELA");
}

QString SqlEstoqueLivre(Contexto& c, const FiltroPedidos& f)
{
    CondicoesSql w;
    w.compara(QStringLiteral("ADMAESTQ.AESTQ_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("ADMAESTQ.AESTQ_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("GRLALOCA.ALOCA_EMPRESA = ADMAESTQ.AESTQ_EMPRESA"))
        .e(QStringLiteral("GRLALOCA.ALOCA_UNIDADE = ADMAESTQ.AESTQ_UNIDADE"))
        .e(QStringLiteral("GRLALOCA.ALOCA_LOCALIZACAO = ADMAESTQ.AESTQ_LOCALIZACAO"))
        .e(QStringLiteral("GRLALOCA.ALOCA_BLOQUEADO = 'N'"))
        .e(QStringLiteral("GRLALOCA.ALOCA_STATUS = 'A'"))
        .e(QStringLiteral("GRLALOCA.ALOCA_GENERICO = 'S'"))
        .e(QStringLiteral("EXISTS (SELECT '1'") + kTabelas +
           Condicoes(c, f, true, false).e(QStringLiteral("VNDAPEIT.APEIT_COD_ITEM = ADMAESTQ.AESTQ_COD_ITEM")).where() +
           QStringLiteral(")"));
    return QStringLiteral("SELECT ADMAESTQ.AESTQ_COD_ITEM AS CODIGOITEM, SUM(ADMAESTQ.AESTQ_QTD_ESTOQUE) AS QUANTESTQ "
                          " FROM ADMAESTQ, GRLALOCA ") +
           w.where() + QStringLiteral(" GROUP BY ADMAESTQ.AESTQ_COD_ITEM ORDER BY 1");
}

namespace {
// The unit's orders with their lines and instalments, whatever the status.
CondicoesSql CondicoesLista(Contexto& c)
{
    CondicoesSql w;
    w.compara(QStringLiteral("VNDAPECD.APECD_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDAPECD.APECD_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA"))
        .e(QStringLiteral("VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE"))
        .e(QStringLiteral("VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO"))
        .e(QStringLiteral("VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA"))
        .e(QStringLiteral("VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE"))
        .e(QStringLiteral("VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO"))
        .e(QStringLiteral("VNDAPEPC.APEPC_LINHA = VNDAPEIT.APEIT_LINHA"));
    return w;
}
} // namespace

QString SqlPedidosDaUnidade(Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT VNDAPECD.APECD_PEDIDO AS CODIGO, VNDAPECD.APECD_DATA_EMISSAO AS NOME "
                          "FROM  VNDAPEPC, VNDAPEIT, VNDAPECD ") +
           CondicoesLista(c).where() + QStringLiteral(" ORDER BY 1 ");
}

QString SqlDestinosDaUnidade(Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT VNDAPECD.APECD_DESTINO AS CODIGO, GRLADEST.ADEST_DESCRICAO AS NOME "
                          "FROM  VNDAPEPC, VNDAPEIT, VNDAPECD, GRLADEST ") +
           CondicoesLista(c).e(QStringLiteral("VNDAPECD.APECD_DESTINO = GRLADEST.ADEST_CODIGO")).where() +
           QStringLiteral(" ORDER BY 1 ");
}

QString TituloPedidos(const FiltroPedidos& f)
{
    return QStringLiteral("PEDIDOS DE VENDAS") + (f.pendentes && f.encerrados ? QStringLiteral(" PENDENTES E ENCERRADOS")
                                                  : f.pendentes              ? QStringLiteral(" PENDENTES")
                                                                             : QStringLiteral(" ENCERRADOS"));
}

QString LinhaFiltroPedidos(const FiltroPedidos& f)
{
    QString l;
    Coloca(l, 1, FaixaDatas(QStringLiteral("EMISSÃO"), f.emissaoInicial, f.emissaoFinal));
    Coloca(l, 41, QStringLiteral("EMPRESA: ") + f.tipoInicial + QLatin1Char('-') + f.codigoInicial + QStringLiteral(" ATÉ ") +
                      f.tipoFinal + QLatin1Char('-') + f.codigoFinal);
    Coloca(l, 72, QStringLiteral("PEDIDO DE VENDAS DE: ") + f.pedidoInicial + QStringLiteral(" ATÉ ") + f.pedidoFinal);
    Coloca(l, 121, QStringLiteral("DESTINO DE: ") + f.destinoInicial + QStringLiteral(" ATÉ ") + f.destinoFinal);
    return l;
}

double EstoqueLivre::serve(const QString& item, double saldo)
{
    if (saldo <= 0)
        return 0;
    const auto e = estoque_.constFind(item);
    if (e == estoque_.constEnd())
        return 0;
    const double resto = *e - dado_.value(item);
    if (resto >= saldo)
        dado_[item] += saldo;
    return resto;
}

QVector<LinhaPedidoVenda> CarregaPedidos(Contexto& c, const FiltroPedidos& f, const QDate& hoje)
{
    using L = LinhaPedidoVenda;
    QVector<L> linhas;
    for (auto rs = c.bd().consulta(SqlLinhasPedidos(c, f)); !rs.eof(); rs.proximo()) {
        L l;
        l.tipo = L::Tipo::Linha;
        l.pedido = rs.texto(QStringLiteral("PEDIDO"));
        l.emissao = rs.texto(QStringLiteral("DATA_EMISSAO"));
        l.tipoCliente = rs.texto(QStringLiteral("TIPO_CLIENTE"));
        l.cliente = rs.texto(QStringLiteral("CLIENTE"));
        l.nomeCliente = rs.texto(QStringLiteral("NOME_CLIENTE"));
        l.destino = rs.texto(QStringLiteral("DESTINO"));
        l.descricaoDestino = rs.texto(QStringLiteral("DESCDEST"));
        l.linha = rs.texto(QStringLiteral("LINHA"));
        l.item = rs.texto(QStringLiteral("CODITEM"));
        l.revisao = rs.texto(QStringLiteral("REVITEM"));
        l.descricao = rs.texto(QStringLiteral("DESCITEM"));
        l.unidade = rs.texto(QStringLiteral("UNIDITEM"));
        linhas << l;
    }
    if (linhas.isEmpty())
        return {};
    // Stored numbers, never read through the regional settings.
    QHash<QString, double> estoque;
    if (f.pendentes)
        for (auto rs = c.bd().consulta(SqlEstoqueLivre(c, f)); !rs.eof(); rs.proximo())
            if (!rs.nulo(QStringLiteral("QUANTESTQ")))
                estoque.insert(rs.texto(QStringLiteral("CODIGOITEM")), rs.campo(QStringLiteral("QUANTESTQ")).toDouble());
    QHash<QString, std::pair<double, double>> somas;
    for (auto rs = c.bd().consulta(SqlSomasLinhas(c, f)); !rs.eof(); rs.proximo())
        somas.insert(Chave(rs.texto(QStringLiteral("PEDIDO")), rs.texto(QStringLiteral("LINHA"))),
                     {rs.campo(QStringLiteral("PEDIDA")).toDouble(), rs.campo(QStringLiteral("SALDO")).toDouble()});
    const QString dia = hoje.toString(QStringLiteral("yyyyMMdd"));
    QHash<QString, QVector<L>> parcelas;
    for (auto rs = c.bd().consulta(SqlParcelasPedidos(c, f)); !rs.eof(); rs.proximo()) {
        L p;
        p.tipo = L::Tipo::Parcela;
        p.pedido = rs.texto(QStringLiteral("PEDIDO"));
        p.linha = rs.texto(QStringLiteral("LINHA"));
        p.status = rs.texto(QStringLiteral("STATUS"));
        p.prioridade = rs.texto(QStringLiteral("PRIORIDADE"));
        p.dataContratual = rs.texto(QStringLiteral("DATA_CONTR"));
        p.dataPrevista = rs.texto(QStringLiteral("DATA_PREV"));
        p.pedida = rs.campo(QStringLiteral("QTDPEDIDA")).toDouble();
        p.saldo = rs.campo(QStringLiteral("SALDO")).toDouble();
        p.atrasada = !p.dataPrevista.trimmed().isEmpty() && dia > p.dataPrevista && p.saldo > 0 &&
                     !Finalizada(p.status.trimmed());
        parcelas[Chave(p.pedido, p.linha)] << p;
    }

    EstoqueLivre livre(std::move(estoque));
    QVector<L> r;
    r.reserve(linhas.size() * 2 + parcelas.size() * 2);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        L l = linhas[i];
        if (i == 0 || l.pedido != linhas[i - 1].pedido) {
            if (i > 0) {
                L separador;
                separador.pedido = linhas[i - 1].pedido;
                r << separador;
            }
            L pedido = l;
            pedido.tipo = L::Tipo::Pedido;
            r << pedido;
        }
        const QString chave = Chave(l.pedido, l.linha);
        const auto soma = somas.value(chave, {0.0, 0.0});
        l.pedida = soma.first;
        l.saldo = soma.second;
        l.disponivel = livre.serve(l.item, l.saldo);
        r << l;
        r += parcelas.value(chave);
    }
    return r;
}

} // namespace qor::slp
