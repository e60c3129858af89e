#include "mps/msv/ModMSV.h"

#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ResumoDemanda.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/base/TextoOps.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <functional>
#include <optional>
#include <vector>

namespace qor::ModMSV {

QString Limpo(const QString& valor, int largura)
{
    QString t = valor;
    t.replace(QLatin1Char('\''), QLatin1Char(' '));
    return Pad(t, largura);
}

namespace {

// " WHERE <p>_EMPRESA ... AND <p>_REV" of the key of an item's MSV (company, unit, application,
// product, revision): p is AMSVN for its header, AMSET for its deliveries.
QString CondicaoCabecalho(Contexto& c, const QString& p, const QString& aplicacao, const QString& produto,
                          const QString& revisao)
{
    return QStringLiteral(" WHERE ") + p + QStringLiteral("_EMPRESA     = ") + SqlTexto(c.gEmpresa) +
           QStringLiteral(" ") + QStringLiteral("  AND  ") + p + QStringLiteral("_UNIDADE     = ") +
           SqlTexto(c.gUnidade) + QStringLiteral(" ") + QStringLiteral("  AND  ") + p +
           QStringLiteral("_APLICACAO   = ") + SqlTexto(aplicacao, kLargAplicacao) + QStringLiteral(" ") +
           QStringLiteral("  AND  ") + p + QStringLiteral("_PRODUTO     = ") + SqlTexto(produto, kLargProduto) +
           QStringLiteral(" ") + QStringLiteral("  AND  ") + p + QStringLiteral("_REV         = ") +
           SqlTexto(revisao, kLargRevisao) + QStringLiteral(" ");
}

// " WHERE AMSET_EMPRESA ... AND AMSET_PRIORIDADE" of the full key of a delivery.
QString CondicaoEntrega(Contexto& c, const ChaveEntrega& k)
{
    return CondicaoCabecalho(c, QStringLiteral("AMSET"), k.aplicacao, k.produto, k.revisao) +
           QStringLiteral("  AND  AMSET_ENTRE_CONT  = ") + SqlTexto(k.entregaContratual) + QStringLiteral(" ") +
           QStringLiteral("  AND  AMSET_PRIORIDADE  = ") + SqlTexto(k.prioridade) + QStringLiteral(" ");
}

Entrega LeEntrega(const plat::Registros& rs)
{
    Entrega e;
    e.chave.aplicacao = rs.texto(QStringLiteral("AMSET_APLICACAO"));
    e.chave.produto = rs.texto(QStringLiteral("AMSET_PRODUTO"));
    e.chave.revisao = rs.texto(QStringLiteral("AMSET_REV"));
    e.chave.entregaContratual = rs.texto(QStringLiteral("AMSET_ENTRE_CONT"));
    e.chave.prioridade = rs.texto(QStringLiteral("AMSET_PRIORIDADE"));
    e.qtdOriginal = rs.campo(QStringLiteral("AMSET_QTD_ORIGINAL")).toDouble();
    e.qtdEncomendada = rs.campo(QStringLiteral("AMSET_QTD_ENC")).toDouble();
    e.qtdEntregue = rs.campo(QStringLiteral("AMSET_QTD_ENTREGUE")).toDouble();
    e.entregaPrevista = rs.texto(QStringLiteral("AMSET_ENTREG_PREV"));
    e.inicioProjetado = rs.texto(QStringLiteral("AMSET_INICIO_PROJ"));
    e.valorEncomendado = rs.campo(QStringLiteral("AMSET_VALOR_ENC")).toDouble();
    e.status = rs.texto(QStringLiteral("AMSET_FLAGS"));
    e.primeiroEvento = rs.texto(QStringLiteral("AMSET_PRIM_EVENTO"));
    e.padroes.overLapyng = rs.texto(QStringLiteral("AMSET_OVER_LAPYNG"));
    e.padroes.ajustaData = rs.texto(QStringLiteral("AMSET_AJUSTA_DATA"));
    e.padroes.antecipaIni = rs.texto(QStringLiteral("AMSET_ANTECIPA_INI"));
    e.padroes.replanejaDt = rs.texto(QStringLiteral("AMSET_REPLANEJA_DT"));
    e.padroes.usaPrevCon = rs.texto(QStringLiteral("AMSET_USA_PREV_CON"));
    e.padroes.moeda = rs.texto(QStringLiteral("AMSET_MOEDA"));
    e.statusCM = rs.texto(QStringLiteral("AMSET_FLAGS_CM"));
    return e;
}

QString LinhaTabs(Contexto& c, const QString& codigo)
{
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT * FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = ") +
        SqlTexto(codigo, 15) + QStringLiteral(" ORDER BY ATABS_CODIGO_ALFA"));
    if (rs.eof())
        return QString();
    return rs.texto(QStringLiteral("ATABS_DESC_ABREV"));
}

} // namespace

ChaveEntrega ChaveEntrega::normalizada() const
{
    return {Limpo(aplicacao, kLargAplicacao), Limpo(produto, kLargProduto), Limpo(revisao, kLargRevisao),
            entregaContratual, prioridade};
}

bool Entrega::encerrada() const { return status == QLatin1String("F") || status == QLatin1String("E"); }

bool Entrega::temEventos() const
{
    const QString t = primeiroEvento.trimmed();
    return !t.isEmpty() && t != kSemEvento;
}

Entrega NovaEntrega(const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                    const PadroesEntrega& padroes)
{
    Entrega e;
    e.chave = chave.normalizada();
    e.qtdOriginal = quantidade;
    e.qtdEncomendada = quantidade;
    e.qtdEntregue = 0;
    e.entregaPrevista = entregaPrevista;
    e.inicioProjetado = entregaPrevista;
    e.valorEncomendado = 0;
    e.status = QStringLiteral(" ");
    e.primeiroEvento = kSemEvento;
    e.padroes = padroes;
    e.statusCM = QStringLiteral(" ");
    return e;
}

std::optional<QString> StatusAposAlteracao(const QString& statusGravado)
{
    if (statusGravado.trimmed().isEmpty())
        return QStringLiteral(" ");
    if (statusGravado == QLatin1String("R"))
        return QStringLiteral("A");
    return std::nullopt;
}

// ---- Statements -------------------------------------------------------------------------------

QString SqlBuscaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    return QStringLiteral("SELECT * FROM  VNDAMSET ") + CondicaoEntrega(c, chave) +
           QStringLiteral(" ORDER BY AMSET_PRIORIDADE ");
}

QString SqlBuscaCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return QStringLiteral("SELECT * FROM  VNDAMSVN ") +
           CondicaoCabecalho(c, QStringLiteral("AMSVN"), aplicacao, produto, revisao);
}

QString SqlUltimaEntrega(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return SqlEntregasDoCabecalho(c, aplicacao, produto, revisao) +
           QStringLiteral(" ORDER BY AMSET_ENTRE_CONT DESC, AMSET_PRIORIDADE DESC ");
}

QString SqlEntregasDoCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return QStringLiteral("SELECT * FROM  VNDAMSET ") +
           CondicaoCabecalho(c, QStringLiteral("AMSET"), aplicacao, produto, revisao);
}

