#pragma once
// Helpers of the main-window tests of the module programs: a user with the given grants in a
// program, a plain stand-in for the forms a menu table names before they exist, the entries a
// window shows and the function catalogue the about box wrote.

#include "common/base/Sql.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/sessao/ModConexao.h"
#include "support/Fixture.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

class FormSimples : public FormBase {
public:
    FormSimples(Contexto& c, const QString& nome) : FormBase(c, nome, nome) { resize(300, 200); }
};

// The system parameters and the active user TESTE holding the functions in the company, loaded
// as the start-up does.
inline void PreparaUsuarioComFuncoes(BancoTeste& t, std::initializer_list<const char*> funcoes,
                                     const char* empresa = "01")
{
    t.insereParametrosSistema();
    t.insereUsuario(u"TESTE"_s, u"SENHA"_s);
    for (const char* f : funcoes)
        t.insere(u"AUTORIZAMATRS"_s, {{u"CODIGOEMP"_s, QString::fromLatin1(empresa)},
                                                   {u"MATRICULA"_s, Pad(u"TESTE"_s, 15)},
                                                   {u"FUNCAO"_s, Pad(QString::fromLatin1(f), 8)}});
    ASSERT_TRUE(CarregaParametros(t.ctx()));
}

// The same for the program started for him.
inline void PreparaUsuario(BancoTeste& t, const ProgramaInfo& programa, std::initializer_list<const char*> funcoes)
{
    t.ctx().programa = programa;
    PreparaUsuarioComFuncoes(t, funcoes);
}

// A program's definition with plain stand-ins for the named forms it does not register yet; with
// `substitui`, the stand-ins also take the place of the ones it registers.
inline DefinicaoPrograma ComFormsSimples(DefinicaoPrograma d, std::initializer_list<const char*> nomes,
                                         bool substitui = false)
{
    for (const char* n : nomes) {
        const QString nome = QString::fromLatin1(n);
        if (substitui || !d.forms.tem(nome))
            d.forms.registra(nome, [nome](Contexto& c) { return new FormSimples(c, nome); });
    }
    return d;
}

// The numbers of the entries with a function code the window shows; with `separadores`, also the
// object names of the separators it shows.
inline QSet<QString> NumeradasVisiveis(const JanelaPrincipal& j, bool separadores = false)
{
    QSet<QString> r;
    for (const EntradaMenu& e : j.tabela())
        if ((!e.funcao.isEmpty() || (separadores && e.acao == AcaoMenu::Separador)) && j.entrada(e.objeto)->isVisible())
            r.insert(e.numero.isEmpty() ? e.objeto : e.numero);
    return r;
}

// Entries the window enables.
inline void EsperaHabilitadas(const JanelaPrincipal& j, std::initializer_list<const char*> objetos)
{
    for (const char* o : objetos)
        EXPECT_TRUE(j.entrada(QString::fromLatin1(o))->isEnabled()) << o;
}

// Entries the window shows disabled: their forms are not part of the program yet.
inline void EsperaMostradasDesabilitadas(const JanelaPrincipal& j, std::initializer_list<const char*> objetos)
{
    for (const char* o : objetos) {
        const QAction* a = j.entrada(QString::fromLatin1(o));
        EXPECT_TRUE(a->isVisible()) << o;
        EXPECT_FALSE(a->isEnabled()) << o;
    }
}

// The menu table in its order: each entry by its number, or by its object name where it has none.
inline QString OrdemDaTabela(const TabelaMenu& t)
{
    QStringList ordem;
    for (const EntradaMenu& e : t)
        ordem << (e.numero.isEmpty() ? e.objeto : e.numero);
    return ordem.join(QLatin1Char(' '));
}

// The function codes the about box's catalogue holds, in order.
inline QStringList FuncoesRegistradas(BancoTeste& t)
{
    QStringList funcoes;
    for (auto rs = t.bd().consulta(u"SELECT FUNCAO FROM QORPMENUSEL ORDER BY FUNCAO"_s); !rs.eof();
         rs.proximo())
        funcoes << rs.texto(0).trimmed();
    return funcoes;
}

// Lets the window handle its pending events, closed forms included.
inline void ProcessaEventos(int vezes = 3)
{
    for (int i = 0; i < vezes; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace qor::teste
