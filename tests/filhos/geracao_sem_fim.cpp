// Another planner's program for the tests: generates the orders of product P (exploded) over and
// over on the database named by QOR_FILHO_CONEXAO (kind QOR_FILHO_TIPO, user QOR_FILHO_USUARIO,
// company 01, unit UN01) until it is killed. A failure is written to stderr and ends it (1).

#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "mps/producao/GeracaoOP.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace qor;
    Contexto c;
    c.gEmpresa = QStringLiteral("01");
    c.gUnidade = QStringLiteral("UN01");
    c.gTipoBanco = qEnvironmentVariable("QOR_FILHO_TIPO");
    c.gSepDecimal = QStringLiteral(".");
    c.gMatricula = Pad(qEnvironmentVariable("QOR_FILHO_USUARIO"), 15);
    try {
        c.gBancoDados = plat::BancoDados::abre(qEnvironmentVariable("QOR_FILHO_CONEXAO"));
        GeracaoOP::PedidoGeracao p;
        p.produto = QStringLiteral("P");
        p.revisao = QStringLiteral("01");
        p.aplicacao = QStringLiteral("ESTOQUE");
        p.quantidade = 10;
        p.necessidade = QStringLiteral("20260312");
        p.explodida = true;
        p.programa = QStringLiteral("QORPMPSOP");
        for (;;) {
            GeracaoOP::GeraOPs(c, p);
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
