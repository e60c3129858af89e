// The production sequence per subcentre (menu 1.3.1.1) and its bulk load: the checks of the
// three fields, inclusion and deletion, browsing with wrap-around, and the load's numbering,
// stops and replacement.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"

#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "mps/tabelas/ModSequencia.h"
#include "mps/tabelas/frmMovMPSSeq.h"
#include "mps/tabelas/frmMovMPSSeqCarga.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace Q = qor::sequencia;

namespace {

// Tests the production sequence on a small seeded plant, both through the domain functions and
// through the form frmMovMPSSeq. PlantaSeq fills the base tables in its constructor, a test adds
// orders or sequence rows as needed, and Tabela() then gives one subcentre's stored sequence as a
// single string to compare. Carga() builds the parameters of a bulk load for CORTE. The steps
// inside a test build on the rows left by the earlier ones, so their order matters.
QString S(const char* t) { return QString::fromUtf8(t); }

// The starting plant: P1 to P4 are routed through CORTE, P1 also through MONTAGEM, and PINTURA
// exists without any routing. The expected strings of the tests depend on exactly this set.
struct PlantaSeq {
    BancoTeste banco;
    // Bound to the context inside banco, so banco has to stay declared above it: members are
    // initialised in declaration order.
    Contexto& c = banco.ctx();
    int ops = 0;
    PlantaSeq()
    {
        Subcentro(S("CORTE"), S("Corte"));
        Subcentro(S("MONTAGEM"), S("Montagem"));
        Subcentro(S("PINTURA"), S("Pintura sem roteiro"));
        for (const char* p : {"P1", "P2", "P3", "P4"}) {
            Item(S(p), QString(S("Produto ") + S(p)));
            Roteiro(S(p), S("CORTE"));
        }
        Roteiro(S("P1"), S("MONTAGEM"));
    }
    void Subcentro(const QString& s, const QString& d)
    {
        banco.insere(S("GRLASBCT"), {{S("EMPRESA"), S("01")}, {S("SUBCENTRO"), s}, {S("DESC_SUBCENTRO"), d}});
    }
    // With comDetalhe false the ENGAITDT row for company 01 and unit UN01 is left out. The item
    // then exists by code and description only, which is what makes a bulk load stop on it.
    void Item(const QString& codigo, const QString& descricao, bool comDetalhe = true)
    {
        banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), codigo}, {S("AITCD_DESCRICAO"), descricao}});
        if (comDetalhe)
            banco.insere(S("ENGAITDT"), {{S("AITDT_EMPRESA"), S("01")}, {S("AITDT_UNIDADE"), S("UN01")},
                                         {S("AITDT_COD_ITEM"), codigo}, {S("AITDT_RV_LIB"), S("01")}});
    }
    void Roteiro(const QString& item, const QString& sbct, const QString& rev = S("01"))
    {
        // Static, so the count runs on across the plants of one test process and each routing row
        // gets its own operation number. The first plant built takes 0001 to 0005 and the next
        // continues from there, so a test must not expect a given number.
        static int op = 0;
        banco.insere(S("ENGAFOSC"), {{S("AFOSC_COD_ITEM"), item}, {S("AFOSC_REV_ITEM"), rev}, {S("AFOSC_REV_FO"), S("01")},
                                     {S("AFOSC_OPERACAO"), QString::number(++op).rightJustified(4, QLatin1Char('0'))},
                                     {S("AFOSC_PRIO_SCT"), S("00")}, {S("AFOSC_SUBCENTRO"), sbct}});
    }
    // An order is two rows under one number: the header with the item and one operation with the
    // subcentre. A finished order has a date in AOPSF_DATA_TER, an open one has zeros;
    // AOPSF_DATA_ENC stays zero in both.
    void Ordem(const QString& item, const QString& sbct, bool encerrada)
    {
        const QString num = QString::number(++ops).rightJustified(10, QLatin1Char('0'));
        banco.insere(S("CPRAOPSF"), {{S("AOPSF_EMPRESA"), S("01")}, {S("AOPSF_UNIDADE"), S("UN01")}, {S("AOPSF_NUM_OP"), num},
                                     {S("AOPSF_COD_ITEM"), item},
                                     {S("AOPSF_DATA_TER"), encerrada ? S("20260301") : S("00000000")},
                                     {S("AOPSF_DATA_ENC"), S("00000000")}});
        banco.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")}, {S("AOPFO_UNIDADE"), S("UN01")}, {S("AOPFO_NUM_OP"), num},
                                     {S("AOPFO_OPERACAO"), S("0010")}, {S("AOPFO_PRIO_SCT"), S("00")},
                                     {S("AOPFO_SUBCENTRO"), sbct}});
    }
    // Writes the row directly, without the checks of Q::Inclui, so n must come with its three
    // digits, as in "002".
    void Seq(const QString& sbct, const QString& item, const QString& n)
    {
        banco.insere(S("CPRASQPR"), {{S("ASQPR_SUBCENTRO"), sbct}, {S("ASQPR_COD_ITEM"), item}, {S("ASQPR_REV_ITEM"), S("01")},
                                     {S("ASQPR_SEQUENCIA"), n}});
    }
    // Lists the rows in the order SequenciaDoSubcentro returns them, for example "001 P2, 002 P3",
    // and an empty string when there are none. Rows whose item is missing from ENGAITCD are
    // counted apart and add an entry such as "+1", so leftovers of that kind make a comparison
    // fail.
    QString Tabela(const QString& sbct = S("CORTE"))
    {
        QStringList r;
        for (const Q::LinhaGrade& l : Q::SequenciaDoSubcentro(c, sbct))
            r << l.sequencia + S(" ") + l.produto;
        auto rs = c.bd().consulta(S("SELECT COUNT(*) FROM CPRASQPR WHERE ASQPR_SUBCENTRO = '") + sbct +
                                  S("' AND ASQPR_COD_ITEM NOT IN (SELECT AITCD_COD_ITEM FROM ENGAITCD)"));
        if (rs.campo(0).toInt() > 0)
            r << S("+") + rs.texto(0);
        return r.join(S(", "));
    }
};

