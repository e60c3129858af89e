/*
 * Shows an event's header and the structure below it as a query whose rows are computed from
 * estrutura_ instead of being selected by filters. defineEvento stores the number and raises
 * carregar_; the next activation calls carregaEstrutura, and the refresh reaches linhas(), which
 * reads only while that flag is up. Opening or closing a level changes estrutura_ and rebuilds the
 * rows from it without reloading the event. Event rows carry their index in estrutura_, which
 * links a double-click to its node. With comDocumentos_ a second grid lists the event's own
 * documents, and the report prints both.
 */
#include "crp/eventos/frmEstruturaEvento.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "crp/eventos/ConsultaEventos.h"
#include "platform/Erro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace crp;

namespace {

// The same constants declare the header boxes, fill them and find them again for the report, so a
// name changed here changes in all three places.
const QString kRotuloDescProcedenciaEve = u"lblDescProcedenciaEve"_s;
// Despite its "lbl" name this one, like kRotuloDescUnidMedidaI, is declared as a box and not as a
// frame, so it is reached with caixa() and not with moldura().
const QString kRotuloDescProcedenciaI = u"lblDescProcedenciaI"_s;
const QString kRotuloDescUnidMedidaI = u"lblDescUnidMedidaI"_s;
const QString kRotuloDescricaoItem = u"lblDescriçãoItem"_s;
const QString kRotuloTipoEvento = u"lblTipoEvento"_s;
const QString kCodigoItem = u"txtCodigoItem"_s;
const QString kEvento = u"txtEvento"_s;
const QString kInicio = u"txtInicio"_s;
const QString kLimite = u"txtLimite"_s;
const QString kProcedenciaEve = u"txtProcedenciaEve"_s;
const QString kQtdAlocada = u"txtQtdAlocada"_s;
const QString kQtdBruta = u"txtQtdBruta"_s;
const QString kQtdEst = u"txtQtdEst"_s;
const QString kQtdNec = u"txtQtdNec"_s;
const QString kRvItem = u"txtRvItem"_s;
const QString kTermino = u"txtTermino"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

// A quantity box holds the widest quantity of an event whole ("-9.999.999.999,999": ten whole
// digits with their points, three decimals, a sign).
constexpr int kLargQuantidade = 18;

// A header box: with a label it starts a row, without one it sits beside the previous box.
FiltroConsulta Caixa(const QString& nome, const char* rotulo, int largura)
{
    // Read only because the header displays what was read and is no criterion of the query.
    return FiltroConsulta::texto(nome, N(rotulo), largura, QString()).somenteLeitura();
}

// The text a header box or frame shows.
QString Mostrado(const FormConsulta& f, const QString& nome)
{
    // Boxes are tried before frames, so the caller need not know which of the two a name stands
    // for; a name that is neither gives an empty text.
    if (const QLineEdit* e = f.caixa(nome))
        return e->text();
    const QLabel* l = f.moldura(nome);
    return l ? l->text() : QString();
}

// A column of the structure, never sorted; with documents, a document's heading under it.
ColunaConsulta Coluna(ColunaConsulta k, const char* documento = "")
{
    // The order of the rows is what shows the structure: a document belongs to the event above it,
    // and a lower level to the event it was opened from. Sorting would break both.
    k.ordenavel = false;
    k.subtitulo = N(documento);
    return k;
}

// The columns of the event's documents: type, number and unit sort by their text, the dates
// and quantities by their values.
QVector<ColunaConsulta> ColunasDocumentos()
{
    using K = ColunaConsulta;
    // Sorted as text, a quantity of 10 would come before one of 9. The records made by
    // LinhaDeDocumento keep the values themselves, which is what the sort by value needs.
    return {K::texto(N("Tipo"), N("Tipo")),
            K::texto(N("Número"), N("Numero")),
            K::texto(N("Início"), N("Inicio"), AlinCentro).ordenadaPeloValor(),
            K::texto(N("Efetivado"), N("Efetivado"), AlinCentro).ordenadaPeloValor(),
            K::numero(N("Qtd. Requerida"), N("QtdRequerida"), 3).ordenadaPeloValor(),
            K::numero(N("Qtd. Efetuada"), N("QtdEfetuada"), 3).ordenadaPeloValor(),
            K::texto(N("U/M"), N("UM"))};
}

// Print positions of an event row (1-based): level, event, item, revision, procedence,
// description (52), start, end, unit, and the two quantities right-aligned in 15.
QString LinhaDoEvento(const FormConsulta& f, int linha)
{
    // Fields must not run into one another: the description, cut or padded to 52, fills positions
    // 45 to 96 and leaves 97 blank before the start date at 98. The quantities fill 125 to 139 and
    // 141 to 155.
    QString t;
    const auto c = [&f, linha](const char* nome) { return f.celula(linha, N(nome)); };
    Coloca(t, 1, c("Nivel"));
    Coloca(t, 12, c("Evento"));
    Coloca(t, 23, c("CodigoItem"));
    Coloca(t, 40, c("RevItem"));
    Coloca(t, 43, c("ProcItem"));
    Coloca(t, 45, c("Descricao").leftJustified(52, QLatin1Char(' '), true));
    Coloca(t, 98, c("Inicio"));
    Coloca(t, 109, c("Termino"));
    Coloca(t, 120, c("UM"));
    ColocaNumero(t, 125, 15, c("QtdAlocar"));
    ColocaNumero(t, 141, 15, c("QtdNecessidade"));
    return t;
}

// A document row of the structure (and the empty row): type, number, start, effectivation,
// the unit cut at 4 and the two quantities right-aligned in 15.
QString LinhaDoDocumento(const FormConsulta& f, int linha)
{
    // A document in the structure borrows the event's column names: its type is in "RevItem", its
    // number in "ProcItem", its effectivation in "Termino". The first four fields stand 39
    // positions to the right of those in kCamposDocumentos (type at 40 instead of 1, number at 43
    // instead of 4), while the unit and the quantities keep theirs. The unit, cut at 4, ends at
    // 123, before the quantity at 125.
    QString t;
    const auto c = [&f, linha](const char* nome) { return f.celula(linha, N(nome)); };
    Coloca(t, 40, c("RevItem"));
    Coloca(t, 43, c("ProcItem"));
    Coloca(t, 54, c("Inicio"));
    Coloca(t, 65, c("Termino"));
    Coloca(t, 120, c("UM").leftJustified(4, QLatin1Char(' '), true));
    ColocaNumero(t, 125, 15, c("QtdAlocar"));
    ColocaNumero(t, 141, 15, c("QtdNecessidade"));
    return t;
}

// A line of the documents grid.
const QVector<CampoRelatorio> kCamposDocumentos = {{u"Tipo"_s, 1},          {u"Numero"_s, 4},
                                                   {u"Inicio"_s, 15},       {u"Efetivado"_s, 26},
                                                   {u"UM"_s, 120},          {u"QtdRequerida"_s, 125, 15},
                                                   {u"QtdEfetuada"_s, 141, 15}};

// A document's record and cells in the given names (the documents grid's or the structure's).
LinhaCalculada LinhaDeDocumento(const DocumentoEvento& d, const char* tipo, const char* numero, const char* inicio,
                                const char* efetivado, const char* requerida, const char* efetuada)
{
    // The record takes the values as they were read. The caller gives the field names because the
    // two grids call the same data differently; only "UM" is common to both.
    LinhaCalculada x(Registro{{N(tipo), d.tipo},
                              {N(numero), d.numero},
                              {N(inicio), d.inicio},
                              {N(efetivado), d.efetivado},
                              {N(requerida), d.requerida},
                              {N(efetuada), d.efetuada},
                              {N("UM"), d.um}});
    // The date cells get their display text separately, so the record still holds the value to
    // sort by.
    x.celulas.insert(N(inicio), DataEvento(d.inicio));
    x.celulas.insert(N(efetivado), DataEvento(d.efetivado));
    return x;
}

} // namespace

