// Every form of every program as a user meets it on a 1280 x 800 screen over the demo plant:
// opened from the menu of the maximised main window, then queried with its filters filled.
// A form must open in front with the keyboard in its first field, keep its filters where they
// were when the query fills the grid, show every cell and heading whole while the grid has
// room, label its fields and columns and write numbers with the decimal comma; the child
// windows never share a corner and keep a piece of their title bars in sight, also after
// "&Cascata". The pick lists answer Enter on a row as a double-click and Esc as "&Cancelar".

#include "telas_apoio/Telas.h"
#include "telas_apoio/AjusteColunas.h"

#include "common/quadro/CamposConsulta.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "mps/producao/frmGridAplicacao.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLocale>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::telas;

namespace {

PlantaDemo& Planta()
{
    static PlantaDemo planta;
    return planta;
}

bool DentroDeGradeOuEditor(const QWidget* w, const QWidget* tela)
{
    for (const QWidget* p = w->parentWidget(); p && p != tela; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// The controls of a form a user types or ticks in, shown now.
QList<QWidget*> Entradas(QWidget* tela)
{
    QList<QWidget*> r;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        if (DeOutraJanela(w, tela) || !w->isVisibleTo(tela) || DentroDeGradeOuEditor(w, tela))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            r << w;
    }
    return r;
}

QString Nome(const QWidget* w)
{
    return u"%1 (%2)"_s.arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

QRect Em(const QWidget* w, const QWidget* tela) { return QRect(w->mapTo(tela, QPoint()), w->size()); }

// The field a user reads first: of the boxes and lists that take the keyboard now (a read-only
// box is only read), else of the ticks and options, the top one, the leftmost of a row.
QWidget* PrimeiroCampo(QWidget* tela)
{
    QWidget* primeiro = nullptr;
    QRect lugar;
    bool digitavel = false;
    for (QWidget* w : Entradas(tela)) {
        if (!w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            continue;
        const bool digita = !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w);
        if (digitavel && !digita)
            continue;
        if (digita && !digitavel) {
            primeiro = nullptr;
            digitavel = true;
        }
        const QRect r = Em(w, tela);
        const bool mesmaLinha = primeiro && std::abs(r.center().y() - lugar.center().y()) < r.height() / 2;
        if (!primeiro || (mesmaLinha ? r.left() < lugar.left() : r.top() < lugar.top())) {
            primeiro = w;
            lugar = r;
        }
    }
    return primeiro;
}

// Windows whose own rule opens them elsewhere than in their first field, with the control.
const std::map<QString, QString>& FocoProprio()
{
    static const std::map<QString, QString> m{
        // The plan query opens on its first date option ("Início").
        {u"frmMovSFCPoo"_s, u"OptData0"_s},
        // The shift matrices load when "&Limpar", first in their tab order, gets the focus; so
        // do the requisitions of 4.1, whose query then hands the focus to its grid.
        {u"frmMovMPSTurnos"_s, u"cmdLimpar"_s},
        {u"frmMovCPRTurnos"_s, u"cmdLimpar"_s},
        {u"frmConSLPRC"_s, u"grdconsulta"_s},
        // The copy dialog's range comes first, the launcher's connection files, the pick
        // list's kinds, the export's file name (Enter on it opens the file dialog).
        {u"frmMovSFCCopiaTurnos"_s, u"txtSubcentroInicial"_s},
        {u"MDIMainLog"_s, u"flConexao"_s},
        {u"frmGridAplicacao"_s, u"CheckTipo1"_s},
        {u"frmTabExpGrid"_s, u"txtArqLog"_s},
        // Lists that end their load in the grid.
        {u"frmMovMPSOpsf"_s, u"grdconsulta"_s},
        {u"frmMovMPSAdd"_s, u"grdconsulta"_s},
    };
    return m;
}

// The focus of a window as it opened: in its first field, or where its own rule puts it.
QString ProblemaDeFoco(const QString& onde, const QString& nome, QWidget* tela)
{
    QWidget* foco = QApplication::focusWidget();
    const auto proprio = FocoProprio().find(nome);
    QWidget* esperado = proprio == FocoProprio().end() ? PrimeiroCampo(tela) : tela->findChild<QWidget*>(proprio->second);
    if (!esperado || foco == esperado || (foco && foco->focusProxy() == esperado) || (foco && esperado->focusProxy() == foco))
        return {};
    return u"%1: the focus is on %2, the first field is %3"_s
        .arg(onde, foco ? Nome(foco) : u"nothing"_s, Nome(esperado));
}

// Boxes far larger than what they hold: a line edit or a framed value taller than twice its
// own height, a group box more than twice as high or as wide as its contents need.
QStringList Desproporcionais(QWidget* tela)
{
    QStringList r;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        if (DeOutraJanela(w, tela) || !w->isVisibleTo(tela) || DentroDeGradeOuEditor(w, tela))
            continue;
        const QSize dica = w->sizeHint();
        auto* moldura = qobject_cast<QLabel*>(w);
        const bool caixa = qobject_cast<QLineEdit*>(w) ||
                           (moldura && moldura->frameShape() != QFrame::NoFrame && !moldura->wordWrap() &&
                            moldura->pixmap().isNull());
        if (caixa && w->height() > 2 * dica.height())
            r << u"%1: %2 px high, its size %3"_s.arg(Nome(w)).arg(w->height()).arg(dica.height());
        if (qobject_cast<QGroupBox*>(w) && w->layout() &&
            (w->height() > 2 * dica.height() + 20 || w->width() > 2 * dica.width() + 40))
            r << u"%1: %2 x %3 px for contents of %4 x %5"_s
                     .arg(Nome(w)).arg(w->width()).arg(w->height()).arg(dica.width()).arg(dica.height());
    }
    return r;
}

// A label whose field is hidden; a field without a label to its left or above it (the second
// box of a pair beside the first, a box in a titled frame and a read-only description box
// excepted).
QStringList SemRotulo(QWidget* tela)
{
    QStringList r;
    QList<QRect> rotulos;
    for (QLabel* l : tela->findChildren<QLabel*>()) {
        if (DeOutraJanela(l, tela) || !l->isVisibleTo(tela) || DentroDeGradeOuEditor(l, tela))
            continue;
        if (l->buddy() && !l->buddy()->isVisibleTo(tela))
            r << u"%1 \"%2\": its field is hidden"_s.arg(Nome(l), l->text());
        if (!l->text().trimmed().isEmpty())
            rotulos << Em(l, tela);
    }
    const QList<QWidget*> entradas = Entradas(tela);
    for (QWidget* w : entradas) {
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && (e->isReadOnly() || !e->isEnabled()))
            continue;
        bool emMoldura = false;
        for (QWidget* p = w->parentWidget(); p && p != tela; p = p->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(p); g && !g->title().trimmed().isEmpty())
                emMoldura = true;
        if (emMoldura)
            continue;
        const QRect b = Em(w, tela);
        auto aEsquerda = [&](const QRect& a, int distancia) {
            return a.bottom() >= b.top() && a.top() <= b.bottom() && a.right() <= b.left() + 2 &&
                   b.left() - a.right() <= distancia;
        };
        auto acima = [&](const QRect& a) {
            return a.right() >= b.left() && a.left() <= b.right() && a.bottom() <= b.top() + 2 && b.top() - a.bottom() <= 24;
        };
        bool tem = false;
        for (const QRect& a : rotulos)
            tem = tem || aEsquerda(a, 250) || acima(a);
        for (QWidget* outra : entradas)
            tem = tem || (outra != w && aEsquerda(Em(outra, tela), 40));
        if (!tem)
            r << u"%1: no label to its left or above it"_s.arg(Nome(w));
    }
    return r;
}

// A number written with a decimal point ("0.00") or a thousands comma ("1,499.24").
bool NumeroComPonto(const QString& texto)
{
    static const QRegularExpression ponto(u"^-?\\d+\\.(\\d{1,2}|\\d{4,})%?$"_s);
    static const QRegularExpression virgula(u"^-?\\d{1,3}(,\\d{3})+\\.\\d+%?$"_s);
    const QString t = texto.trimmed();
    return ponto.match(t).hasMatch() || virgula.match(t).hasMatch();
}

// A number written with the decimal comma ("20,00", "1.499,24").
bool NumeroComVirgula(const QString& texto)
{
    static const QRegularExpression virgula(u"^-?\\d{1,3}(\\.?\\d{3})*,\\d+%?$"_s);
    return virgula.match(texto.trimmed()).hasMatch();
}

// The boxes that show a number: a line edit or a framed value with a decimal point is a
// fault. A box a user types a number into (enabled, editable, marked as a number box or
// holding a number with the decimal comma; empty ones too) must take one: "12,5" and Enter
// leave no box on the screen and the number in the box as 12,5.
QStringList NumerosDasCaixas(QWidget* tela, CaixasRespondidas& caixas, bool digita)
{
    QStringList r;
    QList<QLineEdit*> numericas;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        if (DeOutraJanela(w, tela) || !w->isVisibleTo(tela) || DentroDeGradeOuEditor(w, tela))
            continue;
        auto* e = qobject_cast<QLineEdit*>(w);
        auto* moldura = qobject_cast<QLabel*>(w);
        if (!e && !(moldura && moldura->frameShape() != QFrame::NoFrame))
            continue;
        const QString texto = e ? e->text() : moldura->text();
        if (NumeroComPonto(texto))
            r << u"%1 shows \"%2\""_s.arg(Nome(w), texto);
        else if (e && digita && (NumeroComVirgula(texto) || CaixaNumerica(e)) && e->isEnabled() && !e->isReadOnly())
            numericas << e;
    }
    for (QLineEdit* e : numericas) {
        const qsizetype antes = caixas.textos.size();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, u"12,5"_s);
        QTest::keyClick(e, Qt::Key_Return);
        Processa();
        bool ok = false;
        const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(e->text().trimmed(), &ok);
        if (caixas.textos.size() > antes)
            r << u"%1 refuses \"12,5\": %2"_s.arg(Nome(e), caixas.textos.mid(antes).join(QLatin1Char('|')));
        else if (!ok || std::abs(v - 12.5) > 1e-9)
            r << u"%1 took \"12,5\" as \"%2\""_s.arg(Nome(e), e->text());
    }
    return r;
}

