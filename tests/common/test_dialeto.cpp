// The pieces of SQL that differ between the engines, run on the engine of the test.

#include "support/Fixture.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

TEST(SqlPadrao, UmPadraoDigitadoSignificaOMesmoEmQualquerBanco)
{
    BancoTeste b;
    const struct {
        const char *codigo, *descricao;
    } linhas[] = {
        {"A", "C:\\TEMP"}, {"B", "C:TEMP"}, {"C", "50% OFF"}, {"D", "50 OFF"},
        {"E", "A_B"},      {"F", "AXB"},    {"G", "FIM\\"},   {"H", "\\\\REDE"},
    };
    for (const auto& l : linhas)
        b.insere(u"ENGAITCD"_s, {{u"AITCD_COD_ITEM"_s, QString::fromUtf8(l.codigo)},
                                              {u"AITCD_DESCRICAO"_s, QString::fromUtf8(l.descricao)}});
    // "%" and "_" are the wildcards; a backslash is a character like any other, at the end of the
    // pattern too, and it never makes the wildcard after it literal.
    const struct {
        const char *padrao, *codigos;
    } casos[] = {
        {"%\\", "G"},       {"FIM\\", "G"},  {"C:\\%", "A"},  {"C:%", "AB"},      {"%\\T%", "A"},
        {"\\\\%", "H"},     {"\\%", "H"},    {"50%", "CD"},   {"50\\% OFF", ""},   {"A_B", "EF"},
        {"A\\_B", ""},      {"%\\\\%", "H"}, {"%\\_%", "AH"},   {"\\", ""},
    };
    // The same as a literal and as a bound value.
    const auto achados = [](plat::Registros rs) {
        QString r;
        for (; !rs.eof(); rs.proximo())
            r += rs.texto(0).trimmed();
        return r;
    };
    const QString sql = u"SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE RTRIM(AITCD_DESCRICAO) LIKE %1 ORDER BY 1"_s;
    for (const auto& k : casos) {
        const QString padrao = QString::fromUtf8(k.padrao);
        EXPECT_EQ(achados(b.bd().consulta(sql.arg(SqlPadrao(b.ctx(), padrao)))), QString::fromUtf8(k.codigos)) << k.padrao;
        EXPECT_EQ(achados(b.bd().consulta(sql.arg(u"?"_s), {ValorPadrao(b.ctx(), padrao)})),
                  QString::fromUtf8(k.codigos))
            << k.padrao << " (bound)";
    }
    // Cleaned as any typed text: an apostrophe never ends the literal.
    EXPECT_EQ(SqlPadrao(b.ctx(), u"D'AGUA%"_s), u"'D AGUA%'"_s);
}

