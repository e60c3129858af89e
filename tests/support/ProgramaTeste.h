#pragma once
// Helpers of the main-window tests of the module programs: a user with the given grants in a
// program, and a plain stand-in for the forms a menu table names before they exist.

#include "common/base/Sql.h"
#include "common/quadro/FormBase.h"
#include "common/sessao/ModConexao.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace qor::teste {

class FormSimples : public FormBase {
public:
    FormSimples(Contexto& c, const QString& nome) : FormBase(c, nome, nome) { resize(300, 200); }
};

// The system parameters, the active user TESTE holding the functions, and the program started
// for him.
inline void PreparaUsuario(BancoTeste& t, const ProgramaInfo& programa, std::initializer_list<const char*> funcoes)
{
    t.ctx().programa = programa;
    t.insereParametrosSistema();
    t.insereUsuario(QStringLiteral("TESTE"), QStringLiteral("SENHA"));
    for (const char* f : funcoes)
        t.insere(QStringLiteral("AUTORIZAMATRS"), {{QStringLiteral("CODIGOEMP"), QStringLiteral("01")},
                                                   {QStringLiteral("MATRICULA"), Pad(QStringLiteral("TESTE"), 15)},
                                                   {QStringLiteral("FUNCAO"), Pad(QString::fromLatin1(f), 8)}});
    ASSERT_TRUE(CarregaParametros(t.ctx()));
}

} // namespace qor::teste
