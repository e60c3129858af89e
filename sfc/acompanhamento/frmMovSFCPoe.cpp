/*
 * Lists orders with their waiting reports as one flat sequence of rows: a bold order row, its
 * report rows, then an empty one. The two kinds share the same columns, so a column can hold an
 * item code on one row and an activity on the next, which is why the headings have two levels.
 * filtro() turns the boxes into query values, valida() writes them back and checks them, and
 * linhas() queries and fills the rows. The report tells the kinds apart by the "OP" value that
 * linhas() stores on order rows alone.
 */
#include "sfc/acompanhamento/frmMovSFCPoe.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/TextosRelatorio.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kOPIni = u"txtOPInicial"_s, kOPFim = u"txtOPFinal"_s;
// caixa() looks the boxes up by these names, accents included, so the spelling must be the same
// wherever a box is named.
const QString kAplIni = u"txtAplicaçãoInicial"_s, kAplFim = u"txtAplicaçãoFinal"_s;
const QString kDias = u"txtDias"_s;
// The declared width of the boxes; kLargApl is also the length that filtro() pads the applications
// to.
constexpr int kLargOP = 10, kLargApl = 15;
const QColor kVermelho(255, 0, 0);

// The grid's columns by name: a report row's cell, or what an order row shows there.
const QString kOperacao = u"Operacao"_s, kAbrev = u"AbrevRecurso"_s,
              kAtividade = u"Atividade"_s, kDescAtividade = u"DescAtividade"_s;

// Decodes the narrow literals as UTF-8, without which the accented texts could be misread.
QString T(const char* s) { return QString::fromUtf8(s); }

} // namespace

