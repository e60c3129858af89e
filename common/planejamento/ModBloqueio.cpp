#include "common/planejamento/ModBloqueio.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/modAuxiliar.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace qor::ModBloqueio {

namespace {

const QString kArquivoSequencia = QStringLiteral("GRLASEQS");

QString Onde(const QString& tabela, const QString& chave)
{
    return QStringLiteral(" WHERE ALOCK_ARQUIVO = ") + SqlTexto(tabela) + QStringLiteral(" AND ALOCK_CHAVE_ARQ = ") +
           SqlTexto(chave, 80);
}

enum class Tentativa { Tomado, Ocupado };

// One look and, when free, the insert in its own transaction. A key refusal means another
// user inserted first.
Tentativa Tenta(Contexto& c, const QString& tabela, const QString& chave, const QString& programa, bool aceitaProprio)
{
    {
        auto rs = c.bd().consulta(QStringLiteral("SELECT ALOCK_MATRICULA, ALOCK_PROGRAMA FROM GRLALOCK") + Onde(tabela, chave));
        if (!rs.eof()) {
            const bool proprio = rs.texto(0).trimmed() == c.gMatricula.trimmed() &&
                                 rs.texto(1).trimmed() == programa.trimmed();
            return aceitaProprio && proprio ? Tentativa::Tomado : Tentativa::Ocupado;
        }
    }
    try {
        plat::Transacao t(c.bd());
        c.bd().executa(QStringLiteral("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA)"
                                      " VALUES (") +
                       SqlTexto(tabela) + QStringLiteral(", ") + SqlTexto(chave, 80) + QStringLiteral(", ") +
                       SqlTexto(c.gMatricula, 15) + QStringLiteral(", ") + SqlTexto(programa, 40) + QStringLiteral(")"));
        t.confirma();
        return Tentativa::Tomado;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroChaveDuplicada || e.numero() == plat::ErroRegistroBloqueado)
            return Tentativa::Ocupado;
        throw;
    }
}

} // namespace

bool AguardaBloqueioSequencia(Contexto& c, const QString& codigo, const QString& programa, int esperaMaximaMs, int pausaMs)
{
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        if (Tenta(c, kArquivoSequencia, codigo, programa, true) == Tentativa::Tomado)
            return true;
        if (relogio.elapsed() >= esperaMaximaMs) {
            c.falhas.registraAviso(kMsgRegistroBloqueado);
            return false;
        }
        QThread::msleep(static_cast<unsigned long>(std::max(1, pausaMs)));
    }
}

QString ProximoNumeroSequencia(Contexto& c, const QString& codigo, const QString& tabela, const QString& coluna)
{
    const QString prefixo = tabela == QLatin1String("CPRAOPSF") ? QStringLiteral("AOPSF") : QStringLiteral("ARCCD");
    plat::Transacao t(c.bd());
    const QString chave = QStringLiteral(" WHERE ASEQS_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                          QStringLiteral(" AND ASEQS_UNIDADE = ") + SqlTexto(c.gUnidade) +
                          QStringLiteral(" AND ASEQS_CODIGO = ") + SqlTexto(codigo);
    long long contador = 1;
    {
        auto rs = c.bd().consulta(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS") + chave);
        if (!rs.eof())
            contador = static_cast<long long>(ConverteMoeda(c, rs.campo(0))) + 1;
    }
    long long daTabela = 1;
    {
        auto rs = c.bd().consulta(QStringLiteral("SELECT MAX(") + coluna + QStringLiteral(") FROM ") + tabela +
                                  QStringLiteral(" WHERE ") + prefixo + QStringLiteral("_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                                  QStringLiteral(" AND ") + prefixo + QStringLiteral("_UNIDADE = ") + SqlTexto(c.gUnidade));
        if (!rs.eof() && !rs.campo(0).isNull())
            daTabela = rs.texto(0).trimmed().toLongLong() + 1;
    }
    const long long numero = std::max(contador, daTabela);
    c.bd().executa(QStringLiteral("UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = ") + QString::number(numero) + chave);
    t.confirma();
    return QString::number(numero).rightJustified(10, QLatin1Char('0'));
}

void LiberaBloqueiosPrograma(Contexto& c, const QString& programa)
{
    c.bd().executa(SqlDelete(c, QStringLiteral("GRLALOCK")) + QStringLiteral(" WHERE RTRIM(ALOCK_MATRICULA) = ") +
                   SqlTexto(c.gMatricula.trimmed()) + QStringLiteral(" AND RTRIM(ALOCK_PROGRAMA) = ") +
                   SqlTexto(programa.trimmed()));
}

bool BloqueiaRegistro(Contexto& c, const QString& tabela, const QString& chave, const QString& programa)
{
    return Tenta(c, tabela, chave, programa, false) == Tentativa::Tomado;
}

void LiberaRegistro(Contexto& c, const QString& tabela, const QString& chave, const QString& programa)
{
    c.bd().executa(SqlDelete(c, QStringLiteral("GRLALOCK")) + Onde(tabela, chave) +
                   QStringLiteral(" AND RTRIM(ALOCK_MATRICULA) = ") + SqlTexto(c.gMatricula.trimmed()) +
                   QStringLiteral(" AND RTRIM(ALOCK_PROGRAMA) = ") + SqlTexto(programa.trimmed()));
}

} // namespace qor::ModBloqueio
