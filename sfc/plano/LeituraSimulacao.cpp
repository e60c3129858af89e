#include "sfc/plano/LeituraSimulacao.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"
#include "sfc/programacao/JanelasTurno.h"
#include "sfc/programacao/Periodo.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

int Ano(const ParametrosSimulacao& p) { return p.dataFinal.left(4).toInt(); }

// The sums of an order's operations from the columns from `desde` on: its own row's (set-based)
// or a statement of its own (per row).
void AplicaSomas(Contexto& c, OrdemSimulacao& o, const plat::Registros& rs, int desde)
{
    o.temOperacoes = true;
    o.qualificacao = SemBrancosFim(rs.texto(desde));
    o.preparo = ConverteNumero(c, rs.campo(desde + 1));
    o.lotes = ConverteNumero(c, rs.campo(desde + 2));
    o.execucao = ConverteNumero(c, rs.campo(desde + 3));
    o.operacoes = rs.campo(desde + 4).toInt();
}

} // namespace

QVector<JanelaDia> Janelas(const QList<JanelaTurno>& js)
{
    QVector<JanelaDia> r;
    for (const JanelaTurno& j : js) {
        if (r.size() >= kMaxJanelasDia)
            break;
        r.append({j.horaIni, j.minIni, j.horaFim, j.minFim, j.sinal, j.turno});
    }
    return r;
}

