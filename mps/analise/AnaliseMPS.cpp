#include "mps/analise/AnaliseMPS.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/capacidade/SqlOcupacao.h"
#include "platform/Db.h"

#include <QDate>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::analise {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The subcentre of the filters, or their range of subcentres. On SQLite the range is a test on
// the code without its trailing blanks, which no index serves: a range (or a list) on the
// sequence's column would pass through the join to the routing demand's subcentre and lead the
// engine to look the demand up once per subcentre, or to read it subcentre by subcentre.
// PostgreSQL passes no range through a join, and estimates a test on RTRIM of the column at a
// two-hundredth of the rows (188 of 37,686 sequenced products on the scale-100 plant): planned
// for that few, the whole range read the deliveries once per routing row; on the column itself
// (CHAR compares without trailing blanks, the same test) its statistics give the rows.
void CondicaoSubcentro(Contexto& c, CondicoesSql& w, const QString& coluna, const FiltrosAnalise& f)
{
    const auto semBrancosFinais = [](QString t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    if (f.subcentroFim.isEmpty()) {
        w.compara(coluna, L("="), Pad(f.subcentro, kLargSubcentro));
        return;
    }
    if (Tipo(c) == TipoBanco::Postgresql) {
        w.compara(coluna, L(">="), Pad(f.subcentro, kLargSubcentro)).compara(coluna, L("<="), Pad(f.subcentroFim, kLargSubcentro));
        return;
    }
    const QString codigo = L("RTRIM(") + coluna + L(")");
    w.comparaLiteral(codigo, L(">="), SqlTexto(semBrancosFinais(f.subcentro)))
        .comparaLiteral(codigo, L("<="), SqlTexto(semBrancosFinais(f.subcentroFim)));
}

// The open deliveries of the company and unit planned in the period, of the products
// sequenced on the subcentre, joined to their routing demand on it (lot size other than 0).
QString CondicaoEntregas(Contexto& c, const FiltrosAnalise& f)
{
    CondicoesSql w;
    w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
        .compara(L("AMSET_ENTREG_PREV"), L(">="), f.dataIni)
        .compara(L("AMSET_ENTREG_PREV"), L("<="), f.dataFim)
        .e(L("AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"))
        .e(L("AMSET_PRODUTO = AITCD_COD_ITEM AND AMSET_PRODUTO = ASQPR_COD_ITEM"));
    CondicaoSubcentro(c, w, L("ASQPR_SUBCENTRO"), f);
    w.e(L("AMSET_EMPRESA = CODIGOEMP AND AMSET_UNIDADE = CODIGOUNIDADE AND AMSET_APLICACAO = APLICACAO"
          " AND AMSET_PRODUTO = PRODUTO AND AMSET_REV = REVISAO AND AMSET_ENTRE_CONT = PERIODO"
          " AND ASQPR_SUBCENTRO = SUBCENTRO AND LOTE_PROD <> 0"));
    return w.where();
}

QDate Data(const QString& aaaammdd) { return QDate::fromString(aaaammdd, u"yyyyMMdd"_s); }

} // namespace

int DiasPeriodo(const QString& dataIni, const QString& dataFim)
{
    const QDate a = Data(dataIni), b = Data(dataFim);
    if (!a.isValid() || !b.isValid())
        return 0;
    return static_cast<int>(a.daysTo(b)) + 1;
}

