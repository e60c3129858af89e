#include "common/formas/frmGridConFun.h"
#include "common/quadro/Ampulheta.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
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

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QColor kVermelho(255, 0, 0);
const QString kSemMovimento = u"Sem movimento"_s;

QString Direita(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

} // namespace

frmGridConFun::frmGridConFun(Contexto& c, QWidget* pai)
    : FormEntrada(c, u"frmGridConFun"_s, u"Consulta Funções"_s, pai)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QGridLayout* lay = entradas();
    txtFuncaoInicial = new QLineEdit(this);
    txtFuncaoInicial->setObjectName(u"txtFuncaoInicial"_s);
    txtFuncaoInicial->setMaxLength(80);
    auto* rotulo = new QLabel(u"Descrição da Função"_s, this);
    rotulo->setObjectName(u"Label1"_s);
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
    grade_ = new Grade(this);
    grade_->setObjectName(u"grdconsulta"_s);
    // "&Imprimir" shows no hint of its own.
    cmdImprimir = criaBotao(u"&Imprimir"_s, u"cmdImprimir"_s);
    botoes()->insertWidget(botoes()->indexOf(FormEntrada::cmdLimpar()), cmdImprimir);
    cmdConsultar = adicionaBotao(u"cmdConsultar"_s, u"&Consultar"_s,
                                 u"Iniciar a consulta conforme os parâmetros informados"_s);
    cmdLimpar = FormEntrada::cmdLimpar();
    cmdFim = FormEntrada::cmdFim();
    cmdFim->setText(u"&Fim"_s);
    dicaControle(cmdFim, u"Termina o programa"_s);
    txtArqMatr = new QLineEdit(u"AutorizaMatrS"_s, this);
    txtArqMatr->setObjectName(u"txtArqMatr"_s);
    txtArqMatr->hide();
    txtArqMenu = new QLineEdit(u"QORPMENUSEL"_s, this);
    txtArqMenu->setObjectName(u"txtArqMenu"_s);
    txtArqMenu->hide();

    lay->addWidget(rotulo, 0, 0);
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
    adicionaCorpo(grade_, 1);
    dicaControle(grade_, u"Consultando conforme parâmetros solicitados. Selecione a opção de menu para abrir "
                                        "um programa. F2-Copia seleção"_s);
    resize(608, 560); // 9120 x 8400 twips

    cmdImprimir->setEnabled(false);
    grade_->hide();
    campo(txtFuncaoInicial,
          u"Informe a descrição da função que deseja consultar. Use % ou _ para definir filtros. F2 - Consulta Funções"_s,
          [this] {
              if (!emValidacao())
                  foca({cmdConsultar, cmdFim});
              return emValidacao();
          });
    campo(chkTodos, u"Selecione caso deseje consultar os menus independente da pesquisa."_s, [this] {
        if (!emValidacao())
            aoClicarCaixa(chkTodos);
        return emValidacao();
    });
    campo(chkModuloAtual, u"Selecione caso deseje consultar só as opções do módulo em uso."_s, [this] {
        if (!emValidacao())
            aoClicarCaixa(chkModuloAtual);
        return emValidacao();
    });
    connect(chkTodos, &QCheckBox::clicked, this, [this] { aoClicarCaixa(chkTodos); });
    connect(chkModuloAtual, &QCheckBox::clicked, this, [this] {
        if (!limpando_) {
            lblCorAtual_->setVisible(!chkModuloAtual->isChecked());
            lblAtual->setVisible(!chkModuloAtual->isChecked());
        }
        aoClicarCaixa(chkModuloAtual);
    });
    connect(cmdConsultar, &QPushButton::clicked, this, &frmGridConFun::cmdConsultar_Click);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmGridConFun::cmdImprimir_Click);
    aoLimpar([this] { cmdLimpar_Click(); }, txtFuncaoInicial);
    connect(grade_, &Grade::duploClique, this, [this](int linha, int) { abreFuncao(linha, QCursor::pos()); });
    // The description loses its apostrophes when the box is left; F2 lists the descriptions.
    aoSair(txtFuncaoInicial, [this] {
        QString t = txtFuncaoInicial->text();
        if (t.contains(QLatin1Char('\'')))
            txtFuncaoInicial->setText(TiraApostrofo(t));
    });
    LigaTecla(txtFuncaoInicial, Qt::Key_F2, [this] {
        AbreListaSelecao(ctx(), txtFuncaoInicial, u"Selecione uma Função"_s,
                         u"SELECT DISTINCT Descricao AS CODIGO, Modulo AS NOME FROM "_s + txtArqMenu->text() +
                             u" ORDER BY 1 "_s);
    });
    QApplication::restoreOverrideCursor();
}

