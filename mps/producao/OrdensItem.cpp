/*
 * Builds the SQL that lists an item's orders, then moves or deletes single orders through it. The
 * small condition builders come first and are pasted into the larger statements, so an order
 * counts as open or in process by the same text in the list, the pick list, the single check and
 * the run's deletion list. Reads return plain values. The two writing paths, the date change and
 * the deletion, each work in one transaction, catch database errors and turn them into entries in
 * c.falhas plus a false result. Deletion also holds two record locks around its transaction.
 */
#include "mps/producao/OrdensItem.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace qor::OrdensItem {

namespace {

// Already quoted, so it goes into a statement as it stands. Its ten zeros match the ten-character
// order number and stand for no order on rows that are kept when their order is deleted.
const QString kZeroOP = u"'0000000000'"_s;

// company = gEmpresa AND unit = gUnidade
QString DaUnidade(const Contexto& c, const QString& empresa, const QString& unidade)
{
    // The condition has no leading WHERE or AND, so each caller joins it to its own text.
    return empresa + u" = "_s + SqlTexto(c.gEmpresa) + u" AND "_s + unidade +
           u" = "_s + SqlTexto(c.gUnidade);
}

} // namespace

// The subqueries refer to AOPSF columns of the enclosing query, so that query must have CPRAOPSF
// in its FROM. The outer parentheses keep the ORs together; without them a NOT in front would
// negate the first EXISTS alone.
QString SqlEmProcesso()
{
    return u"(EXISTS (SELECT 1 FROM CSTACALO WHERE ACALO_EMPRESA = AOPSF_EMPRESA AND ACALO_UNIDADE = AOPSF_UNIDADE"
                          " AND ACALO_NUM_OP = AOPSF_NUM_OP)"
                          " OR EXISTS (SELECT 1 FROM CPRAAPON WHERE AAPON_NUM_OP = AOPSF_NUM_OP)"
                          " OR EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA AND AOPTR_UNIDADE = AOPSF_UNIDADE"
                          " AND AOPTR_NUM_OP = AOPSF_NUM_OP))"_s;
}

namespace {

QString Abertas(const Contexto& c)
{
    // An unset date is stored as eight zeros, not as null, so both columns must equal that text
    // for the order to be open.
    return DaUnidade(c, u"AOPSF_EMPRESA"_s, u"AOPSF_UNIDADE"_s) +
           u" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"_s;
}

// Brings its own leading space and WHERE, so it follows a table name or a SET list directly. It
// fits tables whose keys are named prefix plus _EMPRESA, _UNIDADE and _NUM_OP; tables named
// otherwise spell out their condition.
QString DaOrdem(const Contexto& c, const QString& prefixo, const QString& op)
{
    return u" WHERE "_s + DaUnidade(c, prefixo + u"_EMPRESA"_s, prefixo + u"_UNIDADE"_s) +
           u" AND "_s + prefixo + u"_NUM_OP = "_s + SqlTexto(op, 10);
}

} // namespace

QString SqlOrdensItem(const Contexto& c, const QString& item)
{
    return u"SELECT CASE WHEN "_s + SqlEmProcesso() +
           u" THEN 'EF' ELSE 'AB' END AS TIPO, AOPSF_NUM_OP AS OP, AOPSF_DATA_INI AS DATA_INI,"
                          " AOPSF_HORA_INI AS HORA_INI, AOPSF_DATA_NEC AS DATA_NEC, AOPSF_QTD_FABRICAR AS QTD_FABRICAR,"
                          " AOPSF_REVISAO AS REVISAO, AOPSF_APLICACAO AS APLICACAO FROM CPRAOPSF WHERE "_s +
           Abertas(c) + u" AND AOPSF_COD_ITEM = "_s + SqlTexto(item, 16) +
           u" ORDER BY AOPSF_DATA_INI, AOPSF_NUM_OP"_s;
}

QString SqlOrdensLivres(const Contexto& c, const QString& item)
{
    return u"SELECT DISTINCT AOPSF_NUM_OP AS CODIGO, ' ' AS NOME FROM CPRAOPSF WHERE "_s + Abertas(c) +
           u" AND AOPSF_COD_ITEM = "_s + SqlTexto(item, 16) + u" AND NOT "_s + SqlEmProcesso() +
           u" ORDER BY 1"_s;
}

