#include "mps/ocupacao/frmMovMPSOcupacao.h"

#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/base/modAuxiliar.h"
#include "mps/ocupacao/CapacidadeDiaria.h"
#include "mps/ocupacao/CargaDemanda.h"
#include "mps/ocupacao/MostraDesfecho.h"
#include "mps/ocupacao/frmGridSele.h"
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

// A field right-aligned in w characters; a longer text keeps its last w characters.
QString Direita(const QString& t, int w) { return t.right(w).rightJustified(w, QLatin1Char(' ')); }

} // namespace

frmMovMPSOcupacao::frmMovMPSOcupacao(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSOcupacao"), QStringLiteral("Analise de Ocupação"), pai)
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
    adicionaFiltro(QStringLiteral("Entrega Inicial"), txtEntregaInicial_,
                   QStringLiteral("Informe a data de Entrega inicial. F2 - Consulta Calendário."),
                   [this] { return validaDataInicial(); });
    adicionaFiltro(QStringLiteral("Entrega Final"), txtEntregaFinal_,
                   QStringLiteral("Informe a data de Entrega final. F2 - Consulta Calendário."),
                   [this] { return validaDataFinal(); });
    adicionaFiltro(QStringLiteral("Centro de Trabalho Inicial"), txtCentroTrabalhoInicial_,
                   QStringLiteral("Informe o Código do Centro de Trabalho inicial. F2 - Consulta Centros de Trabalho."));
    adicionaFiltro(QStringLiteral("Centro de Trabalho Final"), txtCentroTrabalhoFinal_,
                   QStringLiteral("Informe o código do Centro de Trabalho Final. F2 - Consulta Centros de Trabalho."),
                   [this] { return validaCentroFinal(); });

    cmdRecDemanda_ = adicionaBotao(QStringLiteral("cmdRecDemanda"), QStringLiteral("Carga &Demanda"), QString());
    cmdRecCapacidade_ =
        adicionaBotao(QStringLiteral("cmdRecCapacidade"), QStringLiteral("Recalcular C&apacidade"), QString());
    connect(cmdRecDemanda_, &QPushButton::clicked, this, &frmMovMPSOcupacao::cmdRecDemanda_Click);
    connect(cmdRecCapacidade_, &QPushButton::clicked, this, &frmMovMPSOcupacao::cmdRecCapacidade_Click);

    criaGradeTotais(QStringLiteral("MOD por Turno/Semana"));
    setMinimoLinhasExportacao(2);
    grdconsulta()->setToolTip(
        QStringLiteral("Consultando a ocupação conforme parâmetros solicitados. F2-Copia seleção"));
    grdConsultaT()->setToolTip(QStringLiteral("F2-Copia seleção"));
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    cmdLimpar()->installEventFilter(this);

    limpaFiltros();
}

frmMovMPSOcupacao::~frmMovMPSOcupacao()
{
    if (popup_)
        popup_->close();
}

QString frmMovMPSOcupacao::dataInicial() const { return Digitos(txtEntregaInicial_->text()); }
QString frmMovMPSOcupacao::dataFinal() const { return Digitos(txtEntregaFinal_->text()); }

void frmMovMPSOcupacao::limpaFiltros()
{
    txtEntregaInicial_->clear();
    txtEntregaFinal_->clear();
    txtCentroTrabalhoInicial_->clear();
    txtCentroTrabalhoFinal_->setText(kCentroFinalPadrao);
}

void frmMovMPSOcupacao::expandeAno(QLineEdit* campo)
{
    QString d = Digitos(campo->text());
    if (d.size() == 6) {
        ExpandeAnoData(d);
        campo->setText(d);
    }
}

bool frmMovMPSOcupacao::validaDataInicial()
{
    expandeAno(txtEntregaInicial_);
    const QString msg = ConfereDataInicial(dataInicial());
    if (!msg.isEmpty()) {
        plat::MsgBox(msg, plat::Botoes::Ok, plat::Icone::Exclamacao);
        if (!emValidacao())
            txtEntregaInicial_->setFocus();
        return false;
    }
    txtEntregaInicial_->setText(dataInicial());
    if (!emValidacao()) {
        const QDate ini = *DataDoCampo(dataInicial());
        txtEntregaFinal_->setText(ini.addDays(30).toString(QStringLiteral("ddMMyyyy")));
    }
    return true;
}

