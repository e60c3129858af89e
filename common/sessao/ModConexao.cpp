#include "common/sessao/ModConexao.h"

#include "common/base/Configuracao.h"
#include "common/base/Dialeto.h"
#include "common/base/Embaralha.h"
#include "common/base/LeituraArquivo.h"
#include "common/sessao/MostraErro.h"
#include "common/sessao/VersaoBanco.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "platform/StringConexao.h"
#include "platform/Mensagens.h"
#include "platform/Processos.h"
#include "common/base/TextoOps.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QRegularExpression>
#include <QSysInfo>

#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Yields to the message loop between the steps of the start-up so the screen repaints.
void Cede() { QCoreApplication::processEvents(); }

QString Coluna(const QString& linha, int inicio, int largura) { return linha.mid(inicio - 1, largura); }

} // namespace

LinhaComando LeLinhaComando(const QString& linha)
{
    LinhaComando l;
    l.arquivoConexao = Coluna(linha, 1, 20);
    l.empresa = Coluna(linha, 21, 2);
    l.senha = Coluna(linha, 23, 8);
    l.matricula = Pad(Coluna(linha, 31, 15), 15);
    return l;
}

QString MontaLinhaComando(const QString& arquivo, const QString& empresa, const QString& senha, const QString& matricula)
{
    QString s = senha;
    s.replace(QLatin1Char('\''), QLatin1Char(' '));
    return Pad(arquivo, 20) + empresa.rightJustified(2, QLatin1Char('0'), true) + Pad(s.toUpper(), 8) + Pad(matricula, 15);
}

ArquivoConexao InterpretaArquivoConexao(const QByteArray& conteudo)
{
    ArquivoConexao a;
    // Single-byte text of the workstation's code page: Latin-1 here.
    const QString texto = QString::fromLatin1(conteudo);
    if (texto.isEmpty())
        return a;
    a.vazio = false;
    const QStringList linhas = texto.split(QRegularExpression(u"\r\n|\n|\r"_s));
    for (const QString& linha : linhas) {
        // Each line is read as comma-delimited items; leading blanks of an item are dropped.
        const QStringList itens = linha.split(QLatin1Char(','));
        for (QString item : itens) {
            int i = 0;
            while (i < item.size() && item.at(i) == QLatin1Char(' '))
                ++i;
            item = item.mid(i);
            const int igual = item.indexOf(QLatin1Char('='));
            if (igual < 0)
                continue; // not a setting
            const QString chave = item.left(igual);
            const QString valor = item.mid(igual + 1);
            const QString claro = EmbaralhaTexto(valor, valor.size(), 2);
            if (chave == QLatin1String("Servidor de Dados SQL"))
                a.tipoBanco = claro;
            else if (chave == u"String de Conexão"_s)
                a.stringConexao = claro;
            else if (chave == QLatin1String("Separador Decimal"))
                a.sepDecimal = claro;
        }
    }
    return a;
}

ArquivoConexao LeArquivoConexao(const QString& caminho)
{
    // No more than the bound is read: a path that is no regular file or a larger file is invalid.
    const std::optional<QByteArray> conteudo = LeArquivoPequeno(caminho, kMaiorArquivoConexao);
    return conteudo ? InterpretaArquivoConexao(*conteudo) : ArquivoConexao{};
}

namespace {

// A name part made safe for a file name.
QString ParteNome(QString texto)
{
    for (QChar& ch : texto)
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('.') || ch == QLatin1Char('-') || ch == QLatin1Char('_')))
            ch = QLatin1Char('_');
    return texto;
}

} // namespace

