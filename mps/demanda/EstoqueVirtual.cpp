#include "mps/demanda/EstoqueVirtual.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "mps/demanda/AnaliseDemanda.h"
#include "platform/Db.h"
#include "platform/ErroContexto.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace qor::demanda {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The columns of an item of the ranges: its family, description, procedence and stock
// parameters.
const char* const kColunasItem =
    "ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, ENGAITCD.AITCD_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO,"
    " GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAOCOMC, ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA,"
    " ADMAPEST.APEST_ESTQ_MINIMO AS ESTQ_MINIMO, ADMAPEST.APEST_ESTQ_MAXIMO AS ESTQ_MAXIMO,"
    " ADMAPEST.APEST_PONTO_RESSUP AS PONTO_RESSUP";

// The conditions of the ranges.
void CondicoesFaixas(Contexto& c, const FaixasItens& f, CondicoesSql& w)
{
    w.compara(L("ENGAITCD.AITCD_COMMC_CODE"), L(">="), Pad(f.familiaIni, kLargFamilia))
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

// The six movements summed per item and date, over a table MOV.
const char* const kSomas =
    " SUM(MOV.DISPONIVEL) AS DISPONIVEL, SUM(MOV.RECEBIMENTO) AS RECEBIMENTO, SUM(MOV.COMPRAS) AS COMPRAS,"
    " SUM(MOV.PROD_PREV) AS PROD_PREV, SUM(MOV.RESERVA_OP) AS RESERVA_OP, SUM(MOV.VENDAS) AS VENDAS";

// The rows of the items of the ranges, per date up to `ate` (all dates when empty), with the
// stock parameters when `parametros` (a selection that compares them; otherwise the fields are
// not sent and read as 0), in family, item and date order. Without `porData`
// one row per item carries the sums over all its dates (and its last date): what the selection
// of items negative over the whole horizon compares, a fraction of the rows.
// SQLite, for a range of families or items: the items of the ranges are read once and the
// virtual stock view is joined from them, so that each of its sources is read through its item
// index for those items only (the view keeps one type per column in all its branches for this;
// the join is ordered in a subquery of its own, which keeps SQLite from folding it into the
// grouping, where it would compute the whole view). PostgreSQL, for a range, groups the view
// for each item of the ranges in a lateral read. For every item the view is grouped per item and
// date once and joined to the ranges.
QString SqlMovimentos(Contexto& c, const FaixasItens& f, const QString& ate, bool porData, bool parametros)
{
    CondicoesSql w;
    CondicoesFaixas(c, f, w);
    const bool algunsItens = !f.familiaIni.trimmed().isEmpty() || Pad(f.familiaFim, kLargFamilia) != kFamiliaFinal ||
                             !f.itemIni.trimmed().isEmpty() || Pad(f.itemFim, kLargItem) != QString(kLargItem, QLatin1Char('Z'));
    const QString item = (porData ? L("FAMILIA, COD_ITEM, DATA, DESCRICAO, DESCRICAOCOMC, PROCEDENCIA")
                                  : L("FAMILIA, COD_ITEM, DESCRICAO, DESCRICAOCOMC, PROCEDENCIA")) +
                         (parametros ? L(", ESTQ_MINIMO, ESTQ_MAXIMO, PONTO_RESSUP") : QString());
    if (Tipo(c) == TipoBanco::Sqlite && algunsItens) {
        CondicoesSql j;
        j.e(L("V.COD_ITEM = ITENS.COD_ITEM"));
        if (!ate.isEmpty())
            j.compara(L("V.DATA"), L("<="), ate);
        return L("WITH ITENS AS MATERIALIZED (SELECT ") + L(kColunasItem) +
               L(" FROM ENGAITCD CROSS JOIN ADMAPEST, ENGAITDT, GRLACOMC, GRLAPROC") + w.where() + L(") SELECT ") + item +
               (porData ? L(",") : L(", MAX(DATA) AS DATA,")) + L(kSomas) +
               L(" FROM (SELECT ITENS.FAMILIA AS FAMILIA, ITENS.COD_ITEM AS COD_ITEM, V.DATA AS DATA, ITENS.DESCRICAO AS DESCRICAO,"
                 " ITENS.DESCRICAOCOMC AS DESCRICAOCOMC, ITENS.PROCEDENCIA AS PROCEDENCIA, ITENS.ESTQ_MINIMO AS ESTQ_MINIMO,"
                 " ITENS.ESTQ_MAXIMO AS ESTQ_MAXIMO, ITENS.PONTO_RESSUP AS PONTO_RESSUP, V.DISPONIVEL AS DISPONIVEL,"
                 " V.RECEBIMENTO AS RECEBIMENTO, V.COMPRAS AS COMPRAS, V.PROD_PREV AS PROD_PREV, V.RESERVA_OP AS RESERVA_OP,"
                 " V.VENDAS AS VENDAS FROM ITENS CROSS JOIN VIEWMPSESTQVIRT V") +
               j.where() + L(" ORDER BY 1, 2, 3) MOV GROUP BY ") + item + (porData ? L(" ORDER BY 1, 2, 3") : L(" ORDER BY 1, 2"));
    }
    if (algunsItens) {
        // PostgreSQL, for a range: the view is grouped per date for each item of the ranges apart
        // (a lateral read), so that the item's condition reaches every source through its item
        // index; a join to the ranges would read the sources whole.
        CondicoesSql j;
        j.e(L("V.COD_ITEM = ITENS.COD_ITEM"));
        if (!ate.isEmpty())
            j.compara(L("V.DATA"), L("<="), ate);
        return L("WITH ITENS AS MATERIALIZED (SELECT ") + L(kColunasItem) +
               L(" FROM ENGAITCD CROSS JOIN ADMAPEST, ENGAITDT, GRLACOMC, GRLAPROC") + w.where() +
               L(") SELECT ITENS.FAMILIA AS FAMILIA, ITENS.COD_ITEM AS COD_ITEM, MOV.DATA AS DATA, ITENS.DESCRICAO AS DESCRICAO,"
                 " ITENS.DESCRICAOCOMC AS DESCRICAOCOMC, ITENS.PROCEDENCIA AS PROCEDENCIA,") +
               (parametros ? L(" ITENS.ESTQ_MINIMO AS ESTQ_MINIMO, ITENS.ESTQ_MAXIMO AS ESTQ_MAXIMO, ITENS.PONTO_RESSUP AS PONTO_RESSUP,")
                           : QString()) +
               L(" MOV.DISPONIVEL AS DISPONIVEL,"
                 " MOV.RECEBIMENTO AS RECEBIMENTO, MOV.COMPRAS AS COMPRAS, MOV.PROD_PREV AS PROD_PREV,"
                 " MOV.RESERVA_OP AS RESERVA_OP, MOV.VENDAS AS VENDAS FROM ITENS CROSS JOIN LATERAL (SELECT ") +
               (porData ? L("V.DATA") : L("MAX(V.DATA)")) + L(" AS DATA,") + L(kSomas).replace(L("MOV."), L("V.")) +
               L(" FROM VIEWMPSESTQVIRT V") + j.where() + (porData ? L(" GROUP BY V.DATA") : L(" HAVING COUNT(*) > 0")) +
               L(") MOV ORDER BY 1, 2, 3");
    }
    w.e(L("ENGAITCD.AITCD_COD_ITEM = MOV.COD_ITEM"));
    CondicoesSql data;
    if (!ate.isEmpty())
        data.compara(L("DATA"), L("<="), ate);
    // The item's descriptive columns and stock parameters only on its first date (null on the
    // others, which the reader fills from the first): most of what a row would carry otherwise.
    const auto primeira = [](const char* coluna, const char* nome) -> QString {
        return L("CASE WHEN MOV.PRIMEIRA = 1 THEN ") + L(coluna) + L(" END AS ") + L(nome);
    };
    return L("SELECT ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, MOV.COD_ITEM AS COD_ITEM, ") +
           primeira("ENGAITCD.AITCD_DESCRICAO", "DESCRICAO") + L(", ") + primeira("GRLACOMC.ACOMC_DESCR_COMC", "DESCRICAOCOMC") +
           L(", ") + primeira("ENGAITDT.AITDT_PROCEDENCIA", "PROCEDENCIA") +
           (parametros ? L(", ") + primeira("ADMAPEST.APEST_ESTQ_MINIMO", "ESTQ_MINIMO") + L(", ") +
                             primeira("ADMAPEST.APEST_ESTQ_MAXIMO", "ESTQ_MAXIMO") + L(", ") +
                             primeira("ADMAPEST.APEST_PONTO_RESSUP", "PONTO_RESSUP")
                       : QString()) +
           L(", MOV.DATA AS DATA, MOV.DISPONIVEL AS DISPONIVEL, MOV.RECEBIMENTO AS RECEBIMENTO, MOV.COMPRAS AS COMPRAS,"
             " MOV.PROD_PREV AS PROD_PREV, MOV.RESERVA_OP AS RESERVA_OP, MOV.VENDAS AS VENDAS FROM (SELECT COD_ITEM, ") +
           (porData ? L("DATA,") + L(kSomas) + L(", ROW_NUMBER() OVER (PARTITION BY COD_ITEM ORDER BY DATA) AS PRIMEIRA")
                    : L("MAX(DATA) AS DATA,") + L(kSomas) + L(", 1 AS PRIMEIRA")) +
           L(" FROM VIEWMPSESTQVIRT MOV") + data.where() + (porData ? L(" GROUP BY COD_ITEM, DATA") : L(" GROUP BY COD_ITEM")) +
           L(") MOV CROSS JOIN ENGAITCD, ADMAPEST, ENGAITDT, GRLACOMC, GRLAPROC") +
           w.where() + L(" ORDER BY 1, 2, ") + (parametros ? L("9") : L("6")); // the date's place
}

} // namespace

