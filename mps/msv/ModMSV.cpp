/*
 * Reads and writes the deliveries of an item's MSV (VNDAMSET) and the header row above them
 * (VNDAMSVN), for the company and unit held in the context. Small builders produce the key
 * conditions and statements, and the read and write functions run them. The single writes each
 * open their own transaction, look at the stored rows inside it, write, bring the routing demand
 * up to date and confirm last, so a refusal returns with nothing confirmed. LoteEntregas does the
 * same work for many rows: it queues rows as ready SQL text and sends them in large statements. It
 * opens no transaction itself, and its conclui must be called for the queue to be written.
 */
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

// Each quote is exchanged for one space, so the characters after it keep their positions in a
// fixed-width code: "AB'1" becomes "AB 1" before the padding.
QString Limpo(const QString& valor, int largura)
{
    // The change is made on a copy, since the value arrives by const reference.
    QString t = valor;
    t.replace(QLatin1Char('\''), QLatin1Char(' '));
    return Pad(t, largura);
}

// " WHERE <p>_EMPRESA ... AND <p>_REV" of the key of an item's MSV (company, unit, application,
// product, revision): p is AMSVN for its header, AMSET for its deliveries.
QString CondicaoCabecalho(Contexto& c, const QString& p, const QString& aplicacao, const QString& produto,
                          const QString& revisao)
{
    // Both tables use the same column endings, so the prefix alone selects the table. The text
    // ends in a space and has no ORDER BY, so callers can append further AND conditions, an order
    // or a row lock.
    return u" WHERE "_s + p + u"_EMPRESA     = "_s + SqlTexto(c.gEmpresa) +
           u" "_s + u"  AND  "_s + p + u"_UNIDADE     = "_s +
           SqlTexto(c.gUnidade) + u" "_s + u"  AND  "_s + p +
           u"_APLICACAO   = "_s + SqlTexto(aplicacao, kLargAplicacao) + u" "_s +
           u"  AND  "_s + p + u"_PRODUTO     = "_s + SqlTexto(produto, kLargProduto) +
           u" "_s + u"  AND  "_s + p + u"_REV         = "_s +
           SqlTexto(revisao, kLargRevisao) + u" "_s;
}

// " WHERE AMSET_EMPRESA ... AND AMSET_PRIORIDADE" of the full key of a delivery.
QString CondicaoEntrega(Contexto& c, const ChaveEntrega& k)
{
    // The date and the priority are compared exactly as given. The key is not normalised here, so
    // callers pass one that already is, or call normalizada() on the way in.
    return CondicaoCabecalho(c, u"AMSET"_s, k.aplicacao, k.produto, k.revisao) +
           u"  AND  AMSET_ENTRE_CONT  = "_s + SqlTexto(k.entregaContratual) + u" "_s +
           u"  AND  AMSET_PRIORIDADE  = "_s + SqlTexto(k.prioridade) + u" "_s;
}

// Reads the row the cursor stands on and does not advance it; callers check eof() first. It relies
// on the SELECT * of the delivery queries, as every column named here must be in the result.
Entrega LeEntrega(const plat::Registros& rs)
{
    Entrega e;
    e.chave.aplicacao = rs.texto(u"AMSET_APLICACAO"_s);
    e.chave.produto = rs.texto(u"AMSET_PRODUTO"_s);
    e.chave.revisao = rs.texto(u"AMSET_REV"_s);
    e.chave.entregaContratual = rs.texto(u"AMSET_ENTRE_CONT"_s);
    e.chave.prioridade = rs.texto(u"AMSET_PRIORIDADE"_s);
    e.qtdOriginal = rs.campo(u"AMSET_QTD_ORIGINAL"_s).toDouble();
    e.qtdEncomendada = rs.campo(u"AMSET_QTD_ENC"_s).toDouble();
    e.qtdEntregue = rs.campo(u"AMSET_QTD_ENTREGUE"_s).toDouble();
    e.entregaPrevista = rs.texto(u"AMSET_ENTREG_PREV"_s);
    e.inicioProjetado = rs.texto(u"AMSET_INICIO_PROJ"_s);
    e.valorEncomendado = rs.campo(u"AMSET_VALOR_ENC"_s).toDouble();
    e.status = rs.texto(u"AMSET_FLAGS"_s);
    e.primeiroEvento = rs.texto(u"AMSET_PRIM_EVENTO"_s);
    e.padroes.overLapyng = rs.texto(u"AMSET_OVER_LAPYNG"_s);
    e.padroes.ajustaData = rs.texto(u"AMSET_AJUSTA_DATA"_s);
    e.padroes.antecipaIni = rs.texto(u"AMSET_ANTECIPA_INI"_s);
    e.padroes.replanejaDt = rs.texto(u"AMSET_REPLANEJA_DT"_s);
    e.padroes.usaPrevCon = rs.texto(u"AMSET_USA_PREV_CON"_s);
    e.padroes.moeda = rs.texto(u"AMSET_MOEDA"_s);
    e.statusCM = rs.texto(u"AMSET_FLAGS_CM"_s);
    return e;
}

