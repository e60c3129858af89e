/*
 * Builds the SQL for the purchase requisitions of one item, checks what was typed for them and
 * writes the result. The searches and the writes share the fragments for open instalments and free
 * requisitions, so a list, a lookup and a change apply the same conditions. The checks hand back a
 * refusal text, and ConfereNovaRequisicao has to run before a new requisition is included, because
 * its result supplies the header columns. Each write confirms its transaction as the last database
 * step, so every early return leaves it unconfirmed.
 */
#include "mps/compras/Requisicoes.h"

#include "common/base/Datas.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/compras/EstatisticaRC.h"
#include "platform/Db.h"

#include <QDate>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModRequisicao {

namespace {

// Goes into ARCCD_DATA_EFET and ARCCD_DATA_IMP of a new header; efetivada() reads this value in
// ARCCD_DATA_EFET as not approved.
const QString kZeros = u"00000000"_s;

QString S(const QString& v) { return SqlTexto(v); }

// Requisition free for change: neither a purchase-order line nor a quotation has taken it.
QString Livre(const Contexto& c)
{
    // The subqueries refer to ARCCD columns of the outer query, so SUPARCCD must be in its FROM.
    // The text starts with AND and therefore has to follow an existing WHERE condition.
    return u" AND NOT EXISTS (SELECT 1 FROM SUPAOCIT WHERE AOCIT_EMPRESA = ARCCD_EMPRESA"
                          " AND AOCIT_UNIDADE = ARCCD_UNIDADE AND AOCIT_RC = ARCCD_RC)"
                          " AND NOT EXISTS (SELECT 1 FROM SUPACOLE WHERE ACOLE_EMPRESA = ARCCD_EMPRESA"
                          " AND ACOLE_UNIDADE = ARCCD_UNIDADE AND ACOLE_RC = ARCCD_RC)"_s +
           u" AND ARCCD_EMPRESA = "_s + S(c.gEmpresa) + u" AND ARCCD_UNIDADE = "_s + S(c.gUnidade);
}

// Header and its open instalments of the item.
QString ParcelasDoItem(const QString& item, const Contexto& c)
{
    // Starts at FROM so that each caller puts its own columns in front and appends further AND
    // conditions or an ORDER BY. With 100 requested and 40 attended the instalment is kept for its
    // open 60; with 100 attended it drops out.
    return u" FROM SUPARCCD, SUPARCPC WHERE ARCCD_COD_ITEM = "_s + SqlTexto(item, 16) +
           u" AND ARCPC_EMPRESA = ARCCD_EMPRESA AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC"
                          " AND ARCPC_QNT_REQ - ARCPC_QNT_ATENDIDA > 0"_s +
           Livre(c);
}

QString ChaveRC(const Contexto& c, const QString& rc)
{
    // Company, unit and number together identify the header. The fragment brings its own WHERE, so
    // it goes straight after the table or the SET list.
    return u" WHERE ARCCD_EMPRESA = "_s + S(c.gEmpresa) + u" AND ARCCD_UNIDADE = "_s +
           S(c.gUnidade) + u" AND ARCCD_RC = "_s + S(rc);
}

QString ChaveParcela(const Contexto& c, const QString& rc, const QString& parcela)
{
    // The instalment number completes the key; without it an UPDATE would reach all instalments of
    // the requisition.
    return u" WHERE ARCPC_EMPRESA = "_s + S(c.gEmpresa) + u" AND ARCPC_UNIDADE = "_s +
           S(c.gUnidade) + u" AND ARCPC_RC = "_s + S(rc) + u" AND ARCPC_PARCELA = "_s +
           S(parcela);
}

bool Existe(Contexto& c, const QString& sql) { return !c.bd().consulta(sql).eof(); }

// Takes the database server's date, not the workstation's. As year, month, day text it compares in
// date order, which ConfereDataNecessidade relies on.
QString Hoje(const Contexto& c) { return DataServidor(c).date().toString(u"yyyyMMdd"_s); }

} // namespace

