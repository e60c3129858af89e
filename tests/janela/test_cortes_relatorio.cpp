// A printed number never loses a digit: a report field is laid out by the line builder
// (LinhaDeCampos, ColocaNumero, the declared report's fields), where a value wider than its field
// pushes the rest of the line to the right. The sources of the screen folders are scanned for a
// text cut to its last characters (what a right-aligned field keeps of a wider number) and for a
// number written by the screens' formatters and then cut; only the few cuts kept for a reason
// stand, each file with its count.

#include "FontesTelas.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A cut that can lose digits: a text cut to its last characters (`.right(n)`, `.last(n)`, a
// right-aligned padding that truncates), unless the line pads a code or a time with zeros
// first, and a number from the screens' formatters cut on either side.
bool CortaNumero(const QString& linha)
{
    static const QRegularExpression kUltimos(uR"re(\.(right|last)\(\s*[^)\s]|rightJustified\([^;]*,\s*true\s*\))re"_s);
    static const QRegularExpression kZeros(uR"re('0'|u"00|"00)re"_s);
    static const QRegularExpression kNumeroCortado(
        uR"re(\b(NumeroTela|NumeroSimples|FormataValor|NumeroPagina)\([^;]*\)\s*\.(left|right|first|last|mid|chopped)\(|\b(NumeroTela|NumeroSimples|FormataValor|NumeroPagina)\([^;]*\)\s*\.leftJustified\([^;]*,\s*true\s*\))re"_s);
    const QString t = linha.trimmed();
    if (t.startsWith(u"//"_s))
        return false;
    if (kNumeroCortado.match(t).hasMatch())
        return true;
    return kUltimos.match(t).hasMatch() && !kZeros.match(t).hasMatch();
}

// The cuts kept, and why: none of them is a printed number.
const QMap<QString, int> kPermitidas{
    // The one-letter suffix of a statement's column alias.
    {u"mps/compras/EstatisticaRC.cpp"_s, 1},
    // The day of a stored "YYYYMMDD" date.
    {u"sfc/manutencao/AlteracaoDatas.cpp"_s, 1},
    // The product part of a setup row's key.
    {u"sfc/tabelas/frmMovSFCSes.cpp"_s, 1},
    // The minutes of a stored "HHMM" time.
    {u"common/email/ConsultaEmail.cpp"_s, 1},
};

} // namespace

TEST(CortesRelatorio, ReconheceONumeroCortado)
{
    const struct {
        const char* linha;
        bool corta;
    } casos[] = {
        {"QString Direita(const QString& t, int w) { return t.right(w).rightJustified(w, QLatin1Char(' ')); }", true},
        {"const auto q = [&f](const QString& nome) { return Mostrado(f, nome).right(15); };", true},
        {"auto numero = [&](const char* c) { return cel(c).rightJustified(15, QLatin1Char(' ')).right(15); };", true},
        {"Coloca(l, 140, valor.rightJustified(16, QLatin1Char(' '), true));", true},
        {"Coloca(l, 140, NumeroTela(saldo, 3).left(14));", true},
        {"return FormataValor(v).leftJustified(7, QLatin1Char(' '), true);", true},
        {"const QString campo = cel(c).last(12);", true},
        {"return QString(u\"0000000000\"_s + t.trimmed()).right(10);", false},
        {"return t.rightJustified(5, QLatin1Char('0')).right(5);", false},
        {"Coloca(t, 45, c(\"Descricao\").leftJustified(52, QLatin1Char(' '), true));", false},
        {"pos.setX(std::clamp(pos.x(), tela.left(), tela.right() - moldura.width()));", false},
        {"ColocaNumero(t, 125, 15, c(\"QtdAlocar\"));", false},
        {"campos << CampoLinha{23, 7, valores->at(0)};", false},
        {"// t.right(w) kept the last w characters", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CortaNumero(QString::fromUtf8(c.linha)), c.corta) << c.linha;
}

TEST(CortesRelatorio, TelasNaoCortamNumeros)
{
    const qor::teste::LinhasAchadas a = qor::teste::AchaNasFontesTelas(CortaNumero);
    ASSERT_GT(a.arquivos, 100) << "the sources are not under " << QOR_PASTA_FONTES;
    EXPECT_EQ(a.porArquivo, kPermitidas)
        << "lay the field out with LinhaDeCampos or ColocaNumero (a wider value pushes the rest of the line to the "
           "right); the cuts found:\n"
        << a.linhas.join(u'\n').toStdString();
}
