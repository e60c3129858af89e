// The MRP events query's report and drill-down: the hand-over of a double-click (product or
// component, date, event), the pop-up and the return, the report; the event in detail and the
// virtual stock of an item.

#include "PlantaMrp.h"
#include "support/DetalheItem.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Menu.h"
#include "crp/eventos/EstoqueVirtualItem.h"
#include "crp/eventos/EventoDetalhado.h"
#include "crp/eventos/frmConCPREsV.h"
#include "crp/eventos/frmConCPREve.h"
#include "crp/eventos/frmConCPREveD.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::crp;
using namespace qor::teste;

namespace {

// Decodes the literal as UTF-8, so accented text such as the "=== PÁGINA " marker is matched
// correctly.
QString S(const char* t) { return QString::fromUtf8(t); }

// Runs five passes instead of one, so that events posted by a handler late in one pass still get
// their turn before the checks that follow.
void Processa()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Adds the item through Item and then its row for unit UN01, which carries the procedence. Calling
// Item alone leaves that second row out, which is how the sections test gets an item without unit
// data.
void ItemCompleto(BancoTeste& db, const char* codigo, const char* descricao, const char* procedencia)
{
    Item(db, S(codigo), S(descricao));
    db.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")}, {S("AITDT_COD_ITEM"), S(codigo)},
                              {S("AITDT_PROCEDENCIA"), S(procedencia)}});
}

// Links an event that is already in the table: this is an UPDATE, so the event has to be inserted
// first or nothing changes. The parent goes in as a quoted ten-digit string and the child as a
// plain integer. The structure quantity is fixed at 2, the value the detail must read back.
void Ligacao(BancoTeste& db, const char* evento, const char* superior, int inferior)
{
    db.bd().executa(S("UPDATE PLNAEVEN SET AEVEN_P_SUPERIOR = '%1', AEVEN_P_INFERIOR = %2, AEVEN_QTD_ESTRUT = 2 "
                      "WHERE AEVEN_NUM_EVENTO = '%3'")
                        .arg(S(superior))
                        .arg(inferior)
                        .arg(S(evento)));
}

} // namespace

TEST(FormEventosMrp, EntregaDoDuploClique)
{
    // One row serves both choices: the component has its own limit date, 12/01/2026, and the
    // product the delivery date, 30/01/2026. The spaces after "Componente um" are there to show
    // that the description comes out trimmed.
    const Registro linha{{S("Aplicacao"), S("APP1")},           {S("Produto"), S("PROD1")},
                         {S("DescProduto"), S("Produto um")},   {S("Entrega"), S("20260130")},
                         {S("Evento"), S("0000000007")},        {S("CodigoItem"), S("COMP1")},
                         {S("Descricao"), S("Componente um  ")}, {S("DataLimite"), S("20260112")}};
    // With no limit date the component falls back to the delivery, so 20260130 is handed over as
    // 30012026.
    Registro semLimite = linha;
    semLimite.define(S("DataLimite"), QString());
    // The product's description is blank here, yet the later check double-clicks the component's
    // column: a blank product description refuses the hand-over whichever item is chosen.
    Registro semDescricao = linha;
    semDescricao.define(S("DescProduto"), S(" "));
    struct Caso {
        const char* nome;
        Registro r;
        const char* coluna;
        const char* item;
        const char* descricao;
        const char* data;
    };
    // The column decides the item: the code, description and unit columns give the component, and
    // the other two tried here, a quantity among them, give the product. Dates are stored as
    // yyyymmdd and handed over as ddmmyyyy, so 20260112 becomes 12012026.
    const Caso casos[] = {
        {"descricao: componente e limite", linha, "Descricao", "COMP1", "Componente um", "12012026"},
        {"U/M: componente", linha, "UM", "COMP1", "Componente um", "12012026"},
        {"sem limite: a entrega", semLimite, "CodigoItem", "COMP1", "Componente um", "30012026"},
        {"produto", linha, "DescProduto", "PROD1", "Produto um", "30012026"},
        {"outra coluna: produto", linha, "QtdNecessidade", "PROD1", "Produto um", "30012026"},
    };
    for (const Caso& c : casos) {
        const std::optional<ItemSelecao> s = frmConCPREve::SelecaoDoEvento(c.r, S(c.coluna));
        ASSERT_TRUE(s.has_value()) << c.nome;
        // The item code is expected in its padded form of 16 characters, unlike the description,
        // so a comparison with the bare code would fail.
        EXPECT_EQ(s->item, Pad(S(c.item), 16)) << c.nome;
        EXPECT_EQ(s->descricao, S(c.descricao)) << c.nome;
        EXPECT_EQ(s->data, S(c.data)) << c.nome;
        EXPECT_EQ(s->evento, S("0000000007")) << c.nome;
    }
    EXPECT_FALSE(frmConCPREve::SelecaoDoEvento(semDescricao, S("Descricao")).has_value());
    EXPECT_FALSE(frmConCPREve::SelecaoDoEvento(Registro{}, S("Descricao")).has_value());
}

