#include "common/quadro/GradeUtil.h"

#include "common/base/Falha.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "platform/AreaTransferencia.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QLocale>
#include <algorithm>

namespace qor {

void AjustaCelula(Grade& grade, int linha, int coluna, int alinhamento, const QString& texto)
{
    AjustaCelula(grade, grade.font(), linha, coluna, alinhamento, texto);
}

int PixelsAjuste(const Grade& grade, const QFont& fonte, int linha, const QString& texto)
{
    // The metrics of the last font used are kept (a grid is filled cell by cell in one font);
    // held for the program's life, so nothing font-related is destroyed after the application.
    static QFont* ultima = nullptr;
    static QFontMetrics* metricas = nullptr;
    if (!metricas || !(fonte == *ultima)) {
        delete metricas;
        delete ultima;
        ultima = new QFont(fonte);
        metricas = new QFontMetrics(fonte);
    }
    // A blank either side, and never less than the grid needs to draw the text whole (a
    // heading has the header's wider margins).
    return std::max(metricas->horizontalAdvance(QLatin1Char(' ') + texto + QLatin1Char(' ')),
                    grade.pixelsTexto(linha, texto, fonte));
}

void AjustaCelula(Grade& grade, const QFont& fonte, int linha, int coluna, int alinhamento, const QString& texto)
{
    const int twips = grade.twipsDePixels(PixelsAjuste(grade, fonte, linha, texto));
    if (twips > grade.largura(coluna))
        grade.setLargura(coluna, twips);
    grade.setCelulaAtual(linha, coluna);
    grade.setAlinhamento(linha, coluna, alinhamento);
}

void AjustaColunas(Grade& g, int elastica)
{
    // Cells measured by their fill (or an earlier fitting) are not measured again; the others
    // once per distinct text and face; a heading apart, with the header's margins.
    for (int c = 0; c < g.colunas(); ++c) {
        if (g.largura(c) <= 0 || c == elastica)
            continue;
        const int twips = g.twipsDePixels(g.pixelsColuna(c));
        if (twips > g.largura(c))
            g.setLargura(c, twips);
    }
    AlargaMescladas(g);
    if (elastica < 0 || elastica >= g.colunas() || g.largura(elastica) <= 0)
        return;
    int outras = 0;
    for (int c = 0; c < g.colunas(); ++c)
        if (c != elastica)
            outras += g.largura(c);
    const int util = g.larguraTwips() - 400;
    const int soma = outras + g.largura(elastica);
    if (soma < util)
        g.setLargura(elastica, util - outras);
    else if (soma > util && g.largura(elastica) - (soma - util) > 0)
        g.setLargura(elastica, g.largura(elastica) - (soma - util));
    // The margin kept for the scroll bar never cuts a text the grid's visible width shows whole
    // (a text wider than that width is cut anyway, but does not hide the narrower ones).
    const int pixels = g.isVisible() ? g.viewport()->width() : g.width() - 2 * g.frameWidth();
    const int visivel = g.twipsDePixels(pixels) - outras;
    if (visivel <= g.largura(elastica))
        return;
    const int precisa = g.twipsDePixels(g.pixelsColuna(elastica, 0, g.pixelsDeTwips(visivel)));
    if (precisa > g.largura(elastica) && precisa <= visivel)
        g.setLargura(elastica, precisa);
}

void AlargaMescladas(Grade& g)
{
    for (int l = 0; l < g.linhasFixas(); ++l)
        for (int c = 0; c < g.colunas(); ++c) {
            const auto [de, ate] = g.celulaMesclada(l, c);
            if (de != c || ate == c)
                continue;
            int soma = 0;
            for (int k = de; k <= ate; ++k)
                soma += g.largura(k);
            const int falta = g.twipsDePixels(g.pixelsCelula(l, c)) - soma;
            if (falta > 0)
                g.setLargura(ate, g.largura(ate) + falta);
        }
}

void DaEspacoAosTextos(Grade& g, int elastica, QWidget* tela, Grade* totais, bool estreita)
{
    const auto falta = [&g, elastica] {
        int soma = 0;
        for (int c = 0; c < g.colunas(); ++c)
            if (g.largura(c) > 0)
                soma += c == elastica ? std::max(g.columnWidth(c), g.pixelsColuna(c)) : g.columnWidth(c);
        return soma - (g.isVisible() ? g.viewport()->width() : g.width() - 2 * g.frameWidth());
    };
    const int antes = falta();
    if (antes <= 0)
        return;
    if (tela && AlargaNaArea(tela, antes) > 0) {
        if (tela->layout())
            tela->layout()->activate();
        if (!estreita)
            return;
        AjustaColunas(g, elastica);
        if (falta() <= 0)
            return;
    }
    if (!estreita)
        return;
    for (int c = 0; c < g.colunas(); ++c) {
        if (c == elastica || g.largura(c) <= 0)
            continue;
        int px = g.pixelsColuna(c);
        if (totais && c < totais->colunas() && totais->largura(c) > 0)
            px = std::max(px, totais->pixelsColuna(c));
        const int twips = g.twipsDePixels(px);
        if (twips < g.largura(c)) {
            g.setLargura(c, twips);
            if (totais && c < totais->colunas() && totais->largura(c) > 0)
                totais->setLargura(c, twips);
        }
    }
    AjustaColunas(g, elastica);
}

namespace {

// Whether a column holds long texts (a description, a name): the texts of its data rows shown
// on the left (as aligned: their own code, else their column's; the general way, a text that is
// no number), most of them written in words (a lower-case letter or a blank between words), not
// codes, weeks or dates under a label or two.
bool TextosLongos(const Grade& g, int coluna)
{
    int palavras = 0, textos = 0;
    for (int l = g.linhasFixas(); l < g.linhas(); ++l) {
        const QString t = g.texto(l, coluna).trimmed();
        if (t.isEmpty())
            continue;
        const int a = g.alinhamento(l, coluna) > 0 ? g.alinhamento(l, coluna) : g.alinhamentoColuna(coluna);
        bool numero = false;
        NumeroDeTexto(t, &numero);
        if (a == AlinGeral ? numero : a > AlinEsquerdaBase)
            return false;
        ++textos;
        if (t.contains(QLatin1Char(' ')) || std::any_of(t.cbegin(), t.cend(), [](QChar ch) { return ch.isLower(); }))
            ++palavras;
    }
    return palavras * 2 > textos;
}

} // namespace

int ElasticaPadrao(const Grade& g)
{
    // The column of the longest such texts.
    int texto = -1, maior = 0;
    for (int c = 0; c < g.colunas(); ++c) {
        if (g.largura(c) <= 0)
            continue;
        if (const int px = g.pixelsColuna(c, g.linhasFixas()); px > maior && TextosLongos(g, c)) {
            texto = c;
            maior = px;
        }
    }
    return texto;
}

void AjustaComTextosLongos(Grade& g)
{
    AjustaColunas(g);
    const int elastica = ElasticaPadrao(g);
    if (elastica < 0)
        return;
    AjustaColunas(g, elastica);
    const int texto = g.twipsDePixels(g.pixelsColuna(elastica));
    if (texto > g.largura(elastica))
        g.setLargura(elastica, texto);
}

void AlturaDasLinhas(Grade& g)
{
    const int moldura = 2 * g.frameWidth();
    int altura = moldura + g.verticalHeader()->length();
    if (!g.horizontalHeader()->isHidden())
        altura += g.horizontalHeader()->sizeHint().height();
    int colunas = 0;
    for (int c = 0; c < g.colunas(); ++c)
        if (!g.isColumnHidden(c))
            colunas += g.columnWidth(c);
    if (g.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && colunas > g.width() - moldura)
        altura += g.horizontalScrollBar()->sizeHint().height();
    g.setMaximumHeight(altura);
}

void DaAlturaAsLinhas(Grade& g, QWidget* tela)
{
    if (g.isVisible() && g.verticalHeader()->length() > g.viewport()->height() && AltaNaArea(tela) > 0 && tela->layout())
        tela->layout()->activate();
}

void OcultaColunas(Grade& grade, int quantidade)
{
    for (int c = 0; c < quantidade && c < grade.colunas(); ++c)
        grade.setLargura(c, 0);
}

void CopiaLarguras(const Grade& consulta, Grade& totais, int quantidade)
{
    for (int c = 0; c < quantidade && c < totais.colunas(); ++c)
        totais.setLargura(c, consulta.largura(c));
}

void IgualaLarguras(Grade& consulta, Grade& totais, int quantidade)
{
    for (int c = 0; c < quantidade && c < totais.colunas() && c < consulta.colunas(); ++c) {
        const int largura = consulta.largura(c) > 0 ? std::max(consulta.largura(c), totais.largura(c)) : 0;
        consulta.setLargura(c, largura);
        totais.setLargura(c, largura);
    }
}

void SegueRolagem(const Grade& guia, Grade& segue)
{
    const int c = guia.columnAt(0);
    if (c < 0 || c >= segue.colunas() || segue.isColumnHidden(c))
        return;
    const QHeaderView* h = segue.horizontalHeader();
    int valor = h->sectionPosition(c);
    if (segue.horizontalScrollMode() == QAbstractItemView::ScrollPerItem) {
        // By item the bar counts the shown columns drawn before it.
        valor = 0;
        for (int v = 0; v < h->visualIndex(c); ++v)
            valor += h->isSectionHidden(h->logicalIndex(v)) ? 0 : 1;
    }
    segue.horizontalScrollBar()->setValue(valor);
}

QString TextoSelecao(const Grade& g)
{
    const int l0 = std::min(g.linha(), g.linhaSel());
    const int l1 = std::max(g.linha(), g.linhaSel());
    const int c0 = g.colunasFixas() >= 1 ? 0 : std::min(g.coluna(), g.colunaSel());
    const int c1 = std::max(g.coluna(), g.colunaSel());
    QString r;
    for (int l = l0; l <= l1 && l < g.linhas(); ++l) {
        for (int c = c0; c <= c1 && c < g.colunas(); ++c)
            if (g.largura(c) > 0)
                r += g.texto(l, c) + QLatin1Char('\t');
        r += QLatin1Char('\r');
    }
    return r;
}

void CopiaSelecao(const Grade& grade)
{
    plat::LimpaAreaTransferencia();
    plat::CopiaParaAreaTransferencia(TextoSelecao(grade));
}

double NumeroDeTexto(const QString& texto, bool* ok)
{
    const QString t = texto.trimmed();
    bool sim = false;
    double v = 0;
    if (!t.isEmpty()) {
        static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        v = br.toDouble(t, &sim);
        if (!sim)
            v = QLocale::c().toDouble(t, &sim);
    }
    if (ok)
        *ok = sim;
    return sim ? v : 0.0;
}

void NumerosADireita(Grade& g)
{
    for (int l = g.linhasFixas(); l < g.linhas(); ++l)
        for (int c = 0; c < g.colunas(); ++c) {
            const QString t = g.texto(l, c).trimmed();
            // A code padded with zeros ("0000000003") is no count.
            if (t.isEmpty() || (t.size() > 1 && t.startsWith(QLatin1Char('0')) && t.at(1).isDigit()))
                continue;
            bool numero = false;
            NumeroDeTexto(t, &numero);
            if (!numero)
                continue;
            const QModelIndex i = g.model()->index(l - g.linhasFixas(), c);
            if (i.isValid() && !(i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight))
                g.setAlinhamento(l, c, AlinDireita);
        }
}

void TitulosSoQuandoHa(Grade& g)
{
    bool titulado = false;
    for (int l = 0; l < g.linhasFixas() && !titulado; ++l)
        for (int c = 0; c < g.colunas() && !titulado; ++c)
            titulado = g.columnWidth(c) > 0 && !g.texto(l, c).trimmed().isEmpty();
    g.horizontalHeader()->setVisible(titulado);
}

bool CapacidadeExcedida(const plat::Erro& e)
{
    if (e.numero() != plat::ErroCapacidade)
        return false;
    plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    return true;
}

} // namespace qor
