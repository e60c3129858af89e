// Benchmark of the instalment selection of the sales-planning program on a large plant: the
// candidate load of the screen's default filter (up to the grid's row cap), "Seleciona Todos"
// of a few hundred instalments (one statement, against the walk of one insert per row), the
// user's selection, and "Gera MSV" of that selection. Works on a copy of a SQLite database; on
// PostgreSQL (--postgresql) in the database itself, leaving it as it found it (the tables it
// writes are copied aside first and put back at the end, bench/Medida.h GuardaTabelas).
//   bench_slp BANCO.db
//   bench_slp --postgresql "DRIVER={PostgreSQL Unicode};..."
//   bench_slp --tela [--vezes N] BANCO.db
// With --tela the screen itself is opened (offscreen) and "&Consultar" with the default filter is
// timed from the click to the painted grid, N times (3 by default), each followed by the
// statement's execution and the full read of its rows alone; the first click finds the
// database's pages, the heap and the fonts cold (on a virtual machine whose page faults are dear
// that click pays mostly for fresh memory: hence the faults printed). The median closes the list.
// Each line: the project's time, the reference (set-based SQL on the same file), their ratio
// and the statements the project sent.

#include "Medida.h"

#include "common/quadro/Grade.h"
#include "slp/pedidos/GeracaoMSV.h"
#include "slp/pedidos/SelecaoParcelas.h"
#include "slp/pedidos/frmMovSLPPMsv.h"

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <sys/resource.h>

using namespace qor;
using namespace qor::bench;

namespace {

// The row cap of the screens' grids.
constexpr int kLimiteGrade = 100000;

slp::FiltroParcelas Padrao()
{
    slp::FiltroParcelas f;
    f.tipoInicial = QStringLiteral("C");
    f.tipoFinal = QStringLiteral("T");
    f.codigoInicial = QStringLiteral("00000");
    f.codigoFinal = QStringLiteral("99999");
    f.pedidoInicial = QStringLiteral("0000000000");
    f.pedidoFinal = QStringLiteral("9999999999");
    f.produtoFinal = QString(16, QLatin1Char('Z'));
    return f;
}

// Reads a statement's rows as the grid loader does, up to the grid's cap.
int Le(Contexto& c, const QString& sql, int limite)
{
    int n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof() && n < limite; rs.proximo()) {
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

} // namespace

int main(int argc, char** argv)
{
    // The screen needs a GUI application; without a display it draws offscreen.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--tela") == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede a seleção de parcelas e a geração do MSV."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    OpcaoPostgresql(p);
    p.addOption({QStringLiteral("tela"), QStringLiteral("Mede a tela 4.2.1: do clique em Consultar à grade pintada.")});
    p.addOption({QStringLiteral("vezes"), QStringLiteral("Cliques medidos com --tela (padrão 3)."), QStringLiteral("n"),
                 QStringLiteral("3")});
    p.process(app);
    const QStringList guardadas{QStringLiteral("VNDAMSVN"), QStringLiteral("VNDAMSET"), QStringLiteral("AuxSLPPedMsv")};
    return RodaNaCopia(p, QStringLiteral("slp.db"), guardadas, [&](Contexto& c, QTextStream& out, QTextStream&) {
        if (p.isSet(QStringLiteral("tela"))) {
            Tela(c, out, std::max(1, p.value(QStringLiteral("vezes")).toInt()));
            return 0;
        }
        const slp::TabelaSelecao s = slp::SelecaoMSV();
        out << "banco " << c.gTipoBanco << ", parcelas: " << c.bd().consulta(QStringLiteral("SELECT COUNT(*) FROM VNDAPEPC")).texto(0) << "\n";
        slp::LimpaSelecao(c, s);

        // Candidate load: the default filter, every open instalment, up to the grid's cap.
        const slp::FiltroParcelas todos = Padrao();
        int n = 0;
        const Tempo carga = Mede(c, [&] { n = Le(c, slp::SqlCandidatas(c, s, todos), kLimiteGrade); });
        const QString plano = QStringLiteral(
            "SELECT APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA FROM VNDAPEPC WHERE APEPC_EMPRESA = ") + SqlTexto(c.gEmpresa) +
            QStringLiteral(" AND APEPC_QTD_PEDIDA > APEPC_QTD_ENTREGUE AND APEPC_STATUS NOT IN ('C', 'E', 'S')");
        const Tempo ref = Mede(c, [&] { Le(c, plano, kLimiteGrade); });
        Linha(out, QStringLiteral("candidatas, filtro padrão"), carga, ref, QStringLiteral("%1 parcelas").arg(n));

        // A few hundred instalments: a range of orders.
        slp::FiltroParcelas faixa = todos;
        faixa.pedidoInicial = QStringLiteral("0000001000");
        faixa.pedidoFinal = QStringLiteral("0000001299");
        const Tempo cargaFaixa = Mede(c, [&] { n = Le(c, slp::SqlCandidatas(c, s, faixa), kLimiteGrade); });
        Linha(out, QStringLiteral("candidatas, 300 pedidos"), cargaFaixa, ref, QStringLiteral("%1 parcelas").arg(n));

        // Select all: one statement, against one insert per row of the walk.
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
        Linha(out, QStringLiteral("seleciona todos"), todosDeUmaVez, percurso,
              QStringLiteral("%1 parcelas; referência: um INSERT por linha, %2 parcelas").arg(numComando).arg(porLinha));

        const Tempo selecao = Mede(c, [&] { n = Le(c, slp::SqlSelecionadas(c, s), kLimiteGrade); });
        Linha(out, QStringLiteral("seleção do usuário"), selecao, ref, QStringLiteral("%1 parcelas").arg(n));

        slp::ResultadoGeracao g;
        const Tempo gera = Mede(c, [&] { g = slp::GeraMSV(c); });
        // Reference: the deliveries' rows written set-based would need as many inserts as rows;
        // the selection's read stands for the floor.
        Linha(out, QStringLiteral("gera MSV"), gera, selecao,
              QStringLiteral("%1 selecionadas, %2 entregas geradas, %3 listadas")
                  .arg(g.selecionadas)
                  .arg(g.geradas)
                  .arg(g.mensagens.count(QStringLiteral("\n\r"))));
        return 0;
    });
}
