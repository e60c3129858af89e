// The pending and closed sales-orders query (menu 4.3.1): the free stock served line by line,
// the rows of the four statements against the per-line reading (sums and instalments read line
// by line), the kinds of order, late instalments, the partner key, the screen's grid and
// checks, and its report (titles, filter line, rows per page, the interruption line).

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/RelatorioImpresso.h"
#include "PlantaSelecao.h"

#include "common/base/Datas.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"
#include "slp/pedidos/PedidosVenda.h"
#include "slp/pedidos/frmConSLPPSt.h"

#include <QLabel>
#include <QAbstractButton>
#include <QColor>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

using L = slp::LinhaPedidoVenda;

// Widest ranges for partner, order and destination, with the issue dates and the pending and
// closed switches left at their defaults. Each case then narrows just what it tests.
slp::FiltroPedidos Todos()
{
    slp::FiltroPedidos f;
    f.tipoInicial = S("C");
    f.tipoFinal = S("T");
    f.codigoInicial = S("00000");
    f.codigoFinal = S("99999");
    f.pedidoInicial = S("0000000000");
    f.pedidoFinal = S("9999999999");
    f.destinoInicial = slp::NormalizaDestino(QString());
    f.destinoFinal = slp::NormalizaDestino(S("ZZ"));
    return f;
}

// Adds one stock row and, the first time a location is named, the location itself. The flags count
// only on that first call: PROD-B in GEN reuses the row made for PROD-A, and other flags passed
// there would be ignored.
void Estoque(PlantaSelecao& p, const char* item, const char* local, double qtd, const char* bloqueado = "N",
             const char* status = "A", const char* generico = "S")
{
    if (p.banco.conta(S("GRLALOCA"), S("ALOCA_LOCALIZACAO = '") + S(local) + S("'")) == 0)
        p.banco.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")}, {S("ALOCA_LOCALIZACAO"), S(local)},
                                       {S("ALOCA_BLOQUEADO"), S(bloqueado)}, {S("ALOCA_STATUS"), S(status)},
                                       {S("ALOCA_GENERICO"), S(generico)}});
    p.banco.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")}, {S("AESTQ_COD_ITEM"), S(item)},
                                   {S("AESTQ_LOCALIZACAO"), S(local)}, {S("AESTQ_QTD_ESTOQUE"), qtd}});
}

// The sample: PROD-A on four lines of two orders with open quantities 60, 50, 30 and 20 (one of
// them split in two instalments, one delivered in part), stock 100 of it in a generic location
// and more in blocked, inactive and non-generic ones; a closed order (every instalment finished)
// and an order whose line has no instalment; a late open instalment beside late finished ones;
// a partner of type D code 99999.
void Amostra(PlantaSelecao& p)
{
    p.Parceiro(S("D"), S("99999"), S("DISTRIBUIDOR"));
    p.banco.insere(S("GRLADEST"), {{S("ADEST_CODIGO"), S("SP")}, {S("ADEST_DESCRICAO"), S("SAO PAULO")}, {S("ADEST_ABREVIADA"), S("S.PAULO")}});
    p.Parcela(S("0000000001"), S("C"), S("00010"), S("PROD-A"), S("20200110"), S("L"), 60, 0, S("20200101"));
    p.Linha(S("0000000001"), S("02"), S("PROD-A"));
    p.Entrega(S("0000000001"), S("02"), S("01"), S("20200120"), S(" "), 30, 0);
    p.Entrega(S("0000000001"), S("02"), S("02"), S("20991231"), S(" "), 30, 10);
    p.Entrega(S("0000000001"), S("02"), S("03"), S("20200105"), S("E"), 5, 5);
    p.Parcela(S("0000000002"), S("D"), S("99999"), S("PROD-A"), S("20991201"), S("S"), 30, 0, S("20200201"));
    p.Linha(S("0000000002"), S("02"), S("PROD-A"));
    p.Entrega(S("0000000002"), S("02"), S("01"), S("20991202"), S(" "), 20, 0);
    p.Linha(S("0000000002"), S("03"), S("PROD-B"));
    // Delivered in full but not marked as finished: the line shows 7 ordered and 0 open, and takes
    // no stock.
    p.Entrega(S("0000000002"), S("03"), S("01"), S("20991203"), S(" "), 7, 7);
    p.Parcela(S("0000000003"), S("C"), S("00020"), S("PROD-B"), S("20200301"), S("C"), 8, 0, S("20200301"));
    // With statuses C and E the whole order is closed. The line's open quantity is 0, although the
    // instalments still differ by 8 and 3.
    p.Entrega(S("0000000003"), S("01"), S("02"), S("20200302"), S("E"), 4, 1);
    p.Parcela(S("0000000004"), S("F"), S("00500"), S("PROD-B"), S("20200401"), S(" "), 9, 0, S("20200401"));
    // Parcela created an instalment, so it has to be removed to leave a line without any. Such a
    // line sums to 0 and its order counts as closed.
    p.banco.bd().executa(S("DELETE FROM VNDAPEPC WHERE APEPC_PEDIDO = '0000000004'"));
    // Runs after the orders exist, because it sets the destination on the rows already there.
    p.banco.bd().executa(S("UPDATE VNDAPECD SET APECD_DESTINO = 'SP'"));
    // Only this location counts for PROD-A. If the blocked, inactive and non-generic ones were
    // added, the free stock would be 1600 instead of 100 and no line would run short.
    Estoque(p, "PROD-A", "GEN", 100);
    Estoque(p, "PROD-A", "BLOQ", 500, "S");
    Estoque(p, "PROD-A", "INAT", 500, "N", "I");
    Estoque(p, "PROD-A", "ESP", 500, "N", "A", "N");
    Estoque(p, "PROD-B", "GEN", 50);
}

