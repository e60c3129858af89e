/*
 * Queries the planned and firm MRP events and turns the result into a text grid and the filter and
 * total lines of a report. One filter clause serves the two item counts and the list, so all three
 * look at the same events. ConsultaEventos counts first, then reads the list up to a limit;
 * GradeEventos makes text cells of its rows, with raw copies of dates and quantities in trailing
 * columns, to which ChaveOrdenacao points. Only ContaItens and ConsultaEventos go to the database.
 */
#include "crp/eventos/ConsultaEventos.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;


namespace qor::crp {

namespace {

// For ASCII text only: Latin-1 reads each byte as a character, so an accented letter in UTF-8
// would come out as two. Texts with accents go through fromUtf8 or u literals.
QString L(const char* s) { return QString::fromLatin1(s); }

QString Cond(const char* peca, const QString& valor) { return L(peca) + SqlTexto(valor) + L(" "); }

// Unlike trimmed(), this keeps leading blanks, so a code that begins with one stays distinct from
// the code without it.
QString SemBrancosDireita(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// A calendar date as the list reads it (text, or a number on a numeric column); empty for null.
QString DataLida(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // A whole number is printed without exponent or decimals: 20240305.0 gives 20240305.
    if (v.typeId() == QMetaType::Double)
        return QString::number(static_cast<long long>(v.toDouble()));
    return v.toString().trimmed();
}

// The ORDER BY goes by position: application, product, delivery date and event number. New columns
// must therefore come after the first five, which is where colunasExtras is put. The text in
// filtro has to bring its own WHERE and the join of the two tables.
QString Lista(const QString& colunasExtras, const QString& filtro)
{
    return L("SELECT        PLNAEVEN.AEVEN_APLICACAO    AS Aplicacao, "
             " PLNAEVEN.AEVEN_PRODUTO      AS Produto, "
             " PLNAEVEN.AEVEN_DAT_ENT_P    AS Entrega,"
             " PLNAEVEN.AEVEN_PROCEDENCIA  AS Procedencia, "
             " PLNAEVEN.AEVEN_NUM_EVENTO   AS Evento, "
             " PLNAEVEN.AEVEN_TIPO_EVENTO  AS Processo, "
             " PLNAEVEN.AEVEN_COD_ITEM     AS CodigoItem, "
             " PLNAEVEN.AEVEN_REVISAO_ITEM AS RevItem, "
             " ENGAITCD.AITCD_DESCRICAO    AS Descricao, "
             " ENGAITCD.AITCD_UNID_MEDIDA  as UM,"
             " PLNAEVEN.AEVEN_QTD_BRUTA    AS Quantidade, "
             " PLNAEVEN.AEVEN_QTD_ALOCAR   AS QtdAlocar, "
             " PLNAEVEN.AEVEN_QTD_NEC      AS QtdNecessidade, "
             " PLNAEVEN.AEVEN_DATA_INICIO  AS Inicio,"
             " PLNAEVEN.AEVEN_DATA_TERMINO AS Necessidade,"
             " PLNAEVEN.AEVEN_DATA_LIMITE  AS Limite,"
             " PLNAEVEN.AEVEN_LEAD_TIME    AS LeadTime,  "
             " PLNAEVEN.AEVEN_SEQ_MONTAGEM AS SeqMontagem ") +
           colunasExtras + L(" FROM  PLNAEVEN, ENGAITCD ") + filtro + L(" ORDER BY 1, 2, 3, 5 ");
}

} // namespace

// Turns a date bound into a calendar sequence number, because the event columns are compared by
// sequence. A date not in the calendar moves inwards: with day 5 as number 10 and day 8 as number
// 11, a bound on day 6 gives >= 11 as the lower and <= 10 as the upper. When the calendar has no
// date on that side, the subquery is null and no row matches. The text in coluna goes into the SQL
// as it is, so it must be a fixed column name.
QString CondCalendario(const char* coluna, const QString& data, bool inferior)
{
    return L("  AND  PLNAEVEN.") + L(coluna) + (inferior ? L(" >= (SELECT MIN(ACALE_DATA_SEQ) FROM CPRACALE WHERE ACALE_DATA >= ")
                                                        : L(" <= (SELECT MAX(ACALE_DATA_SEQ) FROM CPRACALE WHERE ACALE_DATA <= ")) +
           SqlTexto(data) + L(") ");
}

QString SqlAplicacoesComEventos(const Contexto& c)
{
    // The join drops a code with no row in GRLAAPLC, and DISTINCT leaves one line per code and
    // description.
    return L("SELECT DISTINCT AEVEN_APLICACAO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM PLNAEVEN, GRLAAPLC "
             " WHERE PLNAEVEN.AEVEN_EMPRESA   = ") +
           SqlTexto(c.gEmpresa) + L("   AND  PLNAEVEN.AEVEN_UNIDADE   = ") + SqlTexto(c.gUnidade) +
           L("   AND  PLNAEVEN.AEVEN_APLICACAO = AAPLC_CODIGO ORDER BY 1 ");
}

QString SqlProdutosComEventos(const Contexto& c)
{
    return L("SELECT DISTINCT AEVEN_PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME FROM PLNAEVEN, ENGAITCD "
             " WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + L("   AND  PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade) +
           L("   AND  PLNAEVEN.AEVEN_PRODUTO = AITCD_COD_ITEM ORDER BY 1 ");
}

QString SqlProcedencias(const Contexto&) { return L("SELECT APROC_CODIGO AS CODIGO, APROC_DESCRICAO AS NOME FROM GRLAPROC ORDER BY 1 "); }

QString SqlFiltroEventos(const Contexto& c, const FiltrosEventos& f)
{
    // The application, product and procedencia ranges apply even when blank, unlike the dates: an
    // empty upper bound shuts out every non-blank code, so the caller must fill the upper ends.
    QString s = Cond(" WHERE PLNAEVEN.AEVEN_EMPRESA   = ", c.gEmpresa) + Cond("  AND  PLNAEVEN.AEVEN_UNIDADE   = ", c.gUnidade) +
                Cond("  AND  PLNAEVEN.AEVEN_APLICACAO >= ", f.aplicacaoIni) +
                Cond("  AND  PLNAEVEN.AEVEN_APLICACAO <= ", f.aplicacaoFim) +
                Cond("  AND  PLNAEVEN.AEVEN_PRODUTO   >= ", f.produtoIni) +
                Cond("  AND  PLNAEVEN.AEVEN_PRODUTO   <= ", f.produtoFim) +
                Cond("  AND  PLNAEVEN.AEVEN_PROCEDENCIA >= ", f.procedenciaIni) +
                Cond("  AND  PLNAEVEN.AEVEN_PROCEDENCIA <= ", f.procedenciaFim);
    if (!f.entregaIni.isEmpty())
        s += Cond("  AND  PLNAEVEN.AEVEN_DAT_ENT_P  >= ", f.entregaIni);
    if (!f.entregaFim.isEmpty())
        s += Cond("  AND  PLNAEVEN.AEVEN_DAT_ENT_P  <= ", f.entregaFim);
    if (!f.inicioIni.isEmpty())
        s += CondCalendario("AEVEN_DATA_INICIO", f.inicioIni, true);
    if (!f.inicioFim.isEmpty())
        s += CondCalendario("AEVEN_DATA_INICIO", f.inicioFim, false);
    if (!f.necessidadeIni.isEmpty())
        s += CondCalendario("AEVEN_DATA_TERMINO", f.necessidadeIni, true);
    if (!f.necessidadeFim.isEmpty())
        s += CondCalendario("AEVEN_DATA_TERMINO", f.necessidadeFim, false);
    // Without this join each event would be paired with every row of ENGAITCD; it also leaves out
    // events whose item is not there.
    s += L("  AND  PLNAEVEN.AEVEN_COD_ITEM     = ENGAITCD.AITCD_COD_ITEM ");
    // Both flags set or neither: no condition on the type, so both kinds pass.
    if (f.planejados && !f.firmes)
        s += L("  AND  PLNAEVEN.AEVEN_TIPO_EVENTO = 'P' ");
    else if (f.firmes && !f.planejados)
        s += L("  AND  PLNAEVEN.AEVEN_TIPO_EVENTO = 'F' ");
    return s;
}

QString SqlContaProdutos(const Contexto& c, const FiltrosEventos& f)
{
    return L("SELECT COUNT(DISTINCT(PLNAEVEN.AEVEN_PRODUTO))   AS NumProduto  FROM  PLNAEVEN, ENGAITCD ") +
           SqlFiltroEventos(c, f) + L(" ORDER BY 1 ");
}

QString SqlContaComponentes(const Contexto& c, const FiltrosEventos& f)
{
    return L("SELECT COUNT(DISTINCT(PLNAEVEN.AEVEN_COD_ITEM))   AS NumProduto   FROM  PLNAEVEN, ENGAITCD ") +
           SqlFiltroEventos(c, f) + L(" ORDER BY 1 ");
}

QString SqlListaEventos(const Contexto& c, const FiltrosEventos& f, LeituraEventos leitura, int limite)
{
    // PorLinha leaves the description and calendar dates to lookups made for each row; the other
    // mode gets them by subqueries, which give null where nothing is found and do not drop the
    // event.
    const QString extras =
        leitura == LeituraEventos::PorLinha
            ? QString()
            : L(", (SELECT DESCITEM FROM VIEWDETALHEITEM WHERE COD_ITEM = PLNAEVEN.AEVEN_PRODUTO) AS DescProduto,"
                " (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_INICIO) AS DataInicio,"
                " (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_TERMINO) AS DataNecessidade,"
                " (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = PLNAEVEN.AEVEN_DATA_LIMITE) AS DataLimite ");
    return Lista(extras, SqlFiltroEventos(c, f)) + (limite > 0 ? L("LIMIT ") + QString::number(limite) : QString());
}

ContagemItens ContaItens(Contexto& c, const FiltrosEventos& f)
{
    auto conta = [&](const QString& sql) {
        auto rs = c.bd().consulta(sql);
        // No row or a null count is taken as 0.
        if (rs.eof() || rs.nulo(u"NumProduto"_s))
            return 0;
        return static_cast<int>(ConverteNumero(c, rs.campo(u"NumProduto"_s)));
    };
    return {conta(SqlContaProdutos(c, f)), conta(SqlContaComponentes(c, f))};
}

ResultadoEventos ConsultaEventos(Contexto& c, const FiltrosEventos& f, int limite, LeituraEventos leitura)
{
    ResultadoEventos r;
    const ContagemItens itens = ContaItens(c, f);
    r.produtos = itens.produtos;
    r.componentes = itens.componentes;

    auto rs = c.bd().consulta(SqlListaEventos(c, f, leitura));
    for (; !rs.eof(); rs.proximo()) {
        // Checked before the row is added: with limite 2 and exactly two rows, excedeu is not set
        // here; a third row sets it and ends the reading.
        if (r.linhas.size() >= limite) {
            r.excedeu = true;
            break;
        }
        LinhaEvento e;
        e.aplicacao = SemBrancosDireita(rs.texto(u"Aplicacao"_s));
        e.produto = SemBrancosDireita(rs.texto(u"Produto"_s));
        e.entrega = SemBrancosDireita(rs.texto(u"Entrega"_s));
        e.procedencia = SemBrancosDireita(rs.texto(u"Procedencia"_s));
        e.evento = SemBrancosDireita(rs.texto(u"Evento"_s));
        e.tipo = SemBrancosDireita(rs.texto(u"Processo"_s));
        e.item = SemBrancosDireita(rs.texto(u"CodigoItem"_s));
        e.revisao = SemBrancosDireita(rs.texto(u"RevItem"_s));
        e.descricao = SemBrancosDireita(rs.texto(u"Descricao"_s));
        e.um = SemBrancosDireita(rs.texto(u"UM"_s));
        e.bruta = ConverteNumero(c, rs.campo(u"Quantidade"_s));
        e.alocar = ConverteNumero(c, rs.campo(u"QtdAlocar"_s));
        e.necessidade = ConverteNumero(c, rs.campo(u"QtdNecessidade"_s));
        e.leadTime = SemBrancosDireita(rs.texto(u"LeadTime"_s));
        e.seqMontagem = SemBrancosDireita(rs.texto(u"SeqMontagem"_s));
        if (leitura == LeituraEventos::PorLinha) {
            e.descProduto = ModEspMPS::DescricaoItem(c, rs.texto(u"Produto"_s));
            e.dataInicio = ModEspMPS::ConverteDataCalendario(c, u"DIA"_s, rs.texto(u"Inicio"_s));
            e.dataNecessidade = ModEspMPS::ConverteDataCalendario(c, u"DIA"_s, rs.texto(u"Necessidade"_s));
            e.dataLimite = ModEspMPS::ConverteDataCalendario(c, u"DIA"_s, rs.texto(u"Limite"_s));
        } else {
            e.descProduto = rs.texto(u"DescProduto"_s).trimmed();
            e.dataInicio = DataLida(rs.campo(u"DataInicio"_s));
            e.dataNecessidade = DataLida(rs.campo(u"DataNecessidade"_s));
            e.dataLimite = DataLida(rs.campo(u"DataLimite"_s));
        }
        // These two totals cover just the rows read, while produtos and componentes cover the
        // whole filter, so the four differ in scope once excedeu is set.
        if (e.firme())
            ++r.firmes;
        else
            ++r.planejados;
        r.linhas.append(e);
    }
    return r;
}

QStringList CabecalhoEventos()
{
    QStringList h{u"Aplicação"_s, QString(),
                  u"Produto"_s, u"Entrega"_s,
                  u"P.Eve."_s, u"Evento"_s,
                  u"ST"_s, u"Cod. Item"_s,
                  u"Rv"_s, u"Descrição"_s,
                  u"U/M"_s, u"Qtd. Bruta"_s,
                  u"Alocada"_s, u"Necessária"_s,
                  u"Início"_s, u"Necessidade"_s,
                  u"Limite"_s, u"Lead Time"_s,
                  u"Seq. Montagem"_s};
    // The columns after Seq. Montagem hold the raw copies and get blank titles.
    while (h.size() < kColunasEventos)
        h << QString();
    return h;
}

QStringList CelulasEvento(const LinhaEvento& e)
{
    auto qtd = [](double v) { return NumeroTela(v, 3); };
    // The raw copy keeps a decimal point whatever the locale, since QString::number does not use
    // it: 1234.5 gives 1234.500.
    auto chave = [](double v) { return QString::number(v, 'f', 3); };
    // Positions matter: 0 to 18 hold the display text, 19 the raw delivery date, 20 to 22 the raw
    // quantities and 23 to 25 the other raw dates. ChaveOrdenacao relies on these numbers, so a
    // column moved here must be moved there and in CabecalhoEventos.
    return {e.aplicacao,
            e.produto,
            e.descProduto,
            DataEvento(e.entrega),
            e.procedencia,
            e.evento,
            e.firme() ? u"F"_s : u"P"_s,
            e.item,
            e.revisao,
            e.descricao,
            e.um,
            qtd(e.bruta),
            qtd(e.alocar),
            qtd(e.necessidade),
            DataEvento(e.dataInicio),
            DataEvento(e.dataNecessidade),
            DataEvento(e.dataLimite),
            e.leadTime,
            e.seqMontagem,
            e.entrega,
            chave(e.bruta),
            chave(e.alocar),
            chave(e.necessidade),
            e.dataInicio,
            e.dataNecessidade,
            e.dataLimite};
}

QVector<QStringList> GradeEventos(const ResultadoEventos& r)
{
    QVector<QStringList> g{CabecalhoEventos()};
    // An empty result still gets one row of full width, so the grid says so instead of holding
    // only titles.
    if (r.linhas.isEmpty()) {
        QStringList l(kColunasEventos);
        l[0] = u"Sem movimento"_s;
        g.append(l);
        return g;
    }
    for (const LinhaEvento& e : r.linhas)
        g.append(CelulasEvento(e));
    return g;
}

QString DataEvento(const QString& aaaammdd)
{
    return aaaammdd.trimmed().isEmpty() ? u"//"_s : DataBarras(aaaammdd);
}

QString FormataTotal(int n) { return NumeroTela(n, 0); }

QString TituloRelatorioEventos(bool planejados, bool firmes)
{
    // Both flags or neither give the same title, matching SqlFiltroEventos, which sets no
    // condition on the type in either case.
    const QString kinds = planejados && !firmes ? QString::fromUtf8(" PLANEJADOS")
                          : firmes && !planejados ? QString::fromUtf8(" FIRMES")
                                                  : QString::fromUtf8(" PLANEJADOS E FIRMES");
    return L("EVENTOS DO MRP") + kinds;
}

namespace {

// A date range of the header by the boxes filled: `faixa` "ENTREGA   DE: ", `aPartir`
// "ENTREGA A PARTIR DE: ", `ate` "ENTREGA  ATÉ: ", `todas` "ENTREGA     : TODAS ".
QString FaixaImpressa(const QString& ini, const QString& fim, const char* faixa, const char* aPartir, const char* ate,
                      const char* todas)
{
    const auto u = [](const char* t) { return QString::fromUtf8(t); };
    // The case with both ends comes first; otherwise a full range would print only its start.
    if (!ini.isEmpty() && !fim.isEmpty())
        return u(faixa) + DataBarras(ini) + u(" ATÉ ") + DataBarras(fim);
    if (!ini.isEmpty())
        return u(aPartir) + DataBarras(ini);
    if (!fim.isEmpty())
        return u(ate) + DataBarras(fim);
    return u(todas);
}

} // namespace

QStringList LinhasFiltroRelatorioEventos(const FiltrosEventos& f)
{
    const auto u = [](const char* t) { return QString::fromUtf8(t); };
    QString codigos, datas;
    // Both lines use the starting columns 1, 53 and 112, so each date range stands under a code
    // range.
    Coloca(codigos, 1, u("APLICAÇÃO DE: ") + f.aplicacaoIni + u(" ATÉ ") + f.aplicacaoFim);
    Coloca(codigos, 53, u("CÓDIGO DE ITEM DE: ") + f.produtoIni + u(" ATÉ ") + f.produtoFim);
    Coloca(codigos, 112, u("PROCEDÊNCIA DE: ") + f.procedenciaIni + u(" ATÉ ") + f.procedenciaFim);
    Coloca(datas, 1, FaixaImpressa(f.entregaIni, f.entregaFim, "ENTREGA   DE: ", "ENTREGA A PARTIR DE: ", "ENTREGA  ATÉ: ",
                                   "ENTREGA     : TODAS "));
    Coloca(datas, 53, FaixaImpressa(f.inicioIni, f.inicioFim, "INÍCIO DE: ", "INÍCIO A PARTIR DE: ", "INÍCIO ATÉ: ",
                                    "INÍCIO : TODAS "));
    Coloca(datas, 112, FaixaImpressa(f.necessidadeIni, f.necessidadeFim, "NECESSIDADE DE: ", "NECESSIDADE A PARTIR DE: ",
                                     "NECESSIDADE ATÉ: ", "NECESSIDADE : TODAS "));
    return {codigos, datas};
}

QStringList LinhasFinaisRelatorioEventos(const TotaisMostrados& t)
{
    const auto u = [](const char* x) { return QString::fromUtf8(x); };
    QString eventos, itens;
    Coloca(eventos, 80, u("TOTAL GERAL            EVENTOS: "));
    // Both lines share columns 112, 124, 133 and 145, so the firm count stands over the products
    // and the planned count over the components.
    ColocaNumero(eventos, 112, 11, t.firmes);
    Coloca(eventos, 124, u("FIRMES"));
    ColocaNumero(eventos, 133, 11, t.planejados);
    Coloca(eventos, 145, u("PLANEJADOS"));
    Coloca(itens, 95, u("CÓDIGO DE ITENS: "));
    ColocaNumero(itens, 112, 11, t.produtos);
    Coloca(itens, 124, u("PRODUTOS"));
    ColocaNumero(itens, 133, 11, t.componentes);
    Coloca(itens, 145, u("COMPONENTES"));
    return {QString(), eventos, itens};
}

ChaveOrdem ChaveOrdenacao(int col)
{
    if ((col >= 0 && col <= 2) || (col >= 4 && col <= 10))
        return {col, false};
    if (col == 3)
        return {19, true};
    // Display text does not sort by value, so quantities and dates point to their raw copies, nine
    // columns further on: column 12, Alocada, goes to 21.
    if (col >= 11 && col <= 16)
        return {col + 9, true};
    if (col == 17 || col == 18)
        return {col, true};
    // Any other column number, those of the raw copies included, gets a default key.
    return {};
}

} // namespace qor::crp