QString MensagemAplicacaoEncerrada(const QString& encerramento)
{
    // A text that is not a valid date would leave a gap in the message, so ConfereDataNecessidade
    // validates it before calling.
    return u"Aplicação encerrada para esta data. Data de encerramento: "_s +
           QDate::fromString(encerramento, u"yyyyMMdd"_s).toString(u"dd/MM/yyyy"_s) +
           u". Corrija e tente novamente."_s;
}

std::optional<ItemRequisicao> LeItem(Contexto& c, const QString& item)
{
    // Both tables are inner joined, so an item missing from either one yields nothing. The fields
    // are read by position and must keep the order of the SELECT.
    auto rs = c.bd().consulta(
        u"SELECT APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, "
                       "AITCD_UNID_MEDIDA FROM ADMAPEST, ENGAITCD WHERE APEST_COD_ITEM = "_s +
        SqlTexto(item, 16) + u" AND AITCD_COD_ITEM = APEST_COD_ITEM AND APEST_EMPRESA = "_s + S(c.gEmpresa) +
        u" AND APEST_UNIDADE = "_s + S(c.gUnidade));
    if (rs.eof())
        return std::nullopt;
    ItemRequisicao r;
    r.loteEconomico = ConverteNumero(c, rs.campo(0));
    r.loteMaximo = ConverteNumero(c, rs.campo(1));
    r.multiplo = ConverteNumero(c, rs.campo(2));
    // A fractional lead time is cut to whole days, not rounded.
    r.prazo = int(ConverteNumero(c, rs.campo(3)));
    r.um = rs.texto(4).trimmed();
    return r;
}

QString SqlParcelasAbertas(const QString& item, const Contexto& c)
{
    return u"SELECT ARCPC_RC AS RC, ARCPC_PARCELA AS PARCELA, ARCPC_DATA_NEC AS DATA_NEC, "
                          "ARCPC_QNT_REQ AS QNT_REQ, ARCPC_QNT_ATENDIDA AS QNT_ATENDIDA, ARCCD_UM AS UM, "
                          "ARCCD_DATA_EFET AS DATA_EFET, ARCCD_APLICACAO AS APLICACAO"_s +
           ParcelasDoItem(item, c) + u" ORDER BY ARCPC_DATA_NEC, ARCPC_RC, ARCPC_PARCELA"_s;
}

QString SqlListaRequisicoes(const QString& item, const Contexto& c)
{
    // The join gives one row per open instalment; without DISTINCT a requisition with three of
    // them would be listed three times.
    return u"SELECT DISTINCT ARCCD_RC AS CODIGO, ' ' AS NOME"_s + ParcelasDoItem(item, c) +
           u" ORDER BY 1"_s;
}

QString NumeroRC(const QString& digitado)
{
    QString t = digitado;
    // "123" becomes "0000000123", a blank entry becomes ten zeros, and of a longer text only the
    // last ten characters remain.
    return QString(u"0000000000"_s + TiraApostrofo(t).trimmed()).right(10);
}

QString NumeroParcela(const QString& digitado)
{
    QString t = digitado;
    // "3" becomes "03" and a blank entry "00".
    return QString(u"00"_s + TiraApostrofo(t).trimmed()).right(2);
}

std::optional<RequisicaoAberta> BuscaRequisicao(Contexto& c, const QString& item, const QString& rc)
{
    // Reads only the header, so a requisition whose instalments are all attended is still found
    // here although the pick list omits it. IncluiParcela uses this lookup to accept a further
    // instalment.
    auto rs = c.bd().consulta(u"SELECT ARCCD_RC, ARCCD_DATA_EFET, ARCCD_APLICACAO FROM SUPARCCD WHERE "
                                             "ARCCD_COD_ITEM = "_s +
                              SqlTexto(item, 16) + u" AND ARCCD_RC = "_s + S(rc) + Livre(c));
    if (rs.eof())
        return std::nullopt;
    return RequisicaoAberta{rs.texto(0), rs.texto(1), rs.texto(2)};
}

