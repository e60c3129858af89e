#pragma once
// The active connections: the rows of the connection registry (InfoConex, one per user and
// program, written by every main window) in a range of users and a range of application
// codes, each with the user's name, by user and the latest registration first. A registry row
// of a user missing from GRLAMATR is not listed. The range ends are compared as given
// (apostrophes turned into blanks and padded to 15 by the caller's check).

#include "common/base/Contexto.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace qor::conexoes {

inline constexpr int kLargCodigo = 15;

struct FaixasConexoes {
    QString matriculaInicial, matriculaFinal;
    QString aplicacaoInicial, aplicacaoFinal;
};

struct ConexaoListada {
    QString matricula; // as stored
    QString nome;      // as stored
    QString aplicacao; // as stored
    QString conexao;   // the station address as stored
    QDateTime data;    // the registration
};

// Whether any registry row lies in the ranges (whatever its user).
bool ExisteConexao(Contexto& c, const FaixasConexoes& f);
// The listed connections (exposed for tests).
QString SqlConexoes(const FaixasConexoes& f);
QVector<ConexaoListada> LeConexoes(Contexto& c, const FaixasConexoes& f);

// The pick lists (CODIGO, NOME): the users with a registry row, the applications in use.
QString SqlUsuariosConectados();
QString SqlAplicacoesEmUso();

} // namespace qor::conexoes
