#include "sfc/programacao/frmMovSFCSfo.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/manutencao/frmMovSFCAnO.h"
#include "sfc/programacao/GravaProgramacao.h"
#include "sfc/programacao/frmMovSFCOpfo.h"
#include "sfc/programacao/Saldo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace sfc;

namespace {

QString Direita(const QString& t, int w) { return t.right(w).rightJustified(w, QLatin1Char(' ')); }

const QColor kVermelho(255, 0, 0);
const QColor kVerde(0, 255, 0);

const QString kDicaSemana = u"Informe o número da semana e o ano. F2 - Consulta Semanas. F3 - Consulta Semanas com Saldo para o subcentro "
    "informado."_s;
const QString kDicaMes =
    u"Informe o mês e o ano. F2 - Consulta Meses. F3 - Consulta Meses com Saldo para o subcentro informado."_s;

// The names of the programme's texts (TextosLinha), which every row keeps in its record; the
// grid shows the named columns of Colunas() (family, revision, the sort keys and the slot's
// setup and qualification are values of the record only).
const QStringList kCampos{u"OP"_s,           u"Familia"_s,      u"Produto"_s,
                          u"Revisao"_s,      u"Descricao"_s,    u"Quantidade"_s,
                          u"Operacao"_s,     u"Horas"_s,        u"DataSugestao"_s,
                          u"HoraSugestao"_s, u"DataInicio"_s,   u"HoraInicio"_s,
                          u"ChaveData"_s,    u"ChaveHora"_s,    u"Sequencia"_s,
                          u"Preparacao"_s,   u"Qualificacao"_s, u"InicioMinimo"_s};

QVector<ColunaConsulta> Colunas()
{
    auto coluna = [](const char* titulo, int i, int alinhamento) {
        return ColunaConsulta::texto(QString::fromUtf8(titulo), kCampos[i], alinhamento);
    };
    return {coluna("OP", 0, AlinEsquerda),
            coluna("Produto", 2, AlinEsquerda),
            coluna("Descrição", 4, AlinEsquerda),
            coluna("Quantidade", 5, AlinDireita),
            coluna("Operação", 6, AlinEsquerda),
            coluna("Horas", 7, AlinDireita),
            coluna("Data (Sugestão)", 8, AlinCentro),
            coluna("Hora (Sugestão)", 9, AlinCentro),
            coluna("Data Início Oper.", 10, AlinCentro),
            coluna("Hora Início Oper.", 11, AlinCentro)};
}

// The alerts of a printed row: "SD" unmet demand, "OPD" waiting for another subcentre.
QString Alertas(const LinhaProgramacao& l)
{
    if (l.naoAtendida)
        return l.aguarda ? u"SD OPD"_s : u"SD"_s;
    return l.aguarda ? u"OPD"_s : QString();
}

// The printed line of a grid row, from its record (rows without one print nothing).
QStringList LinhaImpressa(const Registro& r)
{
    if (r.vazio())
        return {};
    const auto t = [&r](const char* campo) { return r.texto(QString::fromLatin1(campo)); };
    QString linha;
    Coloca(linha, 1, t("OP"));
    Coloca(linha, 12, t("Produto"));
    Coloca(linha, 29, t("Revisao"));
    Coloca(linha, 32, t("Descricao").left(55));
    Coloca(linha, 88, t("Alertas"));
    Coloca(linha, 95, Direita(t("Quantidade"), 13));
    Coloca(linha, 109, Direita(t("Horas"), 13));
    Coloca(linha, 123, t("DataSugestao"));
    Coloca(linha, 134, t("HoraSugestao"));
    Coloca(linha, 140, t("DataInicio"));
    Coloca(linha, 151, t("HoraInicio"));
    return {linha};
}

QLabel* Legenda(QWidget* pai, const char* nome, const QColor& cor)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFixedSize(14, 14);
    l->setStyleSheet(u"background-color: %1; border: 1px solid black;"_s.arg(cor.name()));
    return l;
}

