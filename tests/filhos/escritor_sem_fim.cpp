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

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace qor;

void Geracao(Contexto& c)
{
    GeracaoOP::PedidoGeracao p;
    p.produto = u"P"_s;
    p.revisao = u"01"_s;
    p.aplicacao = u"ESTOQUE"_s;
    p.quantidade = 10;
    p.necessidade = u"20260312"_s;
    p.explodida = true;
    p.programa = u"QORPMPSOP"_s;
    GeracaoOP::GeraOPs(c, p);
}

void Reprogramacao(Contexto& c, int vez)
{
    std::vector<ModEspMPS::OrdemReprogramada> ordens;
    for (auto rs = c.bd().consulta(u"SELECT AOPSF_NUM_OP FROM CPRAOPSF ORDER BY AOPSF_NUM_OP"_s); !rs.eof();
         rs.proximo())
        ordens.push_back({rs.texto(0), QString(), vez % 2 ? u"20251204"_s : u"20251203"_s,
                          u"0700000000"_s, QString(), QString()});
    (void)ModEspMPS::ReprogramaOrdens(c, ordens);
}

void Firmacao(Contexto& c)
{
    previsao::ParametrosFirme p;
    p.dataInicial = u"20260101"_s;
    p.dataFinal = u"20271231"_s;
    p.produtoInicial = QString(16, QLatin1Char(' '));
    p.produtoFinal = u"ZZZZZZZZZZZZZZZZ"_s;
    p.aplicacao = u"ESTOQUE"_s;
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
    for (auto rs = c.bd().consulta(u"SELECT AMSET_APLICACAO, AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT,"
                                                  " AMSET_PRIORIDADE FROM VNDAMSET ORDER BY AMSET_PRODUTO"_s);
         !rs.eof(); rs.proximo())
        chaves.push_back({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4)});
    ModMSV::FinalizaEntregas(c, chaves);
    plat::Transacao t(c.bd());
    c.bd().executa(u"UPDATE VNDAMSET SET AMSET_FLAGS = ' '"_s);
    c.bd().executa(u"UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = 1, AEVEN_QTD_ALOCAR = 1"_s);
    t.confirma();
}

void GeracaoMSV(Contexto& c)
{
    slp::GeraMSV(c);
    plat::Transacao t(c.bd());
    c.bd().executa(u"DELETE FROM VNDAMSET"_s);
    c.bd().executa(u"DELETE FROM VNDAMSVN"_s);
    c.bd().executa(u"INSERT INTO AuxSLPPedMsv (EMPRESA, UNIDADE, PEDIDO, LINHA, PARCELA, MATRMOV, DATAMOV)"
                                  " SELECT APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, "_s +
                   SqlTexto(c.gMatricula, 15) +
                   u", '20260301' FROM VNDAPEPC WHERE NOT EXISTS (SELECT 1 FROM AuxSLPPedMsv WHERE"
                                  " PEDIDO = APEPC_PEDIDO AND LINHA = APEPC_LINHA AND PARCELA = APEPC_PARCELA)"_s);
    t.confirma();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Contexto c;
    c.gEmpresa = u"01"_s;
    c.gUnidade = u"UN01"_s;
    c.gTipoBanco = qEnvironmentVariable("QOR_FILHO_TIPO");
    c.gSepDecimal = u"."_s;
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
