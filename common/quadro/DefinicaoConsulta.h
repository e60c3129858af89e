#pragma once
// The declaration of a query screen: what a screen author writes instead of building widgets
// and handlers. FormConsulta::declara() renders it (filters, grid, buttons, hint line, tab
// order) and runs it (checks, statement, grid fill, "Sem movimento", colours, sort, report,
// export, drill-down). Screens that need more keep the hooks of FormConsulta.
//
//     DefinicaoConsulta d;
//     d.filtros = {
//         FiltroConsulta::data("txtEntregaInicial", "Entrega", "Informe a data ...").f2(Fonte::calendario()),
//         FiltroConsulta::data("txtEntregaFinal", {}, "Informe a data ...").f2(Fonte::calendario()),
//         ...};
//     d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlEntregasAbertas(c, ...); };
//     d.colunas = {ColunaConsulta::texto("Aplicação", "Aplicacao"), ...};
//     declara(std::move(d));
//
// Filter values reach the statement as ValoresFiltro (texts as typed, dates as "YYYYMMDD");
// the statement puts them into SQL only through SqlTexto or CondicoesSql (common/base/Sql.h).

#include "common/base/Contexto.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Registro.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

class QLabel;
class QLineEdit;
class QWidget;

namespace plat {

using namespace Qt::Literals::StringLiterals;
class Registros;
}

namespace qor {

class FormBase;
class FormConsulta;
class Relatorio;

// What F2 or F3 opens in a filter box.
struct FonteConsulta {
    enum class Tipo { Nenhuma, Calendario, Lista, Meses, Propria };
    Tipo tipo = Tipo::Nenhuma;
    QString titulo;                            // Lista, Meses: the pick list's caption
    std::function<QString(Contexto&)> sql;     // Lista, Meses: its statement (CODIGO, NOME)
    std::function<void(FormConsulta&, QLineEdit*)> abre; // Propria: the screen's own window

    static FonteConsulta calendario() { return {Tipo::Calendario, {}, {}, {}}; }
    static FonteConsulta lista(const QString& titulo, std::function<QString(Contexto&)> sql)
    {
        return {Tipo::Lista, titulo, std::move(sql), {}};
    }
    // A list of months (CODIGO "YYYY/MM") for a month box: the box is emptied, and the month
    // chosen goes into it as "MM/YYYY" and its Enter check runs.
    static FonteConsulta meses(const QString& titulo, std::function<QString(Contexto&)> sql)
    {
        return {Tipo::Meses, titulo, std::move(sql), {}};
    }
    static FonteConsulta propria(std::function<void(FormConsulta&, QLineEdit*)> abre)
    {
        return {Tipo::Propria, {}, {}, std::move(abre)};
    }
    bool existe() const { return tipo != Tipo::Nenhuma; }
};
using Fonte = FonteConsulta;

enum class TipoFiltro {
    Texto, // a text box of `largura` characters
    Data,  // a masked date box "##/##/####"; six digits get their century on leaving it
    Mes,   // a masked month box "##/####"; a two-digit year gets its century on leaving it
    Hora   // a masked time box "##:##" (its value: the four digits "HHMM")
};

// What a box that follows the options of the groups is under one option: its label and, when
// given, the characters it takes and its hint.
struct CaixaPorOpcao {
    QString opcao, rotulo;
    int largura = 0;
    QString dica{};
};

// One filter box. A filter with a label starts a new row of the filter panel; one without
// sits beside the previous box (the second end of a range).
struct FiltroConsulta {
    QString nome;        // object name, "txtEntregaInicial"
    QString rotulo;      // label before the box; empty: beside the previous box
    TipoFiltro tipo = TipoFiltro::Texto;
    int largura = 0;     // characters (texts: the maximum length and the box width)
    QString dica;        // the hint line while the box has the focus
    QString inicial;     // the text on opening and after "&Limpar"
    std::optional<QString> limpo; // the text after "&Limpar" when it differs from the opening one
    QString nomeRotulo;  // object name of the label, when a test or a help page names it
    FonteConsulta teclaF2, teclaF3, teclaF4;
    // The Enter check: false keeps the focus where the check put it (it shows its own box).
    std::function<bool(FormConsulta&)> checa;
    // The Enter check that returns its refusal (or nothing): the frame shows the box and puts
    // the focus on the box at fault. A check that only applies to the whole filter (a range's
    // order) returns nothing unless emValidacao().
    std::function<Conferencia(FormConsulta&)> confere;
    // The description frame beside the box (a code's description): its object name and width
    // in characters; empty: none.
    QString moldura;
    int larguraMoldura = 0;
    // The control (object name) that takes the focus after the Enter check passed; empty: the
    // next one in tab order.
    QString aposEnter;
    // A box under the result grid (what an action does with the listed rows, e.g. a copy's
    // target): checked by that action, not by "&Consultar".
    bool sobGrade = false;
    // A code box (a code range's or a code with its look-up): it offers a look-up on F2 or F3.
    bool codigo = false;
    // The label (`rotulo`) stands right before the box, which sits beside the previous one.
    bool rotuloAoLado = false;
    // A box the screen fills (what a check found, a saved stamp): shown, never typed, never
    // checked; it keeps its place in tab order.
    bool leitura = false;
    // A box a number is typed into (read by NumeroDigitado: "12,5" is twelve and a half).
    bool numerica = false;
    // A box that follows the options of the groups (segueOpcoes): enabled only while one of
    // them is chosen, with that option's label, length and hint (the declared ones otherwise);
    // a change of choice empties it unless `mantemAoMudar`.
    QVector<CaixaPorOpcao> porOpcao;
    bool mantemAoMudar = false;

