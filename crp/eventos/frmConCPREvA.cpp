/*
 * Lists the MRP events that are late and supplies the pieces that the screen of their documents
 * builds on. The box values pass through Filtro into a FiltrosAtraso, which feeds both the SQL
 * statement and the filter lines of the report, so the print describes the same selection as the
 * query. The static methods hold no state: they return filters, columns and report lines, or fill
 * in a definition given to them. The constructor gathers them in one DefinicaoConsulta, which must
 * be complete before declara takes it.
 */
#include "crp/eventos/frmConCPREvA.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/Grade.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/eventos/frmConCPREveD.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace crp;

namespace {

const QString kFormConCPREvA = u"frmConCPREvA"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

const QColor kVermelho(255, 0, 0);

// Search for the F3 key on the item boxes. The title is put in the context before the search opens
// on this form; the edit box passed in is not needed here.
FonteConsulta BuscaItem()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit*) {
        f.ctx().gTituloConsulta = N("Selecione um Código de Item");
        AbreBuscaItem(f.ctx(), &f);
    });
}

// Makes the two boxes of a code range from one base name: "txtProduto" gives txtProdutoInicial and
// txtProdutoFinal, the names Filtro later looks up. The hint's %1 becomes "inicial" or "final".
// Without an f3 argument the range gets an empty second source.
QVector<FiltroConsulta> Codigos(const char* nome, const char* rotulo, int largura, const char* dica, const QString& mensagem,
                                bool focoNoFinal, FonteConsulta f2, FonteConsulta f3 = {})
{
    auto d = [dica](const char* qual) { return N(dica).arg(N(qual)); };
    return FaixaDeCodigos({N(nome) + N("Inicial"), N(nome) + N("Final"), N(rotulo), largura, d("inicial"), d("final"),
                           mensagem, focoNoFinal, std::move(f2), std::move(f3)});
}

// The date counterpart of Codigos. With "txtDataF" and "término" the first box is txtDataFInicial
// and its hint starts "Informe a data de término inicial".
QVector<FiltroConsulta> Datas(const char* nome, const char* rotulo, const char* dica, const QString& finalMenor)
{
    auto d = [dica](const char* qual) { return N("Informe a data de %1 %2. F2 - Consulta Calendário.").arg(N(dica), N(qual)); };
    return FaixaDeDatas(N(nome) + N("Inicial"), N(nome) + N("Final"), N(rotulo), d("inicial"), d("final"),
                        {kMsgDataInvalidaFormato, finalMenor});
}

// Trailing blanks are cut only in the text shown; the field in the row is untouched. The key is
// copied into the lambda because the lambda outlives this call.
ColunaConsulta Aparada(const char* titulo, const char* campo)
{
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([k = N(campo)](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(k));
    });
}

// An event date ("YYYYMMDD", "//" when the calendar lacks the day), sorted by the date, in red
// when the row's flag `atraso` says it is before today.
ColunaConsulta DataEventoColuna(const char* titulo, const char* campo, const char* atraso)
{
    // The shown text and the sort value differ on purpose: 20240131 sorts before 20240201, whereas
    // as text "31/01/2024" would come after "01/02/2024".
    return ColunaConsulta::texto(N(titulo), N(campo), AlinCentro)
        .texto([k = N(campo)](const LinhaConsulta& l) { return DataEvento(l.texto(k).trimmed()); })
        .ordenadaPeloValor()
        .regraCorTexto([k = N(atraso)](const LinhaConsulta& l) {
            // The row itself says whether it is late; no date is compared here. Anything but "S",
            // an empty flag included, gives an invalid QColor, meaning no colour of its own.
            return l.texto(k).trimmed() == QLatin1String("S") ? kVermelho : QColor();
        });
}

// The numbers are print columns counted from 1, with an optional width, and must agree with
// TitulosEvento. There RV ends in column 51 and 67 blanks follow, so INÍCIO starts at 119, the
// position of DataInicio.
const QVector<CampoRelatorio> kLinha1{{N("Evento"), 1},      {N("Processo"), 12},  {N("Procedencia"), 14},
                                      {N("Aplicacao"), 17},  {N("Produto"), 33},   {N("RevProduto"), 50},
                                      {N("DescProduto"), 53}, {N("DataInicio"), 119}, {N("DataNecessidade"), 135}};
