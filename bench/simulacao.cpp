// Benchmark of the daily capacity simulation on a large plant: every subcentre with sequenced
// orders in one month, and the busiest subcentre over the whole year, each read and simulated
// as the daily explosion does it (the set-based read of all of them together), beside that read
// alone as the reference (the lower bound); the per-row reads of the same data (one statement
// per day and two per order) must give the same rows; then the explosion windows' queries, and
// the plan by day over the month with its weekly programme for the busiest subcentre (--diario:
// those two alone; --semana: the plan by day of the month's first week alone; --turnos: the plan
// by shift alone; --explodido: the exploded plan alone). Works on a copy of a SQLite database,
// or on PostgreSQL (--postgresql) in the database itself (it only reads).
//   bench_simulacao BANCO.db [--mes MMYYYY] [--diario | --semana | --turnos | --explodido] [--empresa 01 --unidade UN01]
//   bench_simulacao --postgresql "DRIVER={PostgreSQL Unicode};..." [...]

#include "Medida.h"

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "platform/Mensagens.h"
#include "sfc/plano/LeituraPartes.h"
#include "sfc/plano/LeituraSimulacao.h"
#include "sfc/plano/PlanoExplodido.h"
#include "sfc/plano/PlanoOperacao.h"
#include "sfc/plano/PlanoDiario.h"
#include "sfc/plano/PlanoTurnos.h"
#include "sfc/plano/ProgramaSemanal.h"
#include "common/quadro/Relatorio.h"
#include "platform/Impressora.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;

namespace {

QTextStream out(stdout);

// The subcentres with operations of sequenced items in the period, the busiest first.
QStringList Subcentros(Contexto& c, const QString& ini, const QString& fim)
{
    QStringList r;
    for (auto rs = c.bd().consulta(
             u"SELECT AOPFO_SUBCENTRO, COUNT(*) FROM CPRAOPFO, CPRAOPSF, CPRASQPR WHERE AOPFO_EMPRESA = "_s +
             SqlTexto(c.gEmpresa, 2) + u" AND AOPFO_UNIDADE = "_s + SqlTexto(c.gUnidade, 8) +
             u" AND AOPFO_DATA_INI >= "_s + SqlTexto(ini) + u" AND AOPFO_DATA_INI <= "_s +
             SqlTexto(fim) +
             u" AND AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE"
                            " AND AOPSF_NUM_OP = AOPFO_NUM_OP AND ASQPR_SUBCENTRO = AOPFO_SUBCENTRO"
                            " AND ASQPR_COD_ITEM = AOPSF_COD_ITEM GROUP BY AOPFO_SUBCENTRO ORDER BY 2 DESC, 1"_s);
         !rs.eof(); rs.proximo())
        r << rs.texto(0);
    return r;
}

struct Resultado {
    int linhas = 0, ordens = 0, dias = 0;
    QString assinatura; // every row, to compare the two reads
};

// Every subcentre's simulation from the set-based read of all of them together (the per-row
// mode reads each subcentre with its per-row statements); `simula` false: the read alone.
Resultado Simula(Contexto& c, const QStringList& subcentros, const QString& ini, const QString& fim, ModoLeitura modo,
                 bool simula = true)
{
    Resultado r;
    const double fator = ModEspMPS::FatorPlanejamento(c);
    QVector<ParametrosSimulacao> ps;
    for (const QString& s : subcentros)
        ps.append({s, ini, fim, {}});
    QVector<EntradaSimulacao> entradas;
    if (modo == ModoLeitura::Conjunto)
        entradas = CarregaSimulacoes(c, ps, fator);
    else
        for (const ParametrosSimulacao& p : ps)
            entradas.append(CarregaSimulacao(c, p, fator, modo));
    if (!simula)
        return r;
    QStringList linhas;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const EntradaSimulacao& e = entradas[i];
        const QVector<LinhaSimulacao> ls = SimulaCapacidadeDiaria(e);
        r.ordens += static_cast<int>(e.ordens.size());
        r.dias += static_cast<int>(e.dias.size());
        for (const LinhaSimulacao& l : ls) {
            if (l.data.isEmpty())
                continue;
            ++r.linhas;
            linhas << subcentros[i].trimmed() + QLatin1Char('|') + l.op + QLatin1Char('|') + l.data + QLatin1Char('|') +
                          l.hora + QLatin1Char('|') + QString::number(l.horas, 'f', 4) + QLatin1Char('|') + l.qualificacao +
                          QLatin1Char('|') + QString::number(l.preparoGravado, 'f', 4);
        }
    }
    r.assinatura = linhas.join(QLatin1Char('\n'));
    return r;
}