// A null QString means that the code has no row in the table. Callers test isNull() to choose
// their fallback, so null must not be turned into an empty text here.
QString LinhaTabs(Contexto& c, const QString& codigo)
{
    auto rs = c.bd().consulta(
        u"SELECT * FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = "_s +
        SqlTexto(codigo, 15) + u" ORDER BY ATABS_CODIGO_ALFA"_s);
    if (rs.eof())
        return QString();
    return rs.texto(u"ATABS_DESC_ABREV"_s);
}

// Only the three codes are cleaned and padded; the contractual date and the priority pass
// unchanged. The writers use this form both for the WHERE and for the inserted values, so a row is
// found again under the key it was written with.
ChaveEntrega ChaveEntrega::normalizada() const
{
    return {Limpo(aplicacao, kLargAplicacao), Limpo(produto, kLargProduto), Limpo(revisao, kLargRevisao),
            entregaContratual, prioridade};
}

// The comparison is exact, without trimming. AlteraEntrega and ExcluiEntrega stop on this before
// they write anything.
bool Entrega::encerrada() const { return status == QLatin1String("F") || status == QLatin1String("E"); }

// Two stored forms mean no event: a blank text and kSemEvento, which NovaEntrega writes. The text
// is trimmed first so that column padding does not count as an event.
bool Entrega::temEventos() const
{
    const QString t = primeiroEvento.trimmed();
    return !t.isEmpty() && t != kSemEvento;
}

// The original and the ordered quantity start equal with nothing delivered, so the whole quantity
// is open: 50 ordered minus 0 delivered leaves 50. The projected start begins at the expected
// delivery date.
Entrega NovaEntrega(const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                    const PadroesEntrega& padroes)
{
    Entrega e;
    e.chave = chave.normalizada();
    e.qtdOriginal = quantidade;
    e.qtdEncomendada = quantidade;
    e.qtdEntregue = 0;
    e.entregaPrevista = entregaPrevista;
    e.inicioProjetado = entregaPrevista;
    e.valorEncomendado = 0;
    e.status = u" "_s;
    e.primeiroEvento = kSemEvento;
    e.padroes = padroes;
    e.statusCM = u" "_s;
    return e;
}

// Gives the status to write after a change, or nothing when the column must stay as it is. Blank
// gives " ", "R" gives "A", and another value such as "F" gives nullopt, which makes the update
// builders leave the column out.
std::optional<QString> StatusAposAlteracao(const QString& statusGravado)
{
    if (statusGravado.trimmed().isEmpty())
        return u" "_s;
    if (statusGravado == QLatin1String("R"))
        return u"A"_s;
    return std::nullopt;
}

// ---- Statements -------------------------------------------------------------------------------

QString SqlBuscaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    // Uses the key as it stands; BuscaEntrega normalises it before calling.
    return u"SELECT * FROM  VNDAMSET "_s + CondicaoEntrega(c, chave) +
           u" ORDER BY AMSET_PRIORIDADE "_s;
}

// Ends right after the condition, which lets IncluiEntrega append FOR KEY SHARE and ExcluiEntrega
// append FOR UPDATE on PostgreSQL.
QString SqlBuscaCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return u"SELECT * FROM  VNDAMSVN "_s +
           CondicaoCabecalho(c, u"AMSVN"_s, aplicacao, produto, revisao);
}

// The newest delivery comes first and UltimaEntrega reads just that row. Dates stored as
// "YYYYMMDD" sort correctly as text: "20250110" comes before "20241231" in descending order. On
// equal dates the higher priority text wins.
QString SqlUltimaEntrega(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return SqlEntregasDoCabecalho(c, aplicacao, produto, revisao) +
           u" ORDER BY AMSET_ENTRE_CONT DESC, AMSET_PRIORIDADE DESC "_s;
}

