/*
 * Keeps the grants of one user: a user, a function and a remark above a grid of what the user
 * holds. The user field drives the grid, which is loaded again when its text changes or it gets
 * the focus, and the loaded list decides whether copying and deleting all are possible.
 * confereFuncao looks up the user and function pair and decides between including and altering or
 * deleting. Writes pass through GravaEntrada and return the focus to the user field, so the grid
 * and buttons are renewed by the same path as on entry.
 */
#include "tab/autorizacao/frmTabPer.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FilhoAguardado.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "tab/autorizacao/ConsultaAutorizacoes.h"
#include "tab/autorizacao/ModAutorizacoes.h"
#include "tab/autorizacao/ModFuncoes.h"
#include "tab/autorizacao/frmTabPerCop.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace A = autorizacoes;

namespace {

// The red label marks a key field whose check has passed; the focus on that field or the clear
// button takes the colour away.
const QString kCorVermelha = u"color: rgb(255,0,0);"_s;

} // namespace

frmTabPer::frmTabPer(Contexto& c, QWidget* pai)
    : FormEntrada(c, u"frmTabPer"_s, u"Cadastro de Autorizações"_s, pai)
{
    // Steps: the fields under the notice with the modules' legend, the grid, the buttons, the
    // fields' checks, the pick lists, the writes and the grid's clicks, the fields' focus steps,
    // the tab order, the copy form.
    criaCampos();
    // The creating steps run first because the later ones connect, order and disable widgets
    // through member pointers that are null until then.
    criaGrade();
    criaBotoes();
    declaraEntradas();
    ligaListas(c);
    ligaEscritasEGrade();
    ligaFocoDosCampos();
    tabulacao({txtMatricula, txtFuncao, txtDescricao, cmdIncluir, grdconsulta, cmdCopia, cmdExcluir, cmdExcluirT,
               cmdAlterar, cmdLimpar, cmdFim});
    ligaCopia();
    DesabilitaEdicao(this);
    // Deleting all depends on the user's list and not on the function checked, so it is switched
    // by botoesDoUsuario, apart from the other edit buttons. It starts off until a list with
    // grants is loaded.
    cmdExcluirT->setEnabled(false);
    resize(960, 600);
}

void frmTabPer::criaCampos()
{
    auto* aviso = new QLabel(u"Usuários com autorização plena ao sistema não deverão ser cadastrados"_s, this);
    aviso->setStyleSheet(u"color: rgb(255,0,0); font-weight: bold;"_s);

    txtMatricula = CriaCaixaTexto(this, u"txtMatricula"_s, A::kLargMatricula);
    txtFuncao = CriaCaixaTexto(this, u"txtFunção"_s, A::kLargFuncao);
    txtDescricao = CriaCaixaTexto(this, u"txtDescrição"_s, A::kLargObservacao);
    lblMatricula = new QLabel(u"Matrícula"_s, this);
    lblMatricula->setObjectName(u"lblMatricula"_s);
    lblFuncao = new QLabel(u"Função"_s, this);
    lblFuncao->setObjectName(u"lblFunção"_s);
    lblNomeUsuario = new QLabel(this);
    lblNomeUsuario->setObjectName(u"lblNomeUsuario"_s);
    // The widths are given in letters W, which are wide, so 17 and 10 of them leave room to spare
    // for the codes.
    txtMatricula->setFixedWidth(fontMetrics().horizontalAdvance(QString(17, QLatin1Char('W'))));
    txtFuncao->setFixedWidth(fontMetrics().horizontalAdvance(QString(10, QLatin1Char('W'))));

    // The notice over the fields, and the module codes beside them (the fields in a grid of
    // their own, spread evenly over the box's height).
    auto* campos = new QGridLayout;
    campos->addWidget(lblMatricula, 0, 0);
    campos->addWidget(txtMatricula, 0, 1);
    campos->addWidget(lblNomeUsuario, 0, 2);
    campos->addWidget(lblFuncao, 1, 0);
    campos->addWidget(txtFuncao, 1, 1);
    campos->addWidget(new QLabel(u"Observação"_s, this), 2, 0);
    // The remark spans two columns, and the last one takes the spare width, so the field grows
    // with the form while the two codes keep their size.
    campos->addWidget(txtDescricao, 2, 1, 1, 2);
    campos->setColumnStretch(2, 1);
    auto* modulos = new QGroupBox(u"Módulos"_s, this);
    auto* lm = new QVBoxLayout(modulos);
    for (const char* m : {"Plano Mestre - MPS (1.) = 1", "Planejamento MRP - CRP (2.) = 2",
                          "Programação da Produção - SFC (3.) = 3", "Sales Planning - SLP (4.) = 4", "Utilitários (9.) = 9"})
        lm->addWidget(new QLabel(QString::fromUtf8(m), modulos));
    // The fields at their own spacing at the top, the modules' legend beside them.
    auto* topo = new QHBoxLayout;
    topo->addLayout(campos, 1);
    topo->setAlignment(campos, Qt::AlignTop);
    topo->addWidget(modulos);
    linhaEntrada({aviso});
    // Row 1 lies under the notice, which was placed just before.
    entradas()->addLayout(topo, 1, 0);
}