QString ArquivoTravaInstancia(const QString& codigoAplicacao, const QString& pastaReserva)
{
    // The home folder may be shared by the workstations: the name carries this one's.
    const QString nome = codigoAplicacao.trimmed().toLower() + QLatin1Char('.') + ParteNome(QSysInfo::machineHostName());
    const QString pasta = plat::PastaPrivadaConta();
    if (!pasta.isEmpty())
        return QDir(pasta).filePath(nome + u".instancia.lock"_s);
    if (pastaReserva.isEmpty())
        return QString();
    // A folder other accounts share: the name carries the account too.
    return QDir(pastaReserva).filePath(QLatin1Char('.') + nome + QLatin1Char('.') + plat::ContaUsuario() +
                                       u".instancia.lock"_s);
}

Instancia VerificaInstancia(const QString& codigoAplicacao, const QString& pastaReserva)
{
    // One lock file per program and account, held for the life of the process. A lock file
    // whose process is gone (its number names no running copy of a program) is stale: QLockFile
    // removes it and takes the lock; age alone never makes a lock stale.
    static std::map<QString, std::unique_ptr<QLockFile>> travas;
    const QString arquivo = ArquivoTravaInstancia(codigoAplicacao, pastaReserva);
    if (arquivo.isEmpty())
        return Instancia::SemTrava;
    if (travas.count(arquivo))
        return Instancia::Unica;
    auto lf = std::make_unique<QLockFile>(arquivo);
    lf->setStaleLockTime(0);
    if (!lf->tryLock(0))
        // Held by a live copy; any other failure (a folder that cannot be written, a file
        // that cannot be made) leaves the program without a lock.
        return lf->error() == QLockFile::LockFailedError ? Instancia::OutraAtiva : Instancia::SemTrava;
    travas.emplace(arquivo, std::move(lf));
    return Instancia::Unica;
}

bool OutraInstanciaAtiva(const QString& codigoAplicacao, const QString& pastaReserva)
{
    return VerificaInstancia(codigoAplicacao, pastaReserva) == Instancia::OutraAtiva;
}

QString PastaReservaTrava(const Contexto& c)
{
    const QString driver = plat::AtributoConexao(c.gStringConexao, u"DRIVER"_s);
    const QString arquivo = plat::AtributoConexao(c.gStringConexao, u"DATABASE"_s);
    if (driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive) && !arquivo.isEmpty() &&
        arquivo != QLatin1String(":memory:") && !arquivo.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QFileInfo(arquivo).absolutePath();
    return c.pastaPrograma;
}

QString MensagemSemTrava(const ProgramaInfo& p, const QString& pastaReserva)
{
    const QString arquivo = ArquivoTravaInstancia(p.codigoAplicacao, pastaReserva);
    return u"Não foi possível criar a trava que impede "_s + p.nomeProduto +
           u" de ser executado duas vezes nesta estação: "_s +
           (arquivo.isEmpty() ? u"a conta não tem pasta própria (XDG_RUNTIME_DIR ou uma pasta pessoal só dela)."_s
                              : u"o arquivo "_s + arquivo + u" não pôde ser gravado."_s);
}

bool SenhaConfere(Contexto& c, const QString& matricula, const QString& senhaDigitada)
{
    auto rs = c.bd().consulta(u"SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = "_s +
                              SqlTexto(matricula, 15) + QLatin1Char(' '));
    if (rs.eof())
        return false;
    QString digitada = senhaDigitada;
    digitada.replace(QLatin1Char('\''), QLatin1Char(' '));
    digitada = Pad(digitada.toUpper(), 8);
    const QString cifrada = CifraSenha(digitada, u"1"_s, ChaveCifraSenha(c.pastaPrograma), c.gTipoBanco);
    return cifrada.trimmed() == rs.texto(u"AMATR_SENHA"_s).trimmed();
}

