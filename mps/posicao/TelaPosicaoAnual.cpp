/*
 * Turns a PosicaoAnual into coloured grid rows and prints the report from the grid.
 * LinhasPosicaoAnual and LinhaTotalGeral fill records keyed by column name; the report functions
 * later read the cells back from the form by the same names, so the grids must be filled before
 * printing. Title and filter line come from the filters alone. Headings and rows are built
 * separately but share fixed print positions, so a width changed in one has to be changed in the
 * other.
 */
#include "mps/posicao/TelaPosicaoAnual.h"

#include "common/base/TextoOps.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

#include <functional>
#include <utility>

namespace qor::posicao {

namespace {

const QString kFamilia = u"Familia"_s;
const QString kItem = u"Item"_s;
const QColor kVermelho(255, 0, 0);

QString Codigo(const QString& codigo, const QString& descricao) { return codigo + u"-"_s + descricao; }

// A row's values in its record (months, total, average), negatives in red.
LinhaCalculada Valores(Registro r, const Meses& meses, double total, int mesesMedia, bool negrito)
{
    LinhaCalculada l(std::move(r), negrito);
    for (int m = 0; m < 12; ++m)
        l.registro.define(MesAnual(m + 1), meses[size_t(m)]);
    l.registro.define(kTotal, total);
    l.registro.define(kMedia, total / mesesMedia);
    for (int m = 0; m < 12; ++m)
        if (meses[size_t(m)] < 0)
            l.coresTexto.insert(MesAnual(m + 1), kVermelho);
    // The average has the sign of the total, so one test colours both.
    if (total < 0) {
        l.coresTexto.insert(kTotal, kVermelho);
        l.coresTexto.insert(kMedia, kVermelho);
    }
    return l;
}

// A text right-aligned in 14 (never cut).
QString Direita14(const QString& t) { return t.rightJustified(14, QLatin1Char(' ')); }

QString Titulo(const FormConsulta& f, int linhaTitulo, const QString& coluna)
{
    return f.celula(linhaTitulo, coluna).trimmed().toUpper();
}

// The label of a row as the report prints it: the family and the product side by side at
// "Família/Produto".
QString Rotulo(const FormConsulta& f, int l, bool familiaProduto, int largura0, int largura1)
{
    const QString r0 = f.celula(l, kRotulo).trimmed();
    if (!familiaProduto)
        return r0;
    return r0.leftJustified(largura0, QLatin1Char(' '), true) + u" "_s +
           f.celula(l, kProduto).trimmed().leftJustified(largura1, QLatin1Char(' '), true);
}

// A printed row's values after its label: "Ano" the total and average on the label's line,
// "Mensal" the first seven months on it and the other five, the total and the average on a
// second line. `valor` reads a value by its column's name.
QStringList LinhasDeValores(QString a, bool mensal, const std::function<QString(const QString&)>& valor)
{
    QString b;
    if (mensal) {
        // Fields are 14 wide: month 1 stands at 58 and month 7 at 58 + 84 = 142. On the second
        // line month 8 is back at 58 and month 12 at 114, which leaves 128 and 142 for the total
        // and the average.
        for (int m = 1; m <= 7; ++m)
            ColocaNumero(a, 58 + 14 * (m - 1), 14, valor(MesAnual(m)));
        for (int m = 8; m <= 12; ++m)
            ColocaNumero(b, 58 + 14 * (m - 8), 14, valor(MesAnual(m)));
    }
    // A reference, so that the total and the average are written into the line that is returned.
    QString& ultima = mensal ? b : a;
    ColocaNumero(ultima, 128, 14, valor(kTotal));
    ColocaNumero(ultima, 142, 14, valor(kMedia));
    return mensal ? QStringList{a, b} : QStringList{a};
}

} // namespace

// Two digits with a leading zero: 3 gives "M03". Records, grid columns and report share these
// names.
QString MesAnual(int m) { return u"M%1"_s.arg(m, 2, 10, QLatin1Char('0')); }

QVector<LinhaCalculada> LinhasPosicaoAnual(const PosicaoAnual& p, ResumoAnual resumo, int mesesMedia)
{
    QVector<LinhaCalculada> r;
    for (const LinhaAnual& a : p.linhas) {
        Registro reg{{kFamilia, a.familia}, {kItem, a.item}};
        if (a.subtotal) {
            reg.define(kRotulo, Codigo(a.familia, a.descricaoFamilia));
        } else if (resumo == ResumoAnual::Produto) {
            reg.define(kRotulo, Codigo(a.item, a.descricaoItem));
        } else {
            reg.define(kRotulo, Codigo(a.familia, a.descricaoFamilia));
            if (resumo == ResumoAnual::FamiliaProduto)
                reg.define(kProduto, Codigo(a.item, a.descricaoItem));
        }
        // The bold flag does more than format: LinhasRelatorioAnual recognises a subtotal by it.
        r << Valores(reg, a.meses, a.total, mesesMedia, a.subtotal);
        // A subtotal's record has no product, so its cell gets an explicit empty text.
        if (a.subtotal)
            r.last().celulas.insert(kProduto, QString());
    }
    return r;
}

// Uses the totals gathered value by value in MontaPosicaoAnual; summing the rows instead would
// count each family twice at FamiliaProduto.
LinhaCalculada LinhaTotalGeral(const PosicaoAnual& p, int mesesMedia)
{
    return Valores({{kRotulo, u"Total Geral"_s}}, p.meses, p.total, mesesMedia, false);
}

QString TituloRelatorioAnual(const FiltroAnual& k)
{
    QString t = k.expedido && k.produzido ? u"POSIÇÃO ANUAL DE PRODUÇÃO/EXPEDIÇÃO"_s
                : k.expedido             ? u"POSIÇÃO ANUAL DE EXPEDIÇÃO"_s
                                         : u"POSIÇÃO ANUAL DE PRODUÇÃO"_s;
    // The longest of the three titles has 35 characters, so it ends before position 38.
    Coloca(t, 38, k.resumo == ResumoAnual::Familia   ? u"- RESUMO POR : FAMÍLIA"_s
                  : k.resumo == ResumoAnual::Produto ? u"- RESUMO POR : PRODUTO"_s
                                                     : u"- RESUMO POR : FAMÍLIA/PRODUTO"_s);
    return t;
}

QString FiltroRelatorioAnual(const FiltroAnual& k)
{
    QString l = u"ANO:"_s + k.ano;
    // The positions rely on the padded widths of the codes: two companies of 2 make this text 21
    // long, ending before 34, and two families of 10 make the materials text 50 long, ending
    // before 86.
    Coloca(l, 11, u"EMPRESA DE: "_s + k.empresaInicial + u" ATÉ "_s + k.empresaFinal);
    Coloca(l, 34, (k.tipo == TipoFamilia::Vendas ? u"FAMÍLIA DE VENDAS DE: "_s : u"FAMÍLIA DE MATERIAIS DE: "_s) +
                      k.familiaInicial + u" ATÉ "_s + k.familiaFinal);
    Coloca(l, 86, u"PRODUTO DE: "_s + k.produtoInicial + u" ATÉ "_s + k.produtoFinal);
    return l;
}

QStringList TitulosRelatorioAnual(const FormConsulta& f, bool ambos, bool mensal)
{
    const QString t0 = Titulo(f, 0, kRotulo), t1 = Titulo(f, 0, kProduto);
    QStringList r;
    if (!mensal) {
        // The product heading starts right after 31 + 1 characters, where Rotulo puts the product
        // in the rows; the "Mensal" heading below does the same with 25 + 1.
        QString l1 = ambos ? t0.leftJustified(31, QLatin1Char(' '), true) + u" "_s + t1.leftJustified(20, QLatin1Char(' '), true)
                           : t0;
        // Padding to 127 puts the two headings over the values at 128 and 142.
        l1 = l1.leftJustified(127, QLatin1Char(' '), true) + Direita14(Titulo(f, 0, kTotal)) +
             Direita14(Titulo(f, 0, kMedia));
        QString l2 = QString(127, QLatin1Char(' ')) + Direita14(Titulo(f, 1, kTotal)) + Direita14(Titulo(f, 1, kMedia));
        return r << l1 << l2;
    }
    QString l1 = ambos ? t0.leftJustified(25, QLatin1Char(' '), true) + u" "_s + t1.leftJustified(20, QLatin1Char(' '), true)
                       : t0;
    // Padding to 57 lines the months up with the values from 58 on; l2 and l3 start with as many
    // blanks and carry the two heading rows of months 8 to 12, the total and the average.
    l1 = l1.leftJustified(57, QLatin1Char(' '), true);
    QString l2(57, QLatin1Char(' ')), l3(57, QLatin1Char(' '));
    for (int m = 1; m <= 7; ++m)
        l1 += Direita14(Titulo(f, 0, MesAnual(m)));
    for (int m = 8; m <= 12; ++m) {
        l2 += Direita14(Titulo(f, 0, MesAnual(m)));
        l3 += Direita14(Titulo(f, 1, MesAnual(m)));
    }
    l2 += Direita14(Titulo(f, 0, kTotal)) + Direita14(Titulo(f, 0, kMedia));
    l3 += Direita14(Titulo(f, 1, kTotal)) + Direita14(Titulo(f, 1, kMedia));
    return r << l1 << l2 << l3;
}

QStringList LinhasRelatorioAnual(const FormConsulta& f, int l, bool ambos, bool mensal)
{
    QStringList r;
    // A row with neither label prints nothing, not even an empty line.
    if (f.celula(l, kRotulo).trimmed().isEmpty() && f.celula(l, kProduto).trimmed().isEmpty())
        return r;
    // Bold in the first column marks the subtotal, as set by LinhasPosicaoAnual.
    const bool subtotal = f.grdconsulta()->negrito(l, 0);
    if (subtotal)
        r << QString();
    r << LinhasDeValores(mensal ? Rotulo(f, l, ambos, 25, 31) : Rotulo(f, l, ambos, 31, 95), mensal,
                         [&](const QString& nome) { return f.celula(l, nome); });
    if (subtotal)
        r << QString();
    return r;
}

QStringList TotalRelatorioAnual(const FormConsulta& f, ResumoAnual resumo, bool mensal)
{
    QStringList r;
    // At FamiliaProduto the last row printed is a subtotal, which already ends with an empty line.
    if (resumo != ResumoAnual::FamiliaProduto)
        r << QString();
    // The grand total is taken from the last row of the totals grid.
    const int l = f.grdConsultaT()->linhas() - 1;
    const auto celula = [&](const QString& nome) { return f.linhaImpressa(l, {{nome, 1, 0}}, true); };
    const QString rotulo = celula(kRotulo).trimmed().toUpper();
    // Both label widths end before the first value, at 58 in "Mensal" and 128 in "Ano".
    return r << LinhasDeValores(rotulo.leftJustified(mensal ? 57 : 60, QLatin1Char(' '), true), mensal, celula);
}

} // namespace qor::posicao
