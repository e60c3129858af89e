/*
 * Maintains the setup times between products of a subcentre: one row per subcentre, previous
 * product and product, with a grid of the subcentre's rows. Each box has a check that looks its
 * code up; the product's check completes the key, reads the row and decides whether it can be
 * included, or altered and excluded. Including and altering rerun the checks through
 * ValidaRegistro with validando_ set, which keeps them from moving the focus, reloading the grid
 * or overwriting typed values. After a write, a move to a neighbouring row or a file window, the
 * grid is loaded again and the focus returns to the subcentre.
 */
#include "sfc/tabelas/frmMovSFCSes.h"

#include "common/base/Falha.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/FilhoAguardado.h"
#include "common/capacidade/SubcentrosComRoteiro.h"
#include "platform/Erro.h"
#include "sfc/tabelas/frmMovSFCSesE.h"
#include "sfc/tabelas/frmMovSFCSesI.h"
#include "sfc/tabelas/GradePreparo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace P = sfc;

namespace {

const QString kMsgProdutoBranco = u"Código de produto inválido, não pode estar em branco."_s;
const QString kMsgProdutoSemFO =
    u"Produto não cadastrado, ou não possui FO cadastrada para o Subcentro informado. Verifique e corrija"_s;
const QString kMsgExclusaoRelacionada =
    u"Tempo de Preparação entre Produtos não pode ser excluído, há registros associados a ele."_s;
const QString kMsgBloqueadoExclusao = u"Impossível gravar dados, registro está bloqueado por outro usuário."_s;
const QString kDicaProduto = u"Informe o Código do Produto. F2 - Consulta Produtos com FO. F3 - Consulta "
                                            "Produtos sequêncializados no Subcentro. F4 - Consulta Itens"_s;

// Works on a copy, since TiraApostrofo changes its argument in place. The result is blank-padded
// to the column's width: "12" at width 15 becomes "12" and thirteen blanks.
QString Normalizado(const QString& texto, int largura)
{
    QString t = texto;
    TiraApostrofo(t);
    return Pad(t, largura);
}

} // namespace

