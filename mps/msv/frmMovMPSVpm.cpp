#include "mps/msv/frmMovMPSVpm.h"

#include "common/base/Datas.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "platform/Erro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace ModMSV;

namespace {

const QString kCodigo = QStringLiteral("txtCódigoVersão");
const QStringList kQuantidades{QStringLiteral("QtdOriginal"), QStringLiteral("QtdEncomenda"), QStringLiteral("QtdEntregue")};

QString DicaProduto(const char* qual)
{
    return QStringLiteral("Informe o código do Produto %1. F2 - Consulta Produtos com entregas. F3 - Consulta Produtos")
        .arg(QString::fromUtf8(qual));
}

QString HoraTela(const QString& hhmm) { return hhmm.left(2) + QLatin1Char(':') + hhmm.mid(2, 2); }

// A listed delivery as the version keeps it.
LinhaVersao Linha(const Registro& r)
{
    LinhaVersao l;
    l.empresa = r.texto(QStringLiteral("Empresa"));
    l.unidade = r.texto(QStringLiteral("Unidade"));
    l.aplicacao = r.texto(QStringLiteral("Aplicacao"));
    l.produto = r.texto(QStringLiteral("Produto"));
    l.revisao = r.texto(QStringLiteral("Revisao"));
    l.descricao = r.texto(QStringLiteral("Descricao"));
    l.contratual = r.texto(QStringLiteral("Contratual"));
    l.prioridade = r.texto(QStringLiteral("Prioridade"));
    l.entregaPrevista = r.texto(QStringLiteral("Entrega"));
    l.qtdOriginal = r.numero(QStringLiteral("QtdOriginal"));
    l.qtdEncomendada = r.numero(QStringLiteral("QtdEncomenda"));
    l.qtdEntregue = r.numero(QStringLiteral("QtdEntregue"));
    return l;
}

// Saves the listed rows (the "Sem movimento" row is no delivery) under the code, stamped with
// the server's date and time.
QString IncluiVersao(Contexto& c, const QString& codigo, const QVector<Registro>& linhas)
{
    QList<LinhaVersao> versao;
    for (const Registro& r : linhas)
        versao.append(Linha(r));
    if (!versao.isEmpty()) {
        const QDateTime agora = DataServidor(c);
        GravaVersao(c, codigo, versao, agora.toString(QStringLiteral("yyyyMMdd")), agora.toString(QStringLiteral("HHmm")));
    }
    return {};
}

} // namespace

