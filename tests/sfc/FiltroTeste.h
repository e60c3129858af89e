#pragma once
// The plans' filter the tests use: every subcentre, the given date option and dates.

#include "sfc/plano/FiltroPlano.h"

#include <QString>

namespace qor::teste {

// Every subcentre from the first to "ZZZ…", `opcao` over `inicial` to `final`, the statuses
// given (all three unless said).
inline sfc::FiltroPlano FiltroDeTodos(sfc::OpcaoData opcao = sfc::OpcaoData::Nenhuma, const QString& inicial = {},
                                      const QString& final = {}, sfc::StatusOP status = {true, true, true})
{
    sfc::FiltroPlano f;
    f.opcao = opcao;
    f.dataInicial = inicial;
    f.dataFinal = final;
    f.subcentroInicial = sfc::SubcentroFaixa(QString());
    f.subcentroFinal = sfc::kSubcentroFinal;
    f.status = status;
    return f;
}

} // namespace qor::teste
