#pragma once
// Golden files: a grid or a report as text, compared with an expected file kept beside the
// test (in the folder "esperado" next to the test's source file). Run the tests with
// QOR_GOLDEN=regrava to write the expected files anew after a reviewed change; the check
// then passes and says which file it wrote.
//
//     EXPECT_GOLDEN("lista_entregas", TextoGrade(*tela.grdconsulta()));
//
//     RelatoriosGravados rel;           // every report that ends while it lives
//     tela.cmdImprimir_Click();
//     EXPECT_GOLDEN("lista_entregas_relatorio", rel.ultimo());

#include "common/quadro/Relatorio.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace qor {
class Grade;
}

namespace qor::teste {

// The grid as text: the heading row, a rule, then every row; the cells of the visible columns
// (with ocultas, the hidden ones too, after " || ") padded to their column and joined by
// " | ". Marks: [#rrggbb] a background colour, {#rrggbb} a text colour, *text* bold.
QString TextoGrade(const Grade& g, bool ocultas = false);

// The expected file of a test: <folder of arquivoTeste>/esperado/<nome>.txt.
QString ArquivoEsperado(const char* arquivoTeste, const QString& nome);

// Compares a text with its expected file (or rewrites the file under QOR_GOLDEN=regrava).
// On a difference it reports the first differing line of both.
::testing::AssertionResult ConfereGolden(const char* arquivoTeste, const QString& nome, const QString& texto);

// Records the text of every report that ends while alive (the header's date and time
// replaced by "##/##/#### ##:##", so the files do not change by the clock). A recorder set
// before it still hears every report.
class RelatoriosGravados {
public:
    RelatoriosGravados();
    ~RelatoriosGravados();
    RelatoriosGravados(const RelatoriosGravados&) = delete;
    RelatoriosGravados& operator=(const RelatoriosGravados&) = delete;
    const QStringList& textos() const { return textos_; }
    QString ultimo() const { return textos_.isEmpty() ? QString() : textos_.last(); }

private:
    QStringList textos_;
    Relatorio::Gravador anterior_;
};

} // namespace qor::teste

#define EXPECT_GOLDEN(nome, texto) EXPECT_TRUE(::qor::teste::ConfereGolden(__FILE__, QStringLiteral(nome), (texto)))
