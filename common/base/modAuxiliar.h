#pragma once
// SQL dialect literals, server time, number text for the screen and number reading, and small
// text routines shared by every screen. Plain functions over the connection context.

#include "common/base/Contexto.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qor {

// Date literal for the database kind from "DDMMYYYY". Throws plat::Erro (13, type mismatch)
// for a text that is no calendar date on the kinds that read it as a date.
QString SqlData(const Contexto& c, const QString& ddmmyyyy);
// Date-time literal from "DDMMYYYYHHMMSS".
QString SqlDataHora(const Contexto& c, const QString& ddmmyyyyhhmmss);

// Date and time of the database server; the workstation clock when the kind has none or
// the query fails. Never shows a message.
QDateTime DataServidor(const Contexto& c);

// Number text with 2, 3, 7 or 10 decimals in the connection's decimal convention, for what the
// user sees (screens, files); SQL takes SqlDecimal (Sql.h), which rounds the same way.
// Digits with one "," or "." are rounded half away from zero; anything else (a sign included)
// gives zero. An integer part wider than the field is written whole, never cut.
QString FormataDec2(const Contexto& c, const QVariant& valor);
QString FormataDec3(const Contexto& c, const QVariant& valor);
QString FormataDec7(const Contexto& c, const QVariant& valor);
QString FormataDec10(const Contexto& c, const QVariant& valor);

// A value read from the database (or typed) as a number in the connection's convention.
// Null and empty text give 0; a text the regional settings cannot read throws plat::Erro 13.
double ConverteNumero(const Contexto& c, const QVariant& valor);
// The same as a fixed-point currency value (4 decimals).
double ConverteMoeda(const Contexto& c, const QVariant& valor);
// A - B * Fix(A / B) on the decimal digits of A and B; B = 0 throws plat::Erro 11.
double RestoDecimal(double a, double b);

double FatorConversao(const Contexto& c, const QString& origem, const QString& destino);
QString UnidadesPlanejamento(const Contexto& c);
bool ProcedenciaTipoX(const Contexto& c, const QString& codigo);
bool ProcedenciaTipoF(const Contexto& c, const QString& codigo);

QString CodigoRelatorio(const Contexto& c, const QString& titulo);
QString NomeMes(const QDate& data);
QString ExpandeAnoData(QString& texto);
QString ExpandeAnoMes(QString& texto);
int PosicaoTexto(const QString& procurado, const QString& texto);
QString TiraCaracteresControle(QString& texto);
QString TiraAcentos(QString& texto);
QString DobraBarras(QString& texto);
QString DesdobraBarras(QString& texto);
bool DiretorioExiste(const QString& caminho);

} // namespace qor
