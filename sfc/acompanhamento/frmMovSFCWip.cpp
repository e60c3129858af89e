/*
 * Lists orders in process grouped by application, with subtotals and a general total, on screen
 * and in print. valida() writes the order numbers back in their normal form and refuses a reversed
 * range; linhas() then fetches the result, keeps it in resultado_ and flattens it into rows. Each
 * row but the blank ones carries a type in its record, and that tag steers both the report's
 * layout and the page breaks in imprime(). The totals grid and the last page take their figures
 * from resultado_.geral, while the report's filter line reads the fields at the time of printing.
 */
#include "sfc/acompanhamento/frmMovSFCWip.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "sfc/acompanhamento/OrdensEspera.h"
#include "sfc/acompanhamento/TextosRelatorio.h"
#include "sfc/plano/FiltroPlano.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kRotuloData = u"lblData"_s;

const QString kOPIni = u"txtOPInicial"_s, kOPFim = u"txtOPFinal"_s;
const QString kDataIni = u"txtDataInicial"_s, kDataFim = u"txtDataFinal"_s;
const QString kInicio = u"OptData0"_s, kNecessidade = u"OptData1"_s;
constexpr int kLargOP = 10;

// The grid's columns by name.
const QString kOP = u"OP"_s, kProduto = u"Produto"_s, kDataInicio = u"DataInicio"_s,
              kHoraInicio = u"HoraInicio"_s, kEfetivacao = u"Efetivacao"_s,
              kNecessidadeCol = u"Necessidade"_s, kQuantidade = u"Quantidade"_s,
              kDataApon = u"DataApon"_s, kHoraApon = u"HoraApon"_s, kSubcentro = u"Subcentro"_s,
              kFila = u"Fila"_s, kDescricao = u"Descricao"_s;
// What a row is, in its record: an application ("A"), an order ("O"), a subtotal or total ("T").
const QString kTipo = u"Tipo"_s;

QString T(const char* s) { return QString::fromUtf8(s); }

// Expects "hhmm": "0830" gives "08:30", and "08" without minutes gives "08:00", since each half is
// filled up with zeros on the left. An empty time stays empty instead of showing "00:00".
QString HoraTela(const QString& hhmm)
{
    if (hhmm.isEmpty())
        return {};
    return QString(u"00"_s + hhmm.left(2)).right(2) + QLatin1Char(':') + QString(u"00"_s + hhmm.mid(2, 2)).right(2);
}

// A subtotal or total row: count, quantity, queue days and its caption, in bold.
LinhaCalculada Soma(const SomaProcesso& s, const QString& rotulo)
{
    LinhaCalculada l;
    l.negrito = true;
    // The record gets the type and nothing else, so a sum can't be taken for an order by its
    // record.
    l.registro.define(kTipo, u"T"_s);
    // The count of orders stands in the order number's column, right-aligned to read as a figure
    // among the left-aligned numbers.
    l.celulas.insert(kOP, NumeroTela(s.ordens, 0));
    l.alinhamentos.insert(kOP, AlinDireita);
    l.celulas.insert(kQuantidade, NumeroTela(s.quantidade, 3));
    l.celulas.insert(kFila, NumeroTela(double(s.dias), 0));
    l.celulas.insert(kDescricao, rotulo);
    return l;
}

// "DATA DE INÍCIO DE: ... ATÉ ...", "... A PARTIR DE: ...", "... ATÉ: ...", "...: TODAS ".
QString TextoDatas(const FiltroProcesso& f)
{
    // With neither option chosen porInicio is false, so the text speaks of the need date, matching
    // the period that applies.
    const QString nome = f.porInicio ? T("DATA DE INÍCIO") : T("DATA DE NECESSIDADE");
    if (f.dataInicial.isEmpty() && f.dataFinal.isEmpty())
        return nome + T(": TODAS ");
    return TextoFaixaDatas(nome, f.dataInicial, f.dataFinal);
}

} // namespace

