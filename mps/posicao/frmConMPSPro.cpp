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
// The names of a row's record and of the grid's columns: the label (family or product), the
// product beside the family, the months (Mes), the total and the monthly average.
const QString kRotulo = u"Rotulo"_s;
const QString kProduto = u"Produto"_s;
const QString kTotal = u"Total"_s;
const QString kMedia = u"Media"_s;
const QString kFamilia = u"Familia"_s;
const QString kItem = u"Item"_s;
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
        return u"Saldo Prod."_s;
    return v.marcado(kExpedido) ? u"Qtde. Exp."_s : u"Qtde. Pro."_s;
}

QString Codigo(const QString& codigo, const QString& descricao) { return codigo + u"-"_s + descricao; }

// The hints of the summary options name the quantity the detail boxes choose; with neither box
// ticked they stay as they were.
void DicasDoResumo(FormConsulta& f)
{
    const bool expedido = f.marcado(kExpedido), produzido = f.marcado(kProduzido);
    if (!expedido && !produzido)
        return;
    const QString quantidade = expedido && produzido ? u"Produção/Expedição"_s : expedido ? u"Expedição"_s : u"Produção"_s;
    const std::pair<const QString&, QString> niveis[] = {
        {kResumoFamilia, u"Família."_s}, {kResumoProduto, u"Produto."_s}, {kResumoAmbos, u"Família/Produto."_s}};
    for (const auto& [opcao, nivel] : niveis)
        if (QAbstractButton* b = f.marca(opcao))
            f.defineDica(b, quantidade + u" resumida por "_s + nivel);
}

// A row's values in its record (months, total, average), negatives in red.
LinhaCalculada Valores(Registro r, const Meses& meses, double total, int mesesMedia, bool negrito)
{
    LinhaCalculada l(std::move(r), negrito);
    for (int m = 0; m < 12; ++m)
        l.registro.define(Mes(m + 1), meses[size_t(m)]);
    l.registro.define(kTotal, total);
    l.registro.define(kMedia, total / mesesMedia);
    for (int m = 0; m < 12; ++m)
        if (meses[size_t(m)] < 0)
            l.coresTexto.insert(Mes(m + 1), kVermelho);
    if (total < 0) {
        l.coresTexto.insert(kTotal, kVermelho);
        l.coresTexto.insert(kMedia, kVermelho);
    }
    return l;
}

QVector<LinhaCalculada> Linhas(const PosicaoAnual& p, ResumoAnual resumo, int mesesMedia)
{
    QVector<LinhaCalculada> r;
    for (const LinhaAnual& a : p.linhas) {
        Registro reg{{kFamilia, a.familia}, {kItem, a.item}};
        if (a.subtotal) {
            reg.define(kRotulo, Codigo(a.familia, a.descricaoFamilia));
        } else if (resumo == ResumoAnual::Produto) {
            reg.define(kRotulo, Codigo(a.item, a.descricaoItem));
        } else {
            reg.define(kRotulo, Codigo(a.familia, a.descricaoFamilia));
            if (resumo == ResumoAnual::FamiliaProduto)
                reg.define(kProduto, Codigo(a.item, a.descricaoItem));
        }
        r << Valores(reg, a.meses, a.total, mesesMedia, a.subtotal);
        if (a.subtotal)
            r.last().celulas.insert(kProduto, QString());
    }
    return r;
}

// F2 on a family box: the families of the kind chosen.
FonteConsulta Familias()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        const bool vendas = !f.marcado(kMateriais);
        AbreListaSelecao(f.ctx(), e, vendas ? u"Selecione uma Família de Vendas"_s : u"Selecione uma Família de Materiais"_s,
                         SqlFamiliasDoTipo(vendas ? TipoFamilia::Vendas : TipoFamilia::Materiais));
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
    const QString r0 = f.celula(l, kRotulo).trimmed();
    if (!familiaProduto)
        return r0;
    return r0.leftJustified(largura0, QLatin1Char(' '), true) + u" "_s +
           f.celula(l, kProduto).trimmed().leftJustified(largura1, QLatin1Char(' '), true);
}

