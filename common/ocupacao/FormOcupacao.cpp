#include "common/base/Textos.h"
#include "common/ocupacao/FormOcupacao.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "common/ocupacao/MostraDesfecho.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ocupacao;

namespace {

FonteConsulta ListaCentros()
{
    return Fonte::lista(QStringLiteral("Selecione um Centro de Trabalho"), [](Contexto& c) -> QString {
        CondicoesSql w;
        w.compara(QStringLiteral("ACTRB_EMPRESA"), QStringLiteral("="), c.gEmpresa);
        return QStringLiteral("SELECT ACTRB_CODIGO AS CODIGO, ACTRB_DESCRICAO AS NOME FROM GRLACTRB") + w.where() +
               QStringLiteral(" ORDER BY 1 ");
    });
}

} // namespace

FormOcupacao::FormOcupacao(Contexto& c, const QString& nome, const TextosOcupacao& t, bool recalculaCapacidade,
                           QWidget* pai, DetalhesOcupacao detalhes)
    : FormConsulta(c, nome, QStringLiteral("Analise de Ocupação"), pai), detalhes_(std::move(detalhes))
{
    const auto comoOcupacao = [](FormConsulta& f) -> FormOcupacao& { return static_cast<FormOcupacao&>(f); };
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::data(QStringLiteral("txtEntregaInicial"), t.rotuloInicial, t.dicaInicial)
            .f2(Fonte::calendario())
            .conferida([comoOcupacao](FormConsulta& f) { return comoOcupacao(f).confereDataInicial(); }),
        FiltroConsulta::data(QStringLiteral("txtEntregaFinal"), t.rotuloFinal, t.dicaFinal)
            .f2(Fonte::calendario())
            .conferida([comoOcupacao](FormConsulta& f) { return comoOcupacao(f).confereDataFinal(); }),
    };
    QVector<FiltroConsulta> centros = FaixaDeCodigos(
        {QStringLiteral("txtCentroTrabalhoInicial"), QStringLiteral("txtCentroTrabalhoFinal"),
         QStringLiteral("Centro de Trabalho Inicial"), 15,
         QStringLiteral("Informe o Código do Centro de Trabalho inicial. F2 - Consulta Centros de Trabalho."),
         QStringLiteral("Informe o código do Centro de Trabalho Final. F2 - Consulta Centros de Trabalho."),
         kMsgCentroInicialMaior, false, ListaCentros(), {}});
    // Each end on its own row; Enter in the final one goes to "&Consultar" (the range's order
    // is checked with the whole filter).
    centros[1].rotulo = QStringLiteral("Centro de Trabalho Final");
    const auto ordem = centros[1].confere;
    centros[1]
        .conferida([ordem](FormConsulta& f) -> Conferencia {
            if (f.emValidacao())
                return ordem(f);
            if (!f.cmdConsultar()->isEnabled())
                return Recusa{kMsgVerifiquePeriodo, f.caixa(QStringLiteral("txtEntregaInicial")), plat::Icone::Nenhum};
            return {};
        })
        .focoAposEnter(QStringLiteral("cmdConsultar"));
    d.filtros += centros;
    // The grid is built by the analysis (a column per week); its header does not sort.
    d.ordenaPeloCabecalho = false;
    d.minimoExportacao = 2;
    d.dicaGrade = QStringLiteral("Consultando a ocupação conforme parâmetros solicitados. F2-Copia seleção");
    d.totais.titulo = QStringLiteral("MOD por Turno/Semana");
    declara(std::move(d));

    txtEntregaInicial_ = caixa(QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal_ = caixa(QStringLiteral("txtEntregaFinal"));
    txtCentroTrabalhoInicial_ = caixa(QStringLiteral("txtCentroTrabalhoInicial"));
    txtCentroTrabalhoFinal_ = caixa(QStringLiteral("txtCentroTrabalhoFinal"));

    cmdRecDemanda_ = adicionaBotao(QStringLiteral("cmdRecDemanda"), QStringLiteral("Carga &Demanda"), QString());
    cmdRecCapacidade_ = adicionaBotao(QStringLiteral("cmdRecCapacidade"), QStringLiteral("Recalcular C&apacidade"),
                                      QString(), recalculaCapacidade);
    if (!recalculaCapacidade)
        cmdRecCapacidade_->setEnabled(false);
    connect(cmdRecDemanda_, &QPushButton::clicked, this, &FormOcupacao::cmdRecDemanda_Click);

    grdConsultaT()->setToolTip(QStringLiteral("F2-Copia seleção"));
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    cmdLimpar()->installEventFilter(this);
}

FormOcupacao::~FormOcupacao()
{
    if (popup_)
        popup_->close();
}

QString FormOcupacao::dataInicial() const { return Digitos(txtEntregaInicial_->text()); }
QString FormOcupacao::dataFinal() const { return Digitos(txtEntregaFinal_->text()); }

Conferencia FormOcupacao::confereDataInicial()
{
    ExpandeCaixaData(txtEntregaInicial_);
    const QString msg = ConfereDataInicial(dataInicial());
    if (!msg.isEmpty())
        return Recusa{msg, txtEntregaInicial_};
    txtEntregaInicial_->setText(dataInicial());
    // Enter in a good initial date proposes a month's period.
    if (!emValidacao())
        txtEntregaFinal_->setText(DataDoCampo(dataInicial())->addDays(30).toString(QStringLiteral("ddMMyyyy")));
    return {};
}