// Prints just the fields that belong to the row's kind, with three decimals, so that two readings
// can be compared as text and a failure shows the row that differs.
QString Texto(const L& l)
{
    auto q = [](double x) { return QString::number(x, 'f', 3); };
    switch (l.tipo) {
    case L::Tipo::Pedido:
        return S("P ") + l.pedido.trimmed() + S(" ") + l.emissao + S(" ") + l.tipoCliente + l.cliente + S(" ") + l.destino.trimmed();
    case L::Tipo::Linha:
        return S("  L ") + l.linha + S(" ") + l.item.trimmed() + S(" ") + q(l.pedida) + S(" ") + q(l.saldo) + S(" ") + q(l.disponivel);
    case L::Tipo::Parcela:
        return S("    E ") + l.status + S(" ") + l.dataPrevista + S(" ") + q(l.pedida) + S(" ") + q(l.saldo) +
               (l.atrasada ? S(" atrasada") : QString());
    // A default-built row prints as this dash too, which is why PorLinha can add L{} between
    // orders.
    case L::Tipo::Separador:
        return S("-");
    }
    return {};
}

QStringList Textos(const QVector<L>& linhas)
{
    QStringList r;
    for (const L& l : linhas)
        r << Texto(l);
    return r;
}

// The same rows read as the screen once read them: three statements per line.
QStringList PorLinha(PlantaSelecao& p, const slp::FiltroPedidos& f, const QDate& hoje)
{
    QVector<L> r;
    QHash<QString, double> estoque;
    // When pending orders are not wanted the map stays empty and every line shows 0 available.
    if (f.pendentes)
        for (auto rs = p.banco.bd().consulta(slp::SqlEstoqueLivre(p.c, f)); !rs.eof(); rs.proximo())
            estoque.insert(rs.texto(0), rs.campo(1).toDouble());
    // One object serves all the lines, so what a line shows depends on the lines before it. The
    // rows must be walked in the order of the statement.
    slp::EstoqueLivre livre(estoque);
    QString anterior;
    for (auto rs = p.banco.bd().consulta(slp::SqlLinhasPedidos(p.c, f)); !rs.eof(); rs.proximo()) {
        const QString pedido = rs.texto(S("PEDIDO")), linha = rs.texto(S("LINHA"));
        // A change of order number starts a new header, which needs the rows of one order to come
        // together. The separator goes before each header except the first, so none follows the
        // last order.
        if (pedido != anterior) {
            if (!anterior.isEmpty())
                r << L{};
            L o;
            o.tipo = L::Tipo::Pedido;
            o.pedido = pedido;
            o.emissao = rs.texto(S("DATA_EMISSAO"));
            o.tipoCliente = rs.texto(S("TIPO_CLIENTE"));
            o.cliente = rs.texto(S("CLIENTE"));
            o.destino = rs.texto(S("DESTINO"));
            r << o;
            anterior = pedido;
        }
        const QString onde = S(" WHERE APEPC_EMPRESA = '01' AND APEPC_UNIDADE = 'UN01' AND APEPC_PEDIDO = '") + pedido +
                             S("' AND APEPC_LINHA = '") + linha + S("'");
        L l;
        l.tipo = L::Tipo::Linha;
        l.linha = linha;
        l.item = rs.texto(S("CODITEM"));
        l.pedida = p.banco.valor(S("SELECT SUM(APEPC_QTD_PEDIDA) FROM VNDAPEPC") + onde).toDouble();
        l.saldo = p.banco.valor(S("SELECT SUM(APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE) FROM VNDAPEPC") + onde +
                                S(" AND APEPC_STATUS <> 'E' AND APEPC_STATUS <> 'C'"))
                      .toDouble();
        // Called once per line, after its open quantity is known, since the call itself may use up
        // stock.
        l.disponivel = livre.serve(l.item, l.saldo);
        r << l;
        for (auto pc = p.banco.bd().consulta(S("SELECT APEPC_STATUS, APEPC_DATA_PREV, APEPC_QTD_PEDIDA, "
                                               "APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE FROM VNDAPEPC") +
                                             onde + S(" ORDER BY APEPC_DATA_CONTR, APEPC_PARCELA"));
             !pc.eof(); pc.proximo()) {
            L e;
            e.tipo = L::Tipo::Parcela;
            e.status = pc.texto(0);
            e.dataPrevista = pc.texto(1);
            e.pedida = pc.campo(2).toDouble();
            // The plain difference, whatever the status, so a finished instalment may show an open
            // quantity that its line does not count.
            e.saldo = pc.campo(3).toDouble();
            // Dates written as yyyyMMdd compare as text in calendar order. The comparison is
            // strict, so an instalment planned for today is not late; neither is one that is
            // finished or has nothing open.
            e.atrasada = hoje.toString(S("yyyyMMdd")) > e.dataPrevista && e.saldo > 0 && e.status != S("E") && e.status != S("C");
            r << e;
        }
    }
    return Textos(r);
}

} // namespace

