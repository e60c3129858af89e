// The elastic column of a grid whose other columns fill the window: it gives way to them (its
// text cut), or, declared whole, keeps its longest text and the grid scrolls sideways.

#include "support/Fixture.h"

#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

#include <QDate>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class FormLargo : public FormConsulta {
public:
    FormLargo(Contexto& c, bool inteira) : FormConsulta(c, S("frmTeste"), S("Teste"))
    {
        DefinicaoConsulta d;
        d.colunas << ColunaConsulta::texto(S("Item"), S("Item"));
        for (int i = 0; i < 4; ++i)
            d.colunas << ColunaConsulta::numero(S("Qtd. %1").arg(i), S("Q%1").arg(i), 3);
        d.colunas << ColunaConsulta::texto(S("Descrição"), S("Descricao"));
        d.colunaElastica = S("Descricao");
        d.elasticaInteira = inteira;
        d.linhas = [](FormConsulta&) {
            QVector<LinhaCalculada> linhas;
            for (int l = 0; l < 3; ++l) {
                Registro r;
                r.define(S("Item"), S("ITEM-%1").arg(l));
                for (int i = 0; i < 4; ++i)
                    r.define(S("Q%1").arg(i), -12345678.5 * (l + 1));
                r.define(S("Descricao"), S("Chapa de aço carbono laminada a quente, espessura %1 mm").arg(l + 2));
                linhas << LinhaCalculada(r);
            }
            return linhas;
        };
        declara(std::move(d));
        resize(640, 480);
    }
};

} // namespace

TEST(FormConsulta, ColunaElasticaCortadaOuInteiraQuandoAsOutrasEnchemAGrade)
{
    BancoTeste b;
    for (const bool inteira : {false, true}) {
        FormLargo f(b.ctx(), inteira);
        f.show();
        f.cmdConsultar_Click();
        Grade& g = *f.grdconsulta();
        const int descricao = f.colunaDe(S("Descricao"));
        const int texto = g.twipsDePixels(g.pixelsColuna(descricao));
        EXPECT_EQ(g.largura(descricao) >= texto, inteira) << inteira;
        EXPECT_GT(g.largura(descricao), 0);
        if (inteira) {
            EXPECT_GT(g.horizontalScrollBar()->maximum(), 0);
        }
    }
}

namespace {

// A query of three rows over the given columns, each row's cells as given (by field).
class FormColunas : public FormConsulta {
public:
    FormColunas(Contexto& c, QVector<ColunaConsulta> colunas, QVector<QHash<QString, QVariant>> linhas, QStringList comum)
        : FormConsulta(c, S("frmTeste"), S("Teste"))
    {
        DefinicaoConsulta d;
        d.colunas = std::move(colunas);
        d.larguraComum = std::move(comum);
        d.linhas = [linhas](FormConsulta&) {
            QVector<LinhaCalculada> r;
            for (const auto& l : linhas) {
                Registro reg;
                for (auto it = l.cbegin(); it != l.cend(); ++it)
                    reg.define(it.key(), it.value());
                r << LinhaCalculada(reg);
            }
            return r;
        };
        declara(std::move(d));
        resize(900, 480);
    }
};

} // namespace

TEST(FormConsulta, AColunaDeTextosLongosTomaALarguraLivreENenhumaOutra)
{
    // The free width of a grid whose screen names no elastic column goes to its column of long
    // texts (a description) whatever room the others leave; a grid of codes, dates and numbers
    // (a total label among the codes too) stretches none: its numbers stay beside their labels.
    using K = ColunaConsulta;
    const QVector<ColunaConsulta> comDescricao{K::texto(S("Código"), S("Codigo")), K::texto(S("Descrição"), S("Descricao")),
                                       K::numero(S("Qtd."), S("Qtd"), 2), K::numero(S("Saldo"), S("Saldo"), 2)};
    const QVector<ColunaConsulta> deCodigos{K::texto(S("Evento"), S("Codigo")), K::data(S("Data"), S("Data")),
                                    K::numero(S("Qtd."), S("Qtd"), 2)};
    const QHash<QString, QVariant> codigo{{S("Codigo"), S("PA-00001")}, {S("Descricao"), S("Bomba centrífuga BC-0100")},
                                          {S("Data"), QDate(2026, 12, 28)}, {S("Qtd"), 15.0}, {S("Saldo"), 3.0}};
    QHash<QString, QVariant> total = codigo;
    total[S("Codigo")] = S("2 Eventos");
    const struct {
        const char* caso;
        QVector<ColunaConsulta> colunas;
        QVector<QHash<QString, QVariant>> linhas;
        QString elastica; // the field that takes the room; empty: none
    } casos[] = {
        {"descrição", comDescricao, {codigo, codigo, codigo}, S("Descricao")},
        {"códigos e datas", deCodigos, {codigo, codigo, codigo}, {}},
        {"códigos sob um total", deCodigos, {codigo, codigo, total}, {}},
    };
    BancoTeste b;
    for (const auto& k : casos) {
        FormColunas f(b.ctx(), k.colunas, k.linhas, {});
        f.show();
        f.cmdConsultar_Click();
        const Grade& g = *f.grdconsulta();
        const int brancos = 2 * g.fontMetrics().horizontalAdvance(QLatin1Char(' '));
        int soma = 0;
        for (int c = 0; c < g.colunas(); ++c) {
            soma += g.columnWidth(c);
            if (c != f.colunaDe(k.elastica)) {
                EXPECT_LE(g.columnWidth(c), g.pixelsColuna(c) + brancos) << k.caso << " column " << c;
            }
        }
        const int livre = g.viewport()->width() - soma;
        if (k.elastica.isEmpty()) {
            EXPECT_GT(livre, g.viewport()->width() / 3) << k.caso;
        } else {
            EXPECT_LE(livre, g.pixelsDeTwips(400)) << k.caso;
        }
    }
}

TEST(FormConsulta, ColunasDeLarguraComumTemALarguraDaMaisLarga)
{
    // A row of days, one with wide counts and one with only zeros: both take the wider width.
    using K = ColunaConsulta;
    BancoTeste b;
    const QVector<ColunaConsulta> colunas{K::texto(S("Subcentro"), S("Sub")), K::numero(S("1"), S("D1"), 0),
                                  K::numero(S("2"), S("D2"), 0), K::numero(S("3"), S("D3"), 0)};
    const QHash<QString, QVariant> linha{{S("Sub"), S("CORTE-01")}, {S("D1"), 148.0}, {S("D2"), 0.0}, {S("D3"), 0.0}};
    for (const bool comum : {false, true}) {
        FormColunas f(b.ctx(), colunas, {linha, linha},
                      comum ? QStringList{S("D1"), S("D2"), S("D3")} : QStringList{});
        f.show();
        f.cmdConsultar_Click();
        const Grade& g = *f.grdconsulta();
        EXPECT_EQ(g.columnWidth(1) == g.columnWidth(2) && g.columnWidth(2) == g.columnWidth(3), comum) << comum;
        EXPECT_GE(g.columnWidth(2), comum ? g.columnWidth(1) : 0);
    }
}
