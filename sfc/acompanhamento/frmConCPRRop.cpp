/*
 * Declares the screen that counts production orders by situation, with its filters, grid, detail
 * window and report. The constructor only fills in a definition; the callbacks in it read the
 * boxes later, when a query or a report runs. The query callback stores its condition and
 * reference date in the window, and listaDaLinha builds the order list from those two rather than
 * from the boxes. A query must therefore have run before a list can be opened.
 */
#include "sfc/acompanhamento/frmConCPRRop.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "sfc/acompanhamento/TextosRelatorio.h"
#include "sfc/acompanhamento/frmConsOp.h"
#include "sfc/plano/PlanoOrdem.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

const QString kMesIni = u"txtEntregaInicial"_s, kMesFim = u"txtEntregaFinal"_s;
const QString kAplIni = u"txtAplicaçãoInicial"_s, kAplFim = u"txtAplicaçãoFinal"_s;
const QString kPosicao = u"POSICAO"_s;

// "MM/YYYY" of a month box as "YYYYMM" (empty: none).
QString MesSql(const QLineEdit* e)
{
    QString d;
    for (const QChar ch : e->text())
        if (ch.isDigit())
            d += ch;
    // "03/2026" leaves the digits "032026" and becomes "202603", which sorts and compares as text
    // in date order. An incomplete month counts as no bound.
    return d.size() == 6 ? d.mid(2) + d.left(2) : QString();
}

// A month of the report's heading: its digits MMYYYY as a number with the mask "##/####".
QString MesImpresso(const QString& aaaamm)
{
    // Going through a number drops the leading zero: "202603" prints as "3/2026".
    const QString m = QString::number(aaaamm.mid(4).toInt());
    return m + QLatin1Char('/') + aaaamm.left(4);
}

QString TextoPeriodo(const FiltroResumoOrdens& f)
{
    if (!f.mesInicial.isEmpty() && !f.mesFinal.isEmpty())
        return T("PERÍODO DE: ") + MesImpresso(f.mesInicial) + T(" ATÉ ") + MesImpresso(f.mesFinal);
    if (!f.mesInicial.isEmpty())
        return T("PERÍODO A PARTIR DE: ") + MesImpresso(f.mesInicial);
    if (!f.mesFinal.isEmpty())
        return T("PERÍODO ATÉ: ") + MesImpresso(f.mesFinal);
    return T("PERÍODO : TODOS ");
}

