/*
 * Builds and reads the plan by subcentre, with one row per subcentre and order, and makes its grid
 * rows and totals. LeituraPlanoSubcentro runs the statements part by part, LeRegistroPlano turns
 * each row into a record, and MontaPlano hands out the order's row and adds it to the running
 * totals. A change of subcentre triggers the subtotals, so records must come sorted by subcentre,
 * and fim() closes the last one. The value reading and the hour format defined here also serve the
 * plan by order.
 */
#include "sfc/plano/PlanoSubcentro.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "sfc/plano/PlanoOperacao.h"
#include "sfc/plano/PlanoOrdem.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

QString SqlPlanoPorSubcentro(const Contexto& c, const FiltroPlano& f)
{
    // Dates and hour are the order's own, not the operation's. The times are summed over the
    // order's operations in the subcentre, and NUMOPERACOES counts the distinct ones because the
    // hours calculation needs that number.
    const QString substr = FuncaoSubstr(c);
    QString sql = u"SELECT CPRAOPFO.AOPFO_SUBCENTRO AS SubCentro, CPRAOPSF.AOPSF_NUM_OP AS OP, ENGAITCD.AITCD_COD_ITEM AS CodigoItem, "
        "ENGAITCD.AITCD_DESCRICAO AS Descricao, CPRAOPSF.AOPSF_QTD_FABRICAR AS Quantidade, "
        "CPRAOPSF.AOPSF_DATA_INI AS DataIni, CPRAOPSF.AOPSF_DATA_NEC AS DataNec, "_s +
        substr + u"(CPRAOPSF.AOPSF_HORA_INI, 1, 4) AS Hora, "
        "SUM(CPRAOPFO.AOPFO_PREPARACAO) AS TempoPreparo, SUM(CPRAOPFO.AOPFO_LOT_PRODUCAO) AS LoteProducao, "
        "SUM(CPRAOPFO.AOPFO_EXECUCAO) AS TempoExecucao, CPRAOPSF.AOPSF_DATA_EFET AS Processo, "
        "CPRAOPSF.AOPSF_DATA_TER AS Encerrada, SUM("_s +
        SqlInteiroDeTexto(c, u"CPRAOPFO.AOPFO_NRO_OPERADOR"_s) +
        u") AS MOD, COUNT(DISTINCT CPRAOPFO.AOPFO_OPERACAO) AS NUMOPERACOES "
                       "FROM CPRAOPFO, ENGAITCD, CPRAOPSF"_s + CondicoesOperacoesDasOrdens(c, f).where();
    sql += u" GROUP BY CPRAOPFO.AOPFO_SUBCENTRO, CPRAOPSF.AOPSF_NUM_OP, ENGAITCD.AITCD_COD_ITEM, "
                          "ENGAITCD.AITCD_DESCRICAO, CPRAOPSF.AOPSF_QTD_FABRICAR, CPRAOPSF.AOPSF_DATA_INI, "
                          "CPRAOPSF.AOPSF_DATA_NEC, CPRAOPSF.AOPSF_HORA_INI, CPRAOPSF.AOPSF_DATA_EFET, "
                          "CPRAOPSF.AOPSF_DATA_TER"_s;
    // The numbers are positions in the select list: 1 subcentre, 6 start date, 7 need date, 8
    // hour, 2 order. A column inserted before the hour shifts them. The subcentre must stay first,
    // as MontaPlano closes a subcentre when the code changes.
    sql += f.porInicio() ? u" ORDER BY 1, 6, 8, 2"_s : u" ORDER BY 1, 7, 8, 2"_s;
    return sql;
}

namespace {

// The statement in parts of its subcentres. With a date range the engines read the orders of
// those dates by their date index and then the orders' operations, whatever the subcentres of the
// part: every part reads them all again (eight parts cost twice the one statement on the
// scale-100 plant). Such a plan is cut once, after its first four subcentres (its first
// screenful); without dates each part reads its own subcentres' operations and is cut in up to
// eight, the first of one subcentre: the first holding rows (the subcentres below it, empty,
// join it), so the first part brings the plan's first rows.
QStringList ComandosPlanoSubcentro(Contexto& c, const FiltroPlano& f)
{
    // One end of the range is enough to count as a plan by dates.
    const bool porDatas = !f.dataInicial.isEmpty() || !f.dataFinal.isEmpty();
    QStringList r;
    if (porDatas) {
        for (const FiltroPlano& p : PartesPorSubcentro(c, f, 4, 2))
            r << SqlPlanoPorSubcentro(c, p);
        return r;
    }
    // The search uses the same tables and conditions as the plan's statement, so the subcentre it
    // finds is one that has rows in the plan.
    const QString primeiro = PrimeiroSubcentro(c, u" FROM CPRAOPFO, ENGAITCD, CPRAOPSF"_s +
                                                      CondicoesOperacoesDasOrdens(c, f).where(),
                                               u"CPRAOPFO.AOPFO_SUBCENTRO"_s);
    // A null code leaves the plan as one uncut statement; a blank code that is not null still goes
    // on to the cut.
    if (primeiro.isNull())
        return {SqlPlanoPorSubcentro(c, f)};
    for (const FiltroPlano& p : PartesPorSubcentro(c, f, 1, 8, primeiro))
        r << SqlPlanoPorSubcentro(c, p);
    return r;
}

} // namespace

