// The list of open deliveries, the copy of the MSV and the master-plan versions, as functions.

#include "PlantaMSV.h"
#include "../schema/ResumoDemanda.h"

#include "mps/msv/ConsultasMSV.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;
namespace M = qor::ModMSV;

namespace {

// Dates are typed as ddMMyyyy and an empty one leaves that end of the range open. Both product
// bounds go through Pad to 16, the width of the product code, and default to blank and
// kProdutoFinal, so a bare Filtro() limits nothing and the tests name just the bound they are
// about.
M::FiltroEntregas Filtro(const QString& ini = {}, const QString& fim = {}, const QString& pIni = {},
                         const QString& pFim = M::kProdutoFinal)
{
    return {ini, fim, Pad(pIni, 16), Pad(pFim, 16)};
}

// Flattens each listed delivery to "product/date/application/quantity", in the order the callback
// receives them, so one comparison checks content and sorting together. The codes are trimmed
// because the cells may carry padding. A trailing "!" marks a row with l.aberto <= 0, the
// condition behind the red rows.
QStringList Lista(PlantaMSV& p, const M::FiltroEntregas& f)
{
    QStringList r;
    M::LeEntregasAbertas(p.c, f, [&](const M::LinhaEntregaAberta& l) {
        r << (l.celulas[M::ceProduto].trimmed() + QLatin1Char('/') + l.celulas[M::ceEntrega] + QLatin1Char('/') +
              l.celulas[M::ceAplicacao].trimmed() + QLatin1Char('/') + l.celulas[M::ceQuantidade] +
              (l.aberto <= 0 ? u"!"_s : QString()));
    });
    return r;
}

} // namespace

TEST(EntregasAbertas, FiltrosStatusJuncoesEOrdem)
{
    PlantaMSV p;
    // Inserted out of order on purpose: PROD-B comes before PROD-A, and the 6 March rows before
    // the 5 March one, so the expected list proves the sorting and not the insertion order.
    p.Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260305"), S("9"), 1234.5);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260306"), S("9"), 10);
    // Ordered 10 and delivered 12, so the open quantity is 10 - 12 = -2, shown as "-2,00!". The
    // status is R, so an over-delivered row stays listed until its status closes it.
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260306"), S("9"), 10, S("R"), S(" "), S("0000000000"), 12);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10, S("A"));
    // F and E are the closed statuses. Their dates, 9 and 10 March, pass an open filter, so it is
    // the status alone that keeps these two rows off the list.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260309"), S("9"), 10, S("F"));
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260310"), S("9"), 10, S("E"));
    // A delivery whose item is unknown is not listed.
    p.Entrega(S("ESTOQUE"), S("SEM-ITEM"), S("01"), S("20260305"), S("9"), 10);

    // Product, planned date, application; closed deliveries never; delivered beyond: red.
    EXPECT_EQ(Lista(p, Filtro()), (QStringList{S("PROD-A/05/03/2026/ESTOQUE/10,00"), S("PROD-A/06/03/2026/CLIENTE-X/-2,00!"),
                                               S("PROD-A/06/03/2026/ESTOQUE/10,00"), S("PROD-B/05/03/2026/ESTOQUE/1.234,50")}));
    // One end of the date range open; product bounds inclusive.
    EXPECT_EQ(Lista(p, Filtro(S("06032026"))).size(), 2);
    // Up to 5 March and including that day: PROD-A and PROD-B have one listed delivery each, hence
    // 2.
    EXPECT_EQ(Lista(p, Filtro({}, S("05032026"))).size(), 2);
    EXPECT_EQ(Lista(p, Filtro({}, {}, S("PROD-B"), S("PROD-B"))), QStringList{S("PROD-B/05/03/2026/ESTOQUE/1.234,50")});
    EXPECT_TRUE(Lista(p, Filtro(S("07032026"), S("08032026"))).isEmpty());

    // The hidden columns: revision, customer, contractual date, priority, sort values.
    QList<QStringList> linhas;
    // Reads the raw cells instead of going through Lista, which shows just four of them.
    M::LeEntregasAbertas(p.c, Filtro({}, {}, S("PROD-B"), S("PROD-B")),
                         [&](const M::LinhaEntregaAberta& l) { linhas << l.celulas; });
    ASSERT_EQ(linhas.size(), 1);
    // mid() without a length takes everything from ceRevisao to the end, so this pins the order
    // and the number of the hidden columns too. The last two are sort values: 20260305 and 1234.50
    // stand for the displayed 05/03/2026 and 1.234,50, which would not sort correctly as text.
    EXPECT_EQ(linhas[0].mid(M::ceRevisao),
              (QStringList{S("02"), S("C"), S("00077"), S("20260305"), S("9"), S("20260305"), S("1234.50")}));

    // A code typed with an apostrophe cannot break the statement.
    EXPECT_NO_THROW(Lista(p, Filtro({}, {}, S("PROD'A"))));
}

