/*
 * Keeps the function catalogue through one entry form over the calls of ModFuncoes. Most paths
 * meet in confereCodigo, which pads the code, looks it up and enables either the include button or
 * the alter and delete buttons. Writes go through GravaEntrada, where a Resultado becomes a
 * warning text, and end in depoisDeGravar, which puts the focus back on the code; that focus
 * reloads the grid. The grid holds captions without "&", so a row chosen there is read again from
 * the table before it can be altered.
 */
#include "tab/autorizacao/frmTabFun.h"

#include "common/base/Sql.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"
#include "tab/autorizacao/ModFuncoes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace F = funcoes;

namespace {

const QString kAvisoTopo = u"As informações desta tabela podem ser incluídas automaticamente pela opção \"Incluir/Atualizar Funções\" na opção "
    "do menu \"? - Sobre\".       Deverá ser executado módulo a módulo."_s;

// The warning of a write the catalogue refused (none when it was written).
QString TextoRecusa(F::Resultado r)
{
    // Gravado falls to the default and gives an empty text, which stands for a write that went
    // through.
    switch (r) {
    case F::Resultado::Existente:
        return F::kMsgExistente;
    case F::Resultado::NaoEncontrada:
        return F::kMsgNaoEncontrada;
    case F::Resultado::ComPermissoes:
        return F::kMsgComPermissoes;
    default:
        return QString();
    }
}

} // namespace

frmTabFun::frmTabFun(Contexto& c, QWidget* pai)
    : FormTabela(c, u"frmTabFun"_s, u"Códigos de Funções do Sistema"_s, pai)
{
    lblAviso = new QLabel(kAvisoTopo, this);
    lblAviso->setWordWrap(true);
    // Drawn as one paragraph: the run of blanks inside the notice does not open a gap mid-line.
    lblAviso->setTextFormat(Qt::RichText);
    lblAviso->setStyleSheet(u"color: rgb(255,0,0); font-weight: bold;"_s);
    // The notice goes above everything else, at index 0. If the layout were of another kind the
    // cast would give null and the notice would stay out of it.
    if (auto* raiz = qobject_cast<QVBoxLayout*>(layout()))
        raiz->insertWidget(0, lblAviso);

    // The boxes take the same widths that Limpo uses, so what fits in a field is not cut when it
    // is stored.
    txtCodigo = CriaCaixaTexto(this, u"txtCódigo"_s, F::kLargCodigo);
    txtDescricao = CriaCaixaTexto(this, u"txtDescrição"_s, F::kLargTexto);
    txtNome = CriaCaixaTexto(this, u"txtNome"_s, F::kLargTexto);
    txtModulo = CriaCaixaTexto(this, u"txtModulo"_s, F::kLargTexto);
    lblCodigo = adicionaCampo(u"Código da Função"_s, u"lblCódigo"_s, txtCodigo);
    adicionaCampo(u"Descrição"_s, u"lblDescrição"_s, txtDescricao, 3);
    adicionaCampo(u"Nome interno da Função"_s, u"lblNome"_s, txtNome, 3);
    adicionaCampo(u"Módulo"_s, u"lblModulo"_s, txtModulo, 3);
    // Ten letters W, among the widest of a font, leave room for the eight characters of a code.
    txtCodigo->setFixedWidth(fontMetrics().horizontalAdvance(QString(10, QLatin1Char('W'))));

    // These members have the names of base class methods and hide them, so the methods are reached
    // with the class name in front.
    grdconsulta = FormTabela::grdconsulta();
    cmdAnterior = FormTabela::cmdAnterior();
    cmdProximo = FormTabela::cmdProximo();
    cmdLimpar = FormTabela::cmdLimpar();
    cmdFim = FormTabela::cmdFim();
    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Incluir um Código de Função do Sistema"_s);
    cmdExcluir = adicionaBotao(u"cmdExcluir"_s, u"&Excluir"_s,
                               u"Excluir um Código de Função do Sistema"_s);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Alterar os dados da Função do Sistema"_s);
    defineDica(grdconsulta,
               u"Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"_s);

    campo(txtCodigo, u"Código de Função do Sistema. F2 - Consulta Funções"_s, [this] { return checaCodigo(); });
    campo(txtDescricao, u"Descrição do menu"_s);
    campo(txtNome, u"Nome interno da função"_s);
    campo(txtModulo, u"Módulo da função"_s);
    // The reload is tied to the key field's focus, which is why focoNoCodigo is enough to refresh
    // the list after a write.
    defineChave(txtCodigo, lblCodigo, [this] { carregaGrade(); });
    declaraColunas({ColunaTabela::texto(u"Função"_s), ColunaTabela::texto(u"Descrição"_s),
                    ColunaTabela::texto(u"Nome"_s), ColunaTabela::texto(u"Módulo"_s)},
                   1);

    tabulacao({txtCodigo, txtDescricao, txtNome, txtModulo, cmdIncluir, cmdAlterar, cmdFim, cmdExcluir, cmdLimpar,
               cmdAnterior, cmdProximo, grdconsulta});

    // The pick list reads the table directly, so its captions keep their "&".
    LigaListaSelecao(c, txtCodigo, u"Selecione um Código"_s, [] {
        return u"SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM QORPMENUSEL ORDER BY FUNCAO "_s;
    });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabFun::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabFun::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabFun::cmdExcluir_Click);
    connect(cmdProximo, &QPushButton::clicked, this, &frmTabFun::cmdProximo_Click);
    connect(cmdAnterior, &QPushButton::clicked, this, &frmTabFun::cmdAnterior_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabFun::cmdLimpar_Click);
    connect(grdconsulta, &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    defineCarga([this] { carregaGrade(); });
}

