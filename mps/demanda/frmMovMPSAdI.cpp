#include "mps/demanda/frmMovMPSAdI.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "mps/demanda/TelaAnalitica.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace qor {

using namespace demanda;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kItem = S("txtCódigoItem");
const QString kDescricao = S("lblDescrição");
const QString kProcedencia = S("lblDescProcedencia");
const QString kUnidade = S("lblDescUnidMedida");
const QString kRevisao = S("txtRevisão");
const QString kQuantidade = S("txtQuantidade");
constexpr double kQuantidadeMaxima = 99999999.999;

} // namespace

frmMovMPSAdI::frmMovMPSAdI(Contexto& c, QWidget* pai)
    : FormAnalitica(c, S("frmMovMPSAdI"), S("Analise de Demanda Analítica do Produto"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::texto(kItem, S("Código do Item"), kLargProduto,
                              S("Informe um código de item. F2 - Consulta Código de item no MSV."))
            .f2(Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); }))
            .objetoRotulo(S("lblCódigoItem"))
            .comMoldura(kDescricao, 24)
            .conferida([this](FormConsulta&) { return confereItem(); }),
        FiltroConsulta::texto(kProcedencia, S("Procedência"), 1, {}).somenteLeitura(),
        FiltroConsulta::texto(kUnidade, S("Unid. Medida"), 4, {}).somenteLeitura(),
        FiltroConsulta::texto(kRevisao, S("Revisão"), 2, S("Informe uma revisão para o item. F2 - Consulta revisões do item"))
            .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) {
                AbreListaSelecao(f.ctx(), e, S("Selecione uma revisão para o item"), SqlRevisoesItem(f.ctx(), f.caixa(kItem)->text()));
            }))
            .conferida([this](FormConsulta&) { return confereRevisao(); }),
        FiltroConsulta::texto(kQuantidade, S("Quantidade"), 14,
                              S("Informe a quantidade. Esta quantidade só será considerada para o calculo pela estrutura."))
            .valorInicial(S("1"))
            .valorAoLimpar(S("0"))
            .deNumero()
            .conferida([this](FormConsulta&) { return confereQuantidade(); }),
        DataFiltro(kDataLimiteAnalitica, S("Data Limite"), S("Informe a data limite para consulta. F2 - Consulta Calendário."),
                   {kMsgDataInvalidaFormato, kMsgDataFinalMenor, true})
            .focoAposEnter(S("cmdConsultar"))};
    VarianteAnalitica v;
    v.menu = S("mnuMovMPSAdI");
    v.captionMenu = tituloMenu();
    v.titulo = S("ANALISE DE DEMANDA ANALÍTICA DO PRODUTO ");
    v.linhasFiltro = [this](const FormConsulta& f) {
        const ValoresFiltro x = f.valores();
        QString l;
        Coloca(l, 1, Pad(x[kItem], kLargProduto) + S(" ") + x[kRevisao] + S(" ") + lblDescricao->text());
        Coloca(l, 77, x[kProcedencia]);
        Coloca(l, 83, x[kUnidade]);
        Coloca(l, 91, DataBarras(x[kDataLimiteAnalitica]));
        Coloca(l, 105, txtQuantidade->text().trimmed().rightJustified(15));
        return QStringList{S("PRODUTO          RV                                                         PROC. U/M     DATA LIMITE"
                             "        QUANTIDADE"),
                           SemBrancosFim(l)};
    };
    v.produtos = [this](FormConsulta&, FiltrosAnalitica&) {
        return QVector<ProdutoInicial>{{produto_.item, revisao_, produto_.procedencia, quantidade_}};
    };
    declaraAnalitica(std::move(d), v);
    txtCodigoItem = caixa(kItem);
    lblDescricao = moldura(kDescricao);
    // One line high beside the code, however tall the option frames make the filter rows.
    lblDescricao->setSizePolicy(lblDescricao->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    lblDescProcedencia = caixa(kProcedencia);
    lblDescUnidMedida = caixa(kUnidade);
    txtRevisao = caixa(kRevisao);
    txtQuantidade = caixa(kQuantidade);
    txtQuantidade->setAlignment(Qt::AlignRight);
}

Conferencia frmMovMPSAdI::confereItem()
{
    produto_ = {};
    lblDescricao->clear();
    lblDescProcedencia->clear();
    lblDescUnidMedida->clear();
    QString codigo = txtCodigoItem->text();
    TiraApostrofo(codigo);
    if (codigo.trimmed().isEmpty())
        return Recusa{S("Código de item inválido, não pode estar em branco."), txtCodigoItem};
    const std::optional<ProdutoAnalisado> p = LeProdutoAnalisado(ctx(), codigo);
    if (!p)
        return Recusa{S("Código de item não cadastrado, inativo ou não possui estrutura, verifique e corrija"), txtCodigoItem};
    produto_ = *p;
    lblDescricao->setText(p->descricao);
    lblDescProcedencia->setText(p->procedencia.trimmed());
    lblDescUnidMedida->setText(p->unidade);
    if (auto* rotulo = findChild<QLabel*>(S("lblCódigoItem"))) {
        QPalette p = rotulo->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        rotulo->setPalette(p);
    }
    if (!emValidacao())
        txtRevisao->setText(p->revisaoLiberada.trimmed());
    return {};
}

Conferencia frmMovMPSAdI::confereRevisao()
{
    revisao_.clear();
    QString rev = txtRevisao->text();
    TiraApostrofo(rev);
    switch (ConfereRevisaoProduto(ctx(), txtCodigoItem->text(), rev, &revisao_)) {
    case RevisaoProduto::Inexistente:
        return Recusa{S("Revisão para o Código de Item não cadastrada, verifique e corrija"), txtRevisao};
    case RevisaoProduto::SemEstrutura:
        return Recusa{S("Estrutura não cadastrada para revisão informada, verifique e corrija"), txtRevisao};
    case RevisaoProduto::ComEstrutura:
        break;
    }
    return {};
}

Conferencia frmMovMPSAdI::confereQuantidade()
{
    quantidade_ = 0;
    const std::optional<double> q = NumeroDigitado(txtQuantidade->text());
    if (!q || *q <= 0)
        return Recusa{S("Quantidade inválida. Verifique e corrija"), txtQuantidade};
    if (*q > kQuantidadeMaxima)
        return Recusa{S("Quantidade excede a permitida. Verifique e corrija"), txtQuantidade};
    quantidade_ = std::round(*q * 1000.0) / 1000.0;
    txtQuantidade->setText(NumeroTela(quantidade_, 3));
    return {};
}

} // namespace qor