void frmTabPer::criaGrade()
{
    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(u"grdconsulta"_s);
    adicionaCorpo(grdconsulta, 1);
    dicaControle(grdconsulta,
                 u"Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"_s);
}

void frmTabPer::criaBotoes()
{
    cmdCopia = criaBotao(u"&Copiar Autorizações"_s, u"cmdCopia"_s);
    // Index 0 puts the copy button ahead of those the base class has already placed.
    botoes()->insertWidget(0, cmdCopia);
    // Each row holds the address of a member pointer, so the loop below both creates the button
    // and stores it in the member. The order of the rows is the order in which the buttons are
    // added.
    const struct {
        QPushButton** botao;
        const char *nome, *legenda, *dica;
    } escrita[] = {
        {&cmdIncluir, "cmdIncluir", "&Incluir", "Incluir uma nova Autorização no cadastro"},
        {&cmdExcluir, "cmdExcluir", "&Excluir", "Excluir os dados de uma Autorização do cadastro"},
        {&cmdExcluirT, "cmdExcluirT", "&Excluir Todas", "Excluir todas as Autorizações da matrícula/empresa"},
        {&cmdAlterar, "cmdAlterar", "&Alterar", "Alterar os dados de uma Autorização no cadastro"},
    };
    for (const auto& b : escrita)
        *b.botao = adicionaBotao(QString::fromUtf8(b.nome), QString::fromUtf8(b.legenda), QString::fromUtf8(b.dica));
    // The members hide the base class methods of the same name, hence the class name in front.
    cmdLimpar = FormEntrada::cmdLimpar();
    cmdFim = FormEntrada::cmdFim();
    cmdFim->setText(u"&Fim"_s);
}

void frmTabPer::declaraEntradas()
{
    // The check runs on Enter and again before a write, so it must bear being repeated for the
    // same user.
    entrada(txtMatricula,
            u"Sigla do Usuário (até 15 caracteres). F2 - Consulta Usuários. F3 - Usuários com autorizações "
                           "previamente cadastradas"_s,
            [this] { return confereUsuario(); });
    entrada(txtFuncao,
            u"Código da Função do Sistema (Seqüência Numérica no Seletor). F2 - Consulta Funções do "
                           "aplicativo. F3 - Funções previamente cadastradas para usuários"_s,
            [this] { return confereFuncao(false); });
    // Enter in the remark goes to the write the grant allows (none: it stays).
    entrada(txtDescricao, u"Registre alguma observação se necessário."_s, [this] {
        // confereFuncao enables one of these two and disables the other, so the target depends on
        // the last function checked.
        foca({cmdIncluir, cmdAlterar});
        return false;
    });
}