void frmTabFun::focoNoCodigo() { focaChave(txtCodigo); }

void frmTabFun::carregaGrade()
{
    // The marks are collected in the order in which the rows are handed over and applied once the
    // grid is filled, because the row callback takes texts and a record but no underlining.
    QVector<bool> sublinhadas;
    try {
        FormTabela::carregaGrade([&](const auto& linha) {
            for (const F::Funcao& f : F::Catalogo(ctx())) {
                bool sublinhada = false;
                const QString descricao = F::DescricaoGrade(f.descricao, &sublinhada);
                sublinhadas.append(sublinhada);
                Registro r;
                r.define(u"Funcao"_s, f.codigo);
                // The record too receives the caption without "&"; code that needs the stored
                // caption must read the table.
                r.define(u"Descricao"_s, descricao);
                r.define(u"Nome"_s, f.nome);
                r.define(u"Modulo"_s, f.modulo);
                linha({f.codigo, descricao, f.nome, f.modulo}, r);
            }
        });
    } catch (const plat::Erro& e) {
        // After a failed load the marks may belong to rows that were not shown, so the underlining
        // is skipped.
        erroEncerra(e);
        return;
    }
    for (int i = 0; i < sublinhadas.size() && i + 1 < grdconsulta->linhas(); ++i)
        grdconsulta->setSublinhado(i + 1, 1, sublinhadas[i]);
    grdconsulta->setColunasFixas(1);
}

void frmTabFun::mostra(const QString& codigo, const QString& descricao, const QString& nome, const QString& modulo)
{
    txtCodigo->setText(codigo);
    txtDescricao->setText(descricao);
    txtNome->setText(nome);
    txtModulo->setText(modulo);
}

bool frmTabFun::checaCodigo(bool verificando)
{
    // ValidacaoDe gives back a callable, and the last pair of parentheses runs it at once; its
    // answer is the result of the check.
    return ValidacaoDe(*this, [this, verificando] { return confereCodigo(verificando); })();
}

Conferencia frmTabFun::confereCodigo(bool verificando)
{
    // A blank code is refused before the buttons are touched or the table is read.
    if (txtCodigo->text().trimmed().isEmpty())
        return Recusa{F::kMsgCodigoInvalido, txtCodigo};
    // The padded text goes back into the field, so the later write and delete use the same code
    // that was looked up here.
    txtCodigo->setText(F::Limpo(txtCodigo->text(), F::kLargCodigo));
    const auto f = F::BuscaFuncao(ctx(), txtCodigo->text());
    // The stored row decides the buttons: a new code can be included, a stored one altered or
    // deleted, never both at once.
    cmdIncluir->setEnabled(!f);
    cmdAlterar->setEnabled(bool(f));
    cmdExcluir->setEnabled(bool(f));
    // While a write is being checked the stored row must not be shown, or it would replace the
    // texts the user has just typed. A new code leaves the other fields as they are.
    if (f && !verificando)
        mostra(f->codigo, f->descricao, f->nome, f->modulo);
    aceita(lblCodigo);
    return {}; // Enter moves on to the description
}