    static FiltroConsulta texto(const QString& nome, const QString& rotulo, int largura, const QString& dica)
    {
        FiltroConsulta f;
        f.nome = nome;
        f.rotulo = rotulo;
        f.largura = largura;
        f.dica = dica;
        return f;
    }
    static FiltroConsulta data(const QString& nome, const QString& rotulo, const QString& dica)
    {
        FiltroConsulta f;
        f.nome = nome;
        f.rotulo = rotulo;
        f.tipo = TipoFiltro::Data;
        f.largura = 10;
        f.dica = dica;
        return f;
    }
    static FiltroConsulta mes(const QString& nome, const QString& rotulo, const QString& dica)
    {
        FiltroConsulta f = texto(nome, rotulo, 7, dica);
        f.tipo = TipoFiltro::Mes;
        return f;
    }
    static FiltroConsulta hora(const QString& nome, const QString& rotulo, const QString& dica)
    {
        FiltroConsulta f = texto(nome, rotulo, 5, dica);
        f.tipo = TipoFiltro::Hora;
        return f;
    }
    FiltroConsulta& f2(FonteConsulta fonte) { teclaF2 = std::move(fonte); return *this; }
    FiltroConsulta& f3(FonteConsulta fonte) { teclaF3 = std::move(fonte); return *this; }
    FiltroConsulta& f4(FonteConsulta fonte) { teclaF4 = std::move(fonte); return *this; }
    FiltroConsulta& valida(std::function<bool(FormConsulta&)> f) { checa = std::move(f); return *this; }
    FiltroConsulta& conferida(std::function<Conferencia(FormConsulta&)> f) { confere = std::move(f); return *this; }
    FiltroConsulta& comMoldura(const QString& nome, int largura = 0)
    {
        moldura = nome;
        larguraMoldura = largura;
        return *this;
    }
    FiltroConsulta& focoAposEnter(const QString& nome) { aposEnter = nome; return *this; }
    FiltroConsulta& abaixoDaGrade() { sobGrade = true; return *this; }
    FiltroConsulta& deNumero() { numerica = true; return *this; }
    FiltroConsulta& segueOpcoes(QVector<CaixaPorOpcao> opcoes, bool mantem = false)
    {
        porOpcao = std::move(opcoes);
        mantemAoMudar = mantem;
        return *this;
    }
    FiltroConsulta& valorInicial(const QString& t) { inicial = t; return *this; }
    FiltroConsulta& valorAoLimpar(const QString& t) { limpo = t; return *this; }
    FiltroConsulta& objetoRotulo(const QString& n) { nomeRotulo = n; return *this; }
    FiltroConsulta& somenteLeitura() { leitura = true; return *this; }
    FiltroConsulta& aoLado(const QString& r)
    {
        rotulo = r;
        rotuloAoLado = true;
        return *this;
    }
};

// ---- Field kinds that carry their own check ------------------------------------------------

// The messages of the date checks; with `exigida` a blank box is refused too (`invalida`).
struct MensagensData {
    QString invalida = kMsgDataInvalidaFormato;
    QString finalMenor = kMsgDataFinalMenor;
    bool exigida = false;
};

// A single date: a date box with the calendar on F2, empty or a date (six digits get their
// century).
FiltroConsulta DataFiltro(const QString& nome, const QString& rotulo, const QString& dica,
                          const MensagensData& mensagens = {});

// The messages of a month box: no month of a year (a blank box too), a month number outside 01
// to 12.
struct MensagensMes {
    QString invalido = u"Período invalido, formato incorreto."_s;
    QString numeroDoMes = u"Mês inválido, verifique e corrija"_s;
};

// A month of a year: a "MM/YYYY" box, checked on Enter and by "&Consultar" and written back
// with its century ("0326" is "03/2026"). A month is always required.
FiltroConsulta MesFiltro(const QString& nome, const QString& rotulo, const QString& dica, const MensagensMes& mensagens = {});

// A range of dates: two date boxes side by side (the label before the first), the calendar on
// F2; the initial date checked as a date, the final one too and not before the initial one.
QVector<FiltroConsulta> FaixaDeDatas(const QString& inicial, const QString& final, const QString& rotulo,
                                     const QString& dicaInicial, const QString& dicaFinal,
                                     const MensagensData& mensagens = {});

// A range of hours beside a range of dates: two boxes that take up to four digits HHMM
// (zero-filled on the left) and are written back "HH:MM"; each is empty or an hour of the day
// (`invalida`) and needs the date of its end (`semData`); with both hours on one day the final
// one may not come before the initial one (`finalMenor`, the focus on the final box).
struct MensagensHora {
    QString invalida, semData, finalMenor;
};
QVector<FiltroConsulta> FaixaDeHoras(const QString& inicial, const QString& final, const QString& dataInicial,
                                     const QString& dataFinal, const QString& rotulo, const QString& dicaInicial,
                                     const QString& dicaFinal, const MensagensHora& mensagens);

// A text pattern ("%" the wildcard) of `largura` characters: when the filters are checked as a
// whole its apostrophes become blanks.
FiltroConsulta PadraoFiltro(const QString& nome, const QString& rotulo, int largura, const QString& dica);

// A range of codes: two text boxes of `largura` side by side, the final one starting at
// "ZZZ..." (its width). When the filters are checked as a whole both boxes are normalised
// (apostrophes become blanks, the code padded to its width) and the initial code may not sort
// after the final one (`mensagem`, the focus on the box `focoNoFinal` names).
struct FaixaCodigos {
    QString inicial, final; // object names
    QString rotulo;
    int largura = 0;
    QString dicaInicial, dicaFinal;
    QString mensagem;
    bool focoNoFinal = false;
    FonteConsulta teclaF2{}, teclaF3{};
    FonteConsulta teclaF4 = {};
};
QVector<FiltroConsulta> FaixaDeCodigos(const FaixaCodigos& faixa);

// A code with its look-up: a text box of `largura` and, beside it, the frame with the code's
// description. The check refuses a blank code (when `mensagemBranco` is given), normalises
// the code, looks it up through the domain's statement (`descricao`: none when the code does
// not exist, `mensagemInexistente`), then each further condition with its message; the
// description frame shows what the look-up found. F2/F3 as the filter declares them.
struct BuscaCodigo {
    int largura = 0;
    QString mensagemBranco;
    QString mensagemInexistente;
    std::function<std::optional<QString>(Contexto&, const QString& codigo)> descricao;
    struct Exigencia {
        std::function<bool(Contexto&, const QString& codigo)> cumpre;
        QString mensagem;
    };
    QVector<Exigencia> exigencias;
    plat::Icone icone = plat::Icone::Exclamacao; // the icon of every refusal's box
};
// The check of such a code in any box (a filter, an entry row, a box of the form's own).
Conferencia ConfereCodigo(Contexto& c, QLineEdit* caixa, QLabel* moldura, const BuscaCodigo& busca);
FiltroConsulta CodigoComBusca(const QString& nome, const QString& rotulo, const QString& dica, BuscaCodigo busca,
                              const QString& moldura, int larguraMoldura = 0);

// A group of check boxes or of option buttons beside the filters (each group one column to
// the right of the filter boxes, from the top). A check-box group may require at least one
// box ticked (`mensagemNenhuma`); with `reconsulta` a click runs a shown result again, and so
// does Enter on a box (which keeps the tick and the focus). A box hands the focus to the form
// while a query runs.
struct OpcaoConsulta {
    OpcaoConsulta(QString n, QString l, bool m = false, QString d = {})
        : nome(std::move(n)), legenda(std::move(l)), marcada(m), dica(std::move(d))
    {
    }
    QString nome;     // object name
    QString legenda;
    bool marcada = false; // on opening and after "&Limpar"
    QString dica;         // its own hint line; empty: the group's
};
struct GrupoConsulta {
    enum class Tipo { Marcas, Opcoes };
    Tipo tipo = Tipo::Marcas;
    QString nome;   // the frame's object name; empty: the boxes without a frame, one under the other
    QString titulo; // the frame's caption
    QVector<OpcaoConsulta> opcoes;
    QString dica;
    QString mensagemNenhuma;
    bool reconsulta = true;
    int linhas = 1; // filter rows the group spans
    // After a click (before a shown result runs again) and after "&Limpar" set the boxes back:
    // what else follows the choice (a label's caption).
    std::function<void(FormConsulta&)> aoMarcar;
    // The box that takes the focus after a click that runs no query; empty: the focus stays.
    QString focoAposMarcar;
    // "&Limpar" sets the boxes back to their first state; false: they keep the user's choice.
    bool limpa = true;
    // The group (a framed one) stands under the previous one, in its column, instead of a
    // column of its own while the window is too narrow for the filters and all its groups side
    // by side (FormConsulta::colocaGrupos).
    bool sobAnterior = false;
    // The options open with none chosen (each `marcada` false) by design.
    bool nenhumaAoAbrir = false;

