// The late MRP events and the documents of the MRP events: today through the calendar, the
// lateness of each date, the filters, the documents of each kind and the two screens.

#include "PlantaMrp.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/RelatorioImpresso.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/eventos/EventosAtraso.h"
#include "crp/eventos/frmConCPREvA.h"
#include "crp/eventos/frmConCPREvD.h"
#include "crp/eventos/frmConCPREveD.h"
#include "common/planejamento/ModEspMPS.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::crp;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
const QString kZero = u"00000000"_s;

// Calendar days 05, 07, 12, 15 and 20 January 2026. With today on the 12th:
//   1 starts on the 5th, needed on the 15th: late by its start only;
//   2 starts on the 12th, needed on the 7th: late by its need only;
//   3 starts on the 5th, needed on the 7th: late by both;
//   4 starts on the 12th, needed on the 15th: on time;
//   5 has no item row; 6 starts on the 20th (APP2); 7 belongs to another company.
void MontaEventos(BancoTeste& db)
{
    Planta p(db);
    for (const char* d : {"20260105", "20260107", "20260112", "20260115", "20260120"})
        p.dia(d, "001");
    Item(db, "PROD1", "Produto um");
    Item(db, "PROD2", "Produto dois");
    Item(db, "COMP1", "Componente um", "KG");
    Item(db, "COMP2", "Componente dois");
    auto ev = [&](EventoTeste e) { Evento(db, e); };
    ev({.numero = "0000000001", .item = "COMP1", .inicio = "20260105", .termino = "20260115"});
    ev({.numero = "0000000002", .item = "COMP2", .inicio = "20260112", .tipo = "F", .procedencia = "C",
        .termino = "20260107"});
    ev({.numero = "0000000003", .item = "COMP1", .inicio = "20260105", .termino = "20260107"});
    ev({.numero = "0000000004", .item = "COMP2", .inicio = "20260112", .termino = "20260115"});
    ev({.numero = "0000000005", .item = "NOITEM", .inicio = "20260105"});
    ev({.numero = "0000000006", .item = "COMP2", .inicio = "20260120", .aplicacao = "APP2", .produto = "PROD2"});
    ev({.numero = "0000000007", .item = "COMP1", .inicio = "20260105", .empresa = "02"});
}

void Vinculo(BancoTeste& db, const char* evento, const char* tipo, const char* ordem, const char* linha = "  ")
{
    db.insere("PLNAEVOR", {{"AEVOR_EMPRESA", "01"}, {"AEVOR_UNIDADE", "UN01"}, {"AEVOR_NUM_EVENTO", evento},
                           {"AEVOR_TIPO_ORDEM", tipo}, {"AEVOR_ORDEM_N", ordem}, {"AEVOR_LINHA_ORDEM", linha}});
}

void Ordem(BancoTeste& db, const char* op, double fabricar, double fabricado, const QString& termino = kZero)
{
    db.insere("CPRAOPSF", {{"AOPSF_EMPRESA", "01"}, {"AOPSF_UNIDADE", "UN01"}, {"AOPSF_NUM_OP", op},
                           {"AOPSF_DATA_INI", "20260105"}, {"AOPSF_DATA_EFET", kZero}, {"AOPSF_DATA_ENC", kZero},
                           {"AOPSF_DATA_TER", termino}, {"AOPSF_QTD_FABRICAR", fabricar},
                           {"AOPSF_QTD_FABRICAD", fabricado}});
}

void Requisicao(BancoTeste& db, const char* rc, const char* parcela, double requerida, double atendida)
{
    if (db.conta("SUPARCCD", u"ARCCD_RC = '%1'"_s.arg(S(rc))) == 0)
        db.insere("SUPARCCD", {{"ARCCD_EMPRESA", "01"}, {"ARCCD_UNIDADE", "UN01"}, {"ARCCD_RC", rc},
                               {"ARCCD_DATA_EMISS", "20260102"}, {"ARCCD_DATA_EFET", "20260103"}, {"ARCCD_UM", "KG"}});
    db.insere("SUPARCPC", {{"ARCPC_EMPRESA", "01"}, {"ARCPC_UNIDADE", "UN01"}, {"ARCPC_RC", rc}, {"ARCPC_PARCELA", parcela},
                           {"ARCPC_QNT_REQ", requerida}, {"ARCPC_QNT_ATENDIDA", atendida}});
}

