// FormConsulta: the declared report of the listed rows.
#include "common/quadro/FormConsulta.h"
#include "common/quadro/FormConsulta_Interno.h"

#include "common/base/TextoOps.h"
#include "common/base/Textos.h"
#include "common/base/Contexto.h"
#include "common/base/Datas.h"
#include "common/formas/frmGridAll.h"
#include "common/base/Sql.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/FormEntrada.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/JanelaPrincipal.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"
#include "platform/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor {

// Prints the rows held by the grids as the declared report. Printing starts in imprime, which
// gives imprimeRelatorio two callbacks: one writes the page heading, the other the body. The
// heading callback is handed to the Relatorio before the body runs, so it is in place when the
// first row is written. The body goes down the grid row by row and takes the text from the
// declaration's own functions, from its fields, or from the grid's columns when neither is
// declared.
void FormConsulta::imprimeCabecalho(Relatorio& r)
{
    const RelatorioConsulta& rel = definicao_->relatorio;
    QString caption = rel.captionMenuDe ? rel.captionMenuDe(*this) : QString();
    if (caption.isEmpty())
        caption = rel.captionMenu;
    r.cabecalhoPadrao(caption, rel.tituloDe ? rel.tituloDe(*this) : rel.titulo);
    r.proximaLinha();
    // A list of filter lines wins over a single one. With neither declared the list stays empty
    // and the titles follow the caption directly.
    const QStringList filtro = rel.linhasFiltro  ? rel.linhasFiltro(*this)
                               : rel.linhaFiltro ? QStringList{rel.linhaFiltro(*this)}
                                                 : QStringList();
    for (int i = 0; i < filtro.size(); ++i) {
        r.escreve(1, filtro[i]);
        r.proximaLinha(i + 1 < filtro.size() ? 1 : 2);
    }
    QStringList titulos;
    if (rel.titulosDe) {
        titulos = rel.titulosDe(*this);
    } else if (rel.campos.isEmpty() && rel.titulos.isEmpty()) {
        QString t;
        // Hidden columns (width 0) are left out. The others are padded or cut to a character count
        // taken from their width: 1250 gives 1250 / 100 + 1 = 13 characters.
        for (int col = 0; col < grdconsulta_->colunas(); ++col)
            if (grdconsulta_->largura(col) > 0)
                t += grdconsulta_->texto(0, col).leftJustified(grdconsulta_->largura(col) / 100 + 1, QLatin1Char(' '), true);
        titulos << t;
    } else {
        titulos << rel.titulos;
    }
    for (const QString& t : titulos) {
        r.escreve(1, t);
        r.proximaLinha();
    }
    r.linhaHorizontal();
    // Without a declared counter it follows the lines written above: 2 titles and 3 filter lines
    // give 8 + 2 + 2 = 12. No filter line and one filter line count the same.
    r.setContador(rel.contadorCabecalho > 0
                      ? rel.contadorCabecalho
                      : 8 + static_cast<int>(titulos.size()) + std::max(0, static_cast<int>(filtro.size()) - 1));
}

// Returns false when the printer was not started. Nothing has been disabled or written by then, so
// the caller has nothing to undo.
bool FormConsulta::imprimeRelatorio(int orientacao, std::function<void(Relatorio&)> cabecalho,
                                    const std::function<void(Relatorio&)>& corpo, int colunas)
{
    // Unless the report says otherwise a portrait page takes 93 columns of the report font, a
    // landscape one 155.
    Relatorio r(ctx(), colunas > 0 ? colunas : orientacao == plat::Retrato ? 93 : 155);
    if (!r.inicia(orientacao, this))
        return false;
    r.defineCabecalho(std::move(cabecalho));
    setFocus();
    Ampulheta ampulheta;
    DesabilitaConsulta(this);
    corpo(r);
    r.fonteNormal();
    FimImpressao(r);
    HabilitaConsulta(this);
    cmdFim_->setFocus();
    return true;
}

