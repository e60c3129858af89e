// Routing demand of MSV deliveries and the spread of a delivery's quantity through its events.

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/modAuxiliar.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace qor::ModEspMPS {

using namespace interno;

double FatorPlanejamento(Contexto& c)
{
    const QString unidades = UnidadesPlanejamento(c);
    const double f = FatorConversao(c, unidades.left(4), unidades.mid(4, 4));
    return f == 0 ? 1.0 : f;
}

QString SqlHorasDemandaMSV(Contexto& c, double fator)
{
    const QString f = FormataDec7(c, fator);
    return QStringLiteral("(") +
           Divisao(c, QStringLiteral("AMSET_QTD_ENC - AMSET_QTD_ENTREGUE"), QStringLiteral("LOTE_PROD")) +
           QStringLiteral(") * (EXECUCAO * ") + f + QStringLiteral(") + PREPARACAO * ") + f;
}

bool AtualizaDemandaMSV(Contexto& c, const QString& data, const QString& aplicacao, const QString& produto,
                        const QString& revisao)
{
    struct Operacao {
        QString item, revisao, operacao, subcentro, operadores;
        QVariant preparacao, execucao, lote;
    };
    try {
        // The missing-row test and the inserts of one delivery date form one unit: a failure leaves
        // no part of it behind, and rows another user writes in between make it fail (the key
        // refuses a duplicate) instead of doubling the demand.
        plat::Transacao t(c.bd());

        std::vector<Operacao> roteiro;
        {
            auto rs = c.bd().consulta(
                QStringLiteral("SELECT AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_PREPARACAO,"
                               " AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR FROM ENGAFOSC"
                               " WHERE AFOSC_PRIO_SCT = '00' AND AFOSC_COD_ITEM = ") +
                SqlTexto(produto) + QStringLiteral(" AND AFOSC_REV_ITEM = ") + SqlTexto(revisao));
            for (; !rs.eof(); rs.proximo())
                roteiro.push_back({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(7), rs.campo(4),
                                   rs.campo(5), rs.campo(6)});
        }
        if (roteiro.empty())
            return true;

        // The operations the date already has, on whatever subcentre.
        QSet<QString> existentes;
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT OPERACAO FROM DEMANDAMSV WHERE CODIGOEMP = ") +
                                      SqlTexto(c.gEmpresa) + QStringLiteral(" AND CODIGOUNIDADE = ") +
                                      SqlTexto(c.gUnidade) + QStringLiteral(" AND APLICACAO = ") + SqlTexto(aplicacao) +
                                      QStringLiteral(" AND PRODUTO = ") + SqlTexto(produto) +
                                      QStringLiteral(" AND REVISAO = ") + SqlTexto(revisao) +
                                      QStringLiteral(" AND PERIODO = ") + SqlTexto(data));
            for (; !rs.eof(); rs.proximo())
                existentes.insert(rs.texto(0).trimmed());
        }

        for (const Operacao& o : roteiro) {
            if (existentes.contains(o.operacao.trimmed()))
                continue;
            c.bd().executa(
                QStringLiteral("INSERT INTO DEMANDAMSV (CODIGOEMP, CODIGOUNIDADE, APLICACAO, PRODUTO, REVISAO, PERIODO,"
                               " OPERACAO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR) VALUES (") +
                SqlTexto(c.gEmpresa, 2) + QStringLiteral(", ") + SqlTexto(c.gUnidade, 8) + QStringLiteral(", ") +
                SqlTexto(aplicacao, 15) + QStringLiteral(", ") + SqlTexto(o.item, 16) + QStringLiteral(", ") +
                SqlTexto(o.revisao, 2) + QStringLiteral(", ") + SqlTexto(data) + QStringLiteral(", ") +
                SqlTexto(o.operacao) + QStringLiteral(", ") + SqlTexto(o.subcentro, 15) + QStringLiteral(", ") +
                FormataDec2(c, ConverteNumero(c, o.preparacao)) + QStringLiteral(", ") +
                FormataDec2(c, ConverteNumero(c, o.execucao)) + QStringLiteral(", ") +
                FormataDec3(c, ConverteNumero(c, o.lote)) + QStringLiteral(", ") + SqlTexto(o.operadores) +
                QStringLiteral(")"));
            existentes.insert(o.operacao.trimmed());
        }
        t.confirma();
        return true;
    } catch (const plat::Erro& e) {
        c.falhas.registraErro(e, QStringLiteral("Erro atualizando a demanda do MSV"));
        return false;
    }
}

