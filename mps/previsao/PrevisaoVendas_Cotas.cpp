// The sales forecast imported from the sales quotas.
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/PrevisaoVendas_Interno.h"

#include "common/base/Texto1252.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QRegularExpression>

#include <utility>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::previsao {

namespace {

// The conditions of the quotas of a range (the list's).
CondicoesSql CondicoesCotas(Contexto& c, const FaixaCotas& f)
{
    CondicoesSql w;
    w.compara(L("Q.EMPRESA"), L("="), c.gEmpresa)
        .compara(L("Q.COD_ITEM"), L(">="), Pad(f.produtoInicial, kLargProduto))
        .compara(L("Q.COD_ITEM"), L("<="), Pad(f.produtoFinal, kLargProduto))
        .compara(L("Q.DATAINI"), L(">="), f.dataInicial)
        .compara(L("Q.DATAFIN"), L("<="), f.dataFinal);
    return w;
}

// The first production day at or after a quota's start, or the last at or before its end and
// not before its start, of a quota Q.
QString DiaDaCota(bool dataFinal)
{
    return dataFinal ? L("(SELECT MAX(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA <= Q.DATAFIN AND ACALE_DATA >= Q.DATAINI"
                         " AND ACALE_SEQ_PROD <> '000')")
                     : L("(SELECT MIN(ACALE_DATA) FROM CPRACALE WHERE ACALE_DATA >= Q.DATAINI AND ACALE_SEQ_PROD <> '000')");
}

// The stored forecast of the company's rows of these keys (product padded to its width, then
// the day), in lists of as many keys as one statement binds.
QHash<QString, double> PrevistasDasChaves(Contexto& c, const QList<QStringList>& chaves)
{
    QHash<QString, double> r;
    const qsizetype parte = LinhasPorLista(c);
    for (qsizetype ini = 0; ini < chaves.size(); ini += parte) {
        const ListaDeValores lista = SqlListaDeValores(c, chaves.mid(ini, parte), {kLargProduto, 8});
        for (auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA FROM DEMANDAMPS WHERE CODIGOEMP = ") +
                                           SqlParametro(c, 2) + L(" AND (PRODUTO, PERIODO) IN (") + lista.sql + L(")"),
                                       QList<QVariant>{ValorTexto(c.gEmpresa, 2)} + lista.valores);
             !rs.eof(); rs.proximo())
            r.insert(Pad(rs.texto(0), kLargProduto) + rs.texto(1).trimmed(), rs.campo(2).toDouble());
    }
    return r;
}

QString AvisoImportada(const NovaPrevisao& n, double armazenada)
{
    return L("Produto/Período já foi importado: ") + n.produto.trimmed() + L(" data:") + DataBarras(n.periodo) +
           L(" valor:") + NumeroTela(armazenada, 2);
}

} // namespace

ListaCotas ListaCotasVenda(Contexto& c, const FaixaCotas& f)
{
    // The calendar's days as the library finds them: the first from the start on, which counts
    // only within the end of the start's next year (compared here, not in each row's look-up);
    // the last from the start on.
    const QString sql = L("SELECT Q.COD_ITEM, Q.DESCITEM, Q.DATAINI, Q.DATAFIN, Q.COTA, ") + DiaDaCota(false) +
                        L(" AS PRIMEIRO, ") + DiaDaCota(true) + L(" AS ULTIMO FROM VIEWCOTAITEM Q") +
                        CondicoesCotas(c, f).where() + L(" ORDER BY Q.COD_ITEM, Q.DATAINI");
    ListaCotas r;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        const QString inicio = rs.texto(2).trimmed(), primeiro = rs.texto(5).trimmed();
        if (rs.campo(5).isNull() || rs.campo(6).isNull() ||
            primeiro > QString::number(inicio.left(4).toInt() + 1) + L("1231")) {
            r.erroCalendario = true;
            break;
        }
        r.cotas.append({rs.texto(0), SemBrancosFim(rs.texto(1)), inicio, rs.texto(3).trimmed(),
                        rs.campo(4).isNull() ? 0 : ConverteNumero(c, rs.campo(4)), primeiro, rs.texto(6).trimmed()});
    }
    return r;
}

