#include "mps/demanda/AnaliseDemanda.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/modAuxiliar.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"

namespace qor::demanda {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

void Quantidades::soma(const Quantidades& q)
{
    demanda += q.demanda;
    disponivel += q.disponivel;
    compras += q.compras;
    producao += q.producao;
    reserva += q.reserva;
    saldo += q.saldo;
}

bool Quantidades::zeradas() const
{
    return demanda == 0 && disponivel == 0 && compras == 0 && producao == 0 && reserva == 0 && saldo == 0;
}

QString SqlAnaliseDemanda(Contexto& c, const FiltrosDemanda& f)
{
    CondicoesSql w;
    w.compara(L("VIEWMPSDEMDVIRT.EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VIEWMPSDEMDVIRT.UNIDADE"), L("="), c.gUnidade)
        .compara(L("VIEWMPSDEMDVIRT.DATA"), L("<="), f.dataLimite)
        .e(L("VIEWMPSDEMDVIRT.COD_ITEM = ENGAITCD.AITCD_COD_ITEM"))
        .e(L("ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"))
        .e(L("VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO"))
        .compara(L("GRLAFAVE.AFAVE_CODIGO"), L(">="), Pad(f.familiaIni, kLargFamilia))
        .compara(L("GRLAFAVE.AFAVE_CODIGO"), L("<="), Pad(f.familiaFim, kLargFamilia))
        .e(L("EXISTS (SELECT * FROM VNDAMSET WHERE VNDAMSET.AMSET_EMPRESA = VIEWMPSDEMDVIRT.EMPRESA"
             " AND VNDAMSET.AMSET_UNIDADE = VIEWMPSDEMDVIRT.UNIDADE AND VNDAMSET.AMSET_PRODUTO = VIEWMPSDEMDVIRT.COD_ITEM"
             " AND VNDAMSET.AMSET_ENTRE_CONT <= ") +
           SqlTexto(f.dataLimite) +
           L(" AND VNDAMSET.AMSET_FLAGS <> 'F' AND VNDAMSET.AMSET_FLAGS <> 'E'"
             " AND (VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) > 0)"));
    return L("SELECT VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, VIEWMPSDEMDVIRT.COD_ITEM AS COD_ITEM,"
             " GRLAFAVE.AFAVE_DESCRICAO AS DESCRICAOFAM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO,"
             " SUM(VIEWMPSDEMDVIRT.DEMANDAPMV) AS DEMANDAPMV, SUM(VIEWMPSDEMDVIRT.COMPRAS) AS COMPRAS,"
             " SUM(VIEWMPSDEMDVIRT.PROD_PREV) AS PROD_PREV, SUM(VIEWMPSDEMDVIRT.RESERVA_OP) AS RESERVA_OP,"
             " SUM((VIEWMPSDEMDVIRT.DEMANDAPMV * -1) + VIEWMPSDEMDVIRT.COMPRAS + VIEWMPSDEMDVIRT.PROD_PREV"
             " + VIEWMPSDEMDVIRT.RESERVA_OP) AS SALDO_FINAL"
             " FROM VIEWMPSDEMDVIRT, ENGAITCD, VNDADFIT, GRLAFAVE") +
           w.where() +
           L(" GROUP BY VNDADFIT.ADFIT_FAM_VENDA, VIEWMPSDEMDVIRT.COD_ITEM, GRLAFAVE.AFAVE_DESCRICAO,"
             " ENGAITCD.AITCD_DESCRICAO ORDER BY 1, 2");
}

QString SqlItensFamilias(Contexto&, const FiltrosDemanda& f)
{
    CondicoesSql w;
    w.compara(L("ADFIT_FAM_VENDA"), L(">="), Pad(f.familiaIni, kLargFamilia))
        .compara(L("ADFIT_FAM_VENDA"), L("<="), Pad(f.familiaFim, kLargFamilia));
    return L("SELECT ADFIT_COD_ITEM FROM VNDADFIT") + w.where();
}

QString SqlFamiliasDemanda(Contexto& c, const QString& dataLimite)
{
    QString s = L("SELECT DISTINCT GRLAFAVE.AFAVE_CODIGO AS CODIGO, GRLAFAVE.AFAVE_DESCRICAO AS NOME FROM GRLAFAVE"
                  " WHERE EXISTS (SELECT * FROM VNDAMSET, VNDADFIT WHERE VNDAMSET.AMSET_EMPRESA = ") +
                SqlTexto(c.gEmpresa) + L(" AND VNDAMSET.AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
                L(" AND VNDADFIT.ADFIT_COD_ITEM = VNDAMSET.AMSET_PRODUTO");
    if (!dataLimite.trimmed().isEmpty())
        s += L(" AND VNDAMSET.AMSET_ENTREG_PREV <= ") + SqlTexto(dataLimite);
    return s + L(" AND VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO) ORDER BY 1");
}

bool Mostra(const FiltrosDemanda& f, double saldo)
{
    if (f.negativo == f.positivo)
        return true;
    return f.negativo ? saldo < 0 : saldo > 0;
}

ResultadoDemanda Agrupa(const QVector<LinhaDemanda>& linhas, const QHash<QString, double>& estoque,
                        const FiltrosDemanda& f)
{
    ResultadoDemanda r;
    FamiliaDemanda atual;
    const auto fecha = [&] {
        if (!atual.itens.isEmpty()) {
            r.total.soma(atual.total);
            r.familias.append(atual);
        }
        atual = FamiliaDemanda{};
    };
    for (const LinhaDemanda& l : linhas) {
        if (l.familia != atual.familia || atual.familia.isNull()) {
            fecha();
            atual.familia = l.familia;
            atual.descricao = l.descricaoFamilia;
        }
        ItemDemanda it;
        it.item = l.item;
        it.descricao = l.descricao;
        it.q.demanda = l.demanda;
        it.q.disponivel = estoque.value(l.item.trimmed());
        it.q.compras = l.compras;
        it.q.producao = l.producao;
        it.q.reserva = l.reserva;
        it.q.saldo = it.q.disponivel + l.saldoFinal;
        if (!Mostra(f, it.q.saldo))
            continue;
        atual.total.soma(it.q);
        atual.itens.append(it);
    }
    fecha();
    return r;
}

ResultadoDemanda AnalisaDemanda(Contexto& c, const FiltrosDemanda& f)
{
    QVector<LinhaDemanda> linhas;
    {
        auto rs = c.bd().consulta(SqlAnaliseDemanda(c, f));
        for (; !rs.eof(); rs.proximo()) {
            LinhaDemanda l;
            l.familia = rs.texto(QStringLiteral("FAMILIA"));
            l.item = rs.texto(QStringLiteral("COD_ITEM"));
            l.descricaoFamilia = rs.texto(QStringLiteral("DESCRICAOFAM"));
            l.descricao = rs.texto(QStringLiteral("DESCRICAO"));
            l.demanda = ConverteNumero(c, rs.campo(QStringLiteral("DEMANDAPMV")));
            l.compras = ConverteNumero(c, rs.campo(QStringLiteral("COMPRAS")));
            l.producao = ConverteNumero(c, rs.campo(QStringLiteral("PROD_PREV")));
            l.reserva = ConverteNumero(c, rs.campo(QStringLiteral("RESERVA_OP")));
            l.saldoFinal = ConverteNumero(c, rs.campo(QStringLiteral("SALDO_FINAL")));
            linhas.append(l);
        }
    }
    QHash<QString, double> estoque;
    int comandos = 1;
    if (!linhas.isEmpty()) {
        auto rs = c.bd().consulta(ModEspMPS::SqlSaldosEstoque(c, f.tipoEstoque, SqlItensFamilias(c, f)));
        ++comandos;
        for (; !rs.eof(); rs.proximo())
            estoque.insert(rs.texto(QStringLiteral("ITEM")).trimmed(), ConverteNumero(c, rs.campo(QStringLiteral("SALDO"))));
    }
    ResultadoDemanda r = Agrupa(linhas, estoque, f);
    r.comandos = comandos;
    return r;
}

} // namespace qor::demanda
