#pragma once
// Small pieces the MSV screens share: date boxes ("##/##/####", read as the eight digits
// "DDMMYYYY"), the production-day test, opening a child window next to its caller, the
// hourglass, and the interim grid export.

#include "common/base/Contexto.h"

#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

namespace plat {
class Erro;
}

namespace qor {
class FormBase;
class Grade;
}

namespace qor::ModMSV {

// A masked date box with a blank prompt.
QLineEdit* CriaCaixaData(QWidget* pai, const QString& nome);
// A text box of at most `largura` characters, with its first text.
QLineEdit* CriaCaixaTexto(QWidget* pai, const QString& nome, int largura, const QString& texto = QString());
// The digits typed in a date box ("DDMMYYYY" when complete, empty when untouched).
QString DigitosData(const QLineEdit* caixa);
void DefineDigitosData(QLineEdit* caixa, const QString& digitos);
// Six digits DDMMYY get their century; the box is rewritten. Returns the digits.
QString ExpandeCaixaData(QLineEdit* caixa);
// Whether eight digits "DDMMYYYY" form a calendar date.
bool DataValida(const QString& ddmmyyyy);
// Whether "YYYYMMDD" is a production day of the calendar.
bool DiaProdutivo(Contexto& c, const QString& aaaammdd);

inline const QString kMsgDataInvalidaFormato = QStringLiteral("Data inválida, formato incorreto.");
inline const QString kMsgDataInvalida = QStringLiteral("Data inválida. Corrija e tente novamente.");
inline const QString kMsgDataImprodutiva = QStringLiteral("Data improdutiva. Corrija e tente novamente.");
inline const QString kMsgDataFinalMenor = QStringLiteral("Data Final deve ser maior ou igual a data inicial");

// F2 in a date box: a short date (DDMMYY) gets its century, then the calendar opens on it
// (AbreCalendario).
void LigaCalendarioData(Contexto& c, QLineEdit* caixa);
// F3 (or the key given) in a product box of a screen opens the item search of the unit with
// the MSV box ticked.
void LigaBuscaProduto(Contexto& c, QWidget* tela, QWidget* campo, int tecla = Qt::Key_F3);

// A date box that must hold a production day: empty text when it does (its digits are
// written back); otherwise the message to show (kMsgDataInvalida, kMsgDataImprodutiva).
QString ChecaDataProdutiva(Contexto& c, QLineEdit* caixa);

// Filter checks of the list screens. Each failing check shows its message (Aviso) and puts
// the focus on the box at fault.
// A date box of a filter: empty, or a date whose digits are written back (six digits get
// their century first).
bool ValidaDataFiltro(QLineEdit* caixa, const QString& mensagem = kMsgDataInvalidaFormato);
// The final date of a range: checked as above; when both boxes hold dates the initial one is
// checked again and the final one may not come before it (kMsgDataFinalMenor).
bool ValidaDataFinalFiltro(QLineEdit* inicial, QLineEdit* final,
                           const QString& mensagem = kMsgDataInvalidaFormato);
// A code range: the initial code may not sort after the final one (the focus goes to the
// initial box).
bool ValidaFaixa(QLineEdit* inicial, QLineEdit* final, const QString& mensagem);
// The filter of the delivery lists (new deliveries, versions): the product codes cleaned
// (Limpo), then the date range and the product range checked.
bool ValidaFiltroEntregas(QLineEdit* entregaInicial, QLineEdit* entregaFinal, QLineEdit* produtoInicial,
                          QLineEdit* produtoFinal);

// A quantity as plain number text in the connection's decimal convention ("120", "35,5").
QString TextoQuantidade(const Contexto& c, double valor);
// A typed number in the connection's decimal convention; *ok false when it is none.
double NumeroDigitado(const Contexto& c, const QString& texto, bool* ok);

// Warning box (exclamation icon, OK).
void Aviso(const QString& texto);

// A database error caught in a handler of a screen: "no current record" is passed over
// (false); any other is shown with MostraErro and ends the program (true: the handler returns).
bool ErroEncerra(FormBase* tela, const plat::Erro& e);

// Shows a child form in the caller's multiple-document frame (or on its own without one);
// the child is deleted when it closes.
void AbreFilho(FormBase* chamador, FormBase* filho);

struct Ampulheta {
    Ampulheta();
    ~Ampulheta();
};

} // namespace qor::ModMSV
