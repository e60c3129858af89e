/*
 * Shows the allocations or the operations of one production order in a list window that can be
 * printed. TipoDe gives the record of what differs between the two, and the constructor copies it
 * into the definition that declara hands to the base form, which does the reading and printing
 * through the callbacks. These run after the constructor has ended, so they capture copies of the
 * record's values and not the local record. The order number comes from op_; the box on the window
 * merely displays it.
 */
#include "sfc/manutencao/frmDetalheOP.h"

#include "common/base/TextoOps.h"
#include "sfc/manutencao/ConsultasOrdens.h"
#include "sfc/manutencao/DetalhesOrdem.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QString kBotaoLimpar = u"cmdLimpar"_s;
const QString kOP = u"txtOP"_s;

// Reads the literals as UTF-8 because titles and report headings carry accents.
QString N(const char* t) { return QString::fromUtf8(t); }

// A text field without its trailing blanks.
ColunaConsulta Aparada(const char* titulo, const char* campo)
{
    // The lambda keeps the pointer and not a copy of the text, so campo must be a string literal
    // or something else that outlives the column.
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([campo](const LinhaConsulta& l) { return SemBrancosFim(l.texto(N(campo))); });
}

// The operation's start, "DD/MM/YYYY HH:MM:SS" (zeros when it has none).
QString InicioOperacao(const LinhaConsulta& l)
{
    // Padding and cutting to exactly 8 and 6 characters means that the slices below never run
    // short: "20240315" with "0830" gives "15/03/2024 08:30:00", and a blank date gives
    // "00/00/0000".
    const QString data = l.texto(N("Data")).trimmed().leftJustified(8, QLatin1Char('0'), true);
    const QString hora = l.texto(N("Hora")).leftJustified(6, QLatin1Char('0'), true);
    return data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.left(4) + QLatin1Char(' ') +
           hora.left(2) + QLatin1Char(':') + hora.mid(2, 2) + QLatin1Char(':') + hora.mid(4, 2);
}

// "code-description" of a qualification; empty without a code.
QString Qualificacao(const LinhaConsulta& l)
{
    // Loses its trailing blanks so that the dash follows the code directly: "0012  " with
    // "Torneiro" gives "0012-Torneiro".
    const QString codigo = SemBrancosFim(l.texto(N("QUALIFICACAO")));
    return codigo.trimmed().isEmpty() ? QString() : codigo + QLatin1Char('-') + l.texto(N("DESCQUAL")).trimmed();
}

// What differs between the two windows.
struct Tipo {
    const char* nome;
    const char* titulo;
    const char* tituloRelatorio;
    // A plain function pointer: the statement builders of both windows must keep this same
    // signature.
    QString (*sql)(Contexto&, const QString&);
    QVector<ColunaConsulta> colunas;
    // Holds a column's name, which is the one set by comNome where the column has one
    // ("Qualificacao", not "QUALIFICACAO").
    const char* elastica;
    // The heading is a fixed line of characters that has to match the positions in campos. In the
    // allocations, the required quantity starts at 26 with width 17, so it ends at 42, under the
    // last letter of "QTD. REQUERIDA"; the next number starts at 44. Moving a field means moving
    // its title.
    const char* titulos;
    // Report columns: field, position, width (0: as it stands); the second line's field and
    // position. The two-character priority ends under its one-letter title, so that a blank
    // stands between it and the start date.
    QVector<CampoRelatorio> campos;
    // Looked up among the grid's columns when a row is printed, so it must name a column of this
    // same window.
    const char* segunda;
    int posicaoSegunda;
    int largura; // the window's width: the sheet's qualification "code-description" shows whole
};