bool frmMovMPSOcupacao::validaDataFinal()
{
    expandeAno(txtEntregaFinal_);
    expandeAno(txtEntregaInicial_);
    const QString msg = ConferePeriodo(dataInicial(), dataFinal());
    if (!msg.isEmpty()) {
        plat::MsgBox(msg, plat::Botoes::Ok, plat::Icone::Exclamacao);
        if (!emValidacao())
            txtEntregaFinal_->setFocus();
        return false;
    }
    txtEntregaFinal_->setText(dataFinal());
    return true;
}

bool frmMovMPSOcupacao::validaCentroFinal()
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

bool frmMovMPSOcupacao::ValidaFiltros()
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

void frmMovMPSOcupacao::executaConsulta()
{
    Contexto& c = ctx();
    const double fator = FatorOcupacao(c);
    MostraFalhas(c);
    const QDate ini = *DataDoCampo(dataInicial());
    const QDate fim = *DataDoCampo(dataFinal());
    semanas_ = CortaSemanas(ini, fim);
    filtros_ = FiltrosDosCampos(dataInicial(), dataFinal(), txtCentroTrabalhoInicial_->text(),
                                txtCentroTrabalhoFinal_->text());

    const ResultadoOcupacao consulta = ConsultaOcupacao(c, filtros_, semanas_, fator);
    const QVector<QStringList> linhas = GradeOcupacao(consulta);
    QVector<int> alinhamentos{AlinEsquerda, AlinCentro};
    while (alinhamentos.size() < linhas.first().size())
        alinhamentos.append(AlinDireita);
    Grade& g = *grdconsulta();
    preparaGrade(g, linhas.first(), alinhamentos);
    try {
        for (int i = 1; i < linhas.size(); ++i)
            adicionaLinha(g, linhas.at(i));
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    }
    mostraGrade(g);
    carregaMODTurnos(consulta);
}

void frmMovMPSOcupacao::carregaMODTurnos(const ResultadoOcupacao& consulta)
{
    Grade& t = *grdConsultaT();
    try {
        const QVector<QStringList> linhas = GradeMOD(CarregaMOD(ctx(), filtros_, consulta), semanas_);
        QVector<int> alinhamentos{AlinEsquerda};
        while (alinhamentos.size() < linhas.first().size())
            alinhamentos.append(AlinDireita);
        preparaGrade(t, linhas.first(), alinhamentos);
        // Column 0 as wide as the result grid's first four columns together.
        const Grade& g = *grdconsulta();
        int largura = 0;
        for (int c = 0; c < 4 && c < g.colunas(); ++c)
            largura += g.largura(c);
        t.setLargura(0, largura);
        for (int i = 1; i < linhas.size(); ++i)
            adicionaLinha(t, linhas.at(i));
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    }
    mostraGrade(t);
}

bool frmMovMPSOcupacao::confirma(const QString& pergunta)
{
    if (plat::MsgBox(pergunta, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao) ==
        plat::RespSim)
        return true;
    plat::MsgBox(kMsgOperacaoCancelada, plat::Botoes::Ok, plat::Icone::Exclamacao);
    return false;
}

void frmMovMPSOcupacao::cmdRecCapacidade_Click()
{
    TravaLimparFim trava(this);
    if (!ValidaFiltros() || !confirma(kPerguntaRecalculoCapacidade))
        return;
    habilitaDados(false);
    capacidade::Resultado r;
    {
        Ampulheta a;
        const Filtros f = FiltrosDosCampos(dataInicial(), dataFinal(), txtCentroTrabalhoInicial_->text(),
                                           txtCentroTrabalhoFinal_->text());
        r = capacidade::RecalculaCapacidade(ctx(), {f.dataIni, f.dataFim, f.centroIni, f.centroFim, QString()});
    }
    capacidade::MostraDesfecho(ctx(), r);
    if (r.desfecho == capacidade::Desfecho::Falha) {
        encerraPrograma();
        return;
    }
    cmdConsultar_Click();
}

