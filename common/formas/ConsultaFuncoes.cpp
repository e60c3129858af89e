/*
 * Builds the text of the function queries and runs none of them. The typed search goes through
 * Padrao() and SqlPadrao(), and the company and user through SqlTexto(), while table names are
 * inserted as given. Rows with "&" in the description are treated as submenus. SqlFuncoes() joins
 * fragments whose parentheses open in one piece and close in another, so a change to one fragment
 * must be matched in the others.
 */
#include "common/formas/ConsultaFuncoes.h"

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

bool Curinga(const QString& t) { return t.contains(QLatin1Char('%')) || t.contains(QLatin1Char('_')); }

// "rel" and " rel " both give "%rel%", while "rel%" stays as typed and matches only descriptions
// that start with it. A blank text gives "%%", which matches any description that is not null.
QString Padrao(const QString& t) { return Curinga(t) ? t : u"%"_s + t.trimmed() + u"%"_s; }

// The submenu's code is the function's code without its last one or two characters.
QString TesteSubmenu(const Contexto& c, const QString& tabela, const QString& abertura)
{
    // For function "0123" the test accepts the submenus "012" and "01". The caller's opening must
    // end in "((RTRIM(", because this text closes those three parentheses.
    const QString sub = u"QORFMENUSEL1.Funcao"_s;
    if (c.gTipoBanco.trimmed().toUpper() == QLatin1String("SQLSERVER"))
        return abertura + tabela + u".Funcao) = SUBSTRING("_s + sub + u", 1, LEN(RTRIM("_s + sub +
               u")) - 1)) "_s + u"  OR   (RTRIM("_s + tabela + u".Funcao) = SUBSTRING("_s +
               sub + u", 1, LEN(RTRIM("_s + sub + u")) - 2))) "_s;
    // Same test for the other databases, with SUBSTR and LENGTH.
    return abertura + tabela + u".Funcao) = SUBSTR("_s + sub + u", 1, LENGTH(TRIM("_s + sub +
           u")) - 1)) "_s + u"  OR   (RTRIM("_s + tabela + u".Funcao) = SUBSTR("_s + sub +
           u", 1, LENGTH(TRIM("_s + sub + u")) - 2))) "_s;
}

// Both halves of the UNION ALL use this list, so their columns agree. The order matters: ORDER BY
// 1,3 means Funcao, then MODULO.
QString ListaSelecao(const QString& f)
{
    return u"SELECT  "_s + f + u".Funcao AS Funcao,"_s + u" "_s + f +
           u".Descricao AS DescricaoF,"_s + u" "_s + f + u".Modulo AS MODULO, "_s +
           u" "_s + f + u".Nome   AS NOME "_s;
}

// Ends inside the WHERE clause, so callers continue with "AND".
QString JuncaoPermissao(const Contexto& c, const QString& m, const QString& f)
{
    return u" FROM "_s + m + u", "_s + f + u" "_s + u" WHERE "_s + m +
           u".CodigoEmp = "_s + SqlTexto(c.gEmpresa) + u" "_s + u"  AND  "_s + m +
           u".Matricula = "_s + SqlTexto(c.gMatricula) + u" "_s + u"  AND  "_s + m +
           u".Funcao    = "_s + f + u".Funcao "_s;
}

} // namespace

QString LikeDescricao(const Contexto& c, const QString& tabela, const QString& texto)
{
    return tabela + u".Descricao LIKE "_s + SqlPadrao(c, Padrao(texto)) + u" "_s;
}

QString SqlTemPermissao(const Contexto& c, const QString& m)
{
    return u"SELECT DISTINCT CodigoEmp AS EMPRESA FROM "_s + m + u" "_s +
           u" WHERE CodigoEmp = "_s + SqlTexto(c.gEmpresa) + u" "_s +
           u"  AND  Matricula = "_s + SqlTexto(c.gMatricula) + u" "_s;
}

