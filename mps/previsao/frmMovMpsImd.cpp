/*
 * Builds the window for importing a sales forecast text file and runs its two actions, import and
 * deletion. The file lists, folder label and occurrences list belong to a shared chooser; the
 * window adds the delimiter box and the buttons. An import goes from the click handler, which
 * checks the input and disables controls, to processa, which opens the file and hands it to
 * ImportaArquivo with the months to fill. Errors met on the way are gathered in the context's
 * falhas and shown once the work is over.
 */
#include "mps/previsao/frmMovMpsImd.h"

#include "common/base/Datas.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "mps/previsao/PrevisaoVendas.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace previsao;

frmMovMpsImd::frmMovMpsImd(Contexto& c, QWidget* pai)
    : FormBase(c, u"frmMovMpsImd"_s, u"Importação de Previsão de Vendas"_s, pai)
{
    // The five pointers that follow are aliases to widgets inside listas, so listas must exist
    // before they are copied and they are valid only as long as it is.
    listas = new ListasArquivo(c, this);
    Drive1 = listas->Drive1;
    Dir1 = listas->Dir1;
    lblPasta = listas->lblPasta;
    File1 = listas->File1;
    lstOcorrencias = listas->lstOcorrencias;
    txtDelimitador = CriaCaixaTexto(this, u"txtDelimitador"_s, 1);
    txtDelimitador->setFixedWidth(fontMetrics().horizontalAdvance(u"WW"_s) + 16);
    cmdLimparArq = criaBotao(u"Limpar Previsão de &Vendas"_s, u"cmdLimparArq"_s);
    cmdLimparArq->setToolTip(u"Exclui todos os registros do arquivo de Previsão de Vendas"_s);
    cmdProcessar = criaBotao(u"&Processar Arquivo Texto"_s, u"cmdProcessar"_s);
    cmdProcessar->setToolTip(u"Importa lançamentos do arquivo texto de previsão de vendas"_s);
    cmdLimpar = criaBotao(u"&Limpar"_s, u"cmdLimpar"_s);
    cmdLimpar->setToolTip(u"Limpa as ocorrências de processamento."_s);
    cmdFim = criaBotao(u"&Fim"_s, u"cmdFim"_s);
    cmdFim->setToolTip(u"Termina o programa"_s);

    auto* d = new QHBoxLayout;
    d->addWidget(new QLabel(u"Delimitador"_s, this));
    d->addWidget(txtDelimitador);
    d->addStretch();
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdLimparArq, cmdProcessar})
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : {cmdLimpar, cmdFim})
        botoes->addWidget(b);
    listas->adicionaLinha(d);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(listas, 1);
    lay->addWidget(criaLinhaDica());
    lay->addLayout(botoes);
    // Each call places its second widget right after its first, so the calls must follow the chain
    // from File1 to cmdFim.
    setTabOrder(File1, txtDelimitador);
    setTabOrder(txtDelimitador, cmdLimparArq);
    setTabOrder(cmdLimparArq, cmdProcessar);
    setTabOrder(cmdProcessar, cmdLimpar);
    setTabOrder(cmdLimpar, cmdFim);

    // True comes back only for a filled delimiter while emValidacao() holds; outside validation
    // the check itself moves the focus onward and returns false.
    campo(txtDelimitador, u"Informe o simbolo delimitador ser usado."_s, [this] {
        if (txtDelimitador->text().trimmed().isEmpty()) {
            adverte(kMsgDelimitador, plat::Icone::Nenhum);
            foca({txtDelimitador});
            return false;
        }
        if (!emValidacao())
            foca({cmdProcessar, File1});
        return emValidacao();
    });

    connect(listas, &ListasArquivo::escolhido, this, [this] { cmdProcessar->setEnabled(true); });
    connect(cmdProcessar, &QPushButton::clicked, this, &frmMovMpsImd::cmdProcessar_Click);
    connect(cmdLimparArq, &QPushButton::clicked, this, &frmMovMpsImd::cmdLimparArq_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMpsImd::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    resize(760, 560);
}

