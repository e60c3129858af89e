#include "mps/posicao/frmMovMPSSes.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "mps/consultas/TelaAnaliseMSV.h"
#include "mps/posicao/ConsultasPosicao.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace posicao;

namespace {

const QString kRotuloFamilia = u"lblFamilia"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

const QString kVendas = u"OptTipoFamilia0"_s;
const QString kMateriais = u"OptTipoFamilia1"_s;
const QString kFamiliaInicial = u"txtFamiliaInicial"_s;
const QString kFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kItemInicial = u"txtProdutoInicial"_s;
const QString kItemFinal = u"txtProdutoFinal"_s;
const QString kEmpresaInicial = u"txtEmpresaInicial"_s;
const QString kEmpresaFinal = u"txtEmpresaFinal"_s;
const QString kCaixa = u"chkEstoque%1"_s;
const QColor kVermelho(255, 0, 0);

QString Caixa(int i) { return kCaixa.arg(i); }

FiltroPosicao Filtro(const ValoresFiltro& v)
{
    FiltroPosicao f;
    f.tipo = v.marcado(kMateriais) ? TipoFamilia::Materiais : TipoFamilia::Vendas;
    f.familiaInicial = Pad(v[kFamiliaInicial], kLargFamilia);
    f.familiaFinal = Pad(v[kFamiliaFinal], kLargFamilia);
    f.itemInicial = Pad(v[kItemInicial], kLargProduto);
    f.itemFinal = Pad(v[kItemFinal], kLargProduto);
    f.empresaInicial = Pad(v[kEmpresaInicial], kLargEmpresa);
    f.empresaFinal = Pad(v[kEmpresaFinal], kLargEmpresa);
    f.comPedidos = v.marcado(Caixa(0));
    f.comNF = v.marcado(Caixa(1));
    f.comEstoque = v.marcado(Caixa(2));
    f.comNRM = v.marcado(Caixa(3));
    f.comConsumo = v.marcado(Caixa(4));
    f.semEstoque = v.marcado(Caixa(5));
    f.saldoCritico = v.marcado(Caixa(6));
    return f;
}

// The nine quantities of a row: record name and where their report fields end.
struct Valor {
    const char* nome;
    double Posicao::*campo;
    int fim;
};
const Valor kValores[] = {{"Pedidos", &Posicao::pedidos, 30},
                          {"Notas", &Posicao::notas, 44},
                          {"Estoque", &Posicao::estoque, 59},
                          {"Recebimento", &Posicao::recebimento, 74},
                          {"Saldo", &Posicao::saldo, 89},
                          {"Seguranca", &Posicao::seguranca, 103},
                          {"SaldoES", &Posicao::saldoSeguranca, 118},
                          {"Consumo", &Posicao::consumo, 133},
                          {"Cobertura", &Posicao::cobertura, 148}};

QVector<LinhaCalculada> Linhas(const QVector<LinhaPosicao>& posicao)
{
    QVector<LinhaCalculada> r;
    for (const LinhaPosicao& p : posicao) {
        if (p.tipo == LinhaPosicao::Tipo::Branco) {
            r << LinhaCalculada();
            continue;
        }
        Registro reg{{N("Item"), p.item}, {N("Empresa"), p.empresa}, {N("Descricao"), p.descricao}};
        for (const Valor& v : kValores)
            reg.define(N(v.nome), p.q.*v.campo);
        r << LinhaCalculada(reg);
        if (p.q.saldo < 0)
            r.last().coresTexto.insert(N("Saldo"), kVermelho);
    }
    return r;
}

// F2 on a family box: the families of the kind chosen that occur in the stock view.
FonteConsulta Familias()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        const bool vendas = !f.marcado(kMateriais);
        AbreListaSelecao(f.ctx(), e, vendas ? N("Selecione uma Família de Vendas") : N("Selecione uma Família de Materiais"),
                         SqlFamiliasPosicao(vendas ? TipoFamilia::Vendas : TipoFamilia::Materiais));
    });
}

// The second heading line's filter text: the documents asked for, then the two other boxes.
QString TextoCaixas(const FiltroPosicao& f)
{
    QString t;
    if (f.comPedidos || f.comNF || f.comEstoque || f.comNRM || f.comConsumo) {
        t = N("- COM ");
        for (const auto& [marcada, texto] : {std::pair{f.comPedidos, "PEDIDO "}, {f.comNF, "NF "}, {f.comNRM, "NRM "},
                                            {f.comConsumo, "CONSUMO "}, {f.comEstoque, "ESTOQUE DISP. "}})
            if (marcada)
                t += N(texto);
    }
    if (f.semEstoque)
        t += N("- SEM ESTOQUE DISP. ");
    if (f.saldoCritico)
        t += N("- SALDO CRITICO");
    return t;
}