// Does nothing without a declared report. When the report asks for it, filters that fail
// validation stop the printing before the printer is started.
void FormConsulta::imprime()
{
    if (!definicao_ || !definicao_->relatorio.declarado())
        return;
    if (definicao_->relatorio.confereFiltros && !validaFiltros()) {
        cmdFim_->setFocus();
        return;
    }
    const QString dica = definicao_->relatorio.dicaImprimindo;
    // The body runs before imprimeRelatorio returns, so it can hold dica by reference. The hint is
    // set inside it, hence a print that does not start leaves the hint line as it was.
    const bool impresso = imprimeRelatorio(
        definicao_->relatorio.orientacao, [this](Relatorio& x) { imprimeCabecalho(x); },
        [this, &dica](Relatorio& r) {
            if (!dica.isEmpty())
                linhaDica()->setText(dica);
            imprimeLinhas(r);
        },
        definicao_->relatorio.colunas);
    if (impresso && !dica.isEmpty())
        linhaDica()->clear();
}

QString FormConsulta::linhaImpressa(int linha, const QVector<CampoRelatorio>& campos, bool daSegundaGrade) const
{
    const Grade* g = daSegundaGrade ? grdConsultaT_ : grdconsulta_;
    QVector<CampoLinha> linhaCampos;
    linhaCampos.reserve(campos.size());
    for (const CampoRelatorio& cr : campos) {
        // Each grid has its own column list, so the field is looked up in the one being printed. A
        // field without a column gives an empty text but keeps its position and width in the line.
        const int c = daSegundaGrade ? ColunaDeclarada(definicao_->totais.colunas, cr.campo) : colunaDe(cr.campo);
        linhaCampos.append({cr.posicao, cr.largura, g && c >= 0 ? g->texto(linha, c) : QString()});
    }
    return LinhaDeCampos(std::move(linhaCampos));
}

void FormConsulta::imprimeLinhas(Relatorio& r)
{
    const RelatorioConsulta& rel = definicao_->relatorio;
    const Grade& g = rel.daSegundaGrade ? *grdConsultaT_ : *grdconsulta_;
    for (int linha = rel.primeiraLinha; linha < g.linhas(); ++linha) {
        // One grid row may give several printed lines, or none if the list comes back empty. This
        // form takes precedence over rel.linha and rel.campos.
        if (rel.linhas) {
            const QStringList linhas = rel.linhas(*this, linha);
            const bool negrito = rel.negritoDe && rel.negritoDe(*this, linha);
            for (int i = 0; i < linhas.size(); ++i) {
                // The first line reserves rel.reserva and later ones only a positive
                // reservaContinuacao; with 0 they follow on without a reservation.
                if (i == 0)
                    r.iniciaLinha(rel.reserva);
                else if (rel.reservaContinuacao > 0)
                    r.iniciaLinha(rel.reservaContinuacao);
                if (negrito)
                    r.setNegrito(true); // after a page header, which prints in the regular face
                // An empty text writes nothing but still advances, which leaves a blank line.
                if (!linhas[i].isEmpty())
                    r.escreve(1, linhas[i]);
                r.proximaLinha();
            }
            if (negrito)
                r.setNegrito(false);
            continue;
        }
        r.iniciaLinha(rel.reserva);
        if (rel.linha) {
            r.escreve(1, rel.linha(*this, linha));
        } else if (rel.campos.isEmpty()) {
            r.escreve(1, TextoLinhaGrade(g, linha, r.colunas() - 1));
        } else {
            r.escreve(1, linhaImpressa(linha, rel.campos));
        }
        r.proximaLinha();
    }
    if (rel.linhasFinais) {
        const QStringList finais = rel.linhasFinais(*this);
        // Reserved once for the whole closing block, not line by line, and also when the list
        // turns out empty.
        r.iniciaLinha(rel.reservaFinais);
        if (rel.finaisEmNegrito)
            r.setNegrito(true);
        for (const QString& l : finais) {
            if (!l.isEmpty())
                r.escreve(1, l);
            r.proximaLinha();
        }
    }
}

} // namespace qor
