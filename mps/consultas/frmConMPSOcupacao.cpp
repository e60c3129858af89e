#include "mps/consultas/frmConMPSOcupacao.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace semestre;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

const QString kCentroIni = QStringLiteral("txtCentroTrabalhoInicial");
const QString kCentroFim = QStringLiteral("txtCentroTrabalhoFinal");
const QString kMes = QStringLiteral("txtEntregaInicial");
const QString kDicaTotais = QStringLiteral("F2-Copia seleção");
const QString kMsgCentroInicialMaior = QStringLiteral("Centro de Trabalho inicial deverá ser menor que o final");

void DefineDigitosMes(QLineEdit* caixa, const QString& mmaaaa)
{
    if (mmaaaa.isEmpty())
        caixa->clear();
    else
        caixa->setText(mmaaaa.left(2) + QLatin1Char('/') + mmaaaa.mid(2));
}

// Writes a row of texts into a grid with their alignments, widening the columns to them.
void EscreveLinha(Grade& g, int linha, const QStringList& celulas, const std::function<int(int)>& alinhamento)
{
    for (int col = 0; col < celulas.size() && col < g.colunas(); ++col) {
        const QString& t = celulas.at(col);
        g.setTexto(linha, col, t);
        if (!t.isEmpty())
            AjustaCelula(g, linha, col, alinhamento(col), t);
    }
}

} // namespace

frmConMPSOcupacao::frmConMPSOcupacao(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmConMPSOcupacao"), QStringLiteral("Ocupação no Semestre"), pai)
{
    DefinicaoConsulta d;
    const auto centros = Fonte::lista(QStringLiteral("Selecione um Centro de Trabalho"),
                                      [](Contexto& c) { return SqlCentrosTrabalho(c); });
    d.filtros = {
        FiltroConsulta::texto(kMes, QStringLiteral("Mês inicial"), 7,
                              QStringLiteral("Informe o mês inicial das Entregas a consultar. F2 - Consulta períodos "
                                             "com entregas por Subcentro"))
            .f2(Fonte::propria([this](FormConsulta&, QLineEdit*) { abreListaPeriodos(); }))
            .valida([this](FormConsulta&) { return validaMes(); }),
        FiltroConsulta::texto(kCentroIni, QStringLiteral("Centro de Trabalho"), 15,
                              QStringLiteral("Informe o Código do Centro de Trabalho inicial. F2 - Consulta Centros de "
                                             "Trabalho."))
            .f2(centros),
        FiltroConsulta::texto(kCentroFim, {}, 15,
                              QStringLiteral("Informe o código do Centro de Trabalho Final. F2 - Consulta Centros de "
                                             "Trabalho."))
            .f2(centros)
            .valorInicial(kCentroFinal),
    };
    d.validaFiltros = [this](FormConsulta&) { return validaParametros(); };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Consultando a ocupação no semestre conforme parâmetros solicitados, selecione os "
                                 "campos de capacidade e demanda para consulta. F2-Copia seleção");
    d.minimoExportacao = 3;
    declara(std::move(d));
    txtEntregaInicial = caixa(kMes);
    txtCentroTrabalhoInicial = caixa(kCentroIni);
    txtCentroTrabalhoFinal = caixa(kCentroFim);
    txtEntregaInicial->setInputMask(QStringLiteral("00/0000; "));
    txtEntregaInicial->installEventFilter(this);
    criaGradeTotais(QString());
    // The report of the semester comes with its own work.
    desligaBotao(cmdImprimir());
}

bool frmConMPSOcupacao::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdConsultaT() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        e->type() == QEvent::FocusIn ? GanhaFoco(grdConsultaT(), kDicaTotais) : PerdeFoco(grdConsultaT());
    // Leaving the month: a two-digit year gets its century.
    if (o == txtEntregaInicial && e->type() == QEvent::FocusOut) {
        QString d = DigitosData(txtEntregaInicial);
        if (d.size() == 4) {
            ExpandeAnoMes(d);
            DefineDigitosMes(txtEntregaInicial, d);
        }
    }
    return FormConsulta::eventFilter(o, e);
}

bool frmConMPSOcupacao::validaMes()
{
    QString mmaaaa;
    const QString msg = ConfereMes(DigitosData(txtEntregaInicial), &mmaaaa);
    if (!msg.isEmpty()) {
        Aviso(msg);
        txtEntregaInicial->setFocus();
        return false;
    }
    DefineDigitosMes(txtEntregaInicial, mmaaaa);
    return true;
}

