// FormConsulta: the declared query read into its grids, whole or in steps, with its totals,
// second grid and sub-rows.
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

namespace {

// The declared rows of a second statement under the listed rows they belong to: for the keys
// of a block of listed rows, its statement over those keys, each of its rows in the grid's
// columns (by name; a grid column without one stays blank) under the row whose key it holds in
// its field `pai`, in the statement's order, and a blank row closing each group. The filters
// are those of the query that started the reading.
LinhasSeguintes SubLinhasDe(FormConsulta& f)
{
    const DefinicaoConsulta& d = *f.definicao();
    const SubLinhasConsulta& s = d.subLinhas;
    QVector<int> deOnde; // the sub-row column of each grid column (-1: blank)
    for (const ColunaConsulta& k : d.colunas)
        deOnde << ColunaDeclarada(s.colunas, k.identificador());
    return {s.chave, [&c = f.ctx(), &s, deOnde, v = f.valores()](const QStringList& chaves) {
                QHash<QString, std::vector<QStringList>> grupos;
                QStringList celulas;
                for (auto rs = c.bd().consulta(s.sql(c, v, chaves)); !rs.eof(); rs.proximo()) {
                    const LinhaConsulta l(c, rs);
                    CelulasDeclaradas(s.colunas, l, celulas);
                    QStringList linha;
                    for (int i : deOnde)
                        linha << (i < 0 ? QString() : celulas[i]);
                    grupos[l.texto(s.pai).trimmed()].push_back(std::move(linha));
                }
                for (std::vector<QStringList>& g : grupos)
                    g.emplace_back();
                return grupos;
            }};
}

// The declared columns of one width: each as wide as the widest of them in either grid (the
// totals grid's column of the same field).
void IgualaColunas(const DefinicaoConsulta& d, Grade& g, Grade* t)
{
    QVector<std::pair<int, int>> colunas;
    int maior = 0;
    for (const QString& campo : d.larguraComum) {
        const int c = ColunaDeclarada(d.colunas, campo);
        if (c < 0 || g.largura(c) <= 0)
            continue;
        const int ct = t ? ColunaDeclarada(d.totais.colunas, campo) : -1;
        colunas << std::pair(c, ct >= 0 && t->largura(ct) > 0 ? ct : -1);
        maior = std::max({maior, g.largura(c), ct >= 0 ? t->largura(ct) : 0});
    }
    for (const auto& [c, ct] : colunas) {
        g.setLargura(c, maior);
        if (ct >= 0)
            t->setLargura(ct, maior);
    }
}

// After a step of a list read in steps that is not the last: the elastic column took the free
// width of the first screenful and the rows of later steps widen the other columns to their
// texts. Fitted again as the last row will leave it, the elastic column gives back its width
// beyond its texts and the window widens for the rest, so the grid does not scroll sideways
// while the rows come.
void DaEspacoNaLeitura(FormConsulta& f, const DefinicaoConsulta& d, Grade& g, const Grade& lida)
{
    const int elastica = d.colunaElastica.isEmpty() ? -1 : f.colunaDe(d.colunaElastica);
    if (elastica < 0 || &lida != &g || !g.isVisible())
        return;
    int soma = 0;
    for (int c = 0; c < g.colunas(); ++c)
        if (!g.isColumnHidden(c))
            soma += g.columnWidth(c);
    if (soma <= g.viewport()->width())
        return;
    AjustaColunas(g, elastica);
    DaEspacoAosTextos(g, elastica, &f);
    if (d.elasticaInteira) {
        const int texto = g.twipsDePixels(g.pixelsColuna(elastica));
        if (texto > g.largura(elastica))
            g.setLargura(elastica, texto);
    }
}

} // namespace

void FormConsulta::executaConsulta()
{
    if (!definicao_ || (!definicao_->sql && !definicao_->linhas && !definicao_->linhasEmPassos))
        return;
    mostraResumo({});
    preencheDeclarada();
    if (!leitura_)
        depoisDasLinhas();
}

