// The grants of one user in the company: codes inside and outside the catalogue, the user in
// upper case, an inactive user's grants listed and deletable, duplicates and missing grants
// refused without writing, and a user without grants unrestricted from the next start.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/sessao/ModConexao.h"
#include "tab/autorizacao/ModAutorizacoes.h"
#include "tab/autorizacao/ModFuncoes.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace A = qor::autorizacoes;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QStringList Codigos(const QList<A::Autorizacao>& l)
{
    QStringList r;
    for (const A::Autorizacao& a : l)
        r << a.funcao.trimmed();
    return r;
}

} // namespace

TEST(Autorizacoes, CodigoForaDoCatalogoEUsuarioEmMaiusculas)
{
    BancoTeste t;
    t.insereParametrosSistema();
    ASSERT_EQ(funcoes::IncluiFuncao(t.ctx(), {S("912"), S("9.1.2-. &Permissões"), S("mnuTabPer"), S("QorP - Tabelas")}),
              funcoes::Resultado::Gravado);
    ASSERT_EQ(A::Inclui(t.ctx(), S("ana"), S("912"), S("Chefe d'área")), A::Resultado::Gravado);
    ASSERT_EQ(A::Inclui(t.ctx(), S("Ana"), S("77"), QString()), A::Resultado::Gravado);
    EXPECT_EQ(t.conta(S("AUTORIZAMATRS"), S("MATRICULA = 'ANA' AND CODIGOEMP = '01'")), 2);

    const QList<A::Autorizacao> l = A::Lista(t.ctx(), S("ANA"));
    ASSERT_EQ(Codigos(l), QStringList({S("77"), S("912")}));
    EXPECT_EQ(l[0].descricao, QString());
    EXPECT_EQ(l[0].modulo, QString());
    EXPECT_EQ(l[1].descricao, S("9.1.2-. &Permissões"));
    EXPECT_EQ(l[1].modulo, S("QorP - Tabelas"));
    EXPECT_EQ(l[1].observacao, S("Chefe d área"));
    EXPECT_EQ(l[1].dataAtual, QDate::currentDate().toString(S("yyyyMMdd")));
    EXPECT_EQ(l[1].matrAtual, S("TESTE"));
    // While typing, the list follows the text as typed; an apostrophe never ends a literal.
    EXPECT_TRUE(A::Lista(t.ctx(), S("ana")).isEmpty());
    EXPECT_TRUE(A::Lista(t.ctx(), S("AN'A")).isEmpty());
    EXPECT_TRUE(A::SqlLista(t.ctx(), S("X' OR '1'='1")).contains(S("'X  OR  1 = 1")));
    // Another company's grants are not this company's.
    t.ctx().gEmpresa = S("02");
    EXPECT_TRUE(A::Lista(t.ctx(), S("ANA")).isEmpty());
}

TEST(Autorizacoes, DuplicadoEAusenteNadaGravam)
{
    BancoTeste t;
    t.insereParametrosSistema();
    ASSERT_EQ(A::Inclui(t.ctx(), S("ANA"), S("911"), S("um")), A::Resultado::Gravado);
    EXPECT_EQ(A::Inclui(t.ctx(), S("ANA"), S("911"), S("dois")), A::Resultado::Existente);
    EXPECT_EQ(A::Busca(t.ctx(), S("ANA"), S("911"))->observacao, S("um"));
    EXPECT_EQ(A::Altera(t.ctx(), S("ANA"), S("999"), S("x")), A::Resultado::NaoEncontrada);
    EXPECT_EQ(A::Altera(t.ctx(), S("ANA"), S("911"), S("três")), A::Resultado::Gravado);
    EXPECT_EQ(A::Busca(t.ctx(), S("ANA"), S("911"))->observacao, S("três"));
    EXPECT_EQ(A::Exclui(t.ctx(), S("ANA"), S("999")), A::Resultado::NaoEncontrada);
    EXPECT_EQ(t.conta(S("AUTORIZAMATRS")), 1);
}

TEST(Autorizacoes, InativoListadoEExcluidoSemPermissoesFicaLivreNaProximaPartida)
{
    BancoTeste t;
    t.insereParametrosSistema();
    t.insereUsuario(S("ATIVO"), S("SENHA"));
    t.insereUsuario(S("INATIVO"), S("SENHA"), S("N"));
    EXPECT_TRUE(A::UsuarioAtivo(t.ctx(), S("ativo")));
    EXPECT_FALSE(A::UsuarioAtivo(t.ctx(), S("INATIVO")));
    EXPECT_FALSE(A::UsuarioAtivo(t.ctx(), S("NINGUEM")));
    EXPECT_EQ(A::NomeUsuario(t.ctx(), S("ativo")), S("ATIVO"));
    EXPECT_EQ(A::NomeUsuario(t.ctx(), S("NINGUEM")), QString());

    // Grants of an inactive user (written before he left) are listed and go.
    for (const char* f : {"91", "911"})
        t.insere(S("AUTORIZAMATRS"), {{S("CODIGOEMP"), S("01")}, {S("MATRICULA"), Pad(S("INATIVO"), 15)}, {S("FUNCAO"), S(f)}});
    EXPECT_EQ(A::Lista(t.ctx(), S("INATIVO")).size(), 2);
    EXPECT_EQ(A::Exclui(t.ctx(), S("INATIVO"), S("91")), A::Resultado::Gravado);
    EXPECT_EQ(A::ExcluiTodas(t.ctx(), S("INATIVO")), 1);

    // A user with one grant sees only granted functions; without any, everything from the
    // next start.
    ASSERT_EQ(A::Inclui(t.ctx(), S("ATIVO"), S("912"), QString()), A::Resultado::Gravado);
    Contexto& c = t.ctx();
    c.gMatricula = Pad(S("ATIVO"), 15);
    ASSERT_TRUE(CarregaParametros(c));
    EXPECT_TRUE(TemPermissao(c, S("912")));
    EXPECT_FALSE(TemPermissao(c, S("911")));
    EXPECT_EQ(A::ExcluiTodas(t.ctx(), S("ATIVO")), 1);
    ASSERT_TRUE(CarregaParametros(c));
    EXPECT_TRUE(TemPermissao(c, S("911")));
}