// The simulation of the subcentres beside its reads alone (the same set-based read, no
// simulation: the lower bound of the work); the per-row reads of the same data must give the
// same rows.
void Mede(Contexto& c, const QString& nome, const QStringList& subcentros, const QString& ini, const QString& fim)
{
    Resultado a, b;
    const bench::Tempo conjunto = bench::Mede(c, [&] { a = Simula(c, subcentros, ini, fim, ModoLeitura::Conjunto); });
    const bench::Tempo leituras = bench::Mede(c, [&] { Simula(c, subcentros, ini, fim, ModoLeitura::Conjunto, false); });
    const bench::Tempo porLinha = bench::Mede(c, [&] { b = Simula(c, subcentros, ini, fim, ModoLeitura::PorLinha); });
    const int n = std::max(1, static_cast<int>(subcentros.size()));
    bench::Linha(out, nome, conjunto, leituras,
                 u"%1 subcentros, %2 dias, %3 ordens, %4 linhas; %5 comandos por subcentro; referência: só "
                                "as leituras; leitura por linha %6 s, %7 comandos, %8"_s
                     .arg(subcentros.size())
                     .arg(a.dias)
                     .arg(a.ordens)
                     .arg(a.linhas)
                     .arg(double(conjunto.comandos) / n, 0, 'f', 1)
                     .arg(porLinha.s, 0, 'f', 3)
                     .arg(porLinha.comandos)
                     .arg(a.assinatura == b.assinatura ? u"mesmas linhas"_s
                                                       : u"LINHAS DIFERENTES"_s));
}

// The rows the window shows before "&Consultar" returns.
constexpr int kPrimeiraTela = 30;

// The time to the first screenful of a reading in steps: `cria(n)` makes it with its rows
// counted into n. Best of three.
template <typename Cria>
bench::Tempo PrimeiraResposta(Contexto& c, Cria cria)
{
    return bench::MelhorDeTres(c, [&] {
        int n = 0;
        auto l = cria(n);
        l->le([&n] { return n >= kPrimeiraTela; });
    });
}

FiltroPlano FiltroExplosao(const QString& de, const QString& ate, const QString& ini, const QString& fim)
{
    FiltroPlano f;
    f.opcao = OpcaoData::Inicio;
    f.dataInicial = ini;
    f.dataFinal = fim;
    f.subcentroInicial = SubcentroFaixa(de);
    f.subcentroFinal = SubcentroFaixa(ate);
    f.status = {true, true, true};
    return f;
}

// The related orders of the plan's orders `ordens` read raw, the cheaper of the two ways that
// give them (best of three each): the related statement of the plan's filter, or the statements
// driven by the orders' keys (kOrdensPorRelacionadas to a statement). `porChaves` tells which one it was.
bench::Tempo RelacionadasCruas(Contexto& c, const FiltroPlano& f, const QStringList& ordens, bool& porChaves)
{
    const bench::Tempo inteira = bench::MelhorDeTres(
        c, [&] { bench::LeTudo(c, SqlRelacionadasExplosao(c, f, SentidoExplosao::Explodido)); });
    const bench::Tempo chaves = bench::MelhorDeTres(c, [&] {
        for (const QString& sql : SqlRelacionadasDasOrdens(c, ordens, SentidoExplosao::Explodido, f.porInicio()))
            bench::LeTudo(c, sql);
    });
    porChaves = chaves.s < inteira.s;
    return porChaves ? chaves : inteira;
}

