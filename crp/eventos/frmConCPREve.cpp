#include "crp/eventos/frmConCPREve.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace crp;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

FonteConsulta ListaAplicacoes()
{
    return Fonte::lista(QStringLiteral("Selecione uma Aplicação"), [](Contexto& c) -> QString {
        return L("SELECT DISTINCT AEVEN_APLICACAO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM PLNAEVEN, GRLAAPLC "
                 " WHERE PLNAEVEN.AEVEN_EMPRESA   = ") +
               SqlTexto(c.gEmpresa) + L("   AND  PLNAEVEN.AEVEN_UNIDADE   = ") + SqlTexto(c.gUnidade) +
               L("   AND  PLNAEVEN.AEVEN_APLICACAO = AAPLC_CODIGO ORDER BY 1 ");
    });
}

FonteConsulta ListaProdutos()
{
    return Fonte::lista(QStringLiteral("Selecione um Código de Item "), [](Contexto& c) -> QString {
        return L("SELECT DISTINCT AEVEN_PRODUTO AS CODIGO, AITCD_DESCRICAO AS NOME FROM PLNAEVEN, ENGAITCD "
                 " WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
               SqlTexto(c.gEmpresa) + L("   AND  PLNAEVEN.AEVEN_UNIDADE = ") + SqlTexto(c.gUnidade) +
               L("   AND  PLNAEVEN.AEVEN_PRODUTO = AITCD_COD_ITEM ORDER BY 1 ");
    });
}

FonteConsulta ListaProcedencias()
{
    return Fonte::lista(QStringLiteral("Selecione uma Procedência"), [](Contexto&) {
        return L("SELECT APROC_CODIGO AS CODIGO, APROC_DESCRICAO AS NOME FROM GRLAPROC ORDER BY 1 ");
    });
}

FonteConsulta BuscaItem()
{
    return Fonte::propria([](FormConsulta& f, QLineEdit*) {
        f.ctx().gTituloConsulta = QStringLiteral("Selecione um Código de Item");
        AbreBuscaItem(f.ctx(), &f);
    });
}

QString SemBrancosDireita(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// A calendar date of the list ("YYYYMMDD", empty when the calendar lacks the day) as
// "DD/MM/YYYY", or "//".
ColunaConsulta DataCalendario(const QString& titulo, const QString& campo, const QString& chave)
{
    return ColunaConsulta::texto(titulo, campo, AlinCentro)
        .texto([campo](const LinhaConsulta& l) { return DataEvento(l.texto(campo).trimmed()); })
        .ordenadaPor(chave);
}

} // namespace

frmConCPREve::frmConCPREve(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmConCPREve"), QStringLiteral("Consulta Eventos do MRP"), pai)
{
    resize(1010, 640);
    using F = FiltroConsulta;
    using K = ColunaConsulta;
    DefinicaoConsulta d;
    d.filtros = {
        F::texto("txtAplicacaoInicial", "Aplicação", 15, "Informe a Aplicação inicial. F2 - Consulta Aplicações.")
            .f2(ListaAplicacoes()),
        F::texto("txtAplicacaoFinal", {}, 15, "Informe a Aplicação final. F2 - Consulta Aplicações.")
            .valorInicial(QString(15, QLatin1Char('Z')))
            .f2(ListaAplicacoes()),
        F::texto("txtProdutoInicial", "Produto", 16,
                 "Informe o Código de Item inicial. F2 - Consulta Itens em Eventos do MRP. F3 - Consulta Itens")
            .f2(ListaProdutos())
            .f3(BuscaItem()),
        F::texto("txtProdutoFinal", {}, 16,
                 "Informe o Código de Item final. F2 - Consulta Itens em Eventos do MRP. F3 - Consulta Itens")
            .valorInicial(QString(16, QLatin1Char('Z')))
            .f2(ListaProdutos())
            .f3(BuscaItem()),
        F::texto("txtProcedenciaInicial", "Procedência Evento", 1,
                 "Informe o código de Procedência do Evento inicial, F2- Consulta códigos de Procedência.")
            .f2(ListaProcedencias()),
        F::texto("txtProcedenciaFinal", {}, 1,
                 "Informe o código de Procedência do Evento final, F2- Consulta códigos de Procedência.")
            .valorInicial(QStringLiteral("Z"))
            .f2(ListaProcedencias()),
        F::data("txtEntregaInicial", "Entrega", "Informe a data de entrega inicial. F2 - Consulta Calendário.")
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) { return checaInicial("txtEntregaInicial"); }),
        F::data("txtEntregaFinal", {}, "Informe a data de entrega final. F2 - Consulta Calendário.")
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) {
                return checaFinal("txtEntregaInicial", "txtEntregaFinal", kMsgDataFinalMenorMinuscula, "txtDataInicial");
            }),
        F::data("txtDataInicial", "Início", "Informe a data de início inicial. F2 - Consulta Calendário.")
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) { return checaInicial("txtDataInicial"); }),
        F::data("txtDataFinal", {}, "Informe a data de início final. F2 - Consulta Calendário.")
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) {
                return checaFinal("txtDataInicial", "txtDataFinal", kMsgDataFinalMenorMaiuscula, "txtNecessidadeInicial");
            }),
        F::data("txtNecessidadeInicial", "Necessidade", "Informe a data de necessidade inicial. F2 - Consulta Calendário.")
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) { return checaInicial("txtNecessidadeInicial"); }),
        F::data("txtNecessidadeFinal", {}, "Informe a data de necessidade final. F2 - Consulta Calendário.")
            .f2(Fonte::calendario())
            .valida([this](FormConsulta&) {
                return checaFinal("txtNecessidadeInicial", "txtNecessidadeFinal", kMsgDataFinalMenorMinuscula, nullptr);
            }),
    };
    d.sql = [this](Contexto& c, const ValoresFiltro&) { return SqlListaEventos(c, filtrosEventos()); };
    auto aparado = [](const char* campo) {
        const QString nome = QString::fromLatin1(campo);
        return [nome](const LinhaConsulta& l) { return SemBrancosDireita(l.texto(nome)); };
    };
    d.colunas = {
        K::texto("Aplicação", "Aplicacao").texto(aparado("Aplicacao")),
        K::texto("Cod. Produto", "Produto").texto(aparado("Produto")),
        K::texto("Produto", "DescProduto").texto([](const LinhaConsulta& l) { return l.texto("DescProduto").trimmed(); }),
        K::texto("Entrega", "Entrega")
            .texto([](const LinhaConsulta& l) { return DataEvento(l.texto("Entrega").trimmed()); })
            .ordenadaPor("EntregaOrdem"),
        K::texto("P.Eve.", "Procedencia"),
        K::texto("Evento", "Evento"),
        K::texto("ST", "Processo").texto([](const LinhaConsulta& l) {
            return l.texto("Processo").trimmed() == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("P");
        }),
        K::texto("Cod. Item", "CodigoItem").texto(aparado("CodigoItem")),
        K::texto("Rv", "RevItem"),
        K::texto("Descrição", "Descricao").texto(aparado("Descricao")),
        K::texto("U/M", "UM").texto(aparado("UM")),
        K::numero("Qtd. Bruta", "Quantidade", 3).ordenadaPor("BrutaOrdem"),
        K::numero("Alocada", "QtdAlocar", 3).ordenadaPor("AlocadaOrdem"),
        K::numero("Necessária", "QtdNecessidade", 3).ordenadaPor("NecessariaOrdem"),
        DataCalendario("Início", "DataInicio", "InicioOrdem"),
        DataCalendario("Necessidade", "DataNecessidade", "NecessidadeOrdem"),
        DataCalendario("Limite", "DataLimite", "LimiteOrdem"),
        K::texto("Lead Time", "LeadTime", AlinDireita),
        K::texto("Seq. Montagem", "SeqMontagem", AlinDireita),
        K::chave("Entrega").comNome("EntregaOrdem"),
        K::chave("Quantidade", FormatoColuna::NumeroSimples, 3).comNome("BrutaOrdem"),
        K::chave("QtdAlocar", FormatoColuna::NumeroSimples, 3).comNome("AlocadaOrdem"),
        K::chave("QtdNecessidade", FormatoColuna::NumeroSimples, 3).comNome("NecessariaOrdem"),
        K::chave("DataInicio").comNome("InicioOrdem"),
        K::chave("DataNecessidade").comNome("NecessidadeOrdem"),
        K::chave("DataLimite").comNome("LimiteOrdem"),
    };
    d.dicaGrade = QStringLiteral(
        "Selecione o Produto ou o Componente para detalhamento. Selecione a coluna para ordenação. F2-Copia seleção");
    d.colunasFixas = 2;
    d.minimoExportacao = 2;
    declara(std::move(d));

    // Event kinds, and the totals beside the filters.
    QGridLayout* g = filtros();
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
        campo(chkTipoRec_[i], QStringLiteral("Selecione a opção a consultar"), [this] {
            if (emValidacao())
                return checaTipos();
            chkTipoRec_Click();
            return false; // Enter stays on the box
        });
    }
    g->addWidget(eventos, 0, 4, 2, 4);
    const char* nomesTotais[4] = {"txtTotalEvP", "txtTotalEvF", "txtTotalProd", "txtTotalComp"};
    const QString rotulos[4] = {QStringLiteral("Planejados"), QStringLiteral("Firmes"), QStringLiteral("Produtos"),
                                QStringLiteral("Componentes")};
    g->addWidget(new QLabel(QStringLiteral("Eventos"), this), 3, 4);
    g->addWidget(new QLabel(QStringLiteral("Cod. de Itens"), this), 4, 4);
    for (int i = 0; i < 4; ++i) {
        totais_[i] = new QLineEdit(QStringLiteral("0"), this);
        totais_[i]->setObjectName(QString::fromLatin1(nomesTotais[i]));
        totais_[i]->setReadOnly(true);
        totais_[i]->setFocusPolicy(Qt::NoFocus);
        totais_[i]->setAlignment(Qt::AlignRight);
        totais_[i]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("999.999.9999")));
        g->addWidget(new QLabel(rotulos[i], this), 3 + i / 2, 5 + (i % 2) * 2, Qt::AlignRight);
        g->addWidget(totais_[i], 3 + i / 2, 6 + (i % 2) * 2, Qt::AlignLeft);
    }
    g->setColumnStretch(3, 1);
    g->setColumnStretch(9, 2);

    // The report comes with its own issue: "&Imprimir" stays off.
    cmdImprimir()->setEnabled(false);
    cmdImprimir()->installEventFilter(this);
}