frmMovSFCSes::frmMovSFCSes(Contexto& c, QWidget* pai)
    : FormTabela(c, u"frmMovSFCSes"_s, u"Tempo de Preparação entre Produtos por Subcentro"_s, pai)
{
    txtSubcentro = CriaCaixaTexto(this, u"txtSubcentro"_s, P::kLargSubcentroPreparo);
    lblDescricaoSubCentro = CriaMoldura(this, u"lblDescriçãoSubCentro"_s, 30);
    lblSubcentro = adicionaCampoEDescricao(u"Subcentro"_s, u"lblSubcentro"_s, txtSubcentro, lblDescricaoSubCentro);
    txtProdutoAnt = CriaCaixaTexto(this, u"txtProdutoAnt"_s, P::kLargProdutoPreparo);
    lblDescricaoProdutoAnt = CriaMoldura(this, u"lblDescriçãoProdutoAnt"_s, 30);
    lblProdutoAnt =
        adicionaCampoEDescricao(P::kTextoPreparoProdutoAnt, u"lblProdutoAnt"_s, txtProdutoAnt, lblDescricaoProdutoAnt);
    txtProduto = CriaCaixaTexto(this, u"txtProduto"_s, P::kLargProdutoPreparo);
    lblDescricaoProduto = CriaMoldura(this, u"lblDescriçãoProduto"_s, 30);
    lblProduto = adicionaCampoEDescricao(P::kTextoPreparoProduto, u"lblProduto"_s, txtProduto, lblDescricaoProduto);
    // The starting 0 is a readable number but not an acceptable time: checaPreparo refuses it, so
    // a time has to be typed before a row can be written.
    txtPreparo = CriaCaixaTexto(this, u"txtPreparo"_s, 12, NumeroTela(0, 2));
    txtPreparo->setAlignment(Qt::AlignRight);
    MarcaCaixaNumerica(txtPreparo);
    adicionaCampo(u"Tempo de Preparação"_s, u"lblPreparo"_s, txtPreparo);
    txtQualificacao = CriaCaixaTexto(this, u"txtQualificacao"_s, P::kLargQualificacao);
    lblQualificacao = CriaMoldura(this, u"lblQualificacao"_s, 30);
    adicionaCampoEDescricao(P::kTextoPreparoQualificacao, u"lblQualificacaoRotulo"_s, txtQualificacao, lblQualificacao);

    cmdImportar = adicionaBotao(u"cmdImportar"_s, u"I&mportação"_s,
                                u"Importação de Tempos de Preparo entre Produtos"_s, false);
    cmdExportacao = adicionaBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s,
                                  u"Gera Arquivo de Tempos de Preparo entre Produtos"_s, false);
    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Incluir um novo Tempo de Preparação entre Produtos para o Subcentro."_s);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Altera o Tempo de Preparação entre Produtos para o Subcentro."_s);
    cmdExcluir = adicionaBotao(u"cmdExcluir"_s, u"&Excluir"_s,
                               u"Excluir Tempo de Preparação entre Produtos no Subcentro"_s);
    defineDica(grdconsulta(), u"Atualize o Tempo de Preparação entre Produtos no Subcentro, selecione a "
                                             "coluna para ordenação."_s);

    campo(txtSubcentro,
          u"Informe o código do Subcentro. F2 - Consulta Subcentros com FO. F3 - Consulta Subcentros com "
                         "sequência para produtos previamente cadastradas."_s,
          [this] { return checaSubcentro(); });
    campo(txtProdutoAnt, kDicaProduto, [this] { return checaProdutoAnt(); });
    campo(txtProduto, kDicaProduto, [this] { return checaProduto(); });
    campo(txtPreparo, u"Informe o Tempo de Preparação."_s, [this] { return checaPreparo(); });
    campo(txtQualificacao,
          u"Informe o código da Qualificação. F2 - Consulta Qualificações. F3 - Consulta Qualificações "
                         "previamente informadas para sequências "_s,
          [this] { return checaQualificacao(); });
    // These three boxes are the key of a row. The qualification stays out of it: LeTempoPreparo
    // finds the row whatever its qualification, so a key cannot have two rows that differ only
    // there.
    defineChave(txtSubcentro, lblSubcentro);
    defineChave(txtProdutoAnt, lblProdutoAnt);
    defineChave(txtProduto, lblProduto);

    // F2 and F3 of the codes, F4 of the products.
    LigaListasF2F3(ctx(), txtSubcentro, u"Selecione um Subcentro"_s, [this] { return sequencia::SqlSubcentrosComFO(ctx()); },
               u"Selecione um Subcentro com sequência para produtos previamente cadastradas"_s,
               [this] { return P::SqlSubcentrosComPreparo(ctx()); });
    // Both product lists read the subcentre box when they are opened, so they follow a subcentre
    // typed after the form was built.
    for (QLineEdit* e : {txtProdutoAnt, txtProduto}) {
        LigaListasF2F3(ctx(), e, u"Selecione um Produto"_s,
                   [this] { return P::SqlProdutosComFO(ctx(), txtSubcentro->text()); },
                   u"Selecione um Produto sequêncializado no Subcentro"_s,
                   [this] { return P::SqlProdutosComPreparo(ctx(), txtSubcentro->text()); });
        // `e` is captured by value: the handler outlives the loop variable and needs its own
        // pointer to return the focus to the box that opened the search.
        LigaTecla(e, Qt::Key_F4, [this, e] {
            AbreBuscaItem(ctx(), this, false, {{ParFO, 0}, {ParSeqProd, 0}});
            focaChave(e);
        });
    }
    LigaListasF2F3(ctx(), txtQualificacao, u"Selecione um código de Qualificação"_s,
               [this] { return P::SqlQualificacoes(ctx()); },
               u"Selecione um código de Qualificação previamente informado para sequências"_s,
               [this] { return P::SqlQualificacoesComPreparo(ctx()); });

    declaraColunas(P::ColunasPreparo(), P::cPreparoDescricaoQualificacao,
                   {P::cPreparoDescricaoAnt, P::cPreparoDescricaoProduto});

    connect(cmdImportar, &QPushButton::clicked, this, &frmMovSFCSes::cmdImportar_Click);
    connect(cmdExportacao, &QPushButton::clicked, this, &frmMovSFCSes::cmdExportacao_Click);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovSFCSes::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovSFCSes::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovSFCSes::cmdExcluir_Click);
    connect(cmdAnterior(), &QPushButton::clicked, this, &frmMovSFCSes::cmdAnterior_Click);
    connect(cmdProximo(), &QPushButton::clicked, this, &frmMovSFCSes::cmdProximo_Click);
    connect(cmdLimpar(), &QPushButton::clicked, this, &frmMovSFCSes::cmdLimpar_Click);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
    tabulacao({txtSubcentro, txtProdutoAnt, txtProduto, txtPreparo, txtQualificacao, grdconsulta(), cmdAnterior(),
               cmdProximo(), cmdImportar, cmdExportacao, cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar(), cmdFim()});
    defineCarga([this] { LoadGridSeqProduto(); });
}