// Builds a fresh record at each call. The constructor calls it for the name and the title before
// it has a local one; that works because the texts are literals and outlive the temporary.
Tipo TipoDe(DetalheOP d)
{
    if (d == DetalheOP::Alocacoes)
        return {"frmConSFCAlo",
                "Alocações da OP",
                "ALOCAÇÕES DA ORDEM DE PRODUÇÃO: ",
                ManutencaoOP::SqlAlocacoesOP,
                {Aparada("Código do Item", "COD_ITEM"), Aparada("U/M", "UNIDMED"),
                 ColunaConsulta::numero(N("Qtd Requerida"), N("QTD_REQ"), 3), ColunaConsulta::numero(N("Saldo"), N("SALDO"), 3),
                 ColunaConsulta::numero(N("Qtd Estoque"), N("VALORTOTAL"), 3),
                 ColunaConsulta::numero(N("Qtd Bloqueada"), N("VALORLOCAL"), 3),
                 ColunaConsulta::numero(N("Saldo Estoque"), N("SALDO_ESTOQUE"), 3), Aparada("Descrição", "DESCITEM")},
                "DESCITEM",
                "CÓDIGO DE ITEM   U/M        QTD. REQUERIDA             SALDO      QTD. ESTOQUE    QTD. BLOQUEADA     SALDO ESTOQUE",
                {{N("COD_ITEM"), 1},
                 {N("UNIDMED"), 18},
                 {N("QTD_REQ"), 26, 17},
                 {N("SALDO"), 44, 17},
                 {N("VALORTOTAL"), 62, 17},
                 {N("VALORLOCAL"), 80, 17},
                 {N("SALDO_ESTOQUE"), 98, 17}},
                "DESCITEM",
                18,
                800};
    // The start column reads the field "Data" but is named "Inicio", and the report asks for it by
    // that name to print the formatted date and time.
    return {"frmConSFCFo",
            "Folha de Operação da OP",
            "FOLHA DE OPERAÇÃO DA ORDEM DE PRODUÇÃO: ",
            ManutencaoOP::SqlOperacoesOP,
            {Aparada("Operação", "Operacao"), Aparada("SBCT", "SUBCENTRO"),
             ColunaConsulta::texto(N("Prior."), N("Prioridade"), AlinCentro),
             ColunaConsulta::texto(N("Data"), N("Data")).comNome(N("Inicio")).texto(InicioOperacao),
             ColunaConsulta::numero(N("Qtd."), N("QUANTIDADE"), 3), ColunaConsulta::numero(N("Qtd. Lote"), N("LOT_PRODUCAO"), 3),
             ColunaConsulta::numero(N("Tempo Preparação"), N("PREPARACAO"), 2),
             ColunaConsulta::numero(N("Tempo Execução"), N("EXECUCAO"), 2),
             ColunaConsulta::texto(N("Qualificação"), N("QUALIFICACAO")).comNome(N("Qualificacao")).texto(Qualificacao)},
            "Qualificacao",
            "OPER. SUBCENTRO       P DATA                               QUANTIDADE         QTD. LOTE TEMPO DE PREPARAÇÃO TEMPO DE EXECUÇÃO",
            {{N("Operacao"), 1},
             {N("SUBCENTRO"), 7},
             {N("Prioridade"), 22},
             {N("Inicio"), 25},
             {N("QUANTIDADE"), 53, 17},
             {N("LOT_PRODUCAO"), 71, 17},
             {N("PREPARACAO"), 98, 10},
             {N("EXECUCAO"), 116, 10}},
            "Qualificacao",
            7,
            920};
}

} // namespace

frmDetalheOP::frmDetalheOP(Contexto& c, DetalheOP detalhe, const QString& op, QWidget* pai)
    : FormConsulta(c, N(TipoDe(detalhe).nome), N(TipoDe(detalhe).titulo), pai), op_(op)
{
    const Tipo t = TipoDe(detalhe);
    resize(t.largura, 560);
    DefinicaoConsulta d;
    d.filtros = {FiltroConsulta::texto(kOP, N("Ordem de Produção"), ManutencaoOP::kLargOP, QString()).somenteLeitura()};
    // Nothing is typed in this window, so there is no filter to refuse.
    d.validaFiltros = [](FormConsulta&) { return true; };
    // Puts the order back into the box at each reading, whatever the box held, and queries by op_,
    // so that clearing the window cannot change which order is listed.
    d.sql = [this, sql = t.sql](Contexto& c, const ValoresFiltro&) {
        caixa(kOP)->setText(op_);
        return sql(c, op_);
    };
    d.colunas = t.colunas;
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = N(t.elastica);
    d.dicaGrade = N("F2-Copia seleção");
    // There is no consult button (see below), so opening, clearing and the focus on the clear
    // button are what start a reading.
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    d.recarregaAoFocar = {kBotaoLimpar};
    d.ordemTabulacao = {kBotaoLimpar, N("cmdFim"), N("grdconsulta"), N("cmdImprimir"), kOP};
    d.relatorio.captionMenu = N("3.2.7-. Altera Ordem de Produção");
    // The cast holds because this definition is given to this form alone, so the form that asks
    // for the title is a frmDetalheOP.
    d.relatorio.tituloDe = [titulo = N(t.tituloRelatorio)](const FormConsulta& f) {
        return titulo + static_cast<const frmDetalheOP&>(f).op();
    };
    d.relatorio.titulos = N(t.titulos);
    d.relatorio.contadorCabecalho = 7;
    d.relatorio.reserva = 3;
    // A row on one line, its description (or qualification) on a second one when it has one.
    d.relatorio.linhas = [campos = t.campos, segunda = N(t.segunda), posicao = t.posicaoSegunda](const FormConsulta& f,
                                                                                                 int l) {
        QStringList linhas{f.linhaImpressa(l, campos)};
        // A blank description adds no second line, which saves paper and keeps rows without a
        // qualification on one line.
        if (const QString texto = f.celula(l, segunda); !texto.trimmed().isEmpty()) {
            QString linha;
            Coloca(linha, posicao, texto);
            linhas << linha;
        }
        return linhas;
    };
    d.exporta = false;
    d.botaoConsultar = false;
    // The definition is moved away here: settings must be made above this line.
    declara(std::move(d));
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Termina o programa"));
}

void frmDetalheOP::executaConsulta()
{
    // The base reads first, because listou() has to answer for this reading and not for the one
    // before it.
    FormConsulta::executaConsulta();
    cmdImprimir()->setEnabled(listou());
}

} // namespace qor
