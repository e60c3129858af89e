#include "mps/msv/frmMovMPSCdc.h"

#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Db.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ModMSV;

namespace {

const QColor kVermelho(255, 0, 0);
// The copy screen words its date message without the full stop.
const QString kMsgDataFormatoCopia = QStringLiteral("Data inválida, formato incorreto");

FiltroConsulta Produto(const QString& nome, const QString& rotulo, const QString& qual)
{
    return FiltroConsulta::texto(nome, rotulo, kLargProduto,
                                 QStringLiteral("Informe o Código de Item %1. F2 - Consulta Itens com entregas. "
                                                "F3 - Consulta Itens.").arg(qual))
        .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) {
            AbreListaSelecao(f.ctx(), e, QStringLiteral("Selecione um Produto"),
                             SqlProdutosComMSV(f.ctx(), f.caixa(QStringLiteral("txtAplicação"))->text()));
        }))
        .f3(Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); }));
}

FiltroConsulta Revisao(const QString& nome, const QString& rotulo, const QString& qual)
{
    return FiltroConsulta::texto(nome, rotulo, kLargRevisao,
                                 QStringLiteral("Informe a revisão %1. F2 - Consulta revisões com entregas.").arg(qual))
        .f2(Fonte::propria([](FormConsulta& f, QLineEdit* e) {
            AbreListaSelecao(f.ctx(), e, QStringLiteral("Selecione uma revisão"),
                             SqlRevisoesComMSV(f.ctx(), f.caixa(QStringLiteral("txtAplicação"))->text(),
                                               Pad(f.caixa(QStringLiteral("txtProdutoInicial"))->text(), 16),
                                               Pad(f.caixa(QStringLiteral("txtProdutoFinal"))->text(), 16)));
        }));
}

} // namespace