// Left without an order because it serves two uses: the base of SqlUltimaEntrega and the test in
// ExcluiEntrega for deliveries that remain.
QString SqlEntregasDoCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return u"SELECT * FROM  VNDAMSET "_s +
           CondicaoCabecalho(c, u"AMSET"_s, aplicacao, produto, revisao);
}

// Stops after VALUES so that one row or many, joined by commas, can follow. The twelve columns
// must stay in the order in which ValoresCabecalho writes its values; a column added here needs
// its value there at the same place.
const QString kInsereCabecalho =
    u"INSERT INTO VNDAMSVN ( "_s + u"   AMSVN_EMPRESA, "_s + u"   AMSVN_UNIDADE, "_s +
    u"   AMSVN_APLICACAO,"_s + u"   AMSVN_PRODUTO,"_s + u"   AMSVN_REV,"_s +
    u"   AMSVN_TIPO_EMP,"_s + u"   AMSVN_CLIENTE,"_s + u"   AMSVN_RESPONSAVEL,"_s +
    u"   AMSVN_AFM,"_s + u"   AMSVN_DATA_CAD,"_s + u"   AMSVN_COD_PROJETO,"_s +
    u"   AMSVN_FLAGS ) "_s + u"   VALUES "_s;

// The values of a header's row, "( ... ) ".
QString ValoresCabecalho(Contexto& c, const ChaveEntrega& chave, const Cabecalho& cab, const QString& dataCadastro)
{
    // Normalising here lets callers pass a raw key. The last value is the fixed blank written to
    // AMSVN_FLAGS.
    const ChaveEntrega k = chave.normalizada();
    return u"( "_s + SqlTexto(c.gEmpresa) + u", "_s + SqlTexto(c.gUnidade) +
           u", "_s + SqlTexto(k.aplicacao) + u", "_s + SqlTexto(k.produto) +
           u", "_s + SqlTexto(k.revisao) + u", "_s + SqlTexto(cab.tipoEmpresa) +
           u", "_s + SqlTexto(cab.cliente) + u", "_s + SqlTexto(cab.responsavel) +
           u", "_s + SqlTexto(cab.afm) + u", "_s + SqlTexto(dataCadastro) +
           u", "_s + SqlTexto(cab.codigoProjeto) + u", "_s + SqlTexto(u" "_s) +
           u" ) "_s;
}

QString SqlInsereCabecalho(Contexto& c, const ChaveEntrega& chave, const Cabecalho& cab, const QString& dataCadastro)
{
    return kInsereCabecalho + ValoresCabecalho(c, chave, cab, dataCadastro);
}

// The twenty-two columns are matched by position with ValoresEntrega, so the two must change
// together. As with the header, the text stops after VALUES to take one row or several.
const QString kInsereEntrega =
    u"INSERT INTO VNDAMSET ( "_s + u"   AMSET_EMPRESA, "_s + u"   AMSET_UNIDADE, "_s +
    u"   AMSET_APLICACAO, "_s + u"   AMSET_PRODUTO, "_s + u"   AMSET_REV, "_s +
    u"   AMSET_ENTRE_CONT, "_s + u"   AMSET_PRIORIDADE, "_s +
    u"   AMSET_QTD_ORIGINAL, "_s + u"   AMSET_QTD_ENC, "_s +
    u"   AMSET_QTD_ENTREGUE, "_s + u"   AMSET_ENTREG_PREV, "_s +
    u"   AMSET_INICIO_PROJ, "_s + u"   AMSET_MOEDA, "_s + u"   AMSET_VALOR_ENC, "_s +
    u"   AMSET_FLAGS, "_s + u"   AMSET_PRIM_EVENTO, "_s + u"   AMSET_OVER_LAPYNG, "_s +
    u"   AMSET_AJUSTA_DATA, "_s + u"   AMSET_ANTECIPA_INI, "_s +
    u"   AMSET_REPLANEJA_DT, "_s + u"   AMSET_USA_PREV_CON, "_s +
    u"   AMSET_FLAGS_CM ) "_s + u"   VALUES "_s;

