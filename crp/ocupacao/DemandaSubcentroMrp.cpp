#include "crp/ocupacao/DemandaSubcentroMrp.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "platform/Db.h"

#include <cmath>

namespace qor::crp {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

using ocupacao::Filtros;
using ocupacao::Leitura;

// The columns of a list row: an item, or one event.
const char* const kItem = "AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM";
const char* const kEvento = "AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_APLICACAO, AEVEN_DAT_ENT_P, AEVEN_PRIORIDADE,"
                            " AEVEN_NUM_EVENTO, ACALE_DATA, AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM";

// The demand rows of open events that start in the period, on the subcentre (`mais` narrows
// them: one item, one event). `tabelas` follows PLNAEVEN, CPRACALE and DEMANDAMRP.
QString Origem(const Contexto& c, const Filtros& f, const QString& subcentro, const QString& tabelas,
               const QString& mais)
{
    return L(" FROM PLNAEVEN CROSS JOIN CPRACALE CROSS JOIN DEMANDAMRP") + tabelas + L(" WHERE ") + SqlEventoAberto(c) +
           L(" AND ") + SqlDemandaDoEvento() + L(" AND ACALE_DATA >= ") + SqlTexto(f.dataIni) +
           L(" AND ACALE_DATA <= ") + SqlTexto(f.dataFim) + L(" AND DEMANDAMRP.SUBCENTRO = ") +
           SqlTexto(subcentro, 15) + mais;
}

QString DoItem(const QString& item, const QString& revisao)
{
    return L(" AND AEVEN_COD_ITEM = ") + SqlTexto(item, 16) + L(" AND AEVEN_REVISAO_ITEM = ") + SqlTexto(revisao, 2);
}

// The free capacity of the subcentre on the event's start date, when there is any.
const char* const kLivre = " LEFT JOIN CPRACCMO ON ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = DEMANDAMRP.SUBCENTRO"
                           " AND ACCMO_DATA = ACALE_DATA AND ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP <> 0";

// One row per item or event (`colunas`, from the event's columns): the item's description, the
// need (an event's once for each of its demand rows on the subcentre), and with `comHoras` the
// demand hours and, for the days, the hours of the rows with free capacity, that free capacity
// and how many rows it counts. The rows of each event are summed first, then the events of a
// list row.
QString SqlLista(const Contexto& c, const Filtros& f, const QString& subcentro, double fator, const QString& colunas,
                 const QString& mais, bool comHoras)
{
    const QString horas = SqlHorasEvento(c, fator);
    QString s = L("SELECT ") + colunas + L(", AITCD_DESCRICAO, SUM(QTDE)");
    if (comHoras)
        s += L(", SUM(HORAS), SUM(HORASLIVRES), SUM(LIVRE), SUM(DATAS)");
    s += L(" FROM (SELECT ") + L(kEvento) + L(", SUM(AEVEN_QTD_NEC) AS QTDE");
    if (comHoras)
        s += L(", SUM(") + horas + L(") AS HORAS, SUM(CASE WHEN ACCMO_DATA IS NOT NULL THEN ") + horas +
             L(" END) AS HORASLIVRES, SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP) AS LIVRE, COUNT(ACCMO_DATA) AS DATAS");
    return s + Origem(c, f, subcentro, comHoras ? L(kLivre) : QString(), mais) + L(" GROUP BY ") + L(kEvento) +
           L(") E CROSS JOIN ENGAITCD WHERE AITCD_COD_ITEM = AEVEN_COD_ITEM GROUP BY ") + colunas +
           L(", AITCD_DESCRICAO ORDER BY ") + colunas;
}

// Days from the hours of the rows with free capacity, that free capacity and its row count.
double Dias(double horasLivres, double livre, double linhas)
{
    const double media = linhas > 0 ? livre / linhas : 0;
    return std::fabs(media) < 1e-9 ? 0 : horasLivres / media;
}

double DiasDe(const Contexto& c, const plat::Registros& rs, int i)
{
    return Dias(ConverteNumero(c, rs.campo(i)), ConverteNumero(c, rs.campo(i + 1)), ConverteNumero(c, rs.campo(i + 2)));
}

// The hours and days of one list row with two statements (the reference way).
void HorasPorComando(Contexto& c, const Filtros& f, const QString& subcentro, double fator, const QString& mais,
                     double& horas, double& dias)
{
    const QString h = SqlHorasEvento(c, fator);
    auto rh = c.bd().consulta(L("SELECT SUM(") + h + L(")") + Origem(c, f, subcentro, QString(), mais));
    horas = rh.eof() ? 0 : ConverteNumero(c, rh.campo(0));
    auto rd = c.bd().consulta(L("SELECT SUM(") + h + L("), SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP), COUNT(*)") +
                              Origem(c, f, subcentro, L(", CPRACCMO"),
                                     mais + L(" AND ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = DEMANDAMRP.SUBCENTRO"
                                              " AND ACCMO_DATA = ACALE_DATA AND (ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP) <> 0")));
    dias = rd.eof() ? 0 : DiasDe(c, rd, 0);
}

} // namespace

