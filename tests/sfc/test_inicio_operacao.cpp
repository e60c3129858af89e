// The start of an operation and of a subcentre's orders: the date and hour checks of the three
// forms, the change with the orders that depend on the moved one, the range change, and the
// limit rows the programming rests on (adequacy of new orders and recalculation).

#include "PlantaOrdens.h"

#include "common/base/Sql.h"
#include "platform/Db.h"
#include "common/quadro/CamposConsulta.h"
#include "sfc/manutencao/AlteracaoDatas.h"
#include "sfc/manutencao/InicioOperacao.h"
#include "sfc/manutencao/frmMovSFCAnO.h"
#include "sfc/manutencao/frmMovSFCOpfA.h"
#include "common/quadro/Grade.h"
#include <QCheckBox>
#include "sfc/programacao/Adequacao.h"
#include "sfc/programacao/frmMovSFCCop.h"
#include "sfc/programacao/frmMovSFCOpfo.h"
#include "platform/Mensagens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace qor;
using namespace qor::teste;
namespace I = qor::InicioOP;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
QString D(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

// The first production day (Monday to Friday) at or after the date.
QDate Util(QDate d)
{
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

// A calendar around today; order 401 PROD-A (sequenced on SB1) starts on a Thursday at least
// ten days ahead at 06:00 with three one-hour operations (0010 SB1, 0020 SB2, 0030 SB1) laid
// end to end and their limits; 402 (COMP-X) was generated in its run and 403 (COMP-Y, one
// operation) hangs under its event.
struct PlantaInicio {
    explicit PlantaInicio(BancoTeste& b) : b(b), p(b)
    {
        hoje = QDate::currentDate();
        p.sfc().calendario(hoje.addDays(-40), hoje.addDays(120));
        inicio = hoje.addDays(10);
        while (inicio.dayOfWeek() != 4)
            inicio = inicio.addDays(1);
        for (const char* i : {"PROD-A", "PROD-B", "COMP-X", "COMP-Y"})
            p.sfc().item(S(i), S(i));
        p.sfc().sequencia(S("SB1"), S("PROD-A"), S("001"));
        p.sfc().sequencia(S("SB1"), S("PROD-B"), S("002"));
        const QByteArray a = D(inicio).toLatin1();
        p.ordem({"0000000401", "PROD-A", a.constData()});
        p.ordem({"0000000402", "COMP-X", a.constData()});
        p.ordem({"0000000403", "COMP-Y", a.constData()});
        p.geracao("0000000401", "PROD-A", "PROD-A", "0000000401");
        p.geracao("0000000401", "PROD-A", "COMP-X", "0000000402");
        p.evento("E1", "0", "PROD-A", "0000000401");
        p.evento("E2", "E1", "COMP-Y", "0000000403");
        operacoes("0000000401", {{"0010", "SB1"}, {"0020", "SB2"}, {"0030", "SB1"}});
        operacoes("0000000403", {{"0010", "SB2"}});
    }

    // One-hour operations from the order's start at 06:00, each limited by the one before.
    void operacoes(const char* op, std::initializer_list<std::pair<const char*, const char*>> lista, bool limites = true)
    {
        int minuto = 6 * 60;
        QString limData = S("00000000"), limHora = S("0000000000");
        for (const auto& [oper, sub] : lista) {
            const QString hora = QString::number(minuto / 60).rightJustified(2, QLatin1Char('0')) +
                                 QString::number(minuto % 60).rightJustified(2, QLatin1Char('0')) + S("000000");
            p.sfc().operacao(S(op), S(oper), S(sub), D(inicio), hora, 1, 0, 1);
            if (limites)
                p.sfc().limite(S(op), S(oper), limData, limHora);
            limData = D(inicio);
            limHora = hora;
            minuto += 61;
        }
    }

    QString inicioOperacao(const char* op, const char* oper)
    {
        return b.valor(S("SELECT AOPFO_DATA_INI || AOPFO_HORA_INI FROM CPRAOPFO WHERE AOPFO_NUM_OP = ") + SqlTexto(S(op)) +
                       S(" AND AOPFO_OPERACAO = ") + SqlTexto(S(oper)))
            .toString()
            .trimmed();
    }
    QString limite(const char* op, const char* oper)
    {
        return b.valor(S("SELECT DATALIMITE || HORALIMITE FROM INFOOPFO WHERE OP = ") + SqlTexto(S(op)) +
                       S(" AND OPERACAO = ") + SqlTexto(S(oper)))
            .toString()
            .trimmed();
    }

    BancoTeste& b;
    PlantaOrdens p;
    QDate hoje, inicio;
};

} // namespace

TEST(InicioOperacao, DatasPorPrazoELimites)
{
    BancoTeste b;
    PlantaInicio pi(b);
    const QDate sabado = pi.inicio.addDays(2);
    const QString hoje = D(pi.hoje);
    const QString vazio;
    struct Caso {
        QDate data;
        QString amanha, hoje; // detail form of the programming; maintenance and range
    } casos[] = {
        {pi.hoje.addDays(-1), I::kMsgForaPeriodo, I::kMsgDataPassado},
        {pi.hoje, I::kMsgForaPeriodo, pi.hoje.dayOfWeek() <= 5 ? vazio : I::kMsgImprodutiva},
        {Util(pi.hoje.addDays(1)), vazio, vazio},
        {sabado, I::kMsgImprodutiva, I::kMsgImprodutiva},
        {pi.hoje.addDays(400), I::kMsgImprodutiva, I::kMsgImprodutiva}, // no calendar row
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(I::ChecaNovaData(b.ctx(), D(k.data), hoje, I::Prazo::AmanhaEmDiante), k.amanha) << D(k.data).toStdString();
        EXPECT_EQ(I::ChecaNovaData(b.ctx(), D(k.data), hoje, I::Prazo::HojeEmDiante), k.hoje) << D(k.data).toStdString();
    }

    // Limits: 0020 may start from 0010's start (06:00), 0030 from 0020's (07:01); 403's single
    // operation is the first one (zero), 402 has no limit rows.
    const QString dia = D(pi.inicio);
    struct Limite {
        const char* op;
        const char* oper;
        QString inicio, operacao, programacao;
    } limites[] = {
        {"0000000401", "0020", I::ChaveInicio(dia, S("0600")), vazio, vazio},           // equal to its limit
        {"0000000401", "0020", I::ChaveInicio(dia, S("0559")), I::kMsgLimiteMaior, vazio}, // a minute before; the others' earliest is zero
        {"0000000401", "0030", I::ChaveInicio(dia, S("0700")), I::kMsgLimiteMaior, vazio},
        {"0000000401", "0010", I::ChaveInicio(D(pi.hoje), S("0000")), vazio, I::kMsgLimiteMaior}, // the others start later
        {"0000000402", "0010", I::ChaveInicio(dia, S("0800")), I::kMsgSemLimite, I::kMsgSemLimite},
        {"0000000403", "0010", I::ChaveInicio(dia, S("0000")), vazio, vazio},
    };
    for (const Limite& l : limites) {
        EXPECT_EQ(I::ChecaLimiteOperacao(b.ctx(), S(l.op), S(l.oper), l.inicio), l.operacao) << l.op << " " << l.oper;
        EXPECT_EQ(I::ChecaLimitesProgramacao(b.ctx(), S(l.op), S(l.oper), l.inicio), l.programacao) << l.op << " " << l.oper;
    }
}

TEST(InicioOperacao, HorasDigitadas)
{
    const struct {
        const char* texto;
        const char* hora;
    } casos[] = {{"830", "0830"}, {"08:30", "0830"}, {"2359", "2359"}, {"0", "0000"}, {"2400", ""},
                 {"0875", ""},    {"", ""},           {"12a0", ""},    {"12345", ""}};
    for (const auto& k : casos)
        EXPECT_EQ(I::HoraDigitada(S(k.texto)), S(k.hora)) << k.texto;
}

TEST(InicioOperacao, DepoisDoInicioMoveSoAsOperacoesAntesMoveAOrdemEOsDependentes)
{
    BancoTeste b;
    PlantaInicio pi(b);
    PlantaOrdens& p = pi.p;
    const QString dia = D(pi.inicio);
    const QString segunda = D(pi.inicio.addDays(-3));

    // Later than the order's start: 0020 and what follows it; the order and its dependants stay.
    const QString sexta = D(pi.inicio.addDays(1));
    EXPECT_EQ(I::AlteraInicioOperacao(b.ctx(), S("0000000401"), S("0020"), S("PROD-A"), sexta, S("0800")), I::Desfecho::Alterada);
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0010"), dia + S("0600000000"));
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0020"), sexta + S("0800000000"));
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0030"), sexta + S("0901000000"));
    EXPECT_EQ(pi.limite("0000000401", "0030"), sexta + S("0800000000"));
    EXPECT_EQ(p.campo("0000000401", "AOPSF_DATA_INI"), dia);
    EXPECT_EQ(p.campo("0000000401", "AOPSF_HORA_INI"), S("0600000000"));
    for (const char* op : {"0000000402", "0000000403"})
        EXPECT_EQ(p.campo(op, "AOPSF_DATA_INI"), dia) << op;

    // Three days before it (Thursday to Monday): the order's start, hour and need date, and its
    // derived and network orders by -3 days with their operations.
    EXPECT_EQ(I::AlteraInicioOperacao(b.ctx(), S("0000000401"), S("0010"), S("PROD-A"), segunda, S("0700")), I::Desfecho::Alterada);
    EXPECT_EQ(p.campo("0000000401", "AOPSF_DATA_INI"), segunda);
    EXPECT_EQ(p.campo("0000000401", "AOPSF_HORA_INI"), S("0700000000"));
    EXPECT_EQ(p.campo("0000000401", "AOPSF_DATA_NEC"), segunda);
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0010"), segunda + S("0700000000"));
    for (const char* op : {"0000000402", "0000000403"})
        EXPECT_EQ(p.campo(op, "AOPSF_DATA_INI"), segunda) << op;
    EXPECT_EQ(pi.inicioOperacao("0000000403", "0010").left(8), segunda);
    EXPECT_TRUE(b.ctx().falhas.vazia());

    // An order whose start is no date: nothing written.
    b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_INI = '00000000' WHERE AOPSF_NUM_OP = '0000000401'"));
    EXPECT_EQ(I::AlteraInicioOperacao(b.ctx(), S("0000000401"), S("0010"), S("PROD-A"), dia, S("0600")), I::Desfecho::NadaEscrito);
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0010"), segunda + S("0700000000"));
}

TEST(InicioOperacao, FalhaNumDependenteDesfazAOrdemInteira)
{
    BancoTeste b;
    PlantaInicio pi(b);
    // The write of 403's operation fails: 401 keeps its start, its operations and 402 theirs.
    b.recusa(S("RECUSA403"), S("CPRAOPFO"), S("UPDATE"), S("NEW.AOPFO_NUM_OP = '0000000403'"));
    const QString segunda = D(pi.inicio.addDays(-3));
    EXPECT_THROW((void)I::AlteraInicioOperacao(b.ctx(), S("0000000401"), S("0010"), S("PROD-A"), segunda, S("0700")),
                 plat::Erro);
    EXPECT_EQ(pi.p.campo("0000000401", "AOPSF_DATA_INI"), D(pi.inicio));
    EXPECT_EQ(pi.p.campo("0000000402", "AOPSF_DATA_INI"), D(pi.inicio));
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0010"), D(pi.inicio) + S("0600000000"));
}

TEST(InicioOperacao, AlteracaoNaFOComESemProgramacao)
{
    BancoTeste b;
    PlantaInicio pi(b);
    const QString dia = D(pi.inicio), sexta = D(pi.inicio.addDays(1));
    // Kept programming: the later operations follow.
    EXPECT_EQ(I::AlteraInicioFO(b.ctx(), S("0000000401"), S("0010"), S("00"), dia, S("0630"), true), I::Desfecho::Alterada);
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0020"), dia + S("0731000000"));
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0030"), dia + S("0832000000"));
    // Taken out of the programming: only the chosen operation moves.
    EXPECT_TRUE(I::TemProgramacao(b.ctx(), S("0000000401")));
    EXPECT_TRUE(I::ExcluiProgramacao(b.ctx(), S("0000000401")));
    EXPECT_FALSE(I::TemProgramacao(b.ctx(), S("0000000401")));
    EXPECT_EQ(I::AlteraInicioFO(b.ctx(), S("0000000401"), S("0010"), S("00"), sexta, S("1000"), false), I::Desfecho::Alterada);
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0010"), sexta + S("1000000000"));
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0030"), dia + S("0832000000"));
    // A released order keeps its later operations: the rescheduling leaves orders in process alone.
    b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '20260101' WHERE AOPSF_NUM_OP = '0000000403'"));
    EXPECT_EQ(I::AlteraInicioFO(b.ctx(), S("0000000403"), S("0010"), S("00"), sexta, S("1100"), true), I::Desfecho::Alterada);
    EXPECT_EQ(pi.inicioOperacao("0000000403", "0010"), sexta + S("1100000000"));
    // No such operation row: nothing written.
    EXPECT_EQ(I::AlteraInicioFO(b.ctx(), S("0000000401"), S("0040"), S("00"), dia, S("0600"), true), I::Desfecho::NadaEscrito);
}

TEST(InicioOperacao, FaixaDoSubcentro)
{
    BancoTeste b;
    PlantaInicio pi(b);
    PlantaOrdens& p = pi.p;
    // 404 PROD-B: sequenced on SB1, its only operation on SB2 (left out); 405 PROD-A without a
    // start date, its derived 406.
    const QByteArray a = D(pi.inicio).toLatin1();
    p.ordem({"0000000404", "PROD-B", a.constData()});
    pi.operacoes("0000000404", {{"0010", "SB2"}});
    p.ordem({"0000000405", "PROD-A", "00000000", "00000000", "ESTOQUE", "00000000", "00000000", "00000000", 10, 0, "0000000000"});
    p.ordem({"0000000406", "COMP-X", a.constData()});
    p.geracao("0000000405", "PROD-A", "COMP-X", "0000000406");
    pi.operacoes("0000000405", {{"0010", "SB1"}});

    const QDate nova = pi.inicio.addDays(4); // Monday after
    I::FaixaSubcentro f{Pad(S("SB1"), 15), S("00000000"), D(pi.inicio), D(nova)};
    const I::ResultadoFaixa r = I::AlteraFaixaSubcentro(b.ctx(), f);
    EXPECT_EQ(r.encontradas, 2); // 401 and 405
    EXPECT_EQ(r.movidas, 2);
    EXPECT_FALSE(r.falha);
    EXPECT_EQ(p.campo("0000000404", "AOPSF_DATA_INI"), D(pi.inicio));
    // 401: the new date at its own hour; the operations from there; its dependants by four days
    // (402 and 403 land on the Monday too).
    EXPECT_EQ(p.campo("0000000401", "AOPSF_DATA_INI"), D(nova));
    EXPECT_EQ(p.campo("0000000401", "AOPSF_HORA_INI"), S("0600000000"));
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0010"), D(nova) + S("0600000000"));
    for (const char* op : {"0000000402", "0000000403"})
        EXPECT_EQ(p.campo(op, "AOPSF_DATA_INI"), D(nova)) << op;
    // 405: the new date, operations from midnight, its derived order where it was.
    EXPECT_EQ(p.campo("0000000405", "AOPSF_DATA_INI"), D(nova));
    EXPECT_EQ(pi.inicioOperacao("0000000405", "0010"), D(nova) + S("0000000000"));
    EXPECT_EQ(p.campo("0000000406", "AOPSF_DATA_INI"), D(pi.inicio));
    EXPECT_TRUE(b.ctx().falhas.vazia());
}

namespace {

// Plants on top of PlantaInicio's (401 in the range, 402 generated in its run, 403 under its
// event), for the range of SB1 up to 401's start.
struct PlantaDaFaixa {
    const char* nome;
    void (*monta)(PlantaInicio&);
};

// 404 (PROD-A) in the range with 402 generated in its run too and 403 under its event; 402
// itself in the range (COMP-X sequenced on SB1, an operation there); 403 starts on the Friday,
// so a shift of a day puts it on the Saturday (back to the Friday).
void DependentesDeDuasOrdens(PlantaInicio& pi)
{
    PlantaOrdens& p = pi.p;
    const QByteArray a = D(pi.inicio).toLatin1();
    p.ordem({"0000000404", "PROD-A", a.constData()});
    pi.operacoes("0000000404", {{"0010", "SB1"}, {"0020", "SB2"}});
    p.geracao("0000000404", "PROD-A", "COMP-X", "0000000402");
    p.evento("E3", "0", "PROD-A", "0000000404");
    p.evento("E4", "E3", "COMP-Y", "0000000403");
    p.sfc().sequencia(S("SB1"), S("COMP-X"), S("003"));
    pi.operacoes("0000000402", {{"0010", "SB1"}, {"0020", "SB2"}});
    pi.b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_INI = ") + SqlTexto(D(pi.inicio.addDays(1))) +
                      S(" WHERE AOPSF_NUM_OP = '0000000403'"));
    p.ciclo("COMP-X", 4);
}

const PlantaDaFaixa kPlantasDaFaixa[] = {
    {"derivada e rede", [](PlantaInicio&) {}},
    {"operações sobre dias sem produção e ciclos",
     [](PlantaInicio& pi) {
         // Twenty hours each: 401's three run from Thursday over the weekend, 403's into Friday
         // night; need dates from the items' cycles.
         pi.b.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_PREPARACAO = 20"));
         pi.p.ciclo("PROD-A", 3);
         pi.p.ciclo("COMP-X", 2);
         pi.p.ciclo("COMP-Y", 6);
     }},
    {"derivada também na rede", [](PlantaInicio& pi) { pi.p.evento("E7", "E1", "COMP-X", "0000000402"); }},
    {"dependentes de duas ordens da faixa, um deles nela", DependentesDeDuasOrdens},
    {"dependente levado para antes do primeiro limite na segunda vez",
     [](PlantaInicio& pi) {
         // As above, 402's first operation limited to five days before the start: going back,
         // its second shift from 404 lays it before the limit (nothing laid), while the shift
         // before it from 401 and its own move laid it.
         DependentesDeDuasOrdens(pi);
         pi.b.bd().executa(S("UPDATE INFOOPFO SET DATALIMITE = ") + SqlTexto(D(pi.inicio.addDays(-5))) +
                           S(" WHERE OP = '0000000402' AND OPERACAO = '0010'"));
     }},
    {"dependente de horas negativas movido duas vezes",
     [](PlantaInicio& pi) {
         // As above, 402 made more than asked (its operations' hours below zero, each laid
         // before the one it follows) and starting on the Friday: shifted to a Tuesday, its
         // second operation lands on the Monday, so the second laying finds them in the order
         // the first one left.
         DependentesDeDuasOrdens(pi);
         pi.b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_QTD_FABRICAD = 20, AOPSF_DATA_INI = ") +
                           SqlTexto(D(pi.inicio.addDays(1))) + S(" WHERE AOPSF_NUM_OP = '0000000402'"));
         pi.b.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_EXECUCAO = 1, AOPFO_PREPARACAO = 0 WHERE AOPFO_NUM_OP = '0000000402'"));
     }},
    {"ordem sem data e dependente fechada",
     [](PlantaInicio& pi) {
         // 405 (PROD-A) without a start date, 406 generated in its run; 402 released (stays).
         PlantaOrdens& p = pi.p;
         p.ordem({"0000000405", "PROD-A", "00000000", "00000000", "ESTOQUE", "00000000", "00000000", "00000000", 10, 0,
                  "0000000000"});
         p.ordem({"0000000406", "COMP-X", D(pi.inicio).toLatin1().constData()});
         p.geracao("0000000405", "PROD-A", "COMP-X", "0000000406");
         pi.operacoes("0000000405", {{"0010", "SB1"}});
         pi.b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '20260101' WHERE AOPSF_NUM_OP = '0000000402'"));
     }},
};

} // namespace

