// 3.2.3: the change of the subcentre of an operation of an open production order, with the MSV
// routing demand of the open deliveries the order serves.

#include "PlantaOrdens.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "schema/Esquema.h"
#include "sfc/manutencao/SubcentroOP.h"
#include "sfc/manutencao/frmMovSFCPsub.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/ProgramaTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace M = qor::ManutencaoOP;

namespace {

// Stores a small plant of two orders, their routing and the demand of the deliveries, then moves
// operation 0010 off SB1 by direct call, by a call that fails midway and through the screen.
// LeRoteiroSubcentro reads the setup, run, lot and operators of the new subcentre, and
// AlteraSubcentroOP writes them to the order's operation and to the matching demand rows. The
// tests read the tables back as lines of text, so they compare what was stored and not only what a
// function returned. Each test that needs the plant builds its own, with no state passed on.
QString S(const char* t) { return QString::fromUtf8(t); }

// Order 0000000123 of PROD-A (rev 01) with 0010 on SB1 and 0020 on SB2; the routing of 0010 also
// allows SB3 (one operator) and SB4 (operators not a number). Deliveries of PROD-A on APP1:
//   20260110 priorities 1 and 2 (one date, one demand row), first event linked to the order
//   20260115 linked to another order; 20260120 linked to the order but finalised
class PlantaSubcentro {
public:
    explicit PlantaSubcentro(BancoTeste& b) : b_(b), p_(b)
    {
        p_.sfc().item(S("PROD-A"), S("Produto A"));
        for (const auto& [sub, desc] : {std::pair{"SB1", "Serra"}, std::pair{"SB2", "Torno"}, std::pair{"SB3", "Fresa"},
                                        std::pair{"SB4", "Prensa"}})
            p_.sfc().subcentro(S(sub), S(desc));
        // The two orders share the item and the first operation on SB1. The release date is given
        // to the second alone, so the same change can be tried on an open and on a released order.
        p_.ordem({"0000000123", "PROD-A", "20260105"});
        p_.ordem({"0000000124", "PROD-A", "20260105", "20260130", "ESTOQUE", "20260102"}); // released
        p_.sfc().operacao(S("0000000123"), S("0010"), S("SB1"), S("20260105"));
        p_.sfc().operacao(S("0000000123"), S("0020"), S("SB2"), S("20260106"));
        p_.sfc().operacao(S("0000000124"), S("0010"), S("SB1"), S("20260105"));
        roteiro("0010", "00", "SB1", 1, 1, 1, "001");
        // Setup, run and lot differ from the 1 1 1 of the current subcentre, so a moved row is
        // told from an untouched one by its numbers as well as by its code.
        roteiro("0010", "01", "SB3", 3.5, 4.25, 20, "1");
        roteiro("0010", "02", "SB4", 2, 2, 5, "X");
        roteiro("0020", "00", "SB2", 1, 1, 1, "001");
        // These two differ in priority and event but share the date, and the demand below is
        // stored by date: two deliveries of the order lead to one demand row, which must be moved
        // once.
        entrega("20260110", "1", "EV1", 8);
        entrega("20260110", "2", "EV2", 4);
        entrega("20260115", "1", "EV3", 6);
        entrega("20260120", "1", "EV4", 5, "F");
        p_.evento("EV1", "", "PROD-A", "0000000123");
        p_.evento("EV2", "", "PROD-A", "0000000123");
        // Same item and application, another order: its demand on the 15th must stay although
        // operation and subcentre match.
        p_.evento("EV3", "", "PROD-A", "0000000999");
        p_.evento("EV4", "", "PROD-A", "0000000123");
        for (const char* data : {"20260110", "20260115", "20260120"})
            demanda(data, "0010", "SB1");
        // A second operation on a date that does move, to show that the change keeps to the
        // operation asked for.
        demanda("20260110", "0020", "SB2");
    }
    // The demand rows: date operation subcentre setup run lot operators.
    QStringList demandas()
    {
        QStringList r;
        // The sort fixes the order of the lines, which the tests compare as whole lists. Numbers
        // go through double, so 20 and 20.00 read alike; the operators stay text, because their
        // leading zeros are part of what is checked.
        for (auto rs = b_.bd().consulta(S("SELECT PERIODO, OPERACAO, SUBCENTRO, PREPARACAO, EXECUCAO, LOTE_PROD, NRO_OPERADOR"
                                          " FROM DEMANDAMSV ORDER BY 1, 2, 3"));
             !rs.eof(); rs.proximo())
            r << QStringList{rs.texto(0).trimmed(), rs.texto(1).trimmed(), rs.texto(2).trimmed(),
                             QString::number(rs.campo(3).toDouble()), QString::number(rs.campo(4).toDouble()),
                             QString::number(rs.campo(5).toDouble()), rs.texto(6).trimmed()}
                     .join(QLatin1Char(' '));
        return r;
    }
    // The operation: subcentre setup run lot operators.
    QString operacao(const char* op, const char* oper)
    {
        // The row is read without a test for an empty result, so the caller has to name an
        // operation the plant stored.
        auto rs = b_.bd().consulta(S("SELECT AOPFO_SUBCENTRO, AOPFO_PREPARACAO, AOPFO_EXECUCAO, AOPFO_LOT_PRODUCAO, AOPFO_NRO_OPERADOR"
                                     " FROM CPRAOPFO WHERE AOPFO_NUM_OP = ") +
                                   SqlTexto(S(op)) + S(" AND AOPFO_OPERACAO = ") + SqlTexto(S(oper)));
        // The last trim drops the space left by an empty operator count: an operation as first
        // stored reads "SB1 1 1 1", with no fifth value until a change writes one.
        return QStringList{rs.texto(0).trimmed(), QString::number(rs.campo(1).toDouble()), QString::number(rs.campo(2).toDouble()),
                           QString::number(rs.campo(3).toDouble()), rs.texto(4).trimmed()}
            .join(QLatin1Char(' '))
            .trimmed();
    }
    QStringList resumo()
    {
        QStringList r;
        for (auto rs = b_.bd().consulta(S("SELECT DATA, SUBCENTRO, HORAS_EXECUCAO, HORAS_PREPARACAO, VALIDAS, LINHAS FROM"
                                          " DEMANDAMSVDIA ORDER BY 1, 2"));
             !rs.eof(); rs.proximo()) {
            QStringList l;
            // Date and subcentre are text, the other four columns numbers. They are written with
            // four decimals because totals kept up row by row and totals computed afresh can
            // differ in the last digits of a double.
            for (int i = 0; i < 6; ++i)
                l << (i < 2 ? rs.texto(i).trimmed() : QString::number(rs.campo(i).toDouble(), 'f', 4));
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }

private:
    void roteiro(const char* oper, const char* prio, const char* sub, double prep, double exec, double lote, const char* mod)
    {
        b_.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), S("PROD-A")}, {S("AFOSC_REV_ITEM"), S("01")}, {S("AFOSC_REV_FO"), S("01")},
                                  {S("AFOSC_OPERACAO"), S(oper)}, {S("AFOSC_PRIO_SCT"), S(prio)}, {S("AFOSC_SUBCENTRO"), S(sub)},
                                  {S("AFOSC_PREPARACAO"), prep}, {S("AFOSC_EXECUCAO"), exec}, {S("AFOSC_LT_PRODUCAO"), lote},
                                  {S("AFOSC_NRO_OPERADOR"), S(mod)}});
    }
    void entrega(const char* data, const char* prioridade, const char* evento, double qtd, const char* flags = " ")
    {
        // The application's own row is shared by the deliveries and is stored by the first call
        // only; a further insert would repeat it.
        if (b_.conta(S("VNDAMSVN"), S("AMSVN_APLICACAO = 'APP1'")) == 0)
            b_.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_UNIDADE"), S("UN01")}, {S("AMSVN_APLICACAO"), S("APP1")},
                                      {S("AMSVN_PRODUTO"), S("PROD-A")}, {S("AMSVN_REV"), S("01")}});
        // The delivered quantity is 0, so the whole quantity is still due, and the flag is what
        // sets a finalised delivery apart from an open one. Contract and forecast dates are the
        // same, which leaves one date to match with the demand.
        b_.insere(S("VNDAMSET"), {{S("AMSET_EMPRESA"), S("01")}, {S("AMSET_UNIDADE"), S("UN01")}, {S("AMSET_APLICACAO"), S("APP1")},
                                  {S("AMSET_PRODUTO"), S("PROD-A")}, {S("AMSET_REV"), S("01")}, {S("AMSET_ENTRE_CONT"), S(data)},
                                  {S("AMSET_PRIORIDADE"), S(prioridade)}, {S("AMSET_ENTREG_PREV"), S(data)},
                                  {S("AMSET_QTD_ENC"), qtd}, {S("AMSET_QTD_ENTREGUE"), 0.0}, {S("AMSET_FLAGS"), S(flags)},
                                  {S("AMSET_PRIM_EVENTO"), S(evento)}});
    }
    void demanda(const char* data, const char* oper, const char* sub)
    {
        // The values are those of the 00 routing rows, so a row that was not moved ends in "1 1 1
        // 001".
        b_.insere(S("DEMANDAMSV"), {{S("CODIGOEMP"), S("01")}, {S("CODIGOUNIDADE"), S("UN01")}, {S("APLICACAO"), S("APP1")},
                                    {S("PRODUTO"), S("PROD-A")}, {S("REVISAO"), S("01")}, {S("PERIODO"), S(data)},
                                    {S("OPERACAO"), S(oper)}, {S("SUBCENTRO"), S(sub)}, {S("PREPARACAO"), 1.0},
                                    {S("EXECUCAO"), 1.0}, {S("LOTE_PROD"), 1.0}, {S("NRO_OPERADOR"), S("001")}});
    }

    // A reference, not a copy: the database has to be declared before the plant in a test and
    // outlive it.
    BancoTeste& b_;
    PlantaOrdens p_;
};