namespace {

const QString kInsereCabecalho =
    QStringLiteral("INSERT INTO VNDAMSVN ( ") + QStringLiteral("   AMSVN_EMPRESA, ") + QStringLiteral("   AMSVN_UNIDADE, ") +
    QStringLiteral("   AMSVN_APLICACAO,") + QStringLiteral("   AMSVN_PRODUTO,") + QStringLiteral("   AMSVN_REV,") +
    QStringLiteral("   AMSVN_TIPO_EMP,") + QStringLiteral("   AMSVN_CLIENTE,") + QStringLiteral("   AMSVN_RESPONSAVEL,") +
    QStringLiteral("   AMSVN_AFM,") + QStringLiteral("   AMSVN_DATA_CAD,") + QStringLiteral("   AMSVN_COD_PROJETO,") +
    QStringLiteral("   AMSVN_FLAGS ) ") + QStringLiteral("   VALUES ");

// The values of a header's row, "( ... ) ".
QString ValoresCabecalho(Contexto& c, const ChaveEntrega& chave, const Cabecalho& cab, const QString& dataCadastro)
{
    const ChaveEntrega k = chave.normalizada();
    return QStringLiteral("( ") + SqlTexto(c.gEmpresa) + QStringLiteral(", ") + SqlTexto(c.gUnidade) +
           QStringLiteral(", ") + SqlTexto(k.aplicacao) + QStringLiteral(", ") + SqlTexto(k.produto) +
           QStringLiteral(", ") + SqlTexto(k.revisao) + QStringLiteral(", ") + SqlTexto(cab.tipoEmpresa) +
           QStringLiteral(", ") + SqlTexto(cab.cliente) + QStringLiteral(", ") + SqlTexto(cab.responsavel) +
           QStringLiteral(", ") + SqlTexto(cab.afm) + QStringLiteral(", ") + SqlTexto(dataCadastro) +
           QStringLiteral(", ") + SqlTexto(cab.codigoProjeto) + QStringLiteral(", ") + SqlTexto(QStringLiteral(" ")) +
           QStringLiteral(" ) ");
}

} // namespace

QString SqlInsereCabecalho(Contexto& c, const ChaveEntrega& chave, const Cabecalho& cab, const QString& dataCadastro)
{
    return kInsereCabecalho + ValoresCabecalho(c, chave, cab, dataCadastro);
}

namespace {

const QString kInsereEntrega =
    QStringLiteral("INSERT INTO VNDAMSET ( ") + QStringLiteral("   AMSET_EMPRESA, ") + QStringLiteral("   AMSET_UNIDADE, ") +
    QStringLiteral("   AMSET_APLICACAO, ") + QStringLiteral("   AMSET_PRODUTO, ") + QStringLiteral("   AMSET_REV, ") +
    QStringLiteral("   AMSET_ENTRE_CONT, ") + QStringLiteral("   AMSET_PRIORIDADE, ") +
    QStringLiteral("   AMSET_QTD_ORIGINAL, ") + QStringLiteral("   AMSET_QTD_ENC, ") +
    QStringLiteral("   AMSET_QTD_ENTREGUE, ") + QStringLiteral("   AMSET_ENTREG_PREV, ") +
    QStringLiteral("   AMSET_INICIO_PROJ, ") + QStringLiteral("   AMSET_MOEDA, ") + QStringLiteral("   AMSET_VALOR_ENC, ") +
    QStringLiteral("   AMSET_FLAGS, ") + QStringLiteral("   AMSET_PRIM_EVENTO, ") + QStringLiteral("   AMSET_OVER_LAPYNG, ") +
    QStringLiteral("   AMSET_AJUSTA_DATA, ") + QStringLiteral("   AMSET_ANTECIPA_INI, ") +
    QStringLiteral("   AMSET_REPLANEJA_DT, ") + QStringLiteral("   AMSET_USA_PREV_CON, ") +
    QStringLiteral("   AMSET_FLAGS_CM ) ") + QStringLiteral("   VALUES ");

// The values of a delivery's row, "( ... ) ", with their number writer (quantities and value).
QString ValoresEntrega(Contexto& c, const Entrega& e, const std::function<QString(double, int)>& numero)
{
    const ChaveEntrega k = e.chave.normalizada();
    const auto t = [](const QString& v) -> QString { return SqlTexto(v) + QStringLiteral(", "); };
    const auto q = [&numero](double v) -> QString { return numero(v, 3) + QStringLiteral(", "); };
    const auto n = [&numero](double v) -> QString { return numero(v, 2) + QStringLiteral(", "); };
    return QStringLiteral("( ") + t(c.gEmpresa) + t(c.gUnidade) + t(k.aplicacao) + t(k.produto) + t(k.revisao) +
           t(k.entregaContratual) + t(k.prioridade) + q(e.qtdOriginal) + q(e.qtdEncomendada) + q(e.qtdEntregue) +
           t(e.entregaPrevista) + t(e.inicioProjetado) + t(Pad(e.padroes.moeda, 5)) + n(e.valorEncomendado) +
           t(Pad(e.status, 1)) + t(e.primeiroEvento) + t(e.padroes.overLapyng) + t(e.padroes.ajustaData) +
           t(e.padroes.antecipaIni) + t(e.padroes.replanejaDt) + t(e.padroes.usaPrevCon) + SqlTexto(Pad(e.statusCM, 1)) +
           QStringLiteral(" ) ");
}

QString InsereEntrega(Contexto& c, const Entrega& e, const std::function<QString(double, int)>& numero)
{
    return kInsereEntrega + ValoresEntrega(c, e, numero);
}

} // namespace

QString SqlInsereEntrega(Contexto& c, const Entrega& e)
{
    return InsereEntrega(c, e, [](double v, int) { return SqlDecimal(v, 2); });
}

QString SqlAlteraEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                         const std::optional<QString>& statusNovo, const std::optional<QString>& statusCMNovo)
{
    QString sql = QStringLiteral("UPDATE VNDAMSET SET AMSET_QTD_ENC     =  ") + SqlDecimal(quantidade, 2) +
                  QStringLiteral(", ");
    if (statusNovo)
        sql += QStringLiteral("    AMSET_FLAGS       = ") + SqlTexto(*statusNovo) + QStringLiteral(", ");
    if (statusCMNovo)
        sql += QStringLiteral("    AMSET_FLAGS_CM    = ") + SqlTexto(*statusCMNovo) + QStringLiteral(", ");
    sql += QStringLiteral("       AMSET_ENTREG_PREV = ") + SqlTexto(entregaPrevista) + QStringLiteral(" ");
    return sql + CondicaoEntrega(c, chave.normalizada());
}

QString SqlExcluiEntrega(Contexto& c, const ChaveEntrega& chave)
{
    return QStringLiteral("DELETE FROM VNDAMSET ") + CondicaoEntrega(c, chave.normalizada());
}

QString SqlExcluiCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return QStringLiteral("DELETE FROM VNDAMSVN ") +
           CondicaoCabecalho(c, QStringLiteral("AMSVN"), aplicacao, produto, revisao);
}

// ---- Reads --------------------------------------------------------------------------------------

std::optional<Entrega> BuscaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    auto rs = c.bd().consulta(SqlBuscaEntrega(c, chave.normalizada()));
    if (rs.eof())
        return std::nullopt;
    return LeEntrega(rs);
}

bool ExisteCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return !c.bd().consulta(SqlBuscaCabecalho(c, aplicacao, produto, revisao)).eof();
}

std::optional<Entrega> UltimaEntrega(Contexto& c, const QString& aplicacao, const QString& produto,
                                     const QString& revisao)
{
    auto rs = c.bd().consulta(SqlUltimaEntrega(c, aplicacao, produto, revisao));
    if (rs.eof())
        return std::nullopt;
    return LeEntrega(rs);
}

