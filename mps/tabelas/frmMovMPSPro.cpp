/*
 * Maintains the list of procedences that have a permission, each with a free observation. A typed
 * code passes through confereProcedencia, which looks up its description and its permission and
 * records in existe_ whether there is one; that flag chooses between including on one side and
 * altering or deleting on the other. Writes go through GravaEntrada and end in depoisDeGravar.
 * Navigation and the grid fill the same fields and then have the code checked, so the buttons
 * follow the record on screen.
 */
#include "mps/tabelas/frmMovMPSPro.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/DefinicaoConsulta.h"
#include "common/sessao/MostraErro.h"
#include "mps/tabelas/ModPermissoes.h"
#include "platform/Erro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace P = permissoes;

namespace {
// Column positions in the order given to declaraColunas; a column added or moved there has to be
// moved here too.
enum { cProcedencia, cDescricao, cObservacao, cData, cUsuario };
const QString kMsgCodigoInvalido = u"Código de Procedência inválido, verifique e corrija"_s;
const QString kMsgNaoCadastrado = u"Código de Procedência não cadastrado, verifique e corrija"_s;
} // namespace

frmMovMPSPro::frmMovMPSPro(Contexto& c, QWidget* pai)
    : FormTabela(c, u"frmMovMPSPro"_s, u"Procedências com Permissão para geração de OP "_s, pai)
{
    txtCodigo = CriaCaixaTexto(this, u"txtCódigo"_s, 1);
    lblDescProcedencia = CriaMoldura(this, u"lblDescProcedencia"_s, 30);
    lblCodigo = adicionaCampoEDescricao(u"Procedência"_s, u"lblCódigo"_s, txtCodigo, lblDescProcedencia);
    txtDescricao = CriaCaixaTexto(this, u"txtDescrição"_s, P::kLargObservacao);
    adicionaCampo(u"Observação"_s, u"lblDescrição"_s, txtDescricao, 2);

    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Incluir permissão para a Procedência"_s);
    cmdExcluir = adicionaBotao(u"cmdExcluir"_s, u"&Excluir"_s,
                               u"Excluir permissão da Procedência"_s);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Alterar a observação da permissão da Procedência"_s);
    defineDica(grdconsulta(),
               u"Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"_s);
    campo(txtCodigo,
          u"Sigla da Procedência. F2 - Consulta Procedências. F3 - Consulta Procedências com Permissão para "
                         "geração de OP"_s,
          [this] { return checaProcedencia(); });
    campo(txtDescricao, u"Observação da permissão da Procedência"_s,
          ValidacaoDe(
              *this,
              [this]() -> Conferencia {
                  // Each apostrophe becomes one blank, so the length stays the same: "D'agua"
                  // turns into "D agua". ValidaProcedencia repeats this before a write.
                  txtDescricao->setText(txtDescricao->text().replace(QLatin1Char('\''), QLatin1Char(' ')));
                  return {};
              },
              {cmdIncluir, cmdAlterar, cmdFim()}));
    defineChave(txtCodigo, lblCodigo, [this] { carregaGrade(); });
    // F2 offers the procedences in general, F3 just those that already have a permission.
    LigaListasF2F3(c, txtCodigo, u"Selecione uma Procedência"_s, [] { return P::SqlProcedencias(); },
                   u"Selecione uma Procedência"_s, [this] { return P::SqlProcedenciasPermitidas(ctx()); });

    declaraColunas({ColunaTabela::texto(u"Procedência"_s), ColunaTabela::texto(u"Descrição"_s),
                    ColunaTabela::texto(u"Observação"_s),
                    ColunaTabela::data(u"Ult. Atualização"_s, u"Data"_s),
                    ColunaTabela::texto(u"Usuário"_s)},
                   cDescricao);

    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSPro::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSPro::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSPro::cmdExcluir_Click);
    connect(cmdAnterior(), &QPushButton::clicked, this, &frmMovMPSPro::cmdAnterior_Click);
    connect(cmdProximo(), &QPushButton::clicked, this, &frmMovMPSPro::cmdProximo_Click);
    connect(cmdLimpar(), &QPushButton::clicked, this, &frmMovMPSPro::cmdLimpar_Click);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    tabulacao({txtCodigo, txtDescricao, cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar(), cmdFim(), cmdAnterior(),
               cmdProximo(), grdconsulta()});
    defineCarga([this] { carregaGrade(); });
}

void frmMovMPSPro::carregaGrade()
{
    try {
        FormTabela::carregaGrade([this](const auto& linha) {
            for (const P::LinhaPermissao& l : P::Permissoes(ctx())) {
                // The record keeps the field values behind the displayed row, so a double click
                // can fill the form from it.
                Registro r;
                r.define(u"Procedencia"_s, l.procedencia);
                r.define(u"Descricao"_s, l.descricao);
                r.define(u"Observacao"_s, l.observacao);
                // Year first, so that comparing the texts compares the dates: 20240305 comes
                // before 20241201.
                r.define(u"Data"_s, l.data.toString(u"yyyyMMdd"_s));
                linha({l.procedencia, l.descricao, l.observacao, DataBarras(l.data), l.usuario},
                      r);
            }
        });
    } catch (const plat::Erro& e) {
        erroEncerra(e);
    }
}

// Runs the check with the observation as the control that follows the code.
bool frmMovMPSPro::checaProcedencia() { return ValidacaoDe(*this, [this] { return confereProcedencia(); }, txtDescricao)(); }