struct FalhasGrade {
    QStringList cortes, semTitulo, numeros;
};

// The cells and headings of a grid against its columns (a text cut that the grid's free width
// would have shown whole), the headings of a result grid's visible columns (a totals grid
// labels its rows under a blank first heading), its numbers.
void ConfereGrade(const QString& onde, const Grade& g, FalhasGrade& f)
{
    const int linhas = std::min(g.linhas(), 400);
    int soma = 0;
    for (int c = 0; c < g.colunas(); ++c)
        if (!g.isColumnHidden(c))
            soma += g.columnWidth(c);
    const int livre = g.viewport()->width() - soma;
    const bool folga = livre > 0;
    for (int c = 0; c < g.colunas(); ++c) {
        if (g.isColumnHidden(c) || g.columnWidth(c) <= 0)
            continue;
        const int largura = g.columnWidth(c);
        bool titulo = false;
        for (int l = 0; l < g.linhasFixas(); ++l)
            titulo = titulo || !g.texto(l, c).trimmed().isEmpty();
        if (g.objectName() == QLatin1String("grdconsulta") && g.linhasFixas() > 0 && g.horizontalHeader()->isVisible() &&
            !titulo)
            f.semTitulo << u"%1: column %2 (%3 px) has no heading"_s.arg(onde).arg(c).arg(largura);
        for (int l = 0; l < linhas; ++l) {
            if (folga) {
                // A merged heading against the columns it spans.
                int tem = largura;
                if (l < g.linhasFixas()) {
                    const auto [de, ate] = g.celulaMesclada(l, c);
                    if (de != c)
                        continue;
                    for (int k = de + 1; k <= ate; ++k)
                        tem += g.columnWidth(k);
                }
                const int precisa = l < g.linhasFixas() ? g.pixelsCelula(l, c) : PixelsNaLinha(g, l, c);
                if (precisa > tem && precisa - tem <= livre) {
                    f.cortes << u"%1: row %2 column %3 \"%4\" needs %5 px, the column has %6 and the grid %7 "
                                               "free"_s
                                    .arg(onde).arg(l).arg(c).arg(g.texto(l, c).trimmed()).arg(precisa).arg(tem)
                                    .arg(livre);
                    break;
                }
            }
            if (l >= g.linhasFixas() && NumeroComPonto(g.texto(l, c))) {
                f.numeros << u"%1: row %2 column %3 \"%4\""_s.arg(onde).arg(l).arg(c).arg(g.texto(l, c));
                break;
            }
        }
    }
}