// Applies the conditions of SqlOrdensLivres again to one number, so an order that was closed or
// reported after the pick list was read gives nullopt.
std::optional<QString> NecessidadeOrdemLivre(Contexto& c, const QString& item, const QString& op)
{
    auto rs = c.bd().consulta(u"SELECT AOPSF_DATA_NEC FROM CPRAOPSF WHERE "_s + Abertas(c) +
                              u" AND AOPSF_COD_ITEM = "_s + SqlTexto(item, 16) +
                              u" AND AOPSF_NUM_OP = "_s + SqlTexto(op, 10) + u" AND NOT "_s +
                              SqlEmProcesso());
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

bool AlteraDataInicioOP(Contexto& c, const QString& op, const QString& item, const QString& novaData)
{
    namespace E = ModEspMPS;
    const QString itemPad = Pad(item, 16);
    try {
        int dias = 0;
        QString horaAnterior;
        {
            // The inner block ends the read before the transaction starts; only the day shift and
            // the old start hour outlive it.
            auto rs = c.bd().consulta(u"SELECT AOPSF_DATA_INI, AOPSF_HORA_INI FROM CPRAOPSF"_s +
                                      DaOrdem(c, u"AOPSF"_s, op));
            if (!rs.eof()) {
                const QDate atual = QDate::fromString(rs.texto(0).trimmed(), u"yyyyMMdd"_s);
                const QDate nova = QDate::fromString(novaData, u"yyyyMMdd"_s);
                horaAnterior = rs.texto(1);
                // The shift is signed: from 20240110 to 20240115 it is 5, and back again it is -5.
                // If either date is not a real one, such as 00000000, it stays 0 and the old hour
                // is replaced by zeros.
                if (atual.isValid() && nova.isValid())
                    dias = static_cast<int>(atual.daysTo(nova));
                else
                    horaAnterior = u"0000000000"_s;
            }
        }
        plat::Transacao t(c.bd());
        const QString necessidade = E::DataFimPorPrazo(c, u"P"_s, c.gUnidade, itemPad, novaData);
        c.bd().executa(u"UPDATE CPRAOPSF SET AOPSF_DATA_INI = "_s + SqlTexto(novaData, 8) +
                       u", AOPSF_DATA_NEC = "_s + SqlTexto(necessidade, 8) + DaOrdem(c, u"AOPSF"_s, op));
        // Inside this transaction the library writes in it and throws a lock or any failure.
        const QString cascata = u"S"_s;
        // The dependent orders are tried only when the operations were re-planned. Any result
        // other than Ok returns before confirma, so the header update above is not kept either.
        if (E::ReprogramaOperacoes(c, op, QString(), novaData, horaAnterior, QString(), QString()) != E::Reprogramacao::Ok ||
            E::ReprogramaOPsDependentes(c, op, itemPad, dias, cascata) != E::Reprogramacao::Ok)
            return false;
        t.confirma();
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado)
            c.falhas.registraAviso(kMsgRegistroBloqueado);
        else
            c.falhas.registraErro(e);
        return false;
    }
}

// An order that is not found leaves both flags false. A blank counts like the zero value: with
// 20240110 and 00 the order is effective but not printed.
SituacaoOrdem LeSituacao(Contexto& c, const QString& op)
{
    SituacaoOrdem s;
    auto rs = c.bd().consulta(u"SELECT AOPSF_DATA_EFET, AOPSF_NRO_IMPRESSAO FROM CPRAOPSF"_s +
                              DaOrdem(c, u"AOPSF"_s, op));
    if (!rs.eof()) {
        const QString efet = rs.texto(0).trimmed();
        const QString impr = rs.texto(1).trimmed();
        s.efetivada = !efet.isEmpty() && efet != QLatin1String("00000000");
        s.impressa = !impr.isEmpty() && impr != QLatin1String("00");
    }
    return s;
}

int OrdensDoRun(Contexto& c, const QString& op)
{
    auto rs = c.bd().consulta(u"SELECT COUNT(*) FROM GERAOPMPS WHERE "_s +
                              DaUnidade(c, u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s) +
                              u" AND OPORIGEM = "_s + SqlTexto(op, 10));
    return rs.eof() ? 0 : rs.campo(0).toInt();
}