QString SqlEntregasAnalise(Contexto& c, const FiltrosAnalise& f, double fator, OrdemEntregas ordem)
{
    // The groups are listed in the order the rows come in (with a range, subcentre by subcentre;
    // a single subcentre is one value, last), then, for the analysis, the item's own columns:
    // the sort that forms the groups then gives the rows in order, and SQLite does not sort them
    // a second time. The keys before the item's columns identify a delivery on a subcentre, so
    // the order is the loading order whatever follows. The export reads only the columns it
    // uses: 5 of 12 values a row to hand over (274,359 rows on the scale-100 plant).
    const bool faixa = !f.subcentroFim.isEmpty();
    const bool exportacao = ordem == OrdemEntregas::Exportacao;
    QString ordenacao = exportacao ? L("AMSET_ENTREG_PREV, ASQPR_SEQUENCIA, AMSET_APLICACAO, AITCD_COD_ITEM, AMSET_REV,"
                                       " AMSET_ENTRE_CONT, AMSET_PRIORIDADE")
                                   : L("AMSET_ENTREG_PREV, AMSET_PRIORIDADE, ASQPR_SEQUENCIA, AMSET_APLICACAO, AITCD_COD_ITEM,"
                                       " AMSET_REV, AMSET_ENTRE_CONT");
    ordenacao = faixa ? L("ASQPR_SUBCENTRO, ") + ordenacao : ordenacao + L(", ASQPR_SUBCENTRO");
    if (!exportacao)
        ordenacao += L(", AITCD_COMMC_CODE, AITCD_DESCRICAO");
    const QString quantidade = L("MAX(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) AS Quantidade, ");
    const QString demanda = L("SUM(") + ModEspMPS::SqlHorasDemandaMSV(c, fator) + L(") AS Demanda, ");
    const QString colunas =
        exportacao ? L("AITCD_COD_ITEM AS CodigoItem, ") + quantidade + L("AMSET_ENTREG_PREV AS Data, ") + demanda
                   : L("AMSET_APLICACAO AS Aplicacao, AITCD_COMMC_CODE AS CommodityCode, AITCD_COD_ITEM AS CodigoItem,"
                       " AMSET_REV AS Revisao, AITCD_DESCRICAO AS Descricao, ") +
                         quantidade +
                         L("ASQPR_SEQUENCIA AS Sequencia, AMSET_ENTREG_PREV AS Data, AMSET_ENTRE_CONT AS Contratual,"
                           " AMSET_PRIORIDADE AS Prioridade, ") +
                         demanda;
    return L("SELECT ") + colunas + L("ASQPR_SUBCENTRO AS Subcentro FROM CPRASQPR, ENGAITCD, VNDAMSET, DEMANDAMSV") +
           CondicaoEntregas(c, f) + L(" GROUP BY ") + ordenacao + L(" ORDER BY ") + ordenacao;
}

QString SqlEstoqueAnalise(Contexto& c, const FiltrosAnalise& f)
{
    CondicoesSql sequenciados;
    CondicaoSubcentro(c, sequenciados, L("ASQPR_SUBCENTRO"), f);
    CondicoesSql w;
    w.compara(L("AESTQ_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AESTQ_UNIDADE"), L("="), c.gUnidade)
        .e(L("AESTQ_COD_ITEM IN (SELECT ASQPR_COD_ITEM FROM CPRASQPR") + sequenciados.where() + L(")"));
    return L("SELECT AESTQ_COD_ITEM AS Item, SUM(AESTQ_QTD_ESTOQUE) AS TotalEstq FROM ADMAESTQ") + w.where() +
           L(" GROUP BY AESTQ_COD_ITEM");
}

