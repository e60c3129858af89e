// The decimal separator of the connection file never reaches SQL: the main writers, run on the
// demo plant with "," in the connection, leave the same rows as with ".".

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "mps/exportacao/ExportacaoMPS.h"
#include "mps/msv/ModMSV.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/CargaDemanda.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/producao/GeracaoOP.h"
#include "tools/gerador/Gerador.h"
#include "slp/pedidos/GeracaoMSV.h"
#include "slp/pedidos/SelecaoParcelas.h"

#include <QDate>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>

using namespace qor;
using namespace qor::teste;

namespace {

// Reads the literal as UTF-8, so accented names such as "inclusão" survive when they become part
// of a result key.
QString S(const char* t) { return QString::fromUtf8(t); }

// The day is fixed, not taken from the clock, so both runs write the same dates. Offsets may cross
// the year end: Dia(20) is "20270103".
const QDate kHoje(2026, 12, 14);
QString Dia(int dias) { return kHoje.addDays(dias).toString(S("yyyyMMdd")); }

// A delivery of the plant: the product every writer below works on.
struct Produto {
    QString aplicacao, produto, revisao;
};

// Picks the delivery with the lowest product, then the lowest application, among those whose
// product has rows in ENGAFOSC. The full ordering makes both runs choose the same one. The plant
// has to hold at least one such delivery, since the first row is read directly.
Produto PrimeiroProduto(BancoTeste& b)
{
    auto rs = b.bd().consulta(S("SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV FROM VNDAMSET"
                                " WHERE EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_COD_ITEM = AMSET_PRODUTO)"
                                " ORDER BY AMSET_PRODUTO, AMSET_APLICACAO"));
    return {rs.texto(0), rs.texto(1), rs.texto(2)};
}

// Every row of a table as text, in the order of all its columns; each value by its kind
// (numbers as numbers, so "12.50" and "12.5" are the same value).
QStringList Linhas(BancoTeste& b, const QString& tabela)
{
    const QStringList colunas = b.colunas(tabela);
    QStringList ordem;
    // Builds "1, 2, 3, ..." so that ORDER BY covers each column by position. Without it the
    // database could return equal contents in a different order and the comparison would fail.
    for (int i = 1; i <= colunas.size(); ++i)
        ordem << QString::number(i);
    QStringList r;
    for (auto rs = b.bd().consulta(S("SELECT * FROM ") + tabela + S(" ORDER BY ") + ordem.join(S(", "))); !rs.eof();
         rs.proximo()) {
        QStringList valores;
        for (int i = 0; i < colunas.size(); ++i) {
            const QVariant v = rs.campo(i);
            bool numero = false;
            const double d = v.toString().trimmed().toDouble(&numero);
            valores << (numero ? QString::number(d, 'g', 12) : v.toString());
        }
        r << valores.join(S("|"));
    }
    return r;
}

// The function returns void because the ASSERT macros need it. A failed ASSERT leaves only that
// writer's function; Roda still goes on to the next one.
struct Escritor {
    const char* nome;
    std::function<void(Contexto&, const Produto&)> executa;
    QStringList tabelas; // what it writes
};

// The order is part of the test: the writers share one database within a run, so each one works on
// what those before it left.
const QList<Escritor>& Escritores()
{
    static const QList<Escritor> lista{
        {"inclusão de entrega no MSV",
         [](Contexto& c, const Produto& p) {
             const ModMSV::ChaveEntrega k{p.aplicacao, p.produto, p.revisao, Dia(20), S("3")};
             // The fraction matters here and in the quantities below: a whole number has no
             // separator that could go wrong in the SQL.
             const auto r = ModMSV::IncluiEntrega(c, ModMSV::NovaEntrega(k, 12.345, Dia(18), {}), {});
             ASSERT_EQ(r, ModMSV::Resultado::Gravado);
         },
         {S("VNDAMSET"), S("DEMANDAMSV"), S("DEMANDAMSVDIA")}},
        {"recálculo de capacidade",
         [](Contexto& c, const Produto&) {
             const auto r = capacidade::RecalculaCapacidade(c, {Dia(0), Dia(40), QString(), QString(15, QLatin1Char('Z')), QString()});
             ASSERT_EQ(r.desfecho, capacidade::Desfecho::Ok);
             // Without a count above zero, a run that did nothing would look equal under both
             // separators.
             ASSERT_GT(r.maquinasDia, 0);
         },
         {S("CPRACCMO")}},
        {"carga da demanda",
         [](Contexto& c, const Produto&) {
             // Gives the execution times a fractional part before the load reads them. The change
             // stays in the database for the writers that follow.
             c.bd().executa(S("UPDATE ENGAFOSC SET AFOSC_EXECUCAO = AFOSC_EXECUCAO + 0.125"));
             const auto r = ocupacao::RecarregaDemanda(c, Dia(0), Dia(60));
             ASSERT_EQ(r.desfecho, ocupacao::DesfechoCarga::Ok);
         },
         {S("DEMANDAMSV"), S("DEMANDAMSVDIA")}},
        {"exportação do plano mestre",
         [](Contexto& c, const Produto&) {
             const auto r = exportacao::Exporta(c, {Dia(0), Dia(60), QString(), QString(15, QLatin1Char('Z')), false, false});
             ASSERT_GT(r.pecas.size(), 0);
         },
         {S("EXPDEMANMPS")}},
        {"firme da previsão",
         [](Contexto& c, const Produto& p) {
             // Two forecasts on consecutive days, both inside the range Dia(30) to Dia(31) set
             // below, which is why exactly two must be firmed.
             c.bd().executa(previsao::SqlInserePrevisao(c, p.produto, Dia(30), 33.75, Dia(0)));
             c.bd().executa(previsao::SqlInserePrevisao(c, p.produto, Dia(31), 0.5, Dia(0)));
             previsao::ParametrosFirme f;
             f.dataInicial = Dia(30);
             f.dataFinal = Dia(31);
             f.produtoInicial = p.produto;
             f.produtoFinal = p.produto;
             f.aplicacao = p.aplicacao;
             const auto r = previsao::FirmaPrevisao(c, f);
             ASSERT_EQ(r.desfecho, previsao::DesfechoFirme::Concluido);
             ASSERT_EQ(r.firmadas, 2);
         },
         {S("DEMANDAMPS"), S("VNDAMSET"), S("DEMANDAMSV")}},
        {"geração de ordens",
         [](Contexto& c, const Produto& p) {
             GeracaoOP::PedidoGeracao g;
             g.produto = p.produto;
             g.revisao = p.revisao;
             g.aplicacao = p.aplicacao;
             g.quantidade = 12.5;
             g.necessidade = Dia(25);
             g.explodida = true;
             g.programa = S("QORPMPSOP");
             const auto r = GeracaoOP::GeraOPs(c, g);
             ASSERT_TRUE(r.completa);
             ASSERT_FALSE(r.ordens.isEmpty());
         },
         {S("CPRAOPSF"), S("CPRAOPFO"), S("INFOOPFO"), S("ADMAALOC"), S("GERAOPMPS")}},
        {"geração do MSV dos pedidos",
         [](Contexto& c, const Produto&) {
             slp::FiltroParcelas f; // every instalment, as the screen's empty filter gives it
             f.tipoInicial = S(" ");
             f.tipoFinal = S("Z");
             f.codigoInicial = S("00000");
             f.codigoFinal = S("ZZZZZ");
             // GeraMSV receives no filter of its own, so the selection has to run first.
             ASSERT_GT(slp::SelecionaCandidatas(c, slp::SelecaoMSV(), f), 0);
             const auto r = slp::GeraMSV(c);
             ASSERT_GT(r.geradas, 0);
         },
         {S("VNDAMSET"), S("VNDAMSVN")}},
    };
    return lista;
}

// Every writer in turn on a fresh demo plant; what each left, by writer and table.
QMap<QString, QStringList> Roda(const char* separador)
{
    BancoTeste b;
    // The plant is filled before the separator changes, so both runs start from rows written under
    // the same setting.
    gerador::PreenchePlanta(b.bd(), 1, kHoje);
    Contexto& c = b.ctx();
    c.gSepDecimal = S(separador);
    const Produto p = PrimeiroProduto(b);
    QMap<QString, QStringList> r;
    for (const Escritor& e : Escritores()) {
        SCOPED_TRACE(std::string(e.nome) + " com '" + separador + "'");
        e.executa(c, p);
        // Nothing here empties the failure list between writers, so the first trace that reports
        // it points to the writer to look at.
        EXPECT_TRUE(c.falhas.vazia());
        // Tables are read right after their writer, under a key of writer and table. VNDAMSET
        // therefore has three entries, one for each writer that lists it, taken at different
        // stages.
        for (const QString& t : e.tabelas)
            r.insert(S(e.nome) + S(" / ") + t, Linhas(b, t));
    }
    return r;
}

} // namespace

TEST(SeparadorDecimal, EscritoresGravamAsMesmasLinhasComVirgulaEComPonto)
{
    // The run with "." is the reference for the one with ",".
    const QMap<QString, QStringList> ponto = Roda(".");
    const QMap<QString, QStringList> virgula = Roda(",");
    ASSERT_EQ(virgula.keys(), ponto.keys());
    for (auto it = ponto.constBegin(); it != ponto.constEnd(); ++it) {
        // Two empty tables would be equal, so each table must also hold rows for the comparison to
        // mean anything.
        EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
        EXPECT_EQ(virgula.value(it.key()), it.value()) << it.key().toStdString();
    }
}
