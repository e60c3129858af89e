#include "mps/producao/GeracaoOP.h"

#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/base/Datas.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModQual.h"
#include "mps/producao/Explosao.h"
#include "mps/producao/LeituraEstrutura.h"
#include "mps/producao/RegistrosOP.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace qor::GeracaoOP {

namespace {


// Every run is recorded with its session under the log table and the key of its rows.
const QString kTabelaLog = u"GERAOPMPS"_s;

// " WHERE" a user's log rows, the company, unit and user bound (Usuario).
QString DoUsuario(const Contexto& c)
{
    return u" WHERE CODIGOEMP = "_s + SqlParametro(c, 2) + u" AND CODIGOUNIDADE = "_s +
           SqlParametro(c, 8) + u" AND CODIGOMATRICULA = "_s + SqlParametro(c, 15);
}

QVector<QVariant> Usuario(const QString& empresa, const QString& unidade, const QString& matricula)
{
    return {ValorTexto(empresa, 2), ValorTexto(unidade, 8), ValorTexto(matricula, 15)};
}

QVector<QVariant> Usuario(const Contexto& c) { return Usuario(c.gEmpresa, c.gUnidade, c.gMatricula); }

QString ChaveExecucao(const Contexto& c) { return Pad(c.gEmpresa, 2) + Pad(c.gUnidade, 8) + Pad(c.gMatricula, 15); }

// The log rows of a finished run: numbered rows stamped and kept, the rows without an order
// deleted (two sets of rows apart: the statements go together).
void FechaLog(Contexto& c, const QVector<QVariant>& usuario, const QString& hoje, ComandosJuntos& juntos)
{
    juntos.adiciona(u"UPDATE GERAOPMPS SET DATAATUAL = ?"_s + DoUsuario(c) +
                        u" AND DATAATUAL = '00000000' AND OP <> '          '"_s,
                    QVector<QVariant>{ValorTexto(hoje)} + usuario);
    juntos.adiciona(u"DELETE FROM GERAOPMPS"_s + DoUsuario(c) + u" AND OP = '          '"_s, usuario);
}

// The server's date as the log stamps it; read unless the run has it.
QString DataDoLog(Contexto& c, const QDate& hoje)
{
    return (hoje.isValid() ? hoje : DataServidor(c).date()).toString(u"yyyyMMdd"_s);
}

// Runs that ended without their end (the program was killed, or the workstation lost power):
// their log rows closed as the run's own end would have, every lock its session held released.
// hojeDaExecucao: the server date of the caller's run (invalid: read when a run is found).
void LimpaExecucoesEncerradas(Contexto& c, const QDate& hojeDaExecucao = QDate())
{
    const QList<ModBloqueio::ExecucaoEncerrada> mortas = ModBloqueio::ExecucoesEncerradas(c, kTabelaLog);
    if (mortas.isEmpty())
        return;
    const QString hoje = DataDoLog(c, hojeDaExecucao);
    for (const ModBloqueio::ExecucaoEncerrada& m : mortas) {
        const QString chave = Pad(m.chave, 25);
        plat::Transacao t(c.bd());
        ComandosJuntos juntos(c);
        FechaLog(c, Usuario(chave.left(2), chave.mid(2, 8), chave.mid(10, 15)), hoje, juntos);
        juntos.executa();
        ModBloqueio::RetiraExecucao(c, kTabelaLog, m);
        t.confirmaSemEsperarDisco();
    }
}

// The end of a run: its log rows closed (stamped with the run's date; not when every row got its
// order, which stamped it), the locks released and its record removed, in one transaction. Tried
// twice.
void Encerra(Contexto& c, const QString& programa, const QDate& hojeDaExecucao, bool logFechado)
{
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            plat::Transacao t(c.bd());
            if (!logFechado) {
                ComandosJuntos juntos(c);
                FechaLog(c, Usuario(c), DataDoLog(c, hojeDaExecucao), juntos);
                juntos.executa();
            }
            ModBloqueio::EncerraExecucao(c, kTabelaLog, ChaveExecucao(c), programa);
            t.confirmaSemEsperarDisco();
            return;
        } catch (const plat::Erro& e) {
            if (tentativa == 1)
                c.falhas.registraErro(e);
        }
    }
}