// Pick lists: the text they write does not reload the grid; their Enter runs the check, whose
// blank-filling does.
void frmTabPer::ligaListas(Contexto& c)
{
    // The query text is built when the key is pressed and not when the form is created, so it uses
    // the company current at that moment.
    const auto lista = [this, &c](QLineEdit* campo, int tecla, const QString& titulo, std::function<QString()> sql) {
        LigaTecla(campo, tecla, [this, &c, campo, titulo, sql] {
            // Only the user field reloads the grid on a change, so the flag is not needed for the
            // function field.
            if (campo == txtMatricula)
                ignoraMudanca_ = true;
            AbreListaSelecao(c, campo, titulo, sql());
        });
    };
    lista(txtMatricula, Qt::Key_F2, u"Selecione uma Matrícula"_s, [] { return autorizacoes::SqlUsuariosAtivos(); });
    lista(txtMatricula, Qt::Key_F3, u"Selecione uma Matrícula com autorizações"_s, [this]() -> QString {
        // EXISTS keeps one line per user: someone with twelve grants in the current company is
        // listed once, where a join would give twelve lines.
        return u"SELECT AMATR_MATRICULA AS CODIGO, AMATR_NOME AS NOME FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' "
                              "AND EXISTS (SELECT 1 FROM AUTORIZAMATRS WHERE CODIGOEMP = "_s +
               SqlTexto(ctx().gEmpresa) + u" AND MATRICULA = AMATR_MATRICULA) ORDER BY AMATR_MATRICULA"_s;
    });
    lista(txtFuncao, Qt::Key_F2, u"Selecione uma Função"_s, [] { return autorizacoes::SqlFuncoesCatalogo(); });
    lista(txtFuncao, Qt::Key_F3, u"Selecione uma Função previamente usada em autorizações"_s, [this]() -> QString {
        // Here too a function is listed once however many users of the current company hold it.
        return u"SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM QORPMENUSEL WHERE EXISTS (SELECT 1 FROM "
                              "AUTORIZAMATRS WHERE AUTORIZAMATRS.FUNCAO = QORPMENUSEL.FUNCAO AND CODIGOEMP = "_s +
               SqlTexto(ctx().gEmpresa) + u") ORDER BY FUNCAO"_s;
    });
}

void frmTabPer::ligaEscritasEGrade()
{
    connect(txtMatricula, &QLineEdit::textChanged, this, [this] {
        // The flag covers a single change and is cleared as it is used, so the next change loads
        // the grid again.
        if (ignoraMudanca_) {
            ignoraMudanca_ = false;
            return;
        }
        // Typing reloads the grid at each change, so it follows the text even before the user has
        // been checked.
        carregaGrade();
    });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabPer::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabPer::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabPer::cmdExcluir_Click);
    connect(cmdExcluirT, &QPushButton::clicked, this, &frmTabPer::cmdExcluirT_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtMatricula);
    // The form opens on the user field (the frame's buttons come first among its children).
    focaAoAbrir(txtMatricula);
    // Column 3 shows a formatted date but sorts by the stored one. With the year written last,
    // sorting the shown text would put 01/01/2025 before 12/12/2024.
    grdconsulta->defineValorColuna(3, u"DataAtual"_s);
    connect(grdconsulta, &Grade::cliqueCabecalho, this, &frmTabPer::grdconsulta_Click);
    connect(grdconsulta, &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
}

void frmTabPer::ligaFocoDosCampos()
{
    // The user field's focus lists its grants again; either key field's focus turns the edit
    // buttons off and its label back to normal.
    aoFocar(txtMatricula, [this] {
        // A button enabled for an earlier pair of user and function must not stay on while a key
        // is being changed.
        DesabilitaEdicao(this);
        carregaGrade();
        lblMatricula->setStyleSheet(QString());
    });
    aoFocar(txtFuncao, [this] {
        DesabilitaEdicao(this);
        lblFuncao->setStyleSheet(QString());
    });
}

