#include "sfc/plano/PlanoOperacao.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "sfc/plano/PlanoSubcentro.h"

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The joins and filters of the statement: the orders of every ticked status (the rows' own status
// rule, which leaves out a closed order without an effective date, is applied while the rows are
// made, as the counts still take that order).
CondicoesSql Condicoes(const Contexto& c, const FiltroPlano& f, bool kanban)
{
    CondicoesSql w;
    w.compara(S("CPRAOPFO.AOPFO_EMPRESA"), S("="), c.gEmpresa).compara(S("CPRAOPFO.AOPFO_UNIDADE"), S("="), c.gUnidade);
    if (kanban)
        w.e(S("ADMACARD.ACARD_EMPRESA = CPRAOPFO.AOPFO_EMPRESA"))
            .e(S("ADMACARD.ACARD_UNIDADE = CPRAOPFO.AOPFO_UNIDADE"))
            .e(S("ADMACARD.ACARD_NUM_OP = CPRAOPFO.AOPFO_NUM_OP"));
    w.e(S("CPRAOPSF.AOPSF_EMPRESA = CPRAOPFO.AOPFO_EMPRESA"))
        .e(S("CPRAOPSF.AOPSF_UNIDADE = CPRAOPFO.AOPFO_UNIDADE"))
        .e(S("CPRAOPSF.AOPSF_NUM_OP = CPRAOPFO.AOPFO_NUM_OP"));
    FiltroPlano g = f;
    g.opcao = OpcaoData::InicioOperacao;
    g.status = {true, true, true};
    AplicaFiltroPlano(w, g, S("CPRAOPFO.AOPFO_SUBCENTRO"));
    const QString status = CondicaoStatusContagem(f.status);
    if (!status.isEmpty())
        w.e(status);
    return w;
}

// The tables read. The kanban reads start from the cards (few orders have them) and reach each
// card's operations by the order's key, rather than every operation of the range. The item is
// joined on the left: an order whose item is gone is counted, not listed.
QString Tabelas(bool kanban)
{
    const QString item = S(" LEFT JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM");
    if (kanban)
        return S("ADMACARD CROSS JOIN CPRAOPFO CROSS JOIN CPRAOPSF") + item;
    return S("CPRAOPFO CROSS JOIN CPRAOPSF") + item;
}

} // namespace

const QStringList& ColunasPlanoOperacao(bool kanban)
{
    static const QStringList simples = {S("SubCentro"), S("OP"),      S("ST"),   S("CodigoItem"),
                                        S("Descricao"), S("Quantidade"), S("Operacao"), S("DataIni"),
                                        S("Hora"),      S("DataNec"), S("Horas"), S("MOD")};
    static const QStringList comCartao = {S("SubCentro"), S("OP"),       S("ST"),       S("CodigoItem"), S("Revisao"),
                                          S("Cartao"),    S("Descricao"), S("Quantidade"), S("Operacao"),   S("DataIni"),
                                          S("Hora"),      S("DataNec"),  S("Horas"),    S("MOD")};
    return kanban ? comCartao : simples;
}

namespace {

// The statement in parts of its subcentres. With a date range PostgreSQL reads the operations of
// those dates and joins them to every order of the unit, hashed again in each part (eight parts
// cost half as much again as the one statement on the scale-100 plant): such a plan is cut once,
// after its first four subcentres (its first screenful), as the plan by subcentre is; without
// dates in up to eight parts, the first of one subcentre: the first holding rows.
QStringList ComandosPlanoOperacao(Contexto& c, const FiltroPlano& f, bool kanban)
{
    if (kanban)
        return {SqlPlanoPorOperacao(c, f, true)};
    const bool porDatas = !f.dataInicial.isEmpty() || !f.dataFinal.isEmpty();
    QStringList r;
    if (porDatas) {
        for (const FiltroPlano& p : PartesPorSubcentro(c, f, 4, 2))
            r << SqlPlanoPorOperacao(c, p, false);
        return r;
    }
    const QString primeiro =
        PrimeiroSubcentro(c, S(" FROM ") + Tabelas(false) + Condicoes(c, f, false).where(), S("CPRAOPFO.AOPFO_SUBCENTRO"));
    if (primeiro.isNull())
        return {SqlPlanoPorOperacao(c, f, false)};
    for (const FiltroPlano& p : PartesPorSubcentro(c, f, 1, 8, primeiro))
        r << SqlPlanoPorOperacao(c, p, false);
    return r;
}

} // namespace

