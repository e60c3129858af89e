/*
 * Asks for the range of subcentres that is to receive a month's shifts and reports it through a
 * callback. The constructor shows the month and the source and prepares the range boxes, whose
 * codes are normalised by their own checks and again on confirm. cmdConfirma_Click looks for
 * targets in the range, hands the range to fim_ when there are some and then closes; closeEvent
 * reports an empty result instead. Both take fim_ out with std::exchange before calling it, so the
 * callback runs at most once per dialog.
 */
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

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

constexpr int kLargSubcentro = 15;

QLabel* Nota(QWidget* pai, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setStyleSheet(u"color: rgb(255,0,0);"_s);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmMovSFCCopiaTurnos::frmMovSFCCopiaTurnos(Contexto& c, const QString& mes, const QString& origem,
                                           const QString& descricao,
                                           std::function<void(std::optional<sfc::FaixaSubcentros>)> fim, QWidget* pai)
    : FormEntrada(c, u"frmMovSFCCopiaTurnos"_s, u"Copia de Turnos por Período/Subcentro"_s, pai),
      origem_(Pad(origem, kLargSubcentro)), fim_(std::move(fim))
{
    txtPeriodoIni = CriaCaixaTexto(this, u"txtPeriodoIni"_s, 7);
    txtPeriodoIni->setInputMask(u"00/0000; "_s);
    // The month arrives as "YYYYMM" and the box shows the month first: "202403" is set as
    // "032024", and the slash of the mask makes it "03/2024".
    txtPeriodoIni->setText(mes.mid(4, 2) + mes.left(4));
    txtSubCentro = CriaCaixaTexto(this, u"txtSubCentro"_s, kLargSubcentro, origem_);
    txtSubCentro->setEnabled(false);
    txtDescricaoSubCentro = CriaMoldura(this, u"txtDescriçãoSubCentro"_s, 30);
    txtDescricaoSubCentro->setText(descricao);
    txtDescricaoSubCentro->setEnabled(false);
    txtSubcentroInicial = CriaCaixaTexto(this, u"txtSubcentroInicial"_s, kLargSubcentro);
    // With the first box empty and fifteen Zs here, the dialog opens on a wide range and the user
    // narrows only the end that matters.
    txtSubcentroFinal = CriaCaixaTexto(this, u"txtSubcentroFinal"_s, kLargSubcentro,
                                       QString(kLargSubcentro, QLatin1Char('Z')));
    cmdConfirma = adicionaBotao(u"cmdConfirma"_s, u"&Confirma"_s,
                                u"Confirma a copia dos turnos para os Subcentros da faixa informada"_s);
    cmdLimpar()->hide();
    cmdFim()->setText(u"&Fim"_s);
    // A dialog over the shift maintenance: nothing else answers while it is open.
    setWindowModality(Qt::ApplicationModal);

    linhaEntrada({u"Período"_s, txtPeriodoIni});
    linhaEntrada({u"Subcentro"_s, txtSubCentro, {txtDescricaoSubCentro, 3}});
    linhaEntrada({u"Subcentro Inicial"_s, txtSubcentroInicial});
    linhaEntrada({u"Subcentro Final"_s, txtSubcentroFinal});
    for (const char* nota :
         {"A copia esta limitada a Subcentros que possuam turno cadastrado no período informado e seqüência de produção.",
          "Os turnos previamente cadastrados para os Subcentros na faixa informada serão substituidos pelos turnos do "
          "Subcentro.",
          "Se todos os turnos do Subcentro origem forem desmarcados a copia efetuara a substituição."})
        adicionaCorpo(Nota(this, QString::fromUtf8(nota)));

    entrada(txtSubcentroInicial, u"Informe o código do Subcentro inicial. F2 - Consulta Subcentros"_s,
            [this]() -> Conferencia {
                normaliza(txtSubcentroInicial);
                return {};
            });
    entrada(txtSubcentroFinal, u"Informe o código do Subcentro final. F2 - Consulta Subcentros"_s,
            [this]() -> Conferencia {
                normaliza(txtSubcentroFinal);
                return {};
            },
            {cmdConfirma});
    // The statement is built when the list is asked for, so it follows the period box at that
    // time. `this->mes()` is needed because the constructor's parameter `mes` hides the method. No
    // range is passed, so the boxes do not narrow the list.
    for (QLineEdit* e : {txtSubcentroInicial, txtSubcentroFinal})
        LigaListaSelecao(c, e, u"Selecione um Subcentro"_s,
                         [this] { return sfc::SqlSubcentrosDestino(ctx(), this->mes(), origem_, std::nullopt); },
                         u"Para escolher clique duas vezes, para ordenar selecione a coluna desejada. F2-Copia seleção"_s);
    connect(cmdConfirma, &QPushButton::clicked, this, &frmMovSFCCopiaTurnos::cmdConfirma_Click);
    // The range first: the month shown stays at hand after "&Fim".
    tabulacao({txtSubcentroInicial, txtSubcentroFinal, cmdConfirma, cmdFim(), txtPeriodoIni});
    posiciona(620, 330);
}

// Undoes the constructor's swap: "03/2024" loses its slash, then the last four digits go before
// the first two, giving "202403".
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
    // Both buttons stay off while the query runs; the error path has to turn them on again too, as
    // it may return early.
    cmdConfirma->setEnabled(false);
    cmdFim()->setEnabled(false);
    normaliza(txtSubcentroInicial);
    normaliza(txtSubcentroFinal);
    const sfc::FaixaSubcentros faixa{txtSubcentroInicial->text(), txtSubcentroFinal->text()};
    // Starts false and is set only by a completed query, so a failed one does not hand the range
    // over.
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
    // fim_ is emptied before fecha(), so the close event that follows finds no callback and does
    // not report a cancelled copy after the confirmed one.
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
