/*
 * Keeps the production order of products within a subcentre, where a number belongs to one product
 * and a product has one number. Subcentre, product and number are checked in that order, as each
 * lookup uses the fields before it; confereSequencia finally decides whether the entry can be
 * included or an existing row can be deleted. validando_ marks checks run by the program itself,
 * which must not move the focus or start further checks. Rows found by navigation or by a clash
 * come back through mostraRegistro, and their callers reload the grid. The automatic load runs in
 * a child form that this one waits for.
 */
#include "mps/tabelas/frmMovMPSSeq.h"

#include "common/quadro/FilhoAguardado.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/JanelaPrincipal.h"
#include "mps/tabelas/frmMovMPSSeqCarga.h"
#include "platform/Erro.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace Q = sequencia;

namespace {
// Column positions in the order given to declaraColunas; the two have to change together.
enum { cSequencia, cProduto, cDescricao };

} // namespace

frmMovMPSSeq::frmMovMPSSeq(Contexto& c, QWidget* pai)
    : FormTabela(c, u"frmMovMPSSeq"_s, u"Seqüência de Produção no Subcentro"_s, pai)
{
    txtSubcentro = CriaCaixaTexto(this, u"txtSubcentro"_s, Q::kLargSubcentro);
    lblDescricaoSubCentro = CriaMoldura(this, u"lblDescriçãoSubCentro"_s, 30);
    lblSubcentro = adicionaCampoEDescricao(u"Subcentro"_s, u"lblSubcentro"_s, txtSubcentro, lblDescricaoSubCentro);
    txtProduto = CriaCaixaTexto(this, u"txtProduto"_s, Q::kLargProduto);
    lblDescricaoProduto = CriaMoldura(this, u"lblDescriçãoProduto"_s, 30);
    lblProduto = adicionaCampoEDescricao(u"Produto"_s, u"lblProduto"_s, txtProduto, lblDescricaoProduto);
    // Hidden holder of the product's revision: confereProduto fills it, and inclusion and
    // navigation use it as part of the row.
    txtRevisao = CriaCaixaTexto(this, u"txtRevisão"_s, Q::kLargRevisao);
    txtRevisao->setReadOnly(true);
    txtRevisao->hide();
    txtSequencia = CriaCaixaTexto(this, u"txtSequencia"_s, 3, u"000"_s);
    txtSequencia->setAlignment(Qt::AlignRight);
    lblSequencia = adicionaCampo(u"Seqüência"_s, u"lblSequencia"_s, txtSequencia);

    cmdCarga = adicionaBotao(u"cmdCarga"_s, u"Incluir &Auto."_s,
                             u"Incluir automaticamente as Seqüências de Produção do Subcentro."_s, false);
    // Stays off until confereSubcentro has accepted a subcentre, since the load works on that
    // code.
    cmdCarga->setEnabled(false);
    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Incluir uma nova Seqüência de Produção do Produto para o Subcentro."_s);
    cmdExcluir = adicionaBotao(u"cmdExcluir"_s, u"&Excluir"_s,
                               u"Excluir a Seqüência de Produção do Produto no Subcentro"_s);
    defineDica(grdconsulta(), u"Atualize as Seqüências de Produção dos Produtos no Subcentro. Selecione o "
                                             "campo para ordenação. F2-Copia seleção"_s);
    campo(txtSubcentro, u"Informe o código do Subcentro. F2 - Consulta Subcentros com Folha de Operação."_s,
          [this] { return checaSubcentro(); });
    campo(txtProduto,
          u"Informe o Código do Produto. F2 - Consulta Produtos com Folha de Operação no Subcentro. F3 - "
                         "Consulta Produtos"_s,
          [this] { return checaProduto(); });
    campo(txtSequencia, u"Informe a seqüência de Produção do Produto no Subcentro, entre 1 e 999."_s,
          [this] { return checaSequencia(); });
    // The callback given with the subcentre key turns the automatic load off; confereSubcentro
    // turns it on again once the code is accepted.
    defineChave(txtSubcentro, lblSubcentro, [this] { cmdCarga->setEnabled(false); });
    defineChave(txtProduto, lblProduto);
    defineChave(txtSequencia, lblSequencia);

    LigaListaSelecao(c, txtSubcentro, u"Selecione um Subcentro"_s, [this] { return Q::SqlSubcentrosComFO(ctx()); });
    // The subcentre is read inside the lambda, so the list uses the code in the field at that
    // moment and not the one present at construction.
    LigaListaSelecao(c, txtProduto, u"Selecione um Produto"_s,
                     [this] { return Q::SqlProdutosComFO(ctx(), txtSubcentro->text()); });
    LigaBuscaItem(c, this, txtProduto, true, {{ParSeqProd, 0}, {ParFO, 0}}, Qt::Key_F3);

    declaraColunas({ColunaTabela::numero(u"Seqüência"_s), ColunaTabela::texto(u"Produto"_s),
                    ColunaTabela::texto(u"Descrição"_s)},
                   cDescricao);

    connect(cmdCarga, &QPushButton::clicked, this, &frmMovMPSSeq::cmdCarga_Click);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSSeq::cmdIncluir_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSSeq::cmdExcluir_Click);
    connect(cmdAnterior(), &QPushButton::clicked, this, &frmMovMPSSeq::cmdAnterior_Click);
    connect(cmdProximo(), &QPushButton::clicked, this, &frmMovMPSSeq::cmdProximo_Click);
    connect(cmdLimpar(), &QPushButton::clicked, this, &frmMovMPSSeq::cmdLimpar_Click);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    tabulacao({txtSubcentro, txtProduto, txtSequencia, cmdIncluir, cmdExcluir, cmdCarga, cmdLimpar(), cmdFim(),
               cmdAnterior(), cmdProximo(), grdconsulta()});
    defineCarga([this] { LoadGridSeqProduto(); });
}