frmMovSFCWip::frmMovSFCWip(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCWip"_s, u"Consulta Ordens de Produção em Processo"_s, pai)
{
    const FonteConsulta ordens = Fonte::lista(T("Selecione uma OP"), [](Contexto& x) { return SqlOrdensProcessoComApontamento(x); });
    DefinicaoConsulta d;
    d.filtros = {
        data(kDataIni, T("Data"), T("Data inicial do período. F2 - Consulta Calendário.")).objetoRotulo(kRotuloData),
        data(kDataFim, {}, T("Data final do período. F2 - Consulta Calendário."), kDataIni),
        codigo(kOPIni, T("OP"), kLargOP, T("Número da Ordem de Produção inicial. F2 - Consulta OPs em Processo com apontamentos efetuados."))
            .f2(ordens),
        codigo(kOPFim, {}, kLargOP, T("Número da Ordem de Produção final. F2 - Consulta OPs em Processo com apontamentos efetuados."),
               T("9999999999"))
            .f2(ordens),
    };
    // Neither option is chosen on opening (the need dates apply until one is); "&Limpar" keeps
    // the choice and its label.
    d.grupos = {GrupoConsulta::opcoesDe(u"fraData"_s, T("Período"),
                                        {{kInicio, T("Início"), false, T("Informação será selecionada pela data de início da informada na OP.")},
                                         {kNecessidade, T("Necessidade"), false,
                                          T("Informação será selecionada pela data de necessidade informada na OP.")}},
                                        {})
                    .aoMarcarUma([](FormConsulta& f) {
                        // Keeps the caption of the date fields in step with the chosen option. The
                        // label is looked up by its object name, and nothing happens if it isn't
                        // found.
                        if (auto* l = f.findChild<QLabel*>(kRotuloData))
                            l->setText(f.marcado(kInicio) ? T("Início") : T("Necessidade"));
                    })
                    .focoAposClique(kDataIni)
                    .mantidaAoLimpar()
                    .semEscolhaAoAbrir()};
    d.validaFiltros = [this](FormConsulta&) { return valida(); };
    d.linhas = [this](FormConsulta&) { return linhas(); };
    using K = ColunaConsulta;
    const auto esquerda = [](const char* titulo, const QString& nome) { return K::texto(T(titulo), nome); };
    const auto centro = [](const char* titulo, const QString& nome) { return K::texto(T(titulo), nome, AlinCentro); };
    d.colunas = {esquerda("Aplicação/OP", kOP),
                 esquerda("Produto", kProduto),
                 centro("Data Início", kDataInicio),
                 centro("Hora", kHoraInicio),
                 centro("Efetivação", kEfetivacao),
                 centro("Necessidade", kNecessidadeCol),
                 K::texto(T("Quantidade"), kQuantidade, AlinDireita),
                 centro("Data Ult. Apont.", kDataApon),
                 centro("Hora", kHoraApon),
                 esquerda("Subcentro", kSubcentro),
                 K::texto(T("Tempo Fila (Dias)"), kFila, AlinDireita),
                 esquerda("Descrição", kDescricao)};
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.colunaElastica = kDescricao;
    d.dicaGrade = T("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    // The general total under the grid, headed by its own row.
    d.totais.dica = T("F2-Copia seleção");
    d.totais.colunas = d.colunas;
    // Only the two summed columns keep their headings. The first column's caption has to be set
    // after this loop, which clears it as well.
    for (K& k : d.totais.colunas)
        if (k.campo != kQuantidade && k.campo != kFila)
            k.titulo.clear();
    d.totais.colunas[0].titulo = T("Total Geral");
    // Built from the stored result through Soma, so the general total is formatted like the
    // subtotals.
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{Soma(resultado_.geral, T("TOTAL GERAL"))}; };

    d.relatorio.captionMenu = T("3.3.5.1-. OP em Processo com Apontamento");
    d.relatorio.titulo = T("ORDENS DE PRODUÇÃO EM PROCESSO COM APONTAMENTOS ");
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroProcesso f = filtro();
        return QStringList{LinhaEm({{1, TextoDatas(f)}, {55, T("ORDEM DE PRODUÇÃO DE: ") + f.opInicial + T(" ATÉ ") + f.opFinal}})};
    };
    d.relatorio.titulosDe = [](const FormConsulta&) {
        // Both heading lines are filled to 155 characters, the width of the report: the queue days
        // end at column 155 in order rows (143 + 13) and in sums (140 + 16) alike.
        return QStringList{T("APLICAÇÃO").leftJustified(155),
                           T("NÚMERO OP  PRODUTO           DT/HH INÍCIO     EFETIVAÇÃO NECESSIDADE       QUANTIDADE ULT.APONTAMENTO  "
                             "SUBCENTRO                                 TEMPO FILA")
                               .leftJustified(155)};
    };
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.reserva = 3;
    d.relatorio.linhas = [](const FormConsulta& f, int linha) -> QStringList {
        const auto cel = [&](const QString& nome) { return f.celula(linha, nome); };
        const QString tipo = f.registro(linha).texto(kTipo);
        // An application takes its heading line and an empty one under it.
        if (tipo == QLatin1String("A"))
            return {LinhaEm({{1, cel(kOP)}, {30, cel(kDescricao)}}), QString()};
        // An order takes two lines, the second with its description set under the product at
        // column 12. The quantity fills columns 69-85, leaving 86 blank before the date of the
        // last report.
        if (tipo == QLatin1String("O")) {
            QString l = LinhaEm({{1, cel(kOP)}, {12, cel(kProduto)}, {30, cel(kDataInicio)}, {41, cel(kHoraInicio)},
                                 {47, cel(kEfetivacao)}, {58, cel(kNecessidadeCol)}});
            ColocaNumero(l, 69, 17, cel(kQuantidade));
            Coloca(l, 87, cel(kDataApon));
            Coloca(l, 98, cel(kHoraApon));
            Coloca(l, 104, cel(kSubcentro));
            ColocaNumero(l, 143, 13, cel(kFila));
            return {l, LinhaEm({{12, cel(kDescricao)}})};
        }
        // What is left are the sums and the blank rows between applications; the latter come
        // through here with empty cells.
        QString l;
        ColocaNumero(l, 1, 10, cel(kOP));
        // Cut at 55 characters, the caption ends at column 66, clear of the quantity that starts
        // at 69.
        Coloca(l, 12, cel(kDescricao).left(55));
        ColocaNumero(l, 69, 17, cel(kQuantidade));
        ColocaNumero(l, 140, 16, cel(kFila));
        return {l};
    };
    // Repeats the column positions of the sums above, so the two have to be changed together. It
    // writes from the stored result because the general total is not a row of the main grid.
    d.relatorio.linhasFinais = [this](const FormConsulta&) {
        const SomaProcesso& g = resultado_.geral;
        QString l;
        ColocaNumero(l, 1, 10, NumeroTela(g.ordens, 0));
        Coloca(l, 12, T("TOTAL GERAL"));
        ColocaNumero(l, 69, 17, NumeroTela(g.quantidade, 3));
        ColocaNumero(l, 140, 16, NumeroTela(double(g.dias), 0));
        return QStringList{QString(), l};
    };
    declaraAcompanhamento(std::move(d));
    // These two calls come after the declaration because the totals grid and the option button
    // belong to what it sets up.
    grdConsultaT()->setObjectName(u"grdconsultaT"_s);
    definePrimeiroFiltro(marca(kInicio));
}

