#pragma once
// "Consulta Conexões Ativas" (menu 9.1.5): who is connected to which program, from the
// connection registry, for a range of users and a range of application codes. The user's code
// and name show on his first line only, the latest registration first; beside the filters
// the number of connections and of users. Ranges without any registry row are refused before
// the grid is touched; rows only of unknown users give "Sem movimento" with 0 and 0.

#include "common/quadro/FormConsulta.h"

class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConTabCon : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConTabCon(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"9.1.5-. Consulta conexões ativas"_s; }

    QLineEdit* txtMatriculaInicial = nullptr;
    QLineEdit* txtMatriculaFinal = nullptr;
    QLineEdit* txtFuncaoInicial = nullptr;
    QLineEdit* txtFuncaoFinal = nullptr;
    QLineEdit* lblTotalConexao = nullptr;
    QLineEdit* lblTotalUsuario = nullptr;

protected:
    void imprime() override;

private:
    int conexoes_ = 0;
    int usuarios_ = 0;
};

} // namespace qor
