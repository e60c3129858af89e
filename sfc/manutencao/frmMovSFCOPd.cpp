#include "sfc/manutencao/frmMovSFCOPd.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/JanelaPrincipal.h"
#include "platform/Db.h"
#include "sfc/manutencao/frmGridSel1.h"
#include "sfc/manutencao/frmMovSFCAnO.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace ManutencaoOP;

namespace {

const QString kMsgFaixaAplicacao =
    QStringLiteral("O código da Aplicação inicial deverá ser menor ou igual ao final. Verifique e corrija");
const QString kMsgFaixaItem = QStringLiteral("O código do Item inicial deverá ser menor ou igual ao final. Verifique e corrija");
const QString kMsgStatus = QStringLiteral("Pelo menos uma opção deverá ser escolhida");
const QString kMsgDataFinal = QStringLiteral("Data final deve ser maior ou igual a data inicial");

FonteConsulta Aplicacoes()
{
    return Fonte::lista(QStringLiteral("Selecione uma Aplicação"), [](Contexto& c) { return SqlAplicacoesComOP(c); });
}

FonteConsulta Itens()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        f.ctx().gTituloConsulta = QStringLiteral("Selecione um Código de Item");
        AbreBuscaItem(f.ctx(), &f, true, {{ParOP, 0}});
        if (e)
            e->setFocus();
    });
}

FiltroConsulta DataInicial(const QString& nome, const QString& rotulo, const QString& dica)
{
    return FiltroConsulta::data(nome, rotulo, dica).f2(Fonte::calendario()).valida([nome](FormConsulta& f) {
        return ValidaDataFiltro(f.caixa(nome));
    });
}

FiltroConsulta DataFinal(const QString& nome, const QString& inicial, const QString& dica)
{
    return FiltroConsulta::data(nome, {}, dica).f2(Fonte::calendario()).valida([nome, inicial](FormConsulta& f) {
        return ValidaDataFinalFiltro(f.caixa(inicial), f.caixa(nome), kMsgDataInvalidaFormato, kMsgDataFinal);
    });
}

// Codes lose their apostrophes and take their column's width.
void NormalizaCodigo(QLineEdit* e, int largura)
{
    QString t = e->text();
    TiraApostrofo(t);
    e->setText(Pad(t, largura));
}

QString Chave(const LinhaConsulta& l, const QString& campo) { return l.texto(campo).trimmed(); }

} // namespace

