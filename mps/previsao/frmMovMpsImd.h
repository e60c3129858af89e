#pragma once
// "Importação de Previsão de Vendas" (menu 1.4.1): a delimited text file of products and the
// quantities of the six months after the current one becomes sales forecast rows, each on the
// first production day of its month (PrevisaoVendas.h); every line's outcome is listed under
// "Ocorrências de Processamento". "Limpar Previsão de &Vendas" deletes the company's forecast
// still to be firmed.

#include "common/formas/EscolhaArquivo.h"
#include "common/quadro/FormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgDelimitador = u"Simbolo delimitador deverá ser informado"_s;
inline const QString kPerguntaExcluiPrevisao =
    u"A Previsão de Vendas a firmar será excluida. \n\rConfirma ? \n\r "_s;

class frmMovMpsImd : public FormBase {
    Q_OBJECT
public:
    explicit frmMovMpsImd(Contexto& c, QWidget* pai = nullptr);

    ListasArquivo* listas;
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

    bool mostraPasta(const QString& pasta) { return listas->mostraPasta(pasta); }
    void File1_dblclick(QListWidgetItem* item) { listas->File1_dblclick(item); }
    void UpdateStatus(const QString& texto) { listas->UpdateStatus(texto); }

    void cmdProcessar_Click();
    void cmdLimparArq_Click();
    void cmdLimpar_Click();

private:
    void processa();
};

} // namespace qor