TEST(EntregasAbertas, LinhasDoRelatorio)
{
    // The codes are passed already padded, to 15 and 16. With one blank after each, the product
    // starts at 15 + 1 = 16 and the description at 16 + 16 + 1 = 33, the offsets checked below.
    const QString l = M::LinhaRelatorioEntregas(Pad(S("ESTOQUE"), 15), Pad(S("PROD-A"), 16), S("Produto A"),
                                                S("05/03/2026"), S("1.234,50"));
    EXPECT_EQ(l.size(), 120);
    EXPECT_EQ(l.mid(0, 7), S("ESTOQUE"));
    EXPECT_EQ(l.mid(16, 6), S("PROD-A"));
    EXPECT_EQ(l.mid(33, 9), S("Produto A"));
    // The date fills columns 91 to 100, which leaves 19 characters for the quantity, set against
    // the right edge of the 120.
    EXPECT_EQ(l.mid(91, 10), S("05/03/2026"));
    EXPECT_TRUE(l.endsWith(S(" 1.234,50")));
    // The headings must be as wide as the lines, or the titles no longer stand over their columns.
    EXPECT_EQ(M::kTitulosRelatorioEntregas.size(), 120);

    struct Caso {
        const char *ini, *fim, *esperado;
    };
    // The date part fills 39 characters whichever form it takes, so "PRODUTO DE:" starts in the
    // same column: "ENTREGA DE: 01/03/2026 ATÉ 31/03/2026" is 37 long plus 2 blanks, "ENTREGA ATÉ:
    // 05/03/2026" is 23 plus 16. With both dates empty the part is left out altogether and the
    // line starts with the product.
    const Caso casos[] = {
        {"01032026", "31032026", "ENTREGA DE: 01/03/2026 ATÉ 31/03/2026  PRODUTO DE: A ATÉ Z"},
        {"01032026", "", "ENTREGA A PARTIR DE: 01/03/2026        PRODUTO DE: A ATÉ Z"},
        {"", "05032026", "ENTREGA ATÉ: 05/03/2026                PRODUTO DE: A ATÉ Z"},
        {"", "31032026", "ENTREGA ATÉ: 31/03/2026                PRODUTO DE: A ATÉ Z"},
        {"", "", "PRODUTO DE: A ATÉ Z"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(M::LinhaFiltroRelatorio(S(k.ini), S(k.fim), S("A"), S("Z")), S(k.esperado));
}

TEST(CopiaMSV, SomaPorProdutoERevisaoECopia)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    // Three deliveries of PROD-A rev 01 in the range, whatever their statuses: 10 + 20 + 5.5.
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260302"), S("9"), 10, S("F"), S(" "), S("0000000000"), 0, S("EUR  "));
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260303"), S("9"), 20, S("R"));
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260303"), S("1"), 5.5, S("E"));
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260320"), S("9"), 1000); // outside the range
    p.Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260304"), S("9"), 7);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260303"), S("9"), 99);     // another application
    // The target already has PROD-B rev 02: that row is refused, the other copied.
    p.Entrega(S("SEM-MSV"), S("PROD-B"), S("02"), S("20260301"), S("9"), 1);
    // A whole first sum must not turn the sums after it into whole numbers.
    p.Entrega(S("CLIENTE-X"), S("FANT-1"), S("01"), S("20260304"), S("9"), 3);

    // Revisions run from blank to ZZ and the dates from 1 to 10 March, so the delivery of 1000 on
    // 20 March stays out of the sum.
    M::FiltroCopia f{Pad(S("CLIENTE-X"), 15), Pad(QString(), 16), Pad(M::kProdutoFinal, 16), S("  "), S("ZZ"),
                     S("01032026"), S("10032026")};
    QList<M::LinhaCopia> linhas = M::LeOrigemCopia(p.c, f);
    ASSERT_EQ(linhas.size(), 3);
    // Rows come by product, so FANT-1 is first. takeFirst() also removes it: from here on
    // linhas[0] is PROD-A and linhas[1] is PROD-B.
    EXPECT_EQ(linhas.takeFirst().produto.trimmed(), S("FANT-1"));
    EXPECT_EQ(linhas[0].produto.trimmed() + linhas[0].revisao, S("PROD-A01"));
    EXPECT_DOUBLE_EQ(linhas[0].quantidade, 35.5);
    EXPECT_EQ(linhas[0].descricao.trimmed(), S("Produto A"));
    EXPECT_EQ(M::NumeroTela(linhas[0].quantidade, 3), S("35,500"));
    EXPECT_DOUBLE_EQ(linhas[1].quantidade, 7);

    const M::PadroesEntrega opcoes = M::OpcoesMRP(p.c);
    const QString d = S("20260311");
    EXPECT_EQ(M::CopiaProdutoMSV(p.c, f.aplicacao, S("SEM-MSV"), linhas[0].produto, linhas[0].revisao,
                                 linhas[0].quantidade, d, opcoes),
              M::ResultadoCopia::Copiado);
    // The refusal comes back as a result, not as an exception or a message box; the msgs check at
    // the end relies on that.
    EXPECT_EQ(M::CopiaProdutoMSV(p.c, f.aplicacao, S("SEM-MSV"), linhas[1].produto, linhas[1].revisao,
                                 linhas[1].quantidade, d, opcoes),
              M::ResultadoCopia::JaPossuiMSV);
    // A second copy of the same row: the header now exists.
    EXPECT_EQ(M::CopiaProdutoMSV(p.c, f.aplicacao, S("SEM-MSV"), linhas[0].produto, linhas[0].revisao, 1, d, opcoes),
              M::ResultadoCopia::JaPossuiMSV);

    // Shared tail of the queries below. They read a single value, so the count of 1 is checked
    // first: three source deliveries must become one, not three.
    const QString onde = S(" FROM VNDAMSET WHERE AMSET_APLICACAO = 'SEM-MSV' AND AMSET_PRODUTO = 'PROD-A'");
    EXPECT_EQ(p.banco.conta(S("VNDAMSET"), S("AMSET_APLICACAO = 'SEM-MSV' AND AMSET_PRODUTO = 'PROD-A'")), 1);
    EXPECT_DOUBLE_EQ(p.Numero(S("SELECT AMSET_QTD_ORIGINAL") + onde), 35.5);
    EXPECT_DOUBLE_EQ(p.Numero(S("SELECT AMSET_QTD_ENC") + onde), 35.5);
    // The contractual date, the planned date and the project start all take the date given to the
    // copy, followed by priority 0: 20260311 three times and then "0". The source priorities 9 and
    // 1 are not carried over.
    EXPECT_EQ(p.Texto(S("SELECT AMSET_ENTRE_CONT || AMSET_ENTREG_PREV || AMSET_INICIO_PROJ || AMSET_PRIORIDADE") + onde),
              S("2026031120260311202603110"));
    // The brackets make the blank flags visible: the source statuses F, R and E do not reach the
    // copy. The currency does, EUR being that of the first source delivery.
    EXPECT_EQ(p.Texto(S("SELECT '[' || AMSET_FLAGS || AMSET_FLAGS_CM || ']' || AMSET_PRIM_EVENTO || AMSET_MOEDA") + onde),
              S("[  ]0000000000EUR  "));
    EXPECT_EQ(p.Texto(S("SELECT AMSET_OVER_LAPYNG || AMSET_AJUSTA_DATA || AMSET_ANTECIPA_INI || AMSET_REPLANEJA_DT || "
                        "AMSET_USA_PREV_CON") + onde),
              S("SNSNS"));
    EXPECT_DOUBLE_EQ(p.Numero(S("SELECT AMSET_QTD_ENTREGUE") + onde), 0);
    // The header carries the source header's customer, responsible, AFM and project.
    EXPECT_EQ(p.Texto(S("SELECT AMSVN_TIPO_EMP || AMSVN_CLIENTE || AMSVN_RESPONSAVEL || TRIM(AMSVN_AFM) || "
                        "TRIM(AMSVN_COD_PROJETO) FROM VNDAMSVN WHERE AMSVN_APLICACAO = 'SEM-MSV' AND AMSVN_PRODUTO = 'PROD-A'")),
              S("C0007702AFM-1PROJ-9"));
    // PROD-A's routing has two operations, so its one new delivery produces two demand rows in the
    // period of the copy date.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("APLICACAO = 'SEM-MSV' AND PERIODO = '20260311'")), 2);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(CopiaMSV, FalhaDeUmaLinhaNaoDeixaCabecalho)
{
    PlantaMSV p;
    MensagensGravadas msgs;
    p.Entrega(S("CLIENTE-X"), S("PROD-A"), S("01"), S("20260302"), S("9"), 10);
    // The refusal is set on the delivery table, not on the header table, so the copy fails at the
    // delivery and the header count below shows whether a header outlived it.
    p.banco.recusa(S("RECUSA"), S("VNDAMSET"), S("INSERT"), S("NEW.AMSET_APLICACAO = 'ESTOQUE'"));
    EXPECT_THROW(M::CopiaProdutoMSV(p.c, S("CLIENTE-X"), S("ESTOQUE"), S("PROD-A"), S("01"), 10, S("20260311"),
                                    M::OpcoesMRP(p.c)),
                 plat::Erro);
    // A header left behind would do lasting harm: the next attempt would answer JaPossuiMSV and
    // the product could no longer be copied to that application.
    EXPECT_EQ(p.banco.conta(S("VNDAMSVN"), S("AMSVN_APLICACAO = 'ESTOQUE'")), 0);
}

