#pragma once
// "Códigos de Funções do Sistema" (menu 9.1.1): the function catalogue by hand. The code
// field's Enter reads the code (red label: checked; "&Incluir" for a new code, "&Alterar" and
// "&Excluir" for a stored one); the grid lists the whole catalogue and reloads whenever the
// code field gets the focus; "A&nterior"/"&Próximo" browse in code order, wrapping around.
// The rows are written by tab/autorizacao/ModFuncoes; the conventions of a table form
// (red label, write buttons off on the key's focus, hints, wrap-around, sort toggle) are
// FormTabela's.

#include "common/quadro/FormEntrada.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormTabela.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor {

class Grade;

class frmTabFun : public FormTabela {
    Q_OBJECT
public:
    explicit frmTabFun(Contexto& c, QWidget* pai = nullptr);

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtDescricao = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtModulo = nullptr;
    QLabel* lblCodigo = nullptr;
    QLabel* lblAviso = nullptr;
    Grade* grdconsulta = nullptr;
    QPushButton* cmdAnterior = nullptr;
    QPushButton* cmdProximo = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdAlterar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;

    // The code check (Enter in the code field); in checking mode the row is neither shown nor
    // the focus moved. False for a blank code (after its message).
    bool checaCodigo(bool verificando = false);
    Conferencia confereCodigo(bool verificando);
    void carregaGrade();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdProximo_Click();
    void cmdAnterior_Click();
    void cmdLimpar_Click();
    void grdconsulta_DblClick(int linha);

private:
    enum class Acao { Incluir, Alterar };
    // The write of Incluir and Alterar: the entry forms' write path.
    void grava(Acao acao);
    // After a write that ran or was refused: the focus back on the code.
    void depoisDeGravar(Gravacao g);
    bool validaGravacao();
    void focoNoCodigo();
    void mostra(const QString& codigo, const QString& descricao, const QString& nome, const QString& modulo);
};

} // namespace qor
