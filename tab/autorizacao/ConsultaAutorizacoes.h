#pragma once
// Who holds which grant: the rows of AUTORIZAMATRS in ranges of companies, users and function
// codes, each with the user's name, the company's short name and the catalogue's description
// and module (a blank one for a code outside the catalogue). Grants of a user missing from
// GRLAMATR or of a company missing from VIEWEMPRESAS are not listed; the user's active flag is
// not looked at. The range ends are compared as given (apostrophes turned into blanks and
// padded to the column's width by the caller's check).

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>

namespace qor::autorizacoes {

inline constexpr int kLargEmpresa = 2;

struct FaixasAutorizacoes {
    QString empresaInicial, empresaFinal;
    QString matriculaInicial, matriculaFinal;
    QString funcaoInicial, funcaoFinal;
};

struct AutorizacaoListada {
    QString matricula;   // as stored (15)
    QString nome;        // without trailing blanks
    QString empresa;     // as stored (2)
    QString nomeEmpresa; // without trailing blanks
    QString funcao;      // as stored (8)
    QString descricao;   // the catalogue's, with its "&"; blank outside the catalogue
    QString modulo;      // without trailing blanks
    QString observacao;  // without trailing blanks
    QString dataAtual;   // "YYYYMMDD"; empty when none
    QString matrAtual;   // without trailing blanks
};

// Whether any grant lies in the ranges (whatever its user and company).
bool ExisteAutorizacao(Contexto& c, const FaixasAutorizacoes& f);
// The listed grants by user, company and function code (exposed for tests).
QString SqlAutorizacoes(const FaixasAutorizacoes& f);
QVector<AutorizacaoListada> LeAutorizacoes(Contexto& c, const FaixasAutorizacoes& f);

// The pick lists (CODIGO, NOME): companies, active users, the catalogue.
QString SqlEmpresas();
QString SqlUsuariosAtivos();
QString SqlFuncoesCatalogo();

} // namespace qor::autorizacoes
