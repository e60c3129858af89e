/*
 * Lists the orders that match a filter and puts under each one the orders generated from it, as
 * recorded in GERAOPMPS. Two statements share the same columns and filter: one is streamed for the
 * listed orders, the other fills a hash of generated orders keyed by their origin. Each call of
 * proximas reads a slice of listed orders, makes sure the hash covers them and then interleaves
 * both. The first call loads the hash for its own slice only, and the second replaces it with that
 * of the whole list.
 */
#include "sfc/acompanhamento/OrdensExplodidas.h"

#include "common/base/Contexto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "sfc/plano/PlanoOrdem.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

// The delivered quantity of the order in scope: its transfers to stock other than zero.
const QString kProduzida = u"COALESCE((SELECT SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR WHERE CPRAOPTR.AOPTR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
    " AND CPRAOPTR.AOPTR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPTR.AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"
    " AND CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0), 0)"_s;

// Ends in a comma because the kProduzida expression follows, and kFimCampos opens with that
// expression's alias. Ordem reads the aliases by name, so both sides must change together.
const QString kCampos = u"CPRAOPSF.AOPSF_APLICACAO AS APLICACAO, CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM,"
    " ENGAITCD.AITCD_DESCRICAO AS DESCITEM, CPRAOPSF.AOPSF_DATA_INI AS DataIni, CPRAOPSF.AOPSF_HORA_INI AS HoraIni,"
    " CPRAOPSF.AOPSF_DATA_NEC AS Necessidade, CPRAOPSF.AOPSF_QTD_FABRICAR AS PRODUZIR, "_s;
const QString kFimCampos = u" AS PRODUZIDA, CPRAOPSF.AOPSF_DATA_EFET AS Processo, CPRAOPSF.AOPSF_DATA_TER AS Encerrada"_s;

// The listed orders' conditions on the order table `t` and item table `i`.
CondicoesSql Condicoes(const Contexto& c, const FiltroExplodidas& f, const QString& t, const QString& i)
{
    CondicoesSql w;
    w.compara(t + u".AOPSF_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(t + u".AOPSF_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(t + u".AOPSF_COD_ITEM"_s, u">="_s, Pad(f.itemInicial, kLargItem))
        .compara(t + u".AOPSF_COD_ITEM"_s, u"<="_s, Pad(f.itemFinal, kLargItem))
        .compara(t + u".AOPSF_APLICACAO"_s, u">="_s, Pad(f.aplicacaoInicial, kLargAplicacao))
        .compara(t + u".AOPSF_APLICACAO"_s, u"<="_s, Pad(f.aplicacaoFinal, kLargAplicacao))
        .e(t + u".AOPSF_COD_ITEM = "_s + i + u".AITCD_COD_ITEM"_s)
        .faixa(t + u".AOPSF_DATA_INI"_s, f.inicioInicial, f.inicioFinal)
        .faixa(t + u".AOPSF_DATA_NEC"_s, f.necessidadeInicial, f.necessidadeFinal);
    const QString status = CondicaoStatus(f.status, t + u".AOPSF_DATA_EFET"_s, t + u".AOPSF_DATA_TER"_s);
    if (!status.isEmpty())
        w.e(status);
    return w;
}

// The fields of the current row of either statement.
OrdemExplodida Ordem(const Contexto& c, const plat::Registros& rs, OrdemExplodida::Tipo tipo)
{
    // Texts are kept as the database returns them, padding included, which is why order numbers
    // are trimmed wherever they serve as a hash key.
    OrdemExplodida o;
    o.tipo = tipo;
    o.aplicacao = rs.texto(u"APLICACAO"_s);
    o.op = rs.texto(u"OP"_s);
    o.item = rs.texto(u"COD_ITEM"_s);
    o.descricao = rs.texto(u"DESCITEM"_s);
    o.dataIni = rs.texto(u"DataIni"_s);
    o.horaIni = rs.texto(u"HoraIni"_s);
    o.necessidade = rs.texto(u"Necessidade"_s);
    o.processo = rs.texto(u"Processo"_s);
    o.encerrada = rs.texto(u"Encerrada"_s);
    o.produzir = ConverteNumero(c, rs.campo(u"PRODUZIR"_s));
    o.produzida = ConverteNumero(c, rs.campo(u"PRODUZIDA"_s));
    return o;
}

// The listed orders whose runs the first part reads for them alone (more are read with the
// runs of the whole list).
constexpr int kPrimeiraParte = 256;

} // namespace

QString SqlOrdensExplodidas(const Contexto& c, const FiltroExplodidas& f)
{
    return u"SELECT "_s + kCampos + kProduzida + kFimCampos + u" FROM CPRAOPSF, ENGAITCD"_s +
           Condicoes(c, f, u"CPRAOPSF"_s, u"ENGAITCD"_s).where() +
           u" ORDER BY CPRAOPSF.AOPSF_DATA_INI, CPRAOPSF.AOPSF_HORA_INI, CPRAOPSF.AOPSF_NUM_OP"_s;
}

