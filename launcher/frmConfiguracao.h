#pragma once
// The connection-file editor: browse to a connection file, read its three values in clear,
// change them and rewrite the file scrambled.

#include "common/quadro/FormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qor::lancador {

class frmConfiguracao : public FormBase {
    Q_OBJECT
public:
    // Modal over the login window; deletes itself on closing.
    explicit frmConfiguracao(Contexto& c, QWidget* pai = nullptr);

    // The folder shown (its sub-folders in DirLocal, its *.ini files in FileLocal).
    QString pasta() const { return pasta_; }
    // Changes of drive and folder; false (after the error box) when the folder cannot be read.
    bool mudaDrive(const QString& drive);
    bool mudaPasta(const QString& pasta);
    // Double-click on a file: reads it into the three boxes.
    void leArquivo(const QString& nomeArquivo);
    // "&Altera": checks the three values and rewrites the file read last.
    void altera();
    const QString& arquivoConfiguracao() const { return arquivoConfiguracao_; }

    QComboBox* DriveLocal;
    QListWidget* DirLocal;
    QListWidget* FileLocal;
    QLineEdit* txtServidor;
    QLineEdit* txtConexao;
    QLineEdit* txtIndicativo;
    QPushButton* cmdAltera;
    QPushButton* cmdFim;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void aoAtivar() override;

private:
    QString pasta_;
    QString arquivoConfiguracao_;
    QLabel* lblPasta_;
};

} // namespace qor::lancador
