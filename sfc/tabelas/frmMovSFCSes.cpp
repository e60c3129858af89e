#include "sfc/tabelas/frmMovSFCSes.h"

#include "common/base/Falha.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/FilhoAguardado.h"
#include "mps/tabelas/ModSequencia.h"
#include "platform/Erro.h"
#include "sfc/tabelas/frmMovSFCSesE.h"
#include "sfc/tabelas/frmMovSFCSesI.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace P = sfc;

namespace {

// The qualification's code is in each row's record (the double-click reads it); the grid shows its
// description.
enum { cProdutoAnt, cDescricaoAnt, cPreparo, cProduto, cDescricaoProduto, cDescricaoQualificacao };

const QString kMsgProdutoBranco = QStringLiteral("Código de produto inválido, não pode estar em branco.");
const QString kMsgProdutoSemFO =
    QStringLiteral("Produto não cadastrado, ou não possui FO cadastrada para o Subcentro informado. Verifique e corrija");
const QString kMsgExclusaoRelacionada =
    QStringLiteral("Tempo de Preparação entre Produtos não pode ser excluído, há registros associados a ele.");
const QString kMsgBloqueadoExclusao = QStringLiteral("Impossível gravar dados, registro está bloqueado por outro usuário.");
const QString kDicaProduto = QStringLiteral("Informe o Código do Produto. F2 - Consulta Produtos com FO. F3 - Consulta "
                                            "Produtos sequêncializados no Subcentro. F4 - Consulta Itens");

QString Normalizado(const QString& texto, int largura)
{
    QString t = texto;
    TiraApostrofo(t);
    return Pad(t, largura);
}

} // namespace

