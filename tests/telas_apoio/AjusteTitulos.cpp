/*
 * Finds display faults in an opened window and returns them as lines of text, changing nothing in
 * the window. One entry function passes the window's shown grids through four checks (headings,
 * alignment of totals, current cell, colour contrast), then its shown labels through a contrast
 * check, and last its groups of options. The checks append to one shared list, so an empty result
 * means that none of them found a fault. The current cell and the chosen options are read as they
 * stand at the call, so the window has to be examined before anything moves or picks them.
 */
#include "telas_apoio/AjusteTitulos.h"
#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace qor::telas {

namespace {

// Takes a QObject and not a QWidget because a QButtonGroup, which is no widget, is named through
// it too.
QString Nome(const QObject* o)
{
    return u"%1 (%2)"_s.arg(o->objectName(), QString::fromLatin1(o->metaObject()->className()));
}

double Luminancia(const QColor& c)
{
    // Undoes the sRGB curve of a channel before weighting, since luminance adds up only in linear
    // light. The weights sum to 1, so white gives 1 and black 0; alpha is ignored.
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// A count or an amount as the grids write them ("1.731", "-5.578", "12,50", "3,5%"); a code
// padded with zeros ("0000000003") is none.
bool Numero(const QString& texto)
{
    static const QRegularExpression numero(u"^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?%?$|^-?\\d+(,\\d+)?%?$"_s);
    // "0000000003" also fits the plain-digits half of the pattern above, so a zero followed by a
    // digit is turned away here; "0,50" passes because a comma follows its zero.
    static const QRegularExpression codigo(u"^0\\d"_s);
    const QString t = texto.trimmed();
    return numero.match(t).hasMatch() && !codigo.match(t).hasMatch();
}

// Totals grids are told apart by object name alone, in any letter case. They may leave a heading
// blank over row labels, and only they have their alignment checked.
bool GradeDeTotais(const Grade& g) { return g.objectName().compare(QLatin1String("grdconsultaT"), Qt::CaseInsensitive) == 0; }

bool TituloEmBranco(const Grade& g, int c)
{
    // Text in any one of the fixed rows is enough to count as a heading.
    for (int l = 0; l < g.linhasFixas(); ++l)
        if (!g.texto(l, c).trimmed().isEmpty())
            return false;
    return true;
}

// A column squeezed to zero width counts as hidden even when it is not flagged so.
bool Mostrada(const Grade& g, int c) { return !g.isColumnHidden(c) && g.columnWidth(c) > 0; }

void ConfereTitulos(const QString& onde, const Grade& g, QStringList& r)
{
    if (g.linhasFixas() <= 0 || !g.horizontalHeader()->isVisible())
        return;
    const bool totais = GradeDeTotais(g);
    bool algum = false;
    for (int c = 0; c < g.colunas(); ++c)
        algum = algum || (Mostrada(g, c) && !TituloEmBranco(g, c));
    // A wholly blank heading row gives this one fault instead of one for each column.
    if (!algum) {
        r << u"%1: its heading row is shown empty"_s.arg(onde);
        return;
    }
    for (int c = 0; c < g.colunas(); ++c) {
        if (!Mostrada(g, c) || !TituloEmBranco(g, c) || g.semTituloDeclarado(c))
            continue;
        if (!totais) {
            r << u"%1: column %2 has no heading"_s.arg(onde).arg(c);
            continue;
        }
        // A totals grid labels its rows in a column of its own; its numbers stand under headings.
        for (int l = g.linhasFixas(); l < g.linhas(); ++l)
            if (Numero(g.texto(l, c))) {
                r << u"%1: column %2 shows \"%3\" under a blank heading"_s.arg(onde).arg(c).arg(g.texto(l, c).trimmed());
                // The first number found is enough: one fault per column, however many rows
                // follow.
                break;
            }
    }
}

void ConfereAlinhamento(const QString& onde, const Grade& g, QStringList& r)
{
    if (!GradeDeTotais(g))
        return;
    for (int l = g.linhasFixas(); l < g.linhas(); ++l)
        for (int c = 0; c < g.colunas(); ++c) {
            if (!Mostrada(g, c) || !Numero(g.texto(l, c)))
                continue;
            // Grid rows count the fixed heading rows and model rows do not: with one fixed row,
            // grid row 1 is model row 0.
            const QModelIndex i = g.model()->index(l - g.linhasFixas(), c);
            // A cell whose model gives no alignment reads as 0 here and is reported as not
            // right-aligned.
            const int a = i.data(Qt::TextAlignmentRole).toInt();
            if (!(a & Qt::AlignRight))
                r << u"%1: row %2 column %3 \"%4\" not right-aligned"_s.arg(onde).arg(l).arg(c).arg(g.texto(l, c).trimmed());
        }
}

// Text in a hidden column does not count, so a row can be empty to the user and still hold data.
bool LinhaVazia(const Grade& g, int l)
{
    for (int c = 0; c < g.colunas(); ++c)
        if (Mostrada(g, c) && !g.texto(l, c).trimmed().isEmpty())
            return false;
    return true;
}

void ConfereSelecao(const QString& onde, const Grade& g, QStringList& r)
{
    // The current cell shows also without a selection.
    if (!g.selectionModel() || !g.currentIndex().isValid())
        return;
    // Brought to grid numbering, fixed rows included, to compare with the rows that texto() takes.
    const int l = g.currentIndex().row() + g.linhasFixas();
    const int c = g.currentIndex().column();
    // A blank row opening the first group is passed over.
    int primeira = g.linhasFixas();
    // With one fixed row, a blank row 1 and text in row 2, this stops at 2, and the current cell
    // is expected there.
    while (primeira < g.linhas() && LinhaVazia(g, primeira))
        ++primeira;
    if (primeira >= g.linhas())
        return; // nothing listed yet (a table form before its key)
    if (l != primeira)
        r << u"%1: opens on row %2, not on its first row with text (%3)"_s.arg(onde).arg(l).arg(primeira);
    else if (LinhaVazia(g, l))
        r << u"%1: opens on an empty first row"_s.arg(onde);
    else if (g.texto(l, c).trimmed().isEmpty())
        r << u"%1: opens on the empty cell of row %2 column %3"_s.arg(onde).arg(l).arg(c);
}

void ConfereContraste(const QString& onde, const Grade& g, QStringList& r)
{
    // Used for cells whose model names no text colour of its own.
    const QColor normal = g.palette().color(QPalette::Text);
    for (int l = g.linhasFixas(); l < g.linhas(); ++l)
        for (int c = 0; c < g.colunas(); ++c) {
            const QColor fundo = g.corFundo(l, c);
            // Only cells with a background of their own are measured; those without one are
            // skipped, as are blank cells.
            if (!Mostrada(g, c) || !fundo.isValid() || g.texto(l, c).trimmed().isEmpty())
                continue;
            const QVariant v = g.model()->index(l - g.linhasFixas(), c).data(Qt::ForegroundRole);
            const QColor cor = v.isValid() ? v.value<QColor>() : normal;
            if (const double k = Contraste(cor, fundo); k < 4.5) {
                r << u"%1: row %2 column %3 \"%4\" in %5 on %6 reads at %7:1"_s
                         .arg(onde).arg(l).arg(c).arg(g.texto(l, c).trimmed(), cor.name(), fundo.name())
                         .arg(k, 0, 'f', 1);
                // Leaves at the first poor cell, so a colour repeated down a grid yields one
                // fault, not hundreds.
                return;
            }
        }
}

// A colour a style sheet gives ("color: rgb(255,0,0)", "background-color: #ff0000").
QColor CorDaFolha(const QString& folha, const QString& propriedade)
{
    // The property must follow the start, a ";", a "{" or a space, which keeps "color" from
    // matching inside "background-color". The first match wins, whatever selector it stands under.
    const QRegularExpression re(u"(^|[;{\\s])%1\\s*:\\s*([^;}]+)"_s.arg(QRegularExpression::escape(propriedade)));
    const QRegularExpressionMatch m = re.match(folha);
    if (!m.hasMatch())
        return {};
    QString valor = m.captured(2).trimmed();
    if (valor.startsWith(QLatin1String("rgb("))) {
        // "rgb(255,0,0)" loses its first four characters and the closing bracket, leaving
        // "255,0,0" to split.
        const QStringList p = valor.mid(4).chopped(1).split(QLatin1Char(','));
        if (p.size() == 3)
            return QColor(p[0].trimmed().toInt(), p[1].trimmed().toInt(), p[2].trimmed().toInt());
    }
    // Keeps the first word of a shorthand such as "#ff0000 none". A value that is no colour comes
    // back invalid, which callers treat like a missing property.
    valor = valor.section(QLatin1Char(' '), 0, 0);
    return QColor::fromString(valor);
}

void ConfereRotulo(const QLabel* rotulo, QStringList& r)
{
    if (rotulo->text().trimmed().isEmpty())
        return;
    const QString folha = rotulo->styleSheet();
    QColor fundo = CorDaFolha(folha, u"background-color"_s);
    if (!fundo.isValid())
        fundo = CorDaFolha(folha, u"background"_s);
    if (!fundo.isValid() && rotulo->autoFillBackground())
        fundo = rotulo->palette().color(rotulo->backgroundRole());
    // With no fill of its own the label shows whatever lies behind it, which is not looked up
    // here, so it is not judged.
    if (!fundo.isValid())
        return;
    QColor cor = CorDaFolha(folha, u"color"_s);
    if (!cor.isValid())
        cor = rotulo->palette().color(rotulo->foregroundRole());
    if (const double k = Contraste(cor, fundo); k < 4.5)
        r << u"%1 \"%2\" in %3 on %4 reads at %5:1"_s
                 .arg(Nome(rotulo), rotulo->text(), cor.name(), fundo.name()).arg(k, 0, 'f', 1);
}

// The options of a group: those of a button group, else the radio buttons of one parent.
void ConfereOpcoes(QWidget* tela, QStringList& r)
{
    // Buttons already judged through a button group, kept so that the pass by parent does not
    // judge them again.
    std::set<const QAbstractButton*> agrupadas;
    auto confere = [&](const QObject* dono, const QList<QAbstractButton*>& botoes) {
        bool vista = false, escolhida = false;
        for (const QAbstractButton* b : botoes) {
            vista = vista || b->isVisibleTo(tela);
            // A checked button counts even when hidden; the group is reported only if at least one
            // of its buttons is shown.
            escolhida = escolhida || b->isChecked();
        }
        if (vista && !escolhida && !dono->property(kSemEscolhaAoAbrir).toBool())
            r << u"%1: none of its options is chosen"_s.arg(Nome(dono));
    };
    for (QButtonGroup* grupo : tela->findChildren<QButtonGroup*>()) {
        const QList<QAbstractButton*> botoes = grupo->buttons();
        if (!grupo->exclusive() || botoes.isEmpty() || DeOutraJanela(botoes.first(), tela))
            continue;
        for (const QAbstractButton* b : botoes)
            agrupadas.insert(b);
        // The frame around them speaks for the group as well.
        const QWidget* pai = botoes.first()->parentWidget();
        // Passing the frame when it carries the exemption lets confere find it there; otherwise
        // the group is passed, its own property is tested and its name goes in the message.
        confere(pai && pai->property(kSemEscolhaAoAbrir).toBool() ? static_cast<const QObject*>(pai) : grupo, botoes);
    }
    std::map<QWidget*, QList<QAbstractButton*>> porPai;
    for (QRadioButton* b : tela->findChildren<QRadioButton*>())
        if (!agrupadas.count(b) && b->autoExclusive() && !DeOutraJanela(b, tela))
            porPai[b->parentWidget()] << b;
    for (const auto& [pai, botoes] : porPai)
        confere(pai, botoes);
}

} // namespace

// The order of the colours does not matter. Equal colours give 1 and black on white gives (1 +
// 0.05) / (0 + 0.05) = 21, the highest possible.
double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList ProblemasDeTitulos(QWidget* tela)
{
    QStringList r;
    for (Grade* g : tela->findChildren<Grade*>()) {
        // isVisibleTo asks about visibility relative to the window, so a grid counts even while
        // the window itself is not on screen.
        if (DeOutraJanela(g, tela) || !g->isVisibleTo(tela))
            continue;
        const QString onde = g->objectName();
        ConfereTitulos(onde, *g, r);
        ConfereAlinhamento(onde, *g, r);
        ConfereSelecao(onde, *g, r);
        ConfereContraste(onde, *g, r);
    }
    for (QLabel* l : tela->findChildren<QLabel*>())
        if (!DeOutraJanela(l, tela) && l->isVisibleTo(tela))
            ConfereRotulo(l, r);
    ConfereOpcoes(tela, r);
    return r;
}

} // namespace qor::telas
