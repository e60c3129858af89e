// The structure below an MRP event: the documents of events (one event, or every child of an
// event in one statement), and the tree the structure forms open and close level by level.

#include "PlantaMrp.h"
#include "support/Golden.h"
#include "support/RelatorioImpresso.h"

#include "common/quadro/Grade.h"
#include "crp/eventos/EstruturaEvento.h"
#include "crp/eventos/frmConCPREveO.h"
#include "crp/eventos/frmConCPREveX.h"
#include "platform/Erro.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::crp;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void ItemCompleto(BancoTeste& db, const char* codigo, const char* descricao, const char* procedencia)
{
    Item(db, S(codigo), S(descricao));
    db.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")}, {S("AITDT_COD_ITEM"), S(codigo)},
                              {S("AITDT_PROCEDENCIA"), S(procedencia)}});
}

void Filho(BancoTeste& db, const char* numero, const char* item, const char* pai, const char* procedencia = "F")
{
    Evento(db, {.numero = S(numero), .item = S(item), .inicio = S("20260105"), .procedencia = S(procedencia)});
    db.bd().executa(S("UPDATE PLNAEVEN SET AEVEN_P_SUPERIOR = '%1' WHERE AEVEN_NUM_EVENTO = '%2'").arg(S(pai), S(numero)));
}

void Ordem(BancoTeste& db, const char* evento, const char* op, const char* efetivada, double fabricar, double feita)
{
    if (efetivada)
        db.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), S(op)},
                                  {S("AOPSF_DATA_INI"), S("20260102")}, {S("AOPSF_DATA_EFET"), S(efetivada)},
                                  {S("AOPSF_QTD_FABRICAR"), fabricar}, {S("AOPSF_QTD_FABRICAD"), feita}});
    db.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), S(evento)},
                              {S("AEVOR_TIPO_ORDEM"), S("OP")}, {S("AEVOR_ORDEM_N"), S(op)}, {S("AEVOR_LINHA_ORDEM"), S("00")}});
}

// A requisition with instalments 01 (requested 4, attended 1) and 02 (6, 2); the event links
// the instalment given.
void Requisicao(BancoTeste& db, const char* evento, const char* rc, const char* parcela)
{
    if (db.valor(S("SELECT COUNT(*) FROM SUPARCCD WHERE ARCCD_RC = '%1'").arg(S(rc))).toInt() == 0) {
        db.insere(S("SUPARCCD"), {{S("ARCCD_EMPRESA"), S("01")}, {S("ARCCD_UNIDADE"), S("UN01")}, {S("ARCCD_RC"), S(rc)},
                                  {S("ARCCD_DATA_EMISS"), S("20251220")}, {S("ARCCD_DATA_EFET"), S("20251222")},
                                  {S("ARCCD_UM"), S("KG")}});
        for (const auto& [p, req, ate] : {std::tuple{"01", 4.0, 1.0}, std::tuple{"02", 6.0, 2.0}})
            db.insere(S("SUPARCPC"), {{S("ARCPC_EMPRESA"), S("01")}, {S("ARCPC_UNIDADE"), S("UN01")}, {S("ARCPC_RC"), S(rc)},
                                      {S("ARCPC_PARCELA"), S(p)}, {S("ARCPC_QNT_REQ"), req}, {S("ARCPC_QNT_ATENDIDA"), ate}});
    }
    db.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), S(evento)},
                              {S("AEVOR_TIPO_ORDEM"), S("RC")}, {S("AEVOR_ORDEM_N"), S(rc)}, {S("AEVOR_LINHA_ORDEM"), S(parcela)}});
}