void FormConsulta::depoisDasLinhas()
{
    if (!listou_ && definicao_->semMovimentoListado && definicao_->semMovimentoListado(*this))
        listou_ = true;
    if (definicao_->segunda.declarada())
        preencheSegunda();
    if (definicao_->resumo.preenche)
        mostraResumo(definicao_->resumo.preenche(*this));
}

bool FormConsulta::leEmPassos() const
{
    const DefinicaoConsulta& d = *definicao_;
    const bool emPassos = d.linhasEmPassos || (d.leituraParcial && d.sql && !d.linhas);
    return emPassos && !recarregando_ && !d.porLinha && !d.segunda.declarada() &&
           !(d.ordemMantida && ordens_[0].coluna >= 0);
}

int FormConsulta::linhasPrimeiraTela() const
{
    // The rows the grid shows at its laid-out height (a window not laid out yet: a tall one's).
    const int altura = std::max(grdconsulta_->height(), 600);
    return altura / std::max(1, grdconsulta_->verticalHeader()->defaultSectionSize()) + 1;
}

void FormConsulta::preencheDeclarada()
{
    const DefinicaoConsulta& d = *definicao_;
    std::unique_ptr<Leitura> l =
        d.linhas || d.linhasEmPassos ? abreCalculada(*grdconsulta_)
        : d.sqlEmPartes             ? abreLeitura(*grdconsulta_, d.sqlEmPartes(ctx(), valores()))
                                    : abreLeitura(*grdconsulta_, d.sql(ctx(), valores()));
    if (leEmPassos()) {
        lePasso(*l, linhasPrimeiraTela());
        if (!l->terminada()) {
            // The first screenful shown now; the totals of the last query go until the new ones come.
            leitura_ = std::move(l);
            listou_ = true;
            if (grdConsultaT_ && d.totais.declarado())
                grdConsultaT_->hide();
            terminaGrade(Parte::Primeiras);
            leitura_->retem();
            setCursor(Qt::BusyCursor);
            passoLeitura_->start();
            return;
        }
    } else {
        lePasso(*l, INT_MAX);
    }
    fechaLeitura(*grdconsulta_, *l, d.semMovimento);
    completaDeclarada();
}

void FormConsulta::completaDeclarada()
{
    const DefinicaoConsulta& d = *definicao_;
    if (d.completaGrade)
        d.completaGrade(*this, *grdconsulta_);
    preencheTotais();
    terminaGrade(lendo() ? Parte::Restante : Parte::Toda);
}

void FormConsulta::continuaLeitura(int ms)
{
    if (!leitura_)
        return;
    try {
        lePasso(*leitura_, INT_MAX, ms);
    } catch (const plat::Erro& e) {
        terminaLeitura(&e);
        return;
    }
    if (leitura_->terminada()) {
        terminaLeitura(nullptr);
        return;
    }
    DaEspacoNaLeitura(*this, *definicao_, *grdconsulta_, leitura_->grade);
    leitura_->mostraAVezes();
}

void FormConsulta::aguardaLeitura()
{
    if (!leitura_)
        return;
    Ampulheta a;
    continuaLeitura(-1);
}

