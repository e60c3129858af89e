// The production-order list's report, an order's allocations and operation sheet, the change of
// an order's quantity, and the change of an operation's subcentre with its MSV routing demand.

#include "PlantaOrdens.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "common/planejamento/ModEspMPS.h"
#include "sfc/manutencao/DetalhesOrdem.h"
#include "sfc/manutencao/frmDetalheOP.h"
#include "sfc/manutencao/frmGridSel1.h"
#include "sfc/manutencao/QuantidadeOP.h"
#include "sfc/manutencao/frmMovSFCOPd.h"
#include "sfc/manutencao/frmMovSFCOPq.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "support/ProgramaTeste.h"
#include "support/RelatorioImpresso.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Data(FormConsulta& f, const char* caixa, const char* ddmmaaaa)
{
    DefineDigitosData(f.caixa(S(caixa)), S(ddmmaaaa));
}

// An order with allocations and operations:
//   COMP-A  two lines (10 of which 4 issued, 5), stock 20 free, 3 blocked, 2 blocked for the MRP,
//           100 in an inactive location
//   COMP-B  fully issued, stock 7
//   COMP-C  over-issued (2 required, 5 issued), stock -4
//   COMP-D  50 open, stock 10: more open than free
//   COMP-E  without stock rows
//   COMP-Z  not in the item table
//   operations 0020 and 0010 with one start (listed by number), 0030 without a qualification,
//   0040 with an unknown one, 0005 without a start.
class PlantaDetalhes {
public:
    explicit PlantaDetalhes(BancoTeste& b) : b_(b), p_(b)
    {
        p_.sfc().item(S("PROD-A"), S("Produto A"));
        p_.ordem({"0000000301", "PROD-A", "20260105"});
        for (const auto& [codigo, descricao] : {std::pair{"COMP-A", "Chapa de aço"}, std::pair{"COMP-B", "Parafuso M8"},
                                                std::pair{"COMP-C", "Arruela"}, std::pair{"COMP-D", "Tinta"},
                                                std::pair{"COMP-E", ""}})
            b.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(codigo)}, {S("AITCD_DESCRICAO"), S(descricao)},
                                     {S("AITCD_UNID_MEDIDA"), S("KG")}});
        alocacao("001", "COMP-A", 10, 4);
        alocacao("002", "COMP-A", 5, 0);
        alocacao("003", "COMP-B", 3, 3);
        alocacao("004", "COMP-C", 2, 5);
        alocacao("005", "COMP-D", 50, 0);
        alocacao("006", "COMP-E", 1, 0);
        alocacao("007", "COMP-Z", 1, 0);
        local("L1", "A", "N", "N");
        local("L2", "A", "S", "N");
        local("L3", "A", "N", "S");
        local("L4", "I", "N", "N");
        estoque("COMP-A", "L1", 20);
        estoque("COMP-A", "L2", 3);
        estoque("COMP-A", "L3", 2);
        estoque("COMP-A", "L4", 100);
        estoque("COMP-B", "L1", 7);
        estoque("COMP-C", "L1", -4);
        estoque("COMP-D", "L1", 10);
        b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("QUAL")}, {S("ATABS_CODIGO_ALFA"), S("01Q1")},
                                 {S("ATABS_DESCRICAO"), S("Soldador")}});
        b.insere(S("GRLATABS"), {{S("ATABS_TABELA"), S("QUAL")}, {S("ATABS_CODIGO_ALFA"), S("02Q9")},
                                 {S("ATABS_DESCRICAO"), S("De outra empresa")}});
        operacao("0020", "SB2", "20260105", "0800000000", "Q1");
        operacao("0010", "SB1", "20260105", "0800000000", "Q1");
        operacao("0030", "SB1", "20260106", "1330150000", "");
        operacao("0040", "SB3", "20260107", "0700000000", "Q9");
        operacao("0005", "SB1", "00000000", "0000000000", "");
    }