LeituraPlanoOperacao::LeituraPlanoOperacao(Contexto& c, const FiltroPlano& f, bool kanban, MontaPlanoOperacao::Saida saida)
    : plano_(ModEspMPS::FatorPlanejamento(c), kanban, f.status, std::move(saida)),
      leitura_(c, ComandosPlanoOperacao(c, f, kanban),
               [this, &c, kanban](const plat::Registros& rs) {
                   if (!campos_)
                       campos_.emplace(rs, kanban);
                   plano_.registro(LeRegistroOperacao(c, rs, *campos_));
               })
{
    leitura_.aoTerminar([this] { plano_.fim(); });
}

QString SqlPlanoPorOperacao(const Contexto& c, const FiltroPlano& f, bool kanban)
{
    const QString cartao = kanban ? S("ADMACARD.ACARD_REV_ITEM AS RevisaoItem, ADMACARD.ACARD_CARTAO AS Cartao, ") : QString();
    QString sql =
        S("SELECT CPRAOPFO.AOPFO_SUBCENTRO AS SubCentro, CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPFO.AOPFO_OPERACAO AS OPERACAO, "
          "ENGAITCD.AITCD_COD_ITEM AS CodigoItem, ") +
        cartao +
        S("ENGAITCD.AITCD_DESCRICAO AS Descricao, CPRAOPSF.AOPSF_QTD_FABRICAR AS Quantidade, "
          "CPRAOPFO.AOPFO_DATA_INI AS DataIni, CPRAOPSF.AOPSF_DATA_NEC AS DataNec, ") +
        FuncaoSubstr(c) +
        S("(CPRAOPFO.AOPFO_HORA_INI, 1, 4) AS Hora, SUM(CPRAOPFO.AOPFO_PREPARACAO) AS TempoPreparo, "
          "SUM(CPRAOPFO.AOPFO_LOT_PRODUCAO) AS LoteProducao, SUM(CPRAOPFO.AOPFO_EXECUCAO) AS TempoExecucao, "
          "CPRAOPSF.AOPSF_DATA_EFET AS Processo, CPRAOPSF.AOPSF_DATA_TER AS Encerrada, SUM(") +
        SqlInteiroDeTexto(c, S("CPRAOPFO.AOPFO_NRO_OPERADOR")) + S(") AS MOD FROM ") + Tabelas(kanban);
    sql += Condicoes(c, f, kanban).where();
    sql += S(" GROUP BY CPRAOPFO.AOPFO_SUBCENTRO, CPRAOPSF.AOPSF_NUM_OP, CPRAOPFO.AOPFO_OPERACAO, ENGAITCD.AITCD_COD_ITEM, ") +
           (kanban ? S("ADMACARD.ACARD_REV_ITEM, ADMACARD.ACARD_CARTAO, ") : QString()) +
           S("ENGAITCD.AITCD_DESCRICAO, CPRAOPSF.AOPSF_QTD_FABRICAR, CPRAOPFO.AOPFO_DATA_INI, CPRAOPSF.AOPSF_DATA_NEC, "
             "CPRAOPFO.AOPFO_HORA_INI, CPRAOPSF.AOPSF_DATA_EFET, CPRAOPSF.AOPSF_DATA_TER");
    // A kanban order's cards follow one another under each operation, in card order.
    sql += S(" ORDER BY CPRAOPFO.AOPFO_SUBCENTRO, CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI, CPRAOPSF.AOPSF_NUM_OP, "
             "CPRAOPFO.AOPFO_OPERACAO") +
           (kanban ? S(", ADMACARD.ACARD_CARTAO") : QString());
    return sql;
}