void frmGridConFun::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

void frmGridConFun::aoClicarCaixa(QCheckBox*)
{
    if (limpando_)
        return;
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
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    Ampulheta ampulheta;
    Grade& g = *grade_;
    g.setEnabled(false);
    g.hide();
    const QString m = txtArqMatr->text(), f = txtArqMenu->text();
    try {
        bool comPermissao = false;
        {
            auto rs = ctx().bd().consulta(SqlTemPermissao(ctx(), m));
            comPermissao = !rs.eof();
        }
        {
            auto rs = ctx().bd().consulta(SqlConfereBusca(ctx(), m, f, t, comPermissao));
            if (rs.eof() || rs.campo(0).isNull()) {
                MostraRecusa(*this, Recusa{u"Não existe informação para os parâmetros informados."_s,
                                           txtFuncaoInicial});
                cmdConsultar->setEnabled(true);
                return;
            }
        }
        g.setLinhas(1);
        g.setColunas(2);
        g.setLinhasFixas(1);
        OcultaColunas(g, 2);
        AjustaCelula(g, font(), 0, 0, AlinEsquerda, u"Descricao"_s);
        AjustaCelula(g, font(), 0, 1, AlinEsquerda, u"Modulo"_s);
        g.setTexto(0, 0, u"Descrição"_s);
        g.setTexto(0, 1, u"Módulo"_s);

        // Each row keeps the function's code (the colour rule), the menu entry it stands for
        // (the double-click), its module and whether it is a submenu (the report's mark).
        auto rs = ctx().bd().consulta(SqlFuncoes(ctx(), m, f, t, comPermissao, chkTodos->isChecked()));
        try {
            if (rs.eof()) {
                g.adicionaLinha({kSemMovimento});
                Registro r;
                r.define(u"Descricao"_s, kSemMovimento);
                g.defineRegistro(1, r);
            } else {
                for (int l = 1; !rs.eof(); rs.proximo(), ++l) {
                    const QString funcao = rs.texto(u"Funcao"_s);
                    const QString lida = QString(funcao.trimmed().size(), QLatin1Char('-')) + SemBrancosFim(rs.texto(u"DescricaoF"_s));
                    const QString modulo = Direita(rs.texto(u"MODULO"_s));
                    const bool submenu = lida.contains(QLatin1Char('&'));
                    QString descricao = lida;
                    if (submenu)
                        TiraEComercial(descricao);
                    g.adicionaLinha();
                    AjustaCelula(g, font(), l, 0, AlinEsquerda, lida);
                    AjustaCelula(g, font(), l, 1, AlinEsquerda, modulo);
                    g.setCorTexto(l, 1, QColor());
                    g.setSublinhado(l, 0, submenu);
                    g.setTexto(l, 0, descricao);
                    g.setTexto(l, 1, modulo);
                    Registro r;
                    r.define(u"Funcao"_s, Direita(funcao));
                    r.define(u"Menu"_s, Direita(rs.texto(u"NOME"_s)));
                    r.define(u"Descricao"_s, descricao);
                    r.define(u"Modulo"_s, modulo);
                    r.define(u"Submenu"_s, submenu);
                    g.defineRegistro(l, r);
                }
            }
        } catch (const plat::Erro& e) {
            if (!CapacidadeExcedida(e))
                throw;
        }
        colore();
        if (chkModuloAtual->isChecked())
            soModuloAtual();
        if (g.linhas() >= 2) {
            g.setCelulaAtual(1, 0);
            g.setEnabled(true);
            g.show();
            if (layout())
                layout()->activate();
            // The module fitted to its texts, the description in the rest of the grid.
            AjustaColunas(g, 0);
            foca({grade_});
            g.setCelulaAtual(1, 0);
        }
        cmdConsultar->setEnabled(true);
        cmdImprimir->setEnabled(true);
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return;
        MostraErro(ctx(), e);
        encerraPrograma();
    }
}

