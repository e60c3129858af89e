/*
 * Seeds a test database with one consistent set of purchasing records and offers helpers to add
 * more. The constructor takes the context of the database it owns, reads the current day once,
 * then inserts people, item, company and calendar rows whose codes refer to one another. Dates are
 * offsets from that stored day: dia moves them off weekends, and ymd and dmy turn them into text.
 * No requisition exists until a test calls Requisicao. Rows with company and unit fields use 01
 * and UN01, so rows added later need the same keys to match.
 */
#pragma once
// A small purchasing plant: the bought item C (unit PC, economic lot 5, multiple 5, lead time
// 3 days, buyer CARLOS with an e-mail address, planner PAULO) with everything a new
// requisition checks (status, destination, account, fiscal class, requisitioner PCP (the user's department), the
// unit's stock application ESTOQUE); the application OBRA, closed 10 days from today, and
// SEMRC, which allows no requisitions; a calendar from 5 days back to 80 days ahead with
// weekends off; the user TESTE (name, e-mail).

#include "support/Fixture.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"

#include <QDate>

namespace qor::teste {

// Decodes as UTF-8 because literals such as "Chapa de aço" carry accents; read as Latin-1, each
// accented letter would become two characters.
inline QString S(const char* t) { return QString::fromUtf8(t); }

struct PlantaCompras {
    // Must stay declared before c and hoje: members are initialised in declaration order, and both
    // of the others are obtained through b.ctx().
    BancoTeste b;
    Contexto& c;
    // Fixed at construction, so a test that runs past midnight still works with a single day.
    QDate hoje;

