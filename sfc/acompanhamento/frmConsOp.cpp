/*
 * Lists production orders from a statement handed in by the caller, with no filters of its own.
 * The constructor gathers the columns, the two-line report and the opening behaviour in one
 * definition and passes it to the base form, which calls the lambdas back later; the one for the
 * query returns the statement kept in this object. Activation runs the base step first and then
 * sets the print button from the outcome.
 */
#include "sfc/acompanhamento/frmConsOp.h"

#include "common/base/TextoOps.h"
#include "sfc/acompanhamento/TextosRelatorio.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

// "YYYYMMDD" as "DD/MM/YYYY" (no date: "00/00/0000").
QString Data(const LinhaConsulta& l, const QString& campo)
{
    // Cut by position: 20240315 gives 15, 03 and 2024, hence 15/03/2024.
    const QString d = l.texto(campo).trimmed();
    return d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.left(4);
}

// The cell shows the slashed date but sorts on the stored YYYYMMDD text, whose text order is date
// order; sorted as shown, 02/01/2024 would come before 15/12/2023.
ColunaConsulta ColunaData(const char* titulo, const char* campo)
{
    const QString c = T(campo);
    return ColunaConsulta::texto(T(titulo), c, AlinCentro)
        .texto([c](const LinhaConsulta& l) { return Data(l, c); })
        .ordenadaPeloValor([c](const LinhaConsulta& l) -> QVariant { return l.texto(c).trimmed(); });
}

} // namespace

frmConsOp::frmConsOp(Contexto& c, const QString& sql, const QString& titulo, QWidget* pai)
    : FormConsulta(c, u"frmConsOp"_s, titulo, pai), sql_(sql), titulo_(titulo)
{
    using K = ColunaConsulta;
    DefinicaoConsulta d;
    // There are no filters to check, so this just lets the query run.
    d.validaFiltros = [](FormConsulta&) { return true; };
    d.sql = [this](Contexto&, const ValoresFiltro&) { return sql_; };
    d.consultaAoAbrir = true;
    d.exporta = false;
    d.semMovimento = false;
    d.ascendenteAntes = true;
    d.colunas = {K::texto(T("OP"), T("NUM_OP")),
                 K::texto(T("Cod. Item"), T("COD_ITEM")),
                 K::texto(T("Descrição"), T("DESCITEM")),
                 K::texto(T("Rev"), T("REVISAO")),
                 K::texto(T("Aplicação"), T("APLICACAO")),
                 ColunaData("Emissão", "EMISSAO"),
                 ColunaData("Efetivação", "EFETIVADA"),
                 ColunaData("Inicio", "INICIO"),
                 ColunaData("Necessidade", "NECESSIDADE"),
                 K::texto(T("U/M"), T("UNID_MEDIDA")),
                 K::numero(T("Qtd. a Fab."), T("QTD_FAB"), 3).ordenadaPeloValor(),
                 K::numero(T("Qtd. Fabricada"), T("QTD_FAD"), 3).ordenadaPeloValor(),
                 K::texto(T("Tipo OP"), T("TIPO_OP"))};
    d.campos = {T("NUM_OP")};
    d.colunaElastica = T("DESCITEM");
    d.dicaGrade = T("Selecione a coluna para ordenação. F2-Copia seleção");
    d.relatorio.captionMenu = T("3.3.4.7-. Resumo de Ordens de Produção");
    d.relatorio.titulo = T("ORDENS DE PRODUÇÃO - ") + titulo;
    d.relatorio.titulos = LinhaEm({{1, T("OP")}, {12, T("CÓDIGO DE ITEM")}, {30, T("RV")}, {34, T("APLICAÇÃO")}, {50, T("TIPO OP")},
                                   {76, T("EMISSÃO")}, {87, T("EFETIVADA")}, {98, T("INICIO")}, {108, T("NECESSIDADE")},
                                   {120, T("U/M")}, {129, T("QTD. A FAB.")}, {142, T("QTD. FABRICADA")}});
    d.relatorio.contadorCabecalho = 7;
    d.relatorio.linhas = [](const FormConsulta& f, int linha) -> QStringList {
        const auto cel = [&](const char* nome) { return f.celula(linha, T(nome)); };
        QString l = LinhaEm({{1, cel("NUM_OP")}, {12, cel("COD_ITEM")}, {30, cel("REVISAO")}, {34, cel("APLICACAO")}, {53, cel("TIPO_OP")},
                             {76, cel("EMISSAO")}, {87, cel("EFETIVADA")}, {98, cel("INICIO")}, {109, cel("NECESSIDADE")},
                             {120, cel("UNID_MEDIDA")}});
        // Right-aligned in 15 places, 125 to 139 and 141 to 155, so the figures end under the last
        // letter of their headings, which start at 129 and 142.
        ColocaNumero(l, 125, 15, cel("QTD_FAB"));
        ColocaNumero(l, 141, 15, cel("QTD_FAD"));
        return {l, LinhaEm({{12, cel("DESCITEM")}})};
    };
    d.botaoConsultar = false;
    // The definition is moved away here, so its settings must all be made above.
    declara(std::move(d));
    defineFechaComEsc(true);
    cmdLimpar()->hide();
    cmdFim()->setText(T("&Voltar"));
}

void frmConsOp::aoAtivar()
{
    // The base step comes first because listou() has to tell of the list read on opening; asked
    // earlier, it would set the button for the state before the query.
    FormConsulta::aoAtivar();
    cmdImprimir()->setEnabled(listou());
}

} // namespace qor::sfc