// A purchase-order instalment raised from a requisition's instalment (its order and line
// written once).
void Compra(BancoTeste& db, const char* oc, const char* parcela, const char* rc, const char* parcelaRc, double encomendada,
            double aceita, const QString& fechaOrdem = kZero, const QString& fechaParcela = kZero)
{
    if (db.conta("SUPAOCCD", u"AOCCD_OC = '%1'"_s.arg(S(oc))) == 0) {
        db.insere("SUPAOCCD", {{"AOCCD_EMPRESA", "01"}, {"AOCCD_UNIDADE", "UN01"}, {"AOCCD_TIPO_OC", "01"}, {"AOCCD_OC", oc},
                               {"AOCCD_DATA_EMISSAO", "20260104"}, {"AOCCD_DATA_AUTO", kZero},
                               {"AOCCD_DATA_FECHA", fechaOrdem}});
        db.insere("SUPAOCIT", {{"AOCIT_EMPRESA", "01"}, {"AOCIT_UNIDADE", "UN01"}, {"AOCIT_TIPO_OC", "01"}, {"AOCIT_OC", oc},
                               {"AOCIT_LINHA_OC", "001"}, {"AOCIT_RC", rc}, {"AOCIT_UM", "KG"}});
    }
    db.insere("SUPAOCPC", {{"AOCPC_EMPRESA", "01"}, {"AOCPC_UNIDADE", "UN01"}, {"AOCPC_TIPO_OC", "01"}, {"AOCPC_OC", oc},
                           {"AOCPC_LINHA_OC", "001"}, {"AOCPC_PARCELA", parcela}, {"AOCPC_PARCELA_RC", parcelaRc},
                           {"AOCPC_DATA_FECH", fechaParcela}, {"AOCPC_QNT_ENC", encomendada},
                           {"AOCPC_QNT_ACEITA", aceita}});
}

// Event 1: an open order and a finished one; requisition 10's first instalment, still open,
// from which purchase order 100 came in two instalments, 101 (closed) and 102 (accepted); its
// second instalment (not linked to the event) came into 103. Event 3: a fully attended
// requisition. Event 6 (on time): an open order.
void MontaDocumentos(BancoTeste& db)
{
    Vinculo(db, "0000000001", "OP", "0000000001");
    Ordem(db, "0000000001", 10, 2);
    Vinculo(db, "0000000001", "OP", "0000000002");
    Ordem(db, "0000000002", 10, 10, "20260110");
    Vinculo(db, "0000000001", "RC", "0000000010", "01");
    Requisicao(db, "0000000010", "01", 10, 4);
    Requisicao(db, "0000000010", "02", 7, 0);
    Compra(db, "0000000100", "01", "0000000010", "01", 3, 1);
    Compra(db, "0000000100", "02", "0000000010", "01", 2, 0);
    Compra(db, "0000000101", "01", "0000000010", "01", 3, 0, "20260110");
    Compra(db, "0000000102", "01", "0000000010", "01", 3, 3);
    Compra(db, "0000000103", "01", "0000000010", "02", 7, 0);
    Vinculo(db, "0000000003", "RC", "0000000011", "01");
    Requisicao(db, "0000000011", "01", 5, 5);
    Vinculo(db, "0000000006", "OP", "0000000003");
    Ordem(db, "0000000003", 4, 0);
}

FiltrosAtraso Todos()
{
    FiltrosAtraso f;
    f.aplicacaoIni = Pad("", 15);
    f.aplicacaoFim = QString(15, 'Z');
    f.produtoIni = f.itemIni = Pad("", 16);
    f.produtoFim = f.itemFim = QString(16, 'Z');
    f.revProdutoIni = f.revItemIni = "  ";
    f.revProdutoFim = f.revItemFim = "ZZ";
    f.procedenciaIni = " ";
    f.procedenciaFim = "Z";
    return f;
}

// "2 NS" per row: the event's last digit and its start and need flags (and the document).
QStringList Linhas(BancoTeste& db, const QString& sql, bool documentos = false)
{
    QStringList l;
    for (auto rs = db.ctx().bd().consulta(sql); !rs.eof(); rs.proximo()) {
        QString t = rs.texto("Evento").trimmed().right(1) + ' ' + rs.texto("InicioAtrasado").trimmed() +
                    rs.texto("NecessidadeAtrasada").trimmed();
        if (documentos)
            t += ' ' + rs.texto("TipoDoc").trimmed() + ' ' + rs.texto("NumDoc").trimmed().right(3) + ' ' +
                 QString::number(rs.campo("QtdRequerida").toDouble()) + '/' + QString::number(rs.campo("QtdEfetuada").toDouble());
        l << t;
    }
    return l;
}

} // namespace