// The copy form, for the user shown; this form waits, disabled, until it closes.
void frmTabPer::ligaCopia()
{
    // Copying needs a user with grants; carregaGrade turns the button on once it has found some.
    cmdCopia->setEnabled(false);
    connect(cmdCopia, &QPushButton::clicked, this, [this] {
        Ampulheta ampulheta;
        AbreFilhoAguardado(this, new frmTabPerCop(ctx(), txtMatricula->text(), lblNomeUsuario->text()));
    });
}

// Both actions work on the user's whole list, so they are enabled and disabled together.
void frmTabPer::botoesDoUsuario(bool sim)
{
    cmdExcluirT->setEnabled(sim);
    cmdCopia->setEnabled(sim);
}

void frmTabPer::carregaGrade()
{
    Ampulheta ampulheta;
    Grade& g = *grdconsulta;
    try {
        // The grid stays hidden while it is rebuilt, so half-filled contents are not shown. Each
        // way out, error included, has to show and enable it again.
        g.setEnabled(false);
        g.hide();
        // Cutting down to one line drops the previous user's rows and leaves the one for the
        // headings.
        g.setLinhas(1);
        g.setColunas(6);
        // Widths start again from 0, so none is carried over from the previous list.
        for (int col = 0; col < 6; ++col)
            g.setLargura(col, 0);
        const QStringList cab{u"Função"_s, u"Descrição"_s, u"Observação"_s,
                              u"Data Atual."_s, u"Matr. Atual."_s, u"Módulo"_s};
        for (int col = 0; col < 6; ++col) {
            AjustaCelula(g, 0, col, col == 3 ? AlinCentro : AlinEsquerda, cab.at(col));
            g.setTexto(0, col, cab.at(col));
        }
        const QList<A::Autorizacao> lista = A::Lista(ctx(), txtMatricula->text());
        for (const A::Autorizacao& a : lista) {
            g.adicionaLinha();
            // The line just added is the last one; its index is needed for the cells, the
            // underlining and the record.
            const int l = g.linhas() - 1;
            bool sublinhada = false;
            const QString descricao = funcoes::DescricaoGrade(a.descricao, &sublinhada);
            // The order must match the headings above; columns 1, 3 and 5 are also used by number
            // further on, for the underlining, the date and the spare width.
            const QStringList celulas{a.funcao, descricao, a.observacao, DataBarras(a.dataAtual), a.matrAtual, a.modulo};
            for (int col = 0; col < 6; ++col) {
                AjustaCelula(g, l, col, col == 3 ? AlinCentro : AlinEsquerda, celulas.at(col));
                g.setTexto(l, col, celulas.at(col));
            }
            g.setSublinhado(l, 1, sublinhada);
            // The record keeps what the cells can't give back: the date as stored, for sorting,
            // and the values that a double click copies into the fields.
            Registro r;
            r.define(u"Funcao"_s, a.funcao);
            r.define(u"Observacao"_s, a.observacao);
            r.define(u"DataAtual"_s, a.dataAtual);
            g.defineRegistro(l, std::move(r));
        }
        // An empty list turns both buttons off, so an unknown or half-typed user can't be copied
        // or cleared.
        botoesDoUsuario(!lista.isEmpty());
        // A list without grants still gets one blank line under the headings. It has no record,
        // and grdconsulta_DblClick ignores it for its empty function.
        if (lista.isEmpty())
            g.adicionaLinha();
        g.setLinhasFixas(1);
        g.setColunasFixas(0);
        // A centred date needs room for its margins as well.
        g.setLargura(3, std::max(g.largura(3), g.twipsDePixels(g.fontMetrics().horizontalAdvance(u"    00/00/0000    "_s))));
        int soma = 0;
        for (int col = 0; col < 6; ++col)
            soma += g.largura(col);
        // Spare width goes to the last column, the module. With a grid of 10000 twips and columns
        // adding up to 7000, the limit is 9600 and column 5 grows by 2600; columns that already
        // reach the limit stay as they are.
        if (soma < g.larguraTwips() - 400)
            g.setLargura(5, g.largura(5) + g.larguraTwips() - 400 - soma);
    } catch (const plat::Erro& e) {
        // The grid is shown again before the error is reported, or it would stay hidden if the
        // form goes on.
        g.setEnabled(true);
        g.show();
        ErroEncerra(this, e);
        return;
    }
    g.setEnabled(true);
    g.show();
}

