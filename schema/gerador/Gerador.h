#pragma once
// Deterministic generator of a coherent plant: the demo database people look at and the
// large benchmark database (escala > 1).

#include "platform/Db.h"
#include "schema/gerador/Planta.h"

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
    QString arquivoBanco;
    int escala = 1;
    bool recriar = false;
    // The function catalogue to write (the programs' menu tables live in the screen layer, so the
    // caller hands them over; see programs/qorgera/CatalogoMenus.h).
    QList<FuncaoCatalogo> catalogo;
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

// Writes the function catalogue (one transaction; codes padded to 8, texts to 80).
void GravaCatalogo(plat::BancoDados& bd, const QList<FuncaoCatalogo>& catalogo);

// Writes a connection file (kind SQLITE, decimal point ".") for a SQLite database.
void EscreveArquivoConexao(const QString& pasta, const QString& nomeArquivo, const QString& arquivoBanco);

// The demo users' passwords, as typed at the login.
inline const char* const kSenhaDemo = "DEMO2026";

} // namespace qor::gerador
