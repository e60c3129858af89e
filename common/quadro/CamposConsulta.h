#pragma once
// The filter boxes of the screens and their checks: date boxes ("##/##/####", read as the
// eight digits "DDMMYYYY"), text boxes of a width, the date and range checks of a query's
// filters, the warning box, a child window opened next to its caller and the error path of
// a handler. The query frame (FormConsulta) builds its declared filters with these; forms
// of their own use them directly.

#include "common/base/Contexto.h"
#include "common/quadro/Ampulheta.h"

#include "platform/Mensagens.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace plat {

using namespace Qt::Literals::StringLiterals;
class Erro;
}

namespace qor {

class FormBase;

inline const QString kMsgDataInvalidaFormato = u"Data inválida, formato incorreto."_s;
inline const QString kMsgDataInvalida = u"Data inválida. Corrija e tente novamente."_s;
inline const QString kMsgDataImprodutiva = u"Data improdutiva. Corrija e tente novamente."_s;
inline const QString kMsgDataFinalMenor = u"Data Final deve ser maior ou igual a data inicial"_s;
inline const QString kMsgRegistroComAssociados =
    u"Registro não pode ser excluído, há registros associados a ele"_s;

// A check's refusal: its message, the box's icon and the box at fault (it takes the focus).
// A refusal that is a question (Sim/Não, "Não" first) lets the value pass on "Sim".
struct Recusa {
    QString texto;
    QWidget* foco = nullptr;
    plat::Icone icone = plat::Icone::Exclamacao;
    bool pergunta = false;

    static Recusa Pergunta(const QString& texto, QWidget* foco) { return {texto, foco, plat::Icone::Pergunta, true}; }
};
// What a check returns: a refusal, or nothing when the value is accepted.
using Conferencia = std::optional<Recusa>;

// Shows a refusal: the box, the window forward, the focus on the box at fault (which keeps it
// when the form checks every field). A refusal without a text shows no box (its check told the
// user itself). False, for the check that returns it; a question answered "Sim" is true (the
// value passes).
bool MostraRecusa(FormBase& tela, const Recusa& r);
// A field check of a form built from one that returns its refusal; a database error inside it
// fails it ("no current record" silently, any other with the error box and the end of the
// program).
// After an Enter that passed, the focus goes to `aposEnter` when given (and enabled).
std::function<bool()> ValidacaoDe(FormBase& tela, std::function<Conferencia()> confere, QWidget* aposEnter = nullptr);
// The same where the focus goes, after an Enter that passed, to the first of `aposEnter` that
// is enabled (a form's write buttons, then "&Fim"); none enabled: the next control.
std::function<bool()> ValidacaoDe(FormBase& tela, std::function<Conferencia()> confere,
                                  std::initializer_list<QWidget*> aposEnter);

// The checks themselves, for any box.
// A date box: empty (unless `exigida`), or a date whose digits are written back (six digits
// get their century).
Conferencia ConfereData(QLineEdit* caixa, const QString& mensagem = kMsgDataInvalidaFormato, bool exigida = false);
// The final date of a range: as above; with both dates given the initial one checked too and
// the final one not before it (mensagemMenor, the focus on the final box). With `exigidas`
// neither box may be blank.
Conferencia ConfereDataFinal(QLineEdit* inicial, QLineEdit* final, const QString& mensagem = kMsgDataInvalidaFormato,
                             const QString& mensagemMenor = kMsgDataFinalMenor, bool exigidas = false);
// The order of a code range (the focus on the initial box, or on the final one).
Conferencia ConfereFaixa(QLineEdit* inicial, QLineEdit* final, const QString& mensagem, bool focoNoFinal = false);
// A production day (ChecaDataProdutiva).
Conferencia ConfereDataProdutiva(Contexto& c, QLineEdit* caixa);

// A masked date box with a blank prompt.
QLineEdit* CriaCaixaData(QWidget* pai, const QString& nome);
// A text box of at most `largura` characters, with its first text.
QLineEdit* CriaCaixaTexto(QWidget* pai, const QString& nome, int largura, const QString& texto = QString());
// Marks a box a number is typed into (NumeroDigitado), so that checks of the whole program
// can find every number box, an empty one too.
void MarcaCaixaNumerica(QLineEdit* caixa);
bool CaixaNumerica(const QWidget* caixa);
// A sunken read-only label for a code's description, at least `largura` wide characters when given.
QLabel* CriaMoldura(QWidget* pai, const QString& nome, int largura = 0);
// The digits typed in a date box ("DDMMYYYY" when complete, empty when untouched).
QString DigitosData(const QLineEdit* caixa);
void DefineDigitosData(QLineEdit* caixa, const QString& digitos);
// Six digits DDMMYY get their century; the box is rewritten. Returns the digits.
QString ExpandeCaixaData(QLineEdit* caixa);
// Whether eight digits "DDMMYYYY" form a calendar date.
bool DataValida(const QString& ddmmyyyy);
// Whether the box holds a whole valid date (six digits get their century first).
bool DataDigitada(QLineEdit* caixa);

// F2 in a date box: a short date (DDMMYY) gets its century, then the calendar opens on it.
void LigaCalendarioData(Contexto& c, QLineEdit* caixa);

// Filter checks. Each failing check shows its message (Aviso) and puts the focus on the box
// at fault.
// A date box of a filter: empty, or a date whose digits are written back (six digits get
// their century first).
bool ValidaDataFiltro(QLineEdit* caixa, const QString& mensagem = kMsgDataInvalidaFormato);
// The final date of a range: checked as above; when both boxes hold dates the initial one is
// checked again and the final one may not come before it (mensagemMenor).
bool ValidaDataFinalFiltro(QLineEdit* inicial, QLineEdit* final,
                           const QString& mensagem = kMsgDataInvalidaFormato,
                           const QString& mensagemMenor = kMsgDataFinalMenor);
// A code range: the initial code may not sort after the final one (the focus goes to the
// initial box).
bool ValidaFaixa(QLineEdit* inicial, QLineEdit* final, const QString& mensagem);

// Whether "YYYYMMDD" is a production day of the calendar.
bool DiaProdutivo(Contexto& c, const QString& aaaammdd);
// A date box that must hold a production day: empty text when it does (its digits are
// written back); otherwise the message to show (kMsgDataInvalida, kMsgDataImprodutiva).
QString ChecaDataProdutiva(Contexto& c, QLineEdit* caixa);

// Warning box (exclamation icon, OK).
void Aviso(const QString& texto);

// A database error caught in a handler of a screen: "no current record" is passed over
// (false); any other is shown with MostraErro and ends the program (true: the handler returns).
bool ErroEncerra(FormBase* tela, const plat::Erro& e);
// The same for a delete: refused because other rows refer to the record (kMsgRegistroComAssociados)
// or locked by another user (kMsgRegistroBloqueado), it shows its warning (false: the handler
// goes on).
bool ErroExclusaoEncerra(FormBase* tela, const plat::Erro& e);

// Shows a child form in the caller's multiple-document frame (or on its own without one);
// the child is deleted when it closes.
void AbreFilho(FormBase* chamador, FormBase* filho);

} // namespace qor
