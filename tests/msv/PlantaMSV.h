/*
 * Fills a test database by direct inserts and reads it back as text that tests can compare. The
 * constructor writes the master data through Item, Roteiro and Aplicacao; a test then adds its
 * deliveries and planning events with Entrega and Evento. The rows belong together just by their
 * codes, under company 01 and unit UN01, so a caller must repeat the same item, revision, date and
 * priority wherever they refer to the same thing. Texto, Numero and Linhas read the outcome after
 * the code under test has run.
 */
#pragma once
// A small plant for the MSV tests: two items with a primary routing, applications allowed and
// not allowed for the MSV, the planning parameters, and a production calendar of two weeks.

#include "support/Fixture.h"

#include "common/base/Sql.h"

#include <QDate>
#include <initializer_list>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// GoogleTest finds PrintTo through the namespace of the argument's type, so these overloads stand
// in the global namespace with the Qt types and not in qor::teste. A list of a and b prints as [a
// | b], an empty one as [].
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(u" | "_s).toStdString() << ']'; }

namespace qor::teste {

// Takes UTF-8, so accented texts are kept, and unlike the _s suffix it also accepts a pointer
// known at run time, as Linhas needs for its queries.
inline QString S(const char* t) { return QString::fromUtf8(t); }

// Each object has its own BancoTeste, so rows written by one test do not reach the plant of
// another object.
struct PlantaMSV {
    BancoTeste banco;
    // Bound to the context inside banco, so banco must stay declared before it: members are
    // initialised in the order of declaration.
    Contexto& c = banco.ctx();

