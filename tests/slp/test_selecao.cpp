// The instalment selection of the MSV update: the candidates of a filter (the four partner
// bounds apart, the status boxes, finished instalments never offered, date ranges), the
// checks of the filter, select / deselect / select all / cancel through the screen, select
// all in one statement giving the rows of the per-row walk, the sort per grid, the printed
// selection, the generation's messages, and the business-partner search.

#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/GradeTeste.h"
#include "PlantaSelecao.h"

#include "common/base/Sql.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "slp/pedidos/BuscaParceiros.h"
#include "slp/pedidos/SelecaoParcelas.h"
#include "slp/pedidos/frmBuscaCFT.h"
#include "slp/pedidos/frmMovSLPPMsv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

TEST(SelecaoParcelas, CandidatasPorFiltro)
{
    PlantaSelecao p;
    p.Amostra();
    struct Caso {
        const char* nome;
        std::function<void(slp::FiltroParcelas&)> muda;
        QStringList esperado;
    };
    const QList<Caso> casos = {
        // 'C', 'E' and 'S' never listed, nor an instalment delivered in full.
        {"padrao", [](slp::FiltroParcelas&) {}, {S("001"), S("002"), S("007"), S("008")}},
        // The four bounds apart: F 00500 lies between C00010 and T00020 as one key, but its
        // code is outside 00010-00020.
        {"parceiros", [](slp::FiltroParcelas& f) { f.codigoInicial = S("00010"); f.codigoFinal = S("00020"); },
         {S("001"), S("002"), S("008")}},
        {"tipo", [](slp::FiltroParcelas& f) { f.tipoInicial = S("D"); }, {S("007"), S("008")}},
        {"aberta", [](slp::FiltroParcelas& f) { f.liberada = false; }, {S("001"), S("007")}},
        {"liberada", [](slp::FiltroParcelas& f) { f.aberta = false; }, {S("002"), S("008")}},
        {"entrega", [](slp::FiltroParcelas& f) { f.entregaInicial = S("20260315"); f.entregaFinal = S("20260401"); },
         {S("002"), S("007")}},
        {"prevista", [](slp::FiltroParcelas& f) { f.previstaFinal = S("20260320"); }, {S("001"), S("002")}},
        {"cadastro", [](slp::FiltroParcelas& f) { f.cadastroFinal = S("20260228"); }, {S("007")}},
        {"pedido", [](slp::FiltroParcelas& f) { f.pedidoInicial = S("0000000002"); f.pedidoFinal = S("0000000007"); },
         {S("002"), S("007")}},
        {"produto", [](slp::FiltroParcelas& f) { f.produtoInicial = slp::NormalizaProduto(S("PROD-B")); },
         {S("002"), S("007"), S("008")}},
        // An apostrophe typed in a box reaches SQL as a blank.
        {"apostrofo", [](slp::FiltroParcelas& f) { f.produtoFinal = S("PROD-A' OR 'A'='A"); }, {S("001")}},
    };
    for (const Caso& k : casos) {
        slp::FiltroParcelas f = Padrao();
        k.muda(f);
        EXPECT_EQ(p.Pedidos(f), k.esperado) << k.nome;
    }
    // The user's own selection leaves the candidates; another user's does not.
    p.banco.bd().executa(S("INSERT INTO AuxSLPPedMsv VALUES ('01', 'UN01', '0000000001', '01', '01', 'OUTRO          ', '20260301')"));
    EXPECT_EQ(p.Pedidos(Padrao()).size(), 4);
    EXPECT_EQ(slp::SelecionaParcela(p.c, slp::SelecaoMSV(), S("0000000001"), S("01"), S("01")), 1);
    EXPECT_EQ(p.Pedidos(Padrao()), QStringList({S("002"), S("007"), S("008")}));
    // Selecting it again, or an instalment no longer open, inserts nothing.
    EXPECT_EQ(slp::SelecionaParcela(p.c, slp::SelecaoMSV(), S("0000000001"), S("01"), S("01")), 0);
    EXPECT_EQ(slp::SelecionaParcela(p.c, slp::SelecaoMSV(), S("0000000006"), S("01"), S("01")), 0);
    EXPECT_EQ(slp::SelecionaParcela(p.c, slp::SelecaoMSV(), S("0000000003"), S("01"), S("01")), 0);
}

