#pragma once
// Deterministic generator of a coherent plant: the demo database people look at and the
// large benchmark database (escala > 1).

#include "platform/Db.h"
#include "tools/gerador/Planta.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qor::gerador {

// A row of the function catalogue (QORPMENUSEL), as a program's about box writes it from its
// menu table: the code, the caption, the menu object and the product name.
struct FuncaoCatalogo {
    QString funcao;
    QString descricao;
    QString nome;
    QString modulo;
};

struct Opcoes {
    QString arquivoBanco;   // a SQLite file to create, or
    QString stringConexao;  // an existing PostgreSQL database (ODBC connection string)
    int escala = 1;
    bool recriar = false;
    // The folder of the demo files (sample forecast file and the like; see Demonstracao.h),
    // written after the plant; empty: none.
    QString pastaDemo;
    // The function catalogue to write (the programs' menu tables live in the screen layer, so the
    // caller hands them over; see programs/qorgera/CatalogoMenus.h).
    QList<FuncaoCatalogo> catalogo;
};

// Creates the database with the schema and the plant. A SQLite file is written under a
// temporary name and put in place at the end; a PostgreSQL database gets everything in one
// transaction in the schema of the connection (the first of its search path). Returns false
// (and does nothing) when the file exists, or the schema already holds the tables, and
// recriar is false; with recriar the old file or the schema's objects go first.
bool GeraPlanta(const Opcoes& o);

// Writes the plant's rows into an open database that already holds the schema, dated
// relative to today.
void PreenchePlanta(plat::BancoDados& bd, int escala);
// The same for a given reference day (the same day always gives the same plant); returns the
// rows written per table.
ResumoPlanta PreenchePlanta(plat::BancoDados& bd, int escala, const QDate& hoje);

// Writes the function catalogue (one transaction; codes padded to 8, texts to 80).
void GravaCatalogo(plat::BancoDados& bd, const QList<FuncaoCatalogo>& catalogo);

// Writes a connection file (kind SQLITE, decimal point ".") for a SQLite database.
void EscreveArquivoConexao(const QString& pasta, const QString& nomeArquivo, const QString& arquivoBanco);
// Writes a connection file of a given kind and connection string (decimal point ".").
void EscreveArquivoConexao(const QString& pasta, const QString& nomeArquivo, const QString& tipoBanco,
                           const QString& stringConexao);

// The demo users' passwords, as typed at the login.
inline const char* const kSenhaDemo = "DEMO2026";

} // namespace qor::gerador