TEST(SqlListaDeValores, TextosDeQualquerCaractereChegamComoDigitadosEAchamSuasLinhas)
{
    BancoTeste b;
    // Codes with the characters an array literal or a list gives a meaning to, a blank one,
    // and one wider than its column (cut as the literal builder cuts it).
    const QList<QStringList> chaves = {{u"A\"B"_s, u"1"_s}, {u"C\\D"_s, u"2"_s},
                                       {u"E,F}"_s, u"3"_s},  {u"{G H"_s, u"4"_s},
                                       {u""_s, u"5"_s},      {u"NULL"_s, u"6"_s},
                                       {u"I'J"_s, u"7"_s},   {u"LONGO-DEMAIS-PARA-16"_s, u"8"_s}};
    for (const QStringList& k : chaves)
        b.insere(u"ENGAITCD"_s, {{u"AITCD_COD_ITEM"_s, ValorTexto(k[0], 16)},
                                              {u"AITCD_DESCRICAO"_s, k[1]}});
    b.insere(u"ENGAITCD"_s, {{u"AITCD_COD_ITEM"_s, u"OUTRO"_s},
                                          {u"AITCD_DESCRICAO"_s, u"9"_s}});
    const ListaDeValores l = SqlListaDeValores(b.ctx(), chaves, {16, 1});
    // As rows of their own, and as the keys of a table's rows by its index.
    QStringList lidas;
    for (auto rs = b.bd().consulta(u"SELECT column1, column2 FROM ("_s + l.sql + u") X ORDER BY 2"_s,
                                   l.valores);
         !rs.eof(); rs.proximo())
        lidas << rs.texto(0).trimmed() + QLatin1Char('|') + rs.texto(1);
    EXPECT_EQ(lidas, QStringList({u"A\"B|1"_s, u"C\\D|2"_s, u"E,F}|3"_s, u"{G H|4"_s,
                                  u"|5"_s, u"NULL|6"_s, u"I J|7"_s,
                                  u"LONGO-DEMAIS-PAR|8"_s}));
    QString achadas;
    for (auto rs = b.bd().consulta(u"SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE (AITCD_COD_ITEM, AITCD_DESCRICAO) IN ("_s +
                                       l.sql + u") ORDER BY 1"_s,
                                   l.valores);
         !rs.eof(); rs.proximo())
        achadas += rs.texto(0).trimmed();
    EXPECT_EQ(achadas, u"12345678"_s);

    // The same rows with values that may be null: a null one comes back null, the text "NULL"
    // and the empty one as texts.
    QList<QVariantList> comNulos;
    for (const QStringList& k : chaves)
        comNulos.push_back({k[0], k[1]});
    comNulos.push_back({QVariant(), u"9"_s});
    const ListaDeValores n = SqlListaComNulos(b.ctx(), comNulos, {16, 1});
    QStringList lidasComNulos;
    for (auto rs = b.bd().consulta(u"SELECT column1, column2 FROM ("_s + n.sql + u") X ORDER BY 2"_s,
                                   n.valores);
         !rs.eof(); rs.proximo())
        lidasComNulos << (rs.campo(0).isNull() ? u"<nulo>"_s : rs.texto(0).trimmed()) + QLatin1Char('|') +
                             rs.texto(1);
    EXPECT_EQ(lidasComNulos, lidas + QStringList{u"<nulo>|9"_s});

    // The same rows given by their columns.
    QList<QStringList> colunas(2);
    for (const QStringList& k : chaves)
        for (int i = 0; i < 2; ++i)
            colunas[i] << k[i];
    const ListaDeValores porColunas = SqlListaDeColunas(b.ctx(), colunas, {16, 1});
    EXPECT_EQ(porColunas.sql, l.sql);
    EXPECT_EQ(porColunas.valores, l.valores);
}

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