void FormConsulta::terminaLeitura(const plat::Erro* erro)
{
    passoLeitura_->stop();
    unsetCursor();
    Grade& g = *grdconsulta_;
    // The place the user has in the grid (and the focus) stays as the rows end.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    const int linha = g.linha(), coluna = g.coluna(), linhaSel = g.linhaSel(), colunaSel = g.colunaSel();
    const int rolagemV = g.verticalScrollBar()->value(), rolagemH = g.horizontalScrollBar()->value();
    const bool daConsulta = leitura_->daConsulta;
    {
        Ampulheta a;
        try {
            if (erro)
                throw *erro;
            fechaLeitura(g, *leitura_, definicao_->semMovimento);
            // Still reading while the grid is finished, so it keeps the user's place.
            completaDeclarada();
            leitura_.reset();
            depoisDasLinhas();
        } catch (const plat::Erro& e) {
            const bool segue = trataErro(e);
            if (!segue) {
                leitura_.reset();
                return;
            }
            if (leitura_)
                terminaGrade(Parte::Restante);
            leitura_.reset();
        }
    }
    if (linha < g.linhas() && coluna < g.colunas()) {
        g.setCelulaAtual(linha, coluna);
        g.setLinhaSel(std::min(linhaSel, g.linhas() - 1));
        g.setColunaSel(std::min(colunaSel, g.colunas() - 1));
    }
    g.verticalScrollBar()->setValue(rolagemV);
    g.horizontalScrollBar()->setValue(rolagemH);
    if (foco && foco != QApplication::focusWidget() && (foco == this || isAncestorOf(foco)))
        foco->setFocus(Qt::OtherFocusReason);
    if (daConsulta)
        terminaConsulta();
    else
        atualizaAcoes();
    Q_EMIT leituraTerminada();
}

void FormConsulta::cancelaLeitura()
{
    if (!leitura_)
        return;
    passoLeitura_->stop();
    leitura_.reset();
    unsetCursor();
}

void FormConsulta::preencheTotais()
{
    const DefinicaoConsulta& d = *definicao_;
    if (d.totais.declarado() && d.totais.preenche && grdConsultaT_)
        d.totais.preenche(*this, *grdConsultaT_);
    if (d.totais.linhas && grdConsultaT_) {
        Grade& t = *grdConsultaT_;
        t.setEnabled(false);
        t.hide();
        const QVector<ColunaConsulta> colunas = titulados(d.totais.colunas);
        CabecalhoDeclarado(t, colunas);
        AdicionaCalculadas(t, colunas, d.totais.linhas(*this));
    }
    if (grdConsultaT_ && (d.totais.linhas || (d.totais.declarado() && d.totais.preenche)))
        NumerosADireita(*grdConsultaT_);
}

void FormConsulta::preencheSegunda()
{
    Grade& g = *grdConsultaT_;
    listouSegunda_ = false;
    try {
        listouSegunda_ = carregaDeclarada(g, definicao_->segunda.sql(ctx(), valores()), definicao_->semMovimento);
    } catch (const plat::Erro&) {
        // The capacity error keeps the rows read so far.
        listouSegunda_ = g.linhas() > 1;
        terminaSegunda();
        throw;
    }
    terminaSegunda();
}

void FormConsulta::terminaSegunda()
{
    const DefinicaoConsulta& d = *definicao_;
    Grade& a = *grdconsulta_;
    Grade& b = *grdConsultaT_;
    b.setLinhasFixas(1);
    b.setColunasFixas(d.colunasFixas);
    if (b.linhas() > 1)
        b.setCelulaAtual(1, d.colunaInicial);
    if (d.ordemMantida && ordens_[1].coluna >= 0)
        b.ordena(ordens_[1].coluna, ordens_[1].descendente, ordens_[1].porValor);
    b.setEnabled(true);
    b.show();
    // Each column as wide in both grids: the wider of the two, of the grids that list rows.
    if (!listou_ && !listouSegunda_)
        return;
    for (int col = 0; col < a.colunas() && col < b.colunas(); ++col) {
        const int w = listou_ && listouSegunda_ ? std::max(a.largura(col), b.largura(col))
                                                : (listou_ ? a.largura(col) : b.largura(col));
        a.setLargura(col, w);
        b.setLargura(col, w);
    }
}

std::unique_ptr<FormConsulta::Leitura> FormConsulta::abreLeitura(Grade& g, const QString& sql)
{
    return abreLeitura(g, QStringList{sql});
}