// A printed row's values after its label: "Ano" the total and average on the label's line,
// "Mensal" the first seven months on it and the other five, the total and the average on a
// second line. `valor` reads a value by its column's name.
QStringList LinhasDeValores(QString a, bool mensal, const std::function<QString(const QString&)>& valor)
{
    QString b;
    if (mensal) {
        for (int m = 1; m <= 7; ++m)
            ColocaNumero(a, 58 + 14 * (m - 1), 14, valor(Mes(m)));
        for (int m = 8; m <= 12; ++m)
            ColocaNumero(b, 58 + 14 * (m - 8), 14, valor(Mes(m)));
    }
    QString& ultima = mensal ? b : a;
    ColocaNumero(ultima, 128, 14, valor(kTotal));
    ColocaNumero(ultima, 142, 14, valor(kMedia));
    return mensal ? QStringList{a, b} : QStringList{a};
}

// The year, company, family and product filters.
void DeclaraFiltros(DefinicaoConsulta& d)
{
    d.filtros << FiltroConsulta::texto(kAno, u"Ano"_s, 4, u"Informe o ano a consultar. F2 - Consulta anos."_s)
                     .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) {
                         AbreListaSelecao(f.ctx(), e, u"Selecione um ano a consultar"_s,
                                          SqlAnosProducaoExpedicao(f.marcado(kMateriais) ? TipoFamilia::Materiais
                                                                                         : TipoFamilia::Vendas));
                     }))
                     .conferida([](FormConsulta& f) -> Conferencia {
                         QLineEdit* e = f.caixa(kAno);
                         if (e->text().trimmed().isEmpty())
                             return Recusa{u"Informe o Ano a consultar."_s, e};
                         const QString ano = AnoDigitado(e->text());
                         if (ano.isEmpty())
                             return Recusa{u"Ano inválido, formato incorreto."_s, e};
                         e->setText(ano);
                         return {};
                     });
    const FonteConsulta empresas =
        Fonte::lista(u"Selecione um código de Empresa"_s, [](Contexto&) { return SqlEmpresas(); });
    auto faixaEmpresas = FaixaDeCodigos({kEmpresaInicial, kEmpresaFinal, u"Empr."_s, kLargEmpresa,
                                         u"Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."_s,
                                         u"Informe o código da empresa Final. F2 - Consulta códigos de Empresas."_s,
                                         u"Empresa inicial deve ser menor ou igual a final."_s, false, empresas, {}});
    faixaEmpresas[0].valorInicial(u"00"_s);
    faixaEmpresas[1].valorInicial(u"99"_s);
    d.filtros += faixaEmpresas;
    auto familias = FaixaDeCodigos({kFamiliaInicial, kFamiliaFinal, u"Família de Vendas"_s, kLargFamilia,
                                    u"Informe o Código da Família inicial. F2 - Consulta Famílias."_s,
                                    u"Informe o Código da Família final. F2 - Consulta Famílias."_s,
                                    u"O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"_s,
                                    true, Familias(), {}});
    // The family range follows the kind of family: its label names it, the codes typed stay.
    familias[0].objetoRotulo(u"lblFamilia"_s)
        .segueOpcoes({{kVendas, u"Família de Vendas"_s}, {kMateriais, u"Família de Materiais"_s}}, true);
    d.filtros += familias;
    const FonteConsulta buscaItem = Fonte::propria([](FormConsulta& f, QLineEdit*) {
        AbreBuscaItem(f.ctx(), &f, false, {{ParOP, 0}, {ParNF, 0}});
    });
    auto produtos = FaixaDeCodigos({kProdutoInicial, kProdutoFinal, u"Produto"_s, kLargProduto,
                                    u"Informe o Código do Produto inicial. F2 - Consulta Produtos."_s,
                                    u"Informe o Código do Produto final. F2 - Consulta Produtos."_s,
                                    u"O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija"_s,
                                    true, buscaItem, {}});
    produtos[1].focoAposEnter(u"cmdConsultar"_s);
    d.filtros += produtos;
}