// The record callback finds the field places at the first row and reuses them for the rows of
// later parts, whose select list is the same. It keeps this object's address and a reference to
// the context, so the object must not move and the context must outlive the reading.
LeituraPlanoSubcentro::LeituraPlanoSubcentro(Contexto& c, const FiltroPlano& f, MontaPlano::Saida saida)
    : plano_(ModEspMPS::FatorPlanejamento(c), std::move(saida)),
      leitura_(c, ComandosPlanoSubcentro(c, f), [this, &c](const plat::Registros& rs) {
          if (!campos_)
              campos_.emplace(rs);
          plano_.registro(LeRegistroPlano(c, rs, *campos_));
      })
{
    leitura_.aoTerminar([this] { plano_.fim(); });
}

// The places of the values that the plans have in common. A statement read through it must use
// these aliases, whatever table the column comes from: DataIni is the order's date in this plan
// and the operation's in the plan by order.
CamposPlano::CamposPlano(const plat::Registros& rs)
    : quantidade(rs.indice(u"Quantidade"_s)), dataIni(rs.indice(u"DataIni"_s)),
      dataNec(rs.indice(u"DataNec"_s)), hora(rs.indice(u"Hora"_s)),
      preparo(rs.indice(u"TempoPreparo"_s)), lotes(rs.indice(u"LoteProducao"_s)),
      execucao(rs.indice(u"TempoExecucao"_s)), efetivacao(rs.indice(u"Processo"_s)),
      termino(rs.indice(u"Encerrada"_s)), mod(rs.indice(u"MOD"_s))
{
}

CamposRegistroPlano::CamposRegistroPlano(const plat::Registros& rs)
    : valores(rs), subcentro(rs.indice(u"SubCentro"_s)), op(rs.indice(u"OP"_s)),
      item(rs.indice(u"CodigoItem"_s)), descricao(rs.indice(u"Descricao"_s)),
      operacoes(rs.indice(u"NUMOPERACOES"_s))
{
}

RegistroPlano LeRegistroPlano(const Contexto& c, const plat::Registros& rs, const CamposRegistroPlano& k)
{
    RegistroPlano r;
    // Codes without the blanks a fixed-width column brings from some engines: both engines
    // show the same grid.
    r.subcentro = SemBrancosFim(rs.texto(k.subcentro));
    r.op = SemBrancosFim(rs.texto(k.op));
    r.item = SemBrancosFim(rs.texto(k.item));
    r.descricao = SemBrancosFim(rs.texto(k.descricao));
    LeValoresPlano(c, rs, k.valores, r);
    r.operacoes = static_cast<int>(ConverteNumero(c, rs.campo(k.operacoes)));
    return r;
}

// The shared reader works on any record type with these field names. Dates and hour stay as raw
// text, to be formatted when the grid row is made, and the cast drops any fraction of the
// operators' sum.
template <typename Registro>
void LeValoresPlano(const Contexto& c, const plat::Registros& rs, const CamposPlano& k, Registro& r)
{
    r.quantidade = ConverteNumero(c, rs.campo(k.quantidade));
    r.dataIni = rs.texto(k.dataIni);
    r.dataNec = rs.texto(k.dataNec);
    r.hora = rs.texto(k.hora);
    r.preparo = ConverteNumero(c, rs.campo(k.preparo));
    r.lotes = ConverteNumero(c, rs.campo(k.lotes));
    r.execucao = ConverteNumero(c, rs.campo(k.execucao));
    r.efetivacao = rs.texto(k.efetivacao);
    r.termino = rs.texto(k.termino);
    r.mod = static_cast<long long>(ConverteNumero(c, rs.campo(k.mod)));
}

// The template's body is in this source file, so other files can link only to the versions
// instantiated here. A new record type needs its own line.
template void LeValoresPlano(const Contexto&, const plat::Registros&, const CamposPlano&, RegistroPlano&);
template void LeValoresPlano(const Contexto&, const plat::Registros&, const CamposPlano&, RegistroOperacao&);
template void LeValoresPlano(const Contexto&, const plat::Registros&, const CamposPlano&, RegistroOrdem&);