private:
    void alocacao(const char* linha, const char* item, double req, double atendida)
    {
        b_.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")},
                                  {S("AALOC_NUM_OP"), S("0000000301")}, {S("AALOC_LISTA"), S("1")},
                                  {S("AALOC_LINHA"), S(linha)}, {S("AALOC_COMPL"), S("00")},
                                  {S("AALOC_COD_ITEM"), S(item)}, {S("AALOC_REVISAO"), S("01")},
                                  {S("AALOC_QTD_REQ"), req}, {S("AALOC_QTD_ATENDIDA"), atendida}});
    }
    void local(const char* codigo, const char* status, const char* bloqueado, const char* bloqueioMrp)
    {
        b_.insere(S("GRLALOCA"), {{S("ALOCA_EMPRESA"), S("01")}, {S("ALOCA_UNIDADE"), S("UN01")},
                                  {S("ALOCA_LOCALIZACAO"), S(codigo)}, {S("ALOCA_STATUS"), S(status)},
                                  {S("ALOCA_BLOQUEADO"), S(bloqueado)}, {S("ALOCA_BLOQUEIO_MRP"), S(bloqueioMrp)}});
    }
    void estoque(const char* item, const char* local, double qtd)
    {
        b_.insere(S("ADMAESTQ"), {{S("AESTQ_EMPRESA"), S("01")}, {S("AESTQ_UNIDADE"), S("UN01")},
                                  {S("AESTQ_COD_ITEM"), S(item)}, {S("AESTQ_LOCALIZACAO"), S(local)},
                                  {S("AESTQ_QTD_ESTOQUE"), qtd}});
    }
    void operacao(const char* oper, const char* sub, const char* data, const char* hora, const char* qual)
    {
        p_.sfc().operacao(S("0000000301"), S(oper), S(sub), S(data), S(hora), 0.5, 12.25, 100);
        b_.bd().executa(S("UPDATE CPRAOPFO SET AOPFO_QUALIFICACAO = ") + SqlTexto(S(qual)) +
                        S(", AOPFO_QUANTIDADE = 10 WHERE AOPFO_OPERACAO = ") + SqlTexto(S(oper)));
    }

    BancoTeste& b_;
    PlantaOrdens p_;
};

} // namespace

// ---- The order list's report ------------------------------------------------------------------

TEST(RelatorioOrdensSfc, ComoListadaEOrdenadaEExplodidaComSeparadores)
{
    BancoTeste b;
    PlantaOrdens p(b);
    p.lista();
    MensagensGravadas m;
    frmMovSFCOPd f(b.ctx());
    f.cmdConsultar_Click();
    ASSERT_TRUE(f.cmdImprimir()->isEnabled());
    // Sorted by "Qtd. Prevista" (ascending at the first click): printed in that order.
    Q_EMIT f.grdconsulta()->cliqueCabecalho(f.colunaDe(S("PRODUZIR")));
    EXPECT_GOLDEN("lista_ordens_relatorio", RelatorioImpresso(b.pasta(), [&] { f.cmdImprimir_Click(); }));

    // Explode: the generated orders with an empty application and two decimals, a lone "-" for
    // each separator row; the title and filters as the boxes stand when it prints.
    Data(f, "txtEntregaInicial", "01012026");
    Data(f, "txtEntregaFinal", "31012026");
    f.marca(S("chkExplode"))->click();
    Data(f, "txtNecessidadeInicial", "10012026");
    f.marca(S("chkTipoRec1"))->setChecked(false);
    EXPECT_GOLDEN("lista_ordens_relatorio_explodida", RelatorioImpresso(b.pasta(), [&] { f.cmdImprimir_Click(); }));
    EXPECT_TRUE(m.caixas().isEmpty()) << m.textos().join(S("\n")).toStdString();
}

