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

namespace qor::lancador {

namespace {

const QString kAlfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
const QString kLetras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kTentativasExcedidas = QStringLiteral("Usuário não autorizado, número de tentativas excedido.");
const QString kInstalacaoIncorreta =
    QStringLiteral("Função não está instalada corretamente, verifique e corrija antes de tentar novamente");

bool TipoXXXXXX(const Contexto& c) { return c.gTipoBanco == QLatin1String("XXXXXX"); }

QDate Hoje(const Lancador& l) { return l.dataServidor ? l.dataServidor() : DataServidor(l.c).date(); }

// An error without a handler of its own: its number and description, and the launcher ends.
void ErroFatal(const plat::Erro& e, const QString& titulo = QString())
{
    plat::MsgBox(QString::number(e.numero()) + QLatin1Char(' ') + e.descricao(), plat::Botoes::Ok,
                 titulo.isEmpty() ? plat::Icone::Critico : plat::Icone::Exclamacao, titulo);
}

void Aviso(const QString& texto) { plat::MsgBox(texto, plat::Botoes::Ok, plat::Icone::Exclamacao); }

} // namespace

const std::array<Modulo, kTotalModulos>& Modulos()
{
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
    p.codigoAplicacao = QStringLiteral("QORP");
    p.nomeProduto = QStringLiteral("QorP");
    p.nomePrograma = QStringLiteral("QorP");
    return p;
}

QString LegendaJanela(const ProgramaInfo& p)
{
    return p.nomeProduto + QStringLiteral(" - Versão ") + QString::number(p.versaoMaior) + QLatin1Char('.') +
           QString::number(p.versaoMenor) + QStringLiteral(" Rev. ") + QString::number(p.revisao);
}

QString LegendaLogin(const ProgramaInfo& p)
{
    return p.nomeProduto + QLatin1Char(' ') + QString::number(p.versaoMaior) + QLatin1Char('.') +
           QString::number(p.versaoMenor) + QStringLiteral(" Rev. ") + QString::number(p.revisao);
}

QString TiraApostrofo(QString texto)
{
    texto.replace(QLatin1Char('\''), QLatin1Char(' '));
    return texto;
}

QString NormalizaSenha(const QString& texto) { return Pad(TiraApostrofo(texto.left(8)).toUpper(), 8); }

// ---- Start and connection choice ----------------------------------------------------------------

QString RecusaLinhaRetorno(const LinhaDeInicio& l)
{
    const LinhaRetorno r = LeLinhaRetorno(l.linha);
    const bool naString = plat::TemAtributoConexao(r.stringConexao, QStringLiteral("PWD")) ||
                          plat::TemAtributoConexao(r.stringConexao, QStringLiteral("Password"));
    return RecusaLinhaDeInicio(l, naString ? QStringLiteral("*") : r.senha);
}

void AplicaLinhaRetorno(Lancador& l, const QString& linha)
{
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
    return QDir(pasta).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool TeclaAbreArquivo(int codigo) { return codigo <= 64 || codigo > 122; }

int ProcuraArquivoPorTecla(const QStringList& arquivos, int codigo)
{
    if (arquivos.isEmpty())
        return -1;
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
    return ConfiguracaoInstalacao(pastaPrograma, QStringLiteral("CodigoAcessoEditor"), QStringLiteral("WZKT"));
}

Escolha AbreConexao(Lancador& l, const QString& arquivo, const std::function<void(const QString&)>& dica)
{
    Contexto& c = l.c;
    if (arquivo.trimmed().isEmpty()) {
        Aviso(QStringLiteral("É necessário selecionar uma conexão."));
        return Escolha::SemSelecao;
    }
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
            plat::MsgBox(QStringLiteral("Arquivo inválido"));
        c.gTipoBanco = a.tipoBanco;
        c.gStringConexao = a.stringConexao;
        c.gSepDecimal = a.sepDecimal;
        if (dica)
            dica(QStringLiteral("Conectando ao Servidor de Banco de Dados ") + c.gTipoBanco + QStringLiteral(". Aguarde..."));
    } else if (dica) {
        dica(QStringLiteral("Carregando programa. Aguarde..."));
    }
    if (c.gStringConexao.trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Arquivo inválido"));
        return Escolha::Invalida;
    }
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
        Aviso(QStringLiteral("Senha não cadastrada. Favor cadastrar a sua senha."));
        return true;
    }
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
        Aviso(QStringLiteral("Verifique a senha digitada."));
        return true;
    }
    return false;
}