// The height of a child window's title bar.
int AlturaTitulo(QMdiSubWindow* s)
{
    QStyleOptionTitleBar o;
    o.initFrom(s);
    return std::max(16, s->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, s));
}

// Two child windows at one corner, and a title bar that the windows above it hide but for
// less than a square of its height.
QStringList ProblemasDeCascata(QMdiArea* area)
{
    QStringList r;
    std::map<std::pair<int, int>, QString> cantos;
    const QList<QMdiSubWindow*> pilha = area->subWindowList(QMdiArea::StackingOrder);
    for (int i = 0; i < pilha.size(); ++i) {
        QMdiSubWindow* s = pilha[i];
        if (!s->isVisible())
            continue;
        const QString nome = s->widget() ? s->widget()->objectName() : QString();
        auto [it, novo] = cantos.emplace(std::make_pair(s->x(), s->y()), nome);
        if (!novo)
            r << u"%1 and %2 at the same corner (%3, %4)"_s.arg(it->second, nome).arg(s->x()).arg(s->y());
        const int altura = AlturaTitulo(s);
        QRegion titulo(QRect(s->x(), s->y(), s->width(), altura));
        for (int k = i + 1; k < pilha.size(); ++k)
            if (pilha[k]->isVisible())
                titulo -= pilha[k]->geometry();
        long long visivel = 0;
        for (const QRect& q : titulo)
            visivel += static_cast<long long>(q.width()) * q.height();
        if (visivel < static_cast<long long>(altura) * altura)
            r << u"%1 at (%2, %3): its title bar is covered"_s.arg(nome).arg(s->x()).arg(s->y());
    }
    return r;
}