// The range written in units leaves the rows a transaction per order leaves (MoveOrdemDaFaixa in
// the range's order, each step reading what it looks up), forward and back, on each plant: in
// one unit, and in units of two orders, which puts the two parents of an order moved twice in
// different units.
TEST(InicioOperacao, FaixaEmUnidadesGravaAsLinhasDeUmaTransacaoPorOrdem)
{
    const auto altera = [](const PlantaDaFaixa& planta, bool porOrdem, int porUnidade = 0) {
        BancoTeste b;
        PlantaInicio pi(b);
        planta.monta(pi);
        // Forward to the Monday after, back to the Monday before, forward to the Friday: each
        // change over the orders the one before moved.
        std::vector<std::pair<int, QStringList>> passos;
        QDate ate = pi.inicio;
        for (const int dias : {4, -3, 1}) {
            const I::FaixaSubcentro f{Pad(S("SB1"), 15), S("00000000"), D(ate), D(pi.inicio.addDays(dias))};
            ate = pi.inicio.addDays(dias);
            int movidas = 0;
            if (porOrdem) {
                std::vector<QStringList> ordens;
                for (auto rs = b.bd().consulta(I::SqlOrdensDaFaixa(b.ctx(), f)); !rs.eof(); rs.proximo())
                    ordens.push_back({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3)});
                for (const QStringList& o : ordens)
                    movidas += I::MoveOrdemDaFaixa(b.ctx(), f, o[0], o[1], o[2], o[3]) == I::Desfecho::Alterada ? 1 : 0;
            } else {
                const I::ResultadoFaixa r = I::AlteraFaixaSubcentro(b.ctx(), f, porUnidade);
                EXPECT_FALSE(r.falha);
                movidas = r.movidas;
            }
            passos.emplace_back(movidas, pi.p.linhasDasDatas());
        }
        EXPECT_TRUE(b.ctx().falhas.vazia()) << planta.nome;
        return passos;
    };
    for (const PlantaDaFaixa& planta : kPlantasDaFaixa) {
        const auto porOrdem = altera(planta, true);
        for (const int porUnidade : {0, 2}) {
            const auto emUnidades = altera(planta, false, porUnidade);
            for (size_t i = 0; i < porOrdem.size(); ++i) {
                EXPECT_GE(porOrdem[i].first, 1) << planta.nome << " " << i;
                EXPECT_EQ(emUnidades[i].first, porOrdem[i].first) << planta.nome << " " << porUnidade << " " << i;
                EXPECT_EQ(emUnidades[i].second.join(QLatin1Char('\n')), porOrdem[i].second.join(QLatin1Char('\n')))
                    << planta.nome << " " << porUnidade << " " << i;
            }
        }
    }
}