QString SqlSubcentrosAnalise(Contexto& c, const QString& dataIni, const QString& dataFim, const QString& subcentro,
                             bool soAbertas, const QString& subcentroFim)
{
    QString s = L("SELECT GRLASBCT.SUBCENTRO AS CODIGO, GRLASBCT.DESC_SUBCENTRO AS NOME FROM GRLASBCT"
                  " WHERE GRLASBCT.EMPRESA = ") +
                SqlTexto(c.gEmpresa);
    if (!subcentroFim.isEmpty())
        s += L(" AND GRLASBCT.SUBCENTRO >= ") + SqlTexto(subcentro, kLargSubcentro) +
             L(" AND GRLASBCT.SUBCENTRO <= ") + SqlTexto(subcentroFim, kLargSubcentro);
    else if (!subcentro.trimmed().isEmpty())
        s += L(" AND GRLASBCT.SUBCENTRO = ") + SqlTexto(subcentro, kLargSubcentro);
    // A subcentre is taken at its first sequenced product delivered in the period, the products
    // delivered being one list. Its products are walked by its own key and each looked up in the
    // list: SQLite would otherwise seek every product of the list under every subcentre (1.1 to
    // 1.7 s for the scale-100 plant's 301 subcentres, 0.13 s so).
    s += L(" AND EXISTS (SELECT 1 FROM CPRASQPR WHERE CPRASQPR.ASQPR_SUBCENTRO = GRLASBCT.SUBCENTRO AND ") +
         SqlForaDoIndice(c, L("CPRASQPR.ASQPR_COD_ITEM")) +
         L(" IN (SELECT AMSET_PRODUTO FROM VNDAMSET WHERE AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) +
         L(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) + L(" AND AMSET_ENTREG_PREV >= ") + SqlTexto(dataIni) +
         L(" AND AMSET_ENTREG_PREV <= ") + SqlTexto(dataFim);
    if (soAbertas)
        s += L(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'");
    return s + L(")) ORDER BY 1");
}

bool SubcentroTemEntregas(Contexto& c, const QString& dataIni, const QString& dataFim, const QString& subcentro)
{
    return !c.bd().consulta(SqlSubcentrosAnalise(c, dataIni, dataFim, subcentro, false)).eof();
}

ResultadoAnalise Nivela(const QVector<EntregaAnalise>& entregas, const QVector<nivelamento::Dia>& dias,
                        const FiltrosAnalise& f, const QHash<QString, double>& estoque)
{
    QVector<nivelamento::Demanda> demandas;
    demandas.reserve(entregas.size());
    for (const EntregaAnalise& e : entregas)
        demandas.append({e.item, e.dataPrevista, e.quantidade, e.horas});
    nivelamento::Opcoes o;
    o.antecipa = f.antecipa;
    o.estoque = f.semEstoque ? nivelamento::Estoque::Consome : nivelamento::Estoque::Ignora;
    o.dataFinal = f.dataFim;
    const nivelamento::Resultado n = nivelamento::Nivela(dias, demandas, o, estoque);
    ResultadoAnalise r;
    r.entregas = entregas;
    r.deixadas = n.deixadas;
    r.linhas.reserve(n.pecas.size());
    for (const nivelamento::Peca& p : n.pecas)
        r.linhas.append({p.demanda, p.numero, p.data, p.horas, p.atendida});
    std::stable_sort(r.linhas.begin(), r.linhas.end(),
                     [](const LinhaAnalise& a, const LinhaAnalise& b) { return a.sugestao < b.sugestao; });
    return r;
}

QVector<EntregaAnalise> LeEntregas(Contexto& c, const FiltrosAnalise& f, double fator)
{
    QVector<EntregaAnalise> entregas;
    const JuncoesPorHash hash(c, f);
    auto rs = c.bd().consulta(SqlEntregasAnalise(c, f, fator, OrdemEntregas::Analise));
    for (; !rs.eof(); rs.proximo()) {
        EntregaAnalise e;
        e.item = rs.texto(u"CodigoItem"_s);
        e.quantidade = ConverteNumero(c, rs.campo(u"Quantidade"_s));
        e.dataPrevista = rs.texto(u"Data"_s).trimmed();
        e.horas = ConverteNumero(c, rs.campo(u"Demanda"_s));
        e.subcentro = rs.texto(u"Subcentro"_s);
        e.aplicacao = rs.texto(u"Aplicacao"_s);
        e.commodity = rs.texto(u"CommodityCode"_s);
        e.revisao = rs.texto(u"Revisao"_s);
        e.descricao = rs.texto(u"Descricao"_s);
        e.sequencia = rs.texto(u"Sequencia"_s);
        e.contratual = rs.texto(u"Contratual"_s).trimmed();
        e.prioridade = rs.texto(u"Prioridade"_s);
        entregas.append(std::move(e));
    }
    return entregas;
}

QHash<QString, double> LeEstoque(Contexto& c, const FiltrosAnalise& f)
{
    QHash<QString, double> estoque;
    auto rs = c.bd().consulta(SqlEstoqueAnalise(c, f));
    for (; !rs.eof(); rs.proximo())
        if (!rs.nulo(u"TotalEstq"_s))
            estoque.insert(rs.texto(u"Item"_s), ConverteNumero(c, rs.campo(u"TotalEstq"_s)));
    return estoque;
}

ResultadoAnalise Analisa(Contexto& c, const FiltrosAnalise& f)
{
    int comandos = 0;
    QVector<nivelamento::Dia> dias;
    {
        auto rs = c.bd().consulta(ocupacao::SqlCapacidadeSubcentro(c, f.subcentro, {f.dataIni, f.dataFim, {}, {}}));
        ++comandos;
        for (; !rs.eof(); rs.proximo())
            dias.append({rs.texto(u"ACCMO_DATA"_s).trimmed(),
                         ConverteNumero(c, rs.campo(u"Capacidade"_s))});
    }
    const double fator = ModEspMPS::FatorPlanejamento(c);
    ++comandos; // the planning units (the factor's own reads count as one)
    const QVector<EntregaAnalise> entregas = LeEntregas(c, f, fator);
    ++comandos;
    QHash<QString, double> estoque;
    if (f.semEstoque && !entregas.isEmpty()) {
        estoque = LeEstoque(c, f);
        ++comandos;
    }
    ResultadoAnalise r = Nivela(entregas, dias, f, estoque);
    r.comandos = comandos;
    return r;
}

} // namespace qor::analise
