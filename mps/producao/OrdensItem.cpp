#include "mps/producao/OrdensItem.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDate>

namespace qor::OrdensItem {

namespace {

const QString kZeroOP = QStringLiteral("'0000000000'");

// company = gEmpresa AND unit = gUnidade
QString DaUnidade(const Contexto& c, const QString& empresa, const QString& unidade)
{
    return empresa + QStringLiteral(" = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" AND ") + unidade +
           QStringLiteral(" = ") + SqlTexto(c.gUnidade);
}

} // namespace

QString SqlEmProcesso()
{
    return QStringLiteral("(EXISTS (SELECT 1 FROM CSTACALO WHERE ACALO_EMPRESA = AOPSF_EMPRESA AND ACALO_UNIDADE = AOPSF_UNIDADE"
                          " AND ACALO_NUM_OP = AOPSF_NUM_OP)"
                          " OR EXISTS (SELECT 1 FROM CPRAAPON WHERE AAPON_NUM_OP = AOPSF_NUM_OP)"
                          " OR EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA AND AOPTR_UNIDADE = AOPSF_UNIDADE"
                          " AND AOPTR_NUM_OP = AOPSF_NUM_OP))");
}

namespace {

QString Abertas(const Contexto& c)
{
    return DaUnidade(c, QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("AOPSF_UNIDADE")) +
           QStringLiteral(" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'");
}

QString DaOrdem(const Contexto& c, const QString& prefixo, const QString& op)
{
    return QStringLiteral(" WHERE ") + DaUnidade(c, prefixo + QStringLiteral("_EMPRESA"), prefixo + QStringLiteral("_UNIDADE")) +
           QStringLiteral(" AND ") + prefixo + QStringLiteral("_NUM_OP = ") + SqlTexto(op, 10);
}

} // namespace

QString SqlOrdensItem(const Contexto& c, const QString& item)
{
    return QStringLiteral("SELECT CASE WHEN ") + SqlEmProcesso() +
           QStringLiteral(" THEN 'EF' ELSE 'AB' END AS TIPO, AOPSF_NUM_OP AS OP, AOPSF_DATA_INI AS DATA_INI,"
                          " AOPSF_HORA_INI AS HORA_INI, AOPSF_DATA_NEC AS DATA_NEC, AOPSF_QTD_FABRICAR AS QTD_FABRICAR,"
                          " AOPSF_REVISAO AS REVISAO, AOPSF_APLICACAO AS APLICACAO FROM CPRAOPSF WHERE ") +
           Abertas(c) + QStringLiteral(" AND AOPSF_COD_ITEM = ") + SqlTexto(item, 16) +
           QStringLiteral(" ORDER BY AOPSF_DATA_INI, AOPSF_NUM_OP");
}

QString SqlOrdensLivres(const Contexto& c, const QString& item)
{
    return QStringLiteral("SELECT DISTINCT AOPSF_NUM_OP AS CODIGO, ' ' AS NOME FROM CPRAOPSF WHERE ") + Abertas(c) +
           QStringLiteral(" AND AOPSF_COD_ITEM = ") + SqlTexto(item, 16) + QStringLiteral(" AND NOT ") + SqlEmProcesso() +
           QStringLiteral(" ORDER BY 1");
}

std::optional<QString> NecessidadeOrdemLivre(Contexto& c, const QString& item, const QString& op)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT AOPSF_DATA_NEC FROM CPRAOPSF WHERE ") + Abertas(c) +
                              QStringLiteral(" AND AOPSF_COD_ITEM = ") + SqlTexto(item, 16) +
                              QStringLiteral(" AND AOPSF_NUM_OP = ") + SqlTexto(op, 10) + QStringLiteral(" AND NOT ") +
                              SqlEmProcesso());
    if (rs.eof())
        return std::nullopt;
    return rs.texto(0).trimmed();
}

