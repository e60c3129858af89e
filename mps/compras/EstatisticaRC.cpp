/*
 * Moves requisition counts between months in SUPARCEC and takes withdrawn approvals off the
 * approver's totals in SUPALIAP. Both functions first read the stored requisition for the key of
 * the figures and return without writing when it is not found. The month comes from a YYYYMMDD
 * text by position, four characters of year and two of month. The two functions share no state.
 */
#include "mps/compras/EstatisticaRC.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEstatisticaRC {

namespace {

// The part of the SUPARCEC key that comes from the requisition and its item; Condicao adds
// company, unit, year and month.
struct ChaveEstatistica {
    QString comprador, requisitante, commc, aplicacao;
};

// Supplies the WHERE itself, since callers put it straight after the SET list. For 20240517 it
// selects year 2024 and month 05.
QString Condicao(const Contexto& c, const ChaveEstatistica& k, const QString& data)
{
    CondicoesSql w;
    w.compara(u"ARCEC_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"ARCEC_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"ARCEC_ANO"_s, u"="_s, data.left(4))
        .compara(u"ARCEC_MES"_s, u"="_s, data.mid(4, 2))
        .compara(u"ARCEC_COMPRADOR"_s, u"="_s, k.comprador)
        .compara(u"ARCEC_REQUISITANTE"_s, u"="_s, k.requisitante)
        .compara(u"ARCEC_COMMC_CODE"_s, u"="_s, k.commc)
        .compara(u"ARCEC_APLICACAO"_s, u"="_s, k.aplicacao);
    return w.where();
}

} // namespace

// An approved requisition changed from 20240517 to 20240603 takes 1 off ARCEC_EMITIDO of May and
// adds 1 to ARCEC_TMP_ABERTO of June. Both months use the buyer, requester and application stored
// in the requisition at the time of the call.
void AtualizaEstatisticaRC(Contexto& c, const QString& rc, const QString& dataNova, const QString& dataAnterior,
                           bool inclusao, bool efetivada)
{
    ChaveEstatistica k;
    {
        auto rs = c.bd().consulta(
            u"SELECT ARCCD_COMPRADOR AS COMPRADOR, ARCCD_REQUISITANTE AS REQUISITANTE, "
                           "AITCD_COMMC_CODE AS COMMC_CODE, ARCCD_APLICACAO AS APLICACAO FROM SUPARCCD, ENGAITCD "
                           "WHERE ARCCD_EMPRESA = "_s +
            SqlTexto(c.gEmpresa) + u" AND ARCCD_UNIDADE = "_s + SqlTexto(c.gUnidade) +
            u" AND ARCCD_RC = "_s + SqlTexto(rc) + u" AND ARCCD_COD_ITEM = AITCD_COD_ITEM"_s);
        // The join also needs the item in ENGAITCD, so a requisition whose item is missing there
        // is not counted either.
        if (rs.eof())
            return;
        k = {rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)};
    }
    // Six characters are the least that hold a year and a month; an empty date, as after an
    // inclusion, skips the subtraction.
    if (dataAnterior.trimmed().size() >= 6) {
        const QString contador = efetivada ? u"ARCEC_EMITIDO"_s : u"ARCEC_TMP_ABERTO"_s;
        c.bd().executa(u"UPDATE SUPARCEC SET "_s + contador + u" = "_s + contador +
                       u" - 1"_s + Condicao(c, k, dataAnterior) + u" AND "_s + contador +
                       u" > 0"_s);
    }
    // For the new month only inclusao chooses the counter; efetivada matters just for the month
    // being left.
    const QString contador = inclusao ? u"ARCEC_EMITIDO"_s : u"ARCEC_TMP_ABERTO"_s;
    const QString soma = contador + u" = COALESCE("_s + contador + u", 0) + 1"_s;
    // The number of rows changed tells whether the month already has its row. COALESCE makes a
    // null counter become 1 instead of staying null.
    if (c.bd().executa(u"UPDATE SUPARCEC SET "_s + soma + Condicao(c, k, dataNova)) > 0)
        return;
    // A row another user creates between the two statements is added to, not refused.
    const QString um = u"1"_s, zero = u"0"_s;
    // The new row starts with 1 in the chosen counter and 0 in the others. ON CONFLICT needs a
    // unique key on exactly these eight columns, and the SUPARCEC prefix refers to the count
    // already stored.
    c.bd().executa(
        u"INSERT INTO SUPARCEC (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, ARCEC_COMPRADOR, "
                       "ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO, ARCEC_EMITIDO, ARCEC_ATENDIDO, "
                       "ARCEC_EFET_CANC, ARCEC_N_EFET_CANC, ARCEC_TMP_ABERTO, ARCEC_TMP_ATENDIDO) VALUES ("_s +
        SqlTexto(c.gEmpresa) + u", "_s + SqlTexto(c.gUnidade) + u", "_s +
        SqlTexto(dataNova.left(4)) + u", "_s + SqlTexto(dataNova.mid(4, 2)) + u", "_s +
        SqlTexto(k.comprador) + u", "_s + SqlTexto(k.requisitante) + u", "_s +
        SqlTexto(k.commc) + u", "_s + SqlTexto(k.aplicacao) + u", "_s + (inclusao ? um : zero) +
        u", 0, 0, 0, "_s + (inclusao ? zero : um) +
        u", 0) ON CONFLICT (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, ARCEC_COMPRADOR, "
                       "ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO) DO UPDATE SET "_s +
        contador + u" = COALESCE(SUPARCEC."_s + contador + u", 0) + 1"_s);
}

