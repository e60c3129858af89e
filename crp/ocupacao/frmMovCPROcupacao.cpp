#include "crp/ocupacao/frmMovCPROcupacao.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/modAuxiliar.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"
#include "mps/ocupacao/MostraDesfecho.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ocupacao;

namespace {

const QString kMascaraData = QStringLiteral("00/00/0000;_");
const QString kCentroFinalPadrao = QStringLiteral("ZZZZZZZZZZZZZZZ");

QString Digitos(const QString& t)
{
    QString r;
    for (const QChar ch : t)
        if (ch.isDigit())
            r += ch;
    return r;
}

} // namespace

QString PerguntaCargaDemandaMrp(const QString& ddmmaaaaFinal)
{
    const QString d = ddmmaaaaFinal.leftJustified(8, QLatin1Char(' ')).left(8);
    return QStringLiteral("Confirma a carga de demanda para o período informado (até ") + d.left(2) +
           QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4) + QStringLiteral(" ) ? \n\r ");
}

frmMovCPROcupacao::frmMovCPROcupacao(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovCPROcupacao"), QStringLiteral("Analise de Ocupação"), pai)
{
    auto data = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(kMascaraData);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        e->installEventFilter(this);
        return e;
    };
    auto centro = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(15);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWW")));
        e->installEventFilter(this);
        return e;
    };
    txtEntregaInicial_ = data("txtEntregaInicial");
    txtEntregaFinal_ = data("txtEntregaFinal");
    txtCentroTrabalhoInicial_ = centro("txtCentroTrabalhoInicial");
    txtCentroTrabalhoFinal_ = centro("txtCentroTrabalhoFinal");
    adicionaFiltro(QStringLiteral("Necessidade Inicial"), txtEntregaInicial_,
                   QStringLiteral("Informe a data de Necessidade inicial. F2 - Consulta Calendário."),
                   [this] { return validaDataInicial(); });
    adicionaFiltro(QStringLiteral("Necessidade Final"), txtEntregaFinal_,
                   QStringLiteral("Informe a data de Necessidade final. F2 - Consulta Calendário."),
                   [this] { return validaDataFinal(); });
    adicionaFiltro(QStringLiteral("Centro de Trabalho Inicial"), txtCentroTrabalhoInicial_,
                   QStringLiteral("Informe o Código do Centro de Trabalho inicial. F2 - Consulta Centros de Trabalho."));
    adicionaFiltro(QStringLiteral("Centro de Trabalho Final"), txtCentroTrabalhoFinal_,
                   QStringLiteral("Informe o código do Centro de Trabalho Final. F2 - Consulta Centros de Trabalho."),
                   [this] { return validaCentroFinal(); });

    cmdRecDemanda_ = adicionaBotao(QStringLiteral("cmdRecDemanda"), QStringLiteral("Carga &Demanda"), QString());
    // The capacity recalculation comes with its own issue: the button stays off.
    cmdRecCapacidade_ =
        adicionaBotao(QStringLiteral("cmdRecCapacidade"), QStringLiteral("Recalcular C&apacidade"), QString(), false);
    cmdRecCapacidade_->setEnabled(false);
    connect(cmdRecDemanda_, &QPushButton::clicked, this, &frmMovCPROcupacao::cmdRecDemanda_Click);
    // So does the report: "&Imprimir" stays off whatever the query enables.
    cmdImprimir()->setEnabled(false);
    cmdImprimir()->installEventFilter(this);

    criaGradeTotais(QStringLiteral("MOD por Turno/Semana"));
    setMinimoLinhasExportacao(2);
    grdconsulta()->setToolTip(
        QStringLiteral("Consultando a ocupação conforme parâmetros solicitados. F2-Copia seleção"));
    grdConsultaT()->setToolTip(QStringLiteral("F2-Copia seleção"));
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    cmdLimpar()->installEventFilter(this);

    limpaFiltros();
}

frmMovCPROcupacao::~frmMovCPROcupacao()
{
    if (popup_)
        popup_->close();
}

