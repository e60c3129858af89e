#include "mps/msv/ConsultasEncerramento.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace qor::ModMSV {

namespace {

QString Numero(double v, int decimais) { return SqlDecimal(v, decimais); }

// Open deliveries (VNDAMSET) joined to their MSV header (VNDAMSVN) and to their item (ENGAITCD).
CondicoesSql& AbertasComCabecalhoEItem(CondicoesSql& w)
{
    return w.e(QStringLiteral("VNDAMSET.AMSET_FLAGS <> 'F'"))
        .e(QStringLiteral("VNDAMSET.AMSET_FLAGS <> 'E'"))
        .e(QStringLiteral("VNDAMSET.AMSET_EMPRESA = VNDAMSVN.AMSVN_EMPRESA"))
        .e(QStringLiteral("VNDAMSET.AMSET_UNIDADE = VNDAMSVN.AMSVN_UNIDADE"))
        .e(QStringLiteral("VNDAMSET.AMSET_APLICACAO = VNDAMSVN.AMSVN_APLICACAO"))
        .e(QStringLiteral("VNDAMSET.AMSET_PRODUTO = VNDAMSVN.AMSVN_PRODUTO"))
        .e(QStringLiteral("VNDAMSET.AMSET_REV = VNDAMSVN.AMSVN_REV"))
        .e(QStringLiteral("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"));
}

} // namespace

// ---- Finalising ------------------------------------------------------------------------------