// The values of a delivery's row, "( ... ) ", with their number writer (quantities and value).
QString ValoresEntrega(Contexto& c, const Entrega& e, const std::function<QString(double, int)>& numero)
{
    // The number writer is a parameter so that the caller decides how numbers appear in the
    // statement. It is asked for 3 places for the three quantities and 2 for the value, and may
    // apply its own number of places.
    const ChaveEntrega k = e.chave.normalizada();
    // Each helper adds the comma after its value. The last column, AMSET_FLAGS_CM, therefore calls
    // SqlTexto directly; a new last column must do the same.
    const auto t = [](const QString& v) -> QString { return SqlTexto(v) + u", "_s; };
    const auto q = [&numero](double v) -> QString { return numero(v, 3) + u", "_s; };
    const auto n = [&numero](double v) -> QString { return numero(v, 2) + u", "_s; };
    return u"( "_s + t(c.gEmpresa) + t(c.gUnidade) + t(k.aplicacao) + t(k.produto) + t(k.revisao) +
           t(k.entregaContratual) + t(k.prioridade) + q(e.qtdOriginal) + q(e.qtdEncomendada) + q(e.qtdEntregue) +
           t(e.entregaPrevista) + t(e.inicioProjetado) + t(Pad(e.padroes.moeda, 5)) + n(e.valorEncomendado) +
           t(Pad(e.status, 1)) + t(e.primeiroEvento) + t(e.padroes.overLapyng) + t(e.padroes.ajustaData) +
           t(e.padroes.antecipaIni) + t(e.padroes.replanejaDt) + t(e.padroes.usaPrevCon) + SqlTexto(Pad(e.statusCM, 1)) +
           u" ) "_s;
}

QString InsereEntrega(Contexto& c, const Entrega& e, const std::function<QString(double, int)>& numero)
{
    return kInsereEntrega + ValoresEntrega(c, e, numero);
}

QString SqlInsereEntrega(Contexto& c, const Entrega& e)
{
    // This writer disregards the places asked for and uses two for quantities and value alike, as
    // LoteEntregas::inclui does, so single and batch inserts give the same number text.
    return InsereEntrega(c, e, [](double v, int) { return SqlDecimal(v, 2); });
}

// Changes the ordered quantity and the expected date but not the original quantity, which keeps
// what was first ordered. A status passed as nullopt is left out of the SET list, so its stored
// value survives.
QString SqlAlteraEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                         const std::optional<QString>& statusNovo, const std::optional<QString>& statusCMNovo)
{
    QString sql = u"UPDATE VNDAMSET SET AMSET_QTD_ENC     =  "_s + SqlDecimal(quantidade, 2) +
                  u", "_s;
    if (statusNovo)
        sql += u"    AMSET_FLAGS       = "_s + SqlTexto(*statusNovo) + u", "_s;
    if (statusCMNovo)
        sql += u"    AMSET_FLAGS_CM    = "_s + SqlTexto(*statusCMNovo) + u", "_s;
    // This assignment is always present and comes last without a comma, so the list stays valid
    // whichever optional statuses precede it.
    sql += u"       AMSET_ENTREG_PREV = "_s + SqlTexto(entregaPrevista) + u" "_s;
    return sql + CondicaoEntrega(c, chave.normalizada());
}

QString SqlExcluiEntrega(Contexto& c, const ChaveEntrega& chave)
{
    return u"DELETE FROM VNDAMSET "_s + CondicaoEntrega(c, chave.normalizada());
}

QString SqlExcluiCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return u"DELETE FROM VNDAMSVN "_s +
           CondicaoCabecalho(c, u"AMSVN"_s, aplicacao, produto, revisao);
}

// ---- Reads --------------------------------------------------------------------------------------

std::optional<Entrega> BuscaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    // The key is normalised here, so callers may pass it as typed. A missing delivery is an
    // ordinary result, nullopt, and not an error.
    auto rs = c.bd().consulta(SqlBuscaEntrega(c, chave.normalizada()));
    if (rs.eof())
        return std::nullopt;
    return LeEntrega(rs);
}

bool ExisteCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return !c.bd().consulta(SqlBuscaCabecalho(c, aplicacao, produto, revisao)).eof();
}

std::optional<Entrega> UltimaEntrega(Contexto& c, const QString& aplicacao, const QString& produto,
                                     const QString& revisao)
{
    auto rs = c.bd().consulta(SqlUltimaEntrega(c, aplicacao, produto, revisao));
    if (rs.eof())
        return std::nullopt;
    return LeEntrega(rs);
}

// Without a row for the company and unit, the options keep the initial values of PadroesEntrega.
// The currency is not set here in either case; callers that need one fill it in.
PadroesEntrega OpcoesMRP(Contexto& c)
{
    PadroesEntrega p;
    auto rs = c.bd().consulta(u"SELECT * FROM GRLAPMRP "_s + u" WHERE EMPRESA = "_s +
                              SqlTexto(c.gEmpresa) + u" "_s + u"  AND  UNIDADE = "_s +
                              SqlTexto(c.gUnidade) + u" "_s);
    if (!rs.eof()) {
        p.overLapyng = rs.texto(u"OVERLAP_MSV"_s);
        p.ajustaData = rs.texto(u"AJUSTA_DATA_MSV"_s);
        p.antecipaIni = rs.texto(u"ANTECIPA_INI_MSV"_s);
        p.replanejaDt = rs.texto(u"REPLANEJA_DT_MSV"_s);
        p.usaPrevCon = rs.texto(u"USA_PRE_CONTR_MSV"_s);
    }
    return p;
}

