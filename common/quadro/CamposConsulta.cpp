/*
 * Builds, reads and checks the date, text and code boxes of the screens. Date checks share one
 * path: ExpandeCaixaData extracts the digits and completes a short year, DataValida tests them,
 * and DefineDigitosData writes them back. On top of it stand two families: the Valida functions
 * warn and move the focus themselves, while the Confere ones return a refusal, which ValidacaoDe
 * passes to MostraRecusa. Database errors caught by ValidacaoDe go to ErroEncerra.
 */
#include "common/quadro/CamposConsulta.h"

#include "common/quadro/JanelaPrincipal.h"

#include "common/base/Falha.h"
#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/formas/frmCalendar.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/FormBase.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace qor {

QLineEdit* CriaCaixaData(QWidget* pai, const QString& nome)
{
    auto* le = new QLineEdit(pai);
    le->setObjectName(nome);
    le->setInputMask(u"00/00/0000; "_s);
    return le;
}

void MarcaCaixaNumerica(QLineEdit* caixa)
{
    caixa->setProperty("qorNumero", true);
}

bool CaixaNumerica(const QWidget* caixa)
{
    // A widget that was never marked has no such property; the invalid QVariant converts to false.
    return caixa->property("qorNumero").toBool();
}

QLineEdit* CriaCaixaTexto(QWidget* pai, const QString& nome, int largura, const QString& texto)
{
    auto* le = new QLineEdit(texto, pai);
    le->setObjectName(nome);
    le->setMaxLength(largura);
    return le;
}

QString DigitosData(const QLineEdit* caixa)
{
    QString d;
    // An untouched masked box still returns the mask's slashes from text(), so whether it is empty
    // must be judged on these digits.
    for (const QChar ch : caixa->text())
        if (ch.isDigit())
            d += ch;
    return d;
}

void DefineDigitosData(QLineEdit* caixa, const QString& digitos)
{
    if (digitos.isEmpty())
        caixa->clear();
    else
        caixa->setText(digitos.left(2) + QLatin1Char('/') + digitos.mid(2, 2) + QLatin1Char('/') + digitos.mid(4));
}

QLabel* CriaMoldura(QWidget* pai, const QString& nome, int largura)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Measured in the parent's font with W, a wide letter, so typical text of that length fits.
    // Zero sets no minimum.
    if (largura > 0)
        l->setMinimumWidth(pai->fontMetrics().horizontalAdvance(QString(largura, QLatin1Char('W'))));
    return l;
}

bool DataDigitada(QLineEdit* caixa)
{
    const QString d = ExpandeCaixaData(caixa);
    return d.size() == 8 && DataValida(d);
}

QString ExpandeCaixaData(QLineEdit* caixa)
{
    QString d = DigitosData(caixa);
    // Other lengths come back unchanged and the box is not rewritten; a partial entry such as five
    // digits then fails DataValida.
    if (d.size() == 6) {
        ExpandeAnoData(d);
        DefineDigitosData(caixa, d);
    }
    return d;
}

bool DataValida(const QString& d)
{
    if (d.size() != 8)
        return false;
    for (const QChar ch : d)
        if (!ch.isDigit())
            return false;
    // QDate takes year, month, day, the reverse of the box's order. "31022025" has eight digits
    // but is refused here, as February has no day 31.
    return QDate(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt()).isValid();
}

void LigaCalendarioData(Contexto& c, QLineEdit* caixa)
{
    // The handler may outlive the box, and QPointer turns null when the box is destroyed. The
    // context is captured by reference and must outlive the handler.
    QPointer<QLineEdit> alvo = caixa;
    LigaTecla(caixa, Qt::Key_F2, [&c, alvo] {
        if (!alvo)
            return;
        ExpandeCaixaData(alvo);
        AbreCalendario(c, alvo);
    });
}

namespace {
// ValidaDataFiltro, giving the box's digits.
bool ChecaDataFiltro(QLineEdit* caixa, const QString& mensagem, QString& d)
{
    d = ExpandeCaixaData(caixa);
    if (d.isEmpty())
        return true;
    if (!DataValida(d)) {
        Aviso(mensagem);
        caixa->setFocus();
        return false;
    }
    DefineDigitosData(caixa, d);
    return true;
}
} // namespace

bool ValidaDataFiltro(QLineEdit* caixa, const QString& mensagem)
{
    QString d;
    return ChecaDataFiltro(caixa, mensagem, d);
}

bool ValidaDataFinalFiltro(QLineEdit* inicial, QLineEdit* final, const QString& mensagem, const QString& mensagemMenor)
{
    QString d;
    if (!ChecaDataFiltro(final, mensagem, d))
        return false;
    // With one side blank there is no range to compare, so an initial date alone is not checked
    // here.
    if (d.isEmpty() || DigitosData(inicial).isEmpty())
        return true;
    if (!ValidaDataFiltro(inicial, mensagem))
        return false;
    // Compared year first, because the typed order sorts wrongly as text: "01022025" comes before
    // "31012025", but "20250201" comes after "20250131". The initial digits are read again since
    // the check above may have expanded them.
    if (DataSql(d) < DataSql(DigitosData(inicial))) {
        Aviso(mensagemMenor);
        final->setFocus();
        return false;
    }
    return true;
}

bool ValidaFaixa(QLineEdit* inicial, QLineEdit* final, const QString& mensagem)
{
    // Compared as text by character code: "09" to "10" passes, "9" to "10" is refused. A filled
    // initial box with an empty final one is refused too.
    if (inicial->text() > final->text()) {
        Aviso(mensagem);
        inicial->setFocus();
        return false;
    }
    return true;
}

