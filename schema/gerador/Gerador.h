#pragma once
// Deterministic generator of a coherent plant: the demo database people look at and the
// large benchmark database (escala > 1).

#include "platform/Db.h"
#include "schema/gerador/Planta.h"

#include <QDate>

#include <QString>

namespace qor::gerador {

struct Opcoes {
    QString arquivoBanco;
    int escala = 1;
    bool recriar = false;
};

// Creates the database file with the schema and the plant. Returns false (and does nothing)
// when the file already exists and recriar is false.
bool GeraPlanta(const Opcoes& o);

// Writes the plant's rows into an open database that already holds the schema, dated
// relative to today.
void PreenchePlanta(plat::BancoDados& bd, int escala);
// The same for a given reference day (the same day always gives the same plant); returns the
// rows written per table.
ResumoPlanta PreenchePlanta(plat::BancoDados& bd, int escala, const QDate& hoje);

// Writes a connection file (kind SQLITE, decimal point ".") for a SQLite database.
void EscreveArquivoConexao(const QString& pasta, const QString& nomeArquivo, const QString& arquivoBanco);

// The demo users' passwords, as typed at the login.
inline const char* const kSenhaDemo = "DEMO2026";

} // namespace qor::gerador
