#include "mps/posicao/frmConMPSPro.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "mps/posicao/ConsultasPosicao.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace posicao;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kAno = u"txtEntregaInicial"_s;
const QString kEmpresaInicial = u"txtEmpresaInicial"_s;
const QString kEmpresaFinal = u"txtEmpresaFinal"_s;
const QString kFamiliaInicial = u"txtFamiliaInicial"_s;
const QString kFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kProdutoInicial = u"txtProdutoInicial"_s;
const QString kProdutoFinal = u"txtProdutoFinal"_s;
const QString kVendas = u"OptTipoFamilia0"_s;
const QString kMateriais = u"OptTipoFamilia1"_s;
const QString kResumoFamilia = u"optResumo0"_s;
const QString kResumoProduto = u"optResumo1"_s;
const QString kResumoAmbos = u"optResumo2"_s;
const QString kExpedido = u"chkOpção0"_s;
const QString kProduzido = u"chkOpção1"_s;
const QString kAnual = u"optOpçãoEmp0"_s;
const QString kMensal = u"optOpçãoEmp1"_s;
const QColor kVermelho(255, 0, 0);

QString Mes(int m) { return u"M%1"_s.arg(m, 2, 10, QLatin1Char('0')); }

ResumoAnual Resumo(const ValoresFiltro& v)
{
    if (v.marcado(kResumoFamilia))
        return ResumoAnual::Familia;
    return v.marcado(kResumoProduto) ? ResumoAnual::Produto : ResumoAnual::FamiliaProduto;
}

FiltroAnual Filtro(const ValoresFiltro& v)
{
    FiltroAnual f;
    f.ano = v[kAno].trimmed();
    f.empresaInicial = Pad(v[kEmpresaInicial], kLargEmpresa);
    f.empresaFinal = Pad(v[kEmpresaFinal], kLargEmpresa);
    f.tipo = v.marcado(kMateriais) ? TipoFamilia::Materiais : TipoFamilia::Vendas;
    f.familiaInicial = Pad(v[kFamiliaInicial], kLargFamilia);
    f.familiaFinal = Pad(v[kFamiliaFinal], kLargFamilia);
    f.produtoInicial = Pad(v[kProdutoInicial], kLargProduto);
    f.produtoFinal = Pad(v[kProdutoFinal], kLargProduto);
    f.resumo = Resumo(v);
    f.expedido = v.marcado(kExpedido);
    f.produzido = v.marcado(kProduzido);
    return f;
}

// The quantity label of the second heading row.
QString Rotulo(const ValoresFiltro& v)
{
    if (v.marcado(kExpedido) && v.marcado(kProduzido))
        return N("Saldo Prod.");
    return v.marcado(kExpedido) ? N("Qtde. Exp.") : N("Qtde. Pro.");
}

QString Codigo(const QString& codigo, const QString& descricao) { return codigo + N("-") + descricao; }

// The hints of the summary options name the quantity the detail boxes choose; with neither box
// ticked they stay as they were.
void DicasDoResumo(FormConsulta& f)
{
    const bool expedido = f.marcado(kExpedido), produzido = f.marcado(kProduzido);
    if (!expedido && !produzido)
        return;
    const QString quantidade = expedido && produzido ? N("Produção/Expedição") : expedido ? N("Expedição") : N("Produção");
    const std::pair<const QString&, const char*> niveis[] = {
        {kResumoFamilia, "Família."}, {kResumoProduto, "Produto."}, {kResumoAmbos, "Família/Produto."}};
    for (const auto& [opcao, nivel] : niveis)
        if (QAbstractButton* b = f.marca(opcao))
            f.defineDica(b, quantidade + N(" resumida por ") + N(nivel));
}

// A row's values in its record (months, total, average), negatives in red.
LinhaCalculada Valores(Registro r, const Meses& meses, double total, int mesesMedia, bool negrito)
{
    LinhaCalculada l(std::move(r), negrito);
    for (int m = 0; m < 12; ++m)
        l.registro.define(Mes(m + 1), meses[size_t(m)]);
    l.registro.define(N("Total"), total);
    l.registro.define(N("Media"), total / mesesMedia);
    for (int m = 0; m < 12; ++m)
        if (meses[size_t(m)] < 0)
            l.coresTexto.insert(Mes(m + 1), kVermelho);
    if (total < 0) {
        l.coresTexto.insert(N("Total"), kVermelho);
        l.coresTexto.insert(N("Media"), kVermelho);
    }
    return l;
}

