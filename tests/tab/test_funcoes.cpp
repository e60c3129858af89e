// The function catalogue kept by hand: codes padded to 8, "&" captions, the delete refused
// while any company holds a grant, browsing that wraps around, and duplicates or missing codes
// refused without writing anything.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "tab/autorizacao/ModFuncoes.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace F = qor::funcoes;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

void Concede(BancoTeste& t, const QString& empresa, const QString& matricula, const QString& funcao)
{
    t.insere(S("AUTORIZAMATRS"), {{S("CODIGOEMP"), empresa}, {S("MATRICULA"), Pad(matricula, 15)}, {S("FUNCAO"), Pad(funcao, 8)}});
}

} // namespace

TEST(CatalogoFuncoes, CodigoComOitoColunasEDescricaoComE)
{
    BancoTeste t;
    MensagensGravadas msgs;
    ASSERT_EQ(F::IncluiFuncao(t.ctx(), {S("911"), S("9.1.1-. &Funções"), S("mnuTabFun"), S("QorP - Tabelas")}),
              F::Resultado::Gravado);
    // (LENGTH of a CHAR column on PostgreSQL leaves out its trailing blanks; the text built from it keeps them.)
    EXPECT_EQ(t.conta(S("QORPMENUSEL"), S("FUNCAO = '911     ' AND LENGTH(FUNCAO || '|') = 9")), 1);
    const auto f = F::BuscaFuncao(t.ctx(), S("911"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->codigo, S("911     "));
    // The "&" stays in the table and the field; the grid shows it removed and underlined.
    EXPECT_EQ(f->descricao, S("9.1.1-. &Funções"));
    bool sublinhada = false;
    EXPECT_EQ(F::DescricaoGrade(f->descricao, &sublinhada), S("9.1.1-. Funções"));
    EXPECT_TRUE(sublinhada);
    EXPECT_EQ(F::DescricaoGrade(S("Sem marca"), &sublinhada), S("Sem marca"));
    EXPECT_FALSE(sublinhada);

    // An apostrophe typed anywhere becomes a blank; it never ends a literal.
    ASSERT_EQ(F::IncluiFuncao(t.ctx(), {S("9'2"), S("D'água"), S("n'x"), S("m'")}), F::Resultado::Gravado);
    const auto g = F::BuscaFuncao(t.ctx(), S("9'2"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->codigo, S("9 2     "));
    EXPECT_EQ(g->descricao, S("D água"));
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(CatalogoFuncoes, DuplicadoEAusenteNadaGravam)
{
    BancoTeste t;
    ASSERT_EQ(F::IncluiFuncao(t.ctx(), {S("911"), S("Funções"), S("mnuTabFun"), S("QorTab")}), F::Resultado::Gravado);
    // A code stored meanwhile: refused, nothing written, the stored row untouched.
    EXPECT_EQ(F::IncluiFuncao(t.ctx(), {S("911"), S("Outra"), S("x"), S("y")}), F::Resultado::Existente);
    EXPECT_EQ(t.conta(S("QORPMENUSEL")), 1);
    EXPECT_EQ(F::BuscaFuncao(t.ctx(), S("911"))->descricao, S("Funções"));
    // Altering a code that is gone says so.
    EXPECT_EQ(F::AlteraFuncao(t.ctx(), {S("999"), S("Nada"), S("x"), S("y")}), F::Resultado::NaoEncontrada);
    EXPECT_EQ(t.conta(S("QORPMENUSEL")), 1);
    EXPECT_EQ(F::AlteraFuncao(t.ctx(), {S("911"), S("Funções do Sistema"), S("mnuTabFun"), S("QorTab")}),
              F::Resultado::Gravado);
    EXPECT_EQ(F::BuscaFuncao(t.ctx(), S("911"))->descricao, S("Funções do Sistema"));
    EXPECT_EQ(F::ExcluiFuncao(t.ctx(), S("999")), F::Resultado::NaoEncontrada);
}

TEST(CatalogoFuncoes, ExclusaoRecusadaEnquantoQualquerEmpresaTemAPermissao)
{
    BancoTeste t;
    ASSERT_EQ(F::IncluiFuncao(t.ctx(), {S("912"), S("Permissões"), S("mnuTabPer"), S("QorTab")}), F::Resultado::Gravado);
    // Another company's user holds it; the form's company has no grant of it.
    Concede(t, S("02"), S("BETO"), S("912"));
    EXPECT_EQ(F::ExcluiFuncao(t.ctx(), S("912")), F::Resultado::ComPermissoes);
    EXPECT_EQ(t.conta(S("QORPMENUSEL")), 1);
    t.bd().executa(S("DELETE FROM AUTORIZAMATRS"));
    EXPECT_EQ(F::ExcluiFuncao(t.ctx(), S("912")), F::Resultado::Gravado);
    EXPECT_EQ(t.conta(S("QORPMENUSEL")), 0);
}

TEST(CatalogoFuncoes, ProximoEAnteriorDaoAVolta)
{
    BancoTeste t;
    // An empty catalogue: nothing either way.
    EXPECT_FALSE(F::ProximaFuncao(t.ctx(), S("")));
    EXPECT_FALSE(F::FuncaoAnterior(t.ctx(), S("")));
    for (const char* k : {"912", "91", "911"})
        ASSERT_EQ(F::IncluiFuncao(t.ctx(), {S(k), S("d"), S("n"), S("m")}), F::Resultado::Gravado);
    EXPECT_EQ(F::Catalogo(t.ctx()).size(), 3);
    EXPECT_EQ(F::Catalogo(t.ctx()).first().codigo.trimmed(), S("91"));
    struct Caso {
        const char* de;
        const char* proximo;
        const char* anterior;
    };
    for (const Caso& k : {Caso{"", "91", "912"}, Caso{"91", "911", "912"}, Caso{"911", "912", "91"},
                          Caso{"912", "91", "911"}, Caso{"ZZZZZZZZ", "91", "912"}}) {
        EXPECT_EQ(F::ProximaFuncao(t.ctx(), S(k.de))->codigo.trimmed(), S(k.proximo)) << k.de;
        EXPECT_EQ(F::FuncaoAnterior(t.ctx(), S(k.de))->codigo.trimmed(), S(k.anterior)) << k.de;
    }
}
