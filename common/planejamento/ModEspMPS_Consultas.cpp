// Description look-ups and item balances of the planning library.

#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/VendasAtraso.h"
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

// One source of a balance: the sum of `soma` over the rows that `de` (its FROM and WHERE)
// selects, of one item (per item) or of each item of a statement (grouped by `item`).
struct FonteSaldo {
    QString soma, item, de;
};

QString SqlFonte(const FonteSaldo& f, const QString& condicaoItem, bool agrupa)
{
    return QStringLiteral("SELECT ") + (agrupa ? f.item + QStringLiteral(" AS ITEM, ") : QString()) +
           QStringLiteral("SUM(") + f.soma + QStringLiteral(") AS SALDO") + f.de + QStringLiteral(" AND ") + f.item +
           condicaoItem + (agrupa ? QStringLiteral(" GROUP BY ") + f.item : QString());
}

// The balance of one item: the sum of its sources.
QString SqlSaldoItem(const QVector<FonteSaldo>& fontes, const QString& item)
{
    QStringList partes;
    for (const FonteSaldo& f : fontes)
        partes << SqlFonte(f, QStringLiteral(" = ") + SqlTexto(item), false);
    return partes.join(QStringLiteral(" UNION ALL "));
}

// The balances of the items a statement selects, one row each (ITEM, SALDO).
QString SqlSaldosItens(const QVector<FonteSaldo>& fontes, const QString& sqlItens)
{
    QStringList partes;
    for (const FonteSaldo& f : fontes)
        partes << SqlFonte(f, QStringLiteral(" IN (") + sqlItens + QStringLiteral(")"), true);
    if (partes.size() == 1)
        return partes.first();
    return QStringLiteral("SELECT ITEM, SUM(SALDO) AS SALDO FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") SALDOS GROUP BY ITEM");
}

// Open shipping orders (source 1 of the sales balance), before the condition on the issue date
// is added.
FonteSaldo FonteOrdensEmbarque(const Contexto& c)
{
    return {QStringLiteral("VNDAOEPC.QUANTIDADE_OE"), QStringLiteral("VNDAPEIT.APEIT_COD_ITEM"),
            QStringLiteral(" FROM VNDAPEIT, VNDAOECD, VNDAOEPC WHERE VNDAPEIT.APEIT_EMPRESA = ") + Empresa(c) +
                QStringLiteral(" AND VNDAOECD.EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAOECD.UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                               " AND VNDAOEPC.EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAOEPC.UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                               " AND VNDAOEPC.NUMERO_PEDIDO = VNDAPEIT.APEIT_PEDIDO AND VNDAOEPC.LINHA_PEDIDO = VNDAPEIT.APEIT_LINHA"
                               " AND VNDAOEPC.NUMERO_OE = VNDAOECD.NUMERO_OE"
                               " AND VNDAOECD.STATUS_OE <> 'C' AND VNDAOECD.STATUS_OE <> 'F'")};
}

// Open order instalments whose status counts for the sales forecast (source 2).
FonteSaldo FonteParcelasAbertas(const Contexto& c)
{
    return {QStringLiteral("VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE - VNDAPEPC.APEPC_QTD_RESERVADA"),
            QStringLiteral("VNDAPEIT.APEIT_COD_ITEM"),
            QStringLiteral(" FROM VNDAPEIT, VNDAPEPC WHERE VNDAPEIT.APEIT_EMPRESA = ") + Empresa(c) +
                QStringLiteral(" AND VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE"
                               " AND VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO AND VNDAPEPC.APEPC_LINHA = VNDAPEIT.APEIT_LINHA"
                               " AND VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE - VNDAPEPC.APEPC_QTD_RESERVADA > 0"
                               " AND VNDAPEPC.APEPC_STATUS <> 'C' AND VNDAPEPC.APEPC_STATUS <> 'E'"
                               " AND EXISTS (SELECT * FROM PermStatusP WHERE PermStatusP.CODIGOEMP = VNDAPEPC.APEPC_EMPRESA"
                               " AND PermStatusP.CODIGOUNIDADE = VNDAPEPC.APEPC_UNIDADE AND PermStatusP.DOCUMENTO = 'PED'"
                               " AND PermStatusP.FUNCAO = 'VNDPR' AND PermStatusP.STATUS = VNDAPEPC.APEPC_STATUS)")};
}

QString SqlOrdensEmbarque(const Contexto& c, const QString& item)
{
    return SqlSaldoItem({FonteOrdensEmbarque(c)}, item);
}

