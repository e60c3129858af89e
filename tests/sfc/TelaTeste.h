#pragma once
// What the screen tests of the capacity queries do as a user: type into a filter box and press
// Enter there, print the report to a PDF.

#include "support/Fixture.h"
#include "support/Golden.h"

#include "common/quadro/FormConsulta.h"
#include "platform/Impressora.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

// Types a text into a filter box and presses Enter there; returns the boxes shown.
inline QStringList Enter(FormConsulta& f, const QString& nome, const QString& texto)
{
    MensagensGravadas m;
    QLineEdit* e = f.caixa(nome);
    e->setText(texto);
    QTest::keyClick(e, Qt::Key_Return);
    return m.textos();
}

// Prints the screen's report to a PDF (landscape unless asked); returns the report as laid out.
inline QString ImprimePdf(BancoTeste& t, FormConsulta& f, int orientacao = plat::Paisagem)
{
    const QString pdf = QDir(t.pasta()).filePath(u"relatorio.pdf"_s);
    auto anterior = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = orientacao;
        e.arquivoPdf = pdf;
        return true;
    });
    RelatoriosGravados rel;
    f.cmdImprimir_Click();
    plat::defineRespondedorImpressao(anterior);
    return rel.ultimo();
}

} // namespace qor::teste