bool AlteraDataInicioOP(Contexto& c, const QString& op, const QString& item, const QString& novaData)
{
    namespace E = ModEspMPS;
    const QString itemPad = Pad(item, 16);
    try {
        int dias = 0;
        QString horaAnterior;
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT AOPSF_DATA_INI, AOPSF_HORA_INI FROM CPRAOPSF") +
                                      DaOrdem(c, QStringLiteral("AOPSF"), op));
            if (!rs.eof()) {
                const QDate atual = QDate::fromString(rs.texto(0).trimmed(), QStringLiteral("yyyyMMdd"));
                const QDate nova = QDate::fromString(novaData, QStringLiteral("yyyyMMdd"));
                horaAnterior = rs.texto(1);
                if (atual.isValid() && nova.isValid())
                    dias = static_cast<int>(atual.daysTo(nova));
                else
                    horaAnterior = QStringLiteral("0000000000");
            }
        }
        plat::Transacao t(c.bd());
        const QString necessidade = E::DataFimPorPrazo(c, QStringLiteral("P"), c.gUnidade, itemPad, novaData);
        c.bd().executa(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_INI = ") + SqlTexto(novaData, 8) +
                       QStringLiteral(", AOPSF_DATA_NEC = ") + SqlTexto(necessidade, 8) + DaOrdem(c, QStringLiteral("AOPSF"), op));
        // Inside this transaction the library writes in it and throws a lock or any failure.
        const QString cascata = QStringLiteral("S");
        if (E::ReprogramaOperacoes(c, op, QString(), novaData, horaAnterior, QString(), QString()) != E::Reprogramacao::Ok ||
            E::ReprogramaOPsDependentes(c, op, itemPad, dias, cascata) != E::Reprogramacao::Ok)
            return false;
        t.confirma();
        return true;
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado)
            c.falhas.registraAviso(kMsgRegistroBloqueado);
        else
            c.falhas.registraErro(e);
        return false;
    }
}

SituacaoOrdem LeSituacao(Contexto& c, const QString& op)
{
    SituacaoOrdem s;
    auto rs = c.bd().consulta(QStringLiteral("SELECT AOPSF_DATA_EFET, AOPSF_NRO_IMPRESSAO FROM CPRAOPSF") +
                              DaOrdem(c, QStringLiteral("AOPSF"), op));
    if (!rs.eof()) {
        const QString efet = rs.texto(0).trimmed();
        const QString impr = rs.texto(1).trimmed();
        s.efetivada = !efet.isEmpty() && efet != QLatin1String("00000000");
        s.impressa = !impr.isEmpty() && impr != QLatin1String("00");
    }
    return s;
}

int OrdensDoRun(Contexto& c, const QString& op)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT COUNT(*) FROM GERAOPMPS WHERE ") +
                              DaUnidade(c, QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE")) +
                              QStringLiteral(" AND OPORIGEM = ") + SqlTexto(op, 10));
    return rs.eof() ? 0 : rs.campo(0).toInt();
}

bool PertenceARun(Contexto& c, const QString& op)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT 1 FROM GERAOPMPS WHERE ") +
                              DaUnidade(c, QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE")) +
                              QStringLiteral(" AND OP = ") + SqlTexto(op, 10));
    return !rs.eof();
}

QVector<OrdemDoRun> OrdensExcluiveisDoRun(Contexto& c, const QString& op)
{
    QVector<OrdemDoRun> r;
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT OP, CODIGOITEM FROM GERAOPMPS, CPRAOPSF WHERE ") +
        DaUnidade(c, QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE")) + QStringLiteral(" AND OPORIGEM = ") +
        SqlTexto(op, 10) +
        QStringLiteral(" AND AOPSF_EMPRESA = CODIGOEMP AND AOPSF_UNIDADE = CODIGOUNIDADE AND AOPSF_NUM_OP = OP"
                       " AND AOPSF_DATA_EFET = '00000000' AND AOPSF_NRO_IMPRESSAO = '00'"
                       " AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' AND NOT ") +
        SqlEmProcesso() + QStringLiteral(" ORDER BY OP"));
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(0), rs.texto(1)});
    return r;
}

void ExcluiOPs(Contexto& c, const QString& op, const QString& item, bool run)
{
    if (!run) {
        ExcluiOP(c, op, item);
        return;
    }
    for (const OrdemDoRun& o : OrdensExcluiveisDoRun(c, op))
        ExcluiOP(c, o.op, o.item);
}