bench::Tempo Soma(const bench::Tempo& a, const bench::Tempo& b)
{
    return {a.s + b.s, a.comandos + b.comandos, a.cpu >= 0 && b.cpu >= 0 ? a.cpu + b.cpu : -1.0};
}

QString ModoRelacionadas(bool porChaves)
{
    return porChaves ? u"as relacionadas pelas chaves das ordens"_s : u"as relacionadas numa consulta"_s;
}

// The exploded plan of the subcentres from `de` to `ate` over the period as its window makes it
// (in parts of the subcentre range, each with the related orders of its new orders, to the last
// row), and its first screenful, beside the same data read raw as the reference: the plan's
// statement and the related orders the cheaper way (RelacionadasCruas). Best of three runs each.
void MedeExplodido(Contexto& c, const QString& nome, const QString& de, const QString& ate, const QString& ini,
                   const QString& fim)
{
    const FiltroPlano f = FiltroExplosao(de, ate, ini, fim);
    int linhas = 0;
    const bench::Tempo projeto = bench::MelhorDeTres(c, [&] {
        linhas = 0;
        LeituraPlanoExplosao l(c, f, SentidoExplosao::Explodido, [&](const LinhaPlano&) { ++linhas; });
        l.le([] { return false; });
    });
    const bench::Tempo primeira = PrimeiraResposta(c, [&](int& n) {
        return std::make_unique<LeituraPlanoExplosao>(c, f, SentidoExplosao::Explodido, [&n](const LinhaPlano&) { ++n; });
    });
    int registros = 0;
    QStringList ordens;
    const bench::Tempo plano = bench::MelhorDeTres(c, [&] {
        registros = 0;
        ordens.clear();
        for (auto rs = c.bd().consulta(SqlPlanoExplodido(c, f)); !rs.eof(); rs.proximo()) {
            ordens << rs.texto(u"OP"_s);
            ++registros;
        }
    });
    ordens.removeDuplicates();
    bool porChaves = false;
    const bench::Tempo referencia = Soma(plano, RelacionadasCruas(c, f, ordens, porChaves));
    bench::Linha(out, nome, projeto, referencia,
                 u"%1 linhas do plano, %2 linhas da grade, %3 comandos; referência: o plano e %4, só lidos"_s
                     .arg(registros)
                     .arg(linhas)
                     .arg(projeto.comandos)
                     .arg(ModoRelacionadas(porChaves)));
    bench::Linha(out, nome + u", primeira resposta"_s, primeira, {},
                 u"as primeiras %1 linhas da janela"_s.arg(kPrimeiraTela));
}