QVector<LinhaCalculada> Linhas(const PosicaoAnual& p, ResumoAnual resumo, int mesesMedia)
{
    QVector<LinhaCalculada> r;
    for (const LinhaAnual& a : p.linhas) {
        Registro reg{{N("Familia"), a.familia}, {N("Item"), a.item}};
        if (a.subtotal) {
            reg.define(N("Rotulo"), Codigo(a.familia, a.descricaoFamilia));
        } else if (resumo == ResumoAnual::Produto) {
            reg.define(N("Rotulo"), Codigo(a.item, a.descricaoItem));
        } else {
            reg.define(N("Rotulo"), Codigo(a.familia, a.descricaoFamilia));
            if (resumo == ResumoAnual::FamiliaProduto)
                reg.define(N("Produto"), Codigo(a.item, a.descricaoItem));
        }
        r << Valores(reg, a.meses, a.total, mesesMedia, a.subtotal);
        if (a.subtotal)
            r.last().celulas.insert(N("Produto"), QString());
    }
    return r;
}

// F2 on a family box: the families of the kind chosen.
FonteConsulta Familias()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        const bool vendas = !f.marcado(kMateriais);
        AbreListaSelecao(f.ctx(), e, vendas ? N("Selecione uma Família de Vendas") : N("Selecione uma Família de Materiais"),
                         vendas ? N("SELECT DISTINCT FAMILIA AS CODIGO, DESCFAMILIA AS NOME FROM VIEWDETALHEFVENDAS ORDER BY 1")
                                : N("SELECT DISTINCT FAMILIA AS CODIGO, DESCFAMILIA AS NOME FROM VIEWDETALHEFMAT ORDER BY 1"));
    });
}

// A text right-aligned in 14 (never cut).
QString Direita14(const QString& t) { return t.rightJustified(14, QLatin1Char(' ')); }

QString Titulo(const FormConsulta& f, int linhaTitulo, const QString& coluna)
{
    return f.celula(linhaTitulo, coluna).trimmed().toUpper();
}

// The label of a row as the report prints it: the family and the product side by side at
// "Família/Produto".
QString Rotulo(const FormConsulta& f, int l, bool familiaProduto, int largura0, int largura1)
{
    const QString r0 = f.celula(l, N("Rotulo")).trimmed();
    if (!familiaProduto)
        return r0;
    return r0.leftJustified(largura0, QLatin1Char(' '), true) + N(" ") +
           f.celula(l, N("Produto")).trimmed().leftJustified(largura1, QLatin1Char(' '), true);
}

// The year, company, family and product filters.
void DeclaraFiltros(DefinicaoConsulta& d)
{
    d.filtros << FiltroConsulta::texto(kAno, N("Ano"), 4, N("Informe o ano a consultar. F2 - Consulta anos."))
                     .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) {
                         AbreListaSelecao(f.ctx(), e, N("Selecione um ano a consultar"),
                                          SqlAnosProducaoExpedicao(f.marcado(kMateriais) ? TipoFamilia::Materiais
                                                                                         : TipoFamilia::Vendas));
                     }))
                     .conferida([](FormConsulta& f) -> Conferencia {
                         QLineEdit* e = f.caixa(kAno);
                         if (e->text().trimmed().isEmpty())
                             return Recusa{N("Informe o Ano a consultar."), e};
                         const QString ano = AnoDigitado(e->text());
                         if (ano.isEmpty())
                             return Recusa{N("Ano inválido, formato incorreto."), e};
                         e->setText(ano);
                         return {};
                     });
    const FonteConsulta empresas =
        Fonte::lista(N("Selecione um código de Empresa"), [](Contexto&) { return SqlEmpresas(); });
    auto faixaEmpresas = FaixaDeCodigos({kEmpresaInicial, kEmpresaFinal, N("Empr."), kLargEmpresa,
                                         N("Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."),
                                         N("Informe o código da empresa Final. F2 - Consulta códigos de Empresas."),
                                         N("Empresa inicial deve ser menor ou igual a final."), false, empresas, {}});
    faixaEmpresas[0].valorInicial(N("00"));
    faixaEmpresas[1].valorInicial(N("99"));
    d.filtros += faixaEmpresas;
    auto familias = FaixaDeCodigos({kFamiliaInicial, kFamiliaFinal, N("Família de Vendas"), kLargFamilia,
                                    N("Informe o Código da Família inicial. F2 - Consulta Famílias."),
                                    N("Informe o Código da Família final. F2 - Consulta Famílias."),
                                    N("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"),
                                    true, Familias(), {}});
    // The family range follows the kind of family: its label names it, the codes typed stay.
    familias[0].objetoRotulo(N("lblFamilia"))
        .segueOpcoes({{kVendas, N("Família de Vendas")}, {kMateriais, N("Família de Materiais")}}, true);
    d.filtros += familias;
    const FonteConsulta buscaItem = Fonte::propria([](FormConsulta& f, QLineEdit*) {
        AbreBuscaItem(f.ctx(), &f, false, {{ParOP, 0}, {ParNF, 0}});
    });
    auto produtos = FaixaDeCodigos({kProdutoInicial, kProdutoFinal, N("Produto"), kLargProduto,
                                    N("Informe o Código do Produto inicial. F2 - Consulta Produtos."),
                                    N("Informe o Código do Produto final. F2 - Consulta Produtos."),
                                    N("O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija"),
                                    true, buscaItem, {}});
    produtos[1].focoAposEnter(N("cmdConsultar"));
    d.filtros += produtos;
}

