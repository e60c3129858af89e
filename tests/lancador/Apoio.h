#pragma once
// Test support of the launcher: program starts recorded instead of made.

#include "launcher/ModConexaoLancador.h"
#include "platform/Processos.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor::teste {

struct Inicio {
    QString caminho;
    QStringList argumentos;
    QString entrada;
};

// Records the programs the launcher starts instead of starting them.
class InicioGravado {
public:
    // The program files must exist in the folder (their starts are recorded, not made).
    explicit InicioGravado(const QString& pasta)
    {
        for (const lancador::Modulo& m : lancador::Modulos())
            QFile(QDir(pasta).filePath(QString::fromLatin1(m.arquivo))).open(QIODevice::WriteOnly);
        anterior_ = plat::defineInterceptador([this](const plat::PedidoProcesso& p) {
            inicios.append({p.programa, p.argumentos, p.comEntrada ? QString::fromUtf8(p.entrada) : QString()});
            return true;
        });
    }
    ~InicioGravado() { plat::defineInterceptador(std::move(anterior_)); }
    QList<Inicio> inicios;

private:
    plat::Interceptador anterior_;
};

} // namespace qor::teste