Conferencia frmTabPer::confereUsuario()
{
    // The name is cleared first, so a refused user does not keep the name of the one before.
    lblNomeUsuario->clear();
    if (txtMatricula->text().trimmed().isEmpty())
        return Recusa{u"Matrícula inválida, não pode estar em branco"_s, txtMatricula};
    // If this changes the text, textChanged fires and the grid is loaded for the final code; with
    // the text already in that form no signal comes and the grid stays.
    txtMatricula->setText(A::Matricula(txtMatricula->text()));
    // The name is set before the test for an active user, so it can be seen beside the refusal.
    lblNomeUsuario->setText(A::NomeUsuario(ctx(), txtMatricula->text()));
    if (!A::UsuarioAtivo(ctx(), txtMatricula->text()))
        return Recusa{A::kMsgUsuarioInativo, txtMatricula, plat::Icone::Nenhum};
    lblMatricula->setStyleSheet(kCorVermelha);
    return {};
}

Conferencia frmTabPer::confereFuncao(bool verificando)
{
    if (txtFuncao->text().trimmed().isEmpty())
        return Recusa{u"Função inválida, não pode estar em branco"_s, txtFuncao};
    txtFuncao->setText(funcoes::Limpo(txtFuncao->text(), A::kLargFuncao));
    // The lookup needs both keys, so the buttons set below hold for the user in the field at this
    // moment.
    const auto a = A::Busca(ctx(), txtMatricula->text(), txtFuncao->text());
    cmdIncluir->setEnabled(!a);
    cmdAlterar->setEnabled(bool(a));
    cmdExcluir->setEnabled(bool(a));
    // While a write is being checked the stored remark must not be loaded, or an alteration would
    // save the old text over the typed one.
    if (a && !verificando)
        txtDescricao->setText(a->observacao);
    lblFuncao->setStyleSheet(kCorVermelha);
    return {};
}

void frmTabPer::grava(Acao acao)
{
    const Gravacao g = GravaEntrada(
        *this,
        [this] {
            // The remark is cleaned before it is written, and the field shows the cleaned text. A
            // blank remark is accepted.
            txtDescricao->setText(funcoes::Limpo(txtDescricao->text(), A::kLargObservacao).trimmed());
            return ValidacaoDe(*this, [this]() -> Conferencia {
                // The user is checked before the function, because the function's lookup uses the
                // user code as confereUsuario leaves it.
                if (Conferencia r = confereUsuario())
                    return r;
                return confereFuncao(true);
            })();
        },
        [this, acao](Contexto& c) {
            // Copying and deleting all go off before the write; the reload that follows the focus
            // on the user field turns them on again if grants remain.
            botoesDoUsuario(false);
            const A::Resultado r = acao == Acao::Incluir
                                       ? A::Inclui(c, txtMatricula->text(), txtFuncao->text(), txtDescricao->text())
                                       : A::Altera(c, txtMatricula->text(), txtFuncao->text(), txtDescricao->text());
            // An empty text stands for a write that went through; the two refusals carry their
            // warning.
            return r == A::Resultado::Existente       ? A::kMsgExistente
                   : r == A::Resultado::NaoEncontrada ? A::kMsgNaoEncontrada
                                                      : QString();
        });
    depoisDeGravar(g);
}