// Rebuilds the grid for the subcentre in the field.
void frmMovMPSSeq::LoadGridSeqProduto()
{
    try {
        carregaGrade([this](const auto& linha) {
            // This return leaves just the lambda: the grid is still rebuilt, with no rows, which
            // is how cmdLimpar_Click empties it.
            if (txtSubcentro->text().trimmed().isEmpty())
                return;
            for (const Q::LinhaGrade& l : Q::SequenciaDoSubcentro(ctx(), txtSubcentro->text())) {
                Registro r;
                r.define(u"Sequencia"_s, l.sequencia);
                r.define(u"Produto"_s, l.produto);
                r.define(u"Descricao"_s, l.descricao);
                // The revision has no column of its own; it is kept here so that a double click
                // can restore it.
                r.define(u"Revisao"_s, l.revisao);
                linha({l.sequencia, l.produto, l.descricao}, r);
            }
        });
    } catch (const plat::Erro& e) {
        erroEncerra(e);
    }
}

bool frmMovMPSSeq::checaSubcentro()
{
    // With validando_ set no following control is given, so a check run by the program leaves the
    // focus where it is.
    return ValidacaoDe(*this, [this] { return confereSubcentro(); }, validando() ? nullptr : txtProduto)();
}

Conferencia frmMovMPSSeq::confereSubcentro()
{
    BuscaCodigo b;
    b.largura = Q::kLargSubcentro;
    b.mensagemBranco = u"Subcentro inválido. Não pode estar em branco"_s;
    b.mensagemInexistente = u"Subcentro não cadastrado, ou não possui FO cadastrada. Verifique e corrija"_s;
    b.descricao = Q::DescricaoSubcentro;
    if (Conferencia r = ConfereCodigo(ctx(), txtSubcentro, lblDescricaoSubCentro, b))
        return r;
    cmdCarga->setEnabled(true);
    aceita(lblSubcentro);
    // In checks run by the program the grid is left to the caller, which loads it once the fields
    // have their final values.
    if (!validando())
        LoadGridSeqProduto();
    return {};
}

// Checks the product and, if it already has a number in this subcentre, goes straight on to check
// that number. sequenciado_ carries this news from confereProduto and is reset first, so a
// previous product cannot leave it set.
bool frmMovMPSSeq::checaProduto()
{
    sequenciado_ = false;
    if (!ValidacaoDe(*this, [this] { return confereProduto(); }, validando() ? nullptr : txtSequencia)())
        return false;
    // A product with its number: the number is checked at once (and the focus goes on from it).
    if (sequenciado_ && !validando())
        checaSequencia();
    return true;
}