TEST(SelecaoParcelas, SelecionaTodosNumComandoIgualAoPercurso)
{
    // The set-based "Seleciona Todos" writes exactly the rows of the walk over the last
    // candidate load, one insert per row.
    const QList<std::function<void(slp::FiltroParcelas&)>> filtros = {
        [](slp::FiltroParcelas&) {},
        [](slp::FiltroParcelas& f) { f.codigoInicial = S("00010"); f.codigoFinal = S("00020"); },
        [](slp::FiltroParcelas& f) { f.aberta = false; },
        [](slp::FiltroParcelas& f) { f.entregaInicial = S("20260501"); },
    };
    for (int i = 0; i < filtros.size(); ++i) {
        slp::FiltroParcelas f = Padrao();
        filtros[i](f);
        QStringList porLinha, numComando;
        for (int modo = 0; modo < 2; ++modo) {
            PlantaSelecao p;
            p.Amostra();
            // One instalment selected already: neither way selects it twice.
            slp::SelecionaParcela(p.c, slp::SelecaoMSV(), S("0000000002"), S("01"), S("01"));
            if (modo == 0) {
                QList<QStringList> chaves;
                for (auto rs = p.banco.bd().consulta(slp::SqlCandidatas(p.c, slp::SelecaoMSV(), f)); !rs.eof(); rs.proximo())
                    chaves << QStringList{rs.texto(S("PEDIDO")), rs.texto(S("LINHA")), rs.texto(S("PARCELA"))};
                for (const QStringList& k : chaves)
                    slp::SelecionaParcela(p.c, slp::SelecaoMSV(), k[0], k[1], k[2]);
                porLinha = p.Selecao();
            } else {
                const long long antes = p.banco.bd().comandosEnviados();
                slp::SelecionaCandidatas(p.c, slp::SelecaoMSV(), f);
                EXPECT_LE(p.banco.bd().comandosEnviados() - antes, 2) << i; // the server date and the insert
                numComando = p.Selecao();
            }
        }
        EXPECT_EQ(numComando, porLinha) << i;
    }
}