void frmTabPer::cmdIncluir_Click() { grava(Acao::Incluir); }

void frmTabPer::cmdAlterar_Click() { grava(Acao::Alterar); }

void frmTabPer::cmdExcluir_Click()
{
    // The grant may be gone by the time the button is pressed; that case returns a warning, not an
    // error.
    exclui([this](Contexto& c) {
        return A::Exclui(c, txtMatricula->text(), txtFuncao->text()) == A::Resultado::NaoEncontrada ? A::kMsgNaoEncontrada
                                                                                                   : QString();
    });
}

void frmTabPer::cmdExcluirT_Click()
{
    // Any answer but "Sim" changes nothing (the focus back on the user, as after a write).
    exclui(
        [this](Contexto& c) {
            // The result is not looked at, so a user whose grants are already gone gets no
            // warning.
            A::ExcluiTodas(c, txtMatricula->text());
            return QString();
        },
        PerguntaGravacao{u"Todas as permissões da matrícula serão excluídas.\n\rConfirma a exclusão? "_s,
                         u"ATENÇÃO!!!"_s, plat::Icone::Exclamacao});
}

void frmTabPer::exclui(const std::function<QString(Contexto&)>& exclusao, const PerguntaGravacao& pergunta)
{
    // Both deletions come through here with no validation step. They differ in the work passed in
    // and in the question, which is given for deleting all.
    const Gravacao g = GravaEntrada(
        *this, {},
        [this, &exclusao](Contexto& c) {
            botoesDoUsuario(false);
            return exclusao(c);
        },
        [](const plat::Erro& e) { return ErroExclusaoRecusada(e) ? kMsgRegistroComAssociados : QString(); }, false,
        pergunta);
    depoisDeGravar(g);
}

void frmTabPer::depoisDeGravar(Gravacao g)
{
    // The focus on the user field is what reloads the grid, so a successful write shows up without
    // a call to carregaGrade here. An invalid entry keeps the focus where its check put it.
    if (g != Gravacao::Invalida && g != Gravacao::Encerra)
        foca({txtMatricula});
}

void frmTabPer::cmdLimpar_Click()
{
    DesabilitaEdicao(this);
    botoesDoUsuario(false);
    lblMatricula->setStyleSheet(QString());
    lblFuncao->setStyleSheet(QString());
    // Clearing a filled user field fires textChanged, so the grid is loaded for an empty user and
    // loses the previous rows.
    for (QLineEdit* t : {txtMatricula, txtFuncao, txtDescricao})
        t->clear();
    lblNomeUsuario->clear();
}

void frmTabPer::grdconsulta_Click(int coluna)
{
    // A click outside the six columns returns before the direction is flipped.
    if (coluna < 0 || coluna > 5)
        return;
    if (coluna == 3)
        grdconsulta->ordena(3, ordemAscendente_, true); // by the stored date: ascending first
    else
        grdconsulta->ordena(coluna, !ordemAscendente_);
    // One flag serves all columns, so the direction depends on the clicks before and not on the
    // column. While it is true, column 3 is called with true and the others with false; the next
    // click gets the opposite.
    ordemAscendente_ = !ordemAscendente_;
}

void frmTabPer::grdconsulta_DblClick(int linha)
{
    if (linha < 1 || linha >= grdconsulta->linhas())
        return;
    const Registro& r = grdconsulta->registro(linha);
    if (r.aparado(u"Funcao"_s).isEmpty())
        return;
    // The function must be in its field before the check, which looks up the grant by the two key
    // fields. The remark copied here is replaced by the stored one if the grant still exists; if
    // it has been deleted meanwhile, the copied text stays and including is enabled.
    txtFuncao->setText(r.texto(u"Funcao"_s));
    txtDescricao->setText(r.texto(u"Observacao"_s));
    ValidacaoDe(*this, [this] { return confereFuncao(false); }, txtDescricao)();
}

} // namespace qor
