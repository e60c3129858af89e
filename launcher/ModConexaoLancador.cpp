/*
 * Takes the launcher from the choice of a connection file to the start of a module program, with
 * the password change and the connection-file checks beside that path. AplicaLinhaRetorno or
 * AbreConexao fills the connection fields of the shared Lancador context, and AbreConexao leaves
 * an open, version-checked database there. Login checks the form of the password, loads the
 * company data and hands over to VerificaLogin, which stores the user in the same context.
 * IniciaModulo builds the line for the module program from these fields, so it needs a successful
 * login first.
 */
#include "launcher/ModConexaoLancador.h"

#include "common/base/ArquivoConexao.h"
#include "common/base/Configuracao.h"
#include "common/base/Dialeto.h"
#include "common/base/Embaralha.h"
#include "common/base/LinhaRetorno.h"
#include "common/sessao/VersaoBanco.h"
#include "common/sessao/ModConexao.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "platform/StringConexao.h"
#include "platform/Mensagens.h"
#include "platform/Processos.h"
#include "common/base/TextoOps.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace qor::lancador {

namespace {

const QString kAlfabeto = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890"_s;
const QString kLetras = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
const QString kTentativasExcedidas = u"Usuário não autorizado, número de tentativas excedido."_s;
const QString kInstalacaoIncorreta =
    u"Função não está instalada corretamente, verifique e corrija antes de tentar novamente"_s;

bool TipoXXXXXX(const Contexto& c) { return c.gTipoBanco == QLatin1String("XXXXXX"); }

QDate Hoje(const Lancador& l) { return l.dataServidor ? l.dataServidor() : DataServidor(l.c).date(); }

// An error without a handler of its own: its number and description, and the launcher ends.
void ErroFatal(const plat::Erro& e, const QString& titulo = QString())
{
    // Only the message is shown here; the caller must still return its own end value, such as
    // Escolha::Encerra or false. Without a title the box has the critical icon, with one the
    // exclamation icon.
    plat::MsgBox(QString::number(e.numero()) + QLatin1Char(' ') + e.descricao(), plat::Botoes::Ok,
                 titulo.isEmpty() ? plat::Icone::Critico : plat::Icone::Exclamacao, titulo);
}

void Aviso(const QString& texto) { plat::MsgBox(texto, plat::Botoes::Ok, plat::Icone::Exclamacao); }

} // namespace

const std::array<Modulo, kTotalModulos>& Modulos()
{
    // The position in this array links buttons and programs: VerificaPermissaoBotoes fills
    // botoes[i] from entry i, and IniciaModulo takes the same position as its index. Changing the
    // order here shifts both.
    static const std::array<Modulo, kTotalModulos> m = {{
        {"cmdMps", "1", "qormps"},
        {"cmdCrp", "2", "qorcrp"},
        {"cmdSfc", "3", "qorsfc"},
        {"cmdSlP", "4", "qorslp"},
        {"cmdUti", "9", "qortab"},
    }};
    return m;
}

ProgramaInfo InfoLancador()
{
    ProgramaInfo p;
    p.codigoAplicacao = u"QORP"_s;
    p.nomeProduto = u"QorP"_s;
    p.nomePrograma = u"QorP"_s;
    return p;
}

QString LegendaJanela(const ProgramaInfo& p)
{
    return p.nomeProduto + u" - Versão "_s + QString::number(p.versaoMaior) + QLatin1Char('.') +
           QString::number(p.versaoMenor) + u" Rev. "_s + QString::number(p.revisao);
}

QString LegendaLogin(const ProgramaInfo& p)
{
    return p.nomeProduto + QLatin1Char(' ') + QString::number(p.versaoMaior) + QLatin1Char('.') +
           QString::number(p.versaoMenor) + u" Rev. "_s + QString::number(p.revisao);
}

QString TiraApostrofo(QString texto)
{
    texto.replace(QLatin1Char('\''), QLatin1Char(' '));
    return texto;
}

// The cut to 8 comes before the padding: "ab'1" becomes "AB 1" plus four blanks. The apostrophe
// keeps its place as a blank, which SenhaInvalida refuses inside a password.
QString NormalizaSenha(const QString& texto) { return Pad(TiraApostrofo(texto.left(8)).toUpper(), 8); }

// ---- Start and connection choice ----------------------------------------------------------------

