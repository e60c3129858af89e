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

ResultadoGeracao GeraOPs(Contexto& c, const PedidoGeracao& p)
{
    ResultadoGeracao r;
    const ChaveItem produto{Pad(p.produto, 16), Pad(p.revisao, 2)};
    // The server's date, read once for the run: the orders' issue, their lots and the log's stamp.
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
        // The orders to make: the lines of the work rows, only the planner's items when asked
        // (the product's own order always).
        QVector<const LinhaTrabalho*> linhas;
        {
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
        }
        // The run recorded, the leftovers of this user's earlier runs that got no order deleted
        // and the run's work rows written (a list of values to a statement), in one transaction
        // before the counter's lock is asked for: other sessions see the run with its rows or not
        // at all, and from then on the product is in use to them, also while this run waits for
        // the counter. (Sent together: the delete leaves the rows the insert writes.) No order
        // to make: nothing recorded either.
        if (!linhas.isEmpty()) {
            plat::Transacao t(c.bd());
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
            juntos.executa();
            // Rows that only tell other sessions of the run (a crash of the server ends it):
            // not waited for on disk; the orders' commit writes them first.
            t.confirmaSemEsperarDisco();
        }
        // The run's numbers taken with the counter lock, in one step (the counter goes past them
        // all at once; a run that fails leaves the rest unused, as gaps are).
        const QString numeros = linhas.isEmpty() ? QString()
                                                 : ModBloqueio::AguardaProximosNumeros(c, ModBloqueio::kSequenciaOP, p.programa,
                                                                                       u"CPRAOPSF"_s, u"AOPSF_NUM_OP"_s,
                                                                                       static_cast<int>(linhas.size()));
        if (!linhas.isEmpty() && numeros.isEmpty()) {
            r.completa = false;
            linhas.clear();
        }
        if (!linhas.isEmpty()) {
            const long long primeiro = numeros.toLongLong();
            r.primeiraOP = QString::number(primeiro).rightJustified(10, QLatin1Char('0'));
            const RoteiroItem semRoteiro{u"  "_s, c.gMatricula, c.gMatricula};

            // Each order's data, in the run's order. The latest allocation of each item among
            // this run's orders: its quantity and the order that carries it (whose start, less a
            // day, is the need date: the quantities first, the dates once the cycles are read).
            struct Alocacao {
                double quantidade = 0;
                qsizetype pai = -1;
            };
            QHash<QString, Alocacao> alocadas;
            // The calendar and the items' cycles read once for a run of several orders or one
            // written in units (whose operations are laid out on it); a run of one order written
            // alone looks its start up.
            const int porUnidade = std::max(1, p.ordensPorUnidade);
            std::optional<ModEspMPS::CalendarioProducao> calendario;
            if (linhas.size() > 1 || porUnidade > 1)
                calendario.emplace(c);
            const double fator = ModEspMPS::FatorPlanejamento(c);
            const QString emissao = hoje.toString(u"yyyyMMdd"_s);
            QVector<DadosOrdem> ordens;
            QVector<qsizetype> pais; // by order: the order its allocation sized it by (-1: none)
            for (const LinhaTrabalho* l : linhas) {
                const QString status = p.explodida ? QString::number(l->nivel) : u"0"_s;
                const QString op = QString::number(primeiro + ordens.size()).rightJustified(10, QLatin1Char('0'));
                double quantidade = p.quantidade;
                qsizetype pai = -1;
                const auto a = alocadas.constFind(l->chave.texto());
                if (a != alocadas.constEnd()) {
                    quantidade = a->quantidade;
                    pai = a->pai;
                }
                const DadosOrdem d{op, l->chave, produto.item, status, p.aplicacao, quantidade, QString(), QString(),
                                   r.primeiraOP, fator, emissao, semRoteiro, {}};
                for (const ComponenteEstrutura& k : e.estruturas().value(l->chave))
                    if (!k.passagem && k.geraAlocacao)
                        alocadas.insert(ChaveItem{k.item, k.revisao}.texto(), {k.quantidade * quantidade, ordens.size()});
                for (const ParteKit& k : e.partesKit(l->chave))
                    alocadas.insert(ChaveItem{k.componente.item, k.componente.revisao}.texto(),
                                    {k.quantidade * quantidade, ordens.size()});
                ordens << d;
                pais << pai;
            }
            // Each order's routing revision with its operations, and its item's cycle, read once
            // for the run.
            QHash<QString, QVariant> ciclos;
            const QHash<QString, RoteiroOrdem> roteiros = LeRoteirosDasOrdens(c, ordens, calendario ? &ciclos : nullptr);
            // The dates: an allocated order is due the production day on or after the day before
            // its parent's start; the others the need date of the order made before them.
            QString necessidade = p.necessidade;
            for (qsizetype i = 0; i < ordens.size(); ++i) {
                DadosOrdem& d = ordens[i];
                if (pais.at(i) >= 0) {
                    const QString vespera = QDate::fromString(ordens.at(pais.at(i)).inicio, u"yyyyMMdd"_s)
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

            // An order's quality lot once the order is written.
            const auto lote = [&](const DadosOrdem& d) {
                if (!p.lotes)
                    return;
                const QString lt = ModQual::GeraLoteOP(c, c.gUnidade, Pad(d.item.item, 16), d.op, p.programa, 30000, hoje);
                if (!lt.trimmed().isEmpty())
                    c.bd()
                        .comando(u"UPDATE CPRAOPSF SET AOPSF_LOTE = ? WHERE AOPSF_EMPRESA = "_s + SqlParametro(c, 2) +
                                 u" AND AOPSF_UNIDADE = "_s + SqlParametro(c, 8) +
                                 u" AND AOPSF_NUM_OP = "_s + SqlParametro(c, 10))
                        .executa({ValorTexto(lt, 15), ValorTexto(c.gEmpresa), ValorTexto(c.gUnidade), ValorTexto(d.op)});
            };
            // The orders written a unit at a time (a run of one order too): their rows (each
            // table's by one statement), then their operations laid out together, in one
            // transaction. A unit of several orders that fails is written again one order per
            // transaction, so the run ends where it would have ended with one transaction per order.
            for (qsizetype ini = 0; ini < ordens.size(); ini += porUnidade) {
                const qsizetype fim = std::min(ordens.size(), ini + porUnidade);
                bool escrita = false;
                // The unit's quality lots, when they can be made at once, are written with its
                // rows (their locks taken in the unit's transaction); otherwise its lots are made
                // order by order once it is written. A unit that fails with them (a lock held, a
                // lot made meanwhile) is written order by order, each order's lot after it.
                bool comLotes = false;
                if (porUnidade > 1) {
                    QVector<ModQual::LoteOrdem> lotes;
                    if (p.lotes) {
                        for (qsizetype i = ini; i < fim; ++i)
                            lotes.push_back({Pad(ordens.at(i).item.item, 16), ordens.at(i).op, QString()});
                        try {
                            comLotes = ModQual::PreparaLotesOP(c, c.gUnidade, lotes, hoje) &&
                                       std::any_of(lotes.cbegin(), lotes.cend(),
                                                   [](const ModQual::LoteOrdem& l) { return !l.lote.isEmpty(); });
                        } catch (const plat::Erro&) {
                            comLotes = false;
                        }
                    }
                    const int falhasAntes = c.falhas.tamanho();
                    try {
                        plat::Transacao t(c.bd());
                        // Each order's operations laid out on the run's calendar before they are
                        // written, with the need date their end gives the order. Any failure throws.
                        QVector<OrdemNova> novas;
                        for (qsizetype i = ini; i < fim; ++i) {
                            OrdemNova o{ordens.at(i), e.estruturas().value(ordens.at(i).item), e.partesKit(ordens.at(i).item),
                                        std::vector<ModEspMPS::OperacaoNova>()};
                            DadosOrdem& d = o.dados;
                            if (comLotes)
                                d.lote = lotes.at(i - ini).lote;
                            const auto ro = roteiros.constFind(d.op);
                            if (ro != roteiros.constEnd()) {
                                *o.operacoes = ro->operacoes;
                                const QString nova = ModEspMPS::LancaOrdemNova(c, {*calendario, fator}, d.item.item, d.inicio,
                                                                               ro->ciclo, *o.operacoes);
                                if (!nova.isEmpty())
                                    d.necessidade = nova;
                            }
                            novas.push_back(std::move(o));
                        }
                        // The run's last unit, when every work row gets its order and every lot
                        // is made with it, ends the run in its transaction: the locks released
                        // and the run's record removed with the last orders (a commit less). On
                        // PostgreSQL the release goes in the orders' statement unless it takes
                        // lot locks there (the release would not see them).
                        const bool encerra = fim == ordens.size() && linhas.size() == e.linhas().size() &&
                                             (!p.lotes || comLotes);
                        GeraOrdens(c, novas, true, [&](ComandosJuntos& juntos) {
                            if (comLotes)
                                ModQual::GravaLotesOP(c, c.gUnidade, lotes, p.programa, hoje, juntos);
                            else if (encerra)
                                ModBloqueio::EncerraExecucao(c, kTabelaLog, ChaveExecucao(c), p.programa, juntos);
                        });
                        if (encerra && comLotes)
                            ModBloqueio::EncerraExecucao(c, kTabelaLog, ChaveExecucao(c), p.programa);
                        t.confirma();
                        escrita = true;
                        encerrada = encerra;
                    } catch (const plat::Erro&) {
                        if (fim - ini == 1 && !comLotes)
                            throw; // as the order alone would fail
                        // What the unit recorded is recorded again, if so, by the orders one by one.
                        const QList<Falha> falhas = c.falhas.retira();
                        for (int i = 0; i < falhasAntes; ++i)
                            c.falhas.registra(falhas.at(i));
                    }
                }
                if (escrita) {
                    for (qsizetype i = ini; i < fim; ++i) {
                        r.ordens << ordens.at(i).op;
                        if (!comLotes)
                            lote(ordens.at(i));
                    }
                    continue;
                }
                for (qsizetype i = ini; i < fim; ++i) {
                    const DadosOrdem& d = ordens.at(i);
                    GeraOrdemItem(c, d, e.estruturas().value(d.item), e.partesKit(d.item));
                    r.ordens << d.op;
                    lote(d);
                }
            }
        }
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