// Forms whose blank headings, unlabelled fields and numbers are being given their wording
// screen by screen; each entry goes once its screen is mended.
const QStringList kTelasPorAcertar{};

bool PorAcertar(const QString& form) { return kTelasPorAcertar.contains(form); }

} // namespace

TEST(Uso, OEspacoDeTrabalhoEOQueATelaDeixaAJanelaPrincipal)
{
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    std::unique_ptr<Contexto> c = Planta().contexto(p.info());
    std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, p.definicao());
    const QSize espaco = j->area()->viewport()->size();
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    // Title bar, menu bar and frame off a 1280 x 800 screen.
    EXPECT_GE(espaco.width(), tela.width() - 20);
    EXPECT_LE(espaco.width(), tela.width());
    EXPECT_GE(espaco.height(), tela.height() - 90);
    EXPECT_LE(espaco.height(), tela.height() - 20);
}

TEST(Uso, CadaFormAbreAFrenteComOFocoNoPrimeiroCampoEConsultaComTudoInteiroNoLugar)
{
    CaixasRespondidas caixas;
    QStringList frente, cantos, foco, movidos, grandes, rotulos, cascata, numerosCaixas, laterais, colunas;
    FalhasGrade grades;
    int consultados = 0;
    for (const ProgramaRegistrado& p : ProgramasRegistrados()) {
        const DefinicaoPrograma def = p.definicao();
        std::unique_ptr<Contexto> c = Planta().contexto(p.info());
        c->gAmbTelas = u"S"_s;
        std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, def);
        QMdiArea* area = j->area();
        // A user keeps a few windows open: the oldest closes when a sixth opens.
        QList<QPointer<FormBase>> abertos;
        for (const EntradaMenu& e : EntradasComForm(def)) {
            while (abertos.size() >= 5) {
                if (FormBase* velho = abertos.takeFirst())
                    velho->fecha();
                Processa();
            }
            const QString onde = u"%1 %2 %3"_s.arg(p.executavel, e.numero, e.alvo);
            FormBase* f = j->abreForm(e.objeto);
            Processa();
            if (!f)
                continue;
            abertos << f;
            auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
            if (!sub)
                continue;
            if (area->activeSubWindow() != sub || area->subWindowList(QMdiArea::StackingOrder).constLast() != sub)
                frente << onde + u": not the active window on top"_s;
            for (const QString& x : ProblemasDeCascata(area))
                cantos << onde + u" opened: "_s + x;
            if (const QString x = ProblemaDeFoco(onde, e.alvo, f); !x.isEmpty())
                foco << x;

            for (const QString& x : Desproporcionais(f))
                grandes << onde + u" as opened: "_s + x;
            for (const QString& x : NumerosDasCaixas(f, caixas, false))
                numerosCaixas << onde + u" as opened: "_s + x;
            // Where each control stands: the filters from the window's top, a box in the button
            // row under the grid from its bottom (a window that grows for its rows takes it along).
            const auto grade = f->findChild<Grade*>(u"grdconsulta"_s);
            const int topoGrade = grade ? grade->mapTo(f, QPoint()).y() : INT_MAX;
            const auto lugar = [f, topoGrade](QWidget* w) {
                const QPoint p = w->mapTo(f, QPoint());
                return p.y() > topoGrade ? QPoint(p.x(), p.y() - f->height()) : p;
            };
            std::map<QWidget*, QPoint> lugares;
            for (QWidget* w : Entradas(f))
                lugares[w] = lugar(w);
            if (!Consulta(*c, f)) {
                // A table form lists its rows once its key is filled.
                for (const QString& x : ProblemasDeColunas(f))
                    colunas << onde + u" with its key filled: "_s + x;
                // A form without a query (an entry form) takes numbers as it opened.
                for (const QString& x : NumerosDasCaixas(f, caixas, true))
                    numerosCaixas << onde + u" as opened: "_s + x;
                continue;
            }
            ++consultados;
            for (const auto& [w, antes] : lugares)
                if (w->isVisibleTo(f) && lugar(w) != antes)
                    movidos << u"%1: %2 moved from (%3, %4) to (%5, %6) by the query"_s
                                   .arg(onde, Nome(w)).arg(antes.x()).arg(antes.y()).arg(lugar(w).x()).arg(lugar(w).y());
            for (const QString& x : Desproporcionais(f))
                grandes << onde + u" after the query: "_s + x;
            FalhasGrade daTela;
            for (Grade* g : f->findChildren<Grade*>())
                if (g->isVisibleTo(f) && !DeOutraJanela(g, f))
                    ConfereGrade(onde + QLatin1Char(' ') + g->objectName(), *g, daTela);
            grades.cortes << daTela.cortes;
            for (const QString& x : ProblemasDeColunas(f))
                colunas << onde + u" after the query: "_s + x;
            // The fixed columns name the rows: a result opens with them in sight.
            for (Grade* g : f->findChildren<Grade*>())
                if (g->isVisibleTo(f) && g->colunasFixas() > 0 && g->horizontalScrollBar()->value() != 0)
                    laterais << onde + QLatin1Char(' ') + g->objectName() + u": opened scrolled past its fixed columns"_s;
            if (!PorAcertar(e.alvo)) {
                grades.semTitulo << daTela.semTitulo;
                grades.numeros << daTela.numeros;
                for (const QString& x : SemRotulo(f))
                    rotulos << onde + u": "_s + x;
            }
            // Last: typing into a box may run the query again.
            for (const QString& x : NumerosDasCaixas(f, caixas, true))
                numerosCaixas << onde + u" after the query: "_s + x;
        }
        j->cascata();
        Processa();
        for (const QString& x : ProblemasDeCascata(area))
            cascata << p.executavel + u" after Cascata: "_s + x;
        j.reset();
        Processa();
    }
    EXPECT_GT(consultados, 0);
    auto lista = [](QStringList l) { l.removeDuplicates(); return l.join(QLatin1Char('\n')).toStdString(); };
    EXPECT_TRUE(frente.isEmpty()) << lista(frente);
    EXPECT_TRUE(cantos.isEmpty()) << lista(cantos);
    EXPECT_TRUE(cascata.isEmpty()) << lista(cascata);
    EXPECT_TRUE(foco.isEmpty()) << lista(foco);
    EXPECT_TRUE(movidos.isEmpty()) << lista(movidos);
    EXPECT_TRUE(grandes.isEmpty()) << lista(grandes);
    EXPECT_TRUE(grades.cortes.isEmpty()) << lista(grades.cortes);
    EXPECT_TRUE(grades.semTitulo.isEmpty()) << lista(grades.semTitulo);
    EXPECT_TRUE(grades.numeros.isEmpty()) << lista(grades.numeros);
    EXPECT_TRUE(rotulos.isEmpty()) << lista(rotulos);
    EXPECT_TRUE(numerosCaixas.isEmpty()) << lista(numerosCaixas);
    EXPECT_TRUE(laterais.isEmpty()) << lista(laterais);
    EXPECT_TRUE(colunas.isEmpty()) << lista(colunas);
}