CamposOperacao::CamposOperacao(const plat::Registros& rs, bool kanban)
    : valores(rs), subcentro(rs.indice(S("SubCentro"))), op(rs.indice(S("OP"))), operacao(rs.indice(S("OPERACAO"))),
      item(rs.indice(S("CodigoItem"))), descricao(rs.indice(S("Descricao")))
{
    if (kanban) {
        revisao = rs.indice(S("RevisaoItem"));
        cartao = rs.indice(S("Cartao"));
    }
}

RegistroOperacao LeRegistroOperacao(const Contexto& c, const plat::Registros& rs, const CamposOperacao& k)
{
    RegistroOperacao r;
    r.subcentro = SemBrancosFim(rs.texto(k.subcentro));
    r.op = SemBrancosFim(rs.texto(k.op));
    r.operacao = SemBrancosFim(rs.texto(k.operacao));
    r.item = SemBrancosFim(rs.texto(k.item));
    if (k.cartao >= 0) {
        r.revisao = SemBrancosFim(rs.texto(k.revisao));
        r.cartao = SemBrancosFim(rs.texto(k.cartao));
    }
    r.descricao = SemBrancosFim(rs.texto(k.descricao));
    LeValoresPlano(c, rs, k.valores, r);
    return r;
}

QHash<QString, QString> DescricoesSubcentros(Contexto& c, const QString& inicial, const QString& final)
{
    CondicoesSql w;
    w.compara(S("EMPRESA"), S("="), c.gEmpresa).faixa(S("SUBCENTRO"), inicial, final);
    QHash<QString, QString> r;
    for (auto rs = c.bd().consulta(S("SELECT SUBCENTRO, DESC_SUBCENTRO FROM GRLASBCT") + w.where()); !rs.eof(); rs.proximo())
        r.insert(SemBrancosFim(rs.texto(S("SUBCENTRO"))), SemBrancosFim(rs.texto(S("DESC_SUBCENTRO"))));
    return r;
}

MontaPlanoOperacao::MontaPlanoOperacao(double fator, bool kanban, StatusOP status, Saida saida)
    : fator_(fator == 0 ? 1 : fator), colunas_(ColunasPlanoOperacao(kanban)), status_(status), saida_(std::move(saida))
{
    // Where each grid column takes its value from a row's values, which come in the order of
    // the kanban columns (the plain plan's columns are among them).
    for (const QString& coluna : colunas_)
        valorDaColuna_ << static_cast<int>(ColunasPlanoOperacao(true).indexOf(coluna));
    ultimaDaOrdem_ = static_cast<int>(colunas_.indexOf(S("Quantidade")));
}

void MontaPlanoOperacao::conta(const RegistroOperacao& r)
{
    const GrupoStatus g = GrupoDasDatas(r.efetivacao, r.termino);
    const auto soma = [&](ContagemStatus& k) {
        for (GrupoStatus x : {g, Todas}) {
            k.ordens[x] += 1;
            k.quantidade[x] += r.quantidade;
        }
    };
    // Each order once per subcentre and once in the whole selection.
    if (r.subcentro != subcentroContado_) {
        subcentroContado_ = r.subcentro;
        ordensSubcentro_.clear();
    }
    const auto novaEm = [&r](QSet<QString>& ordens) {
        const qsizetype antes = ordens.size();
        ordens.insert(r.op);
        return ordens.size() != antes;
    };
    if (!novaEm(ordensSubcentro_))
        return;
    soma(contagens_.porSubcentro[r.subcentro]);
    if (novaEm(ordens_))
        soma(contagens_.geral);
}