std::unique_ptr<FormConsulta::Leitura> FormConsulta::abreLeitura(Grade& g, const QStringList& partes)
{
    const DefinicaoConsulta& d = *definicao_;
    g.setEnabled(false);
    g.hide();
    QVector<ColunaConsulta> colunas = titulados(d.colunas);
    CabecalhoDeclarado(g, colunas);
    std::function<void(const LinhaConsulta&)> cadaLinha;
    if (d.porLinha && &g == grdconsulta_)
        cadaLinha = [this](const LinhaConsulta& l) { definicao_->porLinha(*this, l); };
    std::function<Registro(const LinhaConsulta&)> registroDe;
    if (!d.campos.isEmpty() || d.registro || OrdenaPorValores(d.colunas))
        registroDe = [&d](const LinhaConsulta& l) {
            Registro r = RegistroDeclarado(d.colunas, d.campos, l);
            if (d.registro)
                d.registro(l, r);
            return r;
        };
    // The list read in steps takes its rows as the server sends them.
    const bool emFluxo = &g == grdconsulta_ && leEmPassos();
    LinhasSeguintes sob;
    if (&g == grdconsulta_ && d.subLinhas.declarado() && (!d.subLinhas.quando || d.subLinhas.quando(*this)))
        sob = SubLinhasDe(*this);
    return std::make_unique<Leitura>(ctx(), g, partes.isEmpty() ? QStringList{d.sql(ctx(), valores())} : partes, emFluxo,
                                     std::move(colunas), std::move(cadaLinha), std::move(registroDe), std::move(sob));
}

std::unique_ptr<FormConsulta::Leitura> FormConsulta::abreCalculada(Grade& g)
{
    const DefinicaoConsulta& d = *definicao_;
    g.setEnabled(false);
    g.hide();
    QVector<ColunaConsulta> colunas = titulados(d.colunas);
    CabecalhoDeclarado(g, colunas);
    // Rows computed by the screen: cells by column name, shown as given. Rows computed at once
    // are one part.
    ParteLinhas parte;
    if (d.linhasEmPassos)
        parte = d.linhasEmPassos(*this);
    else
        parte = [linhas = d.linhas(*this)](int, QVector<LinhaCalculada>& v) mutable {
            v = std::move(linhas);
            return false;
        };
    return std::make_unique<Leitura>(g, std::move(colunas), std::move(parte));
}

void FormConsulta::lePasso(Leitura& l, int maximo, int ms)
{
    try {
        l.le(maximo, ms);
    } catch (const plat::Erro& e) {
        // The rows read before a capacity error count as listed; past the grid's cap the
        // totals of every row computed still show.
        if (&l.grade == grdconsulta_ && l.listadas() > 0)
            listou_ = true;
        if (l.calculada() && e.numero() == plat::ErroCapacidade && &l.grade == grdconsulta_)
            preencheTotais();
        throw;
    } catch (...) {
        if (&l.grade == grdconsulta_ && l.listadas() > 0)
            listou_ = true;
        throw;
    }
}

bool FormConsulta::fechaLeitura(Grade& g, const Leitura& l, bool semMovimento)
{
    const bool listou = l.listadas() > 0;
    if (&g == grdconsulta_)
        listou_ = listou;
    if (!listou)
        this->semMovimento(g, l.colunas, semMovimento);
    return listou;
}

bool FormConsulta::carregaDeclarada(Grade& g, const QString& sql, bool semMovimento)
{
    std::unique_ptr<Leitura> l = abreLeitura(g, sql);
    lePasso(*l, INT_MAX);
    return fechaLeitura(g, *l, semMovimento);
}