TEST(PedidosVenda, EstoqueLivreServidoLinhaALinha)
{
    slp::EstoqueLivre e({{S("A"), 100}, {S("N"), -5}});
    // 100 against 60, 50, 30 and 20: each line in full or not at all.
    QList<double> mostrados;
    for (double saldo : {60.0, 50.0, 30.0, 20.0})
        mostrados << e.serve(S("A"), saldo);
    // Each call returns what was available before the line. 60 fits in 100 and leaves 40; 50 does
    // not fit, so 40 stays; 30 fits and leaves 10; 20 does not fit and sees 10.
    EXPECT_EQ(mostrados, QList<double>({100, 40, 40, 10}));
    // The quantity given out so far: 60 + 30, the two lines that were served.
    EXPECT_EQ(e.dado(S("A")), 90);
    EXPECT_EQ(e.serve(S("A"), 0), 0);  // nothing open
    EXPECT_EQ(e.serve(S("X"), 5), 0);  // no stock row
    EXPECT_EQ(e.serve(S("N"), 1), -5); // a negative stock shows as it is
    // Nothing was taken from the negative stock, although a line asked for 1.
    EXPECT_EQ(e.dado(S("N")), 0);
}

TEST(PedidosVenda, LinhasDasQuatroConsultasIguaisAsLidasLinhaALinha)
{
    PlantaSelecao p;
    Amostra(p);
    // Today comes from the database server. The sample's open instalments are planned for 2020 or
    // 2099, so which of them are late does not hang on the day the test runs.
    const QDate hoje = DataServidor(p.c).date();
    struct Caso {
        const char* nome;
        std::function<void(slp::FiltroPedidos&)> muda;
        QStringList esperado;
    };
    // In "ambos" PROD-A starts at 100. The open quantities 60, 50, 30 and 20 see 100, 40, 40 and
    // 10, and the stock carries over from the first order to the second.
    const QList<Caso> casos = {
        {"ambos", [](slp::FiltroPedidos&) {},
         {S("P 0000000001 20200101 C00010 SP"), S("  L 01 PROD-A 60.000 60.000 100.000"),
          S("    E L 20200110 60.000 60.000 atrasada"), S("  L 02 PROD-A 65.000 50.000 40.000"),
          S("    E E 20200105 5.000 0.000"), S("    E   20200120 30.000 30.000 atrasada"), S("    E   20991231 30.000 20.000"),
          S("-"), S("P 0000000002 20200201 D99999 SP"), S("  L 01 PROD-A 30.000 30.000 40.000"),
          S("    E S 20991201 30.000 30.000"), S("  L 02 PROD-A 20.000 20.000 10.000"), S("    E   20991202 20.000 20.000"),
          S("  L 03 PROD-B 7.000 0.000 0.000"), S("    E   20991203 7.000 0.000"), S("-"),
          S("P 0000000003 20200301 C00020 SP"), S("  L 01 PROD-B 12.000 0.000 0.000"), S("    E C 20200301 8.000 8.000"),
          S("    E E 20200302 4.000 3.000"), S("-"), S("P 0000000004 20200401 F00500 SP"),
          S("  L 01 PROD-B 0.000 0.000 0.000")}},
        // The order without instalments is closed; without pending orders nothing is served.
        {"encerrados", [](slp::FiltroPedidos& f) { f.pendentes = false; },
         {S("P 0000000003 20200301 C00020 SP"), S("  L 01 PROD-B 12.000 0.000 0.000"), S("    E C 20200301 8.000 8.000"),
          S("    E E 20200302 4.000 3.000"), S("-"), S("P 0000000004 20200401 F00500 SP"),
          S("  L 01 PROD-B 0.000 0.000 0.000")}},
        // Type and code as one key: D99999 lies between C00010 and F00020.
        {"parceiro", [](slp::FiltroPedidos& f) { f.tipoFinal = S("F"); f.codigoInicial = S("00010"); f.codigoFinal = S("00020"); f.encerrados = false; },
         {S("P 0000000001 20200101 C00010 SP"), S("  L 01 PROD-A 60.000 60.000 100.000"),
          S("    E L 20200110 60.000 60.000 atrasada"), S("  L 02 PROD-A 65.000 50.000 40.000"),
          S("    E E 20200105 5.000 0.000"), S("    E   20200120 30.000 30.000 atrasada"), S("    E   20991231 30.000 20.000"),
          S("-"), S("P 0000000002 20200201 D99999 SP"), S("  L 01 PROD-A 30.000 30.000 40.000"),
          S("    E S 20991201 30.000 30.000"), S("  L 02 PROD-A 20.000 20.000 10.000"), S("    E   20991202 20.000 20.000"),
          S("  L 03 PROD-B 7.000 0.000 0.000"), S("    E   20991203 7.000 0.000")}},
        {"emissao e pedido", [](slp::FiltroPedidos& f) { f.emissaoInicial = S("20200115"); f.pedidoFinal = S("0000000003"); },
         {}},
        {"nada", [](slp::FiltroPedidos& f) { f.destinoInicial = slp::NormalizaDestino(S("X")); }, {}},
    };
    for (const Caso& k : casos) {
        slp::FiltroPedidos f = Todos();
        k.muda(f);
        // The counter is read before and after this one load. PorLinha has to stay outside that
        // span, because it sends three statements for each line.
        const long long antes = p.banco.bd().comandosEnviados();
        const QStringList linhas = Textos(slp::CarregaPedidos(p.c, f, hoje));
        EXPECT_LE(p.banco.bd().comandosEnviados() - antes, 4) << k.nome;
        // "emissao e pedido" has no rows written out, so its empty list must not be taken as an
        // expectation.
        if (!k.esperado.isEmpty() || QString::fromUtf8(k.nome) == S("nada")) {
            EXPECT_EQ(linhas, k.esperado) << k.nome;
        }
        EXPECT_EQ(linhas, PorLinha(p, f, hoje)) << k.nome;
        // Read in parts: the same rows (a line handed over before its last instalment would
        // show short sums and stock).
        for (int maximo : {1, 3, 7}) {
            // A reading is used up as it advances, so each batch size needs a new one. proximas
            // adds to the same vector, and the loop body has nothing left to do.
            slp::LeituraPedidos l(p.c, f, hoje);
            QVector<L> emPartes;
            while (l.proximas(maximo, emPartes)) {
            }
            EXPECT_EQ(Textos(emPartes), linhas) << k.nome << maximo;
        }
    }
}