// Rows of functions of the running program's menu turn red.
void frmGridConFun::colore()
{
    JanelaPrincipal* j = JanelaDe(this);
    if (!j)
        return;
    Grade& g = *grade_;
    for (int l = 1; l < g.linhas(); ++l) {
        const QString codigo = Pad(g.registro(l).texto(u"Funcao"_s), 8).trimmed();
        if (codigo.isEmpty() || codigo == QLatin1String("0"))
            continue;
        QString anterior;
        for (const EntradaMenu& e : j->tabela()) {
            // An entry without a function code keeps the previous entry's code here.
            const QString valor = NumeroAjuda(e).trimmed().isEmpty() ? anterior : NumeroAjuda(e).trimmed();
            anterior = valor;
            if (!e.objeto.toUpper().startsWith(QLatin1String("MNU")))
                continue;
            if (!valor.isEmpty() && valor == codigo) {
                g.setCorTexto(l, 0, kVermelho);
                g.setCorTexto(l, 1, kVermelho);
                break;
            }
        }
    }
}

void frmGridConFun::soModuloAtual()
{
    Grade& g = *grade_;
    for (;;) {
        int preta = -1;
        for (int l = 1; l < g.linhas(); ++l)
            if (g.corTexto(l, 0) != kVermelho) {
                preta = l;
                break;
            }
        if (preta < 0)
            break;
        if (g.linhas() == 2) {
            g.limpaTextos();
            g.defineRegistro(1, Registro());
            break;
        }
        g.removeLinha(preta);
    }
    for (int l = 1; l < g.linhas(); ++l)
        for (int c = 0; c < g.colunas(); ++c)
            g.setCorTexto(l, c, QColor());
}

void frmGridConFun::abreFuncao(int linha, const QPoint& onde)
{
    Grade& g = *grade_;
    if (linha <= 0 || linha >= g.linhas())
        return;
    const Registro& r = g.registro(linha);
    if (r.texto(u"Menu"_s).isEmpty())
        return;
    g.setCelulaAtual(linha, 0);
    // Only a submenu opens; the refusals show as plain boxes.
    const auto recusa = [this](const QString& texto) { MostraRecusa(*this, Recusa{texto, nullptr, plat::Icone::Nenhum}); };
    if (!r.valor(u"Submenu"_s).toBool()) {
        recusa(u"Selecione uma opção de menu (opção sublinhada)"_s);
        return;
    }
    const QString procurado = r.aparado(u"Menu"_s).toUpper();
    JanelaPrincipal* j = JanelaDe(this);
    QAction* achada = nullptr;
    if (j)
        for (const EntradaMenu& e : j->tabela())
            if (e.objeto.trimmed().toUpper() == procurado) {
                achada = j->entrada(e.objeto);
                break;
            }
    if (!achada) {
        recusa(u"Opção selecionada pertence ao módulo: "_s + r.texto(u"Modulo"_s));
        return;
    }
    if (!achada->isEnabled() || !achada->isVisible()) {
        recusa(u"Não tem permissão para a opção selecionada"_s);
        return;
    }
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
    limpando_ = true;
    chkModuloAtual->setChecked(false);
    lblCorAtual_->show();
    lblAtual->show();
    chkTodos->setChecked(true);
    limpando_ = false;
    txtFuncaoInicial->clear();
}

void frmGridConFun::cabecalho(Relatorio& r)
{
    QString titulo = u"RELAÇÃO DE FUNÇÕES"_s;
    titulo += chkModuloAtual->isChecked() ? u" DO MÓDULO "_s + ctx().programa.codigoAplicacao
                                          : u" DE TODOS OS MÓDULOS"_s;
    if (chkTodos->isChecked())
        titulo += u" MOSTRANDO MENUS INDEPENDENTE DA PESQUISA"_s;
    QString caption = u"Consulta Funções"_s;
    if (JanelaPrincipal* j = JanelaDe(this))
        if (QAction* a = j->entrada(u"mnuGridConFun"_s))
            caption = a->text();
    r.cabecalhoPadrao(caption, titulo);
    r.proximaLinha();
    r.escreve(1, u"DESCRIÇÃO DA FUNÇÃO: "_s + txtFuncaoInicial->text());
    r.proximaLinha(2);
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
        if (!r.inicia(plat::Paisagem, this))
            return;
        Ampulheta ampulheta;
        cmdConsultar->setEnabled(false);
        cmdImprimir->setEnabled(false);
        r.defineCabecalho([this](Relatorio& rr) { cabecalho(rr); });
        const Grade& g = *grade_;
        for (int l = 1; l < g.linhas(); ++l) {
            const Registro& x = g.registro(l);
            r.iniciaLinha(2);
            const QString marca = x.valor(u"Submenu"_s).toBool() ? u"* "_s : u"  "_s;
            r.escreve(1, Pad(marca + x.aparado(u"Descricao"_s), 100));
            r.escreve(102, Pad(x.aparado(u"Modulo"_s), 54));
            r.proximaLinha();
        }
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
    foca({cmdFim});
}

} // namespace qor