QString SqlMesesDeEmissao(Contexto& c)
{
    // The months come as "2026/03", year first, so that the descending text order puts the latest
    // month on top.
    return T("SELECT DISTINCT SUBSTR(AOPSF_DATA_EMISSAO, 1, 4) || '/' || SUBSTR(AOPSF_DATA_EMISSAO, 5, 2) AS CODIGO, ' ' AS NOME"
             " FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + T(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) + T(" ORDER BY 1 DESC");
}

QString SqlAplicacoesDasOrdens(Contexto& c)
{
    // The join leaves out applications that orders use but GRLAAPLC does not hold.
    return T("SELECT DISTINCT CPRAOPSF.AOPSF_APLICACAO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME FROM CPRAOPSF, GRLAAPLC"
             " WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + T(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           T(" AND CPRAOPSF.AOPSF_APLICACAO = GRLAAPLC.AAPLC_CODIGO ORDER BY 1");
}

} // namespace

frmConCPRRop::frmConCPRRop(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmConCPRRop"_s, T("Resumo de Ordens de Produção"), pai)
{
    // The functions are handed over, not called, so the lists are not read while the window is
    // being built.
    const FonteConsulta meses = listaMeses(T("Selecione um Período a Consultar"), SqlMesesDeEmissao);
    const FonteConsulta aplicacoes = Fonte::lista(T("Selecione uma Aplicação"), SqlAplicacoesDasOrdens);
    DefinicaoConsulta d;
    d.filtros = {
        mes(kMesIni, T("Mês Inicial"), T("Informe o período inicial (mês/ano). F2 - Consulta período"), {}, kMesFim).f2(meses),
        mes(kMesFim, T("Mês Final"), T("Informe o período final (mês/ano). F2 - Consulta período"), kMesIni).f2(meses),
        codigo(kAplIni, T("Aplicação"), kLargAplicacao, T("Informe o Código do Aplicação inicial. F2 - Consulta Aplicação.")).f2(aplicacoes),
        codigo(kAplFim, {}, kLargAplicacao, T("Informe o código do Aplicação Final. F2 - Consulta Aplicação."),
               QString(kLargAplicacao, QLatin1Char('Z')))
            .f2(aplicacoes),
    };
    d.validaFiltros = [this](FormConsulta&) { return valida(); };
    // The condition and the reference date are kept for the order lists of this result.
    d.sql = [this](Contexto& x, const ValoresFiltro&) {
        // The date is taken once per query and kept: a list opened after midnight still judges
        // lateness by the day on which the counts were made. A date set through defineReferencia
        // takes precedence.
        referencia_ = referenciaFixa_.isEmpty() ? DataServidor(x).date().toString(u"yyyyMMdd"_s) : referenciaFixa_;
        condicao_ = CondicaoResumoOrdens(x, filtro());
        return SqlResumoOrdens(condicao_, referencia_);
    };
    using K = ColunaConsulta;
    // POSICAO goes along with each row because listaDaLinha identifies the situation by it and not
    // by the title.
    d.colunas = {K::texto(T("Situação das Ordens de Produção"), T("TITULO")), K::numero(T("Total"), T("TOTAL"), 0),
                 K::chave(kPosicao)};
    d.campos = {kPosicao, T("TITULO")};
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.colunaElastica = T("TOTAL");
    d.dicaGrade = T("Selecione a linha para consultar detalhamento dos documentos. F2-Copia seleção");
    d.detalhe.abreRegistro = [this](FormConsulta&, const Registro& r) -> FormBase* { return listaDaLinha(r.linha()); };
    d.detalhe.janelaPropria = true;
    d.detalhe.consultaAoVoltar = false;
    d.relatorio.orientacao = 1;
    d.relatorio.colunas = 100;
    d.relatorio.captionMenu = T("3.3.4.7-. Resumo de Ordens de Produção");
    d.relatorio.titulo = T("RESUMO DE ORDENS DE PRODUÇÃO");
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroResumoOrdens f = filtro();
        return QStringList{LinhaEm({{1, TextoPeriodo(f)}, {46, T("APLICAÇÃO DE: ") + f.aplicacaoInicial + T(" ATÉ ") + f.aplicacaoFinal}})};
    };
    // No column headings: each situation's title and count on a line after an empty one.
    d.relatorio.titulosDe = [](const FormConsulta&) { return QStringList(); };
    d.relatorio.contadorCabecalho = 8;
    d.relatorio.linhas = [](const FormConsulta& f, int linha) -> QStringList {
        QString l = LinhaEm({{1, f.celula(linha, T("TITULO"))}});
        // The count is right-aligned in columns 86 to 100, up to the edge of the 100-column page.
        ColocaNumero(l, 86, 15, f.celula(linha, T("TOTAL")));
        return {QString(), l};
    };
    declaraAcompanhamento(std::move(d));
}

FiltroResumoOrdens frmConCPRRop::filtro() const
{
    FiltroResumoOrdens f;
    f.mesInicial = MesSql(caixa(kMesIni));
    f.mesFinal = MesSql(caixa(kMesFim));
    // These are copies, so reading the filter leaves the boxes as they are; valida is what writes
    // the cleaned and padded codes back.
    QString ini = caixa(kAplIni)->text(), fim = caixa(kAplFim)->text();
    TiraApostrofo(ini);
    TiraApostrofo(fim);
    // Both codes get the same width, which lets valida and the statement compare them as text.
    f.aplicacaoInicial = Pad(ini, kLargAplicacao);
    f.aplicacaoFinal = Pad(fim, kLargAplicacao);
    return f;
}

bool frmConCPRRop::valida()
{
    const FiltroResumoOrdens f = filtro();
    caixa(kAplIni)->setText(f.aplicacaoInicial);
    caixa(kAplFim)->setText(f.aplicacaoFinal);
    // The final month is not checked once the initial one has been refused.
    if (!revalida(kMesIni) || !revalida(kMesFim))
        return false;
    // The order is that of text, not of numbers. The refusal names the final box as the one to
    // correct.
    if (f.aplicacaoInicial > f.aplicacaoFinal)
        return MostraRecusa(*this, Recusa{T("Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"), caixa(kAplFim)});
    return true;
}

frmConsOp* frmConCPRRop::listaDaLinha(int linha)
{
    // Row 0 is the heading, and an empty condition means that no query has run yet.
    if (linha <= 0 || condicao_.isEmpty())
        return nullptr;
    const Registro r = registro(linha);
    const int posicao = r.texto(kPosicao).trimmed().toInt();
    // toInt gives 0 for a blank or non-numeric position, so such a row falls out here as well.
    if (posicao < 1 || r.texto(T("TITULO")).trimmed().isEmpty())
        return nullptr;
    // The new window gets no parent here; it passes to whoever called.
    return new frmConsOp(ctx(), SqlOrdensDaSituacao(condicao_, posicao, referencia_), r.texto(T("TITULO")));
}

} // namespace qor::sfc
