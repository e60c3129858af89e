#include "crp/plano/PlanoProducao.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/eventos/EventosAtraso.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "common/capacidade/Ocupacao.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::crp {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString U(const char* s) { return QString::fromUtf8(s); }

// The event's start day bounded by the need dates, through the calendar.
QString CondInicio(const QString& dataIni, const QString& dataFim)
{
    QString s;
    if (!dataIni.isEmpty())
        s += CondCalendario("AEVEN_DATA_INICIO", dataIni, true);
    if (!dataFim.isEmpty())
        s += CondCalendario("AEVEN_DATA_INICIO", dataFim, false);
    return s;
}

} // namespace

namespace {

// The plan's statement; `porSubcentro`: for a short run of subcentres, walked from their MRP
// demand (SQLite keeps the joins in the order written after CROSS JOIN; the events of the run
// are found from it instead of every open event being joined first).
QString SqlPlano(const Contexto& c, const FiltrosPlano& f, double fator, bool porSubcentro)
{
    QString s = L("SELECT DEMANDAMRP.SUBCENTRO AS SubCentro, PLNAEVEN.AEVEN_NUM_EVENTO AS Evento,"
                  " PLNAEVEN.AEVEN_TIPO_EVENTO AS Processo, PLNAEVEN.AEVEN_COD_ITEM AS CodigoItem,"
                  " ENGAITCD.AITCD_DESCRICAO AS Descricao, PLNAEVEN.AEVEN_QTD_NEC AS Quantidade,"
                  " CPRACALE.ACALE_DATA AS DataIni, SUM(") +
                SqlHorasEvento(c, fator) +
                L(") AS Tempo FROM ") +
                (porSubcentro ? L("DEMANDAMRP CROSS JOIN CPRACALE CROSS JOIN PLNAEVEN CROSS JOIN ENGAITCD")
                              : L("PLNAEVEN, CPRACALE, DEMANDAMRP, ENGAITCD")) +
                L(" WHERE ") + SqlEventoAberto(c) + L(" AND ") +
                SqlDemandaDoEvento() + CondInicio(f.dataIni, f.dataFim) +
                L(" AND DEMANDAMRP.SUBCENTRO >= ") + SqlTexto(f.subcentroIni, 15) +
                L(" AND DEMANDAMRP.SUBCENTRO <= ") + SqlTexto(f.subcentroFim, 15) +
                L(" AND ENGAITCD.AITCD_COD_ITEM = PLNAEVEN.AEVEN_COD_ITEM");
    // Only one kind ticked: that type alone; both: every type.
    if (f.planejados && !f.firmes)
        s += L(" AND PLNAEVEN.AEVEN_TIPO_EVENTO = 'P'");
    else if (f.firmes && !f.planejados)
        s += L(" AND PLNAEVEN.AEVEN_TIPO_EVENTO = 'F'");
    return s + L(" GROUP BY DEMANDAMRP.SUBCENTRO, PLNAEVEN.AEVEN_NUM_EVENTO, PLNAEVEN.AEVEN_TIPO_EVENTO,"
                 " PLNAEVEN.AEVEN_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, PLNAEVEN.AEVEN_QTD_NEC, CPRACALE.ACALE_DATA"
                 " ORDER BY 1, 7, 2");
}

} // namespace

QString SqlPlanoProducao(const Contexto& c, const FiltrosPlano& f, double fator) { return SqlPlano(c, f, fator, false); }

