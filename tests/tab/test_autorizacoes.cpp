// The grants of one user in the company: codes inside and outside the catalogue, the user in
// upper case, an inactive user's grants listed and deletable, duplicates and missing grants
// refused without writing, and a user without grants unrestricted from the next start.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "common/sessao/ModConexao.h"
#include "platform/Erro.h"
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

namespace {

// A user's grants in company 01 as "FUNCAO observation author", by code.
QStringList Concessoes(BancoTeste& t, const char* matricula)
{
    QStringList r;
    for (auto rs = t.bd().consulta(S("SELECT FUNCAO, DESCRICAO, MATRATUAL FROM AUTORIZAMATRS WHERE CODIGOEMP = '01' AND "
                                     "MATRICULA = ") +
                                   SqlTexto(Pad(S(matricula), 15)) + S(" ORDER BY FUNCAO"));
         !rs.eof(); rs.proximo())
        r << (rs.texto(0).trimmed() + S(" ") + rs.texto(1).trimmed() + S(" ") + rs.texto(2).trimmed());
    return r;
}

// ORIGEM holds 911 and 912; ANA holds 911 (her own remark, granted by CHEFE) and 913; BIA
// nothing; CAIO, inactive, nothing. The operator is TESTE.
void MontaCopia(BancoTeste& t)
{
    t.insereParametrosSistema();
    for (const char* u : {"ORIGEM", "ANA", "BIA"})
        t.insereUsuario(S(u), S("SENHA"));
    t.insereUsuario(S("CAIO"), S("SENHA"), S("N"));
    ASSERT_EQ(A::Inclui(t.ctx(), S("ORIGEM"), S("911"), S("tabelas")), A::Resultado::Gravado);
    ASSERT_EQ(A::Inclui(t.ctx(), S("ORIGEM"), S("912"), S("permissões")), A::Resultado::Gravado);
    const QString operador = t.ctx().gMatricula;
    t.ctx().gMatricula = S("CHEFE");
    ASSERT_EQ(A::Inclui(t.ctx(), S("ANA"), S("911"), S("dela")), A::Resultado::Gravado);
    ASSERT_EQ(A::Inclui(t.ctx(), S("ANA"), S("913"), S("consulta")), A::Resultado::Gravado);
    t.ctx().gMatricula = operador;
}

} // namespace

TEST(CopiaAutorizacoes, AcrescentaOuSubstituiNosAtivosDaFaixa)
{
    BancoTeste t;
    MontaCopia(t);
    // Adding, over the default range: every active user but the source gets what he lacks.
    EXPECT_EQ(A::CopiaAutorizacoes(t.ctx(), S("origem"), QString(), S("ZZZZZZZZZZZZZZZ"), false), A::Copia::Feita);
    EXPECT_EQ(Concessoes(t, "ANA"), QStringList({S("911 dela CHEFE"), S("912 permissões TESTE"), S("913 consulta CHEFE")}));
    EXPECT_EQ(Concessoes(t, "BIA"), QStringList({S("911 tabelas TESTE"), S("912 permissões TESTE")}));
    EXPECT_EQ(Concessoes(t, "CAIO"), QStringList());
    EXPECT_EQ(Concessoes(t, "ORIGEM"), QStringList({S("911 tabelas TESTE"), S("912 permissões TESTE")}));
    EXPECT_EQ(t.conta(S("AUTORIZAMATRS"), S("DATAATUAL IS NULL")), 0);

    // Replacing leaves exactly the source's grants, dated today and signed by the operator.
    EXPECT_EQ(A::CopiaAutorizacoes(t.ctx(), S("ORIGEM"), S("ANA"), S("ANA"), true), A::Copia::Feita);
    EXPECT_EQ(Concessoes(t, "ANA"), QStringList({S("911 tabelas TESTE"), S("912 permissões TESTE")}));
    const QList<A::Autorizacao> ana = A::Lista(t.ctx(), S("ANA"));
    ASSERT_EQ(ana.size(), 2);
    EXPECT_EQ(ana[0].dataAtual, QDate::currentDate().toString(S("yyyyMMdd")));

    // Ranges that reach nobody, or the wrong way round; codes compared as typed.
    const struct {
        const char *ini, *fim;
        A::Copia esperado;
    } faixas[] = {{"BIA", "ANA", A::Copia::FaixaInvertida}, {"ORIGEM", "ORIGEM", A::Copia::SemUsuarios},
                  {"CAIO", "CAIO", A::Copia::SemUsuarios},   {"ana", "bia", A::Copia::SemUsuarios},
                  {"B'A", "BZ", A::Copia::Feita}};
    for (const auto& f : faixas) {
        SCOPED_TRACE(f.ini);
        EXPECT_EQ(A::CopiaAutorizacoes(t.ctx(), S("ORIGEM"), S(f.ini), S(f.fim), true), f.esperado);
    }
    EXPECT_EQ(Concessoes(t, "BIA"), QStringList({S("911 tabelas TESTE"), S("912 permissões TESTE")}));
}

TEST(CopiaAutorizacoes, FalhaOuBloqueioDeixaODestinoComoEstava)
{
    BancoTeste t;
    MontaCopia(t);
    const QStringList bia = {S("914 própria TESTE")};
    ASSERT_EQ(A::Inclui(t.ctx(), S("BIA"), S("914"), S("própria")), A::Resultado::Gravado);

    // The insertion of BIA fails after her grants were deleted: she keeps them; ANA, before
    // her, keeps her copy.
    t.recusa(S("falha_copia"), S("AUTORIZAMATRS"), S("INSERT"), S("NEW.MATRICULA LIKE 'BIA%'"));
    EXPECT_THROW(A::CopiaAutorizacoes(t.ctx(), S("ORIGEM"), S("ANA"), S("BIA"), true), plat::Erro);
    EXPECT_EQ(Concessoes(t, "ANA"), QStringList({S("911 tabelas TESTE"), S("912 permissões TESTE")}));
    EXPECT_EQ(Concessoes(t, "BIA"), bia);
    t.retiraRecusa(S("falha_copia"), S("AUTORIZAMATRS"));

    // Another user holds BIA's grant (on SQLite any write holds the file): the copy stops there
    // with a lock, BIA as she was.
    ASSERT_EQ(A::ExcluiTodas(t.ctx(), S("ANA")), 2);
    auto outro = plat::BancoDados::abre(t.stringConexao());
    outro->iniciaTransacao();
    outro->executa(S("UPDATE AUTORIZAMATRS SET DESCRICAO = 'outra' WHERE MATRICULA LIKE 'BIA%'"));
    t.ctx().gBancoDados = plat::BancoDados::abre(t.stringConexao(200));
    try {
        A::CopiaAutorizacoes(t.ctx(), S("ORIGEM"), S("ANA"), S("BIA"), true);
        ADD_FAILURE() << "the copy went through a lock";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroBloqueado);
    }
    outro->desfaz();
    EXPECT_EQ(Concessoes(t, "BIA"), bia);
    if (EmPostgreSql()) { // on SQLite the lock held the first target as well
        EXPECT_EQ(Concessoes(t, "ANA"), QStringList({S("911 tabelas TESTE"), S("912 permissões TESTE")}));
    }
}