frmMovSFCSes::frmMovSFCSes(Contexto& c, QWidget* pai)
    : FormTabela(c, QStringLiteral("frmMovSFCSes"), QStringLiteral("Tempo de Preparação entre Produtos por Subcentro"), pai)
{
    const auto linha = [this](const QString& rotulo, const QString& nomeRotulo, QLineEdit* caixa, QLabel** moldura,
                              const QString& nomeMoldura) {
        QLabel* l = adicionaCampo(rotulo, nomeRotulo, caixa);
        if (moldura) {
            *moldura = CriaMoldura(this, nomeMoldura, 30);
            campos()->addWidget(*moldura, campos()->rowCount() - 1, 2, Qt::AlignLeft);
        }
        return l;
    };
    txtSubcentro = CriaCaixaTexto(this, QStringLiteral("txtSubcentro"), P::kLargSubcentroPreparo);
    lblSubcentro = linha(QStringLiteral("Subcentro"), QStringLiteral("lblSubcentro"), txtSubcentro, &lblDescricaoSubCentro,
                         QStringLiteral("lblDescriçãoSubCentro"));
    txtProdutoAnt = CriaCaixaTexto(this, QStringLiteral("txtProdutoAnt"), P::kLargProdutoPreparo);
    lblProdutoAnt = linha(QStringLiteral("Produto Anterior"), QStringLiteral("lblProdutoAnt"), txtProdutoAnt,
                          &lblDescricaoProdutoAnt, QStringLiteral("lblDescriçãoProdutoAnt"));
    txtProduto = CriaCaixaTexto(this, QStringLiteral("txtProduto"), P::kLargProdutoPreparo);
    lblProduto = linha(QStringLiteral("Produto"), QStringLiteral("lblProduto"), txtProduto, &lblDescricaoProduto,
                       QStringLiteral("lblDescriçãoProduto"));
    txtPreparo = CriaCaixaTexto(this, QStringLiteral("txtPreparo"), 12, NumeroTela(0, 2));
    txtPreparo->setAlignment(Qt::AlignRight);
    MarcaCaixaNumerica(txtPreparo);
    linha(QStringLiteral("Tempo de Preparação"), QStringLiteral("lblPreparo"), txtPreparo, nullptr, QString());
    txtQualificacao = CriaCaixaTexto(this, QStringLiteral("txtQualificacao"), P::kLargQualificacao);
    linha(QStringLiteral("Qualificação"), QStringLiteral("lblQualificacaoRotulo"), txtQualificacao, &lblQualificacao,
          QStringLiteral("lblQualificacao"));

    cmdImportar = adicionaBotao(QStringLiteral("cmdImportar"), QStringLiteral("I&mportação"),
                                QStringLiteral("Importação de Tempos de Preparo entre Produtos"), false);
    cmdExportacao = adicionaBotao(QStringLiteral("cmdExportação"), QStringLiteral("&Gera Arquivo"),
                                  QStringLiteral("Gera Arquivo de Tempos de Preparo entre Produtos"), false);
    cmdIncluir = adicionaBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir um novo Tempo de Preparação entre Produtos para o Subcentro."));
    cmdAlterar = adicionaBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Altera o Tempo de Preparação entre Produtos para o Subcentro."));
    cmdExcluir = adicionaBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir Tempo de Preparação entre Produtos no Subcentro"));
    defineDica(grdconsulta(), QStringLiteral("Atualize o Tempo de Preparação entre Produtos no Subcentro, selecione a "
                                             "coluna para ordenação."));

    campo(txtSubcentro,
          QStringLiteral("Informe o código do Subcentro. F2 - Consulta Subcentros com FO. F3 - Consulta Subcentros com "
                         "sequência para produtos previamente cadastradas."),
          [this] { return checaSubcentro(); });
    campo(txtProdutoAnt, kDicaProduto, [this] { return checaProdutoAnt(); });
    campo(txtProduto, kDicaProduto, [this] { return checaProduto(); });
    campo(txtPreparo, QStringLiteral("Informe o Tempo de Preparação."), [this] { return checaPreparo(); });
    campo(txtQualificacao,
          QStringLiteral("Informe o código da Qualificação. F2 - Consulta Qualificações. F3 - Consulta Qualificações "
                         "previamente informadas para sequências "),
          [this] { return checaQualificacao(); });
    defineChave(txtSubcentro, lblSubcentro);
    defineChave(txtProdutoAnt, lblProdutoAnt);
    defineChave(txtProduto, lblProduto);

    // F2, F3 and F4 of the boxes.
    LigaListaSelecao(c, txtSubcentro, QStringLiteral("Selecione um Subcentro"),
                     [this] { return sequencia::SqlSubcentrosComFO(ctx()); });
    LigaTecla(txtSubcentro, Qt::Key_F3, [this] {
        AbreListaSelecao(ctx(), txtSubcentro,
                         QStringLiteral("Selecione um Subcentro com sequência para produtos previamente cadastradas"),
                         P::SqlSubcentrosComPreparo(ctx()));
    });
    for (QLineEdit* e : {txtProdutoAnt, txtProduto}) {
        LigaListaSelecao(c, e, QStringLiteral("Selecione um Produto"),
                         [this] { return P::SqlProdutosComFO(ctx(), txtSubcentro->text()); });
        LigaTecla(e, Qt::Key_F3, [this, e] {
            AbreListaSelecao(ctx(), e, QStringLiteral("Selecione um Produto sequêncializado no Subcentro"),
                             P::SqlProdutosComPreparo(ctx(), txtSubcentro->text()));
        });
        LigaTecla(e, Qt::Key_F4, [this, e] {
            AbreBuscaItem(ctx(), this, false, {{ParFO, 0}, {ParSeqProd, 0}});
            focaChave(e);
        });
    }
    LigaListaSelecao(c, txtQualificacao, QStringLiteral("Selecione um código de Qualificação"),
                     [this] { return P::SqlQualificacoes(ctx()); });
    LigaTecla(txtQualificacao, Qt::Key_F3, [this] {
        AbreListaSelecao(ctx(), txtQualificacao,
                         QStringLiteral("Selecione um código de Qualificação previamente informado para sequências"),
                         P::SqlQualificacoesComPreparo(ctx()));
    });

    declaraColunas({ColunaTabela::texto(QStringLiteral("Produto Anterior")), ColunaTabela::texto(QStringLiteral("Descrição")),
                    ColunaTabela{QStringLiteral("Tempo de Prep."), AlinDireita, ColunaTabela::Ordem::PeloValor,
                                 QStringLiteral("Preparacao"), {}},
                    ColunaTabela::texto(QStringLiteral("Produto")), ColunaTabela::texto(QStringLiteral("Descrição")),
                    ColunaTabela::texto(QStringLiteral("Qualificação"))},
                   cDescricaoQualificacao, {cDescricaoAnt, cDescricaoProduto});

    connect(cmdImportar, &QPushButton::clicked, this, &frmMovSFCSes::cmdImportar_Click);
    connect(cmdExportacao, &QPushButton::clicked, this, &frmMovSFCSes::cmdExportacao_Click);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovSFCSes::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovSFCSes::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovSFCSes::cmdExcluir_Click);
    connect(cmdAnterior(), &QPushButton::clicked, this, &frmMovSFCSes::cmdAnterior_Click);
    connect(cmdProximo(), &QPushButton::clicked, this, &frmMovSFCSes::cmdProximo_Click);
    connect(cmdLimpar(), &QPushButton::clicked, this, &frmMovSFCSes::cmdLimpar_Click);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
    QWidget* ordem[] = {txtSubcentro, txtProdutoAnt, txtProduto,   txtPreparo,    txtQualificacao, grdconsulta(),
                        cmdAnterior(), cmdProximo(),  cmdImportar,  cmdExportacao, cmdIncluir,      cmdAlterar,
                        cmdExcluir,    cmdLimpar(),   cmdFim()};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    defineCarga([this] { LoadGridSeqProduto(); });
}

