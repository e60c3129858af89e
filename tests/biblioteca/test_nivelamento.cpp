// Levelling of demand onto free capacity: one table of cases, the result of each written as
// text and compared with one expected file.

#include "common/planejamento/Nivelamento.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::nivelamento;

namespace {

// Days from 01/03/2026 with the free hours given.
QVector<Dia> Dias(std::initializer_list<double> livres, int primeiro = 1)
{
    // The first value falls on day primeiro and each later one on the day after it, so Dias({8,
    // 8}, 2) gives 20260302 and 20260303.
    QVector<Dia> d;
    int dia = primeiro;
    for (double h : livres)
        d.append({u"202603%1"_s.arg(dia++, 2, 10, QLatin1Char('0')), h});
    return d;
}

Demanda D(const char* item, int dia, double qtd, double horas)
{
    // The day is zero-padded as in Dias, so a demand's date and a day's date are texts of the same
    // width.
    return {QString::fromLatin1(item), u"202603%1"_s.arg(dia, 2, 10, QLatin1Char('0')), qtd, horas};
}

// Rows are filled by position: a case that needs saldos must spell out antecipa and estoque before
// it, and one that stops at demandas runs without anticipation and with stock ignored.
struct Caso {
    const char* nome;
    QVector<Dia> dias;
    QVector<Demanda> demandas;
    bool antecipa = false;
    Estoque estoque = Estoque::Ignora;
    QHash<QString, double> saldos{};
};

QString Texto(const Caso& k)
{
    // 31 March is later than any day in the table, so a piece dated 20260331 can't be mistaken for
    // one laid on a day with capacity.
    Opcoes o;
    o.antecipa = k.antecipa;
    o.estoque = k.estoque;
    o.dataFinal = u"20260331"_s;
    const Resultado r = Nivela(k.dias, k.demandas, o, k.saldos);
    QString t = u"== %1\n"_s.arg(QString::fromUtf8(k.nome));
    // deixadas is read by the demand's position, so it needs an entry for each demand; positions
    // are printed from 1, here and in the pieces.
    for (int i = 0; i < k.demandas.size(); ++i)
        if (r.deixadas[i])
            t += u"demanda %1 deixada pelo estoque\n"_s.arg(i + 1);
    for (const Peca& p : r.pecas)
        t += u"demanda %1 peca %2 %3 %4 %5\n"_s
                 .arg(p.demanda + 1)
                 .arg(p.numero)
                 .arg(p.data)
                 .arg(p.horas, 0, 'f', 2)
                 .arg(p.atendida ? QLatin1Char('S') : QLatin1Char('N'));
    QStringList livres;
    for (const Dia& d : r.dias)
        livres << u"%1=%2"_s.arg(d.data.right(2)).arg(d.livre, 0, 'f', 2);
    t += u"livre: "_s + livres.join(QLatin1Char(' ')) + QLatin1Char('\n');
    // Sorted so that the text doesn't depend on the order in which the container hands out its
    // keys.
    QStringList itens = r.estoqueRestante.keys();
    itens.sort();
    for (const QString& i : itens)
        t += u"estoque restante %1 = %2\n"_s.arg(i).arg(r.estoqueRestante.value(i), 0, 'f', 2);
    return t;
}

} // namespace

TEST(Nivelamento, CasosDeCarga)
{
    // The numbers are chosen to hit the edges: 20 h over 8, 0, 5 and 10 fit in order as 8 + 5 + 7;
    // a balance of 10 covers two deliveries of 4 and leaves 2, short of the third; 3.3 + 4.7 has
    // to count as exactly 8. SEM has no balance row at all.
    const QVector<Caso> casos = {
        {"20 h de um dia de 8 sobre dias de 0, 5 e 10", Dias({8, 0, 5, 10}), {D("A", 1, 5, 20)}},
        {"dia preenchido exatamente a zero pulado pela seguinte", Dias({8, 4}),
         {D("A", 1, 1, 8), D("B", 1, 1, 3)}},
        {"dias de zero e negativos nunca usados (10 h sobre 4, 0, -2, 8)", Dias({4, 0, -2, 8}),
         {D("A", 1, 1, 10), D("B", 1, 1, 1)}},
        {"data prevista sem capacidade: inteira não atendida na data final", Dias({8, 8}, 2), {D("A", 1, 1, 5)}},
        {"a mesma com antecipação carrega do primeiro dia", Dias({8, 8}, 2), {D("A", 1, 1, 5)}, true},
        {"antecipação usa dias antes da data prevista", Dias({2, 8, 8}), {D("A", 3, 1, 5)}, true},
        {"período esgotado: resto não atendido", Dias({3, 4}), {D("A", 1, 1, 10)}},
        {"demanda zero: uma peça no primeiro dia livre", Dias({0, 6}), {D("A", 1, 1, 0)}},
        {"subcentro sem capacidade", {}, {D("A", 1, 1, 7), D("B", 2, 1, 2)}, true},
        {"estoque 10 consumido por três entregas de 4", Dias({20}),
         {D("A", 1, 4, 2), D("A", 1, 4, 2), D("A", 1, 4, 2), D("SEM", 1, 4, 1)}, false, Estoque::Consome,
         {{u"A"_s, 10}}},
        {"estoque comparado inteiro: igual à quantidade deixa de fora, sem consumo", Dias({20}),
         {D("A", 1, 10, 2), D("A", 1, 10, 2), D("A", 1, 11, 2), D("SEM", 1, 1, 1)}, false, Estoque::Compara,
         {{u"A"_s, 10}}},
        {"estoque cobre tudo", Dias({20}), {D("A", 1, 4, 2), D("A", 1, 4, 2)}, false, Estoque::Consome,
         {{u"A"_s, 8}}},
        {"somas em duas casas enchem o dia exatamente", Dias({8, 8}),
         {D("A", 1, 1, 3.3), D("B", 1, 1, 4.7), D("C", 1, 1, 1)}},
    };
    // The cases share one golden text in table order, so adding, renaming or moving a row changes
    // the expected file too.
    QString t;
    for (const Caso& k : casos)
        t += Texto(k);
    EXPECT_GOLDEN("nivelamento_casos", t);
}