PadroesEntrega OpcoesMRP(Contexto& c)
{
    PadroesEntrega p;
    auto rs = c.bd().consulta(QStringLiteral("SELECT * FROM GRLAPMRP ") + QStringLiteral(" WHERE EMPRESA = ") +
                              SqlTexto(c.gEmpresa) + QStringLiteral(" ") + QStringLiteral("  AND  UNIDADE = ") +
                              SqlTexto(c.gUnidade) + QStringLiteral(" "));
    if (!rs.eof()) {
        p.overLapyng = rs.texto(QStringLiteral("OVERLAP_MSV"));
        p.ajustaData = rs.texto(QStringLiteral("AJUSTA_DATA_MSV"));
        p.antecipaIni = rs.texto(QStringLiteral("ANTECIPA_INI_MSV"));
        p.replanejaDt = rs.texto(QStringLiteral("REPLANEJA_DT_MSV"));
        p.usaPrevCon = rs.texto(QStringLiteral("USA_PRE_CONTR_MSV"));
    }
    return p;
}

PadroesEntrega PadroesNovaEntrega(Contexto& c, const QString& aplicacao, const QString& produto,
                                  const QString& revisao)
{
    if (const auto ultima = UltimaEntrega(c, aplicacao, produto, revisao))
        return ultima->padroes;
    PadroesEntrega p = OpcoesMRP(c);
    const QString moeda = LinhaTabs(c, QStringLiteral("MOEDA"));
    p.moeda = moeda.isNull() ? QStringLiteral("R$   ") : Pad(moeda.left(5), 5);
    return p;
}

PadroesEntrega PadroesProprios(Contexto& c)
{
    PadroesEntrega p = OpcoesMRP(c);
    const QString moeda = LinhaTabs(c, QStringLiteral("MOEDA"));
    p.moeda = moeda.isNull() ? QStringLiteral("R$   ") : Pad(moeda.left(5), 5);
    return p;
}

Cabecalho CabecalhoProprio(Contexto& c)
{
    Cabecalho cab;
    const QString abrev = LinhaTabs(c, QStringLiteral("PARAM-SIS"));
    if (!abrev.isNull()) {
        cab.tipoEmpresa = Pad(abrev.mid(0, 1), 1);
        cab.cliente = Pad(abrev.mid(1, 5), 5);
    }
    return cab;
}

// ---- Writes -------------------------------------------------------------------------------------

Resultado IncluiEntrega(Contexto& c, const Entrega& entrega, const Cabecalho& cabecalhoNovo)
{
    const ChaveEntrega k = entrega.chave.normalizada();
    plat::Transacao t(c.bd());
    // The header is looked for again inside the transaction: another user may have written it.
    // One still writing it (on PostgreSQL its row is not seen before its commit) makes this
    // insert wait for the commit and then write nothing: the header is there once either way.
    // On PostgreSQL the header found is held against its deletion until the commit: a user
    // deleting the product's last delivery (and with it the header) waits for this delivery and
    // then keeps the header, and one deleting it already is waited for, the header then missing.
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    if (c.bd()
            .consulta(SqlBuscaCabecalho(c, k.aplicacao, k.produto, k.revisao) +
                      (pg ? QStringLiteral(" FOR KEY SHARE") : QString()))
            .eof())
        c.bd().executa(SqlInsereCabecalho(c, k, cabecalhoNovo, DataServidor(c).toString(QStringLiteral("yyyyMMdd"))) +
                       (TipoDaPlataforma(c) ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString()));
    // A delivery of this key written by another user since the form looked is the key taken.
    try {
        c.bd().executa(SqlInsereEntrega(c, entrega));
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    if (!ModEspMPS::AtualizaDemandaMSV(c, k.entregaContratual, k.aplicacao, k.produto, k.revisao))
        return Resultado::FalhaBiblioteca;
    t.confirma();
    return Resultado::Gravado;
}

struct LoteEntregas::Estado {
    Contexto& c;
    Cabecalho cabecalhoNovo;
    QString hoje;
    QSet<QString> cabecalhos; // product revisions whose header is there, on its way or looked for
    std::vector<ChaveEntrega> aProcurar; // product revisions whose header is to be looked for
    std::vector<ModEspMPS::EntregaDemanda> demanda;
    ModEspMPS::ResumoEmLote resumo;
    // The rows of headers and deliveries not sent yet, linhasPorComando to a statement (and as
    // many products to a header read): a hundred on SQLite, which compiles each statement anew;
    // a thousand on PostgreSQL, where each statement also runs the summary's triggers once.
    QStringList cabecalhosNovos, entregasNovas;
    const qsizetype linhasPorComando;
    Estado(Contexto& c, const Cabecalho& cab)
        : c(c), cabecalhoNovo(cab), resumo(c), linhasPorComando(Tipo(c) == TipoBanco::Postgresql ? 1000 : 100)
    {
    }

    // The headers of the product revisions met since the last read, one read per application
    // (the product codes as a list); those missing join the headers to be sent.
    void procuraCabecalhos()
    {
        std::stable_sort(aProcurar.begin(), aProcurar.end(),
                         [](const ChaveEntrega& a, const ChaveEntrega& b) { return a.aplicacao < b.aplicacao; });
        for (size_t ini = 0; ini < aProcurar.size();) {
            size_t fim = ini;
            QStringList produtos;
            while (fim < aProcurar.size() && aProcurar[fim].aplicacao == aProcurar[ini].aplicacao &&
                   produtos.size() < linhasPorComando)
                produtos << SqlTexto(aProcurar[fim++].produto);
            produtos.removeDuplicates();
            QSet<QString> existentes;
            CondicoesSql w;
            w.compara(QStringLiteral("AMSVN_EMPRESA"), QStringLiteral("="), c.gEmpresa)
                .compara(QStringLiteral("AMSVN_UNIDADE"), QStringLiteral("="), c.gUnidade)
                .compara(QStringLiteral("AMSVN_APLICACAO"), QStringLiteral("="), aProcurar[ini].aplicacao)
                .e(QStringLiteral("AMSVN_PRODUTO IN (") + produtos.join(QStringLiteral(", ")) + QStringLiteral(")"));
            for (auto rs = c.bd().consulta(QStringLiteral("SELECT AMSVN_PRODUTO, AMSVN_REV FROM VNDAMSVN") + w.where());
                 !rs.eof(); rs.proximo())
                existentes.insert(rs.texto(0).trimmed() + QLatin1Char('|') + rs.texto(1).trimmed());
            for (size_t i = ini; i < fim; ++i) {
                const ChaveEntrega& k = aProcurar[i];
                if (existentes.contains(k.produto.trimmed() + QLatin1Char('|') + k.revisao.trimmed()))
                    continue;
                if (hoje.isEmpty())
                    hoje = DataServidor(c).toString(QStringLiteral("yyyyMMdd"));
                cabecalhosNovos << ValoresCabecalho(c, k, cabecalhoNovo, hoje);
            }
            ini = fim;
        }
        aProcurar.clear();
    }

    // The headers, then the deliveries, waiting to be sent.
    void envia()
    {
        procuraCabecalhos();
        if (cabecalhosNovos.isEmpty() && entregasNovas.isEmpty())
            return;
        resumo.antesDeGravar();
        for (auto [insercao, linhas] : {std::pair{&kInsereCabecalho, &cabecalhosNovos}, std::pair{&kInsereEntrega, &entregasNovas}}) {
            for (qsizetype i = 0; i < linhas->size(); i += linhasPorComando)
                c.bd().executa(*insercao + linhas->mid(i, linhasPorComando).join(QStringLiteral(", ")));
            linhas->clear();
        }
    }
};

LoteEntregas::LoteEntregas(Contexto& c, const Cabecalho& cabecalhoNovo) : e_(std::make_unique<Estado>(c, cabecalhoNovo)) {}

LoteEntregas::~LoteEntregas() = default;

void LoteEntregas::inclui(const Entrega& entrega, bool semEntregasNoGrupo)
{
    Contexto& c = e_->c;
    const ChaveEntrega k = entrega.chave.normalizada();
    const QString produto = k.aplicacao + QLatin1Char('|') + k.produto + QLatin1Char('|') + k.revisao;
    if (!e_->cabecalhos.contains(produto)) {
        e_->aProcurar.push_back(k);
        e_->cabecalhos.insert(produto);
    }
    if (semEntregasNoGrupo)
        e_->resumo.grupoSemEntregas(k.aplicacao, k.produto, k.revisao, k.entregaContratual);
    else
        e_->resumo.grupo(k.aplicacao, k.produto, k.revisao, k.entregaContratual);
    e_->entregasNovas << ValoresEntrega(c, entrega, [](double v, int) { return SqlDecimal(v, 2); });
    e_->demanda.push_back({k.entregaContratual, k.aplicacao, k.produto, k.revisao});
}

bool LoteEntregas::sobrescreve(const ChaveEntrega& chave, double quantidade, const QString& data)
{
    Contexto& c = e_->c;
    const ChaveEntrega k = chave.normalizada();
    // The delivery's group, and the one whose routing demand the new date fills.
    e_->resumo.grupo(k.aplicacao, k.produto, k.revisao, k.entregaContratual);
    e_->resumo.grupo(k.aplicacao, k.produto, k.revisao, data);
    // The deliveries included before it are there first.
    e_->envia();
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return false;
    e_->resumo.antesDeGravar();
    c.bd().executa(SqlSobrescreveEntrega(c, k, quantidade, data, StatusAposAlteracao(atual->status),
                                         StatusAposAlteracao(atual->statusCM)));
    e_->demanda.push_back({data, k.aplicacao, k.produto, k.revisao});
    return true;
}

void LoteEntregas::conclui()
{
    e_->envia();
    ModEspMPS::AtualizaDemandaMSVLote(e_->c, e_->demanda);
    e_->resumo.conclui();
}

Resultado AlteraEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                        bool dataAlterada, bool quantidadeAlterada)
{
    const ChaveEntrega k = chave.normalizada();
    plat::Transacao t(c.bd());
    // The statuses are those stored now (the MRP run may have processed the delivery since it
    // was loaded).
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    if (atual->encerrada())
        return Resultado::Encerrada;
    std::optional<QString> status, statusCM;
    if (dataAlterada || quantidadeAlterada) {
        status = StatusAposAlteracao(atual->status);
        statusCM = StatusAposAlteracao(atual->statusCM);
    }
    c.bd().executa(SqlAlteraEntrega(c, k, quantidade, entregaPrevista, status, statusCM));
    if (!ModEspMPS::AtualizaDemandaMSV(c, k.entregaContratual, k.aplicacao, k.produto, k.revisao))
        return Resultado::FalhaBiblioteca;
    if (quantidadeAlterada &&
        !ModEspMPS::AtualizaRedeEventos(c, k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade))
        return Resultado::FalhaBiblioteca;
    t.confirma();
    return Resultado::Gravado;
}

