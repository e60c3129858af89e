// Description look-ups and item balances of the planning library.

#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/Numeros.h"
#include "common/base/TextoOps.h"

namespace qor::ModEspMPS {

using namespace interno;

namespace {

const QString kVinteBrancos(20, QLatin1Char(' '));

struct Consulta {
    QString sql;
    QString coluna;
    QString vazio;          // result when nothing is found or on failure
    QString contexto;       // error box context (the code is appended); empty: fail silently
    bool nuloEhErro = false; // a null description is a failure
    bool apara = false;      // blanks removed at both ends
};

QString LeTexto(Contexto& c, const Consulta& q, const QString& codigo)
{
    try {
        auto rs = c.bd().consulta(q.sql);
        if (rs.eof())
            return q.vazio;
        const QVariant v = rs.campo(q.coluna);
        if (v.isNull()) {
            if (q.nuloEhErro)
                throw plat::Erro(94, QStringLiteral("Uso inválido de Null"), QStringLiteral("ModEspMPS"), q.sql);
            return QString();
        }
        return q.apara ? v.toString().trimmed() : SemBrancosFim(v.toString());
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual && !q.contexto.isEmpty())
            c.falhas.registraErro(e, q.contexto + codigo);
        return q.vazio;
    }
}

QString InfoPessoa(Contexto& c, const QString& tipoPessoa, const QString& codigo, const QString& tipo,
                   const QString& contexto)
{
    const QString coluna = tipo == QLatin1String("N") ? QStringLiteral("NOMEABREV") : QStringLiteral("EMAIL");
    Consulta q;
    q.sql = QStringLiteral("SELECT ") + coluna + QStringLiteral(" AS DESCINFO FROM VIEWDETMATR WHERE TIPO = ") +
            SqlTexto(tipoPessoa) + QStringLiteral(" AND CODIGO = ") + SqlTexto(codigo);
    q.coluna = QStringLiteral("DESCINFO");
    q.vazio = kVinteBrancos;
    q.contexto = contexto;
    return LeTexto(c, q, codigo);
}

QString DescricaoFamilia(Contexto& c, const QString& visao, const QString& codigo, const QString& tipo)
{
    Consulta q;
    q.coluna = tipo == QLatin1String("R") ? QStringLiteral("DESCFAMILIA") : QStringLiteral("DESCABREVFAM");
    q.sql = QStringLiteral("SELECT ") + q.coluna + QStringLiteral(" FROM ") + visao + QStringLiteral(" WHERE FAMILIA = ") +
            SqlTexto(codigo);
    q.apara = true;
    return LeTexto(c, q, codigo);
}

// Adds the SALDO of every row of the result (null sums add nothing).
double SomaSaldos(Contexto& c, const QString& sql, const QString& contexto)
{
    try {
        double total = 0;
        for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
            const QVariant v = rs.campo(QStringLiteral("SALDO"));
            if (!v.isNull())
                total += ConverteNumero(c, v);
        }
        return total;
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, contexto);
        return 0;
    }
}

QString Empresa(const Contexto& c) { return SqlTexto(c.gEmpresa); }

QString Unidade(const Contexto& c) { return SqlTexto(c.gUnidade); }

// Open shipping orders of the item (source 1 of the sales balance), before the condition on the
// issue date is added.
QString SqlOrdensEmbarque(const Contexto& c, const QString& item)
{
    return QStringLiteral("SELECT ") + QStringLiteral("SUM(") + QStringLiteral("VNDAOEPC.QUANTIDADE_OE") + QStringLiteral(")") +
           QStringLiteral(" AS SALDO FROM VNDAPEIT, VNDAOECD, VNDAOEPC WHERE VNDAPEIT.APEIT_EMPRESA = ") +
           Empresa(c) + QStringLiteral(" AND VNDAPEIT.APEIT_COD_ITEM = ") + SqlTexto(item) +
           QStringLiteral(" AND VNDAOECD.EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAOECD.UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                          " AND VNDAOEPC.EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAOEPC.UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                          " AND VNDAOEPC.NUMERO_PEDIDO = VNDAPEIT.APEIT_PEDIDO AND VNDAOEPC.LINHA_PEDIDO = VNDAPEIT.APEIT_LINHA"
                          " AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE"
                          " AND VNDAOECD.STATUS_OE <> 'C' AND VNDAOECD.STATUS_OE <> 'F'");
}

