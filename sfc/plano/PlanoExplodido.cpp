#include "sfc/plano/PlanoExplodido.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "sfc/plano/LeituraPartes.h"

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The sums of an order's operations as the time of a row needs them.
const char* kSomas = "SUM(CPRAOPFO.AOPFO_PREPARACAO) AS TempoPreparo, SUM(CPRAOPFO.AOPFO_LOT_PRODUCAO) AS LoteProducao, "
                     "SUM(CPRAOPFO.AOPFO_EXECUCAO) AS TempoExecucao, CPRAOPSF.AOPSF_DATA_EFET AS Processo, "
                     "CPRAOPSF.AOPSF_DATA_TER AS Encerrada, COUNT(DISTINCT CPRAOPFO.AOPFO_OPERACAO) AS NUMOPERACOES, 0 AS MOD";

} // namespace

CondicoesSql CondicoesPlanoExplodido(const Contexto& c, FiltroPlano f)
{
    if (f.opcao == OpcaoData::Inicio)
        f.opcao = OpcaoData::InicioOperacao;
    return CondicoesOperacoesDasOrdens(c, f);
}

QString SqlPlanoExplodido(const Contexto& c, const FiltroPlano& f)
{
    const QString inicio = S("MIN(CPRAOPFO.AOPFO_DATA_INI") + OperadorConcat(c) + S("CPRAOPFO.AOPFO_HORA_INI)");
    const QString substr = FuncaoSubstr(c);
    return S("SELECT CPRAOPFO.AOPFO_SUBCENTRO AS SubCentro, CPRAOPSF.AOPSF_NUM_OP AS OP, ENGAITCD.AITCD_COD_ITEM AS CodigoItem, "
             "ENGAITCD.AITCD_DESCRICAO AS Descricao, CPRAOPSF.AOPSF_QTD_FABRICAR AS Quantidade, ") +
           substr + S("(") + inicio + S(", 1, 8) AS DataIni, CPRAOPSF.AOPSF_DATA_NEC AS DataNec, ") + substr + S("(") + inicio +
           S(", 9, 4) AS Hora, ") + S(kSomas) + S(" FROM CPRAOPSF, CPRAOPFO, ENGAITCD") + CondicoesPlanoExplodido(c, f).where() +
           S(" GROUP BY CPRAOPFO.AOPFO_SUBCENTRO, CPRAOPSF.AOPSF_NUM_OP, ENGAITCD.AITCD_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
             "CPRAOPSF.AOPSF_QTD_FABRICAR, CPRAOPSF.AOPSF_DATA_NEC, CPRAOPSF.AOPSF_DATA_EFET, CPRAOPSF.AOPSF_DATA_TER") +
           (f.porInicio() ? S(" ORDER BY 1, 6, 8, 2") : S(" ORDER BY 1, 7, 8, 2"));
}