QString frmMovCPROcupacao::dataInicial() const { return Digitos(txtEntregaInicial_->text()); }
QString frmMovCPROcupacao::dataFinal() const { return Digitos(txtEntregaFinal_->text()); }

void frmMovCPROcupacao::limpaFiltros()
{
    txtEntregaInicial_->clear();
    txtEntregaFinal_->clear();
    txtCentroTrabalhoInicial_->clear();
    txtCentroTrabalhoFinal_->setText(kCentroFinalPadrao);
}

void frmMovCPROcupacao::expandeAno(QLineEdit* campo)
{
    QString d = Digitos(campo->text());
    if (d.size() == 6) {
        ExpandeAnoData(d);
        campo->setText(d);
    }
}

bool frmMovCPROcupacao::validaDataInicial()
{
    expandeAno(txtEntregaInicial_);
    const QString msg = ConfereDataInicial(dataInicial());
    if (!msg.isEmpty()) {
        plat::MsgBox(msg, plat::Botoes::Ok, plat::Icone::Exclamacao);
        txtEntregaInicial_->setFocus();
        return false;
    }
    txtEntregaInicial_->setText(dataInicial());
    if (!emValidacao())
        txtEntregaFinal_->setText(DataDoCampo(dataInicial())->addDays(30).toString(QStringLiteral("ddMMyyyy")));
    return true;
}

bool frmMovCPROcupacao::validaDataFinal()
{
    expandeAno(txtEntregaFinal_);
    expandeAno(txtEntregaInicial_);
    // A bad initial date is the initial box's message.
    if (!DataDoCampo(dataInicial()) && DataDoCampo(dataFinal())) {
        plat::MsgBox(kMsgDataInvalida, plat::Botoes::Ok, plat::Icone::Exclamacao);
        txtEntregaInicial_->setFocus();
        return false;
    }
    const QString msg = ConferePeriodo(dataInicial(), dataFinal());
    if (!msg.isEmpty()) {
        plat::MsgBox(msg, plat::Botoes::Ok, plat::Icone::Exclamacao);
        txtEntregaFinal_->setFocus();
        return false;
    }
    txtEntregaFinal_->setText(dataFinal());
    return true;
}

bool frmMovCPROcupacao::validaCentroFinal()
{
    if (emValidacao())
        return true;
    if (cmdConsultar()->isEnabled()) {
        cmdConsultar()->setFocus();
    } else {
        plat::MsgBox(kMsgVerifiquePeriodo, plat::Botoes::Ok);
        txtEntregaInicial_->setFocus();
    }
    return false;
}

bool frmMovCPROcupacao::ValidaParametros()
{
    for (QLineEdit* e : {txtCentroTrabalhoInicial_, txtCentroTrabalhoFinal_}) {
        QString t = e->text();
        e->setText(Pad(TiraApostrofo(t), 15));
    }
    if (!validaCampos())
        return false;
    if (txtCentroTrabalhoInicial_->text() > txtCentroTrabalhoFinal_->text()) {
        plat::MsgBox(kMsgCentroInicialMaior, plat::Botoes::Ok, plat::Icone::Exclamacao);
        txtCentroTrabalhoInicial_->setFocus();
        return false;
    }
    return true;
}

void frmMovCPROcupacao::executaConsulta()
{
    Contexto& c = ctx();
    const QVector<Semana> semanas = CortaSemanas(*DataDoCampo(dataInicial()), *DataDoCampo(dataFinal()));
    const Filtros f = FiltrosDosCampos(dataInicial(), dataFinal(), txtCentroTrabalhoInicial_->text(),
                                       txtCentroTrabalhoFinal_->text());
    const QVector<QStringList> linhas = GradeOcupacao(crp::ConsultaOcupacaoMrp(c, f, semanas, FatorOcupacao(c)));
    QVector<int> alinhamentos{AlinEsquerda, AlinCentro};
    while (alinhamentos.size() < linhas.first().size())
        alinhamentos.append(AlinDireita);
    Grade& g = *grdconsulta();
    preparaGrade(g, linhas.first(), alinhamentos);
    for (int i = 1; i < linhas.size(); ++i)
        adicionaLinha(g, linhas.at(i)); // a full grid: the frame keeps what was loaded and says so
    mostraGrade(g);
}

