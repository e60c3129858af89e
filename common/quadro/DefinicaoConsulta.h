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
#include "common/quadro/Grade.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QLineEdit;
class QWidget;

namespace plat {
class Registros;
}

namespace qor {

class FormBase;
class FormConsulta;
class Relatorio;

// What F2 or F3 opens in a filter box.
struct FonteConsulta {
    enum class Tipo { Nenhuma, Calendario, Lista, Propria };
    Tipo tipo = Tipo::Nenhuma;
    QString titulo;                            // Lista: the pick list's caption
    std::function<QString(Contexto&)> sql;     // Lista: its statement (CODIGO, NOME)
    std::function<void(FormConsulta&, QLineEdit*)> abre; // Propria: the screen's own window

    static FonteConsulta calendario() { return {Tipo::Calendario, {}, {}, {}}; }
    static FonteConsulta lista(const QString& titulo, std::function<QString(Contexto&)> sql)
    {
        return {Tipo::Lista, titulo, std::move(sql), {}};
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
    Data   // a masked date box "##/##/####"; six digits get their century on leaving it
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
    QString nomeRotulo;  // object name of the label, when a test or a help page names it
    FonteConsulta teclaF2, teclaF3;
    // The Enter check: false keeps the focus where the check put it (it shows its own box).
    std::function<bool(FormConsulta&)> checa;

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
    FiltroConsulta& f2(FonteConsulta fonte) { teclaF2 = std::move(fonte); return *this; }
    FiltroConsulta& f3(FonteConsulta fonte) { teclaF3 = std::move(fonte); return *this; }
    FiltroConsulta& valida(std::function<bool(FormConsulta&)> f) { checa = std::move(f); return *this; }
    FiltroConsulta& valorInicial(const QString& t) { inicial = t; return *this; }
    FiltroConsulta& objetoRotulo(const QString& n) { nomeRotulo = n; return *this; }
};

// A range of dates: two date boxes side by side (the label before the first), the calendar on
// F2; the initial date checked as a date, the final one too and not before the initial one.
QVector<FiltroConsulta> FaixaDeDatas(const QString& inicial, const QString& final, const QString& rotulo,
                                     const QString& dicaInicial, const QString& dicaFinal);

// The values of the filters when the query runs: texts as the boxes hold them, dates as
// "YYYYMMDD" (empty when the box is empty), by the boxes' object names.
class ValoresFiltro {
public:
    QString texto(const QString& nome) const { return valores_.value(nome); }
    QString operator[](const QString& nome) const { return texto(nome); }
    void define(const QString& nome, const QString& valor) { valores_.insert(nome, valor); }

private:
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
    // every sort: a column sorted by its own text goes descending while the switch is off, a
    // column sorted by a hidden key ascending.
    bool ordenavel = true;
    QString ordenaPor;
    bool chaveDescendenteAntes = false;
    // Background colour of the cell; an invalid colour leaves it plain.
    std::function<QColor(const LinhaConsulta&)> cor;
    // The cell text, when it is not a field shown in one of the formats.
    std::function<QString(const LinhaConsulta&)> calcula;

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
    // descendenteAntes: the key sorts like a text column (descending while the switch is off).
    ColunaConsulta& ordenadaPor(const QString& campoOculto, bool descendenteAntes = false)
    {
        ordenaPor = campoOculto;
        chaveDescendenteAntes = descendenteAntes;
        return *this;
    }
    ColunaConsulta& semOrdenacao() { ordenavel = false; return *this; }
    ColunaConsulta& regraCor(std::function<QColor(const LinhaConsulta&)> f) { cor = std::move(f); return *this; }
    ColunaConsulta& texto(std::function<QString(const LinhaConsulta&)> f) { calcula = std::move(f); return *this; }
};

// One field of a report line: the grid column (by its field) printed at a 1-based position;
// `largura` > 0 right-aligns it in that many characters.
struct CampoRelatorio {
    QString campo;
    int posicao = 1;
    int largura = 0;
};

// The printed report of the screen, read from the rows the grid holds (never a second copy of
// the statement).
struct RelatorioConsulta {
    int orientacao = 2; // plat::Paisagem
    QString captionMenu; // the menu caption (the report code is taken from it)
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
    QVector<CampoRelatorio> campos; // empty: the visible grid columns side by side
    // The line of a grid row when the screen lays it out itself (instead of `campos`).
    std::function<QString(const FormConsulta&, int linha)> linha;
    // The lines of a grid row when it takes several (instead of `linha`): an empty list leaves
    // the row out, an empty text is a blank line. Lines are laid out with Coloca (TextoOps.h).
    std::function<QStringList(const FormConsulta&, int linha)> linhas;
    int reserva = 2;     // lines kept free before a row (page break)
    int reservaContinuacao = 0; // lines kept free before each further line of a row (0: none)
    int primeiraLinha = 1;      // the first grid row printed
    bool daSegundaGrade = false; // the rows of the second grid (grdConsultaT), read by `linhas`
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
    bool consultaAoVoltar = true;
    bool declarado() const { return static_cast<bool>(abre); }
};

// The totals grid under the result grid: its title and how it is filled after the query.
struct TotaisConsulta {
    QString titulo;
    std::function<void(FormConsulta&, Grade&)> preenche;
    bool declarado() const { return !titulo.isEmpty(); }
};

// A grid row the screen computed itself (a planning engine's result): the cell texts by column
// name (ColunaConsulta::identificador; shown as given) and the background colours of cells.
struct LinhaCalculada {
    QHash<QString, QString> celulas;
    QHash<QString, QColor> cores;
};

struct DefinicaoConsulta {
    QVector<FiltroConsulta> filtros;
    // The whole-filter check of "&Consultar" (and of the report); default: every Enter check
    // again in validation mode.
    std::function<bool(FormConsulta&)> validaFiltros;
    // The statement that fills the grid, from the filter values.
    std::function<QString(Contexto&, const ValoresFiltro&)> sql;
    // Instead of `sql`: the rows computed by the screen (none: "Sem movimento").
    std::function<QVector<LinhaCalculada>(FormConsulta&)> linhas;
    QVector<ColunaConsulta> colunas;
    // Each listed row after it joined the grid (a screen that keeps the rows it shows).
    std::function<void(FormConsulta&, const LinhaConsulta&)> porLinha;
    // After the rows of the statement, before the grid is finished: a screen that adds rows of
    // its own between the listed ones (read with statements of its own, all at once).
    std::function<void(FormConsulta&, Grade&)> completaGrade;
    bool ordenaPeloCabecalho = true; // header clicks sort (ColunaConsulta::ordenaPor)
    bool imprimeEExporta = true;     // false: no "&Imprimir" and "&Gera Arq." on the screen
    QString tituloGrade;             // a title above the grid (empty: none)
    QString nomeTituloGrade;         // its object name
    QString dicaGrade;          // the hint line while the grid has the focus
    int colunasFixas = 0;       // fixed columns on the left after a query
    int colunaInicial = 0;      // the current column of row 1 after a query
    QString colunaElastica;     // field of the column that takes the grid's free width
    int minimoExportacao = 2;   // "&Gera Arq." refuses below this many grid rows
    TotaisConsulta totais;
    RelatorioConsulta relatorio;
    DetalheConsulta detalhe;
};

} // namespace qor