// An order both generated in the run of the moved order and under its event in the network is
// shifted once by the days, through every path that moves an order with its dependants: 409
// (PROD-A, SB1) starts on the Wednesday before 401, 410 (COMP-X) on the Monday after, reached
// both ways from 409. Two days back puts 410 on the Saturday, back to the Friday (shifted twice:
// the Wednesday); two days on, on the Wednesday (twice: the Friday).
TEST(InicioOperacao, DependentePelosDoisCaminhosDeslocadoUmaVez)
{
    namespace M = qor::ManutencaoOP;
    enum class Caminho { Operacao, FaixaSubcentro, OrdemDaFaixa, MoveOP, FaixaDaLista };
    const struct {
        const char* nome;
        Caminho caminho;
        std::initializer_list<int> dias; // a start later than the order's moves only its operations
    } caminhos[] = {
        {"início da operação", Caminho::Operacao, {-2}},
        {"faixa do subcentro em unidades", Caminho::FaixaSubcentro, {-2, 2}},
        {"faixa do subcentro uma ordem por vez", Caminho::OrdemDaFaixa, {-2, 2}},
        {"ordem da lista", Caminho::MoveOP, {-2, 2}},
        {"faixa da lista em unidades", Caminho::FaixaDaLista, {-2, 2}},
    };
    for (const auto& k : caminhos)
        for (const int dias : k.dias) {
            BancoTeste b;
            PlantaInicio pi(b);
            PlantaOrdens& p = pi.p;
            const QDate quarta = pi.inicio.addDays(-1), segunda = pi.inicio.addDays(4);
            p.ordem({"0000000409", "PROD-A", D(quarta).toLatin1().constData()});
            p.ordem({"0000000410", "COMP-X", D(segunda).toLatin1().constData()});
            for (const auto& [op, sub, dia] : {std::tuple{"0000000409", "SB1", quarta}, std::tuple{"0000000410", "SB2", segunda}}) {
                p.sfc().operacao(S(op), S("0010"), S(sub), D(dia), S("0600000000"), 1, 0, 1);
                p.sfc().limite(S(op), S("0010"), S("00000000"), S("0000000000"));
            }
            p.geracao("0000000409", "PROD-A", "COMP-X", "0000000410");
            p.evento("E8", "0", "PROD-A", "0000000409");
            p.evento("E9", "E8", "COMP-X", "0000000410");
            const QString nova = D(quarta.addDays(dias));
            const I::FaixaSubcentro faixa{Pad(S("SB1"), 15), D(quarta), D(quarta), nova};
            M::FaixaAlteracao lista;
            lista.opIni = S("0000000000");
            lista.opFim = S("9999999999");
            lista.lista.aplicacaoIni = Pad({}, 15);
            lista.lista.aplicacaoFim = QString(15, QLatin1Char('Z'));
            lista.lista.itemIni = Pad({}, 16);
            lista.lista.itemFim = QString(16, QLatin1Char('Z'));
            lista.dataIni = lista.dataFim = D(quarta);
            lista.novaData = nova;
            bool movida = false;
            switch (k.caminho) {
            case Caminho::Operacao:
                movida = I::AlteraInicioOperacao(b.ctx(), S("0000000409"), S("0010"), S("PROD-A"), nova, S("0600")) ==
                         I::Desfecho::Alterada;
                break;
            case Caminho::FaixaSubcentro:
                movida = I::AlteraFaixaSubcentro(b.ctx(), faixa).movidas == 1;
                break;
            case Caminho::OrdemDaFaixa:
                movida = I::MoveOrdemDaFaixa(b.ctx(), faixa, S("0000000409"), S("PROD-A"), D(quarta), S("0600000000")) ==
                         I::Desfecho::Alterada;
                break;
            case Caminho::MoveOP:
                movida = M::MoveOP(b.ctx(), S("0000000409"), S("PROD-A"), D(quarta), nova);
                break;
            case Caminho::FaixaDaLista:
                movida = M::AlteraDatasFaixa(b.ctx(), lista).movidas == 1;
                break;
            }
            EXPECT_TRUE(movida) << k.nome << " " << dias;
            EXPECT_TRUE(b.ctx().falhas.vazia()) << k.nome << " " << dias;
            const QString esperada = D(dias < 0 ? pi.inicio.addDays(1) : segunda.addDays(2));
            EXPECT_EQ(p.campo("0000000409", "AOPSF_DATA_INI"), nova) << k.nome << " " << dias;
            EXPECT_EQ(p.campo("0000000410", "AOPSF_DATA_INI"), esperada) << k.nome << " " << dias;
            EXPECT_EQ(pi.inicioOperacao("0000000410", "0010"), esperada + S("0600000000")) << k.nome << " " << dias;
        }
}