bool CarregaParametrosLogin(Lancador& l, const QString& nome)
{
    Contexto& c = l.c;
    if (!c.gBancoDados) {
        Aviso(QStringLiteral("É necessario selecionar uma conexão."));
        return false;
    }
    try {
        {
            const QString sql = QStringLiteral("SELECT ATABS_DESCRICAO AS NOME, ") + FuncaoSubstr(c) +
                                QStringLiteral("(ATABS_DESC_ABREV,7,2) AS EMPRESA ") +
                                QStringLiteral(" FROM GRLATABS, GRLAMATR ") +
                                QStringLiteral(" WHERE ATABS_TABELA = 'PDRA' ") +
                                QStringLiteral("  AND  ATABS_CODIGO_ALFA = 'PARAM-SIS      ' ") +
                                QStringLiteral("  AND  AMATR_MATRICULA = ") + SqlTexto(nome, 15) +
                                QStringLiteral("  AND  AMATR_STS_ATIVA = 'S' ");
            auto rs = c.bd().consulta(sql);
            if (rs.eof()) {
                plat::MsgBox(kMsgParametrosConexao);
                return false;
            }
            c.gNomeEmpresa = SemBrancosFim(rs.texto(QStringLiteral("NOME")));
            c.gEmpresa = rs.texto(QStringLiteral("EMPRESA"));
        }
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT MATRICULA FROM AUTORIZAMATRS WHERE CODIGOEMP = ") +
                                      SqlTexto(c.gEmpresa) + QStringLiteral(" AND MATRICULA = ") + SqlTexto(nome) +
                                      QStringLiteral(" "));
            c.gPermissaoAtiva = !rs.eof();
        }
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT RESAJUSTADA FROM PARAMPAMBMR WHERE USUARIO = ") +
                                      SqlTexto(nome, 15) + QStringLiteral(" AND MODULO = ") +
                                      SqlTexto(c.programa.codigoAplicacao, 15) + QStringLiteral(" "));
            c.gResAjustada = rs.eof() ? QStringLiteral("S") : rs.texto(QStringLiteral("RESAJUSTADA"));
        }
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        ErroFatal(e, QStringLiteral("Erro Fatal"));
        return false;
    }
}

