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
// The grid's columns (field names).
const QStringList kNomes = {QStringLiteral("SubCentro"), QStringLiteral("OP"),      QStringLiteral("ST"),
                            QStringLiteral("CodigoItem"), QStringLiteral("Descricao"), QStringLiteral("Quantidade"),
                            QStringLiteral("DataIni"),   QStringLiteral("Hora"),    QStringLiteral("DataNec"),
                            QStringLiteral("Horas"),     QStringLiteral("MOD")};

// The text columns' alignments (the hour centred).
const QVector<int> kAlinhamentos = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita,
                                    AlinCentro,   AlinCentro,   AlinCentro,   AlinDireita,  AlinDireita};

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
    d.colunas = ColunasPlano(kNomes, kCabecalho, kAlinhamentos, false);
    d.linhasEmPassos = [this](FormConsulta&) { return linhasEmPassos(); };
    d.totais.colunas = ColunasPlano(kNomes, kCabecalho, kAlinhamentos, true);
    GradesPlano(d, totais_, {kNomes[0], kNomes[1], kNomes[5], kNomes[9], kNomes[10]});
    OpcoesPlano o;
    o.quebraPorSubcentro = true;
    declaraPlano(std::move(d), o);
    grdConsultaT()->setObjectName(QStringLiteral("grdconsultaT"));
    setTabOrder(grdconsulta(), grdConsultaT());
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
    imprimePlano([this](Relatorio& x) { cabecalho(x); }, [&](Relatorio& r, bool quebra) {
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
}

} // namespace qor::sfc
