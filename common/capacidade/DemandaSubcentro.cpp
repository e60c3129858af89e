#include "common/capacidade/DemandaSubcentro.h"

#include "common/planejamento/MoveDemanda.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/capacidade/Ocupacao.h"
#include "platform/Db.h"

#include <cmath>

namespace qor::ocupacao {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The columns that make a row of a list: an item, or one delivery.
const char* const kItem = "AMSET_PRODUTO, AMSET_REV";
const char* const kEntrega =
    "AMSET_EMPRESA, AMSET_UNIDADE, AMSET_APLICACAO, AMSET_ENTRE_CONT, AMSET_PRIORIDADE, AMSET_PRODUTO, AMSET_REV";

// The demand rows of the subcentre joined to their open delivery of the period by key: the
// statements read the subcentre's rows through its index (a few thousand on a large plant) instead
// of every delivery of the period with a look-up each. `juncao` joins a further table, `mais`
// narrows them (one item).
QString DemandaAbertaNoSubcentro(const Contexto& c, const Filtros& f, const QString& subcentro, const QString& juncao,
                                 const QString& mais)
{
    return L(" FROM DEMANDAMSV CROSS JOIN VNDAMSET") + juncao + L(" WHERE ") + SqlCondicaoDemandaAberta(c, f, true) +
           L(" AND DEMANDAMSV.SUBCENTRO = ") + SqlTexto(subcentro, 15) + mais;
}

// One row per item or delivery (`colunas`, from the delivery's columns) of the open deliveries of
// the period with demand on the subcentre: its item's description, the open quantity (each
// delivery once however many of its operations are there), the demand hours, and for the days of
// occupation the hours over the dates whose subcentre row has free capacity, those free hours and
// how many demand rows they count (a date with two operations of a delivery counts twice). The
// demand rows of each delivery are summed first, then the deliveries of a list row. The machine
// of the range is the caller's test (SubcentroNaFaixa), made once.
QString SqlLista(const Contexto& c, const Filtros& f, const QString& subcentro, double fator, const QString& colunas,
                 const QString& mais)
{
    const QString horas = SqlHorasDemanda(c, fator);
    const QString entrega = L(kEntrega) + L(", AMSET_ENTREG_PREV");
    return L("SELECT ") + colunas +
           L(", AITCD_DESCRICAO, SUM(QTDE), SUM(HORAS), SUM(HORASLIVRES), SUM(LIVRE), SUM(DATAS) FROM (SELECT ") +
           entrega + L(", MAX(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) AS QTDE, SUM(") + horas +
           L(") AS HORAS, SUM(CASE WHEN ACCMO_DATA IS NOT NULL THEN ") + horas +
           L(" END) AS HORASLIVRES, SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP) AS LIVRE, COUNT(ACCMO_DATA) AS DATAS") +
           DemandaAbertaNoSubcentro(c, f, subcentro,
                                    L(" LEFT JOIN CPRACCMO ON ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = "
                                      "DEMANDAMSV.SUBCENTRO AND ACCMO_DATA = AMSET_ENTREG_PREV AND "
                                      "ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP <> 0"),
                                    mais) +
           L(" GROUP BY ") + entrega + L(") E CROSS JOIN ENGAITCD WHERE AITCD_COD_ITEM = AMSET_PRODUTO GROUP BY ") +
           colunas + L(", AITCD_DESCRICAO ORDER BY ") + colunas;
}

// The subcentre has a machine of the company and unit in the work-centre range.
bool SubcentroNaFaixa(Contexto& c, const Filtros& f, const QString& subcentro)
{
    return !c.bd()
                .consulta(L("SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                          L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_SUB_CENTRO = ") +
                          SqlTexto(subcentro, 15) + L(" AND ACCTR_CENTRO_TRAB >= ") + SqlTexto(f.centroIni, 15) +
                          L(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(f.centroFim, 15))
                .eof();
}

// The days of occupation from the columns at `i` of a list row: the hours over the dates with
// free capacity divided by the mean free hours of those rows. Free hours over and under the
// capacity may cancel: no mean, no days.
double Dias(const Contexto& c, const plat::Registros& rs, int i)
{
    const double demanda = ConverteNumero(c, rs.campo(i));
    const double livre = ConverteNumero(c, rs.campo(i + 1));
    const double linhas = ConverteNumero(c, rs.campo(i + 2));
    const double media = linhas > 0 ? livre / linhas : 0;
    return std::fabs(media) < 1e-9 ? 0 : demanda / media;
}

QString DoItem(const QString& produto, const QString& revisao)
{
    return L(" AND AMSET_PRODUTO = ") + SqlTexto(produto, 16) + L(" AND AMSET_REV = ") + SqlTexto(revisao, 2);
}

// The routing rows of the delivery's item whose operation it has as demand on `subcentro`.
QString SqlAlternativas(const Contexto& c, const ChaveEntrega& e, const QString& subcentro, const QString& mais,
                        const char* ordem)
{
    return L("SELECT AFOSC_SUBCENTRO, DESC_SUBCENTRO, AFOSC_OPERACAO, AFOSC_PRIO_SCT, AFOSC_PREPARACAO, AFOSC_EXECUCAO, "
             "AFOSC_LT_PRODUCAO, AFOSC_NRO_OPERADOR FROM ENGAFOSC, GRLASBCT WHERE AFOSC_COD_ITEM = ") +
           SqlTexto(e.produto, 16) + L(" AND AFOSC_REV_ITEM = ") + SqlTexto(e.revisao, 2) +
           L(" AND GRLASBCT.EMPRESA = ") + SqlTexto(e.empresa, 2) + L(" AND AFOSC_SUBCENTRO = GRLASBCT.SUBCENTRO") +
           mais +
           L(" AND EXISTS (SELECT OPERACAO FROM DEMANDAMSV WHERE SUBCENTRO = ") + SqlTexto(subcentro, 15) +
           L(" AND CODIGOEMP = ") + SqlTexto(e.empresa, 2) + L(" AND CODIGOUNIDADE = ") + SqlTexto(e.unidade, 8) +
           L(" AND APLICACAO = ") + SqlTexto(e.aplicacao, 15) + L(" AND PRODUTO = ") + SqlTexto(e.produto, 16) +
           L(" AND REVISAO = ") + SqlTexto(e.revisao, 2) + L(" AND PERIODO = ") + SqlTexto(e.contratual, 8) +
           L(" AND OPERACAO = AFOSC_OPERACAO) ORDER BY ") + L(ordem);
}

QVector<Alternativa> LeAlternativas(Contexto& c, const QString& sql)
{
    QVector<Alternativa> r;
    auto rs = c.bd().consulta(sql);
    for (; !rs.eof(); rs.proximo()) {
        Alternativa a;
        a.subcentro = rs.texto(0);
        a.descricao = rs.texto(1).trimmed();
        a.operacao = rs.texto(2);
        a.prioridade = rs.texto(3);
        a.preparo = ConverteNumero(c, rs.campo(4));
        a.execucao = ConverteNumero(c, rs.campo(5));
        a.lote = ConverteNumero(c, rs.campo(6));
        a.operadores = rs.texto(7).remove(QLatin1Char(' '));
        a.pessoas = static_cast<long long>(NumeroOperadores(a.operadores));
        r.append(a);
    }
    return r;
}

} // namespace

CabecalhoSubcentro LeSubcentro(Contexto& c, const QString& subcentro)
{
    auto rs = c.bd().consulta(L("SELECT DESC_SUBCENTRO, STATUS_SUBCENTRO, PLANEJADOR FROM GRLASBCT WHERE EMPRESA = ") +
                              SqlTexto(c.gEmpresa, 2) + L(" AND SUBCENTRO = ") + SqlTexto(subcentro, 15));
    if (rs.eof())
        return {};
    return {rs.texto(0).trimmed(), rs.texto(1).trimmed(), rs.texto(2).trimmed(), true};
}

QVector<DemandaItem> ItensDoSubcentro(Contexto& c, const Filtros& f, const QString& subcentro, double fator)
{
    if (!SubcentroNaFaixa(c, f, subcentro))
        return {};
    QVector<DemandaItem> r;
    auto rs = c.bd().consulta(SqlLista(c, f, subcentro, fator, L(kItem), QString()));
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(0), rs.texto(1), rs.texto(2).trimmed(), ConverteNumero(c, rs.campo(3)),
                  ConverteNumero(c, rs.campo(4)), Dias(c, rs, 5)});
    return r;
}