std::optional<int> PrazoDigitado(const QString& texto, int vazio)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return vazio;
    static const QRegularExpression digitos(u"^[0-9]{1,4}$"_s);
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
    // The stock parameters only for a selection that compares them.
    return SqlMovimentos(c, f.faixas, f.dataLimite, true, f.selecao != SelecaoSaldo::SemRestricao);
}

QString SqlItensCriticos(Contexto& c, const FiltrosItensCriticos& f)
{
    // Negative over the horizon compares an item's sums only; at a date or in a week the dates count.
    return SqlMovimentos(c, f.faixas, QString(), f.selecao != SelecaoNegativos::Sempre, false);
}

QStringList FamiliasDasFaixas(Contexto& c, const FaixasItens& f)
{
    CondicoesSql w;
    w.compara(L("AITCD_COMMC_CODE"), L(">="), Pad(f.familiaIni, kLargFamilia))
        .compara(L("AITCD_COMMC_CODE"), L("<="), Pad(f.familiaFim, kLargFamilia));
    QStringList familias;
    for (auto rs = c.bd().consulta(L("SELECT DISTINCT AITCD_COMMC_CODE FROM ENGAITCD") + w.where() + L(" ORDER BY 1"));
         !rs.eof(); rs.proximo())
        familias << Pad(rs.texto(0), kLargFamilia);
    return familias;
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
    return plat::ComContexto(u"Erro obtendo semana do calendário"_s, [&] {
        QStringList dias;
        for (auto rs = c.bd().consulta(L("SELECT ACALE_DATA FROM CPRACALE") + w.where() + L(" ORDER BY 1")); !rs.eof();
             rs.proximo())
            dias << rs.texto(0).trimmed();
        return dias;
    });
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

double Soma(const Movimentos& m) { return m.disponivel + m.recebimento + m.compras + m.producao + m.reserva + m.vendas; }

// A balance as the selection compares it: to the millionth, so that movements that cancel
// out leave exactly zero.
double Comparavel(double saldo) { return std::round(saldo * 1e6) / 1e6; }

// Calls f(first, end) for each item's run of rows.
template <typename F>
void PorItem(const QVector<LinhaEstoque>& linhas, F&& f)
{
    for (int i = 0; i < linhas.size();) {
        int j = i + 1;
        while (j < linhas.size() && linhas[j].item == linhas[i].item && linhas[j].familia == linhas[i].familia)
            ++j;
        f(i, j);
        i = j;
    }
}

// 1.3.4.1: the item's balance at the limit date against the boxes and the option.
bool SaldoSelecionado(const FiltrosEstoqueVirtual& f, const LinhaEstoque& item, double saldo)
{
    if (f.negativo != f.positivo && !(f.negativo ? saldo < 0 : saldo > 0))
        return false;
    switch (f.selecao) {
    case SelecaoSaldo::SemRestricao:
        break;
    case SelecaoSaldo::AcimaDoMaximo:
        return item.maximo > 0 && saldo > item.maximo;
    case SelecaoSaldo::AbaixoDoMinimo:
        return item.minimo > 0 && saldo < item.minimo;
    case SelecaoSaldo::PontoRessuprimento:
        return item.ressuprimento > 0 && saldo <= item.ressuprimento;
    }
    return true;
}

} // namespace