void frmConCPREve::zeraTotais()
{
    for (QLineEdit* t : totais_)
        t->setText(QStringLiteral("0"));
}

void frmConCPREve::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    // Ticked again without a query.
    for (QCheckBox* chk : chkTipoRec_)
        chk->setChecked(true);
    zeraTotais();
}

bool frmConCPREve::checaInicial(const char* inicial)
{
    return ValidaDataFiltro(caixa(QString::fromLatin1(inicial)));
}

bool frmConCPREve::checaFinal(const char* inicial, const char* final_, const QString& mensagem, const char* proximo)
{
    QLineEdit* ini = caixa(QString::fromLatin1(inicial));
    QLineEdit* fim = caixa(QString::fromLatin1(final_));
    if (!ValidaDataFiltro(fim))
        return false;
    if (!DigitosData(fim).isEmpty() && !DigitosData(ini).isEmpty()) {
        if (!ValidaDataFiltro(ini))
            return false;
        if (DataSql(DigitosData(fim)) < DataSql(DigitosData(ini))) {
            Aviso(mensagem);
            fim->setFocus();
            return false;
        }
    }
    if (emValidacao())
        return true;
    QWidget* seguinte = proximo ? static_cast<QWidget*>(caixa(QString::fromLatin1(proximo)))
                                : cmdConsultar()->isEnabled() ? static_cast<QWidget*>(cmdConsultar())
                                                              : cmdFim();
    seguinte->setFocus();
    return false;
}

