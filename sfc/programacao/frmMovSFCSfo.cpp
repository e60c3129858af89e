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
#include "sfc/programacao/GradeProgramacao.h"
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

// The filters and options, by their object names.
const QString kPeriodo = u"txtPeriodoIni"_s;
const QString kRotuloPeriodo = u"lblPeríodo"_s;
const QString kSubcentro = u"txtSubCentro"_s;
const QString kSemana = u"optPeriodo0"_s;
const QString kMes = u"optPeriodo1"_s;
const QString kAntecipa = u"chkAntecipa"_s;
const QString kOrdena = u"chkOrdena"_s;
const QString kSemanaHoje = u"chkSemanaHoje"_s;
const QString kOPProducao = u"chkOPProducao"_s;
const QString kAlteraDatas = u"cmdAntecipa"_s;

const QString kTextoSemana = u"Semana"_s;
const QString kTextoMes = u"Mês"_s;
const QString kDicaSemana = u"Informe o número da semana e o ano. F2 - Consulta Semanas. F3 - Consulta Semanas com Saldo para o subcentro "
    "informado."_s;
const QString kDicaMes =
    u"Informe o mês e o ano. F2 - Consulta Meses. F3 - Consulta Meses com Saldo para o subcentro informado."_s;

QVector<GrupoConsulta> Grupos()
{
    // A changed option recalculates a shown programme (the frame's click on a group).
    return {GrupoConsulta::opcoesDe(u"Frame1"_s, u"Período"_s,
                                    {{kSemana, kTextoSemana, true}, {kMes, kTextoMes, false}},
                                    {})
                .ocupando(2),
            GrupoConsulta::marcas({}, {},
                                  {{kAntecipa, u"Antecipar a Data Previstas da OP"_s, false},
                                   {kOrdena, u"Ordena por Seqüência de Produção"_s, true}},
                                  {}),
            GrupoConsulta::marcas({}, {},
                                  {{kSemanaHoje, u"Período Integral (Período Atual)"_s, true},
                                   {kOPProducao, u"Mostra OPs em Produção"_s, false}},
                                  {})};
}

} // namespace

frmMovSFCSfo::frmMovSFCSfo(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovSFCSfo"_s, u"Programação da Produção por Operação no Subcentro"_s,
                   pai)
{
    // The declaration (filters, option groups, columns, the changes of starts, the report), then
    // what the frame does not declare: the hidden box, the carried hours and the legend (made by
    // GradeProgramacao), the write-back button and the options' behaviour.
    DefinicaoConsulta d;
    declaraPeriodoESubcentro(d);
    d.grupos = Grupos();
    d.validaFiltros = [this](FormConsulta&) { return ValidaProgramacao(); };
    d.linhas = [this](FormConsulta&) { return calcula(); };
    d.colunas = ColunasProgramacao();
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = kCampoDescricao;
    d.colunasFixas = 3;
    d.dicaGrade = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.minimoExportacao = 2;
    declaraAlteracoes(d);
    declaraRelatorio(d);
    declara(std::move(d));
    achaControles();
    // The carried hours and the legend of the grid's colours, under the filters.
    lblSaldoAnterior_ = CriaSaldoELegenda(this, corpo());
    criaBotoes();
    ligaOpcoes();
    definePrimeiroFiltro(optPeriodo0_);
    desabilitaBotoes();
}

