/*
 * Edits one optional stored row holding two attachment folders. carrega reads the row into the
 * boxes and sets the buttons by whether it exists. The constructor ties each box to conferePasta
 * and each button to its handler. Including and changing share gravaPastas, which differs only in
 * the write function it is handed, while deleting goes through GravaEntrada and then limpa. After
 * a write the state shown comes from a new read, not from what was typed.
 */
#include "tab/utilitarios/frmTabImpEmail.h"

#include "common/base/TextoOps.h"
#include "common/base/Textos.h"
#include "common/email/PastasAnexo.h"
#include "platform/Erro.h"
#include "tab/utilitarios/ModPastasAnexo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace P = pastasanexo;

namespace {

const QString kMsgPastaInvalida = u"Diretorio inválido"_s;
const QString kDicaPasta = u"Informe o caminho 'default' onde deverá ser guardado o anexo do email."_s;

} // namespace

frmTabImpEmail::frmTabImpEmail(Contexto& c, QWidget* pai)
    : FormEntrada(c, u"frmTabImpEmail"_s, u"Parâmetros para anexos de Emails"_s, pai)
{
    auto* lembretes = new QGroupBox(u"Lembretes"_s, this);
    auto* ll = new QVBoxLayout(lembretes);
    // The literals are narrow strings with accented letters, hence the fromUtf8 when each label is
    // made.
    for (const char* t : {"A utilização dos diretórios para anexos é um facilitador para utilização do envio de Email fora "
                          "da rede da Empresa.",
                          "O aplicativo de envio deverá ter acesso de leitura nos diretórios para efetuar o envio do email."}) {
        auto* l = new QLabel(QString::fromUtf8(t), lembretes);
        l->setStyleSheet(u"color: rgb(0,0,255);"_s);
        ll->addWidget(l);
    }
    // Folders of any length (stored cut to 80).
    txtLocalEmails = new QLineEdit(this);
    txtLocalEmails->setObjectName(u"txtLocalEmails"_s);
    txtLocalAnexos = new QLineEdit(this);
    txtLocalAnexos->setObjectName(u"txtLocalAnexos"_s);
    linhaEntrada({{lembretes, 2}});
    linhaEntrada({u"Diretório padrão para primeira opção de Anexo"_s, txtLocalEmails});
    linhaEntrada({u"Diretório padrão para segunda opção de Anexo"_s, txtLocalAnexos});
    entradas()->setColumnStretch(1, 1);

    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Incluir os Diretórios padrão para anexos de Emails"_s);
    cmdExcluir = adicionaBotao(u"cmdExcluir"_s, u"&Excluir"_s,
                               u"Excluir os Diretórios padrão para anexos de Emails"_s);
    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Alterar o Diretório padrão para anexos de Emails"_s);
    cmdFim()->setText(u"&Fim"_s);

    entrada(txtLocalEmails, kDicaPasta, [this] { return conferePasta(txtLocalEmails); }, {txtLocalAnexos});
    // After a successful load just one of cmdIncluir and cmdAlterar is enabled, so both are listed
    // as next controls.
    entrada(txtLocalAnexos, kDicaPasta, [this] { return conferePasta(txtLocalAnexos); },
            {cmdIncluir, cmdAlterar, cmdFim()});
    // Leaving a box turns each apostrophe into a blank: "D:\Ana's" becomes "D:\Ana s". The inner
    // lambda copies the pointer, since the loop variable is gone by the time it runs.
    for (QLineEdit* e : {txtLocalEmails, txtLocalAnexos})
        aoSair(e, [e] { e->setText(e->text().replace(QLatin1Char('\''), QLatin1Char(' '))); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabImpEmail::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabImpEmail::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabImpEmail::cmdExcluir_Click);
    aoLimpar([this] { carrega(); }, txtLocalEmails);
    focaAoAbrir(txtLocalEmails);
    resize(760, 260);
    // Must stay after the boxes and buttons are created, because carrega dereferences them all.
    carrega();
}

Conferencia frmTabImpEmail::conferePasta(QLineEdit* caixa)
{
    // The trimmed copy serves the check only and the box keeps its text. A box of blanks counts as
    // empty and is refused before the disk is looked at.
    const QString pasta = caixa->text().trimmed();
    if (pasta.isEmpty() || !DiretorioExiste(pasta))
        return Recusa{kMsgPastaInvalida, caixa, plat::Icone::Nenhum};
    return {};
}

void frmTabImpEmail::carrega()
{
    DesabilitaEdicao(this);
    // Stays empty when there is no stored row, which clears both boxes and leaves only cmdIncluir
    // enabled. A read that throws returns early, with texts and button states as they were;
    // ErroSemRegistroAtual does so without a message.
    std::optional<PastasAnexo> p;
    try {
        p = LePastasAnexo(ctx());
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            ErroEncerra(this, e);
        return;
    }
    // Stored blank-padded: the blanks after the folder are not shown, so the box opens on the
    // folder and not on its padding.
    txtLocalEmails->setText(p ? SemBrancosFim(p->email) : QString());
    txtLocalAnexos->setText(p ? SemBrancosFim(p->anexo) : QString());
    cmdIncluir->setEnabled(!p);
    cmdAlterar->setEnabled(p.has_value());
    cmdExcluir->setEnabled(p.has_value());
}

void frmTabImpEmail::gravaPastas(void (*escrita)(Contexto&, const QString&, const QString&))
{
    // Both texts are taken before grava is called, so the write uses the values as they stood
    // then.
    const QString email = txtLocalEmails->text(), anexo = txtLocalAnexos->text();
    const Gravacao g = grava([&](Contexto& c) {
        escrita(c, email, anexo);
        return QString();
    });
    // Outcomes other than these two skip the reload, so what the user typed stays in the boxes.
    if (g == Gravacao::Feita || g == Gravacao::Impedida)
        carrega();
}

void frmTabImpEmail::cmdIncluir_Click() { gravaPastas(&P::Inclui); }

void frmTabImpEmail::cmdAlterar_Click() { gravaPastas(&P::Altera); }

void frmTabImpEmail::cmdExcluir_Click()
{
    // No check and no question: the row goes and the form offers "&Incluir" again.
    GravaEntrada(
        *this, {},
        [](Contexto& c) {
            P::Exclui(c);
            return QString();
        },
        [](const plat::Erro& e) {
            // Either error number means other rows still refer to this one, and both give the same
            // message.
            const bool associados =
                e.numero() == plat::ErroRegistroRelacionado || e.numero() == plat::ErroExclusaoRelacionada;
            return associados ? u"Registro não pode ser excluído, há registros associados a ele"_s : QString();
        });
    // Runs whatever the outcome of the delete; carrega, registered through aoLimpar, then sets
    // boxes and buttons from what is stored.
    limpa();
}

} // namespace qor
