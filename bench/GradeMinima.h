#pragma once
// The floor of showing a query's rows in a grid: the cells a screen's grid shows (its data
// rows, the columns it shows), put into a bare table model behind a plain QTableView and each
// column fitted once to its widest distinct text. A screen's reference is its statement read
// raw plus this fill of the same texts: what any grid must do to show them, without the
// project's records, formats, colours or sort keys. Benches print the ratio to the raw read
// and to this floor side by side (LinhaComGrade).

#include "Medida.h"

#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

#include <QAbstractTableModel>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHash>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <vector>

namespace qor::bench {

using namespace Qt::Literals::StringLiterals;

// The texts of a grid's data rows in the columns it shows.
inline std::vector<QStringList> TextosDaGrade(const Grade& g)
{
    std::vector<int> visiveis;
    for (int c = 0; c < g.colunas(); ++c)
        if (g.largura(c) > 0)
            visiveis.push_back(c);
    std::vector<QStringList> r;
    r.reserve(size_t(std::max(0, g.linhas() - g.linhasFixas())));
    for (int l = g.linhasFixas(); l < g.linhas(); ++l) {
        QStringList linha;
        linha.reserve(qsizetype(visiveis.size()));
        for (int c : visiveis)
            linha << g.texto(l, c);
        r.push_back(std::move(linha));
    }
    return r;
}

class ModeloMinimo : public QAbstractTableModel {
public:
    void preenche(const std::vector<QStringList>& linhas, int colunas)
    {
        // Row by row, as a fill gets them (the texts themselves are shared, not copied).
        beginResetModel();
        linhas_.clear();
        linhas_.reserve(linhas.size());
        for (const QStringList& l : linhas) {
            QStringList nova;
            nova.reserve(l.size());
            for (const QString& t : l)
                nova << t;
            linhas_.push_back(std::move(nova));
        }
        colunas_ = colunas;
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(linhas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : colunas_; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel != Qt::DisplayRole)
            return {};
        return linhas_[size_t(i.row())].value(i.column());
    }

private:
    std::vector<QStringList> linhas_;
    int colunas_ = 0;
};

// The texts put into a bare model of a table view, each column fitted to its widest distinct
// text (one measure per distinct text).
inline void PreencheGradeMinima(QTableView& v, ModeloMinimo& m, const std::vector<QStringList>& linhas)
{
    const int colunas = linhas.empty() ? 0 : int(linhas.front().size());
    m.preenche(linhas, colunas);
    const QFontMetrics fm(v.font());
    for (int c = 0; c < colunas; ++c) {
        QHash<QString, int> medidas;
        int px = 0;
        for (const QStringList& l : linhas) {
            const QString& t = l.at(c);
            auto it = medidas.constFind(t);
            if (it == medidas.constEnd())
                it = medidas.insert(t, fm.horizontalAdvance(t));
            px = std::max(px, it.value());
        }
        v.setColumnWidth(c, px + 8);
    }
}

// The best of n runs of f, the wall time and the CPU time each taken at its own best: on a busy
// machine the run with the least wall time is not the one with the least work.
template <typename F>
Tempo MelhorDeCada(Contexto& c, int n, F&& f)
{
    Tempo r = Mede(c, f);
    for (int i = 1; i < n; ++i) {
        const Tempo t = Mede(c, f);
        r.s = std::min(r.s, t.s);
        if (t.cpu >= 0)
            r.cpu = std::min(r.cpu, t.cpu);
    }
    return r;
}

// A line with two references: the raw read, and the raw read plus the minimal grid fill.
inline void LinhaComGrade(QTextStream& out, const QString& operacao, const Tempo& projeto, const Tempo& leitura,
                          const Tempo& comGrade, const QString& detalhe = QString())
{
    out << operacao << ": projeto " << QString::number(projeto.s, 'f', 3) << " s, leitura "
        << QString::number(leitura.s, 'f', 3) << " s, razão " << QString::number(projeto.s / leitura.s, 'f', 2)
        << "; leitura + grade mínima " << QString::number(comGrade.s, 'f', 3) << " s, razão "
        << QString::number(projeto.s / comGrade.s, 'f', 2) << ", " << projeto.comandos << " comandos";
    if (projeto.cpu >= 0 && leitura.cpu > 0 && comGrade.cpu > 0)
        out << "; CPU projeto " << QString::number(projeto.cpu, 'f', 3) << " s, leitura "
            << QString::number(leitura.cpu, 'f', 3) << " s, razão " << QString::number(projeto.cpu / leitura.cpu, 'f', 2)
            << "; leitura + grade mínima " << QString::number(comGrade.cpu, 'f', 3) << " s, razão "
            << QString::number(projeto.cpu / comGrade.cpu, 'f', 2);
    if (!detalhe.isEmpty())
        out << " (" << detalhe << ")";
    out << "\n";
    out.flush();
}

// A list read in steps (DefinicaoConsulta::leituraParcial) read to its last row while the
// event loop runs, as the window does.
inline void EsperaLeitura(FormConsulta& f)
{
    if (!f.lendo())
        return;
    QEventLoop laco;
    QObject::connect(&f, &FormConsulta::leituraTerminada, &laco, &QEventLoop::quit);
    laco.exec();
}

// A screen's query beside two references: its statement's rows read raw (at most as many as
// the grid takes), and that read plus the minimal grid fill of the cells the screen showed
// (above). The best of n runs of each (wall and CPU time each at its best). A screen
// that reads its list in steps is timed to its last row, and its first screenful on a line of
// its own beside the raw read of as many rows (`primeiras(n)`, the statement's first n rows).
template <typename L>
void ComGrade(Contexto& c, QTextStream& out, const QString& nome, int n, FormConsulta& f, L&& leitura,
              const std::function<QString(int)>& primeiras = {})
{
    const Tempo t = MelhorDeCada(c, n, [&] {
        f.cmdConsultar_Click();
        EsperaLeitura(f);
    });
    const std::vector<QStringList> textos = TextosDaGrade(*f.grdconsulta());
    QString lidas;
    const Tempo ref = MelhorDeCada(c, n, [&] { lidas = leitura(); });
    QTableView v;
    ModeloMinimo m;
    v.setModel(&m);
    const Tempo comGrade = MelhorDeCada(c, n, [&] {
        leitura();
        PreencheGradeMinima(v, m, textos);
    });
    LinhaComGrade(out, nome, t, ref, comGrade,
                         u"%1 linhas; referência: %2"_s.arg(f.grdconsulta()->linhas() - 1).arg(lidas));
    if (!primeiras)
        return;
    // The first screenful: from the click to the first rows in the grid (the rest read
    // untimed before the next run).
    Tempo tela;
    int naTela = 0;
    for (int i = 0; i < n; ++i) {
        const Tempo x = Mede(c, [&] { f.cmdConsultar_Click(); });
        naTela = f.grdconsulta()->linhas() - 1;
        EsperaLeitura(f);
        if (i == 0 || x.s < tela.s)
            tela.s = x.s, tela.comandos = x.comandos;
        if (x.cpu >= 0 && (i == 0 || x.cpu < tela.cpu))
            tela.cpu = x.cpu;
    }
    QString lidasTela;
    const Tempo refTela = MelhorDeCada(c, n, [&] { lidasTela = primeiras(naTela); });
    Linha(out, nome + u", primeira tela"_s, tela, refTela,
                 u"%1 linhas na tela; referência: %2"_s.arg(naTela).arg(lidasTela));
}

} // namespace qor::bench