NovaRequisicao ConfereNovaRequisicao(Contexto& c, const QString& item, const QString& aplicacaoDigitada)
{
    // Every return hands back what was gathered so far; the fields are complete only when recusa
    // is empty.
    NovaRequisicao n;
    const QString cod = SqlTexto(item, 16);
    {
        // Five tables are inner joined: an item without a row in any one of them, for this company
        // and unit, is refused with the same message.
        auto rs = c.bd().consulta(
            u"SELECT AITDT_REV_DESC, AITCD_STS_DOCUM, AITDT_COMPRADOR, ADCIT_DESTINO, ADCIT_CONTA_REC, "
                           "ADCIT_CLASS_FISCAL, AITCD_UNID_MEDIDA, APLICACAO_ESTQ, REQUISITANTE "
                           "FROM CSTADCIT, GRLAPPLN, ADMAPEST, ENGAITDT, ENGAITCD WHERE ADCIT_COD_ITEM = "_s +
            cod + u" AND ADCIT_EMPRESA = "_s + S(c.gEmpresa) + u" AND ADCIT_UNIDADE = "_s +
            S(c.gUnidade) +
            u" AND EMPRESA = ADCIT_EMPRESA AND UNIDADE = ADCIT_UNIDADE"
                           " AND AITDT_EMPRESA = ADCIT_EMPRESA AND AITDT_UNIDADE = ADCIT_UNIDADE"
                           " AND AITDT_COD_ITEM = ADCIT_COD_ITEM AND APEST_EMPRESA = ADCIT_EMPRESA"
                           " AND APEST_UNIDADE = ADCIT_UNIDADE AND APEST_COD_ITEM = ADCIT_COD_ITEM"
                           " AND AITCD_COD_ITEM = ADCIT_COD_ITEM"_s);
        if (rs.eof()) {
            n.recusa = kMsgSemInfoFiscal;
            return n;
        }
        n.revDesc = rs.texto(0);
        n.statusDoc = rs.texto(1);
        n.comprador = rs.texto(2);
        n.destino = rs.texto(3);
        n.conta = rs.texto(4);
        n.classFiscal = rs.texto(5);
        n.um = rs.texto(6);
        QString ap = aplicacaoDigitada;
        // A typed application wins over the unit's APLICACAO_ESTQ, and either is padded to 15
        // before it serves as a key below.
        n.aplicacao = Pad(aplicacaoDigitada.trimmed().isEmpty() ? rs.texto(7) : TiraApostrofo(ap), 15);
        n.requisitante = rs.texto(8);
    }
    {
        // The unit's REQUISITANTE is only a default: when the user's registration is found, its
        // organ replaces it, and that value is then checked against GRLAORGS.
        auto rs = c.bd().consulta(u"SELECT AMATR_ORGAO FROM GRLAMATR WHERE AMATR_MATRICULA = "_s +
                                  S(c.gMatricula));
        if (!rs.eof())
            n.requisitante = rs.texto(0);
    }
    // The statements embed the fields of n as they are now, so this table must come after the two
    // reads above. The messages are held by reference, which works because they are constants of
    // namespace scope.
    const struct {
        QString sql;
        const QString& recusa;
    } exigencias[] = {
        {u"SELECT 1 FROM GRLASTDC WHERE ASTDC_INATIVO = 'N' AND ASTDC_CODIGO = "_s + S(n.statusDoc),
         kMsgStatusInativo},
        {u"SELECT 1 FROM GRLADEST WHERE ADEST_CODIGO = "_s + S(n.destino), kMsgDestinoInvalido},
        {u"SELECT 1 FROM VIEWDETMATR WHERE TIPO = 'CMPR' AND CODIGO = "_s + S(n.comprador),
         kMsgCompradorInvalido},
        {u"SELECT 1 FROM GRLAPLCO WHERE APLCO_EMPRESA = "_s + S(c.gEmpresa) +
             u" AND APLCO_CODIGO = "_s + S(n.conta),
         kMsgContaInvalida},
        {u"SELECT 1 FROM GRLACLFI WHERE ACLFI_EMPRESA = "_s + S(c.gEmpresa) +
             u" AND ACLFI_UNIDADE = "_s + S(c.gUnidade) + u" AND ACLFI_CLASS_FISCAL = "_s +
             S(n.classFiscal),
         kMsgClassFiscalInvalida},
        {u"SELECT 1 FROM GRLAORGS WHERE AORGS_EMPRESA = "_s + S(c.gEmpresa) +
             u" AND AORGS_CODIGO = "_s + SqlTexto(n.requisitante, 8),
         kMsgRequisitanteInvalido},
    };
    // The order of the table decides which message appears when several codes are invalid, since
    // the first failure ends the check.
    for (const auto& e : exigencias)
        if (!Existe(c, e.sql)) {
            n.recusa = e.recusa;
            return n;
        }
    auto rs = c.bd().consulta(
        u"SELECT AAPDT_PERMITE_RC, AAPLC_ENCERRADA, AAPLC_DATA_ENC, AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT "
                       "WHERE AAPLC_CODIGO = "_s +
        S(n.aplicacao) + u" AND AAPDT_EMPRESA = "_s + S(c.gEmpresa) + u" AND AAPDT_UNIDADE = "_s +
        S(c.gUnidade) + u" AND AAPDT_APLICACAO = AAPLC_CODIGO"_s);
    if (rs.eof()) {
        n.recusa = kMsgAplicacaoNaoCadastrada;
        return n;
    }
    n.descricaoAplicacao = rs.texto(3).trimmed();
    // Only "N" refuses; another value, blank included, passes here, whereas DescricaoAplicacaoRC
    // demands "S".
    if (rs.texto(0).trimmed() == QLatin1String("N")) {
        n.recusa = kMsgAplicacaoSemRC;
        return n;
    }
    // A closed application is no refusal at this point. The flag and the closing date go back to
    // the caller, for ConfereDataNecessidade to compare with the need date.
    if (rs.texto(1).trimmed() == QLatin1String("S")) {
        n.aplicacaoEncerrada = true;
        n.encerramento = rs.texto(2).trimmed();
    }
    return n;
}

