/*
 * Reads open purchase-order instalments and carries out requests to move their contractual date,
 * with the e-mails that announce them. LeParcela and LePessoas supply the order, item and address
 * data that a Pedido carries; CorpoMensagem and Mensagens turn it into mail. The three write
 * functions share one path: look the request up by its dates, refuse or write the RegAltOC row,
 * queue the mail, then confirm the transaction. A refusal returns before confirma. ConfereNovaData
 * is not called by the writes, so the date rules must be applied before IncluiSolicitacao or
 * AlteraSolicitacao runs.
 */
#include "mps/compras/EntregasOC.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Textos.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEntregasOC {

namespace {

QString S(const QString& v) { return SqlTexto(v); }

// Opens with its own WHERE, so callers put it straight after a table name or SET list and add
// further conditions with AND.
QString ChaveParcela(const Contexto& c, const ParcelaOC& p)
{
    return u" WHERE CodigoEmp = "_s + S(c.gEmpresa) + u" AND CodigoUnidade = "_s +
           S(c.gUnidade) + u" AND TipoOC = "_s + S(p.tipo) + u" AND OC = "_s + S(p.oc) +
           u" AND Linha = "_s + S(p.linha) + u" AND Parcela = "_s + S(p.parcela);
}

// The old and the requested date together single out one request of the instalment: a move from
// 20240510 to 20240520 is found by DataContAnt 20240510 and DataContAtu 20240520.
QString ChaveSolicitacao(const Contexto& c, const ParcelaOC& p, const QString& dataContAtu)
{
    return ChaveParcela(c, p) + u" AND DataContAnt = "_s + S(p.dataContratual) +
           u" AND DataContAtu = "_s + S(dataContAtu);
}

// Primeira reads these columns by position, so a change of order here needs the same change there.
const QString kColunasSolicitacao =
    u"SELECT DataContAnt, DataContAtu, Planejador, Comprador, Observacao, DataConclusao FROM RegAltOC"_s;

// Takes the first row alone, so where several can match the ORDER BY of the query decides which
// request is returned. No row gives nullopt.
std::optional<Solicitacao> Primeira(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return std::nullopt;
    Solicitacao s;
    s.dataContAnt = rs.texto(0).trimmed();
    s.dataContAtu = rs.texto(1).trimmed();
    s.planejador = rs.texto(2).trimmed();
    s.comprador = rs.texto(3).trimmed();
    // Only trailing spaces go, so leading spaces and line breaks in the note survive; trimmed()
    // would remove them too.
    QString obs = rs.texto(4);
    while (obs.endsWith(QLatin1Char(' ')))
        obs.chop(1);
    s.observacao = obs;
    s.concluida = !rs.campo(5).isNull();
    return s;
}

QString Agora(const Contexto& c) { return DataServidor(c).toString(u"ddMMyyyyHHmmss"_s); }

// Turns 20240510 into 10/05/2024. Text that is not a date gives an empty string, because Qt
// formats an invalid QDate as empty.
QString DataTela(const QString& ymd)
{
    return QDate::fromString(ymd, u"yyyyMMdd"_s).toString(u"dd/MM/yyyy"_s);
}

// The time is taken once, so both messages of a request carry the same one, with seconds fixed at
// 00 (14:35:42 becomes 143500). When Mensagens returns nothing, no mail is queued and the caller's
// write still goes on.
void Enfileira(Contexto& c, Operacao op, const Pedido& p)
{
    const QString agora = DataServidor(c).toString(u"ddMMyyyyHHmm"_s) + u"00"_s;
    for (const email::MensagemEmail& m : Mensagens(c, op, p))
        c.bd().executa(email::SqlEnfileiraEmail(c, m, agora));
}

} // namespace