namespace {

// A pick list over a caller's field, shown and filled.
struct ListaDeEscolha {
    QString nome;
    std::function<QDialog*(Contexto&, QWidget* janela, QLineEdit* campo)> abre;
    bool escreveCodigo = true; // the item search writes only into the fields its table names
};

QList<ListaDeEscolha> Listas()
{
    return {
        {u"frmGridAll"_s,
         [](Contexto& c, QWidget* janela, QLineEdit* campo) -> QDialog* {
             auto* d = new frmGridAll(c, u"Subcentros"_s,
                                      u"SELECT SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM GRLASBCT "
                                                     "ORDER BY 1"_s,
                                      campo, janela);
             d->show();
             return d;
         }},
        {u"frmGridAplicacao"_s,
         [](Contexto& c, QWidget* janela, QLineEdit* campo) -> QDialog* {
             auto* d = new frmGridAplicacao(c, campo, janela);
             d->marcaTipo(TipoMSV);
             d->show();
             Processa();
             d->cmdConsultar_Click();
             return d;
         }},
        {u"frmBuscaItem"_s,
         [](Contexto& c, QWidget* janela, QLineEdit*) -> QDialog* {
             auto* d = new frmBuscaItem(c, janela, janela);
             d->show();
             Processa();
             d->cmdConsultar_Click();
             return d;
         },
         false},
    };
}

void Tecla(QWidget* w, int tecla)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

} // namespace