QString NecessidadeProposta(Contexto& c, const QString& item)
{
    const QString fim = ModEspMPS::DataFimPorPrazo(c, u"A"_s, c.gUnidade, item,
                                                   DataServidor(c).date().toString(u"yyyyMMdd"_s));
    // Turns the calendar's "20240305" into "05032024", the digit order ConfereDataNecessidade
    // expects.
    const QDate d = QDate::fromString(fim, u"yyyyMMdd"_s);
    return d.isValid() ? d.toString(u"ddMMyyyy"_s) : QString();
}

std::optional<ParcelaAberta> BuscaParcela(Contexto& c, const QString& item, const QString& rc, const QString& parcela)
{
    // Besides the key, the shared fragment demands an open quantity and a free requisition, so an
    // existing instalment that is fully attended also gives nothing.
    auto rs = c.bd().consulta(u"SELECT ARCPC_RC, ARCPC_PARCELA, ARCPC_DATA_NEC, ARCPC_QNT_REQ, "
                                             "ARCPC_QNT_ATENDIDA, ARCCD_DATA_EFET"_s +
                              ParcelasDoItem(item, c) + u" AND ARCPC_RC = "_s + S(rc) +
                              u" AND ARCPC_PARCELA = "_s + S(parcela));
    if (rs.eof())
        return std::nullopt;
    ParcelaAberta p;
    p.rc = rs.texto(0);
    p.parcela = rs.texto(1);
    p.dataNecessidade = rs.texto(2).trimmed();
    p.qtdRequerida = ConverteNumero(c, rs.campo(3));
    p.qtdAtendida = ConverteNumero(c, rs.campo(4));
    p.dataEfetivacao = rs.texto(5).trimmed();
    return p;
}