QString RecusaLinhaRetorno(const LinhaDeInicio& l)
{
    const LinhaRetorno r = LeLinhaRetorno(l.linha);
    // A password can also sit in the connection string, under either attribute name. The "*" then
    // fills the password argument, so the refusal applies even when the password field is empty.
    const bool naString = plat::TemAtributoConexao(r.stringConexao, u"PWD"_s) ||
                          plat::TemAtributoConexao(r.stringConexao, u"Password"_s);
    return RecusaLinhaDeInicio(l, naString ? u"*"_s : r.senha);
}

void AplicaLinhaRetorno(Lancador& l, const QString& linha)
{
    // An empty line leaves the state untouched. Any other line sets inicioRetorno, after which
    // AbreConexao uses the fields taken here and does not read the chosen file.
    if (linha.isEmpty())
        return;
    const LinhaRetorno r = LeLinhaRetorno(linha);
    l.inicioRetorno = true;
    l.c.gStringConexao = r.stringConexao;
    l.c.gArquivoConexao = r.arquivoConexao;
    l.c.gEmpresa = r.empresa;
    l.c.gMatricula = r.matricula;
    l.matriculaRetorno = r.matricula;
    l.c.gTipoBanco = r.tipoBanco;
    l.c.gSepDecimal = r.sepDecimal;
    l.c.gSenha = r.senha;
}

// Needs gStringConexao from AplicaLinhaRetorno. The open database stays in the context, where
// AbreConexao finds it and does not open it again. bancoAberto is not set here; AbreConexao does
// that once the version is accepted.
bool AbreBancoRetorno(Lancador& l)
{
    try {
        l.c.gBancoDados = plat::BancoDados::abre(l.c.gStringConexao, OpcoesAberturaBanco(l.c.pastaPrograma));
        return true;
    } catch (const plat::Erro& e) {
        ErroFatal(e);
        return false;
    }
}