frmMovSFCOPd::frmMovSFCOPd(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovSFCOPd"), QStringLiteral("Altera Ordens de Produção"), pai)
{
    resize(1000, 640);
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::texto(QStringLiteral("txtAplicaçãoInicial"), QStringLiteral("Aplicação"), kLargAplicacao,
                              QStringLiteral("Informe a Aplicação inicial. F2 - Consulta Aplicações."))
            .f2(Aplicacoes()),
        FiltroConsulta::texto(QStringLiteral("txtAplicaçãoFinal"), {}, kLargAplicacao,
                              QStringLiteral("Informe a Aplicação final. F2 - Consulta Aplicações."))
            .valorInicial(QString(kLargAplicacao, QLatin1Char('Z')))
            .f2(Aplicacoes()),
        FiltroConsulta::texto(QStringLiteral("txtCódigoItemInicial"), QStringLiteral("Código de Itens"), kLargItem,
                              QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens."))
            .f2(Itens()),
        FiltroConsulta::texto(QStringLiteral("txtCódigoItemFinal"), {}, kLargItem,
                              QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens."))
            .valorInicial(QString(kLargItem, QLatin1Char('Z')))
            .f2(Itens()),
        DataInicial(QStringLiteral("txtEntregaInicial"), QStringLiteral("Início da OP"),
                    QStringLiteral("Informe a data de início da OP. F2 - Consulta Calendário.")),
        DataFinal(QStringLiteral("txtEntregaFinal"), QStringLiteral("txtEntregaInicial"),
                  QStringLiteral("Informe a data de início da OP. F2 - Consulta Calendário.")),
        DataInicial(QStringLiteral("txtNecessidadeInicial"), QStringLiteral("Necessidade da OP"),
                    QStringLiteral("Informe a data de necessidade da OP inicial. F2 - Consulta Calendário.")),
        DataFinal(QStringLiteral("txtNecessidadeFinal"), QStringLiteral("txtNecessidadeInicial"),
                  QStringLiteral("Informe a data de necessidade da OP final. F2 - Consulta Calendário.")),
    };
    d.validaFiltros = [this](FormConsulta&) { return ValidaParametros(); };
    d.sql = [this](Contexto& c, const ValoresFiltro&) { return SqlListaOrdens(c, filtro()); };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("APLICACAO")),
        ColunaConsulta::texto(QStringLiteral("OP"), QStringLiteral("OP")),
        ColunaConsulta::texto(QStringLiteral("ST"), QStringLiteral("Processo"), AlinCentro).comNome(QStringLiteral("ST")).texto(
            [](const LinhaConsulta& l) -> QString { return StatusOP(l.texto(QStringLiteral("Processo")), l.texto(QStringLiteral("Encerrada"))); }),
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("COD_ITEM")),
        ColunaConsulta::data(QStringLiteral("Data Início"), QStringLiteral("DataIni")).ordenadaPor(QStringLiteral("ChaveInicio"), true),
        ColunaConsulta::texto(QStringLiteral("Hora Início"), QStringLiteral("HoraIni"), AlinCentro)
            .texto([](const LinhaConsulta& l) -> QString { return HoraTela(l.texto(QStringLiteral("HoraIni"))); })
            .ordenadaPor(QStringLiteral("ChaveHora"), true),
        ColunaConsulta::data(QStringLiteral("Necessidade"), QStringLiteral("Necessidade"))
            .ordenadaPor(QStringLiteral("ChaveNecessidade")),
        ColunaConsulta::numero(QStringLiteral("Qtd. Prevista"), QStringLiteral("PRODUZIR"), 3)
            .ordenadaPor(QStringLiteral("ChavePrevista")),
        ColunaConsulta::numero(QStringLiteral("Qtd. Realizada"), QStringLiteral("PRODUZIDA"), 3)
            .ordenadaPor(QStringLiteral("ChaveRealizada")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("DESCITEM")),
        ColunaConsulta::chave(QStringLiteral("DataIni")).comNome(QStringLiteral("ChaveInicio")).texto([](const LinhaConsulta& l) -> QString {
            return Chave(l, QStringLiteral("DataIni")) + l.texto(QStringLiteral("HoraIni")).left(4);
        }),
        ColunaConsulta::chave(QStringLiteral("HoraIni")).comNome(QStringLiteral("ChaveHora")).texto([](const LinhaConsulta& l) -> QString {
            return l.texto(QStringLiteral("HoraIni")).left(4) + Chave(l, QStringLiteral("DataIni"));
        }),
        ColunaConsulta::chave(QStringLiteral("Necessidade")).comNome(QStringLiteral("ChaveNecessidade")),
        ColunaConsulta::chave(QStringLiteral("PRODUZIR")).comNome(QStringLiteral("ChavePrevista")).texto([](const LinhaConsulta& l) {
            return ChaveNumero(l.numero(QStringLiteral("PRODUZIR")), 3);
        }),
        ColunaConsulta::chave(QStringLiteral("PRODUZIDA")).comNome(QStringLiteral("ChaveRealizada")).texto([](const LinhaConsulta& l) {
            return ChaveNumero(l.numero(QStringLiteral("PRODUZIDA")), 3);
        }),
    };
    d.porLinha = [](FormConsulta& f, const LinhaConsulta&) {
        Grade& g = *f.grdconsulta();
        g.setNegrito(g.linhas() - 1, 0, true);
        g.setNegrito(g.linhas() - 1, 1, true);
    };
    d.completaGrade = [this](FormConsulta&, Grade& g) {
        if (chkExplode->isChecked() && listou())
            insereDerivadas(g);
    };
    // Header clicks sort only outside the Explode mode (connected below).
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Selecione a OP para opções de consulta. Selecione a coluna para ordenação. F2-Copia seleção");
    d.colunaElastica = QStringLiteral("DESCITEM");
    d.minimoExportacao = 2;
    declara(std::move(d));

    // The status boxes and "Explode OP" beside the filters.
    auto* status = new QGroupBox(QStringLiteral("Status da OP"), this);
    status->setObjectName(QStringLiteral("fraStatus"));
    auto* vs = new QVBoxLayout(status);
    const QString legendas[2] = {QStringLiteral("Abertas"), QStringLiteral("Em Processo")};
    for (int i = 0; i < 2; ++i) {
        chkTipoRec[i] = new QCheckBox(legendas[i], status);
        chkTipoRec[i]->setObjectName(QStringLiteral("chkTipoRec%1").arg(i));
        chkTipoRec[i]->setChecked(true);
        vs->addWidget(chkTipoRec[i]);
        campo(chkTipoRec[i], QStringLiteral("Informe o(s) status da Op a consultar"));
        connect(chkTipoRec[i], &QCheckBox::clicked, this, [this, i] { chkTipoRec_Click(i); });
    }
    chkExplode = new QCheckBox(QStringLiteral("Explode OP"), this);
    chkExplode->setObjectName(QStringLiteral("chkExplode"));
    campo(chkExplode, QStringLiteral("Selecione para consultar as OPs dependentes"));
    connect(chkExplode, &QCheckBox::clicked, this, &frmMovSFCOPd::chkExplode_Click);
    const int colunaStatus = filtros()->columnCount();
    filtros()->addWidget(status, 0, colunaStatus, 3, 1, Qt::AlignTop);
    filtros()->addWidget(chkExplode, 0, colunaStatus + 1, Qt::AlignTop);
    filtros()->setColumnStretch(colunaStatus - 1, 0);
    filtros()->setColumnStretch(colunaStatus + 2, 1);

    cmdAlteraQtd = adicionaBotao(QStringLiteral("cmdAlteraQtd"), QStringLiteral("&Alterar Qtd. da OP"),
                                 QStringLiteral("Alterar quantidade da OP destacada no grid."), false);
    cmdAlteraQtd->setEnabled(false);
    cmdAntecipa = adicionaBotao(QStringLiteral("cmdAntecipa"), QStringLiteral("&Alterar Datas por Faixa"),
                                QStringLiteral("Atualizar datas de início da OPs por faixa."));
    connect(cmdAntecipa, &QPushButton::clicked, this, &frmMovSFCOPd::cmdAntecipa_Click);
    // The printed list comes with its report.
    desligaBotao(cmdImprimir());

    connect(grdconsulta(), &Grade::cliqueCabecalho, this, [this](int coluna) {
        if (!chkExplode->isChecked())
            grdconsulta_Click(coluna);
    });
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
}