PadroesEntrega PadroesNovaEntrega(Contexto& c, const QString& aplicacao, const QString& produto,
                                  const QString& revisao)
{
    // A product revision that already has deliveries repeats the settings of its latest one,
    // currency included. The options of the unit count only for its first delivery.
    if (const auto ultima = UltimaEntrega(c, aplicacao, produto, revisao))
        return ultima->padroes;
    PadroesEntrega p = OpcoesMRP(c);
    const QString moeda = LinhaTabs(c, u"MOEDA"_s);
    // The currency is cut to five characters and padded to five, the width of the default "R$   ".
    // A stored "US$" becomes "US$  ". The default applies only when the table has no MOEDA row.
    p.moeda = moeda.isNull() ? u"R$   "_s : Pad(moeda.left(5), 5);
    return p;
}

// Gives the unit's own settings without looking at earlier deliveries: the same result as
// PadroesNovaEntrega for a product revision that has none.
PadroesEntrega PadroesProprios(Contexto& c)
{
    PadroesEntrega p = OpcoesMRP(c);
    const QString moeda = LinhaTabs(c, u"MOEDA"_s);
    p.moeda = moeda.isNull() ? u"R$   "_s : Pad(moeda.left(5), 5);
    return p;
}

Cabecalho CabecalhoProprio(Contexto& c)
{
    Cabecalho cab;
    const QString abrev = LinhaTabs(c, u"PARAM-SIS"_s);
    // The abbreviation packs two fields by position: character 0 is the company type and
    // characters 1 to 5 the customer. "C00012" gives "C" and "00012". Without the row, the header
    // keeps its initial values.
    if (!abrev.isNull()) {
        cab.tipoEmpresa = Pad(abrev.mid(0, 1), 1);
        cab.cliente = Pad(abrev.mid(1, 5), 5);
    }
    return cab;
}

// ---- Writes -------------------------------------------------------------------------------------

