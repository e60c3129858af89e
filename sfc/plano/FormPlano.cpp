#include "sfc/plano/FormPlano.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kTipoRec0 = u"chkTipoRec0"_s;
const QString kTipoRec1 = u"chkTipoRec1"_s;
const QString kTipoRec2 = u"chkTipoRec2"_s;
const QString kRotuloData = u"lblData"_s;

const QString kDataIni = u"txtDataInicial"_s;
const QString kDataFim = u"txtDataFinal"_s;
const QString kSubIni = u"txtSubCentroInicial"_s;
const QString kSubFim = u"txtSubCentroFinal"_s;

QString DicaData(bool inicio, bool inicial)
{
    return u"Data de %1 da OP %2. F2 - Consulta Calendário."_s
        .arg(inicio ? u"início"_s : u"necessidade"_s,
             inicial ? u"inicial"_s : u"final"_s);
}

FonteConsulta Subcentros()
{
    return Fonte::lista(u"Selecione um Subcentro"_s, [](Contexto& c) { return SqlSubcentrosComSequencia(c); });
}

} // namespace

FormPlano::FormPlano(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : FormConsulta(c, nome, titulo, pai)
{
}

// Steps: the period frame and its options, the shared filters in front of the screen's own, the
// declaration, the option fields, the filter rows right of the period frame and the status
// group right of them, the tab order, the page-break box, the opening focus.
void FormPlano::declaraPlano(DefinicaoConsulta d, OpcoesPlano o)
{
    opcoes_ = o;
    // The period options. The window's round of Tab starts with what is made first: the options
    // come before the filter boxes unless the window opens in its start date.
    QGroupBox* periodo = o.semPeriodo ? nullptr : new QGroupBox(u"Período"_s, this);
    if (periodo)
        periodo->setObjectName(u"frmData"_s);
    if (periodo && !o.inicioAoAbrir)
        criaOpcoesData(periodo);
    // The plan opens with neither date chosen (the need dates apply until one is).
    if (periodo && !o.inicioAoAbrir)
        periodo->setProperty(kSemEscolhaAoAbrir, true);
    d.filtros = filtrosComuns() + d.filtros;
    d.grupos.prepend(GrupoStatusPlano());
    declara(std::move(d));
    if (periodo && o.inicioAoAbrir)
        criaOpcoesData(periodo);
    guardaControles();
    if (periodo) {
        declaraOpcoesData();
        poeAoLadoDoPeriodo(periodo);
    }
    poeStatusADireita();
    ordenaTabulacao();
    if (o.quebraPorSubcentro)
        criaQuebraPorSubcentro();
    focaAoDeclarar();
}

void FormPlano::criaOpcoesData(QGroupBox* periodo)
{
    const QString rotulos[2] = {u"Início"_s, u"Necessidade"_s};
    auto* lp = new QVBoxLayout(periodo);
    for (int i = 0; i < 2; ++i) {
        optData_[i] = new QRadioButton(rotulos[i], periodo);
        optData_[i]->setObjectName(u"OptData%1"_s.arg(i));
        lp->addWidget(optData_[i]);
        connect(optData_[i], &QRadioButton::clicked, this, [this, i] { OptData_Click(i); });
    }
}

QVector<FiltroConsulta> FormPlano::filtrosComuns()
{
    const OpcoesPlano& o = opcoes_;
    const QString dicaSub =
        u"Código do Subcentro %1. F2 - Consulta Subcentros com seqüência de produção cadastrada."_s;
    QVector<FiltroConsulta> comuns = {
        FiltroConsulta::data(kDataIni, u"Data"_s,
                             o.dicaDataInicial.isEmpty() ? DicaData(o.inicioAoAbrir, true) : o.dicaDataInicial)
            .objetoRotulo(kRotuloData)
            .f2(Fonte::calendario())
            .conferida([this](FormConsulta&) { return confereDataInicial(); }),
        FiltroConsulta::data(kDataFim, {}, o.dicaDataFinal.isEmpty() ? DicaData(o.inicioAoAbrir, false) : o.dicaDataFinal)
            .f2(Fonte::calendario())
            .conferida([this](FormConsulta&) { return confereDataFinal(); }),
    };
    // The subcentre range (normalised and in order when the filters are checked); Enter in
    // its last box goes to "&Consultar".
    comuns += FaixaDeCodigos({kSubIni, kSubFim, u"Subcentro"_s, kLargSubcentro,
                              dicaSub.arg(u"inicial"_s), dicaSub.arg(u"final"_s),
                              kMsgSubcentroFinalMenor, false, Subcentros(), {}});
    comuns.last().focoAposEnter(u"cmdConsultar"_s);
    return comuns;
}

void FormPlano::guardaControles()
{
    for (int i = 0; i < 3; ++i)
        chkTipoRec_[i] = qobject_cast<QCheckBox*>(marca(u"chkTipoRec%1"_s.arg(i)));
    txtDataInicial_ = caixa(kDataIni);
    txtDataFinal_ = caixa(kDataFim);
    txtSubCentroInicial_ = caixa(kSubIni);
    txtSubCentroFinal_ = caixa(kSubFim);
    lblData_ = findChild<QLabel*>(kRotuloData);
}

void FormPlano::declaraOpcoesData()
{
    const QString dicas[2] = {u"Informação será selecionada pela data de início da informada na OP."_s,
                              u"Informação será selecionada pela data de necessidade informada na OP."_s};
    for (int i = 0; i < 2; ++i)
        campo(optData_[i], dicas[i], [this, i] {
            if (!emValidacao()) {
                optData_[i]->setChecked(true);
                OptData_Click(i);
            }
            return emValidacao();
        });
}

void FormPlano::poeAoLadoDoPeriodo(QGroupBox* periodo)
{
    QGridLayout* g = filtros();
    const int linhas = std::max(1, g->rowCount());
    g->addWidget(periodo, 0, 0, linhas, 1);
    // The declared rows move one column to the right of the period frame (a row of boxes and
    // the place it keeps in its column with them).
    QList<std::tuple<QWidget*, int, int>> itens;
    QList<std::tuple<QLayoutItem*, int, int, int>> outros;
    for (int i = g->count() - 1; i >= 0; --i) {
        QLayoutItem* it = g->itemAt(i);
        if (it->widget() == periodo)
            continue;
        int r = 0, col = 0, rs = 0, cs = 0;
        g->getItemPosition(i, &r, &col, &rs, &cs);
        if (!it->widget()) {
            outros.append({g->takeAt(i), r, col, cs});
            continue;
        }
        itens.append({it->widget(), r, col});
        delete g->takeAt(i);  // the item is ours once taken; the widget is re-added below
    }
    for (const auto& [w, r, col] : itens) {
        const bool rotulo = qobject_cast<QLabel*>(w) != nullptr;
        g->addWidget(w, r, col + 1, rotulo ? Qt::Alignment() : Qt::AlignLeft);
    }
    for (const auto& [it, r, col, cs] : outros) {
        if (QLayout* l = it->layout())
            g->addLayout(l, r, col + 1, 1, cs, l->alignment());
        else
            g->addItem(it, r, col + 1, 1, cs, it->alignment());
    }
}

void FormPlano::poeStatusADireita()
{
    QGridLayout* g = filtros();
    // "Status da OP" right of the filter boxes, down their rows.
    if (auto* situacao = findChild<QGroupBox*>(u"Frame1"_s); situacao && g->indexOf(situacao) >= 0) {
        int r = 0, col = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(situacao), &r, &col, &rs, &cs);
        g->removeWidget(situacao);
        g->addWidget(situacao, 0, col, std::max(1, g->rowCount()), 1, Qt::AlignTop | Qt::AlignLeft);
    }
    // The column after the last one takes the width left.
    int ultima = 0;
    for (int i = 0; i < g->count(); ++i) {
        int r = 0, col = 0, rs = 0, cs = 0;
        g->getItemPosition(i, &r, &col, &rs, &cs);
        ultima = std::max(ultima, col + cs);
    }
    for (int col = 0; col <= ultima; ++col)
        g->setColumnStretch(col, col == ultima ? 1 : 0);
}