Conferencia frmMovMPSSeq::confereProduto()
{
    // Cleared before the lookup, so a refused product does not keep the description and revision
    // of the one before it.
    lblDescricaoProduto->clear();
    txtRevisao->clear();
    BuscaCodigo b;
    b.largura = Q::kLargProduto;
    b.mensagemBranco = u"Código de produto inválido, não pode estar em branco."_s;
    // This step gets no description lookup and no message for a missing code; BuscaProduto does
    // that part, because the answer also depends on the subcentre.
    if (Conferencia r = ConfereCodigo(ctx(), txtProduto, nullptr, b))
        return r;
    const std::optional<Q::Produto> p = Q::BuscaProduto(ctx(), txtSubcentro->text(), txtProduto->text());
    if (!p)
        return Recusa{u"Produto não cadastrado, ou não possui FO cadastrada para o Subcentro informado. "
                                     "Verifique e corrija"_s,
                      txtProduto};
    lblDescricaoProduto->setText(p->descricao);
    txtRevisao->setText(p->revisao);
    aceita(lblProduto);
    // A product that already has a number brings it into the field, replacing what was typed
    // there.
    if (!p->sequencia.isEmpty()) {
        txtSequencia->setText(p->sequencia);
        sequenciado_ = true;
    }
    return {};
}

bool frmMovMPSSeq::checaSequencia()
{
    // An accepted number leaves one of Incluir and Excluir enabled, so both are offered as the
    // next control, with Fim after them.
    return ValidacaoDe(*this, [this] { return confereSequencia(); },
                       {validando() ? nullptr : cmdIncluir, validando() ? nullptr : cmdExcluir,
                        validando() ? nullptr : cmdFim()})();
}

// Decides between inclusion and deletion. Say A holds 010 and B holds 020. Product C with 030 is
// free and can be included. C with 010 switches the form to A's row, ready for deletion. A with
// 030 goes back to A's own 010, also for deletion. A with 010 is refused as already stored.
// incluivel_ becomes true in the first case alone.
Conferencia frmMovMPSSeq::confereSequencia()
{
    incluivel_ = false;
    const auto n = Q::NumeroSequencia(txtSequencia->text());
    if (!n)
        return Recusa{u"Seqüência inválida, informe um valor numérico entre 1 e 999. Corrija e tente novamente."_s,
                      txtSequencia};
    // The field takes the normalised number, the same form used for the lookup below.
    txtSequencia->setText(*n);
    if (const auto l = Q::PorNumero(ctx(), txtSubcentro->text(), *n)) {
        // The number is taken: that row is shown, ready to be deleted (refused when it is this
        // product's own).
        const bool doProduto = Pad(l->produto, Q::kLargProduto) == Pad(txtProduto->text(), Q::kLargProduto);
        // doProduto has to be worked out before this call, which puts the found product into
        // txtProduto; compared afterwards, the two would be equal. Both sides are padded to one
        // width, so trailing blanks make no difference.
        mostraRegistro(*l);
        LoadGridSeqProduto();
        cmdIncluir->setEnabled(false);
        cmdExcluir->setEnabled(true);
        aceita(lblSequencia);
        if (doProduto)
            return Recusa{u"Já existe Produto cadastrado nesta seqüência para o Subcentro informado. Corrija e "
                                         "tente novamente."_s,
                          validando() ? nullptr : cmdExcluir};
        return {};
    }
    // The number is free, but the product may already be stored under another one; a second row
    // for it is not offered.
    if (const auto l = Q::PorProduto(ctx(), txtSubcentro->text(), txtProduto->text())) {
        // While validating, the fields are left alone; incluivel_ is still false, which is enough
        // for ValidaCampos to refuse the inclusion.
        if (!validando()) {
            mostraRegistro(*l);
            LoadGridSeqProduto();
        }
        cmdIncluir->setEnabled(false);
        cmdExcluir->setEnabled(true);
    } else {
        incluivel_ = true;
        cmdIncluir->setEnabled(true);
        cmdExcluir->setEnabled(false);
    }
    aceita(lblSequencia);
    return {};
}

