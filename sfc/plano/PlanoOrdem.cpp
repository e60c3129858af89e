/*
 * Builds the statements of the plan by order, reads their rows and turns them into grid rows.
 * LeituraPlanoOrdem drives it: PartesPorOrdem cuts the order range, each part gets its own
 * statement, and each record read goes to MontaPlanoOrdem, which hands finished rows to the
 * caller's function. MontaPlanoOrdem keeps running state for one open order, so records must come
 * grouped by order number, and fim() must follow the last one before linhasTotais() is read. Order
 * counts also take in orders that are not listed, while hours and operators come from listed rows
 * alone.
 */
#include "sfc/plano/PlanoOrdem.h"

#include "common/base/Dialeto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"
#include "sfc/plano/LeituraPartes.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The order filters: company and unit, number range, need dates, applications, the status
// condition the rows take (or, for the counts, each ticked status on its own).
CondicoesSql CondicoesOrdem(const Contexto& c, const FiltroPlanoOrdem& f, bool contagem)
{
    CondicoesSql w;
    w.compara(S("CPRAOPSF.AOPSF_EMPRESA"), S("="), c.gEmpresa)
        .compara(S("CPRAOPSF.AOPSF_UNIDADE"), S("="), c.gUnidade);
    LimiteInferiorDaParte(w, S("CPRAOPSF.AOPSF_NUM_OP"), f.ordemInicial, f.ordemAcima);
    w.compara(S("CPRAOPSF.AOPSF_NUM_OP"), S("<="), f.ordemFinal)
        .faixa(S("CPRAOPSF.AOPSF_DATA_NEC"), f.necessidadeInicial, f.necessidadeFinal)
        .compara(S("CPRAOPSF.AOPSF_APLICACAO"), S(">="), f.aplicacaoInicial)
        .compara(S("CPRAOPSF.AOPSF_APLICACAO"), S("<="), f.aplicacaoFinal);
    // The plan's statement passes true, so it also brings orders that MontaPlanoOrdem::registro
    // counts but does not list. The allocations' statement passes false, because only listed
    // operations show allocations.
    const QString status = contagem ? CondicaoStatusContagem(f.status) : CondicaoStatus(f.status);
    if (!status.isEmpty())
        w.e(status);
    return w;
}

// The operation of the order and its start dates. The order range is put on the operations
// too: PostgreSQL does not carry it over the join, and a part of the range would read every
// operation of the period (and join them all to the part's orders).
void CondicoesOperacao(CondicoesSql& w, const FiltroPlanoOrdem& f)
{
    // These conditions name CPRAOPFO and CPRAOPSF directly, so a statement that uses them must
    // have both tables in its FROM without aliases.
    w.e(S("CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"))
        .e(S("CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE"))
        .e(S("CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"));
    LimiteInferiorDaParte(w, S("CPRAOPFO.AOPFO_NUM_OP"), f.ordemInicial, f.ordemAcima);
    w.compara(S("CPRAOPFO.AOPFO_NUM_OP"), S("<="), f.ordemFinal)
        .faixa(S("CPRAOPFO.AOPFO_DATA_INI"), f.dataInicial, f.dataFinal);
}

// LeAlocacoes stores under this key and MontaPlanoOrdem::registro looks it up, so both must build
// it from codes already stripped of trailing blanks. Order "0000000123" and operation "10" give
// "0000000123|10".
QString Chave(const QString& op, const QString& operacao) { return op + QLatin1Char('|') + operacao; }

// A row of blank cells, one per column: shared by the rows that copy it (a separator) until one
// of them writes a cell.
const QStringList& CelulasVazias()
{
    static const QStringList vazias(ColunasPlanoOrdem().size());
    return vazias;
}

} // namespace

// The zeros make text comparison follow numeric order: unpadded, "9" would sort after "10". " 123
// " becomes "0000000123". rightJustified does not cut, so a number longer than 10 characters stays
// whole.
QString OrdemFaixa(QString numero)
{
    TiraApostrofo(numero);
    numero = numero.trimmed();
    return numero.rightJustified(kLargOrdem, QLatin1Char('0'));
}