TEST(SelecaoParcelas, TelaSelecionaDesselecionaTodosCancelaOrdenaEImprime)
{
    PlantaSelecao p;
    p.Amostra();
    MensagensGravadas msgs;
    // Another user's row and a row of this user left by an earlier session.
    p.banco.bd().executa(S("INSERT INTO AuxSLPPedMsv VALUES ('01', 'UN01', '0000000001', '01', '01', 'OUTRO          ', '20260301')"));
    p.banco.bd().executa(S("INSERT INTO AuxSLPPedMsv VALUES ('01', 'UN01', '0000000007', '01', '01', ") +
                         SqlTexto(p.c.gMatricula, 15) + S(", '20260301')"));
    {
        frmMovSLPPMsv t(p.c);
        // Opening empties this user's selection only; the caption has the whole company name.
        EXPECT_EQ(p.Selecao(), QStringList({S("0000000001/01/01/OUTRO")}));
        EXPECT_TRUE(t.windowTitle().contains(S("(Empresa Teste de Nome Comprido Ltda)"))) << t.windowTitle().toStdString();
        for (QPushButton* b : {t.cmdGeraMSV(), t.cmdImprimeSelecao(), t.cmdSelecionaTodos(), t.cmdCancelaSelecao()})
            EXPECT_FALSE(b->isEnabled());
        t.cmdConsultar_Click();
        EXPECT_GOLDEN("selecao_candidatas", TextoGrade(*t.grdconsulta(), true));
        EXPECT_EQ(t.grdconsultaT()->linhas(), 2); // one blank row
        EXPECT_TRUE(t.cmdSelecionaTodos()->isEnabled());
        EXPECT_FALSE(t.cmdGeraMSV()->isEnabled() || t.cmdCancelaSelecao()->isEnabled());

        // A double-click on the blank row of the empty selection.
        t.grdconsultaT_DuploClique(1);
        EXPECT_EQ(msgs.textos(), QStringList({S("Não há Pedidos para excluir da seleção.")}));
        EXPECT_TRUE(p.Selecao().size() == 1);

        // Select the second candidate (order 2), then order 8.
        t.grdconsulta_DuploClique(2);
        t.grdconsulta_DuploClique(3);
        EXPECT_EQ(t.grdconsulta()->linhas(), 3);
        EXPECT_EQ(t.grdconsultaT()->linhas(), 3);
        EXPECT_TRUE(t.cmdGeraMSV()->isEnabled() && t.cmdCancelaSelecao()->isEnabled() && t.cmdImprimeSelecao()->isEnabled());
        EXPECT_EQ(t.celulaDe(*t.grdconsultaT(), 1, S("PEDIDO")).trimmed(), S("0000000002"));

        // Header sort per grid: the first click descending (Saldo: largest first), the next
        // one the other way (Entrega: earliest first).
        t.ordena(0, t.colunaDe(S("SALDO")));
        EXPECT_EQ(t.celulaDe(*t.grdconsulta(), 1, S("PEDIDO")).trimmed(), S("0000000007"));
        t.ordena(0, t.colunaDe(S("DATA_CONTR")));
        EXPECT_EQ(t.celulaDe(*t.grdconsulta(), 1, S("PEDIDO")).trimmed(), S("0000000001"));
        t.ordena(1, t.colunaDe(S("PEDIDO")));
        EXPECT_EQ(t.celulaDe(*t.grdconsultaT(), 1, S("PEDIDO")).trimmed(), S("0000000008"));
        // Kept after a reload.
        t.cmdConsultar_Click();
        EXPECT_EQ(t.celulaDe(*t.grdconsultaT(), 1, S("PEDIDO")).trimmed(), S("0000000008"));
        EXPECT_EQ(t.celulaDe(*t.grdconsulta(), 1, S("PEDIDO")).trimmed(), S("0000000001"));

        // The printed selection, in the grid's order.
        const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
            e.orientacao = plat::Paisagem;
            e.arquivoPdf = p.banco.pasta() + S("/selecao.pdf");
            return true;
        });
        {
            RelatoriosGravados rel;
            t.cmdImprimeSelecao_Click();
            EXPECT_GOLDEN("selecao_relatorio", rel.ultimo());
        }
        plat::defineRespondedorImpressao(anterior);

        // Deselect order 8.
        t.grdconsultaT_DuploClique(1);
        EXPECT_EQ(t.grdconsultaT()->linhas(), 2);
        EXPECT_EQ(t.celulaDe(*t.grdconsultaT(), 1, S("PEDIDO")).trimmed(), S("0000000002"));

        // Select all: the candidates of the last load (only Liberada ticked now, but not
        // queried yet: the last load's filter counts).
        t.chkAberta()->setChecked(false);
        t.cmdSelecionaTodos_Click();
        EXPECT_EQ(t.grdconsultaT()->linhas(), 5);
        EXPECT_EQ(t.grdconsulta()->linhas(), 2);
        EXPECT_FALSE(t.cmdSelecionaTodos()->isEnabled());
        // Cancel: the selection empty, every candidate back.
        t.cmdCancelaSelecao_Click();
        EXPECT_EQ(p.Selecao(), QStringList({S("0000000001/01/01/OUTRO")}));
        EXPECT_EQ(t.grdconsultaT()->linhas(), 2);
        t.chkAberta()->setChecked(true);
        t.grdconsulta_DuploClique(1);
        EXPECT_EQ(p.Selecao().size(), 2);
        // Select all after a load that listed nothing.
        Escreve(t, "txtPedidoInicial", S("0000000900"));
        Escreve(t, "txtPedidoFinal", S("0000000999"));
        t.cmdConsultar_Click();
        t.cmdSelecionaTodos_Click();
        EXPECT_TRUE(msgs.contem(S("Não há Pedidos de Vendas para selecionar."))) << msgs.textos().join(S("|")).toStdString();
        t.cmdFim_Click();
    }
    // Closing empties the user's selection.
    EXPECT_EQ(p.Selecao(), QStringList({S("0000000001/01/01/OUTRO")}));
}