TEST(EventosAtraso, HojePeloCalendarioEAtrasos)
{
    BancoTeste db;
    MontaEventos(db);
    struct Caso {
        const char* hoje;
        std::function<void(FiltrosAtraso&)> ajusta;
        QStringList linhas;
    };
    const QList<Caso> casos{
        // By application, product, need day and event; an event starting and needed today is
        // on time; one without an item row is left out.
        {"20260112", [](FiltrosAtraso&) {}, {"2 NS", "3 SS", "1 SN"}},
        // A server date the calendar lacks: today is the next calendar day.
        {"20260110", [](FiltrosAtraso&) {}, {"2 NS", "3 SS", "1 SN"}},
        {"20260101", [](FiltrosAtraso&) {}, {}},
        // A server date past the calendar: every event is late.
        {"20260125", [](FiltrosAtraso&) {}, {"2 SS", "3 SS", "1 SS", "4 SS", "6 SS"}},
        // Bounds on days the calendar lacks still bound their side.
        {"20260112", [](FiltrosAtraso& f) { f.inicioIni = "20260106"; }, {"2 NS"}},
        {"20260112", [](FiltrosAtraso& f) { f.necessidadeFim = "20260110"; }, {"2 NS", "3 SS"}},
        {"20260112", [](FiltrosAtraso& f) { f.necessidadeIni = "20260108"; f.inicioFim = "20260106"; }, {"1 SN"}},
        {"20260112", [](FiltrosAtraso& f) { f.procedenciaIni = f.procedenciaFim = "C"; }, {"2 NS"}},
        {"20260112", [](FiltrosAtraso& f) { f.itemIni = f.itemFim = Pad("COMP1", 16); }, {"3 SS", "1 SN"}},
        {"20260125", [](FiltrosAtraso& f) { f.aplicacaoIni = Pad("APP2", 15); f.produtoFim = Pad("PROD2", 16); }, {"6 SS"}},
        {"20260112", [](FiltrosAtraso& f) { f.revItemIni = "02"; }, {}},
    };
    for (const Caso& c : casos) {
        FiltrosAtraso f = Todos();
        c.ajusta(f);
        EXPECT_EQ(Linhas(db, SqlEventosAtraso(db.ctx(), f, DiaDeHoje(db.ctx(), S(c.hoje)))), c.linhas) << c.hoje;
    }
    // A limit keeps the first rows of the order.
    EXPECT_EQ(Linhas(db, SqlEventosAtraso(db.ctx(), Todos(), DiaDeHoje(db.ctx(), "20260125"), 2)), QStringList({"2 SS", "3 SS"}));
    EXPECT_FALSE(DiaDeHoje(db.ctx(), "20260125").calendario);
    EXPECT_EQ(DiaDeHoje(db.ctx(), "20260108").dia, 20260112);
}