// The balance is ordered minus received, times the item line's conversion factor: 10 ordered, 4
// received and a factor of 2.5 give 15. It is tested before and after conversion, so a zero factor
// also drops the row. A closing date of '00000000' means still open and is required of both order
// and instalment.
QString SqlEntregas(const QString& item, const Contexto& c)
{
    return u"SELECT AOCCD_TIPO_OC AS TIPO_OC, AOCCD_OC AS OC, AOCPC_DATA_NEC AS DATA_NEC, AOCPC_DATA_PREV AS DATA_PREV, "
               "((AOCPC_QNT_ENC - AOCPC_QNT_REC) * AOCIT_FCNV_CMP_EST) AS SALDO, AOCCD_TIPO_FORN AS TIPO_FORN, "
               "AOCCD_FORN AS FORN, AEMPR_NOME_ABREV AS NOMEFORN, AOCIT_APLICACAO AS APLICACAO, "
               "AOCPC_LINHA_OC AS LINHA_OC, AOCPC_PARCELA AS PARCELA, AOCPC_DATA_CONT AS DATA_CONT "
               "FROM SUPAOCCD, SUPAOCIT, SUPAOCPC, SUPAEMPR WHERE AOCIT_EMPRESA = "_s +
           S(c.gEmpresa) + u" AND AOCIT_UNIDADE = "_s + S(c.gUnidade) + u" AND AOCIT_ITEM = "_s +
           SqlTexto(item, 16) +
           u" AND AOCCD_EMPRESA = AOCIT_EMPRESA AND AOCCD_UNIDADE = AOCIT_UNIDADE"
                          " AND AOCCD_TIPO_OC = AOCIT_TIPO_OC AND AOCCD_OC = AOCIT_OC AND AOCCD_DATA_FECHA = '00000000'"
                          " AND AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE"
                          " AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC"
                          " AND AOCPC_DATA_FECH = '00000000' AND (AOCPC_QNT_ENC - AOCPC_QNT_REC) > 0"
                          " AND (AOCPC_QNT_ENC - AOCPC_QNT_REC) * AOCIT_FCNV_CMP_EST > 0"
                          " AND AEMPR_TIPO = AOCCD_TIPO_FORN AND AEMPR_CODIGO = AOCCD_FORN"
                          " ORDER BY AOCPC_DATA_PREV, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA"_s;
}

// Two independent reads: a missing order leaves the order fields empty without stopping the item
// read, and the reverse. The left join keeps an order whose supplier is missing, so ocCadastrada
// still becomes true for it.
DadosParcela LeParcela(Contexto& c, const ParcelaOC& p)
{
    DadosParcela d;
    {
        auto rs = c.bd().consulta(
            u"SELECT AOCCD_COMPRADOR, AOCCD_DATA_EMISSAO, AOCCD_TIPO_FORN, AOCCD_FORN, AEMPR_NOME_ABREV "
                           "FROM SUPAOCCD LEFT JOIN SUPAEMPR ON AEMPR_TIPO = AOCCD_TIPO_FORN AND AEMPR_CODIGO = AOCCD_FORN "
                           "WHERE AOCCD_EMPRESA = "_s +
            S(c.gEmpresa) + u" AND AOCCD_UNIDADE = "_s + S(c.gUnidade) +
            u" AND AOCCD_TIPO_OC = "_s + S(p.tipo) + u" AND AOCCD_OC = "_s + S(p.oc));
        if (!rs.eof()) {
            d.ocCadastrada = true;
            d.comprador = rs.texto(0).trimmed();
            d.dataEmissao = rs.texto(1).trimmed();
            // A null name means the join found no supplier name; the text then stays empty instead
            // of showing a code with a bare hyphen.
            if (!rs.campo(4).isNull())
                d.textoFornecedor = rs.texto(2).trimmed() + rs.texto(3).trimmed() + QLatin1Char('-') + rs.texto(4).trimmed();
        }
    }
    auto rs = c.bd().consulta(u"SELECT APEST_PLANEJADOR AS PLANEJADOR, AITCD_DESCRICAO AS DESCITEM "
                                             "FROM ADMAPEST, ENGAITCD WHERE APEST_COD_ITEM = "_s +
                              SqlTexto(p.item, 16) + u" AND AITCD_COD_ITEM = APEST_COD_ITEM AND APEST_EMPRESA = "_s +
                              S(c.gEmpresa) + u" AND APEST_UNIDADE = "_s + S(c.gUnidade));
    if (!rs.eof()) {
        d.planejador = rs.texto(0).trimmed();
        d.textoItem = p.item.trimmed() + QLatin1Char('-') + rs.texto(1).trimmed();
    }
    return d;
}

// Requests made under an earlier contractual date do not count here. AlteraSolicitacao leaves
// DataRegistro alone, so a changed request keeps its place in this order.
std::optional<Solicitacao> UltimaSolicitacao(Contexto& c, const ParcelaOC& p)
{
    return Primeira(c, kColunasSolicitacao + ChaveParcela(c, p) + u" AND DataContAnt = "_s +
                           S(p.dataContratual) + u" ORDER BY DataRegistro DESC"_s);
}

// Returns concluded requests as well as open ones, so callers must look at concluida before they
// write.
std::optional<Solicitacao> BuscaSolicitacao(Contexto& c, const ParcelaOC& p, const QString& dataContAtu)
{
    return Primeira(c, kColunasSolicitacao + ChaveSolicitacao(c, p, dataContAtu));
}

QString SqlSolicitacoes(const ParcelaOC& p, const Contexto& c)
{
    return u"SELECT DataContAnt, DataContAtu, DataSolicita, MatriculaSol, DataConclusao, MatriculaCon, "
                          "Planejador, Comprador, DataRegistro, MatriculaReg, Observacao FROM RegAltOC"_s +
           ChaveParcela(c, p) + u" ORDER BY DataRegistro DESC"_s;
}