// Decides whether the typed procedence can be included, or altered and deleted. existe_ is reset
// first, so a refused code does not keep the answer found for the previous one.
Conferencia frmMovMPSPro::confereProcedencia()
{
    existe_ = false;
    BuscaCodigo b;
    b.largura = 1;
    b.mensagemBranco = kMsgCodigoInvalido;
    b.mensagemInexistente = kMsgNaoCadastrado;
    b.descricao = P::DescricaoProcedencia;
    // A Conferencia that tests true is a refusal: the method leaves before the permission lookup
    // and the buttons keep their state.
    if (Conferencia r = ConfereCodigo(ctx(), txtCodigo, lblDescProcedencia, b))
        return r;
    const auto p = P::BuscaPermissao(ctx(), txtCodigo->text());
    existe_ = bool(p);
    // Skipped during validation, because the stored observation would otherwise replace the text
    // the user is about to save with Alterar.
    if (p && !emValidacao()) {
        txtCodigo->setText(p->procedencia);
        txtDescricao->setText(p->observacao);
    }
    // A code with a permission gets Alterar and Excluir, one without it gets Incluir.
    cmdIncluir->setEnabled(!existe_);
    cmdAlterar->setEnabled(existe_);
    cmdExcluir->setEnabled(existe_);
    aceita(lblCodigo);
    return {};
}

// Cleans the observation and cuts it to kLargObservacao characters before the field checks run; a
// shorter text keeps its length.
bool frmMovMPSPro::ValidaProcedencia()
{
    txtDescricao->setText(txtDescricao->text().replace(QLatin1Char('\''), QLatin1Char(' ')).left(P::kLargObservacao));
    return validaCampos();
}

void frmMovMPSPro::grava(bool altera)
{
    // existe_ must equal altera: Incluir goes on with a code that has no permission, Alterar with
    // one that has. The comparison comes second because the code check sets existe_.
    const Gravacao g = GravaEntrada(
        *this, [this, altera] { return ValidaProcedencia() && existe_ == altera; },
        [this, altera](Contexto& c) {
            // The date stored with the permission comes from the server, not from the clock of
            // this workstation.
            const QDate hoje = DataServidor(c).date();
            if (altera)
                P::AlteraPermissao(c, txtCodigo->text(), txtDescricao->text(), hoje);
            else
                P::IncluiPermissao(c, txtCodigo->text(), txtDescricao->text(), hoje); // taken meanwhile: nothing
            return QString();
        },
        {}, true);
    depoisDeGravar(g);
}

void frmMovMPSPro::cmdIncluir_Click() { grava(false); }

void frmMovMPSPro::cmdAlterar_Click() { grava(true); }

void frmMovMPSPro::cmdExcluir_Click()
{
    // No validation function is passed, so the deletion works with the code as it stands in the
    // field.
    const Gravacao g = GravaEntrada(
        *this, {},
        [this](Contexto& c) {
            P::ExcluiPermissao(c, txtCodigo->text());
            return QString();
        },
        [](const plat::Erro& e) {
            // A deletion refused because of dependent records gets a message of its own; for other
            // errors the empty text adds none.
            return ErroExclusaoRecusada(e)
                       ? u"Permissão da Procedência não pode ser excluída, há registros associados."_s
                       : QString();
        },
        true);
    depoisDeGravar(g);
}

void frmMovMPSPro::depoisDeGravar(Gravacao g)
{
    if (g != Gravacao::Invalida && g != Gravacao::Encerra)
        focaChave(txtCodigo);
}

void frmMovMPSPro::navega(bool proxima)
{
    // Reduces the field to one character without an apostrophe, since it is the key from which the
    // search starts.
    txtCodigo->setText(txtCodigo->text().left(1).replace(QLatin1Char('\''), QLatin1Char(' ')));
    try {
        // With permissions for A and C, Próximo on C finds nothing, puts a blank in the field and
        // searches again from the blank, which leads to A. Anterior wraps the other way, from Z.
        // The starting key is taken from the field before the first search, so the change made
        // inside the search does not affect it.
        Circular(
            [&](const QString& chave) {
                const auto p = P::PermissaoVizinha(ctx(), chave, proxima);
                if (p) {
                    txtCodigo->setText(p->procedencia);
                    txtDescricao->setText(p->observacao);
                } else {
                    txtCodigo->setText(proxima ? u" "_s : u"Z"_s);
                }
                return bool(p);
            },
            Pad(txtCodigo->text(), 1), proxima ? u" "_s : u"Z"_s);
    } catch (const plat::Erro& e) {
        if (erroEncerra(e))
            return;
    }
    // Disabling comes first, because the check that follows enables the buttons that suit the
    // record found.
    desabilitaEscrita();
    validaCampos();
}

void frmMovMPSPro::cmdLimpar_Click()
{
    desabilitaEscrita();
    // Takes back the accepted look that confereProcedencia gave the label.
    normal(lblCodigo);
    txtCodigo->clear();
    lblDescProcedencia->clear();
    txtDescricao->clear();
    focaChave(txtCodigo);
}

void frmMovMPSPro::grdconsulta_DblClick(int linha)
{
    // Row 0 and rows past the end carry no permission to show.
    if (linha < 1 || linha >= grdconsulta()->linhas())
        return;
    const Registro& r = registro(linha);
    if (r.aparado(u"Procedencia"_s).isEmpty())
        return;
    txtCodigo->setText(r.texto(u"Procedencia"_s));
    lblDescProcedencia->setText(r.texto(u"Descricao"_s));
    txtDescricao->setText(r.texto(u"Observacao"_s));
    // The fields already show the grid's values; the check reads the permission again, so a change
    // made since the grid was loaded appears and the buttons are set.
    checaProcedencia();
}

} // namespace qor