QStringList ArquivosConexao(const QString& pasta)
{
    // Name filters of QDir ignore letter case: DEMO.INI and demo.ini alike.
    return QDir(pasta).entryList({u"*.ini"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Codes 65 to 122 are left to the search by letter. Enter (13), space (32) and the digits (48 to
// 57) therefore open the file, while "A" (65) does not.
bool TeclaAbreArquivo(int codigo) { return codigo <= 64 || codigo > 122; }

int ProcuraArquivoPorTecla(const QStringList& arquivos, int codigo)
{
    if (arquivos.isEmpty())
        return -1;
    // With ALFA.INI and DEMO.INI, key "B" (66) finds nothing for B and C, then matches D and
    // returns 1. Key "E" runs up to "Z" without a match and returns the last index, also 1.
    // Capitals stop at "Z" and higher codes at "z", so the search stays within one alphabet.
    const int limite = codigo <= 'Z' ? 'Z' : 'z';
    for (int k = codigo; k <= limite; ++k) {
        const QChar inicial = QChar(k).toUpper();
        for (int i = 0; i < arquivos.size(); ++i)
            if (!arquivos.at(i).isEmpty() && arquivos.at(i).at(0).toUpper() == inicial)
                return i;
    }
    return int(arquivos.size()) - 1;
}

QString CodigoAcessoEditor(const QString& pastaPrograma)
{
    return ConfiguracaoInstalacao(pastaPrograma, u"CodigoAcessoEditor"_s, u"WZKT"_s);
}

Escolha AbreConexao(Lancador& l, const QString& arquivo, const std::function<void(const QString&)>& dica)
{
    Contexto& c = l.c;
    if (arquivo.trimmed().isEmpty()) {
        Aviso(u"É necessário selecionar uma conexão."_s);
        return Escolha::SemSelecao;
    }
    // After a return start the context already holds the connection fields, so `arquivo` only has
    // to be non-blank and its content is not read.
    if (!l.inicioRetorno) {
        c.gArquivoConexao = arquivo;
        ArquivoConexao a;
        try {
            a = LeArquivoConexao(QDir(c.pastaPrograma).filePath(arquivo));
        } catch (const plat::Erro& e) {
            ErroFatal(e);
            return Escolha::Encerra;
        }
        if (a.vazio)
            plat::MsgBox(u"Arquivo inválido"_s);
        c.gTipoBanco = a.tipoBanco;
        c.gStringConexao = a.stringConexao;
        c.gSepDecimal = a.sepDecimal;
        if (dica)
            dica(u"Conectando ao Servidor de Banco de Dados "_s + c.gTipoBanco + u". Aguarde..."_s);
    } else if (dica) {
        dica(u"Carregando programa. Aguarde..."_s);
    }
    if (c.gStringConexao.trimmed().isEmpty()) {
        plat::MsgBox(u"Arquivo inválido"_s);
        return Escolha::Invalida;
    }
    // The access code stands in the connection string's place, so it must be caught before abre
    // receives it as one.
    if (c.gStringConexao.trimmed() == CodigoAcessoEditor(c.pastaPrograma))
        return Escolha::Configuracao;
    if (!c.gBancoDados) {
        try {
            c.gBancoDados = plat::BancoDados::abre(c.gStringConexao, OpcoesAberturaBanco(c.pastaPrograma));
        } catch (const plat::Erro& e) {
            ErroFatal(e);
            return Escolha::Encerra;
        }
    }
    // A database of another schema version is closed again before anyone logs in.
    if (!VersaoBancoAceita(c)) {
        c.gBancoDados.reset();
        return Escolha::Invalida;
    }
    l.bancoAberto = true;
    l.conexaoEscolhida = true;
    return Escolha::Aberta;
}

// ---- Login ---------------------------------------------------------------------------------------

bool SenhaInvalida(const Contexto& c, const QString& texto)
{
    if (texto.trimmed().isEmpty()) {
        Aviso(u"Senha não cadastrada. Favor cadastrar a sua senha."_s);
        return true;
    }
    // Blanks at the end are padding and do not count, but a blank elsewhere is not in kAlfabeto:
    // "AB 12" plus padding is cut to "AB 12" and refused. The text keeps at least one character,
    // because blank text has already returned, so s.at(0) below is valid.
    QString s = texto;
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    bool valida = true;
    for (const QChar ch : s)
        if (!kAlfabeto.contains(ch))
            valida = false;
    if (TipoXXXXXX(c) && !kLetras.contains(s.at(0)))
        valida = false;
    if (!valida) {
        Aviso(u"Verifique a senha digitada."_s);
        return true;
    }
    return false;
}

// Runs twice in a login: Login passes the name as typed, VerificaLogin passes it padded to 15, and
// the second run overwrites the results of the first. The company query has to come first, because
// the next one filters by gEmpresa.
bool CarregaParametrosLogin(Lancador& l, const QString& nome)
{
    Contexto& c = l.c;
    if (!c.gBancoDados) {
        Aviso(u"É necessario selecionar uma conexão."_s);
        return false;
    }
    try {
        {
            // The two tables have no join condition: GRLAMATR only tests that the user exists and
            // is active, while the values come from the PARAM-SIS row. The company code is
            // characters 7 and 8 of the abbreviated text, so "ABCDEF01" gives "01".
            const QString sql = u"SELECT ATABS_DESCRICAO AS NOME, "_s + FuncaoSubstr(c) +
                                u"(ATABS_DESC_ABREV,7,2) AS EMPRESA "_s +
                                u" FROM GRLATABS, GRLAMATR "_s +
                                u" WHERE ATABS_TABELA = 'PDRA' "_s +
                                u"  AND  ATABS_CODIGO_ALFA = 'PARAM-SIS      ' "_s +
                                u"  AND  AMATR_MATRICULA = "_s + SqlTexto(nome, 15) +
                                u"  AND  AMATR_STS_ATIVA = 'S' "_s;
            auto rs = c.bd().consulta(sql);
            if (rs.eof()) {
                plat::MsgBox(kMsgParametrosConexao);
                return false;
            }
            c.gNomeEmpresa = SemBrancosFim(rs.texto(u"NOME"_s));
            c.gEmpresa = rs.texto(u"EMPRESA"_s);
        }
        {
            auto rs = c.bd().consulta(u"SELECT MATRICULA FROM AUTORIZAMATRS WHERE CODIGOEMP = "_s +
                                      SqlTexto(c.gEmpresa) + u" AND MATRICULA = "_s + SqlTexto(nome) +
                                      u" "_s);
            c.gPermissaoAtiva = !rs.eof();
        }
        {
            auto rs = c.bd().consulta(u"SELECT RESAJUSTADA FROM PARAMPAMBMR WHERE USUARIO = "_s +
                                      SqlTexto(nome, 15) + u" AND MODULO = "_s +
                                      SqlTexto(c.programa.codigoAplicacao, 15) + u" "_s);
            c.gResAjustada = rs.eof() ? u"S"_s : rs.texto(u"RESAJUSTADA"_s);
        }
        return true;
    } catch (const plat::Erro& e) {
        // A missing current record counts as success; what was loaded before the error stays in
        // the context.
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        ErroFatal(e, u"Erro Fatal"_s);
        return false;
    }
}

bool SenhaExpirada(const QString& renova, const QDate& hoje)
{
    if (renova == QLatin1String("00000000"))
        return true;
    const QDate d = QDate::fromString(renova.left(8), u"yyyyMMdd"_s);
    if (!d.isValid())
        return true; // no readable date of the last change: the password must be renewed
    // addMonths stops at the last day of a shorter month: a change on 20240131 gives 20240430, so
    // 30 April still passes and 1 May is expired.
    return hoje > d.addMonths(3);
}

ResultadoLogin Login(Lancador& l, const QString& nome, const QString& senha)
{
    ResultadoLogin r;
    r.nome = nome;
    r.senha = NormalizaSenha(senha);
    // The form check runs before any query and does not touch l.tentativas, so a malformed
    // password costs no attempt.
    if (SenhaInvalida(l.c, r.senha)) {
        r.fim = ResultadoLogin::Recusada;
        r.focoNaSenha = true;
        return r;
    }
    if (!CarregaParametrosLogin(l, nome)) {
        r.fim = ResultadoLogin::Encerra;
        return r;
    }
    return VerificaLogin(l, nome, r.senha);
}

// The user and password enter the context only after the password, expiry and parameter checks
// have passed, so a failure before that leaves gMatricula and gSenha as they were. The company
// data must already be loaded, because a blank gNomeEmpresa counts as a failure.
ResultadoLogin VerificaLogin(Lancador& l, const QString& nome, const QString& senha)
{
    Contexto& c = l.c;
    ResultadoLogin r;
    r.nome = nome;
    r.senha = senha;
    const auto excedido = [&] {
        plat::MsgBox(kTentativasExcedidas, plat::Botoes::Ok, plat::Icone::Critico, u"Sinto muito!!!"_s);
        r.fim = ResultadoLogin::Encerra;
        return r;
    };
    // Counts one failure and prepares the boxes: the password is emptied, the name only on
    // request. With tentativas at 2, the next failure makes it 3, so the warning is followed by
    // the exceeded message and the result changes from Falha to Encerra.
    const auto falha = [&](const QString& mensagem, bool esvaziaNome) {
        Aviso(mensagem);
        r.senha.clear();
        if (esvaziaNome)
            r.nome.clear();
        r.fim = ResultadoLogin::Falha;
        if (++l.tentativas >= 3)
            return excedido();
        return r;
    };

    if (l.tentativas > 2)
        return excedido();
    if (nome.trimmed().isEmpty())
        return falha(u"Nome não pode estar em branco"_s, false);
    if (c.gNomeEmpresa.trimmed().isEmpty())
        return falha(u"Empresa inválida"_s, true);
    r.nome = Pad(nome, 15);
    r.senha = NormalizaSenha(senha);

    QString matricula;
    try {
        auto rs = c.bd().consulta(u"SELECT AMATR_MATRICULA, AMATR_SENHA, AMATR_RENOVA FROM GRLAMATR "_s +
                                  u" WHERE AMATR_MATRICULA = "_s + SqlTexto(r.nome) +
                                  u"   AND AMATR_STS_ATIVA = 'S' "_s);
        // The user code is compared again character by character, so a row that the database
        // matched more loosely, for example ignoring letter case, is refused.
        if (rs.eof() || Pad(rs.texto(u"AMATR_MATRICULA"_s), 15) != r.nome)
            return falha(u"Usuário não cadastrado ou inativo"_s, true);
        // The typed password is enciphered and compared with the stored text, which is not
        // deciphered here. Both sides are trimmed, so blanks at the ends, such as column padding,
        // make no difference.
        const QString cifrada =
            Pad(CifraSenha(r.senha, u"1"_s, ChaveCifraSenha(c.pastaPrograma), c.gTipoBanco), 8).trimmed();
        if (r.senha.trimmed().isEmpty() || cifrada != rs.texto(u"AMATR_SENHA"_s).trimmed())
            return falha(u"Senha inválida do usuário "_s, true);
        // Expiry is tested only once the password has proved right. It counts as an attempt like
        // the other failures, but the name stays in its box.
        if (SenhaExpirada(rs.texto(u"AMATR_RENOVA"_s), Hoje(l)))
            return falha(u"Senha expirou e deverá ser alterada "_s, false);
        matricula = rs.texto(u"AMATR_MATRICULA"_s);
    } catch (const plat::Erro& e) {
        MostraErro(c, e);
        r.fim = ResultadoLogin::Encerra;
        return r;
    }

    if (!CarregaParametrosLogin(l, r.nome)) {
        r.fim = ResultadoLogin::Encerra;
        return r;
    }
    c.gMatricula = Pad(matricula, 15);
    c.gSenha = r.senha;
    if (!VerificaPermissaoBotoes(l, r.botoes)) {
        r.fim = ResultadoLogin::Encerra;
        return r;
    }
    r.fim = ResultadoLogin::Sucesso;
    return r;
}

bool VerificaPermissaoBotoes(Lancador& l, Botoes& botoes)
{
    try {
        // If a missing current record cuts the loop short, the remaining entries keep the caller's
        // values. ResultadoLogin starts them as false, so those buttons stay off.
        for (int i = 0; i < kTotalModulos; ++i)
            botoes[i] = TemPermissao(l.c, QString::fromLatin1(Modulos()[i].funcao));
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        ErroFatal(e, u"Erro Fatal"_s);
        return false;
    }
}

// `indice` must be 0 to 4, since at() throws beyond that. The database is closed before the
// program is looked for, so after a failed start there is no open connection to go back to.
bool IniciaModulo(Lancador& l, int indice)
{
    Contexto& c = l.c;
    l.bancoAberto = false;
    c.gBancoDados.reset();
    l.linhaComando = MontaLinhaComando(c.gArquivoConexao, c.gEmpresa, c.gSenha, c.gMatricula);
    const QString programa = QDir(c.pastaPrograma).filePath(QString::fromLatin1(Modulos().at(indice).arquivo));
    if (!QFileInfo::exists(programa)) {
        MostraErro(c, plat::Erro(plat::ErroArquivo, u"File not found: "_s + programa, c.programa.nomeProduto),
                   kInstalacaoIncorreta);
        return false;
    }
    // The line goes on the program's standard input, never on its visible command line.
    if (!plat::IniciaProgramaComEntrada(programa, {u"--linha-stdin"_s}, (l.linhaComando + QLatin1Char('\n')).toUtf8())) {
        MostraErro(c, plat::Erro(75, u"Path/File access error: "_s + programa, c.programa.nomeProduto));
        return false;
    }
    return true;
}

// ---- Password change ---------------------------------------------------------------------------------

SenhaAtual VerificaSenhaAtual(Lancador& l, const QString& matricula, const QString& senhaAtual)
{
    Contexto& c = l.c;
    try {
        auto rs = c.bd().consulta(u"SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = "_s +
                                  SqlTexto(matricula, 15) + u" "_s);
        if (rs.eof()) {
            Aviso(u"Matrícula não cadastrada, verifique e corrija."_s);
            return SenhaAtual::NaoCadastrada;
        }
        // Works the other way round from VerificaLogin: the stored text is deciphered with mode
        // "2" and compared in clear. Both sides are padded to 8, so a short password still
        // matches. A mismatch does not raise l.tentativas.
        const QString clara =
            Pad(CifraSenha(rs.texto(u"AMATR_SENHA"_s), u"2"_s, ChaveCifraSenha(c.pastaPrograma),
                           c.gTipoBanco),
                8);
        if (clara != NormalizaSenha(senhaAtual)) {
            Aviso(u"Senha atual não confere"_s);
            return SenhaAtual::NaoConfere;
        }
        return SenhaAtual::Confere;
    } catch (const plat::Erro& e) {
        MostraErro(c, e);
        return SenhaAtual::Erro;
    }
}

ResultadoNovaSenha ValidaNovaSenha(const Contexto& c, const QString& nova, const QString& atual)
{
    ResultadoNovaSenha r;
    const QString s = NormalizaSenha(nova);
    // Padding must not count as length: "abc12" is normalised to "ABC12" plus three blanks, and
    // trimming gives 5.
    if (s.trimmed().size() < 8) {
        plat::MsgBox(u"A senha deverá ser de 8 posições."_s);
        return r;
    }
    bool letra = false, digito = false;
    for (const QChar ch : s) {
        letra = letra || kLetras.contains(ch);
        digito = digito || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    }
    if (!letra) {
        plat::MsgBox(u"A senha deverá pelo menos um caráter alfabético."_s);
        return r;
    }
    if (!digito) {
        plat::MsgBox(u"A senha deverá pelo menos um caráter numérico."_s);
        return r;
    }
    if (TipoXXXXXX(c) && !kLetras.contains(s.at(0))) {
        plat::MsgBox(u"A primeira posição deverá ser alfabética e maiúscula."_s);
        return r;
    }
    // Catches what the tests above let through, such as "AB CD123": eight long, with letters and
    // digits, but with a blank inside. SenhaInvalida shows its own message first, then this one
    // follows.
    if (SenhaInvalida(c, s)) {
        Aviso(u"Senha inválida, favor informe a senha de oito(8) posições usando "
                             "(ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890)"_s);
        return r;
    }
    if (s == NormalizaSenha(atual)) {
        plat::MsgBox(u"A nova senha deverá ser diferente a atual, verifique e corrija"_s);
        r.esvazia = true;
        return r;
    }
    r.aceita = true;
    return r;
}

Gravacao GravaNovaSenha(Lancador& l, const QString& matricula, const QString& nova)
{
    Contexto& c = l.c;
    // Uses mode "1" with the same key and database type as VerificaLogin; another combination
    // would store a text that the login cannot match. The date below has the form SenhaExpirada
    // parses, so the three months start anew.
    const QString cifrada =
        Pad(CifraSenha(NormalizaSenha(nova), u"1"_s, ChaveCifraSenha(c.pastaPrograma), c.gTipoBanco), 8);
    const QString hoje = Hoje(l).toString(u"yyyyMMdd"_s);
    try {
        c.bd().executa(u"UPDATE GRLAMATR SET AMATR_SENHA = "_s + SqlTexto(cifrada) +
                       u", AMATR_RENOVA = "_s + SqlTexto(hoje) + u" WHERE AMATR_MATRICULA = "_s +
                       SqlTexto(matricula, 15));
        return Gravacao::Gravada;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado) {
            Aviso(kMsgRegistroBloqueado);
            return Gravacao::Bloqueada;
        }
        MostraErro(c, e);
        return Gravacao::Erro;
    }
}

// ---- Connection-file editor --------------------------------------------------------------------------

CampoConfiguracao ValidaConfiguracao(const QString& servidor, const QString& conexao, const QString& indicativo)
{
    const struct {
        const QString& valor;
        CampoConfiguracao campo;
        QString mensagem;
    } campos[] = {
        {servidor, CampoConfiguracao::Servidor, u"Informe o Nome Comercial do Banco de Dados."_s},
        {conexao, CampoConfiguracao::Conexao, u"Informe o string de conexão para o Banco de Dados"_s},
        {indicativo, CampoConfiguracao::Indicativo, u"Informe o símbolo de separação decimal do Banco de Dados."_s},
    };
    // Two passes report an empty value before a comma: with servidor "A,B" and a blank conexao,
    // the answer is Conexao, not Servidor.
    for (const auto& f : campos)
        if (f.valor.trimmed().isEmpty()) {
            plat::MsgBox(f.mensagem);
            return f.campo;
        }
    // The file is read item by item at commas: a comma would cut the value short.
    for (const auto& f : campos)
        if (f.valor.contains(QLatin1Char(','))) {
            plat::MsgBox(u"O valor não pode conter vírgula, verifique e corrija."_s);
            return f.campo;
        }
    return CampoConfiguracao::Nenhum;
}

void EscreveConfiguracao(const QString& caminho, const QString& servidor, const QString& conexao, const QString& indicativo)
{
    // Nothing is checked here, so ValidaConfiguracao has to accept the values first.
    GravaArquivoConexao(caminho, servidor, conexao, indicativo, u"frmConfiguração"_s);
}

} // namespace qor::lancador