Resultado IncluiEntrega(Contexto& c, const Entrega& entrega, const Cabecalho& cabecalhoNovo)
{
    // The normalised key serves the header search, the header insert and the demand update, so all
    // three speak of the same product revision.
    const ChaveEntrega k = entrega.chave.normalizada();
    plat::Transacao t(c.bd());
    // The header is looked for again inside the transaction: another user may have written it.
    // One still writing it (on PostgreSQL its row is not seen before its commit) makes this
    // insert wait for the commit and then write nothing: the header is there once either way.
    // On PostgreSQL the header found is held against its deletion until the commit: a user
    // deleting the product's last delivery (and with it the header) waits for this delivery and
    // then keeps the header, and one deleting it already is waited for, the header then missing.
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    if (c.bd()
            .consulta(SqlBuscaCabecalho(c, k.aplicacao, k.produto, k.revisao) +
                      (pg ? u" FOR KEY SHARE"_s : QString()))
            .eof())
        c.bd().executa(SqlInsereCabecalho(c, k, cabecalhoNovo, DataServidor(c).toString(u"yyyyMMdd"_s)) +
                       (TipoDaPlataforma(c) ? u" ON CONFLICT DO NOTHING"_s : QString()));
    // A delivery of this key written by another user since the form looked is the key taken.
    try {
        c.bd().executa(SqlInsereEntrega(c, entrega));
    } catch (const plat::Erro& e) {
        // Only a duplicate key counts as an expected outcome; other database errors go on to the
        // caller. Nothing more may be run in this transaction after the failure, since PostgreSQL
        // rejects further statements until a rollback, so the function returns at once.
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    // Runs after the insert and before the confirmation, so the delivery and its routing demand
    // are committed together or not at all.
    if (!ModEspMPS::AtualizaDemandaMSV(c, k.entregaContratual, k.aplicacao, k.produto, k.revisao))
        return Resultado::FalhaBiblioteca;
    t.confirma();
    return Resultado::Gravado;
}

// The working state of one batch: what is still to be looked up, the rows waiting to be sent, and
// the groups whose demand and summary are to be updated at the end. It keeps a reference to the
// context, which must outlive it.
struct LoteEntregas::Estado {
    Contexto& c;
    Cabecalho cabecalhoNovo;
    QString hoje;
    // Entries stay for the whole batch, even after the header is sent. This is what prevents a
    // second look-up and a second insert for a product revision with many deliveries.
    QSet<QString> cabecalhos; // product revisions whose header is there, on its way or looked for
    QHash<QString, Cabecalho> cabecalhosProprios; // a product revision's own header, where given
    std::vector<ChaveEntrega> aProcurar; // product revisions whose header is to be looked for
    // Gathered by inclui and sobrescreve and handed over in one call by conclui.
    std::vector<ModEspMPS::EntregaDemanda> demanda;
    ModEspMPS::ResumoEmLote resumo;
    // The rows of headers and deliveries not sent yet, linhasPorComando to a statement (and as
    // many products to a header read): a hundred on SQLite, which compiles each statement anew;
    // a thousand on PostgreSQL, where each statement also runs the summary's triggers once.
    QStringList cabecalhosNovos, entregasNovas;
    const qsizetype linhasPorComando;
    Estado(Contexto& c, const Cabecalho& cab)
        : c(c), cabecalhoNovo(cab), resumo(c), linhasPorComando(Tipo(c) == TipoBanco::Postgresql ? 1000 : 100)
    {
    }

    // Expects a normalised key: the same code with different padding would count as another
    // product revision and have its header inserted twice.
    static QString chaveProduto(const ChaveEntrega& k)
    {
        return k.aplicacao + QLatin1Char('|') + k.produto + QLatin1Char('|') + k.revisao;
    }

    // The headers of the product revisions met since the last read, one read per application
    // (the product codes as a list); those missing join the headers to be sent.
    void procuraCabecalhos()
    {
        // Brings the rows of one application together, because the loop below takes a run of equal
        // applications at a time. The stable sort keeps the order of arrival within each
        // application.
        std::stable_sort(aProcurar.begin(), aProcurar.end(),
                         [](const ChaveEntrega& a, const ChaveEntrega& b) { return a.aplicacao < b.aplicacao; });
        // Each turn handles the slice from ini up to, but not including, fim. With 250 product
        // revisions of one application on SQLite the slices are 100, 100 and 50. The first row
        // always enters the slice, so the loop always advances.
        for (size_t ini = 0; ini < aProcurar.size();) {
            size_t fim = ini;
            QStringList produtos;
            while (fim < aProcurar.size() && aProcurar[fim].aplicacao == aProcurar[ini].aplicacao &&
                   produtos.size() < linhasPorComando)
                produtos << SqlTexto(aProcurar[fim++].produto);
            // A product with several revisions appears once for each in the slice, and once is
            // enough in the IN list.
            produtos.removeDuplicates();
            QSet<QString> existentes;
            CondicoesSql w;
            w.compara(u"AMSVN_EMPRESA"_s, u"="_s, c.gEmpresa)
                .compara(u"AMSVN_UNIDADE"_s, u"="_s, c.gUnidade)
                .compara(u"AMSVN_APLICACAO"_s, u"="_s, aProcurar[ini].aplicacao)
                .e(u"AMSVN_PRODUTO IN ("_s + produtos.join(u", "_s) + u")"_s);
            // The read returns every revision of the listed products, also ones the batch does not
            // hold. The set of product and revision pairs below decides which headers exist. Both
            // sides are trimmed so that padding in the columns does not hide a match.
            for (auto rs = c.bd().consulta(u"SELECT AMSVN_PRODUTO, AMSVN_REV FROM VNDAMSVN"_s + w.where());
                 !rs.eof(); rs.proximo())
                existentes.insert(rs.texto(0).trimmed() + QLatin1Char('|') + rs.texto(1).trimmed());
            for (size_t i = ini; i < fim; ++i) {
                const ChaveEntrega& k = aProcurar[i];
                if (existentes.contains(k.produto.trimmed() + QLatin1Char('|') + k.revisao.trimmed()))
                    continue;
                // The server's date is asked for once, at the first missing header, and reused by
                // the rest of the batch, so all its new headers carry the same registration date.
                if (hoje.isEmpty())
                    hoje = DataServidor(c).toString(u"yyyyMMdd"_s);
                // A header given for this product revision wins; otherwise the common one of the
                // batch is used.
                cabecalhosNovos << ValoresCabecalho(c, k, cabecalhosProprios.value(chaveProduto(k), cabecalhoNovo), hoje);
            }
            ini = fim;
        }
        aProcurar.clear();
    }

    // The headers, then the deliveries, waiting to be sent.
    void envia()
    {
        // Must come before the test for emptiness, as it may add headers to the queue.
        procuraCabecalhos();
        if (cabecalhosNovos.isEmpty() && entregasNovas.isEmpty())
            return;
        resumo.antesDeGravar();
        // Headers go first, so that no delivery is written ahead of the header it belongs to.
        for (auto [insercao, linhas] : {std::pair{&kInsereCabecalho, &cabecalhosNovos}, std::pair{&kInsereEntrega, &entregasNovas}}) {
            // Sends the queue in slices: 250 rows with 100 to a statement make three inserts, the
            // last with 50, since mid() stops at the end of the list.
            for (qsizetype i = 0; i < linhas->size(); i += linhasPorComando)
                c.bd().executa(*insercao + linhas->mid(i, linhasPorComando).join(u", "_s));
            linhas->clear();
        }
    }
};

LoteEntregas::LoteEntregas(Contexto& c, const Cabecalho& cabecalhoNovo) : e_(std::make_unique<Estado>(c, cabecalhoNovo)) {}

// Defined here because the unique_ptr needs the complete Estado to delete it. Nothing is sent on
// destruction: rows still queued when conclui was not called are dropped.
LoteEntregas::~LoteEntregas() = default;

// Only queues the delivery. The row is turned into SQL text at once, so later changes to the
// caller's object have no effect, and a duplicate key shows up when the queue is sent, not here.
void LoteEntregas::inclui(const Entrega& entrega, bool semEntregasNoGrupo, const Cabecalho* cabecalho)
{
    Contexto& c = e_->c;
    const ChaveEntrega k = entrega.chave.normalizada();
    const QString produto = Estado::chaveProduto(k);
    // Only the first delivery of a product revision asks for the header look-up, and only the
    // header passed with that one is kept; one passed with a later delivery is ignored.
    if (!e_->cabecalhos.contains(produto)) {
        e_->aProcurar.push_back(k);
        e_->cabecalhos.insert(produto);
        if (cabecalho)
            e_->cabecalhosProprios.insert(produto, *cabecalho);
    }
    // The flag is the caller's statement that the group holds no deliveries yet; it is not checked
    // against the database here.
    if (semEntregasNoGrupo)
        e_->resumo.grupoSemEntregas(k.aplicacao, k.produto, k.revisao, k.entregaContratual);
    else
        e_->resumo.grupo(k.aplicacao, k.produto, k.revisao, k.entregaContratual);
    e_->entregasNovas << ValoresEntrega(c, entrega, [](double v, int) { return SqlDecimal(v, 2); });
    e_->demanda.push_back({k.entregaContratual, k.aplicacao, k.produto, k.revisao});
}

bool LoteEntregas::sobrescreve(const ChaveEntrega& chave, double quantidade, const QString& data)
{
    Contexto& c = e_->c;
    const ChaveEntrega k = chave.normalizada();
    // The delivery's group, and the one whose routing demand the new date fills.
    e_->resumo.grupo(k.aplicacao, k.produto, k.revisao, k.entregaContratual);
    e_->resumo.grupo(k.aplicacao, k.produto, k.revisao, data);
    // The deliveries included before it are there first.
    e_->envia();
    // The status must come from the stored row, as it decides which status columns the update
    // writes. When the delivery is missing, the rows queued before it have already been sent.
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return false;
    e_->resumo.antesDeGravar();
    c.bd().executa(SqlSobrescreveEntrega(c, k, quantidade, data, StatusAposAlteracao(atual->status),
                                         StatusAposAlteracao(atual->statusCM)));
    // The demand is registered under the new date, not under the contractual date of the key.
    e_->demanda.push_back({data, k.aplicacao, k.produto, k.revisao});
    return true;
}

// The order matters: the waiting deliveries are sent first, then the demand of all groups is
// updated from them, and the summary is closed last.
void LoteEntregas::conclui()
{
    e_->envia();
    ModEspMPS::AtualizaDemandaMSVLote(e_->c, e_->demanda);
    e_->resumo.conclui();
}

Resultado AlteraEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                        bool dataAlterada, bool quantidadeAlterada)
{
    const ChaveEntrega k = chave.normalizada();
    plat::Transacao t(c.bd());
    // The statuses are those stored now (the MRP run may have processed the delivery since it
    // was loaded).
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    if (atual->encerrada())
        return Resultado::Encerrada;
    // Left empty when neither the date nor the quantity changed, so that saving an untouched
    // delivery does not turn an "R" status into "A".
    std::optional<QString> status, statusCM;
    if (dataAlterada || quantidadeAlterada) {
        status = StatusAposAlteracao(atual->status);
        statusCM = StatusAposAlteracao(atual->statusCM);
    }
    c.bd().executa(SqlAlteraEntrega(c, k, quantidade, entregaPrevista, status, statusCM));
    if (!ModEspMPS::AtualizaDemandaMSV(c, k.entregaContratual, k.aplicacao, k.produto, k.revisao))
        return Resultado::FalhaBiblioteca;
    // The event network is updated only for a new quantity; a change of date alone skips it. A
    // failure here also leaves the delivery's update unconfirmed.
    if (quantidadeAlterada &&
        !ModEspMPS::AtualizaRedeEventos(c, k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade))
        return Resultado::FalhaBiblioteca;
    t.confirma();
    return Resultado::Gravado;
}

