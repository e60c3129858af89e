#pragma once
// The demand simulation of menu 1.3.8 on a written plant.

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// Rebuilds the simulation table of the plant's company and unit from its open MSV deliveries,
// as the menu's generation does (both scales), inside the caller's transaction.
void SimulacaoDaDemonstracao(plat::BancoDados& bd);

} // namespace qor::gerador