    // With comParametros false, the planning parameters, the currency entry and the stock
    // application setting are left out, while items, routings, applications and calendar are
    // written as usual. That gives a test the case of a unit without parameters.
    explicit PlantaMSV(bool comParametros = true)
    {
        banco.insereParametrosSistema();
        if (comParametros) {
            banco.insere(S("GRLAPMRP"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")},
                                         {S("OVERLAP_MSV"), S("S")}, {S("AJUSTA_DATA_MSV"), S("N")},
                                         {S("ANTECIPA_INI_MSV"), S("S")}, {S("REPLANEJA_DT_MSV"), S("N")},
                                         {S("USA_PRE_CONTR_MSV"), S("S")}});
            // The text begins with "US$" padded to five characters, the same width as the moeda
            // default in Entrega. That default is another currency, so a result shows which of the
            // two was taken.
            banco.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("PDRA")}, {S("ATABS_CODIGO_ALFA"), S("MOEDA")},
                                         {S("ATABS_DESC_ABREV"), S("US$  DOLAR")}});
            banco.insere(S("GRLAPPLN"), {{S("EMPRESA"), S("01")}, {S("UNIDADE"), S("UN01")},
                                         {S("APLICACAO_ESTQ"), S("ESTOQUE")}});
        }
        Item(S("PROD-A"), S("Produto A"), S("01"), S("P"));
        Item(S("PROD-B"), S("Produto B"), S("02"), S("P"));
        // Has procedence X and gets no routing below, unlike the two products with procedence P.
        Item(S("FANT-1"), S("Fantasma"), S("01"), S("X"));
        banco.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("P")}, {S("APROC_TIPO"), S("P")}});
        banco.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("X")}, {S("APROC_TIPO"), S("X")}});
        // PROD-A has two operations and PROD-B one, at revision 02. Both use SBCT-CORTE, so the
        // load of the two products meets in that subcentre, while SBCT-MONTAGEM serves PROD-A
        // alone. Item and revision must match those given to Item above.
        Roteiro(S("PROD-A"), S("01"), S("0010"), S("SBCT-CORTE"));
        Roteiro(S("PROD-A"), S("01"), S("0020"), S("SBCT-MONTAGEM"));
        Roteiro(S("PROD-B"), S("02"), S("0010"), S("SBCT-CORTE"));
        banco.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("C")}, {S("AEMPR_CODIGO"), S("00001")},
                                     {S("AEMPR_RAZAO_SOCIAL"), S("Cliente Um Ltda")}});
        // The last two arguments are closed and MSV allowed. ESTOQUE and CLIENTE-X are open and
        // allowed; SEM-MSV is open but not allowed, and FECHADA is allowed but closed, so each of
        // these two fails for one reason.
        Aplicacao(S("ESTOQUE"), S("Estoque de produtos"), S("N"), S("S"));
        Aplicacao(S("CLIENTE-X"), S("Pedidos do cliente X"), S("N"), S("S"));
        Aplicacao(S("SEM-MSV"), S("Sem MSV"), S("N"), S("N"));
        Aplicacao(S("FECHADA"), S("Encerrada"), S("S"), S("S"));
        // Two weeks from Monday 2 March 2026: Saturdays and Sundays are not production days.
        const QDate inicio(2026, 3, 2);
        // ACALE_DATA_SEQ counts every day from 1000 to 1013, whereas the production number is i +
        // 1 on weekdays and 000 at weekends. Friday 6 March is 005 and Monday 9 March is 008: the
        // numbers skip the weekend's places and are not consecutive. Dates outside 2 to 15 March
        // have no row.
        for (int i = 0; i < 14; ++i) {
            const QDate d = inicio.addDays(i);
            // Qt numbers the days from Monday as 1 to Sunday as 7, so below 6 means Monday to
            // Friday.
            const bool util = d.dayOfWeek() < 6;
            banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))}, {S("ACALE_DATA_SEQ"), 1000 + i},
                                         {S("ACALE_SEQ_PROD"), util ? QString::number(i + 1).rightJustified(3, QLatin1Char('0')) : S("000")},
                                         {S("ACALE_SEQ_ADM"), util ? QString::number(i + 1).rightJustified(3, QLatin1Char('0')) : S("000")}});
        }
    }

    void Item(const QString& codigo, const QString& descricao, const QString& rev, const QString& proc)
    {
        banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), codigo}, {S("AITCD_DESCRICAO"), descricao},
                                     {S("AITCD_UNID_MEDIDA"), S("PC")}});
        banco.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")},
                                     {S("AITDT_COD_ITEM"), codigo}, {S("AITDT_RV_LIB"), rev},
                                     {S("AITDT_PROCEDENCIA"), proc}});
    }

    // The times are the same for each operation, so expected figures depend on the number of
    // operations: PROD-A's two give 3.0 for AFOSC_PREPARACAO and 4.0 for AFOSC_EXECUCAO in sum.
    void Roteiro(const QString& item, const QString& rev, const QString& operacao, const QString& subcentro)
    {
        banco.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), item}, {S("AFOSC_REV_ITEM"), rev}, {S("AFOSC_REV_FO"), S("01")},
                                     {S("AFOSC_OPERACAO"), operacao}, {S("AFOSC_PRIO_SCT"), S("00")},
                                     {S("AFOSC_SUBCENTRO"), subcentro}, {S("AFOSC_PREPARACAO"), 1.5},
                                     {S("AFOSC_EXECUCAO"), 2.0}, {S("AFOSC_LT_PRODUCAO"), 10.0},
                                     {S("AFOSC_NRO_OPERADOR"), S("001")}});
    }

    // Writes the application and its settings for the unit. Its customer is 00001, the company
    // that the constructor inserts.
    void Aplicacao(const QString& codigo, const QString& descricao, const QString& encerrada, const QString& msv)
    {
        banco.insere(S("GRLAAPLC"), {{S("AAPLC_CODIGO"), codigo}, {S("AAPLC_DESCRICAO"), descricao},
                                     {S("AAPLC_ABREVIADA"), codigo}, {S("AAPLC_ENCERRADA"), encerrada},
                                     {S("AAPLC_TIPO_EMPR"), S("C")}, {S("AAPLC_COD_EMPR"), S("00001")},
                                     {S("AAPLC_DATA_CAD"), S("20250110")}, {S("AAPLC_STATUS"), S("A")}});
        banco.insere(S("GRLAAPDT"), {{S("AAPDT_EMPRESA"), S("01")}, {S("AAPDT_UNIDADE"), S("UN01")},
                                     {S("AAPDT_APLICACAO"), codigo}, {S("AAPDT_CENTRO"), S("CC-100")},
                                     {S("AAPDT_PERMITE_MSV"), msv}, {S("AAPDT_PERMITE_OP"), S("S")},
                                     {S("AAPDT_PERMITE_PED"), S("N")}, {S("AAPDT_PERMITE_RC"), S("N")},
                                     {S("AAPDT_PERMITE_OC"), S("N")}});
    }

    // A header and a delivery written directly (as another writer or the MRP run left them).
    void Entrega(const QString& aplicacao, const QString& produto, const QString& rev, const QString& contratual,
                 const QString& prioridade, double qtd, const QString& status = S(" "),
                 const QString& statusCM = S(" "), const QString& primEvento = S("0000000000"),
                 double entregue = 0, const QString& moeda = S("EUR  "), const QString& opcao = S("S"))
    {
        // The header is written once per application, product and revision, so further deliveries
        // share it. Its customer 00077 differs from the application's 00001, which lets a test see
        // where a customer code came from.
        if (banco.conta(S("VNDAMSVN"), S("AMSVN_APLICACAO = ") + SqlTexto(aplicacao) + S(" AND AMSVN_PRODUTO = ") +
                                           SqlTexto(produto) + S(" AND AMSVN_REV = ") + SqlTexto(rev)) == 0)
            banco.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_UNIDADE"), S("UN01")},
                                         {S("AMSVN_APLICACAO"), aplicacao}, {S("AMSVN_PRODUTO"), produto},
                                         {S("AMSVN_REV"), rev}, {S("AMSVN_TIPO_EMP"), S("C")},
                                         {S("AMSVN_CLIENTE"), S("00077")}, {S("AMSVN_RESPONSAVEL"), S("02")},
                                         {S("AMSVN_AFM"), S("AFM-1")}, {S("AMSVN_COD_PROJETO"), S("PROJ-9")}});
        // One argument fills several columns: qtd goes to the original and the ENC quantity,
        // contratual to three dates, and opcao to all five planning options. With qtd 10 and
        // entregue 4 the row holds 10, 10 and 4. No check is made for an existing delivery with
        // the same key.
        banco.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")}, {S("AMSET_UNIDADE"), S("UN01")},
                                     {S("AMSET_APLICACAO"), aplicacao}, {S("AMSET_PRODUTO"), produto},
                                     {S("AMSET_REV"), rev}, {S("AMSET_ENTRE_CONT"), contratual},
                                     {S("AMSET_PRIORIDADE"), prioridade}, {S("AMSET_QTD_ORIGINAL"), qtd},
                                     {S("AMSET_QTD_ENC"), qtd}, {S("AMSET_QTD_ENTREGUE"), entregue},
                                     {S("AMSET_ENTREG_PREV"), contratual}, {S("AMSET_INICIO_PROJ"), contratual},
                                     {S("AMSET_MOEDA"), moeda}, {S("AMSET_FLAGS"), status},
                                     {S("AMSET_PRIM_EVENTO"), primEvento}, {S("AMSET_OVER_LAPYNG"), opcao},
                                     {S("AMSET_AJUSTA_DATA"), opcao}, {S("AMSET_ANTECIPA_INI"), opcao},
                                     {S("AMSET_REPLANEJA_DT"), opcao}, {S("AMSET_USA_PREV_CON"), opcao},
                                     {S("AMSET_FLAGS_CM"), statusCM}});
    }

    // One planning event of a delivery of PROD-A rev 01 in ESTOQUE on 20260305, priority 9.
    void Evento(const QString& numero, const QString& superior, int inferior, int nivel, double estrut,
                const QString& contratual = S("20260305"), const QString& prioridade = S("9"))
    {
        // The defaults match a delivery made with Entrega for ESTOQUE, PROD-A, 01, 20260305 and
        // priority 9; nothing here checks that it exists. The three quantities 1, 1 and 7 are
        // fixed, and AMSET_PRIM_EVENTO of the delivery is left as Entrega wrote it.
        banco.insere(S("PLNAEVEN"), {{S("AEVEN_EMPRESA"), S("01")}, {S("AEVEN_UNIDADE"), S("UN01")},
                                     {S("AEVEN_NUM_EVENTO"), numero}, {S("AEVEN_APLICACAO"), S("ESTOQUE")},
                                     {S("AEVEN_PRODUTO"), S("PROD-A")}, {S("AEVEN_REV_PRODUTO"), S("01")},
                                     {S("AEVEN_DAT_ENT_P"), contratual}, {S("AEVEN_PRIORIDADE"), prioridade},
                                     {S("AEVEN_P_SUPERIOR"), superior}, {S("AEVEN_P_INFERIOR"), inferior},
                                     {S("AEVEN_NIVEL"), nivel}, {S("AEVEN_QTD_ESTRUT"), estrut},
                                     {S("AEVEN_QTD_BRUTA"), 1.0}, {S("AEVEN_QTD_ALOCAR"), 1.0},
                                     {S("AEVEN_QTD_NEC"), 7.0}});
    }

    // Keeps trailing blanks, unlike Linhas, so a comparison must allow for padded columns.
    QString Texto(const QString& sql) { return banco.valor(sql).toString(); }
    // A null value also gives 0, so a zero from here does not prove that a zero was stored.
    double Numero(const QString& sql) { return banco.valor(sql).toDouble(); }
    // The rows of these reads, one text each: texts without their trailing blanks, numbers with
    // four decimals, fields joined by "|".
    QStringList Linhas(std::initializer_list<const char*> leituras)
    {
        // The rows of the reads follow one another without a separator, and a read without rows
        // adds nothing. Each query needs its own ORDER BY if the expected list depends on the
        // order.
        QStringList r;
        for (const char* sql : leituras)
            for (auto rs = c.bd().consulta(S(sql)); !rs.eof(); rs.proximo()) {
                // The type of the value decides the form, so whole numbers get decimals too: a row
                // with 20260305 as text, SBCT-CORTE and the numbers 2 and 1.5 becomes
                // "20260305|SBCT-CORTE|2.0000|1.5000".
                QStringList l;
                for (int i = 0; i < rs.totalCampos(); ++i)
                    l << (rs.campo(i).typeId() == QMetaType::QString ? rs.texto(i).trimmed()
                                                                     : QString::number(rs.campo(i).toDouble(), 'f', 4));
                r << l.join(S("|"));
            }
        return r;
    }
    // The demand summary's read for Linhas.
    static constexpr const char* kResumoDemanda =
        "SELECT DATA, SUBCENTRO, HORAS_EXECUCAO, HORAS_PREPARACAO, VALIDAS, LINHAS FROM DEMANDAMSVDIA ORDER BY 1, 2";
};

} // namespace qor::teste