namespace {

// The related orders of the orders `origens` (a SELECT of the order OPX and its product ITEMX),
// by origin and then the related order's start (or need) date, hour and number.
QString SqlRelacionadas(const Contexto& c, const QString& origens, SentidoExplosao s, bool porInicio)
{
    const bool explodido = s == SentidoExplosao::Explodido;
    // Through the events of the order for its own product: the orders of their child events
    // (exploded) or of their parent events (imploded).
    CondicoesSql ev;
    ev.compara(S("EVX.AEVOR_EMPRESA"), S("="), c.gEmpresa)
        .compara(S("EVX.AEVOR_UNIDADE"), S("="), c.gUnidade)
        .e(S("EVX.AEVOR_TIPO_ORDEM = 'OP'"))
        .e(S("EVX.AEVOR_ORDEM_N = O.OPX"))
        .e(S("EX.AEVEN_EMPRESA = EVX.AEVOR_EMPRESA"))
        .e(S("EX.AEVEN_UNIDADE = EVX.AEVOR_UNIDADE"))
        .e(S("EX.AEVEN_NUM_EVENTO = EVX.AEVOR_NUM_EVENTO"))
        .e(S("EX.AEVEN_COD_ITEM = O.ITEMX"))
        .e(S("ER.AEVEN_EMPRESA = EX.AEVEN_EMPRESA"))
        .e(S("ER.AEVEN_UNIDADE = EX.AEVEN_UNIDADE"))
        .e(explodido ? S("ER.AEVEN_P_SUPERIOR = EX.AEVEN_NUM_EVENTO") : S("ER.AEVEN_NUM_EVENTO = EX.AEVEN_P_SUPERIOR"))
        .e(S("EVR.AEVOR_EMPRESA = ER.AEVEN_EMPRESA"))
        .e(S("EVR.AEVOR_UNIDADE = ER.AEVEN_UNIDADE"))
        .e(S("EVR.AEVOR_NUM_EVENTO = ER.AEVEN_NUM_EVENTO"))
        .e(S("EVR.AEVOR_TIPO_ORDEM = 'OP'"));
    // Through the generation runs: the run's other orders (exploded), its first order (imploded).
    CondicoesSql run;
    run.compara(S("G.CODIGOEMP"), S("="), c.gEmpresa)
        .compara(S("G.CODIGOUNIDADE"), S("="), c.gUnidade)
        .e(explodido ? S("G.OPORIGEM = O.OPX") : S("G.OP = O.OPX"))
        .e(S("G.OPORIGEM <> G.OP"));
    // The pairs of origin and related order, each path's once. Joined in the order written
    // (CROSS JOIN, which SQLite keeps and PostgreSQL plans as an ordinary join): from the given
    // orders to their events and on. Left to choose, SQLite reads every event of the unit first
    // once the orders are more than a few hundred (a month's busiest subcentre, 1,242 orders:
    // 1.2 s instead of 13 ms).
    const QString pares = S("SELECT DISTINCT O.OPX AS OPX, 1 AS CAMINHO, EVR.AEVOR_ORDEM_N AS OPR FROM O"
                            " CROSS JOIN PLNAEVOR EVX CROSS JOIN PLNAEVEN EX CROSS JOIN PLNAEVEN ER CROSS JOIN PLNAEVOR EVR") +
                          ev.where() + S(" UNION ALL SELECT DISTINCT O.OPX AS OPX, 2 AS CAMINHO, ") +
                          (explodido ? S("G.OP") : S("G.OPORIGEM")) + S(" AS OPR FROM O CROSS JOIN GERAOPMPS G") + run.where();
    // Each related order's operations summed once, by the order alone, before the join: grouping
    // the joined rows by every column of the row sorted them whole (wider than the server's sort
    // memory on PostgreSQL, which then sorts on disk).
    CondicoesSql op;
    op.compara(S("AOPFO_EMPRESA"), S("="), c.gEmpresa)
        .compara(S("AOPFO_UNIDADE"), S("="), c.gUnidade)
        .e(S("AOPFO_NUM_OP IN (SELECT OPR FROM P)"));
    const QString somas = S("SELECT AOPFO_NUM_OP AS OPA, SUM(AOPFO_PREPARACAO) AS PREPARO, SUM(AOPFO_LOT_PRODUCAO) AS LOTE, "
                            "SUM(AOPFO_EXECUCAO) AS EXECUCAO, COUNT(DISTINCT AOPFO_OPERACAO) AS OPERACOES FROM CPRAOPFO") +
                          op.where() + S(" GROUP BY AOPFO_NUM_OP");
    CondicoesSql w;
    w.compara(S("CPRAOPSF.AOPSF_EMPRESA"), S("="), c.gEmpresa)
        .compara(S("CPRAOPSF.AOPSF_UNIDADE"), S("="), c.gUnidade)
        .e(S("CPRAOPSF.AOPSF_NUM_OP = P.OPR"))
        .e(S("A.OPA = CPRAOPSF.AOPSF_NUM_OP"))
        .e(S("CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    // The origins and the pairs are read once each (the pairs also give the orders to sum).
    return S("WITH O AS MATERIALIZED (") + origens + S("), P AS MATERIALIZED (") + pares + S("), A AS (") + somas +
           S(") SELECT P.OPX AS Origem, P.CAMINHO AS Caminho, CPRAOPSF.AOPSF_NUM_OP AS OP, ENGAITCD.AITCD_COD_ITEM AS CodigoItem, "
             "ENGAITCD.AITCD_DESCRICAO AS Descricao, CPRAOPSF.AOPSF_QTD_FABRICAR AS Quantidade, "
             "CPRAOPSF.AOPSF_DATA_INI AS DataIni, CPRAOPSF.AOPSF_DATA_NEC AS DataNec, ") +
           FuncaoSubstr(c) +
           S("(CPRAOPSF.AOPSF_HORA_INI, 1, 4) AS Hora, A.PREPARO AS TempoPreparo, A.LOTE AS LoteProducao, "
             "A.EXECUCAO AS TempoExecucao, CPRAOPSF.AOPSF_DATA_EFET AS Processo, CPRAOPSF.AOPSF_DATA_TER AS Encerrada, "
             "A.OPERACOES AS NUMOPERACOES, 0 AS MOD, '' AS SubCentro FROM P, CPRAOPSF, A, ENGAITCD") +
           w.where() + (porInicio ? S(" ORDER BY 1, 7, 9, 3, 2") : S(" ORDER BY 1, 8, 9, 3, 2"));
}

} // namespace

QString SqlRelacionadasExplosao(const Contexto& c, const FiltroPlano& f, SentidoExplosao s)
{
    // The plan's orders with their product.
    return SqlRelacionadas(c,
                           S("SELECT DISTINCT CPRAOPSF.AOPSF_NUM_OP AS OPX, CPRAOPSF.AOPSF_COD_ITEM AS ITEMX "
                             "FROM CPRAOPSF, CPRAOPFO, ENGAITCD") +
                               CondicoesPlanoExplodido(c, f).where(),
                           s, f.porInicio());
}

QStringList SqlRelacionadasDasOrdens(const Contexto& c, const QStringList& ordens, SentidoExplosao s, bool porInicio)
{
    QStringList r;
    for (qsizetype k = 0; k < ordens.size(); k += kOrdensPorRelacionadas) {
        QStringList lista;
        for (const QString& o : ordens.mid(k, kOrdensPorRelacionadas))
            lista << SqlTexto(o);
        CondicoesSql w;
        w.compara(S("AOPSF_EMPRESA"), S("="), c.gEmpresa)
            .compara(S("AOPSF_UNIDADE"), S("="), c.gUnidade)
            .e(S("AOPSF_NUM_OP IN (") + lista.join(S(", ")) + S(")"));
        r << SqlRelacionadas(c, S("SELECT AOPSF_NUM_OP AS OPX, AOPSF_COD_ITEM AS ITEMX FROM CPRAOPSF") + w.where(), s, porInicio);
    }
    return r;
}

RelacionadasExplosao LeRelacionadasDasOrdens(Contexto& c, QStringList ordens, SentidoExplosao s, bool porInicio)
{
    ordens.removeDuplicates();
    RelacionadasExplosao r;
    for (const QString& sql : SqlRelacionadasDasOrdens(c, ordens, s, porInicio)) {
        // Each slice names other origins: their rows go to their own lists in the statement's order.
        const RelacionadasExplosao parte = LeRelacionadas(c, sql);
        for (auto i = parte.cbegin(); i != parte.cend(); ++i)
            r.insert(i.key(), i.value());
    }
    return r;
}

RelacionadasExplosao LeRelacionadas(Contexto& c, const QString& sql)
{
    RelacionadasExplosao r;
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return r;
    // The fields' places, found once for all the rows.
    const CamposRegistroPlano k(rs);
    const int origem = rs.indice(S("Origem"));
    for (; !rs.eof(); rs.proximo())
        r[SemBrancosFim(rs.texto(origem))].append(LeRegistroPlano(c, rs, k));
    return r;
}

QVector<RegistroPlano> LePlanoExplodido(Contexto& c, const FiltroPlano& f)
{
    QVector<RegistroPlano> r;
    auto rs = c.bd().consulta(SqlPlanoExplodido(c, f));
    if (rs.eof())
        return r;
    const CamposRegistroPlano k(rs);
    for (; !rs.eof(); rs.proximo())
        r.append(LeRegistroPlano(c, rs, k));
    return r;
}

QVector<FiltroPlano> PartesPlanoExplodido(Contexto& c, const FiltroPlano& f)
{
    const QString primeiro =
        PrimeiroSubcentro(c, S(" FROM CPRAOPSF, CPRAOPFO, ENGAITCD") + CondicoesPlanoExplodido(c, f).where(), S("CPRAOPFO.AOPFO_SUBCENTRO"));
    if (primeiro.isNull())
        return {};
    return PartesPorSubcentro(c, f, 1, Tipo(c) == TipoBanco::Postgresql ? 2 : 8, primeiro);
}

PartesComRelacionadas::PartesComRelacionadas(Contexto& c, const FiltroPlano& f, SentidoExplosao s)
    : c_(c), f_(f), s_(s), partes_(PartesPlanoExplodido(c, f))
{
}

bool PartesComRelacionadas::proxima(QVector<RegistroPlano>& plano, RelacionadasExplosao& novas)
{
    novas.clear();
    if (parte_ >= partes_.size())
        return false;
    plano = LePlanoExplodido(c_, partes_[parte_++]);
    QStringList ordens;
    for (const RegistroPlano& r : plano)
        if (!lidas_.contains(r.op)) {
            lidas_.insert(r.op);
            ordens << r.op;
        }
    if (!ordens.isEmpty())
        novas = LeRelacionadasDasOrdens(c_, ordens, s_, f_.porInicio());
    return true;
}

namespace {

// The grid's columns of a plan row (the plan by subcentre's, without its operators).
LinhaPlano SemOperadores(LinhaPlano l)
{
    l.celulas = l.celulas.mid(0, kColunasExplosao);
    return l;
}

} // namespace

MontaExplosao::MontaExplosao(double fator, RelacionadasExplosao relacionadas, Saida saida)
    : plano_(fator, [this](const LinhaPlano& l) { saida_(SemOperadores(l)); }), fator_(fator == 0 ? 1 : fator),
      relacionadas_(std::move(relacionadas)), saida_(std::move(saida))
{
}

void MontaExplosao::acrescentaRelacionadas(const RelacionadasExplosao& r)
{
    for (auto i = r.cbegin(); i != r.cend(); ++i)
        relacionadas_.insert(i.key(), i.value());
}

void MontaExplosao::registro(const RegistroPlano& r)
{
    plano_.registro(r);
    for (const RegistroPlano& x : relacionadas_.value(r.op)) {
        const double horas = HorasOrdem(x.quantidade, x.preparo, x.execucao, x.lotes, x.operacoes, fator_);
        saida_({LinhaPlano::Relacionada,
                {QString(), x.op, CodigoStatus(x.efetivacao, x.termino), x.item, x.descricao, NumeroTela(x.quantidade, 2),
                 DataBarras(x.dataIni), HoraTela(x.hora), DataBarras(x.dataNec), NumeroTela(horas, 2)}});
    }
    saida_({LinhaPlano::Separador, QStringList(kColunasExplosao, QString())});
}

void MontaExplosao::fim()
{
    plano_.fim();
}

QVector<QStringList> MontaExplosao::linhasTotais(const StatusOP& s) const
{
    QVector<QStringList> r;
    for (const QStringList& l : plano_.linhasTotais(s))
        r << l.mid(0, kColunasExplosao);
    return r;
}

LeituraPlanoExplosao::LeituraPlanoExplosao(Contexto& c, const FiltroPlano& f, SentidoExplosao s, MontaExplosao::Saida saida)
    : partes_(c, f, s), m_(ModEspMPS::FatorPlanejamento(c), {}, std::move(saida))
{
}

bool LeituraPlanoExplosao::le(const std::function<bool()>& basta)
{
    while (!terminou_) {
        if (posicao_ >= plano_.size()) {
            RelacionadasExplosao novas;
            if (!partes_.proxima(plano_, novas)) {
                m_.fim();
                terminou_ = true;
                break;
            }
            posicao_ = 0;
            m_.acrescentaRelacionadas(novas);
            continue;
        }
        m_.registro(plano_[posicao_++]);
        if (basta())
            return false;
    }
    return true;
}

} // namespace qor::sfc
