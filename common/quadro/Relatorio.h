#pragma once
// The frame of every printed report: the main window's print dialog, the orientation
// check, text drawn on the printer in Courier New (Liberation Mono where Courier New is
// missing) on a line grid of fixed-width columns centred on the page, as many lines per
// page as whole line heights fit, the page header and the end of the document. A report
// prints in 8 points on 155 columns unless it asks for another letter (defineLetra); on a page
// narrower than its columns (a landscape report printed in portrait) the letter shrinks until
// the columns fit.
//
// A report runs:  Relatorio r(c);  if (!r.inicia(plat::Paisagem, this)) return;
//   r.defineCabecalho([&](Relatorio& r) { r.cabecalhoPadrao(caption, titulo); ...; r.setContador(9); });
//   for each line: r.iniciaLinha(3); r.escreve(1, ...); r.proximaLinha();
//   r.fim();
// Columns are character positions from 0 (column c starts c widths of "W" from the left).

#include "common/base/Contexto.h"
#include "platform/Impressora.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace qor {

class FormBase;

// The line a report ends with when its window is closed while it prints.
inline constexpr const char* kRelatorioInterrompido = "RELATÓRIO FOI INTERROMPIDO PELO USUÁRIO ANTES DO TÉRMINO NORMAL";

// The question of the orientation check, when the printer's orientation differs from the
// one the report is laid out for; empty when no question is asked.
QString TextoOrientacao(int orientacaoImpressora, int orientacaoRequerida);

// Takes copies and orientation from the print dialog's choice and, when the orientation is
// not the required one, asks "Deseja prosseguir?" under "ATENÇÃO!" (No by default).
// True: print. The orientation is not changed.
bool ConfereOrientacao(int orientacaoRequerida);

// Page number as the headers print it: "#,###" right-aligned in 5 characters.
QString NumeroPagina(int pagina);

class Relatorio {
public:
    explicit Relatorio(Contexto& c, int colunas = 155);
    ~Relatorio();
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    // The print dialog of the main window (cancel: false), the orientation check (refusal:
    // false), then the document is opened. Printer errors are thrown as plat::Erro.
    bool inicia(int orientacaoRequerida, QWidget* pai = nullptr);
    bool aberto() const { return pintor_ != nullptr; }

    int colunas() const { return colunas_; }
    int pontos() const { return pontos_; }
    // The report's letter: Courier New in `pontos` points on lines of `colunas` columns, for
    // the headers and lines alike. Before the first page (before or after inicia): the
    // column width, the line height, the centring and the lines per page follow it.
    void defineLetra(int pontos, int colunas);
    int linhasPorPagina() const { return linhasPorPagina_; }
    int pagina() const { return pagina_; }
    // The line count that drives the page breaks; 9999 until the first page.
    int contador() const { return contador_; }
    void setContador(int n) { contador_ = n; }
    // Date and time printed in the headers (the server's, read when the report starts).
    const QDateTime& dataHora() const { return dataHora_; }

    // Called at the top of every page, after the page has been started.
    void defineCabecalho(std::function<void(Relatorio&)> f) { cabecalho_ = std::move(f); }

    // Before a line: when fewer than `reserva` lines remain on the page (contador + reserva
    // > linhas por página), a new page is started (not before the first) and the header
    // printed. Returns true when a page was started.
    bool iniciaLinha(int reserva = 3);
    void novaPagina();

    void escreve(int coluna, const QString& texto);
    // Moves down n lines (line count + n).
    void proximaLinha(int n = 1);
    // A line across all columns at the current height; the position then moves down a tenth
    // of a line height (the count does not change).
    void linhaHorizontal();
    void setNegrito(bool sim);
    void setItalico(bool sim);
    void setCor(const QColor& cor);
    // Back to the report's letter (Courier New 8 unless defineLetra said otherwise), not bold,
    // not italic.
    void fonteNormal();

    // The standard first two lines of a page: the report code of the menu caption and the
    // company name, "PÁGINA :" and the page number; the title, "DATA :" and date and time.
    // Starts one line height down the page with a horizontal line.
    void cabecalhoPadrao(const QString& captionMenu, const QString& titulo);

    // End of the report: copies of the print dialog back to 1, text colour black, the
    // document ended (sent to the printer or written to the file).
    void fim();
    // The window the report prints from was closed: the interruption line, then the end of
    // the document. What the printing loop writes afterwards goes nowhere.
    void interrompe();
    bool interrompido() const { return interrompido_; }

    // The report as text, as it was laid out so far: every page under a line
    // "=== PÁGINA n ===", each text at its column, a horizontal line as a row of "-", trailing
    // blanks cut. The text is kept only when a recorder was set as the report started: a
    // printout of thousands of pages would otherwise hold all of it in memory for nothing.
    QString texto() const;
    // A recorder receives the text of every report that ends (tests compare it with an
    // expected file). Returns the previous recorder; an empty one records nothing.
    using Gravador = std::function<void(const QString& texto)>;
    static Gravador defineGravador(Gravador g);

private:
    void aplicaFonte();
    // Column width, line height, left edge and lines per page of the letter on the printer.
    void medeLetra();
    // Records a text in the page text (escreve draws and records).
    void anota(int coluna, const QString& texto);
    // Between pages the form's window stays responsive, so it can be closed mid-report.
    void cede();
    void soltaForm();
    void abrePagina();

    Contexto& c_;
    int colunas_;
    int pontos_ = 8;
    std::unique_ptr<QPrinter> impressora_;
    std::unique_ptr<QPainter> pintor_;
    QFont fonte_;
    QColor cor_ = Qt::black;
    double larguraW_ = 0;
    double alturaLinha_ = 0;
    double ascendente_ = 0;
    double esquerda_ = 0;
    double y_ = 0;
    int linhasPorPagina_ = 0;
    int pagina_ = 0;
    int contador_ = 9999;
    QDateTime dataHora_;
    std::function<void(Relatorio&)> cabecalho_;
    // The text of the pages: rows of characters, the current row.
    QList<QStringList> paginasTexto_;
    int linhaTexto_ = 0;
    bool guardaTexto_ = false;
    // The form the report was started from (its window can interrupt it).
    QPointer<FormBase> form_;
    bool interrompido_ = false;
};

// Ends a report: copies of the print dialog back to 1 and the document ended.
void FimImpressao(Relatorio& r);

class Grade;

// Printing the rows a grid holds, so a report never drifts from the screen: the visible
// columns side by side, each (width in twips / 100 + 1) characters wide, numbers (cells
// aligned right or general with a number) right-aligned and never cut, texts cut to their
// column, the line cut at `largura`.
QString TextoLinhaGrade(const Grade& g, int linha, int largura);
// The page header of a grid report: the standard two lines, an empty line, the grid's
// headings and a horizontal line (line count 6).
void CabecalhoGrade(Relatorio& r, const Grade& g, const QString& captionMenu, const QString& titulo);
// The data rows of the grid (row 1 to the last), starting a page when fewer than `reserva`
// lines remain.
void ImprimeGrade(Relatorio& r, const Grade& g, int reserva = 3);

} // namespace qor