void frmMovMPSOcupacao::cmdRecDemanda_Click()
{
    TravaLimparFim trava(this);
    if (!ValidaFiltros() || !confirma(kPerguntaCargaDemanda))
        return;
    habilitaDados(false);
    ResultadoCarga r;
    {
        Ampulheta a;
        const Filtros f = FiltrosDosCampos(dataInicial(), dataFinal(), QString(), QString());
        r = RecarregaDemanda(ctx(), f.dataIni, f.dataFim);
    }
    MostraDesfecho(ctx(), r);
    if (r.desfecho == DesfechoCarga::Falha) {
        encerraPrograma();
        return;
    }
    cmdConsultar_Click();
}

void frmMovMPSOcupacao::grdconsulta_DblClick(int linha)
{
    const Grade& g = *grdconsulta();
    if (linha <= 0 || g.linha() <= 0 || popup_)
        return;
    const QString sub = g.texto(g.linha(), 0).trimmed();
    if (sub.isEmpty() || sub == QLatin1String("Total") || sub == kMsgSemMovimento)
        return;
    setEnabled(false);
    PChaveRel = g.texto(g.linha(), 0).left(15);
    SChaveRel = g.texto(g.linha(), 1);
    TChaveRel = g.texto(g.linha(), 2);
    CChaveRel = g.texto(g.linha(), 3);
    QChaveRel = g.texto(g.linha(), g.colunas() - 1);
    // The shift matrix and the demand items of a subcentre are not part of this program yet:
    // their buttons stay disabled.
    popup_ = new frmGridSele(ctx(), this, PChaveRel);
    popup_->show();
}

void frmMovMPSOcupacao::retornoDetalhe()
{
    TChaveFim = QStringLiteral("Voltar");
    setEnabled(true);
    cmdLimpar()->setFocus();
}

void frmMovMPSOcupacao::teclaF2(QLineEdit* campo)
{
    if (campo == txtCentroTrabalhoInicial_ || campo == txtCentroTrabalhoFinal_) {
        AbreListaSelecao(ctx(), campo, QStringLiteral("Selecione um Centro de Trabalho"),
                         QStringLiteral("SELECT ACTRB_CODIGO AS CODIGO, ACTRB_DESCRICAO AS NOME FROM GRLACTRB WHERE "
                                        "ACTRB_EMPRESA = ") +
                             SqlTexto(ctx().gEmpresa) + QStringLiteral(" ORDER BY 1 "));
        return;
    }
    AbreCalendario(ctx(), campo);
}

bool frmMovMPSOcupacao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == cmdLimpar() && TChaveFim == QLatin1String("Voltar")) {
        TChaveFim.clear();
        cmdConsultar_Click();
    } else if (e->type() == QEvent::FocusOut && (o == txtEntregaInicial_ || o == txtEntregaFinal_)) {
        expandeAno(static_cast<QLineEdit*>(o));
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        for (QLineEdit* campo :
             {txtEntregaInicial_, txtEntregaFinal_, txtCentroTrabalhoInicial_, txtCentroTrabalhoFinal_})
            if (o == campo) {
                teclaF2(campo);
                return true;
            }
    }
    return FormConsulta::eventFilter(o, e);
}

// ------------------------------------------------------------------------------------ report

