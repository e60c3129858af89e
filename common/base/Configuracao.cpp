#include "common/base/Configuracao.h"

#include "common/base/LeituraArquivo.h"

#include <QDir>
#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace qor {

QString ConfiguracaoInstalacao(const QString& pastaPrograma, const QString& chave, const QString& padrao)
{
    const QString arquivo = QDir(pastaPrograma).filePath(u"qorp.cfg"_s);
    // The settings are read whole: a path that is no regular file or a file past some KB (a
    // handful of lines are all it holds) is taken as missing.
    if (!QFileInfo::exists(arquivo) || !RecusaArquivo(arquivo, 64 * 1024).isEmpty())
        return padrao;
    QSettings s(arquivo, QSettings::IniFormat);
    const QString v = s.value(u"Instalacao/"_s + chave).toString();
    return v.isEmpty() ? padrao : v;
}

plat::OpcoesAbertura OpcoesAberturaBanco(const QString& pastaPrograma)
{
    plat::OpcoesAbertura o;
    bool ok = false;
    const int ms = ConfiguracaoInstalacao(pastaPrograma, u"EsperaBloqueioMs"_s, QString()).trimmed().toInt(&ok);
    if (ok && ms >= 0)
        o.esperaBloqueioMs = ms;
    return o;
}

QString ChaveCifraSenha(const QString& pastaPrograma)
{
    return ConfiguracaoInstalacao(pastaPrograma, u"ChaveSenha"_s, u"KELMORVU"_s);
}

} // namespace qor
