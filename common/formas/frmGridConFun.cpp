#include "common/formas/frmGridConFun.h"
#include "common/quadro/Ampulheta.h"

#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/MostraErro.h"
#include "common/quadro/Relatorio.h"
#include "common/base/Dialeto.h"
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

namespace qor {

namespace {

const QColor kVermelho(255, 0, 0);
const QString kSemMovimento = QStringLiteral("Sem movimento");

bool Curinga(const QString& t) { return t.contains(QLatin1Char('%')) || t.contains(QLatin1Char('_')); }

QString Padrao(const QString& t) { return Curinga(t) ? t : QStringLiteral("%") + t.trimmed() + QStringLiteral("%"); }

// The submenu's code is the function's code without its last one or two characters.
QString TesteSubmenu(const Contexto& c, const QString& tabela, const QString& abertura)
{
    const QString sub = QStringLiteral("QORFMENUSEL1.Funcao");
    if (c.gTipoBanco.trimmed().toUpper() == QLatin1String("SQLSERVER"))
        return abertura + tabela + QStringLiteral(".Funcao) = SUBSTRING(") + sub + QStringLiteral(", 1, LEN(RTRIM(") + sub +
               QStringLiteral(")) - 1)) ") + QStringLiteral("  OR   (RTRIM(") + tabela + QStringLiteral(".Funcao) = SUBSTRING(") +
               sub + QStringLiteral(", 1, LEN(RTRIM(") + sub + QStringLiteral(")) - 2))) ");
    return abertura + tabela + QStringLiteral(".Funcao) = SUBSTR(") + sub + QStringLiteral(", 1, LENGTH(TRIM(") + sub +
           QStringLiteral(")) - 1)) ") + QStringLiteral("  OR   (RTRIM(") + tabela + QStringLiteral(".Funcao) = SUBSTR(") + sub +
           QStringLiteral(", 1, LENGTH(TRIM(") + sub + QStringLiteral(")) - 2))) ");
}

QString ListaSelecao(const QString& f)
{
    return QStringLiteral("SELECT  ") + f + QStringLiteral(".Funcao AS Funcao,") + QStringLiteral(" ") + f +
           QStringLiteral(".Descricao AS DescricaoF,") + QStringLiteral(" ") + f + QStringLiteral(".Modulo AS MODULO, ") +
           QStringLiteral(" ") + f + QStringLiteral(".Nome   AS NOME ");
}

QString JuncaoPermissao(const Contexto& c, const QString& m, const QString& f)
{
    return QStringLiteral(" FROM ") + m + QStringLiteral(", ") + f + QStringLiteral(" ") + QStringLiteral(" WHERE ") + m +
           QStringLiteral(".CodigoEmp = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") + QStringLiteral("  AND  ") + m +
           QStringLiteral(".Matricula = ") + SqlTexto(c.gMatricula) + QStringLiteral(" ") + QStringLiteral("  AND  ") + m +
           QStringLiteral(".Funcao    = ") + f + QStringLiteral(".Funcao ");
}

QString Direita(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

} // namespace

QString LikeDescricao(const Contexto& c, const QString& tabela, const QString& texto)
{
    return tabela + QStringLiteral(".Descricao LIKE ") + SqlPadrao(c, Padrao(texto)) + QStringLiteral(" ");
}

QString SqlTemPermissao(const Contexto& c, const QString& m)
{
    return QStringLiteral("SELECT DISTINCT CodigoEmp AS EMPRESA FROM ") + m + QStringLiteral(" ") +
           QStringLiteral(" WHERE CodigoEmp = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") +
           QStringLiteral("  AND  Matricula = ") + SqlTexto(c.gMatricula) + QStringLiteral(" ");
}

QString SqlConfereBusca(const Contexto& c, const QString& m, const QString& f, const QString& t, bool comPermissao)
{
    if (comPermissao)
        return QStringLiteral("SELECT DISTINCT CodigoEmp AS EMPRESA FROM ") + m + QStringLiteral(", ") + f + QStringLiteral(" ") +
               QStringLiteral(" WHERE ") + m + QStringLiteral(".CodigoEmp = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") +
               QStringLiteral("  AND  ") + m + QStringLiteral(".Matricula = ") + SqlTexto(c.gMatricula) + QStringLiteral(" ") +
               QStringLiteral("  AND  ") + m + QStringLiteral(".Funcao    = ") + f + QStringLiteral(".Funcao ") +
               QStringLiteral("  AND  ") + LikeDescricao(c, f, t) + QStringLiteral(" ORDER BY 1 ");
    return QStringLiteral("SELECT DISTINCT Funcao AS EMPRESA FROM ") + f + QStringLiteral(" ") + QStringLiteral(" WHERE ") +
           LikeDescricao(c, f, t) + QStringLiteral(" ORDER BY 1 ");
}

QString SqlFuncoes(const Contexto& c, const QString& m, const QString& f, const QString& t, bool comPermissao, bool todos)
{
    const QString padrao = SqlPadrao(c, Padrao(t));
    const QString folhaCasa = QStringLiteral("  AND  QORFMENUSEL1.Descricao LIKE ") + padrao + QStringLiteral(" ") +
                              QStringLiteral("  AND  QORFMENUSEL1.Descricao NOT LIKE '%&%'))) ");
    const QString soSubmenus = QStringLiteral("  AND  ") + f + QStringLiteral(".Descricao LIKE '%&%' ");
    const QString semSubmenus = QStringLiteral("  AND  ") + f + QStringLiteral(".Descricao NOT LIKE '%&%' ");
    const bool sqlServer = c.gTipoBanco.trimmed().toUpper() == QLatin1String("SQLSERVER");
    QString parteA, parteB;
    if (comPermissao) {
        parteA = ListaSelecao(f) + JuncaoPermissao(c, m, f) + QStringLiteral("  AND  ((") + f + QStringLiteral(".Descricao LIKE ") +
                 padrao + QStringLiteral(") ") + QStringLiteral(" OR (EXISTS (SELECT '1' FROM ") + m +
                 QStringLiteral(" AUTORIZAMATR1, ") + f + QStringLiteral(" QORFMENUSEL1 ") +
                 QStringLiteral(" WHERE AUTORIZAMATR1.CodigoEmp = ") + m + QStringLiteral(".CodigoEmp ") +
                 QStringLiteral("  AND  AUTORIZAMATR1.Matricula = ") + m + QStringLiteral(".Matricula ") +
                 TesteSubmenu(c, m, QStringLiteral("  AND ((RTRIM(")) + QStringLiteral("  AND  AUTORIZAMATR1.Funcao    = QORFMENUSEL1.Funcao ") +
                 folhaCasa + soSubmenus;
        parteB = ListaSelecao(f) + JuncaoPermissao(c, m, f) + QStringLiteral("  AND  ") + LikeDescricao(c, f, t);
    } else {
        parteA = ListaSelecao(f) + QStringLiteral(" FROM ") + f + QStringLiteral(" ") + QStringLiteral(" WHERE ((") + f +
                 QStringLiteral(".Descricao LIKE ") + padrao + QStringLiteral(") ") + QStringLiteral(" OR (EXISTS (SELECT '1' FROM ") +
                 f + QStringLiteral(" QORFMENUSEL1 ") +
                 TesteSubmenu(c, f, sqlServer ? QStringLiteral(" WHERE ((RTRIM(") : QStringLiteral(" WHERE((RTRIM(")) + folhaCasa +
                 soSubmenus;
        parteB = ListaSelecao(f) + QStringLiteral(" FROM ") + f + QStringLiteral(" ") + QStringLiteral(" WHERE ") + LikeDescricao(c, f, t);
    }
    if (todos)
        return parteA + QStringLiteral(" UNION ALL ") + parteB + semSubmenus + QStringLiteral(" ORDER BY 1,3");
    return parteB + QStringLiteral(" ORDER BY 1,3");
}

frmGridConFun::frmGridConFun(Contexto& c, QWidget* pai)
    : FormEntrada(c, QStringLiteral("frmGridConFun"), QStringLiteral("Consulta Funções"), pai)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QGridLayout* lay = entradas();
    txtFuncaoInicial = new QLineEdit(this);
    txtFuncaoInicial->setObjectName(QStringLiteral("txtFuncaoInicial"));
    txtFuncaoInicial->setMaxLength(80);
    auto* rotulo = new QLabel(QStringLiteral("Descrição da Função"), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    chkTodos = new QCheckBox(QStringLiteral("Mostar os menus independente da pesquisa"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    chkTodos->setChecked(true);
    chkModuloAtual = new QCheckBox(QStringLiteral("Mostar só as opções do módulo atual"), this);
    chkModuloAtual->setObjectName(QStringLiteral("chkModuloAtual"));
    lblCorAtual_ = new QLabel(QStringLiteral("●"), this);
    lblCorAtual_->setObjectName(QStringLiteral("lblCorAtual"));
    lblCorAtual_->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    lblAtual = new QLabel(QStringLiteral("Opções do Módulo Atual"), this);
    lblAtual->setObjectName(QStringLiteral("lblAtual"));
    grade_ = new Grade(this);
    grade_->setObjectName(QStringLiteral("grdconsulta"));
    // "&Imprimir" shows no hint of its own.
    cmdImprimir = criaBotao(QStringLiteral("&Imprimir"), QStringLiteral("cmdImprimir"));
    botoes()->insertWidget(botoes()->indexOf(FormEntrada::cmdLimpar()), cmdImprimir);
    cmdConsultar = adicionaBotao(QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                 QStringLiteral("Iniciar a consulta conforme os parâmetros informados"));
    cmdLimpar = FormEntrada::cmdLimpar();
    cmdFim = FormEntrada::cmdFim();
    cmdFim->setText(QStringLiteral("&Fim"));
    dicaControle(cmdFim, QStringLiteral("Termina o programa"));
    txtArqMatr = new QLineEdit(QStringLiteral("AutorizaMatrS"), this);
    txtArqMatr->setObjectName(QStringLiteral("txtArqMatr"));
    txtArqMatr->hide();
    txtArqMenu = new QLineEdit(QStringLiteral("QORPMENUSEL"), this);
    txtArqMenu->setObjectName(QStringLiteral("txtArqMenu"));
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
    dicaControle(grade_, QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a opção de menu para abrir "
                                        "um programa. F2-Copia seleção"));
    resize(608, 560); // 9120 x 8400 twips

    cmdImprimir->setEnabled(false);
    grade_->hide();
    campo(txtFuncaoInicial,
          QStringLiteral("Informe a descrição da função que deseja consultar. Use % ou _ para definir filtros. F2 - Consulta Funções"),
          [this] {
              if (!emValidacao())
                  foca({cmdConsultar, cmdFim});
              return emValidacao();
          });
    campo(chkTodos, QStringLiteral("Selecione caso deseje consultar os menus independente da pesquisa."), [this] {
        if (!emValidacao())
            aoClicarCaixa(chkTodos);
        return emValidacao();
    });
    campo(chkModuloAtual, QStringLiteral("Selecione caso deseje consultar só as opções do módulo em uso."), [this] {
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
        AbreListaSelecao(ctx(), txtFuncaoInicial, QStringLiteral("Selecione uma Função"),
                         QStringLiteral("SELECT DISTINCT Descricao AS CODIGO, Modulo AS NOME FROM ") + txtArqMenu->text() +
                             QStringLiteral(" ORDER BY 1 "));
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
                MostraRecusa(*this, Recusa{QStringLiteral("Não existe informação para os parâmetros informados."),
                                           txtFuncaoInicial});
                cmdConsultar->setEnabled(true);
                return;
            }
        }
        g.setLinhas(1);
        g.setColunas(2);
        g.setLinhasFixas(1);
        OcultaColunas(g, 2);
        AjustaCelula(g, font(), 0, 0, AlinEsquerda, QStringLiteral("Descricao"));
        AjustaCelula(g, font(), 0, 1, AlinEsquerda, QStringLiteral("Modulo"));
        g.setTexto(0, 0, QStringLiteral("Descrição"));
        g.setTexto(0, 1, QStringLiteral("Módulo"));

        // Each row keeps the function's code (the colour rule), the menu entry it stands for
        // (the double-click), its module and whether it is a submenu (the report's mark).
        auto rs = ctx().bd().consulta(SqlFuncoes(ctx(), m, f, t, comPermissao, chkTodos->isChecked()));
        try {
            if (rs.eof()) {
                g.adicionaLinha({kSemMovimento});
                Registro r;
                r.define(QStringLiteral("Descricao"), kSemMovimento);
                g.defineRegistro(1, r);
            } else {
                for (int l = 1; !rs.eof(); rs.proximo(), ++l) {
                    const QString funcao = rs.texto(QStringLiteral("Funcao"));
                    const QString lida = QString(funcao.trimmed().size(), QLatin1Char('-')) + SemBrancosFim(rs.texto(QStringLiteral("DescricaoF")));
                    const QString modulo = Direita(rs.texto(QStringLiteral("MODULO")));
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
                    r.define(QStringLiteral("Funcao"), Direita(funcao));
                    r.define(QStringLiteral("Menu"), Direita(rs.texto(QStringLiteral("NOME"))));
                    r.define(QStringLiteral("Descricao"), descricao);
                    r.define(QStringLiteral("Modulo"), modulo);
                    r.define(QStringLiteral("Submenu"), submenu);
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
        const QString codigo = Pad(g.registro(l).texto(QStringLiteral("Funcao")), 8).trimmed();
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
    if (r.texto(QStringLiteral("Menu")).isEmpty())
        return;
    g.setCelulaAtual(linha, 0);
    // Only a submenu opens; the refusals show as plain boxes.
    const auto recusa = [this](const QString& texto) { MostraRecusa(*this, Recusa{texto, nullptr, plat::Icone::Nenhum}); };
    if (!r.valor(QStringLiteral("Submenu")).toBool()) {
        recusa(QStringLiteral("Selecione uma opção de menu (opção sublinhada)"));
        return;
    }
    const QString procurado = r.aparado(QStringLiteral("Menu")).toUpper();
    JanelaPrincipal* j = JanelaDe(this);
    QAction* achada = nullptr;
    if (j)
        for (const EntradaMenu& e : j->tabela())
            if (e.objeto.trimmed().toUpper() == procurado) {
                achada = j->entrada(e.objeto);
                break;
            }
    if (!achada) {
        recusa(QStringLiteral("Opção selecionada pertence ao módulo: ") + r.texto(QStringLiteral("Modulo")));
        return;
    }
    if (!achada->isEnabled() || !achada->isVisible()) {
        recusa(QStringLiteral("Não tem permissão para a opção selecionada"));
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
    QString titulo = QStringLiteral("RELAÇÃO DE FUNÇÕES");
    titulo += chkModuloAtual->isChecked() ? QStringLiteral(" DO MÓDULO ") + ctx().programa.codigoAplicacao
                                          : QStringLiteral(" DE TODOS OS MÓDULOS");
    if (chkTodos->isChecked())
        titulo += QStringLiteral(" MOSTRANDO MENUS INDEPENDENTE DA PESQUISA");
    QString caption = QStringLiteral("Consulta Funções");
    if (JanelaPrincipal* j = JanelaDe(this))
        if (QAction* a = j->entrada(QStringLiteral("mnuGridConFun")))
            caption = a->text();
    r.cabecalhoPadrao(caption, titulo);
    r.proximaLinha();
    r.escreve(1, QStringLiteral("DESCRIÇÃO DA FUNÇÃO: ") + txtFuncaoInicial->text());
    r.proximaLinha(2);
    QString colunas(155, QLatin1Char(' '));
    colunas.replace(1, 9, QStringLiteral("DESCRIÇÃO"));
    colunas.replace(102, 6, QStringLiteral("MÓDULO"));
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
            const QString marca = x.valor(QStringLiteral("Submenu")).toBool() ? QStringLiteral("* ") : QStringLiteral("  ");
            r.escreve(1, Pad(marca + x.aparado(QStringLiteral("Descricao")), 100));
            r.escreve(102, Pad(x.aparado(QStringLiteral("Modulo")), 54));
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