    static GrupoConsulta marcas(const QString& nome, const QString& titulo, QVector<OpcaoConsulta> opcoes,
                                const QString& dica)
    {
        GrupoConsulta g;
        g.nome = nome;
        g.titulo = titulo;
        g.opcoes = std::move(opcoes);
        g.dica = dica;
        return g;
    }
    static GrupoConsulta opcoesDe(const QString& nome, const QString& titulo, QVector<OpcaoConsulta> opcoes,
                                  const QString& dica)
    {
        GrupoConsulta g = marcas(nome, titulo, std::move(opcoes), dica);
        g.tipo = Tipo::Opcoes;
        return g;
    }
    // One check box on its own.
    static GrupoConsulta marca(const QString& nome, const QString& legenda, const QString& dica)
    {
        return marcas({}, {}, {{nome, legenda, false}}, dica);
    }
    GrupoConsulta& aoMenosUma(const QString& mensagem) { mensagemNenhuma = mensagem; return *this; }
    GrupoConsulta& semReconsulta() { reconsulta = false; return *this; }
    GrupoConsulta& ocupando(int n) { linhas = n; return *this; }
    GrupoConsulta& aoMarcarUma(std::function<void(FormConsulta&)> f) { aoMarcar = std::move(f); return *this; }
    GrupoConsulta& focoAposClique(const QString& nome) { focoAposMarcar = nome; return *this; }
    GrupoConsulta& mantidaAoLimpar() { limpa = false; return *this; }
    GrupoConsulta& sobOAnterior() { sobAnterior = true; return *this; }
    GrupoConsulta& semEscolhaAoAbrir() { nenhumaAoAbrir = true; return *this; }
};

// A read of a filter value by a name the declaration does not have: a fault of the screen
// (a misspelt name), never of the user's input.
class NomeNaoDeclarado : public std::logic_error {
public:
    explicit NomeNaoDeclarado(const QString& nome)
        : std::logic_error("filter value read by an undeclared name: " + nome.toStdString())
    {
    }
};

// The values of the filters when the query runs: texts as the boxes hold them, dates as
// "YYYYMMDD" (empty when the box is empty), months as their digits "MMYYYY", by the boxes'
// object names. Reading a name that is no declared box or option throws NomeNaoDeclarado, so
// a misspelt name fails the first query instead of filtering by an empty value; a screen whose
// declaration has a box only in some cases reads it with the `SeHouver` reads.
class ValoresFiltro {
public:
    QString texto(const QString& nome) const { return valores_.value(declarado_(nome)); }
    // A check box or option button of a declared group: ticked.
    bool marcado(const QString& nome) const { return texto(nome) == QLatin1String("S"); }
    QString operator[](const QString& nome) const { return texto(nome); }
    // The same reads of a box or option the declaration may lack: empty or unticked then.
    bool declarado(const QString& nome) const { return valores_.contains(nome); }
    QString textoSeHouver(const QString& nome) const { return valores_.value(nome); }
    bool marcadoSeHouver(const QString& nome) const { return textoSeHouver(nome) == QLatin1String("S"); }
    void define(const QString& nome, const QString& valor) { valores_.insert(nome, valor); }

private:
    const QString& declarado_(const QString& nome) const
    {
        if (!valores_.contains(nome))
            throw NomeNaoDeclarado(nome);
        return nome;
    }
    QHash<QString, QString> valores_;
};

// The row of the result set being shown, as the column rules read it.
class LinhaConsulta {
public:
    LinhaConsulta(Contexto& c, const plat::Registros& rs) : c_(c), rs_(rs) {}
    QString texto(const QString& campo) const;
    // A number field in the connection's convention (null: 0).
    double numero(const QString& campo) const;
    const plat::Registros& registros() const { return rs_; }
    Contexto& ctx() const { return c_; }

private:
    Contexto& c_;
    const plat::Registros& rs_;
};

enum class FormatoColuna {
    Texto,        // as stored (a text's trailing blanks do not count for the column width)
    Data,         // "YYYYMMDD" shown as "DD/MM/YYYY"
    Numero,       // "1.234,50" with `decimais`
    NumeroSimples // "1234.50" with `decimais` (hidden sort keys)
};

// One grid column, in grid order. Hidden columns (keys for the drill-down, sort keys) come
// after the visible ones and have width 0.
struct ColunaConsulta {
    QString titulo;     // heading; hidden columns may have none
    QString campo;      // the result-set field it shows
    QString nome;       // the column's name for celula() and ordenaPor; the field when empty
    int alinhamento = AlinEsquerda;
    FormatoColuna formato = FormatoColuna::Texto;
    int decimais = 2;
    bool oculta = false;
    // Header click: sorts by this column, or by the hidden column named `ordenaPor`;
    // `ordenavel` false: the click does nothing. One switch serves the whole grid and flips at
    // every sort. While it is off the column sorts in its `primeiroClique` direction; Padrao: a
    // column sorted by its own text descending, one sorted by a hidden key or its value
    // ascending (every such column ascending with DefinicaoConsulta::ascendenteAntes).
    // Rows with equal keys keep their order.
    bool ordenavel = true;
    QString ordenaPor;
    PrimeiroClique sentidoInicial = PrimeiroClique::Padrao;
    // Header click by the row's record: the value named as the column (identificador), taken
    // from `valor` (none: the field in the column's format: numbers as numbers, dates and
    // texts as stored). Such a column sorts like one sorted by a hidden key.
    bool ordenaPeloValor = false;
    std::function<QVariant(const LinhaConsulta&)> valor;
    // Background colour of the cell; an invalid colour leaves it plain.
    std::function<QColor(const LinhaConsulta&)> cor;
    // Text colour of the cell (a late date in red); an invalid colour leaves the grid's.
    std::function<QColor(const LinhaConsulta&)> corTexto;
    // The cell text, when it is not a field shown in one of the formats.
    std::function<QString(const LinhaConsulta&)> calcula;
    // The column's cells of the listed rows in bold (a row's key).
    bool negrito = false;
    // The heading when it follows the filters of the query (instead of `titulo`).
    std::function<QString(const ValoresFiltro&)> tituloDe;
    // A second heading row under the first (what a column pair or a row below a group
    // shows): when any column has one the grid has two heading rows, both fixed.
    QString subtitulo;
    std::function<QString(const ValoresFiltro&)> subtituloDe;
    // A third heading row under the second (rows of three kinds, each kind headed by a row of
    // its own): when any column has one the grid has three heading rows, all fixed.
    QString terceiroTitulo;
    // The first heading's alignment when it differs from the cells' (a heading over a column
    // pair that reads across both); -1: the cells' (numbers' headings at the top right). The
    // second's and third's the same way (a heading row over rows of another kind).
    int alinhamentoTitulo = -1;
    int alinhamentoSubtitulo = -1;
    int alinhamentoTerceiro = -1;
    // A shown column without a heading by design (a name beside the code it belongs to).
    bool semTitulo = false;
    // The column shows only while the filters of the query say so (a layout chosen by a
    // check box); hidden it keeps its cells at width 0 and has no heading.
    std::function<bool(const ValoresFiltro&)> visivelDe;

