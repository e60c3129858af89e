// Benchmark of closing MSV deliveries on a large plant: the list of "Finalizar Entregas" at
// 20 % without dates and at 100 % over a week, finalising 500 listed deliveries, the comparison
// of "Atualizar Entregas pelas NF-e Expedidas" over everything up to four weeks ahead and its
// update. Each against the same work written as set-based SQL on a second copy of the plant.
// On PostgreSQL (--postgresql) both work in the database itself, on two connections, and leave
// it as they found it: the rows of the tables written are copied aside first and those changed put
// back at the end. The reference's finalising is committed as the project's (its list then no
// longer holds the deliveries the project finalised, so it finalises the next ones); its NF-e
// update is rolled back, so that both updates find the same open deliveries.
//   bench_msv BANCO.db
//   bench_msv --postgresql "DRIVER={PostgreSQL Unicode};..."
#include "Medida.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "mps/msv/ConsultasEncerramento.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/msv/ModMSV.h"
#include "platform/Mensagens.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;
using namespace qor::ModMSV;

namespace {

QTextStream out(stdout);

int Conta(Contexto& c, const QString& sql)
{
    int n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        ++n;
    return n;
}

FiltroExpedicao AteAData(const QString& final)
{
    FiltroExpedicao f;
    f.porProduto = true;
    f.entregaFinal = final;
    f.aplicacaoInicial = Pad(QString(), 15);
    f.aplicacaoFinal = QString(15, QLatin1Char('Z'));
    f.produtoInicial = Pad(QString(), 16);
    f.produtoFinal = QString(16, QLatin1Char('Z'));
    return f;
}

// The comparison as one statement: per group, the window total by a correlated sum.
QString SqlReferenciaExpedicao(Contexto& c, const FiltroExpedicao& f)
{
    const QString grupos = SqlGruposExpedicao(c, f);
    return u"SELECT G.CodigoItem, G.Prevista, G.NumEntregas, G.Saldo, (SELECT SUM(T.ANFTR_QTD_ESTOQUE * -1) "
                          "FROM VNDANFTR T, VNDANFLN L WHERE L.ANFLN_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND L.ANFLN_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND L.ANFLN_TIPO_NOTA = 'S' AND T.ANFTR_EMPRESA = L.ANFLN_EMPRESA AND T.ANFTR_UNIDADE = "
                          "L.ANFLN_UNIDADE AND T.ANFTR_TIPO_NOTA = L.ANFLN_TIPO_NOTA AND T.ANFTR_NUM_NOTA = L.ANFLN_NUM_NOTA "
                          "AND T.ANFTR_LINHA_NOTA = L.ANFLN_LINHA_NOTA AND T.ANFTR_COD_ITEM = G.CodigoItem AND T.ANFTR_DATA <= "
                          "G.Prevista AND T.ANFTR_DATA > COALESCE((SELECT MAX(M.AMSET_ENTREG_PREV) FROM VNDAMSET M WHERE "
                          "M.AMSET_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND M.AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND M.AMSET_PRODUTO = G.CodigoItem AND M.AMSET_ENTREG_PREV < G.Prevista), "
                          "SUBSTR(G.Prevista, 1, 6) || '01')) AS Expedido FROM ("_s +
           grupos.left(grupos.lastIndexOf(u" ORDER BY"_s)) + u") G"_s;
}

// The NF-e update as set-based SQL, for groups by product (under every application): the
// groups' decisions into a table (500 rows per statement, keyed by product and planned date as
// VNDAMSET holds them), then the closed groups in one UPDATE and the updated ones in another.
void AtualizaReferencia(Contexto& c, const QList<GrupoExpedicao>& grupos, bool pg)
{
    // Codes compared as VNDAMSET compares them: CHAR on PostgreSQL, trailing blanks ignored on SQLite.
    const auto texto = [&](int n) -> QString { return u"CHAR(%1)"_s.arg(n) + (pg ? QString() : u" COLLATE RTRIM"_s); };
    c.bd().executa(u"CREATE TEMP TABLE REFEXP (PRODUTO "_s + texto(kLargProduto) + u", PREVISTA "_s +
                   texto(8) + u", DECISAO CHAR(1), EXPEDIDO NUMERIC(15, 3), PRIMARY KEY (PRODUTO, PREVISTA))"_s);
    QStringList valores;
    const auto envia = [&] {
        if (!valores.isEmpty())
            c.bd().executa(u"INSERT INTO REFEXP VALUES "_s + valores.join(u", "_s));
        valores.clear();
    };
    for (const GrupoExpedicao& g : grupos) {
        const ResultadoExpedicao d = DecisaoExpedicao(g.entregas, g.encomendado, g.expedido);
        if (d == ResultadoExpedicao::Ignorada)
            continue;
        valores << u"("_s + SqlTexto(g.produto, kLargProduto) + u", "_s + SqlTexto(g.prevista) +
                       u", "_s + (d == ResultadoExpedicao::Encerrada ? u"'E'"_s : u"'A'"_s) +
                       u", "_s + SqlDecimal(g.expedido, 3) + u")"_s;
        if (valores.size() == 500)
            envia();
    }
    envia();
    if (pg)
        c.bd().executa(u"ANALYZE REFEXP"_s);
    const QString abertas = u" WHERE AMSET_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                            u" AND AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                            u" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND (AMSET_PRODUTO, AMSET_ENTREG_PREV) IN"
                                           " (SELECT PRODUTO, PREVISTA FROM REFEXP WHERE DECISAO = "_s;
    c.bd().executa(u"UPDATE VNDAMSET SET AMSET_FLAGS = 'E', AMSET_QTD_ENTREGUE = AMSET_QTD_ENC"_s + abertas +
                   u"'E')"_s);
    c.bd().executa(u"UPDATE VNDAMSET SET AMSET_FLAGS = 'A', AMSET_QTD_ENTREGUE = (SELECT G.EXPEDIDO FROM REFEXP G"
                                  " WHERE G.PRODUTO = VNDAMSET.AMSET_PRODUTO AND G.PREVISTA = VNDAMSET.AMSET_ENTREG_PREV)"_s +
                   abertas + u"'A')"_s);
    c.bd().executa(u"DROP TABLE REFEXP"_s);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a finalização e a atualização das entregas do MSV."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.process(app);
    QTextStream err(stderr);
    const QString planta = PlantaInformada(p, err);
    if (planta.isEmpty())
        return 2;
    const bool pg = EhConexao(planta);
    plat::defineRespondedor([](const plat::PedidoMensagem& m) { return m.padrao; });
    QTemporaryDir dir;
    try {
        Contexto c, r;
        if (!AbreDuasCopias(planta, dir.path(), c, r, err))
            return 1;
        // The deliveries and events are guarded by the company and unit's rows, of which only those
        // the run changed (a few thousand) are put back. Deleted and inserted again whole, both
        // tables and every index of theirs grew by a whole copy after each run (the deliveries'
        // two covering indexes had reached four times their size), and every later run, of this
        // benchmark or another, wrote and read that.
        std::unique_ptr<GuardaTabelas> guarda;
        if (pg)
            guarda = std::make_unique<GuardaTabelas>(
                c, QStringList(), out,
                QVector<ParteTabela>{DaEmpresaUnidade(c, "VNDAMSET", "AMSET"), DaEmpresaUnidade(c, "PLNAEVEN", "AEVEN")});
        out << "banco " << c.gTipoBanco << ", empresa " << c.gEmpresa << ", unidade " << c.gUnidade.trimmed() << "\n";
        const QDate hoje = DataServidor(c).date();

        // 1.3.2.3: the list at 20 % over every date, and at 100 % over the next week.
        FiltroFinalizacao f20;
        f20.percentual = 20;
        FiltroFinalizacao f100;
        f100.percentual = 100;
        f100.inicial = hoje.toString(u"yyyyMMdd"_s);
        f100.final = hoje.addDays(7).toString(u"yyyyMMdd"_s);
        for (const auto& [nome, f] : {std::pair{u"Finalizar Entregas: lista a 20 %"_s, f20},
                                     std::pair{u"Finalizar Entregas: lista a 100 % numa semana"_s, f100}}) {
            int linhas = 0;
            const Tempo tp = Mede(c, [&] { linhas = Conta(c, SqlEntregasAFinalizar(c, f)); });
            const Tempo tr = Mede(r, [&] { Conta(r, SqlEntregasAFinalizar(r, f)); });
            Linha(out, nome, tp, tr, u"%1 entregas"_s.arg(linhas));
        }

        // Finalising 500 listed deliveries (kEntregasPorUnidade per transaction, as the screen's "Fi&nalizar"),
        // against two set-based updates.
        const auto listadas = [&](Contexto& x, qsizetype n) {
            QVector<ChaveEntrega> k;
            for (auto rs = x.bd().consulta(SqlEntregasAFinalizar(x, f20)); !rs.eof() && k.size() < n; rs.proximo())
                k.append({rs.texto(u"Aplicacao"_s), rs.texto(u"Produto"_s),
                          rs.texto(u"Revisao"_s), rs.texto(u"Contratual"_s),
                          rs.texto(u"Prioridade"_s)});
            return k;
        };
        const QVector<ChaveEntrega> chaves = listadas(c, 500);
        const Tempo fp = Mede(c, [&] { FinalizaEntregas(c, chaves); });
        // The reference's keys: the same list on its own copy (on PostgreSQL, read after the
        // project's commit: the next deliveries).
        const QVector<ChaveEntrega> chavesRef = listadas(r, chaves.size());
        const Tempo fr = Mede(r, [&] {
            // The project's two statements over the same key list, its units' size, in one
            // transaction, committed on both engines: finalising is done only once it lasts (on
            // PostgreSQL the commit waits for the unit's log to reach the disk), and the guard
            // puts the reference's rows back with the project's.
            plat::Transacao t(r.bd());
            for (qsizetype ini = 0; ini < chavesRef.size(); ini += kEntregasPorUnidade)
                FinalizaPorChaves(r, chavesRef, ini, std::min(chavesRef.size(), ini + qsizetype(kEntregasPorUnidade)));
            t.confirma();
        });
        Linha(out, u"Finalizar Entregas: finaliza as listadas"_s, fp, fr,
              u"%1 entregas"_s.arg(chaves.size()));

        // 1.3.2.4: the comparison up to four weeks ahead, then the update of its groups.
        const FiltroExpedicao fe = AteAData(hoje.addDays(28).toString(u"yyyyMMdd"_s));
        QList<GrupoExpedicao> grupos;
        const Tempo cp = Mede(c, [&] { LeGruposExpedicao(c, fe, [&](const GrupoExpedicao& g) { grupos << g; }); });
        int referencia = 0;
        const Tempo cr = Mede(r, [&] { referencia = Conta(r, SqlReferenciaExpedicao(r, fe)); });
        int expedicoes = 0;
        for (const GrupoExpedicao& g : grupos)
            expedicoes += g.expedicoes.size();
        Linha(out, u"Atualizar pelas NF-e: comparação em quatro semanas"_s, cp, cr,
              u"%1 grupos (referência %2), %3 dias de expedição"_s.arg(grupos.size()).arg(referencia).arg(expedicoes));
        // The reference first (on PostgreSQL rolled back, so both find the same open deliveries);
        // the groups are by product (AteAData).
        const Tempo ar = Mede(r, [&] {
            plat::Transacao tr(r.bd());
            AtualizaReferencia(r, grupos, pg);
            if (!pg)
                tr.confirma();
        });
        int encerradas = 0, atualizadas = 0;
        const Tempo ap = Mede(c, [&] {
            // As the screen's "&Atualizar": the groups listed, a hundred to a transaction.
            for (const ResultadoExpedicao res : RegistraExpedicoes(c, QVector<GrupoExpedicao>(grupos.begin(), grupos.end()))) {
                encerradas += res == ResultadoExpedicao::Encerrada;
                atualizadas += res == ResultadoExpedicao::Atualizada;
            }
        });
        Linha(out, u"Atualizar pelas NF-e: atualiza"_s, ap, ar,
              u"%1 encerradas, %2 atualizadas"_s.arg(encerradas).arg(atualizadas));

        // The MSV copy: up to 500 products of the first application copied to an application of
        // their own, the list as one call of the screen's (units of one batch each), and the same
        // rows copied one product at a time by the single-delivery path (its routing demand by the
        // per-date routine) into another; both targets deleted again afterwards.
        {
            QString origem;
            for (auto rs = c.bd().consulta(u"SELECT MIN(AMSET_APLICACAO) FROM VNDAMSET WHERE AMSET_EMPRESA = "_s +
                                           SqlTexto(c.gEmpresa) + u" AND AMSET_UNIDADE = "_s + SqlTexto(c.gUnidade));
                 !rs.eof(); rs.proximo())
                origem = rs.texto(0);
            FiltroCopia fc{Pad(origem, 15), Pad(QString(), 16), QString(16, QLatin1Char('Z')), u"  "_s, u"ZZ"_s,
                           hoje.toString(u"ddMMyyyy"_s), hoje.addDays(60).toString(u"ddMMyyyy"_s)};
            QList<LinhaCopia> lista = LeOrigemCopia(c, fc).mid(0, 500);
            const QString data = hoje.addDays(90).toString(u"yyyyMMdd"_s);
            const QString lote = u"BENCH-LOTE"_s, umaAUma = u"BENCH-UMA"_s;
            QString recusa;
            const Tempo cl = Mede(c, [&] { recusa = CopiaProdutosMSV(c, origem, lote, data, lista); });
            const PadroesEntrega opcoes = OpcoesMRP(r);
            int copiadas = 0;
            const Tempo cu = Mede(r, [&] {
                for (const LinhaCopia& l : lista)
                    copiadas += CopiaProdutoMSV(r, origem, umaAUma, l.produto, l.revisao, l.quantidade, data, opcoes) ==
                                ResultadoCopia::Copiado;
            });
            int notas = 0;
            for (const LinhaCopia& l : lista)
                notas += !l.nota.isEmpty();
            // The single-delivery path is the project's own other way, not the fastest honest one:
            // the line has no reference and shows that way's time beside it.
            Linha(out, u"Copiar MSV: lista em lote"_s, cl, Tempo{},
                  u"%1 produtos, %2 recusados na lista%3; um produto por vez %4 s, %5 comandos, %6 copiados"_s
                      .arg(lista.size())
                      .arg(notas)
                      .arg(recusa.isEmpty() ? QString() : u", "_s + recusa)
                      .arg(cu.s, 0, 'f', 3)
                      .arg(cu.comandos)
                      .arg(copiadas));
            for (Contexto* x : {&c, &r}) {
                plat::Transacao t(x->bd());
                const QString alvos = u" IN ('"_s + lote + u"', '"_s + umaAUma + u"')"_s;
                x->bd().executa(u"DELETE FROM VNDAMSET WHERE AMSET_APLICACAO"_s + alvos);
                x->bd().executa(u"DELETE FROM DEMANDAMSV WHERE APLICACAO"_s + alvos);
                x->bd().executa(u"DELETE FROM VNDAMSVN WHERE AMSVN_APLICACAO"_s + alvos);
                t.confirma();
                if (pg)
                    break; // one database
            }
        }
    } catch (const plat::Erro& e) {
        err << "Erro " << e.numero() << ": " << e.descricao() << "\n" << e.sql() << "\n";
        return 1;
    }
    return 0;
}