void Enter(QLineEdit* e, const char* texto)
{
    // Setting the text does not run the field's check; the Return key after it does, as when a
    // planner types the code.
    e->setText(QString::fromUtf8(texto));
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

TEST(SubcentroOPSfc, CodigosPreenchidosComZerosNaLarguraGuardada)
{
    // Blanks around the digits are dropped before padding, so " 10 " gives 0010. A number longer
    // than the width keeps its last digits: 12345 in 4 gives 2345. Empty text and text with a
    // letter give no code, which nullptr stands for here.
    const struct {
        const char* digitado;
        int largura;
        const char* codigo;
    } casos[] = {{"123", 10, "0000000123"}, {" 10 ", 4, "0010"}, {"12345", 4, "2345"}, {"", 4, nullptr}, {"1A", 4, nullptr}};
    for (const auto& k : casos) {
        const std::optional<QString> c = M::CodigoNumerico(S(k.digitado), k.largura);
        EXPECT_EQ(c.has_value(), k.codigo != nullptr) << k.digitado;
        // Both sides are tested first: a mismatch has been reported above, and reading an absent
        // code or a null text would end the run instead.
        if (c && k.codigo) {
            EXPECT_EQ(*c, S(k.codigo));
        }
    }
}

TEST(SubcentroOPSfc, MoveOperacaoEDemandaDasEntregasDaOrdemUmaVezCadaLinha)
{
    BancoTeste b;
    PlantaSubcentro p(b);
    const std::optional<M::RoteiroSubcentro> sb3 = M::LeRoteiroSubcentro(b.ctx(), S("PROD-A"), S("01"), S("0010"), S("SB3"));
    // Stops the test here if the routing is missing, since the calls below read through sb3.
    ASSERT_TRUE(sb3.has_value());
    // The date two deliveries of the order share moves once; the other order's delivery, the
    // finalised one and the other operation stay.
    EXPECT_EQ(M::AlteraSubcentroOP(b.ctx(), {S("0000000123"), S("PROD-A"), S("01"), S("SB1"), S("0010"), S("00"), S("SB3"), *sb3}), 1);
    // The operator count is "1" in the routing and is stored in three digits, as 001, in the
    // operation and in the demand row alike.
    EXPECT_EQ(p.operacao("0000000123", "0010"), S("SB3 3.5 4.25 20 001"));
    EXPECT_EQ(p.demandas(), (QStringList{S("20260110 0010 SB3 3.5 4.25 20 001"), S("20260110 0020 SB2 1 1 1 001"),
                                         S("20260115 0010 SB1 1 1 1 001"), S("20260120 0010 SB1 1 1 1 001")}));
    // The summary kept by the triggers equals one computed afresh.
    const QStringList mantido = p.resumo();
    // Without this, two empty summaries would also compare equal below; SB3 can be there only if
    // the move reached the summary.
    EXPECT_TRUE(mantido.join(QLatin1Char(' ')).contains(S("SB3")));
    // Rewrites the summary table itself, so the lines kept by the triggers had to be read before
    // this call.
    esquema::recalculaResumoDemanda(b.bd());
    EXPECT_EQ(p.resumo(), mantido);

    // A released order, or an operation no longer on that subcentre: nothing written.
    EXPECT_EQ(M::AlteraSubcentroOP(b.ctx(), {S("0000000124"), S("PROD-A"), S("01"), S("SB1"), S("0010"), S("00"), S("SB3"), *sb3}), -1);
    EXPECT_EQ(p.operacao("0000000124", "0010"), S("SB1 1 1 1"));
}

TEST(SubcentroOPSfc, FalhaNoMeioDeixaOperacaoEDemandaComoEstavam)
{
    BancoTeste b;
    PlantaSubcentro p(b);
    const QStringList antes = p.demandas();
    const std::optional<M::RoteiroSubcentro> sb3 = M::LeRoteiroSubcentro(b.ctx(), S("PROD-A"), S("01"), S("0010"), S("SB3"));
    // The demand row is moved by way of an insert, so refusing inserts on this table breaks the
    // change partway through.
    b.recusa(S("RECUSADEM"), S("DEMANDAMSV"), S("INSERT"));
    EXPECT_THROW(M::AlteraSubcentroOP(b.ctx(), {S("0000000123"), S("PROD-A"), S("01"), S("SB1"), S("0010"), S("00"), S("SB3"), *sb3}),
                 plat::Erro);
    // Operation and demand must agree after the failure: an operation on SB3 with its demand still
    // on SB1 would be half a change.
    EXPECT_EQ(p.operacao("0000000123", "0010"), S("SB1 1 1 1"));
    EXPECT_EQ(p.demandas(), antes);
}

TEST(SubcentroOPSfc, TelaCamposMensagensDuploCliqueEAlteracao)
{
    BancoTeste b;
    PlantaSubcentro p(b);
    // Recording starts before the form exists, so the list compared further down holds its
    // messages from the first one, in order.
    MensagensGravadas m;
    frmMovSFCPsub f(b.ctx());
    f.show();
    ProcessaEventos(5);
    // Each field's refusals, in the order a planner meets them.
    Enter(f.txtOP, "12A");
    // Order 124 exists and has an operation, but it is released: the field refuses it with the
    // message for an order without operations.
    Enter(f.txtOP, "124");
    Enter(f.txtOP, "123");
    EXPECT_EQ(f.txtOP->text(), S("0000000123"));
    EXPECT_EQ(f.lblDescricaoProduto->text(), S("Produto: PROD-A          Data Início: 05/01/2026"));
    EXPECT_EQ(ColunaAparada(*f.grdconsulta, 0), (QStringList{S("SB1"), S("SB2")}));
    Enter(f.txtSubcentro, "SB9");
    Enter(f.txtSubcentro, "SB1");
    // The subcentre alone is enough to find the operation: SB1 holds just 0010, so its number and
    // priority are filled in and the lower grid lists the subcentres its routing allows.
    EXPECT_EQ(f.txtOperacao->text(), S("0010"));
    EXPECT_EQ(f.txtPrioridade->text(), S("00"));
    EXPECT_EQ(ColunaAparada(*f.grdconsultaT, 0), (QStringList{S("SB1"), S("SB3"), S("SB4")}));
    // Operation 0020 exists in the order, but on SB2, and SB1 is the subcentre chosen.
    Enter(f.txtOperacao, "20");
    Enter(f.txtOperacao, "10");
    EXPECT_EQ(f.txtOperacao->text(), S("0010"));
    // SB2 is a known subcentre and even serves this order, yet the routing of 0010 does not list
    // it.
    Enter(f.txtNovoSubcentro, "SB2");
    Enter(f.txtNovoSubcentro, "SB1");
    EXPECT_FALSE(f.cmdAlterar->isEnabled());
    // The current subcentre by double-click is refused too.
    f.grdconsultaT_DblClick(1);
    EXPECT_EQ(m.textos(), (QStringList{M::kMsgOPInvalida, M::kMsgOPSemFO, M::kMsgSemFONoSubcentro, M::kMsgOperacaoSemSubcentro,
                                       M::kMsgSubcentroSemRoteiro, M::kMsgNovoSubcentroIgual, M::kMsgNovoSubcentroIgual}));
    EXPECT_FALSE(f.cmdAlterar->isEnabled());

    // The operation by double-click on the order's grid, the new subcentre on the routing's.
    f.grdconsulta_DblClick(1);
    f.grdconsultaT_DblClick(2);
    EXPECT_EQ(f.lblDescricaoNovoSubcentro->text(), S("Fresa"));
    ASSERT_TRUE(f.cmdAlterar->isEnabled());
    f.cmdAlterar_Click();
    // Still the seven refusals from before: a change that succeeds shows no message.
    EXPECT_EQ(m.textos().size(), 7);
    EXPECT_EQ(p.operacao("0000000123", "0010"), S("SB3 3.5 4.25 20 001"));
    // The order stays for its next operation; the upper grid shows the move.
    EXPECT_EQ(f.txtOP->text(), S("0000000123"));
    EXPECT_TRUE(f.txtSubcentro->text().isEmpty());
    // The rows follow the operation number, not the subcentre: 0010, now on SB3, stays ahead of
    // 0020 on SB2.
    EXPECT_EQ(ColunaAparada(*f.grdconsulta, 0), (QStringList{S("SB3"), S("SB2")}));
    // With no operation chosen the lower grid is emptied, which leaves one blank row under the
    // heading.
    EXPECT_EQ(ColunaAparada(*f.grdconsultaT, 0), QStringList{QString()});
    // A routing operator count that is not a number is written as 000.
    Enter(f.txtSubcentro, "SB3");
    // Starts from SB3, where the first change put the operation, without typing the order again:
    // the second change works on what the first one stored.
    Enter(f.txtNovoSubcentro, "SB4");
    f.cmdAlterar_Click();
    EXPECT_EQ(p.operacao("0000000123", "0010"), S("SB4 2 2 5 000"));
    EXPECT_EQ(m.textos().size(), 7) << m.textos().join(S("\n")).toStdString();
}
