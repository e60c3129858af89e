/*
 * Builds the text of the partner search and turns stored taxpayer numbers into display text and
 * sort keys. Nothing here runs a query: SqlBuscaParceiros returns the statement and leaves its
 * execution to the caller. The formatting and key functions work on single values, sharing one
 * mask filler and one key builder. The only shared state is the constant list of kinds, so no call
 * order is needed.
 */
#include "slp/pedidos/BuscaParceiros.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::slp {

const QStringList& TiposParceiro()
{
    static const QStringList t{u"F"_s, u"C"_s, u"T"_s, u"R"_s,
                               u"O"_s};
    return t;
}

// "12" gives "00012" and "1234567" gives "34567"; an empty box gives "00000", which the search
// takes as no code.
QString CodigoParceiro(const QString& t) { return t.rightJustified(5, QLatin1Char('0')).right(5); }

QString SqlBuscaParceiros(const Contexto& c, const FiltroParceiros& f)
{
    CondicoesSql w;
    w.em(u"AEMPR_TIPO"_s, f.tipos.isEmpty() ? TiposParceiro() : f.tipos);
    const QString codigo = f.codigo == QLatin1String("00000") ? QString() : f.codigo;
    const std::pair<const char*, QString> padroes[] = {{"AEMPR_CODIGO", codigo},
                                                        {"AEMPR_NOME_ABREV", f.nome},
                                                        {"AEMPR_RAZAO_SOCIAL", f.razao},
                                                        {"AEMPR_CGC", u"0"_s + f.cnpj},
                                                        {"AEMPR_CPF", f.cpf}};
    // Same order as padroes, since one index walks both. Length is tested on the typed text
    // because the CNPJ pattern's added "0" would make a single typed character count as two.
    const QString* typed[] = {&codigo, &f.nome, &f.razao, &f.cnpj, &f.cpf};
    for (int i = 0; i < 5; ++i)
        if (typed[i]->size() > 1)
            // Trailing blanks of the fixed-width column never count: a pattern without a
            // wildcard matches the value exactly on every engine.
            w.comparaLiteral(u"RTRIM(%1)"_s.arg(QString::fromLatin1(padroes[i].first)), u"LIKE"_s,
                             SqlPadrao(c, padroes[i].second));
    // Both boxes on or both off adds no condition, so partners whose status has no GRLASTEM row
    // appear only then.
    if (f.ativas != f.inativas)
        w.e(u"EXISTS (SELECT * FROM GRLASTEM WHERE ASTEM_CODIGO = AEMPR_STATUS  AND ASTEM_INATIVO = "_s +
            (f.ativas ? u"'N' )"_s : u"'S' )"_s));
    return u"SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                          "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF "
                          "FROM SUPAEMPR "_s +
           w.where() + u" ORDER BY AEMPR_TIPO, AEMPR_CODIGO"_s;
}

namespace {
QString Mascara(const QString& digitos, const QString& molde)
{
    QString r;
    int i = 0;
    for (const QChar ch : molde) {
        // Missing digits become blanks, keeping the width; surplus digits are dropped.
        if (ch == QLatin1Char('c'))
            r += i < digitos.size() ? digitos.at(i++) : QLatin1Char(' ');
        else
            r += ch;
    }
    return r;
}

QString Chave(const QString& t, int n)
{
    // For n = 9, "12345678901" gives "123456789"; a blank value becomes all zeros and yields "0",
    // as does non-numeric text.
    const QString parte = t.left(n).trimmed().rightJustified(n, QLatin1Char('0'));
    bool ok = false;
    const qlonglong v = parte.toLongLong(&ok);
    return ok ? QString::number(v) : u"0"_s;
}
} // namespace

QString FormataCnpj(const QString& cgc)
{
    if (cgc.trimmed().isEmpty())
        return QString();
    return Mascara(cgc.mid(1, 14), u"cc.ccc.ccc/cccc-cc"_s);
}

QString FormataCpf(const QString& cpf)
{
    if (cpf.trimmed().isEmpty())
        return QString();
    return Mascara(cpf.left(11), u"ccc.ccc.ccc-cc"_s);
}

QString ChaveCnpj(const QString& cgc) { return Chave(cgc, 10); }
QString ChaveCpf(const QString& cpf) { return Chave(cpf, 9); }

} // namespace qor::slp