namespace {

// A source application with five product revisions to copy (one without routing), a target
// that already has one of them, and a second target alike for the row-by-row copy.
struct PlantaCopia : PlantaMSV {
    // The two targets must start out alike, since the tests compare what different copy paths
    // write into them. FANT-1 is the product without routing, and PROD-D brings a second currency
    // and two operations in the same subcentre.
    PlantaCopia()
    {
        Item(S("PROD-C"), S("Produto C"), S("01"), S("P"));
        Item(S("PROD-D"), S("Produto D"), S("03"), S("P"));
        Roteiro(S("PROD-C"), S("01"), S("0010"), S("SBCT-MONTAGEM"));
        Roteiro(S("PROD-D"), S("03"), S("0010"), S("SBCT-CORTE"));
        Roteiro(S("PROD-D"), S("03"), S("0020"), S("SBCT-CORTE"));
        Aplicacao(S("CLIENTE-Y"), S("Pedidos do cliente Y"), S("N"), S("S"));
        for (const char* prod : {"PROD-A", "PROD-C", "FANT-1"})
            Entrega(S("CLIENTE-X"), S(prod), S("01"), S("20260303"), S("9"), 12.5);
        Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260304"), S("9"), 7);
        Entrega(S("CLIENTE-X"), S("PROD-D"), S("03"), S("20260305"), S("9"), 4, S("R"), S(" "), S("0000000000"), 0, S("US$  "));
        // Entrega also leaves the header of the delivery, which is what makes the copy of PROD-B
        // refuse in both targets.
        for (const char* alvo : {"ESTOQUE", "CLIENTE-Y"})
            Entrega(S(alvo), S("PROD-B"), S("02"), S("20260301"), S("9"), 1);
    }
    // Six rows by product: FANT-1, PROD-A, PROD-B, PROD-C, PROD-D, and PROD-A again at the end.
    // The tests count on these positions.
    QList<M::LinhaCopia> Origem()
    {
        const M::FiltroCopia f{Pad(S("CLIENTE-X"), 15), Pad(QString(), 16), Pad(M::kProdutoFinal, 16), S("  "), S("ZZ"),
                               S("01032026"), S("10032026")};
        QList<M::LinhaCopia> l = M::LeOrigemCopia(c, f);
        l.append(l.at(1)); // PROD-A twice: its second copy finds the header of the first
        return l;
    }
    // What a copy wrote into the target, without the target's code.
    QStringList Escrito(const QString& alvo)
    {
        const QByteArray a = SqlTexto(alvo).toUtf8();
        // The application appears in the WHERE but not among the selected columns, so the rows of
        // two targets can be compared as they are. The ORDER BY removes any difference in the
        // order of writing.
        const QByteArray cab = "SELECT AMSVN_PRODUTO, AMSVN_REV, AMSVN_TIPO_EMP, AMSVN_CLIENTE, AMSVN_RESPONSAVEL, AMSVN_AFM,"
                               " AMSVN_COD_PROJETO, AMSVN_DATA_CAD FROM VNDAMSVN WHERE AMSVN_APLICACAO = " + a + " ORDER BY 1, 2";
        const QByteArray ent = "SELECT AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_QTD_ORIGINAL,"
                               " AMSET_QTD_ENC, AMSET_ENTREG_PREV, AMSET_INICIO_PROJ, AMSET_MOEDA, AMSET_FLAGS, AMSET_PRIM_EVENTO,"
                               " AMSET_OVER_LAPYNG, AMSET_USA_PREV_CON FROM VNDAMSET WHERE AMSET_APLICACAO = " + a + " ORDER BY 1, 2, 3";
        const QByteArray dem = "SELECT PRODUTO, REVISAO, PERIODO, OPERACAO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR"
                               " FROM DEMANDAMSV WHERE APLICACAO = " + a + " ORDER BY 1, 2, 3, 4, 5";
        // constData() points into the three arrays, so they have to stay named locals until Linhas
        // returns.
        return Linhas({cab.constData(), ent.constData(), dem.constData()});
    }
};

// Pairs each product with the note the copy left on its row, so two runs can be compared by
// outcome as well as by what they stored.
QStringList Notas(const QList<M::LinhaCopia>& l)
{
    QStringList r;
    for (const M::LinhaCopia& x : l)
        r << x.produto.trimmed() + QLatin1Char('=') + x.nota;
    return r;
}

} // namespace

