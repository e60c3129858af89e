#include "tab/autorizacao/frmTabPerCop.h"

#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "tab/autorizacao/ConsultaAutorizacoes.h"
#include "tab/autorizacao/ModAutorizacoes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace A = autorizacoes;

namespace {

const QString kFinalPadrao = QStringLiteral("ZZZZZZZZZZZZZZZ");

} // namespace

frmTabPerCop::frmTabPerCop(Contexto& c, const QString& matricula, const QString& nome, QWidget* pai)
    : FormEntrada(c, QStringLiteral("frmTabPerCop"), QStringLiteral("Copiar Autorizações"), pai)
{
    txtCodigo = CriaCaixaTexto(this, QStringLiteral("txtCódigo"), A::kLargMatricula, A::Matricula(matricula).trimmed());
    txtNome = CriaCaixaTexto(this, QStringLiteral("txtNome"), 50, nome);
    for (QLineEdit* e : {txtCodigo, txtNome}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    txtMatriculaInicial = CriaCaixaTexto(this, QStringLiteral("txtMatriculaInicial"), A::kLargMatricula);
    txtMatriculaFinal = CriaCaixaTexto(this, QStringLiteral("txtMatriculaFinal"), A::kLargMatricula, kFinalPadrao);
    chkSubstituir = new QCheckBox(QStringLiteral("Substitui as permissões na(s) Matrícula(s) destino"), this);
    chkSubstituir->setObjectName(QStringLiteral("chkSubstituir"));
    linhaEntrada({QStringLiteral("Matrícula Origem"), txtCodigo, {txtNome, 3}});
    linhaEntrada({QStringLiteral("Matrícula(s) Destino"), QStringLiteral("Inicial"), txtMatriculaInicial,
                  QStringLiteral("Final"), txtMatriculaFinal});
    linhaEntrada({{chkSubstituir, 5}});

    cmdIncluir = adicionaBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Copiar permissões de acesso a funções do sistema."));
    cmdFim()->setText(QStringLiteral("&Fim"));

    // Any code is a range end: Enter only moves on.
    const auto livre = [] { return Conferencia{}; };
    entrada(txtMatriculaInicial, QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"), livre,
            {txtMatriculaFinal});
    entrada(txtMatriculaFinal, QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas"), livre,
            {cmdIncluir, cmdFim()});
    for (QLineEdit* e : {txtMatriculaInicial, txtMatriculaFinal}) {
        aoSair(e, [e] { e->setText(e->text().replace(QLatin1Char('\''), QLatin1Char(' '))); });
        LigaTecla(e, Qt::Key_F2, [this, e] {
            AbreListaSelecao(ctx(), e, QStringLiteral("Selecione uma Matrícula"), autorizacoes::SqlUsuariosAtivos());
        });
    }
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabPerCop::cmdIncluir_Click);
    aoLimpar(
        [this] {
            txtMatriculaInicial->clear();
            txtMatriculaFinal->setText(kFinalPadrao);
            chkSubstituir->setChecked(false);
            cmdIncluir->setEnabled(true);
        },
        txtMatriculaInicial);
    setTabOrder(txtMatriculaInicial, txtMatriculaFinal);
    setTabOrder(txtMatriculaFinal, chkSubstituir);
    setTabOrder(chkSubstituir, cmdIncluir);
}

void frmTabPerCop::aoAtivar()
{
    if (!aberto_) {
        aberto_ = true;
        txtMatriculaInicial->setFocus();
    }
}

void frmTabPerCop::cmdIncluir_Click()
{
    const QString origem = txtCodigo->text();
    const QString inicial = txtMatriculaInicial->text(), final = txtMatriculaFinal->text();
    const bool substitui = chkSubstituir->isChecked();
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
    cmdIncluir->setEnabled(true);
    cmdFim()->setFocus();
}

} // namespace qor
