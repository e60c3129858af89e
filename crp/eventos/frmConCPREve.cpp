#include "crp/eventos/frmConCPREve.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/modAuxiliar.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace crp;

namespace {

const QString kMascaraData = QStringLiteral("00/00/0000;_");
const QString kMsgDataInvalida = QStringLiteral("Data inválida, formato incorreto.");

QString Digitos(const QString& t)
{
    QString r;
    for (const QChar ch : t)
        if (ch.isDigit())
            r += ch;
    return r;
}

// A date box's value "DDMMYYYY" as a date (a six-digit year widened); invalid when none.
QDate DataDaCaixa(const QLineEdit* e)
{
    QString d = Digitos(e->text());
    ExpandeAnoData(d);
    return d.size() == 8 ? QDate::fromString(d, QStringLiteral("ddMMyyyy")) : QDate();
}

QString Sql(const QLineEdit* e)
{
    const QDate d = DataDaCaixa(e);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

} // namespace

frmConCPREve::frmConCPREve(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmConCPREve"), QStringLiteral("Consulta Eventos do MRP"), pai)
{
    resize(1180, 640);
    auto texto = [this](const char* nome, int largura, const QString& inicial = QString()) {
        auto* e = new QLineEdit(inicial, this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(largura);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QString(std::max(largura, 2) + 1, QLatin1Char('W'))));
        e->installEventFilter(this);
        return e;
    };
    auto data = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(kMascaraData);
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        e->installEventFilter(this);
        return e;
    };
    QGridLayout* g = filtros();
    int linha = 0;
    auto par = [&](const QString& rotulo, QLineEdit* a, QLineEdit* b) {
        auto* l = new QLabel(rotulo, this);
        l->setBuddy(a);
        g->addWidget(l, linha, 0);
        g->addWidget(a, linha, 1, Qt::AlignLeft);
        g->addWidget(b, linha, 2, Qt::AlignLeft);
        ++linha;
    };
    txtAplicacaoInicial_ = texto("txtAplicacaoInicial", 15);
    txtAplicacaoFinal_ = texto("txtAplicacaoFinal", 15, QString(15, QLatin1Char('Z')));
    txtProdutoInicial_ = texto("txtProdutoInicial", 16);
    txtProdutoFinal_ = texto("txtProdutoFinal", 16, QString(16, QLatin1Char('Z')));
    txtProcedenciaInicial_ = texto("txtProcedenciaInicial", 1);
    txtProcedenciaFinal_ = texto("txtProcedenciaFinal", 1, QStringLiteral("Z"));
    par(QStringLiteral("Aplicação"), txtAplicacaoInicial_, txtAplicacaoFinal_);
    par(QStringLiteral("Produto"), txtProdutoInicial_, txtProdutoFinal_);
    par(QStringLiteral("Procedência Evento"), txtProcedenciaInicial_, txtProcedenciaFinal_);
    QLineEdit* entregaIni = data("txtEntregaInicial");
    QLineEdit* entregaFim = data("txtEntregaFinal");
    QLineEdit* dataIni = data("txtDataInicial");
    QLineEdit* dataFim = data("txtDataFinal");
    QLineEdit* necIni = data("txtNecessidadeInicial");
    QLineEdit* necFim = data("txtNecessidadeFinal");
    par(QStringLiteral("Entrega"), entregaIni, entregaFim);
    par(QStringLiteral("Início"), dataIni, dataFim);
    par(QStringLiteral("Necessidade"), necIni, necFim);
    datas_ = {{entregaIni, entregaFim, kMsgDataFinalMenorMinuscula, dataIni},
              {dataIni, dataFim, kMsgDataFinalMenorMaiuscula, necIni},
              {necIni, necFim, kMsgDataFinalMenorMinuscula, nullptr}};