// Collects the whole behaviour of the screen in one definition and hands it to declara(). The
// boxes, buttons and grids are adjusted only after that call, since the definition is what creates
// the header boxes and the documents grid. The callbacks capture this and run later, on the state
// the members have by then.
frmEstruturaEvento::frmEstruturaEvento(Contexto& c, const QString& nome, const QString& titulo, bool comDocumentos,
                                       QWidget* pai)
    : FormConsulta(c, nome, titulo, pai), comDocumentos_(comDocumentos), estrutura_(comDocumentos)
{
    using K = ColunaConsulta;
    DefinicaoConsulta d;
    // The event's header, read only: a row's label names its boxes in order.
    d.filtros = {Caixa(kEvento, "Evento / Procedência", 10).comMoldura(kRotuloTipoEvento, 9),
                 Caixa(kProcedenciaEve, "", 1).comMoldura(kRotuloDescProcedenciaEve, 12),
                 Caixa(kCodigoItem, "Item / Procedência / U.M.", 16),
                 Caixa(kRvItem, "", 2).comMoldura(kRotuloDescricaoItem, 20),
                 Caixa(kRotuloDescProcedenciaI, "", 2),
                 Caixa(kRotuloDescUnidMedidaI, "", 4),
                 Caixa(kInicio, "Início / Término / Limite", 10),
                 Caixa(kTermino, "", 10),
                 Caixa(kLimite, "", 10),
                 Caixa(kQtdBruta, "Qtd. Bruta / Alocada", kLargQuantidade),
                 Caixa(kQtdAlocada, "", kLargQuantidade),
                 Caixa(kQtdNec, "Qtd. Necessária / Estrutura", kLargQuantidade),
                 Caixa(kQtdEst, "", kLargQuantidade)};
    // Nothing to check: the header boxes are results, and the event number comes from
    // defineEvento.
    d.validaFiltros = [](FormConsulta&) { return true; };
    d.linhas = [this](FormConsulta&) { return linhas(); };
    // Gives the second heading only with documents; without them the columns have just the event
    // heading.
    const auto doc = [comDocumentos](const char* t) { return comDocumentos ? t : ""; };
    d.colunas = {Coluna(K::texto(N("Nível"), N("Nivel"))),
                 Coluna(K::texto(N("Evento"), N("Evento"))),
                 Coluna(K::texto(N("Código Item"), N("CodigoItem"))),
                 Coluna(K::texto(N("Rv"), N("RevItem")), doc("Tipo")),
                 Coluna(K::texto(N("P"), N("ProcItem")), doc("Número")),
                 Coluna(K::texto(N("Início"), N("Inicio"), AlinCentro), doc("Início")),
                 Coluna(K::texto(N("Término"), N("Termino"), AlinCentro), doc("Efetivado")),
                 Coluna(K::numero(N("Qtd. Alocar"), N("QtdAlocar"), 3), doc("Qtd. Requerida")),
                 Coluna(K::numero(N("Qtd. Necessária"), N("QtdNecessidade"), 3), doc("Qtd. Efetuada")),
                 Coluna(K::texto(N("U/M"), N("UM")), doc("U/M")),
                 Coluna(K::texto(N("Descrição"), N("Descricao")))};
    d.colunaElastica = N("Descricao");
    d.semMovimento = false;
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados. Selecione o item a consultar. F2-Copia seleção");
    d.detalhe.executa = [this](FormConsulta&, const Registro& r, const QString&) -> Conferencia {
        // Only event rows carry the index, so a double-click on a document row does nothing.
        if (r.contem(N("IndiceEstrutura")))
            alterna(static_cast<int>(r.numero(N("IndiceEstrutura"))));
        return {};
    };
    if (comDocumentos) {
        // The event's own documents, in a grid above the structure that keeps its own widths (a
        // column of its own takes the width its few columns leave blank).
        d.totais.colunas = ColunasDocumentos();
        d.totais.linhas = [this](FormConsulta&) { return documentos(); };
        d.totais.larguras = [](Grade&, Grade& t) { AjustaColunas(t, ElasticaPadrao(t)); };
        d.totais.dica = N("Consultando Documentos do Evento. Selecione a coluna para ordenação. F2-Copia seleção");
    }
    d.relatorio.captionMenu = N("2.3.3-. Eventos do MRP");
    d.relatorio.captionMenuDe = [this](const FormConsulta&) -> QString {
        return chaveTela_.isEmpty() ? QString() : LegendaDaEntrada(const_cast<frmEstruturaEvento*>(this), chaveTela_);
    };
    d.relatorio.tituloDe = [comDocumentos](const FormConsulta& f) -> QString {
        const QString t = (comDocumentos ? N("EXPLOSÃO DA ESTRUTURA POR EVENTOS COM DOCUMENTOS - EVENTO: ")
                                         : N("EXPLOSÃO DA ESTRUTURA POR EVENTOS - EVENTO: ")) +
                          Mostrado(f, kEvento) + N(" - ") + Mostrado(f, kRotuloTipoEvento) + N(" PROCEDÊNCIA: ") +
                          Mostrado(f, kProcedenciaEve) + N("-") + Mostrado(f, kRotuloDescProcedenciaEve);
        // The cut takes the end of the title, the procedence description, and leaves the event
        // number in place.
        return comDocumentos ? t.left(131) : t;
    };
    d.relatorio.linhasFiltro = [](const FormConsulta& f) {
        // Each box as shown; a quantity prints whole, however wide, and pushes the rest of the
        // line to the right.
        const auto t = [&f](const QString& nome) { return Mostrado(f, nome); };
        return QStringList{N("CÓDIGO DO ITEM: ") + t(kCodigoItem) + N(" ") + t(kRvItem) + N(" ") + t(kRotuloDescProcedenciaI) +
                               N(" ") + t(kRotuloDescricaoItem) + N("  INÍCIO: ") + t(kInicio) + N("  TÉRMINO: ") +
                               t(kTermino) + N("  LIMITE: ") + t(kLimite),
                           N("                U/M: ") + t(kRotuloDescUnidMedidaI) + N("  QTD. BRUTA: ") + t(kQtdBruta) +
                               N("  QTD. ALOCAR: ") + t(kQtdAlocada) + N("  QTD. NECESSÁRIA: ") + t(kQtdNec) +
                               N("  QTD. ESTRUTURA: ") + t(kQtdEst) + N(" ")};
    };
    // The headings are spaced by hand to the positions of LinhaDoEvento: level at 1, event at 12,
    // item at 23, revision at 40, procedence at 43. Moving a field there means moving its heading
    // here too.
    const QString eventos = N("NÍVEL      EVENTO     CÓDIGO DO ITEM   RV P                                                       "
                              "INÍCIO    TÉRMINO    U/M      QTD. ALOCAR QTD. NECESSÁRIA");
    if (comDocumentos) {
        // The first line heads the list of the event's own documents; the other two head the
        // structure, one for its event rows and one for the document rows between them.
        const QStringList titulos{N("TP NÚMERO     INÍCIO    EFETIVADO                                                      "
                                    "                                U/M     QTD. REQUERIDA QTD. EFETUADA"),
                                  eventos,
                                  N("                                       TP NÚMERO     INÍCIO    EFETIVADO              "
                                    "                                 U/M     QTD. REQUERIDA QTD. EFETUADA")};
        d.relatorio.titulosDe = [titulos](const FormConsulta&) { return titulos; };
        // Two more than the 10 used without documents, matching three heading lines in place of
        // one.
        d.relatorio.contadorCabecalho = 12;
        d.relatorio.primeiraLinha = 2;
        // An event row in the event layout; a document row, and the empty row, in the
        // document layout.
        d.relatorio.linha = [](const FormConsulta& f, int linha) {
            // linhas() fills the level for events only, so a blank level is what tells a document
            // row from an event row.
            return f.celula(linha, N("Nivel")).trimmed().isEmpty() ? LinhaDoDocumento(f, linha) : LinhaDoEvento(f, linha);
        };
    } else {
        d.relatorio.titulos = eventos;
        d.relatorio.contadorCabecalho = 10;
        d.relatorio.linha = [](const FormConsulta& f, int linha) {
            // An empty record has no event to lay out and prints as a blank line.
            return f.registro(linha).vazio() ? QString() : LinhaDoEvento(f, linha);
        };
    }
    // A page takes a further line while the count plus one stays below the lines of the page.
    d.relatorio.reserva = 2;
    d.exporta = false;
    d.botaoConsultar = false;
    declara(std::move(d));
    cmdLimpar()->hide();
    cmdFim()->setText(N("&Fim"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));
    // The boxes exist only once declara() has run. The zeros stand until the first load, which
    // writes the quantities or blanks the boxes.
    for (const QString& q : {kQtdBruta, kQtdAlocada, kQtdNec, kQtdEst}) {
        caixa(q)->setAlignment(Qt::AlignRight);
        caixa(q)->setText(N("0.000"));
    }
    if (Grade* t = grdDocumentos()) {
        t->setObjectName(N("grdconsultaT"));
        // The documents stand above the structure.
        corpo()->removeWidget(t);
        // The position is looked up after the documents grid has been taken out, so it is the
        // structure's current one, and inserting there puts the documents directly above it.
        corpo()->insertWidget(corpo()->indexOf(grdconsulta()), t, 1);
        connect(t, &Grade::cliqueCabecalho, this, [this](int coluna) { grdDocumentos_Click(coluna); });
    }
}