// Puts a stored row into the fields and runs the subcentre and product checks to fill in the
// descriptions. It does not reload the grid.
void frmMovMPSSeq::mostraRegistro(const Q::Linha& l)
{
    txtSubcentro->setText(l.subcentro);
    txtProduto->setText(l.produto);
    txtRevisao->setText(l.revisao);
    txtSequencia->setText(l.sequencia);
    // The flag keeps checaProduto from calling checaSequencia, which could come back here and
    // loop. The old value is restored rather than false, because ValidaCampos may already have set
    // the flag when a clash leads here.
    const bool antes = validando_;
    validando_ = true;
    if (checaSubcentro())
        checaProduto();
    validando_ = antes;
}

// Brings the keys to their fixed widths and repeats the three checks before an inclusion. An
// invalid number is left as typed, for checaSequencia to refuse.
bool frmMovMPSSeq::ValidaCampos()
{
    const auto limpa = [](QLineEdit* e, int n) { e->setText(Pad(e->text().replace(QLatin1Char('\''), QLatin1Char(' ')), n)); };
    limpa(txtSubcentro, Q::kLargSubcentro);
    limpa(txtProduto, Q::kLargProduto);
    limpa(txtRevisao, Q::kLargRevisao);
    if (const auto n = Q::NumeroSequencia(txtSequencia->text()))
        txtSequencia->setText(*n);
    const bool antes = validando_;
    validando_ = true;
    // The order matters, and the first refusal stops the rest. If A is stored at 010 and 030 was
    // typed, the product check puts 010 back, and the number check then refuses it as A's own.
    bool ok = checaSubcentro() && checaProduto() && checaSequencia();
    validando_ = antes;
    // Passing the checks is not enough: a number held by another product is accepted for display,
    // yet incluivel_ stays false and nothing is included.
    return ok && incluivel_;
}

void frmMovMPSSeq::cmdIncluir_Click()
{
    const Gravacao g = GravaEntrada(
        *this, [this] { return ValidaCampos(); },
        [this](Contexto& c) {
            cmdCarga->setEnabled(false);
            // The values are copied here, so the searches after a clash still use what the user
            // entered even when mostraRegistro changes the fields.
            const Q::Linha l{txtSubcentro->text(), txtProduto->text(), txtRevisao->text(), txtSequencia->text()};
            if (Q::Inclui(c, l) == Q::Resultado::Existente) {
                // Taken meanwhile by another user: the row found is shown, nothing written.
                auto achada = Q::PorNumero(c, l.subcentro, l.sequencia);
                // The clash can come from the number or from the product, so the product is
                // searched when no row holds the number.
                if (!achada)
                    achada = Q::PorProduto(c, l.subcentro, l.produto);
                if (achada)
                    mostraRegistro(*achada);
            }
            return QString();
        },
        {}, true);
    depoisDeGravar(g);
}

void frmMovMPSSeq::cmdExcluir_Click()
{
    // No validation function is passed; the row to delete is named by subcentre, product and
    // number as they stand in the fields.
    const Gravacao g = GravaEntrada(
        *this, {},
        [this](Contexto& c) {
            cmdCarga->setEnabled(false);
            Q::Exclui(c, txtSubcentro->text(), txtProduto->text(), txtSequencia->text());
            return QString();
        },
        [](const plat::Erro& e) {
            // Dependent records and a locked record get messages of their own; for other errors
            // the empty text adds none.
            if (ErroExclusaoRecusada(e))
                return Q::kMsgComRegistros;
            return e.numero() == plat::ErroRegistroBloqueado ? Q::kMsgBloqueado : QString();
        },
        true);
    depoisDeGravar(g);
}

void frmMovMPSSeq::depoisDeGravar(Gravacao g)
{
    // After a failed validation, fields and grid stay as they are, so the user can correct the
    // entry.
    if (g == Gravacao::Invalida || g == Gravacao::Encerra)
        return;
    LoadGridSeqProduto();
    focaChave(txtSubcentro);
}