// Unlike SqlAlteraEntrega, this replaces the original quantity and the projected start too, as if
// the delivery were entered anew. The contractual date is part of the key and stays.
QString SqlSobrescreveEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& data,
                              const std::optional<QString>& statusNovo, const std::optional<QString>& statusCMNovo)
{
    const QString q = SqlDecimal(quantidade, 2);
    QString sql = u"UPDATE VNDAMSET SET AMSET_QTD_ORIGINAL = "_s + q + u", "_s;
    if (statusNovo)
        sql += u"AMSET_FLAGS = "_s + SqlTexto(*statusNovo) + u", "_s;
    if (statusCMNovo)
        sql += u"AMSET_FLAGS_CM = "_s + SqlTexto(*statusCMNovo) + u", "_s;
    sql += u"AMSET_QTD_ENC = "_s + q + u", AMSET_ENTREG_PREV = "_s + SqlTexto(data) +
           u", AMSET_INICIO_PROJ = "_s + SqlTexto(data) + u" "_s;
    // The extra condition limits the update to deliveries with nothing delivered yet, checked by
    // the database at the moment of writing.
    return sql + CondicaoEntrega(c, chave.normalizada()) + u" AND AMSET_QTD_ENTREGUE = 0 "_s;
}

Resultado SobrescreveEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& data)
{
    const ChaveEntrega k = chave.normalizada();
    plat::Transacao t(c.bd());
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    // "R" becomes "A"; a blank is written blank again; any other status stays.
    c.bd().executa(SqlSobrescreveEntrega(c, k, quantidade, data, StatusAposAlteracao(atual->status),
                                         StatusAposAlteracao(atual->statusCM)));
    // Uses the new date, where AlteraEntrega uses the contractual date of the key.
    if (!ModEspMPS::AtualizaDemandaMSV(c, data, k.aplicacao, k.produto, k.revisao))
        return Resultado::FalhaBiblioteca;
    t.confirma();
    return Resultado::Gravado;
}