// The approver is read from the requisition itself, so this must run while ARCCD_MATR_EFET still
// holds the approver. It then works out stock, unit values and the month's totals, and changes all
// affected totals in one update.
void EstornaAprovacaoRC(Contexto& c, const QString& rc, const QString& item, const QString& dataAnterior)
{
    QString aprovador;
    {
        auto rs = c.bd().consulta(u"SELECT ARCCD_MATR_EFET FROM SUPARCCD WHERE ARCCD_EMPRESA = "_s +
                                  SqlTexto(c.gEmpresa) + u" AND ARCCD_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                                  u" AND ARCCD_RC = "_s + SqlTexto(rc));
        if (rs.eof())
            return;
        aprovador = rs.texto(0);
    }
    const QString codItem = SqlTexto(item, 16);
    double estoque = 0;
    {
        auto rs = c.bd().consulta(
            u"SELECT SUM(AESTQ_QTD_ESTOQUE) AS QTDESTOQUE FROM ADMAESTQ, GRLALOCA WHERE AESTQ_EMPRESA = "_s +
            SqlTexto(c.gEmpresa) + u" AND AESTQ_UNIDADE = "_s + SqlTexto(c.gUnidade) +
            u" AND AESTQ_COD_ITEM = "_s + codItem +
            u" AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE"
                           " AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO AND ALOCA_STATUS = 'A'"_s);
        // SUM without matching rows still returns one row holding null, so eof alone would not
        // show that there is no stock.
        if (!rs.eof() && !rs.campo(0).isNull())
            estoque = ConverteNumero(c, rs.campo(0));
    }
    std::array<double, 3> unitario{0, 0, 0};
    // Guards the division below; without stock the unit values stay 0 and the totals keep their
    // amounts.
    if (estoque != 0) {
        QStringList somas;
        // Builds one sum per cost set, from ACITM_VALOR_MAP_01 to ACITM_VALOR_DBD_01 as VALOR1,
        // and likewise VALOR2 and VALOR3. In SQL one null component makes the whole sum null.
        for (const char* conjunto : {"01", "02", "03"}) {
            QStringList partes;
            for (const char* comp : {"MAP", "MOD", "CIF", "BEN", "CEP", "CEI", "CGQ", "DBD"})
                partes << u"ACITM_VALOR_%1_%2"_s.arg(QLatin1String(comp), QLatin1String(conjunto));
            somas << partes.join(u" + "_s) + u" AS VALOR"_s + QString::fromLatin1(conjunto).right(1);
        }
        auto rs = c.bd().consulta(u"SELECT "_s + somas.join(u", "_s) +
                                  u" FROM CSTACITM WHERE ACITM_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                                  u" AND ACITM_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                                  u" AND ACITM_COD_ITEM = "_s + codItem);
        // The cost columns are divided by the stock to get a unit value: 1500 over 200 in stock
        // gives 7.5.
        if (!rs.eof() && !rs.campo(0).isNull())
            for (int i = 0; i < 3; ++i)
                unitario[i] = rs.campo(i).isNull() ? 0.0 : ConverteNumero(c, rs.campo(i)) / estoque;
    }
    // Shared by the read and the update, so the totals tested are those of the row that is
    // lowered.
    const QString chave = u" WHERE ALIAP_MATRICULA = "_s + SqlTexto(aprovador) +
                          u" AND ALIAP_ANO = "_s + SqlTexto(dataAnterior.left(4)) +
                          u" AND ALIAP_MES = "_s + SqlTexto(dataAnterior.mid(4, 2));
    QStringList atribuicoes;
    {
        auto rs = c.bd().consulta(
            u"SELECT ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, ALIAP_APROV_RC_03 FROM SUPALIAP"_s + chave);
        if (rs.eof())
            return;
        for (int i = 0; i < 3; ++i) {
            const double total = rs.campo(i).isNull() ? 0.0 : ConverteNumero(c, rs.campo(i));
            // Rounded to the two decimals that are written, so the test and the subtraction use
            // the same amount. A unit value of 7.456 becomes 7.46: a total of 100 drops to 92.54,
            // while one of 5 is left alone and cannot turn negative.
            const double valor = std::round(unitario[i] * 100.0) / 100.0;
            if (!rs.campo(i).isNull() && total >= valor) {
                const QString coluna = u"ALIAP_APROV_RC_0%1"_s.arg(i + 1);
                atribuicoes << coluna + u" = "_s + coluna + u" - "_s + SqlDecimal(valor, 2);
            }
        }
    }
    // With no total to lower the SET list would be empty and the statement invalid.
    if (!atribuicoes.isEmpty())
        c.bd().executa(u"UPDATE SUPALIAP SET "_s + atribuicoes.join(u", "_s) + chave);
}

} // namespace qor::ModEstatisticaRC
