#include "sfc/plano/frmMovSFCPoo.h"

#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"
#include "platform/Mensagens.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace qor::sfc {

namespace {

const QStringList kCabecalho = {QStringLiteral("Subcentro"),    QStringLiteral("OP"),
                                QStringLiteral("ST"),           QStringLiteral("Produto"),
                                QStringLiteral("Descrição"),    QStringLiteral("Quantidade"),
                                QStringLiteral("Início da OP"), QStringLiteral("Hora"),
                                QStringLiteral("Necessidade"),  QStringLiteral("Tempo da Operação"),
                                QStringLiteral("MOD")};
constexpr int kDescricao = 4;
// The grid's columns (field names).
const QStringList kNomes = {QStringLiteral("SubCentro"), QStringLiteral("OP"),      QStringLiteral("ST"),
                            QStringLiteral("CodigoItem"), QStringLiteral("Descricao"), QStringLiteral("Quantidade"),
                            QStringLiteral("DataIni"),   QStringLiteral("Hora"),    QStringLiteral("DataNec"),
                            QStringLiteral("Horas"),     QStringLiteral("MOD")};

// The result grid's columns, or the totals grid's (headed over the count, quantity, time and
// operators only).
QVector<ColunaConsulta> Colunas(bool totais)
{
    using K = ColunaConsulta;
    const auto t = [totais](int i) { return !totais || i == 1 || i == 5 || i == 9 || i == 10 ? kCabecalho[i] : QString(); };
    return {K::texto(t(0), kNomes[0]),   K::texto(t(1), kNomes[1]),           K::texto(t(2), kNomes[2]),
            K::texto(t(3), kNomes[3]),   K::texto(t(4), kNomes[4]),           K::numero(t(5), kNomes[5]),
            K::data(t(6), kNomes[6]),    K::texto(t(7), kNomes[7], AlinCentro), K::data(t(8), kNomes[8]),
            K::numero(t(9), kNomes[9]), K::numero(t(10), kNomes[10], 0)};
}

// A number right-aligned so that it ends at the field's last position; wider than the field it
// grows to the left into the blank before it, never cut.
void Direita(Relatorio& r, int posicao, int largura, const QString& texto)
{
    r.escreve(posicao + largura - static_cast<int>(texto.size()), texto);
}

} // namespace

frmMovSFCPoo::frmMovSFCPoo(Contexto& c, QWidget* pai)
    : FormPlano(c, QStringLiteral("frmMovSFCPoo"), QStringLiteral("Consulta Plano de Produção"), pai)
{
    DefinicaoConsulta d;
    d.colunas = Colunas(false);
    d.linhasEmPassos = [this](FormConsulta&) { return linhasEmPassos(); };
    d.totais.colunas = Colunas(true);
    d.totais.linhas = [this](FormConsulta&) { return totais_; };
    d.totais.dica = QStringLiteral("F2-Copia seleção");
    d.totais.larguras = [](Grade& g, Grade& t) { LargurasPlano(g, t, kDescricao, {0, 1, 5, 9, 10}); };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.colunasFixas = 3;
    d.minimoExportacao = 2;
    declaraPlano(std::move(d));
    grdConsultaT()->setObjectName(QStringLiteral("grdconsultaT"));

    chkRelatorio_ = new QCheckBox(QStringLiteral("Quebra de pagina por Subcentro"), this);
    chkRelatorio_->setObjectName(QStringLiteral("chkRelatorio"));
    chkRelatorio_->setEnabled(false);
    botoes()->insertWidget(botoes()->indexOf(cmdGeraArq()) + 1, chkRelatorio_);
    setTabOrder(cmdGeraArq(), chkRelatorio_);
    setTabOrder(chkRelatorio_, cmdLimpar());
    setTabOrder(grdconsulta(), grdConsultaT());
}

void frmMovSFCPoo::limpaFiltros()
{
    chkRelatorio_->setChecked(false);
    chkRelatorio_->setEnabled(false);
    FormPlano::limpaFiltros();
}

ParteLinhas frmMovSFCPoo::linhasEmPassos()
{
    guardaFiltro();
    const FiltroPlano f = filtroConsultado();
    totais_.clear();
    // The rows in parts of subcentres; the totals once the last came.
    return PlanoEmPassos<LeituraPlanoSubcentro, LinhaPlano>(
        [&](auto saida) { return std::make_unique<LeituraPlanoSubcentro>(ctx(), f, std::move(saida)); },
        [](const LinhaPlano& l) { return CalculadaDasCelulas(kNomes, l.celulas); },
        [this, status = f.status](const LeituraPlanoSubcentro& plano) {
            for (const QStringList& l : plano.plano().linhasTotais(status))
                totais_ << CalculadaDasCelulas(kNomes, l);
        });
}

void frmMovSFCPoo::executaConsulta()
{
    // The page break by subcentre is offered once rows are listed (also those kept at the
    // grid's cap).
    chkRelatorio_->setEnabled(false);
    try {
        FormPlano::executaConsulta();
    } catch (const plat::Erro& e) {
        chkRelatorio_->setEnabled(e.numero() == plat::ErroCapacidade);
        throw;
    }
    chkRelatorio_->setEnabled(listou());
}