TEST(RelatorioOrdensSfc, StatusEFaixasDeDatasNoCabecalho)
{
    BancoTeste b;
    PlantaOrdens p(b);
    p.lista();
    struct Caso {
        bool abertas, emProcesso;
        const char *inicioIni, *inicioFim, *necIni, *necFim;
        const char* titulo;
        const char* datas;
    } casos[] = {
        {false, true, "", "31012026", "", "", "ORDENS DE PRODUÇÃO - STATUS DE OP: EM PROCESSO",
         "DATA DE INÍCIO ATÉ: 31/01/2026 DATA DE NECESSIDADE : TODAS"},
        {true, false, "05012026", "", "01012026", "28022026", "ORDENS DE PRODUÇÃO - STATUS DE OP: ABERTAS",
         "DATA DE INÍCIO A PARTIR DE: 05/01/2026 DATA DE NECESSIDADE DE: 01/01/2026 ATÉ 28/02/2026"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.titulo);
        frmMovSFCOPd f(b.ctx());
        f.marca(S("chkTipoRec0"))->setChecked(k.abertas);
        f.marca(S("chkTipoRec1"))->setChecked(k.emProcesso);
        Data(f, "txtEntregaInicial", k.inicioIni);
        Data(f, "txtEntregaFinal", k.inicioFim);
        Data(f, "txtNecessidadeInicial", k.necIni);
        Data(f, "txtNecessidadeFinal", k.necFim);
        f.cmdConsultar_Click();
        const QStringList linhas = RelatorioImpresso(b.pasta(), [&] { f.cmdImprimir_Click(); }).split(QLatin1Char('\n'));
        ASSERT_GT(linhas.size(), 8);
        EXPECT_EQ(linhas[4].mid(47, 60).trimmed(), S(k.titulo));
        EXPECT_EQ(linhas[7].simplified(), S(k.datas));
    }
}

// ---- An order's allocations and operation sheet ----------------------------------------------

TEST(DetalheOrdemSfc, AlocacoesSomadasComEstoquePorStatusDoLocal)
{
    BancoTeste b;
    PlantaDetalhes p(b);
    MensagensGravadas m;
    frmDetalheOP f(b.ctx(), DetalheOP::Alocacoes, S("0000000301"));
    f.show();
    ProcessaEventos(5);
    // COMP-A's two lines summed; blocked and MRP-blocked stock in both stock columns, the inactive
    // location in neither; "Saldo Estoque" 0 for a zero and a negative balance; COMP-Z absent.
    EXPECT_GOLDEN("alocacoes_op", TextoGrade(*f.grdconsulta()));
    EXPECT_EQ(f.caixa(S("txtOP"))->text(), S("0000000301"));
    EXPECT_TRUE(f.cmdImprimir()->isEnabled());
    EXPECT_GOLDEN("alocacoes_op_relatorio", RelatorioImpresso(b.pasta(), [&] { f.cmdImprimir_Click(); }));

    // The stock read with the list equals the look-up of each item alone.
    auto rs = b.bd().consulta(ManutencaoOP::SqlAlocacoesOP(b.ctx(), S("0000000301")));
    int linhas = 0;
    for (; !rs.eof(); rs.proximo(), ++linhas) {
        const QString item = rs.texto(S("COD_ITEM"));
        EXPECT_DOUBLE_EQ(rs.campo(S("VALORTOTAL")).toDouble(), ModEspMPS::CalculaSaldoEstoque(b.ctx(), item, QString())) << item.toStdString();
        EXPECT_DOUBLE_EQ(rs.campo(S("VALORLOCAL")).toDouble(), ModEspMPS::CalculaSaldoEstoque(b.ctx(), item, S("BQ"))) << item.toStdString();
    }
    EXPECT_EQ(linhas, 5);

    // "&Limpar" reads it again when it gets the focus.
    b.bd().executa(S("UPDATE ADMAALOC SET AALOC_QTD_ATENDIDA = 10 WHERE AALOC_LINHA = '001'"));
    f.cmdLimpar()->setFocus(Qt::TabFocusReason);
    ProcessaEventos(5);
    EXPECT_EQ(f.celula(1, S("SALDO")).trimmed(), S("5,000"));

    // An order without allocations: "Sem movimento", nothing to print.
    frmDetalheOP vazio(b.ctx(), DetalheOP::Alocacoes, S("0000000999"));
    vazio.show();
    ProcessaEventos(5);
    EXPECT_EQ(vazio.celula(1, S("COD_ITEM")), S("Sem movimento"));
    EXPECT_FALSE(vazio.cmdImprimir()->isEnabled());
    EXPECT_TRUE(m.caixas().isEmpty()) << m.textos().join(S("\n")).toStdString();
}