QString AplicacaoFaixa(QString codigo)
{
    TiraApostrofo(codigo);
    return Pad(codigo, kLargAplicacao);
}

// The EXISTS keeps an order to one line however many operations it has, where a join would repeat
// it. The join to the item table leaves out orders whose item no longer exists.
QString SqlOrdensComOperacoes(const Contexto& c)
{
    CondicoesSql w;
    w.compara(S("CPRAOPSF.AOPSF_EMPRESA"), S("="), c.gEmpresa)
        .compara(S("CPRAOPSF.AOPSF_UNIDADE"), S("="), c.gUnidade)
        .e(S("CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"))
        .e(S("EXISTS (SELECT 1 FROM CPRAOPFO WHERE CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA "
             "AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP)"));
    return S("SELECT CPRAOPSF.AOPSF_NUM_OP AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME FROM CPRAOPSF, ENGAITCD") + w.where() +
           S(" ORDER BY 1");
}

QString SqlAplicacoesEmOrdens(const Contexto& c)
{
    CondicoesSql w;
    // The inner conditions are glued straight after the first comparison, so they are taken with
    // e(), which continues a condition, and not with where(), which would start a second WHERE
    // inside the subquery.
    w.e(S("EXISTS (SELECT 1 FROM CPRAOPSF WHERE CPRAOPSF.AOPSF_APLICACAO = GRLAAPLC.AAPLC_CODIGO") +
        CondicoesSql()
            .compara(S("CPRAOPSF.AOPSF_EMPRESA"), S("="), c.gEmpresa)
            .compara(S("CPRAOPSF.AOPSF_UNIDADE"), S("="), c.gUnidade)
            .e() +
        S(")"));
    return S("SELECT DISTINCT GRLAAPLC.AAPLC_CODIGO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME FROM GRLAAPLC") + w.where() +
           S(" ORDER BY 1");
}

// The order of these twelve names is a contract: registro, fechaOrdem and linhasTotais fill cells
// by position, for example 4 for Quantidade and 10 for Horas. Moving or inserting a column means
// changing those indexes too.
const QStringList& ColunasPlanoOrdem()
{
    static const QStringList c = {S("OP"),       S("ST"),        S("CodigoItem"), S("Descricao"), S("Quantidade"), S("Operacao"),
                                  S("SubCentro"), S("DataIni"),   S("Hora"),       S("DataNec"),   S("Horas"),      S("MOD")};
    return c;
}

FiltroPlanoOrdem FiltroPlanoOrdem::todas()
{
    FiltroPlanoOrdem f;
    // The lower limits come from empty input: ten zeros for the order and fifteen blanks for the
    // application.
    f.ordemInicial = OrdemFaixa(QString());
    f.ordemFinal = kOrdemFinal;
    f.aplicacaoInicial = AplicacaoFaixa(QString());
    f.aplicacaoFinal = QString(kLargAplicacao, QLatin1Char('Z'));
    f.status = {true, true, true};
    return f;
}