// The orders to make: the lines of the work rows, only the planner's items when asked (the
// product's own order always).
QVector<const LinhaTrabalho*> LinhasAGerar(Contexto& c, const PedidoGeracao& p, const Explosao& e, const ChaveItem& produto)
{
    QVector<const LinhaTrabalho*> linhas;
    QHash<QString, QString> planejadores;
    if (p.soPlanejador && p.explodida) {
        QStringList itens;
        for (const LinhaTrabalho& l : e.linhas())
            if (!(l.chave == produto))
                itens << SqlTexto(l.chave.item, 16);
        itens.removeDuplicates();
        for (qsizetype ini = 0; ini < itens.size(); ini += 100) {
            auto rs = c.bd().consulta(u"SELECT APEST_COD_ITEM, APEST_PLANEJADOR FROM ADMAPEST WHERE APEST_EMPRESA = "_s +
                                      SqlTexto(c.gEmpresa) + u" AND APEST_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                                      u" AND APEST_COD_ITEM IN ("_s +
                                      itens.mid(ini, 100).join(u", "_s) + u")"_s);
            for (; !rs.eof(); rs.proximo())
                planejadores.insert(rs.texto(0).trimmed(), rs.texto(1).trimmed());
        }
    }
    for (const LinhaTrabalho& l : e.linhas()) {
        if (p.soPlanejador && p.explodida && !(l.chave == produto)) {
            const auto pl = planejadores.constFind(l.chave.item.trimmed());
            if (pl == planejadores.constEnd() || *pl != p.planejador.trimmed())
                continue;
        }
        linhas << &l;
    }
    return linhas;
}

// The run recorded, the leftovers of this user's earlier runs that got no order deleted and the
// run's work rows written (a list of values to a statement), in one transaction before the
// counter's lock is asked for: other sessions see the run with its rows or not at all, and from
// then on the product is in use to them, also while this run waits for the counter. (Sent
// together: the delete leaves the rows the insert writes.)
void RegistraExecucaoComTrabalho(Contexto& c, const PedidoGeracao& p, const Explosao& e, const ChaveItem& produto)
{
    ComandosJuntos juntos(c);
    ModBloqueio::RegistraExecucao(c, kTabelaLog, ChaveExecucao(c), juntos);
    juntos.adiciona(u"DELETE FROM GERAOPMPS"_s + DoUsuario(c) +
                        u" AND DATAATUAL = '00000000' AND OP = '          '"_s,
                    Usuario(c));
    QList<QStringList> trabalho;
    for (const LinhaTrabalho& l : e.linhas())
        trabalho.push_back({l.chave.item, l.chave.revisao, p.explodida ? QString::number(l.nivel) : u"0"_s});
    for (qsizetype ini = 0; ini < trabalho.size(); ini += LinhasPorLista(c)) {
        const ListaDeValores lista = SqlListaDeValores(c, trabalho.mid(ini, LinhasPorLista(c)), {16, 2, 3});
        QVector<QVariant> valores{ValorTexto(c.gEmpresa), ValorTexto(c.gUnidade), ValorTexto(produto.item, 16),
                                  ValorTexto(c.gMatricula, 15)};
        valores += lista.valores;
        juntos.adiciona(u"INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO,"
                                       " OPORIGEM, OP, STATUS, DATAATUAL, CODIGOMATRICULA) SELECT "_s +
                            SqlParametro(c, 2) + u", "_s + SqlParametro(c, 8) + u", "_s +
                            SqlParametro(c, 16) +
                            u", column1, column2, '          ', '          ', RTRIM(column3), '00000000', "_s +
                            SqlParametro(c, 15) + u" FROM ("_s + lista.sql + u") L"_s,
                        valores);
    }
    // Rows that only tell other sessions of the run (a crash of the server ends it): not
    // waited for on disk; the orders' commit writes them first.
    juntos.executaSemEsperarDisco();
}

// The orders of a run, each with its data, in the run's order, and by order the order whose
// allocation sized it (-1: none).
struct OrdensDaExecucao {
    QVector<DadosOrdem> ordens;
    QVector<qsizetype> pais;
};

// Each order's data: its number, and its quantity from the latest allocation of its item among
// this run's orders (the order that carries it kept: its start, less a day, is the need date,
// set once the cycles are read), else the quantity typed.
OrdensDaExecucao DadosDasOrdens(const Contexto& c, const PedidoGeracao& p, const Explosao& e,
                                const QVector<const LinhaTrabalho*>& linhas, const ChaveItem& produto, long long primeiro,
                                const QString& primeiraOP, double fator, const QString& emissao)
{
    struct Alocacao {
        double quantidade = 0;
        qsizetype pai = -1;
    };
    QHash<QString, Alocacao> alocadas;
    const RoteiroItem semRoteiro{u"  "_s, c.gMatricula, c.gMatricula};
    OrdensDaExecucao r;
    for (const LinhaTrabalho* l : linhas) {
        const QString status = p.explodida ? QString::number(l->nivel) : u"0"_s;
        const QString op = QString::number(primeiro + r.ordens.size()).rightJustified(10, QLatin1Char('0'));
        double quantidade = p.quantidade;
        qsizetype pai = -1;
        const auto a = alocadas.constFind(l->chave.texto());
        if (a != alocadas.constEnd()) {
            quantidade = a->quantidade;
            pai = a->pai;
        }
        for (const ComponenteEstrutura& k : e.estruturas().value(l->chave))
            if (!k.passagem && k.geraAlocacao)
                alocadas.insert(ChaveItem{k.item, k.revisao}.texto(), {k.quantidade * quantidade, r.ordens.size()});
        for (const ParteKit& k : e.partesKit(l->chave))
            alocadas.insert(ChaveItem{k.componente.item, k.componente.revisao}.texto(),
                            {k.quantidade * quantidade, r.ordens.size()});
        r.ordens << DadosOrdem{op, l->chave, produto.item, status, p.aplicacao, quantidade, QString(), QString(),
                               primeiraOP, fator, emissao, semRoteiro, {}};
        r.pais << pai;
    }
    return r;
}

// The dates: an allocated order is due the production day on or after the day before its
// parent's start; the others the need date of the order made before them (the first, the need
// date typed). Each order starts by its item's cycle and takes its routing revision.
void DatasDasOrdens(Contexto& c, const PedidoGeracao& p, OrdensDaExecucao& o,
                    std::optional<ModEspMPS::CalendarioProducao>& calendario, const QHash<QString, QVariant>& ciclos,
                    const QHash<QString, RoteiroOrdem>& roteiros)
{
    QString necessidade = p.necessidade;
    for (qsizetype i = 0; i < o.ordens.size(); ++i) {
        DadosOrdem& d = o.ordens[i];
        if (o.pais.at(i) >= 0) {
            const QString vespera = QDate::fromString(o.ordens.at(o.pais.at(i)).inicio, u"yyyyMMdd"_s)
                                        .addDays(-1)
                                        .toString(u"yyyyMMdd"_s);
            const QString util = calendario ? calendario->proximoDiaUtil(vespera)
                                            : ModEspMPS::ProximoDiaUtil(c, u"P"_s, vespera);
            necessidade = util == ModEspMPS::kVerificaCalendario ? vespera : util;
        }
        d.necessidade = necessidade;
        d.inicio = calendario ? calendario->inicioPorCiclo(ModEspMPS::CicloDoValor(c, ciclos.value(d.op)), necessidade)
                              : ModEspMPS::DataInicioPorCiclo(c, c.gUnidade, Pad(d.item.item, 16), necessidade);
        const auto ro = roteiros.constFind(d.op);
        if (ro != roteiros.constEnd())
            d.roteiro = ro->roteiro;
    }
}

// The orders of a run written a unit at a time (a run of one order too): their rows (each
// table's by one statement), then their operations laid out together, in one transaction. A
// unit of several orders that fails is written again one order per transaction, so the run ends
// where it would have ended with one transaction per order.
class EscritaEmUnidades {
public:
    EscritaEmUnidades(Contexto& c, const PedidoGeracao& p, const Explosao& e, const QVector<DadosOrdem>& ordens,
                      const QHash<QString, RoteiroOrdem>& roteiros, std::optional<ModEspMPS::CalendarioProducao>& calendario,
                      double fator, const QDate& hoje, bool todasAsLinhas)
        : c_(c), p_(p), e_(e), ordens_(ordens), roteiros_(roteiros), calendario_(calendario), fator_(fator), hoje_(hoje),
          todasAsLinhas_(todasAsLinhas)
    {
    }

    // The orders [ini, fim) written, their numbers added to `feitas`. True when the unit ended
    // the run (its locks released and its record removed with its orders). Throws plat::Erro as
    // the orders alone would fail.
    bool escreve(qsizetype ini, qsizetype fim, QStringList& feitas)
    {
        if (std::max(1, p_.ordensPorUnidade) > 1) {
            QVector<ModQual::LoteOrdem> lotes;
            const bool comLotes = lotesDaUnidade(ini, fim, lotes);
            if (const std::optional<bool> encerrou = emUmaTransacao(ini, fim, comLotes, lotes)) {
                for (qsizetype i = ini; i < fim; ++i) {
                    feitas << ordens_.at(i).op;
                    if (!comLotes)
                        geraLote(ordens_.at(i));
                }
                return *encerrou;
            }
        }
        for (qsizetype i = ini; i < fim; ++i) {
            const DadosOrdem& d = ordens_.at(i);
            GeraOrdemItem(c_, d, e_.estruturas().value(d.item), e_.partesKit(d.item));
            feitas << d.op;
            geraLote(d);
        }
        return false;
    }

private:
    // The unit's quality lots, when they can be made at once, are written with its rows (their
    // locks taken in the unit's transaction): true, with the lots in `lotes`. Otherwise its lots
    // are made order by order once it is written.
    bool lotesDaUnidade(qsizetype ini, qsizetype fim, QVector<ModQual::LoteOrdem>& lotes)
    {
        if (!p_.lotes)
            return false;
        for (qsizetype i = ini; i < fim; ++i)
            lotes.push_back({Pad(ordens_.at(i).item.item, 16), ordens_.at(i).op, QString()});
        try {
            return ModQual::PreparaLotesOP(c_, c_.gUnidade, lotes, hoje_) &&
                   std::any_of(lotes.cbegin(), lotes.cend(), [](const ModQual::LoteOrdem& l) { return !l.lote.isEmpty(); });
        } catch (const plat::Erro&) {
            return false;
        }
    }

    // The unit in one transaction: whether it ended the run, or nothing when it failed and was
    // undone (then written order by order, each order's lot after it; what the unit recorded is
    // recorded again, if so, by the orders one by one). A unit of one order without lots that
    // fails throws, as the order alone would fail.
    std::optional<bool> emUmaTransacao(qsizetype ini, qsizetype fim, bool comLotes, const QVector<ModQual::LoteOrdem>& lotes)
    {
        const int falhasAntes = c_.falhas.tamanho();
        try {
            plat::Transacao t(c_.bd());
            const QVector<OrdemNova> novas = lancaOperacoes(ini, fim, comLotes, lotes);
            // The run's last unit, when every work row gets its order and every lot is made
            // with it, ends the run in its transaction: the locks released and the run's record
            // removed with the last orders (a commit less). On PostgreSQL the release goes in the
            // orders' statement unless it takes lot locks there (the release would not see them).
            const bool encerra = fim == ordens_.size() && todasAsLinhas_ && (!p_.lotes || comLotes);
            GeraOrdens(c_, novas, true, [&](ComandosJuntos& juntos) {
                if (comLotes)
                    ModQual::GravaLotesOP(c_, c_.gUnidade, lotes, p_.programa, hoje_, juntos);
                else if (encerra)
                    ModBloqueio::EncerraExecucao(c_, kTabelaLog, ChaveExecucao(c_), p_.programa, juntos);
            });
            if (encerra && comLotes)
                ModBloqueio::EncerraExecucao(c_, kTabelaLog, ChaveExecucao(c_), p_.programa);
            t.confirma();
            return encerra;
        } catch (const plat::Erro&) {
            if (fim - ini == 1 && !comLotes)
                throw;
            const QList<Falha> falhas = c_.falhas.retira();
            for (int i = 0; i < falhasAntes; ++i)
                c_.falhas.registra(falhas.at(i));
        }
        return std::nullopt;
    }

    // Each order's operations laid out on the run's calendar before they are written, with the
    // need date their end gives the order, and its lot when the unit has them. Any failure throws.
    QVector<OrdemNova> lancaOperacoes(qsizetype ini, qsizetype fim, bool comLotes, const QVector<ModQual::LoteOrdem>& lotes)
    {
        QVector<OrdemNova> novas;
        for (qsizetype i = ini; i < fim; ++i) {
            OrdemNova o{ordens_.at(i), e_.estruturas().value(ordens_.at(i).item), e_.partesKit(ordens_.at(i).item),
                        std::vector<ModEspMPS::OperacaoNova>()};
            DadosOrdem& d = o.dados;
            if (comLotes)
                d.lote = lotes.at(i - ini).lote;
            const auto ro = roteiros_.constFind(d.op);
            if (ro != roteiros_.constEnd()) {
                *o.operacoes = ro->operacoes;
                const QString nova = ModEspMPS::LancaOrdemNova(c_, {*calendario_, fator_}, d.item.item, d.inicio,
                                                               ro->ciclo, *o.operacoes);
                if (!nova.isEmpty())
                    d.necessidade = nova;
            }
            novas.push_back(std::move(o));
        }
        return novas;
    }

    // An order's quality lot once the order is written.
    void geraLote(const DadosOrdem& d)
    {
        if (!p_.lotes)
            return;
        const QString lt = ModQual::GeraLoteOP(c_, c_.gUnidade, Pad(d.item.item, 16), d.op, p_.programa, 30000, hoje_);
        if (!lt.trimmed().isEmpty())
            c_.bd()
                .comando(u"UPDATE CPRAOPSF SET AOPSF_LOTE = ? WHERE AOPSF_EMPRESA = "_s + SqlParametro(c_, 2) +
                         u" AND AOPSF_UNIDADE = "_s + SqlParametro(c_, 8) +
                         u" AND AOPSF_NUM_OP = "_s + SqlParametro(c_, 10))
                .executa({ValorTexto(lt, 15), ValorTexto(c_.gEmpresa), ValorTexto(c_.gUnidade), ValorTexto(d.op)});
    }

    Contexto& c_;
    const PedidoGeracao& p_;
    const Explosao& e_;
    const QVector<DadosOrdem>& ordens_;
    const QHash<QString, RoteiroOrdem>& roteiros_;
    std::optional<ModEspMPS::CalendarioProducao>& calendario_;
    const double fator_;
    const QDate hoje_;
    const bool todasAsLinhas_;
};

// The run's orders made from its numbers (from `primeiro`): their data, routings and dates, then
// written a unit at a time; each order written is added to r.ordens. True when the last unit
// ended the run.
bool FazOrdens(Contexto& c, const PedidoGeracao& p, const Explosao& e, const QVector<const LinhaTrabalho*>& linhas,
               const ChaveItem& produto, long long primeiro, const QDate& hoje, ResultadoGeracao& r)
{
    r.primeiraOP = QString::number(primeiro).rightJustified(10, QLatin1Char('0'));
    // The calendar and the items' cycles read once for a run of several orders or one written in
    // units (whose operations are laid out on it); a run of one order written alone looks its
    // start up.
    const int porUnidade = std::max(1, p.ordensPorUnidade);
    std::optional<ModEspMPS::CalendarioProducao> calendario;
    if (linhas.size() > 1 || porUnidade > 1)
        calendario.emplace(c);
    const double fator = ModEspMPS::FatorPlanejamento(c);
    OrdensDaExecucao o = DadosDasOrdens(c, p, e, linhas, produto, primeiro, r.primeiraOP, fator, hoje.toString(u"yyyyMMdd"_s));
    // Each order's routing revision with its operations, and its item's cycle, read once for the
    // run.
    QHash<QString, QVariant> ciclos;
    const QHash<QString, RoteiroOrdem> roteiros = LeRoteirosDasOrdens(c, o.ordens, calendario ? &ciclos : nullptr);
    DatasDasOrdens(c, p, o, calendario, ciclos, roteiros);
    EscritaEmUnidades escrita(c, p, e, o.ordens, roteiros, calendario, fator, hoje, linhas.size() == e.linhas().size());
    bool encerrada = false;
    for (qsizetype ini = 0; ini < o.ordens.size(); ini += porUnidade)
        encerrada = escrita.escreve(ini, std::min(o.ordens.size(), ini + porUnidade), r.ordens);
    return encerrada;
}

} // namespace