bool ExcluiOP(Contexto& c, const QString& op, const QString& item)
{
    namespace B = ModBloqueio;
    const QString programa = B::kProgramaGeracaoOP;
    const QString ordemTabela = QStringLiteral("CPRAOPSF"), loteTabela = QStringLiteral("CGQVSELO");
    const QString itemPad = Pad(item, 16);
    bool ordemPresa = false, itemPreso = false, feita = false;
    try {
        ordemPresa = B::BloqueiaRegistro(c, ordemTabela, op, programa);
        if (!ordemPresa) {
            c.falhas.registraAviso(B::kMsgOPEmUso);
            return false;
        }
        itemPreso = B::BloqueiaRegistro(c, loteTabela, itemPad, programa);
        if (!itemPreso) {
            c.falhas.registraAviso(B::kMsgLoteEmUso);
        } else {
            plat::Transacao t(c.bd());
            const QString tabelas[][2] = {{QStringLiteral("CPRAOPSF"), QStringLiteral("AOPSF")},
                                          {QStringLiteral("CPRAOPFO"), QStringLiteral("AOPFO")},
                                          {QStringLiteral("CPRAOPMA"), QStringLiteral("AOPMA")},
                                          {QStringLiteral("CPRAOPMO"), QStringLiteral("AOPMO")},
                                          {QStringLiteral("CPRAOPDT"), QStringLiteral("AOPDT")},
                                          {QStringLiteral("CPRAOPOP"), QStringLiteral("AOPOP")},
                                          {QStringLiteral("CPRAOPRQ"), QStringLiteral("AOPRQ")},
                                          {QStringLiteral("ADMAALOC"), QStringLiteral("AALOC")},
                                          {QStringLiteral("CPRAOPDP"), QStringLiteral("AOPDP")},
                                          {QStringLiteral("CPRAOPOB"), QStringLiteral("AOPOB")}};
            for (const auto& [tabela, prefixo] : tabelas)
                c.bd().executa(QStringLiteral("DELETE FROM ") + tabela + DaOrdem(c, prefixo, op));
            c.bd().executa(QStringLiteral("DELETE FROM PLNAEVOR WHERE ") +
                           DaUnidade(c, QStringLiteral("AEVOR_EMPRESA"), QStringLiteral("AEVOR_UNIDADE")) +
                           QStringLiteral(" AND AEVOR_TIPO_ORDEM = 'OP' AND AEVOR_ORDEM_N = ") + SqlTexto(op, 10));
            // Every firm event of the company and unit left without an order is planned again.
            c.bd().executa(QStringLiteral("UPDATE PLNAEVEN SET AEVEN_TIPO_EVENTO = 'P' WHERE ") +
                           DaUnidade(c, QStringLiteral("AEVEN_EMPRESA"), QStringLiteral("AEVEN_UNIDADE")) +
                           QStringLiteral(" AND AEVEN_TIPO_EVENTO = 'F' AND NOT EXISTS (SELECT 1 FROM PLNAEVOR"
                                          " WHERE AEVOR_EMPRESA = AEVEN_EMPRESA AND AEVOR_UNIDADE = AEVEN_UNIDADE"
                                          " AND AEVOR_NUM_EVENTO = AEVEN_NUM_EVENTO)"));
            c.bd().executa(QStringLiteral("UPDATE GATACHSO SET NUMERO_OP = ") + kZeroOP + QStringLiteral(" WHERE NUMERO_OP = ") +
                           SqlTexto(op, 10));
            c.bd().executa(QStringLiteral("DELETE FROM CPRAOPAN WHERE ") +
                           DaUnidade(c, QStringLiteral("EMPRESA"), QStringLiteral("UNIDADE")) +
                           QStringLiteral(" AND NUMERO_OP = ") + SqlTexto(op, 10));
            c.bd().executa(QStringLiteral("DELETE FROM CPRAOPST") + DaOrdem(c, QStringLiteral("AOPST"), op));
            c.bd().executa(QStringLiteral("DELETE FROM CPRAOPDS") + DaOrdem(c, QStringLiteral("AOPDS"), op));
            c.bd().executa(QStringLiteral("UPDATE ADMACARD SET ACARD_NUM_OP = ") + kZeroOP + DaOrdem(c, QStringLiteral("ACARD"), op));
            c.bd().executa(QStringLiteral("DELETE FROM CGQAMDLC") + DaOrdem(c, QStringLiteral("AMDLC"), op));
            c.bd().executa(QStringLiteral("INSERT INTO LOGEXCOPMPS (CODIGOEMP, CODIGOUNIDADE, OP, PRODUTO, DATAATUAL, CODIGOMATRICULA)"
                                          " VALUES (") +
                           SqlTexto(c.gEmpresa) + QStringLiteral(", ") + SqlTexto(c.gUnidade) + QStringLiteral(", ") +
                           SqlTexto(op, 10) + QStringLiteral(", ") + SqlTexto(itemPad, 16) + QStringLiteral(", ") +
                           SqlTexto(DataServidor(c).date().toString(QStringLiteral("yyyyMMdd"))) + QStringLiteral(", ") +
                           SqlTexto(c.gMatricula, 15) + QStringLiteral(")"));
            for (const QString& tabela : {QStringLiteral("GERAOPMPS"), QStringLiteral("INFOOPFO")})
                c.bd().executa(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE ") +
                               DaUnidade(c, QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE")) +
                               QStringLiteral(" AND OP = ") + SqlTexto(op, 10));
            t.confirma();
            feita = true;
        }
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado)
            c.falhas.registraAviso(kMsgRegistroBloqueado);
        else if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e);
    }
    // The locks go after a completed deletion and after a rolled-back one alike.
    try {
        if (ordemPresa)
            B::LiberaRegistro(c, ordemTabela, op, programa);
        if (itemPreso)
            B::LiberaRegistro(c, loteTabela, itemPad, programa);
    } catch (const plat::Erro& e) {
        c.falhas.registraErro(e);
    }
    return feita;
}

} // namespace qor::OrdensItem
