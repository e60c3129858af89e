// A query screen reads its filter values only by the names its declaration has: a misspelt
// name throws at the first query instead of filtering by an empty value, and a box the
// declaration has only in some cases is read with the reads that allow its absence.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/quadro/FormConsulta.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A work-centre list from a typed centre on, in the order an option chooses; its statement
// reads the centre by the name `lido`.
class FormNomes : public FormConsulta {
public:
    FormNomes(Contexto& c, const QString& lido) : FormConsulta(c, S("frmTeste"), S("Teste"))
    {
        DefinicaoConsulta d;
        d.filtros << FiltroConsulta::texto(S("txtCentro"), S("Centro"), 15, S("Informe o centro."));
        d.grupos = {GrupoConsulta::opcoesDe(S("fraOrdem"), S("Ordem"),
                                            {{S("optCodigo"), S("Código"), true}, {S("optNome"), S("Nome"), false}},
                                            S("Escolha a ordem."))};
        d.sql = [lido](Contexto&, const ValoresFiltro& v) -> QString {
            return S("SELECT ACTRB_CODIGO, ACTRB_DESCRICAO FROM GRLACTRB WHERE ACTRB_CODIGO >= ") +
                   SqlTexto(v[lido], 15) +
                   (v.marcado(S("optNome")) ? S(" ORDER BY ACTRB_DESCRICAO") : S(" ORDER BY ACTRB_CODIGO"));
        };
        d.colunas = {ColunaConsulta::texto(S("Centro"), S("ACTRB_CODIGO")),
                     ColunaConsulta::texto(S("Descrição"), S("ACTRB_DESCRICAO"))};
        declara(std::move(d));
    }
};

} // namespace

TEST(FormConsulta, LeituraDeNomeNaoDeclaradoFalhaEAsLeiturasSeHouverAceitamAAusencia)
{
    BancoTeste t;
    t.insere(S("GRLACTRB"), {{S("ACTRB_EMPRESA"), S("01")}, {S("ACTRB_CODIGO"), S("CT-A")}, {S("ACTRB_DESCRICAO"), S("A")}});

    FormNomes f(t.ctx(), S("txtCentro"));
    f.caixa(S("txtCentro"))->setText(S("CT"));
    const ValoresFiltro v = f.valores();
    struct Caso {
        const char* nome;
        bool declarado;
        const char* texto; // what the reads give
        bool marcado;
    };
    const Caso casos[] = {
        {"txtCentro", true, "CT", false},
        {"optCodigo", true, "S", true},
        {"optNome", true, "N", false},
        // A misspelt box and an option of no group.
        {"txtCentroo", false, "", false},
        {"optDescricao", false, "", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString nome = S(k.nome);
        EXPECT_EQ(v.declarado(nome), k.declarado);
        EXPECT_EQ(v.textoSeHouver(nome), S(k.texto));
        EXPECT_EQ(v.marcadoSeHouver(nome), k.marcado);
        if (k.declarado) {
            EXPECT_EQ(v.texto(nome), S(k.texto));
            EXPECT_EQ(v[nome], S(k.texto));
            EXPECT_EQ(v.marcado(nome), k.marcado);
        } else {
            EXPECT_THROW(v.texto(nome), NomeNaoDeclarado);
            EXPECT_THROW(v[nome], NomeNaoDeclarado);
            EXPECT_THROW(v.marcado(nome), NomeNaoDeclarado);
        }
    }

    // The query itself fails on a statement that reads a misspelt name, and runs on the right one.
    FormNomes errado(t.ctx(), S("txtCentroInicial"));
    errado.caixa(S("txtCentro"))->setText(S("CT"));
    EXPECT_THROW(errado.cmdConsultar_Click(), NomeNaoDeclarado);
    f.cmdConsultar_Click();
    EXPECT_EQ(f.celula(1, S("ACTRB_CODIGO")).trimmed(), S("CT-A"));
}