TEST(ComandosJuntos, EscrevemComoUmAUmTudoOuNada)
{
    // Statements of a unit sent together: each writes what it writes alone (a delete does not
    // reach the rows an insert of the same call writes), the last one's count is known on every
    // kind, and one that fails leaves nothing of the others.
    struct Caso {
        const char* nome;
        QList<std::pair<QString, QList<QVariant>>> comandos;
        QString itens;      // ENGAITCD's codes afterwards, in order
        int ultimo;         // rows the last statement wrote (-1: it fails)
    };
    const QString insere = u"INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) SELECT column1, column2 FROM (%1) L"_s;
    const auto lista = [](BancoTeste& b, const QList<QStringList>& linhas) { return SqlListaDeValores(b.ctx(), linhas, {16, 40}); };
    BancoTeste b;
    const ListaDeValores novos = lista(b, {{S("C"), S("novo")}, {S("D"), S("novo")}});
    const ListaDeValores repetido = lista(b, {{S("A"), S("outro")}});
    const Caso casos[] = {
        {"um só", {{insere.arg(novos.sql), novos.valores}}, S("ABCD"), 2},
        {"apaga e insere",
         {{S("DELETE FROM ENGAITCD WHERE RTRIM(AITCD_DESCRICAO) = ?"), {S("velho")}}, {insere.arg(novos.sql), novos.valores}},
         S("CD"), 2},
        {"atualiza e insere",
         {{S("UPDATE ENGAITCD SET AITCD_DESCRICAO = ? WHERE AITCD_COD_ITEM = ?"), {S("mudado"), S("B")}},
          {insere.arg(novos.sql), novos.valores},
          {S("DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM = ?"), {S("A")}}},
         S("BCD"), 1},
        {"o último falha", {{insere.arg(novos.sql), novos.valores}, {insere.arg(repetido.sql), repetido.valores}}, S("AB"), -1},
        {"o primeiro falha", {{insere.arg(repetido.sql), repetido.valores}, {insere.arg(novos.sql), novos.valores}}, S("AB"), -1},
    };
    for (const Caso& k : casos) {
        b.bd().executa(S("DELETE FROM ENGAITCD"));
        for (const char* item : {"A", "B"})
            b.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(item)}, {S("AITCD_DESCRICAO"), S("velho")}});
        ComandosJuntos juntos(b.ctx());
        for (const auto& [sql, valores] : k.comandos)
            juntos.adiciona(sql, valores);
        const long long antes = b.bd().comandosEnviados();
        if (k.ultimo < 0) {
            EXPECT_THROW(juntos.executa(), plat::Erro) << k.nome;
        } else {
            const QList<int> escritas = juntos.executa();
            ASSERT_EQ(escritas.size(), k.comandos.size()) << k.nome;
            EXPECT_EQ(escritas.last(), k.ultimo) << k.nome;
            // One statement to the server on PostgreSQL.
            EXPECT_EQ(b.bd().comandosEnviados() - antes, EmPostgreSql() ? 1 : k.comandos.size()) << k.nome;
            EXPECT_TRUE(juntos.vazio()) << k.nome;
        }
        EXPECT_FALSE(b.bd().emTransacao()) << k.nome;
        QString itens;
        for (auto rs = b.bd().consulta(S("SELECT AITCD_COD_ITEM FROM ENGAITCD ORDER BY 1")); !rs.eof(); rs.proximo())
            itens += rs.texto(0).trimmed();
        EXPECT_EQ(itens, k.itens) << k.nome;
        if (QString(k.nome) == QLatin1String("atualiza e insere")) {
            EXPECT_EQ(b.valor(S("SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = 'B'")).toString().trimmed(), S("mudado"));
        }
    }
}

