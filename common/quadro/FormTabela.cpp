/*
 * Builds a form with key fields on top, a grid under them and a button row, and keeps keys, write
 * buttons and grid in step. Focus entering a key field, through eventFilter() or focaChave(),
 * turns the write buttons off and resets the label's colour before the form's own steps run.
 * declaraColunas() must come before carregaGrade(), which takes the column count, titles and
 * widths from it and receives the rows through a callback. Header clicks then sort by the same
 * column declarations, and aoAtivar() starts the first load once.
 */
#include "common/quadro/FormTabela.h"

#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QString kMsgCapacidade = u"Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação"_s;
const char* kDica = "dicaTabela";

} // namespace

const QColor& FormTabela::corAceita()
{
    // aceita() writes the same red into a style sheet as a literal, so the two must be changed
    // together.
    static const QColor vermelho(255, 0, 0);
    return vermelho;
}

FormTabela::FormTabela(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : FormBase(c, nome, titulo, pai)
{
    campos_ = new QGridLayout;
    // The empty fourth column takes the spare width, so label, field and description stay side by
    // side on the left.
    campos_->setColumnStretch(3, 1);
    grade_ = new Grade(this);
    grade_->setObjectName(u"grdconsulta"_s);
    grade_->installEventFilter(this);
    grade_->setColunas(1);
    grade_->setLinhas(1);
    connect(grade_, &Grade::cliqueCabecalho, this, &FormTabela::grdconsulta_Click);

    botoes_ = new QHBoxLayout;
    cmdAnterior_ = criaBotao(u"A&nterior"_s, u"cmdAnterior"_s);
    cmdProximo_ = criaBotao(u"&Próximo"_s, u"cmdPróximo"_s);
    cmdLimpar_ = criaBotao(u"&Limpar"_s, u"cmdLimpar"_s);
    cmdFim_ = criaBotao(u"&Fim"_s, u"cmdFim"_s);
    botoes_->addWidget(cmdAnterior_);
    botoes_->addWidget(cmdProximo_);
    botoes_->addStretch(1);
    botoes_->addWidget(cmdLimpar_);
    botoes_->addWidget(cmdFim_);
    defineDica(cmdAnterior_, u"Exibir o registro anterior"_s);
    defineDica(cmdProximo_, u"Exibir o próximo registro"_s);
    defineDica(cmdLimpar_, u"Cancelar a operação em andamento"_s);
    defineDica(cmdFim_, u"Terminar a execução do programa"_s);
    connect(cmdFim_, &QPushButton::clicked, this, &FormBase::fecha);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(campos_);
    raiz->addWidget(grade_, 1);
    raiz->addWidget(criaLinhaDica());
    raiz->addLayout(botoes_);
    resize(900, 560);
}

QLabel* FormTabela::adicionaCampo(const QString& rotulo, const QString& nomeRotulo, QWidget* campo, int colunas)
{
    // An empty QGridLayout reports one row, so the first field lands in row 1, the next in row 2,
    // and so on.
    const int linha = campos_->rowCount();
    auto* l = new QLabel(rotulo, this);
    l->setObjectName(nomeRotulo);
    l->setBuddy(campo);
    campos_->addWidget(l, linha, 0);
    campos_->addWidget(campo, linha, 1, 1, colunas, Qt::AlignLeft);
    return l;
}

QLabel* FormTabela::adicionaCampoEDescricao(const QString& rotulo, const QString& nomeRotulo, QWidget* campo,
                                            QLabel* descricao)
{
    QLabel* l = adicionaCampo(rotulo, nomeRotulo, campo);
    // The field was just added, so the last row is its own: after a field in row 1, rowCount() is
    // 2 and the description goes to row 1.
    campos_->addWidget(descricao, campos_->rowCount() - 1, 2, Qt::AlignLeft);
    return l;
}

void FormTabela::tabulacao(const QList<QWidget*>& ordem)
{
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

QPushButton* FormTabela::adicionaBotao(const QString& nome, const QString& legenda, const QString& dica, bool escrita)
{
    QPushButton* b = criaBotao(legenda, nome);
    // Goes right before cmdLimpar_, which puts the form's buttons after the stretch in the order
    // of the calls.
    botoes_->insertWidget(botoes_->indexOf(cmdLimpar_), b);
    defineDica(b, dica);
    // A write button starts off and joins the list that desabilitaEscrita() turns off whenever a
    // key field is entered.
    if (escrita) {
        escrita_.append(b);
        b->setEnabled(false);
    }
    return b;
}

void FormTabela::defineDica(QWidget* w, const QString& dica)
{
    w->setProperty(kDica, dica);
    w->installEventFilter(this);
}

void FormTabela::defineChave(QWidget* campo, QLabel* rotulo, std::function<void()> aoFocar)
{
    // aoFocar may be empty and rotulo null; passosDaChave() copes with both.
    chaves_.append({campo, rotulo, std::move(aoFocar)});
    campo->installEventFilter(this);
}

void FormTabela::aceita(QLabel* rotulo)
{
    if (rotulo)
        rotulo->setStyleSheet(u"color: rgb(255,0,0);"_s);
}

void FormTabela::normal(QLabel* rotulo)
{
    if (rotulo)
        rotulo->setStyleSheet(QString());
}

void FormTabela::desabilitaEscrita()
{
    for (QPushButton* b : escrita_)
        b->setEnabled(false);
}

void FormTabela::passosDaChave(const Chave& k)
{
    // The form's steps run last, so they can turn a button on or colour the label again without
    // being overruled.
    desabilitaEscrita();
    normal(k.rotulo);
    if (k.aoFocar)
        k.aoFocar();
}

void FormTabela::focaChave(QWidget* campo)
{
    // A field that already has the focus gets no FocusIn event, so the steps are called directly;
    // otherwise setFocus() below triggers them through eventFilter().
    if (campo->hasFocus()) {
        for (const Chave& k : chaves_)
            if (k.campo == campo)
                passosDaChave(k);
        return;
    }
    campo->setFocus();
    // Without a window that takes the focus (hidden forms, tests) the steps run all the same.
    if (!campo->hasFocus())
        for (const Chave& k : chaves_)
            if (k.campo == campo)
                passosDaChave(k);
}

bool FormTabela::Circular(const std::function<bool(const QString&)>& busca, const QString& chave, const QString& aposOFim)
{
    // The second search runs only if the first finds nothing: past the last record, it starts over
    // from aposOFim. False means that both found nothing.
    return busca(chave) || busca(aposOFim);
}

bool FormTabela::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Runs whatever the reason for the focus, so coming back from another window also turns
        // the write buttons off.
        for (const Chave& k : chaves_)
            if (k.campo == o)
                passosDaChave(k);
        if (auto* w = qobject_cast<QWidget*>(o); w && w->property(kDica).isValid() && linhaDica())
            linhaDica()->setText(w->property(kDica).toString());
    } else if (e->type() == QEvent::FocusOut) {
        if (auto* w = qobject_cast<QWidget*>(o); w && w->property(kDica).isValid() && linhaDica())
            linhaDica()->clear();
    }
    return FormBase::eventFilter(o, e);
}

