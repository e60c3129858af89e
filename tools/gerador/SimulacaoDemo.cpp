/*
 * Runs the application's own simulation generator on the caller's connection, through a temporary
 * context set to company 01 and unit UN01.
 */
#include "tools/gerador/SimulacaoDemo.h"

#include "common/base/Contexto.h"
#include "common/base/Sql.h"
#include "mps/demanda/SimulacaoDemanda.h"
#include "platform/Db.h"
#include "schema/Esquema.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

void SimulacaoDaDemonstracao(plat::BancoDados& bd)
{
    Contexto c;
    c.gEmpresa = u"01"_s;
    c.gUnidade = Pad(u"UN01"_s, 8);
    c.gTipoBanco = esquema::motorDaConexao(bd.stringConexao()) == esquema::Motor::PostgreSQL ? u"POSTGRESQL"_s
                                                                                            : u"SQLITE"_s;
    // The context borrows the connection: it is handed back however the generation ends.
    c.gBancoDados.reset(&bd);
    // Declared after c, so it is destroyed first: the pointer is released before the context's
    // destructor could delete a connection the caller owns, even when GeraSimulacao throws.
    struct Devolve {
        Contexto& c;
        ~Devolve() { (void)c.gBancoDados.release(); }
    } devolve{c};
    demanda::GeraSimulacao(c);
}

} // namespace qor::gerador