TEST(DetalheOrdemSfc, OperacoesPorInicioENumeroComQualificacao)
{
    BancoTeste b;
    PlantaDetalhes p(b);
    MensagensGravadas m;
    frmDetalheOP f(b.ctx(), DetalheOP::Operacoes, S("0000000301"));
    f.show();
    ProcessaEventos(5);
    // Equal starts by number; a blank qualification empty, an unknown one "code-" (another
    // company's description does not count); no start shows zeros.
    EXPECT_GOLDEN("operacoes_op", TextoGrade(*f.grdconsulta()));
    EXPECT_GOLDEN("operacoes_op_relatorio", RelatorioImpresso(b.pasta(), [&] { f.cmdImprimir_Click(); }));
    // The descriptions read with the list equal the look-up of each code.
    auto rs = b.bd().consulta(ManutencaoOP::SqlOperacoesOP(b.ctx(), S("0000000301")));
    for (; !rs.eof(); rs.proximo())
        EXPECT_EQ(rs.texto(S("DESCQUAL")).trimmed(), ModEspMPS::DescricaoQualificacao(b.ctx(), rs.texto(S("QUALIFICACAO"))).trimmed());
    EXPECT_TRUE(m.caixas().isEmpty()) << m.textos().join(S("\n")).toStdString();
}

TEST(DetalheOrdemSfc, PeloPopupAListaEsperaEVoltaSemNovaConsulta)
{
    BancoTeste b;
    PlantaDetalhes p(b);
    MensagensGravadas m;
    frmMovSFCOPd f(b.ctx());
    f.cmdConsultar_Click();
    for (auto botao : {&frmGridSel1::cmdConsultaAlo_Click, &frmGridSel1::cmdConsultaFo_Click}) {
        f.grdconsulta_DblClick(1);
        ASSERT_NE(f.popup(), nullptr);
        (f.popup()->*botao)();
        ProcessaEventos(5);
        EXPECT_EQ(f.popup(), nullptr);
        auto* d = qobject_cast<frmDetalheOP*>(f.detalheOP());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->op(), S("0000000301"));
        EXPECT_FALSE(f.isEnabled());
        EXPECT_GT(d->grdconsulta()->linhas(), 2);
        // Back: the list enabled, the focus on "&Consultar", and not read again.
        b.bd().executa(S("UPDATE CPRAOPSF SET AOPSF_QTD_FABRICAR = 77 WHERE AOPSF_NUM_OP = '0000000301'"));
        d->cmdFim_Click();
        ProcessaEventos(5);
        EXPECT_TRUE(f.isEnabled());
        EXPECT_EQ(f.focusWidget(), f.cmdConsultar());
        EXPECT_EQ(f.celula(1, S("PRODUZIR")).trimmed(), S("10,000"));
    }
    EXPECT_TRUE(m.caixas().isEmpty()) << m.textos().join(S("\n")).toStdString();
}

// ---- The change of an order's quantity --------------------------------------------------------