// A unit that fails runs again an order a transaction: the orders before the failing one stay
// moved, a refused one is left whole and the run goes on, any other failure stops it there.
TEST(InicioOperacao, FaixaComFalhaNumaOrdemDeixaAsAnterioresMovidas)
{
    enum class Fim { Segue, Falha, Lanca };
    struct Caso {
        const char* nome;
        const char* op; // the order whose rows fail
        bool dependente; // the failure in the write of a dependant's operations (its own otherwise)
        bool bloqueio;   // a lock another user holds on the dependant (PostgreSQL)
        Fim fim;
        int movidas;
    } casos[] = {
        {"as operações da própria ordem recusadas", "0000000404", false, false, Fim::Falha, 1},
        {"as operações de um dependente recusadas", "0000000404", true, false, Fim::Lanca, 1},
        {"um dependente bloqueado", "0000000404", true, true, Fim::Segue, 2},
    };
    for (const Caso& k : casos) {
        if (k.bloqueio && !EmPostgreSql())
            continue; // on SQLite a write holds the whole file; row locks need PostgreSQL
        BancoTeste b;
        PlantaInicio pi(b);
        PlantaOrdens& p = pi.p;
        // 401, 404 and 407 (PROD-A) in the range; 408 (COMP-Y) under 404's event.
        const QByteArray a = D(pi.inicio).toLatin1();
        for (const char* op : {"0000000404", "0000000407"}) {
            p.ordem({op, "PROD-A", a.constData()});
            pi.operacoes(op, {{"0010", "SB1"}});
        }
        p.ordem({"0000000408", "COMP-Y", a.constData()});
        pi.operacoes("0000000408", {{"0010", "SB2"}});
        p.evento("E5", "0", "PROD-A", "0000000404");
        p.evento("E6", "E5", "COMP-Y", "0000000408");
        const QString falha = k.dependente ? S("0000000408") : S(k.op);
        std::unique_ptr<plat::BancoDados> outro;
        if (k.bloqueio) {
            b.ctx().gBancoDados = plat::BancoDados::abre(b.stringConexao(300));
            outro = plat::BancoDados::abre(b.stringConexao(300));
            outro->iniciaTransacao();
            outro->executa(S("UPDATE CPRAOPSF SET AOPSF_LOTE = AOPSF_LOTE WHERE AOPSF_NUM_OP = ") + SqlTexto(falha));
        } else {
            b.recusa(S("RECUSAFAIXA"), S("CPRAOPFO"), S("UPDATE"), S("NEW.AOPFO_NUM_OP = ") + SqlTexto(falha));
        }
        const QDate nova = pi.inicio.addDays(4);
        const I::FaixaSubcentro f{Pad(S("SB1"), 15), S("00000000"), D(pi.inicio), D(nova)};
        I::ResultadoFaixa r;
        if (k.fim == Fim::Lanca)
            EXPECT_THROW(r = I::AlteraFaixaSubcentro(b.ctx(), f), plat::Erro) << k.nome;
        else
            r = I::AlteraFaixaSubcentro(b.ctx(), f);
        if (outro)
            outro->desfaz();
        if (k.fim != Fim::Lanca) {
            EXPECT_EQ(r.encontradas, 3) << k.nome;
            EXPECT_EQ(r.movidas, k.movidas) << k.nome;
            EXPECT_EQ(r.falha, k.fim == Fim::Falha) << k.nome;
            EXPECT_FALSE(b.ctx().falhas.vazia()) << k.nome;
        }
        // 401 moved with its dependants; 404 and its dependant as they were; 407 moved only
        // when the run went on.
        EXPECT_EQ(p.campo("0000000401", "AOPSF_DATA_INI"), D(nova)) << k.nome;
        EXPECT_EQ(p.campo("0000000403", "AOPSF_DATA_INI"), D(nova)) << k.nome;
        for (const char* op : {"0000000404", "0000000408"}) {
            EXPECT_EQ(p.campo(op, "AOPSF_DATA_INI"), D(pi.inicio)) << k.nome << " " << op;
            EXPECT_EQ(pi.inicioOperacao(op, "0010"), D(pi.inicio) + S("0600000000")) << k.nome << " " << op;
        }
        EXPECT_EQ(p.campo("0000000407", "AOPSF_DATA_INI"), k.fim == Fim::Segue ? D(nova) : D(pi.inicio)) << k.nome;
    }
}