bool PertenceARun(Contexto& c, const QString& op)
{
    // Looks for the number in OP, where OrdensDoRun looks for it in OPORIGEM.
    auto rs = c.bd().consulta(u"SELECT 1 FROM GERAOPMPS WHERE "_s +
                              DaUnidade(c, u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s) +
                              u" AND OP = "_s + SqlTexto(op, 10));
    return !rs.eof();
}

QVector<OrdemDoRun> OrdensExcluiveisDoRun(Contexto& c, const QString& op)
{
    QVector<OrdemDoRun> r;
    auto rs = c.bd().consulta(
        u"SELECT OP, CODIGOITEM FROM GERAOPMPS, CPRAOPSF WHERE "_s +
        DaUnidade(c, u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s) + u" AND OPORIGEM = "_s +
        SqlTexto(op, 10) +
        u" AND AOPSF_EMPRESA = CODIGOEMP AND AOPSF_UNIDADE = CODIGOUNIDADE AND AOPSF_NUM_OP = OP"
                       " AND AOPSF_DATA_EFET = '00000000' AND AOPSF_NRO_IMPRESSAO = '00'"
                       " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND NOT "_s +
        SqlEmProcesso() + u" ORDER BY OP"_s);
    // The list is read to its end before it is returned, so ExcluiOPs deletes GERAOPMPS rows with
    // no read of them still under way.
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(0), rs.texto(1)});
    return r;
}

void ExcluiOPs(Contexto& c, const QString& op, const QString& item, bool run)
{
    if (!run) {
        ExcluiOP(c, op, item);
        return;
    }
    // Each order goes with its own item from the list; the item argument serves the single
    // deletion alone. Results are dropped here, since ExcluiOP records its refusals itself.
    for (const OrdemDoRun& o : OrdensExcluiveisDoRun(c, op))
        ExcluiOP(c, o.op, o.item);
}

