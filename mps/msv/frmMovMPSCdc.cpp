#include "mps/msv/frmMovMPSCdc.h"

#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"

#include <QLineEdit>

namespace qor {

using namespace ModMSV;

namespace {

const QColor kVermelho(255, 0, 0);
const QString kAplicacao = QStringLiteral("txtAplicação");
const QString kNovaAplicacao = QStringLiteral("txtNovaAplicação");
const QString kDataContratual = QStringLiteral("txtDataContratual");
const QString kMoldura = QStringLiteral("lblDescriçãoAplicação");
// The copy screen words its date message without the full stop.
const MensagensData kDatas{QStringLiteral("Data inválida, formato incorreto"), kMsgDataFinalMenor};

FonteConsulta Produtos()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        AbreListaSelecao(f.ctx(), e, QStringLiteral("Selecione um Produto"),
                         SqlProdutosComMSV(f.ctx(), f.caixa(kAplicacao)->text()));
    });
}

FonteConsulta Revisoes()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        AbreListaSelecao(f.ctx(), e, QStringLiteral("Selecione uma revisão"),
                         SqlRevisoesComMSV(f.ctx(), f.caixa(kAplicacao)->text(),
                                           Pad(f.caixa(QStringLiteral("txtProdutoInicial"))->text(), 16),
                                           Pad(f.caixa(QStringLiteral("txtProdutoFinal"))->text(), 16)));
    });
}

QString DicaProduto(const char* qual)
{
    return QStringLiteral("Informe o Código de Item %1. F2 - Consulta Itens com entregas. F3 - Consulta Itens.")
        .arg(QString::fromUtf8(qual));
}

QString DicaRevisao(const char* qual)
{
    return QStringLiteral("Informe a revisão %1. F2 - Consulta revisões com entregas.").arg(QString::fromUtf8(qual));
}

// Copies each listed product revision into the target; a row the target refused keeps why.
QString Copia(FormConsulta& f, Contexto& c, QVector<Registro>& linhas)
{
    QList<LinhaCopia> copia;
    for (const Registro& r : linhas)
        copia.append({r.texto(QStringLiteral("PRODUTO")), r.texto(QStringLiteral("REVISAO")), {}, r.numero(QStringLiteral("QUANTIDADE")), {}});
    const QString recusa = CopiaProdutosMSV(c, f.caixa(kAplicacao)->text(), f.caixa(kNovaAplicacao)->text(),
                                            f.valores()[kDataContratual], copia);
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i].define(QStringLiteral("Nota"), copia[i].nota);
    return recusa;
}

} // namespace

