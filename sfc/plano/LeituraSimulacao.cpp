#include "sfc/plano/LeituraSimulacao.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "platform/Db.h"
#include "sfc/programacao/JanelasTurno.h"
#include "sfc/programacao/Periodo.h"

#include <array>

namespace qor::sfc {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

int Ano(const ParametrosSimulacao& p) { return p.dataFinal.left(4).toInt(); }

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

EntradaSimulacao CarregaSimulacao(Contexto& c, const ParametrosSimulacao& p, double fator, ModoLeitura modo)
{
    EntradaSimulacao e;
    e.fator = fator;
    const QString sub = SqlTexto(NormalizaSubcentro(p.subcentro));
    const QString empresa = SqlTexto(c.gEmpresa, 2);
    const QString unidade = SqlTexto(c.gUnidade, 8);
    const QString ini = SqlTexto(p.dataInicial);
    const QString fim = SqlTexto(p.dataFinal);
    {
        // The first machine's percent: above 0 a fraction, otherwise (0, negative) as it is.
        const double v = PercentualUtilizacao(c, p.subcentro).value_or(0.0);
        e.utilizacao = v > 0 ? v / 100.0 : v;
    }
    const QString diasCapacidade = L("ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") + sub + L(" AND ACCMO_DATA >= ") + ini +
                                   L(" AND ACCMO_DATA <= ") + fim;
    for (auto rs = c.bd().consulta(L(" SELECT ACCMO_DATA FROM CPRACCMO WHERE ") + diasCapacidade +
                                   L(" GROUP BY ACCMO_DATA ORDER BY ACCMO_DATA"));
         !rs.eof() && e.dias.size() < kMaxDiasSimulacao; rs.proximo())
        e.dias.append({rs.texto(0).trimmed(), {}});
    if (e.dias.isEmpty())
        return e;
    if (modo == ModoLeitura::Conjunto) {
        const auto janelas =
            LeJanelasDias(c, p.subcentro, {L("CPRACCMO"), L("ACCMO_DATA"), diasCapacidade, p.dataFinal}, Ano(p));
        for (DiaSimulacao& d : e.dias)
            d.janelas = Janelas(janelas.value(d.data));
    } else {
        for (DiaSimulacao& d : e.dias)
            d.janelas = Janelas(LeJanelasDias(c, p.subcentro, UmDia(d.data), Ano(p)).value(d.data));
    }

    // The orders: one row each, by the date and hour of their earliest operation here.
    const QString concat = OperadorConcat(c);
    const QString primeira = L("MIN(AOPFO_DATA_INI ") + concat + L(" AOPFO_HORA_INI)");
    QString sql = L(" SELECT AOPSF_NUM_OP, AITCD_COD_ITEM, AOPSF_REVISAO, AITCD_DESCRICAO, AOPSF_QTD_FABRICAR, ") +
                  FuncaoSubstr(c) + L("(") + primeira + L(", 1, 8) AS Data, ") + FuncaoSubstr(c) + L("(") + primeira +
                  L(", 9, 4) AS Hora, AITCD_COMMC_CODE, ASQPR_SEQUENCIA FROM CPRASQPR, CPRAOPFO, ENGAITCD, CPRAOPSF"
                    " WHERE ASQPR_SUBCENTRO = ") +
                  sub + L(" AND AOPFO_EMPRESA = ") + empresa + L(" AND AOPFO_UNIDADE = ") + unidade +
                  L(" AND AOPFO_SUBCENTRO = ASQPR_SUBCENTRO AND AOPFO_DATA_INI >= ") + ini +
                  L(" AND AOPFO_DATA_INI <= ") + fim +
                  L(" AND AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE AND AOPSF_NUM_OP = AOPFO_NUM_OP"
                    " AND AOPSF_COD_ITEM = AITCD_COD_ITEM AND AOPSF_COD_ITEM = ASQPR_COD_ITEM");
    const QString status = CondicaoStatus(p.status, L("AOPSF_DATA_EFET"), L("AOPSF_DATA_TER"));
    if (!status.isEmpty())
        sql += L(" AND ") + status;
    // Orders of one start and item by number, so both engines give one order.
    sql += L(" GROUP BY AOPSF_NUM_OP, AITCD_COD_ITEM, AOPSF_REVISAO, AITCD_DESCRICAO, AOPSF_QTD_FABRICAR,"
             " AITCD_COMMC_CODE, ASQPR_SEQUENCIA ORDER BY 6, 7, 2, 1");
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo()) {
        OrdemSimulacao o;
        o.op = SemBrancosFim(rs.texto(0));
        o.item = SemBrancosFim(rs.texto(1));
        o.revisao = SemBrancosFim(rs.texto(2));
        o.descricao = SemBrancosFim(rs.texto(3));
        o.quantidade = ConverteNumero(c, rs.campo(4));
        o.dataInicio = rs.texto(5).trimmed();
        o.horaInicio = rs.texto(6).trimmed();
        o.temOperacoes = false;
        e.ordens.append(o);
    }
    if (e.ordens.isEmpty())
        return e;

