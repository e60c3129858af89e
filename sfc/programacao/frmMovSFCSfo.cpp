#include "sfc/programacao/frmMovSFCSfo.h"

#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/programacao/GravaProgramacao.h"
#include "sfc/programacao/Saldo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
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

// The grid's columns by name, in the order of the programme's texts (TextosLinha); the
// unnamed ones (family, revision and the row's keys) stay hidden.
const QStringList kColunas{QStringLiteral("OP"),           QStringLiteral("Familia"),      QStringLiteral("Produto"),
                           QStringLiteral("Revisao"),      QStringLiteral("Descricao"),    QStringLiteral("Quantidade"),
                           QStringLiteral("Operacao"),     QStringLiteral("Horas"),        QStringLiteral("DataSugestao"),
                           QStringLiteral("HoraSugestao"), QStringLiteral("DataInicio"),   QStringLiteral("HoraInicio"),
                           QStringLiteral("ChaveData"),    QStringLiteral("ChaveHora"),    QStringLiteral("Sequencia"),
                           QStringLiteral("Preparacao"),   QStringLiteral("Qualificacao"), QStringLiteral("InicioMinimo")};

QVector<ColunaConsulta> Colunas()
{
    auto visivel = [](const char* titulo, int i, int alinhamento) {
        return ColunaConsulta::texto(QString::fromUtf8(titulo), kColunas[i], alinhamento);
    };
    QVector<ColunaConsulta> r{visivel("OP", 0, AlinEsquerda),
                              ColunaConsulta::chave(kColunas[1]),
                              visivel("Produto", 2, AlinEsquerda),
                              ColunaConsulta::chave(kColunas[3]),
                              visivel("Descrição", 4, AlinEsquerda),
                              visivel("Quantidade", 5, AlinDireita),
                              visivel("Operação", 6, AlinEsquerda),
                              visivel("Horas", 7, AlinDireita),
                              visivel("Data (Sugestão)", 8, AlinCentro),
                              visivel("Hora (Sugestão)", 9, AlinCentro),
                              visivel("Data Início Oper.", 10, AlinCentro),
                              visivel("Hora Início Oper.", 11, AlinCentro)};
    for (int i = 12; i < kColunas.size(); ++i)
        r << ColunaConsulta::chave(kColunas[i]);
    return r;
}

QLabel* Legenda(QWidget* pai, const char* nome, const QColor& cor)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(cor.name()));
    return l;
}

QLabel* Rotulo(QWidget* pai, const char* nome, const char* texto)
{
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QString Direita(const QString& t, int w) { return t.right(w).rightJustified(w, QLatin1Char(' ')); }

} // namespace