void DeclaraGrupos(DefinicaoConsulta& d)
{
    const QString dicaOpcao = u"Selecione uma opção para consulta."_s;
    d.grupos = {GrupoConsulta::opcoesDe(u"fraFamilia"_s, u"Família"_s,
                                        {{kVendas, u"de Vendas"_s, true}, {kMateriais, u"de Materiais"_s, false}}, dicaOpcao)
                    .ocupando(2)
                    .focoAposClique(kFamiliaInicial),
                GrupoConsulta::marcas(u"fraDetalhe"_s, u"Detalhe"_s,
                                      {{kExpedido, u"Expedido"_s, true}, {kProduzido, u"Produzido"_s, true}},
                                      u"Selecione a opção a consultar"_s)
                    .aoMenosUma(u"Pelo menos uma opção deverá ser escolhida"_s)
                    .aoMarcarUma(DicasDoResumo)
                    .ocupando(2)
                    .sobOAnterior(),
                GrupoConsulta::opcoesDe(u"fraResumo"_s, u"Resumo"_s,
                                        {{kResumoFamilia, u"Familía"_s, false, u"Produção/Expedição resumida por Família."_s},
                                         {kResumoProduto, u"Produto"_s, false, u"Produção/Expedição resumida por Produto."_s},
                                         {kResumoAmbos, u"Família/Produto"_s, true,
                                          u"Produção/Expedição resumida por Família/Produto."_s}},
                                        dicaOpcao)
                    .ocupando(2),
                GrupoConsulta::opcoesDe(u"fraTotal"_s, u"Total"_s, {{kAnual, u"Ano"_s, true}, {kMensal, u"Mensal"_s, false}},
                                        QString())
                    .ocupando(2)
                    .sobOAnterior()};
}

// The columns: the label, the product beside it at "Família/Produto", the months at "Mensal",
// the total and the average.
void DeclaraColunas(DefinicaoConsulta& d)
{
    const auto mensal = [](const ValoresFiltro& v) { return v.marcado(kMensal); };
    d.colunas = {ColunaConsulta::texto(u"Família"_s, kRotulo).tituloPelosFiltros([](const ValoresFiltro& v) {
                     return Resumo(v) == ResumoAnual::Produto ? u"Produto"_s : u"Família"_s;
                 }),
                 ColunaConsulta::texto(u"Produto"_s, kProduto).visivelQuando([](const ValoresFiltro& v) {
                     return Resumo(v) == ResumoAnual::FamiliaProduto;
                 })};
    for (int m = 1; m <= 12; ++m)
        d.colunas << ColunaConsulta::numero(NomeMes(QDate(2000, m, 1)), Mes(m), 0)
                         .tituloAlinhado(AlinEsquerda)
                         .sobTituloPelosFiltros([](const ValoresFiltro& v) { return Rotulo(v); })
                         .visivelQuando(mensal)
                         .semOrdenacao();
    d.colunas << ColunaConsulta::numero(u"Total"_s, kTotal, 0)
                     .sobTituloPelosFiltros([](const ValoresFiltro& v) { return Rotulo(v); })
                     .semOrdenacao()
              << ColunaConsulta::numero(u"Média"_s, kMedia, 0).sobTitulo(u"Mensal"_s).semOrdenacao();
    for (ColunaConsulta& col : d.colunas)
        col.ordenavel = false;
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 2;
    d.minimoExportacao = 3;
    d.dicaGrade = u"Consultando Posição Anual de Produção/Expedição conforme parâmetros solicitados. F2-Copia seleção"_s;
}

} // namespace

frmConMPSPro::frmConMPSPro(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmConMPSPro"_s, u"Posição Anual de Produção/Expedição"_s, pai)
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
                    u"Não existe informação para os parâmetros informados."_s, kAno};
    d.linhas = [this](FormConsulta&) { return Linhas(resultado_, consultado_.resumo, mesesMedia_); };
}

void frmConMPSPro::declaraTotais(DefinicaoConsulta& d)
{
    d.totais.dica = u"F2-Copia seleção"_s;
    d.totais.colunas = d.colunas;
    d.totais.colunas[0].titulo.clear();
    d.totais.colunas[0].tituloDe = {};
    d.totais.colunas[1].titulo.clear();
    // The grand total: every quantity read (the family subtotals are not added again).
    d.totais.linhas = [this](FormConsulta&) {
        return QVector<LinhaCalculada>{
            Valores({{kRotulo, u"Total Geral"_s}}, resultado_.meses, resultado_.total, mesesMedia_, false)};
    };

}