QString SqlPlanoPorOrdem(const Contexto& c, const FiltroPlanoOrdem& f)
{
    // The orders of every ticked status, with their item on the left: the order counts come from
    // these rows, and the orders the rows leave out (item gone, or the rows' status rule) are
    // counted and not listed.
    CondicoesSql w = CondicoesOrdem(c, f, true);
    CondicoesOperacao(w, f);
    // The LEFT JOIN must stay right after CPRAOPSF: JOIN binds tighter than the comma, so its ON
    // can see CPRAOPSF but not CPRAOPFO. Grouping is by order, item, operation, subcentre, start
    // date and full start hour, so one operation with two subcentres or two start times gives two
    // rows. The order number leads the ORDER BY because MontaPlanoOrdem closes an order as soon as
    // the number changes.
    return S("SELECT CPRAOPSF.AOPSF_NUM_OP AS OP, ENGAITCD.AITCD_COD_ITEM AS CodigoItem, ENGAITCD.AITCD_DESCRICAO AS Descricao, "
             "CPRAOPSF.AOPSF_QTD_FABRICAR AS Quantidade, CPRAOPFO.AOPFO_OPERACAO AS OPERACAO, CPRAOPFO.AOPFO_SUBCENTRO AS SubCentro, "
             "CPRAOPFO.AOPFO_DATA_INI AS DataIni, ") +
           FuncaoSubstr(c) +
           S("(CPRAOPFO.AOPFO_HORA_INI, 1, 4) AS Hora, CPRAOPSF.AOPSF_DATA_NEC AS DataNec, "
             "SUM(CPRAOPFO.AOPFO_PREPARACAO) AS TempoPreparo, SUM(CPRAOPFO.AOPFO_LOT_PRODUCAO) AS LoteProducao, "
             "SUM(CPRAOPFO.AOPFO_EXECUCAO) AS TempoExecucao, CPRAOPSF.AOPSF_DATA_EFET AS Processo, "
             "CPRAOPSF.AOPSF_DATA_TER AS Encerrada, SUM(") +
           SqlInteiroDeTexto(c, S("CPRAOPFO.AOPFO_NRO_OPERADOR")) + S(") AS MOD FROM CPRAOPFO, CPRAOPSF LEFT JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM") + w.where() +
           S(" GROUP BY CPRAOPSF.AOPSF_NUM_OP, ENGAITCD.AITCD_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, CPRAOPSF.AOPSF_QTD_FABRICAR, "
             "CPRAOPFO.AOPFO_OPERACAO, CPRAOPFO.AOPFO_SUBCENTRO, CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI, "
             "CPRAOPSF.AOPSF_DATA_NEC, CPRAOPSF.AOPSF_DATA_EFET, CPRAOPSF.AOPSF_DATA_TER"
             " ORDER BY CPRAOPSF.AOPSF_NUM_OP, CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI, CPRAOPFO.AOPFO_OPERACAO, "
             "CPRAOPFO.AOPFO_SUBCENTRO");
}

// Fields are found by the aliases of SqlPlanoPorOrdem, so an alias renamed there must be renamed
// here or in CamposPlano.
CamposOrdem::CamposOrdem(const plat::Registros& rs)
    : valores(rs), op(rs.indice(S("OP"))), item(rs.indice(S("CodigoItem"))), descricao(rs.indice(S("Descricao"))),
      operacao(rs.indice(S("OPERACAO"))), subcentro(rs.indice(S("SubCentro")))
{
}

// Trailing blanks come off the codes because they are compared and used as keys later: op decides
// where an order ends, and op with operacao finds the allocations. An empty item marks an order
// whose item is gone.
RegistroOrdem LeRegistroOrdem(const Contexto& c, const plat::Registros& rs, const CamposOrdem& k)
{
    RegistroOrdem r;
    r.op = SemBrancosFim(rs.texto(k.op));
    r.item = SemBrancosFim(rs.texto(k.item));
    r.descricao = SemBrancosFim(rs.texto(k.descricao));
    r.operacao = SemBrancosFim(rs.texto(k.operacao));
    r.subcentro = SemBrancosFim(rs.texto(k.subcentro));
    LeValoresPlano(c, rs, k.valores, r);
    return r;
}

