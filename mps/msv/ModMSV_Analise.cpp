// The changes of MSV deliveries from the MPS analysis and levelling.
#include "mps/msv/ModMSV.h"
#include "mps/msv/ModMSV_Interno.h"

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ResumoDemanda.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/base/TextoOps.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModMSV {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The status rule as SQL over the stored value of a status column.
QString RegraStatus(const char* coluna)
{
    // Any status but "R" is assigned to itself, so the column can stand in the SET list without a
    // condition: "R" gives "A", a blank stays blank. A single statement can thus apply the rule to
    // many rows without reading them first.
    return u"CASE WHEN %1 = 'R' THEN 'A' ELSE %1 END"_s.arg(QString::fromLatin1(coluna));
}

} // namespace

// The stored row is read inside the transaction, so the refusals rest on the status as it is now
// and not on what the screen loaded. The order matters: the delivery is changed first, then its
// routing demand, then the key of its events, and the quantity spread comes last. Every return
// before confirma leaves the transaction unconfirmed, so a library failure also undoes the
// delivery's update.
Resultado AlteraEntregaPrioridade(Contexto& c, const ChaveEntrega& chave, const QString& novaPrioridade,
                                  double quantidade, const QString& entregaPrevista, bool dataAlterada,
                                  bool quantidadeAlterada)
{
    const ChaveEntrega k = chave.normalizada();
    ChaveEntrega nova = k;
    nova.prioridade = novaPrioridade;
    // Guards the lookup of the new key below: with the priority unchanged, that lookup would find
    // this very delivery and refuse the change as Existente.
    const bool mudaPrioridade = novaPrioridade != k.prioridade;
    plat::Transacao t(c.bd());
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    if (atual->encerrada())
        return Resultado::Encerrada;
    // The new priority may belong to a delivery of any status (a closed one keeps its key).
    if (mudaPrioridade && BuscaEntrega(c, nova))
        return Resultado::Existente;
    // Left without a value, a status column is not written. A change of priority alone therefore
    // keeps an "R", while a new date or quantity turns it into "A", judged separately for each of
    // the two columns.
    std::optional<QString> status, statusCM;
    if (dataAlterada || quantidadeAlterada) {
        status = StatusAposAlteracao(atual->status);
        statusCM = StatusAposAlteracao(atual->statusCM);
    }
    QString sql = SqlAlteraEntrega(c, k, quantidade, entregaPrevista, status, statusCM);
    if (mudaPrioridade) {
        // The first " WHERE " ends the SET list, so the priority is added there as one more
        // assignment. The condition after it still holds the old priority, which is what finds the
        // row.
        const int onde = static_cast<int>(sql.indexOf(u" WHERE "_s));
        sql.insert(onde, u", AMSET_PRIORIDADE = "_s + SqlTexto(novaPrioridade, 1));
    }
    c.bd().executa(sql);
    // The demand is addressed by contractual date and product revision without a priority, so the
    // same call fits whether or not the delivery has just moved to another one.
    if (!ModEspMPS::AtualizaDemandaMSV(c, k.entregaContratual, k.aplicacao, k.produto, k.revisao))
        return Resultado::FalhaBiblioteca;
    // The events carry the delivery's key, priority included, and must follow it or they would no
    // longer match. This has to come before the quantity spread, which is called with the new
    // priority.
    if (mudaPrioridade && atual->temEventos()) {
        CondicoesSql w;
        w.compara(L("AEVEN_EMPRESA"), L("="), c.gEmpresa)
            .compara(L("AEVEN_UNIDADE"), L("="), c.gUnidade)
            .compara(L("AEVEN_APLICACAO"), L("="), k.aplicacao)
            .compara(L("AEVEN_PRODUTO"), L("="), k.produto)
            .compara(L("AEVEN_REV_PRODUTO"), L("="), k.revisao)
            .compara(L("AEVEN_DAT_ENT_P"), L("="), k.entregaContratual)
            .compara(L("AEVEN_PRIORIDADE"), L("="), k.prioridade);
        c.bd().executa(L("UPDATE PLNAEVEN SET AEVEN_PRIORIDADE = ") + SqlTexto(novaPrioridade, 1) + w.where());
    }
    if (quantidadeAlterada &&
        !ModEspMPS::AtualizaRedeEventos(c, k.aplicacao, k.produto, k.revisao, k.entregaContratual, novaPrioridade))
        return Resultado::FalhaBiblioteca;
    t.confirma();
    return Resultado::Gravado;
}

