#include "sfc/plano/frmMovSFCPxd.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"
#include "common/base/Textos.h"
#include "common/quadro/FormBase.h"
#include "sfc/plano/LeituraPartes.h"
#include "sfc/plano/PlanoDiario.h"
#include "sfc/plano/ProgramaSemanal.h"
#include "sfc/plano/RelatorioPlano.h"

#include <QPushButton>

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QStringList kCabecalho = {S("Subcentro"), S("Hora"),          S("OP"),          S("Produto"),
                                S("Descrição do Produto/Qualificação"), S("Quantidade"), S("Tempo Oper./Setup"),
                                S("Data Início"), S("Hora Início"), QString()};
const QString kMenu = S("3.3.3.5-. Plano de Produção Explodido/Diário");

// A printed row: the day, hour, order, product, description, quantity, hours and the order's
// start; the observation follows.
const LayoutPlano kLinha = {{S("SubCentro"), 1},        {S("Hora"), 12},          {S("OP"), 18},
                            {S("CodigoItem"), 29},      {S("Descricao"), 46, 0, 40}, {S("Quantidade"), 87, 13},
                            {S("Tempo"), 101, 8},       {S("DataIni"), 110},      {S("HoraIni"), 121}};

// "&Relatório  Semanal" stays off while either report prints (the window answers between
// pages) and is on again at the end, whichever way the report ends.
class SemanalDesligado {
public:
    explicit SemanalDesligado(QPushButton* b) : b_(b) { b_->setEnabled(false); }
    ~SemanalDesligado() { b_->setEnabled(true); }
    SemanalDesligado(const SemanalDesligado&) = delete;
    SemanalDesligado& operator=(const SemanalDesligado&) = delete;

private:
    QPushButton* b_;
};

} // namespace

frmMovSFCPxd::frmMovSFCPxd(Contexto& c, QWidget* pai)
    : FormExplosao(c, S("frmMovSFCPxd"), S("Consulta Plano de Produção Explodido/Diário"), {true}, pai)
{
    DefinicaoConsulta d;
    using K = ColunaConsulta;
    d.colunas = {K::texto(kCabecalho[0], S("SubCentro")),  K::texto(kCabecalho[1], S("Hora"), AlinCentro),
                 K::texto(kCabecalho[2], S("OP")),         K::texto(kCabecalho[3], S("CodigoItem")),
                 K::texto(kCabecalho[4], S("Descricao")),  K::numero(kCabecalho[5], S("Quantidade")),
                 K::numero(kCabecalho[6], S("Tempo")),     K::data(kCabecalho[7], S("DataIni")),
                 K::texto(kCabecalho[8], S("HoraIni"), AlinCentro), K::chave(S("Dia"))};
    d.linhasEmPassos = [this](FormConsulta&) { return linhas(); };
    // A plan whose subcentres place nothing shows "Sem movimento" with its buttons enabled.
    d.semMovimentoListado = [this](FormConsulta&) { return planoLido_; };
    declaraExplosao(std::move(d));
    connect(cmdImprimirSem(), &QPushButton::clicked, this, &frmMovSFCPxd::cmdImprimirSem_Click);
}

void frmMovSFCPxd::cmdImprimirSem_Click()
{
    TravaLimparFim trava(this);
    liberaAcao(QString(), false);
    try {
        // The programme of every row of the query: the rest read first.
        aguardaLeitura();
        imprimeSemanal();
    } catch (const plat::Erro& e) {
        HabilitaConsulta(this);
        trataErro(e);
    }
}

// The calendar's weeks of the grid's months and the orders' observations are read once.
void frmMovSFCPxd::imprimeSemanal()
{
    SemanalDesligado desligado(cmdImprimirSem());
    EntradaSemanal e;
    e.linhas = linhasListadas();
    const DiasOrdensSemanal d = DiasOrdensDaGrade(e);
    e.semanas = LeSemanasCalendario(ctx(), d.primeiroDia, d.ultimoDia);
    e.observacoes = ObservacoesOP(ctx(), d.ordens);
    e.codigoEmpresa = CodigoRelatorio(ctx(), kMenu) + ctx().gNomeEmpresa;
    imprimeRelatorio(plat::Paisagem, {}, [&](Relatorio& r) { ImprimeProgramaSemanal(r, e); });
}