// Both forms name their column EMPRESA, so the result is read the same way. The one with
// permission gives at most one row, since the company is fixed; the other gives one for each
// distinct function code.
QString SqlConfereBusca(const Contexto& c, const QString& m, const QString& f, const QString& t, bool comPermissao)
{
    if (comPermissao)
        return u"SELECT DISTINCT CodigoEmp AS EMPRESA FROM "_s + m + u", "_s + f + u" "_s +
               u" WHERE "_s + m + u".CodigoEmp = "_s + SqlTexto(c.gEmpresa) + u" "_s +
               u"  AND  "_s + m + u".Matricula = "_s + SqlTexto(c.gMatricula) + u" "_s +
               u"  AND  "_s + m + u".Funcao    = "_s + f + u".Funcao "_s +
               u"  AND  "_s + LikeDescricao(c, f, t) + u" ORDER BY 1 "_s;
    return u"SELECT DISTINCT Funcao AS EMPRESA FROM "_s + f + u" "_s + u" WHERE "_s +
           LikeDescricao(c, f, t) + u" ORDER BY 1 "_s;
}

// The first part finds submenus that match the text or have a matching function below them; the
// second finds the matching functions. If "01" is "&Rel" and "011" is "Lista", a search for
// "Lista" takes "01" from the first and "011" from the second.
QString SqlFuncoes(const Contexto& c, const QString& m, const QString& f, const QString& t, bool comPermissao, bool todos)
{
    const QString padrao = SqlPadrao(c, Padrao(t));
    // The last three parentheses close the subquery, the OR group and the outer condition opened
    // in parteA.
    const QString folhaCasa = u"  AND  QORFMENUSEL1.Descricao LIKE "_s + padrao + u" "_s +
                              u"  AND  QORFMENUSEL1.Descricao NOT LIKE '%&%'))) "_s;
    const QString soSubmenus = u"  AND  "_s + f + u".Descricao LIKE '%&%' "_s;
    const QString semSubmenus = u"  AND  "_s + f + u".Descricao NOT LIKE '%&%' "_s;
    const bool sqlServer = c.gTipoBanco.trimmed().toUpper() == QLatin1String("SQLSERVER");
    QString parteA, parteB;
    if (comPermissao) {
        // The subquery is tied to the same company and user as the outer row, so a submenu appears
        // through a function only if that user holds it.
        parteA = ListaSelecao(f) + JuncaoPermissao(c, m, f) + u"  AND  (("_s + f + u".Descricao LIKE "_s +
                 padrao + u") "_s + u" OR (EXISTS (SELECT '1' FROM "_s + m +
                 u" AUTORIZAMATR1, "_s + f + u" QORFMENUSEL1 "_s +
                 u" WHERE AUTORIZAMATR1.CodigoEmp = "_s + m + u".CodigoEmp "_s +
                 u"  AND  AUTORIZAMATR1.Matricula = "_s + m + u".Matricula "_s +
                 TesteSubmenu(c, m, u"  AND ((RTRIM("_s) + u"  AND  AUTORIZAMATR1.Funcao    = QORFMENUSEL1.Funcao "_s +
                 folhaCasa + soSubmenus;
        parteB = ListaSelecao(f) + JuncaoPermissao(c, m, f) + u"  AND  "_s + LikeDescricao(c, f, t);
    } else {
        // With no grants to join, the submenu test is the first condition of the subquery, so its
        // opening carries WHERE instead of AND.
        parteA = ListaSelecao(f) + u" FROM "_s + f + u" "_s + u" WHERE (("_s + f +
                 u".Descricao LIKE "_s + padrao + u") "_s + u" OR (EXISTS (SELECT '1' FROM "_s +
                 f + u" QORFMENUSEL1 "_s +
                 TesteSubmenu(c, f, sqlServer ? u" WHERE ((RTRIM("_s : u" WHERE((RTRIM("_s) + folhaCasa +
                 soSubmenus;
        parteB = ListaSelecao(f) + u" FROM "_s + f + u" "_s + u" WHERE "_s + LikeDescricao(c, f, t);
    }
    // Submenus are removed from the second part because the first already lists them, so UNION ALL
    // does not repeat a row.
    if (todos)
        return parteA + u" UNION ALL "_s + parteB + semSubmenus + u" ORDER BY 1,3"_s;
    return parteB + u" ORDER BY 1,3"_s;
}

} // namespace qor