// Event 10 (made, "F") over 11 (F), 12 (bought), 13 ("X") and 19 (its item lacks its unit
// data); 11 over 21 and 22; 13 over 31; 21 over 41 (four levels). 50 is bought, with a child.
// Documents: 10 a free order and a requisition; 11 an effectivated order, a requisition and a
// link whose order is gone; 12 a requisition's second instalment; 21 an order; 41 a link of
// another kind only.
void PlantaEstrutura(BancoTeste& db)
{
    Planta(db).dia(S("20260105"), S("001"));
    for (const char* p : {"F", "X", "C"}) {
        const QString descricao = S("Procedência ") + S(p);
        db.insere(S("GRLAPROC"), {{S("APROC_CODIGO"), S(p)}, {S("APROC_DESCRICAO"), descricao}, {S("APROC_TIPO"), S(p)}});
    }
    ItemCompleto(db, "PROD1", "Produto um", "F");
    ItemCompleto(db, "MONT-A", "Montagem A", "F");
    ItemCompleto(db, "COMPRADO-B", "Comprado B", "C");
    ItemCompleto(db, "MONT-X", "Montagem X", "X");
    ItemCompleto(db, "PECA-D", "Peça D de descrição longa, além de cinquenta e dois ch", "F");
    ItemCompleto(db, "PARAF-E", "Parafuso E", "C");
    Item(db, S("SEM-DADOS"), S("Sem dados na unidade"));
    Evento(db, {.numero = S("0000000010"), .item = S("PROD1"), .inicio = S("20260105"), .tipo = S("F")});
    Filho(db, "0000000011", "MONT-A", "0000000010");
    Filho(db, "0000000012", "COMPRADO-B", "0000000010", "C");
    Filho(db, "0000000013", "MONT-X", "0000000010", "X");
    Filho(db, "0000000019", "SEM-DADOS", "0000000010");
    Filho(db, "0000000021", "PECA-D", "0000000011");
    Filho(db, "0000000022", "PARAF-E", "0000000011", "C");
    Filho(db, "0000000031", "PARAF-E", "0000000013", "C");
    Filho(db, "0000000041", "PARAF-E", "0000000021", "C");
    Evento(db, {.numero = S("0000000050"), .item = S("COMPRADO-B"), .inicio = S("20260105"), .procedencia = S("C")});
    Filho(db, "0000000051", "PARAF-E", "0000000050", "C");
    Ordem(db, "0000000010", "0000000100", "00000000", 10, 0);
    Requisicao(db, "0000000010", "R000000001", "01");
    Ordem(db, "0000000011", "0000000101", "20260103", 20, 5);
    Requisicao(db, "0000000011", "R000000002", "01");
    Ordem(db, "0000000011", "0000000999", nullptr, 0, 0);
    Requisicao(db, "0000000012", "R000000001", "02");
    Ordem(db, "0000000021", "0000000102", "00000000", 3, 0);
    db.insere(S("PLNAEVOR"), {{S("AEVOR_EMPRESA"), S("01")}, {S("AEVOR_UNIDADE"), S("UN01")}, {S("AEVOR_NUM_EVENTO"), S("0000000041")},
                              {S("AEVOR_TIPO_ORDEM"), S("PC")}, {S("AEVOR_ORDEM_N"), S("0000000777")}});
}

QString Documento(const DocumentoEvento& d)
{
    return u"%1 %2 %3 %4 %5 %6 [%7]"_s
        .arg(d.tipo, d.numero, d.inicio, d.efetivado)
        .arg(d.requerida, 0, 'f', 3)
        .arg(d.efetuada, 0, 'f', 3)
        .arg(d.um);
}