void DeclaraGrupos(DefinicaoConsulta& d)
{
    const QString dicaOpcao = N("Selecione uma opção para consulta.");
    d.grupos = {GrupoConsulta::opcoesDe(N("fraFamilia"), N("Família"),
                                        {{kVendas, N("de Vendas"), true}, {kMateriais, N("de Materiais"), false}}, dicaOpcao)
                    .ocupando(2)
                    .focoAposClique(kFamiliaInicial),
                GrupoConsulta::marcas(N("fraDetalhe"), N("Detalhe"),
                                      {{kExpedido, N("Expedido"), true}, {kProduzido, N("Produzido"), true}},
                                      N("Selecione a opção a consultar"))
                    .aoMenosUma(N("Pelo menos uma opção deverá ser escolhida"))
                    .aoMarcarUma(DicasDoResumo)
                    .ocupando(2)
                    .sobOAnterior(),
                GrupoConsulta::opcoesDe(N("fraResumo"), N("Resumo"),
                                        {{kResumoFamilia, N("Familía"), false, N("Produção/Expedição resumida por Família.")},
                                         {kResumoProduto, N("Produto"), false, N("Produção/Expedição resumida por Produto.")},
                                         {kResumoAmbos, N("Família/Produto"), true,
                                          N("Produção/Expedição resumida por Família/Produto.")}},
                                        dicaOpcao)
                    .ocupando(2),
                GrupoConsulta::opcoesDe(N("fraTotal"), N("Total"), {{kAnual, N("Ano"), true}, {kMensal, N("Mensal"), false}},
                                        QString())
                    .ocupando(2)
                    .sobOAnterior()};
}

// The columns: the label, the product beside it at "Família/Produto", the months at "Mensal",
// the total and the average.
void DeclaraColunas(DefinicaoConsulta& d)
{
    const auto mensal = [](const ValoresFiltro& v) { return v.marcado(kMensal); };
    d.colunas = {ColunaConsulta::texto(N("Família"), N("Rotulo")).tituloPelosFiltros([](const ValoresFiltro& v) {
                     return Resumo(v) == ResumoAnual::Produto ? N("Produto") : N("Família");
                 }),
                 ColunaConsulta::texto(N("Produto"), N("Produto")).visivelQuando([](const ValoresFiltro& v) {
                     return Resumo(v) == ResumoAnual::FamiliaProduto;
                 })};
    for (int m = 1; m <= 12; ++m)
        d.colunas << ColunaConsulta::numero(NomeMes(QDate(2000, m, 1)), Mes(m), 0)
                         .tituloAlinhado(AlinEsquerda)
                         .sobTituloPelosFiltros([](const ValoresFiltro& v) { return Rotulo(v); })
                         .visivelQuando(mensal)
                         .semOrdenacao();
    d.colunas << ColunaConsulta::numero(N("Total"), N("Total"), 0)
                     .sobTituloPelosFiltros([](const ValoresFiltro& v) { return Rotulo(v); })
                     .semOrdenacao()
              << ColunaConsulta::numero(N("Média"), N("Media"), 0).sobTitulo(N("Mensal")).semOrdenacao();
    for (ColunaConsulta& col : d.colunas)
        col.ordenavel = false;
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 2;
    d.minimoExportacao = 3;
    d.dicaGrade = N("Consultando Posição Anual de Produção/Expedição conforme parâmetros solicitados. F2-Copia seleção");
}

} // namespace