namespace {

// The percent of a subcentre's first machine as the simulation takes it: above 0 a fraction,
// otherwise (0, negative, none) as it is.
double Utilizacao(std::optional<double> v)
{
    const double x = v.value_or(0.0);
    return x > 0 ? x / 100.0 : x;
}

QString CondicaoDiasCapacidade(const QString& subcentro, const QString& ini, const QString& fim)
{
    return L("ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") + subcentro + L(" AND ACCMO_DATA >= ") + ini +
           L(" AND ACCMO_DATA <= ") + fim;
}

// The windows of the capacity days read (set-based: one statement; per row: one per day).
void CarregaJanelas(Contexto& c, const ParametrosSimulacao& p, ModoLeitura modo, EntradaSimulacao& e)
{
    if (modo == ModoLeitura::Conjunto) {
        const auto janelas = LeJanelasDias(c, p.subcentro,
                                           {L("CPRACCMO"), L("ACCMO_DATA"),
                                            CondicaoDiasCapacidade(SqlTexto(NormalizaSubcentro(p.subcentro)),
                                                                   SqlTexto(p.dataInicial), SqlTexto(p.dataFinal)),
                                            p.dataInicial, p.dataFinal},
                                           Ano(p));
        for (DiaSimulacao& d : e.dias)
            d.janelas = Janelas(janelas.value(d.data));
    } else {
        for (DiaSimulacao& d : e.dias)
            d.janelas = Janelas(LeJanelasDias(c, p.subcentro, UmDia(d.data), Ano(p)).value(d.data));
    }
}

// The first part of the read: the percent, the capacity days and their windows. False when the
// subcentre has no capacity day in the period (then nothing else is read).
bool CarregaDias(Contexto& c, const ParametrosSimulacao& p, ModoLeitura modo, EntradaSimulacao& e)
{
    e.utilizacao = Utilizacao(PercentualUtilizacao(c, p.subcentro));
    for (auto rs = c.bd().consulta(L(" SELECT ACCMO_DATA FROM CPRACCMO WHERE ") +
                                   CondicaoDiasCapacidade(SqlTexto(NormalizaSubcentro(p.subcentro)),
                                                          SqlTexto(p.dataInicial), SqlTexto(p.dataFinal)) +
                                   L(" GROUP BY ACCMO_DATA ORDER BY ACCMO_DATA"));
         !rs.eof() && e.dias.size() < kMaxDiasSimulacao; rs.proximo())
        e.dias.append({rs.texto(0).trimmed(), {}});
    if (e.dias.isEmpty())
        return false;
    CarregaJanelas(c, p, modo, e);
    return true;
}

// CarregaDias of many subcentres: the percents of all of them in one statement and their
// capacity days in another (per kSubcentrosPorLeitura subcentres), the windows per subcentre.
// `comDias[i]` tells whether the i-th has a capacity day in its period.
QVector<bool> CarregaDiasDe(Contexto& c, const QVector<ParametrosSimulacao>& ps, QVector<EntradaSimulacao>& r)
{
    const auto chave = [](const QString& subcentro) { return SemBrancosFim(NormalizaSubcentro(subcentro)); };
    QHash<QString, double> percentuais;              // the first machine's, by subcentre
    QHash<QString, QStringList> dias;                // by subcentre, in date order
    for (qsizetype k = 0; k < ps.size(); k += kSubcentrosPorLeitura) {
        QStringList lista, nomes;
        QString desde, ate;
        for (qsizetype i = k; i < std::min(ps.size(), k + kSubcentrosPorLeitura); ++i) {
            nomes << ps[i].subcentro;
            lista << SqlTexto(NormalizaSubcentro(ps[i].subcentro));
            if (desde.isEmpty() || ps[i].dataInicial < desde)
                desde = ps[i].dataInicial;
            ate = std::max(ate, ps[i].dataFinal);
        }
        lista.removeDuplicates();
        const QString subcentros = lista.join(L(", "));
        percentuais.insert(PercentuaisUtilizacao(c, nomes));
        for (auto rs = c.bd().consulta(L("SELECT ACCMO_RECURSO, ACCMO_DATA FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT'"
                                         " AND ACCMO_RECURSO IN (") +
                                       subcentros + L(") AND ACCMO_DATA >= ") + SqlTexto(desde) + L(" AND ACCMO_DATA <= ") +
                                       SqlTexto(ate) + L(" GROUP BY ACCMO_RECURSO, ACCMO_DATA ORDER BY 1, 2"));
             !rs.eof(); rs.proximo())
            dias[SemBrancosFim(rs.texto(0))] << rs.texto(1).trimmed();
    }
    QVector<bool> comDias(ps.size(), false);
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const ParametrosSimulacao& p = ps[i];
        EntradaSimulacao& e = r[i];
        const QString sub = chave(p.subcentro);
        const auto x = percentuais.constFind(sub);
        e.utilizacao = Utilizacao(x == percentuais.constEnd() ? std::nullopt : std::optional<double>(*x));
        for (const QString& d : dias.value(sub)) {
            if (e.dias.size() >= kMaxDiasSimulacao)
                break;
            if (d >= p.dataInicial.trimmed() && d <= p.dataFinal.trimmed())
                e.dias.append({d, {}});
        }
        if (e.dias.isEmpty())
            continue;
        CarregaJanelas(c, p, ModoLeitura::Conjunto, e);
        comDias[i] = true;
    }
    return comDias;
}