// A quantity wider than its report field (15) prints whole on an order line and on a delivery
// line: the quantities after it move right and keep every digit too.
TEST(PedidosVenda, RelatorioNaoCortaQuantidadeLarga)
{
    PlantaSelecao p;
    Amostra(p);
    MensagensGravadas msgs;
    frmConSLPPSt t(p.c);
    t.cmdConsultar_Click();
    // Nineteen characters, four more than the field holds.
    const QString largo = S("123.456.789.012,000");
    int marcadas = 0;
    QStringList esperadas;
    // Takes the first order line and the first instalment; the break leaves only the inner loop,
    // so the second kind is still searched.
    for (const char* tipo : {"L", "E"}) {
        for (int l = t.grdconsulta()->linhasFixas(); l < t.grdconsulta()->linhas(); ++l) {
            if (t.grdconsulta()->registro(l).texto(S("TIPO")) != S(tipo))
                continue;
            // The wide value is written into the grid after the query, so no such quantity has to
            // exist in the database.
            t.grdconsulta()->setTexto(l, t.colunaDe(S("QTD_PEDIDA")), largo);
            // The open quantity must follow whole, after one or more spaces. It is escaped because
            // it becomes part of a regular expression, where its dots would match any character.
            esperadas << largo + S(" +") + QRegularExpression::escape(t.celula(l, S("QTD_SALDO")).trimmed());
            ++marcadas;
            break;
        }
    }
    // Without this stop, a kind that was not found would leave its pattern out and the loop below
    // would pass without checking it.
    ASSERT_EQ(marcadas, 2);
    const QString rel = RelatorioImpresso(p.banco.pasta(), [&] { t.cmdImprimir_Click(); });
    for (const QString& e : esperadas)
        EXPECT_TRUE(rel.contains(QRegularExpression(e))) << e.toStdString() << "\n" << rel.toStdString();
}