frmMovMPSCdc::frmMovMPSCdc(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSCdc"), QStringLiteral("Copia de MSV"), pai)
{
    resize(820, 560);
    DefinicaoConsulta d;
    BuscaCodigo origem;
    origem.largura = kLargAplicacao;
    origem.mensagemBranco = QStringLiteral("Aplicação inválida. Não pode estar em branco");
    origem.mensagemInexistente = QStringLiteral("Aplicação não cadastrada. Verifique e corrija");
    origem.descricao = DescricaoAplicacao;
    origem.exigencias = {{AplicacaoTemMSV, QStringLiteral("Aplicação no possui MSV, verifique e corrija")}};
    BuscaCodigo alvo;
    alvo.largura = kLargAplicacao;
    alvo.mensagemBranco = origem.mensagemBranco;
    alvo.mensagemInexistente = QStringLiteral("Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija");
    alvo.descricao = DescricaoAplicacaoPermiteMSV;
    d.filtros = {CodigoComBusca(kAplicacao, QStringLiteral("Aplicação"),
                                QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações com entregas."),
                                origem, kMoldura)
                     .f2(Fonte::lista(QStringLiteral("Selecione uma Aplicação"), [](Contexto& c) { return SqlAplicacoesComMSV(c); }))};
    d.filtros += FaixaDeCodigos({QStringLiteral("txtProdutoInicial"), QStringLiteral("txtProdutoFinal"),
                                 QStringLiteral("Produto"), kLargProduto, DicaProduto("inicial"), DicaProduto("final"),
                                 QStringLiteral("Código do Item inicial deverá ser menor que o final. Verifique e corrija"),
                                 false, Produtos(),
                                 Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); })});
    d.filtros += FaixaDeCodigos({QStringLiteral("txtRevisãoInicial"), QStringLiteral("txtRevisãoFinal"),
                                 QStringLiteral("Revisão"), kLargRevisao, DicaRevisao("inicial"), DicaRevisao("final"),
                                 QStringLiteral("Revisão inicial deverá ser menor que o final. Verifique e corrija"),
                                 false, Revisoes(), {}});
    d.filtros += FaixaDeDatas(QStringLiteral("txtEntregaInicial"), QStringLiteral("txtEntregaFinal"), QStringLiteral("Entrega"),
                              QStringLiteral("Informe a data de entrega inicial. F2 - Consulta Calendário."),
                              QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário."), kDatas);
    d.filtros.last().focoAposEnter(QStringLiteral("cmdConsultar"));
    // The target of the copy, under the grid.
    d.filtros += {CodigoComBusca(kNovaAplicacao, QStringLiteral("Nova Aplicação"),
                                 QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações."), alvo, kMoldura)
                      .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) { AbreGridAplicacao(f.ctx(), e, TipoMSV); }))
                      .abaixoDaGrade(),
                  FiltroConsulta::data(kDataContratual, QStringLiteral("Data Contratual"),
                                       QStringLiteral("Informe a nova data contratual. F2 - Consulta Calendário."))
                      .f2(Fonte::calendario())
                      .conferida([](FormConsulta& f) { return ConfereDataProdutiva(f.ctx(), f.caixa(kDataContratual)); })
                      .focoAposEnter(QStringLiteral("cmdCopiar"))
                      .abaixoDaGrade()};
    d.validaFiltros = [](FormConsulta& f) { return f.validaDeclarados(); };
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return SqlOrigemCopia(c, {v[kAplicacao], v[QStringLiteral("txtProdutoInicial")],
                                  v[QStringLiteral("txtProdutoFinal")], v[QStringLiteral("txtRevisãoInicial")],
                                  v[QStringLiteral("txtRevisãoFinal")], DataTela(v[QStringLiteral("txtEntregaInicial")]),
                                  DataTela(v[QStringLiteral("txtEntregaFinal")])});
    };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("PRODUTO")),
        ColunaConsulta::texto(QStringLiteral("Rv"), QStringLiteral("REVISAO")),
        ColunaConsulta::texto(QStringLiteral("Descriçao"), QStringLiteral("DESCPROD")),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 3)
            .ordenadaPeloValor()
            .primeiroClique(PrimeiroClique::Descendente),
    };
    d.campos = {QStringLiteral("PRODUTO"), QStringLiteral("REVISAO")};
    d.imprimeEExporta = false;
    d.tituloGrade = QStringLiteral("Produtos");
    d.nomeTituloGrade = QStringLiteral("Label5");
    d.dicaGrade = QStringLiteral("Selecione a coluna para ordenação. F2-Copia seleção");
    d.colunasFixas = 2;
    d.colunaInicial = 3;
    d.colunaElastica = QStringLiteral("DESCPROD");
    d.focoAposConsulta = kNovaAplicacao;
    d.acoes = {AcaoConsulta::escrita(QStringLiteral("cmdCopiar"), QStringLiteral("Co&piar"), QString(),
                                     [this](Contexto& c, QVector<Registro>& linhas) { return Copia(*this, c, linhas); })
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .checando([](FormConsulta& f) { return f.soma(QStringLiteral("QUANTIDADE")) > 0 && f.validaCaixas({kNovaAplicacao, kDataContratual}); })
                   .anotando(QStringLiteral("DESCPROD"), kVermelho)
                   .semRecarga()
                   .doResultadoMostrado()};
    declara(std::move(d));
}

} // namespace qor