frmConMPSPro::frmConMPSPro(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmConMPSPro"_s, N("Posição Anual de Produção/Expedição"), pai)
{
    // The filters and option groups, the rows read, the columns and the grand total, the report.
    DefinicaoConsulta d;
    DeclaraFiltros(d);
    DeclaraGrupos(d);
    declaraLeitura(d);
    DeclaraColunas(d);
    declaraTotais(d);
    declaraCabecalhoRelatorio(d);
    declaraLinhasRelatorio(d);
    declara(std::move(d));
    // The totals grid scrolls with the result grid.
    connect(grdconsulta()->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { grdConsultaT()->horizontalScrollBar()->setValue(v); });
}

void frmConMPSPro::declaraLeitura(DefinicaoConsulta& d)
{
    // The rows are read once the filters passed: the read that finds them is the existence check.
    d.existencia = {[this](FormConsulta& f) {
                        consultado_ = Filtro(f.valores());
                        mesesMedia_ = MesesMedia(DataServidor(f.ctx()).date(), consultado_.ano);
                        resultado_ = LePosicaoAnual(f.ctx(), consultado_);
                        return !resultado_.linhas.isEmpty();
                    },
                    N("Não existe informação para os parâmetros informados."), kAno};
    d.linhas = [this](FormConsulta&) { return Linhas(resultado_, consultado_.resumo, mesesMedia_); };
}

void frmConMPSPro::declaraTotais(DefinicaoConsulta& d)
{
    d.totais.dica = N("F2-Copia seleção");
    d.totais.colunas = d.colunas;
    d.totais.colunas[0].titulo.clear();
    d.totais.colunas[0].tituloDe = {};
    d.totais.colunas[1].titulo.clear();
    // The grand total: every quantity read (the family subtotals are not added again).
    d.totais.linhas = [this](FormConsulta&) {
        return QVector<LinhaCalculada>{
            Valores({{N("Rotulo"), N("Total Geral")}}, resultado_.meses, resultado_.total, mesesMedia_, false)};
    };

}

void frmConMPSPro::declaraCabecalhoRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        const FiltroAnual& k = consultado_;
        QString t = k.expedido && k.produzido ? N("POSIÇÃO ANUAL DE PRODUÇÃO/EXPEDIÇÃO")
                    : k.expedido             ? N("POSIÇÃO ANUAL DE EXPEDIÇÃO")
                                             : N("POSIÇÃO ANUAL DE PRODUÇÃO");
        Coloca(t, 38, k.resumo == ResumoAnual::Familia   ? N("- RESUMO POR : FAMÍLIA")
                      : k.resumo == ResumoAnual::Produto ? N("- RESUMO POR : PRODUTO")
                                                         : N("- RESUMO POR : FAMÍLIA/PRODUTO"));
        return t;
    };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        const FiltroAnual& k = consultado_;
        QString l = N("ANO:") + k.ano;
        Coloca(l, 11, N("EMPRESA DE: ") + k.empresaInicial + N(" ATÉ ") + k.empresaFinal);
        Coloca(l, 34, (k.tipo == TipoFamilia::Vendas ? N("FAMÍLIA DE VENDAS DE: ") : N("FAMÍLIA DE MATERIAIS DE: ")) +
                          k.familiaInicial + N(" ATÉ ") + k.familiaFinal);
        Coloca(l, 86, N("PRODUTO DE: ") + k.produtoInicial + N(" ATÉ ") + k.produtoFinal);
        return l;
    };
    d.relatorio.titulosDe = [this](const FormConsulta& f) {
        const bool ambos = consultado_.resumo == ResumoAnual::FamiliaProduto;
        const QString t0 = Titulo(f, 0, N("Rotulo")), t1 = Titulo(f, 0, N("Produto"));
        QStringList r;
        if (!f.marcado(kMensal)) {
            QString l1 = ambos ? t0.leftJustified(31, QLatin1Char(' '), true) + N(" ") + t1.leftJustified(20, QLatin1Char(' '), true)
                               : t0;
            l1 = l1.leftJustified(127, QLatin1Char(' '), true) + Direita14(Titulo(f, 0, N("Total"))) +
                 Direita14(Titulo(f, 0, N("Media")));
            QString l2 = QString(127, QLatin1Char(' ')) + Direita14(Titulo(f, 1, N("Total"))) + Direita14(Titulo(f, 1, N("Media")));
            return r << l1 << l2;
        }
        QString l1 = ambos ? t0.leftJustified(25, QLatin1Char(' '), true) + N(" ") + t1.leftJustified(20, QLatin1Char(' '), true)
                           : t0;
        l1 = l1.leftJustified(57, QLatin1Char(' '), true);
        QString l2(57, QLatin1Char(' ')), l3(57, QLatin1Char(' '));
        for (int m = 1; m <= 7; ++m)
            l1 += Direita14(Titulo(f, 0, Mes(m)));
        for (int m = 8; m <= 12; ++m) {
            l2 += Direita14(Titulo(f, 0, Mes(m)));
            l3 += Direita14(Titulo(f, 1, Mes(m)));
        }
        l2 += Direita14(Titulo(f, 0, N("Total"))) + Direita14(Titulo(f, 0, N("Media")));
        l3 += Direita14(Titulo(f, 1, N("Total"))) + Direita14(Titulo(f, 1, N("Media")));
        return r << l1 << l2 << l3;
    };
}