void frmMovSFCWip::imprime()
{
    // Each application on a page of its own; the general total on a last page.
    const RelatorioConsulta& rel = definicao()->relatorio;
    // An empty string moves the paper on by one line without writing.
    const auto escreve = [](Relatorio& r, const QStringList& linhas) {
        for (const QString& l : linhas) {
            if (!l.isEmpty())
                r.escreve(1, l);
            r.proximaLinha();
        }
    };
    imprimeRelatorio(rel.orientacao, [this](Relatorio& r) { imprimeCabecalho(r); }, [&](Relatorio& r) {
        for (int linha = 1; linha < grdconsulta()->linhas(); ++linha) {
            // An application's heading opens its page, so it needs no reserve; other rows ask for
            // rel.reserva lines first. The blank row between two applications falls at the end of
            // the earlier one's page.
            if (registro(linha).texto(kTipo) == QLatin1String("A"))
                r.novaPagina();
            else
                r.iniciaLinha(rel.reserva);
            // Uses the row layout set in the constructor, so a change there reaches this printout
            // too.
            escreve(r, rel.linhas(*this, linha));
        }
        r.novaPagina();
        escreve(r, rel.linhasFinais(*this));
    });
}

// Reads the fields as they stand. Order numbers pass through NumeroOPEspera after trimming, and
// dates are turned from their digits into the form SQL uses. With no option chosen the range
// applies to the need date.
FiltroProcesso frmMovSFCWip::filtro() const
{
    FiltroProcesso f;
    f.opInicial = NumeroOPEspera(caixa(kOPIni)->text().trimmed());
    f.opFinal = NumeroOPEspera(caixa(kOPFim)->text().trimmed());
    f.porInicio = marcado(kInicio);
    f.dataInicial = DataSql(DigitosData(caixa(kDataIni)));
    f.dataFinal = DataSql(DigitosData(caixa(kDataFim)));
    return f;
}