// The plan by shift of the subcentres from `de` to `ate` as its window makes it (the plan, the
// related orders, each subcentre's capacity read once, every order's walk, the grid rows),
// beside the reads alone: the plan's statement, the capacities of all its subcentres (each read
// once, all in the same statements) and the related orders read raw the cheaper way
// (RelacionadasCruas). Best of three runs each.
void MedeTurnos(Contexto& c, const QString& nome, const QString& de, const QString& ate, const QString& ini,
                const QString& fim)
{
    const FiltroPlano f = FiltroExplosao(de, ate, ini, fim);
    int linhas = 0;
    // As the window reads it: in parts of subcentres, to the last row.
    const bench::Tempo projeto = bench::MelhorDeTres(c, [&] {
        linhas = 0;
        LeituraPlanoTurnos l(c, f, [&](const LinhaPlano&) { ++linhas; });
        l.le([] { return false; });
    });
    const bench::Tempo primeira = PrimeiraResposta(c, [&](int& n) {
        return std::make_unique<LeituraPlanoTurnos>(c, f, [&n](const LinhaPlano&) { ++n; });
    });
    // Every grid row's kind and cells and the totals grid, in one more run outside the times: two builds that give
    // the same signature show the same grid.
    QCryptographicHash grade(QCryptographicHash::Sha1);
    {
        LeituraPlanoTurnos l(c, f, [&](const LinhaPlano& x) {
            grade.addData(QByteArray::number(static_cast<int>(x.tipo)));
            for (const QString& celula : x.celulas) {
                grade.addData(QByteArrayView("|"));
                grade.addData(celula.toUtf8());
            }
            grade.addData(QByteArrayView("\n"));
        });
        l.le([] { return false; });
        for (const QStringList& total : l.plano().linhasTotais(f.status))
            grade.addData(total.join(QLatin1Char('|')).toUtf8());
    }
    int subcentros = 0;
    QStringList ordens;
    const bench::Tempo leituras = bench::MelhorDeTres(c, [&] {
        QHash<QString, QPair<QString, QString>> inicio; // earliest and latest start
        ordens.clear();
        for (auto rs = c.bd().consulta(SqlPlanoExplodido(c, f)); !rs.eof(); rs.proximo()) {
            const QString sub = rs.texto(u"SubCentro"_s);
            const QString d = rs.texto(u"DataIni"_s).trimmed();
            ordens << rs.texto(u"OP"_s);
            auto& [primeiro, ultimo] = inicio[sub];
            if (primeiro.isEmpty() || d < primeiro)
                primeiro = d;
            ultimo = std::max(ultimo, d);
        }
        // The same days as the window reads: to a month past the period or the latest start,
        // every subcentre's in the same statements.
        QHash<QString, QPair<QString, QString>> periodos;
        for (auto i = inicio.cbegin(); i != inicio.cend(); ++i) {
            const QDate ate = QDate::fromString(std::max(i.value().second, f.dataFinal), u"yyyyMMdd"_s);
            periodos.insert(i.key(), {i.value().first, ate.addDays(31).toString(u"yyyyMMdd"_s)});
        }
        (void)CarregaCapacidadesTurnos(c, periodos);
        subcentros = static_cast<int>(inicio.size());
    });
    ordens.removeDuplicates();
    bool porChaves = false;
    const bench::Tempo referencia = Soma(leituras, RelacionadasCruas(c, f, ordens, porChaves));
    bench::Linha(out, nome, projeto, referencia,
                 u"%1 subcentros, %2 linhas da grade, assinatura %3, %4 comandos; referência: as mesmas "
                                "leituras sem os passeios (o plano, %5, a capacidade de cada subcentro)"_s
                     .arg(subcentros)
                     .arg(linhas)
                     .arg(QString::fromLatin1(grade.result().toHex().left(12)))
                     .arg(projeto.comandos)
                     .arg(ModoRelacionadas(porChaves)));
    bench::Linha(out, nome + u", primeira resposta"_s, primeira, {},
                 u"as primeiras %1 linhas da janela"_s.arg(kPrimeiraTela));
}