void frmEstruturaEvento::recebeItem(const ItemSelecao& item, const QString& chaveTela) { defineEvento(item.evento, chaveTela); }

// Only notes the event and asks for a load. On a screen already open the new number shows at once,
// but the rest of the header and the rows stay those of the previous event until the next
// activation or carregaEstrutura().
void frmEstruturaEvento::defineEvento(const QString& evento, const QString& chaveTela)
{
    evento_ = evento.trimmed();
    chaveTela_ = chaveTela;
    caixa(kEvento)->setText(evento_);
    carregar_ = true;
}

void frmEstruturaEvento::aoAtivar()
{
    FormConsulta::aoAtivar();
    // Without a pending load, coming back to the window reads nothing, so the levels the user
    // opened stay open.
    if (carregar_)
        carregaEstrutura();
}

void frmEstruturaEvento::carregaEstrutura()
{
    // Raised here as well, because this method can be called again for the same event after
    // linhas() has lowered the flag; without it the refresh would only redraw what is held.
    carregar_ = true;
    // A new load starts unsorted: the remembered order and direction belong to the documents shown
    // before.
    alternaDocumentos_ = false;
    ordemDocumentos_ = {};
    recarrega();
    // The header and the rows shown print, the empty structure too.
    cmdImprimir()->setEnabled(true);
}

