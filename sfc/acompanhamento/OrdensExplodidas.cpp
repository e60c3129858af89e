#include "sfc/acompanhamento/OrdensExplodidas.h"

#include "common/base/Contexto.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "sfc/plano/PlanoOrdem.h"

#include <algorithm>

namespace qor::sfc {

namespace {

// The delivered quantity of the order in scope: its transfers to stock other than zero.
const QString kProduzida = QStringLiteral(
    "COALESCE((SELECT SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR WHERE CPRAOPTR.AOPTR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
    " AND CPRAOPTR.AOPTR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPTR.AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"
    " AND CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0), 0)");

const QString kCampos = QStringLiteral(
    "CPRAOPSF.AOPSF_APLICACAO AS APLICACAO, CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM,"
    " ENGAITCD.AITCD_DESCRICAO AS DESCITEM, CPRAOPSF.AOPSF_DATA_INI AS DataIni, CPRAOPSF.AOPSF_HORA_INI AS HoraIni,"
    " CPRAOPSF.AOPSF_DATA_NEC AS Necessidade, CPRAOPSF.AOPSF_QTD_FABRICAR AS PRODUZIR, ");
const QString kFimCampos = QStringLiteral(" AS PRODUZIDA, CPRAOPSF.AOPSF_DATA_EFET AS Processo, CPRAOPSF.AOPSF_DATA_TER AS Encerrada");

// The listed orders' conditions on the order table `t` and item table `i`.
CondicoesSql Condicoes(const Contexto& c, const FiltroExplodidas& f, const QString& t, const QString& i)
{
    CondicoesSql w;
    w.compara(t + QStringLiteral(".AOPSF_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(t + QStringLiteral(".AOPSF_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(t + QStringLiteral(".AOPSF_COD_ITEM"), QStringLiteral(">="), Pad(f.itemInicial, kLargItem))
        .compara(t + QStringLiteral(".AOPSF_COD_ITEM"), QStringLiteral("<="), Pad(f.itemFinal, kLargItem))
        .compara(t + QStringLiteral(".AOPSF_APLICACAO"), QStringLiteral(">="), Pad(f.aplicacaoInicial, kLargAplicacao))
        .compara(t + QStringLiteral(".AOPSF_APLICACAO"), QStringLiteral("<="), Pad(f.aplicacaoFinal, kLargAplicacao))
        .e(t + QStringLiteral(".AOPSF_COD_ITEM = ") + i + QStringLiteral(".AITCD_COD_ITEM"))
        .faixa(t + QStringLiteral(".AOPSF_DATA_INI"), f.inicioInicial, f.inicioFinal)
        .faixa(t + QStringLiteral(".AOPSF_DATA_NEC"), f.necessidadeInicial, f.necessidadeFinal);
    const QString status = CondicaoStatus(f.status, t + QStringLiteral(".AOPSF_DATA_EFET"), t + QStringLiteral(".AOPSF_DATA_TER"));
    if (!status.isEmpty())
        w.e(status);
    return w;
}

// The fields of the current row of either statement.
OrdemExplodida Ordem(const Contexto& c, const plat::Registros& rs, OrdemExplodida::Tipo tipo)
{
    OrdemExplodida o;
    o.tipo = tipo;
    o.aplicacao = rs.texto(QStringLiteral("APLICACAO"));
    o.op = rs.texto(QStringLiteral("OP"));
    o.item = rs.texto(QStringLiteral("COD_ITEM"));
    o.descricao = rs.texto(QStringLiteral("DESCITEM"));
    o.dataIni = rs.texto(QStringLiteral("DataIni"));
    o.horaIni = rs.texto(QStringLiteral("HoraIni"));
    o.necessidade = rs.texto(QStringLiteral("Necessidade"));
    o.processo = rs.texto(QStringLiteral("Processo"));
    o.encerrada = rs.texto(QStringLiteral("Encerrada"));
    o.produzir = ConverteNumero(c, rs.campo(QStringLiteral("PRODUZIR")));
    o.produzida = ConverteNumero(c, rs.campo(QStringLiteral("PRODUZIDA")));
    return o;
}

// The listed orders whose runs the first part reads for them alone (more are read with the
// runs of the whole list).
constexpr int kPrimeiraParte = 256;

} // namespace

QString SqlOrdensExplodidas(const Contexto& c, const FiltroExplodidas& f)
{
    return QStringLiteral("SELECT ") + kCampos + kProduzida + kFimCampos + QStringLiteral(" FROM CPRAOPSF, ENGAITCD") +
           Condicoes(c, f, QStringLiteral("CPRAOPSF"), QStringLiteral("ENGAITCD")).where() +
           QStringLiteral(" ORDER BY CPRAOPSF.AOPSF_DATA_INI, CPRAOPSF.AOPSF_HORA_INI, CPRAOPSF.AOPSF_NUM_OP");
}

QString SqlOrdensDaGeracao(const Contexto& c, const FiltroExplodidas& f, const QStringList& origens)
{
    CondicoesSql w;
    w.compara(QStringLiteral("G.CODIGOEMP"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("G.CODIGOUNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("G.OP <> G.OPORIGEM AND CPRAOPSF.AOPSF_EMPRESA = G.CODIGOEMP AND CPRAOPSF.AOPSF_UNIDADE = G.CODIGOUNIDADE"
                          " AND CPRAOPSF.AOPSF_NUM_OP = G.OP AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    if (!origens.isEmpty())
        w.em(QStringLiteral("G.OPORIGEM"), origens);
    else
        w.e(QStringLiteral("G.OPORIGEM IN (SELECT O.AOPSF_NUM_OP FROM CPRAOPSF O, ENGAITCD I") +
            Condicoes(c, f, QStringLiteral("O"), QStringLiteral("I")).where() + QStringLiteral(")"));
    return QStringLiteral("SELECT G.OPORIGEM AS OPORIGEM, ") + kCampos + kProduzida + kFimCampos +
           QStringLiteral(" FROM GERAOPMPS G, CPRAOPSF, ENGAITCD") + w.where() +
           QStringLiteral(" ORDER BY G.OPORIGEM, CPRAOPSF.AOPSF_DATA_INI, CPRAOPSF.AOPSF_HORA_INI, CPRAOPSF.AOPSF_NUM_OP");
}

LeituraExplodidas::LeituraExplodidas(Contexto& c, const FiltroExplodidas& f)
    : c_(c), f_(f), rs_(std::make_unique<plat::Registros>(c.bd().consultaEmFluxo(SqlOrdensExplodidas(c, f))))
{
}

LeituraExplodidas::~LeituraExplodidas() = default;

QHash<QString, QVector<OrdemExplodida>> LeituraExplodidas::leGeracoes(const QStringList& origens)
{
    QHash<QString, QVector<OrdemExplodida>> g;
    for (auto rs = c_.bd().consulta(SqlOrdensDaGeracao(c_, f_, origens)); !rs.eof(); rs.proximo())
        g[rs.texto(QStringLiteral("OPORIGEM")).trimmed()].append(Ordem(c_, rs, OrdemExplodida::DaGeracao));
    return g;
}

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
    if (!primeira_ && !todas_) {
        // Past the first part: the runs of the whole list, once.
        geracoes_ = leGeracoes({});
        todas_ = true;
    }
    QVector<OrdemExplodida> lidas;
    const int ate = primeira_ ? std::min(std::max(1, maximo), kPrimeiraParte) : std::max(1, maximo);
    for (; !rs_->eof() && lidas.size() < ate; rs_->proximo())
        lidas.append(Ordem(c_, *rs_, OrdemExplodida::Listada));
    if (primeira_) {
        primeira_ = false;
        QStringList origens;
        for (const OrdemExplodida& o : std::as_const(lidas))
            origens << o.op;
        if (!origens.isEmpty())
            geracoes_ = leGeracoes(origens);
    }
    for (const OrdemExplodida& o : std::as_const(lidas))
        acrescenta(o, linhas);
    return !rs_->eof();
}

} // namespace qor::sfc