namespace {

namespace M = qor::ManutencaoOP;

// The list plant and order 401 of PROD-A (rev 01, 10 to make) with allocations:
//   001 COMP-A/01 seq 0010: PROD-A/01 uses 2 a unit (PROD-B's structure uses 7 of it)
//   002 COMP-A/02 seq 0020: 3 a unit (the component twice in one structure, by revision)
//   003 COMP-B/01 seq 0030: in no structure, keeps its 5
//   004 COMP-A/01 seq 0099: a line the structure does not hold, keeps its 9
class PlantaQuantidade {
public:
    explicit PlantaQuantidade(BancoTeste& b) : b_(b), p_(b)
    {
        p_.lista();
        p_.ordem({"0000000401", "PROD-A", "20260108"});
        estrutura("PROD-A", "COMP-A", "01", "0010", 2);
        estrutura("PROD-A", "COMP-A", "02", "0020", 3);
        estrutura("PROD-B", "COMP-A", "01", "0010", 7);
        alocacao("001", "COMP-A", "01", "0010", 20);
        alocacao("002", "COMP-A", "02", "0020", 30);
        alocacao("003", "COMP-B", "01", "0030", 5);
        alocacao("004", "COMP-A", "01", "0099", 9);
    }
    // The order's quantity and its allocations' required quantities, line by line.
    QString estado()
    {
        QStringList r{p_.campo("0000000401", "AOPSF_QTD_FABRICAR")};
        auto rs = b_.bd().consulta(S("SELECT AALOC_QTD_REQ FROM ADMAALOC WHERE AALOC_NUM_OP = '0000000401' ORDER BY AALOC_LINHA"));
        for (; !rs.eof(); rs.proximo())
            r << QString::number(rs.campo(0).toDouble());
        r.first() = QString::number(r.first().toDouble());
        return r.join(QLatin1Char(' '));
    }

private:
    void estrutura(const char* produto, const char* comp, const char* rev, const char* seq, double qtd)
    {
        b_.insere(S("ENGAESTE"), {{S("AESTE_COD_PRODUTO"), S(produto)}, {S("AESTE_REV_PRODUTO"), S("01")},
                                  {S("AESTE_COD_COMP"), S(comp)}, {S("AESTE_REV_COMP"), S(rev)},
                                  {S("AESTE_SEQUENCIA"), S(seq)}, {S("AESTE_QNT_UTIL"), qtd}});
    }
    void alocacao(const char* linha, const char* item, const char* rev, const char* seq, double req)
    {
        b_.insere(S("ADMAALOC"), {{S("AALOC_EMPRESA"), S("01")}, {S("AALOC_UNIDADE"), S("UN01")},
                                  {S("AALOC_NUM_OP"), S("0000000401")}, {S("AALOC_LISTA"), S("1")},
                                  {S("AALOC_LINHA"), S(linha)}, {S("AALOC_COMPL"), S("00")},
                                  {S("AALOC_COD_ITEM"), S(item)}, {S("AALOC_REVISAO"), S(rev)},
                                  {S("AALOC_SEQ_MONTAGEM"), S(seq)}, {S("AALOC_QTD_REQ"), req}});
    }

    BancoTeste& b_;
    PlantaOrdens p_;
};

} // namespace

TEST(QuantidadeOPSfc, ConferenciaDaNovaQuantidade)
{
    const M::LotesProduto lotes{20, 100, 6};
    struct Caso {
        const char* digitada;
        M::LotesProduto lotes;
        const char* recusa;
        QStringList avisos;
    } casos[] = {
        {"abc", lotes, "Quantidade inválida. Verifique e corrija", {}},
        {"10", lotes, "Quantidade informada igual a existente. Verifique e corrija", {}},
        {"0", lotes, "Quantidade inválida. Verifique e corrija", {}},
        {"-5", lotes, "Quantidade inválida. Verifique e corrija", {}},
        {"999999999", lotes, "Quantidade inválida. Verifique e corrija", {}},
        {"12", lotes, "", {M::kMsgQtdMenorEconomico}},
        {"13", lotes, "", {M::kMsgQtdMenorEconomico, M::kMsgQtdNaoMultipla}}, // not a multiple: accepted
        {"1.200,5", lotes, "", {M::kMsgQtdMaiorMaximo, M::kMsgQtdNaoMultipla}},
        {"60", lotes, "", {}},
        {"5", {}, "", {M::kMsgQtdMaiorMaximo}}, // no stock parameters: every quantity over the maximum
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.digitada);
        const M::ConferenciaQuantidade r = M::ConfereQuantidade(NumeroDigitado(S(k.digitada)), 10, k.lotes);
        EXPECT_EQ(r.recusa, S(k.recusa));
        EXPECT_EQ(r.avisos, k.avisos);
    }
}

TEST(QuantidadeOPSfc, OrdemEAlocacoesPelaEstruturaDoProdutoNumaTransacao)
{
    BancoTeste b;
    PlantaQuantidade p(b);
    ASSERT_EQ(p.estado(), S("10 20 30 5 9"));
    // A failure midway (the allocations refused): the order keeps its quantity too.
    b.recusa(S("RECUSAALOC"), S("ADMAALOC"), S("UPDATE"));
    EXPECT_THROW(M::AlteraQuantidadeOP(b.ctx(), S("0000000401"), 15), plat::Erro);
    EXPECT_EQ(p.estado(), S("10 20 30 5 9"));
    b.retiraRecusa(S("RECUSAALOC"), S("ADMAALOC"));
    // Each line by its own structure row of PROD-A/01; lines without one keep their quantity.
    EXPECT_TRUE(M::AlteraQuantidadeOP(b.ctx(), S("0000000401"), 15.5));
    EXPECT_EQ(p.estado(), S("15.5 31 46.5 5 9"));
    // A released order is not changed.
    EXPECT_FALSE(M::AlteraQuantidadeOP(b.ctx(), S("0000000102"), 40));
    EXPECT_EQ(b.valor(S("SELECT AOPSF_QTD_FABRICAR FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000102'")).toDouble(), 25.5);
}

