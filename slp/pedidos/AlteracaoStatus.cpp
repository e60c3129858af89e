#include "slp/pedidos/AlteracaoStatus.h"

#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "slp/pedidos/GeracaoMSV.h"
#include "slp/pedidos/SelecaoParcelas.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::slp {

namespace {

// Runs of a change whose observation number another user took at the same moment.
constexpr int kTentativasNumero = 5;

bool Finalizada(const QString& status) { return status == QLatin1String("E") || status == QLatin1String("C"); }

// Whether a status found now is the status read: 'L' and 'S' as such, any other (blank, null
// or an unknown letter) as open.
bool MesmoStatus(const QString& agora, const QString& lido)
{
    const auto classe = [](const QString& s) {
        const QString t = s.trimmed();
        return t == QLatin1String("L") || t == QLatin1String("S") || Finalizada(t) ? t : QString();
    };
    return classe(agora) == classe(lido);
}

QString Chave(const QString& pedido, const QString& linha, const QString& parcela = QString())
{
    return pedido + QLatin1Char('|') + linha + QLatin1Char('|') + parcela;
}

// The list of the keys (order, line, instalment) of parcelas[ini, fim).
ListaDeValores Chaves(Contexto& c, const QList<const ParcelaStatus*>& parcelas, qsizetype ini, qsizetype fim)
{
    QList<QStringList> chaves;
    chaves.reserve(fim - ini);
    for (qsizetype i = ini; i < fim; ++i)
        chaves << QStringList{parcelas[i]->pedido, parcelas[i]->linha, parcelas[i]->parcela};
    return SqlListaDeValores(c, chaves, {10, 2, 2});
}

// The company and unit, bound first.
QVector<QVariant> EmpresaUnidade(Contexto& c) { return {ValorTexto(c.gEmpresa, 2), ValorTexto(c.gUnidade, 8)}; }

// Runs f(ini, fim) over the list in pieces of as many as one list of values holds.
template <typename F>
void EmPartes(Contexto& c, qsizetype n, F&& f)
{
    const qsizetype parte = LinhasPorLista(c);
    for (qsizetype ini = 0; ini < n; ini += parte)
        f(ini, std::min(n, ini + parte));
}

// The instalments still as they were read (the status read, still open, for "C" nothing
// delivered), read again under lock.
QList<const ParcelaStatus*> AindaComoLidas(Contexto& c, const QList<const ParcelaStatus*>& candidatas, QChar letra)
{
    struct Agora {
        QString status;
        double aberta = 0, entregue = 0;
    };
    QHash<QString, Agora> agora;
    const QString trava = Tipo(c) == TipoBanco::Sqlite ? QString() : u" FOR UPDATE"_s;
    EmPartes(c, candidatas.size(), [&](qsizetype ini, qsizetype fim) {
        const ListaDeValores chaves = Chaves(c, candidatas, ini, fim);
        const QString sql =
            u"SELECT APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_STATUS, APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE, "
                           "APEPC_QTD_ENTREGUE FROM VNDAPEPC WHERE APEPC_EMPRESA = "_s +
            SqlParametro(c, 2) + u" AND APEPC_UNIDADE = "_s + SqlParametro(c, 8) +
            u" AND (APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA) IN ("_s + chaves.sql + u")"_s + trava;
        // Stored numbers, never read through the regional settings.
        for (auto rs = c.bd().consulta(sql, EmpresaUnidade(c) + chaves.valores); !rs.eof(); rs.proximo())
            agora.insert(Chave(rs.texto(0), rs.texto(1), rs.texto(2)),
                         {rs.campo(3).isNull() ? QString() : rs.texto(3), rs.campo(4).toDouble(), rs.campo(5).toDouble()});
    });
    QList<const ParcelaStatus*> r;
    for (const ParcelaStatus* p : candidatas) {
        const auto a = agora.constFind(Chave(p->pedido, p->linha, p->parcela));
        if (a != agora.constEnd() && !Finalizada(a->status.trimmed()) && MesmoStatus(a->status, p->status) && a->aberta > 0 &&
            (letra != QLatin1Char('C') || a->entregue <= 0))
            r << p;
    }
    return r;
}

// The assignments of a letter after APEPC_STATUS = ?: the date bound second, when any.
QString DatasDaLetra(QChar letra)
{
    switch (letra.unicode()) {
    case 'L':
        return u", APEPC_DATA_LIBE = ?"_s;
    case 'S':
        return u", APEPC_DATA_LIBE = '00000000'"_s;
    case 'C':
        return u", APEPC_DATA_CANCEL = ?"_s;
    default:
        return {};
    }
}

void AtualizaStatus(Contexto& c, const QList<const ParcelaStatus*>& parcelas, QChar letra, const QString& hoje)
{
    EmPartes(c, parcelas.size(), [&](qsizetype ini, qsizetype fim) {
        const ListaDeValores chaves = Chaves(c, parcelas, ini, fim);
        QVector<QVariant> v{QString(letra)};
        if (letra == QLatin1Char('L') || letra == QLatin1Char('C'))
            v << hoje;
        c.bd()
            .comando(u"UPDATE VNDAPEPC SET APEPC_STATUS = ?"_s + DatasDaLetra(letra) +
                     u" WHERE APEPC_EMPRESA = "_s + SqlParametro(c, 2) + u" AND APEPC_UNIDADE = "_s +
                     SqlParametro(c, 8) + u" AND (APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA) IN ("_s + chaves.sql +
                     u")"_s)
            .executa(v + EmpresaUnidade(c) + chaves.valores);
    });
}

void RemoveDaSelecao(Contexto& c, const QList<const ParcelaStatus*>& parcelas)
{
    EmPartes(c, parcelas.size(), [&](qsizetype ini, qsizetype fim) {
        const ListaDeValores chaves = Chaves(c, parcelas, ini, fim);
        c.bd()
            .comando(u"DELETE FROM "_s + SelecaoStatus().tabela + u" WHERE MATRMOV = "_s +
                     SqlParametro(c, 15) + u" AND EMPRESA = "_s + SqlParametro(c, 2) +
                     u" AND UNIDADE = "_s + SqlParametro(c, 8) +
                     u" AND (PEDIDO, LINHA, PARCELA) IN ("_s + chaves.sql + u")"_s)
            .executa(QVector<QVariant>{ValorTexto(c.gMatricula, 15)} + EmpresaUnidade(c) + chaves.valores);
    });
}

// Another user took the observation number an instalment wrote: its unit is undone and runs again.
struct NumeroTomado {};

// One observation line per instalment changed, numbered after the highest of its order line in
// the run's order; none once a line reaches "99".
void Observa(Contexto& c, const QList<const ParcelaStatus*>& parcelas, QChar letra)
{
    QSet<QString> vistas; // the order lines, "order|line|", once each
    QList<QStringList> linhas;
    for (const ParcelaStatus* p : parcelas)
        if (const QString k = Chave(p->pedido, p->linha); !vistas.contains(k)) {
            vistas.insert(k);
            linhas << QStringList{p->pedido, p->linha};
        }
    QHash<QString, QString> maior;
    EmPartes(c, linhas.size(), [&](qsizetype ini, qsizetype fim) {
        const ListaDeValores chaves = SqlListaDeValores(c, linhas.mid(ini, fim - ini), {10, 2});
        for (auto rs = c.bd().consulta(u"SELECT APEOB_PEDIDO, APEOB_LINHA_PED, MAX(APEOB_LINHA) FROM VNDAPEOB "
                                                      "WHERE APEOB_EMPRESA = "_s +
                                           SqlParametro(c, 2) + u" AND APEOB_UNIDADE = "_s + SqlParametro(c, 8) +
                                           u" AND (APEOB_PEDIDO, APEOB_LINHA_PED) IN ("_s + chaves.sql +
                                           u") GROUP BY APEOB_PEDIDO, APEOB_LINHA_PED"_s,
                                       EmpresaUnidade(c) + chaves.valores);
             !rs.eof(); rs.proximo())
            maior.insert(Chave(rs.texto(0), rs.texto(1)), rs.texto(2).trimmed());
    });
    QList<QStringList> linhasObs;
    for (const ParcelaStatus* p : parcelas) {
        QString& m = maior[Chave(p->pedido, p->linha)];
        const std::optional<QString> numero = ProximaObservacao(m);
        if (!numero)
            continue;
        m = *numero;
        linhasObs << QStringList{c.gEmpresa, c.gUnidade, p->pedido, p->linha, *numero, TextoObservacao(p->status, letra)};
    }
    EmPartes(c, linhasObs.size(), [&](qsizetype ini, qsizetype fim) {
        const ListaDeValores valores = SqlListaDeValores(c, linhasObs.mid(ini, fim - ini), {2, 8, 10, 2, 2, 55});
        // A number taken meanwhile inserts nothing (the key's conflict is no error): counted.
        const int gravadas =
            c.bd()
                .comando(u"INSERT INTO VNDAPEOB (APEOB_EMPRESA, APEOB_UNIDADE, APEOB_PEDIDO, APEOB_LINHA_PED, "
                                        "APEOB_LINHA, APEOB_DESCRICAO) SELECT column1, column2, column3, column4, column5, "
                                        "column6 FROM ("_s +
                         valores.sql + u") X WHERE 1 = 1 ON CONFLICT DO NOTHING"_s)
                .executa(valores.valores);
        if (gravadas < fim - ini)
            throw NumeroTomado{};
    });
}

} // namespace

