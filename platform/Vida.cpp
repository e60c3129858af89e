#include "platform/Vida.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

using namespace Qt::Literals::StringLiterals;

namespace plat {

namespace {

QString Estacao()
{
    QString nome = QSysInfo::machineHostName().trimmed();
    nome.replace(QLatin1Char(' '), QLatin1Char('_'));
    return nome.isEmpty() ? u"-"_s : nome;
}

struct Estado {
    bool lido = false;
    bool zumbi = false; // ended, waiting for its parent to collect it
    QString inicio;     // the machine's boot and the start of the process in clock ticks after it
};

// What Linux tells of a process of this workstation; nothing read elsewhere.
Estado LeEstado(qint64 pid)
{
    Estado e;
    QFile boot(u"/proc/sys/kernel/random/boot_id"_s);
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!boot.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
        return e;
    const QByteArray linha = stat.readAll();
    // The program name between parentheses may hold blanks: the fields after it are counted
    // from the last parenthesis (the state is field 3, the start field 22).
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 20)
        return e;
    e.lido = true;
    e.zumbi = campos.at(0) == "Z" || campos.at(0) == "X";
    e.inicio = QString::fromLatin1(boot.readAll().trimmed()) + QLatin1Char('/') + QString::fromLatin1(campos.at(19));
    return e;
}

bool Existe(qint64 pid)
{
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString IdentidadeProcesso()
{
    static const QString identidade = []() -> QString {
        const qint64 pid = QCoreApplication::applicationPid();
        const Estado e = LeEstado(pid);
        return Estacao() + QLatin1Char(' ') + QString::number(pid) + QLatin1Char(' ') +
               (e.lido ? e.inicio : u"-"_s);
    }();
    return identidade;
}

bool ProcessoAtivo(const QString& identidade)
{
    const QStringList partes = identidade.trimmed().split(QLatin1Char(' '));
    bool ok = false;
    const qint64 pid = partes.size() == 3 ? partes.at(1).toLongLong(&ok) : 0;
    if (!ok || partes.at(0) != Estacao())
        return true;
    if (!Existe(pid))
        return false;
    const Estado e = LeEstado(pid);
    if (!e.lido)
        return true;
    return !e.zumbi && (partes.at(2) == QLatin1String("-") || e.inicio == partes.at(2));
}

} // namespace plat