TEST(Uso, NaListaDeEscolhaEnterEscolheALinhaEEscCancela)
{
    CaixasRespondidas caixas;
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    for (const ListaDeEscolha& lista : Listas()) {
        SCOPED_TRACE(lista.nome.toStdString());
        for (int tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            std::unique_ptr<Contexto> c = Planta().contexto(p.info());
            QWidget janela;
            janela.setObjectName(u"frmTesteLista"_s);
            auto* campo = new QLineEdit(&janela);
            campo->setObjectName(u"txtCodigo"_s);
            new QVBoxLayout(&janela);
            janela.layout()->addWidget(campo);
            janela.show();
            campo->setFocus();
            Processa();
            std::unique_ptr<QDialog> d(lista.abre(*c, &janela, campo));
            Processa();
            EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            auto* g = d->findChild<Grade*>(u"grdconsulta"_s);
            ASSERT_TRUE(g);
            ASSERT_GE(g->linhas(), 3) << "the demo plant lists rows";
            g->setCelulaAtual(2, 0);
            const QString codigo = g->texto(2, 0);
            ASSERT_FALSE(codigo.trimmed().isEmpty());
            QWidget* alvo = tecla == Qt::Key_Escape ? static_cast<QWidget*>(d.get()) : g;
            alvo->setFocus();
            Tecla(QApplication::focusWidget() ? QApplication::focusWidget() : alvo, tecla);
            Processa();
            if (tecla == Qt::Key_Escape) {
                EXPECT_EQ(d->result(), QDialog::Rejected);
                EXPECT_TRUE(campo->text().isEmpty());
            } else {
                EXPECT_EQ(d->result(), QDialog::Accepted) << "Enter on a row chooses it";
                if (lista.escreveCodigo) {
                    EXPECT_EQ(campo->text().trimmed(), codigo.trimmed());
                }
            }
            EXPECT_FALSE(d->isVisible());
        }
    }
}