// The rendered rows, one line each: level, event, item, procedence; documents indented.
QString Texto(const EstruturaEvento& e)
{
    QStringList t;
    for (const LinhaEstrutura& l : e.linhas()) {
        if (l.tipo == TipoLinhaEstrutura::Vazia)
            t << S("(vazia)");
        else if (l.tipo == TipoLinhaEstrutura::Documento)
            t << S("      ") + Documento(*l.documento);
        else
            t << u"%1 %2 %3 %4"_s.arg(TextoNivel(l.nivel), -5).arg(l.no->evento.evento, l.no->evento.item,
                                                                                l.no->evento.procedenciaItem);
    }
    return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The grid row of an event.
int LinhaDaGrade(const FormConsulta& f, const char* evento)
{
    for (int l = 1; l < f.grdconsulta()->linhas(); ++l)
        if (f.celula(l, S("Evento")) == S(evento))
            return l;
    return -1;
}

// A column of a grid, row by row from the first data row.
QStringList Coluna(const Grade& g, int coluna)
{
    QStringList t;
    for (int l = g.linhasFixas(); l < g.linhas(); ++l)
        t << g.texto(l, coluna).trimmed();
    return t;
}

// The lines under the page header (after its closing rule) of each page of a report.
QVector<QStringList> CorposDasPaginas(const QString& relatorio)
{
    QVector<QStringList> corpos;
    for (const QString& p : relatorio.split(QRegularExpression(S("=== PÁGINA \\d+ ===\n")), Qt::SkipEmptyParts)) {
        QStringList linhas = p.split(QLatin1Char('\n'));
        int regua = 0, i = 0;
        while (i < linhas.size() && regua < 2)
            if (linhas[i++].startsWith(S("---")))
                ++regua;
        linhas = linhas.mid(i);
        if (!linhas.isEmpty() && linhas.last().isEmpty()) // the page's closing line break
            linhas.removeLast();
        corpos << linhas;
    }
    return corpos;
}

// The index of an event's row.
int Linha(const EstruturaEvento& e, const char* evento)
{
    for (int i = 0; i < e.linhas().size(); ++i)
        if (e.linhas().at(i).tipo == TipoLinhaEstrutura::Evento && e.linhas().at(i).no->evento.evento == S(evento))
            return i;
    return -1;
}

} // namespace

TEST(EstruturaEvento, DocumentosDeUmEventoEDosFilhos)
{
    BancoTeste db;
    PlantaEstrutura(db);
    Contexto& c = db.ctx();
    QStringList t;
    for (const DocumentoEvento& d : LeDocumentosDoEvento(c, S("0000000011")))
        t << Documento(d);
    // Orders first, the gone order left out; the requisition of the linked instalment only.
    EXPECT_EQ(t, (QStringList{S("OP 0000000101 20260102 20260103 20.000 5.000 []"),
                              S("RC R000000002 20251220 20251222 4.000 1.000 [KG]")}));
    ASSERT_EQ(LeDocumentosDoEvento(c, S("0000000010")).size(), 2);
    EXPECT_EQ(LeDocumentosDoEvento(c, S("0000000010")).first().efetivado, S("00000000"));
    EXPECT_TRUE(LeDocumentosDoEvento(c, S("0000000041")).isEmpty());

    // The children's documents in one statement are each child's own.
    for (const char* pai : {"0000000010", "0000000011", "0000000021", "0000000050"}) {
        const QHash<QString, QVector<DocumentoEvento>> todos = LeDocumentosDosFilhos(c, S(pai));
        int n = 0;
        for (const EventoLido& f : LeFilhosDoEvento(c, S(pai))) {
            const QVector<DocumentoEvento> proprios = LeDocumentosDoEvento(c, f.evento);
            n += static_cast<int>(proprios.size());
            QStringList a, b;
            for (const DocumentoEvento& d : todos.value(f.evento))
                a << Documento(d);
            for (const DocumentoEvento& d : proprios)
                b << Documento(d);
            EXPECT_EQ(a, b) << f.evento.toStdString();
        }
        int lidos = 0;
        for (const auto& v : todos)
            lidos += static_cast<int>(v.size());
        EXPECT_EQ(lidos, n) << pai;
    }
}

