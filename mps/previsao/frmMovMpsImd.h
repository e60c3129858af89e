#pragma once
// "Importação de Previsão de Vendas" (menu 1.4.1): a delimited text file of products and the
// quantities of the six months after the current one becomes sales forecast rows, each on the
// first production day of its month (PrevisaoVendas.h); every line's outcome is listed under
// "Ocorrências de Processamento". "Limpar Previsão de &Vendas" deletes the company's forecast
// still to be firmed.

#include "common/quadro/FormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qor {

inline const QString kMsgSelecioneArquivo = QStringLiteral("Favor selecionar o arquivo a ser processado");
inline const QString kMsgDiretorioInvalido = QStringLiteral("Diretório inválido. Verifique e corrija");
inline const QString kMsgDelimitador = QStringLiteral("Simbolo delimitador deverá ser informado");
inline const QString kPerguntaExcluiPrevisao =
    QStringLiteral("A Previsão de Vendas a firmar será excluida. \n\rConfirma ? \n\r ");
inline const QString kMsgDispositivo = QStringLiteral("Dispositivo não esta pronto: ");

class frmMovMpsImd : public FormBase {
    Q_OBJECT
public:
    explicit frmMovMpsImd(Contexto& c, QWidget* pai = nullptr);

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QLabel* lblPasta;
    QLineEdit* txtDelimitador;
    QListWidget* lstOcorrencias;
    QPushButton* cmdLimparArq;
    QPushButton* cmdProcessar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;

    // The folder shown by the folder list and its files (*.TXT in any case); false when it
    // cannot be read (the error box said so).
    bool mostraPasta(const QString& pasta);
    const QString& pasta() const { return pasta_; }
    // A double-click on the file list: the file to import.
    void File1_dblclick(QListWidgetItem* item);
    const QString& arquivo() const { return arquivo_; }
    // One entry of the occurrence list.
    void UpdateStatus(const QString& texto);

    void cmdProcessar_Click();
    void cmdLimparArq_Click();
    void cmdLimpar_Click();

private:
    void processa();

    QString pasta_;
    QString arquivo_;
};

} // namespace qor