TEST(LimitesProgramacao, AdequacaoERecalculo)
{
    BancoTeste b;
    PlantaInicio pi(b);
    PlantaOrdens& p = pi.p;
    const QByteArray a = D(pi.inicio).toLatin1();
    // 601 PROD-A without limit rows; 602 PROD-A with a row for 0010 only (holding a start);
    // 603 COMP-X (not sequenced) without rows; orphans of two companies; 604 COMP-X with a row
    // whose key is written with trailing blanks (the same key: no orphan).
    p.ordem({"0000000601", "PROD-A", a.constData()});
    pi.operacoes("0000000601", {{"0010", "SB1"}, {"0020", "SB2"}}, false);
    p.ordem({"0000000602", "PROD-A", a.constData()});
    pi.operacoes("0000000602", {{"0010", "SB1"}, {"0020", "SB2"}}, false);
    p.sfc().limite(S("0000000602"), S("0010"), D(pi.inicio), S("0600000000"));
    p.ordem({"0000000603", "COMP-X", a.constData()});
    pi.operacoes("0000000603", {{"0010", "SB1"}}, false);
    p.sfc().limite(S("0000000699"), S("0010"), S("00000000"), S("0000000000"));
    b.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("02")}, {S("CODIGOUNIDADE"), S("UN02")}, {S("OP"), S("0000000401")},
                             {S("OPERACAO"), S("0010")}, {S("PRIORIDADE"), S("00")}});
    p.ordem({"0000000604", "COMP-X", a.constData()});
    pi.operacoes("0000000604", {{"0010", "SB1"}}, false);
    b.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01    ")}, {S("OP"), S("0000000604")},
                             {S("OPERACAO"), S("0010")}, {S("PRIORIDADE"), S("00")}});

    const sfc::ResultadoAdequacao r = sfc::AdequaNovasOrdens(b.ctx());
    EXPECT_EQ(r.ordens, 2);
    EXPECT_EQ(r.tratadas, 2);
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000699' OR CODIGOEMP = '02'")), 0);
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000401'")), 3); // an order with its rows is untouched
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000603'")), 0);
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000604'")), 1);
    for (const char* op : {"0000000601", "0000000602"}) {
        EXPECT_EQ(pi.limite(op, "0010"), S("000000000000000000")) << op;
        EXPECT_EQ(pi.limite(op, "0020"), D(pi.inicio) + S("0600000000")) << op;
        EXPECT_EQ(pi.inicioOperacao(op, "0020"), D(pi.inicio) + S("0701000000")) << op;
    }
    // A second run finds nothing.
    EXPECT_EQ(sfc::AdequaNovasOrdens(b.ctx()).ordens, 0);

    // The recalculation: 601 gains an operation (its row from the operation's own start), its
    // first limit was changed meanwhile (zeroed again); 603 has no rows and is not selected.
    p.sfc().operacao(S("0000000601"), S("0030"), S("SB1"), D(pi.inicio), S("0900000000"), 1, 0, 1);
    b.bd().executa(S("UPDATE INFOOPFO SET DATALIMITE = '20260101' WHERE OP = '0000000601' AND OPERACAO = '0010'"));
    sfc::FiltroRecalculo f{D(pi.hoje), D(pi.inicio), S("0000000000"), S("0000000601")};
    const sfc::ResultadoAdequacao rr = sfc::RecalculaDatas(b.ctx(), f);
    EXPECT_EQ(rr.ordens, 2); // 401 and 601
    EXPECT_EQ(rr.tratadas, 2);
    EXPECT_EQ(pi.limite("0000000601", "0010"), S("000000000000000000"));
    EXPECT_EQ(pi.limite("0000000601", "0030"), D(pi.inicio) + S("0701000000"));
    EXPECT_EQ(pi.inicioOperacao("0000000601", "0030"), D(pi.inicio) + S("0802000000"));
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000603'")), 0);
    EXPECT_TRUE(b.ctx().falhas.vazia());
}