frmMovMPSVpm::frmMovMPSVpm(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSVpm"), QStringLiteral("Cadastro de versões do Plano Mestre"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeEntregas();
    d.filtros += FaixaDeCodigos({QStringLiteral("txtProdutoInicial"), QStringLiteral("txtProdutoFinal"),
                                 QStringLiteral("Produto"), kLargProduto, DicaProduto("inicial"), DicaProduto("final"),
                                 QStringLiteral("Produto inicial deve ser menor ou igual a final."), false,
                                 Fonte::lista(QStringLiteral("Selecione um Produto"),
                                              [](Contexto& c) { return SqlProdutosDasEntregas(c); }),
                                 Fonte::propria([](FormConsulta& f, QLineEdit*) {
                                     AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}});
                                 })});
    // The version code: its check shows what the code is and keeps the focus in the box.
    d.filtros += FiltroConsulta::texto(kCodigo, QStringLiteral("Código da Versão"), 10,
                                       QStringLiteral("Informe o código da versão. F2 - Consulta versões."))
                     .f2(Fonte::lista(QStringLiteral("Selecione uma Versão"), [](Contexto& c) { return SqlVersoes(c); }))
                     .conferida([this](FormConsulta&) {
                         verificaVersao();
                         return Conferencia();
                     })
                     .focoAposEnter(kCodigo);
    // The delivery filter, then the version check whatever the filter's outcome.
    d.validaFiltros = [this](FormConsulta& f) {
        const bool ok = f.validaCaixas({QStringLiteral("txtEntregaInicial"), QStringLiteral("txtEntregaFinal"),
                                        QStringLiteral("txtProdutoInicial"), QStringLiteral("txtProdutoFinal")});
        verificaVersao();
        return ok;
    };
    // A saved version (its date or time shown) lists its rows; otherwise the open deliveries.
    d.sql = [this](Contexto& c, const ValoresFiltro& v) {
        const bool gravada =
            !DigitosData(txtDataVersao).isEmpty() || !txtHoraVersao->text().remove(QLatin1Char(':')).trimmed().isEmpty();
        return SqlEntregasVersao(c,
                                 {DataTela(v[QStringLiteral("txtEntregaInicial")]), DataTela(v[QStringLiteral("txtEntregaFinal")]),
                                  v[QStringLiteral("txtProdutoInicial")], v[QStringLiteral("txtProdutoFinal")], v[kCodigo]},
                                 gravada);
    };
    const auto aberto = [](const LinhaConsulta& l) {
        return l.numero(QStringLiteral("QtdEncomenda")) - l.numero(QStringLiteral("QtdEntregue"));
    };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("Aplicacao")),
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("Produto")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
        ColunaConsulta::data(QStringLiteral("Entrega"), QStringLiteral("Entrega")),
        ColunaConsulta::numero(QStringLiteral("Quantidade"), {})
            .comNome(QStringLiteral("Aberto"))
            .texto([aberto](const LinhaConsulta& l) { return NumeroTela(aberto(l), 2); })
            .regraCor([aberto](const LinhaConsulta& l) { return aberto(l) <= 0 ? QColor(255, 0, 0) : QColor(); }),
    };
    // Each row keeps the delivery as a version saves it.
    d.campos = {QStringLiteral("Empresa"),   QStringLiteral("Unidade"),    QStringLiteral("Aplicacao"),
                QStringLiteral("Produto"),   QStringLiteral("Revisao"),    QStringLiteral("Descricao"),
                QStringLiteral("Contratual"), QStringLiteral("Prioridade"), QStringLiteral("Entrega")};
    d.registro = [](const LinhaConsulta& l, Registro& r) {
        for (const QString& q : kQuantidades)
            r.define(q, l.numero(q));
    };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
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
    // The buttons the version check releases; each checks the filter and the code again first.
    d.acoes = {AcaoConsulta::escrita(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                                     QStringLiteral("Incluir uma nova versão do Plano Mestre."),
                                     [this](Contexto& c, QVector<Registro>& linhas) {
                                         return IncluiVersao(c, txtCodigoVersao->text(), linhas);
                                     })
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .habilitada(AcaoConsulta::Quando::Liberada)
                   .checando([this](FormConsulta&) { return validaFiltros() && cmdIncluir->isEnabled(); }),
               AcaoConsulta::escrita(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                                     QStringLiteral("Excluir uma versão do Plano Mestre."),
                                     [this](Contexto& c, QVector<Registro>&) {
                                         ExcluiVersao(c, txtCodigoVersao->text());
                                         return QString();
                                     })
                   .habilitada(AcaoConsulta::Quando::Liberada)
                   .checando([this](FormConsulta&) { return validaFiltros() && cmdExcluir->isEnabled(); })};
    declara(std::move(d));
    txtEntregaInicial = caixa(QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = caixa(QStringLiteral("txtEntregaFinal"));
    txtProdutoInicial = caixa(QStringLiteral("txtProdutoInicial"));
    txtProdutoFinal = caixa(QStringLiteral("txtProdutoFinal"));
    txtCodigoVersao = caixa(kCodigo);
    cmdIncluir = acao(QStringLiteral("cmdIncluir"));
    cmdExcluir = acao(QStringLiteral("cmdExcluir"));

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
    const QList<QWidget*> ordem{txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal,
                                txtCodigoVersao,   txtDataVersao,   txtHoraVersao,     cmdConsultar(),
                                cmdIncluir,        cmdExcluir,      cmdLimpar(),       cmdFim(),
                                cmdImprimir(),     cmdGeraArq(),    grdconsulta()};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

void frmMovMPSVpm::verificaVersao()
{
    versao_ = Versao{};
    const bool branco = txtCodigoVersao->text().trimmed().isEmpty();
    if (!branco) {
        txtCodigoVersao->setText(Limpo(txtCodigoVersao->text(), 10));
        try {
            versao_ = BuscaVersao(ctx(), txtCodigoVersao->text());
        } catch (const plat::Erro& e) {
            if (ErroEncerra(this, e))
                return;
        }
    }
    DefineDigitosData(txtDataVersao, versao_.existe ? DataTela(versao_.data) : QString());
    txtHoraVersao->setText(versao_.existe ? HoraTela(versao_.hora) : QString());
    liberaAcao(QStringLiteral("cmdIncluir"), !branco && !versao_.existe);
    liberaAcao(QStringLiteral("cmdExcluir"), !branco && versao_.existe);
}

void frmMovMPSVpm::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    txtDataVersao->clear();
    txtHoraVersao->clear();
    versao_ = Versao{};
}

} // namespace qor
