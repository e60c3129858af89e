/*
 * Turns the cells of a result grid, and for some windows a totals grid, into text lines and writes
 * them to a file. GeraArquivoGrade finds the grids among the window's children, LinhasExportacao
 * puts the sections in order, LinhasGrade walks rows and columns, and Peca formats one cell.
 * Alignment codes decide padding, a leading blank and whether accents survive.
 */
#include "common/quadro/Exporta.h"

#include "common/quadro/Grade.h"
#include "common/base/Textos.h"
#include "platform/Erro.h"

#include <QFile>
#include <QStringConverter>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

bool DireitaOuGeral(int a) { return a >= 6 && a <= 9; }

// The final true also cuts longer text, so the result has exactly w characters and keeps the
// beginning.
QString Esquerda(const QString& t, int w) { return t.leftJustified(w, QLatin1Char(' '), true); }

// Too long a text loses its beginning, so the last digits stay: "12345" in 3 gives "345".
QString Direita(const QString& t, int w) { return t.size() >= w ? t.right(w) : t.rightJustified(w, QLatin1Char(' ')); }

// What one visible cell adds to its line.
QString Peca(const Grade& g, int l, int c, const OpcoesExportacao& op, bool principal)
{
    const int a = g.alinhamento(l, c);
    QString texto = g.texto(l, c);
    // Where the text keeps its accents, whether it is right-aligned, and whether a blank leads it.
    bool mantemAcento = false, direita = false, branco = false;
    if (DireitaOuGeral(a)) {
        if (principal && l == 0 && c == 0)
            mantemAcento = true;
        else
            direita = true;
    } else if (a >= 1 && a <= 5) {
        if (c == 0)
            mantemAcento = true;
        else
            branco = true;
    } else { // 0
        // Code 0 has no side of its own, so a body cell follows row 1 of its column: if that row
        // has code 7, row 3 is right-aligned too.
        if (l == 0 || c == 0)
            mantemAcento = true;
        else if (g.linhas() > 1 && DireitaOuGeral(g.alinhamento(1, c)))
            direita = true;
        else
            branco = true;
    }
    if (op.semAcentos && !mantemAcento)
        TiraAcentos(texto);
    if (op.delimitado)
        return (branco ? u" "_s : QString()) + texto + op.delimitador;
    // Integer division: a column width of 1250 gives 12 + 4 = 16 characters.
    const int w = g.largura(c) / 100 + 4;
    if (direita)
        return Direita(texto, w);
    return (branco ? u" "_s : QString()) + Esquerda(texto, w);
}

} // namespace

QStringList LinhasGrade(const Grade& g, const OpcoesExportacao& op, bool principal)
{
    QStringList r;
    for (int l = 0; l < g.linhas(); ++l) {
        QString linha;
        for (int c = 0; c < g.colunas(); ++c)
            if (g.largura(c) > 0)
                linha += Peca(g, l, c, op, principal);
        r.append(linha);
    }
    return r;
}

bool ExportaTotais(const QString& nomeJanela)
{
    static const QStringList janelas = {u"frmConMPSOcupacao"_s, u"frmConMPSCat"_s,
                                        u"frmMovMPSOcupacao"_s, u"frmMovCPROcupacao"_s};
    return janelas.contains(nomeJanela);
}

QStringList LinhasExportacao(const QString& nomeArquivo, const QString& nomeJanela, const Grade& consulta,
                             const Grade* totais, const OpcoesExportacao& op)
{
    QStringList r;
    if (op.delimitado && nomeArquivo.toUpper().contains(QLatin1String(".CSV")))
        r.append(u"sep="_s + op.delimitador);
    r += LinhasGrade(consulta, op, true);
    // The separator line and the totals go together; a listed window without a totals grid exports
    // only its result grid.
    if (ExportaTotais(nomeJanela) && totais) {
        r.append(u"  "_s);
        r += LinhasGrade(*totais, op, false);
    }
    return r;
}

void GeraArquivoGrade(const QString& nomeArquivo, const QWidget& janela, const OpcoesExportacao& op)
{
    const auto* consulta = janela.findChild<const Grade*>(u"grdconsulta"_s);
    const auto* totais = janela.findChild<const Grade*>(u"grdConsultaT"_s);
    // Checked before the file is opened, since Truncate would already have emptied an existing
    // one.
    if (!consulta)
        throw plat::Erro(424, u"Objeto requerido: grdconsulta"_s, janela.objectName());
    const QStringList linhas = LinhasExportacao(nomeArquivo, janela.objectName(), *consulta, totais, op);
    QFile f(nomeArquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw plat::Erro(75, u"Erro de acesso ao arquivo: "_s + f.errorString(), nomeArquivo);
    QStringEncoder latin1(QStringConverter::Latin1);
    for (const QString& l : linhas) {
        QByteArray b = latin1.encode(l);
        b += "\r\n";
        // A short write counts as a failure too, not only -1.
        if (f.write(b) != b.size())
            throw plat::Erro(75, u"Erro de acesso ao arquivo: "_s + f.errorString(), nomeArquivo);
    }
    // QFile buffers writes, so a full disk may show only here; the destructor would close the file
    // without reporting it.
    if (!f.flush())
        throw plat::Erro(75, u"Erro de acesso ao arquivo: "_s + f.errorString(), nomeArquivo);
}

} // namespace qor