namespace {

// Returns the text from WHERE on, so callers can append further " AND ..." conditions. The codes
// are cleaned and padded here: a product of 3 characters is compared with 13 blanks after it.
QString CondicaoItem(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    CondicoesSql w;
    w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
        .compara(L("AMSET_APLICACAO"), L("="), Limpo(aplicacao, kLargAplicacao))
        .compara(L("AMSET_PRODUTO"), L("="), Limpo(produto, kLargProduto))
        .compara(L("AMSET_REV"), L("="), Limpo(revisao, kLargRevisao));
    return w.where();
}

QVector<Entrega> LeEntregas(Contexto& c, const QString& sql)
{
    QVector<Entrega> r;
    auto rs = c.bd().consulta(sql);
    for (; !rs.eof(); rs.proximo())
        r.append(LeEntrega(rs));
    return r;
}

} // namespace

QVector<Entrega> EntregasDaData(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao,
                                const QString& contratual)
{
    return LeEntregas(c, L("SELECT * FROM VNDAMSET") + CondicaoItem(c, aplicacao, produto, revisao) +
                             L(" AND AMSET_ENTRE_CONT = ") + SqlTexto(contratual) + L(" ORDER BY AMSET_PRIORIDADE"));
}

QVector<Entrega> EntregasAbertasDoPeriodo(Contexto& c, const QString& aplicacao, const QString& produto,
                                          const QString& revisao, const QString& dataIni, const QString& dataFim)
{
    // Both ends of the period are included. The dates are compared as text, which follows the
    // calendar because "YYYYMMDD" puts the year first and the day last.
    return LeEntregas(c, L("SELECT * FROM VNDAMSET") + CondicaoItem(c, aplicacao, produto, revisao) +
                             L(" AND AMSET_ENTREG_PREV >= ") + SqlTexto(dataIni) + L(" AND AMSET_ENTREG_PREV <= ") +
                             SqlTexto(dataFim) +
                             L(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"
                               " ORDER BY AMSET_ENTREG_PREV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE"));
}

Resultado EncerraEntrega(Contexto& c, const ChaveEntrega& chave)
{
    const ChaveEntrega k = chave.normalizada();
    plat::Transacao t(c.bd());
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    if (atual->encerrada())
        return Resultado::Encerrada;
    // Both conditions are needed for "F": events with 5 delivered give "F", events with 0
    // delivered give "E", and 5 delivered without events also gives "E".
    const QString status = atual->temEventos() && atual->qtdEntregue != 0 ? L("F") : L("E");
    // Only AMSET_FLAGS is written; AMSET_FLAGS_CM, the events and the routing demand stay as they
    // are.
    c.bd().executa(L("UPDATE VNDAMSET SET AMSET_FLAGS = ") + SqlTexto(status) + CondicaoEntrega(c, k));
    t.confirma();
    return Resultado::Gravado;
}

int GravaDatasPrevistas(Contexto& c, const QVector<NovaDataPrevista>& datas)
{
    // The key's columns at their widths, then the new date. A key wider than its column finds
    // no delivery (as its literal would not): it is left out rather than cut to another's key.
    static const QList<int> larguras{kLargAplicacao, kLargProduto, kLargRevisao, 8, 1, 8};
    // A delivery given more than once gets its dates in the order given, as one statement per
    // date would write them: its n-th date goes in the n-th round of lists.
    std::vector<QList<QStringList>> rodadas;
    // How often each key has been met so far, which is also the round its next date belongs to.
    QHash<QString, int> vezes;
    for (const NovaDataPrevista& d : datas) {
        const ChaveEntrega k = d.chave.normalizada();
        const QStringList valores{k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade};
        QString chave;
        bool cabe = true;
        for (qsizetype i = 0; i < valores.size(); ++i) {
            // Trailing blanks are dropped before measuring, so the padding does not count towards
            // the width.
            const QString v = SemBrancosFim(ValorTexto(valores.at(i)));
            cabe = cabe && v.size() <= larguras.at(i);
            // The separator keeps neighbouring fields apart: "AB" with "C" and "A" with "BC" would
            // otherwise give the same key.
            chave += v + QLatin1Char('\x1f');
        }
        if (!cabe)
            continue;
        // A new key starts at 0, so a delivery given three times lands in rounds 0, 1 and 2. No
        // list then holds a key twice; an UPDATE ... FROM that matches a row twice applies only
        // one of the matches. Counts rise by one, so at most one round is missing here.
        const int rodada = vezes[chave]++;
        if (size_t(rodada) == rodadas.size())
            rodadas.emplace_back();
        rodadas[size_t(rodada)].append(valores + QStringList{d.entregaPrevista});
    }
    int gravadas = 0;
    plat::Transacao t(c.bd());
    // The demand summary stays with its triggers: a new date moves a delivery's share from one
    // day to another, two small writes a row on SQLite, which cost less than suspending them and
    // computing the groups' share again (scale-100 plant, 2,273 deliveries: 0.150 s against
    // 0.160 s); PostgreSQL's run once a statement.
    const qsizetype porLista = LinhasPorLista(c);
    // A round is sent completely before the next begins, which keeps a repeated delivery's dates
    // in order. The last list of a round may be shorter: 2,500 rows at 1,000 a list go as 1,000,
    // 1,000 and 500.
    for (const QList<QStringList>& linhas : rodadas)
        for (qsizetype ini = 0; ini < linhas.size(); ini += porLista) {
            const ListaDeValores lista = SqlListaDeValores(c, linhas.mid(ini, porLista), larguras);
            // The last condition leaves out rows already on the new date, so their "R" is not
            // turned into "A" and they are not counted. A delivery given two different new dates
            // counts twice.
            gravadas += c.bd().comando(
                L("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = N.column6, AMSET_FLAGS = ") + RegraStatus("AMSET_FLAGS") +
                    L(", AMSET_FLAGS_CM = ") + RegraStatus("AMSET_FLAGS_CM") + L(" FROM (") + lista.sql +
                    L(") N WHERE AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AMSET_UNIDADE = ") +
                    SqlTexto(c.gUnidade) +
                    L(" AND AMSET_APLICACAO = N.column1 AND AMSET_PRODUTO = N.column2 AND AMSET_REV = N.column3"
                      " AND AMSET_ENTRE_CONT = N.column4 AND AMSET_PRIORIDADE = N.column5"
                      " AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND AMSET_ENTREG_PREV <> N.column6"))
                .executa(lista.valores);
        }
    t.confirma();
    return gravadas;
}