QLabel* Rotulo(QWidget* pai, const char* nome, const char* texto)
{
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QVector<GrupoConsulta> Grupos()
{
    // A changed option recalculates a shown programme (the frame's click on a group).
    return {GrupoConsulta::opcoesDe(u"Frame1"_s, u"Período"_s,
                                    {{u"optPeriodo0"_s, u"Semana"_s, true},
                                     {u"optPeriodo1"_s, u"Mês"_s, false}},
                                    {})
                .ocupando(2),
            GrupoConsulta::marcas({}, {},
                                  {{u"chkAntecipa"_s, u"Antecipar a Data Previstas da OP"_s, false},
                                   {u"chkOrdena"_s, u"Ordena por Seqüência de Produção"_s, true}},
                                  {}),
            GrupoConsulta::marcas({}, {},
                                  {{u"chkSemanaHoje"_s, u"Período Integral (Período Atual)"_s, true},
                                   {u"chkOPProducao"_s, u"Mostra OPs em Produção"_s, false}},
                                  {})};
}

} // namespace

frmMovSFCSfo::frmMovSFCSfo(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovSFCSfo"_s, u"Programação da Produção por Operação no Subcentro"_s,
                   pai)
{
    // The declaration (filters, option groups, columns, the changes of starts, the report), then
    // what the frame does not declare: the hidden box, the carried hours and the legend, the
    // write-back button and the options' behaviour.
    DefinicaoConsulta d;
    declaraPeriodoESubcentro(d);
    d.grupos = Grupos();
    d.validaFiltros = [this](FormConsulta&) { return ValidaProgramacao(); };
    d.linhas = [this](FormConsulta&) { return calcula(); };
    d.colunas = Colunas();
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = u"Descricao"_s;
    d.colunasFixas = 3;
    d.dicaGrade = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.minimoExportacao = 2;
    declaraAlteracoes(d);
    declaraRelatorio(d);
    declara(std::move(d));
    achaControles();
    criaSaldoELegenda();
    criaBotoes();
    ligaOpcoes();
    definePrimeiroFiltro(optPeriodo0_);
    desabilitaBotoes();
}

void frmMovSFCSfo::declaraPeriodoESubcentro(DefinicaoConsulta& d)
{
    d.filtros = {
        // The period's label and hint follow the option; the period typed stays.
        FiltroConsulta::texto(u"txtPeriodoIni"_s, u"Semana"_s, 7, kDicaSemana)
            .objetoRotulo(u"lblPeríodo"_s)
            .segueOpcoes({{u"optPeriodo0"_s, u"Semana"_s, 0, kDicaSemana}, {u"optPeriodo1"_s, u"Mês"_s, 0, kDicaMes}},
                         true)
            .conferida([this](FormConsulta&) { return conferePeriodo(); })
            .f2(Fonte::propria([this](FormConsulta&, QLineEdit* e) {
                AbreListaSelecao(ctx(), e, TituloListaPeriodos(tipo()),
                                 SqlListaPeriodos(ctx(), tipo(), chkOPProducao_->isChecked(), DataServidor(ctx()).date().year()));
            }))
            .f3(Fonte::propria([this](FormConsulta&, QLineEdit* e) {
                AbreListaSelecao(ctx(), e, TituloListaSaldos(tipo()), SqlListaSaldos(ctx(), tipo(), txtSubCentro_->text()));
            })),
        FiltroConsulta::texto(u"txtSubCentro"_s, u"Subcentro"_s, 15,
                              u"Informe o código do Subcentro. F2 - Consulte Subcentros com OPs programadas "
                                             "para o período informado"_s)
            .objetoRotulo(u"lblCommodityCode"_s)
            .conferida([this](FormConsulta&) { return confereSubcentro(); })
            .focoAposEnter(u"cmdConsultar"_s)
            .f2(Fonte::propria([this](FormConsulta&, QLineEdit* e) {
                // The subcentres of the period's days: none before a period was checked.
                if (!dias_.vazio())
                    AbreListaSelecao(ctx(), e, kTituloListaSubcentros,
                                     SqlListaSubcentros(ctx(), dias_, chkOPProducao_->isChecked()));
            })),
    };
}

