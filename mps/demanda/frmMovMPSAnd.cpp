/*
 * Turns the virtual stock screen into a list of items with a negative balance, over the whole
 * horizon, on a date or in a week. ItensCriticos fills a set of hooks that the base form calls for
 * filters, analysis, pop-up date and report. The period box is checked first: ConferePeriodo
 * writes it back as bare digits and, for a week, loads diasSemana. The analysis, the pop-up date
 * and the report title then cut those digits by position and take the first and last day of that
 * list, so they rely on the check having run.
 */
#include "mps/demanda/frmMovMPSAnd.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "mps/demanda/AnaliseDemanda.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace demanda;

namespace {

const QString kOpcao0 = u"optOpção0"_s;

QString S(const char* t) { return QString::fromUtf8(t); }
const QString kPeriodo = S("txtPeriodoIni");
const QString kNaData = S("optOpção1");
const QString kNaSemana = S("optOpção2");
const QString kMsgSemana = S("Período inválido, informe número da semana e ano");

// The movements of an item row and where the report prints them.
const QVector<CampoRelatorio> kValores{{S("Disponivel"), 41, 17}, {S("Recebimento"), 59, 15}, {S("Compras"), 75, 15},
                                       {S("Producao"), 91, 15},   {S("Reserva"), 107, 15},    {S("Vendas"), 123, 15},
                                       {S("Final"), 139, 17}};


// "15/03/2024" becomes "15032024", and text without digits becomes an empty string. Callers cut
// the result by position, so separators must not survive.
QString Digitos(const QString& t)
{
    QString d;
    for (const QChar ch : t)
        if (ch.isDigit())
            d += ch;
    return d;
}

// The period box: a date "DDMMYYYY" (option 1) or a week "WWYYYY" with calendar days (option 2),
// written back as its digits.
Conferencia ConferePeriodo(frmMovMPSAnd& f)
{
    QLineEdit* caixa = f.txtPeriodoIni;
    // Emptied before any test, so a refused week or a change of option leaves no days of an
    // earlier week behind.
    f.diasSemana.clear();
    if (f.marcado(kNaData)) {
        QString d = Digitos(caixa->text());
        // The year is expanded before the test, so a date with a short year can pass.
        if (!DataValida(ExpandeAnoData(d)))
            return Recusa{kMsgDataInvalidaFormato, caixa};
        caixa->setText(d);
    } else if (f.marcado(kNaSemana)) {
        QString t = caixa->text().trimmed().remove(QLatin1Char('/'));
        // The slash is already gone, so "12/2024" arrives as "122024". Comparing the text with its
        // own digits refuses letters and other signs.
        if (t.size() < 4 || Digitos(t) != t)
            return Recusa{kMsgSemana, caixa};
        if (t.size() == 4) {
            // Four digits are a week and a short year: "1224" is split into "12" and "24", and
            // only the year part is expanded.
            QString ano = t.mid(2);
            t = t.left(2) + ExpandeAnoMes(ano);
        }
        // Five digits, or more than six, pass the test above and are stopped here with the message
        // about the year.
        if (t.size() != 6 || !QDate(t.mid(2).toInt(), 1, 1).isValid() || t.mid(2).toInt() == 0)
            return Recusa{S("Ano inválido. Verifique e corrija"), caixa};
        caixa->setText(t);
        f.diasSemana = DiasDaSemana(f.ctx(), t);
        // The week number has no range test of its own: one for which the lookup gives no days is
        // refused here.
        if (f.diasSemana.isEmpty())
            return Recusa{kMsgSemana, caixa};
    }
    return {};
}

frmMovMPSAnv::Variante ItensCriticos()
{
    frmMovMPSAnv::Variante v;
    v.nome = S("frmMovMPSAnd");
    v.titulo = S("Estoque Virtual de Itens Críticos"); // the caption goes on with " - " and the user
    v.membro = S("frmGridSel7");
    v.tituloMenu = frmMovMPSAnd::tituloMenu();
    // One row per item instead of dated rows. The base then heads the "Data" column "Total",
    // leaves out the previous balance and adds no total row per item.
    v.porData = false;
    // The base calls this after adding the filters both screens share, which is why the loop can
    // find the final lead time and redirect its Enter key.
    v.filtros = [](DefinicaoConsulta& d) {
        // The last lead time leads to the options, not to a period box the option may hide.
        for (FiltroConsulta& filtro : d.filtros)
            if (filtro.nome == S("txtLeadTimeFinal"))
                filtro.focoAposEnter(kOpcao0);
        d.filtros += FiltroConsulta::texto(kPeriodo, S("Data"), 10, S("Informe a data para consulta. F2 - Consulta Calendário."))
                         .objetoRotulo(S("lblPeríodo"))
                         .focoAposEnter(S("cmdConsultar"))
                         .f2(Fonte::propria([](FormConsulta& t, QLineEdit* caixa) {
                             // F2 follows the option: the list of weeks, the calendar, or nothing
                             // when no period applies.
                             if (t.marcado(kNaSemana))
                                 AbreListaSelecao(t.ctx(), caixa, S("Selecione uma semana"), SqlSemanasEstoqueVirtual(t.ctx()));
                             else if (t.marcado(kNaData)) {
                                 // The calendar opens on the date typed (its year expanded) or, on
                                 // an empty box, on the server date.
                                 QString d = Digitos(caixa->text());
                                 // Only a complete date is rewritten, "15032024" as "15/03/2024",
                                 // for the calendar to read. Anything else stays as typed.
                                 if (ExpandeAnoData(d).size() == 8)
                                     caixa->setText(d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4));
                                 AbreCalendario(t.ctx(), caixa);
                             }
                         }))
                         .conferida([](FormConsulta& t) { return ConferePeriodo(static_cast<frmMovMPSAnd&>(t)); })
                         // A date, a week or none (disabled, so the filter panel keeps its shape).
                         .segueOpcoes({{kNaData, S("Data"), 10, S("Informe a data para consulta. F2 - Consulta Calendário.")},
                                       {kNaSemana, S("Semana"), 7,
                                        S("Informe o número da semana e o ano. F2 - Consulta Semanas com movimento no estoque virtual. ")}});
        // Assigned, not appended. The structure option is not among these groups, so the base adds
        // it as a group of its own.
        d.grupos = {GrupoConsulta::opcoesDe(S("fraSelecao"), S("Seleção por Saldo Negativo"),
                                            {{kOpcao0, S("Negativos"), true},
                                             {kNaData, S("Negativos em uma data")},
                                             {kNaSemana, S("Negativos em uma semana")}},
                                            S("Selecione a opção a consultar"))
                        .ocupando(3)
                        .focoAposClique(kPeriodo)};
    };
    v.analisa = [](frmMovMPSAnv& tela, const FaixasItens& faixas) {
        // The cast holds because these hooks are given only to the constructor of frmMovMPSAnd.
        // The same goes for the other casts in this function.
        auto& f = static_cast<frmMovMPSAnd&>(tela);
        FiltrosItensCriticos k;
        k.faixas = faixas;
        // With the first option neither branch runs, and the selection keeps the default of
        // FiltrosItensCriticos.
        if (f.marcado(kNaData)) {
            k.selecao = SelecaoNegativos::NaData;
            const QString d = Digitos(f.txtPeriodoIni->text());
            // From day first to year first: "15032024" gives "2024" + "03" + "15", that is
            // "20240315".
            k.data = d.mid(4, 4) + d.mid(2, 2) + d.left(2);
        } else if (f.marcado(kNaSemana)) {
            k.selecao = SelecaoNegativos::NaSemana;
            // value() gives an empty string on an empty list, where first() or last() would not be
            // allowed.
            k.primeiroDia = f.diasSemana.value(0);
            k.ultimoDia = f.diasSemana.value(f.diasSemana.size() - 1);
        }
        return AnalisaItensCriticos(f.ctx(), k);
    };
    // The server date, the date typed or the week's last day.
    v.data = [](frmMovMPSAnv& tela, const Registro&) {
        auto& f = static_cast<frmMovMPSAnd&>(tela);
        if (f.marcado(kNaData))
            return Digitos(f.txtPeriodoIni->text());
        if (f.marcado(kNaSemana) && !f.diasSemana.isEmpty())
            return DataTela(f.diasSemana.last());
        return DataServidor(f.ctx()).date().toString(S("ddMMyyyy"));
    };
    v.titulo2 = [](const frmMovMPSAnv& tela) {
        const auto& f = static_cast<const frmMovMPSAnd&>(tela);
        QString t = S("ANALISE DE ESTOQUE VIRTUAL - ITENS CRÍTICOS");
        if (f.marcado(kNaData))
        {
            const QString d = Digitos(f.txtPeriodoIni->text());
            t += S(" NEGATIVOS EM ") + d.left(2) + S("/") + d.mid(2, 2) + S("/") + d.mid(4);
        }
        else if (f.marcado(kNaSemana) && !f.diasSemana.isEmpty())
            t += S(" NEGATIVOS NA SEMANA DE ") + DataBarras(f.diasSemana.first()) + S(" ATÉ ") + DataBarras(f.diasSemana.last());
        else
            t += S(" NEGATIVOS");
        return t;
    };
    v.linhasFiltro = [](const frmMovMPSAnv& f) {
        const FaixasItens& k = f.faixas();
        return QStringList{Posiciona({{1, S("FAMÍLIA DE MATERIAIS DE: ") + f.faixa("txtFamiliaInicial", "txtFamiliaFinal")},
                                     {53, k.estrutura ? S("ESTRUTURA DO PRODUTO (1º NÍVEL): ") + k.itemIni
                                                      : S("PRODUTO DE: ") + f.faixa("txtProdutoInicial", "txtProdutoFinal")},
                                     {104, S("PLANEJADOR DE: ") + f.faixa("txtPlanejadorInicial", "txtPlanejadorFinal")},
                                     {130, S("PROCEDÊNCIA DE: ") + f.faixa("txtProcedenciaInicial", "txtProcedenciaFinal")}})};
    };
    v.titulos = {S("FAMÍLIA DE MATERIAIS/DESCRIÇÃO"),
                 S("CÓDIGO DE ITEM   PROCEDÊNCIA                   DISPONÍVEL     RECEBIMENTO         COMPRAS        PRODUÇÃO"
                   "         RESERVA          VENDAS       SALDO FINAL")};
    // Headings and blank rows one line; an item its values, then its description; a family's
    // total "TOTAL EM" and its code.
    v.linhas = [](frmMovMPSAnv& f, int l) {
        const QString codigo = f.celula(l, S("Codigo"));
        // Headings and blank rows are recognised by their empty stock cell, as Linhas gives them
        // no quantities.
        if (f.celula(l, S("Disponivel")).trimmed().isEmpty())
            return QStringList{Posiciona({{1, codigo}, {18, f.celula(l, S("Descricao"))}})};
        QString valores = f.linhaImpressa(l, kValores);
        // An item row has nothing in "Data", while the family total has "TOTAL" there. That cell
        // alone separates the two layouts.
        if (f.celula(l, S("Data")).trimmed().isEmpty()) {
            // The first value starts at column 41, so the code at 1 and the origin at 18 go into
            // the blank part of the line.
            Coloca(valores, 1, codigo);
            Coloca(valores, 18, f.celula(l, S("Procedencia")));
            return QStringList{SemBrancosFim(valores), Posiciona({{18, f.celula(l, S("Descricao"))}})};
        }
        Coloca(valores, 1, S("TOTAL EM ") + codigo);
        return QStringList{SemBrancosFim(valores)};
    };
    return v;
}

} // namespace

// The base constructor declares the whole screen before txtPeriodoIni and diasSemana exist. The
// filter hook runs during that time and so may only build callbacks, not touch these members. The
// box can be looked up once the base is done.
frmMovMPSAnd::frmMovMPSAnd(Contexto& c, QWidget* pai) : frmMovMPSAnv(c, ItensCriticos(), pai)
{
    txtPeriodoIni = caixa(kPeriodo);
}

} // namespace qor