void FormTabela::declaraColunas(QVector<ColunaTabela> colunas, int elastica, QVector<int> cedem)
{
    colunas_ = std::move(colunas);
    // A negative index means no elastic column, and carregaGrade() then leaves the fitted widths
    // alone; cedem_ is used only together with an elastic column.
    elastica_ = elastica;
    cedem_ = std::move(cedem);
    grade_->setColunas(static_cast<int>(colunas_.size()));
    for (int col = 0; col < colunas_.size(); ++col)
        grade_->defineValorColuna(col, colunas_[col].valor);
}

void FormTabela::carregaGrade(const std::function<void(const LinhaTabela&)>& le)
{
    Ampulheta ampulheta;
    Grade& g = *grade_;
    const int n = static_cast<int>(colunas_.size());
    // Hidden and disabled while rows come in; termina() below undoes both.
    g.setEnabled(false);
    g.hide();
    g.setLinhasFixas(1);
    g.setColunas(n);
    g.setLinhas(1);
    g.limpaTextos();
    OcultaColunas(g, n);
    for (int col = 0; col < n; ++col) {
        const ColunaTabela& k = colunas_[col];
        g.setTexto(0, col, k.titulo);
        AjustaCelula(g, 0, col, k.alinhamento, k.titulo.isEmpty() ? u" "_s : k.titulo);
        if (!k.modelo.isEmpty())
            AjustaCelula(g, 0, col, k.alinhamento, k.modelo);
    }
    // Set once a row has gone in; while false, termina() adds a blank row so that the header is
    // not the only one.
    bool algum = false;
    const auto termina = [&] {
        if (!algum)
            g.adicionaLinha();
        g.setLinhasFixas(1);
        g.setColunasFixas(0);
        g.show();
        if (layout())
            layout()->activate();
        // Columns that need more than the grid shows widen the window first.
        DaEspacoAosTextos(g, -1, this, nullptr, false);
        if (elastica_ >= 0) {
            int soma = 0;
            for (int col = 0; col < n; ++col)
                soma += g.largura(col);
            // Widths are in twips, with 400 held back. With a grid of 9400, util is 9000; columns
            // adding up to 8000 give the elastic one 1000 more.
            const int util = g.larguraTwips() - 400;
            if (soma < util) {
                g.setLargura(elastica_, g.largura(elastica_) + util - soma);
            } else if (soma > util) {
                // The width the elastic column has beyond its widest text goes first, so the
                // columns that give way are cut only by what is still missing.
                const int texto = g.twipsDePixels(g.pixelsColuna(elastica_));
                // Say util is 9000, soma 9600 and the elastic column is 3000 wide with text
                // needing 2600: folga is min(600, 400) = 400, and soma drops to 9200.
                const int folga = std::min(soma - util, g.largura(elastica_) - texto);
                if (folga > 0) {
                    g.setLargura(elastica_, g.largura(elastica_) - folga);
                    soma -= folga;
                }
            }
            if (soma > util && !cedem_.isEmpty()) {
                // The 200 still missing in that example, shared by two columns, takes 100 from
                // each. The division drops any remainder, and a column that would fall to zero or
                // below is left as it is.
                const int parte = (soma - util) / static_cast<int>(cedem_.size());
                for (int col : cedem_)
                    if (g.largura(col) - parte > 0)
                        g.setLargura(col, g.largura(col) - parte);
            }
        }
        if (g.linhas() > 1)
            g.setCelulaAtual(1, 0);
        g.setEnabled(true);
    };
    try {
        le([&](const QStringList& celulas, const Registro& registro) {
            g.adicionaLinha(celulas);
            algum = true;
            // The new row is the last one, so the record is tied to it before any sorting can move
            // it.
            const int r = g.linhas() - 1;
            g.defineRegistro(r, registro);
            // Both limits are needed: a row may bring fewer cells than there are columns, or more.
            for (int col = 0; col < n && col < celulas.size(); ++col)
                AjustaCelula(g, r, col, colunas_[col].alinhamento, celulas[col] + QLatin1Char(' '));
        });
    } catch (const plat::Erro& e) {
        // A full grid keeps the rows already read and says so; a missing current record just ends
        // the load quietly.
        if (e.numero() == plat::ErroCapacidade) {
            plat::MsgBox(kMsgCapacidade, plat::Botoes::Ok);
        } else if (e.numero() != plat::ErroSemRegistroAtual) {
            // The grid is made visible and usable before the error goes on to the caller, who
            // would otherwise be left with a hidden one.
            termina();
            throw;
        }
    }
    termina();
}