bool AtualizaRedeEventos(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao,
                         const QString& data, const QString& prioridade)
{
    struct Pai {
        QString numero, superior;
        double estrutura = 0;
        QVariant bruta;
    };
    const QString empresaUnidade = QStringLiteral("AEVEN_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                                   QStringLiteral(" AND AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade);
    // Writes the quantity P (3 decimals) spread onto the events chosen by the condition.
    auto atualiza = [&](const QString& p3, const QString& condicao) {
        c.bd().executa(QStringLiteral("UPDATE PLNAEVEN SET AEVEN_QTD_NEC = 0, AEVEN_QTD_BRUTA = ") + p3 +
                       QStringLiteral(" * AEVEN_QTD_ESTRUT, AEVEN_QTD_ALOCAR = ") + p3 +
                       QStringLiteral(" * AEVEN_QTD_ESTRUT WHERE ") + empresaUnidade + QStringLiteral(" AND ") + condicao);
    };
    try {
        plat::Transacao t(c.bd());

        // Gross requirement each event of the tree has been given in this spread.
        QHash<QString, double> novaBruta;
        QString primeiro;
        QString q3;
        {
            auto rs = c.bd().consulta(
                QStringLiteral("SELECT AMSET_PRIM_EVENTO, AMSET_QTD_ENC FROM VNDAMSET WHERE AMSET_EMPRESA = ") +
                SqlTexto(c.gEmpresa) + QStringLiteral(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
                QStringLiteral(" AND AMSET_APLICACAO = ") + SqlTexto(aplicacao) + QStringLiteral(" AND AMSET_PRODUTO = ") +
                SqlTexto(produto) + QStringLiteral(" AND AMSET_REV = ") + SqlTexto(revisao) +
                QStringLiteral(" AND AMSET_ENTRE_CONT = ") + SqlTexto(data) + QStringLiteral(" AND AMSET_PRIORIDADE = ") +
                SqlTexto(prioridade));
            if (!rs.eof()) {
                primeiro = rs.texto(0).trimmed();
                q3 = FormataDec3(c, ConverteNumero(c, rs.campo(1)));
            }
        }
        if (!q3.isEmpty())
            atualiza(q3, QStringLiteral("AEVEN_NUM_EVENTO = ") + SqlTexto(primeiro));

        std::vector<Pai> pais;
        {
            auto rs = c.bd().consulta(
                QStringLiteral("SELECT AEVEN_NUM_EVENTO, AEVEN_P_SUPERIOR, AEVEN_QTD_ESTRUT, AEVEN_QTD_BRUTA FROM PLNAEVEN"
                               " WHERE ") +
                empresaUnidade + QStringLiteral(" AND AEVEN_P_INFERIOR <> 0 AND AEVEN_APLICACAO = ") + SqlTexto(aplicacao) +
                QStringLiteral(" AND AEVEN_PRODUTO = ") + SqlTexto(produto) + QStringLiteral(" AND AEVEN_REV_PRODUTO = ") +
                SqlTexto(revisao) + QStringLiteral(" AND AEVEN_DAT_ENT_P = ") + SqlTexto(data) +
                QStringLiteral(" AND AEVEN_PRIORIDADE = ") + SqlTexto(prioridade) + QStringLiteral(" ORDER BY AEVEN_NIVEL"));
            for (; !rs.eof(); rs.proximo())
                pais.push_back({rs.texto(0).trimmed(), rs.texto(1).trimmed(), ConverteNumero(c, rs.campo(2)), rs.campo(3)});
        }
        QMultiHash<QString, size_t> filhos; // parents among the children of each parent
        for (size_t i = 0; i < pais.size(); ++i)
            filhos.insert(pais[i].superior, i);
        // The first event's new gross requirement is the delivery quantity times its structure
        // quantity, computed as the database does from the 3-decimal text.
        if (!q3.isEmpty())
            for (const Pai& p : pais)
                if (p.numero == primeiro)
                    novaBruta.insert(p.numero, ConverteNumero(c, q3) * p.estrutura);

        for (const Pai& p : pais) {
            // The parent's gross requirement as it stands now: given earlier in this spread, or
            // as it was read when the spread did not reach it.
            const auto it = novaBruta.constFind(p.numero);
            const double bruta = it != novaBruta.constEnd() ? it.value() : ConverteNumero(c, p.bruta);
            const QString p3 = FormataDec3(c, bruta);
            atualiza(p3, QStringLiteral("AEVEN_P_SUPERIOR = ") + SqlTexto(p.numero));
            const double valorP = ConverteNumero(c, p3);
            for (auto f = filhos.constFind(p.numero); f != filhos.constEnd() && f.key() == p.numero; ++f)
                novaBruta.insert(pais[f.value()].numero, valorP * pais[f.value()].estrutura);
        }
        t.confirma();
        return true;
    } catch (const plat::Erro& e) {
        c.falhas.registraErro(e, QStringLiteral("Erro atualizando rede de eventos"));
        return false;
    }
}

} // namespace qor::ModEspMPS
