/*
 * Lets the user tick which order statuses count for a planning function and stores that set whole.
 * The chosen function goes through confereFuncao, which keeps its code in funcaoAtual_ and whether
 * it has stored rows in existe_; these two decide which button is enabled and whether a write may
 * run. Navigation and a double click on the grid bring a stored function back into the fields.
 * Combo index, P::kNomesFuncao and P::kCodigosFuncao share one order, as do the boxes and
 * P::kStatus, so a position is the link between screen and code.
 */
#include "mps/tabelas/frmMovMPSPSt.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "mps/tabelas/ModPermissoes.h"
#include "platform/Erro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace P = permissoes;

namespace {
enum { cFuncao, cStatus, cData, cUsuario };
}

frmMovMPSPSt::frmMovMPSPSt(Contexto& c, QWidget* pai)
    : FormTabela(c, u"frmMovMPSPSt"_s, u"Permissão para Status de Pedidos"_s, pai)
{
    txtFuncao = new QComboBox(this);
    txtFuncao->setObjectName(u"txtFuncao"_s);
    txtFuncao->setEditable(true);
    txtFuncao->setInsertPolicy(QComboBox::NoInsert);
    // The item index must equal the position in kCodigosFuncao: confereFuncao and mostraStatus
    // convert between the two by index and do not read the item data.
    for (int i = 0; i < P::kNomesFuncao.size(); ++i)
        txtFuncao->addItem(P::kNomesFuncao[i], i);
    lblFuncao = adicionaCampo(u"Função"_s, u"lblFuncao"_s, txtFuncao);

    auto* frame = new QGroupBox(u"Status"_s, this);
    frame->setObjectName(u"Frame1"_s);
    auto* caixas = new QHBoxLayout(frame);
    const char* legendas[3] = {"Novo", "Liberado", "Suspenso"};
    // Box i stands for P::kStatus[i] in mostraStatus and marcados, so a caption moved here without
    // its code would save a different status from the one shown.
    for (int i = 0; i < 3; ++i) {
        chkStatus[i] = new QCheckBox(QString::fromLatin1(legendas[i]), frame);
        chkStatus[i]->setObjectName(u"chkStatus%1"_s.arg(i));
        chkStatus[i]->setChecked(true);
        caixas->addWidget(chkStatus[i]);
    }
    campos()->addWidget(frame, campos()->rowCount(), 0, 1, 3, Qt::AlignLeft);

    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Incluir permissão para status da função selecionada"_s);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Alterar permissão para status da função selecionada"_s);
    defineDica(grdconsulta(),
               u"Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"_s);
    campo(txtFuncao, u"Selecione a função do aplicativo."_s, [this] { return checaFuncao(); });
    defineChave(txtFuncao, lblFuncao, [this] { carregaGrade(); });

    declaraColunas({ColunaTabela::texto(u"Função"_s), ColunaTabela::texto(u"Status"_s),
                    ColunaTabela::data(u"Ult. Atualização"_s, u"Data"_s),
                    ColunaTabela::texto(u"Usuário"_s)},
                   cFuncao);

    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSPSt::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSPSt::cmdAlterar_Click);
    connect(cmdAnterior(), &QPushButton::clicked, this, &frmMovMPSPSt::cmdAnterior_Click);
    connect(cmdProximo(), &QPushButton::clicked, this, &frmMovMPSPSt::cmdProximo_Click);
    connect(cmdLimpar(), &QPushButton::clicked, this, &frmMovMPSPSt::cmdLimpar_Click);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });

    tabulacao({txtFuncao, chkStatus[0], chkStatus[1], chkStatus[2], cmdIncluir, cmdAlterar, cmdLimpar(), cmdFim(),
               cmdAnterior(), cmdProximo(), grdconsulta()});
    defineCarga([this] { carregaGrade(); });
    // Matches the combo's first item, so that Anterior and Próximo have a starting key before a
    // function has been checked.
    funcaoAtual_ = P::kCodigosFuncao[0];
}

void frmMovMPSPSt::carregaGrade()
{
    try {
        FormTabela::carregaGrade([this](const auto& linha) {
            for (const P::LinhaStatus& l : P::StatusGravados(ctx())) {
                // An unknown code gives -1: the row then shows the trimmed code itself, and -1
                // goes into Posicao.
                const int pos = static_cast<int>(P::kCodigosFuncao.indexOf(l.funcao));
                Registro r;
                r.define(u"Posicao"_s, pos);
                // Year first, so that text order is date order: 5 March 2024 becomes 20240305,
                // ahead of 20241201.
                r.define(u"Data"_s, l.data.toString(u"yyyyMMdd"_s));
                linha({pos >= 0 ? P::kNomesFuncao[pos] : l.funcao.trimmed(), l.status,
                       DataBarras(l.data), l.usuario},
                      r);
            }
        });
    } catch (const plat::Erro& e) {
        erroEncerra(e);
    }
}

bool frmMovMPSPSt::checaFuncao() { return ValidacaoDe(*this, [this] { return confereFuncao(); }, chkStatus[0])(); }

