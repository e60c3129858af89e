#include "mps/demanda/frmMovMPSAdv.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Menu.h"
#include "common/quadro/Relatorio.h"
#include "mps/demanda/frmGridSel.h"
#include "platform/Impressora.h"

#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace qor {

using namespace demanda;

namespace {

QString C(const char* t) { return QString::fromLatin1(t); }
const QColor kVermelho(255, 0, 0);
constexpr int kColunas = 8;
const QString kData = QStringLiteral("txtEntregaFinal");
const QString kNegativo = QStringLiteral("chkOpção0");
const QString kPositivo = QStringLiteral("chkOpção1");
const QString kConsumo = QStringLiteral("chkOpçãoEstq0");
const QString kMRP = QStringLiteral("chkOpçãoEstq1");
// The six quantity columns, left to right.
const char* const kQuantidades[] = {"Demanda", "Disponivel", "Compras", "Producao", "Reserva", "Saldo"};

QString Qtd(double v) { return NumeroTela(v == 0 ? 0.0 : v, 3); }

QStringList Valores(const Quantidades& q)
{
    return {Qtd(q.demanda), Qtd(q.disponivel), Qtd(q.compras), Qtd(q.producao), Qtd(q.reserva), Qtd(q.saldo)};
}

// The analyses whose open drill-down forbids this one's (entry ticked and disabled).
const char* const kOutrasAnalises[] = {"mnuConMPSCob", "mnuMovMPSAnv", "mnuMovMPSAnd", "mnuMovMPSAda", "mnuMovMPSAdI"};

FiltrosDemanda Filtros(const ValoresFiltro& v)
{
    FiltrosDemanda f;
    f.familiaIni = Pad(v[C("txtFamiliaInicial")], kLargFamilia);
    f.familiaFim = Pad(v[C("txtFamiliaFinal")], kLargFamilia);
    f.dataLimite = v[kData];
    f.tipoEstoque = v.marcado(kMRP) ? C("DM") : C("DC");
    f.negativo = v.marcado(kNegativo);
    f.positivo = v.marcado(kPositivo);
    return f;
}

// A grid with its two heading rows and the empty row under them.
void Cabecalho(Grade& x, const QStringList& linha0, const QStringList& linha1)
{
    const QVector<int> al{AlinEsquerda, AlinEsquerda, AlinDireitaTopo, AlinDireitaTopo,
                          AlinDireitaTopo, AlinDireitaTopo, AlinDireitaTopo, AlinDireitaTopo};
    x.setEnabled(false);
    x.hide();
    x.setColunas(kColunas);
    x.setLinhas(1);
    x.limpaTextos();
    OcultaColunas(x, kColunas);
    x.adicionaLinha();
    for (int col = 0; col < kColunas; ++col) {
        x.setTexto(0, col, linha0[col]);
        x.setTexto(1, col, linha1[col]);
        AjustaCelula(x, 0, col, al[col], linha0[col]);
        AjustaCelula(x, 1, col, al[col], linha1[col]);
    }
    x.adicionaLinha();
}

// One row of the result grid: code, description and the quantities; family rows in bold.
int Linha(Grade& g, const QString& a, const QString& b, const QStringList& valores, bool negrito)
{
    QStringList cel{SemBrancosFim(a), SemBrancosFim(b)};
    cel += valores;
    g.adicionaLinha(cel);
    const int r = g.linhas() - 1;
    for (int col = 0; col < cel.size(); ++col) {
        // Family cells measured with room to spare, as the item cells by their own text.
        QString medida = cel[col];
        medida += negrito ? (col < 2 ? QString(10, QLatin1Char(' ')) : C("999")) : QStringLiteral(" ");
        AjustaCelula(g, r, col, col < 2 ? AlinEsquerda : AlinDireita, medida);
        if (negrito)
            g.setNegrito(r, col, true);
    }
    return r;
}

// Both grids as wide as each other's columns; the descriptions take the free width.
void Larguras(Grade& g, Grade& t)
{
    for (int col = 0; col < kColunas; ++col) {
        const int w = std::max(g.largura(col), t.largura(col));
        g.setLargura(col, w);
        t.setLargura(col, w);
    }
    for (Grade* x : {&g, &t}) {
        x->show();
        x->setLinhasFixas(2);
        x->setColunasFixas(1);
        x->setCelulaAtual(2, 1);
        x->setEnabled(true);
    }
}

void Elastica(Grade& g, Grade& t)
{
    int outras = 0;
    for (int col = 0; col < kColunas; ++col)
        if (col != 1)
            outras += g.largura(col);
    const int util = g.larguraTwips() - 400;
    if (outras + g.largura(1) < util)
        g.setLargura(1, util - outras);
    else if (g.largura(1) - (outras + g.largura(1) - util) > 0)
        g.setLargura(1, g.largura(1) - (outras + g.largura(1) - util));
    t.setLargura(1, g.largura(1));
}

} // namespace