TEST(CopiaMSV, ListaEmLoteGravaOMesmoQueLinhaALinha)
{
    PlantaCopia p;
    MensagensGravadas msgs;
    const QString d = S("20260311");
    // The list whole (more than a few rows: one batch) into ESTOQUE; the same list a few rows
    // at a time (each row through the single-delivery path) into CLIENTE-Y.
    QList<M::LinhaCopia> lote = p.Origem();
    ASSERT_GT(lote.size(), 3);
    int gravacoesDaDemanda = 0;
    // The lambda holds a reference to a local counter, so the observer is removed right after the
    // batch. That also keeps the writes of the second copy out of the count.
    p.c.bd().observaComandos([&](const QString& sql, const QVector<QVariant>&, bool escrita) {
        gravacoesDaDemanda += escrita && sql.contains(S("INTO DEMANDAMSV "));
    });
    EXPECT_EQ(M::CopiaProdutosMSV(p.c, S("CLIENTE-X"), S("ESTOQUE"), d, lote), QString());
    p.c.bd().observaComandos({});
    // One statement for the five demand rows shows that the batch path ran; row by row there would
    // be several.
    EXPECT_EQ(gravacoesDaDemanda, 1);

    QList<M::LinhaCopia> umaAUma = p.Origem();
    QList<M::LinhaCopia> notas;
    for (qsizetype i = 0; i < umaAUma.size(); i += 3) {
        // The copy writes its notes into the list it is given, so each slice needs a variable of
        // its own, gathered into notas afterwards. Six rows make slices 0-2 and 3-5, which puts
        // PROD-A and its repeat in different calls.
        QList<M::LinhaCopia> parte = umaAUma.mid(i, 3);
        EXPECT_EQ(M::CopiaProdutosMSV(p.c, S("CLIENTE-X"), S("CLIENTE-Y"), d, parte), QString());
        notas << parte;
    }
    EXPECT_EQ(Notas(lote), Notas(notas));
    EXPECT_EQ(Notas(lote).filter(M::kMsgJaPossuiMSV).size(), 2); // PROD-B there, PROD-A's second row
    const QStringList escrito = p.Escrito(S("ESTOQUE"));
    // The demand rows are PROD-A 2, PROD-C 1 and PROD-D 2. FANT-1 has no routing, and PROD-B's
    // existing delivery came from the fixture, which wrote no demand.
    EXPECT_EQ(escrito.size(), 5 + 5 + 5); // PROD-B's and four new headers and deliveries, five operations
    EXPECT_EQ(escrito, p.Escrito(S("CLIENTE-Y")));
    EXPECT_EQ(LinhasResumo(p.banco, true), LinhasResumo(p.banco, false));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(CopiaMSV, LoteRecusadoCopiaLinhaALinhaAteARecusa)
{
    PlantaCopia p;
    MensagensGravadas msgs;
    // The fourth row (PROD-C) refused: the batch is undone and its rows copied again one at a
    // time, those before the refused one kept, as row by row.
    p.banco.recusa(S("RECUSA"), S("VNDAMSET"), S("INSERT"), S("NEW.AMSET_PRODUTO = 'PROD-C'"));
    QList<M::LinhaCopia> linhas = p.Origem();
    // Guards the premise of the test: were the order to change, the refusal would hit another row
    // and the expected survivors would be wrong.
    ASSERT_EQ(linhas.at(3).produto.trimmed(), S("PROD-C"));
    EXPECT_THROW(M::CopiaProdutosMSV(p.c, S("CLIENTE-X"), S("ESTOQUE"), S("20260311"), linhas), plat::Erro);
    // FANT-1 and PROD-A are the copied rows and PROD-B was there before. PROD-D is missing because
    // the copying stops at the refused row.
    EXPECT_EQ(p.Linhas({"SELECT AMSVN_PRODUTO FROM VNDAMSVN WHERE AMSVN_APLICACAO = 'ESTOQUE' ORDER BY 1"}),
              QStringList({S("FANT-1"), S("PROD-A"), S("PROD-B")}));
    // Both demand rows are PROD-A's. More would mean that something of the undone batch remained.
    EXPECT_EQ(p.banco.conta(S("DEMANDAMSV"), S("APLICACAO = 'ESTOQUE'")), 2);
    EXPECT_EQ(LinhasResumo(p.banco, true), LinhasResumo(p.banco, false));
}

TEST(VersaoPM, GravadaListadaEExcluida)
{
    PlantaMSV p;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10);
    // Ordered 10 and delivered 10, so nothing is open, yet the status R keeps it in the version:
    // membership goes by status, not by the open quantity.
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("1"), 10, S("R"), S(" "), S("0000000000"), 10);
    p.Entrega(S("CLIENTE-X"), S("PROD-B"), S("02"), S("20260303"), S("9"), 4);
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260309"), S("9"), 10, S("F"));

    M::FiltroVersao f{QString(), QString(), Pad(QString(), 16), Pad(M::kProdutoFinal, 16), Pad(S("V1"), 10)};
    EXPECT_FALSE(M::BuscaVersao(p.c, f.codigoVersao).existe);
    // The last argument picks the source: false reads the current deliveries, true the rows saved
    // under f.codigoVersao.
    const QList<M::LinhaVersao> abertas = M::LeEntregasVersao(p.c, f, false);
    // Planned date, then priority; closed deliveries are not in a version.
    ASSERT_EQ(abertas.size(), 3);
    EXPECT_EQ(abertas[0].produto.trimmed(), S("PROD-B"));
    // The priorities are text and "+" joins them: "1" then "9" gives "19", which proves the order
    // within 5 March.
    EXPECT_EQ(abertas[1].prioridade + abertas[2].prioridade, S("19"));
    EXPECT_EQ(abertas[1].aberto(), 0);

    ASSERT_TRUE(M::GravaVersao(p.c, S("V1"), abertas, S("20260301"), S("0930")));
    // An existing code is refused, not overwritten. The date and hour read below are still those
    // of the first save.
    EXPECT_FALSE(M::GravaVersao(p.c, S("V1"), abertas, S("20260302"), S("1000")));
    EXPECT_EQ(p.banco.conta(S("VERSAOPMMPS")), 3);
    // DISTINCT folds the three rows into one, so this also proves that they share the same
    // heading: code padded to 10, date 20260301, hour 0930, eight zeros in DATAATUAL, and the
    // user.
    EXPECT_EQ(p.Texto(S("SELECT DISTINCT CODIGOVERSAO || '|' || DATAVERSAO || HORAVERSAO || DATAATUAL || TRIM(CODIGOMATRICULA) FROM VERSAOPMMPS")),
              S("V1        |20260301093000000000TESTE"));
    const M::Versao v = M::BuscaVersao(p.c, S("V1"));
    EXPECT_TRUE(v.existe);
    EXPECT_EQ(v.data + v.hora, S("202603010930"));
    EXPECT_EQ(M::LinhaVersaoRelatorio(S("V1        "), v, QDateTime()), S("VERSÃO DO PLANO MESTRE V1         GRAVADA EM 01/03/2026 AS 09:30"));
    // With a blank version code the line gives the moment passed in, without "GRAVADA".
    EXPECT_EQ(M::LinhaVersaoRelatorio(S("  "), M::Versao{}, QDateTime(QDate(2026, 3, 2), QTime(8, 5))),
              S("VERSÃO DO PLANO MESTRE EM 02/03/2026 AS 08:05"));

    // The saved version is listed as saved, whatever the deliveries now are.
    p.banco.bd().executa(S("UPDATE VNDAMSET SET AMSET_QTD_ENC = 999"));
    const QList<M::LinhaVersao> gravada = M::LeEntregasVersao(p.c, f, true);
    ASSERT_EQ(gravada.size(), 3);
    EXPECT_EQ(gravada[2].qtdEncomendada, 10);
    // Raising the lower bound to PROD-B leaves one of the three saved rows: the product filter
    // applies to a saved version too.
    M::FiltroVersao soB = f;
    soB.produtoInicial = Pad(S("PROD-B"), 16);
    EXPECT_EQ(M::LeEntregasVersao(p.c, soB, true).size(), 1);
    // The pick list of versions names the user who saved it.
    auto rs = p.banco.bd().consulta(M::SqlVersoes(p.c));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.texto(S("NOME")).trimmed(), S("TESTE"));

    M::ExcluiVersao(p.c, S("V1"));
    EXPECT_EQ(p.banco.conta(S("VERSAOPMMPS")), 0);
    EXPECT_FALSE(M::BuscaVersao(p.c, S("V1")).existe);
}

