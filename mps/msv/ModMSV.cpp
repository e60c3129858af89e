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

using namespace Qt::Literals::StringLiterals;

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
    return u" WHERE "_s + p + u"_EMPRESA     = "_s + SqlTexto(c.gEmpresa) +
           u" "_s + u"  AND  "_s + p + u"_UNIDADE     = "_s +
           SqlTexto(c.gUnidade) + u" "_s + u"  AND  "_s + p +
           u"_APLICACAO   = "_s + SqlTexto(aplicacao, kLargAplicacao) + u" "_s +
           u"  AND  "_s + p + u"_PRODUTO     = "_s + SqlTexto(produto, kLargProduto) +
           u" "_s + u"  AND  "_s + p + u"_REV         = "_s +
           SqlTexto(revisao, kLargRevisao) + u" "_s;
}

// " WHERE AMSET_EMPRESA ... AND AMSET_PRIORIDADE" of the full key of a delivery.
QString CondicaoEntrega(Contexto& c, const ChaveEntrega& k)
{
    return CondicaoCabecalho(c, u"AMSET"_s, k.aplicacao, k.produto, k.revisao) +
           u"  AND  AMSET_ENTRE_CONT  = "_s + SqlTexto(k.entregaContratual) + u" "_s +
           u"  AND  AMSET_PRIORIDADE  = "_s + SqlTexto(k.prioridade) + u" "_s;
}

Entrega LeEntrega(const plat::Registros& rs)
{
    Entrega e;
    e.chave.aplicacao = rs.texto(u"AMSET_APLICACAO"_s);
    e.chave.produto = rs.texto(u"AMSET_PRODUTO"_s);
    e.chave.revisao = rs.texto(u"AMSET_REV"_s);
    e.chave.entregaContratual = rs.texto(u"AMSET_ENTRE_CONT"_s);
    e.chave.prioridade = rs.texto(u"AMSET_PRIORIDADE"_s);
    e.qtdOriginal = rs.campo(u"AMSET_QTD_ORIGINAL"_s).toDouble();
    e.qtdEncomendada = rs.campo(u"AMSET_QTD_ENC"_s).toDouble();
    e.qtdEntregue = rs.campo(u"AMSET_QTD_ENTREGUE"_s).toDouble();
    e.entregaPrevista = rs.texto(u"AMSET_ENTREG_PREV"_s);
    e.inicioProjetado = rs.texto(u"AMSET_INICIO_PROJ"_s);
    e.valorEncomendado = rs.campo(u"AMSET_VALOR_ENC"_s).toDouble();
    e.status = rs.texto(u"AMSET_FLAGS"_s);
    e.primeiroEvento = rs.texto(u"AMSET_PRIM_EVENTO"_s);
    e.padroes.overLapyng = rs.texto(u"AMSET_OVER_LAPYNG"_s);
    e.padroes.ajustaData = rs.texto(u"AMSET_AJUSTA_DATA"_s);
    e.padroes.antecipaIni = rs.texto(u"AMSET_ANTECIPA_INI"_s);
    e.padroes.replanejaDt = rs.texto(u"AMSET_REPLANEJA_DT"_s);
    e.padroes.usaPrevCon = rs.texto(u"AMSET_USA_PREV_CON"_s);
    e.padroes.moeda = rs.texto(u"AMSET_MOEDA"_s);
    e.statusCM = rs.texto(u"AMSET_FLAGS_CM"_s);
    return e;
}

QString LinhaTabs(Contexto& c, const QString& codigo)
{
    auto rs = c.bd().consulta(
        u"SELECT * FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = "_s +
        SqlTexto(codigo, 15) + u" ORDER BY ATABS_CODIGO_ALFA"_s);
    if (rs.eof())
        return QString();
    return rs.texto(u"ATABS_DESC_ABREV"_s);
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
    e.status = u" "_s;
    e.primeiroEvento = kSemEvento;
    e.padroes = padroes;
    e.statusCM = u" "_s;
    return e;
}