bool SenhaExpirada(const QString& renova, const QDate& hoje)
{
    if (renova == QLatin1String("00000000"))
        return true;
    const QDate d = QDate::fromString(renova.left(8), QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return true; // no readable date of the last change: the password must be renewed
    return hoje > d.addMonths(3);
}

ResultadoLogin Login(Lancador& l, const QString& nome, const QString& senha)
{
    ResultadoLogin r;
    r.nome = nome;
    r.senha = NormalizaSenha(senha);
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

ResultadoLogin VerificaLogin(Lancador& l, const QString& nome, const QString& senha)
{
    Contexto& c = l.c;
    ResultadoLogin r;
    r.nome = nome;
    r.senha = senha;
    const auto excedido = [&] {
        plat::MsgBox(kTentativasExcedidas, plat::Botoes::Ok, plat::Icone::Critico, QStringLiteral("Sinto muito!!!"));
        r.fim = ResultadoLogin::Encerra;
        return r;
    };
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
        return falha(QStringLiteral("Nome não pode estar em branco"), false);
    if (c.gNomeEmpresa.trimmed().isEmpty())
        return falha(QStringLiteral("Empresa inválida"), true);
    r.nome = Pad(nome, 15);
    r.senha = NormalizaSenha(senha);

    QString matricula;
    try {
        auto rs = c.bd().consulta(QStringLiteral("SELECT AMATR_MATRICULA, AMATR_SENHA, AMATR_RENOVA FROM GRLAMATR ") +
                                  QStringLiteral(" WHERE AMATR_MATRICULA = ") + SqlTexto(r.nome) +
                                  QStringLiteral("   AND AMATR_STS_ATIVA = 'S' "));
        if (rs.eof() || Pad(rs.texto(QStringLiteral("AMATR_MATRICULA")), 15) != r.nome)
            return falha(QStringLiteral("Usuário não cadastrado ou inativo"), true);
        const QString cifrada =
            Pad(CifraSenha(r.senha, QStringLiteral("1"), ChaveCifraSenha(c.pastaPrograma), c.gTipoBanco), 8).trimmed();
        if (r.senha.trimmed().isEmpty() || cifrada != rs.texto(QStringLiteral("AMATR_SENHA")).trimmed())
            return falha(QStringLiteral("Senha inválida do usuário "), true);
        if (SenhaExpirada(rs.texto(QStringLiteral("AMATR_RENOVA")), Hoje(l)))
            return falha(QStringLiteral("Senha expirou e deverá ser alterada "), false);
        matricula = rs.texto(QStringLiteral("AMATR_MATRICULA"));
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
        for (int i = 0; i < kTotalModulos; ++i)
            botoes[i] = TemPermissao(l.c, QString::fromLatin1(Modulos()[i].funcao));
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        ErroFatal(e, QStringLiteral("Erro Fatal"));
        return false;
    }
}

bool IniciaModulo(Lancador& l, int indice)
{
    Contexto& c = l.c;
    l.bancoAberto = false;
    c.gBancoDados.reset();
    l.linhaComando = MontaLinhaComando(c.gArquivoConexao, c.gEmpresa, c.gSenha, c.gMatricula);
    const QString programa = QDir(c.pastaPrograma).filePath(QString::fromLatin1(Modulos().at(indice).arquivo));
    if (!QFileInfo::exists(programa)) {
        MostraErro(c, plat::Erro(plat::ErroArquivo, QStringLiteral("File not found: ") + programa, c.programa.nomeProduto),
                   kInstalacaoIncorreta);
        return false;
    }
    // The line goes on the program's standard input, never on its visible command line.
    if (!plat::IniciaProgramaComEntrada(programa, {QStringLiteral("--linha-stdin")}, (l.linhaComando + QLatin1Char('\n')).toUtf8())) {
        MostraErro(c, plat::Erro(75, QStringLiteral("Path/File access error: ") + programa, c.programa.nomeProduto));
        return false;
    }
    return true;
}

// ---- Password change ---------------------------------------------------------------------------------

SenhaAtual VerificaSenhaAtual(Lancador& l, const QString& matricula, const QString& senhaAtual)
{
    Contexto& c = l.c;
    try {
        auto rs = c.bd().consulta(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                                  SqlTexto(matricula, 15) + QStringLiteral(" "));
        if (rs.eof()) {
            Aviso(QStringLiteral("Matrícula não cadastrada, verifique e corrija."));
            return SenhaAtual::NaoCadastrada;
        }
        const QString clara =
            Pad(CifraSenha(rs.texto(QStringLiteral("AMATR_SENHA")), QStringLiteral("2"), ChaveCifraSenha(c.pastaPrograma),
                           c.gTipoBanco),
                8);
        if (clara != NormalizaSenha(senhaAtual)) {
            Aviso(QStringLiteral("Senha atual não confere"));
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
    if (s.trimmed().size() < 8) {
        plat::MsgBox(QStringLiteral("A senha deverá ser de 8 posições."));
        return r;
    }
    bool letra = false, digito = false;
    for (const QChar ch : s) {
        letra = letra || kLetras.contains(ch);
        digito = digito || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    }
    if (!letra) {
        plat::MsgBox(QStringLiteral("A senha deverá pelo menos um caráter alfabético."));
        return r;
    }
    if (!digito) {
        plat::MsgBox(QStringLiteral("A senha deverá pelo menos um caráter numérico."));
        return r;
    }
    if (TipoXXXXXX(c) && !kLetras.contains(s.at(0))) {
        plat::MsgBox(QStringLiteral("A primeira posição deverá ser alfabética e maiúscula."));
        return r;
    }
    if (SenhaInvalida(c, s)) {
        Aviso(QStringLiteral("Senha inválida, favor informe a senha de oito(8) posições usando "
                             "(ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890)"));
        return r;
    }
    if (s == NormalizaSenha(atual)) {
        plat::MsgBox(QStringLiteral("A nova senha deverá ser diferente a atual, verifique e corrija"));
        r.esvazia = true;
        return r;
    }
    r.aceita = true;
    return r;
}

Gravacao GravaNovaSenha(Lancador& l, const QString& matricula, const QString& nova)
{
    Contexto& c = l.c;
    const QString cifrada =
        Pad(CifraSenha(NormalizaSenha(nova), QStringLiteral("1"), ChaveCifraSenha(c.pastaPrograma), c.gTipoBanco), 8);
    const QString hoje = Hoje(l).toString(QStringLiteral("yyyyMMdd"));
    try {
        c.bd().executa(QStringLiteral("UPDATE GRLAMATR SET AMATR_SENHA = ") + SqlTexto(cifrada) +
                       QStringLiteral(", AMATR_RENOVA = ") + SqlTexto(hoje) + QStringLiteral(" WHERE AMATR_MATRICULA = ") +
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
        {servidor, CampoConfiguracao::Servidor, QStringLiteral("Informe o Nome Comercial do Banco de Dados.")},
        {conexao, CampoConfiguracao::Conexao, QStringLiteral("Informe o string de conexão para o Banco de Dados")},
        {indicativo, CampoConfiguracao::Indicativo, QStringLiteral("Informe o símbolo de separação decimal do Banco de Dados.")},
    };
    for (const auto& f : campos)
        if (f.valor.trimmed().isEmpty()) {
            plat::MsgBox(f.mensagem);
            return f.campo;
        }
    // The file is read item by item at commas: a comma would cut the value short.
    for (const auto& f : campos)
        if (f.valor.contains(QLatin1Char(','))) {
            plat::MsgBox(QStringLiteral("O valor não pode conter vírgula, verifique e corrija."));
            return f.campo;
        }
    return CampoConfiguracao::Nenhum;
}

void EscreveConfiguracao(const QString& caminho, const QString& servidor, const QString& conexao, const QString& indicativo)
{
    GravaArquivoConexao(caminho, servidor, conexao, indicativo, QStringLiteral("frmConfiguração"));
}

} // namespace qor::lancador