// The orders' statement: one row each, by the date and hour of their earliest operation on the
// subcentre, with the sums of their operations there in the period. `operacoes`: the conditions
// on CPRAOPFO after its company and unit; `subcentro`: the subcentre (a literal or a column of
// a list in `de`, a FROM item before CPRAOPFO, or empty); the subcentre comes last in each row
// when the list gives it. The operations and their orders are grouped first (led by the
// subcentre's index, each order by its key), then the item and sequence found by key: joined the
// other way PostgreSQL went from every sequenced item of the subcentre to every order of each.
QString SqlOrdens(Contexto& c, const StatusOP& st, const QString& de, const QString& subcentro, const QString& operacoes)
{
    const bool lista = !de.isEmpty();
    const QString primeira = L("MIN(AOPFO_DATA_INI ") + OperadorConcat(c) + L(" AOPFO_HORA_INI)");
    QString ordens = L("SELECT ") + (lista ? subcentro + L(" AS Sub, ") : QString()) +
                     L("AOPSF_NUM_OP AS OP, AOPSF_COD_ITEM AS Item, AOPSF_REVISAO AS Revisao,"
                       " AOPSF_QTD_FABRICAR AS Quantidade, ") +
                     primeira +
                     L(" AS Inicio, MAX(AOPFO_QUALIFICACAO) AS Qualificacao, SUM(AOPFO_PREPARACAO) AS Preparo,"
                       " SUM(AOPFO_LOT_PRODUCAO) AS Lotes, SUM(AOPFO_EXECUCAO) AS Execucao,"
                       " COUNT(DISTINCT AOPFO_OPERACAO) AS Operacoes FROM ") +
                     (lista ? de + L(", ") : QString()) + L("CPRAOPFO, CPRAOPSF WHERE AOPFO_EMPRESA = ") +
                     SqlTexto(c.gEmpresa, 2) + L(" AND AOPFO_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ") +
                     operacoes +
                     L(" AND AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE AND AOPSF_NUM_OP = AOPFO_NUM_OP");
    const QString status = CondicaoStatus(st, L("AOPSF_DATA_EFET"), L("AOPSF_DATA_TER"));
    if (!status.isEmpty())
        ordens += L(" AND ") + status;
    ordens += L(" GROUP BY ") + (lista ? subcentro + L(", ") : QString()) +
              L("AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO, AOPSF_QTD_FABRICAR");
    // Orders of one start and item by number, so both engines give one order.
    return L(" SELECT P.OP, AITCD_COD_ITEM, P.Revisao, AITCD_DESCRICAO, P.Quantidade, ") + FuncaoSubstr(c) +
           L("(P.Inicio, 1, 8) AS Data, ") + FuncaoSubstr(c) +
           L("(P.Inicio, 9, 4) AS Hora, P.Qualificacao, P.Preparo, P.Lotes, P.Execucao, P.Operacoes") +
           (lista ? L(", P.Sub") : QString()) + L(" FROM (") + ordens +
           L(") P, ENGAITCD, CPRASQPR WHERE AITCD_COD_ITEM = P.Item AND ASQPR_SUBCENTRO = ") +
           (lista ? L("P.Sub") : subcentro) + L(" AND ASQPR_COD_ITEM = P.Item ORDER BY ") +
           (lista ? L("13, ") : QString()) + L("6, 7, 2, 1");
}

// An order of the statement above; its sums when `somas` (the set-based read).
OrdemSimulacao LeOrdem(Contexto& c, const plat::Registros& rs, bool somas)
{
    OrdemSimulacao o;
    o.op = SemBrancosFim(rs.texto(0));
    o.item = SemBrancosFim(rs.texto(1));
    o.revisao = SemBrancosFim(rs.texto(2));
    o.descricao = SemBrancosFim(rs.texto(3));
    o.quantidade = ConverteNumero(c, rs.campo(4));
    o.dataInicio = rs.texto(5).trimmed();
    o.horaInicio = rs.texto(6).trimmed();
    o.temOperacoes = false;
    if (somas)
        AplicaSomas(c, o, rs, 7);
    return o;
}

} // namespace

