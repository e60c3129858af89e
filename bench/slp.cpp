// Benchmark of the instalment selection of the sales-planning program on a large plant: the
// candidate load of the screen's default filter (up to the grid's row cap), "Seleciona Todos"
// of a few hundred instalments (one statement, the walk of one insert per row beside it), the
// user's selection, "Gera MSV" of that selection, the sales-orders query (4.3.1) with its default
// filter, the sales-order planning (4.1) with its default filter and for one family, and the
// status change of 500 selected instalments. Works on a copy of a SQLite database; on
// PostgreSQL (--postgresql) in the database itself, leaving it as it found it (the tables it
// writes are copied aside first and put back at the end, bench/Medida.h GuardaTabelas).
//   bench_slp BANCO.db
//   bench_slp --postgresql "DRIVER={PostgreSQL Unicode};..."
//   bench_slp --tela [--vezes N] BANCO.db
//   bench_slp --pedidos BANCO.db (only the sales-orders query)
//   bench_slp --planejamento BANCO.db (only the sales-order planning)
//   bench_slp --selecao BANCO.db (only the selection and "Gera MSV")
// With --tela the screen itself is opened (offscreen) and "&Consultar" with the default filter is
// timed from the click to the painted grid, N times (3 by default), each followed by the
// statement's execution and the full read of its rows alone; the first click finds the
// database's pages, the heap and the fonts cold (on a virtual machine whose page faults are dear
// that click pays mostly for fresh memory: hence the faults printed). The median closes the list.
// Each line: the project's time, the reference (the same work written the fastest way on the
// same file), their ratio and the statements the project sent.

#include "GradeMinima.h"
#include "Medida.h"

#include "common/base/Datas.h"
#include "common/quadro/Grade.h"
#include "slp/pedidos/AlteracaoStatus.h"
#include "slp/pedidos/GeracaoMSV.h"
#include "slp/pedidos/PedidosVenda.h"
#include "slp/pedidos/SelecaoParcelas.h"
#include "slp/pedidos/frmConSLPPSt.h"
#include "slp/pedidos/frmMovSLPPMsv.h"
#include "slp/planejamento/EstoqueItens.h"
#include "slp/planejamento/PlanejamentoPedidos.h"
#include "slp/planejamento/frmMovSLPAnP.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QSet>

#include <algorithm>
#include <optional>
#include <ctime>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;