// Open order instalments of the item whose status counts for the sales forecast (source 2).
QString SqlParcelasAbertas(const Contexto& c, const QString& item)
{
    return QStringLiteral("SELECT ") +
           QStringLiteral("SUM(") + QStringLiteral("VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE - VNDAPEPC.APEPC_QTD_RESERVADA") + QStringLiteral(")") +
           QStringLiteral(" AS SALDO FROM VNDAPEIT, VNDAPEPC WHERE VNDAPEIT.APEIT_EMPRESA = ") +
           Empresa(c) + QStringLiteral(" AND VNDAPEIT.APEIT_COD_ITEM = ") + SqlTexto(item) +
           QStringLiteral(" AND VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                          " AND VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO AND VNDAPEPC.APEPC_LINHA = VNDAPEIT.APEIT_LINHA"
                          " AND VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE - VNDAPEPC.APEPC_QTD_RESERVADA > 0"
                          " AND VNDAPEPC.APEPC_STATUS <> 'C' AND VNDAPEPC.APEPC_STATUS <> 'E'"
                          " AND EXISTS (SELECT * FROM PermStatusP WHERE PermStatusP.CODIGOEMP = VNDAPEPC.APEPC_EMPRESA"
                          " AND PermStatusP.CODIGOUNIDADE = VNDAPEPC.APEPC_UNIDADE AND PermStatusP.DOCUMENTO = 'PED'"
                          " AND PermStatusP.FUNCAO = 'VNDPR' AND PermStatusP.STATUS = VNDAPEPC.APEPC_STATUS)");
}

// Outgoing invoices that count (sources 3 and 4): header, line and stock-moving fiscal code.
QString SqlNotasSaida(const Contexto& c, const QString& usaRomaneio)
{
    return QStringLiteral(" WHERE VNDANFCD.ANFCD_EMPRESA = ") + Empresa(c) +
           QStringLiteral(" AND (VNDANFCD.ANFCD_FLAG_NOTA = ' ' OR VNDANFCD.ANFCD_FLAG_NOTA = 'I')"
                          " AND VNDANFCD.ANFCD_TIPO_NOTA = 'S'"
                          " AND VNDANFLN.ANFLN_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFLN.ANFLN_UNIDADE = VNDANFCD.ANFCD_UNIDADE"
                          " AND VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA"
                          " AND VNDANFLN.ANFLN_USA_ROMANEI = ") +
           SqlTexto(usaRomaneio) +
           QStringLiteral(" AND VNDANFLN.ANFLN_TIPO_LINHA = 'P'"
                          " AND EXISTS (SELECT * FROM GRLACOFI WHERE GRLACOFI.ACOFI_EMPRESA = VNDANFLN.ANFLN_EMPRESA"
                          " AND GRLACOFI.ACOFI_UNIDADE = VNDANFLN.ANFLN_UNIDADE AND GRLACOFI.ACOFI_CODIGO = VNDANFLN.ANFLN_COD_FISCAL"
                          " AND GRLACOFI.ACOFI_ESTOQUE = 'S')");
}

} // namespace

// ---- Look-ups --------------------------------------------------------------------------------

QString DescricaoProcedencia(Contexto& c, const QString& codigo)
{
    Consulta q;
    q.sql = QStringLiteral("SELECT APROC_DESCRICAO FROM GRLAPROC WHERE APROC_CODIGO = ") + SqlTexto(codigo);
    q.coluna = QStringLiteral("APROC_DESCRICAO");
    q.contexto = QStringLiteral("Erro obtendo informações da procedência: ");
    q.nuloEhErro = true;
    return LeTexto(c, q, codigo);
}