// The dates compare correctly as text because YYYYMMDD has fixed width with the year first. The
// first failing rule gives the message, and the calendar is asked last. Today itself is refused,
// and so is an empty date, which sorts before any other.
QString ConfereNovaData(Contexto& c, const QString& novaData, const ParcelaOC& p, const QString& dataEmissao)
{
    if (novaData <= DataServidor(c).date().toString(u"yyyyMMdd"_s))
        return kMsgDataHoje;
    if (novaData == p.dataContratual)
        return kMsgDataIgualContratual;
    if (novaData <= dataEmissao)
        return kMsgDataEmissao;
    // A working day comes back unchanged from the calendar lookup; any other answer means the date
    // is refused, not moved.
    if (ModEspMPS::ProximoDiaUtil(c, u"A"_s, novaData) != novaData)
        return kMsgDataImprodutiva;
    return QString();
}

// The last argument of the lookups selects the name (N) or the e-mail address (E). Addresses are
// trimmed here because Mensagens decides by their length who gets a message.
Pessoas LePessoas(Contexto& c, const QString& comprador, const QString& planejador)
{
    Pessoas r;
    const email::Remetente eu = email::LeRemetente(c);
    r.nomeSolicitante = eu.nome;
    r.emailSolicitante = eu.email.trimmed();
    r.nomeComprador = ModEspMPS::InfoComprador(c, comprador, u"N"_s).trimmed();
    r.emailComprador = ModEspMPS::InfoComprador(c, comprador, u"E"_s).trimmed();
    r.nomePlanejador = ModEspMPS::InfoPlanejador(c, planejador, u"N"_s).trimmed();
    r.emailPlanejador = ModEspMPS::InfoPlanejador(c, planejador, u"E"_s).trimmed();
    return r;
}

// The fixed lines come before the note, so the final cut to kLargMensagem takes the end of a long
// note first.
QString CorpoMensagem(const Contexto& c, const Pedido& p)
{
    const QString lf = u"\n"_s;
    const ParcelaOC& k = p.parcela;
    QString nome = p.pessoas.nomeSolicitante;
    while (nome.endsWith(QLatin1Char(' ')))
        nome.chop(1);
    QString corpo = lf;
    corpo += u"T/OC/Linha/Parc.: "_s + k.tipo + QLatin1Char('/') + k.oc + QLatin1Char('/') + k.linha +
             QLatin1Char('/') + k.parcela + QLatin1Char(' ') + lf;
    corpo += u"Fornecedor: "_s + p.dados.textoFornecedor + QLatin1Char(' ') + lf;
    corpo += u"Item: "_s + p.dados.textoItem + QLatin1Char(' ') + lf;
    corpo += u"Data anterior: "_s + DataTela(k.dataContratual) + QLatin1Char(' ') + lf;
    corpo += u"Nova data    : "_s + DataTela(p.novaData) + QLatin1Char(' ') + lf;
    QString matricula = c.gMatricula;
    while (matricula.endsWith(QLatin1Char(' ')))
        matricula.chop(1);
    corpo += u"Solicitante: "_s + matricula + QLatin1Char('-') + Pad(nome, 20) + QLatin1Char(' ') + lf;
    corpo += lf;
    QString obs = p.observacao;
    while (obs.endsWith(QLatin1Char(' ')))
        obs.chop(1);
    // Cleaned on a local copy: the table still receives the note as it stands in the Pedido. It
    // must happen before the split below, so that the pieces are counted on the text really sent.
    TiraApostrofo(obs);
    TiraCaracteresControle(obs);
    if (!obs.trimmed().isEmpty()) {
        corpo += u"Observação de solicitação de alteração de data contratual da OC:"_s + lf;
        // Cuts by count, not at word ends: a note of 120 characters becomes lines of 55, 55 and
        // 10.
        for (int i = 0; i < obs.size(); i += 55)
            corpo += obs.mid(i, 55) + QLatin1Char(' ') + lf;
    }
    return corpo.left(email::kLargMensagem);
}

