#include "platform/Processos.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <spawn.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace plat {

namespace {

Interceptador g_interceptador;

// posix_spawn with a new session, so the child is not tied to this process's terminal or
// process group; stdin comes from the read end of a pipe when one is given.
bool Spawn(const QString& programa, const QStringList& argumentos, int fdEntrada)
{
    const QByteArray caminho = QFile::encodeName(programa);
    std::vector<QByteArray> args;
    args.push_back(caminho);
    for (const QString& a : argumentos)
        args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&acoes);
    posix_spawnattr_init(&attr);
    if (fdEntrada >= 0) {
        posix_spawn_file_actions_adddup2(&acoes, fdEntrada, STDIN_FILENO);
        posix_spawn_file_actions_addclose(&acoes, fdEntrada);
    }
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int r = posix_spawn(&pid, caminho.constData(), &acoes, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    posix_spawnattr_destroy(&attr);
    return r == 0;
}

} // namespace

Interceptador defineInterceptador(Interceptador i)
{
    Interceptador antes = std::move(g_interceptador);
    g_interceptador = std::move(i);
    return antes;
}

bool IniciaPrograma(const QString& programa, const QStringList& argumentos)
{
    if (g_interceptador) {
        PedidoProcesso p;
        p.programa = programa;
        p.argumentos = argumentos;
        return g_interceptador(p);
    }
    const QFileInfo f(programa);
    if (!f.exists() || !f.isExecutable())
        return false;
    return QProcess::startDetached(programa, argumentos);
}

bool IniciaProgramaComEntrada(const QString& programa, const QStringList& argumentos, const QByteArray& entrada)
{
    if (g_interceptador) {
        PedidoProcesso p;
        p.programa = programa;
        p.argumentos = argumentos;
        p.entrada = entrada;
        p.comEntrada = true;
        return g_interceptador(p);
    }
    const QFileInfo f(programa);
    if (!f.exists() || !f.isExecutable())
        return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    // The child gets the read end as its stdin (dup2 clears close-on-exec on the copy).
    const bool ok = Spawn(programa, argumentos, fds[0]);
    close(fds[0]);
    if (ok) {
        // A line fits the pipe's buffer: the write does not wait for the child. A child that
        // closed its input early must not end this process by SIGPIPE.
        struct sigaction ignora = {}, antes = {};
        ignora.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignora, &antes);
        const char* p = entrada.constData();
        qsizetype resta = entrada.size();
        while (resta > 0) {
            const ssize_t n = write(fds[1], p, static_cast<size_t>(resta));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            p += n;
            resta -= n;
        }
        sigaction(SIGPIPE, &antes, nullptr);
    }
    close(fds[1]);
    return ok;
}

bool AbreDocumento(const QString& caminho)
{
    if (g_interceptador) {
        PedidoProcesso p;
        p.tipo = TipoPedido::Documento;
        p.programa = caminho;
        return g_interceptador(p);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

QString LocalizaPrograma(const QStringList& nomes)
{
    for (const QString& n : nomes) {
        if (n.trimmed().isEmpty())
            continue;
        if (n.contains(QLatin1Char('/'))) {
            const QFileInfo f(n);
            if (f.exists() && f.isExecutable() && f.isFile())
                return f.absoluteFilePath();
            continue;
        }
        const QString achado = QStandardPaths::findExecutable(n.trimmed());
        if (!achado.isEmpty())
            return achado;
    }
    return QString();
}

QString ContaUsuario()
{
    QString nome;
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        nome = QString::fromLocal8Bit(pw->pw_name);
    if (nome.isEmpty())
        nome = QString::number(geteuid());
    for (QChar& c : nome)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    return nome;
}

namespace {

// A folder (not a link to one) of this account that no other account can write.
bool PastaSoDaConta(const QByteArray& caminho)
{
    struct stat st {};
    return !caminho.isEmpty() && caminho.startsWith('/') && ::lstat(caminho.constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

QString PastaPrivadaConta()
{
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (PastaSoDaConta(xdg))
        return QFile::decodeName(xdg);
    QByteArray casa = qgetenv("HOME");
    if (casa.isEmpty())
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir)
            casa = pw->pw_dir;
    if (casa.isEmpty() || !casa.startsWith('/'))
        return QString();
    // The home folder itself must be this account's: a folder made inside another account's
    // folder could be replaced by that account.
    struct stat st {};
    if (::stat(casa.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QString();
    const QByteArray pasta = casa + (casa.endsWith('/') ? "" : "/") + ".qorp";
    if (::mkdir(pasta.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    if (::lstat(pasta.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return QString();
    if ((st.st_mode & 0077) != 0 && ::chmod(pasta.constData(), 0700) != 0)
        return QString();
    return QFile::decodeName(pasta);
}

} // namespace plat