ManutencaoOP::FiltroLista frmMovSFCOPd::filtro() const
{
    const ValoresFiltro v = valores();
    FiltroLista f;
    f.aplicacaoIni = Pad(v[QStringLiteral("txtAplicaçãoInicial")], kLargAplicacao);
    f.aplicacaoFim = Pad(v[QStringLiteral("txtAplicaçãoFinal")], kLargAplicacao);
    f.itemIni = Pad(v[QStringLiteral("txtCódigoItemInicial")], kLargItem);
    f.itemFim = Pad(v[QStringLiteral("txtCódigoItemFinal")], kLargItem);
    f.inicioIni = v[QStringLiteral("txtEntregaInicial")];
    f.inicioFim = v[QStringLiteral("txtEntregaFinal")];
    f.necessidadeIni = v[QStringLiteral("txtNecessidadeInicial")];
    f.necessidadeFim = v[QStringLiteral("txtNecessidadeFinal")];
    f.abertas = chkTipoRec[0]->isChecked();
    f.emProcesso = chkTipoRec[1]->isChecked();
    return f;
}

bool frmMovSFCOPd::ValidaParametros()
{
    QLineEdit* aplIni = caixa(QStringLiteral("txtAplicaçãoInicial"));
    QLineEdit* aplFim = caixa(QStringLiteral("txtAplicaçãoFinal"));
    QLineEdit* itemIni = caixa(QStringLiteral("txtCódigoItemInicial"));
    QLineEdit* itemFim = caixa(QStringLiteral("txtCódigoItemFinal"));
    NormalizaCodigo(aplIni, kLargAplicacao);
    NormalizaCodigo(aplFim, kLargAplicacao);
    NormalizaCodigo(itemIni, kLargItem);
    NormalizaCodigo(itemFim, kLargItem);
    if (aplIni->text() > aplFim->text()) {
        Aviso(kMsgFaixaAplicacao);
        aplFim->setFocus();
        return false;
    }
    if (itemIni->text() > itemFim->text()) {
        Aviso(kMsgFaixaItem);
        itemFim->setFocus();
        return false;
    }
    // The date boxes' Enter checks in validation mode, then the status boxes.
    return validaCampos() && checaStatus();
}

bool frmMovSFCOPd::checaStatus()
{
    if (!chkTipoRec[0]->isChecked() && !chkTipoRec[1]->isChecked()) {
        Aviso(kMsgStatus);
        chkTipoRec[0]->setFocus();
        return false;
    }
    return true;
}

void frmMovSFCOPd::chkTipoRec_Click(int)
{
    if (checaStatus() && listou() && cmdConsultar()->isEnabled())
        cmdConsultar_Click();
}

void frmMovSFCOPd::chkExplode_Click()
{
    if (listou() && cmdConsultar()->isEnabled())
        cmdConsultar_Click();
}

void frmMovSFCOPd::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    chkTipoRec[0]->setChecked(true);
    chkTipoRec[1]->setChecked(true);
    chkExplode->setChecked(false);
    cmdAlteraQtd->setEnabled(false);
    // The dates first: the codes keep their full range most of the time.
    QMetaObject::invokeMethod(this, [this] { caixa(QStringLiteral("txtEntregaInicial"))->setFocus(); }, Qt::QueuedConnection);
}