frmMovSFCSfo::frmMovSFCSfo(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovSFCSfo"), QStringLiteral("Programação da Produção por Operação no Subcentro"),
                   pai)
{
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::texto(QStringLiteral("txtPeriodoIni"), QStringLiteral("Semana"), 7, kDicaSemana)
            .objetoRotulo(QStringLiteral("lblPeríodo"))
            .conferida([this](FormConsulta&) { return conferePeriodo(); })
            .f2(Fonte::propria([this](FormConsulta&, QLineEdit* e) {
                AbreListaSelecao(ctx(), e, TituloListaPeriodos(tipo()),
                                 SqlListaPeriodos(ctx(), tipo(), chkOPProducao_->isChecked(), DataServidor(ctx()).date().year()));
            }))
            .f3(Fonte::propria([this](FormConsulta&, QLineEdit* e) {
                AbreListaSelecao(ctx(), e, TituloListaSaldos(tipo()), SqlListaSaldos(ctx(), tipo(), txtSubCentro_->text()));
            })),
        FiltroConsulta::texto(QStringLiteral("txtSubCentro"), QStringLiteral("Subcentro"), 15,
                              QStringLiteral("Informe o código do Subcentro. F2 - Consulte Subcentros com OPs programadas "
                                             "para o período informado"))
            .objetoRotulo(QStringLiteral("lblCommodityCode"))
            .conferida([this](FormConsulta&) { return confereSubcentro(); })
            .focoAposEnter(QStringLiteral("cmdConsultar"))
            .f2(Fonte::propria([this](FormConsulta&, QLineEdit* e) {
                // The subcentres of the period's days: none before a period was checked.
                if (!dias_.vazio())
                    AbreListaSelecao(ctx(), e, kTituloListaSubcentros,
                                     SqlListaSubcentros(ctx(), dias_, chkOPProducao_->isChecked()));
            })),
    };
    // A changed option recalculates a shown programme (the frame's click on a group).
    d.grupos = {GrupoConsulta::opcoesDe(QStringLiteral("Frame1"), QStringLiteral("Período"),
                                        {{QStringLiteral("optPeriodo0"), QStringLiteral("Semana"), true},
                                         {QStringLiteral("optPeriodo1"), QStringLiteral("Mês"), false}},
                                        {})
                    .ocupando(2),
                GrupoConsulta::marcas({}, {},
                                      {{QStringLiteral("chkAntecipa"), QStringLiteral("Antecipar a Data Previstas da OP"), false},
                                       {QStringLiteral("chkOrdena"), QStringLiteral("Ordena por Seqüência de Produção"), true}},
                                      {}),
                GrupoConsulta::marcas({}, {},
                                      {{QStringLiteral("chkSemanaHoje"), QStringLiteral("Período Integral (Período Atual)"), true},
                                       {QStringLiteral("chkOPProducao"), QStringLiteral("Mostra OPs em Produção"), false}},
                                      {})};
    d.validaFiltros = [this](FormConsulta&) { return ValidaProgramacao(); };
    d.linhas = [this](FormConsulta&) { return calcula(); };
    d.colunas = Colunas();
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = QStringLiteral("Descricao");
    d.colunasFixas = 3;
    d.dicaGrade = QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.minimoExportacao = 2;
    // An order in production cannot change; the change of the others' operations is not part
    // of the program yet. A failed look-up shows its error and counts as in production.
    d.detalhe.executa = [](FormConsulta& f, const Registro& r, const QString&) -> Conferencia {
        const QString op = r.aparado(QStringLiteral("OP"));
        try {
            if (!OPEfetivada(f.ctx(), op))
                return {};
        } catch (const plat::Erro& e) {
            MostraErro(f.ctx(), e, QStringLiteral("Erro verificando OP: ") + op);
        }
        return Recusa{QStringLiteral("OP em produção, não permite alteração."), nullptr, plat::Icone::Nenhum};
    };
    // The change of order dates by range is not part of the program yet.
    d.acoes = {AcaoConsulta::pendente(QStringLiteral("cmdAntecipa"), QStringLiteral("Alterar &Datas de OPs por Faixa"),
                                      QStringLiteral("Atualizar datas de início da OPs por faixa."))};
    declara(std::move(d));

    txtPeriodoIni_ = caixa(QStringLiteral("txtPeriodoIni"));
    txtSubCentro_ = caixa(QStringLiteral("txtSubCentro"));
    lblPeriodo_ = findChild<QLabel*>(QStringLiteral("lblPeríodo"));
    optPeriodo0_ = qobject_cast<QRadioButton*>(marca(QStringLiteral("optPeriodo0")));
    optPeriodo1_ = qobject_cast<QRadioButton*>(marca(QStringLiteral("optPeriodo1")));
    chkAntecipa_ = qobject_cast<QCheckBox*>(marca(QStringLiteral("chkAntecipa")));
    chkOrdena_ = qobject_cast<QCheckBox*>(marca(QStringLiteral("chkOrdena")));
    chkSemanaHoje_ = qobject_cast<QCheckBox*>(marca(QStringLiteral("chkSemanaHoje")));
    chkOPProducao_ = qobject_cast<QCheckBox*>(marca(QStringLiteral("chkOPProducao")));
    // Operations waiting for other subcentres always count their wait.
    chkTempoOperacaoP_ = new QCheckBox(QStringLiteral("Tempo em operações precedentes em outros Subcentros"), this);
    chkTempoOperacaoP_->setObjectName(QStringLiteral("chkTempoOperacaoP"));
    chkTempoOperacaoP_->setChecked(true);
    chkTempoOperacaoP_->setVisible(false);

    // The carried hours and the legend of the grid's colours, under the filters.
    auto* saldo = new QHBoxLayout;
    lblSaldoAnterior_ = new QLabel(QStringLiteral("0"), this);
    lblSaldoAnterior_->setObjectName(QStringLiteral("lblSaldoAnterior"));
    lblSaldoAnterior_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSaldoAnterior_->setFrameShape(QFrame::Box);
    lblSaldoAnterior_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.000.000,00")) + 12);
    saldo->addWidget(Rotulo(this, "Label2", "Saldo Anterior"));
    saldo->addWidget(lblSaldoAnterior_);
    saldo->addSpacing(24);
    saldo->addWidget(Legenda(this, "Shape1", kVerde));
    saldo->addWidget(Rotulo(this, "Label3", "Operações dependentes de outros SBCT"));
    saldo->addSpacing(12);
    saldo->addWidget(Legenda(this, "xDescritivo", kVermelho));
    saldo->addWidget(Rotulo(this, "Label1", "Demanda não atendida"));
    saldo->addStretch();
    filtros()->addLayout(saldo, filtros()->rowCount(), 0, 1, filtros()->columnCount());

    cmdAntecipa_ = acao(QStringLiteral("cmdAntecipa"));
    cmdAjustaData_ = adicionaBotao(QStringLiteral("cmdAjustaData"), QStringLiteral("&Alterar Data e Hora Inicial das Operações"),
                                   QStringLiteral("Altera a data e hora de início da Ordem de Produção conforme sugestão."));
    connect(cmdAjustaData_, &QPushButton::clicked, this, &frmMovSFCSfo::cmdAjustaData_Click);

    // The period's label and hint follow the option; with no programme shown a click sends the
    // user to the period, and a ticked box to "&Consultar".
    connect(optPeriodo1_, &QRadioButton::toggled, this, [this](bool mes) {
        lblPeriodo_->setText(mes ? QStringLiteral("Mês") : QStringLiteral("Semana"));
        defineDica(txtPeriodoIni_, mes ? kDicaMes : kDicaSemana);
    });
    for (QRadioButton* o : {optPeriodo0_, optPeriodo1_})
        connect(o, &QRadioButton::clicked, this, [this] {
            if (!listou())
                txtPeriodoIni_->setFocus();
        });
    for (QCheckBox* b : {chkAntecipa_, chkSemanaHoje_, chkOrdena_, chkOPProducao_})
        connect(b, &QCheckBox::clicked, this, [this] {
            if (!listou() && cmdConsultar()->isEnabled())
                cmdConsultar()->setFocus();
        });
    definePrimeiroFiltro(optPeriodo0_);
    desabilitaBotoes();
}