QString SqlSobrescreveEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& data,
                              const std::optional<QString>& statusNovo, const std::optional<QString>& statusCMNovo)
{
    const QString q = SqlDecimal(quantidade, 2);
    QString sql = QStringLiteral("UPDATE VNDAMSET SET AMSET_QTD_ORIGINAL = ") + q + QStringLiteral(", ");
    if (statusNovo)
        sql += QStringLiteral("AMSET_FLAGS = ") + SqlTexto(*statusNovo) + QStringLiteral(", ");
    if (statusCMNovo)
        sql += QStringLiteral("AMSET_FLAGS_CM = ") + SqlTexto(*statusCMNovo) + QStringLiteral(", ");
    sql += QStringLiteral("AMSET_QTD_ENC = ") + q + QStringLiteral(", AMSET_ENTREG_PREV = ") + SqlTexto(data) +
           QStringLiteral(", AMSET_INICIO_PROJ = ") + SqlTexto(data) + QStringLiteral(" ");
    return sql + CondicaoEntrega(c, chave.normalizada()) + QStringLiteral(" AND AMSET_QTD_ENTREGUE = 0 ");
}

Resultado SobrescreveEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& data)
{
    const ChaveEntrega k = chave.normalizada();
    plat::Transacao t(c.bd());
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    // "R" becomes "A"; a blank is written blank again; any other status stays.
    c.bd().executa(SqlSobrescreveEntrega(c, k, quantidade, data, StatusAposAlteracao(atual->status),
                                         StatusAposAlteracao(atual->statusCM)));
    if (!ModEspMPS::AtualizaDemandaMSV(c, data, k.aplicacao, k.produto, k.revisao))
        return Resultado::FalhaBiblioteca;
    t.confirma();
    return Resultado::Gravado;
}

Resultado ExcluiEntrega(Contexto& c, const ChaveEntrega& chave)
{
    const ChaveEntrega k = chave.normalizada();
    plat::Transacao t(c.bd());
    // On PostgreSQL the header first, as an inclusion takes it: a delivery another user is adding
    // under it is waited for and counted below, so the header is not deleted from under it, and
    // two users deleting its last two deliveries do not both leave it behind.
    if (Tipo(c) == TipoBanco::Postgresql)
        (void)c.bd().consulta(SqlBuscaCabecalho(c, k.aplicacao, k.produto, k.revisao) + QStringLiteral(" FOR UPDATE"));
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    if (atual->encerrada())
        return Resultado::Encerrada;
    if (atual->temEventos())
        return Resultado::ComEventos;
    c.bd().executa(SqlExcluiEntrega(c, k));
    if (c.bd().consulta(SqlEntregasDoCabecalho(c, k.aplicacao, k.produto, k.revisao)).eof())
        c.bd().executa(SqlExcluiCabecalho(c, k.aplicacao, k.produto, k.revisao));
    t.confirma();
    return Resultado::Gravado;
}

// ---- Deliveries from sales-order instalments --------------------------------------------------

namespace {

ChaveEntrega ChaveDaParcela(const ParcelaPedido& p)
{
    return ChaveEntrega{p.aplicacao, p.produto, p.revisao, p.dataContratual, p.prioridade}.normalizada();
}

// The header an instalment creates: the order's customer.
Cabecalho CabecalhoDaParcela(const ParcelaPedido& p)
{
    Cabecalho cab;
    cab.tipoEmpresa = Pad(p.tipoCliente, 1);
    cab.cliente = Pad(p.cliente, 5);
    cab.afm = Pad(p.afm, 15);
    return cab;
}

// The delivery an instalment creates.
Entrega EntregaDaParcela(const ParcelaPedido& p, const PadroesEntrega& opcoes)
{
    Entrega e;
    e.chave = ChaveDaParcela(p);
    e.qtdOriginal = p.saldo;
    e.qtdEncomendada = p.saldo;
    e.qtdEntregue = 0;
    e.entregaPrevista = p.dataPrevista;
    e.inicioProjetado = p.dataPrevista;
    e.valorEncomendado = p.valorPrev;
    e.padroes = opcoes;
    e.padroes.moeda = p.moeda;
    return e;
}

const auto kNumeroParcela = [](double v, int d) { return SqlDecimal(v, d); };

// What ConfereParcela decides, from the header's customer and the delivery at the key as stored.
ResultadoParcela Decide(const ParcelaPedido& p, const std::optional<std::pair<QString, QString>>& cliente,
                        const std::optional<Entrega>& atual)
{
    if (cliente && (Pad(cliente->first, 1) != Pad(p.tipoCliente, 1) || Pad(cliente->second, 5) != Pad(p.cliente, 5)))
        return ResultadoParcela::OutroCliente;
    if (!atual)
        return ResultadoParcela::Gravada;
    if (atual->encerrada())
        return ResultadoParcela::EntregaFinalizada;
    if (Pad(atual->padroes.moeda, 5) == Pad(p.moeda, 5) && atual->entregaPrevista.trimmed() == p.dataPrevista.trimmed())
        return ResultadoParcela::EntregaExistente;
    return ResultadoParcela::EntregaDiferente;
}

// A key's codes as the database compares them (as bound or written, trailing blanks not
// counting), joined.
QString ChaveComparada(const QStringList& partes)
{
    QStringList r;
    for (const QString& v : partes) {
        qsizetype n = v.size();
        while (n > 0 && v.at(n - 1) == QLatin1Char(' '))
            --n;
        r << ValorTexto(v.left(n));
    }
    return r.join(QLatin1Char('|'));
}

} // namespace