void frmMovSFCOPd::insereDerivadas(Grade& g)
{
    // The generated orders of every listed order in one statement, grouped by their first order.
    QHash<QString, QVector<QStringList>> derivadas;
    for (auto rs = ctx().bd().consulta(SqlDerivadas(ctx(), filtro())); !rs.eof(); rs.proximo()) {
        const LinhaConsulta l(ctx(), rs);
        QStringList cel{QString(),
                        l.texto(QStringLiteral("OP")),
                        StatusOP(l.texto(QStringLiteral("Processo")), l.texto(QStringLiteral("Encerrada"))),
                        l.texto(QStringLiteral("COD_ITEM")),
                        DataBarras(Chave(l, QStringLiteral("DataIni"))),
                        HoraTela(l.texto(QStringLiteral("HoraIni"))),
                        DataBarras(Chave(l, QStringLiteral("Necessidade"))),
                        NumeroTela(l.numero(QStringLiteral("PRODUZIR")), 2),
                        NumeroTela(l.numero(QStringLiteral("PRODUZIDA")), 2),
                        l.texto(QStringLiteral("DESCITEM"))};
        while (cel.size() < g.colunas())
            cel << QString();
        derivadas[Chave(l, QStringLiteral("OPORIGEM"))].append(cel);
    }
    if (derivadas.isEmpty())
        return;
    // The listed rows again, each followed by its generated orders and a separator row.
    QVector<QStringList> ordens;
    for (int r = 1; r < g.linhas(); ++r) {
        QStringList cel;
        for (int col = 0; col < g.colunas(); ++col)
            cel << g.texto(r, col);
        ordens.append(cel);
    }
    const auto& colunas = definicao()->colunas;
    auto acrescenta = [&](const QStringList& cel, bool negrito) {
        g.adicionaLinha(cel);
        const int r = g.linhas() - 1;
        for (int col = 0; col < colunas.size(); ++col) {
            if (colunas[col].oculta)
                continue;
            AjustaCelula(g, r, col, colunas[col].alinhamento, SemBrancosFim(cel.value(col)) + QLatin1Char(' '));
        }
        g.setNegrito(r, 0, negrito);
        g.setNegrito(r, 1, negrito);
    };
    g.setLinhas(1);
    for (const QStringList& o : ordens) {
        acrescenta(o, true);
        const auto it = derivadas.constFind(o.value(1).trimmed());
        if (it == derivadas.constEnd())
            continue;
        for (const QStringList& d : *it)
            acrescenta(d, false);
        acrescenta(QStringList(), false);
    }
}

bool frmMovSFCOPd::eventFilter(QObject* o, QEvent* e)
{
    const bool r = FormConsulta::eventFilter(o, e);
    // In the Explode mode the grid's hint says so.
    if (o == grdconsulta() && e->type() == QEvent::FocusIn && chkExplode->isChecked())
        GanhaFoco(grdconsulta(), QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a OP para opções de "
                                                "consulta. F2-Copia seleção"));
    return r;
}

bool frmMovSFCOPd::linhaDeOrdem(int linha) const
{
    if (linha <= 0 || linha >= grdconsulta()->linhas())
        return false;
    const QString c0 = grdconsulta()->texto(linha, 0).trimmed();
    return !c0.isEmpty() && c0 != kMsgSemMovimento && !grdconsulta()->texto(linha, 1).trimmed().isEmpty();
}

void frmMovSFCOPd::habilitaEntradaMenu(bool sim)
{
    if (auto* j = qobject_cast<JanelaPrincipal*>(window()))
        if (QAction* a = j->entradaDoForm(nome()))
            a->setEnabled(sim);
}

void frmMovSFCOPd::grdconsulta_DblClick(int linha)
{
    if (!linhaDeOrdem(linha) || popup_)
        return;
    setEnabled(false);
    habilitaEntradaMenu(false);
    popup_ = new frmGridSel1(ctx(), Pad(grdconsulta()->texto(linha, 1).trimmed(), kLargOP));
    popup_->setAttribute(Qt::WA_DeleteOnClose);
    // "&Voltar" and Esc: the list and its menu entry enabled again, the list as it was.
    connect(popup_, &FormBase::fechou, this, [this] {
        setEnabled(true);
        habilitaEntradaMenu(true);
    });
    popup_->show();
    popup_->activateWindow();
}

void frmMovSFCOPd::cmdAntecipa_Click()
{
    if (!ValidaParametros())
        return;
    const FiltroLista f = filtro();
    OrigemAlteracao o;
    o.daLista = true;
    o.lista = f;
    o.inicioIni = f.inicioIni;
    o.inicioFim = f.inicioFim;
    abreDetalhe(new frmMovSFCAnO(ctx(), o), true);
}

} // namespace qor