TipoPeriodo frmMovSFCSfo::tipo() const { return optPeriodo1_->isChecked() ? TipoPeriodo::Mes : TipoPeriodo::Semana; }

void frmMovSFCSfo::desabilitaBotoes()
{
    for (QPushButton* b : {cmdConsultar(), cmdImprimir(), cmdGeraArq(), cmdAjustaData_, cmdAntecipa_})
        b->setEnabled(false);
}

// The period as typed: checked against the calendar, written back as six digits; its days
// kept for the subcentre check and the calculation.
Conferencia frmMovSFCSfo::conferePeriodo()
{
    periodoInvalido_ = true;
    PeriodoValidado v;
    try {
        v = ValidaPeriodo(ctx(), tipo(), txtPeriodoIni_->text(), txtSubCentro_->text(), chkSemanaHoje_->isChecked(),
                          DataServidor(ctx()).date());
    } catch (const plat::Erro& e) {
        MostraErro(ctx(), e, QStringLiteral("Erro obtendo datas do calendário"));
        encerraPrograma();
        return Recusa{};
    }
    if (!v.valido())
        return Recusa{v.aviso.texto, txtPeriodoIni_, v.aviso.icone};
    periodoInvalido_ = false;
    txtPeriodoIni_->setText(v.periodo);
    txtSubCentro_->setText(NormalizaSubcentro(txtSubCentro_->text()));
    dias_ = v.dias;
    return {};
}