void FormConsulta::terminaGrade(Parte parte)
{
    const DefinicaoConsulta& d = *definicao_;
    Grade& g = *grdconsulta_;
    const bool primeiras = parte == Parte::Primeiras, restante = parte == Parte::Restante;
    // Shown first, so the grid has its laid-out width to share.
    g.show();
    if (layout())
        layout()->activate();
    // Merged headings first: the columns under one are fitted together to it.
    if (d.mesclaCabecalhoDesde >= 0) {
        g.setMesclaCabecalho(0, d.mesclaCabecalhoDesde);
        if (grdConsultaT_ && d.totais.linhas && !primeiras)
            grdConsultaT_->setMesclaCabecalho(0, d.mesclaCabecalhoDesde);
    }
    if (d.cabecalhoEmPares.first >= 0)
        g.setCabecalhoEmPares(0, d.cabecalhoEmPares.first, d.cabecalhoEmPares.second);
    // Every column fitted to its rows as drawn, those of one width together; the elastic one
    // takes the free width.
    Grade* t = d.totais.linhas && !primeiras ? grdConsultaT_ : nullptr;
    if (!d.larguraComum.isEmpty() && !primeiras) {
        AjustaColunas(g);
        IgualaColunas(d, g, t);
    }
    int elastica = d.colunaElastica.isEmpty() ? -1 : colunaDe(d.colunaElastica);
    // The column of long texts takes the width, if there is one (chosen on every row, so a
    // reading in steps ends as a whole one); it keeps its texts whole, the grid scrolls instead.
    const bool padrao = elastica < 0 && !primeiras;
    if (padrao) {
        AjustaColunas(g);
        elastica = ElasticaPadrao(g);
    }
    if (t) {
        t->show();
        AjustaColunas(*t);
        if (!d.totais.larguras) {
            // The totals under their columns: each column as wide as the wider of the two.
            AjustaColunas(g);
            IgualaLarguras(g, *t, std::min(g.colunas(), t->colunas()));
        }
    }
    const int antes = elastica >= 0 ? g.largura(elastica) : 0;
    AjustaColunas(g, elastica);
    if (!primeiras)
        DaEspacoAosTextos(g, elastica, this, t);
    if ((d.elasticaInteira || padrao) && elastica >= 0) {
        const int texto = g.twipsDePixels(g.pixelsColuna(elastica));
        if (texto > g.largura(elastica))
            g.setLargura(elastica, texto);
    }
    if (d.ordemMantida && ordens_[0].coluna >= 0)
        g.ordena(ordens_[0].coluna, ordens_[0].descendente, ordens_[0].porValor);
    if (d.totais.larguras && grdConsultaT_ && !primeiras) {
        d.totais.larguras(g, *grdConsultaT_);
        // The screen's own widths may need more than the grid shows: the window widens.
        DaEspacoAosTextos(g, -1, this, nullptr, false);
    } else if (t && elastica >= 0 && elastica < t->colunas())
        t->setLargura(elastica, g.largura(elastica));
    else if (!t && !d.segunda.sql && grdConsultaT_ && !primeiras && elastica >= 0 && elastica < grdConsultaT_->colunas() &&
             grdConsultaT_->largura(elastica) == antes)
        // Totals the screen laid under the result grid's columns follow the elastic one.
        grdConsultaT_->setLargura(elastica, g.largura(elastica));
    if (!d.larguraComum.isEmpty() && !primeiras)
        IgualaColunas(d, g, t);
    if (t) {
        AbreDeclarada(*t, d.colunasFixas, d.colunaInicial, LinhasCabecalho(d.totais.colunas), !restante);
        TitulosSoQuandoHa(*t);
    }
    if (!restante)
        AbreDeclarada(g, d.colunasFixas, d.colunaInicial, LinhasCabecalho(titulados(d.colunas)));
    // A totals grid is as high as its rows; the result grid takes the rest, and the window the
    // workspace's height below it when the rows need more than the grid shows.
    if (grdConsultaT_ && (d.totais.linhas || d.totais.preenche) && !primeiras)
        AlturaDasLinhas(*grdConsultaT_);
    if (!restante)
        DaAlturaAsLinhas(g, this);
    if (QLineEdit* e = caixa(d.focoAposConsulta); e && !restante)
        e->setFocus();
}

} // namespace qor
