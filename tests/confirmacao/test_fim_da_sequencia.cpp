// The runs whose units commit without waiting for the disk (plat::ConfirmacoesEmSequencia) and
// wait for it once at their end: when that last wait fails, every one of them reports the
// failure, naming what may not have been kept, and none reports success.
//
// On PostgreSQL the test's own session is ended from a second connection between the run's last
// unit and its end (as a server lost there): its units are then committed without their wait, and
// a crash of the server could lose the last ones. On SQLite a commit is kept as it commits (the
// write-ahead log holds it; the connection's synchronous setting only lets a crash of the machine
// lose the last commits, which no wait of ours changes): the run has no end to wait for and
// sends nothing for it, so there is nothing to fail there; the same runs report success and their
// rows are there for another connection.

#include "msv/PlantaMSV.h"
#include "sfc/PlantaProgramacao.h"
#include "support/OutroPrograma.h"
#include "support/SessaoEncerrada.h"

#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ConsultasEncerramento.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/msv/ModMSV.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "platform/ErroContexto.h"
#include "sfc/programacao/GravaProgramacao.h"
#include "sfc/programacao/Motor.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace qor;
using namespace qor::teste;

namespace {

// What a run reported and left.
struct Relato {
    bool fimEnviado = false; // the run's end was sent (it held a sequence)
    bool encerrada = false;  // the session was ended just before it
    QString falha;           // the context of the failure the run reported; empty: success
    int mudadas = 0;         // rows of its table changed, read by another connection afterwards
};

// Every row of a table as text, through a connection of its own.
QSet<QString> Linhas(BancoTeste& t, const QString& tabela)
{
    auto bd = plat::BancoDados::abre(t.stringConexao());
    QSet<QString> r;
    for (auto rs = bd->consulta(u"SELECT * FROM "_s + tabela); !rs.eof(); rs.proximo()) {
        QStringList valores;
        for (int i = 0; i < rs.totalCampos(); ++i)
            valores << rs.texto(i).trimmed();
        r.insert(valores.join(u"|"_s));
    }
    return r;
}

// Runs a writer over `tabela` with the session ended before the end of its sequence when
// `encerra`. The writer returns whether its own result says it failed; a failure it threw or
// recorded in c.falhas gives its context.
Relato Roda(BancoTeste& t, const QString& tabela, bool encerra, const std::function<bool()>& escrita)
{
    const QSet<QString> antes = Linhas(t, tabela);
    Relato r;
    {
        SessaoEncerradaAntes fim(t, kFimDaSequencia, encerra);
        try {
            const bool falhou = escrita();
            const auto& falhas = t.ctx().falhas.lista();
            if (!falhas.isEmpty())
                r.falha = falhas.last().texto.isEmpty() ? falhas.last().erro.descricao() : falhas.last().texto;
            else if (falhou)
                r.falha = u"(falha sem contexto)"_s;
        } catch (const plat::Erro& e) {
            r.falha = plat::ContextoDoErro(e).isEmpty() ? e.descricao() : plat::ContextoDoErro(e);
        }
        r.fimEnviado = fim.visto();
        r.encerrada = fim.encerrou();
    }
    // A connection again, so that the test's database is handed on as any other.
    if (r.encerrada)
        t.ctx().gBancoDados = plat::BancoDados::abre(t.stringConexao());
    r.mudadas = int((Linhas(t, tabela) - antes).size());
    return r;
}

// n products P0001.. copied from PROD-A (item and its revision), each with a delivery as PROD-A's
// in ESTOQUE on 10 March (ordered 40, priority 9).
void Produtos(PlantaMSV& p, int n, bool comEntregas)
{
    plat::Transacao tr(p.c.bd());
    const QMap<QString, QString> codigo{{u"AITCD_COD_ITEM"_s, u"'P' || "_s + NumeroDeI(0, 4)}};
    CopiaLinha(p.banco, u"ENGAITCD"_s, u"AITCD_COD_ITEM = 'PROD-A'"_s, n, codigo);
    CopiaLinha(p.banco, u"ENGAITDT"_s, u"AITDT_COD_ITEM = 'PROD-A'"_s, n,
               {{u"AITDT_COD_ITEM"_s, u"'P' || "_s + NumeroDeI(0, 4)}});
    if (comEntregas) {
        p.Entrega(S("ESTOQUE"), S("PROD-A"), S("01"), S("20260310"), S("9"), 40);
        CopiaLinha(p.banco, u"VNDAMSVN"_s, u"AMSVN_PRODUTO = 'PROD-A'"_s, n,
                   {{u"AMSVN_PRODUTO"_s, u"'P' || "_s + NumeroDeI(0, 4)}});
        CopiaLinha(p.banco, u"VNDAMSET"_s, u"AMSET_PRODUTO = 'PROD-A'"_s, n,
                   {{u"AMSET_PRODUTO"_s, u"'P' || "_s + NumeroDeI(0, 4)}});
    }
    tr.confirma();
}

QString Produto(int i) { return u"P"_s + QString::number(i).rightJustified(4, QLatin1Char('0')); }

struct Caso {
    const char* nome;
    QString contexto; // what its failure names
    std::function<Relato(bool encerra)> roda;
};

const QList<Caso>& Casos()
{
    static const QList<Caso> casos{
        {"reprogramação de ordens", ModEspMPS::kMsgOrdensNaoConfirmadas,
         [](bool encerra) {
             // The week's orders, and 700 copies of the first (three units on PostgreSQL),
             // rescheduled from Wednesday 07:00.
             BancoTeste t;
             Planta(t);
             const int n = 3 * ModEspMPS::OrdensPorUnidade(t.ctx()) + 100;
             std::vector<ModEspMPS::OrdemReprogramada> ordens;
             {
                 plat::Transacao tr(t.bd());
                 for (const auto& [tabela, coluna] : {std::pair{"CPRAOPSF", "AOPSF_NUM_OP"}, {"CPRAOPFO", "AOPFO_NUM_OP"},
                                                      {"INFOOPFO", "OP"}})
                     CopiaLinha(t, QString::fromLatin1(tabela), QString::fromLatin1(coluna) + u" = '0000000001'"_s,
                                EmPostgreSql() ? n : 10, {{QString::fromLatin1(coluna), NumeroDeI(1000, 10)}});
                 tr.confirma();
             }
             for (int i = 1; i <= (EmPostgreSql() ? n : 10); ++i)
                 ordens.push_back({QString::number(1000 + i).rightJustified(10, QLatin1Char('0')), QString(),
                                   u"20260107"_s, u"0700000000"_s, QString(), QString()});
             return Roda(t, u"CPRAOPFO"_s, encerra, [&] {
                 return ModEspMPS::ReprogramaOrdens(t.ctx(), ordens) != ModEspMPS::Reprogramacao::Ok;
             });
         }},
        {"gravação da programação", sfc::kMsgOperacoesNaoConfirmadas,
         [](bool encerra) {
             // The week's programme on the lathe with copies of its first order of a minute
             // each, enough for three units of operations written back.
             BancoTeste t;
             Planta(t);
             const int n = 3 * sfc::kOperacoesPorUnidade;
             {
                 plat::Transacao tr(t.bd());
                 for (const auto& [tabela, coluna] : {std::pair{"CPRAOPSF", "AOPSF_NUM_OP"}, {"CPRAOPFO", "AOPFO_NUM_OP"},
                                                      {"INFOOPFO", "OP"}})
                     CopiaLinha(t, QString::fromLatin1(tabela), QString::fromLatin1(coluna) + u" = '0000000001'"_s, n,
                                {{QString::fromLatin1(coluna), NumeroDeI(1000, 10)}});
                 t.bd().executa(u"UPDATE CPRAOPFO SET AOPFO_EXECUCAO = 0.01, AOPFO_PREPARACAO = 0 WHERE AOPFO_NUM_OP > '0000001000'"_s);
                 tr.confirma();
             }
             const sfc::ParametrosProgramacao p = ParametrosDaSemana(t);
             const sfc::ResultadoProgramacao r = sfc::Programa(sfc::CarregaEntrada(t.ctx(), p));
             EXPECT_GT(std::count_if(r.linhas.cbegin(), r.linhas.cend(), [](const sfc::LinhaProgramacao& l) { return l.primeira; }),
                       2 * sfc::kOperacoesPorUnidade);
             return Roda(t, u"CPRAOPFO"_s, encerra, [&] {
                 return sfc::GravaProgramacao(t.ctx(), p, r).desfecho != sfc::DesfechoGravacao::Ok;
             });
         }},
        {"cópia do MSV", ModMSV::kMsgCopiasNaoConfirmadas,
         [](bool encerra) {
             // 600 products copied into ESTOQUE: three units.
             PlantaMSV p;
             Produtos(p, 600, false);
             QList<ModMSV::LinhaCopia> linhas;
             for (int i = 1; i <= 600; ++i)
                 linhas.append({Produto(i), u"01"_s, QString(), 5, QString()});
             return Roda(p.banco, u"VNDAMSET"_s, encerra, [&] {
                 return !ModMSV::CopiaProdutosMSV(p.c, u"CLIENTE-X"_s, u"ESTOQUE"_s, u"20260311"_s, linhas).isEmpty();
             });
         }},
        {"finalização de entregas", ModMSV::kMsgEntregasNaoConfirmadas,
         [](bool encerra) {
             // 600 deliveries finalised: three units.
             PlantaMSV p;
             Produtos(p, 600, true);
             QVector<ModMSV::ChaveEntrega> chaves;
             for (int i = 1; i <= 600; ++i)
                 chaves.append({u"ESTOQUE"_s, Produto(i), u"01"_s, u"20260310"_s, u"9"_s});
             return Roda(p.banco, u"VNDAMSET"_s, encerra, [&] {
                 ModMSV::FinalizaEntregas(p.c, chaves);
                 return false;
             });
         }},
        {"entregas pelas NF-e expedidas", ModMSV::kMsgExpedicoesNaoConfirmadas,
         [](bool encerra) {
             // 2,100 groups shipped in full: three units.
             PlantaMSV p;
             const int n = 2 * ModMSV::kGruposPorUnidade + 100;
             Produtos(p, n, true);
             QVector<ModMSV::GrupoExpedicao> grupos;
             for (int i = 1; i <= n; ++i) {
                 ModMSV::GrupoExpedicao g;
                 g.produto = Produto(i);
                 g.prevista = u"20260310"_s;
                 g.entregas = 1;
                 g.encomendado = 40;
                 g.expedido = 40;
                 grupos << g;
             }
             return Roda(p.banco, u"VNDAMSET"_s, encerra, [&] {
                 (void)ModMSV::RegistraExpedicoes(p.c, grupos);
                 return false;
             });
         }},
        {"ajuste de quantidades", previsao::kMsgAjustesNaoConfirmados,
         [](bool encerra) {
             // 600 deliveries of 250 on 6 April, maximum lot 100: each divided in three lots, in
             // three units.
             PlantaMSV p;
             for (QDate d(2026, 4, 1); d <= QDate(2026, 4, 30); d = d.addDays(1)) {
                 const bool util = d.dayOfWeek() < 6;
                 p.banco.insere(S("CPRACALE"), {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))},
                                                {S("ACALE_DATA_SEQ"), 3000 + d.day()},
                                                {S("ACALE_SEQ_PROD"), util ? S("001") : S("000")},
                                                {S("ACALE_SEQ_ADM"), util ? S("001") : S("000")}});
             }
             const int n = 600;
             Produtos(p, n, false);
             p.banco.insere(S("ADMAPEST"), {{S("APEST_EMPRESA"), S("01")}, {S("APEST_UNIDADE"), S("UN01")},
                                            {S("APEST_COD_ITEM"), S("PROD-A")}, {S("APEST_LOTE_MAXIMO"), 100.0}});
             p.banco.insere(S("DEMANDAMPS"), {{S("CODIGOEMP"), S("01")}, {S("PRODUTO"), Pad(S("PROD-A"), 16)},
                                              {S("PERIODO"), S("20260406")}, {S("QTDPREVISTA"), 250.0},
                                              {S("QTDAJUSTADA"), 250.0}, {S("FIRME"), S("N")}});
             CopiaLinha(p.banco, u"ADMAPEST"_s, u"APEST_COD_ITEM = 'PROD-A'"_s, n,
                        {{u"APEST_COD_ITEM"_s, u"'P' || "_s + NumeroDeI(0, 4)}});
             CopiaLinha(p.banco, u"DEMANDAMPS"_s, u"PRODUTO = 'PROD-A'"_s, n,
                        {{u"PRODUTO"_s, u"'P' || "_s + NumeroDeI(0, 4)}});
             previsao::OpcoesAjuste o;
             o.loteMaximo = true;
             return Roda(p.banco, u"DEMANDAMPS"_s, encerra, [&] {
                 const previsao::ResultadoAjuste r =
                     previsao::AjustaQuantidades(p.c, {QString(), QString(), Produto(1), Produto(n)}, o);
                 return r.divididas != n;
             });
         }},
    };
    return casos;
}

} // namespace

TEST(FimDaSequencia, CadaEscritaRelataAFalhaDaEsperaFinalPeloDisco)
{
    for (const Caso& caso : Casos()) {
        SCOPED_TRACE(caso.nome);
        // PostgreSQL: the session ended just before the end of the run's sequence.
        const Relato r = caso.roda(EmPostgreSql());
        if (EmPostgreSql()) {
            ASSERT_TRUE(r.encerrada);
            EXPECT_EQ(r.falha, caso.contexto);
        } else {
            // Nothing sent for an end, nothing to fail.
            EXPECT_FALSE(r.fimEnviado);
            EXPECT_EQ(r.falha, QString());
        }
        // The units committed are there (on PostgreSQL without the wait for the disk).
        EXPECT_GT(r.mudadas, 0);
    }
}
