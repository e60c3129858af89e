// Load test of many planners on one database: N planners, each a process of its own with its own
// connection, signed in as the programs sign in (the user's active check, the user's stale locks
// of the program cleared, the connection registered) and each as a user of its own (CARGA001 ...,
// created in the database when missing), run for T minutes (or K operations each) a random mix of
// what planners do all day, through the same domain calls the screens make:
//   the item search statement (a code prefix, with or without open MSV), the list of open MSV
//   deliveries (one product, or a week of every product), a delivery included, changed (quantity,
//   and now and then the planned date) and deleted (one the planner included), "Recalcular
//   Capacidade" over four weeks and three adjacent work centres, "Carga Demanda" of the MRP
//   program (the routing demand of the MRP events up to a final date) and of the master schedule
//   (the MSV routing demand of four weeks), each planner choosing its own periods, work centres
//   and final dates at random over the plant's data range (the planned dates of its open
//   deliveries), the production orders of a product generated (exploded or not), and beside them
//   the writers of what the capacity recalculation reads: a machine's shifts of a day saved as the
//   shift matrix saves them, a calendar day's productive hours and a machine's utilisation
//   written as the surrounding system writes them (one statement, its own transaction), so
//   that recalculations and loads run their full paths under load, not only their skips.
// The planners work on the same products (--produtos: the plant's products with the most open
// deliveries in the ten weeks), a new delivery going to the planning application half the time and
// to another application of the plant's MSV otherwise (where it may create its product's header,
// and deleting it remove it again). Each planner pauses between operations (--pausa: a random wait
// of 0 to twice that, mean that).
// Printed per operation: count, refusals (the message the screen would show), failures by error
// number and kind (deadlock, lock wait ended by the lock timeout), p50/p95/p99 and the longest;
// the machine's load during the run; then the checks after the run, each PASS or FAIL:
//   - the demand summary (DEMANDAMSVDIA) equals its computation from the deliveries and routing
//     demand (computed in a transaction that is rolled back);
//   - no order number repeats (among the orders the planners were told were made, and in the
//     orders' table), and every order told exists;
//   - no operation lacks its order;
//   - no lock row, session row or pending generation row of the planners is left, nor their
//     connections in the registry.
// A database of an older schema version is first brought to this build's, as the programs'
// upgrade does. Exit code 1 when a check fails, a planner could not run, or any operation ended in a deadlock or
// a lock timeout; 2 on a wrong command line or when the database cannot be opened.
// It works on the database itself (not a copy) and leaves what the planners wrote: run it on a
// plant of its own (scripts/bench.sh does not run it; it takes minutes).
//   bench_carga --postgresql "DRIVER={PostgreSQL Unicode};...;Database=carga_100;..." --planejadores 50 --minutos 30
//   bench_carga --conexao CARGA.INI --planejadores 50 --minutos 30 (a connection file of the programs)
//   bench_carga BANCO.db --planejadores 2 --operacoes 20
#include "Medida.h"

#include "common/base/Configuracao.h"
#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/planejamento/ModBloqueio.h"
#include "common/planejamento/ModQual.h"
#include "common/sessao/ModConexao.h"
#include "common/sessao/ModIP.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/msv/ModMSV.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/CargaDemanda.h"
#include "mps/producao/GeracaoOP.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::ModMSV;

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

enum Operacao {
    BuscaItem,
    ConsultaMSV,
    Inclui,
    Altera,
    Exclui,
    Capacidade,
    CargaMrp,
    CargaMsv,
    GeraOP,
    Turnos,
    Calendario,
    Maquina,
    kOperacoes
};
struct TipoOperacao {
    const char* nome;
    int peso; // share of the mix
};
const TipoOperacao kTipos[kOperacoes] = {
    {"Busca de item", 20},         {"Consulta MSV", 20}, {"Inclui entrega", 16}, {"Altera entrega", 16},
    {"Exclui entrega", 10},        {"Recalcular Capacidade", 3}, {"Carga Demanda MRP", 3}, {"Carga Demanda MSV", 2},
    {"Gera OP", 12},               {"Grava turnos", 2}, {"Altera calendário", 1}, {"Altera máquina", 1}};

