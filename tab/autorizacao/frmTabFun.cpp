#include "tab/autorizacao/frmTabFun.h"

#include "common/base/Sql.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "platform/Mensagens.h"
#include "tab/autorizacao/ModFuncoes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

namespace F = funcoes;

namespace {

const QString kAvisoTopo = QStringLiteral(
    "As informações desta tabela podem ser incluídas automaticamente pela opção \"Incluir/Atualizar Funções\" na opção "
    "do menu \"? - Sobre\".       Deverá ser executado módulo a módulo.");

} // namespace

frmTabFun::frmTabFun(Contexto& c, QWidget* pai)
    : FormBase(c, QStringLiteral("frmTabFun"), QStringLiteral("Códigos de Funções do Sistema"), pai)
{
    lblAviso = new QLabel(kAvisoTopo, this);
    lblAviso->setWordWrap(true);
    lblAviso->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));

    txtCodigo = CriaCaixaTexto(this, QStringLiteral("txtCódigo"), F::kLargCodigo);
    txtDescricao = CriaCaixaTexto(this, QStringLiteral("txtDescrição"), F::kLargTexto);
    txtNome = CriaCaixaTexto(this, QStringLiteral("txtNome"), F::kLargTexto);
    txtModulo = CriaCaixaTexto(this, QStringLiteral("txtModulo"), F::kLargTexto);
    lblCodigo = new QLabel(QStringLiteral("Código da Função"), this);
    lblCodigo->setObjectName(QStringLiteral("lblCódigo"));

    auto* campos = new QGridLayout;
    campos->addWidget(lblCodigo, 0, 0);
    campos->addWidget(txtCodigo, 0, 1, Qt::AlignLeft);
    campos->addWidget(new QLabel(QStringLiteral("Descrição"), this), 1, 0);
    campos->addWidget(txtDescricao, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Nome interno da Função"), this), 2, 0);
    campos->addWidget(txtNome, 2, 1);
    campos->addWidget(new QLabel(QStringLiteral("Módulo"), this), 3, 0);
    campos->addWidget(txtModulo, 3, 1);
    txtCodigo->setFixedWidth(fontMetrics().horizontalAdvance(QString(10, QLatin1Char('W'))));

    grdconsulta = new Grade(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    grdconsulta->installEventFilter(this);

    cmdAnterior = criaBotao(QStringLiteral("A&nterior"), QStringLiteral("cmdAnterior"));
    cmdProximo = criaBotao(QStringLiteral("&Próximo"), QStringLiteral("cmdPróximo"));
    cmdIncluir = criaBotao(QStringLiteral("&Incluir"), QStringLiteral("cmdIncluir"));
    cmdExcluir = criaBotao(QStringLiteral("&Excluir"), QStringLiteral("cmdExcluir"));
    cmdAlterar = criaBotao(QStringLiteral("&Alterar"), QStringLiteral("cmdAlterar"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Fim"), QStringLiteral("cmdFim"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdAnterior);
    botoes->addWidget(cmdProximo);
    botoes->addStretch();
    for (QPushButton* b : {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim})
        botoes->addWidget(b);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(lblAviso);
    raiz->addLayout(campos);
    raiz->addWidget(grdconsulta, 1);
    raiz->addWidget(criaLinhaDica());
    raiz->addLayout(botoes);

    campo(txtCodigo, QStringLiteral("Código de Função do Sistema. F2 - Consulta Funções"), [this] { return checaCodigo(); });
    campo(txtDescricao, QStringLiteral("Descrição do menu"));
    campo(txtNome, QStringLiteral("Nome interno da função"));
    campo(txtModulo, QStringLiteral("Módulo da função"));
    const struct {
        QWidget* w;
        const char* dica;
    } dicas[] = {
        {grdconsulta, "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"},
        {cmdIncluir, "Incluir um Código de Função do Sistema"},
        {cmdExcluir, "Excluir um Código de Função do Sistema"},
        {cmdAlterar, "Alterar os dados da Função do Sistema"},
        {cmdLimpar, "Cancelar a operação em andamento"},
        {cmdFim, "Terminar a execução do programa"},
        {cmdAnterior, "Exibir o registro anterior"},
        {cmdProximo, "Exibir o próximo registro"},
    };
    for (const auto& d : dicas)
        d.w->setProperty("dica", QString::fromUtf8(d.dica));

    setTabOrder(txtCodigo, txtDescricao);
    setTabOrder(txtDescricao, txtNome);
    setTabOrder(txtNome, txtModulo);
    setTabOrder(txtModulo, cmdIncluir);
    setTabOrder(cmdIncluir, cmdAlterar);
    setTabOrder(cmdAlterar, cmdFim);
    setTabOrder(cmdFim, cmdExcluir);
    setTabOrder(cmdExcluir, cmdLimpar);
    setTabOrder(cmdLimpar, cmdAnterior);
    setTabOrder(cmdAnterior, cmdProximo);
    setTabOrder(cmdProximo, grdconsulta);

    LigaListaSelecao(c, txtCodigo, QStringLiteral("Selecione um Código"), [] {
        return QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM QORPMENUSEL ORDER BY FUNCAO ");
    });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabFun::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabFun::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabFun::cmdExcluir_Click);
    connect(cmdProximo, &QPushButton::clicked, this, &frmTabFun::cmdProximo_Click);
    connect(cmdAnterior, &QPushButton::clicked, this, &frmTabFun::cmdAnterior_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabFun::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    connect(grdconsulta, &Grade::cliqueCabecalho, this, &frmTabFun::grdconsulta_Click);
    connect(grdconsulta, &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    txtCodigo->installEventFilter(this);
    DesabilitaEdicao(this);
    resize(900, 560);
}

void frmTabFun::focoNoCodigo()
{
    // The steps of the code field's focus run also when it has the focus already.
    if (txtCodigo->hasFocus()) {
        DesabilitaEdicao(this);
        carregaGrade();
        lblCodigo->setStyleSheet(QString());
        return;
    }
    txtCodigo->setFocus();
}

bool frmTabFun::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == txtCodigo) {
            DesabilitaEdicao(this);
            carregaGrade();
            lblCodigo->setStyleSheet(QString());
        } else if (auto* w = qobject_cast<QWidget*>(o); w && w->property("dica").isValid() && linhaDica()) {
            linhaDica()->setText(w->property("dica").toString());
        }
    } else if (e->type() == QEvent::FocusOut && o != txtCodigo && qobject_cast<QWidget*>(o) &&
               static_cast<QWidget*>(o)->property("dica").isValid() && linhaDica()) {
        linhaDica()->clear();
    }
    return FormBase::eventFilter(o, e);
}

bool frmTabFun::trataErro(const plat::Erro& e) { return ErroEncerra(this, e); }

void frmTabFun::carregaGrade()
{
    Ampulheta ampulheta;
    Grade& g = *grdconsulta;
    try {
        g.setEnabled(false);
        g.hide();
        g.setLinhas(1);
        g.setColunas(4);
        for (int col = 0; col < 4; ++col)
            g.setLargura(col, 0);
        const QStringList cab{QStringLiteral("Função"), QStringLiteral("Descrição"), QStringLiteral("Nome"),
                              QStringLiteral("Módulo")};
        for (int col = 0; col < 4; ++col) {
            AjustaCelula(g, 0, col, AlinEsquerda, cab.at(col));
            g.setTexto(0, col, cab.at(col));
        }
        const QList<F::Funcao> catalogo = F::Catalogo(ctx());
        for (const F::Funcao& f : catalogo) {
            g.adicionaLinha();
            const int l = g.linhas() - 1;
            bool sublinhada = false;
            const QString descricao = F::DescricaoGrade(f.descricao, &sublinhada);
            const QStringList celulas{f.codigo, descricao, f.nome, f.modulo};
            for (int col = 0; col < 4; ++col) {
                AjustaCelula(g, l, col, AlinEsquerda, celulas.at(col));
                g.setTexto(l, col, celulas.at(col));
            }
            g.setSublinhado(l, 1, sublinhada);
        }
        if (catalogo.isEmpty())
            g.adicionaLinha();
        g.setLinhasFixas(1);
        g.setColunasFixas(1);
        int soma = 0;
        for (int col = 0; col < 4; ++col)
            soma += g.largura(col);
        if (soma < g.larguraTwips() - 400)
            g.setLargura(1, g.largura(1) + g.larguraTwips() - 400 - soma);
    } catch (const plat::Erro& e) {
        g.setEnabled(true);
        g.show();
        trataErro(e);
        return;
    }
    g.setEnabled(true);
    g.show();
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
    if (txtCodigo->text().trimmed().isEmpty()) {
        Aviso(F::kMsgCodigoInvalido);
        txtCodigo->setFocus();
        return false;
    }
    txtCodigo->setText(F::Limpo(txtCodigo->text(), F::kLargCodigo));
    try {
        const auto f = F::BuscaFuncao(ctx(), txtCodigo->text());
        cmdIncluir->setEnabled(!f);
        cmdAlterar->setEnabled(bool(f));
        cmdExcluir->setEnabled(bool(f));
        if (f && !verificando)
            mostra(f->codigo, f->descricao, f->nome, f->modulo);
    } catch (const plat::Erro& e) {
        if (trataErro(e))
            return false;
    }
    lblCodigo->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    return true; // Enter moves on to the description
}

bool frmTabFun::validaGravacao()
{
    for (QLineEdit* t : {txtDescricao, txtNome, txtModulo})
        t->setText(F::Limpo(t->text(), F::kLargTexto).trimmed());
    if (txtCodigo->text().trimmed().isEmpty()) {
        Aviso(F::kMsgCodigoInvalido);
        txtCodigo->setFocus();
        return false;
    }
    checaCodigo(true);
    if (txtDescricao->text().trimmed().isEmpty()) {
        Aviso(F::kMsgDescricaoBranca);
        txtCodigo->setFocus();
        return false;
    }
    return true;
}

void frmTabFun::grava(Acao acao)
{
    TravaLimparFim trava(this, true);
    if (!validaGravacao())
        return;
    DesabilitaEdicao(this);
    const F::Funcao f{txtCodigo->text(), txtDescricao->text(), txtNome->text(), txtModulo->text()};
    try {
        Ampulheta ampulheta;
        const F::Resultado r = acao == Acao::Incluir ? F::IncluiFuncao(ctx(), f) : F::AlteraFuncao(ctx(), f);
        if (r == F::Resultado::Existente)
            Aviso(F::kMsgExistente);
        else if (r == F::Resultado::NaoEncontrada)
            Aviso(F::kMsgNaoEncontrada);
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado) {
            Aviso(kMsgRegistroBloqueado);
        } else {
            MostraErro(ctx(), e);
            encerraPrograma();
            return;
        }
    }
    focoNoCodigo();
}