TEST(QuantidadeOPSfc, BloqueioNumaAlocacaoDeixaTudoComoEstava)
{
    // On SQLite a write holds the whole file; row locks need PostgreSQL.
    QOR_SO_POSTGRESQL();
    BancoTeste b;
    PlantaQuantidade p(b);
    b.ctx().gBancoDados = plat::BancoDados::abre(b.stringConexao(300));
    auto outro = plat::BancoDados::abre(b.stringConexao(300));
    outro->iniciaTransacao();
    outro->executa(S("UPDATE ADMAALOC SET AALOC_QTD_ATENDIDA = 1 WHERE AALOC_LINHA = '002'"));
    try {
        M::AlteraQuantidadeOP(b.ctx(), S("0000000401"), 15);
        ADD_FAILURE() << "the lock was not met";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroBloqueado);
    }
    outro->desfaz();
    EXPECT_EQ(p.estado(), S("10 20 30 5 9"));
}

TEST(QuantidadeOPSfc, PelaListaAlteraFechaEAListaMostraANovaQuantidade)
{
    BancoTeste b;
    PlantaQuantidade p(b);
    MensagensGravadas m;
    frmMovSFCOPd f(b.ctx());
    f.marca(S("chkExplode"))->setChecked(true);
    f.cmdConsultar_Click();
    ASSERT_TRUE(f.acao(S("cmdAlteraQtd"))->isEnabled());
    // A generated order's row is not an order of the list.
    const int derivada = static_cast<int>(ColunaAparada(f, "OP").indexOf(S("0000000104"))) + 1;
    f.grdconsulta()->setLinha(derivada);
    f.executaAcao(S("cmdAlteraQtd"));
    EXPECT_EQ(m.textos(), QStringList{S("Selecione uma OP no grid para alteração")});
    EXPECT_EQ(f.detalhe(), nullptr);

    const int linha = static_cast<int>(ColunaAparada(f, "OP").indexOf(S("0000000401"))) + 1;
    f.grdconsulta()->setLinha(linha);
    f.executaAcao(S("cmdAlteraQtd"));
    auto* q = qobject_cast<frmMovSFCOPq*>(f.detalhe());
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(q->txtOP->text(), S("0000000401"));
    EXPECT_EQ(q->txtQtdRequisitada->text(), S("10,000"));
    EXPECT_EQ(q->lblDescricaoProduto->text(), S("Produto A"));
    q->VerificaOP();
    EXPECT_TRUE(q->cmdAlterar->isEnabled());
    // Equal to the current quantity: refused; 15 draws the maximum-batch warning (no stock
    // parameters) and stands.
    q->txtQuantidade->setText(S("10"));
    QTest::keyClick(q->txtQuantidade, Qt::Key_Return);
    q->txtQuantidade->setText(S("15"));
    QTest::keyClick(q->txtQuantidade, Qt::Key_Return);
    EXPECT_EQ(m.textos().mid(1), (QStringList{M::kMsgQtdIgual, M::kMsgQtdMaiorMaximo}));
    q->cmdAlterar_Click();
    ProcessaEventos(5);
    EXPECT_EQ(p.estado(), S("15 30 45 5 9"));
    // Closed by itself; the list read again shows the new quantity.
    EXPECT_EQ(f.detalhe(), nullptr);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.celula(linha, S("PRODUZIR")).trimmed(), S("15,000"));

    // A released order: refused when the quantity gets the focus, "&Alterar" stays off.
    frmMovSFCOPq r(b.ctx(), {S("0000000102"), S("PROD-B"), S("Produto B"), 25.5});
    r.VerificaOP();
    EXPECT_EQ(m.textos().last(), M::kMsgOPEfetivada);
    EXPECT_FALSE(r.cmdAlterar->isEnabled());
}