void frmMovCPROcupacao::cmdRecDemanda_Click()
{
    {
        TravaLimparFim trava(this);
        if (!ValidaParametros())
            return;
        if (plat::MsgBox(PerguntaCargaDemandaMrp(dataFinal()), plat::Botoes::SimNao, plat::Icone::Pergunta, QString(),
                         plat::RespNao) != plat::RespSim) {
            plat::MsgBox(kMsgOperacaoCanceladaMrp, plat::Botoes::Ok, plat::Icone::Exclamacao);
            return;
        }
        habilitaDados(false);
        cmdImprimir()->setEnabled(false);
        ResultadoCarga r;
        {
            Ampulheta a;
            r = crp::CarregaDemandaMrp(ctx(), FiltrosDosCampos(dataInicial(), dataFinal(), QString(), QString()).dataFim);
        }
        // The box after the transaction has ended.
        MostraDesfecho(ctx(), r);
        if (r.desfecho == DesfechoCarga::Falha) {
            encerraPrograma();
            return;
        }
    }
    cmdConsultar_Click();
}

void frmMovCPROcupacao::grdconsulta_DblClick(int linha)
{
    const Grade& g = *grdconsulta();
    if (linha <= 0 || g.linha() <= 0 || popup_)
        return;
    const QString sub = g.texto(g.linha(), 0).trimmed();
    if (sub.isEmpty() || sub == QLatin1String("Total") || sub == kMsgSemMovimento)
        return;
    setEnabled(false); // the menu entry 2.1 stays as it is
    PChaveRel = g.texto(g.linha(), 0).left(15);
    SChaveRel = g.texto(g.linha(), 1);
    CChaveRel = g.texto(g.linha(), 3);
    // The shift matrix and the demand items of a subcentre come with their own issues: their
    // buttons stay disabled.
    popup_ = new frmGridSele(ctx(), this, PChaveRel);
    popup_->defineEscVolta(true);
    popup_->show();
}

void frmMovCPROcupacao::retornoDetalhe()
{
    TChaveFim = QStringLiteral("Voltar");
    setEnabled(true);
    cmdLimpar()->setFocus();
}

bool frmMovCPROcupacao::eventFilter(QObject* o, QEvent* e)
{
    if (o == cmdImprimir() && e->type() == QEvent::EnabledChange && cmdImprimir()->isEnabled()) {
        cmdImprimir()->setEnabled(false);
    } else if (e->type() == QEvent::FocusIn && o == cmdLimpar() && TChaveFim == QLatin1String("Voltar")) {
        TChaveFim.clear();
        cmdConsultar_Click();
    } else if (e->type() == QEvent::FocusOut && (o == txtEntregaInicial_ || o == txtEntregaFinal_)) {
        expandeAno(static_cast<QLineEdit*>(o));
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        if (o == txtCentroTrabalhoInicial_ || o == txtCentroTrabalhoFinal_) {
            AbreListaSelecao(ctx(), static_cast<QWidget*>(o), QStringLiteral("Selecione um Centro de Trabalho"),
                             QStringLiteral("SELECT ACTRB_CODIGO AS CODIGO, ACTRB_DESCRICAO AS NOME FROM GRLACTRB WHERE "
                                            "ACTRB_EMPRESA = ") +
                                 SqlTexto(ctx().gEmpresa) + QStringLiteral(" ORDER BY 1 "));
            return true;
        }
        if (o == txtEntregaInicial_ || o == txtEntregaFinal_) {
            AbreCalendario(ctx(), static_cast<QLineEdit*>(o));
            return true;
        }
    }
    return FormConsulta::eventFilter(o, e);
}

} // namespace qor