// Opens or closes the event at an index of estrutura_.linhas(), which is not its row number in the
// grid. The index comes from the "IndiceEstrutura" field of the double-clicked row.
void frmEstruturaEvento::alterna(int linha)
{
    try {
        // False means that nothing changed, so the grids need no refresh.
        if (!estrutura_.alterna(ctx(), linha))
            return;
    } catch (const plat::Erro& e) {
        // The structure stays as it was, shown and usable.
        MostraErro(ctx(), e);
        return;
    }
    // carregar_ is down here, so linhas() rebuilds the rows from estrutura_ and leaves the header
    // alone. The refresh also refills the documents grid and loses the current row, which is why
    // both are restored below. The toggled event keeps its index, as its lower levels come after
    // it: opening index 3 adds rows from 4 on.
    recarrega();
    // The documents grid keeps the order the user sorted it in.
    if (Grade* t = grdDocumentos(); t && ordemDocumentos_.coluna >= 0)
        t->ordena(ordemDocumentos_.coluna, ordemDocumentos_.descendente, ordemDocumentos_.porValor);
    // The double-clicked row stays the current one.
    for (int l = grdconsulta()->linhasFixas(); l < grdconsulta()->linhas(); ++l)
        if (registro(l).contem(N("IndiceEstrutura")) && static_cast<int>(registro(l).numero(N("IndiceEstrutura"))) == linha)
            grdconsulta()->setCelulaAtual(l, 0);
}