void frmConMPSPro::declaraCabecalhoRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        const FiltroAnual& k = consultado_;
        QString t = k.expedido && k.produzido ? u"POSIÇÃO ANUAL DE PRODUÇÃO/EXPEDIÇÃO"_s
                    : k.expedido             ? u"POSIÇÃO ANUAL DE EXPEDIÇÃO"_s
                                             : u"POSIÇÃO ANUAL DE PRODUÇÃO"_s;
        Coloca(t, 38, k.resumo == ResumoAnual::Familia   ? u"- RESUMO POR : FAMÍLIA"_s
                      : k.resumo == ResumoAnual::Produto ? u"- RESUMO POR : PRODUTO"_s
                                                         : u"- RESUMO POR : FAMÍLIA/PRODUTO"_s);
        return t;
    };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        const FiltroAnual& k = consultado_;
        QString l = u"ANO:"_s + k.ano;
        Coloca(l, 11, u"EMPRESA DE: "_s + k.empresaInicial + u" ATÉ "_s + k.empresaFinal);
        Coloca(l, 34, (k.tipo == TipoFamilia::Vendas ? u"FAMÍLIA DE VENDAS DE: "_s : u"FAMÍLIA DE MATERIAIS DE: "_s) +
                          k.familiaInicial + u" ATÉ "_s + k.familiaFinal);
        Coloca(l, 86, u"PRODUTO DE: "_s + k.produtoInicial + u" ATÉ "_s + k.produtoFinal);
        return l;
    };
    d.relatorio.titulosDe = [this](const FormConsulta& f) {
        const bool ambos = consultado_.resumo == ResumoAnual::FamiliaProduto;
        const QString t0 = Titulo(f, 0, kRotulo), t1 = Titulo(f, 0, kProduto);
        QStringList r;
        if (!f.marcado(kMensal)) {
            QString l1 = ambos ? t0.leftJustified(31, QLatin1Char(' '), true) + u" "_s + t1.leftJustified(20, QLatin1Char(' '), true)
                               : t0;
            l1 = l1.leftJustified(127, QLatin1Char(' '), true) + Direita14(Titulo(f, 0, kTotal)) +
                 Direita14(Titulo(f, 0, kMedia));
            QString l2 = QString(127, QLatin1Char(' ')) + Direita14(Titulo(f, 1, kTotal)) + Direita14(Titulo(f, 1, kMedia));
            return r << l1 << l2;
        }
        QString l1 = ambos ? t0.leftJustified(25, QLatin1Char(' '), true) + u" "_s + t1.leftJustified(20, QLatin1Char(' '), true)
                           : t0;
        l1 = l1.leftJustified(57, QLatin1Char(' '), true);
        QString l2(57, QLatin1Char(' ')), l3(57, QLatin1Char(' '));
        for (int m = 1; m <= 7; ++m)
            l1 += Direita14(Titulo(f, 0, Mes(m)));
        for (int m = 8; m <= 12; ++m) {
            l2 += Direita14(Titulo(f, 0, Mes(m)));
            l3 += Direita14(Titulo(f, 1, Mes(m)));
        }
        l2 += Direita14(Titulo(f, 0, kTotal)) + Direita14(Titulo(f, 0, kMedia));
        l3 += Direita14(Titulo(f, 1, kTotal)) + Direita14(Titulo(f, 1, kMedia));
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
        if (f.celula(l, kRotulo).trimmed().isEmpty() && f.celula(l, kProduto).trimmed().isEmpty())
            return r;
        const bool subtotal = f.grdconsulta()->negrito(l, 0);
        const bool ambos = consultado_.resumo == ResumoAnual::FamiliaProduto;
        if (subtotal)
            r << QString();
        const bool mensal = f.marcado(kMensal);
        r << LinhasDeValores(mensal ? Rotulo(f, l, ambos, 25, 31) : Rotulo(f, l, ambos, 31, 95), mensal,
                             [&](const QString& nome) { return f.celula(l, nome); });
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
        const QString rotulo = celula(kRotulo).trimmed().toUpper();
        const bool mensal = f.marcado(kMensal);
        return r << LinhasDeValores(rotulo.leftJustified(mensal ? 57 : 60, QLatin1Char(' '), true), mensal, celula);
    };
}

} // namespace qor