    static ColunaConsulta texto(const QString& titulo, const QString& campo, int alinhamento = AlinEsquerda)
    {
        ColunaConsulta c;
        c.titulo = titulo;
        c.campo = campo;
        c.alinhamento = alinhamento;
        return c;
    }
    static ColunaConsulta data(const QString& titulo, const QString& campo)
    {
        ColunaConsulta c = texto(titulo, campo, AlinCentro);
        c.formato = FormatoColuna::Data;
        return c;
    }
    static ColunaConsulta numero(const QString& titulo, const QString& campo, int decimais = 2)
    {
        ColunaConsulta c = texto(titulo, campo, AlinDireita);
        c.formato = FormatoColuna::Numero;
        c.decimais = decimais;
        return c;
    }
    // A hidden column: a key of the drill-down, or the sort key of a visible column.
    static ColunaConsulta chave(const QString& campo, FormatoColuna formato = FormatoColuna::Texto, int decimais = 2)
    {
        ColunaConsulta c;
        c.campo = campo;
        c.oculta = true;
        c.formato = formato;
        c.decimais = decimais;
        return c;
    }
    ColunaConsulta& comNome(const QString& n) { nome = n; return *this; }
    const QString& identificador() const { return nome.isEmpty() ? campo : nome; }
    // descendenteAntes: the key sorts descending at the first click, like a text column.
    ColunaConsulta& ordenadaPor(const QString& campoOculto, bool descendenteAntes = false)
    {
        ordenaPor = campoOculto;
        if (descendenteAntes)
            sentidoInicial = PrimeiroClique::Descendente;
        return *this;
    }
    ColunaConsulta& semOrdenacao() { ordenavel = false; return *this; }
    // Sorts by the row's value (see ordenaPeloValor).
    ColunaConsulta& ordenadaPeloValor(std::function<QVariant(const LinhaConsulta&)> f = {}, bool descendenteAntes = false)
    {
        ordenaPeloValor = true;
        valor = std::move(f);
        if (descendenteAntes)
            sentidoInicial = PrimeiroClique::Descendente;
        return *this;
    }
    // The direction of the first header click, whatever the column's kind and the grid's default.
    ColunaConsulta& primeiroClique(PrimeiroClique p) { sentidoInicial = p; return *this; }
    ColunaConsulta& regraCor(std::function<QColor(const LinhaConsulta&)> f) { cor = std::move(f); return *this; }
    ColunaConsulta& regraCorTexto(std::function<QColor(const LinhaConsulta&)> f) { corTexto = std::move(f); return *this; }
    ColunaConsulta& emNegrito() { negrito = true; return *this; }
    ColunaConsulta& texto(std::function<QString(const LinhaConsulta&)> f) { calcula = std::move(f); return *this; }
    ColunaConsulta& tituloPelosFiltros(std::function<QString(const ValoresFiltro&)> f) { tituloDe = std::move(f); return *this; }
    ColunaConsulta& sobTitulo(const QString& t) { subtitulo = t; return *this; }
    ColunaConsulta& sobTitulos(const QString& segundo, const QString& terceiro)
    {
        subtitulo = segundo;
        terceiroTitulo = terceiro;
        return *this;
    }
    ColunaConsulta& sobTituloPelosFiltros(std::function<QString(const ValoresFiltro&)> f) { subtituloDe = std::move(f); return *this; }
    // The alignment of heading row `linha` (0, 1, 2) when it differs from the cells'.
    ColunaConsulta& tituloAlinhado(int a, int linha = 0)
    {
        (linha == 0 ? alinhamentoTitulo : linha == 1 ? alinhamentoSubtitulo : alinhamentoTerceiro) = a;
        return *this;
    }
    ColunaConsulta& tituloEmBranco() { semTitulo = true; return *this; }
    ColunaConsulta& visivelQuando(std::function<bool(const ValoresFiltro&)> f) { visivelDe = std::move(f); return *this; }
};

// One field of a report line: the grid column (by its field) printed at a 1-based position;
// `largura` > 0 right-aligns it in that many characters. A wider value pushes the rest of the
// line to the right (LinhaDeCampos, TextoOps.h).
struct CampoRelatorio {
    QString campo;
    int posicao = 1;
    int largura = 0;
};

// The printed report of the screen, read from the rows the grid holds (never a second copy of
// the statement).
struct RelatorioConsulta {
    int orientacao = 2; // plat::Paisagem
    int colunas = 0;    // the columns of a line; 0: 93 in portrait, 155 in landscape
    QString captionMenu; // the menu caption (the report code is taken from it)
    // The caption made when the report starts (a detail form names its opener's menu entry);
    // empty: captionMenu.
    std::function<QString(const FormConsulta&)> captionMenuDe;
    QString titulo;      // second header line
    std::function<QString(const FormConsulta&)> tituloDe; // the same, made when the report starts
    // The filter line under the header; empty: none.
    std::function<QString(const FormConsulta&)> linhaFiltro;
    // The filter lines when they take several (instead of `linhaFiltro`).
    std::function<QStringList(const FormConsulta&)> linhasFiltro;
    QString titulos;     // the column titles line
    // The column titles when they take several lines, made when a page starts (instead of
    // `titulos`).
    std::function<QStringList(const FormConsulta&)> titulosDe;
    // The line count a page header leaves for the page breaks (0: its lines, 8 and one for each
    // further title or filter line), where the report counts its header otherwise.
    int contadorCabecalho = 0;
    QVector<CampoRelatorio> campos; // empty: the visible grid columns side by side
    // The line of a grid row when the screen lays it out itself (instead of `campos`).
    std::function<QString(const FormConsulta&, int linha)> linha;
    // The lines of a grid row when it takes several (instead of `linha`): an empty list leaves
    // the row out, an empty text is a blank line. Lines are laid out with Coloca (TextoOps.h).
    std::function<QStringList(const FormConsulta&, int linha)> linhas;
    // The rows whose lines print in bold (a subtotal the grid shows in bold); none: no row.
    std::function<bool(const FormConsulta&, int linha)> negritoDe;
    // The lines after the rows (a grand total), `reservaFinais` lines kept free before them;
    // an empty text is a blank line.
    std::function<QStringList(const FormConsulta&)> linhasFinais;
    int reservaFinais = 2;
    bool finaisEmNegrito = false; // the lines after the rows in bold
    int reserva = 2;     // lines kept free before a row (page break)
    int reservaContinuacao = 0; // lines kept free before each further line of a row (0: none)
    int primeiraLinha = 1;      // the first grid row printed
    bool daSegundaGrade = false; // the rows of the second grid (grdConsultaT), read by `linhas`
    // The filters checked again before the report starts (a refusal leaves the focus on "&Fim").
    bool confereFiltros = false;
    // The hint line while the report prints (empty: left as it is); cleared when it ends.
    QString dicaImprimindo;
    bool declarado() const { return !captionMenu.isEmpty(); }
};

// The drill-down: a double-click on a row (the "Sem movimento" row included) opens a detail
// form made from the row's keys. The caller stays disabled while the detail is open; when
// the detail closes the caller is enabled, the focus goes to "&Consultar" and, with
// `consultaAoVoltar`, the query runs again.
struct DetalheConsulta {
    // Makes the detail form for a grid row (null: nothing opens). The row's cells are read by
    // field name through FormConsulta::celula().
    std::function<FormBase*(FormConsulta&, int linha)> abre;
    // The same from the row's record (rows without a record open nothing).
    std::function<FormBase*(FormConsulta&, const Registro&)> abreRegistro;
    // Instead of a detail form, what the screen does with the row's record and the name of the
    // column clicked (a modal viewer, a file handed to the desktop); its refusal, when any, is
    // shown by the frame.
    std::function<Conferencia(FormConsulta&, const Registro&, const QString& coluna)> executa;
    bool consultaAoVoltar = true;
    // A pop-up window of its own (outside the multiple-document frame): the caller and its
    // menu entry stay disabled while it is open.
    bool janelaPropria = false;
    bool declarado() const { return abre || abreRegistro || executa; }
};

// A grid row the screen computed itself (a planning engine's result, a group's heading, a
// subtotal, a blank row between groups): its values (`registro`, which drill-downs and actions
// read; none: the row opens nothing) and the cells by column name (ColunaConsulta::
// identificador). A cell the row does not give shows the record's value of that name in the
// column's format (a number with its decimals, a date "DD/MM/YYYY"); given, as given. The
// background and text colours of cells, the alignment of a cell that differs from its column's
// (rows of several kinds in one column), and bold for every cell the row gives or has a value
// for (an empty text is a bold empty cell) or for single cells by column name (`negritos`).
// Cost: like records, the rows a loop builds share their tables of column names, so a row
// keeps one list per kind of value (ValoresNomeados) instead of a hash table of its own.
struct LinhaCalculada {
    struct Celulas;
    struct Cores;
    struct CoresTexto;
    struct Alinhamentos;
    struct Negritos;
    ValoresNomeados<QString, Celulas> celulas;
    ValoresNomeados<QColor, Cores> cores;
    ValoresNomeados<QColor, CoresTexto> coresTexto;
    ValoresNomeados<int, Alinhamentos> alinhamentos;
    ValoresNomeados<bool, Negritos> negritos;
    bool negrito = false;
    Registro registro;