QString HoraTela(const QString& h)
{
    // Built in one piece (a plan's grid calls this for every row): the hour's two digits and
    // the minutes' two, each part missing a digit filled with zeros on its left.
    const QStringView t = QStringView(h).trimmed();
    // The clamp turns a missing part into 0 digits, so nothing is read past the end of the text.
    // "0730" gives "07:30", "7" gives "07:00", "073" gives "07:03", an empty hour gives "00:00",
    // and characters after the fourth are ignored.
    const auto dois = [&t](qsizetype de, QChar* destino) {
        const qsizetype n = std::clamp<qsizetype>(t.size() - de, 0, 2);
        destino[0] = n == 2 ? t[de] : QLatin1Char('0');
        destino[1] = n == 2 ? t[de + 1] : n == 1 ? t[de] : QLatin1Char('0');
    };
    QChar r[5];
    dois(0, r);
    r[2] = QLatin1Char(':');
    dois(2, r + 3);
    return QString(r, 5);
}

QStringList CelulasTotal(const QString& rotulo, const TotalStatus& t)
{
    QStringList l;
    for (int i = 0; i < kColunasPlano; ++i)
        l << QString();
    // The positions follow the cells that MontaPlano::registro writes: the label under the
    // subcentre, the number of orders under the order, then quantity (5), hours (9) and operators
    // (10).
    l[0] = rotulo;
    l[1] = NumeroTela(t.ordens, 0);
    l[5] = NumeroTela(t.quantidade, 2);
    l[9] = NumeroTela(t.horas, 2);
    l[10] = NumeroTela(static_cast<double>(t.mod), 0);
    return l;
}

void MontaPlano::registro(const RegistroPlano& r)
{
    if (!algum_) {
        atual_ = r.subcentro;
        algum_ = true;
    } else if (r.subcentro != atual_) {
        // The old subcentre is closed before this record is added, otherwise its order would enter
        // the wrong subtotal.
        fechaSubcentro(true);
        atual_ = r.subcentro;
    }
    // The number of operations goes into the calculation here, where the plan by order, with a row
    // per operation, passes 1. The hours reach totais_ unrounded, so a total can differ in its
    // last decimal from the sum of the cells shown.
    const double horas = HorasOrdem(r.quantidade, r.preparo, r.execucao, r.lotes, r.operacoes, fator_);
    const GrupoStatus g = StatusDe(r.efetivacao, r.termino);
    LinhaPlano l;
    l.tipo = LinhaPlano::Ordem;
    l.celulas = {r.subcentro, r.op, CodigoStatus(g), r.item, r.descricao, NumeroTela(r.quantidade, 2),
                 DataBarras(r.dataIni), HoraTela(r.hora), DataBarras(r.dataNec), NumeroTela(horas, 2),
                 NumeroTela(static_cast<double>(r.mod), 0)};
    saida_(l);
    totais_.soma(g, r.quantidade, horas, r.mod);
}

void MontaPlano::fechaSubcentro(bool separador)
{
    static const QString rotulos[3] = {u"Tot. OPs Abertas"_s, u"Tot. OPs em Proc."_s,
                                       u"Tot. OPs Encerradas"_s};
    // A status without orders gets no subtotal, while "Total no Subcentro" is written in each
    // case. The labels are indexed by GrupoStatus, so their order must follow its values.
    for (GrupoStatus g : {Abertas, EmProcesso, Encerradas})
        if (totais_.subcentro(g).ordens != 0)
            saida_({LinhaPlano::Total, CelulasTotal(rotulos[g], totais_.subcentro(g))});
    saida_({LinhaPlano::Total, CelulasTotal(u"Total no Subcentro"_s, totais_.subcentro(Todas))});
    if (separador) {
        LinhaPlano s;
        s.tipo = LinhaPlano::Separador;
        for (int i = 0; i < kColunasPlano; ++i)
            s.celulas << QString();
        saida_(s);
    }
    // Comes after the rows above, which still read the totals of the subcentre being closed.
    totais_.fechaSubcentro();
}

// The last subcentre has no following record to close it, so this call does. Without records it
// writes nothing.
void MontaPlano::fim()
{
    if (algum_)
        fechaSubcentro(false);
}

// Unlike the subtotals of a subcentre, a status ticked in s gets its line even when it has no
// orders. s only picks the lines: "Total Geral" shows the total of the whole plan regardless.
QVector<QStringList> MontaPlano::linhasTotais(const StatusOP& s) const
{
    QVector<QStringList> r;
    if (s.abertas)
        r << CelulasTotal(u"Tot.Geral OPs Abertas"_s, totais_.geral(Abertas));
    if (s.emProcesso)
        r << CelulasTotal(u"Tot.Geral OPs em Proc."_s, totais_.geral(EmProcesso));
    if (s.encerradas)
        r << CelulasTotal(u"Tot.Geral OPs Encerradas"_s, totais_.geral(Encerradas));
    r << CelulasTotal(u"Total Geral"_s, totais_.geral(Todas));
    return r;
}

} // namespace qor::sfc