QString Usuario(int n) { return u"CARGA%1"_s.arg(n, 3, 10, QLatin1Char('0')); }
QString Dia(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

// The kind of a database error the load test counts apart: a deadlock, a lock wait the lock timeout
// ended, a statement timeout; empty for any other.
QString TipoDoErro(const plat::Erro& e)
{
    const QString& t = e.descricao();
    if (t.contains(QLatin1String("40P01")) || t.contains(QLatin1String("deadlock"), Qt::CaseInsensitive))
        return u"deadlock"_s;
    if (t.contains(QLatin1String("55P03")) || t.contains(QLatin1String("lock timeout"), Qt::CaseInsensitive) ||
        t.contains(QLatin1String("could not obtain lock"), Qt::CaseInsensitive) ||
        t.contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
        return u"espera de bloqueio"_s;
    if (t.contains(QLatin1String("57014")))
        return u"tempo de comando"_s;
    return QString();
}

// ---- One planner ------------------------------------------------------------------------------

// What an operation ended in: done, refused (the screen's message), or a database error.
struct Desfecho {
    QString recusa;
    std::optional<plat::Erro> erro;
};

// The outcome of the failures the domain recorded: the first error, else the first warning.
Desfecho DasFalhas(Contexto& c)
{
    Desfecho d;
    for (const Falha& f : c.falhas.retira()) {
        if (f.erro.numero() != 0 && !d.erro)
            d.erro = f.erro;
        else if (f.caixa == Falha::Caixa::Aviso && d.recusa.isEmpty())
            d.recusa = f.texto;
    }
    return d;
}

class Planejador {
public:
    Planejador(int numero, const QString& conexao, quint64 semente, int pausaMs, int produtos)
        : numero_(numero), conexao_(conexao), sorte_(semente * 1000003ULL + quint64(numero)), pausaMs_(pausaMs),
          produtosCarteira_(produtos)
    {
    }

    // Signs in as a program does; false when the user may not (printed).
    bool entra()
    {
        c_.programa.codigoAplicacao = u"QORMPS"_s;
        c_.pastaPrograma = QCoreApplication::applicationDirPath();
        c_.gStringConexao = bench::EhConexao(conexao_) ? conexao_ : esquema::stringConexaoSqlite(conexao_);
        c_.gTipoBanco = esquema::tipoBanco(esquema::motorDaConexao(c_.gStringConexao));
        c_.gSepDecimal = u"."_s;
        c_.gMatricula = Pad(Usuario(numero_), 15);
        c_.gBancoDados = plat::BancoDados::abre(c_.gStringConexao, OpcoesAberturaBanco(c_.pastaPrograma));
        if (Tipo(c_) == TipoBanco::Postgresql)
            c_.bd().executa(u"SET max_parallel_workers_per_gather = 0"_s);
        const QString par = bench::PrimeiroValor(c_, u"SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA'"
                                                                    " AND ATABS_CODIGO_ALFA = 'PARAM-SIS'"_s);
        c_.gEmpresa = par.mid(6, 2);
        if (!CarregaParametros(c_))
            return false;
        LiberaBloqueios(c_);
        RegistraConexao(c_, IpEstacao());
        preparaDados();
        return true;
    }

    void sai() { ExcluiConexao(c_); }

    // Runs operations until the time given (ms since the epoch) or the count, one line each.
    void trabalha(qint64 ate, int operacoes, QTextStream& saida)
    {
        int total = 0;
        for (const auto& t : kTipos)
            total += t.peso;
        for (int n = 0; operacoes > 0 ? n < operacoes : QDateTime::currentMSecsSinceEpoch() < ate; ++n) {
            int sorteio = int(sorte_.bounded(total));
            int op = 0;
            while (sorteio >= kTipos[op].peso)
                sorteio -= kTipos[op++].peso;
            if (op == Exclui && minhas_.isEmpty())
                op = Inclui;
            QStringList ordens;
            Desfecho d;
            QElapsedTimer t;
            t.start();
            try {
                d = executa(Operacao(op), ordens);
            } catch (const plat::Erro& e) {
                d.erro = e;
            }
            const double ms = t.nsecsElapsed() / 1e6;
            c_.falhas.retira();
            saida << "A\t" << op << "\t" << QString::number(ms, 'f', 1) << "\t";
            if (d.erro)
                saida << "E\t" << d.erro->numero() << "\t" << TipoDoErro(*d.erro) << "\t"
                      << d.erro->descricao().section(QLatin1Char('\n'), 0, 0).left(160).replace(QLatin1Char('\t'), QLatin1Char(' '));
            else if (!d.recusa.isEmpty())
                saida << "R\t" << d.recusa;
            else
                saida << "K";
            saida << "\n";
            for (const QString& o : ordens)
                saida << "O\t" << o << "\n";
            saida.flush();
            if (pausaMs_ > 0 && (operacoes > 0 || QDateTime::currentMSecsSinceEpoch() < ate))
                QThread::msleep(sorte_.bounded(2 * pausaMs_ + 1));
        }
    }

private:
    struct Produto {
        QString codigo, revisao;
    };

    struct DiaCalendario {
        QString data;
        std::array<double, 3> horas; // productive hours of shifts 1 to 3
    };
    struct MaquinaPlanta {
        QString codigo, centro, subcentro;
        double fator;
    };

    template <typename T>
    const T& algum(const QVector<T>& v) { return v.at(qsizetype(sorte_.bounded(quint32(v.size())))); }

    // A period of `dias` days starting on a random day of the plant's data range (ending in it
    // when the range is that long).
    std::pair<QDate, QDate> periodoAoAcaso(int dias)
    {
        const qint64 folga = std::max<qint64>(0, inicioDados_.daysTo(fimDados_) - (dias - 1));
        const QDate ini = inicioDados_.addDays(qint64(sorte_.bounded(quint32(folga + 1))));
        return {ini, ini.addDays(dias - 1)};
    }

    // The plant's values the planner types: products, production days, open deliveries.
    void preparaDados()
    {
        hoje_ = DataServidor(c_).date();
        fim_ = hoje_.addDays(6 - hoje_.dayOfWeek() % 7 + 63); // ten calendar weeks, as the occupation screens
        aplicacao_ = AplicacaoPlanejamento(c_).value_or(QString());
        aplicacaoOP_ = bench::PrimeiroValor(c_, u"SELECT MIN(AAPDT_APLICACAO) FROM GRLAAPDT WHERE AAPDT_PERMITE_OP = 'S'"_s);
        lotes_ = ModQual::LeParametrosLote(c_, c_.gUnidade) == ModQual::kLoteQualidade;
        cabecalho_ = CabecalhoProprio(c_);
        cabecalho_.responsavel = u"01"_s;
        // The products the planners work on: the plant's products with the most open deliveries in
        // the ten weeks (shared by every planner, so that they meet on the same headers, groups and
        // events as planners of one plant do), with their released revisions.
        const QString daUnidade = u" AND AITDT_EMPRESA = "_s + SqlTexto(c_.gEmpresa) + u" AND AITDT_UNIDADE = "_s +
                                  SqlTexto(c_.gUnidade);
        const QString abertasDoPeriodo = u" FROM VNDAMSET WHERE AMSET_EMPRESA = "_s + SqlTexto(c_.gEmpresa) +
                                         u" AND AMSET_UNIDADE = "_s + SqlTexto(c_.gUnidade) +
                                         u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND AMSET_ENTREG_PREV >= "_s +
                                         SqlTexto(Dia(hoje_)) + u" AND AMSET_ENTREG_PREV <= "_s + SqlTexto(Dia(fim_));
        QSet<QString> escolhidos;
        for (auto rs = c_.bd().consulta(u"SELECT AMSET_PRODUTO"_s + abertasDoPeriodo +
                                        u" GROUP BY AMSET_PRODUTO ORDER BY COUNT(*) DESC, AMSET_PRODUTO"_s);
             !rs.eof() && escolhidos.size() < produtosCarteira_; rs.proximo())
            escolhidos.insert(rs.texto(0).trimmed());
        for (auto rs = c_.bd().consulta(u"SELECT AITDT_COD_ITEM, AITDT_RV_LIB FROM ENGAITDT, VNDADFIT"
                                                       " WHERE ADFIT_COD_ITEM = AITDT_COD_ITEM"_s +
                                        daUnidade + u" ORDER BY 1"_s);
             !rs.eof(); rs.proximo())
            if (escolhidos.isEmpty() || escolhidos.contains(rs.texto(0).trimmed()))
                produtos_.append({rs.texto(0), rs.texto(1)});
        for (auto rs = c_.bd().consulta(u"SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA > "_s + SqlTexto(Dia(hoje_)) +
                                        u" AND ACALE_DATA <= "_s + SqlTexto(Dia(hoje_.addDays(120))) +
                                        u" AND ACALE_HOR_PROD_01 > 0 ORDER BY 1"_s);
             !rs.eof(); rs.proximo())
            dias_.append(rs.texto(0));
        for (auto rs = c_.bd().consulta(u"SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE"_s +
                                        abertasDoPeriodo);
             !rs.eof(); rs.proximo())
            if (escolhidos.contains(rs.texto(1).trimmed()))
                abertas_.append({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4)});
        // The applications of the plant's MSV open for new deliveries: a new delivery goes to the
        // planning application half the time, else to one of these (where a product may have no
        // header yet: the delivery creates it, and deleting its last delivery removes it).
        for (auto rs = c_.bd().consulta(u"SELECT DISTINCT AMSVN_APLICACAO FROM VNDAMSVN WHERE AMSVN_EMPRESA = "_s +
                                        SqlTexto(c_.gEmpresa) + u" AND AMSVN_UNIDADE = "_s + SqlTexto(c_.gUnidade) +
                                        u" ORDER BY 1"_s);
             !rs.eof(); rs.proximo())
            aplicacoes_ << rs.texto(0);
        aplicacoes_.erase(std::remove_if(aplicacoes_.begin(), aplicacoes_.end(),
                                         [this](const QString& a) { return !DescricaoAplicacaoPermiteMSV(c_, a); }),
                          aplicacoes_.end());
        // The plant's data range (the planned dates of its open deliveries), its production days
        // with their shifts' hours, its work centres and machines.
        {
            auto rs = c_.bd().consulta(u"SELECT MIN(AMSET_ENTREG_PREV), MAX(AMSET_ENTREG_PREV) FROM VNDAMSET WHERE AMSET_EMPRESA = "_s +
                                       SqlTexto(c_.gEmpresa) + u" AND AMSET_UNIDADE = "_s + SqlTexto(c_.gUnidade) +
                                       u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"_s);
            inicioDados_ = rs.eof() ? hoje_ : QDate::fromString(rs.texto(0).trimmed(), u"yyyyMMdd"_s);
            fimDados_ = rs.eof() ? fim_ : QDate::fromString(rs.texto(1).trimmed(), u"yyyyMMdd"_s);
            if (!inicioDados_.isValid() || !fimDados_.isValid() || fimDados_ < inicioDados_) {
                inicioDados_ = hoje_;
                fimDados_ = fim_;
            }
        }
        for (auto rs = c_.bd().consulta(u"SELECT ACALE_DATA, ACALE_HOR_PROD_01, ACALE_HOR_PROD_02, ACALE_HOR_PROD_03 FROM CPRACALE"
                                        " WHERE ACALE_DATA >= "_s + SqlTexto(Dia(inicioDados_)) + u" AND ACALE_DATA <= "_s +
                                        SqlTexto(Dia(fimDados_)) + u" AND ACALE_HOR_PROD_01 > 0 ORDER BY 1"_s);
             !rs.eof(); rs.proximo())
            diasDados_.append({rs.texto(0), {rs.campo(1).toDouble(), rs.campo(2).toDouble(), rs.campo(3).toDouble()}});
        for (auto rs = c_.bd().consulta(u"SELECT DISTINCT ACCTR_CENTRO_TRAB FROM CPRACCTR WHERE ACCTR_EMPRESA = "_s +
                                        SqlTexto(c_.gEmpresa) + u" AND ACCTR_UNIDADE = "_s + SqlTexto(c_.gUnidade) +
                                        u" ORDER BY 1"_s);
             !rs.eof(); rs.proximo())
            centros_ << rs.texto(0);
        for (auto rs = c_.bd().consulta(u"SELECT ACCTR_MAQUINA, ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO, ACCTR_FATOR_APROV FROM CPRACCTR"
                                        " WHERE ACCTR_EMPRESA = "_s + SqlTexto(c_.gEmpresa) + u" AND ACCTR_UNIDADE = "_s +
                                        SqlTexto(c_.gUnidade) + u" ORDER BY 1"_s);
             !rs.eof(); rs.proximo())
            maquinas_.append({rs.texto(0), rs.texto(1), rs.texto(2), rs.campo(3).toDouble()});
        if (produtos_.isEmpty() || dias_.isEmpty() || diasDados_.isEmpty() || centros_.isEmpty() || maquinas_.isEmpty())
            throw plat::Erro(3000, u"A planta não tem produtos, dias produtivos ou máquinas nos próximos meses."_s);
    }

    Desfecho executa(Operacao op, QStringList& ordens)
    {
        switch (op) {
        case BuscaItem: {
            FiltrosBuscaItem f;
            f.unidade = c_.gUnidade;
            f.codigoItem = algum(produtos_).codigo.trimmed().left(4) + QLatin1Char('%');
            if (sorte_.bounded(2))
                f.pares[ParMSV][0] = true;
            for (auto rs = c_.bd().consulta(SqlBuscaItem(c_, f)); !rs.eof(); rs.proximo())
                for (int i = 0; i < 6; ++i)
                    (void)rs.texto(i);
            return {};
        }
        case ConsultaMSV: {
            FiltroEntregas f;
            if (sorte_.bounded(2)) {
                f.produtoInicial = f.produtoFinal = Pad(algum(produtos_).codigo, kLargProduto);
            } else {
                const QDate d = QDate::fromString(algum(dias_), u"yyyyMMdd"_s);
                f.entregaInicial = d.toString(u"ddMMyyyy"_s);
                f.entregaFinal = d.addDays(6).toString(u"ddMMyyyy"_s);
                f.produtoInicial = Pad(QString(), kLargProduto);
                f.produtoFinal = kProdutoFinal;
            }
            LeEntregasAbertas(c_, f, [](const LinhaEntregaAberta&) {});
            return {};
        }
        case Inclui: {
            // As the entry form: the product's released revision when its header is missing, the
            // options of the latest delivery, the key looked up, then the write.
            const Produto& p = algum(produtos_);
            const QString aplicacao = aplicacoes_.isEmpty() || sorte_.bounded(2) ? aplicacao_ : algum(aplicacoes_);
            ChaveEntrega k{aplicacao, p.codigo, p.revisao, algum(dias_), QString::number(sorte_.bounded(10))};
            k = k.normalizada();
            if (!BuscaItemDaUnidade(c_, k.produto))
                return {u"Produto não cadastrado. Verifique e corrija"_s, {}};
            (void)ExisteCabecalho(c_, k.aplicacao, k.produto, k.revisao);
            const PadroesEntrega padroes = PadroesNovaEntrega(c_, k.aplicacao, k.produto, k.revisao);
            if (BuscaEntrega(c_, k))
                return {u"entrega existente"_s, {}};
            const Resultado r =
                IncluiEntrega(c_, NovaEntrega(k, double(1 + sorte_.bounded(200)), k.entregaContratual, padroes), cabecalho_);
            if (r == Resultado::Gravado) {
                minhas_.append(k);
                return {};
            }
            return resultado(r);
        }
        case Altera: {
            const bool minha = !minhas_.isEmpty() && (abertas_.isEmpty() || sorte_.bounded(2));
            if (!minha && abertas_.isEmpty())
                return {u"sem entregas abertas"_s, {}};
            const ChaveEntrega k = minha ? algum(minhas_) : algum(abertas_);
            const auto e = BuscaEntrega(c_, k);
            if (!e)
                return resultado(Resultado::NaoEncontrada);
            if (e->encerrada())
                return {kMsgEntregaEncerrada, {}};
            const bool data = sorte_.bounded(4) == 0;
            const QString prevista = data ? algum(dias_) : e->entregaPrevista;
            const double q = std::max(1.0, e->qtdEncomendada + double(int(sorte_.bounded(21)) - 10));
            return resultado(AlteraEntrega(c_, k, q, prevista, data && prevista != e->entregaPrevista, q != e->qtdEncomendada));
        }
        case Exclui: {
            const qsizetype i = qsizetype(sorte_.bounded(quint32(minhas_.size())));
            const ChaveEntrega k = minhas_.takeAt(i);
            return resultado(ExcluiEntrega(c_, k));
        }
        case Capacidade: {
            // Four weeks and three adjacent work centres, as the issue's planners choose them.
            const auto [ini, fim] = periodoAoAcaso(28);
            const qsizetype i = qsizetype(sorte_.bounded(quint32(centros_.size())));
            const QString centroFim = centros_.at(std::min(centros_.size() - 1, i + 2));
            const auto r = capacidade::RecalculaCapacidade(c_, {Dia(ini), Dia(fim), Pad(centros_.at(i), 15), Pad(centroFim, 15), QString()});
            if (r.erro)
                return {QString(), r.erro};
            return r.desfecho == capacidade::Desfecho::Ok ? Desfecho{} : Desfecho{u"recusado"_s, {}};
        }
        case CargaMrp:
        case CargaMsv: {
            const auto [ini, fim] = periodoAoAcaso(28);
            const QDate final = inicioDados_.addDays(qint64(sorte_.bounded(quint32(inicioDados_.daysTo(fimDados_) + 1))));
            const auto r = op == CargaMrp ? crp::CarregaDemandaMrp(c_, Dia(final)) : ocupacao::RecarregaDemanda(c_, Dia(ini), Dia(fim));
            if (r.erro)
                return {QString(), r.erro};
            return r.desfecho == ocupacao::DesfechoCarga::Ok ? Desfecho{} : Desfecho{u"recusado"_s, {}};
        }
        case GeraOP: {
            const Produto& p = algum(produtos_);
            if (GeracaoOP::ProdutoEmUsoPorOutro(c_, p.codigo))
                return {GeracaoOP::kMsgProdutoEmUso, {}};
            QDate nec = hoje_.addDays(40);
            while (nec.dayOfWeek() > 5)
                nec = nec.addDays(1);
            GeracaoOP::PedidoGeracao g;
            g.produto = p.codigo;
            g.revisao = p.revisao;
            g.aplicacao = Pad(aplicacaoOP_, 15);
            g.quantidade = double(1 + sorte_.bounded(20));
            g.necessidade = Dia(nec);
            g.explodida = sorte_.bounded(2);
            g.lotes = lotes_;
            g.programa = ModBloqueio::kProgramaGeracaoOP;
            const GeracaoOP::ResultadoGeracao r = GeracaoOP::GeraOPs(c_, g);
            ordens = r.ordens;
            return DasFalhas(c_);
        }
        case Turnos: {
            // A machine's shifts of one day, as the shift matrix saves them: one to three of the
            // first three shifts worked, the gross hours those of the day's shifts.
            const MaquinaPlanta& m = algum(maquinas_);
            const DiaCalendario& d = algum(diasDados_);
            capacidade::DiaTurnos dia;
            dia.data = d.data;
            const quint32 sorteio = 1 + sorte_.bounded(7u);
            for (int n = 0; n < 3; ++n)
                if (sorteio & (1u << n)) {
                    dia.turnos[size_t(n)] = true;
                    dia.bruto += d.horas[size_t(n)];
                }
            dia.capacidadeReserva = dia.bruto;
            const auto r = capacidade::GravaTurnos(c_, {m.centro, m.subcentro, m.codigo, {dia}});
            if (r.erro)
                return {QString(), r.erro};
            return r.desfecho == capacidade::Desfecho::Ok ? Desfecho{} : Desfecho{u"recusado"_s, {}};
        }
        case Calendario: {
            // A calendar day's third-shift hours, alternately a tenth of an hour more and back.
            const DiaCalendario& d = algum(diasDados_);
            c_.bd().executa(u"UPDATE CPRACALE SET ACALE_HOR_PROD_03 = CASE WHEN ACALE_HOR_PROD_03 = "_s +
                            SqlDecimal(d.horas[2], 2) + u" THEN "_s + SqlDecimal(d.horas[2] + 0.1, 2) + u" ELSE "_s +
                            SqlDecimal(d.horas[2], 2) + u" END WHERE ACALE_DATA = "_s + SqlTexto(d.data));
            return {};
        }
        case Maquina: {
            // A machine's utilisation, alternately a point more and back.
            const MaquinaPlanta& m = algum(maquinas_);
            c_.bd().executa(u"UPDATE CPRACCTR SET ACCTR_FATOR_APROV = CASE WHEN ACCTR_FATOR_APROV = "_s + SqlDecimal(m.fator, 2) +
                            u" THEN "_s + SqlDecimal(m.fator + 1, 2) + u" ELSE "_s + SqlDecimal(m.fator, 2) +
                            u" END WHERE ACCTR_EMPRESA = "_s + SqlTexto(c_.gEmpresa) + u" AND ACCTR_UNIDADE = "_s +
                            SqlTexto(c_.gUnidade) + u" AND ACCTR_MAQUINA = "_s + SqlTexto(m.codigo));
            return {};
        }
        case kOperacoes:
            break;
        }
        return {};
    }

    // A write's outcome: refusals as the entry form words them; the library's failure recorded.
    Desfecho resultado(Resultado r)
    {
        switch (r) {
        case Resultado::Gravado:
            return {};
        case Resultado::Encerrada:
            return {kMsgEntregaEncerrada, {}};
        case Resultado::ComEventos:
            return {kMsgEntregaComEvento, {}};
        case Resultado::NaoEncontrada:
            return {u"entrega não encontrada"_s, {}};
        case Resultado::Existente:
            return {u"entrega existente"_s, {}};
        case Resultado::FalhaBiblioteca: {
            Desfecho d = DasFalhas(c_);
            if (!d.erro && d.recusa.isEmpty())
                d.recusa = u"falha da biblioteca"_s;
            return d;
        }
        }
        return {};
    }

    int numero_;
    QString conexao_;
    QRandomGenerator64 sorte_;
    int pausaMs_;
    int produtosCarteira_;
    Contexto c_;
    QDate hoje_, fim_;
    QString aplicacao_, aplicacaoOP_;
    bool lotes_ = false;
    Cabecalho cabecalho_;
    QVector<Produto> produtos_;
    QStringList dias_, aplicacoes_;
    QDate inicioDados_, fimDados_;
    QVector<DiaCalendario> diasDados_;
    QStringList centros_;
    QVector<MaquinaPlanta> maquinas_;
    QVector<ChaveEntrega> abertas_, minhas_;
};

int RodaPlanejador(int numero, const QString& conexao, quint64 semente, int pausaMs, int produtos, qint64 ate, int operacoes,
                   const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err << "Não foi possível escrever " << arquivo << "\n";
        return 2;
    }
    QTextStream saida(&f);
    plat::defineRespondedor([](const plat::PedidoMensagem& m) {
        err << "planejador: " << m.texto << "\n";
        return m.padrao;
    });
    try {
        Planejador p(numero, conexao, semente, pausaMs, produtos);
        if (!p.entra()) {
            err << Usuario(numero) << " não pôde entrar\n";
            return 2;
        }
        p.trabalha(ate, operacoes, saida);
        p.sai();
    } catch (const plat::Erro& e) {
        err << Usuario(numero) << ": erro " << e.numero() << ": " << e.descricao() << "\n";
        return 2;
    }
    return 0;
}

// ---- The run and its figures --------------------------------------------------------------------

struct Figuras {
    std::vector<double> ms;
    QMap<QString, int> recusas; // message -> count
    QMap<QString, int> erros;   // "number kind" -> count
};

double Percentil(std::vector<double>& v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = size_t(std::ceil(p / 100.0 * double(v.size())));
    return v[std::min(v.size(), std::max<size_t>(i, 1)) - 1];
}

// The machine's load (one-minute average) and the server's other sessions, sampled during the run.
struct CargaMaquina {
    int amostras = 0;
    double somaLoad = 0, maxLoad = 0;
    double somaOutras = 0;
    int maxOutras = 0;
    void amostra(Contexto& c, bool pg)
    {
        QFile f(u"/proc/loadavg"_s);
        if (f.open(QIODevice::ReadOnly)) {
            const double l = QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0).toDouble();
            somaLoad += l;
            maxLoad = std::max(maxLoad, l);
        }
        if (pg) {
            const int o = bench::PrimeiroValor(c, u"SELECT COUNT(*) FROM pg_stat_activity WHERE backend_type = 'client backend'"
                                                                 " AND datname IS DISTINCT FROM current_database()"_s)
                              .toInt();
            somaOutras += o;
            maxOutras = std::max(maxOutras, o);
        }
        ++amostras;
    }
};

