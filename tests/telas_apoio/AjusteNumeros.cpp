#include "telas_apoio/AjusteNumeros.h"
#include "telas_apoio/Telas.h"

#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"

#include <QAbstractAxis>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QRegularExpression>
#include <QSet>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::telas {

namespace {

QString Nome(const QWidget* w)
{
    return u"%1 (%2)"_s.arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The numbers of a text: digits with their "." and ",", standing alone (not part of a code
// "PA-00006", a date "25/12/2026", an hour "08:00" or a numbered title "1.5.5.1-.").
QStringList NumerosDoTexto(QString texto)
{
    // A version ("Versão 2.4") is no quantity.
    static const QRegularExpression versao(u"Versão [\\d.]+"_s);
    texto.remove(versao);
    static const QRegularExpression numero(u"(?<![\\w./:-])\\d([\\d.,]*\\d)?(?![\\w/:-]|[.,]\\w)"_s);
    QStringList r;
    for (auto it = numero.globalMatch(texto); it.hasNext();)
        r << it.next().captured();
    return r;
}

// A number the screens would not write: a decimal point ("15000.0", "111.76"), a thousands
// comma ("1,464.00"), thousands dots after more than three digits ("1500.000"). Three digits
// after a lone dot ("150.000") read as thousands and pass; several dots not in threes
// ("1.5.5") are no number.
bool ForaDoFormato(const QString& t)
{
    static const QRegularExpression brasileiro(u"^\\d{1,3}(\\.\\d{3})*(,\\d+)?$|^\\d+(,\\d+)?$"_s);
    static const QRegularExpression pontos(u"^\\d+(\\.\\d+){2,}$"_s);
    if (brasileiro.match(t).hasMatch())
        return false;
    if (!t.contains(QLatin1Char(',')) && pontos.match(t).hasMatch())
        return false;
    return true;
}

} // namespace

QStringList NumerosForaDoFormato(const QString& onde, const QString& texto)
{
    QStringList r;
    for (const QString& n : NumerosDoTexto(texto))
        if (ForaDoFormato(n))
            r << u"%1 shows \"%2\" (\"%3\")"_s.arg(onde, n, texto);
    return r;
}

namespace {

// The text rectangle Qt's own drawing gives a slice label shown outside the pie: an arm from
// the slice's edge along its middle, then the text level beside the arm's end.
QRectF RetanguloQt(const QPieSlice* s, const QPointF& centro, double raio)
{
    const double meio = (s->startAngle() + s->angleSpan() / 2) * M_PI / 180;
    const QPointF borda = centro + QPointF(std::sin(meio) * raio, -std::cos(meio) * raio);
    const double braco = raio * s->labelArmLengthFactor();
    const QPointF fim = borda + QPointF(std::sin(meio) * braco, -std::cos(meio) * braco);
    const QFontMetricsF m(s->labelFont());
    QRectF r(0, 0, m.horizontalAdvance(s->label()), m.height());
    r.moveBottomLeft(s->startAngle() + s->angleSpan() / 2 < 180 ? fim : fim - QPointF(r.width(), 0));
    return r;
}

QStringList ProblemasDoGrafico(const QString& onde, QChart* chart)
{
    QStringList r;
    for (QAbstractAxis* eixo : chart->axes()) {
        // A category axis is a value axis whose marks carry texts of their own.
        if (auto* c = qobject_cast<QCategoryAxis*>(eixo)) {
            for (const QString& t : c->categoriesLabels())
                r << NumerosForaDoFormato(onde + u": axis label"_s, t);
        } else if (auto* v = qobject_cast<QValueAxis*>(eixo)) {
            const QLocale l = chart->locale();
            if (!chart->localizeNumbers() || l.decimalPoint() != QLatin1Char(',') || l.groupSeparator() != QLatin1Char('.'))
                r << u"%1: value axis writes its numbers as \"%2\""_s
                         .arg(onde, QString::number(v->max(), 'f', 1));
        } else if (auto* b = qobject_cast<QBarCategoryAxis*>(eixo)) {
            for (const QString& t : b->categories())
                r << NumerosForaDoFormato(onde + u": axis label"_s, t);
        }
    }
    for (QLegendMarker* m : chart->legend()->markers())
        r << NumerosForaDoFormato(onde + u": legend"_s, m->label());
    // The pie's texts: Qt's own labels where it draws them, the window's text items otherwise.
    QVector<std::pair<QString, QRectF>> textos;
    for (QAbstractSeries* serie : chart->series()) {
        auto* pizza = qobject_cast<QPieSeries*>(serie);
        if (!pizza)
            continue;
        const QRectF area = chart->plotArea();
        const QPointF centro(area.left() + area.width() * pizza->horizontalPosition(),
                             area.top() + area.height() * pizza->verticalPosition());
        const double raio = std::min(area.width(), area.height()) / 2 * pizza->pieSize();
        for (QPieSlice* s : pizza->slices())
            if (s->isLabelVisible())
                textos.append({s->label(), RetanguloQt(s, centro, raio)});
    }
    for (QGraphicsItem* item : chart->childItems())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item); t && t->isVisible())
            textos.append({t->text(), t->sceneBoundingRect()});
    for (int i = 0; i < textos.size(); ++i) {
        const QString& t = textos[i].first;
        r << NumerosForaDoFormato(onde + u": pie text"_s, t);
        if (!t.trimmed().endsWith(QLatin1Char('%')))
            r << u"%1: pie text \"%2\" without \"%\""_s.arg(onde, t);
        for (int k = i + 1; k < textos.size(); ++k)
            if (textos[i].second.intersects(textos[k].second))
                r << u"%1: pie text \"%2\" over \"%3\""_s.arg(onde, t, textos[k].first);
    }
    return r;
}

} // namespace