// Open 10's children, then 11's and 21's (four levels), close 21, open 13 in the middle, close
// 11 (its whole subtree goes, 13's stays): each state as rows, with and without documents.
TEST(EstruturaEvento, AbreEFechaNiveis)
{
    BancoTeste db;
    PlantaEstrutura(db);
    Contexto& c = db.ctx();
    for (const bool comDocumentos : {false, true}) {
        EstruturaEvento e(comDocumentos);
        e.carrega(c, S("0000000010"));
        ASSERT_TRUE(e.evento().has_value());
        EXPECT_EQ(e.documentos().size(), comDocumentos ? 2 : 0);
        QString t = S("carga\n") + Texto(e);
        const QString inicial = Texto(e);
        EXPECT_TRUE(e.alterna(c, Linha(e, "0000000011")));
        EXPECT_TRUE(e.alterna(c, Linha(e, "0000000021")));
        t += S("abre 11 e 21\n") + Texto(e);
        EXPECT_TRUE(e.alterna(c, Linha(e, "0000000013")));
        t += S("abre 13 no meio\n") + Texto(e);
        EXPECT_TRUE(e.alterna(c, Linha(e, "0000000011")));
        t += S("fecha 11\n") + Texto(e);
        EXPECT_TRUE(e.alterna(c, Linha(e, "0000000013")));
        EXPECT_EQ(Texto(e), inicial);
        // No children, a document row, out of range: nothing read, nothing changed.
        const int documento = comDocumentos ? Linha(e, "0000000011") + 1 : -1;
        for (const int linha : {Linha(e, "0000000012"), documento, -1, static_cast<int>(e.linhas().size())})
            EXPECT_FALSE(e.alterna(c, linha)) << linha;
        EXPECT_EQ(Texto(e), inicial);
        if (comDocumentos)
            EXPECT_GOLDEN("estrutura_evento_documentos", t);
        else
            EXPECT_GOLDEN("estrutura_evento", t);
    }
}

// A bought event: its documents, no structure (one empty row); an unknown event: nothing.
TEST(EstruturaEvento, CompradoEDesconhecido)
{
    BancoTeste db;
    PlantaEstrutura(db);
    Contexto& c = db.ctx();
    const std::pair<const char*, int> casos[] = {{"0000000050", 0}, {"0000000012", 1}, {"0000000019", 0}, {"0000000099", 0}};
    for (const auto& [evento, documentos] : casos) {
        EstruturaEvento e(true);
        e.carrega(c, S(evento));
        EXPECT_EQ(e.evento().has_value(), S(evento) == S("0000000050") || S(evento) == S("0000000012")) << evento;
        EXPECT_EQ(e.documentos().size(), documentos) << evento;
        ASSERT_EQ(e.linhas().size(), 1) << evento;
        EXPECT_EQ(e.linhas().first().tipo, TipoLinhaEstrutura::Vazia) << evento;
    }
}

// A failed read while opening leaves the structure as it was.
TEST(EstruturaEvento, FalhaAoAbrirDeixaComoEstava)
{
    BancoTeste db;
    PlantaEstrutura(db);
    Contexto& c = db.ctx();
    EstruturaEvento e(true);
    e.carrega(c, S("0000000010"));
    const QString antes = Texto(e);
    db.bd().executa(S("DROP TABLE PLNAEVOR")); // the children read, their documents fail
    EXPECT_THROW(e.alterna(c, Linha(e, "0000000011")), plat::Erro);
    EXPECT_EQ(Texto(e), antes);
}

// The exploded structure on its form: the header, the first level, a double-click that opens
// 11 and then 21 (four levels), one on the heading row and the empty area doing nothing, the
// report of what is shown (the long description cut at 52), and 11 closed again.
TEST(FormExplosaoEvento, AbreFechaEImprime)
{
    BancoTeste db;
    PlantaEstrutura(db);
    frmConCPREveX f(db.ctx());
    f.defineEvento(S("0000000010"), S("frmConCPREve"));
    f.CarregaExplosao();
    EXPECT_EQ(f.caixa(S("txtCodigoItem"))->text(), S("PROD1"));
    EXPECT_EQ(f.moldura(S("lblTipoEvento"))->text(), S("Firme"));
    EXPECT_EQ(f.moldura(S("lblDescProcedenciaEve"))->text(), S("Procedência F"));
    const QString inicial = TextoGrade(*f.grdconsulta());
    f.grdconsulta_DblClick(0, 1);
    EXPECT_EQ(TextoGrade(*f.grdconsulta()), inicial);
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000011"), 1);
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000021"), 1);
    EXPECT_EQ(f.grdconsulta()->linha(), LinhaDaGrade(f, "0000000021"));
    EXPECT_GOLDEN("explosao_evento_grade", inicial + S("\n") + TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("explosao_evento_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000011"), 1);
    EXPECT_EQ(TextoGrade(*f.grdconsulta()), inicial);
}

