/*
 * Fills a test database with partners, products and sales orders, then reads back what the
 * instalment selection makes of them. The constructor of the plant loads the partners and
 * products, and a test adds orders before it runs a query or works the form. Rows go in and come
 * out through the same database object, whose context is also passed to the candidate query. Order
 * rows all carry company 01 and unit UN01. The free functions at the end supply a wide filter to
 * narrow and write into the boxes of the form.
 */
#pragma once
// The small plant of the instalment selection tests: four partners, two products, orders of one
// line with one instalment each (more lines and instalments on demand), and the helpers that
// read the candidates and the work table.

#include "support/Fixture.h"

#include "common/quadro/CamposConsulta.h"
#include "platform/Db.h"
#include "slp/pedidos/SelecaoParcelas.h"
#include "slp/pedidos/frmSelecaoParcelas.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

inline QString S(const char* t) { return QString::fromUtf8(t); }

// A new plant has partners and products but no orders, so a test adds its own or calls Amostra.
struct PlantaSelecao {
    BancoTeste banco;
    // Bound to the context held by banco, so banco has to stay declared before it: members are
    // initialised in declaration order.
    Contexto& c = banco.ctx();

    PlantaSelecao()
    {
        banco.insereParametrosSistema();
        c.gNomeEmpresa = S("Empresa Teste de Nome Comprido Ltda");
        // The explicit QString keeps the value a string even where Qt's string builder makes +
        // return a proxy type.
        for (const char* item : {"PROD-A", "PROD-B"})
            banco.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(item)}, {S("AITCD_DESCRICAO"), QString(S("Produto ") + S(item))},
                                         {S("AITCD_UNID_MEDIDA"), S("PC")}});
        Parceiro(S("C"), S("00010"), S("CLIENTE DEZ"));
        Parceiro(S("C"), S("00020"), S("CLIENTE VINTE"));
        Parceiro(S("F"), S("00500"), S("FORNECEDOR"));
        // Code 00015 falls between the two type C codes, so a code range of 00010 to 00020 does
        // not separate the types by itself.
        Parceiro(S("T"), S("00015"), S("TRANSPORTE"));
    }

    void Parceiro(const QString& tipo, const QString& codigo, const QString& nome)
    {
        banco.insere(S("SUPAEMPR"), {{S("AEMPR_TIPO"), tipo}, {S("AEMPR_CODIGO"), codigo}, {S("AEMPR_NOME_ABREV"), nome},
                                     {S("AEMPR_STATUS"), S("AT")}});
    }

    // An order of one line with one instalment.
    void Parcela(const QString& pedido, const QString& tipo, const QString& cliente, const QString& produto,
                 const QString& contr, const QString& status = S(" "), double pedida = 10, double entregue = 0,
                 const QString& cadastro = S("20260301"))
    {
        // The AFM takes the last three digits of the order: 0000000007 gives AFM-007. One date
        // fills both registration and issue. Each call inserts a new header, so further lines of
        // the same order go through Linha and Entrega instead.
        banco.insere(S("VNDAPECD"), {{S("APECD_EMPRESA"), S("01")}, {S("APECD_UNIDADE"), S("UN01")},
                                     {S("APECD_PEDIDO"), pedido}, {S("APECD_TIPO_CLI"), tipo},
                                     {S("APECD_CLIENTE"), cliente}, {S("APECD_AFM"), QString(S("AFM-") + pedido.right(3))},
                                     {S("APECD_DATA_CADAST"), cadastro}, {S("APECD_DATA_EMISSAO"), cadastro}});
        Linha(pedido, S("01"), produto);
        Entrega(pedido, S("01"), S("01"), contr, status, pedida, entregue);
    }

    // A further line of an order.
    void Linha(const QString& pedido, const QString& linha, const QString& produto)
    {
        // Adds the line alone; it has no instalment until Entrega is called with the same order
        // and line.
        banco.insere(S("VNDAPEIT"), {{S("APEIT_EMPRESA"), S("01")}, {S("APEIT_UNIDADE"), S("UN01")},
                                     {S("APEIT_PEDIDO"), pedido}, {S("APEIT_LINHA"), linha},
                                     {S("APEIT_COD_ITEM"), produto}, {S("APEIT_REV_ITEM"), S("01")},
                                     {S("APEIT_APLICACAO"), S("PEDIDO")}});
    }

    // A further instalment of a line.
    void Entrega(const QString& pedido, const QString& linha, const QString& parcela, const QString& contr,
                 const QString& status = S(" "), double pedida = 10, double entregue = 0)
    {
        // The one date contr fills both the contract and the planned column, so the two never
        // differ in this plant.
        banco.insere(S("VNDAPEPC"), {{S("APEPC_EMPRESA"), S("01")}, {S("APEPC_UNIDADE"), S("UN01")},
                                     {S("APEPC_PEDIDO"), pedido}, {S("APEPC_LINHA"), linha},
                                     {S("APEPC_PARCELA"), parcela}, {S("APEPC_DATA_CONTR"), contr},
                                     {S("APEPC_DATA_PREV"), contr}, {S("APEPC_PRIORIDADE"), S("9")},
                                     {S("APEPC_STATUS"), status}, {S("APEPC_QTD_PEDIDA"), pedida},
                                     {S("APEPC_QTD_ENTREGUE"), entregue}, {S("APEPC_MOEDA"), S("R$")},
                                     {S("APEPC_VALOR_ENC"), 2.5}, {S("APEPC_DATA_LIBE"), S("00000000")},
                                     {S("APEPC_DATA_CANCEL"), S("00000000")}});
    }

    // The orders the candidate list gives for a filter.
    QStringList Pedidos(const slp::FiltroParcelas& f, const slp::TabelaSelecao& t = slp::SelecaoMSV())
    {
        QStringList r;
        // One entry per row returned, in the order of the query, cut to three digits: 0000000007
        // reads as 007. Orders that share their last three digits would look the same here.
        for (auto rs = banco.bd().consulta(slp::SqlCandidatas(c, t, f)); !rs.eof(); rs.proximo())
            r << rs.texto(u"PEDIDO"_s).trimmed().right(3);
        return r;
    }

    QStringList Selecao(const QString& tabela = S("AuxSLPPedMsv"))
    {
        QStringList r;
        // Reads the rows of every user, each as order/line/instalment/MATRMOV, for example
        // 0000000001/01/01/ followed by the user. The sort leaves MATRMOV out, so rows equal in
        // the first three columns have no fixed order. The table name is pasted into the SQL as
        // given.
        for (auto rs = banco.bd().consulta(S("SELECT PEDIDO, LINHA, PARCELA, MATRMOV FROM ") + tabela + S(" ORDER BY 1, 2, 3"));
             !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed() + S("/") + rs.texto(1).trimmed() + S("/") + rs.texto(2).trimmed() + S("/") +
                     rs.texto(3).trimmed();
        return r;
    }

    // The sample: open, released, suspended, closed, cancelled, delivered in full; four partners.
    void Amostra()
    {
        // The order numbers are fixed, so call this once per plant; a second call would insert the
        // same orders again.
        Parcela(S("0000000001"), S("C"), S("00010"), S("PROD-A"), S("20260310"));
        Parcela(S("0000000002"), S("C"), S("00020"), S("PROD-B"), S("20260320"), S("L"));
        Parcela(S("0000000003"), S("C"), S("00010"), S("PROD-A"), S("20260315"), S("S"));
        Parcela(S("0000000004"), S("C"), S("00010"), S("PROD-A"), S("20260316"), S("E"));
        Parcela(S("0000000005"), S("C"), S("00010"), S("PROD-A"), S("20260317"), S("C"));
        // Status is blank as in an open order, but 10 of 10 are delivered, so nothing remains.
        Parcela(S("0000000006"), S("C"), S("00010"), S("PROD-A"), S("20260318"), S(" "), 10, 10);
        // The only order registered in February; the others take the default of 20260301, so a
        // registration date can single it out.
        Parcela(S("0000000007"), S("F"), S("00500"), S("PROD-B"), S("20260401"), S(" "), 12, 0, S("20260210"));
        // Partly delivered: 1 of 4, which leaves 3.
        Parcela(S("0000000008"), S("T"), S("00015"), S("PROD-B"), S("20260405"), S("L"), 4, 1);
    }
};

// Bounds wide enough for the whole sample: types C to T take in F, and both products, starting
// with P, sort below the Z bound. Fields not set here keep the defaults of FiltroParcelas.
inline slp::FiltroParcelas Padrao()
{
    slp::FiltroParcelas f;
    f.tipoInicial = S("C");
    f.tipoFinal = S("T");
    f.codigoInicial = S("00000");
    f.codigoFinal = S("99999");
    f.pedidoInicial = S("0000000000");
    f.pedidoFinal = S("9999999999");
    f.produtoInicial = slp::NormalizaProduto(QString());
    f.produtoFinal = S("ZZZZZZZZZZZZZZZZ");
    return f;
}

inline void Escreve(FormConsulta& t, const char* caixa, const QString& texto)
{
    QLineEdit* e = t.caixa(S(caixa));
    // ASSERT_NE returns from this function only, which must therefore stay void; the caller goes
    // on with the failure recorded and the box unwritten.
    ASSERT_NE(e, nullptr) << caixa;
    // Boxes marked with the qorData property get their text through DefineDigitosData. A box
    // without the property reads as false and takes the plain setText.
    if (e->property("qorData").toBool())
        DefineDigitosData(e, texto);
    else
        e->setText(texto);
}

} // namespace qor::teste