void frmMovMpsImd::cmdProcessar_Click()
{
    TravaLimparFim trava(this);
    if (!listas->confereEscolha())
        return;
    // The test trims but the import receives the text as typed: a lone space or tab is refused
    // here, while ";" passes.
    if (txtDelimitador->text().trimmed().isEmpty()) {
        adverte(kMsgDelimitador, plat::Icone::Nenhum);
        foca({txtDelimitador});
        return;
    }
    // The casts give the braced list one element type, which the loop needs because the widgets
    // are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(cmdProcessar), static_cast<QWidget*>(cmdLimparArq),
                       static_cast<QWidget*>(lstOcorrencias)})
        w->setEnabled(false);
    {
        // The inner block destroys the Ampulheta before MostraFalhas runs.
        Ampulheta a;
        processa();
    }
    MostraFalhas(ctx());
    for (QWidget* w : {static_cast<QWidget*>(cmdProcessar), static_cast<QWidget*>(cmdLimparArq),
                       static_cast<QWidget*>(lstOcorrencias)})
        w->setEnabled(true);
}

// Records failures instead of showing them, leaving the display to cmdProcessar_Click; an empty
// period list is the exception and warns at once.
void frmMovMpsImd::processa()
{
    Contexto& c = ctx();
    const QString caminho = QDir::toNativeSeparators(listas->arquivo());
    // Read line by line in pieces of bounded size: a file that is no regular file or is past the
    // bound is refused before it is opened; one that cannot be opened, fails while being read or
    // grows past the bound ends the import with the error box (the months written before stay).
    if (const QString recusa = RecusaArquivo(listas->arquivo(), kMaiorArquivoTexto); !recusa.isEmpty()) {
        c.falhas.registraErro(plat::Erro(kErroLeituraArquivo, recusa), caminho);
        return;
    }
    QFile f(listas->arquivo());
    if (!f.open(QIODevice::ReadOnly)) {
        c.falhas.registraErro(plat::Erro(plat::ErroArquivo, f.errorString()), caminho);
        return;
    }
    UpdateStatus(u"Processando Arquivo "_s + caminho + QLatin1Char('.'));
    try {
        // The months are counted from the server's date, not the workstation's clock. This stays
        // inside the try because a plat::Erro from it is handled like one from the import.
        const QStringList periodos = PeriodosImportacao(c, DataServidor(c).date());
        if (periodos.isEmpty()) {
            adverte(kMsgErroCalendario, plat::Icone::Nenhum);
        } else {
            ImportaArquivo(c, caminho, f, txtDelimitador->text(), periodos,
                           [this](const QString& t) { UpdateStatus(t); });
        }
    } catch (const plat::Erro& e) {
        // ErroSemRegistroAtual ends the import unrecorded; other errors are recorded, with the
        // path attached only when reading the file failed.
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, e.numero() == kErroLeituraArquivo ? caminho : QString());
    }
    f.close();
    UpdateStatus(u"Arquivo "_s + caminho + u"Processado ."_s);
}

void frmMovMpsImd::cmdLimparArq_Click()
{
    TravaLimparFim trava(this);
    cmdProcessar->setEnabled(false);
    cmdLimparArq->setEnabled(false);
    // Any answer other than RespSim skips the deletion and goes on to enable the buttons again.
    if (plat::MsgBox(kPerguntaExcluiPrevisao, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao) ==
        plat::RespSim) {
        try {
            ExcluiPrevisaoAFirmar(ctx());
        } catch (const plat::Erro& e) {
            // A true result leaves at once, without enabling the buttons or moving the focus; on
            // false the form returns to use.
            if (ErroExclusaoEncerra(this, e))
                return;
        }
    }
    // Enabled even if no file was chosen yet, since cmdProcessar_Click checks the choice itself
    // through confereEscolha.
    cmdProcessar->setEnabled(true);
    cmdLimparArq->setEnabled(true);
    foca({Drive1});
}

void frmMovMpsImd::cmdLimpar_Click()
{
    // The chosen file is left alone, but the delimiter must be typed again before the next import.
    lstOcorrencias->clear();
    txtDelimitador->clear();
}

} // namespace qor
