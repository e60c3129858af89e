#pragma once
// The printer of the programs. The print dialog of the main window keeps the user's
// choice (printer or PDF file, copies, orientation) for the whole program; reports draw
// on a QPrinter made from that choice. Tests install a responder in place of the dialog
// and print to a PDF file.

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace plat {

enum Orientacao : int { Retrato = 1, Paisagem = 2 };

struct EscolhaImpressao {
    int copias = 1;
    int orientacao = Retrato;
    QString impressora;  // printer name; empty: the system's default printer
    QString arquivoPdf;  // non-empty: print to this PDF file instead of a printer
};

// The dialog's state, one per program.
EscolhaImpressao& TelaOptImp();

// Shows the print dialog over TelaOptImp(); false when the user cancels it.
bool MostraDialogoImpressao(QWidget* pai = nullptr);

// A responder answers the dialog instead of the user (tests, unattended runs): it may
// change the choice and returns false to cancel. Returns the previous responder.
using RespondedorImpressao = std::function<bool(EscolhaImpressao&)>;
RespondedorImpressao defineRespondedorImpressao(RespondedorImpressao r);

// A printer set up from a choice (printer or PDF file, copies, orientation).
std::unique_ptr<QPrinter> CriaImpressora(const EscolhaImpressao& escolha);

} // namespace plat