ResultadoParcela ConfereParcela(Contexto& c, const ParcelaPedido& p)
{
    const ChaveEntrega k = ChaveDaParcela(p);
    auto cab = c.bd().consulta(SqlBuscaCabecalho(c, k.aplicacao, k.produto, k.revisao));
    std::optional<std::pair<QString, QString>> cliente;
    if (!cab.eof())
        cliente.emplace(cab.texto(QStringLiteral("AMSVN_TIPO_EMP")), cab.texto(QStringLiteral("AMSVN_CLIENTE")));
    return Decide(p, cliente, BuscaEntrega(c, k));
}

ResultadoParcela IncluiEntregaDeParcela(Contexto& c, const ParcelaPedido& p, const PadroesEntrega& opcoes)
{
    const ChaveEntrega k = ChaveDaParcela(p);
    plat::Transacao t(c.bd());
    const ResultadoParcela r = ConfereParcela(c, p);
    if (r != ResultadoParcela::Gravada)
        return r;
    if (!ExisteCabecalho(c, k.aplicacao, k.produto, k.revisao))
        c.bd().executa(SqlInsereCabecalho(c, k, CabecalhoDaParcela(p),
                                          DataServidor(c).toString(QStringLiteral("yyyyMMdd"))));
    c.bd().executa(InsereEntrega(c, EntregaDaParcela(p, opcoes), kNumeroParcela));
    t.confirma();
    return ResultadoParcela::Gravada;
}

QVector<ResultadoParcela> IncluiEntregasDeParcelas(Contexto& c, const QVector<ParcelaPedido>& parcelas,
                                                   const PadroesEntrega& opcoes, ComandosJuntos* juntos)
{
    QVector<ResultadoParcela> resultados;
    if (parcelas.isEmpty())
        return resultados;
    plat::Transacao t(c.bd());
    QList<QStringList> chaves3, chaves5;
    for (const ParcelaPedido& p : parcelas) {
        const ChaveEntrega k = ChaveDaParcela(p);
        chaves3 << QStringList{k.aplicacao, k.produto, k.revisao};
        chaves5 << QStringList{k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade};
    }
    // The headers and the deliveries at the instalments' keys, each read in one statement, the
    // keys bound as one list of values (on PostgreSQL an array a column).
    const ListaDeValores lista3 = SqlListaDeValores(c, chaves3, {kLargAplicacao, kLargProduto, kLargRevisao});
    const ListaDeValores lista5 = SqlListaDeValores(c, chaves5, {kLargAplicacao, kLargProduto, kLargRevisao, 8, 1});
    // On PostgreSQL each header is sought through its key, one look-up a key of the list (a
    // lateral read kept apart by OFFSET 0): joined to the list, the planner read and hashed every
    // header of the unit for each unit (scale-100 plant: 4 ms a unit of 100 instalments, 0.35 ms
    // sought).
    const QString cabecalhos = QStringLiteral("SELECT AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV, AMSVN_TIPO_EMP,"
                                              " AMSVN_CLIENTE FROM VNDAMSVN WHERE AMSVN_EMPRESA = ") +
                               SqlTexto(c.gEmpresa) + QStringLiteral(" AND AMSVN_UNIDADE = ") + SqlTexto(c.gUnidade);
    const QString sqlCabecalhos =
        Tipo(c) == TipoBanco::Postgresql
            ? QString(QStringLiteral("SELECT V.* FROM (SELECT DISTINCT * FROM (") + lista3.sql +
                      QStringLiteral(") K) L CROSS JOIN LATERAL (") + cabecalhos +
                      QStringLiteral(" AND AMSVN_APLICACAO = L.column1 AND AMSVN_PRODUTO = L.column2"
                                     " AND AMSVN_REV = L.column3 OFFSET 0) V"))
            : QString(cabecalhos + QStringLiteral(" AND (AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV) IN (") +
                      lista3.sql + QStringLiteral(")"));
    QHash<QString, std::pair<QString, QString>> clientes;
    for (auto rs = c.bd().consulta(sqlCabecalhos, lista3.valores); !rs.eof(); rs.proximo())
        clientes.insert(ChaveComparada({rs.texto(0), rs.texto(1), rs.texto(2)}), {rs.texto(3), rs.texto(4)});
    QHash<QString, Entrega> entregas;
    for (auto rs = c.bd().consulta(
             QStringLiteral("SELECT * FROM VNDAMSET WHERE AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                 QStringLiteral(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade) +
                 QStringLiteral(" AND (AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE) IN (") +
                 lista5.sql + QStringLiteral(")"),
             lista5.valores);
         !rs.eof(); rs.proximo()) {
        const Entrega e = LeEntrega(rs);
        entregas.insert(ChaveComparada({e.chave.aplicacao, e.chave.produto, e.chave.revisao, e.chave.entregaContratual,
                                        e.chave.prioridade}),
                        e);
    }
    // Each instalment decided as it would be alone after those before it: what they write counts.
    QString hoje, novosCabecalhos, novasEntregas;
    for (const ParcelaPedido& p : parcelas) {
        const ChaveEntrega k = ChaveDaParcela(p);
        const QString chaveCab = ChaveComparada({k.aplicacao, k.produto, k.revisao});
        const QString chave = ChaveComparada({k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade});
        const auto cliente = clientes.constFind(chaveCab);
        const auto atual = entregas.constFind(chave);
        const ResultadoParcela r =
            Decide(p, cliente == clientes.constEnd() ? std::nullopt : std::optional(cliente.value()),
                   atual == entregas.constEnd() ? std::nullopt : std::optional(atual.value()));
        resultados << r;
        if (r != ResultadoParcela::Gravada)
            continue;
        if (cliente == clientes.constEnd()) {
            const Cabecalho cab = CabecalhoDaParcela(p);
            if (hoje.isEmpty())
                hoje = DataServidor(c).toString(QStringLiteral("yyyyMMdd"));
            novosCabecalhos += (novosCabecalhos.isEmpty() ? kInsereCabecalho : QStringLiteral(", ")) +
                               ValoresCabecalho(c, k, cab, hoje);
            clientes.insert(chaveCab, {cab.tipoEmpresa, cab.cliente});
        }
        const Entrega e = EntregaDaParcela(p, opcoes);
        novasEntregas += (novasEntregas.isEmpty() ? kInsereEntrega : QStringLiteral(", ")) +
                         ValoresEntrega(c, e, kNumeroParcela);
        entregas.insert(chave, e);
    }
    for (const QString& sql : {novosCabecalhos, novasEntregas}) {
        if (sql.isEmpty())
            continue;
        if (juntos)
            juntos->adiciona(sql, {});
        else
            c.bd().executa(sql);
    }
    t.confirma();
    return resultados;
}

QString MensagemParcela(ResultadoParcela r, const ParcelaPedido& p)
{
    const QString chave = p.pedido + QStringLiteral("\\") + p.linha + QStringLiteral("\\") + p.parcela;
    QString m;
    switch (r) {
    case ResultadoParcela::Gravada:
        return QString();
    case ResultadoParcela::OutroCliente:
        m = QStringLiteral("Já existe MSV para a Aplicação\\Produto em outro Cliente. Pedido: ") + p.pedido;
        break;
    case ResultadoParcela::EntregaFinalizada:
        m = QStringLiteral("Já existe Entrega no MSV finalizada. Pedido\\linha\\parcela: ") + chave;
        break;
    case ResultadoParcela::EntregaExistente:
        m = QStringLiteral("Já existe Entrega no MSV. Pedido\\linha\\parcela: ") + chave;
        break;
    case ResultadoParcela::EntregaDiferente:
        m = QStringLiteral("Já existe Entrega no MSV com moeda ou data prevista diferente. Pedido\\linha\\parcela: ") + chave;
        break;
    }
    return m + QStringLiteral("\n\r");
}

} // namespace qor::ModMSV