std::optional<QString> StatusAposAlteracao(const QString& statusGravado)
{
    if (statusGravado.trimmed().isEmpty())
        return u" "_s;
    if (statusGravado == QLatin1String("R"))
        return u"A"_s;
    return std::nullopt;
}

// ---- Statements -------------------------------------------------------------------------------

QString SqlBuscaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    return u"SELECT * FROM  VNDAMSET "_s + CondicaoEntrega(c, chave) +
           u" ORDER BY AMSET_PRIORIDADE "_s;
}

QString SqlBuscaCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return u"SELECT * FROM  VNDAMSVN "_s +
           CondicaoCabecalho(c, u"AMSVN"_s, aplicacao, produto, revisao);
}

QString SqlUltimaEntrega(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return SqlEntregasDoCabecalho(c, aplicacao, produto, revisao) +
           u" ORDER BY AMSET_ENTRE_CONT DESC, AMSET_PRIORIDADE DESC "_s;
}

QString SqlEntregasDoCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return u"SELECT * FROM  VNDAMSET "_s +
           CondicaoCabecalho(c, u"AMSET"_s, aplicacao, produto, revisao);
}

namespace {

const QString kInsereCabecalho =
    u"INSERT INTO VNDAMSVN ( "_s + u"   AMSVN_EMPRESA, "_s + u"   AMSVN_UNIDADE, "_s +
    u"   AMSVN_APLICACAO,"_s + u"   AMSVN_PRODUTO,"_s + u"   AMSVN_REV,"_s +
    u"   AMSVN_TIPO_EMP,"_s + u"   AMSVN_CLIENTE,"_s + u"   AMSVN_RESPONSAVEL,"_s +
    u"   AMSVN_AFM,"_s + u"   AMSVN_DATA_CAD,"_s + u"   AMSVN_COD_PROJETO,"_s +
    u"   AMSVN_FLAGS ) "_s + u"   VALUES "_s;

// The values of a header's row, "( ... ) ".
QString ValoresCabecalho(Contexto& c, const ChaveEntrega& chave, const Cabecalho& cab, const QString& dataCadastro)
{
    const ChaveEntrega k = chave.normalizada();
    return u"( "_s + SqlTexto(c.gEmpresa) + u", "_s + SqlTexto(c.gUnidade) +
           u", "_s + SqlTexto(k.aplicacao) + u", "_s + SqlTexto(k.produto) +
           u", "_s + SqlTexto(k.revisao) + u", "_s + SqlTexto(cab.tipoEmpresa) +
           u", "_s + SqlTexto(cab.cliente) + u", "_s + SqlTexto(cab.responsavel) +
           u", "_s + SqlTexto(cab.afm) + u", "_s + SqlTexto(dataCadastro) +
           u", "_s + SqlTexto(cab.codigoProjeto) + u", "_s + SqlTexto(u" "_s) +
           u" ) "_s;
}

} // namespace

QString SqlInsereCabecalho(Contexto& c, const ChaveEntrega& chave, const Cabecalho& cab, const QString& dataCadastro)
{
    return kInsereCabecalho + ValoresCabecalho(c, chave, cab, dataCadastro);
}