QStringList SqlPlanoProducaoEmPartes(Contexto& c, const FiltrosPlano& f, double fator)
{
    QStringList subcentros;
    for (auto rs = c.bd().consulta(L("SELECT DISTINCT SUBCENTRO FROM DEMANDAMRP WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa, 2) +
                                   L(" AND CODIGOUNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND SUBCENTRO >= ") +
                                   SqlTexto(f.subcentroIni, 15) + L(" AND SUBCENTRO <= ") + SqlTexto(f.subcentroFim, 15) +
                                   L(" ORDER BY 1"));
         !rs.eof(); rs.proximo())
        subcentros << rs.texto(0);
    if (subcentros.isEmpty())
        return {SqlPlanoProducao(c, f, fator)};
    // The first subcentre alone, then four at a time: the first shows at once, and each later
    // statement stays short (a tenth to a fifth of a second on the largest plants) while the
    // window answers between them.
    QStringList partes;
    for (qsizetype i = 0, n = 1; i < subcentros.size(); i += n, n = 4) {
        FiltrosPlano parte = f;
        parte.subcentroIni = Pad(subcentros[i], 15);
        parte.subcentroFim = Pad(subcentros[std::min(i + n, subcentros.size()) - 1], 15);
        partes << SqlPlano(c, parte, fator, true);
    }
    return partes;
}

QString SqlSubcentrosPlano(const Contexto& c)
{
    return L("SELECT DISTINCT SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE EMPRESA = ") +
           SqlTexto(c.gEmpresa, 2) + L(" ORDER BY 1");
}

double FatorPlano(const Contexto& c) { return ocupacao::FatorOcupacao(c); }

ResultadoPlano AgrupaPlano(const QVector<EventoPlano>& eventos)
{
    ResultadoPlano r;
    for (const EventoPlano& e : eventos) {
        if (r.grupos.isEmpty() || r.grupos.last().subcentro != e.subcentro)
            r.grupos.append({e.subcentro, {}, {}, {}, {}});
        GrupoPlano& g = r.grupos.last();
        g.eventos.append(e);
        (e.firme() ? g.firmes : g.planejados).soma(e);
        g.total.soma(e);
    }
    for (const GrupoPlano& g : r.grupos) {
        r.planejados.soma(g.planejados);
        r.firmes.soma(g.firmes);
        r.total.soma(g.total);
    }
    return r;
}

ResultadoPlano ConsultaPlano(Contexto& c, const FiltrosPlano& f)
{
    QVector<EventoPlano> eventos;
    auto rs = c.bd().consulta(SqlPlanoProducao(c, f, FatorPlano(c)));
    for (; !rs.eof(); rs.proximo()) {
        EventoPlano e;
        e.subcentro = SemBrancosFim(rs.texto(u"SubCentro"_s));
        e.evento = SemBrancosFim(rs.texto(u"Evento"_s));
        e.tipo = SemBrancosFim(rs.texto(u"Processo"_s));
        e.item = SemBrancosFim(rs.texto(u"CodigoItem"_s));
        e.descricao = SemBrancosFim(rs.texto(u"Descricao"_s));
        e.dataInicio = rs.texto(u"DataIni"_s).trimmed();
        e.quantidade = ConverteNumero(c, rs.campo(u"Quantidade"_s));
        e.tempo = ConverteNumero(c, rs.campo(u"Tempo"_s));
        eventos.append(e);
    }
    return AgrupaPlano(eventos);
}

QString SqlItensSemSequencia(const Contexto& c, const QString& dataIni, const QString& dataFim)
{
    // Led by the items without a sequence and with a routing, each asked for one event of its
    // own (through the events' item index, stopping at the first), instead of every event of the
    // plant read to keep the items of a few.
    return L("SELECT ENGAITCD.AITCD_COD_ITEM AS CodigoItem, ENGAITCD.AITCD_DESCRICAO AS Descricao FROM ENGAITCD"
             " WHERE NOT EXISTS (SELECT ASQPR_COD_ITEM FROM CPRASQPR WHERE ASQPR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM)"
             " AND EXISTS (SELECT AFOSC_COD_ITEM FROM ENGAFOSC WHERE AFOSC_COD_ITEM = ENGAITCD.AITCD_COD_ITEM)"
             " AND EXISTS (SELECT 1 FROM PLNAEVEN WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
           SqlTexto(c.gEmpresa, 2) + L(" AND PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND PLNAEVEN.AEVEN_COD_ITEM = ENGAITCD.AITCD_COD_ITEM") +
           // The start day found in the calendar.
           L(" AND EXISTS (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_INICIO)") +
           CondInicio(dataIni, dataFim) + L(") ORDER BY 1");
}

QString TextoNecessidade(const QString& dataIni, const QString& dataFim)
{
    if (!dataIni.isEmpty() && !dataFim.isEmpty())
        return U("NECESSIDADE DE: ") + DataBarras(dataIni) + U(" ATÉ ") + DataBarras(dataFim);
    if (!dataIni.isEmpty())
        return U("NECESSIDADE A PARTIR DE: ") + DataBarras(dataIni);
    if (!dataFim.isEmpty())
        return U("NECESSIDADE ATÉ: ") + DataBarras(dataFim);
    return U("NECESSIDADE : TODAS ");
}

QString TituloPlano(bool planejados, bool firmes)
{
    QString t = U("PLANO DE PRODUÇÃO");
    Coloca(t, 19, U("- EVENTOS : "));
    Coloca(t, 31, (planejados ? U(" PLANEJADOS") : QString()) + (firmes ? U(" FIRMES ") : QString()));
    return t;
}

} // namespace qor::crp