frmMovMPSAdv::frmMovMPSAdv(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSAdv"), QStringLiteral("Analise de Demanda do Plano Mestre de Vendas"), pai)
{
    DefinicaoConsulta d;
    const QString dicaFamilia = QStringLiteral("Informe o Código da Família de Vendas %1. F2 - Consulta Família de Vendas "
                                               "com entregas previstas.");
    d.filtros = FaixaDeCodigos({C("txtFamiliaInicial"), C("txtFamiliaFinal"), QStringLiteral("Família de Vendas"), kLargFamilia,
                                dicaFamilia.arg(C("inicial")), dicaFamilia.arg(C("final")),
                                QStringLiteral("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"),
                                true, Fonte::lista(QStringLiteral("Selecione uma Família de Vendas"), [this](Contexto& c) {
                                    return SqlFamiliasDemanda(c, valores()[kData]);
                                }),
                                {}});
    d.filtros += DataFiltro(kData, QStringLiteral("Data Limite"),
                            QStringLiteral("Informe a data limite para consulta. F2 - Consulta Calendário."),
                            {kMsgDataInvalidaFormato, kMsgDataFinalMenor, true})
                     .focoAposEnter(QStringLiteral("cmdConsultar"));
    const QString dicaOpcao = QStringLiteral("Selecione a opção a consultar");
    d.grupos = {GrupoConsulta::marcas(C("fraSaldo"), QStringLiteral("Seleção por Saldo Final"),
                                      {{kNegativo, C("Negativo"), true}, {kPositivo, C("Positivo"), true}}, dicaOpcao)
                    .aoMenosUma(QStringLiteral("Pelo menos uma opção deverá ser escolhida"))
                    .ocupando(2),
                GrupoConsulta::opcoesDe(C("fraEstoque"), C("Estoque"),
                                        {{kConsumo, QStringLiteral("Disponível para Consumo"), true},
                                         {kMRP, QStringLiteral("Disponível para MRP"), false}},
                                        dicaOpcao)
                    .ocupando(2)};
    // The grid is filled by executaConsulta; the columns name it for the frame.
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Família"), C("Codigo")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), C("Descricao")),
        ColunaConsulta::numero(QStringLiteral("Demanda"), C("Demanda")),
        ColunaConsulta::numero(QStringLiteral("Disponível"), C("Disponivel")),
        ColunaConsulta::numero(QStringLiteral("Qtd. em"), C("Compras")),
        ColunaConsulta::numero(QStringLiteral("Produção"), C("Producao")),
        ColunaConsulta::numero(QStringLiteral("Reserva"), C("Reserva")),
        ColunaConsulta::numero(QStringLiteral("Saldo"), C("Saldo")),
    };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Consultando conforme parâmetros solicitados. Selecione o item para opções de "
                                 "consulta/atualização. F2-Copia seleção");
    d.minimoExportacao = 3;
    d.totais.titulo = QStringLiteral("Totais");
    declara(std::move(d));
    txtFamiliaInicial = caixa(C("txtFamiliaInicial"));
    txtFamiliaFinal = caixa(C("txtFamiliaFinal"));
    txtEntregaFinal = caixa(kData);
    chkNegativo = qobject_cast<QCheckBox*>(marca(kNegativo));
    chkPositivo = qobject_cast<QCheckBox*>(marca(kPositivo));
    optConsumo = qobject_cast<QRadioButton*>(marca(kConsumo));
    optMRP = qobject_cast<QRadioButton*>(marca(kMRP));
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
}

void frmMovMPSAdv::executaConsulta()
{
    consultados_ = Filtros(valores());
    resultado_ = AnalisaDemanda(ctx(), consultados_);
    Grade& g = *grdconsulta();
    const QStringList cab0{QStringLiteral("Família"), QStringLiteral("Descrição"), C("Demanda"), QStringLiteral("Disponível"),
                           C("Qtd. em"), QStringLiteral("Produção"), C("Reserva"), C("Saldo")};
    const QStringList cab1{C("Produto"), QString(), C("PMV"), consultados_.tipoEstoque == C("DM") ? C("MRP") : C("Consumo"),
                           C("Compras"), C("Prevista"), C("em Prod."), C("Final")};
    Cabecalho(g, cab0, cab1);
    for (const FamiliaDemanda& fam : resultado_.familias) {
        Linha(g, fam.familia, fam.descricao, {}, true);
        for (const ItemDemanda& it : fam.itens) {
            const int r = Linha(g, it.item, it.descricao, Valores(it.q), false);
            // An item row keeps its item for the pop-up.
            Registro item;
            item.define(C("Item"), it.item);
            item.define(C("Descricao"), g.texto(r, colunaDe(C("Descricao"))));
            g.defineRegistro(r, item);
            if (it.q.saldo < 0)
                g.setCorTexto(r, colunaDe(C("Saldo")), kVermelho);
        }
        Linha(g, fam.familia, C("TOTAL"), Valores(fam.total), true);
        g.adicionaLinha();
    }
    Grade& t = *grdConsultaT();
    QStringList cabT = cab0;
    cabT[0].clear();
    cabT[1] = C("Total");
    Cabecalho(t, cabT, cab1);
    t.setTexto(1, 0, QString()); // as wide as "Produto", blank
    const QStringList tot = QStringList{QString(), QString()} + Valores(resultado_.total);
    for (int col = 0; col < kColunas; ++col) {
        t.setTexto(2, col, tot[col]);
        AjustaCelula(t, 2, col, col < 2 ? AlinEsquerda : AlinDireita, tot[col] + QLatin1Char(' '));
    }
    Larguras(g, t);
    if (layout())
        layout()->activate();
    Elastica(g, t);
    g.setFocus();
    marcaListou(!resultado_.familias.isEmpty());
}

