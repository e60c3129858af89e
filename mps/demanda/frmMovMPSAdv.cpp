#include "mps/demanda/frmMovMPSAdv.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Menu.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "mps/demanda/frmGridSel.h"
#include "platform/Impressora.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qor {

using namespace demanda;

namespace {

QString C(const char* t) { return QString::fromLatin1(t); }
const QColor kVermelho(255, 0, 0);
constexpr int kColunas = 8;

QString Qtd(double v) { return NumeroTela(v == 0 ? 0.0 : v, 3); }

QStringList Valores(const Quantidades& q)
{
    return {Qtd(q.demanda), Qtd(q.disponivel), Qtd(q.compras), Qtd(q.producao), Qtd(q.reserva), Qtd(q.saldo)};
}

// The analyses whose open drill-down forbids this one's (entry ticked and disabled).
const char* const kOutrasAnalises[] = {"mnuConMPSCob", "mnuMovMPSAnv", "mnuMovMPSAnd", "mnuMovMPSAda", "mnuMovMPSAdI"};

} // namespace

frmMovMPSAdv::frmMovMPSAdv(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSAdv"), QStringLiteral("Analise de Demanda do Plano Mestre de Vendas"), pai)
{
    DefinicaoConsulta d;
    const auto fonteFamilias = Fonte::lista(QStringLiteral("Selecione uma Família de Vendas"), [this](Contexto& c) {
        return SqlFamiliasDemanda(c, DataSql(DigitosData(txtEntregaFinal)));
    });
    d.filtros = {
        FiltroConsulta::texto(C("txtFamiliaInicial"), QStringLiteral("Família de Vendas"), kLargFamilia,
                              QStringLiteral("Informe o Código da Família de Vendas inicial. F2 - Consulta Família de "
                                             "Vendas com entregas previstas."))
            .f2(fonteFamilias),
        FiltroConsulta::texto(C("txtFamiliaFinal"), {}, kLargFamilia,
                              QStringLiteral("Informe o Código da Família de Vendas final. F2 - Consulta Família de "
                                             "Vendas com entregas previstas."))
            .f2(fonteFamilias)
            .valorInicial(kFamiliaFinal),
        FiltroConsulta::data(C("txtEntregaFinal"), QStringLiteral("Data Limite"),
                             QStringLiteral("Informe a data limite para consulta. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) { return validaData(); }),
    };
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
    txtEntregaFinal = caixa(C("txtEntregaFinal"));

    auto* saldo = new QGroupBox(QStringLiteral("Seleção por Saldo Final"), this);
    chkNegativo = new QCheckBox(QStringLiteral("Negativo"), saldo);
    chkNegativo->setObjectName(QStringLiteral("chkOpção0"));
    chkPositivo = new QCheckBox(QStringLiteral("Positivo"), saldo);
    chkPositivo->setObjectName(QStringLiteral("chkOpção1"));
    auto* ls = new QHBoxLayout(saldo);
    ls->addWidget(chkNegativo);
    ls->addWidget(chkPositivo);
    auto* estoque = new QGroupBox(QStringLiteral("Estoque"), this);
    optConsumo = new QRadioButton(QStringLiteral("Disponível para Consumo"), estoque);
    optConsumo->setObjectName(QStringLiteral("chkOpçãoEstq0"));
    optMRP = new QRadioButton(QStringLiteral("Disponível para MRP"), estoque);
    optMRP->setObjectName(QStringLiteral("chkOpçãoEstq1"));
    auto* le = new QHBoxLayout(estoque);
    le->addWidget(optConsumo);
    le->addWidget(optMRP);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(saldo);
    opcoes->addWidget(estoque);
    opcoes->addStretch(1);
    FormConsulta::filtros()->addLayout(opcoes, FormConsulta::filtros()->rowCount(), 0, 1, FormConsulta::filtros()->columnCount());
    for (QCheckBox* b : {chkNegativo, chkPositivo}) {
        campo(b, QStringLiteral("Selecione a opção a consultar"), [this] { return validaSaldo(); });
        connect(b, &QCheckBox::clicked, this, [this] { reconsulta(); });
    }
    for (QRadioButton* b : {optConsumo, optMRP}) {
        campo(b, QStringLiteral("Selecione a opção a consultar"));
        connect(b, &QRadioButton::clicked, this, [this] { reconsulta(); });
    }
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
    limpaFiltros();
}

void frmMovMPSAdv::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    chkNegativo->setChecked(true);
    chkPositivo->setChecked(true);
    optConsumo->setChecked(true);
    resultado_ = ResultadoDemanda{};
}

FiltrosDemanda frmMovMPSAdv::filtros() const
{
    FiltrosDemanda f;
    f.familiaIni = Pad(txtFamiliaInicial->text(), kLargFamilia);
    f.familiaFim = Pad(txtFamiliaFinal->text(), kLargFamilia);
    f.dataLimite = DataSql(DigitosData(txtEntregaFinal));
    f.tipoEstoque = optMRP->isChecked() ? C("DM") : C("DC");
    f.negativo = chkNegativo->isChecked();
    f.positivo = chkPositivo->isChecked();
    return f;
}

bool frmMovMPSAdv::validaData()
{
    const QString d = ExpandeCaixaData(txtEntregaFinal);
    if (d.size() != 8 || !DataValida(d)) {
        Aviso(kMsgDataInvalidaFormato);
        txtEntregaFinal->setFocus();
        return false;
    }
    return true;
}

bool frmMovMPSAdv::validaSaldo()
{
    if (!chkNegativo->isChecked() && !chkPositivo->isChecked()) {
        Aviso(QStringLiteral("Pelo menos uma opção deverá ser escolhida"));
        chkNegativo->setFocus();
        return false;
    }
    if (!emValidacao())
        reconsulta();
    return true;
}

void frmMovMPSAdv::reconsulta()
{
    if (!emValidacao() && cmdImprimir()->isEnabled())
        cmdConsultar_Click();
}

bool frmMovMPSAdv::validaFiltros()
{
    for (QLineEdit* e : {txtFamiliaInicial, txtFamiliaFinal}) {
        QString t = e->text();
        TiraApostrofo(t);
        e->setText(Pad(t, kLargFamilia));
    }
    if (txtFamiliaInicial->text() > txtFamiliaFinal->text()) {
        Aviso(QStringLiteral("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"));
        txtFamiliaFinal->setFocus();
        return false;
    }
    if (!validaCampos())
        return false;
    if (!optConsumo->isChecked() && !optMRP->isChecked()) {
        Aviso(QStringLiteral("Selecione pelo menos uma opção"));
        return false;
    }
    return true;
}

void frmMovMPSAdv::executaConsulta()
{
    consultados_ = filtros();
    resultado_ = AnalisaDemanda(ctx(), consultados_);
    Grade& g = *grdconsulta();
    const QString tipo = consultados_.tipoEstoque == C("DM") ? C("MRP") : C("Consumo");
    const QStringList cab0{QStringLiteral("Família"), QStringLiteral("Descrição"), C("Demanda"), QStringLiteral("Disponível"),
                           C("Qtd. em"), QStringLiteral("Produção"), C("Reserva"), C("Saldo")};
    const QStringList cab1{C("Produto"), QString(), C("PMV"), tipo, C("Compras"), C("Prevista"), C("em Prod."), C("Final")};
    const QVector<int> al{AlinEsquerda, AlinEsquerda, AlinDireitaTopo, AlinDireitaTopo,
                          AlinDireitaTopo, AlinDireitaTopo, AlinDireitaTopo, AlinDireitaTopo};
    const auto cabecalho = [&](Grade& x, const QStringList& linha0) {
        x.setEnabled(false);
        x.hide();
        x.setColunas(kColunas);
        x.setLinhas(1);
        x.limpaTextos();
        OcultaColunas(x, kColunas);
        x.adicionaLinha();
        for (int col = 0; col < kColunas; ++col) {
            x.setTexto(0, col, linha0[col]);
            x.setTexto(1, col, cab1[col]);
            AjustaCelula(x, 0, col, al[col], linha0[col]);
            AjustaCelula(x, 1, col, al[col], cab1[col]);
        }
        x.adicionaLinha();
    };
    cabecalho(g, cab0);
    const auto linha = [&](const QString& a, const QString& b, const QStringList& valores, bool negrito) {
        QStringList cel{SemBrancosFim(a), SemBrancosFim(b)};
        cel += valores;
        g.adicionaLinha(cel);
        const int r = g.linhas() - 1;
        for (int col = 0; col < cel.size(); ++col) {
            const int alin = col < 2 ? AlinEsquerda : AlinDireita;
            // Family cells measured with room to spare, as the item cells by their own text.
            QString medida = cel[col];
            medida += negrito ? (col < 2 ? QString(10, QLatin1Char(' ')) : C("999")) : QStringLiteral(" ");
            AjustaCelula(g, r, col, alin, medida);
            if (negrito)
                g.setNegrito(r, col, true);
        }
        return r;
    };
    for (const FamiliaDemanda& fam : resultado_.familias) {
        linha(fam.familia, fam.descricao, {}, true);
        for (const ItemDemanda& it : fam.itens) {
            const int r = linha(it.item, it.descricao, Valores(it.q), false);
            if (it.q.saldo < 0)
                g.setCorTexto(r, 7, kVermelho);
        }
        linha(fam.familia, C("TOTAL"), Valores(fam.total), true);
        g.adicionaLinha();
    }
    Grade& t = *grdConsultaT();
    QStringList cabT = cab0;
    cabT[0].clear();
    cabT[1] = C("Total");
    cabecalho(t, cabT);
    t.setTexto(1, 0, QString());
    QStringList tot{QString(), QString()};
    tot += Valores(resultado_.total);
    for (int col = 0; col < kColunas; ++col) {
        t.setTexto(2, col, tot[col]);
        AjustaCelula(t, 2, col, col < 2 ? AlinEsquerda : AlinDireita, tot[col] + QLatin1Char(' '));
    }
    // Both grids as wide as each other's columns; the descriptions take the free width.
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
    if (layout())
        layout()->activate();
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
    g.setFocus();
    marcaListou(!resultado_.familias.isEmpty());
}

void frmMovMPSAdv::grdconsulta_DblClick(int linha)
{
    Grade& g = *grdconsulta();
    if (linha < 2 || linha >= g.linhas())
        return;
    const QString codigo = g.texto(linha, 0).trimmed(), descricao = g.texto(linha, 1).trimmed();
    if (codigo.isEmpty() || codigo == kMsgSemMovimento || descricao.isEmpty() || descricao == C("TOTAL") ||
        g.texto(linha, 2).isEmpty())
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
                            {Pad(g.texto(linha, 0), 16), g.texto(linha, 1), DataTela(consultados_.dataLimite)}, catalogo);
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
        const auto quantidades = [&](const Grade& x, int l) {
            QString t;
            for (int i = 0; i < 6; ++i) {
                const QString v = x.texto(l, i + 2).rightJustified(larg[i], QLatin1Char(' '));
                t = t.leftJustified(pos[i] - 1, QLatin1Char(' ')) + v;
            }
            return t;
        };
        QString ultimo;
        for (int l = 2; l < g.linhas(); ++l) {
            r.iniciaLinha(3);
            if (g.texto(l, 0).trimmed() != ultimo.trimmed()) {
                r.escreve(1, g.texto(l, 0));
                r.escreve(18, g.texto(l, 1));
                r.proximaLinha();
                ultimo = g.texto(l, 0);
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