TEST(PedidosVenda, TelaGradeChecagensERelatorio)
{
    PlantaSelecao p;
    Amostra(p);
    MensagensGravadas msgs;
    frmConSLPPSt t(p.c);
    // Printing is off until a query has brought rows, and goes off again below when a later query
    // finds none.
    EXPECT_FALSE(t.cmdImprimir()->isEnabled());
    t.cmdConsultar_Click();
    EXPECT_GOLDEN("pedidos_grade", TextoGrade(*t.grdconsulta()));
    EXPECT_TRUE(t.cmdImprimir()->isEnabled());
    EXPECT_EQ(t.grdconsulta()->linhasFixas(), 3);
    // The hint line says the report is printing until it ends.
    QString dicaAoTerminar;
    // The hint is captured at the moment the report is handed to the recorder, since by the time
    // the click returns it has been cleared.
    const Relatorio::Gravador anterior =
        Relatorio::defineGravador([&](const QString&) { dicaAoTerminar = t.linhaDica()->text(); });
    EXPECT_GOLDEN("pedidos_relatorio", RelatorioImpresso(p.banco.pasta(), [&] { t.cmdImprimir_Click(); }));
    // The recorder outlives this block of code but refers to local variables, so the former one
    // has to be put back.
    Relatorio::defineGravador(anterior);
    EXPECT_EQ(dicaAoTerminar, S("Imprimindo..."));
    EXPECT_TRUE(t.linhaDica()->text().isEmpty());
    // One column holds cells of several kinds of row, each kind aligned its own way; so do
    // the three heading rows (row 2 heads the instalments).
    const QStringList colunas{S("LINHA_TIPO"), S("ITEM_STATUS"), S("RV_PRIORIDADE"), S("PREVISTA"), S("UNID_MEDIDA")};
    struct Titulo {
        const char* coluna;
        int linha, alinhamento;
    };
    for (const Titulo& k : {Titulo{"ITEM_STATUS", 0, AlinEsquerda}, {"ITEM_STATUS", 1, AlinEsquerda},
                            {"ITEM_STATUS", 2, AlinCentro}, {"RV_PRIORIDADE", 1, AlinEsquerda},
                            {"RV_PRIORIDADE", 2, AlinEsquerda}, {"DATA_ENTREGA", 0, AlinEsquerda},
                            {"DATA_ENTREGA", 2, AlinCentro}, {"PREVISTA", 2, AlinCentro}, {"UNID_MEDIDA", 1, AlinCentro}})
        EXPECT_EQ(t.grdconsulta()->alinhamento(k.linha, t.colunaDe(S(k.coluna))), k.alinhamento) << k.coluna << k.linha;
    // Each list follows the order of colunas. For an order row, LINHA_TIPO is centred, ITEM_STATUS
    // and RV_PRIORIDADE are left-aligned, and PREVISTA and UNID_MEDIDA are centred.
    const QMap<QString, QList<int>> alinhamentos{
        {S("P"), {AlinCentro, AlinEsquerda, AlinEsquerda, AlinCentro, AlinCentro}},
        {S("L"), {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinCentro, AlinEsquerda}},
        {S("E"), {AlinEsquerda, AlinCentro, AlinCentro, AlinEsquerda, AlinCentro}}};
    for (int r = 3; r < t.grdconsulta()->linhas(); ++r) {
        const QString tipo = t.grdconsulta()->registro(r).texto(S("TIPO"));
        // Separator rows between orders have no kind and no alignment to check.
        if (tipo.isEmpty())
            continue;
        QList<int> a;
        for (const QString& k : colunas)
            a << t.grdconsulta()->alinhamento(r, t.colunaDe(k));
        EXPECT_EQ(a, alinhamentos.value(tipo)) << r;
    }

    // Nothing matches: one blank row under the headings, nothing to print.
    t.caixa(S("txtDestinoInicial"))->setText(S("X"));
    t.cmdConsultar_Click();
    // Three heading rows plus the blank one.
    EXPECT_EQ(t.grdconsulta()->linhas(), 4);
    EXPECT_FALSE(t.cmdImprimir()->isEnabled());
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();

    struct Caso {
        std::vector<std::pair<const char*, const char*>> caixas;
        const char* mensagem;
    };
    // Each case breaks one rule. In the second, the final type is lowered to C because type and
    // code form one key: C00500 lies above C00100, but it would lie below a key with a later type
    // such as T00100.
    const QList<Caso> casos = {
        {{{"txtTipoEmpresaInicial", "T"}, {"txtTipoEmpresaFinal", "C"}}, "Tipo de Empresa inicial deve ser menor ou igual ao final."},
        {{{"txtCódigoEmpresaInicial", "00500"}, {"txtCódigoEmpresaFinal", "00100"}, {"txtTipoEmpresaFinal", "C"}},
         "Empresa inicial deve ser menor ou igual ao final."},
        {{{"txtPedidoInicial", "9"}, {"txtPedidoFinal", "8"}}, "Pedido inicial deve ser menor ou igual a final."},
        {{{"txtDestinoInicial", "ZZ"}, {"txtDestinoFinal", "AA"}}, "Código de destino do pedido inicial deve ser menor ou igual a final."},
        {{{"txtInicial", "10032026"}, {"txtFinal", "01032026"}}, "Data Final deve ser maior ou igual a data inicial"},
    };
    for (const Caso& k : casos) {
        MensagensGravadas m;
        // A new form per case, so that the wrong values typed in one do not set off a message in
        // the next.
        frmConSLPPSt u(p.c);
        for (const auto& [caixa, texto] : k.caixas)
            Escreve(u, caixa, S(texto));
        u.cmdConsultar_Click();
        // The whole list is compared, so a second message after the first would fail as well.
        EXPECT_EQ(m.textos(), QStringList({S(k.mensagem)}));
    }
    MensagensGravadas m;
    frmConSLPPSt u(p.c);
    u.chkPendentes()->setChecked(false);
    u.chkEncerrados()->setChecked(false);
    u.cmdConsultar_Click();
    EXPECT_EQ(m.textos(), QStringList({S("Pelo menos uma opção deverá ser escolhida")}));
}