// The plan by day of the subcentres from `de` to `ate` over the period as its window makes it
// (the plan, each subcentre's simulation, the child orders of its placed orders, the windows of
// the days the setup clock looks at, the layout), beside the same data read the plain way: the
// plan read raw, every subcentre's simulation input and, where an order has a setup, its windows
// of the period, the child
// orders of every order of the plan, the subcentres' descriptions at once and each
// qualification's once. Best of three each.
void MedeDiario(Contexto& c, const QString& nome, const QString& de, const QString& ate, const QString& ini,
                const QString& fim)
{
    const FiltroPlano f = FiltroExplosao(de, ate, ini, fim);
    int linhas = 0;
    // As the window reads it: in parts of subcentres, to the last row.
    const bench::Tempo projeto = bench::MelhorDeTres(c, [&] {
        linhas = 0;
        LeituraPlanoDiario l(c, f, [&](const LinhaDiario&) { ++linhas; }, PartesPlanoDiario(c, f));
        l.le([] { return false; });
    });
    const bench::Tempo primeira = PrimeiraResposta(c, [&](int& n) {
        return std::make_unique<LeituraPlanoDiario>(c, f, [&n](const LinhaDiario&) { ++n; }, PartesPlanoDiario(c, f));
    });
    int subcentros = 0;
    const bench::Tempo referencia = bench::MelhorDeTres(c, [&] {
        QVector<QPair<QString, QString>> primeiros;
        FiltroPlano semInicio = f;
        semInicio.dataInicial.clear();
        for (auto rs = c.bd().consulta(SqlPlanoExplodido(c, semInicio)); !rs.eof(); rs.proximo()) {
            const QString sub = rs.texto(u"SubCentro"_s);
            if (primeiros.isEmpty() || primeiros.last().first != sub)
                primeiros.append({sub, rs.texto(u"DataIni"_s).trimmed()});
        }
        const double fator = ModEspMPS::FatorPlanejamento(c);
        QStringList ordens;
        QSet<QString> qualificacoes;
        const QString ate = QDate::fromString(f.dataFinal, u"yyyyMMdd"_s).addDays(1).toString(u"yyyyMMdd"_s);
        for (const auto& [sub, inicio] : primeiros) {
            const EntradaSimulacao e = CarregaSimulacao(c, {sub, inicio, f.dataFinal, f.status}, fator);
            bool preparo = !e.setups.isEmpty();
            for (const OrdemSimulacao& o : e.ordens) {
                ordens << o.op;
                qualificacoes.insert(o.qualificacao);
                preparo = preparo || o.preparo > 0;
            }
            for (const SetupTroca& s : e.setups)
                qualificacoes.insert(s.qualificacao);
            // The windows of the period the setup clock looks at, where an order has a setup.
            if (preparo)
                (void)JanelasDoPeriodo(c, sub, std::max(f.dataInicial, inicio), ate, f.dataFinal.left(4).toInt());
        }
        // The child orders of every order, the descriptions of the subcentres and of the
        // qualifications, each read once.
        ordens.removeDuplicates();
        (void)FilhasDasOrdens(c, ordens, f.porInicio());
        (void)DescricoesSubcentros(c, f.subcentroInicial, f.subcentroFinal);
        for (const QString& q : qualificacoes)
            (void)ModEspMPS::DescricaoQualificacao(c, q);
        subcentros = static_cast<int>(primeiros.size());
    });
    bench::Linha(out, nome, projeto, referencia,
                 u"%1 subcentros, %2 linhas da grade, %3 comandos; referência: o plano lido, a entrada da "
                                "simulação, as janelas do período de cada subcentro, as ordens filhas e as descrições"_s
                     .arg(subcentros)
                     .arg(linhas)
                     .arg(projeto.comandos));
    bench::Linha(out, nome + u", primeira resposta"_s, primeira, {},
                 u"as primeiras %1 linhas da janela"_s.arg(kPrimeiraTela));
}