void frmMovMPSAdv::grdconsulta_DblClick(int linha)
{
    // Item rows only: the headings, family and total rows have no record.
    const Registro r = registro(linha);
    if (r.vazio())
        return;
    JanelaPrincipal* j = JanelaDe(this);
    if (j) {
        for (const char* outra : kOutrasAnalises)
            if (QAction* a = j->entrada(C(outra)); a && a->isChecked() && !a->isEnabled())
                return;
    }
    const MembroSelecao* membro = MembroSelecaoDe(C("frmGridSel5"));
    const CatalogoForms* catalogo = catalogo_ ? catalogo_ : (j ? &j->forms() : nullptr);
    setEnabled(false);
    if (j)
        if (QAction* a = j->entrada(membro->menu))
            a->setEnabled(false);
    popup_ = new frmGridSel(ctx(), *membro, this,
                            {Pad(r.texto(C("Item")), 16), r.texto(C("Descricao")), DataTela(consultados_.dataLimite)}, catalogo);
    popup_->show();
}

void frmMovMPSAdv::imprimeCabecalhoDemanda(Relatorio& r)
{
    const QString sinal = consultados_.negativo == consultados_.positivo ? C("- TODOS")
                          : consultados_.negativo                        ? C("- SALDOS NEGATIVOS")
                                                                         : C("- SALDOS POSITIVOS");
    r.cabecalhoPadrao(tituloMenu(), C("ANALISE DE DEMANDA DO PLANO MESTRE DE VENDAS").leftJustified(45, QLatin1Char(' ')) + sinal);
    r.proximaLinha();
    r.escreve(1, QStringLiteral("DATA LIMITE: ") + DataBarras(consultados_.dataLimite));
    r.escreve(29, QStringLiteral("FAMÍLIA DE VENDAS DE: ") + consultados_.familiaIni + QStringLiteral(" ATÉ ") +
                      consultados_.familiaFim + QLatin1Char(' '));
    r.escreve(81, QStringLiteral("ESTOQUE :") + (consultados_.tipoEstoque == C("DM")
                                                      ? QStringLiteral(" DISPONÍVEL PARA MRP")
                                                      : QStringLiteral(" DISPONÍVEL PARA CONSUMO")));
    r.proximaLinha(2);
    r.escreve(1, QStringLiteral("FAMÍLIA DE VENDAS/DESCRIÇÃO"));
    r.proximaLinha();
    r.escreve(1, QStringLiteral("CÓDIGO DE ITEM   DESCRIÇÃO"));
    r.proximaLinha();
    r.escreve(1, QString(68, QLatin1Char(' ')) +
                     QStringLiteral("PMV        DISPONÍVEL         COMPRAS  PROD. PREVISTA   RESERVA EM OP       SALDO FINAL"));
    r.proximaLinha();
    r.linhaHorizontal();
    r.setContador(11);
}

void frmMovMPSAdv::imprime()
{
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& x) { imprimeCabecalhoDemanda(x); }, [&](Relatorio& r) {
        const Grade& g = *grdconsulta();
        static const int pos[] = {55, 73, 91, 107, 123, 139};
        static const int larg[] = {17, 17, 15, 15, 15, 17};
        // The quantities of a row of either grid (both have the declared columns).
        const auto quantidades = [&](const Grade& x, int l) {
            QString t;
            for (int i = 0; i < 6; ++i) {
                const QString v = x.texto(l, colunaDe(C(kQuantidades[i]))).rightJustified(larg[i], QLatin1Char(' '));
                t = t.leftJustified(pos[i] - 1, QLatin1Char(' ')) + v;
            }
            return t;
        };
        QString ultimo;
        for (int l = 2; l < g.linhas(); ++l) {
            r.iniciaLinha(3);
            const QString codigo = celula(l, C("Codigo"));
            if (codigo.trimmed() != ultimo.trimmed()) {
                r.escreve(1, codigo);
                r.escreve(18, celula(l, C("Descricao")));
                r.proximaLinha();
                ultimo = codigo;
            }
            r.escreve(1, quantidades(g, l));
            r.proximaLinha();
        }
        const Grade& t = *grdConsultaT();
        for (int l = 2; l < t.linhas(); ++l) {
            r.iniciaLinha(2);
            r.proximaLinha();
            QString linha = quantidades(t, l);
            linha.replace(17, 11, QStringLiteral("TOTAL GERAL"));
            r.escreve(1, linha);
            r.proximaLinha();
        }
    });
}

} // namespace qor