bool frmConCPREve::checaTipos()
{
    if (chkTipoRec_[0]->isChecked() || chkTipoRec_[1]->isChecked())
        return true;
    Aviso(kMsgUmaOpcao);
    chkTipoRec_[0]->setFocus();
    return false;
}

void frmConCPREve::chkTipoRec_Click()
{
    if (!checaTipos())
        return;
    // A result on the screen follows the new kinds at once.
    if (!emValidacao() && listou() && cmdConsultar()->isEnabled())
        cmdConsultar_Click();
}

bool frmConCPREve::ValidaParametros()
{
    auto normaliza = [this](const char* nome, int largura) {
        QLineEdit* e = caixa(QString::fromLatin1(nome));
        QString t = e->text();
        TiraApostrofo(t);
        e->setText(Pad(t, largura));
        return e;
    };
    QLineEdit* apIni = normaliza("txtAplicacaoInicial", 15);
    QLineEdit* apFim = normaliza("txtAplicacaoFinal", 15);
    QLineEdit* prIni = normaliza("txtProdutoInicial", 16);
    QLineEdit* prFim = normaliza("txtProdutoFinal", 16);
    QLineEdit* pcIni = normaliza("txtProcedenciaInicial", 1);
    QLineEdit* pcFim = normaliza("txtProcedenciaFinal", 1);
    struct Faixa {
        QLineEdit* ini;
        QLineEdit* fim;
        const QString& msg;
        QLineEdit* foco;
    };
    for (const Faixa& f : {Faixa{apIni, apFim, kMsgAplicacaoInicialMaior, apFim},
                           Faixa{prIni, prFim, kMsgItemInicialMaior, prFim},
                           Faixa{pcIni, pcFim, kMsgProcedenciaInicialMaior, pcIni}})
        if (f.ini->text() > f.fim->text()) {
            Aviso(f.msg);
            f.foco->setFocus();
            return false;
        }
    // The date checks and the kinds, as their Enter handling in validation mode.
    return validaCampos();
}

