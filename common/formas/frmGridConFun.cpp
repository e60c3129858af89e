/*
 * Searches the menu functions by description and lists them in a grid that stays hidden until a
 * query succeeds. The constructor creates the controls, places them and wires them, in that order,
 * because each step uses pointers set by the first. A query looks for permissions, tests for a
 * match, fills the grid, cuts it to the running program's rows if asked, and then shows it. The
 * enabled state of the print button doubles as the record that a result is on screen. A
 * double-click hands over to the main window's menu, and printing reads the same grid rows.
 */
#include "common/formas/frmGridConFun.h"
#include "common/quadro/Ampulheta.h"

#include "common/quadro/DefinicaoConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/formas/GradeFuncoes.h"
#include "platform/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace funcoes;

namespace {

// Also the caption captionMenu falls back on when the main window has no entry for this form.
const QString kTitulo = u"Consulta Funções"_s;
} // namespace

// The control pointers have no initial value, so nothing may read them before criaControles has
// run.
frmGridConFun::frmGridConFun(Contexto& c, QWidget* pai)
    : FormEntrada(c, u"frmGridConFun"_s, kTitulo, pai)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    criaControles();
    dispoe();
    declaraCampos();
    QApplication::restoreOverrideCursor();
}

void frmGridConFun::criaControles()
{
    txtFuncaoInicial = new QLineEdit(this);
    txtFuncaoInicial->setObjectName(u"txtFuncaoInicial"_s);
    txtFuncaoInicial->setMaxLength(80);
    rotulo_ = new QLabel(u"Descrição da Função"_s, this);
    rotulo_->setObjectName(u"Label1"_s);
    chkTodos = new QCheckBox(u"Mostar os menus independente da pesquisa"_s, this);
    chkTodos->setObjectName(u"chkTodos"_s);
    chkTodos->setChecked(true);
    chkModuloAtual = new QCheckBox(u"Mostar só as opções do módulo atual"_s, this);
    chkModuloAtual->setObjectName(u"chkModuloAtual"_s);
    lblCorAtual_ = new QLabel(u"●"_s, this);
    lblCorAtual_->setObjectName(u"lblCorAtual"_s);
    lblCorAtual_->setStyleSheet(u"color: rgb(255,0,0)"_s);
    lblAtual = new QLabel(u"Opções do Módulo Atual"_s, this);
    lblAtual->setObjectName(u"lblAtual"_s);
    grade_ = gradeDeclarada(u"grdconsulta"_s, Colunas(),
                            u"Consultando conforme parâmetros solicitados. Selecione a opção de menu para abrir "
                            "um programa. F2-Copia seleção"_s);
    // The print button shows no hint of its own.
    cmdImprimir = criaBotao(u"&Imprimir"_s, u"cmdImprimir"_s);
    // The class name is spelled out because the data member cmdLimpar hides the base method of the
    // same name. Taking the index of that button puts the print button just before it.
    botoes()->insertWidget(botoes()->indexOf(FormEntrada::cmdLimpar()), cmdImprimir);
    cmdConsultar = adicionaBotao(u"cmdConsultar"_s, u"&Consultar"_s,
                                 u"Iniciar a consulta conforme os parâmetros informados"_s);
    // These two members point to the base form's own buttons; no new ones are made.
    cmdLimpar = FormEntrada::cmdLimpar();
    cmdFim = FormEntrada::cmdFim();
    cmdFim->setText(u"&Fim"_s);
    dicaControle(cmdFim, u"Termina o programa"_s);
    // The two hidden boxes hold names that go into the queries. Their text is read each time a
    // query is built, so a changed text takes effect on the next one.
    txtArqMatr = new QLineEdit(u"AutorizaMatrS"_s, this);
    txtArqMatr->setObjectName(u"txtArqMatr"_s);
    txtArqMatr->hide();
    txtArqMenu = new QLineEdit(u"QORPMENUSEL"_s, this);
    txtArqMenu->setObjectName(u"txtArqMenu"_s);
    txtArqMenu->hide();
}

void frmGridConFun::dispoe()
{
    QGridLayout* lay = entradas();
    lay->addWidget(rotulo_, 0, 0);
    lay->addWidget(txtFuncaoInicial, 0, 1, 1, 3);
    lay->addWidget(chkTodos, 1, 0, 1, 2);
    lay->addWidget(chkModuloAtual, 2, 0, 1, 2);
    auto* legenda = new QHBoxLayout;
    legenda->addWidget(lblCorAtual_);
    legenda->addWidget(lblAtual);
    legenda->addStretch();
    lay->addLayout(legenda, 2, 2, 1, 2);
    // The grid's room stays under the filters while it is hidden, so they do not move when it shows.
    QSizePolicy politica = grade_->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    grade_->setSizePolicy(politica);
    resize(608, 560); // 9120 x 8400 twips
    // No result exists yet, and aoClicarCaixa would take an enabled print button for one.
    cmdImprimir->setEnabled(false);
    grade_->hide();
}