// Quantities line up with their titles on the right edge: QtdAlocar starts at 114 with width 15
// and ends at 128, where "QTD. ALOCADA" ends too.
const QVector<CampoRelatorio> kLinha2{{N("CodigoItem"), 33}, {N("RevItem"), 50},          {N("Descricao"), 53},
                                      {N("UM"), 109},         {N("QtdAlocar"), 114, 15}, {N("QtdNecessidade"), 130, 15}};

} // namespace

// The base names are a contract with Filtro, which reads each box by name; a renamed box must be
// renamed there as well. "RevisãoP" belongs to the product and "Revisão" to the item. Only the
// product and item ranges have an F3 search.
QVector<FiltroConsulta> frmConCPREvA::FiltrosDeclarados()
{
    const char* dicaItem = "Informe o Código de Item %1. F2 - Consulta Itens em Eventos do MRP. F3 - Consulta Itens";
    const char* dicaRevisao = "Informe a revisão %1. F2 - Consulta códigos de revisão.";
    const QString tituloItem = N("Selecione um Código de Item ");
    const QString tituloRevisao = N("Selecione uma Revisão de Item ");
    QVector<FiltroConsulta> f =
        Codigos("txtAplicacao", "Aplicação", 15, "Informe a Aplicação %1. F2 - Consulta Aplicações.", kMsgAplicacaoInicialMaior,
                true, Fonte::lista(N("Selecione uma Aplicação"), SqlAplicacoesComEventos));
    f += Codigos("txtProduto", "Produto", 16, dicaItem, kMsgCodigoItemInicialMaior, true,
                 Fonte::lista(tituloItem, SqlProdutosComEventos), BuscaItem());
    f += Codigos("txtRevisãoP", "Rev.", 2, dicaRevisao, kMsgRevisaoInicialMaior, false,
                 Fonte::lista(tituloRevisao, SqlRevisoesProduto));
    f += Codigos("txtCódigoItem", "Código do Item", 16, dicaItem, kMsgCodigoItemInicialMaior, true,
                 Fonte::lista(tituloItem, SqlItensComEventos), BuscaItem());
    f += Codigos("txtRevisão", "Rev.", 2, dicaRevisao, kMsgRevisaoInicialMaior, false,
                 Fonte::lista(tituloRevisao, SqlRevisoesItem));
    f += Datas("txtData", "Início", "inicio", kMsgDataFinalMenorMinuscula);
    f += Datas("txtDataF", "Término", "término", kMsgDataFinalMenorMaiuscula);
    f += Codigos("txtProcedencia", "Proc. Evento", 1,
                 "Informe o código de Procedência do Evento %1, F2- Consulta códigos de Procedência.",
                 kMsgProcedenciaInicialMaior, false, Fonte::lista(N("Selecione uma Procedência"), SqlProcedencias));
    return f;
}

// The list is positional and each value is a QString, so the compiler is unlikely to notice two
// swapped entries. The order has to follow the members of FiltrosAtraso: the start dates come
// before the "DataF" pair.
FiltrosAtraso frmConCPREvA::Filtro(const ValoresFiltro& v)
{
    // A width of 0 means the text goes through as it is. The dates use it, so an empty date stays
    // empty instead of being padded.
    auto t = [&v](const char* caixa, int largura = 0) {
        const QString s = v[N(caixa)];
        return largura > 0 ? Pad(s, largura) : s;
    };
    return {t("txtAplicacaoInicial", 15), t("txtAplicacaoFinal", 15), t("txtProdutoInicial", 16),
            t("txtProdutoFinal", 16),     t("txtRevisãoPInicial", 2), t("txtRevisãoPFinal", 2),
            t("txtCódigoItemInicial", 16), t("txtCódigoItemFinal", 16), t("txtRevisãoInicial", 2),
            t("txtRevisãoFinal", 2),      t("txtProcedenciaInicial", 1), t("txtProcedenciaFinal", 1),
            t("txtDataInicial"),          t("txtDataFinal"),          t("txtDataFInicial"),
            t("txtDataFFinal")};
}

