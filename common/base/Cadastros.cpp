/*
 * Answers small look-ups with one SELECT each and turns every outcome into a plain value. No row,
 * and a database error caught here, both end in the default (1, blanks or false), so a caller
 * cannot tell them apart from the result alone. The conversion factor and the planning units are
 * read on the context's connection, while the two procedence checks share a helper that opens
 * another.
 */
#include "common/base/Cadastros.h"

#include "common/base/Configuracao.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Only the existence of a row counts, not its columns. The connection is opened and closed within
// each call, so calling this in a loop pays for an opening each time. A failure to open is handled
// like a failed query, and the code is appended to the context text when it is recorded.
bool ProcedenciaDoTipo(const Contexto& c, const QString& codigo, const char* tipo, const QString& contexto)
{
    const QString sql = u"SELECT * FROM GRLAPROC WHERE APROC_CODIGO = "_s + SqlTexto(codigo) +
                        u" AND APROC_TIPO = '"_s + QLatin1String(tipo) + u"' "_s;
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
        const auto rs = c.bd().consulta(u" SELECT AFCNV_FATOR FROM GRLAFCNV "_s +
                                        u" WHERE AFCNV_UM_ORIGEM  = "_s + SqlTexto(origem) + u" "_s +
                                        u"  AND  AFCNV_UM_DESTINO = "_s + SqlTexto(destino) + u" "_s);
        // A row whose factor is missing converts nothing: as no row.
        if (rs.eof() || rs.nulo(u"AFCNV_FATOR"_s))
            return 1.0;
        // The conversion stays inside the try so that a plat::Erro it raises also ends in the
        // neutral factor 1.
        return ConverteNumero(c, rs.campo(u"AFCNV_FATOR"_s));
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, u"Erro na obtenção do fator de conversão de "_s + origem + u" para "_s + destino);
        return 1.0;
    }
}

QString UnidadesPlanejamento(const Contexto& c)
{
    try {
        const auto rs = c.bd().consulta(u" SELECT UM_ORIGEM, UM_DESTINO FROM GRLAPPLN "_s +
                                        u" WHERE EMPRESA = "_s + SqlTexto(c.gEmpresa) + u" "_s +
                                        u"  AND  UNIDADE = "_s + SqlTexto(c.gUnidade) + u" "_s);
        // Each unit is padded to its own 4 columns because the two are told apart by position
        // only: "H" and "MIN" give "H   MIN ".
        if (!rs.eof())
            return Pad(rs.texto(u"UM_ORIGEM"_s), 4) + Pad(rs.texto(u"UM_DESTINO"_s), 4);
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, u"Erro na obtenção de parâmetros de planejamento"_s);
    }
    // Reached both without a row and after an error; the 8 blanks keep the width of a normal
    // result.
    return QString(8, QLatin1Char(' '));
}

bool ProcedenciaTipoX(const Contexto& c, const QString& codigo)
{
    return ProcedenciaDoTipo(c, codigo, "X", u"Erro na verificação de código de procedência: "_s);
}

bool ProcedenciaTipoF(const Contexto& c, const QString& codigo)
{
    return ProcedenciaDoTipo(c, codigo, "F", u"Erro na verificação de procedência do item: "_s);
}

} // namespace qor
