/*
 * Imports setup times from a text file picked in the ListasArquivo lists. The import button waits
 * for the lists' escolhido signal; a click then checks the choice, refuses or opens the file and
 * passes it to ImportaTemposPreparo, whose progress lines go back to the lists through
 * UpdateStatus. Failures are collected in the context's falhas along the way and shown together at
 * the end.
 */
#include "sfc/tabelas/frmMovSFCSesI.h"

#include "common/formas/EscolhaArquivo.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "sfc/tabelas/TemposPreparo.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

frmMovSFCSesI::frmMovSFCSesI(Contexto& c, QWidget* pai)
    : FormBase(c, u"frmMovSFCSesI"_s,
               u"Importação de Tempos de Preparo entre Produtos de Arquivo Texto"_s, pai)
{
    listas = new ListasArquivo(c, this);
    cmdEfetivar = criaBotao(u"&Importar"_s, u"cmdEfetivar"_s);
    cmdEfetivar->setToolTip(u"Importa os Tempos de Preparo entre Produtos do arquivo selecionado"_s);
    cmdLimpar = criaBotao(u"&Limpar"_s, u"cmdLimpar"_s);
    cmdLimpar->setToolTip(u"Limpa as ocorrências de processamento."_s);
    cmdFim = criaBotao(u"&Fim"_s, u"cmdFim"_s);
    cmdFim->setToolTip(u"Termina o programa"_s);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(listas, 1);
    poeDicaEBotoes(lay, {cmdEfetivar, cmdLimpar, cmdFim});
    setTabOrder(listas->File1, cmdEfetivar);
    setTabOrder(cmdEfetivar, cmdLimpar);
    setTabOrder(cmdLimpar, cmdFim);

    cmdEfetivar->setEnabled(false);
    campo(listas->File1, u"Selecione o arquivo a importar."_s);
    connect(listas, &ListasArquivo::escolhido, this, [this] { cmdEfetivar->setEnabled(true); });
    connect(cmdEfetivar, &QPushButton::clicked, this, &frmMovSFCSesI::cmdEfetivar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovSFCSesI::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    resize(760, 560);
}

void frmMovSFCSesI::cmdEfetivar_Click()
{
    TravaLimparFim trava(this);
    // Checked before any control is switched off, so a refused choice returns with the form as it
    // was.
    if (!listas->confereEscolha())
        return;
    Contexto& c = ctx();
    // The native form of the path goes to the importer and the error records; the file itself is
    // opened by the path as the lists give it.
    const QString caminho = QDir::toNativeSeparators(listas->arquivo());
    cmdEfetivar->setEnabled(false);
    listas->lstOcorrencias->setEnabled(false);
    {
        // The wait cursor ends with this block, before MostraFalhas shows its box.
        Ampulheta a;
        // A path that is no regular file or a file past the bound is refused before it is
        // opened, and an unopenable one ends the import, with the error box; nothing is written.
        // The file is read line by line.
        QFile f(listas->arquivo());
        if (const QString recusa = RecusaArquivo(f.fileName(), kMaiorArquivoTexto); !recusa.isEmpty()) {
            c.falhas.registraErro(plat::Erro(kErroLeituraArquivo, recusa), caminho);
        } else if (!f.open(QIODevice::ReadOnly)) {
            c.falhas.registraErro(plat::Erro(plat::ErroArquivo, f.errorString()), caminho);
        } else {
            try {
                sfc::ImportaTemposPreparo(c, f, caminho, [this](const QString& t) { listas->UpdateStatus(t); });
            } catch (const plat::Erro& e) {
                // ErroSemRegistroAtual ends the import without a record. The path is attached just
                // to a read error, where the file is the subject; other errors are recorded with
                // an empty text in its place.
                if (e.numero() != plat::ErroSemRegistroAtual)
                    c.falhas.registraErro(e, e.numero() == kErroLeituraArquivo ? caminho : QString());
            }
        }
    }
    MostraFalhas(c);
    // Reached after a refusal or a plat::Erro as well, since those are recorded above and not
    // passed on; the same file can be tried again.
    cmdEfetivar->setEnabled(true);
    listas->lstOcorrencias->setEnabled(true);
}

// Empties the list of outcomes alone; the chosen file and the state of the import button stay.
void frmMovSFCSesI::cmdLimpar_Click() { listas->lstOcorrencias->clear(); }

} // namespace qor