void frmMovSFCPoo::cabecalho(Relatorio& r)
{
    const FiltroPlano& f = filtroConsultado();
    r.cabecalhoPadrao(tituloMenu(), QStringLiteral("PLANO DE PRODUÇÃO - STATUS DE OP: ") + TextoStatusRelatorio(f.status));
    r.proximaLinha();
    r.escreve(1, TextoFiltroData(f));
    r.escreve(55, QStringLiteral("SUBCENTRO DE: ") + f.subcentroInicial + QStringLiteral(" ATÉ ") + f.subcentroFinal);
    r.proximaLinha(2);
    r.escreve(1, QStringLiteral("SUBCENTRO"));
    r.escreve(134, QStringLiteral("TEMPO TOTAL"));
    r.proximaLinha();
    r.escreve(1, QStringLiteral("NÚMERO OP"));
    r.escreve(12, QStringLiteral("ST"));
    r.escreve(15, QStringLiteral("PRODUTO"));
    r.escreve(92, QStringLiteral("QUANTIDADE"));
    r.escreve(105, QStringLiteral("DT/HH INÍCIO"));
    r.escreve(119, QStringLiteral("NECESSIDADE"));
    r.escreve(137, QStringLiteral("OPERAÇÃO"));
    r.escreve(153, QStringLiteral("MOD"));
    r.proximaLinha();
    r.linhaHorizontal();
    r.setContador(10);
}

void frmMovSFCPoo::imprime()
{
    const bool impresso = imprimeRelatorio(plat::Paisagem, [this](Relatorio& x) { cabecalho(x); }, [&](Relatorio& r) {
        chkRelatorio_->setEnabled(false);
        const bool quebra = chkRelatorio_->isChecked();
        const Grade& g = *grdconsulta();
        const Grade& t = *grdConsultaT();
        // Both grids have the declared columns: cells read by column name.
        const auto k = [this](const QString& nome) { return colunaDe(nome); };
        const auto linhaTotal = [&r, &k](const Grade& x, int l) {
            Direita(r, 1, 10, x.texto(l, k(QStringLiteral("OP"))));
            r.escreve(12, x.texto(l, k(QStringLiteral("SubCentro"))).left(55));
            Direita(r, 87, 16, x.texto(l, k(QStringLiteral("Quantidade"))));
            Direita(r, 129, 16, x.texto(l, k(QStringLiteral("Horas"))));
            Direita(r, 146, 10, x.texto(l, k(QStringLiteral("MOD"))));
        };
        const auto linhaSubcentro = [&](const QString& sub) {
            r.escreve(1, sub.trimmed() + QStringLiteral(" - ") + ModEspMPS::DescricaoSubcentro(ctx(), sub));
            r.proximaLinha();
        };
        QString ultimo;
        for (int l = 1; l < g.linhas(); ++l) {
            const bool ordem = !g.texto(l, k(QStringLiteral("ST"))).trimmed().isEmpty();
            const QString sub = g.texto(l, k(QStringLiteral("SubCentro")));
            const bool novo = ordem && !sub.trimmed().isEmpty() && sub != ultimo;
            if (quebra && novo) {
                r.novaPagina();
                linhaSubcentro(sub);
                ultimo = sub;
            }
            if (r.contador() + 2 >= r.linhasPorPagina())
                r.novaPagina();
            if (!quebra && novo) {
                linhaSubcentro(sub);
                ultimo = sub;
            }
            if (ordem) {
                r.escreve(1, g.texto(l, k(QStringLiteral("OP"))));
                r.escreve(12, g.texto(l, k(QStringLiteral("ST"))));
                r.escreve(15, g.texto(l, k(QStringLiteral("CodigoItem"))));
                r.escreve(32, g.texto(l, k(QStringLiteral("Descricao"))).left(55));
                Direita(r, 90, 13, g.texto(l, k(QStringLiteral("Quantidade"))));
                r.escreve(104, g.texto(l, k(QStringLiteral("DataIni"))));
                r.escreve(115, g.texto(l, k(QStringLiteral("Hora"))));
                r.escreve(121, g.texto(l, k(QStringLiteral("DataNec"))));
                Direita(r, 132, 13, g.texto(l, k(QStringLiteral("Horas"))));
                Direita(r, 146, 10, g.texto(l, k(QStringLiteral("MOD"))));
            } else {
                linhaTotal(g, l);
            }
            r.proximaLinha();
        }
        if (quebra)
            r.novaPagina();
        for (int l = 1; l < t.linhas(); ++l) {
            if (r.linhasPorPagina() <= r.contador() + 2)
                r.novaPagina();
            r.proximaLinha();
            linhaTotal(t, l);
            r.proximaLinha();
        }
    });
    if (impresso)
        chkRelatorio_->setEnabled(true);
}

} // namespace qor::sfc
