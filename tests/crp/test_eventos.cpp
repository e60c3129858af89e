// The MRP events query: filters, totals, grid cells and sort keys.

#include "PlantaMrp.h"

#include "common/base/Sql.h"
#include "crp/eventos/ConsultaEventos.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

using namespace qor;
using namespace qor::crp;
using namespace qor::teste;

namespace {

// Calendar days 05, 07 (no 06), 12, 15 and 20 January 2026; event 6 starts and ends on days
// the calendar lacks (08 and 09); event 4's component has no item row.
void MontaPlanta(BancoTeste& db)
{
    Planta p(db);
    // The gaps matter as much as the days: the filter cases below set bounds on the 6th, 10th and
    // 13th, none of them in this list, so adding one of those days would empty these cases of
    // their purpose.
    for (const char* d : {"20260105", "20260107", "20260112", "20260115", "20260120"})
        p.dia(d, "001");
    Item(db, "PROD1", "Produto um");
    Item(db, "PROD2", "Produto dois");
    // The trailing blanks are deliberate: the grid row checked further down expects "Componente
    // um" without them.
    Item(db, "COMP1", "Componente um   ", "KG");
    Item(db, "COMP2", "Componente dois");
    Item(db, "COMP3", "Componente tres");
    auto ev = [&](EventoTeste e) { Evento(db, e); };
    ev({.numero = "0000000001", .item = "COMP1", .inicio = "20260105", .termino = "20260107"});
    ev({.numero = "0000000002", .item = "COMP2", .inicio = "20260107", .tipo = "F", .procedencia = "C", .termino = "20260112"});
    ev({.numero = "0000000003", .item = "COMP1", .inicio = "20260112", .aplicacao = "APP2", .produto = "PROD2",
        .entrega = "20260210", .termino = "20260115"});
    ev({.numero = "0000000004", .item = "NOITEM", .inicio = "20260112"});
    ev({.numero = "0000000005", .item = "COMP2", .inicio = "20260115", .tipo = "F", .produto = "PROD2",
        .entrega = "20260215", .procedencia = "X", .termino = "20260120"});
    ev({.numero = "0000000006", .item = "COMP3", .inicio = "20260108", .termino = "20260109"});
    // Same item and start as event 1, so only its company keeps it out of the results; without
    // that filter it would show up in almost every case.
    ev({.numero = "0000000007", .item = "COMP1", .inicio = "20260105", .empresa = "02"});
}

FiltrosEventos Todos()
{
    // The date bounds and the planned and firm switches keep their defaults, which leave nothing
    // out, as the first filter case shows.
    FiltrosEventos f;
    // Text ranges run from all blanks to all Z at the padded width, 15 for the application and 16
    // for the product, so every code of the plant falls inside.
    f.aplicacaoIni = Pad("", 15);
    f.aplicacaoFim = QString(15, 'Z');
    f.produtoIni = Pad("", 16);
    f.produtoFim = QString(16, 'Z');
    f.procedenciaIni = " ";
    f.procedenciaFim = "Z";
    return f;
}

QStringList Numeros(const ResultadoEventos& r)
{
    QStringList l;
    // One digit identifies an event only while the plant has fewer than ten; an event 11 would
    // read as event 1.
    for (const LinhaEvento& e : r.linhas)
        l << e.evento.right(1);
    return l;
}

} // namespace

TEST(EventosMrp, Filtros)
{
    BancoTeste db;
    MontaPlanta(db);
    struct Caso {
        const char* nome;
        std::function<void(FiltrosEventos&)> ajusta;
        QStringList eventos;
    };
    // The lists check order as well as selection: rows go by application, then product, so event 5
    // (APP1, PROD2) comes before event 3 (APP2, PROD2).
    const QList<Caso> casos{
        {"todos (sem item: fora)", [](FiltrosEventos&) {}, {"1", "2", "6", "5", "3"}},
        {"so planejados", [](FiltrosEventos& f) { f.firmes = false; }, {"1", "6", "3"}},
        {"so firmes", [](FiltrosEventos& f) { f.planejados = false; }, {"2", "5"}},
        {"procedencias iguais", [](FiltrosEventos& f) { f.procedenciaIni = f.procedenciaFim = "F"; }, {"1", "6", "3"}},
        {"aplicacao", [](FiltrosEventos& f) { f.aplicacaoIni = f.aplicacaoFim = Pad("APP2", 15); }, {"3"}},
        {"produto", [](FiltrosEventos& f) { f.produtoIni = f.produtoFim = Pad("PROD2", 16); }, {"5", "3"}},
        {"entrega", [](FiltrosEventos& f) { f.entregaIni = "20260201"; f.entregaFim = "20260215"; }, {"5", "3"}},
        {"inicio de um dia fora do calendario", [](FiltrosEventos& f) { f.inicioIni = "20260106"; }, {"2", "6", "5", "3"}},
        {"inicio ate um dia fora do calendario", [](FiltrosEventos& f) { f.inicioFim = "20260106"; }, {"1"}},
        {"necessidade de um dia fora", [](FiltrosEventos& f) { f.necessidadeIni = "20260113"; }, {"5", "3"}},
        {"necessidade ate um dia fora", [](FiltrosEventos& f) { f.necessidadeFim = "20260110"; }, {"1"}},
        {"inicio depois do calendario", [](FiltrosEventos& f) { f.inicioIni = "20270101"; }, {}},
        {"necessidade antes do calendario", [](FiltrosEventos& f) { f.necessidadeFim = "20251231"; }, {}},
    };
    for (const Caso& caso : casos) {
        // Each case starts from fresh wide-open filters, so no adjustment carries over to the
        // next.
        FiltrosEventos f = Todos();
        caso.ajusta(f);
        const ResultadoEventos r = ConsultaEventos(db.ctx(), f, 1000);
        EXPECT_EQ(Numeros(r), caso.eventos) << caso.nome;
        // The per-event reads select and show the same.
        EXPECT_EQ(GradeEventos(ConsultaEventos(db.ctx(), f, 1000, LeituraEventos::PorLinha)), GradeEventos(r)) << caso.nome;
    }
}

