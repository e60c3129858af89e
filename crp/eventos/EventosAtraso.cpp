#include "crp/eventos/EventosAtraso.h"

#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "crp/eventos/ConsultaEventos.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::crp {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString U(const char* s) { return QString::fromUtf8(s); }

QString Faixa(const char* coluna, const QString& ini, const QString& fim, int largura)
{
    return L(" AND PLNAEVEN.") + L(coluna) + L(" >= ") + SqlTexto(ini, largura) + L(" AND PLNAEVEN.") + L(coluna) +
           L(" <= ") + SqlTexto(fim, largura);
}

// The events of the filters (PLNAEVEN's columns; no leading AND).
QString Filtro(const Contexto& c, const FiltrosAtraso& f)
{
    QString s = L("PLNAEVEN.AEVEN_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) + L(" AND PLNAEVEN.AEVEN_UNIDADE = ") +
                SqlTexto(c.gUnidade, 8) + Faixa("AEVEN_APLICACAO", f.aplicacaoIni, f.aplicacaoFim, 15) +
                Faixa("AEVEN_PRODUTO", f.produtoIni, f.produtoFim, 16) +
                Faixa("AEVEN_REV_PRODUTO", f.revProdutoIni, f.revProdutoFim, 2) +
                Faixa("AEVEN_PROCEDENCIA", f.procedenciaIni, f.procedenciaFim, 1) +
                Faixa("AEVEN_COD_ITEM", f.itemIni, f.itemFim, 16) +
                Faixa("AEVEN_REVISAO_ITEM", f.revItemIni, f.revItemFim, 2);
    if (!f.inicioIni.isEmpty())
        s += CondCalendario("AEVEN_DATA_INICIO", f.inicioIni, true);
    if (!f.inicioFim.isEmpty())
        s += CondCalendario("AEVEN_DATA_INICIO", f.inicioFim, false);
    if (!f.necessidadeIni.isEmpty())
        s += CondCalendario("AEVEN_DATA_TERMINO", f.necessidadeIni, true);
    if (!f.necessidadeFim.isEmpty())
        s += CondCalendario("AEVEN_DATA_TERMINO", f.necessidadeFim, false);
    return s;
}

const char* kItemDoEvento = "ENGAITCD.AITCD_COD_ITEM = PLNAEVEN.AEVEN_COD_ITEM";

// A day number before today (every one when the calendar ends before today).
QString Antes(const QString& coluna, const Hoje& hoje)
{
    return hoje.calendario ? coluna + L(" < ") + QString::number(hoje.dia) : L("1 = 1");
}

QString CondAtraso(const Hoje& hoje)
{
    return L(" AND (") + Antes(L("PLNAEVEN.AEVEN_DATA_INICIO"), hoje) + L(" OR ") +
           Antes(L("PLNAEVEN.AEVEN_DATA_TERMINO"), hoje) + L(")");
}

QString CondEmDia(const Hoje& hoje)
{
    if (!hoje.calendario)
        return L(" AND 1 = 0");
    const QString d = QString::number(hoje.dia);
    return L(" AND PLNAEVEN.AEVEN_DATA_INICIO >= ") + d + L(" AND PLNAEVEN.AEVEN_DATA_TERMINO >= ") + d;
}

// The event's columns, its event number from `evento`.
QString ColunasEvento(const char* evento)
{
    return L("PLNAEVEN.AEVEN_APLICACAO AS Aplicacao, PLNAEVEN.AEVEN_PRODUTO AS Produto,"
             " PLNAEVEN.AEVEN_REV_PRODUTO AS RevProduto, PLNAEVEN.AEVEN_PROCEDENCIA AS Procedencia, ") +
           L(evento) +
           L(" AS Evento, PLNAEVEN.AEVEN_TIPO_EVENTO AS Processo,"
             " PLNAEVEN.AEVEN_COD_ITEM AS CodigoItem, PLNAEVEN.AEVEN_REVISAO_ITEM AS RevItem,"
             " ENGAITCD.AITCD_DESCRICAO AS Descricao, ENGAITCD.AITCD_UNID_MEDIDA AS UM,"
             " PLNAEVEN.AEVEN_QTD_ALOCAR AS QtdAlocar, PLNAEVEN.AEVEN_QTD_NEC AS QtdNecessidade,"
             " PLNAEVEN.AEVEN_DATA_INICIO AS Inicio, PLNAEVEN.AEVEN_DATA_TERMINO AS Necessidade");
}

// Whether a day-number column lies before today, as 'S' or 'N'.
QString Atrasado(const QString& coluna, const Hoje& hoje)
{
    return L("CASE WHEN ") + Antes(coluna, hoje) + L(" THEN 'S' ELSE 'N' END");
}

// The product's description, the calendar dates of the start and need days and their flags
// of lateness, from the row's product, start and need columns.
QString Leituras(const QString& produto, const QString& inicio, const QString& necessidade, const Hoje& hoje)
{
    return L(", (SELECT DESCITEM FROM VIEWDETALHEITEM WHERE COD_ITEM = ") + produto + L(") AS DescProduto,"
             " (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = ") + inicio + L(") AS DataInicio,"
             " (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = ") + necessidade + L(") AS DataNecessidade, ") +
           Atrasado(inicio, hoje) + L(" AS InicioAtrasado, ") + Atrasado(necessidade, hoje) + L(" AS NecessidadeAtrasada");
}

// The same for a document's row: the columns, after its document's, read from the look-ups of
// Juncoes::doEvento.
QString LeiturasDoDocumento(const Hoje& hoje)
{
    return L(", PRODUTO.DESCITEM AS DescProduto, INICIO.ACALE_DATA AS DataInicio, NECESSIDADE.ACALE_DATA AS DataNecessidade, ") +
           Atrasado(L("PLNAEVEN.AEVEN_DATA_INICIO"), hoje) + L(" AS InicioAtrasado, ") +
           Atrasado(L("PLNAEVEN.AEVEN_DATA_TERMINO"), hoje) + L(" AS NecessidadeAtrasada");
}

// The tables a part of the documents joins to the links that lead it, each by its condition on
// the tables before it. SQLite runs CROSS JOINs in the order written (the conditions in the
// WHERE): from the links of one kind in event order. PostgreSQL would hash the events whole and
// sort every row before the first; there each table is a look-up it cannot fold into a join
// (a lateral subquery kept apart by OFFSET 0), so a part's rows come in the order its links are
// read and, each part ordered by event and number, the parts are merged as they come: the first
// screenful of a long list is read without the rest.
class Juncoes {
public:
    Juncoes(const Contexto& c, const QString& onde)
        : lateral_(Tipo(c) == TipoBanco::Postgresql), onde_(onde)
    {
    }
    Juncoes& junta(const char* tabela, const QString& condicao)
    {
        if (lateral_) {
            de_ += L(" CROSS JOIN LATERAL (SELECT * FROM ") + L(tabela) + L(" WHERE ") + condicao + L(" OFFSET 0) ") +
                   L(tabela);
        } else {
            de_ += L(" CROSS JOIN ") + L(tabela);
            onde_ += L(" AND ") + condicao;
        }
        return *this;
    }
    // A row of `tabela` (named `nome`) if there is one.
    Juncoes& talvez(const char* tabela, const char* nome, const QString& condicao)
    {
        if (lateral_)
            de_ += L(" LEFT JOIN LATERAL (SELECT * FROM ") + L(tabela) + L(" ") + L(nome) + L(" WHERE ") + condicao +
                   L(" OFFSET 0) ") + L(nome) + L(" ON 1 = 1");
        else
            de_ += L(" LEFT JOIN ") + L(tabela) + L(" ") + L(nome) + L(" ON ") + condicao;
        return *this;
    }
    // The link's event, its item, and the product's description and the calendar dates of the
    // event's days (the calendar's day numbers are unique).
    Juncoes& doEvento()
    {
        return junta("PLNAEVEN", L("PLNAEVEN.AEVEN_EMPRESA = PLNAEVOR.AEVOR_EMPRESA AND PLNAEVEN.AEVEN_UNIDADE = "
                                   "PLNAEVOR.AEVOR_UNIDADE AND PLNAEVEN.AEVEN_NUM_EVENTO = PLNAEVOR.AEVOR_NUM_EVENTO"))
            .junta("ENGAITCD", L(kItemDoEvento));
    }
    Juncoes& leiturasDoEvento()
    {
        return talvez("VIEWDETALHEITEM", "PRODUTO", L("PRODUTO.COD_ITEM = PLNAEVEN.AEVEN_PRODUTO"))
            .talvez("CPRACALE", "INICIO", L("INICIO.ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_INICIO"))
            .talvez("CPRACALE", "NECESSIDADE", L("NECESSIDADE.ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_TERMINO"));
    }
    // FROM the links of one kind, these joins and WHERE the conditions.
    QString de(const Contexto& c, const char* tipo) const
    {
        return L(" FROM PLNAEVOR") + de_ + L(" WHERE PLNAEVOR.AEVOR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
               L(" AND PLNAEVOR.AEVOR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND PLNAEVOR.AEVOR_TIPO_ORDEM = '") +
               L(tipo) + L("' AND ") + onde_;
    }

private:
    bool lateral_;
    QString de_, onde_;
};

QString Ordens(const Contexto& c, const QString& onde, const Hoje& hoje)
{
    return L("SELECT ") + ColunasEvento("PLNAEVOR.AEVOR_NUM_EVENTO") +
           L(", PLNAEVOR.AEVOR_TIPO_ORDEM AS TipoDoc, PLNAEVOR.AEVOR_ORDEM_N AS NumDoc,"
             " CPRAOPSF.AOPSF_DATA_INI AS DataIniDoc, CPRAOPSF.AOPSF_DATA_EFET AS DataEfetDoc, '    ' AS UmDoc,"
             " CPRAOPSF.AOPSF_QTD_FABRICAR AS QtdRequerida, CPRAOPSF.AOPSF_QTD_FABRICAD AS QtdEfetuada") +
           LeiturasDoDocumento(hoje) +
           Juncoes(c, onde)
               .doEvento()
               .junta("CPRAOPSF", L("CPRAOPSF.AOPSF_EMPRESA = PLNAEVOR.AEVOR_EMPRESA AND CPRAOPSF.AOPSF_UNIDADE = "
                                    "PLNAEVOR.AEVOR_UNIDADE AND CPRAOPSF.AOPSF_NUM_OP = PLNAEVOR.AEVOR_ORDEM_N"
                                    " AND CPRAOPSF.AOPSF_DATA_ENC = '00000000' AND CPRAOPSF.AOPSF_DATA_TER = '00000000'"))
               .leiturasDoEvento()
               .de(c, "OP");
}

// An event links a requisition once (the link's key), through one instalment: the row is that
// instalment's.
QString Requisicoes(const Contexto& c, const QString& onde, const Hoje& hoje)
{
    return L("SELECT ") + ColunasEvento("PLNAEVOR.AEVOR_NUM_EVENTO") +
           L(", PLNAEVOR.AEVOR_TIPO_ORDEM AS TipoDoc, PLNAEVOR.AEVOR_ORDEM_N AS NumDoc,"
             " SUPARCCD.ARCCD_DATA_EMISS AS DataIniDoc, SUPARCCD.ARCCD_DATA_EFET AS DataEfetDoc, SUPARCCD.ARCCD_UM AS UmDoc,"
             " SUPARCPC.ARCPC_QNT_REQ AS QtdRequerida, SUPARCPC.ARCPC_QNT_ATENDIDA AS QtdEfetuada") +
           LeiturasDoDocumento(hoje) +
           Juncoes(c, onde)
               .doEvento()
               .junta("SUPARCPC", L("SUPARCPC.ARCPC_EMPRESA = PLNAEVOR.AEVOR_EMPRESA AND SUPARCPC.ARCPC_UNIDADE = "
                                    "PLNAEVOR.AEVOR_UNIDADE AND SUPARCPC.ARCPC_RC = PLNAEVOR.AEVOR_ORDEM_N"
                                    " AND SUPARCPC.ARCPC_PARCELA = PLNAEVOR.AEVOR_LINHA_ORDEM"
                                    " AND SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA > 0"))
               .junta("SUPARCCD", L("SUPARCCD.ARCCD_EMPRESA = SUPARCPC.ARCPC_EMPRESA AND SUPARCCD.ARCCD_UNIDADE = "
                                    "SUPARCPC.ARCPC_UNIDADE AND SUPARCCD.ARCCD_RC = SUPARCPC.ARCPC_RC"))
               .leiturasDoEvento()
               .de(c, "RC");
}

// The purchase orders, summed per event and order: a few rows, grouped and sorted whole. From
// the requisition links to their orders' lines before the events (all joins explicit, so
// PostgreSQL plans them as one problem within its join limit).
QString Compras(const QString& onde, const Hoje& hoje)
{
    return L("SELECT ") + ColunasEvento("PLNAEVOR.AEVOR_NUM_EVENTO") +
           L(", 'OC' AS TipoDoc, SUPAOCCD.AOCCD_OC AS NumDoc, SUPAOCCD.AOCCD_DATA_EMISSAO AS DataIniDoc,"
             " SUPAOCCD.AOCCD_DATA_AUTO AS DataEfetDoc, SUPAOCIT.AOCIT_UM AS UmDoc,"
             " SUM(SUPAOCPC.AOCPC_QNT_ENC) AS QtdRequerida, SUM(SUPAOCPC.AOCPC_QNT_ACEITA) AS QtdEfetuada") +
           LeiturasDoDocumento(hoje) +
           L(" FROM PLNAEVOR CROSS JOIN SUPAOCIT CROSS JOIN SUPAOCPC CROSS JOIN SUPAOCCD CROSS JOIN PLNAEVEN"
             " CROSS JOIN ENGAITCD"
             " LEFT JOIN VIEWDETALHEITEM PRODUTO ON PRODUTO.COD_ITEM = PLNAEVEN.AEVEN_PRODUTO"
             " LEFT JOIN CPRACALE INICIO ON INICIO.ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_INICIO"
             " LEFT JOIN CPRACALE NECESSIDADE ON NECESSIDADE.ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_TERMINO"
             " WHERE ") + onde + L(" AND ") + L(kItemDoEvento) +
           L(" AND PLNAEVOR.AEVOR_EMPRESA = PLNAEVEN.AEVEN_EMPRESA AND PLNAEVOR.AEVOR_UNIDADE = PLNAEVEN.AEVEN_UNIDADE"
             " AND PLNAEVOR.AEVOR_NUM_EVENTO = PLNAEVEN.AEVEN_NUM_EVENTO AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'RC'"
             " AND SUPAOCIT.AOCIT_EMPRESA = PLNAEVOR.AEVOR_EMPRESA AND SUPAOCIT.AOCIT_UNIDADE = PLNAEVOR.AEVOR_UNIDADE"
             " AND SUPAOCIT.AOCIT_RC = PLNAEVOR.AEVOR_ORDEM_N"
             " AND SUPAOCPC.AOCPC_EMPRESA = SUPAOCIT.AOCIT_EMPRESA AND SUPAOCPC.AOCPC_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
             " AND SUPAOCPC.AOCPC_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC AND SUPAOCPC.AOCPC_OC = SUPAOCIT.AOCIT_OC"
             " AND SUPAOCPC.AOCPC_LINHA_OC = SUPAOCIT.AOCIT_LINHA_OC"
             " AND SUPAOCPC.AOCPC_PARCELA_RC = PLNAEVOR.AEVOR_LINHA_ORDEM"
             " AND SUPAOCPC.AOCPC_DATA_FECH = '00000000' AND SUPAOCPC.AOCPC_QNT_ENC - SUPAOCPC.AOCPC_QNT_ACEITA > 0"
             " AND SUPAOCCD.AOCCD_EMPRESA = SUPAOCIT.AOCIT_EMPRESA AND SUPAOCCD.AOCCD_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
             " AND SUPAOCCD.AOCCD_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC AND SUPAOCCD.AOCCD_OC = SUPAOCIT.AOCIT_OC"
             " AND SUPAOCCD.AOCCD_DATA_FECHA = '00000000'"
             " GROUP BY PLNAEVOR.AEVOR_NUM_EVENTO, SUPAOCCD.AOCCD_OC, PLNAEVEN.AEVEN_APLICACAO, PLNAEVEN.AEVEN_PRODUTO,"
             " PLNAEVEN.AEVEN_REV_PRODUTO, PLNAEVEN.AEVEN_PROCEDENCIA, PLNAEVEN.AEVEN_TIPO_EVENTO, PLNAEVEN.AEVEN_COD_ITEM,"
             " PLNAEVEN.AEVEN_REVISAO_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA, PLNAEVEN.AEVEN_QTD_ALOCAR,"
             " PLNAEVEN.AEVEN_QTD_NEC, PLNAEVEN.AEVEN_DATA_INICIO, PLNAEVEN.AEVEN_DATA_TERMINO, SUPAOCCD.AOCCD_DATA_EMISSAO,"
             " SUPAOCCD.AOCCD_DATA_AUTO, SUPAOCIT.AOCIT_UM, PRODUTO.DESCITEM, INICIO.ACALE_DATA, NECESSIDADE.ACALE_DATA");
}

QString Limite(int limite)
{
    return limite > 0 ? L(" LIMIT ") + QString::number(limite) : QString();
}

// A date range of the report by the boxes filled.
QString FaixaImpressa(const QString& nome, const QString& ini, const QString& fim)
{
    if (!ini.isEmpty() && !fim.isEmpty())
        return nome + U(" DE: ") + DataBarras(ini) + U(" ATÉ ") + DataBarras(fim);
    if (!ini.isEmpty())
        return nome + U(" A PARTIR DE: ") + DataBarras(ini);
    if (!fim.isEmpty())
        return nome + U(" ATÉ: ") + DataBarras(fim);
    return nome + U(": TODAS ");
}

} // namespace

Hoje DiaDeHoje(Contexto& c, const QString& aaaammdd)
{
    auto rs = c.bd().consulta(L("SELECT MIN(ACALE_DATA_SEQ) AS Dia FROM CPRACALE WHERE ACALE_DATA >= ") +
                              SqlTexto(aaaammdd, 8));
    if (rs.eof() || rs.nulo(u"Dia"_s))
        return {};
    return {true, static_cast<long long>(rs.campo(u"Dia"_s).toDouble())};
}

Hoje DiaDeHojeServidor(Contexto& c)
{
    return DiaDeHoje(c, DataServidor(c).date().toString(u"yyyyMMdd"_s));
}

QString SqlEventosAtraso(const Contexto& c, const FiltrosAtraso& f, const Hoje& hoje, int limite)
{
    return L("SELECT ") + ColunasEvento("PLNAEVEN.AEVEN_NUM_EVENTO") +
           Leituras(L("PLNAEVEN.AEVEN_PRODUTO"), L("PLNAEVEN.AEVEN_DATA_INICIO"), L("PLNAEVEN.AEVEN_DATA_TERMINO"), hoje) +
           L(" FROM PLNAEVEN, ENGAITCD WHERE ") + Filtro(c, f) + L(" AND ") + L(kItemDoEvento) + CondAtraso(hoje) + L(" ORDER BY 1, 2, 14, 5") +
           Limite(limite);
}

QString SqlDocumentosEventos(const Contexto& c, const FiltrosAtraso& f, const OpcoesDocumentos& o, const Hoje& hoje,
                             int limite)
{
    QString onde = Filtro(c, f);
    if (o.emDia && !o.emAtraso)
        onde += CondEmDia(hoje);
    else if (o.emAtraso && !o.emDia)
        onde += CondAtraso(hoje);
    QStringList partes;
    if (o.ordens)
        partes << Ordens(c, onde, hoje);
    if (o.requisicoes)
        partes << Requisicoes(c, onde, hoje);
    if (o.compras)
        partes << Compras(onde, hoje);
    if (partes.isEmpty())
        return {};
    // PostgreSQL merges the parts as they come only when each is ordered by itself (by event
    // and number: a part's documents are of one kind), see Juncoes.
    if (Tipo(c) == TipoBanco::Postgresql && partes.size() > 1)
        for (QString& p : partes)
            p = L("(") + p + L(" ORDER BY 5, 16)");
    // Evento, TipoDoc, NumDoc.
    return partes.join(L(" UNION ALL ")) + L(" ORDER BY 5, 15, 16") + Limite(limite);
}

QString SqlItensComEventos(const Contexto& c)
{
    return L("SELECT DISTINCT AEVEN_COD_ITEM AS CODIGO, AITCD_DESCRICAO AS NOME FROM PLNAEVEN, ENGAITCD"
             " WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
           SqlTexto(c.gEmpresa, 2) + L(" AND PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND AEVEN_COD_ITEM = AITCD_COD_ITEM ORDER BY 1");
}

QString SqlRevisoesProduto(const Contexto& c)
{
    return L("SELECT DISTINCT AEVEN_REV_PRODUTO AS CODIGO, ' ' AS NOME FROM PLNAEVEN WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
           SqlTexto(c.gEmpresa, 2) + L(" AND PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" ORDER BY 1");
}

QString SqlRevisoesItem(const Contexto& c)
{
    return L("SELECT DISTINCT AEVEN_REVISAO_ITEM AS CODIGO, ' ' AS NOME FROM PLNAEVEN WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
           SqlTexto(c.gEmpresa, 2) + L(" AND PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" ORDER BY 1");
}

QStringList LinhasFiltroAtraso(const FiltrosAtraso& f)
{
    const auto faixa = [](const char* nome, const QString& ini, const QString& fim) -> QString {
        return U(nome) + ini + U(" ATÉ ") + fim;
    };
    QString codigos, datas;
    Coloca(codigos, 1, faixa("APLICAÇÃO DE: ", f.aplicacaoIni, f.aplicacaoFim));
    Coloca(codigos, 54, faixa("PRODUTO DE: ", f.produtoIni, f.produtoFim));
    Coloca(codigos, 107, faixa("RV DE: ", f.revProdutoIni, f.revProdutoFim));
    Coloca(codigos, 127, faixa("PROCEDÊNCIA DE: ", f.procedenciaIni, f.procedenciaFim));
    Coloca(datas, 1, faixa("CÓDIGO ITEM DE: ", f.itemIni, f.itemFim));
    Coloca(datas, 60, faixa("RV DE: ", f.revItemIni, f.revItemFim));
    Coloca(datas, 79, FaixaImpressa(U("INÍCIO"), f.inicioIni, f.inicioFim));
    Coloca(datas, 118, FaixaImpressa(U("TÉRMINO"), f.necessidadeIni, f.necessidadeFim));
    return {codigos, datas};
}

QString TituloDocumentos(const OpcoesDocumentos& o)
{
    QStringList tipos;
    if (o.ordens)
        tipos << U("OP");
    if (o.compras && o.ordens)
        tipos << U("OC");
    if (o.requisicoes)
        tipos << U("RC");
    if (o.compras && !o.ordens)
        tipos << U("OC");
    QString t;
    for (int i = 0; i < tipos.size(); ++i)
        t += (i == 0 ? U(" ") : i + 1 == tipos.size() ? U(" E ") : U(", ")) + tipos[i];
    const QString estados = o.emDia && o.emAtraso ? U(" EM DIA E EM ATRASO") : o.emDia ? U(" EM DIA") : U(" EM ATRASO");
    return U("DOCUMENTOS DE EVENTOS DO MRP ") + t + estados;
}

} // namespace qor::crp