QList<ParcelaStatus> ParcelasParaStatus(Contexto& c)
{
    QList<ParcelaStatus> r;
    const TabelaSelecao s = SelecaoStatus();
    const QString sql = u"SELECT APEPC_PEDIDO AS PEDIDO, APEPC_LINHA AS LINHA, APEPC_PARCELA AS PARCELA, "
                                       "APEPC_STATUS AS STATUS, APEPC_QTD_ENTREGUE AS QTD_ENTREGUE, APEPC_DATA_CONTR, "
                                       "APEPC_PRIORIDADE "_s +
                        SqlCorpoDaSelecao(c, s) + u" ORDER BY 1, 2, 6, 7"_s;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        ParcelaStatus p;
        p.pedido = rs.texto(u"PEDIDO"_s);
        p.linha = rs.texto(u"LINHA"_s);
        p.parcela = rs.texto(u"PARCELA"_s);
        p.status = rs.texto(u"STATUS"_s);
        // A stored number, never read through the regional settings.
        p.entregue = rs.campo(u"QTD_ENTREGUE"_s).toDouble();
        r << p;
    }
    return r;
}

QString TextoObservacao(const QString& statusAntes, QChar letra)
{
    const QString antes = statusAntes.isEmpty() ? u" "_s : statusAntes.left(1);
    const QString texto = u"STATUS ALTERADO POR ROTINA DE QORP DE STATUS "_s + antes + u" PARA "_s + letra;
    return texto.leftJustified(55, QLatin1Char(' '), true);
}