QString ConfereDataNecessidade(Contexto& c, const QString& digitos, bool aplicacaoEncerrada, const QString& encerramento)
{
    // The tests run from form to meaning: each later one needs the valid date that the earlier
    // ones established.
    QString d = digitos.trimmed();
    if (d.isEmpty())
        return kMsgDataBranco;
    ExpandeAnoData(d);
    const QDate data = QDate::fromString(d, u"ddMMyyyy"_s);
    if (d.size() != 8 || !data.isValid())
        return kMsgDataInvalida;
    const QString ymd = data.toString(u"yyyyMMdd"_s);
    // Today is refused too: with the server at 20240510, the earliest date to get past this test
    // is 20240511.
    if (ymd <= Hoje(c))
        return kMsgDataForaPeriodo;
    // A working day is recognised by the calendar handing the same date back; a different date
    // means the typed one is not productive.
    if (ModEspMPS::ProximoDiaUtil(c, u"A"_s, ymd) != ymd)
        return kMsgDataImprodutiva;
    if (aplicacaoEncerrada) {
        // Checked first because the comparison below is between texts and the message has to
        // format this date.
        if (!QDate::fromString(encerramento, u"yyyyMMdd"_s).isValid())
            return kMsgAplicacaoEncerradaSemData;
        // With a closing date of 20240531, a need date of 20240531 is refused and 20240601 is
        // accepted.
        if (ymd <= encerramento)
            return MensagemAplicacaoEncerrada(encerramento);
    }
    return QString();
}

QuantidadeConferida ConfereQuantidade(std::optional<double> quantidade, double atendida, const ItemRequisicao& item)
{
    QuantidadeConferida r;
    // Rounds to the three decimals that are written to the table, so the check sees the stored
    // value: 0.0004 becomes 0 and is refused.
    const double q = quantidade ? std::round(*quantidade * 1000.0) / 1000.0 : 0.0;
    // A quantity equal to the attended one is refused as well, as nothing would stay open and the
    // instalment would vanish from the open list.
    if (!quantidade || q <= 0 || q <= atendida) {
        r.recusa = kMsgQuantidadeInvalida;
        return r;
    }
    // The lot rules only warn, and both can apply: 80 against an economic lot of 100 and a
    // multiple of 50 gives two warnings.
    if (q < item.loteEconomico)
        r.avisos << kMsgMenorLoteEconomico;
    // A multiple of zero means there is nothing to divide by, so the test is skipped.
    if (item.multiplo != 0 && RestoDecimal(q, item.multiplo) != 0)
        r.avisos << kMsgNaoMultipla;
    return r;
}