// A bought event: its header, one empty row; an unknown event: everything blank, one empty row.
TEST(FormExplosaoEvento, CompradoEDesconhecido)
{
    BancoTeste db;
    PlantaEstrutura(db);
    const std::pair<const char*, const char*> casos[] = {{"0000000050", "COMPRADO-B"}, {"0000000099", ""}};
    for (const auto& [evento, item] : casos) {
        frmConCPREveX f(db.ctx());
        f.defineEvento(S(evento));
        f.CarregaExplosao();
        EXPECT_EQ(f.caixa(S("txtCodigoItem"))->text(), S(item)) << evento;
        ASSERT_EQ(f.grdconsulta()->linhas(), 2) << evento;
        EXPECT_TRUE(f.celula(1, S("Evento")).isEmpty()) << evento;
        f.grdconsulta_DblClick(1, 1);
        EXPECT_EQ(f.grdconsulta()->linhas(), 2) << evento;
    }
}

// The structure with documents on its form: the header, the event's documents above the
// structure (each child followed by its orders, then its requisitions), a double-click that
// opens 11 and then 21 after their own documents, the report of what is shown (the documents
// block, the long description cut at 52), and 11 closed again, 12's documents kept.
TEST(FormEstruturaDocumentos, AbreFechaEImprime)
{
    BancoTeste db;
    PlantaEstrutura(db);
    frmConCPREveO f(db.ctx());
    f.defineEvento(S("0000000010"), S("frmConCPREve"));
    f.CarregaEstrutura();
    EXPECT_EQ(f.caixa(S("txtCodigoItem"))->text(), S("PROD1"));
    EXPECT_EQ(f.moldura(S("lblTipoEvento"))->text(), S("Firme"));
    ASSERT_NE(f.grdDocumentos(), nullptr);
    EXPECT_EQ(f.grdDocumentos()->objectName(), S("grdconsultaT"));
    EXPECT_EQ(f.grdconsulta()->linhasFixas(), 2);
    const QString inicial = TextoGrade(*f.grdDocumentos()) + S("\n") + TextoGrade(*f.grdconsulta());
    f.grdconsulta_DblClick(0, 1);
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000011") + 1, 1); // a document row
    EXPECT_EQ(TextoGrade(*f.grdDocumentos()) + S("\n") + TextoGrade(*f.grdconsulta()), inicial);
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000011"), 1);
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000021"), 1);
    EXPECT_EQ(f.grdconsulta()->linha(), LinhaDaGrade(f, "0000000021"));
    EXPECT_GOLDEN("estrutura_documentos_grade", inicial + S("\n") + TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("estrutura_documentos_relatorio", RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000011"), 1);
    EXPECT_EQ(TextoGrade(*f.grdDocumentos()) + S("\n") + TextoGrade(*f.grdconsulta()), inicial);

    // A failed read while opening: the error box, the structure as it was and still usable.
    MensagensGravadas msgs;
    db.bd().executa(S("DROP TABLE PLNAEVOR"));
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000011"), 1);
    EXPECT_EQ(msgs.caixas().size(), 1);
    EXPECT_EQ(TextoGrade(*f.grdDocumentos()) + S("\n") + TextoGrade(*f.grdconsulta()), inicial);
    EXPECT_TRUE(f.grdconsulta()->isEnabled() && !f.grdconsulta()->isHidden());
}

// The documents sort by a click on their heading: one switch for the grid, off on opening (text
// descending, dates and quantities ascending) and flipped by every sort; a click on a data row
// sorts nothing. The order stays when the structure opens an event.
TEST(FormEstruturaDocumentos, OrdenaDocumentos)
{
    BancoTeste db;
    PlantaEstrutura(db);
    frmConCPREveO f(db.ctx());
    f.defineEvento(S("0000000010"));
    f.CarregaEstrutura();
    Grade& t = *f.grdDocumentos();
    EXPECT_EQ(Coluna(t, 1), (QStringList{S("0000000100"), S("R000000001")})); // orders first
    struct Caso {
        int coluna;
        QStringList numeros;
    };
    const Caso casos[] = {{1, {S("R000000001"), S("0000000100")}},  // "Número" as text, descending
                          {2, {S("0000000100"), S("R000000001")}},  // "Início" by date, descending
                          {2, {S("R000000001"), S("0000000100")}},  // "Início" again, ascending
                          {4, {S("0000000100"), S("R000000001")}}}; // "Qtd. Requerida" 10 > 4, descending
    for (const Caso& c : casos) {
        f.grdDocumentos_Click(c.coluna);
        EXPECT_EQ(Coluna(t, 1), c.numeros) << c.coluna;
    }
    f.grdconsulta_DblClick(LinhaDaGrade(f, "0000000011"), 1);
    EXPECT_EQ(Coluna(t, 1), casos[3].numeros);
    EXPECT_EQ(Coluna(t, 3), (QStringList{S("00/00/0000"), S("22/12/2025")})); // the order not effectivated yet
}

// A bought event with documents, one without, an unknown event: one empty row wherever nothing
// is listed, blank header boxes for the unknown one; the report prints a blank line for each.
TEST(FormEstruturaDocumentos, CompradoSemDocumentosEDesconhecido)
{
    BancoTeste db;
    PlantaEstrutura(db);
    struct Caso {
        const char* evento;
        const char* item;
        QStringList documentos;
    };
    const Caso casos[] = {{"0000000012", "COMPRADO-B", {S("R000000001")}}, {"0000000050", "COMPRADO-B", {S("")}}, {"0000000099", "", {S("")}}};
    for (const Caso& c : casos) {
        frmConCPREveO f(db.ctx());
        f.defineEvento(S(c.evento));
        f.CarregaEstrutura();
        EXPECT_EQ(f.caixa(S("txtCodigoItem"))->text(), S(c.item)) << c.evento;
        EXPECT_EQ(Coluna(*f.grdDocumentos(), 1), c.documentos) << c.evento;
        ASSERT_EQ(f.grdconsulta()->linhas(), 3) << c.evento;
        EXPECT_TRUE(f.celula(2, S("Evento")).isEmpty()) << c.evento;
        const QVector<QStringList> corpos = CorposDasPaginas(RelatorioImpresso(db.pasta(), [&] { f.cmdImprimir_Click(); }));
        ASSERT_EQ(corpos.size(), 1) << c.evento;
        // The documents (or a blank line), the blank line between the parts, the blank structure row.
        EXPECT_EQ(corpos[0].size(), 3) << c.evento;
        EXPECT_EQ(corpos[0].first().isEmpty(), c.documentos.first().isEmpty()) << c.evento;
    }
}

// Page breaks: the header counts 10 lines in the exploded structure and 12 with documents; a row
// goes to the next page when the count plus one reaches the lines of the page (the blank line
// after the documents not counted). Closed while it prints, the report ends with the
// interruption line.
TEST(FormEstruturaDocumentos, QuebraDePaginaEInterrupcao)
{
    BancoTeste db;
    PlantaEstrutura(db);
    const int lpp = LinhasDaPagina(db.ctx(), db.pasta());
    ASSERT_GT(lpp, 20);
    Evento(db, {.numero = S("0000000060"), .item = S("PROD1"), .inicio = S("20260105"), .tipo = S("F")});
    for (int i = 1; i <= lpp; ++i)
        Filho(db, u"00000061%1"_s.arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "PARAF-E", "0000000060", "C");
    frmConCPREveX x(db.ctx());
    x.defineEvento(S("0000000060"));
    x.CarregaExplosao();
    frmConCPREveO o(db.ctx());
    o.defineEvento(S("0000000060"));
    o.CarregaEstrutura();
    struct Caso {
        FormConsulta* f;
        int primeira; // lines under the header of the first page
    };
    for (const Caso& c : {Caso{&x, lpp - 11}, Caso{&o, lpp - 12}}) {
        const QVector<QStringList> corpos = CorposDasPaginas(RelatorioImpresso(db.pasta(), [&] { c.f->cmdImprimir_Click(); }));
        ASSERT_EQ(corpos.size(), 2) << c.f->objectName().toStdString();
        EXPECT_EQ(corpos[0].size(), c.primeira) << c.f->objectName().toStdString();
        EXPECT_EQ(corpos[0].size() + corpos[1].size(), lpp + (c.f == &o ? 2 : 0)) << c.f->objectName().toStdString();
    }

    auto* u = new frmConCPREveO(db.ctx());
    u->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmConCPREveO> vivo(u);
    u->show();
    u->defineEvento(S("0000000060"));
    u->CarregaEstrutura();
    QTimer::singleShot(0, u, [u] { u->close(); });
    const QString interrompido = RelatorioImpresso(db.pasta(), [&] { u->cmdImprimir_Click(); });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(interrompido.trimmed().endsWith(QString::fromUtf8(kRelatorioInterrompido))) << interrompido.right(300).toStdString();
    EXPECT_FALSE(vivo);
}

// A quantity wider than its field prints whole on both structure reports: in the header (gross,
// to allocate, needed: 1.000.000.000,000 and more) and on the event rows, where it pushes the rest
// of the line to the right instead of losing its first digits.
TEST(FormEstruturaDocumentos, QuantidadeLargaSaiInteiraNoRelatorio)
{
    BancoTeste db;
    PlantaEstrutura(db);
    Evento(db, {.numero = S("0000000070"), .item = S("PROD1"), .inicio = S("20260105"), .nec = 1e9, .tipo = S("F")});
    Evento(db, {.numero = S("0000000071"), .item = S("MONT-A"), .inicio = S("20260105"), .nec = 4e9});
    db.bd().executa(S("UPDATE PLNAEVEN SET AEVEN_P_SUPERIOR = '0000000070' WHERE AEVEN_NUM_EVENTO = '0000000071'"));
    frmConCPREveX x(db.ctx());
    x.defineEvento(S("0000000070"), S("frmConCPREve"));
    x.CarregaExplosao();
    frmConCPREveO o(db.ctx());
    o.defineEvento(S("0000000070"), S("frmConCPREve"));
    o.CarregaEstrutura();
    struct Caso {
        FormConsulta* f;
        const char* esperado;
    };
    for (const Caso& c : {Caso{&x, "explosao_evento_relatorio_largo"}, Caso{&o, "estrutura_documentos_relatorio_largo"}}) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(c.f->caixa(S("txtQtdNec"))->text(), S("1.000.000.000,000"));
        const QString rel = RelatorioImpresso(db.pasta(), [&] { c.f->cmdImprimir_Click(); });
        for (const char* n : {"QTD. BRUTA: 2.000.000.000,000", "QTD. ALOCAR: 500.000.000,000",
                              "QTD. NECESSÁRIA: 1.000.000.000,000", "2.000.000.000,000 4.000.000.000,000"})
            EXPECT_TRUE(rel.contains(S(n))) << n << "\n" << rel.toStdString();
        EXPECT_TRUE(ConfereGolden(__FILE__, S(c.esperado), rel));
    }
}