QString Valor(Contexto& c, const QString& sql) { return bench::PrimeiroValor(c, sql).trimmed(); }

// The checks after the run; the number of those that failed.
int Confere(Contexto& c, const QStringList& ordens)
{
    int falhas = 0;
    const auto linha = [&](bool ok, const QString& nome, const QString& detalhe) {
        out << (ok ? "PASS " : "FAIL ") << nome << " (" << detalhe << ")\n";
        falhas += ok ? 0 : 1;
    };
    const QString empresa = SqlTexto(c.gEmpresa), unidade = SqlTexto(c.gUnidade);

    // The summary against its computation, in a transaction that is rolled back. A row emptied of
    // pairs (LINHAS 0) counts as absent.
    {
        plat::Transacao t(c.bd());
        c.bd().executa(u"CREATE TEMP TABLE CARGA_RESUMO AS SELECT * FROM DEMANDAMSVDIA"_s);
        c.bd().executa(u"DELETE FROM DEMANDAMSVDIA"_s);
        c.bd().executa(esquema::sqlResumoDemanda(QString()));
        const QString chave = u" ON N.EMPRESA = G.EMPRESA AND N.UNIDADE = G.UNIDADE AND N.DATA = G.DATA"
                                             " AND N.SUBCENTRO = G.SUBCENTRO AND N.NRO_OPERADOR = G.NRO_OPERADOR"_s;
        const int diferentes =
            Valor(c, u"SELECT COUNT(*) FROM CARGA_RESUMO G LEFT JOIN DEMANDAMSVDIA N"_s + chave +
                          u" WHERE G.LINHAS <> 0 AND (N.EMPRESA IS NULL OR ABS(G.HORAS_EXECUCAO - N.HORAS_EXECUCAO) > 0.0001"
                                         " OR ABS(G.HORAS_PREPARACAO - N.HORAS_PREPARACAO) > 0.0001 OR G.VALIDAS <> N.VALIDAS"
                                         " OR G.LINHAS <> N.LINHAS)"_s)
                .toInt();
        const int faltam = Valor(c, u"SELECT COUNT(*) FROM DEMANDAMSVDIA N LEFT JOIN CARGA_RESUMO G"_s + chave +
                                         u" WHERE N.LINHAS <> 0 AND (G.EMPRESA IS NULL OR G.LINHAS = 0)"_s)
                               .toInt();
        const int linhas = Valor(c, u"SELECT COUNT(*) FROM DEMANDAMSVDIA WHERE LINHAS <> 0"_s).toInt();
        linha(diferentes == 0 && faltam == 0, u"resumo da demanda = recálculo"_s,
              u"%1 linhas recalculadas, %2 diferentes ou a mais no resumo, %3 faltando nele"_s.arg(linhas).arg(diferentes).arg(faltam));
    }

    // Order numbers: those the planners were told, and the table's.
    {
        QSet<QString> unicas;
        QStringList repetidas;
        for (const QString& o : ordens)
            if (unicas.contains(o))
                repetidas << o;
            else
                unicas.insert(o);
        int ausentes = 0;
        const QStringList lista(unicas.begin(), unicas.end());
        for (qsizetype i = 0; i < lista.size(); i += 500) {
            QStringList parte;
            for (const QString& o : lista.mid(i, 500))
                parte << SqlTexto(o, 10);
            ausentes += int(parte.size()) -
                        Valor(c, u"SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_EMPRESA = "_s + empresa +
                                      u" AND AOPSF_UNIDADE = "_s + unidade + u" AND AOPSF_NUM_OP IN ("_s +
                                      parte.join(u", "_s) + u")"_s)
                            .toInt();
        }
        const int naTabela = Valor(c, u"SELECT COUNT(*) FROM (SELECT AOPSF_NUM_OP FROM CPRAOPSF GROUP BY AOPSF_NUM_OP"
                                                      " HAVING COUNT(*) > 1) R"_s)
                                 .toInt();
        linha(repetidas.isEmpty() && ausentes == 0 && naTabela == 0, u"nenhum número de ordem repetido"_s,
              u"%1 ordens geradas, %2 repetidas%3, %4 sem cabeçalho, %5 números repetidos na tabela"_s
                  .arg(ordens.size())
                  .arg(repetidas.size())
                  .arg(repetidas.isEmpty() ? QString() : u" ("_s + repetidas.mid(0, 5).join(u" "_s) + u")"_s)
                  .arg(ausentes)
                  .arg(naTabela));
    }

    {
        const int orfas = Valor(c, u"SELECT COUNT(*) FROM CPRAOPFO F WHERE NOT EXISTS (SELECT 1 FROM CPRAOPSF S"
                                                   " WHERE S.AOPSF_EMPRESA = F.AOPFO_EMPRESA AND S.AOPSF_UNIDADE = F.AOPFO_UNIDADE"
                                                   " AND S.AOPSF_NUM_OP = F.AOPFO_NUM_OP)"_s)
                              .toInt();
        linha(orfas == 0, u"nenhuma operação sem a sua ordem"_s, u"%1 operações sem ordem"_s.arg(orfas));
    }

    {
        const QString dos = u" LIKE 'CARGA%'"_s;
        const int travas = Valor(c, u"SELECT COUNT(*) FROM GRLALOCK WHERE ALOCK_MATRICULA"_s + dos).toInt();
        const int sessoes = Valor(c, u"SELECT COUNT(*) FROM SESSAOBLOQUEIO WHERE MATRICULA"_s + dos).toInt();
        const int pendentes = Valor(c, u"SELECT COUNT(*) FROM GERAOPMPS WHERE CODIGOMATRICULA"_s + dos +
                                            u" AND DATAATUAL = '00000000'"_s)
                                  .toInt();
        const int conexoes = Valor(c, u"SELECT COUNT(*) FROM InfoConex WHERE CodigoMatricula"_s + dos).toInt();
        linha(travas + sessoes + pendentes + conexoes == 0, u"nenhuma linha de bloqueio deixada"_s,
              u"%1 em GRLALOCK, %2 em SESSAOBLOQUEIO, %3 de geração pendente em GERAOPMPS, %4 conexões registradas"_s
                  .arg(travas)
                  .arg(sessoes)
                  .arg(pendentes)
                  .arg(conexoes));
    }
    return falhas;
}