ResultadoEstoque SelecionaEstoqueVirtual(QVector<LinhaEstoque> linhas, const FiltrosEstoqueVirtual& f)
{
    // The kept items' rows close up at the front of the rows read, in their order, each with its
    // opening and final balance; the rest is dropped.
    qsizetype mantidas = 0;
    PorItem(linhas, [&](int i, int fim) {
        double saldo = 0;
        for (int k = i; k < fim; ++k)
            saldo += Soma(linhas[k].m);
        if (!SaldoSelecionado(f, linhas[i], Comparavel(saldo)))
            return;
        saldo = 0;
        for (int k = i; k < fim; ++k) {
            LinhaEstoque& l = linhas[k];
            l.m.anterior = saldo;
            saldo += Soma(l.m);
            l.m.final = saldo;
            if (mantidas != k)
                linhas[mantidas] = std::move(l);
            ++mantidas;
        }
    });
    linhas.resize(mantidas);
    return AgrupaEstoque(linhas);
}

ResultadoEstoque SelecionaItensCriticos(const QVector<LinhaEstoque>& linhas, const FiltrosItensCriticos& f)
{
    const QString ate = f.selecao == SelecaoNegativos::NaData ? f.data
                        : f.selecao == SelecaoNegativos::NaSemana ? f.ultimoDia
                                                                  : QString();
    QVector<LinhaEstoque> criticos;
    PorItem(linhas, [&](int i, int fim) {
        Movimentos ateAData;
        bool comAte = false, comDepois = false, naSemana = false;
        double saldo = 0, depois = 0, semana = 0;
        for (int k = i; k < fim; ++k) {
            const LinhaEstoque& l = linhas[k];
            const double mov = Soma(l.m);
            if (ate.isEmpty() || l.data <= ate) {
                Movimentos m = l.m;
                m.anterior = m.final = 0;
                ateAData.soma(m);
                comAte = true;
            } else {
                depois += mov;
                comDepois = true;
            }
            // The week: each of its dates counts with the balance carried into it.
            if (f.selecao == SelecaoNegativos::NaSemana && l.data >= f.primeiroDia && l.data <= f.ultimoDia) {
                semana += saldo + mov;
                naSemana = true;
            }
            saldo += mov;
        }
        // At a date or in a week the item must be positive again afterwards.
        const bool positivoDepois = comDepois && Comparavel(depois) >= 0;
        bool critico = false;
        switch (f.selecao) {
        case SelecaoNegativos::Sempre:
            critico = comAte && Comparavel(Soma(ateAData)) < 0;
            break;
        case SelecaoNegativos::NaData:
            critico = comAte && Comparavel(Soma(ateAData)) < 0 && positivoDepois;
            break;
        case SelecaoNegativos::NaSemana:
            critico = naSemana && Comparavel(semana) < 0 && positivoDepois;
            break;
        }
        if (critico) {
            LinhaEstoque item = linhas[i];
            item.data.clear();
            item.m = ateAData;
            item.m.final = Soma(ateAData);
            criticos.append(item);
        }
    });
    return AgrupaEstoque(criticos);
}

