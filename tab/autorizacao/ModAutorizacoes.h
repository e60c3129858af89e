#pragma once
// The grants of AUTORIZAMATRS as the permission form keeps them: one user's grants in the
// company of the connection, listed with the catalogue's description and module (empty for a
// code outside the catalogue), included, altered, deleted one by one or all together.
//
// Every typed value reaches SQL through the literal builder, cleaned and padded first
// (user 15 in upper case, function 8, observation 30); the grid's list takes the user text as
// typed, cleaned the same way. Each write is one statement in a transaction of its own.
// Refusals come back as a Resultado; database failures are thrown as plat::Erro.

#include "common/base/Contexto.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace qor::autorizacoes {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargMatricula = 15;
inline constexpr int kLargFuncao = 8;
inline constexpr int kLargObservacao = 30;

// The user code as stored: apostrophes as blanks, upper case, padded to 15.
QString Matricula(const QString& digitada);
// A grant's date as read from the database, as "YYYYMMDD" (empty when none).
QString DataLida(const QVariant& v);

struct Autorizacao {
    QString funcao;     // 8, as stored
    QString descricao;  // the catalogue's, without trailing blanks; empty outside the catalogue
    QString observacao; // without trailing blanks
    QString dataAtual;  // "YYYYMMDD"
    QString matrAtual;  // without trailing blanks
    QString modulo;     // the catalogue's; empty outside it
};

inline const QString kMsgUsuarioInativo =
    u"Usuário não possui permissão para acessar o sistema, verifique e corrija"_s;
inline const QString kMsgExistente = u"Autorização já cadastrada, verifique e corrija"_s;
inline const QString kMsgNaoEncontrada = u"Autorização não cadastrada, verifique e corrija"_s;

enum class Resultado { Gravado, Existente, NaoEncontrada };

// The user's grants in the company of the connection, by function code.
QList<Autorizacao> Lista(Contexto& c, const QString& matriculaDigitada);
// The grid's statement for a user text (exposed for tests).
QString SqlLista(const Contexto& c, const QString& matriculaDigitada);
std::optional<Autorizacao> Busca(Contexto& c, const QString& matricula, const QString& funcao);
// Whether the user is active (GRLAMATR, AMATR_STS_ATIVA = 'S'), and the user's name (empty
// for an unknown code).
bool UsuarioAtivo(Contexto& c, const QString& matricula);
QString NomeUsuario(Contexto& c, const QString& matricula);

Resultado Inclui(Contexto& c, const QString& matricula, const QString& funcao, const QString& observacao);
Resultado Altera(Contexto& c, const QString& matricula, const QString& funcao, const QString& observacao);
Resultado Exclui(Contexto& c, const QString& matricula, const QString& funcao);
// Every grant of the user in the company; returns how many went.
int ExcluiTodas(Contexto& c, const QString& matricula);

// --- Copy of one user's grants to a range of users ----------------------------------------
inline const QString kMsgFaixaInvertida =
    u"Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."_s;
inline const QString kMsgSemUsuarios =
    u"Não existem usuários com permissão de acesso ao sistema no intervalo informado."_s;

// An end of the target range as compared: apostrophes as blanks, cut or padded to 15, the
// case as typed.
QString FaixaMatricula(const QString& digitada);

enum class Copia { Feita, FaixaInvertida, SemUsuarios };

// Gives the source's grants in the company to every active user from `inicial` to `final`
// (both ends included, compared as text) but the source, in code order, dated today and signed
// by the operator. Adding writes only the functions a target lacks, its own grants kept;
// replacing leaves each target exactly the source's. Each target is one transaction (its
// deletion and insertion together): a failure or a lock ends the copy there, that target as
// it was and the ones before it with their copy.
Copia CopiaAutorizacoes(Contexto& c, const QString& origem, const QString& inicial, const QString& final,
                        bool substitui);

} // namespace qor::autorizacoes