    PlantaCompras() : c(b.ctx()), hoje(DataServidor(b.ctx()).date())
    {
        // The context gets the user code through Pad with width 15, while the GRLAMATR row below
        // stores the bare TESTE.
        c.gMatricula = Pad(S("TESTE"), 15);
        b.insere(S("GRLAMATR"), {{S("AMATR_MATRICULA"), S("TESTE")}, {S("AMATR_NOME"), S("Teste da Silva")},
                                 {S("AMATR_EMAIL"), S("teste@serra.com")}, {S("AMATR_ORGAO"), S("PCP")}});
        b.insere(S("GRLAMATR"), {{S("AMATR_MATRICULA"), S("CARLOS")}, {S("AMATR_NOME"), S("Carlos Menezes")},
                                 {S("AMATR_EMAIL"), S("carlos@serra.com")}});
        b.insere(S("GRLAMATR"), {{S("AMATR_MATRICULA"), S("PAULO")}, {S("AMATR_NOME"), S("Paulo Ribeiro")},
                                 {S("AMATR_EMAIL"), S("paulo@serra.com")}});
        Tabela("CMPR", "CARLOS", "Carlos");
        // MARINA is a valid code in CMPR but gets no GRLAMATR row here, so unlike CARLOS she has
        // no name or e-mail to find.
        Tabela("CMPR", "MARINA", "Marina");
        Tabela("PLNJ", "PAULO", "Paulo");
        b.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S("C")}, {S("AITCD_DESCRICAO"), S("Chapa de aço")},
                                 {S("AITCD_UNID_MEDIDA"), S("PC")}, {S("AITCD_STS_DOCUM"), S("AT")},
                                 {S("AITCD_COMMC_CODE"), S("ACO")}});
        b.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")}, {S("AITDT_COD_ITEM"), S("C")},
                                 {S("AITDT_RV_LIB"), S("01")}, {S("AITDT_PROCEDENCIA"), S("C")},
                                 {S("AITDT_COMPRADOR"), S("CARLOS")}, {S("AITDT_REV_DESC"), S("01")}});
        b.insere(S("CSTADCIT"), {{S("ADCIT_EMPRESA"), S("01")}, {S("ADCIT_UNIDADE"), S("UN01")}, {S("ADCIT_COD_ITEM"), S("C")},
                                 {S("ADCIT_DESTINO"), S("IND")}, {S("ADCIT_CONTA_REC"), S("1.1.3.01")},
                                 {S("ADCIT_CLASS_FISCAL"), S("84137080")}});
        b.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")}, {S("APEST_COD_ITEM"), S("C")},
                                 {S("APEST_PLANEJADOR"), S("PAULO")}, {S("APEST_PRZ_ENTREGA"), 3.0},
                                 {S("APEST_LT_ECONOMICO"), 5.0}, {S("APEST_LOTE_MAXIMO"), 100.0},
                                 {S("APEST_PED_MULTIPLO"), 5.0}});
        b.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")}, {S("APLICACAO_ESTQ"), S("ESTOQUE")},
                                 {S("REQUISITANTE"), S("PCP")}});
        b.insere(S("GRLASTDC"), {{S("ASTDC_CODIGO"), S("AT")}, {S("ASTDC_INATIVO"), S("N")}});
        b.insere(S("GRLADEST"), {{S("ADEST_CODIGO"), S("IND")}});
        b.insere(S("GRLAPLCO"), {{S("APLCO_EMPRESA"), S("01")}, {S("APLCO_CODIGO"), S("1.1.3.01")}});
        b.insere(S("GRLACLFI"), {{S("ACLFI_EMPRESA"), S("01")}, {S("ACLFI_UNIDADE"), S("UN01")},
                                 {S("ACLFI_CLASS_FISCAL"), S("84137080")}});
        b.insere(S("GRLAORGS"), {{S("AORGS_EMPRESA"), S("01")}, {S("AORGS_CODIGO"), S("PCP")}});
        Aplicacao("ESTOQUE", "Reposição de estoque", "N", "00000000", "S");
        // The closing date is a weekday: if day 10 is a Saturday, dia(10) gives the Monday, day
        // 12.
        Aplicacao("OBRA", "Obra da barragem", "S", dia(10).toString(S("yyyyMMdd")), "S");
        Aplicacao("SEMRC", "Sem requisições", "N", "00000000", "N");
        // The sequence number rises by one per calendar day, weekends included: 36 for day -5, 41
        // for today, 121 for day 80. Weekends differ only in carrying 000 instead of 001. As dia
        // can move up to two days on, offsets above 78 may fall outside the calendar.
        for (int i = -5; i <= 80; ++i) {
            const QDate d = hoje.addDays(i);
            const bool util = d.dayOfWeek() <= 5;
            b.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))}, {S("ACALE_DATA_SEQ"), i + 41},
                                     {S("ACALE_SEQ_PROD"), util ? S("001") : S("000")},
                                     {S("ACALE_SEQ_ADM"), util ? S("001") : S("000")}});
        }
    }

    void Tabela(const char* tabela, const char* codigo, const char* abrev)
    {
        b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S(tabela)}, {S("ATABS_CODIGO_ALFA"), S(codigo)},
                                 {S("ATABS_DESC_ABREV"), S(abrev)}});
    }

    // Writes two rows under the same code: description and closing data in GRLAAPLC, and the
    // requisition permission for unit UN01 in GRLAAPDT.
    void Aplicacao(const char* codigo, const char* descricao, const char* encerrada, const QString& encerramento,
                   const char* permiteRC)
    {
        b.insere(S("GRLAAPLC"), {{S("AAPLC_CODIGO"), S(codigo)}, {S("AAPLC_DESCRICAO"), S(descricao)},
                                 {S("AAPLC_ENCERRADA"), S(encerrada)}, {S("AAPLC_DATA_ENC"), encerramento}});
        b.insere(S("GRLAAPDT"), {{S("AAPDT_EMPRESA"), S("01")}, {S("AAPDT_UNIDADE"), S("UN01")},
                                 {S("AAPDT_APLICACAO"), S(codigo)}, {S("AAPDT_PERMITE_RC"), S(permiteRC)}});
    }

    // The first weekday at least `dias` days from today.
    QDate dia(int dias) const
    {
        // Moves forward for negative offsets too: on a Monday, dia(-1) starts at Sunday and
        // returns today. Neighbouring offsets can also give the same date, as when one lands on
        // Saturday and the next on Sunday.
        QDate d = hoje.addDays(dias);
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        return d;
    }
    QString ymd(int dias) const { return dia(dias).toString(S("yyyyMMdd")); }
    QString dmy(int dias) const { return dia(dias).toString(S("ddMMyyyy")); }

    // A requisition of item C with one instalment (approved: by approver on the given date).
    void Requisicao(const char* rc, const char* parcela, const QString& necessidade, double qtd, double atendida = 0,
                    const char* aprovador = nullptr, const char* aplicacao = "ESTOQUE")
    {
        // The header is written on the first call for a number. Further calls with the same rc add
        // instalments alone, so their aprovador and aplicacao have no effect, and the header's
        // instalment count stays 01.
        if (b.conta(S("SUPARCCD"), S("ARCCD_RC = '") + S(rc) + S("'")) == 0)
            b.insere(S("SUPARCCD"), {{S("ARCCD_EMPRESA"), S("01")}, {S("ARCCD_UNIDADE"), S("UN01")}, {S("ARCCD_RC"), S(rc)},
                                     {S("ARCCD_COD_ITEM"), S("C")}, {S("ARCCD_APLICACAO"), S(aplicacao)},
                                     {S("ARCCD_UM"), S("PC")}, {S("ARCCD_COMPRADOR"), S("CARLOS")},
                                     {S("ARCCD_REQUISITANTE"), S("PCP")}, {S("ARCCD_NRO_PARCELAS"), S("01")},
                                     {S("ARCCD_MATR_EFET"), aprovador ? S(aprovador) : QString()},
                                     {S("ARCCD_DATA_EFET"), aprovador ? ymd(-5) : S("00000000")}});
        b.insere(S("SUPARCPC"), {{S("ARCPC_EMPRESA"), S("01")}, {S("ARCPC_UNIDADE"), S("UN01")}, {S("ARCPC_RC"), S(rc)},
                                 {S("ARCPC_PARCELA"), S(parcela)}, {S("ARCPC_DATA_NEC"), necessidade},
                                 {S("ARCPC_QNT_REQ"), qtd}, {S("ARCPC_QNT_ATENDIDA"), atendida}});
    }
};

} // namespace qor::teste