void frmEstruturaEvento::grdDocumentos_Click(int coluna)
{
    // An order with a negative column means that the click sorted nothing, and the order
    // remembered before is kept. The one stored here is what alterna() applies again after a
    // refresh.
    if (Grade* t = grdDocumentos())
        if (const OrdemGrade o = OrdenaDeclarada(*t, definicao()->totais.colunas, coluna, alternaDocumentos_); o.coluna >= 0)
            ordemDocumentos_ = o;
}

void frmEstruturaEvento::imprime()
{
    // Without documents the definition's own line layout is enough, and the base class prints it.
    if (!comDocumentos_) {
        FormConsulta::imprime();
        return;
    }
    imprimeRelatorio(definicao()->relatorio.orientacao, [this](Relatorio& r) { imprimeCabecalho(r); },
                     [this](Relatorio& r) {
                         // The documents, then an empty line (not counted), then the structure.
                         const Grade& t = *grdConsultaT();
                         // Walks the grid itself and not estrutura_, so the documents print in the
                         // order the user sorted them; the fixed heading rows are skipped.
                         for (int l = t.linhasFixas(); l < t.linhas(); ++l) {
                             r.iniciaLinha(definicao()->relatorio.reserva);
                             r.escreve(1, linhaImpressa(l, kCamposDocumentos, true));
                             r.proximaLinha();
                         }
                         r.iniciaLinha(definicao()->relatorio.reserva);
                         r.proximaLinha();
                         // Takes back the count of the blank line: a counter of 20 that went to 21
                         // returns to 20, so the page break is worked out as if the line were not
                         // there.
                         r.setContador(r.contador() - 1);
                         imprimeLinhas(r);
                     });
}