// The weekly programme of the plan by day of the subcentres from `de` to `ate`: the daily rows
// made once, then the programme printed to a PDF as its button does it (the calendar's weeks
// and the orders' observations read once, a page per subcentre and week). Reference: the same
// text drawn on a report of the same letter line by line, with no reads: the lower bound of
// printing those rows.
void MedeSemanal(Contexto& c, const QString& nome, const QString& de, const QString& ate, const QString& ini,
                 const QString& fim, const QString& pasta)
{
    const FiltroPlano f = FiltroExplosao(de, ate, ini, fim);
    QVector<LinhaDiario> grade;
    ConsultaPlanoDiario(c, f, [&](const LinhaDiario& l) { grade.append(l); });
    plat::defineRespondedorImpressao([pasta](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = QDir(pasta).filePath(u"semanal.pdf"_s);
        return true;
    });
    QString texto;
    Relatorio::defineGravador([&texto](const QString& t) { texto = t; });
    const bench::Tempo projeto = bench::MelhorDeTres(c, [&] {
        EntradaSemanal e;
        e.linhas = grade;
        const DiasOrdensSemanal d = DiasOrdensDaGrade(e);
        e.semanas = LeSemanasCalendario(c, d.primeiroDia, d.ultimoDia);
        e.observacoes = ObservacoesOP(c, d.ordens);
        e.codigoEmpresa = c.gNomeEmpresa;
        Relatorio r(c);
        if (!r.inicia(plat::Paisagem))
            return;
        ImprimeProgramaSemanal(r, e);
        r.fim();
    });
    Relatorio::defineGravador({});
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const int paginas = static_cast<int>(linhas.filter(u"=== PÁGINA "_s).size());
    const bench::Tempo referencia = bench::MelhorDeTres(c, [&] {
        Relatorio r(c);
        if (!r.inicia(plat::Paisagem))
            return;
        r.defineLetra(kPontosSemanal, kColunasSemanal);
        for (const QString& l : linhas) {
            if (l.startsWith(u"=== PÁGINA "_s)) {
                r.novaPagina();
                continue;
            }
            r.escreve(0, l);
            r.proximaLinha();
        }
        r.fim();
    });
    bench::Linha(out, nome, projeto, referencia,
                 u"%1 linhas da grade, %2 páginas, %3 comandos; referência: o mesmo texto desenhado linha a "
                                "linha, sem leituras"_s
                     .arg(grade.size())
                     .arg(paginas)
                     .arg(projeto.comandos));
}

} // namespace

