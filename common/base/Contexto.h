#pragma once
// The connection context: what every form and module of a program knows about its
// connection (database, user, company, unit, dialect, switches) and a few hand-over
// values between forms. One per program, filled at start-up.

#include "common/base/Falha.h"
#include "platform/Db.h"

#include <QString>
#include <memory>

namespace qor {

using namespace Qt::Literals::StringLiterals;

// Identity of a program, from its version information.
struct ProgramaInfo {
    QString codigoAplicacao; // "QORMPS", "QORSFC", ...; the launcher "QORP"
    QString nomeProduto;     // "QorP - Plano_Mestre", ...: captions, about box, second-instance message
    QString nomePrograma;    // "QorMps", ...: names the program's help document
    int versaoMaior = 2;
    int versaoMenor = 4;
    int revisao = 4;

    // Characters 4-6 of the application code: "MPS", "SFC", ...
    QString codigoModulo() const { return codigoAplicacao.mid(3, 3); }
};

struct Contexto {
    ProgramaInfo programa;
    QString pastaPrograma; // where the program, its connection files and its HELP folder lie

    std::unique_ptr<plat::BancoDados> gBancoDados; // also the workspace: begin, commit, roll back
    QString gStringConexao;
    QString gArquivoConexao; // 20 columns of the command line, with its trailing blanks
    QString gTipoBanco;
    QString gSepDecimal;
    QString gEmpresa;   // 2
    QString gSenha;     // 8; non-blank: started by the launcher
    QString gMatricula; // 15, blank-padded
    QString gNomeEmpresa;
    QString gUnidade; // 8
    QString gTipoParamSis;
    QString gCodigoParamSis;
    bool gPermissaoAtiva = false;
    QString gAmbTelas = u"S"_s;
    QString gResAjustada = u"S"_s;
    QString gFormAtual;
    QString gTituloFormAtual;
    QString gTituloConsulta;

    // Failures the domain code recorded and no screen has shown yet (see Falha.h). Recording one
    // is not a change of the connection, so the read-only routines may record too.
    mutable Falhas falhas;

    plat::BancoDados& bd() const { return *gBancoDados; }
};

} // namespace qor