EntradaSimulacao CarregaSimulacao(Contexto& c, const ParametrosSimulacao& p, double fator, ModoLeitura modo)
{
    EntradaSimulacao e;
    e.fator = fator;
    if (!CarregaDias(c, p, modo, e))
        return e;
    const QString sub = SqlTexto(NormalizaSubcentro(p.subcentro));
    const QString empresa = SqlTexto(c.gEmpresa, 2);
    const QString unidade = SqlTexto(c.gUnidade, 8);
    const QString ini = SqlTexto(p.dataInicial);
    const QString fim = SqlTexto(p.dataFinal);

    const QString somas = L(" SELECT AOPFO_NUM_OP, MAX(AOPFO_QUALIFICACAO), SUM(AOPFO_PREPARACAO), SUM(AOPFO_LOT_PRODUCAO),"
                            " SUM(AOPFO_EXECUCAO), COUNT(DISTINCT AOPFO_OPERACAO)");
    const QString operacoes = L(" AOPFO_EMPRESA = ") + empresa + L(" AND AOPFO_UNIDADE = ") + unidade +
                              L(" AND AOPFO_SUBCENTRO = ") + sub + L(" AND AOPFO_DATA_INI >= ") + ini +
                              L(" AND AOPFO_DATA_INI <= ") + fim;
    for (auto rs = c.bd().consulta(SqlOrdens(c, p.status, QString(), sub,
                                             L("AOPFO_SUBCENTRO = ") + sub + L(" AND AOPFO_DATA_INI >= ") + ini +
                                                 L(" AND AOPFO_DATA_INI <= ") + fim));
         !rs.eof(); rs.proximo())
        e.ordens.append(LeOrdem(c, rs, modo == ModoLeitura::Conjunto));
    if (e.ordens.isEmpty())
        return e;

    const QString setups = L(" SELECT Produto, ProdutoAnt, Preparacao, Qualificacao FROM SeqEntreProduto WHERE CodigoEmp = ") +
                           empresa + L(" AND Subcentro = ") + sub;
    const auto guardaSetup = [&](const plat::Registros& rs) {
        e.setups.insert({SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1))},
                        {ConverteNumero(c, rs.campo(2)), SemBrancosFim(rs.texto(3))});
    };
    if (modo == ModoLeitura::Conjunto) {
        for (auto rs = c.bd().consulta(setups); !rs.eof(); rs.proximo())
            guardaSetup(rs);
        return e;
    }
    QString anterior;
    for (OrdemSimulacao& o : e.ordens) {
        auto troca = c.bd().consulta(setups + L(" AND Produto = ") + SqlTexto(o.item, 16) + L(" AND ProdutoAnt = ") +
                                     SqlTexto(anterior, 16));
        if (!troca.eof())
            guardaSetup(troca);
        anterior = o.item;
        auto rs = c.bd().consulta(somas + L(" FROM CPRAOPFO WHERE") + operacoes + L(" AND AOPFO_NUM_OP = ") +
                                  SqlTexto(o.op, 10) + L(" GROUP BY AOPFO_NUM_OP"));
        if (!rs.eof())
            AplicaSomas(c, o, rs, 1);
    }
    return e;
}