int main(int argc, char** argv)
{
    // The weekly programme prints; without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a simulação diária de capacidade dos subcentros."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    bench::OpcaoPostgresql(p);
    p.addOption({u"mes"_s, u"Mês MMYYYY (padrão: o mês com mais inícios de operação da planta)."_s,
                 u"mes"_s});
    p.addOption({u"empresa"_s, u"Empresa (padrão: a do parâmetro do sistema)."_s, u"e"_s});
    p.addOption({u"unidade"_s, u"Unidade (padrão: a do parâmetro do sistema)."_s, u"u"_s});
    p.addOption({u"diario"_s, u"Só o plano diário e o programa semanal do subcentro mais ocupado, "
                                                          "um mês."_s});
    p.addOption({u"semana"_s, u"Só o plano diário de todos os subcentros e do mais ocupado, "
                                                          "a primeira semana do mês."_s});
    p.addOption({u"turnos"_s, u"Só o plano por turnos de todos os subcentros e do mais ocupado, "
                                                          "um mês."_s});
    p.addOption({u"explodido"_s, u"Só o plano explodido de todos os subcentros e do mais "
                                                             "ocupado, um mês."_s});
    p.process(app);
    QTextStream err(stderr);
    const QString planta = bench::PlantaInformada(p, err);
    if (planta.isEmpty())
        return 2;
    plat::defineRespondedor([&](const plat::PedidoMensagem& m) {
        err << "mensagem: " << m.texto << "\n";
        return m.padrao;
    });
    QTemporaryDir dir;
    const QString banco = bench::CopiaDeTrabalho(planta, dir.path(), u"simulacao.db"_s, err);
    if (banco.isEmpty())
        return 1;
    try {
        Contexto c;
        bench::Abre(c, banco, p.value(u"empresa"_s), p.value(u"unidade"_s), false);
        c.programa.codigoAplicacao = u"QORSFC"_s;
        QDate mes;
        if (p.isSet(u"mes"_s)) {
            mes = QDate::fromString(u"01"_s + p.value(u"mes"_s), u"ddMMyyyy"_s);
        } else {
            // The month with the most operation starts: the last one's month may hold only a
            // few operations of unsequenced items, and the simulation then measures nothing.
            auto rs = c.bd().consulta(u"SELECT SUBSTR(AOPFO_DATA_INI, 1, 6), COUNT(*) FROM CPRAOPFO WHERE AOPFO_EMPRESA = "_s +
                                      SqlTexto(c.gEmpresa, 2) +
                                      u" AND AOPFO_DATA_INI > '00000000' GROUP BY SUBSTR(AOPFO_DATA_INI, 1, 6)"
                                                     " ORDER BY 2 DESC, 1"_s);
            mes = rs.eof() ? QDate()
                           : QDate::fromString(rs.texto(0).trimmed() + u"01"_s, u"yyyyMMdd"_s);
        }
        if (!mes.isValid()) {
            err << "Mês inválido\n";
            return 2;
        }
        const QString ini = mes.toString(u"yyyyMMdd"_s);
        const QString fim = mes.addMonths(1).addDays(-1).toString(u"yyyyMMdd"_s);
        const QString anoIni = QString::number(mes.year()) + u"0101"_s;
        const QString anoFim = QString::number(mes.year()) + u"1231"_s;
        const QStringList doMes = Subcentros(c, ini, fim);
        const QStringList doAno = Subcentros(c, anoIni, anoFim);
        out << "banco " << c.gTipoBanco << ", empresa " << c.gEmpresa << ", unidade " << c.gUnidade.trimmed() << ", mês "
            << mes.toString(u"MM/yyyy"_s) << ", " << doMes.size() << " subcentros com ordens no mês"
            << ", o mais ocupado no ano: " << (doAno.isEmpty() ? QString() : doAno.first().trimmed()) << "\n";
        const QString semana = mes.addDays(6).toString(u"yyyyMMdd"_s);
        // A plan over every subcentre, then over the busiest one, for the same period.
        using Medida = void (*)(Contexto&, const QString&, const QString&, const QString&, const QString&, const QString&);
        const auto todosEOMaisOcupado = [&](Medida mede, const QString& plano, const QString& periodo, const QString& ate) {
            mede(c, plano + u" de todos os subcentros, "_s + periodo, QString(), kSubcentroFinal, ini, ate);
            if (!doMes.isEmpty())
                mede(c, plano + u" do subcentro mais ocupado, "_s + periodo, doMes.first(), doMes.first(), ini, ate);
        };
        const auto diarioSemana = [&] {
            todosEOMaisOcupado(MedeDiario, u"plano explodido diário (3.3.3.5)"_s, u"uma semana"_s, semana);
        };
        if (p.isSet(u"semana"_s)) {
            diarioSemana();
            return 0;
        }
        const auto turnos = [&] {
            todosEOMaisOcupado(MedeTurnos, u"plano explodido por turnos (3.3.3.4)"_s, u"um mês"_s, fim);
        };
        if (p.isSet(u"turnos"_s)) {
            turnos();
            return 0;
        }
        const auto explodido = [&] {
            todosEOMaisOcupado(MedeExplodido, u"plano explodido (3.3.3.3)"_s, u"um mês"_s, fim);
        };
        if (p.isSet(u"explodido"_s)) {
            explodido();
            return 0;
        }
        // The plan by day over a month and its weekly programme, for the busiest subcentre (over
        // every subcentre a month of simulations outlasts the bench).
        if (!doMes.isEmpty()) {
            MedeDiario(c, u"plano explodido diário (3.3.3.5) do subcentro mais ocupado, um mês"_s, doMes.first(),
                       doMes.first(), ini, fim);
            MedeSemanal(c, u"programa semanal (3.3.3.5) do subcentro mais ocupado, um mês"_s, doMes.first(),
                        doMes.first(), ini, fim, dir.path());
        }
        if (p.isSet(u"diario"_s))
            return 0;
        Mede(c, u"simulação diária de todos os subcentros, um mês"_s, doMes, ini, fim);
        if (!doAno.isEmpty())
            Mede(c, u"simulação diária do subcentro mais ocupado, um ano"_s, {doAno.first()}, anoIni, anoFim);
        explodido();
        turnos();
        diarioSemana();
    } catch (const std::exception& e) {
        err << "erro: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