void frmMovMPSOcupacao::imprime()
{
    Relatorio rel(ctx());
    if (!rel.inicia(plat::Paisagem, this))
        return;
    setFocus();
    habilitaDados(false);
    Ampulheta a;

    const Grade& g = *grdconsulta();
    const Grade& t = *grdConsultaT();
    const int n = static_cast<int>(semanas_.size());
    static const int colSemana[] = {65, 80, 95, 110, 125};
    static const int colTitulo[] = {64, 79, 94, 109, 124};

    rel.defineCabecalho([&](Relatorio& r) {
        r.cabecalhoPadrao(kCaptionMenuOcupacao, QStringLiteral("ANALISE DE OCUPAÇÃO"));
        r.proximaLinha();
        const QString ini = dataInicial(), fim = dataFinal();
        QString periodo;
        if (!ini.isEmpty() && !fim.isEmpty())
            periodo = QStringLiteral("ENTREGA DE: ") + DataBarras(DataSql(ini)) + QStringLiteral(" ATÉ ") + DataBarras(DataSql(fim));
        else if (!ini.isEmpty())
            periodo = QStringLiteral("ENTREGA A PARTIR DE: ") + DataBarras(DataSql(ini));
        else if (!fim.isEmpty())
            periodo = QStringLiteral("ENTREGA ATÉ: ") + DataBarras(DataSql(fim));
        else
            periodo = QStringLiteral("ENTREGA : TODAS ");
        r.escreve(1, periodo);
        r.escreve(43, QStringLiteral("CENTRO DE TRABALHO DE : ") + txtCentroTrabalhoInicial_->text() +
                          QStringLiteral(" ATÉ ") + txtCentroTrabalhoFinal_->text() + QStringLiteral(" "));
        r.proximaLinha(2);
        r.escreve(1, QStringLiteral("SUBCENTRO                 MOD CAPACIDADE DISP.          DEMANDA"));
        for (int k = 0; k < std::min(n, 5); ++k)
            r.escreve(colTitulo[k], QStringLiteral("     SEMANA ") + Direita(QString::number(semanas_[k].numero), 3));
        r.escreve(139, QStringLiteral("        DIFERENÇA"));
        r.proximaLinha();
        if (n > 5) {
            for (int k = 5; k < n; ++k)
                r.escreve(colTitulo[k - 5],
                          QStringLiteral("     SEMANA ") + Direita(QString::number(semanas_[k].numero), 3));
            r.escreve(139, QStringLiteral("  "));
            r.proximaLinha();
        }
        r.linhaHorizontal();
        r.setContador(n > 5 ? 10 : 9);
    });

    // Result rows.
    for (int i = 1; i < g.linhas(); ++i) {
        rel.iniciaLinha(3);
        const bool semMov = g.texto(i, 0) == kMsgSemMovimento;
        rel.escreve(1, g.texto(i, 0));
        if (!semMov) {
            rel.escreve(23, Direita(g.texto(i, 1), 7));
            rel.escreve(31, Direita(g.texto(i, 2), 16));
            rel.escreve(48, Direita(g.texto(i, 3), 16));
            for (int k = 0; k < std::min(n, 5); ++k)
                rel.escreve(colSemana[k], Direita(g.texto(i, 4 + k), 14));
            rel.escreve(140, Direita(g.texto(i, 4 + n), 16));
        }
        rel.proximaLinha();
        if (n > 5) {
            if (!semMov)
                for (int k = 5; k < n; ++k)
                    rel.escreve(colSemana[k - 5], Direita(g.texto(i, 4 + k), 14));
            rel.escreve(140, QStringLiteral(" "));
            rel.proximaLinha();
        }
    }

    // Headcount section.
    rel.iniciaLinha(5);
    rel.proximaLinha(3);
    rel.escreve(1, QStringLiteral("MOD por Turno/Semana"));
    rel.proximaLinha();
    for (int i = 1; i < t.linhas(); ++i) {
        rel.iniciaLinha(2);
        rel.escreve(1, t.texto(i, 0));
        for (int k = 0; k < n; ++k) {
            if (k == 5) {
                rel.escreve(140, QStringLiteral(" "));
                rel.proximaLinha();
            }
            rel.escreve(colSemana[k % 5], Direita(t.texto(i, 1 + k), 14));
        }
        rel.escreve(140, QStringLiteral(" "));
        rel.proximaLinha();
    }
    rel.fonteNormal();
    FimImpressao(rel);
    habilitaDados(true);
    cmdFim()->setFocus();
}

} // namespace qor
