#include "mps/demanda/EstoqueVirtual.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "mps/demanda/AnaliseDemanda.h"
#include "platform/Db.h"

#include <QRegularExpression>

namespace qor::demanda {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

const char* const kMovimentos = "VIEWMPSESTQVITS.DISPONIVEL + VIEWMPSESTQVITS.RECEBIMENTO + VIEWMPSESTQVITS.COMPRAS"
                                " + VIEWMPSESTQVITS.PROD_PREV + VIEWMPSESTQVITS.RESERVA_OP + VIEWMPSESTQVITS.VENDAS";

// The balance of an item over its rows of VIEWMPSESTQVIRT that `datas` keeps, compared as
// `having` says: an EXISTS on the item of the outer ENGAITCD.
QString SaldoVirtual(const QString& datas, const QString& having)
{
    return L("EXISTS (SELECT VIEWMPSESTQVIRT.COD_ITEM FROM VIEWMPSESTQVIRT WHERE ") + datas +
           L(" AND VIEWMPSESTQVIRT.COD_ITEM = ENGAITCD.AITCD_COD_ITEM GROUP BY VIEWMPSESTQVIRT.COD_ITEM HAVING ") + having + L(")");
}

QString B(const char* op, const QString& valor)
{
    return L("SUM(VIEWMPSESTQVIRT.DISPONIVEL + VIEWMPSESTQVIRT.RECEBIMENTO + VIEWMPSESTQVIRT.COMPRAS + VIEWMPSESTQVIRT.VENDAS"
             " + VIEWMPSESTQVIRT.RESERVA_OP + VIEWMPSESTQVIRT.PROD_PREV) ") +
           L(op) + L(" ") + valor;
}

// The conditions of the ranges, after the date condition of the caller.
void CondicoesFaixas(Contexto& c, const FaixasItens& f, CondicoesSql& w)
{
    w.e(L("ENGAITCD.AITCD_COD_ITEM = VIEWMPSESTQVITS.COD_ITEM"))
        .compara(L("ENGAITCD.AITCD_COMMC_CODE"), L(">="), Pad(f.familiaIni, kLargFamilia))
        .compara(L("ENGAITCD.AITCD_COMMC_CODE"), L("<="), Pad(f.familiaFim, kLargFamilia));
    if (Pad(f.itemIni, kLargItem) != Pad(f.itemFim, kLargItem))
        w.compara(L("ENGAITCD.AITCD_COD_ITEM"), L(">="), Pad(f.itemIni, kLargItem))
            .compara(L("ENGAITCD.AITCD_COD_ITEM"), L("<="), Pad(f.itemFim, kLargItem));
    else if (!f.estrutura)
        w.compara(L("ENGAITCD.AITCD_COD_ITEM"), L("="), Pad(f.itemIni, kLargItem));
    else
        w.e(L("EXISTS (SELECT * FROM ENGAESTE WHERE ENGAESTE.AESTE_COD_PRODUTO = ") + SqlTexto(f.itemIni, kLargItem) +
            L(" AND ENGAITCD.AITCD_COD_ITEM = ENGAESTE.AESTE_COD_COMP)"));
    const QString ini = QString::number(f.prazoIni), fim = QString::number(f.prazoFim);
    w.e(L("GRLACOMC.ACOMC_COD_COMC = ENGAITCD.AITCD_COMMC_CODE"))
        .compara(L("ENGAITDT.AITDT_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("ENGAITDT.AITDT_UNIDADE"), L("="), c.gUnidade)
        .e(L("ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"))
        .compara(L("ENGAITDT.AITDT_PROCEDENCIA"), L(">="), Pad(f.procedenciaIni, kLargProcedencia))
        .compara(L("ENGAITDT.AITDT_PROCEDENCIA"), L("<="), Pad(f.procedenciaFim, kLargProcedencia))
        .e(L("ADMAPEST.APEST_EMPRESA = ENGAITDT.AITDT_EMPRESA"))
        .e(L("ADMAPEST.APEST_UNIDADE = ENGAITDT.AITDT_UNIDADE"))
        .e(L("ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM"))
        .compara(L("ADMAPEST.APEST_PLANEJADOR"), L(">="), Pad(f.planejadorIni, kLargPlanejador))
        .compara(L("ADMAPEST.APEST_PLANEJADOR"), L("<="), Pad(f.planejadorFim, kLargPlanejador))
        .e(L("GRLAPROC.APROC_CODIGO = ENGAITDT.AITDT_PROCEDENCIA"))
        // Purchased procedences by their delivery time, the others by their manufacturing cycle.
        .e(L("((GRLAPROC.APROC_TIPO = 'C' AND ADMAPEST.APEST_PRZ_ENTREGA BETWEEN ") + ini + L(" AND ") + fim +
           L(") OR (GRLAPROC.APROC_TIPO <> 'C' AND ADMAPEST.APEST_CICLO_FAB BETWEEN ") + ini + L(" AND ") + fim + L("))"));
}

const QString kDe = L(" FROM VIEWMPSESTQVITS, ADMAPEST, ENGAITDT, ENGAITCD, GRLACOMC, GRLAPROC");

} // namespace

std::optional<int> PrazoDigitado(const QString& texto, int vazio)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return vazio;
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,4}$"));
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

void Movimentos::soma(const Movimentos& m)
{
    anterior += m.anterior;
    disponivel += m.disponivel;
    recebimento += m.recebimento;
    compras += m.compras;
    producao += m.producao;
    reserva += m.reserva;
    vendas += m.vendas;
    final += m.final;
}

QString SqlEstoqueVirtual(Contexto& c, const FiltrosEstoqueVirtual& f)
{
    const QString anterior = L("CONV_NULL(VIEWMPSESTQVITS.SALDO_ANTERIOR)");
    CondicoesSql w;
    w.compara(L("VIEWMPSESTQVITS.DATA"), L("<="), f.dataLimite);
    CondicoesFaixas(c, f.faixas, w);
    const QString datas = L("VIEWMPSESTQVIRT.DATA <= ") + SqlTexto(f.dataLimite);
    const auto sinal = [&](const QString& comparacao) {
        QStringList h;
        if (f.negativo != f.positivo)
            h << B(f.negativo ? "<" : ">", L("0"));
        if (!comparacao.isEmpty())
            h << comparacao;
        if (!h.isEmpty())
            w.e(SaldoVirtual(datas, h.join(L(" AND "))));
    };
    switch (f.selecao) {
    case SelecaoSaldo::SemRestricao:
        sinal({});
        break;
    case SelecaoSaldo::AcimaDoMaximo:
        w.e(L("ADMAPEST.APEST_ESTQ_MAXIMO > 0"));
        sinal(B(">", L("ADMAPEST.APEST_ESTQ_MAXIMO")));
        break;
    case SelecaoSaldo::AbaixoDoMinimo:
        w.e(L("ADMAPEST.APEST_ESTQ_MINIMO > 0"));
        sinal(B("<", L("ADMAPEST.APEST_ESTQ_MINIMO")));
        break;
    case SelecaoSaldo::PontoRessuprimento:
        w.e(L("ADMAPEST.APEST_PONTO_RESSUP > 0"));
        sinal(B("<=", L("ADMAPEST.APEST_PONTO_RESSUP")));
        break;
    }
    return L("SELECT ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, VIEWMPSESTQVITS.COD_ITEM AS COD_ITEM, VIEWMPSESTQVITS.DATA AS DATA,"
             " ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAOCOMC,"
             " ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, ") +
           anterior +
           L(" AS SALDO_ANTERIOR, VIEWMPSESTQVITS.DISPONIVEL AS DISPONIVEL, VIEWMPSESTQVITS.RECEBIMENTO AS RECEBIMENTO,"
             " VIEWMPSESTQVITS.COMPRAS AS COMPRAS, VIEWMPSESTQVITS.PROD_PREV AS PROD_PREV,"
             " VIEWMPSESTQVITS.RESERVA_OP AS RESERVA_OP, VIEWMPSESTQVITS.VENDAS AS VENDAS, (") +
           anterior + L(" + ") + L(kMovimentos) + L(") AS SALDO_FINAL") + kDe + w.where() + L(" ORDER BY 1, 2, 3");
}

QString SqlItensCriticos(Contexto& c, const FiltrosItensCriticos& f)
{
    CondicoesSql w;
    if (f.selecao == SelecaoNegativos::NaData)
        w.compara(L("VIEWMPSESTQVITS.DATA"), L("<="), f.data);
    else if (f.selecao == SelecaoNegativos::NaSemana)
        w.compara(L("VIEWMPSESTQVITS.DATA"), L("<="), f.ultimoDia);
    CondicoesFaixas(c, f.faixas, w);
    const QString ate = f.selecao == SelecaoNegativos::NaData ? f.data : f.ultimoDia;
    switch (f.selecao) {
    case SelecaoNegativos::Sempre:
        w.e(SaldoVirtual(L("1 = 1"), B("<", L("0"))));
        break;
    case SelecaoNegativos::NaData:
        w.e(SaldoVirtual(L("VIEWMPSESTQVIRT.DATA <= ") + SqlTexto(ate), B("<", L("0"))));
        break;
    case SelecaoNegativos::NaSemana:
        w.e(L("EXISTS (SELECT NEGVIRT.COD_ITEM FROM VIEWMPSESTQVITS NEGVIRT WHERE NEGVIRT.DATA >= ") + SqlTexto(f.primeiroDia) +
            L(" AND NEGVIRT.DATA <= ") + SqlTexto(f.ultimoDia) +
            L(" AND NEGVIRT.COD_ITEM = ENGAITCD.AITCD_COD_ITEM GROUP BY NEGVIRT.COD_ITEM HAVING SUM(CONV_NULL(NEGVIRT.SALDO_ANTERIOR)"
              " + NEGVIRT.DISPONIVEL + NEGVIRT.RECEBIMENTO + NEGVIRT.COMPRAS + NEGVIRT.VENDAS + NEGVIRT.RESERVA_OP"
              " + NEGVIRT.PROD_PREV) < 0)"));
        break;
    }
    // At a date or in a week: positive again afterwards.
    if (f.selecao != SelecaoNegativos::Sempre)
        w.e(SaldoVirtual(L("VIEWMPSESTQVIRT.DATA > ") + SqlTexto(ate), B(">=", L("0"))));
    return L("SELECT ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, VIEWMPSESTQVITS.COD_ITEM AS COD_ITEM,"
             " ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAOCOMC,"
             " ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, SUM(VIEWMPSESTQVITS.DISPONIVEL) AS DISPONIVEL,"
             " SUM(VIEWMPSESTQVITS.RECEBIMENTO) AS RECEBIMENTO, SUM(VIEWMPSESTQVITS.COMPRAS) AS COMPRAS,"
             " SUM(VIEWMPSESTQVITS.PROD_PREV) AS PROD_PREV, SUM(VIEWMPSESTQVITS.RESERVA_OP) AS RESERVA_OP,"
             " SUM(VIEWMPSESTQVITS.VENDAS) AS VENDAS, SUM(") +
           L(kMovimentos) + L(") AS SALDO_FINAL") + kDe + w.where() +
           L(" GROUP BY ENGAITCD.AITCD_COMMC_CODE, VIEWMPSESTQVITS.COD_ITEM, ENGAITCD.AITCD_DESCRICAO,"
             " GRLACOMC.ACOMC_DESCR_COMC, ENGAITDT.AITDT_PROCEDENCIA ORDER BY 1, 2");
}

QString SqlFamiliasEstoqueVirtual(Contexto&)
{
    return L("SELECT DISTINCT ACOMC_COD_COMC AS CODIGO, ACOMC_DESCR_COMC AS NOME FROM GRLACOMC WHERE EXISTS (SELECT 1"
             " FROM ENGAITCD, VIEWMPSESTQVIRT WHERE AITCD_COMMC_CODE = ACOMC_COD_COMC"
             " AND VIEWMPSESTQVIRT.COD_ITEM = AITCD_COD_ITEM) ORDER BY 1");
}

QString SqlSemanasEstoqueVirtual(Contexto& c)
{
    const QString sub = FuncaoSubstr(c), cat = OperadorConcat(c);
    return L("SELECT DISTINCT ") + sub + L("(ACALE_PERIODO, 2, 2) ") + cat +
           L(" ACALE_ANO2 AS CODIGO, ACALE_ANO2 AS NOME FROM CPRACALE WHERE EXISTS (SELECT 1 FROM VIEWMPSESTQVIRT"
             " WHERE VIEWMPSESTQVIRT.DATA = CPRACALE.ACALE_DATA) ORDER BY 2 DESC, 1 DESC");
}

QStringList DiasDaSemana(Contexto& c, const QString& semana)
{
    CondicoesSql w;
    w.compara(L("ACALE_PERIODO"), L("="), L("0") + semana.left(2)).compara(L("ACALE_ANO2"), L("="), semana.mid(2, 4));
    QStringList dias;
    for (auto rs = c.bd().consulta(L("SELECT ACALE_DATA FROM CPRACALE") + w.where() + L(" ORDER BY 1")); !rs.eof(); rs.proximo())
        dias << rs.texto(0).trimmed();
    return dias;
}

ResultadoEstoque AgrupaEstoque(const QVector<LinhaEstoque>& linhas)
{
    ResultadoEstoque r;
    for (const LinhaEstoque& l : linhas) {
        if (r.familias.isEmpty() || r.familias.last().familia != l.familia)
            r.familias.append({l.familia, l.descricaoFamilia, {}, {}});
        FamiliaEstoque& fam = r.familias.last();
        if (fam.itens.isEmpty() || fam.itens.last().item != l.item) {
            ItemEstoque it;
            it.item = l.item;
            it.descricao = l.descricao;
            it.procedencia = l.procedencia;
            it.total.anterior = l.m.anterior;
            fam.itens.append(it);
            fam.total.anterior += l.m.anterior;
        }
        ItemEstoque& it = fam.itens.last();
        it.datas.append({l.data, l.m});
        Movimentos sem = l.m;
        sem.anterior = 0;
        sem.final = 0;
        it.total.soma(sem);
        fam.total.soma(sem);
        fam.total.final += l.m.final - it.total.final;
        it.total.final = l.m.final;
    }
    return r;
}

namespace {

ResultadoEstoque Le(Contexto& c, const QString& sql, bool comData)
{
    QVector<LinhaEstoque> linhas;
    const auto n = [&](const plat::Registros& rs, const char* campo) { return ConverteNumero(c, rs.campo(L(campo))); };
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        LinhaEstoque l;
        l.familia = rs.texto(L("FAMILIA"));
        l.descricaoFamilia = rs.texto(L("DESCRICAOCOMC"));
        l.item = rs.texto(L("COD_ITEM"));
        l.descricao = rs.texto(L("DESCRICAO"));
        l.procedencia = rs.texto(L("PROCEDENCIA"));
        if (comData) {
            l.data = rs.texto(L("DATA")).trimmed();
            l.m.anterior = n(rs, "SALDO_ANTERIOR");
        }
        l.m.disponivel = n(rs, "DISPONIVEL");
        l.m.recebimento = n(rs, "RECEBIMENTO");
        l.m.compras = n(rs, "COMPRAS");
        l.m.producao = n(rs, "PROD_PREV");
        l.m.reserva = n(rs, "RESERVA_OP");
        l.m.vendas = n(rs, "VENDAS");
        l.m.final = n(rs, "SALDO_FINAL");
        linhas.append(l);
    }
    ResultadoEstoque r = AgrupaEstoque(linhas);
    r.comandos = 1;
    return r;
}

} // namespace

ResultadoEstoque AnalisaEstoqueVirtual(Contexto& c, const FiltrosEstoqueVirtual& f)
{
    return Le(c, SqlEstoqueVirtual(c, f), true);
}

ResultadoEstoque AnalisaItensCriticos(Contexto& c, const FiltrosItensCriticos& f)
{
    return Le(c, SqlItensCriticos(c, f), false);
}

} // namespace qor::demanda