// The planners' users, created when missing (active, no grants: every function allowed).
void CriaUsuarios(Contexto& c, int n)
{
    plat::Transacao t(c.bd());
    const QString hoje = Dia(QDate::currentDate());
    for (int i = 1; i <= n; ++i) {
        const QString u = SqlTexto(Usuario(i), 15);
        if (!bench::PrimeiroValor(c, u"SELECT AMATR_MATRICULA FROM GRLAMATR WHERE AMATR_MATRICULA = "_s + u).isEmpty())
            continue;
        c.bd().executa(u"INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA, AMATR_STS_ATIVA,"
                                      " AMATR_ORGAO, AMATR_PRIORIDADE) VALUES ("_s +
                       u + u", "_s + SqlTexto(u"Planejador de carga %1"_s.arg(i)) +
                       u", '        ', "_s + SqlTexto(hoje) + u", 'S', 'PCP', '01')"_s);
    }
    t.confirma();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Teste de carga: vários planejadores ao mesmo tempo no mesmo banco."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (é alterado)."_s);
    bench::OpcaoPostgresql(p);
    const QCommandLineOption planejadoresOpt(u"planejadores"_s, u"Quantos planejadores (50)."_s,
                                             u"n"_s, u"50"_s);
    const QCommandLineOption minutosOpt(u"minutos"_s, u"Duração em minutos (30)."_s, u"t"_s,
                                        u"30"_s);
    const QCommandLineOption segundosOpt(u"segundos"_s, u"Duração em segundos (em vez de --minutos)."_s,
                                         u"s"_s);
    const QCommandLineOption operacoesOpt(u"operacoes"_s,
                                          u"Operações de cada planejador (em vez de uma duração)."_s, u"k"_s);
    const QCommandLineOption sementeOpt(u"semente"_s, u"Semente dos sorteios (1)."_s, u"n"_s,
                                        u"1"_s);
    const QCommandLineOption pausaOpt(u"pausa"_s, u"Pausa média entre operações, em ms (1000)."_s,
                                      u"ms"_s, u"1000"_s);
    const QCommandLineOption produtosOpt(u"produtos"_s,
                                         u"Produtos com que os planejadores trabalham: os de mais entregas abertas (200)."_s,
                                         u"n"_s, u"200"_s);
    // A planner's own run (the parent starts them).
    const QCommandLineOption planejadorOpt(u"planejador"_s, u"(interno) Roda o planejador n."_s,
                                           u"n"_s);
    const QCommandLineOption ateOpt(u"ate"_s, u"(interno) Fim, em ms desde 1970."_s, u"ms"_s);
    const QCommandLineOption saidaOpt(u"saida"_s, u"(interno) Arquivo das medidas."_s, u"arquivo"_s);
    for (const auto& o : {planejadoresOpt, minutosOpt, segundosOpt, operacoesOpt, sementeOpt, pausaOpt, produtosOpt, planejadorOpt, ateOpt, saidaOpt})
        p.addOption(o);
    const QCommandLineOption conexaoOpt(u"conexao"_s, u"Arquivo de conexão dos programas (em vez do banco)."_s,
                                        u"arquivo"_s);
    p.addOption(conexaoOpt);
    p.process(app);
    QString planta;
    if (p.isSet(conexaoOpt) && p.positionalArguments().isEmpty() && !p.isSet(u"postgresql"_s)) {
        try {
            planta = LeArquivoConexao(p.value(conexaoOpt)).stringConexao.trimmed();
        } catch (const plat::Erro& e) {
            err << "erro " << e.numero() << ": " << e.descricao() << "\n";
        }
        if (planta.isEmpty()) {
            err << "Arquivo de conexão sem string de conexão: " << p.value(conexaoOpt) << "\n";
            return 2;
        }
    } else {
        planta = bench::PlantaInformada(p, err);
    }
    if (planta.isEmpty())
        return 2;
    const quint64 semente = p.value(sementeOpt).toULongLong();
    const int pausa = std::max(0, p.value(pausaOpt).toInt());
    const int operacoes = p.isSet(operacoesOpt) ? std::max(1, p.value(operacoesOpt).toInt()) : 0;
    const int produtos = std::max(1, p.value(produtosOpt).toInt());
    if (p.isSet(planejadorOpt))
        return RodaPlanejador(p.value(planejadorOpt).toInt(), planta, semente, pausa, produtos, p.value(ateOpt).toLongLong(), operacoes,
                              p.value(saidaOpt));

    const int n = std::max(1, p.value(planejadoresOpt).toInt());
    const qint64 duracaoMs = p.isSet(segundosOpt) ? qint64(p.value(segundosOpt).toDouble() * 1000)
                                                  : qint64(p.value(minutosOpt).toDouble() * 60000);
    plat::defineRespondedor([](const plat::PedidoMensagem& m) {
        err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });
    Contexto c;
    try {
        bench::Abre(c, planta, QString(), QString(), false);
        const auto motor = esquema::motorDaConexao(c.gStringConexao);
        if (esquema::versaoBanco(c.bd()) < esquema::versaoEsquema()) {
            const auto a = esquema::atualizaEsquema(c.bd(), motor);
            out << "banco atualizado da versão " << a.de << " para a " << a.para << "\n";
        }
        CriaUsuarios(c, n);
    } catch (const plat::Erro& e) {
        err << "erro " << e.numero() << ": " << e.descricao() << "\n";
        return 2;
    }
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    out << "banco " << c.gTipoBanco << ", empresa " << c.gEmpresa << ", unidade " << c.gUnidade.trimmed() << ", " << n
        << " planejadores, " << (operacoes ? u"%1 operações cada"_s.arg(operacoes) : u"%1 s"_s.arg(duracaoMs / 1000.0))
        << ", pausa média " << pausa << " ms, " << produtos << " produtos, semente " << semente << "\n";
    out.flush();

    QTemporaryDir pasta;
    const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
    const qint64 ate = inicio + duracaoMs;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int i = 1; i <= n; ++i) {
        auto pr = std::make_unique<QProcess>();
        pr->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pr->setStandardOutputFile(QProcess::nullDevice());
        QStringList args = bench::EhConexao(planta) ? QStringList{u"--postgresql"_s, planta} : QStringList{planta};
        args << u"--planejador"_s << QString::number(i) << u"--semente"_s << QString::number(semente)
             << u"--pausa"_s << QString::number(pausa) << u"--produtos"_s << QString::number(produtos)
             << u"--ate"_s << QString::number(ate)
             << u"--saida"_s << pasta.filePath(u"p%1.txt"_s.arg(i));
        if (operacoes)
            args << u"--operacoes"_s << QString::number(operacoes);
        pr->start(QCoreApplication::applicationFilePath(), args);
        processos.push_back(std::move(pr));
    }
    CargaMaquina carga;
    QElapsedTimer amostra;
    amostra.start();
    carga.amostra(c, pg);
    int falharam = 0;
    for (bool vivos = true; vivos;) {
        vivos = false;
        for (auto& pr : processos) {
            if (pr->state() == QProcess::NotRunning)
                continue;
            if (!pr->waitForFinished(20))
                vivos = true;
        }
        if (amostra.elapsed() >= 5000) {
            carga.amostra(c, pg);
            amostra.restart();
        }
    }
    for (auto& pr : processos)
        if (pr->exitStatus() != QProcess::NormalExit || pr->exitCode() != 0)
            ++falharam;
    const double segundos = (QDateTime::currentMSecsSinceEpoch() - inicio) / 1000.0;

    Figuras figuras[kOperacoes];
    QStringList ordens;
    for (int i = 1; i <= n; ++i) {
        QFile f(pasta.filePath(u"p%1.txt"_s.arg(i)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QTextStream in(&f);
        for (QString l = in.readLine(); !l.isNull(); l = in.readLine()) {
            const QStringList campos = l.split(QLatin1Char('\t'));
            if (campos.value(0) == QLatin1String("O")) {
                ordens << campos.value(1);
                continue;
            }
            const int op = campos.value(1).toInt();
            if (campos.value(0) != QLatin1String("A") || op < 0 || op >= kOperacoes)
                continue;
            Figuras& fg = figuras[op];
            fg.ms.push_back(campos.value(2).toDouble());
            if (campos.value(3) == QLatin1String("R"))
                ++fg.recusas[campos.value(4)];
            else if (campos.value(3) == QLatin1String("E"))
                ++fg.erros[campos.value(4) + (campos.value(5).isEmpty() ? QString(u" ("_s + campos.value(6).left(60) + u")"_s)
                                                                        : QString(u" "_s + campos.value(5)))];
        }
    }

    int deadlocks = 0, esperas = 0, total = 0;
    out << u"%1 s, %2 planejadores (%3 terminaram com erro); carga da máquina (média de 1 min): média %4, máxima %5"_s
               .arg(segundos, 0, 'f', 0)
               .arg(n)
               .arg(falharam)
               .arg(carga.amostras ? carga.somaLoad / carga.amostras : 0, 0, 'f', 1)
               .arg(carga.maxLoad, 0, 'f', 1);
    if (pg)
        out << u"; sessões de outros bancos no servidor: média %1, máxima %2"_s
                   .arg(carga.amostras ? carga.somaOutras / carga.amostras : 0, 0, 'f', 1)
                   .arg(carga.maxOutras);
    out << "\n";
    out << u"%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8\n"_s
               .arg(u"operação"_s, -22)
               .arg(u"total"_s, 6)
               .arg(u"recusas"_s, 7)
               .arg(u"erros"_s, 6)
               .arg(u"p50 s"_s, 7)
               .arg(u"p95 s"_s, 7)
               .arg(u"p99 s"_s, 7)
               .arg(u"máx s"_s, 7);
    for (int op = 0; op < kOperacoes; ++op) {
        Figuras& fg = figuras[op];
        int recusas = 0, erros = 0;
        for (const int v : fg.recusas)
            recusas += v;
        for (auto it = fg.erros.cbegin(); it != fg.erros.cend(); ++it) {
            erros += it.value();
            deadlocks += it.key().endsWith(QLatin1String(" deadlock")) ? it.value() : 0;
            esperas += it.key().endsWith(QLatin1String(" espera de bloqueio")) ? it.value() : 0;
        }
        total += int(fg.ms.size());
        const double maximo = fg.ms.empty() ? 0 : *std::max_element(fg.ms.begin(), fg.ms.end());
        out << u"%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8\n"_s
                   .arg(QString::fromUtf8(kTipos[op].nome), -22)
                   .arg(fg.ms.size(), 6)
                   .arg(recusas, 7)
                   .arg(erros, 6)
                   .arg(Percentil(fg.ms, 50) / 1000, 7, 'f', 3)
                   .arg(Percentil(fg.ms, 95) / 1000, 7, 'f', 3)
                   .arg(Percentil(fg.ms, 99) / 1000, 7, 'f', 3)
                   .arg(maximo / 1000, 7, 'f', 3);
        for (auto it = fg.erros.cbegin(); it != fg.erros.cend(); ++it)
            out << "    erro " << it.key() << ": " << it.value() << "\n";
        for (auto it = fg.recusas.cbegin(); it != fg.recusas.cend(); ++it)
            out << "    recusa \"" << it.key() << "\": " << it.value() << "\n";
    }
    out << u"%1 operações (%2 por segundo), %3 deadlocks, %4 esperas de bloqueio vencidas\n"_s
               .arg(total)
               .arg(segundos > 0 ? total / segundos : 0, 0, 'f', 1)
               .arg(deadlocks)
               .arg(esperas);
    out.flush();
    int falhas = 0;
    try {
        falhas = Confere(c, ordens);
    } catch (const plat::Erro& e) {
        err << "erro " << e.numero() << " na conferência: " << e.descricao() << "\n";
        return 1;
    }
    out.flush();
    return falhas || deadlocks || esperas || falharam || total == 0 ? 1 : 0;
}