void frmMovMPSSeq::navega(bool proxima)
{
    const auto limpa = [](QLineEdit* e, int n) { e->setText(Pad(e->text().replace(QLatin1Char('\''), QLatin1Char(' ')), n)); };
    // Fixed widths keep the key comparable with padded values: a short code is filled with blanks
    // up to its full length.
    limpa(txtSubcentro, Q::kLargSubcentro);
    limpa(txtProduto, Q::kLargProduto);
    limpa(txtRevisao, Q::kLargRevisao);
    const Q::Linha atual{txtSubcentro->text(), txtProduto->text(), txtRevisao->text(), QString()};
    // Where the search starts over: Próximo goes on from a key of blanks, Anterior from a key
    // filled with Z. The number stays empty, as the search goes by subcentre, product and
    // revision.
    const Q::Linha aposOFim = proxima ? Q::Linha{QString(Q::kLargSubcentro, QLatin1Char(' ')), QString(Q::kLargProduto, QLatin1Char(' ')),
                                                 QString(Q::kLargRevisao, QLatin1Char(' ')), QString()}
                                      : Q::Linha{QString(Q::kLargSubcentro, QLatin1Char('Z')), QString(Q::kLargProduto, QLatin1Char('Z')),
                                                 QString(Q::kLargRevisao, QLatin1Char('Z')), QString()};
    try {
        const auto busca = [&](const Q::Linha& chave) {
            const auto l = Q::Vizinha(ctx(), chave, proxima);
            if (l)
                mostraRegistro(*l);
            return bool(l);
        };
        // If the second search finds nothing either, as with an empty table, the fields keep the
        // wrap-around key.
        if (!busca(atual)) {
            // Past the end: the fields wrap around to the key after the end.
            txtSubcentro->setText(aposOFim.subcentro);
            txtProduto->setText(aposOFim.produto);
            txtRevisao->setText(aposOFim.revisao);
            busca(aposOFim);
        }
    } catch (const plat::Erro& e) {
        if (erroEncerra(e))
            return;
    }
    // mostraRegistro suppresses the grid load, so the rows of the subcentre now shown are loaded
    // here.
    LoadGridSeqProduto();
    desabilitaEscrita();
    // Showing a row accepts its subcentre and so enables the automatic load; after Próximo it is
    // turned off again, after Anterior it keeps the state the check gave it.
    if (proxima)
        cmdCarga->setEnabled(false);
    focaChave(txtSubcentro);
}

void frmMovMPSSeq::cmdLimpar_Click()
{
    desabilitaEscrita();
    cmdCarga->setEnabled(false);
    for (QLabel* l : {lblSubcentro, lblProduto, lblSequencia})
        normal(l);
    txtSubcentro->clear();
    txtProduto->clear();
    txtRevisao->clear();
    txtSequencia->setText(u"000"_s);
    lblDescricaoSubCentro->clear();
    lblDescricaoProduto->clear();
    // Must follow the clearing of the subcentre: with that field empty the grid is rebuilt without
    // rows.
    LoadGridSeqProduto();
    focaChave(txtSubcentro);
}

void frmMovMPSSeq::grdconsulta_DblClick(int linha)
{
    const Registro& r = registro(linha);
    if (linha >= 1 && linha < grdconsulta()->linhas() && !r.aparado(u"Sequencia"_s).isEmpty()) {
        // The values come straight from the record, without running the checks. The record has no
        // subcentre, so that field keeps its text.
        txtSequencia->setText(r.texto(u"Sequencia"_s));
        txtProduto->setText(r.texto(u"Produto"_s));
        txtRevisao->setText(r.texto(u"Revisao"_s));
        lblDescricaoProduto->setText(r.texto(u"Descricao"_s));
        // Marked as accepted here, since the checks that normally do it are not run.
        for (QLabel* l : {lblSubcentro, lblProduto, lblSequencia})
            aceita(l);
        // The row is already stored, so deletion is the action offered.
        cmdIncluir->setEnabled(false);
        cmdExcluir->setEnabled(true);
    }
    // Runs for a click outside the data rows too, where the fields stay unchanged.
    focaChave(txtSequencia);
}

void frmMovMPSSeq::cmdCarga_Click()
{
    const bool antes = validando_;
    validando_ = true;
    // Checked again just before the load, with validando_ set so that the focus stays put and the
    // grid is not loaded yet.
    const bool ok = checaSubcentro();
    validando_ = antes;
    if (!ok)
        return;
    // This form and its menu entry (whichever program carries it) wait for the load.
    carga_ = new frmMovMPSSeqCarga(ctx(), txtSubcentro->text(), lblDescricaoSubCentro->text());
    // The callback shows the numbers the load has stored and gives the focus back to its button.
    AbreFilhoAguardado(this, carga_, [this] {
        LoadGridSeqProduto();
        focaChave(cmdCarga);
    });
}

} // namespace qor
