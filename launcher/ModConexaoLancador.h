#pragma once
// The launcher's own start-up module: the return line of a module program, the connection
// files of the program folder, the opening of the chosen connection, the login against the
// user table, the program buttons a user may use and the start of a module program; also
// the checks of the password change and of the connection-file editor.
//
// Plain functions over the launcher's state; they show their messages through plat::MsgBox
// and tell the windows what to do next (which boxes to empty, whether the launcher ends).

#include "common/base/Contexto.h"
#include "common/sessao/Programa.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace qor::lancador {

// A module program the launcher starts, with the function code of its button.
struct Modulo {
    const char* botao;   // cmdMps, cmdCrp, cmdSfc, cmdSlP, cmdUti
    const char* funcao;  // "1", "2", "3", "4", "9"
    const char* arquivo; // program file in the launcher's folder
};
inline constexpr int kTotalModulos = 5;
const std::array<Modulo, kTotalModulos>& Modulos();
using Botoes = std::array<bool, kTotalModulos>;

ProgramaInfo InfoLancador();

struct Lancador {
    Contexto c;
    bool conexaoEscolhida = false; // a connection was chosen and its database opened
    bool bancoAberto = false;      // the launcher opened the database and closes it at the end
    bool inicioRetorno = false;    // started by a module program's "Voltar"
    int tentativas = 0;            // failed login checks of this run; never reset
    QString matriculaRetorno;      // user code of the return line
    QString linhaComando;          // the line handed to the module program
    // The current date of the login's expiry check and of a password change: the server's
    // (DataServidor) unless set (tests).
    std::function<QDate()> dataServidor;
};

// Texts of the window captions.
QString LegendaJanela(const ProgramaInfo& p); // "QorP - Versão 2.4 Rev. 4"
QString LegendaLogin(const ProgramaInfo& p);  // "QorP 2.4 Rev. 4"

// Apostrophes become blanks.
QString TiraApostrofo(QString texto);
// A typed password as the checks see it: apostrophes as blanks, first 8 characters, upper
// case, padded with blanks to 8.
QString NormalizaSenha(const QString& texto);

// ---- Start and connection choice ----------------------------------------------------------

// A return line given as arguments is refused when it carries a password (its password field,
// or one in its connection string): the refusal's text, or nothing.
QString RecusaLinhaRetorno(const LinhaDeInicio& l);
// Takes the fields of a module program's return line into the context.
void AplicaLinhaRetorno(Lancador& l, const QString& linha);
// Opens the database of the return line. False (after the message) when the launcher must end.
bool AbreBancoRetorno(Lancador& l);

// The connection files of a folder (*.INI in any letter case), in name order.
QStringList ArquivosConexao(const QString& pasta);
// A key on the file list: true when it opens the selected file.
bool TeclaAbreArquivo(int codigo);
// The file a letter key selects: the first whose name begins with that character, else with
// the next character, ..., up to "Z" (or "z"); else the last file. -1 for an empty list.
int ProcuraArquivoPorTecla(const QStringList& arquivos, int codigo);

// The editor's access code of the installation (a connection file whose connection string
// is this code opens the connection-file editor instead of a database).
QString CodigoAcessoEditor(const QString& pastaPrograma);

enum class Escolha {
    SemSelecao,   // no file selected: warned, nothing else
    Invalida,     // no connection string: warned, the list stays available
    Configuracao, // the access code: only the editor is enabled
    Aberta,       // the database is open, the login fields are enabled
    Encerra       // the file or the database could not be opened: the launcher ends
};
// Opens the chosen connection file (program folder) and its database. `dica` shows the
// waiting hint before the database is opened.
Escolha AbreConexao(Lancador& l, const QString& arquivo, const std::function<void(const QString&)>& dica = {});

// ---- Login -----------------------------------------------------------------------------------

// The form check of a password; true (after its message) when it is refused.
bool SenhaInvalida(const Contexto& c, const QString& texto);

// Company and switches for the user code typed. False (after its message) when the launcher
// must end.
bool CarregaParametrosLogin(Lancador& l, const QString& nome);

struct ResultadoLogin {
    enum Fim { Recusada, Falha, Sucesso, Encerra } fim = Falha;
    QString nome;         // the boxes' new texts (normalised, or emptied by a failure)
    QString senha;
    bool focoNaSenha = false; // Recusada: the focus returns to the password box; else the name box
    Botoes botoes{};      // Sucesso: the enabled program buttons
};
// Enter in the password box: the form check, the parameter load and the login check.
ResultadoLogin Login(Lancador& l, const QString& nome, const QString& senha);
// The login check itself (counts failures; the third ends the launcher).
ResultadoLogin VerificaLogin(Lancador& l, const QString& nome, const QString& senha);

// Whether the renewal date "YYYYMMDD" asks for a new password on `hoje`: "00000000", an
// unreadable date, or more than three calendar months ago (the day that is exactly three
// months later still passes).
bool SenhaExpirada(const QString& renova, const QDate& hoje);

// Which program buttons the logged-in user may press. False (after its message) when the
// launcher must end.
bool VerificaPermissaoBotoes(Lancador& l, Botoes& botoes);

// Closes the database, builds the 45-column line and starts the module program from the
// launcher's folder with the line on its private channel. A failure shows the standard
// error box; the launcher ends in every case. False when the program could not be started.
bool IniciaModulo(Lancador& l, int indice);

// ---- Password change -------------------------------------------------------------------------

enum class SenhaAtual { Confere, NaoCadastrada, NaoConfere, Erro };
// The current password (normalised) against the stored one of the user.
SenhaAtual VerificaSenhaAtual(Lancador& l, const QString& matricula, const QString& senhaAtual);

struct ResultadoNovaSenha {
    bool aceita = false;
    bool esvazia = false; // equal to the current one: the box is emptied
};
// The rules of a new password (normalised), with their messages.
ResultadoNovaSenha ValidaNovaSenha(const Contexto& c, const QString& nova, const QString& atual);

enum class Gravacao { Gravada, Bloqueada, Erro };
// Stores the new password enciphered with the server's date as its renewal date.
Gravacao GravaNovaSenha(Lancador& l, const QString& matricula, const QString& nova);

// ---- Connection-file editor ------------------------------------------------------------------

enum class CampoConfiguracao { Nenhum, Servidor, Conexao, Indicativo };
// The three values must be filled (and hold no comma: the file is read at commas).
// Returns the first box that fails, after its message.
CampoConfiguracao ValidaConfiguracao(const QString& servidor, const QString& conexao, const QString& indicativo);
// Rewrites a connection file with exactly the three lines. Throws plat::Erro on failure.
// The file is written readable and writable by its owner only (an existing file's tighter mode
// is kept).
void EscreveConfiguracao(const QString& caminho, const QString& servidor, const QString& conexao, const QString& indicativo);

} // namespace qor::lancador