// Fills the grid from the subcentre box. Each row goes in twice, as the cells shown and as the
// record that grdconsulta_DblClick later reads back. A blank subcentre adds no rows and runs no
// query.
void frmMovSFCSes::LoadGridSeqProduto()
{
    try {
        carregaGrade([this](const auto& linha) {
            if (txtSubcentro->text().trimmed().isEmpty())
                return;
            for (const P::LinhaGradePreparo& l : P::TemposDoSubcentro(ctx(), txtSubcentro->text()))
                linha(P::CelulasPreparo(l), P::RegistroPreparo(l));
        });
    } catch (const plat::Erro& e) {
        erroEncerra(e);
    }
}

// ValidacaoDe builds a validation that the trailing `()` runs at once. Inside it a Conferencia
// that tests true is a refusal and is returned as it stands; an empty one accepts. The last
// argument is the box to go to next, null while validando() holds so that a rerun of the checks
// leaves the focus alone. The other checks follow the same pattern.
bool frmMovSFCSes::checaSubcentro()
{
    return ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            BuscaCodigo b;
            b.largura = P::kLargSubcentroPreparo;
            b.mensagemBranco = u"Subcentro inválido. Não pode estar em branco"_s;
            b.mensagemInexistente = u"Subcentro não cadastrado, ou não possui FO cadastrada. Verifique e corrija"_s;
            b.descricao = P::SubcentroComFO;
            if (Conferencia r = ConfereCodigo(ctx(), txtSubcentro, lblDescricaoSubCentro, b))
                return r;
            aceita(lblSubcentro);
            // Only a subcentre checked by itself reloads the grid; during a rerun the callers load
            // it once when they are done.
            if (!validando())
                LoadGridSeqProduto();
            return {};
        },
        validando() ? nullptr : txtProdutoAnt)();
}

// Shared by both product boxes. The lookup needs the subcentre as well, so the same product can
// pass on one subcentre and be refused on another; the subcentre must therefore be checked first.
Conferencia frmMovSFCSes::confereProduto(QLineEdit* caixa, QLabel* descricao)
{
    BuscaCodigo b;
    b.largura = P::kLargProdutoPreparo;
    b.mensagemBranco = kMsgProdutoBranco;
    b.mensagemInexistente = kMsgProdutoSemFO;
    b.descricao = [this](Contexto& c, const QString& produto) { return P::ProdutoComFO(c, txtSubcentro->text(), produto); };
    return ConfereCodigo(ctx(), caixa, descricao, b);
}

// Does not look the row up: the key is complete only with the product, whose check does that.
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