    // The operation sums of an order on the subcentre in the period.
    const QString somas = L(" SELECT AOPFO_NUM_OP, MAX(AOPFO_QUALIFICACAO), SUM(AOPFO_PREPARACAO), SUM(AOPFO_LOT_PRODUCAO),"
                            " SUM(AOPFO_EXECUCAO), COUNT(DISTINCT AOPFO_OPERACAO) FROM CPRAOPFO WHERE AOPFO_EMPRESA = ") +
                          empresa + L(" AND AOPFO_UNIDADE = ") + unidade + L(" AND AOPFO_SUBCENTRO = ") + sub +
                          L(" AND AOPFO_DATA_INI >= ") + ini + L(" AND AOPFO_DATA_INI <= ") + fim;
    const auto aplica = [&](OrdemSimulacao& o, const plat::Registros& rs) {
        o.temOperacoes = true;
        o.qualificacao = SemBrancosFim(rs.texto(1));
        o.preparo = ConverteNumero(c, rs.campo(2));
        o.lotes = ConverteNumero(c, rs.campo(3));
        o.execucao = ConverteNumero(c, rs.campo(4));
        o.operacoes = rs.campo(5).toInt();
    };
    const QString setups = L(" SELECT Produto, ProdutoAnt, Preparacao, Qualificacao FROM SeqEntreProduto WHERE CodigoEmp = ") +
                           empresa + L(" AND Subcentro = ") + sub;
    const auto guardaSetup = [&](const plat::Registros& rs) {
        e.setups.insert({SemBrancosFim(rs.texto(0)), SemBrancosFim(rs.texto(1))},
                        {ConverteNumero(c, rs.campo(2)), SemBrancosFim(rs.texto(3))});
    };
    if (modo == ModoLeitura::Conjunto) {
        QHash<QString, int> posicao;
        for (int i = 0; i < e.ordens.size(); ++i)
            posicao.insert(e.ordens[i].op, i);
        for (auto rs = c.bd().consulta(somas + L(" GROUP BY AOPFO_NUM_OP")); !rs.eof(); rs.proximo()) {
            const auto i = posicao.constFind(SemBrancosFim(rs.texto(0)));
            if (i != posicao.constEnd())
                aplica(e.ordens[*i], rs);
        }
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
        auto rs = c.bd().consulta(somas + L(" AND AOPFO_NUM_OP = ") + SqlTexto(o.op, 10) + L(" GROUP BY AOPFO_NUM_OP"));
        if (!rs.eof())
            aplica(o, rs);
    }
    return e;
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
    const auto lidas = LeJanelasDias(c, subcentro, {dias, L("DIAS.DIA"), L("1 = 1"), ate}, ano, SinaisJanela::Todos);
    for (auto i = lidas.cbegin(); i != lidas.cend(); ++i)
        r.insert(i.key(), Janelas(i.value()));
    return r;
}

} // namespace qor::sfc