// The defaults span every product of the plant: the start is padded from empty to 16 blanks and
// the end is 16 times Z. The field encerradas is not set here; a test that depends on it sets it
// on the result.
Q::Carga Carga(bool producao = false, bool substitui = false, const QString& ini = {}, const QString& fim = S("ZZZZZZZZZZZZZZZZ"))
{
    Q::Carga k;
    k.subcentro = S("CORTE");
    k.daProducao = producao;
    k.produtoInicial = Pad(ini, 16);
    k.produtoFinal = Pad(fim, 16);
    k.substitui = substitui;
    return k;
}

} // namespace

TEST(SequenciaProducao, NumeroDaSequencia)
{
    // The accepted range is 1 to 999, blanks around the digits are tolerated, and the result has
    // three digits.
    const struct {
        const char* texto;
        const char* numero; // empty: refused
    } casos[] = {{"7", "007"}, {"07", "007"}, {"999", "999"}, {" 12", "012"}, {"0", ""}, {"000", ""}, {"-1", ""},
                 {"1.5", ""},  {"abc", ""},   {"1000", ""},   {"", ""}};
    for (const auto& k : casos) {
        // A refused text returns no value. value_or turns that into a null QString, which compares
        // equal to the empty string in the table.
        const auto n = Q::NumeroSequencia(S(k.texto));
        EXPECT_EQ(n.value_or(QString()), S(k.numero)) << k.texto;
    }
}

