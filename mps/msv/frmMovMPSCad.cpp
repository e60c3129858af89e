#include "mps/msv/frmMovMPSCad.h"

#include "common/formas/frmBuscaItem.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/msv/frmMovMPSCdd.h"

#include <QLineEdit>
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
    d.filtros += QVector<FiltroConsulta>{
        FiltroConsulta::texto(QStringLiteral("txtProdutoInicial"), QStringLiteral("Produto "), kLargProduto,
                              kDicaProduto.arg(QStringLiteral("inicial")))
            .objetoRotulo(QStringLiteral("lblCommodityCode"))
            .f2(ProdutosComEntregas())
            .f3(BuscaProduto()),
        FiltroConsulta::texto(QStringLiteral("txtProdutoFinal"), {}, kLargProduto, kDicaProduto.arg(QStringLiteral("final")))
            .valorInicial(kProdutoFinal)
            .f2(ProdutosComEntregas())
            .f3(BuscaProduto()),
    };
    d.validaFiltros = [this](FormConsulta&) {
        return ValidaFiltroEntregas(txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal);
    };
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return SqlEntregasAbertas(c, {DataTela(v[QStringLiteral("txtEntregaInicial")]),
                                      DataTela(v[QStringLiteral("txtEntregaFinal")]),
                                      v[QStringLiteral("txtProdutoInicial")], v[QStringLiteral("txtProdutoFinal")]});
    };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("Aplicacao")),
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("CodigoItem")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
        ColunaConsulta::data(QStringLiteral("Entrega"), QStringLiteral("Entrega")).ordenadaPor(QStringLiteral("EntregaOrdem")),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), QStringLiteral("Quantidade"))
            .ordenadaPor(QStringLiteral("QuantidadeOrdem"))
            .regraCor([](const LinhaConsulta& l) {
                // Delivered as much as ordered, or more: red.
                return l.numero(QStringLiteral("Quantidade")) <= 0 ? QColor(255, 0, 0) : QColor();
            }),
        ColunaConsulta::chave(QStringLiteral("Revisao")),
        ColunaConsulta::chave(QStringLiteral("TipoEmpresa")),
        ColunaConsulta::chave(QStringLiteral("CodigoEmpresa")),
        ColunaConsulta::chave(QStringLiteral("Contratual")),
        ColunaConsulta::chave(QStringLiteral("Prioridade")),
        ColunaConsulta::chave(QStringLiteral("Entrega")).comNome(QStringLiteral("EntregaOrdem")),
        ColunaConsulta::chave(QStringLiteral("Quantidade"), FormatoColuna::NumeroSimples).comNome(QStringLiteral("QuantidadeOrdem")),
    };
    d.dicaGrade = QStringLiteral("Selecione o registro para cadastramento, selecione a coluna para ordenação. F2-Copia seleção");
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.colunaElastica = QStringLiteral("Descricao");
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = QStringLiteral("ENTREGAS DO PLANO MESTRE");
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        return LinhaFiltroRelatorio(DigitosData(txtEntregaInicial), DigitosData(txtEntregaFinal),
                                    txtProdutoInicial->text(), txtProdutoFinal->text());
    };
    d.relatorio.titulos = kTitulosRelatorioEntregas;
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        const auto cel = [&](const char* nome) { return f.celula(l, QString::fromLatin1(nome)); };
        return LinhaRelatorioEntregas(cel("Aplicacao"), cel("CodigoItem"), cel("Descricao"), cel("Entrega"),
                                      cel("Quantidade"));
    };
    // A listed delivery goes to the entry form by its keys; the "Sem movimento" row opens it
    // for a new delivery.
    d.detalhe.abre = [](FormConsulta& f, int l) -> FormBase* {
        const auto cel = [&](const char* nome) { return f.celula(l, QString::fromLatin1(nome)); };
        std::optional<EntregaListada> entrega;
        if (!cel("CodigoItem").trimmed().isEmpty())
            entrega = EntregaListada{cel("Aplicacao"), cel("CodigoItem"), cel("Revisao"), cel("EntregaOrdem"),
                                     cel("QuantidadeOrdem").toDouble(), cel("Contratual"), cel("Prioridade")};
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