void frmMovSFCSfo::declaraAlteracoes(DefinicaoConsulta& d)
{
    // A double-click on an operation's first row opens the change of its start (an order in
    // production cannot change; a failed look-up shows its error and counts as in production);
    // the programme is calculated again when that window closes.
    d.duploClique = AcaoConsulta::formulario(
                        QString(), QString(), QString(),
                        [this](FormConsulta& f, const QVector<Registro>& linhas) -> FormBase* {
                            const Registro& r = linhas.front();
                            const QString op = r.aparado(u"OP"_s);
                            if (op.isEmpty())
                                return nullptr;
                            bool efetivada = true;
                            try {
                                efetivada = OPEfetivada(f.ctx(), op);
                            } catch (const plat::Erro& e) {
                                MostraErro(f.ctx(), e, u"Erro verificando OP: "_s + op);
                            }
                            if (efetivada) {
                                MostraRecusa(f, Recusa{u"OP em produção, não permite alteração."_s, nullptr,
                                                       plat::Icone::Nenhum});
                                return nullptr;
                            }
                            return new frmMovSFCOpfo(
                                f.ctx(), {op, r.texto(u"Produto"_s), r.texto(u"Revisao"_s),
                                          r.texto(u"Operacao"_s), r.texto(u"DataSugestao"_s),
                                          r.texto(u"HoraSugestao"_s), parametros_.subcentro});
                        })
                        .checando([](FormConsulta&) { return true; });
    // The change of the start dates of the subcentre's orders by range, within the period.
    d.acoes = {AcaoConsulta::formulario(u"cmdAntecipa"_s, u"Alterar &Datas de OPs por Faixa"_s,
                                        u"Atualizar datas de início da OPs por faixa."_s,
                                        [this](FormConsulta& f, const QVector<Registro>&) -> FormBase* {
                                            return new frmMovSFCAnO(
                                                f.ctx(), OrigemAlteracao::daProgramacaoDoSubcentro(
                                                             tipo() == TipoPeriodo::Semana, txtPeriodoIni_->text(),
                                                             txtSubCentro_->text(), dias_.inicio(), dias_.fim()));
                                        })
                   .checando([this](FormConsulta&) { return ValidaProgramacao(); })};
}

void frmMovSFCSfo::declaraRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.orientacao = plat::Paisagem;
    d.relatorio.captionMenu = kCaptionMenuProgramacao;
    d.relatorio.titulo = u"PROGRAMA DE PRODUÇÃO"_s;
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        const QString periodo = parametros_.periodo.left(2) + QLatin1Char('/') + parametros_.periodo.mid(2, 4);
        QString l = (parametros_.tipo == TipoPeriodo::Semana ? u"SEMANA  : "_s : u"MÊS     : "_s) +
                    periodo;
        Coloca(l, 21, u"SUBCENTRO : "_s + parametros_.subcentro);
        Coloca(l, 53, u"ALERTAS: SD - SEM DEMANDA  OPD - OPERAÇÃO DEPENDENTE DE OUTRO SUBCENTRO"_s);
        return l;
    };
    d.relatorio.titulos = u"NÚMERO OP  PRODUTO          RV                                                        "
                                         "ALERTAS    QUANTIDADE       DEMANDA  DT/HH SUGESTÃO   DT/HH  INÍCIO  "_s;
    d.relatorio.linhas = [](const FormConsulta& f, int linha) { return LinhaImpressa(f.registro(linha)); };
}

void frmMovSFCSfo::achaControles()
{
    txtPeriodoIni_ = caixa(u"txtPeriodoIni"_s);
    txtSubCentro_ = caixa(u"txtSubCentro"_s);
    lblPeriodo_ = findChild<QLabel*>(u"lblPeríodo"_s);
    optPeriodo0_ = qobject_cast<QRadioButton*>(marca(u"optPeriodo0"_s));
    optPeriodo1_ = qobject_cast<QRadioButton*>(marca(u"optPeriodo1"_s));
    chkAntecipa_ = qobject_cast<QCheckBox*>(marca(u"chkAntecipa"_s));
    chkOrdena_ = qobject_cast<QCheckBox*>(marca(u"chkOrdena"_s));
    chkSemanaHoje_ = qobject_cast<QCheckBox*>(marca(u"chkSemanaHoje"_s));
    chkOPProducao_ = qobject_cast<QCheckBox*>(marca(u"chkOPProducao"_s));
    // Operations waiting for other subcentres always count their wait.
    chkTempoOperacaoP_ = new QCheckBox(u"Tempo em operações precedentes em outros Subcentros"_s, this);
    chkTempoOperacaoP_->setObjectName(u"chkTempoOperacaoP"_s);
    chkTempoOperacaoP_->setChecked(true);
    chkTempoOperacaoP_->setVisible(false);
}