// Red follows each row's own values (a line's negative available quantity, an instalment's
// late planned date), whatever the row of its kind before it showed.
TEST(PedidosVenda, TelaVermelhoPelosValoresDeCadaLinha)
{
    PlantaSelecao p;
    p.banco.insere(S("GRLADEST"), {{S("ADEST_CODIGO"), S("SP")}, {S("ADEST_ABREVIADA"), S("S.PAULO")}});
    // The two orders put red and plain rows of the same kind next to each other in both
    // directions: a negative line before one with stock, and late instalments before instalments
    // of 2099.
    p.Parcela(S("0000000001"), S("C"), S("00010"), S("PROD-B"), S("20200110"));
    p.Linha(S("0000000001"), S("02"), S("PROD-A"));
    p.Entrega(S("0000000001"), S("02"), S("01"), S("20991231"));
    p.Parcela(S("0000000002"), S("C"), S("00010"), S("PROD-B"), S("20991231"));
    p.Entrega(S("0000000002"), S("01"), S("02"), S("20200110"));
    p.banco.bd().executa(S("UPDATE VNDAPECD SET APECD_DESTINO = 'SP'"));
    Estoque(p, "PROD-B", "GEN", -5);
    Estoque(p, "PROD-A", "GEN", 100);
    frmConSLPPSt t(p.c);
    t.cmdConsultar_Click();
    // The loop below walks the whole grid, so the reading must have ended first.
    t.aguardaLeitura();
    const Grade& g = *t.grdconsulta();
    QStringList linhas; // per row its kind and the texts shown in red
    for (int r = g.linhasFixas(); r < g.linhas(); ++r) {
        // The kind comes first, then any red text, so a row without red leaves its kind alone and
        // a separator leaves an empty string.
        QString l = g.registro(r).texto(S("TIPO"));
        for (const char* coluna : {"QTD_DISPONIVEL", "PREVISTA"})
            if (g.corTexto(r, t.colunaDe(S(coluna))) == QColor(255, 0, 0))
                l += S(" ") + g.texto(r, t.colunaDe(S(coluna)));
        linhas << l;
    }
    // PROD-B shows -5 on both of its lines because a negative stock is never used up. In the
    // second order the late instalment, numbered 02, comes first by date and the one after it is
    // plain again.
    EXPECT_EQ(linhas, QStringList({S("P"), S("L -5,000"), S("E 10/01/2020"), S("L"), S("E"), S(""), S("P"), S("L -5,000"),
                                   S("E 10/01/2020"), S("E")}));
}