QString SqlAlocacoesPlanoOrdem(const Contexto& c, const FiltroPlanoOrdem& f)
{
    // The allocations of the listed operations, each once. The operations are picked in a
    // subquery of their own: joined in one level, SQLite carries the order-number range onto the
    // allocations' key and scans that range for every operation instead of seeking its order.
    CondicoesSql w = CondicoesOrdem(c, f, false);
    // Together with the rows' status condition, this repeats the listing rule of
    // MontaPlanoOrdem::registro (the item exists and the status passes). Change both together, or
    // allocations are read for operations that are not shown, or are missing from ones that are.
    w.e(S("CPRAOPSF.AOPSF_COD_ITEM = PRODUTO.AITCD_COD_ITEM"));
    CondicoesOperacao(w, f);
    CondicoesSql a;
    a.e(S("ADMAALOC.AALOC_EMPRESA = X.EMP"))
        .e(S("ADMAALOC.AALOC_UNIDADE = X.UNI"))
        .e(S("ADMAALOC.AALOC_NUM_OP = X.NUM"))
        .e(S("ADMAALOC.AALOC_OPERACAO = X.OPER"))
        .e(S("ADMAALOC.AALOC_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    // PRODUTO is the order's product, while the outer ENGAITCD is the allocated item, whose
    // description is shown. DISTINCT reduces an operation with several rows to one, so its
    // allocations are not multiplied. SQLite does not reorder tables across CROSS JOIN, so it
    // takes the picked operations first and then seeks the allocations of each.
    return S("SELECT ADMAALOC.AALOC_NUM_OP AS OP, ADMAALOC.AALOC_OPERACAO AS OPERACAO, ADMAALOC.AALOC_LISTA AS Lista, "
             "ADMAALOC.AALOC_LINHA AS Linha, ADMAALOC.AALOC_COMPL AS Compl, ADMAALOC.AALOC_COD_ITEM AS Item, "
             "ENGAITCD.AITCD_DESCRICAO AS Descricao, ADMAALOC.AALOC_REVISAO AS Revisao, ADMAALOC.AALOC_SEQ_MONTAGEM AS Seq "
             "FROM (SELECT DISTINCT CPRAOPFO.AOPFO_EMPRESA AS EMP, CPRAOPFO.AOPFO_UNIDADE AS UNI, CPRAOPFO.AOPFO_NUM_OP AS NUM, "
             "CPRAOPFO.AOPFO_OPERACAO AS OPER FROM CPRAOPFO CROSS JOIN CPRAOPSF CROSS JOIN ENGAITCD PRODUTO") +
           w.where() + S(") X CROSS JOIN ADMAALOC CROSS JOIN ENGAITCD") + a.where() +
           S(" ORDER BY ADMAALOC.AALOC_NUM_OP, ADMAALOC.AALOC_OPERACAO, ADMAALOC.AALOC_SEQ_MONTAGEM, ADMAALOC.AALOC_COD_ITEM, "
             "ADMAALOC.AALOC_REVISAO, ADMAALOC.AALOC_LISTA, ADMAALOC.AALOC_LINHA, ADMAALOC.AALOC_COMPL");
}

AlocacoesPlano LeAlocacoes(Contexto& c, const QString& sql)
{
    AlocacoesPlano r;
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return r;
    // The fields' places, found once for all the rows.
    const int op = rs.indice(S("OP")), operacao = rs.indice(S("OPERACAO")), item = rs.indice(S("Item")),
              descricao = rs.indice(S("Descricao")), revisao = rs.indice(S("Revisao")), seq = rs.indice(S("Seq"));
    // Appending keeps the statement's order within each operation, which is the order the grid
    // shows. The braces follow the field order of AlocacaoOrdem: item, description, revision,
    // sequence.
    for (; !rs.eof(); rs.proximo())
        r[Chave(SemBrancosFim(rs.texto(op)), SemBrancosFim(rs.texto(operacao)))].append(
            {SemBrancosFim(rs.texto(item)), SemBrancosFim(rs.texto(descricao)), SemBrancosFim(rs.texto(revisao)),
             SemBrancosFim(rs.texto(seq))});
    return r;
}

QVector<FiltroPlanoOrdem> PartesPorOrdem(Contexto& c, const FiltroPlanoOrdem& f, int primeira, int partes)
{
    CondicoesSql w;
    w.compara(S("AOPFO_EMPRESA"), S("="), c.gEmpresa)
        .compara(S("AOPFO_UNIDADE"), S("="), c.gUnidade);
    // The cut looks at operations alone and ignores the need dates, applications and status of the
    // orders. A part may therefore list fewer orders than it was cut for, or none.
    LimiteInferiorDaParte(w, S("AOPFO_NUM_OP"), f.ordemInicial, f.ordemAcima);
    w.compara(S("AOPFO_NUM_OP"), S("<="), f.ordemFinal)
        .faixa(S("AOPFO_DATA_INI"), f.dataInicial, f.dataFinal);
    // Two parts need only the first part's orders and whether one comes after them.
    const QString limite = partes <= 2 ? u" LIMIT %1"_s.arg(std::max(primeira, 1) + 1) : QString();
    QStringList ordens;
    // With a first part of 20 orders and two parts, LIMIT is 21: the 21st number only tells that a
    // second part is needed. With more than two parts the whole list is read.
    for (auto rs = c.bd().consulta(S("SELECT DISTINCT AOPFO_NUM_OP FROM CPRAOPFO") + w.where() + S(" ORDER BY AOPFO_NUM_OP") + limite);
         !rs.eof(); rs.proximo())
        ordens << rs.texto(0);
    return PartesDoFiltro(f, ordens, primeira, partes, &FiltroPlanoOrdem::ordemAcima, &FiltroPlanoOrdem::ordemFinal);
}

namespace {

// One statement per part, in the same order, so that the part number LeituraEmPartes passes back
// is also the index into partes_.
QStringList ComandosPlanoOrdem(Contexto& c, const QVector<FiltroPlanoOrdem>& partes)
{
    QStringList r;
    for (const FiltroPlanoOrdem& p : partes)
        r << SqlPlanoPorOrdem(c, p);
    return r;
}

} // namespace

// The plan starts with no allocations, as they arrive part by part. The callbacks hold this
// object's address and a reference to the context: the context must outlive the reading, and the
// object must stay where it was built. partes_ is declared before leitura_ because the statements
// are built from it during initialization.
LeituraPlanoOrdem::LeituraPlanoOrdem(Contexto& c, const FiltroPlanoOrdem& f, MontaPlanoOrdem::Saida saida)
    : partes_(PartesPorOrdem(c, f, 20, 2)), plano_(ModEspMPS::FatorPlanejamento(c), f.status, {}, std::move(saida)),
      leitura_(
          c, ComandosPlanoOrdem(c, partes_),
          [this, &c](const plat::Registros& rs) {
              // The field places are looked up on the first record and kept for the later parts,
              // which works because each part's statement has the same select list.
              if (!campos_)
                  campos_.emplace(rs);
              plano_.registro(LeRegistroOrdem(c, rs, *campos_));
          },
          [this, &c, alocacoes = f.alocacoes](int parte) {
              // The part's own filter limits the allocations to its orders. Parts do not share
              // orders, so merging them into the plan replaces no earlier entry.
              if (alocacoes)
                  plano_.acrescentaAlocacoes(LeAlocacoes(c, SqlAlocacoesPlanoOrdem(c, partes_[parte])));
          })
{
    leitura_.aoTerminar([this] { plano_.fim(); });
}

// A factor of 0 is replaced by 1 before it reaches the hours calculation.
MontaPlanoOrdem::MontaPlanoOrdem(double fator, StatusOP status, AlocacoesPlano alocacoes, Saida saida)
    : fator_(fator == 0 ? 1 : fator), status_(status), alocacoes_(std::move(alocacoes)), saida_(std::move(saida))
{
}

void MontaPlanoOrdem::registro(const RegistroOrdem& r)
{
    // Each order once in the counts, listed or not.
    if (!contadas_.contains(r.op)) {
        // An order of 100 pieces with three operations adds 1 order and 100 pieces at its first
        // record, once to its own status and once to Todas; its other two records add nothing.
        contadas_.insert(r.op);
        for (GrupoStatus x : {GrupoDasDatas(r.efetivacao, r.termino), Todas}) {
            contagens_.ordens[x] += 1;
            contagens_.quantidade[x] += r.quantidade;
        }
    }
    // Leaving here touches neither the open order nor algum_, so a plan whose records are all
    // unlisted stays vazio() although its counts are filled.
    if (r.item.isEmpty() || !StatusListado(status_, r.efetivacao, r.termino))
        return;
    const bool nova = !algum_ || r.op != atual_;
    // The previous order must be closed before the lines below overwrite statusAtual_, since
    // fechaOrdem adds its hours and operators under that status.
    if (algum_ && nova)
        fechaOrdem(true);
    algum_ = true;
    atual_ = r.op;
    statusAtual_ = StatusDe(r.efetivacao, r.termino);
    // A summed lot of 0 counts the run part as 0 (setup hours only).
    const double horas = std::round(HorasOrdem(r.quantidade, r.preparo, r.execucao, r.lotes, 1, fator_) * 100) / 100;
    LinhaOrdem l;
    l.tipo = nova ? LinhaOrdem::Ordem : LinhaOrdem::Operacao;
    l.celulas = {nova ? r.op : QString(),
                 nova ? CodigoStatus(statusAtual_) : QString(),
                 nova ? r.item : QString(),
                 nova ? r.descricao : QString(),
                 nova ? NumeroTela(r.quantidade, 2) : QString(),
                 r.operacao,
                 r.subcentro,
                 DataBarras(r.dataIni),
                 HoraTela(r.hora),
                 DataBarras(r.dataNec),
                 NumeroTela(horas, 2),
                 NumeroTela(static_cast<double>(r.mod), 0)};
    saida_(l);
    // The lookup is made for each record, so an operation split over two subcentres shows its
    // allocations under both rows. A key without allocations yields an empty list and no rows.
    for (const AlocacaoOrdem& a : alocacoes_.value(Chave(r.op, r.operacao))) {
        LinhaOrdem x;
        x.tipo = LinhaOrdem::Alocacao;
        x.celulas = CelulasVazias();
        x.celulas[2] = a.item;
        x.celulas[3] = a.descricao;
        // Allocation rows borrow columns: the revision goes under Operacao and the sequence under
        // SubCentro.
        x.celulas[5] = a.revisao;
        x.celulas[6] = a.sequencia;
        saida_(x);
    }
    // Hours add up while operators take the maximum: operations of 1.25 h with 2 operators and
    // 0.50 h with 3 leave the order at 1.75 h and 3 operators.
    horasOrdem_ += horas;
    modOrdem_ = std::max(modOrdem_, r.mod);
}

void MontaPlanoOrdem::fechaOrdem(bool separador)
{
    LinhaOrdem t;
    t.tipo = LinhaOrdem::Total;
    t.celulas = CelulasVazias();
    t.celulas[9] = S("TOTAL");
    t.celulas[10] = NumeroTela(horasOrdem_, 2);
    saida_(t);
    if (separador)
        saida_({LinhaOrdem::Separador, CelulasVazias()});
    // Each closed order goes into its own status and into Todas. Orders with 3 and 2 operators
    // therefore make 5 in the grand total, although within an order the operators are not added.
    for (GrupoStatus g : {statusAtual_, Todas}) {
        horas_[g] += horasOrdem_;
        mod_[g] += modOrdem_;
    }
    horasOrdem_ = 0;
    modOrdem_ = 0;
}

// To be called once: algum_ stays true, so a second call would hand out another TOTAL row with
// zero hours. A plan without listed rows gets no TOTAL.
void MontaPlanoOrdem::fim()
{
    if (algum_)
        fechaOrdem(false);
}

QVector<QStringList> MontaPlanoOrdem::linhasTotais(const StatusOP& s) const
{
    const auto linha = [&](const QString& rotulo, GrupoStatus g) {
        QStringList l;
        for (int i = 0; i < ColunasPlanoOrdem().size(); ++i)
            l << QString();
        // Orders and quantity come from contagens_, hours and operators from the closed orders. An
        // order whose item is gone thus raises the first two and not the others. Read before
        // fim(), the hours would lack the last order.
        l[2] = NumeroTela(contagens_.ordens[g], 0);
        l[3] = rotulo;
        l[4] = NumeroTela(contagens_.quantidade[g], 2);
        l[10] = NumeroTela(horas_[g], 2);
        l[11] = NumeroTela(static_cast<double>(mod_[g]), 0);
        return l;
    };
    QVector<QStringList> r;
    if (s.abertas)
        r << linha(S("Tot.Geral OPs Abertas"), Abertas);
    if (s.emProcesso)
        r << linha(S("Tot.Geral OPs em Proc."), EmProcesso);
    if (s.encerradas)
        r << linha(S("Tot.Geral OPs Encerradas"), Encerradas);
    // Todas holds each counted order, so this line does not depend on which statuses s asks for.
    r << linha(S("Total Geral"), Todas);
    return r;
}

} // namespace qor::sfc