frmMovMPSCdc::frmMovMPSCdc(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSCdc"), QStringLiteral("Copia de MSV"), pai)
{
    resize(820, 560);
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::texto(QStringLiteral("txtAplicação"), QStringLiteral("Aplicação"), kLargAplicacao,
                              QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações com entregas."))
            .f2(Fonte::lista(QStringLiteral("Selecione uma Aplicação"), [](Contexto& c) { return SqlAplicacoesComMSV(c); }))
            .valida([this](FormConsulta&) { return validaAplicacao(); }),
        Produto(QStringLiteral("txtProdutoInicial"), QStringLiteral("Produto"), QStringLiteral("inicial")),
        Produto(QStringLiteral("txtProdutoFinal"), {}, QStringLiteral("final")).valorInicial(kProdutoFinal),
        Revisao(QStringLiteral("txtRevisãoInicial"), QStringLiteral("Revisão"), QStringLiteral("inicial")),
        Revisao(QStringLiteral("txtRevisãoFinal"), {}, QStringLiteral("final")).valorInicial(QStringLiteral("ZZ")),
        FiltroConsulta::data(QStringLiteral("txtEntregaInicial"), QStringLiteral("Entrega"),
                             QStringLiteral("Informe a data de entrega inicial. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) {
                if (!ValidaDataFiltro(txtEntregaInicial, kMsgDataFormatoCopia))
                    return false;
                if (!validacao_)
                    txtEntregaFinal->setFocus();
                return true;
            }),
        FiltroConsulta::data(QStringLiteral("txtEntregaFinal"), {},
                             QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) {
                if (!ValidaDataFinalFiltro(txtEntregaInicial, txtEntregaFinal, kMsgDataFormatoCopia))
                    return false;
                if (!validacao_ && cmdConsultar()->isEnabled())
                    cmdConsultar()->setFocus();
                return true;
            }),
    };
    d.validaFiltros = [this](FormConsulta&) { return ValidaOrigem(); };
    d.sql = [](Contexto& c, const ValoresFiltro& v) {
        return SqlOrigemCopia(c, {v[QStringLiteral("txtAplicação")], v[QStringLiteral("txtProdutoInicial")],
                                  v[QStringLiteral("txtProdutoFinal")], v[QStringLiteral("txtRevisãoInicial")],
                                  v[QStringLiteral("txtRevisãoFinal")], DataTela(v[QStringLiteral("txtEntregaInicial")]),
                                  DataTela(v[QStringLiteral("txtEntregaFinal")])});
    };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("PRODUTO")),
        ColunaConsulta::texto(QStringLiteral("Rv"), QStringLiteral("REVISAO")),
        ColunaConsulta::texto(QStringLiteral("Descriçao"), QStringLiteral("DESCPROD")),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), 3)
            .ordenadaPor(QStringLiteral("QuantidadeOrdem"), true),
        ColunaConsulta::chave(QStringLiteral("QUANTIDADE"), FormatoColuna::NumeroSimples, 3)
            .comNome(QStringLiteral("QuantidadeOrdem")),
    };
    d.porLinha = [this](FormConsulta&, const LinhaConsulta& l) { total_ += l.numero(QStringLiteral("QUANTIDADE")); };
    d.imprimeEExporta = false;
    d.tituloGrade = QStringLiteral("Produtos");
    d.nomeTituloGrade = QStringLiteral("Label5");
    d.dicaGrade = QStringLiteral("Selecione a coluna para ordenação. F2-Copia seleção");
    d.colunasFixas = 2;
    d.colunaInicial = 3;
    d.colunaElastica = QStringLiteral("DESCPROD");
    declara(std::move(d));
    txtAplicacao = caixa(QStringLiteral("txtAplicação"));
    txtProdutoInicial = caixa(QStringLiteral("txtProdutoInicial"));
    txtProdutoFinal = caixa(QStringLiteral("txtProdutoFinal"));
    txtRevisaoInicial = caixa(QStringLiteral("txtRevisãoInicial"));
    txtRevisaoFinal = caixa(QStringLiteral("txtRevisãoFinal"));
    txtEntregaInicial = caixa(QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = caixa(QStringLiteral("txtEntregaFinal"));

    lblDescricaoAplicacao = new QLabel(this);
    lblDescricaoAplicacao->setObjectName(QStringLiteral("lblDescriçãoAplicação"));
    lblDescricaoAplicacao->setFrameShape(QFrame::Panel);
    lblDescricaoAplicacao->setFrameShadow(QFrame::Sunken);
    filtros()->addWidget(lblDescricaoAplicacao, 0, 2, 1, 3);

    // The target of the copy, under the grid.
    txtNovaAplicacao = CriaCaixaTexto(this, QStringLiteral("txtNovaAplicação"), kLargAplicacao);
    txtDataContratual = CriaCaixaData(this, QStringLiteral("txtDataContratual"));
    auto* destino = new QGridLayout;
    destino->addWidget(new QLabel(QStringLiteral("Nova Aplicação"), this), 0, 0);
    destino->addWidget(txtNovaAplicacao, 0, 1);
    destino->addWidget(new QLabel(QStringLiteral("Data Contratual"), this), 1, 0);
    destino->addWidget(txtDataContratual, 1, 1);
    destino->setColumnStretch(2, 1);
    corpo()->addLayout(destino);
    campo(txtNovaAplicacao, QStringLiteral("Informe o código da Aplicação. F2 - Consulta Aplicações."),
          [this] { return validaNovaAplicacao(); });
    campo(txtDataContratual, QStringLiteral("Informe a nova data contratual. F2 - Consulta Calendário."),
          [this] { return validaDataContratual(); });
    LigaCalendarioData(c, txtDataContratual);
    LigaTecla(txtNovaAplicacao, Qt::Key_F2, [this, &c] { AbreGridAplicacao(c, txtNovaAplicacao, TipoMSV); });
    txtDataContratual->installEventFilter(this);

    cmdCopiar = adicionaBotao(QStringLiteral("cmdCopiar"), QStringLiteral("Co&piar"), QString());
    connect(cmdCopiar, &QPushButton::clicked, this, &frmMovMPSCdc::cmdCopiar_Click);
    const QList<QWidget*> ordem{txtAplicacao,      txtProdutoInicial, txtProdutoFinal, txtRevisaoInicial,
                                txtRevisaoFinal,   txtEntregaInicial, txtEntregaFinal, grdconsulta(),
                                txtNovaAplicacao,  txtDataContratual, cmdConsultar(),  cmdLimpar(),
                                cmdFim(),          cmdCopiar};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

bool frmMovMPSCdc::falha(QWidget* campo, const QString& mensagem)
{
    Aviso(mensagem);
    campo->setFocus();
    return false;
}

bool frmMovMPSCdc::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::FocusIn && w && caixa(w->objectName()) == w)
        cmdCopiar->setEnabled(false); // a source filter changes: query again before copying
    else if (e->type() == QEvent::FocusOut && w == txtDataContratual)
        ExpandeCaixaData(txtDataContratual);
    return FormConsulta::eventFilter(o, e);
}

bool frmMovMPSCdc::validaAplicacao()
{
    Contexto& c = ctx();
    lblDescricaoAplicacao->clear();
    if (txtAplicacao->text().trimmed().isEmpty())
        return falha(txtAplicacao, QStringLiteral("Aplicação inválida. Não pode estar em branco"));
    txtAplicacao->setText(Limpo(txtAplicacao->text(), kLargAplicacao));
    try {
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ") +
                                      SqlTexto(txtAplicacao->text()) + QStringLiteral(" "));
            if (rs.eof())
                return falha(txtAplicacao, QStringLiteral("Aplicação não cadastrada. Verifique e corrija"));
            lblDescricaoAplicacao->setText(rs.texto(0));
        }
        auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM VNDAMSVN WHERE AMSVN_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                                  QStringLiteral(" AND AMSVN_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                  QStringLiteral(" AND AMSVN_APLICACAO = ") + SqlTexto(txtAplicacao->text()) +
                                  QStringLiteral(" "));
        if (rs.eof())
            return falha(txtAplicacao, QStringLiteral("Aplicação no possui MSV, verifique e corrija"));
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    if (!validacao_)
        txtProdutoInicial->setFocus();
    return true;
}