QVector<DemandaEntrega> EntregasDoItem(Contexto& c, const Filtros& f, const QString& subcentro,
                                       const QString& produto, const QString& revisao, double fator)
{
    if (!SubcentroNaFaixa(c, f, subcentro))
        return {};
    QVector<DemandaEntrega> r;
    auto rs = c.bd().consulta(
        SqlLista(c, f, subcentro, fator, L(kEntrega) + L(", AMSET_ENTREG_PREV"), DoItem(produto, revisao)));
    for (; !rs.eof(); rs.proximo()) {
        DemandaEntrega e;
        e.chave = {rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4), rs.texto(5), rs.texto(6)};
        e.prevista = rs.texto(7).trimmed();
        e.descricao = rs.texto(8).trimmed();
        e.quantidade = ConverteNumero(c, rs.campo(9));
        e.horas = ConverteNumero(c, rs.campo(10));
        e.dias = Dias(c, rs, 11);
        r.append(e);
    }
    // By planned date, then the delivery's key.
    std::stable_sort(r.begin(), r.end(),
                     [](const DemandaEntrega& a, const DemandaEntrega& b) { return a.prevista < b.prevista; });
    return r;
}

QVector<Alternativa> AlternativasDaEntrega(Contexto& c, const ChaveEntrega& e, const QString& subcentro)
{
    return LeAlternativas(c, SqlAlternativas(c, e, subcentro, QString(), "AFOSC_SUBCENTRO, AFOSC_OPERACAO, AFOSC_PRIO_SCT"));
}