// The pop-up: title row and "Sem movimento" open nothing; Esc gives the query back; a detail
// gets the event and, closing, gives the query back with its grid as it was (not queried again).
TEST(FormEventosMrp, PopUpEVolta)
{
    BancoTeste db;
    PlantaEventos(db);
    CatalogoForms catalogo;
    // All three detail names lead to the same test form, so the pop-up's buttons can be pressed
    // without the real screens. The lambda copies the pointer to a literal, which stays valid
    // after the loop ends.
    for (const char* nome : {"frmConCPREveD", "frmConCPREsV", "frmMovMPSRC"})
        catalogo.registra(S(nome), [nome](Contexto& c) { return new DetalheItem(c, S(nome), S("Detalhe")); });
    frmConCPREve f(db.ctx());
    // The form receives the catalogue's address, so the catalogue is declared before the form and
    // is destroyed after it.
    f.defineCatalogo(&catalogo);
    // "X" sorts after the planted products PROD1 and PROD2, so the query finds nothing and row 1
    // is the "Sem movimento" line.
    f.caixa(S("txtProdutoInicial"))->setText(S("X"));
    f.cmdConsultar_Click();
    f.grdconsulta_DblClick(1, f.colunaDe(S("Descricao")));
    EXPECT_EQ(f.popup(), nullptr);
    // Clears the "X" left in the product filter; otherwise the second query would be empty too and
    // the title row would not be tested over real events.
    f.cmdLimpar_Click();
    f.cmdConsultar_Click();
    f.grdconsulta_DblClick(0, f.colunaDe(S("Descricao")));
    EXPECT_EQ(f.popup(), nullptr);
    EXPECT_TRUE(f.isEnabled());

    // Sorted by the need: the return must keep that order.
    f.grdconsulta_Click(f.colunaDe(S("QtdNecessidade")));
    // The first sort by need is ascending and gives events 2, 3, 1. That puts event 2, of item
    // COMP2, on row 1, which is what the hand-over checks below rely on.
    const QStringList ordem = ColunaAparada(f, "Evento");
    f.grdconsulta_DblClick(1, f.colunaDe(S("Descricao")));
    ASSERT_NE(f.popup(), nullptr);
    EXPECT_FALSE(f.isEnabled());
    frmGridSel* pop = f.popup();
    EXPECT_TRUE(pop->botao(S("cmdAlteraRC"))->isDefault());
    EXPECT_TRUE(pop->botao(S("cmdConsultaEve"))->isEnabled());
    EXPECT_FALSE(pop->botao(S("cmdConsultaExEv"))->isEnabled());
    // sendEvent delivers the key before it returns, but closing may leave events behind, so
    // Processa runs before the query is expected to be enabled again.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(pop, &esc);
    Processa();
    EXPECT_TRUE(f.isEnabled());

    // Each button gets its own double-click, because the previous round ended with the pop-up used
    // and its detail closed.
    for (const char* botao : {"cmdConsultaEve", "cmdEstqVirt", "cmdAlteraRC"}) {
        f.grdconsulta_DblClick(1, f.colunaDe(S("Descricao")));
        ASSERT_NE(f.popup(), nullptr) << botao;
        pop = f.popup();
        pop->botao(S(botao))->click();
        // The cast succeeds only for the form registered in the catalogue, so it also proves that
        // the pop-up created its detail from there.
        auto* d = dynamic_cast<DetalheItem*>(pop->detalhe());
        ASSERT_NE(d, nullptr) << botao;
        EXPECT_EQ(d->item.item, Pad(S("COMP2"), 16)) << botao;
        EXPECT_EQ(d->item.evento, S("0000000002")) << botao;
        EXPECT_EQ(d->chaveTela, S("frmConCPREve")) << botao;
        // The query must stay disabled while the detail is open, even after the pending events
        // have run; only closing the detail may enable it.
        Processa();
        EXPECT_FALSE(f.isEnabled()) << botao;
        d->fecha();
        Processa();
        EXPECT_TRUE(f.isEnabled()) << botao;
        EXPECT_EQ(ColunaAparada(f, "Evento"), ordem) << botao;
    }
}