QVector<EntradaSimulacao> CarregaSimulacoes(Contexto& c, const QVector<ParametrosSimulacao>& ps, double fator)
{
    QVector<EntradaSimulacao> r(ps.size());
    const auto chave = [](const QString& subcentro) { return SemBrancosFim(NormalizaSubcentro(subcentro)); };
    // The subcentres with capacity days, in lists of at most kSubcentrosPorLeitura, a subcentre
    // at most once in each (its rows are told apart by it).
    QVector<QVector<qsizetype>> listas;
    const QVector<bool> comDias = CarregaDiasDe(c, ps, r);
    for (qsizetype i = 0; i < ps.size(); ++i) {
        r[i].fator = fator;
        if (!comDias[i])
            continue;
        auto lista = std::find_if(listas.begin(), listas.end(), [&](const QVector<qsizetype>& l) {
            return l.size() < kSubcentrosPorLeitura &&
                   std::none_of(l.begin(), l.end(), [&](qsizetype j) { return chave(ps[j].subcentro) == chave(ps[i].subcentro); });
        });
        if (lista == listas.end())
            lista = listas.insert(listas.end(), {});
        lista->append(i);
    }
    if (listas.isEmpty())
        return r;
    const QString fim = SqlTexto(ps.first().dataFinal);
    QStringList comOrdens;
    for (const QVector<qsizetype>& l : listas) {
        const QString de = L("(") + SqlListaParametros(c, int(l.size()), {15, 8}) + L(") S");
        QVector<QVariant> valores;
        QHash<QString, qsizetype> daLista;
        for (qsizetype i : l) {
            valores << NormalizaSubcentro(ps[i].subcentro) << ps[i].dataInicial;
            daLista.insert(chave(ps[i].subcentro), i);
        }
        for (auto rs = c.bd().consulta(SqlOrdens(c, ps.first().status, de, L("S.column1"),
                                                 L("AOPFO_SUBCENTRO = S.column1 AND AOPFO_DATA_INI >= S.column2"
                                                   " AND AOPFO_DATA_INI <= ") +
                                                     fim),
                                       valores);
             !rs.eof(); rs.proximo()) {
            const auto i = daLista.constFind(SemBrancosFim(rs.texto(12)));
            if (i != daLista.constEnd())
                r[i.value()].ordens.append(LeOrdem(c, rs, true));
        }
        for (qsizetype i : l)
            if (!r[i].ordens.isEmpty())
                comOrdens << chave(ps[i].subcentro);
    }
    // The setup pairs of the subcentres with orders, to every entry of its subcentre.
    comOrdens.removeDuplicates();
    QMultiHash<QString, qsizetype> entradas;
    for (qsizetype i = 0; i < ps.size(); ++i)
        if (!r[i].ordens.isEmpty())
            entradas.insert(chave(ps[i].subcentro), i);
    for (qsizetype k = 0; k < comOrdens.size(); k += kSubcentrosPorLeitura) {
        QStringList lista;
        for (const QString& s : comOrdens.mid(k, kSubcentrosPorLeitura))
            lista << SqlTexto(Pad(s, 15));
        for (auto rs = c.bd().consulta(L("SELECT Subcentro, Produto, ProdutoAnt, Preparacao, Qualificacao FROM SeqEntreProduto"
                                         " WHERE CodigoEmp = ") +
                                       SqlTexto(c.gEmpresa, 2) + L(" AND Subcentro IN (") + lista.join(L(", ")) + L(")"));
             !rs.eof(); rs.proximo()) {
            const QString sub = SemBrancosFim(rs.texto(0));
            for (auto i = entradas.constFind(sub); i != entradas.constEnd() && i.key() == sub; ++i)
                r[i.value()].setups.insert({SemBrancosFim(rs.texto(1)), SemBrancosFim(rs.texto(2))},
                                           {ConverteNumero(c, rs.campo(3)), SemBrancosFim(rs.texto(4))});
        }
    }
    return r;
}

QVector<JanelaDia> JanelasDoDia(Contexto& c, const QString& subcentro, const QString& data, int ano)
{
    return Janelas(LeJanelasDias(c, subcentro, UmDia(data), ano, SinaisJanela::Todos).value(data));
}

QHash<QString, QVector<JanelaDia>> JanelasDoPeriodo(Contexto& c, const QString& subcentro, const QString& de,
                                                    const QString& ate, int ano)
{
    const QString dias =
        L("(SELECT DISTINCT ACTCT_DATA_INI AS DIA FROM CPRACTCT WHERE ACTCT_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
        L(" AND ACTCT_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
        L(" AND ACTCT_MAQUINA IN (SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
        L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_SUB_CENTRO = ") +
        SqlTexto(NormalizaSubcentro(subcentro)) + L(") AND ACTCT_DATA_INI >= ") + SqlTexto(de) +
        L(" AND ACTCT_DATA_INI <= ") + SqlTexto(ate) + L(") DIAS");
    QHash<QString, QVector<JanelaDia>> r;
    const auto lidas = LeJanelasDias(c, subcentro, {dias, L("DIAS.DIA"), L("1 = 1"), de, ate}, ano, SinaisJanela::Todos);
    for (auto i = lidas.cbegin(); i != lidas.cend(); ++i)
        r.insert(i.key(), Janelas(i.value()));
    return r;
}

} // namespace qor::sfc
