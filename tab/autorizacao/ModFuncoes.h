#pragma once
// The function catalogue QORPMENUSEL as the catalogue form keeps it by hand: the codes that
// permissions are granted on, with the menu caption, the menu control's name and the
// program. The about box of each program fills the same rows (common/formas/frmSobre).
//
// Codes are compared and written padded to 8, texts to 80, apostrophes turned into blanks
// (Limpo). Every write is one statement in a transaction of its own. A refusal comes back as
// a Resultado (the form shows its warning and the program goes on); database failures are
// thrown as plat::Erro.

#include "common/base/Contexto.h"

#include <QList>
#include <QString>
#include <optional>

namespace qor::funcoes {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargCodigo = 8;
inline constexpr int kLargTexto = 80;

// A typed text as stored: apostrophes become blanks, cut or padded to the width.
QString Limpo(const QString& valor, int largura);

struct Funcao {
    QString codigo;    // 8, as stored
    QString descricao; // without trailing blanks (menu captions keep their "&")
    QString nome;
    QString modulo;
};

// A description as the grid shows it: every "&" removed; `sublinhada` says whether one was.
QString DescricaoGrade(const QString& descricao, bool* sublinhada = nullptr);

inline const QString kMsgCodigoInvalido = u"Código de Função do Sistema inválido, verifique e corrija "_s;
inline const QString kMsgDescricaoBranca = u"Descrição inválida, não pode estar em branco"_s;
inline const QString kMsgComPermissoes =
    u"Código de Função do Sistema não pode ser excluído, há registros associados a ele"_s;
// A delete the database refuses for rows that refer to the code.
inline const QString kMsgCodigoComRegistros = u"Código não pode ser excluído, há registros associados a ele."_s;
inline const QString kMsgExistente = u"Código de Função do Sistema já cadastrado, verifique e corrija"_s;
inline const QString kMsgNaoEncontrada = u"Código de Função do Sistema não cadastrado, verifique e corrija"_s;

enum class Resultado {
    Gravado,
    Existente,     // include of a code that is stored: nothing written
    NaoEncontrada, // alter or delete of a code that is not stored: nothing written
    ComPermissoes  // delete of a code some user holds in any company: nothing deleted
};

// The catalogue in code order.
QList<Funcao> Catalogo(Contexto& c);
std::optional<Funcao> BuscaFuncao(Contexto& c, const QString& codigo);

Resultado IncluiFuncao(Contexto& c, const Funcao& f);
Resultado AlteraFuncao(Contexto& c, const Funcao& f);
Resultado ExcluiFuncao(Contexto& c, const QString& codigo);

// The code after (before) the given one in code order, wrapping around from the last to the
// first (the first to the last); none on an empty catalogue.
std::optional<Funcao> ProximaFuncao(Contexto& c, const QString& codigo);
std::optional<Funcao> FuncaoAnterior(Contexto& c, const QString& codigo);

} // namespace qor::funcoes