// Fills the header from the event estrutura_ holds, not from evento_. After a failed read the
// event box therefore goes back to the number of the event still held, and with no event each
// header field is blanked, the number included.
void frmEstruturaEvento::preencheCabecalho()
{
    const std::optional<EventoLido>& e = estrutura_.evento();
    const auto t = [&e](auto f) { return e ? f(*e) : QString(); };
    // Takes a pointer to the quantity's member, so the four quantities share one format of three
    // decimals and one blank for no event.
    const auto q = [&t](double EventoLido::*campo) {
        return t([campo](const EventoLido& x) { return NumeroTela(x.*campo, 3); });
    };
    caixa(kEvento)->setText(t([](const EventoLido& x) { return x.evento; }));
    moldura(kRotuloTipoEvento)->setText(t([](const EventoLido& x) { return x.firme() ? N("Firme") : N("Planejado"); }));
    caixa(kProcedenciaEve)->setText(t([](const EventoLido& x) { return x.procedencia; }));
    moldura(kRotuloDescProcedenciaEve)->setText(t([](const EventoLido& x) { return x.descProcedencia; }));
    caixa(kCodigoItem)->setText(t([](const EventoLido& x) { return x.item; }));
    caixa(kRvItem)->setText(t([](const EventoLido& x) { return x.revisao; }));
    moldura(kRotuloDescricaoItem)->setText(t([](const EventoLido& x) { return x.descricao; }));
    // This field and the unit are boxes in spite of their names, hence caixa() and not moldura()
    // as for the description above.
    caixa(kRotuloDescProcedenciaI)->setText(t([](const EventoLido& x) { return x.procedenciaItem; }));
    caixa(kRotuloDescUnidMedidaI)->setText(t([](const EventoLido& x) { return x.um; }));
    caixa(kInicio)->setText(t([](const EventoLido& x) { return DataEvento(x.inicio); }));
    caixa(kTermino)->setText(t([](const EventoLido& x) { return DataEvento(x.termino); }));
    caixa(kLimite)->setText(t([](const EventoLido& x) { return DataEvento(x.limite); }));
    caixa(kQtdBruta)->setText(q(&EventoLido::bruta));
    caixa(kQtdAlocada)->setText(q(&EventoLido::alocar));
    caixa(kQtdNec)->setText(q(&EventoLido::necessidade));
    caixa(kQtdEst)->setText(q(&EventoLido::estrutura));
}

