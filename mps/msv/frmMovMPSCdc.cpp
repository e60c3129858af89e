/*
 * Lists what one application has ordered, per product and revision, and copies the listed rows to
 * another application. The filters above the grid feed the query, while the new application and
 * contractual date below it serve the copy. Copia sends the listed rows to CopiaProdutosMSV and
 * brings a note back to each one, to be shown in red on the grid. The F2 lists of products and
 * revisions are narrowed by what the other boxes hold at that moment.
 */
#include "mps/msv/frmMovMPSCdc.h"

#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ModMSV;

namespace {

// cmdCopiar_Click in the header runs the action by this same text, and Enter on the contractual
// date moves the focus to it.
const QString kBotaoCopiar = u"cmdCopiar"_s;

const QString kEntregaFinal = u"txtEntregaFinal"_s;
const QString kEntregaInicial = u"txtEntregaInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;
const QString kRevisaoFinal = u"txtRevisãoFinal"_s;
const QString kRevisaoInicial = u"txtRevisãoInicial"_s;

const QColor kVermelho(255, 0, 0);
const QString kAplicacao = u"txtAplicação"_s;
const QString kNovaAplicacao = u"txtNovaAplicação"_s;
const QString kDataContratual = u"txtDataContratual"_s;
const QString kMoldura = u"lblDescriçãoAplicação"_s;
// The copy screen words its date message without the full stop.
const MensagensData kDatas{u"Data inválida, formato incorreto"_s, kMsgDataFinalMenor};

// The application is read when F2 is pressed, not when the form is built, so the list follows what
// the box holds then. The form comes in as a parameter and nothing needs capturing.
FonteConsulta Produtos()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        AbreListaSelecao(f.ctx(), e, u"Selecione um Produto"_s,
                         SqlProdutosComMSV(f.ctx(), f.caixa(kAplicacao)->text()));
    });
}

// Narrowed by the application and by both ends of the product range. The product codes are padded
// to 16 characters for this query; the application goes as it stands in the box.
FonteConsulta Revisoes()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit* e) {
        AbreListaSelecao(f.ctx(), e, u"Selecione uma revisão"_s,
                         SqlRevisoesComMSV(f.ctx(), f.caixa(kAplicacao)->text(),
                                           Pad(f.caixa(kCaixaProdutoInicial)->text(), 16),
                                           Pad(f.caixa(kCaixaProdutoFinal)->text(), 16)));
    });
}

QString DicaProduto(const char* qual)
{
    return u"Informe o Código de Item %1. F2 - Consulta Itens com entregas. F3 - Consulta Itens."_s
        .arg(QString::fromUtf8(qual));
}

QString DicaRevisao(const char* qual)
{
    return u"Informe a revisão %1. F2 - Consulta revisões com entregas."_s.arg(QString::fromUtf8(qual));
}

// Copies each listed product revision into the target; a row the target refused keeps why.
QString Copia(FormConsulta& f, Contexto& c, QVector<Registro>& linhas)
{
    // One entry per row, in the grid's order. The quantity is the row's total, so a product
    // revision with deliveries of 10 and 15 is copied as 25.
    QList<LinhaCopia> copia;
    for (const Registro& r : linhas)
        copia.append({r.texto(u"PRODUTO"_s), r.texto(u"REVISAO"_s), {}, r.numero(u"QUANTIDADE"_s), {}});
    const QString recusa = CopiaProdutosMSV(c, f.caixa(kAplicacao)->text(), f.caixa(kNovaAplicacao)->text(),
                                            f.valores()[kDataContratual], copia);
    // Notes are matched by index, so copia must keep its size and order through the call. They are
    // set on every row, even when the copy returns a refusal: an empty note overwrites one from an
    // earlier attempt.
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i].define(u"Nota"_s, copia[i].nota);
    return recusa;
}

} // namespace