namespace qor::ModMSV {

// ---- Closing deliveries ---------------------------------------------------------------------

QString SqlFinalizaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    return QStringLiteral("UPDATE VNDAMSET SET AMSET_FLAGS = 'F' ") + CondicaoEntrega(c, chave);
}

QString SqlZeraEventosEntrega(Contexto& c, const ChaveEntrega& k)
{
    CondicoesSql w;
    w.compara(QStringLiteral("AEVEN_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("AEVEN_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("AEVEN_APLICACAO"), QStringLiteral("="), Pad(k.aplicacao, kLargAplicacao))
        .compara(QStringLiteral("AEVEN_PRODUTO"), QStringLiteral("="), Pad(k.produto, kLargProduto))
        .compara(QStringLiteral("AEVEN_REV_PRODUTO"), QStringLiteral("="), Pad(k.revisao, kLargRevisao))
        .compara(QStringLiteral("AEVEN_DAT_ENT_P"), QStringLiteral("="), k.entregaContratual)
        .compara(QStringLiteral("AEVEN_PRIORIDADE"), QStringLiteral("="), k.prioridade);
    return QStringLiteral("UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = 0, AEVEN_QTD_ALOCAR = 0") + w.where();
}

void FinalizaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    plat::Transacao t(c.bd());
    c.bd().executa(SqlFinalizaEntrega(c, chave));
    c.bd().executa(SqlZeraEventosEntrega(c, chave));
    t.confirma();
}