Conferencia FormOcupacao::confereDataFinal()
{
    ExpandeCaixaData(txtEntregaFinal_);
    ExpandeCaixaData(txtEntregaInicial_);
    // A bad initial date is the initial box's fault.
    if (!DataDoCampo(dataInicial()) && DataDoCampo(dataFinal()))
        return Recusa{ocupacao::kMsgDataInvalida, txtEntregaInicial_};
    const QString msg = ConferePeriodo(dataInicial(), dataFinal());
    if (!msg.isEmpty())
        return Recusa{msg, txtEntregaFinal_};
    txtEntregaFinal_->setText(dataFinal());
    return {};
}

Filtros FormOcupacao::filtrosDaTela(bool comCentros) const
{
    return FiltrosDosCampos(dataInicial(), dataFinal(), comCentros ? txtCentroTrabalhoInicial_->text() : QString(),
                            comCentros ? txtCentroTrabalhoFinal_->text() : QString());
}

void FormOcupacao::executaConsulta()
{
    Contexto& c = ctx();
    const double fator = FatorOcupacao(c);
    MostraFalhas(c);
    semanas_ = CortaSemanas(*DataDoCampo(dataInicial()), *DataDoCampo(dataFinal()));
    filtros_ = filtrosDaTela();
    const ResultadoOcupacao r = consulta(filtros_, semanas_, fator);
    mostraOcupacao(r);
    depoisDaConsulta(r);
}

void FormOcupacao::mostraOcupacao(const ResultadoOcupacao& r)
{
    const QVector<QStringList> linhas = GradeOcupacao(r);
    QVector<int> alinhamentos{AlinEsquerda, AlinCentro};
    while (alinhamentos.size() < linhas.first().size())
        alinhamentos.append(AlinDireita);
    Grade& g = *grdconsulta();
    preparaGrade(g, linhas.first(), alinhamentos);
    try {
        for (int i = 1; i < linhas.size(); ++i) {
            adicionaLinha(g, linhas.at(i));
            if (i <= r.linhas.size()) {
                // A subcentre row keeps its values for the drill-down.
                const LinhaOcupacao& o = r.linhas.at(i - 1);
                Registro x;
                x.define(QStringLiteral("Subcentro"), o.subcentro);
                x.define(QStringLiteral("MOD"), o.mod);
                x.define(QStringLiteral("Capacidade"), o.capacidade);
                x.define(QStringLiteral("Demanda"), o.demanda);
                x.define(QStringLiteral("Diferenca"), o.diferenca());
                g.defineRegistro(i, x);
            }
        }
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    }
    // Print and export with any result, "Sem movimento" included.
    defineListou(true);
    mostraGrade(g);
}

bool FormOcupacao::confirma(const QString& pergunta)
{
    if (plat::MsgBox(pergunta, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao) ==
        plat::RespSim)
        return true;
    plat::MsgBox(kMsgOperacaoCancelada, plat::Botoes::Ok, plat::Icone::Exclamacao);
    return false;
}

void FormOcupacao::cmdRecDemanda_Click()
{
    {
        TravaLimparFim trava(this);
        if (!ValidaFiltros() || !confirma(perguntaCargaDemanda()))
            return;
        habilitaDados(false);
        ResultadoCarga r;
        {
            Ampulheta a;
            r = carregaDemanda();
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

void FormOcupacao::grdconsulta_DblClick(int linha)
{
    const Grade& g = *grdconsulta();
    if (linha <= 0 || g.linha() <= 0 || popup_)
        return;
    // Only subcentre rows carry a record (not the heading, the blank row, "Total" or "Sem
    // movimento").
    const Registro r = registro(g.linha());
    if (r.vazio() || r.aparado(QStringLiteral("Subcentro")).isEmpty())
        return;
    setEnabled(false); // the menu entry stays as it is
    escolhida_ = r;
    const auto abre = [this](const AbreDetalheOcupacao& a) -> frmGridSele::Detalhe {
        if (!a)
            return {};
        return [this, a](const QString& subcentro) {
            FormBase* f = a(*this, subcentro);
            if (!f) {
                setEnabled(true);
                return;
            }
            connect(f, &FormBase::fechou, this, &FormOcupacao::retornoDetalhe, Qt::QueuedConnection);
            AbreFilho(this, f);
        };
    };
    popup_ = new frmGridSele(ctx(), this, r.texto(QStringLiteral("Subcentro")).left(15), abre(detalhes_.turnos),
                             abre(detalhes_.itens));
    preparaPopup(*popup_);
    popup_->show();
}

void FormOcupacao::retornoDetalhe()
{
    TChaveFim = QStringLiteral("Voltar");
    setEnabled(true);
    cmdLimpar()->setFocus();
}

bool FormOcupacao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == cmdLimpar() && TChaveFim == QLatin1String("Voltar")) {
        TChaveFim.clear();
        cmdConsultar_Click();
    }
    return FormConsulta::eventFilter(o, e);
}

} // namespace qor
