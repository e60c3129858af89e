#include "mps/demanda/AnaliseDemanda.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::demanda {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// What keeps a subquery of FROM a read of its own (neither engine merges it into the outer
// statement nor copies the outer WHERE into it): an OFFSET, which SQLite takes only after a LIMIT.
QString SqlLeituraAParte(const Contexto& c)
{
    switch (Tipo(c)) {
    case TipoBanco::Sqlite:
        return L(" LIMIT -1 OFFSET 0");
    case TipoBanco::Postgresql:
        return L(" OFFSET 0");
    default:
        return QString();
    }
}

} // namespace

QString SqlSomaDoItem(Contexto& c, const QString& dataLimite, const char* visao)
{
    const QString v = L(visao);
    return L("(SELECT SUM(CASE WHEN ") + v + L(".DATA <= ") + SqlTexto(dataLimite) + L(" THEN ") + v +
           L(".QTD END) FROM ") + v + L(" WHERE ") + v + L(".COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ") + v +
           L(".EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND ") + v + L(".UNIDADE = ") + SqlTexto(c.gUnidade) + L(")");
}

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
    // The families' products drive the read; each sum reaches its source through the item (the
    // rows of VIEWMPSDEMDVIRT of the item up to the limit date, one source at a time). A product
    // qualifies by an open delivery whose contractual date is not after the limit; one with no
    // movement up to the limit date has no row, as in the view.
    // The sums are taken once per product in an inner read the database keeps apart (OFFSET), and
    // the outer read tests and shows them: written in the inner WHERE, every sum ran twice for each
    // product (PostgreSQL and SQLite evaluate a subquery each time it is written).
    CondicoesSql w;
    w.e(L("ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"))
        .e(L("VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO"))
        .compara(L("GRLAFAVE.AFAVE_CODIGO"), L(">="), Pad(f.familiaIni, kLargFamilia))
        .compara(L("GRLAFAVE.AFAVE_CODIGO"), L("<="), Pad(f.familiaFim, kLargFamilia))
        .e(L("EXISTS (SELECT 1 FROM VIEWMPSMOVPMV WHERE VIEWMPSMOVPMV.COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
             " AND VIEWMPSMOVPMV.EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" AND VIEWMPSMOVPMV.UNIDADE = ") + SqlTexto(c.gUnidade) +
           L(" AND VIEWMPSMOVPMV.DATA_CONT <= ") + SqlTexto(f.dataLimite) + L(")"));
    QString somas;
    int n = 0;
    for (const char* visao : {"VIEWMPSMOVPMV", "VIEWMPSMOVRC", "VIEWMPSMOVOC", "VIEWMPSMOVOP", "VIEWMPSMOVALOC"})
        somas += L(", ") + SqlSomaDoItem(c, f.dataLimite, visao) + L(" AS S") + QString::number(n++);
    return L("SELECT FAMILIA, COD_ITEM, DESCRICAOFAM, DESCRICAO, COALESCE(S0, 0) AS DEMANDAPMV,"
             " COALESCE(S1, 0) + COALESCE(S2, 0) AS COMPRAS, COALESCE(S3, 0) AS PROD_PREV, COALESCE(S4, 0) AS RESERVA_OP"
             " FROM (SELECT VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, ENGAITCD.AITCD_COD_ITEM AS COD_ITEM,"
             " GRLAFAVE.AFAVE_DESCRICAO AS DESCRICAOFAM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO") +
           somas + L(" FROM VNDADFIT, ENGAITCD, GRLAFAVE") + w.where() + SqlLeituraAParte(c) +
           L(") S WHERE COALESCE(S0, S1, S2, S3, S4) IS NOT NULL ORDER BY 1, 2");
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
            l.familia = rs.texto(u"FAMILIA"_s);
            l.item = rs.texto(u"COD_ITEM"_s);
            l.descricaoFamilia = rs.texto(u"DESCRICAOFAM"_s);
            l.descricao = rs.texto(u"DESCRICAO"_s);
            l.demanda = ConverteNumero(c, rs.campo(u"DEMANDAPMV"_s));
            l.compras = ConverteNumero(c, rs.campo(u"COMPRAS"_s));
            l.producao = ConverteNumero(c, rs.campo(u"PROD_PREV"_s));
            l.reserva = ConverteNumero(c, rs.campo(u"RESERVA_OP"_s));
            l.saldoFinal = l.compras + l.producao + l.reserva - l.demanda;
            linhas.append(l);
        }
    }
    QHash<QString, double> estoque;
    int comandos = 1;
    if (!linhas.isEmpty()) {
        auto rs = c.bd().consulta(ModEspMPS::SqlSaldosEstoque(c, f.tipoEstoque, SqlItensFamilias(c, f)));
        ++comandos;
        for (; !rs.eof(); rs.proximo())
            estoque.insert(rs.texto(u"ITEM"_s).trimmed(), ConverteNumero(c, rs.campo(u"SALDO"_s)));
    }
    ResultadoDemanda r = Agrupa(linhas, estoque, f);
    r.comandos = comandos;
    return r;
}

QString Posiciona(std::initializer_list<std::pair<int, QString>> textos)
{
    QString l;
    for (const auto& [posicao, texto] : textos)
        Coloca(l, posicao, texto);
    return SemBrancosFim(l);
}

} // namespace qor::demanda