QString DescricaoItem(Contexto& c, const QString& codigo)
{
    Consulta q;
    q.sql = QStringLiteral("SELECT DESCITEM AS NOME FROM VIEWDETALHEITEM WHERE COD_ITEM = ") + SqlTexto(codigo);
    q.coluna = QStringLiteral("NOME");
    q.apara = true;
    return LeTexto(c, q, codigo);
}

QString DescricaoFamiliaMaterial(Contexto& c, const QString& codigo, const QString& tipo)
{
    return DescricaoFamilia(c, QStringLiteral("VIEWDETALHEFMAT"), codigo, tipo);
}

QString DescricaoFamiliaVendas(Contexto& c, const QString& codigo, const QString& tipo)
{
    return DescricaoFamilia(c, QStringLiteral("VIEWDETALHEFVENDAS"), codigo, tipo);
}

QString InfoComprador(Contexto& c, const QString& codigo, const QString& tipo)
{
    return InfoPessoa(c, QStringLiteral("CMPR"), codigo, tipo, QStringLiteral("Erro obtendo informações do comprador: "));
}

QString InfoPlanejador(Contexto& c, const QString& codigo, const QString& tipo)
{
    return InfoPessoa(c, QStringLiteral("PLNJ"), codigo, tipo, QStringLiteral("Erro obtendo informações do planejador: "));
}

QString DescricaoAplicacao(Contexto& c, const QString& codigo)
{
    Consulta q;
    q.sql = QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ") + SqlTexto(codigo) +
            QStringLiteral(" ORDER BY 1");
    q.coluna = QStringLiteral("AAPLC_DESCRICAO");
    q.contexto = QStringLiteral("Erro obtendo a aplicação: ");
    q.nuloEhErro = true;
    return LeTexto(c, q, codigo);
}

QString DescricaoAtividade(Contexto& c, const QString& empresa, const QString& unidade, const QString& codigo,
                           const QString& tipo)
{
    Consulta q;
    q.sql = QStringLiteral("SELECT * FROM GRLAATIV WHERE AATIV_EMPRESA = ") + SqlTexto(empresa) +
            QStringLiteral(" AND AATIV_UNIDADE = ") + SqlTexto(unidade) + QStringLiteral(" AND AATIV_CODIGO = ") +
            SqlTexto(codigo) + QStringLiteral(" ORDER BY 1");
    q.coluna = tipo == QLatin1String("A") ? QStringLiteral("AATIV_ABREVIADA") : QStringLiteral("AATIV_DESCRICAO");
    return LeTexto(c, q, codigo);
}

QString DescricaoSubcentro(Contexto& c, const QString& codigo)
{
    Consulta q;
    q.sql = QStringLiteral("SELECT DESC_SUBCENTRO FROM GRLASBCT WHERE EMPRESA = ") + Empresa(c) +
            QStringLiteral(" AND SUBCENTRO = ") + SqlTexto(codigo) + QStringLiteral(" ORDER BY 1");
    q.coluna = QStringLiteral("DESC_SUBCENTRO");
    q.contexto = QStringLiteral("Erro obtendo o Subcentro: ");
    q.nuloEhErro = true;
    return LeTexto(c, q, codigo);
}

QString DescricaoQualificacao(Contexto& c, const QString& codigo)
{
    Consulta q;
    q.sql = QStringLiteral("SELECT DESCQUAL FROM VIEWQUAL WHERE EMPRESA = ") + Empresa(c) + QStringLiteral(" AND QUAL = ") +
            SqlTexto(codigo) + QStringLiteral(" ORDER BY 1");
    q.coluna = QStringLiteral("DESCQUAL");
    q.contexto = QStringLiteral("Erro obtendo o código de qualificação: ");
    q.nuloEhErro = true;
    return LeTexto(c, q, codigo);
}