FiltrosEventos frmConCPREve::filtrosEventos() const
{
    auto texto = [this](const char* nome, int largura) { return Pad(caixa(QString::fromLatin1(nome))->text(), largura); };
    auto data = [this](const char* nome) {
        const QString d = DigitosData(caixa(QString::fromLatin1(nome)));
        return d.isEmpty() ? QString() : DataSql(d);
    };
    FiltrosEventos f;
    f.aplicacaoIni = texto("txtAplicacaoInicial", 15);
    f.aplicacaoFim = texto("txtAplicacaoFinal", 15);
    f.produtoIni = texto("txtProdutoInicial", 16);
    f.produtoFim = texto("txtProdutoFinal", 16);
    f.procedenciaIni = texto("txtProcedenciaInicial", 1);
    f.procedenciaFim = texto("txtProcedenciaFinal", 1);
    f.entregaIni = data("txtEntregaInicial");
    f.entregaFim = data("txtEntregaFinal");
    f.inicioIni = data("txtDataInicial");
    f.inicioFim = data("txtDataFinal");
    f.necessidadeIni = data("txtNecessidadeInicial");
    f.necessidadeFim = data("txtNecessidadeFinal");
    f.planejados = chkTipoRec_[0]->isChecked();
    f.firmes = chkTipoRec_[1]->isChecked();
    return f;
}

void frmConCPREve::executaConsulta()
{
    zeraTotais();
    const FiltrosEventos f = filtrosEventos();
    const ContagemItens itens = ContaItens(ctx(), f);
    FormConsulta::executaConsulta();
    // Kinds counted over the rows listed (all of them, or those up to the grid's cap).
    int planejados = 0, firmes = 0;
    if (listou()) {
        const Grade& g = *grdconsulta();
        const int st = colunaDe(QStringLiteral("Processo"));
        for (int l = 1; l < g.linhas(); ++l)
            (g.texto(l, st) == QLatin1String("F") ? firmes : planejados) += 1;
    }
    txtTotalEvP()->setText(FormataTotal(planejados));
    txtTotalEvF()->setText(FormataTotal(firmes));
    txtTotalProd()->setText(FormataTotal(itens.produtos));
    txtTotalComp()->setText(FormataTotal(itens.componentes));
}

bool frmConCPREve::eventFilter(QObject* o, QEvent* e)
{
    if (o == cmdImprimir() && e->type() == QEvent::EnabledChange && cmdImprimir()->isEnabled()) {
        cmdImprimir()->setEnabled(false);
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