void MontaPlanoOperacao::registro(const RegistroOperacao& r)
{
    conta(r);
    if (r.item.isEmpty() || !StatusListado(status_, r.efetivacao, r.termino))
        return;
    bool novaOrdem = !algum_ || r.op != ultimaOrdem_;
    if (!algum_) {
        atual_ = r.subcentro;
        algum_ = true;
    } else if (r.subcentro != atual_) {
        fechaSubcentro(true);
        atual_ = r.subcentro;
        novaOrdem = true;
    }
    ultimaOrdem_ = r.op;
    // The operation's lot: a summed lot of 0 counts the run part as 0 (setup hours only).
    const double horas = HorasOrdem(r.quantidade, r.preparo, r.execucao, r.lotes, 1, fator_);
    const GrupoStatus g = StatusDe(r.efetivacao, r.termino);
    // The quantity, the last of the order's data, is written only where it shows.
    const QString valores[] = {r.subcentro, r.op, CodigoStatus(g), r.item, r.revisao, r.cartao, r.descricao,
                               novaOrdem ? NumeroTela(r.quantidade, 2) : QString(), r.operacao, DataBarras(r.dataIni), HoraTela(r.hora),
                               DataBarras(r.dataNec), NumeroTela(horas, 2), NumeroTela(static_cast<double>(r.mod), 0)};
    static_assert(std::size(valores) == 14, "one value per kanban column");
    // The order's data only on the first row of an order group.
    LinhaOperacao l;
    l.tipo = novaOrdem ? LinhaOperacao::Ordem : LinhaOperacao::Operacao;
    l.celulas.reserve(colunas_.size());
    for (int i = 0; i < colunas_.size(); ++i)
        l.celulas << (novaOrdem || i > ultimaDaOrdem_ ? valores[valorDaColuna_[i]] : QString());
    saida_(l);
    totais_.soma(g, 0, horas, r.mod);
}

QStringList MontaPlanoOperacao::total(const QString& rotulo, const TotalStatus& t) const
{
    QStringList l;
    for (const QString& c : colunas_)
        l << (c == QLatin1String("SubCentro")    ? rotulo
              : c == QLatin1String("OP")         ? NumeroTela(t.ordens, 0)
              : c == QLatin1String("Quantidade") ? NumeroTela(t.quantidade, 2)
              : c == QLatin1String("Horas")      ? NumeroTela(t.horas, 2)
              : c == QLatin1String("MOD")        ? NumeroTela(static_cast<double>(t.mod), 0)
                                                 : QString());
    return l;
}

void MontaPlanoOperacao::fechaSubcentro(bool separador)
{
    static const QString rotulos[4] = {S("Tot. OPs Abertas"), S("Tot. OPs em Proc."), S("Tot. OPs Encerradas"),
                                       S("Total no Subcentro")};
    const ContagemStatus k = contagens_.porSubcentro.value(atual_);
    for (GrupoStatus g : {Abertas, EmProcesso, Encerradas, Todas}) {
        if (k.ordens[g] == 0)
            continue;
        TotalStatus t = totais_.subcentro(g);
        t.ordens = k.ordens[g];
        t.quantidade = k.quantidade[g];
        saida_({LinhaOperacao::Total, total(rotulos[g], t)});
    }
    if (separador) {
        LinhaOperacao s;
        s.tipo = LinhaOperacao::Separador;
        for (int i = 0; i < colunas_.size(); ++i)
            s.celulas << QString();
        saida_(s);
    }
    totais_.fechaSubcentro();
}

void MontaPlanoOperacao::fim()
{
    if (algum_)
        fechaSubcentro(false);
}

QVector<QStringList> MontaPlanoOperacao::linhasTotais(const StatusOP& s) const
{
    const auto linha = [&](const QString& rotulo, GrupoStatus g) {
        TotalStatus t = totais_.geral(g);
        t.ordens = contagens_.geral.ordens[g];
        t.quantidade = contagens_.geral.quantidade[g];
        return total(rotulo, t);
    };
    QVector<QStringList> r;
    if (s.abertas)
        r << linha(S("Tot.Geral OPs Abertas"), Abertas);
    if (s.emProcesso)
        r << linha(S("Tot.Geral OPs em Proc."), EmProcesso);
    if (s.encerradas)
        r << linha(S("Tot.Geral OPs Encerradas"), Encerradas);
    r << linha(S("Total Geral"), Todas);
    return r;
}

} // namespace qor::sfc