// ---- Balances --------------------------------------------------------------------------------

namespace {

// The stock rows of active locations of the company and unit, by the kind of availability.
QString CondicaoSaldoEstoque(Contexto& c, const QString& tipoDisponivel)
{
    QString sql = QStringLiteral(" WHERE ADMAESTQ.AESTQ_EMPRESA = ") + Empresa(c) +
                  QStringLiteral(" AND ADMAESTQ.AESTQ_UNIDADE = ") + Unidade(c) +
                  QStringLiteral(" AND GRLALOCA.ALOCA_EMPRESA = ADMAESTQ.AESTQ_EMPRESA"
                                 " AND GRLALOCA.ALOCA_UNIDADE = ADMAESTQ.AESTQ_UNIDADE"
                                 " AND GRLALOCA.ALOCA_LOCALIZACAO = ADMAESTQ.AESTQ_LOCALIZACAO"
                                 " AND GRLALOCA.ALOCA_STATUS = 'A'");
    if (tipoDisponivel == QLatin1String("DC"))
        sql += QStringLiteral(" AND GRLALOCA.ALOCA_BLOQUEADO = 'N'");
    else if (tipoDisponivel == QLatin1String("DM"))
        sql += QStringLiteral(" AND GRLALOCA.ALOCA_BLOQUEIO_MRP = 'N'");
    return sql;
}

} // namespace

double CalculaSaldoEstoque(Contexto& c, const QString& item, const QString& tipoDisponivel)
{
    const QString sql = QStringLiteral("SELECT SUM(ADMAESTQ.AESTQ_QTD_ESTOQUE) AS SALDO FROM ADMAESTQ, GRLALOCA") +
                        CondicaoSaldoEstoque(c, tipoDisponivel) + QStringLiteral(" AND ADMAESTQ.AESTQ_COD_ITEM = ") +
                        SqlTexto(item);
    return SomaSaldos(c, sql, QStringLiteral("Erro calculando saldo em estoque"));
}

QString SqlSaldosEstoque(Contexto& c, const QString& tipoDisponivel, const QString& sqlItens)
{
    return QStringLiteral("SELECT ADMAESTQ.AESTQ_COD_ITEM AS ITEM, SUM(ADMAESTQ.AESTQ_QTD_ESTOQUE) AS SALDO"
                          " FROM ADMAESTQ, GRLALOCA") +
           CondicaoSaldoEstoque(c, tipoDisponivel) + QStringLiteral(" AND ADMAESTQ.AESTQ_COD_ITEM IN (") + sqlItens +
           QStringLiteral(") GROUP BY ADMAESTQ.AESTQ_COD_ITEM");
}

double CalculaQtdRecebida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    const QString sql = QStringLiteral("SELECT SUM(ANRTR_QTD_ESTOQUE) AS SALDO FROM ADMANRTR WHERE ANRTR_EMPRESA = ") +
                        Empresa(c) + QStringLiteral(" AND ANRTR_COD_ITEM = ") + SqlTexto(item) +
                        CondicaoPeriodo(QStringLiteral("ANRTR_DATA"), dataIni, dataFim);
    return SomaSaldos(c, sql, QStringLiteral("Erro calculando quantidade recebida"));
}

double CalculaQtdVendida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    const QString sql = QStringLiteral("SELECT SUM(ANFTR_QTD_ESTOQUE) AS SALDO FROM VNDANFTR WHERE ANFTR_EMPRESA = ") +
                        Empresa(c) + QStringLiteral(" AND ANFTR_COD_ITEM = ") + SqlTexto(item) +
                        CondicaoPeriodo(QStringLiteral("ANFTR_DATA"), dataIni, dataFim);
    return SomaSaldos(c, sql, QStringLiteral("Erro calculando quantidade em vendas efetuadas"));
}