TEST(VersaoPM, GravadaInteiraOuNada)
{
    PlantaMSV p;
    p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260305"), S("9"), 10);
    p.Entrega(S("ESTOQUE"), S("PROD-B"), S("02"), S("20260306"), S("9"), 10);
    M::FiltroVersao f{QString(), QString(), Pad(QString(), 16), Pad(M::kProdutoFinal, 16), Pad(S("V2"), 10)};
    const QList<M::LinhaVersao> linhas = M::LeEntregasVersao(p.c, f, false);
    // PROD-A, planned a day earlier, is accepted by the database, so a count of 0 afterwards means
    // that nothing of a half-saved version stays.
    p.banco.recusa(S("RECUSA"), S("VERSAOPMMPS"), S("INSERT"), S("NEW.PRODUTO = 'PROD-B'"));
    EXPECT_THROW(M::GravaVersao(p.c, S("V2"), linhas, S("20260301"), S("0930")), plat::Erro);
    EXPECT_EQ(p.banco.conta(S("VERSAOPMMPS")), 0);
    // A code with an apostrophe is stored with a blank in its place.
    p.banco.retiraRecusa(S("RECUSA"), S("VERSAOPMMPS"));
    ASSERT_TRUE(M::GravaVersao(p.c, S("A'B"), linhas, S("20260301"), S("0930")));
    EXPECT_TRUE(M::BuscaVersao(p.c, S("A B")).existe);
}
