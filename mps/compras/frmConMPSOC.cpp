#include "mps/compras/frmConMPSOC.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "mps/compras/EntregasOC.h"
#include "mps/compras/frmMovMPSOcpc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

QString Fornecedor(const LinhaConsulta& l)
{
    return QString(l.texto(N("TIPO_FORN")) + QLatin1Char(' ') + l.texto(N("FORN")) + N(" - ") + l.texto(N("NOMEFORN")))
        .trimmed();
}

} // namespace

frmConMPSOC::frmConMPSOC(Contexto& c, const QString& nome, bool comSolicitacao, QWidget* pai)
    : FormConsulta(c, nome, N("Entregas Previstas em Ordens de Compra"), pai)
{
    resize(860, 520);
    DefinicaoConsulta d;
    d.filtros = {FiltroConsulta::texto(N("txtProduto"), N("Código do Item"), 16, QString())
                     .somenteLeitura()
                     .comMoldura(N("lblDescriçãoProduto"), 40)};
    d.validaFiltros = [](FormConsulta&) { return true; };
    // The item is the one handed over: "&Limpar" empties the boxes, the query shows it again.
    d.sql = [this](Contexto& c, const ValoresFiltro&) {
        txtProduto->setText(item_);
        lblDescricaoProduto->setText(descricao_);
        return ModEntregasOC::SqlEntregas(item_, c);
    };
    d.colunas = {
        ColunaConsulta::texto(N("Tipo"), N("TIPO_OC")).texto([](const LinhaConsulta& l) { return l.texto(N("TIPO_OC")).trimmed(); }),
        ColunaConsulta::texto(N("Num. OC"), N("OC")).texto([](const LinhaConsulta& l) { return l.texto(N("OC")).trimmed(); }),
        ColunaConsulta::data(N("Prevista"), N("DATA_PREV")).ordenadaPeloValor(),
        ColunaConsulta::data(N("Necessidade"), N("DATA_NEC")).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Saldo"), N("SALDO"), 3).ordenadaPeloValor(),
        ColunaConsulta::texto(N("Fornecedor"), N("NOMEFORN")).comNome(N("FORNECEDOR")).texto(Fornecedor),
        ColunaConsulta::texto(N("Aplicação"), N("APLICACAO")).texto([](const LinhaConsulta& l) { return l.texto(N("APLICACAO")).trimmed(); }),
    };
    d.campos = {N("TIPO_OC"), N("OC"), N("LINHA_OC"), N("PARCELA"), N("DATA_CONT")};
    d.resumo.linhas = {{N("Total"), {{N("lblTotalSaldo"), N("Saldo")}}}};
    d.resumo.inicial = N("0");
    d.resumo.preenche = [](FormConsulta& f) {
        double total = 0;
        for (int l = 1; l < f.grdconsulta()->linhas(); ++l)
            total += f.registro(l).numero(N("SALDO"));
        // The list is read on opening and by "&Limpar": printing follows what it listed.
        f.cmdImprimir()->setEnabled(!f.registro(1).vazio());
        return QHash<QString, QString>{{N("lblTotalSaldo"), NumeroTela(total, 3)}};
    };
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.colunaElastica = N("NOMEFORN");
    d.consultaAoAbrir = d.recarregaAoLimpar = true;
    d.relatorio.captionMenu = N("Entregas Previstas em Ordens de Compra");
    d.relatorio.captionMenuDe = [this](const FormConsulta&) { return LegendaDaEntrada(this, chaveTela_); };
    d.relatorio.titulo = kTituloEntregasOC;
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        return N("ITEM : ") + item_ + QLatin1Char(' ') + descricao_;
    };
    d.relatorio.titulos = N("TIPO NUM. OC    PREVISTA   NECESSIDADE FORNECEDOR                     APLICAÇÃO") +
                          QString(71, QLatin1Char(' ')) + N("SALDO");
    d.relatorio.campos = {{N("TIPO_OC"), 1}, {N("OC"), 6},           {N("DATA_PREV"), 17}, {N("DATA_NEC"), 28},
                          {N("FORNECEDOR"), 40}, {N("APLICACAO"), 71}, {N("SALDO"), 140, 16}};
    if (comSolicitacao) {
        d.detalhe.abreRegistro = [this](FormConsulta& f, const Registro& r) -> FormBase* {
            if (r.aparado(N("OC")).isEmpty())
                return nullptr;
            ModEntregasOC::ParcelaOC p{r.texto(N("TIPO_OC")),  r.texto(N("OC")),
                                       r.texto(N("LINHA_OC")), r.texto(N("PARCELA")),
                                       r.aparado(N("DATA_CONT")), item_};
            return new frmMovMPSOcpc(f.ctx(), p);
        };
        d.detalhe.consultaAoVoltar = false;
    }
    declara(std::move(d));
    txtProduto = caixa(N("txtProduto"));
    lblDescricaoProduto = moldura(N("lblDescriçãoProduto"));
    lblTotalSaldo = findChild<QLineEdit*>(N("lblTotalSaldo"));
    cmdConsultar()->hide();
    cmdGeraArq()->hide();
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Termina o programa"));
    defineFechaComEsc(true);
}

void frmConMPSOC::recebeItem(const ItemSelecao& item, const QString& chaveTela)
{
    defineItem(item.item, item.descricao, chaveTela);
}

void frmConMPSOC::defineItem(const QString& item, const QString& descricao, const QString& chaveTela)
{
    QString i = item;
    TiraApostrofo(i);
    item_ = Pad(i, 16);
    descricao_ = SemBrancosFim(descricao);
    txtProduto->setText(item_);
    lblDescricaoProduto->setText(descricao_);
    chaveTela_ = chaveTela;
}

} // namespace qor