bool frmMovSFCWip::valida()
{
    const FiltroProcesso f = filtro();
    // The normalised numbers go back into the fields before any check, so the user sees the range
    // actually compared, even if it is then refused.
    caixa(kOPIni)->setText(f.opInicial);
    caixa(kOPFim)->setText(f.opFinal);
    // A refused date ends the check here, and the order range isn't looked at.
    if (!revalida(kDataIni) || !revalida(kDataFim))
        return false;
    // This is a comparison of texts, in which "9" comes after "10"; it agrees with numeric order
    // only for numbers of equal length, which is why the normalised values are compared and not
    // the typed ones. Equal limits pass and select a single order.
    if (f.opFinal < f.opInicial)
        return MostraRecusa(*this, Recusa{kMsgOPProcesso, caixa(kOPIni)});
    return true;
}

QVector<LinhaCalculada> frmMovSFCWip::linhas()
{
    // A valid agora_ takes the place of the server's date, which is then not asked for.
    resultado_ = OrdensEmProcesso(ctx(), filtro(), agora_.isValid() ? agora_ : DataServidor(ctx()));
    QVector<LinhaCalculada> r;
    for (const AplicacaoProcesso& a : resultado_.aplicacoes) {
        // The blank row goes between applications, so the list neither begins nor ends with one.
        if (!r.isEmpty())
            r << LinhaCalculada();
        LinhaCalculada grupo;
        grupo.negrito = true;
        grupo.registro.define(kTipo, u"A"_s);
        grupo.registro.define(u"Aplicacao"_s, a.codigo);
        // The code is shown in the order column, which is why that column's heading names both.
        // The record keeps it under a name of its own, so kOP in a record belongs to orders only.
        grupo.celulas.insert(kOP, a.codigo);
        if (!a.descricao.isEmpty())
            grupo.celulas.insert(kDescricao, a.descricao);
        r << grupo;
        for (const OrdemProcesso& o : a.ordens) {
            LinhaCalculada l;
            l.registro.define(kTipo, u"O"_s);
            l.registro.define(kOP, o.op);
            l.celulas.insert(kOP, o.op);
            l.celulas.insert(kProduto, o.item);
            l.celulas.insert(kDataInicio, DataBarras(o.dataInicio));
            l.celulas.insert(kHoraInicio, HoraTela(o.horaInicio));
            l.celulas.insert(kEfetivacao, DataBarras(o.efetivacao));
            l.celulas.insert(kNecessidadeCol, DataBarras(o.necessidade));
            l.celulas.insert(kQuantidade, NumeroTela(o.quantidade, 3));
            // The date is tested for emptiness here, while HoraTela makes that test itself.
            l.celulas.insert(kDataApon, o.dataApon.isEmpty() ? QString() : DataBarras(o.dataApon));
            l.celulas.insert(kHoraApon, HoraTela(o.horaApon));
            l.celulas.insert(kSubcentro, o.subcentro);
            l.celulas.insert(kFila, NumeroTela(double(o.diasFila), 0));
            l.celulas.insert(kDescricao, o.descricao);
            r << l;
        }
        // This subtotal appears only when the application asks for it, and stands before the
        // application's total, which closes each group.
        if (a.mostraEncerrados())
            r << Soma(a.encerrados, T("Total em Apontamentos Encerrados"));
        r << Soma(a.total, T("Total em ") + a.codigo);
    }
    return r;
}

} // namespace qor::sfc