bool DiaProdutivo(Contexto& c, const QString& aaaammdd)
{
    // A day is productive when the search for the next working day, started on it, returns the
    // same day.
    const bool produtivo = ModEspMPS::ProximoDiaUtil(c, u"P"_s, aaaammdd) == aaaammdd;
    MostraFalhas(c);
    return produtivo;
}

QString ChecaDataProdutiva(Contexto& c, QLineEdit* caixa)
{
    const QString d = ExpandeCaixaData(caixa);
    // An empty box fails here as well, so this check makes the date mandatory.
    if (!DataValida(d))
        return kMsgDataInvalida;
    DefineDigitosData(caixa, d);
    return DiaProdutivo(c, DataSql(d)) ? QString() : kMsgDataImprodutiva;
}

bool MostraRecusa(FormBase& tela, const Recusa& r)
{
    // A question answered with anything but "Sim" falls through to the same focus handling as a
    // plain refusal.
    if (r.pergunta) {
        if (plat::MsgBox(r.texto, plat::Botoes::SimNao, r.icone, QString(), plat::RespNao) == plat::RespSim)
            return true;
    } else if (!r.texto.isEmpty()) {
        // A refusal without a text: the check has told the user itself (an error box).
        plat::MsgBox(r.texto, plat::Botoes::Ok, r.icone);
    }
    tela.activateWindow();
    if (r.foco) {
        r.foco->setFocus();
        tela.defineFocoRecusa(r.foco);
    }
    return false;
}

std::function<bool()> ValidacaoDe(FormBase& tela, std::function<Conferencia()> confere, QWidget* aposEnter)
{
    // The braces select the initializer_list overload; a bare pointer would call this function
    // again without end. A null pointer is dropped there.
    return ValidacaoDe(tela, std::move(confere), {aposEnter});
}

std::function<bool()> ValidacaoDe(FormBase& tela, std::function<Conferencia()> confere,
                                  std::initializer_list<QWidget*> aposEnter)
{
    QVector<QPointer<QWidget>> apos;
    for (QWidget* w : aposEnter)
        if (w)
            apos.append(w);
    // The form is captured by reference and must outlive the returned check, while the focus
    // targets are guarded pointers that may vanish earlier.
    return [&tela, confere = std::move(confere), apos] {
        try {
            if (const Conferencia r = confere(); r && !MostraRecusa(tela, *r))
                return false;
        } catch (const plat::Erro& e) {
            // The result is ignored because the check fails either way, whether or not the program
            // is ending.
            ErroEncerra(&tela, e);
            return false;
        }
        if (!tela.emValidacao())
            for (const QPointer<QWidget>& w : apos)
                if (w && w->isEnabled() && w->isVisible()) {
                    w->setFocus();
                    break;
                }
        return true;
    };
}

Conferencia ConfereData(QLineEdit* caixa, const QString& mensagem, bool exigida)
{
    const QString d = ExpandeCaixaData(caixa);
    if (d.isEmpty())
        return exigida ? Conferencia(Recusa{mensagem, caixa}) : Conferencia();
    if (!DataValida(d))
        return Recusa{mensagem, caixa};
    DefineDigitosData(caixa, d);
    return {};
}

Conferencia ConfereDataFinal(QLineEdit* inicial, QLineEdit* final, const QString& mensagem, const QString& mensagemMenor,
                             bool exigidas)
{
    if (Conferencia r = ConfereData(final, mensagem, exigidas))
        return r;
    const QString d = DigitosData(final);
    // With exigidas, a blank initial box does not return here but goes on to be refused by
    // ConfereData below.
    if (d.isEmpty() || (!exigidas && DigitosData(inicial).isEmpty()))
        return {};
    if (Conferencia r = ConfereData(inicial, mensagem, exigidas))
        return r;
    if (DataSql(d) < DataSql(DigitosData(inicial)))
        return Recusa{mensagemMenor, final};
    return {};
}

Conferencia ConfereFaixa(QLineEdit* inicial, QLineEdit* final, const QString& mensagem, bool focoNoFinal)
{
    if (inicial->text() > final->text())
        return Recusa{mensagem, focoNoFinal ? final : inicial};
    return {};
}

Conferencia ConfereDataProdutiva(Contexto& c, QLineEdit* caixa)
{
    const QString erro = ChecaDataProdutiva(c, caixa);
    if (erro.isEmpty())
        return {};
    return Recusa{erro, caixa};
}

void Aviso(const QString& texto) { plat::MsgBox(texto, plat::Botoes::Ok, plat::Icone::Exclamacao); }

bool ErroEncerra(FormBase* tela, const plat::Erro& e)
{
    // Nothing is shown in this case, so a caller that gets false must carry on without a current
    // record.
    if (e.numero() == plat::ErroSemRegistroAtual)
        return false;
    MostraErro(tela->ctx(), e);
    tela->encerraPrograma();
    return true;
}

bool ErroExclusaoEncerra(FormBase* tela, const plat::Erro& e)
{
    // These two cases are tested before ErroEncerra, which would end the program over a delete the
    // user can simply give up or repeat.
    if (ErroExclusaoRecusada(e))
        Aviso(kMsgRegistroComAssociados);
    else if (e.numero() == plat::ErroRegistroBloqueado)
        Aviso(kMsgRegistroBloqueado);
    else
        return ErroEncerra(tela, e);
    return false;
}

void AbreFilho(FormBase* chamador, FormBase* filho)
{
    AbreJanelaFilha(chamador->ctx(), chamador, filho);
    filho->activateWindow();
}

} // namespace qor