bool frmTabFun::validaGravacao()
{
    // Cleaning comes before the checks, so a description made of a single apostrophe turns blank
    // and is refused below. Name and module may stay blank.
    for (QLineEdit* t : {txtDescricao, txtNome, txtModulo})
        t->setText(F::Limpo(t->text(), F::kLargTexto).trimmed());
    return ValidacaoDe(*this, [this]() -> Conferencia {
        // A Conferencia that tests true is a refusal and is passed on; an empty one means the code
        // was accepted.
        if (Conferencia r = confereCodigo(true))
            return r;
        if (txtDescricao->text().trimmed().isEmpty())
            return Recusa{F::kMsgDescricaoBranca, txtCodigo};
        return {};
    })();
}

void frmTabFun::grava(Acao acao)
{
    const Gravacao g = GravaEntrada(
        *this, [this] { return validaGravacao(); },
        [this, acao](Contexto& c) {
            // The fields are read after validaGravacao has cleaned them, so the row is built from
            // the texts the user sees.
            const F::Funcao f{txtCodigo->text(), txtDescricao->text(), txtNome->text(), txtModulo->text()};
            return TextoRecusa(acao == Acao::Incluir ? F::IncluiFuncao(c, f) : F::AlteraFuncao(c, f));
        },
        {}, true);
    depoisDeGravar(g);
}

void frmTabFun::cmdIncluir_Click() { grava(Acao::Incluir); }

void frmTabFun::cmdAlterar_Click() { grava(Acao::Alterar); }

void frmTabFun::cmdExcluir_Click()
{
    // There is no validation step here. A code held in permissions is refused by ExcluiFuncao
    // itself, while a refusal by the database arrives as an error and gets its own message; other
    // errors yield an empty text.
    const Gravacao g = GravaEntrada(
        *this, {}, [this](Contexto& c) { return TextoRecusa(F::ExcluiFuncao(c, txtCodigo->text())); },
        [](const plat::Erro& e) { return ErroExclusaoRecusada(e) ? F::kMsgCodigoComRegistros : QString(); }, true);
    depoisDeGravar(g);
}

void frmTabFun::depoisDeGravar(Gravacao g)
{
    // An invalid entry keeps the focus where its check left it, and a form that is closing gets
    // none.
    if (g != Gravacao::Invalida && g != Gravacao::Encerra)
        focoNoCodigo();
}

void frmTabFun::cmdProximo_Click()
{
    try {
        // The search starts from the text in the field, stored or not; a blank field leads to the
        // first code.
        const auto f = F::ProximaFuncao(ctx(), txtCodigo->text());
        if (f)
            mostra(f->codigo, f->descricao, f->nome, f->modulo);
        else
            txtCodigo->setText(QString(F::kLargCodigo, QLatin1Char(' ')));
    } catch (const plat::Erro& e) {
        // When the error does not end the form, the code still gets the focus below.
        if (erroEncerra(e))
            return;
    }
    focoNoCodigo();
}

void frmTabFun::cmdAnterior_Click()
{
    try {
        // On an empty catalogue the field gets the high end of the codes, where cmdProximo_Click
        // leaves blanks, the low end.
        const auto f = F::FuncaoAnterior(ctx(), txtCodigo->text());
        if (f)
            mostra(f->codigo, f->descricao, f->nome, f->modulo);
        else
            txtCodigo->setText(u"ZZZZZZZZ"_s);
    } catch (const plat::Erro& e) {
        if (erroEncerra(e))
            return;
    }
    focoNoCodigo();
}

void frmTabFun::cmdLimpar_Click()
{
    // Buttons and label are reset along with the texts, since both describe a code that is no
    // longer in the field.
    desabilitaEscrita();
    normal(lblCodigo);
    for (QLineEdit* t : {txtCodigo, txtDescricao, txtNome, txtModulo})
        t->clear();
    focoNoCodigo();
}

void frmTabFun::grdconsulta_DblClick(int linha)
{
    if (linha < 1 || linha >= grdconsulta->linhas())
        return;
    const Registro& r = registro(linha);
    if (r.aparado(u"Funcao"_s).isEmpty())
        return;
    // The code has to be in its field before the check, which looks up whatever stands there. The
    // check then replaces the grid's "Abrir" with the stored "&Abrir", so a later alteration does
    // not lose the mark.
    mostra(r.texto(u"Funcao"_s), r.texto(u"Descricao"_s), r.texto(u"Nome"_s),
           r.texto(u"Modulo"_s));
    // The row is read again from the table (the grid shows captions without their "&").
    ValidacaoDe(*this, [this] { return confereCodigo(false); }, txtDescricao)();
}

} // namespace qor