frmMovSFCPoe::frmMovSFCPoe(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCPoe"_s, u"Consulta OPs em Espera"_s, pai)
{
    const FonteConsulta ordens =
        Fonte::lista(T("Selecione uma Ordem de Produção"), [](Contexto& x) { return SqlOrdensComApontamento(x); });
    const FonteConsulta aplicacoes =
        Fonte::lista(T("Selecione uma Aplicação"), [](Contexto& x) { return SqlAplicacoesComApontamento(x); });
    DefinicaoConsulta d;
    // The limits given here span the whole range: ten zeros to ten nines for orders, and fifteen
    // "Z" as the last application. Their lengths equal kLargOP and kLargApl, which keeps a
    // comparison as text meaningful.
    d.filtros = {
        codigo(kOPIni, T("Nº OP"), kLargOP, T("Informe o número da Ordem de Produção inicial. F2 - Consulte Ordens de Produção."),
               T("0000000000"))
            .f2(ordens),
        codigo(kOPFim, {}, kLargOP, T("Informe o número da Ordem de Produção final. F2 - Consulte Ordens de Produção."),
               T("9999999999"))
            .f2(ordens),
        codigo(kAplIni, T("Aplicação"), kLargApl, T("Informe o Código da Aplicação inicial. F2 - Consulta Aplicações.")).f2(aplicacoes),
        codigo(kAplFim, {}, kLargApl, T("Informe o Código da Aplicação final. F2 - Consulta Aplicações."), QString(kLargApl, QLatin1Char('Z')))
            .f2(aplicacoes),
        dias(kDias, T("Nro. de Dias em Espera"), T("Informe o número de dias em espera.")),
    };
    d.validaFiltros = [this](FormConsulta&) { return valida(); };
    using K = ColunaConsulta;
    const auto direita = [](const char* titulo, const char* subtitulo, const QString& campo) {
        K k = K::texto(T(titulo), campo, AlinDireita);
        k.subtitulo = T(subtitulo);
        return k;
    };
    // Aligns the heading to the left along with left-aligned text; centred and right-aligned
    // columns keep the heading's default alignment.
    const auto coluna = [](const char* titulo, const char* subtitulo, const QString& campo, int alin = AlinEsquerda) {
        K k = K::texto(T(titulo), campo, alin);
        k.subtitulo = T(subtitulo);
        if (alin == AlinEsquerda)
            k.alinhamentoTitulo = AlinEsquerda;
        return k;
    };
    // The first text of a column is the order row's heading and the second the report row's:
    // kAtividade stands under "Código do Item" and "Atividade" because it carries both.
    d.colunas = {coluna("OP", "Operação", kOperacao),
                 coluna("", "Data", u"DataInicio"_s, AlinCentro),
                 coluna("", "Início", u"HoraInicio"_s, AlinCentro),
                 coluna("", "Data", u"DataFim"_s, AlinCentro),
                 coluna("", "Fim", u"HoraFim"_s, AlinCentro),
                 direita("", "Espera(dias)", u"Espera"_s),
                 direita("", "Horas Trab.", u"Horas"_s),
                 direita("", "Quantidade", u"Quantidade"_s),
                 coluna("", "Subcentro", u"Subcentro"_s),
                 coluna("", "Recurso", u"Recurso"_s),
                 coluna("Aplicação da OP", "", kAbrev),
                 coluna("Código do Item", "Atividade", kAtividade),
                 coluna("Descrição", "", kDescAtividade)};
    d.linhas = [this](FormConsulta&) { return linhas(); };
    // No order listed: one empty row; a query that read reports still counts as a result.
    d.semMovimento = false;
    // Tells apart a query that read nothing from one that read reports but found none waiting long
    // enough.
    d.semMovimentoListado = [this](FormConsulta&) { return resultado_.lidos > 0; };
    // A report row has no order number of its own and is understood only by the bold row above it,
    // so sorting would lose the link.
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.dicaGrade = T("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.minimoExportacao = 3;
    d.relatorio.captionMenu = T("3.3.5.3-. Consulta OPs em Espera");
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString {
        return T("ORDENS DE PRODUÇÃO EM ESPERA HÁ ") + NumeroTela(filtro().dias, 0) + T(" DIAS");
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroEspera f = filtro();
        return QStringList{LinhaEm({{1, T("ORDEM DE PRODUÇÃO DE: ") + f.opInicial + T(" ATÉ ") + f.opFinal},
                                    {51, T("APLICAÇÃO DE: ") + f.aplicacaoInicial + T(" ATÉ ") + f.aplicacaoFinal}})};
    };
    // Two heading lines for the two kinds of row, padded to the 155 columns that the last number
    // field ends at (146 + 10 - 1).
    d.relatorio.titulosDe = [](const FormConsulta&) {
        return QStringList{
            T("OP         APLICAÇÃO DA OP CÓDIGO DO ITEM   DESCRIÇÃO").leftJustified(155),
            T("     OPER. SUBCENTRO       RECURSO                              ATIVIDADE                QUANTIDADE   HH TRAB. "
              "DATA      INÍCIO DATA       FIM   ESPERA(DD)")
                .leftJustified(155)};
    };
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.primeiraLinha = 2;
    d.relatorio.linha = [](const FormConsulta& f, int linha) {
        const auto cel = [&](const QString& nome) { return f.celula(linha, nome); };
        // Only order rows define "OP". Their texts are cut to leave one blank before the next: 15
        // characters from column 12 end at 26, and 16 from column 28 end at 43.
        if (f.registro(linha).contem(u"OP"_s))
            return LinhaEm({{1, cel(kOperacao)}, {12, cel(kAbrev).left(15)}, {28, cel(kAtividade).left(16)},
                            {45, cel(kDescAtividade).left(55)}});
        // Left to right, so that a number never covers the text after it.
        QString l = LinhaEm({{6, cel(kOperacao)}, {12, cel(u"Subcentro"_s)}, {28, cel(u"Recurso"_s)},
                             {44, cel(kAbrev)}, {65, cel(kAtividade)}, {69, cel(kDescAtividade)}});
        ColocaNumero(l, 90, 10, cel(u"Quantidade"_s));
        ColocaNumero(l, 101, 10, cel(u"Horas"_s));
        Coloca(l, 112, cel(u"DataInicio"_s));
        Coloca(l, 123, cel(u"HoraInicio"_s));
        Coloca(l, 129, cel(u"DataFim"_s));
        Coloca(l, 140, cel(u"HoraFim"_s));
        ColocaNumero(l, 146, 10, cel(u"Espera"_s));
        return l;
    };
    declaraAcompanhamento(std::move(d));
}

FiltroEspera frmMovSFCPoe::filtro() const
{
    FiltroEspera f;
    // Both ends pass through the same conversion, so they reach the comparison in valida() in one
    // format.
    f.opInicial = NumeroOPEspera(caixa(kOPIni)->text());
    f.opFinal = NumeroOPEspera(caixa(kOPFim)->text());
    f.aplicacaoInicial = Pad(caixa(kAplIni)->text(), kLargApl);
    f.aplicacaoFinal = Pad(caixa(kAplFim)->text(), kLargApl);
    // Text that is no number counts as 0 days, and the conversion to int drops a fraction, so 2.7
    // becomes 2.
    f.dias = int(NumeroDigitado(caixa(kDias)->text()).value_or(0));
    return f;
}

bool frmMovSFCPoe::valida()
{
    // The ranges written back as the query reads them, in order; then the days.
    const FiltroEspera f = filtro();
    // Written before the checks, so a refused range is also shown in the form that was compared.
    caixa(kOPIni)->setText(f.opInicial);
    caixa(kOPFim)->setText(f.opFinal);
    caixa(kAplIni)->setText(f.aplicacaoInicial);
    caixa(kAplFim)->setText(f.aplicacaoFinal);
    // QString compares character by character, which agrees with numeric order only at equal
    // width: "0000000099" comes before "0000000100", but "99" would come after "100". Equal ends
    // pass and select a single order.
    if (f.opInicial > f.opFinal)
        return MostraRecusa(*this, Recusa{kMsgOPEspera, caixa(kOPIni)});
    if (f.aplicacaoInicial > f.aplicacaoFinal)
        return MostraRecusa(*this, Recusa{kMsgAplicacaoEspera, caixa(kAplIni)});
    // Checked last, so its message appears only once both ranges are in order.
    return revalida(kDias);
}

QVector<LinhaCalculada> frmMovSFCPoe::linhas()
{
    // The whole result is kept because semMovimentoListado asks for lidos after the rows are
    // built.
    resultado_ = OrdensEmEspera(ctx(), filtro());
    QVector<LinhaCalculada> r;
    for (const OrdemEspera& o : resultado_.ordens) {
        LinhaCalculada ordem;
        ordem.negrito = true;
        // The mark the report looks for; defining it on a report row would print that row in the
        // order layout.
        ordem.registro.define(u"OP"_s, o.op);
        ordem.celulas.insert(kOperacao, o.op);
        ordem.celulas.insert(kAbrev, o.aplicacao);
        ordem.celulas.insert(kAtividade, o.item);
        ordem.celulas.insert(kDescAtividade, o.descricao);
        r << ordem;
        for (const ApontamentoEspera& a : o.apontamentos) {
            LinhaCalculada l;
            l.celulas.insert(kOperacao, a.operacao);
            l.celulas.insert(u"DataInicio"_s, a.dataInicio);
            l.celulas.insert(u"HoraInicio"_s, a.horaInicio);
            l.celulas.insert(u"DataFim"_s, a.dataFim);
            l.celulas.insert(u"HoraFim"_s, a.horaFim);
            // A missing wait leaves the cell empty, so it can't be mistaken for a wait of 0 days;
            // the hours below follow the same rule.
            l.celulas.insert(u"Espera"_s, a.espera ? NumeroTela(double(*a.espera), 0) : QString());
            l.coresTexto.insert(u"Espera"_s, kVermelho);
            l.celulas.insert(u"Horas"_s, a.horas ? NumeroTela(*a.horas, 2) : QString());
            l.celulas.insert(u"Quantidade"_s, NumeroTela(a.quantidade, 3));
            l.celulas.insert(u"Subcentro"_s, a.subcentro);
            l.celulas.insert(u"Recurso"_s, a.recurso);
            l.celulas.insert(kAbrev, a.abrevRecurso);
            l.celulas.insert(kAtividade, a.atividade);
            l.celulas.insert(kDescAtividade, a.descAtividade);
            r << l;
        }
        // Also follows the last order. Two orders with 1 and 3 reports give 3 + 5 = 8 rows.
        r << LinhaCalculada();
    }
    return r;
}

} // namespace qor::sfc