TEST(SequenciaProducao, ChecagensInclusaoEExclusao)
{
    PlantaSeq p;
    MensagensGravadas msgs;
    frmMovMPSSeq f(p.c);
    // A subcentre without routing operations, then a good one.
    f.txtSubcentro->setText(S("PINTURA"));
    f.checaSubcentro();
    f.txtSubcentro->setText(S("CORTE"));
    f.checaSubcentro();
    EXPECT_EQ(f.lblDescricaoSubCentro->text(), S("Corte"));
    EXPECT_TRUE(f.cmdCarga->isEnabled());
    f.txtProduto->setText(S("P1"));
    f.checaProduto();
    EXPECT_EQ(f.txtRevisao->text(), S("01"));
    f.txtSequencia->setText(S("7"));
    f.checaSequencia();
    EXPECT_EQ(f.txtSequencia->text(), S("007"));
    EXPECT_TRUE(f.cmdIncluir->isEnabled());
    f.cmdIncluir_Click();
    EXPECT_EQ(p.Tabela(), S("007 P1"));

    // Another product on the number held by P1: P1's row is shown, no message, Excluir offered.
    f.txtSubcentro->setText(S("CORTE"));
    f.checaSubcentro();
    f.txtProduto->setText(S("P2"));
    f.checaProduto();
    f.txtSequencia->setText(S("7"));
    // Taken just before the check so that a message raised by it would show as a difference; it
    // also marks the starting point for the list of refusals at the end.
    const int antes = msgs.caixas().size();
    f.checaSequencia();
    EXPECT_EQ(msgs.caixas().size(), antes);
    EXPECT_EQ(f.txtProduto->text().trimmed(), S("P1"));
    EXPECT_TRUE(f.cmdExcluir->isEnabled());
    EXPECT_FALSE(f.cmdIncluir->isEnabled());
    // P1 itself: Enter in the product fills its number and the check says it exists.
    f.txtProduto->setText(S("P1"));
    f.checaProduto();
    EXPECT_TRUE(msgs.contem(S("Já existe Produto cadastrado nesta seqüência para o Subcentro informado. Corrija e tente novamente.")));
    f.cmdExcluir_Click();
    EXPECT_EQ(p.Tabela(), QString());

    // Refusals.
    f.txtProduto->setText(S("P9"));
    f.checaProduto();
    for (const char* t : {"0", "-1", "1.5", "x"}) {
        f.txtSequencia->setText(S(t));
        f.checaSequencia();
    }
    // Entry 0 is the refusal of PINTURA and entry antes is the "Já existe" message, so antes + 1
    // starts at the refusal of P9, followed by one message for each of the four bad numbers.
    EXPECT_EQ(msgs.textos().mid(antes + 1),
              (QStringList{S("Produto não cadastrado, ou não possui FO cadastrada para o Subcentro informado. Verifique e corrija"),
                           S("Seqüência inválida, informe um valor numérico entre 1 e 999. Corrija e tente novamente."),
                           S("Seqüência inválida, informe um valor numérico entre 1 e 999. Corrija e tente novamente."),
                           S("Seqüência inválida, informe um valor numérico entre 1 e 999. Corrija e tente novamente."),
                           S("Seqüência inválida, informe um valor numérico entre 1 e 999. Corrija e tente novamente.")}));
    EXPECT_EQ(msgs.textos().first(), S("Subcentro não cadastrado, ou não possui FO cadastrada. Verifique e corrija"));
}