// Turns the typed text into a function code and finds out whether that function has stored
// statuses. Both results are reset first, so after a refusal funcaoAtual_ is empty and
// ValidaFuncao fails.
Conferencia frmMovMPSPSt::confereFuncao()
{
    funcaoAtual_.clear();
    existe_ = false;
    if (txtFuncao->currentText().trimmed().isEmpty())
        return Recusa{u"Função deverá ser informada"_s, txtFuncao};
    // By default findText compares the whole text and its case, so "estoque" is not taken for
    // "Estoque".
    const int pos = txtFuncao->findText(txtFuncao->currentText());
    if (pos < 0 || pos > 2)
        return Recusa{u"Função inválida, verifique e corrija"_s, txtFuncao};
    txtFuncao->setCurrentIndex(pos);
    funcaoAtual_ = P::kCodigosFuncao[pos];
    aceita(lblFuncao);
    existe_ = !P::StatusDaFuncao(ctx(), funcaoAtual_).isEmpty();
    // During validation the ticks must stay as the user left them; reloading them before a write
    // would replace the new choice with the stored set.
    if (existe_ && !emValidacao())
        mostraStatus(funcaoAtual_);
    cmdIncluir->setEnabled(!existe_);
    cmdAlterar->setEnabled(existe_);
    return {};
}

bool frmMovMPSPSt::ValidaFuncao()
{
    // The order matters: the function check fills or clears funcaoAtual_, which is tested
    // afterwards.
    return validaCampos() && !funcaoAtual_.isEmpty();
}

// Shows a stored function and ticks exactly the statuses it has. A code outside kCodigosFuncao
// leaves the combo as it was but still becomes funcaoAtual_, so navigation can move on from it.
void frmMovMPSPSt::mostraStatus(const QString& funcao)
{
    const int pos = static_cast<int>(P::kCodigosFuncao.indexOf(funcao));
    if (pos >= 0)
        txtFuncao->setCurrentIndex(pos);
    funcaoAtual_ = funcao;
    const QStringList status = P::StatusDaFuncao(ctx(), funcao);
    for (int i = 0; i < 3; ++i)
        chkStatus[i]->setChecked(status.contains(P::kStatus[i]));
}

// Collects the codes in box order: with the first and third boxes ticked the list holds kStatus[0]
// and kStatus[2]. With none ticked it is empty.
QStringList frmMovMPSPSt::marcados() const
{
    QStringList r;
    for (int i = 0; i < 3; ++i)
        if (chkStatus[i]->isChecked())
            r << P::kStatus[i];
    return r;
}

void frmMovMPSPSt::grava(bool substitui)
{
    // existe_ has to agree with the button: Incluir needs a function without rows, Alterar one
    // that has them. It is compared after ValidaFuncao because the function check sets it.
    const Gravacao g = GravaEntrada(
        *this, [this, substitui] { return ValidaFuncao() && existe_ == substitui; },
        [this, substitui](Contexto& c) {
            const QDate hoje = DataServidor(c).date();
            if (substitui)
                P::SubstituiStatus(c, funcaoAtual_, marcados(), hoje);
            else
                P::IncluiStatus(c, funcaoAtual_, marcados(), hoje); // stored meanwhile by another user: nothing
            return QString();
        },
        {}, true);
    if (g != Gravacao::Invalida && g != Gravacao::Encerra)
        focaChave(txtFuncao);
}

void frmMovMPSPSt::cmdIncluir_Click() { grava(false); }

void frmMovMPSPSt::cmdAlterar_Click() { grava(true); }

void frmMovMPSPSt::navega(bool proxima)
{
    try {
        // The search starts from the current code padded to five characters. Past the last
        // function it starts over from five blanks, past the first one from ZZZZZ.
        const QString atual = Pad(funcaoAtual_, 5);
        const bool achou = Circular(
            [&](const QString& chave) {
                const auto f = P::FuncaoVizinha(ctx(), chave, proxima);
                if (f)
                    mostraStatus(*f);
                return bool(f);
            },
            atual, proxima ? QString(5, QLatin1Char(' ')) : u"ZZZZZ"_s);
        Q_UNUSED(achou);
    } catch (const plat::Erro& e) {
        if (erroEncerra(e))
            return;
    }
    // The buttons are turned off before the check, since confereFuncao turns on the one that fits.
    desabilitaEscrita();
    validaCampos();
}

void frmMovMPSPSt::cmdLimpar_Click()
{
    desabilitaEscrita();
    txtFuncao->setCurrentIndex(0);
    // Set directly, because the function check that normally fills it is not called here.
    funcaoAtual_ = P::kCodigosFuncao[0];
    for (QCheckBox* k : chkStatus)
        k->setChecked(true);
    focaChave(txtFuncao);
}

void frmMovMPSPSt::grdconsulta_DblClick(int linha)
{
    if (linha < 1 || linha >= grdconsulta()->linhas() || !registro(linha).contem(u"Posicao"_s))
        return;
    // The index comes from the record, then the check loads the ticks and picks the button. A
    // Posicao of -1 empties the combo, so the check refuses that row.
    txtFuncao->setCurrentIndex(registro(linha).valor(u"Posicao"_s).toInt());
    checaFuncao();
}

} // namespace qor