namespace {

// The row cap of the screens' grids.
constexpr int kLimiteGrade = 100000;

slp::FiltroParcelas Padrao()
{
    slp::FiltroParcelas f;
    f.tipoInicial = u"C"_s;
    f.tipoFinal = u"T"_s;
    f.codigoInicial = u"00000"_s;
    f.codigoFinal = u"99999"_s;
    f.pedidoInicial = u"0000000000"_s;
    f.pedidoFinal = u"9999999999"_s;
    f.produtoFinal = QString(16, QLatin1Char('Z'));
    return f;
}

// Reads a statement's rows as the grid loader does, up to the grid's cap; emFluxo: as the rows
// come from the server (BancoDados::consultaEmFluxo), as a list read in parts reads them.
int Le(Contexto& c, const QString& sql, int limite, bool emFluxo = false)
{
    int n = 0;
    for (auto rs = emFluxo ? c.bd().consultaEmFluxo(sql) : c.bd().consulta(sql); !rs.eof() && n < limite; rs.proximo()) {
        for (int i = 0; i < rs.totalCampos(); ++i)
            (void)rs.texto(i);
        ++n;
    }
    return n;
}

// CPU time of the calling thread (a loaded machine stretches the wall time more than this).
double CpuDaLinha()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Page faults of the process so far.
long FaltasDePagina()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// The screen on the plant: each run opens it, clicks "&Consultar" and lets the window paint.
void Tela(Contexto& c, QTextStream& out, int vezes)
{
    const QString sql = slp::SqlCandidatas(c, slp::SelecaoMSV(), Padrao());
    std::vector<double> totais;
    for (int i = 0; i < vezes; ++i) {
        frmMovSLPPMsv t(c);
        t.resize(1280, 800);
        t.show();
        QApplication::processEvents();
        const long faltas0 = FaltasDePagina();
        const double cpu0 = CpuDaLinha();
        const Tempo clique = Mede(c, [&] {
            t.cmdConsultar_Click();
            QApplication::processEvents();
        });
        const double cpu = CpuDaLinha() - cpu0;
        const long faltas = FaltasDePagina() - faltas0;
        const Tempo execucao = Mede(c, [&] { (void)c.bd().consulta(sql); });
        const Tempo leitura = Mede(c, [&] { Le(c, sql, kLimiteGrade); });
        totais.push_back(clique.s);
        out << "tela, filtro padrão: clique até a grade " << QString::number(clique.s, 'f', 3) << " s, "
            << clique.comandos << " comandos (" << t.grdconsulta()->linhas() - 1 << " linhas), CPU "
            << QString::number(cpu, 'f', 3) << " s, " << faltas << " faltas de página; execução "
            << QString::number(execucao.s, 'f', 3) << " s, leitura de todas as linhas "
            << QString::number(leitura.s, 'f', 3) << " s\n";
        out.flush();
    }
    std::sort(totais.begin(), totais.end());
    out << "tela, mediana de " << vezes << ": " << QString::number(totais[totais.size() / 2], 'f', 3) << " s\n";
}

// The sales-orders query as its screen lists it with the default filter (every order, pending
// and closed, to the grid's cap), best of three clicks, and its first screenful. Reference: the
// same data read raw: every listed line with its order, customer, destination and item beside
// each of its instalments (one outer-joined statement, ordered as the grid, read as the server
// sends it, as the screen reads it), and the free stock per item; that read plus the minimal grid fill of the cells the screen showed (GradeMinima.h);
// for the first screenful, as many rows of the statement and the free stock.
void PedidosDeVenda(Contexto& c, QTextStream& out)
{
    frmConSLPPSt tela(c);
    tela.resize(1280, 800);
    tela.show();
    QApplication::processEvents();
    const slp::FiltroPedidos f = tela.filtro();
    const QString tudo =
        u"SELECT D.APECD_DATA_EMISSAO, D.APECD_PEDIDO, D.APECD_TIPO_CLI, D.APECD_CLIENTE, E.AEMPR_NOME_ABREV, "
                       "D.APECD_DESTINO, G.ADEST_ABREVIADA, I.APEIT_LINHA, I.APEIT_COD_ITEM, I.APEIT_REV_ITEM, "
                       "T.AITCD_DESCRICAO, T.AITCD_UNID_MEDIDA, P.APEPC_STATUS, P.APEPC_PRIORIDADE, P.APEPC_DATA_CONTR, "
                       "P.APEPC_DATA_PREV, P.APEPC_QTD_PEDIDA, P.APEPC_QTD_ENTREGUE "
                       "FROM VNDAPECD D JOIN SUPAEMPR E ON E.AEMPR_TIPO = D.APECD_TIPO_CLI AND E.AEMPR_CODIGO = D.APECD_CLIENTE "
                       "JOIN GRLADEST G ON G.ADEST_CODIGO = D.APECD_DESTINO "
                       "JOIN VNDAPEIT I ON I.APEIT_EMPRESA = D.APECD_EMPRESA AND I.APEIT_UNIDADE = D.APECD_UNIDADE "
                       "AND I.APEIT_PEDIDO = D.APECD_PEDIDO JOIN ENGAITCD T ON T.AITCD_COD_ITEM = I.APEIT_COD_ITEM "
                       "LEFT JOIN VNDAPEPC P ON P.APEPC_EMPRESA = I.APEIT_EMPRESA AND P.APEPC_UNIDADE = I.APEIT_UNIDADE "
                       "AND P.APEPC_PEDIDO = I.APEIT_PEDIDO AND P.APEPC_LINHA = I.APEIT_LINHA WHERE D.APECD_EMPRESA = "_s +
        SqlTexto(c.gEmpresa) + u" AND D.APECD_UNIDADE = "_s + SqlTexto(c.gUnidade) +
        u" ORDER BY D.APECD_PEDIDO, I.APEIT_LINHA, P.APEPC_DATA_CONTR, P.APEPC_PARCELA"_s;
    const auto leitura = [&](int limite) {
        const int lidas = Le(c, tudo, limite, true);
        return u"%1 linhas com parcelas, %2 itens em estoque"_s.arg(lidas).arg(Le(c, slp::SqlEstoqueLivre(c, f), kLimiteGrade));
    };
    ComGrade(c, out, u"pedidos de venda (4.3.1), filtro padrão"_s, 3, tela, [&] { return leitura(kLimiteGrade); },
             leitura);
}

// The sales-order planning (4.1) as its screen lists it (to the grid's cap), best of three
// clicks, and its first screenful, with the default filter and for one sales family. Reference:
// the same instalments read raw (the screen's statement) and the movements of their items summed
// per item straight from the virtual stock's union (available and final balance), best of
// three; that read plus the minimal grid fill; for the first screenful, as many instalments (read
// as the window reads them) and their items' sums. Then the stock figures of every listed item alone against the raw sums.
void Planejamento(Contexto& c, QTextStream& out)
{
    frmMovSLPAnP tela(c);
    tela.resize(1280, 800);
    tela.show();
    QApplication::processEvents();
    const QString primeira =
        c.bd().consulta(u"SELECT MIN(ADFIT_FAM_VENDA) FROM VNDADFIT WHERE ADFIT_FAM_VENDA > ' '"_s).texto(0);
    for (const QString& familia : {QString(), primeira}) {
        tela.cmdLimpar_Click();
        if (!familia.isEmpty()) {
            tela.caixa(u"txtFamiliaInicial"_s)->setText(familia);
            tela.caixa(u"txtFamiliaFinal"_s)->setText(familia);
        }
        const slp::FiltroPlanejamento f = tela.filtro();
        // The items' movements summed per item, the items named while they are few (else given
        // as the statement of the filter's items, which makes the engine work out the whole
        // view once).
        const auto somas = [&c, &f](const QSet<QString>& nomeados) -> QString {
            QString lista;
            if (nomeados.size() <= slp::kItensPorLista)
                for (const QString& i : nomeados)
                    lista += (lista.isEmpty() ? QString() : u","_s) + SqlTexto(i, 16);
            else
                lista = slp::SqlItensPlanejamento(c, f);
            return u"SELECT COD_ITEM, SUM(DISPONIVEL), SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + "
                                  "RESERVA_OP + VENDAS) FROM VIEWMPSESTQVIRT WHERE COD_ITEM IN ("_s +
                   lista + u") GROUP BY COD_ITEM"_s;
        };
        QSet<QString> nomeados;
        // The first `limite` instalments read raw, then their items' sums; emFluxo: the
        // instalments as the rows come, as the window reads them (slp::ParcelasEmFluxo).
        const auto leitura = [&](int limite, bool emFluxo) {
            int lidas = 0;
            nomeados.clear();
            for (auto rs = emFluxo ? slp::ParcelasEmFluxo(c, f) : c.bd().consulta(slp::SqlPlanejamento(c, f));
                 !rs.eof() && lidas < limite; rs.proximo()) {
                for (int i = 0; i < rs.totalCampos(); ++i)
                    (void)rs.texto(i);
                nomeados.insert(rs.texto(6));
                ++lidas;
            }
            return u"%1 parcelas, %2 itens"_s.arg(lidas).arg(nomeados.isEmpty() ? 0 : Le(c, somas(nomeados), kLimiteGrade));
        };
        const QString nome = familia.isEmpty() ? u"planejamento de pedido (4.1), filtro padrão"_s
                                               : u"planejamento de pedido (4.1), família de vendas "_s + familia.trimmed();
        // The first screenful read as the window reads it, as the rows come.
        ComGrade(c, out, nome, 3, tela, [&] { return leitura(kLimiteGrade, false); },
                 [&](int n) { return leitura(n, true); });
        // The stock figures alone, against the raw sums of the same items.
        (void)leitura(kLimiteGrade, false);
        QStringList lista(nomeados.cbegin(), nomeados.cend());
        int figuras = 0, itens = 0;
        const Tempo leFiguras = MelhorDeTres(c, [&] {
            figuras = (lista.size() <= slp::kItensPorLista ? slp::LeFigurasEstoque(c, lista)
                                                            : slp::LeFigurasEstoque(c, slp::SqlItensPlanejamento(c, f)))
                          .size();
        });
        const Tempo refFiguras = MelhorDeTres(c, [&] { itens = Le(c, somas(nomeados), kLimiteGrade); });
        Linha(out, nome + u": figuras de estoque"_s, leFiguras, refFiguras,
              u"%1 itens; referência: %2 itens"_s.arg(figuras).arg(itens));
    }
}

// The keys of n open instalments of blank status after the first `pula` of them.
QList<QStringList> ParcelasAbertas(Contexto& c, int pula, int n)
{
    QList<QStringList> r;
    int i = 0;
    for (auto rs = c.bd().consulta(u"SELECT APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA FROM VNDAPEPC WHERE APEPC_EMPRESA = "_s +
                                   SqlTexto(c.gEmpresa) + u" AND APEPC_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                                   u" AND APEPC_STATUS = ' ' AND APEPC_QTD_PEDIDA > APEPC_QTD_ENTREGUE "
                                                  "ORDER BY 1, 2, 3"_s);
         !rs.eof() && r.size() < n; rs.proximo())
        if (i++ >= pula)
            r << QStringList{rs.texto(0), rs.texto(1), rs.texto(2)};
    return r;
}

// "Li&bera" on 500 selected instalments, against the same work set-based on another 500: one
// UPDATE of the selected instalments, one INSERT … SELECT of their observation lines (numbered
// after each line's highest) and one DELETE of the selection, in one transaction.
void AlteracaoDeStatus(Contexto& c, QTextStream& out)
{
    const slp::TabelaSelecao s = slp::SelecaoStatus();
    const auto seleciona = [&](const QList<QStringList>& chaves) {
        slp::LimpaSelecao(c, s);
        for (const QStringList& k : chaves)
            slp::SelecionaParcela(c, s, k[0], k[1], k[2]);
    };
    const QList<QStringList> chaves = ParcelasAbertas(c, 0, 1000);
    seleciona(chaves.mid(0, 500));
    slp::ResultadoAlteracao r;
    const Tempo t = Mede(c, [&] { r = slp::AlteraStatus(c, QLatin1Char('L')); });

    seleciona(chaves.mid(500));
    const QString hoje = DataServidor(c).toString(u"yyyyMMdd"_s);
    const QString meu = u" S.EMPRESA = "_s + SqlTexto(c.gEmpresa) + u" AND S.UNIDADE = "_s +
                        SqlTexto(c.gUnidade) + u" AND S.MATRMOV = "_s + SqlTexto(c.gMatricula, 15);
    const QString daSelecao = u" FROM AuxSLPPedASt S WHERE"_s + meu;
    const auto texto = [](const char* antes) { return SqlTexto(slp::TextoObservacao(QLatin1String(antes), QLatin1Char('L')), 55); };
    const QString numero = u"COALESCE((SELECT MAX(CAST(O.APEOB_LINHA AS INTEGER)) FROM VNDAPEOB O WHERE O.APEOB_EMPRESA = P.APEPC_EMPRESA AND "
        "O.APEOB_UNIDADE = P.APEPC_UNIDADE AND O.APEOB_PEDIDO = P.APEPC_PEDIDO AND O.APEOB_LINHA_PED = P.APEPC_LINHA), 0) + "
        "ROW_NUMBER() OVER (PARTITION BY P.APEPC_PEDIDO, P.APEPC_LINHA ORDER BY P.APEPC_DATA_CONTR, P.APEPC_PRIORIDADE, "
        "P.APEPC_PARCELA)"_s;
    int n = 0;
    const Tempo ref = Mede(c, [&] {
        plat::Transacao tr(c.bd());
        c.bd().executa(u"INSERT INTO VNDAPEOB SELECT APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, "
                                      "CASE WHEN N < 10 THEN '0' || CAST(N AS VARCHAR(2)) ELSE CAST(N AS VARCHAR(2)) END, "
                                      "CASE APEPC_STATUS WHEN 'S' THEN "_s +
                       texto("S") + u" ELSE "_s + texto(" ") + u" END FROM (SELECT P.*, "_s + numero +
                       u" AS N FROM VNDAPEPC P WHERE EXISTS (SELECT 1"_s + daSelecao +
                       u" AND S.PEDIDO = P.APEPC_PEDIDO AND S.LINHA = P.APEPC_LINHA AND S.PARCELA = P.APEPC_PARCELA "
                                      "AND S.EMPRESA = P.APEPC_EMPRESA AND S.UNIDADE = P.APEPC_UNIDADE)) X WHERE N <= 99"_s);
        n = c.bd().executa(u"UPDATE VNDAPEPC SET APEPC_STATUS = 'L', APEPC_DATA_LIBE = "_s + SqlTexto(hoje) +
                           u" WHERE EXISTS (SELECT 1"_s + daSelecao +
                           u" AND S.PEDIDO = VNDAPEPC.APEPC_PEDIDO AND S.LINHA = VNDAPEPC.APEPC_LINHA AND "
                                          "S.PARCELA = VNDAPEPC.APEPC_PARCELA AND S.EMPRESA = VNDAPEPC.APEPC_EMPRESA AND "
                                          "S.UNIDADE = VNDAPEPC.APEPC_UNIDADE)"_s);
        c.bd().executa(u"DELETE FROM AuxSLPPedASt WHERE EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                       u" AND UNIDADE = "_s + SqlTexto(c.gUnidade) + u" AND MATRMOV = "_s +
                       SqlTexto(c.gMatricula, 15));
        tr.confirma();
    });
    Linha(out, u"alteração de status, 500 parcelas liberadas"_s, t, ref,
          u"%1 selecionadas, %2 alteradas; referência: %3 alteradas"_s.arg(r.selecionadas).arg(r.alteradas).arg(n));
}

} // namespace