ParteLinhas frmMovSFCPxd::linhas()
{
    guardaFiltro();
    planoLido_ = false;
    const FiltroPlano f = filtroConsultado();
    // Subcentre by subcentre in parts of the range, the first subcentre's rows at once.
    return PlanoEmPassos<LeituraPlanoDiario, LinhaDiario>(
        [&](LeituraPlanoDiario::Saida saida) {
            return std::make_unique<LeituraPlanoDiario>(ctx(), f, std::move(saida), PartesPlanoDiario(ctx(), f));
        },
        [](const LinhaDiario& l) { return CalculadaComTipo(ColunasDiario(), l.celulas, l.tipo); },
        [this](const LeituraPlanoDiario& plano) { planoLido_ = plano.lido(); });
}

QVector<LinhaDiario> frmMovSFCPxd::linhasListadas() const
{
    QVector<LinhaDiario> r;
    for (int l = 1; l < grdconsulta()->linhas(); ++l) {
        const Registro x = registro(l);
        if (!x.contem(S("Tipo")))
            continue;
        LinhaDiario d;
        d.tipo = static_cast<LinhaDiario::Tipo>(static_cast<int>(x.numero(S("Tipo"))));
        for (const QString& nome : ColunasDiario())
            d.celulas << x.texto(nome);
        r << d;
    }
    return r;
}

void frmMovSFCPxd::imprime()
{
    SemanalDesligado desligado(cmdImprimirSem());
    EntradaSemanal e;
    e.linhas = linhasListadas();
    const QVector<LinhaDiario>& linhas = e.linhas;
    const QHash<QString, QString> observacoes = ObservacoesOP(ctx(), DiasOrdensDaGrade(e).ordens);
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& r) {
        CabecalhoExplosao(r, filtroConsultado(), kMenu,
                          S("PLANO DE PRODUÇÃO EXPLODIDO/DIÁRIO"),
                          {{{1, S("SUBCENTRO")}},
                           {{1, S("DATA/HORA SUGES. NÚMERO OP  PRODUTO          DESCRIÇÃO PRODUTO/QUALIFICAÇÃO              "
                                  "QUANTIDADE    TEMPO   DT/HH INÍCIO   OBSERVAÇÃO")}}});
    }, [&](Relatorio& r) {
        // A plan read with nothing placed prints its "Sem movimento" page.
        if (linhas.isEmpty()) {
            r.novaPagina();
            r.escreve(1, kMsgSemMovimento);
            r.proximaLinha(2);
        }
        for (const LinhaDiario& l : linhas) {
            const CelulaPlano celula = [&](const QString& nome) { return l.celulas.value(ColunasDiario().indexOf(nome)); };
            // Each subcentre on a page of its own, under its code and description.
            if (l.tipo == LinhaDiario::Subcentro) {
                r.novaPagina();
                r.escreve(1, celula(S("SubCentro")));
                r.escreve(46, celula(S("Descricao")));
                r.proximaLinha(2);
            }
            PaginaSeFaltar(r, 3);
            // The subcentre and blank rows print nothing else.
            if (l.tipo == LinhaDiario::Subcentro || l.tipo == LinhaDiario::Separador)
                continue;
            EscreveCampos(r, kLinha, celula);
            const QString op = celula(S("OP")).trimmed();
            r.escreve(127, op.isEmpty() ? S(" ") : observacoes.value(op).left(29));
            r.proximaLinha(l.tipo == LinhaDiario::Objetivo ? 2 : 1);
        }
    });
}

} // namespace qor::sfc