bool frmConMPSOcupacao::validaParametros()
{
    for (QLineEdit* e : {txtCentroTrabalhoInicial, txtCentroTrabalhoFinal}) {
        QString t = e->text();
        e->setText(Pad(TiraApostrofo(t), 15));
    }
    if (!validaMes())
        return false;
    return ValidaFaixa(txtCentroTrabalhoInicial, txtCentroTrabalhoFinal, kMsgCentroInicialMaior);
}

void frmConMPSOcupacao::abreListaPeriodos()
{
    txtEntregaInicial->clear();
    // The list writes its "YYYY/MM" into a box of its own; the month field takes it turned round.
    QLineEdit escolha;
    frmGridAll lista(ctx(), QStringLiteral("Selecione um Centro de Trabalho"), SqlPeriodosComDemanda(ctx()), &escolha,
                     this);
    lista.exec();
    txtEntregaInicial->setFocus();
    if (!escolha.text().trimmed().isEmpty())
        periodoEscolhido(escolha.text().trimmed());
}

void frmConMPSOcupacao::periodoEscolhido(const QString& codigo)
{
    const QString mmaaaa = MesDaLista(codigo);
    RetornoPorEnter(txtEntregaInicial, mmaaaa.left(2) + QLatin1Char('/') + mmaaaa.mid(2));
}

void frmConMPSOcupacao::executaConsulta()
{
    resultado_ = ConsultaSemestre(ctx(), InicioDoMes(DigitosData(txtEntregaInicial)), txtCentroTrabalhoInicial->text(),
                                  txtCentroTrabalhoFinal->text());
    try {
        preencheGrade(*grdconsulta());
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    }
    Grade& g = *grdconsulta();
    g.setLinhasFixas(2);
    g.setColunasFixas(1);
    g.setCelulaAtual(2, 0);
    g.setEnabled(true);
    g.show();
    preencheTotais(*grdConsultaT());
    // Even "Sem movimento" may be exported.
    marcaListou(true);
}

void frmConMPSOcupacao::preencheGrade(Grade& g)
{
    const QVector<QStringList> linhas = GradeSemestre(resultado_);
    g.setEnabled(false);
    g.hide();
    g.setLinhasFixas(0);
    g.setColunasFixas(0);
    g.setColunas(kColunasSemestre);
    g.setLinhas(1);
    g.limpaTextos();
    OcultaColunas(g, kColunasSemestre);
    // Row 0: the month name over its capacity (right) and the year over its demand (left).
    EscreveLinha(g, 0, linhas.at(0), [](int col) {
        return col == 0 ? AlinEsquerda : col <= 12 ? (col % 2 ? AlinDireita : AlinEsquerda) : AlinDireita;
    });
    const auto numeros = [](int col) { return col == 0 ? AlinEsquerda : AlinDireita; };
    for (int i = 1; i < linhas.size(); ++i) {
        g.adicionaLinha();
        const QStringList& celulas = linhas.at(i);
        EscreveLinha(g, g.linhas() - 1, celulas.mid(0, 16), numeros);
        // The first days of the months stay in hidden columns.
        for (int col = 16; col < kColunasSemestre; ++col)
            g.setTexto(g.linhas() - 1, col, celulas.at(col));
    }
}

void frmConMPSOcupacao::preencheTotais(Grade& t)
{
    const Grade& g = *grdconsulta();
    const QVector<QStringList> linhas = GradeMODSemestre(resultado_);
    t.setEnabled(false);
    t.hide();
    t.setColunas(7);
    t.setLinhas(1);
    t.limpaTextos();
    OcultaColunas(t, 7);
    // Each month's headcount stands under that month's pair of columns.
    AjustaCelula(t, 0, 0, AlinEsquerda, linhas.at(0).at(0));
    const int primeira = std::max(t.largura(0), g.largura(0));
    t.setLargura(0, primeira);
    grdconsulta()->setLargura(0, primeira);
    for (int k = 1; k <= 6; ++k)
        t.setLargura(k, g.largura(2 * k - 1) + g.largura(2 * k));
    EscreveLinha(t, 0, linhas.at(0), [](int col) { return col == 0 ? AlinEsquerda : AlinDireita; });
    for (int i = 1; i < linhas.size(); ++i) {
        t.adicionaLinha();
        EscreveLinha(t, t.linhas() - 1, linhas.at(i), [](int col) { return col == 0 ? AlinEsquerda : AlinDireita; });
    }
    t.setLinhasFixas(1);
    t.setColunasFixas(0);
    t.setCelulaAtual(1, 0);
    t.setEnabled(true);
    t.show();
    t.setFocus();
}

} // namespace qor
