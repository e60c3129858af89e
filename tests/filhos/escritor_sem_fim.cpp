// Another user's program for the tests: writes over and over on the database named by
// QOR_FILHO_CONEXAO (kind QOR_FILHO_TIPO, user QOR_FILHO_USUARIO, company 01, unit UN01) until it
// is killed. QOR_FILHO_ACAO chooses what it writes:
//   geracao (the default)  the orders of product P (exploded);
//   reprogramacao          every open order rescheduled at once from 7:00, on 3 December and on
//                          4 December 2025 in turn;
//   firmacao               the whole forecast of 2026 and 2027 firmed into deliveries of ESTOQUE, then
//                          its deliveries, headers and routing demand deleted and its marks
//                          taken away again (one transaction), in turn;
//   finalizacao            every delivery finalised at once, then all reopened with their
//                          events' quantities back (one transaction), in turn;
//   geracaomsv             the MSV generated from its user's selection of instalments, then
//                          every delivery and header deleted and every instalment selected again
//                          (one transaction), in turn.
// A failure is written to stderr and ends it (1).

#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/producao/GeracaoOP.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "slp/pedidos/GeracaoMSV.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace {

using namespace qor;

void Geracao(Contexto& c)
{
    GeracaoOP::PedidoGeracao p;
    p.produto = QStringLiteral("P");
    p.revisao = QStringLiteral("01");
    p.aplicacao = QStringLiteral("ESTOQUE");
    p.quantidade = 10;
    p.necessidade = QStringLiteral("20260312");
    p.explodida = true;
    p.programa = QStringLiteral("QORPMPSOP");
    GeracaoOP::GeraOPs(c, p);
}

void Reprogramacao(Contexto& c, int vez)
{
    std::vector<ModEspMPS::OrdemReprogramada> ordens;
    for (auto rs = c.bd().consulta(QStringLiteral("SELECT AOPSF_NUM_OP FROM CPRAOPSF ORDER BY AOPSF_NUM_OP")); !rs.eof();
         rs.proximo())
        ordens.push_back({rs.texto(0), QString(), vez % 2 ? QStringLiteral("20251204") : QStringLiteral("20251203"),
                          QStringLiteral("0700000000"), QString(), QString()});
    (void)ModEspMPS::ReprogramaOrdens(c, ordens);
}

void Firmacao(Contexto& c)
{
    previsao::ParametrosFirme p;
    p.dataInicial = QStringLiteral("20260101");
    p.dataFinal = QStringLiteral("20271231");
    p.produtoInicial = QString(16, QLatin1Char(' '));
    p.produtoFinal = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    p.aplicacao = QStringLiteral("ESTOQUE");
    // Units of 500 rows: the test that kills this program counts on them.
    p.entregasPorUnidade = 500;
    previsao::FirmaPrevisao(c, p);
    plat::Transacao t(c.bd());
    for (const char* sql : {"DELETE FROM DEMANDAMSV", "DELETE FROM VNDAMSET", "DELETE FROM VNDAMSVN",
                            "UPDATE DEMANDAMPS SET FIRME = 'N'"})
        c.bd().executa(QString::fromLatin1(sql));
    t.confirma();
}

void Finalizacao(Contexto& c)
{
    QVector<ModMSV::ChaveEntrega> chaves;
    for (auto rs = c.bd().consulta(QStringLiteral("SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT,"
                                                  " AMSET_PRIORIDADE FROM VNDAMSET ORDER BY AMSET_PRODUTO"));
         !rs.eof(); rs.proximo())
        chaves.push_back({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4)});
    ModMSV::FinalizaEntregas(c, chaves);
    plat::Transacao t(c.bd());
    c.bd().executa(QStringLiteral("UPDATE VNDAMSET SET AMSET_FLAGS = ' '"));
    c.bd().executa(QStringLiteral("UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = 1, AEVEN_QTD_ALOCAR = 1"));
    t.confirma();
}

void GeracaoMSV(Contexto& c)
{
    slp::GeraMSV(c);
    plat::Transacao t(c.bd());
    c.bd().executa(QStringLiteral("DELETE FROM VNDAMSET"));
    c.bd().executa(QStringLiteral("DELETE FROM VNDAMSVN"));
    c.bd().executa(QStringLiteral("INSERT INTO AuxSLPPedMsv (EMPRESA, UNIDADE, PEDIDO, LINHA, PARCELA, MATRMOV, DATAMOV)"
                                  " SELECT APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, ") +
                   SqlTexto(c.gMatricula, 15) +
                   QStringLiteral(", '20260301' FROM VNDAPEPC WHERE NOT EXISTS (SELECT 1 FROM AuxSLPPedMsv WHERE"
                                  " PEDIDO = APEPC_PEDIDO AND LINHA = APEPC_LINHA AND PARCELA = APEPC_PARCELA)"));
    t.confirma();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Contexto c;
    c.gEmpresa = QStringLiteral("01");
    c.gUnidade = QStringLiteral("UN01");
    c.gTipoBanco = qEnvironmentVariable("QOR_FILHO_TIPO");
    c.gSepDecimal = QStringLiteral(".");
    c.gMatricula = Pad(qEnvironmentVariable("QOR_FILHO_USUARIO"), 15);
    const QString acao = qEnvironmentVariable("QOR_FILHO_ACAO");
    try {
        c.gBancoDados = plat::BancoDados::abre(qEnvironmentVariable("QOR_FILHO_CONEXAO"));
        for (int vez = 0;; ++vez) {
            if (acao == QLatin1String("reprogramacao"))
                Reprogramacao(c, vez);
            else if (acao == QLatin1String("firmacao"))
                Firmacao(c);
            else if (acao == QLatin1String("finalizacao"))
                Finalizacao(c);
            else if (acao == QLatin1String("geracaomsv"))
                GeracaoMSV(c);
            else
                Geracao(c);
            if (!c.falhas.vazia()) {
                const Falha& f = c.falhas.lista().first();
                std::fprintf(stderr, "%s %s\n", qPrintable(f.texto), qPrintable(f.erro.descricao()));
                return 1;
            }
        }
    } catch (const plat::Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.descricao()));
        return 1;
    }
}
