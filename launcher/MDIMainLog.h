#pragma once
// The launcher's login window: the connection files of the program folder, the user code
// and password, the company after the login, one button per module program, the password
// change, the connection-file editor (menu "&Configurar") and help (menu "&?").

#include "common/quadro/FormBase.h"
#include "launcher/ModConexaoLancador.h"

#include <QPointer>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qor::lancador {

class frmAltSen;
class frmConfiguracao;

class MDIMainLog : public FormBase {
    Q_OBJECT
public:
    explicit MDIMainLog(Lancador& l, QWidget* pai = nullptr);
    ~MDIMainLog() override;

    Lancador& lancador() const { return l_; }

    // The file list got the focus: list the folder's files; none ends the launcher, exactly
    // one is opened; in a run started by a module program the login follows by itself.
    void focoNaLista();
    // Double-click, or a key that opens, on the file list.
    void abreArquivoSelecionado();
    // A key typed on the file list (its character code).
    void teclaNaLista(int codigo);
    // Enter in the password box: the login.
    void login();
    // A module button (0 cmdMps ... 4 cmdUti): starts the program; the launcher ends.
    void iniciaModulo(int indice);
    void alteraSenha();
    void configura();
    // Closes the window: the database is closed and the launcher ends.
    void encerra();
    bool encerrado() const { return encerrado_; }

    // Controls, by their names in the window.
    QListWidget* flConexao;
    QLabel* lblConexao;
    QLineEdit* txtNome;
    QLabel* lblNome;
    QLineEdit* txtSenha;
    QLabel* lblSenha;
    QPushButton* cmdAlterarSenha;
    QLabel* lblNomeEmpresa;
    QLabel* lblIdentificacao;
    std::array<QPushButton*, kTotalModulos> botoes{};
    QPushButton* cmdFim;
    QAction* mnuConfig;
    QAction* mnuAjuda;

    frmAltSen* janelaSenha() const { return altSen_; }
    frmConfiguracao* janelaConfiguracao() const { return configuracao_; }

protected:
    void aoAtivar() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void concluiLogin(const ResultadoLogin& r);
    void marcaVermelho(QLabel* rotulo);
    void mostraDica(const QString& dica);

    Lancador& l_;
    bool emFocoLista_ = false;
    bool encerrado_ = false;
    QPointer<frmAltSen> altSen_;
    QPointer<frmConfiguracao> configuracao_;
};

// The splash window shown while the launcher starts.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(const ProgramaInfo& p);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ProgramaInfo p_;
};

} // namespace qor::lancador
