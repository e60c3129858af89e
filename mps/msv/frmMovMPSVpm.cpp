#include "mps/msv/frmMovMPSVpm.h"

#include "common/base/Datas.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/Grade.h"
#include "common/sessao/MostraErro.h"
#include "mps/msv/CamposMSV.h"
#include "platform/Erro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ModMSV;

namespace {

const QString kDicaProduto =
    QStringLiteral("Informe o código do Produto %1. F2 - Consulta Produtos com entregas. F3 - Consulta Produtos");

FiltroConsulta Produto(const QString& nome, const QString& rotulo, const QString& qual)
{
    return FiltroConsulta::texto(nome, rotulo, kLargProduto, kDicaProduto.arg(qual))
        .f2(Fonte::lista(QStringLiteral("Selecione um Produto"), [](Contexto& c) { return SqlProdutosDasEntregas(c); }))
        .f3(Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); }));
}

QString HoraTela(const QString& hhmm) { return hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2, 2); }

} // namespace

frmMovMPSVpm::frmMovMPSVpm(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSVpm"), QStringLiteral("Cadastro de versões do Plano Mestre"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeEntregas();
    d.filtros += QVector<FiltroConsulta>{
        Produto(QStringLiteral("txtProdutoInicial"), QStringLiteral("Produto"), QStringLiteral("inicial")),
        Produto(QStringLiteral("txtProdutoFinal"), {}, QStringLiteral("final")).valorInicial(kProdutoFinal),
        FiltroConsulta::texto(QStringLiteral("txtCódigoVersão"), QStringLiteral("Código da Versão"), 10,
                              QStringLiteral("Informe o código da versão. F2 - Consulta versões."))
            .f2(Fonte::lista(QStringLiteral("Selecione uma Versão"), [](Contexto& c) { return SqlVersoes(c); }))
            .valida([this](FormConsulta&) {
                verificaVersao();
                return false; // the focus stays in the box
            }),
    };
    d.validaFiltros = [this](FormConsulta&) { return ValidaFiltrosVersao(); };
    // A saved version (its date or time shown) lists its rows; otherwise the open deliveries.
    d.sql = [this](Contexto& c, const ValoresFiltro& v) {
        const bool gravada =
            !DigitosData(txtDataVersao).isEmpty() || !txtHoraVersao->text().remove(QLatin1Char(':')).trimmed().isEmpty();
        return SqlEntregasVersao(c,
                                 {DataTela(v[QStringLiteral("txtEntregaInicial")]), DataTela(v[QStringLiteral("txtEntregaFinal")]),
                                  v[QStringLiteral("txtProdutoInicial")], v[QStringLiteral("txtProdutoFinal")],
                                  v[QStringLiteral("txtCódigoVersão")]},
                                 gravada);
    };
    const auto numero = [](const char* campo) {
        return ColunaConsulta::chave(QString::fromLatin1(campo), FormatoColuna::Numero);
    };
    d.colunas = {
        ColunaConsulta::chave(QStringLiteral("Empresa")),
        ColunaConsulta::chave(QStringLiteral("Unidade")),
        ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("Aplicacao")),
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("Produto")),
        ColunaConsulta::chave(QStringLiteral("Revisao")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
        ColunaConsulta::chave(QStringLiteral("Contratual"), FormatoColuna::Data),
        ColunaConsulta::chave(QStringLiteral("Prioridade")),
        ColunaConsulta::data(QStringLiteral("Entrega"), QStringLiteral("Entrega")),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), {})
            .comNome(QStringLiteral("Aberto"))
            .texto([](const LinhaConsulta& l) {
                return NumeroTela(l.numero(QStringLiteral("QtdEncomenda")) - l.numero(QStringLiteral("QtdEntregue")), 2);
            })
            .regraCor([](const LinhaConsulta& l) {
                return l.numero(QStringLiteral("QtdEncomenda")) - l.numero(QStringLiteral("QtdEntregue")) <= 0
                           ? QColor(255, 0, 0)
                           : QColor();
            }),
        numero("QtdOriginal"),
        numero("QtdEncomenda"),
        numero("QtdEntregue"),
        ColunaConsulta::chave(QStringLiteral("Contratual")).comNome(QStringLiteral("ContratualOrdem")),
        ColunaConsulta::chave(QStringLiteral("Entrega")).comNome(QStringLiteral("EntregaOrdem")),
    };
    d.porLinha = [this](FormConsulta&, const LinhaConsulta& l) { linhas_.append(LinhaVersaoDe(l.ctx(), l.registros())); };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        return LinhaVersaoRelatorio(txtCodigoVersao->text(), versao_, DataServidor(ctx()));
    };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        return LinhaFiltroRelatorio(DigitosData(txtEntregaInicial), DigitosData(txtEntregaFinal),
                                    txtProdutoInicial->text(), txtProdutoFinal->text());
    };
    d.relatorio.titulos = kTitulosRelatorioEntregas;
    d.relatorio.linha = [](const FormConsulta& f, int l) {
        const auto cel = [&](const char* nome) { return f.celula(l, QString::fromLatin1(nome)); };
        return LinhaRelatorioEntregas(cel("Aplicacao"), cel("Produto"), cel("Descricao"), cel("Entrega"), cel("Aberto"));
    };
    declara(std::move(d));
    txtEntregaInicial = caixa(QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = caixa(QStringLiteral("txtEntregaFinal"));
    txtProdutoInicial = caixa(QStringLiteral("txtProdutoInicial"));
    txtProdutoFinal = caixa(QStringLiteral("txtProdutoFinal"));
    txtCodigoVersao = caixa(QStringLiteral("txtCódigoVersão"));

    // The saved date and time of the version: shown, never typed.
    txtDataVersao = CriaCaixaData(this, QStringLiteral("txtDataVersão"));
    txtDataVersao->setReadOnly(true);
    txtHoraVersao = new QLineEdit(this);
    txtHoraVersao->setObjectName(QStringLiteral("txtHoraVersão"));
    txtHoraVersao->setInputMask(QStringLiteral("00:00; "));
    txtHoraVersao->setReadOnly(true);
    txtHoraVersao->setFixedWidth(txtDataVersao->width());
    const int linha = filtros()->rowCount();
    filtros()->addWidget(new QLabel(QStringLiteral("Data e hora da Versão"), this), linha, 0);
    filtros()->addWidget(txtDataVersao, linha, 1, Qt::AlignLeft);
    filtros()->addWidget(txtHoraVersao, linha, 2, Qt::AlignLeft);
    cmdImprimir()->setText(QStringLiteral("I&mprimir"));
    cmdIncluir = adicionaBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir uma nova versão do Plano Mestre."), false);
    cmdExcluir = adicionaBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir uma versão do Plano Mestre."), false);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSVpm::cmdIncluir_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSVpm::cmdExcluir_Click);
    const QList<QWidget*> ordem{txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal,
                                txtCodigoVersao,   txtDataVersao,   txtHoraVersao,     cmdConsultar(),
                                cmdIncluir,        cmdExcluir,      cmdLimpar(),       cmdFim(),
                                cmdImprimir(),     cmdGeraArq(),    grdconsulta()};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    desabilitaIncluirExcluir();
}