namespace {

// One statement over the deliveries chaves[ini, fim), added to escritas: inicio (an UPDATE up to
// its WHERE), the company and unit of the table of prefixo, and the five key columns given
// against the keys bound as one list of values (SqlListaDeValores: on PostgreSQL an array a
// column, whose statement costs the same whatever the rows, where a parameter a value costs
// through the driver), each compared as the statement of one delivery compares it (codes at
// their widths, dates and priority as given).
void PorChavesDeEntrega(Contexto& c, const QString& inicio, const QString& prefixo, const QStringList& colunas,
                        const QVector<ChaveEntrega>& chaves, qsizetype ini, qsizetype fim, ComandosJuntos& escritas)
{
    QList<QStringList> linhas;
    linhas.reserve(fim - ini);
    for (qsizetype i = ini; i < fim; ++i) {
        const ChaveEntrega& k = chaves[i];
        linhas << QStringList{k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade};
    }
    const ListaDeValores lista = SqlListaDeValores(c, linhas, {kLargAplicacao, kLargProduto, kLargRevisao, 8, 1});
    escritas.adiciona(inicio + QStringLiteral(" WHERE ") + prefixo + QStringLiteral("_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                          QStringLiteral(" AND ") + prefixo + QStringLiteral("_UNIDADE = ") + SqlTexto(c.gUnidade) +
                          QStringLiteral(" AND (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(") IN (") +
                          lista.sql + QStringLiteral(")"),
                      lista.valores);
}

} // namespace

void FinalizaPorChaves(Contexto& c, const QVector<ChaveEntrega>& chaves, qsizetype ini, qsizetype fim)
{
    // The statuses and the events are different tables, and the summary's trigger on the
    // statuses neither reads nor writes the events: on PostgreSQL one round trip.
    ComandosJuntos escritas(c);
    PorChavesDeEntrega(c, QStringLiteral("UPDATE VNDAMSET SET AMSET_FLAGS = 'F'"), QStringLiteral("AMSET"),
                       {QStringLiteral("AMSET_APLICACAO"), QStringLiteral("AMSET_PRODUTO"),
                        QStringLiteral("AMSET_REV"), QStringLiteral("AMSET_ENTRE_CONT"),
                        QStringLiteral("AMSET_PRIORIDADE")},
                       chaves, ini, fim, escritas);
    PorChavesDeEntrega(c, QStringLiteral("UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = 0, AEVEN_QTD_ALOCAR = 0"),
                       QStringLiteral("AEVEN"),
                       {QStringLiteral("AEVEN_APLICACAO"), QStringLiteral("AEVEN_PRODUTO"),
                        QStringLiteral("AEVEN_REV_PRODUTO"), QStringLiteral("AEVEN_DAT_ENT_P"),
                        QStringLiteral("AEVEN_PRIORIDADE")},
                       chaves, ini, fim, escritas);
    escritas.executa();
}

void FinalizaEntregas(Contexto& c, const QVector<ChaveEntrega>& chaves)
{
    const auto umaAUma = [&](qsizetype ini, qsizetype fim) {
        for (qsizetype i = ini; i < fim; ++i) {
            try {
                FinalizaEntrega(c, chaves[i]);
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroRegistroBloqueado)
                    c.falhas.registraAviso(kMsgRegistroBloqueado);
                else if (e.numero() != plat::ErroSemRegistroAtual)
                    throw;
            }
        }
    };
    // Inside the caller's transaction a failure cannot undo a unit alone.
    if (c.bd().emTransacao()) {
        umaAUma(0, chaves.size());
        return;
    }
    // Each unit is committed on its own; from three units on, the disk is waited for once, at the end.
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    if (chaves.size() > 2 * kEntregasPorUnidade)
        emSequencia.emplace(c.bd());
    for (qsizetype ini = 0; ini < chaves.size(); ini += kEntregasPorUnidade) {
        const qsizetype fim = std::min(chaves.size(), ini + qsizetype(kEntregasPorUnidade));
        try {
            // The summary's triggers stay: a delivery's status touches one summary row, less than
            // dropping the triggers and computing the unit's days again costs.
            plat::Transacao t(c.bd());
            FinalizaPorChaves(c, chaves, ini, fim);
            t.confirma();
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its deliveries again one at a time, each with its own outcome.
        }
        umaAUma(ini, fim);
    }
}

ResultadoExpedicao DecisaoExpedicao(int entregas, double encomendado, double expedido)
{
    if (entregas != 1 || expedido <= 0)
        return ResultadoExpedicao::Ignorada;
    return expedido >= encomendado ? ResultadoExpedicao::Encerrada : ResultadoExpedicao::Atualizada;
}

namespace {

// The open deliveries of one group: of the company and unit, the product and planned date (and
// the application when one is given).
QString CondicaoGrupo(Contexto& c, const QString& aplicacao, const QString& produto, const QString& prevista)
{
    CondicoesSql w;
    w.compara(QStringLiteral("AMSET_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade);
    if (!aplicacao.trimmed().isEmpty())
        w.compara(QStringLiteral("AMSET_APLICACAO"), QStringLiteral("="), Pad(aplicacao, kLargAplicacao));
    w.compara(QStringLiteral("AMSET_PRODUTO"), QStringLiteral("="), Pad(produto, kLargProduto))
        .compara(QStringLiteral("AMSET_ENTREG_PREV"), QStringLiteral("="), prevista)
        .e(QStringLiteral("VNDAMSET.AMSET_FLAGS <> 'F'"))
        .e(QStringLiteral("VNDAMSET.AMSET_FLAGS <> 'E'"));
    return w.where();
}

} // namespace

ResultadoExpedicao RegistraExpedicao(Contexto& c, const QString& aplicacao, const QString& produto,
                                     const QString& prevista, int entregas, double encomendado, double expedido)
{
    const ResultadoExpedicao r = DecisaoExpedicao(entregas, encomendado, expedido);
    if (r == ResultadoExpedicao::Ignorada)
        return r;
    const QString sql = r == ResultadoExpedicao::Encerrada
                            ? QStringLiteral("UPDATE VNDAMSET SET AMSET_FLAGS = 'E', AMSET_QTD_ENTREGUE = AMSET_QTD_ENC")
                            : QStringLiteral("UPDATE VNDAMSET SET AMSET_FLAGS = 'A', AMSET_QTD_ENTREGUE = ") +
                                  SqlDecimal(expedido, 3);
    plat::Transacao t(c.bd());
    c.bd().executa(sql + CondicaoGrupo(c, aplicacao, produto, prevista));
    t.confirma();
    return r;
}

QVector<ResultadoExpedicao> RegistraExpedicoesJuntas(Contexto& c, const QVector<GrupoEnviado>& grupos)
{
    // The groups that write as a list of values (product, planned date, status, shipped total,
    // application), joined to their deliveries through the product's index.
    QVector<ResultadoExpedicao> r;
    QStringList valores;
    bool comAplicacao = false;
    for (const GrupoEnviado& g : grupos) {
        r.append(DecisaoExpedicao(g.entregas, g.encomendado, g.expedido));
        if (r.last() == ResultadoExpedicao::Ignorada)
            continue;
        comAplicacao = comAplicacao || !g.aplicacao.trimmed().isEmpty();
        valores << QStringLiteral("(") + SqlTexto(g.produto, kLargProduto) + QStringLiteral(", ") + SqlTexto(g.prevista, 8) +
                       (r.last() == ResultadoExpedicao::Encerrada ? QStringLiteral(", 'E', ") : QStringLiteral(", 'A', ")) +
                       SqlDecimal(g.expedido, 3) + QStringLiteral(", ") + SqlTexto(g.aplicacao, kLargAplicacao) +
                       QStringLiteral(")");
    }
    if (valores.isEmpty())
        return r;
    CondicoesSql w;
    w.compara(QStringLiteral("VNDAMSET.AMSET_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("VNDAMSET.AMSET_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .e(QStringLiteral("VNDAMSET.AMSET_PRODUTO = CAST(V.column1 AS CHAR(%1))").arg(kLargProduto))
        .e(QStringLiteral("VNDAMSET.AMSET_ENTREG_PREV = CAST(V.column2 AS CHAR(8))"))
        .e(QStringLiteral("VNDAMSET.AMSET_FLAGS <> 'F'"))
        .e(QStringLiteral("VNDAMSET.AMSET_FLAGS <> 'E'"));
    if (comAplicacao)
        w.e(QStringLiteral("VNDAMSET.AMSET_APLICACAO = CAST(V.column5 AS CHAR(%1))").arg(kLargAplicacao));
    plat::Transacao t(c.bd());
    c.bd().executa(QStringLiteral("UPDATE VNDAMSET SET AMSET_FLAGS = V.column3, AMSET_QTD_ENTREGUE = CASE WHEN "
                                  "V.column3 = 'E' THEN VNDAMSET.AMSET_QTD_ENC ELSE V.column4 END FROM (VALUES ") +
                   valores.join(QStringLiteral(", ")) + QStringLiteral(") AS V") + w.where());
    t.confirma();
    return r;
}

// ---- MPS analysis and levelling -------------------------------------------------------------

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The status rule as SQL over the stored value of a status column.
QString RegraStatus(const char* coluna)
{
    return QStringLiteral("CASE WHEN %1 = 'R' THEN 'A' ELSE %1 END").arg(QString::fromLatin1(coluna));
}

} // namespace

Resultado AlteraEntregaPrioridade(Contexto& c, const ChaveEntrega& chave, const QString& novaPrioridade,
                                  double quantidade, const QString& entregaPrevista, bool dataAlterada,
                                  bool quantidadeAlterada)
{
    const ChaveEntrega k = chave.normalizada();
    ChaveEntrega nova = k;
    nova.prioridade = novaPrioridade;
    const bool mudaPrioridade = novaPrioridade != k.prioridade;
    plat::Transacao t(c.bd());
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    if (atual->encerrada())
        return Resultado::Encerrada;
    // The new priority may belong to a delivery of any status (a closed one keeps its key).
    if (mudaPrioridade && BuscaEntrega(c, nova))
        return Resultado::Existente;
    std::optional<QString> status, statusCM;
    if (dataAlterada || quantidadeAlterada) {
        status = StatusAposAlteracao(atual->status);
        statusCM = StatusAposAlteracao(atual->statusCM);
    }
    QString sql = SqlAlteraEntrega(c, k, quantidade, entregaPrevista, status, statusCM);
    if (mudaPrioridade) {
        const int onde = static_cast<int>(sql.indexOf(QStringLiteral(" WHERE ")));
        sql.insert(onde, QStringLiteral(", AMSET_PRIORIDADE = ") + SqlTexto(novaPrioridade, 1));
    }
    c.bd().executa(sql);
    if (!ModEspMPS::AtualizaDemandaMSV(c, k.entregaContratual, k.aplicacao, k.produto, k.revisao))
        return Resultado::FalhaBiblioteca;
    if (mudaPrioridade && atual->temEventos()) {
        CondicoesSql w;
        w.compara(L("AEVEN_EMPRESA"), L("="), c.gEmpresa)
            .compara(L("AEVEN_UNIDADE"), L("="), c.gUnidade)
            .compara(L("AEVEN_APLICACAO"), L("="), k.aplicacao)
            .compara(L("AEVEN_PRODUTO"), L("="), k.produto)
            .compara(L("AEVEN_REV_PRODUTO"), L("="), k.revisao)
            .compara(L("AEVEN_DAT_ENT_P"), L("="), k.entregaContratual)
            .compara(L("AEVEN_PRIORIDADE"), L("="), k.prioridade);
        c.bd().executa(L("UPDATE PLNAEVEN SET AEVEN_PRIORIDADE = ") + SqlTexto(novaPrioridade, 1) + w.where());
    }
    if (quantidadeAlterada &&
        !ModEspMPS::AtualizaRedeEventos(c, k.aplicacao, k.produto, k.revisao, k.entregaContratual, novaPrioridade))
        return Resultado::FalhaBiblioteca;
    t.confirma();
    return Resultado::Gravado;
}

namespace {

QString CondicaoItem(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    CondicoesSql w;
    w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
        .compara(L("AMSET_APLICACAO"), L("="), Limpo(aplicacao, kLargAplicacao))
        .compara(L("AMSET_PRODUTO"), L("="), Limpo(produto, kLargProduto))
        .compara(L("AMSET_REV"), L("="), Limpo(revisao, kLargRevisao));
    return w.where();
}

QVector<Entrega> LeEntregas(Contexto& c, const QString& sql)
{
    QVector<Entrega> r;
    auto rs = c.bd().consulta(sql);
    for (; !rs.eof(); rs.proximo())
        r.append(LeEntrega(rs));
    return r;
}

} // namespace

QVector<Entrega> EntregasDaData(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao,
                                const QString& contratual)
{
    return LeEntregas(c, L("SELECT * FROM VNDAMSET") + CondicaoItem(c, aplicacao, produto, revisao) +
                             L(" AND AMSET_ENTRE_CONT = ") + SqlTexto(contratual) + L(" ORDER BY AMSET_PRIORIDADE"));
}

QVector<Entrega> EntregasAbertasDoPeriodo(Contexto& c, const QString& aplicacao, const QString& produto,
                                          const QString& revisao, const QString& dataIni, const QString& dataFim)
{
    return LeEntregas(c, L("SELECT * FROM VNDAMSET") + CondicaoItem(c, aplicacao, produto, revisao) +
                             L(" AND AMSET_ENTREG_PREV >= ") + SqlTexto(dataIni) + L(" AND AMSET_ENTREG_PREV <= ") +
                             SqlTexto(dataFim) +
                             L(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"
                               " ORDER BY AMSET_ENTREG_PREV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE"));
}

Resultado EncerraEntrega(Contexto& c, const ChaveEntrega& chave)
{
    const ChaveEntrega k = chave.normalizada();
    plat::Transacao t(c.bd());
    const auto atual = BuscaEntrega(c, k);
    if (!atual)
        return Resultado::NaoEncontrada;
    if (atual->encerrada())
        return Resultado::Encerrada;
    const QString status = atual->temEventos() && atual->qtdEntregue != 0 ? L("F") : L("E");
    c.bd().executa(L("UPDATE VNDAMSET SET AMSET_FLAGS = ") + SqlTexto(status) + CondicaoEntrega(c, k));
    t.confirma();
    return Resultado::Gravado;
}

int GravaDatasPrevistas(Contexto& c, const QVector<NovaDataPrevista>& datas)
{
    // The key's columns at their widths, then the new date. A key wider than its column finds
    // no delivery (as its literal would not): it is left out rather than cut to another's key.
    static const QList<int> larguras{kLargAplicacao, kLargProduto, kLargRevisao, 8, 1, 8};
    // A delivery given more than once gets its dates in the order given, as one statement per
    // date would write them: its n-th date goes in the n-th round of lists.
    std::vector<QList<QStringList>> rodadas;
    QHash<QString, int> vezes;
    for (const NovaDataPrevista& d : datas) {
        const ChaveEntrega k = d.chave.normalizada();
        const QStringList valores{k.aplicacao, k.produto, k.revisao, k.entregaContratual, k.prioridade};
        QString chave;
        bool cabe = true;
        for (qsizetype i = 0; i < valores.size(); ++i) {
            const QString v = SemBrancosFim(ValorTexto(valores.at(i)));
            cabe = cabe && v.size() <= larguras.at(i);
            chave += v + QLatin1Char('\x1f');
        }
        if (!cabe)
            continue;
        const int rodada = vezes[chave]++;
        if (size_t(rodada) == rodadas.size())
            rodadas.emplace_back();
        rodadas[size_t(rodada)].append(valores + QStringList{d.entregaPrevista});
    }
    int gravadas = 0;
    plat::Transacao t(c.bd());
    // The demand summary stays with its triggers: a new date moves a delivery's share from one
    // day to another, two small writes a row on SQLite, which cost less than suspending them and
    // computing the groups' share again (scale-100 plant, 2,273 deliveries: 0.150 s against
    // 0.160 s); PostgreSQL's run once a statement.
    const qsizetype porLista = LinhasPorLista(c);
    for (const QList<QStringList>& linhas : rodadas)
        for (qsizetype ini = 0; ini < linhas.size(); ini += porLista) {
            const ListaDeValores lista = SqlListaDeValores(c, linhas.mid(ini, porLista), larguras);
            gravadas += c.bd().comando(
                L("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = N.column6, AMSET_FLAGS = ") + RegraStatus("AMSET_FLAGS") +
                    L(", AMSET_FLAGS_CM = ") + RegraStatus("AMSET_FLAGS_CM") + L(" FROM (") + lista.sql +
                    L(") N WHERE AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND AMSET_UNIDADE = ") +
                    SqlTexto(c.gUnidade) +
                    L(" AND AMSET_APLICACAO = N.column1 AND AMSET_PRODUTO = N.column2 AND AMSET_REV = N.column3"
                      " AND AMSET_ENTRE_CONT = N.column4 AND AMSET_PRIORIDADE = N.column5"
                      " AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND AMSET_ENTREG_PREV <> N.column6"))
                .executa(lista.valores);
        }
    t.confirma();
    return gravadas;
}

QString SqlEntregasDaFaixa(Contexto& c, const QString& subcentro, const QString& dataIni, const QString& dataFim)
{
    CondicoesSql w;
    w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
        .compara(L("ASQPR_SUBCENTRO"), L("="), Pad(subcentro, 15))
        .compara(L("AMSET_ENTREG_PREV"), L(">="), dataIni)
        .compara(L("AMSET_ENTREG_PREV"), L("<="), dataFim)
        .e(L("AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"))
        .e(L("AMSET_PRODUTO = AITCD_COD_ITEM AND AMSET_PRODUTO = ASQPR_COD_ITEM"))
        .e(L("AMSET_EMPRESA = CODIGOEMP AND AMSET_UNIDADE = CODIGOUNIDADE AND AMSET_APLICACAO = APLICACAO"
             " AND AMSET_PRODUTO = PRODUTO AND AMSET_REV = REVISAO AND AMSET_ENTRE_CONT = PERIODO"
             " AND ASQPR_SUBCENTRO = SUBCENTRO"));
    // A delivery with several operations on the subcentre is one delivery.
    return L("SELECT DISTINCT AMSET_APLICACAO AS Aplicacao, AMSET_PRODUTO AS Produto, AMSET_REV AS Revisao,"
             " AMSET_ENTRE_CONT AS Contratual, AMSET_PRIORIDADE AS Prioridade"
             " FROM CPRASQPR, ENGAITCD, VNDAMSET, DEMANDAMSV") +
           w.where() + L(" ORDER BY 1, 2, 3, 4, 5");
}

QVector<ChaveEntrega> EntregasDaFaixa(Contexto& c, const QString& subcentro, const QString& dataIni,
                                      const QString& dataFim)
{
    QVector<ChaveEntrega> r;
    auto rs = c.bd().consulta(SqlEntregasDaFaixa(c, subcentro, dataIni, dataFim));
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(QStringLiteral("Aplicacao")), rs.texto(QStringLiteral("Produto")),
                  rs.texto(QStringLiteral("Revisao")), rs.texto(QStringLiteral("Contratual")).trimmed(),
                  rs.texto(QStringLiteral("Prioridade"))});
    return r;
}

int AlteraDatasFaixa(Contexto& c, const QString& subcentro, const QString& dataIni, const QString& dataFim,
                     const QString& novaData)
{
    plat::Transacao t(c.bd());
    const QVector<ChaveEntrega> entregas = EntregasDaFaixa(c, subcentro, dataIni, dataFim);
    if (entregas.isEmpty())
        return 0;
    std::vector<ModEspMPS::EntregaDemanda> demanda;
    for (const ChaveEntrega& e : entregas) {
        const ChaveEntrega k = e.normalizada();
        c.bd().executa(L("UPDATE VNDAMSET SET AMSET_ENTREG_PREV = ") + SqlTexto(novaData) + CondicaoEntrega(c, k));
        demanda.push_back({k.entregaContratual, k.aplicacao, k.produto, k.revisao});
    }
    ModEspMPS::AtualizaDemandaMSVLote(c, demanda);
    t.confirma();
    return static_cast<int>(entregas.size());
}

} // namespace qor::ModMSV