QString SqlLinhasDemandaSubcentroMrp(const Contexto& c, const Filtros& f, const QString& subcentro, const QString& item,
                                     const QString& revisao)
{
    return L("SELECT AEVEN_NUM_EVENTO, AEVEN_COD_ITEM, AEVEN_REVISAO_ITEM, AEVEN_QTD_NEC, DEMANDAMRP.PREPARACAO,"
             " DEMANDAMRP.EXECUCAO, DEMANDAMRP.LOTE_PROD, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_OP") +
           Origem(c, f, subcentro, L(kLivre), item.isEmpty() ? QString() : DoItem(item, revisao));
}

QVector<ocupacao::DemandaItem> ItensDoSubcentroMrp(Contexto& c, const Filtros& f, const QString& subcentro,
                                                   double fator, Leitura leitura)
{
    const bool conjunto = leitura == Leitura::Conjunto;
    QVector<ocupacao::DemandaItem> r;
    {
        auto rs = c.bd().consulta(SqlLista(c, f, subcentro, fator, L(kItem), QString(), conjunto));
        for (; !rs.eof(); rs.proximo()) {
            ocupacao::DemandaItem i{rs.texto(0), rs.texto(1), rs.texto(2).trimmed(), ConverteNumero(c, rs.campo(3))};
            if (conjunto) {
                i.horas = ConverteNumero(c, rs.campo(4));
                i.dias = DiasDe(c, rs, 5);
            }
            r.append(i);
        }
    }
    if (!conjunto)
        for (ocupacao::DemandaItem& i : r)
            HorasPorComando(c, f, subcentro, fator, DoItem(i.produto, i.revisao), i.horas, i.dias);
    return r;
}

QVector<DemandaEvento> EventosDoItemMrp(Contexto& c, const Filtros& f, const QString& subcentro, const QString& item,
                                        const QString& revisao, double fator, Leitura leitura)
{
    const bool conjunto = leitura == Leitura::Conjunto;
    QVector<DemandaEvento> r;
    {
        auto rs = c.bd().consulta(SqlLista(c, f, subcentro, fator, L(kEvento), DoItem(item, revisao), conjunto));
        for (; !rs.eof(); rs.proximo()) {
            DemandaEvento e;
            e.empresa = rs.texto(0);
            e.unidade = rs.texto(1);
            e.aplicacao = rs.texto(2);
            e.contratual = rs.texto(3);
            e.prioridade = rs.texto(4);
            e.evento = rs.texto(5);
            e.necessidade = rs.texto(6).trimmed();
            e.item = rs.texto(7);
            e.revisao = rs.texto(8);
            e.descricao = rs.texto(9).trimmed();
            e.quantidade = ConverteNumero(c, rs.campo(10));
            if (conjunto) {
                e.horas = ConverteNumero(c, rs.campo(11));
                e.dias = DiasDe(c, rs, 12);
            }
            r.append(e);
        }
    }
    if (!conjunto)
        for (DemandaEvento& e : r)
            HorasPorComando(c, f, subcentro, fator,
                            DoItem(item, revisao) + L(" AND AEVEN_NUM_EVENTO = ") + SqlTexto(e.evento, 10), e.horas,
                            e.dias);
    // By start date, then event number.
    std::stable_sort(r.begin(), r.end(), [](const DemandaEvento& a, const DemandaEvento& b) {
        return a.necessidade != b.necessidade ? a.necessidade < b.necessidade : a.evento < b.evento;
    });
    return r;
}

} // namespace qor::crp