TEST(SelecaoParcelas, ChecagensDoFiltro)
{
    PlantaSelecao p;
    struct Caso {
        std::vector<std::pair<const char*, const char*>> caixas;
        const char* mensagem;
    };
    const QList<Caso> casos = {
        {{{"txtTipoEmpresaInicial", "T"}, {"txtTipoEmpresaFinal", "C"}}, "Tipo de Empresa inicial deve ser menor ou igual a final."},
        {{{"txtCódigoEmpresaInicial", "500"}, {"txtCódigoEmpresaFinal", "20"}, {"txtTipoEmpresaFinal", "C"}},
         "Código de Empresa inicial deve ser menor ou igual a final."},
        {{{"txtPedidoInicial", "9"}, {"txtPedidoFinal", "8"}}, "Pedido inicial deve ser menor ou igual a final."},
        {{{"txtProdutoInicial", "PROD-B"}, {"txtProdutoFinal", "PROD-A"}},
         "O Código do Produto inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {{{"txtCadastroInicial", "10032026"}, {"txtCadastroFinal", "01032026"}},
         "Data de Cadastro Final deve ser maior ou igual a data de Cadastro inicial"},
        {{{"txtEntregaInicial", "10032026"}, {"txtEntregaFinal", "01032026"}},
         "Data de entrega Final deve ser maior ou igual a data de entrega inicial"},
        {{{"txtInicial", "10032026"}, {"txtFinal", "01032026"}}, "Data Final deve ser maior ou igual a data inicial"},
        {{{"txtEntregaInicial", "31022026"}}, "Data inválida, formato incorreto"},
    };
    for (const Caso& k : casos) {
        MensagensGravadas msgs;
        frmMovSLPPMsv t(p.c);
        for (const auto& [caixa, texto] : k.caixas)
            Escreve(t, caixa, S(texto));
        EXPECT_FALSE(t.validaParametros()) << k.mensagem;
        EXPECT_EQ(msgs.textos(), QStringList({S(k.mensagem)}));
    }
    MensagensGravadas msgs;
    frmMovSLPPMsv t(p.c);
    t.chkAberta()->setChecked(false);
    t.chkLiberada()->setChecked(false);
    EXPECT_FALSE(t.validaParametros());
    EXPECT_EQ(msgs.textos(), QStringList({S("Pelo menos uma opção deverá ser escolhida")}));
    t.chkAberta()->setChecked(true);
    // Normalisation written back; six-digit dates get their century.
    Escreve(t, "txtTipoEmpresaInicial", QString());
    Escreve(t, "txtCódigoEmpresaInicial", S("12"));
    Escreve(t, "txtPedidoFinal", S("123"));
    Escreve(t, "txtProdutoInicial", S("PROD'A"));
    t.caixa(S("txtEntregaInicial"))->setText(S("010203"));
    t.caixa(S("txtEntregaFinal"))->setText(S("010295"));
    EXPECT_FALSE(t.validaParametros()); // 1995 comes before 2003
    const slp::FiltroParcelas f = t.filtro();
    EXPECT_EQ(f.tipoInicial, S(" "));
    EXPECT_EQ(f.codigoInicial, S("00012"));
    EXPECT_EQ(f.pedidoFinal, S("0000000123"));
    EXPECT_EQ(f.produtoInicial, S("PROD A          "));
    EXPECT_EQ(f.entregaInicial, S("20030201"));
    EXPECT_EQ(f.entregaFinal, S("19950201"));
}