QString SqlProdutosComCota(Contexto& c)
{
    return L("SELECT DISTINCT COD_ITEM AS CODIGO, DESCITEM AS NOME FROM VIEWCOTAITEM WHERE EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L(" ORDER BY 1");
}

QVector<std::optional<double>> InserePrevisoes(Contexto& c, const QVector<NovaPrevisao>& novas, const QString& dataAtual)
{
    QVector<std::optional<double>> r(novas.size());
    if (novas.isEmpty())
        return r;
    QString primeiro = novas.first().periodo, ultimo = primeiro;
    for (const NovaPrevisao& n : novas) {
        primeiro = std::min(primeiro, n.periodo);
        ultimo = std::max(ultimo, n.periodo);
    }
    QHash<QString, double> existentes;
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PERIODO"), L(">="), primeiro).compara(L("PERIODO"), L("<="), ultimo);
    for (auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA FROM DEMANDAMPS") + w.where()); !rs.eof();
         rs.proximo())
        existentes.insert(Pad(rs.texto(0), kLargProduto) + rs.texto(1).trimmed(), rs.campo(2).toDouble());
    QStringList valores;
    for (qsizetype i = 0; i < novas.size(); ++i) {
        const NovaPrevisao& n = novas[i];
        const QString chave = Pad(n.produto, kLargProduto) + n.periodo;
        if (const auto e = existentes.constFind(chave); e != existentes.constEnd()) {
            r[i] = *e;
            continue;
        }
        existentes.insert(chave, n.quantidade); // the same product and day again further on
        valores << ValoresPrevisao(c, n.produto, n.periodo, n.quantidade, n.quantidade, dataAtual);
    }
    try {
        plat::Transacao t(c.bd());
        for (qsizetype i = 0; i < valores.size(); i += kLinhasPorInsercao)
            c.bd().executa(InsercaoPrevisao() + valores.mid(i, kLinhasPorInsercao).join(L(", ")));
        t.confirma();
        return r;
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroChaveDuplicada)
            throw;
    }
    // A row another user wrote meanwhile: nothing of the batch stayed; each row on its own.
    for (qsizetype i = 0; i < novas.size(); ++i) {
        const NovaPrevisao& n = novas[i];
        r[i].reset();
        if (InserePrevisao(c, n.produto, n.periodo, n.quantidade, n.quantidade, dataAtual) == Insercao::Gravada)
            continue;
        const auto existente = LePrevisao(c, n.produto, n.periodo);
        r[i] = existente ? existente->qtdPrevista : 0;
    }
    return r;
}