double CalculaNecessidade(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    const QString sql = QStringLiteral("SELECT SUM(AEVEN_QTD_NEC) AS SALDO FROM PLNAEVEN WHERE AEVEN_EMPRESA = ") +
                        Empresa(c) + QStringLiteral(" AND AEVEN_UNIDADE = ") + Unidade(c) +
                        QStringLiteral(" AND AEVEN_COD_ITEM = ") + SqlTexto(item) +
                        CondicaoPeriodo(QStringLiteral("AEVEN_DAT_ENT_P"), dataIni, dataFim) +
                        QStringLiteral(" AND AEVEN_QTD_NEC > 0");
    return SomaSaldos(c, sql, QStringLiteral("Erro calculando necessidade"));
}

double CalculaQtdProduzida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    const QString sql = QStringLiteral("SELECT SUM(AOPTR_QTD_ESTOQUE) AS SALDO FROM CPRAOPTR WHERE AOPTR_EMPRESA = ") +
                        Empresa(c) + QStringLiteral(" AND AOPTR_UNIDADE = ") + Unidade(c) +
                        QStringLiteral(" AND AOPTR_COD_ITEM = ") + SqlTexto(item) +
                        CondicaoPeriodo(QStringLiteral("AOPTR_DATA"), dataIni, dataFim) +
                        QStringLiteral(" AND AOPTR_QTD_ESTOQUE <> 0");
    return SomaSaldos(c, sql, QStringLiteral("Erro calculando quantidade produzida"));
}

double CalculaSaldoProducao(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    const QString sql =
        QStringLiteral("SELECT SUM(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) AS SALDO FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") +
        Empresa(c) + QStringLiteral(" AND AOPSF_UNIDADE = ") + Unidade(c) + QStringLiteral(" AND AOPSF_COD_ITEM = ") +
        SqlTexto(item) + CondicaoPeriodo(QStringLiteral("AOPSF_DATA_NEC"), dataIni, dataFim) +
        QStringLiteral(" AND AOPSF_DATA_TER = '00000000' AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0");
    return SomaSaldos(c, sql, QStringLiteral("Erro calculando saldo em produção"));
}