QList<email::MensagemEmail> Mensagens(const Contexto& c, Operacao op, const Pedido& p)
{
    QList<email::MensagemEmail> r;
    const Pessoas& g = p.pessoas;
    // An empty list is not an error: the request is still recorded, without mail. At least one
    // recipient address must have two characters or more.
    if (g.emailSolicitante.trimmed().isEmpty() ||
        (g.emailPlanejador.trimmed().size() < 2 && g.emailComprador.trimmed().size() < 2))
        return r;
    email::MensagemEmail m;
    m.de = g.emailSolicitante;
    m.deNome = g.nomeSolicitante;
    switch (op) {
    case Operacao::Inclusao:
        m.assunto = u"Solicitação de alteração de data contratual em OC "_s + p.parcela.oc;
        break;
    case Operacao::Alteracao:
        m.assunto = u"Solicitação de alteração de data contratual em OC "_s + p.parcela.oc +
                    u" (Alteração)"_s;
        break;
    case Operacao::Exclusao:
        m.assunto = u"Ignorar solicitação de alteração de data contratual em OC "_s + p.parcela.oc;
        break;
    }
    m.mensagem = CorpoMensagem(c, p);
    // The list stores a copy of m, so the same message can be readdressed to the planner
    // afterwards.
    if (!g.emailComprador.trimmed().isEmpty()) {
        m.para = g.emailComprador;
        m.paraNome = g.nomeComprador;
        r << m;
    }
    if (!g.emailPlanejador.trimmed().isEmpty()) {
        m.para = g.emailPlanejador;
        m.paraNome = g.nomePlanejador;
        r << m;
    }
    return r;
}

QString IncluiSolicitacao(Contexto& c, const Pedido& p)
{
    plat::Transacao t(c.bd());
    // A concluded request blocks its date just as an open one does; only the message differs.
    if (const auto s = BuscaSolicitacao(c, p.parcela, p.novaData))
        return s->concluida ? kMsgConcluidaParaData : kMsgSolicitacaoAberta;
    // One instant serves both DataSolicita and DataRegistro, so they agree on a new request.
    const QString agora = SqlDataHora(c, Agora(c));
    const ParcelaOC& k = p.parcela;
    // The values below must keep the order of this column list. DataConclusao is not among them;
    // it is the column whose null marks a request as open.
    c.bd().executa(u"INSERT INTO RegAltOC (CodigoEmp, CodigoUnidade, TipoOC, OC, Linha, Parcela, DataContAnt, "
                                  "DataContAtu, Planejador, Comprador, Observacao, DataSolicita, MatriculaSol, MatriculaCon, "
                                  "DataRegistro, MatriculaReg) VALUES ("_s +
                   QStringList{S(c.gEmpresa), S(c.gUnidade), S(k.tipo), S(k.oc), S(k.linha), S(k.parcela),
                               S(k.dataContratual), S(p.novaData), S(p.planejador), S(p.comprador),
                               SqlTexto(p.observacao, 1000), agora, S(c.gMatricula), SqlTexto(QString(), 15), agora,
                               S(c.gMatricula)}
                       .join(u", "_s) +
                   u")"_s);
    Enfileira(c, Operacao::Inclusao, p);
    t.confirma();
    return QString();
}

// Uses both dates of the Pedido: dataSolicitada finds the stored row and novaData replaces its
// date. Moving a request from 20240520 to 20240603 looks up the first and then requires the second
// to be free.
QString AlteraSolicitacao(Contexto& c, const Pedido& p)
{
    plat::Transacao t(c.bd());
    const auto atual = BuscaSolicitacao(c, p.parcela, p.dataSolicitada);
    if (!atual || atual->concluida)
        return kMsgRegistroConcluido;
    // With an unchanged date only the note is being edited; without this test the request would
    // find itself and be refused as already open.
    if (p.novaData != p.dataSolicitada)
        if (const auto outra = BuscaSolicitacao(c, p.parcela, p.novaData))
            return outra->concluida ? kMsgConcluidaParaData : kMsgSolicitacaoAberta;
    // The condition on DataConclusao is repeated here so that a request concluded after the read
    // above is not overwritten.
    c.bd().executa(u"UPDATE RegAltOC SET DataContAtu = "_s + S(p.novaData) + u", Observacao = "_s +
                   SqlTexto(p.observacao, 1000) + u", MatriculaSol = "_s + S(c.gMatricula) +
                   u", DataSolicita = "_s + SqlDataHora(c, Agora(c)) +
                   ChaveSolicitacao(c, p.parcela, p.dataSolicitada) + u" AND DataConclusao IS NULL"_s);
    Enfileira(c, Operacao::Alteracao, p);
    t.confirma();
    return QString();
}

// Finds the request by novaData, not by dataSolicitada as a change does, so the caller must put
// the date to withdraw there. A missing and a concluded request get the same refusal.
QString ExcluiSolicitacao(Contexto& c, const Pedido& p)
{
    plat::Transacao t(c.bd());
    const auto atual = BuscaSolicitacao(c, p.parcela, p.novaData);
    if (!atual || atual->concluida)
        return kMsgEncerradaExclusao;
    // The row is removed, not marked, so the same date can be requested again later.
    c.bd().executa(u"DELETE FROM RegAltOC"_s + ChaveSolicitacao(c, p.parcela, p.novaData) +
                   u" AND DataConclusao IS NULL"_s);
    Enfileira(c, Operacao::Exclusao, p);
    t.confirma();
    return QString();
}

} // namespace qor::ModEntregasOC
