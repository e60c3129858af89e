#include "sfc/tabelas/frmMovSFCCopiaTurnos.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "platform/Erro.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace {

constexpr int kLargSubcentro = 15;

QLabel* Nota(QWidget* pai, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    l->setWordWrap(true);
    return l;
}

} // namespace

frmMovSFCCopiaTurnos::frmMovSFCCopiaTurnos(Contexto& c, const QString& mes, const QString& origem,
                                           const QString& descricao,
                                           std::function<void(std::optional<sfc::FaixaSubcentros>)> fim, QWidget* pai)
    : FormEntrada(c, QStringLiteral("frmMovSFCCopiaTurnos"), QStringLiteral("Copia de Turnos por Período/Subcentro"), pai),
      origem_(Pad(origem, kLargSubcentro)), fim_(std::move(fim))
{
    txtPeriodoIni = CriaCaixaTexto(this, QStringLiteral("txtPeriodoIni"), 7);
    txtPeriodoIni->setInputMask(QStringLiteral("00/0000; "));
    txtPeriodoIni->setText(mes.mid(4, 2) + mes.left(4));
    txtSubCentro = CriaCaixaTexto(this, QStringLiteral("txtSubCentro"), kLargSubcentro, origem_);
    txtSubCentro->setEnabled(false);
    txtDescricaoSubCentro = CriaMoldura(this, QStringLiteral("txtDescriçãoSubCentro"), 30);
    txtDescricaoSubCentro->setText(descricao);
    txtDescricaoSubCentro->setEnabled(false);
    txtSubcentroInicial = CriaCaixaTexto(this, QStringLiteral("txtSubcentroInicial"), kLargSubcentro);
    txtSubcentroFinal = CriaCaixaTexto(this, QStringLiteral("txtSubcentroFinal"), kLargSubcentro,
                                       QString(kLargSubcentro, QLatin1Char('Z')));
    cmdConfirma = adicionaBotao(QStringLiteral("cmdConfirma"), QStringLiteral("&Confirma"),
                                QStringLiteral("Confirma a copia dos turnos para os Subcentros da faixa informada"));
    cmdLimpar()->hide();
    cmdFim()->setText(QStringLiteral("&Fim"));
    // A dialog over the shift maintenance: nothing else answers while it is open.
    setWindowModality(Qt::ApplicationModal);

    linhaEntrada({QStringLiteral("Período"), txtPeriodoIni});
    linhaEntrada({QStringLiteral("Subcentro"), txtSubCentro, {txtDescricaoSubCentro, 3}});
    linhaEntrada({QStringLiteral("Subcentro Inicial"), txtSubcentroInicial});
    linhaEntrada({QStringLiteral("Subcentro Final"), txtSubcentroFinal});
    for (const char* nota :
         {"A copia esta limitada a Subcentros que possuam turno cadastrado no período informado e seqüência de produção.",
          "Os turnos previamente cadastrados para os Subcentros na faixa informada serão substituidos pelos turnos do "
          "Subcentro.",
          "Se todos os turnos do Subcentro origem forem desmarcados a copia efetuara a substituição."})
        adicionaCorpo(Nota(this, QString::fromUtf8(nota)));

    entrada(txtSubcentroInicial, QStringLiteral("Informe o código do Subcentro inicial. F2 - Consulta Subcentros"),
            [this]() -> Conferencia {
                normaliza(txtSubcentroInicial);
                return {};
            });
    entrada(txtSubcentroFinal, QStringLiteral("Informe o código do Subcentro final. F2 - Consulta Subcentros"),
            [this]() -> Conferencia {
                normaliza(txtSubcentroFinal);
                return {};
            },
            {cmdConfirma});
    for (QLineEdit* e : {txtSubcentroInicial, txtSubcentroFinal})
        LigaListaSelecao(c, e, QStringLiteral("Selecione um Subcentro"),
                         [this] { return sfc::SqlSubcentrosDestino(ctx(), this->mes(), origem_, std::nullopt); },
                         QStringLiteral("Para escolher clique duas vezes, para ordenar selecione a coluna desejada. F2-Copia seleção"));
    connect(cmdConfirma, &QPushButton::clicked, this, &frmMovSFCCopiaTurnos::cmdConfirma_Click);
    // The range first: the month shown stays at hand after "&Fim".
    setTabOrder(txtSubcentroInicial, txtSubcentroFinal);
    setTabOrder(txtSubcentroFinal, cmdConfirma);
    setTabOrder(cmdConfirma, cmdFim());
    setTabOrder(cmdFim(), txtPeriodoIni);
    posiciona(620, 330);
}

QString frmMovSFCCopiaTurnos::mes() const
{
    const QString digitos = txtPeriodoIni->text().remove(QLatin1Char('/')).trimmed();
    return digitos.mid(2, 4) + digitos.left(2);
}

void frmMovSFCCopiaTurnos::normaliza(QLineEdit* caixa)
{
    QString t = caixa->text();
    TiraApostrofo(t);
    caixa->setText(Pad(t, kLargSubcentro));
}

void frmMovSFCCopiaTurnos::cmdConfirma_Click()
{
    cmdConfirma->setEnabled(false);
    cmdFim()->setEnabled(false);
    normaliza(txtSubcentroInicial);
    normaliza(txtSubcentroFinal);
    const sfc::FaixaSubcentros faixa{txtSubcentroInicial->text(), txtSubcentroFinal->text()};
    bool temDestino = false;
    try {
        temDestino = !sfc::SubcentrosDestino(ctx(), this->mes(), origem_, faixa).isEmpty();
    } catch (const plat::Erro& e) {
        cmdConfirma->setEnabled(true);
        cmdFim()->setEnabled(true);
        if (ErroEncerra(this, e))
            return;
    }
    cmdConfirma->setEnabled(true);
    cmdFim()->setEnabled(true);
    if (!temDestino) {
        recusa(txtSubcentroInicial, kMsgSemDestinoCopia);
        return;
    }
    if (auto fim = std::exchange(fim_, {}))
        fim(faixa);
    fecha();
}

void frmMovSFCCopiaTurnos::closeEvent(QCloseEvent* e)
{
    // Closed any other way than "&Confirma": no range, the copy is cancelled.
    if (auto fim = std::exchange(fim_, {}))
        fim(std::nullopt);
    FormEntrada::closeEvent(e);
}

} // namespace qor
