#pragma once
// "Consulta e-mails Enviados/Recebidos": the messages the user queued and those addressed to
// him (ConsultaEmail.h) by period, kind and patterns; a double-click opens the body in the
// viewer or, on an attachment, the attachment with the desktop's opener; "&Imprimir" prints
// the list.

#include "common/email/ConsultaEmail.h"
#include "common/quadro/FormConsulta.h"

class QCheckBox;

namespace qor {

class frmConEMLGer : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConEMLGer(Contexto& c, QWidget* pai = nullptr);

    QCheckBox* chkEnviadas;
    QCheckBox* chkRecebidas;

    bool validaConsultaEmail();
    email::FiltroEmail filtro() const;
    // The stored key of a grid row (for the body).
    email::ChaveEmail chave(int linha) const;
    void ordena(int coluna);
    // Double-click: an attachment cell opens the file, any other cell the body.
    void abre(int linha, int coluna);
    // Opens an attachment path as shown in the grid; false (with its message) when it is no
    // existing file.
    bool abreAnexo(const QString& caminho);

protected:
    void executaConsulta() override;
    void imprime() override;
    void limpaFiltros() override;

private:
    // The report: its title, filter line, column titles and the lines of a grid row.
    QString tituloRelatorio() const;
    QString filtroRelatorio() const;
    QStringList titulosRelatorio() const;
    QStringList linhasRelatorio(int linha) const;
    QString titulos(int coluna) const;
    bool alterna_ = false;
    QString email_;
    bool enviadasAoConsultar_ = true, recebidasAoConsultar_ = true;
};

} // namespace qor
