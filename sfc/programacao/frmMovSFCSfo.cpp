#include "sfc/programacao/frmMovSFCSfo.h"

#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/programacao/GravaProgramacao.h"
#include "sfc/programacao/Saldo.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qor {

using namespace sfc;

namespace {

const QColor kVermelho(255, 0, 0);
const QColor kVerde(0, 255, 0);

const QString kDicaSemana = QStringLiteral(
    "Informe o número da semana e o ano. F2 - Consulta Semanas. F3 - Consulta Semanas com Saldo para o subcentro "
    "informado.");
const QString kDicaMes =
    QStringLiteral("Informe o mês e o ano. F2 - Consulta Meses. F3 - Consulta Meses com Saldo para o subcentro informado.");

QLabel* Legenda(QWidget* pai, const QColor& cor)
{
    auto* l = new QLabel(pai);
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(cor.name()));
    return l;
}

QString Direita(const QString& t, int w) { return t.right(w).rightJustified(w, QLatin1Char(' ')); }

} // namespace

frmMovSFCSfo::frmMovSFCSfo(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovSFCSfo"), QStringLiteral("Programação da Produção por Operação no Subcentro"),
                   pai)
{
    auto* frame1 = new QGroupBox(QStringLiteral("Período"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    optPeriodo0_ = new QRadioButton(QStringLiteral("Semana"), frame1);
    optPeriodo0_->setObjectName(QStringLiteral("optPeriodo0"));
    optPeriodo1_ = new QRadioButton(QStringLiteral("Mês"), frame1);
    optPeriodo1_->setObjectName(QStringLiteral("optPeriodo1"));
    optPeriodo0_->setChecked(true);
    auto* lf = new QHBoxLayout(frame1);
    lf->addWidget(optPeriodo0_);
    lf->addWidget(optPeriodo1_);

    txtPeriodoIni_ = new QLineEdit(this);
    txtPeriodoIni_->setObjectName(QStringLiteral("txtPeriodoIni"));
    txtPeriodoIni_->setMaxLength(7);
    txtPeriodoIni_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00000")) + 12);
    txtPeriodoIni_->installEventFilter(this);
    txtSubCentro_ = new QLineEdit(this);
    txtSubCentro_->setObjectName(QStringLiteral("txtSubCentro"));
    txtSubCentro_->setMaxLength(15);
    txtSubCentro_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWW")));
    txtSubCentro_->installEventFilter(this);

    QGridLayout* f = filtros();
    f->addWidget(frame1, 0, 0, 1, 2);
    const int base = f->rowCount();
    adicionaFiltro(QStringLiteral("Semana"), txtPeriodoIni_, kDicaSemana, [this] { return validaPeriodo(); });
    adicionaFiltro(QStringLiteral("Subcentro"), txtSubCentro_,
                   QStringLiteral("Informe o código do Subcentro. F2 - Consulte Subcentros com OPs programadas para o "
                                  "período informado"),
                   [this] { return validaSubcentro(); });
    lblPeriodo_ = qobject_cast<QLabel*>(f->itemAtPosition(base, 0)->widget());
    lblPeriodo_->setObjectName(QStringLiteral("lblPeríodo"));
    if (auto* l = qobject_cast<QLabel*>(f->itemAtPosition(base + 1, 0)->widget()))
        l->setObjectName(QStringLiteral("lblCommodityCode"));

    auto check = [this](const char* nome, const char* texto, bool marcado) {
        auto* b = new QCheckBox(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setChecked(marcado);
        return b;
    };
    chkAntecipa_ = check("chkAntecipa", "Antecipar a Data Previstas da OP", false);
    chkSemanaHoje_ = check("chkSemanaHoje", "Período Integral (Período Atual)", true);
    chkOrdena_ = check("chkOrdena", "Ordena por Seqüência de Produção", true);
    chkOPProducao_ = check("chkOPProducao", "Mostra OPs em Produção", false);
    // Operations waiting for other subcentres always count their wait.
    chkTempoOperacaoP_ = check("chkTempoOperacaoP", "Tempo em operações precedentes em outros Subcentros", true);
    chkTempoOperacaoP_->setVisible(false);
    auto* opcoes = new QGridLayout;
    opcoes->addWidget(chkAntecipa_, 0, 0);
    opcoes->addWidget(chkSemanaHoje_, 0, 1);
    opcoes->addWidget(chkOrdena_, 1, 0);
    opcoes->addWidget(chkOPProducao_, 1, 1);
    f->addLayout(opcoes, 0, 2, 3, 1);

    auto* saldo = new QHBoxLayout;
    auto* label2 = new QLabel(QStringLiteral("Saldo Anterior"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    lblSaldoAnterior_ = new QLabel(QStringLiteral("0"), this);
    lblSaldoAnterior_->setObjectName(QStringLiteral("lblSaldoAnterior"));
    lblSaldoAnterior_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSaldoAnterior_->setFrameShape(QFrame::Box);
    lblSaldoAnterior_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.000.000,00")) + 12);
    saldo->addWidget(label2);
    saldo->addWidget(lblSaldoAnterior_);
    saldo->addSpacing(24);
    auto* label3 = new QLabel(QStringLiteral("Operações dependentes de outros SBCT"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    auto* label1 = new QLabel(QStringLiteral("Demanda não atendida"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QLabel* shape1 = Legenda(this, kVerde);
    shape1->setObjectName(QStringLiteral("Shape1"));
    QLabel* descritivo = Legenda(this, kVermelho);
    descritivo->setObjectName(QStringLiteral("xDescritivo"));
    saldo->addWidget(shape1);
    saldo->addWidget(label3);
    saldo->addSpacing(12);
    saldo->addWidget(descritivo);
    saldo->addWidget(label1);
    saldo->addStretch();
    f->addLayout(saldo, f->rowCount(), 0, 1, 3);

    cmdAntecipa_ = adicionaBotao(QStringLiteral("cmdAntecipa"), QStringLiteral("Alterar &Datas de OPs por Faixa"),
                                 QStringLiteral("Atualizar datas de início da OPs por faixa."));
    cmdAjustaData_ = adicionaBotao(QStringLiteral("cmdAjustaData"), QStringLiteral("&Alterar Data e Hora Inicial das Operações"),
                                   QStringLiteral("Altera a data e hora de início da Ordem de Produção conforme sugestão."));
    connect(cmdAjustaData_, &QPushButton::clicked, this, &frmMovSFCSfo::cmdAjustaData_Click);
    cmdConsultar()->setToolTip(QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
    cmdLimpar()->setToolTip(QStringLiteral("Cancelar a operação em andamento"));
    cmdFim()->setToolTip(QStringLiteral("Termina o programa"));
    QObject::disconnect(cmdConsultar(), &QPushButton::clicked, nullptr, nullptr);
    connect(cmdConsultar(), &QPushButton::clicked, this, &frmMovSFCSfo::consulta);
    cmdConsultar()->installEventFilter(this);

    setMinimoLinhasExportacao(2);
    grdconsulta()->setToolTip(QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção"));
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });

    for (QRadioButton* o : {optPeriodo0_, optPeriodo1_})
        connect(o, &QRadioButton::toggled, this, [this, o](bool marcado) {
            if (!marcado)
                return;
            lblPeriodo_->setText(o == optPeriodo1_ ? QStringLiteral("Mês") : QStringLiteral("Semana"));
            if (chamadaInterna_)
                return;
            if (cmdImprimir()->isEnabled())
                consulta();
            else
                txtPeriodoIni_->setFocus();
        });
    for (QCheckBox* b : {chkAntecipa_, chkSemanaHoje_, chkOrdena_, chkOPProducao_, chkTempoOperacaoP_})
        connect(b, &QCheckBox::clicked, this, &frmMovSFCSfo::opcaoMudou);
    desabilitaBotoes();
}

TipoPeriodo frmMovSFCSfo::tipo() const { return optPeriodo1_->isChecked() ? TipoPeriodo::Mes : TipoPeriodo::Semana; }

void frmMovSFCSfo::desabilitaBotoes()
{
    for (QPushButton* b : {cmdConsultar(), cmdImprimir(), cmdGeraArq(), cmdAjustaData_, cmdAntecipa_})
        b->setEnabled(false);
}

void frmMovSFCSfo::opcaoMudou()
{
    if (chamadaInterna_)
        return;
    if (cmdImprimir()->isEnabled())
        consulta();
    else if (cmdConsultar()->isEnabled())
        cmdConsultar()->setFocus();
}

bool frmMovSFCSfo::validaPeriodo()
{
    periodoInvalido_ = false;
    PeriodoValidado v;
    try {
        v = ValidaPeriodo(ctx(), tipo(), txtPeriodoIni_->text(), txtSubCentro_->text(), chkSemanaHoje_->isChecked(),
                          DataServidor(ctx()).date());
    } catch (const plat::Erro& e) {
        MostraErro(ctx(), e, QStringLiteral("Erro obtendo datas do calendário"));
        periodoInvalido_ = true;
        encerraPrograma();
        return false;
    }
    if (!v.valido()) {
        plat::MsgBox(v.aviso.texto, plat::Botoes::Ok, v.aviso.icone);
        periodoInvalido_ = true;
        txtPeriodoIni_->setFocus();
        return false;
    }
    txtPeriodoIni_->setText(v.periodo);
    txtSubCentro_->setText(NormalizaSubcentro(txtSubCentro_->text()));
    dias_ = v.dias;
    if (!interno())
        txtSubCentro_->setFocus();
    return true;
}

bool frmMovSFCSfo::validaSubcentro()
{
    subcentroInvalido_ = false;
    if (!emValidacao()) {
        chamadaInterna_ = true;
        const bool ok = validaPeriodo();
        chamadaInterna_ = false;
        if (!ok)
            return false;
    } else if (periodoInvalido_) {
        return false;
    }
    Ampulheta a;
    if (txtSubCentro_->text().trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Verifique o Subcentro informado"), plat::Botoes::Ok);
        subcentroInvalido_ = true;
        txtSubCentro_->setFocus();
        return false;
    }
    txtSubCentro_->setText(NormalizaSubcentro(txtSubCentro_->text()));
    try {
        if (SubcentroTemOperacoes(ctx(), txtSubCentro_->text(), dias_, chkOPProducao_->isChecked())) {
            cmdConsultar()->setEnabled(true);
            if (!interno())
                cmdConsultar()->setFocus();
            return true;
        }
        plat::MsgBox(MensagemSemOperacoes(), plat::Botoes::Ok);
        GravaSaldo(ctx(), tipo(), txtPeriodoIni_->text(), txtSubCentro_->text(), 0, ModoSaldo::Consulta);
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual) {
            MostraErro(ctx(), e);
            encerraPrograma();
        }
        return false;
    }
    grdconsulta()->setEnabled(false);
    grdconsulta()->hide();
    subcentroInvalido_ = true;
    txtSubCentro_->setFocus();
    return false;
}

bool frmMovSFCSfo::ValidaProgramacao()
{
    lblSaldoAnterior_->setText(QStringLiteral("0"));
    if (!validaCampos())
        return false;
    if (dias_.matrizInvalida) {
        plat::MsgBox(QStringLiteral("Matriz de ocupação inválida para o período. Verifique e corrija"), plat::Botoes::Ok,
                     plat::Icone::Exclamacao);
        txtPeriodoIni_->setFocus();
        return false;
    }
    return true;
}

ParametrosProgramacao frmMovSFCSfo::parametrosDosCampos() const
{
    ParametrosProgramacao p;
    p.tipo = tipo();
    p.periodo = txtPeriodoIni_->text();
    p.subcentro = NormalizaSubcentro(txtSubCentro_->text());
    p.dias = dias_;
    p.antecipa = chkAntecipa_->isChecked();
    p.ordena = chkOrdena_->isChecked();
    p.emProducao = chkOPProducao_->isChecked();
    return p;
}

bool frmMovSFCSfo::mesmosParametros() const
{
    const ParametrosProgramacao p = parametrosDosCampos();
    return temResultado_ && p.tipo == parametros_.tipo && p.periodo == parametros_.periodo &&
           p.subcentro == parametros_.subcentro && p.antecipa == parametros_.antecipa &&
           p.ordena == parametros_.ordena && p.emProducao == parametros_.emProducao &&
           p.dias.dias == parametros_.dias.dias;
}

void frmMovSFCSfo::consulta()
{
    saldoPendente_ = false;
    cmdConsultar_Click();
    // The query only reads; the balance the programme leaves is written once it is shown.
    if (saldoPendente_) {
        saldoPendente_ = false;
        try {
            GravaSaldoProgramado(ctx(), parametros_, resultado_);
        } catch (const plat::Erro& e) {
            if (!trataErro(e))
                return;
        }
    }
    // "&Consultar" stays enabled; the result buttons only with programmed operations.
    mostraResultado(temResultado_ && !resultado_.linhas.isEmpty());
}

void frmMovSFCSfo::mostraResultado(bool programadas)
{
    cmdConsultar()->setEnabled(true);
    for (QPushButton* b : {cmdImprimir(), cmdGeraArq(), cmdAjustaData_})
        b->setEnabled(programadas);
    // The change of order dates by range is not part of the program yet.
    cmdAntecipa_->setEnabled(false);
}

void frmMovSFCSfo::executaConsulta()
{
    Contexto& c = ctx();
    temResultado_ = false;
    parametros_ = parametrosDosCampos();
    const EntradaProgramacao entrada = CarregaEntrada(c, parametros_);
    lblSaldoAnterior_->setText(TextoSaldo(entrada.saldoAnterior));
    if (entrada.dias.isEmpty())
        return;
    resultado_ = Programa(entrada);
    temResultado_ = true;

    static const QStringList cabecalho{
        QStringLiteral("OP"), QString(), QStringLiteral("Produto"), QString(), QStringLiteral("Descrição"),
        QStringLiteral("Quantidade"), QStringLiteral("Operação"), QStringLiteral("Horas"), QStringLiteral("Data (Sugestão)"),
        QStringLiteral("Hora (Sugestão)"), QStringLiteral("Data Início Oper."), QStringLiteral("Hora Início Oper."),
        QString(), QString(), QString(), QString(), QString(), QString()};
    const QVector<int> alinhamentos{AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita,
                                    AlinEsquerda, AlinDireita,  AlinCentro,   AlinCentro,   AlinCentro,   AlinCentro,
                                    AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda};
    Grade& g = *grdconsulta();
    preparaGrade(g, cabecalho, alinhamentos);
    if (resultado_.linhas.isEmpty()) {
        adicionaSemMovimento(g);
        mostraGrade(g);
        saldoPendente_ = true;
        return;
    }
    try {
        for (const LinhaProgramacao& l : resultado_.linhas) {
            adicionaLinha(g, TextosLinha(l));
            const int r = g.linhas() - 1;
            if (l.naoAtendida)
                g.setCorFundo(r, 7, kVermelho);
            if (l.aguarda) {
                g.setCorFundo(r, 8, kVerde);
                g.setCorFundo(r, 9, kVerde);
            }
        }
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    }
    for (int col = 0; col < cabecalho.size(); ++col)
        if (cabecalho.at(col).isEmpty())
            g.setLargura(col, 0);
    g.setColunasFixas(3);
    mostraGrade(g);
    saldoPendente_ = true;
}

void frmMovSFCSfo::limpaFiltros()
{
    desabilitaBotoes();
    temResultado_ = false;
    lblSaldoAnterior_->setText(QStringLiteral("0"));
    txtPeriodoIni_->clear();
    txtSubCentro_->clear();
    chamadaInterna_ = true;
    chkAntecipa_->setChecked(false);
    chkOrdena_->setChecked(true);
    chkOPProducao_->setChecked(false);
    chkSemanaHoje_->setChecked(true);
    optPeriodo0_->setChecked(true);
    lblPeriodo_->setText(QStringLiteral("Semana"));
    chamadaInterna_ = false;
    optPeriodo0_->setFocus();
}

void frmMovSFCSfo::teclaF2()
{
    QWidget* campo = campoAtual();
    if (campo == txtSubCentro_) {
        if (!dias_.vazio())
            AbreListaSelecao(ctx(), txtSubCentro_, kTituloListaSubcentros,
                             SqlListaSubcentros(ctx(), dias_, chkOPProducao_->isChecked()));
        return;
    }
    AbreListaSelecao(ctx(), txtPeriodoIni_, TituloListaPeriodos(tipo()),
                     SqlListaPeriodos(ctx(), tipo(), chkOPProducao_->isChecked(), DataServidor(ctx()).date().year()));
}

void frmMovSFCSfo::teclaF3()
{
    AbreListaSelecao(ctx(), txtPeriodoIni_, TituloListaSaldos(tipo()), SqlListaSaldos(ctx(), tipo(), txtSubCentro_->text()));
}

bool frmMovSFCSfo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == cmdConsultar() && QChaveRel == QLatin1String("Voltar")) {
        QChaveRel.clear();
        consulta();
    } else if (e->type() == QEvent::FocusIn && o == txtPeriodoIni_) {
        FormConsulta::eventFilter(o, e);
        if (QLabel* l = linhaDica())
            l->setText(tipo() == TipoPeriodo::Semana ? kDicaSemana : kDicaMes);
        return false;
    } else if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_F2 && (o == txtPeriodoIni_ || o == txtSubCentro_)) {
            teclaF2();
            return true;
        }
        if (tecla == Qt::Key_F3 && o == txtPeriodoIni_) {
            teclaF3();
            return true;
        }
    }
    return FormConsulta::eventFilter(o, e);
}

// ------------------------------------------------------------------------------ write-back

void frmMovSFCSfo::cmdAjustaData_Click()
{
    {
        TravaLimparFim trava(this);
        if (!ValidaProgramacao())
            return;
        // The write-back acts on a programme of the fields as they are now.
        if (!mesmosParametros())
            consulta();
        if (!temResultado_)
            return;
        desabilitaBotoes();
        ResultadoGravacao r;
        {
            Ampulheta a;
            r = GravaProgramacao(ctx(), parametros_, resultado_);
        }
        MostraFalhas(ctx());
        if (r.desfecho == DesfechoGravacao::Falha) {
            encerraPrograma();
            return;
        }
        // A lock stops the write-back: its message, and no list of refusals.
        if (r.desfecho == DesfechoGravacao::Bloqueio)
            plat::MsgBox(kMsgRegistroBloqueado, plat::Botoes::Ok, plat::Icone::Exclamacao);
        else if (r.desfecho == DesfechoGravacao::Ok && !r.recusadas.isEmpty())
            plat::MsgBox(r.recusadas.join(QString()) +
                             QStringLiteral("possui operação anterior programada para data posterior a sugerida"),
                         plat::Botoes::Ok);
    }
    consulta();
}

void frmMovSFCSfo::grdconsulta_DblClick(int linha)
{
    const Grade& g = *grdconsulta();
    if (linha <= 0 || g.texto(g.linha(), 0).trimmed().isEmpty() || !temResultado_)
        return;
    const QString op = g.texto(g.linha(), 0).trimmed();
    if (op == kMsgSemMovimento)
        return;
    try {
        if (OPEfetivada(ctx(), op)) {
            plat::MsgBox(QStringLiteral("OP em produção, não permite alteração."), plat::Botoes::Ok);
            return;
        }
    } catch (const plat::Erro& e) {
        MostraErro(ctx(), e, QStringLiteral("Erro verificando OP: ") + op);
        plat::MsgBox(QStringLiteral("OP em produção, não permite alteração."), plat::Botoes::Ok);
        return;
    }
    // The start change of one operation is not part of the program yet.
}

// ------------------------------------------------------------------------------------ report

void frmMovSFCSfo::imprime()
{
    if (!mesmosParametros())
        consulta();
    Relatorio rel(ctx());
    if (!rel.inicia(plat::Paisagem, this))
        return;
    setFocus();
    desabilitaBotoes();
    Ampulheta a;
    const QString periodo = parametros_.periodo.left(2) + QLatin1Char('/') + parametros_.periodo.mid(2, 4);
    rel.defineCabecalho([&](Relatorio& r) {
        r.cabecalhoPadrao(kCaptionMenuProgramacao, QStringLiteral("PROGRAMA DE PRODUÇÃO"));
        r.proximaLinha();
        r.escreve(1, (parametros_.tipo == TipoPeriodo::Semana ? QStringLiteral("SEMANA  : ") : QStringLiteral("MÊS     : ")) +
                         periodo);
        r.escreve(21, QStringLiteral("SUBCENTRO : ") + parametros_.subcentro);
        r.escreve(53, QStringLiteral("ALERTAS: SD - SEM DEMANDA  OPD - OPERAÇÃO DEPENDENTE DE OUTRO SUBCENTRO"));
        r.proximaLinha(2);
        r.escreve(1, QStringLiteral("NÚMERO OP  PRODUTO          RV                                                        "
                                    "ALERTAS    QUANTIDADE       DEMANDA  DT/HH SUGESTÃO   DT/HH  INÍCIO  "));
        r.proximaLinha();
        r.linhaHorizontal();
        r.setContador(9);
    });
    for (const LinhaProgramacao& l : resultado_.linhas) {
        const QStringList t = TextosLinha(l);
        rel.iniciaLinha(2);
        rel.escreve(1, t[0]);
        rel.escreve(12, t[2]);
        rel.escreve(29, t[3]);
        rel.escreve(32, t[4].left(55));
        if (l.naoAtendida) {
            rel.escreve(88, QStringLiteral("SD"));
            if (l.aguarda)
                rel.escreve(91, QStringLiteral("OPD"));
        } else if (l.aguarda) {
            rel.escreve(88, QStringLiteral("OPD"));
        }
        rel.escreve(95, Direita(t[5], 13));
        rel.escreve(109, Direita(t[7], 13));
        rel.escreve(123, t[8]);
        rel.escreve(134, t[9]);
        rel.escreve(140, t[10]);
        rel.escreve(151, t[11]);
        rel.proximaLinha();
    }
    rel.fonteNormal();
    FimImpressao(rel);
    mostraResultado(true);
    cmdFim()->setFocus();
}

} // namespace qor
