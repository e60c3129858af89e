// bench_telas: every form of every program's form list, opened in its program's main window on a
// plant as a planner opens it, its query run with the filters it opens with (or those a planner
// types where these refuse, as the layout tests type them), and per form one line: the first
// answer (from the click on "&Consultar" until the grid shows its first rows), the rest of the
// read (until the last row joined the grid), the statements sent, the peak of the memory the
// query took, and the form's own statement read raw as its reference. A form without a query
// is timed as it opens. Every form of the lists gets a line; the time of the first answer is the
// one to keep under a second.
//   bench_telas PLANTA.db [--formas REGEX] [--vezes N]
//   bench_telas --postgresql "<string de conexão>"

#include "bench/Medida.h"
#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"
#include "common/sessao/Programa.h"
#include "platform/Db.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;
using namespace qor::telas;

namespace {

// The resident memory of this program and its peak since the last reset, in MB (Linux).
double MemoriaMb(const char* campo)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(chave))
            return l.mid(chave.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
void ZeraPico()
{
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The rest of a list read in steps, read while the event loop runs as the window does.
void EsperaLeitura(FormConsulta& f)
{
    if (!f.lendo())
        return;
    QEventLoop laco;
    QObject::connect(&f, &FormConsulta::leituraTerminada, &laco, &QEventLoop::quit);
    laco.exec();
}

int LinhasDaGrade(QWidget* form)
{
    const auto* g = form->findChild<const Grade*>(u"grdconsulta"_s);
    return g ? std::max(0, g->linhas() - g->linhasFixas()) : 0;
}

// Every field of every row of a statement, as text.
long long LeCrua(Contexto& c, const QString& sql)
{
    long long n = 0;
    auto rs = c.bd().consulta(sql);
    const int campos = rs.totalCampos();
    for (; !rs.eof(); rs.proximo()) {
        for (int k = 0; k < campos; ++k)
            rs.texto(k);
        ++n;
    }
    return n;
}

double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString Segundos(double s) { return QString::number(s, 'f', 3) + u" s"_s; }

// The texts of the boxes a form showed, on one line and short.
QString Caixas(QStringList& textos)
{
    QStringList r;
    for (QString t : textos) {
        t.replace(QRegularExpression(u"\\s+"_s), u" "_s);
        r << (t.size() > 80 ? t.left(77) + u"..."_s : t);
    }
    textos.clear();
    r.removeDuplicates();
    return r.isEmpty() ? QString() : u"; caixas: "_s + r.join(u" | "_s);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser p;
    p.setApplicationDescription(u"Tempo da primeira resposta de cada tela de consulta dos programas."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    OpcaoPostgresql(p);
    p.addOption({u"formas"_s, u"Só as telas cujo nome (programa, número e form) casa com a expressão."_s,
                 u"regex"_s});
    p.addOption({u"vezes"_s, u"Consultas por tela (a mediana; padrão 1)."_s, u"n"_s,
                 u"1"_s});
    p.process(app);
    const QString planta = PlantaInformada(p, err);
    if (planta.isEmpty())
        return 2;
    const QRegularExpression formas(p.value(u"formas"_s));
    const int vezes = std::max(1, p.value(u"vezes"_s).toInt());

    QTemporaryDir dir;
    const QString trabalho = CopiaDeTrabalho(planta, dir.path(), u"telas.db"_s, err);
    if (trabalho.isEmpty())
        return 1;
    const bool pg = EhConexao(planta);
    const QString conexao = pg ? trabalho : esquema::stringConexaoSqlite(trabalho);
    if (ProgramasRegistrados().isEmpty())
        return 1;
    PreparaAplicacao(ProgramasRegistrados().first().info());
    PlantaDemo demo(pg ? u"POSTGRESQL"_s : u"SQLITE"_s, conexao);
    CaixasRespondidas caixas;

    // On the server the database itself is worked on: the few rows the programs and forms write
    // as they open and query (the connection's record, the environment's settings, a weekly
    // balance) are put back at the end, and no other benchmark runs there meanwhile.
    std::unique_ptr<Contexto> guarda;
    std::unique_ptr<GuardaTabelas> tabelas;
    if (pg) {
        guarda = demo.contexto(ProgramasRegistrados().first().info());
        tabelas = std::make_unique<GuardaTabelas>(
            *guarda, QStringList{u"INFOCONEX"_s, u"PARAMPAMB"_s, u"PARAMPAMBMR"_s,
                                 u"SALDOSEMANASFC"_s},
            out);
    }
    int telas = 0;
    QStringList lentas;
    for (const ProgramaRegistrado& prog : ProgramasRegistrados()) {
        const DefinicaoPrograma def = prog.definicao();
        QList<EntradaMenu> entradas;
        for (const EntradaMenu& e : EntradasComForm(def))
            if (formas.match(prog.executavel + QLatin1Char(' ') + e.numero + QLatin1Char(' ') + e.alvo).hasMatch())
                entradas << e;
        if (entradas.isEmpty())
            continue;
        std::unique_ptr<Contexto> c = demo.contexto(prog.info());
        if (pg)
            c->bd().executa(u"SET max_parallel_workers_per_gather = 0"_s); // as a program's session
        std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, def);
        for (const EntradaMenu& e : entradas) {
            const QString nome = prog.executavel + QLatin1Char(' ') + (e.numero.isEmpty() ? QString() : e.numero + QLatin1Char(' ')) + e.alvo;
            ++telas;
            caixas.textos.clear();
            FormBase* f = nullptr;
            const Tempo abertura = Mede(*c, [&] {
                f = j->abreForm(e.objeto);
                Processa();
            });
            if (!f) {
                out << nome << ": não abriu" << Caixas(caixas.textos) << "\n";
                out.flush();
                continue;
            }
            // The filters as the form opens with them; the dates a planner types only where the
            // form refuses those (a box, and nothing listed).
            QPushButton* consultar = PreparaConsulta(*c, f, false);
            bool datasDigitadas = false;
            auto* botao = f->findChild<QPushButton*>(u"cmdConsultar"_s);
            if (!consultar && botao && botao->isVisible()) {
                PreencheDatas(f);
                datasDigitadas = true;
                if (botao->isEnabled())
                    consultar = botao;
            }
            if (!consultar) {
                Linha(out, nome, abertura, {}, u"abertura, sem consulta"_s + Caixas(caixas.textos));
                f->fecha();
                Processa();
                continue;
            }
            auto* fc = qobject_cast<FormConsulta*>(f);
            std::vector<double> primeira, resto, referencia, pico, cpu;
            long long comandos = 0, lidas = 0;
            int naPrimeira = 0, linhas = 0;
            for (int i = 0; i < vezes; ++i) {
                // Alternated: the screen, then its statement read raw.
                const double base = MemoriaMb("VmRSS");
                const qsizetype caixasAntes = caixas.textos.size();
                ZeraPico();
                const Tempo t1 = Mede(*c, [&] { consultar->click(); });
                naPrimeira = LinhasDaGrade(f);
                const Tempo t2 = Mede(*c, [&] {
                    if (fc)
                        EsperaLeitura(*fc);
                    Processa();
                });
                linhas = LinhasDaGrade(f);
                const bool listou = fc ? fc->listou() : linhas > 0;
                if (i == 0 && !datasDigitadas && caixas.textos.size() > caixasAntes && !listou) {
                    PreencheDatas(f);
                    datasDigitadas = true;
                    --i;
                    continue;
                }
                pico.push_back(std::max(0.0, MemoriaMb("VmHWM") - base));
                primeira.push_back(t1.s);
                cpu.push_back(t1.cpu);
                resto.push_back(t2.s);
                comandos = t1.comandos + t2.comandos;
                if (fc && fc->definicao() && fc->definicao()->sql && listou) {
                    const QString sql = fc->definicao()->sql(*c, fc->valores());
                    referencia.push_back(Mede(*c, [&] { lidas = LeCrua(*c, sql); }).s);
                }
            }
            Tempo projeto;
            projeto.s = Mediana(primeira);
            projeto.comandos = comandos;
            Tempo ref;
            ref.s = Mediana(referencia);
            // On SQLite the first answer's CPU time too: it holds steady on a busy machine.
            const double cpuPrimeira = Mediana(cpu);
            Linha(out, nome, projeto, ref,
                  (cpuPrimeira >= 0 ? u"CPU da primeira "_s + Segundos(cpuPrimeira) + u", "_s : QString()) +
                      u"resto %1, %2 linhas (%3 na primeira), pico %4 MB, abertura %5%6%7%8"_s
                      .arg(Segundos(Mediana(resto)))
                      .arg(linhas)
                      .arg(naPrimeira)
                      .arg(QString::number(Mediana(pico), 'f', 1), Segundos(abertura.s),
                           ref.s > 0 ? u", referência %1 linhas"_s.arg(lidas) : QString(),
                           datasDigitadas ? u", datas digitadas"_s : QString(), Caixas(caixas.textos)));
            if (projeto.s >= 1.0)
                lentas << nome + u" "_s + Segundos(projeto.s);
            f->fecha();
            Processa();
        }
        j.reset();
        Processa();
    }
    out << "telas: " << telas << ", primeira resposta de 1 s ou mais: " << lentas.size() << "\n";
    for (const QString& l : lentas)
        out << "  " << l << "\n";
    out.flush();
    return telas > 0 ? 0 : 1;
}