QString SqlParcelasAbertas(const Contexto& c, const QString& item)
{
    return SqlSaldoItem({FonteParcelasAbertas(c)}, item);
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
    else if (tipoDisponivel == QLatin1String("BQ"))
        sql += QStringLiteral(" AND (GRLALOCA.ALOCA_BLOQUEADO = 'S' OR GRLALOCA.ALOCA_BLOQUEIO_MRP = 'S')");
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

namespace {

// The sources of a period balance, the period's condition included.
QVector<FonteSaldo> FontesSaldo(const Contexto& c, SaldoPeriodo tipo, const QString& dataIni, const QString& dataFim)
{
    const auto periodo = [&](const char* coluna) { return CondicaoPeriodo(QString::fromLatin1(coluna), dataIni, dataFim); };
    switch (tipo) {
    case SaldoPeriodo::Recebida:
        return {{QStringLiteral("ANRTR_QTD_ESTOQUE"), QStringLiteral("ANRTR_COD_ITEM"),
                 QStringLiteral(" FROM ADMANRTR WHERE ANRTR_EMPRESA = ") + Empresa(c) + periodo("ANRTR_DATA")}};
    case SaldoPeriodo::Vendida:
        return {{QStringLiteral("ANFTR_QTD_ESTOQUE"), QStringLiteral("ANFTR_COD_ITEM"),
                 QStringLiteral(" FROM VNDANFTR WHERE ANFTR_EMPRESA = ") + Empresa(c) + periodo("ANFTR_DATA")}};
    case SaldoPeriodo::Necessidade:
        return {{QStringLiteral("AEVEN_QTD_NEC"), QStringLiteral("AEVEN_COD_ITEM"),
                 QStringLiteral(" FROM PLNAEVEN WHERE AEVEN_EMPRESA = ") + Empresa(c) +
                     QStringLiteral(" AND AEVEN_UNIDADE = ") + Unidade(c) + periodo("AEVEN_DAT_ENT_P") +
                     QStringLiteral(" AND AEVEN_QTD_NEC > 0")}};
    case SaldoPeriodo::Produzida:
        return {{QStringLiteral("AOPTR_QTD_ESTOQUE"), QStringLiteral("AOPTR_COD_ITEM"),
                 QStringLiteral(" FROM CPRAOPTR WHERE AOPTR_EMPRESA = ") + Empresa(c) +
                     QStringLiteral(" AND AOPTR_UNIDADE = ") + Unidade(c) + periodo("AOPTR_DATA") +
                     QStringLiteral(" AND AOPTR_QTD_ESTOQUE <> 0")}};
    case SaldoPeriodo::Producao:
        return {{QStringLiteral("AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD"), QStringLiteral("AOPSF_COD_ITEM"),
                 QStringLiteral(" FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") + Empresa(c) +
                     QStringLiteral(" AND AOPSF_UNIDADE = ") + Unidade(c) + periodo("AOPSF_DATA_NEC") +
                     QStringLiteral(" AND AOPSF_DATA_TER = '00000000' AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0")}};
    case SaldoPeriodo::Compras:
        return {{QStringLiteral("SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA"),
                 QStringLiteral("SUPARCCD.ARCCD_COD_ITEM"),
                 QStringLiteral(" FROM SUPARCCD, SUPARCPC WHERE SUPARCCD.ARCCD_EMPRESA = ") + Empresa(c) +
                     QStringLiteral(" AND SUPARCPC.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA AND SUPARCPC.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                                    " AND SUPARCPC.ARCPC_RC = SUPARCCD.ARCCD_RC") +
                     periodo("SUPARCPC.ARCPC_DATA_NEC") +
                     QStringLiteral(" AND SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA > 0")},
                {QStringLiteral("SUPAOCPC.AOCPC_QNT_ENC - SUPAOCPC.AOCPC_QNT_REC"), QStringLiteral("SUPAOCIT.AOCIT_ITEM"),
                 QStringLiteral(" FROM SUPAOCIT, SUPAOCPC WHERE SUPAOCIT.AOCIT_EMPRESA = ") + Empresa(c) +
                     QStringLiteral(" AND SUPAOCPC.AOCPC_EMPRESA = SUPAOCIT.AOCIT_EMPRESA AND SUPAOCPC.AOCPC_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
                                    " AND SUPAOCPC.AOCPC_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC AND SUPAOCPC.AOCPC_OC = SUPAOCIT.AOCIT_OC"
                                    " AND SUPAOCPC.AOCPC_LINHA_OC = SUPAOCIT.AOCIT_LINHA_OC") +
                     periodo("SUPAOCPC.AOCPC_DATA_PREV") +
                     QStringLiteral(" AND SUPAOCPC.AOCPC_DATA_FECH = '00000000' AND SUPAOCPC.AOCPC_QNT_ENC > SUPAOCPC.AOCPC_QNT_REC")}};
    case SaldoPeriodo::Vendas: {
        FonteSaldo embarque = FonteOrdensEmbarque(c), parcelas = FonteParcelasAbertas(c);
        embarque.de += periodo("VNDAOECD.DATA_EMISSAO_OE");
        parcelas.de += periodo("VNDAPEPC.APEPC_DATA_PREV");
        const FonteSaldo romaneio{
            QStringLiteral("VNDANFRL.ANFRL_QTD_ROMANEIO"), QStringLiteral("VNDANFRL.ANFRL_COD_ITEM"),
            QStringLiteral(" FROM VNDANFCD, VNDANFLN, VNDANFRL") + SqlNotasSaida(c, QStringLiteral("R")) +
                periodo("VNDANFCD.ANFCD_DATA_EMISSAO") +
                QStringLiteral(" AND VNDANFRL.ANFRL_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND VNDANFRL.ANFRL_UNIDADE = VNDANFLN.ANFLN_UNIDADE"
                               " AND VNDANFRL.ANFRL_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA AND VNDANFRL.ANFRL_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA"
                               " AND VNDANFRL.ANFRL_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA AND VNDANFRL.ANFRL_USA_ESTOQUE = 'S'")};
        const FonteSaldo direto{QStringLiteral("VNDANFLN.ANFLN_QTD_ENTR"), QStringLiteral("VNDANFLN.ANFLN_PRODUTO"),
                                QStringLiteral(" FROM VNDANFCD, VNDANFLN") + SqlNotasSaida(c, QStringLiteral("P")) +
                                    periodo("VNDANFCD.ANFCD_DATA_EMISSAO")};
        return {embarque, parcelas, romaneio, direto};
    }
    }
    return {};
}

double SaldoDoPeriodo(Contexto& c, SaldoPeriodo tipo, const QString& item, const QString& dataIni,
                      const QString& dataFim, const char* contexto)
{
    return SomaSaldos(c, SqlSaldoItem(FontesSaldo(c, tipo, dataIni, dataFim), item), QString::fromUtf8(contexto));
}

} // namespace

QString SqlSaldosPeriodo(Contexto& c, SaldoPeriodo tipo, const QString& sqlItens, const QString& dataIni,
                         const QString& dataFim)
{
    return SqlSaldosItens(FontesSaldo(c, tipo, dataIni, dataFim), sqlItens);
}

double CalculaQtdRecebida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Recebida, item, dataIni, dataFim, "Erro calculando quantidade recebida");
}