TEST(LimitesProgramacao, BloqueioNumaOrdemDeixaAInteiraEAsOutrasFeitas)
{
    // On SQLite a write holds the whole file; row locks need PostgreSQL.
    QOR_SO_POSTGRESQL();
    BancoTeste b;
    PlantaInicio pi(b);
    PlantaOrdens& p = pi.p;
    const QByteArray a = D(pi.inicio).toLatin1();
    for (const char* op : {"0000000601", "0000000602"}) {
        p.ordem({op, "PROD-A", a.constData()});
        pi.operacoes(op, {{"0010", "SB1"}, {"0020", "SB2"}}, false);
    }
    b.ctx().gBancoDados = plat::BancoDados::abre(b.stringConexao(300));
    auto outro = plat::BancoDados::abre(b.stringConexao(300));
    outro->iniciaTransacao();
    outro->executa(S("UPDATE CPRAOPFO SET AOPFO_SUBCENTRO = AOPFO_SUBCENTRO WHERE AOPFO_NUM_OP = '0000000601'"));
    const sfc::ResultadoAdequacao r = sfc::AdequaNovasOrdens(b.ctx());
    outro->desfaz();
    EXPECT_EQ(r.ordens, 2);
    EXPECT_EQ(r.tratadas, 1);
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000601'")), 0);
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000602'")), 2);
    EXPECT_EQ(pi.inicioOperacao("0000000601", "0020"), D(pi.inicio) + S("0701000000"));
    ASSERT_FALSE(b.ctx().falhas.vazia());
    EXPECT_EQ(b.ctx().falhas.lista().front().texto, kMsgRegistroBloqueado);
}

TEST(LimitesProgramacao, FalhaNumaOrdemParaACorridaEAsAnterioresFicamFeitas)
{
    BancoTeste b;
    PlantaInicio pi(b);
    PlantaOrdens& p = pi.p;
    const QByteArray a = D(pi.inicio).toLatin1();
    // Three new orders of one unit of work, their operations at noon; the write of 602's fails.
    for (const char* op : {"0000000601", "0000000602", "0000000603"}) {
        p.ordem({op, "PROD-A", a.constData()});
        pi.operacoes(op, {{"0010", "SB1"}, {"0020", "SB2"}}, false);
    }
    b.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_HORA_INI = '1200000000' WHERE AOPFO_NUM_OP >= '0000000601'"));
    b.recusa(S("RECUSA602"), S("CPRAOPFO"), S("UPDATE"), S("NEW.AOPFO_NUM_OP = '0000000602'"));
    const sfc::ResultadoAdequacao r = sfc::AdequaNovasOrdens(b.ctx());
    EXPECT_EQ(r.ordens, 3);
    EXPECT_EQ(r.tratadas, 1);
    EXPECT_TRUE(r.falha);
    // The order before it keeps its rows and dates; it and the one after are as they were.
    EXPECT_EQ(pi.limite("0000000601", "0010"), S("000000000000000000"));
    EXPECT_EQ(pi.inicioOperacao("0000000601", "0020"), D(pi.inicio) + S("0701000000"));
    for (const char* op : {"0000000602", "0000000603"}) {
        EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = ") + SqlTexto(S(op))), 0) << op;
        EXPECT_EQ(pi.inicioOperacao(op, "0020"), D(pi.inicio) + S("1200000000")) << op;
    }
}

TEST(InicioOperacao, EventosDaOrdemLidosPeloIndiceDaOrdem)
{
    // SQLite prefers an index that answers the whole read: while the order's index lacked the
    // event number, it read every event of the company and unit through the key for each order
    // whose network orders moved.
    QOR_SO_SQLITE();
    BancoTeste b;
    QStringList plano;
    for (auto rs = b.bd().consulta(S("EXPLAIN QUERY PLAN SELECT AEVOR_NUM_EVENTO FROM PLNAEVOR WHERE AEVOR_EMPRESA = '01'"
                                     " AND AEVOR_UNIDADE = 'UN01' AND AEVOR_TIPO_ORDEM = 'OP' AND AEVOR_ORDEM_N = '0000000401'"));
         !rs.eof(); rs.proximo())
        plano << rs.texto(3);
    EXPECT_TRUE(plano.join(QLatin1Char(' ')).contains(S("PLNAEVOR_ORDEM_EVENTO"))) << plano.join(QLatin1Char(' ')).toStdString();
}

// ---- The windows -------------------------------------------------------------------------------

namespace {

// Types into a field and presses Enter there; the boxes shown.
QStringList Enter(QLineEdit* e, const QString& texto)
{
    MensagensGravadas m;
    if (e->objectName().startsWith(u"txtData"_s))
        DefineDigitosData(e, texto);
    else
        e->setText(texto);
    QTest::keyClick(e, Qt::Key_Return);
    return m.textos();
}

OperacaoProgramada Operacao(const PlantaInicio& pi, const char* op, const char* operacao, const char* produto = "PROD-A")
{
    return {S(op), S(produto), S("01"), S(operacao), pi.inicio.toString(S("dd/MM/yyyy")), S("06:00"), Pad(S("SB1"), 15)};
}

} // namespace

TEST(FormOperacao, CargaRecusada)
{
    BancoTeste b;
    PlantaInicio pi(b);
    const struct {
        const char* op;
        const char* operacao;
        const char* produto;
        QStringList avisos;
    } casos[] = {
        {"", "0010", "PROD-A", {S("Ordem de Produção inválida. Não pode estar em branco")}},
        {"0000000999", "0010", "PROD-A", {I::kMsgOPNaoCadastrada}},
        {"0000000401", "0020", "PROD-A", {S("Operação não cadastrada. Verifique e corrija")}}, // on another subcentre
        {"0000000401", "0010", "NADA", {S("Produto não cadastrado. Verifique e corrija")}},
        {"", "0010", "", {S("Ordem de Produção inválida. Não pode estar em branco"), S("Produto inválido. Não pode estar em branco")}},
    };
    for (const auto& k : casos) {
        MensagensGravadas m;
        frmMovSFCOpfo f(b.ctx(), Operacao(pi, k.op, k.operacao, k.produto));
        f.CarregaOperacao();
        EXPECT_EQ(m.textos(), k.avisos) << k.op << " " << k.operacao;
        EXPECT_FALSE(f.cmdEfetivaOP->isEnabled());
    }
    MensagensGravadas m;
    frmMovSFCOpfo f(b.ctx(), Operacao(pi, "0000000401", "0030"));
    f.CarregaOperacao();
    EXPECT_TRUE(m.textos().isEmpty());
    EXPECT_EQ(f.lblDescricaoProduto->text(), S("PROD-A"));
    EXPECT_EQ(f.txtOperacao->text(), S("0030 "));
    EXPECT_EQ(DigitosData(f.txtDataInicio), pi.inicio.toString(S("ddMMyyyy")));
    EXPECT_TRUE(f.cmdEfetivaOP->isEnabled());
}