bool CarregaParametros(Contexto& c)
{
    try {
        const QString substr = FuncaoSubstr(c);
        QString sql = u"SELECT ATABS_DESCRICAO AS NOME, "_s;
        sql += QLatin1Char(' ') + substr + u"(GRLATABS.ATABS_DESC_ABREV, 9, 8) As UNIDADE, "_s;
        sql += QLatin1Char(' ') + substr + u"(ATABS_DESC_ABREV,1,1) AS TIPO, "_s;
        sql += QLatin1Char(' ') + substr + u"(ATABS_DESC_ABREV,2,5) AS CODIGO "_s;
        sql += u" FROM GRLATABS, GRLAMATR "_s;
        sql += u" WHERE ATABS_TABELA = 'PDRA' "_s;
        sql += u"  AND  ATABS_CODIGO_ALFA = 'PARAM-SIS      ' "_s;
        sql += u"  AND  AMATR_MATRICULA = "_s + SqlTexto(c.gMatricula) + u" "_s;
        sql += u"  AND  AMATR_STS_ATIVA = 'S' "_s;
        {
            auto rs = c.bd().consulta(sql);
            if (rs.eof()) {
                plat::MsgBox(kMsgParametrosConexao);
                return false;
            }
            c.gNomeEmpresa = SemBrancosFim(rs.texto(u"NOME"_s));
            c.gTipoParamSis = rs.texto(u"TIPO"_s);
            c.gCodigoParamSis = rs.texto(u"CODIGO"_s);
            c.gUnidade = rs.texto(u"UNIDADE"_s);
        }
        Cede();
        {
            auto rs = c.bd().consulta(u"SELECT MATRICULA FROM AUTORIZAMATRS WHERE CODIGOEMP = "_s +
                                      SqlTexto(c.gEmpresa) + u" AND MATRICULA = "_s + SqlTexto(c.gMatricula) +
                                      u" "_s);
            c.gPermissaoAtiva = !rs.eof();
        }
        {
            auto rs = c.bd().consulta(u"SELECT AMBTELAS FROM PARAMPAMB WHERE USUARIO = "_s +
                                      SqlTexto(c.gMatricula) + u" "_s);
            c.gAmbTelas = rs.eof() ? u"S"_s : rs.texto(u"AMBTELAS"_s);
        }
        {
            auto rs = c.bd().consulta(u"SELECT RESAJUSTADA FROM PARAMPAMBMR WHERE USUARIO = "_s +
                                      SqlTexto(c.gMatricula) + u" AND MODULO = "_s +
                                      SqlTexto(c.programa.codigoAplicacao, 15) + u" "_s);
            c.gResAjustada = rs.eof() ? u"S"_s : rs.texto(u"RESAJUSTADA"_s);
        }
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroSemRegistroAtual)
            return true;
        MostraErro(c, e, u"Erro verificação permissão de acesso"_s);
        // At start-up no window is open yet: the program cannot go on.
        return false;
    }
}

void LiberaBloqueios(Contexto& c)
{
    try {
        // The session rows recorded beside them go too.
        const auto doModulo = [&](const QString& p) -> QString {
            return u" WHERE "_s + p + u"MATRICULA = "_s + SqlTexto(c.gMatricula) +
                   u" AND "_s + p + u"PROGRAMA LIKE "_s +
                   SqlTexto(u"QORP"_s + c.programa.codigoModulo() + QLatin1Char('%')) + u" "_s;
        };
        plat::Transacao t(c.bd());
        c.bd().executa(SqlDelete(c, u"GRLALOCK"_s) + doModulo(u"ALOCK_"_s));
        c.bd().executa(u"DELETE FROM SESSAOBLOQUEIO"_s + doModulo(QString()));
        t.confirma();
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado)
            plat::MsgBox(kMsgRegistroBloqueado, plat::Botoes::Ok, plat::Icone::Exclamacao);
        else if (e.numero() != plat::ErroSemRegistroAtual)
            MostraErro(c, e);
    }
}

bool TemPermissao(Contexto& c, const QString& funcao)
{
    if (!c.gPermissaoAtiva)
        return true;
    auto rs = c.bd().consulta(u"SELECT Funcao FROM AUTORIZAMATRS WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa) +
                              u" "_s + u" AND MATRICULA = "_s + SqlTexto(c.gMatricula, 15) +
                              u" AND FUNCAO = "_s + SqlTexto(funcao, 8));
    return !rs.eof();
}