bool ExcluiOP(Contexto& c, const QString& op, const QString& item)
{
    namespace B = ModBloqueio;
    const QString programa = B::kProgramaGeracaoOP;
    const QString ordemTabela = u"CPRAOPSF"_s, loteTabela = u"CGQVSELO"_s;
    // The lock is taken and released with this same padded text, so both calls name the same
    // record.
    const QString itemPad = Pad(item, 16);
    // Declared outside the try so that the release step below still knows which locks were
    // obtained after an exception.
    bool ordemPresa = false, itemPreso = false, feita = false;
    try {
        ordemPresa = B::BloqueiaRegistro(c, ordemTabela, op, programa);
        // Nothing is held yet, so returning at once is right here. When the item lock is refused
        // below, the code must run on instead, to release the order lock.
        if (!ordemPresa) {
            c.falhas.registraAviso(B::kMsgOPEmUso);
            return false;
        }
        itemPreso = B::BloqueiaRegistro(c, loteTabela, itemPad, programa);
        if (!itemPreso) {
            c.falhas.registraAviso(B::kMsgLoteEmUso);
        } else {
            plat::Transacao t(c.bd());
            // The tables whose key columns follow the naming DaOrdem expects.
            const QString tabelas[][2] = {{u"CPRAOPSF"_s, u"AOPSF"_s},
                                          {u"CPRAOPFO"_s, u"AOPFO"_s},
                                          {u"CPRAOPMA"_s, u"AOPMA"_s},
                                          {u"CPRAOPMO"_s, u"AOPMO"_s},
                                          {u"CPRAOPDT"_s, u"AOPDT"_s},
                                          {u"CPRAOPOP"_s, u"AOPOP"_s},
                                          {u"CPRAOPRQ"_s, u"AOPRQ"_s},
                                          {u"ADMAALOC"_s, u"AALOC"_s},
                                          {u"CPRAOPDP"_s, u"AOPDP"_s},
                                          {u"CPRAOPOB"_s, u"AOPOB"_s}};
            for (const auto& [tabela, prefixo] : tabelas)
                c.bd().executa(u"DELETE FROM "_s + tabela + DaOrdem(c, prefixo, op));
            // Must come before the event update, which looks for remaining links in this table. An
            // event linked to this order alone becomes P; one that still has a second order stays
            // F.
            c.bd().executa(u"DELETE FROM PLNAEVOR WHERE "_s +
                           DaUnidade(c, u"AEVOR_EMPRESA"_s, u"AEVOR_UNIDADE"_s) +
                           u" AND AEVOR_TIPO_ORDEM = 'OP' AND AEVOR_ORDEM_N = "_s + SqlTexto(op, 10));
            // Every firm event of the company and unit left without an order is planned again.
            c.bd().executa(u"UPDATE PLNAEVEN SET AEVEN_TIPO_EVENTO = 'P' WHERE "_s +
                           DaUnidade(c, u"AEVEN_EMPRESA"_s, u"AEVEN_UNIDADE"_s) +
                           u" AND AEVEN_TIPO_EVENTO = 'F' AND NOT EXISTS (SELECT 1 FROM PLNAEVOR"
                                          " WHERE AEVOR_EMPRESA = AEVEN_EMPRESA AND AEVOR_UNIDADE = AEVEN_UNIDADE"
                                          " AND AEVOR_NUM_EVENTO = AEVEN_NUM_EVENTO)"_s);
            c.bd().executa(u"UPDATE GATACHSO SET NUMERO_OP = "_s + kZeroOP + u" WHERE NUMERO_OP = "_s +
                           SqlTexto(op, 10));
            c.bd().executa(u"DELETE FROM CPRAOPAN WHERE "_s +
                           DaUnidade(c, u"EMPRESA"_s, u"UNIDADE"_s) +
                           u" AND NUMERO_OP = "_s + SqlTexto(op, 10));
            c.bd().executa(u"DELETE FROM CPRAOPST"_s + DaOrdem(c, u"AOPST"_s, op));
            c.bd().executa(u"DELETE FROM CPRAOPDS"_s + DaOrdem(c, u"AOPDS"_s, op));
            c.bd().executa(u"UPDATE ADMACARD SET ACARD_NUM_OP = "_s + kZeroOP + DaOrdem(c, u"ACARD"_s, op));
            c.bd().executa(u"DELETE FROM CGQAMDLC"_s + DaOrdem(c, u"AMDLC"_s, op));
            // Written in the same transaction, so a deletion that is rolled back leaves no log
            // row.
            c.bd().executa(u"INSERT INTO LOGEXCOPMPS (CODIGOEMP, CODIGOUNIDADE, OP, PRODUTO, DATAATUAL, CODIGOMATRICULA)"
                                          " VALUES ("_s +
                           SqlTexto(c.gEmpresa) + u", "_s + SqlTexto(c.gUnidade) + u", "_s +
                           SqlTexto(op, 10) + u", "_s + SqlTexto(itemPad, 16) + u", "_s +
                           SqlTexto(DataServidor(c).date().toString(u"yyyyMMdd"_s)) + u", "_s +
                           SqlTexto(c.gMatricula, 15) + u")"_s);
            for (const QString& tabela : {u"GERAOPMPS"_s, u"INFOOPFO"_s})
                c.bd().executa(u"DELETE FROM "_s + tabela + u" WHERE "_s +
                               DaUnidade(c, u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s) +
                               u" AND OP = "_s + SqlTexto(op, 10));
            t.confirma();
            // Set after the commit, so an error raised by confirma itself still returns false.
            feita = true;
        }
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado)
            c.falhas.registraAviso(kMsgRegistroBloqueado);
        else if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e);
    }
    // The locks go after a completed deletion and after a rolled-back one alike.
    try {
        // Releases just the locks this call obtained. The transaction ended with its block, so
        // other users get the records after the outcome is settled. A failure here is recorded but
        // leaves the result unchanged, because the deletion may already be committed.
        if (ordemPresa)
            B::LiberaRegistro(c, ordemTabela, op, programa);
        if (itemPreso)
            B::LiberaRegistro(c, loteTabela, itemPad, programa);
    } catch (const plat::Erro& e) {
        c.falhas.registraErro(e);
    }
    return feita;
}

} // namespace qor::OrdensItem