// The item of the last row before `linha` that has one (the one whose line was printed last).
QString ItemAnterior(const FormConsulta& f, int linha)
{
    for (int l = linha - 1; l >= 2; --l)
        if (const QString item = f.celula(l, N("Item")).trimmed(); !item.isEmpty())
            return item;
    return {};
}

// The family, item and company ranges (the family's label follows the kind chosen).
void DeclaraFiltros(DefinicaoConsulta& d)
{
    d.filtros = FaixaDeCodigos({kFamiliaInicial, kFamiliaFinal, N("Família de Vendas"), kLargFamilia,
                                N("Informe o Código da Família inicial. F2 - Consulta Famílias."),
                                N("Informe o Código da Família final. F2 - Consulta Famílias."),
                                N("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"), true,
                                Familias(), {}});
    d.filtros.first().objetoRotulo(kRotuloFamilia);
    d.filtros += FaixaDeCodigos(
        {kItemInicial, kItemFinal, N("Código do Item"), kLargProduto,
         N("Informe o Código de Item inicial. F2 - Consulta Itens. F3 - Consulta Itens detalhado."),
         N("Informe o Código de Item final. F2 - Consulta Itens. F3 - Consulta Itens detalhado."),
         N("Código do Item inicial deverá ser menor que o final. Verifique e corrija"), false,
         Fonte::lista(N("Selecione um Código de Item"), [](Contexto&) { return SqlItensPosicao(); }),
         Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, false); })});
    auto empresas = FaixaDeCodigos(
        {kEmpresaInicial, kEmpresaFinal, N("Empresa"), kLargEmpresa,
         N("Informe o código da empresa Inicial, F2- Consulta códigos de Empresas."),
         N("Informe o código da empresa Final, F2- Consulta códigos de Empresas."),
         N("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija"), true,
         Fonte::lista(N("Selecione um código de Empresa"), [](Contexto&) { return SqlEmpresas(); }), {}});
    empresas[0].valorInicial(N("00"));
    empresas[1].valorInicial(N("99")).focoAposEnter(N("cmdConsultar"));
    d.filtros += empresas;
}

// The kind of family and the boxes that narrow the items.
void DeclaraGrupos(DefinicaoConsulta& d)
{
    // "de Vendas" is chosen when the window opens: the family label reads so from the start,
    // and the statement needs a kind of family.
    d.grupos = {GrupoConsulta::opcoesDe(N("fraFamilia"), N("Família"),
                                        {{kVendas, N("de Vendas"), true}, {kMateriais, N("de Materiais"), false}},
                                        N("Selecione uma opção para consulta."))
                    .ocupando(2)
                    .focoAposClique(kFamiliaInicial)
                    .aoMarcarUma([](FormConsulta& f) {
                        f.findChild<QLabel*>(kRotuloFamilia)
                            ->setText(f.marcado(kMateriais) ? N("Família de Materiais") : N("Família de Vendas"));
                    }),
                GrupoConsulta::marcas({}, {},
                                      {{Caixa(0), N("Com Pedidos")}, {Caixa(1), N("Com NF")}, {Caixa(2), N("Com Estoque Disp.")},
                                       {Caixa(3), N("Com NRM")}},
                                      N("Selecione uma opção para consulta."))
                    .ocupando(3),
                GrupoConsulta::marcas({}, {},
                                      {{Caixa(4), N("Com Consumo")}, {Caixa(5), N("Sem Estoque Disp.")},
                                       {Caixa(6), N("Saldo Critico")}},
                                      N("Selecione uma opção para consulta."))
                    .ocupando(3)};
}

// The grid's columns, their sub-titles under the titles.
void DeclaraColunas(DefinicaoConsulta& d)
{
    const auto numero = [](const char* titulo, const char* campo, const char* segundo, int decimais = 2) {
        return ColunaConsulta::numero(N(titulo), N(campo), decimais).sobTitulo(N(segundo));
    };
    d.colunas = {ColunaConsulta::texto(N("Produto"), N("Item")),
                 ColunaConsulta::texto(N("Empresa"), N("Empresa")),
                 ColunaConsulta::texto(N("Descrição"), N("Descricao")),
                 numero("Pedidos", "Pedidos", "em Aberto"),
                 numero("Notas Fiscais", "Notas", "em Aberto"),
                 numero("Estoque", "Estoque", "Disponível"),
                 numero("Em Recebimento", "Recebimento", ""),
                 numero("Saldo", "Saldo", ""),
                 numero("Estoque", "Seguranca", "de Segurança"),
                 numero("Saldo com ES", "SaldoES", ""),
                 numero("Consumo Médio", "Consumo", "(Ult. 12 meses)"),
                 numero("Cobertura", "Cobertura", "de Estoque", 0)};
}

