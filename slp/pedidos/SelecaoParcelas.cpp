#include "slp/pedidos/SelecaoParcelas.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "platform/Db.h"
#include "slp/pedidos/GeracaoMSV.h"

#include <tuple>

namespace qor::slp {

TabelaSelecao SelecaoMSV() { return {QStringLiteral("AuxSLPPedMsv"), true}; }
TabelaSelecao SelecaoStatus() { return {QStringLiteral("AuxSLPPedASt"), false}; }

QString NormalizaTipo(const QString& t)
{
    QString r = t;
    TiraApostrofo(r);
    return r.isEmpty() ? QStringLiteral(" ") : r.left(1);
}

QString NormalizaZeros(const QString& t, int largura)
{
    QString r = t;
    TiraApostrofo(r);
    return r.rightJustified(largura, QLatin1Char('0')).right(largura);
}

QString NormalizaProduto(const QString& t)
{
    QString r = t;
    TiraApostrofo(r);
    return r.leftJustified(16, QLatin1Char(' '), true);
}

namespace {

// The user's row of the work table for the instalment of the outer query.
QString LinhaDoUsuario(Contexto& c, const TabelaSelecao& s)
{
    return QStringLiteral("(SELECT 1 FROM ") + s.tabela +
           QStringLiteral(" WHERE EMPRESA = APEPC_EMPRESA AND UNIDADE = APEPC_UNIDADE AND PEDIDO = APEPC_PEDIDO "
                          "AND LINHA = APEPC_LINHA AND PARCELA = APEPC_PARCELA AND MATRMOV = ") +
           SqlTexto(c.gMatricula, 15) + QStringLiteral(")");
}

// The conditions of a filter, after the fixed ones.
QString CondicoesFiltro(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f)
{
    CondicoesSql w;
    w.faixa(QStringLiteral("APECD_PEDIDO"), f.pedidoInicial, f.pedidoFinal)
        .faixa(QStringLiteral("APECD_DATA_CADAST"), f.cadastroInicial, f.cadastroFinal)
        // Four separate bounds, not one key.
        .compara(QStringLiteral("APECD_TIPO_CLI"), QStringLiteral(">="), f.tipoInicial)
        .compara(QStringLiteral("APECD_CLIENTE"), QStringLiteral(">="), f.codigoInicial)
        .compara(QStringLiteral("APECD_TIPO_CLI"), QStringLiteral("<="), f.tipoFinal)
        .compara(QStringLiteral("APECD_CLIENTE"), QStringLiteral("<="), f.codigoFinal)
        .faixa(QStringLiteral("AITCD_COD_ITEM"), f.produtoInicial, f.produtoFinal)
        .faixa(QStringLiteral("APEPC_DATA_PREV"), f.previstaInicial, f.previstaFinal)
        .faixa(QStringLiteral("APEPC_DATA_CONTR"), f.entregaInicial, f.entregaFinal);
    if (s.excluiSuspensas) {
        if (f.aberta && !f.liberada)
            w.e(QStringLiteral("APEPC_STATUS <> 'L'"));
        else if (f.liberada && !f.aberta)
            w.e(QStringLiteral("APEPC_STATUS = 'L'"));
    } else if (f.aberta) {
        // Open instalments with the ticked ones: every status but the unticked letters.
        if (!f.liberada)
            w.e(QStringLiteral("APEPC_STATUS <> 'L'"));
        if (!f.suspensa)
            w.e(QStringLiteral("APEPC_STATUS <> 'S'"));
    } else if (f.liberada && f.suspensa) {
        w.e(QStringLiteral("(APEPC_STATUS = 'L' OR APEPC_STATUS = 'S')"));
    } else if (f.liberada || f.suspensa) {
        w.e(f.liberada ? QStringLiteral("APEPC_STATUS = 'L'") : QStringLiteral("APEPC_STATUS = 'S'"));
    }
    w.e(QStringLiteral("NOT EXISTS ") + LinhaDoUsuario(c, s));
    return w.e();
}

// The work-table row of an instalment of the outer query: company, unit, order, line,
// instalment, user, date, in the table's column order.
QString ColunasSelecao(Contexto& c, const QString& dataSelecao)
{
    return QStringLiteral("SELECT APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, ") +
           SqlTexto(c.gMatricula, 15) + QStringLiteral(", ") + SqlTexto(dataSelecao, 8) + QStringLiteral(" ");
}

QString ChaveDaParcela(const QString& pedido, const QString& linha, const QString& parcela)
{
    CondicoesSql w;
    w.compara(QStringLiteral("APECD_PEDIDO"), QStringLiteral("="), Pad(pedido, 10))
        .compara(QStringLiteral("APEPC_LINHA"), QStringLiteral("="), Pad(linha, 2))
        .compara(QStringLiteral("APEPC_PARCELA"), QStringLiteral("="), Pad(parcela, 2));
    return w.e();
}

QString HojeServidor(Contexto& c) { return DataServidor(c).toString(QStringLiteral("yyyyMMdd")); }

int EmTransacao(Contexto& c, const QString& sql)
{
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(sql);
    t.confirma();
    return n;
}

} // namespace

QString SqlLinhaParcelaDe(Contexto& c, const TabelaSelecao& s) { return SqlLinhaParcela(c, s.excluiSuspensas); }

QString SqlCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f)
{
    return SqlLinhaParcelaDe(c, s) + CondicoesFiltro(c, s, f) + QStringLiteral(" ORDER BY 1, 2, 4, 6");
}