TEST(SelecaoParcelas, GeraMSVPelaTelaComAsMensagens)
{
    PlantaSelecao p;
    p.Amostra();
    // Product B has an MSV header of another customer.
    p.banco.insere(S("VNDAMSVN"), {{S("AMSVN_EMPRESA"), S("01")}, {S("AMSVN_UNIDADE"), S("UN01")},
                                   {S("AMSVN_APLICACAO"), S("PEDIDO")}, {S("AMSVN_PRODUTO"), S("PROD-B")},
                                   {S("AMSVN_REV"), S("01")}, {S("AMSVN_TIPO_EMP"), S("C")}, {S("AMSVN_CLIENTE"), S("00099")}});
    MensagensGravadas msgs;
    frmMovSLPPMsv t(p.c);
    t.cmdConsultar_Click();
    t.cmdSelecionaTodos_Click();
    ASSERT_TRUE(t.cmdGeraMSV()->isEnabled());
    t.cmdGeraMSV_Click();
    EXPECT_EQ(msgs.textos(), QStringList({S("Já existe MSV para a Aplicação\\Produto em outro Cliente. Pedido: 0000000002\n\r"
                                            "Já existe MSV para a Aplicação\\Produto em outro Cliente. Pedido: 0000000007\n\r"
                                            "Já existe MSV para a Aplicação\\Produto em outro Cliente. Pedido: 0000000008\n\r")}));
    EXPECT_EQ(p.banco.conta(S("VNDAMSET")), 1);
    // What was not generated stays selected; the generated order is a candidate again.
    EXPECT_EQ(t.grdconsultaT()->linhas(), 4);
    EXPECT_EQ(t.celulaDe(*t.grdconsulta(), 1, S("PEDIDO")).trimmed(), S("0000000001"));
    // An empty selection.
    t.cmdCancelaSelecao_Click();
    t.cmdGeraMSV_Click();
    EXPECT_EQ(msgs.textos().last(), S("Não existem entregas para gerar MSV."));
}

TEST(BuscaParceiros, ComandoPorTipoPadraoEStatus)
{
    Contexto c;
    c.gTipoBanco = S("SQLITE");
    auto w = [&c](const slp::FiltroParceiros& f) {
        const QString s = slp::SqlBuscaParceiros(c, f);
        return s.mid(s.indexOf(S("FROM SUPAEMPR")) + 14).trimmed();
    };
    slp::FiltroParceiros f;
    f.tipos = {S("C")};
    EXPECT_EQ(w(f), S("WHERE AEMPR_TIPO IN ('C')  ORDER BY AEMPR_TIPO, AEMPR_CODIGO"));
    f.tipos = {};
    EXPECT_TRUE(w(f).startsWith(S("WHERE AEMPR_TIPO IN ('F', 'C', 'T', 'R', 'O')"))) << w(f).toStdString();
    // One character restricts nothing; a code of zeros is no code; the CNPJ gets its "0".
    f.tipos = {S("C")};
    f.nome = S("%");
    f.codigo = S("00000");
    f.cnpj = S("12345678%");
    f.razao = S("D'AGUA%");
    EXPECT_EQ(w(f), S("WHERE AEMPR_TIPO IN ('C')  AND  RTRIM(AEMPR_RAZAO_SOCIAL) LIKE 'D AGUA%'  AND  RTRIM(AEMPR_CGC) "
                      "LIKE '012345678%'  ORDER BY AEMPR_TIPO, AEMPR_CODIGO"));
    f = {};
    f.tipos = {S("C")};
    f.inativas = false;
    EXPECT_TRUE(w(f).contains(S("ASTEM_INATIVO = 'N'")));
    f.inativas = true;
    f.ativas = false;
    EXPECT_TRUE(w(f).contains(S("ASTEM_INATIVO = 'S'")));
    f.inativas = false;
    EXPECT_FALSE(w(f).contains(S("ASTEM")));
    EXPECT_EQ(slp::CodigoParceiro(S("12")), S("00012"));
    EXPECT_EQ(slp::CodigoParceiro(S("%")), S("0000%"));
    EXPECT_EQ(slp::CodigoParceiro(QString()), S("00000"));
    EXPECT_EQ(slp::FormataCnpj(S("012345678000190")), S("12.345.678/0001-90"));
    EXPECT_EQ(slp::FormataCpf(S("12345678909")), S("123.456.789-09"));
    EXPECT_EQ(slp::ChaveCnpj(S("012345678000190")), S("123456780"));
}