TEST(FormOperacao, DataHoraAlteracaoEEfetivacao)
{
    BancoTeste b;
    PlantaInicio pi(b);
    frmMovSFCOpfo f(b.ctx(), Operacao(pi, "0000000401", "0030")); // its limit: 07:01 of the start day
    f.CarregaOperacao();
    const QString dia = pi.inicio.toString(S("ddMMyyyy"));
    const QString sabado = pi.inicio.addDays(2).toString(S("ddMMyyyy"));
    f.txtHoraInicio->setText(S("08:00"));
    const struct {
        QString data;
        QStringList avisos;
    } datas[] = {
        {{}, {I::kMsgNovaDataVazia}},
        {S("31022026"), {I::kMsgDataInvalida}},
        {pi.hoje.toString(S("ddMMyyyy")), {I::kMsgForaPeriodo}},
        {sabado, {I::kMsgImprodutiva}},
        {dia, {}},
    };
    for (const auto& k : datas)
        EXPECT_EQ(Enter(f.txtDataInicio, k.data), k.avisos) << k.data.toStdString();
    const struct {
        const char* hora;
        QStringList avisos;
        const char* escrita;
    } horas[] = {
        {"2400", {I::kMsgHoraInvalida}, nullptr},
        {"0875", {I::kMsgHoraInvalida}, nullptr},
        {"0700", {I::kMsgLimiteMaior}, nullptr}, // a minute before the limit
        {"0701", {}, "07:01"},                   // the limit itself
        {"2359", {}, "23:59"},
        {"830", {}, "08:30"},
    };
    for (const auto& k : horas) {
        EXPECT_EQ(Enter(f.txtHoraInicio, S(k.hora)), k.avisos) << k.hora;
        EXPECT_EQ(f.cmdAlterar->isEnabled(), k.escrita != nullptr) << k.hora;
        if (k.escrita) {
            EXPECT_EQ(f.txtHoraInicio->text(), S(k.escrita));
        }
    }
    MensagensGravadas m;
    f.cmdAlterar->click();
    EXPECT_TRUE(m.textos().isEmpty());
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0030"), D(pi.inicio) + S("0830000000"));
    EXPECT_FALSE(f.cmdAlterar->isEnabled());

    // Effectivation: asked, stamped, then refused.
    m.responde(plat::RespSim);
    f.cmdEfetivaOP->click();
    EXPECT_EQ(m.caixas().value(0).titulo, S("ATENÇÃO!!!"));
    EXPECT_EQ(m.textos().mid(1), (QStringList{S("Ordem de Produção Efetivada."), I::kMsgOPEfetivada}));
    EXPECT_NE(pi.p.campo("0000000401", "AOPSF_DATA_EFET"), S("00000000"));
    EXPECT_FALSE(f.cmdEfetivaOP->isEnabled());
    MensagensGravadas depois;
    f.cmdAlterar_Click();
    EXPECT_EQ(depois.textos(), QStringList{I::kMsgOPEfetivada});
}

TEST(FormFaixaProgramacao, ChecagensESemOrdens)
{
    BancoTeste b;
    PlantaInicio pi(b);
    const QDate seg = pi.inicio.addDays(-3), sex = pi.inicio.addDays(1);
    frmMovSFCAnO f(b.ctx(), OrigemAlteracao::daProgramacaoDoSubcentro(true, S("01/2026"), Pad(S("SB1"), 15), D(seg), D(sex)));
    EXPECT_EQ(f.nome(), S("frmMovSFCAnf"));
    EXPECT_EQ(f.txtSubCentro->text().trimmed(), S("SB1"));
    const QString nova = pi.inicio.addDays(4).toString(S("ddMMyyyy"));
    auto corre = [&](const QDate& ini, const QDate& fim) {
        MensagensGravadas m;
        DefineDigitosData(f.txtInicial, ini.toString(S("ddMMyyyy")));
        DefineDigitosData(f.txtFinal, fim.toString(S("ddMMyyyy")));
        DefineDigitosData(f.txtNovaData, nova);
        f.cmdCalcular_Click();
        return m.textos();
    };
    const QString fora = S("Data fora do período. Verifique e corrija.");
    EXPECT_EQ(corre(seg.addDays(-1), sex), QStringList{fora});
    EXPECT_EQ(corre(seg, sex.addDays(1)), QStringList{fora});
    EXPECT_EQ(corre(seg, seg), QStringList{kMsgNadaAAlterarSequencia});
    EXPECT_TRUE(corre(seg, sex).isEmpty());
    EXPECT_EQ(pi.p.campo("0000000401", "AOPSF_DATA_INI"), D(pi.inicio.addDays(4)));
}