TEST(SequenciaProducao, TomadaNesseMeioTempoNaoGrava)
{
    PlantaSeq p;
    MensagensGravadas msgs;
    EXPECT_EQ(Q::Inclui(p.c, {Pad(S("CORTE"), 15), Pad(S("P1"), 16), S("01"), S("005")}), Q::Resultado::Gravado);
    // Within a subcentre both the number and the product are unique: this call reuses number 005
    // for P2, the next one gives P1 a second number. Both answer Existente and leave the first row
    // as it was.
    EXPECT_EQ(Q::Inclui(p.c, {Pad(S("CORTE"), 15), Pad(S("P2"), 16), S("01"), S("005")}), Q::Resultado::Existente);
    EXPECT_EQ(Q::Inclui(p.c, {Pad(S("CORTE"), 15), Pad(S("P1"), 16), S("01"), S("006")}), Q::Resultado::Existente);
    EXPECT_EQ(p.Tabela(), S("005 P1"));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(SequenciaProducao, NavegacaoCircular)
{
    PlantaSeq p;
    MensagensGravadas msgs;
    frmMovMPSSeq f(p.c);
    // An empty table: both leave the wrapped keys and an empty grid row.
    f.cmdProximo_Click();
    EXPECT_EQ(f.txtSubcentro->text(), QString(15, QLatin1Char(' ')));
    f.cmdAnterior_Click();
    EXPECT_EQ(f.txtSubcentro->text(), S("ZZZZZZZZZZZZZZZ"));
    // The heading counts as a row, so 2 means the heading and one blank line.
    EXPECT_EQ(f.grdconsulta()->linhas(), 2);

    // P1 holds 002 and P2 holds 001 on purpose: the visits expected below go P1 then P2, which
    // shows that browsing follows the product code and not the sequence number.
    p.Seq(S("CORTE"), S("P1"), S("002"));
    p.Seq(S("CORTE"), S("P2"), S("001"));
    p.Seq(S("MONTAGEM"), S("P1"), S("001"));
    const auto posicao = [&]() -> QString { return f.txtSubcentro->text().trimmed() + S("/") + f.txtProduto->text().trimmed(); };
    QStringList visitas;
    // The subcentre box still holds the Zs of the last click, so the first step already wraps to
    // CORTE/P1. Steps two and three reach the other two rows and the fourth wraps again.
    for (int i = 0; i < 4; ++i) {
        f.cmdProximo_Click();
        visitas << posicao();
    }
    EXPECT_EQ(visitas, (QStringList{S("CORTE/P1"), S("CORTE/P2"), S("MONTAGEM/P1"), S("CORTE/P1")}));
    f.cmdAnterior_Click();
    EXPECT_EQ(posicao(), S("MONTAGEM/P1"));
    EXPECT_EQ(f.txtSequencia->text(), S("001"));
    EXPECT_FALSE(f.cmdIncluir->isEnabled() || f.cmdExcluir->isEnabled());
    // The subcentre's grid, sorted by number, and by a header click.
    f.txtSubcentro->setText(S("CORTE"));
    f.checaSubcentro();
    EXPECT_GOLDEN("sequencia_grade", TextoGrade(*f.grdconsulta()));
    // The first click on a heading sorts ascending and the second descending, so 001 leads and
    // then 002.
    f.grdconsulta_Click(0);
    EXPECT_EQ(ColunaDoTitulo(*f.grdconsulta(), S("Seqüência")).value(0), S("001"));
    f.grdconsulta_Click(0);
    EXPECT_EQ(ColunaDoTitulo(*f.grdconsulta(), S("Seqüência")).value(0), S("002"));
    // A double-click takes the row it hits after the sort, its revision included.
    f.grdconsulta_DblClick(1);
    EXPECT_EQ(f.txtSequencia->text(), S("002"));
    EXPECT_EQ(f.txtProduto->text().trimmed(), S("P1"));
    EXPECT_EQ(f.txtRevisao->text().trimmed(), S("01"));
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S(" | ")).toStdString();
}