frmMovMPSCdc::frmMovMPSCdc(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovMPSCdc"_s, u"Copia de MSV"_s, pai)
{
    resize(820, 560);
    DefinicaoConsulta d;
    BuscaCodigo origem;
    origem.largura = kLargAplicacao;
    origem.mensagemBranco = u"Aplicação inválida. Não pode estar em branco"_s;
    origem.mensagemInexistente = u"Aplicação não cadastrada. Verifique e corrija"_s;
    origem.descricao = DescricaoAplicacao;
    // Being registered is not enough for the origin: it must also have an MSV, or there would be
    // nothing to list.
    origem.exigencias = {{AplicacaoTemMSV, u"Aplicação no possui MSV, verifique e corrija"_s}};
    BuscaCodigo alvo;
    alvo.largura = kLargAplicacao;
    alvo.mensagemBranco = origem.mensagemBranco;
    alvo.mensagemInexistente = u"Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"_s;
    // The target uses a different lookup from the origin, and its message also covers an
    // application that is closed or not permitted: the origin is only read, while the target is
    // written.
    alvo.descricao = DescricaoAplicacaoPermiteMSV;
    d.filtros = {CodigoComBusca(kAplicacao, u"Aplicação"_s,
                                u"Informe o código da Aplicação. F2 - Consulta Aplicações com entregas."_s,
                                origem, kMoldura)
                     .f2(Fonte::lista(u"Selecione uma Aplicação"_s, [](Contexto& c) { return SqlAplicacoesComMSV(c); }))};
    d.filtros += FaixaDeCodigos({kCaixaProdutoInicial, kCaixaProdutoFinal,
                                 u"Produto"_s, kLargProduto, DicaProduto("inicial"), DicaProduto("final"),
                                 u"Código do Item inicial deverá ser menor que o final. Verifique e corrija"_s,
                                 false, Produtos(),
                                 Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); })});
    // The empty source at the end leaves revisions without an F3 list, which is why their hint
    // names F2 alone.
    d.filtros += FaixaDeCodigos({kRevisaoInicial, kRevisaoFinal,
                                 u"Revisão"_s, kLargRevisao, DicaRevisao("inicial"), DicaRevisao("final"),
                                 u"Revisão inicial deverá ser menor que o final. Verifique e corrija"_s,
                                 false, Revisoes(), {}});
    d.filtros += FaixaDeDatas(kEntregaInicial, kEntregaFinal, u"Entrega"_s,
                              u"Informe a data de entrega inicial. F2 - Consulta Calendário."_s,
                              u"Informe a data de entrega final. F2 - Consulta Calendário."_s, kDatas);
    d.filtros.last().focoAposEnter(u"cmdConsultar"_s);
    // The target of the copy, under the grid.
    d.filtros += {CodigoComBusca(kNovaAplicacao, u"Nova Aplicação"_s,
                                 u"Informe o código da Aplicação. F2 - Consulta Aplicações."_s, alvo, kMoldura)
                      .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) { AbreGridAplicacao(f.ctx(), e, TipoMSV); }))
                      .abaixoDaGrade(),
                  FiltroConsulta::data(kDataContratual, u"Data Contratual"_s,
                                       u"Informe a nova data contratual. F2 - Consulta Calendário."_s)
                      .f2(Fonte::calendario())
                      .conferida([](FormConsulta& f) { return ConfereDataProdutiva(f.ctx(), f.caixa(kDataContratual)); })
                      .focoAposEnter(kBotaoCopiar)
                      .abaixoDaGrade()};
    d.validaFiltros = [](FormConsulta& f) { return f.validaDeclarados(); };
    // Only the origin's filters reach the query. The target's two values are left out, so filling
    // them in does not change which rows are listed.
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return SqlOrigemCopia(c, {v[kAplicacao], v[kCaixaProdutoInicial],
                                  v[kCaixaProdutoFinal], v[kRevisaoInicial],
                                  v[kRevisaoFinal], DataTela(v[kEntregaInicial]),
                                  DataTela(v[kEntregaFinal])});
    };
    // The quantity is ordered by its value because text order would put 10 before 9; the first
    // click on its heading brings the largest to the top.
    d.colunas = {
        ColunaConsulta::texto(u"Produto"_s, u"PRODUTO"_s),
        ColunaConsulta::texto(u"Rv"_s, u"REVISAO"_s),
        ColunaConsulta::texto(u"Descriçao"_s, u"DESCPROD"_s),
        ColunaConsulta::numero(u"Quantidade"_s, u"QUANTIDADE"_s, 3)
            .ordenadaPeloValor()
            .primeiroClique(PrimeiroClique::Descendente),
    };
    d.campos = {u"PRODUTO"_s, u"REVISAO"_s};
    d.imprimeEExporta = false;
    d.tituloGrade = u"Produtos"_s;
    d.nomeTituloGrade = u"Label5"_s;
    d.dicaGrade = u"Selecione a coluna para ordenação. F2-Copia seleção"_s;
    d.colunasFixas = 2;
    d.colunaInicial = 3;
    d.colunaElastica = u"DESCPROD"_s;
    d.focoAposConsulta = kNovaAplicacao;
    // Copia needs the form for its boxes, hence the captured this. The total is tested first: with
    // nothing listed, or a total of 0, the action stops before the target boxes are checked.
    // Without a reload after the write, the notes stay on the rows they belong to.
    d.acoes = {AcaoConsulta::escrita(kBotaoCopiar, u"Co&piar"_s, QString(),
                                     [this](Contexto& c, QVector<Registro>& linhas) { return Copia(*this, c, linhas); })
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .checando([](FormConsulta& f) { return f.soma(u"QUANTIDADE"_s) > 0 && f.validaCaixas({kNovaAplicacao, kDataContratual}); })
                   .anotando(u"DESCPROD"_s, kVermelho)
                   .semRecarga()
                   .doResultadoMostrado()};
    declara(std::move(d));
}

} // namespace qor