TEST(FormOperacoesFO, PerguntasChecagensGradeEAlteracao)
{
    BancoTeste b;
    PlantaInicio pi(b);
    b.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")}, {S("AALOC_NUM_OP"), S("0000000401")},
                             {S("AALOC_LISTA"), S("P")}, {S("AALOC_LINHA"), S("001")}, {S("AALOC_COMPL"), S("00")},
                             {S("AALOC_COD_ITEM"), S("COMP-X")}, {S("AALOC_REVISAO"), S("01")}, {S("AALOC_OPERACAO"), S("0010")},
                             {S("AALOC_SEQ_MONTAGEM"), S("0001")}});
    frmMovSFCOpfA f(b.ctx());
    EXPECT_EQ(Enter(f.txtOP, S("4x")), QStringList{S("OP inválida. Corrija e tente novamente.")});
    EXPECT_EQ(Enter(f.txtOP, S("999")), QStringList{S("Ordem de Produção sem FO ou finalizada. Corrija e tente novamente.")});
    // Kept in the programming ("Não", the default): the limits are tested.
    const QString programacao = S("OP possui dados de programação.\n\rMantendo a OP na programação as operações serão alteradas "
                                  "na sequencia.\n\rDeseja excluir a OP da programação?");
    EXPECT_EQ(Enter(f.txtOP, S("401")), QStringList{programacao});
    EXPECT_EQ(f.txtOP->text(), S("0000000401"));
    EXPECT_TRUE(f.manterProgramacao());
    EXPECT_EQ(f.grdconsulta()->linhas(), 4);
    // The grid's hint offers sorting only while no allocations stand under the operations.
    const auto dicaDaGrade = [&f] {
        f.txtOperacao->setFocus();
        QApplication::processEvents();
        f.grdconsulta()->setFocus();
        QApplication::processEvents();
        return f.linhaDica()->text();
    };
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(dicaDaGrade(),
              S("Altere a data\\hora de inicio para a operação na FO. Selecione a coluna para ordenação. F2-Copia seleção"));
    f.chkAlocacaoFO->click();
    EXPECT_EQ(f.grdconsulta()->linhas(), 5); // 0010's allocation under it
    EXPECT_EQ(f.grdconsulta()->texto(2, 1).trimmed(), S("COMP-X"));
    EXPECT_EQ(dicaDaGrade(), S("Altere a data\\hora de inicio para a operação na FO. F2-Copia seleção"));
    f.grdconsulta_DblClick(2); // an allocation row: nothing taken
    EXPECT_TRUE(f.txtOperacao->text().isEmpty());
    f.chkAlocacaoFO->click();

    EXPECT_EQ(Enter(f.txtOperacao, S("99")), QStringList{S("Não existe esta operação na OP informada. Corrija e tente novamente.")});
    EXPECT_TRUE(Enter(f.txtOperacao, S("10")).isEmpty());
    EXPECT_EQ(f.txtOperacao->text(), S("0010")); // four digits, as operations are stored
    EXPECT_EQ(f.txtPrioridade->text(), S("00"));
    EXPECT_EQ(f.txtHoraInicio->text(), S("06:00"));
    const QString dia = pi.inicio.toString(S("ddMMyyyy"));
    const struct {
        QString data;
        QStringList avisos;
    } datas[] = {
        {{}, {I::kMsgNovaDataVazia}},
        {S("00002026"), {I::kMsgDataInvalida}},
        {pi.hoje.addDays(-1).toString(S("ddMMyyyy")), {I::kMsgDataPassado}},
        {pi.inicio.addDays(2).toString(S("ddMMyyyy")), {I::kMsgImprodutiva}},
        {Util(pi.hoje).toString(S("ddMMyyyy")), {I::kMsgLimiteMaior}}, // before the others' earliest limit
        {dia, {}},
    };
    for (const auto& k : datas)
        EXPECT_EQ(Enter(f.txtDataInicio, k.data), k.avisos) << k.data.toStdString();
    for (const char* h : {"2400", "0875"})
        EXPECT_EQ(Enter(f.txtHoraInicio, S(h)), QStringList{I::kMsgHoraInvalida}) << h;
    EXPECT_EQ(Enter(f.txtHoraInicio, S("0630")), QStringList{});
    EXPECT_TRUE(f.cmdAlterar->isEnabled());
    MensagensGravadas m;
    f.cmdAlterar->click();
    EXPECT_EQ(m.textos(), QStringList{programacao}); // asked again with every check
    EXPECT_EQ(pi.inicioOperacao("0000000401", "0030"), D(pi.inicio) + S("0832000000"));
    EXPECT_TRUE(f.txtOperacao->text().isEmpty());
    EXPECT_EQ(f.txtOP->text(), S("0000000401"));

    // An order in process: "Não" refuses it; "Sim" and out of the programming: only the
    // operation moves, before the order's start with the warning.
    b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '20260105' WHERE AOPSF_NUM_OP = '0000000403'"));
    const QString emProcesso = S("OP efetivada em 05/01/2026\n\rDeseja prosseguir?");
    EXPECT_EQ(Enter(f.txtOP, S("403")), QStringList{emProcesso});
    MensagensGravadas sim;
    sim.responde(plat::RespSim);
    sim.responde(plat::RespSim);
    f.txtOP->setText(S("403"));
    QTest::keyClick(f.txtOP, Qt::Key_Return);
    EXPECT_EQ(sim.textos(), (QStringList{emProcesso, programacao}));
    EXPECT_FALSE(f.manterProgramacao());
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000403'")), 0); // deleted at once
    EXPECT_TRUE(Enter(f.txtOperacao, S("0010")).isEmpty());
    EXPECT_TRUE(Enter(f.txtDataInicio, dia).isEmpty());
    EXPECT_EQ(Enter(f.txtHoraInicio, S("0500")), QStringList{kMsgInicioAntesDaOP});
    EXPECT_TRUE(f.cmdAlterar->isEnabled());
    MensagensGravadas ultima;
    ultima.responde(plat::RespSim); // asked again with every check; no programming left to ask about
    f.cmdAlterar->click();
    EXPECT_EQ(ultima.textos(), (QStringList{emProcesso, kMsgInicioAntesDaOP}));
    EXPECT_EQ(pi.inicioOperacao("0000000403", "0010"), D(pi.inicio) + S("0500000000"));
}

TEST(FormLimites, AdequacaoERecalculoPelasJanelas)
{
    BancoTeste b;
    PlantaInicio pi(b);
    const QByteArray a = D(pi.inicio).toLatin1();
    pi.p.ordem({"0000000601", "PROD-A", a.constData()});
    pi.operacoes("0000000601", {{"0010", "SB1"}, {"0020", "SB2"}}, false);

    // 3.1.2: the first run gives 601 its rows; the second finds nothing.
    frmMovSFCCop cop(b.ctx());
    {
        MensagensGravadas m;
        cop.cmdCalcular->click();
        EXPECT_TRUE(m.textos().isEmpty());
        EXPECT_EQ(cop.linhaDica()->text(), S("Fim de execução"));
    }
    EXPECT_EQ(b.conta(S("INFOOPFO"), S("OP = '0000000601'")), 2);
    {
        MensagensGravadas m;
        cop.cmdCalcular->click();
        EXPECT_EQ(m.textos(), QStringList{S("Não existem OPs a alterar.")});
        EXPECT_TRUE(cop.cmdCalcular->isEnabled());
    }

    // 3.1.3: its refusals, a range without orders, a run.
    frmMovSFCRop rop(b.ctx());
    const QString hoje = pi.hoje.toString(S("ddMMyyyy")), inicio = pi.inicio.toString(S("ddMMyyyy"));
    const struct {
        QString ini, fim;
        const char* opIni;
        const char* opFim;
        QString aviso;
    } casos[] = {
        {{}, inicio, "", "9999999999", S("A data de início das OPs inicial deverá ser informada. Verifique e corrija.")},
        {S("31022026"), inicio, "", "9999999999", S("Data inválida. Verifique e corrija.")},
        {hoje, {}, "", "9999999999", S("A data de início das OPs final deverá ser informada. Verifique e corrija.")},
        {inicio, hoje, "", "9999999999", S("Data final deverá ser maior ou igual a inicial. Verifique e corrija.")},
        {hoje, inicio, "602", "601", S("Número de OP final deve ser maior ou igual ao inicial")},
        {hoje, hoje, "", "9999999999", S("Não existem OPs a recalcular para os parâmetros informados. Verifique e corrija")},
        {hoje, inicio, "", "9999999999", S("Fim de execução de recalculo")},
    };
    for (const auto& k : casos) {
        MensagensGravadas m;
        DefineDigitosData(rop.txtInicial, k.ini);
        DefineDigitosData(rop.txtFinal, k.fim);
        rop.txtOPInicial->setText(S(k.opIni));
        rop.txtOPFinal->setText(S(k.opFim));
        rop.cmdCalcular->click();
        EXPECT_EQ(m.textos(), QStringList{k.aviso}) << k.aviso.toStdString();
        EXPECT_TRUE(rop.cmdCalcular->isEnabled());
    }
    EXPECT_EQ(rop.txtOPInicial->text(), S("0000000000"));
    EXPECT_EQ(pi.limite("0000000601", "0010"), S("000000000000000000"));
}
