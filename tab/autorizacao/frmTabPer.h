#pragma once
// "Cadastro de Autorizações" (menu 9.1.2): the grants of one user in the company. The grid
// follows the user field at every keystroke; Enter in the user field checks the user (active
// users only may receive grants), in the function field reads the grant. "&Excluir" and
// "&Excluir Todas" do not check the user, so an inactive user's grants can go. A user left
// without grants is unrestricted from the next start of a program. The rows are written by
// tab/autorizacao/ModAutorizacoes.

#include "common/quadro/FormEntrada.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class Grade;

class frmTabPer : public FormEntrada {
    Q_OBJECT
public:
    explicit frmTabPer(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* txtMatricula = nullptr;
    QLineEdit* txtFuncao = nullptr;
    QLineEdit* txtDescricao = nullptr;
    QLabel* lblMatricula = nullptr;
    QLabel* lblFuncao = nullptr;
    QLabel* lblNomeUsuario = nullptr;
    Grade* grdconsulta = nullptr;
    QPushButton* cmdCopia = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdExcluirT = nullptr;
    QPushButton* cmdAlterar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    Conferencia confereUsuario();
    // verificando: the check before a write (the typed remark stays).
    Conferencia confereFuncao(bool verificando);
    void carregaGrade();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdExcluirT_Click();
    void cmdLimpar_Click();
    void grdconsulta_Click(int coluna);
    void grdconsulta_DblClick(int linha);

private:
    enum class Acao { Incluir, Alterar };
    // The write of Incluir and Alterar, and of the two deletions: the entry forms' write path.
    void grava(Acao acao);
    void exclui(const std::function<QString(Contexto&)>& exclusao, const PerguntaGravacao& pergunta = {});
    // After a write that ran or was refused: the focus back on the user.
    void depoisDeGravar(Gravacao g);
    void botoesDoUsuario(bool sim);
    // The steps of building the form.
    void criaCampos();
    void criaGrade();
    void criaBotoes();
    void declaraEntradas();
    void ligaListas(Contexto& c);
    void ligaEscritasEGrade();
    void ligaFocoDosCampos();
    void ligaCopia();

    bool ordemAscendente_ = false;
    bool ignoraMudanca_ = false;
};

} // namespace qor