QVector<Alternativa> AlternativasNoSubcentro(Contexto& c, const ChaveEntrega& e, const QString& atual,
                                             const QString& novo)
{
    return LeAlternativas(c, SqlAlternativas(c, e, atual, L(" AND AFOSC_SUBCENTRO = ") + SqlTexto(novo, 15),
                                             "AFOSC_OPERACAO, AFOSC_PRIO_SCT"));
}

int MoveDemanda(Contexto& c, const ChaveEntrega& e, const QString& atual, const Alternativa& escolhida)
{
    plat::Transacao t(c.bd());
    QVector<ModEspMPS::LinhaDemanda> linhas;
    {
        auto rs = c.bd().consulta(
            L("SELECT DEMANDAMSV.CODIGOEMP, DEMANDAMSV.CODIGOUNIDADE, DEMANDAMSV.APLICACAO, DEMANDAMSV.PRODUTO, "
              "DEMANDAMSV.REVISAO, DEMANDAMSV.PERIODO FROM DEMANDAMSV, VNDAMSET WHERE DEMANDAMSV.CODIGOEMP = "
              "AMSET_EMPRESA AND DEMANDAMSV.CODIGOUNIDADE = AMSET_UNIDADE AND DEMANDAMSV.APLICACAO = AMSET_APLICACAO "
              "AND DEMANDAMSV.PRODUTO = AMSET_PRODUTO AND DEMANDAMSV.REVISAO = AMSET_REV AND DEMANDAMSV.PERIODO = "
              "AMSET_ENTRE_CONT AND DEMANDAMSV.SUBCENTRO = ") +
            SqlTexto(atual, 15) + L(" AND DEMANDAMSV.OPERACAO = ") + SqlTexto(escolhida.operacao, 4) +
            L(" AND AMSET_EMPRESA = ") + SqlTexto(e.empresa, 2) + L(" AND AMSET_UNIDADE = ") + SqlTexto(e.unidade, 8) +
            L(" AND AMSET_APLICACAO = ") + SqlTexto(e.aplicacao, 15) + L(" AND AMSET_ENTRE_CONT = ") +
            SqlTexto(e.contratual, 8) + L(" AND AMSET_PRIORIDADE = ") + SqlTexto(e.prioridade, 1) +
            L(" AND AMSET_PRODUTO = ") + SqlTexto(e.produto, 16) + L(" AND AMSET_REV = ") + SqlTexto(e.revisao, 2) +
            L(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"));
        for (; !rs.eof(); rs.proximo())
            linhas.append({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4), rs.texto(5)});
    }
    const int n = ModEspMPS::MoveLinhasDemanda(c, linhas, escolhida.operacao, atual,
                                               {escolhida.subcentro, escolhida.preparo, escolhida.execucao, escolhida.lote,
                                                QString::number(escolhida.pessoas)});
    t.confirma();
    return n;
}

} // namespace qor::ocupacao