TEST(ComandosJuntos, SemEsperarODiscoGravamSoNaSuaTransacaoSemEsperar)
{
    // A unit that only coordinates sessions: alone, in the outermost transaction (committed
    // without waiting) or inside another (which commits as it was going to). Its rows are seen by
    // another connection once its transaction commits, a statement that fails leaves nothing,
    // and the commit's setting never outlives its own transaction nor reaches an outer one that
    // must wait. On PostgreSQL alone it is one statement and no commit of ours, and the outermost
    // transaction's commit asks nothing more.
    enum class Onde { Sozinho, NaTransacao, DentroDeOutra };
    struct Caso {
        const char* nome;
        Onde onde;
        bool falha;
        QString itens; // ENGAITCD's codes afterwards
    };
    const Caso casos[] = {
        {"sozinho", Onde::Sozinho, false, S("ABC")},
        {"sozinho, falha", Onde::Sozinho, true, S("AB")},
        {"na transação", Onde::NaTransacao, false, S("ABC")},
        {"dentro de outra", Onde::DentroDeOutra, false, S("ABC")},
    };
    BancoTeste b;
    plat::BancoDados& bd = b.bd();
    auto outra = plat::BancoDados::abre(b.stringConexao(200));
    const auto itens = [&] {
        QString r;
        for (auto rs = outra->consulta(S("SELECT AITCD_COD_ITEM FROM ENGAITCD ORDER BY 1")); !rs.eof(); rs.proximo())
            r += rs.texto(0).trimmed();
        return r;
    };
    const auto espera = [&] { return EmPostgreSql() ? b.valor(S("SELECT current_setting('synchronous_commit')")).toString() : QString(); };
    if (EmPostgreSql())
        bd.executaTemporaria(S("SET synchronous_commit = local"));
    const QString daSessao = espera();
    const QString insere = S("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES (?, ?)");
    for (const Caso& k : casos) {
        bd.executa(S("DELETE FROM ENGAITCD"));
        for (const char* item : {"A", "B"})
            b.insere(S("ENGAITCD"), {{S("AITCD_COD_ITEM"), S(item)}, {S("AITCD_DESCRICAO"), S("velho")}});
        ComandosJuntos juntos(b.ctx());
        juntos.adiciona(S("UPDATE ENGAITCD SET AITCD_DESCRICAO = ? WHERE AITCD_COD_ITEM = ?"), {S("mudado"), S("B")});
        juntos.adiciona(insere, {S(k.falha ? "A" : "C"), S("novo")});
        const long long comandos = bd.comandosEnviados(), confirmacoes = bd.confirmacoes();
        if (k.onde == Onde::Sozinho) {
            if (k.falha)
                EXPECT_THROW(juntos.executaSemEsperarDisco(), plat::Erro) << k.nome;
            else
                juntos.executaSemEsperarDisco();
            if (!k.falha) {
                EXPECT_EQ(bd.comandosEnviados() - comandos, EmPostgreSql() ? 1 : 2) << k.nome;
                EXPECT_EQ(bd.confirmacoes() - confirmacoes, 1) << k.nome;
            }
        } else {
            std::optional<plat::Transacao> externa;
            if (k.onde == Onde::DentroDeOutra)
                externa.emplace(bd);
            {
                plat::Transacao t(bd);
                juntos.executaSemEsperarDisco(t);
                t.confirmaSemEsperarDisco();
            }
            if (externa) {
                EXPECT_EQ(itens(), S("AB")) << k.nome;
                // The outer transaction's commit still waits for the disk.
                EXPECT_EQ(espera(), daSessao) << k.nome;
                externa->confirma();
            } else {
                EXPECT_EQ(bd.comandosEnviados() - comandos, EmPostgreSql() ? 1 : 2) << k.nome;
            }
        }
        EXPECT_TRUE(juntos.vazio()) << k.nome;
        EXPECT_FALSE(bd.emTransacao()) << k.nome;
        EXPECT_EQ(itens(), k.itens) << k.nome;
        EXPECT_EQ(b.valor(S("SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = 'B'")).toString().trimmed(),
                  S(k.falha ? "velho" : "mudado"))
            << k.nome;
        EXPECT_EQ(espera(), daSessao) << k.nome;
    }
}

TEST(AjustePlanejador, DentroDeOutroDoMesmoAjusteODeixaAoDeFora)
{
    // A run that keeps fixed plans calling another that keeps them too: the inner end does not
    // give the setting back under the outer run; a different setting inside is made and given
    // back on its own; the outer end gives the connection's choice back. Other kinds: nothing sent.
    BancoTeste b;
    const auto valor = [&](const char* nome) {
        return EmPostgreSql() ? b.valor(S("SELECT current_setting('") + S(nome) + S("')")).toString() : QString();
    };
    const QString planos = valor("plan_cache_mode"), juncoes = valor("enable_nestloop");
    const QString fixos = EmPostgreSql() ? S("force_generic_plan") : QString();
    const QString semJuncoes = EmPostgreSql() ? S("off") : QString();
    const long long antes = b.bd().comandosEnviados();
    {
        const PlanosFixos fora(b.ctx());
        EXPECT_EQ(valor("plan_cache_mode"), fixos);
        {
            const PlanosFixos dentro(b.ctx());
            const AjustePlanejador outro(b.ctx(), "enable_nestloop", "off");
            EXPECT_EQ(valor("enable_nestloop"), semJuncoes);
        }
        EXPECT_EQ(valor("plan_cache_mode"), fixos) << "the inner end leaves the outer setting";
        EXPECT_EQ(valor("enable_nestloop"), juncoes);
    }
    EXPECT_EQ(valor("plan_cache_mode"), planos);
    if (!EmPostgreSql()) {
        EXPECT_EQ(b.bd().comandosEnviados(), antes);
    }
}