std::optional<QString> DescricaoAplicacaoRC(Contexto& c, const QString& aplicacao)
{
    // The conditions sit in the query, so an unknown, closed or forbidden application gives the
    // same empty result and the caller cannot tell which it was.
    auto rs = c.bd().consulta(
        u"SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT WHERE AAPLC_CODIGO = "_s + SqlTexto(aplicacao, 15) +
        u" AND AAPLC_ENCERRADA = 'N' AND AAPDT_EMPRESA = "_s + S(c.gEmpresa) +
        u" AND AAPDT_UNIDADE = "_s + S(c.gUnidade) +
        u" AND AAPDT_APLICACAO = AAPLC_CODIGO AND AAPDT_PERMITE_RC = 'S'"_s);
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

Gravacao IncluiParcela(Contexto& c, const Parcela& p, const NovaRequisicao& nova)
{
    namespace B = ModBloqueio;
    Gravacao g;
    // A new requisition starts at instalment 01, whatever number the caller passed.
    g.parcela = p.rc.trimmed().isEmpty() ? u"01"_s : p.parcela;
    const bool nova_ = p.rc.trimmed().isEmpty();
    // Releases the counter lock on every way out, exceptions included. It is declared before the
    // transaction and so destroyed after it: the lock lasts until the new number is confirmed or
    // undone, and nobody else can compute the same number in between.
    struct Libera {
        Contexto& c;
        bool ativo;
        ~Libera()
        {
            if (!ativo)
                return;
            // An exception leaving a destructor would end the program, so a failed release is
            // swallowed.
            try {
                B::LiberaBloqueiosPrograma(c, B::kProgramaRequisicao);
            } catch (const plat::Erro&) {
                // Left for the form's closing and the next start of the program.
            }
        }
    } libera{c, nova_};
    // Without the lock nothing has been written: gravada stays false and recusa empty, which the
    // caller must treat as a failure and not as acceptance.
    if (nova_ && !B::AguardaBloqueioSequencia(c, B::kSequenciaRC, B::kProgramaRequisicao))
        return g;
    plat::Transacao t(c.bd());
    int anteriores = 0;
    if (nova_) {
        // Must be computed while the lock is held, since two users reading at once could otherwise
        // get the same number.
        g.rc = B::CalculaProximoNumero(c, B::kSequenciaRC, u"SUPARCCD"_s, u"ARCCD_RC"_s);
        // The values are matched to the INSERT columns by position only, so both lists must change
        // together. The instalment count starts at "00" and is raised once the instalment is
        // written.
        const QStringList valores{S(c.gEmpresa),
                                  S(c.gUnidade),
                                  S(g.rc),
                                  S(u"00"_s),
                                  SqlTexto(p.item, 16),
                                  S(nova.revDesc),
                                  S(nova.conta),
                                  S(c.gMatricula),
                                  S(Hoje(c)),
                                  SqlTexto(QString(), 15),
                                  S(kZeros),
                                  S(kZeros),
                                  SqlTexto(nova.aplicacao, 15),
                                  S(nova.destino),
                                  S(nova.um),
                                  S(nova.requisitante),
                                  S(nova.comprador),
                                  S(u"00"_s)};
        c.bd().executa(u"INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_REVISAO, "
                                      "ARCCD_COD_ITEM, ARCCD_REV_DESC, ARCCD_CONT_CONTAB, ARCCD_MATR_EMISS, "
                                      "ARCCD_DATA_EMISS, ARCCD_MATR_EFET, ARCCD_DATA_EFET, ARCCD_DATA_IMP, "
                                      "ARCCD_APLICACAO, ARCCD_DESTINO, ARCCD_UM, ARCCD_REQUISITANTE, ARCCD_COMPRADOR, "
                                      "ARCCD_NRO_PARCELAS) VALUES ("_s +
                       valores.join(u", "_s) + u")"_s);
        B::GravaSequencia(c, B::kSequenciaRC, g.rc);
    } else {
        g.rc = p.rc;
        // Repeats the search inside the transaction because an order or a quotation may have taken
        // the requisition since the form read it.
        if (!BuscaRequisicao(c, p.item, p.rc)) {
            g.recusa = kMsgRCNaoCadastrada;
            return g;
        }
        // The count and the instalment are read here, inside the writing transaction: another
        // user's instalment added meanwhile counts, and its number is refused.
        auto rs = c.bd().consulta(u"SELECT ARCCD_NRO_PARCELAS FROM SUPARCCD"_s + ChaveRC(c, p.rc));
        anteriores = rs.eof() ? 0 : rs.texto(0).trimmed().toInt();
        // Looks at the bare key, whatever the open quantity, so the number of a fully attended
        // instalment cannot be used again.
        if (Existe(c, u"SELECT 1 FROM SUPARCPC"_s + ChaveParcela(c, p.rc, p.parcela))) {
            g.recusa = kMsgParcelaInvalida;
            return g;
        }
    }
    // The attended quantity starts at 0, which leaves the whole requested quantity open.
    c.bd().executa(u"INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA, "
                                  "ARCPC_DATA_NEC, ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA, ARCPC_COD_PROJETO) VALUES ("_s +
                   S(c.gEmpresa) + u", "_s + S(c.gUnidade) + u", "_s + S(g.rc) +
                   u", "_s + S(g.parcela) + u", "_s + S(p.dataNecessidade) +
                   u", "_s + SqlDecimal(p.quantidade, 3) + u", 0, "_s + SqlTexto(QString(), 50) +
                   u")"_s);
    // Stored as two digits: a new requisition goes from 0 to "01", and one with nine instalments
    // to "10".
    c.bd().executa(u"UPDATE SUPARCCD SET ARCCD_NRO_PARCELAS = "_s +
                   S(QString::number(anteriores + 1).rightJustified(2, QLatin1Char('0')).right(2)) + ChaveRC(c, g.rc));
    // Runs before the confirmation so that the statistics and the instalment stand or fall
    // together.
    ModEstatisticaRC::AtualizaEstatisticaRC(c, g.rc, p.dataNecessidade, QString(), true, false);
    t.confirma();
    g.gravada = true;
    return g;
}

Gravacao AlteraParcela(Contexto& c, const Parcela& p, bool comAplicacao)
{
    Gravacao g;
    g.rc = p.rc;
    g.parcela = p.parcela;
    plat::Transacao t(c.bd());
    // Read inside the transaction and before the UPDATE, which overwrites the need date that the
    // statistics still need as the previous one.
    const auto atual = BuscaParcela(c, p.item, p.rc, p.parcela);
    if (!atual) {
        g.recusa = kMsgParcelaInvalida;
        return g;
    }
    const QString anterior = atual->dataNecessidade;
    c.bd().executa(u"UPDATE SUPARCPC SET ARCPC_DATA_NEC = "_s + S(p.dataNecessidade) +
                   u", ARCPC_QNT_REQ = "_s + SqlDecimal(p.quantidade, 3) +
                   ChaveParcela(c, p.rc, p.parcela));
    // Starts with a comma so that it can follow other assignments in a SET list; it stays empty
    // when the application is not to change.
    const QString aplicacao = comAplicacao ? u", ARCCD_APLICACAO = "_s + SqlTexto(p.aplicacao, 15) : QString();
    // Changing an approved requisition takes its approval away: the approver is blanked and the
    // date zeroed, so efetivada() is false on the next read.
    if (atual->efetivada()) {
        // The statistics and the totals read the requisition as approved, before its withdrawal.
        ModEstatisticaRC::AtualizaEstatisticaRC(c, p.rc, p.dataNecessidade, anterior, false, true);
        ModEstatisticaRC::EstornaAprovacaoRC(c, p.rc, p.item, anterior);
        c.bd().executa(u"UPDATE SUPARCCD SET ARCCD_MATR_EFET = "_s + SqlTexto(QString(), 15) +
                       u", ARCCD_DATA_EFET = '00000000'"_s + aplicacao + ChaveRC(c, p.rc));
    } else {
        // Here the application is the first assignment, so mid(1) drops the leading comma.
        if (comAplicacao)
            c.bd().executa(u"UPDATE SUPARCCD SET"_s + aplicacao.mid(1) + ChaveRC(c, p.rc));
        // Compares year and month only: moving from 20240510 to 20240528 leaves the statistics
        // alone, moving to 20240603 updates them.
        if (p.dataNecessidade.left(6) != anterior.left(6))
            ModEstatisticaRC::AtualizaEstatisticaRC(c, p.rc, p.dataNecessidade, anterior, false, false);
    }
    t.confirma();
    g.gravada = true;
    return g;
}

} // namespace qor::ModRequisicao
