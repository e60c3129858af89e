#include "common/base/Cadastros.h"

#include "common/base/Configuracao.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"

namespace qor {

namespace {

bool ProcedenciaDoTipo(const Contexto& c, const QString& codigo, const char* tipo, const QString& contexto)
{
    const QString sql = QStringLiteral("SELECT * FROM GRLAPROC WHERE APROC_CODIGO = ") + SqlTexto(codigo) +
                        QStringLiteral(" AND APROC_TIPO = '") + QLatin1String(tipo) + QStringLiteral("' ");
    try {
        // A connection of its own, as the bound data control that this look-up stands for.
        const auto bd = plat::BancoDados::abre(c.gStringConexao, OpcoesAberturaBanco(c.pastaPrograma));
        const auto rs = bd->consulta(sql);
        return !rs.eof();
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, contexto + codigo);
        return false;
    }
}

} // namespace

double FatorConversao(const Contexto& c, const QString& origem, const QString& destino)
{
    try {
        const auto rs = c.bd().consulta(QStringLiteral(" SELECT AFCNV_FATOR FROM GRLAFCNV ") +
                                        QStringLiteral(" WHERE AFCNV_UM_ORIGEM  = ") + SqlTexto(origem) + QStringLiteral(" ") +
                                        QStringLiteral("  AND  AFCNV_UM_DESTINO = ") + SqlTexto(destino) + QStringLiteral(" "));
        // A row whose factor is missing converts nothing: as no row.
        if (rs.eof() || rs.nulo(QStringLiteral("AFCNV_FATOR")))
            return 1.0;
        return ConverteNumero(c, rs.campo(QStringLiteral("AFCNV_FATOR")));
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, QStringLiteral("Erro na obtenção do fator de conversão de ") + origem + QStringLiteral(" para ") + destino);
        return 1.0;
    }
}

QString UnidadesPlanejamento(const Contexto& c)
{
    try {
        const auto rs = c.bd().consulta(QStringLiteral(" SELECT UM_ORIGEM, UM_DESTINO FROM GRLAPPLN ") +
                                        QStringLiteral(" WHERE EMPRESA = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") +
                                        QStringLiteral("  AND  UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" "));
        if (!rs.eof())
            return Pad(rs.texto(QStringLiteral("UM_ORIGEM")), 4) + Pad(rs.texto(QStringLiteral("UM_DESTINO")), 4);
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, QStringLiteral("Erro na obtenção de parâmetros de planejamento"));
    }
    return QString(8, QLatin1Char(' '));
}

bool ProcedenciaTipoX(const Contexto& c, const QString& codigo)
{
    return ProcedenciaDoTipo(c, codigo, "X", QStringLiteral("Erro na verificação de código de procedência: "));
}

bool ProcedenciaTipoF(const Contexto& c, const QString& codigo)
{
    return ProcedenciaDoTipo(c, codigo, "F", QStringLiteral("Erro na verificação de procedência do item: "));
}

} // namespace qor
