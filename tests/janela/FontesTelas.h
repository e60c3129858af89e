#pragma once

// The sources of the screen folders, for the scans that hold every screen to a rule: the folders
// of screens, pick lists and reports (the frame of common/quadro reads its own grids by place and
// names its own buttons for every screen, so it is not among them).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace qor::teste {

// Calls visita with each source's path from the tree's root and its text; returns how many
// sources it read (0 when a source cannot be opened, so the scan fails instead of passing on
// nothing).
inline int PercorreFontesTelas(const std::function<void(const QString& nome, const QString& texto)>& visita)
{
    using namespace Qt::Literals::StringLiterals;
    static const char* const kPastas[] = {"mps",      "sfc",           "crp",             "slp",         "tab",
                                          "launcher", "common/formas", "common/ocupacao", "common/email"};
    const QDir raiz(QString::fromUtf8(QOR_PASTA_FONTES));
    int arquivos = 0;
    for (const char* pasta : kPastas) {
        QDirIterator it(raiz.filePath(QString::fromLatin1(pasta)), {u"*.cpp"_s, u"*.h"_s},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                return 0;
            ++arquivos;
            visita(raiz.relativeFilePath(caminho), QString::fromUtf8(f.readAll()));
        }
    }
    return arquivos;
}

// The lines of the screen sources that `achada` holds true for: how many in each file, and each
// as "path:line: text"; `arquivos` gets how many sources were read (see PercorreFontesTelas).
struct LinhasAchadas {
    QMap<QString, int> porArquivo;
    QStringList linhas;
    int arquivos = 0;
};
inline LinhasAchadas AchaNasFontesTelas(const std::function<bool(const QString& linha)>& achada)
{
    using namespace Qt::Literals::StringLiterals;
    LinhasAchadas r;
    r.arquivos = PercorreFontesTelas([&](const QString& nome, const QString& texto) {
        const QStringList fonte = texto.split(u'\n');
        for (int n = 1; n <= fonte.size(); ++n) {
            const QString& linha = fonte[n - 1];
            if (achada(linha)) {
                ++r.porArquivo[nome];
                r.linhas << u"%1:%2: %3"_s.arg(nome).arg(n).arg(linha.trimmed());
            }
        }
    });
    return r;
}

} // namespace qor::teste