// Enter walks the dates, codes, orders and destinations, then "&Consultar"; the type boxes
// are only reached by hand and hand on to the initial code; a wrong date keeps the focus.
TEST(PedidosVenda, EnterPassaPelosCamposSemOsTipos)
{
    PlantaSelecao p;
    frmConSLPPSt t(p.c);
    t.show();
    QApplication::setActiveWindow(&t);
    // Focus is only reported for an active window; without it focusWidget() would be null and
    // every case would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // One form serves all the cases, so typed texts stay in their boxes. The impossible date, 31
    // February, is in the last row, where no later case meets it.
    const struct {
        const char* de;
        const char* texto;
        const char* para;
    } casos[] = {
        {"txtInicial", "", "txtFinal"},
        {"txtFinal", "", "txtCódigoEmpresaInicial"},
        {"txtTipoEmpresaInicial", "C", "txtTipoEmpresaFinal"},
        {"txtTipoEmpresaFinal", "T", "txtCódigoEmpresaInicial"},
        {"txtCódigoEmpresaInicial", "00000", "txtCódigoEmpresaFinal"},
        {"txtCódigoEmpresaFinal", "99999", "txtPedidoInicial"},
        {"txtPedidoInicial", "", "txtPedidoFinal"},
        {"txtPedidoFinal", "9999999999", "txtDestinoInicial"},
        {"txtDestinoInicial", "", "txtDestinoFinal"},
        {"txtDestinoFinal", "ZZ", "cmdConsultar"},
        {"txtInicial", "3102", "txtInicial"},
    };
    for (const auto& k : casos) {
        MensagensGravadas m;
        QLineEdit* e = t.caixa(S(k.de));
        e->setFocus();
        e->setText(S(k.texto));
        QTest::keyClick(e, Qt::Key_Return);
        const QWidget* foco = QApplication::focusWidget();
        // The name is turned into a std::string so that the comparison with para is by text and
        // not by pointer. A missing focus becomes an empty name.
        EXPECT_EQ((foco ? foco->objectName() : QString()).toStdString(), k.para) << k.de;
    }
}