void frmMovSFCSes::LoadGridSeqProduto()
{
    try {
        carregaGrade([this](const auto& linha) {
            if (txtSubcentro->text().trimmed().isEmpty())
                return;
            for (const P::LinhaGradePreparo& l : P::TemposDoSubcentro(ctx(), txtSubcentro->text())) {
                Registro r;
                r.define(QStringLiteral("ProdutoAnt"), l.tempo.produtoAnt);
                r.define(QStringLiteral("DescricaoAnt"), l.descricaoAnt);
                r.define(QStringLiteral("Preparacao"), l.tempo.preparacao);
                r.define(QStringLiteral("Produto"), l.tempo.produto);
                r.define(QStringLiteral("DescricaoProduto"), l.descricaoProduto);
                r.define(QStringLiteral("Qualificacao"), l.tempo.qualificacao);
                r.define(QStringLiteral("DescricaoQualificacao"), l.descricaoQualificacao);
                linha({l.tempo.produtoAnt, l.descricaoAnt, NumeroTela(l.tempo.preparacao, 2), l.tempo.produto,
                       l.descricaoProduto, l.descricaoQualificacao},
                      r);
            }
        });
    } catch (const plat::Erro& e) {
        erroEncerra(e);
    }
}

bool frmMovSFCSes::checaSubcentro()
{
    return ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            BuscaCodigo b;
            b.largura = P::kLargSubcentroPreparo;
            b.mensagemBranco = QStringLiteral("Subcentro inválido. Não pode estar em branco");
            b.mensagemInexistente = QStringLiteral("Subcentro não cadastrado, ou não possui FO cadastrada. Verifique e corrija");
            b.descricao = P::SubcentroComFO;
            if (Conferencia r = ConfereCodigo(ctx(), txtSubcentro, lblDescricaoSubCentro, b))
                return r;
            aceita(lblSubcentro);
            if (!validando())
                LoadGridSeqProduto();
            return {};
        },
        validando() ? nullptr : txtProdutoAnt)();
}

Conferencia frmMovSFCSes::confereProduto(QLineEdit* caixa, QLabel* descricao)
{
    BuscaCodigo b;
    b.largura = P::kLargProdutoPreparo;
    b.mensagemBranco = kMsgProdutoBranco;
    b.mensagemInexistente = kMsgProdutoSemFO;
    b.descricao = [this](Contexto& c, const QString& produto) { return P::ProdutoComFO(c, txtSubcentro->text(), produto); };
    return ConfereCodigo(ctx(), caixa, descricao, b);
}

bool frmMovSFCSes::checaProdutoAnt()
{
    return ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            if (Conferencia r = confereProduto(txtProdutoAnt, lblDescricaoProdutoAnt))
                return r;
            aceita(lblProdutoAnt);
            return {};
        },
        validando() ? nullptr : txtProduto)();
}

bool frmMovSFCSes::checaProduto()
{
    return ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            desabilitaEscrita();
            if (Conferencia r = confereProduto(txtProduto, lblDescricaoProduto))
                return r;
            const auto t = P::LeTempoPreparo(ctx(), txtSubcentro->text(), txtProduto->text(), txtProdutoAnt->text());
            if (t && !validando())
                txtPreparo->setText(NumeroTela(t->preparacao, 2));
            if (t && !validando())
                txtQualificacao->setText(t->qualificacao);
            aceita(lblProduto);
            cmdIncluir->setEnabled(!t);
            cmdAlterar->setEnabled(bool(t));
            cmdExcluir->setEnabled(bool(t));
            return {};
        },
        validando() ? nullptr : txtPreparo)();
}