// The printed report: its title and filter line, its column titles, and each row.
void DeclaraRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.tituloDe = [](const FormConsulta& f) {
        const FiltroPosicao k = Filtro(f.valores());
        QString t = N("POSIÇÃO DOS ITENS POR FAMÍLIA DE");
        Coloca(t, 33, k.tipo == TipoFamilia::Vendas ? N(" VENDAS") : N(" MATERIAIS"));
        Coloca(t, 41, TextoCaixas(k));
        return t;
    };
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const FiltroPosicao k = Filtro(f.valores());
        QString l = N("FAMÍLIA DE : ") + k.familiaInicial + N(" ATÉ ") + k.familiaFinal + N("  PRODUTO DE : ") +
                    k.itemInicial + N(" ATÉ ") + k.itemFinal;
        Coloca(l, 93, N("EMPRESA DE : ") + k.empresaInicial + N(" ATÉ ") + k.empresaFinal);
        return l;
    };
    d.relatorio.titulos = N("PRODUTO       EM PED.EM ABERTO  NF EM ABERTO  ESTOQUE DISP.    RECEBIMENTO          SALDO "
                            "EST.SEGURANÇA   SALDO COM ES  CONSUMO MÉDIO COBERTURA ESTQ");
    d.relatorio.primeiraLinha = 2;
    // The header counts 10 lines; an item's rows start a new page when the count plus 3
    // reaches the lines per page.
    d.relatorio.contadorCabecalho = 10;
    d.relatorio.reserva = 4;
    // The item's line when the item changes (code and description), then the row: its company
    // (none on a total row) and quantities, a negative balance in parentheses; a blank row
    // prints as an empty line.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        const QString item = f.celula(l, N("Item")).trimmed();
        const QString empresa = f.celula(l, N("Empresa")).trimmed();
        if (item.isEmpty() && empresa.isEmpty())
            return QStringList{QString()};
        QStringList r;
        if (item != ItemAnterior(f, l)) {
            QString cabeca;
            Coloca(cabeca, 1, item);
            Coloca(cabeca, 18, f.celula(l, N("Descricao")));
            r << cabeca;
        }
        QString linha;
        if (!empresa.startsWith(N("Total")))
            Coloca(linha, 15, empresa);
        QVector<int> fins;
        QStringList textos;
        for (const Valor& v : kValores) {
            QString t = f.celula(l, N(v.nome));
            if (QLatin1String(v.nome) == QLatin1String("Saldo") && f.registro(l).numero(N("Saldo")) < 0)
                t = N("(") + t + N(")");
            fins << v.fim;
            textos << t;
        }
        ColocaQuantidades(linha, fins, textos);
        return r << linha;
    };
}

} // namespace

// The screen: its filters and option groups, its rows, its columns and grid, its report.
frmMovMPSSes::frmMovMPSSes(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSSes"_s, N("Posição dos Itens por Família"), pai)
{
    DefinicaoConsulta d;
    DeclaraFiltros(d);
    DeclaraGrupos(d);
    d.linhas = [this](FormConsulta& f) { return Linhas(LePosicao(f.ctx(), Filtro(f.valores()), &comPares_)); };
    // Items whose balance "Saldo Critico" dropped, all of them: "Sem movimento" prints and
    // exports; nothing found at all: it does not.
    d.semMovimentoListado = [this](FormConsulta&) { return comPares_; };
    DeclaraColunas(d);
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 2;
    d.colunaInicial = 1;
    d.colunaElastica = N("Descricao");
    d.semMovimento = false;
    d.completaGrade = [](FormConsulta& f, Grade& g) { TextoSemLinhas(f, g, kMsgSemMovimento, f.colunaDe(N("Descricao"))); };
    d.minimoExportacao = 3;
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.focoAoLimpar = kVendas;
    d.relatorio.captionMenu = tituloMenu();
    DeclaraRelatorio(d);
    declara(std::move(d));
}

} // namespace qor
