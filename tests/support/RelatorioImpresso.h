#pragma once
// The report a form prints, as text: the printer chosen as a user would (landscape unless the
// report is a portrait one, a PDF in the folder given), the report recorded while the call prints it.

#include "support/Golden.h"

#include "common/quadro/Relatorio.h"
#include "platform/Impressora.h"

#include <QDir>
#include <QString>
#include <functional>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

inline QString RelatorioImpresso(const QString& pasta, const std::function<void()>& imprime,
                                 int orientacao = plat::Paisagem)
{
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = orientacao;
        e.arquivoPdf = QDir(pasta).filePath(u"relatorio.pdf"_s);
        return true;
    });
    RelatoriosGravados rel;
    imprime();
    plat::defineRespondedorImpressao(anterior);
    return rel.ultimo();
}

// The lines a page of the test printer holds in an orientation (0 when it cannot open).
inline int LinhasDaPagina(Contexto& c, const QString& pasta, int orientacao = plat::Paisagem)
{
    const auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = orientacao;
        e.arquivoPdf = QDir(pasta).filePath(u"medida.pdf"_s);
        return true;
    });
    Relatorio medida(c);
    const bool aberto = medida.inicia(orientacao);
    plat::defineRespondedorImpressao(anterior);
    return aberto ? medida.linhasPorPagina() : 0;
}

} // namespace qor::teste
