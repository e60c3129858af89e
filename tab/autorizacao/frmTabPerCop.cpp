/*
 * Builds the dialog that copies one user's grants to a range of users. The source code and name
 * come from the caller and are display only; the two range ends and the replace box are the input.
 * The click on cmdIncluir reads these fields and hands them to CopiaAutorizacoes inside grava,
 * whose callback answers with a refusal text or an empty one.
 */
#include "tab/autorizacao/frmTabPerCop.h"

#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "tab/autorizacao/ConsultaAutorizacoes.h"
#include "tab/autorizacao/ModAutorizacoes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace A = autorizacoes;

namespace {

// With the initial end left empty, an untouched form spans from empty text up to this run of Z.
// The constructor and the clearing both use it, so they give the same range.
const QString kFinalPadrao = u"ZZZZZZZZZZZZZZZ"_s;

} // namespace

frmTabPerCop::frmTabPerCop(Contexto& c, const QString& matricula, const QString& nome, QWidget* pai)
    : FormEntrada(c, u"frmTabPerCop"_s, u"Copiar Autorizações"_s, pai)
{
    // cmdIncluir_Click reads the source user back from this box, so the trimmed code is what
    // reaches CopiaAutorizacoes.
    txtCodigo = CriaCaixaTexto(this, u"txtCódigo"_s, A::kLargMatricula, A::Matricula(matricula).trimmed());
    txtNome = CriaCaixaTexto(this, u"txtNome"_s, 50, nome);
    SoExibe({txtCodigo, txtNome});
    txtMatriculaInicial = CriaCaixaTexto(this, u"txtMatriculaInicial"_s, A::kLargMatricula);
    txtMatriculaFinal = CriaCaixaTexto(this, u"txtMatriculaFinal"_s, A::kLargMatricula, kFinalPadrao);
    chkSubstituir = new QCheckBox(u"Substitui as permissões na(s) Matrícula(s) destino"_s, this);
    chkSubstituir->setObjectName(u"chkSubstituir"_s);
    linhaEntrada({u"Matrícula Origem"_s, txtCodigo, {txtNome, 3}});
    linhaEntrada({u"Matrícula(s) Destino"_s, u"Inicial"_s, txtMatriculaInicial,
                  u"Final"_s, txtMatriculaFinal});
    linhaEntrada({{chkSubstituir, 5}});

    cmdIncluir = adicionaBotao(u"cmdIncluir"_s, u"&Incluir"_s,
                               u"Copiar permissões de acesso a funções do sistema."_s);
    cmdFim()->setText(u"&Fim"_s);

    // Any code is a range end: Enter only moves on.
    const auto livre = [] { return Conferencia{}; };
    entrada(txtMatriculaInicial, u"Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"_s, livre,
            {txtMatriculaFinal});
    entrada(txtMatriculaFinal, u"Informe a Sigla do Usuário final. F2 - Consulta Matrículas"_s, livre,
            {cmdIncluir, cmdFim()});
    for (QLineEdit* e : {txtMatriculaInicial, txtMatriculaFinal}) {
        // One blank for each apostrophe keeps the length: D'AVILA becomes D AVILA.
        aoSair(e, [e] { e->setText(e->text().replace(QLatin1Char('\''), QLatin1Char(' '))); });
        LigaTecla(e, Qt::Key_F2, [this, e] {
            AbreListaSelecao(ctx(), e, u"Selecione uma Matrícula"_s, autorizacoes::SqlUsuariosAtivos());
        });
    }
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabPerCop::cmdIncluir_Click);
    // Only the input is reset; the source user stays, as the dialog is opened for that one user.
    aoLimpar(
        [this] {
            txtMatriculaInicial->clear();
            txtMatriculaFinal->setText(kFinalPadrao);
            chkSubstituir->setChecked(false);
            cmdIncluir->setEnabled(true);
        },
        txtMatriculaInicial);
    focaAoAbrir(txtMatriculaInicial);
    tabulacao({txtMatriculaInicial, txtMatriculaFinal, chkSubstituir, cmdIncluir});
}

void frmTabPerCop::cmdIncluir_Click()
{
    const QString origem = txtCodigo->text();
    const QString inicial = txtMatriculaInicial->text(), final = txtMatriculaFinal->text();
    const bool substitui = chkSubstituir->isChecked();
    // The two refusals return their text and Feita leaves the switch for the empty one. A new
    // Copia value without its own case would also end there and pass as done.
    grava([&](Contexto& c) -> QString {
        switch (A::CopiaAutorizacoes(c, origem, inicial, final, substitui)) {
        case A::Copia::FaixaInvertida:
            return A::kMsgFaixaInvertida;
        case A::Copia::SemUsuarios:
            return A::kMsgSemUsuarios;
        case A::Copia::Feita:
            break;
        }
        return QString();
    });
    // Runs after a copy and after a refusal alike, since the outcome of grava is not looked at
    // here.
    cmdIncluir->setEnabled(true);
    foca({cmdFim()});
}

} // namespace qor