double CalculaSaldoCompras(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    const QString requisicoes =
        QStringLiteral("SELECT ") + QStringLiteral("SUM(") + QStringLiteral("SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA") + QStringLiteral(")") +
        QStringLiteral(" AS SALDO FROM SUPARCCD, SUPARCPC WHERE SUPARCCD.ARCCD_EMPRESA = ") +
        Empresa(c) + QStringLiteral(" AND SUPARCCD.ARCCD_COD_ITEM = ") + SqlTexto(item) +
        QStringLiteral(" AND SUPARCPC.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA AND SUPARCPC.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                       " AND SUPARCPC.ARCPC_RC = SUPARCCD.ARCCD_RC") +
        CondicaoPeriodo(QStringLiteral("SUPARCPC.ARCPC_DATA_NEC"), dataIni, dataFim) +
        QStringLiteral(" AND SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA > 0");
    const QString pedidos =
        QStringLiteral("SELECT ") + QStringLiteral("SUM(") + QStringLiteral("SUPAOCPC.AOCPC_QNT_ENC - SUPAOCPC.AOCPC_QNT_REC") + QStringLiteral(")") +
        QStringLiteral(" AS SALDO FROM SUPAOCIT, SUPAOCPC WHERE SUPAOCIT.AOCIT_EMPRESA = ") +
        Empresa(c) + QStringLiteral(" AND SUPAOCIT.AOCIT_ITEM = ") + SqlTexto(item) +
        QStringLiteral(" AND SUPAOCPC.AOCPC_EMPRESA = SUPAOCIT.AOCIT_EMPRESA AND SUPAOCPC.AOCPC_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
                       " AND SUPAOCPC.AOCPC_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC AND SUPAOCPC.AOCPC_OC = SUPAOCIT.AOCIT_OC"
                       " AND SUPAOCPC.AOCPC_LINHA_OC = SUPAOCIT.AOCIT_LINHA_OC") +
        CondicaoPeriodo(QStringLiteral("SUPAOCPC.AOCPC_DATA_PREV"), dataIni, dataFim) +
        QStringLiteral(" AND SUPAOCPC.AOCPC_DATA_FECH = '00000000' AND SUPAOCPC.AOCPC_QNT_ENC > SUPAOCPC.AOCPC_QNT_REC");
    return SomaSaldos(c, requisicoes + QStringLiteral(" UNION ALL ") + pedidos,
                      QStringLiteral("Erro calculando saldo em compras"));
}

double CalculaSaldoVendas(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    const QString embarque =
        SqlOrdensEmbarque(c, item) + CondicaoPeriodo(QStringLiteral("VNDAOECD.DATA_EMISSAO_OE"), dataIni, dataFim);
    const QString parcelas =
        SqlParcelasAbertas(c, item) + CondicaoPeriodo(QStringLiteral("VNDAPEPC.APEPC_DATA_PREV"), dataIni, dataFim);
    const QString romaneio =
        QStringLiteral("SELECT ") + QStringLiteral("SUM(") + QStringLiteral("VNDANFRL.ANFRL_QTD_ROMANEIO") + QStringLiteral(")") +
        QStringLiteral(" AS SALDO FROM VNDANFCD, VNDANFLN, VNDANFRL") +
        SqlNotasSaida(c, QStringLiteral("R")) +
        CondicaoPeriodo(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), dataIni, dataFim) +
        QStringLiteral(" AND VNDANFRL.ANFRL_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND VNDANFRL.ANFRL_UNIDADE = VNDANFLN.ANFLN_UNIDADE"
                       " AND VNDANFRL.ANFRL_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA AND VNDANFRL.ANFRL_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA"
                       " AND VNDANFRL.ANFRL_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA AND VNDANFRL.ANFRL_USA_ESTOQUE = 'S'"
                       " AND VNDANFRL.ANFRL_COD_ITEM = ") +
        SqlTexto(item);
    const QString direto = QStringLiteral("SELECT ") + QStringLiteral("SUM(") + QStringLiteral("VNDANFLN.ANFLN_QTD_ENTR") + QStringLiteral(")") +
                           QStringLiteral(" AS SALDO FROM VNDANFCD, VNDANFLN") +
                           SqlNotasSaida(c, QStringLiteral("P")) +
                           CondicaoPeriodo(QStringLiteral("VNDANFCD.ANFCD_DATA_EMISSAO"), dataIni, dataFim) +
                           QStringLiteral(" AND VNDANFLN.ANFLN_PRODUTO = ") + SqlTexto(item);
    const QString uniao = QStringLiteral(" UNION ALL ");
    return SomaSaldos(c, embarque + uniao + parcelas + uniao + romaneio + uniao + direto,
                      QStringLiteral("Erro calculando saldo em vendas"));
}

double CalculaVendasAtraso(Contexto& c, const QString& chaveUnidade, const QString& item, const QString& data)
{
    const QString unidade =
        Vazio(chaveUnidade) ? QString() : QStringLiteral(" AND VNDAPEIT.APEIT_UNIDADE = ") + Unidade(c);
    const QString embarque =
        SqlOrdensEmbarque(c, item) + unidade + QStringLiteral(" AND VNDAOECD.DATA_EMISSAO_OE < ") + SqlTexto(data);
    const QString parcelas =
        SqlParcelasAbertas(c, item) + unidade + QStringLiteral(" AND VNDAPEPC.APEPC_DATA_PREV < ") + SqlTexto(data);
    return SomaSaldos(c, embarque + QStringLiteral(" UNION ALL ") + parcelas,
                      QStringLiteral("Erro calculando saldo em vendas em atraso"));
}

} // namespace qor::ModEspMPS