// An empty origens means every order the filter lists, not none. The filter applies to the origin
// orders only, so a generated order appears whatever its own item, dates or status.
QString SqlOrdensDaGeracao(const Contexto& c, const FiltroExplodidas& f, const QStringList& origens)
{
    CondicoesSql w;
    // An order may be recorded as its own origin; the OP <> OPORIGEM test keeps it from appearing
    // again beneath itself.
    w.compara(u"G.CODIGOEMP"_s, u"="_s, c.gEmpresa)
        .compara(u"G.CODIGOUNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"G.OP <> G.OPORIGEM AND CPRAOPSF.AOPSF_EMPRESA = G.CODIGOEMP AND CPRAOPSF.AOPSF_UNIDADE = G.CODIGOUNIDADE"
                          " AND CPRAOPSF.AOPSF_NUM_OP = G.OP AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"_s);
    if (!origens.isEmpty())
        w.em(u"G.OPORIGEM"_s, origens);
    else
        w.e(u"G.OPORIGEM IN (SELECT O.AOPSF_NUM_OP FROM CPRAOPSF O, ENGAITCD I"_s +
            Condicoes(c, f, u"O"_s, u"I"_s).where() + u")"_s);
    return u"SELECT G.OPORIGEM AS OPORIGEM, "_s + kCampos + kProduzida + kFimCampos +
           u" FROM GERAOPMPS G, CPRAOPSF, ENGAITCD"_s + w.where() +
           u" ORDER BY G.OPORIGEM, CPRAOPSF.AOPSF_DATA_INI, CPRAOPSF.AOPSF_HORA_INI, CPRAOPSF.AOPSF_NUM_OP"_s;
}

// The streamed statement stays open from one proximas call to the next, while leGeracoes runs its
// own queries in between.
LeituraExplodidas::LeituraExplodidas(Contexto& c, const FiltroExplodidas& f)
    : c_(c), f_(f), rs_(std::make_unique<plat::Registros>(c.bd().consultaEmFluxo(SqlOrdensExplodidas(c, f))))
{
}

LeituraExplodidas::~LeituraExplodidas() = default;

QHash<QString, QVector<OrdemExplodida>> LeituraExplodidas::leGeracoes(const QStringList& origens)
{
    QHash<QString, QVector<OrdemExplodida>> g;
    // Appending keeps the statement's order by start date, hour and number inside each origin.
    for (auto rs = c_.bd().consulta(SqlOrdensDaGeracao(c_, f_, origens)); !rs.eof(); rs.proximo())
        g[rs.texto(u"OPORIGEM"_s).trimmed()].append(Ordem(c_, rs, OrdemExplodida::DaGeracao));
    return g;
}

// An order with two generated ones adds four rows: itself, the two and a separator. One without
// any adds just its own row.
void LeituraExplodidas::acrescenta(const OrdemExplodida& o, QVector<OrdemExplodida>& linhas) const
{
    linhas.append(o);
    const auto it = geracoes_.constFind(o.op.trimmed());
    if (it == geracoes_.constEnd())
        return;
    linhas += *it;
    OrdemExplodida separador;
    separador.tipo = OrdemExplodida::Separador;
    linhas.append(separador);
}

bool LeituraExplodidas::proximas(int maximo, QVector<OrdemExplodida>& linhas)
{
    // Replaces the partial hash of the first call; todas_ keeps this heavier read from being
    // repeated on later calls.
    if (!primeira_ && !todas_) {
        // Past the first part: the runs of the whole list, once.
        geracoes_ = leGeracoes({});
        todas_ = true;
    }
    QVector<OrdemExplodida> lidas;
    // The limit counts listed orders, so linhas can grow by more than maximo. On the first call
    // 1000 is cut to 256, which also bounds the list of origins sent to the database; 0 is raised
    // to 1 so that reading advances.
    const int ate = primeira_ ? std::min(std::max(1, maximo), kPrimeiraParte) : std::max(1, maximo);
    for (; !rs_->eof() && lidas.size() < ate; rs_->proximo())
        lidas.append(Ordem(c_, *rs_, OrdemExplodida::Listada));
    if (primeira_) {
        primeira_ = false;
        QStringList origens;
        for (const OrdemExplodida& o : std::as_const(lidas))
            origens << o.op;
        // With nothing read, the call must be skipped, because an empty list would fetch the runs
        // of the whole filter.
        if (!origens.isEmpty())
            geracoes_ = leGeracoes(origens);
    }
    for (const OrdemExplodida& o : std::as_const(lidas))
        acrescenta(o, linhas);
    // The call that returns false may still have appended rows. When the first call already
    // returns false, the read of the whole list is never needed.
    return !rs_->eof();
}

} // namespace qor::sfc