bool frmMovSFCSes::checaPreparo()
{
    const bool ok = ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            const std::optional<double> v = NumeroDigitado(txtPreparo->text());
            if (!v || !P::PreparoValido(*v))
                return Recusa{QStringLiteral("Tempo de Preparação inválido. Verifique e corrija"), txtPreparo};
            return {};
        },
        validando() ? nullptr : txtQualificacao)();
    if (ok)
        txtPreparo->setText(NumeroTela(*NumeroDigitado(txtPreparo->text()), 2));
    return ok;
}

bool frmMovSFCSes::checaQualificacao()
{
    return ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            BuscaCodigo b;
            b.largura = P::kLargQualificacao;
            b.mensagemBranco = QStringLiteral("Código de Qualificação inválido. Não pode estar em branco");
            b.mensagemInexistente = QStringLiteral("Código de Qualificação não cadastrado. Verifique e corrija");
            b.descricao = P::DescricaoQualificacao;
            return ConfereCodigo(ctx(), txtQualificacao, lblQualificacao, b);
        },
        {validando() ? nullptr : cmdIncluir, validando() ? nullptr : cmdAlterar, validando() ? nullptr : cmdFim()})();
}

void frmMovSFCSes::normalizaCodigos()
{
    txtSubcentro->setText(Normalizado(txtSubcentro->text(), P::kLargSubcentroPreparo));
    txtProdutoAnt->setText(Normalizado(txtProdutoAnt->text(), P::kLargProdutoPreparo));
    txtProduto->setText(Normalizado(txtProduto->text(), P::kLargProdutoPreparo));
    txtQualificacao->setText(Normalizado(txtQualificacao->text(), P::kLargQualificacao));
}

bool frmMovSFCSes::ValidaRegistro()
{
    normalizaCodigos();
    if (!NumeroDigitado(txtPreparo->text()))
        txtPreparo->setText(NumeroTela(0, 2));
    const bool antes = validando_;
    validando_ = true;
    // The edit buttons as the key left them: the product check sets them again.
    const bool incluir = cmdIncluir->isEnabled(), alterar = cmdAlterar->isEnabled();
    const bool ok = checaSubcentro() && checaProdutoAnt() && checaProduto() && checaPreparo() && checaQualificacao();
    cmdIncluir->setEnabled(incluir);
    cmdAlterar->setEnabled(alterar);
    cmdExcluir->setEnabled(alterar);
    validando_ = antes;
    return ok;
}

P::TempoPreparo frmMovSFCSes::tempoDigitado() const
{
    return {txtSubcentro->text(), txtProduto->text(), txtProdutoAnt->text(), NumeroDigitado(txtPreparo->text()).value_or(0),
            txtQualificacao->text()};
}

void frmMovSFCSes::cmdIncluir_Click()
{
    const Gravacao g = GravaEntrada(
        *this, [this] { return ValidaRegistro(); },
        [this](Contexto& c) {
            const P::TempoPreparo t = tempoDigitado();
            if (P::IncluiTempoPreparo(c, t) == P::Escrita::Existente) {
                // Written meanwhile by another user: that row is shown, ready for a change.
                if (const auto achado = P::LeTempoPreparo(c, t.subcentro, t.produto, t.produtoAnt))
                    mostraRegistro(*achado);
            }
            return QString();
        },
        {}, true);
    depoisDeGravar(g);
}

void frmMovSFCSes::cmdAlterar_Click()
{
    const Gravacao g = GravaEntrada(
        *this, [this] { return ValidaRegistro(); },
        [this](Contexto& c) {
            P::AlteraTempoPreparo(c, tempoDigitado());
            return QString();
        },
        {}, true);
    depoisDeGravar(g);
}

void frmMovSFCSes::cmdExcluir_Click()
{
    normalizaCodigos();
    const Gravacao g = GravaEntrada(
        *this, {},
        [this](Contexto& c) {
            P::ExcluiTempoPreparo(c, txtSubcentro->text(), txtProduto->text(), txtProdutoAnt->text());
            return QString();
        },
        [](const plat::Erro& e) {
            if (ErroExclusaoRecusada(e))
                return kMsgExclusaoRelacionada;
            return e.numero() == plat::ErroRegistroBloqueado ? kMsgBloqueadoExclusao : QString();
        },
        true);
    depoisDeGravar(g);
}