void FormTabela::grdconsulta_Click(int coluna)
{
    if (coluna < 0 || coluna >= colunas_.size())
        return;
    const ColunaTabela& k = colunas_[coluna];
    switch (k.ordem) {
    case ColunaTabela::Ordem::Nenhuma:
        return;
    case ColunaTabela::Ordem::Texto:
        // The flag true marks a text column for OrdemDescendente; the numeric and by-value orders
        // pass false.
        grade_->ordena(coluna, OrdemDescendente(k.sentidoInicial, true, alterna_));
        break;
    case ColunaTabela::Ordem::Numero:
        grade_->ordena(coluna, OrdemDescendente(k.sentidoInicial, false, alterna_));
        break;
    case ColunaTabela::Ordem::PeloValor:
        grade_->ordena(coluna, OrdemDescendente(k.sentidoInicial, false, alterna_), true);
        break;
    }
    // One switch serves the whole grid, so a click on another column also flips it. Columns
    // without an order return earlier and leave it alone, and carregaGrade() does not reset it.
    alterna_ = !alterna_;
}

void FormTabela::aoAtivar()
{
    if (carregou_ || !carga_)
        return;
    // Set before the load, so an activation that arrives during it, as when a message box closes,
    // does not start a second one. Without a carga_ the flag stays false, and a load declared
    // later still runs at the next activation.
    carregou_ = true;
    carga_();
}

bool FormTabela::erroEncerra(const plat::Erro& e) { return ErroEncerra(this, e); }

} // namespace qor
