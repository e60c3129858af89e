#include "mps/compras/EstatisticaRC.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <array>

namespace qor::ModEstatisticaRC {

namespace {

struct ChaveEstatistica {
    QString comprador, requisitante, commc, aplicacao;
};

QString Condicao(const Contexto& c, const ChaveEstatistica& k, const QString& data)
{
    CondicoesSql w;
    w.compara(QStringLiteral("ARCEC_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("ARCEC_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("ARCEC_ANO"), QStringLiteral("="), data.left(4))
        .compara(QStringLiteral("ARCEC_MES"), QStringLiteral("="), data.mid(4, 2))
        .compara(QStringLiteral("ARCEC_COMPRADOR"), QStringLiteral("="), k.comprador)
        .compara(QStringLiteral("ARCEC_REQUISITANTE"), QStringLiteral("="), k.requisitante)
        .compara(QStringLiteral("ARCEC_COMMC_CODE"), QStringLiteral("="), k.commc)
        .compara(QStringLiteral("ARCEC_APLICACAO"), QStringLiteral("="), k.aplicacao);
    return w.where();
}

} // namespace

void AtualizaEstatisticaRC(Contexto& c, const QString& rc, const QString& dataNova, const QString& dataAnterior,
                           bool inclusao, bool efetivada)
{
    ChaveEstatistica k;
    {
        auto rs = c.bd().consulta(
            QStringLiteral("SELECT ARCCD_COMPRADOR AS COMPRADOR, ARCCD_REQUISITANTE AS REQUISITANTE, "
                           "AITCD_COMMC_CODE AS COMMC_CODE, ARCCD_APLICACAO AS APLICACAO FROM SUPARCCD, ENGAITCD "
                           "WHERE ARCCD_EMPRESA = ") +
            SqlTexto(c.gEmpresa) + QStringLiteral(" AND ARCCD_UNIDADE = ") + SqlTexto(c.gUnidade) +
            QStringLiteral(" AND ARCCD_RC = ") + SqlTexto(rc) + QStringLiteral(" AND ARCCD_COD_ITEM = AITCD_COD_ITEM"));
        if (rs.eof())
            return;
        k = {rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)};
    }
    if (dataAnterior.trimmed().size() >= 6) {
        const QString contador = efetivada ? QStringLiteral("ARCEC_EMITIDO") : QStringLiteral("ARCEC_TMP_ABERTO");
        c.bd().executa(QStringLiteral("UPDATE SUPARCEC SET ") + contador + QStringLiteral(" = ") + contador +
                       QStringLiteral(" - 1") + Condicao(c, k, dataAnterior) + QStringLiteral(" AND ") + contador +
                       QStringLiteral(" > 0"));
    }
    const QString contador = inclusao ? QStringLiteral("ARCEC_EMITIDO") : QStringLiteral("ARCEC_TMP_ABERTO");
    const QString soma = contador + QStringLiteral(" = COALESCE(") + contador + QStringLiteral(", 0) + 1");
    if (c.bd().executa(QStringLiteral("UPDATE SUPARCEC SET ") + soma + Condicao(c, k, dataNova)) > 0)
        return;
    // A row another user creates between the two statements is added to, not refused.
    const QString um = QStringLiteral("1"), zero = QStringLiteral("0");
    c.bd().executa(
        QStringLiteral("INSERT INTO SUPARCEC (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, ARCEC_COMPRADOR, "
                       "ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO, ARCEC_EMITIDO, ARCEC_ATENDIDO, "
                       "ARCEC_EFET_CANC, ARCEC_N_EFET_CANC, ARCEC_TMP_ABERTO, ARCEC_TMP_ATENDIDO) VALUES (") +
        SqlTexto(c.gEmpresa) + QStringLiteral(", ") + SqlTexto(c.gUnidade) + QStringLiteral(", ") +
        SqlTexto(dataNova.left(4)) + QStringLiteral(", ") + SqlTexto(dataNova.mid(4, 2)) + QStringLiteral(", ") +
        SqlTexto(k.comprador) + QStringLiteral(", ") + SqlTexto(k.requisitante) + QStringLiteral(", ") +
        SqlTexto(k.commc) + QStringLiteral(", ") + SqlTexto(k.aplicacao) + QStringLiteral(", ") + (inclusao ? um : zero) +
        QStringLiteral(", 0, 0, 0, ") + (inclusao ? zero : um) +
        QStringLiteral(", 0) ON CONFLICT (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, ARCEC_COMPRADOR, "
                       "ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO) DO UPDATE SET ") +
        contador + QStringLiteral(" = COALESCE(SUPARCEC.") + contador + QStringLiteral(", 0) + 1"));
}

void EstornaAprovacaoRC(Contexto& c, const QString& rc, const QString& item, const QString& dataAnterior)
{
    QString aprovador;
    {
        auto rs = c.bd().consulta(QStringLiteral("SELECT ARCCD_MATR_EFET FROM SUPARCCD WHERE ARCCD_EMPRESA = ") +
                                  SqlTexto(c.gEmpresa) + QStringLiteral(" AND ARCCD_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                  QStringLiteral(" AND ARCCD_RC = ") + SqlTexto(rc));
        if (rs.eof())
            return;
        aprovador = rs.texto(0);
    }
    const QString codItem = SqlTexto(item, 16);
    double estoque = 0;
    {
        auto rs = c.bd().consulta(
            QStringLiteral("SELECT SUM(AESTQ_QTD_ESTOQUE) AS QTDESTOQUE FROM ADMAESTQ, GRLALOCA WHERE AESTQ_EMPRESA = ") +
            SqlTexto(c.gEmpresa) + QStringLiteral(" AND AESTQ_UNIDADE = ") + SqlTexto(c.gUnidade) +
            QStringLiteral(" AND AESTQ_COD_ITEM = ") + codItem +
            QStringLiteral(" AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE"
                           " AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO AND ALOCA_STATUS = 'A'"));
        if (!rs.eof() && !rs.campo(0).isNull())
            estoque = ConverteNumero(c, rs.campo(0));
    }
    std::array<double, 3> unitario{0, 0, 0};
    if (estoque != 0) {
        QStringList somas;
        for (const char* conjunto : {"01", "02", "03"}) {
            QStringList partes;
            for (const char* comp : {"MAP", "MOD", "CIF", "BEN", "CEP", "CEI", "CGQ", "DBD"})
                partes << QStringLiteral("ACITM_VALOR_%1_%2").arg(QLatin1String(comp), QLatin1String(conjunto));
            somas << partes.join(QStringLiteral(" + ")) + QStringLiteral(" AS VALOR") + QString::fromLatin1(conjunto).right(1);
        }
        auto rs = c.bd().consulta(QStringLiteral("SELECT ") + somas.join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM CSTACITM WHERE ACITM_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                                  QStringLiteral(" AND ACITM_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                  QStringLiteral(" AND ACITM_COD_ITEM = ") + codItem);
        if (!rs.eof() && !rs.campo(0).isNull())
            for (int i = 0; i < 3; ++i)
                unitario[i] = rs.campo(i).isNull() ? 0.0 : ConverteNumero(c, rs.campo(i)) / estoque;
    }
    const QString chave = QStringLiteral(" WHERE ALIAP_MATRICULA = ") + SqlTexto(aprovador) +
                          QStringLiteral(" AND ALIAP_ANO = ") + SqlTexto(dataAnterior.left(4)) +
                          QStringLiteral(" AND ALIAP_MES = ") + SqlTexto(dataAnterior.mid(4, 2));
    QStringList atribuicoes;
    {
        auto rs = c.bd().consulta(
            QStringLiteral("SELECT ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, ALIAP_APROV_RC_03 FROM SUPALIAP") + chave);
        if (rs.eof())
            return;
        for (int i = 0; i < 3; ++i) {
            const double total = rs.campo(i).isNull() ? 0.0 : ConverteNumero(c, rs.campo(i));
            const double valor = std::round(unitario[i] * 100.0) / 100.0;
            if (!rs.campo(i).isNull() && total >= valor) {
                const QString coluna = QStringLiteral("ALIAP_APROV_RC_0%1").arg(i + 1);
                atribuicoes << coluna + QStringLiteral(" = ") + coluna + QStringLiteral(" - ") + SqlDecimal(valor, 2);
            }
        }
    }
    if (!atribuicoes.isEmpty())
        c.bd().executa(QStringLiteral("UPDATE SUPALIAP SET ") + atribuicoes.join(QStringLiteral(", ")) + chave);
}

} // namespace qor::ModEstatisticaRC