namespace {

const QString kInsereEntrega =
    u"INSERT INTO VNDAMSET ( "_s + u"   AMSET_EMPRESA, "_s + u"   AMSET_UNIDADE, "_s +
    u"   AMSET_APLICACAO, "_s + u"   AMSET_PRODUTO, "_s + u"   AMSET_REV, "_s +
    u"   AMSET_ENTRE_CONT, "_s + u"   AMSET_PRIORIDADE, "_s +
    u"   AMSET_QTD_ORIGINAL, "_s + u"   AMSET_QTD_ENC, "_s +
    u"   AMSET_QTD_ENTREGUE, "_s + u"   AMSET_ENTREG_PREV, "_s +
    u"   AMSET_INICIO_PROJ, "_s + u"   AMSET_MOEDA, "_s + u"   AMSET_VALOR_ENC, "_s +
    u"   AMSET_FLAGS, "_s + u"   AMSET_PRIM_EVENTO, "_s + u"   AMSET_OVER_LAPYNG, "_s +
    u"   AMSET_AJUSTA_DATA, "_s + u"   AMSET_ANTECIPA_INI, "_s +
    u"   AMSET_REPLANEJA_DT, "_s + u"   AMSET_USA_PREV_CON, "_s +
    u"   AMSET_FLAGS_CM ) "_s + u"   VALUES "_s;

// The values of a delivery's row, "( ... ) ", with their number writer (quantities and value).
QString ValoresEntrega(Contexto& c, const Entrega& e, const std::function<QString(double, int)>& numero)
{
    const ChaveEntrega k = e.chave.normalizada();
    const auto t = [](const QString& v) -> QString { return SqlTexto(v) + u", "_s; };
    const auto q = [&numero](double v) -> QString { return numero(v, 3) + u", "_s; };
    const auto n = [&numero](double v) -> QString { return numero(v, 2) + u", "_s; };
    return u"( "_s + t(c.gEmpresa) + t(c.gUnidade) + t(k.aplicacao) + t(k.produto) + t(k.revisao) +
           t(k.entregaContratual) + t(k.prioridade) + q(e.qtdOriginal) + q(e.qtdEncomendada) + q(e.qtdEntregue) +
           t(e.entregaPrevista) + t(e.inicioProjetado) + t(Pad(e.padroes.moeda, 5)) + n(e.valorEncomendado) +
           t(Pad(e.status, 1)) + t(e.primeiroEvento) + t(e.padroes.overLapyng) + t(e.padroes.ajustaData) +
           t(e.padroes.antecipaIni) + t(e.padroes.replanejaDt) + t(e.padroes.usaPrevCon) + SqlTexto(Pad(e.statusCM, 1)) +
           u" ) "_s;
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
    QString sql = u"UPDATE VNDAMSET SET AMSET_QTD_ENC     =  "_s + SqlDecimal(quantidade, 2) +
                  u", "_s;
    if (statusNovo)
        sql += u"    AMSET_FLAGS       = "_s + SqlTexto(*statusNovo) + u", "_s;
    if (statusCMNovo)
        sql += u"    AMSET_FLAGS_CM    = "_s + SqlTexto(*statusCMNovo) + u", "_s;
    sql += u"       AMSET_ENTREG_PREV = "_s + SqlTexto(entregaPrevista) + u" "_s;
    return sql + CondicaoEntrega(c, chave.normalizada());
}

QString SqlExcluiEntrega(Contexto& c, const ChaveEntrega& chave)
{
    return u"DELETE FROM VNDAMSET "_s + CondicaoEntrega(c, chave.normalizada());
}

QString SqlExcluiCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao)
{
    return u"DELETE FROM VNDAMSVN "_s +
           CondicaoCabecalho(c, u"AMSVN"_s, aplicacao, produto, revisao);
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
    auto rs = c.bd().consulta(u"SELECT * FROM GRLAPMRP "_s + u" WHERE EMPRESA = "_s +
                              SqlTexto(c.gEmpresa) + u" "_s + u"  AND  UNIDADE = "_s +
                              SqlTexto(c.gUnidade) + u" "_s);
    if (!rs.eof()) {
        p.overLapyng = rs.texto(u"OVERLAP_MSV"_s);
        p.ajustaData = rs.texto(u"AJUSTA_DATA_MSV"_s);
        p.antecipaIni = rs.texto(u"ANTECIPA_INI_MSV"_s);
        p.replanejaDt = rs.texto(u"REPLANEJA_DT_MSV"_s);
        p.usaPrevCon = rs.texto(u"USA_PRE_CONTR_MSV"_s);
    }
    return p;
}

PadroesEntrega PadroesNovaEntrega(Contexto& c, const QString& aplicacao, const QString& produto,
                                  const QString& revisao)
{
    if (const auto ultima = UltimaEntrega(c, aplicacao, produto, revisao))
        return ultima->padroes;
    PadroesEntrega p = OpcoesMRP(c);
    const QString moeda = LinhaTabs(c, u"MOEDA"_s);
    p.moeda = moeda.isNull() ? u"R$   "_s : Pad(moeda.left(5), 5);
    return p;
}