QVector<ColunaConsulta> frmConCPREvA::ColunasEvento()
{
    using K = ColunaConsulta;
    return {K::texto(N("Evento"), N("Evento")),
            Aparada("Aplicação", "Aplicacao"),
            Aparada("Cod. Item", "CodigoItem"),
            K::texto(N("Rv"), N("RevItem")),
            K::texto(N("P.Eve."), N("Procedencia")),
            Aparada("Descrição", "Descricao"),
            K::texto(N("ST"), N("Processo")),
            DataEventoColuna("Início", "DataInicio", "InicioAtrasado"),
            DataEventoColuna("Término", "DataNecessidade", "NecessidadeAtrasada"),
            K::texto(N("U/M"), N("UM")),
            K::numero(N("Qtd. Alocada"), N("QtdAlocar"), 3).ordenadaPeloValor(),
            K::numero(N("Necessária"), N("QtdNecessidade"), 3).ordenadaPeloValor()};
}

// Kept apart from ColunasEvento so that the documents screen can put its own columns in between.
// Two columns are titled "Descrição"; the explicit name marks this one as the product's.
QVector<ColunaConsulta> frmConCPREvA::ColunasProduto()
{
    return {ColunaConsulta::texto(N("Produto"), N("Produto")), ColunaConsulta::texto(N("Rv"), N("RevProduto")),
            Aparada("Descrição", "DescProduto").comNome(N("DescProduto"))};
}

// Fills only what both screens share, so the caller adds its own titles and lines and calls this
// before moving the definition into declara.
void frmConCPREvA::DeclaraDetalheERelatorio(DefinicaoConsulta& d, const QString& chaveTela)
{
    // The detail callback below reads this field from the row.
    d.campos = {N("Evento")};
    // Up to the grid's cap: the first rows show while the rest are read.
    d.leituraParcial = true;
    // These are the first two of ColunasEvento, Evento and Aplicação, so reordering that list
    // changes what stays fixed.
    d.colunasFixas = 2;
    d.minimoExportacao = 2;
    d.dicaGrade = N("Selecione o Evento para detalhamento. Selecione a coluna para ordenação. F2-Copia seleção");
    // chaveTela is copied into the callback, which runs long after this method has returned. The
    // detail gets its event before it is returned, so the frame receives a form that knows what to
    // show.
    d.detalhe.abreRegistro = [chaveTela](FormConsulta& f, const Registro& r) -> FormBase* {
        auto* detalhe = new frmConCPREveD(f.ctx());
        detalhe->defineEvento(r.aparado(N("Evento")), chaveTela);
        return detalhe;
    };
    d.detalhe.consultaAoVoltar = false;
    d.relatorio.linhasFiltro = [](const FormConsulta& f) { return LinhasFiltroAtraso(Filtro(f.valores())); };
}

QStringList frmConCPREvA::TitulosEvento()
{
    return {N("EVENTO    ST P  APLICAÇÃO       PRODUTO          RV") + QString(67, QLatin1Char(' ')) +
                N("INÍCIO          TÉRMINO"),
            QString(32, QLatin1Char(' ')) + N("CÓDIGO DO ITEM   RV") + QString(57, QLatin1Char(' ')) +
                N("U/M     QTD. ALOCADA QTD. NECESSÁRIA")};
}

// Returns two lines in the order of the two titles; the documents screen appends a third to them.
QStringList frmConCPREvA::LinhasDoEvento(const FormConsulta& f, int linha)
{
    return {f.linhaImpressa(linha, kLinha1), f.linhaImpressa(linha, kLinha2)};
}

frmConCPREvA::frmConCPREvA(Contexto& c, QWidget* pai)
    : FormConsulta(c, kFormConCPREvA, N("Consulta Eventos do MRP em Atraso"), pai)
{
    resize(1010, 640);
    DefinicaoConsulta d;
    d.filtros = FiltrosDeclarados();
    // One row past what the grid takes still comes, so the grid says its capacity is exceeded.
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        // The server's day is asked for whenever the statement is built, so a window left open
        // past midnight uses the new day at its next query.
        return SqlEventosAtraso(c, Filtro(v), DiaDeHojeServidor(c), Grade::kLimiteLinhasPadrao);
    };
    d.colunas = ColunasEvento() + ColunasProduto();
    DeclaraDetalheERelatorio(d, kFormConCPREvA);
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = N("EVENTOS DO MRP EM ATRASO");
    d.relatorio.titulosDe = [](const FormConsulta&) { return TitulosEvento(); };
    d.relatorio.contadorCabecalho = 11;
    d.relatorio.reserva = 3;
    d.relatorio.linhas = LinhasDoEvento;
    // The definition is moved away here, so every setting of d has to come earlier.
    declara(std::move(d));
    // The dates only narrow the list: the screen lists without them.
    setProperty("qorDatasOpcionais", true);
}

} // namespace qor