// Completes the key and sets the write buttons from what the table holds: with a row found,
// Alterar and Excluir are enabled and Incluir is not; without one, the reverse. A row that exists
// is not a refusal, so an inclusion overtaken by another user still reaches IncluiTempoPreparo,
// which reports it.
bool frmMovSFCSes::checaProduto()
{
    return ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            // Comes first so that a refused product leaves no write button enabled from the key
            // before it.
            desabilitaEscrita();
            if (Conferencia r = confereProduto(txtProduto, lblDescricaoProduto))
                return r;
            const auto t = P::LeTempoPreparo(ctx(), txtSubcentro->text(), txtProduto->text(), txtProdutoAnt->text());
            // Stored values are shown only when the user enters the key. During ValidaRegistro
            // they would replace the new time and qualification just before the write, and an
            // alteration would save the old ones.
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

// Accepts a time above 0 and below 999999.99: 0 is refused, 999999.98 passes. Text that is no
// number gets the same refusal.
bool frmMovSFCSes::checaPreparo()
{
    const bool ok = ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            const std::optional<double> v = NumeroDigitado(txtPreparo->text());
            if (!v || !P::PreparoValido(*v))
                return Recusa{u"Tempo de Preparação inválido. Verifique e corrija"_s, txtPreparo};
            return {};
        },
        validando() ? nullptr : txtQualificacao)();
    // The second conversion can be dereferenced because the check has just passed on the same
    // text. It rewrites the time with two decimals, 12.5 as 12.50 for instance.
    if (ok)
        txtPreparo->setText(NumeroTela(*NumeroDigitado(txtPreparo->text()), 2));
    return ok;
}

// Names three candidates for the next focus because checaProduto enables either Incluir or
// Alterar, not both; cmdFim is there for when neither can be used.
bool frmMovSFCSes::checaQualificacao()
{
    return ValidacaoDe(
        *this,
        [this]() -> Conferencia {
            BuscaCodigo b;
            b.largura = P::kLargQualificacao;
            b.mensagemBranco = u"Código de Qualificação inválido. Não pode estar em branco"_s;
            b.mensagemInexistente = u"Código de Qualificação não cadastrado. Verifique e corrija"_s;
            b.descricao = P::DescricaoQualificacao;
            return ConfereCodigo(ctx(), txtQualificacao, lblQualificacao, b);
        },
        {validando() ? nullptr : cmdIncluir, validando() ? nullptr : cmdAlterar, validando() ? nullptr : cmdFim()})();
}

// Brings the codes to their full widths. navega joins the key boxes and cuts them again by
// position, and the exclusion sends them without any check, so both call this first.
void frmMovSFCSes::normalizaCodigos()
{
    txtSubcentro->setText(Normalizado(txtSubcentro->text(), P::kLargSubcentroPreparo));
    txtProdutoAnt->setText(Normalizado(txtProdutoAnt->text(), P::kLargProdutoPreparo));
    txtProduto->setText(Normalizado(txtProduto->text(), P::kLargProdutoPreparo));
    txtQualificacao->setText(Normalizado(txtQualificacao->text(), P::kLargQualificacao));
}

// Reruns the checks before a write. The chain stops at the first refusal, and its order matters:
// the product lookups use the subcentre, and the product's check reads the row by all three codes.
// The rollback object clears validando_ again on every way out, an exception included.
bool frmMovSFCSes::ValidaRegistro()
{
    normalizaCodigos();
    // Unreadable text becomes 0, which checaPreparo then refuses, so the user finds a number in
    // the box to correct.
    if (!NumeroDigitado(txtPreparo->text()))
        txtPreparo->setText(NumeroTela(0, 2));
    const QScopedValueRollback<bool> validando(validando_, true);
    // The edit buttons as the key left them: the product check sets them again.
    const bool incluir = cmdIncluir->isEnabled(), alterar = cmdAlterar->isEnabled();
    const bool ok = checaSubcentro() && checaProdutoAnt() && checaProduto() && checaPreparo() && checaQualificacao();
    // Puts back the choice made when the key was entered; a row added meanwhile by another user
    // would otherwise turn Incluir into Alterar here. Excluir can take Alterar's state because the
    // two are switched together wherever a row is found or missing.
    cmdIncluir->setEnabled(incluir);
    cmdAlterar->setEnabled(alterar);
    cmdExcluir->setEnabled(alterar);
    return ok;
}