int main(int argc, char** argv)
{
    // The screens need a GUI application; without a display they draw offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a seleção de parcelas e a geração do MSV."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.addOption({u"tela"_s, u"Mede a tela 4.2.1: do clique em Consultar à grade pintada."_s});
    p.addOption({u"vezes"_s, u"Cliques medidos com --tela (padrão 3)."_s, u"n"_s,
                 u"3"_s});
    p.addOption({u"pedidos"_s, u"Só a consulta de pedidos de venda (4.3.1), que não grava."_s});
    p.addOption({u"planejamento"_s, u"Só o planejamento de pedido (4.1), que não grava."_s});
    p.addOption({u"selecao"_s, u"Só a seleção de parcelas e a geração do MSV."_s});
    p.process(app);
    // The small tables whole; of the headers, the deliveries and the instalments the company and
    // unit's rows, of which only those that differ are put back.
    const QStringList guardadas{u"AuxSLPPedMsv"_s, u"VNDAPEOB"_s, u"AuxSLPPedASt"_s};
    const bool pedidos = p.isSet(u"pedidos"_s), planejamento = p.isSet(u"planejamento"_s);
    const PartesGuardadas partes = [&](const Contexto& c) {
        return pedidos || planejamento ? QVector<ParteTabela>()
                                       : QVector<ParteTabela>{DaEmpresaUnidade(c, "VNDAMSVN", "AMSVN"),
                                                              DaEmpresaUnidade(c, "VNDAMSET", "AMSET"),
                                                              DaEmpresaUnidade(c, "VNDAPEPC", "APEPC")};
    };
    return RodaNaCopia(p, u"slp.db"_s, pedidos || planejamento ? QStringList() : guardadas, partes, [&](Contexto& c, QTextStream& out, QTextStream&) {
        if (p.isSet(u"tela"_s)) {
            Tela(c, out, std::max(1, p.value(u"vezes"_s).toInt()));
            return 0;
        }
        if (pedidos) {
            PedidosDeVenda(c, out);
            return 0;
        }
        if (planejamento) {
            Planejamento(c, out);
            return 0;
        }
        const slp::TabelaSelecao s = slp::SelecaoMSV();
        out << "banco " << c.gTipoBanco << ", parcelas: " << c.bd().consulta(u"SELECT COUNT(*) FROM VNDAPEPC"_s).texto(0) << "\n";
        slp::LimpaSelecao(c, s);

        // Candidate load: the default filter, every open instalment, up to the grid's cap.
        // Reference: the same columns of the same rows in the same order, read the same way, from
        // one plain join of the five tables written by hand (the default filter's bounds hold
        // every row, so it has none), the user's rows left out.
        const slp::FiltroParcelas todos = Padrao();
        int n = 0, nRef = 0;
        const Tempo carga = Mede(c, [&] { n = Le(c, slp::SqlCandidatas(c, s, todos), kLimiteGrade); });
        const QString linha = slp::SqlLinhaParcela(c);
        const QString colunas = linha.left(linha.indexOf(u" FROM "_s));
        const QString empresaUnidade = SqlTexto(c.gEmpresa) + u" AND P.APEPC_UNIDADE = "_s + SqlTexto(c.gUnidade);
        const QString juncao = u" JOIN VNDAPEIT I ON I.APEIT_EMPRESA = P.APEPC_EMPRESA AND I.APEIT_UNIDADE = P.APEPC_UNIDADE "
            "AND I.APEIT_PEDIDO = P.APEPC_PEDIDO AND I.APEIT_LINHA = P.APEPC_LINHA "
            "JOIN VNDAPECD D ON D.APECD_EMPRESA = I.APEIT_EMPRESA AND D.APECD_UNIDADE = I.APEIT_UNIDADE "
            "AND D.APECD_PEDIDO = I.APEIT_PEDIDO "
            "JOIN SUPAEMPR E ON E.AEMPR_TIPO = D.APECD_TIPO_CLI AND E.AEMPR_CODIGO = D.APECD_CLIENTE "
            "JOIN ENGAITCD T ON T.AITCD_COD_ITEM = I.APEIT_COD_ITEM WHERE P.APEPC_EMPRESA = "_s + empresaUnidade +
            u" AND P.APEPC_QTD_PEDIDA > P.APEPC_QTD_ENTREGUE AND P.APEPC_STATUS NOT IN ('C', 'E', 'S')"_s;
        const QString doUsuario = u" X.EMPRESA = P.APEPC_EMPRESA AND X.UNIDADE = P.APEPC_UNIDADE AND "
                                                 "X.PEDIDO = P.APEPC_PEDIDO AND X.LINHA = P.APEPC_LINHA AND X.PARCELA = "
                                                 "P.APEPC_PARCELA AND X.MATRMOV = "_s + SqlTexto(c.gMatricula, 15);
        const QString candidatas = colunas + u" FROM VNDAPEPC P"_s + juncao +
                                   u" AND NOT EXISTS (SELECT 1 FROM "_s + s.tabela + u" X WHERE"_s + doUsuario +
                                   u") ORDER BY 1, 2, 4, 6"_s;
        const Tempo ref = Mede(c, [&] { nRef = Le(c, candidatas, kLimiteGrade); });
        Linha(out, u"candidatas, filtro padrão"_s, carga, ref,
              u"%1 parcelas; referência: %2"_s.arg(n).arg(nRef));

        // A few hundred instalments: a range of orders.
        slp::FiltroParcelas faixa = todos;
        faixa.pedidoInicial = u"0000001000"_s;
        faixa.pedidoFinal = u"0000001299"_s;
        const Tempo cargaFaixa = Mede(c, [&] { n = Le(c, slp::SqlCandidatas(c, s, faixa), kLimiteGrade); });
        Linha(out, u"candidatas, 300 pedidos"_s, cargaFaixa, ref, u"%1 parcelas"_s.arg(n));

        // Select all: one statement; one insert per row of the walk beside it.
        QList<QStringList> chaves;
        for (auto rs = c.bd().consulta(slp::SqlCandidatas(c, s, faixa)); !rs.eof(); rs.proximo())
            chaves << QStringList{rs.texto(0), rs.texto(1), rs.texto(2)};
        int porLinha = 0;
        const Tempo percurso = Mede(c, [&] {
            for (const QStringList& k : chaves)
                porLinha += slp::SelecionaParcela(c, s, k[0], k[1], k[2]);
        });
        slp::LimpaSelecao(c, s);
        int numComando = 0;
        const Tempo todosDeUmaVez = Mede(c, [&] { numComando = slp::SelecionaCandidatas(c, s, faixa); });
        // The walk, an insert a row hundreds of times slower, is no reference: its time is a detail.
        Linha(out, u"seleciona todos"_s, todosDeUmaVez, Tempo{},
              u"%1 parcelas; um INSERT por linha: %2 s, %3 parcelas"_s.arg(numComando)
                  .arg(QString::number(percurso.s, 'f', 3))
                  .arg(porLinha));

        // Reference: the same columns of the user's rows, the work table joined to the instalments
        // by their key.
        const Tempo selecao = Mede(c, [&] { n = Le(c, slp::SqlSelecionadas(c, s), kLimiteGrade); });
        const QString selecionadas = colunas + u" FROM "_s + s.tabela +
                                     u" X JOIN VNDAPEPC P ON"_s + doUsuario +
                                     juncao + u" ORDER BY 1, 2, 4, 6"_s;
        const Tempo refSelecao = Mede(c, [&] { nRef = Le(c, selecionadas, kLimiteGrade); });
        Linha(out, u"seleção do usuário"_s, selecao, refSelecao,
              u"%1 parcelas; referência: %2"_s.arg(n).arg(nRef));

        // Reference, run first and rolled back: the same deliveries written by the generation's own
        // statements in one transaction instead of a unit of a hundred instalments each (the
        // selection read, the headers and deliveries at the keys read and the new ones written
        // in as few statements as a list of values takes, one delete of the generated
        // instalments from the selection).
        int geradasRef = 0;
        std::optional<plat::Transacao> desfeita;
        const Tempo refGera = Mede(c, [&] {
            desfeita.emplace(c.bd());
            const ModMSV::PadroesEntrega opcoes = ModMSV::OpcoesMRP(c);
            const QList<ModMSV::ParcelaPedido> lidas = slp::ParcelasSelecionadas(c);
            const QVector<ModMSV::ParcelaPedido> parcelas(lidas.begin(), lidas.end());
            QList<QStringList> geradas;
            for (qsizetype ini = 0; ini < parcelas.size(); ini += LinhasPorLista(c)) {
                const QVector<ModMSV::ParcelaPedido> parte = parcelas.mid(ini, LinhasPorLista(c));
                const QVector<ModMSV::ResultadoParcela> r = ModMSV::IncluiEntregasDeParcelas(c, parte, opcoes);
                for (qsizetype i = 0; i < r.size(); ++i)
                    if (r[i] == ModMSV::ResultadoParcela::Gravada)
                        geradas << QStringList{parte[i].pedido, parte[i].linha, parte[i].parcela};
            }
            geradasRef = int(geradas.size());
            for (qsizetype ini = 0; ini < geradas.size(); ini += LinhasPorLista(c)) {
                const ListaDeValores lista = SqlListaDeValores(c, geradas.mid(ini, LinhasPorLista(c)), {10, 2, 2});
                c.bd()
                    .comando(u"DELETE FROM "_s + s.tabela + u" WHERE EMPRESA = "_s +
                             SqlTexto(c.gEmpresa) + u" AND UNIDADE = "_s + SqlTexto(c.gUnidade) +
                             u" AND MATRMOV = "_s + SqlTexto(c.gMatricula, 15) +
                             u" AND (PEDIDO, LINHA, PARCELA) IN ("_s + lista.sql + u")"_s)
                    .executa(lista.valores);
            }
        });
        desfeita.reset();
        slp::ResultadoGeracao g;
        const Tempo gera = Mede(c, [&] { g = slp::GeraMSV(c); });
        Linha(out, u"gera MSV"_s, gera, refGera,
              u"%1 selecionadas, %2 entregas geradas, %3 listadas; referência: %4 geradas"_s
                  .arg(g.selecionadas)
                  .arg(g.geradas)
                  .arg(g.mensagens.count(u"\n\r"_s))
                  .arg(geradasRef));

        if (p.isSet(u"selecao"_s))
            return 0;
        PedidosDeVenda(c, out);
        Planejamento(c, out);
        AlteracaoDeStatus(c, out);
        return 0;
    });
}