bool frmMovMPSCdc::validaNovaAplicacao()
{
    Contexto& c = ctx();
    lblDescricaoAplicacao->clear();
    if (txtNovaAplicacao->text().trimmed().isEmpty())
        return falha(txtNovaAplicacao, QStringLiteral("Aplicação inválida. Não pode estar em branco"));
    txtNovaAplicacao->setText(Limpo(txtNovaAplicacao->text(), kLargAplicacao));
    try {
        auto rs = c.bd().consulta(SqlAplicacaoPermiteMSV(c, txtNovaAplicacao->text()));
        if (rs.eof())
            return falha(txtNovaAplicacao,
                         QStringLiteral("Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"));
        lblDescricaoAplicacao->setText(rs.texto(0));
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    if (!validacao_)
        txtDataContratual->setFocus();
    return true;
}

bool frmMovMPSCdc::validaDataContratual()
{
    try {
        if (const QString erro = ChecaDataProdutiva(ctx(), txtDataContratual); !erro.isEmpty())
            return falha(txtDataContratual, erro);
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    if (!validacao_ && cmdCopiar->isEnabled())
        cmdCopiar->setFocus();
    return true;
}

bool frmMovMPSCdc::ValidaOrigem()
{
    txtProdutoInicial->setText(Limpo(txtProdutoInicial->text(), 16));
    txtProdutoFinal->setText(Limpo(txtProdutoFinal->text(), 16));
    txtRevisaoInicial->setText(Limpo(txtRevisaoInicial->text(), 2));
    txtRevisaoFinal->setText(Limpo(txtRevisaoFinal->text(), 2));
    validacao_ = true;
    const bool ok =
        validaAplicacao() &&
        ValidaFaixa(txtProdutoInicial, txtProdutoFinal,
                    QStringLiteral("Código do Item inicial deverá ser menor que o final. Verifique e corrija")) &&
        ValidaFaixa(txtRevisaoInicial, txtRevisaoFinal,
                    QStringLiteral("Revisão inicial deverá ser menor que o final. Verifique e corrija")) &&
        ValidaDataFiltro(txtEntregaInicial, kMsgDataFormatoCopia) &&
        ValidaDataFinalFiltro(txtEntregaInicial, txtEntregaFinal, kMsgDataFormatoCopia);
    validacao_ = false;
    return ok;
}

bool frmMovMPSCdc::ValidaDestino()
{
    validacao_ = true;
    const bool ok = validaNovaAplicacao() && validaDataContratual();
    validacao_ = false;
    return ok;
}

void frmMovMPSCdc::executaConsulta()
{
    total_ = 0;
    FormConsulta::executaConsulta();
    txtNovaAplicacao->setFocus();
}

void frmMovMPSCdc::cmdCopiar_Click()
{
    Contexto& c = ctx();
    Grade& g = *grdconsulta();
    if (g.linhas() <= 1 || total_ <= 0)
        return;
    TravaLimparFim trava(this);
    if (!ValidaDestino())
        return;
    Ampulheta ampulheta;
    cmdConsultar()->setEnabled(false);
    cmdCopiar->setEnabled(false);
    const QString d = DataSql(DigitosData(txtDataContratual));
    try {
        const PadroesEntrega opcoes = OpcoesMRP(c);
        for (int linha = 1; linha < g.linhas(); ++linha) {
            const ResultadoCopia r =
                CopiaProdutoMSV(c, txtAplicacao->text(), txtNovaAplicacao->text(), celula(linha, QStringLiteral("PRODUTO")),
                                celula(linha, QStringLiteral("REVISAO")),
                                celula(linha, QStringLiteral("QuantidadeOrdem")).toDouble(), d, opcoes);
            MostraFalhas(c);
            const int descricao = colunaDe(QStringLiteral("DESCPROD"));
            switch (r) {
            case ResultadoCopia::JaPossuiMSV:
                g.setTexto(linha, descricao, kMsgJaPossuiMSV);
                g.setCorTexto(linha, descricao, kVermelho);
                break;
            case ResultadoCopia::JaExisteEntrega:
                g.setTexto(linha, descricao, kMsgJaExisteEntrega);
                g.setCorTexto(linha, descricao, kVermelho);
                break;
            case ResultadoCopia::Bloqueado:
                Aviso(kMsgRegistroBloqueado);
                break;
            case ResultadoCopia::Recusado:
                Aviso(kMsgCopiaRecusada);
                break;
            case ResultadoCopia::Copiado:
            case ResultadoCopia::FalhaBiblioteca:
                break;
            }
        }
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    cmdConsultar()->setEnabled(true);
}

void frmMovMPSCdc::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    txtNovaAplicacao->clear();
    txtDataContratual->clear();
    lblDescricaoAplicacao->clear();
}

} // namespace qor
