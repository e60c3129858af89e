#pragma once
// The planning permissions of a company and unit:
// - PROCGERAOP: the item procedences whose items may receive production orders from the
//   master schedule (one row per procedence, with an observation, the date and the user);
// - PermStatusP: per planning function ("ESTQ " stock, "ESTQV" virtual stock, "VNDPR"
//   forecast sales) the sales-order instalment statuses it counts (document "PED").
// A function's set of statuses is written whole or not at all (one transaction): the planning
// library never sees a function with part of its set. A key taken by another user between the
// check and the insert comes back as Existente, nothing written. Database errors (a lock,
// refused deletes) are thrown after the rollback.

#include "common/base/Contexto.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qor::permissoes {

using namespace Qt::Literals::StringLiterals;

enum class Resultado { Gravado, Existente };

// ---- Procedences ---------------------------------------------------------------------------

inline constexpr int kLargObservacao = 30;

struct Permissao {
    QString procedencia;
    QString observacao; // without trailing blanks
};

// The description of a procedence of GRLAPROC; none when it is not registered.
std::optional<QString> DescricaoProcedencia(Contexto& c, const QString& codigo);
std::optional<Permissao> BuscaPermissao(Contexto& c, const QString& codigo);
// The permission after (proxima) or before the code, in procedence order; none at the end.
std::optional<Permissao> PermissaoVizinha(Contexto& c, const QString& codigo, bool proxima);
Resultado IncluiPermissao(Contexto& c, const QString& codigo, const QString& observacao, const QDate& hoje);
void AlteraPermissao(Contexto& c, const QString& codigo, const QString& observacao, const QDate& hoje);
void ExcluiPermissao(Contexto& c, const QString& codigo);

struct LinhaPermissao {
    QString procedencia, descricao, observacao, usuario;
    QDate data;
};
QList<LinhaPermissao> Permissoes(Contexto& c);
// Pick lists: every procedence (F2), the procedences allowed (F3).
QString SqlProcedencias();
QString SqlProcedenciasPermitidas(Contexto& c);

// ---- Sales-order statuses per function -----------------------------------------------------

inline const QString kDocumentoPedido = u"PED"_s;
// The functions in list order: code and name.
inline const QStringList kCodigosFuncao{u"ESTQ "_s, u"ESTQV"_s, u"VNDPR"_s};
inline const QStringList kNomesFuncao{u"Estoque"_s, u"Estoque Virtual"_s,
                                      u"Vendas Previstas"_s};
// The statuses in box order: " " Novo, "L" Liberado, "S" Suspenso.
inline const QStringList kStatus{u" "_s, u"L"_s, u"S"_s};

// The stored statuses of a function (in status order).
QStringList StatusDaFuncao(Contexto& c, const QString& funcao);
// The function with rows after (proxima) or before the code; none at the end.
std::optional<QString> FuncaoVizinha(Contexto& c, const QString& funcao, bool proxima);
// Writes the set of a function that has none (Existente, nothing written, when rows were
// stored meanwhile); an empty set writes nothing.
Resultado IncluiStatus(Contexto& c, const QString& funcao, const QStringList& status, const QDate& hoje);
// Replaces the set of a function (an empty set removes it).
void SubstituiStatus(Contexto& c, const QString& funcao, const QStringList& status, const QDate& hoje);

struct LinhaStatus {
    QString funcao, status, usuario;
    QDate data;
};
QList<LinhaStatus> StatusGravados(Contexto& c);

} // namespace qor::permissoes