QStringList ProblemasDeNumeros(QWidget* tela)
{
    QStringList r;
    QList<QWidget*> todos = tela->findChildren<QWidget*>();
    todos.prepend(tela);
    for (QWidget* w : todos) {
        if (w != tela && (DeOutraJanela(w, tela) || !w->isVisibleTo(tela) || DentroDeEditor(w)))
            continue;
        if (auto* v = qobject_cast<QChartView*>(w); v && v->chart())
            r << ProblemasDoGrafico(Nome(v), v->chart());
        else if (auto* l = qobject_cast<QLabel*>(w))
            r << NumerosForaDoFormato(Nome(l), l->text());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->isReadOnly() || !e->isEnabled() || CaixaNumerica(e))
                r << NumerosForaDoFormato(Nome(e), e->text());
            // A number box reads a lone dot as the decimal point: "150.000" in it is 150.
            static const QRegularExpression ponto(u"^\\s*-?\\d+\\.\\d+\\s*$"_s);
            if (CaixaNumerica(e) && ponto.match(e->text()).hasMatch())
                r << u"%1 shows \"%2\" with a decimal point"_s.arg(Nome(e), e->text());
        }
    }
    r.removeDuplicates();
    return r;
}

QStringList ColunasDeFormatoMisto(QWidget* tela)
{
    static const QRegularExpression numero(u"^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,(\\d+))?\\s*%?$"_s);
    QStringList r;
    QList<Grade*> grades = tela->findChildren<Grade*>();
    if (auto* g = qobject_cast<Grade*>(tela))
        grades.prepend(g);
    for (Grade* g : grades) {
        if (g != tela && (DeOutraJanela(g, tela) || !g->isVisibleTo(tela)))
            continue;
        const int linhas = std::min(g->linhas(), 400);
        for (int c = 0; c < g->colunas(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) <= 0)
                continue;
            QMap<int, QString> porDecimais;
            for (int l = g->linhasFixas(); l < linhas; ++l) {
                const QString t = g->texto(l, c).trimmed();
                const auto m = numero.match(t);
                if (m.hasMatch() && !porDecimais.contains(int(m.captured(4).size())))
                    porDecimais.insert(int(m.captured(4).size()), t);
            }
            if (porDecimais.size() > 1)
                r << u"%1 column %2 \"%3\" mixes \"%4\""_s
                         .arg(Nome(g)).arg(c).arg(g->linhasFixas() > 0 ? g->texto(0, c).trimmed() : QString(),
                                                  QStringList(porDecimais.values()).join(u"\" and \""_s));
        }
    }
    return r;
}

} // namespace qor::telas