TEST(Uso, DialogosSemMinimizarNemMaximizar)
{
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    for (const JanelaAvulsa& a : JanelasAvulsas()) {
        if (a.filha)
            continue;
        std::unique_ptr<Contexto> c = Planta().contexto(p.info());
        std::unique_ptr<QWidget> w(a.cria(*c));
        if (w->windowType() != Qt::Dialog)
            continue;
        EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << a.nome.toStdString();
    }
}

TEST(Uso, DialogosListasEDetalhesSemCaixasDesproporcionais)
{
    CaixasRespondidas caixas;
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    QStringList grandes;
    for (const JanelaAvulsa& a : JanelasAvulsas()) {
        std::unique_ptr<Contexto> c = Planta().contexto(p.info());
        std::unique_ptr<QWidget> w(a.cria(*c));
        w->show();
        Processa();
        for (const QString& x : Desproporcionais(w.get()))
            grandes << a.nome + u": "_s + x;
    }
    EXPECT_TRUE(grandes.isEmpty()) << grandes.join(QLatin1Char('\n')).toStdString();
}

namespace {

// A loose window opened as the program opens it: a drill-down as a child of the main window's
// workspace, a dialog or pick list on its own (deleted when it closes, where asked).
QPointer<QWidget> AbreAvulsa(const JanelaAvulsa& a, Contexto& c, JanelaPrincipal* j, bool apagaAoFechar)
{
    QPointer<QWidget> w = a.cria(c);
    if (a.filha) {
        j->activateWindow();
        Processa();
        AbreJanelaFilha(c, j, w);
    } else {
        if (apagaAoFechar)
            w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activateWindow();
    }
    Processa();
    return w;
}

// Deletes a loose window that is still there (a drill-down with its workspace frame).
void FechaAvulsa(const JanelaAvulsa& a, const QPointer<QWidget>& w)
{
    if (w) {
        if (a.filha && w->parentWidget())
            delete w->parentWidget();
        else
            delete w;
    }
    Processa();
}

} // namespace

TEST(Uso, DialogosListasEDetalhesAbremComOFocoNoPrimeiroCampo)
{
    CaixasRespondidas caixas;
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    std::unique_ptr<Contexto> c = Planta().contexto(p.info());
    std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, p.definicao());
    QStringList foco;
    for (const JanelaAvulsa& a : JanelasAvulsas()) {
        QPointer<QWidget> w = AbreAvulsa(a, *c, j.get(), false);
        if (const QString x = ProblemaDeFoco(a.nome, a.nome, w); !x.isEmpty())
            foco << x + (caixas.textos.isEmpty() ? QString() : u" (boxes: %1)"_s.arg(caixas.textos.join(QLatin1Char('|'))));
        caixas.textos.clear();
        FechaAvulsa(a, w);
    }
    EXPECT_TRUE(foco.isEmpty()) << foco.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The button that closes a window: "&Fim", "&Voltar" or "&Cancelar" of the window itself.
QPushButton* BotaoDeSaida(QWidget* tela)
{
    if (auto* f = qobject_cast<FormBase*>(tela))
        return f->botaoDeSaida();
    for (QPushButton* b : tela->findChildren<QPushButton*>())
        if (!DeOutraJanela(b, tela) && b->isVisibleTo(tela) &&
            QStringList({"&Fim", "&Voltar", "&Cancelar"}).contains(b->text()))
            return b;
    return nullptr;
}

// Windows whose own rule gives Esc another meaning: the export ignores it, the occupation
// pop-up takes it for its cancel button "&Turnos no Subcentro".
const QStringList kEscProprio{u"frmTabExpGrid"_s, u"frmGridSele"_s};

} // namespace