void frmMovSFCSfo::criaSaldoELegenda()
{
    // The carried hours and the legend of the grid's colours, under the filters.
    auto* saldo = new QHBoxLayout;
    lblSaldoAnterior_ = new QLabel(u"0"_s, this);
    lblSaldoAnterior_->setObjectName(u"lblSaldoAnterior"_s);
    lblSaldoAnterior_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSaldoAnterior_->setFrameShape(QFrame::Box);
    lblSaldoAnterior_->setMinimumWidth(fontMetrics().horizontalAdvance(u"0.000.000,00"_s) + 12);
    saldo->addWidget(Rotulo(this, "Label2", "Saldo Anterior"));
    saldo->addWidget(lblSaldoAnterior_);
    saldo->addSpacing(24);
    saldo->addWidget(Legenda(this, "Shape1", kVerde));
    saldo->addWidget(Rotulo(this, "Label3", "Operações dependentes de outros SBCT"));
    saldo->addSpacing(12);
    saldo->addWidget(Legenda(this, "xDescritivo", kVermelho));
    saldo->addWidget(Rotulo(this, "Label1", "Demanda não atendida"));
    saldo->addStretch();
    corpo()->insertLayout(0, saldo);
}

void frmMovSFCSfo::criaBotoes()
{
    cmdAntecipa_ = acao(u"cmdAntecipa"_s);
    cmdAjustaData_ = adicionaBotao(u"cmdAjustaData"_s, u"&Alterar Data e Hora Inicial das Operações"_s,
                                   u"Altera a data e hora de início da Ordem de Produção conforme sugestão."_s);
    connect(cmdAjustaData_, &QPushButton::clicked, this, &frmMovSFCSfo::cmdAjustaData_Click);
}

void frmMovSFCSfo::ligaOpcoes()
{
    // With no programme shown a click sends the user to the period, and a ticked box to
    // "&Consultar".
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
        MostraErro(ctx(), e, u"Erro obtendo datas do calendário"_s);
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
        return Recusa{u"Verifique o Subcentro informado"_s, txtSubCentro_, plat::Icone::Nenhum};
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
    lblSaldoAnterior_->setText(u"0"_s);
    if (!validaDeclarados())
        return false;
    if (dias_.matrizInvalida)
        return MostraRecusa(*this, Recusa{u"Matriz de ocupação inválida para o período. Verifique e corrija"_s,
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
        // Every row keeps the programme's texts; the grid shows the named columns of them.
        LinhaCalculada r;
        const QStringList t = TextosLinha(l);
        for (int i = 0; i < kCampos.size(); ++i)
            r.registro.define(kCampos[i], t.value(i));
        r.registro.define(u"Alertas"_s, Alertas(l));
        if (l.naoAtendida)
            r.cores.insert(u"Horas"_s, kVermelho);
        if (l.aguarda) {
            r.cores.insert(u"DataSugestao"_s, kVerde);
            r.cores.insert(u"HoraSugestao"_s, kVerde);
        }
        linhas << r;
    }
    return linhas;
}

void frmMovSFCSfo::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    desabilitaBotoes();
    temResultado_ = false;
    lblSaldoAnterior_->setText(u"0"_s);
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
                             u"possui operação anterior programada para data posterior a sugerida"_s,
                         plat::Botoes::Ok);
    }
    cmdConsultar_Click();
}

// ------------------------------------------------------------------------------------ report

void frmMovSFCSfo::imprime()
{
    // The report is the programme of the fields as they are now.
    if (!mesmosParametros())
        cmdConsultar_Click();
    FormConsulta::imprime();
}

} // namespace qor