void frmMovSFCSfo::declaraPeriodoESubcentro(DefinicaoConsulta& d)
{
    d.filtros = {
        // The period's label and hint follow the option; the period typed stays.
        FiltroConsulta::texto(kPeriodo, kTextoSemana, 7, kDicaSemana)
            .objetoRotulo(kRotuloPeriodo)
            .segueOpcoes({{kSemana, kTextoSemana, 0, kDicaSemana}, {kMes, kTextoMes, 0, kDicaMes}}, true)
            .conferida([this](FormConsulta&) { return conferePeriodo(); })
            .f2(Fonte::propria([this](FormConsulta&, QLineEdit* e) {
                AbreListaSelecao(ctx(), e, TituloListaPeriodos(tipo()),
                                 SqlListaPeriodos(ctx(), tipo(), chkOPProducao_->isChecked(), DataServidor(ctx()).date().year()));
            }))
            .f3(Fonte::propria([this](FormConsulta&, QLineEdit* e) {
                AbreListaSelecao(ctx(), e, TituloListaSaldos(tipo()), SqlListaSaldos(ctx(), tipo(), txtSubCentro_->text()));
            })),
        FiltroConsulta::texto(kSubcentro, u"Subcentro"_s, 15,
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
    // A double-click on an operation's first row opens the change of its start; the programme is
    // calculated again when that window closes.
    d.duploClique = AcaoConsulta::formulario(QString(), QString(), QString(),
                                             [this](FormConsulta&, const QVector<Registro>& linhas) {
                                                 return alteracaoDoInicio(linhas.front());
                                             })
                        .checando([](FormConsulta&) { return true; });
    // The change of the start dates of the subcentre's orders by range, within the period.
    d.acoes = {AcaoConsulta::formulario(kAlteraDatas, u"Alterar &Datas de OPs por Faixa"_s,
                                        u"Atualizar datas de início da OPs por faixa."_s,
                                        [this](FormConsulta&, const QVector<Registro>&) -> FormBase* {
                                            return new frmMovSFCAnO(
                                                ctx(), OrigemAlteracao::daProgramacaoDoSubcentro(
                                                           tipo() == TipoPeriodo::Semana, txtPeriodoIni_->text(),
                                                           txtSubCentro_->text(), dias_.inicio(), dias_.fim()));
                                        })
                   .checando([this](FormConsulta&) { return ValidaProgramacao(); })};
}

// The change of the start of a row's operation (none for a row without an order): an order in
// production cannot change, and a failed look-up shows its error and counts as in production.
FormBase* frmMovSFCSfo::alteracaoDoInicio(const Registro& r)
{
    const QString op = r.aparado(kCampoOP);
    if (op.isEmpty())
        return nullptr;
    bool efetivada = true;
    try {
        efetivada = OPEfetivada(ctx(), op);
    } catch (const plat::Erro& e) {
        MostraErro(ctx(), e, u"Erro verificando OP: "_s + op);
    }
    if (efetivada) {
        MostraRecusa(*this, Recusa{u"OP em produção, não permite alteração."_s, nullptr, plat::Icone::Nenhum});
        return nullptr;
    }
    return new frmMovSFCOpfo(ctx(), {op, r.texto(kCampoProduto), r.texto(kCampoRevisao), r.texto(kCampoOperacao),
                                     r.texto(kCampoDataSugestao), r.texto(kCampoHoraSugestao), parametros_.subcentro});
}

void frmMovSFCSfo::declaraRelatorio(DefinicaoConsulta& d)
{
    d.relatorio.orientacao = plat::Paisagem;
    d.relatorio.captionMenu = kCaptionMenuProgramacao;
    d.relatorio.titulo = kTituloRelatorioProgramacao;
    d.relatorio.linhaFiltro = [this](const FormConsulta&) { return LinhaFiltroProgramacao(parametros_); };
    d.relatorio.titulos = kTitulosRelatorioProgramacao;
    d.relatorio.linhas = [](const FormConsulta& f, int linha) { return LinhaImpressaProgramacao(f.registro(linha)); };
}

void frmMovSFCSfo::achaControles()
{
    txtPeriodoIni_ = caixa(kPeriodo);
    txtSubCentro_ = caixa(kSubcentro);
    lblPeriodo_ = findChild<QLabel*>(kRotuloPeriodo);
    optPeriodo0_ = qobject_cast<QRadioButton*>(marca(kSemana));
    optPeriodo1_ = qobject_cast<QRadioButton*>(marca(kMes));
    chkAntecipa_ = qobject_cast<QCheckBox*>(marca(kAntecipa));
    chkOrdena_ = qobject_cast<QCheckBox*>(marca(kOrdena));
    chkSemanaHoje_ = qobject_cast<QCheckBox*>(marca(kSemanaHoje));
    chkOPProducao_ = qobject_cast<QCheckBox*>(marca(kOPProducao));
    // Operations waiting for other subcentres always count their wait.
    chkTempoOperacaoP_ = new QCheckBox(u"Tempo em operações precedentes em outros Subcentros"_s, this);
    chkTempoOperacaoP_->setObjectName(u"chkTempoOperacaoP"_s);
    chkTempoOperacaoP_->setChecked(true);
    chkTempoOperacaoP_->setVisible(false);
}

void frmMovSFCSfo::criaBotoes()
{
    cmdAntecipa_ = acao(kAlteraDatas);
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
    return temResultado_ && MesmoPedido(parametrosDosCampos(), parametros_);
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
    for (const LinhaProgramacao& l : resultado_.linhas)
        linhas << LinhaGradeProgramacao(l);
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