namespace {

QVector<LinhaEstoque> Le(Contexto& c, const QString& sql)
{
    QVector<LinhaEstoque> linhas;
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return linhas;
    // The columns' places, found once for all the rows (a large range reads some 100,000).
    const auto coluna = [&rs](const char* nome, bool opcional = false) {
        const QString n = QLatin1String(nome);
        return opcional && !rs.temCampo(n) ? -1 : rs.indice(n);
    };
    const int familia = coluna("FAMILIA"), item = coluna("COD_ITEM"), descricao = coluna("DESCRICAO"),
              descricaoFamilia = coluna("DESCRICAOCOMC"), procedencia = coluna("PROCEDENCIA"),
              minimo = coluna("ESTQ_MINIMO", true), maximo = coluna("ESTQ_MAXIMO", true),
              ressuprimento = coluna("PONTO_RESSUP", true),
              data = coluna("DATA"), disponivel = coluna("DISPONIVEL"), recebimento = coluna("RECEBIMENTO"),
              compras = coluna("COMPRAS"), producao = coluna("PROD_PREV"), reserva = coluna("RESERVA_OP"),
              vendas = coluna("VENDAS");
    const auto n = [&](int i) { return i < 0 ? 0.0 : ConverteNumero(c, rs.campo(i)); };
    for (; !rs.eof(); rs.proximo()) {
        LinhaEstoque l;
        l.familia = rs.texto(familia);
        l.item = rs.texto(item);
        // An item's later dates may come without its descriptive columns: those of its first.
        if (rs.campo(descricao).isNull() && !linhas.isEmpty() && linhas.last().item == l.item &&
            linhas.last().familia == l.familia) {
            const LinhaEstoque& a = linhas.last();
            l.descricaoFamilia = a.descricaoFamilia;
            l.descricao = a.descricao;
            l.procedencia = a.procedencia;
            l.minimo = a.minimo;
            l.maximo = a.maximo;
            l.ressuprimento = a.ressuprimento;
        } else {
            l.descricaoFamilia = rs.texto(descricaoFamilia);
            l.descricao = rs.texto(descricao);
            l.procedencia = rs.texto(procedencia);
            l.minimo = n(minimo);
            l.maximo = n(maximo);
            l.ressuprimento = n(ressuprimento);
        }
        l.data = rs.texto(data).trimmed();
        l.m.disponivel = n(disponivel);
        l.m.recebimento = n(recebimento);
        l.m.compras = n(compras);
        l.m.producao = n(producao);
        l.m.reserva = n(reserva);
        l.m.vendas = n(vendas);
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

ResultadoEstoque AnalisaEstoqueVirtual(Contexto& c, const FiltrosEstoqueVirtual& f)
{
    ResultadoEstoque r = SelecionaEstoqueVirtual(Le(c, SqlEstoqueVirtual(c, f)), f);
    r.comandos = 1;
    return r;
}

ResultadoEstoque AnalisaItensCriticos(Contexto& c, const FiltrosItensCriticos& f)
{
    ResultadoEstoque r = SelecionaItensCriticos(Le(c, SqlItensCriticos(c, f)), f);
    r.comandos = 1;
    return r;
}

} // namespace qor::demanda