void frmTabFun::cmdIncluir_Click() { grava(Acao::Incluir); }

void frmTabFun::cmdAlterar_Click() { grava(Acao::Alterar); }

void frmTabFun::cmdExcluir_Click()
{
    TravaLimparFim trava(this, true);
    DesabilitaEdicao(this);
    try {
        Ampulheta ampulheta;
        const F::Resultado r = F::ExcluiFuncao(ctx(), txtCodigo->text());
        if (r == F::Resultado::ComPermissoes)
            Aviso(F::kMsgComPermissoes);
        else if (r == F::Resultado::NaoEncontrada)
            Aviso(F::kMsgNaoEncontrada);
    } catch (const plat::Erro& e) {
        if (ErroExclusaoRecusada(e)) {
            Aviso(kMsgNaoPodeExcluir);
        } else if (e.numero() == plat::ErroRegistroBloqueado) {
            Aviso(kMsgRegistroBloqueado);
        } else if (e.numero() != plat::ErroSemRegistroAtual) {
            MostraErro(ctx(), e);
            encerraPrograma();
            return;
        }
    }
    focoNoCodigo();
}

void frmTabFun::cmdProximo_Click()
{
    try {
        const auto f = F::ProximaFuncao(ctx(), txtCodigo->text());
        if (f)
            mostra(f->codigo, f->descricao, f->nome, f->modulo);
        else
            txtCodigo->setText(QString(F::kLargCodigo, QLatin1Char(' ')));
    } catch (const plat::Erro& e) {
        if (trataErro(e))
            return;
    }
    focoNoCodigo();
}