std::optional<QString> ProximaObservacao(const QString& maior)
{
    const int n = maior.trimmed().toInt();
    if (n >= 99)
        return std::nullopt;
    return u"%1"_s.arg(n + 1, 2, 10, QLatin1Char('0'));
}

ResultadoAlteracao AlteraParcelas(Contexto& c, const QList<ParcelaStatus>& lidas, QChar letra, const QString& hoje)
{
    ResultadoAlteracao r;
    r.selecionadas = int(lidas.size());
    QList<const ParcelaStatus*> candidatas;
    for (const ParcelaStatus& p : lidas) {
        const QString status = p.status.trimmed();
        const QString chave = p.pedido + QLatin1Char('\\') + p.linha + QLatin1Char('\\') + p.parcela + u"\n\r"_s;
        if (status == QString(letra))
            r.mensagens += u"Status da entrega igual a operação selecionada: "_s + chave;
        else if (letra == QLatin1Char('C') && p.entregue > 0)
            r.mensagens += u"Entrega já faturada, não permite cancelamento: "_s + chave;
        else if (!Finalizada(status))
            candidatas << &p;
    }
    // Inside the caller's transaction an instalment cannot be undone alone: it runs once, and a
    // failure goes up to the caller.
    const bool doChamador = c.bd().emTransacao();
    const int tentativas = doChamador ? 1 : kTentativasNumero;
    for (const ParcelaStatus* p : candidatas) {
        for (int tentativa = 1;; ++tentativa) {
            std::optional<plat::Erro> falha;
            try {
                // One instalment, one unit: its status, its removal from the selection and its
                // observation line, or nothing of it.
                plat::Transacao t(c.bd());
                const QList<const ParcelaStatus*> parcela = AindaComoLidas(c, {p}, letra);
                AtualizaStatus(c, parcela, letra, hoje);
                RemoveDaSelecao(c, parcela);
                Observa(c, parcela, letra);
                t.confirma();
                r.alteradas += int(parcela.size());
            } catch (const NumeroTomado&) {
                if (tentativa < tentativas)
                    continue;
                falha = plat::Erro(plat::ErroChaveDuplicada,
                                   u"Não foi possível numerar a observação da entrega alterada."_s);
            } catch (const plat::Erro& e) {
                falha = e;
            }
            if (falha) {
                if (doChamador)
                    throw *falha;
                // The instalments before it stay changed; it and the ones after it stay selected.
                c.falhas.registraErro(*falha, u"Status não alterado a partir da entrega: "_s + p->pedido +
                                                  QLatin1Char('\\') + p->linha + QLatin1Char('\\') + p->parcela);
                return r;
            }
            break;
        }
    }
    return r;
}

ResultadoAlteracao AlteraStatus(Contexto& c, QChar letra)
{
    const QString hoje = DataServidor(c).toString(u"yyyyMMdd"_s);
    return AlteraParcelas(c, ParcelasParaStatus(c), letra, hoje);
}

} // namespace qor::slp