TEST(PedidosVenda, RelatorioLinhasPorPaginaTituloEInterrupcao)
{
    PlantaSelecao p;
    p.banco.insere(S("GRLADEST"), {{S("ADEST_CODIGO"), S("SP")}, {S("ADEST_ABREVIADA"), S("S.PAULO")}});
    for (int i = 1; i <= 25; ++i) {
        // Pads the number with zeros to ten digits: 1 becomes 0000000001.
        const QString pedido = u"%1"_s.arg(i, 10, 10, QLatin1Char('0'));
        // Statuses E and C finish both instalments, so all 25 orders are closed and appear with
        // the pending box off.
        p.Parcela(pedido, S("C"), S("00010"), S("PROD-A"), S("20260310"), S("E"));
        p.Entrega(pedido, S("01"), S("02"), S("20260320"), S("C"));
    }
    p.banco.bd().executa(S("UPDATE VNDAPECD SET APECD_DESTINO = 'SP'"));
    int lpp = 0;
    {
        // Answers the print dialog without a user: landscape, into a PDF in the test folder. It
        // must be put back afterwards because it refers to local variables.
        const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
            e.orientacao = plat::Paisagem;
            e.arquivoPdf = QDir(p.banco.pasta()).filePath(S("medida.pdf"));
            return true;
        });
        Relatorio medida(p.c);
        ASSERT_TRUE(medida.inicia(plat::Paisagem));
        // The page length is taken from a report started in landscape, so the expected row count
        // follows the paper and font in use instead of a fixed number.
        lpp = medida.linhasPorPagina();
        plat::defineRespondedorImpressao(anterior);
    }
    MensagensGravadas msgs;
    frmConSLPPSt t(p.c);
    t.chkPendentes()->setChecked(false);
    t.cmdConsultar_Click();
    t.aguardaLeitura();
    // Three heading rows, then five per order: header, line, two instalments and separator. The
    // last order has no separator, which gives 127.
    ASSERT_EQ(t.grdconsulta()->linhas(), 3 + 25 * 5 - 1);
    const QString texto = RelatorioImpresso(p.banco.pasta(), [&] { t.cmdImprimir_Click(); });
    // The text begins with a page mark, so the empty piece before it is skipped and index 0 is the
    // first page.
    const QStringList paginas = texto.split(QRegularExpression(S("=== PÁGINA \\d+ ===\n")), Qt::SkipEmptyParts);
    // With a second page present, the first one is known to be full, which the count below depends
    // on.
    ASSERT_GE(paginas.size(), 2);
    // Each page: the header, counted as 11 lines, and its rows until five more reach the page.
    const QStringList primeira = paginas[0].split(QLatin1Char('\n'));
    EXPECT_TRUE(primeira.join(S("\n")).contains(S(" PEDIDOS DE VENDAS ENCERRADOS ")));
    // The page header ends at its second line of dashes; what follows are the rows.
    int regua = 0, i = 0;
    while (i < primeira.size() && regua < 2)
        if (primeira[i++].startsWith(S("---")))
            ++regua;
    // The count starts at 11 and the page ends when five more would reach its length, so 11 + 5 =
    // 16 lines are lost: a page of 60 would hold 44 rows. A final line break leaves an empty last
    // piece, which is not a row.
    EXPECT_EQ(primeira.mid(i).size() - (primeira.last().isEmpty() ? 1 : 0), lpp - 16) << paginas[0].toStdString();

    // Closed while it prints: the pages so far, then the interruption line.
    auto* u = new frmConSLPPSt(p.c);
    u->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmConSLPPSt> vivo(u);
    u->show();
    u->chkPendentes()->setChecked(false);
    u->cmdConsultar_Click();
    u->aguardaLeitura();
    // Queued before the click, so the close runs as soon as events are handled, which is while the
    // report is printing.
    QTimer::singleShot(0, u, [u] { u->close(); });
    const QString interrompido = RelatorioImpresso(p.banco.pasta(), [&] { u->cmdImprimir_Click(); });
    QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletions by itself. They are sent explicitly
    // here, so that the form is gone before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(interrompido.trimmed().endsWith(QString::fromUtf8(kRelatorioInterrompido))) << interrompido.right(300).toStdString();
    EXPECT_FALSE(vivo);
}