TEST(Uso, EnterNoBotaoComFocoOApertaEEscFechaDialogosListasEDetalhes)
{
    CaixasRespondidas caixas;
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    std::unique_ptr<Contexto> c = Planta().contexto(p.info());
    std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, p.definicao());
    QStringList falhas;
    for (const JanelaAvulsa& a : JanelasAvulsas()) {
        for (int tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            if (tecla == Qt::Key_Escape && kEscProprio.contains(a.nome))
                continue;
            const QString onde = a.nome + (tecla == Qt::Key_Escape ? u" Esc"_s : u" Enter"_s);
            QPointer<QWidget> w = AbreAvulsa(a, *c, j.get(), true);
            QPushButton* saida = w ? BotaoDeSaida(w) : nullptr;
            const bool dialogo = w && (a.filha || qobject_cast<QDialog*>(w.data()) || w->windowType() == Qt::Dialog ||
                                       w->windowModality() != Qt::NonModal);
            // Enter on the closing button closes every window; Esc closes dialogs and drill-downs
            // (a window without a closing button answers Esc of its own, as the calendar does).
            const bool confere = w && (tecla == Qt::Key_Escape ? dialogo : saida != nullptr);
            if (confere && saida && !saida->isEnabled()) {
                falhas << onde + u": its closing button is disabled"_s;
            } else if (confere) {
                QWidget* alvo = QApplication::focusWidget();
                if (tecla != Qt::Key_Escape) {
                    saida->setFocus();
                    alvo = saida;
                }
                Tecla(alvo && w->isAncestorOf(alvo) ? alvo : w.data(), tecla);
                Processa();
                if (w && w->isVisible())
                    falhas << onde + u": still open (focus on %1)"_s.arg(alvo ? Nome(alvo) : u"nothing"_s);
            }
            FechaAvulsa(a, w);
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

TEST(Uso, OMenuSeAlcancaPeloTecladoTambemSobUmFormQueUsaAMesmaLetra)
{
    CaixasRespondidas caixas;
    const ProgramaRegistrado& p = ProgramasRegistrados().first();
    std::unique_ptr<Contexto> c = Planta().contexto(p.info());
    const DefinicaoPrograma def = p.definicao();
    std::unique_ptr<JanelaPrincipal> j = AbreJanela(*c, def);
    // A form whose "&Imprimir" takes Alt+I from the menu's "&Importação/Exportação" (not the
    // first entry's, which the keys open below).
    FormBase* f = nullptr;
    for (const EntradaMenu& e : EntradasComForm(def).mid(1)) {
        f = j->abreForm(e.objeto);
        Processa();
        if (f && f->findChild<QPushButton*>(u"cmdImprimir"_s))
            break;
        if (f)
            f->fecha();
        f = nullptr;
        Processa();
    }
    ASSERT_TRUE(f);
    QMenuBar* barra = j->menuBar();
    QAction* alvo = nullptr;
    for (QAction* a : barra->actions())
        if (a->text().contains(u"&I"_s))
            alvo = a;
    ASSERT_TRUE(alvo);
    ASSERT_TRUE(QApplication::focusWidget());
    // Alt alone puts the keyboard on the menu bar; the arrows walk it; Down opens the entry.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
    Processa();
    ASSERT_TRUE(barra->activeAction()) << "Alt did not reach the menu bar";
    QAction* primeira = barra->activeAction();
    for (int i = 0; i < barra->actions().size() && barra->activeAction() != alvo; ++i) {
        QTest::keyClick(barra, Qt::Key_Right);
        Processa();
    }
    ASSERT_EQ(barra->activeAction(), alvo);
    QTest::keyClick(barra, Qt::Key_Down);
    Processa();
    ASSERT_TRUE(alvo->menu());
    EXPECT_TRUE(alvo->menu()->isVisible());
    // Esc closes the menu, then leaves the bar.
    QTest::keyClick(alvo->menu(), Qt::Key_Escape);
    Processa();
    QTest::keyClick(barra, Qt::Key_Escape);
    Processa();
    EXPECT_FALSE(alvo->menu()->isVisible());
    // The first entry has no access key of its own: Alt and Enter open its form.
    ASSERT_FALSE(primeira->menu());
    const qsizetype antes = j->area()->subWindowList().size();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : j.get(), Qt::Key_Alt);
    Processa();
    ASSERT_EQ(barra->activeAction(), primeira);
    QTest::keyClick(barra, Qt::Key_Return);
    Processa();
    EXPECT_GT(j->area()->subWindowList().size(), antes) << primeira->text().toStdString();
}