QStringList ImportaCotas(Contexto& c, const FaixaCotas& f, const QVector<CotaVenda>& cotas, bool dataFinal)
{
    QVector<NovaPrevisao> novas;
    for (const CotaVenda& q : cotas)
        if (!q.produto.trimmed().isEmpty() && q.cota > 0)
            novas.append({q.produto, dataFinal ? q.ultimoDia : q.primeiroDia, q.cota});
    if (novas.isEmpty())
        return {};
    const QString hoje = Hoje(c);
    // The listed quotas by product and day; a key listed twice goes the row-by-row road below.
    QHash<QString, double> listadas;
    for (const NovaPrevisao& n : novas)
        listadas.insert(Pad(n.produto, kLargProduto) + n.periodo, n.quantidade);
    if (listadas.size() == novas.size()) {
        // The quotas of the range written by one statement as they stand, kept only when it wrote
        // listed quotas with their listed quantities, and every listed quota it left out has
        // its row already (whose stored forecast the notice gives).
        QString primeiro = novas.first().periodo, ultimo = primeiro;
        for (const NovaPrevisao& n : novas) {
            primeiro = std::min(primeiro, n.periodo);
            ultimo = std::max(ultimo, n.periodo);
        }
        // The company's rows of the listed days: key and stored forecast.
        const auto doPeriodo = [&] {
            QHash<QString, double> r;
            CondicoesSql w;
            w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).compara(L("PERIODO"), L(">="), primeiro).compara(L("PERIODO"), L("<="), ultimo);
            for (auto rs = c.bd().consulta(L("SELECT PRODUTO, PERIODO, QTDPREVISTA FROM DEMANDAMPS") + w.where()); !rs.eof();
                 rs.proximo())
                r.insert(Pad(rs.texto(0), kLargProduto) + rs.texto(1).trimmed(), rs.campo(2).toDouble());
            return r;
        };
        const QString produto = SqlTextoNaLargura(c, L("S.COD_ITEM"), kLargProduto);
        const QString cotas = L("SELECT Q.COD_ITEM AS COD_ITEM, Q.COTA AS COTA, ") + DiaDaCota(dataFinal) +
                              L(" AS DIA FROM VIEWCOTAITEM Q") +
                              CondicoesCotas(c, f).e(L("Q.COTA > 0")).e(L("TRIM(Q.COD_ITEM) <> ''")).where();
        const QString chave = L("D.CODIGOEMP = ") + SqlTexto(c.gEmpresa) + L(" AND D.PRODUTO = ") + produto +
                              L(" AND D.PERIODO = S.DIA");
        // The insert of the range's quotas without a row. Each quota's day is sought once: as a
        // plain subquery S would be folded into the statement and the day sought again for each
        // of its three uses.
        const QString insercao = ColunasPrevisao() + L("WITH S AS MATERIALIZED (") + cotas + L(") SELECT ") +
                                 SqlTexto(c.gEmpresa) + L(", ") + produto + L(", S.DIA, S.COTA, S.COTA, 0, 0, 0, 0, ") +
                                 SqlTexto(hoje) + L(", ") + SqlTexto(c.gMatricula, 15) +
                                 L(", 'N' FROM S WHERE S.DIA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DEMANDAMPS D WHERE ") +
                                 chave + L(")");
        try {
            plat::Transacao t(c.bd());
            // The rows written, and those of the listed days there before.
            QHash<QString, double> gravadas, existentes;
            if (c.bd().retornaLinhasGravadas()) {
                // One statement when it writes every listed quota. The rows of the listed quotas
                // it did not write are read after it, by their keys: they were there before it.
                for (auto rs = c.bd().executaRetornando(insercao + L(" RETURNING PRODUTO, PERIODO, QTDPREVISTA"));
                     !rs.eof(); rs.proximo())
                    gravadas.insert(Pad(rs.texto(0), kLargProduto) + rs.texto(1).trimmed(), rs.campo(2).toDouble());
                QList<QStringList> encontradas;
                for (const QString& k : listadas.keys())
                    if (!gravadas.contains(k))
                        encontradas << QStringList{k.left(kLargProduto), k.mid(kLargProduto)};
                existentes = PrevistasDasChaves(c, encontradas);
            } else {
                existentes = doPeriodo();
                c.bd().executa(insercao);
                const QHash<QString, double> depois = doPeriodo();
                for (auto d = depois.constBegin(); d != depois.constEnd(); ++d)
                    if (!existentes.contains(d.key()))
                        gravadas.insert(d.key(), d.value());
            }
            bool igual = true;
            for (auto g = gravadas.constBegin(); igual && g != gravadas.constEnd(); ++g) {
                const auto l = listadas.constFind(g.key());
                igual = l != listadas.constEnd() && std::abs(*l - g.value()) < 0.005;
            }
            for (auto l = listadas.constBegin(); igual && l != listadas.constEnd(); ++l)
                igual = gravadas.contains(l.key()) || existentes.contains(l.key());
            if (igual) {
                t.confirma();
                QStringList avisos;
                for (const NovaPrevisao& n : novas)
                    if (const QString k = Pad(n.produto, kLargProduto) + n.periodo; !gravadas.contains(k))
                        avisos << AvisoImportada(n, existentes.value(k));
                return avisos;
            }
        } catch (const plat::Erro& e) {
            if (e.numero() != plat::ErroChaveDuplicada)
                throw;
        }
    }
    // The list as shown, each quota through the many-row insert.
    const QVector<std::optional<double>> feitas = InserePrevisoes(c, novas, hoje);
    QStringList avisos;
    for (qsizetype i = 0; i < novas.size(); ++i)
        if (feitas[i])
            avisos << AvisoImportada(novas[i], *feitas[i]);
    return avisos;
}

int ExcluiPrevisaoDaFaixa(Contexto& c, const FaixaCotas& f)
{
    const CondicoesSql w =
        CondicoesFaixa(c, QString(), f.produtoInicial, f.produtoFinal, f.dataInicial, f.dataFinal, false, true);
    plat::Transacao t(c.bd());
    const int n = c.bd().executa(L("DELETE FROM DEMANDAMPS") + w.where());
    t.confirma();
    return n;
}

} // namespace qor::previsao
