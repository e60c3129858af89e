#pragma once
// The standard error box and the messages the handlers share.

#include "common/base/Contexto.h"
#include "platform/Erro.h"

#include <QString>

namespace qor {

inline const QString kMsgRegistroBloqueado = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");
inline const QString kMsgExcedeCapacidadeConsulta = QStringLiteral(
    "Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros");
inline const QString kMsgExcedeCapacidadeLista = QStringLiteral(
    "Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");
inline const QString kMsgNaoPodeExcluir = QStringLiteral("Não pode ser excluído, há registros associados a ele.");
inline const QString kMsgParametrosConexao = QStringLiteral("Verifique parâmetros de conexão e permissão de acesso.");

// Text of the standard error box (without showing it).
QString TextoErro(const QString& formAtual, const plat::Erro& erro, const QString& contexto);

// Shows the standard error box (OK only, no icon, the program's title) and returns its text.
QString MostraErro(const Contexto& c, const plat::Erro& erro, const QString& contexto = QString());

// Whether an error is a delete refused because other rows refer to the record.
inline bool ErroExclusaoRecusada(const plat::Erro& e)
{
    return e.numero() == plat::ErroRegistroRelacionado || e.numero() == plat::ErroExclusaoRelacionada;
}

} // namespace qor