void VerificaPermissao(Contexto& c, const QString& funcao, QAction* objeto)
{
    bool pode = false;
    try {
        pode = TemPermissao(c, funcao);
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            MostraErro(c, e, u"Erro verificação permissão de acesso a função"_s);
    }
    if (objeto) {
        objeto->setVisible(pode);
        objeto->setEnabled(pode);
    }
    Cede();
}

bool Main(Contexto& c, const QString& linha)
{
    if (!linha.isEmpty()) {
        const LinhaComando l = LeLinhaComando(linha);
        c.gMatricula = l.matricula;
        c.gEmpresa = l.empresa;
        c.gArquivoConexao = l.arquivoConexao;
        c.gSenha = l.senha;
        const QString caminho = QDir(c.pastaPrograma).filePath(l.arquivoConexao.trimmed());
        ArquivoConexao a;
        try {
            a = LeArquivoConexao(caminho);
        } catch (const plat::Erro& e) {
            MostraErro(c, e, u"Arquivo de conexão não encontrado: "_s + l.arquivoConexao.trimmed());
            return false;
        }
        if (a.vazio) {
            plat::MsgBox(u"Arquivo inválido"_s);
        } else {
            c.gTipoBanco = a.tipoBanco;
            c.gStringConexao = a.stringConexao;
            c.gSepDecimal = a.sepDecimal;
        }
    }
    Cede();

    const QString reserva = PastaReservaTrava(c);
    switch (VerificaInstancia(c.programa.codigoAplicacao, reserva)) {
    case Instancia::Unica:
        break;
    case Instancia::OutraAtiva:
        plat::MsgBox(c.programa.nomeProduto + u" já esta sendo executado em outra janela."_s, plat::Botoes::Ok,
                     plat::Icone::Exclamacao);
        return false;
    case Instancia::SemTrava:
        plat::MsgBox(MensagemSemTrava(c.programa, reserva), plat::Botoes::Ok, plat::Icone::Exclamacao);
        return false;
    }

    if (c.gStringConexao.trimmed().isEmpty()) {
        plat::MsgBox(u"O programa deve ser iniciado pelo QorP. "_s + kMsgParametrosConexao, plat::Botoes::Ok,
                     plat::Icone::Exclamacao);
        return false;
    }
    try {
        c.gBancoDados = plat::BancoDados::abre(c.gStringConexao, OpcoesAberturaBanco(c.pastaPrograma));
        // A program's session, where a user waits on each read: on PostgreSQL its statements run
        // without parallel workers. A screen's reads touch a few thousand pages; starting workers
        // for them costs more than it saves, and on a busy server a worker's start stalls the read
        // for seconds (the production situation of a month's forecast on the scale-100 plant:
        // 0.6-1.2 s without workers; with them as much, but one run in three 5-6 s). The
        // utilities that rebuild or fill a database keep the server's setting.
        if (Tipo(c) == TipoBanco::Postgresql)
            c.bd().executa(u"SET max_parallel_workers_per_gather = 0"_s);
    } catch (const plat::Erro& e) {
        MostraErro(c, e, u"Erro na abertura do banco de dados"_s);
        return false;
    }
    if (!VersaoBancoAceita(c))
        return false;
    Cede();

    // The line carries the password as typed: a user is accepted only with the right one.
    try {
        if (!SenhaConfere(c, c.gMatricula, c.gSenha)) {
            plat::MsgBox(kMsgParametrosConexao);
            return false;
        }
    } catch (const plat::Erro& e) {
        MostraErro(c, e, u"Erro verificação permissão de acesso"_s);
        return false;
    }

    if (!CarregaParametros(c))
        return false;
    Cede();
    LiberaBloqueios(c);
    Cede();
    return true;
}

} // namespace qor