void frmMovMPSVpm::desabilitaIncluirExcluir()
{
    cmdIncluir->setEnabled(false);
    cmdExcluir->setEnabled(false);
}

void frmMovMPSVpm::verificaVersao()
{
    Contexto& c = ctx();
    versao_ = Versao{};
    if (txtCodigoVersao->text().trimmed().isEmpty()) {
        desabilitaIncluirExcluir();
        txtDataVersao->clear();
        txtHoraVersao->clear();
        return;
    }
    txtCodigoVersao->setText(Limpo(txtCodigoVersao->text(), 10));
    try {
        versao_ = BuscaVersao(c, txtCodigoVersao->text());
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return;
    }
    cmdIncluir->setEnabled(!versao_.existe);
    cmdExcluir->setEnabled(versao_.existe);
    if (versao_.existe) {
        DefineDigitosData(txtDataVersao, DataTela(versao_.data));
        txtHoraVersao->setText(HoraTela(versao_.hora));
    } else {
        txtDataVersao->clear();
        txtHoraVersao->clear();
    }
}

bool frmMovMPSVpm::ValidaFiltrosVersao()
{
    const bool ok = ValidaFiltroEntregas(txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal);
    verificaVersao();
    return ok;
}

void frmMovMPSVpm::executaConsulta()
{
    desabilitaIncluirExcluir();
    linhas_.clear();
    FormConsulta::executaConsulta();
}

void frmMovMPSVpm::imprime()
{
    desabilitaIncluirExcluir();
    FormConsulta::imprime();
}

void frmMovMPSVpm::cmdIncluir_Click()
{
    Contexto& c = ctx();
    if (!ValidaFiltrosVersao() || !cmdIncluir->isEnabled())
        return;
    desabilitaIncluirExcluir();
    {
        Ampulheta ampulheta;
        const QDateTime agora = DataServidor(c);
        const QString data = agora.toString(QStringLiteral("yyyyMMdd"));
        const QString hora = agora.toString(QStringLiteral("HHmm"));
        // The grid's "Sem movimento" row is no delivery: there is nothing to save then.
        if (!linhas_.isEmpty()) {
            try {
                if (GravaVersao(c, txtCodigoVersao->text(), linhas_, data, hora)) {
                    DefineDigitosData(txtDataVersao, DataTela(data));
                    txtHoraVersao->setText(HoraTela(hora));
                }
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroRegistroBloqueado) {
                    Aviso(kMsgRegistroBloqueado);
                } else if (ErroEncerra(this, e)) {
                    return;
                }
            }
        }
    }
    cmdConsultar_Click();
}

void frmMovMPSVpm::cmdExcluir_Click()
{
    Contexto& c = ctx();
    if (!ValidaFiltrosVersao() || !cmdExcluir->isEnabled())
        return;
    desabilitaIncluirExcluir();
    try {
        ExcluiVersao(c, txtCodigoVersao->text());
    } catch (const plat::Erro& e) {
        if (ErroExclusaoEncerra(this, e))
            return;
    }
    cmdConsultar_Click();
}

void frmMovMPSVpm::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    txtDataVersao->clear();
    txtHoraVersao->clear();
    desabilitaIncluirExcluir();
    versao_ = Versao{};
}

} // namespace qor