TEST(BuscaParceiros, TelaProcuraOrdenaEDevolveAoParFinal)
{
    PlantaSelecao p;
    p.banco.insere(S("GRLASTEM"), {{S("ASTEM_CODIGO"), S("AT")}, {S("ASTEM_INATIVO"), S("N")}});
    p.banco.insere(S("GRLASTEM"), {{S("ASTEM_CODIGO"), S("IN")}, {S("ASTEM_INATIVO"), S("S")}});
    p.banco.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("C")}, {S("AEMPR_CODIGO"), S("00030")}, {S("AEMPR_NOME_ABREV"), S("INATIVO")},
                                   {S("AEMPR_STATUS"), S("IN")}, {S("AEMPR_CGC"), S("012345678000190")}});
    p.banco.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("O")}, {S("AEMPR_CODIGO"), S("00001")}, {S("AEMPR_NOME_ABREV"), S("PESSOA")},
                                   {S("AEMPR_STATUS"), S("XX")}, {S("AEMPR_CPF"), S("12345678909")}});
    MensagensGravadas msgs;
    frmMovSLPPMsv tela(p.c);
    QLineEdit* tipoIni = tela.caixa(S("txtTipoEmpresaInicial"));
    QLineEdit* tipoFim = tela.caixa(S("txtTipoEmpresaFinal"));
    QLineEdit* codFim = tela.caixa(S("txtCódigoEmpresaFinal"));
    {
        frmBuscaCFT b(p.c, &tela, tipoFim);
        b.tipo(1)->setChecked(true);
        b.cmdConsultar_Click();
        EXPECT_GOLDEN("busca_clientes", TextoGrade(*b.grdconsulta(), true));
        // Inactive only; then every kind when none is ticked.
        b.chkAtivas->setChecked(false);
        b.cmdConsultar_Click();
        EXPECT_EQ(b.grdconsulta()->linhas(), 2);
        EXPECT_EQ(b.grdconsulta()->texto(1, 1).trimmed(), S("00030"));
        b.chkAtivas->setChecked(true);
        b.tipo(1)->setChecked(false);
        b.txtNome->setText(S("%"));
        b.cmdConsultar_Click();
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(b.tipo(i)->isChecked());
        EXPECT_EQ(b.grdconsulta()->linhas(), 7);
        // A partner whose status has no row is found only with both status boxes alike.
        b.chkInativas->setChecked(false);
        b.cmdConsultar_Click();
        EXPECT_EQ(b.grdconsulta()->linhas(), 5);
        b.chkInativas->setChecked(true);
        b.txtCGC->setText(S("12345678%"));
        b.cmdConsultar_Click();
        ASSERT_EQ(b.grdconsulta()->linhas(), 2);
        EXPECT_EQ(b.grdconsulta()->texto(1, 9), S("12.345.678/0001-90"));
        b.txtCGC->clear();
        b.txtNome->setText(S("PESSOA"));
        b.cmdConsultar_Click();
        ASSERT_EQ(b.grdconsulta()->linhas(), 2);
        EXPECT_EQ(b.grdconsulta()->texto(1, 10), S("123.456.789-09"));
        // The choice goes into the final pair only, with an Enter for the box.
        b.escolhe(1);
        EXPECT_EQ(tipoFim->text(), S("O"));
        EXPECT_EQ(codFim->text(), S("00001"));
        EXPECT_EQ(tipoIni->text(), S("C"));
        EXPECT_EQ(tela.caixa(S("txtCódigoEmpresaInicial"))->text(), S("00000"));
    }
    {
        // Cancel writes nothing; an empty result's row chooses nothing.
        frmBuscaCFT b(p.c, &tela, tipoIni);
        b.txtNome->setText(S("NINGUEM"));
        b.cmdConsultar_Click();
        EXPECT_EQ(b.grdconsulta()->linhas(), 2);
        b.escolhe(1);
        b.cmdFim->click();
        EXPECT_EQ(tipoIni->text(), S("C"));
    }
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}