TEST(FormEventosMrp, Relatorio)
{
    BancoTeste db;
    PlantaEventos(db);
    frmConCPREve f(db.ctx());
    f.cmdConsultar_Click();
    ASSERT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("eventos_mrp_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // Sorted by the need, only the planned ones, a start range: printed in the grid's order.
    f.chkFirmes()->click();
    // The click above has already queried again, since a result was on the screen. This start date
    // only takes effect with the explicit query that follows.
    f.caixa(S("txtDataInicial"))->setText(S("01012026"));
    f.cmdConsultar_Click();
    f.grdconsulta_Click(f.colunaDe(S("QtdNecessidade")));
    EXPECT_GOLDEN("eventos_mrp_relatorio_ordenado", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
}

// Many events: a page never ends between an event's two lines.
TEST(FormEventosMrp, RelatorioNaoParteEventos)
{
    BancoTeste db;
    PlantaEventos(db);
    // Numbers 10 to 129 add 120 events and stay clear of the planted ones, numbered 1 to 3.
    for (int i = 10; i < 130; ++i)
        Evento(db, {.numero = QString::number(i).rightJustified(10, QLatin1Char('0')), .item = S("COMP1"), .inicio = S("20260105")});
    frmConCPREve f(db.ctx());
    f.cmdConsultar_Click();
    const QString texto = RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); });
    // Skipping empty parts drops the empty piece before the first marker, so each entry is one
    // page.
    const QStringList paginas = texto.split(S("=== PÁGINA "), Qt::SkipEmptyParts);
    // Three pages give at least two page ends to check, as the last page is left out of that
    // check.
    ASSERT_GE(paginas.size(), 3);
    int eventos = 0;
    for (const QString& pagina : paginas) {
        QStringList linhas = pagina.split(QLatin1Char('\n'));
        // Blank lines at the foot would hide the last printed line, which the page-end check
        // needs.
        while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
            linhas.removeLast();
        // Only a line that opens with a ten-digit number and a space, after at most one leading
        // space, counts as an event, so its second line is not counted again.
        eventos += static_cast<int>(linhas.filter(QRegularExpression(S("^ ?\\d{10} "))).size());
        // The last page is excluded because it ends with the totals and not with an event.
        if (pagina != paginas.last()) {
            EXPECT_TRUE(linhas.last().contains(S("COMP"))) << linhas.last().toStdString();
        }
    }
    // The 120 events added here plus the three planted ones; a lost or repeated event would change
    // the sum.
    EXPECT_EQ(eventos, 123);
    EXPECT_TRUE(texto.contains(S("TOTAL GERAL            EVENTOS:")));
}