    LinhaCalculada() = default;
    explicit LinhaCalculada(Registro r, bool emNegrito = false) : negrito(emNegrito), registro(std::move(r)) {}
};

// Computed rows handed to the grid in parts (DefinicaoConsulta::linhasEmPassos): each call
// appends the next rows to `linhas`, about `maximo` of them (fewer or more are taken as they
// come), and returns whether rows are still to come. The function keeps its own state (what it
// read, where it stands) and is dropped when the list ends or stops.
using ParteLinhas = std::function<bool(int maximo, QVector<LinhaCalculada>& linhas)>;

// Rows computed at once handed over in parts: the grid takes the first screenful before the
// rest (a list whose computing is quick but whose grid rows are many).
ParteLinhas PartesDe(QVector<LinhaCalculada> linhas);

namespace detalhe {
// The kind of row a reader's `proximas(int, QVector<T>&)` hands over.
template <typename>
struct LinhaDoLeitor;
template <typename L, typename T>
struct LinhaDoLeitor<bool (L::*)(int, QVector<T>&)> {
    using Tipo = T;
};
} // namespace detalhe

// The rows of a reader that hands its own rows over in parts (`bool proximas(int maximo,
// QVector<T>& r)`: appends about `maximo` more, false once the last was given), each made a grid
// row by `linha` (T -> LinhaCalculada). The reader lives as long as the function returned.
template <typename Leitor, typename FazLinha>
ParteLinhas PartesDoLeitor(std::shared_ptr<Leitor> leitor, FazLinha linha)
{
    using T = typename detalhe::LinhaDoLeitor<decltype(&Leitor::proximas)>::Tipo;
    return [leitor = std::move(leitor), linha = std::move(linha), lidas = QVector<T>()](
               int maximo, QVector<LinhaCalculada>& r) mutable {
        lidas.clear();
        const bool mais = leitor->proximas(maximo, lidas);
        r.reserve(r.size() + lidas.size());
        for (const T& x : std::as_const(lidas))
            r.append(linha(x));
        return mais;
    };
}

// The totals grid under the result grid: its title and how it is filled after the query.
struct TotaisConsulta {
    QString titulo;
    std::function<void(FormConsulta&, Grade&)> preenche;
    QString dica; // the hint line while the totals grid has the focus
    // Instead of `preenche`: the totals grid in these columns (their headings as the result
    // grid's are made), with the rows computed by the screen. Its columns take the widths of
    // the result grid's of the same place (the wider of the two; the elastic one as the result
    // grid's), so the totals stand under their columns.
    QVector<ColunaConsulta> colunas;
    std::function<QVector<LinhaCalculada>(FormConsulta&)> linhas;
    // The column widths of both grids once the result grid is laid out, instead of the above
    // (totals that stand under a pair of the result grid's columns).
    std::function<void(Grade& consulta, Grade& totais)> larguras;
    // The totals grid scrolls sideways with the result grid (its first shown column follows).
    bool segueRolagem = false;
    // A totals grid is there with its title or its hint (one whose first row heads it has none).
    bool declarado() const { return !titulo.isEmpty() || !dica.isEmpty(); }
};

// Read-only boxes beside the filters that sum up what the query found (counts, totals): rows
// of a caption and boxes, each box with its label before it, in the column of the last group
// from the filter row `linha` on, or under the grids (`sobGrade`: an average or total of the
// listed rows). They show `inicial` after "&Limpar" and while a query runs (and when the window
// opens, unless `vazioAoAbrir`); once the grid is filled `preenche` gives each box its text (by
// object name). The boxes take no focus.
struct CaixaResumo {
    QString nome, rotulo;
};
struct LinhaResumo {
    QString titulo;
    QVector<CaixaResumo> caixas;
};
struct ResumoConsulta {
    QVector<LinhaResumo> linhas;
    int linha = 0;
    QString inicial = u"0"_s;
    bool sobGrade = false;
    bool vazioAoAbrir = false;
    std::function<QHash<QString, QString>(FormConsulta&)> preenche;
    bool declarado() const { return !linhas.isEmpty(); }
};

// Rows of a second statement shown under the listed rows they belong to (the orders generated
// with a listed order): each of its rows goes under the listed row whose field `chave` holds
// what the row holds in its field `pai`, in the statement's order, its cells made by `colunas`
// (matched to the grid's columns by name; a grid column without one stays blank), and a blank
// row closes each group. These rows carry no record. They are read while `quando` holds (as the
// query starts), with the list: the statement is asked for the rows of the listed rows' keys
// (`chave`, trimmed), a block of the list at a time, so a list read in steps shows its first
// rows with theirs.
struct SubLinhasConsulta {
    std::function<QString(Contexto&, const ValoresFiltro&, const QStringList& chaves)> sql;
    QString pai;
    QString chave;
    QVector<ColunaConsulta> colunas;
    std::function<bool(const FormConsulta&)> quando;
    bool declarado() const { return static_cast<bool>(sql); }
};

// The question an action asks once its checks passed, made when it runs: Sim/Não ("Não" stops
// the action) or, `cancelar`, Sim/Não/Cancelar ("Cancelar" stops it, Sim and Não go on and the
// call reads the answer through FormConsulta::resposta()); "Não" the default. Empty: none asked.
struct PerguntaAcao {
    QString texto;
    bool cancelar = false;
};

// A button of the screen that acts on the listed rows. The frame places it before "&Limpar",
// enables it as `quando` says, asks `pergunta` (Sim/Não) when there is one, checks the filters
// (or runs `checa`), then either runs `executa`, the domain call that receives the chosen
// rows as records, through the entry forms' write path (lock, hourglass, the call's own
// transaction, the failures it recorded and its refusal shown after it ended), or opens the
// form `abre` makes from the records (the typed key it hands over); the list is read again
// afterwards when `recarrega` (for a form: when it closes).
struct AcaoConsulta {
    enum class Quando {
        Sempre,     // enabled whenever "&Consultar" is
        ComLinhas,  // rows listed
        LinhaAtual, // rows listed and the current row's record passes `condicao`
        SegundaComLinhas, // rows listed in the second grid (SegundaGrade)
        Liberada,   // enabled when a field check of the screen released it (liberaAcao), until
                    // the next query, print, action or "&Limpar"
        Consultada  // enabled once a query ran, also one that listed nothing ("Sem movimento"),
                    // until "&Limpar" (or an existence check that ended the result)
    };
    enum class Alcance { Atual, Listadas };
    QString nome, legenda, dica;
    Quando quando = Quando::ComLinhas;
    std::function<bool(const Registro&)> condicao;
    QString pergunta;
    // The question made from the chosen rows (instead of `pergunta`).
    std::function<QString(const QVector<Registro>&)> perguntaDe;
    // The question made by the screen when the action runs (instead of `pergunta`).
    std::function<PerguntaAcao(FormConsulta&, const QVector<Registro>&)> perguntaFeita;
    // Over the listed rows: with none listed, this warning after the question, and nothing runs.
    QString mensagemSemLinhas;
    // The control (object name) that takes the focus once the action is over (run or declined
    // at its question; a refused check leaves it on the box at fault).
    QString focoAoTerminar;
    // The control that takes the focus when the checks refused the action (empty: the box at
    // fault keeps it).
    QString focoAoRecusar;
    Alcance alcance = Alcance::Atual;
    std::function<bool(FormConsulta&)> checa;
    std::function<QString(Contexto&, QVector<Registro>&)> executa;
    // After the call, with the records as it left them (the screen marks the rows).
    std::function<void(FormConsulta&, const QVector<Registro>&)> depois;
    // The note the call left in a record (its value "Nota") shown on the record's row in this
    // column and colour (a row it refused says why); empty: none.
    QString colunaNota;
    QColor corNota;
    // What the call did, from the records as it left them: shown (OK, no icon) once the list
    // was read again.
    std::function<QString(const QVector<Registro>&)> informe;
    std::function<FormBase*(FormConsulta&, const QVector<Registro>&)> abre;
    bool recarrega = true;
    // Acts on the result on screen: disabled once it ran and while a filter is being changed,
    // until the next query.
    bool doResultado = false;
    // Stays on the screen, disabled, until the work behind it exists.
    bool desligada = false;
    // Prints the declared report once its checks passed (the screen's own "&Imprimir").
    bool imprime = false;
    // Placed before "&Consultar" (in declaration order) instead of after the data buttons.
    bool antes = false;
    // The list read again after the call with the filters checked first; false: as they stand.
    bool recargaChecada = true;

