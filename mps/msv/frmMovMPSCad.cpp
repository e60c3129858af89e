#include "mps/msv/frmMovMPSCad.h"

#include "common/formas/frmBuscaItem.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/msv/frmMovMPSCdd.h"

#include <QLineEdit>
#include <cmath>
#include <optional>

namespace qor {

using namespace ModMSV;

namespace {

const QString kDicaProduto =
    QStringLiteral("Informe o código do Produto %1. F2 - Consulta produtos com entregas. F3 - Consulta Itens");

FonteConsulta ProdutosComEntregas()
{
    return Fonte::lista(QStringLiteral("Selecione um Produto"), [](Contexto& c) { return SqlProdutosComEntregas(c); });
}

FonteConsulta BuscaProduto()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); });
}

} // namespace

frmMovMPSCad::frmMovMPSCad(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSCad"), QStringLiteral("Cadastro de novas entregas no Plano Mestre"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeEntregas();
    // The products are normalised (apostrophes, padding) and their order checked after the dates.
    d.filtros += FaixaDeCodigos({QStringLiteral("txtProdutoInicial"), QStringLiteral("txtProdutoFinal"), QStringLiteral("Produto "),
                                 kLargProduto, kDicaProduto.arg(QStringLiteral("inicial")), kDicaProduto.arg(QStringLiteral("final")),
                                 QStringLiteral("Produto inicial deve ser menor ou igual a final."), false,
                                 ProdutosComEntregas(), BuscaProduto()});
    d.filtros[d.filtros.size() - 2].objetoRotulo(QStringLiteral("lblCommodityCode"));
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return SqlEntregasAbertas(c, {DataTela(v[QStringLiteral("txtEntregaInicial")]),
                                      DataTela(v[QStringLiteral("txtEntregaFinal")]),
                                      v[QStringLiteral("txtProdutoInicial")], v[QStringLiteral("txtProdutoFinal")]});
    };
    // The first rows show while the rest are read (the whole open book runs to tens of thousands).
    d.leituraParcial = true;
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("Aplicacao")),
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("CodigoItem")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
        ColunaConsulta::data(QStringLiteral("Entrega"), QStringLiteral("Entrega")).ordenadaPeloValor(),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"))
            .ordenadaPeloValor()
            .regraCor([](const LinhaConsulta& l) {
                // Delivered as much as ordered, or more: red.
                return l.numero(QStringLiteral("Quantidade")) <= 0 ? QColor(255, 0, 0) : QColor();
            }),
    };
    // The delivery's key on each row.
    d.campos = {QStringLiteral("Aplicacao"), QStringLiteral("CodigoItem"), QStringLiteral("Revisao"),
                QStringLiteral("Contratual"), QStringLiteral("Prioridade")};
    d.dicaGrade = QStringLiteral("Selecione o registro para cadastramento, selecione a coluna para ordenação. F2-Copia seleção");
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.colunaElastica = QStringLiteral("Descricao");
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = QStringLiteral("ENTREGAS DO PLANO MESTRE");
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        return LinhaFiltroRelatorio(DigitosData(f.caixa(QStringLiteral("txtEntregaInicial"))),
                                    DigitosData(f.caixa(QStringLiteral("txtEntregaFinal"))),
                                    f.caixa(QStringLiteral("txtProdutoInicial"))->text(), f.caixa(QStringLiteral("txtProdutoFinal"))->text());
    };
    d.relatorio.titulos = kTitulosRelatorioEntregas;
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        const auto cel = [&](const char* nome) { return f.celula(l, QString::fromLatin1(nome)); };
        return LinhaRelatorioEntregas(cel("Aplicacao"), cel("CodigoItem"), cel("Descricao"), cel("Entrega"),
                                      cel("Quantidade"));
    };
    // A listed delivery goes to the entry form by its keys; the "Sem movimento" row opens it
    // for a new delivery.
    // The quantity goes as the list shows it (two decimals).
    d.detalhe.abre = [](FormConsulta& f, int l) -> FormBase* {
        const Registro r = f.registro(l);
        std::optional<EntregaListada> entrega;
        if (!r.vazio())
            entrega = EntregaListada{r.texto(QStringLiteral("Aplicacao")), r.texto(QStringLiteral("CodigoItem")),
                                     r.texto(QStringLiteral("Revisao")),   r.texto(QStringLiteral("Entrega")),
                                     std::round(r.numero(QStringLiteral("Quantidade")) * 100) / 100, r.texto(QStringLiteral("Contratual")),
                                     r.texto(QStringLiteral("Prioridade"))};
        return new frmMovMPSCdd(f.ctx(), entrega);
    };
    declara(std::move(d));
    txtEntregaInicial = caixa(QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = caixa(QStringLiteral("txtEntregaFinal"));
    txtProdutoInicial = caixa(QStringLiteral("txtProdutoInicial"));
    txtProdutoFinal = caixa(QStringLiteral("txtProdutoFinal"));
}

frmMovMPSCdd* frmMovMPSCad::cadastro() const { return qobject_cast<frmMovMPSCdd*>(detalhe()); }

} // namespace qor