void frmGridConFun::declaraCampos()
{
    // Outside validation the callback moves the focus on; during validation it must leave the
    // focus alone, so it only reports the state.
    campo(txtFuncaoInicial,
          u"Informe a descrição da função que deseja consultar. Use % ou _ para definir filtros. F2 - Consulta Funções"_s,
          [this] {
              if (!emValidacao())
                  foca({cmdConsultar, cmdFim});
              return emValidacao();
          });
    campo(chkTodos, u"Selecione caso deseje consultar os menus independente da pesquisa."_s, [this] {
        if (!emValidacao())
            aoClicarCaixa();
        return emValidacao();
    });
    campo(chkModuloAtual, u"Selecione caso deseje consultar só as opções do módulo em uso."_s, [this] {
        if (!emValidacao())
            aoClicarCaixa();
        return emValidacao();
    });
    // Qt emits clicked for a user's click or a call to click(), not for setChecked, so code that
    // sets a box has to look after the effects itself.
    connect(chkTodos, &QCheckBox::clicked, this, [this] { aoClicarCaixa(); });
    connect(chkModuloAtual, &QCheckBox::clicked, this, [this] {
        // The legend explains the red rows. With the box ticked soModuloAtual takes the red away,
        // so the legend goes too.
        if (!limpando_) {
            lblCorAtual_->setVisible(!chkModuloAtual->isChecked());
            lblAtual->setVisible(!chkModuloAtual->isChecked());
        }
        aoClicarCaixa();
    });
    connect(cmdConsultar, &QPushButton::clicked, this, &frmGridConFun::cmdConsultar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmGridConFun::cmdImprimir_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtFuncaoInicial);
    // The cursor position is in screen coordinates, which is what QMenu::popup needs in
    // abreFuncao. The clicked column does not matter.
    connect(grade_, &Grade::duploClique, this, [this](int linha, int) { abreFuncao(linha, QCursor::pos()); });
    // The description loses its apostrophes when the box is left; F2 lists the descriptions.
    aoSair(txtFuncaoInicial, [this] {
        QString t = txtFuncaoInicial->text();
        // The text is set only when there is something to remove, since setText moves the cursor
        // to the end and drops the undo history.
        if (t.contains(QLatin1Char('\'')))
            txtFuncaoInicial->setText(TiraApostrofo(t));
    });
    // DISTINCT applies to the pair of columns, so a description found in two modules is listed
    // twice, once with each module.
    LigaTecla(txtFuncaoInicial, Qt::Key_F2, [this] {
        AbreListaSelecao(ctx(), txtFuncaoInicial, u"Selecione uma Função"_s,
                         u"SELECT DISTINCT Descricao AS CODIGO, Modulo AS NOME FROM "_s + txtArqMenu->text() +
                             u" ORDER BY 1 "_s);
    });
}