void frmTabFun::cmdAnterior_Click()
{
    try {
        const auto f = F::FuncaoAnterior(ctx(), txtCodigo->text());
        if (f)
            mostra(f->codigo, f->descricao, f->nome, f->modulo);
        else
            txtCodigo->setText(QStringLiteral("ZZZZZZZZ"));
    } catch (const plat::Erro& e) {
        if (trataErro(e))
            return;
    }
    focoNoCodigo();
}

void frmTabFun::cmdLimpar_Click()
{
    DesabilitaEdicao(this);
    lblCodigo->setStyleSheet(QString());
    for (QLineEdit* t : {txtCodigo, txtDescricao, txtNome, txtModulo})
        t->clear();
    focoNoCodigo();
}

void frmTabFun::grdconsulta_Click(int coluna)
{
    if (coluna < 0 || coluna > 3)
        return;
    grdconsulta->ordena(coluna, !ordemAscendente_);
    ordemAscendente_ = !ordemAscendente_;
}

void frmTabFun::grdconsulta_DblClick(int linha)
{
    if (linha < 1 || linha >= grdconsulta->linhas() || grdconsulta->texto(linha, 0).trimmed().isEmpty())
        return;
    mostra(grdconsulta->texto(linha, 0), grdconsulta->texto(linha, 1), grdconsulta->texto(linha, 2),
           grdconsulta->texto(linha, 3));
    // The row is read again from the table (the grid shows captions without their "&").
    if (checaCodigo())
        txtDescricao->setFocus();
}

} // namespace qor