// The product comes before the previous product here, the opposite of the screen and of navega's
// key. Both are strings, so a swap would compile and write the change in the wrong direction. An
// unreadable time counts as 0, which lets navega use this with only a key in the boxes.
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
            // A key already taken is reported by the return value, not by an exception. The other
            // user's time and qualification replace the typed ones; if the row is gone again by
            // now, the boxes keep what was typed.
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

// Runs no validation, as only the key counts: a wrong time or qualification does not stand in the
// way of an exclusion. That is why the codes are normalised here and not through ValidaRegistro.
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

// A refused entry stays on the screen to be corrected, and a form that is ending is not touched.
// Otherwise the write buttons go off, since they reflect the table before the write: after an
// inclusion, Incluir would still be on for a key that now exists.
void frmMovSFCSes::depoisDeGravar(Gravacao g)
{
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    desabilitaEscrita();
    LoadGridSeqProduto();
    focaChave(txtSubcentro);
}

// Shows a row by setting the boxes first and then running the checks over them, which brings the
// descriptions and the button states. validando_ keeps these checks from moving the focus or
// reloading the grid. Their results are not chained, so one refusal does not stop the ones after
// it. The time has no lookup and is left out.
void frmMovSFCSes::mostraRegistro(const P::TempoPreparo& t)
{
    txtSubcentro->setText(t.subcentro);
    txtProduto->setText(t.produto);
    txtProdutoAnt->setText(t.produtoAnt);
    txtPreparo->setText(NumeroTela(t.preparacao, 2));
    txtQualificacao->setText(t.qualificacao);
    const QScopedValueRollback<bool> validando(validando_, true);
    checaSubcentro();
    checaProdutoAnt();
    checaProduto();
    checaQualificacao();
}

// Steps to the next or previous row of the company, going round at the ends. The key is 15 + 16 +
// 16 = 47 characters, cut as the first 15, the 16 from position 15 and the last 16, which holds
// only with padded boxes. Going forward from the last row, nothing is found, and 47 blanks lead to
// the first; going back, 47 Zs lead to the last.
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
    // The row may belong to another subcentre, and mostraRegistro does not load the grid. The
    // buttons its product check enabled go off again, so the key has to be confirmed before the
    // row can be changed.
    LoadGridSeqProduto();
    desabilitaEscrita();
    focaChave(txtSubcentro);
}

// Import and export share this path, so the grid is also loaded again after an export, which
// changes no row.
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

// The boxes are cleared before the grid is loaded, because the load reads the subcentre box:
// blank, it leaves no rows. The time goes back to 0 instead of being cleared, so that it still
// reads as a number.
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

// Takes a row from the grid's own record, descriptions included, without another query. The
// subcentre box is left alone, as the grid holds one subcentre's rows. Rows below 1 or past the
// end, and those with a blank previous product, are ignored.
void frmMovSFCSes::grdconsulta_DblClick(int linha)
{
    const Registro& r = registro(linha);
    if (linha < 1 || linha >= grdconsulta()->linhas() || r.aparado(P::kPreparoProdutoAnt).isEmpty())
        return;
    txtProdutoAnt->setText(r.texto(P::kPreparoProdutoAnt));
    lblDescricaoProdutoAnt->setText(r.texto(P::kPreparoDescricaoAnt));
    txtPreparo->setText(NumeroTela(r.numero(P::kPreparoPreparacao), 2));
    txtProduto->setText(r.texto(P::kPreparoProduto));
    lblDescricaoProduto->setText(r.texto(P::kPreparoDescricaoProduto));
    txtQualificacao->setText(r.texto(P::kPreparoQualificacao));
    lblQualificacao->setText(r.texto(P::kPreparoDescricaoQualificacao));
    for (QLabel* l : {lblSubcentro, lblProduto, lblProdutoAnt})
        aceita(l);
    // The row came from the table, so the buttons are set as checaProduto sets them for a key it
    // finds, and the focus goes straight to the time.
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(true);
    cmdExcluir->setEnabled(true);
    focaChave(txtPreparo);
}

} // namespace qor
