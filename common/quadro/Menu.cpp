#include "common/quadro/Menu.h"

#include "common/formas/frmGridConFun.h"
#include "common/email/frmConEMLGer.h"
#include "common/email/frmMovEMLEn.h"
#include "common/formas/frmTabAmb.h"

namespace qor {

QString CodigoFuncao(const QString& numero)
{
    QString r = numero;
    r.remove(QLatin1Char('.'));
    return r;
}

QString NumeroAjuda(const EntradaMenu& e)
{
    return e.ajuda.isEmpty() ? e.funcao : e.ajuda;
}

EntradaMenu Separador(const QString& objeto, int nivel)
{
    EntradaMenu e;
    e.nivel = nivel;
    e.objeto = objeto;
    e.titulo = QStringLiteral("-");
    e.acao = AcaoMenu::Separador;
    return e;
}

TabelaMenu MenuComum()
{
    using A = AcaoMenu;
    return {
        {{}, 1, QStringLiteral("mnuCalculadora"), QStringLiteral("C&alculadora"), {}, {}, A::Calculadora},
        {{}, 1, QStringLiteral("mnuEml"), QStringLiteral("&EMail"), {}, {}, A::Submenu},
        {{}, 2, QStringLiteral("mnuMovEmlEn"), QStringLiteral("Novo"), QStringLiteral("frmMovEMLEn"), {}, A::Padrao},
        {{}, 2, QStringLiteral("mnuConEMLGer"), QStringLiteral("Consulta"), QStringLiteral("frmConEMLGer"), {}, A::Padrao},
        {{}, 1, QStringLiteral("mnuJan"), QStringLiteral("&Janela"), {}, {}, A::Submenu},
        {{}, 2, QStringLiteral("mnuJanCas"), QStringLiteral("&Cascata"), {}, {}, A::Cascata},
        {{}, 2, QStringLiteral("mnuTabAmb"), QStringLiteral("Parâmetros de Telas"), QStringLiteral("frmTabAmb"), {}, A::Padrao},
        {{}, 1, QStringLiteral("mnuAjuda"), QStringLiteral("&?"), {}, {}, A::Submenu},
        {{}, 2, QStringLiteral("mnuAjudaAjuda"), QStringLiteral("Ajuda"), {}, {}, A::Ajuda},
        {{}, 2, QStringLiteral("mnuAjudaSobre"), QStringLiteral("Sobre"), QStringLiteral("frmSobre"), {}, A::Sobre},
        {{}, 2, QStringLiteral("mnuGridConFun"), QStringLiteral("Consulta Funções"), QStringLiteral("frmGridConFun"), {}, A::Padrao},
        {{}, 1, QStringLiteral("mnuVolta"), QStringLiteral("&Voltar"), {}, {}, A::Voltar},
        {{}, 1, QStringLiteral("mnuSai"), QStringLiteral("&Sair"), {}, {}, A::Sair},
    };
}

void RegistraFormsComuns(CatalogoForms& forms)
{
    forms.registra(QStringLiteral("frmTabAmb"), [](Contexto& c) { return new frmTabAmb(c); });
    forms.registra(QStringLiteral("frmMovEMLEn"), [](Contexto& c) { return new frmMovEMLEn(c); });
    forms.registra(QStringLiteral("frmConEMLGer"), [](Contexto& c) { return new frmConEMLGer(c); });
    forms.registra(QStringLiteral("frmGridConFun"), [](Contexto& c) { return new frmGridConFun(c); });
}

} // namespace qor