TEST(CargaSequencia, NumeracaoParadasESubstituicao)
{
    PlantaSeq p;
    // Engineering routings, code order after the highest number.
    p.Seq(S("CORTE"), S("P3"), S("010"));
    // P3 is already in the sequence and is skipped. The other three continue after its 010 in code
    // order: P1 gets 011, P2 012 and P4 013.
    auto r = Q::CarregaSequencia(p.c, Carga());
    EXPECT_EQ(r.incluidos, 3);
    EXPECT_TRUE(r.mensagem.isEmpty());
    EXPECT_EQ(p.Tabela(), S("010 P3, 011 P1, 012 P2, 013 P4"));
    // A second run adds nothing.
    r = Q::CarregaSequencia(p.c, Carga());
    EXPECT_TRUE(r.vazia);
    EXPECT_EQ(r.mensagem, S("Não existem produtos a incluir pra os parâmetros informados"));

    // 998 and three products: the first gets 999, then the stop.
    p.banco.bd().executa(S("DELETE FROM CPRASQPR"));
    p.Seq(S("CORTE"), S("P4"), S("998"));
    // P4 is present, so P1, P2 and P3 are waiting. P1 takes 999, the last number there is, and its
    // row stays stored although the load ends with a message.
    r = Q::CarregaSequencia(p.c, Carga());
    EXPECT_EQ(r.incluidos, 1);
    EXPECT_EQ(r.mensagem, S("A sequencia não permite mais itens, verifique.\r"));
    EXPECT_EQ(p.Tabela(), S("998 P4, 999 P1"));

    // "Substitui" with a narrow range: only the range's products, from 001.
    r = Q::CarregaSequencia(p.c, Carga(false, true, S("P2"), S("P3")));
    EXPECT_EQ(p.Tabela(), S("001 P2, 002 P3"));
    // A missing item stops the load: without "Substitui" the rows before it stay ...
    p.Item(S("P0"), S("Sem detalhe"), false);
    p.Roteiro(S("P0"), S("CORTE"));
    p.banco.bd().executa(S("DELETE FROM CPRASQPR"));
    p.Seq(S("CORTE"), S("P4"), S("001"));
    p.Item(S("PX"), S("Sem detalhe"), false);
    p.Roteiro(S("PX"), S("CORTE"));
    r = Q::CarregaSequencia(p.c, Carga());
    EXPECT_EQ(r.mensagem, S("Item: P0 não existe no cadastro de itens da empresa/unidade."));
    EXPECT_EQ(p.Tabela(), S("001 P4"));
    // Starting at P1 leaves P0 out. P1, P2 and P3 are stored as 002 to 004, P4 is already there,
    // and then PX stops the load with those rows kept.
    r = Q::CarregaSequencia(p.c, Carga(false, false, S("P1")));
    EXPECT_EQ(r.mensagem, S("Item: PX não existe no cadastro de itens da empresa/unidade."));
    EXPECT_EQ(p.Tabela(), S("001 P4, 002 P1, 003 P2, 004 P3"));
    // ... with it the old sequence is kept whole.
    r = Q::CarregaSequencia(p.c, Carga(false, true));
    EXPECT_FALSE(r.mensagem.isEmpty());
    EXPECT_EQ(p.Tabela(), S("001 P4, 002 P1, 003 P2, 004 P3"));
}

TEST(CargaSequencia, OrdensDeProducaoEncerradasOuNao)
{
    PlantaSeq p;
    p.Ordem(S("P1"), S("CORTE"), false);
    p.Ordem(S("P2"), S("CORTE"), true);   // finished
    p.Ordem(S("P3"), S("MONTAGEM"), false); // another subcentre
    // The products now come from the orders, not from the routings: P2 to P4 are also routed
    // through CORTE, yet the first load stores P1 alone.
    Q::Carga k = Carga(true);
    k.encerradas = false;
    auto r = Q::CarregaSequencia(p.c, k);
    EXPECT_EQ(p.Tabela(), S("001 P1"));
    k.encerradas = true;
    // P1 is already in the sequence, so only the finished order's product P2 is added, with the
    // next number, 002. P3 stays out in both runs because its order belongs to MONTAGEM.
    r = Q::CarregaSequencia(p.c, k);
    EXPECT_EQ(r.incluidos, 1);
    EXPECT_EQ(p.Tabela(), S("001 P1, 002 P2"));
}
