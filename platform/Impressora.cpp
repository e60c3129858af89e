/*
 * Keeps one print choice for the whole program and translates it to and from a QPrinter.
 * MostraDialogoImpressao loads the stored choice into a printer through CriaImpressora, lets the
 * dialog edit that printer, and copies the result back only when the user accepts. A responder, or
 * an unattended run, takes the dialog's place.
 */
#include "platform/Impressora.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>

namespace plat {

namespace {
RespondedorImpressao g_respondedor;
}

EscolhaImpressao& TelaOptImp()
{
    static EscolhaImpressao escolha;
    return escolha;
}

RespondedorImpressao defineRespondedorImpressao(RespondedorImpressao r)
{
    RespondedorImpressao antes = std::move(g_respondedor);
    g_respondedor = std::move(r);
    return antes;
}

bool MostraDialogoImpressao(QWidget* pai)
{
    EscolhaImpressao& escolha = TelaOptImp();
    // The responder gets the stored choice itself, so what it changes stays even if it returns
    // false.
    if (g_respondedor)
        return g_respondedor(escolha);
    // Unattended runs (a program started by a headless test) cancel the dialog.
    if (qEnvironmentVariable("QOR_MENSAGENS") == QLatin1String("stderr")) {
        std::fprintf(stderr, "PRINTDIALOG: cancelado\n");
        std::fflush(stderr);
        return false;
    }

    // Declared before the dialog, which keeps a pointer to it and so must be destroyed first.
    auto impressora = CriaImpressora(escolha);
    QPrintDialog dialogo(impressora.get(), pai);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    escolha.copias = impressora->copyCount() > 0 ? impressora->copyCount() : 1;
    escolha.orientacao = impressora->pageLayout().orientation() == QPageLayout::Landscape ? Paisagem : Retrato;
    // The field not chosen is cleared: a leftover arquivoPdf would win over the printer name in
    // CriaImpressora.
    if (impressora->outputFormat() == QPrinter::PdfFormat) {
        escolha.arquivoPdf = impressora->outputFileName();
        escolha.impressora.clear();
    } else {
        escolha.arquivoPdf.clear();
        escolha.impressora = impressora->printerName();
    }
    return true;
}

std::unique_ptr<QPrinter> CriaImpressora(const EscolhaImpressao& escolha)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!escolha.arquivoPdf.isEmpty()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(escolha.arquivoPdf);
    } else if (!escolha.impressora.isEmpty()) {
        p->setPrinterName(escolha.impressora);
    }
    // Zero or negative copies become 1.
    p->setCopyCount(escolha.copias > 0 ? escolha.copias : 1);
    p->setPageOrientation(escolha.orientacao == Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    return p;
}

} // namespace plat