PadroesEntrega PadroesProprios(Contexto& c)
{
    PadroesEntrega p = OpcoesMRP(c);
    const QString moeda = LinhaTabs(c, u"MOEDA"_s);
    p.moeda = moeda.isNull() ? u"R$   "_s : Pad(moeda.left(5), 5);
    return p;
}

Cabecalho CabecalhoProprio(Contexto& c)
{
    Cabecalho cab;
    const QString abrev = LinhaTabs(c, u"PARAM-SIS"_s);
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
                      (pg ? u" FOR KEY SHARE"_s : QString()))
            .eof())
        c.bd().executa(SqlInsereCabecalho(c, k, cabecalhoNovo, DataServidor(c).toString(u"yyyyMMdd"_s)) +
                       (TipoDaPlataforma(c) ? u" ON CONFLICT DO NOTHING"_s : QString()));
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
            w.compara(u"AMSVN_EMPRESA"_s, u"="_s, c.gEmpresa)
                .compara(u"AMSVN_UNIDADE"_s, u"="_s, c.gUnidade)
                .compara(u"AMSVN_APLICACAO"_s, u"="_s, aProcurar[ini].aplicacao)
                .e(u"AMSVN_PRODUTO IN ("_s + produtos.join(u", "_s) + u")"_s);
            for (auto rs = c.bd().consulta(u"SELECT AMSVN_PRODUTO, AMSVN_REV FROM VNDAMSVN"_s + w.where());
                 !rs.eof(); rs.proximo())
                existentes.insert(rs.texto(0).trimmed() + QLatin1Char('|') + rs.texto(1).trimmed());
            for (size_t i = ini; i < fim; ++i) {
                const ChaveEntrega& k = aProcurar[i];
                if (existentes.contains(k.produto.trimmed() + QLatin1Char('|') + k.revisao.trimmed()))
                    continue;
                if (hoje.isEmpty())
                    hoje = DataServidor(c).toString(u"yyyyMMdd"_s);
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
                c.bd().executa(*insercao + linhas->mid(i, linhasPorComando).join(u", "_s));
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
    QString sql = u"UPDATE VNDAMSET SET AMSET_QTD_ORIGINAL = "_s + q + u", "_s;
    if (statusNovo)
        sql += u"AMSET_FLAGS = "_s + SqlTexto(*statusNovo) + u", "_s;
    if (statusCMNovo)
        sql += u"AMSET_FLAGS_CM = "_s + SqlTexto(*statusCMNovo) + u", "_s;
    sql += u"AMSET_QTD_ENC = "_s + q + u", AMSET_ENTREG_PREV = "_s + SqlTexto(data) +
           u", AMSET_INICIO_PROJ = "_s + SqlTexto(data) + u" "_s;
    return sql + CondicaoEntrega(c, chave.normalizada()) + u" AND AMSET_QTD_ENTREGUE = 0 "_s;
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
        (void)c.bd().consulta(SqlBuscaCabecalho(c, k.aplicacao, k.produto, k.revisao) + u" FOR UPDATE"_s);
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
        cliente.emplace(cab.texto(u"AMSVN_TIPO_EMP"_s), cab.texto(u"AMSVN_CLIENTE"_s));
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
                                          DataServidor(c).toString(u"yyyyMMdd"_s)));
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
    const QString cabecalhos = u"SELECT AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV, AMSVN_TIPO_EMP,"
                                              " AMSVN_CLIENTE FROM VNDAMSVN WHERE AMSVN_EMPRESA = "_s +
                               SqlTexto(c.gEmpresa) + u" AND AMSVN_UNIDADE = "_s + SqlTexto(c.gUnidade);
    const QString sqlCabecalhos =
        Tipo(c) == TipoBanco::Postgresql
            ? QString(u"SELECT V.* FROM (SELECT DISTINCT * FROM ("_s + lista3.sql +
                      u") K) L CROSS JOIN LATERAL ("_s + cabecalhos +
                      u" AND AMSVN_APLICACAO = L.column1 AND AMSVN_PRODUTO = L.column2"
                                     " AND AMSVN_REV = L.column3 OFFSET 0) V"_s)
            : QString(cabecalhos + u" AND (AMSVN_APLICACAO, AMSVN_PRODUTO, AMSVN_REV) IN ("_s +
                      lista3.sql + u")"_s);
    QHash<QString, std::pair<QString, QString>> clientes;
    for (auto rs = c.bd().consulta(sqlCabecalhos, lista3.valores); !rs.eof(); rs.proximo())
        clientes.insert(ChaveComparada({rs.texto(0), rs.texto(1), rs.texto(2)}), {rs.texto(3), rs.texto(4)});
    QHash<QString, Entrega> entregas;
    for (auto rs = c.bd().consulta(
             u"SELECT * FROM VNDAMSET WHERE AMSET_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                 u" AND AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                 u" AND (AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE) IN ("_s +
                 lista5.sql + u")"_s,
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
                hoje = DataServidor(c).toString(u"yyyyMMdd"_s);
            novosCabecalhos += (novosCabecalhos.isEmpty() ? kInsereCabecalho : u", "_s) +
                               ValoresCabecalho(c, k, cab, hoje);
            clientes.insert(chaveCab, {cab.tipoEmpresa, cab.cliente});
        }
        const Entrega e = EntregaDaParcela(p, opcoes);
        novasEntregas += (novasEntregas.isEmpty() ? kInsereEntrega : u", "_s) +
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
    const QString chave = p.pedido + u"\\"_s + p.linha + u"\\"_s + p.parcela;
    QString m;
    switch (r) {
    case ResultadoParcela::Gravada:
        return QString();
    case ResultadoParcela::OutroCliente:
        m = u"Já existe MSV para a Aplicação\\Produto em outro Cliente. Pedido: "_s + p.pedido;
        break;
    case ResultadoParcela::EntregaFinalizada:
        m = u"Já existe Entrega no MSV finalizada. Pedido\\linha\\parcela: "_s + chave;
        break;
    case ResultadoParcela::EntregaExistente:
        m = u"Já existe Entrega no MSV. Pedido\\linha\\parcela: "_s + chave;
        break;
    case ResultadoParcela::EntregaDiferente:
        m = u"Já existe Entrega no MSV com moeda ou data prevista diferente. Pedido\\linha\\parcela: "_s + chave;
        break;
    }
    return m + u"\n\r"_s;
}

} // namespace qor::ModMSV