QString SqlEntregasAFinalizar(Contexto& c, const FiltroFinalizacao& f)
{
    const QString colunaData = f.data == DataFinalizacao::Contratual ? QStringLiteral("VNDAMSET.AMSET_ENTRE_CONT")
                                                                     : QStringLiteral("VNDAMSET.AMSET_ENTREG_PREV");
    CondicoesSql w;
    w.compara(QStringLiteral("VNDAMSET.AMSET_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDAMSET.AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade);
    AbertasComCabecalhoEItem(w)
        .e(QStringLiteral("VNDAMSVN.AMSVN_TIPO_EMP = SUPAEMPR.AEMPR_TIPO"))
        .e(QStringLiteral("VNDAMSVN.AMSVN_CLIENTE = SUPAEMPR.AEMPR_CODIGO"))
        // A delivery ordered with 0 has nothing open: its share is 0 % (no division by zero).
        .comparaLiteral(QStringLiteral("(CASE WHEN VNDAMSET.AMSET_QTD_ENC = 0 THEN 0 ELSE "
                                       "((VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) * 100.0) / "
                                       "VNDAMSET.AMSET_QTD_ENC END)"),
                        QStringLiteral("<="), Numero(f.percentual, 2))
        .seHouver(colunaData, QStringLiteral(">="), f.inicial)
        .seHouver(colunaData, QStringLiteral("<="), f.final);
    return QStringLiteral("SELECT VNDAMSET.AMSET_APLICACAO as Aplicacao, VNDAMSET.AMSET_PRODUTO as Produto, "
                          "ENGAITCD.AITCD_DESCRICAO as Descricao, VNDAMSET.AMSET_ENTRE_CONT as Contratual, "
                          "VNDAMSET.AMSET_ENTREG_PREV as Prevista, VNDAMSET.AMSET_QTD_ENC as QtdEncomendada, "
                          "VNDAMSET.AMSET_QTD_ENTREGUE as QtdEntregue, "
                          "VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE as Saldo, "
                          "VNDAMSET.AMSET_FLAGS as Status, VNDAMSVN.AMSVN_TIPO_EMP as TipoEmpresa, "
                          "VNDAMSVN.AMSVN_CLIENTE as CodigoEmpresa, SUPAEMPR.AEMPR_RAZAO_SOCIAL as RazaoSocial, "
                          "VNDAMSET.AMSET_PRIORIDADE as Prioridade, VNDAMSET.AMSET_REV as Revisao "
                          "FROM VNDAMSET, VNDAMSVN, SUPAEMPR, ENGAITCD") +
           w.where() + QStringLiteral(" ORDER BY 1, 2, 3 ");
}

// ---- Update from shipped invoices ------------------------------------------------------------

QString SqlGruposExpedicao(Contexto& c, const FiltroExpedicao& f)
{
    CondicoesSql w;
    w.compara(QStringLiteral("VNDAMSET.AMSET_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDAMSET.AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("VNDAMSET.AMSET_APLICACAO"), QStringLiteral(">="), f.aplicacaoInicial)
        .compara(QStringLiteral("VNDAMSET.AMSET_APLICACAO"), QStringLiteral("<="), f.aplicacaoFinal)
        .compara(QStringLiteral("VNDAMSET.AMSET_PRODUTO"), QStringLiteral(">="), f.produtoInicial)
        .compara(QStringLiteral("VNDAMSET.AMSET_PRODUTO"), QStringLiteral("<="), f.produtoFinal);
    AbertasComCabecalhoEItem(w)
        .e(QStringLiteral("VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE > 0"))
        .seHouver(QStringLiteral("VNDAMSET.AMSET_ENTREG_PREV"), QStringLiteral("<="), f.entregaFinal);
    const QString aplicacao = f.porProduto ? QString() : QStringLiteral("VNDAMSET.AMSET_APLICACAO as Aplicacao, ");
    const QString grupo = f.porProduto ? QString() : QStringLiteral("VNDAMSET.AMSET_APLICACAO, ");
    return QStringLiteral("SELECT ") + aplicacao +
           QStringLiteral("VNDAMSET.AMSET_PRODUTO as CodigoItem, ENGAITCD.AITCD_DESCRICAO as Descricao, "
                          "VNDAMSET.AMSET_ENTREG_PREV as Prevista, COUNT(*) AS NumEntregas, "
                          "SUM(VNDAMSET.AMSET_QTD_ENC) as Saldo FROM VNDAMSET, VNDAMSVN, ENGAITCD") +
           w.where() + QStringLiteral(" GROUP BY ") + grupo +
           QStringLiteral("VNDAMSET.AMSET_PRODUTO, ENGAITCD.AITCD_DESCRICAO, VNDAMSET.AMSET_ENTREG_PREV ORDER BY ") +
           grupo + QStringLiteral("VNDAMSET.AMSET_PRODUTO, VNDAMSET.AMSET_ENTREG_PREV ");
}

QString SqlPrevistaAnterior(Contexto& c, const QString& aplicacao, const QString& produto, const QString& prevista)
{
    CondicoesSql w;
    w.compara(QStringLiteral("AMSET_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade);
    if (!aplicacao.isEmpty())
        w.compara(QStringLiteral("AMSET_APLICACAO"), QStringLiteral("="), Pad(aplicacao, kLargAplicacao));
    w.compara(QStringLiteral("AMSET_PRODUTO"), QStringLiteral("="), Pad(produto, kLargProduto))
        .compara(QStringLiteral("AMSET_ENTREG_PREV"), QStringLiteral("<"), prevista);
    return QStringLiteral("SELECT MAX(AMSET_ENTREG_PREV) as Entrega FROM VNDAMSET") + w.where();
}

QString SqlExpedicoes(Contexto& c, const QString& aplicacao, const QString& produto, const QString& inicio,
                      const QString& prevista)
{
    CondicoesSql w;
    w.compara(QStringLiteral("VNDANFLN.ANFLN_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDANFLN.ANFLN_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("VNDANFLN.ANFLN_TIPO_NOTA = 'S'"));
    if (!aplicacao.isEmpty())
        w.compara(QStringLiteral("VNDANFLN.ANFLN_APLICACAO"), QStringLiteral("="), Pad(aplicacao, kLargAplicacao));
    w.compara(QStringLiteral("VNDANFTR.ANFTR_COD_ITEM"), QStringLiteral("="), Pad(produto, kLargProduto))
        .compara(QStringLiteral("VNDANFTR.ANFTR_DATA"), QStringLiteral("<="), prevista)
        .compara(QStringLiteral("VNDANFTR.ANFTR_DATA"), QStringLiteral(">"), inicio)
        .e(QStringLiteral("VNDANFTR.ANFTR_EMPRESA = VNDANFLN.ANFLN_EMPRESA"))
        .e(QStringLiteral("VNDANFTR.ANFTR_UNIDADE = VNDANFLN.ANFLN_UNIDADE"))
        .e(QStringLiteral("VNDANFTR.ANFTR_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA"))
        .e(QStringLiteral("VNDANFTR.ANFTR_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA"))
        .e(QStringLiteral("VNDANFTR.ANFTR_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA"));
    return QStringLiteral("SELECT VNDANFTR.ANFTR_DATA as Periodo, SUM(VNDANFTR.ANFTR_QTD_ESTOQUE * -1) as Quantidade "
                          "FROM VNDANFTR, VNDANFLN") +
           w.where() + QStringLiteral(" GROUP BY VNDANFTR.ANFTR_DATA ORDER BY VNDANFTR.ANFTR_DATA ");
}

QString InicioJanela(Contexto& c, const QString& aplicacao, const QString& produto, const QString& prevista)
{
    auto rs = c.bd().consulta(SqlPrevistaAnterior(c, aplicacao, produto, prevista));
    if (!rs.eof() && !rs.nulo(QStringLiteral("Entrega")) && !rs.texto(QStringLiteral("Entrega")).trimmed().isEmpty())
        return rs.texto(QStringLiteral("Entrega"));
    return prevista.left(6) + QStringLiteral("01");
}

void LeGruposExpedicaoPorGrupo(Contexto& c, const FiltroExpedicao& f, const std::function<void(const GrupoExpedicao&)>& grupo)
{
    // The groups are read whole before the shipments, so one result set is open at a time.
    QList<GrupoExpedicao> grupos;
    {
        auto rs = c.bd().consulta(SqlGruposExpedicao(c, f));
        for (; !rs.eof(); rs.proximo()) {
            GrupoExpedicao g;
            if (!f.porProduto)
                g.aplicacao = rs.texto(QStringLiteral("Aplicacao"));
            g.produto = rs.texto(QStringLiteral("CodigoItem"));
            g.descricao = rs.texto(QStringLiteral("Descricao"));
            g.prevista = rs.texto(QStringLiteral("Prevista"));
            g.entregas = rs.campo(QStringLiteral("NumEntregas")).toInt();
            g.encomendado = rs.campo(QStringLiteral("Saldo")).toDouble();
            grupos << g;
        }
    }
    for (GrupoExpedicao& g : grupos) {
        g.inicioJanela = InicioJanela(c, g.aplicacao, g.produto, g.prevista);
        auto rs = c.bd().consulta(SqlExpedicoes(c, g.aplicacao, g.produto, g.inicioJanela, g.prevista));
        for (; !rs.eof(); rs.proximo()) {
            Expedicao e;
            e.data = rs.texto(QStringLiteral("Periodo"));
            e.quantidade = rs.campo(QStringLiteral("Quantidade")).toDouble();
            g.expedido += e.quantidade;
            e.acumulado = g.expedido;
            g.expedicoes << e;
        }
        grupo(g);
    }
}

namespace {

QList<GrupoExpedicao> LeGrupos(Contexto& c, const FiltroExpedicao& f)
{
    QList<GrupoExpedicao> grupos;
    auto rs = c.bd().consulta(SqlGruposExpedicao(c, f));
    for (; !rs.eof(); rs.proximo()) {
        GrupoExpedicao g;
        if (!f.porProduto)
            g.aplicacao = rs.texto(QStringLiteral("Aplicacao"));
        g.produto = rs.texto(QStringLiteral("CodigoItem"));
        g.descricao = rs.texto(QStringLiteral("Descricao"));
        g.prevista = rs.texto(QStringLiteral("Prevista"));
        g.entregas = rs.campo(QStringLiteral("NumEntregas")).toInt();
        g.encomendado = rs.campo(QStringLiteral("Saldo")).toDouble();
        grupos << g;
    }
    return grupos;
}

// The key of a product (and application) in the maps below.
QString ChaveProduto(const FiltroExpedicao& f, const QString& aplicacao, const QString& produto)
{
    return (f.porProduto ? QString() : Pad(aplicacao, kLargAplicacao)) + Pad(produto, kLargProduto);
}

} // namespace

QString SqlPrevistasDosProdutos(Contexto& c, const FiltroExpedicao& f)
{
    CondicoesSql w;
    w.compara(QStringLiteral("AMSET_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("AMSET_PRODUTO"), QStringLiteral(">="), f.produtoInicial)
        .compara(QStringLiteral("AMSET_PRODUTO"), QStringLiteral("<="), f.produtoFinal)
        .seHouver(QStringLiteral("AMSET_ENTREG_PREV"), QStringLiteral("<="), f.entregaFinal);
    if (!f.porProduto)
        w.compara(QStringLiteral("AMSET_APLICACAO"), QStringLiteral(">="), f.aplicacaoInicial)
            .compara(QStringLiteral("AMSET_APLICACAO"), QStringLiteral("<="), f.aplicacaoFinal);
    const QString aplicacao = f.porProduto ? QStringLiteral("'' AS Aplicacao") : QStringLiteral("AMSET_APLICACAO AS Aplicacao");
    return QStringLiteral("SELECT DISTINCT ") + aplicacao +
           QStringLiteral(", AMSET_PRODUTO AS Produto, AMSET_ENTREG_PREV AS Prevista FROM VNDAMSET") + w.where();
}

QString SqlExpedicoesDosProdutos(Contexto& c, const FiltroExpedicao& f, const QString& inicio)
{
    CondicoesSql w;
    w.compara(QStringLiteral("VNDANFLN.ANFLN_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDANFLN.ANFLN_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("VNDANFLN.ANFLN_TIPO_NOTA = 'S'"))
        .compara(QStringLiteral("VNDANFTR.ANFTR_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDANFTR.ANFTR_COD_ITEM"), QStringLiteral(">="), f.produtoInicial)
        .compara(QStringLiteral("VNDANFTR.ANFTR_COD_ITEM"), QStringLiteral("<="), f.produtoFinal)
        .compara(QStringLiteral("VNDANFTR.ANFTR_DATA"), QStringLiteral(">"), inicio)
        .seHouver(QStringLiteral("VNDANFTR.ANFTR_DATA"), QStringLiteral("<="), f.entregaFinal)
        .e(QStringLiteral("VNDANFTR.ANFTR_UNIDADE = VNDANFLN.ANFLN_UNIDADE"))
        .e(QStringLiteral("VNDANFTR.ANFTR_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA"))
        .e(QStringLiteral("VNDANFTR.ANFTR_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA"))
        .e(QStringLiteral("VNDANFTR.ANFTR_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA"));
    if (!f.porProduto)
        w.compara(QStringLiteral("VNDANFLN.ANFLN_APLICACAO"), QStringLiteral(">="), f.aplicacaoInicial)
            .compara(QStringLiteral("VNDANFLN.ANFLN_APLICACAO"), QStringLiteral("<="), f.aplicacaoFinal);
    const QString aplicacao = f.porProduto ? QStringLiteral("''") : QStringLiteral("VNDANFLN.ANFLN_APLICACAO");
    return QStringLiteral("SELECT ") + aplicacao +
           QStringLiteral(" AS Aplicacao, VNDANFTR.ANFTR_COD_ITEM AS Produto, VNDANFTR.ANFTR_DATA AS Periodo, "
                          "SUM(VNDANFTR.ANFTR_QTD_ESTOQUE * -1) AS Quantidade FROM VNDANFTR, VNDANFLN") +
           w.where() + QStringLiteral(" GROUP BY ") +
           (f.porProduto ? QString() : QStringLiteral("VNDANFLN.ANFLN_APLICACAO, ")) +
           QStringLiteral("VNDANFTR.ANFTR_COD_ITEM, VNDANFTR.ANFTR_DATA");
}

void LeGruposExpedicao(Contexto& c, const FiltroExpedicao& f, const std::function<void(const GrupoExpedicao&)>& grupo)
{
    // Three reads whatever the number of groups: the groups, every planned date of their
    // products, and the shipments of their products after the earliest window start; the
    // windows are cut in memory exactly as the per-group reads cut them.
    QList<GrupoExpedicao> grupos = LeGrupos(c, f);
    if (grupos.isEmpty())
        return;
    QHash<QString, QStringList> previstas; // product (and application) -> planned dates, ascending
    {
        auto rs = c.bd().consulta(SqlPrevistasDosProdutos(c, f));
        for (; !rs.eof(); rs.proximo())
            previstas[ChaveProduto(f, rs.texto(0), rs.texto(1))] << rs.texto(2);
    }
    for (QStringList& l : previstas)
        std::sort(l.begin(), l.end());
    QString menorInicio;
    for (GrupoExpedicao& g : grupos) {
        const QStringList& datas = previstas.value(ChaveProduto(f, g.aplicacao, g.produto));
        const auto pos = std::lower_bound(datas.begin(), datas.end(), g.prevista);
        g.inicioJanela = pos == datas.begin() ? g.prevista.left(6) + QStringLiteral("01") : *(pos - 1);
        if (menorInicio.isEmpty() || g.inicioJanela < menorInicio)
            menorInicio = g.inicioJanela;
    }
    QHash<QString, QList<Expedicao>> expedicoes; // product (and application) -> days, ascending
    {
        auto rs = c.bd().consulta(SqlExpedicoesDosProdutos(c, f, menorInicio));
        for (; !rs.eof(); rs.proximo()) {
            Expedicao e;
            e.data = rs.texto(2);
            e.quantidade = rs.campo(3).toDouble();
            expedicoes[ChaveProduto(f, rs.texto(0), rs.texto(1))] << e;
        }
    }
    for (QList<Expedicao>& l : expedicoes)
        std::sort(l.begin(), l.end(), [](const Expedicao& a, const Expedicao& b) { return a.data < b.data; });
    for (GrupoExpedicao& g : grupos) {
        for (const Expedicao& e : expedicoes.value(ChaveProduto(f, g.aplicacao, g.produto))) {
            if (e.data <= g.inicioJanela || e.data > g.prevista)
                continue;
            Expedicao x = e;
            g.expedido += x.quantidade;
            x.acumulado = g.expedido;
            g.expedicoes << x;
        }
        grupo(g);
    }
}

namespace {

// The pick lists of the filters: code and name of the applications, or of the products, that
// have rows of the company and unit in a table (its column prefix p) meeting a condition.
QString SqlAplicacoesCom(Contexto& c, const QString& tabela, const QString& p, const QString& condicao)
{
    return QStringLiteral("SELECT AAPLC_CODIGO as CODIGO, AAPLC_DESCRICAO as NOME FROM GRLAAPLC "
                          "WHERE EXISTS (SELECT 1 FROM ") +
           tabela + QStringLiteral(" WHERE ") + p + QStringLiteral("_EMPRESA = ") + SqlTexto(c.gEmpresa) +
           QStringLiteral(" AND ") + p + QStringLiteral("_UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" AND ") +
           condicao + QStringLiteral(" AND ") + p + QStringLiteral("_APLICACAO = AAPLC_CODIGO) ORDER BY AAPLC_CODIGO ");
}

QString SqlProdutosCom(Contexto& c, const QString& tabela, const QString& p, const QString& produto,
                       const QString& condicao)
{
    const QString t = tabela + QLatin1Char('.') + p;
    return QStringLiteral("SELECT DISTINCT ") + t + produto +
           QStringLiteral(" as CODIGO, ENGAITCD.AITCD_DESCRICAO as NOME FROM ") + tabela +
           QStringLiteral(", ENGAITCD WHERE ") + t + QStringLiteral("_EMPRESA = ") + SqlTexto(c.gEmpresa) +
           QStringLiteral(" AND ") + t + QStringLiteral("_UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" AND ") +
           condicao + QStringLiteral(" AND ") + t + produto + QStringLiteral(" = ENGAITCD.AITCD_COD_ITEM ORDER BY 1 ");
}

} // namespace

QString SqlAplicacoesEntregasAbertas(Contexto& c)
{
    return SqlAplicacoesCom(c, QStringLiteral("VNDAMSET"), QStringLiteral("AMSET"),
                            QStringLiteral("AMSET_FLAGS <> 'E' AND AMSET_FLAGS <> 'F'"));
}

QString SqlProdutosEntregasAbertas(Contexto& c)
{
    return SqlProdutosCom(c, QStringLiteral("VNDAMSET"), QStringLiteral("AMSET"), QStringLiteral("_PRODUTO"),
                          QStringLiteral("VNDAMSET.AMSET_FLAGS <> 'E' AND VNDAMSET.AMSET_FLAGS <> 'F'"));
}

QString SqlAplicacoesExpedidas(Contexto& c)
{
    return SqlAplicacoesCom(c, QStringLiteral("VNDANFLN"), QStringLiteral("ANFLN"),
                            QStringLiteral("ANFLN_TIPO_NOTA = 'S'"));
}

QString SqlProdutosExpedidos(Contexto& c)
{
    return SqlProdutosCom(c, QStringLiteral("VNDANFTR"), QStringLiteral("ANFTR"), QStringLiteral("_COD_ITEM"),
                          QStringLiteral("VNDANFTR.ANFTR_TIPO_NOTA = 'S'"));
}

QVector<ResultadoExpedicao> RegistraExpedicoes(Contexto& c, const QVector<GrupoExpedicao>& grupos)
{
    QVector<ResultadoExpedicao> r;
    const auto umAUm = [&](qsizetype ini, qsizetype fim) {
        for (qsizetype i = ini; i < fim; ++i) {
            const GrupoExpedicao& g = grupos[i];
            ResultadoExpedicao feito = ResultadoExpedicao::Ignorada;
            try {
                feito = RegistraExpedicao(c, g.aplicacao, g.produto, g.prevista, g.entregas, g.encomendado, g.expedido);
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroRegistroBloqueado)
                    c.falhas.registraAviso(kMsgRegistroBloqueado);
                else if (e.numero() != plat::ErroSemRegistroAtual)
                    throw;
            }
            r.append(feito);
        }
    };
    // Inside the caller's transaction a failure cannot undo a unit alone.
    if (c.bd().emTransacao()) {
        umAUm(0, grupos.size());
        return r;
    }
    // kGruposPorUnidade groups that write to a transaction (those left alone ride along), in one
    // statement. A unit ends before a group that would meet the deliveries of one of its own, or
    // whose application is given where the unit's are not (or the other way round). A unit that
    // fails (a lock) runs one group to a transaction. Each unit is committed on its own; from
    // three units on, the disk is waited for once, at the end.
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    if (grupos.size() > 2 * kGruposPorUnidade)
        emSequencia.emplace(c.bd());
    for (qsizetype ini = 0, fim = 0; ini < grupos.size(); ini = fim) {
        QVector<GrupoEnviado> unidade;
        QSet<QString> chaves;
        std::optional<bool> comAplicacao;
        for (fim = ini; fim < grupos.size() && chaves.size() < kGruposPorUnidade; ++fim) {
            const GrupoExpedicao& g = grupos[fim];
            if (DecisaoExpedicao(g.entregas, g.encomendado, g.expedido) != ResultadoExpedicao::Ignorada) {
                const bool temAplicacao = !g.aplicacao.trimmed().isEmpty();
                const QString chave = Pad(g.aplicacao, kLargAplicacao).trimmed() + QLatin1Char('|') +
                                      Pad(g.produto, kLargProduto).trimmed() + QLatin1Char('|') + g.prevista.trimmed();
                if (comAplicacao.value_or(temAplicacao) != temAplicacao || chaves.contains(chave))
                    break;
                comAplicacao = temAplicacao;
                chaves.insert(chave);
            }
            unidade.append({g.aplicacao, g.produto, g.prevista, g.entregas, g.encomendado, g.expedido});
        }
        try {
            r.append(RegistraExpedicoesJuntas(c, unidade));
            continue;
        } catch (const plat::Erro&) {
            // Undone: its groups again one at a time, each with its own outcome.
        }
        umAUm(ini, fim);
    }
    return r;
}

} // namespace qor::ModMSV