// Event 2 under 1 (its parent) over 3 (its child); 1 has no parent; 3's item lacks its unit
// data; 4's delivery was deleted.
TEST(EventoDetalhado, Secoes)
{
    BancoTeste db;
    Planta p(db);
    // The 6th is left out of the calendar on purpose: event 2 starts on that day and its start
    // must then read as empty.
    for (const char* d : {"20260105", "20260107"})
        p.dia(d, "001");
    // Ten ordered and four delivered leave the balance of 6 checked below, and the flag "R" is
    // shown as "Rodado".
    p.entrega("APP1", "PROD1", "20260130", "20260130", 10, 4, "R");
    ItemCompleto(db, "PROD1", "Produto um", "F");
    ItemCompleto(db, "COMP1", "Componente um", "F");
    ItemCompleto(db, "COMP2", "Componente dois", "C");
    Item(db, S("COMP3"), S("Sem dados na unidade"));
    db.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S("F")}, {S("APROC_DESCRICAO"), S("Fabricado")}});
    Evento(db, {.numero = S("0000000001"), .item = S("COMP1"), .inicio = S("20260105"), .tipo = S("F")});
    Evento(db, {.numero = S("0000000002"), .item = S("COMP2"), .inicio = S("20260106"), .termino = S("20260107")});
    Evento(db, {.numero = S("0000000003"), .item = S("COMP3"), .inicio = S("20260107")});
    Evento(db, {.numero = S("0000000004"), .item = S("COMP1"), .inicio = S("20260107"), .entrega = S("20260228")});
    // The chain runs 1, 2, 3 from parent to child. Ten zeros as the parent number leave event 1
    // without one.
    Ligacao(db, "0000000001", "0000000000", 2);
    Ligacao(db, "0000000002", "0000000001", 3);
    Ligacao(db, "0000000003", "0000000002", 0);

    Contexto& c = db.ctx();
    const EventoDetalhado d2 = LeEventoDetalhado(c, S("0000000002"));
    // Event 2 is linked to event 3, but the child is still absent, because the item of event 3 has
    // no unit data.
    ASSERT_TRUE(d2.evento && d2.pai && d2.filho == std::nullopt && d2.entrega);
    EXPECT_EQ(d2.evento->inicio, QString()); // a day the calendar lacks
    EXPECT_EQ(d2.evento->termino, S("20260107"));
    EXPECT_EQ(d2.evento->estrutura, 2.0);
    EXPECT_EQ(d2.pai->evento, S("0000000001"));
    EXPECT_EQ(d2.pai->descProcedencia, S("Fabricado"));
    EXPECT_EQ(d2.entrega->saldo, 6.0);
    EXPECT_EQ(StatusEntrega(d2.entrega->flags), S("Rodado"));

    const EventoDetalhado d1 = LeEventoDetalhado(c, S("0000000001"));
    EXPECT_FALSE(d1.pai.has_value());
    ASSERT_TRUE(d1.filho.has_value());
    EXPECT_EQ(d1.filho->item, S("COMP2"));
    // Without the item's unit data: no event, no parent or child, the delivery still shows.
    const EventoDetalhado d3 = LeEventoDetalhado(c, S("0000000003"));
    EXPECT_FALSE(d3.evento || d3.pai || d3.filho);
    EXPECT_TRUE(d3.entrega.has_value());
    const EventoDetalhado d4 = LeEventoDetalhado(c, S("0000000004"));
    EXPECT_TRUE(d4.evento.has_value());
    EXPECT_FALSE(d4.entrega.has_value());
    const EventoDetalhado nenhum = LeEventoDetalhado(c, S("0000000099"));
    EXPECT_FALSE(nenhum.evento || nenhum.entrega);

    // A space and an empty flag both read as "Novo", while an unknown flag such as "E" gives an
    // empty text and no error.
    const std::pair<const char*, const char*> status[] = {{" ", "Novo"}, {"A", "Alterado"}, {"R", "Rodado"},
                                                          {"F", "Finalizado"}, {"E", ""}, {"", "Novo"}};
    for (const auto& [flag, texto] : status)
        EXPECT_EQ(StatusEntrega(S(flag)), S(texto)) << flag;

    // The form: every section as read; a second event blanks what it lacks.
    frmConCPREveD f(c);
    // defineEvento only says which event to show; CarregaEvento then reads it and fills the boxes,
    // so they are called in this order.
    f.defineEvento(S("0000000002"), S("frmConCPREve"));
    f.CarregaEvento();
    EXPECT_EQ(f.evento.tipo->text(), S("Planejado"));
    // An empty date keeps the separators of the date format, so the missing start shows as "//".
    EXPECT_EQ(f.evento.inicio->text(), S("//"));
    EXPECT_EQ(f.evento.termino->text(), S("07/01/2026"));
    EXPECT_EQ(f.evento.qtdNec->text(), S("10,000"));
    EXPECT_EQ(f.evento.qtdEst->text(), S("2,000"));
    EXPECT_EQ(f.lblStatusMSV->text(), S("Rodado"));
    EXPECT_EQ(f.txtContratualMSV->text(), S("30/01/2026"));
    EXPECT_EQ(f.txtQtdSaldoMSV->text(), S("6,000"));
    EXPECT_EQ(f.eventoPai.evento->text(), S("0000000001"));
    EXPECT_EQ(f.eventoPai.tipo->text(), S("Firme"));
    EXPECT_EQ(f.eventoFilho.evento->text(), QString());
    // The same form is used again on purpose: event 4 has neither delivery nor parent, so anything
    // left over from event 2 would show up in these boxes.
    f.defineEvento(S("0000000004"));
    f.CarregaEvento();
    EXPECT_EQ(f.txtAplicacao->text(), QString());
    EXPECT_EQ(f.lblStatusMSV->text(), QString());
    EXPECT_EQ(f.eventoPai.evento->text(), QString());
    EXPECT_EQ(f.evento.codigoItem->text(), S("COMP1"));
}