// The demand is joined by contractual date and not by priority, so deliveries differing only in
// priority are all found through the same demand rows. A delivery without demand on the subcentre
// is left out, even when its product is sequenced there.
QString SqlEntregasDaFaixa(Contexto& c, const QString& subcentro, const QString& dataIni, const QString& dataFim)
{
    CondicoesSql w;
    w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
        .compara(L("ASQPR_SUBCENTRO"), L("="), Pad(subcentro, 15))
        .compara(L("AMSET_ENTREG_PREV"), L(">="), dataIni)
        .compara(L("AMSET_ENTREG_PREV"), L("<="), dataFim)
        .e(L("AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"))
        .e(L("AMSET_PRODUTO = AITCD_COD_ITEM AND AMSET_PRODUTO = ASQPR_COD_ITEM"))
        .e(L("AMSET_EMPRESA = CODIGOEMP AND AMSET_UNIDADE = CODIGOUNIDADE AND AMSET_APLICACAO = APLICACAO"
             " AND AMSET_PRODUTO = PRODUTO AND AMSET_REV = REVISAO AND AMSET_ENTRE_CONT = PERIODO"
             " AND ASQPR_SUBCENTRO = SUBCENTRO"));
    // A delivery with several operations on the subcentre is one delivery.
    return L("SELECT DISTINCT AMSET_APLICACAO AS Aplicacao, AMSET_PRODUTO AS Produto, AMSET_REV AS Revisao,"
             " AMSET_ENTRE_CONT AS Contratual, AMSET_PRIORIDADE AS Prioridade"
             " FROM CPRASQPR, ENGAITCD, VNDAMSET, DEMANDAMSV") +
           w.where() + L(" ORDER BY 1, 2, 3, 4, 5");
}

QVector<ChaveEntrega> EntregasDaFaixa(Contexto& c, const QString& subcentro, const QString& dataIni,
                                      const QString& dataFim)
{
    QVector<ChaveEntrega> r;
    auto rs = c.bd().consulta(SqlEntregasDaFaixa(c, subcentro, dataIni, dataFim));
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(u"Aplicacao"_s), rs.texto(u"Produto"_s),
                  rs.texto(u"Revisao"_s), rs.texto(u"Contratual"_s).trimmed(),
                  rs.texto(u"Prioridade"_s)});
    return r;
}

// The whole list is read before the first update, so moving a date cannot change which deliveries
// are selected. An empty list returns before anything is written.
int AlteraDatasFaixa(Contexto& c, const QString& subcentro, const QString& dataIni, const QString& dataFim,
                     const QString& novaData)
{
    plat::Transacao t(c.bd());
    const QVector<ChaveEntrega> entregas = EntregasDaFaixa(c, subcentro, dataIni, dataFim);
    if (entregas.isEmpty())
        return 0;
    std::vector<ModEspMPS::EntregaDemanda> demanda;
    for (const ChaveEntrega& e : entregas) {
        const ChaveEntrega k = e.normalizada();
        c.bd().executa(L("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = ") + SqlTexto(novaData) + CondicaoEntrega(c, k));
        // Collected for a single call after the loop, when the new dates are already stored. Two
        // priorities on one contractual date give the same entry twice.
        demanda.push_back({k.entregaContratual, k.aplicacao, k.produto, k.revisao});
    }
    ModEspMPS::AtualizaDemandaMSVLote(c, demanda);
    t.confirma();
    // Counts the deliveries found, including one that was already planned on the new date.
    return static_cast<int>(entregas.size());
}

} // namespace qor::ModMSV