namespace qor::ModMSV {

// ---- Closing deliveries ---------------------------------------------------------------------

QString SqlFinalizaEntrega(Contexto& c, const ChaveEntrega& chave)
{
    return u"UPDATE VNDAMSET SET AMSET_FLAGS = 'F' "_s + CondicaoEntrega(c, chave);
}

QString SqlZeraEventosEntrega(Contexto& c, const ChaveEntrega& k)
{
    CondicoesSql w;
    w.compara(u"AEVEN_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AEVEN_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"AEVEN_APLICACAO"_s, u"="_s, Pad(k.aplicacao, kLargAplicacao))
        .compara(u"AEVEN_PRODUTO"_s, u"="_s, Pad(k.produto, kLargProduto))
        .compara(u"AEVEN_REV_PRODUTO"_s, u"="_s, Pad(k.revisao, kLargRevisao))
        .compara(u"AEVEN_DAT_ENT_P"_s, u"="_s, k.entregaContratual)
        .compara(u"AEVEN_PRIORIDADE"_s, u"="_s, k.prioridade);
    return u"UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = 0, AEVEN_QTD_ALOCAR = 0"_s + w.where();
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
    escritas.adiciona(inicio + u" WHERE "_s + prefixo + u"_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                          u" AND "_s + prefixo + u"_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                          u" AND ("_s + colunas.join(u", "_s) + u") IN ("_s +
                          lista.sql + u")"_s,
                      lista.valores);
}

} // namespace

void FinalizaPorChaves(Contexto& c, const QVector<ChaveEntrega>& chaves, qsizetype ini, qsizetype fim)
{
    // The statuses and the events are different tables, and the summary's trigger on the
    // statuses neither reads nor writes the events: on PostgreSQL one round trip.
    ComandosJuntos escritas(c);
    PorChavesDeEntrega(c, u"UPDATE VNDAMSET SET AMSET_FLAGS = 'F'"_s, u"AMSET"_s,
                       {u"AMSET_APLICACAO"_s, u"AMSET_PRODUTO"_s,
                        u"AMSET_REV"_s, u"AMSET_ENTRE_CONT"_s,
                        u"AMSET_PRIORIDADE"_s},
                       chaves, ini, fim, escritas);
    PorChavesDeEntrega(c, u"UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = 0, AEVEN_QTD_ALOCAR = 0"_s,
                       u"AEVEN"_s,
                       {u"AEVEN_APLICACAO"_s, u"AEVEN_PRODUTO"_s,
                        u"AEVEN_REV_PRODUTO"_s, u"AEVEN_DAT_ENT_P"_s,
                        u"AEVEN_PRIORIDADE"_s},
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
    w.compara(u"AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AMSET_UNIDADE"_s, u"="_s, c.gUnidade);
    if (!aplicacao.trimmed().isEmpty())
        w.compara(u"AMSET_APLICACAO"_s, u"="_s, Pad(aplicacao, kLargAplicacao));
    w.compara(u"AMSET_PRODUTO"_s, u"="_s, Pad(produto, kLargProduto))
        .compara(u"AMSET_ENTREG_PREV"_s, u"="_s, prevista)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'F'"_s)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'E'"_s);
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
                            ? u"UPDATE VNDAMSET SET AMSET_FLAGS = 'E', AMSET_QTD_ENTREGUE = AMSET_QTD_ENC"_s
                            : u"UPDATE VNDAMSET SET AMSET_FLAGS = 'A', AMSET_QTD_ENTREGUE = "_s +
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
        valores << u"("_s + SqlTexto(g.produto, kLargProduto) + u", "_s + SqlTexto(g.prevista, 8) +
                       (r.last() == ResultadoExpedicao::Encerrada ? u", 'E', "_s : u", 'A', "_s) +
                       SqlDecimal(g.expedido, 3) + u", "_s + SqlTexto(g.aplicacao, kLargAplicacao) +
                       u")"_s;
    }
    if (valores.isEmpty())
        return r;
    CondicoesSql w;
    w.compara(u"VNDAMSET.AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDAMSET.AMSET_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"VNDAMSET.AMSET_PRODUTO = CAST(V.column1 AS CHAR(%1))"_s.arg(kLargProduto))
        .e(u"VNDAMSET.AMSET_ENTREG_PREV = CAST(V.column2 AS CHAR(8))"_s)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'F'"_s)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'E'"_s);
    if (comAplicacao)
        w.e(u"VNDAMSET.AMSET_APLICACAO = CAST(V.column5 AS CHAR(%1))"_s.arg(kLargAplicacao));
    plat::Transacao t(c.bd());
    c.bd().executa(u"UPDATE VNDAMSET SET AMSET_FLAGS = V.column3, AMSET_QTD_ENTREGUE = CASE WHEN "
                                  "V.column3 = 'E' THEN VNDAMSET.AMSET_QTD_ENC ELSE V.column4 END FROM (VALUES "_s +
                   valores.join(u", "_s) + u") AS V"_s + w.where());
    t.confirma();
    return r;
}

// ---- MPS analysis and levelling -------------------------------------------------------------

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The status rule as SQL over the stored value of a status column.
QString RegraStatus(const char* coluna)
{
    return u"CASE WHEN %1 = 'R' THEN 'A' ELSE %1 END"_s.arg(QString::fromLatin1(coluna));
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
        const int onde = static_cast<int>(sql.indexOf(u" WHERE "_s));
        sql.insert(onde, u", AMSET_PRIORIDADE = "_s + SqlTexto(novaPrioridade, 1));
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
        r.append({rs.texto(u"Aplicacao"_s), rs.texto(u"Produto"_s),
                  rs.texto(u"Revisao"_s), rs.texto(u"Contratual"_s).trimmed(),
                  rs.texto(u"Prioridade"_s)});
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