void FormPlano::ordenaTabulacao()
{
    // Tab order: the options, the filter boxes, the status boxes, then the frame's buttons.
    QList<QWidget*> ordem = ordemPlano();
    ordem << cmdConsultar();
    for (QWidget* w : {static_cast<QWidget*>(cmdImprimir()), static_cast<QWidget*>(cmdGeraArq()),
                       static_cast<QWidget*>(cmdLimpar()), static_cast<QWidget*>(cmdFim()),
                       static_cast<QWidget*>(grdconsulta())})
        ordem << w;
    // Opening in the start date: the period options close the round of Tab (Shift+Tab from the
    // start date reaches them), so the window's first field is the one that has the focus.
    if (opcoes_.inicioAoAbrir && optData_[0])
        ordem << ordem.takeFirst() << ordem.takeFirst();
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

void FormPlano::criaQuebraPorSubcentro()
{
    chkRelatorio_ = new QCheckBox(u"Quebra de pagina por Subcentro"_s, this);
    chkRelatorio_->setObjectName(u"chkRelatorio"_s);
    chkRelatorio_->setEnabled(false);
    botoes()->insertWidget(botoes()->indexOf(cmdGeraArq()) + 1, chkRelatorio_);
    setTabOrder(cmdGeraArq(), chkRelatorio_);
    setTabOrder(chkRelatorio_, cmdLimpar());
}

void FormPlano::focaAoDeclarar()
{
    const OpcoesPlano& o = opcoes_;
    definePrimeiroFiltro(o.inicioAoAbrir || o.semPeriodo ? static_cast<QWidget*>(txtDataInicial_) : optData_[0]);
    if (o.semPeriodo) {
        if (lblData_)
            lblData_->setText(o.rotuloInicio);
        txtDataInicial_->setFocus();
    } else if (o.inicioAoAbrir) {
        optData_[0]->setChecked(true);
        atualizaRotuloData();
        txtDataInicial_->setFocus();
    } else {
        optData_[0]->setFocus();
    }
}

QList<QWidget*> FormPlano::ordemPlano() const
{
    QList<QWidget*> ordem;
    if (optData_[0])
        ordem << optData_[0] << optData_[1];
    ordem << txtDataInicial_ << txtDataFinal_ << txtSubCentroInicial_ << txtSubCentroFinal_;
    if (const DefinicaoConsulta* d = definicao())
        for (int i = 4; i < d->filtros.size(); ++i)
            ordem << caixa(d->filtros[i].nome);
    for (QCheckBox* c : chkTipoRec_)
        ordem << c;
    return ordem;
}

OpcaoData FormPlano::opcaoData() const
{
    if (opcoes_.semPeriodo)
        return OpcaoData::InicioOperacao;
    if (optData_[0]->isChecked())
        return OpcaoData::Inicio;
    if (optData_[1]->isChecked())
        return OpcaoData::Necessidade;
    return OpcaoData::Nenhuma;
}

StatusOP FormPlano::status() const
{
    return StatusDoGrupo(*this);
}

FiltroPlano FormPlano::filtroPlano() const
{
    FiltroPlano f;
    f.opcao = opcaoData();
    f.dataInicial = DataSql(DigitosData(txtDataInicial_));
    f.dataFinal = DataSql(DigitosData(txtDataFinal_));
    f.subcentroInicial = SubcentroFaixa(txtSubCentroInicial_->text());
    f.subcentroFinal = SubcentroFaixa(txtSubCentroFinal_->text());
    f.status = status();
    return f;
}

void FormPlano::atualizaRotuloData()
{
    if (opcoes_.semPeriodo)
        return;
    const OpcaoData o = opcaoData();
    if (lblData_)
        lblData_->setText(o == OpcaoData::Inicio        ? opcoes_.rotuloInicio
                          : o == OpcaoData::Necessidade ? u"Necessidade"_s
                                                        : u"Data"_s);
    const bool inicio = o == OpcaoData::Inicio;
    if (opcoes_.dicaDataInicial.isEmpty())
        defineDica(txtDataInicial_, DicaData(inicio, true));
    if (opcoes_.dicaDataFinal.isEmpty())
        defineDica(txtDataFinal_, DicaData(inicio, false));
}

void FormPlano::OptData_Click(int i)
{
    optData_[i]->setChecked(true);
    atualizaRotuloData();
    if (validando_)
        return;
    if (resultadoNaTela())
        cmdConsultar_Click();
    else
        txtDataInicial_->setFocus();
}

Conferencia FormPlano::confereDataInicial()
{
    if (opcoes_.datasObrigatorias && DigitosData(txtDataInicial_).isEmpty())
        return Recusa{kMsgDataInvalidaFormato, txtDataInicial_};
    return ConfereData(txtDataInicial_);
}

Conferencia FormPlano::confereDataFinal()
{
    if (opcoes_.datasObrigatorias && DigitosData(txtDataFinal_).isEmpty())
        return Recusa{kMsgDataInvalidaFormato, txtDataFinal_};
    if (Conferencia r = ConfereData(txtDataFinal_))
        return r;
    const QString fim = DigitosData(txtDataFinal_);
    if (!fim.isEmpty() && (opcoes_.datasObrigatorias || !DigitosData(txtDataInicial_).isEmpty())) {
        if (Conferencia r = confereDataInicial())
            return r;
        if (opcoes_.mesmoAno && DataSql(fim).left(4) != DataSql(DigitosData(txtDataInicial_)).left(4))
            return Recusa{u"Ano da data final deve ser igual ao ano da data inicial"_s, txtDataFinal_};
        if (DataSql(fim) < DataSql(DigitosData(txtDataInicial_)))
            return Recusa{kMsgDataFinalMenorPlano, txtDataFinal_};
    }
    return {};
}

bool FormPlano::validaFiltros()
{
    // Every field in declaration order: the dates, the subcentre range, the status boxes.
    validando_ = true;
    bool ok = validaCampos();
    validando_ = false;
    if (ok && definicao() && definicao()->validaFiltros)
        ok = definicao()->validaFiltros(*this);
    return ok;
}

void FormPlano::executaConsulta()
{
    if (!chkRelatorio_) {
        FormConsulta::executaConsulta();
        return;
    }
    chkRelatorio_->setEnabled(false);
    try {
        FormConsulta::executaConsulta();
    } catch (const plat::Erro& e) {
        chkRelatorio_->setEnabled(e.numero() == plat::ErroCapacidade);
        throw;
    }
    chkRelatorio_->setEnabled(listou());
}

void FormPlano::imprimePlano(std::function<void(Relatorio&)> cabecalho, const std::function<void(Relatorio&, bool)>& corpo)
{
    const bool impresso = imprimeRelatorio(plat::Paisagem, std::move(cabecalho), [&](Relatorio& r) {
        if (chkRelatorio_)
            chkRelatorio_->setEnabled(false);
        corpo(r, chkRelatorio_ && chkRelatorio_->isChecked());
    });
    if (impresso && chkRelatorio_)
        chkRelatorio_->setEnabled(true);
}

void FormPlano::limpaFiltros()
{
    if (chkRelatorio_) {
        chkRelatorio_->setChecked(false);
        chkRelatorio_->setEnabled(false);
    }
    FormConsulta::limpaFiltros();
    validando_ = true;
    if (optData_[0]) {
        optData_[0]->setChecked(true);
        OptData_Click(0);
    }
    validando_ = false;
}

GrupoConsulta GrupoStatusPlano()
{
    return GrupoConsulta::marcas(u"Frame1"_s, u"Status da OP"_s,
                                 {{kTipoRec0, u"Abertas"_s, true},
                                  {kTipoRec1, u"Em Processo"_s, true},
                                  {kTipoRec2, u"Encerradas"_s, false}},
                                 u"Informe o(s) status da Op a consultar"_s)
        .aoMenosUma(kMsgUmStatus);
}

StatusOP StatusDoGrupo(const FormConsulta& f)
{
    return {f.marcado(kTipoRec0), f.marcado(kTipoRec1),
            f.marcado(kTipoRec2)};
}

namespace {

// The pixels a label needs on at most two lines, broken at one of its blanks.
int PixelsEmDuasLinhas(const Grade& t, int linha, const QString& texto, bool negrito)
{
    const QString x = texto.trimmed();
    int menor = t.pixelsTexto(linha, x, negrito);
    for (qsizetype i = x.indexOf(QLatin1Char(' ')); i > 0; i = x.indexOf(QLatin1Char(' '), i + 1))
        menor = std::min(menor, std::max(t.pixelsTexto(linha, x.left(i).trimmed(), negrito),
                                          t.pixelsTexto(linha, x.mid(i + 1).trimmed(), negrito)));
    return menor;
}

// Whether the rows of a totals column hold only labels (no number) that show whole on two lines
// in `twips`, under a heading that shows whole on its line.
bool RotulosEmDuasLinhas(const Grade& t, int col, int twips)
{
    bool algum = false;
    for (int l = 0; l < t.linhas(); ++l) {
        const QString x = t.texto(l, col).trimmed();
        if (x.isEmpty())
            continue;
        if (l < t.linhasFixas()) {
            if (t.twipsDePixels(t.pixelsCelula(l, col)) > twips)
                return false;
            continue;
        }
        bool numero = false;
        NumeroDeTexto(x, &numero);
        if (numero || t.twipsDePixels(PixelsEmDuasLinhas(t, l, x, t.negrito(l, col))) > twips)
            return false;
        algum = true;
    }
    return algum;
}

// The totals under their columns: the totals grid takes the result grid's widths, the columns
// both fill as wide as the wider of the two. A column of totals labels ("Tot.Geral OPs
// Encerradas") wider than the result grid's texts above them keeps that width instead: each
// label runs on its line into the room beside it (the empty cells after it, the blank left of a
// count), or wraps onto two lines where that room is lacking (Grade::setColunaQuebrada), so the
// result grid keeps the width of its own texts and need not scroll for them.
void IgualaPlano(Grade& g, Grade& t, int colunas, const QVector<int>& comuns)
{
    QVector<int> larguraT;
    for (int col = 0; col < colunas; ++col)
        larguraT << t.largura(col);
    CopiaLarguras(g, t, colunas);
    int quebrada = -1;
    for (int col : comuns) {
        int w = std::max(g.largura(col), larguraT[col]);
        if (quebrada < 0 && larguraT[col] > g.largura(col) && g.largura(col) > 0 &&
            RotulosEmDuasLinhas(t, col, g.largura(col))) {
            w = g.largura(col);
            quebrada = col;
        }
        g.setLargura(col, w);
        t.setLargura(col, w);
    }
    t.setColunaQuebrada(quebrada);
}

// The description takes up the grid's free width (less 400 twips). Wider columns are not
// narrowed into it: its text stays whole and the grid scrolls sideways.
void DescricaoPlano(Grade& g, Grade& t, int colunas, int descricao)
{
    int soma = 0;
    for (int col = 0; col < colunas; ++col)
        soma += g.largura(col);
    const int util = g.larguraTwips() - 400;
    if (soma < util)
        g.setLargura(descricao, g.largura(descricao) + util - soma);
    t.setLargura(descricao, g.largura(descricao));
}

} // namespace

void LargurasPlano(Grade& g, Grade& t, int descricao, const QVector<int>& comuns)
{
    // The description as wide as its longest text: a fitting that gave way to the other
    // columns is undone, the grid scrolls sideways instead.
    const int texto = g.twipsDePixels(g.pixelsColuna(descricao));
    if (texto > g.largura(descricao))
        g.setLargura(descricao, texto);
    const int colunas = std::min(g.colunas(), t.colunas());
    IgualaPlano(g, t, colunas, comuns);
    DescricaoPlano(g, t, colunas, descricao);
}

LinhaCalculada CalculadaDasCelulas(const QStringList& colunas, const QStringList& celulas,
                                   const QHash<QString, int>& alinhamentos)
{
    LinhaCalculada l;
    for (int i = 0; i < colunas.size() && i < celulas.size(); ++i)
        l.celulas.insert(colunas[i], celulas[i]);
    l.alinhamentos = alinhamentos;
    return l;
}

LinhaCalculada CalculadaComTipo(const QStringList& colunas, const QStringList& celulas, int tipo,
                                const QHash<QString, int>& alinhamentos)
{
    LinhaCalculada l = CalculadaDasCelulas(colunas, celulas, alinhamentos);
    for (int i = 0; i < colunas.size() && i < celulas.size(); ++i)
        l.registro.define(colunas[i], celulas[i]);
    l.registro.define(u"Tipo"_s, tipo);
    return l;
}

QVector<ColunaConsulta> ColunasPlano(const QStringList& nomes, const QStringList& cabecalho, const QVector<int>& alinhamentos,
                                     bool totais)
{
    using K = ColunaConsulta;
    static const QStringList tituladas = {u"OP"_s, u"Quantidade"_s, u"Horas"_s,
                                          u"MOD"_s};
    QVector<ColunaConsulta> r;
    for (int i = 0; i < nomes.size(); ++i) {
        const QString& n = nomes[i];
        const QString titulo = !totais || tituladas.contains(n) ? cabecalho[i] : QString();
        r << (n == QLatin1String("Quantidade") || n == QLatin1String("Horas") ? K::numero(titulo, n)
              : n == QLatin1String("MOD")                                    ? K::numero(titulo, n, 0)
              : n.startsWith(QLatin1String("Data"))                          ? K::data(titulo, n)
                                                                             : K::texto(titulo, n, alinhamentos[i]));
    }
    return r;
}

void GradesPlano(DefinicaoConsulta& d, const QVector<LinhaCalculada>& totais, const QStringList& comuns)
{
    const auto coluna = [&d](const QString& nome) {
        for (int i = 0; i < d.colunas.size(); ++i)
            if (d.colunas[i].campo == nome)
                return i;
        return -1;
    };
    QVector<int> iguais;
    for (const QString& n : comuns)
        iguais << coluna(n);
    d.totais.linhas = [&totais](FormConsulta&) { return totais; };
    d.totais.dica = u"F2-Copia seleção"_s;
    d.totais.larguras = [iguais, descricao = coluna(u"Descricao"_s)](Grade& g, Grade& t) {
        LargurasPlano(g, t, descricao, iguais);
    };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.colunasFixas = 3;
    d.minimoExportacao = 2;
}

void TerminaGradesPlano(FormConsulta& f, int colunas, int descricao, const QVector<int>& comuns, int linhasFixas)
{
    Grade& g = *f.grdconsulta();
    Grade& t = *f.grdConsultaT();
    IgualaPlano(g, t, colunas, comuns);
    g.show();
    t.show();
    if (f.layout())
        f.layout()->activate();
    DescricaoPlano(g, t, colunas, descricao);
    for (Grade* x : {&g, &t}) {
        const int fixas = x == &g ? linhasFixas : 1;
        x->setLinhasFixas(fixas);
        x->setColunasFixas(3);
        if (x->linhas() > fixas)
            x->setCelulaAtual(fixas, 0);
        x->setEnabled(true);
        x->show();
    }
    g.setFocus();
}

} // namespace qor::sfc