    // Event kinds, and the totals beside the filters.
    auto* eventos = new QGroupBox(QStringLiteral("Eventos"), this);
    auto* le = new QHBoxLayout(eventos);
    const char* nomes[2] = {"chkTipoRec0", "chkTipoRec1"};
    const QString legendas[2] = {QStringLiteral("Planejados"), QStringLiteral("Firmes")};
    for (int i = 0; i < 2; ++i) {
        chkTipoRec_[i] = new QCheckBox(legendas[i], eventos);
        chkTipoRec_[i]->setObjectName(QString::fromLatin1(nomes[i]));
        chkTipoRec_[i]->setChecked(true);
        chkTipoRec_[i]->installEventFilter(this);
        le->addWidget(chkTipoRec_[i]);
        connect(chkTipoRec_[i], &QCheckBox::clicked, this, &frmConCPREve::chkTipoRec_Click);
    }
    g->addWidget(eventos, 0, 4, 2, 3);
    const char* nomesTotais[4] = {"txtTotalEvP", "txtTotalEvF", "txtTotalProd", "txtTotalComp"};
    const QString rotulos[4] = {QStringLiteral("Planejados"), QStringLiteral("Firmes"), QStringLiteral("Produtos"),
                                QStringLiteral("Componentes")};
    for (int i = 0; i < 4; ++i) {
        totais_[i] = new QLineEdit(QStringLiteral("0"), this);
        totais_[i]->setObjectName(QString::fromLatin1(nomesTotais[i]));
        totais_[i]->setReadOnly(true);
        totais_[i]->setFocusPolicy(Qt::NoFocus);
        totais_[i]->setAlignment(Qt::AlignRight);
        totais_[i]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("999.999.9999")));
    }
    g->addWidget(new QLabel(QStringLiteral("Eventos"), this), 3, 4);
    g->addWidget(new QLabel(QStringLiteral("Cod. de Itens"), this), 4, 4);
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(rotulos[i], this), 3 + i / 2, 5 + (i % 2) * 2, Qt::AlignRight);
        g->addWidget(totais_[i], 3 + i / 2, 6 + (i % 2) * 2, Qt::AlignLeft);
    }
    g->setColumnStretch(3, 1);
    g->setColumnStretch(9, 2);

    // Fields in tab order with their hints and Enter checks.
    campo(txtAplicacaoInicial_, QStringLiteral("Informe a Aplicação inicial. F2 - Consulta Aplicações."));
    campo(txtAplicacaoFinal_, QStringLiteral("Informe a Aplicação final. F2 - Consulta Aplicações."));
    campo(txtProdutoInicial_, QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens em Eventos do MRP. F3 - Consulta Itens"));
    campo(txtProdutoFinal_, QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens em Eventos do MRP. F3 - Consulta Itens"));
    campo(txtProcedenciaInicial_, QStringLiteral("Informe o código de Procedência do Evento inicial, F2- Consulta códigos de Procedência."));
    campo(txtProcedenciaFinal_, QStringLiteral("Informe o código de Procedência do Evento final, F2- Consulta códigos de Procedência."));
    const QString dicas[3][2] = {
        {QStringLiteral("Informe a data de entrega inicial. F2 - Consulta Calendário."),
         QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário.")},
        {QStringLiteral("Informe a data de início inicial. F2 - Consulta Calendário."),
         QStringLiteral("Informe a data de início final. F2 - Consulta Calendário.")},
        {QStringLiteral("Informe a data de necessidade inicial. F2 - Consulta Calendário."),
         QStringLiteral("Informe a data de necessidade final. F2 - Consulta Calendário.")}};
    for (int i = 0; i < datas_.size(); ++i) {
        campo(datas_[i].inicial, dicas[i][0], [this, i] { return checaInicial(datas_[i]); });
        campo(datas_[i].final_, dicas[i][1], [this, i] { return checaFinal(datas_[i]); });
    }
    for (QCheckBox* chk : chkTipoRec_)
        campo(chk, QStringLiteral("Selecione a opção a consultar"), [this] {
            if (emValidacao())
                return checaTipos();
            chkTipoRec_Click();
            return false; // Enter stays on the box
        });

    // F2 and F3 sources.
    for (QLineEdit* e : {txtAplicacaoInicial_, txtAplicacaoFinal_})
        LigaListaSelecao(ctx(), e, QStringLiteral("Selecione uma Aplicação"), [this] {
            return QStringLiteral("SELECT DISTINCT AEVEN_APLICACAO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM PLNAEVEN, GRLAAPLC "
                                  " WHERE PLNAEVEN.AEVEN_EMPRESA   = ") +
                   SqlTexto(ctx().gEmpresa) + QStringLiteral("   AND  PLNAEVEN.AEVEN_UNIDADE   = ") +
                   SqlTexto(ctx().gUnidade) + QStringLiteral("   AND  PLNAEVEN.AEVEN_APLICACAO = AAPLC_CODIGO ORDER BY 1 ");
        });
    for (QLineEdit* e : {txtProdutoInicial_, txtProdutoFinal_}) {
        LigaListaSelecao(ctx(), e, QStringLiteral("Selecione um Código de Item "), [this] {
            return QStringLiteral("SELECT DISTINCT AEVEN_PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME FROM PLNAEVEN, ENGAITCD "
                                  " WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
                   SqlTexto(ctx().gEmpresa) + QStringLiteral("   AND  PLNAEVEN.AEVEN_UNIDADE = ") +
                   SqlTexto(ctx().gUnidade) + QStringLiteral("   AND  PLNAEVEN.AEVEN_PRODUTO = AITCD_COD_ITEM ORDER BY 1 ");
        });
        LigaBuscaItem(ctx(), this, e);
    }
    for (QLineEdit* e : {txtProcedenciaInicial_, txtProcedenciaFinal_})
        LigaListaSelecao(ctx(), e, QStringLiteral("Selecione uma Procedência"), [] {
            return QStringLiteral("SELECT APROC_CODIGO AS CODIGO, APROC_DESCRICAO AS NOME FROM GRLAPROC ORDER BY 1 ");
        });
    for (const ParDatas& p : datas_)
        for (QLineEdit* e : {p.inicial, p.final_})
            LigaCalendario(ctx(), e);

    grdconsulta()->setToolTip(QStringLiteral(
        "Selecione o Produto ou o Componente para detalhamento. Selecione a coluna para ordenação. F2-Copia seleção"));
    connect(grdconsulta(), &Grade::cliqueCabecalho, this, &frmConCPREve::grdconsulta_Click);
    setMinimoLinhasExportacao(2);
    // The report comes with its own issue: "&Imprimir" stays off; "&Gera Arq." only over events.
    cmdImprimir()->setEnabled(false);
    cmdImprimir()->installEventFilter(this);
    cmdGeraArq()->installEventFilter(this);
}

QLineEdit* frmConCPREve::caixa(const char* nome) const { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }

void frmConCPREve::zeraTotais()
{
    for (QLineEdit* t : totais_)
        t->setText(QStringLiteral("0"));
}

void frmConCPREve::limpaFiltros()
{
    txtAplicacaoInicial_->clear();
    txtAplicacaoFinal_->setText(QString(15, QLatin1Char('Z')));
    txtProdutoInicial_->clear();
    txtProdutoFinal_->setText(QString(16, QLatin1Char('Z')));
    txtProcedenciaInicial_->clear();
    txtProcedenciaFinal_->setText(QStringLiteral("Z"));
    for (const ParDatas& p : datas_) {
        p.inicial->clear();
        p.final_->clear();
    }
    // Ticked again without a query.
    for (QCheckBox* chk : chkTipoRec_)
        chk->setChecked(true);
    zeraTotais();
    listou_ = false;
}

bool frmConCPREve::checaInicial(const ParDatas& p)
{
    if (!Digitos(p.inicial->text()).isEmpty()) {
        const QDate d = DataDaCaixa(p.inicial);
        if (!d.isValid()) {
            plat::MsgBox(kMsgDataInvalida, plat::Botoes::Ok, plat::Icone::Exclamacao);
            p.inicial->setFocus();
            return false;
        }
        p.inicial->setText(d.toString(QStringLiteral("ddMMyyyy")));
    }
    return true; // Enter goes on to the final box

}

bool frmConCPREve::checaFinal(const ParDatas& p)
{
    if (!Digitos(p.final_->text()).isEmpty()) {
        const QDate d = DataDaCaixa(p.final_);
        if (!d.isValid()) {
            plat::MsgBox(kMsgDataInvalida, plat::Botoes::Ok, plat::Icone::Exclamacao);
            p.final_->setFocus();
            return false;
        }
        p.final_->setText(d.toString(QStringLiteral("ddMMyyyy")));
        if (!Digitos(p.inicial->text()).isEmpty()) {
            if (!checaInicial(p))
                return false;
            if (d < DataDaCaixa(p.inicial)) {
                plat::MsgBox(p.mensagem, plat::Botoes::Ok, plat::Icone::Exclamacao);
                p.final_->setFocus();
                return false;
            }
        }
    }
    if (emValidacao())
        return true;
    QWidget* proximo = p.proximo;
    if (!proximo)
        proximo = cmdConsultar()->isEnabled() ? static_cast<QWidget*>(cmdConsultar()) : cmdFim();
    proximo->setFocus();
    return false;
}

bool frmConCPREve::checaTipos()
{
    if (chkTipoRec_[0]->isChecked() || chkTipoRec_[1]->isChecked())
        return true;
    plat::MsgBox(kMsgUmaOpcao, plat::Botoes::Ok, plat::Icone::Exclamacao);
    chkTipoRec_[0]->setFocus();
    return false;
}

void frmConCPREve::chkTipoRec_Click()
{
    if (!checaTipos())
        return;
    // A result on the screen follows the new kinds at once.
    if (!emValidacao() && listou_ && cmdConsultar()->isEnabled())
        cmdConsultar_Click();
}

bool frmConCPREve::ValidaParametros()
{
    auto normaliza = [](QLineEdit* e, int largura) {
        QString t = e->text();
        TiraApostrofo(t);
        e->setText(Pad(t, largura));
    };
    normaliza(txtAplicacaoInicial_, 15);
    normaliza(txtAplicacaoFinal_, 15);
    normaliza(txtProdutoInicial_, 16);
    normaliza(txtProdutoFinal_, 16);
    normaliza(txtProcedenciaInicial_, 1);
    normaliza(txtProcedenciaFinal_, 1);
    struct Faixa {
        QLineEdit* ini;
        QLineEdit* fim;
        const QString& msg;
        QLineEdit* foco;
    };
    for (const Faixa& f : {Faixa{txtAplicacaoInicial_, txtAplicacaoFinal_, kMsgAplicacaoInicialMaior, txtAplicacaoFinal_},
                           Faixa{txtProdutoInicial_, txtProdutoFinal_, kMsgItemInicialMaior, txtProdutoFinal_},
                           Faixa{txtProcedenciaInicial_, txtProcedenciaFinal_, kMsgProcedenciaInicialMaior,
                                 txtProcedenciaInicial_}})
        if (f.ini->text() > f.fim->text()) {
            plat::MsgBox(f.msg, plat::Botoes::Ok, plat::Icone::Exclamacao);
            f.foco->setFocus();
            return false;
        }
    // The date checks and the kinds, as their Enter handling in validation mode.
    return validaCampos();
}

FiltrosEventos frmConCPREve::filtrosEventos() const
{
    FiltrosEventos f;
    f.aplicacaoIni = Pad(txtAplicacaoInicial_->text(), 15);
    f.aplicacaoFim = Pad(txtAplicacaoFinal_->text(), 15);
    f.produtoIni = Pad(txtProdutoInicial_->text(), 16);
    f.produtoFim = Pad(txtProdutoFinal_->text(), 16);
    f.procedenciaIni = Pad(txtProcedenciaInicial_->text(), 1);
    f.procedenciaFim = Pad(txtProcedenciaFinal_->text(), 1);
    f.entregaIni = Sql(datas_[0].inicial);
    f.entregaFim = Sql(datas_[0].final_);
    f.inicioIni = Sql(datas_[1].inicial);
    f.inicioFim = Sql(datas_[1].final_);
    f.necessidadeIni = Sql(datas_[2].inicial);
    f.necessidadeFim = Sql(datas_[2].final_);
    f.planejados = chkTipoRec_[0]->isChecked();
    f.firmes = chkTipoRec_[1]->isChecked();
    return f;
}

void frmConCPREve::executaConsulta()
{
    zeraTotais();
    listou_ = false;
    Grade& g = *grdconsulta();
    const ResultadoEventos r = ConsultaEventos(ctx(), filtrosEventos(), g.limiteLinhas() - 1);
    const QVector<QStringList> linhas = GradeEventos(r);
    // Headings: every column at width 0; the visible ones widen to their texts, the date
    // columns to "99/99/9999"; the sort and hand-over keys (19 to 25) stay hidden.
    static const int alinhamentos[19] = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda,
                                         AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda,
                                         AlinEsquerda, AlinDireita,  AlinDireita,  AlinDireita,  AlinCentro,
                                         AlinCentro,   AlinCentro,   AlinDireita,  AlinDireita};
    g.setEnabled(false);
    g.hide();
    g.setLinhas(1);
    g.setColunasFixas(0);
    g.setColunas(kColunasEventos);
    g.limpaTextos();
    OcultaColunas(g, kColunasEventos);
    for (int c = 0; c < 19; ++c) {
        const int al = c == 3 ? AlinCentro : alinhamentos[c];
        AjustaCelula(g, 0, c, al, linhas[0][c]);
        g.setTexto(0, c, linhas[0][c]);
        g.setAlinhamentoColuna(c, alinhamentos[c]);
    }
    for (int c : {3, 14, 15, 16})
        AjustaCelula(g, 0, c, c == 3 ? AlinCentro : AlinCentro, QStringLiteral("99/99/9999"));
    for (int i = 1; i < linhas.size(); ++i) {
        g.adicionaLinha(linhas[i]);
        const int l = g.linhas() - 1;
        for (int c = 0; c < 19; ++c)
            if (c != 3 && (c < 14 || c > 16))
                AjustaCelula(g, l, c, alinhamentos[c], linhas[i][c]);
    }
    listou_ = !r.linhas.isEmpty();
    txtTotalEvP()->setText(FormataTotal(r.planejados));
    txtTotalEvF()->setText(FormataTotal(r.firmes));
    txtTotalProd()->setText(FormataTotal(r.produtos));
    txtTotalComp()->setText(FormataTotal(r.componentes));
    if (g.linhas() > 1) {
        g.setLinhasFixas(1);
        g.setColunasFixas(2);
        g.setCelulaAtual(1, 0);
        g.setEnabled(true);
        g.show();
        g.setFocus();
    }
    if (r.excedeu)
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
}

void frmConCPREve::grdconsulta_Click(int coluna)
{
    Grade& g = *grdconsulta();
    const ChaveOrdem k = ChaveOrdenacao(coluna);
    if (k.coluna < 0 || g.linhas() <= 2)
        return;
    g.ordena(k.coluna, OrdemDescendente(k, alternaOrdem_));
    alternaOrdem_ = !alternaOrdem_;
}

bool frmConCPREve::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) {
        if (o == cmdImprimir() && cmdImprimir()->isEnabled())
            cmdImprimir()->setEnabled(false);
        else if (o == cmdGeraArq() && cmdGeraArq()->isEnabled() && !listou_)
            cmdGeraArq()->setEnabled(false);
    } else if (e->type() == QEvent::FocusOut) {
        for (const ParDatas& p : datas_)
            for (QLineEdit* d : {p.inicial, p.final_})
                if (o == d) {
                    QString t = Digitos(d->text());
                    if (t.size() == 6) {
                        ExpandeAnoData(t);
                        d->setText(t);
                    }
                }
    } else if (e->type() == QEvent::FocusIn) {
        // A kind box that gets the focus while "&Consultar" is off hands it to the form.
        for (QCheckBox* chk : chkTipoRec_)
            if (o == chk && !cmdConsultar()->isEnabled()) {
                setFocus();
                break;
            }
    }
    return FormConsulta::eventFilter(o, e);
}

} // namespace qor