TEST(EventosMrp, TotaisECelulas)
{
    BancoTeste db;
    MontaPlanta(db);
    const ResultadoEventos r = ConsultaEventos(db.ctx(), Todos(), 1000);
    // Planned are events 1, 3 and 6, firm are 2 and 5. Event 4 must stay out of the counts too:
    // its NOITEM would make four components.
    EXPECT_EQ(r.planejados, 3);
    EXPECT_EQ(r.firmes, 2);
    EXPECT_EQ(r.produtos, 2);
    EXPECT_EQ(r.componentes, 3);
    EXPECT_FALSE(r.excedeu);

    const QVector<QStringList> g = GradeEventos(r);
    // The title row plus five events.
    ASSERT_EQ(g.size(), 6);
    EXPECT_EQ(g[0].size(), kColunasEventos);
    EXPECT_EQ(g[0][3], "Entrega");
    // Columns 0 to 18 hold the display text; 19 to 25 repeat the delivery, the three quantities
    // and the three dates in sortable form, so "20,000" in column 11 has "20.000" in column 20.
    EXPECT_EQ(g[1], (QStringList{"APP1", "PROD1", "Produto um", "30/01/2026", "F", "0000000001", "P", "COMP1", "01",
                                 "Componente um", "KG", "20,000", "5,000", "10,000", "05/01/2026", "07/01/2026",
                                 "07/01/2026", "3", "0010", "20260130", "20.000", "5.000", "10.000", "20260105",
                                 "20260107", "20260107"}));
    // Day numbers the calendar lacks: "//" and an empty key.
    EXPECT_EQ(g[3][5], "0000000006");
    EXPECT_EQ(g[3][14], "//");
    EXPECT_EQ(g[3][15], "//");
    EXPECT_EQ(g[3][23], "");
    EXPECT_EQ(FormataTotal(1234567), "1.234.567");

    // Nothing found: the single "Sem movimento" row.
    FiltrosEventos f = Todos();
    f.entregaIni = "20300101";
    const QVector<QStringList> vazio = GradeEventos(ConsultaEventos(db.ctx(), f, 1000));
    ASSERT_EQ(vazio.size(), 2);
    EXPECT_EQ(vazio[1][0], "Sem movimento");
    // The row is full width although only its first cell has the message, so code reading any
    // column still finds a cell.
    EXPECT_EQ(vazio[1].size(), kColunasEventos);
}

TEST(EventosMrp, LimiteDeLinhas)
{
    BancoTeste db;
    MontaPlanta(db);
    const ResultadoEventos r = ConsultaEventos(db.ctx(), Todos(), 2);
    EXPECT_TRUE(r.excedeu);
    EXPECT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.planejados + r.firmes, 2); // the rows kept
    // The two rows kept, events 1 and 2, use just COMP1 and COMP2; the third component comes from
    // event 6, beyond the limit.
    EXPECT_EQ(r.componentes, 3);           // the counts are whole
}

TEST(EventosMrp, ChavesDeOrdenacao)
{
    struct Caso {
        int clicada, chave;
        bool numerica;
    };
    // Dates and quantities sort by their hidden key column, 3 by 19 and 11 to 16 by 20 to 25,
    // because as text 05/02/2026 would come before 30/01/2026. The other columns are their own
    // key.
    for (const Caso& c : {Caso{0, 0, false}, Caso{2, 2, false}, Caso{3, 19, true}, Caso{4, 4, false}, Caso{10, 10, false},
                          Caso{11, 20, true}, Caso{16, 25, true}, Caso{17, 17, true}, Caso{18, 18, true}}) {
        const ChaveOrdem k = ChaveOrdenacao(c.clicada);
        EXPECT_EQ(k.coluna, c.chave) << c.clicada;
        EXPECT_EQ(k.numerica, c.numerica) << c.clicada;
    }
    // A key column is not itself a sort choice, and -1 says so.
    EXPECT_EQ(ChaveOrdenacao(19).coluna, -1);
    // Off: text descending, numbers ascending; on: the reverse.
    EXPECT_TRUE(OrdemDescendente({0, false}, false));
    // The order is descending exactly when the numeric flag and the switch are equal.
    EXPECT_FALSE(OrdemDescendente({19, true}, false));
    EXPECT_FALSE(OrdemDescendente({0, false}, true));
    EXPECT_TRUE(OrdemDescendente({19, true}, true));
}