bool ProdutoEmUsoPorOutro(Contexto& c, const QString& produto)
{
    // The rows of a run that crashed are no run in progress.
    LimpaExecucoesEncerradas(c);
    auto rs = c.bd().consulta(u"SELECT 1 FROM GERAOPMPS WHERE CODIGOEMP = "_s + SqlTexto(c.gEmpresa) +
                              u" AND CODIGOUNIDADE = "_s + SqlTexto(c.gUnidade) +
                              u" AND PRODUTO = "_s + SqlTexto(produto, 16) +
                              u" AND DATAATUAL = '00000000' AND CODIGOMATRICULA <> "_s + SqlTexto(c.gMatricula));
    return !rs.eof();
}

// A run, step by step:
// 1. The server's date read once for the run (the orders' issue, their lots and the log's
//    stamp), the runs that ended without their end closed, and the product exploded.
// 2. The orders to make (LinhasAGerar).
// 3. The run recorded with its work rows (RegistraExecucaoComTrabalho); no order to make:
//    nothing recorded either.
// 4. The run's numbers taken with the counter lock, in one step (the counter goes past them all
//    at once; a run that fails leaves the rest unused, as gaps are).
// 5. The orders made: their data, routings and dates, and written a unit at a time (FazOrdens).
// 6. The run's end (Encerra), unless its last unit ended it.
ResultadoGeracao GeraOPs(Contexto& c, const PedidoGeracao& p)
{
    ResultadoGeracao r;
    const ChaveItem produto{Pad(p.produto, 16), Pad(p.revisao, 2)};
    QDate hoje;
    bool logFechado = false;
    bool encerrada = false; // the last unit ended the run
    // The run's reads and writes are the same few statements for every product, each planned
    // once (on PostgreSQL planning them for each run's values cost more than running them).
    const PlanosFixos planos(c);
    try {
        hoje = p.hoje.isValid() ? p.hoje : DataServidor(c).date();
        LimpaExecucoesEncerradas(c, hoje);
        const Explosao e = Explode(produto, p.explodida, [&](const QVector<ChaveItem>& k) { return LeEstruturas(c, k); });
        QVector<const LinhaTrabalho*> linhas = LinhasAGerar(c, p, e, produto);
        if (!linhas.isEmpty())
            RegistraExecucaoComTrabalho(c, p, e, produto);
        const QString numeros = linhas.isEmpty() ? QString()
                                                 : ModBloqueio::AguardaProximosNumeros(c, ModBloqueio::kSequenciaOP, p.programa,
                                                                                       u"CPRAOPSF"_s, u"AOPSF_NUM_OP"_s,
                                                                                       static_cast<int>(linhas.size()));
        if (!linhas.isEmpty() && numeros.isEmpty()) {
            r.completa = false;
            linhas.clear();
        }
        if (!linhas.isEmpty())
            encerrada = FazOrdens(c, p, e, linhas, produto, numeros.toLongLong(), hoje, r);
        // Every work row got its order, stamped with it: nothing is left for the end to close.
        logFechado = r.ordens.size() == e.linhas().size();
    } catch (const plat::Erro& er) {
        r.completa = false;
        if (er.numero() == plat::ErroRegistroBloqueado)
            c.falhas.registraAviso(kMsgRegistroBloqueado);
        else if (er.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(er);
    }
    if (!encerrada)
        Encerra(c, p.programa, hoje, logFechado);
    return r;
}

} // namespace qor::GeracaoOP