TEST(DocumentosEventos, TiposEstadosESomas)
{
    BancoTeste db;
    MontaEventos(db);
    MontaDocumentos(db);
    const Hoje hoje = DiaDeHoje(db.ctx(), "20260112");
    struct Caso {
        const char* nome;
        OpcoesDocumentos o;
        QStringList linhas;
    };
    // Within an event "OC", "OP", "RC"; purchase order 100's two instalments summed; the
    // finished order, the attended requisition and the closed, accepted or other-instalment
    // purchase orders left out.
    const QList<Caso> casos{
        {"todos", {}, {"1 SN OC 100 5/1", "1 SN OP 001 10/2", "1 SN RC 010 10/4", "6 NN OP 003 4/0"}},
        {"em dia", {true, true, true, true, false}, {"6 NN OP 003 4/0"}},
        {"em atraso", {true, true, true, false, true}, {"1 SN OC 100 5/1", "1 SN OP 001 10/2", "1 SN RC 010 10/4"}},
        {"so ordens de compra", {false, false, true, true, true}, {"1 SN OC 100 5/1"}},
        {"ordens e requisicoes", {true, true, false, true, true}, {"1 SN OP 001 10/2", "1 SN RC 010 10/4", "6 NN OP 003 4/0"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Linhas(db, SqlDocumentosEventos(db.ctx(), Todos(), c.o, hoje), true), c.linhas) << c.nome;
    EXPECT_FALSE(SqlDocumentosEventos(db.ctx(), Todos(), {false, false, true, true, true}, hoje).contains("UNION ALL"));
    EXPECT_EQ(Linhas(db, SqlDocumentosEventos(db.ctx(), Todos(), {}, hoje, 3), true),
              QStringList({"1 SN OC 100 5/1", "1 SN OP 001 10/2", "1 SN RC 010 10/4"}));
    // The product's description and the two calendar dates the statement reads are those the
    // look-ups of each row give (event 8 starts and ends on days the calendar lacks: none).
    Evento(db, {.numero = "0000000008", .item = "COMP1", .inicio = "20260108", .produto = "PROD2", .termino = "20260109"});
    Vinculo(db, "0000000008", "OP", "0000000004");
    Ordem(db, "0000000004", 1, 0);
    int lidas = 0;
    for (auto rs = db.ctx().bd().consulta(SqlDocumentosEventos(db.ctx(), Todos(), {}, hoje)); !rs.eof(); rs.proximo(), ++lidas) {
        EXPECT_EQ(rs.texto("DescProduto").trimmed(), ModEspMPS::DescricaoItem(db.ctx(), rs.texto("Produto")).trimmed());
        for (const char* d : {"Inicio", "Necessidade"})
            EXPECT_EQ(rs.texto(S("Data") + S(d)).trimmed(),
                      ModEspMPS::ConverteDataCalendario(db.ctx(), "DIA", rs.texto(d)).trimmed());
    }
    EXPECT_EQ(lidas, 5);
    EXPECT_TRUE(SqlDocumentosEventos(db.ctx(), Todos(), {false, false, false, true, true}, hoje).isEmpty());
    // Past the calendar nothing is on time.
    EXPECT_EQ(Linhas(db, SqlDocumentosEventos(db.ctx(), Todos(), {true, true, true, true, false},
                                              DiaDeHoje(db.ctx(), "20260125")), true),
              QStringList());
}

TEST(DocumentosEventos, TextosDoRelatorio)
{
    struct Caso {
        OpcoesDocumentos o;
        const char* titulo;
    };
    for (const Caso& c : {Caso{{true, false, false, true, true}, " OP EM DIA E EM ATRASO"},
                          Caso{{true, false, true, true, false}, " OP E OC EM DIA"},
                          Caso{{true, true, false, false, true}, " OP E RC EM ATRASO"},
                          Caso{{true, true, true, true, true}, " OP, OC E RC EM DIA E EM ATRASO"},
                          Caso{{false, true, false, true, true}, " RC EM DIA E EM ATRASO"},
                          Caso{{false, true, true, true, true}, " RC E OC EM DIA E EM ATRASO"},
                          Caso{{false, false, true, true, true}, " OC EM DIA E EM ATRASO"}})
        EXPECT_EQ(TituloDocumentos(c.o), S("DOCUMENTOS DE EVENTOS DO MRP ") + S(c.titulo));
    FiltrosAtraso f = Todos();
    f.inicioIni = "20260105";
    f.inicioFim = "20260110";
    f.necessidadeFim = "20260301";
    const QStringList l = LinhasFiltroAtraso(f);
    EXPECT_EQ(l[1].mid(78), S("INÍCIO DE: 05/01/2026 ATÉ 10/01/2026   TÉRMINO ATÉ: 01/03/2026"));
    EXPECT_EQ(LinhasFiltroAtraso(Todos())[1].mid(78).simplified(), S("INÍCIO: TODAS TÉRMINO: TODAS"));
}

// The screens run on the server's date: the plant's calendar ended before it, so every event
// is late and all its dates red.
TEST(FormEventosAtraso, GradeVermelhoDetalheERelatorio)
{
    BancoTeste db;
    MontaEventos(db);
    frmConCPREvA f(db.ctx());
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    const Grade& g = *f.grdconsulta();
    EXPECT_GOLDEN("eventos_atraso_grade", TextoGrade(g));
    EXPECT_EQ(g.colunasFixas(), 2);
    EXPECT_EQ(g.corTexto(1, f.colunaDe("DataInicio")), QColor(255, 0, 0));
    EXPECT_EQ(g.corTexto(1, f.colunaDe("DataNecessidade")), QColor(255, 0, 0));
    // Dates sort by the date, the first click ascending.
    f.grdconsulta_Click(f.colunaDe("DataNecessidade"));
    EXPECT_EQ(ColunaAparada(f, "Evento"), QStringList({"0000000002", "0000000003", "0000000001", "0000000004", "0000000006"}));
    EXPECT_GOLDEN("eventos_atraso_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));

    // A double-click opens the event's detail; closing it leaves the grid as it was.
    f.grdconsulta_DblClick(2);
    auto* d = dynamic_cast<frmConCPREveD*>(f.detalhe());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtEvento->text(), S("0000000003"));
    EXPECT_EQ(d->chaveTela(), S("frmConCPREvA"));
    EXPECT_FALSE(f.isEnabled());
    d->fecha();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.celula(2, "Evento"), S("0000000003"));
    EXPECT_EQ(g.linhas(), 6);
}

TEST(FormEventosAtraso, Checagens)
{
    BancoTeste db;
    frmConCPREvA f(db.ctx());
    {
        // Only the title row: nothing to export.
        MensagensGravadas msgs;
        f.cmdGeraArq_Click();
        ASSERT_EQ(msgs.caixas().size(), 1);
        EXPECT_EQ(msgs.caixas()[0].texto, S("Dados insuficientes para gerar arquivo"));
    }
    struct Caso {
        const char* caixa;
        QString valor;
        QString mensagem;
    };
    const Caso casos[] = {
        {"txtAplicacaoFinal", "A", kMsgAplicacaoInicialMaior},
        {"txtProdutoFinal", "A", kMsgCodigoItemInicialMaior},
        {"txtRevisãoPFinal", "0", kMsgRevisaoInicialMaior},
        {"txtCódigoItemFinal", "A", kMsgCodigoItemInicialMaior},
        {"txtRevisãoFinal", "0", kMsgRevisaoInicialMaior},
        {"txtDataFinal", "01012026", kMsgDataFinalMenorMinuscula},
        {"txtDataFFinal", "01012026", kMsgDataFinalMenorMaiuscula},
        {"txtDataFInicial", "310226", kMsgDataInvalidaFormato},
        {"txtProcedenciaFinal", "A", kMsgProcedenciaInicialMaior},
    };
    for (const Caso& c : casos) {
        f.cmdLimpar_Click();
        for (const char* ini : {"txtAplicacaoInicial", "txtProdutoInicial", "txtCódigoItemInicial", "txtProcedenciaInicial"})
            f.caixa(S(ini))->setText(S("B"));
        for (const char* rev : {"txtRevisãoPInicial", "txtRevisãoInicial"})
            f.caixa(S(rev))->setText(S("01"));
        f.caixa(S("txtDataInicial"))->setText(S("05012026"));
        f.caixa(S("txtDataFInicial"))->setText(S("05012026"));
        f.caixa(S(c.caixa))->setText(c.valor);
        MensagensGravadas msgs;
        f.cmdConsultar_Click();
        ASSERT_EQ(msgs.caixas().size(), 1) << c.caixa;
        EXPECT_EQ(msgs.caixas()[0].texto, c.mensagem) << c.caixa;
    }
    // Nothing late: "Sem movimento"; print and export off; a double-click opens nothing.
    f.cmdLimpar_Click();
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_EQ(f.grdconsulta()->texto(1, 0), S("Sem movimento"));
    EXPECT_FALSE(f.cmdImprimir()->isEnabled());
    f.grdconsulta_DblClick(1);
    EXPECT_EQ(f.detalhe(), nullptr);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(FormDocumentosEventos, GradeTiposERelatorio)
{
    BancoTeste db;
    MontaEventos(db);
    MontaDocumentos(db);
    frmConCPREvD f(db.ctx());
    MensagensGravadas msgs;
    f.cmdConsultar_Click();
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join('|').toStdString();
    EXPECT_GOLDEN("documentos_eventos_grade", TextoGrade(*f.grdconsulta()));
    EXPECT_EQ(f.grdconsulta()->corTexto(1, f.colunaDe("DataInicio")), QColor(255, 0, 0));
    // "Em Dia" unticked re-queries: past the calendar every event is late, so all stay.
    f.chkTipoRec(0)->click();
    EXPECT_EQ(f.grdconsulta()->linhas(), 5);
    f.chkTipoRec(0)->click();
    // Only purchase orders: one row, the title names them alone.
    f.chkTipoDoc(0)->click();
    f.chkTipoDoc(1)->click();
    EXPECT_EQ(ColunaAparada(f, "TipoDoc"), QStringList({"OC"}));
    EXPECT_GOLDEN("documentos_eventos_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
    // The last box of a group: refused, the focus on its first box.
    f.chkTipoDoc(2)->click();
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(msgs.caixas()[0].texto, kMsgUmaOpcao);
    EXPECT_EQ(ColunaAparada(f, "TipoDoc"), QStringList({"OC"}));
    // The detail opens for this screen.
    f.grdconsulta_DblClick(1);
    auto* d = dynamic_cast<frmConCPREveD*>(f.detalhe());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->chaveTela(), S("frmConCPREvD"));
    d->fecha();
}