TEST(BuscaParceiros, CabecalhoOrdenaPelasChavesEEscolheALinhaOrdenada)
{
    // CNPJ sorts by its root (the first ten stored characters) and CPF by its first nine, as
    // numbers: branches of one root and CPFs of one root keep the statement's order, which a
    // sort by the shown text would change.
    PlantaSelecao p;
    const auto parceiro = [&](const char* codigo, const char* nome, const char* cgc, const char* cpf) {
        p.banco.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), S("R")}, {S("AEMPR_CODIGO"), S(codigo)},
                                       {S("AEMPR_NOME_ABREV"), S(nome)}, {S("AEMPR_CGC"), S(cgc)},
                                       {S("AEMPR_CPF"), S(cpf)}});
    };
    parceiro("00001", "BETA", "012345678000290", "");
    parceiro("00002", "alfa", "012345678000190", "98765432100");
    parceiro("00003", "Gama", "", "12345678909");
    parceiro("00004", "DELTA", "009999999000100", "12345678901");
    struct Caso {
        int coluna;
        QStringList ascendente, descendente;
    };
    const Caso casos[] = {
        {1, {S("00001"), S("00002"), S("00003"), S("00004")}, {S("00004"), S("00003"), S("00002"), S("00001")}},
        {2, {S("00002"), S("00001"), S("00004"), S("00003")}, {S("00003"), S("00004"), S("00001"), S("00002")}},
        {9, {S("00003"), S("00004"), S("00001"), S("00002")}, {S("00001"), S("00002"), S("00004"), S("00003")}},
        {10, {S("00001"), S("00003"), S("00004"), S("00002")}, {S("00002"), S("00003"), S("00004"), S("00001")}},
    };
    MensagensGravadas msgs;
    frmMovSLPPMsv tela(p.c);
    QLineEdit* codFim = tela.caixa(S("txtCódigoEmpresaFinal"));
    for (const Caso& k : casos) {
        frmBuscaCFT b(p.c, &tela, tela.caixa(S("txtTipoEmpresaFinal")));
        b.tipo(3)->setChecked(true);
        b.cmdConsultar_Click();
        Grade& g = *b.grdconsulta();
        Q_EMIT g.cliqueCabecalho(k.coluna);
        EXPECT_EQ(ColunaAparada(g, 1), k.ascendente) << k.coluna;
        Q_EMIT g.cliqueCabecalho(k.coluna);
        EXPECT_EQ(ColunaAparada(g, 1), k.descendente) << k.coluna;
        // The chosen row is the one shown first after the sort.
        b.escolhe(1);
        EXPECT_EQ(codFim->text(), k.descendente.first()) << k.coluna;
    }
    EXPECT_TRUE(msgs.caixas().isEmpty()) << msgs.textos().join(S("|")).toStdString();
}