void frmConMPSPro::declaraLinhasRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 5;
    // A family subtotal (bold in the grid) prints in bold between two blank lines; "Ano" prints
    // the label, total and average on one line, "Mensal" the months on two.
    d.relatorio.negritoDe = [](const FormConsulta& f, int l) { return f.grdconsulta()->negrito(l, 0); };
    d.relatorio.linhas = [this](const FormConsulta& f, int l) {
        QStringList r;
        if (f.celula(l, N("Rotulo")).trimmed().isEmpty() && f.celula(l, N("Produto")).trimmed().isEmpty())
            return r;
        const bool subtotal = f.grdconsulta()->negrito(l, 0);
        const bool ambos = consultado_.resumo == ResumoAnual::FamiliaProduto;
        if (subtotal)
            r << QString();
        if (!f.marcado(kMensal)) {
            QString linha = Rotulo(f, l, ambos, 31, 95);
            ColocaNumero(linha, 128, 14, f.celula(l, N("Total")));
            ColocaNumero(linha, 142, 14, f.celula(l, N("Media")));
            r << linha;
        } else {
            QString a = Rotulo(f, l, ambos, 25, 31), b;
            for (int m = 1; m <= 7; ++m)
                ColocaNumero(a, 58 + 14 * (m - 1), 14, f.celula(l, Mes(m)));
            for (int m = 8; m <= 12; ++m)
                ColocaNumero(b, 58 + 14 * (m - 8), 14, f.celula(l, Mes(m)));
            ColocaNumero(b, 128, 14, f.celula(l, N("Total")));
            ColocaNumero(b, 142, 14, f.celula(l, N("Media")));
            r << a << b;
        }
        if (subtotal)
            r << QString();
        return r;
    };
    d.relatorio.finaisEmNegrito = true;
    d.relatorio.reservaFinais = 3;
    d.relatorio.linhasFinais = [this](const FormConsulta& f) {
        QStringList r;
        if (consultado_.resumo != ResumoAnual::FamiliaProduto)
            r << QString();
        const int l = f.grdConsultaT()->linhas() - 1;
        const auto celula = [&](const QString& nome) { return f.linhaImpressa(l, {{nome, 1, 0}}, true); };
        const QString rotulo = celula(N("Rotulo")).trimmed().toUpper();
        if (!f.marcado(kMensal)) {
            QString linha = rotulo.leftJustified(60, QLatin1Char(' '), true);
            ColocaNumero(linha, 128, 14, celula(N("Total")));
            ColocaNumero(linha, 142, 14, celula(N("Media")));
            return r << linha;
        }
        QString a = rotulo.leftJustified(57, QLatin1Char(' '), true), b;
        for (int m = 1; m <= 7; ++m)
            ColocaNumero(a, 58 + 14 * (m - 1), 14, celula(Mes(m)));
        for (int m = 8; m <= 12; ++m)
            ColocaNumero(b, 58 + 14 * (m - 8), 14, celula(Mes(m)));
        ColocaNumero(b, 128, 14, celula(N("Total")));
        ColocaNumero(b, 142, 14, celula(N("Media")));
        return r << a << b;
    };
}

} // namespace qor