// Turns the documents held by estrutura_ into rows, in the order they are held, without reading
// anything. They belong to the current event only once linhas() has done the pending load.
QVector<LinhaCalculada> frmEstruturaEvento::documentos() const
{
    QVector<LinhaCalculada> r;
    for (const DocumentoEvento& d : estrutura_.documentos())
        r.append(LinhaDeDocumento(d, "Tipo", "Numero", "Inicio", "Efetivado", "QtdRequerida", "QtdEfetuada"));
    // No documents: one empty row.
    if (r.isEmpty())
        r.append(LinhaCalculada());
    return r;
}

QVector<LinhaCalculada> frmEstruturaEvento::linhas()
{
    // The flag is lowered before the read, so a failed read is not tried again, with its message,
    // each time a level is opened or closed.
    if (std::exchange(carregar_, false)) {
        try {
            estrutura_.carrega(ctx(), evento_);
        } catch (const plat::Erro& e) {
            // The structure stays as it was, shown and usable.
            MostraErro(ctx(), e);
        }
        // Runs after a failure too, so that the header always matches the structure shown below
        // it.
        preencheCabecalho();
    }
    QVector<LinhaCalculada> r;
    const QVector<LinhaEstrutura>& ls = estrutura_.linhas();
    // i counts each line of estrutura_, not the rows made here. With an event at 0 and its two
    // documents at 1 and 2, the next event carries index 3.
    for (int i = 0; i < ls.size(); ++i) {
        const LinhaEstrutura& l = ls.at(i);
        if (l.tipo == TipoLinhaEstrutura::Documento) {
            // Under the event: type, number, dates, quantities and unit in the document headings.
            r.append(LinhaDeDocumento(*l.documento, "RevItem", "ProcItem", "Inicio", "Termino", "QtdAlocar",
                                      "QtdNecessidade"));
            continue;
        }
        // Lines that are neither event nor document give no row, yet they still count in the
        // index.
        if (l.tipo != TipoLinhaEstrutura::Evento)
            continue;
        const EventoLido& e = l.no->evento;
        // The index goes into the record without a column of its own, so the user does not see it,
        // while the double-click and alterna() can read it back.
        LinhaCalculada x(Registro{{N("IndiceEstrutura"), i},
                                  {N("Nivel"), TextoNivel(l.nivel)},
                                  {N("Evento"), e.evento},
                                  {N("CodigoItem"), e.item},
                                  {N("RevItem"), e.revisao},
                                  {N("ProcItem"), e.procedenciaItem},
                                  {N("QtdAlocar"), e.alocar},
                                  {N("QtdNecessidade"), e.necessidade},
                                  {N("UM"), e.um},
                                  {N("Descricao"), e.descricao}});
        // The dates exist only as display text here. The structure's columns are not sorted, so
        // the record needs no date value, unlike that of a document.
        x.celulas.insert(N("Inicio"), DataEvento(e.inicio));
        x.celulas.insert(N("Termino"), DataEvento(e.termino));
        r.append(std::move(x));
    }
    return r;
}

} // namespace qor