void frmGridConFun::keyPressEvent(QKeyEvent* e)
{
    // An F2 that gets as far as the form is consumed here, so FormBase does not see it.
    if (e->key() == Qt::Key_F2) {
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

void frmGridConFun::aoClicarCaixa()
{
    if (limpando_)
        return;
    // The query enables the print button only after mostraGrade, and clearing disables it. Before
    // a first result a tick therefore costs no database access.
    if (cmdImprimir->isEnabled())
        cmdConsultar_Click();
    else
        foca({cmdConsultar});
}

void frmGridConFun::cmdConsultar_Click()
{
    TravaLimparFim trava(this);
    QString t = txtFuncaoInicial->text();
    txtFuncaoInicial->setText(TiraApostrofo(t));
    // Both buttons go off and the old grid is hidden before the database is read, so no second
    // query can be started by button and no outdated rows are left in view.
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    Ampulheta ampulheta;
    grade_->setEnabled(false);
    grade_->hide();
    try {
        // One row is enough to count as having permissions. The flag goes to both later queries,
        // so the test for a match and the filling work on the same basis.
        const bool comPermissao = !ctx().bd().consulta(SqlTemPermissao(ctx(), txtArqMatr->text())).eof();
        // Without a match the grid stays hidden and the print button off, so a later tick only
        // moves the focus.
        if (!haFuncoes(t, comPermissao)) {
            MostraRecusa(*this, Recusa{u"Não existe informação para os parâmetros informados."_s, txtFuncaoInicial});
            cmdConsultar->setEnabled(true);
            return;
        }
        // Read once and used twice: to mark the program's rows while filling and to pick the rows
        // that stay.
        const QSet<QString> programa = FuncoesDoPrograma(JanelaDe(this));
        preencheGrade(t, comPermissao, programa);
        // The filter works on the filled grid and runs before it is shown, so the user does not
        // see rows disappear.
        if (chkModuloAtual->isChecked())
            soModuloAtual(programa);
        mostraGrade();
        cmdConsultar->setEnabled(true);
        cmdImprimir->setEnabled(true);
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        MostraErro(ctx(), e);
        encerraPrograma();
    }
}

bool frmGridConFun::haFuncoes(const QString& texto, bool comPermissao)
{
    // A row alone does not prove a match: its first column must hold a value too, so a query that
    // answers with a single null row counts as finding nothing.
    auto rs = ctx().bd().consulta(SqlConfereBusca(ctx(), txtArqMatr->text(), txtArqMenu->text(), texto, comPermissao));
    return !rs.eof() && !rs.campo(0).isNull();
}

void frmGridConFun::preencheGrade(const QString& texto, bool comPermissao, const QSet<QString>& programa)
{
    Grade& g = *grade_;
    const QVector<ColunaConsulta>& colunas = colunasDe(&g);
    // The heading measured as the header draws it.
    g.setLinhas(1);
    g.setLinhasFixas(1);
    CabecalhoDeclarado(g, colunas);
    auto rs = ctx().bd().consulta(
        SqlFuncoes(ctx(), txtArqMatr->text(), txtArqMenu->text(), texto, comPermissao, chkTodos->isChecked()));
    try {
        QVector<LinhaCalculada> linhas;
        for (; !rs.eof(); rs.proximo())
            linhas << LinhaFuncao(rs, programa);
        // The fill query may still return nothing. This row keeps the grid at two rows, so
        // mostraGrade shows it with a message instead of leaving it hidden.
        if (linhas.isEmpty())
            linhas << LinhaCalculada(Registro{{kDescricao, kSemMovimento}});
        AdicionaCalculadas(g, colunas, linhas);
    } catch (const plat::Erro& e) {
        // Only a full grid is tolerated, and the query then goes on with what the grid holds.
        // Other errors travel up to cmdConsultar_Click.
        if (!CapacidadeExcedida(e))
            throw;
    }
    // The underline marks the rows that can be opened; abreFuncao tests the same kSubmenu value.
    for (int l = 1; l < g.linhas(); ++l)
        g.setSublinhado(l, 0, g.registro(l).valor(kSubmenu).toBool());
}

// Only the running program's functions stay, in the normal colour; without one the grid shows
// one blank row under a blank heading.
void frmGridConFun::soModuloAtual(const QSet<QString>& programa)
{
    Grade& g = *grade_;
    // The index moves only past a row that stays, because after a removal the next row slides into
    // the same place. With other, own, other in rows 1 to 3, row 1 is removed, the own row now at
    // 1 is kept, and the last one is removed at 2, which leaves the heading and one row.
    for (int l = 1; l < g.linhas();) {
        if (DoPrograma(g.registro(l), programa)) {
            ++l;
        } else if (g.linhas() > 2) {
            g.removeLinha(l);
        } else {
            // This point is reached only when no row belongs to the program. The last data row is
            // blanked instead of removed, so the grid keeps two rows and is still shown; the empty
            // record leaves a double-click no menu to open.
            g.limpaTextos();
            g.defineRegistro(1, Registro());
            break;
        }
    }
    for (int l = 1; l < g.linhas(); ++l)
        for (int c = 0; c < g.colunas(); ++c)
            g.setCorTexto(l, c, QColor());
}

void frmGridConFun::mostraGrade()
{
    Grade& g = *grade_;
    // With nothing but a heading there is no row 1 to select, so the grid stays hidden.
    if (g.linhas() < 2)
        return;
    g.setCelulaAtual(1, 0);
    g.setEnabled(true);
    g.show();
    // Running the layout now gives the grid its final width, which the column fitting below needs;
    // otherwise that would only happen later, in the event loop.
    if (layout())
        layout()->activate();
    // The module fitted to its texts, the description in the rest of the grid.
    AjustaColunas(g, 0);
    foca({grade_});
    g.setCelulaAtual(1, 0);
}

void frmGridConFun::abreFuncao(int linha, const QPoint& onde)
{
    Grade& g = *grade_;
    // Turns away the heading and rows outside the grid before a record is read.
    if (linha <= 0 || linha >= g.linhas())
        return;
    const Registro& r = g.registro(linha);
    if (r.texto(kMenu).isEmpty())
        return;
    g.setCelulaAtual(linha, 0);
    // Only a submenu opens; the refusals show as plain boxes.
    const auto recusa = [this](const QString& texto) { MostraRecusa(*this, Recusa{texto, nullptr, plat::Icone::Nenhum}); };
    if (!r.valor(kSubmenu).toBool()) {
        recusa(u"Selecione uma opção de menu (opção sublinhada)"_s);
        return;
    }
    // Names are compared without outer blanks or case, so " mnuabc" in the grid finds "MNUABC" in
    // the menu table.
    const QString procurado = r.aparado(kMenu).toUpper();
    JanelaPrincipal* j = JanelaDe(this);
    QAction* achada = nullptr;
    if (j)
        for (const EntradaMenu& e : j->tabela())
            if (e.objeto.trimmed().toUpper() == procurado) {
                // The lookup uses the table's own spelling of the name, not the normalised one.
                // The first match ends the search.
                achada = j->entrada(e.objeto);
                break;
            }
    // Also taken when there is no main window, since nothing was searched then.
    if (!achada) {
        recusa(u"Opção selecionada pertence ao módulo: "_s + r.texto(kModulo));
        return;
    }
    // A hidden entry counts as refused, just like a disabled one.
    if (!achada->isEnabled() || !achada->isVisible()) {
        recusa(u"Não tem permissão para a opção selecionada"_s);
        return;
    }
    // popup() returns at once, so the signal goes out while the menu is still open. An entry
    // without a submenu does nothing and gives no message.
    if (QMenu* menu = achada->menu()) {
        menu->popup(onde);
        Q_EMIT submenuAberto(menu->objectName());
    }
}

void frmGridConFun::cmdLimpar_Click()
{
    cmdImprimir->setEnabled(false);
    grade_->setEnabled(false);
    grade_->hide();
    // While the flag is set aoClicarCaixa returns at once, so putting the boxes back to their
    // defaults cannot start a query. The legend is shown by hand because only a real click on the
    // box updates it.
    limpando_ = true;
    chkModuloAtual->setChecked(false);
    lblCorAtual_->show();
    lblAtual->show();
    chkTodos->setChecked(true);
    limpando_ = false;
    txtFuncaoInicial->clear();
}

// The report's second heading line: which functions it lists.
QString frmGridConFun::tituloRelatorio() const
{
    QString titulo = u"RELAÇÃO DE FUNÇÕES"_s;
    titulo += chkModuloAtual->isChecked() ? u" DO MÓDULO "_s + ctx().programa.codigoAplicacao
                                          : u" DE TODOS OS MÓDULOS"_s;
    if (chkTodos->isChecked())
        titulo += u" MOSTRANDO MENUS INDEPENDENTE DA PESQUISA"_s;
    return titulo;
}

// The caption of the form's menu entry, its title without one.
QString frmGridConFun::captionMenu()
{
    if (JanelaPrincipal* j = JanelaDe(this))
        if (QAction* a = j->entrada(u"mnuGridConFun"_s))
            return a->text();
    return kTitulo;
}

void frmGridConFun::cabecalho(Relatorio& r)
{
    r.cabecalhoPadrao(captionMenu(), tituloRelatorio());
    r.proximaLinha();
    r.escreve(1, u"DESCRIÇÃO DA FUNÇÃO: "_s + txtFuncaoInicial->text());
    r.proximaLinha(2);
    // The heading is laid over a line of 155 blanks. Each replacement swaps as many characters as
    // it writes, 9 at position 1 and 6 at position 102, so the line keeps its length and the
    // second title its place. A changed title needs its count changed as well.
    QString colunas(155, QLatin1Char(' '));
    colunas.replace(1, 9, u"DESCRIÇÃO"_s);
    colunas.replace(102, 6, u"MÓDULO"_s);
    r.escreve(0, colunas);
    r.proximaLinha();
    r.linhaHorizontal();
    r.setContador(9);
}

void frmGridConFun::cmdImprimir_Click()
{
    TravaLimparFim trava(this);
    try {
        Relatorio r(ctx());
        // When the report does not start, the method leaves before any button is touched, so the
        // form stays as it was.
        if (!r.inicia(plat::Paisagem, this))
            return;
        Ampulheta ampulheta;
        cmdConsultar->setEnabled(false);
        cmdImprimir->setEnabled(false);
        // The heading is a callback into this form. The report is local to the method, so the
        // callback cannot outlive the form's use of it.
        r.defineCabecalho([this](Relatorio& rr) { cabecalho(rr); });
        // Prints the rows held by the grid instead of querying again, so the paper matches the
        // result on screen. Row 0, the heading, is left out.
        for (int l = 1; l < grade_->linhas(); ++l)
            ImprimeFuncao(r, grade_->registro(l));
        r.fonteNormal();
        FimImpressao(r);
        cmdConsultar->setEnabled(true);
        cmdImprimir->setEnabled(true);
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        MostraErro(ctx(), e);
        encerraPrograma();
        return;
    }
    // Reached only after a completed print; the other ways out return earlier.
    foca({cmdFim});
}

} // namespace qor