// The subcentre (after the period, on its own Enter): it must have operations to program in
// the period; one without them loses the period's carried balance and hides the grid.
Conferencia frmMovSFCSfo::confereSubcentro()
{
    if (!emValidacao()) {
        if (Conferencia r = conferePeriodo())
            return r;
    } else if (periodoInvalido_) {
        return Recusa{};
    }
    Ampulheta a;
    if (txtSubCentro_->text().trimmed().isEmpty())
        return Recusa{QStringLiteral("Verifique o Subcentro informado"), txtSubCentro_, plat::Icone::Nenhum};
    txtSubCentro_->setText(NormalizaSubcentro(txtSubCentro_->text()));
    if (SubcentroTemOperacoes(ctx(), txtSubCentro_->text(), dias_, chkOPProducao_->isChecked())) {
        cmdConsultar()->setEnabled(true);
        return {};
    }
    GravaSaldo(ctx(), tipo(), txtPeriodoIni_->text(), txtSubCentro_->text(), 0, ModoSaldo::Consulta);
    grdconsulta()->setEnabled(false);
    grdconsulta()->hide();
    return Recusa{MensagemSemOperacoes(), txtSubCentro_, plat::Icone::Nenhum};
}

bool frmMovSFCSfo::ValidaProgramacao()
{
    lblSaldoAnterior_->setText(QStringLiteral("0"));
    if (!validaDeclarados())
        return false;
    if (dias_.matrizInvalida)
        return MostraRecusa(*this, Recusa{QStringLiteral("Matriz de ocupação inválida para o período. Verifique e corrija"),
                                          txtPeriodoIni_});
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

// The programme of the fields: the carried hours in, the operations placed, the balance the
// programme leaves written; one grid row per placement.
QVector<LinhaCalculada> frmMovSFCSfo::calcula()
{
    temResultado_ = false;
    parametros_ = parametrosDosCampos();
    const EntradaProgramacao entrada = CarregaEntrada(ctx(), parametros_);
    lblSaldoAnterior_->setText(TextoSaldo(entrada.saldoAnterior));
    if (entrada.dias.isEmpty())
        return {};
    resultado_ = Programa(entrada);
    temResultado_ = true;
    GravaSaldoProgramado(ctx(), parametros_, resultado_);
    QVector<LinhaCalculada> linhas;
    linhas.reserve(resultado_.linhas.size());
    for (const LinhaProgramacao& l : resultado_.linhas) {
        LinhaCalculada r;
        const QStringList t = TextosLinha(l);
        for (int i = 0; i < kColunas.size(); ++i)
            r.celulas.insert(kColunas[i], t.value(i));
        if (l.naoAtendida)
            r.cores.insert(QStringLiteral("Horas"), kVermelho);
        if (l.aguarda) {
            r.cores.insert(QStringLiteral("DataSugestao"), kVerde);
            r.cores.insert(QStringLiteral("HoraSugestao"), kVerde);
        }
        // An operation's first row names its order.
        if (!t.value(0).trimmed().isEmpty())
            r.registro.define(QStringLiteral("OP"), t.value(0));
        linhas << r;
    }
    return linhas;
}

void frmMovSFCSfo::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    desabilitaBotoes();
    temResultado_ = false;
    lblSaldoAnterior_->setText(QStringLiteral("0"));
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
            cmdConsultar_Click();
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
    cmdConsultar_Click();
}

// ------------------------------------------------------------------------------------ report

void frmMovSFCSfo::imprime()
{
    if (!mesmosParametros())
        cmdConsultar_Click();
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
    habilitaDados(true);
    cmdFim()->setFocus();
}

} // namespace qor