    // A button with its object name, caption and hint; the factories below say what it does.
    static AcaoConsulta botao(const QString& nome, const QString& legenda, const QString& dica)
    {
        AcaoConsulta a;
        a.nome = nome;
        a.legenda = legenda;
        a.dica = dica;
        return a;
    }
    static AcaoConsulta escrita(const QString& nome, const QString& legenda, const QString& dica,
                                std::function<QString(Contexto&, QVector<Registro>&)> f)
    {
        AcaoConsulta a = botao(nome, legenda, dica);
        a.executa = std::move(f);
        return a;
    }
    static AcaoConsulta formulario(const QString& nome, const QString& legenda, const QString& dica,
                                   std::function<FormBase*(FormConsulta&, const QVector<Registro>&)> f)
    {
        AcaoConsulta a = botao(nome, legenda, dica);
        a.abre = std::move(f);
        return a;
    }
    static AcaoConsulta relatorio(const QString& nome, const QString& legenda, const QString& dica)
    {
        AcaoConsulta a = botao(nome, legenda, dica);
        a.imprime = true;
        return a;
    }
    static AcaoConsulta pendente(const QString& nome, const QString& legenda, const QString& dica)
    {
        AcaoConsulta a = botao(nome, legenda, dica);
        a.desligada = true;
        return a;
    }
    AcaoConsulta& habilitada(Quando q, std::function<bool(const Registro&)> f = {})
    {
        quando = q;
        condicao = std::move(f);
        return *this;
    }
    // Sim/Não, "Não" the default button.
    AcaoConsulta& perguntando(const QString& p) { pergunta = p; return *this; }
    AcaoConsulta& perguntando(std::function<QString(const QVector<Registro>&)> f) { perguntaDe = std::move(f); return *this; }
    AcaoConsulta& perguntando(std::function<PerguntaAcao(FormConsulta&, const QVector<Registro>&)> f)
    {
        perguntaFeita = std::move(f);
        return *this;
    }
    AcaoConsulta& recusandoSemLinhas(const QString& m) { mensagemSemLinhas = m; return *this; }
    AcaoConsulta& focoAposTerminar(const QString& nome) { focoAoTerminar = nome; return *this; }
    AcaoConsulta& focoAposRecusa(const QString& nome) { focoAoRecusar = nome; return *this; }
    AcaoConsulta& sobre(Alcance a) { alcance = a; return *this; }
    AcaoConsulta& checando(std::function<bool(FormConsulta&)> f) { checa = std::move(f); return *this; }
    AcaoConsulta& aoTerminar(std::function<void(FormConsulta&, const QVector<Registro>&)> f) { depois = std::move(f); return *this; }
    AcaoConsulta& semRecarga() { recarrega = false; return *this; }
    AcaoConsulta& anotando(const QString& coluna, const QColor& cor)
    {
        colunaNota = coluna;
        corNota = cor;
        return *this;
    }
    AcaoConsulta& doResultadoMostrado() { doResultado = true; return *this; }
    AcaoConsulta& informando(std::function<QString(const QVector<Registro>&)> f) { informe = std::move(f); return *this; }
    AcaoConsulta& recarregaSemChecar() { recargaChecada = false; return *this; }
    AcaoConsulta& antesDeConsultar() { antes = true; return *this; }
};

// A second grid under the result grid whose rows are records too: the rows of its own
// statement, in the result grid's columns, read by each query after the result grid. Its
// header sorts with a switch of its own; a double-click runs `duploClique` on its row (on a row
// without a record the action's `mensagemSemLinhas`, when given, is refused with the focus on
// the first filter). Both grids keep each column as wide as the wider of the two.
struct SegundaGrade {
    QString nome = u"grdConsultaT"_s; // object name
    QString dica; // the hint line while the grid has the focus
    std::function<QString(Contexto&, const ValoresFiltro&)> sql;
    std::optional<AcaoConsulta> duploClique;
    bool declarada() const { return static_cast<bool>(sql); }
};

struct LegendaConsulta {
    QString nome; // the square's object name
    QColor cor;
    QString texto;
    bool declarada() const { return !texto.isEmpty(); }
};

// The check that data exist for the filters, run by "&Consultar" (and by an option's re-query)
// once the filters passed. When `existe` finds nothing, `mensagem` is shown with the focus on the
// filter box `caixa`, and the result shown ends: grids emptied and hidden, print, export and row
// actions disabled, and an option click no longer queries again (until a query lists rows). A
// screen whose read of the rows is itself the check reads them here and keeps them for `linhas`.
struct ExistenciaConsulta {
    std::function<bool(FormConsulta&)> existe;
    QString mensagem;
    QString caixa;
    bool declarada() const { return static_cast<bool>(existe); }
};

struct DefinicaoConsulta {
    QVector<FiltroConsulta> filtros;
    // Check-box and option groups beside the filters.
    QVector<GrupoConsulta> grupos;
    // The whole-filter check of "&Consultar" (and of the report); default: every Enter check
    // again in validation mode.
    std::function<bool(FormConsulta&)> validaFiltros;
    ExistenciaConsulta existencia;
    // The statement that fills the grid, from the filter values.
    std::function<QString(Contexto&, const ValoresFiltro&)> sql;
    // Where set, the grid's rows come from these statements instead, read one after another as
    // one list: the same rows in the same order as `sql` gives (each a slice of its order), so
    // that with `leituraParcial` the first slice shows before the later ones run. `sql` stays
    // the whole statement (what the list reads, in one).
    std::function<QStringList(Contexto&, const ValoresFiltro&)> sqlEmPartes;
    // Instead of `sql`: the rows computed by the screen (none: "Sem movimento").
    std::function<QVector<LinhaCalculada>(FormConsulta&)> linhas;
    // Instead of `linhas`: the computed rows in parts, shown as `leituraParcial` shows a
    // statement's (no need to set it). Called as each query starts (the filters checked), it
    // returns the function that hands the rows over (see ParteLinhas): asked for the first
    // screenful at once, then for more in short steps while the window answers; everything that
    // waits for a statement's last row waits for its last part. Where a list is read whole (a
    // reload, a kept header sort) every part is asked for at once. Past the grid's cap the rest
    // is still asked for, so the totals count every row, as with `linhas`.
    std::function<ParteLinhas(FormConsulta&)> linhasEmPassos;
    // The heading rows under the first shown only while the filters say so (the heading of
    // rows of a kind a box asks for); none: always.
    std::function<bool(const ValoresFiltro&)> sobTitulosQuando;
    QVector<ColunaConsulta> colunas;
    // The statement's fields each row keeps in its record (as texts), besides the values of
    // the columns sorted by value; `registro` adds values of the screen's own.
    QStringList campos;
    std::function<void(const LinhaConsulta&, Registro&)> registro;
    // Each listed row after it joined the grid (a screen that keeps the rows it shows).
    std::function<void(FormConsulta&, const LinhaConsulta&)> porLinha;
    // After the rows of the statement, before the grid is finished: a screen that adds rows of
    // its own between the listed ones (read with statements of its own, all at once).
    std::function<void(FormConsulta&, Grade&)> completaGrade;
    // Rows of a second statement under the listed rows (see SubLinhasConsulta).
    SubLinhasConsulta subLinhas;
    // A long list shows its first rows as soon as they are read, and the rest join the grid in
    // steps while the window answers (FormConsulta::lendo). "&Imprimir", "&Gera Arq.", the row
    // actions, `completaGrade`, the totals, the summary and the capacity message wait for the
    // last row; a header click, a double-click, a print, an export or an action reads the rest
    // first; "&Consultar" again, "&Limpar" or closing the window stop the reading. Rows of
    // `sql` (computed rows: `linhasEmPassos`) with their `subLinhas`, and not with `porLinha`, a
    // second grid or a kept header sort (they need every row before the first shows), nor for a
    // screen whose own executaConsulta works on the filled grid.
    bool leituraParcial = false;
    // false: a query that lists nothing leaves one blank row instead of "Sem movimento".
    bool semMovimento = true;
    // A query that listed nothing still counts as a result ("&Imprimir" and "&Gera Arq."
    // enabled, the "Sem movimento" row printed and exported) when this holds after it; none:
    // it never does.
    std::function<bool(FormConsulta&)> semMovimentoListado;
    bool ordenaPeloCabecalho = true; // header clicks sort (ColunaConsulta::ordenaPor)
    // Every column sorts ascending at the first click (otherwise a column sorted by its own
    // text goes descending first); a column's own primeiroClique still holds.
    bool ascendenteAntes = false;
    // Header clicks sort only while this holds (none: always).
    std::function<bool(const FormConsulta&)> ordenaQuando;
    bool imprimeEExporta = true;     // false: no "&Imprimir" and "&Gera Arq." on the screen
    bool exporta = true;             // false: no "&Gera Arq." ("&Imprimir" stays)
    // false: no "&Consultar" on the screen (a list the screen reads itself: on opening, on
    // "&Limpar", when a box gets the focus).
    bool botaoConsultar = true;
    QString tituloGrade;             // a title above the grid (empty: none)
    QString nomeTituloGrade;         // its object name
    QString dicaGrade;          // the hint line while the grid has the focus
    QString dicaTotais;         // the same for the totals grid under it (empty: none)
    // The grid's hint when it depends on the filters (instead of `dicaGrade`).
    std::function<QString(const FormConsulta&)> dicaGradeDe;
    // The list read (as the filters stand) on the form's first activation, and again by
    // "&Limpar" (see FormConsulta::recarrega).
    bool consultaAoAbrir = false;
    bool recarregaAoLimpar = false;
    // Controls (object names) whose focus reads the list again as the filters stand (see
    // FormConsulta::recarrega) and withdraws the actions a check released.
    QStringList recarregaAoFocar;
    // The tab order by object names when the screen's differs from the frame's (filters,
    // "&Consultar", print and export, the screen's buttons, "&Limpar", "&Fim", the grid).
    QStringList ordemTabulacao;
    QString focoAoLimpar;       // the filter that takes the focus after "&Limpar" (default: the first)
    QString focoAposConsulta;   // the box that takes the focus after a query (default: the grid)
    bool impressaoPendente = false; // "&Imprimir" shown, disabled: the report comes later
    int colunasFixas = 0;       // fixed columns on the left after a query
    int colunaInicial = 0;      // the current column of row 1 after a query
    // From this column on, equal neighbouring headings of the first heading row show as one
    // cell in the result and totals grids (Grade::setMesclaCabecalho); negative: none.
    int mesclaCabecalhoDesde = -1;
    // From the first column to the last, the first heading row's headings of the result grid
    // two by two as one heading over the pair (Grade::setCabecalhoEmPares); negative: none.
    std::pair<int, int> cabecalhoEmPares{-1, -1};
    QString colunaElastica;     // field of the column that takes the grid's free width
    // Fields whose shown columns take one width, the widest of them (a row of days), in the
    // result grid and in the totals grid under it.
    QStringList larguraComum;
    // The elastic column never narrower than its longest text: when the other columns fill the
    // grid it scrolls sideways instead of cutting the text.
    bool elasticaInteira = false;
    int minimoExportacao = 2;   // "&Gera Arq." refuses below this many grid rows
    TotaisConsulta totais;
    ResumoConsulta resumo;
    RelatorioConsulta relatorio;
    DetalheConsulta detalhe;
    QVector<AcaoConsulta> acoes;
    SegundaGrade segunda;
    // A header sort stays applied when the grid is read again (each grid its own); "&Limpar"
    // forgets it and starts the switches over.
    bool ordemMantida = false;
    // A double-click on a row with a record runs this write on that row (its check, question
    // and domain call as a row action's; no button), instead of a drill-down.
    std::optional<AcaoConsulta> duploClique;
    // The colour legend under the grid: a small square of `cor` beside `texto`.
    LegendaConsulta legenda;
};

} // namespace qor
