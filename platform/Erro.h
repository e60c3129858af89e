#pragma once
// The error object of the programs: a number, a description and a source, the way
// every handler tells failures apart. Data-access errors are mapped onto the numbers
// the handlers know (see Db.h); run-time errors of our own use their classic numbers.

#include <QString>
#include <exception>

namespace plat {

enum NumeroErro : int {
    ErroCapacidade = 7,          // a grid that cannot take more rows
    ErroArquivo = 53,            // file not found
    ErroTextoRecusado = 3001,    // a statement the connection's driver cannot carry: refused, nothing sent
    ErroSemRegistroAtual = 3021, // reading from an empty or exhausted result
    ErroChaveDuplicada = 3022,   // insert refused: the key exists
    ErroRegistroRelacionado = 3146, // delete refused: other rows refer to the record
    ErroExclusaoRelacionada = 3156,
    ErroRegistroBloqueado = 3158    // record locked by another user / lock timeout
};

class Erro : public std::exception {
public:
    Erro(int numero, QString descricao, QString origem = QString(), QString sql = QString())
        : numero_(numero), descricao_(std::move(descricao)), origem_(std::move(origem)), sql_(std::move(sql)),
          texto_(descricao_.toUtf8()) {}

    int numero() const noexcept { return numero_; }
    const QString& descricao() const noexcept { return descricao_; }
    const QString& origem() const noexcept { return origem_; }
    // The statement that failed, when the error comes from the database.
    const QString& sql() const noexcept { return sql_; }
    const char* what() const noexcept override { return texto_.constData(); }

private:
    int numero_;
    QString descricao_;
    QString origem_;
    QString sql_;
    QByteArray texto_;
};

} // namespace plat