QString SqlNaSelecao(Contexto& c, const TabelaSelecao& s)
{
    // The user's keys as a list the instalments are sought from: a selection of a few hundred
    // rows is read through the keys instead of testing every open instalment of the company
    // (SQLite runs a correlated EXISTS once per joined row: 0.16 s for 564 selected instalments
    // on the scale-100 plant, 0.01 s through the list, and as long for an empty selection).
    CondicoesSql w;
    w.compara(QStringLiteral("EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("MATRMOV"), QStringLiteral("="), Pad(c.gMatricula, 15));
    return QStringLiteral(" (APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA) IN (SELECT PEDIDO, LINHA, PARCELA FROM ") + s.tabela +
           QStringLiteral(" ") + w.where() + QStringLiteral(")");
}

QString SqlCorpoDaSelecao(Contexto& c, const TabelaSelecao& s)
{
    if (Tipo(c) != TipoBanco::Postgresql)
        return SqlCorpoLinhaParcela(c, s.excluiSuspensas) + QStringLiteral("  AND") + SqlNaSelecao(c, s);
    // PostgreSQL: each of the user's rows seeks its instalment through the instalments' key (a
    // lateral read kept apart by OFFSET 0) and the other tables follow by their keys. Given the
    // list as a condition, the planner merged it with the instalments read along their key from
    // the company's first order up to the last one selected: on the scale-100 plant 5 ms for
    // about 590 instalments of the first orders and 40-90 ms for as many of the last ones,
    // against 16 ms either way sought one by one.
    CondicoesSql w;
    w.compara(QStringLiteral("EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("MATRMOV"), QStringLiteral("="), Pad(c.gMatricula, 15));
    return SqlCorpoLinhaParcela(
        c, s.excluiSuspensas,
        QStringLiteral("(SELECT PEDIDO, LINHA, PARCELA FROM ") + s.tabela + w.where() +
            QStringLiteral(") S CROSS JOIN LATERAL (SELECT * FROM VNDAPEPC WHERE APEPC_EMPRESA = ") + SqlTexto(c.gEmpresa) +
            QStringLiteral(" AND APEPC_UNIDADE = ") + SqlTexto(c.gUnidade) +
            QStringLiteral(" AND APEPC_PEDIDO = S.PEDIDO AND APEPC_LINHA = S.LINHA AND APEPC_PARCELA = S.PARCELA"
                           " OFFSET 0) VNDAPEPC"));
}

QString SqlSelecionadas(Contexto& c, const TabelaSelecao& s)
{
    const QString linha = SqlLinhaParcelaDe(c, s);
    return linha.left(linha.indexOf(QStringLiteral(" FROM "))) + SqlCorpoDaSelecao(c, s) +
           QStringLiteral(" ORDER BY 1, 2, 4, 6");
}

QString SqlSelecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                            const QString& parcela, const QString& dataSelecao)
{
    return QStringLiteral("INSERT INTO ") + s.tabela + QStringLiteral(" ") + ColunasSelecao(c, dataSelecao) +
           SqlCorpoLinhaParcela(c, s.excluiSuspensas) + ChaveDaParcela(pedido, linha, parcela) +
           QStringLiteral("  AND NOT EXISTS ") + LinhaDoUsuario(c, s);
}

QString SqlSelecionaCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f,
                               const QString& dataSelecao)
{
    return QStringLiteral("INSERT INTO ") + s.tabela + QStringLiteral(" ") + ColunasSelecao(c, dataSelecao) +
           SqlCorpoLinhaParcela(c, s.excluiSuspensas) + CondicoesFiltro(c, s, f);
}

QString SqlDesselecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                               const QString& parcela)
{
    CondicoesSql w;
    w.compara(QStringLiteral("EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("PEDIDO"), QStringLiteral("="), Pad(pedido, 10))
        .compara(QStringLiteral("LINHA"), QStringLiteral("="), Pad(linha, 2))
        .compara(QStringLiteral("PARCELA"), QStringLiteral("="), Pad(parcela, 2))
        .compara(QStringLiteral("MATRMOV"), QStringLiteral("="), Pad(c.gMatricula, 15));
    return QStringLiteral("DELETE FROM ") + s.tabela + QStringLiteral(" ") + w.where();
}

QString SqlLimpaSelecao(Contexto& c, const TabelaSelecao& s)
{
    CondicoesSql w;
    w.compara(QStringLiteral("EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("MATRMOV"), QStringLiteral("="), Pad(c.gMatricula, 15));
    return QStringLiteral("DELETE FROM ") + s.tabela + QStringLiteral(" ") + w.where();
}

namespace {
QString CondicoesLista(Contexto& c, const TabelaSelecao& s, bool comItem)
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
    if (comItem)
        w.e(QStringLiteral("VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    w.e(QStringLiteral("(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) > 0"))
        .e(QStringLiteral("VNDAPEPC.APEPC_STATUS <> 'C'"))
        .e(QStringLiteral("VNDAPEPC.APEPC_STATUS <> 'E'"));
    if (s.excluiSuspensas)
        w.e(QStringLiteral("VNDAPEPC.APEPC_STATUS <> 'S'"));
    return w.where();
}
} // namespace

QString SqlProdutosDeParcelas(Contexto& c, const TabelaSelecao& s)
{
    return QStringLiteral("SELECT DISTINCT ENGAITCD.AITCD_COD_ITEM AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME "
                          " FROM VNDAPEPC, VNDAPEIT, VNDAPECD, ENGAITCD ") +
           CondicoesLista(c, s, true) + QStringLiteral(" ORDER BY 1 ");
}

QString SqlPedidosDeParcelas(Contexto& c, const TabelaSelecao& s)
{
    return QStringLiteral("SELECT DISTINCT VNDAPECD.APECD_PEDIDO AS CODIGO, VNDAPECD.APECD_DATA_EMISSAO AS NOME "
                          " FROM VNDAPEPC, VNDAPEIT, VNDAPECD ") +
           CondicoesLista(c, s, false) + QStringLiteral(" ORDER BY 1 ");
}

int SelecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                     const QString& parcela)
{
    return EmTransacao(c, SqlSelecionaParcela(c, s, pedido, linha, parcela, HojeServidor(c)));
}

int SelecionaCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f)
{
    return EmTransacao(c, SqlSelecionaCandidatas(c, s, f, HojeServidor(c)));
}

int DesselecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                        const QString& parcela)
{
    return EmTransacao(c, SqlDesselecionaParcela(c, s, pedido, linha, parcela));
}

int LimpaSelecao(Contexto& c, const TabelaSelecao& s) { return EmTransacao(c, SqlLimpaSelecao(c, s)); }

QString FaixaDatas(const QString& nome, const QString& ini, const QString& fim)
{
    const QString i = DataBarras(ini), f = DataBarras(fim);
    if (!i.isEmpty() && !f.isEmpty())
        return nome + QStringLiteral(" DE: ") + i + QStringLiteral(" ATÉ ") + f;
    if (!i.isEmpty())
        return nome + QStringLiteral(" A PARTIR DE: ") + i;
    if (!f.isEmpty())
        return nome + QStringLiteral(" ATÉ: ") + f;
    return nome + QStringLiteral(": TODAS ");
}

QStringList FiltroRelatorioSelecao(const FiltroParcelas& f)
{
    QString l1, l2;
    Coloca(l1, 1, FaixaDatas(QStringLiteral("CADASTRO"), f.cadastroInicial, f.cadastroFinal));
    Coloca(l1, 50, FaixaDatas(QStringLiteral("ENTREGA"), f.entregaInicial, f.entregaFinal));
    Coloca(l1, 102, FaixaDatas(QStringLiteral("PREVISTA"), f.previstaInicial, f.previstaFinal));
    Coloca(l2, 1, QStringLiteral("CLIENTE DE: ") + f.tipoInicial + QLatin1Char(' ') + f.codigoInicial + QStringLiteral(" ATÉ ") +
                      f.tipoFinal + QLatin1Char(' ') + f.codigoFinal);
    Coloca(l2, 50, QStringLiteral("PEDIDO DE VENDAS DE: ") + f.pedidoInicial + QStringLiteral(" ATÉ ") + f.pedidoFinal);
    Coloca(l2, 102, QStringLiteral("PRODUTO DE: ") + f.produtoInicial + QStringLiteral(" ATÉ ") + f.produtoFinal);
    return {l1, l2};
}

QStringList FiltroRelatorioStatus(const FiltroParcelas& f)
{
    QStringList palavras;
    if (f.aberta)
        palavras << QStringLiteral("ABERTA");
    if (f.liberada)
        palavras << QStringLiteral("LIBERADA");
    if (f.suspensa)
        palavras << QStringLiteral("SUSPENSA");
    const QString ultima = palavras.isEmpty() ? QString() : palavras.takeLast();
    const QString status = palavras.isEmpty() ? ultima : palavras.join(QStringLiteral(", ")) + QStringLiteral(" E ") + ultima;
    QString l1, l2;
    Coloca(l1, 1, FaixaDatas(QStringLiteral("ENTREGA"), f.entregaInicial, f.entregaFinal));
    Coloca(l1, 50, FaixaDatas(QStringLiteral("PREVISTA"), f.previstaInicial, f.previstaFinal));
    Coloca(l1, 102, QStringLiteral("CLIENTE DE: ") + f.tipoInicial + QLatin1Char(' ') + f.codigoInicial + QStringLiteral(" ATÉ ") +
                        f.tipoFinal + QLatin1Char(' ') + f.codigoFinal);
    Coloca(l2, 1, QStringLiteral("PEDIDO DE VENDAS DE: ") + f.pedidoInicial + QStringLiteral(" ATÉ ") + f.pedidoFinal);
    Coloca(l2, 50, QStringLiteral("PRODUTO DE: ") + f.produtoInicial + QStringLiteral(" ATÉ ") + f.produtoFinal);
    Coloca(l2, 102, QStringLiteral("STATUS DAS ENTREGAS:  ") + status);
    return {l1, l2};
}

QStringList LinhasRelatorioParcela(const std::function<QString(const char* campo)>& texto)
{
    if (texto("PEDIDO").trimmed().isEmpty())
        return {};
    QString l1, l2;
    // Position, field, and the width of a right-aligned number (0: as listed; the client's
    // name cut to 20).
    const std::tuple<int, const char*, int> campos[] = {
        {1, "PEDIDO", 0},         {12, "LINHA", 0},    {15, "PARCELA", 0},      {19, "DATA_CONTR", 0}, {30, "DATA_PREV", 0},
        {41, "PRIORIDADE", 0},    {43, "STATUS", 0},   {45, "APLICACAO", 0},    {61, "TIPO_CLIENTE", 0}, {63, "CLIENTE", 0},
        {69, "NOME_CLIENTE", -20}, {90, "PRODUTO", 0}, {107, "RVPRODUTO", 0},   {110, "UM", 0},        {116, "SALDO", 17},
        {134, "MOEDA", 0},        {140, "VALORPREV", 16}};
    for (const auto& [coluna, campo, largura] : campos) {
        const QString t = texto(campo);
        Coloca(l1, coluna, largura < 0 ? t.left(-largura) : t.rightJustified(largura, QLatin1Char(' ')));
    }
    Coloca(l2, 45, texto("AFM"));
    Coloca(l2, 90, texto("DESCRICAO"));
    return {l1, l2};
}

} // namespace qor::slp