double CalculaQtdVendida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Vendida, item, dataIni, dataFim,
                          "Erro calculando quantidade em vendas efetuadas");
}

double CalculaNecessidade(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Necessidade, item, dataIni, dataFim, "Erro calculando necessidade");
}

double CalculaQtdProduzida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Produzida, item, dataIni, dataFim, "Erro calculando quantidade produzida");
}

double CalculaSaldoProducao(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Producao, item, dataIni, dataFim, "Erro calculando saldo em produção");
}

double CalculaSaldoCompras(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Compras, item, dataIni, dataFim, "Erro calculando saldo em compras");
}

double CalculaSaldoVendas(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim)
{
    return SaldoDoPeriodo(c, SaldoPeriodo::Vendas, item, dataIni, dataFim, "Erro calculando saldo em vendas");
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

QString SqlVendasAtrasoItens(Contexto& c, const QString& chaveUnidade, const QString& sqlItens, const QString& data)
{
    const QString unidade =
        Vazio(chaveUnidade) ? QString() : QStringLiteral(" AND VNDAPEIT.APEIT_UNIDADE = ") + Unidade(c);
    FonteSaldo embarque = FonteOrdensEmbarque(c), parcelas = FonteParcelasAbertas(c);
    embarque.de += unidade + QStringLiteral(" AND VNDAOECD.DATA_EMISSAO_OE < ") + SqlTexto(data);
    parcelas.de += unidade + QStringLiteral(" AND VNDAPEPC.APEPC_DATA_PREV < ") + SqlTexto(data);
    return SqlSaldosItens({embarque, parcelas}, sqlItens);
}

} // namespace qor::ModEspMPS