void frmMovSFCSes::depoisDeGravar(Gravacao g)
{
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    desabilitaEscrita();
    LoadGridSeqProduto();
    focaChave(txtSubcentro);
}

void frmMovSFCSes::mostraRegistro(const P::TempoPreparo& t)
{
    txtSubcentro->setText(t.subcentro);
    txtProduto->setText(t.produto);
    txtProdutoAnt->setText(t.produtoAnt);
    txtPreparo->setText(NumeroTela(t.preparacao, 2));
    txtQualificacao->setText(t.qualificacao);
    const bool antes = validando_;
    validando_ = true;
    checaSubcentro();
    checaProdutoAnt();
    checaProduto();
    checaQualificacao();
    validando_ = antes;
}

void frmMovSFCSes::navega(bool proximo)
{
    normalizaCodigos();
    // The key as subcentre, previous product and product side by side; past the end the boxes
    // take the key before the first row (or after the last) and the search starts over.
    const auto busca = [&](const QString& chave) {
        txtSubcentro->setText(chave.left(P::kLargSubcentroPreparo));
        txtProdutoAnt->setText(chave.mid(P::kLargSubcentroPreparo, P::kLargProdutoPreparo));
        txtProduto->setText(chave.right(P::kLargProdutoPreparo));
        const auto t = P::TempoVizinho(ctx(), tempoDigitado(), proximo);
        if (t)
            mostraRegistro(*t);
        return bool(t);
    };
    const int largura = P::kLargSubcentroPreparo + 2 * P::kLargProdutoPreparo;
    try {
        Circular(busca, txtSubcentro->text() + txtProdutoAnt->text() + txtProduto->text(),
                 QString(largura, proximo ? QLatin1Char(' ') : QLatin1Char('Z')));
    } catch (const plat::Erro& e) {
        if (erroEncerra(e))
            return;
    }
    LoadGridSeqProduto();
    desabilitaEscrita();
    focaChave(txtSubcentro);
}

void frmMovSFCSes::abreArquivo(FormBase* janela)
{
    // This form and its menu entry wait for the window; an import may have changed the grid.
    AbreFilhoAguardado(this, janela, [this] {
        LoadGridSeqProduto();
        focaChave(txtSubcentro);
    });
}

void frmMovSFCSes::cmdImportar_Click() { abreArquivo(new frmMovSFCSesI(ctx())); }

void frmMovSFCSes::cmdExportacao_Click() { abreArquivo(new frmMovSFCSesE(ctx())); }

void frmMovSFCSes::cmdLimpar_Click()
{
    desabilitaEscrita();
    for (QLabel* l : {lblSubcentro, lblProdutoAnt, lblProduto})
        normal(l);
    for (QLineEdit* e : {txtSubcentro, txtProdutoAnt, txtProduto, txtQualificacao})
        e->clear();
    for (QLabel* l : {lblDescricaoSubCentro, lblDescricaoProdutoAnt, lblDescricaoProduto, lblQualificacao})
        l->clear();
    txtPreparo->setText(NumeroTela(0, 2));
    LoadGridSeqProduto();
    focaChave(txtSubcentro);
}

void frmMovSFCSes::grdconsulta_DblClick(int linha)
{
    const Registro& r = registro(linha);
    if (linha < 1 || linha >= grdconsulta()->linhas() || r.aparado(QStringLiteral("ProdutoAnt")).isEmpty())
        return;
    txtProdutoAnt->setText(r.texto(QStringLiteral("ProdutoAnt")));
    lblDescricaoProdutoAnt->setText(r.texto(QStringLiteral("DescricaoAnt")));
    txtPreparo->setText(NumeroTela(r.numero(QStringLiteral("Preparacao")), 2));
    txtProduto->setText(r.texto(QStringLiteral("Produto")));
    lblDescricaoProduto->setText(r.texto(QStringLiteral("DescricaoProduto")));
    txtQualificacao->setText(r.texto(QStringLiteral("Qualificacao")));
    lblQualificacao->setText(r.texto(QStringLiteral("DescricaoQualificacao")));
    for (QLabel* l : {lblSubcentro, lblProduto, lblProdutoAnt})
        aceita(l);
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(true);
    cmdExcluir->setEnabled(true);
    focaChave(txtPreparo);
}

} // namespace qor