Resultado ExcluiEntrega(Contexto& c, const ChaveEntrega& chave)
{
    const ChaveEntrega k = chave.normalizada();
    plat::Transacao t(c.bd());
    // On PostgreSQL the header first, as an inclusion takes it: a delivery another user is adding
    // under it is waited for and counted below, so the header is not deleted from under it, and
    // two users deleting its last two deliveries do not both leave it behind.
    if (Tipo(c) == TipoBanco::Postgresql)
        (void)c.bd().consulta(SqlBuscaCabecalho(c, k.aplicacao, k.produto, k.revisao) + u" FOR UPDATE"_s);
    // Read after the header lock, so the checks below see the delivery as it stands once any wait
    // is over.
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    if (atual->encerrada())
        return Resultado::Encerrada;
    // A delivery with events is kept, and the caller is told so through a result of its own, apart
    // from that of a closed one.
    if (atual->temEventos())
        return Resultado::ComEventos;
    c.bd().executa(SqlExcluiEntrega(c, k));
    // Looked up after the delete and in the same transaction, so the deleted row no longer counts.
    // If no delivery of the product revision remains, its header goes too, and a later
    // IncluiEntrega creates a new one.
    if (c.bd().consulta(SqlEntregasDoCabecalho(c, k.aplicacao, k.produto, k.revisao)).eof())
        c.bd().executa(SqlExcluiCabecalho(c, k.aplicacao, k.produto, k.revisao));
    t.confirma();
    return Resultado::Gravado;
}

} // namespace qor::ModMSV