// Item X: a reservation of 5 on 03/03/2099 (the balance turns negative), 8 made on 20/03/2099;
// item Y nothing. (No stock on hand: its date would be today's.)
TEST(EstoqueVirtualItem, DatasTotalECores)
{
    BancoTeste db;
    Item(db, S("X"), S("Item X"));
    // Inserts an open order with nothing made yet, using one date both as its start and as its
    // need.
    const auto ordem = [&](const char* op, const char* item, const char* data, double qtd) {
        db.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S(op)},
                                  {S("AOPSF_COD_ITEM"), S(item)}, {S("AOPSF_DATA_INI"), S(data)}, {S("AOPSF_DATA_NEC"), S(data)},
                                  {S("AOPSF_DATA_TER"), S("00000000")}, {S("AOPSF_QTD_FABRICAR"), qtd},
                                  {S("AOPSF_QTD_FABRICAD"), 0.0}});
    };
    // The reservation row has no date of its own; it takes 03/03/2099 from this order through the
    // order number. The order makes item Z, so its own quantity does not enter the stock of X.
    ordem("0000000001", "Z", "20990303", 1);
    db.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")}, {S("AALOC_NUM_OP"), S("0000000001")},
                              {S("AALOC_LISTA"), S("C")}, {S("AALOC_LINHA"), S("001")}, {S("AALOC_COMPL"), S("00")},
                              {S("AALOC_COD_ITEM"), S("X")}, {S("AALOC_QTD_REQ"), 5.0}, {S("AALOC_QTD_ATENDIDA"), 0.0}});
    ordem("0000000002", "X", "20990320", 8);

    const QVector<DiaEstoqueVirtual> dias = LeEstoqueVirtualItem(db.ctx(), S("X"));
    // The balance goes from 0 to -5 on the first date and from -5 to 3 on the second, when the 8
    // are made.
    ASSERT_EQ(dias.size(), 2);
    // The total takes its opening balance from the first day and its final balance from the last;
    // adding up the days' balances would give -2 instead of 3.
    const DiaEstoqueVirtual t = TotalEstoqueVirtual(dias);
    EXPECT_EQ(t.anterior, dias.first().anterior);
    EXPECT_EQ(t.final, dias.last().final);
    EXPECT_EQ(t.final, 3.0);
    EXPECT_EQ(t.reserva, -5.0);

    frmConCPREsV f(db.ctx());
    f.defineItem(S("X"), S("Item X"), S("frmConCPREve"));
    // No query is called here: showing the form and running its events is what fills the grids.
    f.show();
    Processa();
    const int linhas = f.grdconsulta()->linhas();
    EXPECT_GOLDEN("estoque_virtual_item", TextoGrade(*f.grdconsulta()) + S("\n") + TextoGrade(*f.grdConsultaT()));
    // Every focus of "&Limpar" reads it again: the same rows, not more.
    f.cmdFim()->setFocus();
    f.cmdLimpar()->setFocus();
    Processa();
    EXPECT_EQ(f.grdconsulta()->linhas(), linhas);
    // A header sort leaves the TOTAL where it is (under the dates).
    f.grdconsulta_Click(f.colunaDe(S("SALDO_FINAL")));
    EXPECT_EQ(f.grdConsultaT()->texto(f.grdConsultaT()->linhas() - 1, 0).trimmed(), S("TOTAL"));

    // An item without dates: one empty row, no TOTAL.
    frmConCPREsV vazio(db.ctx());
    vazio.defineItem(S("Y"), S("Item Y"));
    vazio.show();
    Processa();
    EXPECT_EQ(vazio.grdconsulta()->linhas(), 3);
    EXPECT_LE(vazio.grdConsultaT()->linhas(), 1);
}
