#include "sfc/acompanhamento/ProducaoFamilia.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"

namespace qor::sfc {

void CondicoesOrdensFamilia(CondicoesSql& w, const Contexto& c, const FiltroProducaoFamilia& f)
{
    w.compara(QStringLiteral("CPRAOPSF.AOPSF_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("CPRAOPSF.AOPSF_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("CPRAOPSF.AOPSF_COD_ITEM"), QStringLiteral(">="), Pad(f.itemInicial, kLargItem))
        .compara(QStringLiteral("CPRAOPSF.AOPSF_COD_ITEM"), QStringLiteral("<="), Pad(f.itemFinal, kLargItem))
        .faixa(QStringLiteral("CPRAOPSF.AOPSF_DATA_INI"), f.inicioInicial, f.inicioFinal)
        .faixa(QStringLiteral("CPRAOPSF.AOPSF_DATA_NEC"), f.necessidadeInicial, f.necessidadeFinal);
    const QString status = CondicaoStatus(f.status);
    if (!status.isEmpty())
        w.e(status);
    if (f.status.emProcesso || f.status.encerradas)
        w.faixa(QStringLiteral("CPRAOPSF.AOPSF_DATA_EFET"), f.efetivacaoInicial, f.efetivacaoFinal);
}

void CondicoesItemFamilia(CondicoesSql& w, const FiltroProducaoFamilia& f, const QString& item)
{
    w.e(item + QStringLiteral(" = ENGAITCD.AITCD_COD_ITEM"))
        .e(QStringLiteral("ENGAITCD.AITCD_COMMC_CODE = GRLACOMC.ACOMC_COD_COMC"))
        .compara(QStringLiteral("GRLACOMC.ACOMC_COD_COMC"), QStringLiteral(">="), Pad(f.familiaInicial, kLargFamilia))
        .compara(QStringLiteral("GRLACOMC.ACOMC_COD_COMC"), QStringLiteral("<="), Pad(f.familiaFinal, kLargFamilia));
}

void CondicoesTransferencias(CondicoesSql& w)
{
    w.e(QStringLiteral("CPRAOPTR.AOPTR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"))
        .e(QStringLiteral("CPRAOPTR.AOPTR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"))
        .e(QStringLiteral("CPRAOPTR.AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"))
        .e(QStringLiteral("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"));
}

QString SqlProducaoFamilia(const Contexto& c, const FiltroProducaoFamilia& f)
{
    // Each part sums the orders by item first and meets the item's family afterwards: a family
    // joined to the orders made SQLite walk every order once per family.
    const QString chave = f.detalhado ? QStringLiteral("GRLACOMC.ACOMC_COD_COMC AS FAMILIA, P.COD_ITEM AS COD_ITEM, "
                                                       "ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAO_GRUPO, ")
                                      : QStringLiteral("GRLACOMC.ACOMC_COD_COMC AS FAMILIA, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAO, ");
    const QString grupo = f.detalhado ? QStringLiteral(" GROUP BY GRLACOMC.ACOMC_COD_COMC, P.COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
                                                       "GRLACOMC.ACOMC_DESCR_COMC")
                                      : QStringLiteral(" GROUP BY GRLACOMC.ACOMC_COD_COMC, GRLACOMC.ACOMC_DESCR_COMC");
    CondicoesSql prevista;
    CondicoesOrdensFamilia(prevista, c, f);
    CondicoesSql realizada = prevista;
    CondicoesTransferencias(realizada);
    CondicoesSql familia;
    CondicoesItemFamilia(familia, f, QStringLiteral("P.COD_ITEM"));
    const QString porItem = QStringLiteral(" GROUP BY CPRAOPSF.AOPSF_COD_ITEM) P, ENGAITCD, GRLACOMC") + familia.where() + grupo;
    return QStringLiteral("SELECT ") + chave +
           QStringLiteral("SUM(P.QTD) AS PRODUZIR, 0 AS PRODUZIDA FROM (SELECT CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, "
                          "SUM(CPRAOPSF.AOPSF_QTD_FABRICAR) AS QTD FROM CPRAOPSF") +
           prevista.where() + porItem + QStringLiteral(" UNION ALL SELECT ") + chave +
           QStringLiteral("0 AS PRODUZIR, SUM(P.QTD) AS PRODUZIDA FROM (SELECT CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, "
                          "SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) AS QTD FROM CPRAOPSF, CPRAOPTR") +
           realizada.where() + porItem + (f.detalhado ? QStringLiteral(" ORDER BY 1, 2") : QStringLiteral(" ORDER BY 1"));
}

double PercentualAtendimento(double prevista, double realizada) { return prevista == 0 ? 0 : realizada * 100 / prevista; }

QString TextoPercentual(double prevista, double realizada)
{
    return NumeroTela(PercentualAtendimento(prevista, realizada), 2) + QStringLiteral(" %");
}

ResultadoProducao LeProducao(Contexto& c, const QString& sql, const CamposProducao& campos)
{
    const bool porGrupo = !campos.item.isEmpty();
    ResultadoProducao r;
    LinhaProducao atual;
    bool tem = false;
    double subPrev = 0, subReal = 0;
    const auto fechaGrupo = [&](const QString& grupo, bool separador) {
        LinhaProducao t;
        t.tipo = LinhaProducao::Total;
        t.familia = grupo;
        t.item = QStringLiteral("Total");
        t.prevista = subPrev;
        t.realizada = subReal;
        r.linhas << t;
        if (separador) {
            LinhaProducao s;
            s.tipo = LinhaProducao::Separador;
            r.linhas << s;
        }
        subPrev = subReal = 0;
    };
    const auto emite = [&] {
        if (porGrupo && !r.linhas.isEmpty() && r.linhas.last().familia != atual.familia)
            fechaGrupo(r.linhas.last().familia, true);
        r.linhas << atual;
        r.prevista += atual.prevista;
        r.realizada += atual.realizada;
        subPrev += atual.prevista;
        subReal += atual.realizada;
    };
    const auto texto = [](const plat::Registros& rs, const QString& campo) {
        return campo.isEmpty() ? QString() : SemBrancosFim(rs.texto(campo));
    };
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString grupo = texto(rs, campos.grupo);
        const QString item = texto(rs, campos.item);
        const QString op = texto(rs, campos.op);
        if (tem && (grupo != atual.familia || item != atual.item || op != atual.op)) {
            emite();
            tem = false;
        }
        if (!tem) {
            atual = LinhaProducao();
            atual.tipo = porGrupo ? LinhaProducao::Item : LinhaProducao::Familia;
            atual.familia = grupo;
            atual.item = item;
            atual.op = op;
            atual.descricao = texto(rs, QStringLiteral("DESCRICAO"));
            atual.descricaoGrupo = texto(rs, campos.descricaoGrupo);
            tem = true;
        }
        atual.prevista += ConverteNumero(c, rs.campo(QStringLiteral("PRODUZIR")));
        atual.realizada += ConverteNumero(c, rs.campo(QStringLiteral("PRODUZIDA")));
    }
    if (tem) {
        emite();
        if (porGrupo)
            fechaGrupo(atual.familia, false);
    }
    return r;
}

ResultadoProducao ProducaoFamilia(Contexto& c, const FiltroProducaoFamilia& f)
{
    CamposProducao campos;
    campos.grupo = QStringLiteral("FAMILIA");
    if (f.detalhado) {
        campos.item = QStringLiteral("COD_ITEM");
        campos.descricaoGrupo = QStringLiteral("DESCRICAO_GRUPO");
    }
    return LeProducao(c, SqlProducaoFamilia(c, f), campos);
}

PedidoGrafico GraficoGrupos(const ResultadoProducao& r, bool porTotal, const QString& titulo, const QString& chamador)
{
    PedidoGrafico p;
    // The grid's rows: the heading and the result rows (one "Sem movimento" row when empty).
    const int linhasGrade = 1 + std::max(1, static_cast<int>(r.linhas.size()));
    if (linhasGrade < 3) {
        p.mensagem = kMsgDadosGrafico;
        return p;
    }
    GraficoProducao g;
    g.titulo = titulo;
    g.chamador = chamador;
    for (const LinhaProducao& l : r.linhas) {
        const bool conta = porTotal ? l.tipo == LinhaProducao::Total : l.tipo == LinhaProducao::Familia && !l.familia.trimmed().isEmpty();
        if (conta)
            g.linhas << LinhaGrafico{l.familia, l.prevista, l.realizada, TextoPercentual(l.prevista, l.realizada)};
    }
    if (g.linhas.size() < 2)
        return p;
    g.prevista = r.prevista;
    g.realizada = r.realizada;
    g.percentual = TextoPercentual(r.prevista, r.realizada);
    p.grafico = g;
    return p;
}

PedidoGrafico GraficoItensGrupo(const ResultadoProducao& r, const QString& grupo, const QString& titulo, const QString& chamador)
{
    PedidoGrafico p;
    if (grupo.trimmed().isEmpty() || r.linhas.size() + 1 <= 2)
        return p;
    GraficoProducao g;
    g.detalhado = true;
    g.titulo = titulo;
    g.chamador = chamador;
    for (const LinhaProducao& l : r.linhas) {
        if (l.familia != grupo)
            continue;
        if (l.tipo == LinhaProducao::Total) {
            g.prevista = l.prevista;
            g.realizada = l.realizada;
            g.percentual = TextoPercentual(l.prevista, l.realizada);
            break;
        }
        if (l.tipo == LinhaProducao::Item)
            g.linhas << LinhaGrafico{l.item, l.prevista, l.realizada, TextoPercentual(l.prevista, l.realizada)};
    }
    if (g.linhas.size() < 2) {
        p.mensagem = kMsgDadosGrafico;
        return p;
    }
    p.grafico = g;
    return p;
}

PedidoGrafico GraficoFamilias(const ResultadoProducao& r, bool detalhado)
{
    return GraficoGrupos(r, detalhado, QStringLiteral("Acompanhamento da Produção por Família de Materiais"), QStringLiteral("frmMovSFCPoc"));
}

PedidoGrafico GraficoItens(const ResultadoProducao& r, const QString& familia)
{
    return GraficoItensGrupo(r, familia,
                             QStringLiteral("Acompanhamento da Produção na Família ") + familia.trimmed() + QStringLiteral(" por Item"),
                             QStringLiteral("frmMovSFCPoc"));
}

QString SqlFamiliasComOrdens(const Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT GRLACOMC.ACOMC_COD_COMC AS CODIGO, GRLACOMC.ACOMC_DESCR_COMC AS NOME FROM GRLACOMC "
                          "WHERE EXISTS (SELECT * FROM CPRAOPSF, ENGAITCD WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           QStringLiteral(" AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                          "AND ENGAITCD.AITCD_COMMC_CODE = GRLACOMC.ACOMC_COD_COMC) ORDER BY 1");
}

} // namespace qor::sfc
